// The optimisation program's results listing, read as the view shows and prints it.
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "optimisation/placeresults.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  CQvPlaceResults r;
  QV_FUZZ_CHECK(ReadPlaceResults(qvfuzz::WriteInput(data, size, "input.WOX"), r));
  QV_FUZZ_CHECK(!r.lines.empty() || r.headerLines == 0);
  QV_FUZZ_CHECK(r.lines.empty() || r.headerLines == 4 || r.headerLines == 5);
  for (const std::string& line : r.lines) QV_FUZZ_CHECK(line.size() <= 520);
  return 0;
}
