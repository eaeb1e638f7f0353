// Reading and writing a contour data set of 1,000,000 points (1000 contours of 1000) in
// the suite's own contour file, and writing it as DXF and WAsP map. Points per second are
// reported as items; peak memory as the process's maximum resident size.
#include "terrain/contours/mapcondata.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kContours = 1000;
constexpr int kPoints = 1000;

// Built once and shared by the benchmarks. The process number in the folder name keeps two runs at
// the same time apart, and the folder goes when the object is destroyed.
struct BenchSet {
  std::filesystem::path dir;
  std::string own;
  CMapConData set;

  BenchSet() {
    dir = std::filesystem::temp_directory_path() /
          ("qv_contourdata_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    own = (dir / "big.cth").string();
    set.m_nDataType = set.m_nContourType = 1;
    for (int c = 0; c < kContours; ++c) {
      auto contour = std::make_unique<CMapContour>(100.0 + c, kPoints);
      for (int i = 0; i < kPoints; ++i) {
        // The angle stops one step short of a full turn, so the first point is not repeated.
        // Contour c is a circle of radius 1000 + c at height 100 + c; the circles share a centre
        // and never cross.
        double a = 6.283185307179586 * i / kPoints;
        contour->m_Eastings.push_back(500000 + (1000 + c) * std::cos(a));
        contour->m_Northings.push_back(200000 + (1000 + c) * std::sin(a));
      }
      // The extents need the finished points, and the contour is moved away on the next line.
      contour->CalcExtents();
      set.AddContour(std::move(contour));
      // The index c matches the order of adding, as the set starts empty.
      set.RegisterContour(100.0 + c, 0.0, static_cast<size_t>(c));
    }
    set.WriteFile(own, 1201, 0);
  }
  ~BenchSet() {
    // The error_code form reports a failure without throwing, which matters in a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

BenchSet& Set() {
  // Each benchmark calls this before its timed loop, so building the set is not measured.
  static BenchSet s;
  return s;
}

void ReportMemory(benchmark::State& state) {
  struct rusage use {};
  getrusage(RUSAGE_SELF, &use);
  // Linux gives ru_maxrss in KiB. It is the peak of the whole process, so it includes the shared
  // set and earlier benchmarks and can never fall from one to the next.
  state.counters["peak_MiB"] = static_cast<double>(use.ru_maxrss) / 1024.0;
}

void BM_ReadOwnContourFile(benchmark::State& state) {
  BenchSet& s = Set();
  for (auto _ : state) {
    // A fresh set for each pass, so contours from earlier reads do not pile up.
    CMapConData set;
    set.m_nDataType = set.m_nContourType = 1;
    benchmark::DoNotOptimize(set.ReadFile(s.own, 1201, false, 0, 0));
  }
  state.SetItemsProcessed(state.iterations() * kContours * kPoints);
  ReportMemory(state);
}
BENCHMARK(BM_ReadOwnContourFile)->Unit(benchmark::kMillisecond);

void BM_WriteFormat(benchmark::State& state) {
  BenchSet& s = Set();
  const int32_t format = static_cast<int32_t>(state.range(0));
  std::string out = (s.dir / ("out." + std::to_string(format))).string();
  for (auto _ : state) benchmark::DoNotOptimize(s.set.WriteFile(out, format, 0));
  state.SetItemsProcessed(state.iterations() * kContours * kPoints);
  ReportMemory(state);
}
BENCHMARK(BM_WriteFormat)->Arg(1201)->Arg(1234)->Arg(1241)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
