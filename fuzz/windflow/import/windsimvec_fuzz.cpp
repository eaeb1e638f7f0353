// The WindSim velocity file: the speeds of a small grid whose size the input's first two
// bytes give, then their resampling onto a grid beyond the data on every side.
#include "fuzz/support/fuzzsupport.h"
#include "windflow/import/fieldgrid.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  if (size < 2) return 0;
  const int32_t nx = 2 + data[0] % 40, ny = 2 + data[1] % 40;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 2, size - 2));
  std::vector<double> xs(static_cast<size_t>(nx)), ys(static_cast<size_t>(ny));
  for (int32_t i = 0; i < nx; ++i) xs[static_cast<size_t>(i)] = 1000.0 + 25.0 * i + (i % 3);
  for (int32_t j = 0; j < ny; ++j) ys[static_cast<size_t>(j)] = 5000.0 - 30.0 * j;
  CQVWindSim v;
  if (!v.ReadVelocities(&in, nx, ny, xs.data(), ys.data())) return 0;
  QV_FUZZ_CHECK(v.m_pSpeed.size() == static_cast<size_t>(nx) * ny + 1);
  std::vector<float> out(20 * 20);
  v.InterpolateToGrid(20, 20, 950, 3800, 70, 70, out.data());
  volatile float sink = 0;
  for (float s : out) sink = sink + s;
  return 0;
}
