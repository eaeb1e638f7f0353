/*
 * Cuts three numbers out of a text line, either from fixed character columns or by field number.
 * Fixed columns never report a missing field, since text beyond the line's end counts as 0.
 * Delimited fields start out as missing and are cleared as they are found, so the result tells the
 * caller what the line lacked.
 */
#include "terrain/inputs/formats/xyzline.h"

#include "terrain/inputs/formats/gridreader.h"

#include "mapdata/formats/contourtransform.h"

#include <algorithm>

namespace {

// The field's number, 0 when it holds none; noNumber is set for a field that holds a
// number that is none ("nan", "inf").
double NumberOr0(const std::string& text, bool& noNumber) {
  double v = 0;
  if (qvgrid::ParseNumber(text.c_str(), v)) return v;
  if (qvgrid::IsNoNumberWord(text.c_str())) noNumber = true;
  return 0.0;
}

}  // namespace

int ParseXYZLine(const std::string& line, const CXYZLayout& layout, double missing, double out[3]) {
  int absent = 0;
  bool noNumber = false;
  if (layout.fixedColumns) {
    for (int k = 0; k < 3; ++k) {
      const int32_t a = layout.first[k], b = layout.last[k];
      std::string text;
      // Columns 11 to 20 take 10 characters from index 10; a line ending inside them gives what it
      // has.
      if (a >= 1 && b >= a && static_cast<size_t>(a) <= line.size())
        text = line.substr(static_cast<size_t>(a - 1), static_cast<size_t>(b - a + 1));
      out[k] = NumberOr0(text, noNumber);
    }
    return noNumber ? kNoNumber : 0;
  }
  const int32_t wanted = std::max({layout.first[0], layout.first[1], layout.first[2]});
  for (int k = 0; k < 3; ++k) {
    out[k] = missing;
    absent |= 1 << k;
  }
  size_t pos = 0;
  std::string token;
  for (int32_t field = 1; field <= wanted && qvfmt::NextLineToken(line, pos, token); ++field) {
    for (int k = 0; k < 3; ++k) {
      // No early exit here, because two outputs may name the same field.
      if (layout.first[k] != field) continue;
      out[k] = NumberOr0(token, noNumber);
      absent &= ~(1 << k);
    }
  }
  // With fields 1, 2 and 3 wanted, "100 200" gives 4 and leaves the missing value in out[2].
  return absent | (noNumber ? kNoNumber : 0);
}
