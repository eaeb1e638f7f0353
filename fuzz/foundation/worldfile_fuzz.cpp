// World files beside a small bitmap, opened with the image as the map views open
// georeferenced images; the world rectangle is then used to place points and rectangles.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/images/dibworld.h"
#include "fuzz/support/fuzzsupport.h"

namespace {

volatile double g_worldSink;

// The bitmap the world files belong to, written once.
const std::string& ImagePath() {
  static const std::string path = [] {
    const std::string p = qvfuzz::Folder() + "/map.bmp";
    CDIBWorld image;
    if (!image.CreateImage(24, 5, 4) || !image.SaveDIB(p)) std::abort();
    return p;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string& image = ImagePath();
  qvfuzz::WriteInput(data, size, "map.wld");
  CDIBWorld w;
  if (!w.OpenWithWorld(image)) return 0;
  double west = 0, north = 0, east = 0, south = 0;
  w.GetWorldEdges(&west, &north, &east, &south);
  int32_t x = w.m_x0CM, y = w.m_y1CM;
  w.WorldToPixel(&x, &y);
  int32_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
  w.WorldRectToPixels(west, north, east, south, &c0, &r0, &c1, &r1);
  w.WorldRectToPixels(-1e300, 1e300, 1e300, -1e300, &c0, &r0, &c1, &r1);
  g_worldSink = west + north + east + south + x + y + c0 + r0 + c1 + r1;
  return 0;
}
