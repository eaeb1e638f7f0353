// The optimisation run's boundaries carried to and from files: the boundary file the
// designer shows and edits, and the boundary contour files appended from.
#include "datadocs/project/qvfeaturedata.h"
#include "designer/rundata/qvoptimdata.h"
#include "foundation/files/saturate.h"
#include "platform/messagebox.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"

#include <algorithm>
#include <cmath>

namespace {

// Type codes of the features in the boundary file. On reading, 103 marks the overall limits and
// 104 a boundary with its turbines outside; any other code counts as inside, not only 102.
constexpr int32_t kInsideFeature = 102;
constexpr int32_t kLimitsFeature = 103;
constexpr int32_t kOutsideFeature = 104;

// Halves go up, below zero too: 2.5 gives 3 and -2.5 gives -2.
int32_t WholeMetre(float v) { return FloorToInt32(static_cast<double>(v + 0.5f)); }

}  // namespace

// Rebuilds m_pFeatures from the run's arrays, boundaries first and limits last, and writes it out.
// What the features held before is gone even when the write fails.
bool CQVOptimData::WriteBoundaryFile(const std::string& path) {
  CQVFeatureData& f = *m_pFeatures;
  f.RemoveAll();
  f.m_strTitle = "OPTIMISATION BOUNDARIES";
  f.m_nDataType = 3;
  f.m_nContourType = 1;
  f.m_fDefaultValue = 1.0f;
  f.m_nDefaultType = 100;
  // The attribute is the record's first, written before the code.
  auto add = [&f](int32_t e, int32_t n, int32_t type, int32_t value, int32_t attribute) {
    f.AddFeature(e, n, type, attribute, 0, 0, 0, 0);
    f.SetCurrentValue(value);
  };
  // The shortest array caps the count, and a negative count becomes 0 before the cast, which would
  // otherwise turn it into a huge number.
  const size_t boundaries = std::min({static_cast<size_t>(std::max(NoOfBoundaries, 0)),
                                       m_firstPoint.size(), m_lastPoint.size(),
                                       m_turbinesInside.size(), m_margin.size()});
  for (size_t b = 0; b < boundaries; ++b) {
    // Point numbers start at 1 and include both ends: first 5 and last 8 take elements 4 to 7. A
    // boundary with an impossible range is left out of the file.
    const int32_t first = m_firstPoint[b], last = m_lastPoint[b];
    if (first < 1 || last < first || static_cast<size_t>(last) > m_pointEast.size()) continue;
    const int32_t type = m_turbinesInside[b] ? kInsideFeature : kOutsideFeature;
    for (int32_t p = first; p <= last; ++p) {
      const int32_t e = WholeMetre(m_pointEast[size_t(p - 1)]);
      const int32_t n = WholeMetre(m_pointNorth[size_t(p - 1)]);
      if (p == first)
        add(e, n, type, 0, m_margin[b]);
      else
        f.AddVertex(e, n);
    }
  }
  // Four corners, clockwise from the south-west, without a fifth point to close them;
  // ReadBoundaryFile looks at no more than four.
  const auto [west, south, east, north] = OverallLimit;
  add(west, south, kLimitsFeature, 2, 0);
  f.AddVertex(west, north);
  f.AddVertex(east, north);
  f.AddVertex(east, south);
  f.m_nWest = west, f.m_nSouth = south, f.m_nEast = east, f.m_nNorth = north;
  f.m_nOriginEasting = OriginEast;
  f.m_nOriginNorthing = OriginNorth;
  // The result is kept so that the editing flag is cleared whether or not the write succeeded.
  const bool ok = f.OutputData(path);
  f.m_bEditing = 0;
  return ok;
}

int32_t CQVOptimData::ReadBoundaryFile(const std::string& path) {
  CQVFeatureData& f = *m_pFeatures;
  f.RemoveAll();
  // A failed read is emptied, so it takes the same path as a file without features: the boundaries
  // are cleared and 0 is returned.
  if (f.InputData(path, false) < 0) f.RemoveAll();
  const size_t count = f.GetFeatureCount();
  // The value count stands for no limits found; it is used as an index only after limitCount has
  // proved to be 1.
  size_t limits = count, limitCount = 0;
  for (size_t i = 0; i < count; ++i)
    if (f.GetFeature(i)->m_nType == kLimitsFeature) limits = i, ++limitCount;
  // The boundaries go, the overall limit and origin stay.
  auto clearBoundaries = [this] {
    const std::array<int32_t, 4> limit = OverallLimit;
    const int32_t e = OriginEast, n = OriginNorth;
    ResetBoundaries();
    OverallLimit = limit, OriginEast = e, OriginNorth = n;
  };
  if (count == 0) {
    clearBoundaries();
    plat::MessageBox("Attempt to delete limits ignored");
    return 0;
  }
  if (limitCount != 1) {
    // A lone feature that is not the limits clears the run's boundaries; several features with no
    // limits, or more than one, leave them as they are.
    if (count == 1) {
      clearBoundaries();
      plat::MessageBox("Only boundary is not the limits");
    } else {
      // Without exactly one limits feature the file cannot say where the region lies.
      plat::MessageBox("The boundary file has no single limits boundary.");
    }
    return 0;
  }
  const CLayout& vertices = f.Vertices();
  auto vertex = [&vertices](int32_t number, int32_t* e, int32_t* n) {
    const CLocation* loc = vertices.GetAt(number);
    *e = loc ? loc->m_nEasting : 0;
    *n = loc ? loc->m_nNorthing : 0;
  };
  clearBoundaries();
  for (size_t i = 0; i < count; ++i) {
    if (i == limits) continue;
    const CQVFeature& ft = *f.GetFeature(i);
    std::vector<std::pair<float, float>> points;
    points.reserve(size_t(std::max(ft.m_nCount, 0)));
    for (int32_t k = 0; k < ft.m_nCount; ++k) {
      int32_t e = 0, n = 0;
      vertex(ft.m_nFirst + k, &e, &n);
      // Whole metres stay exact in a float up to 16777216.
      points.emplace_back(static_cast<float>(e), static_cast<float>(n));
    }
    AddBoundary(ft.m_nValue, ft.m_nType == kOutsideFeature ? 0 : 1, ft.m_nValue2, points);
  }
  const CQVFeature& lim = *f.GetFeature(limits);
  int32_t west = 0, east = 0, south = 0, north = 0;
  // Corner order does not matter: (100,200), (100,700), (900,700), (900,200) give west 100, south
  // 200, east 900, north 700. The first vertex sets all four values, since the zeros they start
  // with would otherwise count as a corner.
  for (int32_t k = 0; k < std::min(lim.m_nCount, 4); ++k) {
    int32_t e = 0, n = 0;
    vertex(lim.m_nFirst + k, &e, &n);
    if (k == 0 || e < west) west = e;
    if (k == 0 || e > east) east = e;
    if (k == 0 || n < south) south = n;
    if (k == 0 || n > north) north = n;
  }
  OverallLimit = {west, south, east, north};
  OriginEast = f.m_nOriginEasting;
  OriginNorth = f.m_nOriginNorthing;
  return 1;
}

// Adds a contour file's regions to the boundaries the run already has. The checks all come before
// the first AddBoundary, so a refused file changes nothing in the run.
bool CQVOptimData::AppendBoundaryFile(const std::string& path) {
  CMapConList list;
  list.m_nDataType = CMapConList::dtBoundary;
  list.m_nContourType = CMapConList::ctRegion;
  // A fresh list takes the file's kinds: they are checked here.
  if (list.ReadFile(path, CMapConList::fmtOwn, false, 0, 0) >= 0) {
    if (list.m_nDataType != CMapConList::dtBoundary)
      list.m_nError = CMapConList::errDataType;
    else if (list.m_nContourType != CMapConList::ctRegion)
      list.m_nError = CMapConList::errContourType;
  }
  if (list.m_nError != 0) {
    if (list.m_nError == CMapConList::errDataType)
      plat::MessageBox("The file being appended is not a boundary file.");
    else if (list.m_nError == CMapConList::errContourType)
      plat::MessageBox("The file being appended is not of region contour type.");
    else
      plat::MessageBox("Error reading " + path + ".\n\n" + list.GetErrorText());
    return false;
  }
  if (list.GetCount() == 0) {
    plat::MessageBox("The file being appended has no boundaries.");
    return false;
  }
  // Points already held count towards the limit, and 64 bits keep the sum from overflowing.
  // Reaching a maximum exactly is still accepted.
  int64_t total = static_cast<int64_t>(m_pointEast.size());
  for (int i = 0; i < list.GetCount(); ++i) total += list.GetContour(size_t(i))->m_nPoints;
  if (NoOfBoundaries + list.GetCount() > kMaxBoundaries || total > kMaxPoints) {
    plat::MessageBox("Error reading " + path + ".\n\nThe file holds too many boundaries.");
    return false;
  }
  for (int i = 0; i < list.GetCount(); ++i) {
    const CMapContour& c = *list.GetContour(size_t(i));
    std::vector<std::pair<float, float>> points;
    const size_t n = std::min(c.m_Eastings.size(), c.m_Northings.size());
    points.reserve(n);
    for (size_t k = 0; k < n; ++k)
      points.emplace_back(static_cast<float>(c.m_Eastings[k]), static_cast<float>(c.m_Northings[k]));
    // Only the last decimal digit counts: 1, 11 and 21 mean inside, 0, 2 and 10 outside. A
    // negative number never leaves the remainder 1, so it means outside.
    const int32_t side = SaturateToInt32(c.m_dValue5 + 0.5);
    AddBoundary(0, side % 10 == 1 ? 1 : 0, SaturateToInt32(c.m_dValue4), points);
  }
  return true;
}
