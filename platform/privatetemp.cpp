/*
 * Hands callers one private work folder, made under a lock on first use, made anew if it has since
 * become unusable, and removed at exit.
 */
#include "platform/privatetemp.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/paths.h"

namespace plat {

std::string PrivateTempFolder() {
  static std::mutex guard;
  static std::string made;
  std::lock_guard<std::mutex> lock(guard);
  if (!made.empty() && ::access(made.c_str(), W_OK | X_OK) == 0) return made;
  const std::string pattern = TempFolder() + "/quorvane-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) return {};  // mkdtemp makes it 0700
  made = buffer.data();
  // Registered after made is constructed, so the exit handler runs before that string is
  // destroyed.
  static const bool cleanup = [] {
    std::atexit([] {
      std::error_code ec;
      if (!made.empty()) std::filesystem::remove_all(made, ec);
    });
    return true;
  }();
  (void)cleanup;
  return made;
}

}  // namespace plat
