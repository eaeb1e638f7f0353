/*
 * Paints the height profile between two points, with its frame, sight line, curvature line and
 * labels, on the face of a button. ComputeSectionExtent reads the owner's profile, writes the
 * corrections into it and keeps the distance and height limits, so it has to run before painting
 * and again when the profile changes. Every DrawItem derives scale and offsets anew from those
 * limits through ComputeSectionScale, and XOf and YOf then turn metres into pixels. A new button
 * size therefore needs no further call.
 */
#include "mapview/ui/section/drawsection.h"

#include "foundation/globalvars.h"
#include "mapview/ui/section/sectiondlg.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

std::string SectionNumberText(int32_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

std::string SectionPointText(int32_t x, int32_t y) {
  // Two 32-bit numbers take at most 11 characters each, so both fit with separator and terminator.
  char text[48];
  std::snprintf(text, sizeof text, "%d, %d", x, y);
  return text;
}

// Whole metres toward zero, as the labels and the frame's terrain heights take them.
int32_t WholeMetres(double value) { return static_cast<int32_t>(value); }

}  // namespace

CDrawSection::CDrawSection(qvdlg::CSectionDlg* owner, QWidget* parent)
    : QPushButton(parent), m_pOwner(owner) {
  // The button serves as a drawing surface, so it neither takes the keyboard focus nor becomes the
  // dialog's default button.
  setFocusPolicy(Qt::NoFocus);
  setAutoDefault(false);
  // Above 80 pixels per inch the margin is a fortieth of an inch: 2 pixels at 96, 5 at 200.
  if (owner && owner->m_nLabelPixPerInch > 80) m_nMargin = owner->m_nLabelPixPerInch / 40;
}

void CDrawSection::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  plat::DC dc(&painter);
  DrawItem(dc, plat::Rect{0, 0, width(), height()});
}

int32_t CDrawSection::XOf(double distance) const {
  // The distance is rounded to a whole metre before scaling: 99.6 at 2 pixels per metre with an
  // offset of 10 gives 210.
  return static_cast<int32_t>(static_cast<int32_t>(distance + 0.5) * m_dXScale + m_dXOffset);
}

int32_t CDrawSection::YOf(double height) const {
  // Device y grows downwards, so heights are subtracted: 20.4 at 3 pixels per metre with an offset
  // of 300 gives 240.
  return static_cast<int32_t>(m_dYOffset - static_cast<int32_t>(height + 0.5) * m_dYScale);
}

void CDrawSection::ComputeSectionExtent() {
  if (!m_pOwner) return;
  CSectionProfile& s = m_pOwner->Section();
  const int32_t n = s.GetCount();
  if (n < 1) return;
  m_dFirstDistance = s.m_Distance[0];
  m_dLastDistance = s.m_Distance[static_cast<size_t>(n - 1)];
  m_dK = m_pOwner->m_dK;
  m_dKL2 = m_dK * m_dLastDistance * m_dLastDistance;
  m_dLowest = 1e20;
  m_dHighest = -1e20;
  for (int32_t i = 0; i < n; ++i) {
    const double d = s.m_Distance[i];
    const double c = m_dKL2 - m_dK * d * d;
    // The correction is K * (L² - d²), largest at distance 0 and zero at the last point. With K
    // 0.000001 and L 2000 it is 4 at the start, 3 at distance 1000 and 0 at the end. DrawItem
    // reads the stored values for the section and curvature lines.
    s.m_Correction[i] = c;
    const double h = s.m_Height[i] + c;
    m_dLowest = std::min(m_dLowest, h);
    m_dHighest = std::max(m_dHighest, h);
  }
  // The sight line starts on terrain raised by the full correction and ends on terrain with none,
  // each with the owner's extra height on top.
  m_dSightStart = m_pOwner->m_dHeight1 + s.m_Height[0] + m_dKL2;
  m_dSightEnd = s.m_Height[static_cast<size_t>(n - 1)] + m_pOwner->m_dHeight2;
  // Both ends of the sight line also widen the limits, as they can lie above or below all of the
  // terrain.
  for (double h : {m_dSightStart, m_dSightEnd}) {
    m_dLowest = std::min(m_dLowest, h);
    m_dHighest = std::max(m_dHighest, h);
  }
}

void CDrawSection::ComputeSectionScale(int32_t lm, int32_t bm, int32_t tm) {
  const int32_t zero = m_pOwner ? m_pOwner->m_Settings.m_nHeightZero : 0;
  const double h = m_rcItem.Height();
  // The axis starts at the false zero or, if the profile goes lower, at its lowest whole metre:
  // with a zero of 100 and a lowest height of 87.6 the base is 87.
  double base = zero;
  if (zero > m_dLowest) base = WholeMetres(m_dLowest);
  // The top covers at least the curvature line's start: a correction of 4.8 over a zero of 100
  // gives 104. A highest point of 131.9 raises it to 131.
  double top = WholeMetres(m_dKL2) + zero;
  if (m_dHighest > top) top = WholeMetres(m_dHighest);
  // Everything within a metre of the false zero (a sea-level site with no heights above
  // ground) still gets a height axis: one metre.
  if (top - base < 1.0) top = base + 1.0;
  const double fit = h - 2.0 * bm - tm;
  if (m_dSightStart >= top || m_dSightEnd >= top) {
    m_dYScale = fit / (top - base);
  } else {
    const double sightTop = std::max(m_dSightStart, m_dSightEnd) - base;
    const double f = (h - 2.0 * m_nMargin - bm - tm) / (top - base);
    m_dYScale = sightTop > 0 ? std::min(f, fit / sightTop) : f;
  }
  const double length = m_dLastDistance - m_dFirstDistance;
  // A section of no length counts as one metre, which avoids a division by zero.
  m_dXScale = (m_rcItem.Width() - 2.0 * lm) / (length > 0 ? length : 1.0);
  if (m_pOwner && m_pOwner->m_Settings.m_nHeightScale == 1)
    m_dXScale = m_dYScale = std::min(m_dXScale, m_dYScale);
  // The offsets come after the final scales, as they place the first distance lm from the left
  // edge and the base bm above the bottom.
  m_dXOffset = m_rcItem.left + lm - m_dXScale * m_dFirstDistance;
  m_dYOffset = m_rcItem.bottom - bm + m_dYScale * base;
}

void CDrawSection::DrawItem(plat::DC& dc, const plat::Rect& rect) {
  dc.SetBkMode(plat::TRANSPARENT);
  dc.SetBkColor(m_crBackground);
  // The background is filled before the early returns, so a button without an owner or points is
  // still cleared.
  dc.FillSolidRect(rect, m_crBackground);
  // ComputeSectionScale and the label positions read this rectangle, so it must be set before
  // them.
  m_rcItem = rect;
  if (!m_pOwner) return;
  const CSectionProfile& s = m_pOwner->Section();
  const int32_t n = s.GetCount();
  if (n < 1) return;
  const CSectionSettings& set = m_pOwner->m_Settings;
  const plat::LogFont* titleFont = m_pOwner->m_TitleFont.GetFont();
  const plat::LogFont* labelFont = m_pOwner->m_LabelFont.GetFont();
  const plat::LogFont none;

  const double dpi = GetGlobalVars().PixelScaleFactor > 0 ? GetGlobalVars().PixelScaleFactor : 1.0;
  const plat::Pen oldPen =
      dc.SelectPen(plat::Pen{plat::PS_SOLID, static_cast<int>(dpi + 0.5), 0x000000});
  const plat::Brush oldBrush = dc.SelectBrush(plat::Brush{plat::BS_SOLID, 0x000000});
  const plat::LogFont oldFont = dc.SelectFont(titleFont ? *titleFont : none);
  // Each sample is measured with its own font selected: the title's height sets the top margin,
  // the label size the side and bottom margins.
  const plat::Size tp = dc.GetTextExtent("Tp");
  dc.SelectFont(labelFont ? *labelFont : none);
  const plat::Size nines = dc.GetTextExtent("9999");
  const int32_t m = m_nMargin;
  ComputeSectionScale(2 * m + nines.cx, 2 * m + nines.cy,
                      set.m_bShowTitle ? 2 * m + tp.cy : 2 * m);

  const double d0 = m_dFirstDistance, dl = m_dLastDistance;
  const double h0 = s.m_Height[0], hl = s.m_Height[static_cast<size_t>(n - 1)];
  const int32_t zero = set.m_nHeightZero;
  // The frame's terrain heights are whole metres toward zero.
  auto yWhole = [this](double height) {
    return static_cast<int32_t>(m_dYOffset - WholeMetres(height) * m_dYScale);
  };
  std::vector<plat::Point> pts;
  for (int32_t line = 0; line < CSectionSettings::kLines; ++line) {
    const SectionLineStyle& style = set.m_Lines[line];
    if (!style.show) continue;
    // A pen style outside 0 to 4 is drawn as a solid line.
    const int type = style.type >= 0 && style.type <= 4 ? style.type : plat::PS_SOLID;
    dc.SelectPen(plat::Pen{type, static_cast<int>(style.width * dpi + 0.5), style.colour});
    pts.clear();
    switch (line) {
      case CSectionSettings::kFrame: {
        // The frame is one open line: from the sight line's start down the left side to the false
        // zero, along it, and up the right side to the sight line's end.
        const int32_t xs = XOf(d0), xe = XOf(dl);
        pts = {{xs, YOf(m_dSightStart)},
               {xs, yWhole(h0 + m_dKL2)},
               {xs, YOf(zero + WholeMetres(m_dKL2))},
               {xs, YOf(zero)},
               {xe, YOf(zero)},
               {xe, yWhole(hl)},
               {xe, YOf(m_dSightEnd)}};
        break;
      }
      case CSectionSettings::kSection:
        for (int32_t i = 0; i < n; ++i)
          pts.push_back({XOf(s.m_Distance[i]), YOf(s.m_Height[i] + s.m_Correction[i])});
        break;
      case CSectionSettings::kSightLine:
        pts = {{XOf(d0), YOf(m_dSightStart)}, {XOf(dl), YOf(m_dSightEnd)}};
        break;
      case CSectionSettings::kCurvature:
        for (int32_t i = 0; i < n; ++i)
          pts.push_back({XOf(s.m_Distance[i]),
                         YOf(static_cast<int32_t>(s.m_Correction[i] + 0.5) + zero)});
        break;
      default:
        break;
    }
    dc.Polyline(pts.data(), static_cast<int>(pts.size()));
  }

  const plat::Rect& r = m_rcItem;
  if (set.m_bShowTitle) {
    dc.SelectFont(titleFont ? *titleFont : none);
    dc.SetTextColor(m_pOwner->m_TitleFont.m_crColour);
    const plat::Size size = dc.GetTextExtent(set.m_strTitle);
    // Half the free width is multiplied by the justification: with 100 pixels free, 0 starts at
    // the left margin, 1 adds 50 and 2 adds 100.
    const int32_t x = r.left + m + ((r.right - m - size.cx - (r.left + m)) / 2) * set.m_nTitleJustify;
    dc.TextOut(x, r.top + m, set.m_strTitle);
  }

  dc.SelectFont(labelFont ? *labelFont : none);
  dc.SetTextColor(m_pOwner->m_LabelFont.m_crColour);
  const std::string first = SectionPointText(m_pOwner->m_nX1, m_pOwner->m_nY1);
  const std::string last = SectionPointText(m_pOwner->m_nX2, m_pOwner->m_nY2);
  const plat::Size firstSize = dc.GetTextExtent(first);
  const plat::Size lastSize = dc.GetTextExtent(last);
  dc.TextOut(r.left + m, r.bottom - m - firstSize.cy, first);
  int32_t x = r.right - m - lastSize.cx;
  // When the section ends left of the label's usual place, the label moves back to that end, but
  // stays at least two margins clear of the first point's label.
  if (XOf(dl) < x) x = std::max(XOf(dl), r.left + m + firstSize.cx + 2 * m);
  dc.TextOut(x, r.bottom - m - lastSize.cy, last);

  // Height labels: their ends of the section at whole metres of distance toward zero.
  auto xWhole = [this](double distance) {
    return static_cast<int32_t>(WholeMetres(distance) * m_dXScale + m_dXOffset);
  };
  const std::string zeroText = SectionNumberText(zero);
  const plat::Size zeroSize = dc.GetTextExtent(zeroText);
  // The labels on the left end one margin before the axis, with the text's bottom at the height
  // they name. The false zero is marked where the curvature line starts, raised by the whole
  // metres of the correction.
  dc.TextOut(xWhole(d0) - m - zeroSize.cx, YOf(zero + WholeMetres(m_dKL2)) - zeroSize.cy,
             zeroText);
  const std::string startText = SectionNumberText(WholeMetres(h0));
  const plat::Size startSize = dc.GetTextExtent(startText);
  dc.TextOut(xWhole(d0) - m - startSize.cx, YOf(h0 + m_dKL2) - startSize.cy, startText);
  const std::string endText = SectionNumberText(WholeMetres(hl));
  const plat::Size endSize = dc.GetTextExtent(endText);
  dc.TextOut(xWhole(dl) + m, YOf(hl) - endSize.cy, endText);

  // The context gets back the pen, brush and font it came with.
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
  dc.SelectFont(oldFont);
}
