// Error-number files ("#define SYMBOL number // text") as every program loads them from
// its program folder: the texts are loaded and a message is built for each number.
#include <cstdint>
#include <string>

#include "foundation/errors/errorbase.h"
#include "fuzz/support/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  qv::ErrorBase texts;
  if (!texts.LoadFile(qvfuzz::WriteInput(data, size, "ErrorNumber.h"))) return 0;
  const int64_t first = texts.GetMinNumber(), last = texts.GetMaxNumber();
  // The range is walked only where a file of this size can fill it.
  if (texts.GetTextCount() > 0 && last - first < 4096)
    for (int64_t n = first; n <= last; ++n) {
      qv::ErrorBase e;
      e.SetError(static_cast<int32_t>(n), "subject", "where");
      QV_FUZZ_CHECK(!e.BuildMessage(&texts).empty());
    }
  return 0;
}
