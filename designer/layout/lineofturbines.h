#pragma once
// A straight line of equally spaced turbines: from two end points, or from one point, a
// spacing and a compass direction. Holds what the Add Line dialog asks for, checks it
// against the site map region and gives the positions, computed in single precision as
// the designer always has (seven-digit northings can be a metre off).
#include "foundation/geometry/mapregion.h"

#include <cstdint>
#include <utility>
#include <vector>

class CLineOfTurbines {
 public:
  enum Field : int32_t {
    kStartE = 4641,
    kStartN = 4642,
    kEndE = 4643,
    kEndN = 4644,
    kCount = 4646,
    kSpacing = 4648,
    kDirection = 4645
  };
  struct Failure {
    const char* message = nullptr;  // null when every check passed
    int32_t field = 0;
  };

  // Defaults: end points mode, both points on the region's south-west corner, one turbine.
  explicit CLineOfTurbines(const CMapRegion* region);

  Failure Check() const;
  // The positions in order, the first on the start point (in mode 0 the last on the end).
  std::vector<std::pair<int32_t, int32_t>> GetPositions() const;

  int32_t m_nMode = 0;  // 0 end points, 1 one point, spacing and direction
  int32_t m_nStartE = 0, m_nStartN = 0, m_nEndE = 0, m_nEndN = 0;
  int32_t m_nCount = 1;
  float m_fSpacing = 0;    // metres
  float m_fDirection = 0;  // degrees clockwise from grid north
  const CMapRegion* m_pRegion = nullptr;
};
