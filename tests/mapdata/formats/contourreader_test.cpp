/*
 * Builds the same two contours, heights 20 and 30 over the points (0,0), (10,0), (10,10), in five
 * formats and sends them down one path. The leading bytes give a format code, the code gives the
 * format info and a reader, and the reader hands out records until one has no points. DXF and E00
 * text comes from the program's own writers, two texts are spelled out by hand, and the shapefile
 * is written to disk with shapelib. Because the data match, one set of expectations serves all
 * five.
 */
#include "mapdata/formats/contourreader.h"

#include "mapdata/formats/arcattributechoice.h"
#include "mapdata/formats/arce00output.h"
#include "mapdata/formats/dxfoutput.h"
#include "mapdata/formats/textoutput.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<double> kX{0, 10, 10}, kY{0, 0, 10};

std::string DxfText() {
  CStringOutput out;
  CDXFOutput w;
  w.m_pFile = &out;
  w.m_dXMax = w.m_dYMax = 10;
  w.WriteHeader();
  w.WriteTables();
  // The writer supplies the header, tables, polyline starts and vertices. The section framing and
  // the SEQEND after each polyline are left to the caller.
  out.Write("  0\nSECTION\n  2\nENTITIES\n");
  for (double level : {20.0, 30.0}) {
    w.WritePolylineStart(level);
    for (size_t i = 0; i < kX.size(); ++i) w.WriteVertex(kX[i], kY[i], level);
    out.Write("  0\nSEQEND\n");
  }
  out.Write("  0\nENDSEC\n  0\nEOF\n");
  return out.Text();
}

std::string E00Text() {
  CStringOutput out;
  CARCE00Output w;
  w.m_pFile = &out;
  w.SetFileName("t.e00");
  w.SetContourCount(2);
  w.m_dXMax = w.m_dYMax = 10;
  out.Write("EXP  0 t.e00\nARC  3\n");
  w.WriteArc(3, kX.data(), kY.data(), 20);
  w.WriteArc(3, kX.data(), kY.data(), 30);
  // The row starting with -1 ends the ARC section, so it must come after the last arc and before
  // the attribute tables.
  out.Write("        -1         0         0         0         0         0         0\nIFO  3\n");
  w.WriteAAT();
  w.WriteBND();
  out.Write("EOI\nEOS\n");
  return out.Text();
}

// The second contour splits its three points over two lines, so a reader has to count coordinates,
// not lines.
const char kWasp[] = "+ t\n0 0 0 0\n1 1 1 1\n1 0\n20 3\n0 0 10 0 10 10\n30 3\n0 0 10 0\n10 10\n";
std::string NtfText() {
  // NTF coordinates stand side by side with no separator, so the width must be exact: 10 becomes
  // 0000000010.
  auto ten = [](int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%010d", v);
    return std::string(b);
  };
  std::string geometry =
      "21       0003" + ten(0) + ten(0) + ten(10) + ten(0) + ten(10) + ten(10) + "0%\n";
  return "01" + std::string(52, ' ') + "01" + "0%\n" + "02LANDRANGER_CON      0%\n" + "07NT00" +
         std::string(40, ' ') + ten(0) + ten(0) + "1%\n" + "00" + ten(0) + ten(0) + ten(100) +
         ten(100) + "0%\n" + "15000001  0000200201 0%\n" + geometry + "15000002  0000300201 0%\n" +
         geometry + "99 0%\n";
}

}  // namespace

TEST(ContourReader, EveryFormatThroughOneShape) {
  ScopedScriptedAttributeChoice choice;
  choice.QueueAnswer(1);
  choice.QueueAnswer(3);
  qvtest::TempDir dir;
  {
    SHPHandle h = SHPCreate((dir / "s").c_str(), SHPT_ARC);
    DBFHandle d = DBFCreate((dir / "s").c_str());
    DBFAddField(d, "A", FTInteger, 4, 0);
    DBFAddField(d, "B", FTInteger, 4, 0);
    DBFAddField(d, "H", FTDouble, 8, 1);
    for (int i = 0; i < 2; ++i) {
      SHPObject* o = SHPCreateSimpleObject(SHPT_ARC, 3, kX.data(), kY.data(), nullptr);
      SHPWriteObject(h, -1, o);
      SHPDestroyObject(o);
      // Fields count from zero, so 2 is H. Shape i and table record i belong together, which gives
      // heights 20 and 30; A and B get no values.
      DBFWriteDoubleAttribute(d, i, 2, 20 + 10 * i);
    }
    // The cases below read these files back from disk, so both handles must be closed first.
    SHPClose(h);
    DBFClose(d);
  }
  // An empty path means the reader is opened on a stream of the bytes. The shapefile goes by path,
  // since its heights are in a separate .dbf.
  struct Case {
    std::string bytes;
    std::string path;
    int32_t code;
  } cases[] = {
      {DxfText(), "", 1234},
      {E00Text(), "", 1250},
      {kWasp, "", 1241},
      {NtfText(), "", 1222},
      {qvtest::ReadAll(dir / "s.shp"), dir / "s.shp", 1251},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(IdentifyContourFormat(c.bytes.substr(0, 256), c.path), c.code);
    const ContourFormatInfo* info = FindContourFormat(c.code);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->canRead);
    std::unique_ptr<CContourReader> r = CreateContourReader(c.code);
    ASSERT_TRUE(r);
    r->m_Transform = {true, 10, 2, 5, 3, 1, 0};
    std::istringstream in(c.bytes);
    ASSERT_EQ(c.path.empty() ? r->Open(in) : r->OpenPath(c.path), 0) << info->name;
    std::vector<ContourRecord> got;
    for (;;) {
      ContourRecord rec;
      ASSERT_EQ(r->ReadNext(rec), 0) << info->name;
      // The end of the data is a successful read with no points; a nonzero result is an error.
      if (rec.pointCount < 1) break;
      got.push_back(rec);
    }
    ASSERT_EQ(got.size(), 2u) << info->name;
    EXPECT_DOUBLE_EQ(got[1].value, 30) << info->name;
    ASSERT_EQ(got[1].pointCount, 3);
    EXPECT_DOUBLE_EQ(got[1].x[1], 30) << info->name;  // 10 x 2 + 10
    EXPECT_DOUBLE_EQ(got[1].y[2], 35) << info->name;  // 10 x 3 + 5
  }
  // A transform that is off changes neither points nor heights.
  for (int32_t code : {1234, 1241}) {
    std::unique_ptr<CContourReader> r = CreateContourReader(code);
    // If applied, these values would turn x 10 into 30 and change the height as well.
    r->m_Transform = {false, 10, 2, 5, 3, 2, 1};
    std::istringstream in(code == 1234 ? DxfText() : std::string(kWasp));
    ASSERT_EQ(r->Open(in), 0);
    ContourRecord rec;
    ASSERT_EQ(r->ReadNext(rec), 0);
    EXPECT_DOUBLE_EQ(rec.value, 20);
    EXPECT_DOUBLE_EQ(rec.x[1], 10);
  }
  EXPECT_EQ(IdentifyContourFormat("hello"), 0);
  EXPECT_EQ(CreateContourReader(1201), nullptr);
  EXPECT_TRUE(FindContourFormat(1234)->canWrite);
}
