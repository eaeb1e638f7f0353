// WAsP map files, read as heights and as roughness lines into a contour data set, walked
// and written again.
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "fuzz/terrain/contours/contourwalk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string path = qvfuzz::WriteInput(data, size, "input.map");
  for (int32_t dataType : {1, 2}) qvfuzz::ReadContourFile(path, 1241, dataType);
  return 0;
}
