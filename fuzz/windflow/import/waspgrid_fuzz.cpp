// The WAsP resource-grid reader (WRG and RSF): the header, then every sector, the first
// passes parsing the text and the later ones reading the sector cache back.
#include "fuzz/support/fuzzsupport.h"
#include "windflow/import/waspgrid.h"

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CQVWaspRSFGrid g;
  if (g.ReadHeader(&in, true) != 0) return 0;
  QV_FUZZ_CHECK(g.m_nx >= 2 && g.m_ny >= 2 && g.m_nSectors >= 1 && g.m_nSectors <= 36);
  const int64_t points = int64_t{g.m_nx} * g.m_ny;
  if (points > (1 << 16)) return 0;
  std::vector<float> plane(static_cast<size_t>(points));
  // A small memory limit sends every other input's cache to a work file.
  CQVWaspSectorCache cache;
  if (cache.Begin(points, g.m_nSectors, (size % 2) ? 0 : CQVWaspSectorCache::kMemoryLimit) != 0) return 0;
  g.m_bCapture = true;
  volatile double sink = 0;
  for (int32_t s = 1; s <= g.m_nSectors; ++s) {
    if (g.ReadSector(&in, &cache, plane.data(), s) != 0) break;
    for (float v : plane) sink = sink + v;
  }
  QV_FUZZ_CHECK(g.m_nCaptured <= 4);
  (void)g.ZeroVelocityReport();
  return 0;
}
