#pragma once
// A forked child that runs one function, for tests with two processes. The child
// tells the parent when it is ready and stops when the parent says so (its stop
// descriptor turns readable); a child still running at destruction is killed.
#include <cstdio>
#include <functional>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qvtest {

class Child {
 public:
  struct Context {
    int readyFd = -1;
    int stopFd = -1;
    void Ready() const {
      const char c = 1;
      [[maybe_unused]] ssize_t n = write(readyFd, &c, 1);
    }
    bool StopRequested() const {
      pollfd p{stopFd, POLLIN, 0};
      return poll(&p, 1, 0) > 0;
    }
  };

  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    CloseAll();
  }

  // Forks; the child runs body and exits with its result (without destructors).
  bool Start(const std::function<int(const Context&)>& body) {
    int ready[2], stop[2];
    if (pipe(ready) != 0) return false;
    if (pipe(stop) != 0) {
      close(ready[0]);
      close(ready[1]);
      return false;
    }
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(stop[1]);
      Context ctx{ready[1], stop[0]};
      _exit(body(ctx));
    }
    close(ready[1]);
    close(stop[0]);
    readyFd_ = ready[0];
    stopFd_ = stop[1];
    return pid_ > 0;
  }

  // True once the child said it is ready (false when it ended first or took too long).
  bool WaitReady(int timeoutMs = 10000) {
    pollfd p{readyFd_, POLLIN, 0};
    char c = 0;
    return poll(&p, 1, timeoutMs) > 0 && read(readyFd_, &c, 1) == 1;
  }

  // Asks the child to stop and waits for it; returns its exit code (-1 when killed).
  int Stop() {
    if (stopFd_ >= 0) close(stopFd_);
    stopFd_ = -1;
    return Wait();
  }

  // Waits for the child to end by itself.
  int Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // True while the child runs (an ended child is left for Wait to collect).
  bool Running() const {
    if (pid_ <= 0) return false;
    siginfo_t info{};
    return waitid(P_PID, pid_, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
  }
  int Pid() const { return pid_; }

 private:
  void CloseAll() {
    if (readyFd_ >= 0) close(readyFd_);
    if (stopFd_ >= 0) close(stopFd_);
    readyFd_ = stopFd_ = -1;
  }
  int pid_ = -1;
  int readyFd_ = -1;
  int stopFd_ = -1;
};

}  // namespace qvtest
