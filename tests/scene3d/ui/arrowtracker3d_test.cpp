// The 3D view's measuring drag driven by queued events: every move reaches the view's move
// handler with the left button held; a release or Escape ends it; another window holding
// the mouse stops it before it starts.
#include "scene3d/ui/arrowtracker3d.h"

#include "platform/ui/frame/docview.h"
#include "tests/support/qtapp.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The moves that came with the left button held; the window's own moves are not kept.
struct Moves : plat::View {
  struct Move { unsigned flags; plat::Point p; };
  std::vector<Move> moves;
  void OnMouseMove(unsigned flags, plat::Point p) override {
    if (flags & plat::MK_LBUTTON) moves.push_back({flags, p});
  }
};

QWidget* Surface(plat::View& v) {
  auto* area = qobject_cast<QAbstractScrollArea*>(v.GetWidget());
  return area ? area->viewport() : v.GetWidget();
}

void Post(QWidget* w, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held) {
  QCoreApplication::postEvent(w, new QMouseEvent(type, QPointF(x, y), QPointF(w->mapToGlobal(QPoint(x, y))),
                                                 button, held, Qt::NoModifier));
}

TEST(ArrowTracker3D, ReportsEveryMoveWithTheLeftButtonUntilReleaseOrEscape) {
  Moves v;
  ASSERT_TRUE(v.Create(nullptr));
  v.GetWidget()->resize(200, 200);
  v.GetWidget()->show();
  QWidget* s = Surface(v);
  CArrowTracker3D t;
  t.m_bConvert = false;
  Post(s, QEvent::MouseMove, 30, 40, Qt::NoButton, Qt::LeftButton);
  Post(s, QEvent::MouseMove, 60, 10, Qt::NoButton, Qt::LeftButton);
  Post(s, QEvent::MouseButtonRelease, 60, 10, Qt::LeftButton, Qt::NoButton);
  Post(s, QEvent::MouseMove, 90, 90, Qt::NoButton, Qt::NoButton);  // after the drag
  ASSERT_TRUE(t.Track(&v, nullptr, 10, 10));
  ASSERT_EQ(v.moves.size(), 2u);
  EXPECT_EQ(v.moves[0].flags, plat::MK_LBUTTON);
  EXPECT_EQ(v.moves[0].p, (plat::Point{30, 40}));
  EXPECT_EQ(v.moves[1].p, (plat::Point{60, 10}));
  EXPECT_FALSE(v.HasCapture());
  QCoreApplication::processEvents();

  // Escape ends it as a release does.
  v.moves.clear();
  Post(s, QEvent::MouseMove, 20, 20, Qt::NoButton, Qt::LeftButton);
  QCoreApplication::postEvent(s, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  Post(s, QEvent::MouseMove, 50, 50, Qt::NoButton, Qt::NoButton);  // after the drag
  ASSERT_TRUE(t.Track(&v, nullptr, 10, 10));
  EXPECT_EQ(v.moves.size(), 1u);
  EXPECT_FALSE(v.HasCapture());
  QCoreApplication::processEvents();

  // Another window holds the mouse: no drag.
  Moves other;
  ASSERT_TRUE(other.Create(nullptr));
  other.GetWidget()->show();
  other.SetCapture();
  v.moves.clear();
  EXPECT_FALSE(t.Track(&v, nullptr, 10, 10));
  other.ReleaseCapture();
}

}  // namespace
