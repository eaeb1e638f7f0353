#pragma once
// The font description of the landscape section's title and labels: the attributes of a
// font as plain values (face, points, weight, italic, underline, pitch and family,
// colour) with the pixels per inch at which the points are realised, and the realised
// font it owns. Realised fonts are logical font records whose height is in pixels of a
// device of that resolution; device contexts select them as they are.
//
// Beside it: a font as four keys of the profile section "LANDSECTION" under a base name
// ("Title", "Label"), and the font chooser that edits a font with its colour.
#include "platform/logfont.h"

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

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

// The vertical pixels per inch of the screen (96 without one).
int32_t ScreenPixelsPerInchY();

// Writes base + "Font" (the thirteen numbers), base + "Face", base + "Colour" and base +
// "Size" in "LANDSECTION".
void SaveFontSetting(const std::string& base, int32_t pointSize, const plat::LogFont& font,
                     uint32_t colour);
// Reads the record written by SaveFontSetting. An empty (missing) base + "Font" changes
// nothing; a value of fewer than thirteen numbers sets the numbers it holds, in order.
// The face is cut to 31 characters; the height is taken as stored.
void LoadFontSetting(const std::string& base, int32_t& pointSize, plat::LogFont& font,
                     uint32_t& colour);
// The font dialog with the text colour, on the font at the given points (shown at the
// screen's resolution). On OK the chosen font replaces the given one (output and clip
// precision and quality kept), the points become the chosen size in whole points
// (10.5 gives 10) and the colour the chosen one; true. In either case the height is then
// set for the points at pixelsPerInch. Runs modally.
bool ChooseFontAndColour(plat::LogFont& font, int32_t& pointSize, int32_t pixelsPerInch,
                         uint32_t& colour, QWidget* parent = nullptr);

}  // namespace qvmfc
