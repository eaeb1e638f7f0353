#include "foundation/errors/logstream.h"

#include "platform/crt.h"

#include <atomic>
#include <fstream>
#include <iostream>
#include <memory>
#include <ostream>

namespace {

// The open log file and the stream the log wrote to before it; both only on the
// user-interface thread.
std::unique_ptr<std::ofstream>& LogFile() {
  static std::unique_ptr<std::ofstream> file;
  return file;
}

std::ostream*& SavedLog() {
  static std::ostream* saved = nullptr;
  return saved;
}

}  // namespace

std::ostream& InitNullLogStream() { return plat::NullStream(); }

namespace {
std::atomic<int> g_traceLevel{3};
}  // namespace

void SetTraceLevel(int level) { g_traceLevel = level; }
int GetTraceLevel() { return g_traceLevel; }

std::ostream& GetLogStream(int level) {
  return level <= g_traceLevel ? plat::LogStream() : InitNullLogStream();
}

bool RedirectLogStream(const std::string& path) {
  if (LogFile()) RestoreLogStream();
  auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!SavedLog()) SavedLog() = &plat::LogStream();
  LogFile() = std::move(file);
  plat::RedirectLog(LogFile().get());
  return true;
}

void RestoreLogStream() {
  plat::LogStream().flush();
  if (std::ostream* saved = SavedLog()) {
    // std::clog is the log's own default; any other stream was someone's redirection.
    plat::RedirectLog(saved == &std::clog ? nullptr : saved);
    saved->clear();
    SavedLog() = nullptr;
  }
  if (LogFile()) {
    LogFile()->close();
    LogFile().reset();
  }
}

bool IsLogStreamRedirected() { return LogFile() != nullptr; }
