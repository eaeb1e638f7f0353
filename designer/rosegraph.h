#pragma once
// What the wind distribution graphs show, worked out from the rose data: the wind rose's
// five cumulative speed bands per direction, and the hours against wind speed of one
// sector or of all sectors as a histogram with its Rayleigh or Weibull curve. The graph
// windows only draw these.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CQVRoseData;

// Hours per bin of a Rayleigh (type 1, by the mean speed) or Weibull (any other type, by
// scale and shape) distribution over bins given by their centres, times the total hours.
// Bin edges lie half-way between centres, the first lower edge at 0; a bin whose upper
// edge reaches an exponent of 80 gets 0. A mean or scale of 0 or less gives 0 hours.
void DistributionBinHours(int32_t type, int32_t bins, const double* centres, double* result,
                          double mean, double scale, double shape, double total);

// The wind rose as closed lines: 13 points per sector (its edges at 0, eleven points along
// its arc) and point 0 a copy of the last. Band b (0: 0-5 m/s ... 4: 20-60 m/s) holds the
// fraction of 8760 hours up to and including that band.
struct CRoseGraphSeries {
  std::vector<double> angle;                 // degrees
  std::array<std::vector<double>, 5> level;  // level[0] 0-5 m/s, level[4] all speeds
  int Points() const { return static_cast<int>(angle.size()); }
};
// Nothing for a rose without sectors. The rose is only read: each sector's bands are
// asked for by its index.
CRoseGraphSeries BuildRoseGraphSeries(const CQVRoseData& rose);

// A frequency graph's data. Mode 1 one sector (1-based), mode 2 all sectors.
struct CRoseFrequency {
  int32_t bins = 0;   // table speeds for a frequency table, otherwise 50
  int32_t shown = 0;  // leading bins whose centre does not exceed the maximum speed
  std::vector<double> centre, histogram, curve;
  std::string title1, title2;
};
// Bin centres from the rose's table speeds and bin position, or 0.5 ... 49.5 without a
// table.
std::vector<double> RoseBinCentres(const CQVRoseData& rose);
// Brings the rose's derived Weibull values up to date first. Fewer than 2 bins leave
// everything but the bin count empty.
CRoseFrequency ComputeRoseFrequency(CQVRoseData& rose, int32_t mode, int32_t sector,
                                    double maxSpeed);
