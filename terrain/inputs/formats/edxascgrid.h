#pragma once
// The EDX ASCII grid reader: a first line of 21 numbers (the extent and the counts), then
// the heights as integers column by column from the west, each column from the south.
#include "terrain/inputs/formats/gridreader.h"

#include <cstdint>
#include <istream>
#include <vector>

class CGridRows;

class CEDXASCGrid : public CGridReaderBase {
 public:
  // Reads the first line. 0 on success; 15243 without a file, 15012 without a line, 15271
  // when its first number is not 1, 15245 for fewer than two columns or rows, 15251 for a
  // grid of more than 25000 points a side (after its message).
  int32_t ReadHeader(std::istream* file);
  // Reads the columns into the rows; countOut = columns x rows. 15012 when a value is
  // missing or is not a number; 0 and nothing read before a header.
  int32_t ReadData(std::istream* file, CGridRows& rows, int32_t& countOut);

 private:
  int32_t ReadColumn(std::istream& file);

  std::vector<int16_t> m_Column;
};
