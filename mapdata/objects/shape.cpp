/*
 * Keeps a list of measures beside the points of the base geometry and lays a part table over the
 * point indices. The measures, not the points, decide whether the shape is empty and how many
 * points it reports, so edits have to change both lists. Part starts are stored as given and are
 * clamped to the points only when a range is asked for.
 */
#include "mapdata/objects/shape.h"

#include <algorithm>

namespace qv {

Shape::Shape() : Geom(0.0, 0.0) {
  Reset();
  m_geometryType = 0;
}

// The measure range is not copied; ComputeValueRange on the copy rebuilds it from the copied
// measures.
Shape::Shape(const Shape& other)
    : Geom(other),
      m_partCount(other.m_partCount),
      m_partStarts(other.m_partStarts),
      m_partCodes(other.m_partCodes),
      m_measures(other.m_measures) {}

void Shape::ClearPoints() {
  Geom::ClearPoints();
  m_measures.clear();
  m_measureRange.Clear();
  m_attributes.clear();
  m_partCount = 0;
  m_partStarts.clear();
  m_partCodes.clear();
  m_geometryType = 0;
}

bool Shape::RemoveLastPoint() {
  // The measures decide here: a shape with points but no measures keeps its points.
  if (m_measures.empty()) return true;
  if (!m_points.empty()) m_points.pop_back();
  m_measures.pop_back();
  m_changed = true;
  return false;
}

void Shape::RemovePoint(size_t index) {
  if (index >= m_measures.size()) return;
  Geom::RemovePoint(index);
  m_measures.erase(m_measures.begin() + static_cast<std::ptrdiff_t>(index));
  m_changed = true;
}

void Shape::ClosePolygon() {
  Geom::ClosePolygon();
  // Compared after the base call, so that a point added there gets its measure; an empty list has
  // no first measure to copy and stays empty.
  if (m_measures.size() != m_points.size() && !m_measures.empty())
    m_measures.push_back(m_measures.front());
}

void Shape::SetParts(int32_t count, const int32_t* starts, const int32_t* codes) {
  m_partStarts.clear();
  m_partCodes.clear();
  m_partCount = 0;
  if (count < 1 || !starts) return;
  // Both lists get count entries, with 0 for codes not given, because GetPartRange indexes them by
  // the same part number.
  m_partStarts.assign(starts, starts + count);
  if (codes)
    m_partCodes.assign(codes, codes + count);
  else
    m_partCodes.assign(static_cast<size_t>(count), 0);
  m_partCount = count;
}

PartRange Shape::GetPartRange(int32_t part) const {
  PartRange r;
  if (part < 0 || part >= m_partCount) return r;
  const int32_t n = static_cast<int32_t>(m_points.size());
  int32_t first = m_partStarts[part];
  // A part ends just before the next one starts. With 10 points and starts 0 and 4, part 0 is
  // 0..3; part 1 gets 10 here, which is cut to 9 below.
  const int32_t tentative = part + 1 < m_partCount ? m_partStarts[part + 1] - 1 : n;
  if (first < 0) first = 0;
  // Without points this gives -1, which is why GetPartXY tests for an empty point list first.
  if (first >= n) first = n - 1;
  int32_t last;
  // When the next part starts at or before this one, the part shrinks to its first point: starts 5
  // and 5 give 5..5 for the earlier part.
  if (std::min(tentative, n) >= first)
    last = tentative >= n ? n - 1 : tentative;
  else
    last = first;
  r.first = first;
  r.last = last;
  r.code = m_partCodes[part];
  return r;
}

int32_t Shape::GetPartXY(int32_t part, double* xs, double* ys) const {
  if (part < 0 || part >= m_partCount || m_points.empty()) return 0;
  const PartRange r = GetPartRange(part);
  if (r.last < r.first) return 0;
  int32_t count = 0;
  for (int32_t i = r.first; i <= r.last; ++i, ++count) {
    double x, y;
    GetVertex(static_cast<size_t>(i), &x, &y, nullptr);
    // Either array may be null; with both null the call only counts, so a caller can size the
    // arrays first.
    if (xs) xs[count] = x;
    if (ys) ys[count] = y;
  }
  return count;
}

int ComputeValueRange(Shape& shape) {
  shape.m_measureRange.Clear();
  for (double m : shape.m_measures) shape.m_measureRange.Expand(m);
  return static_cast<int>(shape.m_measures.size());
}

std::vector<std::string> GetNameList(const Shape& shape) {
  std::vector<std::string> names;
  names.reserve(shape.m_attributes.size());
  // A null attribute gives an empty name, so positions still agree with GetAttribute.
  for (const auto& a : shape.m_attributes) names.push_back(a ? a->m_name : std::string());
  return names;
}

}  // namespace qv
