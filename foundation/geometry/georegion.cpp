/*
 * Maintains a box whose bounds are stored relative to a movable origin. Absolute values have the
 * origin subtracted on the way in and added back by the accessors, so moving the origin must
 * rewrite the stored bounds as well. Unset axes hold extreme markers that the min and max steps
 * replace at the first point.
 */
#include "foundation/geometry/georegion.h"

#include <algorithm>
#include <limits>

namespace qv {

namespace {
constexpr double kBig = std::numeric_limits<double>::max();

// Shifts a stored bound unless it is one of the empty markers, which must stay infinite-like.
void Shift(double& v, double by) {
  // The exact comparison works because the markers are assigned, not computed.
  if (v != kBig && v != -kBig) v += by;
}
}  // namespace

void GeoRegion::Clear() {
  m_xMin = m_yMin = m_zMin = kBig;
  m_xMax = m_yMax = m_zMax = -kBig;
  m_originX = m_originY = m_originZ = 0.0;
}

void GeoRegion::Set(double xMin, double yMin, double zMin, double xMax, double yMax, double zMax) {
  m_xMin = xMin - m_originX;
  m_yMin = yMin - m_originY;
  m_zMin = zMin - m_originZ;
  m_xMax = xMax - m_originX;
  m_yMax = yMax - m_originY;
  m_zMax = zMax - m_originZ;
}

void GeoRegion::Set2D(double xMin, double yMin, double xMax, double yMax) {
  m_xMin = xMin - m_originX;
  m_yMin = yMin - m_originY;
  m_xMax = xMax - m_originX;
  m_yMax = yMax - m_originY;
}

void GeoRegion::SetOrigin(double x, double y, double z) {
  // The shift is old minus new: from origin 0 to 1000, a stored 1200 becomes 200 and still reads
  // as 1200.
  const double dx = m_originX - x, dy = m_originY - y, dz = m_originZ - z;
  Shift(m_xMin, dx);
  Shift(m_xMax, dx);
  Shift(m_yMin, dy);
  Shift(m_yMax, dy);
  Shift(m_zMin, dz);
  Shift(m_zMax, dz);
  m_originX = x;
  m_originY = y;
  m_originZ = z;
}

GeoRegion GeoRegion::Intersect(const GeoRegion& other) const {
  GeoRegion r;
  // Stored values are compared without their origins, which is why both regions must share one.
  // The z markers come from the constructor.
  r.m_xMin = std::max(m_xMin, other.m_xMin);
  r.m_yMin = std::max(m_yMin, other.m_yMin);
  r.m_xMax = std::min(m_xMax, other.m_xMax);
  r.m_yMax = std::min(m_yMax, other.m_yMax);
  return r;
}

void GeoRegion::Expand(double x, double y, double z) {
  Expand2D(x, y);
  const double vz = z - m_originZ;
  m_zMin = std::min(m_zMin, vz);
  m_zMax = std::max(m_zMax, vz);
}

void GeoRegion::Expand2D(double x, double y) {
  const double vx = x - m_originX, vy = y - m_originY;
  m_xMin = std::min(m_xMin, vx);
  m_xMax = std::max(m_xMax, vx);
  m_yMin = std::min(m_yMin, vy);
  m_yMax = std::max(m_yMax, vy);
}

void GeoRegion::ExpandBy(const GeoRegion& o) {
  // Each axis is tested by itself, so a region with only x and y set leaves z alone and empty
  // markers never enter the sums.
  if (o.m_xMin <= o.m_xMax) {
    // The other region's bound is made absolute, then relative to this origin, so the two origins
    // may differ.
    m_xMin = std::min(m_xMin, o.XMin() - m_originX);
    m_xMax = std::max(m_xMax, o.XMax() - m_originX);
  }
  if (o.m_yMin <= o.m_yMax) {
    m_yMin = std::min(m_yMin, o.YMin() - m_originY);
    m_yMax = std::max(m_yMax, o.YMax() - m_originY);
  }
  if (o.m_zMin <= o.m_zMax) {
    m_zMin = std::min(m_zMin, o.ZMin() - m_originZ);
    m_zMax = std::max(m_zMax, o.ZMax() - m_originZ);
  }
}

}  // namespace qv
