// NTF contour transfers, read by each of the three national readers (Great Britain,
// Northern Ireland, Ireland) into a contour data set, walked and written again. A reader
// that asks for the next volume is told there is none.
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "fuzz/terrain/contours/contourwalk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string path = qvfuzz::WriteInput(data, size, "input.ntf");
  for (int32_t format : {1222, 1223, 1224}) qvfuzz::ReadContourFile(path, format);
  return 0;
}
