/*
 * Parses the map as a stream in three steps that share the object's state: ReadHeader derives the
 * coordinate and height scaling, ReadLineHeader finds the next record of the wanted kind, and
 * ReadPoints consumes its points. The caller must read or skip exactly the announced number of
 * points before asking for the next record, since a record line is known only by its place in the
 * stream. Until ReadHeader has succeeded, the two later steps read nothing and return 0.
 */
#include "mapdata/formats/waspcontour.h"

#include "foundation/files/saturate.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kEpsilon = 2.220446049250313e-16;

// Judges by characters alone, without parsing: digits, white space, signs, points and exponent
// letters pass. A blank line is not numeric.
bool IsNumericLine(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  if (i >= line.size()) return false;
  for (; i < line.size(); ++i) {
    char c = line[i];
    if (!std::isdigit(static_cast<unsigned char>(c)) &&
        !std::isspace(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.' &&
        c != 'D' && c != 'E' && c != 'd' && c != 'e')
      return false;
  }
  return true;
}

// Up to max numbers from the tokens of a line, each read as "%lf" reads it.
int ReadNumbers(const std::string& line, double* values, int max) {
  size_t pos = 0;
  std::string token;
  int n = 0;
  while (n < max && qvfmt::NextLineToken(line, pos, token)) {
    double v = 0.0;
    qvfmt::ParseDouble(token.c_str(), v);
    // Each token takes a slot whether or not it parses, so the result counts tokens, not valid
    // numbers.
    values[n++] = v;
  }
  return n;
}

}  // namespace

CWASPContour::CWASPContour() = default;

CWASPContour::~CWASPContour() { m_strTitle.clear(); }

// The file's own scaling comes first, then the data set's. Value 10 with file offset 2 and
// multiplier 3, then offset 1 and scale 2, gives ((10 + 2) x 3 + 1) x 2 = 74.
double CWASPContour::Convert(double v) const {
  return ((v + m_dHeightOffset) * m_dHeightMultiplier + m_Transform.heightOffset) *
         m_Transform.heightScale;
}

int32_t CWASPContour::ReadHeader(std::istream& file) {
  m_strTitle.clear();
  m_bHeaderRead = false;
  std::string line;
  if (!qvfmt::ReadTextLine(file, line)) return errShortHeader;
  if (line.empty() || line[0] != '+') return errNotWasp;
  m_strTitle = line;
  if (!qvfmt::ReadTextLine(file, line)) return errShortHeader;
  if (IsNumericLine(line)) {
    double p1[4] = {0, 0, 0, 0}, p2[4] = {0, 0, 0, 0};
    ReadNumbers(line, p1, 4);
    if (!qvfmt::ReadTextLine(file, line)) return errNotWasp;
    ReadNumbers(line, p2, 4);
    // Each line holds a point's map x and y, then its metric x and y; two points fix a scale and
    // an offset per axis. Map x 0 and 10 at metric 500 and 700 give scale 20 and offset 500.
    double dx = p2[0] - p1[0], dy = p2[1] - p1[1];
    if (std::hypot(dx, dy) < kEpsilon) return errSamePoints;
    bool hasX = std::fabs(dx) > kEpsilon, hasY = std::fabs(dy) > kEpsilon;
    double xs = hasX ? (p2[2] - p1[2]) / dx : 1.0;
    double ys = hasY ? (p2[3] - p1[3]) / dy : 1.0;
    // Fixed points that share a coordinate give no scale for that axis, so it borrows the other
    // axis's scale.
    if (!hasX) xs = ys;
    if (!hasY) ys = xs;
    m_dXScale = xs, m_dYScale = ys;
    m_dXOffset = p1[2] - xs * p1[0];
    m_dYOffset = p1[3] - ys * p1[1];
    m_bConversion = true;
  } else {
    m_dXOffset = m_dYOffset = 0.0;
    m_dXScale = m_dYScale = 1.0;
    m_bConversion = false;
  }
  if (!qvfmt::ReadTextLine(file, line)) return errNotWasp;
  // A line with a single number sets the multiplier and leaves the offset at 0.
  double h[2] = {1.0, 0.0};
  ReadNumbers(line, h, 2);
  m_dHeightMultiplier = h[0];
  m_dHeightOffset = h[1];
  m_bHeaderRead = true;
  return 0;
}

int32_t CWASPContour::ReadLineHeader(std::istream& file, int32_t dataType, int32_t& pointCount,
                                     double& value1, double& value2) {
  pointCount = 0;
  value1 = value2 = 0.0;
  if (!m_bHeaderRead) return 0;
  std::string line;
  for (;;) {
    if (!qvfmt::ReadTextLine(file, line)) {
      pointCount = 0;
      return 0;
    }
    double v[4];
    int n = ReadNumbers(line, v, 4);
    if (n < 2) return errNotWasp;
    // NaN compares false with everything, so the negated test catches it where "< 0" would let it
    // through.
    if (!(v[n - 1] >= 0.0)) return errBadNumber;  // a count below zero or no number
    pointCount = SaturateToInt32(v[n - 1] + 0.5);  // a count: + 0.5, truncated
    if (!qvfmt::PointsCanFit(file, pointCount)) {
      pointCount = 0;
      return errNotWasp;  // a count the rest of the file cannot hold
    }
    bool wanted;
    // The number of values tells the kind: 2 is a height and the count, 3 a roughness pair and the
    // count, 4 a roughness pair, a height and the count.
    if (dataType == 1) {
      wanted = n != 3;
      if (n == 2) value1 = Convert(v[0]);
      if (n == 4) value1 = Convert(v[2]);
    } else {
      wanted = n != 2;
      if (wanted) {
        value1 = Convert(v[0]);
        value2 = Convert(v[1]);
      }
    }
    if (wanted) return 0;
    // The points of an unwanted record must be consumed, or the next turn would take a point line
    // for a record. Running out of file here counts as the end.
    if (pointCount > 0 && !ReadPoints(file, pointCount, nullptr, nullptr, true)) {
      pointCount = 0;
      return 0;
    }
    pointCount = 0;
  }
}

int32_t CWASPContour::ReadPoints(std::istream& file, int32_t n, double* x, double* y, bool skip) {
  if (!m_bHeaderRead) return 0;
  std::string line, token;
  size_t pos = 0;
  for (int32_t i = 0; i < n; ++i) {
    double v[2];
    for (double& c : v) {
      // Numbers are taken across line ends, so a point may be split over lines. What is left of
      // the last line is dropped on return; the next record has to start on a new line. If the
      // file ends early, points already stored stay in x and y.
      while (!qvfmt::NextLineToken(line, pos, token)) {
        if (!qvfmt::ReadTextLine(file, line)) return 0;
        pos = 0;
      }
      c = std::strtod(token.c_str(), nullptr);
    }
    if (skip || !x || !y) continue;
    double px = v[0], py = v[1];
    if (m_bConversion) {
      px = m_dXScale * px + m_dXOffset;
      py = m_dYScale * py + m_dYOffset;
    }
    if (m_bTransformOn) {
      px = px * m_Transform.xScale + m_Transform.xOffset;
      py = py * m_Transform.yScale + m_Transform.yOffset;
    }
    x[i] = px;
    y[i] = py;
  }
  return 1;
}
