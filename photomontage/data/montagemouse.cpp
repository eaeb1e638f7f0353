/*
 * Works out the zoom window for a click, finds and moves zone vertices, and sizes locators. The
 * zoom goes from logical units to zoomed pixels, is clamped there, and is then converted back, so
 * the angles describe the window really shown rather than the raw click. HitZoneVertex supplies
 * the zone and vertex indexes that MoveZoneVertex can take.
 */
#include "photomontage/data/montagemouse.h"

#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

CMontageZoomWindow ComputeZoomWindow(const CMontageZoomInput& in) {
  CMontageZoomWindow w;
  const int32_t q = std::max(in.divisor, 1);
  const int32_t z = std::max(in.zoomLevel, 1);
  const int32_t left = in.photoLeft / q, bottom = in.photoBottom / q;
  const int64_t zw = std::max(in.displayWidth, 1), zh = std::max(in.displayHeight, 1);
  // Logical units per pixel of the zoomed display.
  const double g = static_cast<double>(in.photoWidth / q) / static_cast<double>(zw);
  // Stands in for a zero scale so that the divisions below are defined; the conversion back uses g
  // itself, which then puts all corners at the photo's left and bottom.
  const double gs = g > 0 ? g : 1.0;
  const int64_t x = static_cast<int64_t>(std::trunc((in.pointX - left) / gs + 0.5));
  const int64_t y = static_cast<int64_t>(std::trunc((in.pointY - bottom) / gs + 0.5));
  // The upper limit is raised to 0 when the client is larger than the display, since std::clamp
  // needs its bounds in order; the origin is then 0.
  auto clamp = [](int64_t v, int64_t hi) { return std::clamp<int64_t>(v, 0, std::max<int64_t>(hi, 0)); };
  // With a display 4000 wide and a client of 800, x = 1000 gives 1000 - 400 = 600; x = 3900 would
  // give 3500 and is held at 3200.
  const int64_t x0 = clamp(x - (in.clientWidth + 1) / 2, zw - in.clientWidth);
  const int64_t y0 = clamp(y - (in.clientHeight + 1) / 2, zh - in.clientHeight);
  w.x0 = static_cast<int32_t>(x0), w.y0 = static_cast<int32_t>(y0);
  w.x1 = w.x0 + in.clientWidth, w.y1 = w.y0 + in.clientHeight;
  auto back = [g](int32_t base, int32_t v) { return base + static_cast<int32_t>(std::trunc(v * g + 0.5)); };
  w.left = back(left, w.x0), w.right = back(left, w.x1);
  w.bottom = back(bottom, w.y0), w.top = back(bottom, w.y1);
  w.centreX = (w.left + w.right) / 2, w.centreY = (w.bottom + w.top) / 2;
  // Degrees are 500 angle units; the sum of two corners halves that.
  const int32_t perDegreePair = std::max(1000 / q, 1);
  // With q = 10 the divisor is 100, so corners summing to 9000 give 90 degrees.
  w.direction = static_cast<float>(static_cast<double>(w.left + w.right) / perDegreePair);
  // The centre row back into a pitch through the inverse of the window's vertical offset,
  // so that the centre holds at any pitch.
  const double vertical = static_cast<double>(w.bottom + w.top) * q / 2.0;
  w.pitch = in.pitchOfVertical ? static_cast<float>(in.pitchOfVertical(vertical)) : in.pitch;
  w.factor = 1.0f / static_cast<float>(z);
  return w;
}

bool HitZoneVertex(const CMapConList& zones, int32_t clickX, int32_t clickY, int32_t half,
                   const std::function<void(double x, double y, int32_t& dx, int32_t& dy)>& toDevice,
                   int32_t& zone, int32_t& vertex) {
  // Reset before the search, so a miss leaves both at -1.
  zone = -1, vertex = -1;
  for (int32_t z = 0; z < zones.GetCount(); ++z) {
    const CMapContour* c = zones.GetContour(static_cast<size_t>(z));
    if (!c) continue;
    const size_t n = std::min(c->m_Eastings.size(), c->m_Northings.size());
    for (size_t i = 0; i < n; ++i) {
      int32_t dx = 0, dy = 0;
      toDevice(c->m_Eastings[i], c->m_Northings[i], dx, dy);
      // The limits are inclusive: a half of 3 accepts a square 7 pixels wide.
      if (std::abs(clickX - dx) <= half && std::abs(clickY - dy) <= half) {
        zone = z, vertex = static_cast<int32_t>(i);
        return true;
      }
    }
  }
  return false;
}

bool MoveZoneVertex(CMapContour& zone, int32_t vertex, double x, double y, bool closed) {
  const size_t n = std::min(zone.m_Eastings.size(), zone.m_Northings.size());
  if (vertex < 0 || static_cast<size_t>(vertex) >= n) return false;
  auto put = [&](size_t i) { zone.m_Eastings[i] = x, zone.m_Northings[i] = y; };
  put(static_cast<size_t>(vertex));
  // A closed zone repeats its first point as its last, so moving either end writes both; with five
  // points, vertex 0 also sets index 4.
  if (closed && n > 1) {
    if (vertex == 0) put(n - 1);
    else if (static_cast<size_t>(vertex) == n - 1) put(0);
  }
  // The extents derive from the points and must be recomputed after a move.
  zone.CalcExtents();
  return true;
}

CLocatorSizes LocatorSizes(int32_t cross, int32_t lineWidth, double k, int32_t unit, int32_t fontTenths) {
  CLocatorSizes s;
  // The halving is an integer division made before scaling: a cross of 25 with k = 2.5 gives 12 *
  // 2.5 = 30.
  s.half = static_cast<int32_t>(std::trunc((cross / 2) * k));
  // The pen is at least 3 tenths of a millimetre wide, truncated to whole logical units.
  s.penWidth = std::max(static_cast<int32_t>(std::trunc(3 * k)), lineWidth * std::max(unit, 1));
  s.fontHeight = static_cast<int32_t>(std::trunc(fontTenths * k));
  return s;
}
