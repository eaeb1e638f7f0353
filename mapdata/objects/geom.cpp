/*
 * Edits a list of integer points and derives an extent in metres from it. Coordinates given in
 * metres are converted with m_units on the way in and back on the way out, while the Int variants
 * store units unchanged. Adding, inserting and removing points set m_changed but leave m_extent
 * alone, so ComputeExtent has to run afterwards. AccumulateNodeBounds does that work and also
 * walks groups down to their children.
 */
#include "mapdata/objects/geom.h"

#include "mapdata/objects/group.h"
#include "mapdata/objects/shape.h"

#include <algorithm>

namespace qv {

// The extent is rebuilt, not copied. While this constructor runs, virtual calls resolve to Geom's
// versions, and the cast to Shape in AccumulateNodeBounds fails even when a shape is being copied,
// so no value range is computed here.
Geom::Geom(const Geom& other) : Node(other), m_points(other.m_points) { ComputeExtent(); }

void Geom::ClearPoints() {
  // Reset also puts m_units back to 100; another resolution must be set again before points are
  // added.
  Reset();
  m_points.clear();
  m_extent.Clear();
}

void Geom::AddPoint(double x, double y, double z) {
  m_points.push_back(
      {ScaleToUnits(x, m_units), ScaleToUnits(y, m_units), ScaleToUnits(z, m_units)});
  m_changed = true;
}

void Geom::AddPointInt(int32_t x, int32_t y, int32_t z) {
  m_points.push_back({x, y, z});
  m_changed = true;
}

bool Geom::RemoveLastPoint() {
  // The qualified call ignores overrides of IsEmpty, because pop_back depends on this vector
  // alone.
  const bool empty = Geom::IsEmpty();
  if (!empty) m_points.pop_back();
  m_changed = true;
  return empty;
}

void Geom::InsertPoint(size_t index, double x, double y, double z) {
  InsertPointRaw(index,
                 {ScaleToUnits(x, m_units), ScaleToUnits(y, m_units), ScaleToUnits(z, m_units)});
}

void Geom::InsertPointInt(size_t index, int32_t x, int32_t y, int32_t z) {
  InsertPointRaw(index, {x, y, z});
}

void Geom::InsertPointRaw(size_t index, const PointInt& point) {
  if (index > m_points.size()) return;
  m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(index), point);
  m_changed = true;
}

void Geom::RemovePoint(size_t index) {
  if (index >= m_points.size()) return;
  m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(index));
  m_changed = true;
}

void Geom::ClosePolygon() {
  if (m_geometryType != 5 || m_points.size() < 2) return;
  const PointInt first = m_points.front();
  // z counts too: a ring that returns to its first x and y at another z still gets a closing
  // point.
  if (m_points.back() == first) return;
  AddPointInt(first.x, first.y, first.z);
}

void Geom::ComputeExtent() {
  m_extent.Clear();
  AccumulateNodeBounds(m_extent, this);
}

void Geom::AddVertex(double x, double y, double z, double measure) {
  AddPoint(x, y, z);
  // For a plain geometry this is null and the measure is dropped.
  if (std::vector<double>* m = Measures()) m->push_back(measure);
}

void Geom::GetVertex(size_t index, double* x, double* y, double* z) const {
  double vx = 0, vy = 0, vz = 0;
  if (index < m_points.size()) {
    const PointInt& p = m_points[index];
    vx = UnitsToMetres(p.x, m_units);
    vy = UnitsToMetres(p.y, m_units);
    if (z) vz = UnitsToMetres(p.z, m_units);
  }
  if (x) *x = vx;
  if (y) *y = vy;
  if (z) *z = vz;
}

void AccumulateNodeBounds(GeoRegion& region, const Node* node) {
  if (!node) return;
  if (const Group* group = node->AsGroup()) {
    for (const auto& child : group->m_children) AccumulateNodeBounds(region, child.get());
    // A group's own position is not counted, only what its children contribute.
    return;
  }
  if (const Geom* cgeom = node->AsGeom()) {
    if (cgeom->m_points.empty()) return;
    // The geometry's own extent is a cache of its points: widened here, emptied only by
    // ComputeExtent.
    Geom* geom = const_cast<Geom*>(cgeom);
    // Units to metres is monotonic, so the extremes in units give the extremes in metres
    // (two conversions instead of one per point).
    PointInt lo = geom->m_points.front(), hi = lo;
    for (const PointInt& p : geom->m_points) {
      lo.x = std::min(lo.x, p.x), hi.x = std::max(hi.x, p.x);
      lo.y = std::min(lo.y, p.y), hi.y = std::max(hi.y, p.y);
      lo.z = std::min(lo.z, p.z), hi.z = std::max(hi.z, p.z);
    }
    const int32_t u = geom->m_units;
    // At 100 units a metre, extremes of -250 and 400 become -2.5 and 4.
    geom->m_extent.Expand(UnitsToMetres(lo.x, u), UnitsToMetres(lo.y, u), UnitsToMetres(lo.z, u));
    geom->m_extent.Expand(UnitsToMetres(hi.x, u), UnitsToMetres(hi.y, u), UnitsToMetres(hi.z, u));
    const GeoRegion& e = geom->m_extent;
    // From ComputeExtent the region is the geometry's own extent, already widened above, so it is
    // not merged into itself.
    if (e.m_xMin <= e.m_xMax && e.m_yMax >= e.m_yMin && &region != &e) region.ExpandBy(e);
    if (Shape* shape = dynamic_cast<Shape*>(geom)) ComputeValueRange(*shape);
    return;
  }
  region.Expand(UnitsToMetres(node->m_x, node->m_units), UnitsToMetres(node->m_y, node->m_units),
                UnitsToMetres(node->m_z, node->m_units));
}

}  // namespace qv
