/*
 * Holds the drawable geometry of a turbine (tower, blades, hub, disc and nacelle bodies), reads
 * and writes it as keyed text in releases 3, 4 and 5, and rescales it to another machine. Simple
 * parts (format 3) have two forms: a few parameters, such as stations or hub front, end and
 * radius, and the points built from them. Reading derives the parameters from the points, while
 * saving and scaling rebuild the points from the parameters. Detailed parts (format 4) keep their
 * points as they stand. The text may be a file of its own or a block inside an enclosing file,
 * chosen by m_bEmbedded.
 */
#include "datadocs/turbines/wturbgeom.h"

#include "datadocs/docsave.h"
#include "datadocs/keyio.h"
#include "datadocs/settings/settingsio.h"
#include "foundation/errors/errorlist.h"
#include "foundation/files/datastream.h"
#include "foundation/files/saturate.h"
#include "foundation/files/stdiofile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using qvdd::Fmt;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Rounded, so a slope of 45 degrees comes out as 45.004. Hub angles are written with three
// decimals, so a more exact figure would change the angles in saved files.
constexpr double kDegPerRad = 57.3;

// The casts to long make the arguments match %ld where int32_t is not a long.
std::string Rgb(const CWTurbGeom::Colour& c) {
  return Fmt("%9ld %8ld %8ld", static_cast<long>(c.r), static_cast<long>(c.g),
             static_cast<long>(c.b));
}

// The red, green and blue parts of a colour the geometry pages pick.

bool ReadRgb(CDataStream& s, CWTurbGeom::Colour& c) {
  // The colour is assigned only after three parts have been read, so a failed read leaves the
  // caller's colour unchanged.
  int32_t rgb[3] = {c.r, c.g, c.b};
  if (qvdd::ReadLongs(s, "RGB", rgb, 3, qvfile::FieldKind::colourPart) != 3) return false;
  c = {rgb[0], rgb[1], rgb[2]};
  return true;
}

// The kinds of a section line's numbers the reader scanned itself.
bool TakeColour(CDataStream& s, long r, long g, long b) {
  // sscanf fills long variables outside the stream's typed readers, so the numbers are handed to
  // the stream afterwards with their kind. When it returns false, the callers abandon the read.
  return s.TakeNumbers(qvfile::FieldKind::colourPart, {double(r), double(g), double(b)});
}
bool TakeCodes(CDataStream& s, std::initializer_list<double> codes) {
  return s.TakeNumbers(qvfile::FieldKind::code, codes);
}

bool ReadInt(CDataStream& s, const char* key, int32_t& v, const qvfile::FieldKind& kind) {
  return s.InputValue(key, "%ld", &v, kind);
}

// The shape kind and corner size packed into one number.
int32_t PackShape(int32_t kind, int32_t corner) {
  // Kind 0 with corner 25 gives 125 and kind 4 with corner 25 gives 225; other kinds have no
  // corner and are written plainly. UnpackShape gets the same pair back for corners from 1 to 50.
  if (kind == 0) return 100 + corner;
  if (kind == 4) return 200 + corner;
  return kind;
}

// Undoes PackShape: 125 becomes kind 0 with corner 25, 225 becomes kind 4 with corner 25, and a
// plain 1 stays kind 1 with corner 10. Corners are capped at 50, so 280 gives kind 4 with corner
// 50. The test for 200 has to come first, because such values are above 100 too.
void UnpackShape(int32_t value, int32_t& kind, int32_t& corner) {
  if (value > 200) {
    kind = 4;
    corner = std::min(value - 200, 50);
  } else if (value > 100) {
    kind = 0;
    corner = std::min(value - 100, 50);
  } else {
    kind = value;
    corner = 10;
  }
}

}  // namespace

// Clear also sizes m_parts, so the row methods can index it from the start.
CWTurbGeom::CWTurbGeom() { Clear(); }
CWTurbGeom::~CWTurbGeom() = default;

// Puts the shape back to its defaults but leaves the header, the path and the link to a geometry
// file to Clear. Neither method touches m_nRelease or m_bEmbedded, so whoever reads or writes must
// set those separately.
void CWTurbGeom::ResetParts() {
  m_nFormat = 3;
  m_bGeometryReady = false;
  m_fDiameter = 40.0f;
  m_fHubHeight = 40.0f;
  m_fOverhang = 2.7f;
  m_fFurther = 5.0f;
  m_fAxisAngle = m_fConeAngle = 0;
  m_nDownwind = 0;

  m_bTower = false;
  m_nTowerFormat = 3;
  m_towerColour = {};
  m_nTowerGloss = 2;
  m_nTowerSpecular = 20;
  m_nTowerSegments = 8;
  m_nTowerExtension = 0;
  m_nTowerFixedPoint = 1;
  m_nTowerPanelsFlat = 0;
  m_tower.clear();

  m_bBlades = false;
  m_nBladeFormat = 3;
  m_bladeColour = {};
  m_nBladeGloss = 2;
  m_nBladeSpecular = 20;
  m_nBlades = 3;
  m_nAntiClockwise = 0;
  m_blade.clear();

  m_bHub = false;
  m_nHubFormat = 3;
  m_nHubShape = 0;
  m_hubColour = {};
  m_nHubGloss = 2;
  m_nHubSpecular = 20;
  m_nHubSegments = 16;
  m_hub.clear();
  m_fHubFront = m_fHubEnd = m_fHubRadius = 0;

  m_bDisc = false;
  m_nDiscFormat = 3;
  m_discColour = {};
  m_nDiscGloss = 2;
  m_nDiscSpecular = 20;
  m_nDiscSegments = 16;
  m_fDiscFront = m_fDiscRadius = m_fDiscWidth = 0;

  m_nPartRows = 0;
  // Allocates every row at once. Other methods check a row number against kMaxPartRows and then
  // index without asking for the vector's size, so this length must be kept; m_nPartRows says how
  // many rows are in use.
  m_parts.assign(kMaxPartRows, PartRow{});
}

void CWTurbGeom::Clear() {
  m_header.Clear();
  m_strPathName.clear();
  m_strFileTitle.clear();
  m_strText.clear();
  m_nLoadFromFile = 0;
  m_strGeomFile.clear();
  m_bEmpty = true;
  ResetParts();
}

// Discards the sections there were and makes n new ones, or none for a negative n. They start in
// the tower colour, so m_towerColour has to be read before this call.
void CWTurbGeom::SetTowerSectionCount(int32_t n) {
  m_tower.assign(static_cast<size_t>(std::max(n, 0)), TowerSection{});
  for (auto& t : m_tower) t.colour = m_towerColour;
}

// Works like the tower's version: old sections are lost, so a caller that still needs them must
// copy them first, as ReadRelease3 does when it turns four sections into five.
void CWTurbGeom::SetBladeSectionCount(int32_t n) {
  m_blade.assign(static_cast<size_t>(std::max(n, 0)), BladeSection{});
  for (auto& b : m_blade) b.colour = m_bladeColour;
}

void CWTurbGeom::SetHubSectionCount(int32_t n) {
  m_hub.assign(static_cast<size_t>(std::max(n, 0)), HubPoint{});
  for (auto& h : m_hub) h.colour = m_hubColour;
}

// Sizes the flat point list of a row, section after section: point i of section s is at s *
// pointsPerSection + i, so 8 points and 5 sections take 40 entries. The two counts and the list
// are set together here, and the writers rely on their agreement. Old points are lost, new ones
// take the row's colour, and an invalid argument leaves the row as it was.
void CWTurbGeom::AllocPartSections(int32_t row, int32_t pointsPerSection, int32_t sectionCount) {
  if (row < 0 || row >= kMaxPartRows || pointsPerSection < 0 || sectionCount < 0) return;
  PartRow& p = m_parts[static_cast<size_t>(row)];
  p.pointsPerSection = pointsPerSection;
  p.sectionCount = sectionCount;
  PartPoint proto;
  proto.colour = p.colour;
  p.points.assign(static_cast<size_t>(pointsPerSection) * static_cast<size_t>(sectionCount), proto);
}

// Recovers the hub's front, end and radius from its points, so that BuildHubProfile can make the
// profile again. It needs m_nHubShape and the points in place; with no points the old values stay.
void CWTurbGeom::SetDerivedHubValues() {
  if (m_hub.empty()) return;
  m_fHubFront = m_hub.front().x;
  m_fHubEnd = m_hub.back().x;
  // The spherical profile narrows again behind its widest point, so the last radius would be too
  // small. BuildHubProfile puts the full radius at index 3 of 6, which is the third from the end.
  if (m_nHubShape == 2 && m_hub.size() >= 3)
    m_fHubRadius = m_hub[m_hub.size() - 3].radius;
  else
    m_fHubRadius = m_hub.back().radius;
}

// Replaces the hub points with a profile made from front, end, radius and shape. A shape outside 0
// to 2 or a length of nearly zero switches the hub off through m_bHub, so callers that ignore the
// result must test m_bHub again before they use the points.
bool CWTurbGeom::BuildHubProfile() {
  const double f = m_fHubFront, e = m_fHubEnd, R = m_fHubRadius;
  // Shape 2 is an ellipse centred on x = 0, so its half length runs from the front to the origin
  // and the front must be negative. The other shapes are measured from front to end.
  const double L = m_nHubShape == 2 ? -f : e - f;
  m_nHubSegments = 16;
  if (L <= 1e-6 || m_nHubShape < 0 || m_nHubShape > 2) {
    m_bHub = false;
    return false;
  }
  auto set = [this](size_t i, double x, double r, double a) {
    m_hub[i].x = static_cast<float>(x);
    m_hub[i].radius = static_cast<float>(r);
    m_hub[i].angle = static_cast<float>(a);
  };
  // A quarter ellipse from the nose to the full radius at the end, with points at 22.5, 45 and
  // 67.5 degrees. The angle is 90 minus the slope, so 0 faces forward and 90 faces straight
  // outwards. With front -2, end 0 and radius 1, the third point is at x = -1.414, radius 0.707,
  // angle 63.4.
  if (m_nHubShape == 0) {
    SetHubSectionCount(5);
    set(0, f, 0, 0);
    set(1, e - L * 0.9239, R * 0.3827, 90 - std::atan(R * 2.4142 / L) * kDegPerRad);
    set(2, e - L * 0.7071, R * 0.7071, 90 - std::atan(R / L) * kDegPerRad);
    set(3, e - L * 0.3827, R * 0.9239, 90 - std::atan(R * 0.4142 / L) * kDegPerRad);
    set(4, e, R, 90);
  } else if (m_nHubShape == 1) {
    // A cylinder with a flat front face: the face runs out to 0.01 below the radius, and a small
    // bevel of the same depth leads to the side, which then stays at the full radius.
    SetHubSectionCount(5);
    set(0, f, 0, 0);
    set(1, f, R - 0.01, 0);
    set(2, f + 0.01, R, 90);
    set(3, (e + f) / 2, R, 90);
    set(4, e, R, 90);
  } else {
    SetHubSectionCount(6);
    set(0, f, 0, 0);
    // Points 1 to 3 stand at 150, 120 and 90 degrees on the ellipse; g is the step of the last
    // two, chosen so that point 5 lands on the end. With front -2 and end 1, L is 2 and g is 15
    // degrees, which puts points 4 and 5 at x = 0.518 and x = 1. The clamp keeps acos defined when
    // the end lies beyond L; the profile then stops at x = L.
    const double g = (kPi / 2 - std::acos(std::clamp(e / L, -1.0, 1.0))) / 2;
    for (int i = 1; i <= 5; ++i) {
      const double a = i <= 3 ? kPi - i * kPi / 6 : kPi / 2 - (i - 3) * g;
      const double x = L * std::cos(a), r = R * std::sin(a);
      // The slope of the ellipse has r in its divisor, so a point on the axis gets 90 instead.
      // Behind the widest point the slope is negative and the angle exceeds 90, facing backwards.
      const double angle =
          std::fabs(r) > 1e-12 ? 90 - std::atan(-(R * R * x) / (L * L * r)) * kDegPerRad : 90.0;
      set(static_cast<size_t>(i), x, r, angle);
    }
  }
  m_bHub = true;
  return true;
}

// The number of outline points BuildPartSection makes for a kind: cut corners 8, rectangle 4,
// ellipse 8, and rounded corners 12, three for each corner. Zero marks a kind without an outline
// rule, and callers take it as a reason to stop.
int32_t CWTurbGeom::PointsForShape(int32_t kind) {
  switch (kind) {
    case 0: return 8;
    case 1: return 4;
    case 2: return 8;
    case 4: return 12;
    default: return 0;
  }
}

// Writes the points of one section from a station's position, width, top and bottom. The row must
// be valid and already allocated with the point count of its shape; if the count or the section
// number does not fit, nothing is written. A closing value of 1 makes the front end and 2 the rear
// end.
void CWTurbGeom::BuildPartSection(int32_t row, int32_t section, const Station& st, int32_t closing) {
  PartRow& p = m_parts[static_cast<size_t>(row)];
  const int32_t n = PointsForShape(p.shapeKind);
  if (n == 0 || p.pointsPerSection != n || section < 0 || section >= p.sectionCount) return;
  if (closing != 0) {
    // One point on the axis at the middle height, repeated for every panel.
    const bool square = p.shapeKind == 1;
    for (int32_t i = 0; i < n; ++i) {
      PartPoint& pt = p.points[static_cast<size_t>(section * n + i)];
      pt.x = 0;
      pt.y = st.position;
      pt.z = (st.top + st.bottom) / 2;
      // The front end is marked flat for every shape, the rear end only for the rectangle.
      pt.flatPanel = square || closing == 1 ? 1 : 0;
      pt.smoothCorner = square ? 0 : 1;
      pt.smoothBlend = 0;
      pt.colour = p.colour;
    }
    return;
  }
  const double hw = st.width / 2, height = st.top - st.bottom, hh = height / 2;
  const double zc = (st.top + st.bottom) / 2;
  std::vector<std::array<double, 2>> xz;  // clockwise seen from the front, from the top
  bool smooth = false;
  switch (p.shapeKind) {
    case 1:
      xz = {{-hw, st.top}, {hw, st.top}, {hw, st.bottom}, {-hw, st.bottom}};
      break;
    case 0: {
      // Width and height are cut separately, by the same percentage of each. At the limit of 45
      // percent, a section 2 wide loses 0.9 at both corners and keeps 0.2 of flat top. The limit
      // stops the two cuts of a side from meeting, and sizes below 0.03 use an eighth instead,
      // with 0.01 as the least cut.
      const double pct = std::clamp(p.cornerPercent, 1, 45) / 100.0;
      auto cut = [pct](double size) {
        double c = size < 0.03 ? size / 8 : pct * size;  // a quarter of the half size
        return std::max(c, 0.01);
      };
      const double cw = cut(st.width), ch = cut(height);
      xz = {{-hw + cw, st.top},    {hw - cw, st.top},    {hw, st.top - ch},
            {hw, st.bottom + ch},  {hw - cw, st.bottom}, {-hw + cw, st.bottom},
            {-hw, st.bottom + ch}, {-hw, st.top - ch}};
      break;
    }
    case 2: {
      smooth = true;
      // Cosine of 45 degrees: the eight points are spaced evenly around the ellipse, beginning at
      // the top.
      const double c = 0.7071;
      xz = {{0, zc + hh},          {hw * c, zc + hh * c},  {hw, zc},
            {hw * c, zc - hh * c}, {0, zc - hh},           {-hw * c, zc - hh * c},
            {-hw, zc},             {-hw * c, zc + hh * c}};
      break;
    }
    case 4: {
      smooth = true;
      const double pct = std::clamp(p.cornerPercent, 1, 49) / 100.0;
      double r = st.width < 0.04 ? st.width * 3 / 8 : pct * st.width;
      r = std::max(r, 0.03);
      // Sine and cosine of 30 degrees, which place the two arc points a third and two thirds of
      // the way round the corner. Once the radius reaches 0.4 of the width it is held there, and
      // smaller factors pull both points inwards, to about 0.81 of the radius from the corner's
      // centre.
      double a = 0.5, b = 0.866;
      if (r >= 0.4 * st.width) {
        r = 0.4 * st.width;
        a = 0.416;
        b = 0.699;
      }
      // The vertical radius has its own limit, so a low section gets elliptical corners. With
      // width 4, height 3 and corner 25 both radii are 1: the upper right corner leaves the top at
      // x = 1, passes x = 1.5 at 0.134 below the top and x = 1.866 at 0.5 below, and the side at x
      // = 2 runs down to 1 above the bottom.
      const double rv = std::min(r, (height < 0.04 ? 0.75 : 0.95) * height);
      // Three points per corner, clockwise seen from the front: where the corner leaves
      // the straight side before it, then its two arc points.
      const double l = -hw + r, rr = hw - r, t = st.top - rv, bo = st.bottom + rv;
      xz = {{rr, st.top},     {rr + a * r, t + b * rv},  {rr + b * r, t + a * rv},
            {hw, bo},         {rr + b * r, bo - a * rv}, {rr + a * r, bo - b * rv},
            {l, st.bottom},   {l - a * r, bo - b * rv},  {l - b * r, bo - a * rv},
            {-hw, t},         {l - b * r, t + a * rv},   {l - a * r, t + b * rv}};
      break;
    }
    default:
      return;
  }
  for (int32_t i = 0; i < n; ++i) {
    PartPoint& pt = p.points[static_cast<size_t>(section * n + i)];
    pt.x = static_cast<float>(xz[static_cast<size_t>(i)][0]);
    pt.y = st.position;
    pt.z = static_cast<float>(xz[static_cast<size_t>(i)][1]);
    pt.flatPanel = smooth ? 0 : 1;
    pt.smoothCorner = smooth ? 1 : 0;
    // The blend belongs to the section as a whole and is kept on its first point, where
    // BuildPartRow looks for it.
    pt.smoothBlend = i == 0 ? st.blend : 0;
    pt.colour = p.colour;
  }
}

// Makes all points of a row from its stations; BuildPartRow goes the opposite way. Points edited
// by hand in a row with a known shape are lost. It returns false for a bad row number or an
// unknown shape.
bool CWTurbGeom::BuildPartSections(int32_t row) {
  if (row < 0 || row >= kMaxPartRows) return false;
  PartRow& p = m_parts[static_cast<size_t>(row)];
  // Kind -1 has no outline rule, so its points are the only record of the body and must not be
  // touched.
  if (p.shapeKind == -1) return true;
  const int32_t n = PointsForShape(p.shapeKind);
  if (n == 0) return false;
  const int32_t m = p.stationCount;
  if (m <= 0) {
    // Without stations there is nothing to close, and stations[0] below must not be taken as real
    // data, so the row ends with no points.
    AllocPartSections(row, n, 0);
    return true;
  }
  // The body is closed at both ends: a front closing point at the first station, the
  // stations' outlines, and a rear closing point at the last.
  AllocPartSections(row, n, m + 2);
  BuildPartSection(row, 0, p.stations[0], 1);
  for (int32_t s = 0; s < m; ++s) BuildPartSection(row, s + 1, p.stations[static_cast<size_t>(s)]);
  BuildPartSection(row, m + 1, p.stations[static_cast<size_t>(m - 1)], 2);
  return true;
}

// A section is an end point when its points share one x and one z; y is not compared, as a section
// lies at one position. Exact comparison works because the builder stores identical values, which
// are written as identical text. The caller must pass a valid row.
bool CWTurbGeom::IsClosingSection(int32_t row, int32_t section) const {
  const PartRow& p = m_parts[static_cast<size_t>(row)];
  const int32_t n = p.pointsPerSection;
  if (n <= 0 || section < 0 || section >= p.sectionCount) return false;
  const PartPoint* first = &p.points[static_cast<size_t>(section * n)];
  for (int32_t i = 1; i < n; ++i)
    if (first[i].x != first->x || first[i].z != first->z) return false;
  return true;
}

// Derives the stations of a simple row from its points, for use after reading or scaling. Detailed
// rows and kind -1 succeed without change, while an unknown shape returns false and so makes a
// read fail.
bool CWTurbGeom::BuildPartRow(int32_t row) {
  if (row < 0 || row >= kMaxPartRows) return false;
  PartRow& p = m_parts[static_cast<size_t>(row)];
  if (p.format != 3 || p.shapeKind == -1) return true;
  if (PointsForShape(p.shapeKind) == 0) return false;
  const int32_t n = p.pointsPerSection;
  // The closing points at the ends are rebuilt from the first and last stations.
  int32_t from = 0, to = p.sectionCount;
  // The ends are dropped only while a section remains: the front needs three or more, the rear two
  // or more. Seven sections with both ends closed give five stations. Keeping the ends as stations
  // would add two more sections at every rebuild.
  if (to - from >= 3 && IsClosingSection(row, from)) ++from;
  if (to - from >= 2 && IsClosingSection(row, to - 1)) --to;
  p.stationCount = std::min(to - from, kMaxStations);
  for (int32_t s = 0; s < p.stationCount; ++s) {
    Station st;
    if (n > 0) {
      const PartPoint* first = &p.points[static_cast<size_t>((from + s) * n)];
      // The outlines made by BuildPartSection reach the full width, the top and the bottom, so the
      // extremes of the points give the station back.
      float xl = first->x, xh = first->x, zl = first->z, zh = first->z;
      for (int32_t i = 0; i < n; ++i) {
        xl = std::min(xl, first[i].x);
        xh = std::max(xh, first[i].x);
        zl = std::min(zl, first[i].z);
        zh = std::max(zh, first[i].z);
      }
      st = {first->y, xh - xl, zh, zl, first->smoothBlend};
    }
    p.stations[static_cast<size_t>(s)] = st;
  }
  return true;
}

// Fits the shape to rotor diameter D and hub height H. Lengths grow by c, and heights keep their
// scaled distance from the hub: going from 40/40 to D = 80 and H = 60, a reference height of 38 is
// 2 below the hub and becomes 60 - 4 = 56. The negated tests also turn away NaN, and nothing
// changes when a size is not positive.
void CWTurbGeom::ScaleToTurbine(float D, float H) {
  if (!(D > 0) || !(H > 0) || !(m_fDiameter > 0)) return;
  const float c = D / m_fDiameter;
  const float oldHub = m_fHubHeight;
  for (int32_t r = 0; r < m_nPartRows; ++r) {
    PartRow& p = m_parts[static_cast<size_t>(r)];
    p.offsetX *= c;
    p.offsetY *= c;
    p.referenceHeight = H - (oldHub - p.referenceHeight) * c;
  }
  if (m_bTower && !m_tower.empty()) {
    // The last section is taken as the top of the tower. Its new height is found by the hub rule
    // and the whole tower is stretched by that ratio, so the foot stays in proportion; a top at 38
    // that must reach 56 gives k = 1.474, for the diameters as well.
    const float t = m_tower.back().height;
    if (t > 0) {
      const float k = (H - (oldHub - t) * c) / t;
      for (auto& s : m_tower) {
        s.height *= k;
        s.diameter *= k;
      }
    }
  }
  if (m_bBlades)
    for (auto& b : m_blade) {
      b.radius *= c;
      b.chord *= c;
    }
  if (m_bHub) {
    // The simple profile is first rebuilt at the old size and then scaled like a detailed one. The
    // rebuild can switch the hub off, hence the second test. The derived values come last, from
    // the scaled points.
    if (m_nHubFormat == 3) BuildHubProfile();
    if (m_bHub) {
      for (auto& h : m_hub) {
        h.x *= c;
        h.radius *= c;
      }
      SetDerivedHubValues();
    }
  }
  m_fDiscRadius *= c;
  m_fDiscWidth *= c;
  for (int32_t r = 0; r < m_nPartRows; ++r) {
    PartRow& p = m_parts[static_cast<size_t>(r)];
    // The stations still have the old size, so the points are rebuilt from them, then scaled, and
    // BuildPartRow takes the new stations from the result. Another order would either lose the
    // scaling or apply it to outdated points.
    if (p.format == 3) BuildPartSections(r);
    for (auto& pt : p.points) {
      pt.x *= c;
      pt.y *= c;
      pt.z *= c;
    }
    BuildPartRow(r);
  }
  // The new size replaces the old one at the end, because the factors above are relative to the
  // old size. A second call with the same D and H then works with factor 1.
  m_fDiameter = D;
  m_fHubHeight = H;
  m_fOverhang *= c;
}

// ---- file form ----

bool CWTurbGeom::OnOpenDocument(const std::string& path) {
  // Clearing first means that each failure below leaves an empty geometry, not the one that was
  // open before.
  Clear();
  if (path.empty()) {
    ShowErrorNumber(10021, path, "CWTurbGeom::OnOpenDocument()");
    return false;
  }
  qvio::StdioFile file;
  if (!file.Open(path, qvio::StdioFile::modeRead)) {
    ShowErrorNumber(10022, path, "CWTurbGeom::OnOpenDocument()");
    return false;
  }
  bool ok;
  int32_t major = 0, minor = 0;
  std::string failedLine;
  {
    CDataStream s(file, CDataStream::load);
    m_bEmbedded = false;
    // A refused value fails the open even when TextInput itself returned true.
    ok = TextInput(s) && !s.IsValueRefused();
    // The version and the last line are copied out because the stream ends with this block, and
    // the messages below need them.
    major = s.m_nFormatMajor;
    minor = s.m_nFormatMinor;
    failedLine = s.GetLastLine();
  }
  file.Close();
  if (!ok) {
    // A file newer than 5.1 is reported as such; for other failures the message shows the line
    // where reading stopped.
    if (major > 5 || (major == 5 && minor > 1))
      ShowErrorNumber(15019, path, "CWTurbGeom::OnOpenDocument()");
    else
      plat::MessageBox(GetErrorNumberText(15020, path, "CWTurbGeom::OnOpenDocument()") +
                           "\n\nFailure caused by line:\n" + failedLine,
                       {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    // A failed read may have filled some parts already, so they are thrown away.
    Clear();
    return false;
  }
  m_strPathName = path;
  m_strFileTitle = plat::FileNamePart(path);
  m_bEmpty = false;
  return true;
}

// Writes the geometry as a file of its own, in the release given by m_nRelease. If the overwrite
// is declined nothing is written, and the path and title change only after a successful save.
bool CWTurbGeom::OnSaveDocument(const std::string& path) {
  if (!m_header.ConfirmOverwrite(path)) return false;
  m_bEmbedded = false;
  bool ok = SaveKeyedText(path, "CWTurbGeom::OnSaveDocument()",
                          [this](CDataStream& s) { return TextOutput(s); });
  if (ok) {
    m_strPathName = path;
    m_strFileTitle = plat::FileNamePart(path);
  }
  return ok;
}

// The keys stand in the order in which ReadGeneralKeys asks for them, and all three releases share
// them, so both methods must change together.
void CWTurbGeom::WriteGeneralKeys(CDataStream& s) const {
  s.OutputKey("Diameter", Fmt("%.3f", m_fDiameter));
  s.OutputKey("HubHeight", Fmt("%.3f", m_fHubHeight));
  s.OutputKey("Overhang", Fmt("%.3f", m_fOverhang));
  s.OutputKey("AxisAngle", Fmt("%.3f", m_fAxisAngle));
  s.OutputKey("ConeAngle", Fmt("%.3f", m_fConeAngle));
  s.OutputInt("Downwind", "%ld", m_nDownwind);
}

// Reading stops at the first key that fails; the members after it keep their earlier values.
bool CWTurbGeom::ReadGeneralKeys(CDataStream& s) {
  return s.ReadFloat("Diameter", m_fDiameter, qvfile::FieldKind::metres) && s.ReadFloat("HubHeight", m_fHubHeight, qvfile::FieldKind::metres) &&
         s.ReadFloat("Overhang", m_fOverhang, qvfile::FieldKind::metres) && s.ReadFloat("AxisAngle", m_fAxisAngle, qvfile::FieldKind::degrees) &&
         s.ReadFloat("ConeAngle", m_fConeAngle, qvfile::FieldKind::degrees) && ReadInt(s, "Downwind", m_nDownwind, qvfile::FieldKind::code);
}

// The geometry counts as detailed as soon as the tower, blades, hub or first nacelle does. Looking
// at the first nacelle is enough after a read, because the readers give all rows the same format.
int32_t CWTurbGeom::DetailedFormat() const {
  return (m_nTowerFormat == 4 || m_nBladeFormat == 4 || m_nHubFormat == 4 ||
          (m_nPartRows > 0 && m_parts[0].format == 4))
             ? 4
             : 3;
}

// Writes the geometry in release 3, 4 or 5. This also changes the object: a simple geometry has
// its points rebuilt, and the overall, disc and header formats are brought into line before the
// first line goes out.
bool CWTurbGeom::TextOutput(CDataStream& s) {
  const int32_t gen = m_nRelease;
  if (gen != 3 && gen != 4 && gen != 5) {
    plat::MessageBox("Output release number not set - please contact Kelmor");
    return false;
  }
  if (gen == 4 && m_bHub && m_nHubShape == 2) {
    plat::MessageBox("Cannot output release 4 format with a spherical hub.");
    return false;
  }
  m_nFormat = DetailedFormat();
  if (m_nFormat == 3) {
    // Brings the points into step with the hub values and stations, so the file holds what the
    // parameters describe. A hub that cannot be built is switched off here and its block is left
    // out.
    if (m_bHub) BuildHubProfile();
    for (int32_t r = 0; r < m_nPartRows; ++r) BuildPartSections(r);
  }
  m_nDiscFormat = m_nHubFormat;
  m_header.Format = static_cast<int16_t>(m_nFormat);
  if (m_bEmbedded) {
    // Inside an enclosing file, release 3 has no tags around its geometry; the keys simply follow
    // one another. TextInput makes the same distinction.
    if (gen != 3) s.OutputTag("[TURBINEGEOMETRY]");
    s.OutputInt("Format", "%ld", m_nFormat);
    s.OutputInt("LoadFromFile", "%ld", m_nLoadFromFile ? 1 : 0);
    s.OutputKey("GeomFile", m_strGeomFile);
    // With a linked file only the link is stored and the shape is left out. Release 3 writes the
    // shape in either case.
    if (m_nLoadFromFile && gen != 3) {
      s.OutputTag("[ENDTURBINEGEOMETRY]");
      return true;
    }
  } else {
    // The versions written are 5.1, 4.2 and 3.1.
    s.OutputFirstLine("[TURBINEGEOMETRY]", gen, gen == 5 ? 1 : gen == 4 ? 2 : 1);
    if (!m_header.Output(s)) return false;
  }
  if (gen == 3) {
    WriteRelease3(s);
    if (!m_bEmbedded) s.OutputTag("[ENDTURBINEGEOMETRY]");
    return true;
  }
  s.OutputTag("[GENERAL]");
  WriteGeneralKeys(s);
  s.OutputTag("[ENDGENERAL]");
  // A part that is absent gets no block at all, and the reader takes the presence of a block as
  // the presence of the part.
  if (m_bTower) {
    s.OutputTag("[TOWER]");
    s.OutputInt("Format", "%ld", m_nTowerFormat);
    s.OutputKey("RGB", Rgb(m_towerColour));
    s.OutputInt("Gloss", "%ld", m_nTowerGloss);
    s.OutputInt("Specular", "%ld", m_nTowerSpecular);
    s.OutputInt("Extension", "%ld", m_nTowerExtension);
    s.OutputInt("FixedPoint", "%ld", m_nTowerFixedPoint);
    s.OutputInt("PanelsFlat", "%ld", m_nTowerPanelsFlat);
    s.OutputInt("NoOfPanels", "%ld", m_nTowerSegments);
    s.OutputInt("NoOfSections", "%ld", static_cast<int32_t>(m_tower.size()));
    // The file holds the radius while memory holds the diameter, so the value is halved here and
    // doubled on reading.
    for (const auto& t : m_tower)
      s.OutputKey("Section", Fmt("%9.3f %8.3f %8ld %5ld %5ld %5ld %5ld", t.height, t.diameter / 2,
                                 long(t.code), long(t.flag), long(t.colour.r), long(t.colour.g),
                                 long(t.colour.b)));
    s.OutputTag("[ENDTOWER]");
  }
  if (m_bBlades) {
    s.OutputTag("[BLADE]");
    s.OutputInt("Format", "%ld", m_nBladeFormat);
    s.OutputKey("RGB", Rgb(m_bladeColour));
    s.OutputInt("Gloss", "%ld", m_nBladeGloss);
    s.OutputInt("Specular", "%ld", m_nBladeSpecular);
    s.OutputInt("AntiClockwise", "%ld", m_nAntiClockwise);
    s.OutputInt("NoOfBlades", "%ld", m_nBlades);
    s.OutputInt("NoOfSections", "%ld", static_cast<int32_t>(m_blade.size()));
    for (const auto& b : m_blade)
      s.OutputKey("Section",
                  Fmt("%9.3f %8.3f %8.3f %5.3f %5.3f %5ld %5ld %5ld %5ld %5ld %5ld", b.radius,
                      b.twist, b.chord, b.thickness, b.pitchAxis, long(b.profile), long(b.flag),
                      long(std::lround(b.further)), long(b.colour.r), long(b.colour.g),
                      long(b.colour.b)));
    s.OutputTag("[ENDBLADE]");
  }
  if (m_bHub) {
    s.OutputTag("[HUB]");
    s.OutputInt("Format", "%ld", m_nHubFormat);
    s.OutputKey("RGB", Rgb(m_hubColour));
    s.OutputInt("Gloss", "%ld", m_nHubGloss);
    s.OutputInt("Specular", "%ld", m_nHubSpecular);
    s.OutputInt("Shape", "%ld", m_nHubShape);
    s.OutputInt("NoOfPanels", "%ld", m_nHubSegments);
    s.OutputInt("NoOfSections", "%ld", static_cast<int32_t>(m_hub.size()));
    for (const auto& h : m_hub)
      s.OutputKey("Section", Fmt("%9.3f %8.3f %8.3f %5ld %5ld %5ld %5ld", h.x, h.radius, h.angle,
                                 long(h.flag), long(h.colour.r), long(h.colour.g),
                                 long(h.colour.b)));
    s.OutputTag("[ENDHUB]");
  }
  if (m_bDisc) {
    s.OutputTag("[DISC]");
    s.OutputInt("Format", "%ld", m_nDiscFormat);
    s.OutputKey("RGB", Rgb(m_discColour));
    s.OutputInt("Gloss", "%ld", m_nDiscGloss);
    s.OutputInt("Specular", "%ld", m_nDiscSpecular);
    s.OutputInt("NoOfPanels", "%ld", m_nDiscSegments);
    s.OutputKey("Front", Fmt("%.3f", m_fDiscFront));
    s.OutputKey("Radius", Fmt("%.3f", m_fDiscRadius));
    s.OutputKey("Width", Fmt("%.3f", m_fDiscWidth));
    s.OutputTag("[ENDDISC]");
  }
  // Release 5 encloses the nacelles in a list with a count; release 4 places the single blocks one
  // after another, and its reader counts them as they come.
  if (gen == 5) {
    s.OutputTag("[NACELLES]");
    s.OutputInt("NoOfNacelles", "%ld", m_nPartRows);
  }
  for (int32_t r = 0; r < m_nPartRows; ++r) {
    const PartRow& p = m_parts[static_cast<size_t>(r)];
    s.OutputTag("[NACELLE]");
    s.OutputInt("Format", "%ld", p.format);
    if (gen == 5) s.OutputKey("Name", p.name);
    s.OutputKey("RGB", Rgb(p.colour));
    s.OutputInt("Gloss", "%ld", p.gloss);
    s.OutputInt("Specular", "%ld", p.specular);
    s.OutputKey("Origin", Fmt("%9.3f %8.3f %8.3f", p.offsetX, p.offsetY, p.referenceHeight));
    if (gen == 5)
      s.OutputKey("PositionXYZ", Fmt("%9ld %8ld %8ld", long(p.positionXYZ[0]),
                                     long(p.positionXYZ[1]), long(p.positionXYZ[2])));
    s.OutputKey("RotationAxis", Fmt("%9.3f %8.3f %8.3f", p.rotationAxis[0], p.rotationAxis[1],
                                    p.rotationAxis[2]));
    s.OutputKey("Rotation", Fmt("%.3f", p.rotation));
    s.OutputInt("SimpleShape", "%ld", PackShape(p.shapeKind, p.cornerPercent));
    s.OutputInt("NoOfPanels", "%ld", p.pointsPerSection);
    s.OutputInt("NoOfSections", "%ld", p.sectionCount);
    // The reader expects exactly NoOfPanels times NoOfSections points, in the order of the list.
    for (const auto& pt : p.points)
      s.OutputKey("Point", Fmt("%9.3f %8.3f %8.3f %5ld %5ld %5ld %5ld %5ld %5ld %5ld", pt.x, pt.y,
                               pt.z, long(pt.flatPanel), long(pt.smoothCorner),
                               long(pt.smoothBlend), long(pt.colourMode), long(pt.colour.r), long(pt.colour.g),
                               long(pt.colour.b)));
    s.OutputTag("[ENDNACELLE]");
  }
  if (gen == 5) s.OutputTag("[ENDNACELLES]");
  s.OutputTag("[ENDTURBINEGEOMETRY]");
  return true;
}

// Writes the reduced form of release 3, which has no gloss, section colours, hub shape or
// rotation. Sections are thinned to the counts that form uses, and ReadRelease3 fills in defaults
// for what is left out.
void CWTurbGeom::WriteRelease3(CDataStream& s) {
  if (!m_bEmbedded) s.OutputTag("[GENERAL]");
  WriteGeneralKeys(s);
  if (m_bTower && !m_tower.empty()) {
    s.OutputTag("[TOWER]");
    s.OutputInt("Format", "%ld", 1);
    s.OutputKey("RGB", Rgb(m_towerColour));
    s.OutputInt("PanelsFlat", "%ld", m_nTowerPanelsFlat);
    s.OutputInt("NoOfPanels", "%ld", m_nTowerSegments);
    // The oldest generation knows a tower by its foot and its top.
    s.OutputInt("NoOfSections", "%ld", 2);
    for (const TowerSection* t : {&m_tower.front(), &m_tower.back()})
      s.OutputKey("Section", Fmt("%9.3f %8.3f %8ld", t->height, t->diameter / 2, long(t->code)));
  }
  if (m_bBlades) {
    std::vector<size_t> keep;
    const size_t n = m_blade.size();
    for (size_t i = 0; i < n; ++i) {
      // Five blade sections become four by dropping the one at index 3, which is the one
      // ReadRelease3 adds again at 90 percent of the tip radius. Nine also become four, keeping 0,
      // 1, 4 and 8. Other counts are written whole.
      if (n == 5 && i == 3) continue;
      if (n == 9 && (i == 2 || i == 3 || i == 5 || i == 6 || i == 7)) continue;
      keep.push_back(i);
    }
    s.OutputTag("[BLADE]");
    s.OutputInt("Format", "%ld", 1);
    s.OutputKey("RGB", Rgb(m_bladeColour));
    s.OutputInt("AntiClockwise", "%ld", m_nAntiClockwise);
    s.OutputInt("NoOfBlades", "%ld", m_nBlades);
    s.OutputInt("NoOfSections", "%ld", static_cast<int32_t>(keep.size()));
    for (size_t i : keep) {
      const BladeSection& b = m_blade[i];
      s.OutputKey("Section", Fmt("%9.3f %8.3f %8.3f %6.3f %6.3f %6ld %6ld", b.radius, b.twist,
                                 b.chord, b.thickness, b.pitchAxis, long(b.profile), long(b.flag)));
    }
  }
  if (m_bHub) {
    s.OutputTag("[HUB]");
    s.OutputInt("Format", "%ld", 1);
    s.OutputKey("RGB", Rgb(m_hubColour));
    s.OutputInt("NoOfPanels", "%ld", m_nHubSegments);
    s.OutputInt("NoOfSections", "%ld", static_cast<int32_t>(m_hub.size()));
    for (const auto& h : m_hub)
      s.OutputKey("Section", Fmt("%9.3f %8.3f %8.3f", h.x, h.radius, h.angle));
  }
  if (m_bDisc) {
    s.OutputTag("[DISC]");
    s.OutputInt("Format", "%ld", 1);
    s.OutputKey("RGB", Rgb(m_discColour));
    s.OutputInt("NoOfPanels", "%ld", m_nDiscSegments);
    s.OutputKey("Radius", Fmt("%.3f", m_fDiscRadius));
    s.OutputKey("Width", Fmt("%.3f", m_fDiscWidth));
  }
  for (int32_t r = 0; r < m_nPartRows; ++r) {
    const PartRow& p = m_parts[static_cast<size_t>(r)];
    const int32_t per = p.pointsPerSection;
    std::vector<int32_t> keep;
    // A nacelle of seven sections, that is five stations and two ends, is cut to five by dropping
    // 2 and 4. Both ends stay, so the body remains closed.
    for (int32_t sec = 0; sec < p.sectionCount; ++sec)
      if (!(p.sectionCount == 7 && (sec == 2 || sec == 4))) keep.push_back(sec);
    s.OutputTag("[NACELLE]");
    s.OutputInt("Format", "%ld", 1);
    s.OutputKey("RGB", Rgb(p.colour));
    s.OutputKey("Origin", Fmt("%9.3f %8.3f %8.3f", p.offsetX, p.offsetY, p.referenceHeight));
    // The plain kind is written without the corner size; the reader uses 25 for it.
    s.OutputInt("SimpleShape", "%ld", p.shapeKind);
    s.OutputInt("NoOfPanels", "%ld", per);
    s.OutputInt("NoOfSections", "%ld", static_cast<int32_t>(keep.size()));
    for (int32_t sec : keep)
      for (int32_t i = 0; i < per; ++i) {
        const PartPoint& pt = p.points[static_cast<size_t>(sec * per + i)];
        s.OutputKey("Point", Fmt("%9.3f %8.3f %8.3f %6ld %6ld %6ld", pt.x, pt.y, pt.z,
                                 long(pt.flatPanel), long(pt.smoothCorner), long(pt.smoothBlend)));
      }
  }
}

// Reads either form and ends with the formats settled and the geometry marked ready. The object
// must be cleared beforehand, because releases 3 and 4 add nacelles after those already counted in
// m_nPartRows.
bool CWTurbGeom::TextInput(CDataStream& s) {
  int32_t gen = 5;
  if (m_bEmbedded) {
    // An embedded block has no version of its own and takes that of the enclosing file: below 4
    // counts as release 3, above 5 as release 5.
    gen = s.m_nFormatMajor >= 5 ? 5 : s.m_nFormatMajor == 4 ? 4 : 3;
    if (gen != 3 && !s.InputTag("[TURBINEGEOMETRY]")) return false;
    if (!ReadInt(s, "Format", m_nFormat, qvfile::FieldKind::code) || !ReadInt(s, "LoadFromFile", m_nLoadFromFile, qvfile::FieldKind::code) ||
        !s.InputString("GeomFile", m_strGeomFile))
      return false;
    m_nLoadFromFile = m_nLoadFromFile ? 1 : 0;
    m_header.Format = static_cast<int16_t>(m_nFormat);
    // Only the link has been read, so m_bGeometryReady is not set here; the shape still has to
    // come from the named file.
    if (m_nLoadFromFile && gen != 3) return s.InputTag("[ENDTURBINEGEOMETRY]");
  } else {
    if (!s.InputFirstLine("[TURBINEGEOMETRY]")) return false;
    if (s.m_nFormatMajor > 5 || (s.m_nFormatMajor == 5 && s.m_nFormatMinor > 1)) return false;
    gen = s.m_nFormatMajor;
    if (gen < 3 || gen > 5) return false;
    // The header may come as a tagged block or as bare fields.
    bool ok = s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s);
    if (!ok) return false;
    m_nFormat = m_header.Format;
  }
  if (gen == 3) {
    if (!ReadRelease3(s)) return false;
  } else {
    if (!ReadBody(s, gen)) return false;
  }
  if (gen == 4) {
    // The older generation keeps one format for every part.
    if (m_nFormat == 4) {
      m_nTowerFormat = m_nBladeFormat = m_nHubFormat = m_nDiscFormat = 4;
      if (m_nPartRows > 0) m_parts[0].format = 4;
    } else {
      m_nTowerFormat = m_nBladeFormat = m_nHubFormat = m_nDiscFormat = 3;
      // One nacelle in a simple file stays simple, but two or more are made detailed.
      // DetailedFormat below then raises the overall format to 4 as well, although the file said
      // 3.
      if (m_nPartRows > 0) m_parts[0].format = m_nPartRows >= 2 ? 4 : 3;
    }
    for (int32_t r = 1; r < m_nPartRows; ++r) m_parts[static_cast<size_t>(r)].format = m_parts[0].format;
  }
  m_nFormat = DetailedFormat();
  m_bGeometryReady = true;
  return true;
}

// Reads one nacelle block into row r, which the caller has checked. Name and PositionXYZ exist in
// release 5 only; release 4 gets fixed values for them.
bool CWTurbGeom::ReadPartRow(CDataStream& s, int32_t r, int32_t gen) {
  PartRow& p = m_parts[static_cast<size_t>(r)];
  std::string v;
  int32_t packed = 0, perSection = 0, sections = 0;
  if (!s.InputTag("[NACELLE]") || !ReadInt(s, "Format", p.format, qvfile::FieldKind::code)) return false;
  if (gen == 5 && !s.InputString("Name", p.name)) return false;
  if (gen == 4) p.name = r == 0 ? "Main Body" : "";
  if (!ReadRgb(s, p.colour) || !ReadInt(s, "Gloss", p.gloss, qvfile::FieldKind::percent) ||
      !ReadInt(s, "Specular", p.specular, qvfile::FieldKind::percent) || !s.InputString("Origin", v) ||
      std::sscanf(v.c_str(), "%f %f %f", &p.offsetX, &p.offsetY, &p.referenceHeight) != 3 ||
      !s.TakeNumbers(qvfile::FieldKind::metres, {p.offsetX, p.offsetY, p.referenceHeight}))
    return false;
  if (gen == 5) {
    if (qvdd::ReadLongs(s, "PositionXYZ", p.positionXYZ.data(), 3, qvfile::FieldKind::code) != 3)
      return false;
  } else {
    p.positionXYZ = {1, 1, 1};
  }
  p.rotationAxis = {1, 0, 0};
  p.rotation = 0;
  // Rotation is required in release 5 and optional in release 4, where a missing axis leaves the x
  // axis and no rotation.
  if (gen == 5 || s.IsNextKey("RotationAxis")) {
    if (!s.InputString("RotationAxis", v) ||
        std::sscanf(v.c_str(), "%f %f %f", &p.rotationAxis[0], &p.rotationAxis[1],
                    &p.rotationAxis[2]) != 3 ||
        !s.TakeNumbers(qvfile::FieldKind::factor, p.rotationAxis.data(), 3) ||
        !s.ReadFloat("Rotation", p.rotation, qvfile::FieldKind::degrees))
      return false;
  }
  if (!ReadInt(s, "SimpleShape", packed, qvfile::FieldKind::code) ||
      !qvdd::ReadCount(s, "NoOfPanels", kMaxSections, perSection) ||
      !qvdd::ReadCount(s, "NoOfSections", kMaxSections, sections) ||
      static_cast<int64_t>(perSection) * sections > kMaxSections * 10)
    return false;
  UnpackShape(packed, p.shapeKind, p.cornerPercent);
  // UnpackShape gives corner 10 to a plain kind, but a release 4 file without a packed corner
  // stands for 25.
  if (gen == 4 && packed <= 100) p.cornerPercent = 25;
  AllocPartSections(r, perSection, sections);
  for (auto& pt : p.points) {
    long f1 = 0, f2 = 0, f3 = 0, mode = 0, cr = 0, cg = 0, cb = 0;
    // All ten numbers must be present. The whole numbers are read into long to suit %ld and
    // narrowed after they have been accepted.
    if (!s.InputString("Point", v) ||
        std::sscanf(v.c_str(), "%f %f %f %ld %ld %ld %ld %ld %ld %ld", &pt.x, &pt.y, &pt.z, &f1,
                    &f2, &f3, &mode, &cr, &cg, &cb) != 10 ||
        !s.TakeNumbers(qvfile::FieldKind::metres, {pt.x, pt.y, pt.z}) ||
        !TakeCodes(s, {double(f1), double(f2), double(f3), double(mode)}) || !TakeColour(s, cr, cg, cb))
      return false;
    pt.flatPanel = int32_t(f1);
    pt.smoothCorner = int32_t(f2);
    pt.smoothBlend = int32_t(f3);
    pt.colourMode = int32_t(mode);
    pt.colour = {int32_t(cr), int32_t(cg), int32_t(cb)};
  }
  if (!s.InputTag("[ENDNACELLE]")) return false;
  m_nPartRows = std::max(m_nPartRows, r + 1);
  // In a simple geometry the stations are needed at once, and an unknown shape makes the read fail
  // here.
  return m_nFormat != 3 || BuildPartRow(r);
}

// Reads the tagged blocks of releases 4 and 5 in whatever order they come. Each tag is first
// looked at without being taken, so that its branch can decide, and then consumed.
bool CWTurbGeom::ReadBody(CDataStream& s, int32_t gen) {
  // Tower, blade, hub and disc may appear once each; a repeated block fails the read instead of
  // replacing the first.
  bool seen[4] = {false, false, false, false};
  std::string tag;
  while (qvdd::PeekTag(s, tag)) {
    if (tag == "[ENDTURBINEGEOMETRY]") {
      s.InputTag(tag.c_str());
      return true;
    }
    if (tag == "[GENERAL]") {
      s.InputTag(tag.c_str());
      if (!ReadGeneralKeys(s) || !s.InputTag("[ENDGENERAL]"))
        return false;
    } else if (tag == "[TOWER]") {
      if (seen[0]) return false;
      seen[0] = true;
      s.InputTag(tag.c_str());
      int32_t n = 0;
      if (!ReadInt(s, "Format", m_nTowerFormat, qvfile::FieldKind::code) || !ReadRgb(s, m_towerColour) ||
          !ReadInt(s, "Gloss", m_nTowerGloss, qvfile::FieldKind::percent) || !ReadInt(s, "Specular", m_nTowerSpecular, qvfile::FieldKind::percent) ||
          !ReadInt(s, "Extension", m_nTowerExtension, qvfile::FieldKind::code))
        return false;
      // Release 4 files may lack this key, and 1 stands in for it.
      m_nTowerFixedPoint = 1;
      if ((gen == 5 || s.IsNextKey("FixedPoint")) && !ReadInt(s, "FixedPoint", m_nTowerFixedPoint, qvfile::FieldKind::code))
        return false;
      if (!ReadInt(s, "PanelsFlat", m_nTowerPanelsFlat, qvfile::FieldKind::code) ||
          !ReadInt(s, "NoOfPanels", m_nTowerSegments, qvfile::FieldKind::count) ||
          !qvdd::ReadCount(s, "NoOfSections", kMaxSections, n))
        return false;
      SetTowerSectionCount(n);
      for (auto& t : m_tower) {
        std::string v;
        if (!s.InputString("Section", v)) return false;
        float r = 0;
        long a = 0, b = 0, cr = 0, cg = 0, cb = 0;
        if (std::sscanf(v.c_str(), "%f %f %ld %ld %ld %ld %ld", &t.height, &r, &a, &b, &cr, &cg,
                        &cb) != 7 ||
            !s.TakeNumbers(qvfile::FieldKind::metres, {t.height, r}) ||
            !TakeCodes(s, {double(a), double(b)}) || !TakeColour(s, cr, cg, cb))
          return false;
        t.diameter = r * 2;
        t.code = int32_t(a);
        t.flag = int32_t(b);
        t.colour = {int32_t(cr), int32_t(cg), int32_t(cb)};
      }
      if (!s.InputTag("[ENDTOWER]")) return false;
      m_bTower = true;
    } else if (tag == "[BLADE]") {
      if (seen[1]) return false;
      seen[1] = true;
      s.InputTag(tag.c_str());
      int32_t n = 0;
      if (!ReadInt(s, "Format", m_nBladeFormat, qvfile::FieldKind::code) || !ReadRgb(s, m_bladeColour) ||
          !ReadInt(s, "Gloss", m_nBladeGloss, qvfile::FieldKind::percent) || !ReadInt(s, "Specular", m_nBladeSpecular, qvfile::FieldKind::percent) ||
          !ReadInt(s, "AntiClockwise", m_nAntiClockwise, qvfile::FieldKind::code) || !ReadInt(s, "NoOfBlades", m_nBlades, qvfile::FieldKind::Within(0, 100, "a number of blades")) ||
          !qvdd::ReadCount(s, "NoOfSections", kMaxSections, n))
        return false;
      SetBladeSectionCount(n);
      for (auto& b : m_blade) {
        std::string v;
        if (!s.InputString("Section", v)) return false;
        long pr = 0, fl = 0, mode = 0, cr = 0, cg = 0, cb = 0;
        if (std::sscanf(v.c_str(), "%f %f %f %f %f %ld %ld %ld %ld %ld %ld", &b.radius, &b.twist,
                        &b.chord, &b.thickness, &b.pitchAxis, &pr, &fl, &mode, &cr, &cg,
                        &cb) != 11 ||
            !s.TakeNumbers(qvfile::FieldKind::metres, {b.radius, b.chord}) ||
            !s.TakeNumbers(qvfile::FieldKind::degrees, {b.twist}) ||
            !s.TakeNumbers(qvfile::FieldKind::factor, {b.thickness, b.pitchAxis}) ||
            !TakeCodes(s, {double(pr), double(fl), double(mode)}) || !TakeColour(s, cr, cg, cb))
          return false;
        b.profile = int32_t(pr);
        b.flag = int32_t(fl);
        b.further = static_cast<float>(mode);
        b.colour = {int32_t(cr), int32_t(cg), int32_t(cb)};
      }
      if (!s.InputTag("[ENDBLADE]")) return false;
      m_bBlades = true;
    } else if (tag == "[HUB]") {
      if (seen[2]) return false;
      seen[2] = true;
      s.InputTag(tag.c_str());
      int32_t n = 0;
      if (!ReadInt(s, "Format", m_nHubFormat, qvfile::FieldKind::code) || !ReadRgb(s, m_hubColour) ||
          !ReadInt(s, "Gloss", m_nHubGloss, qvfile::FieldKind::percent) || !ReadInt(s, "Specular", m_nHubSpecular, qvfile::FieldKind::percent) ||
          !ReadInt(s, "Shape", m_nHubShape, qvfile::FieldKind::code) || !ReadInt(s, "NoOfPanels", m_nHubSegments, qvfile::FieldKind::count) ||
          !qvdd::ReadCount(s, "NoOfSections", kMaxSections, n))
        return false;
      SetHubSectionCount(n);
      for (auto& h : m_hub) {
        std::string v;
        if (!s.InputString("Section", v)) return false;
        long fl = 0, cr = 0, cg = 0, cb = 0;
        if (std::sscanf(v.c_str(), "%f %f %f %ld %ld %ld %ld", &h.x, &h.radius, &h.angle, &fl, &cr,
                        &cg, &cb) != 7 ||
            !s.TakeNumbers(qvfile::FieldKind::metres, {h.x, h.radius}) ||
            !s.TakeNumbers(qvfile::FieldKind::degrees, {h.angle}) || !TakeCodes(s, {double(fl)}) ||
            !TakeColour(s, cr, cg, cb))
          return false;
        h.flag = int32_t(fl);
        h.colour = {int32_t(cr), int32_t(cg), int32_t(cb)};
      }
      if (!s.InputTag("[ENDHUB]")) return false;
      // Has to follow both the Shape key and the points, since the radius is picked according to
      // the shape.
      SetDerivedHubValues();
      m_bHub = true;
    } else if (tag == "[DISC]") {
      if (seen[3]) return false;
      seen[3] = true;
      s.InputTag(tag.c_str());
      if (!ReadInt(s, "Format", m_nDiscFormat, qvfile::FieldKind::code) || !ReadRgb(s, m_discColour) ||
          !ReadInt(s, "Gloss", m_nDiscGloss, qvfile::FieldKind::percent) || !ReadInt(s, "Specular", m_nDiscSpecular, qvfile::FieldKind::percent) ||
          !ReadInt(s, "NoOfPanels", m_nDiscSegments, qvfile::FieldKind::count) || !s.ReadFloat("Front", m_fDiscFront, qvfile::FieldKind::code) ||
          !s.ReadFloat("Radius", m_fDiscRadius, qvfile::FieldKind::metres) || !s.ReadFloat("Width", m_fDiscWidth, qvfile::FieldKind::metres) ||
          !s.InputTag("[ENDDISC]"))
        return false;
      // The disc has no format of its own: the number in its block is read past and the hub's is
      // used, as TextOutput does when writing.
      m_nDiscFormat = m_nHubFormat;
      m_bDisc = true;
    } else if (tag == "[NACELLES]" && gen == 5) {
      s.InputTag(tag.c_str());
      int32_t count = 0;
      if (!qvdd::ReadCount(s, "NoOfNacelles", kMaxPartRows - 1, count)) return false;
      for (int32_t r = 0; r < count; ++r)
        if (!ReadPartRow(s, r, gen)) return false;
      // Several nacelles are always treated as detailed, whatever their blocks say, so their
      // points are kept and no longer rebuilt from stations.
      if (count > 1)
        for (int32_t r = 0; r < count; ++r) m_parts[static_cast<size_t>(r)].format = 4;
      if (!s.InputTag("[ENDNACELLES]")) return false;
    } else if (tag == "[NACELLE]" && gen == 4) {
      if (m_nPartRows >= kMaxPartRows) return false;
      if (!ReadPartRow(s, m_nPartRows, gen)) return false;
    } else {
      // A block this release does not know: passed over with its lines.
      s.InputTag(tag.c_str());
      // No further tag means the file has ended, which is accepted here as well.
      if (!s.SkipToNextTag()) return true;
    }
  }
  return true;  // the end of the file without the end line is accepted
}

// Reads the release 3 form and raises it to the present one: missing blade detail is interpolated,
// absent fields get defaults, and stations and hub values are derived at the end.
bool CWTurbGeom::ReadRelease3(CDataStream& s) {
  if (!m_bEmbedded && !s.InputTag("[GENERAL]")) return false;
  if (!ReadGeneralKeys(s)) return false;
  bool seen[4] = {false, false, false, false};
  std::string tag;
  int32_t ignored = 0;
  while (qvdd::PeekTag(s, tag)) {
    if (tag == "[ENDTURBINEGEOMETRY]") {
      s.InputTag(tag.c_str());
      break;
    }
    const int which = tag == "[TOWER]" ? 0 : tag == "[BLADE]" ? 1 : tag == "[HUB]" ? 2 : tag == "[DISC]" ? 3 : -1;
    if (which >= 0) {
      if (seen[which]) return false;
      seen[which] = true;
    } else if (tag != "[NACELLE]") {
      // Embedded release 3 geometry has no end line, so the first tag that is not one of its own
      // ends it. The tag was only looked at, so the enclosing reader still finds it. In a separate
      // file such a tag is an error.
      if (m_bEmbedded) break;  // the enclosing file goes on
      return false;
    }
    s.InputTag(tag.c_str());
    int32_t n = 0;
    std::string v;
    if (which == 0) {
      if (!ReadInt(s, "Format", ignored, qvfile::FieldKind::code) || !ReadRgb(s, m_towerColour) ||
          !ReadInt(s, "PanelsFlat", m_nTowerPanelsFlat, qvfile::FieldKind::code) ||
          !ReadInt(s, "NoOfPanels", m_nTowerSegments, qvfile::FieldKind::count) ||
          !qvdd::ReadCount(s, "NoOfSections", kMaxSections, n))
        return false;
      SetTowerSectionCount(n);
      for (auto& t : m_tower) {
        float r = 0;
        long blend = 0;
        if (!s.InputString("Section", v) ||
            std::sscanf(v.c_str(), "%f %f %ld", &t.height, &r, &blend) != 3 ||
            !s.TakeNumbers(qvfile::FieldKind::metres, {t.height, r}) || !TakeCodes(s, {double(blend)}))
          return false;
        t.diameter = 2 * r;
        t.code = int32_t(blend);
      }
      m_bTower = true;
    } else if (which == 1) {
      if (!ReadInt(s, "Format", ignored, qvfile::FieldKind::code) || !ReadRgb(s, m_bladeColour) ||
          !ReadInt(s, "AntiClockwise", m_nAntiClockwise, qvfile::FieldKind::code) || !ReadInt(s, "NoOfBlades", m_nBlades, qvfile::FieldKind::Within(0, 100, "a number of blades")) ||
          !qvdd::ReadCount(s, "NoOfSections", kMaxSections, n))
        return false;
      SetBladeSectionCount(n);
      for (auto& b : m_blade) {
        long pr = 0, fl = 0;
        if (!s.InputString("Section", v) ||
            std::sscanf(v.c_str(), "%f %f %f %f %f %ld %ld", &b.radius, &b.twist, &b.chord,
                        &b.thickness, &b.pitchAxis, &pr, &fl) != 7 ||
            !s.TakeNumbers(qvfile::FieldKind::metres, {b.radius, b.chord}) ||
            !s.TakeNumbers(qvfile::FieldKind::degrees, {b.twist}) ||
            !s.TakeNumbers(qvfile::FieldKind::factor, {b.thickness, b.pitchAxis}) ||
            !TakeCodes(s, {double(pr), double(fl)}))
          return false;
        b.profile = int32_t(pr);
        b.flag = int32_t(fl);
      }
      if (n == 4) {
        // Four old sections become five: a section at 90 % of the tip radius.
        std::vector<BladeSection> old = m_blade;
        // This call wipes m_blade, so the four sections, and the references a and tip below, live
        // in the copy.
        SetBladeSectionCount(5);
        m_blade[0] = old[0];
        m_blade[1] = old[1];
        m_blade[2] = old[2];
        m_blade[4] = old[3];
        const BladeSection &a = old[2], &tip = old[3];
        // Starting from the tip gives the new section the tip's thickness and profile; only twist,
        // chord and pitch axis are interpolated. With radii 14 and 20 and chords 1.2 and 0.6, the
        // new section is at 18, t is 0.667 and the chord 0.8.
        BladeSection mid = tip;
        mid.radius = 0.9f * tip.radius;
        const float dr = tip.radius - a.radius;
        // Two sections at the same radius would divide by zero; the inner one's values are used
        // then.
        const float t = dr != 0 ? (mid.radius - a.radius) / dr : 0.0f;
        mid.twist = a.twist + (tip.twist - a.twist) * t;
        mid.chord = a.chord + (tip.chord - a.chord) * t;
        mid.pitchAxis = a.pitchAxis + (tip.pitchAxis - a.pitchAxis) * t;
        mid.flag = 1;
        // To three decimals, half away from zero (a twist may be below zero).
        auto round3 = [](float x) { return static_cast<float>(RoundToInt32(x * 1000.0) * 0.001); };
        for (float* x : {&mid.radius, &mid.twist, &mid.chord, &mid.thickness, &mid.pitchAxis})
          *x = round3(*x);
        m_blade[3] = mid;
      }
      m_bBlades = true;
    } else if (which == 2) {
      if (!ReadInt(s, "Format", ignored, qvfile::FieldKind::code) || !ReadRgb(s, m_hubColour) ||
          !ReadInt(s, "NoOfPanels", m_nHubSegments, qvfile::FieldKind::count) ||
          !qvdd::ReadCount(s, "NoOfSections", kMaxSections, n))
        return false;
      SetHubSectionCount(n);
      for (auto& h : m_hub)
        if (!s.InputString("Section", v) ||
            std::sscanf(v.c_str(), "%f %f %f", &h.x, &h.radius, &h.angle) != 3 ||
            !s.TakeNumbers(qvfile::FieldKind::metres, {h.x, h.radius}) ||
            !s.TakeNumbers(qvfile::FieldKind::degrees, {h.angle}))
          return false;
      m_bHub = true;
    } else if (which == 3) {
      if (!ReadInt(s, "Format", ignored, qvfile::FieldKind::code) || !ReadRgb(s, m_discColour) ||
          !ReadInt(s, "NoOfPanels", m_nDiscSegments, qvfile::FieldKind::count) || !s.ReadFloat("Radius", m_fDiscRadius, qvfile::FieldKind::metres) ||
          !s.ReadFloat("Width", m_fDiscWidth, qvfile::FieldKind::metres))
        return false;
      m_bDisc = true;
    } else {
      if (m_nPartRows >= kMaxPartRows) return false;
      const int32_t r = m_nPartRows;
      PartRow& p = m_parts[static_cast<size_t>(r)];
      int32_t kind = 0, per = 0;
      if (!ReadInt(s, "Format", ignored, qvfile::FieldKind::code) || !ReadRgb(s, p.colour) || !s.InputString("Origin", v) ||
          std::sscanf(v.c_str(), "%f %f %f", &p.offsetX, &p.offsetY, &p.referenceHeight) != 3 ||
      !s.TakeNumbers(qvfile::FieldKind::metres, {p.offsetX, p.offsetY, p.referenceHeight}) ||
          !ReadInt(s, "SimpleShape", kind, qvfile::FieldKind::code) || !qvdd::ReadCount(s, "NoOfPanels", kMaxSections, per) ||
          !qvdd::ReadCount(s, "NoOfSections", kMaxSections, n) ||
          static_cast<int64_t>(per) * n > kMaxSections * 10)
        return false;
      p.shapeKind = kind;
      AllocPartSections(r, per, n);
      for (auto& pt : p.points) {
        long f1 = 0, f2 = 0, f3 = 0;
        if (!s.InputString("Point", v) ||
            std::sscanf(v.c_str(), "%f %f %f %ld %ld %ld", &pt.x, &pt.y, &pt.z, &f1, &f2, &f3) != 6 ||
            !s.TakeNumbers(qvfile::FieldKind::metres, {pt.x, pt.y, pt.z}) ||
            !TakeCodes(s, {double(f1), double(f2), double(f3)}))
          return false;
        pt.flatPanel = int32_t(f1);
        pt.smoothCorner = int32_t(f2);
        pt.smoothBlend = int32_t(f3);
      }
      // Release 3 has none of these fields, so the row gets the same position, corner and rotation
      // as a release 4 row without them.
      p.name.clear();
      p.positionXYZ = {1, 1, 1};
      p.cornerPercent = 25;
      p.rotation = 0;
      p.rotationAxis = {1, 0, 0};
      m_nPartRows = r + 1;
    }
  }
  // The oldest generation has simple parts in the part colours only.
  m_nTowerFormat = m_nBladeFormat = m_nHubFormat = m_nDiscFormat = 3;
  m_nTowerExtension = 0;
  m_nTowerFixedPoint = 1;
  // The shape must be 0 before SetDerivedHubValues runs, so that the radius comes from the last
  // hub point.
  m_nHubShape = 0;
  m_nTowerGloss = m_nBladeGloss = m_nHubGloss = m_nDiscGloss = 2;
  m_nTowerSpecular = m_nBladeSpecular = m_nHubSpecular = m_nDiscSpecular = 20;
  for (auto& t : m_tower) t.colour = m_towerColour, t.flag = 0;
  for (auto& b : m_blade) b.colour = m_bladeColour, b.further = 0;
  for (auto& h : m_hub) h.colour = m_hubColour, h.flag = 0;
  SetDerivedHubValues();
  // Release 3 stores no front for the disc, so it is placed at the end of the hub, or at 0 without
  // one.
  m_fDiscFront = m_bHub ? m_fHubEnd : 0.0f;
  m_nFormat = 3;
  for (int32_t r = 0; r < m_nPartRows; ++r) {
    PartRow& p = m_parts[static_cast<size_t>(r)];
    // BuildPartRow ignores rows of another format, so 3 must be set before the call or no stations
    // would be made.
    p.format = 3;
    p.gloss = 2;
    p.specular = 20;
    for (auto& pt : p.points) pt.colour = p.colour;
    if (!BuildPartRow(r)) return false;
  }
  return true;
}

// Zero when there are no blade sections.
float CWTurbGeom::GetMaxChord() const {
  float best = 0;
  for (const BladeSection& b : m_blade) best = std::max(best, b.chord);
  return best;
}

// The chord at 90 percent of the tip radius, interpolated between the sections on either side. The
// sections must run from root to tip. With chord 1.2 at radius 14 and 0.6 at 20, the target is 18
// and the result (2 * 1.2 + 4 * 0.6) / 6 = 0.8.
float CWTurbGeom::GetOuterChord() const {
  if (m_blade.empty()) return 0;
  const float target = m_blade.back().radius * 0.9f;
  size_t k = 0;
  while (k < m_blade.size() && m_blade[k].radius < target) ++k;
  if (k == 0) return m_blade.front().chord;
  // Reached only with a negative tip radius, as otherwise the last section is never below the
  // target.
  if (k == m_blade.size()) return m_blade.back().chord;
  const BladeSection& a = m_blade[k - 1];
  const BladeSection& b = m_blade[k];
  // A section within 0.01 of the target gives its own chord, so one rounded to three decimals is
  // used directly. After both tests the two radii are more than 0.02 apart, which keeps the
  // division below from a zero divisor.
  if (std::fabs(a.radius - target) <= 0.01f) return a.chord;
  if (std::fabs(b.radius - target) <= 0.01f) return b.chord;
  return ((b.radius - target) * a.chord + (target - a.radius) * b.chord) / (b.radius - a.radius);
}
