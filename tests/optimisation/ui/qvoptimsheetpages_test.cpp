// The optimisation run-data sheet's General, Control, Turbines and Gradient pages:
// their checks as the user meets them, and the run through them unchanged.
#include "optimisation/ui/qvoptimsheetpages.h"

#include "designer/rundata/qvoptimdata.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The message is compared as a whole, so the line breaks are part of what is expected.
const char kRestarts[] =
    "The number of re-starts must be more than the\n"
    "random movement divided by the step reduction.\n\n"
    "This allows some re-starts without randomisation.";

// A failed assertion here ends this helper and not the test that called it.
void Type(plat::Dialog& page, int id, const std::string& text) {
  ASSERT_TRUE(plat::TypeIntoControl(page.GetDlgItem(id), text));
}

// With a movement of 150 and a reduction of 3 the quotient is 50, so 49 re-starts are refused and
// 51 pass. A reduction of 0 has its own message, as there is nothing to divide by.
TEST(OptimSheetPages, ControlPageRefusesTooFewRestartsOnItsField) {
  plat::ScopedScriptedMessages msgs;
  struct Case {
    const char* start;
    const char* step;
    const char* starts;
    std::string message;
  } cases[] = {
      {"150", "3", "49", kRestarts},
      {"150", "3", "51", ""},
      {"150", "0", "51", "The step reduction must be greater than 0"},
      {"0", "0", "0", ""},  // no random start: neither check runs
      {"10001", "3", "51", "Please enter an integer between 0 and 10000."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A new page for each case keeps the texts of one case out of the next.
    COptimCtrlPage page;
    page.OnInitDialog();
    Type(page, COptimCtrlPage::idRandomStart, c.start);
    Type(page, COptimCtrlPage::idRandomStep, c.step);
    Type(page, COptimCtrlPage::idStarts, c.starts);
    msgs->Clear();
    EXPECT_EQ(page.UpdateData(true), c.message.empty());
    // Exactly one message is expected for a refusal. In the last case 10001 / 3 is also far above
    // 51, yet just the range message appears, so the first failed check ends the others.
    EXPECT_EQ(msgs->Texts(), c.message.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{c.message});
  }
}

TEST(OptimSheetPages, TurbinesPageCircularStoresTheMajorAxisAndNoDirection) {
  plat::ScopedScriptedMessages msgs;
  COptimTurbPage page;
  // On this page 1 is elliptical and 0 is circular, as the stored value after the click shows.
  page.m_nShape = 1;
  page.m_fMinorAxis = 1.5f, page.m_fMajorAxis = 4.0f, page.m_fMajorDirection = 30.0f;
  page.OnInitDialog();
  EXPECT_TRUE(page.GetDlgItem(COptimTurbPage::idMinor)->isEnabled());
  page.GetDlgButton(COptimTurbPage::idCircular)->click();
  EXPECT_FALSE(page.GetDlgItem(COptimTurbPage::idMinor)->isEnabled());
  EXPECT_FALSE(page.GetDlgItem(COptimTurbPage::idDirection)->isEnabled());
  // UpdateData(true) moves the fields into the members. A circle takes its one size from the major
  // axis, so the minor axis of 1.5 becomes 4.0 and the direction of 30 becomes 0.
  ASSERT_TRUE(page.UpdateData(true));
  EXPECT_EQ(page.m_nShape, 0);
  EXPECT_EQ(page.m_fMinorAxis, 4.0f);
  EXPECT_EQ(page.m_fMajorDirection, 0.0f);
  // Elliptical with the minor axis above the major one stays on the minor axis.
  page.GetDlgButton(COptimTurbPage::idElliptical)->click();
  // The major axis is still 4, so 5 is too large for the minor one.
  Type(page, COptimTurbPage::idMinor, "5");
  msgs->Clear();
  EXPECT_FALSE(page.UpdateData(true));
  EXPECT_EQ(msgs->Texts(),
            std::vector<std::string>{"The minor axis must not be greater than the major one"});
}

TEST(OptimSheetPages, GeneralPageFixedTurbinesOnAThreeTurbineLayout) {
  plat::ScopedScriptedMessages msgs;
  COptimGenPage page;
  // Turbines are entered by their number in the layout, counted from 1, and shown by id: number 2
  // is id 102.
  page.m_layoutIds = {101, 102, 103};
  page.m_nMinimumTurbines = 8;  // lowered to the layout's turbines
  page.OnInitDialog();
  EXPECT_EQ(page.GetDlgItemText(COptimGenPage::idMinimum), "3");
  EXPECT_FALSE(page.GetDlgItem(COptimGenPage::idFixedCost)->isEnabled());
  page.GetDlgButton(COptimGenPage::idMinCost)->click();
  EXPECT_TRUE(page.GetDlgItem(COptimGenPage::idMinimum)->isEnabled());
  auto* list = static_cast<QListWidget*>(page.GetDlgItem(COptimGenPage::idList));
  // The layout ends at 3, so number 4 has no id to show and OnAdd() leaves the list empty.
  Type(page, COptimGenPage::idTurbNum, "4");
  EXPECT_EQ(page.GetDlgItemText(COptimGenPage::idTurbIdent), "");
  page.OnAdd();
  EXPECT_EQ(list->count(), 0);
  Type(page, COptimGenPage::idTurbNum, "2");
  EXPECT_EQ(page.GetDlgItemText(COptimGenPage::idTurbIdent), "102");
  // Turbine 2 is added three times, the last time as "02". The list must hold it once, so entries
  // are compared as numbers and not as text.
  page.OnAdd();
  page.OnAdd();
  Type(page, COptimGenPage::idTurbNum, "02");
  page.OnAdd();
  Type(page, COptimGenPage::idTurbNum, "3");
  page.OnAdd();
  ASSERT_TRUE(page.UpdateData(true)) << msgs->Texts().front();
  // The page stores turbine numbers, not the ids 102 and 103.
  EXPECT_EQ(page.m_fixed, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(page.m_nOptMode, 1);
  // Row 0 is turbine 2, so deleting it leaves 3.
  list->setCurrentRow(0);
  page.OnDelete();
  ASSERT_TRUE(page.UpdateData(true));
  EXPECT_EQ(page.m_fixed, std::vector<int32_t>{3});
  // East must lie beyond West.
  Type(page, COptimGenPage::idWest, "500");
  // The lower limit for East is West plus 1, so with West at 500 the message names 501.
  Type(page, COptimGenPage::idEast, "500");
  msgs->Clear();
  EXPECT_FALSE(page.UpdateData(true));
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Please enter an integer between 501 and 99999999."});
}

TEST(OptimSheetPages, GradientPageFieldsFollowTheSwitchAndTheMarginTheMaximum) {
  plat::ScopedScriptedMessages msgs;
  COptimGradPage page;
  page.OnInitDialog();
  EXPECT_FALSE(page.GetDlgItem(COptimGradPage::idMaximum)->isEnabled());
  // Gradient checking starts off, so this click turns it on and frees the fields for typing.
  page.GetDlgButton(COptimGradPage::idApply)->click();
  EXPECT_TRUE(page.GetDlgItem(COptimGradPage::idMargin)->isEnabled());
  Type(page, COptimGradPage::idMaximum, "20");
  // The margin's range depends on the maximum. With 20, a margin of -21 would bring the sum to -1
  // and is refused, while 80 brings it to 100 and passes.
  Type(page, COptimGradPage::idMargin, "-21");
  EXPECT_FALSE(page.UpdateData(true));
  Type(page, COptimGradPage::idMargin, "80");
  EXPECT_TRUE(page.UpdateData(true));
  EXPECT_EQ(page.m_nApply, 1);
  EXPECT_EQ(page.m_fMargin, 80.0f);
}

// The values must satisfy every page's checks, or UpdateData() stops the test: 70 re-starts exceed
// 150 / 3 = 50, the minor axis 3 is below the major axis 5, and East 3000 lies beyond West 100.
TEST(OptimSheetPages, ARunPassesThroughThePagesUnchanged) {
  plat::ScopedScriptedMessages msgs;
  CQVOptimData run(nullptr);
  run.OptMode = 1, run.FixedCost = 12.5f, run.MinimumTurbines = 4, run.Output = 1;
  // The numbers are out of order on purpose of the check below, which expects {3, 1} back
  // unsorted.
  run.m_fixedTurbines = {3, 1};
  run.OverallLimit = {100, 200, 3000, 4000};
  run.CalcLevel = 0, run.NoOfCalcs = 500, run.NoOfStarts = 70, run.RandomStart = 150;
  run.RandomStep = 3, run.MatrixStart = 1, run.MatrixEnd = 0, run.StepsPerSector = 7;
  run.CalcTolerance = 2.5e-6f, run.RepeatTolerance = 4.0e-6f;
  run.Shape = 2, run.MinorAxis = 3.0f, run.MajorAxis = 5.0f, run.MajorDirection = 45.0f;
  run.SpacingMargin = 0.5f, run.UseDifferentDiams = 0;
  run.GradientApply = 1, run.GradientMaximum = 15.0f, run.GradientMargin = 2.0f;
  COptimGenPage gen;
  COptimCtrlPage ctrl;
  COptimTurbPage turb;
  COptimGradPage grad;
  // Five turbines are enough for the minimum of 4, which a shorter layout would lower, and for the
  // fixed turbines 3 and 1.
  gen.m_layoutIds = {11, 12, 13, 14, 15};
  LoadOptimPages(run, gen, ctrl, turb, grad);
  // The run's shape 2 is the page's 1. Storing has to turn it back, which the comparison of Shape
  // below confirms.
  EXPECT_EQ(turb.m_nShape, 1);
  for (plat::PropertyPage* p : {static_cast<plat::PropertyPage*>(&gen),
                                static_cast<plat::PropertyPage*>(&ctrl),
                                static_cast<plat::PropertyPage*>(&turb),
                                static_cast<plat::PropertyPage*>(&grad)}) {
    // OnInitDialog() writes the members into the fields and UpdateData(true) reads them back, so
    // each number passes through its text. The tolerances must keep enough digits there to return
    // as exactly the same float.
    p->OnInitDialog();
    ASSERT_TRUE(p->UpdateData(true)) << p->Title() << ": " << msgs->Texts().front();
  }
  // The pages are stored into a fresh run, so a compared field that is not written keeps its
  // default and differs from the value set above.
  CQVOptimData back(nullptr);
  StoreOptimPages(gen, ctrl, turb, grad, back);
  EXPECT_EQ(back.OptMode, run.OptMode);
  EXPECT_EQ(back.FixedCost, run.FixedCost);
  EXPECT_EQ(back.MinimumTurbines, run.MinimumTurbines);
  EXPECT_EQ(back.m_fixedTurbines, run.m_fixedTurbines);
  EXPECT_EQ(back.OverallLimit, run.OverallLimit);
  EXPECT_EQ(back.Output, run.Output);
  EXPECT_EQ(back.NoOfCalcs, run.NoOfCalcs);
  EXPECT_EQ(back.NoOfStarts, run.NoOfStarts);
  EXPECT_EQ(back.CalcTolerance, run.CalcTolerance);
  EXPECT_EQ(back.RepeatTolerance, run.RepeatTolerance);
  EXPECT_EQ(back.MatrixStart, run.MatrixStart);
  EXPECT_EQ(back.StepsPerSector, run.StepsPerSector);
  EXPECT_EQ(back.Shape, run.Shape);
  EXPECT_EQ(back.MinorAxis, run.MinorAxis);
  EXPECT_EQ(back.MajorDirection, run.MajorDirection);
  EXPECT_EQ(back.SpacingMargin, run.SpacingMargin);
  EXPECT_EQ(back.UseDifferentDiams, run.UseDifferentDiams);
  EXPECT_EQ(back.GradientApply, run.GradientApply);
  EXPECT_EQ(back.GradientMaximum, run.GradientMaximum);
  EXPECT_EQ(back.GradientMargin, run.GradientMargin);
}

}  // namespace
