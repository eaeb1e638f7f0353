/*
 * Turns the lines of a text stream into points. Validate checks the column settings and may switch
 * file names off; Read then cuts the stream into pieces and hands them to ParseFixed or ParseFree.
 * ReadFile puts path lookup and opening in front of Read. The parsers do not repeat the checks on
 * the order of the columns, so Validate belongs before reading. Points gather in a local vector
 * and reach the caller once the whole read has succeeded, so a refusal leaves the caller's vector
 * empty.
 */
#include "designer/layout/columntextreader.h"

#include "foundation/files/saturate.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <istream>

namespace {

// A run of these counts as one separator, because ParseFree skips the whole run: "100,,200" has
// two fields with no empty one between.
constexpr const char* kColumnSeparators = " \t\n\v\f\r,";

// Whole metres: the value plus 0.5, truncated toward zero; no number reads as 0.
int32_t ColumnWholeMetres(const std::string& text) {
  // strtod stops at the first character that does not fit a number, so "12.6m" gives 12.6, then
  // 13.1 and finally 13.
  return SaturateToInt32(std::strtod(text.c_str(), nullptr) + 0.5);
}

// Line ends and blanks off the end, blanks off the start.
std::string TrimColumnName(std::string name) {
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' '))
    name.pop_back();
  // The loop has already emptied a name made of blanks, so npos means an empty name; substr would
  // throw on that position.
  const size_t first = name.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : name.substr(first);
}

// The next piece of the text: up to the line end or the character limit. A line end that
// follows at once is taken with it. False at the end of the text.
bool ReadColumnChunk(std::istream& in, std::string& chunk) {
  chunk.clear();
  int c = 0;
  // Tells an empty line from the end of the text: the line end alone sets it, so an empty line
  // returns true with an empty chunk.
  bool any = false;
  // The size is tested first, so a full chunk leaves the next character in the stream. A line of
  // 600 characters comes back as 259, 259 and 82.
  while (chunk.size() < CColumnTextReader::kLineLimit && (c = in.get()) != EOF) {
    any = true;
    if (c == '\n') break;
    chunk.push_back(static_cast<char>(c));
  }
  // A line of exactly 259 characters stops the loop before its line end, which would otherwise
  // come back as an extra empty line.
  if (chunk.size() == CColumnTextReader::kLineLimit && in.peek() == '\n') in.get();
  if (!chunk.empty() && chunk.back() == '\r') chunk.pop_back();
  return any;
}

// Characters start to end (1-based, inclusive) of the line, as far as it reaches.
std::string ColumnText(const std::string& line, int32_t start, int32_t end) {
  if (start < 1 || static_cast<size_t>(start) > line.size()) return {};
  // From 1-based inclusive to 0-based half-open: characters 3 to 5 of "abcdefg" give from 2 and to
  // 5, so "cde". An end below the start is raised to it and yields one character.
  const size_t from = static_cast<size_t>(start) - 1;
  const size_t to = std::min(line.size(), static_cast<size_t>(std::max(end, start)));
  return line.substr(from, to - from);
}

}  // namespace

int32_t CColumnTextReader::Validate(bool turbines, std::string& message) {
  // This changes the reader itself, and the later parsing follows the switch.
  if (!turbines) m_bReadFileNames = false;
  auto refuse = [&](const char* text, int32_t field) {
    message = text;
    return field;
  };
  if (m_nFormat == 1) {
    // No character 0 exists: such a start would read nothing at all.
    if (m_nEastStart < 1) return refuse("Easting character start cannot be 0", kEastStartField);
    if (m_nNorthStart < 1) return refuse("Northing character start cannot be 0", kNorthStartField);
    if (m_nEastEnd < m_nEastStart)
      return refuse("End column cannot be less than start", kEastEndField);
    if (m_nNorthEnd < m_nNorthStart)
      return refuse("End column cannot be less than start", kNorthEndField);
    // Ends are inclusive, so one shared character is an overlap: easting 1-6 with northing 6-12 is
    // refused, while northing from 7 passes.
    const bool overlap = (m_nEastStart <= m_nNorthStart && m_nEastEnd >= m_nNorthStart) ||
                         (m_nNorthStart <= m_nEastStart && m_nNorthEnd >= m_nEastStart);
    if (overlap) return refuse("There is an overlap between East and North", kNorthStartField);
    if (m_bReadFileNames) {
      if (m_nEastEnd >= m_nNameStart || m_nNorthEnd >= m_nNameStart)
        return refuse("Title must start after all other values", kNameStartField);
      if (m_nNameEnd < m_nNameStart)
        return refuse("End file name character cannot be less than start", kNameEndField);
      if (m_nNameStart == 0)
        return refuse("File name character start cannot be 0", kNameStartField);
    }
  } else {
    if (m_nEastStart == m_nNorthStart)
      return refuse("Northing must be different to Easting", kNorthStartField);
    // ParseFree takes the name as the rest of the line, so a coordinate field after it would never
    // be reached.
    if (m_bReadFileNames && (m_nNameStart <= m_nEastStart || m_nNameStart <= m_nNorthStart))
      return refuse("File name position must be after all other values", kNameStartField);
  }
  message.clear();
  return 0;
}

// Fields count from 1: with easting 2 and northing 3, "T1, 4500 6200.5" gives 4500 and 6201. A
// line that runs out early leaves the remaining values at 0 or empty and still returns true.
bool CColumnTextReader::ParseFree(const std::string& line, CColumnTextPoint& point) const {
  point = {};
  const int32_t last = m_bReadFileNames ? m_nNameStart : std::max(m_nEastStart, m_nNorthStart);
  size_t at = 0;
  for (int32_t field = 1; field <= last; ++field) {
    const size_t start = line.find_first_not_of(kColumnSeparators, at);
    if (start == std::string::npos) break;
    if (m_bReadFileNames && field == m_nNameStart) {
      // Taking everything to the line's end keeps names that contain blanks or commas whole.
      point.fileName = TrimColumnName(line.substr(start));
      break;
    }
    size_t end = line.find_first_of(kColumnSeparators, start);
    if (end == std::string::npos) end = line.size();
    const std::string text = line.substr(start, end - start);
    if (field == m_nEastStart) point.easting = ColumnWholeMetres(text);
    if (field == m_nNorthStart) point.northing = ColumnWholeMetres(text);
    at = end;
  }
  return true;
}

bool CColumnTextReader::ParseFixed(const std::string& line, int32_t pointNumber,
                                   CColumnTextPoint& point, std::string& message) const {
  point = {};
  // A tab is one character but may span several columns on screen, so positions counted by eye
  // would not match.
  if (line.find('\t') != std::string::npos) {
    message = "There are tabs in the appending data,\nwhich are not allowed with fixed format.";
    return false;
  }
  // The line has to reach both starts but not the ends, since ColumnText cuts at the line's end.
  // Raising the start to 1 keeps a negative value from becoming a huge size_t.
  if (line.size() < static_cast<size_t>(std::max(m_nEastStart, 1)) ||
      line.size() < static_cast<size_t>(std::max(m_nNorthStart, 1))) {
    char text[96];
    std::snprintf(text, sizeof text, "The text for point %ld is not long enough",
                  static_cast<long>(pointNumber));
    message = text;
    return false;
  }
  point.easting = ColumnWholeMetres(ColumnText(line, m_nEastStart, m_nEastEnd));
  point.northing = ColumnWholeMetres(ColumnText(line, m_nNorthStart, m_nNorthEnd));
  if (m_bReadFileNames) point.fileName = TrimColumnName(ColumnText(line, m_nNameStart, m_nNameEnd));
  return true;
}

bool CColumnTextReader::Read(std::istream& in, std::vector<CColumnTextPoint>& points,
                             std::string& message) const {
  points.clear();
  std::string line;
  for (int32_t i = 0; i < m_nHeaderLines; ++i) {
    if (!ReadColumnChunk(in, line)) {
      message = "Unexpected end of file in header";
      return false;
    }
  }
  std::vector<CColumnTextPoint> read;
  // The count is tested before reading, so nothing beyond the last wanted point is consumed.
  // Finding fewer points than asked for is not a refusal.
  while ((m_nPointsToRead <= 0 || static_cast<int32_t>(read.size()) < m_nPointsToRead) &&
         ReadColumnChunk(in, line)) {
    CColumnTextPoint point;
    if (m_nFormat == 1) {
      if (!ParseFixed(line, static_cast<int32_t>(read.size()) + 1, point, message)) return false;
    } else {
      ParseFree(line, point);
    }
    read.push_back(std::move(point));
    // Checked inside the loop, so an oversized file is given up here instead of being read to its
    // end.
    if (static_cast<int32_t>(read.size()) >= kMaxPoints) {
      message = "Too many points to convert";
      return false;
    }
  }
  if (read.empty()) {
    message = "Did not find any points to convert";
    return false;
  }
  points = std::move(read);
  message.clear();
  return true;
}

bool CColumnTextReader::ReadFile(const std::string& path, std::vector<CColumnTextPoint>& points,
                                 std::string& message) const {
  points.clear();
  const std::string actual = plat::FindExisting(path).value_or(path);
  std::ifstream in(actual, std::ios::binary);
  // On some platforms a folder opens as a stream without error, hence the separate test.
  if (!in || plat::IsFolder(actual)) {
    message = "Could not open " + path;
    return false;
  }
  return Read(in, points, message);
}
