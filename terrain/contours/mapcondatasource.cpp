/*
 * Answers contour drawing's queries by list position straight from the referenced set, which must
 * therefore outlive this object. A position past the end gives zero, false or null.
 */
#include "terrain/contours/mapcondatasource.h"

#include "terrain/contours/mapconlist.h"

#include <algorithm>

int32_t CMapConDataSource::GetDataType() const { return m_Set.m_nDataType; }

size_t CMapConDataSource::GetContourCount() const { return m_Set.m_Contours.size(); }

// Null is refused first because GetContour also returns null past the end, and the two would
// compare equal.
bool CMapConDataSource::IsContour(size_t k, const CMapContour* contour) const {
  return contour && m_Set.GetContour(k) == contour;
}

double CMapConDataSource::GetContourValue(size_t k) const {
  const CMapContour* c = m_Set.GetContour(k);
  return c ? c->m_dValue : 0.0;
}

size_t CMapConDataSource::GetPointCount(size_t k) const {
  const CMapContour* c = m_Set.GetContour(k);
  if (!c || c->m_nPoints <= 0) return 0;
  // A stated count of 5 with only 4 eastings gives 4.
  return std::min({static_cast<size_t>(c->m_nPoints), c->m_Eastings.size(), c->m_Northings.size()});
}

const double* CMapConDataSource::GetEastings(size_t k) const {
  const CMapContour* c = m_Set.GetContour(k);
  return c && !c->m_Eastings.empty() ? c->m_Eastings.data() : nullptr;
}

const double* CMapConDataSource::GetNorthings(size_t k) const {
  const CMapContour* c = m_Set.GetContour(k);
  return c && !c->m_Northings.empty() ? c->m_Northings.data() : nullptr;
}
