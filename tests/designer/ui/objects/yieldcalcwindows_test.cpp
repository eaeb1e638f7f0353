// The yield calculation run from the designer's windows: its busy window over the parent
// and the program's pump, in which a handler may stop the run.
#include "designer/ui/frame/qvdesignuiapp.h"
#include "designer/ui/objects/yieldcalcwindows.h"
#include "designer/yield/qvyieldcalc.h"
#include "tests/designer/yield/yieldfixture.h"
#include "tests/support/qtapp.h"

#include <QProgressBar>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

struct YieldWindowSite : yieldtest::Site {
  YieldWindowSite() {
    Grid(2, 1, 400);
    EXPECT_TRUE(LoadTypes());
    EXPECT_TRUE(rose.CreateFromParameters(2, 2, 8766, 12, 0.1f, 1, 0, 8, 9, 2));
    rose.ReferenceHeight = 80;
  }
};

TEST(YieldCalcWindows, TheBusyWindowFollowsTheRunOverItsParent) {
  InstallYieldCalcWindows();
  QWidget parent;
  YieldWindowSite s;
  CQVYieldCalc calc;
  s.Give(calc);
  calc.ShowProgress(&parent);
  const auto bars = parent.findChildren<QProgressBar*>();
  ASSERT_EQ(bars.size(), 1);
  QProgressBar* bar = bars.front();
  EXPECT_EQ(bar->maximum(), 100);
  // The bar is read as the last turbine of the run moves it, before the window closes.
  int lastSeen = -1;
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) { lastSeen = v; });
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(calc.InitRun(false, false, false));
  ASSERT_TRUE(calc.Calculate());
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(lastSeen, 120 * 100 / 121);  // 60 steps of 2 turbines, out of 121
  // The run's end closes its window.
  EXPECT_TRUE(parent.findChildren<QProgressBar*>().empty());
}

TEST(YieldCalcWindows, TheProgramsPumpServesAStopDuringTheRun) {
  CQVYieldCalc::SetMessagePump(nullptr);
  CQVYieldCalc::SetProgressBoxMaker(nullptr);
  CQvDesignUiApp app;  // installs the windows' services
  YieldWindowSite s;
  CQVYieldCalc calc;
  s.Give(calc);
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(calc.InitRun(false, false, false));
  bool served = false;
  QTimer::singleShot(0, [&] {
    served = true;
    calc.Stop();
  });
  // Past the pump's throttle, so that the run's first pump dispatches.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(calc.Calculate());
  EXPECT_TRUE(served);
  EXPECT_EQ(calc.GetTotalEnergy(), 0);
  EXPECT_TRUE(msgs->Texts().empty());
  // Without a stop the same object runs to the end.
  ASSERT_TRUE(calc.InitRun(false, false, false));
  EXPECT_TRUE(calc.Calculate());
  EXPECT_GT(calc.GetTotalEnergy(), 0);
}

}  // namespace
