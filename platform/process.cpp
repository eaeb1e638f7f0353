#include "platform/process.h"

#include "platform/paths.h"

#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>
#include <mutex>
#include <thread>

extern char** environ;

namespace plat {
namespace {

bool SameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string WithoutExe(const std::string& name) {
  if (name.size() > 4 && SameNoCase(name.substr(name.size() - 4), ".EXE")) return name.substr(0, name.size() - 4);
  return name;
}

bool IsExecutableFile(const std::string& path) { return IsPlainFile(path) && access(path.c_str(), X_OK) == 0; }

uint32_t CodeFromStatus(int status) {
  if (WIFEXITED(status)) return static_cast<uint32_t>(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return 128u + static_cast<uint32_t>(WTERMSIG(status));
  return 1;
}

void SleepMs(int ms) {
  timespec ts{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

// Programs collected by CollectEndedProcess before their Process asked, with their
// wait status; and the end descriptors still open.
struct Children {
  std::mutex lock;
  std::map<int, int> collected;
  std::map<int, int> endFds;
  ProcessStartedHook hook;
};

Children& Kids() {
  static Children* kids = new Children;  // used by detached threads: never destroyed
  return *kids;
}

bool TakeCollected(int pid, int* status) {
  Children& k = Kids();
  std::lock_guard<std::mutex> guard(k.lock);
  auto it = k.collected.find(pid);
  if (it == k.collected.end()) return false;
  *status = it->second;
  k.collected.erase(it);
  return true;
}

bool IsWatched(int pid) {
  Children& k = Kids();
  std::lock_guard<std::mutex> guard(k.lock);
  return k.endFds.count(pid) != 0;
}

}  // namespace

void SetProcessStartedHook(ProcessStartedHook hook) {
  Children& k = Kids();
  std::lock_guard<std::mutex> guard(k.lock);
  k.hook = std::move(hook);
}

bool CollectEndedProcess(int pid) {
  if (pid <= 0) return false;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return false;  // still running
  Children& k = Kids();
  std::lock_guard<std::mutex> guard(k.lock);
  if (r == pid) k.collected[pid] = status;
  auto it = k.endFds.find(pid);
  if (it != k.endFds.end()) {
    close(it->second);
    k.endFds.erase(it);
  }
  return true;
}

Process::~Process() { Forget(); }

void Process::Forget() {
  // A program still running is left to run; a thread collects its exit so that it does
  // not stay behind as a zombie for the rest of this program's life.
  // A watched program is collected by the event loop when it ends.
  if (pid_ > 0 && IsRunning() && !IsWatched(pid_)) {
    pid_t pid = pid_;
    try {
      std::thread([pid] {
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
      }).detach();
    } catch (...) {
      // No thread to be had: the zombie stays until this program ends.
    }
  }
  pid_ = -1;
  ended_ = false;
  exitCode_ = kStillActive;
}

Process::Process(Process&& other) noexcept { *this = std::move(other); }

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    Forget();
    pid_ = other.pid_;
    ended_ = other.ended_;
    exitCode_ = other.exitCode_;
    other.pid_ = -1;
    other.ended_ = false;
    other.exitCode_ = kStillActive;
  }
  return *this;
}

bool Process::Start(const std::vector<std::string>& argv, const std::string& workingFolder,
                    bool ownProcessGroup) {
  Forget();
  if (argv.empty() || argv[0].empty()) {
    errno = EINVAL;
    return false;
  }
  // A program named with a folder is found like any other file (Windows paths, case);
  // a bare name is looked up on PATH.
  const bool hasFolder = argv[0].find_first_of("/\\") != std::string::npos;
  std::string program = hasFolder ? ResolvePath(argv[0]) : argv[0];
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  args.push_back(program.data());
  std::vector<std::string> rest(argv.begin() + 1, argv.end());
  for (std::string& a : rest) args.push_back(a.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string folder;
  if (!workingFolder.empty()) {
    folder = ResolvePath(workingFolder);
    if (!IsFolder(folder)) {
      posix_spawn_file_actions_destroy(&actions);
      errno = ENOENT;
      return false;
    }
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  }
  // The child starts with the default signal handling, whatever this program changed.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (ownProcessGroup) {
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&attr, 0);
  }
  posix_spawnattr_setflags(&attr, flags);

  pid_t pid = -1;
  int rc = hasFolder ? posix_spawn(&pid, program.c_str(), &actions, &attr, args.data(), environ)
                     : posix_spawnp(&pid, program.c_str(), &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    errno = rc;
    return false;
  }
  pid_ = pid;
  ended_ = false;
  exitCode_ = kStillActive;
  ProcessStartedHook hook;
  {
    Children& k = Kids();
    std::lock_guard<std::mutex> guard(k.lock);
    hook = k.hook;
    if (hook) {
#ifdef SYS_pidfd_open
      const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
      const int fd = -1;
#endif
      if (fd >= 0) k.endFds[pid] = fd;
    }
  }
  if (hook) {
    int fd = -1;
    {
      Children& k = Kids();
      std::lock_guard<std::mutex> guard(k.lock);
      auto it = k.endFds.find(pid);
      if (it != k.endFds.end()) fd = it->second;
    }
    hook(pid, fd);
  }
  return true;
}

bool Process::IsRunning() {
  if (pid_ <= 0 || ended_) return false;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid_, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return true;
  ended_ = true;
  // Collected by the event loop: its status was kept. Reaped elsewhere: the outcome is
  // unknown, which is not success.
  if (r != pid_ && TakeCollected(pid_, &status)) r = pid_;
  exitCode_ = r == pid_ ? CodeFromStatus(status) : 1u;
  return false;
}

uint32_t Process::ExitCode() {
  if (pid_ <= 0) return exitCode_;
  IsRunning();
  return exitCode_;
}

bool Process::Wait(int timeoutMs) {
  if (pid_ <= 0) return true;
  if (ended_) return true;
  if (timeoutMs < 0) {
    int status = 0;
    pid_t r;
    do {
      r = waitpid(pid_, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r != pid_ && TakeCollected(pid_, &status)) r = pid_;
    ended_ = true;
    exitCode_ = r == pid_ ? CodeFromStatus(status) : 1u;
    return true;
  }
  timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  int pause = 1;
  for (;;) {
    if (!IsRunning()) return true;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t elapsed = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
    if (elapsed >= timeoutMs) return false;
    SleepMs(static_cast<int>(std::min<int64_t>(pause, timeoutMs - elapsed)));
    if (pause < 20) pause *= 2;
  }
}

std::string FindProgramFile(const std::string& folder, const std::string& name) {
  const std::string path = LastSeparator(name) != std::string::npos ? NormalisePath(name)
                                                                    : JoinPath(folder, name);
  const std::optional<std::string> found = FindExisting(WithoutExe(path));
  return found && IsExecutableFile(*found) ? *found : std::string();
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  // The Windows rules: blanks and tabs part words outside quotes; 2n backslashes before
  // a quote give n and the quote toggles quoting, 2n+1 give n and a literal quote;
  // other backslashes are kept as they are, so "C:\Prog\x.exe" stays whole.
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  const size_t n = commandLine.size();
  for (size_t i = 0; i < n;) {
    char c = commandLine[i];
    if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      ++i;
      continue;
    }
    inWord = true;
    if (c == '\\') {
      size_t run = 0;
      while (i < n && commandLine[i] == '\\') {
        ++run;
        ++i;
      }
      if (i < n && commandLine[i] == '"') {
        word.append(run / 2, '\\');
        if (run % 2 == 1) {
          word.push_back('"');
          ++i;
        }
      } else {
        word.append(run, '\\');
      }
      continue;
    }
    if (c == '"') {
      // "" inside quotes is a literal quote.
      if (quoted && i + 1 < n && commandLine[i + 1] == '"') {
        word.push_back('"');
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    word.push_back(c);
    ++i;
  }
  if (inWord) words.push_back(word);
  return words;
}

}  // namespace plat
