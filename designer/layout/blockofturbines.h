#pragma once
// A rectangular block of turbines: rows of equally spaced turbines in a square or a
// triangular (staggered) pattern. CBlockOfTurbines holds what the Add Block dialog asks
// for, checks it against the site map region and works out the block's rectangle and
// the positions of its turbines; CTurbineBlock keeps an edited block's corners in map
// metres in step with its rotated rectangle in logical units and gives the positions
// from it. Coordinates are whole metres (easting, northing) unless said otherwise.
#include "foundation/geometry/mapregion.h"

#include <cstdint>

class CRectRot;

// Fraction along a row of turbine t (1-based) of row r (1-based) in rows of n turbines:
// odd rows of a triangular block start at the row start, even rows half a spacing on.
double BlockRowFraction(int32_t pattern, int32_t n, int32_t r, int32_t t);

class CBlockOfTurbines {
 public:
  // Control ids of the fields a failed check puts the focus on.
  enum Field : int32_t {
    kStartE = 4773,
    kStartN = 4775,
    kEndE = 4774,
    kEndN = 4776,
    kRows = 4779,
    kPerRow = 4772,
    kRowSpacing = 4780,
    kTurbineSpacing = 4778,
    kDirection = 4777
  };
  struct Failure {
    const char* message = nullptr;  // null when every check passed
    int32_t field = 0;
  };

  // The defaults of every new dialog, from the region (null: all edges zero).
  explicit CBlockOfTurbines(const CMapRegion* region);

  // The dialog's checks in their order, then ComputeBlock and IsOutsideRegion. A block
  // whose extent or corners do not fit in 32 bits counts as outside the region.
  Failure Check();
  // Width, length, centre, the missing points or direction and the unrotated rectangle
  // from the mode; false when the extent does not fit in 32-bit integers.
  bool ComputeBlock();
  bool IsOutsideRegion() const;
  // Turbine t of row r (both 1-based) for immediate generation.
  void GetTurbinePosition(int32_t r, int32_t t, int32_t& easting, int32_t& northing) const;

  int32_t m_nMode = 0;     // 0 counts only, 1 spacing and direction, 2 end points, 3 one point
  int32_t m_nPattern = 0;  // 0 square, 1 triangular
  int32_t m_nStartE = 0, m_nStartN = 0, m_nEndE = 0, m_nEndN = 0;
  int32_t m_nRows = 1, m_nPerRow = 1;
  int32_t m_nRowSpacing = 200, m_nTurbineSpacing = 200;
  float m_fDirection = 0;   // degrees clockwise from grid north
  int32_t m_nGenerate = 0;  // 0 edit the block, 1 generate at once
  const CMapRegion* m_pRegion = nullptr;
  int32_t m_nWidth = 0, m_nLength = 0;  // across and along the rows
  int32_t m_nCentreE = 0, m_nCentreN = 0;
  MapRect m_rcBlock;  // before rotation, metres; top is the north edge, bottom the south

 private:
  int32_t West() const { return m_pRegion ? m_pRegion->GetXMin() : 0; }
  int32_t East() const { return m_pRegion ? m_pRegion->GetXMax() : 0; }
  int32_t South() const { return m_pRegion ? m_pRegion->GetYMin() : 0; }
  int32_t North() const { return m_pRegion ? m_pRegion->GetYMax() : 0; }
};

// The editable block's own data beside its rotated rectangle (the tracker's), which every
// call is given: the map corners are the reference across zoom changes, the logical
// corners while the mouse edits the block.
class CTurbineBlock {
 public:
  // Starts a block from an unrotated rectangle in map metres (corner 0 lower left, then
  // anticlockwise), angle 0. A null region stops after storing it.
  void SetBlock(const CMapRegion* region, CRectRot& rect, int32_t left, int32_t bottom,
                int32_t right, int32_t top);
  void LogicalToMap(const CRectRot& rect);
  void MapToLogical(CRectRot& rect);
  // Whether the region's scale changed since the map corners were stored.
  bool IsScaleStale() const;
  // Turbine t of row r in map metres from the edited corners (Add Block > OK).
  void GetTurbinePosition(const CRectRot& rect, int32_t r, int32_t t, int32_t& easting,
                          int32_t& northing) const;
  // Turbine t of row r in logical units, as the block draws it.
  void GetLogicalPosition(const CRectRot& rect, int32_t r, int32_t t, int32_t& x, int32_t& y) const;

  const CMapRegion* m_pRegion = nullptr;
  int32_t m_nScaleStamp = 0;
  int32_t m_nPattern = 0;
  int32_t m_nPerRow = 0;
  int32_t m_nRows = 0;
  int32_t m_ptMapCorner[4][2] = {};
};
