// NTF transfers that go on in a second file: the first volume's end record announces
// another, the user says yes and picks the second file, and reading goes on there. The input
// holds both volumes; each national reader reads them into a contour data set, walks it and
// writes it again.
#include "fuzz/support/fuzzsupport.h"
#include "fuzz/terrain/contours/contourwalk.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::string first = qvfuzz::WriteInput(qvfuzz::Part(all, 0, 2), "volume1.ntf");
  const std::string second = qvfuzz::WriteInput(qvfuzz::Part(all, 1, 2), "volume2.ntf");
  for (int32_t format : {1222, 1223, 1224}) {
    qvfuzz::OfferChoice(second);
    qvfuzz::ReadContourFile(first, format);
  }
  qvfuzz::OfferChoice({});
  return 0;
}
