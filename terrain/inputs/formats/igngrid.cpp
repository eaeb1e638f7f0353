/*
 * Reads a height grid whose header is cut up by column position and whose rows may run over
 * several lines. ReadHeader fixes the counts and the field width that ReadData relies on. ReadData
 * does not rewind, so the stream must still stand at the line after the header.
 */
#include "terrain/inputs/formats/igngrid.h"

#include "terrain/inputs/convert/gridrows.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// The characters of columns first .. first + count - 1 (counted from 1), as far as the line goes.
std::string Columns(const std::string& line, size_t first, size_t count) {
  // substr throws for a start past the end, so a short line gives an empty string here, and sscanf
  // then leaves its targets at 0.
  return first - 1 < line.size() ? line.substr(first - 1, count) : std::string();
}
}  // namespace

int32_t CIGNGrid::ReadHeader(std::istream* file) {
  ResetBase();
  m_nValueWidth = 4;
  if (!file) return Fail(qvgrid::errNoFile);
  std::string line;
  if (!qvgrid::ReadLine(*file, line, 1040)) return Fail(qvgrid::errEndOfFile);
  double westE = 0, northN = 0, eastE = 0, southN = 0;
  long nx = 0, ny = 0, width = 0;
  std::sscanf(Columns(line, 4, 30).c_str(), "%15lf%15lf", &westE, &northN);
  std::sscanf(Columns(line, 94, 30).c_str(), "%15lf%15lf", &eastE, &southN);
  std::sscanf(Columns(line, 164, 20).c_str(), "%10ld%10ld", &nx, &ny);
  std::sscanf(Columns(line, 254, 5).c_str(), "%5ld", &width);
  std::string title = Columns(line, 157, 4) + " - " + Columns(line, 57, 100);
  while (!title.empty() && (title.back() == ' ' || title.back() == '\t')) title.pop_back();
  m_strTitle = title;
  m_nWest = m_nOriginEast = qvgrid::Round(westE);
  m_nSouth = m_nOriginNorth = qvgrid::Round(southN);
  m_nEast = qvgrid::Round(eastE);
  m_nNorth = qvgrid::Round(northN);
  if (const int32_t e = qvgrid::CheckGridCounts(nx, ny)) return Fail(e);
  m_nColumns = static_cast<int32_t>(nx);
  m_nRows = static_cast<int32_t>(ny);
  // ReadData divides by this width, so zero must not get through. ReadLine keeps at most 1039
  // characters, so a wider field could not be filled.
  if (width > 0 && width < 1040) m_nValueWidth = static_cast<int32_t>(width);
  TransformExtents(true);
  m_active = 1;
  return 0;
}

int32_t CIGNGrid::ReadData(std::istream* file, CGridRows& rows, int32_t& countOut) {
  countOut = 0;
  if (!m_active || !file) return 0;
  const size_t width = static_cast<size_t>(m_nValueWidth);
  std::string line;
  for (int32_t r = m_nRows - 1; r >= 0; --r) {
    for (int32_t c = 0; c < m_nColumns; ++c) rows.Set(r, c, -1);
    int32_t c = 0;
    while (c < m_nColumns) {
      if (!qvgrid::ReadLine(*file, line, 1040)) return Fail(qvgrid::errEndOfFile);
      // An incomplete field at the end of a line is dropped: 10 characters at width 4 give 2
      // fields. Fields past the last column are ignored, because the next row starts on a new
      // line.
      const size_t fields = line.size() / width;
      for (size_t k = 0; k < fields && c < m_nColumns; ++k, ++c) {
        const std::string field = line.substr(k * width, width);
        // A height written "nan" or "inf" leaves the node without data.
        if (qvgrid::IsNoNumberWord(field.c_str())) continue;
        const long v = std::strtol(field.c_str(), nullptr, 10);
        rows.Set(r, c, m_Transform.Value(static_cast<double>(v)));
      }
    }
  }
  countOut = m_nColumns * m_nRows;
  return 0;
}
