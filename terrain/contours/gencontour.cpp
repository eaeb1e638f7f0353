/*
 * Reads contour text files whose shape is given by layout numbers. ReadHeader must succeed first,
 * since it sets the ready flag without which the record calls do nothing. After it,
 * ReadRecordHeader and ReadPoints take turns on the same stream, each starting where the other
 * stopped. For marker files the header step first scans the whole file, so the stream must be
 * seekable, and the counts found are handed out one per record header.
 */
#include "terrain/contours/gencontour.h"

#include "foundation/files/saturate.h"
#include "platform/files.h"

#include <algorithm>

namespace {

// A comma separates tokens but is not blank here, so a line of commas alone counts as text. An
// empty line is blank.
bool IsBlank(const std::string& line) {
  return std::all_of(line.begin(), line.end(),
                     [](char c) { return qvfmt::IsTokenSeparator(c) && c != ','; });
}

// atof of a token: text that is no number gives 0.
double TokenValue(const std::string& token) {
  double v = 0.0;
  if (!qvfmt::ParseDouble(token.c_str(), v)) return 0.0;
  return v;
}

// The first token as the text search of the suite cuts it (blanks and tabs).
std::string FirstToken(const std::string& line) {
  size_t pos = 0;
  std::string token;
  qvfmt::NextLineToken(line, pos, token);
  return token;
}

// Points are reserved up to this many ahead; more grow as they are read, so a wild
// count in a file costs nothing before its points are there.
constexpr int32_t kReserveLimit = 1 << 16;

}  // namespace

// The probe supplies the path that really exists and the cause of a failure. The stream then opens
// that path, which may differ from the one passed in.
int32_t OpenTextForRead(const std::string& path, std::ifstream& in) {
  plat::File probe;
  if (!probe.Open(path, plat::OpenMode::Read)) {
    int32_t cause = probe.Cause();
    return cause > 0 ? cause : plat::CauseGeneric;
  }
  std::string actual = probe.Path();
  probe.Close();
  in.open(actual, std::ios::in | std::ios::binary);
  return in.is_open() ? 0 : plat::CauseGeneric;
}

bool ReadNonBlankLine(std::istream& file, std::string& line) {
  while (qvfmt::ReadTextLine(file, line))
    if (!IsBlank(line)) return true;
  line.clear();
  return false;
}

CGenContour::CGenContour() = default;
CGenContour::~CGenContour() = default;

void CGenContour::Reset() {
  m_strTitle.clear();
  m_RecordCounts.clear();
  m_nNextCount = 0;
  m_nReady = 0;
  m_nCountedRecords = 0;
  m_Columns.clear();
  m_Columns.shrink_to_fit();
  m_nNumbersRead = 0;
}

void CGenContour::Rewind(std::istream& file) {
  // Cleared first, because seekg fails on a stream whose fail bit a read at the end of the file
  // has set.
  file.clear();
  file.seekg(0, std::ios::beg);
}

int32_t CGenContour::ColumnCount() const { return std::clamp<int32_t>(m_nColumns, 0, maxColumns); }

double CGenContour::GetColumn(int n) const {
  if (n < 1 || static_cast<size_t>(n) >= m_Columns.size()) return 0.0;
  return m_Columns[static_cast<size_t>(n)];
}

int32_t CGenContour::ReadHeader(std::istream& file) {
  Reset();
  if (m_nMarkerFlag) {
    int32_t r = CountTerminatedRecords(file);
    if (r != 0) return r;
  }
  std::string line;
  for (int32_t i = 1; i <= m_nHeaderLines; ++i) {
    if (!qvfmt::ReadTextLine(file, line)) return errEndOfFile;
    if (i == m_nTitleLine) m_strTitle = line;
  }
  m_nReady = 1;
  return 0;
}

// The counts are lines, which ReadPoints later takes as pairs, so a marker file needs one pair to
// a line. With one header line and one record header line, a title, marker, 3 lines, marker and 2
// lines give the counts 3 and 2. A marker with nothing after it at the end of the file adds no
// record.
int32_t CGenContour::CountTerminatedRecords(std::istream& file) {
  m_RecordCounts.clear();
  m_nNextCount = 0;
  m_nCountedRecords = 0;
  std::string line;
  for (int32_t i = 0; i < m_nHeaderLines + 1; ++i)
    if (!qvfmt::ReadTextLine(file, line)) return errEndOfFile;
  if (FirstToken(line) != m_strMarker) {
    Rewind(file);
    return errNotMarked;
  }
  // The marker line is itself the first record header line, so one fewer is skipped.
  for (int32_t i = 1; i < m_nRecordHeaderLines; ++i)
    if (!qvfmt::ReadTextLine(file, line)) return errEndOfFile;
  int32_t count = 0;
  while (ReadNonBlankLine(file, line)) {
    if (FirstToken(line) != m_strMarker) {
      ++count;
      continue;
    }
    m_RecordCounts.push_back(count);
    count = 0;
    for (int32_t i = 1; i < m_nRecordHeaderLines; ++i)
      if (!qvfmt::ReadTextLine(file, line)) return errEndOfFile;
  }
  if (count > 0) m_RecordCounts.push_back(count);
  m_nCountedRecords = static_cast<int32_t>(m_RecordCounts.size());
  Rewind(file);
  return 0;
}

int32_t CGenContour::ReadRecordHeader(std::istream& file, int32_t& pointCount, double& value,
                                      double& secondValue) {
  pointCount = 0;
  if (!m_nReady) return 0;
  const int32_t columns = ColumnCount();
  if (m_Columns.size() != static_cast<size_t>(columns) + 1)
    m_Columns.assign(static_cast<size_t>(columns) + 1, 0.0);
  // Zeroed for each record, so that a short value line gives 0 for its missing columns and not the
  // numbers of the record before.
  std::fill(m_Columns.begin(), m_Columns.end(), 0.0);
  m_nNumbersRead = 0;
  std::string line;
  for (int32_t i = 1; i <= m_nRecordHeaderLines; ++i) {
    if (!qvfmt::ReadTextLine(file, line)) {
      pointCount = 0;
      value = secondValue = 0.0;
      return 0;
    }
    // The other header lines are still consumed, which leaves the stream at the first point line.
    if (i != m_nValueLine) continue;
    size_t pos = 0;
    std::string token;
    for (int32_t c = 1; c <= columns && qvfmt::NextLineToken(line, pos, token); ++c) {
      m_Columns[static_cast<size_t>(c)] = TokenValue(token);
      ++m_nNumbersRead;
    }
  }
  if (m_nCountColumn > 0) {
    const double count = GetColumn(m_nCountColumn);
    // -1, the end mark of the older record form, ends the records as a count from 0 to
    // below 1 does; any other below 0 is no count at all.
    if (count == -1.0) {
      pointCount = 0;
      return 0;
    }
    // Negated so that a NaN, which fails every comparison, is refused too.
    if (!(count >= 0.0)) {
      pointCount = 0;
      return errBadNumber;
    }
    // 11.7 gives 12 and 0.4 gives 0; a count too large for 32 bits is capped.
    pointCount = SaturateToInt32(count + 0.5);  // a count: + 0.5, truncated
  } else if (m_nMarkerFlag && m_nNextCount < m_RecordCounts.size()) {
    pointCount = m_RecordCounts[m_nNextCount++];
  } else {
    pointCount = 0;
  }
  // With column 0 the caller's value is left untouched.
  if (m_nValueColumn != 0) value = m_Transform.Height(GetColumn(m_nValueColumn));
  if (m_nValue2Column != 0) secondValue = m_Transform.Height(GetColumn(m_nValue2Column));
  return 0;
}

int32_t CGenContour::ReadPoints(std::istream& file, int32_t pointCount,
                                std::vector<double>& eastings, std::vector<double>& northings,
                                bool skip) {
  if (!m_nReady) return 0;
  if (!skip) {
    eastings.clear();
    northings.clear();
    size_t reserve = static_cast<size_t>(std::clamp<int32_t>(pointCount, 0, kReserveLimit));
    eastings.reserve(reserve);
    northings.reserve(reserve);
  }
  // 64 bits, as a count of 2,000,000,000 needs 4,000,000,000 numbers.
  const int64_t needed = 2 * static_cast<int64_t>(std::max<int32_t>(pointCount, 0));
  int64_t got = 0;
  double easting = 0.0;
  std::string line, token;
  while (got < needed) {
    if (!ReadNonBlankLine(file, line)) return 0;
    size_t pos = 0;
    while (got < needed && qvfmt::NextLineToken(line, pos, token)) {
      double v = TokenValue(token);
      // Numbers are paired by their running position, not by line: "1 2 3" followed by "4 5 6"
      // gives (1,2), (3,4) and (5,6). If the file ends after an easting, that easting is dropped
      // and the pairs before it stay in the vectors.
      if (got % 2 == 0) {
        easting = v;
      } else if (!skip) {
        if (m_Transform.on) {
          eastings.push_back(m_Transform.X(easting));
          northings.push_back(m_Transform.Y(v));
        } else {
          eastings.push_back(easting);
          northings.push_back(v);
        }
      }
      ++got;
    }
  }
  return 1;
}

void CGenContour::SetLayout(int32_t headerLines, int32_t titleLine, int32_t recordHeaderLines,
                            int32_t valueLine, int32_t columns, int32_t countColumn,
                            int32_t valueColumn, int32_t value2Column, const char* marker) {
  m_nHeaderLines = headerLines;
  m_nTitleLine = titleLine;
  m_nRecordHeaderLines = recordHeaderLines;
  m_nValueLine = valueLine;
  m_nColumns = columns;
  m_nCountColumn = countColumn;
  m_nValueColumn = valueColumn;
  m_nValue2Column = value2Column;
  m_strMarker.clear();
  m_nMarkerFlag = 0;
  if (!marker) return;
  std::string text(marker);
  const size_t start = text.find_first_not_of(" \t\n\v\f\r");
  if (start == std::string::npos) return;
  m_strMarker = text.substr(start);
  m_nMarkerFlag = 1;
  // ReadRecordHeader tests the count column before the marker flag, so a column left set would
  // keep the scanned counts from being used.
  m_nCountColumn = 0;
}
