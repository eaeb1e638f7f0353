// The arbitrary XYZ reader: every point held, scan lines and spacing found, the hull's
// nodes interpolated on the calling thread (all cores give the same rows).
#include "fuzz/terrain/inputs/gridfuzz.h"
#include "terrain/inputs/formats/arbgrid.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int32_t quiet : {1, 0}) {
    CArbGrid g;
    g.m_nQuiet = quiet;
    g.m_nThreads = 1;
    g.m_nRoughness = quiet ? 0 : 1;
    std::istringstream in(text);
    if (g.ReadHeader(&in) != 0) continue;
    QV_FUZZ_CHECK(g.m_nPointCount == static_cast<int32_t>(g.m_Points.size()));
    QV_FUZZ_CHECK(!g.m_LineEnds.empty() && g.m_LineEnds.back() == g.m_nPointCount);
    CGridRows rows;
    // Every node searches the points near it: fewer nodes keep each run short.
    if (!qvfuzz::AllocateFuzzRows(rows, g.m_nColumns, g.m_nRows, 2, 1 << 14)) continue;
    g.ReadData(rows);
    qvfuzz::WalkFuzzRows(rows);
  }
  return 0;
}
