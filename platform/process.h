#pragma once
// Processes: started with an argument vector, never through a shell.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// The Windows "still active" exit code, which callers test while a program runs.
constexpr uint32_t kStillActive = 259;

class Process {
public:
  Process() = default;
  ~Process();  // does not end the program; only forgets it (its exit is still collected)
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;

  // argv[0] is the program path. False, with errno telling why, when the program could
  // not be started. With ownProcessGroup the program leads a process group of its own, so
  // a Ctrl+C in this program's terminal does not reach it.
  bool Start(const std::vector<std::string>& argv, const std::string& workingFolder = {},
             bool ownProcessGroup = false);
  bool IsRunning();
  // kStillActive while the program runs; its exit code afterwards (128 + signal when killed).
  uint32_t ExitCode();
  // Waits at most the given milliseconds (negative: for ever); true when it has ended.
  bool Wait(int timeoutMs = -1);
  int Pid() const { return pid_; }

private:
  void Forget();

  int pid_ = -1;
  bool ended_ = false;
  uint32_t exitCode_ = kStillActive;
};

// Splits a Windows-style command line ("\"C:\\Prog\\x.exe\" QUICKTOUR.RUN") into words,
// honouring double quotes.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

}  // namespace plat
