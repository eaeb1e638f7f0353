// Contour gridding: gdal_contour's 5 m contours of a 2000 x 2000 point hill grid (1 m
// spacing), read through the shapefile import and gridded at 10 m (201 x 201 nodes) on one
// core and on all, beside gdal_grid -a linear on the contours' vertices over the same nodes.
// Times are whole fills, file to grid; the one-core and all-core grids are compared.
#include "bench/outsidetool.h"
#include "foundation/geometry/mapregion.h"
#include "mapdata/formats/arcattributechoice.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "terrain/inputs/contours/qvmap.h"

#include <benchmark/benchmark.h>
#include <gdal.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Makes a smooth hill grid, has gdal_contour turn it into a shapefile, then times the gridding of
// that shapefile by CQVMap at one and all cores and by gdal_grid. The grids' extent is fixed by
// the constants here, so the benchmarks do not depend on each other's results. Each of our runs
// writes its own grid file, which is read back after the timing so that main can compare the
// bytes.
constexpr int kPoints = 2000;  // hill grid points each way, 1 m apart
// 201 nodes have 200 gaps of 10 m between them, so the grid spans 0 to 2000 m.
constexpr int kNodes = 201;    // output nodes each way, 10 m apart

std::string g_folder;
// Seconds of the last successful run of each; zero means there is none.
double g_one = 0, g_all = 0, g_gdal = 0;
// The value bytes of the finished grids, row after row; empty if the run failed or its file could
// not be opened.
std::vector<uint8_t> g_oneGrid, g_allGrid;

// Two round bumps on a base of 20. At (900, 1100) the first adds its full 100 and the second next
// to nothing, giving about 120; at (1500, 500) the result is about 20 + 45 + 5.6 = 70.6.
double Hill(double e, double n) {
  const double r1 = std::hypot(e - 900, n - 1100), r2 = std::hypot(e - 1500, n - 500);
  return 20 + 100 * std::exp(-(r1 / 500) * (r1 / 500)) + 45 * std::exp(-(r2 / 280) * (r2 / 280));
}

bool WriteHillGrid(const std::string& path) {
  GDALAllRegister();
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), kPoints, kPoints, 1,
                               GDT_Float32, nullptr);
  if (!ds) return false;
  // The origin is the outer corner of the north-west pixel, half a pixel out, so that pixel
  // centres fall on whole metres: column 0 at -0.5 + 0.5 = 0 and row 0 at 1999.5 - 0.5 = 1999.
  double gt[6] = {-0.5, 1, 0, kPoints - 0.5, 0, -1};
  GDALSetGeoTransform(ds, gt);
  std::vector<float> row(kPoints);
  bool ok = true;
  for (int r = 0; r < kPoints && ok; ++r) {
    // The file's first row is the northernmost, so row 0 takes n = 1999 and row 1999 takes n = 0.
    for (int c = 0; c < kPoints; ++c) row[static_cast<size_t>(c)] = static_cast<float>(Hill(c, kPoints - 1 - r));
    ok = GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Write, 0, r, kPoints, 1, row.data(), kPoints, 1,
                      GDT_Float32, 0, 0) == CE_None;
  }
  // Closing writes out what GDAL still holds, which has to happen before gdal_contour opens the
  // file. It is reached after a failed write too.
  GDALClose(ds);
  return ok;
}

void BM_ContourGrid(benchmark::State& state) {
  const unsigned cores = static_cast<unsigned>(state.range(0));
  plat::ScopedScriptedMessages quiet;
  CMapRegion region;
  region.SetRegion(0, 0, (kNodes - 1) * 10, (kNodes - 1) * 10);
  region.SetGridSpacing(10);
  // Separate files, so that the second run does not overwrite the grid of the first.
  const std::string out = g_folder + (cores == 1 ? "/one.gth" : "/all.gth");
  for (auto _ : state) {
    ScopedScriptedAttributeChoice choice;
    // Queued before the clock starts, and anew for each iteration.
    for (int k = 0; k < 4; ++k) choice.QueueAnswer(2);  // ID, ELEV
    const auto t0 = std::chrono::steady_clock::now();
    CQVMap map;
    map.SetThreads(cores);
    // The steps depend on each other in this order, and the chain stops at the first that fails.
    // Closing the grid is part of the timed work.
    if (!map.CreateOutputGrid(region, out, "Hill", 1, 100, 1, 0) ||
        !map.Fill(1251, {g_folder + "/c.shp"}) || !map.CloseGrid(true)) {
      state.SkipWithError("the contours could not be gridded");
      return;
    }
    const double s = qvbench::SecondsSince(t0);
    state.SetIterationTime(s);
    (cores == 1 ? g_one : g_all) = s;
  }
  // From here on nothing is timed: the finished file is opened again and its rows are gathered for
  // the comparison.
  std::vector<uint8_t> bytes;
  CGridData g;
  if (g.OpenGrid(out, "GTH", CDAFile::modeRead)) {
    std::vector<uint8_t> row(static_cast<size_t>(g.GetNx()) * g.GetValueSize() + 8);
    // Rows are numbered from 1 up to and including Ny.
    for (int32_t j = 1; j <= g.GetNy(); ++j) {
      g.ReadRow(j, row.data());
      // Takes just the row's values and leaves out the 8 spare bytes at the end of the buffer,
      // which are no part of the grid.
      bytes.insert(bytes.end(), row.begin(), row.begin() + g.GetNx() * g.GetValueSize());
    }
  }
  (cores == 1 ? g_oneGrid : g_allGrid) = bytes;
}

void BM_GdalGrid(benchmark::State& state) {
  const std::string out = g_folder + "/linear.tif";
  for (auto _ : state) {
    std::filesystem::remove(out);
    // The edges lie half a cell beyond the outer nodes: from -5 to 2005 is 2010 m, or 201 cells of
    // 10 m with their centres on our nodes. The y range is given north first, so the image's top
    // row is the northern one.
    const double s = qvbench::RunQuiet(
        {"gdal_grid", "-q", "-a", "linear", "-zfield", "ELEV", "-txe", "-5",
         std::to_string((kNodes - 1) * 10 + 5), "-tye", std::to_string((kNodes - 1) * 10 + 5), "-5",
         "-outsize", std::to_string(kNodes), std::to_string(kNodes), "-ot", "Float32",
         g_folder + "/c.shp", out});
    if (s < 0) {
      state.SkipWithError("gdal_grid did not run");
      return;
    }
    g_gdal = s;
    state.SetIterationTime(s);
  }
}

}  // namespace

int main(int argc, char** argv) {
  g_folder = (std::filesystem::temp_directory_path() /
              ("qvbench-contourgrid-" + std::to_string(getpid())))
                 .string();
  std::filesystem::create_directories(g_folder);
  const std::string hill = g_folder + "/hill.tif";
  // The contours are drawn from the finished hill file, so gdal_contour runs only if that was
  // written. None of this preparation is timed.
  if (!WriteHillGrid(hill) ||
      qvbench::RunQuiet({"gdal_contour", "-q", "-i", "5", "-a", "ELEV", hill, g_folder + "/c.shp"}) < 0) {
    std::fprintf(stderr, "GDAL could not make the hill's contours in %s\n", g_folder.c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Runs the one-core case first; 0 is the argument for all cores.
  for (int cores : {1, 0})
    benchmark::RegisterBenchmark(cores == 1 ? "ContourGrid/cores:1" : "ContourGrid/cores:all",
                                 BM_ContourGrid)
        ->Arg(cores)
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseManualTime();
  benchmark::RegisterBenchmark("GdalGrid/linear", BM_GdalGrid)
      ->Iterations(1)
      ->Unit(benchmark::kSecond)
      ->UseManualTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\n5 m contours of a %d x %d hill grid, gridded to %d x %d nodes at 10 m, %u cores:\n",
              kPoints, kPoints, kNodes, kNodes, std::thread::hardware_concurrency());
  if (g_one > 0 && g_all > 0)
    std::printf("  one core %.3f s, all cores %.3f s; all cores give the grid of one: %s; "
                "speed-up %.2f\n",
                g_one, g_all, !g_oneGrid.empty() && g_oneGrid == g_allGrid ? "yes" : "NO",
                g_one / g_all);
  qvbench::PrintRatio("gdal_grid -a linear against ours, all cores", g_gdal, g_all);
  qvbench::PrintRatio("gdal_grid -a linear against ours, one core", g_gdal, g_one);
  // Clears away the hill, contours and grids; a failure here is ignored and does not throw.
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
  return 0;
}
