// Tracing 20 levels through a 4000 x 4000 height grid, against gdal_contour on the same
// grid written as a GeoTIFF with the same (nudged) levels, timed in the same run.
#include "platform/paths.h"
#include "platform/process.h"
#include "terrain/levels/drawcontour.h"

#include <benchmark/benchmark.h>
#include <gdal.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSize = 4000;
constexpr int kLevels = 20;

// Counts what the tracing hands over, keeping nothing.
struct CountingOutput : ContourOutput {
  size_t lines = 0, points = 0;
  void Polyline(const ContourPoint*, size_t n) override {
    ++lines;
    points += n;
  }
};

struct BenchGrid {
  std::vector<float> values;
  std::vector<const void*> rows;
  ContourGrid grid;
  std::vector<double> levels;
  std::string tiff;

  BenchGrid() {
    values.resize(static_cast<size_t>(kSize) * kSize);
    float lo = 1e30f, hi = -1e30f;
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
    const double step = (hi - lo) / (kLevels + 1);
    for (int k = 1; k <= kLevels; ++k) levels.push_back(std::round(lo + k * step));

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
};

BenchGrid& Grid() {
  static BenchGrid g;
  return g;
}

double g_traceSeconds = 0, g_segmentSeconds = 0, g_gdalSeconds = 0;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void SetCounters(benchmark::State& state, double seconds, const CountingOutput& out) {
  const double cells = static_cast<double>(kSize - 1) * (kSize - 1);
  state.counters["cells/s"] =
      benchmark::Counter(cells * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["cell-levels/s"] =
      benchmark::Counter(cells * kLevels * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["lines"] = static_cast<double>(out.lines) / state.iterations();
  state.counters["points"] = static_cast<double>(out.points) / state.iterations();
  (void)seconds;
}

void BM_TraceLevels(benchmark::State& state) {
  BenchGrid& g = Grid();
  CountingOutput out;
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    CDrawContour dc;
    dc.m_bPumpMessages = 0;
    for (double level : g.levels) dc.TraceLevel(&out, g.grid, level);
    total += Seconds(t0);
  }
  g_traceSeconds = total / state.iterations();
  SetCounters(state, g_traceSeconds, out);
}
BENCHMARK(BM_TraceLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CellSegments(benchmark::State& state) {
  BenchGrid& g = Grid();
  CountingOutput out;
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    CDrawContour dc;
    dc.m_bPumpMessages = 0;
    dc.DrawGridSegments(&out, g.grid, g.levels.data(), kLevels);
    total += Seconds(t0);
  }
  g_segmentSeconds = total / state.iterations();
  SetCounters(state, g_segmentSeconds, out);
}
BENCHMARK(BM_CellSegments)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GdalContour(benchmark::State& state) {
  BenchGrid& g = Grid();
  std::vector<std::string> argv = {"gdal_contour", "-q", "-f", "Memory", "-fl"};
  for (double level : g.levels) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", NudgedLevel(level));
    argv.push_back(text);
  }
  argv.push_back(g.tiff);
  argv.push_back("lines");
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    plat::Process p;
    if (!p.Start(argv) || !p.Wait(-1) || p.ExitCode() != 0) {
      state.SkipWithError("gdal_contour did not run");
      return;
    }
    const double s = Seconds(t0);
    total += s;
    state.SetIterationTime(s);
  }
  g_gdalSeconds = total / state.iterations();
  const double cells = static_cast<double>(kSize - 1) * (kSize - 1);
  state.counters["cells/s"] =
      benchmark::Counter(cells * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GdalContour)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_gdalSeconds > 0) {
    std::printf("\n20 levels through %d x %d cells (gdal_contour includes reading the GeoTIFF):\n",
                kSize - 1, kSize - 1);
    if (g_traceSeconds > 0)
      std::printf("  traced lines:  %8.3f s, gdal_contour / tracing  = %.2f\n", g_traceSeconds,
                  g_gdalSeconds / g_traceSeconds);
    if (g_segmentSeconds > 0)
      std::printf("  cell segments: %8.3f s, gdal_contour / segments = %.2f\n", g_segmentSeconds,
                  g_gdalSeconds / g_segmentSeconds);
    std::printf("  gdal_contour:  %8.3f s\n", g_gdalSeconds);
  }
  return 0;
}
