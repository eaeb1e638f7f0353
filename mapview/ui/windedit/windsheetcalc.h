#pragma once
// Arithmetic and texts of the wind rose and wind step sheets that need no window: the
// sheet kinds, the refusal messages, the derived columns (mean, Weibull scale and shape)
// and the print ranges.
#include <cstdint>
#include <string>
#include <vector>

class CQVRoseData;

namespace qvwind {

constexpr int32_t kRayleigh = 1, kWeibull = 2, kFrequencyTable = 3, kWindSteps = 101;
constexpr int32_t kMaxSheetSectors = 36, kMaxSheetSteps = 200, kMaxSheetSpeeds = 100;

// An element of one of a document's arrays, 0 beyond its end (arrays sized by another
// count than the one being shown).
inline double ValueAt(const std::vector<float>& values, int64_t i) {
  return i >= 0 && static_cast<size_t>(i) < values.size() ? values[static_cast<size_t>(i)] : 0.0;
}

// The sheet a document opens on: 101 for wind steps, 1 or 3 for those rose layouts,
// 2 for every other rose layout.
int32_t SheetKind(const CQVRoseData& data);

// "Invalid data entry.\nValue should be greater than  <limit>" and its kin.
std::string GreaterThanText(double limit);
std::string NotLessThanText(double limit);
std::string BetweenText(int32_t low, int32_t high);

// A count cell: the integer part of value + 0.4; false when it lies outside 1 ... max.
bool CountFromCell(double value, int32_t max, int32_t& count);

// Gamma(1 + 1/shape), the ratio of a Weibull mean to its scale. False, and the factor
// untouched, for a shape below 0.01 (the gamma recursion would step about 1/shape times)
// or a factor that is not finite: the caller keeps what it had.
bool WeibullMeanFactor(double shape, double& factor);

// The speed each bin stands for: 1 the speed itself, 2 (start of bin) the mean of this
// and the next speed (the last bin 1.5 x speed - 0.5 x previous), 3 (end of bin) the mean
// of the previous speed and this one (the first bin half the speed).
std::vector<double> RepresentativeSpeeds(int32_t binPosition, const std::vector<float>& speeds);

// One sector of a frequency table: its mean from the hours and the sector's frequency
// (a fraction; 0 when not above 0), the Weibull shape fitted to the hours and the scale
// from the mean. hoursSpeedSum is the sum of hours x representative speed.
struct TableSector {
  double mean = 0, shape = 2, scale = 0, hoursSpeedSum = 0;
};
TableSector ComputeTableSector(int32_t binPosition, float censorSpeed,
                               const std::vector<float>& speeds,
                               const std::vector<double>& representative,
                               const std::vector<float>& hours, double hoursInYear,
                               double frequency);

// The direct print range: "A5:I<26 + n>" for kinds 1 and 101; for kinds 2 and 3 the last
// column is "C" + n, at least "K" ("AA" onwards beyond "Z"), the last row 30 or 32 + m.
std::string PrintRangeText(int32_t kind, int32_t n, int32_t m);

}  // namespace qvwind
