#include "platform/savetemps.h"

#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace plat {
namespace {

constexpr size_t kRandomPart = 6;  // mkostemps's XXXXXX

std::string Hash8(const std::string& text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", h);
  return digits;
}

std::string HostHash() {
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0) name[0] = '\0';
  return Hash8(name);
}

std::string BootHash() {
  std::string id;
  std::ifstream in("/proc/sys/kernel/random/boot_id");
  std::getline(in, id);
  return Hash8(id);
}

// The start of process pid in clock ticks since boot, and whether it has ended but for
// its parent's reaping (a zombie). False when it cannot be read; errno is ENOENT when no
// such process runs.
bool ProcessStart(long pid, unsigned long long* start, bool* zombie) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[1024];
  ssize_t n;
  do {
    n = read(fd, buffer, sizeof buffer - 1);
  } while (n < 0 && errno == EINTR);
  const int err = errno;
  close(fd);
  if (n <= 0) {
    // A process that ended between the open and the read reads as nothing, or fails.
    errno = n == 0 || err == ESRCH ? ENOENT : err;
    return false;
  }
  const std::string line(buffer, static_cast<size_t>(n));
  // "pid (command) state ppid ...": the command may hold blanks and brackets.
  const size_t paren = line.rfind(')');
  errno = EINVAL;
  if (paren == std::string::npos) return false;
  const char* p = line.c_str() + paren + 1;
  char state = 0;
  int field = 3;
  while (*p) {
    while (*p == ' ') ++p;
    if (!*p) break;
    const char* end = p;
    while (*end && *end != ' ') ++end;
    if (field == 3) state = *p;
    if (field == 22) {
      *start = std::strtoull(p, nullptr, 10);
      *zombie = state == 'Z' || state == 'X' || state == 'x';
      return true;
    }
    ++field;
    p = end;
  }
  return false;
}

// The tag's parts: "<pid>-<start>-<host 8 hex><boot 8 hex>".
bool ParseTag(const std::string& tag, long* pid, unsigned long long* start, std::string* host,
              std::string* boot) {
  const size_t a = tag.find('-');
  const size_t b = a == std::string::npos ? a : tag.find('-', a + 1);
  if (b == std::string::npos || a == 0 || b == a + 1 || tag.size() != b + 17) return false;
  for (size_t i = 0; i < b; ++i)
    if (i != a && !std::isdigit(static_cast<unsigned char>(tag[i]))) return false;
  for (size_t i = b + 1; i < tag.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(tag[i])) && (tag[i] < 'a' || tag[i] > 'f')) return false;
  if (a > 9 || b - a - 1 > 19) return false;
  *pid = std::stol(tag.substr(0, a));
  *start = std::stoull(tag.substr(a + 1, b - a - 1));
  *host = tag.substr(b + 1, 8);
  *boot = tag.substr(b + 9, 8);
  return *pid > 0;
}

// The tag of a temporary named "." + prefix + "." + tag + "." + 6 characters + suffix,
// or empty when the name is not of that form.
std::string TagOf(const std::string& name, const std::string& prefix, const std::string& suffix) {
  const std::string head = "." + prefix + ".";
  if (name.size() < head.size() + kRandomPart + 1 + suffix.size() || name.compare(0, head.size(), head) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return {};
  const std::string mid = name.substr(head.size(), name.size() - head.size() - suffix.size());
  const size_t dot = mid.size() - kRandomPart - 1;
  if (mid[dot] != '.') return {};
  for (size_t i = dot + 1; i < mid.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(mid[i]))) return {};
  return mid.substr(0, dot);
}

// Whether the six characters at name[at] are a temporary's random part, ending the name or
// followed by a suffix of its own (a dot and what follows).
bool RandomPartAt(const std::string& name, size_t at) {
  if (name.size() < at + kRandomPart) return false;
  for (size_t i = at; i < at + kRandomPart; ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return name.size() == at + kRandomPart || name[at + kRandomPart] == '.';
}

// The tag of a temporary named for the whole name prefix: "." + prefix + "." + tag + "." +
// 6 characters, and nothing or a suffix of its own; empty when the name is not of that form.
std::string TagOfNamed(const std::string& name, const std::string& prefix) {
  const std::string head = "." + prefix + ".";
  if (name.size() <= head.size() || name.compare(0, head.size(), head) != 0) return {};
  const size_t dot = name.find('.', head.size());
  if (dot == std::string::npos || dot == head.size() || !RandomPartAt(name, dot + 1)) return {};
  return name.substr(head.size(), dot - head.size());
}

// Removes the files of folder whose names give a tag (named is the whole-name prefix, stem
// with suffixes the other form) of a process that has ended.
void RemoveStale(const std::string& folder, const std::string& named, const std::string& stem,
                 const std::vector<std::string>& suffixes) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const int fd = dirfd(dir);
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name[0] != '.') continue;
    std::string tag = TagOfNamed(name, named);
    if (!stem.empty())
      for (const std::string& s : suffixes)
        if (tag.empty()) tag = TagOf(name, stem, s);
    if (tag.empty() || !SaveOwnerEnded(tag)) continue;
    struct stat st;
    // Only a file of this user's own: never a link, a folder or another user's file.
    if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != geteuid())
      continue;
    unlinkat(fd, name.c_str(), 0);
  }
  closedir(dir);
}

std::string RandomPart(unsigned long long n) {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string part(kRandomPart, '0');
  for (size_t i = 0; i < kRandomPart; ++i, n /= 62) part[kRandomPart - 1 - i] = kDigits[n % 62];
  return part;
}

}  // namespace

std::string SaveOwnerTag() {
  static const std::string machine = HostHash() + BootHash();
  // Read once a process (a forked child asks again), as every save asks.
  thread_local long known = 0;
  thread_local std::string tag;
  const long pid = static_cast<long>(getpid());
  if (pid == known) return tag;
  unsigned long long start = 0;
  bool zombie = false;
  ProcessStart(pid, &start, &zombie);
  known = start != 0 ? pid : 0;
  tag = std::to_string(pid) + "-" + std::to_string(start) + "-" + machine;
  return tag;
}

std::string SaveTemporaryPattern(const std::string& folder, const std::string& prefix,
                                 const std::string& suffix) {
  const std::string name = "." + prefix + "." + SaveOwnerTag() + "." + std::string(kRandomPart, 'X') + suffix;
  if (name.size() > NAME_MAX) return {};
  return JoinPath(folder, name);
}

std::string SaveTemporaryName(const std::string& target, const std::string& suffix) {
  // Unique within this process by the count, and against every other by the tag; the
  // count starts where the clock says, so that names differ from one run to the next.
  static std::atomic<unsigned long long> count{static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count())};
  std::string folder = FolderPart(target);
  if (folder.empty() && !target.empty() && target[0] == '/') folder = "/";
  const std::string name = FileNamePart(target);
  const std::string tag = SaveOwnerTag();
  for (;;) {
    const std::string random = RandomPart(count++);
    std::string entry = "." + name + "." + tag + "." + random + suffix;
    if (entry.size() > NAME_MAX) entry = "." + name + "." + random + suffix;
    const std::string path = folder.empty() ? entry : JoinPath(folder, entry);
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return path;
  }
}

bool IsOwnSaveTemporary(const std::string& path) {
  const std::string name = FileNamePart(path);
  const std::string key = "." + SaveOwnerTag() + ".";
  if (name.size() < 2 || name[0] != '.') return false;
  for (size_t at = name.find(key, 2); at != std::string::npos; at = name.find(key, at + 1))
    if (RandomPartAt(name, at + key.size())) return true;
  return false;
}

bool SaveOwnerEnded(const std::string& tag) {
  long pid = 0;
  unsigned long long start = 0;
  std::string host, boot;
  if (!ParseTag(tag, &pid, &start, &host, &boot)) return false;
  static const std::string ownHost = HostHash(), ownBoot = BootHash();
  if (host != ownHost) return false;  // another machine's, on a shared folder
  if (boot != ownBoot) return true;   // made before this machine last started
  unsigned long long now = 0;
  bool zombie = false;
  if (!ProcessStart(pid, &now, &zombie)) return errno == ENOENT;
  return zombie || (start != 0 && now != start);
}

namespace {

void RemoveStaleSavesOf(const std::string& target, const std::vector<std::string>& sideExtensions,
                        bool tempFolder) {
  if (target.empty()) return;
  const std::string name = FileNamePart(target);
  if (name.empty()) return;
  std::string folder = FolderPart(target);
  if (folder.empty()) folder = target[0] == '/' ? "/" : ".";
  // The whole name with a suffix of the temporary's own or none (AtomicWriter's, and what
  // writers stage themselves); the stem with the extension (StagedFile's, with its side
  // files); beside the target or in the temporary folder.
  const size_t dot = name.find_last_of('.');
  const bool extension = dot != std::string::npos && dot != 0;
  const std::string stem = extension ? name.substr(0, dot) : std::string();
  std::vector<std::string> suffixes{extension ? name.substr(dot) : std::string()};
  suffixes.insert(suffixes.end(), sideExtensions.begin(), sideExtensions.end());
  RemoveStale(folder, name, stem, suffixes);
  if (tempFolder)
    RemoveStale(TempFolder(), "qvsave." + name, extension ? "qvsave." + stem : std::string(), suffixes);
}

}  // namespace

void RemoveStaleSaves(const std::string& target, const std::vector<std::string>& sideExtensions) {
  RemoveStaleSavesOf(target, sideExtensions, true);
}

void RemoveStaleSavesBeside(const std::string& target) { RemoveStaleSavesOf(target, {}, false); }

}  // namespace plat
