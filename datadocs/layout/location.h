#pragma once
// One record of a layout group: position, ident, label, data file and the objects it
// carries (a house's windows and noise receiver, a text-box record's text box).
#include <cstdint>
#include <string>

#include "datadocs/layout/qvobjectlist.h"

struct CLocationRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const CLocationRect&) const = default;
};

class CLocation {
public:
  CLocation(int32_t easting, int32_t northing, int32_t type, int32_t ident,
            const std::string& label = {})
      : m_nEasting(easting), m_nNorthing(northing), m_nType(type), m_nIdent(ident),
        m_strLabel(label) {}
  CLocation(const CLocation&) = delete;
  CLocation& operator=(const CLocation&) = delete;

  int32_t m_nEasting = 0;   // whole metres
  int32_t m_nNorthing = 0;
  int32_t m_nAltitude = 0;  // metres
  int32_t m_nHeight = 0;    // hub or object height, metres
  int32_t m_nType = 0;      // the code of the group that holds the record
  int32_t m_nIdent = 0;     // positive; negative only during click renumbering
  int32_t m_nOldIdent = 0;  // ident before renumbering; negative: renumbered by clicks
  std::string m_strLabel;
  std::string m_strFile;    // absolute or relative to the group's folder
  CQVObjectList m_objectList;
  CLocationRect m_rect;     // drawn extent relative to the position (text boxes)
};
