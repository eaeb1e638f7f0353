/*
 * Feeds short texts to the column reader and checks the points, file names and messages that come
 * back. Free format picks fields by their number in the line, fixed format by character columns;
 * two small builders set up a reader for each, and most tests pass it with a text to one helper
 * that gathers the outcome. Validate is tested apart from reading, on settings alone. A refused
 * text must leave a message and no points.
 */
#include "designer/layout/columntextreader.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Reads the text with the reader; the message is empty on success.
struct Result {
  bool ok = false;
  std::vector<CColumnTextPoint> points;
  std::string message;
};

// Each call starts with a new Result, so leftovers of an earlier read can't show here; the
// ReadFile test reuses one vector for that.
Result ReadText(const CColumnTextReader& reader, const std::string& text) {
  Result r;
  std::istringstream in(text);
  r.ok = reader.Read(in, r.points, r.message);
  return r;
}

// Positions are field numbers counted from 1. A name position of 0 means no file names, so the
// flag follows from it.
CColumnTextReader Free(int32_t east, int32_t north, int32_t name = 0) {
  CColumnTextReader r;
  r.m_nEastStart = east;
  r.m_nNorthStart = north;
  r.m_nNameStart = name;
  r.m_bReadFileNames = name > 0;
  return r;
}

// Columns count from 1 and both ends belong to the field: 1 to 6 of "12345678" is 123456.
CColumnTextReader Fixed(int32_t e0, int32_t e1, int32_t n0, int32_t n1) {
  CColumnTextReader r;
  r.m_nFormat = 1;
  r.m_nEastStart = e0;
  r.m_nEastEnd = e1;
  r.m_nNorthStart = n0;
  r.m_nNorthEnd = n1;
  return r;
}

TEST(ColumnText, FreeFormatSplitsAtBlanksTabsAndCommas) {
  // The comma and tab after T2 act as one separator, or field 2 would be empty instead of 400300.
  // The last line break ends the empty line and adds no fifth point.
  const Result r = ReadText(Free(2, 3), "T1 400100.4 5600200.5\nT2,\t400300,-12.7\nT3 7\n\n");
  ASSERT_TRUE(r.ok) << r.message;
  ASSERT_EQ(r.points.size(), 4u);
  EXPECT_EQ(r.points[0].easting, 400100);
  // 5600200.5 + 0.5 = 5600201.0, while the easting's 400100.4 + 0.5 = 400100.9 is cut to 400100.
  EXPECT_EQ(r.points[0].northing, 5600201);  // plus 0.5, truncated
  EXPECT_EQ(r.points[1].easting, 400300);
  // -12.7 + 0.5 = -12.2, cut to -12; rounding to the nearest would give -13.
  EXPECT_EQ(r.points[1].northing, -12);  // toward zero
  EXPECT_EQ(r.points[2].easting, 7);     // a missing field is 0
  EXPECT_EQ(r.points[2].northing, 0);
  EXPECT_EQ(r.points[3].easting, 0);  // an empty line is a point at 0, 0
  EXPECT_EQ(r.points[3].northing, 0);
}

TEST(ColumnText, AFreeFormatFileNameTakesTheRestOfTheLine) {
  // The blank inside "QV 2000.WTD" belongs to the name, but the blanks and carriage return after
  // it don't. Blanks before the first field make no empty field, so 500 is still field 1 of the
  // last line.
  const Result r = ReadText(Free(1, 2, 3), "100 200 QV 2000.WTD  \r\n300 400\n  500 600   B.WTD\n");
  ASSERT_TRUE(r.ok) << r.message;
  ASSERT_EQ(r.points.size(), 3u);
  EXPECT_EQ(r.points[0].fileName, "QV 2000.WTD");
  EXPECT_EQ(r.points[1].fileName, "");
  EXPECT_EQ(r.points[2].easting, 500);
  EXPECT_EQ(r.points[2].fileName, "B.WTD");
}

TEST(ColumnText, FixedFormatReadsEachFieldsOwnColumns) {
  //                    123456789012345678
  const std::string a = "  4001005600200 A.WTD";
  const std::string b = "  400300 56004";  // the northing field runs past the line's end
  // Nothing separates 400100 from 5600200 in the first text; only columns 3 to 8 and 9 to 15 tell
  // them apart.
  CColumnTextReader reader = Fixed(3, 8, 9, 15);
  reader.m_bReadFileNames = true;
  reader.m_nNameStart = 17;
  // The end may lie beyond the text: the first line stops at column 21 and the name is simply what
  // is there.
  reader.m_nNameEnd = 40;
  const Result r = ReadText(reader, a + "\n" + b + "\n");
  ASSERT_TRUE(r.ok) << r.message;
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_EQ(r.points[0].easting, 400100);
  EXPECT_EQ(r.points[0].northing, 5600200);
  EXPECT_EQ(r.points[0].fileName, "A.WTD");
  EXPECT_EQ(r.points[1].easting, 400300);
  EXPECT_EQ(r.points[1].northing, 56004);  // " 56004": only its own columns
  // This line stops at column 14, before the name starts at 17, which gives an empty name and no
  // refusal.
  EXPECT_EQ(r.points[1].fileName, "");

  // A northing field shorter than the easting before it.
  const Result s = ReadText(Fixed(1, 6, 7, 8), "12345678\n");
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.points[0].easting, 123456);
  // Digits left over from the longer easting would show up here, for instance as 783456.
  EXPECT_EQ(s.points[0].northing, 78);
}

TEST(ColumnText, RefusedFilesGiveTheirMessageAndNoPoints) {
  struct Case {
    CColumnTextReader reader;
    std::string text;
    const char* message;
  } cases[] = {
      {Fixed(1, 3, 5, 7), "100 200\n1\t2\n",
       "There are tabs in the appending data,\nwhich are not allowed with fixed format."},
      {Fixed(1, 3, 5, 7), "100 200\n100\n", "The text for point 2 is not long enough"},
      {Free(1, 2), "", "Did not find any points to convert"},
  };
  // The first two texts open with a good line, yet no point of it may remain. In the second, "100"
  // ends before the northing starts at column 5; the message counts points from 1.
  for (auto& c : cases) {
    const Result r = ReadText(c.reader, c.text);
    EXPECT_FALSE(r.ok) << c.message;
    EXPECT_EQ(r.message, c.message);
    EXPECT_TRUE(r.points.empty());
  }
  CColumnTextReader header = Free(1, 2);
  header.m_nHeaderLines = 3;
  // Two lines can't fill a header of three, and this message wins over the one about finding no
  // points.
  EXPECT_EQ(ReadText(header, "title\nunits\n").message, "Unexpected end of file in header");
  const Result after = ReadText(header, "title\nunits\nfields\n10 20\n");
  ASSERT_TRUE(after.ok);
  ASSERT_EQ(after.points.size(), 1u);
  EXPECT_EQ(after.points[0].easting, 10);
}

TEST(ColumnText, TenThousandPointsAreTooMany) {
  std::string lines;
  // Eastings run from 0 to 9998, so the last one also shows that no line was skipped.
  for (int i = 0; i < 9999; ++i) lines += std::to_string(i) + " 1\n";
  CColumnTextReader reader = Free(1, 2);
  Result r = ReadText(reader, lines);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.points.size(), 9999u);
  EXPECT_EQ(r.points.back().easting, 9998);
  lines += "9999 1\n";
  r = ReadText(reader, lines);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "Too many points to convert");
  // Asking for 10000 points doesn't raise the limit of 9999.
  reader.m_nPointsToRead = 10000;
  EXPECT_EQ(ReadText(reader, lines).message, "Too many points to convert");
  // Reading stops after the fifth point, so the same text that was too long above is now accepted.
  reader.m_nPointsToRead = 5;
  r = ReadText(reader, lines);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.points.size(), 5u);
}

TEST(ColumnText, ALongLineIsReadAsSeveralPoints) {
  // The first piece is 259 characters, "1 2" and the 256 blanks, so "3 4" begins a piece of its
  // own and becomes the second point.
  const std::string line = "1 2" + std::string(256, ' ') + "3 4\n";  // 262 characters
  const Result r = ReadText(Free(1, 2), line + "5 6\n");
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.points.size(), 3u);
  EXPECT_EQ(r.points[1].easting, 3);
  EXPECT_EQ(r.points[1].northing, 4);
  // A line of exactly the limit is one point, its line end with it.
  const Result exact = ReadText(Free(1, 2), "1 2" + std::string(256, ' ') + "\n7 8\n");
  // If the line break were left for the next read, it would count as an empty line and add a third
  // point at 0, 0.
  ASSERT_EQ(exact.points.size(), 2u);
  EXPECT_EQ(exact.points[1].easting, 7);
}

TEST(ColumnText, SettingsAreCheckedInTheDialogsOrder) {
  struct Case {
    CColumnTextReader reader;
    bool turbines;
    // The value Validate must return, which is 0 for accepted settings.
    int32_t field;
    const char* message;
  };
  auto names = [](CColumnTextReader r, int32_t start, int32_t end) {
    r.m_bReadFileNames = true;
    r.m_nNameStart = start;
    r.m_nNameEnd = end;
    return r;
  };
  // Column ends are inclusive, so sharing one column, as in 1 to 7 and 7 to 9, is an overlap. The
  // row with northing 0 to 9 also overlaps its easting, which shows that a start of 0 is looked
  // for first.
  const Case cases[] = {
      {Fixed(0, 5, 7, 9), true, 4833, "Easting character start cannot be 0"},
      {Fixed(1, 5, 0, 9), true, 4834, "Northing character start cannot be 0"},
      {Fixed(5, 4, 7, 9), true, 4840, "End column cannot be less than start"},
      {Fixed(1, 5, 7, 6), true, 4842, "End column cannot be less than start"},
      {Fixed(1, 7, 7, 9), true, 4834, "There is an overlap between East and North"},
      {Fixed(8, 9, 1, 8), true, 4834, "There is an overlap between East and North"},
      {Fixed(1, 5, 1, 5), true, 4834, "There is an overlap between East and North"},
      {names(Fixed(1, 5, 7, 9), 9, 20), true, 4848, "Title must start after all other values"},
      {names(Fixed(1, 5, 7, 9), 12, 11), true, 4850,
       "End file name character cannot be less than start"},
      {Free(2, 2), true, 4834, "Northing must be different to Easting"},
      {Free(1, 3, 2), true, 4848, "File name position must be after all other values"},
      {Free(1, 3, 3), true, 4848, "File name position must be after all other values"},
      {Fixed(1, 5, 7, 9), true, 0, ""},
      {Free(1, 2), true, 0, ""},
      {Free(1, 3, 4), true, 0, ""},
      // File names are read only for turbines: the bad name position does not count.
      {Free(1, 3, 2), false, 0, ""},
  };
  // Taken by value because Validate may change the reader and the table is const.
  for (Case c : cases) {
    // The preset text shows that accepted settings empty the message too.
    std::string message = "unchanged";
    EXPECT_EQ(c.reader.Validate(c.turbines, message), c.field) << c.message;
    EXPECT_EQ(message, c.message);
    if (!c.turbines) {
      // Validate switches the flag off in the reader itself, beyond passing over the bad position.
      EXPECT_FALSE(c.reader.m_bReadFileNames);
    }
  }
}

TEST(ColumnText, AFileIsReadAndAMissingOneNamed) {
  qvtest::TempDir dir;
  const std::string path = dir.Write("points.txt", "1 2\r\n3 4\r\n");
  std::vector<CColumnTextPoint> points;
  std::string message;
  CColumnTextReader reader = Free(1, 2);
  ASSERT_TRUE(reader.ReadFile(path, points, message));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].northing, 4);
  // The vector still holds the two points read above, so the failed call has to clear it.
  EXPECT_FALSE(reader.ReadFile(dir / "none.txt", points, message));
  EXPECT_EQ(message, "Could not open " + (dir / "none.txt"));
  EXPECT_TRUE(points.empty());
  // Some platforms let a folder be opened as a stream, which would then look like a file without
  // points; the message must be the one for opening.
  EXPECT_FALSE(reader.ReadFile(dir.Path(), points, message));  // a folder
  EXPECT_EQ(message, "Could not open " + dir.Path());
}

}  // namespace
