// Export of the map view to a georeferenced image: at once over a single bitmap, band by
// band over map archives.
#include "mapview/ui/mapview.h"

#include "foundation/errors/errorbase.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibworld.h"
#include "foundation/images/geoimage.h"
#include "foundation/images/palette.h"
#include "foundation/ui/dibdraw.h"
#include "foundation/ui/messagebox.h"
#include "mapdata/archive/maparchive.h"
#include "mapdata/archive/mapcontrol.h"
#include "mapdata/archive/mapdisplay.h"
#include "mapdata/archive/mapgroup.h"
#include "mapview/ui/dialogs/qvexportmapdlg.h"
#include "mapview/exportbands.h"
#include "mapview/exportsize.h"
#include "mapview/exporttempfiles.h"
#include "platform/paths.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// Exports the region of the map view to an image file. AskExportMapSettings settles the path, the
// colour depth and the output size in pixels, and both export methods read that size from the
// view's members. ExportMapBitmap draws once into one image in memory, while ExportBitmapArchive
// draws band after band into a temporary file and then moves, copies or converts it to the final
// path. Both switch the view to export mode with ExportModeSaver and draw through RenderInto, so
// the view's normal drawing code fills the image. Region, scale and flags of the view are shared
// state, put back when the saver goes out of scope.
const char kCaller[] = "CMapView::ExportBitmapArchive()";

void ShowExportError(const std::string& text) {
  plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
}

void ShowImageError(const qvma::GeoImage& image) {
  ShowExportError(image.GetErrorText() + "\nCalled from " + kCaller);
}

}  // namespace

// ------------------------------------------------------------------ settings

bool CMapView::AskExportMapSettings(std::string& path, bool& reduce256) {
  qv::GlobalVars& globals = GetGlobalVars();
  plat::SetCurrentFolder(globals.GetFolder("Project"));
  if (!globals.GetFolder("Module").empty()) plat::SetCurrentFolder(globals.GetFolder("Module"));
  // Without a loaded background the dialog gets 0 for the background resolution, and the member is
  // left unwritten further down, so the user's earlier choice survives until a background is there
  // again.
  const bool loaded = m_bBackgroundLoaded != 0;

  int32_t count = 0, regionWidth = 0, regionHeight = 0;
  std::vector<int32_t> widths, heights;
  GetBackgroundResolutions(count, widths, heights, regionWidth, regionHeight);

  // The dialog's settings; shown again with what was entered when the user goes back.
  qvdlg::CQVExportMapDlg entered;
  entered.m_bUseBackgroundRes = loaded ? m_bUseBackgroundResolution : 0;
  entered.m_bMaintainAspect = m_bMaintainAspect;
  entered.m_nScale = m_nExportScale;
  entered.m_nSizeUnits = m_nSizeUnits;
  entered.m_nResolutionUnits = m_nResolutionUnits;
  entered.m_dResolution = m_dResolution;
  entered.m_dWidth = m_dOutputWidth;
  entered.m_dHeight = m_dOutputHeight;

  reduce256 = false;
  for (;;) {
    qvdlg::CQVExportMapDlg dlg(GetWidget());
    dlg.m_bUseBackgroundRes = entered.m_bUseBackgroundRes;
    dlg.m_bMaintainAspect = entered.m_bMaintainAspect;
    dlg.m_bMaintainScale = entered.m_bMaintainScale;
    dlg.m_nScale = entered.m_nScale;
    dlg.m_nSizeUnits = entered.m_nSizeUnits;
    dlg.m_nResolutionUnits = entered.m_nResolutionUnits;
    dlg.m_dResolution = entered.m_dResolution;
    dlg.m_dWidth = entered.m_dWidth;
    dlg.m_dHeight = entered.m_dHeight;
    dlg.m_strFileName = entered.m_strFileName;
    dlg.m_nSelectedGroup = entered.m_nSelectedGroup;
    dlg.m_bNoBackground = loaded ? 0 : 1;
    dlg.m_bRegion = 1;
    dlg.m_nGroups = count;
    dlg.m_GroupWidths = widths;
    dlg.m_GroupHeights = heights;
    dlg.m_dRegionWidth = regionWidth;
    dlg.m_dRegionHeight = regionHeight;
    dlg.m_nOutputWidth = widths.empty() ? 0 : widths[0];
    dlg.m_nOutputHeight = heights.empty() ? 0 : heights[0];
    // Cancel leaves the view's members as the last OK set them. Each OK stores its values at once,
    // even when a later question sends the user back to the dialog.
    if (dlg.DoModal() != plat::IdOk) return false;

    entered.m_bUseBackgroundRes = dlg.m_bUseBackgroundRes;
    entered.m_bMaintainAspect = dlg.m_bMaintainAspect;
    entered.m_bMaintainScale = dlg.m_bMaintainScale;
    entered.m_nScale = dlg.m_nScale;
    entered.m_nSizeUnits = dlg.m_nSizeUnits;
    entered.m_nResolutionUnits = dlg.m_nResolutionUnits;
    entered.m_dResolution = dlg.m_dResolution;
    entered.m_dWidth = dlg.m_dWidth;
    entered.m_dHeight = dlg.m_dHeight;
    entered.m_strFileName = dlg.m_strFileName;
    entered.m_nSelectedGroup = dlg.m_nSelectedGroup;
    if (loaded) m_bUseBackgroundResolution = dlg.m_bUseBackgroundRes;
    m_bMaintainAspect = dlg.m_bMaintainAspect;
    m_nExportScale = dlg.m_nScale;
    m_nSizeUnits = dlg.m_nSizeUnits;
    m_nResolutionUnits = dlg.m_nResolutionUnits;
    m_dResolution = dlg.m_dResolution;
    m_dOutputWidth = dlg.m_dWidth;
    m_dOutputHeight = dlg.m_dHeight;
    path = dlg.m_strFileName;

    // The file type decides which questions are asked: type 3 skips them all, type 2 needs a
    // second confirmation, and other types go by the first answer.
    const int32_t type = GetImageFileType(path);
    if (type == 3) {  // GIF images hold 256 colours at most
      reduce256 = true;
      break;
    }
    if (plat::MessageBox("Do you want the image reduced to 256 colour (8-bit)?", {},
                         plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
      break;
    // Only reached when 256 colours were asked for. Yes leaves the loop with reduce256 still
    // false, so the JPEG is written in full colour; No shows the dialog again with the entered
    // values.
    if (type == 2) {
      if (plat::MessageBox("JPEGs can only be 24-bit full-colour.\n\nContinue?", {},
                           plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes)
        break;
      continue;  // back to the dialog
    }
    reduce256 = true;
    break;
  }

  const int32_t group = entered.m_nSelectedGroup;
  // A group's pixel size is taken over only if the index lies within the lists. The resolution is
  // then worked back from the pixel width, because drawing in export mode derives its pixels per
  // inch from m_dResolution and has to agree with the chosen size. In the other branch the
  // resolution is given and the pixels follow from it.
  if (loaded && m_bUseBackgroundResolution && group >= 0 && size_t(group) < widths.size()) {
    m_nOutputWidthPixels = widths[size_t(group)];
    m_nOutputHeightPixels = heights[size_t(group)];
    m_dResolution = ResolutionFromPixels(m_nExportScale, m_nOutputWidthPixels, regionWidth);
  } else {
    ExportSizeFromResolution(regionWidth, regionHeight, m_dResolution, m_nExportScale,
                             &m_nOutputWidthPixels, &m_nOutputHeightPixels);
  }
  plat::SetCurrentFolder(globals.GetFolder("Project"));
  return true;
}

// Gives the pixel size the region has in each background at that background's own resolution, and
// the region's size in whole metres. The lists hold count entries, at least one, so callers may
// read entry 0; an entry of 0 means that the background has nothing to offer for the region.
void CMapView::GetBackgroundResolutions(int32_t& count, std::vector<int32_t>& widths,
                                        std::vector<int32_t>& heights, int32_t& regionWidth,
                                        int32_t& regionHeight) {
  qvma::MapDisplay* display = m_pMapControl ? m_pMapControl->GetDisplay() : nullptr;
  count = 1;
  if (m_bMapArchiveMode && display)
    count = std::max<int32_t>(1, static_cast<int32_t>(display->m_Groups.size()));
  widths.assign(size_t(count), 0);
  heights.assign(size_t(count), 0);
  regionWidth = regionHeight = 0;
  if (!m_pMapRegion) return;
  const CMapRegion& region = *m_pMapRegion;
  // The edges are converted from centimetres to metres with their fraction kept, since the pixel
  // windows are looked up by exact edges and not by the rounded region size.
  const double west = region.GetXMinCM() / 100.0, east = region.GetXMaxCM() / 100.0;
  const double south = region.GetYMinCM() / 100.0, north = region.GetYMaxCM() / 100.0;
  regionWidth = region.GetXMax() - region.GetXMin();
  regionHeight = region.GetYMax() - region.GetYMin();
  if (!m_bBackgroundLoaded) return;
  if (m_bMapArchiveMode) {
    if (!display) return;
    for (size_t g = 0; g < display->m_Groups.size(); ++g) {
      qvma::MapArchive* archive = display->m_Groups[g]->GetLastMapArchive();
      if (!archive) continue;
      int32_t cw = 0, rs = 0, ce = 0, rn = 0;
      archive->GetPixelWindow(west, south, east, north, cw, rs, ce, rn);
      // Equal first and last columns or rows count as no overlap, which leaves the group's entry
      // at 0.
      if (cw == ce || rs == rn) continue;
      // Both ends of the window belong to it, hence the added 1: columns 10 to 19 make 10 pixels.
      // Rows count downwards, so the southern row has the larger number.
      widths[g] = ce - cw + 1;
      heights[g] = rs - rn + 1;
    }
  } else if (m_pBackgroundBitmap) {
    int32_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    m_pBackgroundBitmap->WorldRectToPixels(west, north, east, south, &c0, &r0, &c1, &r1);
    if (c1 >= c0 && r1 >= r0) {
      widths[0] = c1 - c0 + 1;
      heights[0] = r1 - r0 + 1;
    }
  }
}

// ------------------------------------------------------------------ export mode

namespace {

// What export mode changes in the view, put back when the export ends.
struct ExportModeSaver {
  // The initialisers read the view's values before the constructor's body overwrites them, and the
  // region is copied before it gets the export scale. An instance must therefore exist before any
  // band changes the region, and must outlive all drawing.
  CMapView& view;
  int32_t pixPerInch, pixPerInch100, scale;
  plat::Point scroll;
  CMapRegion region;

  explicit ExportModeSaver(CMapView& v)
      : view(v),
        pixPerInch(v.m_nPixPerInch),
        pixPerInch100(v.m_nPixPerInch100),
        scale(v.m_nScale),
        scroll(v.GetScrollPosition()) {
    if (v.m_pMapRegion) region.CopyFrom(v.m_pMapRegion);
    v.m_nPixPerInch = ExportPixelsPerInch(v.m_dResolution);
    v.m_nPixPerInch100 = ExportPixelsPerInch100(v.m_dResolution);
    v.m_nScale = v.m_nExportScale;
    v.ScrollToPosition(plat::Point{0, 0});
    if (v.m_pMapRegion) {
      v.m_pMapRegion->SetScale(v.m_nExportScale);
      // Taken after SetScale, so the saved region has the full extent together with the export
      // scale. ExportBitmapArchive reads the whole region from here while the region in use
      // shrinks to one band after another.
      v.m_SavedRegion.CopyFrom(v.m_pMapRegion);
    }
    v.m_bExportMode = 1;
  }
  ~ExportModeSaver() {
    if (view.m_pMapRegion) view.m_pMapRegion->CopyFrom(&region);
    view.m_nPixPerInch = pixPerInch;
    view.m_nPixPerInch100 = pixPerInch100;
    view.m_nScale = scale;
    view.m_bExportMode = 0;
    view.m_pOutputBitmap = nullptr;
    view.ScrollToPosition(scroll);
    // The screen bitmap and the display were last built for the export's scale and region, so both
    // are marked for rebuilding before the view is repainted.
    view.m_bRebuildScreenBitmap = 1;
    view.m_bRegenerateDisplay = 1;
    view.Invalidate();
  }
};

// Renders the view as the derived view draws itself straight into a white 24-bit image.
// The image's rows lie bottom-up in memory, so the painter works on them through a
// vertical flip: the drawing code sees an ordinary top-down device.
bool RenderInto(CMapView& view, CDIBWorld& image) {
  if (image.IsNull() || image.GetBPP() != 24) return false;
  const int32_t h = image.GetHeight();
  // The QImage only wraps the bitmap's memory and copies nothing: what is painted lands in the
  // image directly, and the image must stay alive and unchanged in size meanwhile.
  QImage rows(image.GetBits(), image.GetWidth(), h, image.GetRowLength(), QImage::Format_BGR888);
  // 3780 dots per metre are about 96 dots per inch (3780 x 0.0254 = 96.01).
  rows.setDotsPerMeterX(3780);
  rows.setDotsPerMeterY(3780);
  view.m_pOutputBitmap = &image;
  {
    // The inner block ends the painter before the caller touches the pixels; the device context is
    // declared after the painter and so goes first.
    QPainter painter(&rows);
    // Maps y to h - y. With h = 100 the drawing's top row, from 0 to 1, falls on 99 to 100, the
    // last row in memory.
    painter.setTransform(QTransform(1, 0, 0, -1, 0, h));
    plat::DC dc(&painter);
    view.OnPrepareDC(&dc, nullptr);
    view.OnDraw(&dc);
  }
  view.m_pOutputBitmap = nullptr;
  return true;
}

// Writes one band's rows into the output image on a thread of its own; Finish waits for
// it and tells whether it was written (the image's error says why not).
class BandWriter {
 public:
  explicit BandWriter(qvma::GeoImage& image) : m_Image(image) {}
  ~BandWriter() { Finish(); }
  // Call Finish before each Start, because assigning to a thread that is still joinable ends the
  // program. The rows are passed as a bare pointer, so their bitmap must be neither changed nor
  // freed until Finish returns.
  void Start(int32_t firstRow, int32_t rows, int32_t rowLength, const uint8_t* bits) {
    m_Thread = std::thread([this, firstRow, rows, rowLength, bits] {
      m_bWritten = m_Image.WriteScanLines123(firstRow, rows, rowLength, bits);
    });
  }
  bool Finish() {
    // Joining comes before the flag is read, so the two threads never use it at the same time. The
    // flag then goes back to true, which lets a second Finish with nothing started report success.
    if (m_Thread.joinable()) m_Thread.join();
    const bool written = m_bWritten;
    m_bWritten = true;
    return written;
  }

 private:
  qvma::GeoImage& m_Image;
  std::thread m_Thread;
  bool m_bWritten = true;
};

}  // namespace

void CMapView::ExportMapBitmap(const std::string& path, bool reduce256) {
  if (!m_pMapRegion) return;
  const CMapRegion& region = *m_pMapRegion;
  const int32_t width = m_nOutputWidthPixels, height = m_nOutputHeightPixels;
  // A white image: the background is drawn from the full bitmap like everything else.
  CDIBWorld output;
  if (!output.CreateImage(24, width, height, 1, 255, 255, 255)) {
    ShowExportError("Error trying to create bitmap\n\n" + output.GetErrorMessage());
    return;
  }
  output.SetWorldFromEdges(region.GetXMinCM() / 100.0, region.GetYMaxCM() / 100.0,
                           region.GetXMaxCM() / 100.0, region.GetYMinCM() / 100.0);
  {
    // The block limits export mode to the drawing, so the view has its screen settings back before
    // messages are shown and the file is saved.
    ExportModeSaver mode(*this);
    m_nBands = 1;
    m_nBandStartRow = 0;
    m_nBandHeight = height;
    m_bFirstBand = m_bLastBand = 1;
    // The bits name the edges that get a frame line: 1 left, 2 top, 4 right, 8 bottom. One bitmap
    // holds the whole region, so a frame takes all four, 15.
    m_nEdgeMask = m_bFrame ? 15 : 0;
    RenderInto(*this, output);
  }
  ShowPaintMessages();
  if (reduce256) {
    CDIBWorld reduced;
    // If the copy fails, control falls through to the 24-bit save after the message, so the export
    // still yields a file.
    if (reduced.CopyFrom(output)) {
      reduced.SaveWithWorld(path);
      return;
    }
    ShowExportError("Error converting to 8-bit. The 24-bit image will be stored.");
  }
  output.SaveWithWorld(path);
}

void CMapView::ExportBitmapArchive(const std::string& path, bool reduce256) {
  if (!m_pMapRegion) return;
  const int32_t width = m_nOutputWidthPixels, height = m_nOutputHeightPixels;
  CExportBands bands;
  if (!bands.Split(width, height)) {
    ShowExportError("Error trying to create bitmap\n\nThe output image has no pixels.");
    return;
  }
  // Must come before the next lines, since its constructor fills m_SavedRegion, from which the
  // whole region's edges are read.
  ExportModeSaver mode(*this);
  CMapRegion whole;
  whole.CopyFrom(&m_SavedRegion);
  const int32_t westCM = whole.GetXMinCM(), eastCM = whole.GetXMaxCM();
  const int32_t southCM = whole.GetYMinCM(), northCM = whole.GetYMaxCM();
  const int32_t n = bands.GetCount();
  m_nBands = n;

  // A TIFF or BMP output is written band by band straight into its own format; a 256
  // colour image needs every colour first, and the other formats take a finished copy.
  qvma::GeoImage probe;
  const bool stream = !reduce256 && !probe.GetGDALIdentifier(path, false).empty();
  const size_t dot = path.find_last_of('.');
  CExportTempFiles temp;
  if (!temp.Reserve(path, stream ? path.substr(dot + 1) : "bmp")) {
    // This image is never opened; it only carries the error, so that it is shown in the same form
    // as other image errors.
    qvma::GeoImage none;
    none.m_error.SetError(15426, plat::FolderPart(path).c_str(), "CExportTempFiles::Reserve()");
    ShowImageError(none);
    return;
  }
  qvdlg::CMessageBox box(GetWidget());
  box.Start("Creating output map image.", 100);
  const int32_t low = box.m_nRangeStart, high = box.m_nRangeEnd;

  bool written = false;
  smrt::ref_ptr<qvma::Palette> palette;
  {
    qvma::GeoImage image;
    if (!image.Create(temp.Path24(), width, height, 24, true, stream)) {
      ShowImageError(image);
      return;
    }
    // Top left corner and pixel size in metres, in GDAL's order. A region 200000 cm wide over 1000
    // pixels gives 2 m per pixel; the height is negative because rows run from north to south.
    const double transform[6] = {westCM / 100.0, (eastCM - westCM) / 100.0 / width, 0.0,
                                 northCM / 100.0, 0.0, (southCM - northCM) / 100.0 / height};
    image.SetGeoTransform(transform);
    if (reduce256) {
      // The palette is attached before the first band is written and lives outside this block,
      // because Build256 needs it once all bands are through and the image is closed.
      palette = new qvma::Palette;
      palette->ClearHistogram();
      image.SetColourCounter(palette.get());
    }
    // Counts the later conversion to 256 colours as one more step in the progress figure.
    const int32_t r = reduce256 ? 1 : 0;
    // Two band images: a band is written on a thread of its own while the next one is
    // rendered into the other image. Bands of one size share an image.
    CDIBWorld bitmaps[2];
    BandWriter writer(image);
    int32_t i = 0;
    for (; i < n; ++i) {
      char text[96];
      if (n == 1)
        std::snprintf(text, sizeof text, "Creating output map image.");
      else
        std::snprintf(text, sizeof text, "Creating output map image - band %d of %d", int(i + 1),
                      int(n));
      // The inner term is a percentage of the box's range. For band index 2 of 4 it is 90 * 2 / 5
      // + 5 = 41, or 90 * 2 / 6 + 5 = 35 when a conversion follows.
      box.Step(low + (high - low) * (90 * i / (n + r + 1) + 5) / 100, text);
      const ExportBand band = bands.GetBand(i, m_bFrame != 0);
      m_bFirstBand = band.first ? 1 : 0;
      m_bLastBand = band.last ? 1 : 0;
      m_nEdgeMask = band.edgeMask;
      m_nBandStartRow = band.firstRow;
      m_nBandHeight = band.renderRows;

      // A white band image.
      CDIBWorld& bitmap = bitmaps[i % 2];
      if (bitmap.IsNull() || bitmap.GetHeight() != band.renderRows) {
        // Replacing this image is possible while a band is being written, as the writer then reads
        // the other one of the pair.
        if (!bitmap.CreateImage(24, width, band.renderRows, 1, 255, 255, 255)) {
          ShowExportError("Error trying to create bitmap\n\n" + bitmap.GetErrorMessage());
          break;
        }
      }
      const ExportBandEdgesCM e = bands.BandEdgesCM(band, westCM, southCM, eastCM, northCM);
      bitmap.SetWorldFromEdges(e.west / 100.0, e.north / 100.0, e.east / 100.0, e.south / 100.0);
      // The band's region is the region in use, which the mapping and every position
      // follow; the saved copy keeps the whole region for the grid's edges. The band keeps
      // the whole region's origin, so that positions taken through whole metres fall on
      // the same pixels in every band.
      m_pMapRegion->SetRegionCM(e.west, e.south, e.east, e.north);
      m_pMapRegion->SetOrigin(whole.GetOriginX(), whole.GetOriginY());
      m_pMapRegion->SetScale(m_nExportScale);
      // The region has just changed, so what was generated for the previous band no longer fits.
      m_bRegenerateDisplay = 1;
      // A reused image still holds the band drawn two rounds earlier.
      bitmap.FillWithColour(1, 255, 255, 255);
      RenderInto(*this, bitmap);
      // The band's own rows, without the overlap rendered above them (bottom-up: the
      // block starts at the memory row of its lowest row).
      const int32_t skip = band.firstRow - band.renderTop;
      // Say 1020 rows are rendered from row 980 and the band owns 1000 rows from row 1000. Then
      // skip is 20 and the block starts at memory row 1020 - 20 - 1000 = 0; rows rendered below
      // the band would raise that start.
      const uint8_t* rows = bitmap.GetRow(band.renderRows - skip - band.rows);
      // Waits for the previous band, so a failure shown here belongs to band i - 1. Rendering has
      // already run alongside that write, and only now may the next one start.
      if (!writer.Finish()) {
        ShowImageError(image);
        break;
      }
      writer.Start(band.firstRow, band.rows, bitmap.GetRowLength(), rows);
    }
    // The loop can end with a write still running, after the last band or after a failed
    // CreateImage. If the last band's write fails, i is lowered so that the test below does not
    // take the export for complete.
    if (!writer.Finish()) {
      ShowImageError(image);
      if (i == n) i = n - 1;
    }
    written = i == n;
    // The file has to be closed before it is opened again, moved or copied below.
    image.Close();
  }
  ShowPaintMessages();
  if (written) {
    if (reduce256) {
      box.Step(low + (high - low) * ((90 * n - 90) / n + 5) / 100,
               "Converting map image to 256 colour.");
      // Builds the 256 colours from what was counted over all bands, so it cannot run earlier. The
      // finished 24-bit file is then read a second time and mapped to these colours.
      palette->Build256();
      qvma::GeoImage full;
      if (!full.OpenWorld(temp.Path24())) {
        ShowImageError(full);
      } else if (!full.ConvertTo256(temp.Path08(), palette.get())) {
        ShowImageError(full);
      } else {
        full.Close();
        box.Step(low + (high - low) * 95 / 100, "Completing export of map image");
        qvma::GeoImage copier;
        if (!copier.CreateCopy(temp.Path08(), path)) ShowImageError(copier);
      }
      CExportTempFiles::RemoveWithWorld(temp.Path08());
    } else {
      box.Step(low + (high - low) * 95 / 100, "Completing export of map image");
      qvma::GeoImage copier;
      // A streamed file already has the final format and only needs to be moved into place;
      // otherwise the temporary BMP is copied into the format of the path.
      if (stream ? !copier.MoveInto(temp.Path24(), path) : !copier.CreateCopy(temp.Path24(), path))
        ShowImageError(copier);
    }
  }
  temp.Remove();
  box.Step(high);
}
