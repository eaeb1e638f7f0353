// The ZVI document over the sample project with its sheet, new-file dialog and view
// scripted: which stored results survive an open, and what stays open after a failure
// or a cancel.
#include "zvi/ui/qvsightr5doc.h"

#include "zvi/zvidata.h"

#include "datadocs/project/qvproject.h"
#include "foundation/files/dataheader.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/radar/ui/rundocfixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Takes the place of the run-data sheet. Run counts the call, remembers the form and leaves the
// answer to the edit function, which may change the run. Without an edit function it answers
// false, which the document takes as a cancel, so a test that wants a confirmed sheet must set
// one.
class ScriptedSheet : public IQvSightSheet {
 public:
  bool Run(int32_t form, CZVIData& run, bool creating) override {
    ++runs;
    lastForm = form;
    return edit ? edit(run) : false;
  }
  std::function<bool(CZVIData&)> edit;
  int runs = 0, lastForm = 0;
};

// Takes the place of the view: it keeps the run pointer it was last given and counts the calls to
// clear or show results. It always reports that previous results could be shown and that nothing
// is being calculated. The counters run on through a test, so a test sets shown to 0 before the
// step it measures.
class RecordingView : public IQvSightViewCalls {
 public:
  void SetRunData(CZVIData* r) override { run = r; }
  void ClearResults() override { ++cleared; }
  bool ShowPreviousResults() override {
    ++shown;
    return true;
  }
  bool IsCalculating() const override { return false; }
  CZVIData* run = nullptr;
  int cleared = 0, shown = 0;
};

// Joins the document of the base fixture with the scripted sheet and the recording view. The
// helpers write run files and stored results straight to disk, so each test chooses what the
// document finds when it opens a run.
class ZviDocument : public qvtest::RunDocumentTest<CQvSightR5Doc> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SetUpSample("ZVI"));
    // The sheet is handed over to the document; the plain pointer stays behind for scripting and
    // is good as long as the document keeps this sheet.
    auto s = std::make_unique<ScriptedSheet>();
    sheet = s.get();
    doc->SetSheet(std::move(s));
    doc->SetViewCalls(&view);
    // Comes last, so that the sheet and the view are in place for anything the start-up calls.
    StartUp();
  }
  // A run of the project (or another) with one wind farm on the sample layout.
  std::string WriteRun(const std::string& name, const std::string& projectName) {
    // The project name is a parameter so that a test can write a run that belongs to another
    // project. The returned path can go straight into OnOpenDocument.
    CZVIData run(&project);
    run.SetProjectName(projectName);
    run.Farms.resize(1);
    run.Farms[0].LayoutFile = "Layout1.QVL";
    const std::string path = module + "/" + name;
    EXPECT_TRUE(run.OnSaveDocument(path, true));
    return path;
  }
  // Stored results: a grid (its bytes do not matter here) and the copy of the run data.
  void WriteResults(const std::string& stem) {
    // The stem ties the files together: RUN1 gives Results/RUN1.ZVI and Results/RUN1.Z00 beside
    // the run RUN1.QVZ. The copy has to hold the same project and layout as WriteRun's run to
    // count as matching.
    dir.Write("Sample/ZVI/Results/" + stem + ".ZVI", "IIDAGD01");
    CZVIData copy(&project);
    copy.SetProjectName(project.GetProjectName());
    copy.Farms.resize(1);
    copy.Farms[0].LayoutFile = "Layout1.QVL";
    ASSERT_TRUE(copy.OnSaveDocument(results + "/" + stem + ".Z00", true));
    // Results newer than the layout.
    fs::last_write_time(folder + "/Layout1.QVL",
                        fs::file_time_type::clock::now() - std::chrono::hours(3));
  }

  ScriptedSheet* sheet = nullptr;
  RecordingView view;
};

TEST_F(ZviDocument, OpenShowsMatchingStoredResultsAndKeepsTheCopysRevision) {
  const std::string path = WriteRun("RUN1.QVZ", project.GetProjectName());
  WriteResults("RUN1");
  // Reading the copy first proves that it was good before the open, so a failure further down is
  // due to what the document did with it.
  CZVIData before(&project);
  ASSERT_TRUE(before.OnOpenDocument(results + "/RUN1.Z00"));
  ASSERT_TRUE(doc->OnOpenDocument(path));
  EXPECT_TRUE(doc->IsRunOpen());
  EXPECT_EQ(view.shown, 1);
  // The addresses are compared: the view works on the document's own run, not on a copy of it.
  EXPECT_EQ(view.run, &doc->GetRunData());
  CZVIData after(&project);
  ASSERT_TRUE(after.OnOpenDocument(results + "/RUN1.Z00"));
  EXPECT_EQ(after.m_header.Version, doc->GetRunData().m_header.Version);
}

TEST_F(ZviDocument, APathInAnotherCaseKeepsTheFilesOwnNameAndResults) {
  WriteRun("RUN1.QVZ", project.GetProjectName());
  WriteResults("RUN1");
  // The path says run1.qvz but the file is RUN1.QVZ. The result name has to be built from the name
  // on disk, or RUN1.ZVI would not be found where file names are case-sensitive.
  ASSERT_TRUE(doc->OnOpenDocument(module + "/run1.qvz"));
  EXPECT_EQ(doc->GetRunFileName(), "RUN1.QVZ");
  EXPECT_EQ(doc->GetRunData().m_strResultName, results + "/RUN1.ZVI");
  EXPECT_EQ(view.shown, 1);
  EXPECT_TRUE(messages->Texts().empty());
  // A file really named in lower case has no result names.
  WriteRun("low.qvz", project.GetProjectName());
  // Set back because the first open has already counted one.
  view.shown = 0;
  ASSERT_TRUE(doc->OnOpenDocument(module + "/low.qvz"));
  EXPECT_EQ(doc->GetRunData().m_strResultName, "");
  EXPECT_EQ(view.shown, 0);
}

TEST_F(ZviDocument, ARunOfAnotherProjectLeavesThisProjectsResultsAlone) {
  const std::string path = WriteRun("RUN1.QVZ", "Elsewhere");
  WriteResults("RUN1");
  // The bytes are taken before the refused open. Equal bytes afterwards show that the copy was
  // neither removed nor written again.
  const std::string copy = qvtest::ReadAll(results + "/RUN1.Z00");
  EXPECT_FALSE(doc->OnOpenDocument(path));
  EXPECT_FALSE(doc->IsRunOpen());
  ASSERT_EQ(messages->Texts().size(), 1u);
  // A search with rfind from position 0 can match only at the start: it gives 0 when the message
  // begins with this sentence and npos otherwise, whatever text follows.
  EXPECT_EQ(
      messages->Texts()[0].rfind("The ZVI file is not from this project and cannot be used.", 0),
      0u);
  EXPECT_EQ(qvtest::ReadAll(results + "/RUN1.Z00"), copy);
  // The name in another case is the same project.
  std::string upper = project.GetProjectName();
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for letters outside ASCII.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(doc->OnOpenDocument(WriteRun("RUN2.QVZ", upper)));
}

TEST_F(ZviDocument, ACancelledNewRunLeavesNoRunOpenAlsoFromAnotherRun) {
  // The reply holds the name, the title and the run to start from, which is empty for a plain new
  // run.
  newDialog->reply = {"NEW1", "First", ""};
  EXPECT_FALSE(doc->OnNewDocument());
  // One sheet call shows that the dialog was accepted and that the cancel came from the sheet.
  EXPECT_EQ(sheet->runs, 1);
  EXPECT_FALSE(doc->IsRunOpen());
  EXPECT_FALSE(plat::PathExists(module + "/NEW1.QVZ"));

  newDialog->reply = {"NEW2", "Second", WriteRun("RUN1.QVZ", project.GetProjectName())};
  EXPECT_FALSE(doc->OnNewDocument());
  EXPECT_FALSE(doc->IsRunOpen());
  // The path is empty too, so neither the new name nor the run it started from is left as the
  // target of a later save.
  EXPECT_EQ(doc->GetPathName(), "");

  // Confirmed: written to the module folder, a cumulative new run shown per wind farm.
  sheet->edit = [](CZVIData& run) {
    // The edit touches nothing but Mode, so the title and project name read back below must come
    // from the dialog's reply and the project.
    run.Mode = 1;
    return true;
  };
  newDialog->reply = {"NEW3", "Third", ""};
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_TRUE(doc->IsRunOpen());
  EXPECT_FALSE(doc->IsModified());
  // A fresh object reads the file, so the checks see what was written and not what the document
  // holds in memory.
  CZVIData written(&project);
  ASSERT_TRUE(written.OnOpenDocument(module + "/NEW3.QVZ"));
  EXPECT_EQ(written.Shape, 2);
  EXPECT_EQ(written.m_header.Title, "Third");
  EXPECT_EQ(written.GetProjectName(), project.GetProjectName());
}

TEST_F(ZviDocument, AFailedSaveKeepsTheRunModifiedAlsoOverAutomation) {
  ASSERT_TRUE(doc->OnOpenDocument(WriteRun("RUN1.QVZ", project.GetProjectName())));
  doc->SetDocModified();
  ASSERT_TRUE(doc->IsModified());
  // Without write permission the save runs into the question answered with No below.
  fs::permissions(module + "/RUN1.QVZ", fs::perms::owner_read);
  messages->QueueAnswer(plat::IdNo);  // not written over the read-only file
  EXPECT_FALSE(doc->OnSaveDocument(doc->GetPathName()));
  EXPECT_TRUE(doc->IsModified());
  // An answer serves one question, so the second save needs its own.
  messages->QueueAnswer(plat::IdNo);
  // The outcome of this call is read from the modified flag, which must stay set as long as the
  // file has not been written.
  doc->SaveDocument();
  EXPECT_TRUE(doc->IsDocModified());
  fs::permissions(module + "/RUN1.QVZ", fs::perms::owner_read | fs::perms::owner_write);
  doc->SaveDocument();
  EXPECT_FALSE(doc->IsDocModified());
  EXPECT_EQ(doc->GetDocumentName().Text(), module + "/RUN1.QVZ");
}

TEST_F(ZviDocument, EditsDropOrKeepTheStoredResults) {
  ASSERT_TRUE(doc->OnOpenDocument(WriteRun("RUN1.QVZ", project.GetProjectName())));
  // Written after the open, so the edits are the first to meet these results.
  WriteResults("RUN1");
  sheet->edit = [](CZVIData& run) { return true; };
  view.shown = 0;
  // A display edit keeps them.
  ASSERT_TRUE(doc->OnEditDisplayData());
  EXPECT_EQ(view.shown, 1);
  EXPECT_TRUE(plat::PathExists(results + "/RUN1.Z00"));
  // A full edit that changes no calculation value keeps them too.
  view.shown = 0;
  ASSERT_TRUE(doc->OnEditRunData());
  EXPECT_EQ(view.shown, 1);
  EXPECT_TRUE(plat::PathExists(results + "/RUN1.Z00"));
  // A new view height drops the copy and the shown result.
  sheet->edit = [](CZVIData& run) {
    // The height has to differ from the one the run was saved with, or this would be another edit
    // that changes nothing.
    run.ViewHeight = 2.5f;
    return true;
  };
  // Earlier steps may have cleared the view already, so the check asks for more calls than before
  // and not for a fixed number.
  const int cleared = view.cleared;
  ASSERT_TRUE(doc->OnEditRunData());
  EXPECT_FALSE(plat::PathExists(results + "/RUN1.Z00"));
  EXPECT_GT(view.cleared, cleared);
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(ZviDocument, DisplayDataAsksOnlyForCumulativeRunsOfEightWindFarmsAtMost) {
  // Adds the display question to the scripted sheet. It counts how often it is asked and hands its
  // answer back through the pointer; the return value stands for a confirmed question.
  struct AskingSheet : ScriptedSheet {
    int asks = 0;
    bool answer = true;
    bool AskDisplayType(bool* individual, int32_t) override {
      ++asks;
      *individual = answer;
      return true;
    }
  };
  auto s = std::make_unique<AskingSheet>();
  AskingSheet* asking = s.get();
  asking->edit = [](CZVIData&) { return true; };
  // This replaces the fixture's sheet, so the test goes on with asking and leaves the member sheet
  // alone.
  doc->SetSheet(std::move(s));
  ASSERT_TRUE(doc->OnOpenDocument(WriteRun("RUN1.QVZ", project.GetProjectName())));
  // A reference to the document's own run: the farms and mode set here are what the next edit
  // works on, without a save between.
  CZVIData& run = doc->GetRunData();
  run.Mode = 1;
  run.Farms.resize(3);
  ASSERT_TRUE(doc->OnEditDisplayData());
  EXPECT_EQ(asking->asks, 1);
  // The lowest bit of DisplayType tells individual display from counted display; the other bits
  // are masked out.
  EXPECT_EQ(run.DisplayType & 1, 1);
  // Seven is 2^3 - 1, one group for each non-empty combination of three wind farms. Eight wind
  // farms would already give 255.
  EXPECT_EQ(run.m_DisplayList.GetGroupCount(), 7);
  // Nine wind farms: told so, counted instead, not asked.
  run.Farms.resize(9);
  messages->Clear();
  ASSERT_TRUE(doc->OnEditDisplayData());
  // Still the one question from the three wind farms; the sheet was not asked again.
  EXPECT_EQ(asking->asks, 1);
  EXPECT_EQ(run.DisplayType & 1, 0);
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts()[0].rfind("The number of wind farms is greater than 8.", 0), 0u);
}

TEST_F(ZviDocument, SaveAsToThePreviousReleaseWritesItsFormatAndStaysOnTheRun) {
  const std::string path = WriteRun("RUN1.QVZ", project.GetProjectName());
  ASSERT_TRUE(doc->OnOpenDocument(path));
  // The bytes of the opened run, for the check that saving under another name leaves it as it was.
  const std::string before = qvtest::ReadAll(path);
  plat::ScopedScriptedFileChoice files;
  // The 2 is the file type chosen with the name and selects the previous release; the next test
  // chooses 1 for the present format.
  files->QueueAnswer(module + "/OLD1.QVZ", 2);
  // No leads past the new-run dialog to the standard one. The message about lost information
  // follows the choice of the older type, which makes two messages.
  messages->QueueAnswer(plat::IdNo);
  doc->OnFileSaveAs();
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts()[0],
            "Do you wish to create a new ZVI run file?\n\n"
            "If you answer No the standard File Save As dialog will start.");
  EXPECT_EQ(messages->Texts()[1], "Some information will be lost when stored as a previous release.");
  ASSERT_EQ(files->Requests().size(), 1u);
  EXPECT_EQ(files->Requests()[0].defaultExtension, "QVZ");
  // The older file starts with the release-4 header line and has no release-5 keys.
  const std::string old = qvtest::ReadAll(module + "/OLD1.QVZ");
  EXPECT_EQ(old.rfind("[ZVIDATA]", 0), 0u);
  EXPECT_NE(old.find("\r\n"), std::string::npos);
  EXPECT_EQ(old.find("RadiusCalcWT"), std::string::npos);
  // The key is looked for in the present file as well, since its absence from the older file
  // proves nothing unless it is normally written.
  EXPECT_NE(qvtest::ReadAll(path).find("RadiusCalcWT"), std::string::npos);
  CZVIData reread(&project);
  ASSERT_TRUE(reread.OnOpenDocument(module + "/OLD1.QVZ"));
  EXPECT_EQ(reread.Farms.size(), 1u);
  // The run shown is still the one opened, unchanged on disk, and later saves go to it.
  EXPECT_EQ(doc->GetPathName(), path);
  EXPECT_EQ(doc->GetRunData().GetPathName(), path);
  EXPECT_EQ(qvtest::ReadAll(path), before);
  // The format has to be back at 5 after the older file is written, or the next save of RUN1.QVZ
  // would go out in the older format.
  EXPECT_EQ(doc->GetRunData().m_nOutputFormat, 5);
}

TEST_F(ZviDocument, SaveAsUnderAPlainNameOpensTheNewFileAsTheRun) {
  const std::string path = WriteRun("RUN1.QVZ", project.GetProjectName());
  ASSERT_TRUE(doc->OnOpenDocument(path));
  plat::ScopedScriptedFileChoice files;
  files->QueueAnswer(module + "/COPY1.QVZ", 1);
  messages->QueueAnswer(plat::IdNo);
  doc->OnFileSaveAs();
  // Unlike the save to the previous release, this one moves the document to the new file.
  EXPECT_EQ(doc->GetPathName(), module + "/COPY1.QVZ");
  EXPECT_TRUE(doc->IsRunOpen());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(plat::PathExists(path));
  CZVIData copy(&project);
  ASSERT_TRUE(copy.OnOpenDocument(module + "/COPY1.QVZ"));
  // File and memory carry the same revision, so the document holds the run as it was last saved.
  EXPECT_EQ(copy.m_header.Version, doc->GetRunData().m_header.Version);
  // Cancelled at the question: nothing written, nothing asked.
  messages->QueueAnswer(plat::IdCancel);
  doc->OnFileSaveAs();
  // The one request is from the first save: the cancel ended the second before a file was asked
  // for.
  EXPECT_EQ(files->Requests().size(), 1u);
  EXPECT_EQ(doc->GetPathName(), module + "/COPY1.QVZ");
}

TEST_F(ZviDocument, SaveAsANewRunWritesItUnderTheDialogsNameAndOpensIt) {
  ASSERT_TRUE(doc->OnOpenDocument(WriteRun("RUN1.QVZ", project.GetProjectName())));
  newDialog->reply = {"NEW5", "Another view", ""};
  // Yes takes the new-file dialog in place of the standard one, so no file choice is scripted
  // here.
  messages->QueueAnswer(plat::IdYes);
  doc->OnFileSaveAs();
  // The dialog is told that it serves a save, which sets this call apart from a plain new run.
  EXPECT_TRUE(newDialog->last.saveAs);
  EXPECT_EQ(doc->GetPathName(), module + "/NEW5.QVZ");
  CZVIData written(&project);
  ASSERT_TRUE(written.OnOpenDocument(module + "/NEW5.QVZ"));
  EXPECT_EQ(written.m_header.Title, "Another view");
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(ZviDocument, FileInformationReachesTheRunAndItsCopy) {
  const std::string path = WriteRun("RUN1.QVZ", project.GetProjectName());
  WriteResults("RUN1");
  ASSERT_TRUE(doc->OnOpenDocument(path));
  // The copy must have survived the open, or the checks on it below would say nothing about the
  // file information.
  ASSERT_TRUE(plat::PathExists(results + "/RUN1.Z00"));
  // The header is copied and changed apart from the run, so the new texts can reach the run only
  // through ApplyFileInformation.
  CDataHeader header = doc->GetRunData().m_header;
  header.Title = "From the ridge path";
  header.Author = "J. Planner";
  // Marked as modified first, so that the cleared flag afterwards shows that the run was really
  // saved.
  doc->SetDocModified();
  doc->ApplyFileInformation(header);
  EXPECT_FALSE(doc->IsModified());
  CZVIData run(&project), copy(&project);
  ASSERT_TRUE(run.OnOpenDocument(path));
  ASSERT_TRUE(copy.OnOpenDocument(results + "/RUN1.Z00"));
  EXPECT_EQ(run.m_header.Title, "From the ridge path");
  EXPECT_EQ(copy.m_header.Title, "From the ridge path");
  EXPECT_EQ(copy.m_header.Author, "J. Planner");
  // The copy keeps matching the run's revision, so its results still count as stored.
  EXPECT_EQ(copy.m_header.Version, run.m_header.Version);
  view.shown = 0;
  // Opening the run again is the full test of the match: the results are shown only if the copy is
  // still accepted.
  ASSERT_TRUE(doc->OnOpenDocument(path));
  EXPECT_EQ(view.shown, 1);
}

}  // namespace
