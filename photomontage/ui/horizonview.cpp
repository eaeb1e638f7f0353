/*
 * Draws the horizon engine's terrain and turbines on a device context, and repeats moves, lines
 * and polygons on an open vector device. A drawing runs in two stages. First the angle window is
 * widened or narrowed and mapped onto the target, which sets the context's extents and origin, the
 * page layout and the vector device's view; then DrawHorizon builds a short-lived sink that turns
 * the engine's angles into logical units. Mapping must therefore come before drawing, and the sink
 * and the mapping must use the same divisor. The kept photograph window is shared state: level-1
 * targets refresh it, while a whole-picture target drawn during zoom borrows it and the next
 * zoomed screen window puts it back.
 */
#include "photomontage/ui/horizonview.h"

#include "foundation/ui/markersymbol.h"
#include "foundation/ui/progressbar.h"
#include "photomontage/lights/aviationlight.h"
#include "photomontage/ui/qvmontageseams.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"

#include <QImage>
#include <QPainter>
#include <QProgressBar>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Pen numbers on the vector device, picked in SetPen from the sink's pen kind; a kind that is
// neither wireframe nor turbine takes the marker pen.
constexpr int32_t kWireframePen = 2, kTurbinePen = 3, kMarkerPen = 5;

// A smooth label's width: the text's typographic width widened by half a character.
double SmoothLabelWidth(plat::DC& dc, const std::string& text) {
  // Ten characters widen the measured width by 10.5 / 10, which is 5 %. The text must not be
  // empty, or this divides by zero; both callers return early for that.
  return dc.GpMeasureString(text) * (text.size() + 0.5) / text.size();
}

plat::Rect Normalised(const plat::Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

}  // namespace

// Swaps the red and blue bytes and fills the alpha byte: 0x123456 becomes 0xFF563412. The input's
// own top byte is dropped.
uint32_t OpaqueArgb(uint32_t c) { return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

// The divisor is raised to at least 1 here because the drawing methods divide by it without a
// check.
CHorizonDCSink::CHorizonDCSink(plat::DC& dc, int32_t divisor, CGDevice* device)
    : m_dc(dc), m_nDivisor(std::max(divisor, 1)), m_pDevice(device) {}

// Openness is asked at each call, not once at construction, so mirroring starts and stops with the
// device's output. Callers need only test for null.
CGDevice* CHorizonDCSink::Device() const { return m_pDevice && m_pDevice->IsOpen() ? m_pDevice : nullptr; }

void CHorizonDCSink::SetPen(int32_t kind, uint32_t colour, int32_t width) {
  // The colour reference goes to the context as it is, while the device takes separate red, green
  // and blue values for the numbered pen before switching to it. The width reaches the context
  // only; the device's width is set in BeginDevicePass.
  m_dc.SelectPen(plat::Pen{plat::PS_SOLID, width, colour});
  if (CGDevice* d = Device()) {
    const int32_t pen = kind == penWireframe ? kWireframePen : kind == penTurbine ? kTurbinePen : kMarkerPen;
    d->SetPenColour(pen, plat::GetRValue(colour), plat::GetGValue(colour), plat::GetBValue(colour));
    d->ChangePen(pen);
  }
}

void CHorizonDCSink::SetBrush(uint32_t colour, bool hollow) {
  // Remembered for the vector device, which has no brush selected here: Fill reads the flag to
  // decide whether to fill there. The context follows its selected brush instead.
  m_bHollow = hollow;
  m_dc.SelectBrush(plat::Brush{hollow ? plat::BS_NULL : plat::BS_SOLID, colour});
}

void CHorizonDCSink::MoveToAngle(int32_t x, int32_t y) {
  // The context gets whole logical units, truncated towards zero (angle 157 with divisor 10
  // becomes 15), while the device maps the undivided angle and so keeps the finer position.
  m_dc.MoveTo(x / m_nDivisor, y / m_nDivisor);
  if (CGDevice* d = Device()) d->MoveTo(d->MapX(x), d->MapY(y));
}

void CHorizonDCSink::LineToAngle(int32_t x, int32_t y) {
  m_dc.LineTo(x / m_nDivisor, y / m_nDivisor);
  if (CGDevice* d = Device()) d->LineTo(d->MapX(x), d->MapY(y));
}

void CHorizonDCSink::Polyline(const int32_t* x, const int32_t* y, int32_t n) {
  // Guards the x[0] and y[0] read below. A single point passes and only moves the device's pen.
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

// Shared by FillPolygon and FillOnly, which differ in whether the edge is stroked. The outline is
// closed back to the first point here, so callers need not repeat it. Fewer than two points draw
// nothing.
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
  // The old alignment is put back after the text, so other drawing on the same context is not
  // shifted.
  const unsigned old = m_dc.SetTextAlign(plat::TA_CENTER | plat::TA_TOP);
  m_dc.TextOut(x / m_nDivisor, y / m_nDivisor, text);
  m_dc.SetTextAlign(old);
  if (CGDevice* d = Device()) d->DrawLabelAt(x, y, text);
}

void CHorizonDCSink::MarkerSymbol(int32_t x, int32_t y, int32_t shape, int32_t size) {
  // The helper gets half the size in logical units, never less than 1: size 100 with divisor 10
  // gives 5, and size 10 would give 0 but is raised to 1.
  DrawMarkerSymbol(m_dc, shape, std::max(size / 2 / m_nDivisor, 1), 0, 0,
                   plat::Point{x / m_nDivisor, y / m_nDivisor});
}

int32_t CHorizonDCSink::TextWidth(const std::string& text) {
  // Multiplied back by the divisor, so the engine measures text in the same angle units it uses
  // for positions.
  return m_dc.GetTextExtent(text).cx * m_nDivisor;
}

int32_t CHorizonDCSink::TextHeight(const std::string& text) {
  return m_dc.GetTextExtent(text).cy * m_nDivisor;
}

void CHorizonDCSink::BeginDevicePass(int32_t pen, int32_t width, int32_t fillType) {
  CGDevice* d = Device();
  if (!d) return;
  // The device's pen and width go on a stack, so passes may nest; each EndDevicePass restores the
  // latest pair. Nothing is pushed without an open device, so the device should stay open from the
  // start of a pass to its end.
  m_SavedPens.emplace_back(d->m_nPen, d->m_nPenWidth);
  d->m_nPenWidth = std::clamp(width, 1, 28);
  d->SetPenWidth(d->m_nPenWidth);
  d->ChangePen(pen);
  // Fill type 0 means leave the device's current one alone.
  if (fillType) d->SetFillType(fillType);
}

void CHorizonDCSink::EndDevicePass() {
  CGDevice* d = Device();
  if (!d || m_SavedPens.empty()) return;
  const auto [pen, width] = m_SavedPens.back();
  m_SavedPens.pop_back();
  d->m_nPenWidth = width;
  d->SetPenWidth(width);
  d->ChangePen(pen);
}

void CHorizonDCSink::SetTextColour(uint32_t colour) { m_dc.SetTextColor(colour); }

void CHorizonDCSink::SetTextBackground(uint32_t colour, bool opaque) {
  m_dc.SetBkColor(colour);
  m_dc.SetBkMode(opaque ? plat::OPAQUE : plat::TRANSPARENT);
}

bool CHorizonDCSink::BeginSmooth() {
  // A vector device gets the plain drawing.
  if (Device()) return false;
  m_dc.GpSetSmoothing(true);
  // Remembers that smoothing was turned on here, so that EndSmooth after a refused BeginSmooth
  // leaves the context untouched.
  return m_bSmooth = true;
}

void CHorizonDCSink::EndSmooth() {
  if (m_bSmooth) m_dc.GpSetSmoothing(false);
  m_bSmooth = false;
}

void CHorizonDCSink::SmoothPolyline(const int32_t* x, const int32_t* y, int32_t n, uint32_t colour,
                                    int32_t width) {
  if (n < 2) return;
  std::vector<plat::GpPoint> pts(n);
  // Divided as doubles, unlike the plain polyline: angle 15 with divisor 10 stays 1.5, so smooth
  // curves do not step between whole units.
  for (int32_t i = 0; i < n; ++i) pts[i] = {double(x[i]) / m_nDivisor, double(y[i]) / m_nDivisor};
  plat::GpPen pen;
  pen.argb = OpaqueArgb(colour);
  const plat::Size we = m_dc.Map().GetWindowExt(), ve = m_dc.Map().GetViewportExt();
  const double perPixel = ve.cx != 0 ? std::fabs(double(we.cx) / ve.cx) : 1.0;
  // A width below 1 asks for two device pixels, expressed in logical units: a window extent of
  // 1800 over a viewport of 900 gives 2 units per pixel and a pen 4 units wide. The viewport test
  // avoids a division by zero.
  pen.width = width >= 1 ? width : 2 * perPixel;
  m_dc.GpDrawLines(pen, pts.data(), n);
}

int32_t CHorizonDCSink::SmoothTextWidth(const std::string& text) {
  if (text.empty()) return 0;
  return static_cast<int32_t>(SmoothLabelWidth(m_dc, text) * m_nDivisor + 0.5);
}

void CHorizonDCSink::SmoothText(int32_t x, int32_t y, const std::string& text, uint32_t colour,
                                const uint32_t* back) {
  DrawSmoothLabel(m_dc, text, colour, double(x) / m_nDivisor, double(y) / m_nDivisor, back);
}

void DrawSmoothLabel(plat::DC& dc, const std::string& text, uint32_t colour, double x, double top,
                     const uint32_t* back) {
  if (text.empty()) return;
  const double w = SmoothLabelWidth(dc, text);
  const double h = std::fabs(double(dc.GetTextExtent(text).cy));
  const double left = x - w / 2;
  // The mapping runs upwards: the text is set in a space flipped about its top, so that
  // it reads upright from there down.
  const plat::GpMatrix was = dc.GpGetTransform();
  // Maps y to 2 * top - y, which leaves the label's top in place and turns the rest downwards:
  // with top 100 and height 20, the lower edge at 120 lands on 80. The box and the string are both
  // drawn under this transform, and the previous one is restored afterwards.
  plat::GpMatrix flip;
  flip.m22 = -1, flip.dy = 2 * top;
  dc.GpSetTransform(flip);
  if (back) dc.GpFillRectangle(OpaqueArgb(*back), left, top, w, h);
  dc.GpDrawString(text, OpaqueArgb(colour), left, top);
  dc.GpSetTransform(was);
}

CHorizonView::CHorizonView() {
  // The document is looked up when the engine asks, so it may be attached or changed after
  // construction. The callback holds this view's address.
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
  // A negative percentage ends the display, 0 starts it with the text, and other values only move
  // the bar. The pointer is kept in the callback, so call this again with null before the bar is
  // destroyed.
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
  WidenWindow();
  MapAngleWindow(dc, width, height);
}

void CHorizonView::SetZoomedAngleWindow(plat::DC& dc, int32_t width, int32_t height) {
  // The screen's frame must return before mapping, because a narrowed window takes its scale from
  // the kept width, which a whole-picture target may have replaced.
  RestoreScreenFrame();
  NarrowToZoom();
  MapAngleWindow(dc, width, height);
}

void CHorizonView::RestoreScreenFrame() {
  if (!m_ScreenFrame.saved) return;
  const KeptFrame& f = m_ScreenFrame;
  m_nPhotoWinLeft = f.left, m_nPhotoWinTop = f.top, m_nPhotoWinBottom = f.bottom;
  m_nPhotoWinWidth = f.width, m_nPhotoWinHeight = f.height;
  // Cleared so that the frame is restored once; a later call must not overwrite a newer window
  // with this old one.
  m_ScreenFrame.saved = false;
}

void CHorizonView::SetWholePictureWindow(plat::DC& dc, int32_t width, int32_t height) {
  // Only a zoomed photograph with a kept window needs its frame swapped. If a second whole-picture
  // target comes before the screen is drawn again, the frame already saved is left alone,
  // otherwise the first target's frame would replace the screen's.
  const bool zoomed = m_bPhotoMode && m_nZoomLevel > 1 && m_nPhotoWinWidth > 0;
  if (zoomed && !m_ScreenFrame.saved)
    m_ScreenFrame = {true, m_nPhotoWinLeft, m_nPhotoWinTop, m_nPhotoWinBottom, m_nPhotoWinWidth, m_nPhotoWinHeight};
  WidenWindow();
  // The frame first, so that the mapping's origin is this target's own.
  if (zoomed) {
    CHorizonModel::SetAngleWindow(width, height);
    // The display size is passed back unchanged: it belongs to the screen, and the saved frame
    // does not hold it.
    KeepPhotoWindow(m_nDisplayWidth, m_nDisplayHeight);
  }
  MapAngleWindow(dc, width, height);
}

void CHorizonView::NarrowToZoom() {
  if (m_bPhotoMode && m_nZoomLevel > 1 && m_fZoomFactor < 1)
    NarrowWindow(m_fZoomDirection, m_fZoomPitch, m_fZoomFactor);
  else
    WidenWindow();
}

void CHorizonView::MapAngleWindow(plat::DC& dc, int32_t width, int32_t height) {
  CHorizonModel::SetAngleWindow(width, height);
  // A narrowed window is mapped as the whole picture's is, at the zoomed display's size.
  const int32_t mapped = IsWindowNarrowed() && m_nPhotoWinWidth > 0 ? m_nPhotoWinWidth : m_nWinWidth;
  // Angle units per millimetre on the target: 90000 units over 900 pixels at 96 dots per inch is
  // 100 * 96 / 25.4, about 378.
  if (width > 0) m_dUnitsPerMM = double(mapped) / width * dc.GetDeviceCaps(plat::LOGPIXELSX) / 25.4;
  const int32_t div = std::max(m_nDivisor, 1);
  dc.SetMapMode(plat::MM_ISOTROPIC);
  dc.SetWindowOrg(0, 0);
  // Equal extents both ways keep one scale for both axes. In the isotropic mode the window extent
  // has to be set before the viewport extent.
  dc.SetWindowExt(mapped / div, mapped / div);
  // A printed page holds the drawing where the page layout puts it, at its scale.
  const bool printing = dc.IsPrinting();
  if (printing && (!m_bPageLaidOut || m_bFitToPage))
    LayoutPage(dc.GetDeviceCaps(plat::LOGPIXELSX), dc.GetDeviceCaps(plat::LOGPIXELSY),
               dc.GetDeviceCaps(plat::HORZRES), dc.GetDeviceCaps(plat::VERTRES), m_nWinWidth / div,
               m_nWinHeight / div, true);
  // An earlier page layout serves one mapping only; the next printed window computes its own
  // unless PrepareTextPage runs again.
  m_bPageLaidOut = false;
  // At level 1 every target keeps its own window: no screen frame waits to come back.
  if (m_nZoomLevel <= 1) m_ScreenFrame.saved = false;
  if (!m_bPhotoMode || m_nPhotoWidth < 1 || m_nPhotoHeight < 1)
    m_nDisplayWidth = m_nDisplayHeight = -1;
  else if (m_nZoomLevel <= 1)  // the display size is the screen's
    KeepPhotoWindow(!printing && !m_bExportingBitmap ? width : m_nDisplayWidth,
                    !printing && !m_bExportingBitmap ? height : m_nDisplayHeight);
  // The target's width in device pixels. An export uses the full bitmap's width, so 25 cm at 100
  // pixels per centimetre gives 2500, whatever width was passed in.
  const int32_t across = printing             ? m_nPageWidth
                         : m_bExportingBitmap ? static_cast<int32_t>(m_dBitmapWidth * m_dBitmapResolution + 0.5)
                                              : width;
  // The negative height makes logical y run upwards, as the angles do.
  dc.SetViewportExt(across, -across);
  // Zeroed so that the LPtoDP below yields a pure scaled offset, free of an earlier origin.
  dc.SetViewportOrg(0, 0);
  int32_t left = m_nWinLeft, top = m_nWinTop;
  if (!printing) {
    // On the screen the photograph's frame stays where it was at zoom level 1.
    int32_t bottom = 0, kept = 0;
    GetPhotoDisplayWindow(left, bottom, kept, top);
  }
  // Finds the origin that brings the window's top left corner to the target's corner. With left
  // -9000, top 3000, divisor 10 and 1800 units across 900 pixels, the point (900, -300) becomes
  // (450, 150); logical -900 then lands on pixel 0.
  plat::Point origin{-left / div, -top / div};
  dc.LPtoDP(&origin, 1);
  if (printing) origin.x += m_nPageLeft, origin.y += m_nPageTop;
  dc.SetViewportOrg(origin.x, origin.y);
  if (printing && !m_bPrintPreview) {
    // Nothing of the drawing reaches past its place on the page.
    const plat::Rect clip{m_nPageLeft - 1, m_nPageTop - 1, m_nPageRight + 1, m_nPageBottom + 1};
    dc.SelectClipRect(&clip);
  }
  // Comes last because it copies the window edges set by CHorizonModel::SetAngleWindow above.
  if (m_pActiveDevice && m_pActiveDevice->IsOpen()) LayoutVectorPage(*m_pActiveDevice);
}

void CHorizonView::PrepareTextPage(plat::DC& dc) {
  LayoutPage(dc.GetDeviceCaps(plat::LOGPIXELSX), dc.GetDeviceCaps(plat::LOGPIXELSY),
             dc.GetDeviceCaps(plat::HORZRES), dc.GetDeviceCaps(plat::VERTRES), m_nPhotoWidth, m_nPhotoHeight,
             false);
  // Tells the next printing window to reuse this layout, made from the photograph's pixel size,
  // rather than lay the page out from the angle window.
  m_bPageLaidOut = true;
  dc.SetMapMode(plat::MM_TEXT);
  dc.SetWindowOrg(0, 0);
  dc.SetWindowExt(254, 254);
  dc.SetViewportExt(254, 254);
  dc.SetViewportOrg(m_nPageLeft, m_nPageTop);
}

void CHorizonView::KeepPhotoWindow(int32_t displayWidth, int32_t displayHeight) {
  m_nPhotoWinLeft = m_nWinLeft, m_nPhotoWinTop = m_nWinTop, m_nPhotoWinBottom = m_nWinBottom;
  m_nPhotoWinWidth = m_nWinWidth, m_nPhotoWinHeight = m_nWinHeight;
  m_nDisplayWidth = displayWidth, m_nDisplayHeight = displayHeight;
}

// Mind the order of the results: left, bottom, width, top. All four are plain integers, so a
// swapped argument still compiles. A kept width of 0 means no window has been kept yet.
void CHorizonView::GetPhotoDisplayWindow(int32_t& left, int32_t& bottom, int32_t& width, int32_t& top) const {
  const bool kept = m_bPhotoMode && m_nPhotoWinWidth > 0;
  left = kept ? m_nPhotoWinLeft : m_nWinLeft;
  bottom = kept ? m_nPhotoWinBottom : m_nWinBottom;
  width = kept ? m_nPhotoWinWidth : m_nWinWidth;
  top = kept ? m_nPhotoWinTop : m_nWinTop;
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
  // Half of the leftover space goes on each side: 1000 units across with a drawing 800 wide starts
  // at 100. At a fixed scale a drawing larger than the area gets a negative start and is centred
  // all the same.
  const double x = (across - w * t) / 2, y = (down - h * t) / 2;
  // The edges are undivided angles because the sink passes undivided angles to MapX and MapY.
  d.m_dWinX1 = m_nWinLeft, d.m_dWinY1 = m_nWinBottom;
  d.m_dWinX2 = m_nWinRight, d.m_dWinY2 = m_nWinTop;
  if (w * t > 0 && h * t > 0) {
    d.m_dViewX1 = x, d.m_dViewY1 = y;
    d.m_dViewX2 = x + w * t, d.m_dViewY2 = y + h * t;
  }
  d.UpdateMapping();
  // As on a printed page, nothing of the drawing reaches past its place.
  d.ClipToWindow();
}

void CHorizonView::PrepareDrawingDC(plat::DC* dc, plat::PrintInfo* info) {
  plat::ScrollView::OnPrepareDC(dc, info);
  m_bPrintPreview = info && info->m_bPreview;
  dc->SetBkMode(plat::TRANSPARENT);
  dc->SelectStockObject(plat::BLACK_PEN);
  dc->SelectStockObject(plat::NULL_BRUSH);
}

void CHorizonView::OnPrepareDC(plat::DC* dc, plat::PrintInfo* info) {
  PrepareDrawingDC(dc, info);
  const plat::Rect client = GetClientRect();
  SetAngleWindow(*dc, client.Width(), client.Height());
}

void CHorizonView::DrawHorizon(plat::DC& dc) {
  if (!m_bLoaded) return;
  CHorizonDCSink sink(dc, m_nDivisor, m_pActiveDevice);
  // Later passes cover earlier ones, so turbines of pass 0 lie beneath the terrain and those of
  // pass 1 on top.
  if (m_bTransparentWire) DrawTurbines(sink, 0);
  if (m_bAlternateRender && !m_NodeX.empty())
    DrawFilledTerrain(sink);
  else if (ViewWireFrame)
    DrawWireframe(sink);
  DrawTurbines(sink, 1);
  if (dc.IsPrinting()) PaintOutsideDrawing(dc);
}

plat::Rect CHorizonView::DrawingOnDevice(plat::DC& dc) const {
  const int32_t div = std::max(m_nDivisor, 1);
  plat::Rect r{m_nWinLeft / div, m_nWinTop / div, m_nWinRight / div, m_nWinBottom / div};
  dc.LPtoDP(r);
  // Orders the edges whichever way the mapping runs, since the bands in PaintOutsideDrawing rely
  // on left and top being the smaller values.
  return Normalised(r);
}

void CHorizonView::PaintOutsideDrawing(plat::DC& dc) {
  const plat::Rect w = DrawingOnDevice(dc);
  const int32_t right = static_cast<int32_t>(dc.GetDeviceCaps(plat::HORZRES) * 1.1);
  const int32_t bottom = static_cast<int32_t>(dc.GetDeviceCaps(plat::VERTRES) * 1.1);
  // Without a pen the white bands get no outline along the drawing's edge.
  const plat::Pen pen = dc.SelectPen(plat::Pen{plat::PS_NULL, 0, 0});
  const plat::Brush brush = dc.SelectBrush(plat::Brush{plat::BS_SOLID, 0xFFFFFF});
  const plat::Rect parts[4] = {{0, 0, right, w.top},
                               {0, w.bottom, right, bottom},
                               {0, w.top, w.left, w.bottom},
                               {w.right, w.top, right, w.bottom}};
  for (plat::Rect r : parts) {
    if (r.right <= r.left || r.bottom <= r.top) continue;
    // The bands are worked out in device pixels, but Rectangle takes logical units. The loop
    // variable is a copy, so converting it leaves the table as it was.
    dc.DPtoLP(r);
    dc.Rectangle(r.left, r.top, r.right, r.bottom);
  }
  dc.SelectPen(pen);
  dc.SelectBrush(brush);
}

void CHorizonView::DrawBorder(plat::DC& dc) {
  if (m_nBorderWidth <= 0) return;
  const bool printing = dc.IsPrinting();
  // An export is tested before printing. The default mask 6 is 2 + 4, so the frame appears on
  // bitmaps and printed pages but not on the screen.
  const int32_t bit = m_bExportingBitmap ? 2 : printing ? 4 : 1;
  if (!(m_nBorderMask & bit)) return;
  const plat::Size wext = dc.Map().GetWindowExt(), vext = dc.Map().GetViewportExt();
  if (vext.cx == 0) return;
  // Logical units per device pixel, and device pixels per tenth of a millimetre.
  const double perPixel = std::fabs(double(wext.cx) / vext.cx);
  const double pixelsPerTenth = m_bExportingBitmap ? m_dBitmapResolution / 100
                                                   : dc.GetDeviceCaps(plat::LOGPIXELSY) / 254.0;
  // Border width 1 at 600 dots per inch is about 2.36 pixels; with 2 logical units per pixel that
  // truncates to 4. The lower bound of one device pixel keeps a thin frame from vanishing.
  const int32_t width = std::max(static_cast<int32_t>(m_nBorderWidth * perPixel * pixelsPerTenth),
                                 std::max(static_cast<int32_t>(std::ceil(perPixel)), 1));
  plat::Rect r;
  if (printing) {
    r = DrawingOnDevice(dc);
  } else if (m_bExportingBitmap) {
    // The rectangle is the whole bitmap's, seen from the current band: 2500 pixels high with the
    // band at 500, it runs from -500 to 2000. Each band thus shows only its part of one frame.
    r = {0, -m_nBitmapOffset, static_cast<int32_t>(m_dBitmapWidth * m_dBitmapResolution),
         static_cast<int32_t>(m_dBitmapHeight * m_dBitmapResolution) - m_nBitmapOffset};
  } else {
    r = GetClientRect();
  }
  // The right and bottom edges lie one past the last pixel, so they are drawn in by one to stay
  // visible.
  r.right -= 1, r.bottom -= 1;
  plat::Point p[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  dc.DPtoLP(p, 4);
  const plat::Pen old = dc.SelectPen(plat::Pen{plat::PS_SOLID, width, Border});
  dc.MoveTo(p[0].x, p[0].y);
  for (int k = 1; k <= 4; ++k) dc.LineTo(p[k % 4].x, p[k % 4].y);
  dc.SelectPen(old);
}

void CHorizonView::OnDraw(plat::DC* dc) { DrawHorizon(*dc); }

bool CHorizonView::DrawToImage(QImage& image) {
  if (!m_bLoaded || image.isNull()) return false;
  // Declared before the context that draws through it, so it is destroyed after that context.
  QPainter painter(&image);
  plat::DC dc(&painter, 96, 96);
  dc.SetBkMode(plat::TRANSPARENT);
  SetAngleWindow(dc, image.width(), image.height());
  DrawHorizon(dc);
  return true;
}
