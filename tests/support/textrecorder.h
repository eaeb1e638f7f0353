/*
 * Records text by letting QPainter draw into an engine that stores each text item with its point
 * and ignores the other drawing calls. The device owns that engine, hands it to the painter
 * through paintEngine, and reports its page size and resolution through metric. A test paints on
 * the device first and then reads the pairs, which stand in drawing order, from Texts.
 */
#pragma once
// A paint device that keeps every text drawn on it and where, so that tests read what a
// print put on its pages. Everything else drawn on it is dropped.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>

#include <string>
#include <utility>
#include <vector>

namespace qvtest {

class TextRecordEngine : public QPaintEngine {
 public:
  // Claiming all features keeps QPainter from emulating some of them in calls of its own.
  TextRecordEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawRects(const QRectF*, int) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  // The point is stored as passed: updateState drops the painter's state, so a transform held
  // there is not applied to it.
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    texts.emplace_back(item.text().toStdString(), p);
  }
  Type type() const override { return QPaintEngine::User; }
  std::vector<std::pair<std::string, QPointF>> texts;
};

class TextRecordDevice : public QPaintDevice {
 public:
  TextRecordDevice(int width, int height, int dpi) : w_(width), h_(height), dpi_(dpi) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  std::vector<std::pair<std::string, QPointF>>& Texts() { return engine_.texts; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return w_;
      case PdmHeight:
        return h_;
      case PdmWidthMM:
        // Integer arithmetic, multiplied before dividing to lose less: 600 dots at 300 dpi give
        // 152400 / 3000 = 50 mm, the fraction dropped. The dpi must not be zero.
        return w_ * 254 / (dpi_ * 10);
      case PdmHeightMM:
        return h_ * 254 / (dpi_ * 10);
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return dpi_;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return 0x7fffffff;
      case PdmDevicePixelRatio:
        return 1;
      // Qt divides this value by the same factor, which gives a ratio of exactly 1.
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  // Mutable because paintEngine is const in Qt's interface yet must return a pointer the painter
  // can write through.
  mutable TextRecordEngine engine_;
  int w_, h_, dpi_;
};

}  // namespace qvtest
