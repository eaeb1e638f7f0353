// The start-up of the four tool programs on the shared base, against a process in the
// designer's place, on a copy of the bundled sample project.
#include "toolbase/ui/qvtoolapp.h"

#include "toolbase/ui/qvtoolframe.h"

#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "terrain/levels/contourcontrol.h"
#include "tests/foundation/files/indexfixtures.h"
#include "tests/support/automationchild.h"
#include "tests/support/designerpeer.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/ui/modalanswer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Starts the radar, ZVI, grid viewer and contour viewer programs through one set of tests, each
// taking its expectations from the program's own ToolProgram record. SetUp builds fresh user
// settings and a private copy of the sample project, StartPeer puts up the process that plays the
// designer, and InitInstance then gets the project from it. What a start did is read from the
// recorded messages, the global folders and the file of save requests. Messages and folders
// outlast a single app object, so a test that starts several apps clears the messages in between.
struct ProgramCase {
  const ToolProgram* program;
  const char* name;
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

const ProgramCase kPrograms[] = {{&kRadarProgram, "Radar"},
                                 {&kZviProgram, "Zvi"},
                                 {&kGridViewerProgram, "GridViewer"},
                                 {&kContourViewerProgram, "ContourViewer"}};

class ToolStartup : public ::testing::TestWithParam<ProgramCase> {
 protected:
  void SetUp() override {
    start = plat::CurrentFolder();
    // The whole key goes first, so that no setting written by an earlier test reaches this start.
    plat::RegDeleteKey(plat::RegRoot::CurrentUser, "Software");
    ASSERT_TRUE(CreateUserSettingsKey());
    ASSERT_TRUE(WriteUserSetting("PathApp", qvtest::ProgramFolder().c_str()));
    // The setting starts switched on while the sample project has it off, so a program that
    // follows the project can be told from one that leaves the setting alone.
    ASSERT_TRUE(WriteUserSetting("UseMapArchive", "1"));
    qv::GlobalVars& g = GetGlobalVars();
    // The global folders live as long as the process. With them blanked, a folder found later was
    // set by this start, and an empty one shows that the start never got that far.
    for (const char* key : {"Project", "Height", "Map", "Module", "WTDB", "Radar", "RadarResults",
                            "ZVI", "ZVIResults"})
      g.SetFolder(key, "");
    // The tests rewrite and delete project files, so they work on a copy and leave the bundled
    // samples as they are.
    fs::copy(QV_SAMPLES_DIR, dir.Path(), fs::copy_options::recursive);
    folder = dir / "Sample";
    // Each test starts in a project where no tool has run yet.
    for (const ProgramCase& c : kPrograms)
      if (c.program->moduleFolder) fs::remove_all(folder + "/" + c.program->moduleFolder);
    projectFile = folder + "/Sample.QVP";
    layoutFile = folder + "/Layout1.QVL";
    // The tools read the .QP$ working copy, although the peer is given the .QVP name. Without this
    // file a start would end in "Error opening project file."
    fs::copy_file(projectFile, folder + "/Sample.QP$");
    record = dir / "saves";
  }
  // A start or a File > Open can leave the current folder inside the temporary project. It is put
  // back here, before the members, and with them that folder, are destroyed.
  void TearDown() override { plat::SetCurrentFolder(start); }

  const ToolProgram& Program() const { return *GetParam().program; }
  bool Required() const { return Program().projectUse == ToolProjectUse::Required; }
  // An empty project name stands for a designer with nothing open, and then no layout is named
  // either. Must be called before InitInstance in every test that needs a designer.
  bool StartPeer(const std::string& project) {
    return peer.Start(project, project.empty() ? "" : layoutFile, record);
  }
  std::vector<std::string> Texts() { return messages->Texts(); }
  std::string Folder(const char* key) const { return GetGlobalVars().GetFolder(key); }

  // Members are destroyed in reverse order, so the peer goes before the temporary folder it writes
  // its record into, and the automation folder goes last.
  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string start, folder, projectFile, layoutFile, record;
  plat::ScopedScriptedMessages messages;
  qvtest::DesignerPeer peer;
};

TEST_P(ToolStartup, WithAProjectTheFoldersAreSetAndTheFirstTimeIsSaidOnce) {
  ASSERT_TRUE(StartPeer(projectFile));
  {
    // The inner scope destroys the first app before the second one starts.
    CQvToolApp app(Program());
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_FALSE(app.IsQuickTour());
    EXPECT_TRUE(app.HasProject());
    EXPECT_EQ(app.GetProjectPath(), folder + "/Sample.QP$");
    // Only programs with asksLayout set fetch the layout; for the others the path stays empty
    // although the peer has one to offer.
    EXPECT_EQ(app.GetLayoutPath(), Program().asksLayout ? layoutFile : "");
    EXPECT_EQ(app.GetProject().GetProjectName(), "SAMPLE");
    EXPECT_EQ(Folder("Project"), folder);
    EXPECT_EQ(Folder("WTDB"), folder + "/Turbines");
    EXPECT_EQ(app.GetHelpFilePath(),
              qvtest::ProgramFolder() + "/help/" + Program().helpFile + "/index.html");
    // The sample keeps map archives off; only the calculation programs follow it.
    EXPECT_EQ(GetGlobalVars().UseMapArchive, !Program().projectMapArchive);
    // A null moduleFolder marks a program that keeps no results in the project, so it creates no
    // folders and has nothing to announce.
    if (Program().moduleFolder) {
      const std::string module = folder + "/" + Program().moduleFolder;
      EXPECT_TRUE(plat::IsFolder(module + "/Results"));
      EXPECT_EQ(Folder("Module"), module);
      EXPECT_EQ(Folder(Program().moduleKey), module);
      EXPECT_EQ(Folder(Program().resultsKey), module + "/Results");
      ASSERT_EQ(Texts().size(), 1u);
      EXPECT_EQ(Texts()[0], std::string("This appears to be the first time that ") +
                                Program().moduleFolder +
                                " has\nbeen used with this project and therefore these\n"
                                "default folders have been created in the project.\n\n\n" +
                                Program().moduleLabel + "\n" + module + "\n\n" +
                                Program().resultsLabel + "\n" + module + "/Results");
    } else {
      EXPECT_TRUE(Texts().empty());
      EXPECT_EQ(Folder("Module"), "");
    }
    app.ExitInstance();
  }
  // Messages accumulate over the starts, so the first-time text has to go before the silence of
  // the second start can be checked.
  messages->Clear();
  CQvToolApp again(Program());
  ASSERT_TRUE(again.InitInstance({}));
  EXPECT_TRUE(Texts().empty());
  again.ExitInstance();
  if (!Program().moduleFolder) return;
  // A Results folder gone since is made again without a word.
  const std::string resultsFolder = folder + "/" + Program().moduleFolder + "/Results";
  // Only Results is removed. The module folder stays, so the next start does not count as a first
  // one.
  fs::remove_all(resultsFolder);
  CQvToolApp third(Program());
  ASSERT_TRUE(third.InitInstance({}));
  EXPECT_TRUE(plat::IsFolder(resultsFolder));
  EXPECT_TRUE(Texts().empty());
  third.ExitInstance();
}

// Every tool's contour settings come up in their dialog (View > Contours... and the like).
TEST_P(ToolStartup, TheContourSettingsDialogIsThereInEveryTool) {
  // Drops any editor an earlier test may have installed, so the dialog seen below cannot come from
  // that one.
  CContourControl::SetSettingsEditor({});
  ASSERT_TRUE(StartPeer(projectFile));
  CQvToolApp app(Program());
  ASSERT_TRUE(app.InitInstance({}));
  CContourControl settings;
  settings.m_bGrid = 1;
  std::string title;
  // The watcher has to be in place before EditSettings, which does not return while its dialog is
  // up. It can be called with a null widget; the title then stays empty and the check fails.
  qvtest::WhenModal([&](QWidget* w) {
    if (w) title = w->windowTitle().toStdString();
  });
  settings.EditSettings();
  EXPECT_EQ(title, "Contour Display");
  app.ExitInstance();
}

TEST_P(ToolStartup, WithoutAProjectOnlyTheViewersRun) {
  ASSERT_TRUE(StartPeer(""));
  CQvToolApp app(Program());
  EXPECT_EQ(app.InitInstance({}), !Required());
  if (Required()) {
    EXPECT_EQ(Texts(), std::vector<std::string>{"Project must be opened first\n"});
  } else {
    EXPECT_TRUE(Texts().empty());
    EXPECT_FALSE(app.HasProject());
    EXPECT_EQ(Folder("Project"), "");
  }
  // ExitInstance is called after a refused start as well, so it has to cope with an app that was
  // never fully set up.
  app.ExitInstance();
}

TEST_P(ToolStartup, WithoutTheDesignerNothingStarts) {
  // StartPeer is left out on purpose here: the fixture's peer object exists, but no designer
  // answers.
  CQvToolApp app(Program());
  EXPECT_FALSE(app.InitInstance({}));
  // Programs that need a project say the same as when the designer has none open; the viewers have
  // a text of their own for this case.
  const std::string said =
      Required() ? "Project must be opened first\n" : Program().designerOnlyText;
  EXPECT_EQ(Texts(), std::vector<std::string>{said});
  app.ExitInstance();
}

TEST_P(ToolStartup, AnAutomationStartIsRefusedByThoseThatTestForIt) {
  ASSERT_TRUE(StartPeer(projectFile));
  CQvToolApp app(Program());
  // A null serverRefusal means that the program does not test for an automation start and comes up
  // as usual.
  const bool refuses = Program().serverRefusal != nullptr;
  EXPECT_EQ(app.InitInstance({"/Embedding"}), !refuses);
  if (refuses) {
    EXPECT_EQ(Texts(), std::vector<std::string>{Program().serverRefusal});
    // The folder is still blank, so the refusal comes before any project folder is set.
    EXPECT_EQ(Folder("Project"), "");
  } else {
    EXPECT_EQ(Folder("Project"), folder);
  }
  app.ExitInstance();
}

TEST_P(ToolStartup, TheQuickTourIsTakenFromAnyWordAndNoFileIsOpened) {
  ASSERT_TRUE(StartPeer(projectFile));
  CQvToolApp app(Program());
  // The word is a whole path in capitals, not a bare name, and must still be recognised.
  ASSERT_TRUE(app.InitInstance({"C:\\Quorvane\\QUICKTOUR.RUN"}));
  EXPECT_TRUE(app.IsQuickTour());
  EXPECT_TRUE(app.HasProject());
  app.ExitInstance();
}

TEST_P(ToolStartup, AnUnreadableWorkingCopyEndsOnlyTheCalculationPrograms) {
  qvtest::TempDir other;
  // The designer names a project whose working copy is not there.
  ASSERT_TRUE(StartPeer(other / "Gone.QVP"));
  CQvToolApp app(Program());
  EXPECT_EQ(app.InitInstance({}), !Required());
  ASSERT_FALSE(Texts().empty());
  // Only the last message is compared, as others may come before it.
  EXPECT_EQ(Texts().back(), "Error opening project file.");
  EXPECT_FALSE(app.HasProject());
  EXPECT_EQ(Folder("Project"), "");
  // No module folder may be created beside a project that could not be read.
  EXPECT_FALSE(plat::PathExists(other / "Radar"));
  app.ExitInstance();
}

TEST_P(ToolStartup, RefreshProjectHasTheDesignerSaveBothAndRereadsTheWorkingCopy) {
  ASSERT_TRUE(StartPeer(projectFile));
  CQvToolApp app(Program());
  ASSERT_TRUE(app.InitInstance({}));
  // Starting up alone asks the designer for no save, so all that is recorded later comes from
  // RefreshProject.
  EXPECT_TRUE(qvtest::ReadAll(record).empty());
  // The designer's save rewrites the working copy; the re-read takes the new name.
  std::string copy = qvtest::ReadAll(folder + "/Sample.QP$");
  const size_t at = copy.find("SAMPLE");
  ASSERT_NE(at, std::string::npos);
  // The new name is as long as the old one, six characters, so everything behind it in the file
  // keeps its place.
  copy.replace(at, 6, "SAMPL2");
  dir.Write("Sample/Sample.QP$", copy);
  EXPECT_TRUE(app.RefreshProject());
  // The order counts: the project is saved before the layout.
  EXPECT_EQ(qvtest::ReadAll(record), "project\nlayout\n");
  EXPECT_EQ(app.GetProject().GetProjectName(), "SAMPL2");

  // A working copy gone meanwhile: both saves are still asked for, the answer is false.
  fs::remove(folder + "/Sample.QP$");
  messages->Clear();
  EXPECT_FALSE(app.RefreshProject());
  EXPECT_EQ(qvtest::ReadAll(record), "project\nlayout\nproject\nlayout\n");
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back(), "Error opening project file.");
  app.ExitInstance();
}

// Records what File > Open hands on.
class RecordingApp : public CQvToolApp {
 public:
  using CQvToolApp::CQvToolApp;
  std::vector<std::string> opened;
  // Number of coming File > Open calls to turn away. With 1, the first call is put off and counts
  // down to 0, and the second goes through.
  int putOff = 0;

 protected:
  bool BeforeFileOpen() override {
    if (putOff == 0) return true;
    --putOff;
    return false;
  }
  // Reports success without reading the file, so the files offered by the test need no valid
  // contents for this step.
  bool OpenDocumentFile(const std::string& path) override {
    opened.push_back(path);
    return true;
  }
};

TEST_P(ToolStartup, FileOpenOffersTheProgramsFilesAndComesBackToTheProjectFolder) {
  ASSERT_TRUE(StartPeer(projectFile));
  RecordingApp app(Program());
  ASSERT_TRUE(app.InitInstance({}));
  // This local start hides the fixture's member of the same name; it holds the folder in which the
  // file choice is expected to open.
  std::string start = folder, file;
  switch (Program().openKind) {
    case ToolOpenKind::KeyedIndex: {
      // A run file named as the filter's first pattern asks ("*.QVD").
      const std::string filter = Program().openFilter;
      // The search finds the bar in front of the first pattern, and adding 2 lands on the dot.
      // From "|*.QVD|" the text up to the next bar is ".QVD", which gives the file Run.QVD.
      const size_t at = filter.find("|*.") + 2;
      const std::string ext = filter.substr(at, filter.find('|', at) - at);
      // Run files are looked for in the module folder, which InitInstance has just created; the
      // other two kinds start in the project folder.
      start = folder + "/" + Program().moduleFolder;
      file = dir.Write(std::string("Sample/") + Program().moduleFolder + "/Run" + ext,
                       qvtest::KeyedFile(Program().openTag, "A run"));
      break;
    }
    case ToolOpenKind::GridIndex:
      file = folder + "/SMP001.GTH";
      break;
    case ToolOpenKind::FileDialog:
      file = folder + "/Anything.CTB";
      break;
  }
  plat::ScopedScriptedFileChoice files;
  // Put off by the program: no choice shown, nothing opened, the folder kept.
  app.putOff = 1;
  const std::string before = plat::CurrentFolder();
  app.OnFileOpen();
  EXPECT_TRUE(files->Requests().empty());
  EXPECT_TRUE(app.opened.empty());
  EXPECT_EQ(plat::CurrentFolder(), before);
  // The answer is queued only after the put-off call, so that call has nothing it could open.
  files->QueueAnswer(file);
  app.OnFileOpen();
  EXPECT_EQ(app.opened, std::vector<std::string>{file});
  ASSERT_FALSE(files->Requests().empty());
  EXPECT_EQ(files->Requests()[0].filter, Program().openFilter);
  EXPECT_EQ(files->Requests()[0].initialFolder, start);
  // The choice may have started in the module folder, but the current folder afterwards is that of
  // the project.
  EXPECT_EQ(plat::CurrentFolder(), folder);
  app.ExitInstance();
}

INSTANTIATE_TEST_SUITE_P(FourPrograms, ToolStartup, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToolFrame, TheQuickTourTakesTheLeftTwoThirdsFromAQuarterDown) {
  // Left, top, right and bottom: 1920 * 2 / 3 = 1280 and 1080 / 4 = 270, with the bottom edge 100
  // above the screen's, 1080 - 100 = 980. On the second screen 1280 * 2 / 3 = 853.3 is cut to 853.
  EXPECT_EQ(CQvToolFrame::QuickTourRect(1920, 1080), (std::array<int, 4>{0, 270, 1280, 980}));
  EXPECT_EQ(CQvToolFrame::QuickTourRect(1280, 1024), (std::array<int, 4>{0, 256, 853, 924}));
}

}  // namespace
