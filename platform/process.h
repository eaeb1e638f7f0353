#pragma once
// Processes: started with an argument vector, never through a shell.
#include <cstdint>
#include <functional>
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

// Told of every program this one starts, on the thread that started it: its process id
// and a descriptor that turns readable once it has ended (-1 where the system offers
// none). The descriptor belongs to this layer; the event loop watches it and calls
// CollectEndedProcess, so that an ended program does not linger as a zombie until
// someone next asks about it. Without a hook nothing is opened.
using ProcessStartedHook = std::function<void(int pid, int endFd)>;
void SetProcessStartedHook(ProcessStartedHook hook);
// Collects the program if it has ended (its Process still reads the exit code) and
// closes its descriptor. True when it had ended.
bool CollectEndedProcess(int pid);

// The program file a name gives: a name with a folder names that file (its letter case
// matched as FindExisting does); a bare name is looked for in the folder regardless of case,
// as programs copied from Windows are named. A trailing ".EXE" is dropped. Empty when there
// is no executable plain file of that name.
std::string FindProgramFile(const std::string& folder, const std::string& name);

// Splits a Windows-style command line ("\"C:\\Prog\\x.exe\" QUICKTOUR.RUN") into words,
// honouring double quotes.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

}  // namespace plat
