// The wake table (wake.dat in the program folder) read as the yield calculation reads it,
// then looked up over distances, thrusts and turbulences inside and beyond its axes.
#include <cmath>
#include <cstdint>

#include "designer/wake/qvyieldwake.h"
#include "fuzz/support/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  qvfuzz::WriteInput(data, size, "wake.dat");
  CQVYieldWake wake;
  wake.SetFolder(qvfuzz::Folder());
  if (!wake.ReadWakeTable()) {
    QV_FUZZ_CHECK(wake.GetWakeTable() == nullptr);
    return 0;
  }
  const float* table = wake.GetWakeTable();
  QV_FUZZ_CHECK(table != nullptr);
  volatile double sink = 0;
  const double distances[] = {0.0, 0.5, 1.0, 7.3, 99.9, 100.0, 250.0, -3.0, std::nan("")};
  for (double x : distances)
    for (double ct : {0.0, 0.3, 0.8, 1.2, 1.9, -1.0})
      for (double ti : {0.0, 0.07, 0.4, 0.9}) {
        const double d = CQVYieldWake::LookUpTable(table, x, ct, ti);
        QV_FUZZ_CHECK(!std::isfinite(x) || std::isfinite(d));
        sink = sink + d;
      }
  return 0;
}
