// The designer's start-up, main frame and shutdown in this process, on a copy of the
// staged sample, with the message boxes answered by the test.
#include "designer/mainmenu.h"
#include "designer/ui/frame/designerprogram.h"
#include "designer/ui/frame/qvdesignuiapp.h"
#include "designer/ui/frame/qvlayframe.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "designer/ui/project/mapregnewdialog.h"
#include "designer/ui/project/qvprojdoc.h"
#include "designer/ui/project/qvprojectnewdlg.h"
#include "foundation/automation/docautomation.h"
#include "foundation/globalvars.h"
#include "mapview/ui/rulerbar.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "tests/designer/ui/sampleinstall.h"
#include "tests/support/automationchild.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <signal.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using plat::RegRoot;

// Runs the application object from InitInstance to ExitInstance inside the test process and reads
// the outcome from its frame, its documents, the stored settings and the recorded message texts.
// The fixture gives a test its own copy of the sample data and one application; tests that need
// another start create a second application and end it themselves. Answers to questions and file
// choices are queued, and dialog hooks set, before the command that needs them, because the
// command runs to its end within the call. Enabled states are asked of the frame directly, or read
// from the actions after UpdateCommandUI has carried them there. One test starts the real program
// as a separate process and talks to it through automation.
void Settle() {
  // Handling one event can post others, such as a layout and then a repaint after a resize, so
  // several passes are made.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Members are destroyed in reverse order of declaration: the application goes first, while the
// scripted messages, the data folder and the automation folder still exist. Keep app last.
class DesignerStartup : public ::testing::Test {
 protected:
  // Runs before InitInstance, so the sample is in place and the splash setting is already zero
  // when a test starts the application.
  void SetUp() override {
    data = qvtest::InstallSampleData(dir.Path());
    project = data + "/Sample/Sample.QVP";
    app.m_nSplash = 0;
  }
  // Also runs after tests that have ended the application themselves and after starts that
  // returned false, so ExitInstance has to bear a second call and a call without a main frame. The
  // global variables outlive the fixture; the project folder is cleared so that it does not reach
  // the next test.
  void TearDown() override {
    app.ExitInstance();
    GetGlobalVars().SetProjectFolder("");
  }
  // Writes a machine-wide setting under the suite's key; it has to be called before InitInstance
  // for the start to see it.
  void Machine(const char* name, const std::string& v) {
    plat::RegWriteString(RegRoot::LocalMachine, SuiteRegistryKey(), name, v);
  }
  std::vector<std::string> Texts() { return messages->Texts(); }
  // Counts exact matches: each comparison adds 0 or 1.
  int Count(const std::string& text) {
    int n = 0;
    for (const auto& t : Texts()) n += t == text;
    return n;
  }

  // The project document registers for the other programs: in a folder of this test's own.
  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string data, project;
  plat::ScopedScriptedMessages messages;
  CQvDesignUiApp app;
};

TEST_F(DesignerStartup, TheSampleOpensUnderItsAbbreviationWithTheToolsPopupAtPositionFour) {
  ASSERT_TRUE(app.InitInstance({project}));
  CQVLayFrame* frame = app.GetMainFrame();
  ASSERT_TRUE(frame);
  // Nothing else is said: no component registration, every error-text file loaded.
  EXPECT_EQ(Texts(), std::vector<std::string>{"Checking installation registry settings"});
  EXPECT_TRUE(frame->IsProjectOpen());
  EXPECT_EQ(frame->Window()->windowTitle().toStdString(), "Quorvane Designer : SMP");
  // This file beside the project is there while the project is open; the test with a second
  // process looks for it too.
  EXPECT_TRUE(plat::IsPlainFile(data + "/Sample/Sample.QP$"));
  // rfind with start position 0 can match only at the beginning, so a result of 0 means that the
  // current folder begins with the data folder.
  EXPECT_EQ(plat::CurrentFolder().rfind(data, 0), 0u);
  EXPECT_EQ(app.GetHelpFile(), qvtest::ProgramFolder() + "/help/qvdesign/index.html");

  // Positions count from zero, so the Tools popup at 4 is the fifth menu. Another test takes the
  // popup by this same index.
  QList<QAction*> menus = frame->Window()->menuBar()->actions();
  ASSERT_GE(menus.size(), 8);
  EXPECT_EQ(menus[3]->text().toStdString(), "&Contours");
  EXPECT_EQ(menus[4]->text().toStdString(), "&Tools");
  EXPECT_EQ(menus[5]->text().toStdString(), "&Wind Distribution");

  // The project data commands are on while a project is open.
  frame->UpdateCommandUI();
  for (int32_t id : {32813, 32832, 32857, 32861, 32913, 32855, 32856})
    EXPECT_TRUE(frame->IsCommandEnabled(id)) << id;
  // The first loop asks the frame whether the commands are allowed; this one looks at the actions
  // the user sees, which show it only after UpdateCommandUI.
  for (int32_t id : {32813, 32832, 32861, 32913, 32855}) {
    ASSERT_TRUE(frame->GetAction(id)) << id;
    EXPECT_TRUE(frame->GetAction(id)->isEnabled()) << id;
  }
  EXPECT_TRUE(frame->GetAction(designer_cmd::kCloseProject)->isEnabled());

  // After a closed project the title loses the abbreviation.
  frame->OnCloseProject();
  EXPECT_FALSE(frame->IsProjectOpen());
  EXPECT_EQ(frame->Window()->windowTitle().toStdString(), "Quorvane Designer");
  frame->UpdateCommandUI();
  EXPECT_FALSE(frame->GetAction(designer_cmd::kCloseProject)->isEnabled());
  // Without a project only the application's default folders stay on (Ctrl+F refuses
  // with a message while a project is open).
  for (int32_t id : {32813, 32832, 32857, 32861, 32913, 32855})
    EXPECT_FALSE(frame->IsCommandEnabled(id)) << id;
  EXPECT_TRUE(frame->IsCommandEnabled(32856));

  // The next start of this user takes nothing over again.
  app.ExitInstance();
  messages->Clear();
  CQvDesignUiApp next;
  next.m_nSplash = 0;
  ASSERT_TRUE(next.InitInstance({}));
  EXPECT_EQ(Count("Checking installation registry settings"), 0);
  next.ExitInstance();
}

// A project named relative to the folder the designer is started in opens, and what is
// found from it (the project folder) is that folder's, whatever folder the program moves to.
TEST_F(DesignerStartup, AProjectNamedRelativeToTheStartFolderOpensFromThere) {
  const std::string start = plat::CurrentFolder();
  using Start = std::pair<std::string, std::string>;
  // Three ways to name the same file: down from the start folder, in it, and through its parent.
  // From Data/WTDB, ../Sample/Sample.QVP leads to Data/Sample/Sample.QVP, and the document must
  // report that full path without the dots.
  for (const auto& [from, path] :
       {Start{dir.Path(), "Data/Sample/Sample.QVP"}, Start{data + "/Sample", "./Sample.QVP"},
        Start{data + "/WTDB", "../Sample/Sample.QVP"}}) {
    messages->Clear();
    // Set before the application is created, as the relative path counts from the folder current
    // at the start.
    plat::SetCurrentFolder(from);
    CQvDesignUiApp started;
    started.m_nSplash = 0;
    ASSERT_TRUE(started.InitInstance({path})) << path;
    CQVLayFrame* frame = started.GetMainFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->IsProjectOpen()) << path << ::testing::PrintToString(Texts());
    EXPECT_EQ(frame->GetProjDoc().GetPathName(), project) << path;
    EXPECT_EQ(GetGlobalVars().GetFolder("Project"), data + "/Sample") << path;
    // The installation check may or may not be reported in a given pass; another text would mean
    // that the project did not open cleanly.
    for (const auto& t : Texts()) EXPECT_EQ(t, "Checking installation registry settings");
    started.ExitInstance();
    // Cleared between passes, so that a folder left from the previous pass cannot satisfy the next
    // one's check.
    GetGlobalVars().SetProjectFolder("");
  }
  // The current folder belongs to the whole process and would otherwise stay inside a temporary
  // folder that is about to go.
  plat::SetCurrentFolder(start);
}

// The layout document's File and Contours commands through the frame's menu and bars.
TEST_F(DesignerStartup, TheDocumentsOverlayCommandsRunFromTheMenuAndTheContoursBar) {
  using namespace designer_cmd;
  ASSERT_TRUE(app.InitInstance({project}));
  CQVLayFrame* frame = app.GetMainFrame();
  ASSERT_TRUE(frame);
  // A grid or contour file can be opened without a layout, while the commands listed further down
  // stay off until there is something for them to act on.
  ASSERT_FALSE(frame->GetLayoutDoc().IsLayoutOpen());
  frame->UpdateCommandUI();
  for (int32_t id : {kOpenGridFile, kOpenContourFile}) {
    ASSERT_TRUE(frame->GetAction(id)) << id;
    EXPECT_TRUE(frame->GetAction(id)->isEnabled()) << id;
  }
  for (int32_t id : {kFileInformation, kCloseLayout, kLayoutData, kCloseGridFile,
                     kToggleGridContours, kViewDistribution})
    EXPECT_FALSE(frame->IsCommandEnabled(id)) << id;

  plat::ScopedScriptedFileChoice files;
  // Queued before the command runs, since the command asks for the file while RunCommand is still
  // executing.
  files->QueueAnswer(data + "/Sample/SMPSIT.GTH");
  frame->RunCommand(kOpenGridFile);
  ASSERT_TRUE(frame->GetLayoutDoc().HasGridOverlay()) << ::testing::PrintToString(Texts());
  frame->UpdateCommandUI();
  QAction* toggle = frame->GetAction(kToggleGridContours);
  ASSERT_TRUE(toggle);
  EXPECT_TRUE(toggle->isEnabled());
  EXPECT_TRUE(toggle->isChecked());
  // The switch is on the Contours bar as well.
  bool onBar = false;
  // The bar is found by its window title, and must hold the very same action as the menu, so that
  // one check mark serves both.
  for (QToolBar* bar : frame->Window()->findChildren<QToolBar*>())
    if (bar->windowTitle() == "Contours") onBar = bar->actions().contains(toggle);
  EXPECT_TRUE(onBar);
  frame->RunCommand(kToggleGridContours);
  frame->UpdateCommandUI();
  EXPECT_FALSE(toggle->isChecked());
  frame->RunCommand(kCloseGridFile);
  EXPECT_FALSE(frame->GetLayoutDoc().HasGridOverlay());
  // Ended here, while the scripted file choice still exists; it is a local and is gone by the time
  // TearDown runs.
  app.ExitInstance();
}

TEST_F(DesignerStartup, ExitAskedOkWritesTheProjectAndTheSettingsAndCancelKeepsAll) {
  ASSERT_TRUE(app.InitInstance({project}));
  CQVLayFrame* frame = app.GetMainFrame();
  Settle();
  const auto before = fs::last_write_time(project);

  messages->QueueAnswer(plat::IdCancel);
  // close() returns false when the window refuses the close event, which is how Cancel shows
  // itself to the caller.
  EXPECT_FALSE(frame->Window()->close());
  EXPECT_EQ(Texts().back(), "Exit Quorvane");
  EXPECT_TRUE(frame->IsProjectOpen());
  EXPECT_TRUE(frame->Window()->isVisible());

  // Changed after the refused exit, so that the values read back at the end can come only from the
  // accepted one.
  app.m_colTurbine = 255;
  app.m_strPathMap = dir / "maps";
  messages->QueueAnswer(plat::IdOk);
  EXPECT_TRUE(frame->Window()->close());
  EXPECT_FALSE(frame->IsProjectOpen());
  // Not earlier is as much as can be asked: two writes close together may carry the same file
  // time.
  EXPECT_GE(fs::last_write_time(project), before);
  app.ExitInstance();
  EXPECT_EQ(plat::GetProfileString("COLOURS", "Turbine"), "255");
  EXPECT_EQ(plat::GetProfileString("PATHS", "PathMap"), dir / "maps");
}

TEST_F(DesignerStartup, AStartEndedAtTheInstallationCheckWritesNoSettings) {
  // A bare root folder as the data path makes the start fail at its check, before a main frame
  // exists.
  Machine("InstallPathData", "/");
  EXPECT_FALSE(app.InitInstance({}));
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[1].rfind("Specifying the project data folder as / without a folder name", 0),
            0u);
  EXPECT_EQ(app.GetMainFrame(), nullptr);
  app.ExitInstance();
  // ExitInstance after a failed start must leave these keys uncreated; otherwise values that the
  // start had not got as far as loading would become the user's settings.
  EXPECT_FALSE(plat::RegKeyExists(RegRoot::CurrentUser, plat::ProfileKeyPath("PATHS")));
  EXPECT_FALSE(plat::RegKeyExists(RegRoot::CurrentUser, plat::ProfileKeyPath("COLOURS")));
}

TEST_F(DesignerStartup, OnlyTheFourServerWordsAreFlagsAndTheyEndTheStart) {
  struct Case {
    const char* word;
    // Slash or dash and either letter case are accepted, but the whole word must match. An
    // absolute path such as /qv/a.QVP also begins with a slash and has to remain a project name,
    // and Embedding without a prefix is no flag.
    bool flag;
  } cases[] = {{"/Embedding", true},  {"-embedding", true}, {"/AUTOMATION", true},
               {"-Automation", true}, {"/qv/a.QVP", false}, {"/Automation2", false},
               {"Embedding", false}};
  for (const Case& c : cases) EXPECT_EQ(CQvDesignUiApp::IsServerFlag(c.word), c.flag) << c.word;

  EXPECT_FALSE(app.InitInstance({"-Automation"}));
  EXPECT_EQ(Texts().back(), "Quorvane cannot run as a server");
}

TEST_F(DesignerStartup, ARefusedCloseOfTheProjectStopsOpenAndNew) {
  ASSERT_TRUE(app.InitInstance({project}));
  CQVLayFrame* frame = app.GetMainFrame();
  // A wind distribution whose save is cancelled keeps the project open.
  const std::string rose = data + "/Sample/WindData/Open.QVR";
  // The document is put into the open and modified state by hand, without reading a file; that is
  // enough for closing the project to ask about saving.
  frame->GetRoseDoc().m_bFileOpen = 1;
  frame->GetRoseDoc().SetPathName(rose, false);
  frame->GetRoseDoc().SetModifiedFlag(true);
  messages->QueueAnswer(plat::IdCancel);
  EXPECT_FALSE(frame->OpenProject(project));
  EXPECT_TRUE(frame->IsProjectOpen());
  EXPECT_EQ(Texts().back(), "Save changes to " + rose + "?");
  // No discards the change, so the same call now closes the distribution and opens the project
  // again.
  messages->QueueAnswer(plat::IdNo);
  EXPECT_TRUE(frame->OpenProject(project));
  EXPECT_FALSE(frame->GetRoseDoc().IsFileOpen());
}

TEST_F(DesignerStartup, TheMainWindowShowsTheSampleRegionOnItsRulers) {
  ASSERT_TRUE(app.InitInstance({project}));
  CQVLayFrame* frame = app.GetMainFrame();
  frame->Window()->resize(1400, 900);
  Settle();
  CQVLayView& view = frame->GetLayoutView();
  // The scroll sizes depend on the scale, so they are brought up to date before scrolling to the
  // region's corner.
  view.m_nScale = 25000;
  view.UpdateScrollSizes();
  view.ScrollToPosition({0, 0});
  QWidget* port = static_cast<QAbstractScrollArea*>(view.GetWidget())->viewport();
  // Grabbing renders the whole window, which lays out the view and the rulers without a screen.
  QImage image = frame->Window()->grab().toImage();
  Settle();
  ASSERT_FALSE(image.isNull());

  CRulerBar* h = frame->GetHorzRuler();
  ASSERT_TRUE(h->m_bActive);
  EXPECT_EQ(h->m_Range.majorStep, 1000);
  // The sample's region: origin 410000 m east, 0 to 6000 m; at 1:25000 a metre is this
  // many pixels.
  constexpr int32_t kWest = 410000, kEast = 416000;
  // Pixels per inch over 25.4 gives pixels per millimetre; times 1000 and over 25000 gives pixels
  // per metre of ground. At 96 pixels an inch this is about 0.151, so a kilometre takes about 151
  // pixels.
  const double perMetre = view.m_nPixPerInch / 25.4 * 1000.0 / 25000.0;
  QWidget* top = frame->Window();
  // Cell positions count from the ruler's left edge, map positions from the viewport's; mapping
  // both to the main window gives the offset between them.
  const int viewX = port->mapTo(top, QPoint(0, 0)).x() - h->mapTo(top, QPoint(0, 0)).x();
  int majors = 0;
  for (const RulerCell& c : h->Layout().cells) {
    // A cell stands for 500 m, so index 820 is 410000 and index 832 is 416000. With a major step
    // of 1000 m, every second cell is major.
    const int32_t east = static_cast<int32_t>(c.index * 500);
    if (!c.major || east < kWest || east > kEast) continue;
    EXPECT_NEAR(c.position, viewX + (east - kWest) * perMetre, 1.0) << c.figure;
    ++majors;
  }
  EXPECT_EQ(majors, 7);  // 410000 to 416000
  // The painted bar carries its red tick in those columns.
  QImage bar = h->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (const RulerCell& c : h->Layout().cells) {
    const int x = static_cast<int>(std::floor(c.position));
    // Cells can begin left of the bar or past its end, where the image has no pixel to read.
    if (!c.major || x < 0 || x >= bar.width()) continue;
    EXPECT_EQ(bar.pixel(x, bar.height() - 1), qRgb(255, 0, 0)) << c.figure;
  }
}

TEST_F(DesignerStartup, TheToolsFileFillsTheToolsPopupOfTheWindowMenu) {
  const std::string programs = dir / "QVExe";
  fs::create_directories(programs);
  const std::string mesh = programs + "/QvMeshR5";
  {
    FILE* f = std::fopen(mesh.c_str(), "wb");
    std::fputs("#!/bin/sh\nexit 0\n", f);
    std::fclose(f);
    // A file made by fopen has no execute permission, and the tool must count as a program that
    // can be run.
    chmod(mesh.c_str(), 0755);
  }
  fs::copy(qvtest::ProgramFolder() + "/TOOLS.TXT", programs + "/TOOLS.TXT");
  ASSERT_TRUE(app.InitInstance({}));
  CQVLayFrame* frame = app.GetMainFrame();
  // Builds the menu again from this folder, which holds the tools file and one program, so entries
  // can be tested against what is present.
  frame->CreateMenu(programs);
  QMenu* tools = frame->Window()->menuBar()->actions()[4]->menu();
  ASSERT_TRUE(tools);
  std::vector<std::string> texts;
  for (QAction* a : tools->actions())
    if (!a->isSeparator()) texts.push_back(a->text().toStdString());
  // The designer's own Noise command needs no program.
  EXPECT_EQ(texts, (std::vector<std::string>{"&Noise...", "View &Grid Data..."}));
  // The General toolbar holds the actions of the menu in use.
  QToolBar* general = frame->Window()->findChild<QToolBar*>("General");
  ASSERT_TRUE(general);
  EXPECT_TRUE(general->actions().contains(frame->GetAction(designer_cmd::kNewLayout)));
  // These bars are looked up by object name, not by window title as in the Contours test; both
  // names have to be kept when a bar is changed.
  EXPECT_TRUE(
      frame->Window()->findChild<QToolBar*>("Tools")->actions().contains(frame->GetAction(910)));
  frame->UpdateCommandUI();
  EXPECT_FALSE(frame->GetAction(910)->isEnabled());  // needs a project
  EXPECT_FALSE(frame->GetAction(905)->isEnabled());  // needs a layout
  ASSERT_TRUE(frame->OpenProject(project));
  frame->UpdateCommandUI();
  EXPECT_TRUE(frame->GetAction(910)->isEnabled());
  messages->Clear();
  frame->OnProcessInformation();
  EXPECT_EQ(Texts().back(), "There are no modules running");
}

TEST_F(DesignerStartup, StartupChecksAreShownInOrderForOneStart) {
  // The key has to exist before the values can be written under it, and they must be there before
  // InitInstance reads them.
  ASSERT_TRUE(CreateUserSettingsKey());
  WriteUserSetting("StartupCheck", "yes");
  WriteUserSetting("InstallNew", "NO");
  WriteUserSetting("InstallDate", "01/12/2026");
  WriteUserSetting("InstallTime", "10:00:00");
  WriteUserSetting("PathApp", qvtest::ProgramFolder().c_str());
  WriteUserSetting("PathData", data.c_str());
  ASSERT_TRUE(app.InitInstance({}));
  std::vector<std::string> numbers;
  // Takes the text up to the first space. A text without a space is kept whole, because substr
  // accepts npos as its length.
  for (const auto& t : Texts()) numbers.push_back(t.substr(0, t.find(' ')));
  EXPECT_EQ(numbers, (std::vector<std::string>{"Quorvane", "0", "1", "7", "8", "9", "10", "11",
                                               "12", "13", "14"}));
  app.ExitInstance();
  messages->Clear();
  CQvDesignUiApp next;
  next.m_nSplash = 0;
  ASSERT_TRUE(next.InitInstance({}));
  EXPECT_TRUE(Texts().empty());  // the first-run defaults set it back to "NO"
  next.ExitInstance();
}

// Another program asks the running designer for its project, as the tools do.
TEST_F(DesignerStartup, AnotherProcessReadsTheOpenProjectsPath) {
  dir.Write("script", "OK\n");
  // The child inherits these variables when it starts: the script answers its one message box and
  // the record file receives the text.
  setenv("QV_MESSAGE_SCRIPT", (dir / "script").c_str(), 1);
  setenv("QV_MESSAGE_RECORD", (dir / "record").c_str(), 1);
  plat::Process designer;
  // The result is kept and asserted after the variables are removed, since a failed ASSERT returns
  // at once and would leave them set for later tests.
  const bool started = designer.Start({qvtest::ProgramFolder() + "/QvDesignR5", project});
  unsetenv("QV_MESSAGE_SCRIPT");
  unsetenv("QV_MESSAGE_RECORD");
  ASSERT_TRUE(started);
  std::string path;
  CDocAutomation client;
  // The designer answers once its project document is registered, so the question is repeated: 300
  // tries with pauses of 50 ms allow about 15 seconds. The loop ends early if the program has
  // stopped.
  for (int i = 0; i < 300 && path.empty() && designer.IsRunning(); ++i) {
    if (!client.GetDocumentName(CQVProjDoc::kClassId, &path)) QThread::msleep(50);
  }
  EXPECT_EQ(path, project);
  EXPECT_TRUE(plat::IsPlainFile(data + "/Sample/Sample.QP$"));
  kill(designer.Pid(), SIGTERM);
  // The record is read after the wait, when the program has had time to finish. Comparing the
  // whole file also shows that no second message appeared.
  designer.Wait(10000);
  EXPECT_EQ(qvtest::ReadAll(dir / "record"), "Checking installation registry settings\n");
}

TEST_F(DesignerStartup, ProjectCheckSettingsAreStoredAndNotNowSparesThisRun) {
  ASSERT_TRUE(app.InitInstance({}));
  CQVLayFrame* frame = app.GetMainFrame();
  qv::GlobalVars& g = GetGlobalVars();
  // Set after InitInstance, so that the start cannot replace them; the dialog must open with these
  // values.
  g.AllowProjectCheck = true;
  g.AllowProjectSearch = false;
  g.SetProjectPath("/old");
  bool shown = false;
  // The hook takes the place of showing the dialog: it edits the fields, and returning true stands
  // for OK.
  frame->m_runProjectCheckDialog = [&](qvdlg::CQVProjectCheckDlg& d) {
    shown = true;
    EXPECT_EQ(d.m_bAllowCheck, 1);
    EXPECT_EQ(d.m_bAllowSearch, 0);
    EXPECT_EQ(d.m_strFolder, "/old");
    d.m_bAllowSearch = 1;
    d.m_strFolder.clear();
    d.m_bNotNow = 1;
    return true;
  };
  frame->RunCommand(designer_cmd::kProjectCheck);
  // If the hook had not run, its expectations would have been skipped without a failure.
  ASSERT_TRUE(shown);
  EXPECT_EQ(ReadUserSetting("AllowProjectCheck"), "1");
  EXPECT_EQ(ReadUserSetting("AllowProjectSearch"), "1");
  // An emptied folder is stored as the word NONE, not as an empty text.
  EXPECT_EQ(ReadUserSetting("AllowProjectPath"), "NONE");
  EXPECT_EQ(ReadUserSetting("AllowPCPSNotNow"), "1");
  // Not now leaves the stored settings at 1 but turns both switches off in memory, including the
  // search that was just ticked.
  EXPECT_FALSE(g.AllowProjectCheck);
  EXPECT_FALSE(g.AllowProjectSearch);
}

TEST_F(DesignerStartup, MapTilingWithAProjectChangesOnlyTheProjectAndThisRun) {
  ASSERT_TRUE(app.InitInstance({}));
  CQVLayFrame* frame = app.GetMainFrame();
  qv::GlobalVars& g = GetGlobalVars();
  frame->m_runMapTilingDialog = [](qvdlg::CQVMapArchiveDlg& d) {
    EXPECT_EQ(d.m_nProjectMode, 0);
    d.m_bUseMapArchive = 1;
    d.m_bUseSingle = 0;
    d.m_nSwitchLevel = 150;
    d.m_nMaxPixels = 1000;
    return true;
  };
  frame->RunCommand(designer_cmd::kMapTiling);
  // Without a project the choice goes both to the user's stored defaults and to the values in use.
  EXPECT_EQ(ReadUserSetting("UseMapArchive"), "1");
  EXPECT_EQ(ReadUserSetting("UseMapArchiveSingle"), "0");
  EXPECT_EQ(ReadUserSetting("MapArchiveSwitch"), "150");
  EXPECT_EQ(ReadUserSetting("MapArchiveMaxPixels"), "1000");
  EXPECT_EQ(g.MapArchiveSwitch, 150);
  EXPECT_FALSE(g.UseMapArchiveSingle);

  ASSERT_TRUE(frame->OpenProject(project));
  // The hook is replaced before the second command, because the first one expects mode 0 and an
  // open project gives mode 1.
  frame->m_runMapTilingDialog = [](qvdlg::CQVMapArchiveDlg& d) {
    EXPECT_EQ(d.m_nProjectMode, 1);
    d.m_bUseMapArchive = 0;
    return true;
  };
  frame->RunCommand(designer_cmd::kMapTiling);
  EXPECT_FALSE(g.UseMapArchive);
  EXPECT_EQ(frame->GetProjDoc().GetProject().m_bUseMapArchive, 0);
  EXPECT_EQ(ReadUserSetting("UseMapArchive"), "1");  // the user's default stays
  EXPECT_FALSE(frame->GetProjDoc().IsModified());    // saved
}

}  // namespace
