/*
 * Turns logical font records into Qt fonts and back. ToQFont resolves the face through a fixed
 * table, adds a fallback family chosen by pitch, then settles the pixel size and copies weight and
 * style flags. FromQFont reads a Qt font into a record but keeps the Qt family name, so a mapped
 * face does not return to its Windows name.
 */
#include "platform/ui/drawing/font.h"

#include "platform/ui/drawing/text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace plat {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct FaceMap {
  const char* windowsFace;
  const char* family;
};

// Keys must be lower case, since the lookup compares them with a lowered face name.
const FaceMap kFaces[] = {
    {"arial", "Liberation Sans"},         {"ms sans serif", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"}, {"ms shell dlg", "Liberation Sans"},
    {"ms shell dlg 2", "Liberation Sans"}, {"helvetica", "Liberation Sans"},
    {"tahoma", "Liberation Sans"},         {"system", "Liberation Sans"},
    {"arial narrow", "Liberation Sans Narrow"}, {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},        {"lucida console", "Liberation Mono"},
    {"fixedsys", "Liberation Mono"},       {"terminal", "Liberation Mono"},
    {"times new roman", "Liberation Serif"}, {"times", "Liberation Serif"},
    {"ms serif", "Liberation Serif"},
};

}  // namespace

// The table wins over the pitch bits. A name not in it is returned unchanged, and only an empty
// face is decided by pitch and family.
std::string MapFaceName(const std::string& face, uint8_t pitchAndFamily) {
  std::string key = Lower(face);
  for (const auto& m : kFaces)
    if (key == m.windowsFace) return m.family;
  if (!face.empty()) return face;
  if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
    return "Liberation Mono";
  if ((pitchAndFamily & 0xF0) == FF_ROMAN) return "Liberation Serif";
  return "Liberation Sans";
}

QFont ToQFont(const LogFont& lf, int pixelHeight) {
  std::string family = MapFaceName(lf.lfFaceName, lf.lfPitchAndFamily);
  QFont font;
  QStringList families{ToQString(family)};
  // An unknown face still gets a face of the right kind when it is missing here.
  std::string fallback = MapFaceName({}, lf.lfPitchAndFamily);
  if (fallback != family) families << ToQString(fallback);
  font.setFamilies(families);
  if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH) font.setFixedPitch(true);
  int h = pixelHeight == 0 ? -12 : pixelHeight;
  if (h < 0) {
    font.setPixelSize(std::max(1, -h));
  } else {
    // A cell height: the character height is the cell less the internal leading.
    font.setPixelSize(std::max(1, h));
    // Qt sizes by character height, so the font is measured at h and scaled by h / cell: for h =
    // 20 and a measured cell of 23, 400 / 23 rounds to 17 pixels.
    QFontMetricsF m(font);
    double cell = m.ascent() + m.descent();
    if (cell > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(h * h / cell))));
  }
  // Zero or negative weight means normal; larger values are capped at 1000, the top of Qt's weight
  // scale.
  int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min(lf.lfWeight, 1000);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);
  font.setKerning(false);
  if (lf.lfQuality == 3 /* non-antialiased */) font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

LogFont FromQFont(const QFont& font) {
  LogFont lf;
  int px = font.pixelSize();
  // A font sized in points reports a pixel size of -1, so it is converted at 96 dpi: 10 points
  // give 13 pixels.
  if (px <= 0) px = static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
  lf.lfHeight = -px;
  lf.lfWeight = font.weight();
  lf.lfItalic = font.italic() ? 1 : 0;
  lf.lfUnderline = font.underline() ? 1 : 0;
  lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
  lf.lfPitchAndFamily = font.fixedPitch() ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_SWISS);
  SetFaceName(lf, FromQString(font.family()));
  return lf;
}

}  // namespace plat
