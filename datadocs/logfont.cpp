/*
 * Builds font records and carries them through the keyed text as face name, number list,
 * fixed-size flag and colour. The [FONT] pair passes its fixed tags to the named pair, which does
 * the work, so the two kinds of block differ in tags alone.
 */
#include "datadocs/logfont.h"

#include "datadocs/keyio.h"
#include "foundation/files/datastream.h"


namespace qv {

LogFont MakeLogFont(const std::string& face, int32_t height, int32_t weight,
                    uint8_t pitchAndFamily) {
  LogFont f;
  f.lfHeight = height;
  f.lfWeight = weight;
  f.lfOutPrecision = 1;
  f.lfClipPrecision = 2;
  f.lfQuality = 2;
  f.lfPitchAndFamily = pitchAndFamily;
  plat::SetFaceName(f, face);
  return f;
}

}  // namespace qv

void TextOutputNamedFont(CDataStream& stream, const char* tag, const char* endTag,
                         const qv::LogFont& font, int32_t fixedSize, uint32_t colour) {
  stream.OutputTag(tag);
  stream.OutputKey("FaceName", font.lfFaceName);
  stream.OutputKey("Font", plat::FormatLogFont(font));
  stream.OutputInt("FixedSize", "%ld", fixedSize);
  // The cast to 32 bits signed makes a colour with the top bit set negative: 0xFFFFFFFF is written
  // as -1.
  stream.OutputKey("Colour", qvdd::Fmt("%ld", static_cast<long>(static_cast<int32_t>(colour))));
  if (endTag && *endTag) stream.OutputTag(endTag);
}

bool TextInputNamedFont(CDataStream& stream, const char* tag, const char* endTag,
                        qv::LogFont& font, int32_t& fixedSize, uint32_t& colour) {
  std::string face, numbers;
  if (!stream.InputTag(tag)) return false;
  if (!stream.InputString("FaceName", face)) return false;
  if (!stream.InputString("Font", numbers)) return false;
  // An empty record keeps the font as it was; one that is no font's is refused.
  qv::LogFont read = font;
  const bool parsed = plat::ParseLogFont(numbers, read);
  if (parsed ? !stream.TakeFont(read) : numbers.find_first_not_of(" \t") != std::string::npos)
    return stream.RefuseValue();
  if (!stream.ReadInt("FixedSize", fixedSize, qvfile::FieldKind::code)) return false;
  // "%lu" of the Windows suite: a 32-bit colour, written as a signed long (a negative one
  // wraps to its 32 bits).
  if (!stream.InputValue("Colour", "%lu", &colour, qvfile::FieldKind::colour)) return false;
  // The caller's font changes only now, after the colour was read, so an earlier failure leaves it
  // whole, though fixedSize may already be new. For an empty record the face name read is dropped
  // too. A missing end tag still returns false after the font was replaced.
  if (parsed) {
    plat::SetFaceName(read, face);
    font = read;
  }
  if (endTag && *endTag && !stream.InputTag(endTag)) return false;
  return true;
}

void TextOutputFontSection(CDataStream& stream, const qv::LogFont& font, int32_t fixedSize,
                           uint32_t colour) {
  TextOutputNamedFont(stream, "[FONT]", "[ENDFONT]", font, fixedSize, colour);
}

bool TextInputFontSection(CDataStream& stream, qv::LogFont& font, int32_t& fixedSize,
                          uint32_t& colour) {
  return TextInputNamedFont(stream, "[FONT]", "[ENDFONT]", font, fixedSize, colour);
}
