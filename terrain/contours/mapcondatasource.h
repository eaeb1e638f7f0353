#pragma once
// Lets contour drawing read a contour data set: its contours in list order with their
// values and points in map metres.
#include "terrain/levels/drawcontour.h"

#include <cstddef>
#include <cstdint>

class CMapConList;

class CMapConDataSource : public ContourDataSource {
 public:
  explicit CMapConDataSource(const CMapConList& set) : m_Set(set) {}

  int32_t GetDataType() const override;
  size_t GetContourCount() const override;
  bool IsContour(size_t k, const CMapContour* contour) const override;
  double GetContourValue(size_t k) const override;
  // The contour's point count, at most the length of its arrays.
  size_t GetPointCount(size_t k) const override;
  const double* GetEastings(size_t k) const override;
  const double* GetNorthings(size_t k) const override;

 private:
  const CMapConList& m_Set;
};
