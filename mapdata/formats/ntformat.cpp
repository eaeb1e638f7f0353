/*
 * Turns lines of fixed columns into header, section, attribute, geometry and grid values held in
 * members of CNTFormat. ReadRecord fetches one line, strips its end and continuation marks and
 * leaves the rest in m_strRecord; the parsers work on that text and may read on, which overwrites
 * it. The data set header has to be parsed before sections, geometry and grids, because the
 * product it sets selects column positions, number widths and scaling. The section header has to
 * come before geometry, whose coordinates use its multipliers and origin. Failures are left in
 * m_nError.
 */
#include "mapdata/formats/ntformat.h"

#include "foundation/files/saturate.h"
#include "platform/filechoice.h"
#include "platform/files.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// The number in 1-based columns col .. col + width - 1; false when they hold none.
bool Field(const std::string& text, size_t col, size_t width, int64_t& value) {
  // substr throws when its start lies beyond the text, so a record too short for the field is
  // turned away first. A field cut off by the record's end is parsed from the characters present.
  if (col < 1 || col - 1 >= text.size()) return false;
  std::string f = text.substr(col - 1, width);
  return qvfmt::ParseLong(f.c_str(), value);
}

// A field that starts past the end of the record gives 0, so a caller that must tell a missing
// number from a zero uses Field instead.
int32_t FieldInt(const std::string& text, size_t col, size_t width) {
  int64_t v = 0;
  Field(text, col, width, v);
  return qvfmt::ClampToInt32(v);
}

std::string Columns(const std::string& text, size_t col, size_t width) {
  if (col < 1 || col - 1 >= text.size()) return std::string();
  return text.substr(col - 1, width);
}

bool IsBlankLine(const std::string& line) {
  for (char c : line)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

CNTFormat::CNTFormat() = default;

CNTFormat::~CNTFormat() = default;

void CNTFormat::Clear() {
  m_strPath.clear();
  m_strDonor.clear();
  m_strDataSet.clear();
  m_strSection.clear();
  m_strFeatureCode.clear();
  m_strAttributeCode.clear();
  m_nFeatureClasses = 0;
  m_FeatureClasses.clear();
  m_nError = 0;
  m_nLineCount = 0;
  m_nRecordLength = m_nRecordType = 0;
  m_bContinuation = false;
  m_nLevel = 0;
  m_nXMin = m_nYMin = m_nXMax = m_nYMax = 0;
  m_nXOrigin = m_nYOrigin = 0;
  m_nLineId = m_nSecondId = 0;
  m_nHeight = 0;
  m_nPoints = 0;
  m_X.clear();
  m_Y.clear();
  // The multipliers go back to 1, not 0: coordinates read before a section header sets them would
  // otherwise all collapse onto the origin.
  m_dXYMultiplier = m_dZMultiplier = 1.0;
  m_nProduct = 0;
  m_nGridColumns = m_nGridRows = 0;
  m_nDirection = 0;
  m_nFirstColumn = m_nLastColumn = m_nFirstRow = m_nLastRow = 0;
  m_nValueCount = 0;
  m_pGridValues.clear();
  // m_pFile only borrows a stream, either the caller's or m_pOwnFile. Both are dropped here, so a
  // reader has to set m_pFile after Clear, as ReadVolumeHeader does.
  m_pFile = nullptr;
  m_pOwnFile.reset();
  m_bReady = false;
  m_strRecord.clear();
}

int CNTFormat::NextVolume() {
  plat::Answer a = plat::MessageBox(
      "The end of file marker has been reached and\n"
      "it indicates that there are more data files\n"
      "which form part of the same data set.\n\n"
      "Do you wish to specify the next file and continue?",
      {}, plat::Buttons::YesNo, plat::Icon::Question);
  if (a != plat::IdYes) return 0;
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Open;
  request.filter = "All (*.*)|*.*||";
  std::optional<std::string> path = plat::ChooseFile(request);
  if (!path) return 0;
  m_strPath = *path;
  // The probe supplies the failure cause and the resolved path, neither of which an ifstream
  // reports; the stream is then opened on that path.
  plat::File probe;
  if (!probe.Open(*path, plat::OpenMode::Read)) {
    m_nError = 10000 + probe.Cause();
    return -1;
  }
  std::string resolved = probe.Path();
  probe.Close();
  auto file = std::make_unique<std::ifstream>(resolved, std::ios::binary);
  if (!*file) {
    m_nError = 10000 + plat::CauseGeneric;
    return -1;
  }
  // The new stream replaces the old one only after it has opened, so a failure above leaves
  // m_pFile on the stream it had. A stream passed in by the caller is not owned and stays open.
  m_pOwnFile = std::move(file);  // the file read before is closed here
  m_pFile = m_pOwnFile.get();
  m_nLineCount = 0;
  return 1;
}

int32_t CNTFormat::ReadRecord() {
  if (!m_pFile) {
    m_nError = errNoFile;
    return -1;
  }
  for (;;) {
    if (!qvfmt::ReadTextLine(*m_pFile, m_strLine)) {
      // Nothing follows to continue the last record: a continuation mark there must not
      // keep a caller skipping continuations at the end of the file.
      m_bContinuation = false;
      // In data without end marks, running out of lines counts as the regular end of the volume.
      if (m_nError == errNoEndMark) return 99;
      m_nError = errEndOfFile;
      return -1;
    }
    ++m_nLineCount;
    if (!IsBlankLine(m_strLine)) break;
  }
  m_nRecordType = FieldInt(m_strLine, 1, 2);
  // The line is known not to be blank, so trimming leaves at least one character for back().
  // Carriage returns go here too, which lets the "%" test work on files with CR LF line ends.
  while (!m_strLine.empty() && std::isspace(static_cast<unsigned char>(m_strLine.back())))
    m_strLine.pop_back();
  if (m_strLine.back() == '%') {
    m_strLine.pop_back();
  } else {
    m_nError = errNoEndMark;
    if (m_nVariant == Ireland) return -1;
  }
  // The character before "%" is the continuation mark. "07AB1%" gives type 7, record "07AB" and a
  // continuation; "07AB0%" gives the same record without one.
  char mark = m_strLine.empty() ? ' ' : m_strLine.back();
  m_bContinuation = mark == '1';
  if (!m_strLine.empty()) m_strLine.pop_back();
  m_strRecord = m_strLine;
  m_nRecordLength = static_cast<int32_t>(m_strRecord.size());
  if (m_bContinuation && m_nRecordType == 99) {
    // Clearing the flag ends a SkipContinuations loop at the volume change. Type 0 matches no
    // parser, so the reading loops pass over it and fetch the first record of the new file.
    m_bContinuation = false;
    int next = NextVolume();
    if (next < 0) return -1;
    if (next == 0) return 99;
    return m_nRecordType = 0;
  }
  return m_nRecordType;
}

void CNTFormat::SkipContinuations() {
  while (m_bContinuation) {
    // A failed read can leave m_bContinuation set, for example on an Ireland line without "%", so
    // the result has to end the loop.
    if (ReadRecord() < 0) return;
  }
}

bool CNTFormat::ParseHeaderRecord(int32_t type) {
  if (type == 1)
    ParseVolumeHeader();
  else if (type == 2)
    ParseDataSetHeader();
  else if (type == 5)
    ParseFeatureClass();
  else
    return false;
  SkipContinuations();
  return true;
}

void CNTFormat::ParseVolumeHeader() {
  m_strDonor = Columns(m_strRecord, 3, 48);
  m_nLevel = FieldInt(m_strRecord, 55, 2);
}

void CNTFormat::ParseDataSetHeader() {
  m_strDataSet = Columns(m_strRecord, 3, 20);
  while (!m_strDataSet.empty() && m_strDataSet.back() == ' ') m_strDataSet.pop_back();
  if (m_nVariant != GreatBritain) {
    m_nProduct = 0;
    return;
  }
  const std::string& n = m_strDataSet;
  // The first match wins and case matters. Product 3 switches on the six-digit coordinates,
  // product 1 selects grid layout A, and products 2 and 4 share the section header without
  // multipliers.
  if (n.find("PROFILE_CON") != std::string::npos)
    m_nProduct = 3;
  else if (n.find("PROFILE_DTM") != std::string::npos)
    m_nProduct = 1;
  else if (n.find("LANDRANGER_CON") != std::string::npos)
    m_nProduct = 4;
  else if (n.find("Britain CON") != std::string::npos)
    m_nProduct = 3;
  else
    m_nProduct = 2;
}

void CNTFormat::ParseFeatureClass() {
  std::string code = Columns(m_strRecord, 3, 4);
  // The description starts at a different column in Great Britain data; npos takes everything up
  // to the record's end.
  std::string description =
      Columns(m_strRecord, m_nVariant == GreatBritain ? 37 : 17, std::string::npos);
  m_FeatureClasses.push_back(code + description);
  m_nFeatureClasses = static_cast<int32_t>(m_FeatureClasses.size());
}

int32_t CNTFormat::ParseSectionHeader() {
  const std::string& r = m_strRecord;
  if (m_nVariant == GreatBritain && (m_nProduct == 2 || m_nProduct == 4)) {
    m_strSection = Columns(r, 3, 4);
    m_nXOrigin = FieldInt(r, 47, 10);
    m_nYOrigin = FieldInt(r, 57, 10);
    m_dXYMultiplier = m_dZMultiplier = 1.0;
  } else {
    m_strSection = Columns(r, 3, m_nVariant == GreatBritain ? 6 : 10);
    // The multipliers are stored in thousandths: a field of 1000 gives 1.0 and a field of 10 gives
    // 0.01.
    m_dXYMultiplier = FieldInt(r, 21, 10) / 1000.0;
    m_dZMultiplier = FieldInt(r, 37, 10) / 1000.0;
    m_nXOrigin = FieldInt(r, 47, 10);
    m_nYOrigin = FieldInt(r, 57, 10);
  }
  if (!m_bContinuation) return 0;
  // r and c both refer to m_strRecord, which this read overwrites, so the fields of the first
  // record have to be taken above. Without a continuation the extent keeps its earlier values.
  if (ReadRecord() < 0) return m_nError;
  const std::string& c = m_strRecord;
  double v[4];
  // The fields start at columns 3, 13, 23 and 33 and hold west, south, east and north relative to
  // the origin. Adding the origin in double avoids 32-bit overflow.
  for (int i = 0; i < 4; ++i) v[i] = static_cast<double>(FieldInt(c, 3 + 10 * i, 10));
  v[0] += m_nXOrigin, v[2] += m_nXOrigin;
  v[1] += m_nYOrigin, v[3] += m_nYOrigin;
  m_nXMin = qvfmt::RoundX(m_Transform, v[0]);
  m_nYMin = qvfmt::RoundY(m_Transform, v[1]);
  m_nXMax = qvfmt::RoundX(m_Transform, v[2]);
  m_nYMax = qvfmt::RoundY(m_Transform, v[3]);
  SkipContinuations();
  return 0;
}

void CNTFormat::ParseAttribute() {
  m_strAttributeCode = Columns(m_strRecord, 9, 2);
  // With six-digit data the attribute carries a height and m_strFeatureCode is left alone. A blank
  // field leaves the earlier height in place.
  if (SixDigit()) {
    int64_t h = 0;
    if (Field(m_strRecord, 11, 6, h)) m_nHeight = RoundToInt32(h * m_dZMultiplier);
  } else {
    m_strFeatureCode = Columns(m_strRecord, 11, 4);
  }
}

void CNTFormat::ParseLineRecord() {
  const std::string& r = m_strRecord;
  if (SixDigit()) {
    if (m_nRecordType == 15) m_nLineId = FieldInt(r, 3, 6);
    m_strFeatureCode = Columns(r, 17, 4);
  } else {
    if (m_nRecordType == 15)
      m_nLineId = FieldInt(r, 3, 6);
    else
      m_nSecondId = FieldInt(r, 3, 6);
    m_nHeight = FieldInt(r, 11, 6);
    m_strFeatureCode = Columns(r, 17, 4);
  }
}

int32_t CNTFormat::GeometrySegments(std::vector<std::string>& segments) {
  segments.clear();
  // The first record's data starts at column 14, a continuation's at column 3. The pieces stay
  // separate because the geometry readers restart their column positions on each line.
  segments.push_back(m_strRecord.size() > 13 ? m_strRecord.substr(13) : std::string());
  while (m_bContinuation) {
    if (ReadRecord() < 0) return m_nError;
    segments.push_back(m_strRecord.size() > 2 ? m_strRecord.substr(2) : std::string());
  }
  return 0;
}

int32_t CNTFormat::ReadGeometry2D() {
  // The point count has to be taken now, since gathering the segments replaces m_strRecord.
  int32_t count = FieldInt(m_strRecord, 10, 4);
  std::vector<std::string> segments;
  if (GeometrySegments(segments) != 0) return m_nError;
  const size_t w = SixDigit() ? 6 : 10;
  std::vector<int64_t> values;
  for (const std::string& s : segments) {
    size_t pos = 0;
    while (pos + w <= s.size()) {
      int64_t v = 0;
      qvfmt::ParseLong(s.substr(pos, w).c_str(), v);
      values.push_back(v);
      pos += w;
      // One blank after a number is skipped, so both packed and blank-separated numbers are
      // accepted. A remainder shorter than a full number is ignored.
      if (pos < s.size() && s[pos] == ' ') ++pos;
    }
  }
  // The sign is tested first, as a negative count would turn into a huge size_t. Three points need
  // exactly six values, and the check precedes the resizing so that a mismatch leaves the old
  // arrays intact.
  if (count < 0 || values.size() != 2 * static_cast<size_t>(count)) return m_nError = errPointCount;
  m_X.resize(static_cast<size_t>(count));
  m_Y.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    double x = static_cast<double>(values[2 * i]), y = static_cast<double>(values[2 * i + 1]);
    // Six-digit coordinates are scaled and rounded before the origin is added; ten-digit ones are
    // added unscaled, in 64 bits, and then narrowed.
    if (SixDigit()) {
      m_X[i] = SaturatingAdd(RoundToInt32(x * m_dXYMultiplier), m_nXOrigin);
      m_Y[i] = SaturatingAdd(RoundToInt32(y * m_dXYMultiplier), m_nYOrigin);
    } else {
      m_X[i] = qvfmt::ClampToInt32(values[2 * i] + m_nXOrigin);
      m_Y[i] = qvfmt::ClampToInt32(values[2 * i + 1] + m_nYOrigin);
    }
  }
  m_nPoints = count;
  return 0;
}

int32_t CNTFormat::ReadGeometry3D() {
  int32_t count = FieldInt(m_strRecord, 10, 4);
  std::vector<std::string> segments;
  if (GeometrySegments(segments) != 0) return m_nError;
  std::vector<int64_t> values;
  bool haveHeight = false;
  int64_t height = 0;
  auto parse = [](const std::string& s, size_t pos, size_t w) {
    int64_t v = 0;
    qvfmt::ParseLong(s.substr(pos, w).c_str(), v);
    return v;
  };
  if (!SixDigit()) {
    for (const std::string& s : segments) {
      // A point takes 27 characters: x in 10, y in 10 and height in 7. The second point of a
      // segment is read only when the segment has at least 55 characters. Each height replaces the
      // one before, so the geometry ends up with the last.
      for (size_t pos = 0; pos <= 27 && s.size() >= (pos == 0 ? 27u : 55u); pos += 27) {
        values.push_back(parse(s, pos, 10));
        values.push_back(parse(s, pos + 10, 10));
        height = parse(s, pos + 20, 7);
        haveHeight = true;
      }
    }
  } else {
    // Set when a segment ends right after the blank that announces a height; the height then opens
    // the next segment.
    bool pendingHeight = false;
    for (const std::string& s : segments) {
      size_t pos = 0;
      if (pendingHeight && pos + 6 <= s.size()) {
        height = parse(s, pos, 6);
        haveHeight = true;
        pos += 7;
        pendingHeight = false;
      }
      while (pos + 6 <= s.size()) {
        values.push_back(parse(s, pos, 6));
        pos += 6;
        // A blank after a number announces a height. In "123456654321 000050 " the values are
        // 123456 and 654321, the blank at index 12 leads to height 50 at index 13, and parsing
        // resumes at index 20.
        if (pos < s.size() && s[pos] == ' ') {
          ++pos;
          if (pos + 6 <= s.size()) {
            height = parse(s, pos, 6);
            haveHeight = true;
            pos += 7;
          } else {
            pendingHeight = true;
          }
        }
      }
    }
  }
  if (count < 0 || values.size() != 2 * static_cast<size_t>(count)) return m_nError = errPointCount;
  m_X.resize(static_cast<size_t>(count));
  m_Y.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    m_X[i] = SaturatingAdd(RoundToInt32(values[2 * i] * m_dXYMultiplier), m_nXOrigin);
    m_Y[i] = SaturatingAdd(RoundToInt32(values[2 * i + 1] * m_dXYMultiplier), m_nYOrigin);
  }
  // Without a height in the geometry, m_nHeight keeps what an earlier record set, such as the
  // attribute height of six-digit data.
  if (haveHeight) m_nHeight = RoundToInt32(static_cast<double>(height) * m_dZMultiplier);
  m_nPoints = count;
  return 0;
}

// ---- height grids ----

void CNTFormat::ReadGridHeader() {
  const std::string& r = m_strRecord;
  if (m_nVariant == NorthernIreland) {
    m_strSection = Columns(r, 5, 8);
    m_nGridColumns = FieldInt(r, 13, 4);
    m_nGridRows = FieldInt(r, 17, 4);
    m_nXMin = FieldInt(r, 25, 10);
    m_nYMin = FieldInt(r, 35, 10);
    // This read replaces the text behind r, so the west and south corners are taken before it.
    if (ReadRecord() < 0) return;
    m_nXMax = FieldInt(m_strRecord, 3, 10);
    m_nYMax = FieldInt(m_strRecord, 13, 10);
  } else if (m_nProduct == 1) {
    // Only the counts come from this header; the origin stays as it was.
    m_nGridColumns = FieldInt(r, 23, 8);
    m_nGridRows = FieldInt(r, 31, 8);
  } else {
    m_nGridColumns = FieldInt(r, 13, 4);
    m_nGridRows = FieldInt(r, 17, 4);
    m_nXOrigin = FieldInt(r, 25, 10);
    m_nYOrigin = FieldInt(r, 35, 10);
  }
}

void CNTFormat::TakeGridValues(int32_t n, size_t first, size_t width, double scale, bool round) {
  const std::string& r = m_strRecord;
  for (int32_t k = 0; k < n; ++k) {
    int64_t v = 0;
    // A slot without a number still appends an entry. That keeps later values in their grid
    // positions, and lets the loops in ReadGridRecord, which count the array's size, finish on
    // short lines.
    if (!Field(r, first + static_cast<size_t>(k) * width, width, v)) {
      m_pGridValues.push_back(kNoGridValue);
      continue;
    }
    // Adding 0.5 before truncating rounds to the nearest metre: 127 at scale 0.1 gives 13.2 and so
    // 13, while 123 gives 12.8 and so 12.
    double h = round ? std::trunc(static_cast<double>(v) * scale + 0.5) : static_cast<double>(v);
    // The lower bound stops at -32767 so that a real height cannot be mistaken for kNoGridValue.
    m_pGridValues.push_back(static_cast<int16_t>(std::clamp(h, -32767.0, 32767.0)));
  }
}

int32_t CNTFormat::ReadGridRecord() {
  const std::string& r = m_strRecord;
  m_pGridValues.clear();
  m_nValueCount = 0;
  const bool layoutA = m_nVariant != NorthernIreland && m_nProduct == 1;
  const bool layoutB = m_nVariant == NorthernIreland;
  bool lineHoldsValues = false;
  int64_t count = 0;
  if (layoutA) {
    m_nFirstColumn = m_nLastColumn = FieldInt(r, 3, 8);
    count = FieldInt(r, 11, 8);
    m_nFirstRow = 1;
    m_nLastRow = qvfmt::ClampToInt32(count);
    m_nDirection = 1;
  } else {
    m_nFirstColumn = FieldInt(r, 27, 4);
    m_nLastColumn = FieldInt(r, 31, 4);
    m_nFirstRow = FieldInt(r, 35, 4);
    m_nLastRow = FieldInt(r, 39, 4);
    const char digit = r.size() >= 54 ? r[53] : ' ';
    if (layoutB) {
      m_nDirection = 2;
      // The count is the area of the stated block: rows 1 to 1 and columns 1 to 40 give 40. The
      // 64-bit arithmetic keeps odd ranges from overflowing before they are checked.
      count = (int64_t{m_nLastRow} - m_nFirstRow + 1) * (int64_t{m_nLastColumn} - m_nFirstColumn + 1);
    } else {
      m_nDirection = digit == '1' ? 1 : 2;
    }
  }
  // A record must lie inside the grid its header announced, so that neither its values nor
  // the array that holds them can reach beyond the grid.
  const int64_t cells = int64_t{std::max(m_nGridColumns, 0)} * std::max(m_nGridRows, 0);
  auto inside = [](int32_t first, int32_t last, int32_t n) {
    return first >= 1 && last >= first && last <= n;
  };
  bool ok = layoutA ? (m_nFirstColumn >= 1 && m_nFirstColumn <= m_nGridColumns && count >= 0 &&
                       count <= m_nGridRows)
                    : inside(m_nFirstColumn, m_nLastColumn, m_nGridColumns) &&
                          inside(m_nFirstRow, m_nLastRow, m_nGridRows);
  // Layout C states its count in the following record, which is read only once the block is known
  // to fit. The fields behind r are used up by then.
  if (ok && !layoutA && !layoutB) {
    if (ReadRecord() < 0) return 0;
    count = FieldInt(m_strRecord, 3, 8);
    // Old Great Britain DTM data: lines without end marks, the first already of values.
    if (m_nVariant == GreatBritain && m_nError == errNoEndMark && m_nRecordLength > 40) {
      count = 401;
      // The current line is already data, so the value loop below must use it before reading
      // another.
      lineHoldsValues = true;
    }
  }
  if (!ok || count < 0 || count > cells) {
    m_nValueCount = 0;
    return m_nError = errOutsideGrid;
  }
  m_nValueCount = static_cast<int32_t>(count);
  const int32_t n = m_nValueCount;
  // The array grows with what the lines hold, never ahead of them.
  if (layoutA) {
    // Thirty values come as 12 from columns 19 onwards of this record, then 15 and 3 from the next
    // two lines, starting at column 3.
    TakeGridValues(std::min(n, 12), 19, 5, m_dZMultiplier, true);
    while (static_cast<int32_t>(m_pGridValues.size()) < n) {
      if (ReadRecord() < 0) return 0;
      TakeGridValues(std::min<int32_t>(n - static_cast<int32_t>(m_pGridValues.size()), 15), 3, 5,
                     m_dZMultiplier, true);
    }
  } else if (layoutB) {
    while (static_cast<int32_t>(m_pGridValues.size()) < n) {
      if (ReadRecord() < 0) return 0;
      // Layout B stores tenths of a metre, hence the fixed scale in place of m_dZMultiplier.
      TakeGridValues(std::min<int32_t>(n - static_cast<int32_t>(m_pGridValues.size()), 15), 3, 5,
                     0.1, true);
    }
  } else {
    while (static_cast<int32_t>(m_pGridValues.size()) < n) {
      if (!lineHoldsValues && ReadRecord() < 0) return 0;
      // The flag holds for one pass only. A count of 401 takes 22 lines: 21 of 19 values and a
      // last one of 2.
      lineHoldsValues = false;
      TakeGridValues(std::min<int32_t>(n - static_cast<int32_t>(m_pGridValues.size()), 19), 3, 4,
                     1.0, false);
    }
  }
  return 0;
}
