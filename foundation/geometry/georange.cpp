/*
 * Keeps a minimum and maximum relative to an offset that can change without moving the absolute
 * bounds.
 */
#include "foundation/geometry/georange.h"

#include <limits>

namespace qv {

void GeoRange::Clear() {
  m_min = std::numeric_limits<double>::max();
  m_max = -std::numeric_limits<double>::max();
  m_offset = 0.0;
}

void GeoRange::Set(double minimum, double maximum) {
  m_min = minimum - m_offset;
  m_max = maximum - m_offset;
}

void GeoRange::SetOffset(double offset) {
  const double shift = m_offset - offset;
  // Moving the offset from 0 to 100 turns a stored 250 into 150; an empty range keeps its markers.
  if (!IsEmpty()) {
    m_min += shift;
    m_max += shift;
  }
  m_offset = offset;
}

void GeoRange::Expand(double value) {
  const double v = value - m_offset;
  if (v < m_min) m_min = v;
  if (v > m_max) m_max = v;
}

}  // namespace qv
