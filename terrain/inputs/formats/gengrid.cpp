/*
 * Reads a text file of scattered-order XYZ points in two passes and lays them out as a regular
 * grid. ReadHeader runs through ReadPoint to the end of the file, fits the grid in metres and in
 * hundredths, and proposes a coordinate scale and storage type. ReadData rewinds and uses the
 * scale and type its caller passes, which may differ from the proposal. Both passes depend on the
 * same field, header and roughness settings, so these must not change in between.
 */
#include "terrain/inputs/formats/gengrid.h"

#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/formats/xyzline.h"

#include "platform/messagebox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The suite's rounding in 64 bits, for differences of coordinates in hundredths.
int64_t Round64(double v) {
  // A value that is not a number gives 0, and the clamp keeps the cast within 64 bits. Adding 0.5
  // and cutting rounds to nearest for the values used here: 249.7 gives 250.
  if (!(v == v)) return 0;
  return static_cast<int64_t>(std::clamp(v + 0.5, -9.0e18, 9.0e18));
}

void Inform(const std::string& text) {
  plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Information);
}

}  // namespace

CGenGrid::CGenGrid() { Reset(); }

CGenGrid::~CGenGrid() { Reset(); }

// Clears results only. The caller's layout, header, roughness and spacing settings are left alone,
// because ReadHeader calls this first and then needs them.
void CGenGrid::Reset() {
  ResetBase();
  m_nOffGrid = 0;
  m_nGridSpacing = 0;
  m_dEast = m_dNorth = m_dValue = 0;
  m_nEast100 = m_nNorth100 = 0;
  m_nWest100 = m_nSouth100 = m_nEast100Max = m_nNorth100Max = 0;
  m_nSpacing100 = m_nColumns100 = m_nRows100 = 0;
  m_nCoordinateScale = 1;
  m_nValueScale = 1;
  m_nStorageType = 2;
  m_dMinEast = m_dMinNorth = m_dMaxEast = m_dMaxNorth = 0;
  m_nPoints = 0;
  m_bDecimals = false;
}

bool CGenGrid::SkipHeader(std::istream& file, bool keepTitle) {
  std::string line;
  for (int32_t i = 1; i <= m_nHeaderLines; ++i) {
    if (!qvgrid::ReadLine(file, line, 1040)) {
      m_nError = qvgrid::errEndOfFile;
      return false;
    }
    // Lines count from 1, so a title line of 0 matches none.
    if (keepTitle && i == m_nTitleLine) m_strTitle = line;
  }
  return true;
}

int32_t CGenGrid::ReadPoint(std::istream& file, int32_t& blankLines) {
  std::string line;
  const CXYZLayout layout{m_nFixedColumns != 0,
                          {m_nEastField, m_nNorthField, m_nValueField},
                          {m_nEastLast, m_nNorthLast, m_nValueLast}};
  double xyz[3];
  int missing = 0;
  // A line holding "nan" or "inf" gives no point: its node stays without data.
  do {
    if (!qvgrid::ReadTextLine(file, line, 260, blankLines)) return 0;
    missing = ParseXYZLine(line, layout, -999.0, xyz);
  } while (missing & kNoNumber);
  m_dEast = xyz[0];
  m_dNorth = xyz[1];
  m_dValue = xyz[2];
  // Roughness is held in ten-thousandths of a metre within -10000 to 30000, which fits 16 bits:
  // 0.03 becomes 300, 5 becomes 50000 and is cut to 30000, and anything under 1 becomes -10000. A
  // value flagged as missing is not scaled.
  if (m_nRoughness) {
    if (!(missing & 4)) m_dValue *= 10000.0;
    if (m_dValue < 1.0)
      m_dValue = -10000.0;
    else if (m_dValue > 30000.0)
      m_dValue = 30000.0;
  }
  m_nEast100 = qvgrid::Round(m_dEast * 100.0);
  m_nNorth100 = qvgrid::Round(m_dNorth * 100.0);
  return 1;
}

int32_t CGenGrid::ReadHeader(std::istream* file) {
  Reset();
  if (!file) return Fail(qvgrid::errNoFile);
  if (!SkipHeader(*file, true)) return m_nError;

  // The limits start crossed over so that the first point replaces them.
  m_dMinEast = m_dMinNorth = 1e9;
  m_dMaxEast = m_dMaxNorth = -1e9;
  const int64_t spacing100 = Round64(m_dSpacing * 100.0);
  int32_t blanks = 0;
  while (ReadPoint(*file, blanks)) {
    ++m_nPoints;
    m_dMinEast = std::min(m_dMinEast, m_dEast);
    m_dMaxEast = std::max(m_dMaxEast, m_dEast);
    m_dMinNorth = std::min(m_dMinNorth, m_dNorth);
    m_dMaxNorth = std::max(m_dMaxNorth, m_dNorth);
    // Offsets are taken from the smallest coordinates so far, which already include this point, so
    // they are not negative. With spacing 50 and minimum 1000, a point at 1075 leaves 7500 % 5000
    // = 2500 and is off the grid. The test for spacing100 prevents a remainder by zero.
    if (m_nPoints > 1 && spacing100 >= 1 &&
        (Round64((m_dEast - m_dMinEast) * 100.0) % spacing100 > 0 ||
         Round64((m_dNorth - m_dMinNorth) * 100.0) % spacing100 > 0))
      ++m_nOffGrid;
    // Depths below a datum carry decimals as well as heights above it.
    if (m_dValue != std::trunc(m_dValue)) m_bDecimals = true;
  }
  // Quiet drops the messages only; the counts are kept.
  if (!m_nQuiet) {
    if (blanks > 0) Inform(qvgrid::Printf("There are %d blank lines in the file.", blanks));
    if (m_nOffGrid > 0)
      Inform(qvgrid::Printf("%ld %s\n%s %.2lf", static_cast<long>(m_nOffGrid),
                            "points are not on the grid", "based on a grid spacing of",
                            m_dSpacing));
  }
  if (m_nPoints == 0) return Fail(qvgrid::errNoPoints);
  // No grid can be laid out without a spacing of at least a hundredth of a metre.
  if (m_nPoints == 1 || !(m_dSpacing >= 0.01)) return Fail(qvgrid::errTooFewNodes);

  const CGridFit metres =
      FitGridExtent(m_dMinEast, m_dMinNorth, m_dMaxEast, m_dMaxNorth, m_dSpacing, 1.0);
  const CGridFit hundredths =
      FitGridExtent(m_dMinEast, m_dMinNorth, m_dMaxEast, m_dMaxNorth, m_dSpacing, 100.0);
  if (int32_t e = CheckGridFits(metres, hundredths)) return Fail(e);

  m_nGridSpacing = metres.spacing;
  TakeFit(metres);
  m_nSpacing100 = hundredths.spacing;
  m_nWest100 = hundredths.west;
  m_nSouth100 = hundredths.south;
  m_nEast100Max = hundredths.east;
  m_nNorth100Max = hundredths.north;
  m_nColumns100 = static_cast<int32_t>(hundredths.columns);
  m_nRows100 = static_cast<int32_t>(hundredths.rows);
  // Whole metres are enough only if both minima and the second spacing equal their fitted whole
  // values; a minimum easting of 1000.25 gives 100. This must run after TakeFit and before the
  // extents are transformed.
  m_nCoordinateScale = (m_dMinEast != m_nWest || m_dMinNorth != m_nSouth ||
                        m_dSpacing2 != static_cast<double>(m_nGridSpacing))
                           ? 100
                           : 1;
  // ReadData subtracts this origin from untransformed points, so it is saved before
  // TransformExtents.
  m_nOriginEast = m_nWest;
  m_nOriginNorth = m_nSouth;
  TransformExtents(false);

  // Roughness comes before the decimals test, since its scaled values fit 16 bits even when the
  // file has decimals.
  if (m_nRoughness) {
    m_nValueScale = 10000;
    m_nStorageType = 2;
  } else if (m_bDecimals) {
    m_nValueScale = 100;
    m_nStorageType = 3;
  } else {
    m_nValueScale = 1;
    m_nStorageType = 2;
  }
  m_active = 1;
  return 0;
}

int32_t CGenGrid::ReadData(std::istream* file, CGridRows& rows, int32_t coordinateScale,
                           int32_t storageType, int32_t& countOut) {
  countOut = 0;
  if (!m_active) return 0;
  if (!file) return Fail(qvgrid::errNoFile);
  double originEast = m_nOriginEast, originNorth = m_nOriginNorth;
  double spacing = m_nGridSpacing;
  if (coordinateScale == 100) {
    originEast = m_nWest100 / 100.0;
    originNorth = m_nSouth100 / 100.0;
    spacing = m_nSpacing100 / 100.0;
  }
  // Guards the two divisions below; nothing is read and the count stays 0.
  if (!(spacing > 0)) return 0;
  qvgrid::Rewind(*file);
  if (!SkipHeader(*file, false)) return m_nError;

  const CGridTransform& t = m_Transform;
  int32_t blanks = 0;
  while (ReadPoint(*file, blanks)) {
    ++countOut;
    // The 0.001 makes up for binary fractions: with origin 1000 and spacing 0.1, a point at 1000.3
    // comes out just under 3 and would be cut to 2. A point well between two nodes goes to the
    // lower one.
    const int32_t column = SaturateToInt32(std::trunc((m_dEast - originEast) / spacing + 0.001));
    const int32_t row = SaturateToInt32(std::trunc((m_dNorth - originNorth) / spacing + 0.001));
    const double v = m_dValue;
    int32_t stored;
    if (storageType == 3) {
      // 32-bit values are hundredths unless the converter asked for thousandths.
      const double factor = m_nValueScale == 1000 ? 1000.0 : 100.0;
      stored = t.m_nFlag ? qvgrid::Round((v + t.m_fValueOffset) * t.m_fValueScale * factor)
                         : qvgrid::Round(v * factor);
    } else if (!t.m_nFlag) {
      stored = qvgrid::Round(v);
    } else if (m_nRoughness) {
      // Negative values, such as the -10000 from ReadPoint, pass through unchanged. The offset is
      // multiplied by 10000 to match the scaled value: 300 with an offset of 0.01 and a scale of 1
      // gives 400.
      stored = v < 0 ? qvgrid::Round(v)
                     : qvgrid::Round((v + t.m_fValueOffset * 10000.0) * t.m_fValueScale);
    } else {
      stored = qvgrid::Round((v + t.m_fValueOffset) * t.m_fValueScale);
    }
    // Points that miss the rows are added to the count left by the header scan, which is not
    // cleared here.
    if (!rows.Set(row, column, stored)) ++m_nOffGrid;
  }
  return 0;
}

std::string CGenGrid::GetTitle() {
  // The text is built once and kept, so later changes to the extents do not alter it.
  if (m_strTitle.empty()) {
    m_strTitle = m_nCoordinateScale == 1
                     ? qvgrid::Printf("GENERIC GRID DATA W=%ld, S=%ld, E=%ld, N=%ld",
                                      static_cast<long>(m_nWest), static_cast<long>(m_nSouth),
                                      static_cast<long>(m_nEast), static_cast<long>(m_nNorth))
                     : qvgrid::Printf("GENERIC GRID DATA W=%.2lf, S=%.2lf, E=%.2lf, N=%.2lf",
                                      m_dMinEast, m_dMinNorth, m_dMaxEast, m_dMaxNorth);
  }
  return m_strTitle;
}
