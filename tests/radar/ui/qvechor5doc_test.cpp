// The radar document over the sample project, with its sheet, new-file dialog and view
// scripted: which results survive an open or an edit, and what stays open after a
// failure or a cancel.
#include "radar/ui/qvechor5doc.h"

#include "datadocs/project/qvproject.h"
#include "foundation/automation/docautomation.h"
#include "foundation/files/dataheader.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/frame.h"
#include "radar/radardata.h"
#include "tests/radar/ui/rundocfixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Stands in for the document's edit sheet. With no edit script set, Run returns false, which the
// document takes as a cancel, so a test that needs a confirmed sheet must set edit first. Runs are
// counted through runs_ in the fixture, while questions are counted in the sheet itself.
class ScriptedSheet : public IQvEchoSheet {
 public:
  explicit ScriptedSheet(int* runs) : runs_(runs) {}
  bool Run(CQvEchoSheetData& data) override {
    ++*runs_;
    return edit ? edit(data) : false;
  }
  // An empty askAnswer leaves *individual as it was and returns false, as a dismissed question
  // would; a set one is both the answer and the confirmation.
  bool AskDisplayType(bool* individual) override {
    ++asks;
    if (!askAnswer) return false;
    *individual = *askAnswer;
    return true;
  }
  std::function<bool(CQvEchoSheetData&)> edit;
  std::optional<bool> askAnswer;
  int asks = 0;

 private:
  int* runs_;
};

// Notes the document's calls by name, in order. SetRunData is not among the names: it only keeps
// the pointer, so clearing calls between cases leaves run as the last value handed over.
class RecordingView : public IQvEchoViewCalls {
 public:
  void SetRunData(CRadarData* run) override { this->run = run; }
  void ResetCalculation() override { calls.push_back("ResetCalculation"); }
  void ResetMapControl() override { calls.push_back("ResetMapControl"); }
  void ClearGrid() override { calls.push_back("ClearGrid"); }
  void InitialUpdate() override { calls.push_back("InitialUpdate"); }
  void ResetCeilingDisplay() override { calls.push_back("ResetCeilingDisplay"); }
  void SetResultsShown(bool shown) override { calls.push_back(shown ? "Shown" : "NotShown"); }
  void Repaint() override { calls.push_back("Repaint"); }
  void ReloadResults() override { calls.push_back("ReloadResults"); }
  bool Called(const std::string& name) const {
    return std::find(calls.begin(), calls.end(), name) != calls.end();
  }
  CRadarData* run = nullptr;
  std::vector<std::string> calls;
};

class RadarDocument : public qvtest::RunDocumentTest<CQvEchoR5Doc> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SetUpSample("Radar"));
    auto s = std::make_unique<ScriptedSheet>(&sheetRuns);
    // The raw pointer is taken before the move, since the document owns the sheet from the next
    // line on and the tests still script it.
    sheet = s.get();
    doc->SetSheet(std::move(s));
    doc->SetViewCalls(&view);
    StartUp();  // the start-up run
  }

  // A run of this project (or of another) with two radars and a zone, written to the
  // module folder.
  void Fill(CRadarData& run, const std::string& projectName) {
    run.SetProjectName(projectName);
    run.NoOfRadars = 2;
    run.RadarEasting[0] = 1000;
    run.RadarNorthing[0] = 2000;
    run.RadarHeight[0] = 30;
    run.RadarEasting[1] = 3000;
    run.RadarNorthing[1] = 4000;
    run.RadarHeight[1] = 40;
    run.RadarLabel[0] = "North";
    run.RadarLabel[1] = "South";
    run.m_IntZones.m_nDataType = CMapConList::dtBoundary;
    run.m_IntZones.m_nContourType = CMapConList::ctRegion;
    auto zone = std::make_unique<CMapContour>(0.0, 30.0, 0, CMapConList::ctRegion);
    // The points are assigned straight into the vectors, so the count has to be set by hand and
    // the extents worked out before the contour is moved into the list; ComputeZoneExtents then
    // runs over the filled list.
    zone->m_Eastings = {1500, 2500, 2500, 1500};
    zone->m_Northings = {1500, 1500, 2500, 2500};
    zone->m_nPoints = 4;
    zone->CalcExtents();
    run.m_IntZones.AddContour(std::move(zone));
    run.ComputeZoneExtents();
  }
  // The change runs after Fill and can override whatever it set. A failed save is recorded as a
  // test failure but the path is still returned, so the caller goes on.
  std::string WriteRun(const std::string& name, const std::string& projectName,
                       const std::function<void(CRadarData&)>& change = {}) {
    CRadarData run(&project);
    Fill(run, projectName);
    if (change) change(run);
    const std::string path = module + "/" + name;
    EXPECT_TRUE(run.OnSaveDocument(path, true));
    return path;
  }
  // Results for the run: a merged grid (its bytes do not matter here) and the copy.
  void WriteResults(const std::string& stem, const std::function<void(CRadarData&)>& change = {}) {
    dir.Write("Sample/Radar/Results/" + stem + ".RAD", "IIDAGD01");
    // The copy comes from the same Fill as the run, so without a change the two agree in their
    // values, and a change is the sole difference under test.
    WriteRun("Results/" + stem + ".R00", project.GetProjectName(), change);
  }
  std::string Copy(const std::string& stem) const { return results + "/" + stem + ".R00"; }

  int sheetRuns = 0;
  ScriptedSheet* sheet = nullptr;
  RecordingView view;
};

// Each round sets a fresh copy against the same run file. Opening keeps the copy when only a label
// differs and deletes it when the place or height of a radar or the zone differs, for example
// radar 2 at easting 3000 in the run against 3050 in the copy.
TEST_F(RadarDocument, OpenKeepsOnlyACopyThatMatchesInEveryCalculationValue) {
  struct Case {
    const char* what;
    std::function<void(CRadarData&)> change;
    bool kept;
  } const cases[] = {
      {"the same run", {}, true},
      {"a label only", [](CRadarData& r) { r.RadarLabel[1] = "Renamed"; }, true},
      {"radar 2 moved", [](CRadarData& r) { r.RadarEasting[1] += 50; }, false},
      {"radar 2 higher", [](CRadarData& r) { r.RadarHeight[1] = 41; }, false},
      {"the zone higher",
       [](CRadarData& r) { r.m_IntZones.GetContour(0)->m_dValue2 = 31; }, false},
      {"the zone moved", [](CRadarData& r) { r.m_IntZones.GetContour(0)->m_Eastings[1] = 2600; },
       false},
  };
  const std::string path = WriteRun("R001.QVD", project.GetProjectName());
  for (const Case& c : cases) {
    // Written anew each round, because an open that finds a mismatch deletes the copy.
    WriteResults("R001", c.change);
    view.calls.clear();
    ASSERT_TRUE(doc->OnOpenDocument(path)) << c.what;
    EXPECT_EQ(plat::PathExists(Copy("R001")), c.kept) << c.what;
    EXPECT_EQ(view.Called("ReloadResults"), c.kept) << c.what;
    EXPECT_EQ(view.run, &doc->GetRunData());
    EXPECT_TRUE(doc->IsDocActive());
    EXPECT_EQ(doc->GetTitle(), "R001.QVD");
  }
  EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(RadarDocument, ARefusedRunOfAnotherProjectLeavesThisProjectsResultsAlone) {
  // This project's run and its results, under the name a foreign run also has.
  WriteRun("R001.QVD", project.GetProjectName());
  // The height of 99 against the run's 30 makes this a copy that opening this project's own R001
  // would delete, so its survival shows that the refusal comes before the results are touched.
  WriteResults("R001", [](CRadarData& r) { r.RadarHeight[0] = 99; });
  const std::string copyBefore = qvtest::ReadAll(Copy("R001"));
  qvtest::TempDir elsewhere;
  CRadarData foreign(&project);
  Fill(foreign, "OTHER");
  const std::string foreignPath = elsewhere / "R001.QVD";
  ASSERT_TRUE(foreign.OnSaveDocument(foreignPath, true));

  EXPECT_FALSE(doc->OnOpenDocument(foreignPath));
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts().back(),
            "The radar file is not from this project and cannot be used.\n\n"
            "The radar file project identifier is OTHER\n\n"
            "The present project identifer is SAMPLE");
  EXPECT_FALSE(doc->IsDocActive());
  EXPECT_EQ(doc->GetTitle(), "");
  EXPECT_EQ(qvtest::ReadAll(Copy("R001")), copyBefore);
  EXPECT_TRUE(plat::PathExists(results + "/R001.RAD"));
}

TEST_F(RadarDocument, AnUnreadableRunSaysSoOnceAndOpensNothing) {
  // The marker and the bad text share one line, and the message quotes that line without its line
  // end.
  const std::string path = dir.Write("Sample/Radar/Bad.QVD", "[RADARDATA] nonsense\r\n");
  messages->QueueAnswer(plat::IdOk);
  EXPECT_FALSE(doc->OnOpenDocument(path));
  // The read says what is wrong; the document adds nothing to it.
  ASSERT_EQ(messages->Texts().size(), 1u) << ::testing::PrintToString(messages->Texts());
  EXPECT_EQ(messages->Texts()[0], path +
                                      "\n\nis not a radar file or it has been corrupted.\n\n"
                                      "Failure has been caused by line:\n[RADARDATA] nonsense");
  EXPECT_FALSE(doc->IsDocActive());
}

// Kind 2 covers the legend and the circles here, kind 1 the radars, the resolution and the zones.
// What decides is not the kind but whether the calculation is touched: a label under kind 1 keeps
// the results, while a resolution of 25 instead of 50 drops them.
TEST_F(RadarDocument, EditsThatKeepTheCalculationRewriteTheCopyAndOthersDropIt) {
  const std::string path = WriteRun("R001.QVD", project.GetProjectName());
  struct Case {
    const char* what;
    int32_t kind;
    std::function<void(CQvEchoSheetData&)> edit;
    bool kept;
  } const cases[] = {
      {"legend title", 2, [](CQvEchoSheetData& d) { d.Title = "Ceiling\r\nover SAMPLE"; }, true},
      {"circles", 2, [](CQvEchoSheetData& d) { d.NoOfCircles = 2, d.radii[0] = 5000; }, true},
      {"a label", 1, [](CQvEchoSheetData& d) { d.radars[1].Name = "Renamed"; }, true},
      {"the resolution", 1, [](CQvEchoSheetData& d) { d.Resolution = 25; }, false},
      {"zone walls off", 1, [](CQvEchoSheetData& d) { d.zoneChoice = 1; }, false},
      {"a radar's pitch", 1, [](CQvEchoSheetData& d) { d.radars[0].Pitch = 0.5; }, false},
      {"a radar more", 1, [](CQvEchoSheetData& d) { d.radars.emplace_back(); }, false},
  };
  for (const Case& c : cases) {
    // Results are put down before the open, because the open itself decides whether they stand.
    // Reopening the file, to which the edits are not saved, also undoes the previous round's edit.
    WriteResults("R001");
    ASSERT_TRUE(doc->OnOpenDocument(path)) << c.what;
    ASSERT_TRUE(plat::PathExists(Copy("R001"))) << c.what;
    sheet->edit = [&](CQvEchoSheetData& d) {
      EXPECT_EQ(d.kind, c.kind);
      c.edit(d);
      return true;
    };
    view.calls.clear();
    EXPECT_TRUE(doc->EditRunData(c.kind)) << c.what;
    EXPECT_EQ(plat::PathExists(Copy("R001")), c.kept) << c.what;
    EXPECT_EQ(view.Called("ReloadResults"), c.kept) << c.what;
    EXPECT_TRUE(doc->IsModified()) << c.what;
    // The run keeps its own path: the copy was written beside it, not over it.
    EXPECT_EQ(doc->GetRunData().GetPathName(), path) << c.what;
    // For the legend title, reading the copy back shows that it was rewritten and not merely left
    // in place: WriteResults had stored it without the new title.
    if (c.kept && c.kind == 2) {
      CRadarData copy(&project);
      ASSERT_TRUE(copy.OnOpenDocument(Copy("R001")));
      EXPECT_EQ(copy.Title, doc->GetRunData().Title) << c.what;
    }
    // The sheet's line breaks go back into the file's form.
    if (std::string(c.what) == "legend title") {
      // The sheet's carriage return and line feed end up as the two characters backslash and n in
      // the run's title.
      EXPECT_EQ(doc->GetRunData().Title, "Ceiling\\nover SAMPLE");
    }
    doc->SetModifiedFlag(false);
  }
}

TEST_F(RadarDocument, ACancelledSheetChangesNothing) {
  const std::string path = WriteRun("R001.QVD", project.GetProjectName());
  WriteResults("R001");
  ASSERT_TRUE(doc->OnOpenDocument(path));
  // The script changes its data before it cancels, so the run's 50, a value that Fill does not
  // set, shows that a cancelled sheet's edits do not reach the run.
  sheet->edit = [](CQvEchoSheetData& d) {
    d.Resolution = 10;
    return false;
  };
  EXPECT_FALSE(doc->EditRunData(1));
  EXPECT_EQ(doc->GetRunData().Resolution, 50);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(plat::PathExists(Copy("R001")));
}

TEST_F(RadarDocument, ANewRunIsWrittenToTheModuleFolderUnderItsTitle) {
  // The reply gives the file name without its extension, the title and the run to start from; the
  // last is empty here, so there is no template.
  newDialog->reply = {"R007", "Airport approach", ""};
  sheet->edit = [](CQvEchoSheetData& d) {
    EXPECT_TRUE(d.creating);
    d.radars.emplace_back(500, 600, 0, 25.0, 0.0, 0, "Tower");
    return true;
  };
  EXPECT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(newDialog->last.prefix, project.GetAbbreviation());
  EXPECT_EQ(newDialog->last.folder, module);
  // The dialog gets the fifteenth character of the project's prefix, or an asterisk when the
  // prefix has fourteen characters or fewer.
  EXPECT_EQ(newDialog->last.prefixCharacter, project.m_strPrefix.size() > 14 ? project.m_strPrefix[14] : '*');
  EXPECT_TRUE(doc->IsDocActive());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->GetPathName(), module + "/R007.QVD");
  // Read back from disk into a second object, so the checks cover what was written and not what
  // the document holds in memory.
  CRadarData written(&project);
  ASSERT_TRUE(written.OnOpenDocument(module + "/R007.QVD"));
  EXPECT_EQ(written.m_header.Title, "Airport approach");
  EXPECT_EQ(written.GetProjectName(), "SAMPLE");
  EXPECT_EQ(written.NoOfRadars, 1);
  // A new run starts from the project's map region.
  EXPECT_EQ(written.West, project.GetMapRegion().GetXMin());
  EXPECT_EQ(written.North, project.GetMapRegion().GetYMax());
}

// The two kinds of cancel return differently: a cancelled sheet makes OnNewDocument return false,
// a cancelled file dialog makes it return true. Both leave no run open. After a cancelled sheet
// the path is also empty and R009.QVD does not exist, even when a template was named.
TEST_F(RadarDocument, ACancelledNewRunLeavesNoRunOpenAlsoFromATemplate) {
  const std::string templatePath = WriteRun("R001.QVD", project.GetProjectName());
  struct Case {
    const char* what;
    std::string from;
  } const cases[] = {{"from defaults", ""}, {"from an earlier run", templatePath}};
  for (const Case& c : cases) {
    newDialog->reply = {"R009", "Never", c.from};
    sheet->edit = [](CQvEchoSheetData&) { return false; };
    EXPECT_FALSE(doc->OnNewDocument()) << c.what;
    EXPECT_FALSE(doc->IsDocActive()) << c.what;
    EXPECT_FALSE(doc->IsModified()) << c.what;
    EXPECT_EQ(doc->GetPathName(), "") << c.what;
    EXPECT_FALSE(plat::PathExists(module + "/R009.QVD")) << c.what;
  }
  // The dialog cancelled: still no run, but nothing failed.
  newDialog->confirm = false;
  EXPECT_TRUE(doc->OnNewDocument());
  EXPECT_FALSE(doc->IsDocActive());
}

TEST_F(RadarDocument, AFailedSaveKeepsTheRunOpenAndModifiedAlsoOverAutomation) {
  // A run whose header makes it read-only, and a question answered No.
  const std::string path =
      WriteRun("R001.QVD", project.GetProjectName(), [](CRadarData& r) { r.m_header.Access = 0; });
  ASSERT_TRUE(doc->OnOpenDocument(path));
  const std::string before = qvtest::ReadAll(path);
  doc->SetDocModified();
  ASSERT_TRUE(doc->IsModified());

  messages->QueueAnswer(plat::IdNo);
  EXPECT_FALSE(doc->OnSaveDocument(path));
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(doc->IsDocActive());

  // The same asked for by another program, through the document's dispatch members.
  plat::AutomationObject& served = *doc;
  plat::Variant answer;
  messages->QueueAnswer(plat::IdNo);
  // Ok says only that the member was carried out; the failed save shows in the modified state
  // asked for next.
  EXPECT_EQ(served.Invoke(DISPID_SAVEDOCUMENT, {}, answer), plat::AutoStatus::Ok);
  EXPECT_EQ(served.Invoke(DISPID_ISDOCMODIFIED, {}, answer), plat::AutoStatus::Ok);
  EXPECT_TRUE(answer.Bool());
  EXPECT_EQ(qvtest::ReadAll(path), before);

  // A new run whose first write fails stays open and modified too.
  GetGlobalVars().SetFolder("Module", folder + "/Gone");
  newDialog->reply = {"R002", "Unwritten", ""};
  // The sheet confirms, so the failure comes from the write into the folder Gone, which this test
  // does not create.
  sheet->edit = [](CQvEchoSheetData&) { return true; };
  messages->QueueAnswer(plat::IdNo);  // the old run's changes are dropped
  EXPECT_FALSE(doc->OnNewDocument());
  EXPECT_TRUE(doc->IsDocActive());
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(RadarDocument, SaveAsUnderAPlainNameOpensTheNewFileAsTheRun) {
  const std::string path = WriteRun("R001.QVD", project.GetProjectName());
  ASSERT_TRUE(doc->OnOpenDocument(path));
  plat::ScopedScriptedFileChoice files;
  files->QueueAnswer(module + "/Copy.QVD");
  // No to the question leads on to the standard file dialog, whose queued answer is the new path.
  messages->QueueAnswer(plat::IdNo);
  doc->OnFileSaveAs();
  EXPECT_EQ(messages->Texts().front(),
            "Do you wish to create a new radar run file?\n\n"
            "If you answer No the standard File Save As dialog will start.");
  ASSERT_EQ(files->Requests().size(), 1u);
  EXPECT_EQ(files->Requests()[0].initialFolder, module);
  EXPECT_EQ(files->Requests()[0].defaultExtension, "QVD");
  EXPECT_TRUE(doc->IsDocActive());
  EXPECT_EQ(doc->GetPathName(), module + "/Copy.QVD");
  EXPECT_EQ(doc->GetTitle(), "Copy.QVD");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(plat::CurrentFolder(), folder);
  EXPECT_TRUE(plat::PathExists(path));
}

// Unlike a failed new run, which stays open after OnNewDocument, a failed save under a new run's
// name keeps the document on the old path. The run was opened unmodified and ends up modified.
TEST_F(RadarDocument, SaveAsANewRunThatCannotBeWrittenStaysOnTheOldRunModified) {
  const std::string path = WriteRun("R001.QVD", project.GetProjectName());
  ASSERT_TRUE(doc->OnOpenDocument(path));
  GetGlobalVars().SetFolder("Module", folder + "/Gone");
  newDialog->reply = {"R010", "Elsewhere", ""};
  messages->QueueAnswer(plat::IdYes);
  doc->OnFileSaveAs();
  EXPECT_TRUE(newDialog->last.saveAs);
  EXPECT_EQ(doc->GetPathName(), path);
  EXPECT_TRUE(doc->IsDocActive());
  EXPECT_TRUE(doc->IsModified());
  EXPECT_FALSE(plat::PathExists(folder + "/Gone/R010.QVD"));
}

TEST_F(RadarDocument, FileInformationReachesTheRunAndItsCopy) {
  const std::string path = WriteRun("R001.QVD", project.GetProjectName());
  WriteResults("R001");
  ASSERT_TRUE(doc->OnOpenDocument(path));
  // A copy by value: the changes below reach the run only through ApplyFileInformation.
  CDataHeader header = doc->GetRunData().m_header;
  header.Title = "Approach to runway 27";
  header.Author = "J. Planner";
  // Set first, so that a clear flag after the call shows that the call saved the run.
  doc->SetDocModified();
  doc->ApplyFileInformation(header);
  EXPECT_FALSE(doc->IsModified());
  CRadarData run(&project), copy(&project);
  ASSERT_TRUE(run.OnOpenDocument(path));
  ASSERT_TRUE(copy.OnOpenDocument(Copy("R001")));
  EXPECT_EQ(run.m_header.Title, "Approach to runway 27");
  EXPECT_EQ(copy.m_header.Title, "Approach to runway 27");
  EXPECT_EQ(copy.m_header.Author, "J. Planner");
  // The copy is written under the revision the run now has, not one beyond it.
  EXPECT_EQ(copy.m_header.Version, run.m_header.Version);
  // Not written over the read-only run: the document stays modified.
  fs::permissions(path, fs::perms::owner_read);
  messages->QueueAnswer(plat::IdNo);
  doc->SetDocModified();
  header.Title = "Approach to runway 09";
  doc->ApplyFileInformation(header);
  EXPECT_TRUE(doc->IsModified());
  // Restores write access so that the file does not stay read-only when the temporary folder is
  // cleared.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(RadarDocument, ResultsNeedBothTheMergedGridAndTheCopy) {
  const std::string path = WriteRun("R001.QVD", project.GetProjectName());
  // Only the grid is put down, with no copy beside it. The open then loads no results but resets
  // the ceiling display, and unlike a mismatched copy the grid is not deleted.
  dir.Write("Sample/Radar/Results/R001.RAD", "IIDAGD01");
  ASSERT_TRUE(doc->OnOpenDocument(path));
  EXPECT_FALSE(view.Called("ReloadResults"));
  EXPECT_TRUE(view.Called("ResetCeilingDisplay"));
  EXPECT_TRUE(plat::PathExists(results + "/R001.RAD"));
}

// The second open is the counterpart: an upper-case name does enter the list, at its front, so the
// first name's absence is not down to a list that records nothing.
TEST_F(RadarDocument, ARunNamedInLowerCaseOpensButStaysOutOfTheRecentFiles) {
  const std::string path = WriteRun("r002.qvd", project.GetProjectName());
  ASSERT_TRUE(doc->OnOpenDocument(path));
  EXPECT_TRUE(doc->IsDocActive());
  const auto& recent = plat::RecentFileList::Instance().Files();
  EXPECT_EQ(std::find(recent.begin(), recent.end(), path), recent.end());
  const std::string upper = WriteRun("R003.QVD", project.GetProjectName());
  ASSERT_TRUE(doc->OnOpenDocument(upper));
  EXPECT_EQ(plat::RecentFileList::Instance().Files().front(), upper);
}

// Every run starts with display type 1, so a 0 afterwards is a reset. One radar gives 0 silently
// and nine give 0 with a warning, both without the question although an answer of true is ready;
// three radars take the answer.
TEST_F(RadarDocument, DisplayDataAsksOnlyBetweenTwoAndEightRadars) {
  struct Case {
    int32_t radars;
    std::optional<bool> answer;
    int32_t displayType;
    bool asked;
    bool warned;
  } const cases[] = {
      {1, true, 0, false, false},
      {3, true, 1, true, false},
      {3, false, 0, true, false},
      {9, true, 0, false, true},
  };
  for (const Case& c : cases) {
    const std::string path = WriteRun("R003.QVD", project.GetProjectName(), [&](CRadarData& r) {
      r.NoOfRadars = c.radars;
      r.DisplayType = 1;
    });
    ASSERT_TRUE(doc->OnOpenDocument(path));
    messages->Clear();
    sheet->askAnswer = c.answer;
    bool groupPage = false;
    sheet->edit = [&](CQvEchoSheetData& d) {
      groupPage = d.hasGroupPage;
      return true;
    };
    sheetRuns = 0;
    sheet->asks = 0;
    doc->OnEditDisplayData();
    EXPECT_EQ(sheet->asks, c.asked ? 1 : 0) << c.radars;
    EXPECT_EQ(doc->GetRunData().DisplayType & 1, c.displayType) << c.radars;
    EXPECT_EQ(groupPage, c.displayType == 1) << c.radars;
    EXPECT_EQ(sheetRuns, 1) << c.radars;
    if (c.displayType) {
      // Each non-empty combination of radars is a group: three radars give 2 x 2 x 2 - 1 = 7.
      EXPECT_EQ(doc->GetRunData().m_GroupList.GetGroupCount(), 7);
    }
    EXPECT_EQ(!messages->Texts().empty(), c.warned) << c.radars;
    doc->SetModifiedFlag(false);
  }
}

}  // namespace
