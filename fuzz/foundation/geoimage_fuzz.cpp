// Background map images opened as the map view and the archive builder open them: the
// bands and palette are classified, the image probed, and the rows of a small image read
// as one band and as red, green and blue with the colours counted.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/images/geoimage.h"
#include "foundation/images/palette.h"
#include "fuzz/support/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string path = qvfuzz::WriteInput(data, size, "input.tif");
  qvma::GeoImage image;
  int32_t width = 0, height = 0, bits = 0;
  image.ProbeImage(path, &width, &height, &bits);
  if (!image.OpenImage(path)) return 0;
  QV_FUZZ_CHECK(image.m_width > 0 && image.m_height > 0 && image.m_bandCount > 0);
  // Rows are read only for an image of a size a small input could describe.
  if (int64_t{image.m_width} * image.m_height > (int64_t{1} << 20) || image.m_width > 4096)
    return 0;
  const int32_t w = image.m_width, rows = std::min(image.m_height, 16);
  std::vector<uint8_t> band(static_cast<size_t>(w) * rows);
  image.ReadScanLines(0, rows, w, band.data());
  smrt::ref_ptr<qvma::Palette> counter = new qvma::Palette;
  counter->ClearHistogram();
  image.SetColourCounter(counter.get());
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * 3 * rows);
  image.ReadScanLines123(0, rows, w * 3, rgb.data(), true);
  image.CountColours(counter.get());
  image.SetColourCounter(nullptr);
  return 0;
}
