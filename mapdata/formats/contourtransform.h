#pragma once
// The coordinate transform a contour data set hands to the format readers, and the
// small text helpers the readers of outside map formats share.
#include <cstdint>
#include <istream>
#include <string>

// x and y are taken as value x scale + offset; heights as (value + height offset) x
// height scale where a reader applies them. The defaults change nothing.
struct ContourTransform {
  bool on = false;
  double xOffset = 0.0;
  double xScale = 1.0;
  double yOffset = 0.0;
  double yScale = 1.0;
  double heightScale = 1.0;
  double heightOffset = 0.0;

  double X(double x) const { return x * xScale + xOffset; }
  double Y(double y) const { return y * yScale + yOffset; }
  double Height(double h) const { return (h + heightOffset) * heightScale; }
};

namespace qvfmt {

// A coordinate rounded to a whole number (half away from zero, so that one west or south of
// the origin is not moved by a unit; see RoundToInt32) with the transform's x or y pair
// applied when it is on; a wild coordinate in a file gives the nearest int32 bound.
int32_t RoundX(const ContourTransform& t, double x);
int32_t RoundY(const ContourTransform& t, double y);

// Reads one whole line of any length, without its LF or CR LF. False at the end.
bool ReadTextLine(std::istream& in, std::string& line);
// Blank-separated numbers as "%lf" reads them, from the tokens of a line (separators
// blank, tab, new line, vertical tab, form feed, carriage return, comma).
inline bool IsTokenSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ',';
}
// The next token of text from pos on; false when there is none. pos moves past it.
bool NextLineToken(const std::string& text, size_t& pos, std::string& token);
// strtod/strtol of a token's start, as "%lf"/"%ld" scan it; false when it holds no number.
bool ParseDouble(const char* text, double& value);
bool ParseLong(const char* text, int64_t& value);
// Whether a count of points read from a file can stand in what is left of the stream:
// every point takes at least four bytes of text. False at the end of the stream; true when
// the size cannot be told.
bool PointsCanFit(std::istream& in, int64_t points);
// An int64 clamped into int32 (a "%ld" read into a 32-bit field).
int32_t ClampToInt32(int64_t value);

}  // namespace qvfmt
