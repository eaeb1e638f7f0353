// The 3D program's frame as the program builds it: the status bar, hidden, is the progress
// bar with the message pane and the three indicators, and the tool bar is drawn at the size of the
// display's icon level.
#include "scene3d/ui/qvsceneapp.h"
#include "scene3d/ui/qvsceneframe.h"
#include "scene3d/ui/scenebars.h"
#include "scene3d/ui/qvsceneview.h"
#include "scene3d/ui/qvscener5doc.h"

#include "foundation/globalvars.h"
#include "foundation/ui/progressbar.h"
#include "platform/ui/frame/frame.h"
#include "tests/scene3d/ui/sceneprogram.h"
#include "tests/support/qtapp.h"
#include "tests/support/helpmenus.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMargins>
#include <QProgressBar>
#include <QProxyStyle>
#include <QStatusBar>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  // Hidden from the start: the measuring line's text goes to the view bar's status line.
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(bar->isVisibleTo(w));
  ASSERT_NE(frame.GetViewBar(), nullptr);
  ASSERT_TRUE(frame.GetView().StatusOutput());
  const std::string measure = "Distance  120,  Angle  45.0,  from (1000,2000)  to (1084,2084)";
  frame.GetView().StatusOutput()(measure);
  EXPECT_EQ(frame.GetViewBar()->StatusLabel()->text().toStdString(), measure);
  EXPECT_EQ(frame.GetViewBar()->m_strStatus, measure);
  EXPECT_EQ(f.GetPaneText(0), "");
  frame.GetView().StatusOutput()("");
  EXPECT_EQ(frame.GetViewBar()->StatusLabel()->text().toStdString(), "");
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

  // The frame's progress is the bar's: one control, beside the text in the message pane,
  // seen once the bar is.
  bar->show();
  f.StartProgress("Calculating:", 60);
  QProgressBar* control = bar->GetProgressCtrl();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(f.Progress(), control);
  EXPECT_EQ(w->findChildren<QProgressBar*>().size(), 1);
  EXPECT_TRUE(control->isVisible());
  EXPECT_EQ(control->maximum(), 60);
  EXPECT_EQ(f.GetPaneText(0), "Calculating:");
  f.SetProgressPos(30);
  EXPECT_EQ(control->value(), 30);
  f.EndProgress();
  EXPECT_TRUE(control->isHidden());
  EXPECT_EQ(f.GetPaneText(0), "");
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
}

// The tool bar of the icon level the display measures: 16 pixels at 100 %, where the style
// sizes the buttons and the 6 pixel separators; small icons of 40 pixels are level 5, whose
// icons are 40 pixels with a border of 3 x 2.5 + 0.5 left, above and right, and 3 below, in
// buttons of 40 + 2 x 8 square, and separators 6 x 2.5 + 0.5 wide while the bar lies
// across the window (docked on a side they keep the style's height).
TEST_F(SceneFrameBars, TheToolBarIsDrawnAtTheDisplaysIconLevel) {
  struct Case {
    int smallIcon, level, pixels, border, button, separator;
  } const cases[] = {{16, 0, 16, 3, 0, 6}, {40, 5, 40, 8, 56, 15}};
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
    QApplication::processEvents();
    std::vector<QToolButton*> buttons;
    std::vector<QWidget*> separators;
    for (QAction* a : bar->actions()) {
      QWidget* item = bar->widgetForAction(a);
      ASSERT_NE(item, nullptr);
      if (a->isSeparator()) separators.push_back(item);
      else if (auto* b = qobject_cast<QToolButton*>(item)) buttons.push_back(b);
    }
    ASSERT_GE(buttons.size(), 8u);
    ASSERT_GE(separators.size(), 2u);
    for (QToolButton* b : buttons) {
      if (c.button == 0) {
        // The style's button, around the icon.
        EXPECT_EQ(b->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        EXPECT_GE(b->width(), c.pixels);
      } else {
        EXPECT_EQ(b->size(), QSize(c.button, c.button)) << b->toolTip().toStdString();
      }
    }
    for (QWidget* s : separators) EXPECT_EQ(s->width(), c.separator);
    // Docked on the left the bar stands upright: the separators span it, as high as the
    // style draws them, and come back to their width at the top.
    frame.Window()->addToolBar(Qt::LeftToolBarArea, bar);
    QApplication::processEvents();
    ASSERT_EQ(bar->orientation(), Qt::Vertical);
    // (Those past the window's height go into the bar's extension menu.)
    int upright = 0;
    for (QWidget* s : separators) {
      if (!s->isVisible()) continue;
      ++upright;
      EXPECT_EQ(s->height(), 6);
      EXPECT_GT(s->width(), c.separator);
    }
    EXPECT_GE(upright, 2);
    for (QToolButton* b : buttons)
      if (c.button != 0 && b->isVisible()) EXPECT_EQ(b->size(), QSize(c.button, c.button));
    frame.Window()->addToolBar(Qt::TopToolBarArea, bar);
    QApplication::processEvents();
    ASSERT_EQ(bar->orientation(), Qt::Horizontal);
    for (QWidget* s : separators) EXPECT_EQ(s->width(), c.separator);
    app.GetDocument()->SetModifiedFlag(false);
    ASSERT_TRUE(frame.Window()->close());
    peer.Stop();
  }
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
}

}  // namespace

// The help names every command of the menus as the menus show it.
TEST_F(SceneFrameBars, TheHelpNamesEveryMenuCommand) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  qvtest::ExpectMenusInHelp("qvscene", app.GetMainFrame()->Window());
  app.ExitInstance();
  peer.Stop();
}
