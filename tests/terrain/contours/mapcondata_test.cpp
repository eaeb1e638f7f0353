/*
 * Writes small contour sets with CMapConData and reads files of several formats back, checking
 * bytes, values, extents, titles and error numbers. Input comes from the set's own writer, from
 * text built here, from shapelib or from ogr2ogr, and some written files are also given to ogrinfo
 * as an independent reader. Each test works in its own temporary folder. A set gets its data type
 * and contour type before ReadFile, and answers to questions are queued before the read that asks
 * them, in the order in which they are asked.
 */
#include "terrain/contours/mapcondata.h"

#include "mapdata/formats/arcattributechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Builds a contour from easting and northing pairs. CalcExtents comes after the points have been
// added, so that the extents cover them.
std::unique_ptr<CMapContour> Line(double value, double value2,
                                  std::initializer_list<std::pair<double, double>> pts) {
  auto c = std::make_unique<CMapContour>(value, static_cast<int32_t>(pts.size()));
  c->m_dValue2 = value2;
  for (auto [e, n] : pts) {
    c->m_Eastings.push_back(e);
    c->m_Northings.push_back(n);
  }
  c->CalcExtents();
  return c;
}

// Fills a set with a two-point and a three-point contour. The fractions are chosen to show
// rounding: 1000.4 goes down, while 2000.5 and 1030.6 go up when a format stores whole metres.
void Fill(CMapConData& set, int32_t dataType, int32_t contourType) {
  set.m_nDataType = dataType;
  set.m_nContourType = contourType;
  set.AddContour(Line(100, 0.5, {{1000.4, 2000.5}, {1010, 2010}}));
  set.AddContour(Line(110.25, 0.03, {{1005, 2005}, {1020, 2030}, {1030.6, 2040}}));
  // Registering follows adding, because the values are taken from the contours already in the set
  // and i is their index there.
  for (size_t i = 0; i < 2; ++i)
    set.RegisterContour(set.GetContour(i)->m_dValue, set.GetContour(i)->m_dValue2, i);
}

// Runs a command and returns its standard output.
std::string RunCommand(const std::string& command) {
  std::string out;
  // A command that cannot be started gives an empty string, and its exit status is not looked at,
  // so callers judge by the text. Error output is included where the command itself redirects it
  // with 2>&1.
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// The data type decides the contour line: roughness writes two values with five decimals and the
// count, height writes one value with one decimal and the count. Points are rounded to whole
// metres, 1030.6 becoming 1031. The title gets "+ " in front unless it already starts with a plus,
// as "+Heights" does.
TEST(MapConData, WaspMapBytes) {
  qvtest::TempDir dir;
  CMapConData rough;
  Fill(rough, 2, 2);
  rough.m_strTitle = "Site roughness";
  ASSERT_EQ(rough.WriteFile(dir / "r.map", 1241, 0), 1);
  EXPECT_EQ(qvtest::ReadAll(dir / "r.map"),
            "+ Site roughness\r\n"
            "         0.0         0.0         0.0         0.0\r\n"
            "         1.0         1.0         1.0         1.0\r\n"
            "         1.0         0.0\r\n"
            "   100.00000     0.50000           2\r\n"
            "      1000.0      2001.0\r\n"
            "      1010.0      2010.0\r\n"
            "   110.25000     0.03000           3\r\n"
            "      1005.0      2005.0\r\n"
            "      1020.0      2030.0\r\n"
            "      1031.0      2040.0\r\n");
  CMapConData height;
  Fill(height, 1, 1);
  height.m_strTitle = "+Heights";
  ASSERT_EQ(height.WriteFile(dir / "h.map", 1241, 0), 1);
  std::string h = qvtest::ReadAll(dir / "h.map");
  EXPECT_EQ(h.substr(0, 10), "+Heights\r\n");
  EXPECT_NE(h.find("\r\n       100.0           2\r\n"), std::string::npos);
  // 110.25 is exact in binary and lies halfway, and it is written as 110.2. Levels thus round
  // differently from points, where 2000.5 becomes 2001.
  EXPECT_NE(h.find("\r\n       110.2           3\r\n"), std::string::npos);
  // GDAL's WAsP driver reads both files with their two lines.
  for (const char* name : {"h.map", "r.map"}) {
    std::string info = RunCommand("ogrinfo -ro -so -al '" + (dir / name) + "' 2>&1");
    EXPECT_NE(info.find("Feature Count: 2"), std::string::npos) << name << info;
  }
}

// Points west and south of zero are written as their nearest metres, half away from zero.
TEST(MapConData, WaspMapPointsBelowZeroAreRounded) {
  qvtest::TempDir dir;
  CMapConData set;
  set.m_nDataType = set.m_nContourType = 1;
  set.AddContour(Line(-5, 0, {{-1000.6, -0.5}, {-0.4, -2.5}}));
  set.RegisterContour(-5, 0, 0);
  set.m_strTitle = "Below";
  ASSERT_EQ(set.WriteFile(dir / "b.map", 1241, 0), 1);
  const std::string text = qvtest::ReadAll(dir / "b.map");
  // -0.4 must come out as 0.0 without a minus sign, while -0.5 becomes -1.0 and -2.5 becomes -3.0.
  EXPECT_NE(text.find("\r\n        -5.0           2\r\n     -1001.0        -1.0\r\n"
                      "         0.0        -3.0\r\n"),
            std::string::npos)
      << text;
}

// Three refusals, each returning 0 with its own error number: data type 3 as a WAsP map, a
// shapefile as output format, and a set without contours. The first must be decided before the
// target is opened for writing, or the old contents would be gone.
TEST(MapConData, RefusedWaspWriteLeavesFileAlone) {
  qvtest::TempDir dir;
  std::string path = dir.Write("f.map", "old contents");
  CMapConData features;
  Fill(features, 3, 1);
  EXPECT_EQ(features.WriteFile(path, 1241, 0), 0);
  EXPECT_EQ(features.m_nError, 15208);
  EXPECT_EQ(qvtest::ReadAll(path), "old contents");
  EXPECT_EQ(features.WriteFile(dir / "x.shp", 1251, 0), 0);
  EXPECT_EQ(features.m_nError, 15201);
  CMapConData empty;
  EXPECT_EQ(empty.WriteFile(dir / "e.dxf", 1234, 0), 0);
  EXPECT_EQ(empty.m_nError, 15209);
}

// The set asks for contour type 1, but the file's lines carry two values each, so reading changes
// the type to 2 on the set and on its contours. The level range covers both values of a contour:
// 0.03 is the second value of one and 110.25 its first.
TEST(MapConData, WaspMapRoughnessReadsAsSteppedContours) {
  qvtest::TempDir dir;
  CMapConData rough;
  Fill(rough, 2, 2);
  ASSERT_EQ(rough.WriteFile(dir / "r.map", 1241, 0), 1);
  CMapConData back;
  back.m_nDataType = 2;
  back.m_nContourType = 1;
  ASSERT_EQ(back.ReadFile(dir / "r.map", 1241, false, 0, 0), 2);
  EXPECT_EQ(back.m_nContourType, 2);
  EXPECT_EQ(back.GetContour(0)->m_nContourType, 2);
  EXPECT_DOUBLE_EQ(back.GetContour(0)->m_dValue, 100);
  EXPECT_DOUBLE_EQ(back.GetContour(0)->m_dValue2, 0.5);
  EXPECT_DOUBLE_EQ(back.GetContour(1)->m_Eastings[2], 1031);
  EXPECT_DOUBLE_EQ(back.m_dLowLevel, 0.03);
  EXPECT_DOUBLE_EQ(back.m_dHighLevel, 110.25);
  EXPECT_EQ(back.m_strTitle, "+ ");
}

// Reading a column format sets the data type and contour type itself, whatever the caller had set.
// In the height file the record "1 2 150" holds the point count in its second column and the level
// in its third.
TEST(MapConData, ColumnFiles) {
  qvtest::TempDir dir;
  std::string heights = dir.Write("h.tcn", "Heights\ncomment\n1 2 150\n0 0\n10 10\n1 1 160\n5 5\n");
  CMapConData set;
  set.m_nDataType = 2;
  set.m_nContourType = 3;
  ASSERT_EQ(set.ReadFile(heights, 1242, false, 0, 0), 2);
  EXPECT_EQ(set.m_nDataType, 1);
  EXPECT_EQ(set.m_nContourType, 1);
  EXPECT_EQ(set.m_strTitle, "Heights");
  EXPECT_DOUBLE_EQ(set.GetContour(1)->m_dValue, 160);
  EXPECT_DOUBLE_EQ(set.m_dHighLevel, 160);

  // The seed line "1 3 50 50" holds no roughness itself. Its value 0.03 comes from the last line,
  // "3 0.03", which is matched to the seed by the number 3.
  std::string rough =
      dir.Write("r.rbs", "Roughness\n3 4\n0 0\n100 0\n100 100\n0 0\n0 0\n1 3 50 50\n-1\n3 0.03\n");
  CMapConData r;
  r.m_nDataType = r.m_nContourType = 1;
  ASSERT_EQ(r.ReadFile(rough, 1243, false, 0, 0), 1);
  EXPECT_EQ(r.m_nDataType, 2);
  EXPECT_EQ(r.m_Seeds.GetCount(), 1);
  EXPECT_DOUBLE_EQ(r.m_Seeds.GetSeed(0)->m_dValue, 0.03);
  // Clear must empty the seeds as well as the contours, since the same set is used for the next
  // read and would otherwise still have a seed.
  r.Clear();
  EXPECT_EQ(r.m_Seeds.GetCount(), 0);

  plat::ScopedScriptedMessages msgs;
  // The file ends after its boundary, with no seed section. The read returns -1 and says why in a
  // message.
  std::string noSeeds = dir.Write("n.rbs", "Roughness\n3 1\n0 0\n0 0\n");
  EXPECT_EQ(r.ReadFile(noSeeds, 1243, false, 0, 0), -1);
  EXPECT_EQ(msgs->Texts().back(), "No seed values have been defined");
}

// Writes two contours as DXF and reads them back. A full read asks four questions in a fixed
// order, and answering yes to all of them keeps both contours here. Unlike the WAsP map, this
// format keeps the fractions of the points.
TEST(MapConData, DxfRoundTripAndQuestions) {
  qvtest::TempDir dir;
  CMapConData set;
  Fill(set, 1, 1);
  set.m_strTitle = "Heights";
  ASSERT_EQ(set.WriteFile(dir / "h.dxf", 1234, 0), 1);
  std::string text = qvtest::ReadAll(dir / "h.dxf");
  EXPECT_NE(text.find("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"), std::string::npos);
  // The 23 characters are the two closing groups with their line ends: 5 + 8 for ENDSEC and 5 + 5
  // for EOF.
  EXPECT_EQ(text.substr(text.size() - 23), "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");

  plat::ScopedScriptedMessages msgs;
  for (int i = 0; i < 4; ++i) msgs->QueueAnswer(plat::IdYes);
  CMapConData back;
  back.m_nDataType = back.m_nContourType = 1;
  ASSERT_EQ(back.ReadFile(dir / "h.dxf", 1234, false, 0, 0), 2);
  ASSERT_EQ(msgs->Texts().size(), 4u);
  EXPECT_EQ(msgs->Texts()[0], "Do you wish to exclude contours specified as a polyface mesh?\n\n");
  EXPECT_EQ(msgs->Texts()[1], "Do you wish to include 2 point contours?\n\n");
  EXPECT_EQ(msgs->Texts()[2],
            "Do you wish to check that vertex heights are same as the contour height?\n\n");
  EXPECT_EQ(msgs->Texts()[3], "Do you wish to include zero height contours?\n\n");
  EXPECT_DOUBLE_EQ(back.GetContour(1)->m_dValue, 110.25);
  EXPECT_NEAR(back.GetContour(1)->m_Eastings[2], 1030.6, 1e-6);
  // The extent is in whole metres, rounded outwards: west 1000.4 becomes 1000 and east 1030.6
  // becomes 1031.
  EXPECT_EQ(back.m_nWest, 1000);
  EXPECT_EQ(back.m_nEast, 1031);
  // Without the clip window the level range still covers the values read.
  EXPECT_DOUBLE_EQ(back.m_dLowLevel, 100);
  EXPECT_DOUBLE_EQ(back.m_dHighLevel, 110.25);

  // Extent only: no question.
  msgs->Clear();
  CMapConData extent;
  extent.m_nDataType = extent.m_nContourType = 1;
  extent.m_nExtentOnly = 1;
  EXPECT_GE(extent.ReadFile(dir / "h.dxf", 1234, false, 0, 0), 0);
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(extent.m_nWest, 1000);

  // GDAL reads the file with both polylines.
  std::string info = RunCommand("ogrinfo -ro -al -so '" + (dir / "h.dxf") + "' 2>&1");
  EXPECT_NE(info.find("Feature Count: 2"), std::string::npos) << info;
}

// The extent is rounded down in the west and south and up in the east and north. Below zero this
// differs from cutting off the fraction: south -260.5 must give -261, since -260 would leave the
// point outside, and east -100.2 gives -100.
TEST(MapConData, DxfWithoutHeaderExtentTakesItFromThePoints) {
  // Points east and north of zero, then the same line west and south of it: the extent in
  // whole metres holds every point either way.
  struct Case {
    const char* xs[3];
    const char* ys[3];
    int32_t west, south, east, north;
  } const cases[] = {
      {{"100.2", "150.0", "120.0"}, {"200.0", "260.5", "230.0"}, 100, 200, 150, 261},
      {{"-100.2", "-150.0", "-120.0"}, {"-200.0", "-260.5", "-230.0"}, -150, -261, -100, -200},
  };
  qvtest::TempDir dir;
  for (const Case& k : cases) {
    // $EXTMIN and $EXTMAX are the same point, so the header describes no area and the extent has
    // to come from the vertices.
    std::string dxf =
        "  0\nSECTION\n  2\nHEADER\n  9\n$EXTMIN\n 10\n5.0\n 20\n5.0\n  9\n$EXTMAX\n 10\n5.0\n"
        " 20\n5.0\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
        "  0\nPOLYLINE\n  8\n1\n 66\n1\n 38\n50.0\n";
    for (int i = 0; i < 3; ++i)
      dxf += std::string("  0\nVERTEX\n  8\n1\n 10\n") + k.xs[i] + "\n 20\n" + k.ys[i] +
             "\n 30\n50.0\n";
    dxf += "  0\nSEQEND\n  0\nENDSEC\n  0\nEOF\n";
    std::string path = dir.Write("p.dxf", dxf);
    // Both kinds of read must give the same extent and return 1, so the extent-only read has to go
    // through the vertices too.
    for (int extentOnly : {0, 1}) {
      plat::ScopedScriptedMessages msgs;
      CMapConData set;
      set.m_nDataType = set.m_nContourType = 1;
      set.m_nExtentOnly = extentOnly;
      ASSERT_EQ(set.ReadFile(path, 1234, false, 0, 0), 1) << extentOnly;
      EXPECT_EQ(set.m_nWest, k.west) << k.xs[0];
      EXPECT_EQ(set.m_nSouth, k.south) << k.xs[0];
      EXPECT_EQ(set.m_nEast, k.east) << k.xs[0];
      EXPECT_EQ(set.m_nNorth, k.north) << k.xs[0];
    }
  }
}

// Writes a set as E00 and reads it back twice, plain and with a transform. Only the first line of
// the title goes into the log section, and reading does not bring the title back.
TEST(MapConData, E00WrittenReadsBack) {
  qvtest::TempDir dir;
  CMapConData set;
  Fill(set, 1, 1);
  set.m_strTitle = "Heights\nsecond line";
  ASSERT_EQ(set.WriteFile(dir / "h.e00", 1250, 0), 1);
  std::string text = qvtest::ReadAll(dir / "h.e00");
  // The first line is "EXP  0 " with 7 characters, the path, and 2 characters for the line end.
  EXPECT_EQ(text.substr(0, 7 + (dir / "h.e00").size() + 2), "EXP  0 " + (dir / "h.e00") + "\r\n");
  EXPECT_NE(text.find("\r\nLOG  2\r\nHeights\r\n~\r\nEOL\r\nIFO  3\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 10), "EOI\r\nEOS\r\n");

  // The attribute dialog's answer: the ELEVATION item.
  std::vector<std::string> offered;
  ArcAttributeChooser previous = SetArcAttributeChooser(
      [&offered](const ArcAttributeChoiceRequest& r) -> std::optional<int32_t> {
        // Keeps a copy of the names for the checks after the reads. The answer counts from 1, so
        // index i gives i + 1, and 0 is returned when no name begins with ELEVATION. The
        // comparison covers the beginning alone, so a name may go on after it.
        offered = r.names;
        for (size_t i = 0; i < r.names.size(); ++i)
          if (r.names[i].rfind("ELEVATION", 0) == 0) return static_cast<int32_t>(i + 1);
        return 0;
      });
  CMapConData back;
  back.m_nDataType = back.m_nContourType = 1;
  ASSERT_EQ(back.ReadFile(dir / "h.e00", 1250, false, 0, 0), 2);
  EXPECT_DOUBLE_EQ(back.GetContour(0)->m_dValue, 100);
  EXPECT_DOUBLE_EQ(back.GetContour(1)->m_dValue, 110.25);
  EXPECT_NEAR(back.GetContour(1)->m_Northings[1], 2030, 1e-9);
  EXPECT_EQ(back.m_nWest, set.m_nWest);
  EXPECT_EQ(back.m_nNorth, set.m_nNorth);
  EXPECT_TRUE(back.m_strTitle.empty());

  // The transform maps northings by their own scale and offset.
  CMapConData moved;
  moved.m_nDataType = moved.m_nContourType = 1;
  moved.m_Transform.on = true;
  moved.m_Transform.yScale = 2;
  moved.m_Transform.yOffset = 5;
  ASSERT_EQ(moved.ReadFile(dir / "h.e00", 1250, false, 0, 0), 2);
  EXPECT_NEAR(moved.GetContour(1)->m_Northings[1], 2030 * 2 + 5, 1e-9);
  EXPECT_NEAR(moved.GetContour(1)->m_Eastings[1], 1020, 1e-9);

  // The chooser refers to the local list of names, so the earlier one is put back before that list
  // goes out of scope.
  SetArcAttributeChooser(previous);
  std::string offeredNames;
  for (const auto& n : offered) offeredNames += n + ",";
  EXPECT_NE(offeredNames.find("ELEVATION"), std::string::npos) << offeredNames;
  std::string info = RunCommand("ogrinfo -ro -so '" + (dir / "h.e00") + "' ARC 2>&1");
  EXPECT_NE(info.find("Feature Count: 2"), std::string::npos) << info;
}

// Record i runs from (100 + i, 200) to (110 + i, 210 + i) at height 10 * i, so a contour shows by
// its numbers which record it came from. Records 3 and 7 are marked as deleted in the attribute
// table alone; their shapes remain in the .shp file. A full read has to leave them out and say so.
TEST(MapConData, ShapefileWithDeletedRecords) {
  qvtest::TempDir dir;
  std::string base = dir / "c";
  SHPHandle shp = SHPCreate(base.c_str(), SHPT_ARC);
  DBFHandle dbf = DBFCreate(base.c_str());
  ASSERT_TRUE(shp && dbf);
  DBFAddField(dbf, "HEIGHT", FTDouble, 10, 2);
  for (int i = 0; i < 10; ++i) {
    double x[2] = {100.0 + i, 110.0 + i}, y[2] = {200.0, 210.0 + i};
    SHPObject* o = SHPCreateSimpleObject(SHPT_ARC, 2, x, y, nullptr);
    int id = SHPWriteObject(shp, -1, o);
    SHPDestroyObject(o);
    DBFWriteDoubleAttribute(dbf, id, 0, 10.0 * i);
  }
  DBFMarkRecordDeleted(dbf, 3, 1);
  DBFMarkRecordDeleted(dbf, 7, 1);
  // Closing completes both files on disk, so it has to happen before ReadFile opens them.
  SHPClose(shp);
  DBFClose(dbf);

  plat::ScopedScriptedMessages msgs;
  ScopedScriptedAttributeChoice choice;
  // Answers the attribute question with the first field, counted from 1; HEIGHT is the sole field
  // here.
  choice.QueueAnswer(1);
  CMapConData set;
  set.m_nDataType = set.m_nContourType = 1;
  ASSERT_EQ(set.ReadFile(base + ".shp", 1251, false, 0, 0), 8);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0],
            "There are 10 records, but 2 have the deleted flag set.\n\nAs a result only 8 "
            "records have been read.");
  EXPECT_EQ(set.m_strTitle, "c.shp");
  // Contours close up over skipped records while the shape number keeps the position in the file:
  // index 3 holds record 4, with height 40 and second point (114, 214).
  const CMapContour* c = set.GetContour(3);  // record 4
  EXPECT_DOUBLE_EQ(c->m_dValue, 40);
  EXPECT_EQ(c->m_nShapeNumber, 4);
  EXPECT_EQ(c->m_nPartNumber, 0);
  EXPECT_EQ(c->m_nShapeType, SHPT_ARC);
  EXPECT_DOUBLE_EQ(c->m_Eastings[1], 114);
  EXPECT_DOUBLE_EQ(c->m_Northings[1], 214);
  ASSERT_NE(set.GetShapeReader(), nullptr);
  EXPECT_DOUBLE_EQ(set.m_dHighLevel, 90);

  msgs->Clear();
  CMapConData extent;
  extent.m_nDataType = extent.m_nContourType = 1;
  extent.m_nExtentOnly = 1;
  // The extent-only read returns 10, the deleted records included, and shows no message. North is
  // 210 + 9 = 219, from the last record.
  EXPECT_EQ(extent.ReadFile(base + ".shp", 1251, false, 0, 0), 10);
  EXPECT_EQ(extent.m_nWest, 100);
  EXPECT_EQ(extent.m_nNorth, 219);
}

// Each part of a multi-line becomes a contour of its own with the feature's value: one line and
// one line of two parts give three contours. The last of them is part 1 of the second feature, at
// 30. The attribute is asked for once for the whole file.
TEST(MapConData, ShapefileWrittenByOgr) {
  qvtest::TempDir dir;
  std::string json =
      dir.Write("in.geojson",
                "{\"type\":\"FeatureCollection\",\"features\":["
                "{\"type\":\"Feature\",\"properties\":{\"ELEV\":25.5,\"NAME\":\"a\"},"
                "\"geometry\":{\"type\":\"LineString\",\"coordinates\":[[1,2],[3,4],[5,7]]}},"
                "{\"type\":\"Feature\",\"properties\":{\"ELEV\":30,\"NAME\":\"b\"},"
                "\"geometry\":{\"type\":\"MultiLineString\",\"coordinates\":[[[10,20],[30,40]],[["
                "50,60],[70,80]]]}}]}");
  RunCommand("ogr2ogr -f 'ESRI Shapefile' '" + (dir / "out.shp") + "' '" + json + "' 2>&1");
  // The output of ogr2ogr is not examined, so this shows whether the conversion produced a file at
  // all.
  ASSERT_TRUE(plat::PathExists(dir / "out.shp"));
  ScopedScriptedAttributeChoice choice;
  choice.QueueAnswer(1);
  CMapConData set;
  set.m_nDataType = set.m_nContourType = 1;
  ASSERT_EQ(set.ReadFile(dir / "out.shp", 1251, false, 0, 0), 3);
  EXPECT_DOUBLE_EQ(set.GetContour(0)->m_dValue, 25.5);
  EXPECT_EQ(set.GetContour(0)->m_Eastings, (std::vector<double>{1, 3, 5}));
  EXPECT_EQ(set.GetContour(0)->m_Northings, (std::vector<double>{2, 4, 7}));
  EXPECT_DOUBLE_EQ(set.GetContour(2)->m_dValue, 30);
  EXPECT_EQ(set.GetContour(2)->m_nPartNumber, 1);
  EXPECT_EQ(set.GetContour(2)->m_Eastings, (std::vector<double>{50, 70}));
  ASSERT_EQ(choice.Requests().size(), 1u);
  EXPECT_EQ(choice.Requests()[0].names[0], "ELEV");
}

}  // namespace

namespace {

// A Landranger NTF volume: one contour of three points at height 150, and a line that is
// no contour.
std::string NtfVolume() {
  // A record is its type, its body, a flag and a percent sign. Flag 1 means that the record goes
  // on in the "00" record after it, so "more" must be true exactly where such a record follows.
  auto rec = [](const char* type, const std::string& body, bool more = false) {
    return std::string(type) + body + (more ? "1" : "0") + "%\n";
  };
  // Numbers take ten digits with leading zeros, 300000 becoming 0000300000, because fields are
  // found by their position.
  auto num = [](long v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%010ld", v);
    return std::string(buf);
  };
  // Padding to a fixed length puts the text that follows, here "02", at its column.
  std::string donor = "OS DONOR";
  donor.resize(52, ' ');
  std::string product = "LANDRANGER_CON";
  product.resize(20, ' ');
  // The section starts at (300000, 600000) and its continuation adds a size of 10000 by 20000.
  // Points are offsets from that start. The contour's third point stands in a continuation record,
  // so a reader that stops at the first record would get two points. The second line differs in
  // carrying 0999 where the contour has 0201.
  return rec("01", donor + "02") + rec("02", product) +
         rec("07", "NT00" + std::string(40, ' ') + num(300000) + num(600000), true) +
         rec("00", num(0) + num(0) + num(10000) + num(20000)) +
         rec("15",
             "000001  000150"
             "0201") +
         rec("21", "       0003" + num(100) + num(200) + num(300) + num(400), true) +
         rec("00", num(500) + " " + num(600)) +
         rec("15",
             "000002  000160"
             "0999") +
         rec("21", "       0002" + num(1) + num(2) + num(3) + num(4)) + rec("99", "");
}

// Section start plus size gives east 310000 and north 620000, and start plus offset gives the
// first point (300100, 600200). The count of 1 shows that the line which is no contour was
// skipped.
TEST(MapConData, NtfGreatBritain) {
  qvtest::TempDir dir;
  std::string path = dir.Write("nt00.ntf", NtfVolume());
  CMapConData set;
  set.m_nDataType = set.m_nContourType = 1;
  ASSERT_EQ(set.ReadFile(path, 1222, false, 0, 0), 1);
  EXPECT_EQ(set.m_strTitle, "NT00");
  EXPECT_EQ(set.m_nEast, 310000);
  EXPECT_EQ(set.m_nNorth, 620000);
  const CMapContour* c = set.GetContour(0);
  EXPECT_DOUBLE_EQ(c->m_dValue, 150);
  EXPECT_EQ(c->m_Eastings, (std::vector<double>{300100, 300300, 300500}));
  EXPECT_EQ(c->m_Northings, (std::vector<double>{600200, 600400, 600600}));
  EXPECT_DOUBLE_EQ(set.m_dLowLevel, 150);

  // The transform maps the points and the heights; extent only stops after the header.
  CMapConData moved;
  moved.m_nDataType = moved.m_nContourType = 1;
  // The offset comes before the scale in this list, but points are scaled first: 600200 * 2 -
  // 600000 = 600400. Heights add the offset first: (150 + 10) * 0.5 = 80.
  moved.m_Transform = {true, -300000, 1, -600000, 2, 0.5, 10};
  ASSERT_EQ(moved.ReadFile(path, 1222, false, 0, 0), 1);
  EXPECT_EQ(moved.GetContour(0)->m_Eastings[0], 100);
  EXPECT_EQ(moved.GetContour(0)->m_Northings[0], 600400);
  EXPECT_DOUBLE_EQ(moved.GetContour(0)->m_dValue, 80);
  CMapConData extent;
  extent.m_nDataType = extent.m_nContourType = 1;
  extent.m_nExtentOnly = 1;
  EXPECT_EQ(extent.ReadFile(path, 1222, false, 0, 0), 0);
  EXPECT_EQ(extent.m_nWest, 300000);

  // Written as an own file and read back through the contour data set.
  ASSERT_EQ(set.WriteFile(dir / "nt00.cth", 1201, 0), 1);
  CMapConData back;
  back.m_nDataType = back.m_nContourType = 1;
  ASSERT_EQ(back.ReadFile(dir / "nt00.cth", 1201, false, 0, 0), 1);
  EXPECT_NEAR(back.GetContour(0)->m_Eastings[2], 300500, 0.01);
}

}  // namespace

namespace {

// Checks that the second and fourth answers decide which contours are kept. Refusing two-point
// contours drops the one at 100, refusing zero heights drops the one at 0, and the three-point
// contour at 110.25 remains in each case.
TEST(MapConData, DxfAnswersSetTheReaderOptions) {
  qvtest::TempDir dir;
  CMapConData set;
  Fill(set, 1, 1);  // a two-point and a three-point contour
  // Three points, so that the answer about two-point contours cannot remove this one and the
  // effect of the zero-height answer shows separately.
  set.AddContour(Line(0, 0, {{1000, 2000}, {1001, 2001}, {1002, 2003}}));
  ASSERT_EQ(set.WriteFile(dir / "h.dxf", 1234, 0), 1);
  struct Case {
    plat::Answer twoPoint, zero;
    int count;
  } cases[] = {
      {plat::IdYes, plat::IdYes, 3}, {plat::IdNo, plat::IdYes, 2}, {plat::IdNo, plat::IdNo, 1}};
  for (const auto& c : cases) {
    plat::ScopedScriptedMessages msgs;
    // The order must follow the questions: polyface mesh, two-point contours, vertex heights, zero
    // heights. The first and third stay yes throughout.
    msgs->QueueAnswer(plat::IdYes);
    msgs->QueueAnswer(c.twoPoint);
    msgs->QueueAnswer(plat::IdYes);
    msgs->QueueAnswer(c.zero);
    CMapConData back;
    back.m_nDataType = back.m_nContourType = 1;
    EXPECT_EQ(back.ReadFile(dir / "h.dxf", 1234, false, 0, 0), c.count);
  }
}

}  // namespace

namespace {

// A counted contour file of the suite's own format: two contours of two points.
std::string OwnContourFile(const std::string& header, const std::string& firstCount,
                           const std::string& firstEasting) {
  // The arguments fill the extent line, the first contour's point count and its first easting. The
  // rest is the same for each case, so a refusal can be traced to the number put in.
  return "Site heights\r\n"
         "02DATATYPE   CONTYPE    DEFVAL   DEFTYPE\r\n"
         "         1         1    0.0000         0\r\n"
         "      WEST     SOUTH      EAST     NORTH\r\n" +
         header +
         "\r\n"
         "    WEORIG    SNORIG\r\n"
         "         0         0\r\n" +
         firstCount +
         "   10.0000    0.0000    0.0000    0.0000 0 0 0 1 0\r\n"
         "   " + firstEasting + "  5615250.00\r\n"
         "   415250.00  5615216.87\r\n"
         "         2   20.0000    0.0000    0.0000    0.0000 0 0 0 1 0\r\n"
         "   415300.00  5615206.52\r\n"
         "   415350.00  5615218.60\r\n";
}

}  // namespace

// A number no contour can have (a point count below zero, a level, a point or a map
// extent that is no finite number) refuses the file with 15210, whatever its format; the
// same file with numbers a map holds reads both contours.
TEST(MapConData, NumbersNoContourCanHaveRefuseTheFile) {
  const std::string extent = "    409000   5609000    417000   5617000";
  struct Case {
    const char* what;
    int32_t format;
    std::string bytes;
    int32_t read;  // contours read, or -1
  };
  // Each bad file differs from a readable one in a single number. 1e999 is written like a number
  // but exceeds what a double can hold, so it has to be refused just as nan is.
  const Case cases[] = {
      {"own, good", 1201, OwnContourFile(extent, "         2", "415235.83"), 2},
      {"own, count below zero", 1201, OwnContourFile(extent, "        -2", "415235.83"), -1},
      {"own, count not a number", 1201, OwnContourFile(extent, "       nan", "415235.83"), -1},
      {"own, easting not a number", 1201, OwnContourFile(extent, "         2", "nan"), -1},
      {"own, easting beyond reals", 1201, OwnContourFile(extent, "         2", "1e999"), -1},
      {"own, extent not a number", 1201,
       OwnContourFile("    409000   nan    417000   5617000", "         2", "415235.83"), -1},
      {"WAsP map, good", 1241,
       "+ Heights\r\n0 0 0 0\r\n1 1 1 1\r\n1 0\r\n10 2\r\n0 0 1 1\r\n", 1},
      {"WAsP map, count below zero", 1241,
       "+ Heights\r\n0 0 0 0\r\n1 1 1 1\r\n1 0\r\n10 -1\r\n0 0 1 1\r\n", -1},
      {"WAsP map, level not a number", 1241,
       "+ Heights\r\n0 0 0 0\r\n1 1 1 1\r\n1 0\r\nnan 2\r\n0 0 1 1\r\n", -1},
      {"column file, northing beyond reals", 1242, "Heights\ncomment\n1 2 150\n0 0\n10 -1e999\n", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::TempDir dir;
    CMapConData set;
    set.m_nDataType = set.m_nContourType = 1;
    plat::ScopedScriptedMessages msgs;
    // The files all have the same name, so the format number passed in chooses the reader, not the
    // extension.
    EXPECT_EQ(set.ReadFile(dir.Write("c.dat", c.bytes), c.format, false, 0, 0), c.read);
    if (c.read < 0) EXPECT_EQ(set.m_nError, 15210);
  }
}
