// The wake table is solved at build time: one row of the eddy-viscosity solver (a stiff
// one, Ct 1.0 at turbulence 0.10) and the whole table of 63 rows, on one core and on all
// cores. Prints the table's times, the ratio and whether both gave the same bytes.
#include "designer/wake/waketablegen.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

std::map<unsigned, double> g_wakeTableBest;  // best seconds by thread count
std::map<unsigned, std::vector<float>> g_wakeTables;

void BM_WakeRow(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<double> row = qvwake::WakeCentreLine(1.0, 0.10);
    benchmark::DoNotOptimize(row.data());
  }
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WakeTable(benchmark::State& state) {
  const unsigned threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<float> table = qvwake::BuildWakeTable(threads);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    auto best = g_wakeTableBest.find(threads);
    if (best == g_wakeTableBest.end() || s < best->second) g_wakeTableBest[threads] = s;
    g_wakeTables[threads] = std::move(table);
  }
  state.counters["rows/s"] = benchmark::Counter(63.0 * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_WakeRow)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_WakeTable)
    ->Name("BM_WakeTable/one_core")
    ->Arg(1)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_WakeTable)
    ->Name("BM_WakeTable/all_cores")
    ->Arg(0)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const auto one = g_wakeTableBest.find(1), all = g_wakeTableBest.find(0);
  if (one == g_wakeTableBest.end() || all == g_wakeTableBest.end()) return 0;
  const std::vector<float>& a = g_wakeTables[1];
  const std::vector<float>& b = g_wakeTables[0];
  const bool same = a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * 4) == 0;
  std::printf("\nwake.dat, 63 rows to 100 D (best of the runs):\n");
  std::printf("  one core  %8.3f s\n", one->second);
  std::printf("  %2u cores  %8.3f s   one core / all cores %6.2f   same bytes: %s\n",
              std::max(1u, std::thread::hardware_concurrency()), all->second,
              one->second / all->second, same ? "yes" : "NO");
  return same ? 0 : 1;
}
