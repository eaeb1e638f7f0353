// What a view's window passes on of the mouse and the keyboard: presses, releases, moves
// and double clicks with their key and button flags, keys as virtual keys, the capture.
#include "platform/ui/frame/docview.h"

#include "tests/support/qtapp.h"

#include <QAbstractScrollArea>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Event {
  std::string what;
  unsigned flags;
  plat::Point p;
};

class InputView : public plat::View {
 public:
  void OnLButtonDown(unsigned flags, plat::Point p) override { log.push_back({"down", flags, p}); }
  void OnLButtonUp(unsigned flags, plat::Point p) override { log.push_back({"up", flags, p}); }
  void OnLButtonDblClk(unsigned flags, plat::Point p) override { log.push_back({"dbl", flags, p}); }
  void OnRButtonDown(unsigned flags, plat::Point p) override { log.push_back({"rdown", flags, p}); }
  void OnMouseMove(unsigned flags, plat::Point p) override { log.push_back({"move", flags, p}); }
  bool OnKeyDown(unsigned key, unsigned, unsigned flags) override {
    log.push_back({"key", flags, {static_cast<int>(key), 0}});
    return key == plat::VK_DELETE;
  }
  bool OnSetCursor() override {
    ++cursorAsks;
    SetCursor(plat::IDC_CROSS);
    return true;
  }
  std::vector<Event> log;
  int cursorAsks = 0;
};

// A view that only knows the plain press, as the older views do.
class PlainView : public plat::View {
 public:
  void OnLButtonDown(plat::Point p) override { presses.push_back(p); }
  std::vector<plat::Point> presses;
};

QWidget* Surface(plat::View& v) {
  return static_cast<QAbstractScrollArea*>(v.GetWidget())->viewport();
}

// As the window system delivers one: press, release, double click, release.
void DoubleClick(QWidget* s, QPoint at) {
  QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(s, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, at);
}

TEST(ViewInput, ButtonsMovesAndDoubleClicksCarryTheirFlags) {
  InputView v;
  ASSERT_TRUE(v.Create(nullptr));
  v.GetWidget()->resize(200, 150);
  v.GetWidget()->show();
  QWidget* s = Surface(v);
  QTest::mousePress(s, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
  QTest::mouseMove(s, QPoint(30, 40));
  QTest::mouseRelease(s, Qt::LeftButton, Qt::ControlModifier, QPoint(30, 40));
  DoubleClick(s, QPoint(50, 60));
  QTest::mousePress(s, Qt::RightButton, Qt::NoModifier, QPoint(5, 6));
  QTest::mouseRelease(s, Qt::RightButton, Qt::NoModifier, QPoint(5, 6));
  ASSERT_GE(v.log.size(), 8u);
  EXPECT_EQ(v.log[0].what, "down");
  EXPECT_EQ(v.log[0].flags, plat::MK_LBUTTON | plat::MK_SHIFT);
  EXPECT_EQ(v.log[0].p.x, 10);
  EXPECT_EQ(v.log[0].p.y, 20);
  EXPECT_EQ(v.log[1].what, "move");
  EXPECT_EQ(v.log[1].p.x, 30);
  EXPECT_EQ(v.log[2].what, "up");
  // The released button is no longer held.
  EXPECT_EQ(v.log[2].flags, unsigned{plat::MK_CONTROL});
  // The second press of a double click is the double click.
  std::vector<std::string> rest;
  for (size_t i = 3; i < v.log.size(); ++i)
    if (v.log[i].what != "move") rest.push_back(v.log[i].what);
  EXPECT_EQ(rest, (std::vector<std::string>{"down", "up", "dbl", "up", "rdown"}));
  EXPECT_GT(v.cursorAsks, 0);
  EXPECT_EQ(s->cursor().shape(), Qt::CrossCursor);
}

TEST(ViewInput, KeysArriveAsVirtualKeysAndUnhandledOnesGoOn) {
  InputView v;
  ASSERT_TRUE(v.Create(nullptr));
  v.GetWidget()->show();
  QTest::keyClick(v.GetWidget(), Qt::Key_Delete);
  QTest::keyClick(v.GetWidget(), Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(v.GetWidget(), Qt::Key_F2);
  // The Shift key itself comes first as a key of its own.
  std::erase_if(v.log, [](const Event& e) { return e.p.x == static_cast<int>(plat::VK_SHIFT); });
  ASSERT_EQ(v.log.size(), 3u);
  EXPECT_EQ(v.log[0].p.x, static_cast<int>(plat::VK_DELETE));
  EXPECT_EQ(v.log[1].p.x, static_cast<int>(plat::VK_RIGHT));
  EXPECT_EQ(v.log[1].flags, unsigned{plat::MK_SHIFT});
  EXPECT_EQ(v.log[2].p.x, static_cast<int>(plat::VK_F2));
}

TEST(ViewInput, OlderViewsStillGetPlainPressesAndTheCaptureIsTheirs) {
  PlainView v;
  ASSERT_TRUE(v.Create(nullptr));
  v.GetWidget()->show();
  DoubleClick(Surface(v), QPoint(7, 8));
  ASSERT_EQ(v.presses.size(), 2u);
  EXPECT_EQ(v.presses[1].x, 7);

  EXPECT_EQ(plat::View::GetCapture(), nullptr);
  v.SetCapture();
  EXPECT_TRUE(v.HasCapture());
  EXPECT_EQ(plat::View::GetCapture(), &v);
  v.ReleaseCapture();
  EXPECT_FALSE(v.HasCapture());
  EXPECT_EQ(plat::View::GetCapture(), nullptr);
}

}  // namespace
