/*
 * Reads an ArcInfo export text file section by section. ReadSectionHeader sets the section code
 * and precision, and ReadSection then uses both to read or pass over the body, so the two calls
 * must alternate. Lines come through ReadRaw, which can deliver one pushed-back line again.
 * Nothing gives the length of a section in advance: each reader works out from counts, end records
 * or end markers how many lines to take, and has to stop just before the next header. Failures
 * return false or a negative number, mostly with the reason in m_nError.
 */
#include "mapdata/formats/arce00.h"

#include "foundation/files/saturate.h"
#include "foundation/globalvars.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

namespace {

struct SectionName {
  const char* name;
  int32_t code;
};

const SectionName kSections[] = {
    {"EXP", CArcE00::secEXP}, {"ARC", CArcE00::secARC}, {"GRD", CArcE00::secGRD},
    {"CNT", CArcE00::secCNT}, {"LAB", CArcE00::secLAB}, {"PAL", CArcE00::secPAL},
    {"PAR", CArcE00::secPAR}, {"TOL", CArcE00::secTOL}, {"TXT", CArcE00::secTXT},
    {"TX6", CArcE00::secTX6}, {"TX7", CArcE00::secTX7}, {"SIN", CArcE00::secSIN},
    {"LOG", CArcE00::secLOG}, {"PRJ", CArcE00::secPRJ}, {"RXP", CArcE00::secRXP},
    {"RPL", CArcE00::secRPL}, {"IFO", CArcE00::secIFO}, {"EOS", CArcE00::secEOS},
};

// Numbers one after another as "%lf" reads them: separators are skipped, and a number
// ends where strtod stops, so that "1.5E+05-2.0E+03" gives two numbers.
bool NextNumber(const std::string& text, size_t& pos, double& value) {
  size_t n = text.size();
  while (pos < n && qvfmt::IsTokenSeparator(text[pos])) ++pos;
  if (pos >= n) return false;
  const char* start = text.c_str() + pos;
  char* end = nullptr;
  const double v = std::strtod(start, &end);
  // An export holds no "nan" or "inf": such a word is not a number of the file, and the
  // caller's value stays as it was.
  if (end == start || !std::isfinite(v)) return false;
  value = v;
  pos += static_cast<size_t>(end - start);
  return true;
}

// A grid cell as NextNumber reads it, but a "nan" or "inf" word is a cell that holds no
// number (no data) instead of the end of the line's cells.
bool NextGridValue(const std::string& text, size_t& pos, double& value) {
  if (NextNumber(text, pos, value)) return true;
  // NextNumber has already moved pos past the separators, so the word it refused starts here; at
  // the end of the text there is no word at all.
  if (pos >= text.size()) return false;
  const char* start = text.c_str() + pos;
  char* end = nullptr;
  const double v = std::strtod(start, &end);
  if (end == start || std::isfinite(v)) return false;
  value = std::numeric_limits<double>::quiet_NaN();
  pos += static_cast<size_t>(end - start);
  return true;
}

bool FirstNumberIs(const std::string& text, double v) {
  size_t pos = 0;
  double x;
  return NextNumber(text, pos, x) && x == v;
}

// Reads a number from fixed columns. A column beyond the end of the text gives 0, and values
// outside 32 bits stop at the ends of the range.
int32_t FieldLong(const std::string& text, size_t start, size_t width) {
  if (start >= text.size()) return 0;
  std::string f = text.substr(start, width);
  int64_t v = 0;
  qvfmt::ParseLong(f.c_str(), v);
  return qvfmt::ClampToInt32(v);
}

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The current user's setting goes before the machine's, and the program folder is used only when
// both are empty.
std::string DefaultListFile() {
  std::string folder = ReadRegistryString(plat::RegRoot::CurrentUser, "PathApp");
  if (folder.empty()) folder = ReadRegistryString(plat::RegRoot::LocalMachine, "PathApp");
  if (folder.empty()) folder = GetGlobalVars().GetFolder("QVExe");
  return plat::JoinPath(folder, "ARCE00EX.TXT");
}

// Bounds for counts read from a file before they size anything.
constexpr int64_t kMaxItems = 100000;
// ReadGrid compares columns times rows with this as doubles, so the product cannot overflow before
// the test.
constexpr int64_t kMaxGridValues = 200000000;

}  // namespace

CArcE00::CArcE00() = default;

CArcE00::~CArcE00() = default;

// Resets what a read has gathered, but leaves the open file, the list file path and the transform
// as they are.
void CArcE00::Clear() {
  m_strPath.clear();
  m_nError = 0;
  m_nLineCount = 0;
  m_nXMin = m_nYMin = m_nXMax = m_nYMax = 0;
  m_nXOrigin = m_nYOrigin = 0;
  m_nArcCount = 0;
  m_nSection = m_nPrecision = 0;
  m_bDouble = m_bCompressed = false;
  m_strEndMarker.clear();
  m_strLine.clear();
  m_strTableName.clear();
  m_nTableType = tabOther;
  m_nItemCount = m_nRecordCount = m_nTextWidth = 0;
  m_dXMin = m_dYMin = m_dXMax = m_dYMax = 0;
  m_dCellX = m_dCellY = 0;
  m_nGridColumns = m_nGridRows = m_nGridPrecision = 0;
  m_dGridWest = m_dGridSouth = 0;
  m_bGridNoData = false;
  m_dGridNoData = 0;
  m_GridRows.clear();
  m_ArcDefs.clear();
  m_AttNames.clear();
  m_AttTexts.clear();
  m_AttPositions.clear();
  m_AttWidths.clear();
  m_ArcIds.clear();
  m_nAttCount = m_nAttRecords = 0;
  m_ItemDefs.clear();
  // A line still pushed back would otherwise be delivered as the first line of the next read.
  m_bLinePushed = false;
}

bool CArcE00::ReadRaw(std::string& line) {
  // The pushed-back line is still in m_strRaw. It was counted at its first reading, so the line
  // count does not change here.
  if (m_bLinePushed) {
    m_bLinePushed = false;
    line = m_strRaw;
    return true;
  }
  if (!m_pFile) {
    m_nError = errNoFile;
    return false;
  }
  if (!qvfmt::ReadTextLine(*m_pFile, m_strRaw)) {
    m_nError = errEndOfFile;
    return false;
  }
  ++m_nLineCount;
  line = m_strRaw;
  return true;
}

// Reads a line into m_strLine, padded to at least 80 characters so that callers can cut fixed
// columns without checking the length. With k above 0 the line is appended to those before it, as
// for a record that runs over several lines.
bool CArcE00::ReadLine(int32_t k) {
  std::string line;
  if (!ReadRaw(line)) return false;
  if (line.size() < 80) line.resize(80, ' ');
  if (k <= 0) {
    m_strLine = std::move(line);
  } else {
    // The text so far is filled to a multiple of 80, so that each appended line starts on such a
    // column: 90 characters become (90 + 79) / 80 * 80 = 160.
    size_t padded = (m_strLine.size() + 79) / 80 * 80;
    m_strLine.resize(padded, ' ');
    m_strLine += line;
  }
  return true;
}

bool CArcE00::SkipLines(int64_t n) {
  std::string line;
  for (int64_t i = 0; i < n; ++i) {
    if (!ReadRaw(line)) return false;
  }
  return true;
}

// Passes over records of n lines up to the one whose first number is -1. Only the first line of a
// record is tested, so a -1 on a later line does not end the section.
bool CArcE00::SkipSection(int32_t n) {
  std::string line;
  for (;;) {
    if (!ReadRaw(line)) return false;
    if (FirstNumberIs(line, -1)) {
      // The end record may carry the rest of a record's lines (LAB); a section header
      // after it is left for the next read.
      for (int32_t i = 1; i < n; ++i) {
        if (!ReadRaw(line)) return true;
        if (!line.empty() && std::isalpha(static_cast<unsigned char>(line[0]))) {
          PushBackLine();
          break;
        }
      }
      m_nError = 0;
      return true;
    }
    if (!SkipLines(n - 1)) return false;
  }
}

// Reads up to and including the first line that begins with the marker; case matters. An empty
// marker matches the very next line.
bool CArcE00::FindSection(const std::string& marker) {
  std::string line;
  for (;;) {
    if (!ReadRaw(line)) return false;
    if (line.compare(0, marker.size(), marker) == 0) return true;
  }
}

// Looks up how a section without a built-in reader ends. After two heading lines, each line of the
// list has the section name in its first three characters and, from column 18, the end marker. A
// marker of -1 means one-line records closed by -1; other text is kept in m_strEndMarker for
// FindSection. A name that is not listed is reported to the user and gives -1.
int32_t CArcE00::LookUpListFile(const std::string& name) {
  std::string path = m_strListFile.empty() ? DefaultListFile() : m_strListFile;
  plat::File probe;
  if (!probe.Open(path, plat::OpenMode::Read)) {
    plat::MessageBox("Problem with ArcInfo section header file ARCE00EX.TXT", {},
                     plat::Buttons::Ok);
    m_nError = 10000 + probe.Cause();
    return -1;
  }
  std::string resolved = probe.Path();
  probe.Close();
  std::ifstream list(resolved, std::ios::binary);
  std::string line;
  int lines = 0;
  while (lines < 2 && qvfmt::ReadTextLine(list, line)) ++lines;
  if (lines < 2) {
    m_nError = errEndOfFile;
    return secEOS;
  }
  while (qvfmt::ReadTextLine(list, line)) {
    if (line.size() < 3 || line.compare(0, 3, name) != 0) continue;
    std::string marker;
    if (line.size() > 18) {
      size_t pos = 18;
      qvfmt::NextLineToken(line, pos, marker);
    }
    if (StartsWith(marker, "-1")) return secListedEnd;
    m_strEndMarker = marker;
    return secListedMarker;
  }
  plat::MessageBox("Unknown section header found <" + name + ">", {}, plat::Buttons::Ok);
  m_nError = errUnknownSection;
  return -1;
}

// Takes the three-letter name, in either case, and the number behind it. "ARC  3" selects double
// precision, which changes the number of lines per record in several sections; other numbers mean
// single precision.
int32_t CArcE00::ReadSectionHeader() {
  std::string raw;
  if (!ReadRaw(raw)) return -1;
  std::string name = raw.substr(0, 3);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  int64_t precision = 0;
  if (raw.size() >= 4) qvfmt::ParseLong(raw.c_str() + 3, precision);
  m_nPrecision = qvfmt::ClampToInt32(precision);
  m_bDouble = m_nPrecision == 3;
  m_strLine = raw;
  for (const SectionName& s : kSections) {
    if (name == s.name) {
      m_nSection = s.code;
      if (s.code == secEXP) {
        // After EXP the number tells whether the file is compressed, so it must not remain as a
        // precision.
        m_bCompressed = m_nPrecision != 0;
        m_nPrecision = 0;
        m_bDouble = false;
      }
      return m_nSection;
    }
  }
  // A negative code leaves m_nSection at the section before, so callers have to check the result.
  int32_t code = LookUpListFile(name);
  if (code >= 0) m_nSection = code;
  return code;
}

bool CArcE00::CheckExportHeader() {
  std::string raw;
  if (!ReadRaw(raw) || raw.size() < 3 || std::toupper(static_cast<unsigned char>(raw[0])) != 'E' ||
      std::toupper(static_cast<unsigned char>(raw[1])) != 'X' ||
      std::toupper(static_cast<unsigned char>(raw[2])) != 'P') {
    // This replaces an end-of-file error from ReadRaw, so an empty file also counts as not being
    // an export file.
    m_nError = errNotExport;
    return false;
  }
  // The line was read only to test its name; ReadSectionHeader needs it again for the number.
  PushBackLine();
  ReadSectionHeader();
  if (m_bCompressed) {
    m_nError = errCompressed;
    return false;
  }
  return true;
}

int32_t CArcE00::ReadArcHeader() {
  std::string line;
  if (!ReadRaw(line)) return -1;
  double v[7];
  size_t pos = 0;
  int got = 0;
  while (got < 7 && NextNumber(line, pos, v[got])) ++got;
  // The end record is recognised by its first number alone, before the test for seven numbers,
  // since it may hold fewer.
  if (got >= 1 && v[0] == -1) return 0;
  // The point count is checked for range before the cast, which would be undefined for larger
  // values, and against the file before anyone sizes arrays by it.
  if (got < 7 || v[6] < 0 || v[6] > 2147483647.0 ||
      !qvfmt::PointsCanFit(*m_pFile, static_cast<int64_t>(v[6]))) {
    m_nError = errEndOfFile;
    return -1;
  }
  CArcARCDef d;
  // Numbers of the file: beyond the 32-bit range they stop at its ends.
  d.coverage = SaturateToInt32(v[0]);
  d.userId = SaturateToInt32(v[1]);
  d.fromNode = SaturateToInt32(v[2]);
  d.toNode = SaturateToInt32(v[3]);
  d.leftPolygon = SaturateToInt32(v[4]);
  d.rightPolygon = SaturateToInt32(v[5]);
  d.pointCount = static_cast<int32_t>(v[6]);
  m_ArcDefs.push_back(d);
  return d.pointCount;
}

// Reads n points and widens the extent by each, also when scanning or without arrays to fill. The
// extent is not reset here, so it grows over all arcs of a section; ReadSection sets its start
// values.
bool CArcE00::ReadArcPoints(int32_t n, double* x, double* y, bool scan, bool skip) {
  if (n <= 0) return true;
  // Double precision has one point per line, single precision two: 5 points take 5 lines or (5 +
  // 1) / 2 = 3.
  if (skip) return SkipLines(m_bDouble ? n : (static_cast<int64_t>(n) + 1) / 2);
  std::string line;
  size_t pos = 0;
  bool store = !scan && x && y;
  for (int32_t i = 0; i < n; ++i) {
    double v[2];
    for (double& c : v) {
      // Numbers are taken across line ends, whatever the layout. What is left of the last line is
      // dropped, so the next arc header starts on a fresh line.
      while (!NextNumber(line, pos, c)) {
        if (!ReadRaw(line)) return false;
        pos = 0;
      }
    }
    if (store) {
      x[i] = v[0];
      y[i] = v[1];
    }
    if (v[0] < m_dXMin) m_dXMin = v[0];
    if (v[0] > m_dXMax) m_dXMax = v[0];
    if (v[1] < m_dYMin) m_dYMin = v[1];
    if (v[1] > m_dYMax) m_dYMax = v[1];
  }
  return true;
}

void CArcE00::SetIntegerExtent() {
  m_nXMin = qvfmt::RoundX(m_Transform, m_dXMin);
  m_nYMin = qvfmt::RoundY(m_Transform, m_dYMin);
  m_nXMax = qvfmt::RoundX(m_Transform, m_dXMax);
  m_nYMax = qvfmt::RoundY(m_Transform, m_dYMax);
}

bool CArcE00::ReadSection(bool scan, bool skip) {
  switch (m_nSection) {
    case secEOS:
    case secEXP:
      return true;
    case secARC: {
      // The extent starts inside out, so the first point sets both ends. If it is still inside out
      // after the loop, no point was read.
      m_dXMin = m_dYMin = 1e20;
      m_dXMax = m_dYMax = -1e20;
      m_ArcDefs.clear();
      for (;;) {
        int32_t n = ReadArcHeader();
        if (n < 0) return false;
        if (n == 0) break;
        if (!ReadArcPoints(n, nullptr, nullptr, scan, skip)) return false;
      }
      m_nArcCount = static_cast<int32_t>(m_ArcDefs.size());
      // Skipped arcs leave the extent to a later BND table.
      if (m_dXMin <= m_dXMax) SetIntegerExtent();
      return true;
    }
    case secGRD:
      return ReadGrid(scan, skip);
    case secCNT:
    case secPAR:
    case secTOL:
    case secListedEnd:
      return SkipSection(1);
    // Label records take one more line in double precision.
    case secLAB:
      return SkipSection(m_bDouble ? 3 : 2);
    case secPAL:
      return SkipPolygons();
    case secTXT:
      return SkipTexts();
    case secTX6:
    case secTX7:
    case secRXP:
    case secRPL:
      return FindSection("JABBERWOCKY");
    case secSIN:
      return FindSection("EOX");
    case secLOG:
      return FindSection("EOL");
    case secPRJ:
      return FindSection("EOP");
    case secIFO:
      return ReadInfo(scan, skip);
    // The marker is the one LookUpListFile stored when the header was read.
    case secListedMarker:
      return FindSection(m_strEndMarker);
    default:
      return false;
  }
}

// Each record starts with its arc count, and the arcs follow two to a line. With 5 arcs, 3 lines
// are skipped after the first, or 4 in double precision, where the record has one line more. The
// record with -1 is followed by a single line.
bool CArcE00::SkipPolygons() {
  std::string line;
  for (;;) {
    if (!ReadRaw(line)) return false;
    size_t pos = 0;
    double n = 0;
    NextNumber(line, pos, n);
    if (n == -1) return SkipLines(1);
    if (n < 0 || n > 2147483647.0) {
      m_nError = errEndOfFile;
      return false;
    }
    if (!SkipLines((m_bDouble ? 1 : 0) + (static_cast<int64_t>(n) + 1) / 2)) return false;
  }
}

bool CArcE00::SkipTexts() {
  std::string line;
  for (;;) {
    if (!ReadRaw(line)) return false;
    double v[5] = {0, 0, 0, 0, 0};
    size_t pos = 0;
    for (double& x : v) NextNumber(line, pos, x);
    if (v[0] == -1) return true;
    // The fifth number is the text length; values that are not positive or are implausibly large
    // count as 0.
    int64_t c = v[4] > 0 && v[4] < 1e9 ? static_cast<int64_t>(v[4]) : 0;
    // Text fills lines of 80 characters: 80 take one line, 81 take two. Length 0 still takes one,
    // because -1 / 80 truncates to 0.
    if (!SkipLines((m_bDouble ? 6 : 4) + (c - 1) / 80 + 1)) return false;
  }
}

// Reads the grid's header lines and then its cells. A scan stores the header values but only
// counts off the cell lines; skip goes straight to the EOG line and sets nothing.
bool CArcE00::ReadGrid(bool scan, bool skip) {
  if (skip) return FindSection("EOG");
  std::string line;
  if (!ReadRaw(line)) return false;
  m_nGridPrecision = line.size() > 21 && line[21] == '2' ? 2 : 1;
  // The no-data value follows the type digit without a blank ("1-0.2147483647E+10").
  m_bGridNoData = line.size() > 22 && qvfmt::ParseDouble(line.c_str() + 22, m_dGridNoData);
  if (!m_bGridNoData) m_dGridNoData = 0;
  size_t pos = 0;
  double cols = 0, rows = 0;
  NextNumber(line, pos, cols);
  NextNumber(line, pos, rows);
  // The counts stay for the caller to report, the bounds of int32 kept (a count that is no
  // number is none).
  auto count = [](double v) {
    return v == v ? static_cast<int32_t>(std::clamp(v, -2147483647.0, 2147483647.0)) : 0;
  };
  m_nGridColumns = count(cols);
  m_nGridRows = count(rows);
  // Written as negated comparisons, so that a value that is not a number fails as well.
  if (!(cols >= 1) || !(rows >= 1) || cols * rows > kMaxGridValues) {
    m_nError = errEndOfFile;
    return false;
  }
  // The cell sizes and the lower-left corner must both be numbers: a grid placed at a
  // corner the file did not give would be placed wrongly without a word.
  auto pair = [&](double& a, double& b) {
    if (!ReadRaw(line)) return false;
    pos = 0;
    if (NextNumber(line, pos, a) && NextNumber(line, pos, b)) return true;
    m_nError = errEndOfFile;
    return false;
  };
  if (!pair(m_dCellX, m_dCellY) || !pair(m_dGridWest, m_dGridSouth)) return false;
  // The line after the lower-left corner is read only to get past it.
  if (!ReadRaw(line)) return false;
  // Five cells go to a line and each row starts on a new one: 12 columns take (12 + 4) / 5 = 3
  // lines.
  int64_t linesPerRow = (m_nGridColumns + 4) / 5;
  if (scan) {
    if (!SkipLines(linesPerRow * m_nGridRows)) return false;
  } else {
    m_GridRows.assign(static_cast<size_t>(m_nGridRows), {});
    for (auto& row : m_GridRows) {
      row.reserve(static_cast<size_t>(m_nGridColumns));
      for (int64_t l = 0; l < linesPerRow; ++l) {
        if (!ReadRaw(line)) return false;
        if (m_nGridPrecision == 2) {
          // Here the cells are cut by position, 14 characters each, so neighbouring values need no
          // blank between them.
          for (size_t p = 0; p + 1 < line.size() && row.size() < row.capacity(); p += 14) {
            double v = 0;
            qvfmt::ParseDouble(line.substr(p, 14).c_str(), v);
            row.push_back(v);
          }
        } else {
          pos = 0;
          double v;
          // A "nan" cell keeps its place in the row; dropping it would shift the cells after it
          // one column to the left.
          while (row.size() < static_cast<size_t>(m_nGridColumns) && NextGridValue(line, pos, v))
            row.push_back(v);
        }
      }
      // Every row ends with exactly the column count: missing cells become 0 and surplus ones are
      // cut off.
      row.resize(static_cast<size_t>(m_nGridColumns), 0.0);
    }
  }
  if (!ReadRaw(line)) return false;
  // If the counts in the header do not match the lines that follow, it shows here, where EOG must
  // come next.
  if (!StartsWith(line, "EOG")) {
    m_nError = errEndOfFile;
    return false;
  }
  return true;
}

// Splits the table's header line, which ReadLine(0) must have put in m_strLine, since the columns
// below rely on its padding. The ending of the table name, in either case, gives the table type.
// Item definitions follow at once and are read here too, which leaves the file at the first
// record.
bool CArcE00::ReadTableHeader() {
  m_strTableName = m_strLine.substr(0, 32);
  while (!m_strTableName.empty() && m_strTableName.back() == ' ') m_strTableName.pop_back();
  std::string upper = m_strTableName;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto endsWith = [&](const char* suffix) {
    size_t n = std::strlen(suffix);
    return upper.size() >= n && upper.compare(upper.size() - n, n, suffix) == 0;
  };
  m_nTableType = endsWith(".AAT")     ? tabAAT
                 : endsWith(".ACODE") ? tabACODE
                 : endsWith(".BND")   ? tabBND
                 : endsWith(".PAT")   ? tabPAT
                 : endsWith(".PCODE") ? tabPCODE
                 : endsWith(".TIC")   ? tabTIC
                                      : tabOther;
  // Fixed columns after "XX" (a record length of four digits runs into the item count
  // before it); blank-separated numbers when the line is not laid out that way.
  double v[4] = {0, 0, 0, 0};
  int got = 0;
  if (m_strLine.compare(32, 2, "XX") == 0) {
    // After "XX", the text "  12  121024         57" gives 12, 12, 1024 and 57. The first is the
    // item count and the last the record count.
    const size_t starts[4] = {34, 38, 42, 46}, widths[4] = {4, 4, 4, 11};
    for (int i = 0; i < 4; ++i) {
      size_t p = 0;
      if (NextNumber(m_strLine.substr(starts[i], widths[i]), p, v[i])) ++got;
    }
  }
  if (got < 4) {
    // The fallback starts over, so numbers already found by column are overwritten rather than
    // mixed with the new ones.
    got = 0;
    size_t pos = std::min<size_t>(34, m_strLine.size());
    while (got < 4 && NextNumber(m_strLine, pos, v[got])) ++got;
  }
  if (got < 4 || v[0] < 0 || v[0] > kMaxItems || v[3] < 0 || v[3] > 2147483647.0) {
    m_nError = errItemCount;
    return false;
  }
  m_nItemCount = static_cast<int32_t>(v[0]);
  m_nRecordCount = static_cast<int32_t>(v[3]);
  return ReadItemDefinitions();
}

bool CArcE00::ReadItemDefinitions() {
  m_ItemDefs.clear();
  int32_t position = 0;
  for (int32_t i = 0; i < m_nItemCount; ++i) {
    if (!ReadLine(0)) return false;
    const std::string& t = m_strLine;
    std::string name = t.substr(0, 16);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    int32_t number = FieldLong(t, 65, 4);
    // Such an item is left out before the position advances; counting its width would shift the
    // columns of all items after it.
    if (number == -1) continue;  // a redefined item
    CArcAttDef d;
    d.name = name;
    d.storedWidth = FieldLong(t, 16, 3);
    d.outputWidth = FieldLong(t, 28, 4);
    d.decimals = FieldLong(t, 32, 2);
    d.itemType = FieldLong(t, 34, 3);
    switch (d.itemType) {
      case 10:
        d.textWidth = 8;
        break;
      case 40:
        d.textWidth = 14;
        break;
      case 50:
        // These widths hold the longest values with sign: "-32768" has 6 characters and
        // "-2147483648" has 11.
        d.textWidth = d.storedWidth == 2 ? 6 : 11;
        break;
      case 60:
        d.textWidth = d.storedWidth == 4 ? 14 : 24;
        break;
      default:
        d.textWidth = d.storedWidth;
        break;
    }
    if (d.textWidth < 0 || d.textWidth > 100000) {
      m_nError = errItemCount;
      return false;
    }
    // Positions are running sums of the text widths: widths 11, 11 and 14 give positions 0, 11 and
    // 22 and a record of 36 characters.
    d.position = position;
    position += d.textWidth;
    m_ItemDefs.push_back(d);
  }
  // With nothing but redefined items there is no layout by which to read a record.
  if (m_ItemDefs.empty() && m_nItemCount > 0) {
    m_nError = errItemCount;
    return false;
  }
  m_nTextWidth = position;
  return true;
}

// Joins the lines of one record in m_strLine, so that item positions hold across line ends:
// position 85 is column 5 of the second line.
bool CArcE00::ReadRecord() {
  for (int32_t k = 0; k < RecordLines(); ++k) {
    if (!ReadLine(k)) return false;
  }
  return true;
}

bool CArcE00::SkipRecords() {
  return SkipLines(static_cast<int64_t>(m_nRecordCount) * RecordLines());
}

// Collects the attributes after the first seven items of an arc table, plus the id in the seventh
// for each record. A table with seven items or fewer has no further attributes and is passed over.
// A scan sets only the two counts, yet still moves past the records.
bool CArcE00::ReadAAT(bool scan, bool skip) {
  if (skip || m_ItemDefs.size() <= 7) return SkipRecords();
  m_nAttCount = static_cast<int32_t>(m_ItemDefs.size()) - 7;
  m_nAttRecords = m_nRecordCount;
  if (scan) return SkipRecords();
  const CArcAttDef& id = m_ItemDefs[6];
  int32_t first = m_ItemDefs[7].position;
  m_AttNames.clear();
  m_AttPositions.clear();
  m_AttWidths.clear();
  for (size_t i = 7; i < m_ItemDefs.size(); ++i) {
    m_AttNames.push_back(m_ItemDefs[i].name);
    // The stored texts begin at the first attribute, so positions are made relative to it: items
    // at 80 and 91 become 0 and 11.
    m_AttPositions.push_back(m_ItemDefs[i].position - first);
    m_AttWidths.push_back(m_ItemDefs[i].textWidth);
  }
  m_AttTexts.clear();
  m_ArcIds.clear();
  for (int32_t r = 0; r < m_nRecordCount; ++r) {
    if (!ReadRecord()) return false;
    // The test is needed because substr throws when the start lies beyond the end of the text.
    m_AttTexts.push_back(static_cast<size_t>(first) < m_strLine.size() ? m_strLine.substr(first)
                                                                       : std::string());
    m_ArcIds.push_back(
        FieldLong(m_strLine, static_cast<size_t>(id.position), static_cast<size_t>(id.textWidth)));
  }
  return true;
}

// Takes west, south, east and north from the first record and overwrites any extent the arcs gave.
// A number that cannot be read counts as 0.
bool CArcE00::ReadBND(bool skip) {
  if (skip) return SkipRecords();
  if (!ReadRecord()) return false;
  double v[4] = {0, 0, 0, 0};
  size_t pos = 0;
  for (double& x : v) NextNumber(m_strLine, pos, x);
  m_dXMin = v[0], m_dYMin = v[1], m_dXMax = v[2], m_dYMax = v[3];
  SetIntegerExtent();
  if (m_nRecordCount > 1) {
    // One record is already read, so the count is lowered before SkipRecords uses it; otherwise
    // the skip would run into the next table.
    --m_nRecordCount;
    return SkipRecords();
  }
  return true;
}

// Reads tables one after another up to the EOI line. Each table's reader has to use up exactly its
// own records, because the next line is taken as a table header.
bool CArcE00::ReadInfo(bool scan, bool skip) {
  for (;;) {
    if (!ReadLine(0)) return false;
    if (StartsWith(m_strLine, "EOI")) return true;
    if (!ReadTableHeader()) return false;
    bool ok = m_nTableType == tabAAT   ? ReadAAT(scan, skip)
              : m_nTableType == tabBND ? ReadBND(skip)
                                       : SkipRecords();
    if (!ok) return false;
  }
}
