#include "foundation/geometry/mapregion.h"

#include <algorithm>
#include <limits>

#include "foundation/files/saturate.h"

namespace {
constexpr int32_t kLogicalLimit = 32000;

bool InLogicalRange(int32_t v) { return v >= -kLogicalLimit && v <= kLogicalLimit; }

// The first index of the grid lines every STEP metres, (bound - 1) / step + 1, counted wide
// so that the lowest bound a file can hold does not wrap.
int32_t FirstLineIndex(int32_t bound, int32_t step) {
  return static_cast<int32_t>((static_cast<int64_t>(bound) - 1) / step + 1);
}

// Grid lines from MIN to MAX at SPACING, counted wide: bounds from a file may span more
// than the 32-bit range.
int32_t LineCount(int32_t min, int32_t max, int32_t spacing) {
  const int64_t n = (static_cast<int64_t>(max) - min) / spacing + 1;
  return static_cast<int32_t>(std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
}  // namespace

void CMapRegion::SetRegion(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax) {
  m_nXMin = xMin;
  m_nXMax = xMax;
  m_nYMin = yMin;
  m_nYMax = yMax;
  m_nOriginX = xMin;
  m_nOriginY = yMin;
  // Bounds come from files: beyond the centimetre range they stop at its ends.
  m_nXMinCM = SaturatingMul(xMin, 100);
  m_nXMaxCM = SaturatingMul(xMax, 100);
  m_nYMinCM = SaturatingMul(yMin, 100);
  m_nYMaxCM = SaturatingMul(yMax, 100);
  m_nOriginXCM = m_nXMinCM;
  m_nOriginYCM = m_nYMinCM;

  SetScale(m_nScaleBase);

  m_nKmX0 = FirstLineIndex(xMin, 1000);
  m_nKmX1 = xMax / 1000;
  m_nKmY0 = FirstLineIndex(yMin, 1000);
  m_nKmY1 = yMax / 1000;
  m_nHmX0 = FirstLineIndex(xMin, 100);
  m_nHmX1 = xMax / 100;
  m_nHmY0 = FirstLineIndex(yMin, 100);
  m_nHmY1 = yMax / 100;

  m_nSpacingCM = m_nScaleBase == 1 ? 100 : 5000;
  m_nSpacing = m_nSpacingCM / 100;
  m_nNumX = LineCount(m_nXMinCM, m_nXMaxCM, m_nSpacingCM);
  m_nNumY = LineCount(m_nYMinCM, m_nYMaxCM, m_nSpacingCM);
}

void CMapRegion::SetRegionCM(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax) {
  // The nearest whole metres, half away from zero (a bound south or west of the origin is
  // below zero, where whole-number division would move it up).
  auto metres = [](int32_t cm) { return RoundToInt32(cm / 100.0); };
  SetRegion(metres(xMin), metres(yMin), metres(xMax), metres(yMax));
  m_nXMinCM = xMin;
  m_nXMaxCM = xMax;
  m_nYMinCM = yMin;
  m_nYMaxCM = yMax;
  m_nOriginXCM = xMin;
  m_nOriginYCM = yMin;
  SetScale(m_nScale);
}

void CMapRegion::SetOrigin(int32_t x, int32_t y) {
  m_nOriginX = x;
  m_nOriginY = y;
  m_nOriginXCM = SaturatingMul(x, 100);
  m_nOriginYCM = SaturatingMul(y, 100);
  SetScale(m_nScale);
}

int32_t CMapRegion::SetScale(int32_t scale) {
  if (scale <= 0) return m_nReduction;
  m_nScale = scale;
  int32_t divisor = 2 * m_nScaleBase;
  for (;;) {
    divisor /= 2;
    if (divisor < 1) divisor = 1;
    m_dMetresPerUnit = (static_cast<double>(scale) / divisor) * (m_nScaleBase / 10000.0);
    const double cmPerUnit = m_dMetresPerUnit * 100.0;
    auto logical = [cmPerUnit](int32_t cm, int32_t originCM) {
      return RoundToInt32((static_cast<double>(cm) - originCM) / cmPerUnit);
    };
    m_nLogLeft = logical(m_nXMinCM, m_nOriginXCM);
    m_nLogRight = logical(m_nXMaxCM, m_nOriginXCM);
    m_nLogBottom = logical(m_nYMinCM, m_nOriginYCM);
    m_nLogTop = logical(m_nYMaxCM, m_nOriginYCM);
    if (InLogicalRange(m_nLogLeft) && InLogicalRange(m_nLogRight) && InLogicalRange(m_nLogBottom) &&
        InLogicalRange(m_nLogTop))
      break;
    if (divisor <= 1) break;
  }
  m_nZoomDivisor = divisor;
  m_nReduction = m_nScaleBase / divisor;
  return m_nReduction;
}

void CMapRegion::SetGridSpacing(double metres) {
  const int32_t cm = SaturateToInt32(metres * 100.0 + 0.5);
  if (cm <= 0) return;
  m_nSpacingCM = cm;
  m_nSpacing = cm < 50 ? 1 : SaturatingAdd(cm, 50) / 100;
  m_nNumX = LineCount(m_nXMinCM, m_nXMaxCM, cm);
  m_nNumY = LineCount(m_nYMinCM, m_nYMaxCM, cm);
}

// Half away from zero: a point left of or below the origin is as near its unit as one
// right of or above it.
int32_t CMapRegion::LogicalOf(double metres, double originMetres) const {
  return RoundToInt32((metres - originMetres) / m_dMetresPerUnit);
}

void CMapRegion::ToLogical(double x, double y, int32_t& lx, int32_t& ly) const {
  lx = LogicalOf(x, m_nOriginX);
  ly = LogicalOf(y, m_nOriginY);
}

void CMapRegion::RectToLogical(MapRect& rect) const {
  rect.left = LogicalOf(rect.left, m_nOriginX);
  rect.right = LogicalOf(rect.right, m_nOriginX);
  rect.top = LogicalOf(rect.top, m_nOriginY);
  rect.bottom = LogicalOf(rect.bottom, m_nOriginY);
}

void CMapRegion::RectToMap(MapRect& rect) const {
  auto toMap = [this](int32_t v, int32_t origin) {
    return SaturatingAdd(RoundToInt32(v * m_dMetresPerUnit), origin);
  };
  rect.left = toMap(rect.left, m_nOriginX);
  rect.right = toMap(rect.right, m_nOriginX);
  rect.top = toMap(rect.top, m_nOriginY);
  rect.bottom = toMap(rect.bottom, m_nOriginY);
}

void CMapRegion::CopyFrom(const CMapRegion* other) {
  if (other && other != this) *this = *other;
}
