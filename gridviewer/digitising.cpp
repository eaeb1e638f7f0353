/*
 * Buffers clicked points, turns them into contours, and gives a kind of digitised data its contour
 * set settings, file extension and dialog filter. A capture runs through Add, with RemoveLast to
 * step back, and then MakeDigitisedContour, which copies the points so that the buffer can be
 * cleared for the next line. SetDigitisedKind refuses an unknown kind, while the look-ups fall
 * back to height.
 */
#include "gridviewer/digitising.h"

#include "foundation/geometry/mapregion.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"


void CDigitisedPoints::Allocate() {
  if (m_Points.empty()) m_Points.resize(2 * kFirstCapacity);
}

// The vector's size is the room, two doubles a point, and m_nPoints is how much of it is filled.
// The 501st point finds 1000 doubles in use and resizes to 1400, room for 700 points.
void CDigitisedPoints::Add(double east, double north) {
  Allocate();
  if (m_nPoints >= Capacity()) m_Points.resize(m_Points.size() + 2 * kGrowth);
  m_Points[static_cast<size_t>(2 * m_nPoints)] = east;
  m_Points[static_cast<size_t>(2 * m_nPoints + 1)] = north;
  ++m_nPoints;
}

bool CDigitisedPoints::RemoveLast() {
  if (m_nPoints == 0) return false;
  --m_nPoints;
  return true;
}

bool SetDigitisedKind(CMapConList& set, int32_t kind, double defaultValue) {
  struct Settings {
    int32_t dataType, contourType, defaultType;
  };
  // Indexed by kind, so the rows must stay in the order of DigitisedKind.
  static const Settings kSettings[] = {
      {CMapConList::dtHeight, CMapConList::ctNormal, 0},
      {CMapConList::dtRoughness, CMapConList::ctRegion, 100},
      {CMapConList::dtFeature, CMapConList::ctNormal, 0},
      {CMapConList::dtBoundary, CMapConList::ctRegion, 100},
  };
  if (kind < dkHeight || kind > dkBoundary) return false;
  const Settings& s = kSettings[kind];
  set.m_nDataType = s.dataType;
  set.m_nContourType = s.contourType;
  set.m_nDefaultType = s.defaultType;
  // A roughness length of 0 or below means nothing to the flow models.
  set.SetDefaultValue(defaultValue);
  return true;
}

int32_t DigitisedKindOf(int32_t dataType) {
  switch (dataType) {
    case CMapConList::dtRoughness:
      return dkRoughness;
    case CMapConList::dtFeature:
      return dkFeature;
    case CMapConList::dtBoundary:
      return dkBoundary;
    default:
      return dkHeight;
  }
}

const char* DigitisedExtension(int32_t kind) {
  switch (kind) {
    case dkRoughness:
      return "CTR";
    case dkFeature:
      return "QVM";
    case dkBoundary:
      return "CTB";
    default:
      return "CTH";
  }
}

const char* DigitisedFilter(int32_t kind) {
  switch (kind) {
    case dkRoughness:
      return "Roughness data (*.CTR)|*.CTR||";
    case dkFeature:
      return "Quorvane feature data (*.QVM)|*.QVM||";
    case dkBoundary:
      return "Quorvane boundary data (*.CTB)|*.CTB||";
    default:
      return "Height data (*.CTH)|*.CTH||";
  }
}

std::unique_ptr<CMapContour> MakeDigitisedContour(double level, const CDigitisedPoints& points) {
  const int32_t n = points.Count();
  if (n < 1) return nullptr;
  auto contour = std::make_unique<CMapContour>(level, n);
  contour->AllocatePoints();
  for (int32_t i = 0; i < n; ++i) {
    contour->m_Eastings[static_cast<size_t>(i)] = points.East(i);
    contour->m_Northings[static_cast<size_t>(i)] = points.North(i);
  }
  // The extents are taken from the points, so this has to follow the copy.
  contour->CalcExtents();
  return contour;
}

void DigitisedPointAt(const CMapRegion& region, int32_t x, int32_t y, double& east,
                      double& north) {
  // The click goes in as a rectangle of no size, which RectToMap converts in place.
  MapRect r{x, y, x, y};
  region.RectToMap(r);
  east = r.left;
  north = r.top;
}
