// The run-data sheet and dialogs as a user works them, the run-data listing as drawn and
// the toolbar at its icon levels.
#include "flicker/calc/flikdata.h"
#include "flicker/flickerlisting.h"
#include "flicker/ui/qvkeditsheet.h"
#include "flicker/ui/qvshadedatadlg.h"
#include "flicker/ui/qvshadedialogs.h"
#include "flicker/ui/qvshadeframe.h"
#include "flicker/ui/qvshadeprint.h"
#include "datadocs/timeseriesdefs/samplemast.h"
#include "datadocs/timeseriesdefs/ui/timeseriessheet.h"
#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/logfont.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/drawing/font.h"
#include "tests/support/helptopics.h"
#include "tests/support/listingbands.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

// The sheet's Map Region page shown, typed into and left.
struct MapSheet : ::testing::Test {
  // Fills the values before Prepare hands them to the sheet, since the pages show what they find
  // there. The ASSERT matters: when a fatal check fails in SetUp, the test body is skipped, so no
  // test goes on with a null page.
  void SetUp() override {
    // The pages work on these values directly once prepared.
    values.West = 409000, values.East = 417000, values.South = 5609000, values.North = 5617000;
    // The origin is the middle of an 8000 by 8000 region, so relative edges come out even on both
    // sides: 409000 - 413000 = -4000 and 417000 - 413000 = 4000.
    values.OriginEast = 413000, values.OriginNorth = 5613000;
    sheet.Prepare(values);
    ASSERT_TRUE(sheet.GetSheet()->SetActivePage(2));
    page = sheet.MapPage();
  }
  // Declaration order counts here: members are destroyed in reverse, so the sheet goes before the
  // values its pages work on, and the message script outlives both.
  plat::ScopedScriptedMessages messages;
  CQvShadeSheetData values;
  CQVKEditSheet sheet;
  CQvShadeMapPage* page = nullptr;
};

}  // namespace

// The Relative box starts ticked and each click turns the shown figures over: West reads -4000,
// then 409000, and after the second click East reads 417000 - 413000 = 4000. The edits that follow
// are therefore typed as relative distances.
TEST_F(MapSheet, ShowsTheRegionRelativeToTheOriginAndBackAbsolute) {
  EXPECT_EQ(page->GetDlgItemText(idcShadeWest), "-4000");
  EXPECT_EQ(page->GetDlgItemText(idcShadeNorth), "4000");
  EXPECT_TRUE(page->GetDlgButton(idcShadeRelative)->isChecked());
  page->GetDlgButton(idcShadeRelative)->click();
  EXPECT_EQ(page->GetDlgItemText(idcShadeWest), "409000");
  EXPECT_FALSE(page->GetDlgButton(idcShadeRelative)->isChecked());
  page->GetDlgButton(idcShadeRelative)->click();
  EXPECT_EQ(page->GetDlgItemText(idcShadeEast), "4000");
  // A region that is no multiple of the spacing keeps the page with its message.
  page->SetDlgItemText(idcShadeEast, "4010");
  // With West at -4000, an East of 4010 makes the region 8010 wide, which the spacing does not
  // divide, so the page refuses to be left. At 4500 the width is 8500 and it lets go.
  EXPECT_FALSE(page->OnKillActive());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "The distance West to East must be a multiple of the grid spacing");
  page->SetDlgItemText(idcShadeEast, "4500");
  EXPECT_TRUE(page->OnKillActive());
  // The value is kept absolute though it was typed relative: 413000 + 4500 = 417500.
  EXPECT_EQ(values.East, 417500);
}

// Help shows the topic of the page in front, each one in the program's help.
TEST_F(MapSheet, HelpAsksForThePageInFront) {
  qvtest::RecordedHelp help;
  // A reference, not a copy, so it sees the topics recorded by the later PressHelp calls.
  std::vector<int>& asked = help.asked;
  sheet.Prepare(values);
  // Going through the pages backwards shows that the topic follows the page in front and not the
  // order of the calls: page 2 asks for 512, page 1 for 511 and page 0 for 510, each on top of
  // 0x20000.
  for (int page : {2, 1, 0}) {
    ASSERT_TRUE(sheet.GetSheet()->SetActivePage(page)) << page;
    sheet.GetSheet()->PressHelp();
  }
  EXPECT_EQ(asked, (std::vector<int>{0x20000 + 512, 0x20000 + 511, 0x20000 + 510}));
  qvtest::ExpectHelpTopics("qvshade", asked);
}

TEST(ShadeSheet, TheCalculationPageRefusesASunAbove180AndEnablesTheModesField) {
  plat::ScopedScriptedMessages messages;
  CQvShadeSheetData values;
  values.MaxMode = 2;
  CQVKEditSheet sheet;
  int answer = 0;
  // This hook takes the place of the modal loop: Run calls it with the sheet, and its return value
  // is the sheet's answer. The page's checks have to sit inside it. Were it never called, the
  // message count after Run would be 0 and the test would still fail.
  sheet.m_RunModal = [&](plat::PropertySheet& s) {
    s.SetActivePage(1);
    CQvShadeCalcPage* calc = sheet.CalcPage();
    EXPECT_FALSE(calc->GetDlgItem(idcShadeMetres)->isEnabled());
    EXPECT_TRUE(calc->GetDlgItem(idcShadeBTips)->isEnabled());
    calc->GetDlgButton(idcShadeMetresMode)->click();
    EXPECT_TRUE(calc->GetDlgItem(idcShadeMetres)->isEnabled());
    EXPECT_FALSE(calc->GetDlgItem(idcShadeBTips)->isEnabled());
    // The limit itself is allowed: 180.1 is refused with a message, 180.0 passes without one,
    // which leaves the single message counted at the end.
    calc->SetDlgItemText(idcShadeSunHeight, "180.1");
    EXPECT_FALSE(calc->OnKillActive());
    calc->SetDlgItemText(idcShadeSunHeight, "180.0");
    calc->SetDlgItemText(idcShadeMetres, "2500");
    EXPECT_TRUE(calc->OnKillActive());
    answer = plat::IdOk;
    return answer;
  };
  // The Files page has no layout: the sheet's OK would stop there, so only the Calculation
  // page's values are looked at here.
  sheet.Run(values);
  EXPECT_EQ(messages->Texts().size(), 1u);
}

TEST(ShadeDialogs, VisibilityModeOffersTheOldAndTheRotorEdgesMethodsOnly) {
  CQvShadeVisModeDlg dlg;
  dlg.m_nMode = 2;
  dlg.OnInitDialog();
  // isVisibleTo asks whether the control would show if the dialog did. The dialog is never shown
  // here, so isVisible would be false for every button. Mode 2 is the one set beforehand, and it
  // stays hidden all the same.
  EXPECT_FALSE(dlg.GetDlgItem(CQvShadeVisModeDlg::idMode0)->isVisibleTo(dlg.GetWindow()));
  EXPECT_TRUE(dlg.GetDlgItem(CQvShadeVisModeDlg::idMode0 + 1)->isVisibleTo(dlg.GetWindow()));
  EXPECT_FALSE(dlg.GetDlgItem(CQvShadeVisModeDlg::idMode0 + 2)->isVisibleTo(dlg.GetWindow()));
  EXPECT_TRUE(dlg.GetDlgItem(CQvShadeVisModeDlg::idMode0 + 3)->isVisibleTo(dlg.GetWindow()));
}

// None is ticked in freshly made values, so the dialog opens with the file and period controls
// disabled, and one click on None frees them. The dialog writes to the caller's values through
// UpdateData(true), which returns false when it refuses the entries.
TEST(ShadeDialogs, RealWorldNoneDisablesAllButItself) {
  plat::ScopedScriptedMessages messages;
  CQvShadeRealWorldValues values;
  values.ShadowYear = 2025;
  values.DataYear = 2025;
  CQVRealWorldDlg dlg(values);
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.GetDlgButton(idcRealNone)->isChecked());
  EXPECT_FALSE(dlg.GetDlgItem(idcRealFile)->isEnabled());
  EXPECT_FALSE(dlg.GetDlgItem(CQVRealWorldDlg::idPeriod0)->isEnabled());
  dlg.GetDlgButton(idcRealNone)->click();
  EXPECT_TRUE(dlg.GetDlgItem(idcRealFile)->isEnabled());
  EXPECT_TRUE(dlg.GetDlgItem(idcRealDefine)->isEnabled());
  // Daily data with the wind angle in use is refused; hourly takes it.
  dlg.SetDlgItemText(idcRealFile, "met.txt");
  // idPeriod0 is the hourly button and the next id the daily one. The wind angle is in use without
  // being set here, so choosing the daily period is enough to bring the refusal.
  dlg.GetDlgButton(CQVRealWorldDlg::idPeriod0 + 1)->click();
  EXPECT_FALSE(dlg.UpdateData(true));
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts().back(),
            "The calculation is being made with a daily data period,\n"
            "therefore wind direction angle cannot be used.");
  dlg.GetDlgButton(CQVRealWorldDlg::idPeriod0)->click();
  EXPECT_TRUE(dlg.UpdateData(true));
  EXPECT_EQ(values.TimeSeries, "met.txt");
  EXPECT_EQ(values.none, 0);
}

// Define: a file is needed first; then the wizard runs on the values' copy of the run's
// definition, with the calculation year and the file resolved against the project, and
// only what it finishes with stays.
TEST(ShadeDialogs, RealWorldDefineRunsTheWizardOnTheRunsDefinition) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  std::string series;
  // One record for each hour of 2025, which is no leap year: 365 * 24 = 8760. The third column
  // runs from 0 to 99 over and over.
  for (int h = 0; h < 8760; ++h) series += "5.5 200 " + std::to_string(h % 100) + "\r\n";
  dir.Write("WindData/MET.TXT", series);
  CQvShadeRealWorldValues values;
  values.ShadowYear = values.DataYear = 2025;
  values.none = 0;
  CQVRealWorldDlg dlg(values);
  dlg.m_strProjectFolder = dir.Path();
  dlg.OnInitDialog();
  // No wizard hook is set yet at this point, so the missing file must be caught before any wizard
  // would start.
  dlg.OnDefine();
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"Please select a data file before defining the format"});
  messages->Clear();
  dlg.SetDlgItemText(idcRealFile, "WindData/MET.TXT");
  int shown = 0;
  // Called once for each OnDefine that gets past the file check. Both rounds type the same
  // entries; the first ends in Cancel and returns 2, the second in Finish and returns 1, so any
  // difference in the values comes from how the wizard ended.
  dlg.m_RunWizard = [&](CTimeSeriesSheet& sheet) {
    ++shown;
    EXPECT_EQ(sheet.m_Data.CalcYear, 2025);
    EXPECT_EQ(sheet.m_Data.DataFileName, dir / "WindData/MET.TXT");
    EXPECT_EQ(sheet.GetPageCount(), 3);
    sheet.SetActivePage(0);
    plat::TypeIntoControl(sheet.m_Info.GetDlgItem(kIdcTSParameters), "3");
    sheet.PressNext();
    for (int k = 0; k < 3; ++k)
      plat::TypeIntoControl(sheet.m_ParamsRW.GetDlgItem(kIdcTSRWPosition + k), std::to_string(k + 1));
    plat::TypeIntoControl(sheet.m_ParamsRW.GetDlgItem(CTimeSeriesParamsRW::idMaximum + 1), "360");
    plat::TypeIntoControl(sheet.m_ParamsRW.GetDlgItem(kIdcTSRWHeight), "10");
    sheet.PressNext();
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    // The summary lists 100 rows, not all 8760 records of the file.
    EXPECT_EQ(sheet.m_Summary.List()->topLevelItemCount(), 100);
    if (shown == 1) {
      sheet.PressCancel();
      return 2;
    }
    // The answer must be queued before Finish is pressed, because the question about saving the
    // definition comes up during that call.
    messages->QueueAnswer(plat::IdNo);
    sheet.PressFinish();
    return 1;
  };
  dlg.OnDefine();
  // Still 0 after the cancelled round although position 3 had been typed: the wizard's entries
  // reach the values only through Finish.
  EXPECT_EQ(values.timeSeries.Definition.RealWorld.Sun.Position, 0);
  dlg.OnDefine();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(values.timeSeries.Definition.RealWorld.Sun.Position, 3);
  EXPECT_EQ(values.timeSeries.Definition.Params[kTSTemp].Position, 3);
  EXPECT_EQ(values.timeSeries.Definition.Info.NoOfParameters, 3);
  // The summary's year check found the year's hours; the save question was the last word.
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"Do you want to save this definition for later use?"});
  EXPECT_TRUE(dlg.UpdateData(true));
  // The file name stays as typed, relative to the project, even though the wizard was given the
  // full path.
  EXPECT_EQ(values.TimeSeries, "WindData/MET.TXT");
  EXPECT_EQ(values.timeSeries.Definition.RealWorld.Height, 10.0f);
}

// Two pages changed and the wizard cancelled: the run saved after the dialog's OK keeps its
// definition block byte for byte.
TEST(ShadeDialogs, ACancelledWizardLeavesTheRunsDefinitionBlockAsItWas) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  dir.Write("MET.TXT", "5.5 200 50\r\n");
  CQVProject project;
  CFlikData run(&project);
  ASSERT_TRUE(run.OnOpenDocument(plat::JoinPath(QV_SAMPLES_DIR, "Sample/ShadowFlicker/KSMP001.QVK")));
  run.TimeSeries = "MET.TXT";
  run.ShadowYear = run.DataYear = 2025;
  run.RealWorldSheet().Definition = SampleMastRealWorldDefinition();
  // Cuts out the text from the opening marker up to, but not including, the closing one, and gives
  // an empty string if either is missing. The bracket in the search text keeps the first find from
  // matching inside the closing marker. Reading in binary leaves the line ends as they were
  // written.
  auto block = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t from = text.find("[TIMESERIESWIND]");
    const size_t to = text.find("[ENDTIMESERIESWIND]");
    return from == std::string::npos || to == std::string::npos ? std::string()
                                                                 : text.substr(from, to - from);
  };
  // The baseline comes from this same run, saved before the dialog is opened, so both files pass
  // through the same writer and only the dialog's work can set them apart.
  ASSERT_TRUE(run.OnSaveDocument(dir / "BEFORE.QVK"));
  CQvShadeRealWorldValues values = ShadeRealWorldValues(run);
  CQVRealWorldDlg dlg(values);
  dlg.m_strProjectFolder = dir.Path();
  dlg.OnInitDialog();
  dlg.m_RunWizard = [&](CTimeSeriesSheet& sheet) {
    sheet.SetActivePage(0);
    plat::TypeIntoControl(sheet.m_Info.GetDlgItem(kIdcTSHeaders), "0");
    sheet.PressNext();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    plat::TypeIntoControl(sheet.m_ParamsRW.GetDlgItem(kIdcTSRWHeight), "80");
    sheet.PressNext();
    // Shows that the new height did reach the wizard's own data, so that Cancel has a change to
    // throw away.
    EXPECT_EQ(sheet.m_Data.Definition.RealWorld.Height, 80.0f);
    sheet.PressCancel();
    return 2;
  };
  dlg.OnDefine();
  ASSERT_TRUE(dlg.UpdateData(true));
  StoreShadeRealWorldValues(values, run);
  ASSERT_TRUE(run.OnSaveDocument(dir / "AFTER.QVK"));
  // Without this check two missing blocks would compare as equal empty strings and the test would
  // pass on nothing.
  ASSERT_FALSE(block(dir / "BEFORE.QVK").empty());
  EXPECT_EQ(block(dir / "AFTER.QVK"), block(dir / "BEFORE.QVK"));
}

TEST(ShadeDialogs, TheListingChoiceFollowsGroupingAndKeepsTheWindowInTheHouse) {
  CQVListTypeDlg dlg;
  dlg.m_r.houses = {1, 2};
  dlg.m_r.windowCounts = {3, 1};
  dlg.m_r.turbines = {1, 2, 3};
  // Window 5 is more than either house has. The dialog brings it down to 3, the window count of
  // the first house.
  dlg.m_r.window = 5;
  dlg.m_r.houseChoice = 1;
  dlg.m_nGrouping = 2;
  dlg.OnInitDialog();
  EXPECT_FALSE(dlg.GetDlgItem(CQVListTypeDlg::idAllHouses)->isEnabled());
  EXPECT_FALSE(dlg.GetDlgItem(CQVListTypeDlg::idOneWindow)->isEnabled());
  dlg.GetDlgButton(CQVListTypeDlg::idEachEvent)->click();
  EXPECT_TRUE(dlg.GetDlgItem(CQVListTypeDlg::idAllHouses)->isEnabled());
  EXPECT_TRUE(dlg.GetDlgItem(CQVListTypeDlg::idOneWindow)->isEnabled());
  dlg.GetDlgButton(CQVListTypeDlg::idMerged)->click();
  EXPECT_FALSE(dlg.GetDlgButton(CQVListTypeDlg::idEachEvent)->isChecked());
  EXPECT_EQ(dlg.GetDlgItemText(CQVListTypeDlg::idWindow), "3");
  CQVShutDownDlg shut;
  shut.OnInitDialog();
  shut.GetDlgButton(CQVShutDownDlg::idReset)->click();
  EXPECT_EQ(shut.GetDlgItemText(CQVShutDownDlg::idFormat), kShadeShutdownDefault);
}

TEST(ShadeListingDrawing, OneBandOfInkPerLineAtTheFontsLineSpacing) {
  plat::ScopedScriptedMessages quiet;
  CQVProject project;
  CFlikData run(&project);
  ASSERT_TRUE(run.OnOpenDocument(plat::JoinPath(QV_SAMPLES_DIR, "Sample/ShadowFlicker/KSMP001.QVK")));
  // The listing's text: heading and body, wrapped items with their labels.
  std::vector<std::string> lines = ShadeListingHeader(run, "KSMP001.QVK");
  // Each body item adds one expected line, a wrapped one included, with its label put in front
  // because the item holds label and text apart.
  for (const CListingItem& i : ShadeListingBody(run))
    lines.push_back(i.kind == CListingItem::Wrapped ? i.firstPrefix + i.text : i.text);
  plat::Document doc;
  QWidget parent;
  CQvShadePrint print(&doc, &parent, &run, "KSMP001.QVK");
  qvtest::ExpectOneInkBandPerLine(print, lines, 3, 1400);
}

// The whole list is compared, so a missing, extra or moved entry fails. A 0 stands for a
// separator.
TEST(ShadeToolBar, HoldsTheButtonsAndSeparatorsInTheirOrder) {
  // New, Open, Save | Print | first, previous, next, last window | Help Topics; the buttons'
  // sizes at each icon level are the end-to-end test's.
  EXPECT_EQ(CQvShadeFrame::ToolBarCommands(),
            (std::vector<int>{57600, 57601, 57603, 0, 57607, 0, 32786, 32776, 32775, 32787, 0, 57667}));
}

TEST(ShadeDataDialog, ShowsTheRunAndExportsItsListingAsRuk) {
  plat::ScopedScriptedMessages msgs;
  // The raw pointer is kept only to queue answers and read requests; the service itself is owned
  // by the unique_ptr handed over on the next line. It must not be used once the previous service
  // is put back at the end.
  auto* choices = new plat::ScriptedFileChoiceService;
  auto previous = plat::SetFileChoiceService(std::unique_ptr<plat::FileChoiceService>(choices));
  qvtest::TempDir dir;
  CQVProject project;
  CFlikData run(&project);
  ASSERT_TRUE(run.OnOpenDocument(plat::JoinPath(QV_SAMPLES_DIR, "Sample/ShadowFlicker/KSMP001.QVK")));
  CQvShadeDataDlg dlg(nullptr, &run);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetDlgItemText(4716), "3000 metres");
  EXPECT_EQ(dlg.GetDlgItemText(4724), "2025");
  EXPECT_EQ(dlg.GetDlgItemText(4734), "Not using real World data.");
  EXPECT_EQ(dlg.GetDlgItemText(4711), "410000");
  // Both answers are queued before OnExport, which asks for the format in a message and for the
  // file name through the file choice service.
  msgs->QueueAnswer(plat::IdYes);  // tab-delimited
  choices->QueueAnswer(dir / "KSMP001.RUK");
  dlg.OnExport();
  ASSERT_EQ(choices->Requests().size(), 1u);
  EXPECT_EQ(choices->Requests()[0].defaultExtension, "RUK");
  const std::string text = qvtest::ReadAll(dir / "KSMP001.RUK");
  // rfind with position 0 looks only at the start of the text, so this holds just when the listing
  // begins with these words.
  EXPECT_EQ(text.rfind("Project name", 0), 0u);
  EXPECT_NE(text.find("MAP REGION\r\n"), std::string::npos);
  EXPECT_NE(text.find("Not using real World data.\r\n"), std::string::npos);
  plat::SetFileChoiceService(std::move(previous));
}

TEST(ShadeSheet, BrowseTakesOnlyALayoutThatReadsAndKeepsAFarOneByItsWayThere) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  // Works on a copy of the samples, so the files added below never touch the originals.
  std::filesystem::copy(QV_SAMPLES_DIR, dir.Path(), std::filesystem::copy_options::recursive);
  const std::string site = dir / "Sample";
  // The bad file lies inside the project folder and the far one is a copy of a good layout, so
  // each differs from an acceptable choice in one respect only: its content or its place.
  dir.Write("Sample/Garbage.QVL", "garbage\r\n");
  std::filesystem::create_directories(dir / "Other");
  std::filesystem::copy_file(site + "/Layout1.QVL", dir / "Other/Far.QVL");
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(site + "/Sample.QVP"));
  CQvShadeSheetData values;
  values.projectFolder = site;
  values.project = &project;
  CQVKEditSheet sheet;
  std::string chosen;
  // Captures chosen by reference, so setting that string before each OnBrowse decides what the
  // next browse returns.
  sheet.m_ChooseLayout = [&]() -> std::optional<std::string> { return chosen; };
  sheet.Prepare(values);
  ASSERT_TRUE(sheet.GetSheet()->SetActivePage(0));
  CQvShadeFilePage* page = sheet.FilePage();
  chosen = site + "/Layout1.QVL";
  page->OnBrowse();
  EXPECT_EQ(page->GetDlgItemText(idcShadeLayout), "Layout1.QVL");
  chosen = site + "/Garbage.QVL";
  page->OnBrowse();
  EXPECT_EQ(page->GetDlgItemText(idcShadeLayout), "Layout1.QVL");
  // One from elsewhere is asked about; OK keeps it by its way from the project folder.
  messages->Clear();
  // Clearing first drops whatever the refused layout left behind, so the count of 1 below covers
  // just the question about the folder.
  messages->QueueAnswer(plat::IdOk);
  chosen = dir / "Other/Far.QVL";
  page->OnBrowse();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], chosen + " \n\nis not from the project folder - Continue?");
  // From the Sample folder the way goes up one and down into Other, written with backslashes on
  // any platform.
  EXPECT_EQ(page->GetDlgItemText(idcShadeLayout), "..\\Other\\Far.QVL");
  // Leaving the page is what carries the shown name into the values.
  EXPECT_TRUE(page->OnKillActive());
  EXPECT_EQ(values.LayoutFile, "..\\Other\\Far.QVL");
}

TEST(ShadeDialogs, GraphChoiceAndMapOutputFollowTheirChoices) {
  CQVGraphTypeDlg graph;
  graph.m_r.houses = {1, 2};
  graph.m_r.windowCounts = {2, 0};
  graph.m_r.turbines = {1};
  graph.m_r.housePosition = 5;  // beyond the list: the first house
  graph.OnInitDialog();
  EXPECT_FALSE(graph.GetDlgItem(CQVGraphTypeDlg::idHouses)->isEnabled());
  EXPECT_FALSE(graph.GetDlgItem(CQVGraphTypeDlg::idOneWindow)->isEnabled());
  EXPECT_FALSE(graph.GetDlgItem(CQVGraphTypeDlg::idRealWorld)->isEnabled());
  // One window can be chosen only for one house: the choice opens here, with a first house of two
  // windows, and closes again when All houses is clicked.
  graph.GetDlgButton(CQVGraphTypeDlg::idOneHouse)->click();
  EXPECT_TRUE(graph.GetDlgItem(CQVGraphTypeDlg::idHouses)->isEnabled());
  EXPECT_TRUE(graph.GetDlgItem(CQVGraphTypeDlg::idOneWindow)->isEnabled());
  graph.GetDlgButton(CQVGraphTypeDlg::idAllHouses)->click();
  EXPECT_FALSE(graph.GetDlgItem(CQVGraphTypeDlg::idOneWindow)->isEnabled());
  EXPECT_TRUE(graph.UpdateData(true));
  // The position 5 is corrected in the result too, not just on screen: with two houses in the list
  // it comes back as 0.
  EXPECT_EQ(graph.m_r.housePosition, 0);
  EXPECT_EQ(graph.m_r.windowChoice, 0);

  // The dialog is given just the run's path. It drops the folder and swaps the extension to offer
  // KSMP001.KGM and KSMP001.KTM.
  CQvShadeMapGridDlg map("/site/ShadowFlicker/KSMP001.QVK");
  map.OnInitDialog();
  EXPECT_EQ(map.GetDlgItemText(CQvShadeMapGridDlg::idTotal), "KSMP001.KGM");
  EXPECT_EQ(map.GetDlgItemText(CQvShadeMapGridDlg::idPerTurbine), "KSMP001.KTM");
  EXPECT_EQ(map.GetDlgItemText(CQvShadeMapGridDlg::idViewHeight), "2");
}
