// DXF drawings: the polylines, 3D polylines and meshes of the entities section, read into a contour data set, walked and written again.
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "fuzz/terrain/contours/contourwalk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  qvfuzz::ReadContourFile(qvfuzz::WriteInput(data, size, "input.dxf"), 1234);
  return 0;
}
