// A CDED 1:50000 tile (0.75 seconds, 1201 x 1201 points, written by GDAL's USGSDEM driver
// from generated hills) sampled onto its 20 m UTM grid, on one core and on all, then
// gdalwarp's bilinear warp (-et 0, no kernel widening) of the same tile onto the same
// nodes. Times are whole conversions, file to rows; the one-core and all-core rows are
// compared node for node.
#include "bench/outsidetool.h"
#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/formats/cdedgrid.h"
#include "tests/terrain/inputs/cdedfixture.h"

#include "platform/messagebox.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Writes one tile to a temporary folder, reads and samples it at one core and at all cores, then
// has gdalwarp do the same work. BM_Cded leaves the grid's size, corner and UTM zone in a global
// Run, and BM_Gdalwarp builds its target from them, so at least one of our runs must come first.
// main keeps to that order and then prints times and the node comparison from the globals, where
// zero stands for a run without a result.
std::string g_folder, g_tile;

// Holds what outlives a run: the times, the nodes for the comparison, and the placing of the grid
// that gdalwarp has to match.
struct Run {
  double seconds = 0;
  double headerSeconds = 0;  // reading record A and the profiles
  std::vector<int32_t> nodes;
  int32_t columns = 0, rows = 0, west = 0, south = 0, zone = 0;
};
Run g_one, g_all;
double g_gdal = 0;

// An argument of 1 fills g_one and any other fills g_all; the same number goes to the reader as
// its thread count, with 0 for all cores.
void BM_Cded(benchmark::State& state) {
  Run& run = state.range(0) == 1 ? g_one : g_all;
  plat::ScopedScriptedMessages quiet;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::ifstream in(g_tile, std::ios::binary);
    CCDEDGrid g;
    g.m_nThreads = static_cast<unsigned>(state.range(0));
    CGridRows rows;
    int32_t count = 0;
    // The result is kept rather than tested at once, so that the header time is taken right after
    // the read, before any rows are allocated.
    const bool header = g.ReadHeader(&in) == 0;
    run.headerSeconds = qvbench::SecondsSince(t0);
    // The order matters: the size comes from the header, and ReadData needs rows that have been
    // allocated.
    if (!header || !rows.Allocate(g.m_nColumns, g.m_nRows, 2, -999) ||
        g.ReadData(&in, rows, count) != 0) {
      state.SkipWithError("the tile could not be read");
      return;
    }
    // Read before the nodes are copied, so the copy for the comparison is not timed.
    run.seconds = qvbench::SecondsSince(t0);
    state.SetIterationTime(run.seconds);
    run.columns = g.m_nColumns, run.rows = g.m_nRows;
    run.west = g.m_nWest, run.south = g.m_nSouth, run.zone = g.m_nZone;
    // Starts afresh in each iteration, or the nodes of several would pile up and the comparison
    // would fail.
    run.nodes.clear();
    for (int32_t r = 0; r < g.m_nRows; ++r)
      for (int32_t c = 0; c < g.m_nColumns; ++c) run.nodes.push_back(rows.Get(r, c));
  }
}

// Takes its target grid from the all-core run, falling back on the one-core run if that has no
// columns.
void BM_Gdalwarp(benchmark::State& state) {
  const Run& ours = g_all.columns ? g_all : g_one;
  if (!ours.columns) {
    state.SkipWithError("our run gave no grid to match");
    return;
  }
  char te[4][32];
  // The -te extent runs along the outer edges of the cells, half of 20 m beyond the outermost
  // nodes. With west at 600000 and 100 columns it goes from 599990 to 601990, which is 2000 m, or
  // exactly 100 cells with our nodes at their centres.
  std::snprintf(te[0], sizeof te[0], "%d", ours.west - 10);
  std::snprintf(te[1], sizeof te[1], "%d", ours.south - 10);
  std::snprintf(te[2], sizeof te[2], "%d", ours.west + 20 * ours.columns - 10);
  std::snprintf(te[3], sizeof te[3], "%d", ours.south + 20 * ours.rows - 10);
  const std::string out = g_folder + "/warp.tif";
  // Source and target use the same ellipsoid, so the warp is a plain projection with no datum
  // shift.
  const std::string target = "+proj=utm +zone=" + std::to_string(ours.zone) + " +ellps=GRS80";
  for (auto _ : state) {
    // gdalwarp warps into a target that already exists instead of making a new one, so the old
    // file goes first, outside the timed call.
    std::filesystem::remove(out);
    // Where the target is coarser than the source, gdalwarp would widen the bilinear kernel and
    // mix in more points; the two scale options hold it to the plain four-point form.
    const double s = qvbench::RunQuiet({"gdalwarp", "-q", "-r", "bilinear", "-et", "0", "-wo",
                                        "XSCALE=1", "-wo", "YSCALE=1", "-s_srs",
                                        "+proj=longlat +ellps=GRS80", "-t_srs", target, "-tr", "20",
                                        "20", "-te", te[0], te[1], te[2], te[3], g_tile, out});
    if (s < 0) {
      state.SkipWithError("gdalwarp did not run");
      return;
    }
    g_gdal = s;
    state.SetIterationTime(s);
  }
}

}  // namespace

int main(int argc, char** argv) {
  g_folder = (std::filesystem::temp_directory_path() / ("qvbench-cded-" + std::to_string(getpid())))
                 .string();
  std::filesystem::create_directories(g_folder);
  g_tile = g_folder + "/tile.dem";
  // The tile is made before any benchmark starts, so writing it counts in no time.
  if (!qvtest::WriteCdedTile(g_tile, -114, 50)) {
    std::fprintf(stderr, "GDAL could not write the CDED tile in %s\n", g_folder.c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // One core goes first, then all cores; both come before gdalwarp, which needs their grid.
  for (int cores : {1, 0})
    benchmark::RegisterBenchmark(cores == 1 ? "Cded/cores:1" : "Cded/cores:all", BM_Cded)
        ->Arg(cores)
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseManualTime();
  benchmark::RegisterBenchmark("Gdalwarp/bilinear", BM_Gdalwarp)
      ->Iterations(1)
      ->Unit(benchmark::kSecond)
      ->UseManualTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\n1201 x 1201 CDED tile to %d x %d nodes at 20 m in zone %d, %u cores:\n",
              g_all.columns, g_all.rows, g_all.zone, std::thread::hardware_concurrency());
  // Skips a run that failed or was filtered out, since its seconds are still zero.
  for (const auto& [label, run] : {std::pair{"one core", &g_one}, std::pair{"all cores", &g_all}})
    if (run->seconds > 0)
      std::printf("  %-10s %8.3f s (reading the tile %.3f s, sampling the nodes %.3f s)\n", label,
                  run->seconds, run->headerSeconds, run->seconds - run->headerSeconds);
  // The speed-up divides by the all-core time, so both runs must have succeeded.
  if (g_one.seconds > 0 && g_all.seconds > 0)
    std::printf("  all cores give the rows of one: %s; speed-up %.2f\n",
                g_one.nodes == g_all.nodes ? "yes" : "NO", g_one.seconds / g_all.seconds);
  qvbench::PrintRatio("gdalwarp -r bilinear -et 0 against ours, all cores", g_gdal, g_all.seconds);
  qvbench::PrintRatio("gdalwarp -r bilinear -et 0 against ours, one core", g_gdal, g_one.seconds);
  // The error code form reports a failed removal without throwing.
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
  return 0;
}
