/*
 * Makes a regular grid from a text file of x, y, z points that come in scan lines. ReadHeader
 * reads all the points, finds the row direction, the scan lines and the spacing, and from these
 * the extents; it must succeed before ReadData does any work. ReadData takes the convex hull of
 * the points and shares the grid rows among threads, where FillRow picks the scan lines near each
 * node and InterpolateLines averages the nearest points. The points stay in file order, because
 * m_LineEnds holds indices into them. The threads share the points and line ends without a lock,
 * as nothing changes them during that pass.
 */
#include "terrain/inputs/formats/arbgrid.h"

#include "terrain/inputs/convert/gridprogress.h"
#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/formats/xyzline.h"
#include "terrain/inputs/projection/convexhull.h"

#include "foundation/geometry/pointinpolygon.h"
#include "foundation/threading/parallelfor.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

namespace {

constexpr double kSamePoint = 2.220446049250313e-16;  // squared distance, m2
// Number of nearest points that a node's value is averaged from.
constexpr int kNearest = 8;

int32_t To16(int32_t v) { return std::clamp(v, -32768, 32767); }

}  // namespace

CArbGrid::CArbGrid() = default;

CArbGrid::~CArbGrid() { Reset(); }

void CArbGrid::Reset() {
  ResetBase();
  m_Current = Point{};
  // The bounds start inside out, so the first point read sets all four.
  m_dMinEast = m_dMinNorth = 1e40;
  m_dMaxEast = m_dMaxNorth = -1e40;
  m_dEastStep = m_dNorthStep = 0;
  m_nLineCount = 0;
  m_nRowsAlongEast = 0;
  m_nPointCount = 0;
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  std::vector<Point>().swap(m_Points);
  std::vector<int32_t>().swap(m_LineEnds);
}

// Returns 1 with the point in m_Current, or 0 when the text has run out. Blank lines met on the
// way are added to the caller's count.
int32_t CArbGrid::ReadPoint(std::istream& file, int32_t& blankLines) {
  std::string line;
  const CXYZLayout layout{m_nFixedColumns != 0,
                          {m_nEastField, m_nNorthField, m_nValueField},
                          {m_nEastLast, m_nNorthLast, m_nValueLast}};
  double xyz[3];
  // A line holding "nan" or "inf" gives no point; the grid is made from the others.
  do {
    if (!qvgrid::ReadTextLine(file, line, 260, blankLines)) return 0;
  } while (ParseXYZLine(line, layout, 0.0, xyz) & kNoNumber);
  m_Current = {xyz[0], xyz[1], xyz[2]};
  if (m_nRoughness) {
    // Roughness lengths are held in ten-thousandths: 0.03 becomes 300, a length that rounds to 0
    // is raised to 1, and 5.0 is cut to 30000. Negative ones all become -1.
    const int32_t r = qvgrid::Round(m_Current.value * 10000.0);
    m_Current.value = r < 0 ? -1 : std::clamp(r, 1, 30000);
  }
  return 1;
}

int32_t CArbGrid::ReadPoints(std::istream& file, int32_t& blankLines) {
  CGridProgress box("Reading line 0", 100);
  long lines = 0;
  try {
    while (ReadPoint(file, blankLines)) {
      // Line ends and counts are 32-bit, so a set too large for them takes the same way out as a
      // failed allocation.
      if (m_Points.size() >= static_cast<size_t>(INT32_MAX - 1)) throw std::bad_alloc();
      ++lines;
      if (lines % 1000 == 0)
        box.SetText(qvgrid::Printf("Reading line %ld", static_cast<long>(lines)));
      m_Points.push_back(m_Current);
      m_dMinEast = std::min(m_dMinEast, m_Current.east);
      m_dMaxEast = std::max(m_dMaxEast, m_Current.east);
      m_dMinNorth = std::min(m_dMinNorth, m_Current.north);
      m_dMaxNorth = std::max(m_dMaxNorth, m_Current.north);
    }
  } catch (const std::bad_alloc&) {
    // The points are released before the message box, which needs memory of its own.
    std::vector<Point>().swap(m_Points);
    m_nPointCount = 0;
    plat::MessageBox(
        qvgrid::Printf("The file holds more points than can be held in memory (%ld read).",
                       static_cast<long>(lines)),
        {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return Fail(qvgrid::errTooLarge);
  }
  m_nPointCount = static_cast<int32_t>(m_Points.size());
  return 0;
}

// Sorts the steps between successive points into nine classes by the sign of their north and east
// parts; the commonest class is the step along the rows. In a file with rows along east at 50 m,
// the steps (50, 0) fall in class 5 and outnumber the jumps back such as (-500, 50) in class 6, so
// m_dEastStep becomes 50.
int32_t CArbGrid::FindRowDirection() {
  struct Class {
    int64_t count = 0;
    double east = 0, north = 0;
  } classes[9];
  // Steps within 0.001 either way count as none, so small noise in a coordinate does not make a
  // direction.
  auto classOf = [](double step) { return step < -0.001 ? 0 : step > 0.001 ? 2 : 1; };
  for (size_t i = 1; i < m_Points.size(); ++i) {
    const double de = m_Points[i].east - m_Points[i - 1].east;
    const double dn = m_Points[i].north - m_Points[i - 1].north;
    Class& c = classes[classOf(dn) * 3 + classOf(de)];
    ++c.count;
    c.east += de;
    c.north += dn;
  }
  int best = -1;
  for (int k = 0; k < 9; ++k) {
    if (classes[k].count == 0) continue;
    classes[k].east /= static_cast<double>(classes[k].count);
    classes[k].north /= static_cast<double>(classes[k].count);
    // On equal counts the class with the lower number stays.
    if (best < 0 || classes[k].count > classes[best].count) best = k;
  }
  if (best < 0) return Fail(qvgrid::errNoDirection);
  const int eastClass = best % 3, northClass = best / 3;
  const Class& c = classes[best];
  // Just the step along the rows is set below, with its sign; EstimateSpacing makes it positive
  // and works out the other one.
  m_dEastStep = m_dNorthStep = 0;
  // Most often the next point lies where the last one was, so no direction can be taken.
  if (eastClass == 1 && northClass == 1) return Fail(qvgrid::errRepeatedPoints);
  if (eastClass == 1) {
    m_nRowsAlongEast = 0;
    m_dNorthStep = c.north;
  } else if (northClass == 1) {
    m_nRowsAlongEast = 1;
    // In the remaining two cases the step is slanting, and its larger part decides the direction.
    m_dEastStep = c.east;
  } else if (std::fabs(c.north) > std::fabs(c.east)) {
    m_nRowsAlongEast = 0;
    m_dNorthStep = c.north;
  } else {
    m_nRowsAlongEast = 1;
    m_dEastStep = c.east;
  }
  return 0;
}

// Fills m_LineEnds with the index one past the end of each line, so a line's last point is at its
// entry minus 1. InterpolateLines searches the lines by bisection and relies on the coordinate
// along the rows never turning back within one.
void CArbGrid::FindScanLines() {
  m_LineEnds.clear();
  const bool alongEast = m_nRowsAlongEast != 0;
  auto along = [&](size_t i) { return alongEast ? m_Points[i].east : m_Points[i].north; };
  auto across = [&](size_t i) { return alongEast ? m_Points[i].north : m_Points[i].east; };
  // A line runs one way along the rows and ends where a step turns back. Each line keeps
  // its own way, so that the lines of a zigzag file, which alternate, are whole lines; a
  // turn right after a step across the rows (the move to the next line of a zigzag) makes
  // the point after that step the first of the new line.
  int dir = 0;
  size_t lineStart = 0;
  for (size_t i = 1; i < m_Points.size(); ++i) {
    const double diff = along(i) - along(i - 1);
    if (dir == 0) {
      // Repeated points at the start of a line leave the direction open until a real step comes.
      if (diff != 0) dir = diff > 0 ? 1 : -1;
      continue;
    }
    if (dir * diff >= 0) continue;
    size_t start = i;
    // Zigzag example: east 0, 50, 100 at north 0, then 100, 50, 0 at north 50. The turn shows at
    // index 4, but the step before it went across the rows, so the new line starts at 3. The test
    // against lineStart keeps the old line from ending up empty.
    if (i >= 2 && i - 1 > lineStart &&
        std::fabs(across(i - 1) - across(i - 2)) > std::fabs(along(i - 1) - along(i - 2)))
      start = i - 1;
    m_LineEnds.push_back(static_cast<int32_t>(start));
    lineStart = start;
    // If the line starts at i - 1, the step to i is its first and gives its direction; if it
    // starts at i, no step within it has been seen yet.
    dir = start < i ? (diff > 0 ? 1 : -1) : 0;
  }
  m_LineEnds.push_back(static_cast<int32_t>(m_Points.size()));
  m_nLineCount = static_cast<int32_t>(m_LineEnds.size());
}

// Takes the line from the first point to the one farthest from it and measures how far the others
// lie off it. The farthest point makes the longest base, so rounding turns the line least. The set
// must not be empty.
bool CArbGrid::PointsOnOneLine() const {
  const Point& a = m_Points.front();
  size_t far = 0;
  double farthest = 0;
  for (size_t i = 1; i < m_Points.size(); ++i) {
    const double dx = m_Points[i].east - a.east, dy = m_Points[i].north - a.north;
    if (dx * dx + dy * dy > farthest) farthest = dx * dx + dy * dy, far = i;
  }
  // All the points coincide; this also keeps the division by length below from being by zero.
  if (farthest == 0) return true;
  const double ux = m_Points[far].east - a.east, uy = m_Points[far].north - a.north;
  const double length = std::sqrt(farthest);
  for (const Point& p : m_Points) {
    // The cross product divided by the length of the base is the distance from the line.
    const double cross = ux * (p.north - a.north) - uy * (p.east - a.east);
    if (std::fabs(cross) / length > 1e-6) return false;
  }
  return true;
}

// Along the rows the spacing is the mean step; across them it is the distance from the end of the
// first line to the last point, shared over the gaps between lines: 500 m over 11 lines gives 50.
// At least two lines are needed, or the division is by zero.
int32_t CArbGrid::EstimateSpacing() {
  const Point& last = m_Points.back();
  const Point& firstLineEnd = m_Points[static_cast<size_t>(m_LineEnds.front() - 1)];
  const double lines = m_nLineCount - 1;
  double eastSpacing, northSpacing;
  if (m_nRowsAlongEast) {
    eastSpacing = std::fabs(m_dEastStep);
    northSpacing = std::fabs(last.north - firstLineEnd.north) / lines;
  } else {
    northSpacing = std::fabs(m_dNorthStep);
    eastSpacing = std::fabs(last.east - firstLineEnd.east) / lines;
  }
  // Set even when the caller has given a spacing, since the search windows are sized by these two
  // steps and not by m_nGridSpacing.
  m_dEastStep = eastSpacing;
  m_dNorthStep = northSpacing;
  if (m_nGridSpacing > 0) return 0;
  int32_t s = SaturateToInt32(std::min(eastSpacing, northSpacing));
  // The spacing divides the extents later, so it must be at least 1. A quiet run goes straight to
  // 5, as it cannot ask.
  if (s <= 0) s = m_nQuiet ? 5 : 1;
  if (s < 5 && !m_nQuiet) {
    const std::string text = qvgrid::Printf("The estimated input grid spacing is low at %ldm.\n\n",
                                            static_cast<long>(s)) +
                             "Do you want this reset to 5m?\n\n"
                             "If you click No the conversion will try and continue with the "
                             "estimated spacing.";
    if (plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes)
      s = 5;
  }
  m_nGridSpacing = s;
  return 0;
}

// The steps depend on each other: FindScanLines needs the row direction, EstimateSpacing needs
// both, and the extents need the spacing. Returns 0 or an error code.
int32_t CArbGrid::ReadHeader(std::istream* file) {
  Reset();
  if (!file) return Fail(qvgrid::errNoFile);
  std::string line;
  for (int32_t i = 1; i <= m_nHeaderLines; ++i) {
    if (!qvgrid::ReadLine(*file, line, 260)) return Fail(qvgrid::errEndOfFile);
    if (i == m_nTitleLine) m_strTitle = line;
  }
  int32_t blanks = 0;
  {
    if (int32_t e = ReadPoints(*file, blanks)) return e;
    if (m_nPointCount == 0) return Fail(qvgrid::errNoPoints);
    // Two points give a single step, too little to tell rows from the moves between them.
    if (m_nPointCount <= 2) return Fail(qvgrid::errShortRow);
    if (int32_t e = FindRowDirection()) return e;
    FindScanLines();
  }
  if (!m_nQuiet && blanks > 0)
    plat::MessageBox(
        qvgrid::Printf("There are %ld blank lines in the file.", static_cast<long>(blanks)), {},
        plat::Buttons::Ok, plat::Icon::Information);
  // A set with no area has no inside for the nodes, and one scan line no spacing across
  // the lines: both are refused like a set of two points.
  if (m_nLineCount < 2 || PointsOnOneLine()) return Fail(qvgrid::errShortRow);
  EstimateSpacing();

  const int64_t s = m_nGridSpacing;
  // Brings a coordinate to a multiple of the spacing: 1234 with a spacing of 50 gives 1200.
  auto down = [s](double v) {
    const int64_t t = SaturateToInt32(v);
    return s * (t / s);
  };
  auto up = [s, &down](double v) {
    // Starts from the multiple below and steps up until v is covered: 1234 gives 1250, while 1250
    // stays. The INT32_MAX test ends the loop for coordinates beyond the 32-bit range.
    int64_t e = down(v);
    while (static_cast<double>(e) < v && e < INT32_MAX) e += s;
    return e;
  };
  const int64_t west = down(m_dMinEast), south = down(m_dMinNorth);
  const int64_t east = up(m_dMaxEast), north = up(m_dMaxNorth);
  // Nodes stand on both edges, hence the + 1: 1200 to 1400 at 50 makes 5 columns. The sums are in
  // 64 bits, as a difference of two 32-bit coordinates can overflow.
  const int64_t columns = (east - west) / s + 1, rows = (north - south) / s + 1;
  if (columns < 2 || rows < 2) return Fail(qvgrid::errTooFewNodes);
  if (int32_t e = qvgrid::CheckGridSize(columns, rows)) return Fail(e);
  m_nWest = static_cast<int32_t>(west);
  m_nSouth = static_cast<int32_t>(south);
  // The last step in up() may go past the 32-bit range.
  m_nEast = static_cast<int32_t>(std::min<int64_t>(east, INT32_MAX));
  m_nNorth = static_cast<int32_t>(std::min<int64_t>(north, INT32_MAX));
  // FillRow places the nodes from this origin, so it has to be in the coordinates of the points
  // themselves.
  m_nOriginEast = m_nWest;
  m_nOriginNorth = m_nSouth;
  m_nColumns = static_cast<int32_t>(columns);
  m_nRows = static_cast<int32_t>(rows);
  TransformExtents(false);
  if (m_strTitle.empty()) {
    m_strTitle = qvgrid::Printf("ARBITRARY GRID DATA W=%ld, S=%ld, E=%ld, N=%ld",
                                static_cast<long>(m_nWest), static_cast<long>(m_nSouth),
                                static_cast<long>(m_nEast), static_cast<long>(m_nNorth));
  }
  // Reached when all the checks have passed; ReadData returns at once while this is 0.
  m_active = 1;
  return 0;
}

// Looks at the two ends of a line, and drops it when both lie beyond the same side of a window of
// three steps each way around the node. FillRow applies the same test by runs of columns, so a
// change here must be made there too.
bool CArbGrid::LineOutside(int32_t k, double easting, double northing) const {
  const Point& a = m_Points[static_cast<size_t>(LineStart(k))];
  const Point& b = m_Points[static_cast<size_t>(m_LineEnds[static_cast<size_t>(k)] - 1)];
  const double we = 3 * m_dEastStep, wn = 3 * m_dNorthStep;
  return (a.east < easting - we && b.east < easting - we) ||
         (a.north < northing - wn && b.north < northing - wn) ||
         (a.east > easting + we && b.east > easting + we) ||
         (a.north > northing + wn && b.north > northing + wn);
}

// Value at a single position: finds the range of lines by testing them all. FillRow gets that
// range for a whole row at once instead.
double CArbGrid::Interpolate(double easting, double northing) const {
  int32_t first = -1, last = -1;
  for (int32_t k = 0; k < m_nLineCount; ++k) {
    if (LineOutside(k, easting, northing)) continue;
    if (first < 0) first = k;
    last = k;
  }
  return first < 0 ? 0.0 : InterpolateLines(easting, northing, first, last);
}

// Mean of up to eight nearest points within the window, weighted by 1 / distance; 0 if the window
// is empty. Lines between first and last that lie outside the window do no harm, because their
// points are tested again.
double CArbGrid::InterpolateLines(double easting, double northing, int32_t first,
                                  int32_t last) const {
  const double we = 3 * m_dEastStep, wn = 3 * m_dNorthStep;
  const double west = easting - we, east = easting + we;
  const double south = northing - wn, north = northing + wn;
  // Within a scan line the points advance one way along the rows, so the ones inside the
  // window along them are one run, found by bisection; the rest of the test is as for
  // every point of the lines, in the same order.
  const bool alongEast = m_nRowsAlongEast != 0;
  const double low = alongEast ? west : south, high = alongEast ? east : north;
  auto along = [alongEast](const Point& p) { return alongEast ? p.east : p.north; };
  double t[kNearest], v[kNearest];
  // t holds squared distances in ascending order. 1e40 marks an empty slot, farther than real
  // points.
  std::fill(t, t + kNearest, 1e40);
  std::fill(v, v + kNearest, 0.0);
  int used = 0;
  for (int32_t k = first; k <= last; ++k) {
    const Point* begin = m_Points.data() + LineStart(k);
    const Point* end = m_Points.data() + m_LineEnds[static_cast<size_t>(k)];
    const Point *from, *to;
    // Neighbouring lines may run opposite ways, so the ends of each line tell which bound of the
    // window is met first.
    if (along(*begin) <= along(*(end - 1))) {
      from = std::partition_point(begin, end, [&](const Point& p) { return !(along(p) > low); });
      to = std::partition_point(from, end, [&](const Point& p) { return along(p) < high; });
    } else {
      from = std::partition_point(begin, end, [&](const Point& p) { return !(along(p) < high); });
      to = std::partition_point(from, end, [&](const Point& p) { return along(p) > low; });
    }
    for (const Point* p = from; p < to; ++p) {
      // Bisection settled the direction along the rows; the coordinate across them can still be
      // outside.
      if (!(p->east > west && p->east < east && p->north > south && p->north < north)) continue;
      const double de = p->east - easting, dn = p->north - northing;
      const double d = de * de + dn * dn;
      // A node on a point takes its value as it is. This also keeps zero distances out of the
      // weights below.
      if (d < kSamePoint) return p->value;
      // A point exactly as far as the eighth is dropped, so among equals the one earlier in the
      // file stays.
      if (d >= t[kNearest - 1]) continue;
      int j = kNearest - 1;
      // Insertion into the sorted slots: farther entries move up by one and the last falls out.
      while (j > 0 && t[j - 1] > d) {
        t[j] = t[j - 1];
        v[j] = v[j - 1];
        --j;
      }
      t[j] = d;
      v[j] = p->value;
      used = std::min(used + 1, kNearest);
    }
  }
  if (used == 0) return 0.0;
  // Each weight is the product of the other slots' distances (an empty slot counts 1e20),
  // the same mean as by 1 / distance without dividing by a distance.
  double dist[kNearest];
  for (int j = 0; j < kNearest; ++j) dist[j] = std::sqrt(t[j]);
  double sum = 0, weights = 0;
  // Distances 10 and 30 with values 100 and 200 give weights in the ratio 30 to 10, and so a mean
  // of 125. The empty slots multiply both weights by the same factor. Seven factors of 1e20 at
  // most make 1e140, well within a double.
  for (int k = 0; k < used; ++k) {
    double w = 1;
    for (int j = 0; j < kNearest; ++j)
      if (j != k) w *= dist[j];
    sum += w * v[k];
    weights += w;
  }
  return sum / weights;
}

// Fills one grid row. The two line vectors are working space passed in by the caller so that they
// can be reused from row to row.
void CArbGrid::FillRow(int32_t r, const std::vector<double>& hullX,
                       const std::vector<double>& hullY, CGridRows& rows,
                       std::vector<int32_t>& firstLine, std::vector<int32_t>& lastLine) const {
  const double s = m_nGridSpacing;
  const double originEast = m_nOriginEast;
  const double northing = m_nOriginNorth + r * s;
  const double we = 3 * m_dEastStep, wn = 3 * m_dNorthStep;
  const int32_t columns = m_nColumns;
  // These starting values make first greater than last, which marks a column that no line reaches.
  firstLine.assign(static_cast<size_t>(columns), INT32_MAX);
  lastLine.assign(static_cast<size_t>(columns), -1);
  // The scan lines whose ends are not both beyond one side of a node's window: the south
  // and north tests hold for the whole row, the west and east ones for a run of columns,
  // so each line marks its run and every node finds its first and last line at once.
  for (int32_t k = 0; k < m_nLineCount; ++k) {
    const Point& a = m_Points[static_cast<size_t>(LineStart(k))];
    const Point& b = m_Points[static_cast<size_t>(m_LineEnds[static_cast<size_t>(k)] - 1)];
    if ((a.north < northing - wn && b.north < northing - wn) ||
        (a.north > northing + wn && b.north > northing + wn))
      continue;
    auto outside = [&](int32_t c) {
      const double e = originEast + c * s;
      return (a.east < e - we && b.east < e - we) || (a.east > e + we && b.east > e + we);
    };
    const double lo = std::min(a.east, b.east), hi = std::max(a.east, b.east);
    // The divisions give a first guess of the run of columns. Rounding can put it one off, so the
    // loops below move both ends until they agree with outside(), which has the last word.
    int32_t c0 = static_cast<int32_t>(
        std::clamp(std::ceil((lo - we - originEast) / s), 0.0, static_cast<double>(columns)));
    int32_t c1 = static_cast<int32_t>(
        std::clamp(std::floor((hi + we - originEast) / s), -1.0, columns - 1.0));
    while (c0 > 0 && !outside(c0 - 1)) --c0;
    while (c0 < columns && c0 <= c1 && outside(c0)) ++c0;
    while (c1 < columns - 1 && !outside(c1 + 1)) ++c1;
    while (c1 >= c0 && outside(c1)) --c1;
    for (int32_t c = c0; c <= c1; ++c) {
      int32_t& f = firstLine[static_cast<size_t>(c)];
      // Lines come in ascending order, so the first to arrive is the lowest and the last to write
      // is the highest.
      if (f == INT32_MAX) f = k;
      lastLine[static_cast<size_t>(c)] = k;
    }
  }
  const int32_t hullCount = static_cast<int32_t>(hullX.size());
  const CGridTransform& t = m_Transform;
  for (int32_t c = 0; c < columns; ++c) {
    const double easting = originEast + c * s;
    // Nodes that PointInPolygon reports with -1 are passed over and nothing is set for them.
    // Without a hull the test is skipped and all nodes are interpolated.
    if (hullCount > 0 &&
        PointInPolygon(easting, northing, hullX.data(), hullY.data(), hullCount) == -1)
      continue;
    const int32_t f = firstLine[static_cast<size_t>(c)], l = lastLine[static_cast<size_t>(c)];
    const double raw = f <= l ? InterpolateLines(easting, northing, f, l) : 0.0;
    int32_t value = To16(qvgrid::Round(raw));
    if (m_nRoughness && value < 1) value = 1;
    int32_t stored = value;
    // Roughness goes back to a length before the transform and to ten-thousandths after it: 300
    // with offset 0 and scale 2 is 0.03, then 0.06, stored as 600.
    if (t.m_nFlag)
      stored = m_nRoughness
                   ? qvgrid::Round((t.m_fValueOffset + value / 10000.0) * t.m_fValueScale * 10000.0)
                   : qvgrid::Round((t.m_fValueOffset + value) * t.m_fValueScale);
    rows.Set(r, c, stored);
  }
}

int32_t CArbGrid::ReadData(CGridRows& rows) {
  if (!m_active) return 0;
  std::vector<double> hullX, hullY;
  {
    // The copy of the points lives in this block alone, so its memory is free again before the
    // interpolation starts.
    std::vector<CConvexHull::Point> points(m_Points.size());
    for (size_t i = 0; i < m_Points.size(); ++i)
      points[i] = {m_Points[i].east, m_Points[i].north, m_Points[i].value};
    CConvexHull hull;
    hull.SetPoints(static_cast<int32_t>(points.size()), points.data());
    const int32_t n = hull.Compute();
    hullX.resize(static_cast<size_t>(n));
    hullY.resize(static_cast<size_t>(n));
    hull.GetVertices(hullX.data(), hullY.data());
    hull.Clear();
  }

  // The rows are shared out among the cores; each worker writes only the row it was given.
  const bool ok = qvgrid::RunRowsWithProgress("Create convex hull of points.", m_nRows, m_nThreads,
                                              [&](int32_t r) {
                                                // Being thread_local, the vectors keep their memory
                                                // from row to row within a worker and are never
                                                // shared between workers.
                                                thread_local std::vector<int32_t> firstLine, lastLine;
                                                FillRow(r, hullX, hullY, rows, firstLine, lastLine);
                                              });
  if (!ok) {
    plat::MessageBox("There is not enough memory to interpolate the grid.", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    return Fail(qvgrid::errTooLarge);
  }
  return 0;
}
