/*
 * Turns a font record into a line of thirteen decimal numbers and back, in the same field order
 * both ways, so formatted text parses to equal numbers.
 */
#include "platform/logfont.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace plat {

void SetFaceName(LogFont& font, const std::string& face) {
  font.lfFaceName = face.substr(0, kMaxFaceName);
}

std::string FormatLogFont(const LogFont& f) {
  // Thirteen numbers of at most 11 characters, twelve spaces and the NUL need at most 156 bytes,
  // so nothing is cut.
  char buf[200];
  std::snprintf(buf, sizeof buf, "%d %d %d %d %d %d %d %d %d %d %d %d %d", f.lfHeight, f.lfWidth,
                f.lfEscapement, f.lfOrientation, f.lfWeight, f.lfItalic, f.lfUnderline,
                f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,
                f.lfPitchAndFamily);
  return buf;
}

bool ParseLogFont(const std::string& text, LogFont& font) {
  // Each a whole number of 32 bits: one beyond is no font's and leaves the record as it is.
  int32_t v[13];
  const char* p = text.c_str();
  for (int32_t& x : v) {
    char* end = nullptr;
    errno = 0;
    // strtoll skips leading white space, so p may rest on the space after the previous number.
    // Text after the thirteenth is ignored.
    const long long n = std::strtoll(p, &end, 10);
    if (end == p || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return false;
    x = static_cast<int32_t>(n);
    p = end;
  }
  font.lfHeight = v[0];
  font.lfWidth = v[1];
  font.lfEscapement = v[2];
  font.lfOrientation = v[3];
  font.lfWeight = v[4];
  uint8_t* bytes[8] = {&font.lfItalic,       &font.lfUnderline,      &font.lfStrikeOut,
                       &font.lfCharSet,      &font.lfOutPrecision,   &font.lfClipPrecision,
                       &font.lfQuality,      &font.lfPitchAndFamily};
  // Only the low byte is kept: 256 becomes 0 and -1 becomes 255.
  for (int i = 0; i < 8; ++i) *bytes[i] = static_cast<uint8_t>(v[5 + i] & 0xFF);
  return true;
}

}  // namespace plat
