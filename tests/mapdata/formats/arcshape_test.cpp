/*
 * Exercises the shapefile reader, its attribute table and the contour import built on them. The
 * input is written with shapelib or OGR, or byte by byte where a library would not produce the odd
 * values wanted. The import is driven in a fixed order: set the path and any transform, read the
 * shapes, choose the height attribute, then step through the contours. Shapes and table records
 * belong together by index, so several tests disturb that pairing with missing, deleted or
 * unreadable entries. Queued answers replace the message boxes and the attribute dialog.
 */
#include "mapdata/formats/arcshape.h"

#include "mapdata/formats/arcattributechoice.h"
#include "mapdata/objects/attribute.h"
#include "mapdata/formats/attributetable.h"
#include "mapdata/objects/group.h"
#include "mapdata/objects/shape.h"
#include "mapdata/formats/shapefile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>
#include <shapefil.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One part of a shape as flat x, y pairs.
struct Part {
  std::vector<double> xy;
};

// Writes a shapefile through shapelib: one shape per entry, each a list of parts.
void WriteShapes(const std::string& base, int type, const std::vector<std::vector<Part>>& shapes,
                 const std::vector<double>& zs = {}) {
  SHPHandle h = SHPCreate(base.c_str(), type);
  // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on and
  // reports further failures.
  ASSERT_NE(h, nullptr);
  for (const auto& parts : shapes) {
    std::vector<int> starts;
    std::vector<double> x, y, z;
    for (const Part& p : parts) {
      // A part starts at the number of points gathered so far: after a first part of 4 points the
      // second starts at 4.
      starts.push_back(static_cast<int>(x.size()));
      for (size_t k = 0; k < p.xy.size(); k += 2) {
        x.push_back(p.xy[k]);
        y.push_back(p.xy[k + 1]);
        // The index into zs is that of the point just added. It begins again with every shape, so
        // all shapes of a file share the same z values.
        z.push_back(zs.empty() ? 0.0 : zs[x.size() - 1]);
      }
    }
    SHPObject* o =
        SHPCreateObject(type, -1, static_cast<int>(starts.size()), starts.data(), nullptr,
                        static_cast<int>(x.size()), x.data(), y.data(), z.data(), nullptr);
    // A shape number of -1 appends to the file. The library copies what it needs, so the object is
    // destroyed right after.
    SHPWriteObject(h, -1, o);
    SHPDestroyObject(o);
  }
  // Closing completes the headers and the index; before that the files are not ready to be read.
  SHPClose(h);
}

// A .dbf with numeric fields A, B and HEIGHT; heights per record; deleted records marked.
void WriteTable(const std::string& base, const std::vector<double>& heights,
                const std::vector<int>& deleted = {}) {
  DBFHandle d = DBFCreate(base.c_str());
  ASSERT_NE(d, nullptr);
  // A holds the record's own number, so a value read back tells which record it came from. B is
  // text of 8 columns, which is why "line" comes back with four blanks behind it.
  DBFAddField(d, "A", FTInteger, 6, 0);
  DBFAddField(d, "B", FTString, 8, 0);
  DBFAddField(d, "HEIGHT", FTDouble, 10, 2);
  for (size_t i = 0; i < heights.size(); ++i) {
    DBFWriteIntegerAttribute(d, static_cast<int>(i), 0, static_cast<int>(i));
    DBFWriteStringAttribute(d, static_cast<int>(i), 1, "line");
    DBFWriteDoubleAttribute(d, static_cast<int>(i), 2, heights[i]);
  }
  // Marking only sets a flag. The record keeps its place, so the records after it still match
  // their shapes.
  for (int r : deleted) DBFMarkRecordDeleted(d, r, TRUE);
  DBFClose(d);
}

// A contour as delivered, with the shape and part it was taken from.
struct Contour {
  int32_t n;
  double height;
  int32_t shape, part;
  std::vector<double> x, y;
};

// Runs until GetNextContour returns something other than 0, which ends the loop for errors as well
// as for the end of the data.
std::vector<Contour> ReadContours(CArcShape& r) {
  std::vector<Contour> out;
  for (;;) {
    int32_t n = 0;
    double h = 0;
    if (r.GetNextContour(n, h) != 0) break;
    // A step without points is no end: a deleted record gives one between two shapes. It is still
    // answered with a points call, so that the two calls stay in pairs, but it adds no contour.
    if (n < 1) {
      r.ReadContourPoints(0, nullptr, nullptr);
      continue;
    }
    Contour c{
        n, h, r.m_nCurrentShape, r.m_nCurrentPart, std::vector<double>(n), std::vector<double>(n)};
    r.ReadContourPoints(n, c.x.data(), c.y.data());
    out.push_back(c);
  }
  return out;
}

// Shape i is a line from (i, 0) over (i, 10) to (i + 0.25, 20), so the coordinates tell which
// shape was read.
std::vector<std::vector<Part>> Polylines(int n) {
  std::vector<std::vector<Part>> s;
  for (int i = 0; i < n; ++i) s.push_back({Part{{double(i), 0, double(i), 10, i + 0.25, 20}}});
  return s;
}

}  // namespace

TEST(AttributeFormat, Formats) {
  struct Case {
    int32_t type, width, decimals;
    double d;
    int32_t i;
    const char* text;
    const char* expected;
  } cases[] = {
      {12, 10, 3, 12.5, 0, nullptr, "12.500"}, {13, 6, 0, 0, 0, "AB    ", "AB    "},
      {13, 6, 0, 0, 0, "AB", "AB    "},        {8, 8, 0, 0, 42, nullptr, "42"},
      {10, 6, 0, 0, 1, nullptr, "true  "},     {0, 6, 0, 0, 0, nullptr, "NULL  "},
  };
  // Numbers come without padding, 12.5 with 3 decimals as "12.500" despite a width of 10. Text,
  // truth values and NULL are filled with blanks up to the width.
  for (const Case& c : cases) {
    qv::Attribute a;
    if (c.type == 12) a.SetDouble(c.d);
    if (c.type == 13) a.SetText(c.text);
    if (c.type == 8) a.SetInt(c.i);
    if (c.type == 10) a.SetBool(c.i != 0);
    a.m_width = c.width;
    a.m_decimals = c.decimals;
    EXPECT_EQ(qv::FormatAttributeValue(a), c.expected) << c.type;
  }
}

namespace {

// A .dbf written byte by byte: fields (name, type, width, decimals), records as raw text.
struct RawField {
  const char* name;
  char type;
  int width, decimals;
};

// Builds the file in the order of the dBASE layout: a header of 32 bytes, 32 bytes per field, an
// end mark, then the records. The caller must give records of exactly the summed field widths plus
// one.
std::string RawDbf(const std::vector<RawField>& fields, const std::vector<std::string>& records) {
  // The extra byte is the deletion flag in front of every record, a blank or an asterisk.
  int recLen = 1;
  for (auto& f : fields) recLen += f.width;
  int hdrLen = 32 + 32 * static_cast<int>(fields.size()) + 1;
  std::string s(32, '\0');
  s[0] = 3;
  s[1] = 124, s[2] = 1, s[3] = 1;
  uint32_t n = static_cast<uint32_t>(records.size());
  std::memcpy(&s[4], &n, 4);
  // Sizes are stored low byte first. Eight fields give a header of 32 + 256 + 1 = 289 bytes,
  // stored as 0x21 and 0x01.
  s[8] = static_cast<char>(hdrLen & 0xff), s[9] = static_cast<char>(hdrLen >> 8);
  s[10] = static_cast<char>(recLen & 0xff), s[11] = static_cast<char>(recLen >> 8);
  for (auto& f : fields) {
    std::string e(32, '\0');
    // The buffer is already zero, so the copied name needs no terminator. It may have at most 10
    // characters, since the type letter follows at offset 11.
    std::memcpy(&e[0], f.name, std::strlen(f.name));
    e[11] = f.type;
    e[16] = static_cast<char>(f.width);
    e[17] = static_cast<char>(f.decimals);
    s += e;
  }
  s += '\r';
  for (auto& r : records) s += r;
  s += '\x1a';
  return s;
}

}  // namespace

TEST(AttributeTable, FieldValues) {
  qvtest::TempDir dir;
  std::string wide(100, ' ');
  // The number stands in the last 10 of 100 columns, so a reader that looks at only the first part
  // of a wide field would find blanks.
  wide.replace(90, 10, "   1234.75");
  // The leading blank marks a live record. The explicit length of 6 for the text keeps the zero
  // bytes, which would otherwise end the string after ABC.
  std::string rec = std::string(" ") + "   12.50" + "      12" + "********" + "t" + "?" + wide +
                    std::string("ABC\0\0\0", 6) + "00000000";
  // The asterisk marks this record as deleted; its values must still be read, along with the mark.
  std::string rec2 = std::string("*") + "    1.00" + "       3" + "       7" + "T" + "F" +
                     std::string(100, '9') + "XYZ   " + "20240102";
  std::vector<RawField> fields{{"N2", 'N', 8, 2},   {"N0", 'N', 8, 0},  {"STARS", 'N', 8, 0},
                               {"L1", 'L', 1, 0},   {"L2", 'L', 1, 0},  {"WIDE", 'N', 100, 2},
                               {"TEXT", 'C', 6, 0}, {"DATE", 'D', 8, 0}};
  dir.Write("t.dbf", RawDbf(fields, {rec, rec2}));
  // Two points for two records: the attributes are read only if both files have the same number of
  // entries.
  WriteShapes(dir / "t", SHPT_POINT, {{Part{{1, 1}}}, {Part{{2, 2}}}});
  qv::ShapeFile sf;
  ASSERT_TRUE(sf.Open(dir / "t.shp"));
  ASSERT_TRUE(sf.ReadShapes());
  // The values are attached to the shapes in the group, so the shapes have to be read first.
  ASSERT_TRUE(sf.ReadAttributes());
  auto* s0 = dynamic_cast<qv::Shape*>(sf.m_pGroup->GetChild(0));
  auto* s1 = dynamic_cast<qv::Shape*>(sf.m_pGroup->GetChild(1));
  ASSERT_TRUE(s0 && s1);
  ASSERT_EQ(s0->m_attributes.size(), 8u);
  // A numeric field with decimals becomes a double (12) and one without an integer (8). Asterisks,
  // a question mark and a date of zeros become type 0, a value that is not there.
  EXPECT_EQ(s0->GetAttribute(0)->m_type, 12);
  EXPECT_DOUBLE_EQ(s0->GetAttribute(0)->m_value.d, 12.5);
  EXPECT_EQ(s0->GetAttribute(1)->m_type, 8);
  EXPECT_EQ(s0->GetAttribute(1)->m_value.i, 12);
  EXPECT_EQ(s0->GetAttribute(2)->m_type, 0);
  EXPECT_EQ(qv::FormatAttributeValue(*s0->GetAttribute(2)), "NULL    ");
  EXPECT_EQ(s0->GetAttribute(3)->m_type, 10);
  EXPECT_FALSE(s0->GetAttribute(3)->m_value.b);  // lower-case t is false
  EXPECT_EQ(s0->GetAttribute(4)->m_type, 0);
  EXPECT_DOUBLE_EQ(s0->GetAttribute(5)->m_value.d, 1234.75);
  // Zero bytes end a text early, while trailing blanks belong to it, as the second record shows.
  EXPECT_STREQ(s0->GetAttribute(6)->GetText(), "ABC");
  EXPECT_EQ(s0->GetAttribute(7)->m_type, 0);
  EXPECT_EQ(s0->GetAttribute(0)->m_name, "N2");
  EXPECT_EQ(s0->GetAttribute(0)->m_deleted, 0);
  EXPECT_EQ(s1->GetAttribute(0)->m_deleted, 1);
  EXPECT_TRUE(s1->GetAttribute(3)->m_value.b);
  EXPECT_STREQ(s1->GetAttribute(6)->GetText(), "XYZ   ");
  EXPECT_STREQ(s1->GetAttribute(7)->GetText(), "20240102");
}

TEST(ShapeFile, OpenErrors) {
  qvtest::TempDir dir;
  WriteShapes(dir / "a", SHPT_ARC, Polylines(2));
  // Without its index the .shp cannot be opened, which has an error code of its own, 15312.
  std::remove((dir / "a.shx").c_str());
  WriteShapes(dir / "b", SHPT_ARC, Polylines(11));
  WriteTable(dir / "b", std::vector<double>(10, 1.0));
  // An index whose header length (in 16-bit words, big-endian) claims 1.5 GB.
  WriteShapes(dir / "c", SHPT_ARC, Polylines(2));
  {
    std::string shx = qvtest::ReadAll(dir / "c.shx");
    ASSERT_GE(shx.size(), 100u);
    // These bytes give 0x2d0a005f = 755630175 words, or 1511260350 bytes, while the real index of
    // two shapes has 100 + 2 x 8 = 116 bytes.
    shx[24] = 0x2d, shx[25] = 0x0a, shx[26] = 0x00, shx[27] = 0x5f;
    dir.Write("c.shx", shx);
  }
  struct Case {
    std::string path;
    int32_t error;
  } cases[] = {{"", 10021},
               {dir / "a.txt", 15310},
               {dir / "none.shp", 15311},
               {dir / "a.shp", 15312},
               {dir / "c.shp", 15313}};
  // The file a.txt does not exist either, but the error is the one for the extension, so the
  // extension is checked before the disk.
  for (const Case& c : cases) {
    qv::ShapeFile sf;
    EXPECT_FALSE(sf.Open(c.path));
    EXPECT_EQ(sf.m_nError, c.error) << c.path;
  }
  qv::ShapeFile sf;
  ASSERT_TRUE(sf.Open(dir / "b.SHP"));  // the capitals match case-insensitively
  ASSERT_TRUE(sf.ReadShapes());
  // Eleven shapes and ten records do not match. Nothing is attached at all, not even to the first
  // shape, which does have a record.
  EXPECT_FALSE(sf.ReadAttributes());
  EXPECT_EQ(sf.m_nError, 10024);
  EXPECT_TRUE(dynamic_cast<qv::Shape*>(sf.m_pGroup->GetChild(0))->m_attributes.empty());
}

TEST(ShapeFile, ZNoDataBecomesZero) {
  qvtest::TempDir dir;
  // Shapefiles mark a missing measurement by a value below -1e38. Left as it is, -1e39 would wreck
  // any height range, so it is read as 0, while 7 passes unchanged.
  WriteShapes(dir / "z", SHPT_ARCZ, {{Part{{0, 0, 1, 1}}}}, {-1e39, 7});
  qv::ShapeFile sf;
  ASSERT_TRUE(sf.Open(dir / "z.shp"));
  ASSERT_TRUE(sf.ReadShapes());
  auto* s = dynamic_cast<qv::Shape*>(sf.m_pGroup->GetChild(0));
  double x, y, z;
  s->GetVertex(0, &x, &y, &z);
  EXPECT_EQ(z, 0);
  s->GetVertex(1, &x, &y, &z);
  EXPECT_EQ(z, 7);
}

TEST(ArcShape, HeightsFromOwnRecordBeyondThePreview) {
  qvtest::TempDir dir;
  std::vector<double> heights;
  for (int i = 0; i < 120; ++i) heights.push_back(100 + i * 0.5);
  WriteShapes(dir / "hills", SHPT_ARC, Polylines(120));
  WriteTable(dir / "hills", heights);
  ScopedScriptedAttributeChoice choice;
  // The third name offered, HEIGHT; all fields are listed here, text included.
  choice.QueueAnswer(3);
  CArcShape r;
  r.m_strName = r.m_strPath = dir / "hills.shp";
  ASSERT_EQ(r.ReadShapes(), 0);
  ASSERT_EQ(r.ChooseHeightAttribute(0), 0);
  ASSERT_EQ(choice.Requests().size(), 1u);
  EXPECT_EQ(choice.Requests()[0].names, (std::vector<std::string>{"A", "B", "HEIGHT"}));
  // The dialog is shown 100 of the 120 records. The heights compared below include the last 20, up
  // to 159.5, so they cannot come from this preview.
  EXPECT_EQ(ArcAttributeValues(choice.Requests()[0], 3).size(), 100u);
  EXPECT_EQ(ArcAttributeValues(choice.Requests()[0], 3)[1], "100.50");
  std::vector<Contour> c = ReadContours(r);
  ASSERT_EQ(c.size(), 120u);
  for (int i = 0; i < 120; ++i) EXPECT_DOUBLE_EQ(c[i].height, heights[i]) << i;
  EXPECT_DOUBLE_EQ(c[119].x[2], 119.25);
  // The largest x is 119.25, and (int)(119.25 + 0.5) is 119.
  EXPECT_EQ(r.m_nXMax, 119);
  EXPECT_EQ(r.m_nYMax, 20);
}

// The type of a record's attribute, as the attribute dialog names it.
TEST(ArcShape, AttributeKindOfARecord) {
  qvtest::TempDir dir;
  WriteShapes(dir / "hills", SHPT_ARC, Polylines(8));
  WriteTable(dir / "hills", {10, 11, 12, 13, 14, 15, 16, 17});
  CArcShape r;
  r.m_strName = r.m_strPath = dir / "hills.shp";
  ASSERT_EQ(r.ReadShapes(), 0);
  EXPECT_EQ(r.GetAttributeKind(5, 0), 8);
  EXPECT_EQ(r.GetAttributeKind(5, 1), 13);
  EXPECT_EQ(r.GetAttributeKind(5, 2), 12);
  // A field that does not exist gives 0, as for a missing value, but a record past the last one,
  // number 7, gives -1.
  EXPECT_EQ(r.GetAttributeKind(5, 7), 0);
  EXPECT_EQ(r.GetAttributeKind(8, 0), -1);
}

TEST(ArcShape, PartsTransformPointsAndDeletedRecords) {
  qvtest::TempDir dir;
  WriteShapes(dir / "p", SHPT_POLYGON,
              {{Part{{0, 0, 4, 0, 4, 4, 0, 0}}, Part{{1, 1, 2, 1, 2, 2, 1, 1}},
                Part{{3, 3, 3.5, 3, 3.5, 3.5, 3, 3}}},
               {Part{{1, 1, 5, 1, 5, 5, 1, 1}}},
               {Part{{10, 10, 11, 10, 11, 11, 10, 10}}}});
  WriteTable(dir / "p", {1, 2, 3}, {1});
  CArcShape r;
  r.m_strPath = dir / "p.shp";
  // Coordinates become 2x + 10 and 3y + 5. The transform is set before the shapes are read,
  // because the extent is reported in the new coordinates too.
  r.m_Transform = {true, 10, 2, 5, 3, 1, 0};
  ASSERT_EQ(r.ReadShapes(), 0);
  ASSERT_EQ(r.ChooseHeightAttribute(99), 0);  // no dialog, no height
  std::vector<Contour> c = ReadContours(r);
  ASSERT_EQ(c.size(), 4u);  // three parts, the deleted record, then the last shape
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(c[p].shape, 0);
    EXPECT_EQ(c[p].part, p);
    EXPECT_EQ(c[p].n, 4);
    EXPECT_DOUBLE_EQ(c[p].height, 0);
  }
  EXPECT_DOUBLE_EQ(c[1].x[0], 12);  // (1, 1) becomes (12, 8)
  EXPECT_DOUBLE_EQ(c[1].y[0], 8);
  // The deleted record leaves a gap in the numbering, so the last contour still names shape 2 and
  // not 1.
  EXPECT_EQ(c[3].shape, 2);
  EXPECT_EQ(r.m_nShapeType, SHPT_POLYGON);
  EXPECT_EQ(r.m_nXMin, 10);  // (int)(2 x 0 + 10 + 0.5)
  // The largest y of the file is 11, and 3 x 11 + 5 = 38.
  EXPECT_EQ(r.m_nYMax, 38);
}

TEST(ArcShape, PointsGiveNoContoursAndNoAttributesAsk) {
  qvtest::TempDir dir;
  WriteShapes(dir / "pt", SHPT_POINT, {{Part{{1, 1}}}, {Part{{2, 2}}}});
  for (plat::Answer answer : {plat::IdNo, plat::IdYes}) {
    plat::ScopedScriptedMessages msgs;
    msgs->QueueAnswer(answer);
    CArcShape r;
    r.m_strPath = dir / "pt.shp";
    ASSERT_EQ(r.ReadShapes(), 0);
    // Points have no table here, so the question about zero heights is asked. Yes goes on without
    // an error, though points still yield no contour.
    EXPECT_EQ(r.ChooseHeightAttribute(0), answer == plat::IdYes ? 0 : 15305);
    ASSERT_EQ(msgs->Texts().size(), 1u);
    EXPECT_EQ(msgs->Texts()[0],
              "There are no attributes in the shape file that could be contour height.\n"
              "All contours will be set to zero height.\n\nContinue?");
    if (answer == plat::IdYes) {
      EXPECT_TRUE(ReadContours(r).empty());
    }
  }
}

TEST(ArcShape, UnreadableShapeAsksToGoOn) {
  qvtest::TempDir dir;
  WriteShapes(dir / "bad", SHPT_ARC, Polylines(5));
  WriteTable(dir / "bad", {1, 2, 3, 4, 5});
  {  // The index of shape 3 points far beyond the end of the .shp.
    std::fstream shx(dir / "bad.shx", std::ios::in | std::ios::out | std::ios::binary);
    // The index has a header of 100 bytes and 8 bytes per shape, so the entry of shape 3 starts at
    // byte 124 with its offset, high byte first.
    shx.seekp(100 + 8 * 3);
    const char far[4] = {0x3f, 0x00, 0x00, 0x00};
    shx.write(far, 4);
  }
  for (plat::Answer answer : {plat::IdNo, plat::IdYes}) {
    plat::ScopedScriptedMessages msgs;
    msgs->QueueAnswer(answer);
    ScopedScriptedAttributeChoice choice;
    choice.QueueAnswer(3);
    CArcShape r;
    r.m_strPath = dir / "bad.shp";
    int32_t e = r.ReadShapes();
    ASSERT_EQ(msgs->Texts().size(), 1u);
    EXPECT_EQ(msgs->Texts()[0],
              "There was an error reading the shape file.\n\n5 shapes expected but only 3 "
              "read\n\nContinue?");
    // Reading stops at the first bad shape: shapes 0 to 2 are kept, and shape 4 is left out
    // although its own entry is intact. No turns this into error 15314.
    if (answer == plat::IdNo) {
      EXPECT_EQ(e, 15314);
      continue;
    }
    ASSERT_EQ(e, 0);
    ASSERT_EQ(r.ChooseHeightAttribute(0), 0);
    std::vector<Contour> c = ReadContours(r);
    EXPECT_EQ(c.size(), 3u);  // the table no longer matches: no heights
  }
}

TEST(ArcShape, ReadsShapefileWrittenByOgr) {
  qvtest::TempDir dir;
  std::string path = dir / "ogr.shp";
  GDALAllRegister();
  GDALDriverH drv = GDALGetDriverByName("ESRI Shapefile");
  ASSERT_NE(drv, nullptr);
  GDALDatasetH ds = GDALCreate(drv, path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  ASSERT_NE(ds, nullptr);
  OGRLayerH layer = GDALDatasetCreateLayer(ds, "ogr", nullptr, wkbLineString, nullptr);
  OGRFieldDefnH name = OGR_Fld_Create("NAME", OFTString);
  OGR_Fld_SetWidth(name, 12);
  OGR_L_CreateField(layer, name, 1);
  // The layer keeps its own copy of the definition, so this one is released here.
  OGR_Fld_Destroy(name);
  OGRFieldDefnH elev = OGR_Fld_Create("ELEV", OFTReal);
  OGR_Fld_SetWidth(elev, 12);
  OGR_Fld_SetPrecision(elev, 3);
  OGR_L_CreateField(layer, elev, 1);
  OGR_Fld_Destroy(elev);
  const std::vector<std::vector<double>> lines{
      {500000.25, 6000000.5, 500010, 6000020.75, 500030.5, 6000000}, {1, 2, 3, 4}};
  const double heights[] = {125.5, 130.25};
  for (size_t i = 0; i < lines.size(); ++i) {
    OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGR_F_SetFieldString(f, 0, i == 0 ? "ridge" : "knoll");
    OGR_F_SetFieldDouble(f, 1, heights[i]);
    OGRGeometryH g = OGR_G_CreateGeometry(wkbLineString);
    for (size_t k = 0; k < lines[i].size(); k += 2)
      OGR_G_AddPoint_2D(g, lines[i][k], lines[i][k + 1]);
    // This hands the geometry over to the feature, which frees it; destroying it here as well
    // would free it twice.
    OGR_F_SetGeometryDirectly(f, g);
    ASSERT_EQ(OGR_L_CreateFeature(layer, f), OGRERR_NONE);
    OGR_F_Destroy(f);
  }
  // Closing writes out what is still buffered, so it has to come before the reader opens the file.
  GDALClose(ds);

  ScopedScriptedAttributeChoice choice;
  choice.QueueAnswer(2);
  CArcShape r;
  r.m_strPath = path;
  ASSERT_EQ(r.ReadShapes(), 0);
  ASSERT_EQ(r.ChooseHeightAttribute(0), 0);
  EXPECT_EQ(r.m_AttNames, (std::vector<std::string>{"NAME", "ELEV"}));
  EXPECT_EQ(r.m_ValueTexts[0], "ridge       ");
  // The texts run field by field: two names, then two elevations, which puts the second elevation
  // at index 3.
  EXPECT_EQ(r.m_ValueTexts[3], "130.250");
  std::vector<Contour> c = ReadContours(r);
  ASSERT_EQ(c.size(), 2u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_DOUBLE_EQ(c[i].height, heights[i]);
    // The values are x, y pairs, so a line of 3 points has 6 of them.
    ASSERT_EQ(c[i].n * 2u, lines[i].size());
    for (int32_t k = 0; k < c[i].n; ++k) {
      EXPECT_NEAR(c[i].x[k], lines[i][2 * k], 1e-9);
      EXPECT_NEAR(c[i].y[k], lines[i][2 * k + 1], 1e-9);
    }
  }
}

// Attribute texts of any range of records, one record at a time for the attribute dialog.
TEST(ArcShape, AttributeTextsOfARangeOfRecords) {
  qvtest::TempDir dir;
  WriteShapes(dir / "r", SHPT_ARC, Polylines(6));
  WriteTable(dir / "r", {10, 11, 12, 13, 14, 15.5});
  CArcShape reader;
  reader.m_strPath = dir / "r.shp";
  ASSERT_EQ(reader.ReadShapes(), 0);
  ASSERT_EQ(reader.m_nAttCount, 3);
  std::vector<std::string> texts{"left over"};
  // The bounds are first and last field, then first and last record, all inclusive. Three fields
  // of record 5 give 3 texts, and the old content of the vector is gone.
  ASSERT_EQ(reader.GetAttributeTexts(0, 2, 5, 5, texts), 3);
  EXPECT_EQ(texts, (std::vector<std::string>{"5", "line    ", "15.50"}));
  // Field by field, record by record within a field.
  ASSERT_EQ(reader.GetAttributeTexts(0, 1, 2, 3, texts), 4);
  EXPECT_EQ(texts, (std::vector<std::string>{"2", "3", "line    ", "line    "}));
  const struct {
    int32_t first, last, firstRow, lastRow;
  } refused[] = {{0, 0, 5, 4}, {0, 0, -1, 0}, {0, 0, 0, 6}, {2, 1, 0, 0}, {0, 3, 0, 0}, {-1, 0, 0, 0}};
  // Reversed, negative and too large ranges of records or fields are refused whole, with 0 and an
  // emptied vector, not trimmed to what exists.
  for (const auto& r : refused) {
    texts = {"left over"};
    EXPECT_EQ(reader.GetAttributeTexts(r.first, r.last, r.firstRow, r.lastRow, texts), 0);
    EXPECT_TRUE(texts.empty());
  }
  // The preview the height choice shows is all fields of the first records.
  std::vector<std::string> all;
  // Three fields times six records make 18. The file is shorter than the preview's limit of 100
  // records, so the two lists must be equal.
  ASSERT_EQ(reader.GetAttributeTexts(0, 2, 0, 5, all), 18);
  EXPECT_EQ(reader.m_ValueTexts, all);
  CArcShape empty;
  EXPECT_EQ(empty.GetAttributeTexts(0, 0, 0, 0, texts), 0);
}

// The opening steps of the reader and its table, with names made on Windows.
TEST(ShapeFile, OpeningWithItsTable) {
  qvtest::TempDir dir;
  WriteShapes(dir / "Hills", SHPT_ARC, Polylines(3));
  WriteTable(dir / "Hills", {1, 2, 3});
  ASSERT_EQ(std::rename((dir / "Hills.shp").c_str(), (dir / "Hills.SHP").c_str()), 0);
  qv::ShapeFile sf;
  // The options are set before opening, since Open passes them on to the table.
  sf.m_nOptions = 5;
  ASSERT_TRUE(sf.Open(dir / "Hills.SHP"));
  EXPECT_EQ(sf.m_Table.m_nOptions, 5u);
  EXPECT_EQ(sf.m_strFolder, dir.Path());
  EXPECT_EQ(sf.m_strFileName, "Hills.SHP");
  ASSERT_TRUE(sf.m_Table.m_bOpen);
  EXPECT_EQ(sf.m_Table.m_strFolder, dir.Path());
  // The table is found beside the .SHP by its base name and keeps the spelling it has on disk. It
  // shares the reader's group, through which the values reach the shapes.
  EXPECT_EQ(sf.m_Table.m_strFileName, "Hills.dbf");
  EXPECT_EQ(sf.m_Table.m_pGroup, sf.m_pGroup);

  // Extensions in any case, as files copied from Windows carry them.
  WriteShapes(dir / "Mixed", SHPT_ARC, Polylines(2));
  WriteTable(dir / "Mixed", {4, 5});
  for (const char* ext : {"shp", "shx", "dbf"}) {
    std::string to = ext;
    // Only the first letter is raised, giving Shp, Shx and Dbf, which neither an all-lower nor an
    // all-upper guess would find.
    to[0] = static_cast<char>(std::toupper(to[0]));
    ASSERT_EQ(std::rename((dir / ("Mixed." + std::string(ext))).c_str(), (dir / ("Mixed." + to)).c_str()), 0);
  }
  // Opening an open reader closes the first file before anything else.
  ASSERT_TRUE(sf.Open(dir / "Mixed.shp")) << sf.m_nError;
  EXPECT_EQ(sf.m_strFileName, "Mixed.Shp");
  EXPECT_TRUE(sf.m_Table.m_bOpen) << sf.m_Table.m_nError;
  ASSERT_TRUE(sf.ReadShapes());
  EXPECT_EQ(sf.m_pGroup->GetNumChildren(), 2u);
  ASSERT_TRUE(sf.ReadAttributes());
  // A failed Open also drops the file that was open before: reader and table end closed and the
  // path is empty.
  EXPECT_FALSE(sf.Open(dir / "none.shp"));
  EXPECT_EQ(sf.m_nError, 15311);
  EXPECT_FALSE(sf.m_bOpen);
  EXPECT_FALSE(sf.m_Table.m_bOpen);
  EXPECT_TRUE(sf.m_strPath.empty());

  // Without a .dbf, or with one without fields, the reader opens without attributes.
  WriteShapes(dir / "bare", SHPT_ARC, Polylines(1));
  ASSERT_TRUE(sf.Open(dir / "bare.shp"));
  EXPECT_FALSE(sf.m_Table.m_bOpen);
  EXPECT_EQ(sf.m_Table.m_nError, 15321);
  // Creating and closing a table at once leaves a .dbf without fields. Its error, 15323, is kept
  // on the table, while opening the shapes still succeeds.
  DBFClose(DBFCreate((dir / "bare").c_str()));
  ASSERT_TRUE(sf.Open(dir / "bare.shp"));
  EXPECT_FALSE(sf.m_Table.m_bOpen);
  EXPECT_EQ(sf.m_Table.m_nError, 15323);

  // The table alone: a .dbf path opens, another extension is refused.
  qv::AttributeTable table;
  ASSERT_TRUE(table.Open(dir / "Hills.dbf"));
  EXPECT_EQ(table.m_strFileName, "Hills.dbf");
  // The refused path also closes Hills.dbf, which was open in this object.
  EXPECT_FALSE(table.Open(dir / "Hills.txt"));
  EXPECT_EQ(table.m_nError, 15320);
  EXPECT_FALSE(table.m_bOpen);

  // A bare name in the current folder: no folder.
  const std::string previous = plat::CurrentFolder();
  ASSERT_TRUE(plat::SetCurrentFolder(dir.Path()));
  // The result is kept and checked later, so that the former folder is restored even if opening
  // fails; an ASSERT here would leave the test first.
  const bool opened = sf.Open("Hills.SHP");
  plat::SetCurrentFolder(previous);
  ASSERT_TRUE(opened);
  EXPECT_EQ(sf.m_strFolder, "");
  EXPECT_EQ(sf.m_strFileName, "Hills.SHP");
}
