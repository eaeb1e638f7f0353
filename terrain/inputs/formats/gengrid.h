#pragma once
// The generic XYZ grid reader: a text file of one point a line (easting, northing, value,
// as delimited fields or fixed character columns) whose points lie on a regular grid. The
// header read scans every point for the extent, the spacing fit and the value precision;
// the data read places each point at its node. Grids whose points are not on whole metres
// are also laid out in hundredths of a metre (the coordinate scale 100).
#include "terrain/inputs/formats/gridreader.h"

#include <cstdint>
#include <istream>
#include <string>

class CGridRows;

class CGenGrid : public CGridReaderBase {
 public:
  CGenGrid();
  virtual ~CGenGrid();

  // Resets, skips the header lines (one becomes the title), scans every point and fits
  // the grid. 0 on success; 15243 without a file, 15012 for a missing header line, 15244
  // with no point, 15245 for one point or fewer than two columns or rows (also for a given
  // spacing below 0.01 m), 15251 for a grid of more than 25000 points a side (after its
  // message). Unless quiet, blank lines and points off the grid are reported (information).
  int32_t ReadHeader(std::istream* file);
  // Reads the points again into the rows, laid out in metres (coordinateScale 1) or
  // hundredths (100), as 16-bit (storageType 2) or 32-bit values (3, the value times 100).
  // countOut counts the points read; a point whose node lies outside the rows is dropped
  // and counted off the grid. 15012 when a header line is missing; 0 before a header.
  int32_t ReadData(std::istream* file, CGridRows& rows, int32_t coordinateScale,
                   int32_t storageType, int32_t& countOut);
  // The title, or "GENERIC GRID DATA W=..., S=..., E=..., N=..." when the file gave none.
  std::string GetTitle();
  void Reset();

  // Settings.
  int32_t m_nQuiet = 0;
  int32_t m_nFixedColumns = 0;  // 1 fixed character columns, 0 delimited fields
  int32_t m_nHeaderLines = 0;
  int32_t m_nTitleLine = 0;  // 1-based line of the header that is the title; 0 none
  int32_t m_nEastField = 1, m_nNorthField = 2, m_nValueField = 3;  // fields, or first columns
  int32_t m_nEastLast = 0, m_nNorthLast = 0, m_nValueLast = 0;     // last columns, inclusive
  int32_t m_nGridSpacing = 0;  // the rounded spacing found by the header read
  int32_t m_nRoughness = 0;    // values are roughness lengths in metres
  int32_t m_nOffGrid = 0;

  // The point last read: metres, and the coordinates in hundredths.
  double m_dEast = 0, m_dNorth = 0, m_dValue = 0;
  int32_t m_nEast100 = 0, m_nNorth100 = 0;

  // The grid in hundredths of a metre, before the transformation.
  int32_t m_nWest100 = 0, m_nSouth100 = 0, m_nEast100Max = 0, m_nNorth100Max = 0;
  int32_t m_nSpacing100 = 0, m_nColumns100 = 0, m_nRows100 = 0;
  int32_t m_nCoordinateScale = 1;  // 1 whole metres, 100 hundredths
  int32_t m_nValueScale = 1;       // 1, 100 or 10000
  int32_t m_nStorageType = 2;      // 2 16-bit, 3 32-bit

  double m_dMinEast = 0, m_dMinNorth = 0, m_dMaxEast = 0, m_dMaxNorth = 0;
  // The spacing given by the caller: the first fits the extent and is shown in messages,
  // the second only decides the coordinate scale.
  double m_dSpacing = 0, m_dSpacing2 = 0;

  // Reads the next point into the current point; 0 at the end of the file, 1 otherwise.
  // Blank lines are counted and passed over.
  int32_t ReadPoint(std::istream& file, int32_t& blankLines);

 private:
  // Skips the header lines; false (15012 kept) when one is missing.
  bool SkipHeader(std::istream& file, bool keepTitle);

  int64_t m_nPoints = 0;
  bool m_bDecimals = false;
};
