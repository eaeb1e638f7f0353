/*
 * Checks the entries for a line of turbines and computes where they stand. Check returns the first
 * entry that fails, and GetPositions does not look at the region, so Check belongs before it. Both
 * follow m_nMode, which selects a spacing with a direction or two end points.
 */
#include "designer/layout/lineofturbines.h"

#include <cmath>

namespace {
constexpr const char* kLineOutsideRegion = "Location is outside site map region";
}

CLineOfTurbines::CLineOfTurbines(const CMapRegion* region) : m_pRegion(region) {
  if (region) {
    m_nStartE = m_nEndE = region->GetXMin();
    m_nStartN = m_nEndN = region->GetYMin();
  }
}

CLineOfTurbines::Failure CLineOfTurbines::Check() const {
  // Without a region the limits are all 0, so a start point other than (0, 0) is refused.
  const int32_t west = m_pRegion ? m_pRegion->GetXMin() : 0;
  const int32_t east = m_pRegion ? m_pRegion->GetXMax() : 0;
  const int32_t south = m_pRegion ? m_pRegion->GetYMin() : 0;
  const int32_t north = m_pRegion ? m_pRegion->GetYMax() : 0;
  if (m_nCount < 1) return {"Number of turbines must be at least 1", kCount};
  if (m_nStartE < west || m_nStartE > east) return {kLineOutsideRegion, kStartE};
  if (m_nStartN < south || m_nStartN > north) return {kLineOutsideRegion, kStartN};
  if (m_nMode == 1) {
    if (m_fDirection < 0.0f || m_fDirection > 360.0f) return {"Invalid direction", kDirection};
    if (m_fSpacing < 1.0f) return {"Spacing must be positive", kSpacing};
  } else {
    if (m_nEndE < west || m_nEndE > east) return {kLineOutsideRegion, kEndE};
    if (m_nEndN < south || m_nEndN > north) return {kLineOutsideRegion, kEndN};
  }
  return {};
}

std::vector<std::pair<int32_t, int32_t>> CLineOfTurbines::GetPositions() const {
  float stepE = 0, stepN = 0;
  if (m_nMode == 1) {
    const double theta = m_fDirection * 0.0174532925199433;
    // Sine goes to east and cosine to north because the angle runs clockwise from north: 90
    // degrees at 200 m steps 200 east.
    stepE = static_cast<float>(std::sin(theta) * m_fSpacing);
    stepN = static_cast<float>(std::cos(theta) * m_fSpacing);
  } else if (m_nCount >= 2) {
    stepE = static_cast<float>(m_nEndE - m_nStartE) / static_cast<float>(m_nCount - 1);
    stepN = static_cast<float>(m_nEndN - m_nStartN) / static_cast<float>(m_nCount - 1);
  }
  std::vector<std::pair<int32_t, int32_t>> out;
  if (m_nCount < 1) return out;
  out.reserve(static_cast<size_t>(m_nCount));
  for (int32_t i = 1; i <= m_nCount; ++i) {
    const float f = static_cast<float>(i - 1);
    // Computed from the start instead of the previous position, so rounding does not build up
    // along the line.
    const float e = f * stepE + static_cast<float>(m_nStartE) + 0.5f;
    const float n = f * stepN + static_cast<float>(m_nStartN) + 0.5f;
    out.emplace_back(static_cast<int32_t>(e), static_cast<int32_t>(n));
  }
  return out;
}
