/*
 * Resets the state shared by the NTF height grid readers and turns a height into its stored form,
 * rounding only when transformed.
 */
#include "terrain/inputs/formats/ntfgrid.h"

#include "terrain/inputs/formats/gridreader.h"

CNTFGrid::~CNTFGrid() = default;

void CNTFGrid::StartHeader(std::istream* file) {
  Clear();
  m_active = 0;
  m_strTitle.clear();
  m_strTile.clear();
  m_pFile = file;
}

int32_t CNTFGrid::Stored(int16_t value) const {
  return m_Transform.on ? qvgrid::Round(m_Transform.Height(value)) : value;
}
