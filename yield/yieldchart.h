#pragma once
// The energy yield results as a graph: the data, kind and built-in axis titles of the chart
// for the results dialog's choices, from the result arrays the listing uses.
#include "yield/yieldresults.h"

#include <array>
#include <string>
#include <vector>

struct CQVYieldChartData {
  // Over turbines in a wind farm run: the first series a red line over the second's blue
  // bars, the rows labelled 1, 2, ...; otherwise an x-y chart of both series over x.
  bool combination = false;
  std::vector<double> x;
  std::vector<std::string> categories;
  std::array<std::string, 2> names;
  std::array<std::vector<double>, 2> series;
  std::string xTitle, yTitle;  // the built-in ones, six blanks either side
};

// Series by graph type: 0 base and net yield, 1 the topographic and wake changes in per
// cent, 2 those changes + 100 (efficiency in per cent). The x values are the wind speeds
// in a stepping run against speed, the row numbers in one against point, else the rows' X.
CQVYieldChartData YieldChartData(const CQVYieldResultArrays& r, bool stepping, const CQVYieldChoices& c);
