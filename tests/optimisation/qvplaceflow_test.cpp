/*
 * Wind flow grids with values from a known formula are written to disk, and the placement
 * calculation is checked against them. Each test builds a Site with its turbines, calls WriteFlow,
 * adjusts the run data and then calls Prepare, which has to find the grid through the file name
 * WriteFlow stored. The checks cover the grids and limits that Prepare must refuse, with their
 * messages, the speed-ups at the turbines, and equal results for different thread settings.
 */
#include "optimisation/qvplacecalc.h"

#include "placefixture.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qvplacetest::Site;

// The defaults describe a grid that Prepare accepts: 3 x 3 points and 2 heights x 4 directions,
// which makes 8 planes. Tests spoil one field at a time.
struct FlowSpec {
  // Declared to CreateGrid apart from the axis lists, so a test can claim 3 while all four axis
  // counts are still passed.
  int32_t dimensions = 4;
  std::vector<float> xs{0, 1000, 2000}, ys{0, 1000, 2000}, hs{50, 100}, ds{0, 90, 180, 270};
};

// The results grid of the run's flow file ".\ZedeRazo\Flow.ZRU": value = (1 + x / 4000)
// x (h / 100)^0.1 x (1 + q / 20) for flow direction q from 0.
std::string WriteFlow(Site& s, const FlowSpec& f) {
  // The run data names the .ZRU file, but the grid goes to Results/Flow.FTV beside it. The
  // returned path is the grid's, because the error messages quote that one.
  s.data.FlowFile = ".\\ZedeRazo\\Flow.ZRU";
  const std::string folder = s.dir / "ZedeRazo/Results";
  EXPECT_TRUE(plat::CreateFolders(folder));
  const std::string path = folder + "/Flow.FTV";
  const int32_t nx = static_cast<int32_t>(f.xs.size()), ny = static_cast<int32_t>(f.ys.size());
  const int32_t nh = static_cast<int32_t>(f.hs.size()), nd = static_cast<int32_t>(f.ds.size());
  const int32_t dims[4] = {nx, ny, nh, nd};
  // An empty height list would give 0 planes; one plane is still written so that the file exists
  // and Prepare is what refuses it.
  const int32_t planes = std::max(1, nh * nd);
  CGridData g;
  EXPECT_TRUE(g.CreateGrid(path, "FTV1", 4, nx, ny, planes, 4, 256, f.dimensions, dims));
  for (int32_t p = 0; p < planes; ++p) {
    g.SetLevel(p + 1);
    // Heights vary fastest within the planes. With 2 heights, p = 5 is direction 5 / 2 = 2 and
    // height 5 % 2 = 1, stored as level 6 because levels count from 1.
    const int32_t q = nh ? p / nh : 0, h = nh ? p % nh : 0;
    for (int32_t r = 1; r <= ny; ++r) {
      std::vector<float> row(static_cast<size_t>(nx));
      for (int32_t c = 0; c < nx; ++c)
        row[c] = (1 + f.xs[c] / 4000) * std::pow((nh ? f.hs[h] : 100) / 100.0f, 0.1f) * (1 + q / 20.0f);
      EXPECT_TRUE(g.WriteRow(r, row.data()));
    }
  }
  EXPECT_TRUE(g.WriteXCoordinates(f.xs.data()));
  EXPECT_TRUE(g.WriteYCoordinates(f.ys.data()));
  // A grid of fewer dimensions holds fewer axes; what it cannot take is left out.
  if (nh) g.WriteAxisVector(3, f.hs.data());
  if (nd) g.WriteAxisVector(4, f.ds.data());
  EXPECT_TRUE(g.CloseGrid(false));
  return path;
}

TEST(PlaceFlow, RefusesFlowGridsTheYieldCannotUse) {
  const struct {
    const char* what;
    std::function<void(FlowSpec&)> change;
    bool spacing;  // the directions message rather than the file's
  } cases[] = {
      {"three dimensions", [](FlowSpec& f) { f.dimensions = 3; }, false},
      {"one easting", [](FlowSpec& f) { f.xs = {0}; }, false},
      {"equal eastings", [](FlowSpec& f) { f.xs = {0, 0, 2000}; }, false},
      {"no height", [](FlowSpec& f) { f.hs = {}; }, false},
      {"directions from 10", [](FlowSpec& f) { f.ds = {10, 100, 190, 280}; }, true},
      {"uneven directions", [](FlowSpec& f) { f.ds = {0, 30, 90, 180}; }, true},
      // Rising, but no grid position can be found on them.
      {"eastings from below any real", [](FlowSpec& f) { f.xs = {-INFINITY, 1000, 2000}; }, false},
      {"northings not a number", [](FlowSpec& f) { f.ys = {0, NAN, 2000}; }, false},
      {"heights to beyond any real", [](FlowSpec& f) { f.hs = {50, INFINITY}; }, false},
  };
  // Every case gets its own Site, so neither messages nor files carry over from the one before.
  for (const auto& c : cases) {
    Site s;
    s.Build({{1000, 1000}, {1300, 1000}});
    FlowSpec f;
    c.change(f);
    const std::string path = WriteFlow(s, f);
    s.msgs->Clear();
    EXPECT_FALSE(s.Prepare()) << c.what;
    // An ASSERT, since the lines below index both messages: first the specific cause, then the
    // general one.
    ASSERT_EQ(s.msgs->Texts().size(), 2u) << c.what;
    const std::string want = c.spacing ? "The directions of the wind flow file\n\n" + path +
                                             "\n\nare not evenly spaced from 0 degrees."
                                       : "Error reading wind flow file\n\n" + path;
    EXPECT_EQ(s.msgs->Texts()[0], want) << c.what;
    EXPECT_EQ(s.msgs->Texts()[1], "Error reading wind flow data") << c.what;
  }
}

// The third limit, 2500, passes the grid's last coordinate of 2000; the other limits lie on its
// edges, so this one alone causes the refusal.
TEST(PlaceFlow, LimitsOutsideTheFlowRegion) {
  Site s;
  s.Build({{1000, 1000}});
  WriteFlow(s, FlowSpec{});
  s.data.OverallLimit = {0, 0, 2500, 2000};
  s.msgs->Clear();
  EXPECT_FALSE(s.Prepare());
  ASSERT_EQ(s.msgs->Texts().size(), 2u);
  EXPECT_EQ(s.msgs->Texts()[0],
            "Optimisation limits are outside the wind flow region\n\nReset the limits or change the wind flow calculation");
}

TEST(PlaceFlow, SpeedUpsAtTheTurbinesWithAndWithoutARose) {
  for (int use : {0, 1}) {
    Site s;
    s.Build({{1000, 1000}, {2000, 500}});
    WriteFlow(s, FlowSpec{});
    s.data.NoOfRoses = 1;
    // The rose is listed in both passes and only this flag differs, so an unused rose must have no
    // effect.
    s.data.m_use = {use};
    s.data.m_east = {0};
    s.data.m_north = {0};
    s.data.m_confidence = {100};
    s.data.m_roseFiles = {"R.QVR"};
    ASSERT_TRUE(s.Prepare()) << use;
    const CQvPlaceFlow& flow = s.calc.GetYield().GetFlow();
    ASSERT_EQ(flow.F, 4);
    // No rose in use: every anemometer factor is 1.
    for (float a : flow.anem)
      if (!use) {
        EXPECT_EQ(a, 1.0f);
      }
    double e[2];
    s.calc.GetYield().CalcYield(e);
    // Turbine 1 at (1000, 1000), hub 70 m between the levels 50 and 100 m; the direction
    // of sector 1 is flow direction 0. Over the flow at the rose (0, 0) every level and
    // direction gives 1.25.
    const float level = std::pow(0.5f, 0.1f) + (1 - std::pow(0.5f, 0.1f)) * 0.4f;
    // With the rose, the height factor is in both the turbine's flow and the rose's and cancels.
    // Without it, 0.9330 + 0.0670 x 0.4 = 0.9598 remains, giving about 1.1998 instead of 1.25.
    const float want = use ? 1.25f : 1.25f * level;
    // The turbines of one sector lie together: with two turbines, turbine 1 has sector 1 at index
    // 0 and sector 4 at 3 x 2 = 6.
    EXPECT_NEAR(s.calc.GetYield().m_speedUp[0], want, 1e-5) << use;
    // Sector 4 (90 degrees) is flow direction 1 without a rose: 5 % more.
    EXPECT_NEAR(s.calc.GetYield().m_speedUp[3 * 2], use ? 1.25f : want * 1.05f, 1e-5) << use;
  }
}

TEST(PlaceFlow, RunsWithFlowDataDoNotDependOnTheCoreCount) {
  for (int level : {0, 1, 2}) {
    std::string first;
    std::vector<int32_t> firstE;
    for (unsigned threads : {1u, 2u, 0u}) {
      Site s;
      s.Build({{900, 900}, {1000, 950}, {1100, 1000}, {950, 1150}});
      WriteFlow(s, FlowSpec{});
      s.data.CalcLevel = level;
      s.data.NoOfStarts = 1;
      s.data.NoOfCalcs = 150;
      s.calc.m_nThreads = threads;
      ASSERT_TRUE(s.Prepare());
      s.calc.Run();
      // The single-thread run comes first and becomes the reference for its level; the other
      // settings must match its listing text and eastings exactly.
      if (first.empty()) {
        first = s.Listing();
        firstE = s.calc.GetEast();
      } else {
        EXPECT_EQ(s.Listing(), first) << level << " " << threads;
        EXPECT_EQ(s.calc.GetEast(), firstE) << level << " " << threads;
      }
    }
  }
}

}  // namespace
