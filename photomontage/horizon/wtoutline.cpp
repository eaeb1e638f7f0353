/*
 * Converts a turbine geometry into the vertices, panel normals, edge masks and part tables of a
 * CTurbineSchematic. BuildOutline first counts what it will write and refuses a model that is too
 * large, then appends tower, nacelle parts, disc, hub, blades, tip circle and four markers, and
 * finally tilts and yaws them in place. AddPoint and RingNormal advance running counters, so the
 * order of the calls decides every index. GetOutlineResults copies the counts and group limits to
 * the schematic and belongs after a successful BuildOutline. Lengths stay in the geometry's own
 * units, not in multiples of the rotor radius.
 */
#include "photomontage/horizon/wtoutline.h"

#include "datadocs/turbines/wturbgeom.h"
#include "photomontage/horizon/turbineschematic.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kOutlineDeg = 0.0174532925199433;
// Compared with a squared length, so it stands for a normal of about 1.5e-8.
constexpr double kZeroPanel = 2.220446049250313e-16;

}  // namespace

CWTOutline::CWTOutline(CTurbineSchematic& target) : m_s(target) {}

// Nothing here checks the index; the count at the start of BuildOutline is what keeps it within
// the limit. Whoever adds points to a builder must add them to that count too.
int32_t CWTOutline::AddPoint(double x, double y, double z) {
  m_s.m_X[m_nPoints] = static_cast<float>(x);
  m_s.m_Y[m_nPoints] = static_cast<float>(y);
  m_s.m_Z[m_nPoints] = static_cast<float>(z);
  return m_nPoints++;
}

// Crosses the lines b to a and d to c, given as offsets from vertex q, so the same code serves
// four-cornered panels and whole rings. It reads the vertices as they stand at the call, before
// tilt and yaw, so the stored normals belong to the turbine's own frame.
void CWTOutline::RingNormal(int32_t q, int32_t a, int32_t b, int32_t c, int32_t d, const char* part) {
  const float *X = m_s.m_X, *Y = m_s.m_Y, *Z = m_s.m_Z;
  const double ux = X[q + a] - X[q + b], uy = Y[q + a] - Y[q + b], uz = Z[q + a] - Z[q + b];
  const double vx = X[q + c] - X[q + d], vy = Y[q + c] - Y[q + d], vz = Z[q + c] - Z[q + d];
  double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const double len2 = nx * nx + ny * ny + nz * nz;
  if (len2 < kZeroPanel) {
    plat::MessageBox(std::string("Zero panel in schematic - ") + part);
    nx = ny = 0, nz = 1;
  } else {
    const double len = std::sqrt(len2);
    nx /= len, ny /= len, nz /= len;
  }
  // Panel numbers start at 1, as in the built-in schematic. A panel without area is counted as
  // well, which keeps the numbers in step with the panels' vertices.
  ++m_nPanels;
  m_s.m_NX[m_nPanels] = nx, m_s.m_NY[m_nPanels] = ny, m_s.m_NZ[m_nPanels] = nz;
}

// n = (P(s+2) - P(s)) × (P(s+1) - P(s+3)).
void CWTOutline::PanelNormal(int32_t first, const char* part) { RingNormal(first, 2, 0, 1, 3, part); }

// Replaces each section of a part by four corners of a rectangle around its points, so the result
// holds 4 * n corners, section by section. Corner c of one section is later joined to corner c of
// the next, so winding and starting corner have to agree along the part.
std::vector<CWTOutline::Corner> CWTOutline::FitBoxes(const CWTurbGeom::PartRow& r) {
  const int32_t per = r.pointsPerSection, n = r.sectionCount;
  std::vector<Corner> out;
  out.reserve(static_cast<size_t>(n) * 4);
  int32_t plane = 0;  // none chosen yet
  for (int32_t i = 0; i < n; ++i) {
    const CWTurbGeom::PartPoint* row = &r.points[static_cast<size_t>(i) * per];
    // The extremes in x, y and z and the points at which they occur.
    int32_t lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    auto at = [&](int32_t j, int a) { return a == 0 ? row[j].x : a == 1 ? row[j].y : row[j].z; };
    for (int32_t j = 1; j < per; ++j)
      for (int a = 0; a < 3; ++a) {
        // These are indices of points, not values, because plane 3 needs another coordinate of the
        // same point. Among equal extremes the first point wins.
        if (at(j, a) < at(lo[a], a)) lo[a] = j;
        if (at(j, a) > at(hi[a], a)) hi[a] = j;
      }
    const double rx = at(hi[0], 0) - at(lo[0], 0), ry = at(hi[1], 1) - at(lo[1], 1), rz = at(hi[2], 2) - at(lo[2], 2);
    // Sections 0 and 1 choose afresh. From section 2 on plane 1 sticks, plane 2 gives way only to
    // plane 1, and plane 3 is tested again. Ranges x 4, y 5, z 3 choose plane 2; x 4, y 1, z 3
    // choose plane 3.
    if (i <= 1) plane = 0;
    if (plane == 1 || (ry > rx && rz > rx))
      plane = 1;
    else if (plane == 2 || (rz <= rx && ry > rz))
      plane = 2;
    else
      plane = 3;
    // The two spanning axes: x with z (planes 1 and 3) or x with y (plane 2).
    const int u = 0, v = plane == 2 ? 1 : 2, w = plane == 2 ? 2 : 1;
    const double u0 = at(lo[u], u), u1 = at(hi[u], u), v0 = at(lo[v], v), v1 = at(hi[v], v);
    // The remaining axis: the middle of its range, or in plane 3 the value at the extreme
    // point on each side.
    const double mid = (at(lo[w], w) + at(hi[w], w)) / 2;
    // In plane 3 the two sides take the y of their own extreme points, so a section that stands at
    // a slant keeps its slant.
    const double wLo = plane == 3 ? at(lo[u], w) : mid, wHi = plane == 3 ? at(hi[u], w) : mid;
    // The winding of the row's points in the spanning plane.
    double area = 0;
    for (int32_t j = 0; j < per; ++j) {
      const int32_t k = (j + 1) % per;
      // Sums to twice the signed area, which is positive for points that run counter-clockwise in
      // the u-v plane.
      area += at(j, u) * at(k, v) - at(k, u) * at(j, v);
    }
    double cu[4] = {u1, u1, u0, u0}, cv[4] = {v1, v0, v0, v1}, cw[4] = {wHi, wHi, wLo, wLo};
    // The corners above run clockwise. Swapping within the pairs reverses them, and cw needs no
    // swap because both corners of a pair share the same value.
    if (area > 0) std::swap(cv[0], cv[1]), std::swap(cv[2], cv[3]);  // counter-clockwise
    // Start at the corner nearest the row's first point.
    int32_t start = 0;
    double best = 0;
    for (int32_t c = 0; c < 4; ++c) {
      // Starting near the section's first point lines the corners up from section to section;
      // otherwise the panels between two boxes could twist.
      const double d = std::hypot(cu[c] - at(0, u), cv[c] - at(0, v));
      if (c == 0 || d < best) best = d, start = c;
    }
    for (int32_t c = 0; c < 4; ++c) {
      const int32_t m = (start + c) % 4;
      double xyz[3];
      xyz[u] = cu[m], xyz[v] = cv[m], xyz[w] = cw[m];
      out.push_back({xyz[0], xyz[1], xyz[2]});
    }
  }
  return out;
}

// Returns the index of the last vertex, or 0 when the model is too large. The tip circle and
// markers are always written, so a success returns at least 34 and cannot be mistaken for a
// failure.
int32_t CWTOutline::BuildOutline(const CWTurbGeom& g) {
  const int32_t towerN = g.m_bTower ? static_cast<int32_t>(g.m_tower.size()) : 0;
  const int32_t hubN = g.m_bHub ? static_cast<int32_t>(g.m_hub.size()) : 0;
  const int32_t bladeN = g.m_bBlades ? static_cast<int32_t>(g.m_blade.size()) : 0;
  // Any count other than 1 or 2 becomes 3, even 0, whereas the built-in schematic turns 0 into 1.
  m_nBlades = g.m_nBlades == 1 ? 1 : g.m_nBlades == 2 ? 2 : 3;
  const int32_t rows = std::clamp(g.m_nPartRows, 0, CWTurbGeom::kMaxPartRows);
  // The points and panels as the builders below write them, in 64 bits.
  int64_t points = 31 + 4, panels = 0;
  if (towerN > 0) points += 2 * towerN + 1;
  for (int32_t p = 0; p < rows; ++p) {
    const CWTurbGeom::PartRow& r = g.m_parts[p];
    const int64_t bands = std::max(r.sectionCount - 1, 0), given = std::max(r.pointsPerSection, 0);
    // The builder below skips the same rows, and a row with fewer than two sections adds nothing
    // in either place, so the count matches what is written.
    if (given < 1 || static_cast<int64_t>(r.points.size()) < given * r.sectionCount) continue;
    const int64_t per = m_bSimpleBoxes ? 4 : given;
    points += bands * per * 5;
    panels += bands * per;
  }
  if (g.m_bDisc) points += 12 * 5 + 13 + 13, panels += 14;
  if (hubN > 1) points += int64_t{hubN - 1} * 8 * 5 + 9, panels += int64_t{hubN - 1} * 8 + 1;
  if (bladeN > 0) points += int64_t{m_nBlades} * (2 * bladeN + 1);
  m_nPointsNeeded = static_cast<int32_t>(std::min<int64_t>(points, 2147483647));
  m_nPanelsNeeded = static_cast<int32_t>(std::min<int64_t>(panels, 2147483647));
  // This test stands before the first write, so after a refusal the schematic's arrays are
  // untouched and the caller can fall back to a built-in model.
  if (points > kMaxPoints || panels > kMaxPanels) {
    char line[200];
    std::string text = "The maximum nunber of panels or points is too large\n\n";
    std::snprintf(line, sizeof line, "The number of panels is %d (maximum %d)\n", m_nPanelsNeeded, kMaxPanels);
    text += line;
    std::snprintf(line, sizeof line, "The number of points is %d (maximum %d)\n\n", m_nPointsNeeded, kMaxPoints);
    text += line;
    text += "The schematic will have default geometry.";
    plat::MessageBox(text, "", plat::Buttons::Ok, plat::Icon::Exclamation);
    return 0;
  }
  m_nPoints = m_nPanels = m_nPartCount = 0;

  // Tower: a closed outline in the x-z plane.
  for (int32_t i = 0; i < towerN; ++i) AddPoint(-g.m_tower[i].diameter / 2, 0, g.m_tower[i].height);
  // Up one side in the order of the rows, back along the other, then the first point again: four
  // rows give points 0 to 3, 4 to 7 and the closing point 8.
  for (int32_t i = towerN - 1; i >= 0; --i) AddPoint(g.m_tower[i].diameter / 2, 0, g.m_tower[i].height);
  if (towerN > 0) AddPoint(m_s.m_X[0], m_s.m_Y[0], m_s.m_Z[0]);
  m_nLastTower = towerN > 0 ? m_nPoints - 1 : 0;

  // Nacelle parts: five-point panels between consecutive sections (or the boxes fitted to
  // them), moved by the origin.
  for (int32_t p = 0; p < rows; ++p) {
    const CWTurbGeom::PartRow& r = g.m_parts[p];
    const int32_t given = r.pointsPerSection, n = r.sectionCount;
    if (given < 1 || n < 2 || static_cast<int32_t>(r.points.size()) < given * n) continue;
    // Counted only after the skip, so part numbers have no gaps and can differ from the row number
    // p.
    const int32_t k = m_nPartCount++;
    const int32_t per = m_bSimpleBoxes ? 4 : given;
    std::vector<Corner> corners;
    if (m_bSimpleBoxes) corners = FitBoxes(r);
    auto pt = [&](int32_t i, int32_t j) -> Corner {
      // Wrapping j lets the last panel of a band, with j + 1 equal to per, end at the section's
      // first point.
      if (m_bSimpleBoxes) return corners[static_cast<size_t>(i) * 4 + j % 4];
      const CWTurbGeom::PartPoint& q = r.points[static_cast<size_t>(i) * given + j % given];
      return {q.x, q.y, q.z};
    };
    // The edge flags of point j of row i (the first four points of a row for the boxes).
    auto flags = [&](int32_t i, int32_t j) -> const CWTurbGeom::PartPoint& {
      return r.points[static_cast<size_t>(i) * given + j % (m_bSimpleBoxes ? std::min(given, 4) : given)];
    };
    m_s.m_PartFirstVertex[k] = m_nPoints;
    m_s.m_PartFirstPanel[k] = m_nPanels + 1;
    m_s.m_PartRing[k] = per + 1;
    for (int32_t i = 0; i + 1 < n; ++i)
      for (int32_t j = 0; j < per; ++j) {
        const int32_t first = m_nPoints;
        for (const auto& [a, b] : {std::pair{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}, {i, j}}) {
          const Corner q = pt(a, b);
          AddPoint(q.x + r.offsetX, q.y + r.offsetY, q.z + r.referenceHeight);
        }
        int32_t mask = 15;
        // The first band keeps only bit 2 and the last only bit 8; a part with two sections has a
        // single band, which counts as the first. In between, smoothBlend of rows i and i + 1
        // clears bits 8 and 2, and smoothCorner of points j + 1 and j clears 4 and 1. With both
        // flags set at (i, j) alone, the mask is 15 - 8 - 1 = 6.
        if (i == 0) mask = 2;
        else if (i == n - 2) mask = 8;
        else if (m_bSimpleBoxes)
          mask = 15 - 8 * flags(i, j).smoothBlend - 2 * flags(i + 1, j).smoothBlend;
        else
          mask = 15 - 8 * flags(i, j).smoothBlend - 2 * flags(i + 1, j).smoothBlend -
                 4 * flags(i, j + 1).smoothCorner - flags(i, j).smoothCorner;
        PanelNormal(first, "nacelle");
        // PanelNormal has just advanced m_nPanels, so the mask has to be stored after it to land
        // on the same panel.
        m_s.m_EdgeMask[m_nPanels] = mask;
      }
    m_s.m_PartLastVertex[k] = m_nPoints - 1;
    m_s.m_PartLastPanel[k] = m_nPanels;
    m_s.m_PartOrder[k] = k;
    // The middle of the part's bounding box plus its origin, and its order ranks.
    float lo[3] = {r.points[0].x, r.points[0].y, r.points[0].z}, hi[3] = {lo[0], lo[1], lo[2]};
    // The box is taken over the given points even when fitted boxes are drawn, so the centre that
    // FaceParts uses is the same in both modes.
    for (int32_t v = 0; v < given * n; ++v) {
      const CWTurbGeom::PartPoint& q = r.points[v];
      const float c[3] = {q.x, q.y, q.z};
      for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], c[a]), hi[a] = std::max(hi[a], c[a]);
    }
    m_s.m_PartCentre[k][0] = (lo[0] + hi[0]) / 2 + r.offsetX;
    m_s.m_PartCentre[k][1] = (lo[1] + hi[1]) / 2 + r.offsetY;
    m_s.m_PartCentre[k][2] = (lo[2] + hi[2]) / 2 + r.referenceHeight;
    for (int a = 0; a < 3; ++a) m_s.m_PartKeys[k][a] = r.positionXYZ[a];
    m_s.m_PartFacing[k] = 0;
  }
  m_s.m_nFacedParts = 0;
  // Disc: twelve side panels, then its front and rear rings.
  const int32_t firstDisc = m_nPoints;
  if (g.m_bDisc) {
    const double f = g.m_fDiscFront, R = g.m_fDiscRadius, w = g.m_fDiscWidth;
    auto ring = [&](int32_t k, double y) {
      return std::array<double, 3>{R * std::sin(30 * k * kOutlineDeg), y, R * std::cos(30 * k * kOutlineDeg)};
    };
    for (int32_t k = 0; k < 12; ++k) {
      const int32_t first = m_nPoints;
      for (const auto& [kk, y] : {std::pair{k, f}, {k, f + w}, {k + 1, f + w}, {k + 1, f}, {k, f}}) {
        const auto q = ring(kk, y);
        AddPoint(q[0], q[1], q[2]);
      }
      PanelNormal(first, "disc");
    }
    const int32_t front = m_nPoints;
    for (int32_t k = 0; k <= 12; ++k) {
      const auto q = ring(k, f);
      AddPoint(q[0], q[1], q[2]);
    }
    const int32_t rear = m_nPoints;
    // The rear ring runs backwards, so the same four offsets give a normal towards positive y,
    // while the front ring's points towards negative y.
    for (int32_t k = 12; k >= 0; --k) {
      const auto q = ring(k, f + w);
      AddPoint(q[0], q[1], q[2]);
    }
    RingNormal(front, 6, 0, 3, 9, "disc front");
    RingNormal(rear, 6, 0, 3, 9, "disc rear");
  }
  m_nLastDisc = m_nPoints - 1;
  m_nLastPartPanel = m_nPanels;  // the parts' and the disc's panels

  // Hub of revolution: eight panels round per pair of sections, then its closing ring.
  m_nFirstHub = m_nPoints;
  m_nNoseSplit = 0;
  if (hubN > 1) {
    for (int32_t s = 0; s + 1 < hubN; ++s)
      for (int32_t k = 0; k < 8; ++k) {
        const int32_t first = m_nPoints;
        for (const auto& [ss, kk] : {std::pair{s, k}, {s + 1, k}, {s + 1, k + 1}, {s, k + 1}, {s, k}}) {
          const double r = g.m_hub[ss].radius, t = 45 * kk * kOutlineDeg;
          AddPoint(r * std::sin(t), g.m_hub[ss].x, r * std::cos(t));
        }
        PanelNormal(first, "hub");
      }
    // The index just before the closing ring, which starts at the next vertex.
    m_nHubCapStart = m_nPoints - 1;
    const int32_t q = m_nPoints;
    for (int32_t k = 8; k >= 0; --k) {
      const double r = g.m_hub[hubN - 1].radius, t = 45 * k * kOutlineDeg;
      AddPoint(r * std::sin(t), g.m_hub[hubN - 1].x, r * std::cos(t));
    }
    RingNormal(q, 5, 1, 3, 7, "hub");
    // Counts the sections at the end of the hub that have no radius: radii 1.5, 1 and 0 give 1.
    for (int32_t s = hubN - 1; s >= 0 && !(g.m_hub[s].radius > 0); --s) ++m_nNoseSplit;
  } else {
    m_nHubCapStart = m_nPoints - 1;
  }
  m_nLastHub = m_nPoints - 1;
  m_nLastHubPanel = m_nPanels;

  // Blades: a flat outline turned by the cone angle, copied round the rotor.
  const double cone = m_dCone * kOutlineDeg, twist = std::tan(m_dTwist * kOutlineDeg);
  m_nPerBlade = bladeN > 0 ? 2 * bladeN + 1 : 0;
  if (bladeN > 0) {
    std::vector<double> fx, fz, lead;
    for (int32_t i = 0; i < bladeN; ++i) {
      const auto& b = g.m_blade[i];
      // The outline runs out along the leading edge and back along the trailing one. A chord of 2
      // with a pitch axis of 0.25 spans x from 0.5 to -1.5, and lead keeps the 0.5 for both
      // points.
      fx.push_back(b.chord * b.pitchAxis), fz.push_back(b.radius), lead.push_back(b.chord * b.pitchAxis);
    }
    for (int32_t i = bladeN - 1; i >= 0; --i) {
      const auto& b = g.m_blade[i];
      fx.push_back(-(1 - b.pitchAxis) * b.chord), fz.push_back(b.radius), lead.push_back(b.chord * b.pitchAxis);
    }
    fx.push_back(fx[0]), fz.push_back(fz[0]), lead.push_back(lead[0]);
    const double step = m_nBlades == 1 ? 0 : 360.0 / m_nBlades;
    for (int32_t c = 0; c < m_nBlades; ++c) {
      const double th = (m_dRotor + c * step) * kOutlineDeg;
      for (size_t k = 0; k < fx.size(); ++k) {
        // The cone leans the blade towards negative y, the side to which the overhang moves the
        // rotor.
        const double x = fx[k], y0 = -fz[k] * std::sin(cone), z = fz[k] * std::cos(cone);
        const bool trailing = k >= static_cast<size_t>(bladeN) && k + 1 < fx.size();
        // Sets the trailing edge back by the local chord times the tangent of the twist: a chord
        // of 2 at 10 degrees gives about 0.35.
        const double y = y0 + (trailing ? (lead[k] - x) * twist : 0);
        AddPoint(x * std::cos(th) + z * std::sin(th), y, z * std::cos(th) - x * std::sin(th));
      }
    }
  }
  m_nLastBlade = m_nPoints - 1;
  // Without blades the tip circle shrinks to a point, but its 31 vertices are still added, so the
  // markers keep their distance from m_nLastBlade.
  const double tip = bladeN > 0 ? g.m_blade[bladeN - 1].radius : 0;
  for (int32_t k = 0; k <= 30; ++k)
    AddPoint(tip * std::cos(cone) * std::sin(12 * k * kOutlineDeg), -tip * std::sin(cone),
             tip * std::cos(cone) * std::cos(12 * k * kOutlineDeg));
  const int32_t lastTip = m_nPoints - 1;
  const double hub = g.m_fHubHeight;
  // Two marks by hub height and two by blade length: a hub of 80 with offset 3 and fraction 0.5
  // gives 83 and 40, and 120 percent of a tip radius of 40 gives 48.
  AddPoint(0, 0, hub + m_dMarkerOffset);
  AddPoint(0, 0, m_dMarkerFraction * hub);
  AddPoint(0, 0, m_dMarkerPercent1 * tip / 100);
  AddPoint(0, 0, m_dMarkerPercent2 * tip / 100);

  // Placement: the rotor tilted and set at the hub, then everything but the tower yawed.
  const double tilt = m_dTilt * kOutlineDeg;
  // Covers disc, hub, blades and tip circle. The nacelle parts already carry their own offsets and
  // the markers stay upright. The tilt has to precede the yaw, because it turns about the
  // turbine's own x axis.
  for (int32_t v = firstDisc; v <= lastTip; ++v) {
    const double y = m_s.m_Y[v], z = m_s.m_Z[v];
    m_s.m_Z[v] = static_cast<float>(z * std::cos(tilt) - y * std::sin(tilt) + hub);
    m_s.m_Y[v] = static_cast<float>(z * std::sin(tilt) + y * std::cos(tilt) - g.m_fOverhang);
  }
  if (m_dYaw != 0) {
    const double sy = std::sin(m_dYaw * kOutlineDeg), cy = std::cos(m_dYaw * kOutlineDeg);
    // Without a tower m_nLastTower is 0 although vertex 0 already belongs to another group, so the
    // loop then starts at 0. The last marker is left out; it lies on the vertical axis, where a
    // yaw moves nothing.
    for (int32_t v = m_nLastTower + (towerN > 0 ? 1 : 0); v < m_nPoints - 1; ++v) {
      const double x = m_s.m_X[v], y = m_s.m_Y[v];
      m_s.m_Y[v] = static_cast<float>(y * cy - x * sy);
      m_s.m_X[v] = static_cast<float>(y * sy + x * cy);
    }
  }
  return m_nPoints - 1;
}

// m_nPanels receives only the panels of the parts and the disc, while m_nVisibleCount also
// includes those of the hub. The blade count becomes 0 when the geometry gave no blade rows,
// whatever number of blades it names.
void CWTOutline::GetOutlineResults() {
  m_s.m_nParts = m_nPartCount;
  m_s.m_nLastTower = m_nLastTower;
  m_s.m_nLastPanelled = m_nLastDisc;
  m_s.m_nLastHubDisc = m_nFirstHub;
  m_s.m_nNoseSplit = m_nNoseSplit;
  m_s.m_nBeforeBlade = m_nLastHub;
  m_s.m_nHubCapStart = m_nHubCapStart;
  m_s.m_nLastBlade = m_nLastBlade;
  m_s.m_nPerBlade = m_nPerBlade;
  m_s.m_nBlades = m_nPerBlade > 0 ? m_nBlades : 0;
  m_s.m_nVertices = m_nPoints;
  m_s.m_nPanels = m_nLastPartPanel;
  m_s.m_nVisibleCount = m_nLastHubPanel;
}
