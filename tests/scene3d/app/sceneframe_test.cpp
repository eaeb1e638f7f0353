// The 3D program's frame as the program builds it: the status bar is the progress bar with
// the message pane and the three indicators, and the tool bar is drawn at the size of the
// display's icon level.
#include "scene3d/app/qvsceneapp.h"
#include "scene3d/app/qvsceneframe.h"
#include "scene3d/app/qvscener5doc.h"

#include "foundation/globalvars.h"
#include "foundation/ui/progressbar.h"
#include "platform/ui/frame.h"
#include "tests/scene3d/app/sceneprogram.h"
#include "tests/support/qtapp.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMargins>
#include <QProgressBar>
#include <QProxyStyle>
#include <QStatusBar>
#include <QStyleFactory>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>

namespace {

class SceneFrameBars : public qvtest::SceneProgramTest {};

// Small icons of the given size, as a display scaled so gives them.
class IconStyle : public QProxyStyle {
 public:
  explicit IconStyle(int pixels) : QProxyStyle(QStyleFactory::create("Fusion")), m_nPixels(pixels) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    return metric == PM_SmallIconSize ? m_nPixels : QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  int m_nPixels;
};

// The application's style for one test; the one before comes back after it.
struct ScopedIconStyle {
  explicit ScopedIconStyle(int pixels) : name(QApplication::style()->name()) {
    QApplication::setStyle(new IconStyle(pixels));
  }
  ~ScopedIconStyle() { QApplication::setStyle(QStyleFactory::create(name)); }
  QString name;
};

TEST_F(SceneFrameBars, TheStatusBarIsTheProgressBarWithItsFourPanes) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneFrame& frame = *app.GetMainFrame();
  QMainWindow* w = frame.Window();
  plat::FrameWindow& f = frame.Frame();
  auto* bar = dynamic_cast<CProgressBar*>(w->statusBar());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(w->findChildren<QStatusBar*>().size(), 1);
  // The message pane first, where the view's measures go, then CAP, NUM and SCRL.
  ASSERT_NE(bar->GetMessagePane(), nullptr);
  EXPECT_EQ(bar->GetMessagePane(), f.MessagePane());
  EXPECT_EQ(bar->GetMessagePane()->parentWidget(), bar);
  EXPECT_EQ(f.GetPaneText(1), "CAP");
  EXPECT_EQ(f.GetPaneText(2), "NUM");
  EXPECT_EQ(f.GetPaneText(3), "SCRL");
  EXPECT_EQ(f.GetPaneText(4), "");
  f.SetPaneText(0, "Distance 120 m");
  EXPECT_EQ(bar->GetMessagePane()->text().toStdString(), "Distance 120 m");

  // The frame's progress is the bar's: one control, beside the text in the message pane.
  f.StartProgress("Calculating:", 60);
  QProgressBar* control = bar->GetProgressCtrl();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(f.Progress(), control);
  EXPECT_EQ(w->findChildren<QProgressBar*>().size(), 1);
  EXPECT_FALSE(control->isHidden());
  EXPECT_EQ(control->maximum(), 60);
  EXPECT_EQ(f.GetPaneText(0), "Calculating:");
  f.SetProgressPos(30);
  EXPECT_EQ(control->value(), 30);
  f.EndProgress();
  EXPECT_TRUE(control->isHidden());
  EXPECT_EQ(f.GetPaneText(0), "");
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
}

// The tool bar of the icon level the display measures: 16 pixels at 100 %; small icons of
// 40 pixels are level 5, whose buttons are 40 pixels with a border of 3 x 2.5 + 0.5 left,
// above and right, and 3 below.
TEST_F(SceneFrameBars, TheToolBarIsDrawnAtTheDisplaysIconLevel) {
  struct Case {
    int smallIcon, level, pixels, border;
  } const cases[] = {{16, 0, 16, 3}, {40, 5, 40, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smallIcon);
    ScopedIconStyle style(c.smallIcon);
    CQvSceneApp app;
    ASSERT_TRUE(Start(app));
    CQvSceneFrame& frame = *app.GetMainFrame();
    EXPECT_EQ(GetGlobalVars().IconSizeLevel, c.level);
    QToolBar* bar = frame.GetToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->iconSize(), QSize(c.pixels, c.pixels));
    EXPECT_EQ(bar->contentsMargins().left(), c.border);
    EXPECT_EQ(bar->contentsMargins().top(), c.border);
    EXPECT_EQ(bar->contentsMargins().right(), c.border);
    EXPECT_EQ(bar->contentsMargins().bottom(), 3);
    EXPECT_EQ(frame.Window()->toolBarArea(bar), Qt::TopToolBarArea);
    app.GetDocument()->SetModifiedFlag(false);
    ASSERT_TRUE(frame.Window()->close());
    peer.Stop();
  }
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
}

}  // namespace
