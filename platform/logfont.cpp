#include "platform/logfont.h"

#include <cstdio>

namespace plat {

void SetFaceName(LogFont& font, const std::string& face) {
  font.lfFaceName = face.substr(0, kMaxFaceName);
}

std::string FormatLogFont(const LogFont& f) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%d %d %d %d %d %d %d %d %d %d %d %d %d", f.lfHeight, f.lfWidth,
                f.lfEscapement, f.lfOrientation, f.lfWeight, f.lfItalic, f.lfUnderline,
                f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,
                f.lfPitchAndFamily);
  return buf;
}

bool ParseLogFont(const std::string& text, LogFont& font) {
  int v[13];
  if (std::sscanf(text.c_str(), "%d %d %d %d %d %d %d %d %d %d %d %d %d", &v[0], &v[1], &v[2],
                  &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12]) != 13)
    return false;
  font.lfHeight = v[0];
  font.lfWidth = v[1];
  font.lfEscapement = v[2];
  font.lfOrientation = v[3];
  font.lfWeight = v[4];
  uint8_t* bytes[8] = {&font.lfItalic,       &font.lfUnderline,      &font.lfStrikeOut,
                       &font.lfCharSet,      &font.lfOutPrecision,   &font.lfClipPrecision,
                       &font.lfQuality,      &font.lfPitchAndFamily};
  for (int i = 0; i < 8; ++i) *bytes[i] = static_cast<uint8_t>(v[5 + i] & 0xFF);
  return true;
}

}  // namespace plat
