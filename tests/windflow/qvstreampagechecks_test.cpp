/*
 * Checks the rules behind the wind-flow pages on plain values, with no dialog open. A page check
 * returns a problem holding a message and the control or table cell it concerns, and an empty
 * message means the page may be left. Several of the functions also change the values they are
 * given or fill an output, so the tests look at those after the call as well as at what is
 * returned. Most rules are laid out as tables of cases on both sides of a limit. One test goes
 * further and saves an edited run, then opens it again.
 */
#include "windflow/qvstreampagechecks.h"
#include "windflow/qvstreamsheetdata.h"

#include "datadocs/settings/qvflowdata.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

TEST(FlowGeneralPage, DirectionsAndHeights) {
  const std::vector<float> tens = FlowDirectionAngles(36);
  ASSERT_EQ(tens.size(), 36u);
  EXPECT_EQ(tens[1], 10.0f);
  EXPECT_EQ(tens[35], 350.0f);
  const std::vector<float> sevens = FlowDirectionAngles(7);
  // Compared exactly, so the expected value is built in float from the step: 3 x 51.43 = 154.29
  // degrees.
  EXPECT_EQ(sevens[3], 3.0f * (360.0f / 7.0f));

  // The entries are texts with three decimals but are ordered by value; as plain text "120.500"
  // would come before "50.000". A height entered twice is accepted without a message and stays in
  // the list once.
  std::vector<std::string> list;
  EXPECT_EQ(AddFlowHeight(&list, "80"), "");
  EXPECT_EQ(AddFlowHeight(&list, "50"), "");
  EXPECT_EQ(AddFlowHeight(&list, "50"), "");
  EXPECT_EQ(AddFlowHeight(&list, "120.5"), "");
  EXPECT_EQ(list, (std::vector<std::string>{"50.000", "80.000", "120.500"}));
  EXPECT_EQ(FlowHeightsOfList(list), (std::vector<float>{50.0f, 80.0f, 120.5f}));
  // Text that is no number gets the same answer as zero or a negative height, and the list stays
  // as it was.
  for (const char* bad : {"0", "-5", "abc"})
    EXPECT_EQ(AddFlowHeight(&list, bad), "Heights must be greater than 0") << bad;
  EXPECT_EQ(list.size(), 3u);
}

TEST(FlowGeneralPage, LeavingThePage) {
  // In v the first number is the direction count, the second the minimum height and the fourth the
  // number of calculation heights. With the three flags false no calculation type is chosen; the
  // first or the last alone is enough. Control 0 goes with an empty message.
  struct Case {
    CQVFlowGeneralValues v;
    std::string message;
    int control;
  } const cases[] = {
      {{12, 0, 100, 1, true, false, false}, "", 0},
      {{0, 0, 100, 1, true, false, false}, "Please enter an integer between 1 and 36.", idcFlowDirections},
      {{37, 0, 100, 1, true, false, false}, "Please enter an integer between 1 and 36.", idcFlowDirections},
      {{12, -101, 100, 1, true, false, false}, "Please enter a number between -100 and 10000.",
       idcFlowMinimumHeight},
      {{12, 0, 100, 0, true, false, false}, "At least one calculation height must be specified",
       idcFlowHeightEntry},
      {{12, 0, 100, 2, false, false, false}, "Please select a calculation type", idcFlowHeightCalc},
      {{12, 0, 100, 2, false, false, true}, "", 0},
  };
  for (const Case& c : cases) {
    const CQVFlowPageProblem p = CheckFlowGeneral(c.v);
    EXPECT_EQ(p.message, c.message);
    EXPECT_EQ(p.control, c.control) << c.message;
  }
}

TEST(FlowRegionPage, PointsRegionsAndSizes) {
  // Shape 2 has its south-north points checked too, so 256 by 100 is refused, while shape 1
  // accepts 256 by 64 because the 64 is replaced. 2048 is a power of 2 and still fails on the
  // range. The outer region needs five points more than the inner: 80 goes with 85 but not with
  // 84, although 84 is exactly 1.05 x 80.
  struct Case {
    int32_t shape, we, sn, inner, outer, spacing;
    std::string message;
  } const cases[] = {
      {1, 256, 64, 80, 90, 50, ""},
      {1, 100, 100, 80, 90, 50, "The number of points must be a power of 2"},
      {1, 2048, 2048, 80, 90, 50, "Please enter an integer between 16 and 1024."},
      {2, 256, 100, 80, 90, 50, "The number of points must be a power of 2"},
      {2, 256, 64, 80, 90, 50, ""},
      {1, 256, 256, 93, 98, 50, ""},
      {1, 256, 256, 94, 98, 50, "Please enter an integer between 10 and 93."},
      {1, 256, 256, 80, 85, 50, ""},
      {1, 256, 256, 80, 84, 50, "The outer region must be at least\n\n5% greater than the inner region"},
      {1, 256, 256, 80, 90, 0, "Please enter an integer between 1 and 10000."},
  };
  for (const Case& c : cases) {
    CQVFlowRegionValues v;
    v.shape = c.shape;
    v.wePoints = c.we;
    v.snPoints = c.sn;
    v.inner = c.inner;
    v.outer = c.outer;
    v.spacing = c.spacing;
    // The check writes into v, so the sizes below are its results: 256 points at 50 m give 12800
    // m. After a refusal v is not looked at.
    const CQVFlowPageProblem p = CheckFlowRegion(v);
    EXPECT_EQ(p.message, c.message) << c.we << " " << c.sn << " " << c.outer;
    if (p.message.empty()) {
      // Square and circular regions take the east-west points for both axes.
      EXPECT_EQ(v.snPoints, c.shape == 2 ? c.sn : c.we);
      EXPECT_EQ(v.weSize, c.we * c.spacing);
      EXPECT_EQ(v.snSize, v.snPoints * c.spacing);
    }
  }
}

TEST(FlowUpstreamPage, RowsAreReadAsTheTableHoldsThem) {
  const int32_t half = 6400;
  // A row holds the roughness, the distance and a 0 or 1 that says whether the distance is held
  // against half the domain. With 1 the distance is judged after rounding: 6399.7 becomes 6400 and
  // passes, 6399 does not. With 0 even 10 m is accepted. Columns 2, 3 and 6 are where the table
  // shows these three values.
  struct Case {
    CQVFlowUpstreamRow row;
    std::string message;
    int32_t column;
  } const cases[] = {
      {{0.03, 6400, 1}, "", 0},
      {{0.03, 6399, 1}, "Distance must be greater than half the domain size (6400m)", 3},
      {{0.03, 6399.7, 1}, "", 0},
      {{0, 8000, 1}, "Z0 must be greater than 0", 2},
      {{-0.01, 8000, 0}, "Invalid data entry", 2},
      {{0.03, -2, 0}, "Invalid data entry", 3},
      {{0.03, 2000000, 0}, "Invalid data entry", 3},
      {{0.03, 10, 2}, "Invalid data entry", 6},
      {{0.03, 10, 0}, "", 0},
  };
  for (const Case& c : cases) {
    CQVFlowUpstreamValues out;
    // A good row goes first, so a problem must be reported for the second one, which is row 6 of
    // the table.
    const CQVFlowPageProblem p = CheckFlowUpstream(30, {{0.05, 7000, 1}, c.row}, half, &out);
    EXPECT_EQ(p.message, c.message) << c.row.distance;
    EXPECT_EQ(p.column, c.column) << c.message;
    if (p) EXPECT_EQ(p.row, 6);
  }
  // 1999.7 is stored as 2000, 1999.5 as 1999; entries past the rows are zero.
  CQVFlowUpstreamValues out;
  // A leftover value from earlier use; the check has to clear it although just two rows are
  // passed.
  out.distance[5] = 77;
  // Exactly one half goes down, where std::round would give 2000. Both rows carry 0, so their
  // distances below 6400 are no problem.
  ASSERT_FALSE(CheckFlowUpstream(30, {{0.1, 1999.7, 0}, {0.1, 1999.5, 0}}, half, &out));
  EXPECT_EQ(out.distance[0], 2000);
  EXPECT_EQ(out.distance[1], 1999);
  EXPECT_EQ(out.distance[5], 0);
  EXPECT_EQ(CheckFlowUpstream(180, {}, half, &out).message,
            "Please enter a number between 0 and 179.9.");
}

TEST(FlowRunEdit, TheInnerRadiusIsTheReadersBeforeAndAfterReopening) {
  qvtest::TempDir dir;
  CQVFlowData run(nullptr);
  // The run has no project to be compared with, so the check is switched off before saving and
  // again before opening.
  run.m_bProjectCheck = false;
  run.NoOfWEPoints = run.NoOfSNPoints = 256;
  run.InnerRegion = 50;
  run.NoOfDirections = 12;
  run.m_directions = FlowDirectionAngles(12);
  run.NoOfHeights = 1;
  run.m_heights = {60};
  run.Height1 = 1;
  // Left over from a run with two heights, while this one has a single height.
  run.Height2 = 2;
  ApplyFlowRunEdit(run, 50);
  // Half of 256 x 50 m is 6400 m, and 50 percent of that is 3200 m.
  EXPECT_EQ(run.ActiveRadius, 3200);
  EXPECT_EQ(run.SNSpacing, 50);
  // The upper profile index follows the height count down; the lower one stays below it.
  EXPECT_EQ(run.Height2, 1);
  EXPECT_EQ(run.Height1, 1);
  ASSERT_TRUE(run.OnSaveDocument(dir / "R.QVF"));
  CQVFlowData again(nullptr);
  again.m_bProjectCheck = false;
  ASSERT_TRUE(again.OnOpenDocument(dir / "R.QVF"));
  EXPECT_EQ(again.ActiveRadius, 3200);
}

TEST(FlowGeneralPage, OptionsFollowTheProjectsFiles) {
  struct Case {
    int32_t heightFiles, roughnessFiles, heightCalc, spectral, sempreviva;
    bool enabled, shown, warned;
    int32_t heightCalcAfter, spectralAfter, semprevivaAfter;
  } const cases[] = {
      // Neither kind of file: only the Sempreviva method.
      {0, 0, 1, 1, 0, false, false, false, 0, 0, 1},
      // Roughness files and a run using the spectral model: kept, with the warning.
      {1, 2, 1, 1, 0, true, true, true, 1, 1, 0},
      // Roughness files, a run not using it: hidden; new runs only get Sempreviva.
      {1, 2, 1, 0, 1, true, false, false, 1, 0, 1},
      // No roughness files: the spectral model cleared and hidden.
      {1, 0, 1, 1, 0, true, false, false, 1, 0, 0},
  };
  for (const Case& c : cases) {
    CQvStreamSheetData v;
    v.heightFiles = c.heightFiles, v.roughnessFiles = c.roughnessFiles;
    v.heightCalc = c.heightCalc, v.spectralRoughness = c.spectral, v.sempreviva = c.sempreviva;
    // Besides returning what to show, the call corrects v itself, which is why the options are
    // compared again afterwards.
    const CQVFlowGeneralShown shown = ShowFlowGeneral(v);
    // c refers into the array, so the difference of addresses is the number of the case, used to
    // label a failure.
    const int k = static_cast<int>(&c - cases);
    EXPECT_EQ(shown.heightCalcEnabled, c.enabled) << k;
    EXPECT_EQ(shown.spectralShown, c.shown) << k;
    EXPECT_EQ(!shown.warning.empty(), c.warned) << k;
    EXPECT_EQ(v.heightCalc, c.heightCalcAfter) << k;
    EXPECT_EQ(v.spectralRoughness, c.spectralAfter) << k;
    EXPECT_EQ(v.sempreviva, c.semprevivaAfter) << k;
  }
}
