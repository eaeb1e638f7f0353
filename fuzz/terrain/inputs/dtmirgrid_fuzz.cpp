// The DTM Ireland grid reader: the comment header, then the nodes placed by position.
#include "fuzz/terrain/inputs/gridfuzz.h"
#include "terrain/inputs/formats/dtmirgrid.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CDTMIRGrid g;
  if (g.ReadHeader(&in) != 0) return 0;
  CGridRows rows;
  if (!qvfuzz::AllocateFuzzRows(rows, g.m_nColumns, g.m_nRows, 2)) return 0;
  int32_t count = 0;
  g.ReadData(&in, rows, count);
  qvfuzz::WalkFuzzRows(rows);
  return 0;
}
