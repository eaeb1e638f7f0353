#include "terrain/ui/display/contourdcoutput.h"

#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/pump.h"
#include "tests/support/qtapp.h"
#include "tests/terrain/ui/recordingdevice.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// Collects what the tracing hands over.
struct Collector : ContourOutput {
  std::vector<std::vector<ContourPoint>> lines;
  std::vector<ContourLabel> labels;
  void Polyline(const ContourPoint* p, size_t n) override { lines.emplace_back(p, p + n); }
  void Label(const ContourLabel& l) override { labels.push_back(l); }
};

struct Hills {
  std::vector<std::vector<float>> rows;
  std::vector<const void*> table;
  ContourGrid grid;
  Hills() {
    rows.assign(30, std::vector<float>(30));
    for (int j = 0; j < 30; ++j)
      for (int i = 0; i < 30; ++i)
        rows[j][i] = static_cast<float>(50 + 40 * std::sin(i / 5.0) * std::cos(j / 7.0));
    for (auto& r : rows) table.push_back(r.data());
    grid.valueType = 4;
    grid.rows = table.data();
    grid.nc = grid.nr = 30;
    grid.x1 = grid.y1 = 290;
  }
};

// Two device pixels a logical unit, drawing units growing north.
void MapNorthUp(plat::DC& dc) {
  dc.SetMapMode(plat::MM_ANISOTROPIC);
  dc.SetWindowExt(300, 300);
  dc.SetViewportExt(600, -600);
  dc.SetViewportOrg(0, 600);
}

// The same tracing for the reference and for the drawing.
void Trace(ContourOutput* out, const Hills& h, int32_t lineType, int32_t drawMode) {
  const double levels[3] = {30, 50, 70};
  CDrawContour t;
  t.m_nLineType = lineType;
  t.m_nDrawMode = drawMode;
  t.DrawGridLevels(out, h.grid, levels, 3);
  t.DrawLabelledLevels(out, h.grid, levels, 3, 1, 1.0);
}

QPointF Device(const plat::DC& dc, double x, double y) {
  double dx = static_cast<int32_t>(x), dy = static_cast<int32_t>(y);
  dc.Map().LPtoDP(dx, dy);
  return {dx, dy};
}

// The angle (degrees counter-clockwise as seen) of the transformed x axis.
double SeenAngle(const QTransform& t) {
  const QPointF d = t.map(QPointF(1, 0)) - t.map(QPointF(0, 0));
  double a = std::atan2(-d.y(), d.x()) * 180 / M_PI;
  return a < 0 ? a + 360 : a;
}

double AngleGap(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d);
}

// Whether a label's line runs right to left as the context shows it.
bool Backwards(const plat::DC& dc, const ContourLabel& l) {
  return Device(dc, l.directionX, l.directionY).x() < Device(dc, l.anchorX, l.anchorY).x();
}

// Where a label's ground lies against its line: its centre's distance across the line and
// along it from the line's start, in device pixels.
struct Placement {
  double across = 0, along = 0;
  double height = 0;  // the ground's short side
};
Placement GroundOnLine(const qvtest::RecordedShape& ground, const plat::DC& dc, const ContourLabel& l) {
  QPointF centre;
  for (const QPointF& p : ground.points) centre += p;
  centre /= double(ground.points.size());
  const QPointF a = Device(dc, l.anchorX, l.anchorY), b = Device(dc, l.directionX, l.directionY);
  const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
  const double ux = (b.x() - a.x()) / len, uy = (b.y() - a.y()) / len;
  const QPointF v = centre - a;
  double height = 1e300;
  for (size_t k = 0; k + 1 < ground.points.size(); ++k)
    height = std::min(height, std::hypot(ground.points[k + 1].x() - ground.points[k].x(),
                                         ground.points[k + 1].y() - ground.points[k].y()));
  return {std::fabs(v.x() * uy - v.y() * ux), v.x() * ux + v.y() * uy, height};
}

// Every label reads upright, left to right as seen, whichever way its line runs; it lies
// along its line, centred on it, beginning where the line begins.
void ExpectUprightOnTheirLines(const std::vector<qvtest::RecordedText>& texts,
                               const std::vector<qvtest::RecordedShape>& grounds,
                               const std::vector<ContourLabel>& labels, const plat::DC& dc,
                               double tolerance) {
  ASSERT_EQ(texts.size(), labels.size());
  ASSERT_EQ(grounds.size(), labels.size());
  for (size_t k = 0; k < labels.size(); ++k) {
    SCOPED_TRACE(k);
    const ContourLabel& l = labels[k];
    const double seen = SeenAngle(texts[k].transform);
    EXPECT_LE(AngleGap(seen, 0), 90 + tolerance) << seen;
    const bool back = Backwards(dc, l);
    EXPECT_LT(AngleGap(seen, back ? l.angle + 180 : l.angle), tolerance);
    const Placement p = GroundOnLine(grounds[k], dc, l);
    EXPECT_LT(p.across, 0.15 * p.height);
    EXPECT_GT(p.along, 0.0);
  }
}

class ContourDCOutputTest : public ::testing::TestWithParam<int32_t> {};

// GDI: every polyline and every dash piece the tracing hands over is drawn as it is, at
// the truncated logical points, with a solid pen; labels lie along their lines.
TEST_P(ContourDCOutputTest, GdiDrawsExactlyWhatTheTracingHandsOver) {
  const int32_t lineType = GetParam();
  Hills h;
  Collector ref;
  Trace(&ref, h, lineType, 0);
  ASSERT_FALSE(ref.lines.empty());
  ASSERT_FALSE(ref.labels.empty());

  qvtest::RecordingDevice device(600, 600);
  QPainter painter(&device);
  plat::DC dc(&painter);
  MapNorthUp(dc);
  {
    CContourDCOutput out(&dc, 0, false);
    out.SetPen(lineType, 1, plat::Rgb(200, 10, 20));
    Trace(&out, h, lineType, 0);
  }
  // Lines are stroked; the labels' opaque grounds are only filled.
  std::vector<qvtest::RecordedShape> shapes, grounds;
  for (const auto& s : device.Engine().shapes) (s.stroked ? shapes : grounds).push_back(s);
  ASSERT_EQ(shapes.size(), ref.lines.size());
  for (size_t k = 0; k < shapes.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& line = ref.lines[k];
    ASSERT_EQ(shapes[k].points.size(), line.size());
    for (size_t p = 0; p < line.size(); ++p)
      EXPECT_EQ(shapes[k].points[p], Device(dc, line[p].x, line[p].y));
    EXPECT_TRUE(shapes[k].stroked);
    EXPECT_FALSE(shapes[k].filled);
    EXPECT_EQ(shapes[k].pen, QColor(200, 10, 20));
    EXPECT_TRUE(shapes[k].dashes.isEmpty());
    EXPECT_FALSE(shapes[k].antialiased);
    EXPECT_EQ(shapes[k].penWidth, 2);
  }
  if (lineType == 1) {
    // Dashes of 30 units: no piece is longer.
    for (const auto& line : ref.lines) {
      double len = 0;
      for (size_t p = 1; p < line.size(); ++p)
        len += std::hypot(line[p].x - line[p - 1].x, line[p].y - line[p - 1].y);
      EXPECT_LE(len, 30 + 1e-9);
    }
  }
  const auto& texts = device.Engine().texts;
  ASSERT_EQ(texts.size(), ref.labels.size());
  for (size_t k = 0; k < texts.size(); ++k) {
    SCOPED_TRACE(k);
    const ContourLabel& l = ref.labels[k];
    EXPECT_EQ(texts[k].text.toStdString(), l.text);
    // A line running left to right has its label where the tracing put it.
    if (!Backwards(dc, l)) EXPECT_EQ(texts[k].transform.map(QPointF(0, 0)), Device(dc, l.textX, l.textY));
  }
  ExpectUprightOnTheirLines(texts, grounds, ref.labels, dc, 0.15);
}

// GDI+: the same points, anti-aliased, with the pen's dash style; labels anti-aliased on
// a white ground, upright along their lines.
TEST_P(ContourDCOutputTest, DrawModeTwoDrawsAntiAliasedLinesAndLabels) {
  const int32_t lineType = GetParam();
  Hills h;
  Collector ref;
  Trace(&ref, h, 0, 2);
  qvtest::RecordingDevice device(600, 600);
  QPainter painter(&device);
  plat::DC dc(&painter);
  MapNorthUp(dc);
  {
    CContourDCOutput out(&dc, 2, false);
    out.SetPen(lineType, 2, plat::Rgb(0, 0, 255));
    Trace(&out, h, 0, 2);
  }
  std::vector<qvtest::RecordedShape> strokes, grounds;
  for (const auto& s : device.Engine().shapes) (s.stroked ? strokes : grounds).push_back(s);
  // A line whose whole points coincide has no length to stroke.
  std::erase_if(ref.lines, [](const std::vector<ContourPoint>& line) {
    return std::all_of(line.begin(), line.end(), [&](const ContourPoint& p) {
      return int32_t(p.x) == int32_t(line[0].x) && int32_t(p.y) == int32_t(line[0].y);
    });
  });
  ASSERT_EQ(strokes.size(), ref.lines.size());
  for (size_t k = 0; k < strokes.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& line = ref.lines[k];
    ASSERT_EQ(strokes[k].points.size(), line.size());
    for (size_t p = 0; p < line.size(); ++p) {
      const QPointF want = Device(dc, line[p].x, line[p].y);
      EXPECT_NEAR(strokes[k].points[p].x(), want.x(), 1e-9);
      EXPECT_NEAR(strokes[k].points[p].y(), want.y(), 1e-9);
    }
    EXPECT_TRUE(strokes[k].antialiased);
    EXPECT_EQ(strokes[k].pen, QColor(0, 0, 255));
    EXPECT_EQ(strokes[k].penWidth, 2);
    EXPECT_EQ(strokes[k].dashes.isEmpty(), lineType == 0);
  }
  const auto& texts = device.Engine().texts;
  ASSERT_EQ(texts.size(), ref.labels.size());
  ASSERT_EQ(grounds.size(), ref.labels.size());
  for (size_t k = 0; k < texts.size(); ++k) {
    SCOPED_TRACE(k);
    const ContourLabel& l = ref.labels[k];
    EXPECT_EQ(texts[k].text.toStdString(), l.text);
    EXPECT_EQ(l.text.rfind(' ', 0), 0u);
    EXPECT_TRUE(texts[k].antialiased);
    EXPECT_EQ(texts[k].colour, QColor(0, 0, 0));
    EXPECT_EQ(grounds[k].brush, QColor(255, 255, 255));
    EXPECT_TRUE(grounds[k].antialiased);
    // Not mirrored.
    EXPECT_GT(texts[k].transform.determinant(), 0);
    if (Backwards(dc, l)) continue;
    // The text's top left lies half a text height to the left of the line's start.
    const QPointF origin = texts[k].transform.map(QPointF(0, 0));
    const QPointF anchor = Device(dc, l.anchorX, l.anchorY);
    const double gap = std::hypot(origin.x() - anchor.x(), origin.y() - anchor.y());
    EXPECT_GT(gap, 10);
    EXPECT_LT(gap, 60);
  }
  ExpectUprightOnTheirLines(texts, grounds, ref.labels, dc, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(LineTypes, ContourDCOutputTest, ::testing::Values(0, 1, 2));

// Lines in every direction, those running right to left included: each label reads
// upright on its line, in both draw modes.
TEST(ContourDCOutputLabelTest, LabelsReadUprightWhicheverWayTheLineRuns) {
  for (int32_t mode : {0, 2}) {
    SCOPED_TRACE(mode);
    std::vector<ContourLabel> labels;
    for (int degrees = 0; degrees < 360; degrees += 30) {
      const double a = (degrees + 5) * M_PI / 180;  // never quite vertical
      ContourLabel l;
      l.text = mode == 2 ? " 50" : "  50 ";
      l.anchorX = l.anchorY = 150;
      l.directionX = 150 + static_cast<int32_t>(std::lround(100 * std::cos(a)));
      l.directionY = 150 + static_cast<int32_t>(std::lround(100 * std::sin(a)));
      const double dx = l.directionX - l.anchorX, dy = l.directionY - l.anchorY;
      const double len = std::hypot(dx, dy);
      l.angle = std::atan2(dy, dx) * 180 / M_PI;
      if (l.angle < 0) l.angle += 360;
      l.escapement = -static_cast<int32_t>(l.angle * 10);
      l.fontHeight = 35;
      l.textX = l.anchorX - (l.fontHeight / 2.0) * dy / len;
      l.textY = l.anchorY + (l.fontHeight / 2.0) * dx / len;
      labels.push_back(l);
    }
    qvtest::RecordingDevice device(600, 600);
    QPainter painter(&device);
    plat::DC dc(&painter);
    MapNorthUp(dc);
    {
      CContourDCOutput out(&dc, mode, false);
      for (const ContourLabel& l : labels) out.Label(l);
    }
    std::vector<qvtest::RecordedShape> grounds;
    for (const auto& s : device.Engine().shapes)
      if (s.filled && !s.stroked) grounds.push_back(s);
    ExpectUprightOnTheirLines(device.Engine().texts, grounds, labels, dc, mode == 2 ? 1e-6 : 0.15);
  }
}

TEST(ContourDCOutputPumpTest, PumpsInsideABusyGuardWhileItLives) {
  Hills h;
  QImage image(600, 600, QImage::Format_RGB32);
  QPainter painter(&image);
  plat::DC dc(&painter);
  MapNorthUp(dc);
  int pumps = 0, busy = 0;
  const int hook = plat::AddPumpHook([&] {
    ++pumps;
    busy += plat::IsBusy();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  {
    CContourDCOutput out(&dc, 0);
    EXPECT_TRUE(plat::IsBusy());
    const double level = 50;
    CDrawContour t;
    t.DrawGridLevels(&out, h.grid, &level, 1);
  }
  plat::RemovePumpHook(hook);
  EXPECT_GE(pumps, 1);
  EXPECT_EQ(busy, pumps);
  EXPECT_FALSE(plat::IsBusy());
}

}  // namespace
