#pragma once
// Runs a check as an ordinary user in a child process of its own: the super-user may
// write anywhere, so folder permissions only show what they refuse to someone else. Under
// root the folder's tree is handed to "nobody" and the child drops to that user; otherwise
// the child keeps the caller's user. Limits and environment set in the check stay in the
// child.
#include <grp.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qvtest {

constexpr uid_t kNobody = 65534;

// Gives every file and folder under root to the user the checks run as.
inline void HandOver(const std::string& root) {
  if (geteuid() != 0) return;
  namespace fs = std::filesystem;
  std::error_code ec;
  [[maybe_unused]] int r = lchown(root.c_str(), kNobody, kNobody);
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
       it.increment(ec))
    r = lchown(it->path().c_str(), kNobody, kNobody);
}

// The check's answer; false also when the child could not drop its rights or died.
inline bool AsOrdinaryUser(const std::string& root, const std::function<bool()>& check) {
  HandOver(root);
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(2);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace qvtest
