/*
 * Draws with the calls and state of a Windows device context on a QPainter. Mapping turns logical
 * coordinates into device pixels; the context keeps the selected pen, brush, font, colours and
 * modes, and its GDI-style primitives map their points first and then paint under the transform
 * the painter had at the start. The Gp calls instead hand floating-point world coordinates to the
 * painter with the whole mapping as its transform. Between BeginPath and EndPath, lines and shapes
 * are collected rather than drawn, then stroked or filled once. Raster operations need a raster
 * paint engine; elsewhere they become plain drawing or a composed image.
 */
#include "platform/ui/drawing/dc.h"

#include "platform/ui/drawing/font.h"
#include "platform/ui/drawing/text.h"

#include <QBrush>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace plat {

// ---------------------------------------------------------------- Mapping

Mapping::Mapping(int dpiX, int dpiY) : dpiX_(dpiX > 0 ? dpiX : 96), dpiY_(dpiY > 0 ? dpiY : 96) {}

// Returns the previous mode, or 0 for an unknown mode, which changes nothing. The metric modes set
// the window extent to the units in an inch and the viewport extent to the pixels in an inch, with
// y negated so that it grows upwards. With MM_LOMETRIC at 96 dpi, the point (254, 254) maps to
// (96, -96) when both origins are zero.
int Mapping::SetMapMode(int mode) {
  int unitsPerInch = 0;
  switch (mode) {
    case MM_TEXT:
      wExt_ = {1, 1};
      vExt_ = {1, 1};
      break;
    case MM_LOMETRIC: unitsPerInch = 254; break;
    case MM_HIMETRIC: unitsPerInch = 2540; break;
    case MM_LOENGLISH: unitsPerInch = 100; break;
    case MM_HIENGLISH: unitsPerInch = 1000; break;
    case MM_TWIPS: unitsPerInch = 1440; break;
    case MM_ISOTROPIC: unitsPerInch = 254; break;  // starts from the 0.1 mm scale
    case MM_ANISOTROPIC: break;                     // keeps the extents it finds
    default: return 0;
  }
  // Still 0 for MM_TEXT, which has set its extents above, and for MM_ANISOTROPIC, which must not
  // lose the ones in force.
  if (unitsPerInch) {
    wExt_ = {unitsPerInch, unitsPerInch};
    vExt_ = {dpiX_, -dpiY_};
  }
  int previous = mode_;
  mode_ = mode;
  if (mode_ == MM_ISOTROPIC) FixIsotropic();
  return previous;
}

// The origin setters and the offset calls built on them return the previous origin, so a caller
// can put it back. Unlike the extents, origins can be changed in every mode.
Point Mapping::SetWindowOrg(int x, int y) {
  Point p = wOrg_;
  wOrg_ = {x, y};
  return p;
}
Point Mapping::SetViewportOrg(int x, int y) {
  Point p = vOrg_;
  vOrg_ = {x, y};
  return p;
}
Point Mapping::OffsetWindowOrg(int dx, int dy) { return SetWindowOrg(wOrg_.x + dx, wOrg_.y + dy); }
Point Mapping::OffsetViewportOrg(int dx, int dy) {
  return SetViewportOrg(vOrg_.x + dx, vOrg_.y + dy);
}

// Returns the previous extent whether or not the new one is taken. Only the isotropic and
// anisotropic modes accept one, and zero is refused because the extents are divisors in the
// conversions. In isotropic mode the viewport is refitted at once, and that shrinks it in place: a
// later window extent starts from the shrunken viewport, so set the window extent before the
// viewport extent.
Size Mapping::SetWindowExt(int cx, int cy) {
  Size previous = wExt_;
  if ((mode_ != MM_ISOTROPIC && mode_ != MM_ANISOTROPIC) || cx == 0 || cy == 0) return previous;
  wExt_ = {cx, cy};
  if (mode_ == MM_ISOTROPIC) FixIsotropic();
  return previous;
}

Size Mapping::SetViewportExt(int cx, int cy) {
  Size previous = vExt_;
  if ((mode_ != MM_ISOTROPIC && mode_ != MM_ANISOTROPIC) || cx == 0 || cy == 0) return previous;
  vExt_ = {cx, cy};
  if (mode_ == MM_ISOTROPIC) FixIsotropic();
  return previous;
}

// Shrinks the viewport extent of the axis whose logical unit is longer on the device.
void Mapping::FixIsotropic() {
  // Physical length of one logical unit on each axis, in inches, sign dropped. At 96 dpi with a
  // window of 100 by 100 and a viewport of 200 by -100, x gives 200/9600 and y 100/9600, so the x
  // extent is cut to 100 and y stays -100.
  double xdim = std::fabs(static_cast<double>(vExt_.cx) / (static_cast<double>(dpiX_) * wExt_.cx));
  double ydim = std::fabs(static_cast<double>(vExt_.cy) / (static_cast<double>(dpiY_) * wExt_.cy));
  if (xdim > ydim) {
    int keepSign = vExt_.cx >= 0 ? 1 : -1;
    vExt_.cx = static_cast<int32_t>(std::floor(vExt_.cx * ydim / xdim + 0.5));
    // An extent rounded down to 0 would make DPtoLP divide by zero, so it becomes one pixel in its
    // old direction.
    if (vExt_.cx == 0) vExt_.cx = keepSign;
  } else if (ydim > xdim) {
    int keepSign = vExt_.cy >= 0 ? 1 : -1;
    vExt_.cy = static_cast<int32_t>(std::floor(vExt_.cy * xdim / ydim + 0.5));
    if (vExt_.cy == 0) vExt_.cy = keepSign;
  }
}

// Shifts to the window origin, scales by viewport over window extent, then adds the viewport
// origin; DPtoLP runs the same steps backwards. Both work in integers, so a round trip can lose
// precision when several logical units share one pixel.
Point Mapping::LPtoDP(Point p) const {
  return {MulDiv(p.x - wOrg_.x, vExt_.cx, wExt_.cx) + vOrg_.x,
          MulDiv(p.y - wOrg_.y, vExt_.cy, wExt_.cy) + vOrg_.y};
}
Point Mapping::DPtoLP(Point p) const {
  return {MulDiv(p.x - vOrg_.x, wExt_.cx, vExt_.cx) + wOrg_.x,
          MulDiv(p.y - vOrg_.y, wExt_.cy, vExt_.cy) + wOrg_.y};
}
// Maps the two corners as they are and does not sort them. Where y grows upwards, a rectangle with
// top above bottom can come out with top greater than bottom, so the drawing calls pass corners
// through Normalised.
Rect Mapping::LPtoDP(const Rect& r) const {
  Point a = LPtoDP(Point{r.left, r.top}), b = LPtoDP(Point{r.right, r.bottom});
  return {a.x, a.y, b.x, b.y};
}
Rect Mapping::DPtoLP(const Rect& r) const {
  Point a = DPtoLP(Point{r.left, r.top}), b = DPtoLP(Point{r.right, r.bottom});
  return {a.x, a.y, b.x, b.y};
}
// Sizes ignore the origins and the direction of the axes: absolute extents keep a positive height
// positive even in the modes where y is negated.
Size Mapping::LPtoDP(Size s) const {
  return {MulDiv(s.cx, std::abs(vExt_.cx), std::abs(wExt_.cx)),
          MulDiv(s.cy, std::abs(vExt_.cy), std::abs(wExt_.cy))};
}
Size Mapping::DPtoLP(Size s) const {
  return {MulDiv(s.cx, std::abs(wExt_.cx), std::abs(vExt_.cx)),
          MulDiv(s.cy, std::abs(wExt_.cy), std::abs(vExt_.cy))};
}
// The scales carry the sign of the axis, so ScaleY is negative in the metric modes. The
// floating-point LPtoDP below uses them to map without rounding to whole pixels.
double Mapping::ScaleX() const { return static_cast<double>(vExt_.cx) / wExt_.cx; }
double Mapping::ScaleY() const { return static_cast<double>(vExt_.cy) / wExt_.cy; }
void Mapping::LPtoDP(double& x, double& y) const {
  x = (x - wOrg_.x) * ScaleX() + vOrg_.x;
  y = (y - wOrg_.y) * ScaleY() + vOrg_.y;
}

// ---------------------------------------------------------------- stock objects

Pen StockPen(int stock) {
  switch (stock) {
    case WHITE_PEN: return {PS_SOLID, 0, Rgb(255, 255, 255)};
    case NULL_PEN: return {PS_NULL, 0, 0};
    default: return {PS_SOLID, 0, 0};
  }
}

Brush StockBrush(int stock) {
  switch (stock) {
    case LTGRAY_BRUSH: return {BS_SOLID, Rgb(192, 192, 192), 0};
    case GRAY_BRUSH: return {BS_SOLID, Rgb(128, 128, 128), 0};
    case DKGRAY_BRUSH: return {BS_SOLID, Rgb(64, 64, 64), 0};
    case BLACK_BRUSH: return {BS_SOLID, 0, 0};
    case NULL_BRUSH: return {BS_NULL, 0, 0};
    default: return {BS_SOLID, Rgb(255, 255, 255), 0};
  }
}

// Follows the LOGFONT convention for heights: a positive value is the height of the character
// cell, a negative one that of the characters without internal leading. Numbers not listed get the
// bold System face.
LogFont StockFont(int stock) {
  LogFont f;
  switch (stock) {
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
      f.lfHeight = 12;
      f.lfWeight = FW_NORMAL;
      f.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
      SetFaceName(f, "Courier");
      break;
    case ANSI_VAR_FONT:
      f.lfHeight = 12;
      f.lfWeight = FW_NORMAL;
      f.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
      SetFaceName(f, "MS Sans Serif");
      break;
    case DEFAULT_GUI_FONT:
      f.lfHeight = -11;
      f.lfWeight = FW_NORMAL;
      f.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
      SetFaceName(f, "MS Shell Dlg");
      break;
    default:  // SYSTEM_FONT, DEVICE_DEFAULT_FONT
      f.lfHeight = 16;
      f.lfWeight = FW_BOLD;
      f.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
      SetFaceName(f, "System");
      break;
  }
  return f;
}

// ---------------------------------------------------------------- DC

namespace {

QColor ToQColor(ColorRef c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
// The alpha sits in the top byte but QColor takes it last: 0x80FF0000 becomes red at alpha 128.
// ColorRef values have no alpha and go through ToQColor instead.
QColor ArgbColor(uint32_t argb) {
  return QColor((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}

// Takes two corners in any order; the right and bottom edges are exclusive. Corners (10, 5) and
// (4, 9) give x 4, y 5, width 6, height 4.
QRect Normalised(Point a, Point b) {
  int l = std::min(a.x, b.x), r = std::max(a.x, b.x);
  int t = std::min(a.y, b.y), bt = std::max(a.y, b.y);
  return QRect(l, t, r - l, bt - t);
}

}  // namespace

// The state behind a context. The painter is borrowed, not owned. cur is held in logical units,
// while path holds points already mapped to device pixels, so changing the mapping after a shape
// is recorded does not move it.
struct DC::Impl {
  QPainter* painter = nullptr;
  QTransform base;  // the painter's transform when the context was made: device space
  Mapping map;
  Pen pen = StockPen(BLACK_PEN);
  Brush brush = StockBrush(WHITE_BRUSH);
  LogFont font = StockFont(SYSTEM_FONT);
  ColorRef textColour = 0;
  ColorRef bkColour = Rgb(255, 255, 255);
  int bkMode = OPAQUE;
  unsigned align = TA_LEFT | TA_TOP;
  int rop = R2_COPYPEN;
  int polyFill = ALTERNATE;
  Point cur;
  bool printing = false;
  std::function<void(DC&)> underlay;
  // A composing context answers for the device it composes for: its size in pixels.
  QSize composedFor;
  bool smooth = false;
  GpMatrix world;
  // recording is true between BeginPath and EndPath; hasPath becomes true at EndPath and is
  // cleared once the path is drawn or dropped. The two are never true together.
  bool recording = false;
  bool hasPath = false;
  QPainterPath path;

  // While a path is being recorded, a shape goes into it instead of onto the device.
  bool Record(const QPainterPath& shape) {
    if (!recording) return false;
    path.addPath(shape);
    return true;
  }

  // Qt supports the RasterOp composition modes only on the raster engine, so this decides whether
  // a raster operation can be carried out directly.
  bool Raster() const {
    return painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster;
  }

  // Sets the painter up for points already mapped to device pixels. The Gp calls and rotated text
  // change the transform and hints on the same painter, so the GDI-style drawing calls start from
  // here. The composition mode is left alone and has to be set separately.
  void DeviceSpace() {
    painter->setWorldTransform(base);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setOpacity(1.0);
  }

  // The composition for GDI primitives; false when the operation draws nothing.
  bool ApplyRop(QColor& colour) {
    // R2_BLACK and R2_WHITE replace the caller's colour and draw normally; the other operations
    // become a composition mode. The mode stays on the painter after this returns, so whoever
    // draws with it must go back to SourceOver afterwards.
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (rop) {
      case R2_NOP: return false;
      case R2_BLACK: colour = Qt::black; break;
      case R2_WHITE: colour = Qt::white; break;
      case R2_COPYPEN: break;
      case R2_NOTCOPYPEN: mode = QPainter::RasterOp_NotSource; break;
      case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
      case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
      case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; break;
      case R2_MASKPEN: mode = QPainter::RasterOp_SourceAndDestination; break;
      case R2_MERGEPEN: mode = QPainter::RasterOp_SourceOrDestination; break;
      case R2_NOTMERGEPEN: mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
      case R2_NOTMASKPEN: mode = QPainter::RasterOp_NotSourceOrNotDestination; break;
      case R2_MASKNOTPEN: mode = QPainter::RasterOp_NotSourceAndDestination; break;
      case R2_MASKPENNOT: mode = QPainter::RasterOp_SourceAndNotDestination; break;
      case R2_MERGENOTPEN: mode = QPainter::RasterOp_NotSourceOrDestination; break;
      case R2_MERGEPENNOT: mode = QPainter::RasterOp_SourceOrNotDestination; break;
      default: break;
    }
    // Printers and PDF have no raster operations: they draw plainly.
    if (mode != QPainter::CompositionMode_SourceOver && !Raster())
      mode = QPainter::CompositionMode_SourceOver;
    painter->setCompositionMode(mode);
    return true;
  }

  // Builds the Qt pen for the selected one and, through ApplyRop, also sets the painter's
  // composition mode. It must therefore be called right before the stroke, after any fill, and its
  // callers reset the mode. A null pen or R2_NOP gives NoPen, which the callers test for.
  QPen MakePen() {
    if (pen.style == PS_NULL) return QPen(Qt::NoPen);
    QColor c = ToQColor(pen.colour);
    if (!ApplyRop(c)) return QPen(Qt::NoPen);
    // The width is scaled along x and never falls below one pixel: a pen of width 254 in
    // MM_LOMETRIC at 96 dpi is 96 pixels wide.
    int w = pen.width <= 0 ? 1 : std::max(1, map.LPtoDP(Size{pen.width, 0}).cx);
    QPen p(c);
    // Qt treats width 0 as a cosmetic pen, one pixel wide under any transform, so thin lines stay
    // thin when the base transform scales.
    p.setWidth(w == 1 ? 0 : w);
    if (w > 1) {
      p.setCapStyle(Qt::RoundCap);
      p.setJoinStyle(Qt::RoundJoin);
    } else {
      p.setCapStyle(Qt::FlatCap);
    }
    // Cosmetic dash lengths close to the Windows ones, in pen widths.
    switch (pen.style) {
      case PS_DASH: p.setDashPattern({18, 6}); break;
      case PS_DOT: p.setDashPattern({3, 3}); break;
      case PS_DASHDOT: p.setDashPattern({9, 6, 3, 6}); break;
      case PS_DASHDOTDOT: p.setDashPattern({9, 3, 3, 3, 3, 3}); break;
      default: break;
    }
    return p;
  }

  // Fills a device path with the selected brush (hatches over the background colour when
  // the background mode is opaque), then outlines it with the selected pen.
  void FillAndStroke(const QPainterPath& fill, const QPainterPath* outline) {
    // The fill comes first so that the outline lies on top of it. Brush and pen each go through
    // ApplyRop with their own colour, since operations such as R2_BLACK change it. The outline is
    // a separate path because a rectangle's outline is a pixel smaller than its fill; null means
    // no outline.
    DeviceSpace();
    if (brush.style != BS_NULL) {
      QColor c = ToQColor(brush.colour);
      if (ApplyRop(c)) {
        painter->setPen(Qt::NoPen);
        if (brush.style == BS_HATCHED) {
          if (bkMode == OPAQUE) painter->fillPath(fill, ToQColor(bkColour));
          Qt::BrushStyle s = Qt::HorPattern;
          switch (brush.hatch) {
            case HS_VERTICAL: s = Qt::VerPattern; break;
            case HS_FDIAGONAL: s = Qt::FDiagPattern; break;
            case HS_BDIAGONAL: s = Qt::BDiagPattern; break;
            case HS_CROSS: s = Qt::CrossPattern; break;
            case HS_DIAGCROSS: s = Qt::DiagCrossPattern; break;
            default: break;
          }
          painter->fillPath(fill, QBrush(c, s));
        } else {
          painter->fillPath(fill, c);
        }
      }
    }
    if (outline) {
      QPen p = MakePen();
      if (p.style() != Qt::NoPen) {
        // drawPath would also fill with whatever brush the painter holds, so that brush is taken
        // away before stroking.
        painter->setBrush(Qt::NoBrush);
        painter->setPen(p);
        painter->drawPath(*outline);
      }
    }
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }

  // Scales the height by the size of the y extents and puts the sign back, since the sign tells
  // cell height from character height. In MM_TWIPS at 96 dpi, -240 becomes -16. Zero stays zero;
  // anything else is at least one pixel.
  int DevFontHeight() const {
    if (font.lfHeight == 0) return 0;
    int h = map.LPtoDP(Size{0, std::abs(font.lfHeight)}).cy;
    h = std::max(1, h);
    return font.lfHeight < 0 ? -h : h;
  }
  QFont DevFont() const { return ToQFont(font, DevFontHeight()); }
  // The anti-aliased text's font: its height in world units, 12 where none is set.
  QFont GpFont() const { return ToQFont(font, font.lfHeight == 0 ? -12 : font.lfHeight); }

  QPolygon DevPolygon(const Point* pts, int n) const {
    QPolygon poly(n);
    for (int i = 0; i < n; ++i) {
      Point d = map.LPtoDP(pts[i]);
      poly.setPoint(i, d.x, d.y);
    }
    return poly;
  }

  // Qt applies the leftmost matrix first: the world transform, then the mapping, then the
  // painter's base. The calls on m act on a point in reverse order: with window origin 100, scale
  // 2 and viewport origin 10, x = 105 becomes 5, then 10, then 20, as in the floating-point
  // LPtoDP.
  QTransform GpTransform() const {
    QTransform w(world.m11, world.m12, world.m21, world.m22, world.dx, world.dy);
    QTransform m;
    m.translate(map.GetViewportOrg().x, map.GetViewportOrg().y);
    m.scale(map.ScaleX(), map.ScaleY());
    m.translate(-map.GetWindowOrg().x, -map.GetWindowOrg().y);
    return w * m * base;
  }

  // The counterpart of DeviceSpace for the Gp calls: the painter does all the mapping, smoothing
  // follows GpSetSmoothing, and the selected raster operation has no effect. Callers put the base
  // transform back when they have drawn.
  void GpSpace() {
    painter->setWorldTransform(GpTransform());
    painter->setRenderHint(QPainter::Antialiasing, smooth);
    painter->setRenderHint(QPainter::TextAntialiasing, smooth);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setOpacity(1.0);
  }

  QPen GpQPen(const GpPen& p) const {
    QPen q(ArgbColor(p.argb));
    // The width is in world units and grows with the transform, unlike the pens from MakePen,
    // whose width is already in pixels.
    q.setWidthF(p.width);
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    switch (p.dash) {
      case DashStyle::Dash: q.setDashPattern({3, 1}); break;
      case DashStyle::Dot: q.setDashPattern({1, 1}); break;
      case DashStyle::DashDot: q.setDashPattern({3, 1, 1, 1}); break;
      case DashStyle::DashDotDot: q.setDashPattern({3, 1, 1, 1, 1, 1}); break;
      case DashStyle::Custom:
        if (p.pattern.size() >= 2) {
          QList<qreal> pat(p.pattern.begin(), p.pattern.end());
          // Qt wants dashes and gaps in pairs, so an odd pattern repeats its last entry: {4, 2, 1}
          // becomes {4, 2, 1, 1}. Patterns of fewer than two entries leave the line solid.
          if (pat.size() % 2) pat.append(pat.back());
          q.setDashPattern(pat);
        }
        break;
      case DashStyle::Solid: break;
    }
    return q;
  }
};

// The painter must not be null, and its transform at this moment becomes device space for the life
// of the context, so scale or translate it beforehand. The painter object must outlive the
// context, whose destructor still uses it.
DC::DC(QPainter* painter) : d_(std::make_unique<Impl>()) {
  d_->painter = painter;
  d_->base = painter->worldTransform();
  QPaintDevice* dev = painter->device();
  d_->map = Mapping(dev ? dev->logicalDpiX() : 96, dev ? dev->logicalDpiY() : 96);
}

// For a device whose own resolution is not the one to map with, such as the reduced sheet in
// StretchBlt, which keeps the dpi of the printer it stands in for.
DC::DC(QPainter* painter, int dpiX, int dpiY) : d_(std::make_unique<Impl>()) {
  d_->painter = painter;
  d_->base = painter->worldTransform();
  d_->map = Mapping(dpiX, dpiY);
}

DC::~DC() {
  // The painter may already have been ended, and an inactive painter must not have its state
  // changed.
  if (d_->painter && d_->painter->isActive()) {
    d_->painter->setWorldTransform(d_->base);
    d_->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
}

QPainter* DC::Painter() const { return d_->painter; }
const QTransform& DC::DeviceTransform() const { return d_->base; }

bool DC::IsPrinting() const { return d_->printing; }
void DC::SetPrinting(bool printing) { d_->printing = printing; }
void DC::SetUnderlay(std::function<void(DC&)> draw) { d_->underlay = std::move(draw); }

int DC::GetDeviceCaps(int index) const {
  QPaintDevice* dev = d_->painter->device();
  // composedFor is invalid unless StretchBlt set it. On a composing sheet it makes drawing code
  // see the size of the real device rather than that of the small image, so a layout based on
  // these values comes out the same.
  const bool composing = d_->composedFor.isValid();
  const int width = composing ? d_->composedFor.width() : dev ? dev->width() : 0;
  const int height = composing ? d_->composedFor.height() : dev ? dev->height() : 0;
  switch (index) {
    case LOGPIXELSX: return d_->map.DpiX();
    case LOGPIXELSY: return d_->map.DpiY();
    case HORZRES: return width;
    case VERTRES: return height;
    // Pixels to millimetres, with 25.4 mm to the inch written as 254 over 10: 960 pixels at 96 dpi
    // give 254 mm.
    case HORZSIZE: return MulDiv(width, 254, d_->map.DpiX() * 10);
    case VERTSIZE: return MulDiv(height, 254, d_->map.DpiY() * 10);
    default: return 0;
  }
}

void DC::SelectClipRect(const Rect* device) {
  QPainter* p = d_->painter;
  if (!device) {
    p->setClipping(false);
    return;
  }
  // The painter reads a clip rectangle in its current transform, so the base is set for the call
  // and the old transform put back. The rectangle is in device pixels and replaces the previous
  // clip rather than narrowing it; null turns clipping off.
  QTransform keep = p->worldTransform();
  p->setWorldTransform(d_->base);
  p->setClipRect(QRect(device->left, device->top, device->Width(), device->Height()),
                 Qt::ReplaceClip);
  p->setWorldTransform(keep);
}

Mapping& DC::Map() { return d_->map; }
const Mapping& DC::Map() const { return d_->map; }

void DC::LPtoDP(Point* pts, int n) const {
  for (int i = 0; i < n; ++i) pts[i] = d_->map.LPtoDP(pts[i]);
}
void DC::DPtoLP(Point* pts, int n) const {
  for (int i = 0; i < n; ++i) pts[i] = d_->map.DPtoLP(pts[i]);
}

// The select and set calls here return the old value, so a caller can restore it when done. The
// context holds its own copies, so there is no object to keep alive or to deselect.
Pen DC::SelectPen(const Pen& pen) { return std::exchange(d_->pen, pen); }
Brush DC::SelectBrush(const Brush& brush) { return std::exchange(d_->brush, brush); }
LogFont DC::SelectFont(const LogFont& font) { return std::exchange(d_->font, font); }
// The number alone tells brushes, pens and fonts apart. Anything outside the brush and pen ranges
// is taken as a font, and the previous object is not returned.
void DC::SelectStockObject(int stock) {
  if (stock >= WHITE_BRUSH && stock <= NULL_BRUSH) d_->brush = StockBrush(stock);
  else if (stock >= WHITE_PEN && stock <= NULL_PEN) d_->pen = StockPen(stock);
  else d_->font = StockFont(stock);
}
const Pen& DC::GetPen() const { return d_->pen; }
const Brush& DC::GetBrush() const { return d_->brush; }
const LogFont& DC::GetFont() const { return d_->font; }
ColorRef DC::SetTextColor(ColorRef c) { return std::exchange(d_->textColour, c); }
ColorRef DC::SetBkColor(ColorRef c) { return std::exchange(d_->bkColour, c); }
int DC::SetBkMode(int mode) { return std::exchange(d_->bkMode, mode); }
unsigned DC::SetTextAlign(unsigned align) { return std::exchange(d_->align, align); }
int DC::SetROP2(int rop) { return std::exchange(d_->rop, rop); }
int DC::GetROP2() const { return d_->rop; }
int DC::SetPolyFillMode(int mode) { return std::exchange(d_->polyFill, mode); }

// Moves only the logical position; a path being recorded is not touched until LineTo notices the
// jump.
Point DC::MoveTo(int x, int y) { return std::exchange(d_->cur, Point{x, y}); }
Point DC::GetCurrentPosition() const { return d_->cur; }

bool DC::LineTo(int x, int y) {
  Point a = d_->map.LPtoDP(d_->cur), b = d_->map.LPtoDP(Point{x, y});
  d_->cur = {x, y};
  if (d_->recording) {
    // A new subpath starts only when the path does not already end at the current position, so a
    // run of LineTo calls stays one connected figure with proper joins, while a MoveTo elsewhere
    // breaks it.
    if (d_->path.elementCount() == 0 || d_->path.currentPosition() != QPointF(a.x, a.y))
      d_->path.moveTo(a.x, a.y);
    d_->path.lineTo(b.x, b.y);
    return true;
  }
  d_->DeviceSpace();
  QPen p = d_->MakePen();
  if (p.style() != Qt::NoPen) {
    d_->painter->setPen(p);
    d_->painter->drawLine(a.x, a.y, b.x, b.y);
  }
  d_->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  return true;
}

// Draws an open line through the points and neither reads nor moves the current position. Fewer
// than two points fail.
bool DC::Polyline(const Point* pts, int n) {
  if (n < 2) return false;
  if (d_->recording) {
    QPainterPath shape;
    shape.addPolygon(QPolygonF(d_->DevPolygon(pts, n)));
    return d_->Record(shape);
  }
  d_->DeviceSpace();
  QPen p = d_->MakePen();
  if (p.style() != Qt::NoPen) {
    d_->painter->setPen(p);
    d_->painter->drawPolyline(d_->DevPolygon(pts, n));
  }
  d_->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  return true;
}

bool DC::Polygon(const Point* pts, int n) {
  if (n < 2) return false;
  QPolygon poly = d_->DevPolygon(pts, n);
  QPainterPath path;
  path.addPolygon(poly);
  path.closeSubpath();
  // Matters only when drawing at once. A recorded polygon is filled by the rule that FinishPath
  // takes from the fill mode in force at that time.
  path.setFillRule(d_->polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  if (d_->Record(path)) return true;
  d_->FillAndStroke(path, &path);
  return true;
}

bool DC::Rectangle(int left, int top, int right, int bottom) {
  QRect r = Normalised(d_->map.LPtoDP(Point{left, top}), d_->map.LPtoDP(Point{right, bottom}));
  // An empty rectangle draws nothing but counts as success.
  if (r.width() <= 0 || r.height() <= 0) return true;
  // The right and bottom edges lie outside, as in GDI.
  QPainterPath fill, outline;
  fill.addRect(QRectF(r.x(), r.y(), r.width(), r.height()));
  // A one-pixel line at the far edge would fall just outside the fill, so the outline is one pixel
  // shorter each way. From 0 to 10 the fill covers columns 0 to 9 and the outline runs along 0 and
  // 9. This smaller rectangle is also what a recorded path gets.
  outline.addRect(QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1));
  if (d_->Record(outline)) return true;
  d_->FillAndStroke(fill, &outline);
  return true;
}

bool DC::Ellipse(int left, int top, int right, int bottom) {
  QRect r = Normalised(d_->map.LPtoDP(Point{left, top}), d_->map.LPtoDP(Point{right, bottom}));
  if (r.width() <= 0 || r.height() <= 0) return true;
  QPainterPath path;
  path.addEllipse(QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1));
  if (d_->Record(path)) return true;
  d_->FillAndStroke(path, &path);
  return true;
}

// Ignores the selected brush and the raster operation, and paints on the device even while a path
// is being recorded.
void DC::FillSolidRect(const Rect& rect, ColorRef colour) {
  QRect r = Normalised(d_->map.LPtoDP(Point{rect.left, rect.top}),
                       d_->map.LPtoDP(Point{rect.right, rect.bottom}));
  d_->DeviceSpace();
  d_->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  d_->painter->fillRect(r, ToQColor(colour));
}

void DC::FillRect(const Rect& rect, const Brush& brush) {
  QRect r = Normalised(d_->map.LPtoDP(Point{rect.left, rect.top}),
                       d_->map.LPtoDP(Point{rect.right, rect.bottom}));
  // Lends FillAndStroke the given brush and plain copying, then restores the selected ones. A
  // hatched brush still follows the background mode and colour.
  Brush keep = std::exchange(d_->brush, brush);
  int keepRop = std::exchange(d_->rop, R2_COPYPEN);
  QPainterPath path;
  path.addRect(QRectF(r));
  d_->FillAndStroke(path, nullptr);
  d_->brush = keep;
  d_->rop = keepRop;
}

// Fills one device pixel, however many logical units it covers, and returns the colour asked for,
// not the one the device ended up with.
ColorRef DC::SetPixel(int x, int y, ColorRef colour) {
  Point p = d_->map.LPtoDP(Point{x, y});
  d_->DeviceSpace();
  d_->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  d_->painter->fillRect(QRect(p.x, p.y, 1, 1), ToQColor(colour));
  return colour;
}

ColorRef DC::GetPixel(int x, int y) const {
  QPaintDevice* dev = d_->painter->device();
  // Only an image can be read back. Other devices, and points outside the image, give 0xFFFFFFFF,
  // which no colour built by Rgb equals. The type check must come before the cast below.
  if (!dev || dev->devType() != QInternal::Image) return 0xFFFFFFFF;
  const QImage* img = static_cast<const QImage*>(dev);
  Point p = d_->map.LPtoDP(Point{x, y});
  // The image is indexed in its own pixels, which lie beyond the base transform, so the mapped
  // point passes through that too.
  QPoint q = d_->base.map(QPoint(p.x, p.y));
  if (!img->valid(q)) return 0xFFFFFFFF;
  QRgb c = img->pixel(q);
  return Rgb(qRed(c), qGreen(c), qBlue(c));
}

// Works out the text's offsets in device pixels around the reference point, moves the painter's
// origin there and draws. With TA_UPDATECP the reference point is the current position and the
// arguments x and y are ignored. Text is not added to a path being recorded.
bool DC::TextOut(int x, int y, const std::string& text) {
  if (d_->align & TA_UPDATECP) {
    x = d_->cur.x;
    y = d_->cur.y;
  }
  Point p = d_->map.LPtoDP(Point{x, y});
  QFont font = d_->DevFont();
  QFontMetrics m(font, d_->painter->device());
  QString s = ToQString(text);
  int width = m.horizontalAdvance(s);
  int ascent = m.ascent(), descent = m.descent();
  int ox = 0;
  // The alignment values share bits: TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that
  // of TA_BOTTOM. So the horizontal part is masked and compared whole, and the baseline is tested
  // before the bottom.
  unsigned h = d_->align & TA_CENTER;
  if (h == TA_CENTER) ox = -width / 2;
  else if (h == TA_RIGHT) ox = -width;
  // Distance from the reference point down to the baseline. With ascent 12 and descent 3 it is 12
  // for top, 0 for baseline and -3 for bottom alignment.
  int baseline = ascent;  // top
  if ((d_->align & TA_BASELINE) == TA_BASELINE) baseline = 0;
  else if (d_->align & TA_BOTTOM) baseline = -descent;
  d_->DeviceSpace();
  QPainter* pt = d_->painter;
  pt->setCompositionMode(QPainter::CompositionMode_SourceOver);
  pt->translate(p.x, p.y);
  // The escapement counts tenths of a degree anticlockwise, while Qt turns clockwise for positive
  // angles: 900 becomes -90. The origin already lies at the reference point, so the text and its
  // background turn about it.
  if (d_->font.lfEscapement != 0) pt->rotate(-d_->font.lfEscapement / 10.0);
  if (d_->bkMode == OPAQUE)
    pt->fillRect(QRect(ox, baseline - ascent, width, ascent + descent), ToQColor(d_->bkColour));
  pt->setFont(font);
  pt->setPen(ToQColor(d_->textColour));
  pt->setRenderHint(QPainter::TextAntialiasing, d_->font.lfQuality != 3);
  pt->drawText(QPoint(ox, baseline), s);
  // Undoes the translation and rotation above.
  pt->setWorldTransform(d_->base);
  if (d_->align & TA_UPDATECP) d_->cur.x += d_->map.DPtoLP(Size{width, 0}).cx;
  return true;
}

// Measures the same cell that TextOut fills, ascent plus descent without line spacing, and
// converts it to logical units. The escapement is not taken into account.
Size DC::GetTextExtent(const std::string& text) const {
  QFontMetrics m(d_->DevFont(), d_->painter->device());
  Size dev{m.horizontalAdvance(ToQString(text)), m.ascent() + m.descent()};
  return d_->map.DPtoLP(dev);
}

TextMetric DC::GetTextMetrics() const {
  QFont font = d_->DevFont();
  QFontMetrics m(font, d_->painter->device());
  const Mapping& mp = d_->map;
  // Converters for single lengths: they go through the size form of DPtoLP, so the results are not
  // negated where y grows upwards.
  auto ly = [&](int v) { return mp.DPtoLP(Size{0, v}).cy; };
  auto lx = [&](int v) { return mp.DPtoLP(Size{v, 0}).cx; };
  TextMetric t;
  int cell = m.ascent() + m.descent();
  int em = font.pixelSize();
  t.tmAscent = ly(m.ascent());
  t.tmDescent = ly(m.descent());
  t.tmHeight = ly(cell);
  // The part of the cell beyond the em height: a cell of 16 pixels with an em of 13 leaves 3.
  // Fonts whose em exceeds the cell give 0.
  t.tmInternalLeading = ly(std::max(0, cell - em));
  t.tmExternalLeading = ly(std::max(0, m.leading()));
  t.tmAveCharWidth = lx(m.averageCharWidth());
  t.tmMaxCharWidth = lx(m.maxWidth());
  return t;
}

// Starts over: a path finished earlier but not drawn yet is lost.
bool DC::BeginPath() {
  d_->path = QPainterPath();
  d_->recording = true;
  d_->hasPath = false;
  return true;
}

// Fails without a BeginPath. Until this is called the stroke and fill calls return false, because
// hasPath is still false.
bool DC::EndPath() {
  if (!d_->recording) return false;
  d_->recording = false;
  d_->hasPath = true;
  return true;
}

void DC::AbortPath() {
  d_->recording = false;
  d_->hasPath = false;
  d_->path = QPainterPath();
}

bool DC::StrokePath() {
  if (!d_->hasPath) return false;
  // Copied first, because AbortPath empties the path: drawing uses it up, as in GDI, and a second
  // call returns false. The points are in device pixels already, so only DeviceSpace is needed.
  QPainterPath p = d_->path;
  AbortPath();
  d_->DeviceSpace();
  QPen pen = d_->MakePen();
  if (pen.style() != Qt::NoPen) d_->painter->strokePath(p, pen);
  d_->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  return true;
}

bool DC::FillPath() { return FinishPath(false); }
bool DC::StrokeAndFillPath() { return FinishPath(true); }

bool DC::FinishPath(bool outline) {
  if (!d_->hasPath) return false;
  QPainterPath p = d_->path;
  AbortPath();
  // Closes the last subpath only. Filling treats open figures as closed anyway, but an outline
  // shows the gap in earlier figures that were left open.
  p.closeSubpath();
  p.setFillRule(d_->polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  d_->FillAndStroke(p, outline ? &p : nullptr);
  return true;
}

bool DC::BitBlt(int x, int y, int width, int height, const QImage& source, int sx, int sy,
                uint32_t rop) {
  if (source.isNull()) return false;
  // A block copy never mirrors: the source runs the way the destination does.
  Point a = d_->map.LPtoDP(Point{x, y}), b = d_->map.LPtoDP(Point{x + width, y + height});
  int sw = width, sh = height;
  // A destination running against the source would make StretchBlt mirror. Swapping the ends of
  // the source keeps the same pixels but reverses its direction: in MM_LOMETRIC a height of 100
  // runs upwards, so sy = 0, sh = 100 becomes sy = 100, sh = -100, and the signs agree.
  if ((b.x - a.x < 0) != (sw < 0)) {
    sx += sw;
    sw = -sw;
  }
  if ((b.y - a.y < 0) != (sh < 0)) {
    sy += sh;
    sh = -sh;
  }
  return StretchBlt(x, y, width, height, source, sx, sy, sw, sh, rop);
}

bool DC::StretchBlt(int x, int y, int width, int height, const QImage& source, int sx, int sy,
                    int sw, int sh, uint32_t rop) {
  if (source.isNull() || sw == 0 || sh == 0) return false;
  Point a = d_->map.LPtoDP(Point{x, y}), b = d_->map.LPtoDP(Point{x + width, y + height});
  int dw = b.x - a.x, dh = b.y - a.y;
  if (dw == 0 || dh == 0) return true;
  // The image is mirrored on an axis only when source and destination run in opposite directions;
  // two negative extents cancel out. Both rectangles are then normalised, so these flags alone
  // carry the direction.
  bool mirrorX = (dw < 0) != (sw < 0), mirrorY = (dh < 0) != (sh < 0);
  QRect src = Normalised(Point{sx, sy}, Point{sx + sw, sy + sh});
  QRect dst = Normalised(a, b);
  d_->DeviceSpace();
  // Any operation not listed is a plain copy. Source mode overwrites the destination, alpha
  // included, instead of blending.
  QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
  switch (rop) {
    case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; break;
    case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; break;
    case SRCINVERT: mode = QPainter::RasterOp_SourceXorDestination; break;
    case DSTINVERT: mode = QPainter::RasterOp_NotDestination; break;
    default: break;
  }
  if (!d_->Raster() && mode != QPainter::CompositionMode_Source && d_->underlay) {
    // Composed in a raster image of the rectangle: what lies under it drawn again there,
    // the blit combined with it, and the image printed opaquely in the rectangle.
    const double scale = std::min(1.0, static_cast<double>(kComposeDpi) / std::max(1, d_->map.DpiX()));
    // The sheet is held to kComposeDpi to limit its memory: on a device of twice that resolution
    // the scale is 0.5, and a rectangle 1000 pixels wide gets a sheet of 500. At least one pixel
    // is kept each way, since an empty image could not be painted on.
    QImage sheet(std::max(1, static_cast<int>(std::ceil(dst.width() * scale))),
                 std::max(1, static_cast<int>(std::ceil(dst.height() * scale))), QImage::Format_RGB32);
    if (sheet.isNull()) return false;
    sheet.fill(Qt::white);
    {
      QPainter onSheet(&sheet);
      // Scale and translation must be set before the context is made, because it takes them as its
      // base. The rectangle's top left corner then lands on the sheet's origin, and the page's own
      // mapping can be used unchanged.
      onSheet.scale(scale, scale);
      onSheet.translate(-dst.left(), -dst.top());
      DC under(&onSheet, d_->map.DpiX(), d_->map.DpiY());
      under.Map() = d_->map;
      under.SetPrinting(d_->printing);
      under.d_->composedFor = QSize(GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES));
      d_->underlay(under);
      // The sheet has a raster engine, so this inner call combines the pixels directly and does
      // not compose again. The closing brace then destroys the context before its painter, and
      // ends the painter before the sheet is drawn.
      under.StretchBlt(x, y, width, height, source, sx, sy, sw, sh, rop);
    }
    d_->DeviceSpace();
    d_->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    d_->painter->drawImage(QRectF(dst), sheet);
    return true;
  }
  // A part inside the source is drawn from it where it lies, mirrored by the transform:
  // large map tiles are not copied on every paint.
  if (d_->Raster() && source.rect().contains(src) && source.format() != QImage::Format_Indexed8) {
    if (mirrorX || mirrorY) {
      // Reflects the rectangle onto itself: x becomes 2 * left + width - x, so with left 10 and
      // width 4, 10 and 14 change places. It is applied before the base transform.
      const QTransform mirror(mirrorX ? -1 : 1, 0, 0, mirrorY ? -1 : 1,
                              mirrorX ? 2.0 * dst.left() + dst.width() : 0,
                              mirrorY ? 2.0 * dst.top() + dst.height() : 0);
      d_->painter->setWorldTransform(mirror * d_->base);
    }
    d_->painter->setCompositionMode(mode);
    d_->painter->drawImage(QRectF(dst), source, QRectF(src));
    d_->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    d_->DeviceSpace();
    return true;
  }
  // Reached on raster devices for parts that reach outside the source and for indexed images.
  // QImage::copy returns the full size asked for and fills what lies outside with zero pixels, so
  // the scale to the destination stays right.
  QImage part = source.copy(src);
  if (mirrorX || mirrorY) part = part.mirrored(mirrorX, mirrorY);
  if (!d_->Raster()) {
    // Printers without an underlay: opaque copies only.
    mode = QPainter::CompositionMode_SourceOver;
    if (part.hasAlphaChannel()) part = part.convertToFormat(QImage::Format_RGB32);
  } else if (mode == QPainter::CompositionMode_Source && part.format() == QImage::Format_Indexed8) {
    part = part.convertToFormat(QImage::Format_RGB32);
  }
  d_->painter->setCompositionMode(mode);
  d_->painter->drawImage(dst, part);
  d_->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  return true;
}

// Negative source sizes are refused, and a destination that runs backwards is normalised without
// mirroring. The constant alpha is clamped to 0..255 and applied as the painter's opacity: 51
// gives 0.2. With perPixel it multiplies the image's own alpha.
bool DC::AlphaBlend(int x, int y, int width, int height, const QImage& source, int sx, int sy,
                    int sw, int sh, int constantAlpha, bool perPixel) {
  if (source.isNull() || sw <= 0 || sh <= 0 || width == 0 || height == 0) return false;
  Point a = d_->map.LPtoDP(Point{x, y}), b = d_->map.LPtoDP(Point{x + width, y + height});
  QImage part = source.copy(QRect(sx, sy, sw, sh));
  // Drops the image's alpha channel so that only the constant alpha counts.
  if (!perPixel) part = part.convertToFormat(QImage::Format_RGB32);
  d_->DeviceSpace();
  d_->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  d_->painter->setOpacity(std::clamp(constantAlpha, 0, 255) / 255.0);
  d_->painter->drawImage(Normalised(a, b), part);
  d_->painter->setOpacity(1.0);
  return true;
}

void DC::GpSetSmoothing(bool antiAlias) { d_->smooth = antiAlias; }
void DC::GpSetTransform(const GpMatrix& m) { d_->world = m; }
GpMatrix DC::GpGetTransform() const { return d_->world; }

void DC::GpDrawLine(const GpPen& pen, double x1, double y1, double x2, double y2) {
  GpPoint pts[2] = {{x1, y1}, {x2, y2}};
  GpDrawLines(pen, pts, 2);
}

// Strokes all segments as one path, so corners are joined and a dash pattern runs on across them.
// The selected pen, the raster operation and path recording play no part; the Gp calls take their
// pens and colours as arguments.
void DC::GpDrawLines(const GpPen& pen, const GpPoint* pts, int n) {
  if (n < 2) return;
  d_->GpSpace();
  QPainterPath path;
  path.moveTo(pts[0].x, pts[0].y);
  for (int i = 1; i < n; ++i) path.lineTo(pts[i].x, pts[i].y);
  d_->painter->strokePath(path, d_->GpQPen(pen));
  d_->painter->setWorldTransform(d_->base);
}

void DC::GpFillPolygon(uint32_t argb, const GpPoint* pts, int n) {
  if (n < 3) return;
  d_->GpSpace();
  QPolygonF poly;
  for (int i = 0; i < n; ++i) poly << QPointF(pts[i].x, pts[i].y);
  QPainterPath path;
  path.addPolygon(poly);
  path.closeSubpath();
  d_->painter->fillPath(path, ArgbColor(argb));
  d_->painter->setWorldTransform(d_->base);
}

void DC::GpFillPolygon(const QImage& texture, const GpPoint* pts, int n) {
  if (n < 3 || texture.isNull()) return;
  d_->GpSpace();
  QPolygonF poly;
  for (int i = 0; i < n; ++i) poly << QPointF(pts[i].x, pts[i].y);
  QPainterPath path;
  path.addPolygon(poly);
  path.closeSubpath();
  // The texture tiles in device pixels, as a texture brush on a pixel page does.
  QBrush brush(texture);
  brush.setTransform(d_->GpTransform().inverted() * d_->base);
  d_->painter->fillPath(path, brush);
  d_->painter->setWorldTransform(d_->base);
}

void DC::GpFillRectangle(uint32_t argb, double x, double y, double w, double h) {
  // Passed on as four corners, so the rectangle stays correct when the world transform rotates or
  // shears it.
  GpPoint pts[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  GpFillPolygon(argb, pts, 4);
}

void DC::GpDrawString(const std::string& text, uint32_t argb, double x, double y) {
  d_->GpSpace();
  const QFont font = d_->GpFont();
  QFontMetricsF m(font);
  d_->painter->setFont(font);
  d_->painter->setPen(ArgbColor(argb));
  // y is the top of the text while Qt draws from the baseline, hence the ascent. The selected font
  // is used, but not the text colour, alignment, background or escapement.
  d_->painter->drawText(QPointF(x, y + m.ascent()), ToQString(text));
  d_->painter->setWorldTransform(d_->base);
}

// Uses the same font as GpDrawString, unscaled by the mapping, so the width is in world units and
// can be added to its x.
double DC::GpMeasureString(const std::string& text) const {
  return QFontMetricsF(d_->GpFont()).horizontalAdvance(ToQString(text));
}

// These convert in place through the context's current mapping; the painter's base transform and
// the Gp world transform are not included.
void LogicalToDevicePoint(Point& p, const DC& dc) { p = dc.Map().LPtoDP(p); }
void LogicalToDeviceRect(Rect& r, const DC& dc) { r = dc.Map().LPtoDP(r); }
void LogicalToDeviceSize(Size& s, const DC& dc) { s = dc.Map().LPtoDP(s); }
void DeviceToLogicalPoint(Point& p, const DC& dc) { p = dc.Map().DPtoLP(p); }
void DeviceToLogicalRect(Rect& r, const DC& dc) { r = dc.Map().DPtoLP(r); }
void DeviceToLogicalSize(Size& s, const DC& dc) { s = dc.Map().DPtoLP(s); }

}  // namespace plat
