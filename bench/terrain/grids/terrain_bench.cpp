// Value look-up, bilinear interpolation and resampling on 2000 x 2000 grids, the hot paths
// of the flow speed-up, the grid view and grid building. Throughput is printed per point.
#include "terrain/grids/griddata.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32_t kSize = 2000;
constexpr int32_t kSpacing = 25;  // metres
constexpr uint32_t kRead = CDAFile::modeRead | CDAFile::shareDenyWrite;

struct BenchFiles {
  std::filesystem::path dir;
  std::string source, target;

  BenchFiles() {
    dir =
        std::filesystem::temp_directory_path() / ("qv_terrain_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    source = (dir / "source.gth").string();
    target = (dir / "target.gth").string();
    Make(source, 0);
    Make(target, kSpacing / 2);
  }
  ~BenchFiles() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static void Make(const std::string& path, int32_t offset) {
    CGridData g;
    g.CreateGrid(path, "GTH2", 3, kSize, kSize, 1);
    const int32_t x1 = offset + kSpacing * (kSize - 1);
    g.SetXYZGrid(offset, offset, 1, x1, x1, 1, kSpacing, kSpacing, 1, kSize, kSize, 1, 1);
    g.Header().valueScale = 100;
    std::vector<int32_t> row(kSize);
    for (int32_t r = 1; r <= kSize; ++r) {
      for (int32_t c = 0; c < kSize; ++c)
        row[c] = static_cast<int32_t>(10000 + 5000 * std::sin(c * 0.01) * std::cos(r * 0.013));
      g.WriteRow(r, row.data());
    }
    g.CloseGrid(true);
  }
};

BenchFiles& Files() {
  static BenchFiles files;
  return files;
}

// The level of a grid held in memory, as a display holds it.
struct InMemory {
  std::vector<int32_t> values;
  std::vector<const void*> rows;
  explicit InMemory(CGridData& g) : values(static_cast<size_t>(kSize) * kSize), rows(kSize) {
    g.ReadLevel(values.data());
    for (int32_t r = 0; r < kSize; ++r) rows[r] = values.data() + static_cast<size_t>(r) * kSize;
    g.SetRowTable(rows.data());
  }
};

// One row of positions per iteration, rows taken in turn; fraction 0 looks up grid points.
void Sweep(benchmark::State& state, CGridData& g, double fraction) {
  int32_t r = 0;
  double sum = 0;
  for (auto _ : state) {
    const double y = (r + fraction) * kSpacing;
    for (int32_t c = 0; c < kSize - 1; ++c) sum += g.GetValueAt((c + fraction) * kSpacing, y);
    r = (r + 1) % (kSize - 1);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * (kSize - 1));
}

void BM_LookUpInMemory(benchmark::State& state) {
  CGridData g;
  g.OpenGrid(Files().source, {}, kRead);
  InMemory mem(g);
  Sweep(state, g, 0.0);
}
BENCHMARK(BM_LookUpInMemory);

void BM_InterpolateInMemory(benchmark::State& state) {
  CGridData g;
  g.OpenGrid(Files().source, {}, kRead);
  InMemory mem(g);
  Sweep(state, g, 0.37);
}
BENCHMARK(BM_InterpolateInMemory);

void BM_LookUpFromFile(benchmark::State& state) {
  CGridData g;
  g.OpenGrid(Files().source, {}, kRead);
  Sweep(state, g, 0.0);
}
BENCHMARK(BM_LookUpFromFile);

void BM_InterpolateFromFile(benchmark::State& state) {
  CGridData g;
  g.OpenGrid(Files().source, {}, kRead);
  Sweep(state, g, 0.37);
}
BENCHMARK(BM_InterpolateFromFile);

// Scattered positions from the file: every look-up may need two rows read.
void BM_InterpolateScatteredFromFile(benchmark::State& state) {
  CGridData g;
  g.OpenGrid(Files().source, {}, kRead);
  uint32_t seed = 12345;
  double sum = 0;
  for (auto _ : state) {
    seed = seed * 1103515245u + 12345u;
    const double x = (seed >> 8) % ((kSize - 1) * 100) * (kSpacing / 100.0);
    seed = seed * 1103515245u + 12345u;
    const double y = (seed >> 8) % ((kSize - 1) * 100) * (kSpacing / 100.0);
    sum += g.GetValueAt(x, y);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InterpolateScatteredFromFile);

void BM_ResampleGrid(benchmark::State& state) {
  CGridData source;
  source.OpenGrid(Files().source, {}, kRead);
  CGridData target;
  target.OpenGrid(Files().target, {}, CDAFile::modeReadWrite | CDAFile::shareExclusive);
  for (auto _ : state) benchmark::DoNotOptimize(target.ResampleFrom(source));
  state.SetItemsProcessed(state.iterations() * int64_t{kSize} * kSize);
  state.SetBytesProcessed(state.iterations() * int64_t{kSize} * kSize * 4 * 2);
}
BENCHMARK(BM_ResampleGrid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
