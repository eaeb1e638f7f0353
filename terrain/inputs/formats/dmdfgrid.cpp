/*
 * Builds a grid from loose point records, whose spacing and extent have to be found from the
 * points themselves. ReadHeader reads the heading line, lets ScanPoints run through the points,
 * checks the result and asks the user; ReadData rewinds and places each point by its distance from
 * the origin. Both passes draw on ReadPointRecord, which leaves the current point in m_nPointEast,
 * m_nPointNorth and m_nPointHeight.
 */
#include "terrain/inputs/formats/dmdfgrid.h"

#include "foundation/files/textutil.h"
#include "platform/messagebox.h"
#include "terrain/inputs/convert/gridrows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The next field (blanks, tabs or commas apart) in thousandths, as whole metres: its last
// three digits dropped. 0 when there is none.
int32_t NextThousandths(const char*& p) {
  while (*p == ' ' || *p == '\t' || *p == ',') ++p;
  char* end = nullptr;
  const long long v = std::strtoll(p, &end, 10);
  // Without a number p stays on the same word, so the next call meets it again.
  if (end == p) return 0;
  p = end;
  while (*p && *p != ' ' && *p != '\t' && *p != ',') ++p;
  // The division cuts towards zero: 500000987 gives 500000.
  return static_cast<int32_t>(std::clamp<long long>(v / 1000, -2000000000LL, 2000000000LL));
}

int32_t Distance(int32_t a, int32_t b) {
  // Taken in double because the difference of two int32 values can exceed int32.
  return SaturateToInt32(std::fabs(static_cast<double>(a) - static_cast<double>(b)));
}

}  // namespace

// Reads on until a usable point record turns up and returns 1; a record of type 99 or the end of
// the file gives 0. Lines of other types or without the expected code are skipped.
int32_t CDMDFGrid::ReadPointRecord(std::istream& file) {
  std::string line;
  while (qvgrid::ReadLine(file, line, 260)) {
    const long type = std::strtol(line.c_str(), nullptr, 10);
    if (type == 99) return 0;
    if (type != 1 || line.size() < 13 || line.compare(3, 10, "HA35000000") != 0) continue;
    const char* p = line.size() > 14 ? line.c_str() + 14 : "";
    m_nPointEast = NextThousandths(p);
    m_nPointNorth = NextThousandths(p);
    // A height written "nan" or "inf" gives no point: the node stays without data.
    if (qvgrid::IsNoNumberWord(p)) continue;
    m_nPointHeight = NextThousandths(p);
    return 1;
  }
  return 0;
}

// Counts on from the zeros that ReadHeader sets. Returns -1 as soon as the second point repeats
// the first, since no spacing can be taken from them.
int32_t CDMDFGrid::ScanPoints(std::istream& file) {
  int32_t firstEast = 0, firstNorth = 0;
  m_nWest = m_nSouth = 2000000000;
  m_nEast = m_nNorth = -2000000000;
  auto offGrid = [this](int32_t e, int32_t n) {
    // Coordinates must be multiples of the spacing: at 100, a northing of 4000050 leaves 50 and
    // counts as off the grid. Before the second point the spacing is 0 and nothing is tested.
    return m_nSpacing > 0 && (e % m_nSpacing > 0 || n % m_nSpacing > 0);
  };
  while (ReadPointRecord(file)) {
    const int32_t e = m_nPointEast, n = m_nPointNorth;
    ++m_nPoints;
    if (m_nPoints == 1) {
      firstEast = e;
      firstNorth = n;
    } else if (m_nPoints == 2) {
      if (e == firstEast && n == firstNorth) return -1;
      // The first two points fix the spacing: northings 4000000 and 4000100 on one easting give
      // 100. If the eastings differ, their distance is used instead.
      if (e == firstEast) {
        m_nStepNorth = m_nSpacing = Distance(n, firstNorth);
      } else {
        m_nStepEast = m_nSpacing = Distance(e, firstEast);
      }
      // The first point can be tested only now that the spacing is known; the second is tested at
      // the end of the loop.
      if (offGrid(firstEast, firstNorth)) ++m_nOffGrid;
    } else {
      // Must run before the extent is updated, or a new westernmost point would be compared with
      // itself. The steps found here only serve the message in ReadHeader and don't alter the
      // spacing.
      if (m_nStepEast == 0 && e != m_nWest) m_nStepEast = Distance(e, m_nWest);
      if (m_nStepNorth == 0 && n != m_nSouth) m_nStepNorth = Distance(n, m_nSouth);
    }
    m_nWest = std::min(m_nWest, e);
    m_nEast = std::max(m_nEast, e);
    m_nSouth = std::min(m_nSouth, n);
    m_nNorth = std::max(m_nNorth, n);
    if (m_nPoints >= 2 && offGrid(e, n)) ++m_nOffGrid;
  }
  return 0;
}

int32_t CDMDFGrid::ReadHeader(std::istream* file) {
  ResetBase();
  m_nStepEast = m_nStepNorth = m_nSpacing = m_nOffGrid = m_nPoints = 0;
  m_nPointEast = m_nPointNorth = m_nPointHeight = 0;
  m_strDataSet.clear();
  if (!file) return Fail(qvgrid::errNoFile);
  std::string line;
  if (!qvgrid::ReadLine(*file, line, 260)) return Fail(qvgrid::errEndOfFile);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (line.size() >= 15) {
    // The data set's name starts at the 15th character of the heading line.
    m_strDataSet = line.substr(14);
    MakeUpper(m_strDataSet);
  }
  const int32_t same = ScanPoints(*file);
  if (m_nOffGrid > 0) {
    plat::MessageBox(qvgrid::Printf("%ld %s\n%s%ld\n%s%ld\n%s%ld", static_cast<long>(m_nOffGrid),
                                    "points are not on the grid", "based on a grid spacing of ",
                                    static_cast<long>(m_nSpacing), "west-east grid spacing is ",
                                    static_cast<long>(m_nStepEast), "south-north grid spacing is ",
                                    static_cast<long>(m_nStepNorth)),
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return Fail(-1);
  }
  if (same) {
    plat::MessageBox("The first 2 grid points read are the same.", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    return Fail(-1);
  }
  if (m_nPoints == 0) return Fail(qvgrid::errNoPoints);
  if (m_nPoints == 1) return Fail(qvgrid::errTooFewNodes);
  // Kept before the extent is transformed, because ReadData compares it with untransformed point
  // coordinates.
  m_nOriginEast = m_nWest;
  m_nOriginNorth = m_nSouth;
  // The spacing cannot be 0 here, as there are at least two points and the first two differ. An
  // extent of 1000 at 100 gives 11 columns.
  const int64_t columns = (static_cast<int64_t>(m_nEast) - m_nWest) / m_nSpacing + 1;
  const int64_t rows = (static_cast<int64_t>(m_nNorth) - m_nSouth) / m_nSpacing + 1;
  if (const int32_t e = qvgrid::CheckGridCounts(columns, rows)) return Fail(e);
  m_nColumns = static_cast<int32_t>(columns);
  m_nRows = static_cast<int32_t>(rows);
  const std::string question = qvgrid::Printf(
      "%s%ld%s%ld\n%s%ld\n\n%s%ld%s%ld%s%ld.\n\n%s\n%s\n\n%s",
      "The DMDF data has an origin at easting ", static_cast<long>(m_nWest), ", northing ",
      static_cast<long>(m_nSouth), "with a grid interval of ", static_cast<long>(m_nSpacing),
      "There are ", static_cast<long>(m_nColumns), " x ", static_cast<long>(m_nRows),
      " points, giving a total of ", static_cast<long>(m_nPoints),
      "Offsets are usually applied to this data to get UTM coordinates.",
      "Please use the Transformation Data page to set any offsets you wish to apply.",
      "Do you wish to continue?");
  if (!qvgrid::AskYes(question)) return Fail(-1);
  // Comes after the question, which therefore shows the file's own coordinates, and before the
  // title, which shows the transformed ones.
  TransformExtents(false);
  m_strTitle = qvgrid::Printf("CANADIAN DMDF DATA, %s W=%ld, S=%ld, E=%ld, N=%ld",
                              m_strDataSet.c_str(), static_cast<long>(m_nWest),
                              static_cast<long>(m_nSouth), static_cast<long>(m_nEast),
                              static_cast<long>(m_nNorth));
  m_active = 1;
  return 0;
}

int32_t CDMDFGrid::ReadData(std::istream* file, CGridRows& rows, int32_t& countOut) {
  countOut = 0;
  if (!m_active || !file) return 0;
  qvgrid::Rewind(*file);
  std::string line;
  // Steps over the heading line, as ReadHeader did.
  if (!qvgrid::ReadLine(*file, line, 260)) return Fail(qvgrid::errEndOfFile);
  while (ReadPointRecord(*file)) {
    // Each point record counts, even one that falls outside the grid or repeats a node; for a
    // repeated node the later height is set last.
    ++countOut;
    // A northing 300 above the origin at a spacing of 100 goes to row 3.
    const int64_t r = (static_cast<int64_t>(m_nPointNorth) - m_nOriginNorth) / m_nSpacing;
    const int64_t c = (static_cast<int64_t>(m_nPointEast) - m_nOriginEast) / m_nSpacing;
    if (r >= 0 && r < m_nRows && c >= 0 && c < m_nColumns)
      rows.Set(static_cast<int32_t>(r), static_cast<int32_t>(c), m_Transform.Value(m_nPointHeight));
  }
  return 0;
}
