/*
 * Checks how a point is scored against a run's boundaries, from the polygon geometry up to the
 * whole set. The edge vectors and lengths come first, since PolygonDistance and PolygonFactor take
 * them as input. CQvPlaceBoundary then reads the boundaries in Setup, relative to an origin, and
 * PointFactor combines them into a factor from 0, not allowed, to 1, allowed.
 */
#include "optimisation/qvplaceboundary.h"

#include "designer/rundata/qvoptimdata.h"
#include "foundation/geometry/pointinpolygon.h"
#include "platform/messagebox.h"

#include <gtest/gtest.h>

namespace {

using Points = std::vector<std::pair<float, float>>;

// Edge i runs from point i to the next and the last one closes the ring, so len[3] is the side
// from (0, 100) back to (0, 0). The point (103, 104) lies 3 and 4 m past a corner, hence 5.
TEST(PlacePolygon, ClassifiesAndMeasures) {
  const float x[4] = {0, 100, 100, 0}, y[4] = {0, 0, 100, 100};
  EXPECT_EQ(PointInPolygon(4, x, 50.0f, y, 50.0f), 1);
  EXPECT_EQ(PointInPolygon(4, x, 150.0f, y, 50.0f), -1);
  EXPECT_EQ(PointInPolygon(4, x, 100.0f, y, 50.0f), 0);  // on an edge
  EXPECT_EQ(PointInPolygon(4, x, 0.0f, y, 0.0f), 0);     // on a vertex
  EXPECT_EQ(PointInPolygon(4, x, -10.0f, y, 100.0f), -1);  // level with a horizontal edge
  float ux[4], uy[4], len[4];
  EXPECT_EQ(PolygonEdgeVectors(4, x, y, ux, uy, len), 4);
  EXPECT_FLOAT_EQ(ux[0], 1);
  EXPECT_FLOAT_EQ(uy[1], 1);
  EXPECT_FLOAT_EQ(len[3], 100);
  EXPECT_FLOAT_EQ(PolygonDistance(4, x, y, ux, uy, len, 130, 50), 30);
  EXPECT_FLOAT_EQ(PolygonDistance(4, x, y, ux, uy, len, 103, 104), 5);  // past a corner
  // Without points the distance is a huge number, so no point counts as near.
  EXPECT_FLOAT_EQ(PolygonDistance(0, x, y, ux, uy, len, 1, 1), 1e20f);
  // The first two points coincide. Their edge has length 0 and gets the direction (1, 0), which
  // avoids dividing 0 by 0.
  const float zx[3] = {5, 5, 6}, zy[3] = {5, 5, 5};
  PolygonEdgeVectors(3, zx, zy, ux, uy, len);
  EXPECT_FLOAT_EQ(ux[0], 1);
  EXPECT_FLOAT_EQ(uy[0], 0);
  EXPECT_FLOAT_EQ(len[0], 0);
}

// A 100 m square polygon: factors inside, on the outline and outside for every kind.
TEST(PlaceBoundary, PolygonFactorsByKindAndMargin) {
  const float x[4] = {0, 100, 100, 0}, y[4] = {0, 0, 100, 100};
  float ux[4], uy[4], len[4];
  PolygonEdgeVectors(4, x, y, ux, uy, len);
  // In the band the factor is 1 - (d / margin)², with d measured from the allowed side: 5 m of 10
  // gives 0.75. A positive margin puts the band outside the outline and a negative one inside it.
  // With margin 0 the outline itself is allowed for both kinds.
  struct Case {
    int32_t inside, margin;
    float px, py, want;
  } cases[] = {
      {1, 10, 50, 50, 1},      {1, 10, 100, 50, 1},     {1, 10, 105, 50, 0.75f},
      {1, 10, 111, 50, 0},     {1, 0, 100, 50, 1},      {1, 0, 101, 50, 0},
      {1, -10, 50, 50, 1},     {1, -10, 95, 50, 0.75f}, {1, -10, 100, 50, 0},
      {0, 10, 50, 50, 0},      {0, 10, 100, 50, 0},     {0, 10, 105, 50, 0.75f},
      {0, 10, 120, 50, 1},     {0, 0, 100, 50, 1},      {0, 0, 99, 50, 0},
      {0, -10, 95, 50, 0.75f}, {0, -10, 80, 50, 0},     {0, -10, 100, 50, 1},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CQvPlaceBoundary::PolygonFactor(c.px, c.py, c.inside, c.margin, 4, x, y, ux, uy, len), c.want)
        << c.inside << " " << c.margin << " " << c.px;
}

// Unlike the polygon, a corner takes the larger of the two axis distances: (105, 102) is 5 and 2 m
// out, so d is 5 and the factor 0.75. In the excluded corner at (97, 92) the depths are 3 and 8,
// and 1 - 0.8² gives 0.36.
TEST(PlaceBoundary, RectangleFactorsAndCorners) {
  struct Case {
    int32_t inside, margin;
    float px, py, want;
  } cases[] = {
      {1, 10, 100, 50, 1},   {1, 10, 105, 50, 0.75f}, {1, 10, 110, 50, 0},
      {1, 10, 105, 102, 0.75f},  // beyond a corner: the larger axis distance
      {1, 0, 100.5f, 50, 0}, {1, -10, 95, 50, 0.75f}, {1, -10, 50, 50, 1},
      {0, 10, 110, 50, 1},   {0, 10, 105, 50, 0.75f}, {0, 10, 100, 50, 0},
      {0, -10, 95, 50, 0.75f}, {0, -10, 97, 92, 0.36f},  // in a corner: the larger depth (8 m)
      {0, 0, 100, 50, 1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CQvPlaceBoundary::RectangleFactor(c.px, c.py, c.inside, c.margin, 0, 0, 100, 100), c.want, 1e-6)
        << c.inside << " " << c.margin << " " << c.px << " " << c.py;
}

struct BoundaryRun : ::testing::Test {
  plat::ScopedScriptedMessages msgs;
  CQVOptimData data{nullptr};
  void SetUp() override { msgs->Clear(); }
};

TEST_F(BoundaryRun, CombinesInclusionsAndExclusionsRelativeToTheOrigin) {
  // Two overlapping areas (the better counts), a hole, a rectangle given north-east first.
  data.AddBoundary(1, 1, 10, Points{{400000, 600000}, {400100, 600000}, {400100, 600100}, {400000, 600100}});
  // A rectangle uses its first and third points alone; the zeros between them are not read as
  // corners. Given north-east first, the two have to be put in order.
  data.AddBoundary(2, 1, 10, Points{{400200, 600100}, {0, 0}, {400050, 600000}, {0, 0}});
  data.AddBoundary(1, 0, 0, Points{{400060, 600060}, {400080, 600060}, {400070, 600080}});
  CQvPlaceBoundary b;
  // The origin is taken off inside the class, so PointFactor is still asked with full map
  // coordinates.
  ASSERT_TRUE(b.Setup(data, 400100, 600050));
  EXPECT_FLOAT_EQ(b.PointFactor(400020, 600050), 1);
  // This point is inside the polygon but 30 m west of the rectangle, so the polygon's 1 has to win
  // over the rectangle's 0.
  EXPECT_FLOAT_EQ(b.PointFactor(400205, 600050), 0.75f);  // only the rectangle's band
  EXPECT_FLOAT_EQ(b.PointFactor(400070, 600065), 0);      // in the hole
  EXPECT_FLOAT_EQ(b.PointFactor(401000, 600050), 0);
  EXPECT_TRUE(msgs->Texts().empty());

  CQvPlaceBoundary none;
  CQVOptimData empty(nullptr);
  ASSERT_TRUE(none.Setup(empty, 0, 0));
  // With no boundaries, every place is allowed.
  EXPECT_FLOAT_EQ(none.PointFactor(-5000, 123), 1);
}

// A polygon of 2 points and a rectangle of 3 are each one short. After a refusal the count is 0,
// so nothing half read is left in use.
TEST_F(BoundaryRun, RefusesShortBoundaries) {
  for (int type : {2, 1}) {
    CQVOptimData d(nullptr);
    msgs->Clear();
    d.AddBoundary(type, 1, 0, type == 2 ? Points{{0, 0}, {0, 10}, {10, 10}} : Points{{0, 0}, {10, 10}});
    CQvPlaceBoundary b;
    EXPECT_FALSE(b.Setup(d, 0, 0));
    ASSERT_EQ(msgs->Texts().size(), 1u);
    EXPECT_EQ(msgs->Texts()[0], type == 2
                                    ? "Boundary 1 has 3 points: a rectangle needs 4 and a polygon at least 3."
                                    : "Boundary 1 has 2 points: a rectangle needs 4 and a polygon at least 3.");
    EXPECT_EQ(b.GetCount(), 0);
  }
}

TEST_F(BoundaryRun, KeepsItsOwnCopyWhenTheRunFileChanges) {
  auto d = std::make_unique<CQVOptimData>(nullptr);
  d->AddBoundary(1, 1, 0, Points{{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  CQvPlaceBoundary b;
  ASSERT_TRUE(b.Setup(*d, 0, 0));
  d->ResetData();  // the run file's arrays are freed
  d.reset();
  EXPECT_FLOAT_EQ(b.PointFactor(50, 50), 1);
  EXPECT_FLOAT_EQ(b.PointFactor(150, 50), 0);
}

}  // namespace
