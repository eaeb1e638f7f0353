// The cross check of grid tiles: spacing refusals before anything is written, and two
// overlapping height tiles completed from each other.
#include "conversion/xformcrosscheck.h"

#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "terrain/inputs/contours/qvmap.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 16-bit height grid (rows from the south) of the given spacings from (x0, 0).
std::string CheckTile(const qvtest::TempDir& dir, const std::string& name, int32_t x0, int32_t dx, int32_t dy,
                      const std::vector<int16_t>& values, int32_t nx, int32_t ny) {
  CGridData g;
  EXPECT_TRUE(g.CreateGrid(dir / name, "GTH1", 2, nx, ny, 1, 0, 256, 0, nullptr));
  EXPECT_TRUE(g.SetXYZGrid(x0, 0, 1, x0 + (nx - 1) * dx, (ny - 1) * dy, 1, dx, dy, 1, nx, ny, 1, 1));
  for (int32_t j = 0; j < ny; ++j) EXPECT_TRUE(g.WriteRow(j + 1, values.data() + j * nx));
  EXPECT_TRUE(g.CloseGrid(true));
  return dir / name;
}

std::vector<int16_t> Values(const std::string& path) {
  CGridData g;
  std::vector<int16_t> out;
  EXPECT_TRUE(g.OpenGrid(path, "GTH", CDAFile::modeRead));
  std::vector<int16_t> row(static_cast<size_t>(g.GetNx()));
  for (int32_t j = 1; j <= g.GetNy(); ++j) {
    EXPECT_EQ(g.ReadRow(j, row.data()), g.GetNx());
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

TEST(XformCrossCheck, Prompts) {
  EXPECT_EQ(XformCrossCheckPrompt(1, true),
            "Select all gridded height (*.GTH) files to be cross checked\nincluding the new file just "
            "created.\n\nAll files must have the same grid spacing.");
  EXPECT_EQ(XformCrossCheckPrompt(2, false),
            "Select all gridded roughness (*.GTR) files to be cross checked\n\nAll files must have the "
            "same grid spacing.");
}

TEST(XformCrossCheck, OverlappingTilesCompleteEachOther) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  const std::string a = CheckTile(dir, "a.GTH", 0, 50, 50, {10, 11, 12, -1, 20, 21, 22, -1, 30, 31, 32, -1}, 4, 3);
  const std::string b = CheckTile(dir, "b.GTH", 100, 50, 50, {-1, 13, 14, 15, -1, 23, 24, 25, -1, 33, 34, 35}, 4, 3);
  // One file alone: nothing happens, nothing is said.
  EXPECT_FALSE(XformCrossCheckFiles(1, {a}));
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_TRUE(XformCrossCheckFiles(1, {a, b})) << ::testing::PrintToString(messages->Texts());
  EXPECT_EQ(Values(a), (std::vector<int16_t>{10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33}));
  EXPECT_EQ(Values(b), (std::vector<int16_t>{12, 13, 14, 15, 22, 23, 24, 25, 32, 33, 34, 35}));
}

TEST(XformCrossCheck, SpacingsAreCheckedFirst) {
  qvtest::TempDir dir;
  const std::vector<int16_t> v(9, -1);
  const std::string a = CheckTile(dir, "a.GTH", 0, 50, 50, v, 3, 3);
  const std::string b = CheckTile(dir, "b.GTH", 50, 50, 50, v, 3, 3);
  const std::string odd = CheckTile(dir, "odd.GTH", 0, 50, 25, v, 3, 3);
  const std::string fine = CheckTile(dir, "fine.GTH", 0, 25, 25, v, 3, 3);
  const std::string before = qvtest::ReadAll(a);
  {
    plat::ScopedScriptedMessages messages;
    EXPECT_FALSE(XformCrossCheckFiles(1, {odd, a}));
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(messages->Texts()[0], "File " + odd +
                                        "\n\nGrid spacing is 50.00 x 25.00\n\nIt must be the same in both directions.");
  }
  plat::ScopedScriptedMessages messages;
  EXPECT_FALSE(XformCrossCheckFiles(1, {a, b, fine}));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "File " + fine + "\n\nGrid spacing is 25.00 x 25.00\n\nIt must be 50.00, the same as first file.");
  EXPECT_EQ(qvtest::ReadAll(a), before);
  messages->Clear();
  EXPECT_FALSE(XformCrossCheckFiles(1, {a, dir / "missing.GTH"}));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_NE(messages->Texts()[0].find("CQvXformHeightPage::CrossCheckFiles()"), std::string::npos);
}

}  // namespace
