#pragma once
// The font record of the map view, the landscape section and the radar and ZVI runs: the
// attributes of a font as plain values (face, points, weight, italic, underline, pitch and
// family, colour) with the pixels per inch at which the points are realised, and the
// realised font it owns. Realised fonts are logical font records whose height is in pixels
// of a device of that resolution; device contexts select them as they are.
//
// Beside it: the font's "[FONT]" block of keyed text files (Name, FaceName, Font,
// PointSize, FixedSize, Colour, [ENDFONT]).
#include "platform/logfont.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CDataStream;

namespace qvmfc {

class CQVFont {
public:
  // The empty font object, then SetDefault.
  CQVFont();
  virtual ~CQVFont();
  CQVFont(const CQVFont&) = delete;
  CQVFont& operator=(const CQVFont&) = delete;

  // The screen's vertical pixels per inch, weight 400, not italic or underlined, 10
  // points, fixed size, black, name "Default", pitch 2, family 32, face "Arial"; then
  // CreateFont.
  void SetDefault();
  // A new realised font from the stored values (height -MulDiv(points, ppi, 72), string,
  // stroke and proof precisions, ANSI), replacing the previous one; fixed size 1, black.
  void CreateFont();
  // The realised font with the stored weight, italic and underline and the height of the
  // stored points at the stored pixels per inch; face, character set, precisions and
  // pitch stay. Nothing happens without a realised font.
  void ApplyStyle();

  // The realised font; null when there is none.
  const plat::LogFont* GetFont() const { return m_pFont.get(); }
  // Replaces the realised font by a record (the stored values stay).
  void SetFont(const plat::LogFont& font);
  void CreateFromDescription(const plat::LogFont& font) { SetFont(font); }
  // Keeps at most 31 characters.
  void SetName(const std::string& name);
  // Every stored value, the name and the face; the realised font is rebuilt from the
  // other's when it has one.
  void CopyFrom(const CQVFont& other);

  // Writes the "[FONT]" block; nothing without a realised font.
  void OutputFontBlock(CDataStream& stream) const;
  // Reads a "[FONT]" block when the next line opens one (else true, nothing changed).
  // Name and PointSize (10 when absent) are optional; the realised font takes the height
  // of the points at the record's pixels per inch. False at the first missing key, with
  // what was read before it kept and the font rebuilt from the stored values.
  bool InputFontBlock(CDataStream& stream);

  std::unique_ptr<plat::LogFont> m_pFont;
  std::string m_strName;  // at most 31 characters
  int32_t m_bFixedSize = 0;
  uint32_t m_crColour = 0;  // 0x00BBGGRR
  int32_t m_nWeight = 400;
  int32_t m_bItalic = 0;
  int32_t m_bUnderline = 0;
  int32_t m_nPixPerInch = 96;
  int32_t m_nPointSize = 10;
  int32_t m_nPitch = 2;
  int32_t m_nFamily = 32;
  std::string m_strFace;  // at most 31 characters
};

// The vertical pixels per inch of the screen: the installed source's answer when it gives
// one above 0, else the settings object's pixels per inch (96 before a screen is
// measured). The user-interface half installs the real screen's.
int32_t ScreenPixelsPerInchY();
void SetScreenPixelsPerInchSource(std::function<int32_t()> source);

}  // namespace qvmfc
