#pragma once
// Reader of the header of the suite's own contour file: title, version, data and contour
// type, default value and type, extent and origin. Afterwards the records are read with
// the CGenContour operations, in either the counted form the suite writes or the older
// "-1"-marker form.
#include "terrain/contours/gencontour.h"

#include <cstdint>
#include <istream>

class CQVContour : public CGenContour {
 public:
  enum : int32_t { errDataType = 15204, errContourType = 15205 };

  CQVContour();
  ~CQVContour() override;

  // Reads and decodes lines 1 to 7 and leaves the reader ready for the records. Returns
  // 0; 15203 when a line is missing, 15204 for a data type outside 1 to 5 and 15205 for
  // a contour type outside 1 to 5 (both before the extent is read). With the transform
  // on, the extent and origin are mapped by it and rounded again.
  int32_t ReadHeader(std::istream& file);

  double m_dDefaultValue = 0.0;
  int32_t m_nDefaultType = 0;
  int32_t m_nDataType = 0;
  int32_t m_nContourType = 0;
  int32_t m_nOriginEasting = 0;
  int32_t m_nOriginNorthing = 0;
  int32_t m_nWest = 0;
  int32_t m_nEast = 0;
  int32_t m_nSouth = 0;
  int32_t m_nNorth = 0;
  int32_t m_nVersion = 0;
};
