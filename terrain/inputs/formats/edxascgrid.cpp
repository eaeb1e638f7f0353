/*
 * Reads an EDX grid whose first line gives the layout and whose heights follow as one run of
 * integers. ReadHeader leaves the stream at the first height, and ReadData continues from there.
 * ReadColumn fills one shared column buffer, which is copied into the rows before the next column
 * overwrites it.
 */
#include "terrain/inputs/formats/edxascgrid.h"

#include "foundation/files/textutil.h"
#include "terrain/inputs/convert/gridrows.h"

#include <cstdlib>
#include <string>

namespace {
constexpr int32_t errNotEdx = 15271;
}

int32_t CEDXASCGrid::ReadHeader(std::istream* file) {
  ResetBase();
  m_Column.clear();
  if (!file) return Fail(qvgrid::errNoFile);
  std::string line;
  if (!qvgrid::ReadLine(*file, line, 1040)) return Fail(qvgrid::errEndOfFile);
  float n[21];
  ReadFloatTokens(line.data(), n, 21);
  if (qvgrid::Round(n[0]) != 1) return Fail(errNotEdx);
  m_nWest = m_nOriginEast = qvgrid::Round(n[1]);
  m_nSouth = m_nOriginNorth = qvgrid::Round(n[2]);
  m_nEast = qvgrid::Round(n[5]);
  m_nNorth = qvgrid::Round(n[6]);
  const int32_t rows = qvgrid::Round(n[11]), columns = qvgrid::Round(n[12]);
  if (const int32_t e = qvgrid::CheckGridCounts(columns, rows)) return Fail(e);
  m_nRows = rows;
  m_nColumns = columns;
  TransformExtents(false);
  m_strTitle = qvgrid::Printf("EDX DATA W=%ld, S=%ld, E=%ld, N=%ld", static_cast<long>(m_nWest),
                              static_cast<long>(m_nSouth), static_cast<long>(m_nEast),
                              static_cast<long>(m_nNorth));
  m_active = 1;
  return 0;
}

// Reads m_nRows values separated by white space, wherever the lines break. It takes characters
// straight from the stream buffer, so the stream's own end and fail flags are not set.
int32_t CEDXASCGrid::ReadColumn(std::istream& file) {
  std::streambuf* sb = file.rdbuf();
  for (int32_t i = 0; i < m_nRows; ++i) {
    std::string token;
    int c = sb->sbumpc();
    while (c != std::char_traits<char>::eof() &&
           (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'))
      c = sb->sbumpc();
    while (c != std::char_traits<char>::eof() && !(c == ' ' || c == '\t' || c == '\r' ||
                                                   c == '\n' || c == '\v' || c == '\f')) {
      // Characters past the 64th are read but dropped, so an overlong token still counts as one
      // value.
      if (token.size() < 64) token.push_back(static_cast<char>(c));
      c = sb->sbumpc();
    }
    if (token.empty()) return qvgrid::errEndOfFile;
    char* end = nullptr;
    // Parsing stops at the first character that is not a digit, so "12.7" gives 12.
    const long v = std::strtol(token.c_str(), &end, 10);
    // A value that is no number would leave the node at whatever the column held.
    if (end == token.c_str()) return qvgrid::errEndOfFile;
    // Heights are held to the 16-bit range before the cast: 40000 becomes 32767 and does not wrap
    // to a negative height.
    m_Column[static_cast<size_t>(i)] =
        static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
  }
  return 0;
}

int32_t CEDXASCGrid::ReadData(std::istream* file, CGridRows& rows, int32_t& countOut) {
  countOut = 0;
  if (!m_active || !file) return 0;
  m_Column.assign(static_cast<size_t>(m_nRows), 0);
  for (int32_t c = 0; c < m_nColumns; ++c) {
    // Columns read before the failure stay in the rows.
    if (const int32_t e = ReadColumn(*file)) return Fail(e);
    for (int32_t i = 0; i < m_nRows; ++i)
      rows.Set(i, c, m_Transform.Value(m_Column[static_cast<size_t>(i)]));
  }
  // At most 25000 x 25000 = 625 million, which fits in 32 bits.
  countOut = m_nColumns * m_nRows;
  return 0;
}
