/*
 * Computes where a map lands on a printed page and the mapping that draws it there. CanPrint tells
 * whether the settings leave room. CalcPrintLayout then changes the region's scale and returns the
 * device rectangle, and CalcPrintMapping needs that layout together with the same region, still at
 * the print scale. The rectangle helpers at the end work on logical coordinates.
 */
#include "mapview/printlayout.h"

#include "foundation/files/saturate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

MapRect PrintMarginRect(const PrintDevice& d, const PrintSettings& s) {
  const float cmX = static_cast<float>(d.dpiX) / 2.54f;
  const float cmY = static_cast<float>(d.dpiY) / 2.54f;
  MapRect r;
  r.left = static_cast<int32_t>(s.marginLeft * cmX);
  r.top = static_cast<int32_t>(s.marginTop * cmY);
  r.right = static_cast<int32_t>(static_cast<float>(d.horzRes) - s.marginRight * cmX);
  r.bottom = static_cast<int32_t>(static_cast<float>(d.vertRes) - s.marginBottom * cmY);
  return r;
}

bool CanPrint(const PrintDevice& d, const PrintSettings& s) {
  // A resolution of 0 would make the margins 0 pixels wide and still pass the rectangle test,
  // while CalcPrintLayout divides by it.
  if (s.percent < 1 || d.dpiX <= 0 || d.dpiY <= 0) return false;
  MapRect r = PrintMarginRect(d, s);
  return r.right > r.left && r.bottom > r.top;
}

PrintLayout CalcPrintLayout(CMapRegion& region, int32_t screenScale, const PrintSettings& s,
                            const PrintDevice& d, double windowEast, double windowNorth) {
  PrintLayout out;
  const double cmX = d.dpiX / 2.54, cmY = d.dpiY / 2.54;
  const MapRect pr = PrintMarginRect(d, s);
  const int32_t scale = std::abs(screenScale) < 1 ? 1 : std::abs(screenScale);
  double fx = 0, fy = 0;
  if (s.fitToPage) {
    const double pageW = d.horzRes / cmX - s.marginLeft - s.marginRight;
    const double pageH = d.vertRes / cmY - s.marginTop - s.marginBottom;
    double sx = pageW > 0 ? (region.GetXMax() - region.GetXMin()) * 100.0 / pageW : 0;
    double sy = pageH > 0 ? (region.GetYMax() - region.GetYMin()) * 100.0 / pageH : 0;
    // The larger scale is the one at which both sides fit: 10000 m by 5000 m on 17 by 25 cm gives
    // 58823 and 20000, so 58823 is used.
    out.scale = SaturateToInt32(std::trunc(std::max(sx, sy)));
    if (out.scale < 1) out.scale = 1;
    region.SetScale(out.scale);
    // Read only after SetScale, because the logical extent is measured in units of the new scale.
    const MapRect lr = region.GetLogicalExtent();
    const double lw = lr.right - lr.left, lh = lr.top - lr.bottom;
    fx = lw > 0 ? (pr.right - pr.left) / lw : 0;
    fy = lh > 0 ? (pr.bottom - pr.top) / lh : 0;
  } else {
    out.scale = static_cast<int32_t>(static_cast<int64_t>(scale) * s.percent / 100);
    if (out.scale < 1) out.scale = 1;
    region.SetScale(out.scale);
    const double divisor = region.GetReduction();
    fx = d.dpiX * divisor / 254.0 * s.percent / 100.0;
    fy = d.dpiY * divisor / 254.0 * s.percent / 100.0;
  }
  // One factor for both directions keeps the map's proportions; when fitting, the smaller one also
  // keeps it inside the margins.
  out.factor = std::min(fx, fy);
  const MapRect lr = region.GetLogicalExtent();
  out.width = static_cast<int32_t>((lr.right - lr.left) * out.factor);
  out.height = static_cast<int32_t>((lr.top - lr.bottom) * out.factor);

  // The window's corner in logical units of the print scale.
  const double mpu = region.GetMetresPerUnit();
  const double winX = (windowEast - region.GetOriginX()) / mpu;
  const double winY = (windowNorth - region.GetOriginY()) / mpu;
  // Alignment 5, for example, gives h 2 and v 1: right, middle.
  const int32_t h = s.alignment % 3, v = s.alignment / 3;
  // A map wider than the range is shifted left until the window's west edge falls on the left
  // margin; the vertical case below does the same with the north edge.
  if (pr.right - pr.left + 1 < out.width)
    out.left = pr.left - RoundToInt32((winX - lr.left) * out.factor);
  else if (h == 0)
    out.left = pr.left;
  else if (h == 1)
    out.left = (pr.left + pr.right - out.width) / 2;
  else
    out.left = pr.right - out.width;
  if (pr.bottom - pr.top + 1 < out.height)
    out.top = pr.top - RoundToInt32((lr.top - winY) * out.factor);
  else if (v == 0)
    out.top = pr.top;
  else if (v == 1)
    out.top = (pr.top + pr.bottom - out.height) / 2;
  else
    out.top = pr.bottom - out.height;
  out.right = out.left + out.width;
  out.bottom = out.top + out.height;
  return out;
}

PrintMapping CalcPrintMapping(const CMapRegion& region, const PrintLayout& layout,
                              int32_t borderWidth) {
  PrintMapping m;
  const MapRect lr = region.GetLogicalExtent();
  int32_t h = std::max(1, lr.right - lr.left);
  int32_t g = std::max(1, layout.width);
  // Halving both extents together keeps their ratio, apart from rounding: 40000 and 9000 become
  // 10000 and 2250. The floor of 1 keeps the divisions below from dividing by zero.
  while (h > 16000 || g > 16000) {
    h = std::max(1, h / 2);
    g = std::max(1, g / 2);
  }
  m.windowExt = h;
  m.viewportExt = g;
  // The origin is the logical point shown at device (0, 0). With h 10000, g 5000, layout.left 200
  // and lr.left 0 it is -400, which puts lr.left on pixel 200. The y origin adds instead, as
  // logical y grows upwards.
  m.windowOrgX = lr.left - static_cast<int32_t>(static_cast<int64_t>(h) * layout.left / g);
  m.windowOrgY = lr.top + static_cast<int32_t>(static_cast<int64_t>(h) * layout.top / g);
  m.clipMargin = region.GetReduction() * (g * std::max(0, borderWidth) / h) + 1;
  return m;
}

MapRect IntersectMapRects(const MapRect& a, const MapRect& b) {
  MapRect r;
  // Disjoint inputs give crossed edges rather than a special value: 0 to 10 and 20 to 30 give left
  // 20 and right 10.
  r.left = std::max(std::min(a.left, a.right), std::min(b.left, b.right));
  r.right = std::min(std::max(a.left, a.right), std::max(b.left, b.right));
  r.bottom = std::max(std::min(a.bottom, a.top), std::min(b.bottom, b.top));
  r.top = std::min(std::max(a.bottom, a.top), std::max(b.bottom, b.top));
  return r;
}

// Expects y up. A device rectangle such as PrintMarginRect returns has top smaller than bottom and
// would count as empty.
bool IsEmptyMapRect(const MapRect& r) { return r.right <= r.left || r.top <= r.bottom; }
