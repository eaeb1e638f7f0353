// The roughness area export on a generated N x N 16-bit roughness grid of ten classes from
// a smooth field: class boundaries, outline stretches, ring joining and region ordering,
// with the line and region counts; beside them gdal_polygonize and gdal_contour -p (at the
// nine class boundaries) on the same grid as a GeoTIFF.
//   regionexport_bench [--size=N] [benchmark options]   (N points a side, 4000 by default)
#include "bench/outsidetool.h"
#include "gridviewer/contourexport.h"
#include "gridviewer/steptoregion.h"

#include "terrain/contours/mapcondata.h"
#include "terrain/contours/mapconlinestore.h"
#include "terrain/levels/drawcontour.h"

#include <benchmark/benchmark.h>
#include <gdal.h>
#include <ogr_api.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Builds one grid of roughness classes in memory and writes the same cells to a GeoTIFF, so that
// the export and the outside tools work on equal data. BM_Regions runs the export's stages on one
// line set and times each; BM_Tool times a whole outside process. Both leave their results in the
// shared g_figures, which main prints after the benchmarks. The inputs must exist before the first
// benchmark runs, and the temporary folder must stay until the polygons written there are counted.
constexpr double kSpacing = 25;
constexpr int16_t kClasses[10] = {2, 30, 100, 300, 500, 1000, 2000, 4000, 8000, 15000};
int32_t g_size = 4000;
std::string g_folder;
std::vector<int16_t> g_cells;
std::vector<const void*> g_rows;

// Times are in seconds and stay 0 for a benchmark that was filtered out; polygons holds -1 until
// main has counted them.
struct Figures {
  double boundaries = 0, border = 0, join = 0, order = 0;
  size_t lines = 0, stretches = 0, regions = 0;
  double polygonize = 0, contourPolygons = 0;
  long long polygons = -1;
} g_figures;

// The number of features of a vector file, -1 when it cannot be read.
long long FeatureCount(const std::string& path) {
  GDALDatasetH ds = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
  if (!ds) return -1;
  const long long n = OGR_L_GetFeatureCount(GDALDatasetGetLayer(ds, 0), TRUE);
  GDALClose(ds);
  return n;
}

// Three sine waves, two of them bent by a further sine, give a smooth f between -2.5 and 2.5, cut
// into ten equal steps. For f = 0 the step is floor(2.5 / 5 * 10) = 5, so the class is 1000. The
// clamp covers the upper end, where f = 2.5 would give step 10.
int16_t ClassAt(int32_t i, int32_t j, int32_t n) {
  const double x = double(i) / n, y = double(j) / n, tau = 6.283185307179586;
  const double f = std::sin(tau * (12 * x + 0.8 * std::sin(tau * 3 * y))) +
                   std::sin(tau * (10 * y + 0.6 * std::sin(tau * 4 * x))) +
                   0.5 * std::sin(tau * (37 * x + 29 * y));
  int k = static_cast<int>(std::floor((f + 2.5) / 5 * 10));
  return kClasses[k < 0 ? 0 : k > 9 ? 9 : k];
}

// The grid borrows g_rows, so it is usable only once WriteInputs has filled them. x1 and y1 are
// the last points, not cell edges: 4000 points end 25 * 3999 = 99975 beyond the first.
ContourGrid Grid() {
  ContourGrid g;
  g.valueType = 2;
  g.rows = g_rows.data();
  g.nc = g.nr = g_size;
  g.x0 = 500000;
  g.y0 = 6000000;
  g.x1 = g.x0 + kSpacing * (g_size - 1);
  g.y1 = g.y0 + kSpacing * (g_size - 1);
  return g;
}

bool WriteInputs(int32_t n) {
  g_cells.resize(size_t(n) * n);
  for (int32_t j = 0; j < n; ++j)
    for (int32_t i = 0; i < n; ++i) g_cells[size_t(j) * n + i] = ClassAt(i, j, n);
  for (int32_t j = 0; j < n; ++j) g_rows.push_back(g_cells.data() + size_t(j) * n);
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), (g_folder + "/classes.tif").c_str(), n,
                               n, 1, GDT_Int16, nullptr);
  if (!ds) return false;
  const ContourGrid g = Grid();
  // Grid values lie at points, but the transform wants the outer corner of the first pixel, so the
  // origin moves out by half a spacing: 500000 - 12.5 = 499987.5. The negative last term makes
  // raster lines run southwards.
  double transform[6] = {g.x0 - kSpacing / 2, kSpacing, 0, g.y1 + kSpacing / 2, 0, -kSpacing};
  GDALSetGeoTransform(ds, transform);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  CPLErr err = CE_None;
  // Grid row 0 is the southernmost, so raster line k takes row n - 1 - k. GDALRasterIO has one
  // non-const buffer for both directions, hence the const_cast.
  for (int32_t k = 0; k < n && err == CE_None; ++k)
    err = GDALRasterIO(band, GF_Write, 0, k, n, 1, const_cast<void*>(g_rows[size_t(n - 1 - k)]), n,
                       1, GDT_Int16, 0, 0);
  GDALClose(ds);
  return err == CE_None;
}

// The steps of the export one after the other on one set, each timed on its own.
void BM_Regions(benchmark::State& state) {
  for (auto _ : state) {
    const ContourGrid grid = Grid();
    CMapConData set;
    set.m_nDataType = CMapConList::dtRoughness;
    set.m_nContourType = CMapConList::ctStepped;
    CMapConLineStore store(set);
    CDrawContour dc;
    dc.m_bClassBoundaries = 1;
    auto t0 = std::chrono::steady_clock::now();
    dc.MakeContours(&store, grid, nullptr, 0, 10000);
    g_figures.boundaries = qvbench::SecondsSince(t0);
    g_figures.lines = size_t(set.GetCount());
    t0 = std::chrono::steady_clock::now();
    // The border pass adds to the set that already holds the class boundaries, which is why the
    // stretches are counted as the growth of the set. The divisor is the same 10000 that
    // MakeContours was given.
    dc.m_pOutput = &store;
    dc.m_dClassDivisor = 10000;
    dc.TraceBorderSteps(grid);
    dc.m_pOutput = nullptr;
    g_figures.border = qvbench::SecondsSince(t0);
    g_figures.stretches = size_t(set.GetCount()) - g_figures.lines;
    CStepToRegion steps;
    t0 = std::chrono::steady_clock::now();
    const bool joined = steps.JoinRings(set, EndTolerance(grid));
    g_figures.join = qvbench::SecondsSince(t0);
    t0 = std::chrono::steady_clock::now();
    // Ordering needs the joined rings, so it is skipped when joining fails; either failure ends in
    // the error branch below.
    const bool ordered = joined && steps.OrderRegions(set);
    g_figures.order = qvbench::SecondsSince(t0);
    if (!ordered) {
      state.SkipWithError(steps.m_strError.c_str());
      return;
    }
    g_figures.regions = size_t(set.GetCount());
    state.SetIterationTime(g_figures.boundaries + g_figures.border + g_figures.join +
                           g_figures.order);
  }
}

// The time goes through a pointer during the run, long after registration, so its target must live
// that long. A failed run leaves the target unchanged.
void BM_Tool(benchmark::State& state, std::vector<std::string> argv, double* seconds) {
  for (auto _ : state) {
    const double s = qvbench::RunQuiet(argv);
    if (s < 0) {
      state.SkipWithError("the tool did not run");
      return;
    }
    *seconds = s;
    state.SetIterationTime(s);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--size=", 7) == 0)
      g_size = std::atoi(argv[i] + 7);
    else
      rest.push_back(argv[i]);
  }
  // Text that is not a number gives 0 and so ends at 16. At the upper limit the cells take 20000 *
  // 20000 * 2 bytes = 800 MB.
  if (g_size < 16) g_size = 16;
  if (g_size > 20000) g_size = 20000;
  GDALAllRegister();
  g_folder =
      (std::filesystem::temp_directory_path() / ("qvbench-regions-" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(g_folder);
  if (!WriteInputs(g_size)) {
    std::fprintf(stderr, "cannot write the grid in %s\n", g_folder.c_str());
    return 1;
  }
  // The nine boundaries lie half-way between neighbouring classes.
  std::vector<std::string> contour = {"gdal_contour", "-q", "-p", "-amin", "lo", "-fl"};
  // The first level is (2 + 30) / 2 = 16 and the last (8000 + 15000) / 2 = 11500. The levels
  // belong to -fl and so come before the two paths.
  for (int k = 0; k + 1 < 10; ++k)
    contour.push_back(std::to_string((kClasses[k] + kClasses[k + 1]) / 2.0));
  contour.push_back(g_folder + "/classes.tif");
  contour.push_back(g_folder + "/contours.shp");
  const std::vector<std::string> polygonize = {
      "gdal_polygonize.py",      "-q", g_folder + "/classes.tif", "-f", "ESRI Shapefile",
      g_folder + "/polygons.shp"};
  int argsLeft = int(rest.size());
  benchmark::Initialize(&argsLeft, rest.data());
  benchmark::RegisterBenchmark("RoughnessRegions", BM_Regions)
      ->Iterations(1)
      ->Unit(benchmark::kSecond)
      ->UseManualTime();
  benchmark::RegisterBenchmark("GdalPolygonize", BM_Tool, polygonize, &g_figures.polygonize)
      ->Iterations(1)
      ->Unit(benchmark::kSecond)
      ->UseManualTime();
  benchmark::RegisterBenchmark("GdalContourPolygons", BM_Tool, contour, &g_figures.contourPolygons)
      ->Iterations(1)
      ->Unit(benchmark::kSecond)
      ->UseManualTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // The shapefile lies in g_folder, so it has to be counted before the folder is removed below.
  g_figures.polygons = FeatureCount(g_folder + "/polygons.shp");
  const Figures& f = g_figures;
  const double ours = f.boundaries + f.border + f.join + f.order;
  std::printf("\n%d x %d points, 16-bit, ten roughness classes:\n", g_size, g_size);
  std::printf("  class boundaries  %9.3f s  %zu lines\n", f.boundaries, f.lines);
  std::printf("  outline stretches %9.3f s  %zu stretches\n", f.border, f.stretches);
  std::printf("  ring joining      %9.3f s\n", f.join);
  std::printf("  region ordering   %9.3f s  %zu regions\n", f.order, f.regions);
  std::printf("  together          %9.3f s  (gdal_polygonize: %lld polygons)\n", ours, f.polygons);
  qvbench::PrintRatio("gdal_polygonize against ours", f.polygonize, ours);
  qvbench::PrintRatio("gdal_contour -p (nine levels) against ours", f.contourPolygons, ours);
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
  return 0;
}
