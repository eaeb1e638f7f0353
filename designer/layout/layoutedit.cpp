/*
 * Does the geometry behind layout editing, with no state of its own. Hit testing converts
 * locations to logical units and compares there, while the nearest-turbine search, measuring and
 * corner moves work in map metres. Positions in a CLayout count from 1, which leaves 0 free to
 * mean none. The two rectangle functions are the ones that write to a layout; the others return
 * values or fill output parameters.
 */
#include "designer/layout/layoutedit.h"

#include "datadocs/layout/layout.h"

#include <algorithm>
#include <cmath>

int32_t MapToLogical(int32_t metres, int32_t origin, double metresPerUnit) {
  // At 10 metres per unit and origin 1000, 1234 gives 23.4, then 23.9 and so 23. The scale must
  // not be 0.
  return static_cast<int32_t>((metres - origin) / metresPerUnit + 0.5);
}

int32_t LogicalToMap(int32_t logical, int32_t origin, double metresPerUnit) {
  // The offset is rounded before the origin is added. Unit 23 at 10 metres from origin 1000
  // returns 1230, so a trip from 1234 and back does not restore the metre.
  return static_cast<int32_t>(logical * metresPerUnit + 0.5) + origin;
}

CLogicalPoint MapPointToLogical(const CMapRegion& region, int32_t easting, int32_t northing) {
  const double s = region.GetMetresPerUnit();
  return {MapToLogical(easting, region.GetOriginX(), s),
          MapToLogical(northing, region.GetOriginY(), s)};
}

void LogicalPointToMap(const CMapRegion& region, CLogicalPoint p, int32_t* easting,
                       int32_t* northing) {
  const double s = region.GetMetresPerUnit();
  *easting = LogicalToMap(p.x, region.GetOriginX(), s);
  *northing = LogicalToMap(p.y, region.GetOriginY(), s);
}

bool RectContains(const MapRect& r, CLogicalPoint p) {
  // Low edges belong to the rectangle and high edges do not, so of two touching rectangles just
  // one holds a point on the shared edge. A rectangle without width or height holds nothing.
  return p.x >= std::min(r.left, r.right) && p.x < std::max(r.left, r.right) &&
         p.y >= std::min(r.top, r.bottom) && p.y < std::max(r.top, r.bottom);
}

bool RegionContains(const CMapRegion& region, CLogicalPoint p) {
  return RectContains(region.GetLogicalExtent(), p);
}

MapRect NarrowPick(const MapRect& pick) {
  MapRect r = pick;
  const int32_t w = std::abs(r.right - r.left);
  if (w > 20) {
    // A pick 30 wide gives d = 5 and ends 20 wide. The same d comes off the height, so a square
    // pick stays square.
    const int32_t d = (w - 20) / 2;
    // Shrinks toward the middle whichever way the corners are given.
    auto in = [d](int32_t& low, int32_t& high) {
      if (low <= high) { low += d; high -= d; } else { low -= d; high += d; }
    };
    in(r.left, r.right);
    in(r.bottom, r.top);
  }
  return r;
}

int HitTestLocations(const CLayout& list, int first, int last, const CMapRegion& region,
                     CLogicalPoint p, const MapRect& pick, bool storedRects, CLogicalPoint* hit) {
  // The range is clamped to the positions that exist, so a caller may pass a wider one.
  last = std::min(last, list.GetCount());
  for (int i = std::max(first, 1); i <= last; ++i) {
    const CLocation* loc = list.GetAt(i);
    if (!loc) continue;
    const CLogicalPoint q = MapPointToLogical(region, loc->m_nEasting, loc->m_nNorthing);
    MapRect box;
    if (storedRects) {
      // The stored extent is an offset in map metres from the location, so its corners go through
      // the map conversion and scale with the view. The pick rectangle is already in logical units
      // and is merely shifted.
      const CLogicalPoint a = MapPointToLogical(region, loc->m_nEasting + loc->m_rect.left,
                                                loc->m_nNorthing + loc->m_rect.top);
      const CLogicalPoint b = MapPointToLogical(region, loc->m_nEasting + loc->m_rect.right,
                                                loc->m_nNorthing + loc->m_rect.bottom);
      box = {a.x, a.y, b.x, b.y};
    } else {
      box = {pick.left + q.x, pick.top + q.y, pick.right + q.x, pick.bottom + q.y};
    }
    if (RectContains(box, p)) {
      if (hit) *hit = q;
      return i;
    }
  }
  return 0;
}

CNearestTurbine NearestTurbine(const CLayout* turbines, int skip, int32_t easting,
                               int32_t northing) {
  CNearestTurbine out;
  if (!turbines || turbines->GetCount() == 0) return out;
  // Larger than the squared distance between any two int32 points, about 3.7e19 at most, so the
  // first candidate replaces it.
  double best = 1e20;
  const CLocation* found = nullptr;
  for (int i = 1; i <= turbines->GetCount(); ++i) {
    if (i == skip) continue;
    const CLocation* t = turbines->GetAt(i);
    // Widening to double before subtracting keeps far apart coordinates from overflowing int32.
    const double de = static_cast<double>(t->m_nEasting) - easting;
    const double dn = static_cast<double>(t->m_nNorthing) - northing;
    const double d2 = de * de + dn * dn;
    if (d2 < best) {
      best = d2;
      found = t;
    }
  }
  // Identifier 0 stands for no turbine, so a nearest location numbered 0 gives the empty result,
  // as does a list whose one turbine is skipped.
  if (found && found->m_nIdent != 0) {
    out.ident = found->m_nIdent;
    out.distance = static_cast<float>(std::sqrt(best));
  }
  return out;
}

CNearestTurbine NearestTurbineDistance(const CLayout* turbines, const CLayout* list, int n) {
  CNearestTurbine out;
  if (n <= 0 || !list || !turbines || turbines->GetCount() == 0) return out;
  const CLocation* object = list->GetAt(n);
  if (!object) return out;
  const bool self = list == turbines;
  // When the object is itself in the turbine list its position is skipped; otherwise it would be
  // its own nearest at 0 m.
  if (turbines->GetCount() > 1)
    return NearestTurbine(turbines, self ? n : 0, object->m_nEasting, object->m_nNorthing);
  const CLocation* only = turbines->GetAt(1);
  out.ident = only->m_nIdent;
  if (!self) {
    const double de = static_cast<double>(only->m_nEasting) - object->m_nEasting;
    const double dn = static_cast<double>(only->m_nNorthing) - object->m_nNorthing;
    out.distance = static_cast<float>(std::sqrt(de * de + dn * dn));
  }
  return out;
}

CDistanceAngle MeasureDistanceAngle(int32_t e0, int32_t n0, int32_t e, int32_t n) {
  const double de = static_cast<double>(e) - e0, dn = static_cast<double>(n) - n0;
  CDistanceAngle out;
  out.distance = std::sqrt(de * de + dn * dn);
  // East goes first so that the angle starts at north and runs clockwise: 100 m due east gives 90.
  // Due west gives -90, which the next line turns into 270.
  out.angle = std::atan2(de, dn) * 57.2957795130823;
  if (out.angle < 0) out.angle += 360.0;
  return out;
}

bool MoveRectangleCorner(CLayout& vertices, int v, int32_t easting, int32_t northing) {
  const CLocation* moved = vertices.GetAt(v);
  if (!moved) return false;
  const int32_t k = moved->m_nIdent;
  if (k < 1 || k > 4) return false;
  // The identifier tells how far v is into its rectangle: position 7 with identifier 3 gives first
  // = 5, so vertices 5 to 8 belong together and the opposite corner is 5.
  const int first = v - k + 1;
  if (first < 1 || first + 3 > vertices.GetCount()) return false;
  const CLocation* opposite = vertices.GetAt(k <= 2 ? v + 2 : v - 2);
  // Sorting the sides lets a corner be dragged past its opposite. The vertices are then dealt out
  // again from the south-west, so the dragged one may end up as another corner.
  const int32_t w = std::min(easting, opposite->m_nEasting), e = std::max(easting, opposite->m_nEasting);
  const int32_t s = std::min(northing, opposite->m_nNorthing), n = std::max(northing, opposite->m_nNorthing);
  SetRectangleCorners(vertices, first, w, s, e, n);
  return true;
}

void SetRectangleCorners(CLayout& vertices, int first, int32_t west, int32_t south, int32_t east,
                         int32_t north) {
  // MoveRectangleCorner relies on this order, in which opposite corners lie two positions apart.
  const int32_t corners[4][2] = {{west, south}, {west, north}, {east, north}, {east, south}};
  for (int i = 0; i < 4; ++i) {
    CLocation* c = vertices.GetAt(first + i);
    if (!c) continue;
    c->m_nEasting = corners[i][0];
    c->m_nNorthing = corners[i][1];
  }
}

bool NudgeStep(int32_t commandId, int32_t* dEast, int32_t* dNorth) {
  if (commandId < kNudgeFirst || commandId > kNudgeLast) return false;
  // The commands form three groups of four, one group per step size. Command 32929 has index 6: 6
  // / 4 picks 10 metres and 6 % 4 picks west, giving (-10, 0).
  const int32_t index = commandId - kNudgeFirst;
  static constexpr int32_t kSteps[3] = {1, 10, 100};
  const int32_t step = kSteps[index / 4];
  static constexpr int32_t kDirections[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  *dEast = kDirections[index % 4][0] * step;
  *dNorth = kDirections[index % 4][1] * step;
  return true;
}
