/*
 * Turns the result arrays into chart data. The two choices, held to 0 to 2, pick titles, names and
 * source arrays, and one pass over the rows fills both series with either categories or x, so
 * these stay equally long.
 */
#include "yield/yieldchart.h"

#include <algorithm>

CQVYieldChartData YieldChartData(const CQVYieldResultArrays& r, bool stepping, const CQVYieldChoices& c) {
  CQVYieldChartData d;
  const int against = std::clamp(c.against, 0, 2);
  const int type = std::clamp(c.graphType, 0, 2);
  d.combination = !stepping && against == 0;
  static const char* const kFarmX[3] = {"Turbine", "Wind Direction", "Wind Direction"};
  static const char* const kStepX[3] = {"Point", "Wind Direction", "Wind Speed"};
  static const char* const kFarmY[3] = {"Yield (GWh)", "Change in Yield (%)", "Efficiency (%)"};
  static const char* const kStepY[3] = {"Power (kW)", "Change in Power (%)", "Efficiency (%)"};
  const std::string six(6, ' ');
  d.xTitle = six + (stepping ? kStepX : kFarmX)[against] + six;
  d.yTitle = six + (stepping ? kStepY : kFarmY)[type] + six;
  d.names = type == 0 ? std::array<std::string, 2>{"Basic         ", "Net    "}
                      : std::array<std::string, 2>{"Topographic   ", "Wake   "};
  // The arrays count their rows from 1; element 0 is unused.
  auto at = [](const std::vector<float>& v, int i) {
    // A row past the end of a short array plots as 0, so both series still get r.rows points.
    return static_cast<size_t>(i) < v.size() ? double(v[size_t(i)]) : 0.0;
  };
  // Type 2 plots the changes from 100: a wake change of -8 becomes an efficiency of 92.
  const double add = type == 2 ? 100.0 : 0.0;
  for (int i = 1; i <= r.rows; ++i) {
    if (d.combination)
      d.categories.push_back(std::to_string(i));
    else
      d.x.push_back(stepping && against == 2 ? at(r.speed, i) : stepping && against == 0 ? double(i) : at(r.x, i));
    d.series[0].push_back(type == 0 ? at(r.base, i) : at(r.topo, i) + add);
    d.series[1].push_back(type == 0 ? at(r.net, i) : at(r.wake, i) + add);
  }
  return d;
}
