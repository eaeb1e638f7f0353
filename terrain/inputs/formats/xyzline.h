#pragma once
// The point lines of XYZ text files: easting, northing and value cut from fixed character
// columns or taken as delimited fields, as the generic and the arbitrary XYZ readers share.
#include <cstdint>
#include <string>

struct CXYZLayout {
  bool fixedColumns = false;
  // Field numbers from 1 (delimited), or first character columns from 1 (fixed), for
  // easting, northing and value; last columns (inclusive) for fixed columns only.
  int32_t first[3] = {1, 2, 3};
  int32_t last[3] = {0, 0, 0};
};

// Set in ParseXYZLine's result when a field holds "nan" or "inf": the line gives no point.
constexpr int kNoNumber = 8;

// Fills out with easting, northing and value. Fixed columns convert the text between the
// columns as a decimal number (0 when it holds none). Delimited fields are split at
// blanks, tabs, line ends and commas; a field the line does not reach gives the missing
// value, one that is no number 0. Returns the fields that were missing: bit 0 easting,
// bit 1 northing, bit 2 value; and kNoNumber.
int ParseXYZLine(const std::string& line, const CXYZLayout& layout, double missing, double out[3]);
