// Boundaries applied to rows in memory: the stored value of each data type in set and add
// mode (rounding, saturation, holes), overlapping boundaries, and the boundary file read
// with its refusals.
#include "gridviewer/heightmodification.h"

#include "platform/messagebox.h"
#include "terrain/contours/mapconlist.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A closed square boundary with its level and height, extents computed.
void AddSquare(CMapConList& set, double x0, double y0, double x1, double y1, double level,
               double height) {
  // The contour is built with a count of 5 and its coordinates are filled in afterwards, so both
  // lists must hold exactly five values. The first corner is repeated at the end to close the
  // ring.
  auto c = std::make_unique<CMapContour>(level, height, 5, CMapConList::ctRegion);
  c->m_Eastings = {x0, x1, x1, x0, x0};
  c->m_Northings = {y0, y0, y1, y1, y0};
  // The extents are worked out from the coordinates, so this has to follow both assignments. The
  // set takes ownership in the next step, and tests reach the contour through GetContour from then
  // on.
  c->CalcExtents();
  set.AddContour(std::move(c));
}

// Marks the set as region boundaries and hands the same set back, so the call can be nested inside
// AddSquare.
CMapConList& BoundarySet(CMapConList& set) {
  set.m_nDataType = CMapConList::dtBoundary;
  set.m_nContourType = CMapConList::ctRegion;
  return set;
}

// One row of values of type T over x = 0, 10, 20, ... at y = 0.
template <typename T>
struct OneRow {
  // The rows member holds raw pointers into values, x, y and row of this same object. An instance
  // therefore has to stay where it was built: a copy would still point at the members of the first
  // one, and growing a vector would leave a dangling pointer.
  std::vector<T> values;
  std::vector<float> x, y{0.0f};
  void* row;
  HeightModRows rows;
  // The data type must match T, because the rows travel as void pointers and nothing here checks
  // it. The no-data value is given as stored, not in metres.
  OneRow(std::vector<T> v, int dataType, double factor, T noData) : values(std::move(v)) {
    for (size_t i = 0; i < values.size(); ++i) x.push_back(static_cast<float>(10 * i));
    row = values.data();
    rows.dataType = dataType;
    rows.rows = &row;
    rows.nx = static_cast<int32_t>(values.size());
    rows.ny = 1;
    rows.xAxis = x.data();
    rows.yAxis = y.data();
    rows.valueFactor = factor;
    rows.hasNoData = true;
    // Copied byte for byte, so the raw no-data value has the width and representation of T.
    std::memcpy(rows.rawNoData, &noData, sizeof noData);
  }
};

TEST(HeightModification, StoredValueByTypeAndMode) {
  const struct {
    const char* name;
    int dataType;
    double factor;
    int32_t mode;
    // Cell and expected are stored units, height is in metres. At factor 10 a height of 2.36
    // becomes 23.6 and is stored as 24. At factor 100 a height of 1.234 adds 123, so 12345 becomes
    // 12468. Setting 5000 m at factor 10 asks for 50000, which a 16-bit cell holds as 32767. A
    // cell of -999 stands for a hole in each of the data types.
    double cell, height, expected;
  } cases[] = {
      {"16-bit factor 10 set 2.36 rounds to 24", 2, 10, kHeightModSet, 500, 2.36, 24},
      {"negative height rounds away from zero", 2, 1, kHeightModSet, 100, -0.8, -1},
      {"negative half rounds away from zero", 2, 1, kHeightModSet, 100, -2.5, -3},
      {"add", 2, 1, kHeightModAdd, 100, 20, 120},
      {"add saturates at the top", 2, 1, kHeightModAdd, 32760, 20, 32767},
      {"add saturates at the bottom", 2, 1, kHeightModAdd, -32760, -20, -32768},
      {"set saturates", 2, 10, kHeightModSet, 0, 5000, 32767},
      {"add leaves a hole", 2, 1, kHeightModAdd, -999, 20, -999},
      {"set fills a hole", 2, 1, kHeightModSet, -999, 20, 20},
      {"32-bit factor 100 add", 3, 100, kHeightModAdd, 12345, 1.234, 12468},
      {"32-bit add saturates", 3, 1, kHeightModAdd, 2147483600.0, 100, 2147483647.0},
      {"32-bit add leaves a hole", 3, 100, kHeightModAdd, -999, 5, -999},
      {"float set", 4, 1, kHeightModSet, 7.5, 2.25, 2.25},
      {"float add", 4, 1, kHeightModAdd, 7.5, 2.25, 9.75},
      {"float add leaves a hole", 4, 1, kHeightModAdd, -999, 2.25, -999},
      {"double add", 5, 1, kHeightModAdd, 7.5, 0.125, 7.625},
      {"double set over a hole", 5, 1, kHeightModSet, -999, 0.125, 0.125},
  };
  CMapConList set;
  // Spans x from -5 to 15, so the columns at 0 and 10 are inside and the one at 20 is not. The
  // height of 0 is only a placeholder that each case overwrites.
  AddSquare(BoundarySet(set), -5, -5, 15, 5, 0.3, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    set.GetContour(0)->m_dValue2 = c.height;
    double got = 0;
    int64_t changed = 0;
    // Column 0 lies inside, column 2 (x = 20) outside and keeps its value.
    switch (c.dataType) {
      case 2: {
        OneRow<int16_t> g({int16_t(c.cell), int16_t(c.cell), 11}, 2, c.factor, -999);
        changed = ApplyHeightModification(set, c.mode, false, g.rows);
        got = g.values[0];
        EXPECT_EQ(g.values[2], 11);
        break;
      }
      case 3: {
        OneRow<int32_t> g({int32_t(c.cell), int32_t(c.cell), 11}, 3, c.factor, -99900);
        // The table writes a hole as -999, but at factor 100 a hole of -999 m is stored as -99900.
        // It is swapped in here and swapped back when the result is read, so the comparison below
        // needs no special case.
        if (c.cell == -999) g.values[0] = g.values[1] = -99900;
        changed = ApplyHeightModification(set, c.mode, false, g.rows);
        got = g.values[0] == -99900 ? -999 : g.values[0];
        EXPECT_EQ(g.values[2], 11);
        break;
      }
      case 4: {
        OneRow<float> g({float(c.cell), float(c.cell), 11}, 4, c.factor, -999.0f);
        changed = ApplyHeightModification(set, c.mode, false, g.rows);
        got = g.values[0];
        EXPECT_EQ(g.values[2], 11.0f);
        break;
      }
      case 5: {
        OneRow<double> g({c.cell, c.cell, 11}, 5, c.factor, -999.0);
        changed = ApplyHeightModification(set, c.mode, false, g.rows);
        got = g.values[0];
        EXPECT_EQ(g.values[2], 11.0);
        break;
      }
    }
    EXPECT_DOUBLE_EQ(got, c.expected);
    // The return value counts cells, and two lie inside. In add mode the result equals the
    // starting cell only in the hole cases, where nothing is counted.
    EXPECT_EQ(changed, c.expected == c.cell && c.mode == kHeightModAdd ? 0 : 2);
  }
}

TEST(HeightModification, ByteGridsStayAndRoughnessTakesTheLevel) {
  CMapConList set;
  // Level and height differ widely, so a result shows at once which of the two was used.
  AddSquare(BoundarySet(set), -5, -5, 15, 5, 0.3, 40);
  // Both cells lie inside the square, yet data type 1 is left untouched and the count is 0.
  OneRow<uint8_t> bytes({5, 5}, 1, 1, 0);
  EXPECT_EQ(ApplyHeightModification(set, kHeightModSet, false, bytes.rows), 0);
  EXPECT_EQ(bytes.values[0], 5);
  // A roughness grid of scale 10000 takes 0.3 m, not the 40 m height.
  OneRow<int16_t> rough({300, 300}, 2, 10000, -1);
  ApplyHeightModification(set, kHeightModSet, true, rough.rows);
  // 0.3 times 10000 is 3000. Had the height been used, 400000 would not fit and the cell would end
  // at 32767.
  EXPECT_EQ(rough.values[0], 3000);
  double h = 0;
  // The second argument selects the level when true and the height when false, the same choice the
  // third argument of ApplyHeightModification makes.
  ASSERT_TRUE(FindBoundaryHeight(&set, true, 0, 0, h));
  EXPECT_EQ(h, 0.3);
  ASSERT_TRUE(FindBoundaryHeight(&set, false, 0, 0, h));
  EXPECT_EQ(h, 40);
}

TEST(HeightModification, LastOfOverlappingBoundariesWinsAndLinesCountAsInside) {
  CMapConList set;
  BoundarySet(set);
  AddSquare(set, 0, 0, 30, 30, 0, 10);
  // Overlaps the first square from 20 to 30 both ways. The order of adding matters, since the
  // later boundary decides there.
  AddSquare(set, 20, 20, 50, 50, 0, 20);
  const struct {
    double x, y;
    bool found;
    // The point (30, 10) lies on the right edge of the first square and (20, 20) on a corner of
    // the second, and both count as inside. The point (40, 10) is within the overall extents of
    // the pair but in neither square, so it must not be found.
    double height;
  } points[] = {
      {10, 10, true, 10}, {25, 25, true, 20}, {40, 40, true, 20}, {30, 10, true, 10},
      {20, 20, true, 20}, {60, 60, false, 0}, {40, 10, false, 0},
  };
  for (const auto& p : points) {
    double h = -1;
    EXPECT_EQ(FindBoundaryHeight(&set, false, p.x, p.y, h), p.found) << p.x << "," << p.y;
    if (p.found) {
      EXPECT_EQ(h, p.height) << p.x << "," << p.y;
    }
  }
  double none = 0;
  // A null set is valid input and simply finds nothing.
  EXPECT_FALSE(FindBoundaryHeight(nullptr, false, 10, 10, none));

  // A 6 x 6 grid at 10 m: the rows agree with the point look-up everywhere.
  for (int32_t mode : {kHeightModSet, kHeightModAdd}) {
    std::vector<std::vector<int16_t>> values(6, std::vector<int16_t>(6, 100));
    std::vector<void*> table;
    for (auto& r : values) table.push_back(r.data());
    std::vector<float> axis{0, 10, 20, 30, 40, 50};
    // The factor keeps its default, and the expected values below rely on one stored unit per
    // metre.
    HeightModRows rows;
    rows.dataType = 2;
    rows.rows = table.data();
    rows.nx = rows.ny = 6;
    rows.xAxis = rows.yAxis = axis.data();
    ApplyHeightModification(set, mode, false, rows);
    for (int j = 0; j < 6; ++j)
      for (int i = 0; i < 6; ++i) {
        double h = 0;
        const bool in = FindBoundaryHeight(&set, false, axis[i], axis[j], h);
        // Add mode also takes only the last boundary at a point. At (20, 20) the result is 100 +
        // 20 = 120, not 130 from adding both heights.
        const int expected = !in ? 100 : mode == kHeightModSet ? int(h) : 100 + int(h);
        EXPECT_EQ(values[j][i], expected) << mode << " " << i << "," << j;
      }
  }
}

// The rows, modified row by row, against the point look-up (PointInPolygon per point) for
// shapes whose vertices and edges fall on grid rows and columns, a bow tie that crosses
// itself, a spike narrower than a cell, and axes that do not ascend.
// A 16-bit plane of rows over the axes, lent through table.
HeightModRows LendRows(std::vector<std::vector<int16_t>>& values, const std::vector<float>& xs,
                       const std::vector<float>& ys, std::vector<void*>& table) {
  // The result owns nothing. The values, both axes and the table must outlive it and must not be
  // resized while it is in use.
  table.clear();
  for (auto& r : values) table.push_back(r.data());
  HeightModRows rows;
  rows.dataType = 2;
  rows.rows = table.data();
  rows.nx = int32_t(xs.size());
  rows.ny = int32_t(ys.size());
  rows.xAxis = xs.data();
  rows.yAxis = ys.data();
  return rows;
}

TEST(HeightModification, RowsAgreeWithThePointLookUpOnAwkwardShapes) {
  auto add = [](CMapConList& set, std::vector<double> x, std::vector<double> y, double h) {
    // The point count is read from x here, before the vector is moved into the contour; afterwards
    // its size could not be relied on.
    auto c = std::make_unique<CMapContour>(0.0, h, int32_t(x.size()), CMapConList::ctRegion);
    c->m_Eastings = std::move(x);
    c->m_Northings = std::move(y);
    c->CalcExtents();
    set.AddContour(std::move(c));
  };
  CMapConList set;
  BoundarySet(set);
  // Unlike the rings from AddSquare, none of these repeats its first point, so both ways of
  // testing a point have to treat the edge from the last vertex back to the first alike.
  add(set, {10, 50, 50, 30, 30, 10}, {10, 10, 40, 40, 20, 20}, 1);  // on the lines
  add(set, {0, 80, 0, 80}, {0, 60, 60, 0}, 2);                      // bow tie
  add(set, {35, 37.5, 40, 37.5}, {0, 90, 0, 30}, 3);                // a thin spike
  add(set, {20, 40, 60, 40}, {50, 30, 50, 70}, 4);                  // diamond on points
  // The sides at x = 5.5 and 75.25 fall between grid columns, while y = 45, 50 and 55 fall on grid
  // rows. The closing edge runs back over part of the left side.
  add(set, {5.5, 75.25, 75.25, 5.5, 5.5, 40, 40, 5.5}, {45, 45, 55, 55, 50, 50, 52.5, 52.5}, 5);
  for (bool ascending : {true, false}) {
    SCOPED_TRACE(ascending ? "ascending axes" : "axes not ascending");
    std::vector<float> xs, ys;
    for (int i = 0; i <= 90; i += 5) xs.push_back(float(i));
    for (int j = 0; j <= 70; j += 5) ys.push_back(float(j));
    // Exchanges the columns at 15 and 35, so the columns between two x values are no longer one
    // unbroken run of indexes. The y axis stays ascending.
    if (!ascending) std::swap(xs[3], xs[7]);
    std::vector<std::vector<int16_t>> values(ys.size(), std::vector<int16_t>(xs.size(), 100));
    std::vector<void*> table;
    const HeightModRows rows = LendRows(values, xs, ys, table);
    int64_t expectedChanged = 0;
    std::vector<std::vector<int>> expected(ys.size(), std::vector<int>(xs.size(), 100));
    for (size_t j = 0; j < ys.size(); ++j)
      for (size_t i = 0; i < xs.size(); ++i) {
        double h = 0;
        // The cells start at 100 and the heights run from 1 to 5, so a cell that was wrongly
        // changed or wrongly left cannot go unnoticed. A point covered by several shapes is
        // counted once.
        if (FindBoundaryHeight(&set, false, xs[i], ys[j], h)) {
          expected[j][i] = int(h);
          ++expectedChanged;
        }
      }
    EXPECT_EQ(ApplyHeightModification(set, kHeightModSet, false, rows), expectedChanged);
    for (size_t j = 0; j < ys.size(); ++j)
      for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_EQ(values[j][i], expected[j][i]) << xs[i] << "," << ys[j];
    // Guards against both sides agreeing that nothing is inside: the plane has 19 x 15 = 285
    // points, and more than 100 of them must be covered.
    EXPECT_GT(expectedChanged, 100);
  }
}

TEST(HeightModification, AllCoresGiveWhatOneCoreGives) {
  // Overlapping rings over a plane of many row bands, in add mode so the order counts.
  CMapConList set;
  BoundarySet(set);
  for (int k = 0; k < 40; ++k) {
    // The remainders scatter the centres over the plane, with radii from 30 to 66 before the
    // wobble. Some rings reach past the edge of the grid, such as the first, which is centred on
    // its corner.
    const double cx = 37.0 * ((k * 7) % 23), cy = 29.0 * ((k * 11) % 19), r = 30 + 9 * (k % 5);
    // Heights run from -4 to 9.65 in steps of 0.35, which is 3.5 stored units at factor 10. Taking
    // the wrong ring in an overlap therefore changes the stored value.
    auto c = std::make_unique<CMapContour>(0.0, 0.35 * k - 4, 24, CMapConList::ctRegion);
    for (int p = 0; p < 24; ++p) {
      // The factor cycles through 0.7, 1.3 and 1, which makes the outline jagged and concave.
      const double a = 6.283185307179586 * p / 23, wobble = 1 + 0.3 * ((p * 5) % 3 - 1);
      c->m_Eastings.push_back(cx + r * wobble * std::cos(a));
      c->m_Northings.push_back(cy + r * wobble * std::sin(a));
    }
    c->CalcExtents();
    set.AddContour(std::move(c));
  }
  for (bool ascending : {true, false}) {
    SCOPED_TRACE(ascending ? "ascending axes" : "axes not ascending");
    std::vector<float> xs, ys;
    for (int i = 0; i < 220; ++i) xs.push_back(float(4 * i));
    for (int j = 0; j < 150; ++j) ys.push_back(float(4 * j));
    if (!ascending) std::swap(xs[3], xs[100]);
    // Each run builds its own plane, because the heights are added in place and a second run over
    // the same rows would add them twice. One thread is the reference, and 0 asks for all cores.
    auto run = [&](uint32_t threads, int64_t& changed) {
      std::vector<std::vector<int16_t>> values(ys.size(), std::vector<int16_t>(xs.size()));
      for (size_t j = 0; j < ys.size(); ++j)
        for (size_t i = 0; i < xs.size(); ++i) values[j][i] = int16_t((i * 3 + j * 5) % 200);
      std::vector<void*> table;
      HeightModRows rows = LendRows(values, xs, ys, table);
      rows.valueFactor = 10;
      rows.threads = threads;
      changed = ApplyHeightModification(set, kHeightModAdd, false, rows);
      return values;
    };
    int64_t one = 0, all = 0, expectedChanged = 0;
    const auto reference = run(1, one);
    // The single-core result is first held against the point look-up; otherwise two runs sharing
    // the same mistake would pass.
    for (size_t j = 0; j < ys.size(); ++j)
      for (size_t i = 0; i < xs.size(); ++i) {
        double h = 0;
        const int start = int((i * 3 + j * 5) % 200);
        int expected = start;
        if (FindBoundaryHeight(&set, false, xs[i], ys[j], h)) {
          // Only the last ring covering the point is added. With a height of 3 m, a start of 50
          // becomes 80.
          expected += int(std::lround(10 * h));
          ++expectedChanged;
        }
        // Stops at the first difference, as the plane has 33000 points.
        ASSERT_EQ(reference[j][i], expected) << xs[i] << "," << ys[j];
      }
    EXPECT_EQ(one, expectedChanged);
    EXPECT_GT(one, 5000);
    // This call also fills the count compared in the next check, so the two must stay in this
    // order.
    EXPECT_EQ(run(0, all), reference);
    EXPECT_EQ(all, one);
  }
}

TEST(HeightModification, ZeroHeightBoundariesAreCountedAndGivenAHeight) {
  CMapConList set;
  BoundarySet(set);
  AddSquare(set, 0, 0, 1, 1, 0, 0);
  AddSquare(set, 0, 0, 1, 1, 0, 5);
  AddSquare(set, 0, 0, 1, 1, 0, 0);
  // Only heights of exactly 0 count and are replaced. The boundary at 5 m keeps its height, and
  // none is left to count afterwards.
  EXPECT_EQ(CountZeroHeightBoundaries(set), 2);
  SetZeroHeightBoundaries(set, 7.5);
  EXPECT_EQ(set.GetContour(0)->m_dValue2, 7.5);
  EXPECT_EQ(set.GetContour(1)->m_dValue2, 5);
  EXPECT_EQ(set.GetContour(2)->m_dValue2, 7.5);
  EXPECT_EQ(CountZeroHeightBoundaries(set), 0);
}

TEST(HeightModification, BoundaryFileReadAndRefusals) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  // The type codes go on the set, while the contours themselves are the same region squares each
  // time. A refusal therefore depends on the codes of the set alone.
  auto write = [&](const std::string& name, int32_t dataType, int32_t contourType) {
    CMapConList set;
    set.m_nDataType = dataType;
    set.m_nContourType = contourType;
    AddSquare(set, 100, 200, 300, 400, 1, 12.5);
    AddSquare(set, 150, 250, 250, 350, 1, 0);
    EXPECT_EQ(set.WriteFile(dir / name, CMapConList::fmtOwn, 0), 1);
    return dir / name;
  };
  CMapConList set;
  // Data type 4 with contour type 3 is the pair the reader accepts; each refused file below
  // departs from it.
  ASSERT_TRUE(ReadBoundaryFile(set, write("quarry.ctb", 4, 3)));
  ASSERT_EQ(set.GetCount(), 2);
  EXPECT_EQ(set.GetContour(0)->m_dValue2, 12.5);
  EXPECT_EQ(set.GetContour(0)->m_dMinEasting, 100);
  EXPECT_EQ(set.GetContour(0)->m_dMaxNorthing, 400);
  EXPECT_TRUE(messages->Texts().empty());

  const struct {
    const char* name;
    int32_t dataType, contourType;
    // The first file is wrong in both codes and is reported for its data type, so that check comes
    // before the one on the contour type.
    const char* message;
  } refused[] = {
      {"heights.ctb", 1, 1, "The file being appended is not a boundary file."},
      {"lines.ctb", 4, 4, "The file being appended is not of region contour type."},
  };
  for (const auto& r : refused) {
    // Emptied each round, so the count of one message belongs to this file alone.
    messages->Clear();
    EXPECT_FALSE(ReadBoundaryFile(set, write(r.name, r.dataType, r.contourType))) << r.name;
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(messages->Texts()[0], r.message);
  }
  messages->Clear();
  EXPECT_FALSE(ReadBoundaryFile(set, dir / "none.ctb"));
  ASSERT_EQ(messages->Texts().size(), 1u);
  // Finding the text at position 0 means the message starts with it. What follows the blank line
  // is not compared.
  EXPECT_EQ(messages->Texts()[0].rfind("Error reading " + dir / "none.ctb" + "\n\n", 0), 0u);
}

}  // namespace
