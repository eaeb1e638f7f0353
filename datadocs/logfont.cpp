#include "datadocs/logfont.h"

#include "datadocs/keyio.h"
#include "foundation/datastream.h"

#include <cstdio>

namespace qv {

LogFont LogFont::Make(const std::string& face, int32_t height, int32_t weight,
                      uint8_t pitchAndFamily) {
  LogFont f;
  f.lfHeight = height;
  f.lfWeight = weight;
  f.lfOutPrecision = 1;
  f.lfClipPrecision = 2;
  f.lfQuality = 2;
  f.lfPitchAndFamily = pitchAndFamily;
  f.SetFaceName(face);
  return f;
}

std::string LogFont::NumbersText() const {
  return qvdd::Fmt("%d %d %d %d %d %d %d %d %d %d %d %d %d", lfHeight, lfWidth, lfEscapement,
                   lfOrientation, lfWeight, lfItalic, lfUnderline, lfStrikeOut, lfCharSet,
                   lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily);
}

bool LogFont::ParseNumbers(const std::string& text) {
  int v[13];
  if (std::sscanf(text.c_str(), "%d %d %d %d %d %d %d %d %d %d %d %d %d", &v[0], &v[1], &v[2],
                  &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11],
                  &v[12]) != 13)
    return false;
  lfHeight = v[0];
  lfWidth = v[1];
  lfEscapement = v[2];
  lfOrientation = v[3];
  lfWeight = v[4];
  uint8_t* bytes[8] = {&lfItalic,       &lfUnderline,     &lfStrikeOut, &lfCharSet,
                       &lfOutPrecision, &lfClipPrecision, &lfQuality,   &lfPitchAndFamily};
  for (int i = 0; i < 8; ++i) *bytes[i] = static_cast<uint8_t>(v[5 + i]);
  return true;
}

void LogFont::SetFaceName(const std::string& face) {
  faceName = face.substr(0, std::min(face.size(), kMaxFaceName));
}

}  // namespace qv

void TextOutputNamedFont(CDataStream& stream, const char* tag, const char* endTag,
                         const qv::LogFont& font, int32_t fixedSize, uint32_t colour) {
  stream.OutputTag(tag);
  stream.OutputKey("FaceName", font.faceName);
  stream.OutputKey("Font", font.NumbersText());
  stream.OutputInt("FixedSize", "%ld", fixedSize);
  stream.OutputKey("Colour", qvdd::Fmt("%ld", static_cast<long>(static_cast<int32_t>(colour))));
  if (endTag && *endTag) stream.OutputTag(endTag);
}

bool TextInputNamedFont(CDataStream& stream, const char* tag, const char* endTag,
                        qv::LogFont& font, int32_t& fixedSize, uint32_t& colour) {
  std::string face, numbers;
  if (!stream.InputTag(tag)) return false;
  if (!stream.InputString("FaceName", face)) return false;
  if (!stream.InputString("Font", numbers)) return false;
  if (!stream.ReadInt("FixedSize", fixedSize)) return false;
  std::string value;
  if (!stream.InputString("Colour", value)) return false;
  {
    // "%lu" of the Windows suite: a 32-bit colour, written as a signed long.
    long long c = 0;
    if (std::sscanf(value.c_str(), "%lld", &c) == 1) colour = static_cast<uint32_t>(c);
  }
  qv::LogFont read = font;
  if (read.ParseNumbers(numbers)) {
    read.SetFaceName(face);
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
