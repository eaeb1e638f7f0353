// The grid viewer frame's status pane widths from the profile, its toolbar artwork and the
// toolbar's place kept from one run to the next.
#include "foundation/globalvars.h"
#include "gridviewer/ui/qvmeshapp.h"
#include "gridviewer/ui/qvmeshframe.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/ui/frame/frame.h"
#include "tests/support/qtapp.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Leaves both entries as empty strings, the state that the first case of the table below starts
// from.
void ClearStatusProfile() {
  plat::WriteProfileString("STATUS", "Width", "");
  plat::WriteProfileString("STATUS", "WidthDefault", "");
}

// Each case writes the two profile entries, builds a new frame, then checks the pane widths in
// pixels and what the profile holds afterwards.
TEST(MeshStatusPanes, WidthsFromTheProfileAtTheScreensScale) {
  plat::ScopedScriptedMessages messages;
  const double saved = GetGlobalVars().PixelScaleFactor;
  // A global setting, so it is changed before a frame is built and put back at the end. At 1.5 a
  // width of 260 gives 390 pixels and 200 gives 300.
  GetGlobalVars().PixelScaleFactor = 1.5;
  struct Case {
    const char* width;
    const char* widthDefault;
    int pixels;
    int stored;
  } cases[] = {{"", "", 300, 200},         // first start
               {"260", "200", 390, 260},   // the user's width
               {"260", "0", 300, 200},     // not yet made the default: 200
               {"-5", "200", 300, 200}};   // nonsense
  for (const Case& c : cases) {
    plat::WriteProfileString("STATUS", "Width", c.width);
    plat::WriteProfileString("STATUS", "WidthDefault", c.widthDefault);
    CQvMeshApp app;
    CQvMeshFrame frame(app);
    EXPECT_EQ(frame.Frame().GetPaneWidth(1), c.pixels) << c.width;
    EXPECT_EQ(frame.Frame().GetPaneWidth(2), c.pixels) << c.width;
    // The profile keeps the unscaled width: 260 stays 260 while the pane is 390 pixels wide. A
    // rejected -5 is replaced by 200. The fallback of 0 makes a missing entry fail the check.
    EXPECT_EQ(plat::GetProfileInt("STATUS", "Width", 0), c.stored) << c.width;
    EXPECT_EQ(plat::GetProfileInt("STATUS", "WidthDefault", 0), 200) << c.width;
  }
  GetGlobalVars().PixelScaleFactor = saved;
  ClearStatusProfile();
}

TEST(MeshToolBarArt, EveryButtonHasAnIconAndPrintFollowsSave) {
  plat::ScopedScriptedMessages messages;
  const double saved = GetGlobalVars().SmallIconScaleFactor;
  GetGlobalVars().SmallIconScaleFactor = 1.25;
  CQvMeshApp app;
  CQvMeshFrame frame(app);
  QToolBar* bar = frame.ToolBar();
  std::vector<int> order;
  for (QAction* a : bar->actions()) {
    if (a->isSeparator()) continue;
    EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
    // Collects these six commands in the order the toolbar holds them, so other buttons may stand
    // between them without upsetting the comparison.
    for (int id : {CQvMeshFrame::ID_FILE_OPEN, CQvMeshFrame::ID_FILE_SAVE,
                   CQvMeshFrame::ID_FILE_PRINT, CQvMeshFrame::ID_ZOOM_TOOL,
                   CQvMeshFrame::ID_DIGITISE, CQvMeshFrame::ID_DIGITISED_DATA})
      if (frame.Command(id) == a) order.push_back(id);
  }
  EXPECT_EQ(order, (std::vector<int>{CQvMeshFrame::ID_FILE_OPEN, CQvMeshFrame::ID_FILE_SAVE,
                                     CQvMeshFrame::ID_FILE_PRINT, CQvMeshFrame::ID_ZOOM_TOOL,
                                     CQvMeshFrame::ID_DIGITISE, CQvMeshFrame::ID_DIGITISED_DATA}));
  // At the scale of 1.25 set above, 20 pixels correspond to an unscaled icon of 16.
  EXPECT_EQ(bar->iconSize(), QSize(20, 20));
  GetGlobalVars().SmallIconScaleFactor = saved;
}

TEST(MeshToolBarArt, TheToolbarsPlaceIsKeptForTheNextRun) {
  plat::ScopedScriptedMessages messages;
  {
    // The inner block destroys the first application and frame before the second pair is built, so
    // the toolbar's place can reach the second one only through what was stored.
    CQvMeshApp app;
    CQvMeshFrame frame(app);
    frame.Show(false);
    QApplication::processEvents();
    frame.Window()->addToolBar(Qt::BottomToolBarArea, frame.ToolBar());
    QApplication::processEvents();
    ASSERT_EQ(frame.Window()->toolBarArea(frame.ToolBar()), Qt::BottomToolBarArea);
    ASSERT_TRUE(frame.Frame().CanClose());
  }
  CQvMeshApp app;
  CQvMeshFrame frame(app);
  frame.Show(false);
  QApplication::processEvents();
  EXPECT_EQ(frame.Window()->toolBarArea(frame.ToolBar()), Qt::BottomToolBarArea);
  // Back where it was for the other tests.
  frame.Window()->addToolBar(Qt::TopToolBarArea, frame.ToolBar());
  // Closing comes after the move back, so this run ends with the toolbar at the top.
  ASSERT_TRUE(frame.Frame().CanClose());
}

}  // namespace
