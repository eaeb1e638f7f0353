#pragma once
// A font as the suite's files keep it: the face name and the thirteen numbers of the
// Windows font description. The drawing code maps it to a real font; the files only
// need it to round-trip, so this record is the font object of the documents.
#include <cstdint>
#include <string>

class CDataStream;

namespace qv {

struct LogFont {
  int32_t lfHeight = 0;
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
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
  std::string faceName;  // at most 31 characters

  static constexpr size_t kMaxFaceName = 31;

  // A font with the given face, height and weight, the suite's usual precision and
  // quality values and the given pitch and family.
  static LogFont Make(const std::string& face, int32_t height, int32_t weight,
                      uint8_t pitchAndFamily);
  // The thirteen numbers, "%d %d ..." as the Font line holds them.
  std::string NumbersText() const;
  // Takes the thirteen numbers from a Font line; false (and nothing changed) when the
  // line does not hold thirteen numbers.
  bool ParseNumbers(const std::string& text);
  void SetFaceName(const std::string& face);

  bool operator==(const LogFont& other) const = default;
};

}  // namespace qv

// The [FONT] block of a text box: FaceName, Font, FixedSize, Colour, [ENDFONT].
void TextOutputFontSection(CDataStream& stream, const qv::LogFont& font, int32_t fixedSize,
                           uint32_t colour);
// Reads a [FONT] block; the font is replaced by the description read. False at the first
// missing line (the values read before it stay set).
bool TextInputFontSection(CDataStream& stream, qv::LogFont& font, int32_t& fixedSize,
                          uint32_t& colour);

// The same block under other tags (the layout's ident and grid fonts). An empty end tag
// writes and expects none.
void TextOutputNamedFont(CDataStream& stream, const char* tag, const char* endTag,
                         const qv::LogFont& font, int32_t fixedSize, uint32_t colour);
bool TextInputNamedFont(CDataStream& stream, const char* tag, const char* endTag,
                        qv::LogFont& font, int32_t& fixedSize, uint32_t& colour);
