// The ArcInfo ASCII and E00 grid readers: their headers, messages and refusals, cell
// centres taken over unchanged, interpolation between them, and cells without data.
#include "terrain/inputs/formats/arcgrid.h"

#include "e00gridwriter.h"
#include "gridnodata.h"
#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/formats/arce00grid.h"

#include "platform/messagebox.h"
#include "tests/terrain/inputs/cellsampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The plane rises 7 per column and 13 per row, so swapped axes or a flipped row order change the
// values: Cell(1, 0) is 207 and Cell(0, 1) is 213. Being linear in i and j, it also has exact
// bilinear values between the centres.
int32_t Cell(int32_t i, int32_t j) { return 200 + 7 * i + 13 * j; }  // j from the south

// An ASCII grid of nx x ny cells after the header text; cell (i, j) from the south, one
// cell (hole) written as the no-data value when given.
std::string AsciiGrid(const std::string& header, int32_t nx, int32_t ny, int holeI = -1,
                      int holeJ = -1) {
  std::string text = header;
  // The first data line of the file is the northern row, so j runs down from ny - 1 although it
  // counts from the south.
  for (int32_t j = ny - 1; j >= 0; --j) {
    for (int32_t i = 0; i < nx; ++i)
      text += (i == holeI && j == holeJ ? std::string("-9999") : std::to_string(Cell(i, j))) + " ";
    text += "\n";
  }
  return text;
}

// The three decimals carry corners such as 0.25 and cells of 25.5 exactly. The corner keywords are
// used here, so a reader has to add half a cell to reach the first centre.
std::string Header(double xll, double yll, double cell, int nx, int ny) {
  char h[256];
  std::snprintf(
      h, sizeof h,
      "ncols %d\nnrows %d\nxllcorner %.3f\nyllcorner %.3f\ncellsize %.3f\nNODATA_value -9999\n", nx,
      ny, xll, yll, cell);
  return h;
}

// Results of the two reading steps. When header is not 0, data and count keep their zeros and rows
// is never allocated, so the tests assert header before they look at a cell.
struct AsciiRead {
  int32_t header = 0, data = 0, count = 0;
  CGridRows rows;
};

// Runs both steps on one stream: the header first, because it fixes the size of the rows, then the
// data. A scale or storage of 0 stands for the reader's own choice.
AsciiRead ReadAscii(CArcGrid& g, const std::string& text, int32_t scale = 0, int32_t storage = 0) {
  AsciiRead r;
  std::istringstream in(text);
  r.header = g.ReadHeader(&in);
  if (r.header) return r;
  // These defaults can be taken only after ReadHeader, which sets the members they come from.
  scale = scale ? scale : g.m_nCoordinateScale;
  storage = storage ? storage : g.m_nStorageType;
  // A scale of 100 has its own column and row counts, and the rows have to be allocated with the
  // pair that belongs to the scale passed to ReadData.
  EXPECT_TRUE(r.rows.Allocate(scale == 100 ? g.m_nColumns100 : g.m_nColumns,
                              scale == 100 ? g.m_nRows100 : g.m_nRows, storage,
                              qvtest::kGridNoData));
  r.data = g.ReadData(&in, r.rows, scale, storage, r.count);
  return r;
}

// The corner at 1000, 2000 plus half a 50 m cell gives the centre 1025, 2025. The last centres lie
// 3 and 2 cells further, at 1025 + 150 = 1175 and 2025 + 100 = 2125. m_nQuiet is left alone here,
// so the adjustment is also reported in a message.
TEST(ArcAsciiGrid, LowerLeftCornerGivesTheCellCentres) {
  plat::ScopedScriptedMessages messages;
  CArcGrid g;
  AsciiRead r = ReadAscii(g, AsciiGrid(Header(1000, 2000, 50, 4, 3), 4, 3));
  ASSERT_EQ(r.header, 0);
  EXPECT_EQ(g.m_dCornerEast, 1025);
  EXPECT_EQ(g.m_dCornerNorth, 2025);
  EXPECT_EQ(g.m_nCoordinateScale, 1);
  EXPECT_EQ(g.m_nColumns, 4);
  EXPECT_EQ(g.m_nRows, 3);
  EXPECT_EQ(g.m_nEast, 1175);
  EXPECT_EQ(g.m_nNorth, 2125);
  EXPECT_EQ(g.GetTitle(), "ARC ASCII GRID DATA W=1025, S=2025, E=1175, N=2125");
  // Comparing the whole list also proves that exactly one message was shown.
  ASSERT_EQ(
      messages->Texts(),
      std::vector<std::string>{
          "The south west corner of the input grid is 1000.00 west-east, 2000.00 south-north.\n"
          "and has been specified as the lower left corner of a cell.\n"
          "It will be adjusted to give the centre of the cell.\n\n"
          "There are 4 cells west-east of size 50.00 and 3 cells south-north of size 50.00.\n\n"
          "The centre-cell point at the south west corner is at  1025.00 west-east, 2025.00 "
          "south-north.\n"
          "The centre-cell point at the north east corner is at  1175.00 west-east, 2125.00 "
          "south-north.\n"
          "\nIf any of these values are wrong you need to adjust the file header."});
  ASSERT_EQ(r.data, 0);
  EXPECT_EQ(r.count, 12);
  for (int32_t j = 0; j < 3; ++j)
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(r.rows.Get(j, i), Cell(i, j));
}

// Each refusal is checked by its code, by the reader staying inactive and by the number of
// messages. The oblong and oversized grids show one even with m_nQuiet set, so quiet does not
// silence them.
TEST(ArcAsciiGrid, HeaderCases) {
  plat::ScopedScriptedMessages messages;
  const std::string rows = "1 2 3\n4 5 6\n";
  struct Case {
    const char* name;
    std::string text;
    int32_t result;
    size_t messages;
  } cases[] = {
      {"four keywords", "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\n" + rows, 15029, 0},
      {"no cell size", "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\nnodata_value -1\n" + rows,
       15029, 0},
      {"oblong cells", "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ndx 25\ndy 30\n" + rows, 15246,
       1},
      {"no data line",
       "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 5\nnodata_value -1\n"
       "dx 5\n",
       15012, 0},
      {"one row", "ncols 3\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 5\n" + rows, 15245, 0},
      {"100000 x 100000",
       "ncols 100000\nnrows 100000\nxllcorner 0\nyllcorner 0\ncellsize 5\n" + rows, 15251, 1},
      {"9000 x 9000, answered No",
       "ncols 9000\nnrows 9000\nxllcorner 0\nyllcorner 0\ncellsize 5\n" + rows, -1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Texts from the case before would otherwise be counted in this one.
    messages->Clear();
    // A No is queued in every round, but only the 9000 x 9000 grid, 81 million cells, is expected
    // to end with -1 because of it; the other cases return an error code.
    messages->QueueAnswer(plat::IdNo);
    CArcGrid g;
    g.m_nQuiet = 1;
    std::istringstream in(k.text);
    EXPECT_EQ(g.ReadHeader(&in), k.result);
    EXPECT_EQ(g.m_active, 0);
    EXPECT_EQ(messages->Messages().size(), k.messages);
  }
  // Empties the list so that it holds just the oblong message, whose full text is compared below;
  // its result code was checked in the table.
  messages->Clear();
  CArcGrid g;
  g.m_nQuiet = 1;
  std::istringstream in("ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ndx 25\ndy 30\n" + rows);
  g.ReadHeader(&in);
  EXPECT_EQ(
      messages->Texts(),
      std::vector<std::string>{"The west-east cell size 25.00 is different from the south-north "
                               "cell size 30.00.\n\nQuorvane cannot convert this file."});
  // A missing stream is answered with an error code of its own.
  CArcGrid none;
  EXPECT_EQ(none.ReadHeader(nullptr), 15243);

  // A cell centre at 1000.5: hundredths, and a title with decimals.
  CArcGrid c;
  c.m_nQuiet = 1;
  // With the centre keywords no half cell is added. 1000.5 is not a whole metre, so the scale
  // becomes 100 and the west edge 100050; the last column is at 1000.5 + 2 * 10 = 1020.5.
  AsciiRead r = ReadAscii(
      c,
      "ncols 3\nnrows 2\nxllcenter 1000.5\nyllcenter 2000\ncellsize 10\nnodata_value -1\n" + rows);
  ASSERT_EQ(r.header, 0);
  EXPECT_EQ(c.m_nCentre, 1);
  EXPECT_EQ(c.m_nCoordinateScale, 100);
  EXPECT_EQ(c.m_nWest100, 100050);
  EXPECT_EQ(c.GetTitle(), "ARC ASCII GRID DATA W=1000.50, S=2000.00, E=1020.50, N=2010.00");
  // Get takes the row from the south first, then the column. The first number in the file is
  // therefore at (1, 0) and the last at (0, 2).
  EXPECT_EQ(r.rows.Get(1, 0), 1);
  EXPECT_EQ(r.rows.Get(0, 2), 6);
}

TEST(ArcAsciiGrid, DecimalsTransformationAndShortRows) {
  plat::ScopedScriptedMessages messages;
  CArcGrid g;
  g.m_nQuiet = 1;
  AsciiRead r =
      ReadAscii(g, "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 10\n1.25 2\n3 4\n");
  ASSERT_EQ(r.header, 0);
  // One value with decimals sets the scale of the whole grid: 1.25 is stored as 125 and the plain
  // 4 as 400.
  EXPECT_EQ(g.m_nValueScale, 100);
  EXPECT_EQ(g.m_nStorageType, 3);
  EXPECT_EQ(r.rows.Get(1, 0), 125);
  EXPECT_EQ(r.rows.Get(0, 1), 400);

  CArcGrid t;
  t.m_nQuiet = 1;
  // The position is shifted by 0.5 east and 100 north. A cell value has 1 added before it is
  // multiplied by 10, so 4 becomes 50; the other order would give 41.
  t.m_Transform = {1, 0.5f, 1.0f, 100.0f, 1.0f, 10.0f, 1.0f};
  r = ReadAscii(t, "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 10\n1 2\n3 4\n");
  ASSERT_EQ(r.header, 0);
  EXPECT_EQ(t.m_nWest, 6);  // 5 + 0.5, then 0.5 added before truncating
  EXPECT_EQ(t.m_nSouth, 105);
  // The origin keeps the centre as it was before the shift, 5, while m_nWest holds the shifted and
  // rounded one.
  EXPECT_EQ(t.m_nOriginEast, 5);
  EXPECT_EQ(r.rows.Get(0, 1), (4 + 1) * 10);

  CArcGrid s;
  s.m_nQuiet = 1;
  // Nine cells are declared and eight given. The header is still accepted, and the shortage shows
  // only when ReadData runs out of numbers.
  r = ReadAscii(s, "ncols 3\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize 10\n1 2 3\n4 5 6\n7 8\n");
  ASSERT_EQ(r.header, 0);
  EXPECT_EQ(r.data, 15248);
}

TEST(ArcAsciiGrid, NoDataCellsKeepTheirNodesOut) {
  plat::ScopedScriptedMessages messages;
  // At cell centres the hole is the only node without a value.
  CArcGrid g;
  g.m_nQuiet = 1;
  // Cells of 20 m from corner 0 have centres at 10, 30 and so on, all whole metres, so each node
  // is one cell. The -9999 of the file has to arrive as the no-data value the rows were allocated
  // with.
  AsciiRead r = ReadAscii(g, AsciiGrid(Header(0, 0, 20, 6, 5), 6, 5, 2, 3));
  ASSERT_EQ(r.header, 0);
  for (int32_t j = 0; j < 5; ++j)
    for (int32_t i = 0; i < 6; ++i)
      EXPECT_EQ(r.rows.Get(j, i), i == 2 && j == 3 ? qvtest::kGridNoData : Cell(i, j))
          << i << "," << j;

  // Off the centres (cells of 25.5 m on a 26 m output) every node whose stencil weighs
  // the hole has none; the others are the bilinear values.
  CArcGrid o;
  o.m_nQuiet = 1;
  // Scale 1 and storage 3 are passed instead of the header's choice. With this storage the values
  // arrive as hundredths, which is why the expected value is multiplied by 100 below.
  r = ReadAscii(o, AsciiGrid(Header(0.25, 0.25, 25.5, 9, 8), 9, 8, 4, 3), 1, 3);
  ASSERT_EQ(r.header, 0);
  qvtest::CellSampler ref{9, 8, 0.25 + 12.75, 0.25 + 12.75, 25.5, 25.5, {}, {}};
  for (int32_t j = 0; j < 8; ++j)
    for (int32_t i = 0; i < 9; ++i) {
      // The sampler is given a real value even for the hole; the flag in missing alone keeps it
      // out.
      ref.values.push_back(Cell(i, j));
      ref.missing.push_back(i == 4 && j == 3);
    }
  int holes = 0;
  for (int32_t j = 0; j < o.m_nRows; ++j)
    for (int32_t i = 0; i < o.m_nColumns; ++i) {
      double want;
      const bool has = ref.At(o.m_nOriginEast + 26.0 * i, o.m_nOriginNorth + 26.0 * j, want);
      holes += !has;
      // Storing whole hundredths may move a value by up to 0.5, and the 1e-6 allows for
      // floating-point noise on top.
      if (has)
        EXPECT_NEAR(r.rows.Get(j, i), want * 100, 0.5 + 1e-6) << i << "," << j;
      else
        EXPECT_EQ(r.rows.Get(j, i), qvtest::kGridNoData) << i << "," << j;
    }
  // A node loses its value when it is less than 25.5 m from the hole's centre in both directions.
  // Nodes 26 m apart fall into that 51 m span once or twice per direction, so 1 to 4 are lost.
  EXPECT_GE(holes, 1);
  EXPECT_LE(holes, 4);
}

TEST(ArcE00Grid, CellCentresOnWholeMetresTakeTheCellsUnchanged) {
  plat::ScopedScriptedMessages messages;
  std::vector<int32_t> cells;
  for (int j = 0; j < 80; ++j)
    for (int i = 0; i < 100; ++i) cells.push_back(Cell(i, j));
  std::istringstream in(qvtest::E00Grid(100, 80, 50, 50, 1000, 2000, cells));
  CArcE00Grid g;
  ASSERT_EQ(g.ReadHeader(&in), 0);
  EXPECT_EQ(g.m_nColumns, 100);
  EXPECT_EQ(g.m_nRows, 80);
  EXPECT_EQ(g.m_nSpacing, 50);
  EXPECT_EQ(g.m_nWest, 1025);
  EXPECT_EQ(g.m_nSouth, 2025);
  // The last centres are 1025 + 99 * 50 and 2025 + 79 * 50, which both happen to be 5975.
  EXPECT_EQ(g.m_nEast, 1025 + 99 * 50);
  EXPECT_EQ(g.GetTitle(), "ARC E00 GRID DATA W=1025, S=2025, E=5975, N=5975");
  ASSERT_EQ(messages->Messages().size(), 1u);
  // rfind with position 0 tests only how the message starts; the text after that is left
  // unchecked.
  EXPECT_EQ(messages->Texts()[0].rfind("There are 100 cells west-east and 80 cells south-north of "
                                       "size 50.00.\n\nThe centre-cell point at the south west "
                                       "corner is at  1025.00 west-east, 2025.00 south-north.\n",
                                       0),
            0u);
  CGridRows rows;
  // The rows need the size read by ReadHeader, so they are allocated between the two calls.
  ASSERT_TRUE(rows.Allocate(g.m_nColumns, g.m_nRows, 2, qvtest::kGridNoData));
  int32_t count = 0;
  ASSERT_EQ(g.ReadData(&in, rows, count), 0);
  EXPECT_EQ(count, 8000);
  for (int j = 0; j < 80; ++j)
    for (int i = 0; i < 100; ++i) ASSERT_EQ(rows.Get(j, i), Cell(i, j));
}

TEST(ArcE00Grid, OblongCellsWithAHoleInterpolateRows) {
  plat::ScopedScriptedMessages messages;
  const int nx = 8, ny = 7, hi = 3, hj = 4;
  std::vector<int32_t> cells;
  // The first centre is the corner plus half a cell: 1000 + 12.5 and 2000 + 15. Nodes are 25 m
  // apart both ways, the shorter side of the cell, so the rows 30 m apart have to be interpolated.
  qvtest::CellSampler ref{nx, ny, 1012.5, 2015, 25, 30, {}, {}};
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const bool hole = i == hi && j == hj;
      cells.push_back(hole ? -2147483647 : Cell(i, j));
      ref.values.push_back(Cell(i, j));
      ref.missing.push_back(hole);
    }
  std::istringstream in(qvtest::E00Grid(nx, ny, 25, 30, 1000, 2000, cells));
  CArcE00Grid g;
  ASSERT_EQ(g.ReadHeader(&in), 0);
  EXPECT_EQ(g.m_nSpacing, 25);
  EXPECT_EQ(g.m_nWest, 1013);  // the centre at 1012.5, raised onto whole metres
  EXPECT_EQ(g.m_nSouth, 2015);
  CGridRows rows;
  ASSERT_TRUE(rows.Allocate(g.m_nColumns, g.m_nRows, 2, qvtest::kGridNoData));
  int32_t count = 0;
  ASSERT_EQ(g.ReadData(&in, rows, count), 0);
  int holes = 0;
  for (int32_t j = 0; j < g.m_nRows; ++j)
    for (int32_t i = 0; i < g.m_nColumns; ++i) {
      double want;
      const bool has = ref.At(g.m_nWest + 25.0 * i, g.m_nSouth + 25.0 * j, want);
      holes += !has;
      // Exact equality holds the reader to adding 0.5 and truncating, which rounds halves up for
      // these positive values.
      if (has)
        EXPECT_EQ(rows.Get(j, i), static_cast<int32_t>(std::trunc(want + 0.5))) << i << "," << j;
      else
        EXPECT_EQ(rows.Get(j, i), qvtest::kGridNoData) << i << "," << j;
    }
  // The hole's centre is at 1087.5, 2135. Columns 1063 and 1088 and rows 2115 and 2140 are near
  // enough to give it weight; row 2165 is exactly one 30 m cell away and gives it none.
  EXPECT_GE(holes, 2);
  EXPECT_LE(holes, 4);
}

TEST(ArcE00Grid, RefusesWhatItCannotRead) {
  plat::ScopedScriptedMessages messages;
  // Six cells fill the 3 x 2 grids as well as the one of a single column and six rows.
  const std::vector<int32_t> cells(6, 1);
  // Numbers out of range and things that are not numbers are told apart: 1e300 and -3e9, which is
  // below the 32-bit minimum of -2147483648, give 15245, whereas NaN gives 15012, the same as a
  // file that stops early.
  struct Case {
    const char* name;
    std::string text;
    int32_t error;
  } cases[] = {
      {"not an export", "ARC  2\n", 15300},
      {"compressed", qvtest::E00Grid(3, 2, 10, 10, 0, 0, cells, "EXP  1"), 15301},
      {"no grid section", "EXP  0 x\nEOS\n", 15245},
      {"one column", qvtest::E00Grid(1, 6, 10, 10, 0, 0, cells), 15245},
      {"ends inside the grid", qvtest::E00Grid(3, 2, 10, 10, 0, 0, cells).substr(0, 60), 15012},
      {"corner beyond the coordinates", qvtest::E00Grid(3, 2, 10, 10, 1e300, 0, cells), 15245},
      {"corner far below them", qvtest::E00Grid(3, 2, 10, 10, 0, -3e9, cells), 15245},
      {"corner that is no number", qvtest::E00Grid(3, 2, 10, 10, NAN, 0, cells), 15012},
      {"columns that are no number",
       "EXP  0 x\nGRD  2\n nan 2\n 1 1\n 0 0\n 3 2\n 1 2\n 3 4\nEOG\n", 15012}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::istringstream in(k.text);
    CArcE00Grid g;
    EXPECT_EQ(g.ReadHeader(&in), k.error);
    EXPECT_EQ(g.m_active, 0);
  }
  CArcE00Grid none;
  EXPECT_EQ(none.ReadHeader(nullptr), 15243);
}

}  // namespace
