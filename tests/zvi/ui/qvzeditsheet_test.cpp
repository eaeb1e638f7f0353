// The ZVI run-data sheet offscreen over a project with two layouts: its pages in both
// forms, the pages' checks with the focus on the failing field, the cumulative page's
// entries and list, the wind-farm colour page (the radar's shared page), OK taking the
// values back and Cancel discarding them, the wind-farm list dialog, and File > New
// through the new-file dialog and the sheet.
#include "zvi/ui/qvzeditsheet.h"

#include "zvi/ui/listqvdlg.h"
#include "zvi/ui/qvsightnewdialog.h"
#include "zvi/ui/qvsightr5doc.h"
#include "zvi/zvidata.h"
#include "zvi/zvidisplaylist.h"

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "foundation/ui/colourbtn.h"
#include "foundation/ui/qvnewdialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "tests/support/helptopics.h"
#include "tests/support/automationchild.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/zvi/zvifixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Each test starts from a project in a temporary folder holding three layouts, and a run with one
// wind farm. Prepare loads the run into a sheet data object and hands that to the sheet. A test
// then works the page controls, the pages write into the data object, and StoreSheetData carries
// it back to the run. The run therefore keeps its old values until that last step. Tests that call
// the sheet's Run get loading, showing and storing in one call.
class ZviSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    // The current folder belongs to the whole process, so it is remembered here and put back in
    // TearDown for the tests that follow.
    start = plat::CurrentFolder();
    project = zvitest::MakeProject(dir);
    folder = project->GetFolder();
    GetGlobalVars().SetFolder("Project", folder);
    std::vector<std::pair<int32_t, int32_t>> twenty;
    // Eastings run from 3000 to 4900 in steps of 100, all on northing 4200. Several tests depend
    // on the count of 20 and on these positions.
    for (int i = 0; i < 20; ++i) twenty.emplace_back(3000 + 100 * i, 4200);
    zvitest::WriteLayout(project.get(), folder + "/wf1.QVL", twenty);
    zvitest::WriteLayout(project.get(), folder + "/wf2.QVL", {{5000, 5000}});
    zvitest::WriteLayout(project.get(), folder + "/wf3.QVL", {{6000, 5000}});
    run = std::make_unique<CZVIData>(project.get());
    run->ResetData();
    // Entry 0 is the main wind farm. Additional wind farms follow from index 1, which is also the
    // number the pages show for them.
    run->Farms.resize(1);
    run->Farms[0].LayoutFile = "wf1.QVL";
    // Drops whatever was recorded during the set-up, so a test sees just the messages it causes
    // itself.
    messages->Clear();
  }
  void TearDown() override { plat::SetCurrentFolder(start); }

  // The sheet prepared on values loaded from the run for the form.
  void Prepare(int32_t form) {
    // A new data object for each call: values typed in an earlier form are gone unless they were
    // stored to the run first.
    data = std::make_unique<CQvSightSheetData>();
    LoadSheetData(*run, form, false, *data);
    sheet.Prepare(*data);
  }
  plat::PropertySheet& S() { return *sheet.GetSheet(); }
  std::vector<std::string> Titles() {
    std::vector<std::string> t;
    for (int i = 0; i < S().GetPageCount(); ++i) t.push_back(S().GetPage(i)->Title());
    return t;
  }
  // Adds n wind farms after the main one and makes the run cumulative. The first addition uses
  // wf2.QVL and later ones wf3.QVL, so AddFarms(3) gives wf1, wf2, wf3, wf3. Call it before
  // Prepare, which reads the run.
  void AddFarms(int n) {
    for (int k = 1; k <= n; ++k) {
      CZVIFarm f;
      f.LayoutFile = k == 1 ? "wf2.QVL" : "wf3.QVL";
      run->Farms.push_back(f);
    }
    run->Mode = 1;
  }

  qvtest::TempDir dir;
  std::string start, folder;
  std::unique_ptr<CQVProject> project;
  std::unique_ptr<CZVIData> run;
  plat::ScopedScriptedMessages messages;
  CQVZEditSheet sheet;
  std::unique_ptr<CQvSightSheetData> data;
};

TEST_F(ZviSheet, PagesCaptionsAndHelpOfEachForm) {
  qvtest::RecordedHelp help;
  // A reference and not a copy, so the list goes on growing with later help requests, which the
  // final topic check relies on.
  std::vector<int>& opened = help.asked;
  Prepare(1);
  EXPECT_EQ(S().GetWindow()->windowTitle().toStdString(), "ZVI Parameters");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Definition", "Calculation", "Earth's Radius",
                                                "Exclusion Zones", "Cumulative ZVI"}));
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(S().SetActivePage(i)) << i;
    S().PressHelp();
  }
  Prepare(2);
  EXPECT_EQ(S().GetWindow()->windowTitle().toStdString(), "ZVI Display");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Colours && Style", "Region", "Legend", "Circles",
                                                "Symbols && Labels"}));
  S().SetActivePage(0);
  S().PressHelp();
  AddFarms(1);
  // With an additional wind farm and display type 1, the first page of the display form becomes
  // the wind-farm colour page instead of the count page. The display list is built before Prepare,
  // because the sheet's values are loaded from the run.
  run->DisplayType = 1;
  run->m_DisplayList.Build();
  Prepare(2);
  EXPECT_EQ(S().GetPage(0)->Title(), "Colours and Style");
  S().SetActivePage(0);
  S().PressHelp();
  // Seven requests so far: five from the calculation form, then the first page of the display form
  // twice, 330 as the count page and 390 as the colour page.
  EXPECT_EQ(opened, (std::vector<int>{0x20000 + 310, 0x20000 + 320, 0x20000 + 398, 0x20000 + 397,
                                      0x20000 + 380, 0x20000 + 330, 0x20000 + 390}));
  // Every page of the display form too has its topic in the program's help.
  for (int i = 1; i < S().GetPageCount(); ++i) {
    ASSERT_TRUE(S().SetActivePage(i)) << i;
    S().PressHelp();
  }
  qvtest::ExpectHelpTopics("qvsight", opened);
  // Every page object is there in both forms.
  EXPECT_NE(sheet.Find<CQvSightFilePage>(), nullptr);
  // Both pages belong to the calculation form while the sheet now shows the display form, so Find
  // gives a page whether or not it is on the sheet.
  EXPECT_NE(sheet.Find<CQvSightExcZPage>(), nullptr);
  CQvSightSheetData none;
  // A form other than 1 or 2 gives a sheet without pages and no failure.
  none.form = 3;
  sheet.Prepare(none);
  EXPECT_EQ(S().GetPageCount(), 0);
  // Values never loaded from a run: the colour page's list stays empty, also on a preset.
  CQvSightSheetData bare;
  bare.form = 2;
  // Selects the colour page although no wind farm was loaded, so the preset has to cope with a
  // list of zero groups.
  bare.displayType = 1;
  sheet.Prepare(bare);
  ASSERT_TRUE(S().SetActivePage(0));
  sheet.Find<CQvSightColPage>()->OnPreset(CRadarDisplayList::presetStandard);
  EXPECT_EQ(bare.list->GetGroupCount(), 0);
}

TEST_F(ZviSheet, DefinitionChecksKeepThePageOnTheField) {
  // One wrong value per case: the control it is typed into, the text, the expected message, and
  // the control that must get the focus. The last can differ from the first: centre east 3999 with
  // radius 4000 reaches 3999 - 4000 = -1, and the focus goes to 3105, the control that also gets
  // it for a wrong radius.
  struct Case {
    int id;
    const char* text;
    const char* message;
    int focus;
  } const cases[] = {
      {CQvSightFilePage::idRadius, "3999", "Resolution must divide exactly into radius", 3105},
      {CQvSightFilePage::idCentreEast, "3999", "Radius creates negative locations", 3105},
      {CQvSightFilePage::idResolution, "25", "ZVI resolution must not be less than the height data resolution", 3108},
      {CQvSightFilePage::idLayout, "", "A layout file must be specified", 3101},
      {CQvSightFilePage::idLayout, "none.QVL", "Could not find layout file\n\nnone.QVL", 3101},
      {CQvSightFilePage::idRadius, "100001", "Please enter an integer between 1 and 100000.", 3105},
  };
  for (const Case& c : cases) {
    // Preparing inside the loop reloads the values from the unchanged run, so the wrong value of
    // one case cannot reach the next.
    Prepare(1);
    ASSERT_TRUE(S().SetActivePage(0));
    plat::Dialog* page = S().GetPage(0);
    page->SetDlgItemText(c.id, c.text);
    messages->Clear();
    // Changing the page makes the page being left check its fields. A failed check returns false
    // and the sheet stays where it was.
    EXPECT_FALSE(S().SetActivePage(1)) << c.message;
    // An assertion that stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(messages->Texts().empty()) << c.message;
    EXPECT_EQ(messages->Texts().back(), c.message);
    EXPECT_EQ(page->GetWindow()->focusWidget(), page->GetDlgItem(c.focus)) << c.message;
    EXPECT_EQ(S().GetActiveIndex(), 0) << c.message;
  }
}

TEST_F(ZviSheet, DefinitionReadsTheTurbinesAndTheCentre) {
  Prepare(1);
  S().SetActivePage(0);
  auto* file = sheet.Find<CQvSightFilePage>();
  // The centre comes from the layout's turbines: east lies midway between 3000 and 4900, which is
  // 3950, and north is 4200 for all of them.
  file->OnInitialiseCentre();
  EXPECT_EQ(file->GetDlgItemText(CQvSightFilePage::idCentreEast), "3950");
  EXPECT_EQ(file->GetDlgItemText(CQvSightFilePage::idCentreNorth), "4200");
  // Radius 4000 would reach below 0 from there.
  file->SetDlgItemText(CQvSightFilePage::idRadius, "3000");
  ASSERT_TRUE(S().SetActivePage(1));
  EXPECT_EQ(data->turbineIds.size(), 20u);
  // The calculation page offers them; position 2 is CountNumber 3.
  auto* calc = sheet.Find<CQvSightCalcPage>();
  auto* idents = static_cast<QComboBox*>(calc->GetDlgItem(CQvSightCalcPage::idIdents));
  ASSERT_EQ(idents->count(), 20);
  // The list is filled but stays disabled until the single-turbine box is ticked.
  EXPECT_FALSE(idents->isEnabled());
  // click() acts like the user and emits clicked(), which setChecked() would not do.
  static_cast<QAbstractButton*>(calc->GetDlgItem(CQvSightCalcPage::idSingleTurbine))->click();
  EXPECT_TRUE(idents->isEnabled());
  idents->setCurrentIndex(2);
  // Multiple wind farms: the single turbine goes off and cannot be ticked.
  static_cast<QAbstractButton*>(calc->GetDlgItem(CQvSightCalcPage::idMultiple))->click();
  EXPECT_FALSE(calc->GetDlgItem(CQvSightCalcPage::idSingleTurbine)->isEnabled());
  static_cast<QAbstractButton*>(calc->GetDlgItem(CQvSightCalcPage::idSingle))->click();
  // Choosing multiple wind farms took the tick away, so the box is ticked and the turbine picked
  // once more after going back to a single one.
  static_cast<QAbstractButton*>(calc->GetDlgItem(CQvSightCalcPage::idSingleTurbine))->click();
  idents->setCurrentIndex(2);
  S().PressFinish();
  // Comparing with an empty vector makes a failure print the unexpected messages, which a plain
  // empty() check would not.
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{});
  // The values are stored below only if the sheet closed with OK, so any other result ends the
  // test here.
  ASSERT_EQ(S().GetWindow()->result(), plat::IdOk);
  StoreSheetData(*data, *run);
  EXPECT_EQ(run->CountNumber, 3);
  EXPECT_EQ(run->CentreEast, 3950);
  EXPECT_EQ(run->Radius, 3000);
  // The hidden count page's automatic groups follow: one turbine counted, one group.
  EXPECT_EQ(run->Groups[0].From, 1);
  EXPECT_EQ(run->Groups[0].To, 1);
  EXPECT_EQ(run->Groups[1].To, 0);
}

TEST_F(ZviSheet, BrowseStoresLayoutsRelativeToTheProject) {
  fs::create_directories(folder + "/Other");
  zvitest::WriteLayout(project.get(), folder + "/Other/far.QVL", {{4000, 4000}});
  std::string chosen = folder + "/wf2.QVL";
  // Takes the place of the file dialog. It captures chosen by reference, so assigning a new path
  // below changes what the next browse returns.
  sheet.m_ChooseLayout = [&]() -> std::optional<std::string> { return chosen; };
  Prepare(1);
  ASSERT_TRUE(S().SetActivePage(0));
  auto* file = sheet.Find<CQvSightFilePage>();
  file->OnBrowse();
  // A file directly in the project folder is stored by its bare name, and no question is asked.
  EXPECT_EQ(file->GetDlgItemText(CQvSightFilePage::idLayout), "wf2.QVL");
  EXPECT_TRUE(messages->Texts().empty());
  chosen = folder + "/Other/far.QVL";
  // The answer is queued before the call because the question is raised inside OnBrowse. Cancel
  // must leave the earlier layout in the field.
  messages->QueueAnswer(plat::IdCancel);
  file->OnBrowse();
  EXPECT_EQ(file->GetDlgItemText(CQvSightFilePage::idLayout), "wf2.QVL");
  EXPECT_EQ(messages->Texts().back(), chosen + " \n\nis not from the project folder - Continue?");
  messages->QueueAnswer(plat::IdOk);
  file->OnBrowse();
  // A subfolder already counts as outside the project folder. After OK the path is stored relative
  // to the project, with a leading dot and backslashes, although it was chosen with forward
  // slashes.
  EXPECT_EQ(file->GetDlgItemText(CQvSightFilePage::idLayout), ".\\Other\\far.QVL");
  ASSERT_TRUE(S().SetActivePage(1));
  EXPECT_EQ(data->LayoutFile, ".\\Other\\far.QVL");
}

TEST_F(ZviSheet, CountGroupsCustomAndCumulativeGradient) {
  Prepare(2);
  ASSERT_TRUE(S().SetActivePage(0));
  auto* opt = sheet.Find<CQvSightOptPage>();
  // Row controls have consecutive ids, so + 3 is the fourth row. It ends at 20, the number of
  // turbines in wf1.QVL.
  EXPECT_EQ(opt->GetDlgItemText(CQvSightOptPage::idTo0 + 3), "20");  // automatic: 16-20
  EXPECT_FALSE(opt->GetDlgItem(CQvSightOptPage::idFrom0)->isEnabled());
  static_cast<QAbstractButton*>(opt->GetDlgItem(CQvSightOptPage::idCustom))->click();
  EXPECT_TRUE(opt->GetDlgItem(CQvSightOptPage::idFrom0)->isEnabled());
  // The second row now runs from 5 to 3. The check must refuse it and put the focus on the From
  // field of that same row, not on the first row.
  opt->SetDlgItemText(CQvSightOptPage::idFrom0 + 1, "5");
  opt->SetDlgItemText(CQvSightOptPage::idTo0 + 1, "3");
  EXPECT_FALSE(S().SetActivePage(1));
  EXPECT_EQ(messages->Texts().back(), "Last cannot be less then first");
  EXPECT_EQ(opt->GetWindow()->focusWidget(), opt->GetDlgItem(CQvSightOptPage::idFrom0 + 1));
  // A cumulative run offers no gradient and stores none.
  AddFarms(1);
  // Set directly on the run to show that loading a cumulative run drops the gradient: the page
  // shows 0 although the run holds 40.
  run->Decay = 40;
  run->DecayBands = 1;
  Prepare(2);
  ASSERT_TRUE(S().SetActivePage(0));
  opt = sheet.Find<CQvSightOptPage>();
  EXPECT_FALSE(opt->GetDlgItem(CQvSightOptPage::idDecay)->isEnabled());
  EXPECT_EQ(opt->GetDlgItemText(CQvSightOptPage::idDecay), "0");
  EXPECT_TRUE(opt->GetDlgItem(CQvSightOptPage::idMainVisible)->isEnabled());
  S().PressFinish();
  // Storing writes the zeros over the run's 40 and 1, even though nobody touched the disabled
  // field.
  StoreSheetData(*data, *run);
  EXPECT_EQ(run->Decay, 0);
  EXPECT_EQ(run->DecayBands, 0);
}

TEST_F(ZviSheet, OkTakesTheValuesBackAndCancelDiscardsThem) {
  project->m_nEarthRadiusKM = 6000;
  // Replaces the modal loop: it gets the prepared sheet, works it as a user would, and returns the
  // window's result, from which Run tells OK from Cancel.
  sheet.m_RunModal = [](plat::PropertySheet& s) {
    s.SetActivePage(2);
    // Takes the project's earth radius, 6000, onto the page. The run still has 6370.
    static_cast<CQvSightEarthPage*>(s.GetPage(2))->OnReset();
    s.PressCancel();
    return s.GetWindow()->result();
  };
  // Run returns false on Cancel and leaves the run as it was, so the 6000 on the page is lost.
  EXPECT_FALSE(sheet.Run(1, *run, false));
  EXPECT_EQ(run->RadiusKM, 6370);
  sheet.m_RunModal = [](plat::PropertySheet& s) {
    s.SetActivePage(2);
    static_cast<CQvSightEarthPage*>(s.GetPage(2))->OnReset();
    s.SetActivePage(3);
    // Choice 1 stores block size 500 whatever was typed.
    s.GetPage(3)->SetDlgItemText(CQvSightExcZPage::idBlockSize, "300");
    static_cast<QAbstractButton*>(s.GetPage(3)->GetDlgItem(CQvSightExcZPage::idChoice0 + 1))->click();
    // EXPECT is used here because a fatal ASSERT needs a function returning void, and this lambda
    // returns a result.
    EXPECT_FALSE(s.GetPage(3)->GetDlgItem(CQvSightExcZPage::idBlockSize)->isEnabled());
    s.PressFinish();
    return s.GetWindow()->result();
  };
  EXPECT_TRUE(sheet.Run(1, *run, false));
  EXPECT_EQ(run->RadiusKM, 6000);
  EXPECT_EQ(run->ExcBoundary, 1);
  EXPECT_EQ(run->ExcBlockSize, 500);
  EXPECT_TRUE(run->m_bTurbineHeightFlag);
}

TEST_F(ZviSheet, CumulativeEntriesMovesAndLeaving) {
  AddFarms(3);
  // Index 2 is additional wind farm 2, so entries 1 and 3 have existing files and the middle one
  // does not.
  run->Farms[2].LayoutFile = "gone.QVL";
  Prepare(1);
  ASSERT_TRUE(S().SetActivePage(4));
  auto* cum = sheet.Find<CQvSightCumPage>();
  EXPECT_EQ(cum->m_nShown, 1);
  EXPECT_EQ(cum->GetDlgItemText(CQvSightCumPage::idLayout), "wf2.QVL");
  EXPECT_FALSE(cum->GetDlgItem(CQvSightCumPage::idPrev)->isEnabled());
  cum->SetDlgItemText(CQvSightCumPage::idHub, "75");
  cum->OnNext();
  EXPECT_EQ(cum->m_nShown, 2);
  // Moving on writes the fields of the entry being left into the tables. Their index is the entry
  // number, so entry 1 is at [1].
  EXPECT_EQ(data->farms.HubHeight[1], 75.0f);
  // The missing file of entry 2 stops the move on.
  cum->OnNext();
  // The move is refused and the page stays on the entry with the missing file, so that it can be
  // corrected in place.
  EXPECT_EQ(cum->m_nShown, 2);
  EXPECT_EQ(messages->Texts().back(), "Could not find layout file\n\ngone.QVL");
  cum->SetDlgItemText(CQvSightCumPage::idLayout, "wf3.QVL");
  cum->OnNext();
  EXPECT_EQ(cum->m_nShown, 3);
  // Leaving checks every entry: entry 2 is fine now.
  data->farms.LayoutFile[1] = "gone.QVL";
  messages->Clear();
  EXPECT_FALSE(cum->OnKillActive());
  // Entry 3 was showing and is valid, but leaving also checks the hidden entries. The page jumps
  // to the first one that fails.
  EXPECT_EQ(cum->m_nShown, 1);
  EXPECT_EQ(messages->Texts().back(), "Could not find layout file\n\ngone.QVL");
  // Typing 0 empties the shown entry and disables the file; the tables keep theirs.
  auto* count = static_cast<QLineEdit*>(cum->GetDlgItem(CQvSightCumPage::idCount));
  count->setText("0");
  cum->OnCountChanged();
  EXPECT_EQ(cum->m_nShown, 0);
  EXPECT_FALSE(cum->GetDlgItem(CQvSightCumPage::idLayout)->isEnabled());
  EXPECT_EQ(data->farms.LayoutFile[3], "wf3.QVL");
  // The table still holds gone.QVL for entry 1, but with a count of 0 no entry is in use and
  // nothing stops the page being left.
  EXPECT_TRUE(cum->OnKillActive());
  S().PressFinish();
  // The left side does the storing and always runs; the count is looked at only if it returns
  // false. What matters is the next line: of four wind farms, just the main one is left.
  EXPECT_TRUE(StoreSheetData(*data, *run) || run->NoOfQuorvanes() == 1);
  EXPECT_EQ(run->NoOfQuorvanes(), 1);
}

TEST_F(ZviSheet, CumulativeListReportsAChange) {
  AddFarms(2);
  Prepare(1);
  // Runs the real list dialog without its modal loop. Count and tables are passed by pointer and
  // updated by Store, whose result tells the page whether anything changed.
  sheet.Find<CQvSightCumPage>()->m_RunList = [](int32_t* n, CZVIFarmTables* t, bool* changed) {
    CListQVDlg dlg;
    dlg.Load(*n, *t);
    // Switches off the question before a deletion, so no answer has to be queued.
    dlg.m_bConfirm = 0;
    dlg.OnInitDialog();
    // The list is filled by OnInitDialog, so a row can be selected only after it. Row 0 is
    // additional wind farm 1, with wf2.QVL.
    dlg.GetList()->setCurrentItem(dlg.GetList()->topLevelItem(0));
    dlg.OnDelete();
    *changed = dlg.Store(n, t);
    return true;
  };
  ASSERT_TRUE(S().SetActivePage(4));
  auto* cum = sheet.Find<CQvSightCumPage>();
  cum->OnNext();
  EXPECT_EQ(cum->m_nShown, 2);
  cum->OnEditList();
  EXPECT_EQ(data->additional, 1);
  // Entry 2 was showing but no longer exists. The page falls back to entry 1, which now holds
  // wf3.QVL because the later entry moved up.
  EXPECT_EQ(cum->m_nShown, 1);
  EXPECT_EQ(cum->GetDlgItemText(CQvSightCumPage::idLayout), "wf3.QVL");
  EXPECT_EQ(cum->GetDlgItemText(CQvSightCumPage::idCount), "1");
}

class ZviColours : public ZviSheet {
 protected:
  // farms includes the main one, so Make(3) adds two. The display list is built for that number
  // before Prepare loads it, and col is then the page of this very sheet.
  void Make(int farms) {
    AddFarms(farms - 1);
    run->DisplayType = 1;
    run->m_DisplayList.Build();
    Prepare(2);
    ASSERT_TRUE(S().SetActivePage(0));
    col = sheet.Find<CQvSightColPage>();
  }
  // The list being edited on the sheet. The run has its own m_DisplayList, which is compared after
  // StoreSheetData.
  CRadarDisplayList& List() { return *data->list; }
  CQvSightColPage* col = nullptr;
};

TEST_F(ZviColours, HatchingOffMakesEveryGroupSolidOnEveryRowPage) {
  Make(4);
  // One group for each non-empty combination of wind farms: 2^4 - 1 = 15. The four single farms
  // come first, so row 4 is the first pair.
  ASSERT_EQ(List().GetGroupCount(), 15);
  EXPECT_EQ(col->GetDlgItemText(3901 + 4), "1 + 2");  // rows show the numbers text
  EXPECT_FALSE(col->GetDlgItem(CGroupColourPage::idPrev)->isEnabled());
  EXPECT_TRUE(col->GetDlgItem(CGroupColourPage::idNext)->isEnabled());
  // OnUseHatching switches between the two states, so it is called only if hatching is off, to
  // start from a known state.
  if (!List().UseHatch) col->OnUseHatching();
  // The window is not shown in these tests, where isVisible() would be false. isVisibleTo() tells
  // whether the control would appear along with its window.
  EXPECT_TRUE(col->GetDlgItem(CGroupColourPage::idStyleHead)->isVisibleTo(col->GetWindow()));
  EXPECT_TRUE(col->GetDlgItem(3925)->isVisibleTo(col->GetWindow()));       // a single farm's style
  EXPECT_FALSE(col->GetDlgItem(3925 + 5)->isVisibleTo(col->GetWindow()));  // a pair's never
  EXPECT_TRUE(col->GetDlgItem(3941)->isEnabled());
  EXPECT_FALSE(col->GetDlgItem(3941 + 5)->isEnabled());  // pairs only with custom blending
  // Gives all 15 groups a style other than 1, so the loop below proves that groups beyond the
  // visible rows are changed as well.
  List().Style.assign(List().Style.size(), 514);
  col->OnUseHatching();
  for (int32_t style : List().Style) EXPECT_EQ(style, 1);
  EXPECT_FALSE(col->GetDlgItem(CGroupColourPage::idStyleHead)->isVisibleTo(col->GetWindow()));
  col->OnNext();
  // The page has eight rows, so groups 0 to 7 come first and 8 to 14 follow. That fills seven
  // rows, and the eighth is hidden.
  EXPECT_EQ(data->firstGroup, 8);
  EXPECT_EQ(data->lastGroup, 14);
  EXPECT_FALSE(col->GetDlgItem(3901 + 7)->isVisibleTo(col->GetWindow()));
  EXPECT_FALSE(col->GetDlgItem(CGroupColourPage::idNext)->isEnabled());
}

TEST_F(ZviColours, RgbPresetWithThreeFarmsPaintsTheAllThreeGroupOrange) {
  Make(3);
  col->OnPreset(CRadarDisplayList::presetThreeColour);
  // The preset also turns custom blending on, which the box must show and which disables the
  // update button.
  EXPECT_EQ(List().Custom, 1);
  EXPECT_TRUE(static_cast<QAbstractButton*>(col->GetDlgItem(CGroupColourPage::idCustom))->isChecked());
  EXPECT_FALSE(col->GetDlgItem(CGroupColourPage::idUpdate)->isEnabled());
  // The last row's button shows the colour of the group of all three: orange.
  auto* button = static_cast<CColourBtn*>(col->GetDlgItem(3909 + 6));
  ASSERT_TRUE(button->isEnabled());
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the image is read, so the drawing is finished by
    // then.
    QPainter painter(&image);
    button->DrawItem(painter, QRect(0, 0, 40, 20), true, false);
  }
  // The mask drops the alpha byte of the pixel. FF8000 is red 255, green 128, blue 0, read in the
  // middle of the button, away from its border.
  EXPECT_EQ(image.pixel(20, 10) & 0xFFFFFF, 0xFF8000u);
  // Switching custom blending off asks; No keeps it.
  messages->QueueAnswer(plat::IdNo);
  col->OnCustom();
  EXPECT_EQ(List().Custom, 1);
  EXPECT_EQ(messages->Messages().back().icon, plat::Icon::Question);
  messages->QueueAnswer(plat::IdYes);
  col->OnCustom();
  EXPECT_EQ(List().Custom, 0);
  // Blended again by OR from red, green and blue: white.
  col->OnBlend(1);
  // FF0000, 00FF00 and 0000FF combined by OR give FFFFFF. With three wind farms there are 2^3 - 1
  // = 7 groups, and index 6 is the one with all three.
  EXPECT_EQ(List().Colour[6] & 0xFFFFFF, 0xFFFFFF);
}

TEST_F(ZviColours, OnlyWhereTheMainFarmIsVisibleAndTakenBackOnOk) {
  Make(2);
  auto* main = static_cast<QAbstractButton*>(col->GetDlgItem(CQvSightColPage::idMainOnly));
  main->click();
  // Two wind farms give three groups: 0 the main farm alone, 1 the second alone, 2 both. The
  // option hides the one group without the main farm.
  EXPECT_EQ(List().Show[1], 0);  // wind farm 2 alone
  EXPECT_EQ(List().Show[2], 1);  // both
  S().PressFinish();
  StoreSheetData(*data, *run);
  // The choice is kept as a bit of DisplayType beside the 1 set in Make, hence the mask instead of
  // a comparison with the whole value.
  EXPECT_EQ(run->DisplayType & 2, 2);
  EXPECT_EQ(run->m_DisplayList.Show[1], 0);
}

TEST_F(ZviSheet, RegionRelativeInitialiseAndChecks) {
  Prepare(2);
  ASSERT_TRUE(S().SetActivePage(1));
  auto* map = sheet.Find<CQvSightMapPage>();
  // The values start out relative to the centre. With centre 4000 and radius 4000, the west edge 0
  // shows as 0 - 4000 = -4000.
  EXPECT_EQ(map->GetDlgItemText(CQvSightMapPage::idWest), "-4000");
  EXPECT_FALSE(map->GetDlgItem(CQvSightMapPage::idPerFarm)->isEnabled());
  // 4000 - 4001 = -1, so the check works on the absolute location although the field is relative.
  map->SetDlgItemText(CQvSightMapPage::idWest, "-4001");
  EXPECT_FALSE(S().SetActivePage(2));
  EXPECT_EQ(messages->Texts().back(), "Absolute location cannot be less than 0");
  static_cast<QAbstractButton*>(map->GetDlgItem(CQvSightMapPage::idRelative))->click();
  map->OnInitialise(false);
  // With relative switched off, initialising gives the square around the centre in absolute
  // values: 4000 - 4000 = 0 and 4000 + 4000 = 8000.
  EXPECT_EQ(map->GetDlgItemText(CQvSightMapPage::idWest), "0");
  EXPECT_EQ(map->GetDlgItemText(CQvSightMapPage::idNorth), "8000");
  map->SetDlgItemText(CQvSightMapPage::idEast, "8010");
  EXPECT_FALSE(S().SetActivePage(2));
  EXPECT_EQ(messages->Texts().back(), "Spacing must divide exactly into (east - west)");
  map->SetDlgItemText(CQvSightMapPage::idEast, "7000");
  ASSERT_TRUE(S().SetActivePage(2));
  EXPECT_EQ(data->East, 7000);  // absolute
}

TEST_F(ZviSheet, CirclesAndLegendPages) {
  run->LineType = 1;
  AddFarms(3);
  run->DisplayType = 1;
  run->CumulativeType = 4;
  run->m_DisplayList.Build();
  Prepare(2);
  ASSERT_TRUE(S().SetActivePage(3));
  auto* circ = sheet.Find<CQvSightCircPage>();
  // Given out of order and with 500 twice, to show that a repeated radius is dropped and that
  // sorting is by number: as text, 1000 would come before 500.
  for (const char* r : {"1000", "500", "2000", "500"}) {
    circ->SetDlgItemText(CQvSightCircPage::idEntry, r);
    circ->OnAdd();
  }
  auto* list = static_cast<QListWidget*>(circ->GetDlgItem(CQvSightCircPage::idList));
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text().toStdString(), "500");
  EXPECT_EQ(list->item(2)->text().toStdString(), "2000");
  circ->SetDlgItemText(CQvSightCircPage::idEntry, "0");
  circ->OnAdd();
  EXPECT_EQ(messages->Texts().back(), "Radius must be greater than 0");
  EXPECT_EQ(static_cast<QComboBox*>(circ->GetDlgItem(CQvSightCircPage::idLineType))->currentText(),
            "Dash");
  ASSERT_TRUE(S().SetActivePage(2));
  auto* leg = sheet.Find<CQvSightLegPage>();
  EXPECT_FALSE(leg->GetDlgItem(CQvSightLegPage::idType0 + 4)->isEnabled());
  EXPECT_TRUE(leg->GetDlgItem(CQvSightLegPage::idType0)->isEnabled());
  S().PressFinish();
  StoreSheetData(*data, *run);
  // Neither starting value is kept. Line type 1 comes back as 2, matching the Dash shown, and
  // cumulative type 4, not offered for this display, comes back as 1.
  EXPECT_EQ(run->LineType, 2);
  EXPECT_EQ(run->CumulativeType, 1);
  EXPECT_EQ(run->CircleRadii, (std::vector<int32_t>{500, 1000, 2000}));
}

TEST_F(ZviSheet, SymbolsPerWindFarm) {
  AddFarms(1);
  Prepare(2);
  ASSERT_TRUE(S().SetActivePage(4));
  auto* sym = sheet.Find<CQvSightSymPage>();
  auto* symbols = static_cast<QComboBox*>(sym->GetDlgItem(CQvSightSymPage::idSymbols));
  // Stops the test if the count differs, since the next line looks at the last entry, index 13.
  // Symbol numbers start at 1 and list positions at 0.
  ASSERT_EQ(symbols->count(), 14);
  EXPECT_FALSE(symbols->itemIcon(13).isNull());
  EXPECT_EQ(symbols->currentIndex(), 8);  // symbol 9 by default
  EXPECT_EQ(sym->GetDlgItemText(CQvSightSymPage::idHeading), "Main wind farm");
  EXPECT_TRUE(sym->GetDlgItem(CQvSightSymPage::idPosition0 + 1)->isEnabled());
  sym->SetDlgItemText(CQvSightSymPage::idLabel, "North");
  // Moving on must keep the label typed for the main wind farm, which is checked in the run at the
  // end.
  sym->OnNext();
  EXPECT_EQ(sym->GetDlgItemText(CQvSightSymPage::idHeading), "Additional wind farm number 1");
  EXPECT_EQ(sym->GetDlgItemText(CQvSightSymPage::idLayout), "wf2.QVL");
  EXPECT_FALSE(sym->GetDlgItem(CQvSightSymPage::idPosition0 + 1)->isEnabled());
  sym->SetDlgItemText(CQvSightSymPage::idSize, "0");
  sym->OnPrev();  // refused: the size is out of range
  // 0 is the main wind farm and 1 the first additional one, so the page has not moved.
  EXPECT_EQ(sym->m_nCurrent, 1);
  sym->SetDlgItemText(CQvSightSymPage::idSize, "55");
  // Finishing while wind farm 1 is showing must store its size too, not just the values kept by an
  // earlier move.
  S().PressFinish();
  StoreSheetData(*data, *run);
  EXPECT_EQ(run->Farms[0].QuorvaneLabel, "North");
  EXPECT_EQ(run->Farms[1].SymbolSize, 55);
}

TEST(ZviListDialog, ChangeAndDeleteWithConfirm) {
  plat::ScopedScriptedMessages messages;
  CZVIFarmTables page;
  // The tables are used from index 1, so the index equals the wind farm number, while the list
  // rows start at 0.
  for (int k = 1; k <= 3; ++k) page.LayoutFile[k] = "f" + std::to_string(k) + ".QVL";
  page.LayoutFile[4] = "beyond.QVL";  // not in use: reset by the load
  {
    CListQVDlg unset;
    // Without a Load first, the dialog reports the missing data and shows an empty list.
    unset.OnInitDialog();
    EXPECT_EQ(messages->Texts().back(), "The wind farm data has not been set.");
    EXPECT_EQ(unset.GetList()->topLevelItemCount(), 0);
  }
  CListQVDlg dlg;
  dlg.Load(3, page);
  dlg.OnInitDialog();
  ASSERT_EQ(dlg.GetList()->topLevelItemCount(), 3);
  EXPECT_EQ(dlg.GetList()->headerItem()->text(1).toStdString(), "Wind Farm - click on ID to select");
  EXPECT_EQ(dlg.GetList()->topLevelItem(2)->text(1).toStdString(), "f3.QVL");
  messages->Clear();
  dlg.OnDelete();
  EXPECT_EQ(messages->Texts().back(), "Click on the additional wind farm ID to select one to delete");
  // Row 1 is wind farm 2, the number the question must name.
  dlg.GetList()->setCurrentItem(dlg.GetList()->topLevelItem(1));
  messages->QueueAnswer(plat::IdNo);
  dlg.OnDelete();
  EXPECT_EQ(messages->Texts().back(), "Are you sure you want to delete wind farm 2");
  EXPECT_EQ(dlg.GetList()->topLevelItemCount(), 3);
  messages->QueueAnswer(plat::IdYes);
  dlg.OnDelete();
  ASSERT_EQ(dlg.GetList()->topLevelItemCount(), 2);
  EXPECT_EQ(dlg.GetList()->topLevelItem(1)->text(1).toStdString(), "f3.QVL");
  EXPECT_EQ(dlg.m_nSelected, 1);  // the row now at the same place
  EXPECT_EQ(dlg.GetDlgItemText(CListQVDlg::idCount), "2");
  // Raising the count shows free entries; the tables are untouched.
  dlg.m_RunCount = [](int32_t* n) {
    *n = 4;
    return true;
  };
  // The new count comes from m_RunCount. Refilling the list for it also drops the selection, hence
  // -1 below.
  dlg.OnChange();
  ASSERT_EQ(dlg.GetList()->topLevelItemCount(), 4);
  EXPECT_EQ(dlg.GetList()->topLevelItem(3)->text(1).toStdString(), "");
  EXPECT_EQ(dlg.m_nSelected, -1);
  int32_t n = 3;
  // Store writes the count and tables through its pointers and returns whether they changed. n
  // starts at 3 so that the 4 is seen to come from the dialog.
  EXPECT_TRUE(dlg.Store(&n, &page));
  EXPECT_EQ(n, 4);
  EXPECT_EQ(page.LayoutFile[2], "f3.QVL");
  EXPECT_EQ(page.LayoutFile[4], "");
  CListQVDlg same;
  same.Load(4, page);
  // Loading and storing without an edit reports no change.
  EXPECT_FALSE(same.Store(&n, &page));
}

// File > New over the sample project through the real new-file dialog and sheet.
class ZviNewRun : public ::testing::Test {
 protected:
  void SetUp() override {
    start = plat::CurrentFolder();
    // The tests write into the project, so they work on a copy of the samples and leave the
    // originals alone.
    fs::copy(QV_SAMPLES_DIR, dir.Path(), fs::copy_options::recursive);
    folder = dir / "Sample";
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on a
    // project that did not open.
    ASSERT_TRUE(project.OnOpenDocument(folder + "/Sample.QVP"));
    module = folder + "/ZVI";
    fs::create_directories(module + "/Results");
    GetGlobalVars().SetFolder("Project", folder);
    GetGlobalVars().SetFolder("Module", module);
    plat::SetCurrentFolder(folder);
    doc = std::make_unique<CQvSightR5Doc>(project);
    ASSERT_TRUE(doc->OnNewDocument());
    messages->Clear();
  }
  void TearDown() override {
    // The document was made on the project, so it goes first, while that still exists. The folder
    // is then restored before the members, including the temporary folder, are destroyed.
    doc.reset();
    plat::SetCurrentFolder(start);
  }
  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string start, folder, module;
  CQVProject project;
  plat::ScopedScriptedMessages messages;
  std::unique_ptr<CQvSightR5Doc> doc;
};

TEST_F(ZviNewRun, GeneratedNameAndTheSheetWriteTheRunFile) {
  // The highest number in use is 7, so the generated name is ZSMP008; the gap from 2 to 6 is not
  // filled.
  for (const char* f : {"ZSMP001.QVZ", "ZSMP007.QVZ"}) dir.Write(std::string("Sample/ZVI/") + f, "");
  auto dialog = std::make_unique<CQvSightNewDialog>();
  dialog->m_RunModal = [](qvdlg::CQVNewDialog& d) {
    d.OnInitDialog();
    d.OnGenerate();
    d.SetDlgItemText(qvdlg::CQVNewDialog::idTitle, "Eastern view");
    d.OnOK();
    return d.GetWindow()->result();
  };
  doc->SetNewDialog(std::move(dialog));
  // The layout the new run starts with. It must turn up as the first wind farm in the written
  // file.
  doc->SetDesignerLayout("Layout1.QVL");
  auto sheet = std::make_unique<CQVZEditSheet>();
  // Filled in by the hook, so a count of 0 afterwards would show that the sheet was not run at
  // all.
  int pages = 0;
  sheet->m_RunModal = [&](plat::PropertySheet& s) {
    pages = s.GetPageCount();
    s.SetActivePage(0);
    s.GetPage(0)->SetDlgItemText(CQvSightFilePage::idViewHeight, "2.5");
    s.PressFinish();
    return s.GetWindow()->result();
  };
  doc->SetSheet(std::move(sheet));
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(pages, 5);
  EXPECT_TRUE(doc->IsRunOpen());
  EXPECT_EQ(doc->GetRunFileName(), "ZSMP008.QVZ");
  // A separate run object reads the file back, so the checks are on what was written to disk and
  // not on the document's memory.
  CZVIData written(&project);
  ASSERT_TRUE(written.OnOpenDocument(module + "/ZSMP008.QVZ"));
  EXPECT_EQ(written.m_header.Title, "Eastern view");
  EXPECT_EQ(written.ViewHeight, 2.5f);
  ASSERT_EQ(written.NoOfQuorvanes(), 1);
  EXPECT_EQ(written.Farms[0].LayoutFile, "Layout1.QVL");
  // The region of a new run is the square around its centre.
  EXPECT_EQ(written.East - written.West, 2 * written.Radius);
}

TEST_F(ZviNewRun, DisplayEditKeepsTheStoredResultsAndRewritesTheirCopy) {
  auto sheet = std::make_unique<CQVZEditSheet>();
  // The document takes ownership of the sheet, so this plain pointer is kept to replace the hook
  // between the two edits.
  CQVZEditSheet* s = sheet.get();
  doc->SetSheet(std::move(sheet));
  CZVIData& run = doc->GetRunData();
  run.SetProjectName(project.GetProjectName());
  run.Farms.resize(1);
  run.Farms[0].LayoutFile = "Layout1.QVL";
  ASSERT_TRUE(run.OnSaveDocument(module + "/RUN1.QVZ", true));
  ASSERT_TRUE(doc->OnOpenDocument(module + "/RUN1.QVZ"));
  dir.Write("Sample/ZVI/Results/RUN1.ZVI", "IIDAGD01");
  ASSERT_TRUE(doc->GetRunData().OnSaveDocument(module + "/Results/RUN1.Z00", true));
  // The copy under Results was saved from the same run object, so its path is set back to the run
  // file before editing.
  doc->GetRunData().SetPathName(module + "/RUN1.QVZ");
  doc->GetRunData().SetResultNames(folder, "RUN1.QVZ");
  s->m_RunModal = [](plat::PropertySheet& sh) {
    sh.SetActivePage(2);
    sh.GetPage(2)->SetDlgItemText(CQvSightLegPage::idTitle, "Seen");
    sh.PressFinish();
    return sh.GetWindow()->result();
  };
  // The legend title affects the display alone: the results stay valid and their copy is rewritten
  // with the new title, read back from the file below.
  ASSERT_TRUE(doc->OnEditDisplayData());
  CZVIData copy(&project);
  ASSERT_TRUE(copy.OnOpenDocument(module + "/Results/RUN1.Z00"));
  EXPECT_EQ(copy.LegendTitle, "Seen");
  // A calculation value drops the copy.
  s->m_RunModal = [](plat::PropertySheet& sh) {
    sh.SetActivePage(0);
    sh.GetPage(0)->SetDlgItemText(CQvSightFilePage::idViewHeight, "2.5");
    sh.PressFinish();
    return sh.GetWindow()->result();
  };
  ASSERT_TRUE(doc->OnEditRunData());
  EXPECT_FALSE(plat::PathExists(module + "/Results/RUN1.Z00"));
}

}  // namespace
