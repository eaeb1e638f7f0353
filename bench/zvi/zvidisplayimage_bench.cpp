// The display image that the ZVI view rebuilds on every paint: a result grid of counts
// coloured by the count groups, with the display circle and the fading, at window sizes.
//
// Flags (before Google Benchmark's own): --cells=N result cells across (401).
#include "zvi/zvidata.h"
#include "zvi/zvidisplayimage.h"

#include "foundation/images/dibworld.h"
#include "platform/messagebox.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>

namespace {

int g_cells = 401;

struct Scene {
  CZVIData run{nullptr};
  CZVIResultGrid grid;
  Scene() {
    run.Resolution = 50;
    run.CentreEast = run.CentreNorth = 10000;
    run.Radius = run.RadiusCalc = (g_cells / 2) * 50;
    run.West = run.South = run.CentreEast - run.Radius;
    run.East = run.North = run.CentreEast + run.Radius;
    run.Shape = 1;
    run.Decay = 40;
    run.Farms.resize(1);
    run.Farms[0].NoOfTurbines = 30;
    run.NoOfGroups = 4;
    for (int g = 0; g < 4; ++g)
      run.Groups[g] = {1 + 25 * g, 25 * (g + 1), 80, 0x3030C0u + 0x2000u * g};
    grid.columns = grid.rows = g_cells;
    grid.west = run.CentreEast - run.RadiusCalc - run.Resolution / 2;
    grid.south = grid.west;
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> value(0, 100);
    grid.cells.resize(static_cast<size_t>(g_cells) * g_cells);
    for (int16_t& c : grid.cells) c = static_cast<int16_t>(value(rng));
  }
};

void BM_DisplayImage(benchmark::State& state) {
  plat::ScopedScriptedMessages quiet;
  Scene s;
  CDIBWorld image;
  const int32_t width = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    BuildZVIDisplayImage(image, s.run, s.grid, s.run.West, s.run.South, s.run.East, s.run.North,
                         width, width * 3 / 4);
    benchmark::DoNotOptimize(image.GetBits());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(width) * (width * 3 / 4));
}
BENCHMARK(BM_DisplayImage)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--cells=", 8) == 0) g_cells = std::max(3, std::atoi(argv[i] + 8));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
