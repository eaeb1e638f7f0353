/*
 * Turns the GRD section of an ArcInfo export into a whole-metre grid in two passes over the same
 * stream. ReadHeader runs the first pass without keeping cell values, works out the output layout
 * and sets m_active; ReadData does nothing until then, and afterwards rewinds and runs the second
 * pass with the values. Both passes go through ReadToGrid. The origin members stay in input
 * coordinates for the resampling, while the west, south, east and north members may be moved by
 * the transformation.
 */
#include "terrain/inputs/formats/arce00grid.h"

#include "terrain/inputs/convert/cellblend.h"
#include "terrain/inputs/convert/gridprogress.h"
#include "terrain/inputs/convert/gridrows.h"

#include "platform/messagebox.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

CArcE00Grid::CArcE00Grid() = default;

CArcE00Grid::~CArcE00Grid() = default;

void CArcE00Grid::ResetGrid() {
  m_active = 0;
  m_strTitle.clear();
  m_nWest = m_nSouth = m_nEast = m_nNorth = 0;
  m_nOriginEast = m_nOriginNorth = 0;
  m_nColumns = m_nRows = 0;
  m_nSpacing = 0;
  m_dSouthWestEast = m_dSouthWestNorth = m_dNorthEastEast = m_dNorthEastNorth = 0;
}

void CArcE00Grid::Clear() {
  CArcE00::Clear();
  ResetGrid();
}

bool CArcE00Grid::ReadToGrid(bool values) {
  for (;;) {
    const int32_t section = ReadSectionHeader();
    if (section < 0) return false;
    if (section == secEOS) return true;
    const bool grid = section == secGRD;
    // The first argument is true for a section whose contents are not wanted; such a section still
    // has to be read through to reach the next section header.
    if (!ReadSection(!(grid && values), false)) return false;
    if (grid) return true;
  }
}

int32_t CArcE00Grid::ReadHeader(std::istream* file) {
  Clear();
  if (!file) return m_nError = qvgrid::errNoFile;
  m_pFile = file;
  if (!CheckExportHeader()) return m_nError;
  if (!ReadToGrid(false)) return m_nError;
  if (m_nGridColumns < 2 || m_nGridRows < 2 || !(m_dCellX > 0) || !(m_dCellY > 0))
    return m_nError = qvgrid::errTooFewNodes;
  if (int32_t e = qvgrid::CheckGridSize(m_nGridColumns, m_nGridRows)) return m_nError = e;

  // Grid edges become cell centres by moving in half a cell: an edge at 1000 with cells of 10
  // gives 1005, and 10 columns then end at 1005 + 9 * 10 = 1095.
  m_dSouthWestEast = m_dGridWest + m_dCellX / 2;
  m_dSouthWestNorth = m_dGridSouth + m_dCellY / 2;
  m_dNorthEastEast = m_dSouthWestEast + (m_nGridColumns - 1) * m_dCellX;
  m_dNorthEastNorth = m_dSouthWestNorth + (m_nGridRows - 1) * m_dCellY;
  const std::string text =
      qvgrid::Printf("%s %ld %s %ld %s %.2f.\n\n", "There are", static_cast<long>(m_nGridColumns),
                     "cells west-east and", static_cast<long>(m_nGridRows),
                     "cells south-north of size", m_dCellX) +
      qvgrid::Printf("%s %.2f %s %.2f %s\n",
                     "The centre-cell point at the south west corner is at ", m_dSouthWestEast,
                     "west-east,", m_dSouthWestNorth, "south-north.") +
      qvgrid::Printf("%s %.2f %s %.2f %s\n",
                     "The centre-cell point at the north east corner is at ", m_dNorthEastEast,
                     "west-east,", m_dNorthEastNorth, "south-north.") +
      "\nIf any of these values are wrong you need to adjust the file header.";
  plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Information);

  // Cells below half a metre still go onto whole metres.
  const int64_t s = std::max(1, qvgrid::Round(std::min(m_dCellX, m_dCellY)));
  // The first whole metre not more than 0.01 below the centre: 1005.005 stays 1005, while 1005.4
  // rounds to 1005 and steps up to 1006. A lower start would lie outside the cell centres.
  auto first = [](double centre) {
    int64_t v = qvgrid::Round(centre);
    // A centre beyond the 32-bit range saturates; stepping up to it would never end.
    while (static_cast<double>(v) < centre - 0.01 && v < INT32_MAX) ++v;
    return v;
  };
  // Starts one step past the centre and walks back: from 1006 with s = 10 and a centre of 1095.4
  // it begins at 1096 and ends at 1086. The v > from test stops the walk when the extent is
  // shorter than a step, and the column and row check below then turns such a grid down.
  auto last = [s](int64_t from, double centre) {
    int64_t v = from + s * ((qvgrid::Round(centre) - from) / s + 1);
    while (static_cast<double>(v) > centre + 0.01 && v > from) v -= s;
    return v;
  };
  const int64_t west = first(m_dSouthWestEast), south = first(m_dSouthWestNorth);
  const int64_t east = last(west, m_dNorthEastEast), north = last(south, m_dNorthEastNorth);
  const int64_t columns = (east - west) / s + 1, rows = (north - south) / s + 1;
  // Corners beyond the 32-bit coordinates collapse there, as in the ASCII reader.
  auto outside = [](int64_t v) { return v < INT32_MIN || v > INT32_MAX; };
  if (columns < 2 || rows < 2 || outside(west) || outside(east) || outside(south) || outside(north))
    return m_nError = qvgrid::errTooFewNodes;
  if (int32_t e = qvgrid::CheckGridSize(columns, rows)) return m_nError = e;
  m_nSpacing = static_cast<int32_t>(s);
  // Taken before the transformation, because ResampleRows measures the nodes against the
  // untransformed cell centres.
  m_nOriginEast = m_nWest = static_cast<int32_t>(west);
  m_nOriginNorth = m_nSouth = static_cast<int32_t>(south);
  m_nEast = static_cast<int32_t>(east);
  m_nNorth = static_cast<int32_t>(north);
  m_nColumns = static_cast<int32_t>(columns);
  m_nRows = static_cast<int32_t>(rows);
  if (m_GridTransform.m_nFlag) {
    m_nWest = m_GridTransform.East(m_nWest, true);
    m_nEast = m_GridTransform.East(m_nEast, true);
    m_nSouth = m_GridTransform.North(m_nSouth, true);
    m_nNorth = m_GridTransform.North(m_nNorth, true);
  }
  if (m_strTitle.empty()) {
    m_strTitle = qvgrid::Printf("ARC E00 GRID DATA W=%ld, S=%ld, E=%ld, N=%ld",
                                static_cast<long>(m_nWest), static_cast<long>(m_nSouth),
                                static_cast<long>(m_nEast), static_cast<long>(m_nNorth));
  }
  m_active = 1;
  return 0;
}

int32_t CArcE00Grid::ReadData(std::istream* file, CGridRows& rows, int32_t& countOut) {
  countOut = 0;
  if (!m_active || !file) return 0;
  const int32_t columns = m_nGridColumns, inputRows = m_nGridRows;
  // The base Clear is named outright: the class's own override would also run ResetGrid and wipe
  // the layout and m_active that this read depends on.
  CArcE00::Clear();
  m_pFile = file;
  qvgrid::Rewind(*file);
  if (!CheckExportHeader()) return m_nError;
  if (!ReadToGrid(true)) return m_nError;
  // The file must still hold the grid its header read described.
  if (m_nGridColumns != columns || m_nGridRows != inputRows ||
      m_GridRows.size() != static_cast<size_t>(inputRows))
    return m_nError = qvgrid::errEndOfFile;
  return ResampleRows(rows, countOut);
}

int32_t CArcE00Grid::ResampleRows(CGridRows& rows, int32_t& countOut) {
  const int32_t inColumns = m_nGridColumns, inRows = m_nGridRows;
  CCellRowBlend blend;
  CGridProgress box(qvgrid::Printf("Processing line %ld of %ld", 0L, static_cast<long>(m_nRows)),
                    m_nRows, m_nProgress != 0);
  const double s = m_nSpacing;
  const CGridTransform& t = m_GridTransform;
  for (int32_t r = m_nRows - 1; r >= 0; --r) {
    box.Step(m_nRows - r,
             qvgrid::Printf("Processing line %ld of %ld", static_cast<long>(m_nRows - r),
                            static_cast<long>(m_nRows)));
    // Distance south of the northernmost centres, in input rows. With those centres at 1095, cells
    // of 10 and a node at 1072, d is 2.3, k is 2 and the fraction passed to the blend is 0.3. The
    // clamp keeps row k + 1 inside the grid, so a node on the southernmost centres uses the last
    // pair with a fraction of 1.
    const double d = (m_dNorthEastNorth - (m_nOriginNorth + r * s)) / m_dCellY;
    const int32_t k =
        static_cast<int32_t>(std::clamp(std::trunc(d), 0.0, static_cast<double>(inRows - 2)));
    blend.Blend(m_GridRows[static_cast<size_t>(k)].data(),
                m_GridRows[static_cast<size_t>(k + 1)].data(), inColumns, d - k, m_bGridNoData,
                m_dGridNoData);
    for (int32_t c = 0; c < m_nColumns; ++c) {
      double value;
      if (!blend.At((m_nOriginEast + c * s - m_dSouthWestEast) / m_dCellX, value)) {
        rows.Set(r, c, rows.NoData());
        continue;
      }
      // The offset is added before the scaling, and rounding comes last so that the fraction from
      // the blend takes part in both.
      rows.Set(r, c,
               t.m_nFlag ? qvgrid::Round((t.m_fValueOffset + value) * t.m_fValueScale)
                         : qvgrid::Round(value));
    }
  }
  countOut = SaturatingMul(m_nColumns, m_nRows);
  return 0;
}
