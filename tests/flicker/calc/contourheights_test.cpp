// A project of contour height files: the shadow terrain is gridded from the contours.
#include "flicker/calc/shadowterrain.h"
#include "platform/messagebox.h"
#include "platform/privatetemp.h"
#include "tests/flicker/calc/flickerfixture.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/inputs/contourfixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ShadowHeights, ContourHeightFilesBuildTheTerrain) {
  qvtest::TempDir dir;
  flktest::RunSettings s;
  s.points = 41, s.spacing = 25;
  auto r = flktest::MakeRun(dir.Path(), s);
  r->run->UseCurvature = 0;
  // The hill is centred on the region: 40 steps of 25 m make 1000 m, so cx lies 500 m from the
  // west edge, on node 20, and the summit needs no interpolation between nodes.
  r->project->m_heightFiles = {qvtest::WriteProgramHill(dir / "hill.cth", r->cx, r->cy)};
  r->project->m_nHeightFileType = 1;
  r->project->m_dDefaultHeight = 0;
  CShadowTerrain t;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(t.SetUpHeightData(*r->project, *r->run, true, nullptr))
      << ::testing::PrintToString(msgs->Texts());
  // The streamed Texts()[0] is evaluated only when the expectation fails, that is when the list
  // has an entry to index.
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts()[0];
  ASSERT_EQ(t.m_nGridCols, 41);
  const auto flat = t.FlatView();
  // 41 x 41 points at 25 m, the hill's top in the middle.
  EXPECT_GT(flat.GetHeightAt(r->cx, r->cy), 850);
  for (int32_t j = 0; j <= 40; j += 5)
    for (int32_t i = 0; i <= 40; i += 5) {
      const double e = t.m_dGridWest + 25 * i, n = t.m_dGridSouth + 25 * j;
      qvtest::ExpectHillHeight(e, n, flat.GetHeightAt(e, n), r->cx, r->cy);
    }
  // A work file left behind after the gridding fails here; having no private folder at all passes
  // too.
  const std::string temp = plat::PrivateTempFolder();
  EXPECT_TRUE(temp.empty() || std::filesystem::is_empty(temp));
}

}  // namespace
