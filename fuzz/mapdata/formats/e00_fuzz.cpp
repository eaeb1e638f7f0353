// ArcInfo export files: arcs with their attribute table, the height chosen from it, read into a contour data set, walked and written again.
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "fuzz/terrain/contours/contourwalk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  qvfuzz::ReadContourFile(qvfuzz::WriteInput(data, size, "input.e00"), 1250);
  return 0;
}
