// Printing and print preview of the map view: the page layout, the printing mapping, the
// masking outside the margins, the border and the page set-up's header and footer.
#include "mapview/ui/mapview.h"

#include "mapview/gridsteps.h"
#include "mapview/ui/dialogs/pagesetupgen.h"
#include "mapview/printlayout.h"
#include "platform/messagebox.h"

#include <QPrinter>

#include <algorithm>
#include <cstdlib>

namespace {

// One printer serves all views. It is built on first use and stays empty until
// SetHeaderFooterPrinter fills it, which PrintHeaderFooter checks for.
CMapView::HeaderFooterPrinter& HeaderFooter() {
  static CMapView::HeaderFooterPrinter printer;
  return printer;
}

// The settings are collected from the view at each use, so a change made by TakePageSetup counts
// from the next call on.
PrintSettings SettingsOf(const CMapView& v) {
  PrintSettings s;
  s.alignment = v.m_nAlignment;
  s.marginBottom = v.m_fMarginBottom;
  s.marginLeft = v.m_fMarginLeft;
  s.marginRight = v.m_fMarginRight;
  s.marginTop = v.m_fMarginTop;
  s.borderWidth = v.m_nBorderWidth;
  s.percent = v.m_nPrintPercent;
  s.fitToPage = v.m_bFitToPage;
  return s;
}

PrintDevice DeviceOf(const plat::DC& dc) {
  return {dc.GetDeviceCaps(plat::HORZRES), dc.GetDeviceCaps(plat::VERTRES),
          dc.GetDeviceCaps(plat::LOGPIXELSX), dc.GetDeviceCaps(plat::LOGPIXELSY)};
}

// Draws in device pixels for the scope (GDI's MM_TEXT at the context's resolution).
class DeviceUnits {
public:
  // The context's mapping is copied, then replaced by a plain one of the same resolution. The
  // destructor puts the copy back, so logical coordinates of the map are valid again only after
  // the scope ends.
  explicit DeviceUnits(plat::DC& dc) : dc_(dc), saved_(dc.Map()) {
    dc.Map() = plat::Mapping(saved_.DpiX(), saved_.DpiY());
  }
  ~DeviceUnits() { dc_.Map() = saved_; }

private:
  plat::DC& dc_;
  plat::Mapping saved_;
};

}  // namespace

void CMapView::SetHeaderFooterPrinter(HeaderFooterPrinter printer) {
  HeaderFooter() = std::move(printer);
}

// Every printed or previewed page starts from the screen scale; the screen gets it back
// when printing ends.
void CMapView::SwapPrintScale(bool printing) {
  if (printing) {
    // The first page saves the screen scale. Later pages go back to it, because CalcPrintLayout
    // overwrites m_nScale with the layout's scale and the next page would otherwise start from
    // that.
    if (!m_bScreenScaleSaved) {
      m_nScreenScale = m_nScale;
      m_bScreenScaleSaved = 1;
    } else {
      m_nScale = m_nScreenScale;
    }
  } else {
    RestoreScreenScale();
  }
}

void CMapView::RestoreScreenScale() {
  // Without a saved scale nothing happens, so a second call after printing has ended is harmless.
  // The region is reset along with the view because CalcPrintLayout had given it a print scale.
  if (!m_bScreenScaleSaved) return;
  m_nScale = m_nScreenScale;
  m_bScreenScaleSaved = 0;
  if (m_pMapRegion) m_pMapRegion->SetScale(ScaleMagnitude(m_nScale));
}

bool CMapView::OnPreparePrinting(plat::PrintInfo* info) {
  PrintSettings s = SettingsOf(*this);
  if (s.percent < 1) {
    plat::MessageBox("The print scale must be at least 1 percent.\n\nPlease check the page setup.",
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  // The margins can only be checked against a page size, so this test is left out while no printer
  // is active. PreparePrintDC makes the same test on the context itself.
  if (QPrinter* printer = ActivePrinter()) {
    PrintDevice d{printer->width(), printer->height(), printer->logicalDpiX(),
                  printer->logicalDpiY()};
    if (!CanPrint(d, s)) {
      plat::MessageBox(
          "The page margins leave no room to print the map.\n\nPlease check the page setup.", {},
          plat::Buttons::Ok, plat::Icon::Exclamation);
      return false;
    }
  }
  return DoPreparePrinting(info);
}

void CMapView::PreparePrintDC(plat::DC* dc) {
  dc->SetMapMode(plat::MM_ISOTROPIC);
  // The device sizes are cleared before the early returns: a width and height of 0 tell OnPrint to
  // leave the page out.
  m_nDevLeft = m_nDevRight = m_nDevTop = m_nDevBottom = m_nDevWidth = m_nDevHeight = 0;
  if (!m_pMapRegion) return;
  // Nothing is printed when the page has no room (the job was refused before).
  if (!CanPrint(DeviceOf(*dc), SettingsOf(*this))) return;
  const MapRect lr = m_pMapRegion->GetLogicalExtent();
  CalcPrintLayout(dc, lr.right - lr.left, lr.top - lr.bottom);
}

// The region's logical size follows the print scale, so it is taken again after the
// region has taken that scale.
void CMapView::CalcPrintLayout(plat::DC* dc, int32_t, int32_t) {
  CMapRegion* region = m_pMapRegion;
  if (!region) return;
  const PrintSettings s = SettingsOf(*this);
  const PrintDevice d = DeviceOf(*dc);
  // The region takes the view's scale first, since the metres per unit read next turn the window's
  // corner into map metres. With 2 metres per unit, a corner x of 500 and an origin of 1000, east
  // is 2000.
  region->SetScale(ScaleMagnitude(m_nScale));
  const double mpu = region->GetMetresPerUnit();
  const double east = m_ptWindowTopLeft.x * mpu + region->GetOriginX();
  const double north = m_ptWindowTopLeft.y * mpu + region->GetOriginY();
  const PrintLayout layout = ::CalcPrintLayout(*region, m_nScale, s, d, east, north);
  m_nScale = layout.scale;
  // The layout is computed on the region itself, so the logical extent is read only after that
  // call.
  KeepLogicalLayout(region->GetLogicalExtent());
  m_nDevLeft = layout.left;
  m_nDevRight = layout.right;
  m_nDevTop = layout.top;
  m_nDevBottom = layout.bottom;
  m_nDevWidth = layout.width;
  m_nDevHeight = layout.height;

  const PrintMapping pm = CalcPrintMapping(*region, layout, m_nBorderWidth);
  dc->SetWindowExt(pm.windowExt, pm.windowExt);
  // The negative vertical extent makes logical y grow upwards, as north does, while device y grows
  // downwards. Logical rectangles therefore have top above bottom in value.
  dc->SetViewportExt(pm.viewportExt, -pm.viewportExt);
  dc->SetViewportOrg(0, 0);
  dc->SetWindowOrg(pm.windowOrgX, pm.windowOrgY);
  // The clip is in device pixels and reaches past the layout by the mapping's clip margin. It is
  // set only while m_bPrinting is on.
  if (m_bPrinting) {
    plat::Rect clip{layout.left - pm.clipMargin, layout.top - pm.clipMargin,
                    layout.right + pm.clipMargin, layout.bottom + pm.clipMargin};
    dc->SelectClipRect(&clip);
  }
}

plat::Rect CMapView::GetPrintMarginRect(plat::DC* dc) const {
  // A printing context gives the page inside its margins, an export gives the current band from
  // (0, 0), and the screen gives the client area. All three are in device pixels.
  if (dc && dc->IsPrinting()) {
    MapRect r = PrintMarginRect(DeviceOf(*dc), SettingsOf(*this));
    return {r.left, r.top, r.right, r.bottom};
  }
  if (m_bExportMode) return {0, 0, m_nOutputWidthPixels, m_nBandHeight};
  return GetClientRect();
}

MapRect CMapView::GetPrintDrawRect(plat::DC* dc, const MapRect& logical) const {
  plat::Rect r = GetPrintMarginRect(dc);
  // The two extra pixels are added before the conversion, so they stay two device pixels at every
  // scale. The intersection then keeps the result inside the given logical rectangle.
  r = {r.left - 2, r.top - 2, r.right + 2, r.bottom + 2};
  plat::DeviceToLogicalRect(r, *dc);
  return IntersectMapRects({r.left, r.top, r.right, r.bottom}, logical);
}

void CMapView::DrawPrintBorder(plat::DC* dc) {
  if (!dc->IsPrinting() || !m_pMapRegion) return;
  const plat::Rect pr = GetPrintMarginRect(dc);
  {
    // The margins are device pixels, so the strips are filled in device units. The block has to
    // close before DeviceToLogicalRect below, which needs the map's mapping back.
    DeviceUnits units(*dc);
    const int32_t w = dc->GetDeviceCaps(plat::HORZRES), h = dc->GetDeviceCaps(plat::VERTRES);
    const uint32_t white = plat::Rgb(255, 255, 255);
    // The left and right strips run the full height and the other two fill the gap between them.
    // All reach 1000 pixels past the page, and together they cover what the map drew outside the
    // margins.
    dc->FillSolidRect({-1000, -1000, pr.left, h + 1000}, white);
    dc->FillSolidRect({pr.right, -1000, w + 1000, h + 1000}, white);
    dc->FillSolidRect({pr.left, -1000, pr.right, pr.top}, white);
    dc->FillSolidRect({pr.left, pr.bottom, pr.right, h + 1000}, white);
  }
  if (m_nBorderWidth < 1) return;
  // The border is thinned by the region's reduction but never below 1: a width of 6 with a
  // reduction of 4 gives 1, with a reduction of 2 it gives 3.
  const int32_t divisor = std::max(1, m_pMapRegion->GetReduction());
  const int32_t width = std::max(1, m_nBorderWidth / divisor);
  plat::Rect lp = pr;
  plat::DeviceToLogicalRect(lp, *dc);
  MapRect r = IntersectMapRects({lp.left, lp.top, lp.right, lp.bottom},
                                m_pMapRegion->GetLogicalExtent());
  // A pen is centred on its line, so the rectangle moves outwards by half the pen, rounded up, to
  // keep the border off the map. A width of 3 moves it by 2. Top is raised because logical y grows
  // upwards.
  const int32_t half = (width + 1) / 2;
  r.left -= half;
  r.right += half;
  r.top += half;
  r.bottom -= half;
  plat::Pen oldPen = dc->SelectPen({plat::PS_SOLID, width, plat::Rgb(0, 0, 0)});
  plat::Brush oldBrush = dc->SelectBrush(plat::StockBrush(plat::NULL_BRUSH));
  dc->Rectangle(r.left, r.top, r.right, r.bottom);
  dc->SelectPen(oldPen);
  dc->SelectBrush(oldBrush);
}

void CMapView::OnPrint(plat::DC* dc, plat::PrintInfo* info) {
  if (m_nDevWidth <= 0 && m_nDevHeight <= 0) return;  // refused page
  // The order matters: the border's white strips must cover the map's overflow, and the header and
  // footer come last because the strips would otherwise paint over them.
  OnDraw(dc);
  DrawPrintBorder(dc);
  PrintHeaderFooter(dc, info);
}

void CMapView::PrintHeaderFooter(plat::DC* dc, plat::PrintInfo* info) {
  if (!HeaderFooter() || !info) return;
  DeviceUnits units(*dc);
  // The header and footer may lie in the margins, which the clip from CalcPrintLayout would cut
  // away, so it is lifted first.
  dc->SelectClipRect(nullptr);
  HeaderFooter()(*dc, *info, *this);
}

void CMapView::TakePageSetup(const qvdlg::CPageSetupGen& page) {
  m_nAlignment = page.m_nLocation;
  m_fMarginBottom = page.m_fMargBottom;
  m_fMarginLeft = page.m_fMargLeft;
  m_fMarginRight = page.m_fMargRight;
  m_fMarginTop = page.m_fMargTop;
  m_nBorderWidth = page.m_nBorder;
  m_nPrintPercent = page.m_nScale;
  m_bFitToPage = page.m_nFitToPage;
}

void CMapView::OnEndPrinting(plat::DC* dc, plat::PrintInfo* info) {
  // The screen scale comes back before the scroll sizes are updated, so that they are not worked
  // out while m_nScale still holds a print scale.
  RestoreScreenScale();
  m_bPrinting = 0;
  m_bPreview = 0;
  UpdateScrollSizes();
}

void CMapView::OnEndPrintPreview() {
  RestoreScreenScale();
  m_bPrinting = 0;
  m_bPreview = 0;
  UpdateScrollSizes();
}
