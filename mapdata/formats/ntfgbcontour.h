#pragma once
// NTF contour reader for Great Britain data sets (PROFILE_CON, PROFILE_DTM,
// LANDRANGER_CON and others).
#include "mapdata/formats/ntformat.h"

#include <cstdint>
#include <istream>
#include <string>

class CNTFGBContour : public CNTFormat {
 public:
  CNTFGBContour() { m_nVariant = GreatBritain; }

  void Clear() override;
  // Clear, then reads the header records up to the section header. 0 with ready set;
  // 15263 for a data record before the section header, or the record reader's error.
  // The caller then takes m_strSection, the extent and the origin.
  int32_t ReadVolumeHeader(std::istream& file);
  // Reads records up to the next contour: its point count (points in m_X, m_Y) and
  // (height + height offset) x height scale. 0; at the end of the data set 0 with the
  // point count untouched (start it at 0); or an error number.
  int32_t ReadNextContour(int32_t& pointCount, double& height);

  std::string m_strName;
  bool m_bFlag = false;
};
