// Wind-flow result grids as the energy yield reads them: the axes of x, y, height and
// direction are loaded and the value for every direction looked up.
#include <cstdint>
#include <string>

#include "datadocs/settings/streamvel.h"
#include "fuzz/support/fuzzsupport.h"

namespace {
volatile double g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  CQvStreamVel flow;
  if (!flow.LoadGridFile(qvfuzz::WriteInput(data, size, "input.FTV"))) return 0;
  double sum = 0;
  for (float direction = -45; direction <= 405; direction += 15)
    sum += flow.GetValueForDirection(direction, 1);
  g_sink = sum;
  return 0;
}
