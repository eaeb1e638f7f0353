// Boundaries applied to an N x N 16-bit plane held in memory, as the grid viewer applies
// them after loading: 400 closed boundaries of 64 points (quarry-like rings, some
// overlapping) spread over the grid, in set and in add mode.
//   heightmod_bench [--size=N] [benchmark options]   (N points a side, 4000 by default)
#include "gridviewer/heightmodification.h"

#include "terrain/contours/mapconlist.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times ApplyHeightModification on a generated square plane, once in set and once in add mode.
// main settles g_size before the benchmarks run; BM_Apply then builds the boundaries once and a
// new Plane for each iteration. Plane owns the heights and axes, while its rows member only points
// into them.
constexpr double kSpacing = 25;
int32_t g_size = 4000;

struct Plane {
  std::vector<std::vector<int16_t>> values;
  std::vector<void*> table;
  std::vector<float> axis;
  HeightModRows rows;
  explicit Plane(int32_t n) : values(size_t(n), std::vector<int16_t>(size_t(n))), axis(size_t(n)) {
    for (int32_t j = 0; j < n; ++j) {
      for (int32_t i = 0; i < n; ++i)
        values[size_t(j)][size_t(i)] = int16_t(1000 + (i * 7 + j * 3) % 500);
      // The row buffers are already at their final size, so these pointers stay valid while the
      // plane lives.
      table.push_back(values[size_t(j)].data());
      axis[size_t(j)] = float(kSpacing * j);
    }
    rows.dataType = 2;
    rows.rows = table.data();
    rows.nx = rows.ny = n;
    rows.xAxis = rows.yAxis = axis.data();
    rows.valueFactor = 10;
    // The no-data test is switched on although no point is a hole: the heights run from 1000 to
    // 1499.
    rows.hasNoData = true;
    const int16_t hole = -9990;
    std::memcpy(rows.rawNoData, &hole, sizeof hole);
  }
};

void MakeBoundaries(CMapConList& set, int32_t n) {
  set.m_nDataType = CMapConList::dtBoundary;
  set.m_nContourType = CMapConList::ctRegion;
  const double extent = kSpacing * (n - 1);
  for (int k = 0; k < 400; ++k) {
    // Stepping by an irrational fraction and keeping the remainder scatters the centres without a
    // random generator, so every run gets the same rings. For k = 0, 1, 2 cx lies at 0.137, 0.755
    // and 0.373 of the extent.
    const double cx = extent * std::fmod(0.137 + k * 0.6180339887, 1.0);
    const double cy = extent * std::fmod(0.311 + k * 0.4142135623, 1.0);
    const double r = extent * (0.01 + 0.02 * std::fmod(k * 0.271, 1.0));
    auto c = std::make_unique<CMapContour>(0.0, 5.0 + k % 13, 64, CMapConList::ctRegion);
    for (int p = 0; p < 64; ++p) {
      // The radius swings by a fifth in five lobes, and k shifts the phase so that the rings
      // differ. The first point is not repeated at the end.
      const double a = 2 * M_PI * p / 64, wobble = 1 + 0.2 * std::sin(5 * a + k);
      c->m_Eastings.push_back(cx + r * wobble * std::cos(a));
      c->m_Northings.push_back(cy + r * wobble * std::sin(a));
    }
    // The extents come from the points, so this follows the last of them.
    c->CalcExtents();
    set.AddContour(std::move(c));
  }
}

void BM_Apply(benchmark::State& state) {
  const int32_t mode = static_cast<int32_t>(state.range(0));
  CMapConList set;
  MakeBoundaries(set, g_size);
  int64_t changed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Applying the boundaries changes the heights in place, so each iteration needs an untouched
    // plane; it is built with the clock stopped.
    Plane plane(g_size);
    state.ResumeTiming();
    changed = ApplyHeightModification(set, mode, false, plane.rows);
    benchmark::DoNotOptimize(changed);
  }
  state.counters["points"] = double(g_size) * g_size;
  state.counters["changed"] = double(changed);
  state.SetLabel(mode == kHeightModSet ? "set" : "add");
}
// Registered before main starts, but g_size is read only when the benchmark runs, so --size still
// takes effect.
BENCHMARK(BM_Apply)->Arg(kHeightModSet)->Arg(kHeightModAdd)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--size=", 7) == 0)
      g_size = std::max(2, std::atoi(argv[i] + 7));
    else
      rest.push_back(argv[i]);
  }
  int argsLeft = static_cast<int>(rest.size());
  benchmark::Initialize(&argsLeft, rest.data());
  std::printf("%d x %d points at %.0f m, 400 boundaries of 64 points\n", g_size, g_size, kSpacing);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
