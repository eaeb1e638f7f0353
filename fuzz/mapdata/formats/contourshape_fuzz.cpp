// The contour readers behind their one shape: the format is recognised from the first
// bytes, then the input is opened as each stream format and read to its end.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "mapdata/formats/contourreader.h"

namespace {
volatile double g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  double sum = IdentifyContourFormat(bytes.substr(0, 512), "input.dxf");
  for (int32_t code : {1222, 1223, 1224, 1234, 1241, 1250}) {
    std::unique_ptr<CContourReader> reader = CreateContourReader(code);
    QV_FUZZ_CHECK(reader != nullptr);
    std::istringstream in(bytes);
    if (reader->Open(in) != 0) continue;
    ContourRecord c;
    // A record has points or ends the file; a small input holds few of them.
    for (int n = 0; n < 100000 && reader->ReadNext(c) == 0 && c.pointCount > 0; ++n) {
      QV_FUZZ_CHECK(c.x.size() >= static_cast<size_t>(c.pointCount) &&
                    c.y.size() >= static_cast<size_t>(c.pointCount));
      sum += c.value + c.x[0] + c.y[c.pointCount - 1];
    }
  }
  g_sink = sum;
  return 0;
}
