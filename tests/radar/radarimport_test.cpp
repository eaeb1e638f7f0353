// Reading radar locations from outside text lists, free and fixed format, with the
// position checks of the import dialog.
#include "radar/radarimport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using F = CRadarImportFormat;

// Feeds the text through a string stream, so no file is needed. The reader reports success by its
// return value and fills either the list or the error text.
bool Read(const std::string& text, const F& f, std::vector<CRadarLocation>* out, std::string* err) {
  std::istringstream in(text);
  return ReadRadarLocations(in, f, out, err);
}

TEST(RadarImport, FreeFormatLineWithAllFields) {
  F f;
  // In free format the start values are field numbers counted from 1, not columns.
  f.EastStart = 1; f.NorthStart = 2; f.AslStart = 3; f.HeightStart = 4;
  f.ReadName = true; f.NameStart = 5;
  std::vector<CRadarLocation> r;
  std::string err;
  // Commas and blanks both separate fields, and the blank and comma after 2000 count as one
  // separator. YES is accepted in capitals. The name is the last field and takes the rest of the
  // line with its inner blank, without the trailing blanks and line end.
  ASSERT_TRUE(Read("1000,2000 ,YES 55.5 Radar North  \r\n", f, &r, &err)) << err;
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Easting, 1000);
  EXPECT_EQ(r[0].Northing, 2000);
  EXPECT_EQ(r[0].AboveSeaLevel, 1);
  EXPECT_DOUBLE_EQ(r[0].Height, 55.5);
  EXPECT_EQ(r[0].Name, "Radar North");
}

TEST(RadarImport, FixedFormatFieldsReadOnTheirOwn) {
  F f;
  f.Format = 1;
  // In fixed format the values are columns counted from 1 with the end included. "4123456" fills
  // columns 1 to 7, "2865432" columns 9 to 15, and "45" columns 17 and 18. The height field may
  // run past the end of the line, here to column 19.
  f.EastStart = 1; f.EastEnd = 7; f.NorthStart = 9; f.NorthEnd = 15;
  f.HeightStart = 17; f.HeightEnd = 19;
  std::vector<CRadarLocation> r;
  std::string err;
  ASSERT_TRUE(Read("4123456 2865432 45\n4123456 2865432\n", f, &r, &err)) << err;
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].Easting, 4123456);
  EXPECT_EQ(r[0].Northing, 2865432);
  EXPECT_DOUBLE_EQ(r[0].Height, 45.0);
  EXPECT_DOUBLE_EQ(r[1].Height, 100.0);  // too short for the height: the default
}

TEST(RadarImport, FixedFormatAslFlagAndLongNameKeptWhole) {
  F f;
  f.Format = 1;
  f.EastStart = 1; f.EastEnd = 6; f.NorthStart = 8; f.NorthEnd = 13;
  // The name end lies far beyond the line, which holds 18 + 300 = 318 characters. The name is then
  // cut at the end of the line, and its length is not limited.
  f.AslStart = 15; f.AslEnd = 17; f.ReadName = true; f.NameStart = 19; f.NameEnd = 1000;
  const std::string name(300, 'n');
  std::vector<CRadarLocation> r;
  std::string err;
  ASSERT_TRUE(Read("100.4  200.6  yes " + name + "\n", f, &r, &err)) << err;
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Easting, 100);
  // Positions are rounded to the nearest metre: 200.6 becomes 201, while 100.4 above becomes 100.
  EXPECT_EQ(r[0].Northing, 201);
  EXPECT_EQ(r[0].AboveSeaLevel, 1);
  EXPECT_EQ(r[0].Name, name);
}

TEST(RadarImport, FreeFormatMissingHeightIsZeroAndUnreadHeightIsDefault) {
  F f;
  f.EastStart = 1; f.NorthStart = 2; f.HeightStart = 3;
  std::vector<CRadarLocation> r;
  std::string err;
  ASSERT_TRUE(Read("1 2\n", f, &r, &err)) << err;
  // The height is asked for as field 3 but the line has two fields. Free format gives 0 here,
  // unlike a short fixed format line, which gives the default of 100.
  EXPECT_DOUBLE_EQ(r.at(0).Height, 0.0);
  // A start of 0 means the field is not read, so the 3 in the next text is ignored and the default
  // height is used.
  f.HeightStart = 0;
  ASSERT_TRUE(Read("1 2 3\n", f, &r, &err)) << err;
  EXPECT_DOUBLE_EQ(r.at(0).Height, 100.0);
}

TEST(RadarImport, CountsBlankLinesLongLinesHeaderAndDefaults) {
  F f;
  f.EastStart = 1; f.NorthStart = 2; f.HeightStart = 3;
  f.HeaderLines = 2;
  std::string text = "header one\nheader two\n";
  // Three lines go in for each point: the values, a line of blanks and an empty line. Ten points
  // from thirty lines show that blank lines are skipped.
  for (int i = 0; i < 10; ++i) text += std::to_string(i) + " 5 7\n   \n\n";
  std::vector<CRadarLocation> r;
  std::string err;
  ASSERT_TRUE(Read(text, f, &r, &err)) << err;
  EXPECT_EQ(r.size(), 10u);
  f.PointsToRead = 3;
  ASSERT_TRUE(Read(text, f, &r, &err)) << err;
  // The list held ten points from the read before, so a size of 3 also shows that a read replaces
  // the old content instead of adding to it.
  EXPECT_EQ(r.size(), 3u);
  f.UseDefaultAsl = true; f.DefaultAsl = 1;
  // HeightStart is still 3 and the lines hold a 7 there, but the default switch wins and the
  // height is 25.
  f.UseDefaultHeight = true; f.DefaultHeight = 25;
  ASSERT_TRUE(Read(text, f, &r, &err)) << err;
  EXPECT_EQ(r[2].AboveSeaLevel, 1);
  EXPECT_DOUBLE_EQ(r[2].Height, 25.0);
  // A line far longer than any buffer is one point.
  F g;
  g.EastStart = 1; g.NorthStart = 2;
  ASSERT_TRUE(Read("12 34" + std::string(300, ' ') + "\n", g, &r, &err)) << err;
  EXPECT_EQ(r.size(), 1u);
}

TEST(RadarImport, BadInputStopsWithNothingRead) {
  F free;
  free.EastStart = 1; free.NorthStart = 2; free.HeightStart = 3;
  F fixed;
  fixed.Format = 1;
  fixed.EastStart = 1; fixed.EastEnd = 4; fixed.NorthStart = 6; fixed.NorthEnd = 9;
  fixed.HeightStart = 11; fixed.HeightEnd = 13;
  std::string many;
  // Each of these lines is good by itself, so the read can fail on their number alone.
  for (int i = 0; i < 10000; ++i) many += "1 2\n";
  struct Case {
    const char* what;
    F f;
    std::string text;
    std::string error;
  } const cases[] = {
      {"easting on line 7", [&] { F h = free; h.HeaderLines = 2; return h; }(), "h\nh\n1 2\n3 4\n\n5 6\nx 8\n",
       "The easting on line 7 is missing or not a number."},
      {"missing northing", free, "1\n", "The northing on line 1 is missing or not a number."},
      {"height not a number", free, "1 2 tall\n", "The height on line 1 is missing or not a number."},
      {"fixed easting", fixed, "12a4 5678 100\n", "The easting on line 1 is missing or not a number."},
      // Whole metres cannot hold these.
      {"easting beyond metres", free, "1 2\n3e9 4\n", "The easting on line 2 is missing or not a number."},
      {"northing beyond metres", free, "1 -2147483649\n", "The northing on line 1 is missing or not a number."},
      {"fixed easting inf", fixed, "inf  5678 100\n", "The easting on line 1 is missing or not a number."},
      {"fixed height", fixed, "1234 5678 1x0\n", "The height on line 1 is missing or not a number."},
      {"tab", fixed, "1234\t5678\n", "There are tabs in the data,\nwhich are not allowed with fixed format."},
      {"short", fixed, "1234 5678\n12\n", "The text for point 2 is not long enough"},
      {"header", [] { F h; h.HeaderLines = 3; return h; }(), "a\nb\n", "Unexpected end of file in header"},
      {"empty", free, " \n\n", "Did not find any points to convert"},
      {"too many", [] { F h; h.NorthStart = 2; return h; }(), many, "Too many points to convert"},
  };
  for (const Case& c : cases) {
    // Starts with one location in the list, so the check for an empty list shows that a failed
    // read clears it, even when good lines came before the bad one.
    std::vector<CRadarLocation> r{CRadarLocation{}};
    std::string err;
    EXPECT_FALSE(Read(c.text, c.f, &r, &err)) << c.what;
    EXPECT_EQ(err, c.error) << c.what;
    EXPECT_TRUE(r.empty()) << c.what;
  }
}

TEST(RadarImport, PositionChecksNameTheirField) {
  // Both lambdas return a format that passes the checks. A case then changes a few fields, so its
  // message can be traced to that change.
  auto freeF = [] { F f; f.EastStart = 1; f.NorthStart = 2; return f; };
  auto fixedF = [] {
    F f; f.Format = 1; f.EastStart = 1; f.EastEnd = 5; f.NorthStart = 7; f.NorthEnd = 11;
    return f;
  };
  struct Case {
    F f;
    std::string file;
    std::string message;
    // The id of the dialog field that the message belongs to, or 0 together with an empty message
    // when the format is accepted.
    int control;
  };
  std::vector<Case> cases;
  cases.push_back({freeF(), "", "Please specify a file name", F::idFile});
  cases.push_back({freeF(), "a.txt", "", 0});
  // The fixed cases below start from East in columns 1 to 5 and North in 7 to 11. Ends are
  // included, so an East end of 7 shares one column with North and is an overlap. A name start of
  // 11 is refused, while 12 passes the position check and then fails because its end is 11. In
  // free format two values may not share a field number, and a name in field 3 is the first one
  // after North.
  cases.push_back({fixedF(), "a.txt", "", 0});
  { F f = fixedF(); f.EastEnd = 0; cases.push_back({f, "a", "End character cannot be less than start", F::idEastEnd}); }
  { F f = fixedF(); f.HeightStart = 20; f.HeightEnd = 19; cases.push_back({f, "a", "End character cannot be less than start", F::idHeightEnd}); }
  { F f = fixedF(); f.EastEnd = 7; cases.push_back({f, "a", "There is an overlap between East and North", F::idNorthStart}); }
  { F f = fixedF(); f.NorthStart = 1; f.NorthEnd = 3; f.EastStart = 3; cases.push_back({f, "a", "There is an overlap between East and North", F::idNorthStart}); }
  { F f = fixedF(); f.ReadName = true; f.NameStart = 11; f.NameEnd = 20; cases.push_back({f, "a", "Title must start after all other values", F::idNameStart}); }
  { F f = fixedF(); f.ReadName = true; f.NameStart = 12; f.NameEnd = 11; cases.push_back({f, "a", "End character cannot be less than start", F::idNameEnd}); }
  { F f = freeF(); f.NorthStart = 1; cases.push_back({f, "a", "Others must be a different position to Easting", F::idEastStart}); }
  { F f = freeF(); f.HeightStart = 2; cases.push_back({f, "a", "Others must be a different position to Northing", F::idNorthStart}); }
  { F f = freeF(); f.AslStart = 3; f.HeightStart = 3; cases.push_back({f, "a", "Others must be a different position to above sea level", F::idAslStart}); }
  { F f = freeF(); f.ReadName = true; f.NameStart = 2; cases.push_back({f, "a", "Title position must be after all other values", F::idNameStart}); }
  { F f = freeF(); f.ReadName = true; f.NameStart = 3; cases.push_back({f, "a", "", 0}); }
  for (size_t i = 0; i < cases.size(); ++i) {
    const CRadarImportProblem p = CheckRadarImportFormat(cases[i].f, cases[i].file);
    // The index is printed because several cases expect the same message.
    EXPECT_EQ(p.message, cases[i].message) << i;
    EXPECT_EQ(p.control, cases[i].control) << i;
  }
}

}  // namespace
