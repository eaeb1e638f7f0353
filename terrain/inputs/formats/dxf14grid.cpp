/*
 * Turns the POINT entities of a DXF drawing into a grid whose spacing is worked out from the
 * points. ReadHeader scans the whole file for the extent and the smallest steps, rewinds, and
 * stops at the ENTITIES section. ReadData goes on from that position, so nothing else may move the
 * stream in between. It relies on the untransformed minimum and maximum that the scan leaves
 * behind, and transforms the heights only as it stores them.
 */
#include "terrain/inputs/formats/dxf14grid.h"

#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/formats/gridreader.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// For positive values this accepts up to about 0.1 below a whole number but only 0.001 above it:
// 49.95 and 50.0005 pass, 50.5 does not.
bool IsWhole(double v) { return v - std::trunc(v + 0.1) <= 0.001; }
}  // namespace

int32_t CDXF14Grid::SkipToEntities(bool readOrigin) {
  for (;;) {
    const int32_t code = ReadGroup();
    if (code < 0) return m_nError;
    if (code == 2 && m_strValue == "ENTITIES") return 0;
    // Only the first pass asks for the origin; the second just needs the position, and the values
    // found earlier still stand.
    if (readOrigin && code == 9 && m_strValue == "$UCSORG") {
      double x = 0, y = 0, z = 0;
      bool hasZ = false;
      if (ReadPoint(x, y, z, hasZ) != 0) return m_nError;
      // The origin is stored negated, so adding it to a point subtracts it: with an origin of
      // 1000, x 1500 becomes 500.
      m_dUcsX = -x, m_dUcsY = -y, m_dUcsZ = -z;
    }
  }
}

int32_t CDXF14Grid::ReadPointEntity(double& x, double& y, double& z) {
  for (;;) {
    const int32_t code = ReadGroup();
    if (code < 0) return m_nError;
    // Group 0 starts the next entity, so this POINT ended without coordinates. The group is pushed
    // back because it belongs to that next entity.
    if (code == 0) {
      PushBack();
      return m_nError = errBadPoint;
    }
    if (code == 10) {
      bool hasZ = false;
      if (ReadPointAfter(x, y, z, hasZ) != 0) return m_nError;
      x += m_dUcsX;
      y += m_dUcsY;
      return 0;
    }
  }
}

int32_t CDXF14Grid::ScanPoints() {
  if (const int32_t e = SkipToEntities(true)) return e;
  double stepX = 0, stepY = 0, prevX = 0, prevY = 0;
  int64_t points = 0;
  for (;;) {
    const int32_t code = ReadGroup();
    if (code < 0) return m_nError;
    if (code != 0) continue;
    if (m_strValue == "EOF") break;
    if (m_strValue != "POINT") continue;
    double x = 0, y = 0, z = 0;
    if (ReadPointEntity(x, y, z) != 0) return m_nError;
    if (points++ == 0) {
      m_dXMin = m_dXMax = x;
      m_dYMin = m_dYMax = y;
      m_dZMin = m_dZMax = z;
    } else {
      m_dXMin = std::min(m_dXMin, x), m_dXMax = std::max(m_dXMax, x);
      m_dYMin = std::min(m_dYMin, y), m_dYMax = std::max(m_dYMax, y);
      m_dZMin = std::min(m_dZMin, z), m_dZMax = std::max(m_dZMax, z);
      const double dx = std::fabs(x - prevX), dy = std::fabs(y - prevY);
      // The step is the smallest non-zero change between neighbouring points in the file: x values
      // 100, 150, 200, 100 change by 50, 50 and 100 and give 50.
      if (dx > 0 && (stepX == 0 || dx < stepX)) {
        // When the first move changes both coordinates, easting wins, because stepX is already set
        // when the northing test runs.
        if (stepX == 0 && stepY == 0) m_nFirstStep = 2;
        stepX = dx;
      }
      if (dy > 0 && (stepY == 0 || dy < stepY)) {
        if (stepY == 0 && stepX == 0) m_nFirstStep = 1;
        stepY = dy;
      }
    }
    prevX = x, prevY = y;
  }
  if (points == 0) return m_nError = errNoGrid;
  // A step of 0 counts as whole here and is caught by the next test.
  if (!IsWhole(stepX) || !IsWhole(stepY) || !IsWhole(m_dXMin) || !IsWhole(m_dXMax) ||
      !IsWhole(m_dYMin) || !IsWhole(m_dYMax))
    return m_nError = errNotWhole;
  // The counts below divide by both steps.
  if (stepX == 0 || stepY == 0)
    return m_nError = qvgrid::Refuse(qvgrid::errOneGridLine, "All points lie on one grid line");
  // Rounds to the nearest number of steps and adds one: 1000 to 1500 in steps of 50 gives 11.5,
  // cut to 11. A non-zero step is never wider than the extent, so there are at least two columns.
  const double columns = std::trunc((m_dXMax - m_dXMin) / stepX + 1.5);
  const double rows = std::trunc((m_dYMax - m_dYMin) / stepY + 1.5);
  // Tested as doubles, since a huge count could not be cast; the negated form also catches a
  // result that is not a number.
  if (!(columns < 1e9 && rows < 1e9)) return m_nError = qvgrid::CheckGridSize(INT32_MAX, INT32_MAX);
  if (const int32_t e = qvgrid::CheckGridSize(static_cast<int64_t>(columns), static_cast<int64_t>(rows)))
    return m_nError = e;
  m_nColumns = static_cast<int32_t>(columns);
  m_nRows = static_cast<int32_t>(rows);
  if (!m_Transform.on) {
    m_nWest = qvgrid::Round(m_dXMin), m_nEast = qvgrid::Round(m_dXMax);
    m_nSouth = qvgrid::Round(m_dYMin), m_nNorth = qvgrid::Round(m_dYMax);
  } else {
    m_nWest = qvgrid::Round(m_Transform.X(m_dXMin)), m_nEast = qvgrid::Round(m_Transform.X(m_dXMax));
    m_nSouth = qvgrid::Round(m_Transform.Y(m_dYMin)), m_nNorth = qvgrid::Round(m_Transform.Y(m_dYMax));
    m_dZMin = m_Transform.Height(m_dZMin);
    m_dZMax = m_Transform.Height(m_dZMax);
  }
  return 0;
}

int32_t CDXF14Grid::ReadHeader(std::istream* file) {
  Clear();
  m_active = 0;
  m_nRows = m_nColumns = m_nFirstStep = 0;
  m_nWest = m_nSouth = m_nEast = m_nNorth = 0;
  m_nRecords = 0;
  m_dUcsX = m_dUcsY = m_dUcsZ = 0;
  m_pFile = file;
  if (const int32_t e = ScanPoints()) return e;
  qvgrid::Rewind(*file);
  // A group still held back from the scan would otherwise be returned ahead of the rewound file.
  m_bPushedBack = false;
  if (!m_nFirstStep || !m_nColumns || !m_nRows) return m_nError = errNoGrid;
  if (const int32_t e = SkipToEntities(false)) return e;
  m_active = 1;
  return 0;
}

int32_t CDXF14Grid::ReadData(CGridRows& rows, int32_t& countOut) {
  countOut = 0;
  if (!m_active) return 0;
  // The cell is the extent shared out evenly, and the scan's minimum of two columns and rows keeps
  // the divisors above zero.
  const double cellX = (m_dXMax - m_dXMin) / (m_nColumns - 1);
  const double cellY = (m_dYMax - m_dYMin) / (m_nRows - 1);
  const int64_t nodes = static_cast<int64_t>(m_nColumns) * m_nRows;
  for (;;) {
    const int32_t code = ReadGroup();
    if (code < 0) return m_nError;
    if (code != 0) continue;
    if (m_strValue == "EOF") return 0;
    if (m_strValue != "POINT") continue;
    double x = 0, y = 0, z = 0;
    if (ReadPointEntity(x, y, z) != 0) return m_nError;
    const int32_t column = qvgrid::Round((x - m_dXMin) / cellX);
    const int32_t row = qvgrid::Round((y - m_dYMin) / cellY);
    if (row < 0 || row >= m_nRows || column < 0 || column >= m_nColumns) return m_nError = errOutside;
    rows.Set(row, column, qvgrid::Round(m_Transform.on ? m_Transform.Height(z) : z));
    // This counts points and not distinct nodes, so two points at one node count twice.
    if (++countOut >= nodes) return 0;
  }
}
