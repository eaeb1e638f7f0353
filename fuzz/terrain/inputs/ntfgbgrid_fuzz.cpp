// The Ordnance Survey NTF height grid of Great Britain: the headers, then every grid record
// placed into rows of the size the grid header gave.
#include "fuzz/terrain/inputs/gridfuzz.h"
#include "terrain/inputs/formats/ntfgbgrid.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CNTFGBGrid g;
  if (g.ReadHeader(&in) != 0) return 0;
  CGridRows rows;
  if (!qvfuzz::AllocateFuzzRows(rows, g.m_nGridColumns, g.m_nGridRows, 2)) return 0;
  int32_t count = 0;
  g.ReadData(rows, count);
  QV_FUZZ_CHECK(count >= 0);
  qvfuzz::WalkFuzzRows(rows);
  return 0;
}
