// The outside-grid converter: every format's fixture converted, written and read back as a
// suite grid with the fixture's heights; the checks, the gap filler and the release-5
// cleaning; the decisions on zero steps, blanks, transformed geographic grids, unusual
// resolutions and thousandths.
#include "terrain/inputs/convert/gridconvert.h"

#include "gridnodata.h"
#include "e00gridwriter.h"
#include "ntfgridwriter.h"
#include "outsidegrids.h"
#include "surveypoints.h"
#include "terrain/inputs/formats/cdedgrid.h"
#include "terrain/inputs/formats/dem75grid.h"
#include "terrain/inputs/formats/dmdfgrid.h"
#include "terrain/inputs/formats/dtmirgrid.h"
#include "terrain/inputs/formats/dxf14grid.h"
#include "terrain/inputs/formats/edxascgrid.h"
#include "terrain/inputs/formats/igngrid.h"
#include "terrain/inputs/formats/mdtgrid.h"
#include "terrain/inputs/formats/memgrid.h"
#include "terrain/inputs/formats/surfgrid.h"

#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/grids/gridmodes.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Binary mode keeps the "\r\n" line ends of the fixtures as they are on every platform. The stream
// closes on return, so the text is complete on disk before a reader opens it.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The grid file's values, row 0 south, in stored units.
std::vector<std::vector<int32_t>> ReadBack(const std::string& path, CGridData& g) {
  // The caller passes the CGridData in and can look at its header afterwards. A file that does not
  // open gives no rows, which the callers catch by checking the row count before they index.
  std::vector<std::vector<int32_t>> rows;
  if (!g.OpenGrid(path, {}, kRead)) return rows;
  // Four bytes a cell hold a row of either type; 16-bit rows use only the first half.
  std::vector<uint8_t> buffer(static_cast<size_t>(g.GetNx()) * 4);
  // ReadRow counts rows from 1, the result from 0: grid row 1, the southern one, becomes rows[0].
  for (int32_t r = 1; r <= g.GetNy(); ++r) {
    g.ReadRow(r, buffer.data());
    std::vector<int32_t> row(static_cast<size_t>(g.GetNx()));
    // Data type 3 means 32-bit cells, anything else is taken as 16-bit. The buffer must be read in
    // the width the file has, or neighbouring cells run together.
    for (int32_t c = 0; c < g.GetNx(); ++c)
      row[static_cast<size_t>(c)] = g.GetDataType() == 3
                                        ? reinterpret_cast<const int32_t*>(buffer.data())[c]
                                        : reinterpret_cast<const int16_t*>(buffer.data())[c];
    rows.push_back(row);
  }
  return rows;
}

// One format for the parameterized test. The fixture is built inside the test from make, because
// the spacing has to be put into the HillShape first.
struct TextCase {
  const char* name;
  int32_t format;
  std::string (*make)(const qvtest::HillShape&);
  int32_t spacing;  // 25 for MDT25
};

// These wrappers give the builders the one signature that TextCase::make can hold. Some builders
// are called with further arguments below, and a function pointer carries no default arguments.
std::string Edx(const qvtest::HillShape& s) { return qvtest::EdxGrid(s); }
std::string Dtm(const qvtest::HillShape& s) { return qvtest::DtmIrelandGrid(s); }
std::string Gsd(const qvtest::HillShape& s) { return qvtest::GsdGrid(s); }
std::string Ign(const qvtest::HillShape& s) { return qvtest::IgnGrid(s); }
std::string Mdt(const qvtest::HillShape& s) { return qvtest::MdtGrid(s); }
std::string Dmdf(const qvtest::HillShape& s) { return qvtest::DmdfGrid(s); }

// Adds nothing to the gtest base; it gives TEST_P and the instantiation below a common suite name.
class TextFormats : public ::testing::TestWithParam<TextCase> {};

// Takes a fixture through the full path: text file, ReadFile, WriteGrid, then CGridData. The
// heights are compared with HillHeight and not with the converter's rows, so a shift or a flipped
// row order in any step shows up.
TEST_P(TextFormats, ConvertIntoAGridWithTheFixturesHeights) {
  const TextCase& c = GetParam();
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  qvtest::HillShape s;
  s.spacing = c.spacing;
  const std::string in = dir / "hill.txt";
  WriteText(in, c.make(s));
  CGridConvert convert;
  const int32_t count = convert.ReadFile(in, c.format);
  // ReadFile returns the number of points read. The test stops here on a mismatch, since the grid
  // written next would have no meaning.
  ASSERT_EQ(count, s.nx * s.ny) << convert.m_nError;
  EXPECT_EQ(convert.m_nNx, s.nx);
  EXPECT_EQ(convert.m_nNy, s.ny);
  EXPECT_EQ(convert.m_nWest, s.west);
  EXPECT_EQ(convert.m_nSouth, s.south);
  EXPECT_EQ(convert.m_nDx, c.spacing);
  ASSERT_TRUE(convert.WriteGrid(dir / "out.gth"));
  CGridData g;
  const auto rows = ReadBack(dir / "out.gth", g);
  ASSERT_EQ(rows.size(), static_cast<size_t>(s.ny));
  EXPECT_EQ(g.GetTypeCode(), "GTH2");
  EXPECT_DOUBLE_EQ(g.GetWest(), s.west);
  EXPECT_DOUBLE_EQ(g.GetSouth(), s.south);
  // The east edge is the last node itself, not the far side of a cell: six columns at 50 m span
  // 250 m, not 300.
  EXPECT_DOUBLE_EQ(g.GetEast(), s.west + (s.nx - 1) * c.spacing);
  for (int32_t j = 0; j < s.ny; ++j)
    for (int32_t i = 0; i < s.nx; ++i)
      EXPECT_EQ(rows[static_cast<size_t>(j)][static_cast<size_t>(i)], qvtest::HillHeight(i, j))
          << i << "," << j;
}

// The numbers are the format codes that ReadFile chooses the reader by. The closing lambda uses
// the case name as test suffix, so names must be unique and contain only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Outside, TextFormats,
                         ::testing::Values(TextCase{"Edx", 1142, Edx, 50}, TextCase{"Dtm", 1143, Dtm, 50},
                                           TextCase{"Gsd", 1152, Gsd, 50}, TextCase{"Ign", 1145, Ign, 50},
                                           TextCase{"Mdt", 1146, Mdt, 25},
                                           TextCase{"Dmdf", 1147, Dmdf, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// The formats of the first family through the converter: each file's rows reach the grid
// file unchanged.
struct RoundTrip {
  const char* name;
  int32_t format;
  std::string text;
  // The size expected after conversion; 0 leaves it unchecked.
  int32_t nx, ny;
};

// Builds a 5 x 5 tile with one record a column, numbered from 1. The heights are written times
// ten.
std::string GbDtm() {
  qvtest::NtfGridWriter w;
  w.Volume("OS PROFILE DTM TEST");
  w.Database("PROFILE_DTM");
  w.Section("NT00SW", 100, 320000, 600000, 0, 0, 200, 200);
  w.GridHeaderA(5, 5);
  for (int32_t c = 0; c < 5; ++c) {
    std::vector<int32_t> column;
    for (int32_t r = 0; r < 5; ++r) column.push_back(10 * qvtest::HillHeight(c, r));
    w.ColumnA(c + 1, column, 5);
  }
  w.End();
  return w.text;
}

// One Northern Ireland tile of 5 x 4 points at 50 m, each row a record of decimetres.
std::string NiTile() {
  qvtest::NtfGridWriter w;
  w.Volume("OSNI DTM");
  // The corners are those of the outer points: 5 points at 50 m reach from 100000 to 100200, 4
  // points from 200000 to 200150.
  w.TileB("T0", 5, 4, 100000, 200000, 100200, 200150);
  for (int32_t r = 0; r < 4; ++r) {
    std::vector<int32_t> dm;
    for (int32_t c = 0; c < 5; ++c) dm.push_back(10 * qvtest::HillHeight(c, r));
    // Each record covers columns 1 to 5 of a single row, so the first and last row numbers are the
    // same.
    w.RecordB(1, 5, r + 1, r + 1, dm);
  }
  w.End();
  return w.text;
}

// The rows go out north first, as an ASCII grid has them, so j runs downwards while HillHeight
// counts from the south.
std::string AsciiHill() {
  std::string t = "ncols 6\nnrows 4\nxllcorner 1000\nyllcorner 2000\ncellsize 50\nNODATA_value -9999\n";
  for (int j = 3; j >= 0; --j) {
    for (int i = 0; i < 6; ++i) t += std::to_string(qvtest::HillHeight(i, j)) + " ";
    t += "\n";
  }
  return t;
}

// The cells are collected south first, and E00Grid turns them round. Six columns are one more than
// the five numbers of an E00 line, so each row takes a second line with one height and four
// padding zeros, which the reader must not take for cells.
std::string E00Hill() {
  std::vector<int32_t> cells;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 6; ++i) cells.push_back(qvtest::HillHeight(i, j));
  return qvtest::E00Grid(6, 4, 50, 50, 1000, 2000, cells);
}

// South row first and west to east, one point a line. The numbers are whole, and the 50 m step
// must agree with the spacing the tests set on the reader.
std::string XyzHill() {
  std::string t;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 6; ++i)
      t += std::to_string(1000 + 50 * i) + " " + std::to_string(2000 + 50 * j) + " " +
           std::to_string(qvtest::HillHeight(i, j)) + "\n";
  return t;
}

// Here the grid file is compared with the rows the converter holds, which also works for fixtures
// whose size and heights are not spelled out in the table.
TEST(GridConvert, FirstFamilyFormatsReachTheGridFileUnchanged) {
  const RoundTrip cases[] = {
      {"xyz", 1111, XyzHill(), 6, 4},
      {"survey", 1112, qvtest::Survey(12, 12, 25, true, true, 3), 0, 0},
      {"ntf gb", 1122, GbDtm(), 5, 5},
      {"ntf ni", 1123, NiTile(), 5, 4},
      {"ascii", 1150, AsciiHill(), 6, 4},
      {"e00", 1151, E00Hill(), 6, 4},
      {"mem", 1149, qvtest::MemBlock(35 * 3600, 139 * 3600), 0, 0},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ScopedScriptedMessages messages;
    qvtest::TempDir dir;
    WriteText(dir / "in.txt", c.text);
    CGridConvert convert;
    convert.m_nQuiet = 1;
    // The two point readers need a spacing from outside, the generic and the arbitrary one. It is
    // set for each case, and before ReadFile, because the layout of the grid depends on it.
    convert.m_GenGrid.m_dSpacing = convert.m_GenGrid.m_dSpacing2 = 50;
    convert.m_ArbGrid.m_nGridSpacing = 25;
    ASSERT_GT(convert.ReadFile(dir / "in.txt", c.format), 0) << convert.m_nError;
    if (c.nx) {
      EXPECT_EQ(convert.m_nOutNx, c.nx);
      EXPECT_EQ(convert.m_nOutNy, c.ny);
    }
    ASSERT_TRUE(convert.WriteGrid(dir / "out.gth"));
    CGridData g;
    const auto rows = ReadBack(dir / "out.gth", g);
    ASSERT_EQ(static_cast<int32_t>(rows.size()), convert.m_nOutNy);
    EXPECT_EQ(g.GetNx(), convert.m_nOutNx);
    int32_t held = 0;
    for (int32_t j = 0; j < convert.m_nOutNy; ++j)
      for (int32_t i = 0; i < convert.m_nOutNx; ++i) {
        const int32_t v = convert.m_Rows.Get(j, i);
        // WriteGrid puts -999 for anything below -500, so the missing marks of the different
        // readers come out as one. The expected value repeats that rule.
        ASSERT_EQ(rows[static_cast<size_t>(j)][static_cast<size_t>(i)], v < -500 ? -999 : v) << i << "," << j;
        held += v >= 0;
      }
    // Two grids of nothing but missing values would agree as well; at least one real height has to
    // be there.
    EXPECT_GT(held, 0);
  }
}

TEST(GridConvert, UnknownCodeAndMissingFileAreRefused) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  CGridConvert convert;
  // The code is looked at before the file: neither call has a file to open, yet the unknown code
  // 1121 gives 15241 and the known code 1142 the file error.
  EXPECT_EQ(convert.ReadFile(dir / "none.txt", 1121), -1);
  EXPECT_EQ(convert.m_nError, 15241);
  EXPECT_EQ(convert.ReadFile(dir / "none.txt", 1142), -1);
  EXPECT_EQ(convert.m_nError, 10000 + plat::CauseFileNotFound);
}

TEST(GridConvert, ChecksRefuseWithTheirMessages) {
  plat::ScopedScriptedMessages messages;
  CGridConvert c;
  // The checks work on the public members, so the values are set directly and no file is read.
  // They build on each other: a member keeps its value until a later line changes it.
  c.m_nNx = 101, c.m_nNy = 51, c.m_nDx = 50, c.m_nDy = 50;
  EXPECT_TRUE(c.CheckPointCounts());
  EXPECT_TRUE(c.CheckSpacing());
  c.m_nDy = 100;
  EXPECT_FALSE(c.CheckSpacing());
  EXPECT_EQ(c.m_nError, 15246);
  EXPECT_EQ(messages->Texts().back(),
            "The east/west grid spacing is 50  based on 101 points\nThe north/south grid spacing "
            "is 100  based on 51 points\n\nThe spacings have to be the same.");
  c.m_nWest = -10;
  EXPECT_FALSE(c.CheckLocations());
  EXPECT_EQ(c.m_nError, 15247);
  // A single column has no spacing, so the count check refuses it. m_nError holds the code of the
  // latest failure.
  c.m_nNx = 1;
  EXPECT_FALSE(c.CheckPointCounts());
  EXPECT_EQ(c.m_nError, 15248);
}

TEST(GridConvert, GapFillerInterpolatesAlongTheShorterLine) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  qvtest::HillShape s;
  s.nx = 5, s.ny = 5;
  const std::string in = dir / "gap.dmdf";
  // The last two arguments leave out node (2, 2), the centre of the 5 x 5 points, so it has
  // neighbours on all four sides.
  WriteText(in, qvtest::DmdfGrid(s, 2, 2));
  CGridConvert convert;
  // The result counts the points read, 25 - 1 = 24; the node filled in afterwards is not added.
  ASSERT_EQ(convert.ReadFile(in, 1147), 24);
  // The row's neighbours are two apart as are the column's: the row estimate is taken.
  const int32_t west = qvtest::HillHeight(1, 2), east = qvtest::HillHeight(3, 2);
  // The gap lies halfway between its neighbours, hence the weight 0.5. The second 0.5 rounds to
  // the nearest whole number when the cast truncates: 210.5 would become 211.
  EXPECT_EQ(convert.m_Rows.Get(2, 2), static_cast<int32_t>(west + (east - west) * 0.5 + 0.5));
  EXPECT_NE(messages->Texts().back().find("Only 24 points read of 25 on the grid."), std::string::npos);
}

TEST(GridConvert, ReleaseFiveCleaningOfHeightsAndRoughness) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  CGridConvert c;
  // Without a ReadFile the sizes, the extent and the rows have to be set by hand before WriteGrid
  // can use them.
  c.m_nNx = c.m_nOutNx = 3, c.m_nNy = c.m_nOutNy = 2;
  c.m_dOutWest = 0, c.m_dOutEast = 100, c.m_dOutSouth = 0, c.m_dOutNorth = 50;
  ASSERT_TRUE(c.m_Rows.Allocate(3, 2, 2, -999));
  // The two values lie on either side of the -500 limit: -600 becomes missing, -400 is kept as a
  // real depth.
  c.m_Rows.Set(0, 0, -600);
  c.m_Rows.Set(0, 1, -400);
  c.m_Rows.Set(0, 2, 120);
  ASSERT_TRUE(c.WriteGrid(dir / "h.gth"));
  CGridData g;
  auto rows = ReadBack(dir / "h.gth", g);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], -999);
  EXPECT_EQ(rows[0][1], -400);
  EXPECT_EQ(rows[0][2], 120);

  // The same converter and rows serve for the second file; only the kind changes, and with it the
  // cleaning. As roughness a 0 is written as -10000, and 300 stays.
  c.SetKind(2);
  c.m_Rows.Set(0, 0, 0);
  c.m_Rows.Set(0, 1, 300);
  ASSERT_TRUE(c.WriteGrid(dir / "r.gtr"));
  CGridData r;
  rows = ReadBack(dir / "r.gtr", r);
  EXPECT_EQ(r.GetTypeCode(), "GTR1");
  EXPECT_EQ(rows[0][0], -10000);
  EXPECT_EQ(rows[0][1], 300);
  // An unknown kind gives the message and leaves the former kind 2 in place.
  c.SetKind(5);
  EXPECT_EQ(c.m_nKind, 2);
  EXPECT_EQ(messages->Texts().back(), "Only height or roughness data can be specified");
}

TEST(GridConvert, XyzThousandthsAgreeWithTheHeadersScale) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  std::string text;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      text += std::to_string(1000 + 50 * i) + " " + std::to_string(2000 + 50 * j) + " 123.456\n";
  WriteText(dir / "p.xyz", text);
  CGridConvert c;
  c.m_nQuiet = 1;
  // With thousandths 123.456 is stored as 123456. In hundredths it would be 12346 and lose its
  // last digit. The value is beyond 16 bits, and the scale of 1000 in the header has to match it,
  // or the heights would be read back ten times off.
  c.m_nValueThousandths = 1;
  c.m_GenGrid.m_dSpacing = c.m_GenGrid.m_dSpacing2 = 50;
  ASSERT_EQ(c.ReadFile(dir / "p.xyz", 1111), 9) << c.m_nError;
  ASSERT_TRUE(c.WriteGrid(dir / "p.gth"));
  CGridData g;
  const auto rows = ReadBack(dir / "p.gth", g);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(g.Header().valueScale, 1000);
  EXPECT_EQ(rows[1][1], 123456);
}

TEST(OutsideGridMends, DxfPointsOnOneEastingAreRefused) {
  plat::ScopedScriptedMessages messages;
  std::string dxf = "  0\nSECTION\n  2\nENTITIES\n";
  // DXF text is pairs of lines, a group code and its value: 10 is the easting, 20 the northing, 30
  // the height. The four points differ in northing only, so no east spacing can be found.
  for (int j = 0; j < 4; ++j)
    dxf += "  0\nPOINT\n  8\n0\n 10\n1000\n 20\n" + std::to_string(2000 + 50 * j) + "\n 30\n5\n";
  dxf += "  0\nENDSEC\n  0\nEOF\n";
  std::istringstream in(dxf);
  CDXF14Grid g;
  EXPECT_EQ(g.ReadHeader(&in), 15294);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"All points lie on one grid line"});
}

TEST(OutsideGridMends, DtmIrelandWithoutEastIntervalIsRefused) {
  plat::ScopedScriptedMessages messages;
  // The false makes the builder leave out the east interval; the reader reports that in the header
  // pass, before any row is allocated.
  std::istringstream in(qvtest::DtmIrelandGrid(qvtest::HillShape{}, false));
  CDTMIRGrid g;
  EXPECT_EQ(g.ReadHeader(&in), 15295);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"The grid interval is missing or zero"});
}

TEST(OutsideGridMends, DemResolutionsThatCannotMakeAGrid) {
  for (double resolution : {0.4, 0.0}) {
    SCOPED_TRACE(resolution);
    plat::ScopedScriptedMessages messages;
    // A Yes is ready in case the reader asks whether to go on. The refusal has to come in spite of
    // it.
    messages->QueueAnswer(plat::IdYes);
    std::istringstream in(qvtest::DemFile(resolution));
    CDEM75Grid g;
    EXPECT_EQ(g.ReadHeader(&in), 15275);
  }
  plat::ScopedScriptedMessages messages;
  std::istringstream in(qvtest::DemFile(30));
  CDEM75Grid g;
  // The same reader takes a resolution of 30 and lays out 3 x 4 nodes; the data pass then counts
  // 12 points, one for each node.
  ASSERT_EQ(g.ReadHeader(&in), 0);
  EXPECT_EQ(g.m_nColumns, 3);
  EXPECT_EQ(g.m_nRows, 4);
  CGridRows rows;
  ASSERT_TRUE(rows.Allocate(3, 4, 2, -999));
  int32_t count = 0;
  ASSERT_EQ(g.ReadData(&in, rows, count), 0);
  EXPECT_EQ(count, 12);
  EXPECT_EQ(rows.Get(3, 2), 133);
}

TEST(OutsideGridMends, SurferBlankKeepsNoDataWhereItWeighs) {
  plat::ScopedScriptedMessages messages;
  // 5 x 4 nodes 25.4 m apart; the node (2, 1) is blank.
  auto surfer = [](bool blank) {
    // The lines after DSAA are the counts and the ranges of x, y and z. The ranges run from first
    // to last node: 1000 + 4 * 25.4 = 1101.6 and 2000 + 3 * 25.4 = 2076.2.
    std::string t = "DSAA\n5 4\n1000 1101.6\n2000 2076.2\n0 100\n";
    for (int j = 0; j < 4; ++j) {
      for (int i = 0; i < 5; ++i)
        t += (blank && i == 2 && j == 1 ? std::string("1.70141e38") : std::to_string(10 * i + j)) + " ";
      t += "\n";
    }
    return t;
  };
  CGridRows with, without;
  // Both runs use the same surface, once with the blank and once without, so the second shows what
  // the nodes away from the blank must hold.
  for (bool blank : {true, false}) {
    std::istringstream in(surfer(blank));
    CSurfGrid g;
    ASSERT_EQ(g.ReadHeader(&in), 0);
    // The spacing is cut to whole metres, so output nodes 25 m apart fall between input nodes 25.4
    // m apart, and each height is weighed from the nodes around it.
    EXPECT_EQ(g.m_nSpacing, 25);
    CGridRows& rows = blank ? with : without;
    ASSERT_TRUE(rows.Allocate(g.m_nColumns, g.m_nRows, 2, qvtest::kGridNoData));
    int32_t count = 0;
    ASSERT_EQ(g.ReadData(&in, rows, count), 0);
  }
  int kept = 0;
  for (int32_t j = 0; j < with.Rows(); ++j)
    for (int32_t i = 0; i < with.Columns(); ++i) {
      // Nodes within one cell of the blank weigh it.
      const double e = i * 25.0, n = j * 25.0;
      // The blank lies at (50.8, 25.4) and reaches one cell of 25.4 m each way. Of the output
      // nodes, columns 2 and 3 (50 and 75 m) in rows 1 and 2 (25 and 50 m) fall inside: four nodes
      // that must be without data.
      const bool weighs = e > 25.4 && e < 76.2 && n > 0 && n < 50.8;
      if (weighs || (e == 50.8 && n == 25.4)) {
        EXPECT_EQ(with.Get(j, i), qvtest::kGridNoData) << i << "," << j;
        ++kept;
      } else if (!(e > 25.4 && e < 76.2 && n >= 0 && n <= 50.8)) {
        EXPECT_EQ(with.Get(j, i), without.Get(j, i)) << i << "," << j;
      }
    }
  // Makes sure that the loop met nodes of the first sort at all.
  EXPECT_GT(kept, 0);
}

TEST(OutsideGridMends, MemOnAllCoresEqualsOneCoreAndOffsetMovesTheExtent) {
  plat::ScopedScriptedMessages messages;
  // The corner is given in seconds of arc, 35 degrees north and 139 degrees east.
  const std::string block = qvtest::MemBlock(35 * 3600, 139 * 3600, 17, false, 40);
  CGridRows rows[3];
  CMEMGrid grids[3];
  for (int k = 0; k < 3; ++k) {
    CMEMGrid& g = grids[k];
    // The first run is held to one thread, the other two leave the number to the reader with 0.
    // The third also moves the eastings by 1000.
    g.m_nThreads = k == 0 ? 1 : 0;
    if (k == 2) {
      g.m_Transform.m_nFlag = 1;
      g.m_Transform.m_fEastOffset = 1000;
    }
    std::istringstream in(block);
    ASSERT_EQ(g.ReadHeader(&in), 0);
    ASSERT_TRUE(rows[k].Allocate(g.m_nColumns, g.m_nRows, 2, qvtest::kGridNoData));
    int32_t count = 0;
    ASSERT_EQ(g.ReadData(&in, rows[k], count), 0);
    EXPECT_EQ(count, g.m_nColumns * g.m_nRows);
  }
  // Zones are 6 degrees wide and start at 180 west: (139 + 180) / 6 is 53.2, which lies in the
  // 54th.
  EXPECT_EQ(grids[0].m_nZone, 54);
  EXPECT_EQ(grids[2].m_nWest, grids[0].m_nWest + 1000);
  EXPECT_EQ(grids[2].m_nEast, grids[0].m_nEast + 1000);
  int outside = 0, sea = 0;
  for (int32_t j = 0; j < rows[0].Rows(); ++j)
    for (int32_t i = 0; i < rows[0].Columns(); ++i) {
      ASSERT_EQ(rows[1].Get(j, i), rows[0].Get(j, i)) << i << "," << j;
      // The offset moves the edges but not the points: the cells are the same as in the run
      // without it.
      ASSERT_EQ(rows[2].Get(j, i), rows[0].Get(j, i)) << i << "," << j;
      // -1 stands for a node outside the block, 0 for the sea. Both have to occur, or the
      // comparison would not have covered them.
      outside += rows[0].Get(j, i) == -1;
      sea += rows[0].Get(j, i) == 0;
    }
  EXPECT_GT(outside, 0);
  EXPECT_GT(sea, 0);  // the absent record 17 lies at sea level
}

TEST(OutsideGridMends, MemRecordOutOfOrderIsRefused) {
  plat::ScopedScriptedMessages messages;
  std::string block = qvtest::MemBlock(35 * 3600, 139 * 3600);
  // Looks for the second record by its line end, its six-digit number and its sequence field of
  // three characters.
  const size_t second = block.find("\r\n523601  2");
  ASSERT_NE(second, std::string::npos);
  // Skips the two characters of the line end and the six digits, 8 in all. The new field is three
  // characters wide like the old one, so nothing behind it moves.
  block.replace(second + 8, 3, "  3");
  std::istringstream in(block);
  CMEMGrid g;
  // The header pass accepts the block; the wrong sequence is found in the data pass.
  ASSERT_EQ(g.ReadHeader(&in), 0);
  CGridRows rows;
  ASSERT_TRUE(rows.Allocate(g.m_nColumns, g.m_nRows, 2, -999));
  int32_t count = 0;
  EXPECT_EQ(g.ReadData(&in, rows, count), 15293);
}

TEST(OutsideGridMends, EdxFirstNumberMustBeOne) {
  plat::ScopedScriptedMessages messages;
  // The 2 is written where the reader wants a 1 as first number.
  std::istringstream in(qvtest::EdxGrid(qvtest::HillShape{}, 2));
  CEDXASCGrid g;
  EXPECT_EQ(g.ReadHeader(&in), 15271);
}

}  // namespace

namespace {

// The header read of a reader on a text, with answers queued; its result.
template <class Reader>
int32_t HeaderOf(const std::string& text, std::vector<plat::Answer> answers = {}) {
  // The script of messages lives as long as this one read, so unused answers do not reach the next
  // reader. It must exist before the read, and the answers are given in the order queued.
  plat::ScopedScriptedMessages messages;
  for (plat::Answer a : answers) messages->QueueAnswer(a);
  std::istringstream in(text);
  Reader r;
  return r.ReadHeader(&in);
}

// Writes the points as DXF entities with three decimals, so that coordinates off whole metres
// survive in the text.
std::string DxfPoints(const std::vector<std::array<double, 3>>& points) {
  std::string t = "  0\nSECTION\n  2\nENTITIES\n";
  char b[128];
  for (const auto& p : points) {
    std::snprintf(b, sizeof b, "  0\nPOINT\n  8\n0\n 10\n%.3f\n 20\n%.3f\n 30\n%.3f\n", p[0], p[1], p[2]);
    t += b;
  }
  return t + "  0\nENDSEC\n  0\nEOF\n";
}

TEST(OutsideGridRefusals, EachReaderNamesWhatIsWrong) {
  qvtest::HillShape s;
  std::string mdt21 = qvtest::MdtGrid(s, false, 20);
  std::string dmdfSame = "DMDF VERSION  x\r\n1  HA35000000 1000000 2000000 5000\r\n"
                         "1  HA35000000 1000000 2000000 6000\r\n99\r\n";
  // The first two points set a step of 25000 in the easting; the third is 5000 from the first, a
  // fifth of a step, and so lies on no node.
  std::string dmdfOff = "DMDF VERSION  x\r\n1  HA35000000 1000000 2000000 5000\r\n"
                        "1  HA35000000 1025000 2000000 6000\r\n1  HA35000000 1005000 2025000 6000\r\n99\r\n";
  std::string cded = qvtest::CdedStart(1201);
  std::string cdedCorner = cded;
  // The field is 24 characters wide and is replaced by 24, which keeps the fields after it at
  // their offsets.
  cdedCorner.replace(546, 24, "  -4.113010000000000E+05");
  // The readers run while this table is filled in, each through its own HeaderOf call; the loop
  // below only compares. Of the wanted results 0 is success, -1 a refusal without a code of its
  // own, the others error codes.
  struct Case {
    const char* name;
    int32_t got, want;
  } cases[] = {
      {"dxf off whole metres", HeaderOf<CDXF14Grid>(DxfPoints({{100.5, 0, 1}, {150.5, 0, 1}, {100.5, 50, 1}})), 15268},
      {"edx first number", HeaderOf<CEDXASCGrid>(qvtest::EdxGrid(s, 2)), 15271},
      {"dtm declined", HeaderOf<CDTMIRGrid>(qvtest::DtmIrelandGrid(s), {plat::IdNo}), -1},
      {"mdt marker on line 21", HeaderOf<CMDTGrid>(mdt21), 15280},
      {"mdt marker on line 20", HeaderOf<CMDTGrid>(qvtest::MdtGrid(s, false, 19)), 0},
      {"dmdf first points equal", HeaderOf<CDMDFGrid>(dmdfSame), -1},
      {"dmdf off the grid", HeaderOf<CDMDFGrid>(dmdfOff), -1},
      {"dem feet declined", HeaderOf<CDEM75Grid>(qvtest::DemFile(30, 1), {plat::IdNo}), 15274},
      {"cded tile", HeaderOf<CCDEDGrid>(cded), 0},
      {"cded corners", HeaderOf<CCDEDGrid>(cdedCorner), 15290},
      {"cded short", HeaderOf<CCDEDGrid>(qvtest::CdedStart(3)), 15012},
      {"mem declined", HeaderOf<CMEMGrid>(qvtest::MemBlock(35 * 3600, 139 * 3600), {plat::IdNo}), -1},
  };
  // EXPECT with the name of the case, so one wrong result does not hide the ones after it.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(OutsideGridRefusals, ShortDataEndsWithTheReadersError) {
  plat::ScopedScriptedMessages messages;
  qvtest::HillShape s;
  s.nx = 25;  // two IGN lines a row
  std::string ign = qvtest::IgnGrid(s);
  // The text ends in "\r\n", which starts at size - 2. A search from size - 3 backwards therefore
  // finds the line end before the last line, and + 2 keeps that one.
  ign.erase(ign.rfind("\r\n", ign.size() - 3) + 2);  // the last line dropped
  std::istringstream in(ign);
  CIGNGrid g;
  // The header says nothing of the loss; only the data pass runs out of lines.
  ASSERT_EQ(g.ReadHeader(&in), 0);
  CGridRows rows;
  ASSERT_TRUE(rows.Allocate(g.m_nColumns, g.m_nRows, 2, -999));
  int32_t count = 0;
  EXPECT_EQ(g.ReadData(&in, rows, count), 15012);

  // An MDT25 sheet without its last line keeps the last row at -1; with an empty south edge
  // and Yes the grid starts 25 m further north.
  std::string mdt = qvtest::MdtGrid(s);
  mdt.erase(mdt.rfind("\r\n", mdt.size() - 3) + 2);
  std::istringstream mdtIn(mdt);
  CMDTGrid m;
  messages->QueueAnswer(plat::IdYes);
  messages->QueueAnswer(plat::IdNo);  // keep the border
  ASSERT_EQ(m.ReadHeader(&mdtIn), 0);
  EXPECT_TRUE(m.m_bNorthEmpty);
  CGridRows mr;
  ASSERT_TRUE(mr.Allocate(m.m_nColumns, m.m_nRows, 2, -999));
  // Unlike the IGN reader this one ends without an error. Its last row reads -1 and not the -999
  // from Allocate, so the reader itself writes the mark.
  ASSERT_EQ(m.ReadData(&mdtIn, mr, count), 0);
  for (int32_t c = 0; c < m.m_nColumns; ++c) EXPECT_EQ(mr.Get(m.m_nRows - 1, c), -1);
  std::istringstream southIn(qvtest::MdtGrid(s, true));
  CMDTGrid e;
  ASSERT_EQ(e.ReadHeader(&southIn), 0);
  EXPECT_EQ(e.m_nSouth, s.south + 25);
  EXPECT_EQ(e.m_nRows, s.ny - 1);
  CGridRows er;
  ASSERT_TRUE(er.Allocate(e.m_nColumns, e.m_nRows, 2, -999));
  ASSERT_EQ(e.ReadData(&southIn, er, count), 0);
  // With the empty southern row gone, row 0 of the grid is row 1 of the fixture.
  EXPECT_EQ(er.Get(0, 3), qvtest::HillHeight(3, 1));
}

TEST(OutsideGridRefusals, DtmNodesOutsideAreListedFirstTenOnly) {
  plat::ScopedScriptedMessages messages;
  qvtest::HillShape s;
  std::string text = qvtest::DtmIrelandGrid(s);
  // Twelve more points one step east of the last column, spread over four northings. They come
  // after the regular points, so the header still finds its grid.
  for (int k = 0; k < 12; ++k)
    text += std::to_string(s.East() + 50) + ", " + std::to_string(s.south + 50 * (k % 4)) + ", 9\r\n";
  std::istringstream in(text);
  CDTMIRGrid g;
  ASSERT_EQ(g.ReadHeader(&in), 0);
  CGridRows rows;
  ASSERT_TRUE(rows.Allocate(g.m_nColumns, g.m_nRows, 2, -999));
  int32_t count = 0;
  messages->QueueAnswer(plat::IdYes);  // the summary has been answered; this is the list
  ASSERT_EQ(g.ReadData(&in, rows, count), 0);
  const std::string q = messages->Texts().back();
  EXPECT_NE(q.find("There are 12 points outside the region specified.\nThe first 10 occurences"),
            std::string::npos);
  // The list shows the points by number: 25 to 34 are the first ten outside, 35 is the eleventh
  // and must be missing.
  EXPECT_NE(q.find("      25 "), std::string::npos);
  EXPECT_EQ(q.find("      35 "), std::string::npos);
  // The answers go in order: Yes to the question in the header pass, No to the list of points
  // outside, which ends the data pass with 15273.
  messages->QueueAnswer(plat::IdYes);
  messages->QueueAnswer(plat::IdNo);
  std::istringstream again(text);
  CDTMIRGrid n;
  ASSERT_EQ(n.ReadHeader(&again), 0);
  EXPECT_EQ(n.ReadData(&again, rows, count), 15273);
}

}  // namespace

namespace {

// Heights written "nan" or "inf" in every text format: the node is left without data (the
// grid's missing value), or filled from its neighbours by the readers that interpolate,
// never read as a height of 0 or the largest one; EDX, which has no missing value, is
// refused as before. Node (2, 1) is the one height of 213 in the fixtures.
TEST(GridConvert, HeightsThatAreNoNumberAreNeverTerrain) {
  qvtest::HillShape s;
  struct Case {
    const char* name;
    int32_t format;
    std::string text;
    int32_t expect;  // kGridNoData, another missing mark, or the interpolated height
  };
  const Case cases[] = {
      {"dtm", 1143, qvtest::DtmIrelandGrid(s), qvtest::kGridNoData},
      {"gsd", 1152, qvtest::GsdGrid(s), qvtest::kGridNoData},
      {"ign", 1145, qvtest::IgnGrid(s), -1},
      {"xyz", 1111, XyzHill(), qvtest::kGridNoData},
      {"ascii", 1150, AsciiHill(), qvtest::kGridNoData * 100},
      {"e00", 1151, E00Hill(), qvtest::kGridNoData},
      {"arbitrary", 1112, XyzHill(), 213},
      {"dmdf", 1147, qvtest::DmdfGrid(s), 213},
      {"edx", 1142, qvtest::EdxGrid(s), 0},
  };
  for (const Case& c : cases)
    for (const char* word : {"nan", "inf", "-inf"}) {
      SCOPED_TRACE(std::string(c.name) + " " + word);
      std::string text = c.text, w = word;
      // IGN's fields are four characters wide: the word takes the whole field.
      if (c.format == 1145) w = std::string(4 - w.size(), ' ') + w;
      // The leading blank makes the match start at the field's first character; four characters
      // are then replaced by four, and the later fields keep their columns.
      const size_t at = text.find(c.format == 1145 ? " 213" : "213");
      ASSERT_NE(at, std::string::npos);
      text.replace(at, c.format == 1145 ? 4 : 3, w);
      plat::ScopedScriptedMessages messages;
      qvtest::TempDir dir;
      WriteText(dir / "in.txt", text);
      CGridConvert convert;
      convert.m_nQuiet = 1;
      convert.m_GenGrid.m_dSpacing = convert.m_GenGrid.m_dSpacing2 = 50;
      convert.m_ArbGrid.m_nGridSpacing = 50;
      const int32_t count = convert.ReadFile(dir / "in.txt", c.format);
      // A refused file leaves no rows to look at, so the loop goes on to the next word.
      if (c.format == 1142) {
        EXPECT_EQ(count, -1);
        EXPECT_EQ(convert.m_nError, qvgrid::errEndOfFile);
        continue;
      }
      ASSERT_GT(count, 0) << convert.m_nError;
      EXPECT_EQ(convert.m_Rows.Get(1, 2), c.expect);
      // The node next to it shows that the bad word did not shift or spoil the rest of the row.
      // ASCII grids are held in hundredths here, hence the factor of 100 for that format.
      EXPECT_EQ(convert.m_Rows.Get(1, 3), qvtest::HillHeight(3, 1) * (c.format == 1150 ? 100 : 1));
    }
}

}  // namespace
