/*
 * Turns traced contour lines and labels into drawing calls on a device context. The draw mode
 * picks one of two paths: mode 2 uses the GDI+ calls, other modes the GDI pen and font. SetPen
 * stores the style that later Polyline calls use, so it must precede the lines it is meant for;
 * labels ignore it. Both label paths first test whether the text would read backwards on the
 * device and, if so, swap its ends. ContourViewOf stands apart and supplies the visible logical
 * area.
 */
#include "terrain/ui/display/contourdcoutput.h"

#include "platform/ui/drawing/dc.h"
#include "platform/ui/drawing/font.h"
#include "platform/ui/frame/pump.h"
#include "platform/ui/drawing/text.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

int32_t Whole(double v) { return static_cast<int32_t>(v); }

plat::LogFont LabelFont(int32_t height, int32_t escapement) {
  plat::LogFont f;
  // A negative height asks for character height, without internal leading; escapement counts
  // tenths of a degree, so 450 is 45 degrees.
  f.lfHeight = -height;
  f.lfEscapement = escapement;
  f.lfOrientation = escapement;
  f.lfWeight = plat::FW_DONTCARE;
  f.lfCharSet = plat::ANSI_CHARSET;
  f.lfPitchAndFamily = plat::FF_SWISS;
  plat::SetFaceName(f, "Arial");
  return f;
}

// Whether a label along its line would read from right to left as the context shows it,
// that is upside down.
bool ReadsBackwards(const plat::DC& dc, const ContourLabel& label) {
  // Compared in device space because the mapping may mirror an axis. An exactly vertical line
  // gives 0 and counts as readable.
  double ax = label.anchorX, ay = label.anchorY, bx = label.directionX, by = label.directionY;
  dc.Map().LPtoDP(ax, ay);
  dc.Map().LPtoDP(bx, by);
  return bx - ax < 0;
}

// A label turned half round to read upright: it keeps its place, from the anchor to its
// width along the line, centred on the line; it starts at the far end.
ContourLabel Upright(const ContourLabel& label, double width) {
  ContourLabel up = label;
  const double dx = label.directionX - label.anchorX, dy = label.directionY - label.anchorY;
  const double len = std::hypot(dx, dy);
  // Anchor and direction point coincide, so there is no direction to normalise; the label stays as
  // given.
  if (len <= 0) return up;
  const double ux = dx / len, uy = dy / len;
  const double h = label.fontHeight;
  up.angle = label.angle >= 180 ? label.angle - 180 : label.angle + 180;
  // With anchor (100, 50), direction (90, 50), width 40 and height 10, the far end is (60, 50),
  // the text starts at (60, 55) and the new direction point is (70, 50).
  const double endX = label.anchorX + width * ux, endY = label.anchorY + width * uy;
  up.textX = endX + (h / 2) * uy;
  up.textY = endY - (h / 2) * ux;
  // The far end becomes the anchor, the anchor the direction point.
  up.anchorX = static_cast<int32_t>(std::lround(endX));
  up.anchorY = static_cast<int32_t>(std::lround(endY));
  up.directionX = static_cast<int32_t>(std::lround(endX - dx));
  up.directionY = static_cast<int32_t>(std::lround(endY - dy));
  return up;
}

}  // namespace

CContourDCOutput::CContourDCOutput(plat::DC* dc, int32_t drawMode, bool pump)
    : m_pDC(dc), m_nDrawMode(drawMode), m_bPump(pump) {
  if (m_bPump) m_pBusy = std::make_unique<plat::BusyGuard>();
  // Smoothing stays on for the object's lifetime; the destructor turns it off rather than
  // restoring an earlier state.
  if (m_pDC && UsesGdiPlus()) m_pDC->GpSetSmoothing(true);
}

CContourDCOutput::~CContourDCOutput() {
  if (m_pDC && UsesGdiPlus()) m_pDC->GpSetSmoothing(false);
}

void CContourDCOutput::SetPen(int32_t lineType, int32_t width, uint32_t colour) {
  m_nLineType = lineType;
  m_nWidth = width;
  m_crColour = colour;
}

void CContourDCOutput::Polyline(const ContourPoint* points, size_t count) {
  if (!m_pDC || !points || count < 2) return;
  if (UsesGdiPlus()) {
    plat::GpPen pen;
    // The colour is 0x00BBGGRR and the GDI+ pen takes 0xAARRGGBB, so red and blue swap places:
    // 0x000000FF becomes 0xFFFF0000.
    pen.argb = 0xFF000000u | (plat::GetRValue(m_crColour) << 16) |
               (plat::GetGValue(m_crColour) << 8) | plat::GetBValue(m_crColour);
    pen.width = m_nWidth;
    pen.dash = m_nLineType == 1   ? plat::DashStyle::Dash
               : m_nLineType == 2 ? plat::DashStyle::Dot
                                  : plat::DashStyle::Solid;
    std::vector<plat::GpPoint> pts(count);
    for (size_t k = 0; k < count; ++k)
      pts[k] = {double(Whole(points[k].x)), double(Whole(points[k].y))};
    m_pDC->GpDrawLines(pen, pts.data(), static_cast<int>(count));
    return;
  }
  const plat::Pen previous = m_pDC->SelectPen({plat::PS_SOLID, m_nWidth, m_crColour});
  if (count == 2) {
    m_pDC->MoveTo(Whole(points[0].x), Whole(points[0].y));
    m_pDC->LineTo(Whole(points[1].x), Whole(points[1].y));
  } else {
    std::vector<plat::Point> pts(count);
    for (size_t k = 0; k < count; ++k) pts[k] = {Whole(points[k].x), Whole(points[k].y)};
    m_pDC->Polyline(pts.data(), static_cast<int>(count));
  }
  m_pDC->SelectPen(previous);
}

void CContourDCOutput::Label(const ContourLabel& label) {
  if (!m_pDC || label.text.empty()) return;
  if (UsesGdiPlus())
    GdiPlusLabel(label);
  else
    GdiLabel(label);
}

void CContourDCOutput::GdiLabel(const ContourLabel& given) {
  ContourLabel label = given;
  if (ReadsBackwards(*m_pDC, given)) {
    // The extent depends on the selected font, so the unrotated label font is selected just for
    // measuring.
    const plat::LogFont previous = m_pDC->SelectFont(LabelFont(given.fontHeight, 0));
    label = Upright(given, std::abs(m_pDC->GetTextExtent(given.text).cx));
    m_pDC->SelectFont(previous);
  }
  // The font turns with the line as the context shows it, on the screen and on paper.
  double ax = label.anchorX, ay = label.anchorY, bx = label.directionX, by = label.directionY;
  m_pDC->Map().LPtoDP(ax, ay);
  m_pDC->Map().LPtoDP(bx, by);
  // Device y grows downwards, hence the minus: a device step of (10, -10) gives 45 degrees and
  // escapement 450. Negative results move into 0 to 360, so -30 becomes 330.
  double angle = std::atan2(-(by - ay), bx - ax) * 180.0 / M_PI;
  if (angle < 0) angle += 360.0;
  const plat::LogFont previous =
      m_pDC->SelectFont(LabelFont(label.fontHeight, static_cast<int32_t>(angle * 10)));
  // An opaque background blanks the contour line beneath the text.
  const int previousMode = m_pDC->SetBkMode(plat::OPAQUE);
  m_pDC->TextOut(Whole(label.textX), Whole(label.textY), label.text);
  m_pDC->SetBkMode(previousMode);
  m_pDC->SelectFont(previous);
}

void CContourDCOutput::GdiPlusLabel(const ContourLabel& given) {
  const plat::LogFont font = LabelFont(given.fontHeight, 0);
  const plat::LogFont previous = m_pDC->SelectFont(font);
  // The text's typographic bounds in world units.
  const QFontMetricsF metrics(plat::ToQFont(font, font.lfHeight));
  const double width = metrics.horizontalAdvance(plat::ToQString(given.text));
  const double height = metrics.height();
  const ContourLabel label = ReadsBackwards(*m_pDC, given) ? Upright(given, width) : given;
  const int32_t h = static_cast<int32_t>(height);
  const double a = -label.angle * M_PI / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  // Flipped upright, turned along the line and moved so it sits centred on it.
  plat::GpMatrix m;
  // The second row flips y, since text runs down and logical y runs up. At angle 0, with h 12 and
  // anchor y 100, the text's top lands on 106 and its bottom on 94.
  m.m11 = c;
  m.m12 = -s;
  m.m21 = -s;
  m.m22 = -c;
  m.dx = label.anchorX + s * h / 2.0;
  m.dy = label.anchorY + c * h / 2.0;
  const plat::GpMatrix saved = m_pDC->GpGetTransform();
  m_pDC->GpSetTransform(m);
  m_pDC->GpFillRectangle(0xFFFFFFFFu, h / 2, 0, width, height);
  m_pDC->GpDrawString(label.text, 0xFF000000u, 0, 0);
  m_pDC->GpSetTransform(saved);
  m_pDC->SelectFont(previous);
}

void CContourDCOutput::PumpMessages() {
  if (m_bPump) plat::PumpMessages();
}

bool CContourDCOutput::IsPrinting() const { return m_pDC && m_pDC->IsPrinting(); }

ContourView ContourViewOf(const plat::DC& dc) {
  ContourView view;
  QPainter* painter = dc.Painter();
  if (!painter || !painter->device()) return view;
  const QPaintDevice* device = painter->device();
  // The context's device units are the painter's coordinates before the transform.
  QRectF area =
      painter->worldTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
  // The painter's clip narrows the area, so a partial repaint yields a smaller view.
  if (painter->hasClipping()) area &= painter->clipBoundingRect();
  const QRect r = area.toAlignedRect();
  if (r.isEmpty()) return view;
  // QRect's right and bottom are the last pixels inside, one short of the edge, so 1 is added:
  // left 0 and width 100 give right 99 and edge 100.
  const plat::Rect logical =
      dc.Map().DPtoLP(plat::Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  view.left = std::min(logical.left, logical.right);
  view.right = std::max(logical.left, logical.right);
  view.lower = std::min(logical.top, logical.bottom);
  view.upper = std::max(logical.top, logical.bottom);
  view.deviceWidth = r.width();
  view.deviceHeight = r.height();
  return view;
}
