/*
 * Turns rectangles in centimetres into a scaled picture on a button's face. UpdateExtents gathers
 * the bounds of the rectangles and of the map region, and has to run again when either changes;
 * painting only reads the stored values. Each painting then works out the view, the scale and the
 * offsets anew, in that order, since each step reads the result of the one before.
 */
#include "terrain/ui/preview/drawregion.h"

#include "foundation/geometry/mapregion.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Margin of a span: a twentieth, at least 100 m, rounded up to 100 m below 400 m and to
// 1 km from there.
int32_t RegionMargin(int32_t span) {
  // A span of 300000 (3 km) gives 15000 and so a margin of 20000; a span of 1000000 (10 km) gives
  // 50000 and so 100000.
  const int32_t m = std::max(span / 20, 10000);
  return m < 40000 ? (m + 8999) / 10000 * 10000 : (m + 89999) / 100000 * 100000;
}

int RegionPixel(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

CDrawRegion::CDrawRegion(QWidget* parent) : CDrawBtn(parent) {}

void CDrawRegion::UpdateExtents() {
  bool any = false;
  m_nBoundWest = m_nBoundSouth = m_nBoundEast = m_nBoundNorth = 0;
  if (m_pRects) {
    for (const CQVMapCover::Rect& r : *m_pRects) {
      // An inverted rectangle covers nothing.
      if (r.east < r.west || r.north < r.south) continue;
      // The first usable rectangle sets the bounds outright; taking minima against the initial
      // zeros would draw the origin into them.
      if (!any) {
        m_nBoundWest = r.west;
        m_nBoundSouth = r.south;
        m_nBoundEast = r.east;
        m_nBoundNorth = r.north;
        any = true;
        continue;
      }
      m_nBoundWest = std::min(m_nBoundWest, r.west);
      m_nBoundSouth = std::min(m_nBoundSouth, r.south);
      m_nBoundEast = std::max(m_nBoundEast, r.east);
      m_nBoundNorth = std::max(m_nBoundNorth, r.north);
    }
  }
  m_nMapWest = m_pRegion ? m_pRegion->GetXMinCM() : 0;
  m_nMapEast = m_pRegion ? m_pRegion->GetXMaxCM() : 0;
  m_nMapSouth = m_pRegion ? m_pRegion->GetYMinCM() : 0;
  m_nMapNorth = m_pRegion ? m_pRegion->GetYMaxCM() : 0;
  ComputeView();
}

void CDrawRegion::ComputeView() {
  int32_t w = m_nMapWest, s = m_nMapSouth, e = m_nMapEast, n = m_nMapNorth;
  if (!m_nFitToRegion) {
    w = std::min(w, m_nBoundWest);
    s = std::min(s, m_nBoundSouth);
    e = std::max(e, m_nBoundEast);
    n = std::max(n, m_nBoundNorth);
  }
  // Snapped outwards to 100 m (integer division truncates toward zero).
  w = (w - 1) / 10000 * 10000;
  s = (s - 1) / 10000 * 10000;
  e = (e + 1) / 10000 * 10000;
  n = (n + 1) / 10000 * 10000;
  const int32_t mx = RegionMargin(e - w), my = RegionMargin(n - s);
  m_nViewWest = w - mx;
  m_nViewEast = e + mx;
  m_nViewSouth = s - my;
  m_nViewNorth = n + my;
}

void CDrawRegion::ComputeScale() {
  // Converted to double before subtracting, so a wide view cannot overflow 32 bits.
  const double viewWidth = static_cast<double>(m_nViewEast) - m_nViewWest;
  const double viewHeight = static_cast<double>(m_nViewNorth) - m_nViewSouth;
  const double sx = viewWidth > 0 ? m_rcFace.Width() / viewWidth : 0.0;
  const double sy = viewHeight > 0 ? m_rcFace.Height() / viewHeight : 0.0;
  // One scale for both directions keeps shapes true, and the smaller one lets the whole view fit.
  // A view of 1000000 by 500000 on a face of 100 x 100 gives 0.0001 and 0.0002; 0.0001 is used and
  // the lower 50 pixels stay empty.
  m_dScale = std::min(sx, sy);
  m_dEastOffset = m_rcFace.left - m_nViewWest * m_dScale;
  m_dNorthOffset = m_nViewNorth * m_dScale + m_rcFace.top;
}

void CDrawRegion::DrawItem(QPainter& painter, const QRect& r) {
  // Has to come first: it stores the face rectangle that ComputeScale reads.
  CDrawBtn::DrawItem(painter, r);
  ComputeView();
  ComputeScale();
  plat::DC dc(&painter);
  static const plat::ColorRef colours[5] = {plat::Rgb(255, 0, 0), plat::Rgb(0, 255, 0),
                                            plat::Rgb(0, 0, 255), 0xE6E600, plat::Rgb(255, 0, 255)};
  if (m_pRects) {
    int n = 0;
    for (const CQVMapCover::Rect& rc : *m_pRects) {
      // Colour and hatch cycle separately, so a pairing comes back only after 30 rectangles;
      // number 7 gets colour 2 and hatch 1.
      const plat::ColorRef c = colours[n % 5];
      dc.SelectPen(plat::Pen{plat::PS_SOLID, 1, c});
      dc.SelectBrush(plat::Brush{plat::BS_HATCHED, c, n % 6});
      dc.Rectangle(RegionPixel(ToX(rc.west)), RegionPixel(ToY(rc.north)), RegionPixel(ToX(rc.east)),
                   RegionPixel(ToY(rc.south)));
      ++n;
    }
  }
  // Drawn as lines, because Rectangle would also fill the inside with the brush still selected
  // from the loop above.
  auto outline = [&](const plat::Pen& pen, int32_t w, int32_t s, int32_t e, int32_t n) {
    dc.SelectPen(pen);
    const int x0 = RegionPixel(ToX(w)), x1 = RegionPixel(ToX(e));
    const int y0 = RegionPixel(ToY(n)), y1 = RegionPixel(ToY(s));
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y0);
    dc.LineTo(x1, y1);
    dc.LineTo(x0, y1);
    dc.LineTo(x0, y0);
  };
  outline(plat::Pen{plat::PS_SOLID, 2, plat::Rgb(0, 0, 0)}, m_nMapWest, m_nMapSouth, m_nMapEast,
          m_nMapNorth);
  outline(plat::Pen{plat::PS_DOT, 1, plat::Rgb(0, 0, 0)}, m_nBoundWest, m_nBoundSouth, m_nBoundEast,
          m_nBoundNorth);
}
