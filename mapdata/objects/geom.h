#pragma once
// A node with a list of integer points (x, y, z in units) and their extent in metres.
#include "foundation/geometry/georegion.h"
#include "mapdata/objects/node.h"

#include <cstdint>
#include <vector>

namespace qv {

struct PointInt {
  int32_t x, y, z;
  bool operator==(const PointInt& o) const { return x == o.x && y == o.y && z == o.z; }
};

class Geom : public Node {
 public:
  Geom() = default;
  // The object kinds' constructor of the node, with no points.
  Geom(int32_t base, int32_t type, const std::string& name, int32_t ident, double x, double y)
      : Node(base, type, name, ident, x, y) {}
  // The node part and all points, then ComputeExtent.
  Geom(const Geom& other);
  ~Geom() override = default;

  const char* ClassName() const override { return "Geom"; }
  Object* Clone() const override { return new Geom(*this); }
  bool IsSameKindAs(const Object* other) const override {
    return dynamic_cast<const Geom*>(other) != nullptr;
  }
  Geom* AsGeom() override { return this; }
  const Geom* AsGeom() const override { return this; }

  // Resets the node part and empties the points and the extent.
  virtual void ClearPoints();
  // Appends a point given in metres (see ScaleToUnits); sets changed.
  virtual void AddPoint(double x, double y, double z);
  virtual void AddPointInt(int32_t x, int32_t y, int32_t z);
  // Drops the last point unless there is none; sets changed. Returns whether it was empty.
  virtual bool RemoveLastPoint();
  virtual void InsertPoint(size_t index, double x, double y, double z);
  virtual void InsertPointInt(size_t index, int32_t x, int32_t y, int32_t z);
  // Inserts before the index (appends when equal to the count); larger indices do nothing.
  virtual void InsertPointRaw(size_t index, const PointInt& point);
  // Removes the point at an index below the count and sets changed; else nothing.
  virtual void RemovePoint(size_t index);
  // For a polygon (type 5) of at least 2 points whose last differs from its first,
  // appends a copy of the first point.
  virtual void ClosePolygon();
  virtual void Clear() { ClearPoints(); }
  virtual bool IsEmpty() const { return m_points.empty(); }
  virtual int GetNumPoints() const { return static_cast<int>(m_points.size()); }
  // Empties the extent and widens it over the points (AccumulateNodeBounds).
  virtual void ComputeExtent();

  // Appends a point in metres and its measure (shapes keep measures in step with points).
  void AddVertex(double x, double y, double z, double measure);
  // Room for n points (a list holds at most 357913941).
  void ReservePoints(size_t n) { m_points.reserve(n < 357913941 ? n : 357913941); }
  // A point in metres; 0, 0, 0 for an index out of range.
  void GetVertex(size_t index, double* x, double* y, double* z) const;

  std::vector<PointInt> m_points;
  GeoRegion m_extent;  // metres

 protected:
  // The shape constructor of the node: name "Shape", category 2, kind 2006.
  Geom(double x, double y) : Node(x, y) {}
  // Where a shape keeps its measures; a plain geometry has none.
  virtual std::vector<double>* Measures() { return nullptr; }
};

// Widens a region (origin 0) by a node tree: groups by their children, geometries by the
// extent of their points (also widened), other nodes by their position in metres.
void AccumulateNodeBounds(GeoRegion& region, const Node* node);

}  // namespace qv
