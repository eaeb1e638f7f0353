/*
 * Checks the DXF contour reader and writer against hand-built drawings, against each other and
 * against OGR. Reader tests list group code and value pairs, turn them into text and pass it to a
 * helper that reads the header, then contours until none is left or an error comes back. Writer
 * tests compare exact bytes, or export to a file and read it again. Reader switches are set before
 * the text is read, because they decide which entities become contours.
 */
#include "mapdata/formats/dxf14contour.h"
#include "mapdata/formats/dxfoutput.h"
#include "mapdata/formats/textoutput.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Groups = std::vector<std::pair<int, std::string>>;

// Codes are written without padding, so {0, "SECTION"} becomes "0", CRLF, "SECTION", CRLF. The
// writer under test pads them to three columns, so the reader meets both forms.
std::string Dxf(const Groups& groups) {
  std::string s;
  for (const auto& g : groups) s += std::to_string(g.first) + "\r\n" + g.second + "\r\n";
  return s;
}

// Ends with the ENTITIES section still open. Callers append entities and then kEnd, whose first
// group closes it.
Groups Header(double ux = 0, double uy = 0) {
  return {{0, "SECTION"},
          {2, "HEADER"},
          {9, "$EXTMIN"},
          {10, "0"},
          {20, "0"},
          {30, "0"},
          {9, "$EXTMAX"},
          {10, "1000"},
          {20, "1000"},
          {30, "0"},
          {9, "$UCSORG"},
          {10, std::to_string(ux)},
          {20, std::to_string(uy)},
          {30, "0"},
          {0, "ENDSEC"},
          {0, "SECTION"},
          {2, "ENTITIES"}};
}

Groups Concat(Groups a, const Groups& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The elevation in group 30 and the z of each vertex are given separately so that they can
// disagree. Vertices lie at x 0, 10, 20 and so on, with y 5. The 10/20/30 groups must stay at
// indexes 4 to 6, because one test erases them by position.
Groups Polyline(double elevation, const std::vector<double>& zs, int flags = 0) {
  Groups g{{0, "POLYLINE"},
           {8, "1"},
           {66, "1"},
           {70, std::to_string(flags)},
           {10, "0.0"},
           {20, "0.0"},
           {30, std::to_string(elevation)}};
  double x = 0;
  for (double z : zs) {
    g.insert(
        g.end(),
        {{0, "VERTEX"}, {8, "1"}, {10, std::to_string(x)}, {20, "5"}, {30, std::to_string(z)}});
    x += 10;
  }
  g.push_back({0, "SEQEND"});
  return g;
}

// The declared count is independent of the number of points, so a test can make them differ. The
// height is fixed at 7 through group 38.
Groups Lwpolyline(int declared, const std::vector<std::pair<double, double>>& pts, int flags) {
  Groups g{{0, "LWPOLYLINE"},
           {8, "1"},
           {90, std::to_string(declared)},
           {70, std::to_string(flags)},
           {38, "7"}};
  for (auto& p : pts)
    g.insert(g.end(), {{10, std::to_string(p.first)}, {20, std::to_string(p.second)}});
  return g;
}

const Groups kEnd{{0, "ENDSEC"}, {0, "EOF"}};

// Coordinates alternate x and y, so point k is at xy[2k] and xy[2k + 1].
struct DxfLine {
  int32_t count;
  double height;
  std::vector<double> xy;
};

// Reads every contour; returns the final result of ReadNextContour.
int32_t ReadAll(CDXF14Contour& r, const std::string& text, std::vector<DxfLine>& out) {
  // ReadNextContour takes no stream and works from the one given to ReadHeader. That stream is
  // local here, so after the return a test may look at the reader's fields but must not read on.
  std::istringstream in(text);
  int32_t e = r.ReadHeader(in);
  if (e) return e;
  for (;;) {
    int32_t n = 0;
    double h = 0;
    e = r.ReadNextContour(n, h);
    // Zero means the drawing was read to its normal end; any other value is the error that stopped
    // it. Contours read before an error stay in out.
    if (e || n < 1) return e;
    out.push_back({n, h, std::vector<double>(r.GetPoints(), r.GetPoints() + 2 * n)});
  }
}

}  // namespace

TEST(DxfReader, NoHeaderSectionIsEndOfFile) {
  CDXF14Contour r;
  std::vector<DxfLine> c;
  // The search for a header runs off the end of the text, which gives 15012, the same code
  // ReadGroup sets when no group is left.
  EXPECT_EQ(ReadAll(r, Dxf(Concat({{0, "SECTION"}, {2, "ENTITIES"}}, kEnd)), c), 15012);
  EXPECT_TRUE(c.empty());
  EXPECT_FALSE(r.m_bHeaderRead);
}

TEST(DxfReader, UcsOriginShiftsVerticesAndGivesNegatedOrigin) {
  CDXF14Contour r;
  // With this switch on, even the single vertex used here comes back as a contour.
  r.m_bAcceptTwoPoint = true;
  std::vector<DxfLine> c;
  ASSERT_EQ(
      ReadAll(r, Dxf(Concat(Concat(Header(100, 200), Lwpolyline(1, {{150, 250}}, 0)), kEnd)), c),
      0);
  ASSERT_EQ(c.size(), 1u);
  // 150 - 100 and 250 - 200 both give 50. The header extent moves by the same origin, so x from 0
  // to 1000 becomes -100 to 900.
  EXPECT_DOUBLE_EQ(c[0].xy[0], 50);
  EXPECT_DOUBLE_EQ(c[0].xy[1], 50);
  EXPECT_EQ(r.m_nXOrigin, -100);  // whole values below zero stay as they are
  EXPECT_EQ(r.m_nYOrigin, -200);
  EXPECT_EQ(r.m_nXMin, -100);
  EXPECT_EQ(r.m_nXMax, 900);
}

TEST(DxfReader, ClosedLwpolylineRepeatsFirstPointOnce) {
  std::vector<std::pair<double, double>> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  std::vector<std::pair<double, double>> closed = square;
  closed.push_back({0, 0});
  CDXF14Contour r;
  std::vector<DxfLine> c;
  ASSERT_EQ(
      ReadAll(
          r,
          Dxf(Concat(Concat(Concat(Header(), Lwpolyline(4, square, 1)), Lwpolyline(5, closed, 1)),
                     kEnd)),
          c),
      0);
  ASSERT_EQ(c.size(), 2u);
  // Flag 1 marks the polyline as closed, so the four corners gain a copy of the first one, found
  // at xy[8] and xy[9]. The second polyline already ends where it starts and stays at five points.
  EXPECT_EQ(c[0].count, 5);
  EXPECT_DOUBLE_EQ(c[0].xy[8], 0);
  EXPECT_DOUBLE_EQ(c[0].xy[9], 0);
  EXPECT_DOUBLE_EQ(c[0].height, 7);
  EXPECT_EQ(c[1].count, 5);
}

TEST(DxfReader, LwpolylineVertexCountMismatch) {
  CDXF14Contour r;
  std::vector<DxfLine> c;
  // Five vertices are declared but only four follow. That is an error for the whole read, not a
  // shorter contour.
  EXPECT_EQ(ReadAll(r,
                    Dxf(Concat(Concat(Header(), Lwpolyline(5, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0)),
                               kEnd)),
                    c),
            15265);
}

// With the check on, one vertex at 101 among heights of 100 drops the contour, yet the read still
// succeeds with result 0. With it off, the contour is kept at the polyline's own elevation.
TEST(DxfReader, PolylineHeightsAndChecks) {
  struct Case {
    bool check;
    std::vector<double> zs;
    double elevation;
    size_t contours;
    double height;
  } cases[] = {
      {true, {100, 100, 101}, 100, 0, 0},
      {false, {100, 100, 101}, 100, 1, 100},
      {true, {100, 100, 100}, 100, 1, 100},
      {true, {50, 50, 50}, 0, 1, 50},  // no elevation of its own: the first vertex's z
  };
  for (const Case& k : cases) {
    CDXF14Contour r;
    r.m_bCheckVertexHeights = k.check;
    Groups poly = Polyline(k.elevation, k.zs);
    // Removes indexes 4, 5 and 6; the end iterator is exclusive. With no group 30 on the polyline,
    // the height has to come from the first vertex, 50.
    if (k.elevation == 0) poly.erase(poly.begin() + 4, poly.begin() + 7);  // no 10/20/30
    std::vector<DxfLine> c;
    ASSERT_EQ(ReadAll(r, Dxf(Concat(Concat(Header(), poly), kEnd)), c), 0);
    ASSERT_EQ(c.size(), k.contours) << k.check << " " << k.elevation;
    if (k.contours) {
      EXPECT_DOUBLE_EQ(c[0].height, k.height);
      EXPECT_EQ(c[0].count, 3);
    }
  }
}

TEST(DxfReader, TransformAppliesToHeightAndExtentNotToVertices) {
  CDXF14Contour r;
  r.m_Transform = {true, 10, 2, 5, 3, 2, 1};
  std::vector<DxfLine> c;
  ASSERT_EQ(ReadAll(r, Dxf(Concat(Concat(Header(), Polyline(100, {100, 100, 100})), kEnd)), c), 0);
  ASSERT_EQ(c.size(), 1u);
  // 202 is (100 + 1) x 2, so the height offset is added before scaling. For the extent the scale
  // comes first: 1000 x 2 + 10 = 2010 and 1000 x 3 + 5 = 3005. The points stay raw, x 10 and not
  // 30, so code that wants them transformed has to do it after GetPoints.
  EXPECT_DOUBLE_EQ(c[0].height, 202);
  EXPECT_DOUBLE_EQ(c[0].xy[2], 10);
  EXPECT_EQ(r.m_nXMax, 2010);
  EXPECT_EQ(r.m_nYMax, 3005);
}

TEST(DxfReader, PolyfaceMeshOnlyWhenAccepted) {
  // Flag 64 marks a polyface mesh. Its vertices with flag 192 carry positions, while one with flag
  // 128 alone describes a face through vertex indexes such as group 71.
  Groups mesh{{0, "POLYLINE"}, {66, "1"}, {70, "64"}, {10, "0"}, {20, "0"}, {30, "0"}};
  for (int i = 0; i < 3; ++i)
    mesh.insert(mesh.end(),
                {{0, "VERTEX"}, {70, "192"}, {10, std::to_string(i)}, {20, "1"}, {30, "20"}});
  mesh.insert(mesh.end(), {{0, "VERTEX"}, {70, "128"}, {10, "0"}, {20, "0"}, {30, "0"}, {71, "1"}});
  mesh.push_back({0, "SEQEND"});
  for (bool accept : {false, true}) {
    CDXF14Contour r;
    r.m_bAcceptPolyface = accept;
    // The vertices lie at 20 under a polyline elevation of 0. Turning the height check off leaves
    // the polyface switch as the only thing that decides the result.
    r.m_bCheckVertexHeights = false;
    std::vector<DxfLine> c;
    ASSERT_EQ(ReadAll(r, Dxf(Concat(Concat(Header(), mesh), kEnd)), c), 0);
    ASSERT_EQ(c.size(), accept ? 1u : 0u);
    if (accept) {
      // Three positions and one face record went in; the face record must not count as a point.
      EXPECT_EQ(c[0].count, 3);
    }
  }
}

TEST(DxfReader, LineOnlyWithTwoPointContours) {
  // Groups 10/20/30 hold the start and 11/21/31 the end, so xy[3] below is the end's y, 4.
  Groups line{{0, "LINE"}, {8, "1"},  {10, "1"}, {20, "2"},
              {30, "40"},  {11, "3"}, {21, "4"}, {31, "40"}};
  for (bool accept : {false, true}) {
    CDXF14Contour r;
    r.m_bAcceptTwoPoint = accept;
    std::vector<DxfLine> c;
    ASSERT_EQ(ReadAll(r, Dxf(Concat(Concat(Header(), line), kEnd)), c), 0);
    ASSERT_EQ(c.size(), accept ? 1u : 0u);
    if (accept) {
      EXPECT_EQ(c[0].count, 2);
      EXPECT_DOUBLE_EQ(c[0].height, 40);
      EXPECT_DOUBLE_EQ(c[0].xy[3], 4);
    }
  }
}

TEST(DxfReader, ValueLineTakesFirstTokenAndNumber) {
  CDXF14Contour r;
  std::istringstream in(" 38\n12.5 m\n  0\nLINE\n");
  // Setting the stream directly skips ReadHeader, so ReadGroup can be tested alone.
  r.m_pFile = &in;
  EXPECT_EQ(r.ReadGroup(), 38);
  EXPECT_DOUBLE_EQ(r.m_dValue, 12.5);
  EXPECT_EQ(r.m_strValue, "12.5");
  EXPECT_EQ(r.ReadGroup(), 0);
  EXPECT_EQ(r.m_strValue, "LINE");
  // The end of the data shows as code -1 with the error set, which keeps it apart from group 0, a
  // valid code.
  EXPECT_EQ(r.ReadGroup(), -1);
  EXPECT_EQ(r.m_nError, 15012);
}

TEST(DxfReader, MalformedPointAndLongLines) {
  CDXF14Contour r;
  std::vector<DxfLine> c;
  // The x in group 10 is followed by 30 where the y in group 20 belongs, so the point is
  // malformed.
  Groups bad{{0, "SECTION"}, {2, "HEADER"}, {9, "$EXTMIN"}, {10, "0"}, {30, "0"}};
  EXPECT_EQ(ReadAll(r, Dxf(bad), c), 15264);
  // A value line far longer than any fixed buffer still reads as one number.
  std::string longValue = "123.25" + std::string(5000, ' ') + "x";
  CDXF14Contour r2;
  std::istringstream in("10\n" + longValue + "\n");
  r2.m_pFile = &in;
  EXPECT_EQ(r2.ReadGroup(), 10);
  EXPECT_DOUBLE_EQ(r2.m_dValue, 123.25);
}

TEST(DxfReader, InvalidHeaderExtentTakesExtentOfPointsRead) {
  // Both corners are (5,5), an extent with no area. The reader must then build the extent from the
  // vertices: x from -10.4 to 20 and y from 3 to 40.2, rounded to whole numbers.
  Groups h{{0, "SECTION"}, {2, "HEADER"}, {9, "$EXTMIN"}, {10, "5"},    {20, "5"},
           {9, "$EXTMAX"}, {10, "5"},     {20, "5"},      {0, "ENDSEC"}};
  CDXF14Contour r;
  std::vector<DxfLine> c;
  ASSERT_EQ(
      ReadAll(r, Dxf(Concat(Concat(h, Lwpolyline(3, {{-10.4, 3}, {20, 7.6}, {4, 40.2}}, 0)), kEnd)),
              c),
      0);
  // Holds if the header extent is not in use or if the minimum x is no longer 5.
  EXPECT_FALSE(r.HasHeaderExtent() && r.m_dXMin == 5);
  EXPECT_EQ(r.m_nXMin, -10);  // -10.4 rounded half away from zero
  EXPECT_EQ(r.m_nYMin, 3);
  EXPECT_EQ(r.m_nXMax, 20);
  EXPECT_EQ(r.m_nYMax, 40);
}

namespace {

// The line break in the title starts a second 999 comment, since a DXF value fits on one line
// only. Extents are printed with six decimals, while the insertion base is the fixed text 0.0.
const char kExpectedHeader[] =
    "999\r\nHills\r\n999\r\nsecond line\r\n999\r\nmade here\r\n"
    "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1006\r\n"
    "  9\r\n$INSBASE\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n"
    "  9\r\n$EXTMIN\r\n 10\r\n100.000000\r\n 20\r\n200.000000\r\n 30\r\n5.000000\r\n"
    "  9\r\n$EXTMAX\r\n 10\r\n1100.500000\r\n 20\r\n2200.000000\r\n 30\r\n95.000000\r\n"
    "  0\r\nENDSEC\r\n";

// The layer is named 1, the name that polylines and vertices give in group 8. Its linetype,
// CONTINUOUS, is declared in the table before it.
const char kExpectedTables[] =
    "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nTABLE\r\n  2\r\nLTYPE\r\n 70\r\n1\r\n"
    "  0\r\nLTYPE\r\n  2\r\nCONTINUOUS\r\n 70\r\n64\r\n  3\r\nSolid line\r\n 72\r\n65\r\n"
    " 73\r\n0\r\n 40\r\n0.0\r\n  0\r\nENDTAB\r\n  0\r\nTABLE\r\n  2\r\nLAYER\r\n 70\r\n1\r\n"
    "  0\r\nLAYER\r\n  2\r\n1\r\n 70\r\n64\r\n 62\r\n7\r\n  6\r\nCONTINUOUS\r\n"
    "  0\r\nENDTAB\r\n  0\r\nENDSEC\r\n";

// A whole export as the contour data set frames it.
void WriteExport(CDXFOutput& w, CTextOutput& out, const std::vector<std::vector<double>>& lines,
                 const std::vector<double>& levels) {
  w.m_pFile = &out;
  w.WriteHeader();
  w.WriteTables();
  out.Write("  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n");
  for (size_t i = 0; i < lines.size(); ++i) {
    w.WritePolylineStart(levels[i]);
    // Takes coordinates in pairs, so an odd value at the end is ignored. Each line needs its own
    // entry in levels.
    for (size_t k = 0; k + 1 < lines[i].size(); k += 2)
      w.WriteVertex(lines[i][k], lines[i][k + 1], levels[i]);
    out.Write("  0\nSEQEND\n");
  }
  out.Write("  0\nENDSEC\n  0\nEOF\n");
}

}  // namespace

TEST(DxfWriter, HeaderAndTablesByteExact) {
  CDXFOutput w;
  CStringOutput out;
  w.m_pFile = &out;
  w.m_strTitle = "Hills\nsecond line";
  w.m_strComment = "made here";
  w.m_dXMin = 100, w.m_dYMin = 200, w.m_dZMin = 5;
  w.m_dXMax = 1100.5, w.m_dYMax = 2200, w.m_dZMax = 95;
  w.WriteHeader();
  EXPECT_EQ(out.Text(), kExpectedHeader);
  // A new stream for each part keeps the earlier output out of the next comparison.
  CStringOutput tables;
  w.m_pFile = &tables;
  w.WriteTables();
  EXPECT_EQ(tables.Text(), kExpectedTables);
  CStringOutput ent;
  w.m_pFile = &ent;
  w.WritePolylineStart(12.5);
  w.WriteVertex(1, 2.25, 12.5);
  EXPECT_EQ(
      ent.Text(),
      "  0\r\nPOLYLINE\r\n  8\r\n1\r\n 66\r\n1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n12.500000\r\n"
      "  0\r\nVERTEX\r\n  8\r\n1\r\n 10\r\n1.000000\r\n 20\r\n2.250000\r\n 30\r\n12.500000\r\n");
  // Reset also drops the stream, so m_pFile must be set again before the writer is reused.
  w.Reset();
  EXPECT_EQ(w.m_pFile, nullptr);
  EXPECT_EQ(w.m_nLayerCount, 1);
}

TEST(DxfWriter, ExportReadsBackHereAndInOgr) {
  std::vector<std::vector<double>> lines{{0, 0, 10, 0, 10, 10}, {1, 1, 2, 2, 3, 1, 4, 4}};
  std::vector<double> levels{20, 30};
  qvtest::TempDir dir;
  std::string path = dir / "hills.dxf";
  {
    CDXFOutput w;
    w.m_dXMax = 10, w.m_dYMax = 10, w.m_dZMin = 20, w.m_dZMax = 30;
    w.m_strTitle = "Hills";
    CFileOutput out;
    ASSERT_TRUE(out.Begin(path));
    WriteExport(w, out, lines, levels);
    // The export is read back from its final path below, so it has to be committed first.
    ASSERT_TRUE(out.Commit());
  }
  CDXF14Contour r;
  std::vector<DxfLine> c;
  ASSERT_EQ(ReadAll(r, qvtest::ReadAll(path), c), 0);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[1].count, 4);
  EXPECT_DOUBLE_EQ(c[1].height, 30);
  // Exact comparison works because these whole numbers survive being printed with six decimals.
  EXPECT_EQ(c[1].xy, lines[1]);

  GDALAllRegister();
  GDALDatasetH ds = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
  ASSERT_NE(ds, nullptr);
  ASSERT_EQ(GDALDatasetGetLayerCount(ds), 1);
  OGRLayerH layer = GDALDatasetGetLayer(ds, 0);
  EXPECT_EQ(OGR_L_GetFeatureCount(layer, 1), 2);
  OGR_L_ResetReading(layer);
  OGRFeatureH f = OGR_L_GetNextFeature(layer);
  ASSERT_NE(f, nullptr);
  OGRGeometryH g = OGR_F_GetGeometryRef(f);
  EXPECT_EQ(OGR_G_GetPointCount(g), 3);
  EXPECT_DOUBLE_EQ(OGR_G_GetZ(g, 0), 20);
  // The geometry still belongs to the feature, so the feature is destroyed only after the last
  // check on g.
  OGR_F_Destroy(f);
  GDALClose(ds);
}

TEST(DxfWriter, FailedExportLeavesExistingFile) {
  qvtest::TempDir dir;
  std::string path = dir.Write("old.dxf", "old");
  CFileOutput out;
  ASSERT_TRUE(out.Begin(path));
  CDXFOutput w;
  WriteExport(w, out, {{0, 0, 1, 1}}, {5});
  // A complete export has been written by now, but without Commit the target must keep its old
  // content.
  out.Abandon();
  EXPECT_EQ(qvtest::ReadAll(path), "old");
  // A read-only file is refused before anything is written.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  CFileOutput refused;
  EXPECT_FALSE(refused.Begin(path));
  EXPECT_EQ(refused.Cause(), plat::CauseAccessDenied);
  EXPECT_EQ(qvtest::ReadAll(path), "old");
}

TEST(DxfReader, ReadsDrawingWrittenByOgr) {
  qvtest::TempDir dir;
  std::string path = dir / "ogr.dxf";
  GDALAllRegister();
  GDALDriverH drv = GDALGetDriverByName("DXF");
  ASSERT_NE(drv, nullptr);
  GDALDatasetH ds = GDALCreate(drv, path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  ASSERT_NE(ds, nullptr);
  OGRLayerH layer = GDALDatasetCreateLayer(ds, "entities", nullptr, wkbLineString25D, nullptr);
  ASSERT_NE(layer, nullptr);
  const std::vector<std::vector<double>> lines{{100, 200, 150, 250, 300, 200}, {0, 0, 5, 5, 10, 0, 15, 5}};
  const double z[] = {25, 40};
  for (size_t i = 0; i < lines.size(); ++i) {
    OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGRGeometryH g = OGR_G_CreateGeometry(wkbLineString25D);
    for (size_t k = 0; k < lines[i].size(); k += 2) OGR_G_AddPoint(g, lines[i][k], lines[i][k + 1], z[i]);
    // Hands the geometry over to the feature, so destroying f frees both and g must not be freed
    // separately.
    OGR_F_SetGeometryDirectly(f, g);
    ASSERT_EQ(OGR_L_CreateFeature(layer, f), OGRERR_NONE);
    OGR_F_Destroy(f);
  }
  // Closing the dataset completes the file, so it must happen before the reader opens the path.
  GDALClose(ds);

  CDXF14Contour r;
  std::vector<DxfLine> c;
  ASSERT_EQ(ReadAll(r, qvtest::ReadAll(path), c), 0);
  ASSERT_EQ(c.size(), 2u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_DOUBLE_EQ(c[i].height, z[i]);
    ASSERT_EQ(c[i].xy.size(), lines[i].size());
    // The coordinates have been through OGR's decimal text, hence a small tolerance instead of
    // equality.
    for (size_t k = 0; k < lines[i].size(); ++k) EXPECT_NEAR(c[i].xy[k], lines[i][k], 1e-9);
  }
}

// A negative group code in a file is a failed read with the error set: the readers take any
// negative code as one, and a point cut short by it must not be used half-read.
TEST(DxfReader, NegativeGroupCodeIsAReadError) {
  CDXF14Contour r;
  std::istringstream in("-5\nX\n");
  r.m_pFile = &in;
  // The caller sees -1 and not the -5 from the file, so a bad code looks the same as the end of
  // the data.
  EXPECT_EQ(r.ReadGroup(), -1);
  EXPECT_EQ(r.m_nError, 15012);
  for (const char* code : {"-1", "-20"}) {
    // The polyline stops after its x, where group 20 should follow. The bad code takes that place,
    // once as -1 and once as -20, the expected code with its sign changed. A valid ending follows,
    // so a reader that skipped the bad group could reach the end and wrongly return 0.
    Groups g = Concat(Header(), {{0, "POLYLINE"}, {8, "1"}, {66, "1"}, {10, "0.0"}});
    std::string bytes = Dxf(g) + code + "\r\n0.0\r\n" + Dxf(kEnd);
    CDXF14Contour r2;
    std::vector<DxfLine> c;
    EXPECT_EQ(ReadAll(r2, bytes, c), 15012) << code;
  }
}
