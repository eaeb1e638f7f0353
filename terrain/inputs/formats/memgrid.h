#pragma once
// The Japanese 50 m mesh block (MEM): 200 x 200 heights in tenths of a metre at 2.25 by
// 1.5 seconds, one record a row from the north. Sampled like a CDED tile onto a 50 m UTM
// grid on the Bessel ellipsoid, with a margin of at least 100 m round the block.
#include "terrain/inputs/formats/cdedgrid.h"

#include <cstdint>
#include <istream>
#include <string>

class CMEMGrid : public CCDEDGrid {
 public:
  // Reads line 1 and lays out the UTM grid. 0 on success; 15243 without a file, 15012
  // without line 1, 15291 for more than 200 rows, 15292 for columns other than 200, -1 for
  // No to the summary.
  int32_t ReadHeader(std::istream* file) override;
  // Reads the records after line 1 and samples them into the rows. 15012 for a missing
  // record, 15293 for a record whose number is not the next present one, 15244 without
  // heights.
  int32_t ReadData(std::istream* file, CGridRows& rows, int32_t& countOut) override;

  static constexpr int32_t kPoints = 200;
  std::string m_strPresent;  // one character a record, "1" present

 private:
  int32_t ReadBlockRecords(std::istream& file, int64_t& count);
};
