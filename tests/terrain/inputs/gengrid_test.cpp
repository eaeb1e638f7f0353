// The generic XYZ grid reader, the rows it fills and the line layouts it shares with the
// arbitrary point reader.
#include "terrain/inputs/formats/gengrid.h"

#include "gridnodata.h"
#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/formats/xyzline.h"

#include "platform/messagebox.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Points of a grid: columns x rows at the spacing from (x0, y0), value f(c, r).
template <typename F>
std::string GridPoints(int32_t columns, int32_t rows, double x0, double y0, double spacing, F f) {
  std::string text;
  char line[128];
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      // Whole values are printed with three decimals too, as in "100.000", and the first test
      // still expects a value scale of 1: the decimal point alone does not make a fraction.
      std::snprintf(line, sizeof line, "%.2f %.2f %.3f\n", x0 + c * spacing, y0 + r * spacing,
                    static_cast<double>(f(c, r)));
      text += line;
    }
  return text;
}

// What one run over a text gave. After a failed header the rows stay unallocated, and data and
// count stay 0.
struct Read {
  int32_t header = 0, data = 0, count = 0;
  CGridRows rows;
};

// Runs the header pass and the data pass on one stream, with the rows allocated in between from
// the header's counts. A coordinateScale of 0 takes the scale the header chose.
Read ReadAll(CGenGrid& g, const std::string& text, double spacing, int32_t coordinateScale = 0) {
  Read r;
  std::istringstream in(text);
  // The header pass works out the counts from the spacing, so it has to be set first.
  g.m_dSpacing = g.m_dSpacing2 = spacing;
  r.header = g.ReadHeader(&in);
  if (r.header != 0) return r;
  const int32_t scale = coordinateScale ? coordinateScale : g.m_nCoordinateScale;
  // The two scales have separate counts; the rows must have the size that goes with the scale
  // handed to ReadData.
  const int32_t nx = scale == 100 ? g.m_nColumns100 : g.m_nColumns;
  const int32_t ny = scale == 100 ? g.m_nRows100 : g.m_nRows;
  // EXPECT, because a gtest ASSERT returns without a value and cannot stand in a function that
  // returns Read.
  EXPECT_TRUE(r.rows.Allocate(nx, ny, g.m_nStorageType, qvtest::kGridNoData));
  // The stream is not rewound here although the header pass has already met the last point:
  // ReadData has to go back to the first one itself.
  r.data = g.ReadData(&in, r.rows, scale, g.m_nStorageType, r.count);
  return r;
}

TEST(GenericXyzGrid, WholeMetreGridPlacesEveryPoint) {
  plat::ScopedScriptedMessages messages;
  CGenGrid g;
  Read r = ReadAll(
      g, GridPoints(5, 4, 1000, 2000, 50, [](int c, int k) { return 100 + 10 * c + k; }), 50);
  ASSERT_EQ(r.header, 0);
  EXPECT_EQ(g.m_nCoordinateScale, 1);
  EXPECT_EQ(g.m_nStorageType, 2);
  EXPECT_EQ(g.m_nValueScale, 1);
  EXPECT_EQ(g.m_nColumns, (1200 - 1000) / 50 + 1);
  EXPECT_EQ(g.m_nRows, 4);
  EXPECT_EQ(g.m_nEast, 1200);
  EXPECT_EQ(g.m_nNorth, 2150);
  EXPECT_EQ(g.m_nOffGrid, 0);
  EXPECT_EQ(g.GetTitle(), "GENERIC GRID DATA W=1000, S=2000, E=1200, N=2150");
  ASSERT_EQ(r.data, 0);
  EXPECT_EQ(r.count, 20);
  for (int32_t k = 0; k < 4; ++k)
    for (int32_t c = 0; c < 5; ++c) EXPECT_EQ(r.rows.Get(k, c), 100 + 10 * c + k);
  EXPECT_TRUE(messages->Messages().empty());
}

TEST(GenericXyzGrid, HundredthsDecimalsAndTitles) {
  plat::ScopedScriptedMessages messages;
  // A west edge at 100.5: the grid is laid out in hundredths, the title has decimals.
  CGenGrid g;
  // Three columns from 100.5 at 10 m end at 120.5. In hundredths the west edge is 10050 and the
  // spacing 1000, both whole numbers.
  Read r =
      ReadAll(g, GridPoints(3, 3, 100.5, 200, 10, [](int c, int k) { return 5.0 * c + k; }), 10);
  ASSERT_EQ(r.header, 0);
  EXPECT_EQ(g.m_nCoordinateScale, 100);
  EXPECT_EQ(g.m_nWest100, 10050);
  EXPECT_EQ(g.m_nSpacing100, 1000);
  EXPECT_EQ(g.GetTitle(), "GENERIC GRID DATA W=100.50, S=200.00, E=120.50, N=220.00");
  for (int32_t k = 0; k < 3; ++k)
    for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(r.rows.Get(k, c), 5 * c + k);

  // One value with a fraction: hundredths in 32 bits, negative depths as well.
  CGenGrid d;
  // One fraction among the six values sets the scale of the whole grid: the plain 7 at column 1 is
  // stored as 700.
  r = ReadAll(
      d,
      GridPoints(3, 2, 0, 0, 25, [](int c, int k) { return c == 2 && k == 1 ? -3.25 : 7.0 * c; }),
      25);
  ASSERT_EQ(r.header, 0);
  EXPECT_EQ(d.m_nValueScale, 100);
  EXPECT_EQ(d.m_nStorageType, 3);
  EXPECT_EQ(r.rows.Get(0, 1), 700);
  EXPECT_EQ(r.rows.Get(1, 2), -324);  // -325 + 0.5, truncated

  // A title line beyond the header lines leaves the title to the default.
  CGenGrid t;
  t.m_nHeaderLines = 1;
  t.m_nTitleLine = 2;
  r = ReadAll(t, "heading\n" + GridPoints(2, 2, 0, 0, 5, [](int, int) { return 1.0; }), 5);
  ASSERT_EQ(r.header, 0);
  EXPECT_EQ(t.GetTitle(), "GENERIC GRID DATA W=0, S=0, E=5, N=5");
  CGenGrid u;
  u.m_nHeaderLines = 2;
  u.m_nTitleLine = 2;
  r = ReadAll(u, "one\nSite heights\n" + GridPoints(2, 2, 0, 0, 5, [](int, int) { return 1.0; }),
              5);
  EXPECT_EQ(u.GetTitle(), "Site heights");
}

TEST(GenericXyzGrid, RoughnessLengths) {
  plat::ScopedScriptedMessages messages;
  CGenGrid g;
  // Set before the header pass, which picks the scale: 10000 for roughness, so 0.03 is stored as
  // 300.
  g.m_nRoughness = 1;
  Read r = ReadAll(g, "0 0 0.03\n10 0 0.00005\n0 10 5\n10 10\n", 10);
  ASSERT_EQ(r.header, 0);
  EXPECT_EQ(g.m_nValueScale, 10000);
  EXPECT_EQ(g.m_nStorageType, 2);
  EXPECT_EQ(r.rows.Get(0, 0), 300);
  EXPECT_EQ(r.rows.Get(0, 1), -9999);  // below one unit: -10000, then rounded
  // 5 times 10000 is 50000, more than 16 bits hold; the stored value stops at 30000.
  EXPECT_EQ(r.rows.Get(1, 0), 30000);
  EXPECT_EQ(r.rows.Get(1, 1), -9999);  // missing: -999 is below one unit too
}

TEST(GenericXyzGrid, MessagesAndErrors) {
  plat::ScopedScriptedMessages messages;
  CGenGrid g;
  // Two blank lines in the middle: one message, the scan goes on.
  Read r = ReadAll(g, "0 0 1\n10 0 2\n\n   \n0 10 3\n10 10 4\n", 10);
  ASSERT_EQ(r.header, 0);
  EXPECT_EQ(g.m_nRows, 2);
  ASSERT_EQ(messages->Texts(), std::vector<std::string>{"There are 2 blank lines in the file."});
  EXPECT_EQ(messages->Messages()[0].icon, plat::Icon::Information);
  messages->Clear();
  // A point off the 10 m grid is reported with the spacing; missing values are -999.
  r = ReadAll(g, "0 0 1\n10 0 2\n0 10 3\n13 10\n", 10);
  ASSERT_EQ(r.header, 0);
  ASSERT_EQ(
      messages->Texts(),
      std::vector<std::string>{"1 points are not on the grid\nbased on a grid spacing of 10.00"});
  // The missing value goes through the same rounding as a height: -999 + 0.5, truncated towards
  // zero, is -998.
  EXPECT_EQ(r.rows.Get(1, 1), -998);
  // Quiet: nothing shown.
  messages->Clear();
  g.m_nQuiet = 1;
  ReadAll(g, "0 0 1\n\n10 0 2\n0 10 3\n13 10\n", 10);
  EXPECT_TRUE(messages->Messages().empty());

  struct Case {
    const char* name;
    std::string text;
    int32_t error;
  } cases[] = {{"empty after the header", "", 15244},
               {"one point", "5 5 1\n", 15245},
               {"one row", "0 0 1\n10 0 1\n20 0 1\n", 15245},
               {"more than 25000 a side", "0 0 1\n99999 99999 1\n", 15251},
               {"no file", "", 15243}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CGenGrid e;
    std::istringstream in(k.text);
    // At 1 m a side of 99999 m needs 100000 columns, over the limit; at 10 m it would need about
    // 10000 and stay below it.
    e.m_dSpacing = e.m_dSpacing2 = k.error == 15251 ? 1 : 10;
    EXPECT_EQ(e.ReadHeader(k.error == 15243 ? nullptr : &in), k.error);
    // The code is kept in m_nError as well as returned, and the reader stays inactive.
    EXPECT_EQ(e.m_nError, k.error);
    EXPECT_EQ(e.m_active, 0);
  }
  // A header line that is missing.
  CGenGrid h;
  h.m_nHeaderLines = 3;
  std::istringstream in("one\ntwo\n");
  EXPECT_EQ(h.ReadHeader(&in), 15012);
}

TEST(GenericXyzGrid, PointsOutsideTheRowsAreDroppedAndCounted) {
  plat::ScopedScriptedMessages messages;
  CGenGrid g;
  g.m_nQuiet = 1;
  g.m_dSpacing = g.m_dSpacing2 = 10;
  std::istringstream header("0 0 1\n10 0 2\n0 10 3\n10 10 4\n");
  ASSERT_EQ(g.ReadHeader(&header), 0);
  // The file changed between the passes: a point beyond every edge.
  std::istringstream data("0 0 1\n10 0 2\n0 10 3\n10 10 4\n-50 0 9\n0 500 9\n40 10 9\n");
  // The rows keep the 2 x 2 size found in the first stream. At 10 m the three extra points would
  // fall in column -5, row 50 and column 4, outside the buffer's cells.
  CGridRows rows;
  ASSERT_TRUE(rows.Allocate(g.m_nColumns, g.m_nRows, 2, qvtest::kGridNoData));
  int32_t count = 0;
  EXPECT_EQ(g.ReadData(&data, rows, 1, 2, count), 0);
  // The count takes in the dropped points: four placed and three outside make 7.
  EXPECT_EQ(count, 7);
  EXPECT_EQ(g.m_nOffGrid, 3);
  EXPECT_EQ(rows.Get(1, 1), 4);
}

TEST(GenericXyzGrid, FixedColumnsAndTransformation) {
  plat::ScopedScriptedMessages messages;
  CGenGrid g;
  g.m_nFixedColumns = 1;
  g.m_nEastField = 1, g.m_nEastLast = 6;
  g.m_nNorthField = 7, g.m_nNorthLast = 12;
  g.m_nValueField = 13, g.m_nValueLast = 16;
  // An easting is multiplied before its offset is added, 100 * 2 + 100 = 300, while a value has
  // its offset added first: (12 + 1) * 2 = 26, not 25.
  g.m_Transform = {1, 100.0f, 2.0f, -50.0f, 1.0f, 2.0f, 1.0f};
  Read r =
      ReadAll(g, "   100   200  12\n   110   200  13\n   100   210  14\n   110   210  15\n", 10);
  ASSERT_EQ(r.header, 0);
  // Extents transformed, truncated; origin in the file's coordinates.
  EXPECT_EQ(g.m_nWest, 300);
  EXPECT_EQ(g.m_nEast, 320);
  EXPECT_EQ(g.m_nSouth, 150);
  EXPECT_EQ(g.m_nOriginEast, 100);
  EXPECT_EQ(r.rows.Get(0, 0), (12 + 1) * 2);
  EXPECT_EQ(r.rows.Get(1, 1), (15 + 1) * 2);
}

TEST(GridRows, BoundsTypesAndCeiling) {
  CGridRows rows;
  EXPECT_FALSE(rows.Allocate(0, 5, 2, 0));
  EXPECT_FALSE(rows.Allocate(25001, 5, 2, 0));
  EXPECT_FALSE(rows.Allocate(5, 5, 4, 0));
  ASSERT_TRUE(rows.Allocate(3, 2, 2, -999));
  EXPECT_EQ(rows.RowLength(), 3 + CGridRows::kSpare16);
  for (auto [r, c] : {std::pair{-1, 0}, std::pair{2, 0}, std::pair{0, -1}, std::pair{0, 3}})
    EXPECT_FALSE(rows.Set(r, c, 1));
  // In 16 bits a value that is too large is cut to 32767 and Set still returns true; the false
  // results above are for cells outside the rows.
  EXPECT_TRUE(rows.Set(1, 2, 70000));
  EXPECT_EQ(rows.Get(1, 2), 32767);
  EXPECT_EQ(rows.Get(0, 0), -999);
  EXPECT_EQ(rows.Row16(0)[3 + CGridRows::kSpare16 - 1], -999);
  // Allocating again drops the old contents and changes the cell type: with type 3 the same 70000
  // fits.
  ASSERT_TRUE(rows.Allocate(3, 2, 3, -99900));
  EXPECT_TRUE(rows.Set(0, 0, 70000));
  EXPECT_EQ(rows.Get(0, 0), 70000);
  EXPECT_EQ(rows.Get(1, 1), -99900);
}

TEST(XyzLine, FieldsAndColumns) {
  double v[3];
  CXYZLayout fields;
  // Fields count from 1, and a comma, a tab or a run of spaces ends one: id, 100.5, 200, x and 7
  // are fields 1 to 5.
  fields.first[0] = 2, fields.first[1] = 3, fields.first[2] = 5;
  EXPECT_EQ(ParseXYZLine("id,100.5\t200  x 7", fields, -999, v), 0);
  EXPECT_DOUBLE_EQ(v[0], 100.5);
  EXPECT_DOUBLE_EQ(v[1], 200);
  EXPECT_DOUBLE_EQ(v[2], 7);
  // Field 5 is absent: the third number takes the missing value passed in, and the result is 4
  // instead of 0.
  EXPECT_EQ(ParseXYZLine("id 1 2", fields, -999, v), 4);
  EXPECT_EQ(v[2], -999);
  // "nan" and "inf" are read as 0 and marked: such a line gives no point.
  EXPECT_EQ(ParseXYZLine("id 1 nan x inf", fields, -999, v), kNoNumber);
  EXPECT_EQ(v[1], 0);
  EXPECT_EQ(v[2], 0);
  EXPECT_EQ(ParseXYZLine("id 1 2 x Infinity", fields, -999, v), kNoNumber);
  EXPECT_EQ(ParseXYZLine("id 1 2 x none", fields, -999, v), 0);
  CXYZLayout columns;
  columns.fixedColumns = true;
  columns.first[0] = 1, columns.last[0] = 4;
  columns.first[1] = 5, columns.last[1] = 8;
  columns.first[2] = 9, columns.last[2] = 12;
  // Columns 9 to 12 hold " 7.5"; the final 0 stands in column 13 and is not read.
  EXPECT_EQ(ParseXYZLine(" 100 200 7.50", columns, -999, v), 0);
  EXPECT_DOUBLE_EQ(v[2], 7.5);
  EXPECT_EQ(ParseXYZLine(" 100 200 inf ", columns, -999, v), kNoNumber);
}

}  // namespace
