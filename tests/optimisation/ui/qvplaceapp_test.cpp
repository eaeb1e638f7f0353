// The optimisation program's start-up, document and view against a stand-in for the
// designer, on a copy of the sample project.
#include "optimisation/ui/qvplaceapp.h"

#include "datadocs/project/qvfeaturedata.h"
#include "designer/rundata/qvoptimdata.h"
#include "foundation/automation/docautomation.h"
#include "foundation/automation/docautomationserver.h"
#include "foundation/globalvars.h"
#include "optimisation/ui/qvplacedialogs.h"
#include "optimisation/ui/qvplaceframe.h"
#include "optimisation/ui/qvoptimsheetpages.h"
#include "optimisation/ui/qvplaceoptimtypedlg.h"
#include "optimisation/ui/qvplacer5doc.h"
#include "optimisation/ui/qvplaceview.h"
#include "optimisation/yieldpages/ui/qvyieldpages.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/drawing/chartwidget.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "tests/datadocs/streamio.h"
#include "tests/optimisation/placesite.h"
#include "tests/support/designerpeer.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/support/helpmenus.h"
#include "toolbase/designerlink.h"
#include "toolbase/ui/qvrunnewfiledialog.h"

#include <functional>

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QMenu>
#include <QValueAxis>
#include <QColor>
#include <QImage>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

// The designer as the program sees it: its documents' names, the saves asked of it and
// the information codes it was sent.
struct DesignerLog {
  // Keyed by document class id. An id without an entry, or with an empty path, stands for a
  // document the designer does not have open.
  std::map<std::string, std::string> names;
  // Class ids in the order the saves were asked for. Tests compare the whole list or its size, so
  // an extra save fails them as much as a missing one.
  std::vector<std::string> saves;
  // Codes in the order sent, whichever document they were addressed to. A test clears the list
  // just before the step it examines, so that codes from opening the run do not count.
  std::vector<int32_t> codes;
};

// The program takes ownership of its link, so this class keeps nothing itself. It writes what it
// is asked into the log outside, which the test can still read while the program holds the link or
// after it has gone.
class FakeDesigner : public IDesignerLink {
 public:
  explicit FakeDesigner(DesignerLog* log) : log_(log) {}
  bool IsRunning(const std::string&) override { return true; }
  // Looking up an unknown id with operator[] adds an empty entry, so such an id gives an empty
  // path and false, never a leftover value in *path.
  bool GetDocumentName(const std::string& id, std::string* path) override {
    *path = log_->names[id];
    return !path->empty();
  }
  // Only notes the request and writes no file. The true answer lets the caller go on as if the
  // designer had saved.
  bool SaveDocument(const std::string& id) override {
    log_->saves.push_back(id);
    return true;
  }
  // The id is dropped, so these tests establish which codes are sent and in what order, but not
  // which document they were sent to.
  bool SetDocumentInfo(const std::string&, int32_t code) override {
    log_->codes.push_back(code);
    return true;
  }

 private:
  // Not owned. It points at the fixture's member, which outlives the program because each test
  // holds its program in a local variable of the test body.
  DesignerLog* log_;
};

// Each test gets a new instance of this fixture, hence its own copy of the sample project, its own
// log and its own message script. Tests can therefore change files and settings freely without
// depending on the order they run in.
class PlaceProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before anything else, so that TearDown can return to it whatever the program does to
    // the current folder. TearDown runs before the members are destroyed, so the process has left
    // the temporary folder by the time dir goes.
    start = plat::CurrentFolder();
    // Start from no settings at all. The deletion takes the program's own key with it, so the key
    // has to be created again before the write of PathApp below.
    plat::RegDeleteKey(plat::RegRoot::CurrentUser, "Software");
    ASSERT_TRUE(CreateUserSettingsKey());
    ASSERT_TRUE(WriteUserSetting("PathApp", qvtest::ProgramFolder().c_str()));
    // These variables belong to the process and not to a program object, so folders set by an
    // earlier test would still be there. Blanking them makes start-up work them out again.
    qv::GlobalVars& g = GetGlobalVars();
    for (const char* key : {"Project", "Module", "Optimisation", "OptimisationResults"})
      g.SetFolder(key, "");
    fs::copy(QV_SAMPLES_DIR, dir.Path(), fs::copy_options::recursive);
    folder = dir / "Sample";
    run = folder + "/Optimisation/OSMP001.QVO";
    fs::copy_file(folder + "/Sample.QVP", folder + "/Sample.QP$");
    log.names[kDesignerProjectClassId] = folder + "/Sample.QVP";
    log.names[kDesignerLayoutClassId] = folder + "/Layout1.QVL";
    log.names[kDesignerWindDistClassId] = folder + "/WindData/RSMP001.QVR";
  }
  void TearDown() override { plat::SetCurrentFolder(start); }
  // The link goes in before InitInstance, which already uses it to find the designer's documents.
  // The check is EXPECT_TRUE because the ASSERT macros return without a value and cannot be used
  // in a function that returns one; the caller gets the program even if start-up failed.
  std::unique_ptr<CQvPlaceApp> Start() {
    auto app = std::make_unique<CQvPlaceApp>();
    app->SetDesignerLink(std::make_unique<FakeDesigner>(&log));
    EXPECT_TRUE(app->InitInstance({}));
    return app;
  }

  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string start, folder, run;
  // Message boxes are answered from a queue and their texts are kept, so no test waits for a user.
  // An answer has to be queued before the call that will ask for it.
  plat::ScopedScriptedMessages messages;
  DesignerLog log;
};

}  // namespace

TEST_F(PlaceProgram, StartsOnTheSampleWithTheDesignersThreeDocuments) {
  // Removes only the inner folder. With Optimisation itself still there, start-up has to create
  // Results, which the checks below look for.
  fs::remove_all(folder + "/Optimisation/Results");
  auto app = Start();
  // The Optimisation folder was there: Results is made without a word.
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  EXPECT_TRUE(fs::is_directory(folder + "/Optimisation/Results"));
  EXPECT_EQ(GetGlobalVars().GetFolder("OptimisationResults"),
            plat::JoinPath(folder, "Optimisation/Results"));
  // The path comes from the entry under the wind distribution class id, so this shows that
  // start-up asked the link for the third document too.
  EXPECT_EQ(app->GetWindDistPath(), folder + "/WindData/RSMP001.QVR");
  EXPECT_EQ(app->GetMainFrame()->Window()->windowTitle().toStdString(), "Optimisation");
  EXPECT_FALSE(app->GetDocument()->IsRunOpen());
  // Start-up alone announces nothing; codes begin only when a run is opened.
  EXPECT_TRUE(log.codes.empty());
}

TEST_F(PlaceProgram, OpenThenCloseTellsTheDesignerAndLeavesNoBoundaryFile) {
  auto app = Start();
  CQvPlaceR5Doc& doc = *app->GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run)) << (messages->Texts().empty() ? "" : messages->Texts()[0]);
  // Comparing whole vectors fixes the order as well as the content: the boundary file is announced
  // before the run is announced as open.
  EXPECT_EQ(log.codes, (std::vector<int32_t>{OTD_BOUNDARIES_CHANGED, OTD_RUNFILE_OPEN}));
  app->GetMainFrame()->UpdateTitle();
  EXPECT_EQ(app->GetMainFrame()->Window()->windowTitle().toStdString(), "Optimisation - OSMP001.QVO");
  // The boundary file, read as the designer reads it, holds the run's boundaries.
  const std::string bounds = doc.GetBoundaryFile();
  EXPECT_EQ(bounds, plat::JoinPath(folder, "Optimisation/SMP.ZIV"));
  CQVFeatureData features;
  ASSERT_EQ(features.InputData(bounds, false), 3);
  EXPECT_EQ(features.GetFeature(0)->m_nType, 102);
  EXPECT_EQ(features.GetFeature(1)->m_nType, 104);
  EXPECT_EQ(features.GetFeature(2)->m_nType, 103);
  EXPECT_EQ(features.GetFeature(2)->m_nValue, 2);
  // Read back a second way, into a separate run-data object on the same project, so that the
  // values compared come from the file and not from the open document.
  CQVOptimData back(&doc.GetProject());
  ASSERT_EQ(back.ReadBoundaryFile(bounds), 1);
  EXPECT_EQ(back.OverallLimit, doc.GetRunData().OverallLimit);
  EXPECT_EQ(back.m_pointEast, doc.GetRunData().m_pointEast);
  // Drops the two codes from opening, so that the closing code is the only one expected.
  log.codes.clear();
  EXPECT_TRUE(doc.OnFileClose());
  EXPECT_EQ(log.codes, std::vector<int32_t>{OTD_RUNFILE_CLOSED});
  // The boundary file lives only as long as the run is open: closing removes it as well as sending
  // the code.
  EXPECT_FALSE(fs::exists(bounds));
  EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(PlaceProgram, TheDesignersChangesWaitForTheEndOfARunAndAreTakenOnce) {
  auto app = Start();
  CQvPlaceR5Doc& doc = *app->GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  // The file's bytes before the run. Comparing with them later shows that a save asked for during
  // the calculation did not reach the disk.
  const std::string before = qvtest::ReadAll(run);
  // The designer moves the overall limit in the boundary file.
  CQVOptimData edited(&doc.GetProject());
  // The file is read first and written back with one number altered, so the overall limit's first
  // value is the only difference the document can pick up.
  ASSERT_EQ(edited.ReadBoundaryFile(doc.GetBoundaryFile()), 1);
  edited.OverallLimit[0] += 100;
  ASSERT_TRUE(edited.WriteBoundaryFile(doc.GetBoundaryFile()));
  // A copy, since auto drops the reference. It keeps the old limit for comparison after the
  // document's own value has moved.
  const auto limit = doc.GetRunData().OverallLimit;
  log.saves.clear();
  // Stands in for a calculation: only the flag is set and nothing is computed. While it is set,
  // both the save and the activation must put their work off.
  doc.SetRunning(true);
  doc.SaveDocument();
  doc.OnActivate();
  // Under the running calculation nothing was read or written.
  EXPECT_EQ(doc.GetRunData().OverallLimit, limit);
  EXPECT_EQ(qvtest::ReadAll(run), before);
  EXPECT_TRUE(log.saves.empty());
  // The change is remembered, not lost. This mark is what makes TakeChangeAfterRun do its work
  // once the flag is cleared.
  EXPECT_TRUE(doc.IsDesignerChanged());
  doc.SetRunning(false);
  doc.TakeChangeAfterRun();
  // The new limit was read from the boundary file: the old first value plus the 100 written above.
  // Taking the change also asks the designer to save its layout once, and leaves the run modified.
  EXPECT_EQ(doc.GetRunData().OverallLimit[0], limit[0] + 100);
  EXPECT_EQ(log.saves, std::vector<std::string>{kDesignerLayoutClassId});
  EXPECT_TRUE(doc.IsModified());
  // Taken once: neither the run's end nor an activation reads again.
  doc.TakeChangeAfterRun();
  doc.OnActivate();
  EXPECT_EQ(log.saves.size(), 1u);
  // Outside a run a change is taken at the next activation.
  doc.SetDocModified();
  doc.OnActivate();
  EXPECT_EQ(log.saves.size(), 2u);
  doc.OnActivate();
  EXPECT_EQ(log.saves.size(), 2u);
}

TEST_F(PlaceProgram, AFailedSaveKeepsTheRunModifiedAndTheFileAsItWas) {
  auto app = Start();
  CQvPlaceR5Doc& doc = *app->GetDocument();
  // A run whose header makes it read-only; the question whether to write it answered No.
  std::string text = qvtest::ReadAll(run);
  const size_t at = text.find("Access=");
  ASSERT_NE(at, std::string::npos);
  // Replaces the first '1' found after "Access=" by '0' and leaves the rest of the header alone,
  // so only the access setting differs from the sample run.
  text.replace(text.find('1', at), 1, "0");
  const std::string path = dir.Write("Sample/Optimisation/ReadOnly.QVO", text);
  ASSERT_TRUE(doc.OnOpenDocument(path));
  const std::string before = qvtest::ReadAll(path);
  doc.SetDocModified();
  // Queued before the save, which asks its question while it runs. The answer No makes the save
  // return false.
  messages->QueueAnswer(plat::IdNo);
  EXPECT_FALSE(doc.OnSaveDocument(path));
  // Both marks must survive a refused save. If either were cleared, the change would count as
  // dealt with although the file still has its old content.
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(doc.IsDesignerChanged());
  EXPECT_EQ(qvtest::ReadAll(path), before);
}

TEST_F(PlaceProgram, TheDefaultRunFileAndRunsOfOtherProjectsAreRefused) {
  auto app = Start();
  CQvPlaceR5Doc& doc = *app->GetDocument();
  // Puts a file of the default name in the project folder. The link then offers the same file
  // under a second path, so the refusal cannot rest on comparing path texts alone.
  fs::copy_file(run, folder + "/SMP.QVO");
  fs::create_directory_symlink(folder, dir / "Link");
  for (const std::string& path : {folder + "/SMP.QVO", dir / "Link/SMP.QVO"}) {
    // Cleared on each pass, so that each of the two paths must produce the one message by itself.
    messages->Clear();
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"The default optimisation file\n\ncannot be used"});
    EXPECT_FALSE(doc.IsRunOpen());
  }
  // A project name in other letters is the project's; another name is not.
  std::string text = qvtest::ReadAll(run);
  const size_t at = text.find("SAMPLE");
  ASSERT_NE(at, std::string::npos);
  // The edit is made on a copy of text, so the next variant also starts from the unchanged file
  // and the position in at stays valid for both.
  const std::string lower = dir.Write("Sample/Optimisation/Lower.QVO", std::string(text).replace(at, 6, "Sample"));
  messages->Clear();
  EXPECT_TRUE(doc.OnOpenDocument(lower)) << (messages->Texts().empty() ? "" : messages->Texts()[0]);
  // The replacement has six letters like the name it overwrites, so nothing after it in the file
  // moves.
  const std::string other = dir.Write("Sample/Optimisation/Other.QVO", std::string(text).replace(at, 6, "ELSEWH"));
  messages->Clear();
  log.codes.clear();
  EXPECT_FALSE(doc.OnOpenDocument(other));
  ASSERT_EQ(messages->Texts().size(), 1u);
  // rfind with position 0 tests whether the message starts with this sentence; whatever follows it
  // is left open.
  EXPECT_EQ(messages->Texts()[0].rfind("The optimisation file is not from this project and cannot be used.", 0), 0u);
  // Lower.QVO was open until now. A refused file therefore leaves no run open, rather than going
  // back to the previous one.
  EXPECT_FALSE(doc.IsRunOpen());
}

TEST_F(PlaceProgram, AFailedSetUpStillEndsTheRunForTheDesigner) {
  auto app = Start();
  CQvPlaceR5Doc& doc = *app->GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  // Without the wake table in the program folder the set-up fails.
  qvtest::TempDir empty;
  // Changed only after the run has been opened, so that the failure falls in the set-up of the
  // optimisation and not in start-up or opening.
  GetGlobalVars().SetFolder("QVExe", empty.Path());
  log.codes.clear();
  messages->Clear();
  app->GetMainFrame()->GetView().OnOptimise();
  // The start is announced before the set-up is tried, so a failed set-up must still send the end.
  // Otherwise the designer would go on believing that a run is in progress.
  EXPECT_EQ(log.codes, (std::vector<int32_t>{OTD_RUN_START, OTD_RUN_END}));
  ASSERT_FALSE(messages->Texts().empty());
  // Only the last message is fixed. Others about the cause may come before it.
  EXPECT_EQ(messages->Texts().back(), "Set up optimise unsuccessful");
}

TEST_F(PlaceProgram, ANewRunEndsAsACancelledSheetUntilTheSheetIsThere) {
  auto app = Start();
  CQvPlaceR5Doc& doc = *app->GetDocument();
  doc.SetSheet([](CQVOptimData&) { return false; });  // the sheet cancelled
  auto dialog = std::make_unique<CQvRunNewFileDialog>(kPlaceRunFiles);
  // The dialog is never shown: m_RunModal fills in the name and returns OK in its place. The bare
  // name "ONEW" ends up as ONEW.QVO in the Optimisation folder.
  dialog->m_RunModal = [](qvdlg::CQVNewDialog& d) {
    d.m_strFileName = "ONEW";
    return plat::IdOk;
  };
  // The document now owns the dialog and uses it for both calls of OnNewDocument below; between
  // them only the sheet is exchanged.
  doc.SetNewDialog(std::move(dialog));
  EXPECT_FALSE(doc.OnNewDocument());
  // Cancelling the sheet undoes the whole command, although the name dialog was confirmed: no run
  // is open and no file is left behind.
  EXPECT_FALSE(doc.IsRunOpen());
  EXPECT_FALSE(fs::exists(folder + "/Optimisation/ONEW.QVO"));
  // With a sheet that confirms, the new run takes the designer's files, the middle half of
  // the map region and the project defaults, and is written and announced.
  doc.SetSheet([](CQVOptimData&) { return true; });
  log.codes.clear();
  ASSERT_TRUE(doc.OnNewDocument()) << (messages->Texts().empty() ? "" : messages->Texts()[0]);
  EXPECT_TRUE(doc.IsRunOpen());
  const CQVOptimData& r = doc.GetRunData();
  // The order is west, south, east, north. Each side is 3000 long, half of a 6000 region from
  // 410000 to 416000 and from 5610000 to 5616000, with a quarter (1500) left off at each edge.
  EXPECT_EQ(r.OverallLimit, (std::array<int32_t, 4>{411500, 5611500, 414500, 5614500}));
  // Files are held relative to the project folder with backslashes, although the designer gave
  // full paths.
  EXPECT_EQ(r.LayoutFile, ".\\Layout1.QVL");
  ASSERT_EQ(r.m_roseFiles.size(), 1u);
  EXPECT_EQ(r.m_roseFiles[0], ".\\WindData\\RSMP001.QVR");
  EXPECT_TRUE(fs::exists(folder + "/Optimisation/ONEW.QVO"));
  EXPECT_EQ(log.codes, (std::vector<int32_t>{OTD_BOUNDARIES_CHANGED, OTD_BOUNDARIES_CHANGED, OTD_RUNFILE_OPEN}));
}

TEST_F(PlaceProgram, TheDialogsListBoundariesAndHouseLevels) {
  auto app = Start();
  CQvPlaceR5Doc& doc = *app->GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvPlaceBoundDlg bounds(doc.GetRunData(), 0);
  bounds.OnInitDialog();
  EXPECT_EQ(bounds.GetDlgItemText(CQvPlaceBoundDlg::idCount), "2");
  EXPECT_EQ(bounds.GetDlgItemText(CQvPlaceBoundDlg::idMargin), "-50");
  // Two right-aligned columns, 10 and 14 characters wide.
  EXPECT_EQ(bounds.GetPointLines()[0], "    411700       5611800");
  EXPECT_FALSE(bounds.GetDlgItem(CQvPlaceBoundDlg::idPrev)->isEnabled());
  // From index 0 a step of 5 would reach 5, but with two boundaries the index is held at 1. Next
  // is then off, as Previous was on the first boundary.
  bounds.Step(5);  // past the last: the last stays
  EXPECT_EQ(bounds.GetIndex(), 1);
  EXPECT_FALSE(bounds.GetDlgItem(CQvPlaceBoundDlg::idNext)->isEnabled());
  EXPECT_EQ(bounds.GetDlgItemText(CQvPlaceBoundDlg::idText),
            "The boundary is a rectangle and the\nturbines must be outside the boundary");

  CQvPlaceView& view = app->GetMainFrame()->GetView();
  std::vector<std::string> lines;
  // Takes the dialog's place and keeps the lines it would list, so that nothing modal opens. The
  // lines are captured by reference because they are read after the command returns.
  view.m_ShowNoiseLevels = [&lines](CQvPlaceView& v) { lines = CQvPlaceNoiseLevelsDlg::Lines(v.GetHouses()); };
  view.OnNoiseLevels();
  ASSERT_EQ(lines.size(), 3u) << (messages->Texts().empty() ? "" : messages->Texts()[0]);
  // Number, easting and northing in right-aligned columns of 6, 16 and 14 characters, 36 together.
  // The remaining 14 of the 50 hold the level, whose value is not checked here.
  EXPECT_EQ(lines[0].substr(0, 36), "     1          414100       5612000");
  EXPECT_EQ(lines[0].size(), 50u);
}

TEST_F(PlaceProgram, TheResultsListingKeepsFourOrFiveHeadingLines) {
  auto app = Start();
  CQvPlaceR5Doc& doc = *app->GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvPlaceView& view = app->GetMainFrame()->GetView();
  // The listing's name follows the run's: OSMP001.QVO gives OSMP001.WOX in the Results folder.
  const std::string wox = view.ResultsPath();
  EXPECT_EQ(wox, plat::JoinPath(folder, "Optimisation/Results/OSMP001.WOX"));
  messages->Clear();
  // Without a file the load reports it and returns 0 lines instead of failing in some other way.
  EXPECT_EQ(view.LoadResultsListing(), 0);
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"Could not find the file\n\n" + wox + "\n\nHas the optimisation run been made yet"});
  EXPECT_FALSE(app->GetMainFrame()->Action(32778)->isEnabled());
  // Six lines, the heading lines included in the count. The first line in this form gives five
  // heading lines, and its trailing blanks are removed when it is read.
  dir.Write("Sample/Optimisation/Results/OSMP001.WOX", "Project  : SAMPLE   \r\nb\r\nc\r\nd\r\ne\r\nf\r\n");
  EXPECT_EQ(view.LoadResultsListing(), 6);
  EXPECT_EQ(view.GetHeaderLines(), 5);
  EXPECT_EQ(view.GetLines()[0], "Project  : SAMPLE");
  // The other form of first line, which gives four heading lines. The command below must read the
  // file afresh, or the count of five from the previous listing would remain.
  dir.Write("Sample/Optimisation/Results/OSMP001.WOX", "project\r\nb\r\nc\r\nd\r\ne\r\n");
  view.OnCalculationSummary();
  EXPECT_EQ(view.GetHeaderLines(), 4);
  EXPECT_EQ(view.m_nOutputMode, 1);
  // Commands are switched on or off only when this is called, so it has to come before the action
  // is checked.
  app->GetMainFrame()->UpdateCommandUI();
  EXPECT_TRUE(app->GetMainFrame()->Action(32778)->isEnabled());
}

TEST_F(PlaceProgram, TheOptimisedLayoutIsKeptOnlyInTheProjectFolderAsQVL) {
  auto app = Start();
  CQvPlaceR5Doc& doc = *app->GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  // Loads the run's layout and other inputs, which gives the view a layout to save without an
  // optimisation having been made.
  ASSERT_TRUE(doc.LoadRunInputs());
  CQvPlaceView& view = app->GetMainFrame()->GetView();
  plat::ScopedScriptedFileChoice choices;
  // The answers are used in this order within a single call: a file in a subfolder, a qualifier in
  // small letters, and one that is accepted. After each refusal the file choice comes up again.
  choices->QueueAnswer(folder + "/Optimisation/Sub.QVL");
  choices->QueueAnswer(folder + "/lower.qvl");
  choices->QueueAnswer(folder + "/Kept.QVL");
  messages->Clear();
  // No declines a new layout and leads to the file choice; the two OKs close the messages for the
  // two refused files. That makes three texts, with the question itself as said[0].
  messages->QueueAnswer(plat::IdNo);
  messages->QueueAnswer(plat::IdOk);
  messages->QueueAnswer(plat::IdOk);
  EXPECT_TRUE(view.SaveOptimisedLayout());
  const std::vector<std::string> said = messages->Texts();
  ASSERT_EQ(said.size(), 3u);
  EXPECT_EQ(said[1], "Layouts can only be stored in the project folder");
  EXPECT_EQ(said[2], "Invalid file qualifier : qvl");
  EXPECT_TRUE(fs::exists(folder + "/Kept.QVL"));
  EXPECT_FALSE(fs::exists(folder + "/Optimisation/Sub.QVL"));
  // Cancel keeps nothing.
  messages->QueueAnswer(plat::IdCancel);
  EXPECT_FALSE(view.SaveOptimisedLayout());
  // Yes: the new-layout dialog's name and title.
  view.m_NewLayoutName = [this](const std::string& project) {
    EXPECT_TRUE(plat::IsFolder(project));
    return std::optional<std::pair<std::string, std::string>>({folder + "/LNEW.QVL", "Optimised"});
  };
  messages->QueueAnswer(plat::IdYes);
  EXPECT_TRUE(view.SaveOptimisedLayout());
  // The title must have gone into the file itself, not just the name.
  EXPECT_NE(qvtest::ReadAll(folder + "/LNEW.QVL").find("Optimised"), std::string::npos);
}

// The same over document automation, with a process in the designer's place.
TEST_F(PlaceProgram, TheDesignerHearsTheCodesOverAutomation) {
  // A separate process takes the designer's part here, so the program below is built without
  // SetDesignerLink and has to find the documents by its own means.
  qvtest::DesignerPeer peer;
  const std::string record = dir / "saves";
  ASSERT_TRUE(peer.Start(folder + "/Sample.QVP", folder + "/Layout1.QVL", record,
                         folder + "/WindData/RSMP001.QVR"));
  CQvPlaceApp app;
  ASSERT_TRUE(app.InitInstance({}));
  EXPECT_EQ(app.GetWindDistPath(), folder + "/WindData/RSMP001.QVR");
  CQvPlaceR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  // This is the step that asks the designer to save its layout, the "layout" line in the record.
  doc.RefreshProject();
  EXPECT_TRUE(doc.OnFileClose());
  // The peer notes codes and saves in one file, so their order relative to each other is checked
  // too: the layout save falls after the codes for opening and before the one for closing. The
  // in-process log keeps them in separate lists and cannot show this.
  EXPECT_EQ(qvtest::ReadAll(record), "code 0x30003\ncode 0x303E9\nlayout\ncode 0x303EA\n");
  EXPECT_EQ(peer.Stop(), 0);
}

TEST_F(PlaceProgram, AFlowGridThatMissesTheLayoutStopsTheInputs) {
  auto app = Start();
  CQvPlaceR5Doc& doc = *app->GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  // Only the name is set and no results exist yet. The program looks for Flow.FTV in the results
  // folder and names the full path in its message.
  doc.GetRunData().FlowFile = "Flow.QVF";
  messages->Clear();
  EXPECT_FALSE(doc.LoadRunInputs());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Could not find wind flow file\n\n" +
                                      doc.GetRunData().MakeProjectFilePath(".\\ZedeRazo\\Results\\Flow.FTV") +
                                      "\n\nHave you calculated the wind flow yet?");
  // A grid of 0 to 6000 m: the sample's turbines lie east of it.
  ASSERT_TRUE(qvplacesite::WriteFlowGrid(folder, 6000));
  messages->Clear();
  EXPECT_FALSE(doc.LoadRunInputs());
  ASSERT_EQ(messages->Texts().size(), 1u);
  // The first 66 characters are exactly the sentence below; the rest of the message is not
  // compared.
  EXPECT_EQ(messages->Texts()[0].substr(0, 66),
            "6 turbine locations in the layout are outside the output Wind Flow");
}

TEST_F(PlaceProgram, ClosingIsRefusedDuringARunAndOtherwiseTellsTheDesigner) {
  auto app = Start();
  CQvPlaceFrame& frame = *app->GetMainFrame();
  ASSERT_TRUE(app->GetDocument()->OnOpenDocument(run));
  log.codes.clear();
  messages->Clear();
  app->GetDocument()->SetRunning(true);
  EXPECT_FALSE(frame.QueryClose());
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Select Run/Stop Calculation before exiting"});
  // A refused close must not tell the designer that the program is leaving.
  EXPECT_TRUE(log.codes.empty());
  app->GetDocument()->SetRunning(false);
  EXPECT_TRUE(frame.QueryClose());
  EXPECT_EQ(log.codes, std::vector<int32_t>{OTD_EXITING});
  // The default of -1 is returned when nothing was stored, so a value above 0 shows that closing
  // wrote the window size.
  EXPECT_EQ(plat::GetProfileInt("WINDOW SIZE", "Pixels", -1) > 0, true);
}

TEST_F(PlaceProgram, TestConstraintsListsTheLayoutAsItStandsAndKeepsTheOutputSetting) {
  auto app = Start();
  CQvPlaceR5Doc& doc = *app->GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvPlaceView& view = app->GetMainFrame()->GetView();
  log.codes.clear();
  messages->Clear();
  // Runs the calculation on the layout as it stands and fills the listing at once, without the
  // start and end codes of a real optimisation.
  view.OnTestConstraints();
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  EXPECT_EQ(doc.GetRunData().Output, 1);
  EXPECT_EQ(view.m_nOutputMode, 1);
  EXPECT_EQ(view.GetHeaderLines(), 5);
  EXPECT_TRUE(log.codes.empty());  // nothing is said to the designer, no layout stored
  const std::vector<std::string>& lines = view.GetLines();
  // The listing has the section for the starting layout but none for an ending one, because no
  // turbine was moved.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Starting locations and yield"), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "Ending locations and yield"), lines.end());
  // The debug switch says which way it went.
  view.OnToggleDebug();
  view.OnToggleDebug();
  EXPECT_EQ(messages->Texts(),
            (std::vector<std::string>{"Debug output switched on", "Debug output switched off"}));
}

// Edit > Run Data through the frame shows the run-data sheet on the run; OK keeps the
// changed value and marks the run changed, Cancel leaves it.
TEST_F(PlaceProgram, EditRunDataShowsTheSheetOnTheRun) {
  auto app = Start();
  CQvPlaceR5Doc& doc = *app->GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvPlaceFrame& frame = *app->GetMainFrame();
  frame.UpdateCommandUI();
  ASSERT_TRUE(frame.Action(32772)->isEnabled());
  std::vector<std::string> titles;
  // Queues the answer to a sheet that is not open yet. Triggering the action blocks in the sheet's
  // own event loop, and the timer fires inside that loop. The flag ok is captured by value because
  // the parameter is gone by then.
  auto press = [&](bool ok) {
    QTimer::singleShot(0, [&titles, ok] {
      plat::PropertySheet* s = plat::PropertySheet::OfWindow(QApplication::activeModalWidget());
      ASSERT_NE(s, nullptr);
      titles.push_back(s->GetWindow()->windowTitle().toStdString());
      ASSERT_TRUE(s->SetActivePage(4));
      s->GetActivePage()->SetDlgItemText(COptimCtrlPage::idStarts, "60");
      ok ? s->PressFinish() : s->PressCancel();
    });
  };
  press(false);
  frame.Action(32772)->trigger();
  // The sheet worked on its own copy: 60 was typed in, but Cancel leaves the run's 8.
  EXPECT_EQ(doc.GetRunData().NoOfStarts, 8);
  EXPECT_FALSE(doc.IsModified());
  press(true);
  frame.Action(32772)->trigger();
  // Two entries show that the sheet really opened both times. Without that, the unchanged value
  // after Cancel would prove nothing.
  EXPECT_EQ(titles, (std::vector<std::string>{"Optimisation Parameters", "Optimisation Parameters"}));
  EXPECT_EQ(doc.GetRunData().NoOfStarts, 60);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts().front();
}

// File > New with a generated name goes through the run-data sheet: accepted as it stands
// (the energy-yield defaults), the run is written, holds a separation for each of the
// layout's houses and reopens.
TEST_F(PlaceProgram, ANewRunGoesThroughTheSheet) {
  auto app = Start();
  CQvPlaceR5Doc& doc = *app->GetDocument();
  auto dialog = std::make_unique<CQvRunNewFileDialog>(kPlaceRunFiles);
  // UpdateData(true) copies the controls, with the generated name, into the members. The title is
  // set after it, so that the copy cannot overwrite it.
  dialog->m_RunModal = [](qvdlg::CQVNewDialog& d) {
    d.OnGenerate();
    d.UpdateData(true);
    d.m_strTitle = "Through the sheet";
    return plat::IdOk;
  };
  doc.SetNewDialog(std::move(dialog));
  std::vector<std::string> pages;
  std::vector<int> shownOn;
  // The defaults name no wind rose: OK brings the sheet back on "Wind Files" until the
  // layout's anemometer has one.
  std::function<void()> answer = [&] {
    plat::PropertySheet* s = plat::PropertySheet::OfWindow(QApplication::activeModalWidget());
    ASSERT_NE(s, nullptr);
    // The page the sheet opens on is noted before anything is changed, so shownOn records where
    // the program put the user each time.
    shownOn.push_back(s->GetActiveIndex());
    if (shownOn.size() == 1) {
      for (int i = 0; i < s->GetPageCount(); ++i) pages.push_back(s->GetPage(i)->Title());
      // General, which lowers the minimum to the layout's turbines, then OK on Data Files.
      s->SetActivePage(3);
      s->SetActivePage(0);
    } else if (shownOn.size() == 2) {
      plat::PropertyPage& wind = *s->GetActivePage();
      // Clicked only when it is off, since a click on a ticked box would clear it.
      if (!wind.GetDlgButton(CQVYieldAnemPage::idUse)->isChecked())
        wind.GetDlgButton(CQVYieldAnemPage::idUse)->click();
      wind.SetDlgItemText(CQVYieldAnemPage::idFile, ".\\WindData\\RSMP001.QVR");
      wind.SetDlgItemText(CQVYieldAnemPage::idConfidence, "100");
    }
    // The next answer is queued before OK is pressed, so that it is waiting if the sheet comes up
    // again. From the third showing on only Cancel is pressed, which ends a sheet that keeps
    // coming back, so the test fails instead of hanging.
    if (shownOn.size() < 3) QTimer::singleShot(0, answer);
    if (shownOn.size() < 3) s->PressFinish();
    if (s->GetWindow()->isVisible()) s->PressCancel();  // refused: end the edit
  };
  // Must precede OnNewDocument, which does not return until the sheet has been answered.
  QTimer::singleShot(0, answer);
  ASSERT_TRUE(doc.OnNewDocument()) << (messages->Texts().empty() ? "" : messages->Texts().back());
  EXPECT_EQ(pages.size(), 9u);
  // Shown twice: first on page 0, then on page 1, where the missing wind file has to be entered.
  EXPECT_EQ(shownOn, (std::vector<int>{0, 1}));
  EXPECT_EQ(messages->Texts().front(), "Please check the wind files.");
  EXPECT_EQ(doc.GetRunData().NoOfRoses, 1);
  EXPECT_EQ(doc.GetRunData().m_east, std::vector<int32_t>{412000});
  EXPECT_EQ(doc.GetRunData().m_roseFiles, std::vector<std::string>{".\\WindData\\RSMP001.QVR"});
  // OSMP001 is already in the folder, so the generated name is the next number.
  const std::string path = folder + "/Optimisation/OSMP002.QVO";
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(doc.GetRunData().m_houseSeparation.size(), 3u);
  EXPECT_EQ(doc.GetRunData().MinimumTurbines, 6);  // lowered to the layout's turbines
  // Opening the file again replaces the run in memory, so the title and the three separations
  // checked below come from the disk.
  ASSERT_TRUE(doc.OnOpenDocument(path)) << (messages->Texts().empty() ? "" : messages->Texts()[0]);
  EXPECT_EQ(doc.GetRunData().m_header.Title, "Through the sheet");
  EXPECT_EQ(doc.GetRunData().m_houseSeparation.size(), 3u);
}

// The progress graph on its fixed 0 to 100 % scale: the line passes within 2 pixels of
// every point mapped through the chart's plot area, and nowhere near a point off it.
TEST_F(PlaceProgram, ProgressLinePassesThroughItsPoints) {
  auto app = Start();
  CQvPlaceView& view = app->GetMainFrame()->GetView();
  // Sets up the axes and titles; the points go in afterwards.
  view.SetUpGraphProgress();
  const float progress[] = {10, 25, 40, 55, 70};
  const float values[] = {0.99f, 1.01f, 1.02f, 1.025f, 1.03f};
  view.FillProgressGraph(5, progress, values);
  plat::ChartWidget& chart = *view.GetChart();
  // The same 640 by 480 must be given to MapValue below, or the mapped points would not fit this
  // picture.
  const QImage image = chart.ToImage(640, 480);
  // Searches the 5 by 5 pixels around p for a clear colour. The gap between the strongest and
  // weakest channel is 0 for black, white and any grey, so text, axes and background do not count,
  // while a pure blue gives 255.
  auto colouredNear = [&image](QPointF p) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const QPoint q(static_cast<int>(std::lround(p.x())) + dx, static_cast<int>(std::lround(p.y())) + dy);
        // Near the edge part of the square lies outside the picture, where a pixel must not be
        // read.
        if (!image.rect().contains(q)) continue;
        const QColor c = image.pixelColor(q);
        const int hi = std::max({c.red(), c.green(), c.blue()}), lo = std::min({c.red(), c.green(), c.blue()});
        if (hi - lo > 60) return true;
      }
    return false;
  };
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(colouredNear(chart.MapValue(progress[i], values[i], 640, 480))) << progress[i];
  // Off the line: above its end, and where the scale goes on past the last point.
  EXPECT_FALSE(colouredNear(chart.MapValue(70, 1.0, 640, 480)));
  // No point was given at 90 %, so the line must stop at 70 and not be carried on to the end of
  // the scale.
  EXPECT_FALSE(colouredNear(chart.MapValue(90, 1.03, 640, 480)));
  // The scale is 0 to 100 whatever the points span: both ends lie within the picture, the
  // plot area taking most of its width (spanning 10 to 70 they would lie far outside).
  const double x0 = chart.MapValue(0, 1.0, 640, 480).x(), x100 = chart.MapValue(100, 1.0, 640, 480).x();
  EXPECT_GE(x0, 0.0);
  EXPECT_LE(x100, 640.0);
  // 320 is half the picture's width. On a scale of 10 to 70 with a plot area from, say, 60 to 600,
  // the value 0 would land at 60 - 90 = -30 and 100 at 600 + 270 = 870, and both bounds above
  // would fail.
  EXPECT_GT(x100 - x0, 320.0);
}

// Title and axis titles in 12-point bold, axis labels in 10-point bold, on a white backdrop;
// the percentage axis in five divisions of 20.
TEST_F(PlaceProgram, ProgressGraphHasItsFontsBackdropAndFiveDivisions) {
  auto app = Start();
  CQvPlaceView& view = app->GetMainFrame()->GetView();
  view.SetUpGraphProgress();
  const float progress[] = {20, 60};
  const float values[] = {1.0f, 1.1f};
  view.FillProgressGraph(2, progress, values);
  QChart* chart = static_cast<QChartView*>(view.GetChart()->GetWidget())->chart();
  EXPECT_DOUBLE_EQ(chart->titleFont().pointSizeF(), 12);
  EXPECT_TRUE(chart->titleFont().bold());
  // Checked before the loop, which would otherwise pass without testing anything if the chart had
  // no axes.
  ASSERT_EQ(chart->axes().size(), 2);
  for (QAbstractAxis* a : chart->axes()) {
    EXPECT_DOUBLE_EQ(a->titleFont().pointSizeF(), 12);
    EXPECT_TRUE(a->titleFont().bold());
    EXPECT_DOUBLE_EQ(a->labelsFont().pointSizeF(), 10);
    EXPECT_TRUE(a->labelsFont().bold());
  }
  // value(0) gives null for an empty list and the cast passes null on, so a missing axis ends at
  // the assertion below and not in a crash.
  auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
  ASSERT_NE(x, nullptr);
  // Ticks include both ends: 0, 20, 40, 60, 80 and 100 make six ticks and five divisions.
  EXPECT_EQ(x->tickCount(), 6);
  EXPECT_EQ(chart->backgroundBrush().color(), QColor(Qt::white));
  // The style matters as well as the colour: a brush can be white and still paint nothing.
  EXPECT_EQ(chart->backgroundBrush().style(), Qt::SolidPattern);
}

// File > Print Preview lays the results listing out in the printer mode while it is open,
// as File > Print... does, and is off while the progress graph is shown.
TEST_F(PlaceProgram, PrintPreviewShowsTheResultsListingInThePrinterMode) {
  auto app = Start();
  CQvPlaceR5Doc& doc = *app->GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvPlaceFrame& frame = *app->GetMainFrame();
  CQvPlaceView& view = frame.GetView();
  QAction* preview = frame.Action(57609);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->text().toStdString(), "Print Pre&view");
  // Between Print... and Print Setup... in the File menu.
  QList<QAction*> file;
  // The menu is found through the Print... action it contains, so the test does not depend on the
  // menu's title.
  for (QMenu* m : frame.Window()->findChildren<QMenu*>())
    if (m->actions().contains(frame.Action(57607))) file = m->actions();
  // Position of a command in that menu, or the menu's length if it is not there. Were both
  // neighbours missing, the two positions would be equal and the check for one place apart would
  // fail.
  const auto at = [&file](int id) {
    return std::find_if(file.begin(), file.end(),
                        [id](QAction* a) { return plat::CommandId(a) == id; }) -
           file.begin();
  };
  EXPECT_EQ(at(57609), at(57607) + 1);
  EXPECT_EQ(at(57606), at(57609) + 1);
  // No listing yet: the message, nothing shown.
  messages->Clear();
  frame.UpdateCommandUI();
  // The command is on even before there is a listing; it is the command itself that reports the
  // missing file.
  ASSERT_TRUE(preview->isEnabled());
  preview->trigger();
  EXPECT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(view.m_nOutputMode, 0);
  // One first line and 89 more, 90 in all, enough for more than one page. The first line's form
  // gives five heading lines.
  std::string lines = "Project  : SAMPLE\r\n";
  for (int i = 1; i < 90; ++i) lines += "line " + std::to_string(i) + "\r\n";
  dir.Write("Sample/Optimisation/Results/OSMP001.WOX", lines);
  // Straight after opening: the pages come from the listing as read, not from the screen.
  ASSERT_EQ(view.m_nOutputMode, 0);
  int modeWhileOpen = -1, pagesWhileOpen = 0;
  QImage shown;
  // Fires inside the preview's modal loop. The 300 ms leave it time to paint before it is grabbed,
  // and reject() then closes it, without which trigger() below would not return.
  QTimer::singleShot(300, [&] {
    modeWhileOpen = view.m_nOutputMode;
    pagesWhileOpen = view.m_nNumPages;
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      shown = d->grab().toImage();
      d->reject();
    }
  });
  messages->Clear();
  frame.UpdateCommandUI();
  preview->trigger();
  EXPECT_EQ(modeWhileOpen, 2);
  EXPECT_GE(pagesWhileOpen, 2);
  // The heading lines are counted apart from the body: 90 - 5 = 85.
  EXPECT_EQ(view.m_nTotalLines, 90 - 5);
  // The preview's page carries the listing's lines: dark ink on the white paper.
  ASSERT_FALSE(shown.isNull());
  int inkRows = 0;
  for (int y = 0; y < shown.height(); ++y) {
    // Counts a row of pixels as inked when it has more than three dark pixels and over a quarter
    // of its width is white paper. A solid dark edge or a grey surround therefore does not count.
    int white = 0, dark = 0;
    for (int x = 0; x < shown.width(); ++x) {
      const int g = qGray(shown.pixel(x, y));
      white += g > 250;
      dark += g < 110;
    }
    inkRows += dark > 3 && white > shown.width() / 4;
  }
  EXPECT_GT(inkRows, 20);
  // The printer mode seen while the dialog was open has been given up again, and the view is back
  // in the mode it had before.
  EXPECT_EQ(view.m_nOutputMode, 0);
  EXPECT_TRUE(messages->Texts().empty());
  // The progress graph has no preview.
  view.SetUpGraphProgress();
  frame.UpdateCommandUI();
  EXPECT_FALSE(preview->isEnabled());
  EXPECT_FALSE(frame.Action(57607)->isEnabled());
}

TEST_F(PlaceProgram, ConstraintSatisfactionShowsTheRunsChoiceAndRunsTheOneChosen) {
  auto app = Start();
  CQvPlaceR5Doc& doc = *app->GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  // The second of the three types, so the dialog must open with its second button chosen and not
  // with a default.
  doc.GetRunData().OptType = 2;
  // The run stops at its set-up: what matters is the OptType it was started with.
  qvtest::TempDir empty;
  GetGlobalVars().SetFolder("QVExe", empty.Path());
  CQvPlaceFrame& frame = *app->GetMainFrame();
  frame.UpdateCommandUI();
  ASSERT_TRUE(frame.Action(32787)->isEnabled());
  std::vector<std::string> shown;
  // Queued before the action is triggered, because the dialog blocks there until it is answered.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    shown.push_back(d->windowTitle().toStdString());
    const auto buttons = d->findChildren<QRadioButton*>();
    // Asserted before buttons[2] is used, which needs a third button to exist.
    ASSERT_EQ(buttons.size(), 3);
    for (QRadioButton* b : buttons)
      if (b->isChecked()) shown.push_back(b->text().toStdString());
    buttons[2]->click();
    d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  frame.Action(32787)->trigger();
  EXPECT_EQ(shown, (std::vector<std::string>{"Constraint Satisfaction", "Minimise turbine separation"}));
  // The choice was stored before the run was started, and the failed set-up does not take it back.
  EXPECT_EQ(doc.GetRunData().OptType, 3);
  // Cancelled, the run keeps its OptType and nothing starts.
  log.codes.clear();
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  frame.Action(32787)->trigger();
  EXPECT_EQ(doc.GetRunData().OptType, 3);
  // A run sends its start code before its set-up, as an earlier test shows, so an empty list means
  // that none was begun.
  EXPECT_TRUE(log.codes.empty());
}

// The dialog counts its choices from 0 and the run data from 1, so 3 becomes index 2 and index 2
// becomes 3 again. A stored 0 also selects the first choice.
TEST(PlaceOptimisationType, IndexAndOptTypeAndTexts) {
  EXPECT_EQ(COptimisationTypeDlg::IndexFor(0), 0);
  EXPECT_EQ(COptimisationTypeDlg::IndexFor(1), 0);
  EXPECT_EQ(COptimisationTypeDlg::IndexFor(3), 2);
  EXPECT_EQ(COptimisationTypeDlg::OptTypeFor(0), 1);
  EXPECT_EQ(COptimisationTypeDlg::OptTypeFor(2), 3);
  COptimisationTypeDlg dlg;
  // Set before OnInitDialog, which ticks the button for this index: 1 gives the minimising choice.
  dlg.m_nIndex = 1;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetDlgItemText(COptimisationTypeDlg::idAlone),
            "Satisfy constraints alone (no maximising function)");
  EXPECT_EQ(dlg.GetDlgItemText(COptimisationTypeDlg::idMaximise), "Maximise turbine separation");
  EXPECT_TRUE(dlg.GetDlgButton(COptimisationTypeDlg::idMinimise)->isChecked());
  dlg.GetDlgButton(COptimisationTypeDlg::idMaximise)->click();
  // The click changes only the control; this call carries it into m_nIndex, which goes from 1 to
  // 2.
  ASSERT_TRUE(dlg.UpdateData(true));
  EXPECT_EQ(dlg.m_nIndex, 2);
}

// The help names every command of the menus as the menus show it.
TEST_F(PlaceProgram, TheHelpNamesEveryMenuCommand) {
  auto app = Start();
  // Takes the menus from the running window, so a command that is added or renamed fails here
  // until the help follows.
  qvtest::ExpectMenusInHelp("qvplace", app->GetMainFrame()->Window());
}
