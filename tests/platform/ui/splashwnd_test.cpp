/*
 * Shows the splash through its static interface and checks what Qt then has on screen: the size
 * for a given small icon size, one visible window with the picture, its end by timer, and its end
 * by a press that goes no further. The on/off switch and the shown splash are shared by the whole
 * process, so the tests that show a splash switch it on first and have it closed before they end.
 */
#include "platform/ui/frame/splashwnd.h"

#include "tests/support/qtapp.h"

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QPixmap Picture() {
  QPixmap p(120, 60);
  p.fill(QColor(0x1F, 0x4E, 0x79));
  return p;
}

// The splash's own window among the program's top-level windows; null when none.
QWidget* SplashWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowType() == Qt::SplashScreen) return w;
  return nullptr;
}

// Lets a closed splash window go.
void Settle() {
  // processEvents() alone does not carry out a deleteLater() made at this same loop level, so the
  // deferred deletes are sent explicitly first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

TEST(SplashWnd, GrowsWithTheSmallIconsInQuarters) {
  const struct {
    // The factor counts quarters of the picture's size: icon 20 gives 5, so 480 x 240 becomes 480
    // * 5 / 4 = 600 by 300. Icon 8 would come to 2 quarters but stays at 4, so small icons never
    // shrink the picture.
    int icon, factor, width, height;
  } cases[] = {{16, 4, 480, 240}, {8, 4, 480, 240}, {20, 5, 600, 300}, {24, 6, 720, 360}, {32, 8, 960, 480}};
  for (const auto& c : cases) {
    EXPECT_EQ(plat::CSplashWnd::ScaleFactor(c.icon), c.factor) << c.icon;
    EXPECT_EQ(plat::CSplashWnd::WindowSize(QSize(480, 240), c.icon), QSize(c.width, c.height)) << c.icon;
  }
}

// One splash at a time, shown centred and painted; none when switched off (an automation
// start) or without a picture.
TEST(SplashWnd, ShownOnceAndOnlyWhenEnabled) {
  plat::CSplashWnd::EnableSplashScreen(false);
  plat::CSplashWnd::ShowSplashScreen(Picture());
  EXPECT_FALSE(plat::CSplashWnd::IsShown());
  plat::CSplashWnd::EnableSplashScreen(true);
  plat::CSplashWnd::ShowSplashScreen(QPixmap());
  EXPECT_FALSE(plat::CSplashWnd::IsShown());
  plat::CSplashWnd::ShowSplashScreen(Picture());
  ASSERT_TRUE(plat::CSplashWnd::IsShown());
  // A second call while the first splash is up must not add another window.
  plat::CSplashWnd::ShowSplashScreen(Picture());
  int splashes = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) splashes += w->isVisible() && w->windowType() == Qt::SplashScreen;
  EXPECT_EQ(splashes, 1);
  QWidget* w = SplashWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->size(), plat::CSplashWnd::WindowSize(QSize(120, 60), w->style()->pixelMetric(QStyle::PM_SmallIconSize)));
  // The picture is one flat colour, so the pixel has the same value whatever factor it was scaled
  // by.
  EXPECT_EQ(w->grab().toImage().pixelColor(5, 5), QColor(0x1F, 0x4E, 0x79));
  // Its timer ends it: 2000 ms, here hurried.
  QTimer* timer = w->findChild<QTimer*>();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 2000);
  EXPECT_TRUE(timer->isSingleShot());
  // start(1) replaces the interval, so the 2000 ms had to be checked before this.
  timer->start(1);
  // Limits the wait, so a splash that never closes fails the test instead of hanging it.
  QElapsedTimer waited;
  waited.start();
  while (plat::CSplashWnd::IsShown() && waited.elapsed() < 2000) QCoreApplication::processEvents();
  EXPECT_FALSE(plat::CSplashWnd::IsShown());
  Settle();
  EXPECT_EQ(SplashWindow(), nullptr);
}

// A key or mouse press while the splash is up closes it and does nothing else; once it is
// gone the program's windows get their presses again.
TEST(SplashWnd, APressClosesTheSplashAndIsTaken) {
  QWidget target;
  target.resize(100, 100);
  target.show();
  int presses = 0;
  struct Count : QObject {
    int* n;
    explicit Count(int* counter) : n(counter) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress) ++*n;
      // False lets the event through: the filter counts presses without changing what happens to
      // them.
      return false;
    }
  } count(&presses);
  target.installEventFilter(&count);
  plat::CSplashWnd::EnableSplashScreen(true);
  for (const bool mouse : {false, true}) {
    // The press in each pass closes the splash, so every pass needs a new one.
    plat::CSplashWnd::ShowSplashScreen(Picture());
    ASSERT_TRUE(plat::CSplashWnd::IsShown());
    if (mouse) {
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
      QApplication::sendEvent(&target, &press);
    } else {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(&target, &press);
    }
    EXPECT_FALSE(plat::CSplashWnd::IsShown()) << (mouse ? "mouse" : "key");
    EXPECT_EQ(presses, 0) << "the press that closed the splash went on to the window";
    Settle();
  }
  // The same key now counts, which shows that the zeros above came from the splash and not from a
  // filter that sees nothing.
  QKeyEvent later(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&target, &later);
  EXPECT_EQ(presses, 1);
}

}  // namespace
