#include "photomontage/horizon/horizonmodel.h"

#include "platform/messagebox.h"
#include "tests/photomontage/horizon/horizonfixture.h"
#include "tests/support/tempdir.h"
#include "terrain/grids/griddata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <random>

namespace {

using hztest::MakeGrid;
using hztest::RecordingSink;

double Hills(double x, double y) {
  return 100 + 40 * std::sin(x / 700.0) * std::cos(y / 900.0) + 25 * std::sin((x + y) / 260.0);
}

TEST(HorizonTerrain, ValueScalesGiveTheSameHeightsInThousandths) {
  qvtest::TempDir dir;
  auto terrain = [](double x, double y) { return 12.345 + x / 7.0 + y / 13.0; };
  struct Case {
    int32_t scale;
    int32_t tolerance;  // thousandths
  } cases[] = {{1, 500}, {3, 167}, {10, 50}, {1000, 1}, {2000, 1}, {0, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    const std::string path = dir / ("s" + std::to_string(c.scale) + ".gth");
    ASSERT_TRUE(MakeGrid(path, 5, 4, 1000, 2000, 50, terrain, c.scale));
    CGridData grid;
    CHorizonModel m;
    m.UseCurvature = 0;
    m.m_pGrid = &grid;
    m.m_strGridPath = path;
    ASSERT_TRUE(m.LoadTerrain());
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t i = 0; i < 5; ++i)
        EXPECT_NEAR(m.m_Heights[r][i], terrain(1000 + 50.0 * i, 2000 + 50.0 * r) * 1000, c.tolerance + 1e-6);
  }
}

TEST(HorizonTerrain, CurvatureConstantsAndHeightLookUps) {
  qvtest::TempDir dir;
  const std::string path = dir / "c.gth";
  ASSERT_TRUE(MakeGrid(path, 41, 41, 0, 0, 500, [](double, double) { return 10.0; }));
  CGridData grid;
  CHorizonModel m;
  m.m_pGrid = &grid;
  m.m_strGridPath = path;
  m.ViewEasting = 0;
  m.ViewNorthing = 0;
  m.UseRefraction = 1;
  ASSERT_TRUE(m.LoadTerrain());
  // 20 km wide: 2w²/2R is about 63 m, raised to 5000; refraction 0.075 gives k = 0.85.
  EXPECT_DOUBLE_EQ(m.m_dHeightOffset, 5000);
  EXPECT_DOUBLE_EQ(m.m_dCurvatureFactor, 0.85 / (6370 * 2000.0));
  // On the north-east bound: the last cell with fraction 1; outside: offset less the drop.
  int32_t c, r;
  EXPECT_NEAR(m.GetTerrainHeightAt(20000, 20000, &c, &r),
              5000 - 8e8 * m.m_dCurvatureFactor + 10, 1e-9);
  EXPECT_EQ(c, 39);
  EXPECT_EQ(r, 39);
  EXPECT_NEAR(m.GetTerrainHeightAt(-3000, 4000), 5000 - 2.5e7 * m.m_dCurvatureFactor, 1e-9);
  EXPECT_FALSE(m.GetTerrainCell(-3000, 4000, c, r));
  m.GetNearestCell(-3000, 4000, c, r);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(r, 8);

  // The older method bakes the curvature round the grid's centre into the stored heights.
  m.m_bPre4021 = 1;
  m.UseRefraction = 0;
  ASSERT_TRUE(m.LoadTerrain());
  const double d = 2 * 2e4 * 2e4 / (6370 * 2000.0);
  EXPECT_DOUBLE_EQ(m.m_dHeightOffset, d);
  EXPECT_NEAR(m.m_Heights[20][20], 10000 + d * 1000, 1);
  EXPECT_NEAR(m.GetTerrainHeightAtPoint(10000, 10000), 10 + d, 1e-3);
}

TEST(HorizonTerrain, LockedAndUnreadableGridsAreReportedAndNothingIsDrawn) {
  qvtest::TempDir dir;
  const std::string path = dir / "held.gth";
  ASSERT_TRUE(MakeGrid(path, 4, 4, 0, 0, 10, Hills));
  const std::string bad = dir.Write("bad.gth", std::string(300, 'x'));
  plat::ScopedScriptedMessages messages;
  CGridData holder;
  ASSERT_TRUE(holder.OpenGrid(path, {}, CDAFile::modeRead | CDAFile::shareExclusive));
  for (const std::string& p : {path, bad}) {
    CGridData grid;
    CHorizonModel m;
    m.m_pGrid = &grid;
    m.m_strGridPath = p;
    EXPECT_FALSE(m.LoadTerrain());
    EXPECT_EQ(m.m_bLoaded, 0);
    m.TransformTerrain();
    m.SetAngleWindow(1200, 800);
    RecordingSink sink;
    m.DrawWireframe(sink);
    m.DrawFilledTerrain(sink);
    EXPECT_TRUE(sink.segments.empty() && sink.fills.empty());
  }
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts()[0], "Grid data file is locked by another user :\n\n" + path);
  EXPECT_EQ(messages->Texts()[1], "Error opening grid data file :\n\n" + bad);
}

// A model with a loaded flat grid, for the projection cases.
class HorizonProjection : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeGrid(dir / "flat.gth", 3, 3, 0, 0, 100, [](double, double) { return 0.0; }));
    m.UseCurvature = 0;
    m.ViewEasting = 100;
    m.ViewNorthing = 100;
    m.ViewEyeHeight = 0;
    m.ViewDirection = 155;
    m.ViewIncAngle = 40;
    m.ViewPitch = 0;
    hztest::Prepare(m, grid, dir / "flat.gth");
  }
  qvtest::TempDir dir;
  CGridData grid;
  CHorizonModel m;
};

TEST_F(HorizonProjection, WorkedExamples) {
  int32_t v;
  EXPECT_EQ(m.ProjectPoint(1100, 0, 100, v), 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(m.ProjectPoint(-900, 0, 100, v), 90000);
  EXPECT_EQ(m.ProjectPoint(1100, 10, 100, v), 0);
  EXPECT_EQ(v, 286);
  EXPECT_EQ(m.ProjectPoint(100, 0, 100, v), 0);
  EXPECT_EQ(v, CHorizonModel::kNoDirection);
  EXPECT_EQ(m.m_nWinWidth, 20000);
  EXPECT_EQ(m.m_nWinLeft, 67500);
  EXPECT_EQ(m.m_nWinRight, 87500);
  EXPECT_NEAR(m.m_dPlaneFactor, 54.95, 0.01);
  // Plane: 10 degrees right of the centre maps to 155 + 54.95 × tan 10° degrees.
  m.m_bPlaneProjection = 1;
  const double b = (155 + 10) * 0.0174532925199433;
  const int32_t x = m.ProjectPoint(100 + 1000 * std::cos(b), 0, 100 + 1000 * std::sin(b), v);
  EXPECT_NEAR(x, (155 + m.m_dPlaneFactor * std::tan(10 * 0.0174532925199433)) * 500, 1);
}

TEST_F(HorizonProjection, APointStraightAheadAtThePitchLandsOnTheCentreRow) {
  for (int plane = 0; plane < 2; ++plane) {
    SCOPED_TRACE(plane);
    m.m_bPlaneProjection = plane;
    m.ViewPitch = 10;
    m.TransformTerrain();
    m.SetAngleWindow(1200, 800);
    const double b = 155 * 0.0174532925199433;
    int32_t v;
    m.ProjectPoint(100 + 5000 * std::cos(b), 5000 * std::tan(10 * 0.0174532925199433),
                   100 + 5000 * std::sin(b), v);
    const double centreRow = m.m_nWinTop - m.m_nWinHeight / 2.0;
    EXPECT_NEAR(v, centreRow, 1);
    EXPECT_NEAR(m.VerticalWindowOffset(10), v, 1);
  }
  m.m_bTiltedProjection = 1;
  EXPECT_EQ(m.VerticalWindowOffset(10), 0);
}

TEST(HorizonSegments, IntersectionCases) {
  struct Case {
    int32_t a[4], b[4];
    bool hit;
    int32_t x, y;
  } cases[] = {
      {{0, 0, 10, 10}, {0, 10, 10, 0}, true, 5, 5},
      {{0, 0, 10, 10}, {10, 10, 20, 0}, false, 0, 0},  // a shared end point
      {{0, 0, 10, 0}, {0, 5, 10, 5}, false, 0, 0},     // parallel
      {{5, -10, 5, 10}, {0, 0, 10, 4}, true, 5, 2},    // vertical horizon edge
      {{0, 0, 10, 10}, {4, -5, 4, 20}, true, 4, 4},    // vertical segment
      {{0, 0, 10, 10}, {20, 0, 30, -10}, false, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t x = 0, y = 0;
    EXPECT_EQ(CHorizonModel::IntersectSegments(c.a, c.b, x, y), c.hit);
    if (c.hit) {
      EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.x, c.y));
    }
  }
}

// A terrain to the south-east of a viewpoint 2 km west of the grid: a near ridge that
// hides a lower far one.
class HorizonWalk : public ::testing::Test {
 protected:
  static double Ridges(double x, double, bool far) {
    const double nearRidge = std::max(0.0, 100 - std::fabs(x - 250) * 2);
    const double farRidge = far ? std::max(0.0, 120 - std::fabs(x - 2000) * 2) : 0;
    return nearRidge + farRidge;
  }
  std::vector<RecordingSink::Segment> Draw(
      bool far, const std::string& name, const std::function<void(CHorizonModel&)>& setup = {},
      const std::function<void(CHorizonModel&, const std::vector<RecordingSink::Segment>&)>& check = {}) {
    const std::string path = dir / name;
    EXPECT_TRUE(MakeGrid(path, 100, 400, 0, 0, 25,
                         [far](double x, double y) { return Ridges(x, y, far); }));
    CGridData grid;
    CHorizonModel m;
    m.UseCurvature = 0;
    m.ViewEasting = -2000;
    m.ViewNorthing = 350 * 25;
    m.ViewEyeHeight = 20;
    m.ViewDirection = 147.4f;
    m.ViewIncAngle = 60;
    m.ViewPitch = 0;
    if (setup) setup(m);
    hztest::Prepare(m, grid, path);
    RecordingSink sink;
    m.DrawWireframe(sink);
    if (check) check(m, sink.segments);
    return sink.segments;
  }
  void CheckGeneralView(const struct GeneralView& c);
  qvtest::TempDir dir;
};

TEST_F(HorizonWalk, AFarRidgeBehindANearerOneIsNotDrawn) {
  const auto without = Draw(false, "near.gth");
  const auto with = Draw(true, "both.gth");
  EXPECT_GT(without.size(), 100u);
  ASSERT_EQ(with.size(), without.size());
  for (size_t i = 0; i < with.size(); ++i) ASSERT_EQ(with[i], without[i]) << i;
}

// The plane and the tilted projections walk with the general horizon. Checks of one view:
// the top of the drawing at every column is the top of the whole projected mesh, and the
// far ridge behind the near one adds nothing to what is drawn.
struct GeneralView {
  int32_t plane, tilted;
  float pitch, direction;
};

// The highest point of the segments over x (the bottom guard where none crosses it).
double TopOf(const std::vector<RecordingSink::Segment>& segs, double x) {
  double best = CHorizonModel::kBottomGuard;
  for (const auto& [x0, y0, x1, y1] : segs) {
    if (x0 == x1 || x < std::min(x0, x1) || x > std::max(x0, x1)) continue;
    best = std::max(best, y0 + (y1 - y0) * (x - x0) / double(x1 - x0));
  }
  return best;
}

void HorizonWalk::CheckGeneralView(const GeneralView& c) {
  using Segment = RecordingSink::Segment;
  SCOPED_TRACE(std::to_string(c.plane) + " " + std::to_string(c.tilted) + " " + std::to_string(c.pitch) + " " +
               std::to_string(c.direction));
  auto setup = [&](CHorizonModel& m) {
    m.m_bPlaneProjection = c.plane, m.m_bTiltedProjection = c.tilted;
    m.ViewPitch = c.pitch, m.ViewDirection = c.direction;
    m.m_bAdaptiveGrid = 0;  // the mesh below is the full one
  };
  auto check = [&](CHorizonModel& m, const std::vector<Segment>& drawn) {
    ASSERT_TRUE(m.IsGeneralHorizon());
    // Every edge of the projected mesh, as the walk would draw it with nothing hidden.
    std::vector<Segment> mesh;
    for (int32_t r = 0; r < m.m_nRows; ++r)
      for (int32_t col = 0; col < m.m_nColumns; ++col)
        for (const auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
          const int32_t c2 = col + dc, r2 = r + dr;
          if (c2 >= m.m_nColumns || r2 >= m.m_nRows) continue;
          if (m.m_NodeY[r][col] == CHorizonModel::kNoDirection || m.m_NodeY[r2][c2] == CHorizonModel::kNoDirection)
            continue;
          mesh.emplace_back(m.Unwrap(m.m_NodeX[r][col]), m.m_NodeY[r][col], m.Unwrap(m.m_NodeX[r2][c2]),
                            m.m_NodeY[r2][c2]);
        }
    int compared = 0;
    for (int32_t x = m.m_nWinLeft + 600; x < m.m_nWinRight - 600; x += 97) {
      const double want = TopOf(mesh, x + 0.5), got = TopOf(drawn, x + 0.5);
      if (want <= CHorizonModel::kBottomGuard) continue;
      ++compared;
      EXPECT_NEAR(got, want, 2) << x;
    }
    EXPECT_GT(compared, 150);
  };
  const auto without = Draw(false, "near.gth", setup, check);
  const auto with = Draw(true, "both.gth", setup, check);
  EXPECT_GT(without.size(), 100u);
  EXPECT_EQ(with.size(), without.size());
  EXPECT_TRUE(with == without);
  std::filesystem::remove(dir / "near.gth");
  std::filesystem::remove(dir / "both.gth");
}

TEST_F(HorizonWalk, PlaneAndTiltedViewsDrawTheMeshsTopAndHideTheFarRidge) {
  for (const GeneralView& c : {GeneralView{1, 0, 0, 130}, GeneralView{0, 1, -25, 120}}) CheckGeneralView(c);
}

// Views where the horizon once let hidden terrain through (the far ridge, or the flat
// ground in its place, added segments): edges turned against the bearing near the viewer.
TEST_F(HorizonWalk, GeneralHorizonHidesTheFarRidgeInEveryView) {
  for (const GeneralView& c : {GeneralView{1, 0, 0, 147.4f}, GeneralView{0, 1, 8, 147.4f}, GeneralView{1, 0, 0, 100},
                               GeneralView{0, 1, 0, 100}, GeneralView{1, 0, 0, 110}, GeneralView{0, 1, 5, 100},
                               GeneralView{0, 1, -30, 140}})
    CheckGeneralView(c);
}

// A zoom narrows the window onto a part of the picture (here 8 degrees right of the
// centre and a degree up, at half the field of view) and keeps the picture's projection:
// in every projection the node angles stay as they were and the top of the drawing at
// each column of the part is the whole picture's; widening gives the values back, and a
// new viewpoint is never narrowed.
TEST_F(HorizonWalk, ANarrowedWindowKeepsThePicturesProjectionAndItsDrawing) {
  using Segment = RecordingSink::Segment;
  for (const GeneralView& c : {GeneralView{0, 0, 0, 147.4f}, GeneralView{1, 0, 0, 147.4f},
                               GeneralView{0, 1, 8, 147.4f}, GeneralView{1, 1, -5, 140}}) {
    SCOPED_TRACE(std::to_string(c.plane) + " " + std::to_string(c.tilted));
    auto setup = [&](CHorizonModel& m) {
      m.m_bPlaneProjection = c.plane, m.m_bTiltedProjection = c.tilted;
      m.ViewPitch = c.pitch, m.ViewDirection = c.direction;
    };
    auto check = [&](CHorizonModel& m, const std::vector<Segment>& whole) {
      const auto nodeX = m.m_NodeX, nodeY = m.m_NodeY;
      const double factor = m.m_dPlaneFactor;
      m.NarrowWindow(c.direction + 8, c.pitch + 1, 0.5f);
      EXPECT_TRUE(m.IsWindowNarrowed());
      EXPECT_FLOAT_EQ(m.ViewIncAngle, 30);
      EXPECT_FLOAT_EQ(m.PictureIncAngle(), 60);
      EXPECT_FLOAT_EQ(m.PictureDirection(), c.direction);
      EXPECT_FLOAT_EQ(m.PicturePitch(), c.pitch);
      m.TransformTerrain();
      EXPECT_DOUBLE_EQ(m.m_dPlaneFactor, factor);
      EXPECT_TRUE(m.m_NodeX == nodeX && m.m_NodeY == nodeY) << "the terrain was projected again";
      m.SetAngleWindow(600, 400);
      EXPECT_EQ(m.m_nWinWidth, 15000);
      EXPECT_NEAR(m.m_nWinLeft + m.m_nWinWidth / 2, (c.direction + 8) * 500, 1);
      RecordingSink part;
      m.DrawWireframe(part);
      int compared = 0;
      for (int32_t x = m.m_nWinLeft + 300; x < m.m_nWinRight - 300; x += 61) {
        const double want = TopOf(whole, x + 0.5);
        if (want <= CHorizonModel::kBottomGuard) continue;
        ++compared;
        EXPECT_NEAR(TopOf(part.segments, x + 0.5), want, 1) << x;
      }
      EXPECT_GT(compared, 150);
      m.WidenWindow();
      EXPECT_FALSE(m.IsWindowNarrowed());
      EXPECT_FLOAT_EQ(m.ViewIncAngle, 60);
      EXPECT_FLOAT_EQ(m.ViewDirection, c.direction);
      EXPECT_FLOAT_EQ(m.ViewPitch, c.pitch);
      m.NarrowWindow(c.direction, c.pitch, 0.5f);
      CViewPoint v;
      v.ViewIncAngle = 50, v.ViewDirection = 100, v.ViewPitch = 2;
      m.SetViewpoint(v);
      EXPECT_FALSE(m.IsWindowNarrowed());
      EXPECT_FLOAT_EQ(m.PictureIncAngle(), 50);
      EXPECT_FLOAT_EQ(m.PictureDirection(), 100);
    };
    Draw(false, "near.gth", setup, check);
  }
}

TEST(HorizonWalkModes, HorizonOnlyDrawsOnePolylineAndTheSearchMatchesTheScan) {
  qvtest::TempDir dir;
  const std::string path = dir / "hills.gth";
  ASSERT_TRUE(MakeGrid(path, 120, 120, 0, 0, 25, Hills));
  CGridData grid;
  CHorizonModel m;
  m.ViewEasting = 1500;
  m.ViewNorthing = 300;
  m.ViewEyeHeight = 2;
  m.ViewDirection = 10;
  m.ViewIncAngle = 60;
  m.ViewPitch = 0;
  m.m_nAdaptiveDistance = 300;  // step 2 from 12 cells, 4 from 24, ...
  hztest::Prepare(m, grid, path);
  RecordingSink full;
  m.DrawWireframe(full);
  EXPECT_GT(full.segments.size(), 300u);
  EXPECT_GE(m.m_nLastStep, 8);
  const std::vector<int32_t> hx(m.HorizonX().begin() + 1, m.HorizonX().begin() + m.GetHorizonCount() + 1);

  // The x-ordered horizon: the binary search gives the scan's answers.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int32_t> xs(m.m_nLeftLimit, m.m_nRightLimit), ys(-3000, 3000);
  for (int i = 0; i < 20000; ++i) {
    const int32_t x = i < 200 ? hx[i % hx.size()] : xs(rng), y = ys(rng);
    int32_t a, b;
    ASSERT_EQ(m.IsAboveHorizon(x, y, a), m.IsAboveHorizonLinear(x, y, b)) << x << " " << y;
    ASSERT_EQ(a, b);
  }
  EXPECT_TRUE(std::is_sorted(hx.begin(), hx.end()));

  m.ViewHorizon = 1;
  RecordingSink only;
  m.DrawWireframe(only);
  ASSERT_EQ(only.polylines.size(), 1u);
  EXPECT_EQ(only.polylines[0].size(), static_cast<size_t>(m.GetHorizonCount() - 4));
  const std::vector<int32_t> again(m.HorizonX().begin() + 1, m.HorizonX().begin() + m.GetHorizonCount() + 1);
  EXPECT_EQ(again, hx);

  // Ridge lines: lines of their own plus the final outline.
  m.ViewHorizon = 0;
  m.m_bRidgeLines = 1;
  RecordingSink ridges;
  m.DrawWireframe(ridges);
  EXPECT_EQ(ridges.polylines.size(), 1u);
  EXPECT_GT(ridges.segments.size(), only.segments.size());
  EXPECT_GE(m.m_Visibility.GetStepCount(), 3);
}

TEST(HorizonWalkModes, AllCoresGiveTheOneCoreNodesArraysAndSegments) {
  CGridData grid;
  auto run = [&](unsigned threads, std::vector<std::vector<int32_t>>& nx, std::vector<uint8_t>& facing,
                 std::vector<RecordingSink::Segment>& segs) {
    CHorizonModel m;
    hztest::SetSampleView(m);
    m.m_nThreads = threads;
    m.m_bRidgeLines = 1;
    hztest::Prepare(m, grid, hztest::SampleGrid());
    RecordingSink sink;
    m.DrawWireframe(sink);
    nx = m.m_NodeY;
    nx.insert(nx.end(), m.m_NodeX.begin(), m.m_NodeX.end());
    facing = m.m_Visibility.Cells().facing;
    segs = sink.segments;
    m.m_bRidgeLines = 0;
    RecordingSink wire;
    m.DrawWireframe(wire);
    segs.insert(segs.end(), wire.segments.begin(), wire.segments.end());
  };
  std::vector<std::vector<int32_t>> n1, nn;
  std::vector<uint8_t> f1, fn;
  std::vector<RecordingSink::Segment> s1, sn;
  run(1, n1, f1, s1);
  run(0, nn, fn, sn);
  EXPECT_GT(s1.size(), 1000u);
  EXPECT_EQ(n1, nn);
  EXPECT_EQ(f1, fn);
  EXPECT_EQ(s1, sn);
}

TEST(HorizonFilled, ADirectionOf10WithAFieldOf60PaintsQuadrantsOneAndFour) {
  qvtest::TempDir dir;
  const std::string path = dir / "f.gth";
  ASSERT_TRUE(MakeGrid(path, 21, 21, 0, 0, 50, Hills));
  CGridData grid;
  CHorizonModel m;
  m.ViewEasting = 500;
  m.ViewNorthing = 500;
  m.ViewDirection = 10;
  m.ViewIncAngle = 60;
  m.m_bAlternateRender = 1;
  hztest::Prepare(m, grid, path);
  RecordingSink sink;
  m.DrawFilledTerrain(sink);
  ASSERT_FALSE(sink.fills.empty());
  bool east = false, west = false;
  for (const auto& f : sink.fills) {
    ASSERT_EQ(f.size(), 4u);
    EXPECT_LT(f[0].first, f[1].first);
    EXPECT_EQ(f[2].second, -100000);
    // Bearings of the north half only: within 90 degrees of north.
    EXPECT_LE(std::abs(f[0].first), 45000);
    EXPECT_LE(std::abs(f[1].first), 45000);
    east |= f[0].first > 0;
    west |= f[1].first < 0;
  }
  EXPECT_TRUE(east && west);
  EXPECT_EQ(sink.segments.size(), sink.fills.size());
}

}  // namespace

namespace {

TEST(HorizonPage, AlignmentAndScaleLayTheDrawingOutOnThePage) {
  CHorizonModel m;
  // A4 at 600 pixels per inch with 2 cm margins.
  const int32_t dpi = 600, w = 4960, h = 7016;
  const double margin = 2 * 600 / 2.54, across = w - 2 * margin, down = h - 2 * margin;
  // With the printer's resolution at 100 % a logical unit is a tenth of a millimetre:
  // 1000 units are 100 mm, 2362 pixels; alignment 4 centres the drawing both ways.
  const double dw = 1000 * 600 / 254.0, dh = 500 * 600 / 254.0;
  m.LayoutPage(dpi, dpi, w, h, 1000, 500, true);
  EXPECT_EQ(m.m_nPageWidth, static_cast<int32_t>(dw));
  EXPECT_EQ(m.m_nPageLeft, static_cast<int32_t>(margin + (across - dw) / 2));
  EXPECT_EQ(m.m_nPageTop, static_cast<int32_t>(margin + (down - dh) / 2));
  m.m_nAlignment = 8;  // flush right and bottom
  m.LayoutPage(dpi, dpi, w, h, 1000, 500, true);
  EXPECT_EQ(m.m_nPageLeft, static_cast<int32_t>(w - margin - dw));
  EXPECT_EQ(m.m_nPageTop, static_cast<int32_t>(h - margin - dh));
  // Fitted, at the top left: as wide as the printable area.
  m.m_bFitToPage = 1;
  m.m_nAlignment = 0;
  m.LayoutPage(dpi, dpi, w, h, 1000, 500, true);
  EXPECT_EQ(m.m_nPageLeft, static_cast<int32_t>(margin));
  EXPECT_EQ(m.m_nPageWidth, static_cast<int32_t>(across));
}

}  // namespace
