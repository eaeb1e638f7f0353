/*
 * Holds a map rectangle in metres and centimetres and converts between map coordinates and logical
 * units. SetRegion sets the bounds, origin and grid; SetRegionCM builds on it, and both they and
 * SetOrigin end up in SetScale, which derives m_dMetresPerUnit and the logical bounds. The
 * conversions read that factor and the origin in whole metres, so a region must be set first.
 */
#include "foundation/mapregion.h"

#include "foundation/saturate.h"

namespace {
constexpr int32_t kLogicalLimit = 32000;

bool InLogicalRange(int32_t v) { return v >= -kLogicalLimit && v <= kLogicalLimit; }
}  // namespace

void CMapRegion::SetRegion(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax) {
  m_nXMin = xMin;
  m_nXMax = xMax;
  m_nYMin = yMin;
  m_nYMax = yMax;
  m_nOriginX = xMin;
  m_nOriginY = yMin;
  // The bounds must stay within about 21.4 million metres either side of zero, or the centimetres
  // exceed 32 bits.
  m_nXMinCM = xMin * 100;
  m_nXMaxCM = xMax * 100;
  m_nYMinCM = yMin * 100;
  m_nYMaxCM = yMax * 100;
  m_nOriginXCM = m_nXMinCM;
  m_nOriginYCM = m_nYMinCM;

  // Setting a region drops any scale chosen before and goes back to the base scale.
  SetScale(m_nScaleBase);

  // For a positive bound this is the first whole kilometre at or above it: 2000 gives 2, 2001
  // gives 3.
  m_nKmX0 = (xMin - 1) / 1000 + 1;
  m_nKmX1 = xMax / 1000;
  m_nKmY0 = (yMin - 1) / 1000 + 1;
  m_nKmY1 = yMax / 1000;
  m_nHmX0 = (xMin - 1) / 100 + 1;
  m_nHmX1 = xMax / 100;
  m_nHmY0 = (yMin - 1) / 100 + 1;
  m_nHmY1 = yMax / 100;

  m_nSpacingCM = m_nScaleBase == 1 ? 100 : 5000;
  m_nSpacing = m_nSpacingCM / 100;
  // Both ends count: 1000 m at a spacing of 50 m gives 21 lines.
  m_nNumX = (m_nXMaxCM - m_nXMinCM) / m_nSpacingCM + 1;
  m_nNumY = (m_nYMaxCM - m_nYMinCM) / m_nSpacingCM + 1;
}

void CMapRegion::SetRegionCM(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax) {
  // The nearest whole metres, half away from zero (a bound south or west of the origin is
  // below zero, where whole-number division would move it up).
  auto metres = [](int32_t cm) { return RoundToInt32(cm / 100.0); };
  SetRegion(metres(xMin), metres(yMin), metres(xMax), metres(yMax));
  // SetRegion has stored whole metres times 100, so the exact bounds go in afterwards, and the
  // logical bounds are then worked out again.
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
  m_nOriginXCM = x * 100;
  m_nOriginYCM = y * 100;
  SetScale(m_nScale);
}

// Halves the divisor until all four logical bounds fit, or it reaches 1, where the result stands
// even if they do not. With base and scale 5000, a unit is 0.5 m and a width of 20 km from the
// origin takes 40000 units; divisor 2500 makes it 1 m and 20000 units, and the reduction is 2. A
// scale of 0 or less changes nothing.
int32_t CMapRegion::SetScale(int32_t scale) {
  if (scale <= 0) return m_nReduction;
  m_nScale = scale;
  // Doubled because the loop halves before its first use.
  int32_t divisor = 2 * m_nScaleBase;
  for (;;) {
    divisor /= 2;
    if (divisor < 1) divisor = 1;
    m_dMetresPerUnit = (static_cast<double>(scale) / divisor) * (m_nScaleBase / 10000.0);
    const double cmPerUnit = m_dMetresPerUnit * 100.0;
    m_nLogLeft = RoundToInt32((m_nXMinCM - m_nOriginXCM) / cmPerUnit);
    m_nLogRight = RoundToInt32((m_nXMaxCM - m_nOriginXCM) / cmPerUnit);
    m_nLogBottom = RoundToInt32((m_nYMinCM - m_nOriginYCM) / cmPerUnit);
    m_nLogTop = RoundToInt32((m_nYMaxCM - m_nOriginYCM) / cmPerUnit);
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
  const int32_t cm = static_cast<int32_t>(metres * 100.0 + 0.5);
  if (cm <= 0) return;
  m_nSpacingCM = cm;
  // Whole metres, rounded, but at least 1: 250 cm gives 3, 30 cm gives 1.
  m_nSpacing = cm < 50 ? 1 : (cm + 50) / 100;
  m_nNumX = (m_nXMaxCM - m_nXMinCM) / cm + 1;
  m_nNumY = (m_nYMaxCM - m_nYMinCM) / cm + 1;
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
    // Results are whole metres, so a round trip can shift: at 0.5 m a unit, 3 units become 2 m,
    // which is 4 units.
    return RoundToInt32(v * m_dMetresPerUnit) + origin;
  };
  rect.left = toMap(rect.left, m_nOriginX);
  rect.right = toMap(rect.right, m_nOriginX);
  rect.top = toMap(rect.top, m_nOriginY);
  rect.bottom = toMap(rect.bottom, m_nOriginY);
}

void CMapRegion::CopyFrom(const CMapRegion* other) {
  if (other && other != this) *this = *other;
}
