/*
 * Narrows the feature class list gathered by the inherited header reader to the four-character
 * codes described as contours, then feeds that list to the inherited contour search through
 * IsContourCode. The list is replaced before m_bReady is set, so a search cannot start on
 * unfiltered classes.
 */
#include "mapdata/formats/ntfircontour.h"

#include <algorithm>
#include <cctype>

int32_t CNTFIRContour::ReadVolumeHeader(std::istream& file) {
  Clear();
  m_pFile = &file;
  if (ReadHeaderRecords() != 0) return m_nError;
  std::vector<std::string> codes;
  for (const std::string& entry : m_FeatureClasses) {
    // An entry "0201Contours" gives "CONTOUR" here and keeps "0201" as its code.
    std::string d = entry.size() > 4 ? entry.substr(4, 7) : std::string();
    for (char& c : d) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (d == "CONTOUR") codes.push_back(entry.substr(0, 4));
  }
  m_FeatureClasses = codes;
  m_nFeatureClasses = static_cast<int32_t>(codes.size());
  if (codes.empty()) return m_nError = errNoContourClass;
  m_bReady = true;
  return 0;
}

bool CNTFIRContour::IsContourCode(const std::string& value) const {
  return std::find(m_FeatureClasses.begin(), m_FeatureClasses.end(), value) !=
         m_FeatureClasses.end();
}

int32_t CNTFIRContour::ReadNextContour(int32_t& pointCount, double& height) {
  if (!m_bReady) {
    pointCount = 0;
    height = 0;
    return 0;
  }
  return CNTFNIContour::ReadNextContour(pointCount, height);
}
