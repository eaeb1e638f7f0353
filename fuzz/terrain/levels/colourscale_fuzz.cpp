// Colour scale files: read, every colour looked up (and indices outside the table, which
// are clamped), then saved again.
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "terrain/levels/colourscale.h"

namespace {
volatile uint32_t g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  CColourScale scale;
  if (!scale.OpenDocument(qvfuzz::WriteInput(data, size, "input.QCS"))) return 0;
  QV_FUZZ_CHECK(size_t(scale.GetColourCount()) == scale.GetColours().size());
  uint32_t sum = 0;
  for (int32_t i = -1; i <= scale.GetColourCount(); ++i) sum += scale.GetColour(i);
  sum += scale.GetColour(scale.StartIndex) + scale.GetColour(scale.EndIndex);
  g_sink = sum;
  scale.OnSaveDocument(qvfuzz::Folder() + "/saved.QCS");
  return 0;
}
