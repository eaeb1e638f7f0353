// The rotated rectangle's tracker drawn into images and dragged offscreen: outline and
// handles where the corners and side midpoints lie, the NOT-XOR band that takes itself
// away, hit tests, the pointer entries that turn with the rectangle, and the drag loop.
#include "designer/ui/blocks/rectrottracker.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A rectangle of the given size about a centre, turned clockwise by angle (radians) in
// the rectangle's own frame: corner 0 at (-w/2, -l/2) from the centre.
CRectRot Turned(double cx, double cy, double w, double l, double angle) {
  CRectRot r;
  const double dx[4] = {-w / 2, w / 2, w / 2, -w / 2}, dy[4] = {-l / 2, -l / 2, l / 2, l / 2};
  for (int i = 0; i < 4; ++i) r.m_dCorner[i] = {cx + dx[i], cy + dy[i]};
  r.UpdatePoints();
  r.RotateTo(angle);
  return r;
}

// The expected point of corner i, computed from centre, size and angle alone.
QPointF ExpectedCorner(double cx, double cy, double w, double l, double angle, int i) {
  const double dx[4] = {-w / 2, w / 2, w / 2, -w / 2}, dy[4] = {-l / 2, -l / 2, l / 2, l / 2};
  const double c = std::cos(angle), s = std::sin(angle);
  return {cx + dx[i] * c + dy[i] * s, cy + dy[i] * c - dx[i] * s};
}

bool DarkNear(const QImage& img, QPointF p, int radius) {
  for (int y = int(std::floor(p.y())) - radius; y <= int(std::ceil(p.y())) + radius; ++y)
    for (int x = int(std::floor(p.x())) - radius; x <= int(std::ceil(p.x())) + radius; ++x)
      if (img.valid(x, y) && qGray(img.pixel(x, y)) < 64) return true;
  return false;
}

TEST(RectRotTrackerTest, DrawPutsOutlineAndHandlesOnTheCornersAndSideMidpoints) {
  const double cx = 100, cy = 90, w = 90, l = 60, angle = 30 * kPi / 180;
  QImage img(200, 180, QImage::Format_RGB32);
  img.fill(Qt::white);
  CRectRotTracker t;
  t.m_rect = Turned(cx, cy, w, l, angle);
  {
    QPainter painter(&img);
    plat::DC dc(&painter);
    t.Draw(&dc);
  }
  EXPECT_EQ(t.GetHandleMask(), 255u);
  for (int i = 0; i < 4; ++i) {
    const QPointF a = ExpectedCorner(cx, cy, w, l, angle, i);
    const QPointF b = ExpectedCorner(cx, cy, w, l, angle, (i + 1) % 4);
    const QPointF mid = (a + b) / 2;
    // Whole handle squares (7 units) centred within a pixel of the point.
    for (const QPointF& p : {a, mid})
      for (int oy = -2; oy <= 2; ++oy)
        for (int ox = -2; ox <= 2; ++ox)
          EXPECT_TRUE(DarkNear(img, p + QPointF(ox, oy), 1)) << i << " " << ox << "," << oy;
    // The outline at a quarter along each side, and nothing dark well inside.
    EXPECT_TRUE(DarkNear(img, a + (b - a) * 0.25, 1)) << "side " << i;
  }
  EXPECT_FALSE(DarkNear(img, QPointF(cx, cy), 5));
  // Left and right of the outline stays white: no fill.
  EXPECT_EQ(img.pixel(int(cx), int(cy)), qRgb(255, 255, 255));
}

TEST(RectRotTrackerTest, DrawXorTwiceRestoresTheImage) {
  QImage img(160, 160, QImage::Format_RGB32);
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 160; ++x) img.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
  const QImage before = img.copy();
  const CRectRot r = Turned(80, 80, 70, 40, 0.7);
  CRectRot none;
  {
    QPainter painter(&img);
    plat::DC dc(&painter);
    CRectRotTracker::DrawXor(&dc, r, none);
  }
  EXPECT_NE(img, before);
  {
    QPainter painter(&img);
    plat::DC dc(&painter);
    CRectRotTracker::DrawXor(&dc, none, r);
  }
  EXPECT_EQ(img, before);
}

TEST(RectRotTrackerTest, HitTestsAndPointersFollowTheRotation) {
  CRectRotTracker t;
  t.m_rect = Turned(100, 100, 80, 60, 0);
  EXPECT_EQ(t.HitTest({60, 70}), 0);    // corner 0
  EXPECT_EQ(t.HitTest({100, 70}), 4);   // side 0's midpoint
  EXPECT_EQ(t.HitTest({100, 100}), 8);  // inside
  EXPECT_EQ(t.HitTest({200, 100}), -1);
  // Side handles: 4 and 6 north-south, 5 and 7 west-east; corners the diagonal.
  const int atZero[8] = {2, 4, 6, 0, 3, 1, 7, 5};
  for (int h = 0; h < 8; ++h) EXPECT_EQ(t.SetCursorForHandle(h), atZero[h]) << h;
  EXPECT_EQ(t.SetCursorForHandle(8), 8);
  t.m_rect.RotateTo(45 * kPi / 180);
  for (int h = 0; h < 8; ++h) EXPECT_EQ(t.SetCursorForHandle(h), (atZero[h] + 1) % 8) << h;
  // Inside the bounding box but outside the turned rectangle still moves it.
  plat::Rect box;
  t.GetTrueRect(&box);
  EXPECT_EQ(t.HitTest({box.left + 2, box.top + 2}), 8);
  // Too small to turn: only the side handles.
  t.m_rect = Turned(50, 50, 16, 40, 0);
  EXPECT_EQ(t.GetHandleMask(), 240u);
  EXPECT_NE(t.HitTest({42, 30}), 0);
}

// A window the drags run over; its pixels are its logical units (y down).
class DragWindow : public QWidget {
 public:
  DragWindow() {
    resize(200, 200);
    show();
  }
};

void PostMouse(QWidget* w, QEvent::Type type, int x, int y, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QCoreApplication::postEvent(
      w, new QMouseEvent(type, QPointF(x, y), QPointF(w->mapToGlobal(QPoint(x, y))), button, held,
                         Qt::NoModifier));
}

TEST(RectRotTrackerTest, DragsStretchToTheLeastLengthCancelAndIgnoreMovesAlongASide) {
  DragWindow window;
  QImage dummy(1, 1, QImage::Format_RGB32);
  QPainter painter(&dummy);
  plat::DC dc(&painter);
  CRectRotTracker t;
  t.SetHandleSizeFromDC(&dc);
  t.m_rect = Turned(100, 100, 80, 60, 0);  // side 2 (top in y) at y = 130

  // Side 2 dragged toward side 0 in small steps: it stops at the least length from it.
  for (int y = 125; y >= 60; y -= 5)
    PostMouse(&window, QEvent::MouseMove, 100, y, Qt::NoButton, Qt::LeftButton);
  PostMouse(&window, QEvent::MouseButtonRelease, 100, 60, Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(t.Track(6, &window, &dc, {100, 130}));
  EXPECT_NEAR(t.m_rect.SideLength(1), t.m_dMinLength, 1e-9);
  EXPECT_NEAR(t.m_rect.m_dCorner[0].y, 70, 1e-9);  // side 0 stayed

  // Along its own direction a side does not move.
  const CRectRot before = t.m_rect;
  PostMouse(&window, QEvent::MouseMove, 130, 70, Qt::NoButton, Qt::LeftButton);
  PostMouse(&window, QEvent::MouseButtonRelease, 130, 70, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(t.Track(4, &window, &dc, {100, 70}));
  EXPECT_TRUE(t.m_rect.IsEqual(before));

  // Escape puts a move back.
  PostMouse(&window, QEvent::MouseMove, 140, 150, Qt::NoButton, Qt::LeftButton);
  QCoreApplication::postEvent(&window,
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  EXPECT_FALSE(t.Track(8, &window, &dc, {100, 72}));
  EXPECT_TRUE(t.m_rect.IsEqual(before));
  EXPECT_EQ(t.m_bErase, 0);
  EXPECT_EQ(t.m_bFinalErase, 0);

  // A corner dragged a quarter turn about the centre turns the rectangle with it.
  CRectRotTracker r;
  r.SetHandleSizeFromDC(&dc);
  r.m_rect = Turned(100, 100, 80, 60, 0);
  const double radius = std::hypot(40.0, 30.0);
  const double a0 = std::atan2(-30.0, -40.0);
  for (int k = 1; k <= 6; ++k) {
    const double a = a0 + k * (kPi / 2) / 6;
    PostMouse(&window, QEvent::MouseMove, int(std::lround(100 + radius * std::cos(a))),
              int(std::lround(100 + radius * std::sin(a))), Qt::NoButton, Qt::LeftButton);
  }
  const double a = a0 + kPi / 2;
  PostMouse(&window, QEvent::MouseButtonRelease, int(std::lround(100 + radius * std::cos(a))),
            int(std::lround(100 + radius * std::sin(a))), Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(r.Track(0, &window, &dc, {60, 70}));
  EXPECT_NEAR(std::fabs(r.m_rect.m_dAngle), kPi / 2, 0.05);
  EXPECT_NEAR(r.m_rect.SideLength(0), 80, 1e-6);
  EXPECT_NEAR(r.m_rect.SideLength(1), 60, 1e-6);
}

}  // namespace
