/*
 * Checks that contour sets survive the trip to a file and back, and that bad input, unset kinds
 * and mismatched appends give the right result, error number and message. Fill builds a
 * two-contour set in memory and OwnFile builds file text by hand, so writing and reading can be
 * tested apart as well as together. ReadFile returns the number of contours the set then holds, or
 * -1; WriteFile returns 1, or 0 on refusal, and the reason for a failure is left in m_nError.
 * Where a message box is expected, a ScopedScriptedMessages is set up before the call to record
 * the text and supply queued answers.
 */
#include "terrain/contours/mapconlist.h"

#include "foundation/errors/errorlist.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The constructor takes the point count while the points are pushed afterwards, so both are taken
// from pts to agree. CalcExtents comes after the last push because the extent depends on the
// points.
std::unique_ptr<CMapContour> Line(double value,
                                  std::initializer_list<std::pair<double, double>> pts) {
  auto c = std::make_unique<CMapContour>(value, static_cast<int32_t>(pts.size()));
  for (auto [e, n] : pts) {
    c->m_Eastings.push_back(e);
    c->m_Northings.push_back(n);
  }
  c->CalcExtents();
  return c;
}

// Makes two open lines of 2 and 3 points at levels 100 and 110. The easting 1000.123 has one
// decimal more than the file format writes. Each contour is registered under its own value and its
// index in the set.
void Fill(CMapConList& set, int32_t dataType, int32_t contourType) {
  set.m_nDataType = dataType;
  set.m_nContourType = contourType;
  set.AddContour(Line(100, {{1000.123, 2000}, {1010, 2010}}));
  set.AddContour(Line(110, {{1005, 2005}, {1020, 2030}, {1030, 2040}}));
  for (size_t i = 0; i < 2; ++i) set.RegisterContour(set.GetContour(i)->m_dValue, 0, i);
}

TEST(MapConList, WritesOwnFileByteForByte) {
  qvtest::TempDir dir;
  CMapConList set;
  Fill(set, 1, 1);
  set.GetContour(1)->m_nAttribute1 = 1;
  ASSERT_EQ(set.WriteFile(dir / "a.cth", 1201, 0), 1);
  // 1000.123 is expected as 1000.13 and not as the nearest value, 1000.12. The last five integers
  // of a contour line are the feature code and attributes 1 to 4, so the attribute set above
  // appears as the second of them on the 110 line.
  EXPECT_EQ(qvtest::ReadAll(dir / "a.cth"),
            "Height data type with normal contour type\r\n"
            "02DATATYPE   CONTYPE    DEFVAL   DEFTYPE\r\n"
            "         1         1    0.0000         0\r\n"
            "      WEST     SOUTH      EAST     NORTH\r\n"
            "      1000      2000      1030      2040\r\n"
            "    WEORIG    SNORIG\r\n"
            "         0         0\r\n"
            "         2  100.0000    0.0000    0.0000    0.0000 0 0 0 1 0\r\n"
            "     1000.13     2000.00\r\n"
            "     1010.00     2010.00\r\n"
            "         3  110.0000    0.0000    0.0000    0.0000 0 1 0 1 0\r\n"
            "     1005.00     2005.00\r\n"
            "     1020.00     2030.00\r\n"
            "     1030.00     2040.00\r\n");
}

// A blank title, or one that has the generated form with a kind in front, is rebuilt from the
// current types, so a stale "Old ... stepped" title turns into "Feature ... normal". Without a
// word in front the text counts as the user's own and stays. Contour type 9 has no name and leaves
// two blanks, while data type 7 becomes "Unknown".
TEST(MapConList, TitleRules) {
  struct Case {
    const char* title;
    int32_t dt, ct;
    const char* written;
  } cases[] = {
      {"", 1, 1, "Height data type with normal contour type"},
      {"  \t", 2, 3, "Roughness data type with region contour type"},
      {"Old data type with stepped contour type", 3, 1,
       "Feature data type with normal contour type"},
      {"data type with x contour type", 1, 1, "data type with x contour type"},
      {"Site heights   ", 1, 1, "Site heights"},
      {"", 4, 9, "Boundary data type with  contour type"},
      {"", 7, 1, "Unknown data type with normal contour type"},
  };
  for (const auto& c : cases) {
    CMapConList set;
    set.m_strTitle = c.title;
    set.m_nDataType = c.dt;
    set.m_nContourType = c.ct;
    EXPECT_EQ(set.OutputTitle(), c.written) << c.title;
  }
}

TEST(MapConList, ReadBackRestoresContours) {
  qvtest::TempDir dir;
  CMapConList set;
  Fill(set, 3, 1);
  // The points come back below as absolute coordinates although reading adds the origin, so the
  // file must hold them relative to this origin.
  set.m_nOriginEasting = 1000;
  set.m_nOriginNorthing = 2000;
  set.m_strTitle = "Features";
  set.m_dDefaultValue = 1.5;
  set.m_nDefaultType = 100;
  CMapContour* c = set.GetContour(0);
  c->m_nFeatureHigh = 2;
  c->m_nFeatureLow = 5;
  c->m_dValue2 = 3.25;
  c->m_dValue3 = 4.5;
  c->m_dValue4 = -1;
  set.GetContour(1)->m_nAttribute1 = 1;
  ASSERT_EQ(set.WriteFile(dir / "f.qvm", 1201, 0), 1);

  CMapConList back;
  // One kind set beforehand is enough to keep ReadFile from asking its question. The data type
  // stays unset here and is taken from the file as 3.
  back.m_nContourType = 1;
  ASSERT_EQ(back.ReadFile(dir / "f.qvm", 1201, false, 0, 0), 2);
  EXPECT_EQ(back.m_strTitle, "Features");
  EXPECT_EQ(back.m_nDataType, 3);
  EXPECT_EQ(back.m_nContourType, 1);
  EXPECT_DOUBLE_EQ(back.m_dDefaultValue, 1.5);
  EXPECT_EQ(back.m_nDefaultType, 100);
  EXPECT_EQ(back.m_nFileVersion, 2);
  EXPECT_EQ(back.m_nOriginEasting, 1000);
  EXPECT_EQ(back.m_nWest, 1000);
  EXPECT_EQ(back.m_nEast, 1030);
  EXPECT_EQ(back.m_nFormat, 1201);
  const CMapContour* r = back.GetContour(0);
  EXPECT_EQ(r->m_nPoints, 2);
  EXPECT_NEAR(r->m_Eastings[0], 1000.13, 1e-9);
  EXPECT_NEAR(r->m_Northings[1], 2010.0, 1e-9);
  EXPECT_EQ(r->m_nFeatureHigh, 2);
  EXPECT_EQ(r->m_nFeatureLow, 5);
  EXPECT_DOUBLE_EQ(r->m_dValue2, 3.25);
  EXPECT_DOUBLE_EQ(r->m_dValue3, 4.5);
  EXPECT_DOUBLE_EQ(r->m_dValue4, -1);
  EXPECT_EQ(r->m_nSourceFile, 1);
  EXPECT_EQ(r->m_nAttribute3, 1);  // defaults kept when the feature code's low part is set
  const CMapContour* r2 = back.GetContour(1);
  EXPECT_EQ(r2->m_nAttribute1, 1);
  // Attribute 1 above 0 closes the contour on reading.
  EXPECT_EQ(r2->m_nPoints, 4);
  EXPECT_DOUBLE_EQ(r2->m_Eastings.back(), 1005);
  EXPECT_DOUBLE_EQ(back.m_dLowLevel, 100);
  EXPECT_DOUBLE_EQ(back.m_dHighLevel, 110);
}

// Each refusal must leave no file behind. The .map extension is refused in whatever case it is
// written and is the only one of these refusals to show a message: three names give three texts,
// so the empty set and the unknown format 1234 stayed silent.
TEST(MapConList, WriteRefusals) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CMapConList empty;
  EXPECT_EQ(empty.WriteFile(dir / "e.cth", 1201, 0), 0);
  EXPECT_EQ(empty.m_nError, 15209);
  EXPECT_FALSE(plat::PathExists(dir / "e.cth"));

  CMapConList set;
  Fill(set, 1, 1);
  EXPECT_EQ(set.WriteFile(dir / "e.cth", 1234, 0), 0);
  EXPECT_EQ(set.m_nError, 15201);
  for (const char* name : {"x.map", "x.MAP", "x.Map"}) {
    EXPECT_EQ(set.WriteFile(dir / name, 1201, 0), 0);
    EXPECT_FALSE(plat::PathExists(dir / name));
  }
  ASSERT_EQ(msgs->Texts().size(), 3u);
  EXPECT_EQ(msgs->Texts()[0], "Incorrect MAP output - contact Kelmor");
  // A missing folder gives the file-exception cause.
  EXPECT_EQ(set.WriteFile(dir / "no/such.cth", 1201, 0), 0);
  // The exact cause is left open; it only has to lie in the file-exception range 1 to 14, apart
  // from the 152xx numbers of the contour code.
  EXPECT_GT(set.m_nError, 0);
  EXPECT_LT(set.m_nError, 15);
}

TEST(MapConList, WritesToNameOfSourceFile) {
  qvtest::TempDir dir;
  CMapConList set;
  Fill(set, 1, 1);
  ASSERT_EQ(set.WriteFile(dir / "One.cth", 1201, 0), 1);
  CMapConList a;
  ASSERT_EQ(a.ReadFile(dir / "One.cth", 1201, false, 0, 0), 2);
  // The changed value is the proof that One.cth itself was rewritten. On a case-sensitive file
  // system an upper-cased name would create a second file and leave 100 in this one.
  a.GetContour(0)->m_dValue = 500;
  // No name: the file list's name as given, not upper-cased.
  ASSERT_EQ(a.WriteFile("", 1201, 0), 1);
  CMapConList b;
  ASSERT_EQ(b.ReadFile(dir / "One.cth", 1201, false, 0, 0), 2);
  EXPECT_DOUBLE_EQ(b.GetContour(0)->m_dValue, 500);
}

// Puts a complete header in front of the given records, with extent 0 to 100 both ways and origin
// 0, 0. Extent checks must allow for those header values. The records may be loosely spaced, as
// the reader does not depend on column positions there.
std::string OwnFile(int dataType, int contourType, const std::string& records,
                    const std::string& version = "02", double defval = 0) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%10d %9d %9.4f %9d\n", dataType, contourType, defval, 0);
  return "T\n" + version + "DATATYPE   CONTYPE    DEFVAL   DEFTYPE\n" + buf +
         "      WEST     SOUTH      EAST     NORTH\n         0         0       100       100\n"
         "    WEORIG    SNORIG\n         0         0\n" +
         records;
}

// Types outside their range stop the read before a contour is stored. In the last case the second
// contour promises 3 points and has 1, which gives 15203 but leaves the first contour in the set,
// so a result of -1 does not mean that the set is empty.
TEST(MapConList, ReadFailures) {
  qvtest::TempDir dir;
  struct Case {
    std::string text;
    int32_t error;
    int count;
  } cases[] = {
      {OwnFile(6, 1, "1 5\n1 1\n"), 15204, 0},
      {OwnFile(1, 0, "1 5\n1 1\n"), 15205, 0},
      {OwnFile(1, 1, "1 5\n1 1\n3 6\n1 1\n"), 15203, 1},
  };
  for (const auto& c : cases) {
    std::string path = dir.Write("bad.cth", c.text);
    CMapConList set;
    set.m_nDataType = set.m_nContourType = 1;
    EXPECT_EQ(set.ReadFile(path, 1201, false, 0, 0), -1);
    EXPECT_EQ(set.m_nError, c.error);
    EXPECT_EQ(set.GetCount(), c.count);
  }
  CMapConList set;
  set.m_nContourType = 1;
  EXPECT_EQ(set.ReadFile(dir / "missing.cth", 1201, false, 0, 0), -1);
  EXPECT_EQ(set.m_nError, 2);  // file not found
  // The file is missing here too, yet the error is 15201 and not 2, so the format number is
  // checked before the file is opened.
  EXPECT_EQ(set.ReadFile(dir / "missing.cth", 1250, false, 0, 0), -1);
  EXPECT_EQ(set.m_nError, 15201);
  EXPECT_EQ(set.GetErrorText().find("There is no error"), std::string::npos);
  set.m_nError = 0;
  EXPECT_EQ(set.GetErrorText(), "There is no error in contour data");
}

// With both kinds unset ReadFile asks before it goes on. The answer has to be queued before the
// call that shows the box: No gives -1, and Yes reads the same file with the same set.
TEST(MapConList, UnsetKindsAsk) {
  qvtest::TempDir dir;
  std::string path = dir.Write("a.cth", OwnFile(1, 1, "1 5\n1 1\n"));
  plat::ScopedScriptedMessages msgs;
  CMapConList set;
  msgs->QueueAnswer(plat::IdNo);
  EXPECT_EQ(set.ReadFile(path, 1201, false, 0, 0), -1);
  msgs->QueueAnswer(plat::IdYes);
  EXPECT_EQ(set.ReadFile(path, 1201, false, 0, 0), 1);
  ASSERT_EQ(msgs->Messages().size(), 2u);
  EXPECT_EQ(msgs->Messages()[0].text, "Data and/or contour type not set.  Continue?");
  EXPECT_EQ(msgs->Messages()[0].buttons, plat::Buttons::YesNo);
  EXPECT_EQ(msgs->Messages()[0].icon, plat::Icon::Question);
}

// The first ring has three points and gets its start repeated as a fourth. The second already ends
// where it began, at 0 0, and must stay at four, or it would carry a doubled closing point.
TEST(MapConList, RegionContoursAreClosedOnReading) {
  qvtest::TempDir dir;
  std::string path =
      dir.Write("r.ctr", OwnFile(2, 3, "3 0.03\n0 0\n10 0\n10 10\n4 0.5\n0 0\n5 0\n5 5\n0 0\n"));
  CMapConList set;
  set.m_nDataType = 2;
  set.m_nContourType = 3;
  ASSERT_EQ(set.ReadFile(path, 1201, false, 0, 0), 2);
  EXPECT_EQ(set.GetContour(0)->m_nPoints, 4);
  EXPECT_EQ(set.GetContour(0)->m_Eastings.size(), 4u);
  EXPECT_EQ(set.GetContour(1)->m_nPoints, 4);
}

// The window runs from 40 to 95 both ways. Level 10 ends at 10 and is dropped, level 20 lies
// inside, and level 30 starts inside at 90 and is kept whole although it runs out to 150.5.
TEST(MapConList, ClipWindowKeepsContoursMeetingIt) {
  qvtest::TempDir dir;
  std::string path = dir.Write(
      "c.cth", OwnFile(1, 1, "2 10\n0 0\n10 10\n2 20\n50 50\n60 60\n2 30\n90 90\n150.5 120\n"));
  CMapConList set;
  set.m_nContourType = 1;
  set.m_nClip = 1;
  set.m_nClipWest = 40;
  set.m_nClipEast = 95;
  set.m_nClipSouth = 40;
  set.m_nClipNorth = 95;
  ASSERT_EQ(set.ReadFile(path, 1201, false, 0, 0), 2);
  EXPECT_DOUBLE_EQ(set.GetContour(0)->m_dValue, 20);
  EXPECT_DOUBLE_EQ(set.GetContour(1)->m_dValue, 30);
  // Header extent, widened where a kept contour goes beyond it.
  EXPECT_EQ(set.m_nWest, 0);
  EXPECT_EQ(set.m_nSouth, 0);
  // The kept contour reaches 150.5, beyond the header's 100, and the whole-metre extent is widened
  // to 151 so that it still covers the point.
  EXPECT_EQ(set.m_nEast, 151);
  EXPECT_EQ(set.m_nNorth, 120);
  // The dropped contour of level 10 must not count towards the level range.
  EXPECT_DOUBLE_EQ(set.m_dLowLevel, 20);
}

TEST(MapConList, AppendChecksDataTypes) {
  qvtest::TempDir dir;
  std::string heights = dir.Write("h.cth", OwnFile(1, 1, "1 5\n1 1\n"));
  std::string rough = dir.Write("r.ctr", OwnFile(2, 3, "1 0.1\n500 500\n", "02", 2.0));
  // The last two arguments of ReadFile decide which data types may join the set. A roughness file
  // (type 2) is refused in a height set with 0, 0, admitted with the range 1 to 2, and admitted
  // with a low of -1 even though high is 0.
  struct Case {
    int32_t low, high;
    int32_t result;
    int32_t error;
  } cases[] = {{0, 0, -1, 15204}, {1, 2, 2, 0}, {-1, 0, 2, 0}};
  for (const auto& c : cases) {
    // A fresh recorder for each case keeps the message count below to one append.
    plat::ScopedScriptedMessages msgs;
    CMapConList set;
    set.m_nDataType = set.m_nContourType = 1;
    ASSERT_EQ(set.ReadFile(heights, 1201, false, 0, 0), 1);
    EXPECT_EQ(set.ReadFile(rough, 1201, true, c.low, c.high), c.result) << c.low;
    EXPECT_EQ(set.m_nError, c.error);
    if (c.result > 0) {
      EXPECT_EQ(set.m_nDataType, 1);  // the set keeps its kinds
      EXPECT_EQ(set.GetContour(1)->m_nSourceFile, 2);
      EXPECT_EQ(set.m_nEast, 500);
      EXPECT_EQ(set.m_FileList.size(), 2u);
      ASSERT_EQ(msgs->Texts().size(), 1u);
      EXPECT_EQ(msgs->Texts()[0],
                "The default value is different in the file being appended.\nThe value in the "
                "original will be used.");
    }
  }
  // Only the contours of one source file are written back.
  CMapConList set;
  set.m_nDataType = set.m_nContourType = 1;
  ASSERT_EQ(set.ReadFile(heights, 1201, false, 0, 0), 1);
  plat::ScopedScriptedMessages msgs;
  ASSERT_EQ(set.ReadFile(rough, 1201, true, -1, 0), 2);
  // The last argument picks the source file by its number in the set, counted from 1; the 0 used
  // elsewhere writes all contours. Only the roughness contour at 500 may reach the new file.
  ASSERT_EQ(set.WriteFile(dir / "only2.cth", 1201, 2), 1);
  CMapConList back;
  back.m_nContourType = 1;
  ASSERT_EQ(back.ReadFile(dir / "only2.cth", 1201, false, 0, 0), 1);
  EXPECT_DOUBLE_EQ(back.GetContour(0)->m_Eastings[0], 500);
}

TEST(MapConList, AppendedFileKeepsItsOwnOrigin) {
  qvtest::TempDir dir;
  std::string a = dir.Write("a.cth", OwnFile(1, 1, "1 5\n1 1\n"));
  std::string text = OwnFile(1, 1, "1 7\n1 1\n");
  // The extent line begins with the same two zeros, so the search takes in the line end and the
  // start of the record to hit the origin line. The 21 characters replaced are two columns of ten
  // and the line end.
  text.replace(text.find("         0         0\n1 7"), 21, "      1000      2000\n");
  std::string b = dir.Write("b.cth", text);
  CMapConList set;
  set.m_nDataType = set.m_nContourType = 1;
  ASSERT_EQ(set.ReadFile(a, 1201, false, 0, 0), 1);
  ASSERT_EQ(set.ReadFile(b, 1201, true, 0, 0), 2);
  // The second file's origin of 1000, 2000 is added to its point 1, 1. Using the origin 0, 0 of
  // the first file would leave it at 1, 1.
  EXPECT_DOUBLE_EQ(set.GetContour(1)->m_Eastings[0], 1001);
  EXPECT_DOUBLE_EQ(set.GetContour(1)->m_Northings[0], 2001);
}

// Version 1 records have no third and fourth value, so the attributes start earlier, and their
// place depends on how many numbers there are. A stepped record of 8 numbers has its second value,
// 20, in column 3 and everything after it moves one column on; with 7 numbers it is laid out like
// a normal one.
TEST(MapConList, VersionOneAttributeColumns) {
  qvtest::TempDir dir;
  struct Case {
    int32_t contourType;
    const char* record;
    int32_t attr1, attr3;
  } cases[] = {
      {1, "2 10 0 1 0 5 0\n", 1, 5},     // columns 3.. : code 0, attrs 1 0 5 0
      {2, "2 10 20 0 1 0 5 0\n", 1, 5},  // stepped with 8 numbers: from column 4
      {2, "2 10 0 1 0 5 0\n", 1, 5},
  };
  for (const auto& c : cases) {
    std::string path =
        dir.Write("v1.cth", OwnFile(1, c.contourType, std::string(c.record) + "0 0\n1 1\n", "01"));
    CMapConList set;
    // Stays 1 for the stepped cases as well, so the layout has to follow the contour type in the
    // file and not the one set here.
    set.m_nContourType = 1;
    ASSERT_EQ(set.ReadFile(path, 1201, false, 0, 0), 1) << c.record;
    const CMapContour* r = set.GetContour(0);
    EXPECT_EQ(set.m_nFileVersion, 1);
    EXPECT_EQ(r->m_nAttribute1, c.attr1) << c.record;
    EXPECT_EQ(r->m_nAttribute3, c.attr3) << c.record;
    EXPECT_DOUBLE_EQ(r->m_dValue3, 0);
    EXPECT_DOUBLE_EQ(r->m_dValue4, 0);
    EXPECT_EQ(r->m_nPoints, 3);  // attribute 1 closes it
  }
}

TEST(MapConList, TransformAppliesToAbsoluteCoordinates) {
  qvtest::TempDir dir;
  std::string text = OwnFile(1, 1, "1 10\n1 2\n");
  text.replace(text.find("         0         0\n1 10"), 21, "       100       200\n");
  std::string path = dir.Write("t.cth", text);
  CMapConList set;
  set.m_nContourType = 1;
  set.m_Transform.on = true;
  set.m_Transform.xScale = 2;
  set.m_Transform.xOffset = 1000;
  set.m_Transform.yScale = 1;
  set.m_Transform.yOffset = -50;
  set.m_Transform.heightScale = 0.5;
  set.m_Transform.heightOffset = 2;
  ASSERT_EQ(set.ReadFile(path, 1201, false, 0, 0), 1);
  // The origin is added before scaling: (100 + 1) * 2 + 1000 = 1202. Scaling the stored 1 first
  // and adding the origin afterwards would give 1102.
  EXPECT_DOUBLE_EQ(set.GetContour(0)->m_Eastings[0], (100 + 1) * 2 + 1000);
  EXPECT_DOUBLE_EQ(set.GetContour(0)->m_Northings[0], 200 + 2 - 50);
  // Heights take the offset before the scale, the other way round from eastings: (10 + 2) * 0.5 =
  // 6, where scaling first would give 7.
  EXPECT_DOUBLE_EQ(set.GetContour(0)->m_dValue, 6);
}

// This format has a title line but no header, so both kinds must be set by the caller and the
// extent comes from the points alone.
TEST(MapConList, GenericColumnFile) {
  qvtest::TempDir dir;
  std::string path = dir.Write("g.txt", "Survey\n2 12.5 3\n1 1\n2 2\n1 8\n5 5\n");
  CMapConList set;
  set.m_nDataType = 1;
  set.m_nContourType = 2;
  set.m_GenReader.m_nColumns = 3;
  set.m_GenReader.m_nValue2Column = 3;
  ASSERT_EQ(set.ReadFile(path, 1211, false, 0, 0), 2);
  EXPECT_EQ(set.m_strTitle, "Survey");
  EXPECT_EQ(set.GetContour(0)->m_nContourType, 2);
  EXPECT_DOUBLE_EQ(set.GetContour(0)->m_dValue2, 3);
  // The second record, "1 8", has no third column, so its second value is 0 and becomes the lowest
  // level.
  EXPECT_DOUBLE_EQ(set.m_dLowLevel, 0);  // stepped: second values count as levels
  EXPECT_DOUBLE_EQ(set.m_dHighLevel, 12.5);
  EXPECT_EQ(set.m_nWest, 1);
  EXPECT_EQ(set.m_nNorth, 5);
  EXPECT_EQ(set.m_nFormat, 1211);
}

// The heights run parallel to the points, so closing must repeat the first height, 5, as well. A
// second call finds the ends already meeting and adds nothing.
TEST(MapConList, CloseContourOnlyWhenOpen) {
  CMapConList set;
  auto* c = set.AddContour(Line(1, {{0, 0}, {1, 0}, {1, 1}}));
  c->m_Heights = {5, 6, 7};
  set.CloseContour();
  EXPECT_EQ(c->m_nPoints, 4);
  EXPECT_EQ(c->m_Heights.back(), 5);
  set.CloseContour();
  EXPECT_EQ(c->m_nPoints, 4);
}

}  // namespace

namespace {

TEST(MapConList, ErrorTextsComeFromTheContourDataErrorFile) {
  // The texts live in a shared list that has to be loaded before GetErrorText can find them.
  // Writing an empty set is then the simplest way to raise an error, and it creates no x.cth.
  ASSERT_TRUE(GetErrorList().LoadFile(qvtest::ProgramFolder() + "/ContourDataErrorNumber.h"));
  CMapConList set;
  EXPECT_EQ(set.WriteFile("x.cth", 1201, 0), 0);
  std::string text = set.GetErrorText();
  EXPECT_NE(text.find("There are no contours to write"), std::string::npos) << text;
  EXPECT_NE(text.find("CMapConList"), std::string::npos) << text;
}

}  // namespace

// Heights are raised to at least 0 and roughness to at least 0.0001, so a roughness of 0 is stored
// as 0.0001. Other types, including the unset 0, keep negative values. The data type must be set
// first, as it selects the limit.
TEST(MapConList, SetDefaultValueRaisesByDataType) {
  const struct {
    int32_t dataType;
    double value, stored;
  } cases[] = {{1, -5, 0},    {1, 12.5, 12.5}, {2, 0, 0.0001},  {2, 0.03, 0.03},
               {2, -1, 0.0001}, {3, -5, -5},   {4, -0.5, -0.5}, {0, -2, -2}};
  for (const auto& c : cases) {
    CMapConList set;
    set.m_nDataType = c.dataType;
    set.SetDefaultValue(c.value);
    EXPECT_DOUBLE_EQ(set.m_dDefaultValue, c.stored) << c.dataType << " " << c.value;
  }
}
