/*
 * Builds, resets and measures a single contour. The constructors record a point count but leave
 * the arrays empty, so a caller fills them or has them sized first, and then recalculates the
 * extent, which does not follow later changes to the points.
 */
#include "terrain/contours/mapcontour.h"

#include <algorithm>

CMapContour::CMapContour(double value, int32_t pointCount) {
  // Comes first because it would wipe the values set below.
  Init();
  m_dValue = value;
  m_nPoints = pointCount;
  m_dValue2 = 0.0;
  m_nContourType = 1;
}

CMapContour::CMapContour(double value, double secondValue, int32_t pointCount,
                         int32_t contourType) {
  Init();
  m_dValue = value;
  m_dValue2 = secondValue;
  m_nPoints = pointCount;
  m_nContourType = contourType;
}

CMapContour::~CMapContour() = default;

void CMapContour::Init() {
  m_nPoints = 0;
  m_nContourType = 1;
  m_dValue = m_dValue2 = m_dValue3 = m_dValue4 = m_dValue5 = 0.0;
  m_dMinEasting = m_dMinNorthing = m_dMaxEasting = m_dMaxNorthing = 0.0;
  m_Eastings.clear();
  m_Northings.clear();
  m_Heights.clear();
  m_nSourceFile = 0;
  m_nShapeNumber = -1;
  m_nShapeType = 0;
  m_nPartNumber = -1;
  std::fill(std::begin(m_nReference), std::end(m_nReference), -1);
  m_nFeatureLow = m_nFeatureHigh = 0;
  m_nAttribute1 = 0;
  m_nAttribute2 = 0;
  m_nAttribute3 = 1;
  m_nAttribute4 = 0;
}

void CMapContour::AllocatePoints() {
  // A negative count becomes 0; cast directly, it would turn into a huge size.
  size_t n = static_cast<size_t>(std::max<int32_t>(m_nPoints, 0));
  m_Eastings.assign(n, 0.0);
  m_Northings.assign(n, 0.0);
}

void CMapContour::CalcExtents() {
  // Without points the previous extent stays as it was.
  if (m_Eastings.empty() || m_Northings.empty()) return;
  // Starting from 0 instead would leave a minimum of 0 for points near 400000.
  m_dMinEasting = m_dMinNorthing = 1e20;
  m_dMaxEasting = m_dMaxNorthing = -1e20;
  size_t n = std::min(m_Eastings.size(), m_Northings.size());
  for (size_t i = 0; i < n; ++i) {
    m_dMinEasting = std::min(m_dMinEasting, m_Eastings[i]);
    m_dMaxEasting = std::max(m_dMaxEasting, m_Eastings[i]);
    m_dMinNorthing = std::min(m_dMinNorthing, m_Northings[i]);
    m_dMaxNorthing = std::max(m_dMaxNorthing, m_Northings[i]);
  }
}

void CMapContour::FreePoints() {
  m_Eastings = {};
  m_Northings = {};
  m_Heights = {};
  // Also returns the point count to 0, in step with the emptied arrays.
  Init();
}
