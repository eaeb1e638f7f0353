/*
 * Rounds and clamps coordinates and counts to int32 and splits text lines into tokens and numbers,
 * keeping no state between calls. A reader takes a line with ReadTextLine, walks it with
 * NextLineToken and a position it keeps itself, then hands the text to ParseDouble or ParseLong.
 * On failure the parsers leave the caller's value alone, while the line and token readers empty
 * their text.
 */
#include "mapdata/formats/contourtransform.h"

#include "foundation/files/saturate.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace qvfmt {

int32_t RoundX(const ContourTransform& t, double x) {
  return RoundToInt32(t.on ? t.xScale * x + t.xOffset : x);
}

int32_t RoundY(const ContourTransform& t, double y) {
  return RoundToInt32(t.on ? t.yScale * y + t.yOffset : y);
}

bool ReadTextLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) {
    line.clear();
    return false;
  }
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return true;
}

bool NextLineToken(const std::string& text, size_t& pos, std::string& token) {
  size_t n = text.size();
  while (pos < n && IsTokenSeparator(text[pos])) ++pos;
  if (pos >= n) {
    token.clear();
    return false;
  }
  size_t start = pos;
  while (pos < n && !IsTokenSeparator(text[pos])) ++pos;
  // Runs of separators count as one: "1,,2" gives 1 and then 2, with no empty token between.
  token.assign(text, start, pos - start);
  return true;
}

bool ParseDouble(const char* text, double& value) {
  char* end = nullptr;
  double v = std::strtod(text, &end);
  if (end == text) return false;
  value = v;
  return true;
}

bool ParseLong(const char* text, int64_t& value) {
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text, &end, 10);
  if (end == text) return false;
  value = v;
  return true;
}

bool PointsCanFit(std::istream& in, int64_t points) {
  if (points <= 0) return true;
  // A count on the last line, with no line end after it: nothing is left for the points
  // (and the position could not be told, which would let any count through).
  if (in.eof()) return false;
  std::streampos here = in.tellg();
  if (here == std::streampos(-1)) return true;
  in.seekg(0, std::ios::end);
  std::streampos end = in.tellg();
  in.seekg(here);
  if (end == std::streampos(-1)) return true;
  int64_t remaining = static_cast<int64_t>(end - here);
  // The division rounds down, and the added one admits a short last point: 3 bytes give 0 + 1, so
  // one point passes, while 40 bytes let 11 through and refuse 12.
  return points <= remaining / 4 + 1;
}

int32_t ClampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace qvfmt
