/*
 * Checks how changes of surface roughness alter the wind downwind of them. The static functions
 * are tested first, with numbers worked out by hand or by scipy: BoundaryLayerHeight gives the
 * depth of the layer that grows from a change, RemoveOvertaken thins a list of changes, and Factor
 * turns the list into a speed ratio at a height. The grid tests then write a roughness grid
 * (.FTR), let Calc run over it and read the .FRU grid back, which holds the factor minus 1 for
 * each height.
 */
#include "windflow/model/qvroughcalc.h"

#include "platform/messagebox.h"
#include "tests/support/tempdir.h"
#include "tests/windflow/model/flowref.h"
#include "tests/windflow/model/modelgrids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

TEST(RoughCalc, BoundaryLayerHeightAgainstBrentq) {
  qvtest::TempDir dir;
  std::vector<double> in;
  std::vector<std::pair<float, float>> cases;
  // r is 0.9 X / z0 with z0 the larger roughness, so z0 = 0.1 and r = 18 give X = 2 m. The
  // expected depths fit eta (ln eta - 1) = r with eta = depth / z0: eta = 11 gives 11 x 1.398 =
  // 15.4, the smallest r in the list.
  for (float z0 : {0.0002f, 0.03f, 0.1f, 0.8f})
    for (float r : {15.4f, 16.0f, 18.0f, 40.0f, 300.0f, 3000.0f, 1e5f, 1e7f}) {
      const float X = r * z0 / 0.9f;
      cases.push_back({X, z0});
      in.push_back(X);
      in.push_back(z0);
    }
  const std::vector<double> ref = flowtest::RunReference("delta", in, dir.Path());
  ASSERT_EQ(ref.size(), cases.size());
  for (size_t k = 0; k < cases.size(); ++k) {
    // Either roughness may be the larger one.
    const float d = CQVRoughCalc::BoundaryLayerHeight(cases[k].first, cases[k].second / 3, cases[k].second);
    // The iteration stops within a millimetre of depth, which for the smoothest surfaces is
    // more than a thousandth.
    EXPECT_NEAR(d, ref[k], std::max(1e-3 * ref[k], 1e-3)) << "X " << cases[k].first << " z0 " << cases[k].second;
    // Exact equality, since the order of the two roughness lengths must not matter at all.
    EXPECT_EQ(d, CQVRoughCalc::BoundaryLayerHeight(cases[k].first, cases[k].second, cases[k].second / 3));
  }
  // Below r = 15.4 the root lies under the floor of eta = 11; below 14 the fixed depth.
  EXPECT_FLOAT_EQ(CQVRoughCalc::BoundaryLayerHeight(15.0f * 0.1f / 0.9f, 0.01f, 0.1f), 1.1f);
  // r = 0.9 x 1 / 0.1 = 9 is below 14, and the fixed depth is 10.5 roughness lengths, or 1.05 m.
  EXPECT_FLOAT_EQ(CQVRoughCalc::BoundaryLayerHeight(1.0f, 0.01f, 0.1f), 1.05f);
  // With no distance or a roughness of zero there is no layer, and the depth is 0 instead of a
  // division by zero or a logarithm of it.
  EXPECT_EQ(CQVRoughCalc::BoundaryLayerHeight(0.0f, 0.01f, 0.1f), 0.0f);
  EXPECT_EQ(CQVRoughCalc::BoundaryLayerHeight(5.0f, 0.0f, 0.1f), 0.0f);
}

TEST(RoughCalc, WorkedExamples) {
  const float d = CQVRoughCalc::BoundaryLayerHeight(1000.0f, 0.03f, 0.3f);
  EXPECT_NEAR(d, 168.8f, 0.1f);
  std::vector<CQVRoughCalc::Change> one{{0, 0.03f, 0.3f, d}};
  EXPECT_NEAR(CQVRoughCalc::Factor(one, 10.0f) - 1.0f, -0.177f, 0.001f);
  // From 0.3 of the layer's depth upwards, here about 50.6 m, the change is not felt and the
  // factor is exactly 1.
  EXPECT_EQ(CQVRoughCalc::Factor(one, 0.3f * d), 1.0f);
  EXPECT_NEAR(CQVRoughCalc::BoundaryLayerHeight(2.0f, 0.05f, 0.1f), 1.21f, 0.01f);
  // A deeper layer downwind overtakes the one upwind of it, which hands on its roughness.
  std::vector<CQVRoughCalc::Change> list{{-500, 0.01f, 0.1f, 50}, {-100, 0.1f, 0.03f, 60}, {-50, 0.03f, 0.2f, 20}};
  // The layer of 60 at -100 is deeper than the 50 at -500, so it is dropped and the first change
  // becomes 0.01 to 0.03. The layer of 20 is shallower and stays.
  CQVRoughCalc::RemoveOvertaken(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].z01, 0.01f);
  EXPECT_EQ(list[0].z02, 0.03f);
  EXPECT_EQ(list[1].delta, 20.0f);
}

// Folder, captured messages and grid size for one Calc run. The caller writes base + ".FTR" before
// Run, with ni x nj points, as Run sizes its buffers by them.
struct GridCase {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  std::string base = dir / "QVSTREAM001";
  int ni = 64, nj = 32;
  float spacing = 50;
  std::vector<float> heights{10, 40};
  // threads = 0 leaves the count to the calculation, which uses all cores. The result has one
  // plane per entry of heights, in the same order, though grid levels count from 1.
  std::vector<std::vector<float>> Run(float angle, unsigned threads = 0, float* upstream = nullptr) {
    CQVRoughCalc c;
    c.SetThreadCount(threads);
    EXPECT_TRUE(c.Calc(base, int32_t(heights.size()), heights.data(), angle));
    if (upstream) *upstream = c.m_fUpstreamZ0;
    std::vector<std::vector<float>> levels;
    CGridData g;
    EXPECT_TRUE(g.OpenGrid(base + ".FRU", "", CDAFile::modeRead));
    for (int k = 1; k <= int(heights.size()); ++k) {
      g.SetLevel(k);
      std::vector<float> v(size_t(ni) * nj);
      EXPECT_TRUE(g.ReadLevel(v.data()));
      levels.push_back(v);
    }
    return levels;
  }
};

TEST(RoughCalc, UniformGridHasNoChanges) {
  GridCase g;
  ASSERT_TRUE(flowtest::WriteModelGrid(g.base + ".FTR", "FTR1", g.ni, g.nj, g.spacing, [](int, int) { return 0.05f; }));
  float upstream = 0;
  for (const auto& level : g.Run(30, 0, &upstream))
    for (float v : level) ASSERT_EQ(v, 0.0f);
  EXPECT_EQ(upstream, 0.05f);
}

TEST(RoughCalc, StepChangeDownwindAndIncludedAngles) {
  GridCase g;
  // 0.03 m upwind of column 20, 0.3 m from there on, the same in every row.
  ASSERT_TRUE(flowtest::WriteModelGrid(g.base + ".FTR", "FTR1", g.ni, g.nj, g.spacing,
                                       [](int i, int) { return i < 20 ? 0.03f : 0.3f; }));
  const auto flat = g.Run(0);
  // Rows alike: averaging across them changes nothing, and 200 degrees counts as 179.
  const auto wide = g.Run(30), widest = g.Run(200), w179 = g.Run(179, 1);
  for (size_t k = 0; k < flat.size(); ++k) {
    EXPECT_EQ(flat[k], wide[k]);
    EXPECT_EQ(widest[k], w179[k]);
  }
  for (int i = 0; i < g.ni; ++i) {
    // The roughness changes halfway between columns 19 and 20, so column 20 lies 25 m downwind of
    // it and column 40 1025 m. Columns with negative X are upwind and must stay 0.
    const float X = (i - 19.5f) * g.spacing;
    for (size_t k = 0; k < g.heights.size(); ++k) {
      float want = 0;
      if (X > 0) {
        std::vector<CQVRoughCalc::Change> one{{0, 0.03f, 0.3f, CQVRoughCalc::BoundaryLayerHeight(X, 0.03f, 0.3f)}};
        want = CQVRoughCalc::Factor(one, g.heights[k]) - 1.0f;
      }
      EXPECT_NEAR(flat[k][size_t(g.nj / 2) * g.ni + i], want, 1e-6f) << "column " << i;
    }
  }
  // About -0.177 at 10 m some 1000 m downwind of the change.
  EXPECT_NEAR(flat[0][size_t(g.nj / 2) * g.ni + 40], -0.177f, 0.01f);
}

TEST(RoughCalc, LateralAveragingOnAllCoresEqualsOneCore) {
  GridCase g;
  // Patches of 7 x 5 points with 0.01, 0.21 or 0.41 m: point (8, 6) gives (1 + 1) % 3 = 2 and so
  // 0.41. Rows differ, so the averaging across the wind has something to do.
  ASSERT_TRUE(flowtest::WriteModelGrid(g.base + ".FTR", "FTR1", g.ni, g.nj, g.spacing, [](int i, int j) {
    return float(0.01 + 0.2 * ((i / 7 + j / 5) % 3));
  }));
  float up1 = 0, upN = 0;
  const auto one = g.Run(30, 1, &up1), all = g.Run(30, 0, &upN);
  for (size_t k = 0; k < one.size(); ++k) EXPECT_EQ(one[k], all[k]);
  EXPECT_EQ(up1, upN);
  // Two grids of zeros would also be equal, so at least one point has to show a change.
  bool someChange = false;
  for (float v : one[0]) someChange |= v != 0.0f;
  EXPECT_TRUE(someChange);
}

TEST(RoughCalc, MissingInputIsReported) {
  GridCase g;
  CQVRoughCalc c;
  // No .FTR was written, so opening it fails. The message must begin with the path; the system's
  // error after it is left open.
  EXPECT_FALSE(c.Calc(g.base, 1, g.heights.data(), 30));
  EXPECT_NE(c.m_nError, 0);
  ASSERT_EQ(g.msgs->Texts().size(), 1u);
  EXPECT_EQ(g.msgs->Texts()[0].find(g.base + ".FTR open errno : "), 0u);
}

}  // namespace
