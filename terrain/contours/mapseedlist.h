#pragma once
// Roughness seeds of a roughness column file: points that each lie inside one region and
// name its roughness class, followed by the table of class roughness lengths. The list
// reads both from the open file right after the region boundary lines.
#include "mapdata/formats/contourtransform.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

class CMapSeed {
 public:
  CMapSeed(int32_t roughnessClass, int32_t easting, int32_t northing)
      : m_nClass(roughnessClass), m_nEasting(easting), m_nNorthing(northing) {}
  virtual ~CMapSeed() = default;

  int32_t m_nClass = 0;
  double m_dValue = 0.0;  // the class's roughness, 0 until the class table is read
  int32_t m_nEasting = 0;
  int32_t m_nNorthing = 0;
};

class CMapSeedList {
 public:
  enum : int32_t { maxClasses = 100 };

  CMapSeedList();
  virtual ~CMapSeedList();
  CMapSeedList(const CMapSeedList&) = delete;
  CMapSeedList& operator=(const CMapSeedList&) = delete;

  void Clear();
  // Reads seed lines up to one whose first number is negative, then up to 100 class
  // lines to the end of the file, and gives every seed its class's roughness. Returns
  // the number of seeds, or -1 after a message box (no seeds, no classes, a roughness not
  // above 0, more than 100 classes, a seed whose class has no roughness). Blank lines
  // are passed over.
  int32_t ReadSeeds(std::istream& file);

  int GetCount() const { return static_cast<int>(m_Seeds.size()); }
  const CMapSeed* GetSeed(size_t i) const {
    return i < m_Seeds.size() ? m_Seeds[i].get() : nullptr;
  }

  int32_t m_nSeeds = 0;
  std::string m_strTitle;
  std::vector<std::unique_ptr<CMapSeed>> m_Seeds;
  ContourTransform m_Transform;
  CMapSeed* m_pCurrent = nullptr;
};
