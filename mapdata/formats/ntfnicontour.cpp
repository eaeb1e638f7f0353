/*
 * Walks a data set record by record: the header loop stops at the section header, and the contour
 * loop then pairs an attribute record with the 3D geometry that follows it. Continuations are
 * consumed along the way, so the next ReadRecord starts on a new logical record. A subclass
 * changes which features count as contours by overriding IsContourCode.
 */
#include "mapdata/formats/ntfnicontour.h"

void CNTFNIContour::Clear() {
  CNTFormat::Clear();
  m_strName.clear();
  m_bFlag = false;
}

bool CNTFNIContour::IsContourCode(const std::string& value) const {
  return value == "2205" || value == "2206";
}

int32_t CNTFNIContour::ReadHeaderRecords() {
  for (;;) {
    int32_t type = ReadRecord();
    if (ParseHeaderRecord(type)) continue;
    switch (type) {
      case -1:
        return m_nError;
      case 7:
        return ParseSectionHeader();
      case 99:
        return 0;
      case 22:
        ReadGeometry3D();
        return m_nError = errBeforeSection;
      case 23:
        ParseLineRecord();
        SkipContinuations();
        return m_nError = errBeforeSection;
      default:
        SkipContinuations();
        if (type == 14) return m_nError = errBeforeSection;
        break;
    }
  }
}

int32_t CNTFNIContour::ReadVolumeHeader(std::istream& file) {
  Clear();
  m_pFile = &file;
  if (ReadHeaderRecords() != 0) return m_nError;
  m_bReady = true;
  return 0;
}

int32_t CNTFNIContour::ReadNextContour(int32_t& pointCount, double& height) {
  bool candidate = false;
  for (;;) {
    int32_t type = ReadRecord();
    switch (type) {
      case -1:
        return m_nError;
      case 99:
        return 0;
      case 14:
        ParseAttribute();
        SkipContinuations();
        // A later attribute record replaces this verdict, and a geometry of one point or none
        // cancels it. Records of other types in between leave it standing.
        candidate = m_strAttributeCode == "FC" && IsContourCode(m_strFeatureCode);
        break;
      case 22:
        if (ReadGeometry3D() != 0) return m_nError;
        if (m_nPoints <= 1) {
          candidate = false;
        } else if (candidate) {
          pointCount = m_nPoints;
          height = m_Transform.Height(m_nHeight);
          return 0;
        }
        break;
      default:
        SkipContinuations();
        break;
    }
  }
}
