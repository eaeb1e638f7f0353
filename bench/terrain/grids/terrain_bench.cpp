// Value look-up, bilinear interpolation and resampling on 2000 x 2000 grids, the hot paths
// of the flow speed-up, the grid view and grid building. Throughput is printed per point.
// Beside the look-ups, in the same run, GDAL reads the same points of the same grid written
// as a GeoTIFF (raw 32-bit values, a row per strip) through RasterIO: one value per call,
// one row per call, and a 2 x 2 window per scattered position interpolated as ours; each
// ratio GDAL time / ours is printed.
#include "bench/outsidetool.h"

#include "terrain/grids/griddata.h"

#include <benchmark/benchmark.h>
#include <gdal.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32_t kSize = 2000;
constexpr int32_t kSpacing = 25;  // metres
constexpr uint32_t kRead = CDAFile::modeRead | CDAFile::shareDenyWrite;

// The raw value at column c (0-based) of grid row r (1-based, from the south).
int32_t RawValue(int32_t c, int32_t r) {
  return static_cast<int32_t>(10000 + 5000 * std::sin(c * 0.01) * std::cos(r * 0.013));
}

struct BenchFiles {
  std::filesystem::path dir;
  std::string source, target, tiff;

  BenchFiles() {
    dir =
        std::filesystem::temp_directory_path() / ("qv_terrain_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    source = (dir / "source.gth").string();
    target = (dir / "target.gth").string();
    tiff = (dir / "source.tif").string();
    Make(source, 0);
    Make(target, kSpacing / 2);
    MakeTiff(tiff);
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
      for (int32_t c = 0; c < kSize; ++c) row[c] = RawValue(c, r);
      g.WriteRow(r, row.data());
    }
    g.CloseGrid(true);
  }
  // North up: line 0 is the grid's last row; pixel centres on the grid points.
  static void MakeTiff(const std::string& path) {
    GDALAllRegister();
    GDALDatasetH ds =
        GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), kSize, kSize, 1, GDT_Int32, nullptr);
    if (!ds) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return;
    }
    const double north = kSpacing * (kSize - 1) + kSpacing / 2.0;
    double gt[6] = {-kSpacing / 2.0, kSpacing, 0, north, 0, -kSpacing};
    GDALSetGeoTransform(ds, gt);
    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    std::vector<int32_t> row(kSize);
    for (int32_t line = 0; line < kSize; ++line) {
      for (int32_t c = 0; c < kSize; ++c) row[c] = RawValue(c, kSize - line);
      if (GDALRasterIO(band, GF_Write, 0, line, kSize, 1, row.data(), kSize, 1, GDT_Int32, 0, 0) !=
          CE_None)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    }
    GDALClose(ds);
  }
};

BenchFiles& Files() {
  static BenchFiles files;
  return files;
}

// The next scattered position inside the grid, on a centimetre lattice.
void NextScattered(uint32_t& seed, double& x, double& y) {
  seed = seed * 1103515245u + 12345u;
  x = (seed >> 8) % ((kSize - 1) * 100) * (kSpacing / 100.0);
  seed = seed * 1103515245u + 12345u;
  y = (seed >> 8) % ((kSize - 1) * 100) * (kSpacing / 100.0);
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

// Seconds per look-up, by benchmark.
std::map<std::string, double> g_perPoint;

void RecordPerPoint(benchmark::State& state, const char* key, double seconds, double points) {
  if (points > 0) g_perPoint[key] = seconds / points;
}

// Runs the body once per iteration (it returns a sum, kept from the optimiser) and records
// the time per point.
template <typename Body>
void TimePoints(benchmark::State& state, const char* key, int64_t pointsPerIteration, Body body) {
  double sum = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) sum += body();
  RecordPerPoint(state, key, qvbench::SecondsSince(t0),
                 static_cast<double>(state.iterations()) * static_cast<double>(pointsPerIteration));
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * pointsPerIteration);
}

// One row of positions per iteration, rows taken in turn; fraction 0 looks up grid points.
void Sweep(benchmark::State& state, CGridData& g, double fraction, const char* key) {
  int32_t r = 0;
  TimePoints(state, key, kSize - 1, [&] {
    double sum = 0;
    const double y = (r + fraction) * kSpacing;
    for (int32_t c = 0; c < kSize - 1; ++c) sum += g.GetValueAt((c + fraction) * kSpacing, y);
    r = (r + 1) % (kSize - 1);
    return sum;
  });
}

void BM_LookUpInMemory(benchmark::State& state) {
  CGridData g;
  g.OpenGrid(Files().source, {}, kRead);
  InMemory mem(g);
  Sweep(state, g, 0.0, "LookUpInMemory");
}
BENCHMARK(BM_LookUpInMemory);

void BM_InterpolateInMemory(benchmark::State& state) {
  CGridData g;
  g.OpenGrid(Files().source, {}, kRead);
  InMemory mem(g);
  Sweep(state, g, 0.37, "InterpolateInMemory");
}
BENCHMARK(BM_InterpolateInMemory);

void BM_LookUpFromFile(benchmark::State& state) {
  CGridData g;
  g.OpenGrid(Files().source, {}, kRead);
  Sweep(state, g, 0.0, "LookUpFromFile");
}
BENCHMARK(BM_LookUpFromFile);

void BM_InterpolateFromFile(benchmark::State& state) {
  CGridData g;
  g.OpenGrid(Files().source, {}, kRead);
  Sweep(state, g, 0.37, "InterpolateFromFile");
}
BENCHMARK(BM_InterpolateFromFile);

// Scattered positions, from the file (every look-up may need two rows read) or in memory.
void Scattered(benchmark::State& state, CGridData& g, const char* key) {
  uint32_t seed = 12345;
  TimePoints(state, key, 1, [&] {
    double x, y;
    NextScattered(seed, x, y);
    return g.GetValueAt(x, y);
  });
}

void BM_InterpolateScatteredFromFile(benchmark::State& state) {
  CGridData g;
  g.OpenGrid(Files().source, {}, kRead);
  Scattered(state, g, "InterpolateScatteredFromFile");
}
BENCHMARK(BM_InterpolateScatteredFromFile);

void BM_InterpolateScatteredInMemory(benchmark::State& state) {
  CGridData g;
  g.OpenGrid(Files().source, {}, kRead);
  InMemory mem(g);
  Scattered(state, g, "InterpolateScatteredInMemory");
}
BENCHMARK(BM_InterpolateScatteredInMemory);

// GDAL on the GeoTIFF of the same grid, opened once as a program holds it.
struct GdalGrid {
  GDALDatasetH ds = nullptr;
  GDALRasterBandH band = nullptr;
  GdalGrid() {
    GDALAllRegister();
    ds = GDALOpen(Files().tiff.c_str(), GA_ReadOnly);
    if (ds) band = GDALGetRasterBand(ds, 1);
    // The same values at the same points as our grid (row 8 from the south, column 5).
    int32_t v = 0;
    if (band &&
        (GDALRasterIO(band, GF_Read, 5, Line(7), 1, 1, &v, 1, 1, GDT_Int32, 0, 0) != CE_None ||
         v != RawValue(5, 8)))
      std::fprintf(stderr, "the GeoTIFF does not hold the grid's values\n");
  }
  ~GdalGrid() {
    if (ds) GDALClose(ds);
  }
  // The GDAL line of grid row j (0-based from the south).
  static int32_t Line(int32_t j) { return kSize - 1 - j; }
  bool Usable(benchmark::State& state) const {
    if (!band) state.SkipWithError("GDAL could not open the GeoTIFF");
    return band != nullptr;
  }
};

// The same positions as the sweep at fraction 0: one value per RasterIO call.
void BM_GdalLookUpValue(benchmark::State& state) {
  GdalGrid g;
  if (!g.Usable(state)) return;
  int32_t r = 0;
  TimePoints(state, "GdalLookUpValue", kSize - 1, [&] {
    double sum = 0;
    const int32_t line = GdalGrid::Line(r);
    for (int32_t c = 0; c < kSize - 1; ++c) {
      int32_t v = 0;
      if (GDALRasterIO(g.band, GF_Read, c, line, 1, 1, &v, 1, 1, GDT_Int32, 0, 0) != CE_None)
        state.SkipWithError("RasterIO");
      sum += v;
    }
    r = (r + 1) % (kSize - 1);
    return sum;
  });
}
BENCHMARK(BM_GdalLookUpValue);

// The same positions as the sweep at fraction 0: the row's values in one RasterIO call.
void BM_GdalLookUpRow(benchmark::State& state) {
  GdalGrid g;
  if (!g.Usable(state)) return;
  int32_t r = 0;
  std::vector<int32_t> row(kSize - 1);
  TimePoints(state, "GdalLookUpRow", kSize - 1, [&] {
    if (GDALRasterIO(g.band, GF_Read, 0, GdalGrid::Line(r), kSize - 1, 1, row.data(), kSize - 1, 1,
                     GDT_Int32, 0, 0) != CE_None)
      state.SkipWithError("RasterIO");
    double sum = 0;
    for (int32_t v : row) sum += v;
    r = (r + 1) % (kSize - 1);
    return sum;
  });
}
BENCHMARK(BM_GdalLookUpRow);

// The scattered positions of BM_InterpolateScatteredFromFile: the 2 x 2 window around each
// in one RasterIO call, interpolated bilinearly.
void BM_GdalInterpolateScattered(benchmark::State& state) {
  GdalGrid g;
  if (!g.Usable(state)) return;
  uint32_t seed = 12345;
  TimePoints(state, "GdalInterpolateScattered", 1, [&] {
    double x, y;
    NextScattered(seed, x, y);
    const double fx = x / kSpacing, fy = y / kSpacing;
    const int32_t i = std::min(static_cast<int32_t>(fx), kSize - 2);
    const int32_t j = std::min(static_cast<int32_t>(fy), kSize - 2);
    const double tx = fx - i, ty = fy - j;
    int32_t v[4] = {};  // north row first: (i, j + 1), (i + 1, j + 1), (i, j), (i + 1, j)
    if (GDALRasterIO(g.band, GF_Read, i, GdalGrid::Line(j + 1), 2, 2, v, 2, 2, GDT_Int32, 0, 0) !=
        CE_None)
      state.SkipWithError("RasterIO");
    const double lower = v[2] + tx * (v[3] - v[2]), upper = v[0] + tx * (v[1] - v[0]);
    return lower + ty * (upper - lower);
  });
}
BENCHMARK(BM_GdalInterpolateScattered);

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

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nLook-ups in a %d x %d grid, GDAL RasterIO on its GeoTIFF, time per point:\n",
              kSize, kSize);
  const struct {
    const char* label;
    const char* gdal;
    const char* ours;
  } pairs[] = {
      {"grid points, one value per call / from file", "GdalLookUpValue", "LookUpFromFile"},
      {"grid points, one value per call / in memory", "GdalLookUpValue", "LookUpInMemory"},
      {"grid points, one row per call / from file", "GdalLookUpRow", "LookUpFromFile"},
      {"grid points, one row per call / in memory", "GdalLookUpRow", "LookUpInMemory"},
      {"scattered, 2 x 2 window, bilinear / file", "GdalInterpolateScattered",
       "InterpolateScatteredFromFile"},
      {"scattered, 2 x 2 window, bilinear / memory", "GdalInterpolateScattered",
       "InterpolateScatteredInMemory"},
  };
  for (const auto& p : pairs) {
    const auto gdal = g_perPoint.find(p.gdal), ours = g_perPoint.find(p.ours);
    if (gdal != g_perPoint.end() && ours != g_perPoint.end())
      qvbench::PrintRatio(p.label, gdal->second, ours->second, "ns", 1e9);
  }
  return 0;
}
