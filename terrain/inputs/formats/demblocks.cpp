/*
 * Cuts a stream into blocks and reads numbers from their fixed columns. ReplaceExponents has to
 * run before FieldDouble, because strtod stops at a "D" and would read 0.3D+02 as 0.3. A field
 * beyond the end of a short block is empty and reads as 0.
 */
#include "terrain/inputs/formats/demblocks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace qvdem {

bool ReadBlock(std::istream& in, std::string& block) {
  block.clear();
  std::streambuf* sb = in.rdbuf();
  using T = std::char_traits<char>;
  while (block.size() < kBlock) {
    const int c = sb->sbumpc();
    if (c == T::eof()) {
      // The stream buffer is read directly, so the stream's own end flag must be set by hand.
      in.setstate(std::ios::eofbit);
      return !block.empty();
    }
    if (c == '\n') {
      if (!block.empty() && block.back() == '\r') block.pop_back();
      return true;
    }
    block.push_back(static_cast<char>(c));
  }
  // Without this step the line end after a full block would come back as an empty block on the
  // next call.
  int c = sb->sgetc();
  if (c == '\r') {
    sb->sbumpc();
    c = sb->sgetc();
  }
  if (c == '\n') sb->sbumpc();
  return true;
}

void ReplaceExponents(std::string& block, size_t from) {
  for (size_t i = from; i < block.size(); ++i)
    if (block[i] == 'D' || block[i] == 'd') block[i] = 'E';
}

std::string Field(const std::string& block, size_t offset, size_t count) {
  return offset < block.size() ? block.substr(offset, count) : std::string();
}

int32_t FieldLong(const std::string& block, size_t offset, size_t count) {
  const long v = std::strtol(Field(block, offset, count).c_str(), nullptr, 10);
  return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

double FieldDouble(const std::string& block, size_t offset, size_t count) {
  const double v = std::strtod(Field(block, offset, count).c_str(), nullptr);
  // strtod also accepts "nan" and "inf", which would spoil the extents computed from these fields.
  return std::isfinite(v) ? v : 0.0;
}

int16_t FieldShort(const std::string& block, size_t offset) {
  // Parsed in place: a tile holds over a million of them.
  size_t i = offset;
  // Six characters at most, so the sum below cannot overflow a long.
  const size_t end = std::min(block.size(), offset + 6);
  while (i < end && (block[i] == ' ' || block[i] == '\t')) ++i;
  bool negative = false;
  if (i < end && (block[i] == '-' || block[i] == '+')) negative = block[i++] == '-';
  long v = 0;
  while (i < end && block[i] >= '0' && block[i] <= '9') v = v * 10 + (block[i++] - '0');
  if (negative) v = -v;
  return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

}  // namespace qvdem
