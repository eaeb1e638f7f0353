#pragma once
// The wind distribution pages' values, checks and conversions: the rose settings of the
// output page, the raw data layout with its limits and the transform of each parameter,
// the WAsP conversions and the raw conversion with the statistics the summary shows.
#include "conversion/xformpagechecks.h"

#include <array>
#include <cstdint>
#include <string>

enum QvXformRoseControl : int {
  idcXwOutFile = 2080, idcXwOutBrowse = 2081, idcXwTitle = 2082, idcXwHours = 2083,
  idcXwUniform = 2084, idcXwExponential = 2085, idcXwLogarithmic = 2086, idcXwExponent = 2087,
  idcXwZ0 = 2088, idcXwTurbulence = 2089, idcXwPoint = 2090, idcXwMinSpeed = 2091,
  idcXwMaxSpeed = 2092, idcXwBinWidth = 2093, idcXwCalm = 2094, idcXwDirections = 2095,
  idcXwCensor = 2098,
  // The raw data page.
  idcXwHeaderLines = 2130, idcXwTitleLine = 2131, idcXwLinesPerRecord = 2132,
  idcXwParameters = 2133, idcXwColumn = 2134, idcXwMinimum = 2141, idcXwMaximum = 2148,
  idcXwStdDev = 2155, idcXwHeight1 = 2157, idcXwHeight2 = 2158, idcXwMinutes = 2159,
  idcXwRecords = 2160,
  // The transform page.
  idcXwScale = 2160, idcXwOffset = 2167,
  // The input page's hidden cross-check button.
  idcXfCrossCheck = 2243,
};

// The output page (profile 0 uniform, 1 logarithmic, 2 exponential).
struct CQvXformRoseValues {
  std::string outputFile, title;
  int32_t hoursIndex = 0;  // 8760 + 6 x index
  double turbulence = 10;  // percent
  int32_t point = 1;
  double censor = 5.0;
  int32_t profile = 2;
  double z0 = 0.04, exponent = 0.143;
  double minSpeed = 0, maxSpeed = 50, binWidth = 1, calm = 0;
  int32_t directions = 12;

  int32_t HoursInYear() const { return 8760 + 6 * hoursIndex; }
  // The rose's profile type (1 none, 2 logarithmic, 3 power law) and value.
  int32_t ProfileType() const { return profile == 0 ? 1 : profile == 1 ? 2 : 3; }
  float ProfileValue() const {
    return static_cast<float>(profile == 0 ? 0.0 : profile == 1 ? z0 : exponent);
  }
};

// The seven parameters in the order the pages list them: speed 1, speed 2, the two squares
// (or deviations), direction, temperature, pressure.
constexpr int kXformWindParameters = 7;

struct CQvXformWindStats {
  int32_t observations = 0, bad = 0, calms = 0, valid = 0;
  double meanAll = 0, meanTable = 0, meanTemperature = 0, meanPressure = 0;
};

// The raw data page.
struct CQvXformWindRawValues {
  int32_t headerLines = 0, titleLine = 0, records = 0, linesPerRecord = 1, parameters = 2;
  double minutes = 10, height1 = 0, height2 = 0;
  bool standardDeviation = false;
  std::array<int32_t, kXformWindParameters> column = {1, 0, 0, 0, 2, 0, 0};
  std::array<double, kXformWindParameters> minimum = {0, 0, 0, 0, 0, -50, 500};
  std::array<double, kXformWindParameters> maximum = {50, 50, 2500, 2500, 360, 50, 1500};
  CQvXformWindStats stats;
};

// The transform page: new = scale x (old + offset).
struct CQvXformWindTransValues {
  std::array<double, kXformWindParameters> scale = {1, 1, 1, 1, 1, 1, 1};
  std::array<double, kXformWindParameters> offset = {0, 0, 0, 0, 0, 0, 0};
};

// Moving forward from the output page: the output file named.
CQvXformProblem CheckXformRose(const CQvXformRoseValues& v);
// Moving forward from the raw page: a second speed needs its height.
CQvXformProblem CheckXformWindRaw(const CQvXformWindRawValues& v);

// The WAsP conversions (1412 resource, 1413 histogram): true when the rose was written;
// the reader's error shown otherwise.
bool XformRoseConvert(const CQvXformRoseValues& v, const std::string& inputFile, int32_t code);
// The raw conversion (1411): true when the rose was written, with the run's statistics in
// raw.stats; the reader's error shown otherwise.
bool XformWindRawConvert(CQvXformWindRawValues& raw, const CQvXformWindTransValues& trans,
                         const CQvXformRoseValues& rose, const std::string& inputFile, int32_t code);
// The summary of the statistics: part 1 the counts, part 2 the means.
std::string XformWindSummaryText(const CQvXformWindStats& s, int32_t part);
