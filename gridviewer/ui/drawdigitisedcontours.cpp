/*
 * Draws the contours of the set and then the one being captured into the same device context, with
 * one pen and one hollow brush for both. Every point passes through add, which turns metres into
 * logical units and collects them in pts for the next polyline.
 */
#include "gridviewer/ui/drawdigitisedcontours.h"

#include "foundation/geometry/mapregion.h"
#include "gridviewer/digitising.h"
#include "mapview/regionlogical.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"

#include <algorithm>
#include <vector>

namespace {

// Half the side of a square, which reaches this far from its point each way.
constexpr int kHalfSquare = 10;  // logical units

}  // namespace

void DrawDigitisedContours(plat::DC& dc, const CMapRegion& region, const CMapConList& set,
                           const CDigitisedPoints* open, plat::ColorRef colour) {
  const plat::Pen oldPen = dc.SelectPen(plat::Pen{plat::PS_SOLID, 1, colour});
  const plat::Brush oldBrush = dc.SelectBrush(plat::StockBrush(plat::NULL_BRUSH));
  std::vector<plat::Point> pts;
  auto add = [&](double east, double north) {
    // Through centimetres: an export band's region keeps its exact origin only there.
    pts.push_back({LogicalXFromCM(region, east * 100.0), LogicalYFromCM(region, north * 100.0)});
  };
  for (int i = 0; i < set.GetCount(); ++i) {
    const CMapContour* c = set.GetContour(static_cast<size_t>(i));
    const size_t n = std::min(c->m_Eastings.size(), c->m_Northings.size());
    if (n < 1) continue;
    // pts is shared by all the polylines; without this the contour would be joined to the one
    // before.
    pts.clear();
    for (size_t k = 0; k < n; ++k) add(c->m_Eastings[k], c->m_Northings[k]);
    dc.Polyline(pts.data(), static_cast<int>(pts.size()));
  }
  if (open && open->Count() > 0) {
    pts.clear();
    for (int32_t k = 0; k < open->Count(); ++k) add(open->East(k), open->North(k));
    dc.Polyline(pts.data(), static_cast<int>(pts.size()));
    // pts still holds the converted points of the open contour, so the squares are centred on its
    // corners.
    for (const plat::Point& p : pts)
      dc.Rectangle(p.x - kHalfSquare, p.y - kHalfSquare, p.x + kHalfSquare, p.y + kHalfSquare);
  }
  dc.SelectBrush(oldBrush);
  dc.SelectPen(oldPen);
}
