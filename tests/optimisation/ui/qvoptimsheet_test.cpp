// The optimisation run-data sheet: the Houses and Noise pages' paging, rows and range
// checks as the user meets them, and the sheet's pages over the sample run.
#include "optimisation/ui/qvoptimsheet.h"

#include "datadocs/project/qvproject.h"
#include "designer/rundata/qvoptimdata.h"
#include "optimisation/placerunlisting.h"
#include "optimisation/ui/qvoptimdatadlg.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "tests/support/helptopics.h"
#include "tests/support/qtapp.h"
#include "tests/support/samplecopy.h"
#include "tests/support/testpaths.h"
#include "tests/datadocs/streamio.h"

#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The assertion returns from this helper alone, so after a refused entry the calling test runs on
// and its later checks fail as well.
void TypeInto(plat::Dialog& page, int id, const std::string& text) {
  ASSERT_TRUE(plat::TypeIntoControl(page.GetDlgItem(id), text));
}

// isHidden() reports a control's own hidden state, so it works on pages whose window is never
// shown; isVisible() would be false for every control there.
bool IsShown(plat::Dialog& page, int id) { return !page.GetDlgItem(id)->isHidden(); }

// The ids run on from first, so house number k has id first + k - 1. With first = 101, house 11
// has id 111, and a label that mixed up number and id would be noticed.
std::vector<int32_t> HouseIds(int count, int32_t first) {
  std::vector<int32_t> ids;
  for (int i = 0; i < count; ++i) ids.push_back(first + i);
  return ids;
}

}  // namespace

// Ten rows show 23 houses in three views that start at houses 1, 11 and 21. Values are typed on
// the first and last views and read back after paging away, so paging has to keep what was typed
// before it refills the rows.
TEST(OptimSheet, HousesPagePagesThroughTwentyThreeHouses) {
  plat::ScopedScriptedMessages msgs;
  const std::vector<int32_t> ids = HouseIds(23, 101);
  COptimHousePage page;
  // The page holds a pointer to the list, so the list is declared first and outlives the page.
  page.m_pHouseIds = &ids;
  page.m_nApply = 1, page.m_nUseIndividual = 1, page.m_overall = 600;
  // No stored values are passed, so the houses start from the overall 600. The tenth row shows it
  // here, and house 23 still has it at the end.
  page.SetValues(0, nullptr);
  page.OnSetActive();
  using P = COptimHousePage;
  EXPECT_EQ(static_cast<QLabel*>(page.GetDlgItem(P::idFirstLabel))->text().toStdString(),
            "House  1,  ID = 101 :");
  EXPECT_EQ(page.GetDlgItemText(P::idFirstEdit + 9), "600");
  EXPECT_TRUE(IsShown(page, P::idHeadRight));
  EXPECT_FALSE(IsShown(page, P::idNotice));
  EXPECT_FALSE(page.GetDlgItem(P::idPrev)->isEnabled());
  // Row offset 2 on the first view is house 3, which is values[2] in the copy below.
  TypeInto(page, P::idFirstEdit + 2, "750");  // house 3
  page.OnNext();
  EXPECT_EQ(static_cast<QLabel*>(page.GetDlgItem(P::idFirstLabel))->text().toStdString(),
            "House 11,  ID = 111 :");
  page.OnNext();
  // The last view: houses 21 to 23; rows 4 to 10 and the right-hand heading hidden.
  EXPECT_EQ(static_cast<QLabel*>(page.GetDlgItem(P::idFirstLabel + 2))->text().toStdString(),
            "House 23,  ID = 123 :");
  for (int row = 0; row < 10; ++row) EXPECT_EQ(IsShown(page, P::idFirstEdit + row), row < 3) << row;
  EXPECT_FALSE(IsShown(page, P::idHeadRight));
  EXPECT_FALSE(page.GetDlgItem(P::idNext)->isEnabled());
  EXPECT_TRUE(page.GetDlgItem(P::idPrev)->isEnabled());
  // The last view starts at house 21, so its row 0 is values[20]. The same edit control held house
  // 1 on the first view, so a value stored by row alone would land in the wrong place.
  TypeInto(page, P::idFirstEdit, "900");  // house 21
  page.OnPrev();
  EXPECT_EQ(static_cast<QLabel*>(page.GetDlgItem(P::idFirstLabel))->text().toStdString(),
            "House 11,  ID = 111 :");
  // Leaving the page must succeed before the values are copied. The current view is then houses 11
  // to 20, so both typed values come from views no longer on screen.
  ASSERT_TRUE(page.OnKillActive());
  const std::vector<int32_t> values = page.CopyValues();
  ASSERT_EQ(values.size(), 23u);
  EXPECT_EQ(values[2], 750);
  EXPECT_EQ(values[20], 900);
  EXPECT_EQ(values[22], 600);
  // Not individual: the rows show but cannot be edited, and paging is off.
  page.GetDlgButton(P::idIndividual)->click();
  EXPECT_TRUE(IsShown(page, P::idFirstEdit));
  EXPECT_FALSE(page.GetDlgItem(P::idFirstEdit)->isEnabled());
  EXPECT_FALSE(page.GetDlgItem(P::idNext)->isEnabled());
  EXPECT_TRUE(msgs->Texts().empty());
}

// Grabbed on the last of 23 houses, the page leaves the places of rows 4 to 10 and of
// the right-hand heading blank, where the first view had them.
TEST(OptimSheet, HousesPageLastViewLeavesTheHiddenRowsBlank) {
  const std::vector<int32_t> ids = HouseIds(23, 1);
  COptimHousePage page;
  page.m_pHouseIds = &ids;
  page.m_nApply = 1, page.m_nUseIndividual = 1;
  page.SetValues(0, nullptr);
  QWidget* window = page.GetWindow();
  // The size is fixed before the places are measured, because the same rectangles are applied to
  // both grabs.
  window->resize(520, 560);
  window->show();
  page.OnSetActive();
  // Pending layout and paint events have to run before mapTo() is used, or the rectangles could be
  // taken from controls that are not yet in their final places.
  QApplication::processEvents();
  using P = COptimHousePage;
  std::vector<QRect> places;
  // Rows count from 0 here, so 3 to 9 are the seven rows that the last view does not need, each
  // with a label and an edit.
  for (int row = 3; row < 10; ++row)
    for (int id : {P::idFirstLabel + row, P::idFirstEdit + row}) {
      QWidget* w = page.GetDlgItem(id);
      places.push_back(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    }
  QWidget* heading = page.GetDlgItem(P::idHeadRight);
  places.push_back(QRect(heading->mapTo(window, QPoint(0, 0)), heading->size()));
  const QImage first = window->grab().toImage();
  // A place counts as inked when at least one pixel is darker than grey 160, which text or a dark
  // frame gives and a light background does not. The contains() test keeps pixel() inside the
  // image.
  auto inked = [](const QImage& image, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 160) return true;
    return false;
  };
  // This shows that the ink test does find these controls when they are present. Without it, wrong
  // rectangles or a wrong threshold would let the blank check below pass.
  for (const QRect& r : places) EXPECT_TRUE(inked(first, r)) << "first view " << r.x() << "," << r.y();
  page.OnNext();
  page.OnNext();
  // Hiding the rows leaves repaints waiting, so they are processed before the second grab.
  QApplication::processEvents();
  const QImage last = window->grab().toImage();
  for (const QRect& r : places) EXPECT_FALSE(inked(last, r)) << "last view " << r.x() << "," << r.y();
  // The rows still shown keep their ink.
  QWidget* third = page.GetDlgItem(P::idFirstLabel + 2);
  // This guards against a last view that is blank all over, which would satisfy the loop above.
  EXPECT_TRUE(inked(last, QRect(third->mapTo(window, QPoint(0, 0)), third->size())));
  window->hide();
}

TEST(OptimSheet, PagesWithoutHousesShowOnlyTheNotice) {
  const std::vector<int32_t> none;
  COptimNoisePage page;
  // The page gets an empty list, not a null pointer.
  page.m_pHouseIds = &none;
  // Two values are handed over although there are no houses. The copy must still come back empty,
  // because its length follows the houses and not the stored values.
  const float held[] = {31.0f, 32.0f};
  page.SetValues(2, held);
  page.OnSetActive();
  EXPECT_TRUE(IsShown(page, COptimNoisePage::idNotice));
  for (int id : {int(COptimNoisePage::idApply), int(COptimNoisePage::idLimit), int(COptimNoisePage::idSetUp),
                 int(COptimNoisePage::idFirstEdit), int(COptimNoisePage::idHeadLeft)})
    EXPECT_FALSE(IsShown(page, id)) << id;
  EXPECT_TRUE(page.CopyValues().empty());
}

// Each refused value stays on its own field with the range message.
TEST(OptimSheet, HouseAndNoiseLimitsRefusedOnTheirFields) {
  plat::ScopedScriptedMessages msgs;
  const std::vector<int32_t> ids = HouseIds(2, 7);
  struct Case {
    bool noise;
    int field;
    const char* text;
    std::string message;  // empty: accepted
  } cases[] = {
      {true, COptimNoisePage::idMargin, "-29", ""},
      {true, COptimNoisePage::idMargin, "-29.5", "Please enter a number between -29 and 100."},
      {true, COptimNoisePage::idFirstEdit + 1, "9", "Please enter a number between 10 and 100."},
      {true, COptimNoisePage::idLimit, "1001", "Please enter a number between 1 and 1000."},
      {false, COptimHousePage::idMargin, "-500", ""},
      {false, COptimHousePage::idMargin, "-501", "Please enter an integer between -500 and 99999."},
      {false, COptimHousePage::idFirstEdit, "0", "Please enter an integer between 1 and 99999."},
  };
  // The cases sit on and just past the limits: a noise margin of -29 passes and -29.5 is refused,
  // a house margin of -500 passes and -501 is refused. Both pages are built afresh for each case,
  // so no refused text carries over, but just the one under test is activated.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.field));
    COptimNoisePage noise;
    COptimHousePage house;
    // The cast to the base class gives both branches of the conditional a common type; the two
    // page classes have none otherwise.
    plat::PropertyPage& page = c.noise ? static_cast<plat::PropertyPage&>(noise) : house;
    noise.m_pHouseIds = house.m_pHouseIds = &ids;
    noise.m_nApply = house.m_nApply = 1;
    // Individual values are switched on because the cases that use idFirstEdit type into the rows,
    // which cannot be edited without it.
    noise.m_nUseIndividual = house.m_nUseIndividual = 1;
    noise.SetValues(0, nullptr);
    house.SetValues(0, nullptr);
    page.OnSetActive();
    TypeInto(page, c.field, c.text);
    // Messages are cleared after typing, so the comparison below covers just what leaving the page
    // reports.
    msgs->Clear();
    EXPECT_EQ(page.OnKillActive(), c.message.empty());
    EXPECT_EQ(msgs->Texts(), c.message.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{c.message});
    // focusWidget() gives the control that holds the focus within the page's window even if that
    // window is not active, which hasFocus() would require.
    if (!c.message.empty()) EXPECT_EQ(page.GetWindow()->focusWidget(), page.GetDlgItem(c.field));
  }
}

// Each test works on its own copy of the samples in a temporary folder, so saving and exporting
// leave the originals alone. The member order matters: run points to project and must be destroyed
// before it, and msgs exists before either document is opened.
class OptimSheetOnSample : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::CopySamples(dir);
    // A failed assertion in SetUp skips the test body, so no test runs on a half-loaded sample.
    ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
    ASSERT_TRUE(run.OnOpenDocument(dir / "Sample/Optimisation/OSMP001.QVO"));
  }
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  CQVOptimData run{&project};
};

// The pages in their order; OK gives every house of the layout the overall values.
TEST_F(OptimSheetOnSample, PagesInOrderAndTheHousesFollowTheLayout) {
  COptimSheet sheet(&project, &run);
  std::vector<std::string> titles;
  std::string firstHouse;
  // The callback stands in for the modal loop: it works the pages as a user would and returns the
  // window's result, from which Edit() decides whether the run is changed.
  sheet.m_RunModal = [&](plat::PropertySheet& s) {
    for (int i = 0; i < s.GetPageCount(); ++i) titles.push_back(s.GetPage(i)->Title());
    // Index 6 is Houses in the title order checked below. It is made active before its first label
    // is read.
    EXPECT_TRUE(s.SetActivePage(6));
    firstHouse = static_cast<QLabel*>(s.GetPage(6)->GetDlgItem(COptimHousePage::idFirstLabel))
                     ->text().toStdString();
    s.SetActivePage(3);
    s.GetPage(3)->SetDlgItemText(COptimGenPage::idWest, "411600");
    s.PressFinish();
    return s.GetWindow()->result();
  };
  ASSERT_TRUE(sheet.Edit()) << (msgs->Texts().empty() ? "" : msgs->Texts().front());
  EXPECT_EQ(sheet.Sheet().GetWindow()->windowTitle().toStdString(), "Optimisation Parameters");
  EXPECT_EQ(titles, (std::vector<std::string>{"Data Files", "Wind Files", "Averaging", "General", "Control",
                                              "Turbines", "Houses", "Gradient", "Noise"}));
  // Just the start of the label is compared, so the test does not depend on the id that the sample
  // layout gives its first house.
  EXPECT_EQ(firstHouse.rfind("House  1,  ID = ", 0), 0u) << firstHouse;
  EXPECT_EQ(run.OverallLimit[0], 411600);
  // The layout has three houses, and each gets the overall separation of 800. The noise limits
  // below follow the same rule.
  EXPECT_EQ(run.m_houseSeparation, std::vector<int32_t>(3, 800));
  EXPECT_EQ(run.m_houseNoiseLimit, std::vector<float>(3, run.NoiseLimit));
  EXPECT_EQ(run.m_fixedTurbines, std::vector<int32_t>{1});
  EXPECT_TRUE(msgs->Texts().empty());
}

// A run whose house lists match the layout, taken through every page and accepted
// unchanged, saves every line outside its header as before.
TEST_F(OptimSheetOnSample, ARunAcceptedUnchangedSavesTheSameLines) {
  run.HouseUseIndividual = 1, run.NoiseApply = 1, run.NoiseUseIndividual = 1;
  // Three entries match the sample's three houses. They all differ, so values that were reordered
  // or replaced by the overall one would change the saved lines.
  run.m_houseSeparation = {800, 900, 1000};
  run.m_houseNoiseLimit = {35.0f, 36.5f, 40.0f};
  run.OptMode = 1, run.FixedCost = 12.5f, run.MinimumTurbines = 4;
  // The minor axis stays below the major one, as the Turbines page refuses the reverse.
  run.Shape = 2, run.MinorAxis = 1.5f, run.MajorAxis = 3.0f, run.MajorDirection = 45.0f;
  const std::string before = dir / "before.QVO", after = dir / "after.QVO";
  ASSERT_TRUE(run.OnSaveDocument(before, true));
  COptimSheet sheet(&project, &run);
  sheet.m_RunModal = [](plat::PropertySheet& s) {
    // Moving on from a page runs its checks, so every page has to accept the values it was loaded
    // with.
    for (int i = 0; i < s.GetPageCount(); ++i) EXPECT_TRUE(s.SetActivePage(i)) << i;
    s.PressFinish();
    return s.GetWindow()->result();
  };
  ASSERT_TRUE(sheet.Edit()) << (msgs->Texts().empty() ? "" : msgs->Texts().front());
  ASSERT_TRUE(run.OnSaveDocument(after, true));
  // The comparison starts at the marker. If the marker were absent, find() would give npos and
  // substr() would throw, so two empty files cannot pass as equal.
  auto body = [](const std::string& text) {
    return text.substr(text.find("[ENDHEADER]"));
  };
  EXPECT_EQ(body(qvtest::ReadAll(after)), body(qvtest::ReadAll(before)));
  EXPECT_TRUE(msgs->Texts().empty());
}

// Help on each page asks the program's help route for 0x20000 plus the page's dialog, and
// the program's help has a topic for every one.
TEST_F(OptimSheetOnSample, HelpOnEveryPageAsksForItsTopic) {
  COptimSheet sheet(&project, &run);
  qvtest::RecordedHelp help;
  std::vector<int>& asked = help.asked;
  sheet.m_RunModal = [&](plat::PropertySheet& s) {
    for (int i = 0; i < s.GetPageCount(); ++i) {
      EXPECT_TRUE(s.SetActivePage(i)) << i;
      s.PressHelp();
    }
    s.PressCancel();
    return s.GetWindow()->result();
  };
  EXPECT_FALSE(sheet.Edit());
  // There is one request for each of the nine pages, in page order, so the indices below are page
  // indices.
  ASSERT_EQ(asked.size(), 9u);
  EXPECT_EQ(asked[3], 0x20000 + 420);  // General
  EXPECT_EQ(asked[8], 0x20000 + 425);  // Noise
  qvtest::ExpectHelpTopics("qvplace", asked);
}

TEST_F(OptimSheetOnSample, CancelLeavesTheRunAsItWas) {
  COptimSheet sheet(&project, &run);
  // Turbine 2 is added, West is changed and the page is left before Cancel, so the edits have gone
  // past the General page's fields and must still not reach the run.
  sheet.m_RunModal = [&](plat::PropertySheet& s) {
    auto* gen = static_cast<COptimGenPage*>(s.GetPage(3));
    gen->SetDlgItemText(COptimGenPage::idTurbNum, "2");
    gen->OnAdd();
    s.GetPage(3)->SetDlgItemText(COptimGenPage::idWest, "411600");
    s.SetActivePage(6);
    s.PressCancel();
    return s.GetWindow()->result();
  };
  EXPECT_FALSE(sheet.Edit());
  EXPECT_EQ(run.m_fixedTurbines, std::vector<int32_t>{1});
  EXPECT_EQ(run.OverallLimit[0], 411500);
  // Accepting the sheet would have filled this list with one value for each house; cancelling
  // leaves it empty as loaded.
  EXPECT_TRUE(run.m_houseSeparation.empty());
}

// View > Run Data's dialog on the sample run: its fields, the house stepping and the
// ".RUO" export, space- and tab-delimited.
TEST_F(OptimSheetOnSample, RunDataDialogShowsStepsAndExports) {
  run.HouseApply = 0, run.HouseUseIndividual = 1;
  run.m_houseSeparation = {500, 600, 700};
  CQVOptimDataDlg dlg(&project, &run, nullptr);
  dlg.OnInitDialog();
  ASSERT_EQ(dlg.HouseIds().size(), 3u);
  EXPECT_EQ(dlg.GetDlgItemText(3907), "411500");
  EXPECT_EQ(dlg.GetDlgItemText(3903), "Maximum energy");
  EXPECT_EQ(dlg.GetDlgItemText(3911), "Moderate");
  EXPECT_EQ(dlg.GetDlgItemText(CQVOptimDataDlg::idHouseValue), "N/A");
  // The dialog opens on the first house, so there is a next one but no previous one. The noise
  // buttons are enabled separately and stay off here.
  EXPECT_TRUE(dlg.GetDlgItem(CQVOptimDataDlg::idHouseNext)->isEnabled());
  EXPECT_FALSE(dlg.GetDlgItem(CQVOptimDataDlg::idHousePrev)->isEnabled());
  EXPECT_FALSE(dlg.GetDlgItem(CQVOptimDataDlg::idNoiseNext)->isEnabled());
  dlg.StepHouse(2);
  const std::string second = dlg.GetDlgItemText(CQVOptimDataDlg::idHouseValue);
  EXPECT_EQ(second, HouseValueText(1, dlg.HouseIds(), "600"));
  dlg.StepHouse(3);
  EXPECT_FALSE(dlg.GetDlgItem(CQVOptimDataDlg::idHouseLast)->isEnabled());

  plat::ScopedScriptedFileChoice files;
  // OnExport() asks about tabs and then for a file while it runs, so both answers must be queued
  // before the call. No gives spaces, Yes gives tabs.
  msgs->QueueAnswer(plat::IdNo);
  files->QueueAnswer(dir / "spaced.RUO");
  dlg.OnExport();
  ASSERT_EQ(files->Requests().size(), 1u);
  EXPECT_EQ(files->Requests()[0].initialName, "OSMP001.RUO");
  const std::string spaced = qvtest::ReadAll(dir / "spaced.RUO");
  // rfind() with position 0 matches at the very start or not at all, so this checks how the
  // listing begins.
  EXPECT_EQ(spaced.rfind("Project name              : SAMPLE\r\nOptimisation run file     : OSMP001.QVO\r\n\r\n", 0), 0u)
      << spaced;
  // Each expected line carries the line breaks on both sides, so it must match a whole line and
  // not a part of one.
  for (const char* line : {"\r\nRegion limits W,S,E,N     :    411500   5611500    414500   5614500\r\n",
                           "\r\nFixed turbines            :    1\r\n", "\r\nType                      : Rectangle\r\n",
                           "\r\nNo of fixed turbines      : 1\r\n"})
    EXPECT_NE(spaced.find(line), std::string::npos) << line << spaced;
  msgs->QueueAnswer(plat::IdYes);
  files->QueueAnswer(dir / "tabs.RUO");
  dlg.OnExport();
  const std::string tabs = qvtest::ReadAll(dir / "tabs.RUO");
  for (const char* line : {"\r\nRegion limits W,S,E,N :\t411500\t5611500\t414500\t5614500\r\n",
                           "\r\nLayout file :\t.\\Layout1.QVL\r\n", "\r\n :\tEasting\tNorthing\r\n"})
    EXPECT_NE(tabs.find(line), std::string::npos) << line << tabs;
  // Printed: the sample run's listing (its noise sections included) takes more than a page.
  const std::string pdf = dir / "rundata.pdf";
  EXPECT_GE(dlg.OnPrint(pdf), 2);
  EXPECT_EQ(qvtest::ReadAll(pdf).rfind("%PDF", 0), 0u);
}

// The sample run's ".RUO" export, space- and tab-delimited, against listings written out by
// hand from the listing's formats (fixed time stamps and a three-line title, so the files do
// not follow the sample's own stamps).
TEST_F(OptimSheetOnSample, RunDataExportEqualsTheHandWrittenListings) {
  // The header is changed in memory before the dialog is built, so the listing shows these fixed
  // values in place of the sample's own.
  run.m_header.TimeCreated = "09:15:00", run.m_header.DateCreated = "02-Mar-2026";
  run.m_header.TimeRevised = "17:40:05", run.m_header.DateRevised = "11-Dec-2026";
  run.m_header.Version = 4;
  run.m_header.Title = "Optimised layout of the sample site\nwith the ridge kept clear\nfor the noise check";
  run.m_header.Author = "Quorvane sample", run.m_header.Comment.clear();
  CQVOptimDataDlg dlg(&project, &run, nullptr);
  dlg.OnInitDialog();
  plat::ScopedScriptedFileChoice files;
  const struct {
    plat::Answer answer;
    const char* expected;
  } cases[] = {{plat::IdNo, "tests/data/optimisation/OSMP001_spaces.RUO"},
               {plat::IdYes, "tests/data/optimisation/OSMP001_tabs.RUO"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    msgs->QueueAnswer(c.answer);
    // Both cases export to the same name, so the second must fully replace the first's text to
    // equal its own listing.
    const std::string out = dir / "export.RUO";
    files->QueueAnswer(out);
    dlg.OnExport();
    EXPECT_EQ(qvtest::ReadAll(out), qvtest::ReadAll(qvtest::SourcePath(c.expected)));
  }
  EXPECT_EQ(msgs->Texts().size(), 2u);  // the two tab questions, nothing else
}
