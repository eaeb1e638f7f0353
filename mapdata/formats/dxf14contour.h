#pragma once
// DXF contour reader: reads the HEADER section (extent and UCS origin), then hands out
// one contour per accepted LINE, POLYLINE or LWPOLYLINE entity.
#include "mapdata/formats/dxformat.h"

#include <cstdint>
#include <istream>
#include <string>

class CDXF14Contour : public CDXFormat {
 public:
  CDXF14Contour();
  ~CDXF14Contour() override;

  // Also empties the name and clears header-read.
  void Clear() override;
  // Clear, then reads up to and through the HEADER section. Returns 0 with header-read
  // set; 15012 when the file has no HEADER section or ends inside it; 15264 for a
  // malformed $EXTMIN, $EXTMAX or $UCSORG point. The caller then takes the integer
  // extent (m_nXMin ...) and the origin (m_nXOrigin, m_nYOrigin).
  int32_t ReadHeader(std::istream& file);
  // Reads entities up to the next accepted contour: sets the point count and the height
  // ((elevation + height offset) x height scale) and leaves the vertices, shifted by the
  // UCS offset, in GetPoints(). Returns 0; at "EOF" 0 with the count untouched. When the
  // header extent is not valid (west >= east or south >= north), EOF sets the extent and
  // integer extent to those of the vertices read. Errors: 15012, 15264, 15265.
  int32_t ReadNextContour(int32_t& pointCount, double& height);

  // True when the header's $EXTMIN/$EXTMAX give west < east and south < north.
  bool HasHeaderExtent() const { return m_dXMin < m_dXMax && m_dYMin < m_dYMax; }

  std::string m_strName;
  bool m_bHeaderRead = false;

 private:
  int32_t ReadHeaderSection();
  void SetIntegerExtent();
};
