// Shapefiles: the input holds the .shp, .shx and .dbf files one after another (split at a
// marker line), written beside each other and read into a contour data set with the height
// chosen from the attribute table; then walked and written again.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support/fuzzsupport.h"
#include "fuzz/terrain/contours/contourwalk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::string path = qvfuzz::WriteInput(qvfuzz::Part(all, 0, 3), "input.shp");
  qvfuzz::WriteInput(qvfuzz::Part(all, 1, 3), "input.shx");
  qvfuzz::WriteInput(qvfuzz::Part(all, 2, 3), "input.dbf");
  qvfuzz::ReadContourFile(path, 1251);
  return 0;
}
