#pragma once
// The Alberta DMDF elevation file: a title line, then numbered records; the grid points
// are type 1 records coded "HA35000000" with easting, northing and height in thousandths
// (truncated to whole metres); a type 99 record ends the data. The points lie on a square
// grid whose spacing the first two points give.
#include "terrain/inputs/formats/gridreader.h"

#include <cstdint>
#include <istream>
#include <string>

class CGridRows;

class CDMDFGrid : public CGridReaderBase {
 public:
  // Scans the points and asks whether to go on. 0 on success; 15243 without a file, 15012
  // without line 1, 15244 with no point, 15245 for one point or fewer than two columns or
  // rows, 15251 for more than 25000 a side (after a message); -1 after the message on
  // points off the grid or two equal first points, and for No.
  int32_t ReadHeader(std::istream* file);
  // Reads the points again, each at its node; countOut counts them. 15012 without line 1.
  int32_t ReadData(std::istream* file, CGridRows& rows, int32_t& countOut);

  int32_t m_nStepEast = 0, m_nStepNorth = 0, m_nSpacing = 0;
  int32_t m_nOffGrid = 0;
  int32_t m_nPointEast = 0, m_nPointNorth = 0, m_nPointHeight = 0;
  int32_t m_nPoints = 0;
  std::string m_strDataSet;

 private:
  // 1 with the next point in the current point; 0 at a type 99 record or the end.
  int32_t ReadPointRecord(std::istream& file);
  // 0, or -1 for two equal first points.
  int32_t ScanPoints(std::istream& file);
};
