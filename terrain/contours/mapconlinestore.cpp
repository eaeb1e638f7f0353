/*
 * Turns each traced line into a contour owned by the set, appending it first and registering it
 * second, as the set's own file readers do.
 */
#include "terrain/contours/mapconlinestore.h"

#include "terrain/contours/mapconlist.h"

#include <algorithm>
#include <memory>

int32_t CMapConLineStore::GetDataType() const { return m_Set.m_nDataType; }

int32_t CMapConLineStore::GetContourType() const { return m_Set.m_nContourType; }

void CMapConLineStore::AppendContour(int32_t contourType, double value, double secondValue,
                                     const std::vector<double>& eastings,
                                     const std::vector<double>& northings) {
  size_t n = std::min(eastings.size(), northings.size());
  auto contour = std::make_unique<CMapContour>(value, static_cast<int32_t>(n));
  contour->m_nContourType = contourType;
  contour->m_dValue2 = secondValue;
  contour->m_Eastings.assign(eastings.begin(), eastings.begin() + static_cast<std::ptrdiff_t>(n));
  contour->m_Northings.assign(northings.begin(),
                              northings.begin() + static_cast<std::ptrdiff_t>(n));
  // Must precede registering, which tests this extent against the clip window.
  contour->CalcExtents();
  m_Set.AddContour(std::move(contour));
  // Registering goes by position, here the last one. A contour outside the clip window is deleted
  // again by this call.
  m_Set.RegisterContour(value, secondValue, static_cast<size_t>(m_Set.GetCount() - 1));
}
