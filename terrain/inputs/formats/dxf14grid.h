#pragma once
// A terrain grid delivered as a DXF drawing of one POINT a node, the height in z. The
// header read finds the spacing and extent from the points themselves; the data read
// places every point at its node.
#include "mapdata/formats/dxformat.h"

#include <cstdint>
#include <istream>
#include <string>

class CGridRows;

class CDXF14Grid : public CDXFormat {
 public:
  enum : int32_t {
    errNoGrid = 15266,
    errNotWhole = 15268,
    errOutside = 15270,
  };

  // Scans every POINT, then stands at the ENTITIES section. 0 on success; 15268 when the
  // steps or the extent are not whole metres, 15294 when every point shares one easting or
  // one northing (after its message), 15266 without a grid, 15251 for more than 25000
  // points a side (after its message), or the group reader's error.
  int32_t ReadHeader(std::istream* file);
  // Places the POINTs from the current position; countOut counts them, and the read ends
  // once columns x rows are placed. 15270 for a point outside the grid.
  int32_t ReadData(CGridRows& rows, int32_t& countOut);

  std::string m_strTitle;
  int32_t m_active = 0;
  int32_t m_nRows = 0, m_nColumns = 0;
  int32_t m_nFirstStep = 0;  // 2 an easting step met first, 1 a northing step, 0 none
  int32_t m_nWest = 0, m_nSouth = 0, m_nEast = 0, m_nNorth = 0;
  int64_t m_nRecords = 0;

 private:
  int32_t ScanPoints();
  // Reads the rest of a POINT entity: x and y (UCS origin added) and z. 15264 without them.
  int32_t ReadPointEntity(double& x, double& y, double& z);
  // Reads groups up to "2 ENTITIES"; the group reader's error at the end of the file.
  int32_t SkipToEntities(bool readOrigin);
};
