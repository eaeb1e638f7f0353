// The flicker program's start-up and document against a process in the designer's place,
// on a copy of the sample project.
#include "flicker/ui/qvshadeapp.h"

#include "flicker/ui/qvshadedialogs.h"

#include "datadocs/project/qvproject.h"
#include "flicker/calc/flikdata.h"
#include "flicker/flickerlisting.h"
#include "flicker/flickerpages.h"
#include "flicker/shaderesults.h"
#include "datadocs/timeseriesdefs/samplemast.h"
#include "flicker/ui/qvshadeframe.h"
#include "toolbase/ui/qvrunnewfiledialog.h"
#include "flicker/ui/qvshader5doc.h"
#include "flicker/ui/qvshadeview.h"
#include "foundation/automation/docautomation.h"
#include "foundation/globalvars.h"
#include "foundation/ui/dialogs/qvaxisscaledlg.h"
#include "foundation/ui/qvnewdialog.h"
#include "gridviewer/genericgrid.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/drawing/chartwidget.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "terrain/grids/griddata.h"
#include "tests/support/designerpeer.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/support/helpmenus.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <QDialog>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Confirms the sheet with the values it was given (or cancels), counting its runs.
class ScriptedSheet : public IQvShadeSheet {
 public:
  // The counter belongs to the test, because the document takes the sheet over by unique_ptr and
  // may replace it. The int must therefore outlive the sheet.
  ScriptedSheet(int* runs, bool confirm) : runs_(runs), confirm_(confirm) {}
  bool Run(CQvShadeSheetData& values) override {
    // Counted before the answer is given, so a cancelled run counts too.
    ++*runs_;
    // Written even when the answer will be Cancel. A document that took the values over without a
    // confirmation would then show 2222 in place of the sample's 3000.
    values.MaxMetres = 2222;
    return confirm_;
  }

 private:
  int* runs_;
  bool confirm_;
};

// Names the new run and, when given, the run it starts from.
class ScriptedNewDialog : public IQvRunNewDialog {
 public:
  // An empty name plays the Cancel button: Run then answers false, although it still fills in the
  // answer.
  ScriptedNewDialog(std::string name, std::string from = {}) : name_(name), from_(from) {}
  bool Run(const CQvRunNewFileRequest& request, CQvRunNewFileAnswer* answer) override {
    // Kept so that a test can check afterwards what the document asked for, through a raw pointer
    // to the dialog it has handed over.
    seen = request;
    answer->name = name_;
    answer->title = "New flicker";
    answer->initialiseFrom = from_;
    return !name_.empty();
  }
  CQvRunNewFileRequest seen;

 private:
  std::string name_, from_;
};

// Gives a test its own copy of the samples, emptied settings and blank project folders, so that it
// may delete, damage or rewrite files without touching the bundled ones. The program object is a
// local of the test body and is gone before TearDown runs.
class ShadeProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before anything can move the process. TearDown returns here while the members still
    // exist, so the process has left the temporary folder by the time dir is destroyed.
    start = plat::CurrentFolder();
    // The settings could hold values from a test run earlier. The key has to go before PathApp is
    // written below, or the new value would be deleted with the rest.
    plat::RegDeleteKey(plat::RegRoot::CurrentUser, "Software");
    ASSERT_TRUE(CreateUserSettingsKey());
    ASSERT_TRUE(WriteUserSetting("PathApp", qvtest::ProgramFolder().c_str()));
    qv::GlobalVars& g = GetGlobalVars();
    // The global variables outlive a single test. Blanking these folders means that a value found
    // in them later was put there by this test's start-up.
    for (const char* key : {"Project", "Module", "ShadowFlicker", "ShadowFlickerResults",
                            "ShadowFlickerDump"})
      g.SetFolder(key, "");
    fs::copy(QV_SAMPLES_DIR, dir.Path(), fs::copy_options::recursive);
    folder = dir / "Sample";
    run = folder + "/ShadowFlicker/KSMP001.QVK";
    // The project's working copy, made from the good project file. Start-up depends on it: a test
    // that fills it with garbage gets no further than the project error.
    fs::copy_file(folder + "/Sample.QVP", folder + "/Sample.QP$");
  }
  void TearDown() override { plat::SetCurrentFolder(start); }

  // The program started beside the peer; false when start-up ended.
  bool Start(CQvShadeApp& app) {
    // The order matters: && starts the peer first, so that InitInstance finds it running, and
    // skips InitInstance when the peer did not start.
    return peer.Start(folder + "/Sample.QVP", folder + "/Layout1.QVL", dir / "saves") &&
           app.InitInstance({});
  }

  // Members are destroyed in reverse order: the peer goes first, while the scripted messages, the
  // sample copy and the automation folder still exist.
  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string start, folder, run;
  plat::ScopedScriptedMessages messages;
  qvtest::DesignerPeer peer;
};

}  // namespace

TEST_F(ShadeProgram, TheFirstStartMakesThreeFoldersAndTheSampleRunAnswersItsName) {
  // Without its module folder the project looks as if the module had not been used with it. The
  // sample run goes too, which is why it is copied back further down before it is opened.
  fs::remove_all(folder + "/ShadowFlicker");
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  const std::string module = folder + "/ShadowFlicker";
  ASSERT_EQ(messages->Texts().size(), 1u);
  // The text is compared whole, paths included, so a change to the wording, the line breaks or the
  // order of the three folders shows here.
  EXPECT_EQ(messages->Texts()[0],
            "This appears to be the first time that ShadowFlicker has\n"
            "been used with this project and therefore these\n"
            "default folders have been created in the project.\n"
            "\n\nShadowFlicker\n" + module +
            "\n\nShadowFlicker Results\n" + module + "/Results" +
            "\n\nShadowFlicker Dump\n" + module + "/Dump");
  // SetUp blanked these three, so their values can only come from this start.
  EXPECT_EQ(GetGlobalVars().GetFolder("Module"), module);
  EXPECT_EQ(GetGlobalVars().GetFolder("ShadowFlickerDump"), module + "/Dump");
  EXPECT_EQ(GetGlobalVars().GetFolder("ShadowFlickerResults"), module + "/Results");
  CQvShadeR5Doc& doc = *app.GetDocument();
  EXPECT_FALSE(doc.IsRunOpen());
  EXPECT_EQ(app.GetMainWindow()->windowTitle().toStdString(), "Shadow Flicker");
  fs::copy_file(plat::JoinPath(QV_SAMPLES_DIR, "Sample/ShadowFlicker/KSMP001.QVK"), run);
  messages->Clear();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  EXPECT_TRUE(messages->Texts().empty());
  app.GetMainFrame()->UpdateTitle();
  EXPECT_EQ(app.GetMainWindow()->windowTitle().toStdString(), "Shadow Flicker - KSMP001.QVK");
  // Asks as an outside client would, by the document's class identifier. The answer is the full
  // path of the open run, whereas the window title shows the file name alone.
  CDocAutomation client;
  std::string name;
  ASSERT_TRUE(client.GetDocumentName(CQvShadeR5Doc::kClassId, &name));
  EXPECT_EQ(name, run);
  // The run's layout passes the checks before a run.
  EXPECT_TRUE(doc.ReadLayout());
  EXPECT_TRUE(messages->Texts().empty());
  // The program leaves first and the peer is stopped after it, so that the exit still finds the
  // peer running.
  app.ExitInstance();
  peer.Stop();
}

TEST_F(ShadeProgram, AnUnreadableWorkingCopyEndsStartUpBeforeAnyFolderIsMade) {
  fs::remove_all(folder + "/ShadowFlicker");
  // Overwrites the working copy made by SetUp. Sample.QVP itself stays good, so the failure shows
  // that start-up reads the working copy and does not fall back on the project file.
  dir.Write("Sample/Sample.QP$", "garbage\r\n");
  CQvShadeApp app;
  // An EXPECT and not an ASSERT, so that the exit and the peer's stop below still run if start-up
  // succeeds.
  EXPECT_FALSE(Start(app));
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts().back(), "Error opening project file.");
  // Pins the order of start-up: the project is read before the module folders are made, so a
  // failed start leaves no trace in the project.
  EXPECT_FALSE(plat::PathExists(folder + "/ShadowFlicker"));
  app.ExitInstance();
  peer.Stop();
}

TEST_F(ShadeProgram, AFailedSaveAnswersFalseAndTheRunStaysModified) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  CQvShadeR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  doc.SetModifiedFlag(true);
  // A folder in the file's place: the write cannot be made.
  const std::string blocked = folder + "/ShadowFlicker/Blocked.QVK";
  // A folder cannot be opened as a file for writing whatever rights the user has, whereas a
  // write-protected file would not stop a privileged user.
  fs::create_directories(blocked);
  messages->Clear();
  EXPECT_FALSE(doc.OnSaveDocument(blocked));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_FALSE(messages->Texts().empty());
  // Over automation likewise: the run data's message and still modified.
  doc.SetPathName(blocked, false);
  messages->Clear();
  // The call's outcome is not taken from a return value here. The modified flag and the message
  // are what tell that the save failed.
  doc.SaveDocument();
  EXPECT_TRUE(doc.IsDocModified());
  EXPECT_FALSE(messages->Texts().empty());
  app.ExitInstance();
  peer.Stop();
}

// File Information's OK takes the header over and leaves the writing to Save: the file
// stays as it was until then.
TEST_F(ShadeProgram, FileInformationMarksTheRunModifiedAndWritesNothing) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  CQvShadeR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  const std::string before = qvtest::ReadAll(run);
  // A copy, so the new title stays out of the run until ApplyFileInformation hands the header
  // over.
  CDataHeader header = doc.GetRunData().m_header;
  header.Title = "From the ridge path";
  doc.ApplyFileInformation(header);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetRunData().m_header.Title, "From the ridge path");
  // The whole file is compared, which would also catch a rewrite that changed some other part of
  // it.
  EXPECT_EQ(qvtest::ReadAll(run), before);
  ASSERT_TRUE(doc.OnSaveDocument(run));
  EXPECT_NE(qvtest::ReadAll(run).find("From the ridge path"), std::string::npos);
  app.ExitInstance();
  peer.Stop();
}

TEST_F(ShadeProgram, BadRunFilesAndRunsOfAnotherProjectOpenNothing) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  CQvShadeR5Doc& doc = *app.GetDocument();
  const std::string good = qvtest::ReadAll(run);
  // Three kinds of damage: nothing to read, a good file cut off half way, and 500 equal bytes with
  // no structure. They lie outside the module folder, so a start does not come across them there.
  const std::string bad[] = {dir.Write("Empty.QVK", ""), dir.Write("Truncated.QVK", good.substr(0, good.size() / 2)),
                             dir.Write("Garbage.QVK", std::string(500, '\x7f'))};
  for (const std::string& path : bad) {
    // The good run is opened again before each bad one. IsRunOpen being false afterwards then
    // shows that the failed open closed the earlier run, and not merely that none had been open.
    ASSERT_TRUE(doc.OnOpenDocument(run));
    messages->Clear();
    EXPECT_FALSE(doc.OnOpenDocument(path)) << path;
    ASSERT_EQ(messages->Texts().size(), 1u) << path;
    // The file name is searched for in the message, so the rest of the wording may differ between
    // the three kinds of damage.
    EXPECT_NE(messages->Texts()[0].find(plat::FileNamePart(path)), std::string::npos)
        << messages->Texts()[0];
    EXPECT_FALSE(doc.IsRunOpen());
    EXPECT_EQ(doc.GetTitle(), "");
  }
  CFlikData other(&app.GetProject());
  ASSERT_TRUE(other.OnOpenDocument(run));
  // Everything but the project identifier is taken from the good run, so the refusal can have no
  // other cause than the identifier.
  other.SetProjectName("ELSEWHERE");
  ASSERT_TRUE(other.OnSaveDocument(dir / "other.QVK", true));
  messages->Clear();
  EXPECT_FALSE(doc.OnOpenDocument(dir / "other.QVK"));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "The shadow flicker file is not from this project and cannot be used.\n\n"
            "The shadow flicker file project identifier is ELSEWHERE\n\n"
            "The present project identifer is SAMPLE");
  EXPECT_FALSE(doc.IsRunOpen());
  // The old visibility mode is said on every open; the newer modes are not.
  for (int32_t mode : {0, 1, 2, 3}) {
    // The right project name again; otherwise the refusal tested above would come before any word
    // about the visibility mode.
    other.SetProjectName("SAMPLE");
    other.VisibilityMode = mode;
    ASSERT_TRUE(other.OnSaveDocument(dir / "mode.QVK", true));
    messages->Clear();
    EXPECT_TRUE(doc.OnOpenDocument(dir / "mode.QVK"));
    // Modes 0 and 1 give one message and modes 2 and 3 give none, yet the run opens in all four
    // cases: the message is a notice and not a refusal.
    EXPECT_EQ(messages->Texts().size(), mode <= 1 ? 1u : 0u) << mode;
    if (mode <= 1)
      EXPECT_EQ(messages->Texts()[0].rfind("The visibilty mode is the pre 5.0.2.2 release method", 0), 0u);
  }
  app.ExitInstance();
  peer.Stop();
}

TEST_F(ShadeProgram, ANewRunTakesTheProjectsValuesAndACancelledSheetWritesNothing) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  CQvShadeR5Doc& doc = *app.GetDocument();
  int runs = 0;
  auto dialog = std::make_unique<ScriptedNewDialog>("KSMP002");
  // Taken before the move, since the document owns the dialog from then on. The pointer is good
  // until another dialog is set near the end of the test, and it is last read before that.
  ScriptedNewDialog* seen = dialog.get();
  doc.SetNewDialog(std::move(dialog));
  doc.SetSheet(std::make_unique<ScriptedSheet>(&runs, false));
  // The dialog gave a name but the sheet was cancelled, and this answers false. A Cancel in the
  // dialog itself, tested below, answers true.
  EXPECT_FALSE(doc.OnNewDocument());
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seen->seen.prefixCharacter, 'K');
  EXPECT_EQ(seen->seen.prefix, "SMP");
  EXPECT_FALSE(plat::PathExists(folder + "/ShadowFlicker/KSMP002.QVK"));
  EXPECT_FALSE(doc.IsRunOpen());

  doc.SetSheet(std::make_unique<ScriptedSheet>(&runs, true));
  // The same dialog gives KSMP002 a second time, which works because the cancelled attempt left no
  // file of that name.
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_TRUE(doc.IsRunOpen());
  EXPECT_FALSE(doc.IsModified());
  // Read back from the disk through separate run data, so the checks below cover what was written
  // and not what the document holds in memory.
  CFlikData written(&app.GetProject());
  ASSERT_TRUE(written.OnOpenDocument(folder + "/ShadowFlicker/KSMP002.QVK"));
  const CMapRegion& region = app.GetProject().GetMapRegion();
  EXPECT_EQ(written.West, region.GetXMin());
  EXPECT_EQ(written.North, region.GetYMax());
  // The origin is the middle of the project's region: a region from 0 to 6000 would put it at
  // 3000.
  EXPECT_EQ(written.OriginEast, (region.GetXMin() + region.GetXMax()) / 2);
  EXPECT_EQ(written.LayoutFile, folder + "/Layout1.QVL");
  // The value the scripted sheet wrote, which shows that the file is written after the sheet and
  // not before it.
  EXPECT_EQ(written.MaxMetres, 2222);
  EXPECT_EQ(written.GetProjectName(), "SAMPLE");
  EXPECT_EQ(written.m_header.Title, "New flicker");
  EXPECT_EQ(written.m_header.Version, 1);

  // Cancel at the new-file dialog: no run, no failure.
  doc.SetNewDialog(std::make_unique<ScriptedNewDialog>(""));
  EXPECT_TRUE(doc.OnNewDocument());
  // KSMP002 was open until now, so starting a new run closes the present one even when the dialog
  // is then cancelled.
  EXPECT_FALSE(doc.IsRunOpen());
  app.ExitInstance();
  peer.Stop();
}

TEST_F(ShadeProgram, TheModuleFoldersCurvatureDisagreementIsSaidAtStart) {
  CQVProject project;
  CFlikData data(&project);
  {
    // Takes whatever opening the run may say, so that the count of exactly one message after the
    // start is not disturbed.
    plat::ScopedScriptedMessages quiet;
    ASSERT_TRUE(data.OnOpenDocument(run));
  }
  // The sample run has the curvature on, so a second file with it off makes the disagreement. It
  // has to be written before Start, because the module folder is examined during start-up.
  data.UseCurvature = 0;
  ASSERT_TRUE(data.OnSaveDocument(folder + "/ShadowFlicker/KSMP002.QVK", true));
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  ASSERT_EQ(messages->Texts().size(), 1u) << messages->Texts()[0];
  // rfind with position 0 can match nowhere but at the beginning, so a result of 0 means that the
  // message starts with this text. What follows it is left unchecked.
  EXPECT_EQ(messages->Texts()[0].rfind(
                "There is inconsistency in the Shadow Flicker Earth's curvature setting.\n\n"
                "There are 2 Shadow Flicker files.",
                0),
            0u);
  EXPECT_FALSE(app.GetDocument()->IsRunOpen());
  app.ExitInstance();
  peer.Stop();
}

TEST(ShadeNewDialog, GenerateGivesTheNextNumberAfterTheHighest) {
  qvtest::TempDir dir;
  // The numbers have a gap and the highest carries a letter. The next is 013: the gap from 2 to 6
  // is not filled, and 012b counts as 12 although its name does not end in the number.
  for (const char* f : {"KSMP001.QVK", "KSMP007.QVK", "KSMP012b.QVK"}) dir.Write(f, "x");
  CQvRunNewFileDialog dialog(kFlickerRunFiles);
  std::string generated, caption, label;
  // Stands in for the modal loop. OnInitDialog is called by hand because nothing else sets the
  // dialog up here, and the texts are copied out while the dialog still exists.
  dialog.m_RunModal = [&](qvdlg::CQVNewDialog& d) {
    d.OnInitDialog();
    caption = d.GetWindow()->windowTitle().toStdString();
    label = d.GetDlgItemText(qvdlg::CQVNewDialog::idNameLabel);
    // click() runs the button's handler before it returns, so the generated name can be read on
    // the next line.
    d.GetDlgButton(qvdlg::CQVNewDialog::idGenerate)->click();
    generated = d.GetDlgItemText(qvdlg::CQVNewDialog::idFileName);
    // Answering Cancel makes Run return false, which does not matter to the name: it was generated
    // and read before that.
    return int(plat::IdCancel);
  };
  CQvRunNewFileRequest request;
  // The generated name begins with the prefix character followed by the prefix: K and SMP give
  // KSMP, and 013 follows.
  request.prefix = "SMP";
  request.prefixCharacter = 'K';
  request.folder = dir.Path();
  request.projectName = "SAMPLE";
  CQvRunNewFileAnswer answer;
  EXPECT_FALSE(dialog.Run(request, &answer));
  EXPECT_EQ(generated, "KSMP013");
  EXPECT_EQ(caption, "New Shadow Flicker File");
  EXPECT_EQ(label, "Shadow flicker file name :");
}

TEST_F(ShadeProgram, EditsTakeTheSheetsAndTheRealWorldDialogsValuesBack) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  CQvShadeR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  int runs = 0;
  doc.SetSheet(std::make_unique<ScriptedSheet>(&runs, false));
  EXPECT_FALSE(doc.EditRunData(1));
  EXPECT_FALSE(doc.IsModified());
  // The cancelled sheet did write 2222 into the values it was given, so the run's 3000 shows that
  // they are taken over on a confirmation alone.
  EXPECT_EQ(doc.GetRunData().MaxMetres, 3000);
  doc.SetSheet(std::make_unique<ScriptedSheet>(&runs, true));
  EXPECT_TRUE(doc.EditRunData(1));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(doc.IsRunChanged());
  EXPECT_EQ(doc.GetRunData().MaxMetres, 2222);

  // A file named, then "None specified": the run's real-world data go.
  doc.SetRealWorldEdit([](CQvShadeRealWorldValues& v) {
    // none is the dialog's "None specified" choice; 0 means that a series is named.
    v.none = 0;
    v.TimeSeries = "met.txt";
    v.DataYear = 2025;
    return true;
  });
  doc.OnEditRealWorld();
  EXPECT_EQ(doc.GetRunData().TimeSeries, "met.txt");
  EXPECT_EQ(doc.GetRunData().DataYear, 2025);
  // The real-world switch is off, so naming a series stores the name and year without reading the
  // file.
  EXPECT_EQ(doc.GetRunData().RealWorldHours(), 0);
  // Switched on, OK reads the data again with the definition the dialog leaves.
  doc.GetRunData().UseRealWorld = 1;
  doc.SetRealWorldEdit([](CQvShadeRealWorldValues& v) {
    // The year from the previous edit comes back in the series' own sheet, so the dialog opens
    // with what was last confirmed.
    EXPECT_EQ(v.timeSeries.CalcYear, 2025);
    v.TimeSeries = "WindData/SMPMAST.TXT";
    v.timeSeries.Definition = SampleMastRealWorldDefinition();
    return true;
  });
  doc.OnEditRealWorld();
  // 8760 is 365 days of 24 hours: the hourly series of a whole year that is not a leap year.
  EXPECT_EQ(doc.GetRunData().RealWorldHours(), 8760);
  EXPECT_EQ(doc.GetRunData().RealWorldSheet().Definition.RealWorld.Sun.Position, kMastSun);
  doc.SetRealWorldEdit([](CQvShadeRealWorldValues& v) {
    // The run names a series by now, so the dialog opens with "None specified" off.
    EXPECT_EQ(v.none, 0);
    v.none = 1;
    return true;
  });
  doc.OnEditRealWorld();
  EXPECT_EQ(doc.GetRunData().TimeSeries, "");
  // Removing the series also turns the switch off, so that the run does not ask for real-world
  // data it no longer names.
  EXPECT_EQ(doc.GetRunData().UseRealWorld, 0);
  EXPECT_TRUE(doc.IsModified());
  app.ExitInstance();
  peer.Stop();
}

TEST_F(ShadeProgram, StopChosenDuringTheAnalysisIsTakenAndEndsItWithoutResults) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  CQvShadeR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvShadeFrame& frame = *app.GetMainFrame();
  // Brings the menu to the document's present state before actions are triggered: Qt ignores
  // trigger() on an action that has been disabled.
  frame.UpdateCommandUI();
  QAction* analysis = plat::FindCommandAction(frame.Window(), 32780);
  QAction* stop = plat::FindCommandAction(frame.Window(), 32789);
  ASSERT_TRUE(analysis && stop);
  // Inside the calculation's pumps, the menu's Stop: asked, answered Yes.
  bool tried = false;
  // trigger() on the analysis does not return until the calculation has ended, so Stop has to be
  // chosen from inside it. The hook runs whenever the calculation pumps messages.
  const int hook = plat::AddPumpHook([&] {
    // The hook may be called many times, and again from pumps run while Stop is being handled. The
    // flag is set before stop->trigger(), so Stop is chosen once.
    if (tried || !frame.GetView().IsCalculating()) return;
    tried = true;
    EXPECT_TRUE(plat::IsBusy());
    // Queued before the trigger, because the confirmation is asked and answered inside it.
    messages->QueueAnswer(plat::IdYes);
    stop->trigger();
  });
  messages->Clear();
  analysis->trigger();
  // Removed before the next ASSERT can leave the test, since the hook refers to local variables
  // that would then be gone.
  plat::RemovePumpHook(hook);
  ASSERT_TRUE(tried) << ::testing::PrintToString(messages->Texts());
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"Please confirm that you wish to stop the calculation."});
  EXPECT_FALSE(frame.GetView().HasResults());
  EXPECT_FALSE(plat::IsBusy());
  // A stopped analysis leaves no dump behind, so a later opening of the run cannot take half a
  // calculation for results.
  EXPECT_FALSE(plat::PathExists(doc.GetShadowCalc().GetDumpPath()));
  // Run again without a stop: the results are there and the dump is written.
  messages->Clear();
  analysis->trigger();
  // The streamed part is evaluated when the check fails and not otherwise, so the first text is
  // read in a case where there is one.
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  EXPECT_TRUE(frame.GetView().HasResults());
  EXPECT_TRUE(plat::PathExists(doc.GetShadowCalc().GetDumpPath()));
  app.ExitInstance();
  peer.Stop();
}

TEST_F(ShadeProgram, TheRealWorldSwitchReadsTheSeriesAndDropsTheResults) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  CQvShadeR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvShadeFrame& frame = *app.GetMainFrame();
  frame.UpdateCommandUI();
  QAction* toggle = plat::FindCommandAction(frame.Window(), 32791);
  ASSERT_TRUE(toggle);
  // The sample's run names the mast's series but leaves it off: the switch is offered,
  // unchecked. Without a series it is not offered.
  EXPECT_TRUE(toggle->isEnabled());
  EXPECT_FALSE(toggle->isChecked());
  doc.SetRealWorldEdit([](CQvShadeRealWorldValues& v) {
    v.none = 1;
    return true;
  });
  doc.OnEditRealWorld();
  frame.UpdateCommandUI();
  EXPECT_FALSE(toggle->isEnabled());
  EXPECT_FALSE(toggle->isChecked());
  // The run has no series at this point. The analysis is run to show that it works without one.
  plat::FindCommandAction(frame.Window(), 32780)->trigger();
  ASSERT_TRUE(frame.GetView().HasResults());
  // The series named, switched off: nothing is read yet.
  doc.SetRealWorldEdit([](CQvShadeRealWorldValues& v) {
    v.none = 0;
    v.TimeSeries = "WindData/SMPMAST.TXT";
    v.IgnoreYear = 1;
    v.timeSeries.Definition = SampleMastRealWorldDefinition();
    return true;
  });
  doc.OnEditRealWorld();
  // Naming a series in the dialog does not switch it on; that is left to the toggle below.
  ASSERT_EQ(doc.GetRunData().UseRealWorld, 0);
  plat::FindCommandAction(frame.Window(), 32780)->trigger();
  ASSERT_TRUE(frame.GetView().HasResults());
  // Cleared so that the modified flag found after the toggle was set by the toggle and not by the
  // edits before it.
  doc.SetModifiedFlag(false);
  frame.UpdateCommandUI();
  ASSERT_TRUE(toggle->isEnabled());
  messages->Clear();
  // The first switching on has to read the series, and the results made without it no longer
  // answer the question, so they are dropped and the user is told to repeat the analysis.
  toggle->trigger();
  EXPECT_EQ(doc.GetRunData().UseRealWorld, 1);
  EXPECT_TRUE(toggle->isChecked());
  EXPECT_EQ(doc.GetRunData().RealWorldHours(), 8760);
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"Please run the flicker analysis again to include real World data."});
  EXPECT_FALSE(frame.GetView().HasResults());
  EXPECT_TRUE(doc.IsModified());
  // The analysis again: the listing gains the real-world column.
  plat::FindCommandAction(frame.Window(), 32780)->trigger();
  ASSERT_TRUE(frame.GetView().HasResults());
  // Works the lines out afresh at each call and asks the run whether the real-world column belongs
  // in them, so a comparison with withReal follows the switch.
  const auto lines = [&] {
    return ShadeSummaryLines(doc.GetShadowCalc(), 0, 0, ShadeUsesRealWorld(doc.GetRunData()));
  };
  const std::vector<std::string> withReal = lines();
  // Off and on again with the series held: no message, the results stay.
  messages->Clear();
  toggle->trigger();
  EXPECT_EQ(doc.GetRunData().UseRealWorld, 0);
  EXPECT_TRUE(frame.GetView().HasResults());
  // The column goes with the switch while the results stay; switching on again gives back the same
  // lines, without reading the series or repeating the analysis.
  EXPECT_NE(lines(), withReal);
  toggle->trigger();
  EXPECT_EQ(doc.GetRunData().UseRealWorld, 1);
  EXPECT_TRUE(frame.GetView().HasResults());
  EXPECT_EQ(lines(), withReal);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  // Saved, the run file keeps the switch.
  ASSERT_TRUE(doc.OnSaveDocument(run));
  CFlikData saved(&app.GetProject());
  ASSERT_TRUE(saved.OnOpenDocument(run));
  EXPECT_EQ(saved.UseRealWorld, 1);
  app.ExitInstance();
  peer.Stop();
}

TEST_F(ShadeProgram, TheKeyboardSwitchesSayWhatTheyChangeAndTheSunHeightDerivesTheResultsAgain) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  CQvShadeR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  // A high sun limit, so that the window's low-sun shadow is clipped.
  doc.GetRunData().MinimumSunHeight = 12.0f;
  CQvShadeFrame& frame = *app.GetMainFrame();
  frame.UpdateCommandUI();
  auto command = [&](int id) {
    QAction* a = plat::FindCommandAction(frame.Window(), id);
    EXPECT_TRUE(a) << id;
    return a;
  };
  command(32780)->trigger();
  ASSERT_TRUE(frame.GetView().HasResults());
  CQVShadowCalc& calc = doc.GetShadowCalc();
  // Reads the summary basis at the time of the call. The toggles below must therefore return it to
  // its first value before the lines are compared with clipped.
  const auto lines = [&] { return ShadeSummaryLines(calc, 0, frame.GetView().m_nSummaryBasis, false); };
  const std::vector<std::string> clipped = lines();
  const std::string basis[] = {"Summary listing will be based on events - as prior to version 3.1.2.7",
                               "Summary listing will be based on days - version 3.1.2.7"};
  for (int i = 0; i < 2; ++i) {
    messages->Clear();
    // The first press gives basis 1 and the events text, the second gives basis 0 and the days
    // text. Two presses leave the view as it began.
    command(32790)->trigger();
    EXPECT_EQ(frame.GetView().m_nSummaryBasis, 1 - i);
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{basis[i]});
  }
  // On and then off, so that the rest of the test runs with the new boundary limit.
  for (int32_t on : {1, 0}) {
    messages->Clear();
    command(32801)->trigger();
    EXPECT_EQ(calc.m_bOldBoundaryLimit, on);
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(messages->Texts()[0].rfind(on ? "Old boundary limit will be used (pre release 4.1.1.3)."
                                            : "New boundary limit will be used (release 4.1.1.3).",
                                         0),
              0u);
  }
  // Without the minimum sun height the window keeps its low-sun shadow too; back on, the
  // listing is the analysis's again, with no new run.
  messages->Clear();
  command(32813)->trigger();
  EXPECT_EQ(calc.m_bUseMinSunHeight, 0);
  EXPECT_FALSE(command(32813)->isChecked());
  EXPECT_TRUE(frame.GetView().HasResults());
  // No analysis lies between the two listings: the command derives the results again from what the
  // calculation holds, now with the shadow below 12 degrees included.
  EXPECT_NE(lines(), clipped);
  command(32813)->trigger();
  EXPECT_EQ(calc.m_bUseMinSunHeight, 1);
  EXPECT_EQ(lines(), clipped);
  EXPECT_TRUE(messages->Texts().empty());
  // The release-4 method: asked (No keeps it off), then on, which drops the results and
  // keeps Ctrl+H from changing the sun height; then off again with its notice.
  messages->QueueAnswer(plat::IdNo);
  command(32814)->trigger();
  // An answer of No must leave both the method and the results alone.
  EXPECT_EQ(calc.m_bRelease4SunHeight, 0);
  EXPECT_TRUE(frame.GetView().HasResults());
  messages->QueueAnswer(plat::IdYes);
  command(32814)->trigger();
  EXPECT_EQ(calc.m_bRelease4SunHeight, 1);
  // The listing's calculation and the map's each hold this flag, and the command has to keep the
  // two the same.
  EXPECT_EQ(doc.GetMapCalc().m_bRelease4SunHeight, 1);
  EXPECT_FALSE(frame.GetView().HasResults());
  messages->Clear();
  command(32813)->trigger();
  EXPECT_EQ(calc.m_bUseMinSunHeight, 1);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"You cannot change the use of minimum\n"
                                                        "sun height when using release 4 mode."});
  messages->Clear();
  // No answer is queued this time: going back to the release 5 method is announced and not asked.
  command(32814)->trigger();
  EXPECT_EQ(calc.m_bRelease4SunHeight, 0);
  EXPECT_EQ(doc.GetMapCalc().m_bRelease4SunHeight, 0);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("The release 5 method of calculating\n", 0), 0u);
  app.ExitInstance();
  peer.Stop();
}

TEST_F(ShadeProgram, TheDetailedListingsFollowTheDialogOverTheSampleRunsResults) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  CQvShadeR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvShadeFrame& frame = *app.GetMainFrame();
  frame.UpdateCommandUI();
  // Without results the listings are not offered.
  EXPECT_FALSE(plat::FindCommandAction(frame.Window(), 32783)->isEnabled());
  EXPECT_FALSE(plat::FindCommandAction(frame.Window(), 32802)->isEnabled());
  plat::FindCommandAction(frame.Window(), 32780)->trigger();
  CQvShadeView& view = frame.GetView();
  ASSERT_TRUE(view.HasResults());
  frame.UpdateCommandUI();
  EXPECT_TRUE(plat::FindCommandAction(frame.Window(), 32783)->isEnabled());
  EXPECT_TRUE(plat::FindCommandAction(frame.Window(), 32802)->isChecked());
  const CQVShadowCalc& calc = doc.GetShadowCalc();
  // Merged times on each window: one row per merged period of each house's window, as many
  // as its days of shadow in the window summary, Hillside's first.
  view.SetListTypeRun([](CQVListTypeDlg& dlg) {
    // The dialog opens with grouping 0, the windows, so the choices below need not set it.
    EXPECT_EQ(dlg.m_nGrouping, 0);
    EXPECT_EQ(dlg.m_r.houses.size(), dlg.m_r.windowCounts.size());
    dlg.m_nMerged = 1;
    dlg.m_nDate = 1;
    return true;
  });
  plat::FindCommandAction(frame.Window(), 32783)->trigger();
  // Merged times give type 30 with grouping 0 and, further down, type 32 with grouping 2.
  EXPECT_EQ(view.m_nListType, 30);
  const std::vector<ShadeLine> window = ShadeDetailedLines(calc, view.ListingChoice());
  const CShadowList& merged = calc.m_grpWindows.m_pMergedLists[0];
  // Holds one merged period for each day of shadow on this window, so the two counts agree.
  ASSERT_EQ(merged.GetCount(), size_t(calc.m_grpWindows.m_pMergedDays[0]));
  ASSERT_GT(merged.GetCount(), 0u);
  // The expected length: one line at the top, then for each window four fixed lines and its merged
  // periods. Three windows therefore give 13 lines and the periods. The first period stands at
  // index 5, after the top line and the first four.
  size_t rows = 1;
  ASSERT_EQ(calc.m_nWindows, 3);
  for (int32_t w = 0; w < calc.m_nWindows; ++w) {
    ASSERT_GT(calc.m_grpWindows.m_pMergedLists[size_t(w)].GetCount(), 0u) << w;
    rows += 4 + calc.m_grpWindows.m_pMergedLists[size_t(w)].GetCount();
  }
  ASSERT_EQ(window.size(), rows);
  // Index 5 plus the count is the line after the first window's last period, where the next
  // window's four fixed lines begin with a blank one.
  EXPECT_EQ(window[5 + merged.GetCount()].text, " ");
  for (size_t i = 0; i < merged.GetCount(); ++i) {
    const std::string& row = window[5 + i].text;
    // The row starts with the house and window numbers and the position, then the day, start and
    // end of the period. The columns after these are not compared.
    EXPECT_EQ(row.rfind("  1/  1|  414100| 5612000|" + FormatDayText(merged[i].m_nDay, true, 2025) + "  |" +
                            ShadeTimeText(merged[i].m_dStart) + " |" + ShadeTimeText(merged[i].m_dEnd) + " |",
                        0),
              0u)
        << row;
  }
  // The shutdown list of each turbine: its merged periods on all houses, in the default format.
  view.SetListTypeRun([](CQVListTypeDlg& dlg) {
    // Merged is still chosen from the previous listing: the dialog opens with the last confirmed
    // values.
    EXPECT_EQ(dlg.m_nMerged, 1);
    dlg.m_nGrouping = 2;
    dlg.m_nShutdown = 1;
    return true;
  });
  plat::FindCommandAction(frame.Window(), 32783)->trigger();
  EXPECT_EQ(view.m_nListType, 32);
  const std::vector<ShadeLine> shutdown = ShadeDetailedLines(calc, view.ListingChoice());
  size_t at = 1;
  for (size_t k = 0; k < calc.m_Terrain.m_Turbines.size(); ++k) {
    ASSERT_LT(at + 1, shutdown.size());
    EXPECT_EQ(shutdown[at + 1].text, "Turbine " + std::to_string(calc.m_Terrain.m_Turbines[k].ident));
    const CShadowList& list = calc.m_grpTurbineHouses.m_pMergedLists[k];
    if (list.IsEmpty()) {
      // A turbine that casts no shadow still has its heading, in a block of five lines without
      // periods.
      at += 5;
      continue;
    }
    EXPECT_EQ(shutdown[at + 2].text, "DayMonth;BeginHoursMinutes;EndHoursMinutes");
    for (size_t i = 0; i < list.GetCount(); ++i) {
      const CShadow& e = list[i];
      // Days count from 1 and the sunrise and sunset arrays from 0, hence m_nDay - 1: 1 January is
      // entry 0.
      EXPECT_EQ(shutdown[at + 3 + i].text,
                ShutdownEventLine("%d%m;%B%b;%E%e", e, 2025, calc.m_dSunrise[e.m_nDay - 1],
                                  calc.m_dSunset[e.m_nDay - 1]));
    }
    at += 3 + list.GetCount();
  }
  // The blocks must use up the listing exactly, so extra lines at the end would show here.
  EXPECT_EQ(at, shutdown.size());
  // A summary again takes the check.
  frame.UpdateCommandUI();
  EXPECT_FALSE(plat::FindCommandAction(frame.Window(), 32802)->isChecked());
  plat::FindCommandAction(frame.Window(), 32803)->trigger();
  frame.UpdateCommandUI();
  EXPECT_TRUE(plat::FindCommandAction(frame.Window(), 32803)->isChecked());
  EXPECT_EQ(view.m_nListType, 1);
  app.ExitInstance();
  peer.Stop();
}

TEST_F(ShadeProgram, TheDateDisplayAndShutdownFormatAreKeptInTheProfile) {
  {
    // In a block of its own, so that the first program is gone before the second is made and the
    // values can reach it through the profile alone.
    CQvShadeApp app;
    ASSERT_TRUE(Start(app));
    CQvShadeView& view = app.GetMainFrame()->GetView();
    EXPECT_EQ(view.m_nDateDisplay, 0);
    EXPECT_EQ(view.m_strShutdownFormat, "%d%m;%B%b;%E%e");
    view.m_nDateDisplay = 1;
    // Has doubled signs on purpose: the text must come back character for character and not as an
    // expanded format.
    view.m_strShutdownFormat = "@@%d;%%d";
    app.ExitInstance();
    peer.Stop();
  }
  // Read straight from the profile between the two programs, which shows that the values were
  // stored by the time the first one had left.
  EXPECT_EQ(plat::GetProfileInt("LIST", "Date", 0), 1);
  EXPECT_EQ(plat::GetProfileString("SHUTDOWN", "Format"), "@@%d;%%d");
  CQvShadeApp again;
  ASSERT_TRUE(Start(again));
  EXPECT_EQ(again.GetMainFrame()->GetView().m_nDateDisplay, 1);
  EXPECT_EQ(again.GetMainFrame()->GetView().m_strShutdownFormat, "@@%d;%%d");
  again.ExitInstance();
  peer.Stop();
}

TEST_F(ShadeProgram, AReopenedRunShowsItsDumpUntilAWindowOfItsHouseIsMoved) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  CQvShadeR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvShadeFrame& frame = *app.GetMainFrame();
  frame.UpdateCommandUI();
  plat::FindCommandAction(frame.Window(), 32780)->trigger();
  ASSERT_TRUE(frame.GetView().HasResults());
  const std::vector<std::string> shown =
      ShadeSummaryLines(doc.GetShadowCalc(), 0, 0, false);
  // Unchanged: the dump's results at once, unasked.
  messages->Clear();
  // The results in the view now come from the dump written by the analysis above, and they must
  // give the same lines as the calculation did.
  ASSERT_TRUE(doc.OnOpenDocument(run));
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  ASSERT_TRUE(frame.GetView().HasResults());
  EXPECT_EQ(ShadeSummaryLines(doc.GetShadowCalc(), 0, 0, false), shown);
  // Hillside's window 5 m east: the dump is refused and the run opens without results.
  const std::string layout = folder + "/Layout1.QVL";
  std::string text = qvtest::ReadAll(layout);
  // The search for the easting starts from the first window block, so that a like line in an
  // earlier block is not changed by mistake.
  const size_t block = text.find("[WINDOW]");
  ASSERT_NE(block, std::string::npos);
  // Both texts have the same length, so the replacement moves nothing else in the file.
  const std::string from = "Easting=                 0", to = "Easting=                 5";
  const size_t at = text.find(from, block);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, from.size(), to);
  dir.Write("Sample/Layout1.QVL", text);
  messages->Clear();
  // The open succeeds although the dump is refused: old results are no reason to turn the run
  // itself away.
  ASSERT_TRUE(doc.OnOpenDocument(run));
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Input data has changed.\n\nPlease repeat the analysis"});
  EXPECT_FALSE(frame.GetView().HasResults());
  app.ExitInstance();
  peer.Stop();
}

TEST_F(ShadeProgram, MapCreationWritesBothGridsAndAStopKeepsTheEarlierOnes) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  CQvShadeR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  // The sample's region on a coarser grid keeps the map short.
  doc.GetRunData().GridSpacing = 300;
  CQvShadeFrame& frame = *app.GetMainFrame();
  frame.UpdateCommandUI();
  QAction* map = plat::FindCommandAction(frame.Window(), 32796);
  QAction* stop = plat::FindCommandAction(frame.Window(), 32789);
  ASSERT_TRUE(map && stop);
  int dialogs = 0;
  frame.GetView().SetMapGridRun([&](CQvShadeMapGridDlg& dlg) {
    ++dialogs;
    EXPECT_EQ(dlg.m_fViewHeight, 2.0f);
    return true;
  });
  messages->Clear();
  map->trigger();
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  const std::string results = folder + "/ShadowFlicker/Results/";
  // The bytes of both grids are kept, to be compared after the stopped second map.
  const std::string kgm = qvtest::ReadAll(results + "KSMP001.KGM");
  const std::string ktm = qvtest::ReadAll(results + "KSMP001.KTM");
  {
    CGridData total, each;
    ASSERT_TRUE(total.OpenGrid(results + "KSMP001.KGM", "KGM", CDAFile::modeRead));
    ASSERT_TRUE(each.OpenGrid(results + "KSMP001.KTM", "KTM", CDAFile::modeRead));
    // The run's region: origin 413000, 5613000, 3000 m each way, 300 m apart.
    for (CGridData* g : {&total, &each}) {
      // 413000 less 3000 is 410000, and the far edge is 416000. At 300 m that makes 20 steps and
      // so 21 points each way.
      EXPECT_EQ(g->Header().x0, 410000);
      EXPECT_EQ(g->Header().y0, 5610000);
      EXPECT_EQ(g->Header().x1, 416000);
      EXPECT_EQ(g->Header().dx, 300);
      EXPECT_EQ(g->GetNx(), 21);
      EXPECT_EQ(g->GetNy(), 21);
    }
    // The KTM grid has one level for each turbine, whereas the KGM grid read below is the total in
    // a single level.
    EXPECT_EQ(each.GetNz(), doc.GetMapCalc().m_nTurbines);
    // Sized for one whole level of 21 by 21 points, since ReadLevel is given a pointer and no
    // length.
    std::vector<float> level(size_t(21) * 21);
    ASSERT_TRUE(total.ReadLevel(level.data()));
    EXPECT_GT(*std::max_element(level.begin(), level.end()), 10.0f);
  }
  // Stopped after ten rows: the grids of the first map stay, and nothing else is left.
  bool tried = false;
  const int hook = plat::AddPumpHook([&] {
    // Waits until ten of the 21 rows are done, so that the stop comes in the middle of the map,
    // when part of the new grids has been worked out.
    if (tried || !frame.GetView().IsCalculating() || doc.GetMapCalc().m_nRowsDone < 10) return;
    tried = true;
    messages->QueueAnswer(plat::IdYes);
    stop->trigger();
  });
  messages->Clear();
  frame.GetView().SetMapGridRun([](CQvShadeMapGridDlg& dlg) {
    // A different view height from the first map's 2 m, so that a second map which did replace the
    // files would not give the same bytes.
    dlg.m_fViewHeight = 5.0f;
    return true;
  });
  map->trigger();
  plat::RemovePumpHook(hook);
  ASSERT_TRUE(tried);
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"Please confirm that you wish to stop the calculation."});
  EXPECT_EQ(doc.GetMapCalc().m_fViewHeight, 5.0f);
  EXPECT_EQ(qvtest::ReadAll(results + "KSMP001.KGM"), kgm);
  EXPECT_EQ(qvtest::ReadAll(results + "KSMP001.KTM"), ktm);
  std::vector<std::string> names;
  // The folder's order is not relied on, so the names are sorted. The exact list also shows that
  // no partly written file is left.
  for (const plat::DirEntry& e : plat::ListFolder(results)) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"KSMP001.KGM", "KSMP001.KTM"}));
  app.ExitInstance();
  peer.Stop();
}

// The map's total grid, exported as an Arc/Info ASCII grid, is read by GDAL with the run's
// region and cells, and with the values the grid holds at its points.
TEST_F(ShadeProgram, TheMapsTotalGridAgreesWithGdal) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  CQvShadeR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  doc.GetRunData().GridSpacing = 300;
  CQvShadeFrame& frame = *app.GetMainFrame();
  frame.UpdateCommandUI();
  frame.GetView().SetMapGridRun([](CQvShadeMapGridDlg&) { return true; });
  messages->Clear();
  plat::FindCommandAction(frame.Window(), 32796)->trigger();
  ASSERT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  CGridData grid;
  ASSERT_TRUE(grid.OpenGrid(folder + "/ShadowFlicker/Results/KSMP001.KGM", "KGM", CDAFile::modeRead));
  const std::string asc = dir / "total.asc";
  ASSERT_TRUE(CGenericGrid(&grid).Export(asc, CGenericGrid::kArcInfoASCII));
  const std::string info = dir / "info.txt";
  // Runs the installed GDAL program through the shell. A missing program gives a status other than
  // 0 and fails the test here.
  ASSERT_EQ(std::system(("gdalinfo '" + asc + "' > '" + info + "'").c_str()), 0);
  const std::string text = qvtest::ReadAll(info);
  EXPECT_NE(text.find("Size is 21, 21"), std::string::npos) << text;
  // Cells centred on the points: the first one's lower left corner half a cell off.
  EXPECT_NE(text.find("Origin = (409850.000000000000000,5616150.000000000000000)"), std::string::npos) << text;
  // The second size is negative because GDAL counts rows from the north downwards, while the
  // grid's own rows start in the south.
  EXPECT_NE(text.find("Pixel Size = (300.000000000000000,-300.000000000000000)"), std::string::npos) << text;
  // Three points: the south-west corner, one of the turbines' nearest and the middle.
  std::vector<float> level(size_t(21) * 21);
  ASSERT_TRUE(grid.ReadLevel(level.data()));
  // The level is stored row by row from the south-west, so the index gives column % 21 and row /
  // 21. Index 47 would be column 5 and row 2, the point 411500, 5610600.
  const auto most = size_t(std::max_element(level.begin(), level.end()) - level.begin());
  const std::pair<int, int> points[] = {{0, 0}, {int(most % 21), int(most / 21)}, {10, 10}};
  std::string spots;
  for (auto [c, r] : points) spots += std::to_string(410000 + 300 * c) + " " + std::to_string(5610000 + 300 * r) + "\n";
  const std::string in = dir / "spots.txt", out = dir / "values.txt";
  dir.Write("spots.txt", spots);
  // Takes one point from each input line and prints its value alone, in the same order, so the
  // values can be read back beside the points.
  ASSERT_EQ(std::system(("gdallocationinfo -valonly -geoloc '" + asc + "' < '" + in + "' > '" + out + "'").c_str()), 0);
  std::istringstream values(qvtest::ReadAll(out));
  for (auto [c, r] : points) {
    double v = -1;
    ASSERT_TRUE(values >> v) << c << " " << r;
    // The tolerance grows with the value: 0.001 at 0 and 0.021 at 20, since the export writes the
    // values as text.
    EXPECT_NEAR(v, grid.GetValueAt(410000.0 + 300 * c, 5610000.0 + 300 * r), 1e-3 * (1 + v)) << c << " " << r;
    EXPECT_NEAR(v, level[size_t(r) * 21 + size_t(c)], 1e-3 * (1 + v)) << c << " " << r;
  }
  EXPECT_GT(level[most], 10.0f);
  app.ExitInstance();
  peer.Stop();
}

// The shutdown list of the sample run names each listed day's sunrise and sunset; they
// agree with ephem's rising and setting of the sun's centre at the project's place and zone
// (horizon -0:50, no refraction) within two minutes, the listing's minutes truncated.
TEST_F(ShadeProgram, TheShutdownListsSunriseAndSunsetAgreeWithEphem) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  CQvShadeR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvShadeFrame& frame = *app.GetMainFrame();
  frame.UpdateCommandUI();
  plat::FindCommandAction(frame.Window(), 32780)->trigger();
  ASSERT_TRUE(frame.GetView().HasResults());
  ShadeListingChoice choice;
  choice.type = 32;
  choice.shutdown = true;
  choice.year = 2025;
  choice.shutdownFormat = "%d-%m;%R:%r;%S:%s;%B:%b;%E:%e";
  const std::vector<ShadeLine> lines = ShadeDetailedLines(doc.GetShadowCalc(), choice);
  // At the project's place, in its zone.
  char where[128];
  // Starts with the quote that closes the one opened before the script's path in the command
  // below; the arguments follow it.
  std::snprintf(where, sizeof where, "' riseset 2025 %.6f %.6f %.1f 0.0 0.000", app.GetProject().m_dLongitude,
                app.GetProject().m_dLatitude, app.GetProject().m_dTimeZone);
  const std::string cmd = std::string("/usr/bin/python3 '") + QV_SUNREF_SCRIPT + where;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  std::string out;
  char buf[4096];
  // Reads to the end of the output before pclose, so that the script is not cut off while it is
  // still writing.
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ASSERT_EQ(pclose(p), 0) << cmd;
  std::vector<std::pair<double, double>> ephem;
  std::istringstream ref(out);
  // Three fields make one day: rise, set and one that is passed over. The times are hours with
  // decimals, hence the factor of 60 in the comparisons.
  for (std::string r, s, skip; ref >> r >> s >> skip;) ephem.emplace_back(std::stod(r), std::stod(s));
  ASSERT_EQ(ephem.size(), 365u);
  // Days before each month in a year that is not a leap year. 15 March is entry 59 + 15 - 1 = 73
  // of the list that starts with 1 January.
  const int starts[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  int listed = 0;
  for (const ShadeLine& line : lines) {
    int d, m, rh, rm, sh, sm, bh, bm, eh, em;
    // A period line gives all ten numbers. Headings and blank lines give fewer and are passed
    // over.
    if (std::sscanf(line.text.c_str(), "%2d-%2d;%2d:%2d;%2d:%2d;%2d:%2d;%2d:%2d", &d, &m, &rh, &rm, &sh, &sm,
                    &bh, &bm, &eh, &em) != 10)
      continue;
    ASSERT_TRUE(m >= 1 && m <= 12 && d >= 1 && d <= 31) << line.text;
    const auto [rise, set] = ephem[size_t(starts[m - 1] + d - 1)];
    EXPECT_NEAR(rh * 60 + rm, rise * 60, 2.0) << line.text;
    EXPECT_NEAR(sh * 60 + sm, set * 60, 2.0) << line.text;
    // The shadow lies between them.
    EXPECT_LE(rh * 60 + rm, bh * 60 + bm) << line.text;
    // The one minute allows for the sunset's minutes being cut off, which can put it a minute
    // before a shadow that ends with it.
    EXPECT_LE(eh * 60 + em, sh * 60 + sm + 1) << line.text;
    ++listed;
  }
  // Without this the test would pass with nothing compared if the format no longer matched the
  // pattern above.
  EXPECT_GT(listed, 20);
  app.ExitInstance();
  peer.Stop();
}

TEST_F(ShadeProgram, TheGraphShowsTheChosenWindowAndTheListingTakesItsSelection) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  CQvShadeR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvShadeFrame& frame = *app.GetMainFrame();
  frame.UpdateCommandUI();
  auto command = [&](int id) { return plat::FindCommandAction(frame.Window(), id); };
  EXPECT_FALSE(command(32773)->isEnabled());
  // Print, Print Preview and Print Setup take the listing shown: none before the results.
  const int printing[] = {57607, 57609, 57606};
  for (int id : printing) {
    ASSERT_TRUE(command(id)) << id;
    EXPECT_FALSE(command(id)->isEnabled()) << id;
  }
  command(32780)->trigger();
  CQvShadeView& view = frame.GetView();
  ASSERT_TRUE(view.HasResults());
  frame.UpdateCommandUI();
  ASSERT_TRUE(command(32773)->isEnabled());
  EXPECT_FALSE(command(32812)->isEnabled());
  for (int id : printing) EXPECT_TRUE(command(id)->isEnabled()) << id;
  // Each shadow event of window 1 from turbine 1 first, listed.
  view.SetListTypeRun([](CQVListTypeDlg& dlg) {
    dlg.m_nEachEvent = 1;
    dlg.m_r.houseChoice = dlg.m_r.windowChoice = dlg.m_r.turbineChoice = true;
    // The house and turbine are positions from 0, while the window is numbered from 1.
    dlg.m_r.housePosition = 0, dlg.m_r.window = 1, dlg.m_r.turbinePosition = 0;
    return true;
  });
  command(32783)->trigger();
  ASSERT_EQ(view.m_nListType, 20);
  // The graph starts from the listing's selection; all turbines are chosen.
  int dialogs = 0;
  view.SetGraphTypeRun([&](CQVGraphTypeDlg& dlg) {
    ++dialogs;
    EXPECT_TRUE(dlg.m_r.houseChoice && dlg.m_r.windowChoice && dlg.m_r.turbineChoice);
    EXPECT_EQ(dlg.m_r.window, 1);
    dlg.m_r.turbineChoice = false;
    return true;
  });
  command(32773)->trigger();
  EXPECT_EQ(dialogs, 1);
  ASSERT_TRUE(view.IsGraphShown());
  ASSERT_TRUE(view.GetChart());
  const ShadeGraphData data = MakeShadeGraph(doc.GetShadowCalc(), view.GraphChoice());
  // Turbine 0 stands for all turbines, which is what clearing the turbine choice leaves.
  EXPECT_EQ(view.GraphChoice().turbine, 0);
  EXPECT_GT(data.series, 2);  // bands and the two curves
  // A series takes two columns of the chart, its x and its y values.
  EXPECT_EQ(view.GetChart()->ColumnCount(), 2 * data.series);
  EXPECT_EQ(view.GetChart()->GetTitle(), "      Shadow flicker at the sample's houses      ");
  EXPECT_EQ(view.GetChart()->GetXAxisTitle(), "      Day of the Year      ");
  frame.UpdateCommandUI();
  EXPECT_TRUE(command(32812)->isEnabled());
  EXPECT_TRUE(command(32812)->isChecked());
  EXPECT_TRUE(command(32777)->isEnabled());
  EXPECT_FALSE(command(32802)->isChecked());
  // Hillside's window is the first: only the steps forward are offered. The next is Mill's
  // window, with bands of its own; the first window brings Hillside back.
  ASSERT_GT(doc.GetShadowCalc().m_Terrain.m_Houses.size(), 1u);
  ASSERT_EQ(doc.GetShadowCalc().m_Terrain.m_Houses[1].windowCount, 1);
  for (int id : {32775, 32787}) EXPECT_TRUE(command(id)->isEnabled()) << id;
  for (int id : {32776, 32786}) EXPECT_FALSE(command(id)->isEnabled()) << id;
  command(32775)->trigger();
  // The view numbers houses from 1, unlike the dialog's position from 0: this is the second house.
  EXPECT_EQ(view.m_nGraphHouse, 2);
  EXPECT_EQ(view.m_nGraphWindow, 1);
  const ShadeGraphData mill = MakeShadeGraph(doc.GetShadowCalc(), view.GraphChoice());
  EXPECT_GT(mill.series, 2);
  EXPECT_EQ(view.GetChart()->ColumnCount(), 2 * mill.series);
  frame.UpdateCommandUI();
  EXPECT_TRUE(command(32786)->isEnabled());
  command(32786)->trigger();
  EXPECT_EQ(view.m_nGraphHouse, 1);
  EXPECT_EQ(view.m_nGraphWindow, 1);
  EXPECT_EQ(view.GetChart()->ColumnCount(), 2 * data.series);
  frame.UpdateCommandUI();
  // A custom x scale, then the custom switch off: the axis's own scale again.
  auto xAxis = [&] {
    // Looked up at each call and not kept, because the chart may be given new axes when it is
    // drawn again.
    QChart* c = static_cast<QChartView*>(view.GetChart()->GetWidget())->chart();
    return static_cast<QValueAxis*>(c->axes(Qt::Horizontal).front());
  };
  EXPECT_TRUE(command(32784)->isVisible());
  for (int id : printing) EXPECT_FALSE(command(id)->isEnabled()) << id;
  // The sample's year 2025 has 365 days: the axis ends there, in whole-day divisions.
  EXPECT_EQ(xAxis()->max(), 365.0);
  // Six ticks bound five divisions of 73 days: 5 times 73 is 365.
  EXPECT_EQ(xAxis()->tickCount(), 6);
  view.SetAxisScaleRun([](qvdlg::CQVAxisScaleDlg& dlg) {
    EXPECT_TRUE(dlg.m_bDivisionsForm);
    EXPECT_EQ(dlg.m_dMaximum, 365.0);
    EXPECT_EQ(dlg.m_nDivisions, 5);
    // From 50 to 250 in four divisions is 50 days each, which needs five ticks.
    dlg.m_bCustomScale = 1, dlg.m_dMinimum = 50, dlg.m_dMaximum = 250, dlg.m_nDivisions = 4;
    return true;
  });
  command(32784)->trigger();
  EXPECT_EQ(xAxis()->min(), 50.0);
  EXPECT_EQ(xAxis()->max(), 250.0);
  EXPECT_EQ(xAxis()->tickCount(), 5);
  view.SetAxisScaleRun([](qvdlg::CQVAxisScaleDlg& dlg) {
    EXPECT_EQ(dlg.m_dMaximum, 250.0);  // the dialog keeps its values
    dlg.m_bCustomScale = 0;
    return true;
  });
  command(32784)->trigger();
  EXPECT_EQ(xAxis()->max(), 365.0);
  EXPECT_EQ(xAxis()->tickCount(), 6);
  // Sunrise and Sunset off: the two curves go.
  command(32812)->trigger();
  // Two curves of two columns each make the four that go; the bands stay.
  EXPECT_EQ(view.GetChart()->ColumnCount(), 2 * data.series - 4);
  // The listing then takes the graph's selection: its house and window, all turbines.
  view.SetListTypeRun([](CQVListTypeDlg& dlg) {
    EXPECT_TRUE(dlg.m_r.houseChoice && dlg.m_r.windowChoice);
    EXPECT_FALSE(dlg.m_r.turbineChoice);
    return true;
  });
  command(32783)->trigger();
  EXPECT_FALSE(view.IsGraphShown());
  EXPECT_FALSE(view.GetChart());
  EXPECT_EQ(view.m_nListHouse, 1);
  EXPECT_EQ(view.m_nListTurbine, 0);
  app.ExitInstance();
  peer.Stop();
}

TEST_F(ShadeProgram, CalculationYearAndVisibilityModeKeysDropTheResultsOnlyWhenChanged) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  CQvShadeR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvShadeFrame& frame = *app.GetMainFrame();
  frame.UpdateCommandUI();
  auto command = [&](int id) { return plat::FindCommandAction(frame.Window(), id); };
  command(32780)->trigger();
  CQvShadeView& view = frame.GetView();
  ASSERT_TRUE(view.HasResults());
  ASSERT_FALSE(doc.IsModified());
  struct Case {
    // The command, the value to enter, and whether entering it should drop the results. The first
    // two cases enter the value the run already has, so they come before the ones that change it.
    int id;
    int32_t value;
    bool drops;
  } cases[] = {{32792, 2025, false}, {32799, 3, false}, {32792, 2026, true}, {32799, 2, true}};
  for (const Case& c : cases) {
    if (!view.HasResults()) {
      // The case before changed the run and set the flag, so it is cleared for this case's own
      // check. The analysis is then repeated to have results that can be dropped.
      doc.SetModifiedFlag(false);
      command(32780)->trigger();
    }
    // No real value, so a command that opened neither dialog would fail the comparison with
    // before.
    int32_t shown = -1;
    // One handler serves both commands; the type of the dialog tells which value to note and
    // replace.
    view.SetDialogRun([&](plat::Dialog& dlg) {
      if (auto* year = dynamic_cast<CQvShadeYearDlg*>(&dlg)) {
        shown = year->m_nYear;
        year->m_nYear = c.value;
      } else if (auto* mode = dynamic_cast<CQvShadeVisModeDlg*>(&dlg)) {
        shown = mode->m_nMode;
        mode->m_nMode = c.value;
      }
      return true;
    });
    // Taken before the command, because the run's value may change with it.
    const int32_t before = c.id == 32792 ? doc.GetRunData().ShadowYear : doc.GetRunData().VisibilityMode;
    command(c.id)->trigger();
    EXPECT_EQ(shown, before) << c.id;
    EXPECT_EQ(c.id == 32792 ? doc.GetRunData().ShadowYear : doc.GetRunData().VisibilityMode, c.value);
    EXPECT_EQ(view.HasResults(), !c.drops) << c.id << " " << c.value;
    EXPECT_EQ(doc.IsModified(), c.drops) << c.id << " " << c.value;
  }
  app.ExitInstance();
  peer.Stop();
}

// PageDown and PageUp, pressed on the listing: it scrolls a page down and back (the keys
// reach the listing as its scrolling); on the graph they step to the next window and back,
// as Next and Previous Window do. A right-button press on the listing says "Right click";
// on the graph it does not.
TEST_F(ShadeProgram, PageKeysScrollTheListingOrStepTheGraphAndARightClickOnTheListingSaysSo) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  CQvShadeR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvShadeFrame& frame = *app.GetMainFrame();
  auto command = [&](int id) { return plat::FindCommandAction(frame.Window(), id); };
  ASSERT_NE(command(32793), nullptr);
  ASSERT_NE(command(32794), nullptr);
  frame.UpdateCommandUI();
  command(32780)->trigger();
  CQvShadeView& view = frame.GetView();
  ASSERT_TRUE(view.HasResults());
  // The detailed listing of every event runs to many pages.
  view.SetListTypeRun([](CQVListTypeDlg& dlg) {
    dlg.m_nEachEvent = 1;
    return true;
  });
  frame.UpdateCommandUI();
  command(32783)->trigger();
  // Small enough for the listing to need several pages; otherwise PageDown would have nowhere to
  // go.
  frame.Window()->resize(700, 400);
  frame.Window()->show();
  frame.Window()->activateWindow();
  // Keys go to the widget with the focus, and a widget has that only while its window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.Window()));
  QWidget* listing = view.GetWidget();
  listing->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(view.DeviceScrollOffset().y, 0);
  QTest::keyClick(listing, Qt::Key_PageDown);
  // The offset after one page. A second PageDown must go beyond it and one PageUp must return to
  // exactly this value.
  const int page = view.DeviceScrollOffset().y;
  EXPECT_GT(page, 100);
  QTest::keyClick(listing, Qt::Key_PageDown);
  EXPECT_GT(view.DeviceScrollOffset().y, page);
  QTest::keyClick(listing, Qt::Key_PageUp);
  EXPECT_EQ(view.DeviceScrollOffset().y, page);
  messages->Clear();
  // A scroll area receives its mouse events through its viewport, so the click is sent there and
  // not to the listing itself.
  QWidget* surface = static_cast<QAbstractScrollArea*>(listing)->viewport();
  QTest::mouseClick(surface, Qt::RightButton, {}, QPoint(60, 60));
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Right click"});

  view.SetGraphTypeRun([](CQVGraphTypeDlg& dlg) {
    dlg.m_r.houseChoice = dlg.m_r.windowChoice = true;
    dlg.m_r.turbineChoice = false;
    dlg.m_r.housePosition = 0, dlg.m_r.window = 1;
    return true;
  });
  frame.UpdateCommandUI();
  command(32773)->trigger();
  ASSERT_TRUE(view.IsGraphShown());
  ASSERT_EQ(view.m_nGraphHouse, 1);
  QCoreApplication::processEvents();
  // Sent to the frame's window, since the graph has taken the listing's place.
  QTest::keyClick(frame.Window(), Qt::Key_PageDown);
  EXPECT_EQ(view.m_nGraphHouse, 2);
  QTest::keyClick(frame.Window(), Qt::Key_PageUp);
  EXPECT_EQ(view.m_nGraphHouse, 1);
  messages->Clear();
  // Called directly, to show that the view keeps quiet while it shows the graph.
  view.OnRButtonDown(plat::Point{60, 60});
  EXPECT_TRUE(messages->Texts().empty());
}

// The help names every command of the menus as the menus show it.
TEST_F(ShadeProgram, TheHelpNamesEveryMenuCommand) {
  CQvShadeApp app;
  ASSERT_TRUE(Start(app));
  // No run is opened, because the texts of the menus are all that is compared with the help.
  qvtest::ExpectMenusInHelp("qvshade", app.GetMainWindow());
  app.ExitInstance();
  peer.Stop();
}
