/*
 * Reads a grid of 25 m steps in two passes, so the stream must be able to seek. ReadHeader finds
 * the description, has the user confirm it and runs through the data once to find edges without
 * values; ReadData rewinds and stores the rows. Both passes use SkipToData and ReadDataLine, which
 * depend on the line count and edge flags kept by ReadHeader.
 */
#include "terrain/inputs/formats/mdtgrid.h"

#include "terrain/inputs/convert/gridrows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {
constexpr int32_t errNoMarker = 15280, errLineLength = 15281;
constexpr size_t kMdtLine = 3120;
}  // namespace

bool CMDTGrid::SkipToData(std::istream& file) {
  qvgrid::Rewind(file);
  std::string line;
  for (int32_t i = 0; i < m_nLinesBefore; ++i)
    if (!qvgrid::ReadLine(file, line, kMdtLine)) return false;
  return true;
}

bool CMDTGrid::ReadDataLine(std::istream& file, int32_t columns, std::vector<int32_t>& row) {
  std::string line;
  if (!qvgrid::ReadLine(file, line, kMdtLine)) return false;
  // A value takes 5 characters, so a dropped west column is one field to step over. FindEmptyEdges
  // runs while m_bExclude is still 0 and therefore sees full rows.
  const size_t start = m_bExclude && m_bWestEmpty ? 5 : 0;
  if (line.size() < start + static_cast<size_t>(columns) * 5) return false;
  row.resize(static_cast<size_t>(columns));
  for (int32_t c = 0; c < columns; ++c) {
    const std::string field = line.substr(start + static_cast<size_t>(c) * 5, 5);
    const double v = std::strtod(field.c_str(), nullptr);
    // Below zero, or no number at all ("nan", "inf"), is a node without data.
    row[static_cast<size_t>(c)] = v < 0 || !std::isfinite(v) ? -1 : m_Transform.Value(v);
  }
  return true;
}

int32_t CMDTGrid::FindEmptyEdges(std::istream& file, int32_t columns, int32_t rows) {
  if (!SkipToData(file)) return qvgrid::errEndOfFile;
  // The edges count as empty until a row shows otherwise: a single value in the first column
  // clears m_bWestEmpty.
  m_bWestEmpty = m_bEastEmpty = m_bSouthEmpty = m_bNorthEmpty = 1;
  std::vector<int32_t> row;
  for (int32_t j = 0; j < rows; ++j) {
    if (!ReadDataLine(file, columns, row)) {
      // Only the last row may be absent or short. It then counts as all missing, so the north edge
      // stays marked empty.
      if (j != rows - 1) return qvgrid::errEndOfFile;
      row.assign(static_cast<size_t>(columns), -1);
    }
    bool allMissing = true;
    for (int32_t v : row) allMissing = allMissing && v < 0;
    if (j == 0 && !allMissing) m_bSouthEmpty = 0;
    if (j == rows - 1 && !allMissing) m_bNorthEmpty = 0;
    if (row.front() >= 0) m_bWestEmpty = 0;
    if (row.back() >= 0) m_bEastEmpty = 0;
  }
  return 0;
}

int32_t CMDTGrid::ReadHeader(std::istream* file) {
  ResetBase();
  m_nLinesBefore = 0;
  m_bExclude = m_bWestEmpty = m_bEastEmpty = m_bSouthEmpty = m_bNorthEmpty = 0;
  if (!file) return Fail(qvgrid::errNoFile);
  std::string line;
  int32_t read = 0;
  for (;;) {
    if (!qvgrid::ReadLine(*file, line, kMdtLine)) return Fail(qvgrid::errEndOfFile);
    ++read;
    if (line.find("IGN/MDT25") != std::string::npos) break;
    if (read >= 20) return Fail(errNoMarker);
  }
  std::string description;
  m_nLinesBefore = read;
  // With titles on the marker line, the description is the second line after it, and both lines
  // are added to m_nLinesBefore so that the data starts behind them. Otherwise the description
  // follows a closing bracket or the first word on the marker line itself.
  if (line.find("NOMBRE") != std::string::npos || line.find("XMIN") != std::string::npos) {
    for (int k = 0; k < 2; ++k)
      if (!qvgrid::ReadLine(*file, description, kMdtLine)) return Fail(qvgrid::errEndOfFile);
    m_nLinesBefore += 2;
  } else {
    const size_t bracket = line.find(')');
    if (bracket != std::string::npos) {
      description = line.substr(bracket + 1);
    } else {
      const size_t first = line.find_first_not_of(" \t");
      const size_t gap = first == std::string::npos ? first : line.find_first_of(" \t", first);
      // A line of one word gives an empty description: the corners stay 0, the column count
      // becomes 1, and 1 x 5 against length 0 ends in errLineLength.
      description = gap == std::string::npos ? std::string() : line.substr(gap);
    }
  }
  std::istringstream fields(description);
  std::string sheet;
  long minE = 0, minN = 0, maxE = 0, maxN = 0, unused = 0, length = 0;
  fields >> sheet >> minE >> minN >> maxE >> maxN >> unused >> length;
  m_strTitle = "IGN/MDT25 Nombre " + sheet;
  // Corners of any size a file may hold: the counts are formed without overflow and then
  // refused by the count checks.
  auto count = [](long low, long high) {
    // Both ends count: 500000 to 500100 is 100 / 25 + 1 = 5 columns, which need a line length of
    // 25.
    const double n = (static_cast<double>(high) - static_cast<double>(low)) / kSpacing + 1;
    return static_cast<int64_t>(std::clamp(n, -1e15, 1e15));
  };
  const int64_t columns = count(minE, maxE);
  const int64_t rows = count(minN, maxN);
  if (columns * 5 != length) return Fail(errLineLength);
  if (const int32_t e = qvgrid::CheckGridCounts(columns, rows)) return Fail(e);
  const std::string question = qvgrid::Printf(
      "%s%ld%s%ld\n%s%ld%s%ld\n\n%s%ld%s%ld%s%ld\n\n%s", "The data has an origin at easting ", minE,
      ", northing ", minN, "and a maximum at easting ", maxE, ", northing ", maxN, "There are ",
      static_cast<long>(columns), " x ", static_cast<long>(rows), " points, with a total of ",
      static_cast<long>(columns * rows), "Do you wish to continue?");
  if (!qvgrid::AskYes(question)) return Fail(-1);
  m_nColumns = static_cast<int32_t>(columns);
  m_nRows = static_cast<int32_t>(rows);
  // Needs m_nLinesBefore and must run before m_bExclude is set, which shifts the fields that
  // ReadDataLine returns.
  if (const int32_t e = FindEmptyEdges(*file, m_nColumns, m_nRows)) return Fail(e);
  int64_t west = minE, south = minN;
  if (m_bWestEmpty || m_bEastEmpty || m_bSouthEmpty || m_bNorthEmpty) {
    if (qvgrid::AskYes(qvgrid::Printf("%s\n\n%s",
                                      "The data has a border or censored data at one or more edges.",
                                      "Do you wish to exclude these points?"))) {
      m_bExclude = 1;
      // Dropping west or south moves the corner as well as the count, while east and north only
      // lose a count. From 1000 with 5 columns, dropping west and east leaves 3 columns from 1025
      // to 1075.
      if (m_bWestEmpty) west += kSpacing, --m_nColumns;
      if (m_bSouthEmpty) south += kSpacing, --m_nRows;
      if (m_bEastEmpty) --m_nColumns;
      if (m_bNorthEmpty) --m_nRows;
    }
  }
  if (m_nColumns < 2 || m_nRows < 2) return Fail(qvgrid::errTooFewNodes);
  m_nWest = m_nOriginEast = SaturateToInt32(static_cast<double>(west));
  m_nSouth = m_nOriginNorth = SaturateToInt32(static_cast<double>(south));
  m_nEast = SaturateToInt32(static_cast<double>(west) + (m_nColumns - 1) * kSpacing);
  m_nNorth = SaturateToInt32(static_cast<double>(south) + (m_nRows - 1) * kSpacing);
  TransformExtents(true);
  m_active = 1;
  return 0;
}

int32_t CMDTGrid::ReadData(std::istream* file, CGridRows& rows, int32_t& countOut) {
  countOut = 0;
  if (!m_active || !file) return 0;
  if (!SkipToData(*file)) return Fail(qvgrid::errEndOfFile);
  std::string line;
  // Rows come from the south, so an empty south edge is the first data line and is read past. An
  // empty north edge lies behind the last row counted and is not reached.
  if (m_bExclude && m_bSouthEmpty && !qvgrid::ReadLine(*file, line, kMdtLine))
    return Fail(qvgrid::errEndOfFile);
  std::vector<int32_t> row;
  for (int32_t j = 0; j < m_nRows; ++j) {
    if (!ReadDataLine(*file, m_nColumns, row)) {
      // A last row found absent by FindEmptyEdges marks the north edge empty, so it is no longer
      // counted once edges are dropped; a row missing here is then an error.
      if (m_bExclude || j != m_nRows - 1) return Fail(qvgrid::errEndOfFile);
      row.assign(static_cast<size_t>(m_nColumns), -1);
    }
    for (int32_t c = 0; c < m_nColumns; ++c) rows.Set(j, c, row[static_cast<size_t>(c)]);
  }
  countOut = m_nColumns * m_nRows;
  return 0;
}
