#pragma once
// What the terrain grid readers' fuzz targets share: the rows a header promises, allocated
// only while they fit the fuzzer's memory, and a walk over every node read.
#include "fuzz/support/fuzzsupport.h"
#include "terrain/inputs/convert/gridrows.h"

#include <cstdint>

namespace qvfuzz {

// Grids up to this many nodes are read into rows; a larger header is still read, but
// its rows would take the fuzzer's memory, not the reader's faults.
inline constexpr int64_t kMaxFuzzNodes = 1 << 16;

inline bool AllocateFuzzRows(CGridRows& rows, int64_t columns, int64_t rows_, int32_t storageType,
                             int64_t maxNodes = kMaxFuzzNodes) {
  if (columns < 1 || rows_ < 1 || columns * rows_ > maxNodes) return false;
  const bool made =
      rows.Allocate(static_cast<int32_t>(columns), static_cast<int32_t>(rows_), storageType, -999);
  QV_FUZZ_CHECK(made);
  return made;
}

inline volatile int64_t g_gridSink;

// Every node of the rows, as a caller would write them out; a 16-bit grid holds 16-bit values.
inline void WalkFuzzRows(const CGridRows& rows) {
  int64_t sum = 0;
  for (int32_t r = 0; r < rows.Rows(); ++r)
    for (int32_t c = 0; c < rows.Columns(); ++c) {
      const int32_t v = rows.Get(r, c);
      if (rows.StorageType() == 2) QV_FUZZ_CHECK(v >= -32768 && v <= 32767);
      sum += v;
    }
  g_gridSink = sum;
}

}  // namespace qvfuzz
