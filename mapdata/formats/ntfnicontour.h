#pragma once
// NTF contour reader for Northern Ireland data sets.
#include "mapdata/formats/ntformat.h"

#include <cstdint>
#include <istream>
#include <string>

class CNTFNIContour : public CNTFormat {
 public:
  CNTFNIContour() { m_nVariant = NorthernIreland; }

  void Clear() override;
  // As for Great Britain; 15263 also for a feature or geometry record before the
  // section header.
  virtual int32_t ReadVolumeHeader(std::istream& file);
  // A contour is a 3D geometry of more than one point after an attribute record of code
  // "FC" whose value is a contour code. 0 (point count untouched at the end) or an error.
  int32_t ReadNextContour(int32_t& pointCount, double& height);

  std::string m_strName;
  bool m_bFlag = false;

 protected:
  // The feature values that open a contour.
  virtual bool IsContourCode(const std::string& value) const;
  // Reads the header records; stops at the section header or the volume end.
  int32_t ReadHeaderRecords();
};
