/*
 * Writes the arc, attribute, boundary and grid parts of an E00 export as fixed-column text. For
 * contours, SetContourCount comes first, WriteArc then writes each line and remembers its level
 * and length, and WriteAAT turns these into one record per arc. For grids, WriteGridHeader sets up
 * a counter per integer value, WriteIntegerRow fills the counters and WriteValueTable prints them.
 * The extent and value range members must be set before the parts that print or use them.
 */
#include "mapdata/formats/arce00output.h"

#include "mapdata/formats/textoutput.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

CARCE00Output::CARCE00Output() = default;

CARCE00Output::~CARCE00Output() = default;

void CARCE00Output::Reset() {
  Clear();
  m_pFile = nullptr;
}

// Leaves m_pFile alone, so that a new export can be prepared on the same output; Reset drops it as
// well.
void CARCE00Output::Clear() {
  m_nCount = m_nMaxCount = 0;
  m_dXMin = m_dYMin = m_dZMin = m_dXMax = m_dYMax = m_dZMax = 0.0;
  m_nZMin = m_nZMax = 0;
  m_Levels.clear();
  m_Lengths.clear();
  m_Spare.clear();
  m_ValueCounts.clear();
  m_strTitle.clear();
  m_strPath.clear();
  m_strCoverage.clear();
}

void CARCE00Output::SetFileName(const std::string& path) {
  m_strPath = path;
  size_t sep = plat::LastSeparator(path);
  std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
  // Only the last extension goes: "maps/hills.v2.e00" gives the coverage name "hills.v2".
  size_t dot = name.rfind('.');
  m_strCoverage = dot == std::string::npos ? name : name.substr(0, dot);
}

// Discards levels and lengths already stored but leaves m_nCount, so call it after Clear and
// before the first WriteArc.
void CARCE00Output::SetContourCount(int32_t n) {
  if (n < 0) n = 0;
  m_Levels.assign(static_cast<size_t>(n), 0.0);
  m_Lengths.assign(static_cast<size_t>(n), 0.0);
  m_nMaxCount = n;
}

void CARCE00Output::WriteArc(int32_t n, const double* x, const double* y, double level) {
  if (n < 1) return;
  if (m_Levels.empty() || m_nMaxCount <= 0) {
    plat::MessageBox("Number of contours not set.", {}, plat::Buttons::Ok);
    return;
  }
  if (m_nCount >= m_nMaxCount) {
    plat::MessageBox("More contours than maximum number.", {}, plat::Buttons::Ok);
    return;
  }
  if (!m_pFile || !x || !y) return;
  // The level goes in at the old count, the length below at the new count minus one: the same
  // slot. The incremented count is the arc's number from 1, written twice in the header.
  m_Levels[static_cast<size_t>(m_nCount)] = level;
  ++m_nCount;
  m_pFile->Printf("%10d %9d %9d %9d %9d %9d %9d\n", m_nCount, m_nCount, 0, 0, 0, 0, n);
  double length = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    m_pFile->Printf("%21.13E%21.13E\n", x[i], y[i]);
    if (i > 0) length += std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
  }
  m_Lengths[static_cast<size_t>(m_nCount - 1)] = length;
}

// The name field is 32 columns wide and the table header continues right behind it. Cutting the
// coverage to 27 characters leaves room for a four-character extension and at least one blank.
std::string CARCE00Output::TableName(const char* extension) const {
  std::string name = m_strCoverage.empty() ? std::string("TEMP") + extension
                                           : m_strCoverage.substr(0, 27) + extension;
  if (name.size() < 32) name.resize(32, ' ');
  return name;
}

void CARCE00Output::WriteAAT() {
  if (m_nCount <= 0 || !m_pFile) return;
  m_pFile->Printf("%s%s%10d\n", TableName(".AAT").c_str(), "XX   8   8  40", m_nCount);
  m_pFile->Write(
      "FNODE#            4-1   14-1   8-1 50-1  -1  -1-1                   1-\n"
      "TNODE#            4-1   54-1   8-1 50-1  -1  -1-1                   2-\n"
      "LPOLY#            4-1   94-1   8-1 50-1  -1  -1-1                   3-\n"
      "RPOLY#            4-1  134-1   8-1 50-1  -1  -1-1                   4-\n"
      "LENGTH            8-1  174-1  12 1 60-1  -1  -1-1                   5-\n"
      "CONTOURS#         4-1  254-1   8-1 50-1  -1  -1-1                   6-\n"
      "CONTOURS-ID       4-1  294-1   8-1 50-1  -1  -1-1                   7-\n"
      "ELEVATION         8-1  334-1  12 3 60-1  -1  -1-1                   8-\n");
  for (int32_t i = 0; i < m_nCount; ++i) {
    // The id i + 1 repeats the number WriteArc gave the arc, which ties record to arc. The first
    // line holds 44 + 24 + 11 = 79 columns. The id field is 11 wide and starts in column 80, a
    // blank left off the line end, so its other 10 columns open the second line.
    m_pFile->Printf("%s%24.16E%11d\n%10d%24.16E\n", "          0          0          0          0",
                    m_Lengths[static_cast<size_t>(i)], 0, i + 1, m_Levels[static_cast<size_t>(i)]);
  }
}

void CARCE00Output::WriteBND() {
  if (!m_pFile) return;
  m_pFile->Printf("%s%s\n", TableName(".BND").c_str(), "XX   4   4  32         1");
  m_pFile->Write(
      "XMIN              8-1   14-1  15 3 60-1  -1  -1-1                   1-\n"
      "YMIN              8-1   94-1  15 3 60-1  -1  -1-1                   2-\n"
      "XMAX              8-1  174-1  15 3 60-1  -1  -1-1                   3-\n"
      "YMAX              8-1  254-1  15 3 60-1  -1  -1-1                   4-\n");
  char values[128];
  std::snprintf(values, sizeof values, "%24.16E%24.16E%24.16E%24.16E", m_dXMin, m_dYMin, m_dXMax,
                m_dYMax);
  // Four values of 24 columns make 96, and record text breaks after 80: YMAX has 8 columns on the
  // first line and 16 on the second.
  std::string v(values);
  m_pFile->Write(v.substr(0, 80) + "\n" + v.substr(80) + "\n");
}

void CARCE00Output::WriteGridHeader(int32_t nx, int32_t ny, double dx, double dy,
                                    bool integerGrid) {
  m_ValueCounts.clear();
  // Computed in 64 bits, since the full int32_t range would overflow. A range of 10 to 14 gives 5
  // counters; fewer than 3 values or more than kMaxValueCounts leave the vector empty, which turns
  // off counting and the value table.
  const int64_t n = int64_t{m_nZMax} - m_nZMin + 1;
  if (n >= 3 && n <= kMaxValueCounts) m_ValueCounts.assign(static_cast<size_t>(n), 0);
  if (!m_pFile) return;
  m_pFile->Printf(integerGrid ? "%10d%10d 1-0.21474836470000E+10\n"
                              : "%10d%10d 2-0.34028234663853E+39\n",
                  nx, ny);
  m_pFile->Printf("%21.13E%21.13E\n", dx, dy);
  m_pFile->Printf("%21.13E%21.13E\n", m_dXMin, m_dYMin);
  m_pFile->Printf("%21.13E%21.13E\n", m_dXMax, m_dYMax);
}

void CARCE00Output::WriteIntegerRow(const int32_t* values, int32_t n) {
  if (!m_pFile) return;
  std::string line;
  char field[24];
  for (int32_t i = 0; i < n; ++i) {
    const int32_t v = values[i];
    // Values outside the range, such as a no-data mark, are written but not counted; the test also
    // keeps the index within the vector.
    if (!m_ValueCounts.empty() && v >= m_nZMin && v <= m_nZMax)
      ++m_ValueCounts[static_cast<size_t>(int64_t{v} - m_nZMin)];
    std::snprintf(field, sizeof field, "%14d", v);
    line += field;
    if (i % 5 == 4) line += '\n';
  }
  // Every grid row starts on a new line, so a partly filled last line is completed with zeros: 7
  // values give one full line, then 2 values and 3 zeros. With a multiple of 5 the loop has
  // already ended the line.
  if (n % 5 != 0) {
    for (int32_t k = n % 5; k < 5; ++k) line += "             0";
    line += '\n';
  }
  m_pFile->Write(line);
}

void CARCE00Output::WriteRealRow(const double* values, int32_t n) {
  if (!m_pFile) return;
  std::string line;
  char field[32];
  for (int32_t i = 0; i < n; ++i) {
    // The single-precision lowest value, which fits the 14 columns a field has.
    if (std::isfinite(values[i]))
      std::snprintf(field, sizeof field, "%14.6E", values[i]);
    else
      std::snprintf(field, sizeof field, "%s", "-3.4028235E+38");
    line += field;
    if (i % 5 == 4) line += '\n';
  }
  if (n % 5 != 0) {
    for (int32_t k = n % 5; k < 5; ++k) line += " 0.000000E+000";
    line += '\n';
  }
  m_pFile->Write(line);
}

// Call it after the last integer row, when the counts are complete. Values that never occurred
// keep their record, with a count of 0, because the header announces the full size of the range.
void CARCE00Output::WriteValueTable() {
  if (!m_pFile || m_ValueCounts.empty()) return;
  m_pFile->Printf("%s%s%10d\n", TableName(".VAT").c_str(), "XX   2   2   8",
                  static_cast<int32_t>(m_ValueCounts.size()));
  m_pFile->Write(
      "VALUE             4-1   14-1  10-1 50-1  -1  -1-1                   1-\n"
      "COUNT             4-1   54-1  10-1 50-1  -1  -1-1                   2-\n");
  std::string records;
  char line[48];
  for (size_t i = 0; i < m_ValueCounts.size(); ++i) {
    std::snprintf(line, sizeof line, "%11" PRId64 "%11" PRId64 "\n",
                  static_cast<int64_t>(m_nZMin) + static_cast<int64_t>(i), m_ValueCounts[i]);
    records += line;
    // Text is passed on in pieces of about 60000 characters, so a wide value range does not build
    // one huge string; the remainder follows after the loop.
    if (records.size() > 60000) {
      m_pFile->Write(records);
      records.clear();
    }
  }
  m_pFile->Write(records);
}
