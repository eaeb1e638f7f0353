/*
 * Lets a test paint through an ordinary QPainter and compare the calls as data instead of pixels.
 * The painter asks the device for its engine, and the engine turns each draw call into a record,
 * reading pen, brush, hints and transform from the active painter at that moment. Records are kept
 * in drawing order, shapes and texts in separate lists, and stay readable after the painter has
 * ended.
 */
#pragma once
// A paint device that draws nothing and records what a painter hands its engine: lines
// and outlines with their pens, fills with their brushes, and text items, each in device
// coordinates with the render hints in force.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

#include <vector>

namespace qvtest {

struct RecordedShape {
  std::vector<QPointF> points;  // device coordinates; subpaths run on
  bool stroked = false, filled = false;
  QColor pen, brush;
  double penWidth = 0;  // in the painter's units before the transform
  bool cosmetic = false;
  // Filled for custom dash patterns only; a built-in style such as Qt::DashLine leaves it empty.
  QList<qreal> dashes;
  bool antialiased = false;
};

struct RecordedText {
  QString text;
  QTransform transform;  // painter's units to the device
  QPointF position;      // where the item was drawn, in the painter's units
  double pixelSize = 0;
  bool antialiased = false;
  QColor colour;
};

class RecordingEngine : public QPaintEngine {
 public:
  // With all features claimed, QPainter leaves transforms to the engine instead of emulating them,
  // so the draw methods map the points themselves.
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  // Nothing is cached here because each draw call reads the painter's current state.
  void updateState(const QPaintEngineState&) override {}
  Type type() const override { return QPaintEngine::User; }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

  void drawPath(const QPainterPath& path) override {
    RecordedShape s = Shape();
    const QTransform t = painter()->combinedTransform();
    // Every path element adds one point, so a curve contributes its control points too, not points
    // along the curve.
    for (int k = 0; k < path.elementCount(); ++k)
      s.points.push_back(t.map(QPointF(path.elementAt(k))));
    shapes.push_back(s);
  }
  void drawPolygon(const QPointF* pts, int n, PolygonDrawMode mode) override {
    RecordedShape s = Shape();
    // A polyline is open and is never filled, even when the painter has a brush set.
    if (mode == PolylineMode) s.filled = false;
    const QTransform t = painter()->combinedTransform();
    for (int k = 0; k < n; ++k) s.points.push_back(t.map(pts[k]));
    shapes.push_back(s);
  }
  void drawLines(const QLineF* lines, int n) override {
    const QTransform t = painter()->combinedTransform();
    // One shape per line: a call with three lines adds three records of two points each.
    for (int k = 0; k < n; ++k) {
      RecordedShape s = Shape();
      s.filled = false;
      s.points = {t.map(lines[k].p1()), t.map(lines[k].p2())};
      shapes.push_back(s);
    }
  }
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    RecordedText r;
    r.text = item.text();
    r.transform = painter()->combinedTransform();
    r.position = p;
    r.pixelSize = item.font().pixelSize();
    r.antialiased = painter()->testRenderHint(QPainter::TextAntialiasing);
    r.colour = painter()->pen().color();
    texts.push_back(r);
  }

  std::vector<RecordedShape> shapes;
  std::vector<RecordedText> texts;

 private:
  // Needs an active painter, so it may be called only from within a draw call.
  RecordedShape Shape() const {
    RecordedShape s;
    const QPen& pen = painter()->pen();
    s.stroked = pen.style() != Qt::NoPen;
    s.filled = painter()->brush().style() != Qt::NoBrush;
    s.pen = pen.color();
    s.brush = painter()->brush().color();
    s.penWidth = pen.widthF();
    s.cosmetic = pen.isCosmetic();
    if (pen.style() == Qt::CustomDashLine) s.dashes = pen.dashPattern();
    s.antialiased = painter()->testRenderHint(QPainter::Antialiasing);
    return s;
  }
};

class RecordingDevice : public QPaintDevice {
 public:
  RecordingDevice(int width, int height) : width_(width), height_(height) {}
  ~RecordingDevice() override = default;
  QPaintEngine* paintEngine() const override { return &engine_; }
  RecordingEngine& Engine() { return engine_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return width_;
      case PdmHeight:
        return height_;
      case PdmWidthMM:
        // Millimetres at 96 dots per inch, 25.4 / 96 kept in integers: 960 pixels give 254 mm, and
        // fractions are cut off.
        return width_ * 254 / 960;
      case PdmHeightMM:
        return height_ * 254 / 960;
      case PdmNumColors:
        return 1 << 24;
      case PdmDepth:
        return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        // The same ratio of 1 in Qt's scaled integer form.
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  int width_, height_;
  // Mutable because paintEngine() is const but must return a non-const pointer. Begin does not
  // clear the records, so successive painters on one device add to the same lists.
  mutable RecordingEngine engine_;
};

}  // namespace qvtest
