#pragma once
// Lets contour tracing store traced class boundaries into a contour data set: each line
// becomes a contour at the end of the set, with its extent, and widens the set's extent
// and level range (the clip window applies).
#include "terrain/levels/drawcontour.h"

#include <cstdint>
#include <vector>

class CMapConList;

class CMapConLineStore : public ContourLineStore {
 public:
  explicit CMapConLineStore(CMapConList& set) : m_Set(set) {}

  int32_t GetDataType() const override;
  int32_t GetContourType() const override;
  void AppendContour(int32_t contourType, double value, double secondValue,
                     const std::vector<double>& eastings,
                     const std::vector<double>& northings) override;

 private:
  CMapConList& m_Set;
};
