/*
 * Turns plotting calls in twips into HP-GL/2 commands. Plot and SetClipWindow convert coordinates
 * to plotter units, give portrait pages a quarter turn and add the offsets, while the attribute
 * methods write their command at once, many from fields of the base class. Plot remembers the last
 * position before rotation and offsets, and enters polygon mode at the first point after
 * BeginPolygon or BeginFill.
 */
#include "photomontage/output/gdevicehpgl.h"

#include "foundation/files/saturate.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kEsc = 27;

// A plotter unit is 0.025 mm, 1016 to the inch of 1440 twips: 720 twips give 508. The half is
// added before the conversion to an integer.
int32_t ToPlotter(int32_t twips) { return SaturateToInt32(twips * 1016.0 / 1440.0 + 0.5); }

int32_t StyleCode(int32_t style) { return style == 2 ? 1 : style == 3 ? 2 : 0; }
int32_t WeightCode(int32_t weight) {
  switch (weight) {
    case 100: return -6;
    case 300: return -3;
    case 700: return 3;
    case 900: return 6;
    default: return 0;
  }
}

}  // namespace

CGDeviceHPGL::CGDeviceHPGL() { SetPage(6, 2, 9, 0, 0); }

CGDeviceHPGL::~CGDeviceHPGL() = default;

void CGDeviceHPGL::SetPageExtra() {
  m_dPenScale = 4.000000000000001;
  // Millimetres, as the division by 0.025 in WrittenPoint shows: -5.0 shifts the plot by -200
  // units.
  m_dPlotOffsetX = -5.0;
  m_dPlotOffsetY = 0.0;
  m_nFrameWidthPU = SaturateToInt32(m_nFrameWidthTw * 0.7055555555555556);
  m_nFrameHeightPU = SaturateToInt32(m_nFrameHeightTw * 0.7055555555555556);
}

void CGDeviceHPGL::WrittenPoint(int32_t x, int32_t y, int32_t* px, int32_t* py) const {
  const int32_t X = ToPlotter(x), Y = ToPlotter(y);
  // The user's adjustment moves the plot on top of the device's own offset.
  const int32_t ox = SaturateToInt32((m_dPlotOffsetX + m_dHorzAdjust) / 0.025);
  const int32_t oy = SaturateToInt32((m_dPlotOffsetY + m_dVertAdjust) / 0.025);
  // Portrait is a quarter turn, y running back along the frame's width. With a width of 10160, X =
  // 1016, Y = 2032, ox = -200 and oy = 0 the point becomes (7928, 1016).
  if (m_nOrientation == kPortrait) {
    *px = m_nFrameWidthPU - Y + ox;
    *py = X + oy;
  } else {
    *px = X + ox;
    *py = Y + oy;
  }
}

void CGDeviceHPGL::WriteHeader() {
  if (m_nFormat == kPCL) {
    Writef("%cE%c&l1O%c&l0E", kEsc, kEsc, kEsc);
    // Picture frame sizes are in decipoints, 720 to the inch, hence half the twips.
    Writef("%c*c%ldx%ldY", kEsc, static_cast<long>(m_nFrameWidthTw / 2),
           static_cast<long>(m_nFrameHeightTw / 2));
    // The cursor goes to 0,0 first because the frame is anchored at the cursor; only then does the
    // stream enter HP-GL/2.
    Writef("%c*p0x0Y%c*c0T%c%%0B", kEsc, kEsc, kEsc);
  }
  // IN resets the plotter's state, so it has to precede every other setting. WU0 makes later PW
  // widths millimetres.
  Write("IN;NP256;SP1;WU0;PW0.10;");
  Write("SC0,1,0,1,2;");
  Write("TR0;");
  // Two solid 8 by 8 patterns, number 2 all pen 0 and number 1 all pen 1, which SetFillType
  // selects with FT11.
  std::string rf = "RF2,8,8";
  for (int i = 0; i < 8; ++i) rf += ",0,0,0,0,0,0,0,0";
  rf += ";RF1,8,8";
  for (int i = 0; i < 8; ++i) rf += ",1,1,1,1,1,1,1,1";
  rf += ";";
  Write(rf);
  CGDevice::WriteHeader();
}

void CGDeviceHPGL::WriteTrailer() {
  if (m_nFormat == kPCL) Writef("%c%%0A%cE", kEsc, kEsc);
}

void CGDeviceHPGL::SetClipWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!m_bOpen) return;
  const int32_t X1 = ToPlotter(x1), Y1 = ToPlotter(y1), X2 = ToPlotter(x2), Y2 = ToPlotter(y2);
  const int32_t ox = SaturateToInt32((m_dPlotOffsetX + m_dHorzAdjust) / 0.025);
  const int32_t oy = SaturateToInt32((m_dPlotOffsetY + m_dVertAdjust) / 0.025);
  // The turn exchanges the corners: Y2 gives the smaller written x, so the window still runs from
  // lower left to upper right when y1 <= y2.
  if (m_nOrientation == kPortrait) {
    Writef("IW%ld,%ld,%ld,%ld;", static_cast<long>(m_nFrameWidthPU - Y2 + ox),
           static_cast<long>(X1 + oy), static_cast<long>(m_nFrameWidthPU - Y1 + ox),
           static_cast<long>(X2 + oy));
  } else {
    Writef("IW%ld,%ld,%ld,%ld;", static_cast<long>(X1 + ox), static_cast<long>(Y1 + oy),
           static_cast<long>(X2 + ox), static_cast<long>(Y2 + oy));
  }
}

void CGDeviceHPGL::Plot(int32_t x, int32_t y) {
  if (!m_bOpen) return;
  const int32_t X = ToPlotter(x), Y = ToPlotter(y);
  // A pen-up move to the current position is dropped; a pen-down one is still written and leaves a
  // dot.
  if (!(m_bPenUp && X == m_nCurX && Y == m_nCurY)) {
    int32_t px, py;
    WrittenPoint(x, y, &px, &py);
    Writef(m_bPenUp ? "PU%ld,%ld;" : "PD%ld,%ld;", static_cast<long>(px), static_cast<long>(py));
    m_nCurX = X;
    m_nCurY = Y;
  }
  // PM0 takes the current pen position as the first vertex, so it must follow the move there.
  if (m_bPolygonStart) {
    Write("PM0;");
    m_bPolygonStart = 0;
  }
}

void CGDeviceHPGL::SetPenWidth(int32_t width) {
  // Tenths of a millimetre: 5 writes PW0.50.
  m_nPenWidth = std::clamp(width, 1, 28);
  Writef("PW%.2f;", m_nPenWidth * 0.1);
}

void CGDeviceHPGL::SetLineType(int32_t type) {
  if (type == 1) {
    Write("LT;");
  } else {
    Writef("LT%ld;", static_cast<long>(type));
  }
}

void CGDeviceHPGL::SelectPen(int32_t pen) { Writef("SP%ld;", static_cast<long>(pen)); }

void CGDeviceHPGL::SetPenColour(int32_t pen, int32_t red, int32_t green, int32_t blue) {
  Writef("PC%ld,%ld,%ld,%ld;", static_cast<long>(pen), static_cast<long>(red),
         static_cast<long>(green), static_cast<long>(blue));
}

void CGDeviceHPGL::BeginPolygon() {
  if (m_bOpen) m_bPolygonStart = 1;
}
// PM1 closes a subpolygon and stays in polygon mode, PM2 closes and leaves it. EP and FP then work
// on the stored polygon.
void CGDeviceHPGL::ClosePolygon() { Write("PM1;"); }
void CGDeviceHPGL::EndPolygon() { Write("PM2;"); }
void CGDeviceHPGL::EdgePolygon() { Write("EP;"); }
void CGDeviceHPGL::FillPolygon() { Write("FP;"); }

void CGDeviceHPGL::SetFillType(int32_t type, int32_t a, int32_t b) {
  if (type == kFillWhite) {
    Write("FT11,2;");
  } else if (type == kFillBlack) {
    Write("FT11,1;");
  } else if (type == kFillShading) {
    Writef("FT10,%ld;", static_cast<long>(a));
  } else {
    Writef("FT%ld,%ld,%ld;", static_cast<long>(type), static_cast<long>(a), static_cast<long>(b));
  }
}

void CGDeviceHPGL::BeginFill() {
  if (!m_bOpen) return;
  m_bPolygonStart = 1;
  m_bInPolygon = 1;
}

void CGDeviceHPGL::EndFill() {
  if (m_bOpen) m_bInPolygon = 0;
}

void CGDeviceHPGL::DrawLabel(const std::string& text) {
  if (!m_bOpen) return;
  Write("LB" + text + '\x03' + ";");
}

void CGDeviceHPGL::SetFont() {
  const int32_t style = StyleCode(m_nStyle), weight = WeightCode(m_nWeight);
  if (m_nFamily == 2 || m_nFamily == 3) {
    Writef("SD%d,%d,%d,%d,%d,%.1f,%d,%d,%d,%d,%d,%d;", 1, 277, 2, 1, 4, m_dFontSize, 5, style, 6,
           weight, 7, m_nFamily == 2 ? 4148 : 4101);
  } else {
    // Fixed-pitch fonts are chosen by characters per inch: size 10 gives 9.0. Size zero avoids the
    // division.
    const double pitch = m_dFontSize != 0.0 ? 90.0 / m_dFontSize : 0.0;
    Writef("SD%d,%d,%d,%d,%d,%.1f,%d,%.1f,%d,%d,%d,%d,%d,%d;", 1, 277, 2, 0, 3, pitch, 4,
           m_dFontSize, 5, style, 6, weight, 7, 48);
  }
}

void CGDeviceHPGL::SetFontSize() {
  Writef("SD%d,%d,%d,%d,%d,%.1f,%d,%.1f,%d,%d,%d,%d,%d,%d;", 1, 277, 2, 0, 3, 9.0, 4, 10.0, 5, 0,
         6, 0, 7, 48);
}

void CGDeviceHPGL::SetTextDirection() {
  const double r = m_dDirection * M_PI / 180.0;
  Writef("DI%.4f,%.4f;", std::cos(r), std::sin(r));
}

void CGDeviceHPGL::SetTextVertical() {
  if (m_nVertical >= 0 && m_nVertical <= 3) Writef("DV%d;", m_nVertical);
}

void CGDeviceHPGL::SetLabelOrigin() {
  const int32_t origin = (m_nLabelOrigin >= 1 && m_nLabelOrigin <= 9) ? m_nLabelOrigin : 1;
  Writef("LO%ld;", static_cast<long>(origin));
}
