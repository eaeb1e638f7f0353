#pragma once
// Helpers for benchmarks that time an outside tool (GDAL's programs) beside our code on the
// same input in the same run: a quiet process run, a stopwatch and the ratio line.
#include "platform/process.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace qvbench {

inline double SecondsSince(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Standard output and error sent to /dev/null while it lives, for the programs started
// meanwhile (each keeps its own copies of the descriptors).
class QuietOutput {
public:
  QuietOutput() {
    std::fflush(stdout);
    std::fflush(stderr);
    m_out = ::dup(1), m_err = ::dup(2);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::close(null);
    }
  }
  ~QuietOutput() {
    if (m_out >= 0) ::dup2(m_out, 1), ::close(m_out);
    if (m_err >= 0) ::dup2(m_err, 2), ::close(m_err);
  }
  QuietOutput(const QuietOutput&) = delete;
  QuietOutput& operator=(const QuietOutput&) = delete;

private:
  int m_out = -1, m_err = -1;
};

// Runs the program (argument vector, no shell) to its end with its standard output and
// error sent to /dev/null, so that a listing tool does not flood the report. Returns the
// seconds it took, or a negative value when it did not start or did not exit with 0.
inline double RunQuiet(const std::vector<std::string>& argv) {
  const auto t0 = std::chrono::steady_clock::now();
  plat::Process p;
  bool started;
  {
    QuietOutput quiet;
    started = p.Start(argv);
  }
  if (!started || !p.Wait(-1) || p.ExitCode() != 0) return -1;
  return SecondsSince(t0);
}

// Runs each argument vector as its own process, at most `parallel` of them at once (each
// started as another ends), with their standard output and error sent to /dev/null. Returns
// the seconds from the first start to the last end, or a negative value when one did not
// start or did not exit with 0.
inline double RunQuietAll(const std::vector<std::vector<std::string>>& runs, unsigned parallel) {
  bool ok = true;
  double seconds = 0;
  {
    QuietOutput quiet;
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<plat::Process> running;
    size_t next = 0;
    while (ok && (next < runs.size() || !running.empty())) {
      while (ok && next < runs.size() && running.size() < std::max(1u, parallel)) {
        plat::Process p;
        ok = p.Start(runs[next++]);
        if (ok) running.push_back(std::move(p));
      }
      bool ended = false;
      for (size_t k = 0; k < running.size();) {
        if (running[k].Wait(0)) {
          ok = ok && running[k].ExitCode() == 0;
          running.erase(running.begin() + ptrdiff_t(k));
          ended = true;
        } else {
          ++k;
        }
      }
      if (!ended) ::usleep(200);
    }
    for (plat::Process& p : running) p.Wait(-1);
    seconds = SecondsSince(t0);
  }
  return ok ? seconds : -1;
}

// One line "<label>  tool <t>  ours <t>  tool / ours <ratio>" when both times are known;
// times in seconds, shown in the unit given (scale: that unit per second).
inline void PrintRatio(const char* label, double toolSeconds, double oursSeconds,
                       const char* unit = "s", double scale = 1.0) {
  if (toolSeconds <= 0 || oursSeconds <= 0) return;
  std::printf("  %-44s tool %9.4f %s  ours %9.4f %s  tool / ours %7.2f\n", label,
              toolSeconds * scale, unit, oursSeconds * scale, unit, toolSeconds / oursSeconds);
}

// A flag "NAME=N" of a benchmark's own (taken before Google Benchmark's): true, with the
// value, when arg is that flag.
inline bool TakeFlag(const char* arg, const char* name, int& value) {
  const size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
  value = std::atoi(arg + n + 1);
  return true;
}

}  // namespace qvbench
