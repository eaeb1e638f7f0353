#pragma once
// The grid the chart tests draw: a ridge and a hollow over a slope, in ten bands.
#include "terrain/ui/display/vcchart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace qvtest::chart {

constexpr int kRows = 31, kColumns = 41;

// A ridge and a hollow over a slope, from 0.5 to about 1.5.
inline double Value(int row, int column) {
  const double x = column / 40.0, y = row / 30.0;
  return 1.0 + 0.35 * std::exp(-((x - 0.3) * (x - 0.3) + (y - 0.4) * (y - 0.4)) / 0.04) -
         0.3 * std::exp(-((x - 0.75) * (x - 0.75) + (y - 0.7) * (y - 0.7)) / 0.02) +
         0.15 * (x - 0.5);
}

// Ten bands of 0.1 from 0.6, each its own colour.
struct TenBands {
  std::vector<double> starts;
  std::vector<uint32_t> colours;
  TenBands() {
    for (int i = 0; i < 10; ++i) {
      starts.push_back(0.6 + 0.1 * i);
      colours.push_back(0xFF000000u | uint32_t(25 * i) << 16 | uint32_t(255 - 20 * i) << 8 |
                        uint32_t(i % 2 ? 40 : 200));
    }
  }
};

inline void FillChart(CVcChart& chart, const TenBands& bands, int32_t type = CVcChart::kContour) {
  ASSERT_TRUE(chart.SetChartType(type));
  chart.SetTitle("      Normalised Wind Speed for 0.0 degs Direction, 60.0m Height      ");
  chart.SetAxisTitles("      Easting  -  0 to 4000      ", "      Northing  -  0 to 3000      ");
  chart.SetValueAxis(0.6, 1.6, 0.1);
  chart.SetBands(bands.starts, bands.colours);
  chart.SetDataSize(kRows, kColumns);
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) chart.SetData(r, c, Value(r - 1, c - 1));
}

}  // namespace qvtest::chart
