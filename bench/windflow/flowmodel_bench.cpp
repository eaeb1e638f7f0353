// The flow model: one direction of the spectral solve on a large grid (terrain and the
// spectral roughness treatment) on one core and on every core, with the component grids
// compared; the forward and inverse real transform beside FFTW's r2c and c2r on the same
// data; and the roughness-change method of one direction on one core and every core.
//
// Flags (before Google Benchmark's own): --size=N model points a side (1024), --heights=N
// (20), --fft=N transform size (1024), --rough=N roughness grid a side (512),
// --rough-heights=N (2).
#include "bench/outsidetool.h"
#include "platform/messagebox.h"
#include "tests/windflow/model/modelgrids.h"
#include "windflow/model/qvroughcalc.h"
#include "windflow/model/qvstreammodel.h"
#include "windflow/model/realfft2d.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Defaults for the command line flags; main overwrites them before the benchmarks run.
int g_size = 1024, g_heights = 20, g_fft = 1024, g_rough = 512, g_roughHeights = 2;

// Filled by the benchmarks and printed by main, in seconds. A zero time means that the benchmark
// did not run or did not finish, and main then leaves out its lines.
struct Figures {
  double dirOne = 0, dirAll = 0;
  bool dirSame = false;
  double fwd = 0, inv = 0, fwdEst = 0, invEst = 0, fwdMeas = 0, invMeas = 0, measPlan = 0;
  double roughOne = 0, roughAll = 0;
  bool roughSame = false;
} g_fig;

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadAllBytes(const std::string& path) {
  std::string out;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
  }
  return out;
}

std::string Folder(const std::string& name) {
  const fs::path p = fs::temp_directory_path() / ("qvflowbench-" + name + std::to_string(::getpid()));
  fs::create_directories(p);
  return p.string();
}

// Terrain heights between 120 and 400: waves of at most 80 about 200, plus a 120 high hill centred
// at (0.5, 0.45) that falls to 1/e a tenth of the side away. Positions are fractions of the side,
// so the shape is the same at every grid size.
float Hills(int i, int j, int n) {
  const double x = double(i) / n, y = double(j) / n;
  return float(200 + 80 * std::sin(6.1 * x + 1.3) * std::cos(4.7 * y) +
               120 * std::exp(-((x - 0.5) * (x - 0.5) + (y - 0.45) * (y - 0.45)) / 0.01));
}

// Bands of four roughness values with sharp edges. The integer division makes the steps: with n =
// 1024, point (512, 0) gives 3 + 0 = 3 and 0.1, and point (512, 512) gives 3 + 2 = 5, which wraps
// to 1 and 0.3.
float Roughness(int i, int j, int n) {
  const int a = (i * 7 / n + j * 5 / n) % 4;
  return a == 0 ? 0.03f : a == 1 ? 0.3f : a == 2 ? 0.8f : 0.1f;
}

// Solves the same direction twice from the same grid files, first on one thread and then on every
// core, and compares the component files byte for byte.
void BM_Direction(benchmark::State& state) {
  for (auto _ : state) {
    const std::string dir = Folder("dir");
    const std::string base = dir + "/QVSTREAM001";
    const int n = g_size;
    if (!flowtest::WriteModelGrid(base + ".FTH", "FTH1", n, n, 25, [n](int i, int j) { return Hills(i, j, n); }) ||
        !flowtest::WriteModelGrid(base + ".FTR", "FTR1", n, n, 25, [n](int i, int j) { return Roughness(i, j, n); })) {
      state.SkipWithError("the model grids were not written");
      return;
    }
    std::vector<float> heights(static_cast<size_t>(g_heights));
    // Heights go up in tens: the default 20 run from 10 to 200.
    for (int k = 0; k < g_heights; ++k) heights[k] = 10.0f + 10.0f * k;
    std::string first;
    // A thread count of 0 means every core. The single thread has to come first, because its bytes
    // are what the second pass is compared with.
    for (unsigned threads : {1u, 0u}) {
      QvStreamModel model;
      model.SetThreadCount(threads);
      // The side lengths are the point count times the spacing of 25 given to WriteModelGrid, so
      // 1024 points make 25600. Both places must use the same spacing.
      model.SetUp("QVSTREAM", "Bench", n, n, n * 25.0f, n * 25.0f, 200, 2000, 2.0f, 0.05f, 0.05f, g_heights,
                  heights.data());
      const auto t0 = std::chrono::steady_clock::now();
      const bool ok = model.Run(300.0f, base);
      const double s = qvbench::SecondsSince(t0);
      if (!ok) {
        state.SkipWithError("the direction failed");
        return;
      }
      // Read before the next pass writes to the same names, and after the clock was read, so the
      // file reading is not timed. Joining both files lets a difference in either one show.
      const std::string bytes = ReadAllBytes(base + ".FHU") + ReadAllBytes(base + ".FRU");
      if (threads == 1) {
        g_fig.dirOne = s;
        first = bytes;
      } else {
        g_fig.dirAll = s;
        g_fig.dirSame = bytes == first;
      }
    }
    // The benchmark's own time is the run on every core; the single-core time appears only in
    // main's summary.
    state.SetIterationTime(g_fig.dirAll);
    fs::remove_all(dir);
  }
}

void BM_Transform(benchmark::State& state) {
  for (auto _ : state) {
    // Small transforms are quick, so they are repeated 20 times instead of 5 to steady the mean.
    const int n = g_fft, reps = n >= 1024 ? 5 : 20;
    std::mt19937 gen(3);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<float> input(size_t(n) * n);
    for (float& v : input) v = u(gen);
    // A real row of n values has n / 2 + 1 complex coefficients, which take n + 2 floats: 1026 for
    // n = 1024. The extra two per row leave room for them in place.
    std::vector<float> work(size_t(n) * (n + 2));
    double fwd = 0, inv = 0;
    for (int r = 0; r < reps; ++r) {
      // The transforms overwrite work, so each repetition starts again from the input. The copy is
      // outside the timing.
      std::copy(input.begin(), input.end(), work.begin());
      auto t0 = std::chrono::steady_clock::now();
      RealFFT2D(work.data(), n, n, -1, 0);
      fwd += qvbench::SecondsSince(t0);
      t0 = std::chrono::steady_clock::now();
      // The inverse takes the spectrum that the forward transform has just left in work.
      RealFFT2D(work.data(), n, n, +1, -1);
      inv += qvbench::SecondsSince(t0);
    }
    g_fig.fwd = fwd / reps;
    g_fig.inv = inv / reps;
    float* real = fftwf_alloc_real(size_t(n) * n);
    fftwf_complex* spectrum = fftwf_alloc_complex(size_t(n) * (n / 2 + 1));
    // Planning with FFTW_MEASURE overwrites the arrays, so the input is copied in only after both
    // plans exist.
    for (unsigned flags : {unsigned(FFTW_ESTIMATE), unsigned(FFTW_MEASURE)}) {
      const auto tp = std::chrono::steady_clock::now();
      fftwf_plan f = fftwf_plan_dft_r2c_2d(n, n, real, spectrum, flags);
      fftwf_plan b = fftwf_plan_dft_c2r_2d(n, n, spectrum, real, flags);
      if (flags == FFTW_MEASURE) g_fig.measPlan = qvbench::SecondsSince(tp);
      double tf = 0, tb = 0;
      for (int r = 0; r < reps; ++r) {
        std::copy(input.begin(), input.end(), real);
        auto t0 = std::chrono::steady_clock::now();
        fftwf_execute(f);
        tf += qvbench::SecondsSince(t0);
        t0 = std::chrono::steady_clock::now();
        // The inverse writes unscaled values over real, n x n times the input, and may destroy the
        // spectrum. The copy at the top of the loop and the next forward transform restore both.
        fftwf_execute(b);
        tb += qvbench::SecondsSince(t0);
      }
      (flags == FFTW_ESTIMATE ? g_fig.fwdEst : g_fig.fwdMeas) = tf / reps;
      (flags == FFTW_ESTIMATE ? g_fig.invEst : g_fig.invMeas) = tb / reps;
      fftwf_destroy_plan(f);
      fftwf_destroy_plan(b);
    }
    fftwf_free(real);
    fftwf_free(spectrum);
    // Only our own transforms count here; the FFTW times go to the summary.
    state.SetIterationTime(g_fig.fwd + g_fig.inv);
  }
}

// Follows the pattern of BM_Direction for the roughness-change method, which needs only the
// roughness grid: one thread first, then every core, on the same files.
void BM_Roughness(benchmark::State& state) {
  for (auto _ : state) {
    const std::string dir = Folder("rough");
    const std::string base = dir + "/QVSTREAM001";
    const int n = g_rough;
    if (!flowtest::WriteModelGrid(base + ".FTR", "FTR1", n, n, 25, [n](int i, int j) { return Roughness(i, j, n); })) {
      state.SkipWithError("the roughness grid was not written");
      return;
    }
    std::vector<float> heights(static_cast<size_t>(g_roughHeights));
    // Steps of 30 from 10, so the default two heights are 10 and 40.
    for (int k = 0; k < g_roughHeights; ++k) heights[k] = 10.0f + 30.0f * k;
    std::string first;
    for (unsigned threads : {1u, 0u}) {
      CQVRoughCalc calc;
      calc.SetThreadCount(threads);
      const auto t0 = std::chrono::steady_clock::now();
      const bool ok = calc.Calc(base, g_roughHeights, heights.data(), 30.0f);
      const double s = qvbench::SecondsSince(t0);
      if (!ok) {
        state.SkipWithError("the roughness calculation failed");
        return;
      }
      std::string bytes = ReadAllBytes(base + ".FRU");
      // Bytes 96 to 115 are set to spaces in both results, so a difference there does not count.
      // The length check keeps replace from throwing on a short or empty file.
      if (bytes.size() > 116) bytes.replace(96, 20, 20, ' ');
      if (threads == 1) {
        g_fig.roughOne = s;
        first = bytes;
      } else {
        g_fig.roughAll = s;
        g_fig.roughSame = bytes == first;
      }
    }
    state.SetIterationTime(g_fig.roughAll);
    fs::remove_all(dir);
  }
}

}  // namespace

// Registration happens before main has read the flags. That works because the sizes are not
// benchmark arguments but globals read when the benchmark runs.
BENCHMARK(BM_Direction)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Transform)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Roughness)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
  using qvbench::TakeFlag;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    // The program name at index 0 is always kept, since Initialize expects it. Arguments taken by
    // TakeFlag are not passed on to Google Benchmark.
    if (i > 0 && (TakeFlag(argv[i], "--size", g_size) || TakeFlag(argv[i], "--heights", g_heights) ||
                  TakeFlag(argv[i], "--fft", g_fft) || TakeFlag(argv[i], "--rough", g_rough) ||
                  TakeFlag(argv[i], "--rough-heights", g_roughHeights)))
      continue;
    rest.push_back(argv[i]);
  }
  // Initialize removes the flags it knows by changing the count and the pointer array, so it gets
  // a count of its own and the filtered list.
  int n = static_cast<int>(rest.size());
  plat::SetMessageService(std::make_unique<plat::ScriptedMessageService>());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // hardware_concurrency may return 0 when the number is not known.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::printf("\nOne direction, %d x %d points, %d heights, terrain and roughness, %u cores:\n", g_size,
              g_size, g_heights, cores);
  // The test also keeps the ratio from dividing by zero.
  if (g_fig.dirAll > 0)
    std::printf("  1 core %9.3f s  all cores %9.3f s  1 core / all cores %6.2f  components %s\n",
                g_fig.dirOne, g_fig.dirAll, g_fig.dirOne / g_fig.dirAll,
                g_fig.dirSame ? "identical" : "DIFFERENT");
  std::printf("\nReal transform %d x %d (mean of runs), ours on all cores, FFTW on one:\n", g_fft, g_fft);
  if (g_fig.fwd > 0) {
    // The factor 1e3 turns the stored seconds into the milliseconds named beside it.
    qvbench::PrintRatio("forward, FFTW_ESTIMATE r2c", g_fig.fwdEst, g_fig.fwd, "ms", 1e3);
    qvbench::PrintRatio("inverse, FFTW_ESTIMATE c2r", g_fig.invEst, g_fig.inv, "ms", 1e3);
    qvbench::PrintRatio("forward, FFTW_MEASURE r2c", g_fig.fwdMeas, g_fig.fwd, "ms", 1e3);
    qvbench::PrintRatio("inverse, FFTW_MEASURE c2r", g_fig.invMeas, g_fig.inv, "ms", 1e3);
    std::printf("  FFTW_MEASURE planning of both: %.3f s\n", g_fig.measPlan);
  }
  std::printf("\nRoughness changes, %d x %d points, %d heights, included angle 30:\n", g_rough, g_rough,
              g_roughHeights);
  if (g_fig.roughAll > 0)
    std::printf("  1 core %9.3f s  all cores %9.3f s  1 core / all cores %6.2f  grids %s\n", g_fig.roughOne,
                g_fig.roughAll, g_fig.roughOne / g_fig.roughAll, g_fig.roughSame ? "identical" : "DIFFERENT");
  return 0;
}
