/*
 * Writes four numbers as one text and reads such a text back, taking each number through long
 * before it becomes a 32-bit field.
 */
#include "designer/layout/positiontext.h"

#include "foundation/files/saturate.h"

#include <cstdio>

namespace {

// "%ld" is 32 bits in the Windows suite: scan wide, keep the nearest 32-bit value.
int32_t NarrowPositionField(long value) { return SaturateToInt32(static_cast<double>(value)); }

}  // namespace

std::string CPositionText::Format(int32_t a, int32_t b, int32_t c, int32_t d) {
  // The longest text is four numbers of 11 characters, such as -2147483648, with three blanks and
  // the terminator: 48 of the 64.
  char text[64];
  std::snprintf(text, sizeof text, "%ld %ld %ld %ld", static_cast<long>(a), static_cast<long>(b),
                static_cast<long>(c), static_cast<long>(d));
  return text;
}

void CPositionText::Parse(const std::string& text) {
  long p = 0, i = 0, e = 0, n = 0;
  char word[kMaxLabel + 1] = {};
  std::sscanf(text.c_str(), "%ld %ld %ld %ld %79s", &p, &i, &e, &n, word);
  position = NarrowPositionField(p);
  ident = NarrowPositionField(i);
  easting = NarrowPositionField(e);
  northing = NarrowPositionField(n);
  label = word;
  if (label == std::to_string(ident)) label.clear();
}
