// The Ordnance Survey NTF height grid of Northern Ireland: the tiles merged by the header
// read, then the file read again with each tile placed at its offset.
#include "fuzz/terrain/inputs/gridfuzz.h"
#include "terrain/inputs/formats/ntfnigrid.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CNTFNIGrid g;
  if (g.ReadHeader(&in) != 0) return 0;
  CGridRows rows;
  if (!qvfuzz::AllocateFuzzRows(rows, g.m_nColumns, g.m_nRows, 2)) return 0;
  int32_t count = 0;
  g.ReadData(&in, rows, count);
  QV_FUZZ_CHECK(count >= 0);
  qvfuzz::WalkFuzzRows(rows);
  return 0;
}
