#include "platform/ui/frame/recttracker.h"

#include "tests/support/qtapp.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

using plat::Point;
using plat::Rect;
using plat::RectTracker;

constexpr QRgb kGround = qRgb(200, 100, 50);
constexpr QRgb kInverted = qRgb(55, 155, 205);

// A window filled with one colour, so an inverted pixel is told from an untouched one.
class Ground : public QWidget {
public:
  Ground() {
    resize(200, 150);
    show();
  }

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(kGround)); }
};

// The input a user gives during a drag, queued before the tracker's loop runs.
void PostMouse(QWidget* w, QEvent::Type type, int x, int y, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QPointF local(x, y);
  QCoreApplication::postEvent(w, new QMouseEvent(type, local, QPointF(w->mapToGlobal(QPoint(x, y))),
                                                 button, held, Qt::NoModifier));
}
void Move(QWidget* w, int x, int y) {
  PostMouse(w, QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton);
}
void Release(QWidget* w, int x, int y) {
  PostMouse(w, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
}

struct BandCall {
  Rect rect;
  bool erase, finalErase;
  QImage after;  // the drag surface once the band was drawn
};

// Records every band and what the drag surface shows after it.
class Recorder : public RectTracker {
public:
  using RectTracker::RectTracker;
  void DrawTrackerRect(const Rect* rect, QWidget* clipTo, plat::DC* dc, QWidget* window) override {
    RectTracker::DrawTrackerRect(rect, clipTo, dc, window);
    calls.push_back({*rect, m_bErase, m_bFinalErase, DragSurface() ? *DragSurface() : QImage()});
  }
  std::vector<BandCall> calls;
};

constexpr unsigned kHandled = RectTracker::solidLine | RectTracker::resizeInside;

TEST(RectTracker, HitTestsHandlesOfUprightAndInvertedRectangles) {
  struct Case {
    Rect rect;
    unsigned style;
    Point at;
    int hit, normalised;
  } cases[] = {
      {{20, 20, 100, 80}, kHandled, {20, 20}, 0, 0},
      {{20, 20, 100, 80}, kHandled, {99, 20}, 1, 1},
      {{20, 20, 100, 80}, kHandled, {99, 79}, 2, 2},
      {{20, 20, 100, 80}, kHandled, {20, 79}, 3, 3},
      {{20, 20, 100, 80}, kHandled, {60, 20}, 4, 4},
      {{20, 20, 100, 80}, kHandled, {99, 50}, 5, 5},
      {{20, 20, 100, 80}, kHandled, {60, 79}, 6, 6},
      {{20, 20, 100, 80}, kHandled, {20, 50}, 7, 7},
      {{20, 20, 100, 80}, kHandled, {50, 50}, 8, 8},
      {{20, 20, 100, 80}, kHandled, {19, 19}, 0, 0},   // the outline pixel
      {{20, 20, 100, 80}, kHandled, {101, 50}, -1, -1},
      {{20, 20, 100, 80}, kHandled, {10, 10}, -1, -1},
      // Turned over on both axes: the handle on screen's top left is the bottom right.
      {{100, 80, 20, 20}, kHandled, {20, 20}, 2, 0},
      {{100, 80, 20, 20}, kHandled, {99, 79}, 0, 2},
      {{100, 80, 20, 20}, kHandled, {60, 20}, 6, 4},
      // Without handles the whole tracker moves.
      {{20, 20, 100, 80}, RectTracker::solidLine, {20, 20}, 8, 8},
      {{20, 20, 100, 80}, 0, {19, 19}, -1, -1},
  };
  for (const auto& c : cases) {
    RectTracker t(c.rect, c.style);
    int hit = t.HitTest(c.at);
    EXPECT_EQ(hit, c.hit) << c.at.x << "," << c.at.y << " style " << c.style;
    EXPECT_EQ(t.NormalizeHit(hit), c.normalised) << c.at.x << "," << c.at.y;
  }
  Rect r;
  RectTracker outside({20, 20, 100, 80}, RectTracker::dottedLine | RectTracker::resizeOutside);
  outside.GetTrueRect(&r);
  EXPECT_EQ(r, (Rect{16, 16, 104, 84}));  // the outline and a handle less one pixel
  // A small rectangle gets no side handles and shrinks its inside handles.
  RectTracker small({0, 0, 10, 6}, kHandled);
  EXPECT_EQ(small.GetHandleMask(), 0x0Fu);
  EXPECT_EQ(small.GetHandleSize(), 3);
}

TEST(RectTracker, RubberBandInvertsTheWindowAndLeavesItAsItWas) {
  Ground w;
  QImage before = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
  Recorder t;
  Move(&w, 60, 50);
  Move(&w, 90, 70);
  Release(&w, 90, 70);
  ASSERT_TRUE(t.TrackRubberBand(&w, {30, 20}));
  EXPECT_EQ(t.m_rect, (Rect{30, 20, 90, 70}));
  EXPECT_EQ(t.DragSurface(), nullptr);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

  ASSERT_EQ(t.calls.size(), 4u);
  struct Want {
    Rect rect;
    bool erase, finalErase;
  } want[] = {{{30, 20, 60, 50}, false, false},
              {{30, 20, 60, 50}, true, false},
              {{30, 20, 90, 70}, false, false},
              {{30, 20, 90, 70}, true, true}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(t.calls[i].rect, want[i].rect) << i;
    EXPECT_EQ(t.calls[i].erase, want[i].erase) << i;
    EXPECT_EQ(t.calls[i].finalErase, want[i].finalErase) << i;
  }
  const QImage& first = t.calls[0].after;
  EXPECT_EQ(first.pixel(30, 20), kInverted);
  EXPECT_EQ(first.pixel(59, 49), kInverted);
  EXPECT_EQ(first.pixel(45, 20), kInverted);
  EXPECT_EQ(first.pixel(45, 35), kGround);
  EXPECT_EQ(first.pixel(60, 50), kGround);
  // The second band took the first away: its old corner is inside now.
  const QImage& second = t.calls[2].after;
  EXPECT_EQ(second.pixel(59, 49), kGround);
  EXPECT_EQ(second.pixel(59, 20), kInverted);
  EXPECT_EQ(second.pixel(89, 69), kInverted);
  EXPECT_EQ(second.pixel(30, 20), kInverted);
  EXPECT_EQ(t.calls[3].after, before);
}

TEST(RectTracker, MovesByTheMiddleAndKeepsTheLeastSize) {
  Ground w;
  RectTracker move({20, 20, 100, 80}, kHandled);
  Move(&w, 55, 52);
  Move(&w, 60, 55);
  Release(&w, 60, 55);
  EXPECT_TRUE(move.Track(&w, {50, 50}));
  EXPECT_EQ(move.m_rect, (Rect{30, 25, 110, 85}));

  struct Case {
    bool allowInvert;
    int toX;
    Rect want;
  } cases[] = {
      {false, 25, {20, 20, 40, 80}},  // narrower than the least: the least
      {false, 5, {20, 20, 40, 80}},   // over the left edge without inverting
      {true, 5, {20, 20, 0, 80}},     // inverted, the least on the other side
      {true, -40, {20, 20, -39, 80}},  // the press was a pixel inside the corner
  };
  for (const auto& c : cases) {
    RectTracker t({20, 20, 100, 80}, kHandled);
    t.m_sizeMin = {20, 20};
    Move(&w, c.toX, 79);
    Release(&w, c.toX, 79);
    EXPECT_TRUE(t.Track(&w, {99, 79}, c.allowInvert)) << c.toX;
    EXPECT_EQ(t.m_rect, c.want) << c.toX;
  }
}

TEST(RectTracker, EscapeRightButtonAndAHeldMouseCancel) {
  Ground w;
  QImage before = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const Rect start{20, 20, 100, 80};
  struct Case {
    const char* name;
    void (*cancel)(QWidget*);
  } cases[] = {
      {"escape",
       [](QWidget* w) {
         QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
         QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape,
                                                      Qt::NoModifier));
       }},
      {"right button",
       [](QWidget* w) {
         PostMouse(w, QEvent::MouseButtonPress, 70, 70, Qt::RightButton,
                   Qt::LeftButton | Qt::RightButton);
       }},
  };
  for (const auto& c : cases) {
    Recorder t(start, kHandled);
    Move(&w, 70, 60);
    c.cancel(&w);
    EXPECT_FALSE(t.Track(&w, {50, 50})) << c.name;
    EXPECT_EQ(t.m_rect, start) << c.name;
    ASSERT_EQ(t.calls.size(), 2u) << c.name;
    EXPECT_TRUE(t.calls[1].finalErase) << c.name;
    EXPECT_EQ(t.calls[1].after, before) << c.name;
  }

  // Another window holds the mouse: nothing is tracked and no input is taken.
  QWidget other;
  other.show();
  other.grabMouse();
  ASSERT_EQ(QWidget::mouseGrabber(), &other);
  RectTracker t(start, kHandled);
  EXPECT_FALSE(t.Track(&w, {50, 50}));
  EXPECT_FALSE(t.TrackRubberBand(&w, {5, 5}));
  other.releaseMouse();
  // A press off every handle starts nothing.
  RectTracker missed(start, kHandled);
  EXPECT_FALSE(missed.Track(&w, {5, 5}));
}

TEST(RectTracker, DrawsOutlineAndHandlesInDevicePixels) {
  QImage image(120, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    plat::DC dc(&p);
    dc.SetMapMode(plat::MM_LOMETRIC);  // ignored: the tracker lives in pixels
    RectTracker t({20, 20, 100, 80}, kHandled);
    t.Draw(&dc);
    EXPECT_EQ(dc.GetMapMode(), plat::MM_LOMETRIC);
  }
  const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
  struct Case {
    int x, y;
    QRgb want;
  } cases[] = {
      {19, 19, black}, {22, 22, black}, {23, 23, white},  // top-left handle 19..22
      {40, 19, black}, {40, 20, white}, {100, 40, black}, {40, 80, black},  // outline
      {58, 19, black}, {61, 22, black}, {62, 22, white},   // top handle
      {97, 77, black}, {100, 80, black}, {101, 81, white}, // bottom-right handle
      {60, 50, white},
  };
  for (const auto& c : cases) EXPECT_EQ(image.pixel(c.x, c.y), c.want) << c.x << "," << c.y;
}

}  // namespace
