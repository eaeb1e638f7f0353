/*
 * Runs a scrolling map view: it maps a region to the device, keeps scale, zoom and scroll position
 * consistent, and loads and saves the grid settings. The sign of m_nScale carries the zoom state:
 * positive is a chosen scale, negative one that UpdateScrollSizes refits to the window. Code that
 * changes the scale therefore goes on to UpdateScrollSizes, which renews the scroll range.
 * SetMapMapping is the one screen mapping that drawing, fitting and zooming share. Dialog results
 * go into the members first, and Invalidate then has the view redrawn from them.
 */
#include "mapview/ui/mapview.h"

#include "foundation/files/saturate.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibworld.h"
#include "mapdata/archive/mapcontrol.h"
#include "mapview/ui/dialogs/gridlabeldlg.h"
#include "mapview/ui/dialogs/gridspacingdlg.h"
#include "mapview/ui/dialogs/planedialog.h"
#include "mapview/ui/dialogs/zoomdlg.h"
#include "mapview/gridsteps.h"
#include "mapview/ui/rulerbar.h"
#include "platform/registry.h"
#include "terrain/levels/contourcontrol.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kGrid = "GRID";

// The zoom divisor of the drawing units (1, 2, 4 ...): how far the region had to reduce
// its scale to fit the logical range.
int32_t ZoomDivisor(const CMapRegion& r) { return std::max(1, r.GetReduction()); }

// A profile value that starts with a number; others leave the value as it was.
template <class T>
void ReadSetting(const char* key, T& value) {
  std::string s = plat::GetProfileString(kGrid, key, "");
  long long v = 0;
  if (!s.empty() && std::sscanf(s.c_str(), "%lld", &v) == 1) value = static_cast<T>(v);
}

template <class T>
void WriteSetting(const char* key, T value) {
  char buf[32];
  // The value passes through int32_t, so an unsigned 4294967295 is stored as -1, and the cast in
  // ReadSetting brings the same 32 bits back.
  std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(static_cast<int32_t>(value)));
  plat::WriteProfileString(kGrid, key, buf);
}

}  // namespace

CMapView::CMapView() : m_pContourControl(std::make_unique<CContourControl>()) {
  m_GridFont = DefaultGridFont();
  // Points at the view's own font, so a font that LoadSettings puts into m_GridFont is used
  // without setting the pointer again.
  m_pGridFont = &m_GridFont;
  m_SavedRegion.SetRegion(0, 0, 1000, 1000);
  // Comes after the defaults, which stay in force wherever the profile has no usable value. It
  // also writes into the contour control, which must exist by now.
  LoadSettings();
}

CMapView::~CMapView() {
  SaveSettings();
  ResetMapControl();
  CloseBackgroundMap();
  CloseMapArchive();
}

plat::LogFont CMapView::DefaultGridFont() { return ::DefaultGridFont(); }

// ---------------------------------------------------------------- settings

void CMapView::LoadSettings() {
  ReadSetting("Grid", m_nGridMode);
  ReadSetting("GridKm", m_nGridKm);
  ReadSetting("GridMm", m_nGridMm);
  ReadSetting("GridMinor", m_bUserMinorGrid);
  ReadSetting("GridLabel", m_nGridLabel);
  ReadSetting("GridLabelKm", m_nGridLabelKm);
  ReadSetting("GridMajorColour", m_crGridMajor);
  ReadSetting("GridMinorColour", m_crGridMinor);
  ReadSetting("ContourColour", m_pContourControl->m_crLineColour);
  ReadSetting("ShadeScale", m_pContourControl->m_nColourScale);
  ReadSetting("GridFontFixed", m_bGridFontFixed);
  ReadSetting("GridFontColour", m_crGridFontColour);
  std::string font = plat::GetProfileString(kGrid, "GridFont", "");
  if (!font.empty()) {
    // Parsed into a copy, so that a stored font that cannot be read leaves the default untouched.
    // The face name has a key of its own.
    plat::LogFont lf = m_GridFont;
    if (plat::ParseLogFont(font, lf)) {
      plat::SetFaceName(lf, plat::GetProfileString(kGrid, "GridFace", ""));
      m_GridFont = lf;
    }
  }
}

void CMapView::SaveSettings() {
  WriteSetting("Grid", m_nGridMode);
  WriteSetting("GridKm", m_nGridKm);
  WriteSetting("GridMm", m_nGridMm);
  WriteSetting("GridMinor", m_bUserMinorGrid);
  WriteSetting("GridLabel", m_nGridLabel);
  WriteSetting("GridLabelKm", m_nGridLabelKm);
  WriteSetting("GridMajorColour", m_crGridMajor);
  WriteSetting("GridMinorColour", m_crGridMinor);
  WriteSetting("ContourColour", m_pContourControl->m_crLineColour);
  WriteSetting("ShadeScale", m_pContourControl->m_nColourScale);
  WriteSetting("GridFontFixed", m_bGridFontFixed);
  WriteSetting("GridFontColour", m_crGridFontColour);
  plat::WriteProfileString(kGrid, "GridFont", plat::FormatLogFont(m_GridFont));
  plat::WriteProfileString(kGrid, "GridFace", m_GridFont.lfFaceName);
}

// ---------------------------------------------------------------- view slots

void CMapView::OnInitialUpdate() {
  plat::ScrollView::OnInitialUpdate();
  const qv::GlobalVars& gv = GetGlobalVars();
  m_nTenthMMPerInch = gv.TenthMMPerInch;
  m_nTenthMMPerInch100 = gv.TenthMMPerInch * 100;
  m_nPixPerInch = gv.PixPerInch;
  m_nPixPerInch100 = gv.PixPerInch * 100;
  m_nScreenWidth = gv.ScreenWidthTenthMM;
  m_nScreenHeight = gv.ScreenHeightTenthMM;
  m_nPageWidth = m_nScreenWidth;
  m_nPageHeight = m_nScreenHeight;
  UpdateScrollSizes();
  Invalidate();
}

void CMapView::OnUpdate(plat::View* sender, long hint, void* hintObject) {
  FindRulers();
  plat::ScrollView::OnUpdate(sender, hint, hintObject);
}

void CMapView::FindRulers() {
  QWidget* w = GetWidget();
  if (!w) return;
  QWidget* top = w->window();
  m_pHorzRuler = FindRulerBar(top, kHorzRulerId);
  m_pVertRuler = FindRulerBar(top, kVertRulerId);
}

void CMapView::OnPrepareDC(plat::DC* dc, plat::PrintInfo* info) {
  plat::ScrollView::OnPrepareDC(dc, info);
  dc->SetBkMode(plat::TRANSPARENT);
  dc->SelectStockObject(plat::BLACK_PEN);
  dc->SelectStockObject(plat::NULL_BRUSH);
  const bool printing = dc->IsPrinting();
  // A preview also draws on a printing device context, but sets m_bPreview and not m_bPrinting.
  // Without print info both stay 0.
  m_bPreview = printing && info && info->m_bPreview ? 1 : 0;
  m_bPrinting = printing && info && !info->m_bPreview ? 1 : 0;
  SwapPrintScale(printing);
  if (printing) {
    PreparePrintDC(dc);
    if (info && m_nDevWidth <= 0) info->m_bContinuePrinting = false;
  } else {
    // An export covers the whole region from its corner, so the scroll offset must not shift it.
    PrepareMapDC(dc, !m_bExportMode);
  }
}

void CMapView::OnDraw(plat::DC* dc) {
  CalcGridSteps(dc);
  // The flag holds for one draw only: a background that is already there is skipped once, and the
  // next draw paints it again.
  if (!m_bBackgroundDrawn) DrawBackground(dc);
  m_bBackgroundDrawn = 0;
  DrawGridAndLabels(dc);
}

// Brings the view back to having no grid data. The level arrays are freed and their count set to 0
// together, so that the count never refers to freed levels.
void CMapView::ResetMapControl() {
  CContourControl& cc = *m_pContourControl;
  cc.FreeLineLevels();
  cc.FreeShadeArrays();
  cc.m_nLineLevelCount = 0;
  cc.m_dLineInterval = 0;
  // With lines and shading both off no contour display would be chosen, so lines are turned on.
  if (!cc.m_bLines && !cc.m_bShading) cc.m_bLines = 1;
  m_bHasGridData = 0;
  m_pGridFont = &m_GridFont;
  m_dHeightFactor = 1.0;
  m_bScaled = 0;
  m_bNoGridLayers = 0;
  // The range starts inverted, with the minimum above the maximum, so that a running minimum and
  // maximum can start from the first ordinary value.
  m_fDataMin = 1.0e20f;
  m_fDataMax = -1.0e20f;
  m_BlendList.clear();
}

void CMapView::KeepLogicalLayout(const MapRect& lr) {
  m_nLogLeft = lr.left;
  m_nLogRight = lr.right;
  m_nLogBottom = lr.bottom;
  m_nLogTop = lr.top;
  // Logical y grows upwards, so the height is top minus bottom.
  m_nLogWidth = lr.right - lr.left;
  m_nLogHeight = lr.top - lr.bottom;
}

CMapRegion* CMapView::DrawRegion() { return m_bExportMode ? &m_SavedRegion : m_pMapRegion; }

// ---------------------------------------------------------------- mapping

namespace {

// The screen mapping: one logical unit is zoom divisor x 0.1 mm at the pixels per inch.
void SetMapMapping(plat::Mapping& m, const CMapRegion& region, int32_t pixPerInch100,
                   int32_t tenthMMPerInch100, plat::Point scroll) {
  // Both extents stand for the same 100 inches: at 96 pixels per inch the viewport gets 9600
  // pixels and the window 25400 tenths of a millimetre.
  m.SetMapMode(plat::MM_ISOTROPIC);
  int32_t h = std::max(1, pixPerInch100), g = std::max(1, tenthMMPerInch100);
  // Halving both keeps their ratio while it brings them into range: 40000 and 25400 become 20000
  // and 12700.
  while (h > 32000 || g > 32000) {
    h = std::max(1, h / 2);
    g = std::max(1, g / 2);
  }
  // A divisor of 2 halves the window extent, so each logical unit covers twice as many pixels.
  // This makes up for the reduced scale of the region.
  g = std::max(1, g / ZoomDivisor(region));
  m.SetWindowExt(g, g);
  // The negative height turns the y axis round, since logical y grows upwards and device y
  // downwards.
  m.SetViewportExt(h, -h);
  const MapRect lr = region.GetLogicalExtent();
  // Puts the region's top left corner on the device origin, moved back by the scroll offset.
  m.SetWindowOrg(lr.left, lr.top);
  m.SetViewportOrg(-scroll.x, -scroll.y);
}

}  // namespace

void CMapView::PrepareMapDC(plat::DC* dc, bool applyScroll) {
  dc->SetMapMode(plat::MM_ISOTROPIC);
  CMapRegion* region = m_pMapRegion;
  if (!region) return;
  if (m_nScale == 0) m_nScale = 1;
  // The scale has to be set before the extent is read, because the extent and the zoom divisor
  // used by SetMapMapping both follow from it.
  region->SetScale(ScaleMagnitude(m_nScale));
  const MapRect lr = region->GetLogicalExtent();
  KeepLogicalLayout(lr);
  plat::Point scroll = applyScroll ? DeviceScrollOffset() : plat::Point{};
  SetMapMapping(dc->Map(), *region, m_nPixPerInch100, m_nTenthMMPerInch100, scroll);
  plat::Rect clip{lr.left, lr.top, lr.right, lr.bottom};
  plat::LogicalToDeviceRect(clip, *dc);
  // Min and max put the edges in order whatever the direction of the axes. The extra pixel on each
  // side keeps lines on the region's edge from being clipped away.
  clip = {std::min(clip.left, clip.right) - 1, std::min(clip.top, clip.bottom) - 1,
          std::max(clip.left, clip.right) + 1, std::max(clip.top, clip.bottom) + 1};
  dc->SelectClipRect(&clip);
  plat::Point origin{0, 0};
  plat::DeviceToLogicalPoint(origin, *dc);
  m_ptWindowTopLeft = origin;
  if (m_bExportMode) m_rcExport = lr;
}

// ---------------------------------------------------------------- scale and zoom

void CMapView::UpdateScrollSizes() {
  // Brings everything that depends on the scale or the window size up to date. A negative scale is
  // first refitted so that the whole region shows; then the region, the scroll range and the
  // window's logical corner follow from the result.
  m_bRebuildScreenBitmap = 1;
  CMapRegion* region = m_pMapRegion;
  if (!region) return;
  // Each fit starts from the base scale and not from the last fitted one, so rounding errors do
  // not add up over repeated resizing.
  if (m_nScale < 0) m_nScale = -std::max(1, region->GetScaleBase());
  auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget());
  if (m_nScale < 0) {
    const int32_t scale = ScaleMagnitude(m_nScale);
    region->SetScale(scale);
    plat::Mapping m;
    SetMapMapping(m, *region, m_nPixPerInch100, m_nTenthMMPerInch100, {});
    const MapRect lr = region->GetLogicalExtent();
    const int64_t lw = lr.right - lr.left, lh = lr.top - lr.bottom;
    plat::Rect client = GetClientRect();
    int32_t cw = 0, ch = 0;
    if (area) {
      QRect all = area->contentsRect();  // the client without scroll bars
      cw = all.width();
      ch = all.height();
    }
    // The size is kept a little below the client area, so that rounding does not make the fitted
    // map large enough to need scroll bars. The margin grows with the icon scale: 2 pixels up to
    // 199 percent, 3 from 200.
    if (cw >= client.Width()) --cw;
    if (ch >= client.Height()) --ch;
    const int32_t iconScale = GetGlobalVars().SmallIconScale;
    const int32_t margin = iconScale > 99 ? iconScale / 100 + 1 : 2;
    if (cw > margin) cw -= margin;
    if (ch > margin) ch -= margin;
    plat::Size lc = m.DPtoLP(plat::Size{std::max(0, cw), std::max(0, ch)});
    // The scale is a denominator, so a larger number gives a smaller map. A region 3000 units wide
    // in a window of 1500 turns 25000 into 50000. The larger result of the two directions makes
    // both fit, and a window size of 0 leaves the base scale.
    int64_t fx = lc.cx > 0 ? scale * lw / lc.cx : scale;
    int64_t fy = lc.cy > 0 ? scale * lh / lc.cy : scale;
    int64_t fitted = std::max(fx, fy);
    fitted = std::clamp<int64_t>(fitted, 1, INT32_MAX);
    // Stored negative again, so that the next call refits it.
    m_nScale = -static_cast<int32_t>(fitted);
  }
  if (m_nScale == 0) m_nScale = 1;
  region->SetScale(ScaleMagnitude(m_nScale));

  plat::Mapping m;
  SetMapMapping(m, *region, m_nPixPerInch100, m_nTenthMMPerInch100, {});
  const MapRect lr = region->GetLogicalExtent();
  plat::Size total = m.LPtoDP(plat::Size{lr.right - lr.left, lr.top - lr.bottom});
  // The scroll range is in pixels, so scroll positions are device units and not logical ones.
  SetScrollSizes(plat::MM_TEXT, total);
  // Read only after the new range is set, as that can change the scroll position.
  plat::Point scroll = DeviceScrollOffset();
  SetMapMapping(m, *region, m_nPixPerInch100, m_nTenthMMPerInch100, scroll);
  m_ptWindowTopLeft = m.DPtoLP(plat::Point{0, 0});
  Invalidate();
}

// The zoom is a factor on the base scale: a base of 50000 at 2.5 gives 20000. Zero or less keeps
// the magnitude but turns the sign negative, which makes UpdateScrollSizes fit the map to the
// window.
void CMapView::SetZoomScale(double zoom) {
  if (!m_pMapRegion) return;
  if (zoom <= 0) {
    m_nScale = -ScaleMagnitude(m_nScale);
  } else {
    const double base = m_pMapRegion->GetScaleBase();
    // Past this limit the scale goes straight to 1. A base of 0 ends here too, and so does a zoom
    // whose quotient would be below 1.
    if (zoom > base / ZoomDivisor(*m_pMapRegion))
      m_nScale = 1;
    else
      m_nScale = SaturateToInt32(std::trunc(base / zoom));
    if (m_nScale == 0) m_nScale = 1;
  }
  UpdateScrollSizes();
  Invalidate();
}

void CMapView::ZoomWithDialog() {
  if (!m_pMapRegion) return;
  // In 64 bits, because a base scale above about 21 million times 100 would overflow 32 bits.
  int64_t percent =
      static_cast<int64_t>(m_pMapRegion->GetScaleBase()) * 100 / ScaleMagnitude(m_nScale);
  qvdlg::CZoomDlg dlg(GetWidget());
  dlg.m_nZoom = percent < 1 || percent > 30000 ? 100 : static_cast<int32_t>(percent);
  // Text without a leading number is read as 0 percent, and SetZoomScale takes that as fitting the
  // map to the window.
  if (dlg.DoModal() == plat::IdOk) SetZoomScale(dlg.m_nZoom / 100.0);
}

bool CMapView::BeginDragScroll(plat::Point device) {
  // A fitted map, whose scale is negative, already shows as a whole and is not dragged.
  if (!m_bActiveScroll || m_nScale <= 0) return false;
  m_bDragScroll = 1;
  m_ptDrag = device;
  return true;
}

void CMapView::DragScrollTo(plat::Point device) {
  if (!m_bDragScroll) return;
  const plat::Point at = GetScrollPosition();
  // The map follows the pointer: a move of 10 pixels to the right lowers the scroll position by
  // 10, and 0 is the lowest.
  ScrollToPosition(
      {std::max(at.x - (device.x - m_ptDrag.x), 0), std::max(at.y - (device.y - m_ptDrag.y), 0)});
  m_ptDrag = device;
}

bool CMapView::EndDragScroll() {
  const bool was = m_bDragScroll != 0;
  m_bDragScroll = 0;
  return was;
}

// Doubles or halves the map and scrolls so that the clicked point comes to the middle of the
// window where the edges allow it. Distances are multiplied by f to get the layout after the zoom,
// and then kept as shares of the whole, because the new size in pixels is known only after
// UpdateScrollSizes.
void CMapView::ZoomAtPoint(bool zoomIn, plat::Point client) {
  CMapRegion* region = m_pMapRegion;
  if (!region) return;
  region->SetScale(ScaleMagnitude(m_nScale));
  plat::Mapping m;
  SetMapMapping(m, *region, m_nPixPerInch100, m_nTenthMMPerInch100, DeviceScrollOffset());
  const plat::Rect cr = GetClientRect();
  const plat::Size win = m.DPtoLP(plat::Size{cr.Width(), cr.Height()});
  const plat::Point p = m.DPtoLP(client);
  const MapRect lr = region->GetLogicalExtent();
  // Distances from the region's west and south edges, in logical units.
  double px = p.x - lr.left, py = p.y - lr.bottom;
  double right = lr.right - lr.left, top = lr.top - lr.bottom;
  int32_t scale = ScaleMagnitude(m_nScale);
  const double f = zoomIn ? 2.0 : 0.5;
  // Zooming in halves the denominator, such as 50000 to 25000. Doubling stops at INT32_MAX instead
  // of overflowing.
  scale = zoomIn ? scale / 2 : (scale > INT32_MAX / 2 ? INT32_MAX : scale * 2);
  if (scale == 0) scale = 1;
  px *= f;
  py *= f;
  right *= f;
  top *= f;
  const double hw = win.cx / 2.0, hh = win.cy / 2.0;
  // The scroll position as a share of the whole map (0 start, 1 end).
  double sx, sy;
  // With a window 1000 wide, a zoomed map of 4000 and the point at 1500, the share is (1500 - 500)
  // / 4000 = 0.25. A map less than 100 units wider than the window stays at its start.
  if (px < hw || right < win.cx + 100)
    sx = 0;
  else if (px <= right - hw)
    sx = (px - hw) / right;
  else
    sx = 1;
  // Scrolling counts from the top but py from the south edge, so top - py is the distance below
  // the north edge.
  if (top - py < hh || top < win.cy + 100)
    sy = 0;
  else if (py >= hh)
    sy = (top - py - hh) / top;
  else
    sy = 1;
  // Stored positive, so zooming at a point ends the fitting to the window.
  m_nScale = scale;
  UpdateScrollSizes();
  const plat::Size total = GetTotalSize();
  ScrollToPosition({static_cast<int32_t>(sx * total.cx), static_cast<int32_t>(sy * total.cy)});
  Invalidate();
}

void CMapView::OnHScroll(int code, int pos) {
  // The ruler sees the scroll first, and when TrackScroll answers true the base class does not
  // scroll.
  if (m_pHorzRuler && !m_bNoRulerTracking && m_pHorzRuler->TrackScroll(this, code, pos, true))
    return;
  plat::ScrollView::OnHScroll(code, pos);
}

void CMapView::OnVScroll(int code, int pos) {
  if (m_pVertRuler && !m_bNoRulerTracking && m_pVertRuler->TrackScroll(this, code, pos, false))
    return;
  plat::ScrollView::OnVScroll(code, pos);
}

// ---------------------------------------------------------------- grid settings

void CMapView::SetGridMode(int32_t mode) {
  // A mode out of range keeps the old one, and the dialog still opens if that is 3. Cancel leaves
  // mode 3 with the previous spacings.
  if (mode >= 0 && mode <= 3) m_nGridMode = mode;
  if (m_nGridMode == 3) {
    qvdlg::CGridSpacingDlg dlg(GetWidget());
    dlg.m_nMajorKm = m_nGridKm;
    dlg.m_nMinorM = m_nGridMm;
    dlg.m_bMinor = m_bUserMinorGrid;
    if (dlg.DoModal() == plat::IdOk) {
      m_nGridKm = dlg.m_nMajorKm;
      m_nGridMm = dlg.m_nMinorM;
      m_bUserMinorGrid = dlg.m_bMinor;
    }
  }
  Invalidate();
}

void CMapView::EditGridLabels() {
  // The dialog edits a copy, so Cancel leaves the font in use as it was. OK also makes m_pGridFont
  // point at the view's own font again.
  plat::LogFont font = *m_pGridFont;
  qvdlg::CGridLabelDlg dlg(GetWidget());
  dlg.m_nLabelMode = m_nGridLabel;
  dlg.m_nInterval = m_nGridLabelKm;
  dlg.m_bFixedSize = m_bGridFontFixed;
  dlg.m_pFont = &font;
  dlg.m_crColour = m_crGridFontColour;
  if (dlg.DoModal() != plat::IdOk) return;
  m_nGridLabel = dlg.m_nLabelMode;
  m_nGridLabelKm = dlg.m_nInterval;
  m_bGridFontFixed = dlg.m_bFixedSize;
  m_crGridFontColour = dlg.m_crColour;
  m_GridFont = font;
  m_pGridFont = &m_GridFont;
  Invalidate();
}

// ---------------------------------------------------------------- contours and planes

namespace {

// Hands the data range to the contour control in raw and in converted units: a factor of 0.5 turns
// a raw maximum of 10 into 20. It runs before EditSettings and SetLevels, so that they find the
// current range.
void GiveContourSettings(CMapView& v) {
  CContourControl& cc = *v.m_pContourControl;
  // Heights are contoured on linear levels.
  if (v.m_nDataKind == 1) cc.m_bLogarithmic = 0;
  double factor = v.m_dHeightFactor;
  // A factor of 0 counts as unscaled, like 1, since the range is divided by it below.
  if (std::fabs(factor - 1.0) > DBL_EPSILON && factor != 0.0) {
    cc.m_bScaled = 1;
  } else {
    cc.m_bScaled = 0;
    factor = 1.0;
  }
  cc.m_dUnitFactor = factor;
  cc.m_dRawMin = v.m_fDataMin;
  cc.m_dRawMax = v.m_fDataMax;
  cc.m_dDataMin = v.m_fDataMin / factor;
  cc.m_dDataMax = v.m_fDataMax / factor;
  cc.m_bBackgroundMap = v.m_bShowBackground && v.m_bBackgroundLoaded ? 1 : 0;
}

}  // namespace

void CMapView::EditContourSettings() {
  GiveContourSettings(*this);
  m_pContourControl->EditSettings();
  Invalidate();
}

void CMapView::UpdateGridContourDisplay() {
  GiveContourSettings(*this);
  m_pContourControl->SetLevels(false);
}

void CMapView::RunPlaneDialog(int32_t& plane, int32_t dimensions, const int32_t* sizes) {
  qvdlg::CPlaneDialog dlg(GetWidget());
  dlg.m_nPlane = plane;
  dlg.m_nDimensions = dimensions;
  dlg.m_pSizes = sizes;
  // Only OK with a different plane changes the caller's value and redraws the view.
  if (dlg.DoModal() == plat::IdOk && dlg.m_nPlane != plane) {
    plane = dlg.m_nPlane;
    Invalidate();
  }
}

void CMapView::FillBlendSettings(CDIBBlend& blend) const {
  const CContourControl& cc = *m_pContourControl;
  blend.m_nKind = 0;
  blend.m_nOption1 = cc.m_bOpaque;
  blend.m_nOption2 = cc.m_bAndBlend;
  blend.m_nPercent1 = cc.m_nTransparency;
  blend.m_nPercent2 = cc.m_nIntensity;
}

// ---------------------------------------------------------------- paint messages

void CMapView::PostPaintMessage(const std::string& text, plat::Icon icon) {
  // Painting can repeat before the boxes are shown, so a text that is already waiting is not
  // queued again.
  for (const PaintMessage& m : m_PaintMessages)
    if (m.text == text) return;
  m_PaintMessages.push_back({text, icon});
  // One pending timer serves the whole queue. Without a widget the flag stays false, and the next
  // new text tries again.
  if (m_bPaintMessagesPosted) return;
  if (QWidget* w = GetWidget()) {
    m_bPaintMessagesPosted = true;
    // The widget as context: no call after the view's window has gone.
    QTimer::singleShot(0, w, [this] { ShowPaintMessages(); });
  }
}

bool CMapView::ShowPaintMessages() {
  // Cleared before the boxes open, so that a message posted meanwhile starts a timer of its own.
  m_bPaintMessagesPosted = false;
  if (m_PaintMessages.empty()) return false;
  std::vector<PaintMessage> shown;
  // The queue is emptied by a swap because a message box runs an event loop, in which painting can
  // add to m_PaintMessages. Looping over that vector directly could leave the iterators invalid.
  shown.swap(m_PaintMessages);
  for (const PaintMessage& m : shown) plat::MessageBox(m.text, {}, plat::Buttons::Ok, m.icon);
  return true;
}
