// The photomontage program's frame over the sample's run: the view's terrain loads with its
// progress in the window's status bar ("Loading:" and the rows' share, put away at the end).
#include "photomontage/ui/qvmontageframe.h"

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "foundation/ui/progressbar.h"
#include "photomontage/ui/qvmontageapp.h"
#include "photomontage/ui/qvmontager5doc.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/frame/frame.h"
#include "tests/support/qtapp.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"
#include "tests/support/helpmenus.h"
#include "tests/support/scopedenv.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QProgressBar>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(MontageFrameProgress, TheTerrainLoadsWithItsProgressInTheStatusBar) {
  qvtest::TempDir dir;
  setenv("QV_USER_CONFIG_DIR", (dir / "user").c_str(), 1);
  setenv("QV_MACHINE_CONFIG_DIR", (dir / "machine").c_str(), 1);
  plat::SetProfile("Kelmor Release 5", "QvMontageR5");
  qvtest::CopySamples(dir);
  plat::ScopedScriptedMessages messages;
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  GetGlobalVars().SetFolder("Project", project.GetFolder());
  GetGlobalVars().SetFolder("Module", plat::JoinPath(project.GetFolder(), "Photomontage"));
  {
    CQvMontageApp app;
    // The start-up wire-frame question of the module folder's viewpoints file, cancelled.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    closer.start(50);
    CQvMontageFrame frame(app, project);
    closer.stop();
    auto* bar = dynamic_cast<CProgressBar*>(frame.Window()->statusBar());
    ASSERT_NE(bar, nullptr);
    // The control is made by the first start; one made here is the one the view uses.
    bar->Start("", 100);
    bar->End();
    QProgressBar* control = bar->GetProgressCtrl();
    ASSERT_NE(control, nullptr);
    std::vector<std::string> texts;
    QObject::connect(control, &QProgressBar::valueChanged, [&](int) {
      if (!control->isHidden()) texts.push_back(frame.Frame().GetPaneText(0));
    });
    ASSERT_TRUE(frame.GetDocument().OnOpenDocument(dir / "Sample/Photomontage/SMP01.QVV"));
    int loading = 0;
    for (const std::string& t : texts) loading += t == "Loading:";
    EXPECT_GT(loading, 10);  // the terrain's rows
    EXPECT_TRUE(control->isHidden());
    EXPECT_EQ(frame.Frame().GetPaneText(0), "");
    frame.GetDocument().SetModifiedFlag(false);
  }
  unsetenv("QV_USER_CONFIG_DIR");
  unsetenv("QV_MACHINE_CONFIG_DIR");
}

}  // namespace

// The help names every command of the menus as the menus show it.
TEST(MontageFrameHelp, TheHelpNamesEveryMenuCommand) {
  qvtest::TempDir dir;
  qvtest::ScopedEnv user("QV_USER_CONFIG_DIR", dir / "user");
  qvtest::ScopedEnv machine("QV_MACHINE_CONFIG_DIR", dir / "machine");
  plat::SetProfile("Kelmor Release 5", "QvMontageR5");
  qvtest::CopySamples(dir);
  plat::ScopedScriptedMessages messages;
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  GetGlobalVars().SetFolder("Project", project.GetFolder());
  GetGlobalVars().SetFolder("Module", plat::JoinPath(project.GetFolder(), "Photomontage"));
  CQvMontageApp app;
  QTimer closer;  // the start-up wire-frame question, cancelled
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* m = QApplication::activeModalWidget()) m->close();
  });
  closer.start(50);
  CQvMontageFrame frame(app, project);
  closer.stop();
  qvtest::ExpectMenusInHelp("qvmontage", frame.Window());
}
