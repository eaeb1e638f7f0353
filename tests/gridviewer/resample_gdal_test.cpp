// Fill-only resampling against GDAL: the holes of a finer grid filled from a coarser one
// hold what gdalwarp's bilinear resampling gives at the same points, within one stored
// unit, wherever all four source neighbours hold data; points that held data keep it.
#include "terrain/grids/griddata.h"
#include "tests/gridviewer/gridfixture.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gdal_utils.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSx0 = 500000, kSy0 = 6000000, kSnx = 20, kSny = 15, kSd = 100;
constexpr int kHoleI = 7, kHoleJ = 6;  // a source point without data

int16_t SourceValue(int i, int j) {
  const double x = i * kSd, y = j * kSd;
  return static_cast<int16_t>(std::lround(100 + 0.05 * x + 0.03 * y + 0.00002 * x * y));
}

// The source as a GeoTIFF with the grid points as pixel centres.
bool WriteSourceTiff(const std::string& path) {
  GDALAllRegister();
  GDALDatasetH ds =
      GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), kSnx, kSny, 1, GDT_Int16, nullptr);
  if (!ds) return false;
  const double north = kSy0 + (kSny - 1) * kSd;
  double gt[6] = {kSx0 - kSd / 2.0, double(kSd), 0, north + kSd / 2.0, 0, -double(kSd)};
  GDALSetGeoTransform(ds, gt);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  GDALSetRasterNoDataValue(band, -1);
  std::vector<int16_t> pixels(size_t(kSnx) * kSny);
  for (int row = 0; row < kSny; ++row)
    for (int i = 0; i < kSnx; ++i) {
      const int j = kSny - 1 - row;
      pixels[size_t(row) * kSnx + i] = (i == kHoleI && j == kHoleJ) ? -1 : SourceValue(i, j);
    }
  const bool ok = GDALRasterIO(band, GF_Write, 0, 0, kSnx, kSny, pixels.data(), kSnx, kSny,
                               GDT_Int16, 0, 0) == CE_None;
  GDALClose(ds);
  return ok;
}

TEST(ResampleAgainstGdal, FillOnlyMatchesGdalwarpBilinear) {
  qvtest::TempDir dir;
  // Source: GTH1 metres, missing -1.
  std::vector<std::vector<int16_t>> srcRows(kSny, std::vector<int16_t>(kSnx));
  for (int j = 0; j < kSny; ++j)
    for (int i = 0; i < kSnx; ++i)
      srcRows[size_t(j)][size_t(i)] = (i == kHoleI && j == kHoleJ) ? -1 : SourceValue(i, j);
  qvtest::GridShape src;
  src.type = "GTH1";
  src.x0 = kSx0;
  src.y0 = kSy0;
  src.dx = src.dy = kSd;
  const std::string source = qvtest::MakeGrid<int16_t>(dir / "source.gth", src, srcRows);
  ASSERT_TRUE(WriteSourceTiff(dir / "source.tif"));

  // Target: 50 m points offset by 25 m inside the source, decimetres, all holes but a
  // diagonal of points holding 1234.
  constexpr int32_t tx0 = kSx0 + 25, ty0 = kSy0 + 25, td = 50, tnx = 37, tny = 27;
  qvtest::GridShape tgt;
  tgt.type = "GTH2";
  tgt.x0 = tx0;
  tgt.y0 = ty0;
  tgt.dx = tgt.dy = td;
  tgt.valueScale = 10;
  tgt.noData = -999;
  const int16_t hole = -9990;
  std::vector<std::vector<int16_t>> tgtRows(tny, std::vector<int16_t>(tnx, hole));
  for (int j = 0; j < tny && j < tnx; j += 3) tgtRows[size_t(j)][size_t(j)] = 1234;
  const std::string target = qvtest::MakeGrid<int16_t>(dir / "target.gth", tgt, tgtRows);
  {
    CGridData t, s;
    ASSERT_TRUE(t.OpenGrid(target, {}, CDAFile::modeReadWrite));
    ASSERT_DOUBLE_EQ(t.GetRawNoData(), hole);
    ASSERT_TRUE(s.OpenGrid(source, {}, CDAFile::modeRead));
    ASSERT_TRUE(t.ResampleFrom(s, 2));
    ASSERT_TRUE(t.CloseGrid(true));
  }

  // gdalwarp onto the target's pixel centres, in metres.
  const std::string warped = dir / "warped.tif";
  auto num = [](double v) { return std::to_string(v); };
  const std::vector<std::string> args = {
      "-r", "bilinear", "-ot", "Float64", "-te", num(tx0 - td / 2.0), num(ty0 - td / 2.0),
      num(tx0 + (tnx - 1) * td + td / 2.0), num(ty0 + (tny - 1) * td + td / 2.0), "-tr",
      num(td), num(td), "-dstnodata", "-32768"};
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  GDALWarpAppOptions* options = GDALWarpAppOptionsNew(argv.data(), nullptr);
  ASSERT_NE(options, nullptr);
  GDALDatasetH in = GDALOpen((dir / "source.tif").c_str(), GA_ReadOnly);
  ASSERT_NE(in, nullptr);
  int usageError = 0;
  GDALDatasetH out = GDALWarp(warped.c_str(), nullptr, 1, &in, options, &usageError);
  GDALWarpAppOptionsFree(options);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(GDALGetRasterXSize(out), tnx);
  ASSERT_EQ(GDALGetRasterYSize(out), tny);
  std::vector<double> ref(size_t(tnx) * tny);
  ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(out, 1), GF_Read, 0, 0, tnx, tny, ref.data(), tnx, tny,
                         GDT_Float64, 0, 0),
            CE_None);
  GDALClose(out);
  GDALClose(in);

  CGridData t;
  ASSERT_TRUE(t.OpenGrid(target, {}, CDAFile::modeRead));
  std::vector<int16_t> row(tnx);
  int compared = 0, leftMissing = 0;
  for (int j = 0; j < tny; ++j) {
    ASSERT_EQ(t.ReadRow(j + 1, row.data()), tnx);
    for (int i = 0; i < tnx; ++i) {
      const int16_t ours = row[size_t(i)];
      if (tgtRows[size_t(j)][size_t(i)] != hole) {
        EXPECT_EQ(ours, 1234) << i << "," << j;  // held data: unchanged
        continue;
      }
      const double x = tx0 + i * td - kSx0, y = ty0 + j * td - kSy0;
      const int si = int(std::floor(x / kSd)), sj = int(std::floor(y / kSd));
      const bool touchesHole = (si == kHoleI || si + 1 == kHoleI) && (sj == kHoleJ || sj + 1 == kHoleJ);
      if (touchesHole) {
        EXPECT_EQ(ours, hole) << i << "," << j;
        ++leftMissing;
        continue;
      }
      const double expected = ref[size_t(tny - 1 - j) * tnx + size_t(i)] * 10.0;
      EXPECT_NEAR(ours, expected, 1.0) << i << "," << j;
      ++compared;
    }
  }
  t.DiscardGrid();
  EXPECT_GT(compared, 900);
  EXPECT_EQ(leftMissing, 4 * 4 - 1);  // the hole's four cells, less one point of the diagonal
}

}  // namespace
