#include "optimisation/qvplacegrad.h"

#include "designer/rundata/qvoptimdata.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// An int16 height grid of nx x ny points from (x0, y0) at the step, heights from f(col, row).
template <typename F>
std::string HeightGrid(const qvtest::TempDir& dir, int32_t nx, int32_t ny, int32_t x0, int32_t y0,
                       int32_t step, F f) {
  const std::string path = dir / "SMPSIT.GTH";
  CGridData g;
  EXPECT_TRUE(g.CreateGrid(path, "GTH1", 2, nx, ny, 1));
  EXPECT_TRUE(g.SetXYZGrid(x0, y0, 1, x0 + (nx - 1) * step, y0 + (ny - 1) * step, 1, step, step, 1, nx, ny, 1, 1));
  std::vector<int16_t> row(static_cast<size_t>(nx));
  for (int32_t r = 1; r <= ny; ++r) {
    for (int32_t c = 0; c < nx; ++c) row[c] = static_cast<int16_t>(f(c, r - 1));
    EXPECT_TRUE(g.WriteRow(r, row.data()));
  }
  EXPECT_TRUE(g.CloseGrid(true));
  return path;
}

struct Grad : ::testing::Test {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQVOptimData data{nullptr};
  CQvPlaceGrad grad;
  void SetUp() override {
    data.GradientApply = 1;
    data.GradientMaximum = 10;
    data.GradientMargin = 5;
    msgs->Clear();
  }
};

TEST_F(Grad, SlopeBandsAndNearestCells) {
  // Columns rise 2.5 m per 25 m (10 %) west of x = 250 and 5 m per 25 m (20 %) east of it.
  const std::string path = HeightGrid(dir, 21, 5, 1000, 2000, 25, [](int c, int) {
    return c <= 10 ? c * 25 / 10 : 25 + (c - 10) * 5;
  });
  grad.m_bKeepSlopes = true;
  ASSERT_TRUE(grad.Setup(data, path));
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(grad.GetColumns(), 51);
  EXPECT_EQ(grad.GetRows(), 11);
  EXPECT_EQ(grad.GetSlopes()[2], 1000);   // 10 % in hundredths of a percent
  EXPECT_EQ(grad.GetSlopes()[15], 2000);
  EXPECT_EQ(grad.CellByte(1050, 2050), 100);  // at the maximum exactly: allowed
  EXPECT_EQ(grad.CellByte(1400, 2050), 0);    // at the maximum + margin: forbidden
  EXPECT_DOUBLE_EQ(grad.Factor(1050, 2050), 1.0);
  // Nearest cells: up to 5 m beyond the last column still finds it, further is outside,
  // and so it is west and south.
  EXPECT_GE(grad.CellByte(1504, 2050), 0);
  EXPECT_EQ(grad.CellByte(1506, 2050), -1);
  EXPECT_GE(grad.CellByte(995, 2000), 0);
  EXPECT_EQ(grad.CellByte(994, 2000), -1);
  EXPECT_EQ(grad.CellByte(1000, 1994), -1);
  EXPECT_EQ(grad.Factor(994, 2000), 0);
}

TEST_F(Grad, MarginZeroGivesOnlyAllowedOrForbiddenAndSlopesAreCapped) {
  data.GradientMargin = 0;
  const std::string path = HeightGrid(dir, 11, 11, 0, 0, 10, [](int c, int r) { return c * c + r * 40; });
  grad.m_bKeepSlopes = true;
  ASSERT_TRUE(grad.Setup(data, path));
  for (uint8_t b : grad.GetBytes()) EXPECT_TRUE(b == 0 || b == 100);
  // 40 m per 10 m northward: 400 % counts as 300 %.
  EXPECT_EQ(grad.GetSlopes()[5 * 11 + 5], 30000);
}

TEST_F(Grad, SlopeOffGivesFactorOne) {
  data.GradientApply = 0;
  ASSERT_TRUE(grad.Setup(data, dir / "none.GTH"));
  EXPECT_FALSE(grad.HasGrid());
  EXPECT_EQ(grad.Factor(123, 456), 1);
}

TEST_F(Grad, RefusesGridsItCannotUse) {
  EXPECT_FALSE(grad.Setup(data, dir / "missing.GTH"));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "Error opening grid data file :\n\n" + (dir / "missing.GTH"));

  const std::string narrow = HeightGrid(dir, 1, 40, 0, 0, 25, [](int, int) { return 1; });
  msgs->Clear();
  EXPECT_FALSE(grad.Setup(data, narrow));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0].rfind("Error opening grid data file :\n\n" + narrow + "\n\n", 0), 0u);
  EXPECT_FALSE(grad.HasGrid());

  // A grid whose last row is cut short.
  const std::string cut = HeightGrid(dir, 10, 10, 0, 0, 25, [](int, int) { return 1; });
  std::filesystem::resize_file(cut, std::filesystem::file_size(cut) - 7);
  msgs->Clear();
  EXPECT_FALSE(grad.Setup(data, cut));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0].rfind("Error opening grid data file :\n\n" + cut, 0), 0u);
}

}  // namespace
