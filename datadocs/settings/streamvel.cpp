/*
 * Looks up wind-flow results, stored as one grid level for each pair of height and direction, at
 * turbine positions or over the whole grid. LoadGridFile must come first: it checks the
 * dimensions, keeps the axes and closes the file, which later calls reopen to read levels.
 * LoadAtLocations then fills a table with one row per location, from which GetValueForDirection
 * interpolates without touching the file. Normalising divides a level by its own value at a
 * reference point. Failures leave a code in m_nError.
 */
#include "datadocs/settings/streamvel.h"

#include "datadocs/layout/layout.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "mapdata/search/huntindex.h"
#include "terrain/grids/dafile.h"

#include <algorithm>
#include <cstring>

namespace {

// A reference value below this counts as zero, and the level is then left undivided.
constexpr float kTiny = 1.1920929e-7f;  // 2^-23

// Reads n stored values of type T and divides them by the scale. The raw buffer must hold n *
// sizeof(T) bytes; memcpy is used because a byte buffer need not be aligned for T.
template <class T>
void Convert(const uint8_t* raw, size_t n, float* out, double scale) {
  for (size_t i = 0; i < n; ++i) {
    T v;
    std::memcpy(&v, raw + i * sizeof(T), sizeof(T));
    out[i] = static_cast<float>(static_cast<double>(v) / scale);
  }
}

}  // namespace

CQvStreamVel::CQvStreamVel() = default;

CQvStreamVel::~CQvStreamVel() {
  FreeArrays();
  if (m_grid.IsGridOpen()) m_grid.CloseGrid(false);
}

// Also puts the height choice, grid-point mode, normalising switch and reference point back to
// their defaults. LoadGridFile calls this, so those settings must be made after it. m_nError is
// left alone, so a code set before the call survives.
void CQvStreamVel::FreeArrays() {
  m_x.clear();
  m_y.clear();
  m_heights.clear();
  m_directions.clear();
  m_values.clear();
  m_nNoData = 1;
  m_nGridPointMode = 0;
  m_fChosenHeight = 40.0f;
  m_nNormalise = 0;
  m_nRefEasting = m_nRefNorthing = 0;
}

// Leaves the grid open on success, and the caller has to close it on each of its return paths.
bool CQvStreamVel::OpenGrid() {
  // Others may go on reading the flow results while they are looked up here.
  if (!m_grid.OpenGrid(m_strGridPath, {}, CDAFile::modeRead | CDAFile::shareDenyWrite)) {
    m_nError = m_grid.GetGridError() ? m_grid.GetGridError() : 15017;
    return false;
  }
  return true;
}

bool CQvStreamVel::LoadGridFile(const std::string& path) {
  m_nError = 0;
  m_strGridPath.clear();
  FreeArrays();
  m_strGridPath = path;
  if (!OpenGrid()) {
    m_strGridPath.clear();
    return false;
  }
  int32_t dims[64] = {};
  const int32_t count = m_grid.GetDimensionList(dims);
  // The four dimensions are columns, rows, heights and directions. Levels are counted in 64 bits
  // because the product of two large dimensions could overflow 32 bits before it is compared.
  bool ok = count >= 4 && dims[0] > 0 && dims[1] > 0 && dims[2] > 0 && dims[3] > 0 &&
            dims[0] == m_grid.GetNx() && dims[1] == m_grid.GetNy() &&
            static_cast<int64_t>(dims[2]) * dims[3] <= m_grid.GetNz();
  if (!ok) {
    m_nError = 15144;
  } else {
    m_nx = dims[0];
    m_ny = dims[1];
    m_nHeights = dims[2];
    m_nDirections = dims[3];
    m_nxy = m_nx * m_ny;
    m_nLevels = m_nHeights * m_nDirections;
    m_x.assign(static_cast<size_t>(m_nx), 0.0f);
    m_y.assign(static_cast<size_t>(m_ny), 0.0f);
    m_heights.assign(static_cast<size_t>(m_nHeights), 0.0f);
    m_directions.assign(static_cast<size_t>(m_nDirections), 0.0f);
    ok = m_grid.ReadXCoordinates(m_x.data()) && m_grid.ReadYCoordinates(m_y.data()) &&
         m_grid.ReadAxisVector(3, m_heights.data()) &&
         m_grid.ReadAxisVector(4, m_directions.data());
    if (ok)
      m_nNoData = 0;
    else
      m_nError = m_grid.GetGridError() ? m_grid.GetGridError() : 15115;
  }
  m_grid.CloseGrid(false);
  if (!ok) FreeArrays();
  return ok;
}

// Levels count from 1 and heights run fastest: with 3 heights, the second height of the third
// direction is level 2 * 3 + 1 + 1 = 8.
bool CQvStreamVel::ReadLevelValues(int32_t level, std::vector<float>& out) {
  m_grid.SetLevel(level);
  const size_t n = static_cast<size_t>(m_nxy);
  const int size = m_grid.GetValueSize();
  std::vector<uint8_t> raw(n * static_cast<size_t>(size));
  if (!m_grid.ReadLevel(raw.data())) {
    m_nError = m_grid.GetGridError() ? m_grid.GetGridError() : 15115;
    return false;
  }
  out.resize(n);
  double scale = m_grid.GetValueScale();
  // A scale of 0 counts as none. With a scale of 1000, a stored 1234 becomes 1.234.
  if (scale == 0) scale = 1;
  switch (m_grid.GetDataType()) {
    case 1: Convert<uint8_t>(raw.data(), n, out.data(), scale); break;
    case 2: Convert<int16_t>(raw.data(), n, out.data(), scale); break;
    case 3: Convert<int32_t>(raw.data(), n, out.data(), scale); break;
    case 4: Convert<float>(raw.data(), n, out.data(), scale); break;
    case 5: Convert<double>(raw.data(), n, out.data(), scale); break;
    default: m_nError = 15112; return false;
  }
  return true;
}

// Interpolates along the lower and upper row, then between them. With 1.0 and 1.2 below, 1.4 and
// 1.6 above, tx = 0.5 and ty = 0.25, the rows give 1.1 and 1.5 and the result is 1.2. The cell
// must have a right and an upper neighbour, except on an axis with a single coordinate, where the
// weight is 0.
float CQvStreamVel::Bilinear(const float* v, int32_t c, int32_t r, float e, float n) const {
  const float tx = m_nx > 1 ? (e - m_x[c]) / (m_x[c + 1] - m_x[c]) : 0.0f;
  const float ty = m_ny > 1 ? (n - m_y[r]) / (m_y[r + 1] - m_y[r]) : 0.0f;
  const int32_t c1 = m_nx > 1 ? c + 1 : c, r1 = m_ny > 1 ? r + 1 : r;
  const float* row = v + static_cast<size_t>(r) * m_nx;
  const float* up = v + static_cast<size_t>(r1) * m_nx;
  const float low = row[c] + (row[c1] - row[c]) * tx;
  const float high = up[c] + (up[c1] - up[c]) * tx;
  return low + (high - low) * ty;
}

bool CQvStreamVel::InterpolateLevelAtLocations(const float* level, std::vector<float>& out) {
  // When normalising, the reference point is handled as one more location at the end, where
  // LoadAtLocations finds it with at.back().
  const int32_t points = m_nLocations + (m_nNormalise ? 1 : 0);
  out.assign(static_cast<size_t>(points), 1.0f);
  for (int32_t k = 0; k < points; ++k) {
    float e, n;
    if (k < m_nLocations) {
      int32_t ie = 0, in = 0;
      m_pLayout->GetLocation(k + 1, ie, in);
      e = static_cast<float>(ie);
      n = static_cast<float>(in);
    } else {
      e = static_cast<float>(m_nRefEasting);
      n = static_cast<float>(m_nRefNorthing);
    }
    const int32_t c = HuntIndexFloat(m_x.data(), m_nx, e);
    const int32_t r = HuntIndexFloat(m_y.data(), m_ny, n);
    // Bilinear reads column c + 1 and row r + 1, so a point without a full cell around it stops
    // the load with an error rather than being extrapolated.
    if (c < 0 || c >= m_nx - 1 || r < 0 || r >= m_ny - 1) {
      m_nError = 15141;
      out[static_cast<size_t>(k)] = 1.0f;
      return false;
    }
    out[static_cast<size_t>(k)] = Bilinear(level, c, r, e, n);
  }
  return true;
}

// Without loaded data this returns true and leaves the table alone; GetValueForDirection then
// answers 1, a neutral factor. Otherwise the table is rebuilt for the given layout, either by
// location or, in grid-point mode, by grid point.
bool CQvStreamVel::LoadAtLocations(CLayout* group, CWTurbList* turbines) {
  m_nError = 0;
  if (m_nNoData || m_strGridPath.empty()) return true;
  if (!OpenGrid()) return false;
  // The comparison takes both axes as ascending. It comes before any level is read, so a reference
  // point off the grid fails early.
  if (m_nNormalise &&
      !(m_x.front() <= m_nRefEasting && m_nRefEasting <= m_x.back() &&
        m_y.front() <= m_nRefNorthing && m_nRefNorthing <= m_y.back())) {
    m_nError = 15142;
    m_grid.CloseGrid(false);
    return false;
  }
  m_values.clear();
  m_pLayout = group;
  m_pTurbList = turbines;
  m_nLocations = group ? group->GetCount() : 0;
  if (m_nGridPointMode) {
    bool ok = ReadValuesAtLocations();
    m_grid.CloseGrid(false);
    return ok && m_nError == 0;
  }
  m_values.assign(static_cast<size_t>(m_nLocations),
                  std::vector<float>(static_cast<size_t>(m_nLevels), 1.0f));
  std::vector<float> level, at;
  for (int32_t i = 1; i <= m_nLevels && m_nError == 0; ++i) {
    if (!ReadLevelValues(i, level)) break;
    if (!InterpolateLevelAtLocations(level.data(), at)) break;
    float divisor = 1.0f;
    // Each level has its own divisor, so a value is relative to the reference point at the same
    // height and direction.
    if (m_nNormalise && at.back() > kTiny) divisor = at.back();
    for (int32_t k = 0; k < m_nLocations; ++k)
      m_values[static_cast<size_t>(k)][static_cast<size_t>(i - 1)] = at[static_cast<size_t>(k)] / divisor;
  }
  // The return value can be ignored because a failure also sets m_nError, which decides the result
  // below. With one height the levels already are the directions, and no step is needed.
  if (m_nError == 0 && m_nHeights > 1) InterpolateAtHubHeights();
  m_grid.CloseGrid(false);
  return m_nError == 0;
}

// Reduces each row from one value per level to one per direction, kept in the first m_nDirections
// entries. The entries after them are left over and no longer used by GetValueForDirection.
bool CQvStreamVel::InterpolateAtHubHeights() {
  const int32_t nh = m_nHeights;
  for (int32_t n = 1; n <= m_nLocations; ++n) {
    CWTurbData* type = m_pTurbList ? m_pTurbList->GetTurbineData(n) : nullptr;
    if (!type) {
      // Without a turbine type there is no hub height to interpolate at.
      m_nError = 15146;
      return false;
    }
    const float H = type->m_fHubHeight;
    // The clamp keeps h + 1 inside the table. With heights 40, 60 and 80, a hub at 65 gives h = 1
    // and t = 0.25; a hub at 90 continues the line of the last pair with t = 1.5.
    const int32_t h = std::clamp(HuntIndexFloat(m_heights.data(), nh, H), 0, nh - 2);
    const float dh = m_heights[h + 1] - m_heights[h];
    const float t = dh != 0 ? (H - m_heights[h]) / dh : 0.0f;
    std::vector<float>& v = m_values[static_cast<size_t>(n - 1)];
    for (int32_t d = 0; d < m_nDirections; ++d) {
      const float a = v[static_cast<size_t>(d * nh + h)];
      const float b = v[static_cast<size_t>(d * nh + h + 1)];
      // Writing in place is sound because there are at least two heights here: later directions
      // read from d * nh onwards, beyond the entries already overwritten.
      v[static_cast<size_t>(d)] = a + (b - a) * t;
    }
  }
  return true;
}

void CQvStreamVel::NormaliseLevel(float* level) const {
  if (!m_nNormalise) return;
  const float e = static_cast<float>(m_nRefEasting), n = static_cast<float>(m_nRefNorthing);
  const int32_t c = m_nx > 1 ? std::clamp(HuntIndexFloat(m_x.data(), m_nx, e), 0, m_nx - 2) : 0;
  const int32_t r = m_ny > 1 ? std::clamp(HuntIndexFloat(m_y.data(), m_ny, n), 0, m_ny - 2) : 0;
  // Taken before the loop, since the loop scales the very values it is interpolated from.
  float ref = Bilinear(level, c, r, e, n);
  if (ref < kTiny) ref = 1.0f;
  const float k = 1.0f / ref;
  for (int32_t i = 0; i < m_nxy; ++i) level[i] *= k;
}

bool CQvStreamVel::ReadValuesAtLocations() {
  // In this mode the locations stand for the grid points themselves, in grid order, so the counts
  // must agree. Their coordinates are not looked at.
  if (m_nLocations != m_nxy) {
    m_nError = 15145;
    return false;
  }
  m_values.assign(static_cast<size_t>(m_nxy), std::vector<float>(static_cast<size_t>(m_nDirections), 1.0f));
  std::vector<float> a, b;
  const int32_t nh = m_nHeights;
  int32_t h = 0;
  float t = 0;
  if (nh > 1) {
    h = std::clamp(HuntIndexFloat(m_heights.data(), nh, m_fChosenHeight), 0, nh - 2);
    const float dh = m_heights[h + 1] - m_heights[h];
    t = dh != 0 ? (m_fChosenHeight - m_heights[h]) / dh : 0.0f;
  }
  for (int32_t d = 0; d < m_nDirections; ++d) {
    if (nh > 1) {
      // Both heights are normalised on their own before they are blended, each by its reference
      // value.
      if (!ReadLevelValues(d * nh + h + 1, a) || !ReadLevelValues(d * nh + h + 2, b)) return false;
      NormaliseLevel(a.data());
      NormaliseLevel(b.data());
      for (int32_t p = 0; p < m_nxy; ++p)
        m_values[static_cast<size_t>(p)][static_cast<size_t>(d)] =
            a[static_cast<size_t>(p)] + (b[static_cast<size_t>(p)] - a[static_cast<size_t>(p)]) * t;
    } else {
      if (!ReadLevelValues(d + 1, a)) return false;
      NormaliseLevel(a.data());
      for (int32_t p = 0; p < m_nxy; ++p)
        m_values[static_cast<size_t>(p)][static_cast<size_t>(d)] = a[static_cast<size_t>(p)];
    }
  }
  return true;
}

// Gives the value of a location, counted from 1, at a direction in degrees, interpolated round the
// compass. An unknown location or an empty table gives 1.
float CQvStreamVel::GetValueForDirection(float theta, int32_t location) const {
  if (m_nNoData || location < 1 || location > static_cast<int32_t>(m_values.size())) return 1.0f;
  const std::vector<float>& v = m_values[static_cast<size_t>(location - 1)];
  const int32_t k = m_nDirections;
  if (k < 1 || v.size() < static_cast<size_t>(k)) return 1.0f;
  if (k == 1) return v[0];
  const float D0 = m_directions.front(), Dl = m_directions[static_cast<size_t>(k - 1)];
  // Below the first direction the last one is taken 360 degrees lower. With 10 and 350 as the
  // ends, 5 degrees gives (5 - 10) / (350 - 360 - 10) = 0.25 of the way from the first value to
  // the last.
  if (theta <= D0) return v[0] + (v[k - 1] - v[0]) * (theta - D0) / (Dl - 360 - D0);
  // The same gap from the other side: with 0 and 330 as the ends, 345 degrees lies halfway between
  // the last value and the first.
  if (theta >= Dl) return v[k - 1] + (v[0] - v[k - 1]) * (theta - Dl) / (D0 + 360 - Dl);
  const int32_t i = std::clamp(HuntIndexFloat(m_directions.data(), k, theta), 0, k - 2);
  return v[i] + (v[i + 1] - v[i]) * (theta - m_directions[i]) /
                    (m_directions[i + 1] - m_directions[i]);
}

// Collects the raw reference value of each level, in level order and without dividing. Unlike the
// other loaders it returns false when no data is loaded, and it needs normalising switched on,
// since the reference point has a meaning only then.
bool CQvStreamVel::ReadAllLevelsAtReference(std::vector<double>& values) {
  m_nError = 0;
  if (m_nNoData || m_strGridPath.empty()) return false;
  if (!m_nNormalise) {
    m_nError = 15143;
    return false;
  }
  if (!OpenGrid()) return false;
  const float e = static_cast<float>(m_nRefEasting), n = static_cast<float>(m_nRefNorthing);
  if (m_x.empty() || m_y.empty() || !(e >= m_x.front() && e <= m_x.back()) ||
      !(n >= m_y.front() && n <= m_y.back())) {
    m_nError = 15142;
    m_grid.CloseGrid(false);
    return false;
  }
  values.assign(static_cast<size_t>(m_nLevels), 0.0);
  for (int32_t level = 1; level <= m_nLevels; ++level) {
    m_grid.SetLevel(level);
    values[static_cast<size_t>(level - 1)] = m_grid.GetValueAt(static_cast<double>(m_nRefEasting),
                                                               static_cast<double>(m_nRefNorthing));
  }
  m_grid.CloseGrid(false);
  return m_nError == 0;
}

// Fills rows with one value per grid point for a direction. The height is an index from 1, and
// rows must have room for m_nxy floats. With no data loaded it returns true without writing to
// rows, so the caller should give them a value first.
bool CQvStreamVel::ReadLevelForDirection(float direction, int32_t height, float* rows) {
  m_nError = 0;
  if (m_nNoData || m_strGridPath.empty()) return true;
  if (!OpenGrid()) return false;
  const size_t n = static_cast<size_t>(m_nxy);
  auto read = [&](int32_t d, std::vector<float>& out) {
    if (!ReadLevelValues(d * m_nHeights + height, out)) return false;
    NormaliseLevel(out.data());
    return true;
  };
  std::vector<float> a, b;
  const int32_t nd = m_nDirections;
  bool ok = true;
  if (nd == 1) {
    ok = read(0, a);
    if (ok) std::copy(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), rows);
  } else {
    const float first = m_directions.front(), last = m_directions.back();
    int32_t da, db;
    float t;
    // The same wrap past north as in GetValueForDirection, but done on two whole levels, which are
    // read from the file at each call.
    if (direction <= first) {
      da = 0;
      db = nd - 1;
      t = (direction - first) / (last - 360.0f - first);
    } else if (direction >= last) {
      da = nd - 1;
      db = 0;
      t = (direction - last) / (first + 360.0f - last);
    } else {
      da = std::clamp(HuntIndexFloat(m_directions.data(), nd, direction), 0, nd - 2);
      db = da + 1;
      t = (direction - m_directions[static_cast<size_t>(da)]) /
          (m_directions[static_cast<size_t>(db)] - m_directions[static_cast<size_t>(da)]);
    }
    // Both levels are complete before rows is touched, so a failed read leaves it as it was.
    ok = read(da, a) && read(db, b);
    if (ok)
      for (size_t i = 0; i < n; ++i) rows[i] = a[i] + (b[i] - a[i]) * t;
  }
  m_grid.CloseGrid(false);
  return ok;
}
