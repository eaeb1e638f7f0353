/*
 * Keeps the page, mapping, clip and pen state of a plotting device and writes its text to the plot
 * file, leaving the drawing commands to derived devices. SetPage stores the settings and calls
 * UpdatePage, which derives the twip and logical sizes, resets the text state and fits the window
 * to the printable area; UpdateMapping then gives the scale and offset that MapX and MapY use.
 * Callers that change the window or viewport members must call UpdateMapping before drawing.
 * Drawing helpers reduce to MoveTo and LineTo, which set the pen state and pass the point to the
 * device's Plot. Output goes through Write and Writef between OpenFile and Close.
 */
#include "photomontage/output/gdevice.h"

#include "foundation/files/saturate.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// Plotter units per logical unit of the fixed map modes (0 for the modes that keep the
// previous scale); twips are 1440 / 1016 of a plotter unit.
double PlotterUnitsPerUnit(int32_t mode) {
  // Each value is the length of one unit times 1016 per inch: a millimetre is 40, an inch 1016,
  // and a twip 1016 / 1440 = 0.7056.
  switch (mode) {
    case 2: return 4.0;
    case 3: return 0.4;
    case 4: return 10.16;
    case 5: return 1.016;
    case 6: return 0.7055555555555556;
    case 11: return 1.0;
    case 12: return 40.0;
    case 13: return 400.0;
    case 14: return 1016.0;
    default: return 0.0;
  }
}
// Multiplied by the table above it gives twips per logical unit: 1 for mode 6, and 400 x 1.41732 =
// 566.93 for the centimetres of mode 13.
constexpr double kTwipsPerPlotterUnit = 1.4173228346456692;

// The added half rounds positive lengths to the nearest twip: 21.0 cm is 11905.51 and becomes
// 11906, and a 2 cm margin becomes 1134.
int32_t CmToTwips(double cm) { return SaturateToInt32(cm * 1440.0 / 2.54 + 0.5); }

}  // namespace

// Codes 2, 10 and 17 are not offered; PaperSize gives them the same sizes as 1, 9 and 3.
const int32_t CGDevice::kPaperCodes[15] = {0, 8, 9, 11, 12, 13, 15, 1, 3, 4, 5, 6, 7, 14, 16};

// For an unknown code the outputs are left untouched, so the caller must check the result or pass
// a code from 1 to 17.
bool CGDevice::PaperSize(int32_t code, double* w, double* h) {
  switch (code) {
    case 1: case 2: *w = 21.59; *h = 27.94; return true;
    case 3: case 17: *w = 27.94; *h = 43.18; return true;
    case 4: *w = 43.18; *h = 27.94; return true;
    case 5: *w = 21.59; *h = 35.56; return true;
    case 6: *w = 13.97; *h = 21.59; return true;
    case 7: *w = 18.41; *h = 26.67; return true;
    case 8: *w = 29.7; *h = 42.0; return true;
    case 9: case 10: *w = 21.0; *h = 29.7; return true;
    case 11: *w = 14.8; *h = 21.0; return true;
    case 12: *w = 25.0; *h = 35.4; return true;
    case 13: *w = 18.2; *h = 25.7; return true;
    case 14: *w = 21.59; *h = 33.02; return true;
    case 15: *w = 21.5; *h = 27.5; return true;
    case 16: *w = 25.4; *h = 35.56; return true;
    default: return false;
  }
}

CGDevice::CGDevice() = default;

CGDevice::~CGDevice() {
  // Inside the destructor this call reaches CGDevice's own Close, not an override. A derived
  // device that has closing text to write must do so before this point.
  if (m_bOpen) Close();
}

int32_t CGDevice::OpenFile(const std::string& path) {
  if (m_bOpen) Close();
  m_nOutput = kOutputFile;
  m_strPath = path;
  m_nFileError = 0;
  if (!m_file.Open(path, qvio::StdioFile::modeWrite)) {
    // A failed open always leaves a non-zero error, even if the file object reports none. The path
    // stays stored, so Reopen can try again.
    m_nFileError = m_file.GetError() ? m_file.GetError() : qvio::StdioFile::errCannotOpen;
    m_bOpen = 0;
    return 0;
  }
  m_bOpen = 1;
  return 1;
}

int32_t CGDevice::Reopen() {
  // The copy is needed because OpenFile takes a reference and closes an open output first, which
  // clears m_strPath.
  const std::string path = m_strPath;
  return OpenFile(path);
}

int32_t CGDevice::Close() {
  if (!m_bOpen) {
    m_strPath.clear();
    // Repeats the last outcome, so Close after a failed OpenFile returns 0.
    return m_nFileError == 0 ? 1 : 0;
  }
  m_file.Close();
  // Read after closing, so that an error met while the file is being finished is reported too.
  m_nFileError = m_file.GetError();
  m_bOpen = 0;
  m_strPath.clear();
  return m_nFileError == 0 ? 1 : 0;
}

void CGDevice::Write(const std::string& text) {
  if (m_bOpen) m_file.WriteText(text);
}

void CGDevice::Writef(const char* format, ...) {
  if (!m_bOpen) return;
  va_list args;
  va_start(args, format);
  // The measuring pass uses up its argument list, so it gets a copy and the original is left for
  // the real formatting.
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // An empty result or a formatting error writes nothing. The buffer has one byte more than n for
  // the terminator, which is not written to the file.
  if (n > 0) {
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    m_file.WriteText(std::string(buffer.data(), static_cast<size_t>(n)));
  }
  va_end(args);
}

void CGDevice::WriteHeader() {
  m_nPenWidth = std::clamp(m_nPenWidth, 1, 28);
  SetPenWidth(m_nPenWidth);
  ClipToWindow();
}

void CGDevice::ClipToWindow() {
  // The corners follow the same path as MapX and MapY but stop before the conversion to twips.
  // With the margins added they are measured from the corner of the paper.
  SetClipFromWindow(m_dScaleX * m_dWinX1 + m_dOffsetX + m_dMarginLeftLU,
                    m_dScaleY * m_dWinY1 + m_dOffsetY + m_dMarginBottomLU,
                    m_dScaleX * m_dWinX2 + m_dOffsetX + m_dMarginLeftLU,
                    m_dScaleY * m_dWinY2 + m_dOffsetY + m_dMarginBottomLU);
}

void CGDevice::SetPage(int32_t mapMode, int32_t orientation, int32_t paper, double customWidth,
                       double customHeight) {
  // A mode outside 1 to 15 keeps the current one. Modes without a fixed unit are accepted, and
  // UpdatePage then keeps the previous scale for them.
  if (mapMode >= 1 && mapMode <= 15) {
    m_nMapMode = mapMode;
  } else if (m_nMapMode == 0) {
    m_nMapMode = 6;
  }
  m_nOrientation = (orientation == 1 || orientation == 2) ? orientation : 2;
  m_nPaper = paper > 17 ? 9 : paper;
  if (m_nPaper == 0) {
    m_dCustomWidth = customWidth * m_dTwipsPerUnitX * 2.54 / 1440.0;
    m_dCustomHeight = customHeight * m_dTwipsPerUnitY * 2.54 / 1440.0;
  }
  UpdatePage();
  m_nPenWidth = 1;
  // Twips in a tenth of a millimetre, 1440 / 254, matching the unit of m_nPenWidth.
  m_dPenScale = 5.669291338582678;
  m_nPen = 1;
  m_bPenUp = 1;
  m_bPolygonStart = 0;
  m_crColour = 0;
  m_crFill = 0x00FFFFFF;
  // The landscape view of the paper.
  if (m_nOrientation == kPortrait) {
    // Portrait A4 is 11906 x 16838 twips, so its frame is 16838 x 11906.
    m_nFrameWidthTw = m_nPaperHeightTw;
    m_nFrameHeightTw = m_nPaperWidthTw;
  } else {
    m_nFrameWidthTw = m_nPaperWidthTw;
    m_nFrameHeightTw = m_nPaperHeightTw;
  }
  // Comes last so that a device's override finds the page, pen and frame values complete.
  SetPageExtra();
}

void CGDevice::UpdatePage() {
  if (m_nOrientation != 1 && m_nOrientation != 2) m_nOrientation = 2;
  if (m_nMapMode == 0) m_nMapMode = 6;
  if (m_nPaper < 0 || m_nPaper > 17) m_nPaper = 9;
  if (m_nMapMode == 1) {
    m_dTwipsPerUnitX = m_dTwipsPerUnitY = PixelTwips();
  } else if (const double pu = PlotterUnitsPerUnit(m_nMapMode); pu > 0.0) {
    m_dTwipsPerUnitX = m_dTwipsPerUnitY = pu * kTwipsPerPlotterUnit;
  }
  double w = m_dCustomWidth, h = m_dCustomHeight;
  if (m_nPaper != 0) {
    PaperSize(m_nPaper, &w, &h);
    // Only the listed papers are turned; a custom size is used as given, whatever the orientation.
    if (m_nOrientation == kLandscape) std::swap(w, h);
  }
  m_dPaperWidth = w;
  m_dPaperHeight = h;
  m_nPaperWidthTw = CmToTwips(w);
  m_nPaperHeightTw = CmToTwips(h);
  m_nMarginLeftTw = CmToTwips(m_dMarginLeft);
  m_nMarginRightTw = CmToTwips(m_dMarginRight);
  m_nMarginTopTw = CmToTwips(m_dMarginTop);
  m_nMarginBottomTw = CmToTwips(m_dMarginBottom);
  // Derived from the rounded twips rather than from centimetres, so the logical sizes and the
  // device sizes describe the same page.
  m_dPaperWidthLU = m_nPaperWidthTw / m_dTwipsPerUnitX;
  m_dPaperHeightLU = m_nPaperHeightTw / m_dTwipsPerUnitY;
  m_dMarginLeftLU = m_nMarginLeftTw / m_dTwipsPerUnitX;
  m_dMarginRightLU = m_nMarginRightTw / m_dTwipsPerUnitX;
  m_dMarginTopLU = m_nMarginTopTw / m_dTwipsPerUnitY;
  m_dMarginBottomLU = m_nMarginBottomTw / m_dTwipsPerUnitY;

  // The clip starts as the printable area: landscape A4 with 2 cm margins gives 1134 to 15704
  // across and 1134 to 10772 up.
  m_nClipX1 = m_nMarginLeftTw;
  m_nClipX2 = m_nPaperWidthTw - m_nMarginRightTw;
  m_nClipY1 = m_nMarginBottomTw;
  m_nClipY2 = m_nPaperHeightTw - m_nMarginTopTw;
  m_dClipX1 = m_nClipX1 / m_dTwipsPerUnitX;
  m_dClipX2 = m_nClipX2 / m_dTwipsPerUnitX;
  m_dClipY1 = m_nClipY1 / m_dTwipsPerUnitY;
  m_dClipY2 = m_nClipY2 / m_dTwipsPerUnitY;

  // Font, direction and label settings return to their defaults here, so callers must set their
  // own after the page set-up. The flag makes the next DrawLabelAt send the font.
  m_bFontChanged = 1;
  m_nVertical = 0;
  m_nLabelOrigin = 1;
  m_nFamily = 1;
  m_nWeight = 500;
  m_nStyle = 1;
  m_nDecoration = 0;
  m_dFontSize = 10.0;
  m_dPropRatio = 0.8;
  m_dDirection = 0.0;
  m_nCurX = -999;
  m_nCurY = -997;

  const double pw = m_dPaperWidthLU - m_dMarginLeftLU - m_dMarginRightLU;
  const double ph = m_dPaperHeightLU - m_dMarginTopLU - m_dMarginBottomLU;
  // Window and viewport both become the printable area, giving scale 1 and offset 0, so a user
  // unit equals a logical unit. If the margins use up the paper exactly in either direction, the
  // previous window and mapping stay.
  if (pw != 0.0 && ph != 0.0) {
    m_dWinX1 = m_dWinY1 = m_dViewX1 = m_dViewY1 = 0.0;
    m_dWinX2 = m_dViewX2 = pw;
    m_dWinY2 = m_dViewY2 = ph;
    UpdateMapping();
  }
  m_bPageSet = 1;
}

void CGDevice::UpdateMapping() {
  // A flat window would divide by zero and a flat viewport would give a scale of 0, by which the
  // text measures divide; both fall back to scale 1 and offset 0. Otherwise a window of 100 to 300
  // on a viewport of 0 to 50 gives scale 0.25 and offset -25, so 300 maps to 50. Each axis is
  // decided separately.
  if (m_dWinX2 == m_dWinX1 || m_dViewX2 == m_dViewX1) {
    m_dScaleX = 1.0;
    m_dOffsetX = 0.0;
  } else {
    m_dScaleX = (m_dViewX2 - m_dViewX1) / (m_dWinX2 - m_dWinX1);
    m_dOffsetX = m_dViewX1 - m_dScaleX * m_dWinX1;
  }
  if (m_dWinY2 == m_dWinY1 || m_dViewY2 == m_dViewY1) {
    m_dScaleY = 1.0;
    m_dOffsetY = 0.0;
  } else {
    m_dScaleY = (m_dViewY2 - m_dViewY1) / (m_dWinY2 - m_dWinY1);
    m_dOffsetY = m_dViewY1 - m_dScaleY * m_dWinY1;
  }
}

int32_t CGDevice::MapX(double u) const {
  // In mode 13 with scale 1, offset 0 and a margin of 1134 twips, u = 1 gives 566.93 + 1134 =
  // 1700.93, which becomes 1701.
  return SaturateToInt32((m_dScaleX * u + m_dOffsetX + m_dMarginLeftLU) * m_dTwipsPerUnitX + 0.5);
}

int32_t CGDevice::MapY(double v) const {
  return SaturateToInt32((m_dScaleY * v + m_dOffsetY + m_dMarginBottomLU) * m_dTwipsPerUnitY + 0.5);
}

void CGDevice::SetClipFromWindow(double x1, double y1, double x2, double y2) {
  // The corners may come in any order. These logical bounds keep the rectangle as asked for,
  // before it is cut to the printable area.
  m_dClipX1 = std::min(x1, x2);
  m_dClipX2 = std::max(x1, x2);
  m_dClipY1 = std::min(y1, y2);
  m_dClipY2 = std::max(y1, y2);
  int32_t a = SaturateToInt32(x1 * m_dTwipsPerUnitX + 0.5), b = SaturateToInt32(x2 * m_dTwipsPerUnitX + 0.5);
  int32_t c = SaturateToInt32(y1 * m_dTwipsPerUnitY + 0.5), d = SaturateToInt32(y2 * m_dTwipsPerUnitY + 0.5);
  int32_t left = std::min(a, b), right = std::max(a, b);
  int32_t bottom = std::min(c, d), top = std::max(c, d);
  m_nClipX1 = left;
  m_nClipX2 = right;
  m_nClipY1 = bottom;
  m_nClipY2 = top;
  const int32_t pl = m_nMarginLeftTw, pr = m_nPaperWidthTw - m_nMarginRightTw;
  const int32_t pb = m_nMarginBottomTw, pt = m_nPaperHeightTw - m_nMarginTopTw;
  // A rectangle that only touches the printable area counts as outside. The clip fields then hold
  // the uncut rectangle, while the device keeps its former clip.
  if (right <= pl || left >= pr || top <= pb || bottom >= pt) return;
  m_nClipX1 = std::max(left, pl);
  m_nClipX2 = std::min(right, pr);
  m_nClipY1 = std::max(bottom, pb);
  m_nClipY2 = std::min(top, pt);
  SetClipWindow(m_nClipX1, m_nClipY1, m_nClipX2, m_nClipY2);
}

int32_t CGDevice::GetPenScale() const {
  if (!m_bOpen) return 1;
  return std::max(1, SaturateToInt32(m_nPenWidth * m_dPenScale));
}

void CGDevice::MoveTo(int32_t x, int32_t y) {
  // Set before Plot, because this flag is how a device tells a move from a line.
  m_bPenUp = 1;
  Plot(x, y);
}

void CGDevice::LineTo(int32_t x, int32_t y) {
  m_bPenUp = 0;
  Plot(x, y);
}

void CGDevice::DrawDot(int32_t x, int32_t y) {
  // Half the pen width: 0.05 mm for each tenth. Width 1 gives 2.83 twips, hence 3, and a stroke of
  // 6.
  const int32_t half = std::max(1, SaturateToInt32(m_nPenWidth * 0.05 * 1440.0 / 25.4 + 0.5));
  MoveTo(x - half, y);
  LineTo(x + half, y);
  MoveTo(x, y);
}

int32_t CGDevice::ChangePen(int32_t pen) {
  const int32_t previous = m_nPen;
  m_nPen = std::max(1, pen);
  SelectPen(m_nPen);
  return previous;
}

void CGDevice::DrawRectangle(double x1, double y1, double x2, double y2) {
  MoveTo(MapX(x1), MapY(y1));
  LineTo(MapX(x2), MapY(y1));
  LineTo(MapX(x2), MapY(y2));
  LineTo(MapX(x1), MapY(y2));
  LineTo(MapX(x1), MapY(y1));
}

void CGDevice::DrawFrame(int32_t width) {
  // Clamped like the new width, so the value put back at the end is one the device accepts.
  const int32_t previous = std::clamp(m_nPenWidth, 1, 28);
  m_nPenWidth = std::clamp(width, 1, 28);
  SetPenWidth(m_nPenWidth);
  // Half the line's thickness in twips, 3 for width 1. The clip grows by this much because the
  // frame runs along its edge and the outer half of the line would be cut off.
  const int32_t d = SaturateToInt32(m_nPenWidth * 0.005 * 1440.0 / 2.54 + 0.5);
  const int32_t x1 = m_nClipX1, y1 = m_nClipY1, x2 = m_nClipX2, y2 = m_nClipY2;
  SetClipWindow(x1 - d, y1 - d, x2 + d, y2 + d);
  // A device may store the widened window in these fields, so the real clip is written back before
  // drawing.
  m_nClipX1 = x1;
  m_nClipY1 = y1;
  m_nClipX2 = x2;
  m_nClipY2 = y2;
  DrawRectangle(m_dWinX1, m_dWinY1, m_dWinX2, m_dWinY2);
  SetClipWindow(x1, y1, x2, y2);
  m_nPenWidth = previous;
  SetPenWidth(m_nPenWidth);
}

double CGDevice::GetTextHeight() const {
  // A point is 20 twips, so 10 points are 200 twips, or 0.353 units in mode 13 at scale 1.
  return m_dFontSize * 20.0 / m_dTwipsPerUnitY / m_dScaleY;
}

double CGDevice::GetTextWidth(const std::string& text, int32_t count) const {
  // An estimate from the character count alone; the text is not looked at. At 10 points a
  // fixed-pitch character takes 160 twips, and one of another family 128 with the default ratio of
  // 0.8.
  const double f = m_nFamily == 1 ? 1.0 : m_dPropRatio;
  return count * 16.0 * m_dFontSize * f / m_dTwipsPerUnitX / m_dScaleX;
}

void CGDevice::GetTextExtent(const std::string& text, int32_t count, int32_t* width,
                             int32_t* height) const {
  if (!m_bOpen) {
    *width = 0;
    *height = 0;
    return;
  }
  *width = SaturateToInt32(GetTextWidth(text, count));
  *height = SaturateToInt32(GetTextHeight());
}

void CGDevice::DrawLabelAt(double x, double y, const std::string& text) {
  MoveTo(MapX(x), MapY(y));
  // The font is sent only when it has changed since the last label, so code that alters the font
  // members must set this flag for the change to take effect here.
  if (m_bFontChanged) {
    SetFont();
    m_bFontChanged = 0;
  }
  DrawLabel(text);
}
