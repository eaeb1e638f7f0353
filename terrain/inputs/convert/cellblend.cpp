#include "terrain/inputs/convert/cellblend.h"

#include <algorithm>
#include <cmath>

namespace {

// Weights this close to 0 or 1 are taken as exactly that, whatever rounding made of the
// fraction of a node that lies on a cell centre.
constexpr double kWeightTolerance = 1e-9;

double Snap(double f) {
  if (std::fabs(f) < kWeightTolerance) return 0.0;
  if (std::fabs(f - 1.0) < kWeightTolerance) return 1.0;
  return f;
}

}  // namespace

bool IsGridNoData(double value, double noData) {
  return value == noData || static_cast<float>(value) == static_cast<float>(noData);
}

void CCellRowBlend::Blend(const double* upper, const double* lower, int32_t n, double fraction,
                          bool hasNoData, double noData) {
  const double f = Snap(fraction);
  m_Values.resize(static_cast<size_t>(n));
  m_Missing.resize(static_cast<size_t>(n));
  for (int32_t j = 0; j < n; ++j) {
    const size_t i = static_cast<size_t>(j);
    m_Values[i] = upper[i] + (lower[i] - upper[i]) * f;
    // A cell that is no number (a file's "nan" or "inf") holds no data, whatever the grid's
    // no-data value.
    const auto missing = [&](double v) {
      return !std::isfinite(v) || (hasNoData && IsGridNoData(v, noData));
    };
    m_Missing[i] = (f != 1.0 && missing(upper[i])) || (f != 0.0 && missing(lower[i]));
  }
}

bool CCellRowBlend::At(double x, double& value) const {
  const int32_t n = static_cast<int32_t>(m_Values.size());
  if (n < 2) return false;
  const int32_t j =
      static_cast<int32_t>(std::clamp(std::trunc(x), 0.0, static_cast<double>(n - 2)));
  const double f = Snap(x - j);
  const size_t i = static_cast<size_t>(j);
  if ((f != 1.0 && m_Missing[i]) || (f != 0.0 && m_Missing[i + 1])) return false;
  value = m_Values[i] + (m_Values[i + 1] - m_Values[i]) * f;
  return true;
}
