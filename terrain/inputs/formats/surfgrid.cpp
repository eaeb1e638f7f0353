/*
 * Reads a regular grid of real-valued spacing and resamples it onto whole-metre nodes. Each
 * ReadHeader parses its own header layout and sets how many labels start a row, then hands over to
 * ComputeSteps, which derives the input steps and the output grid and sets m_active. ReadData must
 * follow on the same stream position: it loads all input rows first, then interpolates each output
 * node from the four input nodes of its cell. Rows are read as a run of tokens, so an input row
 * may span several lines.
 */
#include "terrain/inputs/formats/surfgrid.h"

#include "terrain/inputs/convert/gridrows.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ',';
}

// Reads at most max - 1 characters of a line, its line end included, as fgets does: a
// longer line comes in pieces, none lost. False at the end of the stream.
bool ReadPiece(std::istream& in, std::string& piece, size_t max) {
  piece.clear();
  std::streambuf* sb = in.rdbuf();
  // Leaves room for a terminator as fgets would, so a max of 260 gives pieces of up to 259
  // characters.
  while (piece.size() + 1 < max) {
    const int c = sb->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      // Reading straight from the buffer leaves the stream's state alone, and ReadRowValues relies
      // on file.good() to end its loop.
      in.setstate(std::ios::eofbit);
      break;
    }
    piece.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !piece.empty();
}

}  // namespace

CSurfGrid::CSurfGrid() = default;
CSurfGrid::~CSurfGrid() = default;

void CSurfGrid::ResetSurf() {
  ResetBase();
  m_InputRows.clear();
  m_dInWest = m_dInSouth = m_dInEast = m_dInNorth = m_dInMin = m_dInMax = 0;
  m_dEastStep = m_dNorthStep = 0;
  m_nInColumns = m_nInRows = 0;
}

int32_t CSurfGrid::ReadHeader(std::istream* file) {
  ResetSurf();
  m_nRowLabels = 0;
  if (!file) return Fail(qvgrid::errNoFile);
  std::string line;
  if (!qvgrid::ReadLine(*file, line, 260)) return Fail(qvgrid::errEndOfFile);
  m_strTitle = line;
  if (!qvgrid::ReadLine(*file, line, 260)) return Fail(qvgrid::errEndOfFile);
  long nx = 0, ny = 0;
  // Counts that cannot be parsed stay 0 and are refused by the next check.
  std::sscanf(line.c_str(), "%ld %ld", &nx, &ny);
  if (nx <= 1 || ny <= 1) return Fail(qvgrid::errTooFewNodes);
  if (const int32_t e = qvgrid::CheckGridSize(nx, ny)) return Fail(e);
  m_nInColumns = static_cast<int32_t>(nx);
  m_nInRows = static_cast<int32_t>(ny);
  // Each of the three lines holds a low and a high value: eastings, northings, then data values.
  double* pairs[3][2] = {{&m_dInWest, &m_dInEast}, {&m_dInSouth, &m_dInNorth}, {&m_dInMin, &m_dInMax}};
  for (auto& p : pairs) {
    if (!qvgrid::ReadLine(*file, line, 260)) return Fail(qvgrid::errEndOfFile);
    std::sscanf(line.c_str(), "%lf %lf", p[0], p[1]);
  }
  return ComputeSteps("SURFER GRID DATA W=%ld, S=%ld, E=%ld, N=%ld");
}

int32_t CGSDGrid::ReadHeader(std::istream* file) {
  ResetSurf();
  m_nRowLabels = 1;
  if (!file) return Fail(qvgrid::errNoFile);
  std::string line;
  if (!qvgrid::ReadLine(*file, line, 520)) return Fail(qvgrid::errEndOfFile);
  m_strTitle = line.substr(0, 10);
  double stepNorth = 0, stepEast = 0;
  long ny = 0, nx = 0;
  // The fields start after the 10 title characters; a shorter line has none, so the counts stay 0
  // and the header is refused. The steps are parsed only to reach the counts behind them, as
  // ComputeSteps derives its own from the extents.
  if (line.size() > 10)
    std::sscanf(line.c_str() + 10, "%lf %lf %lf %lf %lf %lf %ld %ld", &m_dInSouth, &m_dInWest,
                &m_dInNorth, &m_dInEast, &stepNorth, &stepEast, &ny, &nx);
  if (nx <= 1 || ny <= 1) return Fail(qvgrid::errTooFewNodes);
  if (const int32_t e = qvgrid::CheckGridSize(nx, ny)) return Fail(e);
  m_nInColumns = static_cast<int32_t>(nx);
  m_nInRows = static_cast<int32_t>(ny);
  return ComputeSteps("GSD GRID DATA W=%ld, S=%ld, E=%ld, N=%ld");
}

int32_t CSurfGrid::ComputeSteps(const char* defaultTitle) {
  const double all[] = {m_dInWest, m_dInSouth, m_dInEast, m_dInNorth};
  // The bound keeps the coordinates within int32 range before they are rounded.
  for (double v : all)
    if (!std::isfinite(v) || std::fabs(v) > 2.0e9) return Fail(qvgrid::errTooFewNodes);
  m_dEastStep = std::fabs(m_dInEast - m_dInWest) / (m_nInColumns - 1);
  m_dNorthStep = std::fabs(m_dInNorth - m_dInSouth) / (m_nInRows - 1);
  if (m_dEastStep < DBL_EPSILON || m_dNorthStep < DBL_EPSILON) return Fail(qvgrid::errTooFewNodes);
  // A spacing below half a metre would round to none and divide by zero below.
  if (m_nSpacing <= 0) m_nSpacing = std::max(1, qvgrid::Round(std::min(m_dEastStep, m_dNorthStep)));
  const int64_t s = m_nSpacing;
  const int64_t w = qvgrid::Round(m_dInWest), so = qvgrid::Round(m_dInSouth);
  // The far edge is moved out to the first output node at or beyond the input's edge. With west
  // 100, east 1034.5 and spacing 50, the division gives 1000, the loop moves it to 1050, and the
  // grid has 20 columns.
  int64_t e = w + s * ((qvgrid::Round(m_dInEast) - w) / s);
  while (static_cast<double>(e) < m_dInEast) e += s;
  int64_t n = so + s * ((qvgrid::Round(m_dInNorth) - so) / s);
  while (static_cast<double>(n) < m_dInNorth) n += s;
  const int64_t columns = (e - w) / s + 1, rows = (n - so) / s + 1;
  if (columns <= 1 || rows <= 1) return Fail(qvgrid::errTooFewNodes);
  if (const int32_t err = qvgrid::CheckGridSize(columns, rows)) return Fail(err);
  // ReadData places the output nodes from this origin, which stays in input coordinates.
  m_nWest = m_nOriginEast = static_cast<int32_t>(w);
  m_nSouth = m_nOriginNorth = static_cast<int32_t>(so);
  m_nEast = static_cast<int32_t>(e);
  m_nNorth = static_cast<int32_t>(n);
  m_nColumns = static_cast<int32_t>(columns);
  m_nRows = static_cast<int32_t>(rows);
  TransformExtents(true);
  if (m_strTitle.empty())
    m_strTitle = qvgrid::Printf(defaultTitle, static_cast<long>(m_nWest), static_cast<long>(m_nSouth),
                                static_cast<long>(m_nEast), static_cast<long>(m_nNorth));
  m_active = 1;
  return 0;
}

bool CSurfGrid::ReadRowValues(std::istream& file, std::string& text, int32_t count,
                              std::vector<double>& row) {
  std::string piece;
  size_t pos = 0;
  const int32_t total = count + m_nRowLabels;
  for (int32_t i = 0; i < total; ++i) {
    for (;;) {
      // Refills while fewer than 100 characters are left, dropping the consumed part first so that
      // the buffer stays short however large the file is.
      if (text.size() - pos < 100 && ReadPiece(file, piece, 260)) {
        text.erase(0, pos);
        pos = 0;
        text += piece;
      }
      while (pos < text.size() && IsSeparator(text[pos])) ++pos;
      // Blank lines leave nothing but separators, so the loop reads on until a token starts or the
      // stream ends.
      if (pos < text.size() || !file.good()) break;
    }
    if (pos >= text.size()) return false;
    size_t end = pos;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    // A token cut off by the buffer's end continues in the next piece of its line.
    while (end == text.size() && ReadPiece(file, piece, 260)) {
      text += piece;
      while (end < text.size() && !IsSeparator(text[end])) ++end;
    }
    const std::string token = text.substr(pos, end - pos);
    pos = end;
    if (i >= m_nRowLabels) {
      const double v = std::strtod(token.c_str(), nullptr);
      // A "nan" or "inf" becomes a blank, so it cannot spread through the interpolation; a word
      // that is no number gives 0.
      row[static_cast<size_t>(i - m_nRowLabels)] = std::isfinite(v) ? v : kBlank;
    }
  }
  // The unread rest stays in the caller's buffer, because it may already hold the start of the
  // next row.
  text.erase(0, pos);
  return true;
}

int32_t CSurfGrid::ReadInputRows(std::istream& file) {
  m_InputRows.clear();
  std::string text;
  try {
    // Rows are made as they are read, so a file that claims more than it holds ends early.
    for (int32_t r = 0; r < m_nInRows; ++r) {
      m_InputRows.emplace_back(static_cast<size_t>(m_nInColumns), 0.0);
      if (!ReadRowValues(file, text, m_nInColumns, m_InputRows.back())) {
        m_InputRows.clear();
        return qvgrid::errShortRow;
      }
    }
  } catch (const std::bad_alloc&) {
    m_InputRows.clear();
    return qvgrid::Refuse(qvgrid::errTooLarge, "There is not enough memory to read the grid.");
  }
  return 0;
}

int32_t CSurfGrid::ReadData(std::istream* file, CGridRows& rows, int32_t& countOut) {
  countOut = 0;
  if (!m_active || !file) return 0;
  if (const int32_t e = ReadInputRows(*file)) return Fail(e);
  const double s = m_nSpacing;
  for (int32_t i = 0; i < m_nRows; ++i) {
    const double n = i * s + m_nOriginNorth - m_dInSouth;
    int32_t l = static_cast<int32_t>(std::trunc(n / m_dNorthStep));
    // The last cell starts at row count - 2, so that row l + 1 exists. With 5 input rows at step
    // 10.4, a node 50 north of the south edge gives 4, is clamped to 3, and gets v = (50 - 31.2) /
    // 10.4 = 1.81, which extrapolates from the last cell.
    l = std::clamp(l, 0, m_nInRows - 2);
    const double v = (n - l * m_dNorthStep) / m_dNorthStep;
    const std::vector<double>& r0 = m_InputRows[static_cast<size_t>(l)];
    const std::vector<double>& r1 = m_InputRows[static_cast<size_t>(l) + 1];
    for (int32_t j = 0; j < m_nColumns; ++j) {
      const double e = j * s + m_nOriginEast - m_dInWest;
      int32_t f = static_cast<int32_t>(std::trunc(e / m_dEastStep));
      f = std::clamp(f, 0, m_nInColumns - 2);
      const double u = (e - f * m_dEastStep) / m_dEastStep;
      // In the order south-west, south-east, north-west, north-east, with the weights to match.
      const double corner[4] = {r0[f], r0[f + 1], r1[f], r1[f + 1]};
      const double weight[4] = {(1 - u) * (1 - v), u * (1 - v), (1 - u) * v, u * v};
      bool blank = false, anyBlank = false;
      for (int k = 0; k < 4; ++k) {
        if (corner[k] < kBlank) continue;
        anyBlank = true;
        // A node exactly on an input grid line gives the corners off that line weight 0, so a
        // blank there does not matter: with u = 0 only the two western corners count.
        if (weight[k] != 0) blank = true;
      }
      // Leaving the node unset is what keeps its no-data value.
      if (blank) continue;
      double value;
      if (anyBlank) {
        // A blank of no weight must not enter the differences below.
        value = 0;
        for (int k = 0; k < 4; ++k)
          if (weight[k] != 0) value += weight[k] * corner[k];
      } else {
        // Interpolates along the southern and the northern edge of the cell, then between the two;
        // four equal corners give back exactly their value.
        const double a = r0[f] + u * (r0[f + 1] - r0[f]);
        const double b = r1[f] + u * (r1[f + 1] - r1[f]);
        value = a + v * (b - a);
      }
      if (m_Transform.m_nFlag) value = (value + m_Transform.m_fValueOffset) * m_Transform.m_fValueScale;
      // Scaled before rounding, so that a roughness of 0.03 is stored as 300 and not lost as 0.
      if (m_nRoughness) value *= 10000.0;
      rows.Set(i, j, qvgrid::Round(value));
    }
  }
  countOut = SaturateToInt32(static_cast<double>(m_nInColumns) * m_nInRows);
  return 0;
}
