// The horizon view's turbines: placement of the schematic, screening height, clipping at
// the terrain in front and drawing farthest first.
#include "photomontage/horizon/horizonmodel.h"
#include "foundation/files/saturate.h"
#include "foundation/geometry/periods.h"
#include "photomontage/lights/aviationlight.h"
#include "photomontage/horizon/horizonsink.h"
#include "photomontage/horizon/textspread.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kTurbDeg = 0.0174532925199433;

// Part codes per drawing row: 1 tower, 5 panelled parts, 4 outline extras, 3 hub, 6 to 8
// the blades, 0 nothing.
constexpr int32_t kRows[16][7] = {
    {5, 1, 4, 8, 3, 7, 6}, {5, 1, 4, 8, 7, 3, 6}, {5, 1, 4, 6, 7, 3, 8}, {5, 1, 4, 6, 3, 7, 8},
    {8, 3, 7, 6, 4, 5, 1}, {8, 7, 3, 6, 4, 5, 1}, {6, 7, 3, 8, 4, 5, 1}, {6, 3, 7, 8, 4, 5, 1},
    {5, 1, 4, 7, 3, 6, 0}, {5, 1, 4, 6, 3, 7, 0}, {5, 1, 4, 6, 3, 7, 0}, {5, 1, 4, 7, 3, 6, 0},
    {7, 3, 6, 4, 5, 1, 0}, {6, 3, 7, 4, 5, 1, 0}, {6, 3, 7, 4, 5, 1, 0}, {7, 3, 6, 4, 5, 1, 0},
};

}  // namespace

// Adds or takes off whole turns (360 degrees * 500 = 180000 units) until the bearing lies within
// half a turn of the view centre. With the view at 350 degrees the centre is 175000, so a bearing
// of 2500 (5 degrees) becomes 182500 and stays beside its neighbours across north. The bounds are
// 64-bit so that adding 90000 to a saturated centre cannot overflow.
int32_t CHorizonModel::UnwrapAround(int32_t x) const {
  const int64_t c = SaturateToInt32(ViewDirection * 500);
  return qvgeo::StepInto(x, c - 90000, c + 90000, 180000);
}

// The draw order is emptied because its indices belong to the former list; SortTurbinesByDistance
// refills it before the models are drawn.
void CHorizonModel::FillTurbines(std::vector<Turbine> turbines) {
  m_Turbines = std::move(turbines);
  m_TurbineOrder.clear();
  UpdateTurbineHeights();
}

// Ground height depends on the terrain, screening height on the terrain and the viewpoint, so a
// change in either calls for a new run. PlaceTurbine renews the screening for itself but takes the
// ground as stored here.
void CHorizonModel::UpdateTurbineHeights() {
  if (m_Turbines.empty()) return;
  if (m_Schematic.SchematicType == 0)
    m_Schematic.BuildSchematic();
  else
    m_Schematic.BuildScaledSchematic(20, 40);
  for (size_t i = 0; i < m_Turbines.size(); ++i) {
    Turbine& t = m_Turbines[i];
    t.ground = GetTerrainHeightAt(t.e, t.n);
    // The argument counts turbines from 1, unlike the vector index.
    const double s = GetScreeningHeight(static_cast<int32_t>(i) + 1);
    // A result below 0.01 is stored as -1, the one value that stands for no screening terrain;
    // visibility tests elsewhere simply compare a height with it.
    t.screen = s < 0.01 ? -1 : s;
  }
}

// Finds how high terrain in front hides things at turbine n, counted from 1, or -1 when n is out
// of range or nothing screens it. It does so for three points: the turbine and half a rotor
// diameter to either side, square to the line of sight. The three points and heights stay in
// m_ScreenE, m_ScreenN and m_ScreenH, where PlaceTurbine picks them up, so each call overwrites
// the last turbine's.
double CHorizonModel::GetScreeningHeight(int32_t n) {
  if (n < 1 || n > static_cast<int32_t>(m_Turbines.size())) return -1;
  const Turbine& t = m_Turbines[n - 1];
  const double d = UseSpecGeom ? TurbineDiameter : t.diameter;
  const double de = t.e - ViewEasting, dn = t.n - ViewNorthing;
  const double s = std::sqrt(de * de + dn * dn);
  double ux = 0, uy = 1;
  // With the turbine due north ux is 1 and uy 0, so point 0 lies to the west and point 2 to the
  // east: left and right as the viewer sees them. A turbine on the viewpoint has no such direction
  // and keeps the preset one, which avoids dividing by zero.
  if (s >= 2.220446049250313e-16) ux = dn / s, uy = de / s;
  m_ScreenE[0] = t.e - d / 2 * ux, m_ScreenN[0] = t.n + d / 2 * uy;
  m_ScreenE[1] = t.e, m_ScreenN[1] = t.n;
  m_ScreenE[2] = t.e + d / 2 * ux, m_ScreenN[2] = t.n - d / 2 * uy;
  int32_t vc = 0, vr = 0;
  GetNearestCell(ViewEasting, ViewNorthing, vc, vr);
  for (int k = 0; k < 3; ++k) {
    const double pe = m_ScreenE[k], pn = m_ScreenN[k];
    const double ge = pe - ViewEasting, gn = pn - ViewNorthing, g = std::sqrt(ge * ge + gn * gn);
    double l = -1;
    int32_t pc = 0, pr = 0;
    GetNearestCell(pe, pn, pc, pr);
    // Takes the terrain where the sight line crosses a grid line, at the fraction f of the way,
    // and extends the ray from the eye over it to the turbine's distance g. Eye at 100, terrain
    // 110 at 500 out of 2000: 10 * 2000 / 500 + 100 = 140, so everything below 140 is hidden
    // there. The highest ray wins.
    auto cross = [&](double f) {
      if (!(f > 0 && f < 1)) return;
      const double u = f * g;
      // Close to the viewer g / u grows without bound, so the ground underfoot would otherwise
      // screen everything.
      if (u <= 1) return;
      const double h = GetTerrainHeightAt(ViewEasting + f * ge, ViewNorthing + f * gn);
      l = std::max(l, (h - m_dEyeHeight) * g / u + m_dEyeHeight);
    };
    // Only the grid columns between the two nearest cells can be crossed, and a nearest cell may
    // lie just outside the stretch, which the test on f sorts out. A sight line running due north
    // crosses no column, hence the check on ge before dividing by it; the rows below mirror this
    // with gn.
    if (m_bLoaded && ge != 0)
      for (int32_t c = std::min(vc, pc) + 1; c <= std::max(vc, pc); ++c) cross((m_ColEasting[c] - ViewEasting) / ge);
    if (m_bLoaded && gn != 0)
      for (int32_t r = std::min(vr, pr) + 1; r <= std::max(vr, pr); ++r) cross((m_RowNorthing[r] - ViewNorthing) / gn);
    m_ScreenH[k] = l;
  }
  // The caller gets the height at the turbine itself; the two side heights matter only for
  // clipping.
  return m_ScreenH[1];
}

// Sets up the shared schematic for turbine i and leaves its projected vertices in m_PX and m_PY,
// which DrawTurbineCode reads, so the drawing must follow before the next turbine is placed. Pass
// 0 treats everything as visible and clips nothing; pass 1 tests against the terrain and clips.
// False means the turbine cannot be drawn, even where visible has already been set, so test the
// result first.
bool CHorizonModel::PlaceTurbine(int32_t i, bool& visible, int32_t pass) {
  visible = false;
  Turbine& t = m_Turbines[i];
  CTurbineSchematic& m = m_Schematic;
  if (t.blades > 0 && t.blades != m.NumBlades) m.NumBlades = t.blades;
  const double h = UseSpecGeom ? TurbineHubHeight : t.hub;
  const double r = (UseSpecGeom ? TurbineDiameter : t.diameter) / 2.0;
  // The type is a position counted from 1 in m_Geometries. An unknown type, or one common geometry
  // imposed on all turbines, gives a null pointer.
  const CWTurbGeom* geometry =
      !UseSpecGeom && t.type >= 1 && t.type <= static_cast<int32_t>(m_Geometries.size()) ? m_Geometries[t.type - 1]
                                                                                        : nullptr;
  m.SelectSchematic(r, h, geometry);
  // This call also refills the three screening points for this very turbine, which are projected
  // further down.
  const double screen = GetScreeningHeight(i + 1);
  t.screen = screen < 0.01 ? -1 : screen;
  const double de = t.e - ViewEasting, dn = t.n - ViewNorthing;
  const double dist = std::sqrt(de * de + dn * dn);
  if (!(dist > 0)) return false;  // no direction for the tower
  const double sd = std::sin(PictureDirection() * kTurbDeg), cd = std::cos(PictureDirection() * kTurbDeg);
  // Turns the direction from the eye to the hub into the turbine's own frame: lx across the
  // picture direction, ly along it, lz upwards.
  double lx = de * cd - dn * sd, ly = de * sd + dn * cd, lz = h + t.ground - m_dEyeHeight;
  const double len = std::sqrt(lx * lx + ly * ly + lz * lz);
  lx /= len, ly /= len, lz /= len;
  // Negative when the hub lies below the eye; the drawing order of tower and parts hangs on this
  // sign.
  m_dLookDown = lz;
  // A panel faces the viewer when its normal points against the line of sight. Looking straight
  // along +y, a normal of (0, -1, 0) gives -1 and is visible, (0, 1, 0) gives 1 and is not. Panels
  // count from 1.
  for (int32_t k = 1; k <= m.m_nVisibleCount; ++k)
    m.m_Visible[k] = m.m_NX[k] * lx + m.m_NY[k] * ly + m.m_NZ[k] * lz < 0 ? 1 : 0;
  m.m_Visible[0] = 1;

  // Map offsets and heights of every vertex.
  const int32_t nv = m.m_nVertices;
  std::vector<double> ox(nv), oz(nv), oy(nv);
  if (m.IsOutline()) {  // metres in the turbine's frame already
    for (int32_t v = 0; v < nv; ++v) ox[v] = m.m_X[v], oy[v] = m.m_Y[v], oz[v] = m.m_Z[v];
  } else {
    // Here the vertices after the tower are in units of the rotor radius and centred on the hub,
    // so they are scaled by r and lifted by h. The last two get heights of their own below and
    // take no part in the visibility test.
    for (int32_t v = m.m_nLastTower + 1; v < nv; ++v) {
      ox[v] = m.m_X[v] * r;
      oy[v] = m.m_Y[v] * r;
      oz[v] = m.m_Z[v] * r + h;
    }
    oz[nv - 2] = m.m_Z[nv - 2] + h + 3;
    oz[nv - 1] = m.m_Z[nv - 1] + h / 2;
    // Tower top: these vertices must be set before the sides, which are interpolated from 0 and
    // 13.
    for (int32_t v : {0, 13, 14}) ox[v] = m.m_X[v] * 2 * r, oz[v] = m.m_Z[v] * r + h;
    for (int32_t v : {6, 7}) ox[v] = m.m_X[v] * h, oz[v] = 0;
    // Vertices 1 to 5 run down one side from the top to foot 6, at 0.8, 0.64, 0.48, 0.32 and 0.16
    // of the top's height; 8 to 12 climb the other side from foot 7 in the same steps.
    for (int32_t k = 1; k <= 5; ++k) {
      const double u = (6 - k) * 0.16;
      ox[k] = (1 - u) * m.m_X[6] * h + u * ox[0];
      oz[k] = u * oz[0];
    }
    for (int32_t k = 8; k <= 12; ++k) {
      const double u = (k - 7) * 0.16;
      ox[k] = (1 - u) * m.m_X[7] * h + u * ox[13];
      oz[k] = u * oz[13];
    }
  }
  bool seen = pass == 0;
  for (int32_t v = 0; v < nv; ++v) {
    double e, n;
    // The tower is flat, so it is laid square to the line of sight and shows its full width from
    // anywhere. The other vertices are turned with the picture direction, the reverse of the turn
    // used for lx and ly.
    if (v <= m.m_nLastTower) {
      e = dn / dist * ox[v];
      n = -de / dist * ox[v];
    } else {
      e = oy[v] * sd + ox[v] * cd;
      n = oy[v] * cd - ox[v] * sd;
    }
    oz[v] += t.ground;
    // One vertex at or above the screening height is enough to count the turbine as visible. The
    // ground must have been added already, as the screening height is absolute.
    if (v < nv - 2 && oz[v] >= t.screen) seen = true;
    ox[v] = e, oy[v] = n;
  }
  // For a hidden turbine the last two vertices start from the terrain edge that hides it instead
  // of from the hub.
  if (!seen) {
    oz[nv - 2] = t.screen;
    oz[nv - 1] = t.screen + m.PercentEnd * r / 100;
  }
  visible = seen;
  const int32_t c = static_cast<int32_t>(ViewDirection * 500);
  for (int32_t v = 0; v < nv; ++v) {
    int32_t y;
    // ProjectPoint takes northing, height, easting, in that order. Each bearing is unwrapped on
    // its own, so that a turbine straddling north does not stretch across the whole picture.
    m.m_PX[v] = UnwrapAround(ProjectPoint(t.n + oy[v], oz[v], t.e + ox[v], y));
    m.m_PY[v] = y;
  }
  // 50000 units are 100 degrees: a turbine farther than that from the view centre is left out.
  if (std::abs(m.m_PX[0] - c) > 50000) return false;
  for (int k = 0; k < 3; ++k)
    m_ScreenX[k] = UnwrapAround(ProjectPoint(m_ScreenN[k], m_ScreenH[k], m_ScreenE[k], m_ScreenY[k]));
  if (pass == 1) {
    const bool mark = MarkTurbineHidden != 0;
    // The terrain edge is taken as two straight pieces through the projected screening points. The
    // tower, each blade and the tip circle are clipped as separate polygons, because the clipping
    // joins its first and last crossing by a straight cut.
    ClipPolygonToTerrain(m.m_nLastTower + 1, m.m_PX, m.m_PY, m_ScreenX, m_ScreenY, mark);
    for (int32_t b = 0; b < m.m_nBlades; ++b) {
      const int32_t first = m.m_nBeforeBlade + 1 + b * m.m_nPerBlade;
      ClipPolygonToTerrain(m.m_nPerBlade, m.m_PX + first, m.m_PY + first, m_ScreenX, m_ScreenY, mark);
    }
    ClipPolygonToTerrain(31, m.m_PX + m.FirstTipVertex(), m.m_PY + m.FirstTipVertex(), m_ScreenX, m_ScreenY, mark);
    // The vertices between tower and blades are not clipped as outlines; each one below the
    // terrain edge is raised to the height at the turbine's centre, so hidden panels flatten onto
    // that level.
    for (int32_t v = m.m_nLastTower + 1; v <= m.m_nBeforeBlade; ++v)
      m.m_PY[v] = std::max(m.m_PY[v], m_ScreenY[1]);
  }
  return true;
}

// Cuts away, in place, what lies below the terrain edge given by the left, centre and right points
// sx, sy. The number of vertices stays the same, because the drawing code addresses parts by fixed
// vertex ranges; cut vertices are moved instead of removed. The last vertex must repeat the first.
void CHorizonModel::ClipPolygonToTerrain(int32_t n, int32_t* x, int32_t* y, const int32_t sx[3],
                                         const int32_t sy[3], bool markHidden) {
  if (n < 2) return;
  std::vector<double> h(n);
  bool above = false;
  for (int32_t j = 0; j < n; ++j) {
    const int k = x[j] < sx[1] ? 0 : 1;  // the segment L-C left of C, else C-R
    const double x0 = sx[k], y0 = sy[k], x1 = sx[k + 1], y1 = sy[k + 1];
    // Left of the left point and right of the right one the same straight line is carried on. With
    // points (100, 50) and (200, 70), x = 150 gives 60. Two points at the same bearing fall back
    // to the centre's height, which avoids dividing by zero.
    const double line = x1 == x0 ? sy[1] : y0 + (y1 - y0) * (x[j] - x0) / (x1 - x0);
    h[j] = y[j] - line;
    // A vertex on the edge counts as just above it. No height is then zero, so the sign tests
    // below are clear-cut and the division for a crossing never meets two equal heights.
    if (std::fabs(h[j]) < 0.01) h[j] = 0.01;
    above |= h[j] > 0;
  }
  // Hidden parts are to stay recognisable here, so each hidden vertex is lifted straight up onto
  // the edge: y less its negative height is the edge itself.
  if (markHidden) {
    for (int32_t j = 0; j < n; ++j)
      if (h[j] <= 0) y[j] = static_cast<int32_t>(y[j] - h[j] + 0.5);
    return;
  }
  // A wholly hidden polygon shrinks to a single point on the edge, leaving no area to fill.
  if (!above) {
    for (int32_t j = 0; j < n; ++j) x[j] = sx[1], y[j] = sy[1];
    return;
  }
  int32_t iL = -1, iR = -1, lx = 0, ly = 0, rx = 0, ry = 0;
  double lxd = 0, rxd = 0;
  for (int32_t j = 1; j < n; ++j) {
    if ((h[j] > 0) == (h[j - 1] > 0)) continue;
    // The crossing's share of the way back from vertex j to j - 1. Heights of -2 at j and 6 at j -
    // 1 give -2 / -8 = 0.25, a quarter of the way back.
    const double f = h[j] / (h[j] - h[j - 1]);
    const double cx = x[j] - (x[j] - x[j - 1]) * f, cy = y[j] - (y[j] - y[j - 1]) * f;
    // Only the leftmost and the rightmost crossing are kept, each with the index of the vertex
    // that ends its edge.
    if (iL < 0 || cx < lxd) iL = j, lxd = cx, lx = static_cast<int32_t>(cx), ly = static_cast<int32_t>(cy);
    if (iR < 0 || cx > rxd) iR = j, rxd = cx, rx = static_cast<int32_t>(std::lround(cx)), ry = static_cast<int32_t>(std::lround(cy));
  }
  // No crossing at this point means that every vertex is above the edge, so the polygon stays as
  // it is.
  if (iL < 0) return;
  for (int32_t j = 0; j < n; ++j) {
    if (h[j] > 0) continue;
    // Hidden vertices go to the crossing next to them in index order, so the outline runs from one
    // crossing straight to the other. With vertices 2 to 4 hidden, iL = 2 and iR = 5, vertex 2
    // takes the left crossing and 3 and 4 the right one. The other branch serves outlines that run
    // the opposite way.
    const bool left = iR < iL ? j > iR : !(j > iL);
    x[j] = left ? lx : rx;
    y[j] = left ? ly : ry;
  }
  // The first and last vertex may have been sent to different crossings; copying closes the
  // outline again.
  x[n - 1] = x[0];
  y[n - 1] = y[0];
}

// Farthest first, so that nearer turbines paint over those behind them. Distance runs in three
// dimensions from the eye to the turbine's foot, and equal distances keep the list's order. It
// needs the ground heights from UpdateTurbineHeights.
void CHorizonModel::SortTurbinesByDistance() {
  const int32_t n = static_cast<int32_t>(m_Turbines.size());
  m_TurbineOrder.resize(n);
  for (int32_t i = 0; i < n; ++i) {
    Turbine& t = m_Turbines[i];
    const double de = t.e - ViewEasting, dn = t.n - ViewNorthing, dz = t.ground - m_dEyeHeight;
    t.dist = std::sqrt(dn * dn + de * de + dz * dz);
    m_TurbineOrder[i] = i;
  }
  std::stable_sort(m_TurbineOrder.begin(), m_TurbineOrder.end(),
                   [&](int32_t a, int32_t b) { return m_Turbines[a].dist > m_Turbines[b].dist; });
}

// Draws one part code of the turbine that PlaceTurbine set up last, with the pen and brush already
// on the sink. The part order and facing must have been set for this turbine as well.
void CHorizonModel::DrawTurbineCode(CHorizonSink& sink, int32_t code) {
  const CTurbineSchematic& m = m_Schematic;
  const bool facing = std::fabs(m.YawAngle) < 90;
  const bool outline = m.IsOutline();
  auto fill = [&](int32_t first, int32_t last) {
    // An empty range stands for a part this schematic does not have and draws nothing.
    if (last >= first) sink.FillPolygon(m.m_PX + first, m.m_PY + first, last - first + 1);
  };
  auto line = [&](int32_t a, int32_t b) {
    sink.MoveToAngle(m.m_PX[a], m.m_PY[a]);
    sink.LineToAngle(m.m_PX[b], m.m_PY[b]);
  };
  // Panels f..l in rings of d, vertices five a panel from v0: visible ones filled and,
  // in the outline model, only their silhouette and crease edges drawn.
  auto panels = [&](int32_t f, int32_t l, int32_t v0, int32_t d, bool backwards) {
    if (d < 1) return;
    // Rounded up, so a last, incomplete ring counts too: 20 panels in rings of 8 give 3.
    const int32_t count = l - f + 1, rings = (count + d - 1) / d;
    for (int32_t i = 0; i < count; ++i) {
      const int32_t k = backwards ? l - i : f + i;
      if (k < 1 || k > CTurbineSchematic::kMaxPanels || !m.m_Visible[k]) continue;
      const int32_t v = v0 + 5 * (k - f);
      if (!outline) {
        fill(v, v + 4);
        continue;
      }
      sink.FillOnly(m.m_PX + v, m.m_PY + v, 5);
      const int32_t q = k - f, r = q / d, j = q % d;
      // Tells whether the neighbour at ring rr, place jj is turned away. A neighbour that does not
      // exist counts as not hidden, so an open end of a part gets its edge only from the mask.
      auto hidden = [&](int32_t rr, int32_t jj) {
        if (rr < 0 || rr >= rings) return false;
        const int32_t kk = f + rr * d + jj;
        return kk <= l && !m.m_Visible[kk];
      };
      const int32_t mask = m.m_EdgeMask[k];
      // Each edge is drawn when its mask bit marks a crease or when the panel across it is hidden,
      // which makes it part of the silhouette. Places wrap round the ring: in a ring of 8 the
      // panel before place 0 is (0 + 7) % 8 = 7.
      if ((mask & 1) || hidden(r, (j + d - 1) % d)) line(v, v + 1);
      if ((mask & 2) || hidden(r + 1, j)) line(v + 1, v + 2);
      if ((mask & 4) || hidden(r, (j + 1) % d)) line(v + 2, v + 3);
      if ((mask & 8) || hidden(r - 1, j)) line(v + 3, v + 4);
    }
  };
  auto part = [&](int32_t p) {
    panels(m.m_PartFirstPanel[p], m.m_PartLastPanel[p], m.m_PartFirstVertex[p], m.m_PartRing[p] - 1, facing);
  };
  // Looking down on the turbine, the parts beside the tower go with it: those behind it
  // first, those in front of it after it.
  const bool besideTower = m.m_nFacedParts > 0 && m_dLookDown < 0;
  switch (code) {
    case 1:
      if (besideTower)
        for (int32_t p = 0; p < m.m_nParts; ++p)
          if (m.m_PartFacing[m.m_PartOrder[p]] < 0) part(m.m_PartOrder[p]);
      fill(0, m.m_nLastTower);
      if (besideTower)
        for (int32_t p = 0; p < m.m_nParts; ++p)
          if (m.m_PartFacing[m.m_PartOrder[p]] > 0) part(m.m_PartOrder[p]);
      break;
    case 5:
      // Parts with a facing other than 0 are passed over when looking down, since code 1 draws
      // them around the tower; otherwise they would be painted twice.
      for (int32_t p = 0; p < m.m_nParts; ++p)
        if (!(m_dLookDown < 0 && m.m_PartFacing[m.m_PartOrder[p]] != 0)) part(m.m_PartOrder[p]);
      break;
    case 4: {
      if (!outline) break;
      // The disc's side panels after the parts, then its front or rear face.
      const int32_t firstPanel = m.m_nParts > 0 ? m.m_PartLastPanel[m.m_nParts - 1] + 1 : 1;
      const int32_t firstVertex = m.m_nParts > 0 ? m.m_PartLastVertex[m.m_nParts - 1] + 1 : m.m_nLastTower + 1;
      // The last two panels are the disc's faces, so they are taken off the count of side panels.
      const int32_t side = m.m_nPanels - firstPanel + 1 - 2;
      if (side < 1) break;
      for (int32_t i = 0; i < side; ++i) {
        const int32_t k = firstPanel + i, v = firstVertex + 5 * i;
        if (!m.m_Visible[k]) continue;
        sink.FillOnly(m.m_PX + v, m.m_PY + v, 5);
        // The two rim edges are drawn for each visible side panel; the edges shared with the
        // neighbours follow only where the neighbour is hidden, with the first and last panel
        // being neighbours.
        line(v + 1, v + 2);
        line(v + 3, v + 4);
        if (!m.m_Visible[i == 0 ? firstPanel + side - 1 : k - 1]) line(v, v + 1);
        if (!m.m_Visible[i == side - 1 ? firstPanel : k + 1]) line(v + 2, v + 3);
      }
      const int32_t n = 13, last = m.m_nLastPanelled;
      // Both faces have 13 vertices and end the panelled range. With last = 60 the one is 35 to 47
      // and the other 48 to 60.
      if (facing)
        fill(last - 2 * n + 1, last - n);
      else
        fill(last - n + 1, last);
      break;
    }
    case 3:
      if (!outline) {
        if (!facing) fill(m.m_nLastHubDisc + 1, m.m_nBeforeBlade);
        fill(m.m_nLastPanelled + 1, m.m_nLastHubDisc);
        if (facing) fill(m.m_nLastHubDisc + 1, m.m_nBeforeBlade);
      } else if (m.m_nVisibleCount > m.m_nPanels) {
        // Hub rings of eight panels; the cap before them when the rotor faces the viewer.
        const int32_t f = m.m_nPanels + 1, l = m.m_nVisibleCount - 1;
        const bool cap = m.m_Visible[m.m_nVisibleCount] != 0;
        if (facing && cap) fill(m.m_nHubCapStart + 1, m.m_nBeforeBlade);
        if (l >= f) panels(f, l, m.m_nLastHubDisc, 8, facing);
        if (!facing && cap) fill(m.m_nHubCapStart + 1, m.m_nBeforeBlade);
      }
      break;
    case 6:
    case 7:
    case 8: {
      const int32_t b = code - 6;
      // Codes 6 to 8 mean blades 0 to 2; a code beyond the blades present draws nothing.
      if (b >= m.m_nBlades) break;
      // Every row of the table holds code 6 once, so tying the tip circle to it draws the circle
      // once per turbine.
      if (code == 6 && m.TipCircle)
        sink.Polyline(m.m_PX + m.FirstTipVertex(), m.m_PY + m.FirstTipVertex(), 31);
      const int32_t first = m.m_nBeforeBlade + 1 + b * m.m_nPerBlade;
      fill(first, first + m.m_nPerBlade - 1);
      break;
    }
    default:
      break;
  }
}

// Labels belong to pass 1 only and go under or over all the models together, as LabelOnTop says.
// The labels are drawn even when the turbines themselves are switched off.
void CHorizonModel::DrawTurbines(CHorizonSink& sink, int32_t pass) {
  if (m_Turbines.empty() || !m_bLoaded) return;
  auto labels = [&] {
    if (ShowUmbrella) {
      DrawUmbrellaLabels(sink);
      if (SwitchMainMarker) DrawTurbineLabels(sink);
    } else {
      DrawTurbineLabels(sink);
      if (SwitchMainMarker) DrawUmbrellaLabels(sink);
    }
  };
  sink.BeginDevicePass(kDeviceTurbinePen, TurbineLW, DeviceTurbineFill ? kDeviceFill : kDeviceNoFill);
  if (pass == 1 && !LabelOnTop) LabelPass(sink, labels);
  if (m_bShowTurbines) DrawTurbineModels(sink, pass);
  if (pass == 1 && LabelOnTop) LabelPass(sink, labels);
  sink.EndDevicePass();
}

void CHorizonModel::DrawTurbineModels(CHorizonSink& sink, int32_t pass) {
  SortTurbinesByDistance();
  CTurbineSchematic& m = m_Schematic;
  // The schematic is shared and is worked on for each turbine, so its blade angle is kept here and
  // put back after the loop.
  const float bladeAngle = m.BladeAngle;
  for (int32_t i : m_TurbineOrder) {
    const Turbine& t = m_Turbines[i];
    // Later choices override earlier ones: the general colours, the farm's, the first colour class
    // whose range holds the turbine, then the selection. Class ranges and the selected number
    // count from 1.
    uint32_t pen = TurbinePen, brush = TurbineFill;
    if (t.farm > 0) pen = t.pen, brush = t.fill;
    if (m_bColourClasses)
      for (const ColourClass& c : m_Classes)
        if (i + 1 >= c.first && i + 1 <= c.last) {
          pen = c.pen, brush = c.fill;
          break;
        }
    if (i + 1 == m_nSelectedTurbine) pen = TurbSelected, brush = TurbSelectedFill;
    sink.SetPen(CHorizonSink::penTurbine, pen, m_nTurbineWidth);
    sink.SetBrush(brush, false);
    bool visible = false;
    // PlaceTurbine must come first in the condition, as it fills in visible.
    if (!PlaceTurbine(i, visible, pass) || !(visible || MarkTurbineHidden)) continue;
    // Cases 1 and 2 serve rotors of three or more blades, 9 and 10 those with fewer. The yaw adds
    // 4 beyond 90 degrees either way and 2 when negative. Three blades at 30 degrees with a yaw of
    // -120 give 1 + 4 + 2 - 1, row 6 of the table; the highest sum, 10 + 6 - 1, is its last row.
    const int32_t bladeCase = m.NumBlades > 2 ? (m.BladeAngle <= 60 ? 1 : 2) : (m.BladeAngle <= 180 ? 9 : 10);
    double yaw = qvgeo::NearPeriod(m.YawAngle, 0, 360);
    while (yaw > 180) yaw -= 360;
    while (yaw < -180) yaw += 360;
    const int32_t yawCase = (std::fabs(yaw) > 90 ? 4 : 0) + (yaw < 0 ? 2 : 0);
    // A copy, because the order may be changed for this turbine while the table is shared.
    int32_t codes[7];
    std::copy(kRows[bladeCase + yawCase - 1], kRows[bladeCase + yawCase - 1] + 7, codes);
    // With the hub at or below eye level the tower is painted before the panelled parts, so that
    // they cover its top.
    if (m_dLookDown <= 0)
      for (int k = 0; k + 1 < 7; ++k)
        if (codes[k] == 5 && codes[k + 1] == 1) {
          std::swap(codes[k], codes[k + 1]);
          break;
        }
    // DrawTurbineCode reads the part order and facing, so they are set afresh for each turbine;
    // with fewer than two parts there is nothing to order, and no part goes with the tower.
    if (m.m_nParts < 2) {
      m.m_PartOrder[0] = 0;
      m.m_PartFacing[0] = 0;
      m.m_nFacedParts = 0;
    } else {
      m.OrderParts(bladeCase + yawCase - 1, m_dLookDown < 0);
      m.FaceParts(yaw);
    }
    for (int32_t code : codes)
      if (code) DrawTurbineCode(sink, code);
    // The lights are drawn straight after their turbine, so a nearer turbine drawn later covers
    // them. They bring their own pen and brush, hence the reset after them.
    DrawAviationLights(sink, i);
    sink.SetPen(CHorizonSink::penTurbine, pen, m_nTurbineWidth);
    sink.SetBrush(brush, false);
  }
  m.BladeAngle = bladeAngle;
}

// ---- markers and identifiers ----

bool CHorizonModel::GetLabelAnchor(int32_t i, bool& visible, int32_t& x0, int32_t& y0, int32_t& x1,
                                   int32_t& y1) {
  // Finds the two ends of a turbine's marker, with heights as percentages of the rotor radius
  // above the hub. A diameter of 80 and a PercentEnd of 150 put the upper end 60 above the hub.
  // For a turbine hidden up to its highest blade tip both ends start from the screening height.
  // The outputs are filled even when the result is false.
  const Turbine& t = m_Turbines[i];
  const double h = UseSpecGeom ? TurbineHubHeight : t.hub;
  const double d = UseSpecGeom ? TurbineDiameter : t.diameter;
  visible = t.screen <= d / 2 + t.ground + h;
  const double p0 = m_Schematic.PercentStart * 0.01 * d / 2, p1 = m_Schematic.PercentEnd * 0.01 * d / 2;
  const double h0 = visible ? h + t.ground + p0 : t.screen;
  const double h1 = visible ? h + t.ground + p1 : t.screen + p1;
  x0 = UnwrapAround(ProjectPoint(t.n, h0, t.e, y0));
  x1 = UnwrapAround(ProjectPoint(t.n, h1, t.e, y1));
  const int32_t c = static_cast<int32_t>(ViewDirection * 500);
  // Half the view angle plus 5 degrees to each side: an angle of 40 gives 50 * 250 = 12500 units,
  // or 25 degrees from the centre.
  return std::abs(x1 - c) <= (ViewIncAngle + 10) * 250;
}

// Chooses a bearing for every turbine's label and stores it in labelPos, which both kinds of label
// read, so each of them calls this first. A key of -1 marks a turbine without a label, and 999999
// lies far outside any bearing. With AllowOverlap the labels stay at their anchors.
void CHorizonModel::SpreadLabels(CHorizonSink& sink) {
  const int32_t n = static_cast<int32_t>(m_Turbines.size());
  std::vector<int32_t> pos(n), keys(n);
  for (int32_t i = 0; i < n; ++i) {
    bool visible;
    int32_t x0, y0, x1, y1;
    const bool anchored = GetLabelAnchor(i, visible, x0, y0, x1, y1);
    pos[i] = anchored ? x0 : 999999;
    keys[i] = anchored && m_Turbines[i].marked ? m_Turbines[i].ident : -1;
    if (SwitchMainMarker && (ShowUmbrella ? m_Turbines[i].farm != 0 : m_Turbines[i].farm == 0)) keys[i] = -1;
  }
  if (!AllowOverlap) {
    CTextSpread spread;
    const CTextSpread::Measure measure = [&](const std::string& s) { return sink.TextWidth(s); };
    // In the smooth-text mode the smooth text's own widths count too.
    CTextSpread::Measure smooth;
    if (m_bSmoothLabels) smooth = [&](const std::string& s) { return sink.SmoothTextWidth(s); };
    if (ShowIdentLabel)
      spread.SpreadByTexts(measure, smooth, n, pos.data(), keys.data(), MarkerGap, m_LabelTexts);
    else
      spread.SpreadByNumbers(measure, smooth, n, pos.data(), keys.data(), MarkerGap);
  }
  for (int32_t i = 0; i < n; ++i) m_Turbines[i].labelPos = pos[i];
}

void CHorizonModel::DrawTurbineLabels(CHorizonSink& sink) {
  if (m_Turbines.empty()) return;
  const int32_t t = sink.TextHeight("1234");
  // PercentSpace of the text height, times 1.2: 100 percent of a height of 200 gives 240 units.
  const int32_t gap = PercentSpace * t * 12 / 1000;
  SpreadLabels(sink);
  const int32_t top = m_nWinTop, height = m_nWinHeight;
  for (int32_t i = 0; i < static_cast<int32_t>(m_Turbines.size()); ++i) {
    const Turbine& tb = m_Turbines[i];
    bool visible;
    int32_t ax0, ay0, ax1, ay1;
    if (!GetLabelAnchor(i, visible, ax0, ay0, ax1, ay1)) continue;
    if (SwitchMainMarker && (ShowUmbrella ? tb.farm == 0 : tb.farm != 0)) continue;
    // The marker's ends sit either at the turbine or, with a setting of 1, at a fixed share of the
    // window height below its top, the same for all turbines.
    const int32_t y0 = MarkerStart == 1 ? top - m_Schematic.PercentStart * height / 100 : ay0;
    int32_t y1 = MarkerEnd == 1 ? top - m_Schematic.PercentEnd * height / 100 : ay1;
    if (SwitchMainMarker && tb.farm > 0) y1 -= gap;
    uint32_t colour = TurbinePen;
    if (tb.farm > 0) colour = tb.pen;
    const bool selected = i + 1 == m_nSelectedTurbine;
    if (selected) colour = TurbSelected;
    const int32_t lx = tb.labelPos;
    if (ShowMarker && tb.marked && (visible || ShowMarkerNotVis)) {
      // Up from the anchor, then slanting to the label where it was spread aside.
      int32_t mx[3] = {ax0}, my[3] = {y0}, m = 1;
      const int32_t c = std::abs(lx - ax0);
      // The bend lies as far below the marker's end as the label was moved sideways, so the last
      // piece slants at 45 degrees. From (1000, 0) to a label at (1300, 2000) the line turns at
      // (1000, 1700). If the sideways move is not smaller than the height, there is no room for a
      // bend and the line runs straight.
      if (!AllowOverlap && c < std::abs(y1 - y0)) mx[m] = ax0, my[m++] = y1 + (y1 > y0 ? -c : c);
      mx[m] = lx, my[m++] = y1;
      DrawMarkerLine(sink, mx, my, m, DrawMarkerTurbColour || selected ? colour : Marker);
    }
    if (ShowIdent && tb.marked && (visible || ShowIdentNotVis)) {
      std::string text = std::to_string(tb.ident);
      // The texts are matched to turbines by position; a missing or empty one leaves the plain
      // number.
      if (ShowIdentLabel && static_cast<size_t>(i) < m_LabelTexts.size() && !m_LabelTexts[i].empty())
        text = ExpandLabelText(m_LabelTexts[i], tb.ident);
      // Text hangs down from its top, so adding its height makes it stand on the marker's end.
      DrawLabelText(sink, lx, y1 + t, text, DrawIdentTurbColour || selected ? colour : FontColour);
    }
  }
}

// m_bSmoothLabels is true only while the labels are being drawn; SpreadLabels, DrawMarkerLine and
// DrawLabelText choose their way of working by it. EndSmooth is called only when BeginSmooth said
// yes, and the text box is switched off again for whatever is drawn next.
void CHorizonModel::LabelPass(CHorizonSink& sink, const std::function<void()>& labels) {
  // The smooth-text mode where the surface has it (not on an active vector device).
  m_bSmoothLabels = m_bSmoothText && sink.BeginSmooth();
  sink.SetTextBackground(TextBackColour, SpecTextBackColour != 0);
  labels();
  sink.SetTextBackground(TextBackColour, false);
  if (m_bSmoothLabels) sink.EndSmooth();
  m_bSmoothLabels = false;
}

// Needs at least one point, as the first is read unconditionally.
void CHorizonModel::DrawMarkerLine(CHorizonSink& sink, const int32_t* x, const int32_t* y, int32_t n,
                                   uint32_t colour) {
  if (m_bSmoothLabels) {
    sink.SmoothPolyline(x, y, n, colour, m_nMarkerWidth);
    return;
  }
  sink.SetPen(CHorizonSink::penMarker, colour, m_nMarkerWidth);
  sink.MoveToAngle(x[0], y[0]);
  for (int32_t k = 1; k < n; ++k) sink.LineToAngle(x[k], y[k]);
}

void CHorizonModel::DrawLabelText(CHorizonSink& sink, int32_t x, int32_t y, const std::string& text,
                                  uint32_t colour) {
  if (m_bSmoothLabels) {
    // Smooth text gets its box with the call, null for none; plain text relies on the background
    // LabelPass has set.
    sink.SmoothText(x, y, text, colour, SpecTextBackColour ? &TextBackColour : nullptr);
    return;
  }
  sink.SetTextColour(colour);
  sink.Text(x, y, text);
}

// ---- aviation lights ----

bool CHorizonModel::PlaceAviationLights(int32_t i, const CAviationLight& light, std::vector<int32_t>& x,
                                        std::vector<int32_t>& y, std::vector<char>& visible) {
  const Turbine& t = m_Turbines[i];
  const double hub = UseSpecGeom ? TurbineHubHeight : t.hub;
  // The arrays get one entry more than there are lights: a point one metre above the last light,
  // which shows how many angle units a metre takes up at this turbine.
  const int32_t n = static_cast<int32_t>(std::min<uint32_t>(light.GetNumber(), CAviationLight::kMaxPositions));
  x.assign(n + 1, 0);
  y.assign(n + 1, 0);
  visible.assign(n + 1, 0);
  double h = t.ground;
  for (int32_t k = 0; k < n; ++k) {
    // Heights count from the ground with a reference of 1, otherwise from the hub.
    h = t.ground + light.m_dHeight[k] + (light.m_nHeightRef[k] == 1 ? 0 : hub);
    visible[k] = h >= t.screen;
    x[k] = UnwrapAround(ProjectPoint(t.n, h, t.e, y[k]));
  }
  x[n] = UnwrapAround(ProjectPoint(t.n, h + 1, t.e, y[n]));
  const int32_t c = static_cast<int32_t>(ViewDirection * 500);
  // Only the first light is tested against the 100 degree limit, as all of them stand on the same
  // axis.
  return n > 0 && std::abs(x[0] - c) <= 50000;
}

void CHorizonModel::DrawAviationLights(CHorizonSink& sink, int32_t i) {
  if (!m_GetAviationLights) return;
  const auto* lights = m_GetAviationLights(m_Turbines[i].farm);
  if (!lights) return;
  // Light style 0 to 7 to the marker shapes.
  static const int32_t kSymbols[8] = {1, 9, 10, 12, 15, 16, 17, 18};
  std::vector<int32_t> x, y;
  std::vector<char> visible;
  for (const auto& light : *lights) {
    if (!light || !light->m_nLight) continue;
    if (light->m_nType != CAviationLight::kNacelle && light->m_nType != CAviationLight::kTower) continue;
    if (!light->AppliesToTurbine(m_Turbines[i].ident)) continue;
    if (!PlaceAviationLights(i, *light, x, y, visible)) continue;
    const uint32_t rgba = light->m_nColourSch;
    // Moves red from the top byte to the bottom one and drops the lowest byte: 0xFF800000 becomes
    // 0x000080FF, the order the sink expects.
    const uint32_t colour = ((rgba >> 24) & 0xFF) | (((rgba >> 16) & 0xFF) << 8) | (((rgba >> 8) & 0xFF) << 16);
    const int32_t symbol = kSymbols[std::clamp(light->m_nSymbol, 0, 7)];
    // The extra reference point is not a light and is left out of the drawing.
    const int32_t n = static_cast<int32_t>(x.size()) - 1;
    // A size in metres is scaled by the reference point: if it lies 30 units above the last light,
    // 2 metres become 60. The other size counts tenths of a millimetre on the output.
    const int32_t size = light->m_nSizeType == 1
                             ? static_cast<int32_t>(light->m_nSizeMetres * std::abs(y[n] - y[n - 1]))
                             : static_cast<int32_t>(light->m_nSizeMM / 10.0 * m_dUnitsPerMM);
    sink.SetPen(CHorizonSink::penMarker, colour, 0);
    sink.SetBrush(colour, false);
    for (int32_t k = 0; k < n; ++k)
      if (visible[k]) sink.MarkerSymbol(x[k], y[k], symbol, std::max(size, 1));
  }
}

// ---- wind-farm labels ----

void CHorizonModel::SetFarmNames(int32_t count, const std::string* names) {
  // A name's position is the farm number its turbines carry. A negative count empties the list,
  // and without names no farm labels are drawn.
  m_FarmNames.assign(names, names + std::max(count, 0));
}

// Works in three stages: each farm's extent and name box from its turbines' label bearings, then a
// level for each farm so that overlapping ones are stacked, then the drawing. SpreadLabels has to
// run first to supply the bearings.
void CHorizonModel::DrawUmbrellaLabels(CHorizonSink& sink) {
  const int32_t farms = static_cast<int32_t>(m_FarmNames.size());
  if (farms == 0 || m_Turbines.empty()) return;
  SpreadLabels(sink);
  const int32_t t = sink.TextHeight("1234");
  const int32_t gap = PercentSpace * t * 12 / 1000;
  const int32_t c = static_cast<int32_t>(ViewDirection * 500);
  const int32_t viewLeft = static_cast<int32_t>((ViewDirection - ViewIncAngle / 2) * 500);
  const int32_t viewRight = static_cast<int32_t>((ViewDirection + ViewIncAngle / 2) * 500);
  m_FarmLabels.assign(farms, {});
  std::vector<uint32_t> colour(farms, TurbinePen);
  for (int32_t f = 0; f < farms; ++f) {
    FarmLabel& fl = m_FarmLabels[f];
    std::vector<int32_t> rel;
    for (int32_t i = 0; i < static_cast<int32_t>(m_Turbines.size()); ++i) {
      const Turbine& tb = m_Turbines[i];
      if (tb.farm != f) continue;
      if (f > 0) colour[f] = tb.pen;
      bool visible;
      int32_t x0, y0, x1, y1;
      if (!GetLabelAnchor(i, visible, x0, y0, x1, y1)) continue;
      fl.anchored = true;
      fl.visible |= visible;
      fl.marked |= tb.marked != 0;
      // Bearings are taken relative to the view centre and held to -89999..90000, so that sorting
      // them makes sense.
      int32_t v = tb.labelPos - c;
      if (v > 90000) v -= 180000;
      if (v < -89999) v += 180000;
      rel.push_back(v);
    }
    if (rel.empty()) continue;
    // The extent is the circle of directions less its largest empty gap.
    std::sort(rel.begin(), rel.end());
    size_t after = 0;
    // The gap across the wrap is the starting candidate. For -80000, -70000 and 85000 it is 15000,
    // but the gap before 85000 is 155000. The extent then starts at 85000 and ends at -70000, and
    // taking a turn off the start gives -95000 to -70000.
    int64_t widest = int64_t{rel.front()} + 180000 - rel.back();
    for (size_t k = 1; k < rel.size(); ++k)
      if (int64_t{rel[k]} - rel[k - 1] > widest) widest = int64_t{rel[k]} - rel[k - 1], after = k;
    int32_t start = rel[after], end = rel[(after + rel.size() - 1) % rel.size()];
    if (start > end) start -= 180000;
    fl.start = start + c;
    fl.end = end + c;
    const std::string name = m_FarmNames[f].substr(0, 259);
    // Half of what the name needs beyond the extent: a name of 1600 over an extent of 1000 adds
    // 300 at each end. For a shorter name it is negative and the box shrinks inside the extent,
    // still centred.
    const int32_t e = (sink.TextWidth(name) - (fl.end - fl.start) + 1) / 2;
    fl.boxStart = fl.start - e;
    fl.boxEnd = fl.end + e;
    if (LabelAdjust) {
      // The box is shifted without changing its width. The right edge is checked last, so a name
      // wider than the view ends at the right edge and sticks out on the left.
      if (fl.boxStart < viewLeft) fl.boxEnd += viewLeft - fl.boxStart, fl.boxStart = viewLeft;
      if (fl.boxEnd > viewRight) fl.boxStart -= fl.boxEnd - viewRight, fl.boxEnd = viewRight;
    }
  }
  auto lo = [&](const FarmLabel& a) { return std::min(a.start, a.boxStart); };
  auto hi = [&](const FarmLabel& a) { return std::max(a.end, a.boxEnd); };
  auto inView = [&](const FarmLabel& a) { return hi(a) > viewLeft && lo(a) < viewRight; };
  auto overlap = [&](const FarmLabel& a, const FarmLabel& b) {
    // Two farms may touch across the wrap, so they are also compared one turn apart.
    for (int32_t shift : {0, 180000, -180000})
      if (lo(a) + shift <= hi(b) && lo(b) <= hi(a) + shift) return true;
    return false;
  };
  const bool shownAtAll = ShowMarker || ShowIdent;
  auto shownVisible = [&](const FarmLabel& a) { return shownAtAll && a.marked && a.visible; };
  auto shownHidden = [&](const FarmLabel& a) {
    return a.marked && a.anchored && !a.visible &&
           ((ShowMarker && ShowMarkerNotVis) || (ShowIdent && ShowIdentNotVis));
  };
  // Only farms that already have a level push others up. Farm 0 gets its level without an anchor,
  // so UmbrellaAllLevel decides whether it counts when none of its turbines is near the view.
  auto counts = [&](const FarmLabel& other) {
    return other.level >= 0 && (UmbrellaAllLevel || other.anchored) && inView(other);
  };
  m_FarmLabels[0].level = 0;
  for (int32_t f = 1; f < farms; ++f) {
    FarmLabel& fl = m_FarmLabels[f];
    if (!shownVisible(fl)) continue;
    int32_t level = 0;
    for (int32_t g = 0; g < f; ++g)
      if (counts(m_FarmLabels[g]) && overlap(m_FarmLabels[g], fl)) level = std::max(level, m_FarmLabels[g].level + 1);
    fl.level = level;
    fl.flag = 1;
  }
  // Farms hidden by terrain come second and are compared with all farms placed so far, before and
  // after them, so they stack above the visible ones and never displace them.
  for (int32_t f = 1; f < farms; ++f) {
    FarmLabel& fl = m_FarmLabels[f];
    if (fl.level >= 0 || !shownHidden(fl)) continue;
    int32_t level = 0;
    for (int32_t g = 0; g < farms; ++g)
      if (g != f && counts(m_FarmLabels[g]) && overlap(m_FarmLabels[g], fl))
        level = std::max(level, m_FarmLabels[g].level + 1);
    fl.level = level;
    fl.flag = 2;
  }
  for (int32_t f = 0; f < farms; ++f) {
    // A copy, so that the turn added for drawing does not alter the stored label.
    FarmLabel fl = m_FarmLabels[f];
    if (fl.level < 0 || !fl.anchored) continue;
    if (SwitchMainMarker && (ShowUmbrella ? f == 0 : f != 0)) continue;
    // Each level lies PercentSpace of the text height above the one below: 150 percent of 200
    // gives 300 units.
    int32_t y = m_nWinTop - m_Schematic.PercentEnd * m_nWinHeight / 100 + fl.level * t * PercentSpace / 100;
    if (SwitchMainMarker && f > 0) y -= gap;
    // A window wide enough to show the same bearing twice gets the farm at its higher place first;
    // the loop below draws the line again one turn lower if that reaches into the window.
    if (m_nWinRight > fl.start + 179999) fl.start += 180000, fl.end += 180000, fl.boxStart += 180000, fl.boxEnd += 180000;
    if (ShowMarker && fl.marked && (fl.visible || ShowMarkerNotVis)) {
      const uint32_t pen = DrawMarkerTurbColour ? colour[f] : Marker;
      for (int32_t shift : {0, -180000}) {
        if (shift && fl.end + shift < m_nWinLeft) break;
        const int32_t a = fl.start + shift, b = fl.end + shift;
        if (ShowUmbrellaEnd) {
          const int32_t ux[4] = {a, a, b, b}, uy[4] = {y - t / 2, y, y, y - t / 2};
          DrawMarkerLine(sink, ux, uy, 4, pen);
        } else {
          const int32_t ux[2] = {a, b}, uy[2] = {y, y};
          DrawMarkerLine(sink, ux, uy, 2, pen);
        }
      }
    }
    if (ShowIdent && fl.marked && (fl.visible || ShowIdentNotVis) && fl.end > m_nWinLeft && fl.start < m_nWinRight)
      DrawLabelText(sink, (fl.boxStart + fl.boxEnd) / 2, y + t, m_FarmNames[f],
                    DrawIdentTurbColour ? colour[f] : FontColour);
  }
}
