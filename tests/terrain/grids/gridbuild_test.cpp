/*
 * Writes small height and roughness grids to a temporary folder, merges them with CGridBuild and
 * compares the stored raw values point by point. The usual path is OpenInputGrids,
 * CreateBlankGrid, MergeInputGrids, then CloseGrid, and the tests also check the error recorded
 * when a step is refused. A fixture makes an output without inputs, so that gap filling and limits
 * can be checked alone. Expected values are raw: at a value scale of 100, 150 m is stored as
 * 15000. Grid calls count rows from 1 at the south, while the vectors that hold them count from 0.
 */
#include "terrain/grids/gridbuild.h"

#include "foundation/errors/errorlist.h"
#include "foundation/geometry/mapregion.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/grids/gridmodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {


// An int16 height grid whose value at (x, y) is f(x, y).
std::string MakeInput(const qvtest::TempDir& dir, const std::string& name, const char* type,
                      int32_t x0, int32_t y0, int32_t dx, int32_t dy, int32_t nx, int32_t ny,
                      const std::function<int16_t(int32_t, int32_t)>& f, bool centred = false) {
  const std::string path = dir / name;
  CGridData g;
  EXPECT_TRUE(g.CreateGrid(path, type, 2, nx, ny, 1));
  // The far corner is derived from origin, spacing and count, because SetXYZGrid refuses bounds
  // that do not add up. With x0 = 50, dx = 10 and nx = 6 the last column is at 100.
  EXPECT_TRUE(
      g.SetXYZGrid(x0, y0, 1, x0 + dx * (nx - 1), y0 + dy * (ny - 1), 1, dx, dy, 1, nx, ny, 1, 1));
  if (centred) g.SetCellCentred(true);
  std::vector<int16_t> row(static_cast<size_t>(nx));
  for (int32_t r = 1; r <= ny; ++r) {
    // f receives ground coordinates, not indexes, so two inputs with different origins can share
    // one function and agree wherever they overlap.
    for (int32_t c = 1; c <= nx; ++c) row[c - 1] = f(x0 + (c - 1) * dx, y0 + (r - 1) * dy);
    EXPECT_TRUE(g.WriteRow(r, row.data()));
  }
  // Closed before the path is handed out, since the tests open the file again and a grid still
  // held open would block that.
  EXPECT_TRUE(g.CloseGrid(true));
  return path;
}

// Returns the raw int32 values, with element [0][0] at the south-west corner. The checks are
// EXPECT, not ASSERT, because a fatal gtest assertion cannot be used in a function that returns a
// value; a failed open therefore carries on and shows up in the caller's comparisons as well.
std::vector<std::vector<int32_t>> ReadInt32Grid(const std::string& path) {
  CGridData g;
  EXPECT_TRUE(g.OpenGrid(path, {}, kRead));
  EXPECT_EQ(g.GetDataType(), 3);
  std::vector<std::vector<int32_t>> rows(static_cast<size_t>(g.GetNy()),
                                         std::vector<int32_t>(static_cast<size_t>(g.GetNx())));
  for (int32_t r = 1; r <= g.GetNy(); ++r) EXPECT_EQ(g.ReadRow(r, rows[r - 1].data()), g.GetNx());
  return rows;
}

// Both ends count as points: 0 to 100 at a spacing of 10 gives 11 by 11 points, which is why the
// rows read back hold 11 values.
CMapRegion Region100() {
  CMapRegion region;
  region.SetRegion(0, 0, 100, 100);
  region.SetGridSpacing(10.0);
  return region;
}

TEST(GridBuildTest, ReleaseFiveBuildWithTheDesignersArguments) {
  qvtest::TempDir dir;
  const std::string a = MakeInput(dir, "a.gth", "GTH1", 0, 0, 10, 10, 11, 11,
                                  [](int32_t, int32_t) { return int16_t{100}; });
  const std::string b = MakeInput(dir, "b.gth", "GTH1", 50, 0, 10, 10, 6, 11,
                                  [](int32_t x, int32_t) { return static_cast<int16_t>(200 + x); });
  const CMapRegion region = Region100();
  const std::string out = dir / "site.gth";
  {
    CGridBuild build(5);
    // The default of 0 would replace missing points. Both inputs together leave none here, so a 0
    // in the result would mean that a point was lost in the merge.
    build.SetReplaceLow(true);
    build.SetDefaultValue(0);
    ASSERT_TRUE(build.OpenInputGrids({a, b}));
    ASSERT_TRUE(build.CreateBlankGrid(region, out, "Project heights", 100, 3, 100));
    EXPECT_EQ(build.GetTypeCode(), "GTH2");
    // The header keeps coordinates as integers, so with a divisor of 100 the eastern edge of 100 m
    // is held as 10000 and the spacing of 10 m as 1000.
    EXPECT_EQ(build.GetDataType(), 3);
    EXPECT_EQ(build.Header().valueScale, 100);
    EXPECT_EQ(build.Header().divisor, 100);
    EXPECT_EQ(build.Header().x1, 10000);
    EXPECT_EQ(build.Header().dx, 1000);
    // The raw missing value is the grid's no-data value times the value scale: -999 * 100 =
    // -99900. The threshold on the next line is in metres, so it corresponds to -50000 raw.
    EXPECT_DOUBLE_EQ(build.GetRawNoData(), -99900);
    EXPECT_DOUBLE_EQ(build.GetLowerThreshold(), -500);
    ASSERT_TRUE(build.MergeInputGrids()) << build.GetErrorText();
    build.CloseGrid(true);
  }
  // Read only after the builder's block has ended, so that the finished file is what gets
  // compared.
  const auto rows = ReadInt32Grid(out);
  for (const auto& row : rows) {
    // Columns 0 to 4 are x = 0 to 40, which the first input alone covers. From x = 50 both inputs
    // have data and the one later in the list wins: column 5 holds (200 + 50) * 100 = 25000.
    for (int c = 0; c < 5; ++c) EXPECT_EQ(row[c], 10000) << c;
    for (int c = 5; c < 11; ++c) EXPECT_EQ(row[c], (200 + 10 * c) * 100) << c;  // the later input
  }
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(out, "GTH", kRead));
  EXPECT_EQ(g.GetTitle(), "Project heights");
  // GetNoData is unscaled, unlike the -99900 that is stored in the rows.
  EXPECT_EQ(g.GetNoData(), -999);
}

TEST(GridBuildTest, EarlierReleasesMakeInt16GridsInMetres) {
  qvtest::TempDir dir;
  const std::string a =
      MakeInput(dir, "a.gth", "GTH1", 0, 0, 10, 10, 11, 11,
                [](int32_t x, int32_t y) { return static_cast<int16_t>(x + y - 5); });
  // Release 4 overrides the arguments of CreateBlankGrid: data type 3 is asked for, yet the output
  // holds int16 values with a divisor of 1, so its eastern edge is 100 and not 10000.
  CGridBuild build(4);
  ASSERT_TRUE(build.OpenInputGrids({a}));
  ASSERT_TRUE(build.CreateBlankGrid(Region100(), dir / "out.gth", "old", 100, 3, 100));
  EXPECT_EQ(build.GetTypeCode(), "GTH1");
  EXPECT_EQ(build.GetDataType(), 2);
  EXPECT_EQ(build.Header().divisor, 1);
  EXPECT_EQ(build.Header().x1, 100);
  EXPECT_EQ(build.GetNoData(), -1);
  EXPECT_DOUBLE_EQ(build.GetLowerThreshold(), 0);
  ASSERT_TRUE(build.MergeInputGrids()) << build.GetErrorNumber();
  std::vector<int16_t> row(11);
  // The rows are read through the builder itself, so the output need not be closed first. The
  // input is x + y - 5: -5 at the corner, 5 one column east, and 100 + 100 - 5 = 195 at the far
  // corner.
  build.ReadRow(1, row.data());
  EXPECT_EQ(row[0], -1);  // below the threshold of 0: missing
  EXPECT_EQ(row[1], 5);
  build.ReadRow(11, row.data());
  EXPECT_EQ(row[10], 195);
}

// A roughness build: "GTR1" in ten-thousandths of a metre whatever scale was asked for,
// points below 0.0001 m missing and the upper limit held at 3.2 m.
TEST(GridBuildTest, RoughnessOutputKindMakesGtr1InTenThousandths) {
  qvtest::TempDir dir;
  const std::string r = dir / "r.gtr";
  {
    CGridData g;
    ASSERT_TRUE(g.CreateGrid(r, "GTR1", 2, 11, 11, 1));
    ASSERT_TRUE(g.SetXYZGrid(0, 0, 1, 100, 100, 1, 10, 10, 1, 11, 11, 1, 1));
    // Set before the grid is closed, so that the file states the scale its raw values are written
    // in. 300 then means 300 / 10000 = 0.03 m.
    g.Header().valueScale = 10000;
    std::vector<int16_t> row(11, 300);  // 0.03 m
    row[0] = 0;                         // no roughness: missing
    row[10] = 32767;                    // 3.2767 m: held at 3.2
    for (int32_t k = 1; k <= 11; ++k) ASSERT_TRUE(g.WriteRow(k, row.data()));
    ASSERT_TRUE(g.CloseGrid(true));
  }
  const std::string h = MakeInput(dir, "h.gth", "GTH1", 0, 0, 10, 10, 11, 11,
                                  [](int32_t, int32_t) { return int16_t{5}; });
  const std::string out = dir / "site.gtr";
  {
    CGridBuild build(5);
    build.SetOutputKind(2);
    // A maximum of 5 m would be 50000 raw, beyond the int16 limit of 32767. The build holds the
    // limit at 3.2 m, stored as 32000, which fits.
    build.SetMaximum(5.0, true);
    ASSERT_TRUE(build.OpenInputGrids({h}));
    EXPECT_FALSE(build.CreateBlankGrid(Region100(), out, "", 100, 3, 100));  // height inputs
    EXPECT_EQ(build.GetErrorNumber(), 15122);
    // A refused creation must leave no file behind, and the next block uses the same path.
    EXPECT_FALSE(plat::PathExists(out));
  }
  {
    CGridBuild build(5);
    build.SetOutputKind(2);
    build.SetMaximum(5.0, true);
    ASSERT_TRUE(build.OpenInputGrids({r}));
    // Data type 4 is asked for here, but the roughness kind settles on data type 2 and a value
    // scale of 10000. The divisor of 100 is kept as given.
    ASSERT_TRUE(build.CreateBlankGrid(Region100(), out, "Roughness", 100, 4, 100));
    EXPECT_EQ(build.GetTypeCode(), "GTR1");
    EXPECT_EQ(build.GetDataType(), 2);
    EXPECT_EQ(build.Header().valueScale, 10000);
    EXPECT_EQ(build.Header().divisor, 100);
    EXPECT_EQ(build.GetNoData(), -1);
    EXPECT_DOUBLE_EQ(build.GetLowerThreshold(), 0.0001);
    // Filled with 7 beforehand, so a read that delivers nothing cannot pass for a blank row. A new
    // output holds the raw missing value at its points until the merge writes to them.
    std::vector<int16_t> row(11, 7);
    build.ReadRow(6, row.data());
    for (int16_t v : row) EXPECT_EQ(v, static_cast<int16_t>(build.GetRawNoData()));  // blank
    ASSERT_TRUE(build.MergeInputGrids()) << build.GetErrorText();
    build.CloseGrid(true);
  }
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(out, "GTR", kRead));
  EXPECT_TRUE(g.IsRoughness());
  std::vector<int16_t> row(11);
  ASSERT_EQ(g.ReadRow(3, row.data()), 11);
  // The input's 0 lies below the threshold of 0.0001 m and so comes out as missing, not as a
  // roughness of zero.
  EXPECT_EQ(row[0], static_cast<int16_t>(g.GetRawNoData()));
  EXPECT_EQ(row[5], 300);
  EXPECT_EQ(row[10], 32000);

  // The height kind stays the default.
  EXPECT_EQ(CGridBuild(5).GetOutputKind(), 1);
  // A kind that is not known is ignored and leaves the setting at 1.
  CGridBuild odd(5);
  odd.SetOutputKind(3);
  EXPECT_EQ(odd.GetOutputKind(), 1);
}

// Runs one builder through a chain of failures, each recording its own number, so the order of the
// calls matters: every check relies on the state the call before it left.
TEST(GridBuildTest, InputListErrors) {
  qvtest::TempDir dir;
  const std::string h = MakeInput(dir, "h.gth", "GTH1", 0, 0, 10, 10, 3, 3,
                                  [](int32_t, int32_t) { return int16_t{1}; });
  const std::string r = MakeInput(dir, "r.gtr", "GTR1", 0, 0, 10, 10, 3, 3,
                                  [](int32_t, int32_t) { return int16_t{1}; });
  CGridBuild build(5);
  EXPECT_FALSE(build.OpenInputGrids({}));
  EXPECT_EQ(build.GetErrorNumber(), 15021);
  EXPECT_FALSE(build.OpenInputGrids({h, r}));
  EXPECT_EQ(build.GetErrorNumber(), 15121);
  // The height grid came first in the refused list, yet it is not kept: a refused list leaves no
  // inputs, which is why the next creation fails for want of them.
  EXPECT_EQ(build.GetInputCount(), 0u);
  EXPECT_FALSE(build.IsOutputCreated());
  EXPECT_FALSE(build.CreateBlankGrid(Region100(), dir / "o.gth", "", 100, 3, 100));
  EXPECT_EQ(build.GetErrorNumber(), 15123);
  ASSERT_TRUE(build.OpenInputGrids({r}));
  // The roughness input opened well on its own. It is refused only here, because the output kind
  // is still the default one for heights.
  EXPECT_FALSE(build.CreateBlankGrid(Region100(), dir / "o.gth", "", 100, 3, 100));
  EXPECT_EQ(build.GetErrorNumber(), 15122);
  EXPECT_FALSE(build.MergeInputGrids());
  EXPECT_EQ(build.GetErrorNumber(), 15124);
  EXPECT_NE(build.GetErrorText().find("CGridBuild"), std::string::npos);
  EXPECT_FALSE(build.OpenInputGrids({h, dir / "missing.gth"}));
  EXPECT_EQ(build.GetErrorNumber(), plat::CauseFileNotFound);
  // Closing also clears the recorded error, so the text falls back to the message for no error.
  build.CloseGrid(true);
  EXPECT_EQ(build.GetErrorText(), "There is no error in CGridBuild data");
}

TEST(GridBuildTest, ErrorTextsComeFromTheErrorNumberFile) {
  // The builder is not handed this list, so its texts come through the shared one that
  // GetErrorList returns. Without the load the exact texts below could not be expected.
  ASSERT_TRUE(GetErrorList().LoadFile(qvtest::ProgramFolder() + "/TerrainErrorNumber.h"));
  qvtest::TempDir dir;
  const std::string h = MakeInput(dir, "h.gth", "GTH1", 0, 0, 10, 10, 3, 3,
                                  [](int32_t, int32_t) { return int16_t{1}; });
  const std::string r = MakeInput(dir, "r.gtr", "GTR1", 0, 0, 10, 10, 3, 3,
                                  [](int32_t, int32_t) { return int16_t{1}; });
  CGridBuild build(5);
  EXPECT_FALSE(build.OpenInputGrids({h, r}));
  EXPECT_EQ(build.GetErrorText(), "Height and roughness grids cannot be merged together\n\nCGridBuild");
  // 300 bytes are more than the 256 of a grid header, so the refusal comes from the content and
  // not from a file that is too short.
  const std::string bad = dir.Write("bad.gth", std::string(300, 'x'));
  EXPECT_FALSE(build.OpenInputGrids({bad}));
  EXPECT_EQ(build.GetErrorText(), "File is not direct access\n\nCGridBuild");
}

TEST(GridBuildTest, CellCentredInputsFillTheirHalfCellMargin) {
  qvtest::TempDir dir;
  // Cell centres 5 to 95: covers 0 to 100, but resampling reaches only 10 to 90.
  const std::string a = MakeInput(
      dir, "a.gth", "GTH1", 5, 5, 10, 10, 10, 10,
      [](int32_t, int32_t y) { return static_cast<int16_t>(100 + (y - 5) / 10 + 1); }, true);
  const std::string out = dir / "site.gth";
  {
    CGridBuild build(5);
    ASSERT_TRUE(build.OpenInputGrids({a}));
    EXPECT_EQ(build.GetCellCentredCount(), 1);
    ASSERT_TRUE(build.CreateBlankGrid(Region100(), out, "", 100, 3, 100));
    ASSERT_TRUE(build.MergeInputGrids()) << build.GetErrorNumber();
    build.CloseGrid(true);
  }
  const auto rows = ReadInt32Grid(out);
  EXPECT_EQ(rows[0][0], 10100);  // corner: clamped to the first cell
  EXPECT_EQ(rows[0][5], 10100);
  // y = 50 is midway between the centres at 45 and 55, which hold 105 and 106: 105.5 * 100 =
  // 10550, even in the margin column at x = 0.
  EXPECT_EQ(rows[5][0], 10550);  // y = 50 lies between rows 5 and 6
  EXPECT_EQ(rows[10][10], 11000);
  EXPECT_EQ(rows[5][5], 10550);  // resampled
}

// Heights below zero keep their nearest centimetre in the half-cell margin that the combine
// pass fills, as inside where resampling fills them (a truncating rounding would store
// -10.24 m as -10.23 m there). The input is a float grid of cell centres 5 to 95 m holding
// a plane from -1.9 to -29.6 m, which bilinear interpolation gives back exactly; in the
// margin the nearest cell centre's value.
TEST(GridBuildTest, HeightsBelowZeroKeepTheirNearestCentimetreInTheEdgeStripAndInside) {
  qvtest::TempDir dir;
  auto height = [](double x, double y) { return -0.3137 - 0.2471 * x - 0.0612 * y; };
  const std::string input = dir / "below.gth";
  {
    CGridData g;
    ASSERT_TRUE(g.CreateGrid(input, "GTH2", 4, 10, 10, 1));
    ASSERT_TRUE(g.SetXYZGrid(5, 5, 1, 95, 95, 1, 10, 10, 1, 10, 10, 1, 1));
    g.SetCellCentred(true);
    std::vector<float> row(10);
    for (int32_t r = 1; r <= 10; ++r) {
      for (int32_t c = 1; c <= 10; ++c)
        row[c - 1] = static_cast<float>(height(5 + (c - 1) * 10, 5 + (r - 1) * 10));
      ASSERT_TRUE(g.WriteRow(r, row.data()));
    }
    ASSERT_TRUE(g.CloseGrid(true));
  }
  const std::string out = dir / "site.gth";
  {
    CGridBuild build(5);
    ASSERT_TRUE(build.OpenInputGrids({input}));
    ASSERT_TRUE(build.CreateBlankGrid(Region100(), out, "", 100, 3, 100));
    ASSERT_TRUE(build.MergeInputGrids()) << build.GetErrorNumber();
    build.CloseGrid(true);
  }
  const auto rows = ReadInt32Grid(out);
  ASSERT_EQ(rows.size(), 11u);
  int edgePoints = 0;
  for (int32_t r = 0; r < 11; ++r)
    for (int32_t c = 0; c < 11; ++c) {
      // Expected values use the position clamped to the outermost centres: the point x = 0, y = 50
      // is compared with the plane at x = 5, y = 50.
      const double x = std::clamp(c * 10.0, 5.0, 95.0), y = std::clamp(r * 10.0, 5.0, 95.0);
      // Half a centimetre, and what float storage of the input adds.
      EXPECT_NEAR(rows[r][c] / 100.0, height(x, y), 0.005 + 1e-5) << "row " << r << " col " << c;
      EXPECT_LT(rows[r][c], 0);
      if (r == 0 || r == 10 || c == 0 || c == 10) ++edgePoints;
    }
  // The outer ring of an 11 by 11 grid has 121 - 81 = 40 points. The count proves that the margin
  // was really visited.
  EXPECT_EQ(edgePoints, 40);
}

TEST(GridBuildTest, SideBySideInputsLeaveAColumnThatGapFillingCloses) {
  qvtest::TempDir dir;
  auto height = [](int32_t x, int32_t) { return static_cast<int16_t>(x); };
  const std::string west = MakeInput(dir, "w.gth", "GTH1", 0, 0, 4, 4, 12, 26, height);  // 0 to 44
  const std::string east =
      MakeInput(dir, "e.gth", "GTH1", 46, 0, 6, 4, 10, 26, height);  // 46 to 100
  const std::string out = dir / "site.gth";
  {
    CGridBuild build(5);
    ASSERT_TRUE(build.OpenInputGrids({west, east}));
    ASSERT_TRUE(build.CreateBlankGrid(Region100(), out, "", 100, 3, 100));
    // Gap filling is switched off first, to show the hole that the second merge has to close.
    build.SetGapFill(false);
    ASSERT_TRUE(build.MergeInputGrids()) << build.GetErrorNumber();
    std::vector<int32_t> row(11);
    build.ReadRow(5, row.data());
    // The eastern input starts at 46, between the output columns 40 and 50. Clearing its area
    // takes the column at 40 too, while its own data reach only from 50 on.
    EXPECT_EQ(row[4], -99900);  // x = 40, blanked by the eastern input
    build.SetGapFill(true);
    // Merges again on the same output and inputs. The hole at x = 40 gets the mean of its
    // neighbours, (3000 + 5000) / 2 = 4000, and the rest must come out as before.
    ASSERT_TRUE(build.MergeInputGrids()) << build.GetErrorNumber();
    build.CloseGrid(true);
  }
  const auto rows = ReadInt32Grid(out);
  for (size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 11; ++c) EXPECT_EQ(rows[r][c], c * 1000) << r << "," << c;
}

// An output grid from a build, with the given rows written (south first).
struct Fixture {
  // Declared before the builder, so it is destroyed after it: the builder lets go of its file
  // before the folder is removed.
  qvtest::TempDir dir;
  CGridBuild build{5};
  // Takes raw values and sizes the region from them: n points need 10 * (n - 1) m. Each row must
  // be as long as the first, since WriteRow gets only a pointer. A failed ASSERT leaves this
  // method but not the test that called it.
  void Create(const std::vector<std::vector<int32_t>>& rows) {
    CMapRegion region;
    region.SetRegion(0, 0, 10 * static_cast<int32_t>(rows[0].size() - 1),
                     10 * static_cast<int32_t>(rows.size() - 1));
    region.SetGridSpacing(10.0);
    ASSERT_TRUE(build.CreateOutput(region, dir / "o.gth", "", 100, 3, 100));
    for (size_t r = 0; r < rows.size(); ++r)
      ASSERT_TRUE(build.WriteRow(static_cast<int32_t>(r + 1), rows[r].data()));
  }
  // Takes a 1-based row number and reads through the builder, so it shows the output as it stands,
  // without closing it.
  std::vector<int32_t> Row(int32_t r) {
    std::vector<int32_t> row(static_cast<size_t>(build.GetNx()));
    build.ReadRow(r, row.data());
    return row;
  }
};

TEST(GridBuildTest, GapFillingClosesSinglePointGaps) {
  constexpr int32_t N = -99900;
  Fixture f;
  f.Create(
      {{10, N, 20, N, N, 40}, {N, 5, N, 9, 7, N}, {30, 100, 50, 11, N, 2}, {1, N, 4, N, N, 8}});
  // A hole is filled from the points above and below if both hold data, otherwise from left and
  // right. Row 2, column 3 gets (20 + 50) / 2 = 35 and not (5 + 9) / 2 = 7. Row 3, column 5 has a
  // hole in row 4 beside it, so it takes (11 + 2) / 2 = 6.
  ASSERT_TRUE(f.build.FillGapsInt32());
  EXPECT_EQ(f.Row(1), (std::vector<int32_t>{10, 15, 20, N, N, 40}));   // two side by side stay
  EXPECT_EQ(f.Row(2), (std::vector<int32_t>{20, 5, 35, 9, 7, 21}));    // above and below first
  EXPECT_EQ(f.Row(3), (std::vector<int32_t>{30, 100, 50, 11, 6, 2}));  // left and right
  EXPECT_EQ(f.Row(4), (std::vector<int32_t>{1, 2, 4, N, N, 8}));
}

TEST(GridBuildTest, AveragesRoundTowardsZero) {
  EXPECT_EQ(CGridBuild::AverageValues<int32_t>(-3, 2), 0);
  EXPECT_EQ(CGridBuild::AverageValues<int16_t>(-3, -2), -2);
  // The sum, 4000000000, does not fit in int32, so the mean has to be formed without an int32 sum.
  EXPECT_EQ(CGridBuild::AverageValues<int32_t>(2000000000, 2000000000), 2000000000);
  EXPECT_FLOAT_EQ(CGridBuild::AverageValues<float>(-3.0f, 2.0f), -0.5f);
  EXPECT_DOUBLE_EQ(CGridBuild::AverageValues<double>(1.0, 2.0), 1.5);
}

TEST(GridBuildTest, ReplaceLowFillsMissingPointsAndKeepsRealHeights) {
  constexpr int32_t N = -99900;
  Fixture f;
  f.build.SetReplaceLow(true);
  f.build.SetDefaultValue(0);
  f.Create({{N, -250, -60000, 1234}});
  // At a scale of 100 the threshold of -500 m is -50000 raw. So -250, which is -2.5 m, stays, and
  // -60000 is replaced just as the missing value is.
  ASSERT_TRUE(f.build.ApplyLimits());
  // A site below sea level stays; only points below the no-data threshold take the default.
  EXPECT_EQ(f.Row(1), (std::vector<int32_t>{0, -250, 0, 1234}));

  Fixture g;
  g.build.SetDefaultValue(-12.345);
  g.build.SetMaximum(10, true);
  g.Create({{N, -49999, -50001, 1234}});
  ASSERT_TRUE(g.build.ApplyLimits());
  // -12.345 m is -1234.5 raw and rounds away from zero. The default is not used in the row below,
  // because replacing low values was not switched on: -50001 becomes missing instead.
  EXPECT_EQ(g.build.GetRawDefault(), -1235);
  EXPECT_EQ(g.Row(1), (std::vector<int32_t>{N, -49999, N, 1000}));
}

// Clamping limits below zero round half away from zero too: a minimum of -10.245 m is
// -1025 cm, so -1024 stays and -1026 is raised (a truncating rounding gave -1024).
TEST(GridBuildTest, LimitsBelowZeroAreRoundedHalfAwayFromZero) {
  Fixture f;
  f.build.SetMinimum(-10.245, true);
  f.build.SetMaximum(-0.006, true);  // -0.6 cm is -1 cm, not 0
  f.Create({{-1024, -1025, -1026, 5}});
  ASSERT_TRUE(f.build.ApplyLimits());
  // Values outside the limits move to the nearest limit: -1026 rises to -1025, and 5 falls to -1,
  // the rounded maximum.
  EXPECT_EQ(f.Row(1), (std::vector<int32_t>{-1024, -1025, -1025, -1}));
}

TEST(GridBuildTest, FlatGridWithoutInputs) {
  Fixture f;
  CMapRegion region = Region100();
  f.build.SetReplaceLow(true);
  f.build.SetDefaultValue(150.0);
  // With no inputs the points of the new grid are missing, so replacing low values turns the whole
  // grid into the default: 150 * 100 = 15000.
  ASSERT_TRUE(f.build.CreateAndLimit(region, f.dir / "flat.gth", "flat", 100, 3, 100));
  EXPECT_EQ(f.Row(1), std::vector<int32_t>(11, 15000));
  EXPECT_EQ(f.Row(11), std::vector<int32_t>(11, 15000));

  CGridBuild plain(5);
  ASSERT_TRUE(plain.CreateAndLimit(region, f.dir / "empty.gth", "", 100, 3, 100));
  std::vector<int32_t> row(11);
  plain.ReadRow(6, row.data());
  EXPECT_EQ(row, std::vector<int32_t>(11, -99900));
}

}  // namespace

// A merge that fails half way leaves the old output file as it was, whether the caller
// discards the output or only lets the builder go.
TEST(GridBuildTest, AFailedMergeKeepsTheOldOutputFile) {
  qvtest::TempDir dir;
  const CMapRegion region = Region100();
  const std::string out = dir.Write("site.gth", "old grid");
  for (const bool discard : {true, false}) {
    // Both inputs are made anew in each pass, because the pass deletes the second one.
    const std::string a = MakeInput(dir, "a.gth", "GTH1", 0, 0, 10, 10, 11, 11,
                                    [](int32_t, int32_t) { return int16_t{100}; });
    const std::string b = MakeInput(dir, "b.gth", "GTH1", 50, 0, 10, 10, 6, 11,
                                    [](int32_t, int32_t) { return int16_t{200}; });
    {
      CGridBuild build(5);
      ASSERT_TRUE(build.OpenInputGrids({a, b}));
      ASSERT_TRUE(build.CreateBlankGrid(region, out, "Project heights", 100, 3, 100));
      // Deleted after the output was created, so the merge fails at the second input, when the
      // first is already in the list ahead of it.
      std::remove(b.c_str());
      EXPECT_FALSE(build.MergeInputGrids());
      EXPECT_NE(build.GetErrorNumber(), 0);
      if (discard) {
        build.DiscardGrid();
        EXPECT_FALSE(build.IsOutputCreated());
      }
    }
    // Checked once the builder is gone, so the second pass shows that its destruction alone also
    // leaves the old file in place.
    EXPECT_EQ(qvtest::ReadAll(out), "old grid") << discard;
    std::vector<std::string> left;
    for (const auto& e : plat::ListFolder(dir.Path())) left.push_back(e.name);
    std::sort(left.begin(), left.end());
    // The listing is sorted because its order is not relied on. Anything beyond these two names
    // would be a leftover of the abandoned output.
    EXPECT_EQ(left, (std::vector<std::string>{"a.gth", "site.gth"})) << discard;
  }
}
