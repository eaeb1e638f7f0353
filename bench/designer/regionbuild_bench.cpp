// A map region of 4000 x 4000 points at 5 m (16,000,000 cells, the size at which the
// project data editor warns) built from four overlapping 2100 x 2100 height grids, as the
// designer builds a region file: the coverage count of the region's points, and the whole
// build with it (coverage, resampling, gap filling, limits and the written file). Both
// report cells per second. The input grids are written once, before any timing.
#include "datadocs/project/qvproject.h"
#include "designer/sitemap.h"
#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "terrain/grids/qvmapcover.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32_t kPoints = 4000;
constexpr int32_t kStep = 5;  // metres
constexpr int32_t kInputPoints = 2100;
constexpr int32_t kInputOffset = 9500;  // the four inputs overlap by 995 m
constexpr int64_t kCells = int64_t{kPoints} * kPoints;

struct RegionBenchFiles {
  std::filesystem::path dir;
  std::vector<std::string> inputs;

  RegionBenchFiles() {
    dir = std::filesystem::temp_directory_path() /
          ("qv_regionbuild_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (int k = 0; k < 4; ++k) {
      const int32_t x0 = (k % 2) * kInputOffset, y0 = (k / 2) * kInputOffset;
      inputs.push_back((dir / ("hill" + std::to_string(k) + ".gth")).string());
      Make(inputs.back(), x0, y0);
    }
  }
  ~RegionBenchFiles() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Heights in whole metres of rolling ground over a grid of whole-metre coordinates.
  static void Make(const std::string& path, int32_t x0, int32_t y0) {
    CGridData g;
    const int32_t x1 = x0 + kStep * (kInputPoints - 1), y1 = y0 + kStep * (kInputPoints - 1);
    g.CreateGrid(path, "GTH1", 2, kInputPoints, kInputPoints, 1);
    g.SetXYZGrid(x0, y0, 1, x1, y1, 1, kStep, kStep, 1, kInputPoints, kInputPoints, 1, 1);
    std::vector<int16_t> row(kInputPoints);
    for (int32_t r = 0; r < kInputPoints; ++r) {
      const double y = y0 + r * kStep;
      for (int32_t c = 0; c < kInputPoints; ++c) {
        const double x = x0 + c * kStep;
        row[c] = static_cast<int16_t>(200 + 80 * std::sin(x / 1700.0) * std::cos(y / 2300.0));
      }
      g.WriteRow(r + 1, row.data());
    }
    g.CloseGrid(true);
  }
};

const RegionBenchFiles& Files() {
  static RegionBenchFiles files;
  return files;
}

CMapRegion BenchRegion() {
  CMapRegion region;
  region.SetRegion(0, 0, kStep * (kPoints - 1), kStep * (kPoints - 1));
  region.SetGridSpacing(kStep);
  return region;
}

void BM_CoverageCount(benchmark::State& state) {
  const RegionBenchFiles& files = Files();
  const CMapRegion region = BenchRegion();
  for (auto _ : state) {
    CQVMapCover cover;
    cover.SetFileList(CQVMapCover::typeGrid, files.inputs);
    const int64_t missing =
        cover.CountNotCoveredCM(region.GetXMinCM(), region.GetYMinCM(), region.GetXMaxCM(),
                                region.GetYMaxCM(), region.GetSpacingCM(), region.GetSpacingCM());
    if (missing != 0) state.SkipWithError("the inputs should cover the region");
    benchmark::DoNotOptimize(missing);
  }
  state.SetItemsProcessed(state.iterations() * kCells);
  state.counters["cells"] = static_cast<double>(kCells);
}

void BM_RegionBuild(benchmark::State& state) {
  const RegionBenchFiles& files = Files();
  plat::ScopedScriptedMessages quiet;
  CQVProject project;
  project.SetPathName((files.dir / "BENCH.QVP").string());
  project.m_strAbbreviation = "BEN";
  project.m_heightFiles = files.inputs;
  project.m_dDefaultHeight = 100;
  project.GetMapRegion() = BenchRegion();
  CQVSiteMap site(project);
  const std::string output = (files.dir / "BEN002.GTH").string();
  for (auto _ : state) {
    if (!site.CreateMapRegion(output, "Benchmark region", project.GetMapRegion()))
      state.SkipWithError("the region was not built");
  }
  if (!quiet->Texts().empty()) state.SkipWithError(quiet->Texts()[0].c_str());
  state.SetItemsProcessed(state.iterations() * kCells);
  state.counters["cells"] = static_cast<double>(kCells);
}

BENCHMARK(BM_CoverageCount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RegionBuild)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  Files();  // the inputs are written before anything is timed
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
