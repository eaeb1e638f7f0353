// An archive tile's PNG stream, decoded from memory in each of the layouts the archive code
// asks for (palette expanded or not, rows top-down or not, blue first or not); every byte
// of the decoded pixels is read.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "mapdata/archive/imageiopng.h"
#include "mapdata/archive/maparchiveimage.h"

namespace {
volatile uint32_t g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  uint32_t sum = 0;
  for (int layout = 0; layout < 4; ++layout) {
    qvma::SetPNGOptionList(layout & 1, layout == 3, layout & 2, layout & 1, layout == 2 ? 255 : 0,
                           layout == 1 ? 1 : 4);
    smrt::ref_ptr<qvma::ImageIOPNG> io = new qvma::ImageIOPNG;
    std::istringstream in(bytes);
    smrt::ref_ptr<qvma::MapArchiveImage> image = io->ReadPNG(in, nullptr, 0);
    if (!image) continue;
    QV_FUZZ_CHECK(image->m_pData || image->DataBytes() == 0);
    for (size_t i = 0; i < image->DataBytes(); ++i) sum += image->m_pData[i];
    if (!layout) {
      std::ostringstream out;
      io->WritePNG(out, image.get());
    }
  }
  g_sink = sum;
  return 0;
}
