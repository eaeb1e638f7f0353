#pragma once
// The font record's user-interface half: a font as four keys of the profile section
// "LANDSECTION" under a base name ("Title", "Label"), the font chooser that edits a font
// with its colour, and the real screen's resolution for the record's points.
#include "mapview/qvfont.h"
#include "platform/logfont.h"

#include <cstdint>
#include <string>

class QWidget;

namespace qvmfc {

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
