/*
 * Feeds CGenContour with text held in string streams and checks what it takes from it. A test sets
 * the layout fields first, then calls ReadHeader, and after that ReadRecordHeader and ReadPoints
 * in turn on the same stream. The stream's position carries the state from call to call, so a read
 * that takes a line too many or too few shows up as wrong numbers in the next one. ReadHeader
 * reports success as 0, ReadPoints as 1.
 */
#include "terrain/contours/gencontour.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The title line counts from 1, and the carriage return is not part of the title. All three header
// lines are consumed, so the record header read next is "12 150.0".
TEST(GenContour, TitleLineAmongSeveralHeaderLines) {
  CGenContour r;
  r.m_nHeaderLines = 3;
  r.m_nTitleLine = 2;
  std::istringstream in("first\r\nSecond line\r\nthird\r\n12 150.0\r\n");
  ASSERT_EQ(r.ReadHeader(in), 0);
  EXPECT_EQ(r.m_strTitle, "Second line");
  EXPECT_EQ(r.m_nReady, 1);
  int32_t n = 0;
  double v = 0, v2 = 0;
  r.ReadRecordHeader(in, n, v, v2);
  EXPECT_EQ(n, 12);
  EXPECT_DOUBLE_EQ(v, 150.0);
}

// After a failed ReadHeader the reader stays not ready, and ReadRecordHeader then returns 0 and
// sets the count to 0. The count starts at 5 to prove that it is written.
TEST(GenContour, HeaderShorterThanLayoutFails) {
  CGenContour r;
  r.m_nHeaderLines = 3;
  std::istringstream in("only\n");
  EXPECT_EQ(r.ReadHeader(in), 15203);
  EXPECT_EQ(r.m_nReady, 0);
  int32_t n = 5;
  double v = 0, v2 = 0;
  EXPECT_EQ(r.ReadRecordHeader(in, n, v, v2), 0);
  EXPECT_EQ(n, 0);
}

// For values the offset is added before scaling: (95 + 5) * 0.1 = 10. Points go the other way
// round, see PointTransformScalesThenOffsets.
TEST(GenContour, ValueScaleAndOffset) {
  CGenContour r;
  r.m_Transform.heightScale = 0.1;
  r.m_Transform.heightOffset = 5;
  std::istringstream in("t\n3 95\n");
  ASSERT_EQ(r.ReadHeader(in), 0);
  int32_t n = 0;
  double v = 0, v2 = -7;
  r.ReadRecordHeader(in, n, v, v2);
  EXPECT_EQ(n, 3);
  EXPECT_DOUBLE_EQ(v, 10.0);
  EXPECT_DOUBLE_EQ(v2, -7);  // no second value column: left as the caller set it
}

// Numbers are paired in reading order whatever the line breaks: in the last case the easting 1 and
// its northing 2 are three line ends apart, and the surplus 99 99 is discarded once three points
// are complete.
TEST(GenContour, PointSeparatorsAndSeveralPointsOnALine) {
  struct Case {
    const char* points;
    std::vector<double> e, n;
  } cases[] = {
      {"1000,2000\n", {1000}, {2000}},
      {"1000 2000\n", {1000}, {2000}},
      {"1 2 3 4 5 6\n", {1, 3, 5}, {2, 4, 6}},
      {"1\n\n  \n2,3\t4 5 6 99 99\n", {1, 3, 5}, {2, 4, 6}},
  };
  for (const auto& c : cases) {
    CGenContour r;
    std::istringstream in(std::string("t\n") + c.points + "7 8\n");
    ASSERT_EQ(r.ReadHeader(in), 0);
    std::vector<double> e, n;
    ASSERT_EQ(r.ReadPoints(in, static_cast<int32_t>(c.e.size()), e, n), 1) << c.points;
    EXPECT_EQ(e, c.e) << c.points;
    EXPECT_EQ(n, c.n) << c.points;
    // The rest of the completing line is dropped: the next read starts on the next line.
    ASSERT_EQ(r.ReadPoints(in, 1, e, n), 1);
    // The vectors hold the new point alone, so ReadPoints replaces what an earlier call left in
    // them.
    EXPECT_EQ(e, std::vector<double>{7});
  }
}

// Scale first, then offset: 1 * 2 + 10 = 12 and 2 * 3 - 1 = 5.
TEST(GenContour, PointTransformScalesThenOffsets) {
  CGenContour r;
  r.m_Transform.on = true;
  r.m_Transform.xScale = 2;
  r.m_Transform.xOffset = 10;
  r.m_Transform.yScale = 3;
  r.m_Transform.yOffset = -1;
  std::istringstream in("t\n1 2\n");
  ASSERT_EQ(r.ReadHeader(in), 0);
  std::vector<double> e, n;
  ASSERT_EQ(r.ReadPoints(in, 1, e, n), 1);
  EXPECT_DOUBLE_EQ(e[0], 12);
  EXPECT_DOUBLE_EQ(n[0], 5);
}

// The second point has an easting but no northing before the stream ends, so two points cannot be
// completed.
TEST(GenContour, ShortPointDataFails) {
  CGenContour r;
  std::istringstream in("t\n1 2\n3\n");
  ASSERT_EQ(r.ReadHeader(in), 0);
  std::vector<double> e, n;
  EXPECT_EQ(r.ReadPoints(in, 2, e, n), 0);
}

// Reserving for the stated count would take 16 GB for each vector. The read must instead fail when
// the data ends after one point.
TEST(GenContour, HugeCountDoesNotAllocateAhead) {
  CGenContour r;
  std::istringstream in("t\n2000000000 1\n1 2\n");
  ASSERT_EQ(r.ReadHeader(in), 0);
  int32_t n = 0;
  double v = 0, v2 = 0;
  r.ReadRecordHeader(in, n, v, v2);
  EXPECT_EQ(n, 2000000000);
  std::vector<double> e, no;
  EXPECT_EQ(r.ReadPoints(in, n, e, no), 0);
}

// Builds a file whose record headers hold a marker and a value but no point count. A count c gets
// the value 100 + c, so a test can tell which record it is reading; the points are numbered on
// across records.
std::string MarkerFile(const std::vector<int>& counts, bool trailingMarker) {
  std::string s = "title\n";
  int p = 0;
  for (int c : counts) {
    s += "-1 " + std::to_string(100 + c) + "\n";
    for (int i = 0; i < c; ++i, ++p) s += std::to_string(p) + " " + std::to_string(p * 2) + "\n";
  }
  if (trailingMarker) s += "-1 0\n";
  return s;
}

// The file gives no counts, so ReadHeader finds them by scanning from marker to marker and must
// then leave the stream at the first record. A marker that closes the file does not add a fourth
// record.
TEST(GenContour, MarkerScanCountsRecords) {
  for (bool trailing : {false, true}) {
    CGenContour r;
    r.m_nMarkerFlag = 1;
    r.m_strMarker = "-1";
    r.m_nCountColumn = 0;
    std::istringstream in(MarkerFile({4, 5, 6}, trailing));
    ASSERT_EQ(r.ReadHeader(in), 0);
    EXPECT_EQ(r.m_nCountedRecords, 3);
    EXPECT_EQ(r.m_RecordCounts, (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(r.m_strTitle, "title");
    // The records then read in step with their counts.
    for (int c : {4, 5, 6}) {
      int32_t n = 0;
      double v = 0, v2 = 0;
      r.ReadRecordHeader(in, n, v, v2);
      EXPECT_EQ(n, c);
      EXPECT_DOUBLE_EQ(v, 100 + c);
      std::vector<double> e, no;
      ASSERT_EQ(r.ReadPoints(in, n, e, no), 1);
    }
    // Past the last record the count must become 0; starting from 9 shows that the call sets it.
    int32_t n = 9;
    double v = 0, v2 = 0;
    r.ReadRecordHeader(in, n, v, v2);
    EXPECT_EQ(n, 0);
  }
}

// The failed scan puts the stream back to its beginning, so the title line can still be read.
TEST(GenContour, MarkerMissingRewinds) {
  CGenContour r;
  r.m_nMarkerFlag = 1;
  r.m_strMarker = "-1";
  std::istringstream in("title\n3 100\n");
  EXPECT_EQ(r.CountTerminatedRecords(in), 15207);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "title");
}

TEST(GenContour, LongLinesAreReadWhole) {
  // A header line and a point line of 300 characters each: one line each, so the numbers
  // near character 259 stay whole and nothing after them shifts.
  std::string title(300, 'x');
  std::string pad(250, ' ');
  std::string pointLine = pad + "123456.75 654321.25" + std::string(31, ' ');
  ASSERT_EQ(pointLine.size(), 300u);
  CGenContour r;
  r.m_nHeaderLines = 2;
  std::istringstream in(title + "\nsecond\n1 5\n" + pointLine + "\n");
  ASSERT_EQ(r.ReadHeader(in), 0);
  EXPECT_EQ(r.m_strTitle, title);
  int32_t n = 0;
  double v = 0, v2 = 0;
  r.ReadRecordHeader(in, n, v, v2);
  EXPECT_EQ(n, 1);
  std::vector<double> e, no;
  ASSERT_EQ(r.ReadPoints(in, 1, e, no), 1);
  EXPECT_DOUBLE_EQ(e[0], 123456.75);
  EXPECT_DOUBLE_EQ(no[0], 654321.25);
}

// The carriage return is removed but the spaces around x stay. Blank lines up to the end of the
// stream give false, not an empty line.
TEST(ReadNonBlankLine, SkipsWhiteSpaceLines) {
  std::istringstream in(" \t\r\n\r\n  x \r\n");
  std::string line;
  ASSERT_TRUE(ReadNonBlankLine(in, line));
  EXPECT_EQ(line, "  x ");
  EXPECT_FALSE(ReadNonBlankLine(in, line));
}

}  // namespace
