// A generated N x N 16-bit height grid (value scale 10, a few holes) loaded row by row as
// the grid view loads it, then exported in every format; beside the three formats GDAL
// writes, gdal_translate from a GeoTIFF of the same grid.
//   gridexport_bench [--size=N] [benchmark options]   (N points a side, 4000 by default)
#include "bench/outsidetool.h"
#include "gridviewer/genericgrid.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"

#include <benchmark/benchmark.h>
#include <gdal.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// Times how long a height grid takes to load and to export in five formats, next to gdal_translate
// on the same heights. WriteInputs stores one surface twice, as the native grid that the load and
// export runs open and as the GeoTIFF that gdal_translate reads. Each run leaves its seconds in a
// Format entry or in g_loadSeconds, and main prints its summary from those once the benchmarks are
// done, then deletes the folder.
constexpr int32_t kSpacing = 25;
int32_t g_size = 4000;
std::string g_folder;

// The three figures start at zero and are filled in by the runs; ours still at zero means that no
// export of this format succeeded.
struct Format {
  const char* name;
  int code;
  const char* extension;
  const char* gdalDriver;  // null: no GDAL writer to compare with
  double ours = 0, tool = 0, megabytes = 0;
};
Format g_formats[] = {{"XYZ", CGenericGrid::kXYZ, "xyz", "XYZ"},
                      {"Surfer", CGenericGrid::kSurfer, "grd", "GSAG"},
                      {"DXF points", CGenericGrid::kDXF, "dxf", nullptr},
                      {"Arc/Info ASCII", CGenericGrid::kArcInfoASCII, "asc", "AAIGrid"},
                      {"E00", CGenericGrid::kE00, "e00", nullptr}};
double g_loadSeconds = 0;

int16_t Height(int32_t i, int32_t j, int32_t n) {
  const double x = double(i) / n, y = double(j) / n;
  // Every 997th point is a hole (-999 m at value scale 10).
  if ((int64_t{j} * n + i) % 997 == 0) return -9990;
  // Stored in tenths of a metre: the wave stays within 120 to 280 m, so values run from 1200 to
  // 2800, fit 16 bits and never meet the hole value.
  return static_cast<int16_t>(std::lround(10 * (200 + 80 * std::sin(7 * x + 3 * y) *
                                                          std::cos(5 * y - 2 * x))));
}

// Both files are filled in the same pass from the same row, so the two programs convert equal
// heights. False when either file cannot be written.
bool WriteInputs(int32_t n) {
  CGridData g;
  if (!g.CreateGrid(g_folder + "/hills.gth", "GTH2", 2, n, n, 1) ||
      !g.SetXYZGrid(0, 0, 1, kSpacing * (n - 1), kSpacing * (n - 1), 1, kSpacing, kSpacing, 1, n,
                    n, 1, 1))
    return false;
  g.Header().valueScale = 10;
  std::vector<int16_t> row(static_cast<size_t>(n));
  std::vector<float> image(size_t(n) * n);
  bool ok = true;
  for (int32_t j = 0; j < n && ok; ++j) {
    for (int32_t i = 0; i < n; ++i) {
      row[size_t(i)] = Height(i, j, n);
      // Grid rows run from south to north and the GeoTIFF's from north to south, so row j goes to
      // image row n - 1 - j. The image holds metres: 2345 becomes 234.5, and a hole becomes -9999,
      // the no-data value set on the band below.
      image[size_t(n - 1 - j) * n + i] = row[size_t(i)] == -9990 ? -9999.f : row[size_t(i)] / 10.f;
    }
    // Grid rows are numbered from 1, here and in ReadRow.
    ok = g.WriteRow(j + 1, row.data());
  }
  // CloseGrid stands first in the test so that the grid is closed even after a failed row.
  if (!g.CloseGrid(true) || !ok) return false;
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), (g_folder + "/hills.tif").c_str(), n,
                               n, 1, GDT_Float32, nullptr);
  if (!ds) return false;
  // The origin is half a cell outside the grid, which puts pixel centres on the grid points. With
  // 4000 points the top edge is 99975 + 12.5 = 99987.5, and the centre of the first image row is
  // 99975, the last grid row.
  double transform[6] = {-kSpacing / 2.0, kSpacing, 0, kSpacing * (n - 1) + kSpacing / 2.0, 0,
                         -double(kSpacing)};
  GDALSetGeoTransform(ds, transform);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  GDALSetRasterNoDataValue(band, -9999);
  const CPLErr err =
      GDALRasterIO(band, GF_Write, 0, 0, n, n, image.data(), n, n, GDT_Float32, 0, 0);
  GDALClose(ds);
  return err == CE_None;
}

// Every row into memory, as the grid view's load does.
void BM_Load(benchmark::State& state) {
  for (auto _ : state) {
    // The clock covers opening the file and allocating the rows as well as reading them.
    const auto t0 = std::chrono::steady_clock::now();
    CGridData g;
    if (!g.OpenGrid(g_folder + "/hills.gth", {}, CDAFile::modeRead)) {
      state.SkipWithError("cannot open the grid");
      return;
    }
    std::vector<std::vector<int16_t>> rows(static_cast<size_t>(g.GetNy()),
                                           std::vector<int16_t>(static_cast<size_t>(g.GetNx())));
    for (int32_t r = 1; r <= g.GetNy(); ++r) g.ReadRow(r, rows[size_t(r - 1)].data());
    g_loadSeconds = qvbench::SecondsSince(t0);
    state.SetIterationTime(g_loadSeconds);
  }
}

void BM_Export(benchmark::State& state, Format* f) {
  plat::ScopedScriptedMessages quiet;
  const std::string out = g_folder + "/out." + f->extension;
  for (auto _ : state) {
    // Opening the grid is part of the measured time, as gdal_translate too has to open its source.
    const auto t0 = std::chrono::steady_clock::now();
    CGridData g;
    CGenericGrid exporter(&g);
    if (!g.OpenGrid(g_folder + "/hills.gth", {}, CDAFile::modeRead) ||
        !exporter.Export(out, f->code)) {
      state.SkipWithError("export failed");
      return;
    }
    f->ours = qvbench::SecondsSince(t0);
    state.SetIterationTime(f->ours);
  }
  // The size is taken after the loop, outside the measured time, and must be read before the file
  // is removed.
  f->megabytes = double(std::filesystem::file_size(out)) / 1e6;
  std::filesystem::remove(out);
}

void BM_GdalTranslate(benchmark::State& state, Format* f) {
  const std::string out = g_folder + "/gdal." + f->extension;
  for (auto _ : state) {
    const double s = qvbench::RunQuiet(
        {"gdal_translate", "-q", "-of", f->gdalDriver, g_folder + "/hills.tif", out});
    if (s < 0) {
      state.SkipWithError("gdal_translate did not run");
      return;
    }
    f->tool = s;
    state.SetIterationTime(s);
  }
  std::error_code ec;
  std::filesystem::remove(out, ec);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    // Our own option is taken out here; everything else, the program name included, is passed on
    // to the benchmark library.
    if (std::strncmp(argv[i], "--size=", 7) == 0)
      g_size = std::atoi(argv[i] + 7);
    else
      rest.push_back(argv[i]);
  }
  if (g_size < 16) g_size = 16;
  if (g_size > 32000) g_size = 32000;
  GDALAllRegister();
  g_folder = (std::filesystem::temp_directory_path() / ("qvbench-grid-" + std::to_string(getpid())))
                 .string();
  std::filesystem::create_directories(g_folder);
  // The inputs must exist before any benchmark runs, and GDAL's drivers must be registered before
  // this call.
  if (!WriteInputs(g_size)) {
    std::fprintf(stderr, "cannot write the grid in %s\n", g_folder.c_str());
    return 1;
  }
  int argsLeft = int(rest.size());
  benchmark::Initialize(&argsLeft, rest.data());
  benchmark::RegisterBenchmark("GridLoad", BM_Load)
      ->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
  // The reference matters: each benchmark keeps the address of the array's own entry, which the
  // summary reads later.
  for (Format& f : g_formats) {
    benchmark::RegisterBenchmark((std::string("GridExport/") + f.extension).c_str(), BM_Export, &f)
        ->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
    if (f.gdalDriver)
      benchmark::RegisterBenchmark((std::string("GdalTranslate/") + f.gdalDriver).c_str(),
                                   BM_GdalTranslate, &f)
          ->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\n%d x %d points, 16-bit, value scale 10 (load %.3f s):\n", g_size, g_size,
              g_loadSeconds);
  for (const Format& f : g_formats) {
    // Skips formats left out by a benchmark filter or whose export failed, which also keeps the
    // division below from meeting zero.
    if (f.ours <= 0) continue;
    std::printf("  %-16s %9.3f s  %9.1f MB  %8.1f MB/s\n", f.name, f.ours, f.megabytes,
                f.megabytes / f.ours);
    if (f.gdalDriver) {
      const std::string label = std::string("gdal_translate -of ") + f.gdalDriver + " against ours";
      qvbench::PrintRatio(label.c_str(), f.tool, f.ours);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
  return 0;
}
