// A project of contour height files: the radar's height lattice is gridded from the contours.
#include "platform/privatetemp.h"
#include "radar/qvechocalc.h"
#include "tests/radar/calcfixture.h"
#include "tests/terrain/inputs/contourfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using radartest::CalcTest;

TEST_F(CalcTest, ContourHeightFilesBuildTheHeightLattice) {
  Region(500, 500, 1500, 1500, 50, 25);
  OneRadar(1000, 1000, 10);
  project.m_heightFiles = {qvtest::WriteProgramHill(dir / "hill.cth")};
  project.m_nHeightFileType = 1;
  project.m_dDefaultHeight = 0;
  ASSERT_TRUE(calc.Initialise(true)) << Messages();
  // No answer is queued for the missing-heights question, so an empty list shows the contours left
  // nothing to ask about.
  EXPECT_TRUE(msgs->Texts().empty()) << Messages();
  const auto& xs = calc.GetHeightEastings();
  const auto& ys = calc.GetHeightNorthings();
  const auto& h = calc.GetHeights();
  ASSERT_EQ(h.size(), xs.size() * ys.size());
  // The region is 1000 m wide at a 25 m height step: 1000 / 25 + 1 = 41 columns at least.
  ASSERT_GE(xs.size(), 41u);
  // Heights are in millimetres, so the top must pass 850 m.
  EXPECT_GT(*std::max_element(h.begin(), h.end()), 850000);
  for (size_t j = 0; j < ys.size(); j += 5)
    for (size_t i = 0; i < xs.size(); i += 5)
      qvtest::ExpectHillHeight(xs[i], ys[j], h[j * xs.size() + i] / 1000.0);
  const std::string temp = plat::PrivateTempFolder();
  // The empty name is tested first, since is_empty throws on a path that does not exist.
  EXPECT_TRUE(temp.empty() || std::filesystem::is_empty(temp));
}

}  // namespace
