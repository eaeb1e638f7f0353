// The measure-correlate-predict analysis on ten years of ten-minute site and met data
// (525 600 records each) with a ten-year hourly history: the matching, the binning, the
// fits and the whole analysis (reading the files included) on one core, and beside them
// the numpy reference doing the same prediction on the same files. The analysis runs on
// the user-interface thread, so there is no figure for more cores.
//   mcp_bench [benchmark options]
#include "bench/outsidetool.h"
#include "platform/messagebox.h"
#include "windanalysis/mcpcalc.h"
#include "windanalysis/mcpsheetdata.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

struct Data {
  std::string folder;
  CQVMcpSheetData run;
  Data() {
    // The process id in the name keeps two runs at the same time from writing into each other's
    // folder.
    folder = (std::filesystem::temp_directory_path() / ("qvbench-mcp-" + std::to_string(getpid())))
                 .string();
    std::filesystem::create_directories(folder);
    // The fixed seed gives the same records on every run of one build, so timings from different
    // runs are for the same work.
    std::mt19937 rng(17);
    std::weibull_distribution<double> speed(2.0, 7.5);
    std::uniform_real_distribution<double> direction(0.0, 360.0);
    std::normal_distribution<double> noise(0.0, 0.4);
    // The three streams are locals of the constructor, so they are flushed and closed when it
    // returns, before a benchmark opens the files.
    std::ofstream site(folder + "/SITE.TXT"), met(folder + "/MET.TXT"), hist(folder + "/HIST.TXT");
    char line[96];
    // February has 28 days in every year, so the ten years hold 10 x 365 x 24 x 6 = 525600
    // ten-minute records and 87600 hourly ones.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int y = 1992; y < 2002; ++y)
      for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= kDays[m - 1]; ++d)
          for (int h = 0; h < 24; ++h) {
            for (int mi = 0; mi < 60; mi += 10) {
              const double v = speed(rng), a = direction(rng);
              // Sector 0 is centred on north: 350 degrees gives fmod(365, 360) = 5 and sector 0,
              // while 20 degrees gives 35 / 30 and sector 1.
              const int sector = static_cast<int>(std::fmod(a + 15.0, 360.0) / 30.0);
              std::snprintf(line, sizeof line, "%d %d %d %d %d %.2f %.1f\n", y, m, d, h, mi, v, a);
              met << line;
              // The site speed follows the met speed with a different slope in each sector, so the
              // fits have something to find: sector 0 divides by 0.9, sector 4 by 1.0 and sector
              // 11 by 1.175. The noise can push a low speed below zero, hence the floor at 0. The
              // direction is the met mast's own.
              std::snprintf(line, sizeof line, "%d %d %d %d %d %.2f %.1f\n", y, m, d, h, mi,
                            std::max(0.0, v / (0.9 + 0.025 * sector) + noise(rng)), a);
              site << line;
            }
            // Ten years earlier puts the history in 1982 to 1991, so it ends just before the site
            // and met records begin. Its lines have no minute column.
            std::snprintf(line, sizeof line, "%d %d %d %d %.2f %.1f\n", y - 10, m, d, h,
                          speed(rng), direction(rng));
            hist << line;
          }
    // Columns count from 1 and must follow the formats printed above. Year, month, day and hour
    // are 1 to 4; with minutes in column 5 the speed is 6 and the direction 7, without them they
    // are 5 and 6.
    auto define = [](CTimeSeriesDefinition& def, bool minutes) {
      def.Info.NoOfParameters = minutes ? 7 : 6;
      def.Info.SampleTime = minutes ? 10.0f : 60.0f;
      def.DateFree.DateSpec = 1;
      def.DateFree.DatePos = {0, 1, 2, 3};
      def.DateFree.TimeSpec = 1;
      def.DateFree.TimePos = {0, 4, minutes ? 5 : 0, 0};
      def.DateFree.TimeLocation = 1;
      def.Params[kTSVel1] = {minutes ? 6 : 5, 0, 0.0f, 100.0f, 1.0f, 0.0f};
      def.Params[kTSDir] = {minutes ? 7 : 6, 0, 0.0f, 360.0f, 1.0f, 0.0f};
    };
    define(run.Site.Definition, true);
    define(run.Met.Definition, true);
    define(run.HistSeries.Definition, false);
    // The 12 sectors from -15 degrees appear here, in Method, in BM_Steps and in the arguments of
    // the numpy script. They have to change together, or the figures would be for different work.
    run.Files = {folder, "SITE.TXT", "MET.TXT", "HIST.TXT", 1, 12, -15.0f};
    run.Method = {0, -15.0f, 12, 0, 0};
    run.Output.OutputName = "ROUT001.QVR";
    run.Output.NoOfVels = 30;
    run.Output.VelMaximum = 30.0f;
  }
  // The error_code overload reports a failed removal through ec instead of throwing, since an
  // exception leaving a destructor would end the program.
  ~Data() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

Data* g_data = nullptr;
// Seconds from the last iteration of each benchmark. g_numpy starts at -1, so main leaves out its
// line when the reference did not run.
double g_match = 0, g_bin = 0, g_fits = 0, g_whole = 0, g_numpy = -1;
int32_t g_site = 0, g_met = 0, g_matched = 0;

// Times the three steps separately by driving the core directly. CheckInputs comes first, outside
// the timing, because the samples and keys of m_site and m_met are used straight after it.
void BM_Steps(benchmark::State& state) {
  CQVMcpCalc calc(&g_data->run);
  if (!calc.CheckInputs()) {
    state.SkipWithError("the inputs were refused");
    return;
  }
  CMcpCore& core = calc.m_core;
  // Calculate is not called here, so the sector layout is set by hand: 12 x 30 degrees covers the
  // circle from -15.
  core.m_nSectors = 12;
  core.m_fStartDirection = -15.0f;
  core.m_fSectorWidth = 30.0f;
  // Copies only the first m_nSamples values of a channel, which must hold at least that many.
  auto slot = [](const CQVMcpTSData& s, int32_t k) {
    const auto& v = s.m_values[static_cast<size_t>(k)];
    return std::vector<float>(v.begin(), v.begin() + s.m_nSamples);
  };
  const std::vector<float> ss = slot(calc.m_site, calc.m_site.GetSpeedSlot()),
                           sd = slot(calc.m_site, calc.m_site.GetDirectionSlot()),
                           ms = slot(calc.m_met, calc.m_met.GetSpeedSlot()),
                           md = slot(calc.m_met, calc.m_met.GetDirectionSlot());
  g_site = static_cast<int32_t>(ss.size());
  g_met = static_cast<int32_t>(ms.size());
  for (auto _ : state) {
    // Drops the arrays of an earlier pass before the clock starts, so freeing them is not counted.
    core.FreeArrays();
    auto t0 = std::chrono::steady_clock::now();
    core.MatchRecords(g_site, calc.m_site.m_keys.data(), ss.data(), sd.data(), g_met,
                      calc.m_met.m_keys.data(), ms.data(), md.data());
    g_match = qvbench::SecondsSince(t0);
    t0 = std::chrono::steady_clock::now();
    core.BinSectors();
    g_bin = qvbench::SecondsSince(t0);
    t0 = std::chrono::steady_clock::now();
    core.FitLeastSquares();
    g_fits = qvbench::SecondsSince(t0);
    state.SetIterationTime(g_match + g_bin + g_fits);
    g_matched = core.m_nMatched;
  }
}

void BM_Whole(benchmark::State& state) {
  for (auto _ : state) {
    // A new calculator for each iteration makes Calculate start from the files again.
    CQVMcpCalc calc(&g_data->run);
    const auto t0 = std::chrono::steady_clock::now();
    const int32_t result = calc.Calculate();
    g_whole = qvbench::SecondsSince(t0);
    state.SetIterationTime(g_whole);
    if (result != 1) state.SkipWithError("the analysis failed");
  }
}

void BM_Numpy(benchmark::State& state) {
  for (auto _ : state) {
    g_numpy = qvbench::RunQuiet({"/usr/bin/python3", QV_MCP_ENGINE_REFERENCE, g_data->folder,
                                 "12", "-15", "8760", "30", "0", "1",
                                 g_data->folder + "/numpy.txt"});
    // A negative time means that the script failed; it must not reach SetIterationTime as a
    // measurement.
    if (g_numpy < 0) {
      state.SkipWithError("the numpy reference did not run");
      return;
    }
    state.SetIterationTime(g_numpy);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  plat::ScopedScriptedMessages quiet;  // the question of edited fits answered No
  // Writing the files happens here, before the benchmarks start, so it is in none of the figures.
  Data data;
  // The engine keeps its units setting in the profile: the run's own, not the user's.
  setenv("QV_USER_CONFIG_DIR", (data.folder + "/config").c_str(), 1);
  g_data = &data;
  using Bench = void (*)(benchmark::State&);
  const std::pair<const char*, Bench> benches[] = {
      {"McpSteps", BM_Steps}, {"McpWholeAnalysis", BM_Whole}, {"McpNumpyReference", BM_Numpy}};
  for (const auto& [name, fn] : benches)
    benchmark::RegisterBenchmark(name, fn)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The 525600 is fixed text and must follow the years and the step used in Data. A benchmark left
  // out by a filter shows its figures as zero.
  std::printf("\n%d site and %d met hourly samples from 525600 ten-minute records each, %d matched:\n",
              g_site, g_met, g_matched);
  std::printf("  matching        %9.3f s (1 core)\n", g_match);
  std::printf("  binning         %9.3f s\n", g_bin);
  std::printf("  fits            %9.3f s\n", g_fits);
  std::printf("  whole analysis  %9.3f s (reading the files and writing the rose included)\n", g_whole);
  if (g_numpy > 0)
    std::printf("  numpy reference %9.3f s on the same files; ours / numpy %.2f\n", g_numpy,
                g_whole / g_numpy);
  return 0;
}
