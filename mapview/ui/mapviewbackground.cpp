// Background maps of the map view: one georeferenced bitmap or tiled map archives, and
// the composition of the views' blend layers with them.
#include "mapview/ui/mapview.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/saturate.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibworld.h"
#include "foundation/images/geoimage.h"
#include "foundation/images/maplist.h"
#include "foundation/threading/parallelfor.h"
#include "foundation/ui/dibdraw.h"
#include "foundation/ui/mbprogresscallback.h"
#include "foundation/ui/messagebox.h"
#include "mapdata/archive/maparchivecreate.h"
#include "mapdata/archive/mapcontrol.h"
#include "mapdata/archive/imageholder.h"
#include "mapdata/archive/mapdisplay.h"
#include "mapdata/archive/maptile.h"
#include "mapdata/archive/screendibstore.h"
#include "mapview/blendplan.h"
#include "mapview/regionlogical.h"
#include "platform/ui/frame/pump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Opening and drawing are kept apart here: the open routines load a georeferenced bitmap or tiled
// archives into the view and raise flags, and the next paint acts on them. DrawBackground is the
// entry for painting. It draws the bitmap or the tiles directly when no blend layers wait;
// otherwise those routines just prepare their data and DrawBlendedLayers composes background and
// layers in a white image. Positions go from metres through whole centimetres to logical units and
// back, so that source pixels and destination cover the same ground. The two close routines call
// each other, so closing one background closes the other too.
const char kNoGeoreference[] =
    "\n\ndoes not have geo-referencing information.\n\n"
    "Use the Map Transform tool to position the map in the grid system.";

// Logical rectangles with y up: each is ordered before the overlap is taken.
MapRect OrderedLogical(MapRect r) {
  // After this, left <= right and bottom <= top, which the max/min logic of IntersectLogical
  // depends on.
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.bottom > r.top) std::swap(r.bottom, r.top);
  return r;
}

// Rectangles that do not meet give an inverted result: 0..100 with 150..200 gives left 150 and
// right 100. Test the result with IsEmptyLogical before intersecting it again, because the
// ordering step would turn 150..100 into a valid-looking 100..150.
MapRect IntersectLogical(const MapRect& a, const MapRect& b) {
  const MapRect x = OrderedLogical(a), y = OrderedLogical(b);
  MapRect r;
  r.left = std::max(x.left, y.left);
  r.right = std::min(x.right, y.right);
  r.bottom = std::max(x.bottom, y.bottom);
  r.top = std::min(x.top, y.top);
  return r;
}

// Relies on ordered input. Rectangles that merely share an edge count as empty, since left equals
// right there.
bool IsEmptyLogical(const MapRect& r) { return r.left >= r.right || r.bottom >= r.top; }

// Centimetres of a logical position of the region.
double XCMOfLogical(const CMapRegion& region, int32_t x) {
  // The result stays a double, unrounded. With 0.5 m per unit and an origin of 1000000 cm, x = 200
  // gives 200 * 0.5 * 100 + 1000000 = 1010000 cm.
  return x * region.GetMetresPerUnit() * 100.0 + region.GetOriginXCM();
}
double YCMOfLogical(const CMapRegion& region, int32_t y) {
  return y * region.GetMetresPerUnit() * 100.0 + region.GetOriginYCM();
}

// The logical rectangle (y up) of an extent given in metres, through its centimetres.
MapRect LogicalOfMetres(const CMapRegion& region, double west, double south, double east,
                        double north) {
  // Each edge is rounded to a whole centimetre by itself, so 12.346 m becomes 1235 cm. Two
  // neighbouring tiles that pass the same edge value therefore get the same logical coordinate and
  // meet without a gap.
  MapRect r;
  r.left = LogicalXFromCM(region, RoundToInt32(west * 100.0));
  r.right = LogicalXFromCM(region, RoundToInt32(east * 100.0));
  r.bottom = LogicalYFromCM(region, RoundToInt32(south * 100.0));
  r.top = LogicalYFromCM(region, RoundToInt32(north * 100.0));
  return r;
}

// The region's logical rectangle (its own extent at the current scale).
MapRect RegionLogical(const CMapRegion& region) { return OrderedLogical(region.GetLogicalExtent()); }

// The source pixels (right and bottom exclusive) that cover an extent of a bitmap.
DIBRect SourcePixels(const CDIBWorld& image, double west, double north, double east,
                     double south) {
  int32_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
  // WorldRectToPixels yields the last column and row inclusively, hence the added 1 below: columns
  // 10 to 19 become 10 and 20, a width of 10.
  image.WorldRectToPixels(west, north, east, south, &c0, &r0, &c1, &r1);
  return DIBRect{c0, r0, c1 + 1, r1 + 1};
}

// Draws onto the context in device pixels, whatever its mapping.
template <typename Draw>
void InDevicePixels(plat::DC* dc, Draw draw) {
  const plat::Mapping saved = dc->Map();
  dc->Map() = plat::Mapping(saved.DpiX(), saved.DpiY());
  draw();
  // The old mapping must return, because the grid, figures and frame drawn later in the same paint
  // use logical units.
  dc->Map() = saved;
}

// Opens a modal box, so it is for the opening routines; code that runs inside a paint uses
// PostPaintMessage instead.
void ShowError(const std::string& text) {
  plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
}

}  // namespace

// ------------------------------------------------------------------ opening and closing

bool CMapView::OpenBackgroundMap(const std::string& path) {
  // The old background goes first, so a failed open leaves the view with none, and an empty path
  // acts as a plain close.
  CloseBackgroundMap();
  if (path.empty()) return true;
  auto bitmap = std::make_unique<CDIBWorld>();
  if (!bitmap->OpenWithWorld(path) || !bitmap->m_georeferenced) {
    // Error 0 here covers a bitmap that was read but carries no position. It shares the
    // georeferencing message with the two listed codes; other codes show the bitmap's own text.
    const int32_t error = bitmap->m_nError;
    if (error == 15165 || error == 15405 || error == 0)
      ShowError(path + kNoGeoreference);
    else
      ShowError("Unable to read map file.\n\n" + bitmap->GetErrorMessage());
    bitmap->Close();
    return false;
  }
  // The view takes ownership only at this point, so the failure path above never leaves a
  // half-opened bitmap in the members.
  m_pBackgroundBitmap = std::move(bitmap);
  m_strBackgroundPath = path;
  m_bBackgroundLoaded = 1;
  // Makes the next screen paint build a fresh reduced copy; the one for an earlier bitmap would
  // show the wrong map.
  m_bRebuildScreenBitmap = 1;
  m_bRegenerateDisplay = 1;
  Invalidate();
  return true;
}

// The mutual call with CloseMapArchive ends because each routine resets its own pointer before it
// tests the other's. Keep that order, or the two would call each other without end.
void CMapView::CloseBackgroundMap() {
  m_pScreenBitmap.reset();
  if (m_pBackgroundBitmap) m_pBackgroundBitmap->Close();
  m_pBackgroundBitmap.reset();
  m_strBackgroundPath.clear();
  m_bBackgroundLoaded = 0;
  if (m_pMapControl) CloseMapArchive();
}

// Works in passes: probe the files, ask about tiling, then open the groups. The former background
// is closed at the start, so a bad file or a "No" to the tiling question leaves the view without
// one.
bool CMapView::OpenMapGroupImages(const std::vector<smrt::ref_ptr<qvma::MapList>>& groups) {
  CloseMapArchive();
  int32_t needTiling = 0;
  int32_t maps = 0;
  {
    // The probing objects live in this block alone and are gone before the questions are asked and
    // the view's own MapControl is created.
    qvma::GeoImage probe;
    qvma::MapControl checker;
    qvma::MapArchiveCreate creator;
    for (const auto& group : groups) {
      if (!group) continue;
      for (const std::string& file : group->m_files) {
        ++maps;
        int32_t w = 0, h = 0, bits = 0;
        // The result is first compared with 3 and then tested for bit 4: 2 is reported as not
        // opened, 3 as lacking georeferencing, and 7 passes both tests.
        const int32_t found = probe.ProbeImage(file, &w, &h, &bits);
        if (found < 3) {
          ShowError("Could not open file :\n\n" + file);
          return false;
        }
        if (!(found & 4)) {
          ShowError(file + kNoGeoreference);
          return false;
        }
        // A file without an archive needs tiling at once; the two further tests run just for files
        // that have one. The count serves the wording of the question, and a file listed in two
        // groups counts twice. CheckMapArchive makes its own test later.
        const bool tile = checker.HasMapArchive(file)
                              ? (creator.NeedsRebuild(file) || !checker.IsMapArchiveCurrent(file, false))
                              : true;
        if (tile) ++needTiling;
      }
    }
  }
  if (maps == 0) {
    ShowError("There are no maps specified for display.");
    return false;
  }
  // Set again for each opening, so an earlier "No" does not carry over. CheckMapArchive passes the
  // choice on as 2 (reduce) or 1.
  m_bReduceTo256 = 1;
  if (needTiling > 0) {
    char text[128];
    if (needTiling == 1)
      std::snprintf(text, sizeof text, "A map needs to be tiled.\n\nContinue?");
    else
      std::snprintf(text, sizeof text, "%d maps need to be tiled.\n\nContinue?", int(needTiling));
    if (plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
      return false;
    if (plat::MessageBox("Do you want full-colour images reduced to 256 colour (8-bit)?\n\n"
                         "This is recommended for maps (graphics).",
                         {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
      m_bReduceTo256 = 0;
  }
  // The non-throwing new returns null when memory runs out, which the next test turns into a
  // message.
  m_pMapControl.reset(new (std::nothrow) qvma::MapControl);
  if (!m_pMapControl || !m_pMapControl->GetDisplay()) {
    m_pMapControl.reset();
    ShowError("Memory failure allocating MapControl");
    return false;
  }
  for (const auto& group : groups) {
    if (!group || group->m_files.empty()) continue;
    if (!OpenMapImage(*group)) {
      // Opening is all or nothing: groups already added are dropped when a later one fails. The
      // message has been left to OpenMapImage and CheckMapArchive.
      CloseMapArchive();
      return false;
    }
  }
  qvma::MapDisplay::ResetFrameStore();
  m_bBackgroundLoaded = 1;
  m_bRebuildScreenBitmap = 1;
  m_bRegenerateDisplay = 1;
  Invalidate();
  return true;
}

bool CMapView::OpenMapImage(const qvma::MapList& group) {
  // Creates the control when needed, so the method also works without OpenMapGroupImages before
  // it.
  if (!m_pMapControl) m_pMapControl.reset(new (std::nothrow) qvma::MapControl);
  if (!m_pMapControl) return false;
  // The archives must be in order before the group is added. A failure ends the method without a
  // further message, as CheckMapArchive reports its own tiling errors.
  for (const std::string& file : group.m_files)
    if (!CheckMapArchive(file)) return false;
  qvma::MapGroupSettings settings;
  settings.name = group.m_name;
  settings.visible = group.m_displayed;
  settings.displayMode = group.m_displayMode;
  settings.mapScale = group.m_scale;
  settings.maximumScale = group.m_maximumScale;
  settings.grey = group.m_state;
  settings.mapFiles = group.m_files;
  if (!m_pMapControl->AddMapGroup(settings)) {
    const qv::ErrorBase error = m_pMapControl->GetErrorBase();
    // The error is set again with this method's name and then read back, so the text shown comes
    // from the updated error.
    m_pMapControl->SetError(error, "CMapView::OpenMapImage()");
    ShowError(GetErrorBaseText(m_pMapControl->GetErrorBase()));
    return false;
  }
  // Each added group overwrites this, so after several groups it holds the first map of the last
  // one that returned a name.
  if (const char* first = group.GetFirstMap()) m_strFirstMapFile = first;
  return true;
}

bool CMapView::CheckMapArchive(const std::string& mapFile) {
  if (!m_pMapControl) m_pMapControl.reset(new (std::nothrow) qvma::MapControl);
  if (!m_pMapControl) return false;
  if (m_pMapControl->IsMapArchiveCurrent(mapFile, true)) return true;
  // Tiling runs here on the user-interface thread: the window keeps breathing.
  qvma::MapArchiveCreate::SetMessagePump([] { plat::PumpMessages(); });
  // The progress box and its callback are confined to the block below, so both are destroyed
  // before an error message opens. The callback points to the box and is declared after it, which
  // makes it go first.
  bool ok = false;
  {
    qvdlg::CMessageBox box(GetWidget());
    box.Start("Create tiled map.", 100);
    CMBProgressCallback callback(&box);
    ok = m_pMapControl->CreateMapArchive(
        mapFile, static_cast<int32_t>(GetGlobalVars().MapArchiveMaxPixels), m_bReduceTo256 ? 2 : 1,
        &callback);
  }
  if (!ok) {
    const qv::ErrorBase error = m_pMapControl->GetErrorBase();
    m_pMapControl->SetError(error, "CMapView::CheckMapArchive()");
    ShowError(GetErrorBaseText(m_pMapControl->GetErrorBase()));
  }
  return ok;
}

void CMapView::CloseMapArchive() {
  if (m_pMapControl) {
    // Display and screen store are emptied while the control that hands them out still exists;
    // either may be null.
    if (qvma::MapDisplay* display = m_pMapControl->GetDisplay()) display->Clear();
    if (qvma::ScreenDIBStore* store = m_pMapControl->GetScreenStore()) store->Clear();
    m_pMapControl.reset();
  }
  // Cleared even when no control was open. The path is dropped with it, and an open bitmap is
  // closed as well.
  m_bBackgroundLoaded = 0;
  m_strFirstMapFile.clear();
  if (m_pBackgroundBitmap) CloseBackgroundMap();
}

// ------------------------------------------------------------------ drawing

void CMapView::DrawBackground(plat::DC* dc) {
  // Set before the early return too, so that OnDraw does not try the background a second time in
  // this paint.
  m_bBackgroundDrawn = 1;
  // A screen paint while an export pumps its progress box: the view's state is the
  // export's, and drawing the whole region at the export's resolution would load every
  // tile of the finest level. The window is repainted when the export ends.
  if (m_bExportMode && !m_pOutputBitmap) {
    // The list holds pointers meant for one paint, so it is emptied even when nothing is composed.
    m_BlendList.clear();
    return;
  }
  qvma::MapDisplay* display = m_pMapControl ? m_pMapControl->GetDisplay() : nullptr;
  bool inFrame = false;
  if (m_bShowBackground && m_bBackgroundLoaded && m_pMapRegion) {
    // The mode flag decides, not which background happens to be open; the opening routines here
    // leave it unchanged.
    if (m_bMapArchiveMode) {
      if (display) {
        // The frame stays open across DrawBlendedLayers, because the composition fetches tiles
        // from the same display again.
        display->BeginDraw();
        inFrame = true;
      }
      DrawArchiveTiles(dc);
    } else {
      DrawBackgroundBitmap(dc);
    }
  }
  // Runs without a background as well, so a derived view's layers still appear when the map is
  // hidden or not loaded.
  DrawBlendedLayers(dc);
  // Tests inFrame and not the show flag, which DrawArchiveTiles may have cleared in between;
  // BeginDraw would otherwise stay unmatched.
  if (inFrame) display->EndDraw();
}

void CMapView::DrawBackgroundBitmap(plat::DC* dc) {
  if (!m_pBackgroundBitmap || m_pBackgroundBitmap->IsNull() || !m_pMapRegion) return;
  const CMapRegion& region = *m_pMapRegion;
  CDIBWorld& bitmap = *m_pBackgroundBitmap;
  // The bitmap's outer edges (its world rectangle holds pixel centres), to the centimetre.
  double west = 0, north = 0, east = 0, south = 0;
  bitmap.GetWorldEdges(&west, &north, &east, &south);
  const MapRect whole = LogicalOfMetres(region, west, south, east, north);
  MapRect visible = IntersectLogical(whole, RegionLogical(region));
  if (IsEmptyLogical(visible)) {
    PostPaintMessage(
        "The region and the background map represent different areas"
        "\n\nDisplay of the background map has been disabled");
    // Switching the display off keeps later paints from queuing the same message again.
    m_bShowBackground = 0;
    return;
  }
  // In export mode the region in use is already the band's, so it needs no cut to a window or
  // page.
  if (!m_bExportMode) {
    visible = IntersectLogical(visible, GetPrintDrawRect(dc, visible));
    if (IsEmptyLogical(visible)) return;
  }
  // Printing and export draw from the full bitmap; the screen from a copy at its width.
  CDIBWorld* source = &bitmap;
  if (!m_bPrinting && !m_bExportMode && !dc->IsPrinting()) {
    if (m_bRebuildScreenBitmap) {
      // Measures the width of the whole bitmap, not of its visible part, so the copy remains
      // usable when the view scrolls.
      const plat::Size covered =
          dc->Map().LPtoDP(plat::Size{whole.right - whole.left, whole.top - whole.bottom});
      MakeScreenBitmap(covered.cx);
      // Cleared even if no copy was made; m_pScreenBitmap is then null and the full bitmap is
      // drawn.
      m_bRebuildScreenBitmap = 0;
    }
    if (m_pScreenBitmap) source = m_pScreenBitmap.get();
  }
  // Must come after the screen copy is built, since DrawBlendedLayers uses that copy when there is
  // one.
  if (!m_BlendList.empty()) return;  // the composition draws the background
  // The visible part goes back to metres, because the pixel positions depend on which source was
  // chosen: the copy has larger pixels than the full bitmap.
  const double vw = XCMOfLogical(region, visible.left) / 100.0;
  const double ve = XCMOfLogical(region, visible.right) / 100.0;
  const double vs = YCMOfLogical(region, visible.bottom) / 100.0;
  const double vn = YCMOfLogical(region, visible.top) / 100.0;
  const DIBRect src = SourcePixels(*source, vw, vn, ve, vs);
  if (src.Width() <= 0 || src.Height() <= 0) return;
  StretchRectTo(*source, *dc, visible.left, visible.top, visible.right, visible.bottom, src.left,
                src.top, src.right, src.bottom);
}

void CMapView::MakeScreenBitmap(int32_t width) {
  m_pScreenBitmap.reset();
  if (!m_pBackgroundBitmap || m_pBackgroundBitmap->IsNull()) return;
  // A copy is made only when it is smaller. For a bitmap 4000 pixels wide, a width of 1000 gives a
  // copy, while 4000 or more leaves none and the caller uses the original.
  if (width <= 0 || width >= m_pBackgroundBitmap->GetWidth()) return;
  CDIBWorld* copy = qvma::ScreenDIBStore::MakeScreenCopy(*m_pBackgroundBitmap, width);
  if (!copy) return;
  // The copy spans the same ground with fewer, larger pixels.
  double west = 0, north = 0, east = 0, south = 0;
  m_pBackgroundBitmap->GetWorldEdges(&west, &north, &east, &south);
  // Without its own georeference the copy could not be addressed by SourcePixels. If 4000 pixels
  // of 1 m become 1000, each now spans 4 m.
  copy->SetWorldFromEdges(west, north, east, south);
  m_pScreenBitmap.reset(copy);
}

void CMapView::DrawArchiveTiles(plat::DC* dc) {
  if (!m_pMapControl || !m_pMapRegion) return;
  qvma::MapDisplay* display = m_pMapControl->GetDisplay();
  if (!display || display->m_Groups.empty()) return;
  const CMapRegion& mapRegion = *m_pMapRegion;
  const double rw = mapRegion.GetXMinCM() / 100.0, re = mapRegion.GetXMaxCM() / 100.0;
  const double rs = mapRegion.GetYMinCM() / 100.0, rn = mapRegion.GetYMaxCM() / 100.0;
  const qv::GeoRegion& extent = display->ComputeExtent();
  // The comparison is strict, so a region that only touches the edge of the maps has no overlap.
  const bool overlap = std::max(rw, extent.XMin()) < std::min(re, extent.XMax()) &&
                       std::max(rs, extent.YMin()) < std::min(rn, extent.YMax());
  if (!overlap) {
    // An export band may miss the maps while another band meets them, so in export mode the
    // background stays switched on and no message is queued.
    if (!m_bExportMode) {
      display->m_DisplayVect.clear();
      display->m_Region.Clear();
      display->m_dResolution = -1;
      PostPaintMessage(
          "The map region and the background map represent different areas."
          "\n\nDisplay of the background map has been disabled",
          plat::Icon::Information);
      m_bShowBackground = 0;
    }
    return;
  }
  qv::GeoRegion region;
  region.Set2D(rw, rs, re, rn);
  // Map units per device pixel of this context.
  const double scale = std::fabs(dc->Map().ScaleX());
  // Guards the division below. That division takes ScaleX as device pixels per logical unit: 0.1 m
  // per unit at 0.25 pixels per unit gives 0.4 m per pixel.
  if (scale <= 0.0) return;
  const double metresPerPixel = mapRegion.GetMetresPerUnit() / scale;
  if (!m_bExportMode) {
    // Narrows the region to the part on screen or page, so that tiles are requested for that part
    // alone.
    const MapRect shown = IntersectLogical(RegionLogical(mapRegion),
                                           GetPrintDrawRect(dc, RegionLogical(mapRegion)));
    if (IsEmptyLogical(shown)) return;
    qv::GeoRegion window;
    window.Set2D(XCMOfLogical(mapRegion, shown.left) / 100.0,
                 YCMOfLogical(mapRegion, shown.bottom) / 100.0,
                 XCMOfLogical(mapRegion, shown.right) / 100.0,
                 YCMOfLogical(mapRegion, shown.top) / 100.0);
    region = region.Intersect(window);
    if (region.IsEmpty2D()) return;
  }
  // The setting is a percentage: 150 becomes a factor of 1.5.
  display->SetLevelSwitch(GetGlobalVars().MapArchiveSwitch / 100.0);
  // A negative m_nScale marks fit mode, so its absolute value is the denominator: -10000 and 10000
  // both mean 1:10000.
  auto* vect = display->GenerateDisplayVect(std::abs(m_nScale), region, m_bRegenerateDisplay != 0,
                                            metresPerPixel);
  m_bRegenerateDisplay = 0;
  // With layers waiting, the tile selection above was still needed: DrawBlendedLayers walks the
  // display's tile vector and draws the tiles itself.
  if (!m_BlendList.empty() || !vect || vect->empty()) return;
  const bool screen = !m_bExportMode && !m_bPrinting && !dc->IsPrinting();
  // The bitmaps of a batch of tiles are decoded on every core ahead of the drawing, which
  // stays in order.
  const size_t batch = 4 * size_t(qvma::UsableCores());
  for (size_t i = 0; i < vect->size(); ++i) {
    // With 8 usable cores a batch is 32 tiles, so decoding happens at i = 0, 32, 64 and so on.
    // Tiles without an extent in the region are left out, as in the drawing below.
    if (i % batch == 0) {
      std::vector<qvma::MapTile*> ahead;
      for (size_t k = i; k < std::min(vect->size(), i + batch); ++k) {
        double w = 0, s = 0, e = 0, n = 0;
        if (m_pMapControl->GetTileExtent(k, region, w, s, e, n)) ahead.push_back((*vect)[k].get());
      }
      qvma::LoadTileDIBs(ahead);
    }
    double w = 0, s = 0, e = 0, n = 0;
    if (!m_pMapControl->GetTileExtent(i, region, w, s, e, n)) continue;
    const MapRect dest = LogicalOfMetres(mapRegion, w, s, e, n);
    // A sliver can round to zero logical units in one direction; there is nothing to stretch onto
    // then.
    if (dest.left == dest.right || dest.top == dest.bottom) continue;
    qvma::MapTile* tile = (*vect)[i].get();
    CDIBWorld* image = m_pMapControl->GetTileDIB(tile);
    if (!image) continue;
    if (screen) {
      // Uses the tile's full extent, not the part cut to the region, so the reduced image keeps
      // its size while the visible part changes. Only the width matters; the height of 1 is a
      // filler.
      const MapRect full = LogicalOfMetres(mapRegion, tile->West(), tile->South(), tile->East(),
                                           tile->North());
      const plat::Size device = dc->Map().LPtoDP(plat::Size{full.right - full.left, 1});
      // When no reduced image comes back, the full tile stays in use.
      if (CDIBWorld* reduced = m_pMapControl->GetScreenDIB(tile, image, device.cx + 1))
        image = reduced;
    }
    // Computed after the possible swap, because the reduced image has different pixel positions
    // for the same ground.
    const DIBRect src = SourcePixels(*image, w, n, e, s);
    if (src.Width() <= 0 || src.Height() <= 0) continue;
    StretchRectTo(*image, *dc, dest.left, dest.top, dest.right, dest.bottom, src.left, src.top,
                  src.right, src.bottom);
  }
}

void CMapView::DrawBlendedLayers(plat::DC* dc) {
  if (m_BlendList.empty()) return;
  if (!m_pMapRegion) {
    m_BlendList.clear();
    return;
  }
  const CMapRegion& region = *m_pMapRegion;
  // The target: the band image in export mode, else the drawing rectangle.
  plat::Rect device;
  double tw = 0, tn = 0, te = 0, ts = 0;
  if (m_bExportMode && m_pOutputBitmap) {
    // In export mode the composition matches the band bitmap pixel for pixel and takes its ground
    // extent from it.
    device = plat::Rect{0, 0, m_pOutputBitmap->GetWidth(), m_pOutputBitmap->GetHeight()};
    m_pOutputBitmap->GetWorldEdges(&tw, &tn, &te, &ts);
  } else {
    const MapRect draw = IntersectLogical(RegionLogical(region),
                                          GetPrintDrawRect(dc, RegionLogical(region)));
    if (IsEmptyLogical(draw)) {
      m_BlendList.clear();
      return;
    }
    device = dc->Map().LPtoDP(plat::Rect{draw.left, draw.top, draw.right, draw.bottom});
    // Logical y points up and device y down, so the corners are put in order before width and
    // height are tested.
    if (device.left > device.right) std::swap(device.left, device.right);
    if (device.top > device.bottom) std::swap(device.top, device.bottom);
    // These edges come from the same rectangle as the device size, which ties the target's pixels
    // to the ground below them.
    tw = XCMOfLogical(region, draw.left) / 100.0;
    te = XCMOfLogical(region, draw.right) / 100.0;
    ts = YCMOfLogical(region, draw.bottom) / 100.0;
    tn = YCMOfLogical(region, draw.top) / 100.0;
  }
  CDIBWorld target;
  // An empty size or a failed allocation also drops the layers for this paint. The white fill is
  // what shows where no layer covers the target.
  if (device.Width() <= 0 || device.Height() <= 0 ||
      !target.CreateImage(24, device.Width(), device.Height(), 1, 255, 255, 255)) {
    m_BlendList.clear();
    return;
  }
  target.SetWorldFromEdges(tw, tn, te, ts);

  // The layers in drawing order: the first opaque one at the head.
  struct Layer {
    CDIBWorld* image;  // null for the archive tiles
    BlendLayerInfo info;
  };
  std::vector<Layer> layers;
  for (CDIBBlend* blend : m_BlendList) {
    if (!blend) continue;
    // A layer's first percentage is its transparency, its first option the opaque copy.
    Layer l{blend->GetImage(), {}};
    l.info.transparency = blend->m_nPercent1;
    l.info.copy = blend->m_nOption1 != 0;
    l.info.archive = false;
    layers.push_back(l);
  }
  // The image pointers are now in layers, so the list can be emptied for the next paint. The
  // images belong to the views and must stay alive until this method returns.
  m_BlendList.clear();
  std::vector<BlendLayerInfo> infos;
  for (const Layer& l : layers) infos.push_back(l.info);
  const int opaque = CBlendPlan::FirstOpaque(infos);
  // Moves one element to the front and keeps the order of the rest: with the opaque layer at index
  // 2, A B C D becomes C A B D. Index 0 or a negative result changes nothing.
  if (opaque > 0) std::rotate(layers.begin(), layers.begin() + opaque, layers.begin() + opaque + 1);
  CBlendPlan plan;
  // The plan starts from the views' layers alone; the background is appended afterwards and takes
  // its percentage from the plan.
  plan.Begin(infos);
  qvma::MapDisplay* display = m_pMapControl ? m_pMapControl->GetDisplay() : nullptr;
  if (m_bShowBackground && m_bBackgroundLoaded) {
    // The background layer: its image belongs to the view and is never deleted here.
    m_Blend.m_nKind = 1;
    m_Blend.m_nOption1 = 1;
    m_Blend.m_nPercent1 = plan.LargestOpacity();
    Layer b{nullptr, {m_Blend.m_nPercent1, true, false}};
    if (m_bMapArchiveMode) {
      if (display && !display->m_Groups.empty()) {
        b.info.archive = true;
        // The background joins at the end, so it is drawn last, over the layers before it.
        layers.push_back(b);
      }
    } else if (m_pBackgroundBitmap) {
      // The same choice as in DrawBackgroundBitmap: the reduced copy serves the screen, the full
      // bitmap printing and export.
      const bool full = m_bPrinting || m_bExportMode || dc->IsPrinting() || !m_pScreenBitmap;
      b.image = full ? m_pBackgroundBitmap.get() : m_pScreenBitmap.get();
      layers.push_back(b);
    }
  }

  auto drawPart = [&](CDIBWorld& image, double w, double n, double e, double s,
                      const BlendStep& step) {
    // Cuts the image's extent to the target first, so that source and destination pixels are
    // computed for identical ground.
    w = std::max(w, tw);
    e = std::min(e, te);
    s = std::max(s, ts);
    n = std::min(n, tn);
    if (w >= e || s >= n) return;
    const DIBRect src = SourcePixels(image, w, n, e, s);
    const DIBRect dst = SourcePixels(target, w, n, e, s);
    if (src.Width() <= 0 || src.Height() <= 0 || dst.Width() <= 0 || dst.Height() <= 0) return;
    if (step.copy) {
      image.StretchToImage(target, dst, src);
    } else {
      DIBBlend blend;
      // The cast keeps 8 bits, so the plan's alpha has to lie within 0 to 255; 256 would become 0.
      blend.sourceConstantAlpha = static_cast<uint8_t>(step.alpha);
      image.AlphaBlendTo(target, dst, src, blend);
    }
  };
  for (size_t k = 0; k < layers.size(); ++k) {
    const Layer& l = layers[k];
    // The second argument is the number of layers still to come: 2, 1, 0 for three layers. Next is
    // called for a layer without an image too, before anything is skipped.
    const BlendStep step = plan.Next(l.info, static_cast<int32_t>(layers.size() - k - 1));
    if (!step.draw) continue;
    if (l.info.archive) {
      if (!display) continue;
      qv::GeoRegion cut;
      cut.Set2D(tw, ts, te, tn);
      // The tiles share one step, so the archive blends as a single layer. They are taken at full
      // resolution here, not from the screen store.
      for (size_t i = 0; i < display->m_DisplayVect.size(); ++i) {
        double w = 0, s = 0, e = 0, n = 0;
        if (!m_pMapControl->GetTileExtent(i, cut, w, s, e, n)) continue;
        if (CDIBWorld* tile = m_pMapControl->GetTileDIB(display->m_DisplayVect[i].get()))
          drawPart(*tile, w, n, e, s, step);
      }
    } else if (l.image && !l.image->IsNull()) {
      double w = 0, n = 0, e = 0, s = 0;
      l.image->GetWorldEdges(&w, &n, &e, &s);
      drawPart(*l.image, w, n, e, s, step);
    }
  }
  // The rectangle is in device pixels and as large as the target, so the copy is one to one; under
  // the logical mapping it would land elsewhere at another size.
  InDevicePixels(dc, [&] {
    StretchRectTo(target, *dc, device.left, device.top, device.right, device.bottom, 0, 0,
                  target.GetWidth(), target.GetHeight());
  });
}
