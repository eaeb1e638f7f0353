// The ArcInfo ASCII grid reader: the header with its decimals scan, then the cells
// resampled into rows in metres and in hundredths, 16-bit and 32-bit.
#include "fuzz/terrain/inputs/gridfuzz.h"
#include "terrain/inputs/formats/arcgrid.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CArcGrid g;
  g.m_nQuiet = size % 2 ? 1 : 0;
  if (g.ReadHeader(&in) != 0) return 0;
  for (int32_t scale : {1, 100}) {
    const int32_t storage = scale == 1 ? 2 : 3;
    CGridRows rows;
    const int64_t nx = scale == 1 ? g.m_nColumns : g.m_nColumns100;
    const int64_t ny = scale == 1 ? g.m_nRows : g.m_nRows100;
    if (!qvfuzz::AllocateFuzzRows(rows, nx, ny, storage)) continue;
    int32_t count = 0;
    g.ReadData(&in, rows, scale, storage, count);
    qvfuzz::WalkFuzzRows(rows);
  }
  (void)g.GetTitle();
  return 0;
}
