/*
 * Draws a photomontage, a photograph or plain background under turbines, wireframe, locators,
 * exclusion zones and a label box, and carries out the commands that alter it. OnUpdate copies
 * viewpoint, run settings and turbines from the document into the view; OnDraw then has
 * DrawContent paint the picture first and the line work over it. Scaled and rendered pictures are
 * cached, and m_Render.m_bReRender marks the rendered ones stale. m_bBusy turns away updates and
 * drawing while either is under way. Screen, page and image share the drawing code and differ in
 * the window mapped onto the DC beforehand.
 */
#include "photomontage/ui/qvmontageview.h"

#include "photomontage/data/montageviewcommands.h"
#include "photomontage/animation/animate.h"
#include "photomontage/animation/animplay.h"
#include "foundation/errors/errorlist.h"
#include "foundation/errors/logstream.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"
#include "foundation/systeminfo.h"
#include "mapview/ui/mapcursors.h"
#include <QCursor>
#include <ostream>
#include <QAbstractScrollArea>
#include <QMenu>
#include "platform/ui/frame/pump.h"
#include <QWidget>
#include <fstream>

#include "datadocs/project/qvproject.h"
#include "datadocs/viewpoint.h"
#include "datadocs/docsave.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibimage.h"
#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "foundation/ui/dibdraw.h"
#include "foundation/ui/mbprogresscallback.h"
#include "foundation/ui/messagebox.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/ui/phototiledraw.h"
#include "photomontage/ui/qvmontageseams.h"
#include "photomontage/ui/reprojectiondlg.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/drawing/text.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <optional>

namespace {

// Told of a view as it is built and given null as one goes. It is null itself until SetRegistrar
// is called, and both calls test for that.
CQvMontageView::Registrar g_registrar = nullptr;

// Logical units of one device pixel across.
int32_t LogicalPerPixel(plat::DC& dc) {
  // Two points one device pixel apart are mapped and subtracted, so the origins cancel out. The
  // result is at least 1: where a logical unit is larger than a pixel the difference can round to
  // 0, and pens and crosses sized from it would vanish.
  plat::Point p[2] = {{0, 0}, {1, 0}};
  dc.DPtoLP(p, 2);
  return std::max(std::abs(p[1].x - p[0].x), 1);
}

// A corner kept in ten-thousandths of the bounds, from the left and from the bottom.
plat::Point TitleCorner(int64_t left, int64_t right, int64_t bottom, int64_t top, int64_t x, int64_t y) {
  // With bounds 200 to 1200, x = 2500 gives 200 + 1000 * 2500 / 10000 = 450, and x = 10000 gives
  // the right edge, 1200. The parameters are 64-bit because a width of 300000 times 10000 no
  // longer fits in 32 bits.
  return {static_cast<int32_t>(left + (right - left) * x / 10000),
          static_cast<int32_t>(bottom + (top - bottom) * y / 10000)};
}

// Draws in device pixels for the scope.
class DeviceUnits {
 public:
  // The temporary mapping keeps the DC's resolution and drops its window and scroll offset.
  // Whatever is known in logical units has to be converted before the scope opens, as DrawPicture
  // does with its corners.
  explicit DeviceUnits(plat::DC& dc) : dc_(dc), saved_(dc.Map()) {
    dc.Map() = plat::Mapping(saved_.DpiX(), saved_.DpiY());
  }
  // Restoring here covers every way out of the scope, early returns included.
  ~DeviceUnits() { dc_.Map() = saved_; }

 private:
  // A reference, so the DC has to outlive this object.
  plat::DC& dc_;
  plat::Mapping saved_;
};

// The same sizes, within a tenth of a millimetre either way.
bool SameSize(double a, double b) { return std::fabs(a - b) < 0.05; }

}  // namespace

// Reaches views built afterwards. A view that is already open is not announced to the new
// registrar, though its destruction is.
void CQvMontageView::SetRegistrar(Registrar registrar) { g_registrar = registrar; }

// The photo control is made in the initialiser because LoadDisplaySettings writes the tiling
// values into it. The registrar is called last, so that it receives a view whose settings and
// renderer links are in place.
CQvMontageView::CQvMontageView() : m_pPhoto(std::make_unique<qvph::PhotoControl>()) {
  m_Render.m_pView = this;
  // A failed rendering run turns rendering off as View > Rendered Turbines does: the
  // outlines stand in for the rendered turbines.
  m_Render.m_OnRenderingFailed = [this] {
    // The command is a toggle, so it is used only while rendering is on; called with rendering
    // already off it would switch it on again.
    if (m_bRenderTurbines) OnViewRenderedTurbines();
  };
  LoadDisplaySettings();
  if (g_registrar) g_registrar(this);
}

// The settings are saved before ReleasePhoto, which puts rendering, wireframe and zoom back to
// their state without a photograph. Saved afterwards, those reset values could take the place of
// the user's.
CQvMontageView::~CQvMontageView() {
  if (g_registrar) g_registrar(nullptr);
  SaveDisplaySettings();
  ReleasePhoto();
  m_pPhoto->Clear();
}

void CQvMontageView::LoadDisplaySettings() {
  m_Display.Load();
  ApplyDisplaySettings();
}

// The counterpart of TakeDisplaySettings: m_Display is spread over the view, the renderer and the
// photo control. Live values are overwritten, so a command that edits a few settings calls
// TakeDisplaySettings first; otherwise changes made since the last take would be undone here.
void CQvMontageView::ApplyDisplaySettings() {
  const CQvMontageDisplaySettings& d = m_Display;
  d.ApplyTo(*this);
  m_LocatorColour = d.Locator, m_BackgroundColour = d.Background;
  m_nPhotoBorderMask = d.QvMontageBorder, m_nWireBorderMask = d.WireBorder;
  m_fYawAngle = d.YawAngle;
  m_Render.m_fBladeAngle = d.BladeAngle, m_Render.m_fPitchAngle = d.PitchAngle;
  m_Render.m_bBladeRandom = d.BladeRandom;
  m_pPhoto->m_useTiles = d.UsePhotoArchive == 1;
  m_pPhoto->m_minPhotoArchive = d.MinPhotoArchive;
  m_pPhoto->m_maxTileSize = d.MaxTileSize;
  // Nine widths in threes: wire, turbine, marker, and within each screen, export, print. The print
  // width of the turbines is therefore element 5. TakeDisplaySettings reads them back by the same
  // positions, so the two lists have to change together.
  m_LineWidths = {d.WireScreen, d.WireExport, d.WirePrint, d.TurbScreen, d.TurbExport,
                  d.TurbPrint,  d.MarkScreen, d.MarkExport, d.MarkPrint};
  // Blade angles and the background colour go into the rendered picture, so one made with the
  // earlier settings no longer holds.
  m_Render.m_bReRender = true;
}

// Collects the live values into m_Display. The renderer's blade and pitch angles are not read back
// by the lines here; with a run open, CopyRunSettings has replaced them with the run's.
void CQvMontageView::TakeDisplaySettings() {
  CQvMontageDisplaySettings& d = m_Display;
  d.TakeFrom(*this);
  d.Locator = m_LocatorColour, d.Background = m_BackgroundColour;
  d.QvMontageBorder = m_nPhotoBorderMask, d.WireBorder = m_nWireBorderMask;
  d.YawAngle = m_fYawAngle;
  d.UsePhotoArchive = m_pPhoto->m_useTiles ? 1 : 0;
  d.MinPhotoArchive = m_pPhoto->m_minPhotoArchive;
  d.MaxTileSize = m_pPhoto->m_maxTileSize;
  const CMontageLineWidths& w = m_LineWidths;
  d.WireScreen = w[0], d.WireExport = w[1], d.WirePrint = w[2];
  d.TurbScreen = w[3], d.TurbExport = w[4], d.TurbPrint = w[5];
  d.MarkScreen = w[6], d.MarkExport = w[7], d.MarkPrint = w[8];
}

// m_Display is a copy that falls behind as commands change the view's own fields, so it is brought
// up to date before it is written.
void CQvMontageView::SaveDisplaySettings() {
  TakeDisplaySettings();
  m_Display.Save();
}

// Hands out two callbacks, one that reads the view into a profile and one that lays a profile over
// the view. Both hold this view's pointer, so the returned copy must not be used after the view is
// gone.
CQvMontageProfileCopy CQvMontageView::MakeProfileCopy() {
  CQvMontageProfileCopy copy(
      [this](CQvMontageProfile& p) {
        TakeDisplaySettings();
        p.Settings = m_Display;
        p.RidgeLines = m_bRidgeLines, p.Transparent = m_bTransparentWire;
      },
      [this](const CQvMontageProfile& p) {
        // A profile holds no vector-device, ridge-angle or photo-tiling settings.
        TakeDisplaySettings();
        // Taken just after the live values were collected, so it is current. A display setting
        // that profiles do not carry has to be listed below, or loading a profile would replace it
        // with whatever the profile's settings structure happens to hold.
        const CQvMontageDisplaySettings keep = m_Display;
        m_Display = p.Settings;
        CQvMontageDisplaySettings& d = m_Display;
        d.FileType = keep.FileType, d.DirectPrint = keep.DirectPrint, d.WFrameLW = keep.WFrameLW;
        d.MarkerLW = keep.MarkerLW, d.TurbineLW = keep.TurbineLW;
        d.DeviceTurbineFill = keep.DeviceTurbineFill, d.PageSize = keep.PageSize;
        d.HorzAdjust = keep.HorzAdjust, d.VertAdjust = keep.VertAdjust, d.PropSize = keep.PropSize;
        d.RidgeAng = keep.RidgeAng, d.RidgeVis = keep.RidgeVis;
        d.UsePhotoArchive = keep.UsePhotoArchive, d.MinPhotoArchive = keep.MinPhotoArchive;
        d.MaxTileSize = keep.MaxTileSize;
        m_bRidgeLines = p.RidgeLines, m_bTransparentWire = p.Transparent;
        ApplyDisplaySettings();
      });
  copy.m_strProjectFolder = m_pMontageDocument ? m_pMontageDocument->GetProjectFolder() : std::string();
  copy.m_strDataFolder = GetGlobalVars().GetFolder("Data");
  return copy;
}

// Also run again by commands whose change reaches the terrain or the projection, so it has to work
// on a view that is already shown. It ends in a full update with hint 0, which fetches the
// turbines anew.
void CQvMontageView::OnInitialUpdate() {
  IQvMontageViewDocument* doc = m_pMontageDocument;
  if (doc) {
    m_pGrid = doc->GetTerrainGrid();
    m_strGridPath = doc->GetTerrainGridPath();
  }
  m_pRunData = doc ? doc->GetRunData() : nullptr;
  // The selection is an index into the run's zone list and would point at some other zone, or past
  // the end, once a different run is in use.
  m_Render.m_nSelectedZone = -1;
  m_bHasRunData = m_pRunData != nullptr;
  m_bHasViewData = doc && doc->GetWireData();
  if (!m_bHasRunData && !m_bHasViewData) {
    m_bBusy = 1;
    SetScrollSizes(plat::MM_TEXT, plat::Size{50, 50});
    return;
  }
  // A view first updated over no run is busy until a run or viewpoint set arrives.
  m_bBusy = 0;
  // doc cannot be null here: both flags tested above come from it, and at least one of them is
  // set.
  const CQvWireData* wire = doc->GetWireData();
  if (wire) {
    UseCurvature = wire->UseCurvature, UseRefraction = wire->UseRefraction;
    RadiusKM = wire->RadiusKM, RefractCoeff = wire->RefractCoeff;
  }
  // Comes after the curvature and refraction values, because heights are corrected during loading.
  // Loaded earlier, the terrain would carry the previous correction.
  LoadTerrain();
  SetScrollSizes(plat::MM_TEXT, plat::Size{50, 50});
  OnUpdate(nullptr, 0, nullptr);
}

// Sets the view from the current viewpoint and then narrows it for a zoom. Because the factor
// starts from 1 on each call, leaving a zoom takes no more than setting the level to 1 and
// updating again.
void CQvMontageView::CopyViewpoint() {
  const CQvWireData* wire = m_pMontageDocument ? m_pMontageDocument->GetWireData() : nullptr;
  if (!wire) return;
  if (const CViewPoint* v = wire->GetCurrentViewpoint()) SetViewpoint(*v);
  UseCurvature = wire->UseCurvature, UseRefraction = wire->UseRefraction;
  RadiusKM = wire->RadiusKM, RefractCoeff = wire->RefractCoeff;
  // Zoomed, the window narrows onto the zoomed part: its centre's direction and pitch
  // (the tilted projection keeps its pitch) and the field of view over the level.
  m_fZoomFactor = 1;
  // m_ZoomWindow has to be filled by ComputeZoomWindow before the update that leads here; ZoomAt
  // keeps to that order. Outside photo mode the level has no effect.
  if (m_nZoomLevel > 1 && m_bPhotoMode) {
    m_fZoomDirection = m_ZoomWindow.direction;
    m_fZoomPitch = m_bTiltedProjection ? ViewPitch : m_ZoomWindow.pitch;
    m_fZoomFactor = m_ZoomWindow.factor;
    // A client wider than the zoomed part (the photograph's own size in a larger window)
    // still has its drawing to the edges.
    const int32_t span = (m_ZoomWindow.right - m_ZoomWindow.left) * std::max(m_nDivisor, 1);
    // Span and window width are in the same undivided units. With a window of 60000 and a factor
    // of 0.25 the zoomed part is 15000; a span of 20000 is over 15500, so the factor becomes 20000
    // / 60000 = 0.333. An excess of up to 500 is left alone, and the factor stops at 1, the whole
    // window.
    if (m_nPhotoWinWidth > 0 && span > m_nPhotoWinWidth * m_fZoomFactor + 500)
      m_fZoomFactor = std::min(1.0f, static_cast<float>(span) / m_nPhotoWinWidth);
  }
  NarrowToZoom();
}

// Gives the renderer its run and the folder its files are named from. While a run is open its
// blade values replace those from the display settings on every update; without one the renderer
// keeps what ApplyDisplaySettings gave it.
void CQvMontageView::CopyRunSettings() {
  CQvMontageRender& r = m_Render;
  r.m_pRunData = m_pRunData;
  r.m_strProjectFolder = m_pMontageDocument ? m_pMontageDocument->GetProjectFolder() : std::string();
  if (m_pRunData) {
    // A sun from a date and time needs the site's position, from the project.
    const CQVProject* project = m_pMontageDocument ? m_pMontageDocument->GetProject() : nullptr;
    if (m_pRunData->DirectionType == 1 && project) {
      m_pRunData->m_dSiteLongitude = project->m_dLongitude;
      m_pRunData->m_dSiteLatitude = project->m_dLatitude;
      m_pRunData->m_dSiteTimeZone = project->m_dTimeZone;
      m_pRunData->m_dNorthOffset = project->m_dTrueDirection;
    }
    // A test for zero with a tiny tolerance. Both coordinates have to be zero to count as unset,
    // so a site on the equator or on the Greenwich meridian passes.
    if (m_pRunData->DirectionType == 1 && std::fabs(m_pRunData->m_dSiteLongitude) < 0x1p-52 &&
        std::fabs(m_pRunData->m_dSiteLatitude) < 0x1p-52) {
      plat::MessageBox(std::string("Longitude and latitude have to be set in the project data\n") +
                           "before date and time can be used for the sun direction.\n\n" +
                           "Return to the Designer to edit the project data and then\n" +
                           "close and re-open the Photomontage run file to update the data.",
                       {}, plat::Buttons::Ok, plat::Icon::Information);
      // Dropping back to direction type 0 also keeps the message from appearing again at the next
      // update, since both tests above ask for type 1.
      m_pRunData->DirectionType = 0;
    }
    r.m_fBladeAngle = m_pRunData->BladeAngle;
    r.m_fPitchAngle = m_pRunData->PitchAngle;
    r.m_bBladeRandom = m_pRunData->BladeRandom;
  }
}

// The hint decides how much is read again. Hint 0 fetches the turbines and checks their geometry,
// 1 stops at viewpoint and run settings, 2 checks the geometry for outline drawing, and 501
// empties the turbine list. The base class then gets the same hint.
void CQvMontageView::OnUpdate(plat::View* sender, long hint, void* hintObject) {
  IQvMontageViewDocument* doc = m_pMontageDocument;
  m_pRunData = doc ? doc->GetRunData() : nullptr;
  m_bHasRunData = m_pRunData != nullptr;
  m_bHasViewData = doc && doc->GetWireData();
  if ((!m_bHasRunData && !m_bHasViewData) || m_bBusy) return;
  // The message boxes further down can let paint events through in the middle of the update. While
  // this is set DrawContent returns at once, so half-filled turbine lists are not drawn.
  m_bBusy = 1;
  // Partial updates rely on the node angles. If those have been emptied while the terrain is still
  // loaded, they are worked out again from it without loading the terrain a second time.
  if (hint != 0 && m_bLoaded && m_NodeX.empty()) TransformTerrain();
  CopyViewpoint();
  CopyRunSettings();
  if (hint == 0) {
    std::vector<CHorizonModel::Turbine> turbines;
    doc->GetTurbines(turbines, m_Render.m_TurbineFiles);
    m_Render.m_LightPhase.assign(turbines.size(), 0.0);
    m_Render.m_RotationSign.assign(turbines.size(), 1);
    for (size_t k = 0; k < turbines.size(); ++k) m_Render.m_RotationSign[k] = turbines[k].rotationSign;
    // The vector is given away here, so the light phases and rotation signs, which run parallel to
    // it, are sized and filled beforehand.
    FillTurbines(std::move(turbines));
    // Needs the turbines already in m_Turbines, as it compares their sizes with the view's.
    CheckTurbineGeometry();
    // The document lists a data file for each turbine that has a type. An empty list leaves the
    // renderer nothing to build turbines from, so outlines take over.
    if (m_bRenderTurbines && m_Render.m_TurbineFiles.empty()) {
      plat::MessageBox("Switching off rendering");
      ToggleRendering();
    }
  } else if (hint == 2) {
    if (!m_bRenderTurbines && !UseSpecGeom) CheckTurbineGeometry();
  } else if (hint == 501) {
    m_Turbines.clear();
    m_TurbineOrder.clear();
  }
  // Set whatever the hint, so even a zoom step, which updates with hint 1, leads to a new
  // rendering at the next paint.
  m_Render.m_bReRender = true;
  // Lowered before the base class and the scroll sizes run, so that drawing they may set off is
  // not turned away.
  m_bBusy = 0;
  CHorizonView::OnUpdate(sender, hint, hintObject);
  SetPhotoScrollSizes();
}

void CQvMontageView::CheckTurbineGeometry() {
  if (m_Turbines.empty()) return;
  const CQvWireData* wire = m_pMontageDocument ? m_pMontageDocument->GetWireData() : nullptr;
  // The document hands out a const set, but the override flag is stored in its viewpoint and has
  // to be written there.
  CViewPoint* viewpoint = wire ? const_cast<CQvWireData*>(wire)->GetCurrentViewpoint() : nullptr;
  const bool match = std::all_of(m_Turbines.begin(), m_Turbines.end(), [this](const Turbine& t) {
    return SameSize(t.hub, TurbineHubHeight) && SameSize(t.diameter, TurbineDiameter);
  });
  // The flag is held both by the view and by the document's viewpoint. They are changed together,
  // and the form is then asked to show the new state.
  auto setFlag = [&](int32_t flag) {
    UseSpecGeom = flag;
    if (viewpoint) viewpoint->UseSpecGeom = flag;
    m_pMontageDocument->RefreshViewpointForm();
  };
  if (m_bRenderTurbines) {
    if (!match) {
      plat::MessageBox("Switching off rendering");
      ToggleRendering();
    } else {
      setFlag(0);
    }
  } else if (!UseSpecGeom && !match) {
    plat::MessageBox("The turbine diameter and hub height\nhave been overridden by the dialog settings.");
    setFlag(1);
  }
}

// The size in device pixels of the whole picture, not just the visible part. Fitted, the client's
// width rules and the height follows: a photograph of 4000 by 3000 in a client 800 wide gives 800
// by 600. At photo resolution and zoom level 2 the same photograph gives 8000 by 6000.
plat::Size CQvMontageView::GetDisplaySize() const {
  const plat::Rect client = GetClientRect();
  const int32_t pw = m_pPhoto->GetWidth(), ph = m_pPhoto->GetHeight();
  if (!m_bPhotoMode || pw < 1 || ph < 1) return {client.Width(), client.Height()};
  if (m_bPhotoResolution) return {pw * m_nZoomLevel, ph * m_nZoomLevel};
  // The client's width is the one SetPhotoScrollSizes left by showing the bar or not;
  // zoomed, the level times the width at level 1, whatever bars the zoom brings.
  // Zoomed, the level times the kept level-1 display, in step with the kept window
  // (resizing the window leaves the zoomed picture as it is).
  if (m_nZoomLevel > 1 && m_nDisplayWidth > 0 && m_nDisplayHeight > 0)
    return {m_nDisplayWidth * m_nZoomLevel, m_nDisplayHeight * m_nZoomLevel};
  // Zoomed without a kept level-1 size, the width is worked out from the client as it would be at
  // level 1; the present client width would already be less the bars the zoom has brought.
  const int32_t w = m_nZoomLevel > 1 ? FittedBaseWidth() * m_nZoomLevel : std::max(client.Width(), 1);
  return {w, static_cast<int32_t>(int64_t{ph} * w / pw)};
}

// Fitted, the photograph takes the client's width: measured at the width the vertical bar
// leaves, a picture that fits the client's height needs no bar (it is drawn at the full
// width, its bottom rows cut by the few pixels the bar would have saved); a taller one
// keeps the bar shown, drawn at the width the bar leaves.
bool CQvMontageView::FittedPhotoNeedsVerticalBar() const {
  const int32_t pw = m_pPhoto->GetWidth(), ph = m_pPhoto->GetHeight();
  if (!m_bPhotoMode || m_bPhotoResolution || pw < 1 || ph < 1) return false;
  const plat::Size full = GetFullClientSize();
  const int32_t zoom = std::max(m_nZoomLevel, 1);
  // A zoomed picture is wider than the client, so the horizontal bar takes its strip of the height
  // as well.
  const int32_t height = zoom > 1 ? full.cy - GetHorizontalBarHeight() : full.cy;
  const int32_t narrowed = std::max(full.cx - GetVerticalBarWidth(), 1);
  // Take a photograph of 4000 by 3000, a client of 1017 by 755 and a bar 17 wide. At width 1000
  // the height is 750, which fits in 755, so no bar is needed, although the full width of 1017
  // gives a height of 762. The product is made in 64 bits, as the zoom level multiplies it
  // further.
  return int64_t{ph} * narrowed * zoom / pw > height;
}

plat::Size CQvMontageView::PhotoScrollSize() const {
  if (m_bPhotoResolution || m_nZoomLevel > 1 || FittedPhotoNeedsVerticalBar()) return GetDisplaySize();
  // Without bars the scroll size stays within the client, whatever the drawing's height.
  const plat::Size full = GetFullClientSize();
  // Continuing with a drawing 762 high in a client of 755: the size reported is 755. Reported in
  // full, it would call up the very bar that FittedPhotoNeedsVerticalBar has just ruled out.
  const int64_t tall = int64_t{m_pPhoto->GetHeight()} * full.cx / std::max(m_pPhoto->GetWidth(), 1);
  return {full.cx, static_cast<int32_t>(std::min<int64_t>(tall, full.cy))};
}

void CQvMontageView::SetPhotoScrollSizes() {
  if (!m_bPhotoMode || m_pPhoto->GetWidth() < 1 || m_pPhoto->GetHeight() < 1) {
    SetVerticalBarAlwaysShown(false);
    return;
  }
  // The bar is held shown where needed before the client's width is read.
  SetVerticalBarAlwaysShown(FittedPhotoNeedsVerticalBar());
  SetScrollSizes(plat::MM_TEXT, PhotoScrollSize());
  // A fitted photograph has no place to scroll to sideways and starts at its top, so a zoom origin
  // still waiting is dropped with the old position.
  if (m_nZoomLevel <= 1 && !m_bPhotoResolution) {
    m_bZoomPending = false;
    ScrollToPosition({0, 0});
    return;
  }
  // The zoom origin is the client's top-left corner in the display, y up from its bottom.
  if (m_bZoomPending) ScrollToPosition({m_ptZoomOrigin.x, GetDisplaySize().cy - m_ptZoomOrigin.y});
  // While zoomed the origin stays pending, so a later change of scroll sizes goes back to the same
  // place. At photo resolution this line drops it on the return to level 1.
  if (m_nZoomLevel <= 1) m_bZoomPending = false;
}

// The previous photograph is released before the new one is tried, so a failed open leaves the
// view with none and out of photo mode. A relative name is looked up in the project folder, but
// m_strPhotoFile keeps the name as it was given. Without a run, angle and tiling are passed as 0.
bool CQvMontageView::OpenPhotograph(const std::string& photoFile) {
  ReleasePhoto();
  if (photoFile.empty()) return false;
  const std::string folder = m_pMontageDocument ? m_pMontageDocument->GetProjectFolder() : std::string();
  const std::string path =
      plat::ResolvePath(plat::IsAbsolutePath(photoFile)
                            ? plat::NormalisePath(photoFile)
                            : plat::JoinPath(folder, plat::NormalisePath(photoFile)));
  const float angle = m_pRunData ? m_pRunData->PhotoAngle : 0.0f;
  const int32_t tiles = m_pRunData ? m_pRunData->UseTiledPhoto : 0;
  if (!m_pPhoto->OpenPhoto(angle, path, tiles)) return false;
  m_strPhotoFile = photoFile;
  m_bPhotoMode = 1;
  // ReleasePhoto above dropped the kept window and display size.
  m_nPhotoWidth = m_pPhoto->GetWidth(), m_nPhotoHeight = m_pPhoto->GetHeight();
  m_bShowPhoto = 1;
  m_nZoomLevel = 1;
  m_Render.m_bReRender = true;
  return true;
}

void CQvMontageView::ReleaseRenderedTiledPhoto() {
  m_pRenderedTiledPhoto.reset();
  m_bTiledPhotoRendered = false;
}

void CQvMontageView::RenderTiledPhoto() {
  ReleaseRenderedTiledPhoto();
  // The renderer's files first, then every full-resolution tile composited with them. A
  // rendering asked for serves the screen's picture too: that one is made again when shown.
  if (m_Render.m_bReRender) m_pRenderedDIB.reset();
  // No picture is passed, because the result is composited into the tiles afterwards. The renderer
  // lowers m_bReRender on success; a failure leaves it up and may also have switched
  // m_bRenderTurbines off through the failure hook, so both are examined before the slow part
  // begins.
  m_Render.RenderTurbines(nullptr);
  if (m_Render.m_bReRender || !m_bRenderTurbines) return;  // failed, and said why
  // Declared before the progress callback that points to it, so it is also destroyed after it.
  qvdlg::CMessageBox box(GetWidget());
  box.Start("Create photo archive.", 100);
  CMBProgressCallback progress(&box);
  m_pRenderedTiledPhoto = m_Render.AddTurbinesToArchive(
      *m_pPhoto, static_cast<int32_t>(m_Turbines.size()), m_bShowPhoto != 0, m_BackgroundColour, &progress);
  // Set whatever AddTurbinesToArchive returned: it records that the attempt was made, which keeps
  // every paint from repeating it. With no archive to show for it, DrawPicture uses the
  // photograph's own tiles.
  m_bTiledPhotoRendered = true;
  m_bDisplayChanged = 0;
}

// Puts the view back to its state without a photograph: cached pictures, kept window, zoom and
// rendering go, and the wireframe comes on. OpenPhotograph starts with this, so rendering that was
// on before has to be switched on again after a new photograph is opened.
void CQvMontageView::ReleasePhoto() {
  ReleaseRenderedTiledPhoto();
  m_pRenderedDIB.reset();
  m_pScreenPhoto.reset();
  m_pPhoto->CloseArchive();
  m_pPhoto->Clear();
  m_strPhotoFile.clear();
  m_bPhotoMode = 0;
  m_nPhotoWidth = m_nPhotoHeight = 0;
  m_nPhotoWinWidth = 0;
  // Anything below 1 means that no level-1 display is kept; GetDisplaySize then falls back to
  // FittedBaseWidth when zoomed.
  m_nDisplayWidth = m_nDisplayHeight = -1;
  m_nScreenPhotoWidth = 0;
  m_bRenderTurbines = 0;
  ViewWireFrame = 1;
  m_Render.m_bReRender = false;
  m_bPhotoResolution = 0;
  m_nZoomLevel = 1;
  m_bZoomPending = false;
  m_ptZoomOrigin = {};
}

// Expects an image that has just been created. For black nothing is written, so a picture used
// before would keep its old content.
void CQvMontageView::FillBackground(CDIBImage& picture) const {
  // White, black (left unfilled) or the colour.
  const uint32_t c = m_BackgroundColour;
  if (c == 0xFFFFFF)
    picture.FillWithColour(1, 255, 255, 255);
  else if (c != 0)
    picture.FillWithColour(2, plat::GetRValue(c), plat::GetGValue(c), plat::GetBValue(c));
}

// False as soon as the photograph is hidden, even with the archive open, so that callers fall
// through to the plain background.
bool CQvMontageView::HasTiledPhoto() const {
  return m_bShowPhoto && m_pPhoto->IsArchiveOpen() && m_pPhoto->GetWidth() > 0 && m_pPhoto->GetHeight() > 0;
}

// Scales the photograph held in memory if there is one and otherwise puts the picture together
// from the archive, over white. Both ways give a 24-bit image; false means that it could not be
// made.
bool CQvMontageView::MakeScaledPhoto(CDIBImage& picture, int32_t width, int32_t height) {
  const CDIBImage* photo = m_pPhoto->GetPhoto();
  if (photo && !photo->IsNull()) return picture.CopyScaled(*photo, width, height, 24);
  if (!picture.CreateImage(24, width, height, 0)) return false;
  picture.FillWithColour(1, 255, 255, 255);
  return m_pPhoto->CreateScreenImage(picture, width, height, m_pPhoto->GetWidth(), m_pPhoto->GetHeight());
}

// Returns the picture to be stretched into the window. Null means there is none: a tiled
// photograph at its own size, which DrawPicture takes from the tiles, a failed scaled copy, or
// neither photograph nor rendering. The view owns the picture and may replace it at the next call,
// so the pointer is not for keeping.
CDIBImage* CQvMontageView::PrepareDisplayPicture(int32_t width, int32_t height, bool photoResolution) {
  CDIBImage* photo = m_bShowPhoto ? m_pPhoto->GetPhoto() : nullptr;
  if (photo && photo->IsNull()) photo = nullptr;
  const bool tiled = !photo && HasTiledPhoto();
  // The full photograph size is recorded even when a small copy is drawn, because PhotoToLogical
  // and LogicalToPhoto place zones and the label box in these pixels. 0 stands for no photograph.
  m_Render.m_nPhotoWidth = photo ? photo->GetWidth() : tiled ? m_pPhoto->GetWidth() : 0;
  m_Render.m_nPhotoHeight = photo ? photo->GetHeight() : tiled ? m_pPhoto->GetHeight() : 0;
  auto render = [&](const CDIBImage* base, int32_t w, int32_t h) -> CDIBImage* {
    const bool stale = !m_pRenderedDIB || m_Render.m_bReRender ||
                       m_pRenderedDIB->GetWidth() != (base ? base->GetWidth() : w) ||
                       m_pRenderedDIB->GetHeight() != (base ? base->GetHeight() : h);
    if (stale) {
      // A rendering asked for serves the tiled archive too: that one is made again when shown.
      if (m_Render.m_bReRender) m_bTiledPhotoRendered = false;
      // Rendered into a new image made from the base, so the base itself stays free of turbines
      // for the next rendering and for display with rendering off.
      m_pRenderedDIB = std::make_unique<CDIBImage>();
      if (base) {
        m_pRenderedDIB->CreateFrom(24, base, true, false, false, false);
      } else {
        m_pRenderedDIB->CreateImage(24, w, h, 0);
        FillBackground(*m_pRenderedDIB);
      }
      m_Render.RenderTurbines(m_pRenderedDIB.get());
      m_bDisplayChanged = 0;
    }
    return m_pRenderedDIB.get();
  };
  if (photoResolution) {
    // A tiled photograph at its own size is drawn from its tiles: with rendered turbines,
    // from a tiled archive of its own with the turbines composited in at full resolution.
    if (tiled) {
      // A failed archive is tried again only once something asks for a new rendering.
      if (m_bRenderTurbines && (m_Render.m_bReRender || !m_bTiledPhotoRendered)) RenderTiledPhoto();
      return nullptr;
    }
    if (m_bRenderTurbines) return render(photo, width, height);
    return photo;
  }
  if (photo || tiled) {
    // The copy is looked up by width alone, since the height follows from the photograph's shape:
    // 4000 by 3000 at width 800 always means 600.
    if (!m_pScreenPhoto || m_nScreenPhotoWidth != width) {
      m_pScreenPhoto = std::make_unique<CDIBImage>();
      const int32_t pw = m_Render.m_nPhotoWidth, ph = m_Render.m_nPhotoHeight;
      const int32_t w = std::max(width, 1);
      if (!MakeScaledPhoto(*m_pScreenPhoto, w, std::max(static_cast<int32_t>(int64_t{ph} * w / pw), 1))) {
        m_pScreenPhoto.reset();
        return nullptr;
      }
      m_nScreenPhotoWidth = width;
      // The rendering is laid over this copy, so a new copy calls for a new rendering.
      m_Render.m_bReRender = true;
    }
    return m_bRenderTurbines ? render(m_pScreenPhoto.get(), width, height) : m_pScreenPhoto.get();
  }
  return m_bRenderTurbines ? render(nullptr, width, height) : nullptr;
}

// Stretches the picture onto the whole photograph's window, also when zoomed; what lies outside
// the client simply falls off the edge. The window comes in undivided units and is brought to the
// DC's logical units by m_nDivisor, taken as at least 1 so that it can be divided by.
void CQvMontageView::DrawPicture(plat::DC& dc, int32_t width, int32_t height, bool photoResolution) {
  CDIBImage* picture = PrepareDisplayPicture(width, height, photoResolution);
  const int32_t div = std::max(m_nDivisor, 1);
  int32_t left, bottom, across, top;
  GetPhotoDisplayWindow(left, bottom, across, top);
  const DIBRect dest{left / div, top / div, (left + across) / div, bottom / div};
  if (!picture && photoResolution && HasTiledPhoto() && !m_pPhoto->GetPhoto()) {
    // The whole photograph from its full-resolution tiles onto the window's device pixels.
    plat::Point corner[2] = {{dest.left, dest.top}, {dest.right, dest.bottom}};
    // Has to happen while the logical mapping is in force; the scope object below replaces it with
    // plain device pixels.
    dc.LPtoDP(corner, 2);
    DeviceUnits units(dc);
    qvph::PhotoControl& source =
        m_bRenderTurbines && m_pRenderedTiledPhoto ? *m_pRenderedTiledPhoto : *m_pPhoto;
    if (!qvph::DrawPhotoArchive(source, dc, corner[0].x, corner[0].y, corner[1].x - corner[0].x,
                                corner[1].y - corner[0].y, 0, 0, m_pPhoto->GetWidth(), m_pPhoto->GetHeight()))
      plat::MessageBox("Failure creating archive display bitmap");
    return;
  }
  // Having nothing to draw is an ordinary outcome, as with no photograph and outlines only, so it
  // brings up no message.
  if (!picture || picture->IsNull()) return;
  const DIBRect source{0, 0, picture->GetWidth(), picture->GetHeight()};
  if (!StretchTo(*picture, dc, dest, source))
    plat::MessageBox(photoResolution ? "Failure creating photo display bitmap"
                                     : "Failure creating screen display bitmap");
}

// Photograph pixels, y counted up from the bottom edge, to logical units. With the window starting
// at 10000 and 40000 across, a photograph 4000 wide has 10 units a pixel; x = 500 lies at 15000,
// which a divisor of 10 turns into 1500. The scale across serves for y as well.
plat::Point CQvMontageView::PhotoToLogical(double x, double y) const {
  const int32_t div = std::max(m_nDivisor, 1);
  const double w = m_Render.m_nPhotoWidth > 0 ? m_Render.m_nPhotoWidth : 1;
  int32_t left, bottom, across, top;
  GetPhotoDisplayWindow(left, bottom, across, top);
  const double units = across / w;  // angle units per photograph pixel
  return {static_cast<int32_t>((left + x * units) / div), static_cast<int32_t>((bottom + y * units) / div)};
}

double CQvMontageView::LogicalPerTenthMM(plat::DC& dc) const {
  // Resolution in pixels per inch, or the export's per centimetre with 100 in place of 254.
  const double perTenth = m_dExportResolution > 0 ? m_dExportResolution / 100.0
                                                  : dc.GetDeviceCaps(plat::LOGPIXELSY) / 254.0;
  // With y running upwards window and viewport heights have opposite signs, hence the absolute
  // value. At 254 pixels per inch a tenth of a millimetre is one pixel; a window of 3000 over a
  // viewport of 1000 makes that 3 logical units.
  const plat::Size we = dc.Map().GetWindowExt(), ve = dc.Map().GetViewportExt();
  const double ratio = ve.cy != 0 ? std::fabs(double(we.cy) / ve.cy) : 1.0;
  return perTenth * ratio;
}

void CQvMontageView::DrawLocators(plat::DC& dc) {
  if (!m_pRunData || m_pRunData->GetLocatorCount() == 0) return;
  const int32_t unit = LogicalPerPixel(dc);
  const double k = LogicalPerTenthMM(dc);
  int32_t s = 0, w = 1;
  if (m_pMontageDocument) m_bLocatorSizes = m_pMontageDocument->GetLocatorSizes(m_nLocatorCross, m_nLocatorLineWidth);
  if (m_bLocatorSizes) s = m_nLocatorCross, w = m_nLocatorLineWidth;
  const CLocatorSizes sizes = LocatorSizes(s, w, k, unit, m_Display.IdentFont.lfHeight);
  // Without the document's sizes the cross keeps 6 device pixels a side, so that a
  // locator is never drawn as a bare dot.
  const int32_t half = m_bLocatorSizes ? sizes.half : 6 * unit;
  const int32_t penWidth = sizes.penWidth;
  // The labels in the identifier font, its height in tenths of a millimetre on the target.
  plat::LogFont font = m_Display.IdentFont;
  // In a font description a height of 0 asks for a default size, so a height that rounds to 0
  // becomes one pixel. The sign is kept because negative heights measure the characters and
  // positive ones the cell.
  font.lfHeight = sizes.fontHeight != 0 ? sizes.fontHeight : (font.lfHeight < 0 ? -unit : unit);
  const plat::LogFont oldFont = dc.SelectFont(font);
  const int32_t div = std::max(m_nDivisor, 1);
  const bool smooth = m_bSmoothText != 0;
  // Both ways take the same logical coordinates. The plain one leaves its pen selected in the DC,
  // so whatever draws next has to select its own, as DrawExclusionZones does.
  auto line = [&](uint32_t colour, int32_t width, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (smooth) {
      plat::GpPen pen;
      pen.argb = OpaqueArgb(colour);
      pen.width = width;
      dc.GpDrawLine(pen, x1, y1, x2, y2);
    } else {
      dc.SelectPen(plat::Pen{plat::PS_SOLID, width, colour});
      dc.MoveTo(x1, y1);
      dc.LineTo(x2, y2);
    }
  };
  if (smooth) dc.GpSetSmoothing(true);
  for (int32_t i = 0; i < m_pRunData->GetLocatorCount(); ++i) {
    const int32_t e = m_pRunData->Easting[i], n = m_pRunData->Northing[i];
    const double ground = GetTerrainHeightAtPoint(e, n);
    int32_t y = 0;
    int32_t x = ProjectPoint(n, ground, e, y);
    // The angle moved to the view's side of north.
    if (ViewDirection < 90 && x > 90000) x -= 180000;
    // With the view at 350, a locator at 1000 becomes 181000 and so lies just past north, on the
    // right, not far off to the left. This has to precede the division, as the limits are in
    // undivided units.
    if (ViewDirection > 270 && x < 90000) x += 180000;
    x /= div, y /= div;
    // m_nCurrentLocator counts from 1, so 0 picks out none.
    const bool current = i + 1 == m_pRunData->m_nCurrentLocator;
    const uint32_t colour = current ? TurbSelected : m_LocatorColour;
    line(colour, penWidth, x - half, y - half, x + half, y + half);
    line(colour, penWidth, x - half, y + half, x + half, y - half);
    if (!m_bShowLocatorLabels) continue;
    // Heights are above ground. The lists may be shorter than the number of locators; a missing
    // height counts as 0, the ground itself.
    const double marker = i < static_cast<int32_t>(m_pRunData->MarkerHeight.size()) ? m_pRunData->MarkerHeight[i] : 0;
    const double label = i < static_cast<int32_t>(m_pRunData->LabelHeight.size()) ? m_pRunData->LabelHeight[i] : 0;
    int32_t y0 = 0, y1 = 0;
    // The marker line is upright, so only the two y values are wanted. The returned x is dropped
    // in favour of the cross's x, which has already been moved round north and divided.
    ProjectPoint(n, ground + marker, e, y0);
    ProjectPoint(n, ground + label, e, y1);
    // The marker width was worked out for this DC by SetTargetSizes; where that came to 0, one
    // device pixel is used.
    line(Marker, m_nMarkerWidth > 0 ? m_nMarkerWidth : unit, x, y0 / div, x, y1 / div);
    if (i < static_cast<int32_t>(m_pRunData->Label.size()) && !m_pRunData->Label[i].empty()) {
      const std::string& text = m_pRunData->Label[i];
      // The label's box stands on the marker's upper end, as the identifiers' do.
      if (smooth) {
        // The text's height is added to the marker's end, y running upwards, to put the box above
        // it. The plain path below gets the same placing from bottom alignment.
        DrawSmoothLabel(dc, text, FontColour, x, y1 / div + std::abs(dc.GetTextExtent(text).cy),
                        SpecTextBackColour ? &TextBackColour : nullptr);
        continue;
      }
      dc.SetTextColor(FontColour);
      dc.SetBkColor(TextBackColour);
      dc.SetBkMode(SpecTextBackColour ? plat::OPAQUE : plat::TRANSPARENT);
      const unsigned old = dc.SetTextAlign(plat::TA_CENTER | plat::TA_BOTTOM);
      dc.TextOut(x, y1 / div, text);
      dc.SetTextAlign(old);
      dc.SetBkMode(plat::TRANSPARENT);
    }
  }
  if (smooth) dc.GpSetSmoothing(false);
  dc.SelectFont(oldFont);
}

// Zones are stored in photograph pixels and converted at every drawing, which keeps them in place
// on the photograph at any zoom and on any target. Without a photograph they have no place, so
// nothing is drawn.
void CQvMontageView::DrawExclusionZones(plat::DC& dc) {
  if (!m_pRunData || !m_bPhotoMode) return;
  const int32_t unit = LogicalPerPixel(dc);
  const double f = GetGlobalVars().PixelScaleFactor;
  // The width is rounded and kept to at least one pixel: a factor of 1.5 gives 2 pixels, 0.3 gives
  // 1.
  dc.SelectPen(plat::Pen{plat::PS_SOLID, std::max(static_cast<int32_t>(f + 0.5), 1) * unit, m_ZoneColour});
  // With no brush the squares at the vertices are outlines and the picture shows through them.
  dc.SelectBrush(plat::Brush{plat::BS_NULL, 0});
  const CMapConList& zones = m_pRunData->m_ExcZones;
  for (int32_t z = 0; z < zones.GetCount(); ++z) {
    const CMapContour* c = zones.GetContour(z);
    const size_t n = std::min(c->m_Eastings.size(), c->m_Northings.size());
    if (n < 2) continue;
    std::vector<plat::Point> pts;
    for (size_t i = 0; i < n; ++i) pts.push_back(PhotoToLogical(c->m_Eastings[i], c->m_Northings[i]));
    // Closes the outline. A zone stored by OnCloseZone already repeats its first point, in which
    // case this adds a line without length.
    pts.push_back(pts.front());
    dc.Polyline(pts.data(), static_cast<int>(pts.size()));
    if (z == m_Render.m_nSelectedZone) {
      // Squares of at least a millimetre a side, whatever the target's resolution.
      const int32_t h = std::max(static_cast<int32_t>(3 * f + 0.5) * unit,
                                 static_cast<int32_t>(10 * LogicalPerTenthMM(dc)));
      for (const plat::Point& p : pts) dc.Rectangle(p.x - h, p.y + h, p.x + h, p.y - h);
    }
  }
  // The zone being digitised: its line so far and a square at each point.
  if (m_bZoneOpen && !m_DigitisedPoints.empty()) {
    std::vector<plat::Point> pts;
    for (const auto& [x, y] : m_DigitisedPoints) pts.push_back(PhotoToLogical(x, y));
    if (pts.size() > 1) dc.Polyline(pts.data(), static_cast<int>(pts.size()));
    const int32_t h = static_cast<int32_t>(3 * f + 0.5) * unit;
    for (const plat::Point& p : pts) dc.Rectangle(p.x - h, p.y + h, p.x + h, p.y - h);
  }
}

// Builds the box afresh at every drawing, from the run if one is open and otherwise from the
// viewpoint and the view's own switches. The bounds have to be set before the position, which
// TitleCorner works out from them, and the legend's entries before Prepare lays out the box.
void CQvMontageView::DrawLabel(plat::DC& dc) {
  const CQvWireData* wire = m_pMontageDocument ? m_pMontageDocument->GetWireData() : nullptr;
  // The stated number of farms and the list are held separately, so the smaller of the two limits
  // the loop over them.
  const int32_t farmCount = wire ? std::min<int32_t>(wire->GetFarmCount(), static_cast<int32_t>(wire->m_Farms.size())) : 0;
  const bool farms = farmCount > 0;
  // A paint while the box is dragged leaves the dragged rectangle alone.
  const plat::Rect dragged = m_Legend.m_rect;
  m_Legend.Reset();
  const int32_t div = std::max(m_nDivisor, 1);
  // The whole picture's window (kept at zoom level 1 in photo mode): a zoom shows the box
  // where it stands on the photograph and a drag stores it against the whole.
  int32_t winLeft = 0, winBottom = 0, winWidth = 0, winTop = 0;
  GetPhotoDisplayWindow(winLeft, winBottom, winWidth, winTop);
  m_Legend.m_nBoundLeft = winLeft / div, m_Legend.m_nBoundRight = (winLeft + winWidth) / div;
  m_Legend.m_nBoundBottom = winBottom / div, m_Legend.m_nBoundTop = winTop / div;
  bool show = false, legend = false;
  if (m_pRunData) {
    legend = !m_bRenderTurbines && m_pRunData->ShowLegend && farms;
    show = m_pRunData->ShowLabel || legend;
    if (m_pRunData->ShowLabel) m_Legend.m_strTitle = m_pRunData->Title;
    m_Legend.m_strRunTitle = m_pRunData->m_header.Title;
    m_Legend.m_strRunName = plat::FileNamePart(m_pRunData->GetPathName());
    m_Legend.m_crText = static_cast<plat::ColorRef>(m_pRunData->m_nLabelColour);
    // The run counts Top from the photograph's upper edge and PhotoToLogical from the lower: a Top
    // of 200 on a photograph 3000 high is passed as 2800. TrackLabel turns it round the same way
    // when storing.
    const plat::Point p = PhotoToLogical(m_pRunData->Left, m_Render.m_nPhotoHeight - m_pRunData->Top);
    m_Legend.m_nPosX = p.x, m_Legend.m_nPosY = p.y;
  } else {
    legend = m_bShowLegend && farms;
    show = m_bShowTitle || legend;
    // Between runs the viewpoint keeps the corner in ten-thousandths of the view window,
    // at the bottom right unless moved.
    const CViewPoint* v = wire ? wire->GetCurrentViewpoint() : nullptr;
    const int64_t tx = v ? v->TitleLeft : 10000, ty = v ? v->TitleTop : 0;
    const plat::Point c = TitleCorner(m_Legend.m_nBoundLeft, m_Legend.m_nBoundRight, m_Legend.m_nBoundBottom,
                                      m_Legend.m_nBoundTop, tx, ty);
    m_Legend.m_nPosX = c.x, m_Legend.m_nPosY = c.y;
    if (m_bShowTitle && v) m_Legend.m_strTitle = v->Title;
  }
  if (!show) return;
  if (legend) {
    std::vector<std::string> names;
    std::vector<plat::ColorRef> pens, fills;
    for (int32_t i = 0; i < farmCount; ++i) {
      const CQvWireData::Farm& f = wire->m_Farms[i];
      names.push_back(f.Label);
      pens.push_back(f.ColourTurbine);
      fills.push_back(f.ColourFill);
    }
    m_Legend.SetEntries(static_cast<int32_t>(names.size()), false, true, nullptr, names.data(),
                        pens.data(), fills.data());
  }
  if (m_bExporting && !m_strLabelImageName.empty()) {
    // An export with a separate label writes the box to its own image, once, instead.
    if (!m_bLabelImageSaved) {
      // The file name is lent to the box for this one Prepare and cleared straight after, so that
      // the name does not linger for a later drawing.
      m_Legend.m_strBitmapFile = m_strLabelImageName;
      m_Legend.Prepare(dc);
      m_Legend.m_strBitmapFile.clear();
      m_bLabelImageSaved = true;
    }
    return;
  }
  m_Legend.Prepare(dc);
  m_Legend.Place(dc);
  // Place has just moved the rectangle to the stored position. Putting the dragged one back lets
  // the drag go on from where the pointer has taken it.
  if (m_bTrackingLabel) m_Legend.m_rect = dragged;
  if (CGDevice* device = GetActiveDevice(); device && device->IsOpen()) m_Legend.DrawOnDevice(*device);
}

// The caller must already have set the DC's window. Later layers lie over earlier ones: picture,
// horizon, locators, zones, label box.
void CQvMontageView::DrawContent(plat::DC& dc, int32_t width, int32_t height, bool photoResolution) {
  if ((!m_bHasRunData && !m_bHasViewData) || m_bBusy) return;
  m_bBusy = 1;
  // The photograph's mask counts only when a run's photograph is on show; hidden, or without a
  // run, the wireframe's applies. EndVectorOutput makes the same choice for the frame of a vector
  // file.
  m_nBorderMask = m_bHasRunData && m_bPhotoMode && m_bShowPhoto ? m_nPhotoBorderMask : m_nWireBorderMask;
  const bool printing = dc.IsPrinting();
  // An export's picture holds the photograph's pixels already.
  if (m_bPhotoMode && !m_bExporting) {
    if (printing)
      DrawPrintCopy(dc);
    else
      DrawPicture(dc, width, height, photoResolution);
  }
  // Line widths and the identifier font depend on this DC's resolution and mapping, so they are
  // worked out for every drawing and before the layers that use them.
  SetTargetSizes(dc);
  DrawHorizon(dc);
  if (m_bHasRunData && m_bShowLocators) DrawLocators(dc);
  if (m_pRunData && ((m_pRunData->m_ExcZones.GetCount() > 0 && m_bShowExclusionZones) || m_bZoneOpen))
    DrawExclusionZones(dc);
  DrawLabel(dc);
  // Comes after the label box, the last layer that writes to an open vector device; once the
  // device is closed nothing more can be added.
  EndVectorOutput();
  m_bBusy = 0;
  // The screen is painted again after a page.
  if (printing) Invalidate();
}

// Makes a picture just for the page, from photograph or background with the turbines rendered into
// it, and stretches it onto the drawing's window. The cached screen pictures are left as they are.
void CQvMontageView::DrawPrintCopy(plat::DC& dc) {
  // The drawing's place on the page, in device units and in logical units.
  m_rectPrint = {m_nPageLeft, m_nPageTop, m_nPageRight, m_nPageBottom};
  m_rectPrintLogical = m_rectPrint;
  dc.DPtoLP(m_rectPrintLogical);
  // Logical units per device unit across, or 0 for a page rectangle without width, which could not
  // be divided by.
  m_fPrintRatio = m_rectPrint.Width() != 0
                      ? static_cast<float>(m_rectPrintLogical.Width()) / static_cast<float>(m_rectPrint.Width())
                      : 0.0f;
  int32_t w = m_nPageWidth, h = m_nPageHeight;
  if (w < 1 || h < 1) return;
  // A drawing larger than the paper shows only its part on the page: the copy is made
  // at most the printable page's size and stretched, so a large scale never asks for a
  // picture of many pages.
  const int32_t pageW = std::max(dc.GetDeviceCaps(plat::HORZRES), 1), pageH = std::max(dc.GetDeviceCaps(plat::VERTRES), 1);
  if (w > pageW || h > pageH) {
    // One factor for both sides keeps the shape. A drawing of 20000 by 10000 on a page of 5000 by
    // 7000 gives min(0.25, 0.7) = 0.25 and a copy of 5000 by 2500.
    const double f = std::min(double(pageW) / w, double(pageH) / h);
    w = std::max(static_cast<int32_t>(w * f), 1), h = std::max(static_cast<int32_t>(h * f), 1);
  }
  CDIBImage picture;
  const CDIBImage* photo = m_bShowPhoto ? m_pPhoto->GetPhoto() : nullptr;
  if (photo && photo->IsNull()) photo = nullptr;
  const bool tiled = !photo && HasTiledPhoto();
  bool made;
  if (photo || tiled) {
    made = MakeScaledPhoto(picture, w, h);
  } else {
    made = picture.CreateImage(24, w, h, 0);
    if (made) FillBackground(picture);
  }
  if (!made || picture.IsNull()) {
    plat::MessageBox("Error trying to create image copy for printing\n\n" + picture.GetErrorMessage());
    return;
  }
  if (m_bRenderTurbines) {
    // The screen's rendered picture stays good: only the page's copy is rendered.
    const bool reRender = m_Render.m_bReRender;
    m_Render.m_nPhotoWidth = photo || tiled ? m_pPhoto->GetWidth() : 0;
    m_Render.m_nPhotoHeight = photo || tiled ? m_pPhoto->GetHeight() : 0;
    m_Render.RenderTurbines(&picture);
    // Put back as it was before printing: a screen picture that was stale then is still stale,
    // whatever the page's rendering did to the flag.
    m_Render.m_bReRender = reRender;
  }
  const int32_t div = std::max(m_nDivisor, 1);
  // y runs upwards here, so the lower edge is the top less the height.
  const DIBRect dest{m_nWinLeft / div, m_nWinTop / div, (m_nWinLeft + m_nWinWidth) / div,
                     (m_nWinTop - m_nWinHeight) / div};
  const DIBRect source{0, 0, picture.GetWidth(), picture.GetHeight()};
  if (!StretchTo(picture, dc, dest, source))
    plat::MessageBox("Error trying to create image copy for printing\n\n" + picture.GetErrorMessage());
}

// Carries the page setup into the view and the names of run and project into the sheet, which
// later prints header and footer. It has to run before the page is laid out; OnFilePrintPreview
// calls it first.
void CQvMontageView::PreparePrintSettings() {
  if (!m_pPageSetup) return;
  qvdlg::CPageSetupSheet& sheet = *m_pPageSetup;
  const qvdlg::CPageSetupGen& g = sheet.m_pageGen;
  m_nAlignment = g.m_nLocation;
  m_fMarginBottom = g.m_fMargBottom, m_fMarginLeft = g.m_fMargLeft;
  m_fMarginRight = g.m_fMargRight, m_fMarginTop = g.m_fMargTop;
  m_nBorderWidth = g.m_nBorder;
  m_nScale = g.m_nScale;
  m_nMarginUnits = g.m_nMargUnits;
  m_nOrientation = g.m_nOrientation;
  m_bFitToPage = g.m_nFitToPage;
  m_nPaperSize = g.m_nPaperSize;
  sheet.m_strRunName.clear();
  sheet.m_strRunTitle.clear();
  if (m_pRunData) {
    std::string name = plat::FileNamePart(m_pRunData->GetPathName());
    // The extension is cut at the last dot: site.run becomes site. A name whose only dot comes
    // first is left whole, as nothing would remain of it.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    sheet.m_strRunName = name;
    sheet.m_strRunTitle = m_pRunData->m_header.Title;
  }
  const CQvWireData* wire = m_pMontageDocument ? m_pMontageDocument->GetWireData() : nullptr;
  // The viewpoint's title, if there is a current viewpoint, takes the place of the run's title set
  // above.
  if (const CViewPoint* v = wire ? wire->GetCurrentViewpoint() : nullptr) sheet.m_strRunTitle = v->Title;
  const CQVProject* project = m_pMontageDocument ? m_pMontageDocument->GetProject() : nullptr;
  sheet.m_strProjectTitle = project ? project->GetTitle() : std::string();
}

bool CQvMontageView::OnPreparePrinting(plat::PrintInfo* info) {
  info->SetMaxPage(1);
  return DoPreparePrinting(info);
}

// The base class prints the montage first. Header and footer follow in device units and with the
// clip region lifted, so that they can reach the margins outside the drawing.
void CQvMontageView::OnPrint(plat::DC* dc, plat::PrintInfo* info) {
  plat::ScrollView::OnPrint(dc, info);
  if (!m_pPageSetup) return;
  DeviceUnits units(*dc);
  dc->SelectClipRect(nullptr);
  m_pPageSetup->m_nPageNumber = static_cast<int32_t>(info ? info->m_nCurPage : 1);
  m_pPageSetup->PrintHeader(dc, info);
  m_pPageSetup->PrintFooter(dc, info);
}

// Finishes a vector file after a drawing and does nothing when no device is open, so DrawContent
// can call it every time. The frame has to precede the trailer.
void CQvMontageView::EndVectorOutput() {
  CGDevice* device = GetActiveDevice();
  if (!device || !device->IsOpen()) return;
  const int32_t mask = m_bHasRunData && m_bPhotoMode && m_bShowPhoto ? m_nPhotoBorderMask : m_nWireBorderMask;
  // The value 2 is the mask's export bit. A mask of 5, screen and print, gives no frame here; 3 or
  // 7 does.
  if (mask & 2) device->DrawFrame(m_nBorderWidth);
  device->WriteTrailer();
  const std::string path = device->GetPath();
  device->Close();
  if (!m_bDirectPrint || path.empty()) return;
  m_RawPrinter.m_nError = 0;
  if (!m_RawPrinter.PrintFile(path)) ShowErrorNumber(m_RawPrinter.m_nError, path, "CQvMontageView::OnDraw()");
  // Removed whether or not printing succeeded, since with direct printing the file is no more than
  // the way to the printer.
  plat::RemoveFile(path);
}

// Sets the mapping that painting uses. ClientToLogical, HitTestVertex and TrackLabel call it on a
// scratch DC, so the mouse is measured by the same window and scroll offset as the picture; a
// change here moves both together.
void CQvMontageView::OnPrepareDC(plat::DC* dc, plat::PrintInfo* info) {
  PrepareDrawingDC(dc, info);
  const int32_t pw = m_pPhoto->GetWidth(), ph = m_pPhoto->GetHeight();
  const bool photoShape = m_bPhotoMode && pw > 0 && ph > 0;
  if (dc->IsPrinting()) {
    if (photoShape) {
      // The page holds the photograph at its pixel size at the page's scale, or fitted;
      // the window then maps onto that place.
      PrepareTextPage(*dc);
      SetWholePictureWindow(*dc, pw, ph);
    } else {
      const plat::Rect client = GetClientRect();
      SetAngleWindow(*dc, client.Width(), client.Height());
    }
    return;
  }
  const plat::Size size = GetDisplaySize();
  SetZoomedAngleWindow(*dc, size.cx, size.cy);
  const plat::Point scrolled = DeviceScrollOffset();
  // Scrolled by 300, the origin moves by -300, which brings column 300 of the picture to the
  // client's left edge.
  dc->Map().OffsetViewportOrg(-scrolled.x, -scrolled.y);
}

void CQvMontageView::OnDraw(plat::DC* dc) {
  // Points at the player's own picture and is set only during playback; OnViewAnimate clears it
  // while the player still exists. A page printed meanwhile shows the montage, not the frame.
  if (m_pAnimationFrame && !dc->IsPrinting()) {
    // The player's frame at the window's origin, from its scroll position.
    const plat::Rect client = GetClientRect();
    plat::DC& d = *dc;
    // The DC arrives with the montage's window and scroll offset. The frame is placed in client
    // pixels with a scroll position of its own, so both are undone first.
    d.SetMapMode(plat::MM_TEXT);
    d.SetViewportOrg(0, 0);
    d.SetWindowOrg(0, 0);
    const QImage frame = DIBToQImage(*m_pAnimationFrame);
    d.Painter()->drawImage(0, 0, frame, m_ptAnimationScroll.x, m_ptAnimationScroll.y, client.Width(),
                           client.Height());
    return;
  }
  plat::Size size = GetDisplaySize();
  // A resized window keeps the fitted photograph's bars in step with its new shape.
  if (!dc->IsPrinting() && m_bPhotoMode && !m_bPhotoResolution && m_nZoomLevel <= 1 &&
      !(GetTotalSize() == PhotoScrollSize())) {
    // This can show or remove the vertical bar and with it change the client's width, so the
    // display size is read again afterwards.
    SetPhotoScrollSizes();
    size = GetDisplaySize();
  }
  DrawContent(*dc, size.cx, size.cy, m_bPhotoResolution);
}

// Draws the whole montage into an image that the caller has already allocated, with no regard to
// the screen's scroll position. False means that there is no data or no image.
bool CQvMontageView::DrawMontageToImage(QImage& image) {
  if ((!m_bHasRunData && !m_bHasViewData) || image.isNull()) return false;
  QPainter painter(&image);
  // The 96 pixels per inch are what sizes in tenths of a millimetre are based on, unless
  // m_dExportResolution is set and takes over.
  plat::DC dc(&painter, 96, 96);
  dc.SetBkMode(plat::TRANSPARENT);
  SetWholePictureWindow(dc, image.width(), image.height());
  const CDIBImage* photo = m_pPhoto->GetPhoto();
  // At exactly the photograph's size its pixels are used unscaled; any other size goes through a
  // scaled copy.
  const bool own = photo && !photo->IsNull() && photo->GetWidth() == image.width() &&
                   photo->GetHeight() == image.height();
  DrawContent(dc, image.width(), image.height(), own);
  return true;
}

// ---------------------------------------------------------------- display commands

namespace {

void Modified(IQvMontageViewDocument* doc) {
  if (doc) doc->SetModifiedFlag(true);
}

}  // namespace

// Returns at once at level 1, with no update or repaint. A caller that needs these in any case
// makes them itself, as RefreshAfterOption does.
void CQvMontageView::ResetZoom() {
  if (m_nZoomLevel <= 1) return;
  m_nZoomLevel = 1;
  m_bZoomPending = false;
  // At the photograph's own resolution the zoomed place stays in the middle of the client.
  if (m_bPhotoResolution) ComputeZoomWindow();
  OnUpdate(nullptr, 1, nullptr);
  EnableFormUnlessZoomed(true);
  Invalidate();
}

void CQvMontageView::OnViewPhotograph() {
  m_bShowPhoto = !m_bShowPhoto;
  if (!m_bShowPhoto) ResetZoom();
  // The rendering lies over either the photograph or the plain background, so switching between
  // them needs a new one.
  m_Render.m_bReRender = true;
  Invalidate();
}

namespace {

// The common tail of the wireframe commands: hint 1 while the node angles exist.
void UpdateAfterSwitch(CQvMontageView& view) {
  Modified(view.m_pMontageDocument);
  // Without node angles a partial update has nothing to build on, so hint 0 asks for the full one,
  // turbines included.
  view.OnUpdate(nullptr, view.m_NodeX.empty() ? 0 : 1, nullptr);
  view.Invalidate();
}

}  // namespace

void CQvMontageView::OnViewWireFrame() {
  // The three switches affect one another, so the toggle works on a copy of all of them and all
  // are written back. The horizon and ridge line commands do the same.
  CMontageWireSwitches s{ViewWireFrame, ViewHorizon, m_bRidgeLines};
  ToggleWireFrame(s);
  ViewWireFrame = s.wire, ViewHorizon = s.horizon, m_bRidgeLines = s.ridge;
  UpdateAfterSwitch(*this);
}

void CQvMontageView::OnViewHorizonOnly() {
  CMontageWireSwitches s{ViewWireFrame, ViewHorizon, m_bRidgeLines};
  ToggleHorizonOnly(s);
  ViewWireFrame = s.wire, ViewHorizon = s.horizon, m_bRidgeLines = s.ridge;
  UpdateAfterSwitch(*this);
}

void CQvMontageView::OnViewRidgelines() {
  CMontageWireSwitches s{ViewWireFrame, ViewHorizon, m_bRidgeLines};
  ToggleRidgeLines(s);
  ViewWireFrame = s.wire, ViewHorizon = s.horizon, m_bRidgeLines = s.ridge;
  UpdateAfterSwitch(*this);
}

void CQvMontageView::OnViewLocatorLabels() {
  m_bShowLocatorLabels = !m_bShowLocatorLabels;
  Invalidate();
}

void CQvMontageView::OnViewLegend() {
  CMontageLegendChoice c{m_bShowLegend, m_Legend.GetShowAll() ? 1 : 0};
  if (!m_pDialogs || !m_pDialogs->Legend(c)) return;
  m_bShowLegend = c.show;
  m_Legend.SetShowAll(c.showAll != 0);
  // DrawLabel goes by the run's own switch while a run is open, so changing the view's alone would
  // show nothing.
  if (m_pRunData) m_pRunData->ShowLegend = c.show;
  Invalidate();
}

void CQvMontageView::OnOptionsBorders() {
  CMontageBorderMasks m{m_nWireBorderMask, m_nPhotoBorderMask};
  if (!m_pDialogs || !m_pDialogs->Borders(m)) return;
  // Confirming the dialog without a change leaves the document unmodified.
  if (m.wire == m_nWireBorderMask && m.photo == m_nPhotoBorderMask) return;
  m_nWireBorderMask = m.wire, m_nPhotoBorderMask = m.photo;
  Modified(m_pMontageDocument);
  Invalidate();
}

void CQvMontageView::OnOptionsLineWidths() {
  CMontageLineWidths widths = m_LineWidths;
  if (!m_pDialogs || !m_pDialogs->LineWidths(widths) || widths == m_LineWidths) return;
  m_LineWidths = widths;
  Modified(m_pMontageDocument);
  Invalidate();
}

void CQvMontageView::OnOptionsEarthCurvature() {
  CQvWireData* wire = m_pMontageDocument ? m_pMontageDocument->GetWireData() : nullptr;
  if (!wire || !m_pDialogs) return;
  CMontageCurvature c{wire->UseCurvature, wire->UseRefraction, wire->RadiusKM, wire->RefractCoeff};
  if (!m_pDialogs->EarthCurvature(c, m_pMontageDocument->GetProject())) return;
  // Viewpoint set and view both get the values. OnInitialUpdate below copies them from the set
  // again, so a value stored only in the view would be lost.
  wire->UseCurvature = UseCurvature = c.useCurvature;
  wire->UseRefraction = UseRefraction = c.useRefraction;
  wire->RadiusKM = RadiusKM = c.radiusKM;
  wire->RefractCoeff = RefractCoeff = c.refractCoeff;
  Modified(m_pMontageDocument);
  if (m_bRenderTurbines) m_Render.m_bReRender = true;
  // The heights are corrected as the terrain loads.
  OnInitialUpdate();
  Invalidate();
}

void CQvMontageView::OnOptionsViewpointProfile() {
  CQvWireData* wire = m_pMontageDocument ? m_pMontageDocument->GetWireData() : nullptr;
  if (!wire) {
    plat::MessageBox("CQvWireData* is NULL in ViewCQvMontageView::OnOptionsViewpointProfile()");
    return;
  }
  CMontageViewpointProfile p{wire->ProfileDesc, wire->UseProfileDesc};
  if (!m_pDialogs || !m_pDialogs->ViewpointProfile(p)) return;
  wire->ProfileDesc = p.description;
  wire->UseProfileDesc = p.use;
  // The set already holds the new choice at this point, because SetProfile is given the set along
  // with the description.
  MakeProfileCopy().SetProfile(wire->ProfileDesc, wire);
  Modified(m_pMontageDocument);
  Invalidate();
}

void CQvMontageView::OnOptionsProjection(int32_t command) {
  const int32_t type = ProjectionForCommand(command);
  m_nProjection = type;
  CQvWireData* wire = m_pMontageDocument ? m_pMontageDocument->GetWireData() : nullptr;
  // The type is stored in the viewpoint too, as the next update sets the view from that viewpoint.
  if (CViewPoint* v = wire ? wire->GetCurrentViewpoint() : nullptr) v->Projection = type;
  Modified(m_pMontageDocument);
  CMontageProjectionSwitches s{!m_bTiltedProjection, m_bTiltedProjection, !m_bPlaneProjection, m_bPlaneProjection,
                               m_bGeneralHorizon};
  // If the type brings no switches of its own the function answers false and the view's stay as
  // they were.
  if (SetProjectionSwitches(type, s))
    m_bTiltedProjection = s.tilted, m_bPlaneProjection = s.plane, m_bGeneralHorizon = s.generalHorizon;
  OnInitialUpdate();
  Invalidate();
}

bool CQvMontageView::CanMoveZone() const {
  return m_pRunData && m_bPhotoMode && m_bShowExclusionZones && m_pRunData->m_ExcZones.GetCount() > 0 &&
         !m_bAddingZone;
}

void CQvMontageView::OnMoveZone(int32_t command) {
  int32_t dx = 0, dy = 0;
  if (!CanMoveZone() || !ZoneNudgeForCommand(command, dx, dy)) return;
  // Nothing is marked as modified until a zone has really moved; an unknown command or a failed
  // move leaves here without a trace.
  if (!MoveZone(m_pRunData->m_ExcZones, m_Render.m_nSelectedZone, dx, dy)) return;
  // The extents are stored alongside the points and do not follow them by themselves, so each edit
  // of the zones ends with this call, or the extents would describe the old outline.
  m_pRunData->UpdateZoneExtents();
  m_Render.m_bReRender = true;
  Modified(m_pMontageDocument);
  Invalidate();
}

void CQvMontageView::OnViewWireFrameNone() {
  ViewWireFrame = 0, ViewHorizon = 0, m_bRidgeLines = 0;
  Modified(m_pMontageDocument);
  Invalidate();
}

void CQvMontageView::OnViewTransparentWireFrame() {
  m_bTransparentWire = !m_bTransparentWire;
  UpdateAfterSwitch(*this);
}

bool CQvMontageView::IsLabelShown() const { return m_pRunData ? m_pRunData->ShowLabel != 0 : m_bShowTitle != 0; }

void CQvMontageView::OnViewLabel() {
  // Both switches get the new state, so the label stays shown or hidden when IsLabelShown passes
  // from the run's switch to the view's.
  const int32_t show = IsLabelShown() ? 0 : 1;
  m_bShowTitle = show;
  if (m_pRunData) m_pRunData->ShowLabel = show;
  Invalidate();
}

void CQvMontageView::OnViewLocators() {
  m_bShowLocators = !m_bShowLocators;
  Invalidate();
}

void CQvMontageView::OnOptionsActiveScroll() { m_bActiveScroll = !m_bActiveScroll; }

void CQvMontageView::OnPhotoReprojection() {
  CReprojectionDlg dlg(m_pMontageDocument ? m_pMontageDocument->GetProject() : nullptr, GetWidget());
  dlg.DoModal();
}

void CQvMontageView::OnAlternateRender() {
  m_bAlternateRender = !m_bAlternateRender;
  Invalidate();
  OnUpdate(nullptr, m_NodeX.empty() ? 0 : 1, nullptr);
}

void CQvMontageView::OnOlderCurvature() {
  m_bPre4021 = !m_bPre4021;
  plat::MessageBox(m_bPre4021 ? "Pre 4.0.2.1 implementation of Earth's curvature will be used."
                              : "4.0.2.1 implementation of Earth's curvature will be used.");
  // The heights are corrected as the terrain loads.
  OnInitialUpdate();
  Invalidate();
}

// False means that the command is not handled here, and enabled is then left as the caller had it.
// checked is -1 for a command without a check mark, otherwise 0 or 1.
bool CQvMontageView::GetCommandState(int32_t command, bool& enabled, int& checked) const {
  const bool open = m_bHasRunData || m_bHasViewData;
  const bool photo = open && m_bPhotoMode;
  checked = -1;
  switch (command) {
    // The mark stands for the wireframe being off, hence the negation.
    case 32855: enabled = true, checked = !ViewWireFrame; return true;
    case 32873: enabled = open, checked = m_bTransparentWire != 0; return true;
    case 32856: enabled = open, checked = open && IsLabelShown(); return true;
    case 32805: enabled = photo, checked = m_bShowLocators != 0; return true;
    case 32843: enabled = photo && !m_bAnimating, checked = m_bActiveScroll != 0; return true;
    case 32773: case 32874: case 32865: enabled = true; return true;
    // Options > Open Map Region: while the view is idle.
    case 32790: enabled = open && !m_bAnimating && !m_bAddingZone && !m_bDragging; return true;
    default: return false;
  }
}

// ---------------------------------------------------------------- turbine and marker options

void CQvMontageView::SetTargetSizes(plat::DC& dc) {
  // At 600 pixels per inch a tenth of a millimetre is 600 / 254 = 2.36 pixels; an export at 100
  // pixels per centimetre gives exactly 1. The export's resolution takes precedence over the DC's.
  const bool exporting = m_dExportResolution > 0, printing = dc.IsPrinting();
  // Widths go across: horizontal pixels per tenth of a millimetre.
  const double perTenthX = exporting ? m_dExportResolution / 100.0 : dc.GetDeviceCaps(plat::LOGPIXELSX) / 254.0;
  const plat::Size we = dc.Map().GetWindowExt(), ve = dc.Map().GetViewportExt();
  const double logicalPerPixelX = ve.cx != 0 ? std::fabs(double(we.cx) / ve.cx) : 1.0;
  auto width = [&](int32_t kind) {
    return TenthsMMToLogical(LineWidthForTarget(m_LineWidths, kind, exporting, printing), perTenthX,
                             logicalPerPixelX);
  };
  m_nWireWidth = width(0), m_nTurbineWidth = width(1), m_nMarkerWidth = width(2);
  // Heights go by the vertical scale, so the font uses LogicalPerTenthMM while the line widths
  // above use the scale across.
  dc.SelectFont(IdentifierFontOnTarget(m_Display.IdentFont, LogicalPerTenthMM(dc), 1.0));
}

// ResetZoom updates the view as well, but only when it is zoomed, so at level 1 the update is made
// directly.
void CQvMontageView::RefreshAfterOption() {
  if (m_nZoomLevel < 2)
    OnUpdate(nullptr, 1, nullptr);
  else
    ResetZoom();
  Invalidate();
}

// Flips the rendering without repainting or marking the document, which lets OnUpdate and
// CheckTurbineGeometry use it in the middle of an update. OnViewRenderedTurbines adds those steps
// for the user's command. Only switching on can be refused.
void CQvMontageView::ToggleRendering() {
  if (!m_bRenderTurbines && UseSpecGeom) {
    plat::MessageBox("Please switch off the Specify Geometry check box before trying to render.");
    return;
  }
  m_nZoomLevel = 1;
  const int32_t was = m_bRenderTurbines;
  m_bRenderTurbines = !was;
  // Outlines stand in for the rendered turbines when rendering goes off.
  m_bShowTurbines = was;
  if (!m_bRenderTurbines) m_bAnimating = 0, m_bStopAnimation = 1;
  m_Render.m_bReRender = true;
}

void CQvMontageView::OnViewRenderedTurbines() {
  ToggleRendering();
  if (m_pMontageDocument) {
    m_pMontageDocument->RefreshViewpointForm();
    m_pMontageDocument->SetModifiedFlag(true);
  }
  Invalidate();
}

// Collects the live settings, lets the dialog edit a copy and spreads the result again. Cancel
// returns before any setting is altered.
void CQvMontageView::OnOptionsTurbineSettings() {
  if (!m_pDialogs) return;
  TakeDisplaySettings();
  CQvMontageDisplaySettings& d = m_Display;
  CMontageTurbineSettings t;
  t.bottomRadius = d.TowerBottomRad, t.topRadius = d.TowerTopRad, t.chord = d.BladeChord;
  t.bladeAngle = d.BladeAngle, t.blades = d.NumBlades;
  t.randomRendered = d.BladeRandom, t.randomSchematic = d.BladeRandomQV, t.randomLocation = d.BladeRandomLoc;
  // The box for the turbines' own geometry stands for schematic type 2. Clearing it turns type 2
  // into 1, while a type of 0 or 1 is left alone.
  t.tipCircle = d.TipCircle, t.horizonLine = d.MarkTurbineHidden, t.specGeometry = d.SchematicType == 2;
  t.windDirectionMode = m_pRunData != nullptr;
  t.yaw = m_pRunData ? m_pRunData->WindDirection : m_fYawAngle;
  if (!m_pDialogs->TurbineSettings(t)) return;
  d.TowerBottomRad = t.bottomRadius, d.TowerTopRad = t.topRadius, d.BladeChord = t.chord;
  d.BladeAngle = t.bladeAngle, d.NumBlades = t.blades;
  d.BladeRandom = t.randomRendered, d.BladeRandomQV = t.randomSchematic, d.BladeRandomLoc = t.randomLocation;
  d.TipCircle = t.tipCircle, d.MarkTurbineHidden = t.horizonLine;
  if (t.specGeometry)
    d.SchematicType = 2;
  else if (d.SchematicType == 2)
    d.SchematicType = 1;
  // A run's blade values are copied over the renderer's at every update. Were they not stored in
  // the run as well, the refresh at the end of this command would bring the old ones back.
  if (m_pRunData) {
    m_pRunData->BladeAngle = d.BladeAngle;
    m_pRunData->PitchAngle = d.PitchAngle;
    m_pRunData->BladeRandom = d.BladeRandom;
    m_pRunData->BladeRandomLoc = d.BladeRandomLoc;
    m_pRunData->WindDirection = NormaliseWindDirection(t.yaw);
    // The run keeps a wind direction and the view a yaw, which also depends on where the picture
    // looks; the yaw is therefore derived from the direction just stored.
    d.YawAngle = YawFromWindDirection(m_pRunData->WindDirection, PictureDirection());
  } else {
    d.YawAngle = t.yaw;
  }
  ApplyDisplaySettings();
  if (m_Schematic.SchematicType == 0)
    m_Schematic.BuildSchematic();
  else
    m_Schematic.BuildScaledSchematic(20, 40);
  Modified(m_pMontageDocument);
  m_Render.m_bReRender = m_bRenderTurbines != 0;
  RefreshAfterOption();
}

// Meant for the moment after a profile has been laid over the view. An open run's blade angles,
// randomness and wind direction go back on top of the profile's; without a run the profile's
// values stand.
void CQvMontageView::OnProfileLoaded() {
  if (m_pRunData) {
    const CQvMontageData& run = *m_pRunData;
    m_Schematic.BladeAngle = m_Render.m_fBladeAngle = run.BladeAngle;
    m_Schematic.PitchAngle = m_Render.m_fPitchAngle = run.PitchAngle;
    m_Render.m_bBladeRandom = m_Display.BladeRandom = run.BladeRandom;
    m_Display.BladeRandomLoc = run.BladeRandomLoc;
    m_Schematic.YawAngle = m_fYawAngle = YawFromWindDirection(run.WindDirection, PictureDirection());
  }
  Modified(m_pMontageDocument);
  Invalidate();
}

void CQvMontageView::OnOptionsSchematic() {
  if (!m_pDialogs) return;
  CMontageSchematic c{m_Schematic.SchematicType, m_Schematic.SchematicSimp};
  if (!m_pDialogs->Schematic(c)) return;
  m_Schematic.SchematicType = c.type;
  // The simple nacelle exists for type 2 alone; ticked with another type, it is stored as 0.
  m_Schematic.SchematicSimp = c.simpleNacelle != 0 && c.type == 2 ? 1 : 0;
  Invalidate();
}

void CQvMontageView::OnOptionsMarkers() {
  if (!m_pDialogs) return;
  TakeDisplaySettings();
  CQvMontageDisplaySettings& d = m_Display;
  CMontageMarkers m;
  // The fields are read out here and stored again below in the same pairs. A field added to one
  // block alone would either not reach the dialog or lose the user's edit.
  m.umbrellas = d.ShowUmbrella, m.startBase = d.MarkerStart, m.endBase = d.MarkerEnd;
  m.outlineMarkers = d.DrawMarkerTurbColour, m.outlineIdents = d.DrawIdentTurbColour;
  m.showMarkers = d.ShowMarker, m.markersHidden = d.ShowMarkerNotVis;
  m.showIdents = d.ShowIdent, m.identsHidden = d.ShowIdentNotVis;
  m.designerLabels = d.ShowIdentLabel, m.overlap = d.AllowOverlap, m.umbrellaEnds = d.ShowUmbrellaEnd;
  m.mainOther = d.SwitchMainMarker, m.onTop = d.LabelOnTop, m.autoAdjust = d.LabelAdjust;
  m.useBack = d.SpecTextBackColour, m.back = d.TextBackColour;
  m.startValue = d.PercentStart, m.endValue = d.PercentEnd, m.gap = d.MarkerGap, m.spacing = d.PercentSpace;
  m.font = d.IdentFont, m.fontColour = d.FontColour;
  if (!m_pDialogs->Markers(m)) return;
  d.ShowUmbrella = m.umbrellas, d.MarkerStart = m.startBase, d.MarkerEnd = m.endBase;
  d.DrawMarkerTurbColour = m.outlineMarkers, d.DrawIdentTurbColour = m.outlineIdents;
  d.ShowMarker = m.showMarkers, d.ShowMarkerNotVis = m.markersHidden;
  d.ShowIdent = m.showIdents, d.ShowIdentNotVis = m.identsHidden;
  d.ShowIdentLabel = m.designerLabels, d.AllowOverlap = m.overlap, d.ShowUmbrellaEnd = m.umbrellaEnds;
  d.SwitchMainMarker = m.mainOther, d.LabelOnTop = m.onTop, d.LabelAdjust = m.autoAdjust;
  d.SpecTextBackColour = m.useBack, d.TextBackColour = m.back;
  d.PercentStart = m.startValue, d.PercentEnd = m.endValue, d.MarkerGap = m.gap, d.PercentSpace = m.spacing;
  // The identifier font is made again from the dialog's description.
  d.IdentFont = m.font, d.FontColour = m.fontColour;
  const bool reRender = m_Render.m_bReRender;
  ApplyDisplaySettings();
  m_Render.m_bReRender = reRender;
  RefreshAfterOption();
}

void CQvMontageView::OnOptionsColours() {
  if (!m_pDialogs) return;
  CMontageColours c;
  // Places 0 to 8 hold the single colours, 9 to 16 the pens of the eight groups and 17 to 24 their
  // fills. The group with index 3 therefore has its pen at 12 and its fill at 20. The lines after
  // the dialog read back by the same places.
  c.colours = {TurbinePen, TurbineFill, TurbSelected, TurbSelectedFill, WireFrame, m_LocatorColour,
               Marker, m_BackgroundColour, m_Display.Border};
  for (size_t g = 0; g < 8; ++g) {
    c.colours[9 + g] = m_Classes[g].pen, c.colours[17 + g] = m_Classes[g].fill;
    c.first[g] = m_Classes[g].first, c.last[g] = m_Classes[g].last;
  }
  c.useGroups = m_bColourClasses;
  if (!m_pDialogs->Colours(c)) return;
  TurbinePen = c.colours[0], TurbineFill = c.colours[1], TurbSelected = c.colours[2];
  TurbSelectedFill = c.colours[3], WireFrame = c.colours[4], m_LocatorColour = c.colours[5];
  Marker = c.colours[6], m_BackgroundColour = c.colours[7], m_Display.Border = c.colours[8];
  for (size_t g = 0; g < 8; ++g) {
    m_Classes[g].pen = c.colours[9 + g], m_Classes[g].fill = c.colours[17 + g];
    m_Classes[g].first = c.first[g], m_Classes[g].last = c.last[g];
  }
  m_bColourClasses = c.useGroups;
  CQvWireData* wire = m_pMontageDocument ? m_pMontageDocument->GetWireData() : nullptr;
  if (wire && !wire->m_Farms.empty()) {
    // Farm 0 is the run's own layout. The legend takes its colours from the farms, so these have
    // to follow the turbine colours to match the drawing.
    wire->m_Farms[0].ColourTurbine = TurbinePen;
    wire->m_Farms[0].ColourFill = TurbineFill;
  }
  m_Render.m_bReRender = true;
  Modified(m_pMontageDocument);
  Invalidate();
}

void CQvMontageView::OnOptionsAdaptiveGrid() {
  if (!m_pDialogs) return;
  CMontageAdaptiveGrid g{m_bAdaptiveGrid, m_nAdaptiveDistance};
  if (!m_pDialogs->AdaptiveGrid(g)) return;
  // Compared before the new values are stored, after which the two could not differ. An unchanged
  // answer is spared the reload of the terrain.
  const bool changed = g.use != m_bAdaptiveGrid || g.step != m_nAdaptiveDistance;
  m_bAdaptiveGrid = m_Display.AdaptiveGrid = g.use;
  m_nAdaptiveDistance = m_Display.GridStep = g.step;
  if (!changed) return;
  if (m_bRenderTurbines) m_Render.m_bReRender = true;
  Modified(m_pMontageDocument);
  OnInitialUpdate();
  Invalidate();
}

void CQvMontageView::OnOptionsRidgeLine() {
  if (!m_pDialogs) return;
  CMontageRidgeLine r{m_nRidgeDef[0], m_nRidgeDef[1]};
  if (!m_pDialogs->RidgeLine(r)) return;
  const bool changed = r.angle != m_nRidgeDef[0] || r.visible != m_nRidgeDef[1];
  m_nRidgeDef[0] = m_Display.RidgeAng = r.angle;
  m_nRidgeDef[1] = m_Display.RidgeVis = r.visible;
  if (!changed) return;
  OnInitialUpdate();
  Invalidate();
}

// ---------------------------------------------------------------- animation

namespace {

// The player's side of the view's window.
class CMontageAnimationWindow : public IAnimationView {
 public:
  explicit CMontageAnimationWindow(CQvMontageView& view) : m_View(view) {}
  int32_t GetClientWidth() const override { return m_View.GetClientRect().Width(); }
  // Not less than the client's width, so the player can subtract the two without getting a
  // negative scroll range.
  int32_t GetScrollableWidth() const override { return std::max(m_View.GetTotalSize().cx, GetClientWidth()); }
  int32_t GetScrollX() const override { return m_View.DeviceScrollOffset().x; }
  int32_t GetScrollY() const override { return m_View.DeviceScrollOffset().y; }
  void ScrollTo(int32_t x, int32_t y) override { m_View.ScrollToPosition({x, y}); }
  void DrawPicture(const CDIBImage& picture, int32_t scrollX, int32_t scrollY) override {
    // The view only borrows the frame: its address and scroll position are left for OnDraw, which
    // does the painting. The picture has to stay alive until the next frame replaces it or
    // OnViewAnimate clears the pointer.
    m_View.m_pAnimationFrame = &picture;
    m_View.m_ptAnimationScroll = {scrollX, scrollY};
    if (QWidget* w = m_View.GetWidget()) {
      // A scroll area shows its content on the viewport. repaint draws before it returns, whereas
      // update would wait for the event loop, which the player does not return to between frames.
      if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) area->viewport()->repaint();
      else w->repaint();
    }
  }
  // Lets clicks and commands through during playback; this is how OnStopAnimation comes to be
  // called while the player is still running.
  void PumpMessages() override { plat::PumpMessages(true); }

 private:
  CQvMontageView& m_View;
};

}  // namespace

std::string CQvMontageView::GetAnimationFileName() const {
  const std::string run = m_pRunData ? plat::FileNamePart(m_pRunData->GetPathName()) : std::string();
  // The last four characters are cut as dot and extension: north.run gives north and so north.mva.
  // A name of four characters or fewer leaves an empty base.
  const std::string base = run.size() > 4 ? run.substr(0, run.size() - 4) : std::string();
  const std::string folder = m_pMontageDocument ? m_pMontageDocument->GetProjectFolder() : std::string();
  return plat::JoinPath(plat::JoinPath(folder, "Photomontage/Animations"), base + ".mva");
}

// Returns true once there is an animation file to play, be it the existing one or one written
// here. Writing takes the renderer's frames, then the background picture, and last the file
// itself; a failure at any of these clears m_bAnimating, which is also the result.
bool CQvMontageView::AnimateData() {
  if (m_Turbines.empty()) {
    plat::MessageBox("There are no turbines to animate");
    return false;
  }
  if (m_bPhotoResolution && HasTiledPhoto()) {
    plat::MessageBox("It is not possible to animate when using\na tiled photo at full resolution.");
    return false;
  }
  if (!m_pDialogs) return false;
  CMontageAnimationChoice c;
  c.framesPerSecond = m_nFramesPerSecond, c.rpmIncrease = m_dRpmIncrease;
  c.rpmTolerance = m_nRpmTolerance, c.lightTolerance = m_nLightTolerance;
  c.noExistingAnimation = !plat::PathExists(GetAnimationFileName());
  for (const Turbine& t : m_Turbines) {
    c.speeds.push_back(t.rpm);
    c.blades.push_back(t.blades);
  }
  c.lightCycles = AnimationLightCycles();
  if (!m_pDialogs->Animate(c)) return false;
  m_bAnimating = 1;
  // The file on disk is played as it is. The rates and tolerances in the dialog are then not taken
  // over into the view.
  if (c.useExisting) return true;
  m_nFramesPerSecond = c.framesPerSecond, m_dRpmIncrease = c.rpmIncrease;
  m_nRpmTolerance = c.rpmTolerance, m_nLightTolerance = c.lightTolerance;
  std::unique_ptr<CAnimate> writer(new (std::nothrow) CAnimate);
  if (!writer) {
    plat::MessageBox("Failure allocating CAnimate in CQvMontageView::AnimateData()");
    m_bAnimating = 0;
    return false;
  }
  const int32_t n = static_cast<int32_t>(m_Turbines.size());
  const std::string file = GetAnimationFileName();
  plat::CreateFolders(plat::FolderPart(file));
  writer->AllocateFrames(n);
  writer->SetFileNames(file.substr(0, file.size() - 4));
  writer->FramesPerSec = c.framesPerSecond;
  // The dialog's count is 64-bit and the writer's 32-bit, so it is held between 0 and the largest
  // value that fits instead of wrapping round.
  writer->NoOfFrames = static_cast<int32_t>(std::clamp<int64_t>(c.frames, 0, INT32_MAX));
  writer->SpeedUp = c.rpmIncrease;
  // Seconds per frame: a cycle of 6 seconds over 60 frames gives 0.1. Without frames it is 0, as
  // there is nothing to divide by.
  writer->TimeStep = writer->NoOfFrames > 0 ? static_cast<float>(c.cycle / writer->NoOfFrames) : 0.0f;
  writer->SetRotationSteps(n, c.speeds.data(), c.blades.data());

  // Keeps paints and updates away while the rendered picture is being replaced and drawn into.
  m_bBusy = 1;
  m_Render.m_bReRender = true;
  // The frames are rendered over the picture without turbines, so that no rotor of an
  // earlier drawing shows through the moving blades.
  if (m_pRenderedDIB && ResetRenderedPicture()) {
    m_bTiledPhotoRendered = false;
    // Lent to the renderer for this one call and taken back straight after; the writer is
    // destroyed at the end of this function, and a later rendering must not find it.
    m_Render.m_pFrameWriter = writer.get();
    m_Render.RenderTurbines(m_pRenderedDIB.get());
    m_Render.m_pFrameWriter = nullptr;
    m_bDisplayChanged = 0;
    // m_bAnimating may be 0 by now: a failed rendering calls the failure hook, which switches
    // rendering off, and ToggleRendering clears the flag. The background is then not saved.
    if (m_bAnimating && !m_pRenderedDIB->SaveDIB(writer->GetBackgroundPath())) m_bAnimating = 0;
  } else {
    m_bAnimating = 0;
  }
  m_bBusy = 0;
  if (writer->NoOfBlocks < 1) {
    plat::MessageBox("There are no turbines in the view to animate");
    m_bAnimating = 0;
  }
  if (m_bAnimating) {
    const plat::Rect client = GetClientRect();
    if (!writer->StoreFile(client.Width(), client.Height())) {
      GetErrorList().AddError(15002, nullptr, "CQvMontageView::AnimateData()");
      plat::MessageBox(GetErrorList().GetText());
      m_bAnimating = 0;
    }
  }
  return m_bAnimating != 0;
}

std::vector<int32_t> CQvMontageView::AnimationLightCycles() const {
  std::vector<int32_t> cycles;
  const CQvWireData* wire = m_pMontageDocument ? m_pMontageDocument->GetWireData() : nullptr;
  // Without a viewpoint set only farm 0 is asked, the run's own layout. Farms without lights give
  // null and add nothing, so positions in the result do not correspond to farm numbers.
  const int32_t farms = wire ? wire->GetFarmCount() : 1;
  for (int32_t farm = 0; m_pMontageDocument && farm < farms; ++farm)
    if (const CAviationLightList* lights = m_pMontageDocument->GetAviationLights(farm))
      for (const std::unique_ptr<CAviationLight>& light : *lights)
        if (light) cycles.push_back(light->GetFlashTotal());
  return cycles;
}

// Replaces the rendered picture with one of the same size without turbines. The base is recognised
// by its size: the scaled copy if that matches, then the photograph, else the background colour.
// m_pRenderedDIB must exist when this is called.
bool CQvMontageView::ResetRenderedPicture() {
  const int32_t w = m_pRenderedDIB->GetWidth(), h = m_pRenderedDIB->GetHeight();
  const CDIBImage* photo = m_bShowPhoto ? m_pPhoto->GetPhoto() : nullptr;
  const CDIBImage* base = nullptr;
  if (m_pScreenPhoto && m_pScreenPhoto->GetWidth() == w && m_pScreenPhoto->GetHeight() == h)
    base = m_pScreenPhoto.get();
  else if (photo && !photo->IsNull() && photo->GetWidth() == w && photo->GetHeight() == h)
    base = photo;
  auto fresh = std::make_unique<CDIBImage>();
  if (base) {
    if (!fresh->CreateFrom(24, base, true, false, false, false)) return false;
  } else {
    if (!fresh->CreateImage(24, w, h, 0)) return false;
    FillBackground(*fresh);
  }
  // Swapped in only when complete, so after a failure the previous picture is still there.
  m_pRenderedDIB = std::move(fresh);
  return true;
}

void CQvMontageView::OnViewAnimate() {
  if (!AnimateData()) {
    m_bAnimating = 0;
    return;
  }
  m_bAnimating = 1;
  m_bStopAnimation = 0;
  // The idle update does not run while the playback pumps: Stop Animation is enabled now.
  if (m_UpdateCommandStates) m_UpdateCommandStates();
  // An existing file can be played before anything has been rendered, in which case the photograph
  // itself serves as the picture.
  CDIBImage* picture = m_pRenderedDIB ? m_pRenderedDIB.get() : m_pPhoto->GetPhoto();
  CAnimRel5 player;
  player.m_bPan = m_bPan;
  player.m_nPanTime = m_nPanTime;
  // The player lives on this function's stack and the whole playback runs inside ViewAnimate. The
  // pointer lets OnStopAnimation reach it from the message pump and is null again before the
  // player goes.
  m_pPlayer = &player;
  CMontageAnimationWindow window(*this);
  const bool played = picture && player.ViewAnimate(GetAnimationFileName(), *picture, window);
  m_pPlayer = nullptr;
  // Cleared before the repaint at the end, which would otherwise show the last frame again in
  // place of the montage.
  m_pAnimationFrame = nullptr;
  if (!played) {
    GetErrorList().AddError(15002, nullptr, "CQvMontageView::OnViewAnimate()");
    plat::MessageBox(GetErrorList().GetText());
  }
  m_bAnimating = 0;
  m_bStopAnimation = 1;
  if (m_UpdateCommandStates) m_UpdateCommandStates();
  Invalidate();
}

void CQvMontageView::OnStopAnimation() {
  m_bStopAnimation = 1;
  m_bAnimating = 0;
  if (m_pPlayer) m_pPlayer->m_bStop = 1;
}

void CQvMontageView::OnOptionsTiledPhoto() {
  CMontageTiling t{m_pPhoto->m_useTiles ? 1 : 0, m_pPhoto->m_minPhotoArchive, m_pPhoto->m_maxTileSize};
  if (!m_pDialogs || !m_pDialogs->TiledPhoto(t)) return;
  // Only the photo control's values change here. The open photograph is not opened again and
  // nothing is redrawn.
  m_pPhoto->m_useTiles = t.useTiles == 1;
  m_pPhoto->m_minPhotoArchive = t.sizeLimitMB;
  m_pPhoto->m_maxTileSize = t.tileSize;
}

void CQvMontageView::OnAnimationPanning() {
  CMontagePanning p{m_bPan, m_nPanTime};
  if (!m_pDialogs || !m_pDialogs->AnimationPanning(p)) return;
  m_bPan = p.pan, m_nPanTime = p.panTime;
}

void CQvMontageView::OnFileExportBlock() {
  CMontageBlockExport e;
  if (!m_pDialogs || !m_pDialogs->ExportBlock(e)) return;
  std::ifstream in(e.file, std::ios::binary);
  if (!in) {
    plat::MessageBox("Could not open file :\n" + e.file);
    return;
  }
  char line[261] = {};
  // One byte less than the buffer, whose zeros then still end the text. A file shorter than this
  // puts the stream in a failed state, so the count of bytes read is tested and not the stream.
  in.read(line, 260);
  if (in.gcount() <= 0) {
    plat::MessageBox("Could not read file :\n" + e.file);
    return;
  }
  in.close();
  // The mark is ten characters long. A shorter file gives a shorter string, which cannot be equal
  // to it.
  if (std::string(line, std::min<std::streamsize>(in.gcount(), 10)) != "[ANIMDATA]") {
    plat::MessageBox("This is not a release 5 animation file :\n" + e.file);
    return;
  }
  CAnimRel5 player;
  if (player.BlockExport(e.file, e.imageType) != 1) {
    GetErrorList().AddError(15002, nullptr, "CQvMontageView::OnFileExportBlock()");
    plat::MessageBox(GetErrorList().GetText());
  }
}

void CQvMontageView::OnDebugLog() {
  m_bDebug = !m_bDebug;
  if (!m_bDebug) {
    plat::MessageBox("Debugging has been switched off");
    RestoreLogStream();
    return;
  }
  const std::string folder = m_pMontageDocument ? m_pMontageDocument->GetProjectFolder() : std::string();
  const std::string name = NextDebugLogName(folder);
  // Redirected before the heading is written, so that the heading goes into the new file and not
  // to the previous stream.
  RedirectLogStream(name);
  SetTraceLevel(4);
  CSystemInfo system;
  system.DescribeWindows();
  GetLogStream(3) << "Quorvane Photomontage Log" << std::endl
                  << std::endl
                  << "Log File : " << name << std::endl
                  << std::endl
                  << system.GetDescription() << std::endl
                  << std::endl;
  plat::MessageBox("Debugging has been switched on writing to file:\n\n" + name);
}

// ---------------------------------------------------------------- exclusion zones

plat::Point CQvMontageView::ClientToLogical(plat::Point p) {
  // A DC is needed only to carry a mapping, so an image of one pixel will do. OnPrepareDC gives it
  // the window and scroll offset used for painting, and the point is taken back through them.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  plat::DC dc(&painter);
  OnPrepareDC(&dc, nullptr);
  return dc.Map().DPtoLP(p);
}

// The reverse of PhotoToLogical, rounded to whole pixels. With the window from 10000, 40000
// across, a divisor of 10 and a photograph 4000 wide, the left edge is at 1000 and a pixel is one
// unit, so logical 1500 gives pixel 500.
void CQvMontageView::LogicalToPhoto(plat::Point logical, double& x, double& y) const {
  const int32_t q = std::max(m_nDivisor, 1);
  int32_t winLeft, winBottom, across, top;
  GetPhotoDisplayWindow(winLeft, winBottom, across, top);
  const int32_t left = winLeft / q, bottom = winBottom / q;
  const double s = m_Render.m_nPhotoWidth > 0 ? (across / q) / double(m_Render.m_nPhotoWidth) : 1.0 / q;
  x = std::trunc((logical.x - left) / s + 0.5);
  y = std::trunc((logical.y - bottom) / s + 0.5);
}

void CQvMontageView::OnAddExclusionZones() {
  if (!m_pRunData) return;
  if (m_bAddingZone) {
    plat::MessageBox("Click the right button and select exit to finish");
    return;
  }
  // Digitising starts with no zone selected, since the mouse handlers and the menu treat a
  // selected zone and a zone being drawn as separate states.
  m_Render.m_nSelectedZone = -1;
  m_bShowExclusionZones = 1;
  m_bAddingZone = 1;
  if (m_pRunData->m_ExcZones.GetCount() == 0) {
    m_pRunData->m_ExcZones.Clear();
    m_pRunData->m_ExcZones.SetDefaultValue(100);
    plat::MessageBox(std::string("You can now add exclusion zones.\n\n") +
                     "Click on the right button to show the digitising menu,\n" +
                     "which allows you to start, end and close exclusion zones.\n" +
                     "Use the same menu to exit from digitising mode.\n\n");
    EnableViewpointForm(false);
  }
  // OnLButtonDown looks at the zoom cursor first. Left on, it would turn every click into a zoom
  // step and no point could be placed.
  m_bZoomCursor = 0;
  Invalidate();
}

void CQvMontageView::OnNewZone() {
  if (!m_bAddingZone) return;
  m_DigitisedPoints.clear();
  m_DigitisedPoints.reserve(500);
  m_bZoneOpen = 1;
  Invalidate();
}

void CQvMontageView::OnCloseZone() {
  if (!m_bAddingZone || !m_pRunData) return;
  const size_t n = m_DigitisedPoints.size();
  // With one or two points the zone stays open for more. With none it is simply closed, and
  // nothing is stored.
  if (n == 1 || n == 2) {
    plat::MessageBox("There must be at least 3 points in an exclusion zone");
    return;
  }
  if (n >= 3) {
    // The first point is repeated as the last, so a triangle is stored with four points. Code that
    // moves a vertex has to know this, or the outline would come apart where it closes.
    m_DigitisedPoints.push_back(m_DigitisedPoints.front());
    auto zone = std::make_unique<CMapContour>(0.0, static_cast<int32_t>(m_DigitisedPoints.size()));
    zone->AllocatePoints();
    for (size_t i = 0; i < m_DigitisedPoints.size(); ++i)
      zone->m_Eastings[i] = m_DigitisedPoints[i].first, zone->m_Northings[i] = m_DigitisedPoints[i].second;
    zone->CalcExtents();
    m_pRunData->m_ExcZones.AddContour(std::move(zone));
    m_DigitisedPoints.clear();
    // The turbines the new zone hides go from the rendering.
    m_Render.m_bReRender = true;
  }
  m_bZoneOpen = 0;
  Invalidate();
  // The next zone or the end of digitising is chosen where the menu was last opened.
  ShowDigitiseMenu(m_ptMenuPoint);
}

// Leaves digitising mode. Points that have not been closed into a zone are dropped.
void CQvMontageView::OnExitDigitise() {
  ReleaseCapture();
  m_bAddingZone = 0;
  m_bZoneOpen = 0;
  m_DigitisedPoints.clear();
  if (m_pRunData) m_pRunData->UpdateZoneExtents();
  m_Render.m_bReRender = true;
  if (m_pMontageDocument) m_pMontageDocument->SetModifiedFlag(true);
  // The zoom cursor was switched off on the way into digitising and comes back if the picture is
  // still zoomed.
  m_bZoomCursor = m_nZoomLevel > 1;
  EnableFormUnlessZoomed(false);
  Invalidate();
}

void CQvMontageView::OnDeleteZone() {
  if (!m_pRunData || m_Render.m_nSelectedZone < 0) return;
  CMapConList& zones = m_pRunData->m_ExcZones;
  if (m_Render.m_nSelectedZone >= zones.GetCount()) return;
  // The list owns its zones: the others are kept in a new list in their order.
  CMapConList kept;
  for (int32_t z = 0; z < zones.GetCount(); ++z)
    if (z != m_Render.m_nSelectedZone) kept.AddContour(std::make_unique<CMapContour>(*zones.GetContour(z)));
  // Clearing destroys the contours in the list, so the ones to keep have to be copied out
  // beforehand.
  zones.Clear();
  for (int32_t z = 0; z < kept.GetCount(); ++z) zones.AddContour(std::make_unique<CMapContour>(*kept.GetContour(z)));
  m_pRunData->UpdateZoneExtents();
  // The old index would now denote the zone that moved up into the gap.
  m_Render.m_nSelectedZone = -1;
  m_Render.m_bReRender = true;
  if (m_pMontageDocument) m_pMontageDocument->SetModifiedFlag(true);
  m_bZoomCursor = m_nZoomLevel > 1;
  EnableFormUnlessZoomed(false);
  Invalidate();
}

void CQvMontageView::OnViewExclusionZones() {
  // Zones cannot be hidden while one is being added or is selected, which keeps what is being
  // edited in sight.
  if (m_bAddingZone || m_Render.m_nSelectedZone >= 0) return;
  m_bShowExclusionZones = !m_bShowExclusionZones;
  Invalidate();
}

// The first state that applies takes the click: zoom cursor, digitising, label box, zone vertices,
// dragging by hand, and last the base view. Moving a test changes which of them wins where they
// overlap.
void CQvMontageView::OnLButtonDown(unsigned flags, plat::Point p) {
  if (ZoomCursorActive()) {
    ZoomAt(m_nZoomLevel + 1, p);
    return;
  }
  if (m_bAddingZone && !m_bZoneOpen) {
    // Without an open zone a click asks what to do, as the right button does.
    OnRButtonDown(flags, p);
    return;
  }
  if (m_bAddingZone && m_bZoneOpen && m_bPhotoMode) {
    double x = 0, y = 0;
    LogicalToPhoto(ClientToLogical(p), x, y);
    if (m_DigitisedPoints.size() == m_DigitisedPoints.capacity())
      m_DigitisedPoints.reserve(m_DigitisedPoints.capacity() + 200);
    m_DigitisedPoints.emplace_back(x, y);
    Invalidate();
    return;
  }
  if (m_bAddingZone) return;
  if (TrackLabel(p)) return;
  if (m_pRunData && m_bShowExclusionZones && m_pRunData->m_ExcZones.GetCount() > 0) {
    // HitTestVertex replaces the selection. The earlier one is kept because a click beside all
    // zones may have dropped it, and its squares then need painting away.
    const int32_t before = m_Render.m_nSelectedZone;
    m_nSelectedVertex = HitTestVertex(p);
    // A plain click selects the zone; holding Shift as well starts moving the vertex.
    if (m_nSelectedVertex >= 0 && (flags & plat::MK_SHIFT)) {
      // The vertex goes where the button is let go.
      SetCapture();
      SetCursor(plat::IDC_CROSS);
      m_bMovingVertex = 1;
      if (m_pMontageDocument) m_pMontageDocument->SetModifiedFlag(true);
    }
    if (m_Render.m_nSelectedZone >= 0) {
      EnableViewpointForm(false);
    } else {
      m_bZoomCursor = m_nZoomLevel > 1;
      EnableFormUnlessZoomed(false);
    }
    if (m_nSelectedVertex >= 0 || before >= 0) {
      Invalidate();
      return;
    }
  }
  if (m_bActiveScroll) {
    SetCapture();
    SetCursor(plat::IDC_HAND);
    m_ptLastDrag = p;
    m_bDragging = 1;
    return;
  }
  CHorizonView::OnLButtonDown(flags, p);
}

void CQvMontageView::OnLButtonUp(unsigned flags, plat::Point p) {
  // Digitising acts when the button goes down, so its release is ignored.
  if (m_bAddingZone) return;
  if (m_bDragging) {
    m_bDragging = 0;
    ReleaseCapture();
    return;
  }
  if (m_bMovingVertex) {
    m_bMovingVertex = 0;
    const plat::Rect client = GetClientRect();
    const bool inside = p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom;
    CMapConList* zones = m_pRunData ? &m_pRunData->m_ExcZones : nullptr;
    const int32_t z = m_Render.m_nSelectedZone;
    // Let go outside the client, the vertex stays where it was. The zone index is checked again
    // because the list may have changed since the button went down.
    if (inside && zones && z >= 0 && z < zones->GetCount() && m_nSelectedVertex >= 0) {
      double x = 0, y = 0;
      LogicalToPhoto(ClientToLogical(p), x, y);
      if (MoveZoneVertex(*zones->GetContour(static_cast<size_t>(z)), m_nSelectedVertex, x, y, m_bClosedPolygon != 0)) {
        m_pRunData->UpdateZoneExtents();
        m_Render.m_bReRender = true;
        if (m_pMontageDocument) m_pMontageDocument->SetModifiedFlag(true);
      }
    }
    ReleaseCapture();
    Invalidate();
    return;
  }
  CHorizonView::OnLButtonUp(flags, p);
}

void CQvMontageView::OnMouseMove(unsigned flags, plat::Point p) {
  if (!m_bDragging) {
    CHorizonView::OnMouseMove(flags, p);
    return;
  }
  const plat::Point at = DeviceScrollOffset();
  const plat::Rect client = GetClientRect();
  const plat::Size total = GetTotalSize();
  auto clamp = [](int32_t v, int32_t totalSize, int32_t clientSize) {
    // The range runs from 0 to the picture's size less the client's: a picture 1600 wide in a
    // client of 800 scrolls to 800 at most, and one that fits stays at 0.
    return std::clamp(v, 0, totalSize > clientSize ? totalSize - clientSize : 0);
  };
  // The picture follows the hand: a pointer going left from 300 to 280 scrolls 20 further to the
  // right. Each step is measured from the last point, which is why that is moved along below.
  ScrollToPosition({clamp(at.x + m_ptLastDrag.x - p.x, total.cx, client.Width()),
                    clamp(at.y + m_ptLastDrag.y - p.y, total.cy, client.Height())});
  m_ptLastDrag = p;
}

void CQvMontageView::OnHScroll(int code, int pos) {
  // The code sent again and again while the thumb is dragged. Without active scrolling it is
  // dropped, and the picture moves with the other codes, such as the thumb's final position.
  if (!m_bActiveScroll && code == plat::SB_THUMBTRACK) return;
  CHorizonView::OnHScroll(code, pos);
}

void CQvMontageView::OnVScroll(int code, int pos) {
  if (!m_bActiveScroll && code == plat::SB_THUMBTRACK) return;
  CHorizonView::OnVScroll(code, pos);
}

void CQvMontageView::OnRButtonDown(unsigned flags, plat::Point p) {
  if (ZoomCursorActive()) {
    // Zooming out stops at level 1, but the click is used up all the same and opens no menu.
    if (m_nZoomLevel > 1) ZoomAt(m_nZoomLevel - 1, p);
    return;
  }
  if (!m_bAddingZone && m_Render.m_nSelectedZone < 0) {
    CHorizonView::OnRButtonDown(flags, p);
    return;
  }
  ShowDigitiseMenu(p);
}

void CQvMontageView::ShowDigitiseMenu(plat::Point p) {
  auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget());
  if (!area) return;
  QMenu menu(area);
  QMenu* digitise = menu.addMenu("Digitise");
  QAction* add = digitise->addAction("New exclusion zone");
  QAction* close = digitise->addAction("Close and save exclusion zone (form polygon)");
  QAction* exit = digitise->addAction("Exit  (end adding exclusion zones)");
  QAction* zoomIn = digitise->addAction("Zoom in");
  QAction* zoomOut = digitise->addAction("Zoom out");
  // A new zone or the exit can be chosen only between zones, and closing only while one is open,
  // so the exit cannot drop a half-drawn zone from this menu.
  add->setEnabled(m_bAddingZone && !m_bZoneOpen);
  exit->setEnabled(m_bAddingZone && !m_bZoneOpen);
  close->setEnabled(m_bAddingZone && m_bZoneOpen);
  // Stored before the menu runs, because zooming in from it uses this point and OnCloseZone opens
  // the menu here again.
  m_ptMenuPoint = p;
  // Gives null when the menu is dismissed, which matches none of the actions below.
  QAction* chosen = digitise->exec(area->viewport()->mapToGlobal(QPoint(p.x, p.y)));
  if (chosen == add) OnNewZone();
  else if (chosen == close) OnCloseZone();
  else if (chosen == exit) OnExitDigitise();
  else if (chosen == zoomIn) OnDigitiseZoomIn();
  else if (chosen == zoomOut) OnDigitiseZoomOut();
}

// ---------------------------------------------------------------- zoom, label box, vertices

bool CQvMontageView::ZoomCursorActive() const {
  return m_bZoomCursor && m_bPhotoMode && m_bShowPhoto && m_pPhoto->GetWidth() > 0;
}

// The width the fitted photograph has at level 1, measured without the bars a zoom adds. For 4000
// by 3000 and a bar of 17, a client of 1017 by 755 gives 1017, as the height of 750 fits; a client
// of 1017 by 700 gives 1000.
int32_t CQvMontageView::FittedBaseWidth() const {
  const plat::Size full = GetFullClientSize();
  const int32_t pw = std::max(m_pPhoto->GetWidth(), 1), ph = m_pPhoto->GetHeight();
  const int32_t narrowed = std::max(full.cx - GetVerticalBarWidth(), 1);
  return int64_t{ph} * narrowed / pw > full.cy ? narrowed : std::max(full.cx, 1);
}

// Works out which part of the photograph fills the client at the current level, around
// m_ptZoomPoint. The view itself changes only when CopyViewpoint reads m_ZoomWindow, so callers
// follow this with OnUpdate.
void CQvMontageView::ComputeZoomWindow() {
  // The bars the zoomed picture needs come first, so that the client is measured as shown.
  RestoreScreenFrame();
  m_bZoomPending = false;
  SetPhotoScrollSizes();
  const plat::Size size = GetDisplaySize();
  // The client as it is once the bars the zoomed picture needs are shown (they show as
  // the window next lays itself out).
  const plat::Size full = GetFullClientSize();
  const int32_t barW = GetVerticalBarWidth(), barH = GetHorizontalBarHeight();
  bool needV = size.cy > full.cy, needH = size.cx > full.cx;
  // One bar takes room from the other direction and may make the second necessary. A picture of
  // 1000 by 800 in a client of 1000 by 700 needs the vertical bar; with 17 pixels gone the width
  // no longer fits either, so both are shown.
  needH = needH || (needV && size.cx > full.cx - barW);
  needV = needV || (needH && size.cy > full.cy - barH);
  const plat::Size client{full.cx - (needV ? barW : 0), full.cy - (needH ? barH : 0)};
  CMontageZoomInput in;
  in.divisor = std::max(m_nDivisor, 1);
  int32_t top = 0;
  GetPhotoDisplayWindow(in.photoLeft, in.photoBottom, in.photoWidth, top);
  in.displayWidth = size.cx, in.displayHeight = size.cy;
  // Where the picture is smaller than the client, the visible part is the picture and no more.
  in.clientWidth = std::min(client.cx, size.cx), in.clientHeight = std::min(client.cy, size.cy);
  in.zoomLevel = m_nZoomLevel;
  in.pointX = m_ptZoomPoint.x, in.pointY = m_ptZoomPoint.y;
  in.pitchOfVertical = [this](double v) { return PitchOfVerticalOffset(v); };
  in.pitch = PicturePitch();
  m_ZoomWindow = ::ComputeZoomWindow(in);
  m_ptZoomPoint = {m_ZoomWindow.centreX, m_ZoomWindow.centreY};
  m_ptZoomOrigin = {m_ZoomWindow.x0, m_ZoomWindow.y1};
  // Lowered at the start and raised only now: the first call of SetPhotoScrollSizes just sets the
  // range, and the second one scrolls to the origin worked out in between.
  m_bZoomPending = true;
  SetPhotoScrollSizes();
}

void CQvMontageView::ZoomAt(int32_t level, plat::Point client) {
  // Converted before the level changes, because the click refers to the picture as it now stands.
  // Afterwards the same client point would mean another place.
  m_ptZoomPoint = ClientToLogical(client);
  const bool in = level > m_nZoomLevel;
  m_nZoomLevel = std::max(level, 1);
  ComputeZoomWindow();
  OnUpdate(nullptr, 1, nullptr);
  // Zooming in closes the form. On the way out it comes back only at level 1, and not while
  // turbines are rendered.
  if (in) EnableViewpointForm(false);
  else if (m_nZoomLevel <= 1) EnableViewpointForm(!m_bRenderTurbines);
  Invalidate();
}

void CQvMontageView::EnableViewpointForm(bool enable) {
  if (m_pMontageDocument) m_pMontageDocument->EnableViewpointForm(enable);
}

void CQvMontageView::EnableFormUnlessZoomed(bool askZoomCursor) {
  // Commands that have just put the zoom level to 1 ask by the zoom cursor instead: as long as
  // that is on, another click would zoom, so the form stays closed.
  const bool zoomed = askZoomCursor ? m_bZoomCursor != 0 : m_nZoomLevel > 1;
  EnableViewpointForm(!zoomed && !m_bRenderTurbines);
}

void CQvMontageView::OnDigitiseZoomIn() { ZoomAt(m_nZoomLevel + 1, m_ptMenuPoint); }

void CQvMontageView::OnDigitiseZoomOut() {
  if (m_nZoomLevel < 2) return;
  // Steps out around the centre that ComputeZoomWindow stored last, not around the point where the
  // menu was opened.
  --m_nZoomLevel;
  ComputeZoomWindow();
  OnUpdate(nullptr, 1, nullptr);
  Invalidate();
}

void CQvMontageView::OnViewZoomCursor() {
  // With no photograph on show the cursor is forced off instead of toggled. It is set before
  // ResetZoom, which consults it to decide whether the form comes back.
  m_bZoomCursor = m_bPhotoMode && m_bShowPhoto && m_pPhoto->GetWidth() > 0 ? !m_bZoomCursor : 0;
  ResetZoom();
}

void CQvMontageView::OnViewRefresh() {
  m_Render.m_bReRender = true;
  if (m_nZoomLevel < 2) {
    OnUpdate(nullptr, 1, nullptr);
    Invalidate();
  } else {
    ResetZoom();
  }
}

void CQvMontageView::OnViewPhotoResolution() {
  m_bZoomCursor = 0;
  // The zoom is dropped directly and not through ResetZoom, which at photo resolution would keep
  // the zoomed place in the middle; the new size starts from the top-left corner instead.
  m_nZoomLevel = 1;
  m_bZoomPending = false;
  m_bPhotoResolution = !m_bPhotoResolution;
  m_Render.m_bReRender = true;
  // After the switch, as the scroll range differs between the fitted picture and the photograph's
  // own size.
  SetPhotoScrollSizes();
  ScrollToPosition({0, 0});
  OnUpdate(nullptr, 1, nullptr);
  EnableFormUnlessZoomed(true);
  Invalidate();
}

bool CQvMontageView::OnSetCursor() {
  // Follows the order in which OnLButtonDown takes a click, so that the cursor shows what a click
  // would do. False leaves the cursor to the caller.
  if (ZoomCursorActive()) {
    SetCursor(ZoomCursor());
    return true;
  }
  if (m_bAddingZone) {
    SetCursor(plat::IDC_CROSS);
    return true;
  }
  auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget());
  if (area && m_Legend.GetBitmap()) {
    const QPoint at = area->viewport()->mapFromGlobal(QCursor::pos());
    if (m_Legend.SetCursor(area->viewport(), {at.x(), at.y()})) return true;
  }
  return false;
}

// Lets the user drag the label box and stores its new corner. True means that the click fell on
// the box and is used up, whether or not the box was moved.
bool CQvMontageView::TrackLabel(plat::Point client) {
  CQvWireData* wire = m_pMontageDocument ? m_pMontageDocument->GetWireData() : nullptr;
  CViewPoint* viewpoint = wire ? wire->GetCurrentViewpoint() : nullptr;
  if ((!m_pRunData && !viewpoint) || !m_Legend.GetBitmap() ||
      m_Legend.HitTest(client) != plat::RectTracker::hitMiddle)
    return false;
  // While this is set, a paint during the drag puts the dragged rectangle back after laying out
  // the box; see DrawLabel.
  m_bTrackingLabel = true;
  const bool tracked = m_Legend.Track(GetWidget(), client);
  m_bTrackingLabel = false;
  if (!tracked) return true;
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  plat::DC dc(&painter);
  // AfterTrack turns the dragged box into the logical position read below, and for that it needs
  // the mapping the box was drawn with.
  OnPrepareDC(&dc, nullptr);
  m_Legend.AfterTrack(dc);
  if (m_pRunData) {
    // The run keeps the corner in photograph pixels, its top counted from the top edge.
    double x = 0, y = 0;
    LogicalToPhoto({m_Legend.m_nPosX, m_Legend.m_nPosY}, x, y);
    m_pRunData->Left = static_cast<int32_t>(x);
    m_pRunData->Top = static_cast<int32_t>(m_Render.m_nPhotoHeight - y);
  } else {
    m_Legend.GetRelativePosition(&viewpoint->TitleLeft, &viewpoint->TitleTop);
  }
  if (m_pMontageDocument) {
    m_pMontageDocument->SetModifiedFlag(true);
    // Hint 1 has the views take viewpoint and run settings again without fetching the turbines.
    m_pMontageDocument->UpdateAllViews(1);
  }
  Invalidate();
  return true;
}

// Compares in device pixels, so a vertex is equally easy to hit at every zoom level. The zone
// found goes into m_nSelectedZone, -1 for none, and the vertex is returned; any earlier selection
// is lost.
int32_t CQvMontageView::HitTestVertex(plat::Point client) {
  m_Render.m_nSelectedZone = -1;
  m_bClosedPolygon = 1;
  if (!m_pRunData) return -1;
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  plat::DC dc(&painter);
  OnPrepareDC(&dc, nullptr);
  // Half a square's side: 3 pixels at a scale factor of 1, and 5 at 1.5, from 4.5 + 0.5.
  // DrawExclusionZones starts from the same figure, so what looks like a handle can be clicked.
  const int32_t half = static_cast<int32_t>(3 * GetGlobalVars().PixelScaleFactor + 0.5);
  int32_t zone = -1, vertex = -1;
  HitZoneVertex(m_pRunData->m_ExcZones, client.x, client.y, half,
                [&](double x, double y, int32_t& dx, int32_t& dy) {
                  plat::Point q = PhotoToLogical(x, y);
                  dc.LPtoDP(&q, 1);
                  dx = q.x, dy = q.y;
                },
                zone, vertex);
  m_Render.m_nSelectedZone = zone;
  return vertex;
}

void CQvMontageView::OnToggleSmoothText() {
  m_bSmoothText = !m_bSmoothText;
  plat::MessageBox(m_bSmoothText ? "Using Gdiplus for graphics." : "Not using Gdiplus for graphics.");
  OnInitialUpdate();
  Invalidate();
}

void CQvMontageView::OnFilePrintPreview() {
  // The preview lays out its page from the view's margins, scale and paper, so these are taken
  // from the page setup first.
  PreparePrintSettings();
  DoPrintPreview();
}
