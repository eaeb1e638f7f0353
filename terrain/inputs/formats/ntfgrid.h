#pragma once
// What the two NTF height grid readers share: the title and tile they report, the active
// flag, and the stored form of a height.
#include "mapdata/formats/ntformat.h"

#include <cstdint>
#include <istream>
#include <string>

class CNTFGrid : public CNTFormat {
 public:
  ~CNTFGrid() override;

  std::string m_strTitle;
  std::string m_strTile;
  int32_t m_active = 0;

 protected:
  // Forgets the last file and starts reading this one from its current position.
  void StartHeader(std::istream* file);
  // A height in metres as stored: with the transformation on, round((h + offset) x scale).
  int32_t Stored(int16_t value) const;
};
