/*
 * Reads wind speeds from MeteoDyn and WindSim files and resamples them onto a map grid. Both
 * importers end up with two axes and a block of speeds stored row by row along the easting, which
 * the shared InterpolateToGrid blends between the four nearest nodes. MeteoDyn files carry their
 * own coordinates, so the grid is worked out from the points in a first pass and filled in a
 * second. WindSim velocities carry none: ReadDtmLog must succeed first, then ReadViewGeo gives the
 * axes that ReadVelocities is handed. Direction and height come from the file names.
 */
#include "windflow/import/fieldgrid.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/files/fieldkind.h"
#include "foundation/files/textutil.h"
#include "foundation/threading/parallelfor.h"
#include "platform/messagebox.h"
#include "terrain/inputs/formats/gridreader.h"

namespace qvimport {

// Bisects for the interval i whose ends i and i + 1 enclose v, on an axis that rises or falls
// throughout. On 0, 100, 200, 300 the value 150 gives 1, and 350 gives 2, the last interval, since
// a value beyond either end gets the nearest one. With fewer than two entries the 0 returned has
// no second end, so callers must rule that out.
int32_t FindInterval(const double* axis, int32_t n, double v) {
  if (n < 2) return 0;
  const bool ascending = axis[n - 1] >= axis[0];
  int32_t lo = 0, hi = n - 1;
  while (hi - lo > 1) {
    const int32_t mid = lo + (hi - lo) / 2;
    const bool right = ascending ? v >= axis[mid] : v <= axis[mid];
    (right ? lo : hi) = mid;
  }
  return std::clamp(lo, int32_t{0}, n - 2);
}

// Blends first along the easting and then along the northing: with s = 0.25 and t = 0.5, south
// values 4 and 8 give 5, north values 6 and 10 give 7, and the node gets 6. A node outside the
// axes has a fraction below 0 or above 1 and so continues the slope of the edge interval. Unusable
// arguments leave out untouched.
void InterpolateToGrid(const double* xs, int32_t nx, const double* ys, int32_t ny,
                       const double* values, int32_t nCols, int32_t nRows, int32_t x0,
                       int32_t y0, int32_t dx, int32_t dy, float* out) {
  if (nx < 2 || ny < 2 || !xs || !ys || !values || !out || nCols < 1 || nRows < 1) return;
  // Each column's interval and fraction is the same on every row.
  std::vector<int32_t> ci(static_cast<size_t>(nCols));
  std::vector<double> cs(static_cast<size_t>(nCols));
  for (int32_t c = 0; c < nCols; ++c) {
    // Converted to double before the product, which could pass 32 bits on a wide grid.
    const double x = static_cast<double>(x0) + static_cast<double>(c) * dx;
    const int32_t i = FindInterval(xs, nx, x);
    const double width = xs[i + 1] - xs[i];
    ci[static_cast<size_t>(c)] = i;
    // Two columns at one easting have no width to share out: the first one's value holds.
    cs[static_cast<size_t>(c)] = width != 0.0 ? (x - xs[i]) / width : 0.0;
  }
  // Rows are independent; small grids stay on the calling thread.
  const size_t nodes = static_cast<size_t>(nCols) * static_cast<size_t>(nRows);
  // The threads share the column tables for reading and write to separate rows of out, so no lock
  // is needed. The limit is 65536 nodes: a grid of 256 x 256 is the first square one to pass 0
  // instead of 1.
  qvma::ParallelFor(static_cast<size_t>(nRows), [&](size_t rowIndex) {
    const int32_t r = static_cast<int32_t>(rowIndex);
    const double y = static_cast<double>(y0) + static_cast<double>(r) * dy;
    const int32_t j = FindInterval(ys, ny, y);
    const double height = ys[j + 1] - ys[j];
    const double t = height != 0.0 ? (y - ys[j]) / height : 0.0;
    const double* south = values + static_cast<size_t>(j) * nx;
    const double* north = south + nx;
    float* row = out + static_cast<size_t>(r) * nCols;
    for (int32_t c = 0; c < nCols; ++c) {
      const int32_t i = ci[static_cast<size_t>(c)];
      const double s = cs[static_cast<size_t>(c)];
      const double a = south[i] * (1.0 - s) + south[i + 1] * s;
      const double b = north[i] * (1.0 - s) + north[i + 1] * s;
      row[c] = static_cast<float>(a + t * (b - a));
    }
  }, nodes < (size_t{1} << 16) ? 1u : 0u);
}

namespace {

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The name without its extension (a leading dot is no extension), in capitals.
std::string MeteoDynStem(const std::string& fileName) {
  std::string name = BaseName(fileName);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot != 0) name.resize(dot);
  return Upper(name);
}

// Reads the leading digits and stops at the first other character; text without a number gives 0,
// and a larger number is held at the ends of 32 bits.
int32_t WholeNumber(const std::string& text) {
  const long v = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// Takes the three characters after the marker: "site_field_030.txt" gives 30. North is kept as 0,
// so 360 and 0 name the same direction. Without the marker degrees is left alone.
bool MeteoDynDirection(const std::string& fileName, int32_t& degrees) {
  const std::string name = MeteoDynStem(fileName);
  const size_t at = name.find("_FIELD_");
  if (at == std::string::npos) return false;
  degrees = WholeNumber(name.substr(at + 7, 3));
  if (degrees == 360) degrees = 0;
  return true;
}

// Dropping the extension first keeps it out of the number while a decimal point survives:
// "a_surfer_h62.5.dat" gives 62.5. The reader accepts words such as "inf" as numbers, hence the
// last test.
bool MeteoDynHeight(const std::string& fileName, double& metres) {
  const std::string name = MeteoDynStem(fileName);
  const size_t at = name.find("_SURFER_H");
  if (at == std::string::npos) return false;
  metres = std::strtod(name.c_str() + at + 9, nullptr);
  return std::isfinite(metres);
}

bool WindSimDirection(const std::string& fileName, int32_t& degrees) {
  const std::string name = Upper(BaseName(fileName));
  const size_t at = name.find("VELOCITY_3D_");
  if (at == std::string::npos) return false;
  degrees = WholeNumber(name.substr(at + 12));
  if (degrees == 360) degrees = 0;
  return true;
}

// The direction must fill exactly three characters after the marker, followed by one separator,
// because the height is read from a fixed place: in "velocity_3d_030_50.dat" it starts 16
// characters on and gives 50. A name that ends before that has no height.
bool WindSimHeight(const std::string& fileName, int32_t& metres) {
  const std::string name = Upper(BaseName(fileName));
  const size_t at = name.find("VELOCITY_3D_");
  if (at == std::string::npos || name.size() <= at + 16) return false;
  metres = WholeNumber(name.substr(at + 16));
  return true;
}

// Takes at most max - 1 characters, so the rest of a longer line comes back as the next line. A
// blank line returns true with empty text, and a last line without a line break is still
// delivered; false means the end was reached with nothing left to give.
bool ReadBufferedLine(std::istream& in, std::string& line, size_t max) {
  line.clear();
  std::istream::int_type c = 0;
  while (line.size() + 1 < max && (c = in.get()) != std::istream::traits_type::eof()) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return !line.empty() || c != std::istream::traits_type::eof();
}

}  // namespace qvimport

using namespace qvimport;

// ---- Meteodyn ----

void CQVMeteoDyn::Reset() {
  m_pValues.clear();
  m_pX.clear();
  m_pY.clear();
  m_strFault.clear();
  m_nError = m_nWE = m_nSN = m_nPoints = 0;
}

// Finds the grid's size from the order of the points, which must run along the easting row by row.
// The first line is a heading and is not counted. Counts stay 0 and the spacings unset unless the
// points pass the checks below.
int32_t CQVMeteoDyn::ScanGrid(std::istream* file) {
  Reset();
  if (!file) return Fail(errNoFile);
  std::string line;
  if (!ReadBufferedLine(*file, line, 260)) return Fail(errEndOfFile);
  // Reversed extremes, so that the first point replaces all four.
  m_dWest = m_dSouth = 1e40;
  m_dEast = m_dNorth = -1e40;
  int64_t count = 0, rowLength = -1;
  double previous = 0.0;
  while (ReadBufferedLine(*file, line, 260)) {
    if (!qvgrid::HasText(line)) continue;
    const double e = NextTokenDouble(line);
    const double n = NextTokenDouble(line);
    // A point no map reaches would give a spacing no cell can be made of.
    if (!qvfile::FieldHolds(qvfile::FieldKind::metres, e) || !qvfile::FieldHolds(qvfile::FieldKind::metres, n))
      return Fail(errBadPoints);
    // The first change of northing by more than 0.1 ends the first row, and the points before it
    // give the row length.
    if (rowLength == -1 && count > 0 && std::fabs(n - previous) > 0.1) rowLength = count;
    ++count;
    m_dWest = std::min(m_dWest, e);
    m_dEast = std::max(m_dEast, e);
    m_dSouth = std::min(m_dSouth, n);
    m_dNorth = std::max(m_dNorth, n);
    previous = n;
  }
  // Without a row break (no points, or all on one northing) there is no row length; rows
  // of one point have no spacing. Neither is a grid.
  if (rowLength < 2) return Fail(errBadPoints);
  // If the northing first changes at the fifth point the rows have 4 points: 12 points make 3
  // rows, while 13 leave one over and are refused.
  const int64_t rows = count / rowLength;
  if (rows * rowLength != count || rows < 2) return Fail(errBadPoints);
  // Has to come before the counts are narrowed to 32 bits below.
  if (qvgrid::CheckGridSize(rowLength, rows) != 0) return Fail(errTooLarge);
  if (!(m_dEast > m_dWest) || !(m_dNorth > m_dSouth)) return Fail(errBadPoints);
  m_nWE = static_cast<int32_t>(rowLength);
  m_nSN = static_cast<int32_t>(rows);
  m_nPoints = static_cast<int32_t>(count);
  // There is one interval fewer than there are points: 4 columns from 0 to 300 are 100 apart. The
  // checks above keep both divisors at 1 or more and both spacings above zero.
  m_dWESpacing = (m_dEast - m_dWest) / (m_nWE - 1);
  m_dSNSpacing = (m_dNorth - m_dSouth) / (m_nSN - 1);
  return 0;
}

// Reads the file twice, so the stream must be one that can be rewound. The second pass has to
// split lines as ScanGrid did, with the same length limit and the heading skipped, or the points
// would not match the grid.
int32_t CQVMeteoDyn::ReadField(std::istream* file) {
  if (const int32_t e = ScanGrid(file)) return e;
  const size_t nWE = static_cast<size_t>(m_nWE), nSN = static_cast<size_t>(m_nSN);
  m_pX.assign(nWE, 0.0);
  m_pY.assign(nSN, 0.0);
  m_pValues.assign(nWE * nSN, 0.0);
  std::vector<uint8_t> placed(nWE * nSN, 0);
  qvgrid::Rewind(*file);
  std::string line;
  ReadBufferedLine(*file, line, 260);
  // Counts lines with text after the heading, so the numbers shown to the user skip blank lines.
  long lineNumber = 0, outside = 0;
  std::vector<long> firstOutside;
  while (ReadBufferedLine(*file, line, 260)) {
    if (!qvgrid::HasText(line)) continue;
    ++lineNumber;
    double v[7];
    for (double& x : v) x = NextTokenDouble(line);
    const double e = v[0], n = v[1];
    // Negated so that a coordinate that is not a number counts as outside.
    if (!(e >= m_dWest && e <= m_dEast && n >= m_dSouth && n <= m_dNorth)) {
      if (++outside <= 10) firstOutside.push_back(lineNumber);
      continue;
    }
    // Adding 0.5 before the cut picks the nearest node: 195 from the west edge at a spacing of 100
    // is 1.95, plus 0.5 is 2.45, node 2. The test above keeps the value from being negative, which
    // the cast could not hold.
    const size_t i = static_cast<size_t>((e - m_dWest) / m_dWESpacing + 0.5);
    const size_t j = static_cast<size_t>((n - m_dSouth) / m_dSNSpacing + 0.5);
    if (i >= nWE || j >= nSN) continue;
    if (!qvfile::FieldHolds(qvfile::FieldKind::windSpeed, v[3])) {
      m_strFault = qvgrid::Printf("Data line %ld, the point at %.2f, %.2f: the wind speed %g", lineNumber,
                                  e, n, v[3]);
      return Fail(errNotASpeed);
    }
    m_pValues[i + nWE * j] = v[3];
    placed[i + nWE * j] = 1;
    // The axes take the coordinates as written in the file, not the even spacing; where points of
    // a column or row differ slightly, the last one read stays.
    m_pX[i] = e;
    m_pY[j] = n;
  }
  if (outside > 0) {
    std::string lines;
    for (size_t k = 0; k < firstOutside.size(); ++k) {
      lines += qvgrid::Printf("%8ld", firstOutside[k]);
      // Five numbers to a row, with no break after the last.
      if (k % 5 == 4 && k + 1 < firstOutside.size()) lines += "\n";
    }
    const std::string question = qvgrid::Printf(
        "%s%ld%s%ld%s%s\n\n%s", "There are ", outside, " points outside the region.\nThe first ",
        static_cast<long>(firstOutside.size()), " occurences are on data lines :\n\n",
        lines.c_str(), "Do you wish to continue?");
    if (!qvgrid::AskYes(question)) return Fail(errOutsideDeclined);
  }
  // Two points at one place leave another node without a value.
  if (std::find(placed.begin(), placed.end(), 0) != placed.end()) return Fail(errBadPoints);
  return 0;
}

void CQVMeteoDyn::InterpolateToGrid(int32_t nCols, int32_t nRows, int32_t x0, int32_t y0,
                                    int32_t dx, int32_t dy, float* out) const {
  // Nothing has been read, so out keeps its contents.
  if (m_pValues.empty()) return;
  qvimport::InterpolateToGrid(m_pX.data(), m_nWE, m_pY.data(), m_nSN, m_pValues.data(), nCols,
                              nRows, x0, y0, dx, dy, out);
}

// ---- WindSim velocities ----

bool CQVWindSim::ReadVelocities(std::istream* file, int32_t nx, int32_t ny,
                                const double* eastings, const double* northings) {
  m_pSpeed.clear();
  m_strFault.clear();
  m_nWE = nx;
  m_nSN = ny;
  m_pX = eastings;
  m_pY = northings;
  m_nPoints = 0;
  if (nx <= 0 || ny <= 0) return true;
  if (nx > kMaxPointsPerSide || ny > kMaxPointsPerSide || !file) return false;
  const size_t points = static_cast<size_t>(nx) * static_cast<size_t>(ny);
  m_nPoints = static_cast<int32_t>(points);
  // Lines bring two points at a time, so an odd count writes one past the grid: 3 x 3 takes five
  // lines and stores 10 speeds.
  m_pSpeed.assign(points + 1, 0.0);
  size_t stored = 0;
  long lineNumber = 0;
  std::string line;
  while (qvgrid::ReadLine(*file, line, 1024)) {
    ++lineNumber;
    double u[6] = {};
    for (size_t f = 0; f < 6; ++f) {
      // Components stand in columns of 12 characters; one beyond the end of a short line, or one
      // that cannot be read, counts as 0.
      if (f * 12 < line.size() && std::sscanf(line.c_str() + f * 12, "%12lf", &u[f]) != 1)
        u[f] = 0.0;
      if (!qvfile::FieldHolds(qvfile::FieldKind::windSpeed, u[f])) {
        m_strFault = qvgrid::Printf("Line %ld, point %zu: the velocity component %g", lineNumber,
                                    stored + 1 + f / 3, u[f]);
        return false;
      }
    }
    // The speed is the length of the three components: 3, 4 and 0 give 5.
    m_pSpeed[stored++] = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    m_pSpeed[stored++] = std::sqrt(u[3] * u[3] + u[4] * u[4] + u[5] * u[5]);
    if (stored >= points) return true;
  }
  return false;
}

void CQVWindSim::InterpolateToGrid(int32_t nCols, int32_t nRows, int32_t x0, int32_t y0,
                                   int32_t dx, int32_t dy, float* out) const {
  if (m_pSpeed.empty()) return;
  qvimport::InterpolateToGrid(m_pX, m_nWE, m_pY, m_nSN, m_pSpeed.data(), nCols, nRows, x0, y0,
                              dx, dy, out);
}

// ---- WindSim grid description ----

std::string CQVWindSimGrid::ReadDtmLog(std::istream& in) {
  // The negative marks stand for values not found and fail the checks after the loop. They are set
  // anew so that nothing from an earlier log survives.
  m_dWest = m_dEast = m_dSouth = m_dNorth = -1e40;
  m_dXMin = m_dXMax = m_dYMin = m_dYMax = -1e40;
  m_nx = m_ny = -1;
  m_nPoints = 0;
  static const char* const kKeys[] = {"breddegrad_rand",      "lengdegrad_rand",
                                      "antall_elementx",      "antall_elementy",
                                      "cellestoerrelsex_min", "cellestoerrelsex_max",
                                      "cellestoerrelsey_min", "cellestoerrelsey_max"};
  // Must follow the order of the last four keys, as key - 4 picks the target.
  double* const sizes[] = {&m_dXMin, &m_dXMax, &m_dYMin, &m_dYMax};
  std::string line;
  while (ReadBufferedLine(in, line, 260)) {
    std::string lower = line;
    MakeLower(lower);
    int key = -1;
    // The first key found anywhere in the line wins, whatever its case. If a key appears on
    // several lines, the last readable value holds.
    for (int k = 0; k < 8 && key < 0; ++k)
      if (lower.find(kKeys[k]) != std::string::npos) key = k;
    const size_t equals = line.find('=');
    if (key < 0 || equals == std::string::npos) continue;
    const char* value = line.c_str() + equals + 1;
    if (key == 0) {
      std::sscanf(value, "%lf %lf", &m_dSouth, &m_dNorth);
    } else if (key == 1) {
      std::sscanf(value, "%lf %lf", &m_dWest, &m_dEast);
    } else if (key <= 3) {
      long count = -1;
      // Read into a local first, so that an unreadable number leaves the count as it was.
      if (std::sscanf(value, "%ld", &count) == 1) (key == 2 ? m_nx : m_ny) = count;
    } else {
      std::sscanf(value, "%lf", sizes[key - 4]);
    }
  }
  std::string faults;
  // A size or extent no map can have is as good as none.
  auto missing = [](double v) { return !(v >= 0.0) || !qvfile::FieldHolds(qvfile::FieldKind::metres, v); };
  if (missing(m_dWest) || missing(m_dEast))
    faults += "Line containing lengdegrad_rand (xmin, xmax) not found.\n";
  if (missing(m_dSouth) || missing(m_dNorth))
    faults += "Line containing breddegrad_rand (ymin, ymax) not found.\n";
  if (m_nx < 0) faults += "Line containing antall_elementx (number of x elements) not found.\n";
  if (m_ny < 0) faults += "Line containing antall_elementy (number of y elements) not found.\n";
  if (missing(m_dXMin))
    faults += "Line containing cellestoerrelsex_min (minimum x cell size) not found.\n";
  if (missing(m_dXMax))
    faults += "Line containing cellestoerrelsex_max (maximum x cell size) not found.\n";
  if (missing(m_dYMin))
    faults += "Line containing cellestoerrelsey_min (minimum y cell size) not found.\n";
  if (missing(m_dYMax))
    faults += "Line containing cellestoerrelsey_max (maximum y cell size) not found.\n";
  // The resampling needs a cell each way; larger grids would not fit in memory.
  if ((m_nx >= 0 && m_nx < 2) || (m_ny >= 0 && m_ny < 2))
    faults += "antall_elementx and antall_elementy must be at least 2\n";
  if (m_nx > kMaxPointsPerSide || m_ny > kMaxPointsPerSide)
    faults += qvgrid::Printf("antall_elementx and antall_elementy must be at most %ld\n",
                             static_cast<long>(kMaxPointsPerSide));
  // Faults are gathered so that the user sees them together; the counts go back to -1, which makes
  // ReadViewGeo refuse to run.
  if (!faults.empty()) {
    m_nx = m_ny = -1;
    return "Error scanning dtm.log file - cannot proceed:\n\n" + faults;
  }
  m_nPoints = m_nx * m_ny;
  return {};
}

// Needs the counts and the south-west corner from a successful ReadDtmLog. The header is two
// lines, of which just the second number of the first line is used.
std::string CQVWindSimGrid::ReadViewGeo(std::istream& in) {
  const char* const kEndedInHeader = "Input file view.geo ended in the header.";
  if (m_nx < 2 || m_ny < 2) return "Error scanning dtm.log file - cannot proceed:\n\n";
  std::string line;
  if (!qvgrid::ReadLine(in, line, 1024)) return kEndedInHeader;
  NextTokenDouble(line);
  const double stated = NextTokenDouble(line);
  // Casting NaN or infinity to a whole number is undefined, so such a count becomes -1, which
  // cannot match m_nPoints.
  const long count = std::isfinite(stated) && std::fabs(stated) < 9e18
                         ? static_cast<long>(stated) : -1;
  if (count != m_nPoints)
    return qvgrid::Printf("%s(%ld)%s\n%s(%ld x %ld = %ld)", "Number of points in view.geo header ",
                          count, " does not match", "the number of points from dtm.log ",
                          static_cast<long>(m_nx), static_cast<long>(m_ny),
                          static_cast<long>(m_nPoints));
  if (!qvgrid::ReadLine(in, line, 1024)) return kEndedInHeader;
  m_x.assign(static_cast<size_t>(m_nx), 0.0);
  m_y.assign(static_cast<size_t>(m_ny), 0.0);
  int64_t k = 0;
  while (k < m_nPoints) {
    if (!qvgrid::ReadLine(in, line, 1024)) {
      m_x.clear();
      m_y.clear();
      return "Unexpected end of input file view.geo when reading points.";
    }
    double v[6] = {};
    std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    // A line holds two points of three numbers each; the test on k leaves the second one out when
    // the count is odd.
    for (int p = 0; p < 2 && k < m_nPoints; ++p, ++k) {
      if (!qvfile::FieldHolds(qvfile::FieldKind::metres, v[3 * p]) ||
          !qvfile::FieldHolds(qvfile::FieldKind::metres, v[3 * p + 1])) {
        m_x.clear();
        m_y.clear();
        return "Input file view.geo holds a point beyond the reach of any map.";
      }
      // Points run along the easting, and their coordinates are offsets from the south-west
      // corner. With 4 columns, point 6 sets column 2 and row 1. Columns and rows are written
      // repeatedly and keep their last point's value, which suits a grid whose lines are straight.
      m_x[static_cast<size_t>(k % m_nx)] = m_dWest + v[3 * p];
      m_y[static_cast<size_t>(k / m_nx)] = m_dSouth + v[3 * p + 1];
    }
  }
  return {};
}

// Looks beside the log: "runs/dtm.log" gives "runs/view.geo", and a bare file name gives
// "./view.geo".
std::string CQVWindSimGrid::ViewGeoPath(const std::string& dtmLogPath) {
  const size_t slash = dtmLogPath.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? std::string(".") : dtmLogPath.substr(0, slash);
  return folder + "/view.geo";
}
