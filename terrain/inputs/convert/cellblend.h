#pragma once
// Bilinear interpolation between cell centres, one output row at a time, as the ArcInfo
// ASCII and E00 grid readers resample: two input rows are blended at the row fraction,
// then the blended row is sampled along it. A node takes no value where a cell holding
// the no-data value, or no number at all, has any weight in it; a node on a cell centre
// takes that cell alone.
#include <cstdint>
#include <vector>

// Whether a stored value is a grid's no-data value: equal to it, or equal once both are
// taken as single-precision numbers (the form in which real grids write it).
bool IsGridNoData(double value, double noData);

class CCellRowBlend {
 public:
  // Blends n cells of the upper (northern) and lower input rows at fraction 0 (upper) to
  // 1 (lower); beyond that range the rows are extrapolated.
  void Blend(const double* upper, const double* lower, int32_t n, double fraction, bool hasNoData,
             double noData);
  // The value at position x, in cells from the first cell's centre (clamped to the last
  // pair of cells, extrapolated beyond). False where a no-data cell weighs in.
  bool At(double x, double& value) const;

 private:
  std::vector<double> m_Values;
  std::vector<char> m_Missing;
};
