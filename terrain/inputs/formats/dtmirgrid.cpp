/*
 * Reads an Irish terrain grid in two steps over one stream that is not rewound between them.
 * ReadHeader takes the values from the comment lines, then reads the first node line and keeps it
 * in the node members, because that line is also the first data line. ReadData places the kept
 * node before it reads on, so the stream has to stay where ReadHeader left it. The origin members
 * keep the file's own coordinates and fix rows and columns, while the extents go through the
 * transformation when it is on.
 */
#include "terrain/inputs/formats/dtmirgrid.h"

#include "foundation/files/textutil.h"
#include "terrain/inputs/convert/gridrows.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {
constexpr int32_t errNotAtOrigin = 15272, errOutsideDeclined = 15273;

// The number after the first "=" at or after pos; 0 for none.
double NumberAfterEquals(const std::string& line, size_t pos) {
  const size_t eq = line.find('=', pos);
  if (eq == std::string::npos) return 0;
  return std::strtod(line.c_str() + eq + 1, nullptr);
}

// Walks a line from mark to mark: pos moves past the mark found, and stays npos once one is
// missing, so later calls give 0 as well. In "TOTAL OF 101 X 51 = 5151" the marks F, X and = give
// 101, 51 and 5151.
long NumberAfter(const std::string& line, size_t& pos, char mark) {
  const size_t at = pos == std::string::npos ? pos : line.find(mark, pos);
  if (at == std::string::npos) {
    pos = std::string::npos;
    return 0;
  }
  pos = at + 1;
  return std::strtol(line.c_str() + at + 1, nullptr, 10);
}

// The three numbers of a node line, each rounded; false for a height that is no number
// ("nan", "inf", or beyond single precision), which leaves the node without data.
bool ReadNode(std::string line, int32_t& east, int32_t& north, int32_t& height) {
  float v[3];
  // ReadFloatTokens is handed a writable buffer, so the line is taken by value and the caller's
  // text stays as it was.
  ReadFloatTokens(line.data(), v, 3);
  east = qvgrid::Round(v[0]);
  north = qvgrid::Round(v[1]);
  height = qvgrid::Round(v[2]);
  return std::isfinite(v[2]);
}
}  // namespace

int32_t CDTMIRGrid::ReadHeader(std::istream* file) {
  ResetBase();
  m_nEastInterval = m_nNorthInterval = 0;
  m_nNodeEast = m_nNodeNorth = m_nNodeHeight = 0;
  m_nPointsEast = m_nPointsNorth = m_nTotal = 0;
  if (!file) return Fail(qvgrid::errNoFile);
  double originEast = 0, originNorth = 0;
  std::string line;
  for (;;) {
    if (!qvgrid::ReadLine(*file, line, 260)) return Fail(qvgrid::errEndOfFile);
    if (line.empty() || line[0] != '#') break;
    std::string upper = line;
    MakeUpper(upper);
    size_t at;
    if ((at = upper.find("EASTING")) != std::string::npos) originEast = NumberAfterEquals(upper, at);
    if ((at = upper.find("NORTHING")) != std::string::npos)
      originNorth = NumberAfterEquals(upper, at);
    // The brackets keep this search from matching EASTING, which names the origin.
    if ((at = upper.find("(EAST)")) != std::string::npos)
      m_nEastInterval = qvgrid::Round(NumberAfterEquals(upper, at));
    if ((at = upper.find("(NORTH)")) != std::string::npos)
      m_nNorthInterval = qvgrid::Round(NumberAfterEquals(upper, at));
    if ((at = upper.find("TOTAL")) != std::string::npos) {
      size_t pos = at;
      const long east = NumberAfter(upper, pos, 'F');
      const long north = NumberAfter(upper, pos, 'X');
      const long total = NumberAfter(upper, pos, '=');
      m_nPointsEast = SaturateToInt32(static_cast<double>(east));
      m_nPointsNorth = SaturateToInt32(static_cast<double>(north));
      m_nTotal = SaturateToInt32(static_cast<double>(total));
    }
  }
  // The data read divides by both intervals.
  if (m_nEastInterval <= 0 || m_nNorthInterval <= 0)
    return Fail(qvgrid::Refuse(qvgrid::errNoInterval, "The grid interval is missing or zero"));
  m_bNodeHeight = ReadNode(line, m_nNodeEast, m_nNodeNorth, m_nNodeHeight);
  m_nOriginEast = qvgrid::Round(originEast);
  m_nOriginNorth = qvgrid::Round(originNorth);
  // Both sides are rounded first, so an origin of 200000.2 matches a node at 200000.
  if (m_nNodeEast != m_nOriginEast || m_nNodeNorth != m_nOriginNorth) return Fail(errNotAtOrigin);
  if (const int32_t e = qvgrid::CheckGridCounts(m_nPointsEast, m_nPointsNorth)) return Fail(e);
  const std::string question = qvgrid::Printf(
      "%s%ld%s%ld\n%s%ld%s%ld\n\n%s%ld%s%ld%s%ld\n\n%s", "The DTM data has an origin at easting ",
      static_cast<long>(m_nOriginEast), ", northing ", static_cast<long>(m_nOriginNorth),
      "with east grid interval of ", static_cast<long>(m_nEastInterval), ", and north interval of ",
      static_cast<long>(m_nNorthInterval), "There are ", static_cast<long>(m_nPointsEast), " x ",
      static_cast<long>(m_nPointsNorth), " points, with a total of ", static_cast<long>(m_nTotal),
      "Do you wish to continue?");
  if (!qvgrid::AskYes(question)) return Fail(-1);
  m_nWest = m_nOriginEast;
  m_nSouth = m_nOriginNorth;
  m_nColumns = m_nPointsEast;
  m_nRows = m_nPointsNorth;
  // The far edge is one interval less than count times interval: 101 points 20 apart from 200000
  // end at 202000. The sum is done in double because the product could overflow 32 bits.
  m_nEast = SaturateToInt32(static_cast<double>(m_nWest) +
                            static_cast<double>(m_nColumns - 1) * m_nEastInterval);
  m_nNorth = SaturateToInt32(static_cast<double>(m_nSouth) +
                             static_cast<double>(m_nRows - 1) * m_nNorthInterval);
  if (m_Transform.m_nFlag) {
    m_nWest = m_Transform.East(m_nWest, false);
    m_nSouth = m_Transform.North(m_nSouth, false);
    m_nEast = m_Transform.East(m_nEast, true);
    m_nNorth = m_Transform.North(m_nNorth, true);
  }
  m_strTitle =
      qvgrid::Printf("IRISH DTM DATA W=%ld, S=%ld, E=%ld, N=%ld", static_cast<long>(m_nWest),
                     static_cast<long>(m_nSouth), static_cast<long>(m_nEast),
                     static_cast<long>(m_nNorth));
  m_active = 1;
  return 0;
}

int32_t CDTMIRGrid::ReadData(std::istream* file, CGridRows& rows, int32_t& countOut) {
  countOut = 0;
  if (!m_active || !file) return 0;
  countOut = 1;
  int64_t outside = 0;
  int32_t lines[10];
  std::string line;
  for (;;) {
    int32_t e = m_nNodeEast, n = m_nNodeNorth;
    if (m_Transform.m_nFlag) {
      e = m_Transform.East(e, false);
      n = m_Transform.North(n, false);
    }
    // The extents are transformed, so the node is tested by its transformed position; its row and
    // column below come from the untransformed one.
    if (e < m_nWest || e > m_nEast || n < m_nSouth || n > m_nNorth) {
      if (outside < 10) lines[outside] = countOut;
      ++outside;
    } else {
      // Whole-number division puts a node between two rows on the lower one: origin 300000,
      // interval 50 and node 300120 give row 2. ReadHeader has refused intervals of zero or less,
      // so neither division can fail.
      const int64_t r = (static_cast<int64_t>(m_nNodeNorth) - m_nOriginNorth) / m_nNorthInterval;
      const int64_t c = (static_cast<int64_t>(m_nNodeEast) - m_nOriginEast) / m_nEastInterval;
      // A node without a usable height is counted but leaves its cell as it was.
      if (r >= 0 && r < m_nRows && c >= 0 && c < m_nColumns && m_bNodeHeight)
        rows.Set(static_cast<int32_t>(r), static_cast<int32_t>(c), m_Transform.Value(m_nNodeHeight));
    }
    bool more = false;
    // Blank lines are not counted, so the line numbers shown in the question count nodes, not
    // lines of the file.
    while ((more = qvgrid::ReadLine(*file, line, 260)) && !qvgrid::HasText(line)) {
    }
    if (!more) break;
    m_bNodeHeight = ReadNode(line, m_nNodeEast, m_nNodeNorth, m_nNodeHeight);
    if (countOut < INT32_MAX) ++countOut;
  }
  if (outside > 0) {
    std::string list;
    // No more than ten line numbers were kept, and the array entries beyond those are not set.
    const int64_t shown = std::min<int64_t>(outside, 10);
    for (int64_t i = 0; i < shown; ++i) {
      list += qvgrid::Printf("%8ld ", static_cast<long>(lines[i]));
      if (i == 4) list += "\n";
    }
    const std::string question = qvgrid::Printf(
        "%s%ld%s%ld%s%s\n\n%s", "There are ", static_cast<long>(outside),
        " points outside the region specified.\nThe first ", static_cast<long>(shown),
        " occurences are on data lines :\n\n", list.c_str(), "Do you wish to continue?");
    // The nodes inside the extent are already in the rows by now, and No does not take them out
    // again.
    if (!qvgrid::AskYes(question)) return Fail(errOutsideDeclined);
  }
  return 0;
}
