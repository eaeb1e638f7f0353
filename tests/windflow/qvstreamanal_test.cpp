// The analysis of a calculated run: profile, reference speeds, wind speed and power
// density grids.
#include "windflow/model/qvstreamanal.h"

#include "mapview/progress/progresscallback.h"
#include "terrain/inputs/convert/gridprogress.h"
#include "windflow/resultslisting.h"

#include "tests/support/pyreference.h"
#include "tests/windflow/flowsite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A calculated run with two heights, its anemometer 300 m west of the centre.
struct Calculated : qvtest::FlowSite {
  // Runs a full flow calculation with the heights and anemometer already in place, so the results
  // on disk belong to them. A constructor cannot use ASSERT_TRUE, so the outcome is kept in ok,
  // which a test must check before it reads the results. The messages are cleared so that a test
  // sees only the texts its own steps bring up.
  Calculated() {
    run.m_heights = {40.0f, 80.0f};
    run.NoOfHeights = 2;
    run.East = qvtest::kFlowEast - 300;
    run.North = qvtest::kFlowNorth;
    auto command = Command();
    ok = command.Calculate();
    msgs->Clear();
  }
  std::string Results() const { return In("ZedeRazo/Results/"); }
  bool ok = false;
};

// Reads one level, counted from 1, into a flat vector, row 1 first and GetNx() values to a row.
// The row buffer is two floats longer than that, and the extra two are left out of the result. A
// file that does not open gives an empty vector instead of a failure, so callers compare sizes
// before they index.
std::vector<float> Level(const std::string& path, int32_t level) {
  CGridData g;
  std::vector<float> out;
  if (!g.OpenGrid(path, "", CDAFile::modeRead)) return out;
  g.SetLevel(level);
  std::vector<float> row(static_cast<size_t>(g.GetNx()) + 2);
  for (int32_t j = 1; j <= g.GetNy(); ++j) {
    g.ReadRow(j, row.data());
    out.insert(out.end(), row.begin(), row.begin() + g.GetNx());
  }
  return out;
}

// The progress boxes shown: each box's text and the percentages it was moved to.
struct RecordedBoxes {
  struct Box : CProgressCallback {
    explicit Box(std::vector<int>* steps) : steps_(steps) {}
    void Progress(int percent, int, const std::string&) override { steps_->push_back(percent); }
    std::vector<int>* steps_;
  };
  // The maker captures this, so the object has to stay where it is while boxes can be made. A new
  // box gets its own list in steps, in the same order as its text in texts.
  RecordedBoxes() {
    CGridProgress::SetProgressBoxMaker([this](void*, const std::string& text) {
      texts.push_back(text);
      steps.emplace_back();
      return std::make_unique<Box>(&steps.back());
    });
  }
  // Takes the maker out again, since it would otherwise point at a destroyed object in later
  // tests.
  ~RecordedBoxes() { CGridProgress::SetProgressBoxMaker(nullptr); }
  std::vector<std::string> texts;
  // A deque, because a Box keeps a pointer to its list: emplace_back leaves references to a
  // deque's elements valid, where a growing vector would move them.
  std::deque<std::vector<int>> steps;
};

TEST(QvStreamAnal, UniformClimateGrids) {
  Calculated site;
  ASSERT_TRUE(site.ok);
  site.run.WindSpec = 1;
  site.run.WeibullScale = 8.0f;
  site.run.WeibullShape = 2.0f;
  site.run.Height = 40;
  CQvStreamAnal anal;
  ASSERT_TRUE(anal.Init(&site.project, &site.run, site.Results()))
      << ::testing::PrintToString(site.msgs->Texts());
  ASSERT_TRUE(anal.AnalyseProfile()) << ::testing::PrintToString(site.msgs->Texts());
  // The Weibull mean at the wind's own height, the exponent at the other.
  EXPECT_NEAR(anal.m_refSpeed[0][0], 8.0 * 0.88627, 1e-4);
  // The first index is the direction and the second the height. The 2.0 is the height ratio 80 m /
  // 40 m of the power law.
  EXPECT_NEAR(anal.m_refSpeed[1][1], anal.m_refSpeed[1][0] * std::pow(2.0, anal.m_exponent[1]), 1e-9);
  {
    RecordedBoxes boxes;
    ASSERT_TRUE(anal.CreateSpeedGrids());
    ASSERT_TRUE(anal.CreateWattsGrids());
    // One box each, opened at 0 and moved to step 1 at once, then on level by level to the
    // end: (D + 1) x H + 1 steps, D = 2 directions, H = 2 heights.
    ASSERT_EQ(boxes.texts, (std::vector<std::string>{"Calculating Wind Speeds.", "Calculating Watts/m2."}));
    for (const std::vector<int>& steps : boxes.steps) {
      // The opening 0 and the seven steps make eight entries. Step 1 of 7 is 14 percent in integer
      // division.
      ASSERT_EQ(steps.size(), 2u + 3u * 2u);
      EXPECT_EQ(steps[1], 100 * 1 / 7);
      EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
      EXPECT_EQ(steps.back(), 100);
    }
    // Stored and valid: asked again, no box.
    ASSERT_TRUE(anal.CreateSpeedGrids());
    EXPECT_EQ(boxes.texts.size(), 2u);
  }
  // Levels run through the heights within a direction: (2 - 1) x 2 heights + 1 = 3.
  const auto ftv = Level(site.Results() + "RUN.FTV", 3);  // direction 2, height 1
  const auto fdv = Level(site.Results() + "RUN.FDV", 3);
  const auto fdw1 = Level(site.Results() + "RUN.FDW", 1), fdw3 = Level(site.Results() + "RUN.FDW", 3);
  const auto fmw = Level(site.Results() + "RUN.FMW", 1);
  ASSERT_EQ(fdv.size(), ftv.size());
  ASSERT_EQ(fmw.size(), ftv.size());
  // Index 2 counts from 0 and so goes with level 3 of the speed-up grid.
  const double a = anal.m_anemVels[2];
  const double U = anal.m_refSpeed[1][0];
  // The third moment of weibull_min(2, scale=A) from scipy, A from the sector's mean.
  const double A = U / std::tgamma(1.5);
  const std::vector<double> ref =
      qvtest::RunPythonReference(QV_ROSEREF_SCRIPT, "weibull", {A, 2.0}, site.In(""));
  ASSERT_EQ(ref.size(), 1u);
  const double moment3 = ref[0];
  // A stride of 97 takes samples from across the grid and not just from one column or row.
  for (size_t i = 0; i < ftv.size(); i += 97) {
    // The speed at the point relative to the anemometer, which carries the sector's mean U over to
    // the point.
    const double s = ftv[i] / a;
    EXPECT_NEAR(fdv[i], s * U, 1e-4 * s * U);
    // Power density is half the air density times the mean cube of the speed, so the ratio s
    // enters cubed. The last division by 2 is the share of time of one of two equally frequent
    // directions. With s = 1 and A = 8 the third moment is 512 x 1.3293 = 680.6 and the sector's
    // part about 208 W/m2.
    const double expected = 0.5 * 1.225 * s * s * s * moment3 / 2;
    EXPECT_NEAR(fdw3[i], expected, 3e-4 * expected);
    EXPECT_NEAR(fdw1[i] + fdw3[i], fmw[i], 1e-4 * fmw[i]);
  }
}

TEST(QvStreamAnal, AirDensityFollowsTheStandardAtmosphere) {
  qvtest::FlowSite site;
  CQvStreamAnal anal;
  anal.Init(&site.project, &site.run, site.In("none/"));  // no results: only the settings
  // Init was given the run itself, so settings changed from here on still reach SetAirDensity.
  site.run.DensityCorrection = 1;
  // The table needs 15 degrees to count as the sea-level temperature, with cooling by height on
  // top. Taken as the temperature at 1000 m it would give about 1.087 instead of 1.1117, far
  // outside the tolerance.
  site.run.Temperature = 15;
  // ISO 2533: density at 0, 500, 1000, 2000 and 3000 m.
  const std::pair<float, double> iso[] = {
      {0, 1.2250}, {500, 1.1673}, {1000, 1.1117}, {2000, 1.0066}, {3000, 0.9093}};
  for (auto [h, rho] : iso) {
    site.run.Altitude = h;
    anal.SetAirDensity();
    EXPECT_NEAR(anal.m_dAirDensity, rho, 5e-4) << h;
  }
  site.run.DensityCorrection = 2;
  site.run.Altitude = 0;
  anal.SetAirDensity();
  EXPECT_DOUBLE_EQ(anal.m_dAirDensity, 1.225);
}

TEST(QvStreamAnal, RefusalsAndAVanishedSpeedUpGrid) {
  Calculated site;
  ASSERT_TRUE(site.ok);
  {
    // Init accepts the unknown setting; it is AnalyseProfile that refuses it and names the number.
    site.run.WindSpec = 5;
    CQvStreamAnal anal;
    ASSERT_TRUE(anal.Init(&site.project, &site.run, site.Results()));
    EXPECT_FALSE(anal.AnalyseProfile());
    EXPECT_EQ(site.msgs->Texts().back(), "Wind climate setting 5 is not supported");
    // The run is shared with the analysis below, which needs a supported setting again.
    site.run.WindSpec = 0;
  }
  CQvStreamAnal anal;
  ASSERT_TRUE(anal.Init(&site.project, &site.run, site.Results()));
  ASSERT_TRUE(anal.AnalyseProfile());
  ASSERT_TRUE(anal.CreateSpeedGrids());
  // Kept to show that a failed attempt leaves the earlier speed grid byte for byte as it was.
  const std::string stored = qvtest::ReadAll(site.Results() + "RUN.FDV");
  fs::remove(site.Results() + "RUN.FTV");
  // With the flag still set the stored grid could be accepted as it stands, and the missing
  // speed-up grid would not be noticed.
  anal.m_bStoredSpeed = false;
  site.msgs->Clear();
  EXPECT_FALSE(anal.CreateSpeedGrids());
  EXPECT_EQ(qvtest::ReadAll(site.Results() + "RUN.FDV"), stored);
  EXPECT_EQ(site.msgs->Texts(), std::vector<std::string>{"Results file could not be found for run :\n\nRUN"});
  // An anemometer beyond the domain is refused at Init.
  site.run.East = qvtest::kFlowEast + 3200;
  CQvStreamAnal other;
  EXPECT_FALSE(other.Init(&site.project, &site.run, site.Results()));
}

TEST(QvStreamAnal, EnergyGridsOfOneTurbineEverywhere) {
  Calculated site;
  ASSERT_TRUE(site.ok);
  CQvStreamAnal anal;
  ASSERT_TRUE(anal.Init(&site.project, &site.run, site.Results()));
  ASSERT_TRUE(anal.AnalyseProfile());
  EXPECT_FALSE(anal.CreateEnergyGrids());  // no turbine file: nothing said
  EXPECT_TRUE(site.msgs->Texts().empty());
  fs::copy_file(std::string(QV_SAMPLES_DIR) + "/Sample/Turbines/QV2000.WTD", site.In("QV2000.WTD"));
  site.run.TurbineFile = "QV2000.WTD";
  ASSERT_TRUE(anal.CreateEnergyGrids()) << ::testing::PrintToString(site.msgs->Texts());
  EXPECT_EQ(anal.m_rose.NoOfSectors, 0);  // the rose made from the wind is emptied again
  const auto total = Level(site.Results() + "RUN.FME", 1);
  // Levels 1 and 2 are the two directions here, as their sum against the total shows. In the speed
  // and power grids level 2 is the second height of the first direction.
  const auto first = Level(site.Results() + "RUN.FDE", 1), second = Level(site.Results() + "RUN.FDE", 2);
  ASSERT_EQ(total.size(), first.size());
  ASSERT_EQ(total.size(), second.size());
  double most = 0;
  for (size_t i = 0; i < total.size(); ++i) {
    // The absolute 1e-6 leaves room for rounding where the total is zero or close to it.
    EXPECT_NEAR(first[i] + second[i], total[i], 1e-4 * total[i] + 1e-6);
    most = std::max(most, double(total[i]));
  }
  // The upper bound cannot be reached: 2 MW through all 8766 hours of a year is 17.5 GWh.
  EXPECT_GT(most, 0.5);  // GWh a year of a 2 MW turbine
  EXPECT_LT(most, 20.0);
  // The display reads the stored totals.
  ASSERT_TRUE(anal.GetGridData(6, 1, 1));
  EXPECT_FLOAT_EQ(anal.m_fMax, static_cast<float>(most));
}

TEST(QvStreamAnal, WindRoseClimateGrids) {
  Calculated site;
  ASSERT_TRUE(site.ok);
  // A 16-sector Weibull rose at 40 m with logarithmic profiles.
  CQVRoseData rose(&site.project);
  ASSERT_TRUE(rose.CreateFromParameters(2, 2, 8766, 16, 0.1f, 2, 0.03f, 7.0f, 8.0f, 2.0f));
  // Set before saving, because the run names the rose by file and the analysis reads it from
  // there.
  rose.ReferenceHeight = 40.0f;
  ASSERT_TRUE(rose.OnSaveDocument(site.In("rose.QVR")));
  site.run.ProfileSpec = 2;
  site.run.RoseFile = "rose.QVR";
  CQvStreamAnal anal;
  ASSERT_TRUE(anal.Init(&site.project, &site.run, site.Results()));
  ASSERT_TRUE(anal.AnalyseProfile()) << ::testing::PrintToString(site.msgs->Texts());
  // The sectors come from the rose, not from the two directions the flow was calculated for.
  ASSERT_EQ(anal.m_nSectors, 16);
  // The display's rose forms while the speed-up grid is open for them.
  for (int32_t kind : {2, 3, 4}) EXPECT_TRUE(anal.GetGridData(kind, 1, 1)) << kind;
  ASSERT_TRUE(anal.CreateWattsGrids()) << ::testing::PrintToString(site.msgs->Texts());
  ASSERT_TRUE(anal.CreateSpeedGrids());
  CGridData fdw;
  ASSERT_TRUE(fdw.OpenGrid(site.Results() + "RUN.FDW", "FDW", CDAFile::modeRead));
  EXPECT_EQ(fdw.GetNz(), 32);  // 16 sectors by 2 heights
  std::vector<float> axis(16);
  // The axis has one entry per sector, so 16 floats are enough although the grid has 32 levels.
  ASSERT_TRUE(fdw.ReadAxisVector(4, axis.data()));
  EXPECT_FLOAT_EQ(axis[1], anal.m_sectorDirections[1]);
  fdw.CloseGrid();
  // The sectors of a height add up to its mean.
  const auto mean = Level(site.Results() + "RUN.FMW", 2);
  std::vector<double> sum(mean.size(), 0.0);
  for (int32_t s = 1; s <= 16; ++s) {
    // The second height of sector s: level 2 for sector 1, level 32 for sector 16.
    const auto level = Level(site.Results() + "RUN.FDW", (s - 1) * 2 + 2);
    ASSERT_EQ(level.size(), mean.size());
    for (size_t i = 0; i < level.size(); ++i) sum[i] += level[i];
  }
  for (size_t i = 0; i < mean.size(); i += 53) EXPECT_NEAR(sum[i], mean[i], 1e-3 * mean[i]);
  // Grids full of zeros would also add up, so a point in the middle must show a real power
  // density.
  EXPECT_GT(mean[mean.size() / 2], 50.0f);
}

TEST(QvStreamAnal, ResultsListing) {
  Calculated site;
  ASSERT_TRUE(site.ok);
  CQvStreamAnal anal;
  ASSERT_TRUE(anal.Init(&site.project, &site.run, site.Results()));
  ASSERT_TRUE(anal.AnalyseProfile());
  const auto head = FlowResultsHeader(site.run, "RUN.QVF", anal);
  ASSERT_EQ(head.size(), 5u);
  EXPECT_EQ(head[1], "Run Name : RUN.QVF");
  // The stamp holds day, month, year and time at offsets 0, 3, 7 and 12: 2 + 1 + 3 + 1 + 4 + 1 + 8
  // = 20 characters. The length is checked first because the substr calls below rely on it.
  ASSERT_EQ(anal.m_strStamp.size(), 20u);
  EXPECT_EQ(head[3], "Time     : " + anal.m_strStamp.substr(12, 8) + ", " + anal.m_strStamp.substr(0, 2) +
                         " " + anal.m_strStamp.substr(3, 3) + " " + anal.m_strStamp.substr(7, 4));
  std::vector<std::string> body;
  // The body also holds items that are not text lines; FlowResultsLength counts the lines alone.
  for (const CListingItem& item : FlowResultsBody(site.run, anal))
    if (item.kind == CListingItem::Line) body.push_back(item.text);
  ASSERT_EQ(static_cast<int32_t>(body.size()), FlowResultsLength(site.run));
  EXPECT_EQ(body[0], "WIND PROFILE CALCULATION");
  EXPECT_EQ(body[2], "Based on calculations at 40.00m, and 80.00m");
  char row[128];
  // The columns are direction, upstream roughness, speed ratio, roughness length and exponent, for
  // the first direction, 270 degrees.
  std::snprintf(row, sizeof row, "%8.2f|%9.4f|%13.4f|%11.4f|%10.4f", 270.0, anal.m_upstreamZ0[0],
                anal.m_speedRatio[0], anal.m_z0[0], anal.m_exponent[0]);
  EXPECT_EQ(body[6], row);
  EXPECT_EQ(body[14], "Direction |  40.00|  80.00");
  // An imported run names no upstream roughness; one height gives no profile.
  site.run.m_header.Format = 3;
  // The run still has two heights in its list; lowering the upper profile index is what brings up
  // the one-height text.
  site.run.Height2 = 1;
  body.clear();
  for (const CListingItem& item : FlowResultsBody(site.run, anal))
    if (item.kind == CListingItem::Line) body.push_back(item.text);
  EXPECT_EQ(body[0], "WIND PROFILE CALCULATION BASED ON WindSim FILES");
  EXPECT_EQ(body[2], "A profile calculation was not made as there is only one height.");
  EXPECT_NE(body[6].find("|No value|"), std::string::npos);
  EXPECT_EQ(body[9], "WIND PROFILE CALCULATION BASED ON WindSim FILES");
}

}  // namespace
