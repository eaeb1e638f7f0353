#pragma once
// A three-dimensional box in map coordinates, stored relative to an origin. Empty: the
// minima the largest double, the maxima its negative, so that widening sets them.

namespace qv {

class GeoRegion {
 public:
  GeoRegion() { Clear(); }
  // Empties the region and puts the origin at 0, 0, 0.
  virtual void Clear();
  // Stores each value minus the origin's coordinate.
  virtual void Set(double xMin, double yMin, double zMin, double xMax, double yMax, double zMax);
  // The same for x and y; z stays as it was.
  virtual void Set2D(double xMin, double yMin, double xMax, double yMax);
  // Moves the origin; the bounds stay where they were.
  virtual void SetOrigin(double x, double y, double z);
  virtual ~GeoRegion() = default;

  // The x/y overlap (larger minima, smaller maxima) of two regions of the same origin, with
  // origin 0 and empty z. Empty (a minimum above its maximum) when they do not overlap.
  GeoRegion Intersect(const GeoRegion& other) const;

  bool IsEmpty2D() const { return m_xMin > m_xMax || m_yMin > m_yMax; }
  // Widens the region by an absolute point.
  void Expand(double x, double y, double z);
  // Widens the x and y bounds by an absolute point; z stays.
  void Expand2D(double x, double y);
  // Widens the region to cover another one (both taken as absolute bounds).
  void ExpandBy(const GeoRegion& other);

  double XMin() const { return m_xMin + m_originX; }
  double YMin() const { return m_yMin + m_originY; }
  double ZMin() const { return m_zMin + m_originZ; }
  double XMax() const { return m_xMax + m_originX; }
  double YMax() const { return m_yMax + m_originY; }
  double ZMax() const { return m_zMax + m_originZ; }

  double m_xMin, m_yMin, m_zMin;
  double m_xMax, m_yMax, m_zMax;
  double m_originX, m_originY, m_originZ;
};

}  // namespace qv
