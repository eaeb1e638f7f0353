// The wind-aligned order is rebuilt for every wind direction of a yield run: measure it
// for layouts of a few dozen to a few thousand turbines over 360 directions.
#include "datadocs/layout/layout.h"

#include <benchmark/benchmark.h>

#include <random>

static void BM_WindAlignedAllDirections(benchmark::State& state) {
  CLayout g;
  g.SetSectionName("TURBINES");
  std::mt19937 rng(1);
  std::uniform_int_distribution<int32_t> pos(0, 20000);
  for (int64_t i = 0; i < state.range(0); ++i) g.AddLocation(pos(rng), pos(rng));
  for (auto _ : state) {
    for (int d = 0; d < 360; ++d) g.BuildWindAlignedList(static_cast<float>(d), 1000, 1000);
    benchmark::DoNotOptimize(g.GetWindAlignedList().data());
  }
  state.SetItemsProcessed(state.iterations() * 360 * state.range(0));
}
BENCHMARK(BM_WindAlignedAllDirections)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
