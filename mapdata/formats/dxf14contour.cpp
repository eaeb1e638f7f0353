/*
 * Turns a DXF stream into an extent and a series of contours. ReadHeader must come first: it
 * clears the object, stores the stream and finds the negated UCS origin, which the base class adds
 * to the points it stores afterwards. ReadNextContour then picks the entity reader by name and
 * returns one contour per call until EOF. The real x and y extent keeps UCS-shifted file units;
 * only its integer copy goes through the transform.
 */
#include "mapdata/formats/dxf14contour.h"

#include "foundation/files/saturate.h"

CDXF14Contour::CDXF14Contour() = default;

CDXF14Contour::~CDXF14Contour() = default;

void CDXF14Contour::Clear() {
  CDXFormat::Clear();
  m_strName.clear();
  m_bHeaderRead = false;
}

int32_t CDXF14Contour::ReadHeader(std::istream& file) {
  Clear();
  m_pFile = &file;
  m_nGroupCount = 0;
  m_dXMin = m_dYMin = m_dXMax = m_dYMax = m_dZMin = m_dZMax = 0.0;
  m_dUcsX = m_dUcsY = m_dUcsZ = 0.0;
  m_nXOrigin = m_nYOrigin = 0;
  for (;;) {
    int32_t code = ReadGroup();
    if (code < 0) return m_nError;
    if (code == 2 && m_strValue == "HEADER") break;
  }
  if (ReadHeaderSection() != 0) return m_nError;
  m_bHeaderRead = true;
  return 0;
}

int32_t CDXF14Contour::ReadHeaderSection() {
  double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
  for (;;) {
    int32_t code = ReadGroup();
    if (code < 0) return m_nError;
    if (code == 0 && m_strValue == "ENDSEC") break;
    if (code != 9) continue;
    double x, y, z;
    bool hasZ;
    if (m_strValue == "$EXTMIN") {
      if (ReadPoint(x, y, z, hasZ) != 0) return m_nError;
      minX = x, minY = y, minZ = z;
    } else if (m_strValue == "$EXTMAX") {
      if (ReadPoint(x, y, z, hasZ) != 0) return m_nError;
      maxX = x, maxY = y, maxZ = z;
    } else if (m_strValue == "$UCSORG") {
      if (ReadPoint(x, y, z, hasZ) != 0) return m_nError;
      m_dUcsX = -x, m_dUcsY = -y, m_dUcsZ = -z;
      m_nXOrigin = RoundToInt32(-x);
      m_nYOrigin = RoundToInt32(-y);
    }
  }
  // Added once the whole section is read, because $UCSORG may come after $EXTMIN. An origin of
  // 1000 is held as -1000, so a west edge of 1200 becomes 200.
  m_dXMin = minX + m_dUcsX;
  m_dYMin = minY + m_dUcsY;
  m_dZMin = minZ + m_dUcsZ;
  m_dXMax = maxX + m_dUcsX;
  m_dYMax = maxY + m_dUcsY;
  m_dZMax = maxZ + m_dUcsZ;
  SetIntegerExtent();
  if (m_Transform.on) {
    m_dZMin = m_Transform.Height(m_dZMin);
    m_dZMax = m_Transform.Height(m_dZMax);
  }
  return 0;
}

void CDXF14Contour::SetIntegerExtent() {
  m_nXMin = qvfmt::RoundX(m_Transform, m_dXMin);
  m_nYMin = qvfmt::RoundY(m_Transform, m_dYMin);
  m_nXMax = qvfmt::RoundX(m_Transform, m_dXMax);
  m_nYMax = qvfmt::RoundY(m_Transform, m_dYMax);
}

int32_t CDXF14Contour::ReadNextContour(int32_t& pointCount, double& height) {
  for (;;) {
    int32_t code = ReadGroup();
    if (code < 0) return m_nError;
    if (code != 0) continue;
    int32_t result;
    if (m_strValue == "EOF") {
      // The vertices already carry the UCS shift, so their extent is copied as it is. The test on
      // the data extent fails while no contour has been handed out, and the header's extent then
      // stays.
      if (!HasHeaderExtent() && m_dDataXMin <= m_dDataXMax) {
        m_dXMin = m_dDataXMin, m_dYMin = m_dDataYMin;
        m_dXMax = m_dDataXMax, m_dYMax = m_dDataYMax;
        SetIntegerExtent();
      }
      return 0;
    } else if (m_strValue == "LWPOLYLINE") {
      result = ReadLwPolyline();
    } else if (m_strValue == "POLYLINE") {
      result = ReadPolyline();
    } else if (m_strValue == "LINE") {
      result = ReadLine();
    } else {
      continue;
    }
    if (result != 0) return result;
    // A rejected entity comes back as 0 with no points, and the search goes on.
    if (m_nPoints > 0) {
      WidenDataExtent();
      pointCount = m_nPoints;
      height = m_Transform.Height(m_dHeight);
      return 0;
    }
  }
}
