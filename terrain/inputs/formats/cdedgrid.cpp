/*
 * Reads a tile of elevation profiles laid out in arc seconds and resamples it onto a UTM grid in
 * metres. ReadHeader does all the file reading: it checks the first block, loads the profiles into
 * m_Profiles, compares the tile's corners with them and lays out the grid. ReadData needs that
 * state and works from memory alone, ignoring its stream; between the two, SetOutputGrid can
 * replace the layout. Each output node goes back through the transformation and the UTM projection
 * to a longitude and latitude, where SampleAt interpolates among four points.
 */
#include "terrain/inputs/formats/cdedgrid.h"

#include "platform/messagebox.h"
#include "terrain/inputs/convert/gridprogress.h"
#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/formats/demblocks.h"
#include "terrain/inputs/projection/angledms.h"
#include "terrain/inputs/projection/utm.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace {
constexpr int32_t errNotArcSeconds = 15282, errResolution = 15283, errHeightRes = 15284,
                  errProfileRows = 15285, errProfileOrder = 15286, errElevations = 15288,
                  errProfiles = 15289, errCorners = 15290;
constexpr int32_t kTilePoints = 1201;
constexpr double kPi = 3.14159265358979323846;

// The tolerance is absolute, about 2.2e-16, so for values of 2 or more this is exact equality; a
// corner at 270000 seconds has to match to the last bit.
bool Near(double a, double b) { return std::fabs(a - b) <= DBL_EPSILON; }

double Radians(double arcSeconds) {
  CAngleDMS angle;
  angle.m_dDegrees = arcSeconds / 3600.0;
  angle.m_bRadians = 1;
  angle.Split();
  return angle.m_dRadians;
}
}  // namespace

CCDEDGrid::CCDEDGrid() = default;
CCDEDGrid::~CCDEDGrid() = default;

void CCDEDGrid::ResetGeo() {
  ResetBase();
  m_Profiles.clear();
  m_nProfileCount = m_nPointsPerProfile = 0;
  m_dGeoWest = m_dGeoSouth = m_dGeoEast = m_dGeoNorth = 0;
  m_dSampleWest = m_dSampleSouth = 0;
  m_dLonRes = m_dLatRes = m_dHeightRes = m_dLonSpan = m_dLatSpan = 0;
  m_nSpacing = m_n50K = m_nMultiplier = m_nGroundUnits = m_nElevationUnits = m_nZone = 0;
  m_dMultiplier = 1;
}

int32_t CCDEDGrid::ReadHeader(std::istream* file) {
  ResetGeo();
  if (!file) return Fail(qvgrid::errNoFile);
  std::string a;
  if (!qvdem::ReadBlock(*file, a)) return Fail(qvgrid::errEndOfFile);
  qvdem::ReplaceExponents(a, 144);
  std::string name = qvdem::Field(a, 0, 36);
  name.erase(0, std::min(name.size(), name.find_first_not_of(' ')));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  long ground = 0, elevation = 0, profileRows = 0, profileColumns = 0;
  std::sscanf(qvdem::Field(a, 528, 12).c_str(), "%ld %ld", &ground, &elevation);
  m_nGroundUnits = static_cast<int32_t>(ground);
  m_nElevationUnits = static_cast<int32_t>(elevation);
  if (m_nGroundUnits != 3) return Fail(errNotArcSeconds);
  // Four longitude and latitude pairs in arc seconds, in the order south-west, north-west,
  // north-east, south-east that the expect table below follows.
  double corner[8];
  for (int i = 0; i < 8; ++i) corner[i] = qvdem::FieldDouble(a, 546 + 24 * static_cast<size_t>(i), 24);
  m_dLonRes = qvdem::FieldDouble(a, 816, 12);
  m_dLatRes = qvdem::FieldDouble(a, 828, 12);
  m_dHeightRes = qvdem::FieldDouble(a, 840, 12);

  const bool is50K = Near(m_dLonRes, 0.75) && (Near(m_dLatRes, 0.75) || Near(m_dLatRes, 1.5));
  const bool is250K = Near(m_dLonRes, 3.0) && (Near(m_dLatRes, 3.0) || Near(m_dLatRes, 6.0));
  int32_t pending = 0;
  if (!is50K && !is250K) pending = errResolution;
  else if (m_dHeightRes != 1.0) pending = errHeightRes;
  m_n50K = Near(m_dLonRes, 0.75) ? 1 : 0;
  m_nSpacing = m_n50K ? 20 : 50;
  if (pending) {
    const std::string question = qvgrid::Printf(
        "%s%.2lf%s%.2lf%s%.3lf\n\n%s\n%s\n%s\n\n%s", "The CDED grid resolution is ", m_dLonRes,
        " seconds by ", m_dLatRes, " seconds\n with a height resolution of ", m_dHeightRes,
        "1:50000 is normally 0.75 x 0.75 (or 1.5)", "1:250000 is normally 3.0 x 3.0 (or 6.0)",
        "both with a height resolution of 1m.", "Do you wish to continue?");
    const bool yes = qvgrid::AskYes(question);
    // The sampling divides by the resolutions: none that is not positive is taken.
    if (!yes || m_dLonRes <= 0 || m_dLatRes <= 0 || m_dHeightRes <= 0) {
      if (m_dLonRes <= 0 || m_dLatRes <= 0) pending = errResolution;
      else if (m_dHeightRes <= 0) pending = errHeightRes;
      return Fail(pending);
    }
    // Stored heights are multiplied by the height resolution in ReadProfiles: with 0.5, a stored
    // 300 becomes 150. On the usual tiles m_nMultiplier stays 0 and heights are taken as they are.
    m_dMultiplier = m_dHeightRes;
    m_nMultiplier = 1;
    if (pending == errResolution) {
      // The longitude resolution in metres along the tile's middle parallel.
      const double lat = Radians((corner[1] + corner[3]) / 2.0);
      const double a0 = 6378137.0, f = 1.0 / 298.257223563, e2 = f * (2 - f);
      // The ellipsoid's radius of curvature across the meridian, times the cosine of the latitude,
      // gives the radius of the parallel. At the equator 1.5 seconds are 7.272e-6 radians, which
      // times 6378137 is 46.4, so the spacing is 46 m.
      const double radius = a0 / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat)) * std::cos(lat);
      m_nSpacing = std::max(1, qvgrid::Round(Radians(m_dLonRes) * radius));
    }
  }
  std::sscanf(qvdem::Field(a, 852, 12).c_str(), "%ld %ld", &profileRows, &profileColumns);
  if (profileRows != 1) return Fail(errProfileRows);
  if (profileColumns != kTilePoints) return Fail(errProfiles);
  m_nProfileCount = m_nPointsPerProfile = kTilePoints;
  // The spans are those of 1200 intervals between 1201 points: 1200 * 0.75 = 900 seconds, 1200 * 6
  // = 7200.
  if (is50K) {
    m_dLonSpan = 900;
    m_dLatSpan = m_dLatRes > 0.75 ? 1800 : 900;
  } else if (is250K) {
    m_dLonSpan = 3600;
    m_dLatSpan = m_dLatRes > 3 ? 7200 : 3600;
  } else {
    // An unusual tile spans what its points cover.
    m_dLonSpan = (kTilePoints - 1) * m_dLonRes;
    m_dLatSpan = (kTilePoints - 1) * m_dLatRes;
  }
  m_strTitle = name.empty() ? "CDED DATA FOR " + name : name;

  int64_t count = 0;
  if (const int32_t e = ReadProfiles(*file, count)) return Fail(e);
  if (count == 0) return Fail(qvgrid::errNoPoints);
  if (count == 1) return Fail(qvgrid::errTooFewNodes);
  const double expect[8] = {m_dGeoWest, m_dGeoSouth, m_dGeoWest, m_dGeoNorth,
                            m_dGeoEast, m_dGeoNorth, m_dGeoEast, m_dGeoSouth};
  for (int i = 0; i < 8; ++i)
    if (!Near(corner[i], expect[i])) return Fail(errCorners);

  CUTM utm;
  utm.SetEllipsoid("NAD83", 6378137.0, 298.257223563);
  ComputeUtmExtents(utm, "The CDED data will be converted to UTM zone%3ld.", 100);
  m_dSampleWest = m_dGeoWest;
  m_dSampleSouth = m_dGeoSouth;
  // The check and the transformation come after the layout, which settles the counts and pulls
  // east and north back to the last node.
  LayOutGrid();
  if (const int32_t e = qvgrid::CheckGridCounts(m_nColumns, m_nRows)) return Fail(e);
  if (m_Transform.m_nFlag) {
    m_nWest = m_Transform.East(m_nWest, false);
    m_nSouth = m_Transform.North(m_nSouth, false);
    m_nEast = m_Transform.East(m_nEast, true);
    m_nNorth = m_Transform.North(m_nNorth, true);
  }
  m_active = 1;
  return 0;
}

// Fills m_Profiles one profile after another, points running south to north, and finds the extent
// on the way. SampleAt finds a height by index alone, so a profile out of sequence or of another
// length ends the read.
int32_t CCDEDGrid::ReadProfiles(std::istream& file, int64_t& count) {
  m_Profiles.assign(static_cast<size_t>(m_nProfileCount) * m_nPointsPerProfile, 0);
  m_dGeoWest = m_dGeoSouth = 1e9;
  m_dGeoEast = m_dGeoNorth = -1e9;
  double maxLat = -1e9;
  std::string block;
  for (int32_t i = 1; i <= m_nProfileCount; ++i) {
    if (!qvdem::ReadBlock(file, block)) return qvgrid::errEndOfFile;
    qvdem::ReplaceExponents(block, 0);
    if (qvdem::FieldLong(block, 12, 6) != m_nPointsPerProfile) return errElevations;
    if (qvdem::FieldLong(block, 6, 6) != i) return errProfileOrder;
    count += m_nPointsPerProfile;
    const double lon = qvdem::FieldDouble(block, 24, 24), lat = qvdem::FieldDouble(block, 48, 24);
    m_dGeoWest = std::min(m_dGeoWest, lon);
    m_dGeoEast = std::max(m_dGeoEast, lon);
    m_dGeoSouth = std::min(m_dGeoSouth, lat);
    maxLat = std::max(maxLat, lat);
    int16_t* profile = &m_Profiles[static_cast<size_t>(i - 1) * m_nPointsPerProfile];
    // The first block of a profile starts with 144 bytes of header, leaving (1020 - 144) / 6 = 146
    // heights; a further block holds up to 1020 / 6 = 170. The 1201 heights therefore take 8
    // blocks: 146, six times 170, and 35.
    size_t offset = 144;
    for (int32_t k = 0; k < m_nPointsPerProfile; ++k) {
      if (offset >= 1020) {
        if (!qvdem::ReadBlock(file, block)) return qvgrid::errEndOfFile;
        offset = 0;
      }
      const int16_t v = qvdem::FieldShort(block, offset);
      offset += 6;
      profile[k] = m_nMultiplier
                       ? static_cast<int16_t>(std::clamp(qvgrid::Round(v * m_dMultiplier), -32768, 32767))
                       : v;
    }
  }
  // Only the latitude of a profile's first point is read, so the north edge is the highest such
  // start plus the span.
  m_dGeoNorth = maxLat + m_dLatSpan;
  return 0;
}

void CCDEDGrid::ComputeUtmExtents(CUTM& utm, const char* message, int32_t step) {
  const double middle = (m_dGeoWest + m_dGeoEast) / 2.0;
  m_nZone = CUTM::ZoneOf(middle / 3600.0);
  utm.SetZone(m_nZone);
  plat::MessageBox(qvgrid::Printf(message, static_cast<long>(m_nZone)), {}, plat::Buttons::Ok,
                   plat::Icon::Information);
  // The edges of the tile are curved in UTM, so the corners alone could miss its extreme
  // northings; the two points on the middle meridian are added for that.
  const double points[6][2] = {{m_dGeoWest, m_dGeoSouth}, {m_dGeoWest, m_dGeoNorth},
                               {m_dGeoEast, m_dGeoNorth}, {m_dGeoEast, m_dGeoSouth},
                               {middle, m_dGeoSouth},     {middle, m_dGeoNorth}};
  double w = 1e30, s = 1e30, e = -1e30, n = -1e30;
  for (const auto& p : points) {
    double x = 0, y = 0, scale = 0;
    utm.GeographicToUtm(x, y, scale, Radians(p[0]), Radians(p[1]));
    w = std::min(w, x);
    s = std::min(s, y);
    e = std::max(e, x);
    n = std::max(n, y);
  }
  auto down = [](double v, double by) { return std::trunc(v / by) * by; };
  auto up = [&](double v, double by) {
    const double t = down(v, by);
    return v > t ? t + by : t;
  };
  double west, south, east, north;
  if (step == 100) {
    west = down(w, 100), south = down(s, 100), east = up(e, 100), north = up(n, 100);
  } else {
    // Onto the step, then a margin of at least 100 m on every side.
    west = down(down(w, step) - 100, 100);
    south = down(down(s, step) - 100, 100);
    // Adding 199 and cutting to the hundred amounts to a margin of 100 followed by a rounding up:
    // 612500 gives 612600 and 612750 gives 612900.
    east = down(up(e, step) + 199, 100);
    north = down(up(n, step) + 199, 100);
  }
  m_nWest = m_nOriginEast = SaturateToInt32(west);
  m_nSouth = m_nOriginNorth = SaturateToInt32(south);
  m_nEast = SaturateToInt32(east);
  m_nNorth = SaturateToInt32(north);
}

void CCDEDGrid::LayOutGrid() {
  const int64_t s = std::max(1, m_nSpacing);
  // The division cuts: 130 m at a spacing of 50 give 130 / 50 + 1 = 3 columns, and the east edge
  // moves back to 100 m from the west one. The 64-bit types keep the difference of two 32-bit
  // edges from overflowing.
  const int64_t columns = (static_cast<int64_t>(m_nEast) - m_nWest) / s + 1;
  const int64_t rows = (static_cast<int64_t>(m_nNorth) - m_nSouth) / s + 1;
  m_nColumns = static_cast<int32_t>(std::clamp<int64_t>(columns, 0, INT32_MAX));
  m_nRows = static_cast<int32_t>(std::clamp<int64_t>(rows, 0, INT32_MAX));
  // A spacing that does not divide the extent ends the grid on its last node.
  m_nEast = SaturateToInt32(static_cast<double>(m_nWest) + static_cast<double>(m_nColumns - 1) * s);
  m_nNorth = SaturateToInt32(static_cast<double>(m_nSouth) + static_cast<double>(m_nRows - 1) * s);
}

// For use after ReadHeader, whose layout it replaces. The edges are output coordinates, since
// SampleRows takes the transformation off them, and east and north may end up smaller than given
// when the spacing does not divide the extent.
void CCDEDGrid::SetOutputGrid(int32_t west, int32_t south, int32_t east, int32_t north,
                              int32_t spacing) {
  m_nWest = m_nOriginEast = west;
  m_nSouth = m_nOriginNorth = south;
  m_nEast = east;
  m_nNorth = north;
  m_nSpacing = std::max(1, spacing);
  LayOutGrid();
}

int32_t CCDEDGrid::SampleAt(double longitude, double latitude) const {
  const double x = longitude * (180.0 / kPi) * 3600.0 - m_dSampleWest;
  const double y = latitude * (180.0 / kPi) * 3600.0 - m_dSampleSouth;
  // Written as a negated test so that a NaN coordinate also counts as outside.
  if (!(x >= 0 && x <= m_dLonSpan && y >= 0 && y <= m_dLatSpan)) return -1;
  // On the far edge x = 900 with steps of 0.75 gives 1200, which has no right neighbour; the limit
  // takes 1199 and fx becomes 1, which yields the last profile itself.
  const int32_t p = std::min(static_cast<int32_t>(x / m_dLonRes), m_nProfileCount - 2);
  const int32_t k = std::min(static_cast<int32_t>(y / m_dLatRes), m_nPointsPerProfile - 2);
  const double fx = x / m_dLonRes - p, fy = y / m_dLatRes - k;
  const int16_t* p0 = &m_Profiles[static_cast<size_t>(p) * m_nPointsPerProfile];
  const int16_t* p1 = p0 + m_nPointsPerProfile;
  const double south = p0[k] + fx * (p1[k] - p0[k]);
  const double north = p0[k + 1] + fx * (p1[k + 1] - p0[k + 1]);
  return SaturateToInt32(std::trunc(south + fy * (north - south) + 0.5));
}

void CCDEDGrid::SampleRows(const CUTM& utm, CGridRows& rows) {
  // Nodes as the caller lays the grid out, taken back through the transformation.
  const double dx = m_nColumns > 1 ? (static_cast<int64_t>(m_nEast) - m_nWest) / (m_nColumns - 1) : 0;
  const double dy = m_nRows > 1 ? (static_cast<int64_t>(m_nNorth) - m_nSouth) / (m_nRows - 1) : 0;
  const CGridTransform t = m_Transform;
  auto back = [&t](double v, float offset, float scale) {
    return t.m_nFlag && scale != 0 ? (v - offset) / scale : v;
  };
  // Rows may be worked on by several threads at once: the lambda only reads the members and utm
  // and writes nothing but row r, and it has to stay that way.
  qvgrid::RunRowsWithProgress("Converting the geographic grid to UTM.", m_nRows, m_nThreads,
                              [&](int32_t r) {
                                const double northing =
                                    back(m_nSouth + r * dy, t.m_fNorthOffset, t.m_fNorthScale);
                                for (int32_t c = 0; c < m_nColumns; ++c) {
                                  const double easting =
                                      back(m_nWest + c * dx, t.m_fEastOffset, t.m_fEastScale);
                                  double lon = 0, lat = 0;
                                  // The northing goes in ahead of the easting, unlike the order in
                                  // which GeographicToUtm gives them back.
                                  utm.UtmToGeographic(lon, lat, northing, easting);
                                  const int32_t h = SampleAt(lon, lat);
                                  rows.Set(r, c, h < 0 ? -1 : t.Value(h));
                                }
                              });
}

int32_t CCDEDGrid::ReadData(std::istream*, CGridRows& rows, int32_t& countOut) {
  countOut = 0;
  if (!m_active) return 0;
  // Has to be the ellipsoid and zone that ReadHeader laid the grid out with; otherwise the nodes
  // would land elsewhere on the ground.
  CUTM utm;
  utm.SetEllipsoid("NAD83", 6378137.0, 298.257223563);
  utm.SetZone(m_nZone);
  SampleRows(utm, rows);
  countOut = SaturateToInt32(static_cast<double>(m_nColumns) * m_nRows);
  return 0;
}
