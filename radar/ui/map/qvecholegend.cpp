/*
 * Draws the legend of a radar run into a bitmap of its own, then places that bitmap on the map or
 * exports it with a world file. Build drives the work: RenderBitmap first measures on a scratch
 * device, which sets the shared widths, line height and margins, then sizes the bitmap and draws
 * into it with those same values, so measuring must come before drawing and both must agree on the
 * layout. The content is a title above either colour rows for bands or groups, or a diagram of two
 * or three overlapping circles. Draw converts the stored map position to logical units and records
 * the device rectangle, which StoreDraggedPosition later turns back into map metres.
 */
#include "radar/ui/map/qvecholegend.h"

#include "radar/ceilingimage.h"
#include "radar/radardata.h"

#include "foundation/geometry/mapregion.h"
#include "foundation/ui/dibdraw.h"
#include "platform/ui/drawing/dc.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Tenths of a millimetre with y up from the top-left corner.
void LegendMapping(plat::DC& dc, int32_t ppi) {
  // A window of 254 units covers ppi pixels, that is one inch, so a unit is a tenth of a
  // millimetre. The negative viewport height turns y upwards, and since the origin is the top-left
  // corner, everything visible lies at negative y.
  dc.SetMapMode(plat::MM_ANISOTROPIC);
  dc.SetWindowOrg(0, 0);
  dc.SetViewportOrg(0, 0);
  dc.SetWindowExt(254, 254);
  dc.SetViewportExt(ppi, -ppi);
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, or the loop would never end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

CQvEchoLegend::CQvEchoLegend() { m_nStyle = solidLine; }

CQvEchoLegend::~CQvEchoLegend() = default;

// Measure and Render both take the title from here, so the lines drawn are the lines measured. A
// title "Echo %C m" with a ceiling of 1500 gives "Echo 1500 m".
std::string CQvEchoLegend::TitleText() const {
  return Replace(m_pRun->Title, "%C", std::to_string(m_pRun->Ceiling));
}

// The separator is the two characters backslash and n as typed in the title, not a newline, hence
// the step of 2. An empty title gives no lines at all, while a separator at the end gives a last
// line that is empty but still takes up height.
std::vector<std::string> CQvEchoLegend::SplitTitle(const std::string& title) {
  std::vector<std::string> lines;
  if (title.empty()) return lines;
  size_t start = 0;
  for (size_t at = title.find("\\n"); at != std::string::npos; at = title.find("\\n", start)) {
    lines.push_back(title.substr(start, at - start));
    start = at + 2;
  }
  lines.push_back(title.substr(start));
  return lines;
}

// Sets the line height and character width on which the other measuring and drawing methods
// depend, so it must run first and with the legend font selected. The width returned includes a
// margin of one average character on each side.
int32_t CQvEchoLegend::MeasureTitle(plat::DC& dc, const std::vector<std::string>& title) {
  const plat::TextMetric tm = dc.GetTextMetrics();
  m_nLineHeight = tm.tmHeight + tm.tmExternalLeading;
  m_nCharWidth = tm.tmAveCharWidth;
  m_nTitleLines = static_cast<int32_t>(title.size());
  int32_t width = 0;
  for (const std::string& line : title) width = std::max(width, dc.GetTextExtent(line).cx);
  return title.empty() ? 0 : width + 2 * m_nCharWidth;
}

void CQvEchoLegend::MeasureCircleDiagram(plat::DC& dc, const std::string (&labels)[3],
                                         int32_t members, int32_t c, bool withLabels) {
  // Circles of 10 x c tenths of a millimetre, margins wide enough for the labels beside.
  const int32_t cw = m_nCharWidth;
  // The two upper circles, each 10c wide and shifted by 5c, span 15c. The third label is centred
  // below them, so half of what it exceeds 15c by, rounded up, goes to each margin.
  m_nLeftMargin = m_nRightMargin = cw;
  m_nThirdLabelWidth = 0;
  if (withLabels) {
    if (members == 3) {
      m_nThirdLabelWidth = dc.GetTextExtent(labels[2]).cx;
      m_nLeftMargin = m_nRightMargin = std::max(cw, cw + (m_nThirdLabelWidth - c * 15 + 1) / 2);
    }
    // The outer labels may run 5c into their circles, up to where the other circle begins; only
    // the excess widens the margin. With c 20, a character width of 20 and a first label of 150,
    // the margin is 20 + 150 - 100 = 70, and the label spans 20 to 170, where the second circle
    // starts.
    m_nLeftMargin = std::max(m_nLeftMargin, cw + dc.GetTextExtent(labels[0]).cx - c * 5);
    m_nRightMargin = std::max(m_nRightMargin, cw + dc.GetTextExtent(labels[1]).cx - c * 5);
  }
  m_nRowWidth = c * 15 + m_nLeftMargin + m_nRightMargin;
}

void CQvEchoLegend::Measure(plat::DC& dc) {
  const CRadarData& run = *m_pRun;
  const int32_t titleWidth = MeasureTitle(dc, SplitTitle(TitleText()));
  m_nBandRows = CountBandRows(run, &m_nBandChars);
  const bool labels = run.LegendShowLabel != 0;
  int32_t rows = 0;
  if (run.IsGroupDisplay()) {
    const CRadarDisplayList& g = run.m_GroupList;
    std::string longest;
    // The longest label is chosen by the same display type that DrawGroupRows uses to pick its
    // texts; the two must stay in step or labels would run into the boxes.
    switch (run.CumulativeType) {
      case 0:
        longest = g.GetLongestNumberLabel();
        break;
      case 1:
        longest = g.GetLongestListLabel();
        break;
      case 3:
        longest = g.GetLongestLabel(true);
        break;
      default:
        longest = g.GetLongestLabel(false);
        break;
    }
    // A row is a margin, the label, a gap and another margin, each of the three spaces one
    // character wide, plus the colour box of 100 units.
    m_nRowWidth = (labels ? dc.GetTextExtent(longest).cx : 0) + 3 * m_nCharWidth + 100;
    rows = g.CountDisplayed(false);
  } else {
    // A string of nines as long as the band character count stands in for the widest band label.
    // The clamp keeps the length within the twelve nines available.
    const std::string nines =
        std::string("999999999999").substr(0, size_t(std::clamp(m_nBandChars, 0, 12)));
    m_nRowWidth = (labels ? dc.GetTextExtent(nines).cx : 0) + 3 * m_nCharWidth + 100;
    rows = m_nBandRows;
  }
  m_nWidth = std::max(titleWidth, m_nRowWidth);
  // The extra line is shared as half a line above the title and half a line below the last row.
  m_nHeight = (m_nTitleLines + rows + 1) * m_nLineHeight;
  // For the circle diagram the row width and height worked out so far are replaced; the title
  // measurements remain in use.
  if (!IsCircleDiagram()) return;
  const int32_t c = CircleSize();
  const bool three = run.NoOfRadars == 3;
  const std::string names[3] = {CircleLabel(0), CircleLabel(1), three ? CircleLabel(2) : ""};
  MeasureCircleDiagram(dc, names, three ? 3 : 2, c, labels);
  m_nWidth = std::max(titleWidth, m_nRowWidth);
  // One and a half lines separate the title from the circles, matching the top that Render passes
  // on. A third circle hangs 4.5c below the others, for which 5c is reserved.
  m_nHeight = (2 * m_nTitleLines + 3) * m_nLineHeight / 2 + c * 10 + (three ? c * 5 : 0);
}

// The group count must cover every combination of the radars, 3 for two and 7 for three, because
// the diagram reads group indices up to 2 or 6 without further checks.
bool CQvEchoLegend::IsCircleDiagram() const {
  return m_pRun && m_pRun->IsGroupDisplay() && m_pRun->CumulativeType == 4 &&
         (m_pRun->NoOfRadars == 2 || m_pRun->NoOfRadars == 3) &&
         m_pRun->m_GroupList.GetGroupCount() >= (m_pRun->NoOfRadars == 3 ? 7 : 3);
}

int32_t CQvEchoLegend::CircleSize() const {
  // Kept to the legend page's range: a file's value must not size a huge bitmap.
  return std::clamp(m_pRun->CircleSize, 5, 100);
}

std::string CQvEchoLegend::CircleLabel(int32_t radar) const {
  const CRadarDisplayList& g = m_pRun->m_GroupList;
  if (radar >= g.GetGroupCount()) return {};
  if (m_pRun->CumulativeType == 0) return g.GetNumberLabel(radar);
  if (m_pRun->CumulativeType == 1) return g.GetListLabel(radar);
  return g.GetLabelLine(radar, 0, false);
}

namespace {

struct Disc {
  double x, y, r;  // centre and radius, legend units
};

// The boundary of the region common to the discs, as a polygon: each disc's points that
// lie inside all the others, ordered round their mean (the region is convex).
std::vector<plat::Point> Common(const std::vector<Disc>& discs) {
  std::vector<std::pair<double, double>> pts;
  constexpr int kSteps = 180;
  for (size_t i = 0; i < discs.size(); ++i)
    for (int k = 0; k < kSteps; ++k) {
      // Each circle is sampled every 2 degrees, so the corners of the region are the nearest
      // samples rather than the exact crossings.
      const double a = 2 * M_PI * k / kSteps;
      const double x = discs[i].x + discs[i].r * std::cos(a),
                   y = discs[i].y + discs[i].r * std::sin(a);
      bool inside = true;
      for (size_t j = 0; j < discs.size() && inside; ++j)
        if (j != i) inside = std::hypot(x - discs[j].x, y - discs[j].y) <= discs[j].r;
      if (inside) pts.emplace_back(x, y);
    }
  std::vector<plat::Point> out;
  // Fewer than three points make no polygon; the empty result tells the caller to fill nothing.
  if (pts.size() < 3) return out;
  double mx = 0, my = 0;
  for (const auto& p : pts) mx += p.first, my += p.second;
  mx /= double(pts.size()), my /= double(pts.size());
  // Because the region is convex, its mean lies inside and the angle about it grows steadily along
  // the boundary. Without the sort the points would stay grouped by disc and the polygon could
  // cross itself.
  std::sort(pts.begin(), pts.end(), [&](const auto& a, const auto& b) {
    return std::atan2(a.second - my, a.first - mx) < std::atan2(b.second - my, b.first - mx);
  });
  for (const auto& p : pts)
    out.push_back(
        {static_cast<int>(std::lround(p.first)), static_cast<int>(std::lround(p.second))});
  return out;
}

}  // namespace

void CQvEchoLegend::DrawCircles(plat::DC& dc, int32_t top) {
  DrawCircleDiagram(dc, top, m_pRun->m_GroupList, m_pRun->NoOfRadars == 3 ? 3 : 2, CircleSize());
}

// Apart from the left margin, all input comes from the arguments, so MeasureCircleDiagram must
// have run with the same c and number of members. The painting order matters: single circles,
// pairs, the region common to all, hatches, and outlines last.
void CQvEchoLegend::DrawCircleDiagram(plat::DC& dc, int32_t top, const CRadarDisplayList& g,
                                      int32_t members, int32_t c) {
  const int32_t D = 10 * c, m = m_nLeftMargin;
  const bool three = members == 3;
  const int32_t radars = three ? 3 : 2;
  // Bounding squares' top-left corners, y up.
  const int32_t cx[3] = {m, m + D / 2, m + D / 4};
  // Centres 5c apart sideways with the third about 4.5c lower come close to an equilateral
  // triangle: with c 20 the offsets are 100 across and 90 down.
  const int32_t cy[3] = {top, top, top - 90 * c / 20};
  std::vector<Disc> discs;
  for (int32_t k = 0; k < radars; ++k) discs.push_back({cx[k] + D / 2.0, cy[k] - D / 2.0, D / 2.0});
  // The style holds the kind times 256 plus the hatch number in its low byte: 515 is 2 * 256 + 3,
  // a hatch with number 3.
  auto hatched = [&](int32_t k) { return g.Style[k] / 256 == 2; };
  auto colour = [&](int32_t group) {
    return static_cast<plat::ColorRef>(g.GetBlendedColour(group));
  };
  // Without a pen the fills get no borders, which would otherwise remain visible inside the
  // overlaps.
  const plat::Pen oldPen = dc.SelectPen(plat::StockPen(plat::NULL_PEN));
  for (int32_t k = 0; k < radars; ++k) {
    // A hatched radar starts as plain white; its lines are laid on later so that they also cross
    // the overlap colours.
    dc.SelectBrush({plat::BS_SOLID, hatched(k) ? plat::Rgb(255, 255, 255) : colour(k), 0});
    dc.Ellipse(cx[k], cy[k], cx[k] + D, cy[k] - D);
  }
  auto fill = [&](const std::vector<Disc>& set, int32_t group) {
    const std::vector<plat::Point> p = Common(set);
    if (p.empty()) return;
    dc.SelectBrush({plat::BS_SOLID, colour(group), 0});
    dc.Polygon(p.data(), static_cast<int>(p.size()));
  };
  if (three) {
    // Groups by size then mask: 1+2 is group 4, 1+3 group 5, 2+3 group 6, all three 7.
    fill({discs[0], discs[1]}, 3);
    fill({discs[1], discs[2]}, 5);
    fill({discs[2], discs[0]}, 4);
    // The region common to all three lies within each pair's region, so it has to be painted after
    // them.
    fill(discs, 6);
  } else {
    fill(discs, 2);
  }
  // With a transparent background only the hatch lines are painted, and the overlap colours stay
  // visible between them.
  const int oldMode = dc.SetBkMode(plat::TRANSPARENT);
  for (int32_t k = 0; k < radars; ++k) {
    if (!hatched(k)) continue;
    dc.SelectBrush({plat::BS_HATCHED, colour(k), std::clamp(g.Style[k] & 255, 0, 5)});
    dc.Ellipse(cx[k], cy[k], cx[k] + D, cy[k] - D);
  }
  dc.SetBkMode(oldMode);
  dc.SelectPen({plat::PS_SOLID, 0, 0});
  // The null brush keeps the outlines from covering the fills. It stays selected on return, and
  // the border that Render draws at the end relies on it.
  dc.SelectBrush(plat::StockBrush(plat::NULL_BRUSH));
  for (int32_t k = 0; k < radars; ++k) dc.Ellipse(cx[k], cy[k], cx[k] + D, cy[k] - D);
  dc.SelectPen(oldPen);
}

void CQvEchoLegend::DrawCircleLabels(plat::DC& dc, int32_t top) {
  if (!m_pRun->LegendShowLabel) return;
  const bool three = m_pRun->NoOfRadars == 3;
  const std::string names[3] = {CircleLabel(0), CircleLabel(1), three ? CircleLabel(2) : ""};
  DrawCircleTexts(dc, top, names, three ? 3 : 2, CircleSize());
}

void CQvEchoLegend::DrawCircleTexts(plat::DC& dc, int32_t top, const std::string (&labels)[3],
                                    int32_t members, int32_t c) {
  const int32_t D = 10 * c, m = m_nLeftMargin, line = m_nLineHeight;
  // The text is centred on a line a quarter of the diameter below the top. With c 20 and a line
  // height of 40 it starts at top + 20 - 50 = top - 30 and ends at top - 70, with its middle at
  // top - 50.
  const int32_t y1 = top + line / 2 - D / 4;
  const int oldMode = dc.SetBkMode(plat::TRANSPARENT);
  dc.TextOut(m_nCharWidth, y1, labels[0]);
  dc.TextOut(m + D, y1, labels[1]);
  // The third label is centred on the third circle, in the part below the other two. With c 20 and
  // a line height of 40 it starts at top - 30 + 40 - 86 - 150 = top - 226, while the upper circles
  // end at top - 200.
  if (members == 3)
    dc.TextOut(m + 30 * c / 4 - m_nThirdLabelWidth / 2,
               y1 + line - (D / 2) * 866 / 1000 - 30 * c / 4, labels[2]);
  dc.SetBkMode(oldMode);
}

void CQvEchoLegend::DrawTitle(plat::DC& dc, const std::vector<std::string>& title) {
  int32_t y = -m_nLineHeight / 2;
  const unsigned align = dc.SetTextAlign(plat::TA_CENTER | plat::TA_TOP);
  for (const std::string& line : title) {
    dc.TextOut(m_nWidth / 2, y, line);
    y -= m_nLineHeight;
  }
  dc.SetTextAlign(align);
}

// Draws one row and moves y down to the next. A null text leaves the label out but keeps the box
// in place, and the optional hatch is called after the box has its colour.
void CQvEchoLegend::DrawKeyRow(plat::DC& dc, int32_t& y, const std::string* text,
                               plat::ColorRef colour,
                               const std::function<void(const plat::Rect&)>& hatch) {
  // When the title is wider than the rows, they are centred below it. With a legend width of 600,
  // a row width of 400 and a character width of 20 the margin is 120, so the box spans 380 to 480.
  const int32_t margin = m_nCharWidth + (m_nWidth - m_nRowWidth) / 2;
  if (text) dc.TextOut(margin, y, *text);
  const int32_t right = m_nWidth - margin;
  // The box takes the middle eight tenths of the line, which leaves a gap between the boxes of
  // neighbouring rows.
  const int32_t top = y - m_nLineHeight / 10, bottom = y - m_nLineHeight * 9 / 10;
  const plat::Rect box{right - 100, top, right, bottom};
  dc.FillSolidRect(box, colour);
  if (hatch) hatch(box);
  y -= m_nLineHeight;
}

void CQvEchoLegend::DrawGroupRows(plat::DC& dc, int32_t& y, const CRadarDisplayList& g,
                                  int32_t type, bool labels, bool memberLines) {
  const int32_t margin = m_nCharWidth + (m_nWidth - m_nRowWidth) / 2;
  for (int32_t k = 0; k < g.GetGroupCount() && k < static_cast<int32_t>(g.Show.size()); ++k) {
    if (!g.Show[k]) continue;
    const std::string text = type == 0   ? g.GetNumberLabel(k)
                             : type == 1 ? g.GetListLabel(k)
                                         : g.GetLabelLine(k, 0, type == 3);
    const bool hatchedSingle = g.Size[k] == 1 && g.Style[k] / 256 == 2;
    // Each hatched member of the group lays its hatch over the box: opaque on white for
    // the group's own member, transparent for the others.
    auto hatch = [&](const plat::Rect& box) {
      for (int32_t r = 0; r < g.GetGroupCount() && r < static_cast<int32_t>(g.Mask.size()); ++r) {
        // Only groups of a single radar carry a hatch of their own, and a shared mask bit tells
        // that the radar belongs to this group: a group with mask 3 takes the hatches of masks 1
        // and 2.
        if (g.Size[r] != 1 || g.Style[r] / 256 != 2 || (g.Mask[r] & g.Mask[k]) == 0) continue;
        dc.SetBkColor(plat::Rgb(255, 255, 255));
        const int oldMode = dc.SetBkMode(r == k ? plat::OPAQUE : plat::TRANSPARENT);
        dc.FillRect(box,
                    plat::Brush{plat::BS_HATCHED, static_cast<plat::ColorRef>(g.GetBlendedColour(r)),
                                std::clamp(g.Style[r] & 255, 0, 5)});
        dc.SetBkMode(oldMode);
      }
    };
    DrawKeyRow(dc, y, labels ? &text : nullptr,
               hatchedSingle ? plat::Rgb(255, 255, 255)
                             : static_cast<plat::ColorRef>(g.GetBlendedColour(k)),
               hatch);
    if (!memberLines || g.Size[k] < 2) continue;
    for (int32_t line = 1; line < g.Size[k]; ++line) {
      if (labels) dc.TextOut(margin, y, g.GetLabelLine(k, line, true));
      y -= m_nLineHeight;
    }
  }
}

// Draws with the sizes that Measure left behind. The pen and null brush selected here serve the
// border at the end.
void CQvEchoLegend::Render(plat::DC& dc) {
  const CRadarData& run = *m_pRun;
  dc.SetTextColor(run.m_LegendFont.m_crColour);
  dc.SetBkMode(plat::TRANSPARENT);
  dc.SelectPen({plat::PS_SOLID, 0, 0});
  dc.SelectBrush(plat::StockBrush(plat::NULL_BRUSH));
  DrawTitle(dc, SplitTitle(TitleText()));
  // Half a line of space and the title lie above the first row.
  int32_t y = -m_nLineHeight / 2 - m_nTitleLines * m_nLineHeight;
  if (IsCircleDiagram()) {
    const int32_t top = -(m_nTitleLines * m_nLineHeight + 3 * m_nLineHeight / 2);
    DrawCircles(dc, top);
    DrawCircleLabels(dc, top);
  } else if (run.IsGroupDisplay()) {
    DrawGroupRows(dc, y, run.m_GroupList, run.CumulativeType, run.LegendShowLabel != 0, false);
  } else {
    for (int32_t b = 0; b < std::clamp(run.NoOfCeilings, 0, CRadarData::kMaxCeilings); ++b) {
      int32_t from, to, r, gr, bl;
      // Skipped bands take no row. The legend's height comes from CountBandRows, so a change to
      // this condition has to match that count.
      if (!GetBandInfo(run, b, &from, &to, &r, &gr, &bl) || to <= 0) continue;
      char text[64];
      std::snprintf(text, sizeof text, "%ld to %ld", static_cast<long>(from),
                    static_cast<long>(to));
      const std::string label = text;
      DrawKeyRow(dc, y, run.LegendShowLabel ? &label : nullptr, plat::Rgb(r, gr, bl));
    }
  }
  // The border comes last and is not filled, so it leaves the content intact; the height is
  // negated because y points upwards.
  dc.Rectangle(0, 0, m_nWidth, -m_nHeight);
}

// Keeps pointers, not copies: Draw reads the position through them and a drag writes it back, so
// the region and both coordinates must outlive their use here.
void CQvEchoLegend::SetPlacement(const CMapRegion* region, int32_t* west, int32_t* north) {
  m_pRegion = region;
  m_pWest = west;
  m_pNorth = north;
}

// The measure callback must set the legend's width and height, as the bitmap is sized from them.
// Both passes use the same mapping and font, so text measured in the first fits in the second.
bool CQvEchoLegend::RenderBitmap(const plat::LogFont* font, int32_t ppi,
                                 const std::function<void(plat::DC&)>& measure,
                                 const std::function<void(plat::DC&)>& render) {
  if (ppi <= 0) return false;
  {
    // Text can only be measured on a device, and one pixel is enough as nothing is drawn on it.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    plat::DC dc(&painter, 96, 96);
    LegendMapping(dc, ppi);
    if (font) dc.SelectFont(*font);
    measure(dc);
  }
  // The products are formed in 64 bits so that a large legend cannot overflow before the limit is
  // checked. The extra pixel makes room for the border at the far edge: 508 units at 96 ppi give
  // 192 + 1 pixels. A measured size that yields no more than that one pixel is refused.
  const int64_t w = int64_t{m_nWidth} * ppi / 254 + 1, h = int64_t{m_nHeight} * ppi / 254 + 1;
  if (w < 2 || h < 2 || w > kMaxSide || h > kMaxSide) return false;
  if (!m_Bitmap.CreateImage(24, static_cast<int32_t>(w), static_cast<int32_t>(h), 1)) return false;
  m_nBitmapPixPerInch = ppi;
  DrawOnImage(m_Bitmap, [&](plat::DC& dc) {
    LegendMapping(dc, ppi);
    if (font) dc.SelectFont(*font);
    render(dc);
  });
  return true;
}

bool CQvEchoLegend::SaveBitmap(const std::string& path, int32_t ppi, int32_t exportScale) {
  if (m_Bitmap.IsNull() || !m_pWest || !m_pNorth || ppi <= 0) return false;
  // The embedded georeference block of older images is not wanted in an export.
  uint8_t* block = m_Bitmap.GetRow(0);
  if (std::memcmp(block, "*WORLDCM", 8) == 0 || std::memcmp(block, "*KELMOR*", 8) == 0)
    std::memset(block, 0xFF, 32);
  const int32_t w = m_Bitmap.GetWidth(), h = m_Bitmap.GetHeight();
  // At a scale of 1:50000 and 254 ppi a pixel covers 50000 * 0.0254 / 254 = 5 metres. Without a
  // scale each pixel counts as one metre.
  const double metresPerPixel = exportScale > 0 ? exportScale * 0.0254 / ppi : 1.0;
  const double west = *m_pWest, north = *m_pNorth;
  m_Bitmap.SetWorldFromEdges(west, north, west + w * metresPerPixel, north - h * metresPerPixel);
  // GIF holds 8 bits only: the legend goes as an adaptive-palette copy.
  if (GetImageFileType(path) == 3) {
    CDIBWorld reduced;
    return reduced.CopyFrom(m_Bitmap) && reduced.SaveDIB(path) && reduced.WriteWorldFile(path);
  }
  // The world file is written only once the image has been saved, and success needs both.
  return m_Bitmap.SaveDIB(path) && m_Bitmap.WriteWorldFile(path);
}

bool CQvEchoLegend::Build(const CRadarData* run, const CMapRegion* region, int32_t mode,
                          const std::string& exportPath, int32_t exportScale) {
  // The old bitmap goes first, so after a failed build Draw finds none and shows nothing rather
  // than an outdated legend.
  m_Bitmap.DestroyImage();
  // The run is kept by pointer and must outlive the legend's use of it. Constness is dropped
  // because dragging the legend writes its new position into the run.
  m_pRun = const_cast<CRadarData*>(run);
  SetPlacement(region, run ? &m_pRun->LegendWest : nullptr, run ? &m_pRun->LegendNorth : nullptr);
  if (!run || !region) return false;
  // Mode 0 takes the legend's own resolution, 1 takes 254 ppi, at which a pixel is exactly one
  // unit, and other values are the resolution itself; RenderBitmap refuses those of zero or below.
  const int32_t ppi = mode == 0 ? m_nPixPerInch : mode == 1 ? 254 : mode;
  if (!RenderBitmap(run->m_LegendFont.GetFont(), ppi, [this](plat::DC& dc) { Measure(dc); },
                    [this](plat::DC& dc) { Render(dc); }))
    return false;
  return exportPath.empty() || SaveBitmap(exportPath, ppi, exportScale);
}

// A map's logical unit is a tenth of a millimetre, as the legend's are: the bitmap covers its
// own size in them, whatever the resolution it was rendered at or the device it goes to.
plat::Size CQvEchoLegend::LogicalSize() const {
  // The lower limit of 1 prevents a division by zero, and adding half the divisor rounds to the
  // nearest unit: 193 pixels at 96 ppi give 511.
  const int64_t ppi = std::max(1, m_nBitmapPixPerInch);
  return {static_cast<int32_t>((int64_t{m_Bitmap.GetWidth()} * 254 + ppi / 2) / ppi),
          static_cast<int32_t>((int64_t{m_Bitmap.GetHeight()} * 254 + ppi / 2) / ppi)};
}

void CQvEchoLegend::KeepInside(int32_t& x, int32_t& y) const {
  const MapRect e = m_pRegion->GetLogicalExtent();
  const plat::Size s = LogicalSize();
  // The position is the legend's top-left corner. On a map from 0 to 2000 a legend 511 wide asked
  // for at 1800 moves to 1489. If it is larger than the map, the outer max and min let the left
  // and top edges win, so the title stays in view.
  x = std::max(e.left, std::min(x, e.right - s.cx));
  y = std::min(e.top, std::max(y, e.bottom + s.cy));
}

void CQvEchoLegend::Draw(plat::DC& dc) {
  if (!m_pWest || !m_pNorth || !m_pRegion || m_Bitmap.IsNull()) return;
  const double mpu = m_pRegion->GetMetresPerUnit();
  // Written as a negation so that a value that is not a number is refused as well as zero and
  // negative ones.
  if (!(mpu > 0)) return;
  const MapRect e = m_pRegion->GetLogicalExtent();
  int32_t x =
      static_cast<int32_t>(std::lround((*m_pWest - m_pRegion->GetOriginX()) / mpu));
  int32_t y =
      static_cast<int32_t>(std::lround((*m_pNorth - m_pRegion->GetOriginY()) / mpu));
  // The inner max and min keep the limits in order even for an inverted extent, as std::clamp
  // requires.
  x = std::clamp(x, e.left, std::max(e.left, e.right));
  y = std::clamp(y, std::min(e.bottom, e.top), e.top);
  KeepInside(x, y);
  const plat::Size s = LogicalSize();
  plat::Point corner[2] = {{x, y}, {x + s.cx, y - s.cy}};
  dc.LPtoDP(corner, 2);
  // Kept in device pixels as the legend's place on the screen, from which StoreDraggedPosition
  // starts. The shift into the map is not written back to the stored position, so drawing alone
  // never changes the run.
  m_rect = plat::Rect{corner[0].x, corner[0].y, corner[1].x, corner[1].y};
  StretchTo(m_Bitmap, dc, DIBRect{x, y, x + s.cx, y - s.cy},
            DIBRect{0, 0, m_Bitmap.GetWidth(), m_Bitmap.GetHeight()});
}

// Reverses the conversion in Draw, so the context needs the same mapping as when the legend was
// drawn. The corner is brought inside the map before it is stored. With 2.5 metres per unit and an
// origin of 1000, x 1488 is stored as 4720.
void CQvEchoLegend::StoreDraggedPosition(plat::DC& dc) {
  if (!m_pWest || !m_pNorth || !m_pRegion) return;
  plat::Point p{m_rect.left, m_rect.top};
  dc.DPtoLP(&p, 1);
  KeepInside(p.x, p.y);
  const double mpu = m_pRegion->GetMetresPerUnit();
  *m_pWest = static_cast<int32_t>(std::lround(p.x * mpu + m_pRegion->GetOriginX()));
  *m_pNorth = static_cast<int32_t>(std::lround(p.y * mpu + m_pRegion->GetOriginY()));
}
