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

// An extent or origin no map reaches is refused before it can be clamped into one that
// looks real (1e308 became 2147483647); the widest coordinates pass.
TEST(QVContour, ExtentAndOriginBeyondAnyMapAreRefused) {
  auto header = [](const std::string& extent, const std::string& origin) {
    return "t\r\n02\r\n1 1 0 0\r\n      WEST     SOUTH      EAST     NORTH\r\n" + extent +
           "\r\n    WEORIG    SNORIG\r\n" + origin + "\r\n1 10\n0 0\n";
  };
  struct Case {
    const char* extent;
    const char* origin;
    int32_t result;
  } cases[] = {
      {"0 0 1e308 100", "0 0", 15210},       {"-1e308 0 10 10", "0 0", 15210},
      {"0 0 10 100000001", "0 0", 15210},    {"0 0 10 10", "1e9 0", 15210},
      {"0 0 10 10", "0 -1e308", 15210},      {"-100000000 0 100000000 10", "0 100000000", 0},
  };
  for (const Case& c : cases) {
    CQVContour r;
    std::istringstream in(header(c.extent, c.origin));
    EXPECT_EQ(r.ReadHeader(in), c.result) << c.extent << " / " << c.origin;
  }
}

// A counted file (version 2, as the suite writes) whose first record's count is -1 ends
// its records there: the older form's "-1" mark is taken as a mark only in files of the
// versions before it, which would read every later line as a point of one contour. A count
// further below is refused.
TEST(QVContour, AFirstCountOfMinusOneInACountedFileEndsTheRecords) {
  const std::string records =
      "        -1   10.0000    0.0000    0.0000    0.0000 0 0 0 1 0\r\n"
      "   1000.00   2000.00\r\n   1010.00   2010.00\r\n"
      "         2   20.0000    0.0000    0.0000    0.0000 0 0 0 1 0\r\n"
      "   1000.00   2000.00\r\n   1010.00   2010.00\r\n";
  for (const char* version : {"02", "03"}) {
    CQVContour r;
    std::istringstream in(Header(std::string(version) + "DATATYPE", "1 1 0 0") + records);
    ASSERT_EQ(r.ReadHeader(in), 0);
    EXPECT_EQ(r.m_nMarkerFlag, 0) << version;
    int32_t n = 7;
    double v = 0, v2 = 0;
    EXPECT_EQ(r.ReadRecordHeader(in, n, v, v2), 0);
    EXPECT_EQ(n, 0);
  }
  CQVContour old;
  std::istringstream in(Header("01DATATYPE", "1 1 0 0") + records);
  ASSERT_EQ(old.ReadHeader(in), 0);
  EXPECT_EQ(old.m_nMarkerFlag, 1);
  CQVContour below;
  std::istringstream worse(Header("02", "1 1 0 0") + "-2 10\r\n1 1\r\n");
  ASSERT_EQ(below.ReadHeader(worse), 0);
  int32_t n = 0;
  double v = 0, v2 = 0;
  EXPECT_EQ(below.ReadRecordHeader(worse, n, v, v2), 15210);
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
