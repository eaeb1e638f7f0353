#pragma once
// Writes Ordnance Survey NTF height grids from the record layouts alone (not from the
// readers), so that tests and fuzz seeds have data sets of a known grid: records of 80
// characters, the two-digit descriptor in columns 1-2, the continuation flag in column 79
// and "%" in column 80; continuation lines carry the descriptor "00".
//   Layout A (Great Britain DTM): column records, 12 values of 5 characters on the first
//     line from column 19, 15 on each further line from column 3, scaled by the section's
//     height multiplier.
//   Layout B (Northern Ireland): tiles with their corners; records of a range of rows and
//     columns, 15 values of 5 characters a line from column 3, in decimetres.
//   Layout C (other Great Britain products): records of a range, a line with the value
//     count in columns 3-10, then 19 values of 4 characters a line from column 3, metres.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qvtest {

class NtfGridWriter {
 public:
  // Without end marks the lines stop at their flag, unpadded, as in old Great Britain
  // DTM data.
  bool endMarks = true;

  std::string text;

  // One physical line: descriptor, body (columns 3 on), flag and end mark.
  void Line(const char* type, std::string body, bool more) {
    if (endMarks)
      body.resize(76, ' ');
    else
      while (!body.empty() && body.back() == ' ') body.pop_back();
    text += std::string(type) + body + (more ? "1" : "0") + (endMarks ? "%" : "") + "\r\n";
  }
  // Lines of values in slots of the width, count a line, from column 3.
  void ValueLines(const std::vector<int32_t>& values, size_t from, int perLine, int width) {
    for (size_t i = from; i < values.size(); i += static_cast<size_t>(perLine)) {
      std::string body;
      for (size_t k = i; k < values.size() && k < i + static_cast<size_t>(perLine); ++k)
        body += Num(values[k], width);
      Line("00", body, i + static_cast<size_t>(perLine) < values.size());
    }
  }
  static std::string Num(int64_t v, int width) {
    char b[32];
    std::snprintf(b, sizeof b, "%*lld", width, static_cast<long long>(v));
    return b;
  }
  static std::string Pad(const std::string& s, size_t n) {
    std::string padded(n, ' ');
    padded.replace(0, std::min(n, s.size()), s.data(), std::min(n, s.size()));
    return padded;
  }

  void Volume(const std::string& title) { Line("01", Pad(title, 52) + "02", false); }
  void Database(const std::string& name) { Line("02", Pad(name, 20), false); }
  // Section header with height multiplier in thousandths (the DTM product's form) and its
  // extent continuation: west, south, east, north relative to the origin.
  void Section(const std::string& ref, int32_t zThousandths, int32_t x0, int32_t y0, int32_t w,
               int32_t s, int32_t e, int32_t n) {
    Line("07",
         Pad(ref, 18) + Num(1000, 10) + std::string(6, ' ') + Num(zThousandths, 10) + Num(x0, 10) +
             Num(y0, 10),
         true);
    Line("00", Num(w, 10) + Num(s, 10) + Num(e, 10) + Num(n, 10), false);
  }
  void End() { Line("99", "", false); }

  // Layout A.
  void GridHeaderA(int32_t columns, int32_t rows) {
    Line("50", Pad("DTM001", 20) + Num(columns, 8) + Num(rows, 8), false);
  }
  // A column record; count is the value count announced (normally values.size()).
  void ColumnA(int32_t column, const std::vector<int32_t>& values, int64_t count) {
    std::string body = Num(column, 8) + Num(count, 8);
    for (size_t k = 0; k < values.size() && k < 12; ++k) body += Num(values[k], 5);
    Line("51", body, values.size() > 12);
    ValueLines(values, 12, 15, 5);
  }

  // Layout B: a tile header and its corner continuation.
  void TileB(const std::string& tile, int32_t columns, int32_t rows, int32_t swE, int32_t swN,
             int32_t neE, int32_t neN) {
    Line(
        "50",
        "  " + Pad(tile, 8) + Num(columns, 4) + Num(rows, 4) + "    " + Num(swE, 10) + Num(swN, 10),
        true);
    Line("00", Num(neE, 10) + Num(neN, 10), false);
  }
  // The first line of a range record (layouts B and C).
  void RangeLine(int32_t c0, int32_t c1, int32_t r0, int32_t r1, char direction, bool more) {
    std::string body = std::string(24, ' ') + Num(c0, 4) + Num(c1, 4) + Num(r0, 4) + Num(r1, 4);
    body = Pad(body, 51) + direction;
    Line("51", body, more);
  }
  // A record of the range, values (decimetres) row after row.
  void RecordB(int32_t c0, int32_t c1, int32_t r0, int32_t r1, const std::vector<int32_t>& dm) {
    RangeLine(c0, c1, r0, r1, '2', true);
    ValueLines(dm, 0, 15, 5);
  }

  // Layout C.
  void GridHeaderC(int32_t columns, int32_t rows, int32_t x0, int32_t y0) {
    Line("50",
         Pad("G001", 10) + Num(columns, 4) + Num(rows, 4) + "    " + Num(x0, 10) + Num(y0, 10),
         false);
  }
  // Old DTM data (countLine false) go straight on with the values.
  void RecordC(int32_t c0, int32_t c1, int32_t r0, int32_t r1, char direction,
               const std::vector<int32_t>& metres, bool countLine = true) {
    RangeLine(c0, c1, r0, r1, direction, true);
    if (countLine) Line("00", Num(static_cast<int64_t>(metres.size()), 8), true);
    ValueLines(metres, 0, 19, 4);
  }
};

}  // namespace qvtest
