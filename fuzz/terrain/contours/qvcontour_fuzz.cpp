// The suite's own contour files, in the counted and the "-1"-marker forms, and the generic
// and column files read through the same data set; each walked and written again.
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "fuzz/terrain/contours/contourwalk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string path = qvfuzz::WriteInput(data, size, "input.con");
  qvfuzz::ReadContourFile(path, 1201);
  qvfuzz::ReadContourFile(path, 1211);
  qvfuzz::ReadContourFile(path, 1242);
  qvfuzz::ReadContourFile(path, 1243, 2);
  return 0;
}
