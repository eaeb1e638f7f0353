// The horizon view's engine on a generated 4000 x 4000 grid at 25 m: loading, the node
// angles, the visibility arrays and the hidden-line wireframe drawn into a counting sink,
// on one core and on all cores; beside it gdal_viewshed (visibility of every cell from the
// same eye, with curvature and refraction) on the same terrain in the same run.
#include "bench/generatedmap.h"
#include "bench/outsidetool.h"
#include "foundation/threading/parallelfor.h"
#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/horizon/horizonsink.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "tests/zvi/demfiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Grid nodes along each side, 16 million in all at the default. The --size flag replaces it before
// any benchmark starts.
int g_size = 4000;
constexpr int kSpacing = 25;
constexpr double kEye = 1.6;

// Rolling hills with a few ridges, in metres.
double Terrain(double x, double y) {
  // The waves add up to at most 60 + 35 + 12 = 107, so heights stay between 43 m and 257 m.
  return 150 + 60 * std::sin(x / 3100.0) * std::cos(y / 4300.0) + 35 * std::sin((x - 2 * y) / 1700.0) +
         12 * std::cos((3 * x + y) / 610.0);
}

// Counts what is drawn, with a checksum of every coordinate so that runs can be compared.
class CountingSink : public CHorizonSink {
 public:
  // lines counts the calls to LineToAngle, polylines the calls to Polyline.
  int64_t lines = 0, polylines = 0, fills = 0;
  // Each new sink starts from this same value. Two sums can be compared only because of that.
  uint64_t sum = 1469598103934665603ull;
  void SetPen(int32_t, uint32_t, int32_t) override {}
  void SetBrush(uint32_t, bool) override {}
  // A move changes the checksum without counting as a line.
  void MoveToAngle(int32_t x, int32_t y) override { Mix(x, y); }
  void LineToAngle(int32_t x, int32_t y) override {
    ++lines;
    Mix(x, y);
  }
  void Polyline(const int32_t* x, const int32_t* y, int32_t n) override {
    ++polylines;
    CHorizonSink::Polyline(x, y, n);
  }
  // Fills only raise their count. Their coordinates do not enter sum.
  void FillPolygon(const int32_t*, const int32_t*, int32_t) override { ++fills; }
  void Text(int32_t, int32_t, const std::string&) override {}
  void MarkerSymbol(int32_t, int32_t, int32_t, int32_t) override {}

 private:
  // Each step depends on the one before, so sum reflects the order of drawing as well as the
  // points. The cast keeps a negative coordinate to 32 bits: -1 enters as 4294967295. The unsigned
  // multiplication wraps by definition.
  void Mix(int32_t x, int32_t y) {
    sum = (sum ^ static_cast<uint32_t>(x)) * 1099511628211ull;
    sum = (sum ^ static_cast<uint32_t>(y)) * 1099511628211ull;
  }
};

// Seconds for each stage of one run, with the values that tell whether two runs agree: sum from
// the sink, nodes from the angles and facing bytes. Total leaves out load, and callers add it
// where they want it.
struct Figures {
  double load = 0, transform = 0, visibility = 0, wireframe = 0;
  int64_t lines = 0;
  uint64_t sum = 0;
  uint64_t nodes = 0;
  double Total() const { return transform + visibility + wireframe; }
};

// Owns a temporary folder with the same terrain in two formats, a grid for the horizon model and a
// GeoTIFF for gdal_viewshed. The files last as long as the object.
struct Site {
  std::string folder, grid, dem;
  // The division by 5 comes before the multiplication, so the viewpoint falls on a node: 3999 / 5
  // = 799, times 25 gives 19975 m.
  int32_t viewE = 0, viewN = 0;
  explicit Site(int points) {
    folder = (fs::temp_directory_path() / ("qvhorizonbench-" + std::to_string(::getpid()))).string();
    fs::create_directories(folder);
    // Heights in whole millimetres, row by row. Both files are written from this array, so they
    // share its rounding. The size is computed as size_t to stay clear of int overflow.
    std::vector<int32_t> mm(size_t(points) * points);
    // Each index writes its own row, so the threads need no lock.
    qvma::ParallelFor(size_t(points), [&](size_t r) {
      for (int i = 0; i < points; ++i)
        mm[r * points + i] = static_cast<int32_t>(std::lround(Terrain(double(i) * kSpacing, double(r) * kSpacing) * 1000));
    });
    grid = folder + "/terrain.gth";
    CGridData g;
    g.CreateGrid(grid, "GTH2", 3, points, points, 1);
    // The extent counts gaps and not nodes: 4000 nodes at 25 m span 3999 * 25 = 99,975 m.
    g.SetXYZGrid(0, 0, 1, (points - 1) * kSpacing, (points - 1) * kSpacing, 1, kSpacing, kSpacing, 1,
                 points, points, 1, 1);
    // Stored values are thousandths of a metre: 150.25 m is held as 150250.
    g.Header().valueScale = 1000;
    // WriteRow numbers rows from 1, the array from 0.
    for (int r = 0; r < points; ++r) g.WriteRow(r + 1, &mm[size_t(r) * points]);
    g.CloseGrid(true);
    dem = folder + "/dem.tif";
    // Turns a position back into the nearest node and returns metres. Rounding rather than
    // truncating keeps a coordinate such as 49.9999 on node 2.
    zvitest::WriteGeoTiff(dem, 0, 0, kSpacing, points, [&](double x, double y) {
      return mm[size_t(std::lround(y / kSpacing)) * points + size_t(std::lround(x / kSpacing))] / 1000.0;
    });
    // A viewpoint a fifth of the way in from the south-west corner, looking north-east.
    viewE = viewN = (points - 1) / 5 * kSpacing;
  }
  ~Site() {
    // The overload with an error code does not throw on a file system error, which suits a
    // destructor.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // Runs the engine's stages in the order they depend on each other, each under its own clock. The
  // grid and the model are new each time, so a run takes nothing over from the last. It returns
  // false only when the terrain does not load.
  bool Run(unsigned threads, Figures& f) const {
    CGridData g;
    CHorizonModel m;
    // The model keeps a pointer to g. As g is declared first, it is destroyed after the model.
    m.m_pGrid = &g;
    m.m_strGridPath = grid;
    m.m_nThreads = threads;
    m.ViewEasting = viewE;
    m.ViewNorthing = viewN;
    m.ViewEyeHeight = kEye;
    m.ViewDirection = 45;
    m.ViewIncAngle = 60;
    m.ViewPitch = 0;
    m.UseCurvature = m.UseRefraction = 1;
    m.m_bRidgeLines = 0;
    auto t0 = std::chrono::steady_clock::now();
    if (!m.LoadTerrain()) return false;
    f.load = qvbench::SecondsSince(t0);
    t0 = std::chrono::steady_clock::now();
    m.TransformTerrain();
    f.transform = qvbench::SecondsSince(t0);
    t0 = std::chrono::steady_clock::now();
    m.m_Visibility.PrepareVisibility(1);
    f.visibility = qvbench::SecondsSince(t0);
    // The window is set between two clocks, so it counts towards neither stage.
    m.SetAngleWindow(1200, 800);
    CountingSink sink;
    t0 = std::chrono::steady_clock::now();
    m.DrawWireframe(sink);
    f.wireframe = qvbench::SecondsSince(t0);
    f.lines = sink.lines;
    f.sum = sink.sum;
    // Folds every node's pair of angles and then the facing bytes into one number, in a fixed
    // order and after the last clock has been read.
    uint64_t h = 1469598103934665603ull;
    for (size_t r = 0; r < m.m_NodeX.size(); ++r)
      for (size_t c = 0; c < m.m_NodeX[r].size(); ++c)
        h = ((h ^ static_cast<uint32_t>(m.m_NodeX[r][c])) * 1099511628211ull ^
             static_cast<uint32_t>(m.m_NodeY[r][c])) * 1099511628211ull;
    for (uint8_t b : m.m_Visibility.Cells().facing) h = (h ^ b) * 1099511628211ull;
    f.nodes = h;
    return true;
  }
};

Figures g_one, g_all;
// Stays negative when gdal_viewshed was not started or failed. Print tests for a value above 0.
double g_gdal = -1;
bool g_ran = false;

void BM_Horizon(benchmark::State& state) {
  const Site site(g_size);
  for (auto _ : state) {
    // One iteration does both runs, the one-core run first. After a failure g_ran stays false and
    // Print writes nothing.
    if (!site.Run(1, g_one) || !site.Run(0, g_all)) {
      state.SkipWithError("the horizon run failed");
      return;
    }
    // Only the all-core stages are reported as the iteration's time. The one-core run and the
    // checksums are left out.
    state.SetIterationTime(g_all.load + g_all.Total());
  }
  // This must run before the function returns, because site then deletes its folder. The curvature
  // coefficient goes with the curvature and refraction switched on in Run.
  g_gdal = qvbench::RunQuiet({"gdal_viewshed", "-q", "-ox", std::to_string(site.viewE), "-oy",
                              std::to_string(site.viewN), "-oz", std::to_string(kEye), "-tz", "0",
                              "-cc", "0.85", site.dem, site.folder + "/view.tif"});
  g_ran = true;
}

void Print() {
  if (!g_ran) return;
  std::printf("\nHorizon view, %d x %d points at %d m, eye %.1f m, adaptive grid from 5 km, %u cores:\n",
              g_size, g_size, kSpacing, kEye, qvma::UsableCores());
  // Within this function fs is the array and hides the namespace alias.
  const Figures* fs[2] = {&g_one, &g_all};
  const char* names[2] = {"1 core   ", "all cores"};
  for (int k = 0; k < 2; ++k)
    std::printf("  %s load %8.3f s  transform %8.3f s  visibility %8.3f s  wireframe %8.3f s\n",
                names[k], fs[k]->load, fs[k]->transform, fs[k]->visibility, fs[k]->wireframe);
  std::printf("  %lld line segments drawn; node angles, facing bytes and segments on all cores %s one core's\n",
              static_cast<long long>(g_all.lines),
              g_one.sum == g_all.sum && g_one.nodes == g_all.nodes && g_one.lines == g_all.lines
                  ? "identical to"
                  : "DIFFERENT from");
  // Above 1 means the extra cores helped: 4 s against 1 s prints 4.00. Only "everything" includes
  // loading.
  std::printf("  1 core / all cores: transform %.2f, visibility %.2f, everything %.2f\n",
              g_one.transform / g_all.transform, g_one.visibility / g_all.visibility,
              (g_one.load + g_one.Total()) / (g_all.load + g_all.Total()));
  if (g_gdal > 0) {
    std::printf("  gdal_viewshed (every cell from the same eye)  %8.3f s\n", g_gdal);
    qvbench::PrintRatio("gdal_viewshed against transform+visibility+wireframe, all cores", g_gdal, g_all.Total());
    qvbench::PrintRatio("gdal_viewshed against transform+visibility+wireframe, 1 core", g_gdal, g_one.Total());
  } else {
    std::printf("  gdal_viewshed did not run (package gdal-bin)\n");
  }
}

}  // namespace

// Manual time makes the library take the value given to SetIterationTime.
BENCHMARK(BM_Horizon)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    // Our own flag is kept out of the list handed to Google Benchmark. The i > 0 test keeps the
    // program name in first place.
    if (i > 0 && qvbench::TakeFlag(argv[i], "--size", g_size)) continue;
    rest.push_back(argv[i]);
  }
  // A value that is not a number is read as 0 and so becomes 16.
  g_size = std::max(g_size, 16);
  int n = static_cast<int>(rest.size());
  plat::SetMessageService(std::make_unique<plat::ScriptedMessageService>());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Print();
  return 0;
}
