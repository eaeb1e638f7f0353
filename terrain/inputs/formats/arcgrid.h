#pragma once
// The ArcInfo ASCII grid reader: a keyword header (NCOLS, NROWS, the lower-left corner or
// centre, the cell size, the no-data value) and the cell values row by row from the north.
// The output grid lies on whole metres (or hundredths where the input does not) and is
// filled by bilinear interpolation between cell centres, reading the input forward two
// rows at a time. A node whose interpolation would weigh a no-data cell is left no-data.
#include "terrain/inputs/convert/cellblend.h"
#include "terrain/inputs/formats/gridreader.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

class CGridRows;

class CArcGrid : public CGridReaderBase {
 public:
  CArcGrid();
  virtual ~CArcGrid();

  // Reads the header, reports the input grid (unless quiet) and lays out the output grid.
  // 0 on success; -1 when the user declines a grid of more than 65,000,000 cells; 15243
  // without a file, 15029 for fewer than five keywords or no positive cell size, 15012
  // with no line after the header, 15245 for fewer than two columns or rows, 15246 for
  // unequal cell sizes (after a message), 15251 for more than 25000 points a side (after
  // a message). Reads the whole file once more to see whether the values carry decimals.
  int32_t ReadHeader(std::istream* file);
  // Resamples the input into the rows, laid out in metres (coordinateScale 1) or
  // hundredths (100), as 16-bit values (storageType 2) or 32-bit ones (3, the value times
  // 100). countOut is the number of input cells. 15248 when an input row ends early.
  int32_t ReadData(std::istream* file, CGridRows& rows, int32_t coordinateScale,
                   int32_t storageType, int32_t& countOut);
  // The title, or "ARC ASCII GRID DATA W=..., S=..., E=..., N=..." by default.
  std::string GetTitle();
  void Reset();

  // The output grid in hundredths, before the transformation, and the metre spacing.
  int32_t m_nWest100 = 0, m_nSouth100 = 0, m_nEast100 = 0, m_nNorth100 = 0;
  int32_t m_nSpacing = 0, m_nSpacing100 = 0, m_nColumns100 = 0, m_nRows100 = 0;
  int32_t m_nCoordinateScale = 1, m_nValueScale = 1, m_nStorageType = 2;

  int32_t m_nProgress = 1;
  int32_t m_nQuiet = 0;
  int32_t m_nRoughness = 0;

  int32_t m_nInputColumns = 0, m_nInputRows = 0;
  // Centres of the south-west and north-east cells (after the header read).
  double m_dCornerEast = 0, m_dCornerNorth = 0, m_dFarEast = 0, m_dFarNorth = 0;
  double m_dCellEast = 0, m_dCellNorth = 0;
  int32_t m_nCentre = 0;
  int32_t m_nNoDataFlag = 0;
  double m_dNoData = 0;
  int32_t m_nHeaderLines = 0;

 private:
  bool ReadHeaderLine(const std::string& line);
  CGridFit ComputeExtents(double factor) const;
  bool HasDecimals(std::istream& file);
  // The next count values into the buffer; false when the file ends first or holds
  // something that is no number.
  bool ReadValues(std::istream& file, std::vector<double>& row, int32_t count);
  bool NextValue(std::istream& file, double& value);
  int32_t ResampleRows(std::istream& file, CGridRows& rows, int32_t coordinateScale,
                       int32_t storageType, int32_t& countOut);
  // Holds the input rows around the northing in the upper and lower buffers (input rows
  // counted from the north) and sets the fraction between them; 15248 on a short row.
  int32_t AdvanceRows(double northing, std::istream& file);
  bool SkipHeaderLines(std::istream& file);

  std::vector<double> m_Buffers[2];
  CCellRowBlend m_Blend;
  int m_nUpper = 0, m_nLower = 1;
  int32_t m_nUpperRow = -1, m_nLowerRow = -1;
  int32_t m_nNextRow = 0;
  double m_dFraction = 0;
  std::string m_strText;
  size_t m_nTextPos = 0;
};
