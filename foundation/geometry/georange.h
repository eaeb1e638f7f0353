#pragma once
// A one-dimensional range of map values, stored relative to an offset so that large
// values keep their precision. Empty: minimum the largest double, maximum its negative,
// so that widening by the first value sets both.

namespace qv {

class GeoRange {
 public:
  GeoRange() { Clear(); }
  virtual void Clear();
  // Stores both values minus the offset.
  virtual void Set(double minimum, double maximum);
  // Changes the offset; the bounds stay where they were.
  virtual void SetOffset(double offset);
  virtual ~GeoRange() = default;

  bool IsEmpty() const { return m_min > m_max; }
  // Widens the range by one absolute value.
  void Expand(double value);
  double Minimum() const { return m_min + m_offset; }
  double Maximum() const { return m_max + m_offset; }

  double m_min;
  double m_max;
  double m_offset;
};

}  // namespace qv
