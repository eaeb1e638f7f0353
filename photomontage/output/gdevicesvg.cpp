/*
 * Writes plotting calls as SVG elements in twips, with y flipped to run down from the top of the
 * view box. The pen, colour and fill methods only store state, which Plot and DrawLabel repeat in
 * the style of each element. A polygon stays unfinished across Plot calls, its points attribute
 * still open and m_bElementOpen set, so EndElement has to close it before a label, clip path or
 * trailer is written.
 */
#include "photomontage/output/gdevicesvg.h"

#include "foundation/files/saturate.h"

#include <algorithm>
#include <cmath>

namespace {


// Red sits in the lowest byte, as SetPenColour packs it: 0x0000FF gives "ff0000". The buffer holds
// six digits and the terminator.
std::string Hex(uint32_t c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF,
                (c >> 16) & 0xFF);
  return buffer;
}

// Label text as character data: the mark-up characters escaped.
std::string Escape(const std::string& text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += ch;
    }
  }
  return out;
}

}  // namespace

CGDeviceSVG::CGDeviceSVG() { SetPage(6, 2, 9, 0, 0); }

CGDeviceSVG::~CGDeviceSVG() = default;

void CGDeviceSVG::SetPageExtra() {
  m_dPenScale = 5.669291338582678;
  m_dPlotOffsetX = 0.0;
  m_dPlotOffsetY = 0.0;
  // Clip numbering restarts with the page, so the first path written is PClip1 and earlier numbers
  // are not referred to.
  m_nClipCount = 0;
  // The paper as oriented, so a portrait page stands upright.
  m_nViewBoxWidth = m_nPaperWidthTw;
  m_nViewBoxHeight = m_nPaperHeightTw;
}

void CGDeviceSVG::WrittenPoint(int32_t x, int32_t y, int32_t* px, int32_t* py) const {
  // The user's adjustment in twips; a positive vertical one moves the plot up.
  const int32_t ax = SaturateToInt32(std::round(m_dHorzAdjust * 1440.0 / 25.4));
  // Millimetres to twips, 25.4 giving 1440. In a view box 16000 high, y = 1000 is written as
  // 15000, or as 13560 with that adjustment.
  const int32_t ay = SaturateToInt32(std::round(m_dVertAdjust * 1440.0 / 25.4));
  *px = x + SaturateToInt32(m_dPlotOffsetX / 0.025) + ax;
  *py = m_nViewBoxHeight - SaturateToInt32(m_dPlotOffsetY / -0.025) - y - ay;
}

std::string CGDeviceSVG::ClipStyle() const {
  // No clip path is named before one has been written.
  if (m_nClipCount <= 0) return {};
  // The leading space and closing semicolon let callers append this inside a style attribute that
  // is already open.
  return " clip-path: url(#PClip" + std::to_string(m_nClipCount) + ");";
}

void CGDeviceSVG::WriteHeader() {
  if (!m_bOpen) return;
  Write("<?xml version=\"1.0\" standalone=\"no\"?>\n");
  Write("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 20010904//EN\"\n");
  Write("\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\n");
  // Size in centimetres and view box in twips together set the scale, so coordinates need no
  // conversion.
  Writef("<svg width=\"%.2lfcm\" height=\"%.2lfcm\"\n", m_dPaperWidth, m_dPaperHeight);
  Writef("viewBox=\"0 0 %d %d\"\n", m_nViewBoxWidth, m_nViewBoxHeight);
  Write("xmlns=\"http://www.w3.org/2000/svg\">\n");
  CGDevice::WriteHeader();
}

void CGDeviceSVG::WriteTrailer() {
  if (!m_bOpen) return;
  // An unfinished polygon would otherwise swallow the closing tag into its points attribute.
  EndElement();
  Write("</svg>\n");
}

void CGDeviceSVG::SetClipWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!m_bOpen) return;
  EndElement();
  // Each window gets a new number, because elements already written keep referring to their own
  // clip path.
  ++m_nClipCount;
  int32_t px, py;
  // After the flip the larger y is the top edge: for y1 = 1000 and y2 = 3000 in a height of 16000
  // the rectangle starts at 13000 and is 2000 high.
  WrittenPoint(x1, y2, &px, &py);
  Writef("<defs>\n<clipPath id=\"PClip%d\">\n", m_nClipCount);
  Writef("<rect id=\"RClip%d\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/>\n", m_nClipCount,
         px, py, x2 - x1, y2 - y1);
  Write("</clipPath>\n</defs>\n");
}

void CGDeviceSVG::Plot(int32_t x, int32_t y) {
  if (!m_bOpen) return;
  int32_t px, py;
  WrittenPoint(x, y, &px, &py);
  // Inside a polygon the pen state is ignored: the first point opens the element with its style,
  // later ones extend the list. Once the element has been closed, further points write nothing
  // until m_bPolygonStart is set again.
  if (m_bInPolygon) {
    if (m_bPolygonStart) {
      EndElement();
      Writef("<polygon style=\"stroke: #%s; stroke-width: %d; ", Hex(m_crColour).c_str(),
             GetPenScale());
      Writef("fill: #%s;%s\"\n", Hex(m_crFill).c_str(), ClipStyle().c_str());
      Writef("points=\"%d %d", px, py);
      m_bPolygonStart = 0;
      m_bElementOpen = true;
    } else if (m_bElementOpen) {
      Writef("\n%d %d", px, py);
    }
  } else if (!m_bPenUp) {
    Writef("<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" ", m_nCurX, m_nCurY, px, py);
    Writef("style=\"stroke: #%s; stroke-width: %d;%s\"/>\n", Hex(m_crColour).c_str(),
           GetPenScale(), ClipStyle().c_str());
  }
  // Kept as written coordinates, which the next line and DrawLabel use without converting again.
  m_nCurX = px;
  m_nCurY = py;
}

void CGDeviceSVG::EndElement() {
  if (!m_bElementOpen) return;
  // The first quote ends the points attribute, the rest ends the element.
  Write("\"/>\n");
  m_bElementOpen = false;
}

void CGDeviceSVG::SetPenWidth(int32_t width) { m_nPenWidth = std::clamp(width, 1, 28); }

void CGDeviceSVG::SelectPen(int32_t pen) {
  // A pen outside 0 to 255 leaves the colour unchanged.
  if (m_bOpen && pen >= 0 && pen <= 255) m_crColour = m_crPens[pen];
}

void CGDeviceSVG::SetPenColour(int32_t pen, int32_t red, int32_t green, int32_t blue) {
  if (!m_bOpen || pen < 0 || pen > 255) return;
  m_crPens[pen] = static_cast<uint32_t>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

void CGDeviceSVG::BeginPolygon() {
  if (!m_bOpen) return;
  m_bPolygonStart = 1;
  m_bInPolygon = 1;
}

void CGDeviceSVG::ClosePolygon() {
  if (!m_bOpen) return;
  EndElement();
  m_bInPolygon = 0;
}

void CGDeviceSVG::EndPolygon() {
  if (m_bOpen) EndElement();
}

void CGDeviceSVG::SetFillType(int32_t type, int32_t, int32_t) {
  // Shadings and hatchings come out white here; only kFillBlack gives black.
  if (m_bOpen) m_crFill = type == kFillBlack ? 0x000000 : 0xFFFFFF;
}

void CGDeviceSVG::BeginFill() {
  if (!m_bOpen) return;
  m_bPolygonStart = 1;
  m_bInPolygon = 1;
}

void CGDeviceSVG::EndFill() {
  if (!m_bOpen) return;
  EndElement();
  m_bInPolygon = 0;
}

void CGDeviceSVG::DrawLabel(const std::string& text) {
  if (!m_bOpen) return;
  EndElement();
  const char* family = m_nFamily == 1 ? "monospace" : m_nFamily == 3 ? "serif" : "sans-serif";
  const char* style = m_nStyle == 2 ? "italic" : m_nStyle == 3 ? "oblique" : "normal";
  const char* weight = m_nWeight == 100   ? "100"
                       : m_nWeight == 300 ? "300"
                       : m_nWeight == 700 ? "700"
                       : m_nWeight == 900 ? "900"
                                          : "500";
  const char* decoration = m_nDecoration == 1   ? "underline"
                           : m_nDecoration == 2 ? "overline"
                           : m_nDecoration == 3 ? "line-through"
                                                : "none";
  Writef("<g style=\"font-family:%s; font-size:%.1lfpt; font-style:%s; font-weight:%s; "
         "text-decoration:%s;",
         family, m_dFontSize * 20.0, style, weight, decoration);
  const std::string c = Hex(m_crColour);
  Writef("stroke: #%s; fill: #%s;%s", c.c_str(), c.c_str(), ClipStyle().c_str());
  if (m_nVertical == 1) Write("\nwriting-mode:tb; glyph-orientation-vertical:0;");
  // Origins 1 to 3 keep the default start anchor, 4 to 6 centre the text and 7 to 9 end it at the
  // point.
  if (m_nLabelOrigin >= 4 && m_nLabelOrigin <= 6) Write("\ntext-anchor:middle;");
  if (m_nLabelOrigin >= 7 && m_nLabelOrigin <= 9) Write("\ntext-anchor:end;");
  Write("\">\n");
  int32_t x = m_nCurX, y = m_nCurY;
  // With y running down, adding moves the text below the point: size 10 adds 100 twips for the
  // middle origins and 200 for the top ones.
  if (m_nLabelOrigin == 2 || m_nLabelOrigin == 5 || m_nLabelOrigin == 8) y += SaturateToInt32(m_dFontSize * 10.0);
  if (m_nLabelOrigin == 3 || m_nLabelOrigin == 6 || m_nLabelOrigin == 9) y += SaturateToInt32(m_dFontSize * 20.0);
  if (m_dDirection != 0.0) {
    Writef("<text x=\"%d\" y=\"%d\" transform=\"rotate(%.1lf,%d,%d)\">\n", x, y, m_dDirection, x, y);
  } else {
    Writef("<text x=\"%d\" y=\"%d\">", x, y);
  }
  Write(Escape(text));
  Write("</text>\n</g>\n");
}
