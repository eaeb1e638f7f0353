#pragma once
// The arithmetic of editing a layout on the map, apart from any window: map metres and
// the view's logical units, picking an object under the mouse, the nearest turbine, the
// distance and bearing of a measurement, the corner rule of rectangle boundaries and the
// nudge steps of the arrow keys. Logical units point north (y upwards).
#include "foundation/geometry/mapregion.h"

#include <cstdint>

class CLayout;
class CLocation;

struct CLogicalPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const CLogicalPoint&) const = default;
};

// Map metres to logical units and back: the half is added before cutting toward zero,
// also for negative values.
int32_t MapToLogical(int32_t metres, int32_t origin, double metresPerUnit);
int32_t LogicalToMap(int32_t logical, int32_t origin, double metresPerUnit);
CLogicalPoint MapPointToLogical(const CMapRegion& region, int32_t easting, int32_t northing);
void LogicalPointToMap(const CMapRegion& region, CLogicalPoint p, int32_t* easting,
                       int32_t* northing);

// Whether p lies in a rectangle given with its corners in any order (right and top
// edges excluded).
bool RectContains(const MapRect& rect, CLogicalPoint p);
// Whether p lies inside the region's logical rectangle.
bool RegionContains(const CMapRegion& region, CLogicalPoint p);

// The first position of first..last whose box holds p: the pick rectangle about the
// object's logical point, or with storedRects the object's stored extent (text boxes).
// Returns 0 when none does; *hit gets the object's logical point (unchanged on 0).
int HitTestLocations(const CLayout& list, int first, int last, const CMapRegion& region,
                     CLogicalPoint p, const MapRect& pick, bool storedRects, CLogicalPoint* hit);
// The pick rectangle for the vertices of one feature: at most 20 units wide.
MapRect NarrowPick(const MapRect& pick);

struct CNearestTurbine {
  int32_t ident = 0;
  float distance = 0.0f;
};
// The turbine nearest to a map point, leaving out position skip (0: none). The first of
// equally near turbines wins; identifier 0 at 0 m without turbines.
CNearestTurbine NearestTurbine(const CLayout* turbines, int skip, int32_t easting,
                               int32_t northing);
// From object n of list to the nearest turbine (never the object itself when list is the
// turbine list); identifier 0 at 0 m for n 0, no list or no turbines.
CNearestTurbine NearestTurbineDistance(const CLayout* turbines, const CLayout* list, int n);

struct CDistanceAngle {
  double distance = 0.0;
  double angle = 0.0;  // degrees clockwise from grid north, 0 to below 360
};
CDistanceAngle MeasureDistanceAngle(int32_t e0, int32_t n0, int32_t e, int32_t n);

// Moves corner v (its identifier 1-4 is its corner number) of a rectangle held in four
// consecutive vertices to (easting, northing): the opposite corner stays and the other
// two follow, south-west first then clockwise. False (nothing moved) when v does not sit
// in a rectangle of the list.
bool MoveRectangleCorner(CLayout& vertices, int v, int32_t easting, int32_t northing);

// Puts the four vertices from position first onto the corners of the rectangle west to
// east, south to north: south-west first, then clockwise. Missing positions are skipped.
void SetRectangleCorners(CLayout& vertices, int first, int32_t west, int32_t south, int32_t east,
                         int32_t north);

// The step of a nudge command in metres (Shift, Alt+Shift and Ctrl+Alt+Shift with the
// arrow keys); false for any other command.
bool NudgeStep(int32_t commandId, int32_t* dEast, int32_t* dNorth);
enum : int32_t { kNudgeFirst = 32923, kNudgeLast = 32934 };
