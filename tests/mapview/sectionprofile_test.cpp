/*
 * Checks the height profile along a straight line over a grid. ComputeSection samples the start,
 * the points where the line crosses the grid's column and row lines, and the end, and fills m_X,
 * m_Y, m_Height and m_Distance side by side with one index per sample. It returns the sample
 * count, or 0 when the line or the grid is unusable, and then the earlier samples stay.
 * MemoryHeightGrid feeds it raw values of a chosen type, and the heights used are planes or
 * constants, which linear interpolation reproduces up to rounding.
 */
#include "mapview/sectionprofile.h"

#include "mapview/heightgridsource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// A height grid held in memory: nc x nr points from (x0, y0) at (cx, cy) metres, the raw
// values of one value type.
class MemoryHeightGrid : public CHeightGridSource {
public:
  // Encodes raw(x, y) once for each grid point and does not keep the function, so it may refer to
  // locals of the caller. For types 2 and 3 the values are rounded and have to fit 16 and 32 bits.
  MemoryHeightGrid(int32_t nc, int32_t nr, double x0, double y0, double cx, double cy,
                   const std::function<double(double x, double y)>& raw, int32_t type = 5,
                   int32_t scale = 1)
      : m_nc(nc), m_nr(nr), m_x0(x0), m_y0(y0), m_cx(cx), m_cy(cy), m_type(type), m_scale(scale) {
    // Types 2 to 4 store their own size; any other (an unknown type too) the 8-byte double.
    const size_t size = type == 2 ? 2 : type == 3 || type == 4 ? 4 : 8;
    m_data.assign(static_cast<size_t>(nr), std::vector<uint8_t>(size * static_cast<size_t>(nc)));
    for (int32_t j = 0; j < nr; ++j) {
      for (int32_t i = 0; i < nc; ++i) {
        const double v = raw(x0 + i * cx, y0 + j * cy);
        uint8_t* at = m_data[static_cast<size_t>(j)].data() + size * static_cast<size_t>(i);
        if (type == 2) {
          const int16_t x = static_cast<int16_t>(std::lround(v));
          std::memcpy(at, &x, 2);
        } else if (type == 3) {
          const int32_t x = static_cast<int32_t>(std::lround(v));
          std::memcpy(at, &x, 4);
        } else if (type == 4) {
          const float x = static_cast<float>(v);
          std::memcpy(at, &x, 4);
        } else {
          std::memcpy(at, &v, 8);
        }
      }
      // These pointers stay good because m_data has its full size before the loop. A copied grid
      // would still point into the rows of the one it came from.
      m_rows.push_back(m_data[static_cast<size_t>(j)].data());
    }
  }
  bool HasGridData() const override { return m_bLoaded; }
  const void* const* GetGridRows() const override { return m_bRows ? m_rows.data() : nullptr; }
  int32_t GetGridValueType() const override { return m_type; }
  int32_t GetGridValueScale() const override { return m_scale; }
  int32_t GetGridColumnCount() const override { return m_nc; }
  int32_t GetGridRowCount() const override { return m_nr; }
  const float* GetGridColumnEastings() const override { return nullptr; }
  const float* GetGridRowNorthings() const override { return nullptr; }
  void GetGridCorners(double& x0, double& y0, double& x1, double& y1) const override {
    x0 = m_x0;
    y0 = m_y0;
    // The corners are grid points, so 11 points at 10 m reach 100, not 110.
    x1 = m_x0 + m_cx * (m_nc - 1);
    y1 = m_y0 + m_cy * (m_nr - 1);
  }

  // Turned off by a test to act as a source with nothing loaded; m_bRows does the same for one
  // whose rows are gone while the rest still answers.
  bool m_bLoaded = true;
  bool m_bRows = true;
  int32_t m_nc, m_nr;
  double m_x0, m_y0, m_cx, m_cy;
  int32_t m_type, m_scale;

private:
  std::vector<std::vector<uint8_t>> m_data;
  std::vector<const void*> m_rows;
};

// The two slopes differ in size and sign, so swapped coordinates show up as wrong heights.
double SectionRamp(double x, double y) { return 0.5 * x - 0.25 * y + 100.0; }

TEST(SectionProfile, ALineDrawnBackwardsVisitsTheSameCrossingsInReverse) {
  // The origin is off the whole metres, so the crossings fall on fractions while the line's ends
  // are integers.
  MemoryHeightGrid grid(30, 20, 100.5, 200.25, 12.5, 12.5, SectionRamp);
  CSectionProfile forward, backward;
  const int32_t n = forward.ComputeSection(&grid, 110, 210, 450, 430);
  ASSERT_EQ(backward.ComputeSection(&grid, 450, 430, 110, 210), n);
  ASSERT_GT(n, 2);
  for (int32_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const size_t a = static_cast<size_t>(i), b = static_cast<size_t>(n - 1 - i);
    EXPECT_NEAR(forward.m_X[a], backward.m_X[b], 1e-9);
    EXPECT_NEAR(forward.m_Y[a], backward.m_Y[b], 1e-9);
    EXPECT_NEAR(forward.m_Height[a], backward.m_Height[b], 1e-9);
  }
  const double length = std::hypot(340.0, 220.0);
  EXPECT_DOUBLE_EQ(forward.m_Distance[0], 0.0);
  EXPECT_NEAR(forward.m_Distance[static_cast<size_t>(n - 1)], length, 1e-9);
}

TEST(SectionProfile, HorizontalAndVerticalLinesSampleOnlyTheirOwnCrossings) {
  MemoryHeightGrid grid(11, 11, 0, 0, 10, 10, SectionRamp);
  CSectionProfile s;
  // Along a row line: the nine inner column lines, no row crossings.
  ASSERT_EQ(s.ComputeSection(&grid, 0, 50, 100, 50), 11);
  for (int32_t i = 1; i < 10; ++i) {
    EXPECT_DOUBLE_EQ(s.m_X[static_cast<size_t>(i)], 10.0 * i);
    EXPECT_DOUBLE_EQ(s.m_Y[static_cast<size_t>(i)], 50.0);
  }
  // A vertical line between column lines: only the row crossings, all at its easting.
  ASSERT_EQ(s.ComputeSection(&grid, 35, 95, 35, 5), 11);
  for (int32_t i = 0; i < 11; ++i) EXPECT_DOUBLE_EQ(s.m_X[static_cast<size_t>(i)], 35.0);
  EXPECT_DOUBLE_EQ(s.m_Y[1], 90.0);  // downward: the greatest row line below the start
  EXPECT_DOUBLE_EQ(s.m_Y[9], 10.0);
}

TEST(SectionProfile, LinesToTheLastColumnAndRowReadTheLastCell) {
  MemoryHeightGrid grid(5, 4, 0, 0, 25, 25, [](double x, double y) { return x + 1000 * y; });
  CSectionProfile s;
  const int32_t n = s.ComputeSection(&grid, 0, 0, 100, 75);
  ASSERT_GT(n, 0);
  // The end is at column 4, but the cells run from 0 to 3, so the height has to come from the far
  // edge of cell 3. The factor of 1000 keeps the two parts apart: 75100.
  EXPECT_NEAR(s.m_Height[static_cast<size_t>(n - 1)], 100 + 75000, 1e-9);
  // Along the last row and the last column.
  ASSERT_EQ(s.ComputeSection(&grid, 0, 75, 100, 75), 5);
  for (int32_t i = 0; i < 5; ++i)
    EXPECT_NEAR(s.m_Height[static_cast<size_t>(i)], 25.0 * i + 75000, 1e-9);
  ASSERT_EQ(s.ComputeSection(&grid, 100, 0, 100, 75), 4);
  // Sample 2 is the row line at 50 m, after the start and the line at 25.
  EXPECT_NEAR(s.m_Height[2], 100 + 50000, 1e-9);
}

TEST(SectionProfile, LinesThatCannotBeSectionedKeepThePreviousSamples) {
  MemoryHeightGrid grid(11, 11, 0, 0, 10, 10, SectionRamp);
  CSectionProfile s;
  // Two ends, 9 column and 9 row crossings: on the diagonal they coincide, and both are kept.
  ASSERT_EQ(s.ComputeSection(&grid, 0, 0, 100, 100), 20);
  const std::vector<double> heights = s.m_Height;

  MemoryHeightGrid oneRow(11, 1, 0, 0, 10, 10, SectionRamp);
  MemoryHeightGrid oneColumn(1, 11, 0, 0, 10, 10, SectionRamp);
  MemoryHeightGrid unknownType(11, 11, 0, 0, 10, 10, SectionRamp, 7);
  MemoryHeightGrid notLoaded(11, 11, 0, 0, 10, 10, SectionRamp);
  notLoaded.m_bLoaded = false;
  MemoryHeightGrid rowsFreed(11, 11, 0, 0, 10, 10, SectionRamp);
  rowsFreed.m_bRows = false;
  struct Case {
    const char* what;
    const CHeightGridSource* grid;
    int32_t x1, y1, x2, y2;
  } cases[] = {
      {"equal points", &grid, 50, 50, 50, 50},
      {"start outside", &grid, -1, 50, 50, 50},
      {"end outside", &grid, 50, 50, 50, 101},
      {"one row", &oneRow, 0, 0, 100, 0},
      {"one column", &oneColumn, 0, 0, 0, 100},
      {"unknown value type", &unknownType, 0, 0, 100, 100},
      {"no grid loaded", &notLoaded, 0, 0, 100, 100},
      {"rows freed", &rowsFreed, 0, 0, 100, 100},
      {"no source", nullptr, 0, 0, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(s.ComputeSection(c.grid, c.x1, c.y1, c.x2, c.y2), 0);
    EXPECT_EQ(s.GetCount(), 20);
    EXPECT_EQ(s.m_Height, heights);
    // Holds after the null source too, since a refused call leaves the state of the last good one.
    EXPECT_TRUE(s.HasGrid());
  }
}

TEST(SectionProfile, CapacityGrowsInStepsOf5000AndStaysWithinTheBound) {
  MemoryHeightGrid grid(6001, 2, 0, 0, 1, 1, SectionRamp, 4);
  CSectionProfile s;
  ASSERT_EQ(s.ComputeSection(&grid, 0, 0, 100, 1), 101);  // 99 columns, no inner rows
  EXPECT_EQ(s.GetCapacity(), 5000);
  // 5999 inner columns need 6105 places: the next step.
  ASSERT_EQ(s.ComputeSection(&grid, 0, 0, 6000, 0), 6001);
  EXPECT_EQ(s.GetCapacity(), 10000);
  // A shorter line again reuses the arrays.
  ASSERT_EQ(s.ComputeSection(&grid, 6000, 1, 0, 0), 6001);
  EXPECT_EQ(s.GetCapacity(), 10000);
  // The arrays have the length of the capacity, not of the section, so a reader has to stop at
  // GetCount().
  EXPECT_EQ(s.m_X.size(), 10000u);
}

TEST(SectionProfile, ValueTypesAndScalesGiveMetres) {
  struct Case {
    // A positive scale divides the raw value, a negative one multiplies by its size, and 0 leaves
    // it alone: 1234 at 10 is 123.4, 50 at -2 is 100.
    int32_t type, scale;
    double raw, metres;
  } cases[] = {
      {2, 10, 1234, 123.4},  {3, 100, 123456, 1234.56}, {4, 1, 12.5, 12.5},
      {5, 0, 7.25, 7.25},    {4, -2, 50, 100},          {3, -10, 12, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.scale);
    MemoryHeightGrid grid(3, 3, 0, 0, 10, 10, [&c](double, double) { return c.raw; }, c.type,
                          c.scale);
    CSectionProfile s;
    // Two ends, the column line at 10 and the row line at 10.
    ASSERT_EQ(s.ComputeSection(&grid, 1, 2, 19, 17), 4);
    for (int32_t i = 0; i < 4; ++i) EXPECT_NEAR(s.m_Height[static_cast<size_t>(i)], c.metres, 1e-9);
  }
}

TEST(SectionProfile, CurvatureCoefficientWithAndWithoutRefraction) {
  // 1 / (2R) for a radius of 6370 km in metres. Times a squared distance it gives the drop of the
  // earth's surface, about 7.85 m at 10 km.
  const double k = 1.0 / 12740000.0;
  struct Case {
    int32_t curve, refract, radius, method;
    // Method 0 stretches the radius by factor; method 1 takes off twice the coefficient, 1 - 2 *
    // 0.075 = 0.85. With curvature off the result is 0 even when refraction is on.
    double factor, coeff, expected;
  } cases[] = {
      {1, 0, 6370, 0, 1.0, 0.0, k},
      {1, 1, 6370, 1, 1.0, 0.075, 0.85 * k},
      {1, 1, 6370, 0, 1.3333, 0.0, k / 1.3333},
      {0, 1, 6370, 1, 1.0, 0.075, 0.0},
      {1, 0, 0, 0, 1.0, 0.0, 0.0},     // a damaged radius: no curvature, no division
      {1, 1, 6370, 0, 0.0, 0.0, k},    // a factor of 0 is not divided by
  };
  for (const Case& c : cases)
    EXPECT_NEAR(SectionCurvatureCoefficient(c.curve, c.refract, c.radius, c.method, c.factor, c.coeff),
                c.expected, 1e-18);
  EXPECT_NEAR(k / 1.3333, 0.75 * k, 1e-4 * k);  // the factor 4/3 gives three quarters
}

}  // namespace
