#include "photomontage/ui/horizonview.h"

#include "foundation/ui/markersymbol.h"
#include "foundation/ui/progressbar.h"
#include "photomontage/lights/aviationlight.h"
#include "photomontage/ui/qvmontageseams.h"
#include "platform/messagebox.h"
#include "platform/ui/dc.h"

#include <QImage>
#include <QPainter>
#include <QProgressBar>

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kWireframePen = 2, kTurbinePen = 3, kMarkerPen = 5;

}  // namespace

CHorizonDCSink::CHorizonDCSink(plat::DC& dc, int32_t divisor, CGDevice* device)
    : m_dc(dc), m_nDivisor(std::max(divisor, 1)), m_pDevice(device) {}

CGDevice* CHorizonDCSink::Device() const { return m_pDevice && m_pDevice->IsOpen() ? m_pDevice : nullptr; }

void CHorizonDCSink::SetPen(int32_t kind, uint32_t colour, int32_t width) {
  m_dc.SelectPen(plat::Pen{plat::PS_SOLID, width, colour});
  if (CGDevice* d = Device()) {
    const int32_t pen = kind == penWireframe ? kWireframePen : kind == penTurbine ? kTurbinePen : kMarkerPen;
    d->SetPenColour(pen, plat::GetRValue(colour), plat::GetGValue(colour), plat::GetBValue(colour));
    d->ChangePen(pen);
  }
}

void CHorizonDCSink::SetBrush(uint32_t colour, bool hollow) {
  m_bHollow = hollow;
  m_dc.SelectBrush(plat::Brush{hollow ? plat::BS_NULL : plat::BS_SOLID, colour});
}

void CHorizonDCSink::SetSolidFill(bool on) {
  if (on == m_bSolidFill) return;
  m_bSolidFill = on;
  if (CGDevice* d = Device()) d->SetFillType(on ? CGDevice::kFillBlack : CGDevice::kFillWhite);
}

void CHorizonDCSink::MoveToAngle(int32_t x, int32_t y) {
  m_dc.MoveTo(x / m_nDivisor, y / m_nDivisor);
  if (CGDevice* d = Device()) d->MoveTo(d->MapX(x), d->MapY(y));
}

void CHorizonDCSink::LineToAngle(int32_t x, int32_t y) {
  m_dc.LineTo(x / m_nDivisor, y / m_nDivisor);
  if (CGDevice* d = Device()) d->LineTo(d->MapX(x), d->MapY(y));
}

void CHorizonDCSink::Polyline(const int32_t* x, const int32_t* y, int32_t n) {
  if (n < 1) return;
  std::vector<plat::Point> pts(n);
  for (int32_t i = 0; i < n; ++i) pts[i] = {x[i] / m_nDivisor, y[i] / m_nDivisor};
  m_dc.Polyline(pts.data(), n);
  if (CGDevice* d = Device()) {
    d->MoveTo(d->MapX(x[0]), d->MapY(y[0]));
    for (int32_t i = 1; i < n; ++i) d->LineTo(d->MapX(x[i]), d->MapY(y[i]));
  }
}

void CHorizonDCSink::FillPolygon(const int32_t* x, const int32_t* y, int32_t n) { Fill(x, y, n, true); }

void CHorizonDCSink::FillOnly(const int32_t* x, const int32_t* y, int32_t n) { Fill(x, y, n, false); }

void CHorizonDCSink::Fill(const int32_t* x, const int32_t* y, int32_t n, bool outline) {
  if (n < 2) return;
  std::vector<plat::Point> pts(n);
  for (int32_t i = 0; i < n; ++i) pts[i] = {x[i] / m_nDivisor, y[i] / m_nDivisor};
  m_dc.BeginPath();
  m_dc.MoveTo(pts[0].x, pts[0].y);
  for (int32_t i = 1; i < n; ++i) m_dc.LineTo(pts[i].x, pts[i].y);
  m_dc.LineTo(pts[0].x, pts[0].y);
  m_dc.EndPath();
  if (outline)
    m_dc.StrokeAndFillPath();
  else
    m_dc.FillPath();
  if (CGDevice* d = Device()) {
    d->BeginPolygon();
    d->MoveTo(d->MapX(x[0]), d->MapY(y[0]));
    for (int32_t i = 1; i < n; ++i) d->LineTo(d->MapX(x[i]), d->MapY(y[i]));
    d->ClosePolygon();
    d->EndPolygon();
    if (!m_bHollow) d->FillPolygon();
    if (outline) d->EdgePolygon();
  }
}

void CHorizonDCSink::Text(int32_t x, int32_t y, const std::string& text) {
  const unsigned old = m_dc.SetTextAlign(plat::TA_CENTER | plat::TA_TOP);
  m_dc.TextOut(x / m_nDivisor, y / m_nDivisor, text);
  m_dc.SetTextAlign(old);
  if (CGDevice* d = Device()) d->DrawLabelAt(x, y, text);
}

void CHorizonDCSink::MarkerSymbol(int32_t x, int32_t y, int32_t shape, int32_t size) {
  DrawMarkerSymbol(m_dc, shape, std::max(size / 2 / m_nDivisor, 1), 0, 0,
                   plat::Point{x / m_nDivisor, y / m_nDivisor});
}

int32_t CHorizonDCSink::TextWidth(const std::string& text) {
  return m_dc.GetTextExtent(text).cx * m_nDivisor;
}

int32_t CHorizonDCSink::TextHeight(const std::string& text) {
  return m_dc.GetTextExtent(text).cy * m_nDivisor;
}

void CHorizonDCSink::SetTextColour(uint32_t colour) { m_dc.SetTextColor(colour); }

CHorizonView::CHorizonView() {
  m_GetAviationLights = [this](int32_t farm) -> const CAviationLightList* {
    return m_pMontageDocument ? m_pMontageDocument->GetAviationLights(farm) : nullptr;
  };
}

CHorizonView::~CHorizonView() = default;

void CHorizonView::OnInitialUpdate() {
  plat::MessageBox("This is never called");
  LoadTerrain();
  plat::ScrollView::OnInitialUpdate();
  SetScrollSizes(plat::MM_TEXT, plat::Size{50, 50});
}

void CHorizonView::SetProgressBar(CProgressBar* bar) {
  if (!bar) {
    m_Progress = nullptr;
    return;
  }
  m_Progress = [bar](const std::string& text, int percent) {
    if (percent < 0) {
      bar->End();
    } else if (percent == 0) {
      bar->Start(text, 100);
    } else if (QProgressBar* p = bar->GetProgressCtrl()) {
      p->setValue(percent);
    }
  };
}

void CHorizonView::OnUpdate(plat::View*, long hint, void*) {
  if ((hint == 0 || m_bTiltedProjection || m_bPlaneProjection) && m_bLoaded) {
    TransformTerrain();
    UpdateTurbineHeights();
  }
  if (hint == 501) ReleaseViewData();
  Invalidate();
}

void CHorizonView::SetAngleWindow(plat::DC& dc, int32_t width, int32_t height) {
  CHorizonModel::SetAngleWindow(width, height);
  if (width > 0) m_dUnitsPerMM = double(m_nWinWidth) / width * dc.GetDeviceCaps(plat::LOGPIXELSX) / 25.4;
  const int32_t div = std::max(m_nDivisor, 1);
  dc.SetMapMode(plat::MM_ISOTROPIC);
  dc.SetWindowOrg(0, 0);
  dc.SetWindowExt(m_nWinWidth / div, m_nWinWidth / div);
  // A printed page holds the drawing where the page layout puts it, at its scale.
  const bool printing = dc.IsPrinting();
  if (printing && (!m_bPageLaidOut || m_bFitToPage))
    LayoutPage(dc.GetDeviceCaps(plat::LOGPIXELSX), dc.GetDeviceCaps(plat::LOGPIXELSY),
               dc.GetDeviceCaps(plat::HORZRES), dc.GetDeviceCaps(plat::VERTRES), m_nWinWidth / div,
               m_nWinHeight / div, true);
  m_bPageLaidOut = false;
  const int32_t across = printing ? m_nPageWidth : width;
  dc.SetViewportExt(across, -across);
  dc.SetViewportOrg(0, 0);
  plat::Point origin{-m_nWinLeft / div, -m_nWinTop / div};
  dc.LPtoDP(&origin, 1);
  if (printing) origin.x += m_nPageLeft, origin.y += m_nPageTop;
  dc.SetViewportOrg(origin.x, origin.y);
  if (printing) {
    // Nothing of the drawing reaches past its place on the page.
    const plat::Rect clip{m_nPageLeft - 1, m_nPageTop - 1, m_nPageRight + 1, m_nPageBottom + 1};
    dc.SelectClipRect(&clip);
  }
  if (m_pActiveDevice && m_pActiveDevice->IsOpen()) LayoutVectorPage(*m_pActiveDevice);
}

void CHorizonView::LayoutVectorPage(CGDevice& d) {
  if (m_nWinWidth <= 0 || m_nWinHeight <= 0) return;
  const double across = d.m_dPaperWidthLU - d.m_dMarginLeftLU - d.m_dMarginRightLU;
  const double down = d.m_dPaperHeightLU - d.m_dMarginTopLU - d.m_dMarginBottomLU;
  const int32_t div = std::max(m_nDivisor, 1);
  const double w = double(m_nWinWidth) / div, h = double(m_nWinHeight) / div;
  double t;
  if (m_bFitToPage)
    t = std::min(across / w, down / h);
  else  // a tenth of a millimetre is 1440 / 254 twips
    t = m_nScale / 100.0 * 1440.0 / 254.0 / std::max(d.m_dTwipsPerUnitX, 1e-9);
  const double x = (across - w * t) / 2, y = (down - h * t) / 2;
  d.m_dWinX1 = m_nWinLeft, d.m_dWinY1 = m_nWinBottom;
  d.m_dWinX2 = m_nWinRight, d.m_dWinY2 = m_nWinTop;
  if (w * t > 0 && h * t > 0) {
    d.m_dViewX1 = x, d.m_dViewY1 = y;
    d.m_dViewX2 = x + w * t, d.m_dViewY2 = y + h * t;
  }
  d.UpdateMapping();
}

void CHorizonView::OnPrepareDC(plat::DC* dc, plat::PrintInfo* info) {
  plat::ScrollView::OnPrepareDC(dc, info);
  dc->SetBkMode(plat::TRANSPARENT);
  dc->SelectStockObject(plat::BLACK_PEN);
  dc->SelectStockObject(plat::NULL_BRUSH);
  const plat::Rect client = GetClientRect();
  SetAngleWindow(*dc, client.Width(), client.Height());
}

void CHorizonView::DrawHorizon(plat::DC& dc) {
  if (!m_bLoaded) return;
  CHorizonDCSink sink(dc, m_nDivisor, m_pActiveDevice);
  if (m_bTransparentWire) {
    sink.SetSolidFill(m_bDeviceSolidFill);
    DrawTurbines(sink, 0);
    sink.SetSolidFill(false);
  }
  if (m_bAlternateRender && !m_NodeX.empty())
    DrawFilledTerrain(sink);
  else if (ViewWireFrame)
    DrawWireframe(sink);
  sink.SetSolidFill(m_bDeviceSolidFill);
  DrawTurbines(sink, 1);
  sink.SetSolidFill(false);
}

void CHorizonView::OnDraw(plat::DC* dc) { DrawHorizon(*dc); }

bool CHorizonView::DrawToImage(QImage& image) {
  if (!m_bLoaded || image.isNull()) return false;
  QPainter painter(&image);
  plat::DC dc(&painter, 96, 96);
  dc.SetBkMode(plat::TRANSPARENT);
  SetAngleWindow(dc, image.width(), image.height());
  DrawHorizon(dc);
  return true;
}
