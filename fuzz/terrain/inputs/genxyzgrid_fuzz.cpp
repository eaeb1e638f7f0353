// Feeds the generic XYZ grid reader delimited fields and fixed character columns, with and
// without its questions, at the point spacing of its starting inputs. Whatever header
// reads is then read into rows, once in metres and once in hundredths.
#include "fuzz/terrain/inputs/gridfuzz.h"
#include "terrain/inputs/formats/gengrid.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int32_t fixed : {0, 1})
    for (double spacing : {50.0, 12.5}) {
      CGenGrid g;
      g.m_dSpacing = g.m_dSpacing2 = spacing;
      g.m_nQuiet = fixed;
      g.m_nFixedColumns = fixed;
      if (fixed) {
        g.m_nEastField = 1, g.m_nEastLast = 10;
        g.m_nNorthField = 11, g.m_nNorthLast = 20;
        g.m_nValueField = 21, g.m_nValueLast = 30;
        g.m_nHeaderLines = 1, g.m_nTitleLine = 1;
        g.m_nRoughness = 1;
      }
      std::istringstream in(text);
      if (g.ReadHeader(&in) != 0) continue;
      for (int32_t scale : {1, 100}) {
        CGridRows rows;
        const int64_t nx = scale == 1 ? g.m_nColumns : g.m_nColumns100;
        const int64_t ny = scale == 1 ? g.m_nRows : g.m_nRows100;
        if (!qvfuzz::AllocateFuzzRows(rows, nx, ny, g.m_nStorageType)) continue;
        int32_t count = 0;
        if (g.ReadData(&in, rows, scale, g.m_nStorageType, count) == 0) QV_FUZZ_CHECK(count >= 0);
        qvfuzz::WalkFuzzRows(rows);
      }
      (void)g.GetTitle();
    }
  return 0;
}
