#include "terrain/contours/qvcontour.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Header(const std::string& line2, const std::string& line3) {
  return "My title\r\n" + line2 + "\r\n" + line3 +
         "\r\n      WEST     SOUTH      EAST     NORTH\r\n    1000.4      2000.5      3000      "
         "4000\r\n"
         "    WEORIG    SNORIG\r\n       100       200\r\n";
}

TEST(QVContour, DecodesHeaderOfCountedFile) {
  CQVContour r;
  std::istringstream in(Header("02DATATYPE   CONTYPE    DEFVAL   DEFTYPE",
                               "         1         1    5.0000         7") +
                        "         2  150.0000    0.0000    0.0000    0.0000 0 0 0 1 0\r\n"
                        "       1.00        2.00\r\n       3.00        4.00\r\n");
  ASSERT_EQ(r.ReadHeader(in), 0);
  EXPECT_EQ(r.m_strTitle, "My title");
  EXPECT_EQ(r.m_nVersion, 2);
  EXPECT_EQ(r.m_nDataType, 1);
  EXPECT_EQ(r.m_nContourType, 1);
  EXPECT_DOUBLE_EQ(r.m_dDefaultValue, 5.0);
  EXPECT_EQ(r.m_nDefaultType, 7);
  EXPECT_EQ(r.m_nWest, 1000);
  EXPECT_EQ(r.m_nSouth, 2001);
  EXPECT_EQ(r.m_nEast, 3000);
  EXPECT_EQ(r.m_nNorth, 4000);
  EXPECT_EQ(r.m_nOriginEasting, 100);
  EXPECT_EQ(r.m_nOriginNorthing, 200);
  EXPECT_EQ(r.m_nMarkerFlag, 0);
  EXPECT_EQ(r.m_nCountColumn, 1);
  int32_t n = 0;
  double v = 0, v2 = 0;
  r.ReadRecordHeader(in, n, v, v2);
  EXPECT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(v, 150.0);
  EXPECT_DOUBLE_EQ(r.GetColumn(9), 1.0);
  std::vector<double> e, no;
  ASSERT_EQ(r.ReadPoints(in, n, e, no), 1);
  EXPECT_EQ(e, (std::vector<double>{1, 3}));
}

TEST(QVContour, VersionAndTypeChecks) {
  struct Case {
    const char* line2;
    const char* line3;
    int32_t result;
    int32_t version;
  } cases[] = {
      {"DATATYPE", "1 1 0 0", 0, 0},
      {"02DATATYPE", "1 1 0 0", 0, 2},
      {"1", "1 1 0 0", 0, 0},
      {"123", "5 5 0 0", 0, 123},
      {"02DATATYPE", "0 1 0 0", 15204, 2},
      {"02DATATYPE", "6 1 0 0", 15204, 2},
      {"02DATATYPE", "1 0 0 0", 15205, 2},
      {"02DATATYPE", "1 6 0 0", 15205, 2},
  };
  for (const auto& c : cases) {
    CQVContour r;
    std::istringstream in(Header(c.line2, c.line3) + "1 10\n0 0\n");
    EXPECT_EQ(r.ReadHeader(in), c.result) << c.line2 << " / " << c.line3;
    EXPECT_EQ(r.m_nVersion, c.version) << c.line2;
    EXPECT_EQ(r.m_nReady, c.result == 0 ? 1 : 0);
  }
  // A failing type check stops before the extent.
  CQVContour r;
  std::istringstream in(Header("02", "0 1 0 0") + "1 1\n0 0\n");
  EXPECT_EQ(r.ReadHeader(in), 15204);
  EXPECT_EQ(r.m_nWest, 0);
}

TEST(QVContour, MissingHeaderLineFails) {
  CQVContour r;
  std::istringstream in("title\n02\n1 1 0 0\n");
  EXPECT_EQ(r.ReadHeader(in), 15203);
}

TEST(QVContour, MarkerFormRecords) {
  CQVContour r;
  std::istringstream in(Header("01", "2 2 0 0") + "-1 10 20\n1 1\n2 2\n-1 30 40\n5 5\n");
  ASSERT_EQ(r.ReadHeader(in), 0);
  EXPECT_EQ(r.m_nMarkerFlag, 1);
  EXPECT_EQ(r.m_RecordCounts, (std::vector<int32_t>{2, 1}));
  int32_t n = 0;
  double v = 0, v2 = 0;
  r.ReadRecordHeader(in, n, v, v2);
  EXPECT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(v, 10);
  EXPECT_DOUBLE_EQ(v2, 20);
}

// An extent and origin west and south of zero are rounded to the nearest metre as east and
// north of it, half away from zero (adding a half and truncating moved each toward zero).
TEST(QVContour, ExtentAndOriginBelowZeroAreRounded) {
  CQVContour r;
  std::istringstream in(
      "t\r\n02\r\n1 1 0 0\r\n      WEST     SOUTH      EAST     NORTH\r\n"
      "   -1000.6   -2000.5      -3.4      -0.5\r\n    WEORIG    SNORIG\r\n"
      "    -100.7     -0.49\r\n1 10\n0 0\n");
  ASSERT_EQ(r.ReadHeader(in), 0);
  EXPECT_EQ(r.m_nWest, -1001);
  EXPECT_EQ(r.m_nSouth, -2001);
  EXPECT_EQ(r.m_nEast, -3);
  EXPECT_EQ(r.m_nNorth, -1);
  EXPECT_EQ(r.m_nOriginEasting, -101);
  EXPECT_EQ(r.m_nOriginNorthing, 0);
}

TEST(QVContour, TransformMapsExtentAndOrigin) {
  CQVContour r;
  r.m_Transform.on = true;
  r.m_Transform.xScale = 2;
  r.m_Transform.xOffset = 1;
  r.m_Transform.yScale = 1;
  r.m_Transform.yOffset = -50;
  std::istringstream in(Header("02", "1 1 0 0") + "1 10\n0 0\n");
  ASSERT_EQ(r.ReadHeader(in), 0);
  EXPECT_EQ(r.m_nWest, 2001);
  EXPECT_EQ(r.m_nEast, 6001);
  EXPECT_EQ(r.m_nOriginEasting, 201);
  EXPECT_EQ(r.m_nSouth, 1951);
  EXPECT_EQ(r.m_nOriginNorthing, 150);
}

}  // namespace
