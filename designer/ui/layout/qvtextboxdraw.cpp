/*
 * Lays out a text box in tenths of a millimetre, renders it into an image and stretches that image
 * onto the map, centred on its location. Prepare settles the style, measures the text on a
 * one-pixel probe image and then paints the real image with the same mapping and font. Draw relies
 * on the location, region, size and image that Prepare left behind, so Prepare has to come first
 * and both objects must still exist. Each Draw also stores the box's extent in the location, in
 * metres relative to its position. SetNewTextBoxExtent does the same from sample text, without
 * rendering.
 */
#include "designer/ui/layout/qvtextboxdraw.h"

#include "datadocs/layout/location.h"
#include "foundation/geometry/mapregion.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Colours carry red in the low byte and blue in the high one.
constexpr uint32_t kFrameRed = 0x0000FF, kFrameBlue = 0xFF0000;

// The result has at least one entry: empty text gives one empty line, and a separator at the end
// adds an empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
  // Lines are separated by a backslash and an n; a real line feed stays in its line.
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 2;
  }
  lines.push_back(text.substr(from));
  return lines;
}

// The memory context's mapping: a tenth of a millimetre a unit, y upwards, origin top left.
void TenthMillimetres(plat::DC& dc, int32_t ppi) {
  dc.SetMapMode(plat::MM_ANISOTROPIC);
  // An inch is 254 units and maps to ppi pixels. The negative viewport height turns y upwards, so
  // positions inside the box have negative y.
  dc.SetWindowExt(254, 254);
  dc.SetViewportExt(ppi, -ppi);
}

// Beyond a scale of 10000 the font shrinks in proportion: a height of 40 becomes 16 at 25000. Up
// to that scale, or with a fixed size, it stays as it is. The sign of the scale is ignored, and
// the product is formed in 64 bits so that it cannot overflow.
plat::LogFont ScaledFont(const CQVTextBox& box, int32_t scale) {
  plat::LogFont font = box.m_font;
  const int32_t S = scale < 0 ? -scale : scale;
  if (!box.m_nFixedSize && S > 10000)
    font.lfHeight = static_cast<int32_t>(static_cast<int64_t>(font.lfHeight) * 10000 / S);
  return font;
}

// The reverse of LogicalPoint for one coordinate, apart from rounding: 3 units at 2.5 m are 7.5 m,
// stored as 8 plus the origin.
int32_t ToMap(int32_t logical, int32_t origin, double perUnit) {
  return static_cast<int32_t>(logical * perUnit + 0.5) + origin;
}

// Puts the edges in order first, with top the larger y, then stores them as offsets from the
// location. Region and location must not be null.
void StoreExtent(CLocation* loc, const CMapRegion* region, plat::Rect r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.bottom > r.top) std::swap(r.top, r.bottom);
  const double s = region->GetMetresPerUnit();
  loc->m_rect.left = ToMap(r.left, region->GetOriginX(), s) - loc->m_nEasting;
  loc->m_rect.right = ToMap(r.right, region->GetOriginX(), s) - loc->m_nEasting;
  loc->m_rect.top = ToMap(r.top, region->GetOriginY(), s) - loc->m_nNorthing;
  loc->m_rect.bottom = ToMap(r.bottom, region->GetOriginY(), s) - loc->m_nNorthing;
}

// Metres to whole map units: easting 1500 with origin 1000 and 2.5 m a unit gives 200.
plat::Point LogicalPoint(const CMapRegion* region, int32_t easting, int32_t northing) {
  const double s = region->GetMetresPerUnit();
  return {static_cast<int32_t>(std::lround((easting - region->GetOriginX()) / s)),
          static_cast<int32_t>(std::lround((northing - region->GetOriginY()) / s))};
}

}  // namespace

// The context must already have its mapping and font, as every size is read from it. Empty text is
// replaced by a numbered placeholder in m_strText only, so the box itself stays empty.
void CQVTextBoxDraw::Measure(plat::DC* dc) {
  const plat::TextMetric tm = dc->GetTextMetrics();
  m_nLineHeight = tm.tmHeight + tm.tmExternalLeading;
  m_nAveCharWidth = tm.tmAveCharWidth;
  m_strText = m_box.m_strText;
  if (m_strText.empty()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Text Box %d", m_pLocation ? m_pLocation->m_nIdent : 0);
    m_strText = buf;
  }
  const std::vector<std::string> lines = SplitLines(m_strText);
  m_nLines = static_cast<int32_t>(lines.size());
  m_nWidest = 0;
  for (const std::string& line : lines) m_nWidest = std::max(m_nWidest, dc->GetTextExtent(line).cx);
  m_nWidth = 6 * m_box.m_nBorderWeight + 2 * m_nAveCharWidth + m_nWidest;
  m_nHeight = 6 * m_box.m_nBorderWeight + m_nLines * m_nLineHeight + m_nLineHeight / 2;
}

void CQVTextBoxDraw::Prepare(bool selected, CLocation* location, const CQVTextBox& defaultBox,
                             const CMapRegion* region, int32_t scale) {
  // Clearing the image first means that Draw does nothing if this call returns early.
  m_image = QImage();
  m_pLocation = location;
  m_pRegion = region;
  // A first object of another type counts as no text box, and the default is used.
  m_pStored = location ? dynamic_cast<CQVTextBox*>(location->m_objectList.GetAt(0)) : nullptr;
  if (m_pStored) {
    if (!m_pStored->m_nOverride) {
      // Every value of the default style but the text and ident.
      const std::string text = m_pStored->m_strText;
      const int32_t ident = m_pStored->m_nIdent;
      // The box's own coordinates survive the style copy as well, because Draw starts the pointer
      // there.
      const int32_t east = m_pStored->m_nEasting, north = m_pStored->m_nNorthing;
      *m_pStored = defaultBox;
      m_pStored->m_strText = text;
      m_pStored->m_nIdent = ident;
      m_pStored->m_nEasting = east;
      m_pStored->m_nNorthing = north;
      // The default may carry an override mark of its own. Clearing it keeps this box following
      // the default at the next Prepare. The copy changes the object in the location, not just
      // m_box.
      m_pStored->m_nOverride = 0;
    }
    m_box = *m_pStored;
  } else {
    m_box = defaultBox;
  }
  // Measuring needs a device of the rendering resolution.
  QImage probe(1, 1, QImage::Format_RGB32);
  probe.setDotsPerMeterX(static_cast<int>(std::lround(m_nPixPerInch / 0.0254)));
  probe.setDotsPerMeterY(static_cast<int>(std::lround(m_nPixPerInch / 0.0254)));
  plat::Size pixels;
  {
    QPainter painter(&probe);
    plat::DC dc(&painter, m_nPixPerInch, m_nPixPerInch);
    TenthMillimetres(dc, m_nPixPerInch);
    dc.SelectFont(ScaledFont(m_box, scale));
    Measure(&dc);
    pixels = dc.Map().LPtoDP(plat::Size{m_nWidth, m_nHeight});
  }
  if (pixels.cx <= 0 || pixels.cy <= 0) return;
  m_image = QImage(pixels.cx, pixels.cy, QImage::Format_RGB32);
  m_image.setDotsPerMeterX(probe.dotsPerMeterX());
  m_image.setDotsPerMeterY(probe.dotsPerMeterY());
  const uint32_t fill = m_box.m_nFillColour;
  m_image.fill(QColor(fill & 0xFF, (fill >> 8) & 0xFF, (fill >> 16) & 0xFF));
  QPainter painter(&m_image);
  plat::DC dc(&painter, m_nPixPerInch, m_nPixPerInch);
  // Mapping and font must match those of the measuring pass, or the lines would no longer fit the
  // size worked out there.
  TenthMillimetres(dc, m_nPixPerInch);
  dc.SelectFont(ScaledFont(m_box, scale));
  dc.SetTextColor(m_box.m_nColour);
  dc.SetBkColor(fill);
  dc.SetBkMode(plat::TRANSPARENT);
  dc.SetTextAlign(plat::TA_LEFT | plat::TA_TOP);
  const int32_t left = (m_nWidth - m_nWidest) / 2;
  // Starts below the border allowance and a quarter line; the half line added to the height leaves
  // another quarter at the bottom.
  int32_t top = m_nLineHeight / 4 + 3 * m_box.m_nBorderWeight;
  for (const std::string& line : SplitLines(m_strText)) {
    const int32_t w = dc.GetTextExtent(line).cx;
    dc.TextOut(left + (m_nWidest - w) * m_box.m_nJustification / 2, -top, line);
    top += m_nLineHeight;
  }
  if (m_box.m_nUseBorder || selected) {
    uint32_t colour = m_box.m_nBorderColour;
    // A selected box gets a frame even without a border. Red marks it, or blue where the border is
    // already red, so the selection stays visible.
    if (selected) colour = colour == kFrameRed ? kFrameBlue : kFrameRed;
    // At least one device pixel wide, so a border weight of 0 still shows.
    const int32_t width = std::max(3 * m_box.m_nBorderWeight,
                                   dc.Map().DPtoLP(plat::Size{1, 0}).cx);
    dc.SelectPen({plat::PS_INSIDEFRAME, width, colour});
    dc.SelectBrush(plat::StockBrush(plat::NULL_BRUSH));
    // The frame lies inside the image: half the pen in from each edge.
    const int32_t in = width / 2;
    dc.Rectangle(in, -in, m_nWidth - in, -(m_nHeight - in));
  }
}

void CQVTextBoxDraw::Draw(plat::DC* dc, double pointerScale) {
  if (!m_pLocation || !m_pRegion || m_image.isNull()) return;
  const plat::Point p = LogicalPoint(m_pRegion, m_pLocation->m_nEasting, m_pLocation->m_nNorthing);
  m_rect.left = p.x - m_nWidth / 2;
  m_rect.right = m_rect.left + m_nWidth;
  m_rect.top = p.y + m_nHeight / 2;
  m_rect.bottom = m_rect.top - m_nHeight;
  StoreExtent(m_pLocation, m_pRegion, m_rect);
  if (m_box.m_nUsePointer) {
    const plat::Point from = LogicalPoint(m_pRegion, m_box.m_nEasting, m_box.m_nNorthing);
    // The nine attachment points are numbered row by row from the top left. Number 5 gives column
    // 2 and row 1, the middle of the right edge.
    const int32_t col = m_box.m_nPointFrom % 3, row = m_box.m_nPointFrom / 3;
    const plat::Point to{m_rect.left + col * m_nWidth / 2, m_rect.top - row * m_nHeight / 2};
    const int32_t device = m_bPrinting
                               ? m_box.m_nPointerWeight * 3
                               : static_cast<int32_t>(std::lround(m_box.m_nPointerWeight * pointerScale));
    // The inner limit keeps the pointer at one device pixel or more, the outer one at one logical
    // unit after conversion.
    const int32_t width = std::max(1, dc->Map().DPtoLP(plat::Size{std::max(1, device), 0}).cx);
    const plat::Pen keep = dc->SelectPen({plat::PS_SOLID, width, m_box.m_nPointerColour});
    dc->MoveTo(from.x, from.y);
    dc->LineTo(to.x, to.y);
    dc->SelectPen(keep);
  }
  // Drawn after the pointer, so the image covers any part of the line inside the box. The negative
  // height runs downwards from the top edge.
  dc->StretchBlt(m_rect.left, m_rect.top, m_nWidth, -m_nHeight, m_image, 0, 0, m_image.width(),
                 m_image.height());
}

// Uses the sums of Measure for a single line: 3 * line / 2 is the line plus its half-line margin,
// 60 for a height of 40. The box's own text plays no part.
void CQVTextBoxDraw::SetNewTextBoxExtent(CLocation* location, const CQVTextBox& box,
                                         const CMapRegion* region, int32_t scale,
                                         int32_t pixPerInch) {
  if (!location || !region) return;
  QImage probe(1, 1, QImage::Format_RGB32);
  QPainter painter(&probe);
  plat::DC dc(&painter, pixPerInch, pixPerInch);
  TenthMillimetres(dc, pixPerInch);
  dc.SelectFont(ScaledFont(box, scale));
  const plat::TextMetric tm = dc.GetTextMetrics();
  const int32_t line = tm.tmHeight + tm.tmExternalLeading;
  const int32_t width =
      dc.GetTextExtent("Text Box 999").cx + 2 * tm.tmAveCharWidth + 6 * box.m_nBorderWeight;
  const int32_t height = 6 * box.m_nBorderWeight + 3 * line / 2;
  const plat::Point p = LogicalPoint(region, location->m_nEasting, location->m_nNorthing);
  const plat::Rect r{p.x - width / 2, p.y + height / 2, p.x - width / 2 + width,
                     p.y + height / 2 - height};
  StoreExtent(location, region, r);
}
