/*
 * Steps through NTF records and stops at one that completes a contour of a wanted feature code.
 * ReadVolumeHeader goes first and stops once the section header is parsed, where ReadNextContour
 * takes over; points, height and feature code stand in base class members between records.
 */
#include "mapdata/formats/ntfgbcontour.h"

void CNTFGBContour::Clear() {
  CNTFormat::Clear();
  m_strName.clear();
  m_bFlag = false;
}

int32_t CNTFGBContour::ReadVolumeHeader(std::istream& file) {
  Clear();
  m_pFile = &file;
  for (;;) {
    int32_t type = ReadRecord();
    if (ParseHeaderRecord(type)) continue;
    switch (type) {
      case -1:
        return m_nError;
      case 7:
        if (ParseSectionHeader() != 0) return m_nError;
        m_bReady = true;
        return 0;
      case 14:
      case 15:
      case 21:
      case 23:
        return m_nError = errBeforeSection;
      case 99:
        m_bReady = true;
        return 0;
      default:
        break;
    }
  }
}

int32_t CNTFGBContour::ReadNextContour(int32_t& pointCount, double& height) {
  auto ends = [&]() {
    pointCount = m_nPoints;
    height = m_Transform.Height(m_nHeight);
    return 0;
  };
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
        // For these codes the attribute record completes the contour, so the points handed out are
        // those of geometry read before it.
        if (SixDigit() && (m_strFeatureCode == "0075" || m_strFeatureCode == "1361" ||
                           m_strFeatureCode == "0059"))
          return ends();
        break;
      case 15:
      case 23:
        ParseLineRecord();
        SkipContinuations();
        break;
      case 21:
        if (ReadGeometry2D() != 0) return m_nError;
        if (!SixDigit() && (m_strFeatureCode == "0201" || m_strFeatureCode == "0202" ||
                            m_strFeatureCode == "0204"))
          return ends();
        break;
      case 22:
        if (ReadGeometry3D() != 0) return m_nError;
        if (SixDigit() && (m_strFeatureCode == "0071" || m_strFeatureCode == "0072")) {
          // Raised to 0 before the transform: -5 with a height offset of 10 and scale 1 comes out
          // as 10, not 5.
          if (m_nHeight < 0) m_nHeight = 0;
          return ends();
        }
        break;
      default:
        SkipContinuations();
        break;
    }
  }
}
