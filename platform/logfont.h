#pragma once
// The logical font record of the Windows suite: thirteen numbers and a face name. Files
// and profiles keep fonts in this form ("%d %d ... %d" and the face on its own), so the
// record must round-trip exactly; the UI turns it into a Qt font (platform/ui/drawing/font.h).
#include <cstdint>
#include <string>

namespace plat {

constexpr int32_t FW_DONTCARE = 0;
constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_BOLD = 700;
constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t DEFAULT_PITCH = 0;
constexpr uint8_t FIXED_PITCH = 1;
constexpr uint8_t VARIABLE_PITCH = 2;
constexpr uint8_t FF_DONTCARE = 0x00;
constexpr uint8_t FF_ROMAN = 0x10;
constexpr uint8_t FF_SWISS = 0x20;
constexpr uint8_t FF_MODERN = 0x30;
constexpr size_t kMaxFaceName = 31;  // the record's face field holds 32 bytes with the end

struct LogFont {
  int32_t lfHeight = 0;  // negative: character height; positive: cell height (logical units)
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;  // tenths of a degree, counter-clockwise
  int32_t lfOrientation = 0;
  int32_t lfWeight = 0;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  std::string lfFaceName;

  bool operator==(const LogFont&) const = default;
};

// Keeps at most 31 characters, as the record's face field does.
void SetFaceName(LogFont& font, const std::string& face);
// The thirteen numbers as "%d %d %d %d %d %d %d %d %d %d %d %d %d".
std::string FormatLogFont(const LogFont& font);
// Scans the thirteen numbers; the last eight keep their low byte. False (record unchanged)
// when fewer than thirteen numbers are found. The face name is not touched.
bool ParseLogFont(const std::string& text, LogFont& font);

}  // namespace plat
