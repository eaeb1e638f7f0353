/*
 * Checks the map file reader on short texts and on a file written through OGR. The local ReadAll
 * reads the header once, then alternates ReadLineHeader and ReadPoints, sizing each line's buffers
 * from the count just given. The type argument selects the values wanted, 1 for heights and 2 for
 * roughness, and records without them are passed over. Scales and offsets found in the header stay
 * in the reader and apply to the lines after it.
 */
#include "mapdata/formats/waspcontour.h"

#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Line {
  int32_t n;
  double v1, v2;
  std::vector<double> x, y;
};

int32_t ReadAll(CWASPContour& r, std::istream& in, int32_t type, std::vector<Line>& out) {
  int32_t e = r.ReadHeader(in);
  if (e) return e;
  for (;;) {
    Line l{};
    e = r.ReadLineHeader(in, type, l.n, l.v1, l.v2);
    if (e || l.n < 1) return e;
    l.x.resize(l.n);
    l.y.resize(l.n);
    if (!r.ReadPoints(in, l.n, l.x.data(), l.y.data(), false)) return -1;
    out.push_back(l);
  }
}

}  // namespace

// Map x 0 and 10 stand for 1000 and 1100, so the scale is 100 / 10 = 10 and the offset 1000, and a
// point at 5 lands on 5 x 10 + 1000 = 1050.
TEST(WaspReader, FixedPointsGiveScalesAndOffsets) {
  std::istringstream in("+ hills\n0 0 1000 2000\n10 10 1100 2100\n1 0\n50 1\n5 5\n");
  CWASPContour r;
  std::vector<Line> lines;
  ASSERT_EQ(ReadAll(r, in, 1, lines), 0);
  EXPECT_EQ(r.m_strTitle, "+ hills");
  EXPECT_DOUBLE_EQ(r.m_dXScale, 10);
  EXPECT_DOUBLE_EQ(r.m_dYScale, 10);
  EXPECT_DOUBLE_EQ(r.m_dXOffset, 1000);
  EXPECT_DOUBLE_EQ(r.m_dYOffset, 2000);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].x[0], 1050);
  EXPECT_DOUBLE_EQ(lines[0].y[0], 2050);
}

// Once the first fixed point is given the second must follow, while a line that is not numbers
// means no conversion and the value line comes next. Fixed points with equal map x are accepted if
// their map y differs: (20 - 0) / (10 - 0) = 2 then serves both axes.
TEST(WaspReader, HeaderErrorsAndEqualMapX) {
  struct Case {
    const char* text;
    int32_t error;
  } cases[] = {
      {"", 15203},
      {"hills\n0 0 0 0\n", 15202},
      {"+ t\n", 15203},
      {"+ t\n0 0 0 0\n", 15202},
      {"+ t\n0 0 5 5\n0 0 7 7\n1 0\n", 15206},
      {"+ t\n0 0 0 0\n0 10 0 20\n1 0\n", 0},
      {"+ t\nnot numbers\n2 10\n", 0},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    CWASPContour r;
    EXPECT_EQ(r.ReadHeader(in), c.error) << c.text;
  }
  std::istringstream in("+ t\n0 0 0 0\n0 10 0 20\n1 0\n");
  CWASPContour r;
  ASSERT_EQ(r.ReadHeader(in), 0);
  EXPECT_DOUBLE_EQ(r.m_dXScale, 2);  // the y scale
  EXPECT_TRUE(r.m_bConversion);
}

// The offset is added before multiplying: (5 + 10) x 2 = 30. Two numbers start a height record,
// three a roughness record, and four hold both kinds, which is why type 1 and type 2 find two
// lines each.
TEST(WaspReader, ValuesCountsAndSkippedRecords) {
  // Heights through multiplier 2 and offset 10; a roughness record between is passed over.
  std::string text =
      "+ mixed\nno conversion here\n2 10\n"
      "5 3\n1 2 3 4\n5 6\n"
      "0.03 0.1 2\n9 9 9 9\n"
      "0.03 0.1 7 2.6\n1 1\n2 2 3 3\n"
      "1\n";
  std::istringstream in(text);
  CWASPContour r;
  std::vector<Line> heights;
  EXPECT_EQ(ReadAll(r, in, 1, heights), 15202);  // the last record holds one number
  ASSERT_EQ(heights.size(), 2u);
  EXPECT_DOUBLE_EQ(heights[0].v1, 30);
  EXPECT_EQ(heights[0].n, 3);
  EXPECT_DOUBLE_EQ(heights[0].x[2], 5);
  EXPECT_DOUBLE_EQ(heights[0].y[2], 6);
  EXPECT_DOUBLE_EQ(heights[1].v1, 34);
  EXPECT_EQ(heights[1].n, 3);  // 2.6 rounds up
  EXPECT_DOUBLE_EQ(heights[1].x[2], 3);

  std::istringstream in2(text);
  CWASPContour r2;
  std::vector<Line> rough;
  EXPECT_EQ(ReadAll(r2, in2, 2, rough), 15202);
  ASSERT_EQ(rough.size(), 2u);
  EXPECT_DOUBLE_EQ(rough[0].v1, (0.03 + 10) * 2);
  EXPECT_DOUBLE_EQ(rough[1].v2, (0.1 + 10) * 2);
}

// The count must be refused in ReadLineHeader, before ReadAll sizes its vectors: 2000000000 fits
// int32_t but would take 16 GB for x alone, and 7777777777 does not even fit the type.
TEST(WaspReader, PointCountBeyondTheFileIsRefused) {
  // Also on the last line with no line end after it, where the stream is at its end.
  for (const char* tail : {"20 2000000000\n1 2 3 4\n", "20 2000000000", "20 7777777777"}) {
    std::istringstream in(std::string("+ t\n0 0 0 0\n1 1 1 1\n1 0\n") + tail);
    CWASPContour r;
    std::vector<Line> lines;
    EXPECT_EQ(ReadAll(r, in, 1, lines), 15202) << tail;
    EXPECT_TRUE(lines.empty()) << tail;
  }
}

// Both records hold three numbers and are passed over for type 1. Running out of records is then
// no error but a count below 1.
TEST(WaspReader, RoughnessOnlyFileReadAsHeightsEndsAtOnce) {
  std::istringstream in("+ r\n0 0 0 0\n1 1 1 1\n1 0\n0.03 0.1 2\n1 2 3 4\n0.1 0.4 1\n5 5\n");
  CWASPContour r;
  std::vector<Line> lines;
  EXPECT_EQ(ReadAll(r, in, 1, lines), 0);
  EXPECT_TRUE(lines.empty());
}

// The order differs by axis: x and y are scaled first and then shifted, 1050 x 2 + 10 = 2110, but
// heights are shifted first, (50 + 1) x 2 = 102.
TEST(WaspReader, DataSetTransformAfterFileConversion) {
  std::istringstream in("+ t\n0 0 1000 2000\n10 10 1100 2100\n1 0\n50 1\n5 5\n");
  CWASPContour r;
  r.m_bTransformOn = true;
  r.m_Transform = {true, 10, 2, 5, 3, 2, 1};
  std::vector<Line> lines;
  ASSERT_EQ(ReadAll(r, in, 1, lines), 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].x[0], 1050 * 2 + 10);
  EXPECT_DOUBLE_EQ(lines[0].y[0], 2050 * 3 + 5);
  EXPECT_DOUBLE_EQ(lines[0].v1, (50 + 1) * 2);
}

TEST(WaspReader, ReadsMapWrittenByOgr) {
  qvtest::TempDir dir;
  std::string path = dir / "ogr.map";
  GDALAllRegister();
  GDALDriverH drv = GDALGetDriverByName("WAsP");
  ASSERT_NE(drv, nullptr);
  GDALDatasetH ds = GDALCreate(drv, path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  ASSERT_NE(ds, nullptr);
  char* opts[] = {const_cast<char*>("WASP_FIELDS=elev"), nullptr};
  OGRLayerH layer = GDALDatasetCreateLayer(ds, "l", nullptr, wkbLineString, opts);
  ASSERT_NE(layer, nullptr);
  OGRFieldDefnH fd = OGR_Fld_Create("elev", OFTReal);
  OGR_L_CreateField(layer, fd, 1);
  OGR_Fld_Destroy(fd);
  const std::vector<std::vector<double>> lines{{0, 0, 10, 0, 10, 10}, {1, 1, 2, 2.5}};
  const double elev[] = {100, 120.5};
  for (size_t i = 0; i < lines.size(); ++i) {
    OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGR_F_SetFieldDouble(f, 0, elev[i]);
    OGRGeometryH g = OGR_G_CreateGeometry(wkbLineString);
    for (size_t k = 0; k < lines[i].size(); k += 2)
      OGR_G_AddPoint_2D(g, lines[i][k], lines[i][k + 1]);
    // The feature takes ownership of g here, so only f is destroyed.
    OGR_F_SetGeometryDirectly(f, g);
    ASSERT_EQ(OGR_L_CreateFeature(layer, f), OGRERR_NONE);
    OGR_F_Destroy(f);
  }
  // Closing flushes what the driver still holds, so it has to come before the file is read back.
  GDALClose(ds);
  // OGR's title line is free text; the suite's maps mark theirs with "+".
  std::string bytes = qvtest::ReadAll(path);
  ASSERT_NE(bytes.find('\n'), std::string::npos);
  path = dir.Write("marked.map", "+ " + bytes);

  std::ifstream in(path, std::ios::binary);
  CWASPContour r;
  std::vector<Line> read;
  ASSERT_EQ(ReadAll(r, in, 1, read), 0);
  ASSERT_EQ(read.size(), 2u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_DOUBLE_EQ(read[i].v1, elev[i]);
    ASSERT_EQ(read[i].n * 2u, lines[i].size());
    for (int32_t k = 0; k < read[i].n; ++k) {
      EXPECT_DOUBLE_EQ(read[i].x[k], lines[i][2 * k]);
      EXPECT_DOUBLE_EQ(read[i].y[k], lines[i][2 * k + 1]);
    }
  }
}
