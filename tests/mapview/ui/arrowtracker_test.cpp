// The section's rubber-band line: drawn inverted where an independent line walk puts it,
// taken away exactly by drawing it again, and dragged with the reports the view follows.
#include "mapview/ui/arrowtracker.h"

#include "platform/ui/frame/docview.h"
#include "tests/support/qtapp.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// A ground of many colours, so that an inversion cannot pass for another colour.
QImage Ground() {
  QImage image(64, 48, QImage::Format_RGB32);
  // The largest channel values are 252, 235 and 220, so none wraps, and no pixel shares its colour
  // with another.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 4, y * 5, (x + y) * 2));
  return image;
}

// The pixels of a line by Bresenham's walk.
std::vector<QPoint> Walk(int x0, int y0, int x1, int y1) {
  std::vector<QPoint> out;
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // dy is kept negative, so err weighs both directions in one number. From 0,0 to 2,1 it starts at
  // 1, steps both ways to 1,1, then along x alone to 2,1.
  int err = dx + dy;
  for (;;) {
    out.emplace_back(x0, y0);
    if (x0 == x1 && y0 == y1) break;
    // Taken before either step, as both tests have to judge the same error; when both hold, the
    // walk moves diagonally.
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
  return out;
}

// True within one pixel either way, diagonals included, since two correct line methods may round a
// pixel differently.
bool Near(const std::vector<QPoint>& set, QPoint p) {
  for (const QPoint& q : set)
    if (std::abs(q.x() - p.x()) <= 1 && std::abs(q.y() - p.y()) <= 1) return true;
  return false;
}

void Draw(QImage& image, const CRectArrow& a, const CRectArrow* previous) {
  // The painter ends with this function, so the image is finished when the caller reads it. dc is
  // declared after it and so goes first, while the painter still exists.
  QPainter painter(&image);
  plat::DC dc(&painter);
  a.Draw(&dc, previous);
}

TEST(RectArrow, InvertsTheLineBetweenItsPointsAndADrawingAgainRestoresTheImage) {
  const QImage ground = Ground();
  const struct { int x0, y0, x1, y1; } lines[] = {{5, 5, 50, 30}, {60, 2, 3, 40}, {10, 20, 10, 44}};
  for (const auto& l : lines) {
    QImage image = ground;
    CRectArrow a;
    a.m_rect = {l.x0, l.y0, l.x1, l.y1};
    Draw(image, a, nullptr);
    const std::vector<QPoint> walk = Walk(l.x0, l.y0, l.x1, l.y1);
    std::vector<QPoint> changed;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb was = ground.pixel(x, y), now = image.pixel(x, y);
        if (was == now) continue;
        // The mask drops the top byte, which is not part of the colour in this format.
        EXPECT_EQ(now & 0xFFFFFFu, ~was & 0xFFFFFFu) << x << "," << y;
        changed.emplace_back(x, y);
      }
    }
    // The first loop finds stray pixels, the second gaps in the line.
    for (const QPoint& p : changed) EXPECT_TRUE(Near(walk, p)) << p.x() << "," << p.y();
    for (const QPoint& p : walk) EXPECT_TRUE(Near(changed, p)) << p.x() << "," << p.y();
    Draw(image, a, nullptr);
    EXPECT_EQ(image, ground);
  }
}

TEST(RectArrow, AMoveErasesThePreviousLineAndADegenerateLineIsNotDrawn) {
  const QImage ground = Ground();
  CRectArrow first, second, point;
  first.m_rect = {5, 5, 40, 20};
  second.m_rect = {5, 5, 20, 40};
  point.m_rect = {9, 9, 9, 9};
  QImage moved = ground, direct = ground;
  Draw(moved, first, nullptr);
  // Both lines start at 5,5, so the pixels they share there must come out as in the direct
  // drawing, not inverted once too often.
  Draw(moved, second, &first);
  Draw(direct, second, nullptr);
  EXPECT_EQ(moved, direct);
  QImage untouched = ground;
  Draw(untouched, point, nullptr);
  EXPECT_EQ(untouched, ground);
  point.Draw(nullptr, nullptr);  // nothing without a context
}

class Canvas : public plat::View {};

QWidget* Surface(plat::View& v) { return static_cast<QAbstractScrollArea*>(v.GetWidget())->viewport(); }

void Post(QWidget* w, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held) {
  // Qt owns a posted event and deletes it after delivery. Posting leaves it queued until events
  // are handled, so the whole drag, release included, is laid down before Track is called.
  QCoreApplication::postEvent(w, new QMouseEvent(type, QPointF(x, y), QPointF(w->mapToGlobal(QPoint(x, y))),
                                                 button, held, Qt::NoModifier));
}

TEST(ArrowTracker, ReportsEachChangedEndInLogicalUnitsAndKeepsTheFinalLine) {
  Canvas v;
  ASSERT_TRUE(v.Create(nullptr));
  v.GetWidget()->resize(200, 200);
  v.GetWidget()->show();
  QWidget* s = Surface(v);
  // y upwards at two logical units a pixel, as the map views map.
  plat::Mapping m;
  // GDI's order for an isotropic mapping: mode, window extent, viewport extent. Pixel 10,90
  // becomes 10 * 2, (100 - 90) * 2 = 20,20.
  m.SetMapMode(plat::MM_ISOTROPIC);
  m.SetWindowExt(200, 200);
  m.SetViewportExt(100, -100);
  m.SetViewportOrg(0, 100);
  struct Report { int x, y, x1, y1, x2, y2; };
  std::vector<Report> reports;
  CArrowTracker t;
  t.m_onMoved = [&](int x, int y, int x1, int y1, int x2, int y2) { reports.push_back({x, y, x1, y1, x2, y2}); };
  Post(s, QEvent::MouseMove, 30, 40, Qt::NoButton, Qt::LeftButton);
  Post(s, QEvent::MouseMove, 30, 40, Qt::NoButton, Qt::LeftButton);  // no change: no report
  Post(s, QEvent::MouseMove, 60, 10, Qt::NoButton, Qt::LeftButton);
  Post(s, QEvent::MouseButtonRelease, 60, 10, Qt::LeftButton, Qt::NoButton);
  ASSERT_TRUE(t.Track(&v, &m, {10, 90}));
  ASSERT_EQ(reports.size(), 2u);
  // Pixel 30,40 is 30 * 2, (100 - 40) * 2 = 60,120. The first pair is the moving end; x1,y1 stays
  // at the press point.
  EXPECT_EQ(reports[0].x, 60);
  EXPECT_EQ(reports[0].y, 120);
  EXPECT_EQ(reports[0].x1, 20);
  EXPECT_EQ(reports[0].y1, 20);
  EXPECT_EQ(reports[1].x2, 120);
  EXPECT_EQ(reports[1].y2, 180);
  EXPECT_EQ(t.m_arrow.m_rect, (plat::Rect{20, 20, 120, 180}));
  // No line is left on the screen for a later draw to erase.
  EXPECT_TRUE(t.m_lastDrawn.IsDegenerate());
  EXPECT_FALSE(v.HasCapture());

  // A press and release without a move reports nothing.
  reports.clear();
  Post(s, QEvent::MouseButtonRelease, 10, 90, Qt::LeftButton, Qt::NoButton);
  ASSERT_TRUE(t.Track(&v, &m, {10, 90}));
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(t.m_arrow.IsDegenerate());

  // Another window holds the mouse: nothing happens.
  Canvas other;
  ASSERT_TRUE(other.Create(nullptr));
  other.GetWidget()->show();
  other.SetCapture();
  // Has to return without waiting for the mouse, as no event is posted for this call.
  EXPECT_FALSE(t.Track(&v, &m, {10, 90}));
  other.ReleaseCapture();
}

}  // namespace
