#pragma once
// A geometry read from a shapefile shape: parts, one measure per point, a measure range
// and the attribute values of its record.
#include "foundation/geometry/georange.h"
#include "mapdata/objects/attribute.h"
#include "mapdata/objects/geom.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct PartRange {
  int32_t first = 0;
  int32_t last = -1;
  int32_t code = 0;
};

class Shape : public Geom {
 public:
  Shape();
  // The geometry, the part table and the measures; no attributes, an empty measure range.
  Shape(const Shape& other);
  ~Shape() override = default;

  const char* ClassName() const override { return "Shape"; }
  Object* Clone() const override { return new Shape(*this); }
  bool IsSameKindAs(const Object* other) const override {
    return dynamic_cast<const Shape*>(other) != nullptr;
  }

  // Also empties measures, measure range, attributes and parts; geometry type 0.
  void ClearPoints() override;
  // True at once without measures; else drops the last point and measure (false).
  bool RemoveLastPoint() override;
  // Only for an index below the measure count; removes the point and the measure.
  void RemovePoint(size_t index) override;
  // Then appends a copy of the first measure when the counts differ.
  void ClosePolygon() override;
  bool IsEmpty() const override { return m_measures.empty(); }
  int GetNumPoints() const override { return static_cast<int>(m_measures.size()); }

  // Copies of count part starts and codes; a count below 1 leaves no parts.
  void SetParts(int32_t count, const int32_t* starts, const int32_t* codes);
  // First and last point and code of a part, clamped to the points; first 0, last -1,
  // code 0 for a part index out of range.
  PartRange GetPartRange(int32_t part) const;
  // x and y in metres of the part's points into the caller's arrays; returns the count
  // (0 for a part out of range or a shape without points).
  int32_t GetPartXY(int32_t part, double* xs, double* ys) const;
  // The attribute at the index, null when out of range.
  Attribute* GetAttribute(size_t index) const {
    return index < m_attributes.size() ? m_attributes[index].get() : nullptr;
  }
  int32_t GetNumParts() const { return m_partCount; }

  int32_t m_partCount = 0;
  std::vector<int32_t> m_partStarts;
  std::vector<int32_t> m_partCodes;
  std::vector<double> m_measures;
  GeoRange m_measureRange;
  std::vector<smrt::ref_ptr<Attribute>> m_attributes;

 protected:
  std::vector<double>* Measures() override { return &m_measures; }
};

// Empties the shape's measure range, widens it by every measure; returns their number.
int ComputeValueRange(Shape& shape);
// Names of the shape's attributes in list order.
std::vector<std::string> GetNameList(const Shape& shape);

}  // namespace qv
