// The ZVI window's map commands over a run of the sample project: where the Options menu
// stands, which commands the run's state enables, and printing into a PDF with the run's
// header texts.
#include "zvi/ui/qvsightapp.h"
#include "zvi/ui/qvsightframe.h"
#include "zvi/ui/qvsightr5doc.h"
#include "zvi/ui/qvsightview.h"
#include "zvi/ui/zvicommandids.h"
#include "zvi/zvidata.h"

#include "datadocs/project/qvproject.h"
#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/frame.h"
#include "tests/support/automationchild.h"
#include "tests/support/helpmenus.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fixture with the whole ZVI window over a temporary copy of the sample project, so a test can
// write runs, results and a PDF without touching the samples. SetUp saves a run to disk and opens
// it through the frame's document, as a user would. The tests then find commands by menu text or
// identifier and read their state.
class ZviMapCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The current folder belongs to the process, not to the fixture. It is kept here and put back
    // in TearDown, or later tests would start in a folder that has been removed.
    start = plat::CurrentFolder();
    fs::copy(QV_SAMPLES_DIR, dir.Path(), fs::copy_options::recursive);
    folder = dir / "Sample";
    ASSERT_TRUE(app.GetProject().OnOpenDocument(folder + "/Sample.QVP"));
    fs::create_directories(folder + "/ZVI/Results");
    // The run names its layout without a path, so the project, module and current folders point
    // into the copy before the run is saved or opened.
    qv::GlobalVars& g = GetGlobalVars();
    g.SetFolder("Project", folder);
    g.SetFolder("Module", folder + "/ZVI");
    plat::SetCurrentFolder(folder);
    {
      // The writing run ends with this block, before the frame exists. The window therefore works
      // from what reached the file.
      CQVProject& p = app.GetProject();
      CZVIData run(&p);
      run.SetProjectName(p.GetProjectName());
      run.SetRegionFromMap(p.GetMapRegion());
      run.Farms.resize(1);
      run.Farms[0].LayoutFile = "Layout1.QVL";
      run.m_header.Title = "Hill views";
      ASSERT_TRUE(run.OnSaveDocument(folder + "/ZVI/ZV01.QVZ", true));
    }
    frame = std::make_unique<CQvSightFrame>(app, app.GetProject());
    frame->Window()->resize(900, 700);
    // Shown and with its events processed, the window has its real size before the run is opened
    // and the view gets its initial update.
    frame->Window()->show();
    QApplication::processEvents();
    ASSERT_TRUE(frame->GetDocument().OnOpenDocument(folder + "/ZVI/ZV01.QVZ"));
    frame->GetView().OnInitialUpdate();
    // Messages raised while opening are dropped, so a test that looks at them finds its own.
    messages->Clear();
  }
  void TearDown() override {
    frame.reset();
    plat::SetCurrentFolder(start);
  }
  // Takes the menu text with its ampersand, and refreshes the command states before reading one.
  // An unknown text fails the test and answers false, so a misspelt command cannot pass unnoticed
  // under EXPECT_FALSE.
  bool Enabled(const std::string& text) {
    QAction* a = frame->FindMapCommand(text);
    EXPECT_NE(a, nullptr) << text;
    frame->UpdateCommandUI();
    return a && a->isEnabled();
  }

  // Members are destroyed from the last to the first: the app goes before the scripted messages
  // and the temporary folder it works in.
  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string start, folder;
  plat::ScopedScriptedMessages messages;
  CQvSightApp app;
  std::unique_ptr<CQvSightFrame> frame;
};

TEST_F(ZviMapCommands, CommandsFollowTheRunAndTheModes) {
  // The menus in their order, Options before Help.
  QStringList menus;
  for (QAction* a : frame->Window()->menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus.join(","), "&File,&Edit,&View,&Run,&Options,&Help");
  CQvSightView& v = frame->GetView();
  const struct {
    const char* text;
    bool enabled;
  } opened[] = {{"&Export Map...", true},      {"&Digitise Exclusion Zones", true},
                {"Append from boundary &File", true}, {"&Delete Exclusion Zone", false},
                {"ZVI", false},                {"&Legend", false},
                {"Distance and angle", false}, {"Colo&urs", true},
                {"&Close background map", false}, {"Zoom", true}};
  for (const auto& c : opened) EXPECT_EQ(Enabled(c.text), c.enabled) << c.text;
  // Zoom mode keeps the zones from being edited.
  frame->FindMapCommand("Zoom")->trigger();
  EXPECT_TRUE(v.m_bZoomMode);
  EXPECT_FALSE(Enabled("&Digitise Exclusion Zones"));
  EXPECT_FALSE(Enabled("Append from boundary &File"));
  // Triggered a second time to leave zoom mode, so that the disabled states below come from the
  // closed run.
  frame->FindMapCommand("Zoom")->trigger();
  // Without a run nothing of it is offered.
  ASSERT_TRUE(frame->GetDocument().OnFileClose());
  EXPECT_FALSE(Enabled("&Export Map..."));
  EXPECT_FALSE(Enabled("&Digitise Exclusion Zones"));
  // A command that stays enabled shows that closing the run does not simply grey out the whole
  // menu.
  EXPECT_TRUE(Enabled("Colo&urs"));
}

// Scripted runs name the commands by their identifiers: every menu text has its own.
TEST_F(ZviMapCommands, EveryCommandAnswersToItsIdentifier) {
  // The identifiers have to be set before the lookups below can find anything. Comparing with an
  // empty list prints the entries that came back when the check fails.
  EXPECT_EQ(SetZviCommandIds(frame->Window()), std::vector<std::string>{});
  // Compares the action objects themselves, so a second action with the same text would not do.
  EXPECT_EQ(plat::FindCommandAction(frame->Window(), 32813),
            frame->FindMapCommand("&Digitise Exclusion Zones"));
  for (const auto& [id, text] :
       {std::pair<int, const char*>{32793, "&Map Scales"}, {57665, "E&xit"}}) {
    QAction* a = plat::FindCommandAction(frame->Window(), id);
    ASSERT_NE(a, nullptr) << id;
    EXPECT_EQ(a->text().toStdString(), text);
  }
}

TEST_F(ZviMapCommands, PrintsIntoAPdfWithTheRunsHeaderTexts) {
  const std::string pdf = dir / "run.pdf";
  EXPECT_EQ(frame->OnFilePrint(pdf), 1);
  EXPECT_GT(fs::file_size(pdf), 0u);
  qvdlg::CPageSetupSheet* sheet = app.GetPageSetupSheet();
  ASSERT_NE(sheet, nullptr);
  // The name is the run file ZV01.QVZ without folder and extension; the title comes from the
  // header saved in SetUp.
  EXPECT_EQ(sheet->m_strRunName, "ZV01");
  EXPECT_EQ(sheet->m_strRunTitle, "Hill views");
  // The magnitude is compared: a view scale of -25000 or 25000 would both match 25000 on the
  // sheet.
  EXPECT_EQ(sheet->m_nMapScale, std::abs(frame->GetView().m_nScale));
}

// The help names every command of the menus as the menus show it.
TEST_F(ZviMapCommands, TheHelpNamesEveryMenuCommand) {
  qvtest::ExpectMenusInHelp("qvsight", frame->Window());
}

}  // namespace
