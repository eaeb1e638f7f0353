/*
 * Checks how CQvStreamVel reads speed factors from a flow grid and gives them out by direction and
 * location number. A grid with a known formula is written to a temporary folder, loaded with
 * LoadGridFile, and read at turbines or grid points with LoadAtLocations before values are asked
 * for. Other tests read whole levels or all levels at the reference point. Failures are told apart
 * by m_nError, and without a grid the factor is 1.
 */
#include "datadocs/settings/streamvel.h"

#include "datadocs/layout/layout.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

// A flow grid on x, y = 0, 100, 200 with heights 10, 50, 100 and directions 0, 30 ... 330:
// value = (1 + x / 1000) x height / 100 x (1 + d / 10), d the direction's number.
std::string MakeFlowGrid(const qvtest::TempDir& dir, float scaleAtOrigin = 1.0f) {
  const std::string path = dir / "Run.FTV";
  const int32_t nx = 3, ny = 3, nh = 3, nd = 12;
  const int32_t dims[4] = {nx, ny, nh, nd};
  const float xs[3] = {0, 100, 200}, ys[3] = {0, 100, 200}, hs[3] = {10, 50, 100};
  float ds[12];
  for (int d = 0; d < nd; ++d) ds[d] = 30.0f * d;
  CGridData g;
  // The four dimensions are stored as a plain stack of 3 x 12 = 36 levels; dims tells how to split
  // the stack into heights and directions.
  EXPECT_TRUE(g.CreateGrid(path, "FTV1", 4, nx, ny, nh * nd, 4, 256, 4, dims));
  // The header's extent too, as the flow model writes it: the look-ups at a point use it.
  EXPECT_TRUE(g.SetXYZGrid(0, 0, 1, 200, 200, nh * nd, 100, 100, 1, nx, ny, nh * nd, 1));
  for (int d = 0; d < nd; ++d)
    for (int h = 0; h < nh; ++h) {
      // Levels count from 1 and the heights run fastest: direction 2 at the second height is level
      // 2 x 3 + 1 + 1 = 8.
      g.SetLevel(d * nh + h + 1);
      for (int r = 1; r <= ny; ++r) {
        float row[3];
        for (int c = 0; c < nx; ++c) {
          // For example x = 200, 50 m and direction 3 give 1.2 x 0.5 x 1.3 = 0.78. The value does
          // not depend on y.
          row[c] = (1 + xs[c] / 1000) * hs[h] / 100 * (1 + d / 10.0f);
          // Changes only the point (0, 0), at every height and direction. A scale of 0 makes it a
          // reference point that cannot be divided by.
          if (c == 0 && r == 1) row[c] *= scaleAtOrigin;
        }
        EXPECT_TRUE(g.WriteRow(r, row));
      }
    }
  EXPECT_TRUE(g.WriteXCoordinates(xs));
  EXPECT_TRUE(g.WriteYCoordinates(ys));
  EXPECT_TRUE(g.WriteAxisVector(3, hs));
  EXPECT_TRUE(g.WriteAxisVector(4, ds));
  EXPECT_TRUE(g.CloseGrid(false));
  return path;
}

struct StreamVelTest : ::testing::Test {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CLayout group;
  CWTurbList list;

  // All turbines share one file, which carries the hub height. It is saved before the list is set
  // up from the layout, whose locations refer to it by path.
  void Turbines(const std::vector<std::array<int32_t, 2>>& at, float hub) {
    CWTurbData t;
    t.m_header.Title = "T";
    t.m_fHubHeight = hub;
    ASSERT_TRUE(t.OnSaveDocument(dir / "T.WTD"));
    group.SetSectionName("TURBINES");
    for (auto p : at) group.AddLocation(p[0], p[1])->m_strFile = dir / "T.WTD";
    ASSERT_TRUE(list.InitFromLayout(&group, true, true));
  }
};

}  // namespace

TEST_F(StreamVelTest, DirectionsWrapThroughNorth) {
  Turbines({{100, 100}}, 50);
  CQvStreamVel s;
  ASSERT_TRUE(s.LoadGridFile(MakeFlowGrid(dir))) << s.m_nError;
  ASSERT_TRUE(s.LoadAtLocations(&group, &list)) << s.m_nError;
  // The turbine stands at x = 100 with its hub on the 50 m level, so only the direction is
  // interpolated.
  auto sv = [](int d) { return 1.1f * 0.5f * (1 + d / 10.0f); };
  EXPECT_NEAR(s.GetValueForDirection(0, 1), sv(0), 1e-6);
  // Halfway between 330 and 0 degrees, (1.155 + 0.55) / 2 = 0.8525. Directions past the last one
  // in the grid take the first as their upper neighbour.
  EXPECT_NEAR(s.GetValueForDirection(345, 1), (sv(11) + sv(0)) / 2, 1e-6);
  EXPECT_NEAR(s.GetValueForDirection(15, 1), (sv(0) + sv(1)) / 2, 1e-6);
  EXPECT_NEAR(s.GetValueForDirection(330, 1), sv(11), 1e-6);
  EXPECT_NEAR(s.GetValueForDirection(-15, 1), (sv(11) + sv(0)) / 2, 1e-6);
}

TEST_F(StreamVelTest, HubHeightAboveTheLevelsIsExtrapolated) {
  Turbines({{0, 0}, {200, 50}}, 120);
  CQvStreamVel s;
  ASSERT_TRUE(s.LoadGridFile(MakeFlowGrid(dir)));
  ASSERT_TRUE(s.LoadAtLocations(&group, &list)) << s.m_nError;
  // From the 50 and 100 m levels with t = 1.4: 0.5 + (1.0 - 0.5) x 1.4 = 1.2.
  EXPECT_NEAR(s.GetValueForDirection(0, 1), 1.2f, 1e-5);
  // One factor of 1.2 each for x, for the extrapolated height and for the direction. That y = 50
  // lies between two rows makes no difference.
  EXPECT_NEAR(s.GetValueForDirection(60, 2), 1.2f * 1.2f * 1.2f, 1e-5);  // x = 200, d = 2
}

TEST_F(StreamVelTest, EdgeInsideOneMetreBeyondFails) {
  // Exactly on the last column, which still counts as inside the grid.
  Turbines({{200, 100}}, 50);
  CQvStreamVel s;
  ASSERT_TRUE(s.LoadGridFile(MakeFlowGrid(dir)));
  EXPECT_TRUE(s.LoadAtLocations(&group, &list));
  group.AddLocation(201, 100)->m_strFile = dir / "T.WTD";
  // The list is set up from the layout again so that it also holds the turbine just added.
  ASSERT_TRUE(list.InitFromLayout(&group, true, true));
  EXPECT_FALSE(s.LoadAtLocations(&group, &list));
  EXPECT_EQ(s.m_nError, 15141);
}

TEST_F(StreamVelTest, NormalisedAtTheAnemometerUnlessItsValueIsZero) {
  Turbines({{200, 0}}, 50);
  CQvStreamVel s;
  ASSERT_TRUE(s.LoadGridFile(MakeFlowGrid(dir)));
  s.m_nNormalise = 1;
  s.m_nRefEasting = 0;
  s.m_nRefNorthing = 0;
  ASSERT_TRUE(s.LoadAtLocations(&group, &list));
  // Both points are read at hub height and in the same direction, so height and direction cancel
  // and only the ratio for x, 1.2 / 1.0, remains.
  EXPECT_NEAR(s.GetValueForDirection(90, 1), 1.2f, 1e-5);

  CQvStreamVel z;
  ASSERT_TRUE(z.LoadGridFile(MakeFlowGrid(dir, 0.0f)));
  z.m_nNormalise = 1;
  ASSERT_TRUE(z.LoadAtLocations(&group, &list));
  EXPECT_NEAR(z.GetValueForDirection(0, 1), 1.2f * 0.5f, 1e-5);  // divisor 1

  // A reference point outside the grid has an error number of its own, unlike the 15141 for a
  // turbine outside.
  z.m_nRefEasting = 500;
  EXPECT_FALSE(z.LoadAtLocations(&group, &list));
  EXPECT_EQ(z.m_nError, 15142);
}

TEST_F(StreamVelTest, GridPointModeAtAChosenHeight) {
  CLayout points;
  // Points go row by row from the origin and are numbered from 1: number 3 is (200, 0) and number
  // 5 is (100, 100).
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) points.AddLocation(c * 100, r * 100);
  CQvStreamVel s;
  ASSERT_TRUE(s.LoadGridFile(MakeFlowGrid(dir)));
  s.m_nGridPointMode = 1;
  s.m_fChosenHeight = 30;
  s.m_nNormalise = 1;
  s.m_nRefEasting = 100;
  s.m_nRefNorthing = 100;
  // No turbine list is needed in this mode, as the height comes from m_fChosenHeight. 30 m lies
  // between the 10 and 50 m levels.
  ASSERT_TRUE(s.LoadAtLocations(&points, nullptr)) << s.m_nError;
  EXPECT_NEAR(s.GetValueForDirection(0, 5), 1.0f, 1e-5);  // the reference point itself
  EXPECT_NEAR(s.GetValueForDirection(30, 3), 1.2f / 1.1f, 1e-5);
  // A tenth point no longer fits the nine nodes of the grid.
  points.AddLocation(0, 0);
  s.m_nGridPointMode = 1;
  EXPECT_FALSE(s.LoadAtLocations(&points, nullptr));
  EXPECT_EQ(s.m_nError, 15145);
}

TEST_F(StreamVelTest, WithoutGridEveryValueIsOne) {
  Turbines({{0, 0}}, 50);
  CQvStreamVel s;
  EXPECT_TRUE(s.LoadAtLocations(&group, &list));
  EXPECT_EQ(s.GetValueForDirection(123, 1), 1.0f);
  EXPECT_FALSE(s.LoadGridFile(dir / "missing.FTV"));
  EXPECT_NE(s.m_nError, 0);
  // A failed load leaves the object usable, still answering 1.
  EXPECT_EQ(s.GetValueForDirection(123, 1), 1.0f);

  // A three-dimensional grid has no directions.
  CGridData g;
  ASSERT_TRUE(g.CreateGrid(dir / "flat.FTV", "FTV1", 4, 2, 2, 1));
  float row[2] = {1, 1};
  g.WriteRow(1, row);
  g.WriteRow(2, row);
  g.CloseGrid(true);
  EXPECT_FALSE(s.LoadGridFile(dir / "flat.FTV"));
  EXPECT_EQ(s.m_nError, 15144);
}

namespace {

// The fixture grid's value at column c (x = 100 c), height index h (from 1), direction d.
float FixtureValue(int c, int h, int d) {
  // The same formula as in MakeFlowGrid; the two have to be changed together.
  const float hs[3] = {10, 50, 100};
  return (1 + 100.0f * c / 1000) * hs[h - 1] / 100 * (1 + d / 10.0f);
}

}  // namespace

TEST_F(StreamVelTest, AllLevelsAtTheReferencePointIncludingTheLastColumn) {
  CQvStreamVel s;
  std::vector<double> values;
  // No grid: nothing to read, and no error.
  EXPECT_FALSE(s.ReadAllLevelsAtReference(values));
  EXPECT_EQ(s.m_nError, 0);
  ASSERT_TRUE(s.LoadGridFile(MakeFlowGrid(dir)));
  // With a grid but normalising switched off there is no reference point to read at, and unlike
  // the case without a grid this is an error.
  EXPECT_FALSE(s.ReadAllLevelsAtReference(values));
  EXPECT_EQ(s.m_nError, 15143);
  s.m_nNormalise = 1;
  // The last column has no neighbour to the east, so reading it must not depend on one.
  s.m_nRefEasting = 200;
  s.m_nRefNorthing = 100;
  ASSERT_TRUE(s.ReadAllLevelsAtReference(values)) << s.m_nError;
  // Twelve directions of three heights, in the order of the file's levels with the heights running
  // fastest.
  ASSERT_EQ(values.size(), 36u);
  for (int d = 0; d < 12; ++d)
    for (int h = 1; h <= 3; ++h)
      EXPECT_NEAR(values[size_t(d * 3 + h - 1)], FixtureValue(2, h, d), 1e-6) << d << " " << h;
  s.m_nRefEasting = 201;
  EXPECT_FALSE(s.ReadAllLevelsAtReference(values));
  EXPECT_EQ(s.m_nError, 15142);
  // The grid was let go: the next read opens it again.
  s.m_nRefEasting = 0;
  EXPECT_TRUE(s.ReadAllLevelsAtReference(values)) << s.m_nError;
}

TEST_F(StreamVelTest, ALevelForAnyDirectionBetweenItsNeighboursThrough360) {
  CQvStreamVel s;
  // Filled with a value the grid cannot give, so that untouched rows can be recognised.
  std::vector<float> rows(9, -7.0f);
  // Without flow data the rows stay as they were.
  EXPECT_TRUE(s.ReadLevelForDirection(45, 2, rows.data()));
  EXPECT_EQ(rows[4], -7.0f);
  ASSERT_TRUE(s.LoadGridFile(MakeFlowGrid(dir)));
  // The two neighbouring directions by number and the weight of the second. 100 degrees lies
  // between 90 and 120, a third of the way. On an exact direction both are the same, also for the
  // last one, 330.
  struct Case {
    float direction;
    int a, b;
    float t;
  } const cases[] = {{0, 0, 0, 0}, {45, 1, 2, 0.5f}, {30, 1, 1, 0}, {345, 11, 0, 0.5f},
                     {330, 11, 11, 0}, {100, 3, 4, 1 / 3.0f}};
  for (const Case& k : cases) {
    ASSERT_TRUE(s.ReadLevelForDirection(k.direction, 2, rows.data())) << s.m_nError;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        const float a = FixtureValue(c, 2, k.a), b = FixtureValue(c, 2, k.b);
        EXPECT_NEAR(rows[size_t(r * 3 + c)], a + (b - a) * k.t, 1e-5) << k.direction << " " << c;
      }
  }
  // Normalised at the reference point every level reads 1 there.
  s.m_nNormalise = 1;
  s.m_nRefEasting = 100;
  s.m_nRefNorthing = 100;
  ASSERT_TRUE(s.ReadLevelForDirection(345, 3, rows.data()));
  // Index 4 is the middle of the 3 x 3 rows, the reference point itself; index 5 is the next
  // column, 1.2 / 1.1.
  EXPECT_NEAR(rows[4], 1.0f, 1e-6);
  EXPECT_NEAR(rows[5], 1.2f / 1.1f, 1e-5);
}
