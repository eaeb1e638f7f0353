#pragma once
// NTF contour reader for Ireland data sets: the contour codes are the feature classes
// whose description begins with "CONTOUR".
#include "mapdata/formats/ntfnicontour.h"

#include <cstdint>
#include <istream>

class CNTFIRContour : public CNTFNIContour {
 public:
  CNTFIRContour() { m_nVariant = Ireland; }

  // As for Northern Ireland; then the feature class list is replaced by the contour
  // codes, 15260 when there is none. Ready only when it gives 0.
  int32_t ReadVolumeHeader(std::istream& file) override;
  // 0 with point count and height 0 before a successful ReadVolumeHeader.
  int32_t ReadNextContour(int32_t& pointCount, double& height);

 protected:
  bool IsContourCode(const std::string& value) const override;
};
