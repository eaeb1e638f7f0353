#pragma once
// Reads a contour file into a contour data set as the contour programs do, then walks every
// contour and point, and writes the set again in the suite's own form (the conversions do).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "mapdata/formats/arcattributechoice.h"
#include "mapdata/formats/textoutput.h"
#include "terrain/contours/mapcondata.h"

namespace qvfuzz {

inline volatile double g_contourSink;

// The height attribute asked for by the E00 and shapefile imports: the last one offered.
inline void ChooseLastAttribute() {
  static const bool done = [] {
    SetArcAttributeChooser(
        [](const ArcAttributeChoiceRequest& r) -> std::optional<int32_t> { return r.count; });
    return true;
  }();
  (void)done;
}

inline void WalkContourSet(const CMapConData& set) {
  double sum = set.m_dLowLevel + set.m_dHighLevel + set.m_nWest + set.m_nNorth;
  for (int i = 0; i < set.GetCount(); ++i) {
    const CMapContour* c = set.GetContour(static_cast<size_t>(i));
    QV_FUZZ_CHECK(c != nullptr);
    QV_FUZZ_CHECK(c->m_nPoints >= 0);
    const size_t n = static_cast<size_t>(c->m_nPoints);
    QV_FUZZ_CHECK(c->m_Eastings.size() >= n && c->m_Northings.size() >= n);
    for (size_t k = 0; k < n; ++k) sum += c->m_Eastings[k] + c->m_Northings[k];
    sum += c->m_dValue + c->m_dValue2 + c->m_dMinEasting + c->m_dMaxNorthing;
  }
  g_contourSink = sum;
}

// Reads the file in the format, walks it and writes it out; the read's result.
inline int32_t ReadContourFile(const std::string& path, int32_t format, int32_t dataType = 1,
                               int32_t contourType = 1) {
  ChooseLastAttribute();
  CMapConData set;
  set.m_nDataType = dataType;
  set.m_nContourType = contourType;
  const int32_t got = set.ReadFile(path, format, false, 0, 0);
  if (got < 0) return got;
  QV_FUZZ_CHECK(got <= set.GetCount());
  WalkContourSet(set);
  if (set.GetCount() > 0) {
    CStringOutput out;
    set.WriteContourFile(out, 0);
  }
  return got;
}

}  // namespace qvfuzz
