// Contour lines through a 4000 x 4000 height grid at 20 and 100 levels: traced lines and
// cell segments on one core and on every core, and the plain walk that scans every cell
// for each level, against gdal_contour on the same grid written as a GeoTIFF with the same
// (nudged) levels, all in one run. The reading of the GeoTIFF counts on both sides: each
// run of ours first reads the file through GDAL, as gdal_contour does.
#include "platform/paths.h"
#include "platform/process.h"
#include "terrain/levels/drawcontour.h"

#include <benchmark/benchmark.h>
#include <gdal.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int32_t kSize = 4000;

// Counts what the tracing hands over, keeping nothing.
struct CountingOutput : ContourOutput {
  size_t lines = 0, points = 0, pumps = 0;
  void Polyline(const ContourPoint*, size_t n) override {
    ++lines;
    points += n;
  }
  void PumpMessages() override { ++pumps; }
};

struct BenchGrid {
  std::vector<float> values;
  std::vector<const void*> rows;
  ContourGrid grid;
  float lo = 1e30f, hi = -1e30f;
  std::string tiff;

  BenchGrid() {
    values.resize(static_cast<size_t>(kSize) * kSize);
    for (int32_t j = 0; j < kSize; ++j)
      for (int32_t i = 0; i < kSize; ++i) {
        const double x = i, y = j;
        const float h =
            static_cast<float>(300 + 150 * std::sin(x / 310) * std::cos(y / 420) +
                               40 * std::sin(x / 70 + y / 95) + 8 * std::cos(x / 13 - y / 17));
        values[static_cast<size_t>(j) * kSize + i] = h;
        lo = std::min(lo, h);
        hi = std::max(hi, h);
      }
    for (int32_t j = 0; j < kSize; ++j) rows.push_back(&values[static_cast<size_t>(j) * kSize]);
    grid.valueType = 4;
    grid.rows = rows.data();
    grid.nc = grid.nr = kSize;
    grid.x0 = 0;
    grid.y0 = 0;
    grid.x1 = grid.y1 = (kSize - 1) * 25.0;  // 25 m cells

    GDALAllRegister();
    tiff = plat::JoinPath(plat::TempFolder(), "qv_contour_bench.tif");
    GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), tiff.c_str(), kSize, kSize, 1,
                                 GDT_Float32, nullptr);
    double gt[6] = {-12.5, 25, 0, grid.y1 + 12.5, 0, -25};
    GDALSetGeoTransform(ds, gt);
    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    for (int32_t k = 0; k < kSize; ++k)
      if (GDALRasterIO(band, GF_Write, 0, k, kSize, 1,
                       &values[static_cast<size_t>(kSize - 1 - k) * kSize], kSize, 1, GDT_Float32,
                       0, 0) != CE_None)
        std::fprintf(stderr, "could not write %s\n", tiff.c_str());
    GDALClose(ds);
  }
  ~BenchGrid() { plat::RemoveFile(tiff); }

  std::vector<double> Levels(int count) const {
    std::vector<double> levels;
    const double step = (hi - lo) / (count + 1);
    for (int k = 1; k <= count; ++k) levels.push_back(std::round(lo + k * step));
    return levels;
  }

  // Reads the GeoTIFF back into the grid's rows (north row first in the file).
  bool Read() {
    GDALDatasetH ds = GDALOpen(tiff.c_str(), GA_ReadOnly);
    if (!ds) return false;
    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    bool ok = true;
    for (int32_t k = 0; k < kSize && ok; ++k)
      ok = GDALRasterIO(band, GF_Read, 0, k, kSize, 1,
                        &values[static_cast<size_t>(kSize - 1 - k) * kSize], kSize, 1, GDT_Float32,
                        0, 0) == CE_None;
    GDALClose(ds);
    return ok;
  }
};

BenchGrid& Grid() {
  static BenchGrid g;
  return g;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The best and worst seconds of each method and level count, and the read time.
struct Timing {
  double best = 1e30, worst = 0, read = 0;
  int runs = 0;
  void Add(double s) {
    best = std::min(best, s);
    worst = std::max(worst, s);
    ++runs;
  }
};
std::map<std::string, std::map<int, Timing>> g_times;

enum Method { kTraced, kPlainWalk, kSegments };

// Heap in use and its peak, counted by this program's own operator new and delete while
// g_counting is set (counting slows threads that allocate, so timed runs go uncounted).
std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_heap{0}, g_heapPeak{0};

// Sets the peak back to what is in use now; returns that.
int64_t ResetPeak() {
  const int64_t now = g_heap.load();
  g_heapPeak.store(now);
  return now;
}
std::map<std::string, double> g_peak;

void BM_Contours(benchmark::State& state, Method method, const char* name) {
  BenchGrid& g = Grid();
  const int count = static_cast<int>(state.range(0));
  const int32_t threads = static_cast<int32_t>(state.range(1));
  const std::vector<double> levels = g.Levels(count);
  CountingOutput out;
  Timing& timing = g_times[name][count];
  auto draw = [&] {
    CDrawContour dc;
    dc.m_bPumpMessages = 1;
    dc.m_nThreads = threads;
    switch (method) {
      case kTraced:
        dc.TraceLevels(&out, g.grid, levels.data(), count);
        break;
      case kPlainWalk:
        dc.m_bFullScan = 1;
        dc.TraceLevels(&out, g.grid, levels.data(), count);
        break;
      case kSegments:
        dc.DrawGridSegments(&out, g.grid, levels.data(), count);
        break;
    }
  };
  for (auto _ : state) {
    out = CountingOutput();
    const auto t0 = std::chrono::steady_clock::now();
    if (!g.Read()) {
      state.SkipWithError("could not read the GeoTIFF");
      return;
    }
    const double read = Seconds(t0);
    draw();
    const double s = Seconds(t0);
    state.SetIterationTime(s);
    timing.Add(s);
    timing.read = read;
  }
  // The heap the drawing takes at its peak beyond the grid, in one more call.
  out = CountingOutput();
  g_counting = true;
  const int64_t base = ResetPeak();
  draw();
  const double peak = static_cast<double>(g_heapPeak.load() - base) / (1 << 20);
  g_counting = false;
  g_peak[std::string(name) + " " + std::to_string(count)] = peak;
  const double cells = static_cast<double>(kSize - 1) * (kSize - 1);
  state.counters["cell-levels/s"] =
      benchmark::Counter(cells * count * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["lines"] = static_cast<double>(out.lines);
  state.counters["points"] = static_cast<double>(out.points);
  state.counters["pumps"] = static_cast<double>(out.pumps);
}

void BM_GdalContour(benchmark::State& state) {
  BenchGrid& g = Grid();
  const int count = static_cast<int>(state.range(0));
  std::vector<std::string> argv = {"gdal_contour", "-q", "-f", "Memory", "-fl"};
  for (double level : g.Levels(count)) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", NudgedLevel(level));
    argv.push_back(text);
  }
  argv.push_back(g.tiff);
  argv.push_back("lines");
  Timing& timing = g_times["gdal_contour"][count];
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    plat::Process p;
    if (!p.Start(argv) || !p.Wait(-1) || p.ExitCode() != 0) {
      state.SkipWithError("gdal_contour did not run");
      return;
    }
    const double s = Seconds(t0);
    state.SetIterationTime(s);
    timing.Add(s);
  }
}

const int32_t kAll = 0;  // every core

BENCHMARK_CAPTURE(BM_Contours, traced_one_core, kTraced, "traced lines, 1 core")
    ->Args({20, 1})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Contours, traced_every_core, kTraced, "traced lines, every core")
    ->Args({20, kAll})
    ->Args({100, kAll})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Contours, plain_walk, kPlainWalk, "plain walk, 1 core")
    ->Args({20, 1})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Contours, cell_segments_one_core, kSegments, "cell segments, 1 core")
    ->Args({20, 1})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Contours, cell_segments_every_core, kSegments, "cell segments, every core")
    ->Args({20, kAll})
    ->Args({100, kAll})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK(BM_GdalContour)
    ->Arg(20)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

}  // namespace

// Kept out of line: the compiler would otherwise see the blocks of new reach free.
[[gnu::noinline]] void* operator new(size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  if (!g_counting.load(std::memory_order_relaxed)) return p;
  const int64_t now = g_heap += static_cast<int64_t>(malloc_usable_size(p));
  int64_t peak = g_heapPeak.load();
  while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
  }
  return p;
}

[[gnu::noinline]] void operator delete(void* p) noexcept {
  if (!p) return;
  if (g_counting.load(std::memory_order_relaxed)) g_heap -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}

void operator delete(void* p, size_t) noexcept { operator delete(p); }

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n%d x %d cells on %u cores; every time includes reading the GeoTIFF (ours "
              "through GDAL, %.3f s of it); best of the runs (worst in brackets):\n",
              kSize - 1, kSize - 1, std::max(1u, std::thread::hardware_concurrency()),
              g_times.count("traced lines, 1 core") ? g_times["traced lines, 1 core"][20].read
                                                      : 0.0);
  const auto gdal = g_times.find("gdal_contour");
  for (int count : {20, 100}) {
    const Timing* ref = nullptr;
    if (gdal != g_times.end() && gdal->second.count(count)) ref = &gdal->second.at(count);
    for (const auto& [name, byCount] : g_times) {
      const auto it = byCount.find(count);
      if (it == byCount.end() || it->second.runs == 0) continue;
      const Timing& t = it->second;
      std::printf("  %3d levels, %-26s %8.3f s (%.3f, %d runs)", count, name.c_str(), t.best,
                  t.worst, t.runs);
      if (ref && name != "gdal_contour") std::printf("  gdal_contour / ours = %6.2f", ref->best / t.best);
      const auto peak = g_peak.find(name + " " + std::to_string(count));
      // The heap the drawing took at its peak, beyond the grid and the output.
      if (peak != g_peak.end()) std::printf("  heap %.1f MiB", peak->second);
      std::printf("\n");
    }
  }
  return 0;
}
