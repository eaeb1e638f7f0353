#pragma once
// A font as the suite's files keep it: the face name and the thirteen numbers of the
// Windows font description. The drawing code maps it to a real font; the files only
// need it to round-trip, so this record is the font object of the documents.
#include "platform/logfont.h"

#include <cstdint>
#include <string>

class CDataStream;

namespace qv {

// One record for the documents and the drawing code.
using LogFont = plat::LogFont;

// A font with the given face, height and weight, the suite's usual precision and
// quality values and the given pitch and family.
LogFont MakeLogFont(const std::string& face, int32_t height, int32_t weight,
                    uint8_t pitchAndFamily);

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
