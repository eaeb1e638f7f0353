// A survey of 1 million points over 25 x 25 km (scan lines about 25 m apart, points
// jittered about the lattice) turned into 1000 x 1000 nodes at 25 m by the arbitrary XYZ reader,
// on one core and on all, from the same CSV file that gdal_grid reads through a VRT with
// the same interpolation (inverse distance to the power 1, 8 nearest points within three
// spacings, on all cores) onto the same nodes. Times are whole conversions, file to
// rows; the one-core and all-core rows are compared node for node.
#include "bench/outsidetool.h"
#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/formats/arbgrid.h"

#include "platform/messagebox.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Builds the CSV and its VRT in a temporary folder before the benchmarks start, then times the
// conversion at one core, at all cores, and by gdal_grid. Each of our runs leaves its times,
// nodes, origin and search radius in a global Run, and BM_GdalGrid takes its extent, size and
// radius from there, so it has to come after them. main registers the benchmarks in that order and
// prints the summary from the same globals. A value still at zero there means that the run gave no
// result.
constexpr int kLines = 1000, kPerLine = 1000;
constexpr double kSpacing = 25.0, kWest = 400000.0, kSouth = 300000.0;
// The lattice is a little finer than the nodes so that the jittered points stay inside
// the 1000 x 1000 nodes from (kWest, kSouth).
constexpr double kLattice = 24.95, kJitter = 8.0;

// Set in main before the inputs are written; the benchmarks only read them.
std::string g_folder, g_csv, g_vrt;

// The result of one conversion, kept after the benchmark returns so that gdal_grid can be given
// the same nodes and main can compare the two runs.
struct Run {
  double seconds = 0;        // the whole conversion
  double headerSeconds = 0;  // reading the points, scan lines and spacing
  std::vector<int32_t> nodes;
  int32_t columns = 0, rows = 0, originEast = 0, originNorth = 0;
  // Three times the smaller of the two point steps; passed on to gdal_grid as its search radius.
  double radius = 0;
};
Run g_one, g_all;
double g_gdal = 0;

// Writes the points with a fixed seed, so both readers get one and the same survey. The column
// names in the first CSV line are those that the VRT refers to, and the VRT names the CSV relative
// to itself, so both must lie in one folder.
bool WriteInputs() {
  std::ofstream csv(g_csv, std::ios::binary);
  csv << "x,y,z\n";
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> jitter(-kJitter, kJitter);
  char line[96];
  for (int l = 0; l < kLines; ++l)
    for (int k = 0; k < kPerLine; ++k) {
      const int i = l % 2 ? kPerLine - 1 - k : k;  // a surveyor's zigzag
      // The offsets from kWest run from 25 - 8 = 17 m to 25 + 999 * 24.95 + 8 = 24958.05 m, inside
      // the nodes' span of 0 to 24975 m. The same holds for y.
      const double x = kWest + kSpacing + i * kLattice + jitter(rng);
      const double y = kSouth + kSpacing + l * kLattice + jitter(rng);
      const double z = 250 + 120 * std::sin(x / 1700.0) * std::cos(y / 2300.0) + (x - kWest) / 500;
      std::snprintf(line, sizeof line, "%.2f,%.2f,%.2f\n", x, y, z);
      csv << line;
    }
  std::ofstream vrt(g_vrt, std::ios::binary);
  vrt << "<OGRVRTDataSource>\n  <OGRVRTLayer name=\"points\">\n"
         "    <SrcDataSource relativeToVRT=\"1\">points.csv</SrcDataSource>\n"
         "    <GeometryType>wkbPoint</GeometryType>\n"
         "    <GeometryField encoding=\"PointFromColumns\" x=\"x\" y=\"y\" z=\"z\"/>\n"
         "  </OGRVRTLayer>\n</OGRVRTDataSource>\n";
  return csv.good() && vrt.good();
}

// The argument serves twice: it picks the Run to fill and is passed on as the thread count, where
// 0 stands for all cores.
void BM_ArbGrid(benchmark::State& state) {
  Run& run = state.range(0) == 1 ? g_one : g_all;
  plat::ScopedScriptedMessages quiet;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::ifstream in(g_csv, std::ios::binary);
    CArbGrid g;
    g.m_nQuiet = 1;
    // Matches the single line of column names that WriteInputs puts ahead of the points.
    g.m_nHeaderLines = 1;
    g.m_nGridSpacing = static_cast<int32_t>(kSpacing);
    g.m_nThreads = static_cast<unsigned>(state.range(0));
    if (g.ReadHeader(&in) != 0) {
      state.SkipWithError("the header read failed");
      return;
    }
    // Taken before the rows are allocated, so the allocation counts towards the nodes' share of
    // the time.
    run.headerSeconds = qvbench::SecondsSince(t0);
    CGridRows rows;
    // The grid's size is known only once the header has been read, and the data is read only if
    // the rows could be allocated.
    if (!rows.Allocate(g.m_nColumns, g.m_nRows, 2, -999) || g.ReadData(rows) != 0) {
      state.SkipWithError("the data read failed");
      return;
    }
    // The clock is read before the nodes are copied out, which keeps the copy out of the reported
    // time.
    run.seconds = qvbench::SecondsSince(t0);
    state.SetIterationTime(run.seconds);
    run.columns = g.m_nColumns, run.rows = g.m_nRows;
    run.originEast = g.m_nOriginEast, run.originNorth = g.m_nOriginNorth;
    run.radius = 3 * std::min(g.m_dEastStep, g.m_dNorthStep);
    // Without this a second iteration would append its nodes to those of the first.
    run.nodes.clear();
    for (int32_t r = 0; r < g.m_nRows; ++r)
      for (int32_t c = 0; c < g.m_nColumns; ++c) run.nodes.push_back(rows.Get(r, c));
  }
}

// Uses the all-core run's grid, or the one-core run's if the other gave none, for instance when a
// filter left it out.
void BM_GdalGrid(benchmark::State& state) {
  const Run& ours = g_all.columns ? g_all : g_one;
  if (!ours.columns) {
    state.SkipWithError("our run gave no grid to match");
    return;
  }
  char radius[64], txe0[32], txe1[32], tye0[32], tye1[32];
  std::snprintf(radius, sizeof radius, "invdistnn:power=1:max_points=8:radius=%.6f", ours.radius);
  // gdal_grid takes the outer edges of the cells, while our origin is a node at a cell's centre,
  // so each side moves out by half a spacing. With an origin of 400000 and 1000 columns the edges
  // are 399987.5 and 424987.5, which is 25000 m, or 25 m a cell.
  std::snprintf(txe0, sizeof txe0, "%.3f", ours.originEast - kSpacing / 2);
  std::snprintf(txe1, sizeof txe1, "%.3f", ours.originEast + (ours.columns - 0.5) * kSpacing);
  std::snprintf(tye0, sizeof tye0, "%.3f", ours.originNorth - kSpacing / 2);
  std::snprintf(tye1, sizeof tye1, "%.3f", ours.originNorth + (ours.rows - 0.5) * kSpacing);
  const std::string out = g_folder + "/gdal.tif";
  for (auto _ : state) {
    const double s = qvbench::RunQuiet({"gdal_grid",
                                        "-q",
                                        "--config",
                                        "GDAL_NUM_THREADS",
                                        "ALL_CPUS",
                                        "-a",
                                        radius,
                                        "-txe",
                                        txe0,
                                        txe1,
                                        "-tye",
                                        tye0,
                                        tye1,
                                        "-outsize",
                                        std::to_string(ours.columns),
                                        std::to_string(ours.rows),
                                        "-ot",
                                        "Float32",
                                        "-of",
                                        "GTiff",
                                        "-l",
                                        "points",
                                        g_vrt,
                                        out});
    // A negative time marks a failed run; g_gdal then keeps its zero.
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
  // The process number keeps two benchmarks running at once out of each other's files.
  g_folder =
      (std::filesystem::temp_directory_path() / ("qvbench-arbgrid-" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(g_folder);
  g_csv = g_folder + "/points.csv";
  g_vrt = g_folder + "/points.vrt";
  if (!WriteInputs()) {
    std::fprintf(stderr, "cannot write the points in %s\n", g_folder.c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Manual time is needed because the benchmark's body also copies the nodes, which is not part of
  // the conversion.
  benchmark::RegisterBenchmark("ArbGrid/cores:1", BM_ArbGrid)
      ->Arg(1)
      ->Iterations(1)
      ->Unit(benchmark::kSecond)
      ->UseManualTime();
  benchmark::RegisterBenchmark("ArbGrid/cores:all", BM_ArbGrid)
      ->Arg(0)
      ->Iterations(1)
      ->Unit(benchmark::kSecond)
      ->UseManualTime();
  // Registered last, as it needs the grid that one of the runs above leaves behind.
  benchmark::RegisterBenchmark("GdalGrid/invdistnn", BM_GdalGrid)
      ->Iterations(1)
      ->Unit(benchmark::kSecond)
      ->UseManualTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\n%d points to %d x %d nodes at %.0f m, %u cores:\n", kLines * kPerLine,
              g_all.columns, g_all.rows, kSpacing, std::thread::hardware_concurrency());
  // A run that failed or was filtered out still has zero seconds and gets no line.
  for (const auto& [label, run] : {std::pair{"one core", &g_one}, std::pair{"all cores", &g_all}})
    if (run->seconds > 0)
      std::printf("  %-10s %8.3f s (points, scan lines and spacing %.3f s, nodes %.3f s)\n", label,
                  run->seconds, run->headerSeconds, run->seconds - run->headerSeconds);
  // Comparing the vectors checks their length as well as each node, so grids of different sizes
  // also give NO.
  if (g_one.seconds > 0 && g_all.seconds > 0)
    std::printf("  all cores give the rows of one: %s; speed-up %.2f\n",
                g_one.nodes == g_all.nodes ? "yes" : "NO", g_one.seconds / g_all.seconds);
  qvbench::PrintRatio("gdal_grid invdistnn (all cores) against ours, all cores", g_gdal,
                      g_all.seconds);
  qvbench::PrintRatio("gdal_grid invdistnn (all cores) against ours, one core", g_gdal,
                      g_one.seconds);
  // With an error code, a folder that cannot be removed does not throw and end the program after
  // its results are out.
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
  return 0;
}
