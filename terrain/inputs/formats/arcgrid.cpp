/*
 * Reads an ArcInfo ASCII grid and resamples it onto an even grid without holding the whole input
 * in memory. ReadHeader parses the keywords, lays out the output both in metres and in hundredths,
 * and picks a storage type; ReadData rewinds and resamples in the layout and type its caller
 * passes. Cell values go through NextValue, whose place in the current line is kept in m_strText
 * and m_nTextPos, so SkipHeaderLines must come before a new pass. During resampling AdvanceRows
 * keeps two input rows, which forces the output to run from north to south.
 */
#include "terrain/inputs/formats/arcgrid.h"

#include "terrain/inputs/convert/gridprogress.h"
#include "terrain/inputs/convert/gridrows.h"

#include "platform/messagebox.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

CArcGrid::CArcGrid() = default;

CArcGrid::~CArcGrid() = default;

// m_nQuiet, m_nProgress and m_nRoughness are not touched here, so they can be set before
// ReadHeader, which begins with this reset.
void CArcGrid::Reset() {
  ResetBase();
  m_nWest100 = m_nSouth100 = m_nEast100 = m_nNorth100 = 0;
  m_nSpacing = m_nSpacing100 = m_nColumns100 = m_nRows100 = 0;
  m_nCoordinateScale = 1;
  m_nValueScale = 1;
  m_nStorageType = 2;
  m_nInputColumns = m_nInputRows = 0;
  m_dCornerEast = m_dCornerNorth = m_dFarEast = m_dFarNorth = 0;
  m_dCellEast = m_dCellNorth = 0;
  m_nCentre = 0;
  m_nNoDataFlag = 0;
  m_dNoData = 0;
  m_nHeaderLines = 0;
  for (auto& b : m_Buffers) std::vector<double>().swap(b);
  m_strText.clear();
  m_nTextPos = 0;
}

bool CArcGrid::ReadHeaderLine(const std::string& line) {
  if (!qvgrid::HasText(line)) return false;
  size_t start = 0;
  while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start]))) ++start;
  size_t end = start;
  while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
  std::string word = line.substr(start, end - start);
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const char* const kKeywords[] = {"NCOLS",     "NROWS",       "XLLCORNER", "YLLCORNER",
                                          "XLLCENTER", "YLLCENTER",   "CELLSIZE",  "DX",
                                          "DY",        "NODATA_VALUE"};
  int which = -1;
  // The keyword may be any part of the first word, in upper or lower case, and the earliest
  // matching entry of the table wins; the number is read from after that word.
  for (int k = 0; k < 10 && which < 0; ++k)
    if (word.find(kKeywords[k]) != std::string::npos) which = k;
  if (which < 0) return false;
  double v = 0;
  qvgrid::ParseNumber(line.c_str() + end, v);
  switch (which) {
    case 0:
      m_nInputColumns = qvgrid::Round(v);
      break;
    case 1:
      m_nInputRows = qvgrid::Round(v);
      break;
    case 2:
      m_dCornerEast = v;
      break;
    case 3:
      m_dCornerNorth = v;
      break;
    case 4:
      m_dCornerEast = v, m_nCentre = 1;
      break;
    case 5:
      m_dCornerNorth = v, m_nCentre = 1;
      break;
    case 6:
      m_dCellEast = m_dCellNorth = v;
      break;
    case 7:
      m_dCellEast = v;
      break;
    case 8:
      m_dCellNorth = v;
      break;
    case 9:
      m_dNoData = v, m_nNoDataFlag = 1;
      break;
  }
  return true;
}

// Values are split at white space only, not by line, so an input row may wrap over several lines
// or share one with the next. False means the end of the file or a word that is no number; the
// caller cannot tell which.
bool CArcGrid::NextValue(std::istream& file, double& value) {
  for (;;) {
    while (m_nTextPos < m_strText.size() &&
           std::isspace(static_cast<unsigned char>(m_strText[m_nTextPos])))
      ++m_nTextPos;
    if (m_nTextPos < m_strText.size()) break;
    if (!qvgrid::ReadLine(file, m_strText, std::string::npos)) return false;
    m_nTextPos = 0;
  }
  const char* start = m_strText.c_str() + m_nTextPos;
  size_t end = m_nTextPos;
  while (end < m_strText.size() && !std::isspace(static_cast<unsigned char>(m_strText[end]))) ++end;
  m_nTextPos = end;
  if (qvgrid::ParseNumber(start, value)) return true;
  // A cell written as "nan" or "inf" holds no number: it is a cell without data.
  char* stop = nullptr;
  // The whole word must be used up by strtod: "nan" passes, "nano" does not. An infinity is also
  // handed on as NaN.
  const double v = std::strtod(start, &stop);
  if (stop != start && !std::isfinite(v) && static_cast<size_t>(stop - m_strText.c_str()) == end) {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  return false;
}

bool CArcGrid::ReadValues(std::istream& file, std::vector<double>& row, int32_t count) {
  row.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i)
    if (!NextValue(file, row[static_cast<size_t>(i)])) return false;
  return true;
}

// Drops the unread rest of the last line as well as rewinding; without that, values left over from
// HasDecimals would come ahead of the first row. The 260 limit is the one ReadHeader uses, so both
// count the same lines.
bool CArcGrid::SkipHeaderLines(std::istream& file) {
  qvgrid::Rewind(file);
  m_strText.clear();
  m_nTextPos = 0;
  std::string line;
  for (int32_t i = 0; i < m_nHeaderLines; ++i)
    if (!qvgrid::ReadLine(file, line, 260)) return false;
  return true;
}

bool CArcGrid::HasDecimals(std::istream& file) {
  if (!SkipHeaderLines(file)) return false;
  double v;
  while (NextValue(file, v))
    if (v != std::trunc(v)) return true;
  return false;
}

CGridFit CArcGrid::ComputeExtents(double factor) const {
  const double cell = m_dCellEast * factor;
  const int32_t spacing = std::max(1, qvgrid::Round(cell));
  // A cell size within 0.01 of a whole number of units keeps the input's column and row counts;
  // otherwise FitGridExtent lays out the nodes. Cells of 2.5 m go to FitGridExtent with factor 1,
  // as 2.5 is 0.5 off a whole spacing, but are kept with a spacing of 250 with factor 100.
  if (std::fabs(cell - spacing) > 0.01)
    return FitGridExtent(m_dCornerEast, m_dCornerNorth, m_dFarEast, m_dFarNorth, m_dCellEast,
                         factor);
  CGridFit f;
  f.spacing = spacing;
  f.west = qvgrid::Round(m_dCornerEast * factor);
  f.south = qvgrid::Round(m_dCornerNorth * factor);
  f.columns = m_nInputColumns;
  f.rows = m_nInputRows;
  f.east = SaturatingAdd(f.west, SaturatingMul(m_nInputColumns - 1, spacing));
  f.north = SaturatingAdd(f.south, SaturatingMul(m_nInputRows - 1, spacing));
  return f;
}

int32_t CArcGrid::ReadHeader(std::istream* file) {
  Reset();
  if (!file) return Fail(qvgrid::errNoFile);
  std::string line;
  int32_t keywords = 0;
  bool dataLine = false;
  // Seven fits the fullest header: two counts, two corner values, DX, DY and the no-data value.
  // With CELLSIZE or without a no-data line there are fewer, and the line that ends the loop is
  // then already the first data line.
  while (keywords < 7) {
    if (!qvgrid::ReadLine(*file, line, 260)) break;
    if (!ReadHeaderLine(line)) {
      dataLine = true;
      break;
    }
    ++keywords;
  }
  // Without a positive cell size no cell has a place.
  if (keywords < 5 || !(m_dCellEast > 0) || !(m_dCellNorth > 0) || !std::isfinite(m_dCellEast) ||
      !std::isfinite(m_dCellNorth))
    return Fail(qvgrid::errHeaderKeywords);
  m_nHeaderLines = keywords;
  if (!dataLine && !qvgrid::ReadLine(*file, line, 260)) return Fail(qvgrid::errEndOfFile);

  if (m_dCellEast != m_dCellNorth) {
    plat::MessageBox(qvgrid::Printf("%s %.2f %s %s %.2f.\n\n%s", "The west-east cell size",
                                    m_dCellEast, "is different from", "the south-north cell size",
                                    m_dCellNorth, "Quorvane cannot convert this file."),
                     {}, plat::Buttons::Ok, plat::Icon::Information);
    return Fail(qvgrid::errCellSizes);
  }
  if (m_nInputColumns < 2 || m_nInputRows < 2) return Fail(qvgrid::errTooFewNodes);
  if (int32_t e = qvgrid::CheckGridSize(m_nInputColumns, m_nInputRows)) return Fail(e);
  if (static_cast<double>(m_nInputColumns) * m_nInputRows > 6.5e7) {
    const char* question =
        "The number of points to be converted is very large (> 65,000,000).\n"
        "It is either too large an area or the grid size is too small.\n\n"
        "Continue?";
    if (plat::MessageBox(question, {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
      return -1;
  }

  std::string summary =
      qvgrid::Printf("%s %.2f %s %.2f %s\n", "The south west corner of the input grid is",
                     m_dCornerEast, "west-east,", m_dCornerNorth, "south-north.");
  if (m_nCentre) {
    summary += "and has been specified as the centre of a cell.\n\n";
  } else {
    summary += "and has been specified as the lower left corner of a cell.\n";
    summary += "It will be adjusted to give the centre of the cell.\n\n";
    // From here on the corner members hold cell centres, as the far corner and ComputeExtents
    // need: a lower left corner at 1000 with cells of 25 becomes 1012.5.
    m_dCornerEast += m_dCellEast / 2;
    m_dCornerNorth += m_dCellNorth / 2;
  }
  m_dFarEast = m_dCornerEast + (m_nInputColumns - 1) * m_dCellEast;
  m_dFarNorth = m_dCornerNorth + (m_nInputRows - 1) * m_dCellNorth;
  summary += qvgrid::Printf("%s %ld %s %.2f %s %ld %s %.2f.\n\n", "There are",
                            static_cast<long>(m_nInputColumns), "cells west-east of size",
                            m_dCellEast, "and", static_cast<long>(m_nInputRows),
                            "cells south-north of size", m_dCellNorth);
  summary += qvgrid::Printf("%s %.2f %s %.2f %s\n",
                            "The centre-cell point at the south west corner is at ", m_dCornerEast,
                            "west-east,", m_dCornerNorth, "south-north.");
  summary += qvgrid::Printf("%s %.2f %s %.2f %s\n",
                            "The centre-cell point at the north east corner is at ", m_dFarEast,
                            "west-east,", m_dFarNorth, "south-north.");
  summary += "\nIf any of these values are wrong you need to adjust the file header.";
  if (!m_nQuiet) plat::MessageBox(summary, {}, plat::Buttons::Ok, plat::Icon::Information);

  auto whole = [](double v) { return v == std::trunc(v); };
  // Tested after the move to the cell centre, so whole numbers in the header do not ensure metres:
  // a centre at 1012.5 gives 100.
  m_nCoordinateScale =
      whole(m_dCornerEast) && whole(m_dCornerNorth) && whole(m_dCellEast) && whole(m_dCellNorth)
          ? 1
          : 100;
  const CGridFit metres = ComputeExtents(1.0), hundredths = ComputeExtents(100.0);
  if (int32_t e = CheckGridFits(metres, hundredths)) return Fail(e);
  m_nSpacing = metres.spacing;
  TakeFit(metres);
  m_nSpacing100 = hundredths.spacing;
  m_nWest100 = hundredths.west;
  m_nSouth100 = hundredths.south;
  m_nEast100 = hundredths.east;
  m_nNorth100 = hundredths.north;
  m_nColumns100 = static_cast<int32_t>(hundredths.columns);
  m_nRows100 = static_cast<int32_t>(hundredths.rows);
  // Saved ahead of TransformExtents, since ResampleRows compares the nodes with the untransformed
  // cell centres.
  m_nOriginEast = m_nWest;
  m_nOriginNorth = m_nSouth;
  TransformExtents(true);
  m_active = 1;

  // Roughness values go out times 10000 in 16 bits whatever decimals they carry, so the scan of
  // the file is skipped for them: 0.03 is stored as 300.
  if (m_nRoughness) {
    m_nValueScale = 10000;
    m_nStorageType = 2;
  } else if (HasDecimals(*file)) {
    m_nValueScale = 100;
    m_nStorageType = 3;
  } else {
    m_nValueScale = 1;
    m_nStorageType = 2;
  }
  return 0;
}

int32_t CArcGrid::ReadData(std::istream* file, CGridRows& rows, int32_t coordinateScale,
                           int32_t storageType, int32_t& countOut) {
  countOut = 0;
  if (!m_active || !file) return 0;
  if (!SkipHeaderLines(*file)) return 0;
  return ResampleRows(*file, rows, coordinateScale, storageType, countOut);
}

// Requires northings that do not increase from call to call within a run, since rows already
// passed cannot be read again. With the north centres at 1000, cells of 50 and a northing of 880,
// d is 2.4: rows 2 and 3 end up in the buffers and the fraction is 0.4.
int32_t CArcGrid::AdvanceRows(double northing, std::istream& file) {
  const double d = (m_dFarNorth - northing) / m_dCellNorth;
  const int32_t k =
      static_cast<int32_t>(std::clamp(std::trunc(d), 0.0, static_cast<double>(m_nInputRows - 2)));
  m_dFraction = d - k;
  // The output runs from the north, so the rows wanted only move forward through the file.
  while (m_nLowerRow < k + 1) {
    // Only the indexes swap: the lower row becomes the upper one without a copy, and the new row
    // overwrites the older. The first call of a run passes here at least twice, for rows 0 and 1.
    // Rows that a coarse output steps over are read and dropped the same way.
    std::swap(m_nUpper, m_nLower);
    m_nUpperRow = m_nLowerRow;
    if (!ReadValues(file, m_Buffers[m_nLower], m_nInputColumns)) return Fail(qvgrid::errShortRow);
    m_nLowerRow = m_nNextRow++;
  }
  return 0;
}

int32_t CArcGrid::ResampleRows(std::istream& file, CGridRows& rows, int32_t coordinateScale,
                               int32_t storageType, int32_t& countOut) {
  double west = m_nOriginEast, south = m_nOriginNorth, spacing = m_nSpacing;
  int32_t columns = m_nColumns, outRows = m_nRows;
  if (coordinateScale == 100) {
    west = m_nWest100 / 100.0;
    south = m_nSouth100 / 100.0;
    spacing = m_nSpacing100 / 100.0;
    columns = m_nColumns100;
    outRows = m_nRows100;
  }
  m_nUpper = 0;
  m_nLower = 1;
  m_nUpperRow = m_nLowerRow = -1;
  m_nNextRow = 0;
  CGridProgress box(qvgrid::Printf("Processing line %ld of %ld", 0L, static_cast<long>(outRows)),
                    outRows, m_nProgress != 0);
  const CGridTransform& t = m_Transform;
  for (int32_t r = outRows - 1; r >= 0; --r) {
    box.Step(outRows - r,
             qvgrid::Printf("Processing line %ld of %ld", static_cast<long>(outRows - r),
                            static_cast<long>(outRows)));
    if (int32_t e = AdvanceRows(south + r * spacing, file)) return e;
    m_Blend.Blend(m_Buffers[m_nUpper].data(), m_Buffers[m_nLower].data(), m_nInputColumns,
                  m_dFraction, m_nNoDataFlag != 0, m_dNoData);
    for (int32_t c = 0; c < columns; ++c) {
      double value;
      if (!m_Blend.At((west + c * spacing - m_dCornerEast) / m_dCellEast, value)) {
        rows.Set(r, c, rows.NoData());
        continue;
      }
      // Order matters: offset, then scale, then the factors for storage. With a value scale of 100
      // and neither transformation nor roughness, 12.34 is stored as 1234 for type 3 and as 12
      // otherwise.
      if (t.m_nFlag) value = (value + t.m_fValueOffset) * t.m_fValueScale;
      if (m_nRoughness) value *= 10000.0;
      const double factor = m_nValueScale == 1000 ? 1000.0 : 100.0;
      rows.Set(r, c, storageType == 3 ? qvgrid::Round(value * factor) : qvgrid::Round(value));
    }
  }
  countOut = SaturatingMul(m_nInputColumns, m_nInputRows);
  return 0;
}

// Built once and kept in m_strTitle, so later calls return the same text. With scale 1 it names
// the output extent after the transformation, otherwise the input's own corner centres to two
// decimals.
std::string CArcGrid::GetTitle() {
  if (m_strTitle.empty()) {
    if (m_nCoordinateScale == 1)
      m_strTitle = qvgrid::Printf("ARC ASCII GRID DATA W=%ld, S=%ld, E=%ld, N=%ld",
                                  static_cast<long>(m_nWest), static_cast<long>(m_nSouth),
                                  static_cast<long>(m_nEast), static_cast<long>(m_nNorth));
    else
      m_strTitle = qvgrid::Printf("ARC ASCII GRID DATA W=%.2lf, S=%.2lf, E=%.2lf, N=%.2lf",
                                  m_dCornerEast, m_dCornerNorth, m_dFarEast, m_dFarNorth);
  }
  return m_strTitle;
}
