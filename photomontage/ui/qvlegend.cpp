/*
 * Lays out and draws the legend box by two routes. For screens and images, Prepare renders a
 * bitmap and Place then positions and stretches it; for vector devices, DrawOnDevice does
 * everything in one call. Both expand the title and run Measure, whose sizes the drawing code then
 * reads from the members. Text is measured through m_pDevice or m_pMemDC, which are set only while
 * a drawing runs and cleared afterwards. AfterTrack turns a dragged rectangle back into the
 * position that the next placing starts from.
 */
#include "photomontage/ui/qvlegend.h"

#include "foundation/ui/dibdraw.h"
#include "photomontage/output/gdevice.h"
#include "photomontage/output/replaceintext.h"
#include "platform/crt.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

// The two-character line separator of legend titles.
const std::string kLineBreak = "\\n";

// Empty pieces are kept: a text ending in a separator yields a last empty line, and an empty text
// yields one empty line.
std::vector<std::string> SplitAtLineBreaks(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(kLineBreak, start);
    if (at == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, at - start));
    start = at + kLineBreak.size();
  }
}

// The mapping of the target on another context, so both have the same logical units.
void CopyMapping(const plat::DC& target, plat::DC& dc) {
  // The mode comes first, because extents can be chosen freely only in the anisotropic mode.
  dc.SetMapMode(plat::MM_ANISOTROPIC);
  const plat::Size w = target.Map().GetWindowExt(), v = target.Map().GetViewportExt();
  dc.SetWindowExt(w.cx, w.cy);
  dc.SetViewportExt(v.cx, v.cy);
  const plat::Point o = target.Map().GetViewportOrg();
  dc.SetViewportOrg(o.x, o.y);
}

// Device pixels as logical units by the ratio of the horizontal extents.
int32_t PixelsToLogical(const plat::DC& dc, double pixels) {
  // With a window extent of 1000 over a viewport extent of 500, 10 pixels become 20 units.
  // Absolute extents keep the sign of the input, which matters for negative font heights.
  const plat::Size w = dc.Map().GetWindowExt(), v = dc.Map().GetViewportExt();
  if (v.cx == 0) return static_cast<int32_t>(pixels);
  return static_cast<int32_t>(pixels * std::abs(w.cx) / std::abs(v.cx));
}

}  // namespace

CQVLegend::CQVLegend() {
  m_rect = {};
  CreateOwnFont();
  m_pFont = &m_OwnFont;
}

CQVLegend::~CQVLegend() { Reset(); }

void CQVLegend::CreateOwnFont() {
  plat::LogFont f;
  // Heights are in tenths of a millimetre, as the divisions by 254 in Prepare and DrawOnDevice
  // show: 35 is 3.5 mm, about 9.9 points. The minus sign asks for character height rather than
  // cell height.
  f.lfHeight = -35;
  f.lfWeight = 700;
  f.lfCharSet = 0;
  f.lfOutPrecision = 1;
  f.lfClipPrecision = 2;
  f.lfQuality = 2;
  f.lfPitchAndFamily = 0x22;
  plat::SetFaceName(f, "Arial");
  m_OwnFont.SetFont(f);
}

void CQVLegend::Reset() {
  m_pBitmap.reset();
  // Takes the early exit of SetEntries, so the entry lists are emptied but m_bShowAll keeps its
  // value.
  SetEntries(0, false, false, nullptr, nullptr, nullptr, nullptr);
  m_nAlign = 1;
  m_strTitle.clear();
  m_strBitmapFile.clear();
  m_bFixedScale = false;
  m_dScale = 100.0;
  m_crText = 0;
  CreateOwnFont();
  // Drops a borrowed font without deleting it.
  m_pFont = &m_OwnFont;
  m_rectBox = {};
  m_rect = {};
}

void CQVLegend::SetEntries(int32_t count, bool, bool showAll, const int32_t* groups,
                           const std::string* names, const plat::ColorRef* pens,
                           const plat::ColorRef* fills) {
  m_strEntryNames.clear();
  m_nEntryGroups.clear();
  m_crEntryPens.clear();
  m_crEntryFills.clear();
  m_nEntries = 0;
  // Without names nothing is stored, the showAll argument included. The SetEntryPens call then
  // shrinks the style lists to zero entries as well.
  if (count <= 0 || !names) {
    SetEntryPens(nullptr, nullptr);
    return;
  }
  m_nEntries = count;
  for (int32_t i = 0; i < count; ++i) {
    m_strEntryNames.push_back(names[i]);
    m_nEntryGroups.push_back(groups ? groups[i] : 0);
    // Missing colour arrays give black outlines and white fills.
    m_crEntryPens.push_back(pens ? pens[i] : 0);
    m_crEntryFills.push_back(fills ? fills[i] : plat::Rgb(255, 255, 255));
  }
  m_bShowAll = showAll;
  // Resets all pens and fill types to 1, so the caller's own SetEntryPens has to come after
  // SetEntries, not before.
  SetEntryPens(nullptr, nullptr);
}

// An array that is given must hold at least m_nEntries values.
void CQVLegend::SetEntryPens(const int32_t* pens, const int32_t* fillTypes) {
  m_nEntryPens.assign(static_cast<size_t>(m_nEntries), 1);
  m_nEntryFills.assign(static_cast<size_t>(m_nEntries), 1);
  for (int32_t i = 0; i < m_nEntries; ++i) {
    if (pens) m_nEntryPens[i] = pens[i];
    if (fillTypes) m_nEntryFills[i] = fillTypes[i];
  }
}

// Null when no font is set or it has no record; Prepare then takes the own font and DrawOnDevice
// 12 points.
const plat::LogFont* CQVLegend::FontRecord() const {
  if (m_pFont && m_pFont->GetFont()) return m_pFont->GetFont();
  return nullptr;
}

std::string CQVLegend::ExpandText(const std::string& source) const {
  // Doubled percent signs are parked as "@@" so that neither the fields nor the date formatting
  // read them. With the run name A, "50%% %R" becomes "50@@ %R", then "50@@ A", and the last step
  // gives "50% A".
  std::string text = ReplaceInText(source, "%%", "@@");
  text = ReplaceInText(text, "%R", m_strRunName);
  text = ReplaceInText(text, "%T", m_strRunTitle);
  text = ReplaceInText(text, "%W", m_strProjectTitle);

  // Date and time directives, in chunks that never split one.
  const std::tm now = plat::LocalTime(std::time(nullptr));
  std::string dated;
  size_t start = 0;
  while (start < text.size()) {
    size_t length = text.size() - start;
    if (length > 64) {
      length = 64;
      // A chunk must not end in the percent sign that opens a directive. If the 64th character is
      // one, the cut moves back before it and any percent signs ahead of it, and they start the
      // next chunk. Stopping at 32 guarantees that the loop still advances.
      if (text[start + 63] == '%') {
        size_t end = 63;
        while (end > 32 && text[start + end - 1] == '%') --end;
        length = end;
      }
    }
    const std::string chunk = text.substr(start, length);
    const std::string expanded = plat::FormatTime(chunk.c_str(), now);
    // What would not fit a 128-byte buffer contributes nothing.
    if (expanded.size() < 128) dated += expanded;
    start += length;
  }

  std::vector<std::string> lines = SplitAtLineBreaks(dated);
  // One trailing separator adds no blank line: "A\nB\n" gives two title lines.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) joined += kLineBreak;
    joined += ReplaceInText(lines[i], "\t", "    ");
  }
  // Has to come after the date formatting, which would otherwise take the restored percent sign
  // for a directive.
  return ReplaceInText(joined, "@@", "%");
}

std::vector<std::string> CQVLegend::TitleLines(const std::string& expanded) const {
  // The splitter would return one empty line here, and the box would get a blank title row.
  if (expanded.empty()) return {};
  return SplitAtLineBreaks(expanded);
}

int32_t CQVLegend::TextWidth(const std::string& text) const {
  // The device takes precedence over the memory context. With neither set, as outside a drawing,
  // the width is 0.
  if (m_pDevice) {
    return static_cast<int32_t>(m_pDevice->GetTextWidth(text, static_cast<int32_t>(text.size())));
  }
  if (m_pMemDC) return m_pMemDC->GetTextExtent(text).cx;
  return 0;
}

void CQVLegend::MeasureFont() {
  if (m_pDevice) {
    m_nLineHeight = static_cast<int32_t>(1.6 * m_pDevice->GetTextHeight());
    m_nMargin = static_cast<int32_t>(1.6 * m_pDevice->GetTextWidth(" ", 1));
  } else if (m_pMemDC) {
    const plat::TextMetric tm = m_pMemDC->GetTextMetrics();
    m_nLineHeight = tm.tmHeight + tm.tmExternalLeading;
    m_nMargin = tm.tmAveCharWidth;
  }
}

// The font comes first, since the widths need the margin. With margin 10, swatch 90 and widest
// name 100, the entries need 30 + 90 + 100 = 220; a title 300 wide needs 320 and decides the box
// width.
void CQVLegend::Measure(const std::string& expanded) {
  MeasureFont();
  m_nSwatchWidth = TextWidth("WWWWWW");
  const std::vector<std::string> lines = TitleLines(expanded);
  m_nTitleLines = static_cast<int32_t>(lines.size());
  m_nWidth = 0;
  if (!lines.empty()) {
    int32_t widest = 0;
    for (const auto& line : lines) widest = std::max(widest, TextWidth(line));
    m_nWidth = widest + 2 * m_nMargin;
  }
  m_nWidestEntry = 0;
  int32_t shown = 0;
  for (int32_t i = 0; i < m_nEntries; ++i) {
    // Hidden entries count towards the width but not the height, so switching between all and some
    // entries changes only the number of rows.
    m_nWidestEntry = std::max(m_nWidestEntry, TextWidth(m_strEntryNames[i]));
    if (m_bShowAll || m_nEntryGroups[i] > 0) ++shown;
  }
  m_nEntriesWidth = 3 * m_nMargin + m_nSwatchWidth + m_nWidestEntry;
  m_nWidth = std::max(m_nWidth, m_nEntriesWidth);
  // Two title lines and three shown rows at line height 30 give 5 * 30 + 10 = 160.
  m_nHeight = (m_nTitleLines + shown) * m_nLineHeight + m_nLineHeight / 3;
}

void CQVLegend::Prepare(plat::DC& target) {
  // The old bitmap goes first, so after any early return Place finds none and draws nothing.
  m_pBitmap.reset();
  if (m_strTitle.empty() && m_nEntries == 0) return;

  // The bitmap's size depends on the text measures, so a one-pixel image supplies a context to
  // measure with beforehand.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  plat::DC mem(&painter, 96, 96);
  if (m_bFixedScale) {
    // Converts the scale to dots per inch: 100 means one pixel per 0.1 mm, which is 254 per inch.
    m_dResX = m_dResY = m_dScale * 2.54;
  } else {
    m_dResX = target.GetDeviceCaps(plat::LOGPIXELSX);
    m_dResY = target.GetDeviceCaps(plat::LOGPIXELSY);
  }
  CopyMapping(target, mem);

  plat::LogFont font = FontRecord() ? *FontRecord() : *m_OwnFont.GetFont();
  // From tenths of a millimetre to pixels: -35 at 96 dots per inch gives -13, and at a fixed scale
  // of 100 it gives -35. The next step turns that into logical units for the copied mapping.
  const double pixels =
      m_bFixedScale ? font.lfHeight * m_dScale / 100.0 : font.lfHeight * m_dResY / 254.0;
  font.lfHeight = PixelsToLogical(mem, static_cast<int32_t>(pixels));
  mem.SelectFont(font);
  mem.SetTextColor(m_crText);

  m_pMemDC = &mem;
  const std::string expanded = ExpandText(m_strTitle);
  Measure(expanded);

  // The box in whole device pixels; a round trip that grows it is taken.
  const plat::Size device = mem.Map().LPtoDP(plat::Size{m_nWidth, m_nHeight});
  const plat::Size back = mem.Map().DPtoLP(device);
  m_nWidth = std::max(m_nWidth, back.cx);
  m_nHeight = std::max(m_nHeight, back.cy);
  // An image needs at least one pixel each way, even if the box rounds down to nothing.
  const int32_t bw = std::max(1, device.cx), bh = std::max(1, device.cy);
  auto bitmap = std::make_unique<CDIBImage>();
  if (!bitmap->CreateImage(24, bw, bh, 1)) {
    // The context is a local object, so the pointer must not outlive this call.
    m_pMemDC = nullptr;
    return;
  }
  const std::vector<std::string> lines = TitleLines(expanded);

  DrawOnImage(*bitmap, [&](plat::DC& dc) {
    CopyMapping(target, dc);
    // The bitmap's top-left pixel is the origin.
    plat::Point origin{0, 0};
    dc.DPtoLP(&origin, 1);
    // Measure and draw through the bitmap's own context from here on.
    m_pMemDC = &dc;
    dc.SelectFont(font);
    dc.SetTextColor(m_crText);
    dc.SetBkMode(plat::TRANSPARENT);
    dc.SelectStockObject(plat::BLACK_PEN);
    dc.SelectStockObject(plat::NULL_BRUSH);
    const int32_t lh = m_nLineHeight;
    // Each row steps down before it draws, so the start lies above the box: at line height 40 it
    // is 35 above the top edge, and the first text lands 5 below it.
    int32_t y = origin.y + lh * 7 / 8;
    const int32_t x =
        origin.x + (m_nAlign == 0 ? m_nMargin : m_nAlign == 1 ? m_nWidth / 2 : m_nWidth - m_nMargin);
    for (const auto& line : lines) {
      y -= lh;
      // The alignment 0, 1 or 2 takes off none, half or all of the line's width, matching the
      // left, centre or right anchor in x.
      dc.TextOut(x - TextWidth(line) * m_nAlign / 2, y, line);
    }
    // A title wider than the entries leaves spare room; half goes to each side, which keeps names
    // and swatches together in the middle.
    const int32_t inset = (m_nWidth - m_nEntriesWidth) / 2;
    const int32_t textX = origin.x + m_nMargin + inset;
    const int32_t swatchLeft = origin.x + m_nWidth - m_nMargin - m_nSwatchWidth - inset;
    const int32_t swatchPen =
        PixelsToLogical(dc, static_cast<int32_t>(m_dResX * 0.2 / 25.4));
    auto row = [&](int32_t i) {
      y -= lh;
      if (!m_strEntryNames[i].empty()) dc.TextOut(textX, y, m_strEntryNames[i]);
      dc.SelectPen(plat::Pen{plat::PS_SOLID, swatchPen, m_crEntryPens[i]});
      dc.SelectBrush(plat::Brush{plat::BS_SOLID, m_crEntryFills[i]});
      // A tenth of the line height stays free above and below: at 40 the swatch runs from y - 4 to
      // y - 36.
      dc.Rectangle(swatchLeft, y - lh / 10, swatchLeft + m_nSwatchWidth, y - (lh - lh / 10));
    };
    if (m_bShowAll) {
      for (int32_t i = 0; i < m_nEntries; ++i) row(i);
    } else {
      // Group 1 rows come before group 2 rows, each in entry order; entries of group 0 are left
      // out.
      for (int32_t pass = 1; pass <= 2; ++pass)
        for (int32_t i = 0; i < m_nEntries; ++i)
          if (m_nEntryGroups[i] == pass) row(i);
    }
    // The frame, 0.3 mm, inside the bitmap's edge.
    const int32_t framePixels = std::max(1, static_cast<int32_t>(m_dResX * 0.3 / 25.4));
    // A pen is centred on its path, so the corners move in by half its width to keep the line
    // within the bitmap.
    const int32_t half = framePixels / 2;
    plat::Point corners[2] = {{half, half}, {bw - half, bh - half}};
    dc.DPtoLP(corners, 2);
    dc.SelectPen(plat::Pen{plat::PS_SOLID, PixelsToLogical(dc, framePixels), 0});
    // Without this the last swatch's brush would still be selected and the frame would fill the
    // whole box with it.
    dc.SelectStockObject(plat::NULL_BRUSH);
    dc.Rectangle(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  });
  m_pMemDC = nullptr;
  m_pBitmap = std::move(bitmap);
  if (!m_strBitmapFile.empty()) m_pBitmap->SaveDIB(m_strBitmapFile);
}

void CQVLegend::Place(plat::DC& target) {
  if (!m_pBitmap) return;
  // One device pixel in logical units, kept free between the box and the bounds.
  const int32_t c = std::max(1, target.Map().DPtoLP(plat::Size{1, 1}).cx);
  // The left limit is applied last and wins when the box is wider than the bounds; likewise the
  // top wins below. With bounds 0 to 1000, width 200 and c = 1, a position of 900 becomes 799.
  int32_t x = std::min(m_nPosX, m_nBoundRight - m_nWidth - c);
  x = std::max(x, m_nBoundLeft + c);
  int32_t y = std::max(m_nPosY, m_nBoundBottom + m_nHeight + c);
  y = std::min(y, m_nBoundTop - c);
  m_rectBox = plat::Rect{x, y, x + m_nWidth, y - m_nHeight};
  m_rect = m_rectBox;
  // The tracker works in device units, while m_rectBox keeps the logical ones.
  target.LPtoDP(m_rect);
  StretchTo(*m_pBitmap, target, DIBRect{x, y, x + m_nWidth, y - m_nHeight},
            DIBRect{0, 0, m_pBitmap->GetWidth(), m_pBitmap->GetHeight()});
}

void CQVLegend::DrawOnDevice(CGDevice& dev) {
  if (m_strTitle.empty() && m_nEntries == 0) return;
  m_pDevice = &dev;
  m_pMemDC = nullptr;
  const plat::LogFont* font = FontRecord();
  // Tenths of a millimetre to points: 35 gives about 9.9. The size must be on the device before
  // Measure asks it for text widths.
  double points = font ? std::fabs(font->lfHeight * 72.0 / 254.0) : 0.0;
  if (points == 0.0) points = 12.0;
  dev.m_dFontSize = points;
  dev.m_bFontChanged = 1;

  const std::string expanded = ExpandText(m_strTitle);
  Measure(expanded);
  const int32_t w = m_nWidth, h = m_nHeight, lh = m_nLineHeight;
  int32_t x0 = std::min(m_nPosX, m_nBoundRight - w);
  x0 = std::max(x0, m_nBoundLeft);
  int32_t y0 = std::max(m_nPosY, m_nBoundBottom + h);
  y0 = std::min(y0, m_nBoundTop);

  auto trace = [&](double x1, double y1, double x2, double y2) {
    dev.MoveTo(dev.MapX(x1), dev.MapY(y1));
    dev.LineTo(dev.MapX(x2), dev.MapY(y1));
    dev.LineTo(dev.MapX(x2), dev.MapY(y2));
    dev.LineTo(dev.MapX(x1), dev.MapY(y2));
    dev.LineTo(dev.MapX(x1), dev.MapY(y1));
  };
  // Fills first and outlines afterwards, so the outline stays on top. The pen goes back to 1 for
  // whatever is drawn next.
  auto filled = [&](int32_t fillType, int32_t pen, double x1, double y1, double x2, double y2) {
    dev.SetFillType(fillType);
    dev.BeginPolygon();
    dev.m_bInPolygon = 1;
    trace(x1, y1, x2, y2);
    dev.EndPolygon();
    dev.m_bInPolygon = 0;
    dev.FillPolygon();
    dev.ChangePen(std::max(1, pen));
    dev.DrawRectangle(x1, y1, x2, y2);
    dev.ChangePen(1);
  };
  dev.ChangePen(1);
  // The white box has to precede the labels and swatches, which it would otherwise cover.
  filled(CGDevice::kFillWhite, 1, x0, y0 - h, x0 + w, y0);
  dev.m_nLabelOrigin = 3;
  dev.SetLabelOrigin();

  int32_t y = y0 + lh * 5 / 8;
  const int32_t x =
      x0 + (m_nAlign == 0 ? m_nMargin : m_nAlign == 1 ? w / 2 : w - m_nMargin);
  for (const auto& line : TitleLines(expanded)) {
    y -= lh;
    dev.DrawLabelAt(x - TextWidth(line) * m_nAlign / 2, y, line);
  }
  const int32_t inset = (w - m_nEntriesWidth) / 2;
  const int32_t textX = x0 + m_nMargin + inset;
  const int32_t swatchLeft = x0 + w - m_nMargin - m_nSwatchWidth - inset;
  for (int32_t i = 0; i < m_nEntries; ++i) {
    y -= lh;
    if (!m_strEntryNames[i].empty()) dev.DrawLabelAt(textX, y, m_strEntryNames[i]);
    // At line height 40 this spans y - 28 to y + 4, the same 32 units of height as in the bitmap.
    filled(m_nEntryFills[i], m_nEntryPens[i], swatchLeft, y + lh / 10 - (lh - 2 * (lh / 10)),
           swatchLeft + m_nSwatchWidth, y + lh / 10);
  }
  // If it stayed set, the next Prepare would measure its text on this device.
  m_pDevice = nullptr;
}

void CQVLegend::AfterTrack(plat::DC& view) {
  plat::Rect box = m_rect;
  view.DPtoLP(box);
  auto shift = [&](int32_t dx, int32_t dy) {
    box.left += dx;
    box.right += dx;
    box.top += dy;
    box.bottom += dy;
  };
  // Right and bottom are corrected first, so left and top win for a box larger than the bounds.
  if (box.right > m_nBoundRight) shift(m_nBoundRight - box.right, 0);
  if (box.bottom < m_nBoundBottom) shift(0, m_nBoundBottom - box.bottom);
  if (box.left < m_nBoundLeft) shift(m_nBoundLeft - box.left, 0);
  if (box.top > m_nBoundTop) shift(0, m_nBoundTop - box.top);
  m_rectBox = box;
  m_rect = box;
  view.LPtoDP(m_rect);
  // A box resting on the right or bottom bound stores the bound itself, so it stays at that edge
  // when its size changes later. With bounds 0 to 1000 and width 200, a drag to 850 is pushed back
  // to 800 and stored as 1000, which Place moves in again.
  m_nPosX = box.right == m_nBoundRight ? m_nBoundRight : box.left;
  m_nPosY = box.bottom == m_nBoundBottom ? m_nBoundBottom : box.top;
}

void CQVLegend::GetRelativePosition(int32_t* x, int32_t* y) const {
  // 64 bits keep the differences and the product with 10000 from overflowing. A position of 500 in
  // bounds 0 to 2000 gives 2500; bounds without extent give the right and bottom ends, 10000 and
  // 0.
  const int64_t w = int64_t{m_nBoundRight} - m_nBoundLeft;
  const int64_t h = int64_t{m_nBoundTop} - m_nBoundBottom;
  *x = w == 0 ? 10000
              : static_cast<int32_t>(std::clamp<int64_t>(
                    (int64_t{m_nPosX} - m_nBoundLeft) * 10000 / w, 0, 10000));
  *y = h == 0 ? 0
              : static_cast<int32_t>(std::clamp<int64_t>(
                    (int64_t{m_nPosY} - m_nBoundBottom) * 10000 / h, 0, 10000));
}
