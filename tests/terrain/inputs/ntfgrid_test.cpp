// NTF height grids of Great Britain (layouts A and C) and Northern Ireland (layout B),
// written by a fixture writer that knows only the record layouts, read back node for node;
// and the records that would reach beyond their grid.
#include "gridnodata.h"
#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/formats/ntfgbgrid.h"
#include "terrain/inputs/formats/ntfnigrid.h"

#include "platform/messagebox.h"
#include "tests/terrain/inputs/ntfgridwriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvtest::NtfGridWriter;

// A smooth field of file units at column c and row r (both from 0, row 0 south).
int32_t FileValue(int32_t c, int32_t r) { return 1000 + 37 * c - 11 * r + (c * r) % 17; }

// A Great Britain DTM data set (layout A) of the size, heights in decimetres (multiplier
// 0.1), one column record a column.
std::string DtmDataSet(int32_t columns, int32_t rows) {
  NtfGridWriter w;
  w.Volume("OS PROFILE DTM TEST");
  w.Database("PROFILE_DTM");
  w.Section("NT00SW", 100, 320000, 600000, 0, 0, 10000, 10000);
  w.GridHeaderA(columns, rows);
  for (int32_t c = 0; c < columns; ++c) {
    std::vector<int32_t> column;
    for (int32_t r = 0; r < rows; ++r) column.push_back(FileValue(c, r));
    w.ColumnA(c + 1, column, rows);
  }
  w.End();
  return w.text;
}

// The section header of the other Great Britain products, with its extent.
void SectionC(NtfGridWriter& w, int32_t x0, int32_t y0) {
  w.Line("07",
         NtfGridWriter::Pad("NT00", 44) + NtfGridWriter::Num(x0, 10) + NtfGridWriter::Num(y0, 10),
         true);
  w.Line("00",
         NtfGridWriter::Num(0, 10) + NtfGridWriter::Num(0, 10) + NtfGridWriter::Num(5000, 10) +
             NtfGridWriter::Num(5000, 10),
         false);
}

// Heights that fit the four-character fields of the old DTM lines.
int32_t Metres4(int32_t c, int32_t r) { return 100 + 37 * c + (13 * r) % 800; }

int32_t Metres(int32_t dm) { return static_cast<int32_t>(std::trunc(dm * 0.1 + 0.5)); }

TEST(NtfGreatBritainGrid, LayoutAGivesTheGridBack) {
  plat::ScopedScriptedMessages messages;
  // 401 x 401 is the Profile DTM tile; a small one checks the values of short columns.
  for (int32_t size : {401, 7}) {
    SCOPED_TRACE(size);
    std::istringstream in(DtmDataSet(size, size + 3));
    CNTFGBGrid r;
    ASSERT_EQ(r.ReadHeader(&in), 0);
    EXPECT_EQ(r.m_nGridColumns, size);
    EXPECT_EQ(r.m_nGridRows, size + 3);
    EXPECT_EQ(r.m_nProduct, 1);
    EXPECT_EQ(r.m_nXMin, 320000);
    EXPECT_EQ(r.m_nYMax, 610000);
    EXPECT_EQ(r.m_strTile, "NT00SW");
    EXPECT_EQ(r.m_strTitle.substr(0, 19), "OS PROFILE DTM TEST");
    CGridRows rows;
    ASSERT_TRUE(rows.Allocate(size, size + 3, 2, qvtest::kGridNoData));
    int32_t count = 0;
    ASSERT_EQ(r.ReadData(rows, count), 0);
    EXPECT_EQ(count, size);
    for (int32_t y = 0; y < size + 3; ++y)
      for (int32_t x = 0; x < size; ++x)
        ASSERT_EQ(rows.Get(y, x), Metres(FileValue(x, y))) << x << "," << y;
  }
}

TEST(NtfGreatBritainGrid, LayoutCColumnAndRowRecords) {
  plat::ScopedScriptedMessages messages;
  const int32_t columns = 25, rows = 30;
  // Column records (direction 1), then the same grid as row records with the direction
  // digits 0 and 2, which both mean rows.
  for (char direction : {'1', '0', '2'}) {
    SCOPED_TRACE(direction);
    NtfGridWriter w;
    w.Volume("OS PANORAMA");
    w.Database("LANDFORM_PANORAMA");
    SectionC(w, 300000, 700000);
    w.GridHeaderC(columns, rows, 300000, 700000);
    if (direction == '1') {
      for (int32_t c = 0; c < columns; ++c) {
        std::vector<int32_t> v;
        for (int32_t r = 0; r < rows; ++r) v.push_back(FileValue(c, r));
        w.RecordC(c + 1, c + 1, 1, rows, direction, v);
      }
    } else {
      for (int32_t r = 0; r < rows; ++r) {
        std::vector<int32_t> v;
        for (int32_t c = 0; c < columns; ++c) v.push_back(FileValue(c, r));
        w.RecordC(1, columns, r + 1, r + 1, direction, v);
      }
    }
    w.End();
    std::istringstream in(w.text);
    CNTFGBGrid reader;
    ASSERT_EQ(reader.ReadHeader(&in), 0);
    EXPECT_EQ(reader.m_nProduct, 2);
    EXPECT_EQ(reader.m_nXOrigin, 300000);
    CGridRows g;
    ASSERT_TRUE(g.Allocate(columns, rows, 2, qvtest::kGridNoData));
    int32_t count = 0;
    ASSERT_EQ(reader.ReadData(g, count), 0);
    EXPECT_EQ(count, direction == '1' ? columns : rows);
    for (int32_t y = 0; y < rows; ++y)
      for (int32_t x = 0; x < columns; ++x) ASSERT_EQ(g.Get(y, x), FileValue(x, y));
  }
}

TEST(NtfGreatBritainGrid, OldDtmLinesWithoutEndMarksHold401Values) {
  plat::ScopedScriptedMessages messages;
  NtfGridWriter w;
  w.endMarks = false;
  w.Volume("OLD DTM");
  w.Database("OLD_DTM");
  SectionC(w, 200000, 300000);
  w.GridHeaderC(3, 401, 200000, 300000);
  for (int32_t c = 0; c < 3; ++c) {
    std::vector<int32_t> v;
    for (int32_t r = 0; r < 401; ++r) v.push_back(Metres4(c, r));
    // The count line is missing: the first line after the record already holds values.
    w.RecordC(c + 1, c + 1, 1, 401, '1', v, false);
  }
  w.End();
  std::istringstream in(w.text);
  CNTFGBGrid r;
  ASSERT_EQ(r.ReadHeader(&in), 0);
  EXPECT_EQ(r.m_nError, CNTFormat::errNoEndMark);
  CGridRows g;
  ASSERT_TRUE(g.Allocate(3, 401, 2, qvtest::kGridNoData));
  int32_t count = 0;
  ASSERT_EQ(r.ReadData(g, count), 0);
  EXPECT_EQ(count, 3);
  for (int32_t y = 0; y < 401; ++y)
    for (int32_t x = 0; x < 3; ++x) ASSERT_EQ(g.Get(y, x), Metres4(x, y)) << x << "," << y;
}

// Four tiles of 5 x 4 points at 50 m, 2 x 2, each row a record of decimetres.
std::string NorthernIreland(int32_t lastColumnOfFirstRecord = 5) {
  NtfGridWriter w;
  w.Volume("OSNI DTM");
  for (int32_t ty = 0; ty < 2; ++ty) {
    for (int32_t tx = 0; tx < 2; ++tx) {
      const int32_t swE = 100000 + tx * 250, swN = 200000 + ty * 200;
      w.TileB("T" + std::to_string(ty * 2 + tx), 5, 4, swE, swN, swE + 200, swN + 150);
      for (int32_t r = 0; r < 4; ++r) {
        std::vector<int32_t> dm;
        const int32_t last = tx == 0 && ty == 0 && r == 0 ? lastColumnOfFirstRecord : 5;
        for (int32_t c = 0; c < last; ++c) dm.push_back(FileValue(tx * 5 + c, ty * 4 + r) * 10 + c);
        w.RecordB(1, last, r + 1, r + 1, dm);
      }
    }
  }
  w.End();
  return w.text;
}

TEST(NtfNorthernIrelandGrid, FourTilesMergeIntoOneGrid) {
  plat::ScopedScriptedMessages messages;
  std::istringstream in(NorthernIreland());
  CNTFNIGrid r;
  ASSERT_EQ(r.ReadHeader(&in), 0);
  EXPECT_EQ(r.m_nEastSpacing, 50);
  EXPECT_EQ(r.m_nNorthSpacing, 50);
  EXPECT_EQ(r.m_nColumns, 10);
  EXPECT_EQ(r.m_nRows, 8);
  EXPECT_EQ(r.m_nXMin, 100000);
  EXPECT_EQ(r.m_nYMin, 200000);
  EXPECT_EQ(r.m_nXMax, 100450);
  EXPECT_EQ(r.m_nYMax, 200350);
  CGridRows g;
  ASSERT_TRUE(g.Allocate(10, 8, 2, qvtest::kGridNoData));
  int32_t count = 0;
  ASSERT_EQ(r.ReadData(&in, g, count), 0);
  EXPECT_EQ(count, 4 * 20);
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 10; ++x) {
      // Decimetres to metres, halves going up: within the 0.1 m of the file's rounding.
      const int32_t dm = FileValue(x, y) * 10 + x % 5;
      ASSERT_EQ(g.Get(y, x), Metres(dm)) << x << "," << y;
      EXPECT_LE(std::fabs(g.Get(y, x) - dm / 10.0), 0.5);
    }
  }
}

// Records that would write outside their grid, and grids too large to hold.
TEST(NtfGridMends, RecordsOutsideTheirGridAndHugeHeaders) {
  plat::ScopedScriptedMessages messages;
  const std::vector<int32_t> five = {10, 20, 30, 40, 50};
  struct Case {
    const char* name;
    int32_t column;
    int64_t announced;
    int32_t expected;
  } cases[] = {{"column 0", 0, 5, CNTFormat::errOutsideGrid},
               {"column past the last", 4, 5, CNTFormat::errOutsideGrid},
               {"more values than rows", 2, 9, CNTFormat::errOutsideGrid},
               {"negative count", 2, -3, CNTFormat::errOutsideGrid},
               {"five values of eight rows", 2, 5, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    NtfGridWriter w;
    w.Volume("MENDS");
    w.Database("PROFILE_DTM");
    w.Section("NT00SW", 1000, 0, 0, 0, 0, 100, 100);
    w.GridHeaderA(3, 8);
    w.ColumnA(k.column, five, k.announced);
    w.End();
    std::istringstream in(w.text);
    CNTFGBGrid r;
    ASSERT_EQ(r.ReadHeader(&in), 0);
    CGridRows g;
    ASSERT_TRUE(g.Allocate(3, 8, 2, qvtest::kGridNoData));
    int32_t count = 0;
    EXPECT_EQ(r.ReadData(g, count), k.expected);
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 3; ++x) {
        const bool placed = k.expected == 0 && x == 1 && y < 5;
        EXPECT_EQ(g.Get(y, x), placed ? five[static_cast<size_t>(y)] : qvtest::kGridNoData)
            << x << "," << y;
      }
  }

  // Northern Ireland: a record reaching past its tile's last column.
  {
    std::istringstream in(NorthernIreland(6));
    CNTFNIGrid r;
    EXPECT_EQ(r.ReadHeader(&in), CNTFormat::errOutsideGrid);
  }

  // Headers of 100 000 x 100 000 points are refused before anything is allocated.
  messages->Clear();
  {
    NtfGridWriter w;
    w.Volume("HUGE");
    w.Database("PROFILE_DTM");
    w.Section("NT00SW", 1000, 0, 0, 0, 0, 100, 100);
    w.GridHeaderA(100000, 100000);
    w.End();
    std::istringstream in(w.text);
    CNTFGBGrid r;
    EXPECT_EQ(r.ReadHeader(&in), 15251);
    EXPECT_EQ(r.m_active, 0);
    ASSERT_EQ(messages->Messages().size(), 1u);
    EXPECT_NE(messages->Messages()[0].text.find("100000 points west-east and 100000 points"),
              std::string::npos);
  }
  {
    NtfGridWriter w;
    w.Volume("HUGE NI");
    w.TileB("T0", 5, 4, 0, 0, 200, 150);
    w.TileB("T1", 5, 4, 9000000, 9000000, 9000200, 9000150);
    w.End();
    std::istringstream in(w.text);
    CNTFNIGrid r;
    EXPECT_EQ(r.ReadHeader(&in), 15251);
  }
}

TEST(NtfGreatBritainGrid, GridRecordBeforeTheHeadersIsRefused) {
  plat::ScopedScriptedMessages messages;
  NtfGridWriter w;
  w.Volume("EARLY");
  w.Database("PROFILE_DTM");
  w.GridHeaderA(3, 3);
  w.ColumnA(1, {1, 2, 3}, 3);
  w.End();
  std::istringstream in(w.text);
  CNTFGBGrid r;
  EXPECT_EQ(r.ReadHeader(&in), CNTFormat::errBeforeSection);
}

TEST(NtfGridRecords, ContinuationLinesAndNorthEastCorner) {
  plat::ScopedScriptedMessages messages;
  // A layout A record of 401 values: 12 on its own line, 389 on 26 more (25 of 15, 1 of 14).
  NtfGridWriter w;
  std::vector<int32_t> v(401);
  for (int32_t i = 0; i < 401; ++i) v[static_cast<size_t>(i)] = i;
  w.ColumnA(1, v, 401);
  EXPECT_EQ(std::count(w.text.begin(), w.text.end(), '\n'), 27);
  CNTFormat f;
  f.m_nProduct = 1;
  f.m_nGridColumns = 1;
  f.m_nGridRows = 401;
  f.m_dZMultiplier = 1.0;
  std::istringstream in(w.text);
  f.m_pFile = &in;
  ASSERT_EQ(f.ReadRecord(), 51);
  ASSERT_EQ(f.ReadGridRecord(), 0);
  ASSERT_EQ(f.m_pGridValues.size(), 401u);
  for (int32_t i = 0; i < 401; ++i) EXPECT_EQ(f.m_pGridValues[static_cast<size_t>(i)], i);

  // A Northern Ireland grid header whose corner line is missing keeps the corner before.
  NtfGridWriter h;
  h.TileB("T9", 5, 4, 1000, 2000, 1200, 2150);
  std::string header = h.text.substr(0, h.text.find('\n') + 1);
  CNTFormat ni;
  ni.m_nVariant = CNTFormat::NorthernIreland;
  ni.m_nXMax = 77, ni.m_nYMax = 88;
  std::istringstream hin(header);
  ni.m_pFile = &hin;
  ASSERT_EQ(ni.ReadRecord(), 50);
  ni.ReadGridHeader();
  EXPECT_EQ(ni.m_nXMin, 1000);
  EXPECT_EQ(ni.m_nXMax, 77);
  EXPECT_EQ(ni.m_nYMax, 88);
}

}  // namespace
