#pragma once
// The Spanish MDT25 grid: free text up to a line holding "IGN/MDT25", a description line
// with the sheet name, the extent and the data line length, then one row a line from the
// south, 25 m apart, each value 5 characters wide (negative: missing). A border of missing
// values can be dropped.
#include "terrain/inputs/formats/gridreader.h"

#include <cstdint>
#include <istream>
#include <vector>

class CGridRows;

class CMDTGrid : public CGridReaderBase {
 public:
  // Finds the description, asks whether to go on, and offers to drop empty edges. 0 on
  // success; 15243 without a file, 15012 for a missing line, 15280 without the marker in
  // the first 20 lines, 15281 when the line length does not match the columns, 15245 /
  // 15251 for counts below two or above 25000, -1 for No.
  int32_t ReadHeader(std::istream* file);
  // Reads the rows from the start of the data; countOut = columns x rows. 15012 for a
  // missing line (the last row alone may be missing when no border is dropped: it is -1).
  int32_t ReadData(std::istream* file, CGridRows& rows, int32_t& countOut);

  static constexpr int32_t kSpacing = 25;
  int32_t m_nLinesBefore = 0;
  int32_t m_bExclude = 0, m_bWestEmpty = 0, m_bEastEmpty = 0, m_bSouthEmpty = 0,
          m_bNorthEmpty = 0;

 private:
  int32_t FindEmptyEdges(std::istream& file, int32_t columns, int32_t rows);
  bool ReadDataLine(std::istream& file, int32_t columns, std::vector<int32_t>& row);
  bool SkipToData(std::istream& file);
};
