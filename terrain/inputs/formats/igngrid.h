#pragma once
// The French IGN height grid: one fixed-column header line (corners, name, code, counts and
// the value width), then the rows from the north, each value a fixed-width field and each
// row starting on a new line.
#include "terrain/inputs/formats/gridreader.h"

#include <cstdint>
#include <istream>

class CGridRows;

class CIGNGrid : public CGridReaderBase {
 public:
  // Reads the header line. 0 on success; 15243 without a file, 15012 without a line, 15245
  // for fewer than two columns or rows, 15251 for more than 25000 a side (after a message).
  int32_t ReadHeader(std::istream* file);
  // Reads the rows, the northern first; a row's unread columns are -1. countOut = columns x
  // rows. 15012 when the file ends before the last row is complete.
  int32_t ReadData(std::istream* file, CGridRows& rows, int32_t& countOut);

  int32_t m_nValueWidth = 4;
};
