/*
 * Lets callers use Windows spellings of paths on a case-sensitive file system. NormalisePath
 * brings the text to its "/" form, FindExisting looks it up on disk, first exactly and then
 * component by component without regard to case, and ResolvePath also gives a path for a name that
 * does not exist yet. The query, copy, rename and remove functions pass their paths through one of
 * the last two before the system call. Lookups are not cached, so each call sees the disk as it is
 * then, and relative paths depend on the process's current folder.
 */
#include "platform/paths.h"

#include "platform/files.h"
#include "platform/savetemps.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat {
namespace {

// Folds A to Z only, whatever the locale. The bytes of a UTF-8 letter such as "É" stay as they
// are, so it does not match "é".
char FoldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNoCase(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

bool Exists(const std::string& p) {
  struct stat st;
  // lstat does not follow links, so a link whose target is gone still exists here, while IsFolder
  // and IsPlainFile, which use stat, return false for it.
  return lstat(p.c_str(), &st) == 0;
}

// Empty pieces are dropped, so "/Data//x/" gives "Data" and "x". The leading "/" is lost with
// them, and callers must remember whether the path was absolute.
std::vector<std::string> Components(const std::string& normalised) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < normalised.size()) {
    size_t j = normalised.find('/', i);
    if (j == std::string::npos) j = normalised.size();
    if (j > i) parts.push_back(normalised.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

// The entry of a folder whose name equals the given one but for case; the first in
// listing order wins.
std::optional<std::string> MatchInFolder(const std::string& folder, const std::string& name) {
  // An empty folder means the current one: FindExisting starts a relative path with nothing built
  // yet.
  DIR* d = opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = readdir(d)) {
    if (SameNoCase(name, e->d_name)) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

// Windows' match of the dot: a "." of the pattern also matches the end of a name that
// has no dot at all, so "*.*" and "*." find "README".
bool MatchFrom(const std::string& p, size_t i, const std::string& n, size_t j, bool nameHasDot,
               std::vector<signed char>& memo) {
  // memo has a cell for each pair of positions in pattern and name, ends included, with -1 for a
  // pair not tried yet. Without it a pattern with several "*" would try the same pairs again and
  // again, in time that can grow exponentially.
  const size_t width = n.size() + 1;
  signed char& m = memo[i * width + j];
  if (m >= 0) return m != 0;
  bool r;
  if (i == p.size()) {
    r = j == n.size();
  } else if (p[i] == '*') {
    r = MatchFrom(p, i + 1, n, j, nameHasDot, memo) ||
        (j < n.size() && MatchFrom(p, i, n, j + 1, nameHasDot, memo));
  } else if (j == n.size()) {
    // The name is used up and the pattern is not. For "*.*" and "README" the first "*" takes all
    // six characters, the "." matches here, and the last "*" matches nothing.
    r = p[i] == '.' && !nameHasDot && MatchFrom(p, i + 1, n, j, nameHasDot, memo);
  } else if (p[i] == '?' || FoldCase(p[i]) == FoldCase(n[j])) {
    r = MatchFrom(p, i + 1, n, j + 1, nameHasDot, memo);
  } else {
    r = false;
  }
  m = r ? 1 : 0;
  return r;
}

bool IsReadOnlyMode(const std::string& path) {
  struct stat st;
  // A path that stat cannot reach counts as not read-only, which lets CopyFile go on to a target
  // that does not exist yet.
  if (stat(path.c_str(), &st) != 0) return false;
  // No write bit for anyone is the read-only attribute, which holds for every user.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0;
}

}  // namespace

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string NormalisePath(const std::string& path) {
  std::string in = path;
  // Only the letter and colon go: "C:\Data\x" becomes "/Data/x", but "C:x" becomes the relative
  // "x".
  if (in.size() >= 2 && in[1] == ':' &&
      ((in[0] >= 'A' && in[0] <= 'Z') || (in[0] >= 'a' && in[0] <= 'z')))
    in.erase(0, 2);
  std::string out;
  out.reserve(in.size());
  for (char c : in) {
    if (IsSeparator(c)) {
      // A run of separators leaves one "/", also at the start, so "\\host\share" becomes
      // "/host/share". A single one at the end stays.
      if (!out.empty() && out.back() == '/') continue;
      out.push_back('/');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string ToStoredForm(const std::string& path) {
  std::string out = path;
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

std::string FileNamePart(const std::string& path) {
  size_t i = LastSeparator(path);
  return i == std::string::npos ? path : path.substr(i + 1);
}

std::string FolderPart(const std::string& path) {
  size_t i = LastSeparator(path);
  // "/x" gives an empty folder just as "x" does; a caller that needs the root must tell them
  // apart, as ExecutableFolder does.
  return i == std::string::npos ? std::string() : path.substr(0, i);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (IsSeparator(folder.back())) return folder + name;
  return folder + "/" + name;
}

bool IsAbsolutePath(const std::string& path) {
  std::string n = NormalisePath(path);
  return !n.empty() && n[0] == '/';
}

std::string FullPath(const std::string& path, const std::string& base) {
  if (path.empty()) return {};
  std::string n = NormalisePath(path);
  // A bare "C:" is empty by now. n[0] then reads the string's terminator, so the path counts as
  // relative and comes out as the base itself.
  if (n[0] != '/') n = JoinPath(NormalisePath(base.empty() ? CurrentFolder() : base), n);
  std::vector<std::string> kept;
  // The folding works on the text alone: no step has to exist, and ".." drops the step before it
  // even when that is a link. With base "/Data/Maps", "..\x.QVP" becomes "/Data/x.QVP".
  for (const std::string& part : Components(n)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(part);
  }
  std::string out;
  for (const std::string& part : kept) out += "/" + part;
  return out.empty() ? "/" : out;
}

std::optional<std::string> FindExisting(const std::string& path) {
  std::string n = NormalisePath(path);
  // The system would see only the name before a NUL: such a path names no file.
  if (n.empty() || n.find('\0') != std::string::npos) return std::nullopt;
  // An exact name wins over one that differs in case, and it saves reading any folder.
  if (Exists(n)) return n;
  const bool absolute = n[0] == '/';
  std::string built = absolute ? "/" : "";
  for (const std::string& part : Components(n)) {
    std::string candidate = built + part;
    // A step that exists as spelled is kept, so only the others cost a folder listing. With
    // "/Data/Maps/m.bmp" on disk, "/data/Maps/M.BMP" has its first and last steps replaced and the
    // middle one left.
    if (part != "." && part != ".." && !Exists(candidate)) {
      auto match = MatchInFolder(built, part);
      if (!match) return std::nullopt;
      candidate = built + *match;
    }
    built = candidate + "/";
  }
  // Removes the "/" the loop put after the last step; the root keeps its only one.
  if (built.size() > 1) built.pop_back();
  return built;
}

std::string ResolvePath(const std::string& path) {
  if (auto found = FindExisting(path)) return *found;
  // A new name goes into the existing folder that matches, with the name as given.
  std::string n = NormalisePath(path);
  size_t i = n.rfind('/');
  if (i == std::string::npos || i == 0) return n;
  // With "/Data" on disk, "/data/New.QVP" becomes "/Data/New.QVP". When the folder is missing too,
  // the normalised path is returned unchanged.
  if (auto folder = FindExisting(n.substr(0, i))) return *folder + n.substr(i);
  return n;
}

bool PathExists(const std::string& path) { return FindExisting(path).has_value(); }

bool IsFolder(const std::string& path) {
  auto p = FindExisting(path);
  struct stat st;
  return p && stat(p->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsPlainFile(const std::string& path) {
  auto p = FindExisting(path);
  struct stat st;
  return p && stat(p->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SameFile(const std::string& a, const std::string& b) {
  const auto x = FindExisting(a), y = FindExisting(b);
  struct stat sx, sy;
  // Device and inode number together identify a file. stat follows links, so a link and its target
  // are the same file; a missing path is the same as nothing, not even itself.
  return x && y && stat(x->c_str(), &sx) == 0 && stat(y->c_str(), &sy) == 0 && sx.st_dev == sy.st_dev &&
         sx.st_ino == sy.st_ino;
}

bool IsWritable(const std::string& path) {
  auto p = FindExisting(path);
  return p && !IsReadOnlyMode(*p);
}

int64_t FileSize(const std::string& path) {
  auto p = FindExisting(path);
  struct stat st;
  if (!p || stat(p->c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  std::vector<signed char> memo((pattern.size() + 1) * (name.size() + 1), -1);
  return MatchFrom(pattern, 0, name, 0, name.find('.') != std::string::npos, memo);
}

std::vector<DirEntry> ListFolder(const std::string& folder, const std::string& pattern,
                                 bool withDots) {
  std::vector<DirEntry> entries;
  std::string base = folder.empty() ? std::string(".") : ResolvePath(folder);
  DIR* d = opendir(base.c_str());
  if (!d) return entries;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    const bool dots = name == "." || name == "..";
    if (dots && !withDots) continue;
    if (!WildcardMatch(pattern, name)) continue;
    DirEntry entry;
    entry.name = name;
    std::string full = JoinPath(base, name);
    struct stat st;
    // stat describes what a link points to; lstat steps in for a link whose target is gone. If
    // both fail, as when the entry was deleted since readdir, it is still listed, with size and
    // time 0.
    if (stat(full.c_str(), &st) == 0 || lstat(full.c_str(), &st) == 0) {
      entry.isFolder = S_ISDIR(st.st_mode);
      entry.size = entry.isFolder ? 0 : static_cast<int64_t>(st.st_size);
      entry.modified = static_cast<int64_t>(st.st_mtime);
      entry.isReadOnly = !dots && IsReadOnlyMode(full);
    }
    entry.isHidden = !dots && name[0] == '.';
    entries.push_back(std::move(entry));
  }
  closedir(d);
  return entries;
}

bool CreateFolder(const std::string& path) {
  std::string p = ResolvePath(path);
  if (p.empty()) return false;
  if (mkdir(p.c_str(), 0777) == 0) return true;
  struct stat st;
  // mkdir gives EEXIST for anything of that name, so stat must confirm a folder or a link to one.
  // errno is tested first because stat may change it.
  return errno == EEXIST && stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolders(const std::string& path) {
  std::string n = NormalisePath(path);
  if (n.empty()) return false;
  std::string built = n[0] == '/' ? "/" : "";
  for (const std::string& part : Components(n)) {
    built += part;
    // CreateFolder resolves each step, so an existing parent in other letter case is used instead
    // of a second one being made: with "/Data" on disk, "/data/new" creates "/Data/new".
    if (!CreateFolder(built)) return false;
    built += "/";
  }
  return true;
}

bool RemoveFile(const std::string& path) {
  auto p = FindExisting(path);
  return p && unlink(p->c_str()) == 0;
}

bool RemoveFolder(const std::string& path) {
  auto p = FindExisting(path);
  return p && rmdir(p->c_str()) == 0;
}

bool CopyFile(const std::string& from, const std::string& to, bool failIfExists) {
  auto src = FindExisting(from);
  if (!src) {
    errno = ENOENT;
    return false;
  }
  int in = open(src->c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(in);
    errno = EISDIR;
    return false;
  }
  std::string target = ResolvePath(to);
  // Skipped under failIfExists, where an existing target is refused with EEXIST by the exclusive
  // open or by RenameNoReplace.
  if (!failIfExists && IsReadOnlyMode(target)) {
    close(in);
    errno = EACCES;
    return false;
  }
  // A file replaced keeps its old content until the copy is complete.
  if (!failIfExists && IsPlainFile(target)) {
    AtomicWriter writer;
    bool ok = writer.Begin(target);
    char buffer[65536];
    for (ssize_t n = 0; ok;) {
      n = read(in, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      ok = std::fwrite(buffer, 1, static_cast<size_t>(n), writer.Stream()) == static_cast<size_t>(n);
    }
    int saved = errno;
    close(in);
    // Commit is reached only when the last read returned 0, the end of the source, so a read or
    // write error never commits a partial copy.
    if (ok && writer.Commit()) return true;
    // EIO fills in when no cause was recorded, so a failure here does not come with errno 0.
    errno = writer.Cause() == CauseAccessDenied ? EACCES : saved ? saved : EIO;
    return false;
  }
  // A new file is built under a hidden name of this process's own beside it and takes its
  // name once complete, so that a copy killed part way leaves no half file under it (and
  // the next copy removes what it left). A device, and a temporary this process staged
  // itself, are written as they stand.
  struct stat tst;
  const bool direct = stat(target.c_str(), &tst) == 0 || IsOwnSaveTemporary(target);
  std::string temp = target;
  if (!direct) {
    RemoveStaleSavesBeside(target);
    temp = SaveTemporaryName(target);
  }
  // A temporary must not exist yet, hence O_EXCL; a target written directly is truncated unless
  // failIfExists is set. The new file gets the source's permission bits, less the umask.
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists || !direct ? O_EXCL : O_TRUNC);
  int out = open(temp.c_str(), flags, st.st_mode & 0777);
  if (out < 0) {
    close(in);
    return false;
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    // write may take less than it was given: if 40000 of 65536 bytes went out, the next turn sends
    // the other 25536 from buffer + 40000.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  int saved = errno;
  close(in);
  // A delayed write error may show up only at close, so the rename below waits for its result.
  if (close(out) != 0) ok = false;
  if (ok && !direct) {
    // A file that appeared meanwhile is kept when it may not be replaced.
    ok = failIfExists ? RenameNoReplace(temp, target) : rename(temp.c_str(), target.c_str()) == 0;
    saved = errno;
  }
  // A half-copied file is worse than none.
  if (!ok) {
    unlink(temp.c_str());
    errno = saved;
  }
  return ok;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  auto src = FindExisting(from);
  if (!src) {
    errno = ENOENT;
    return false;
  }
  std::string target = ResolvePath(to);
  // A target that exists under another case is the same name to the suite, unless it
  // is the very file being renamed (a change of case only).
  if (auto existing = FindExisting(to)) {
    struct stat a, b;
    // lstat compares the entries themselves, so a link that points to the source is another file
    // and blocks the rename.
    if (lstat(src->c_str(), &a) != 0 || lstat(existing->c_str(), &b) != 0 ||
        a.st_dev != b.st_dev || a.st_ino != b.st_ino) {
      errno = EEXIST;
      return false;
    }
    // When "a.bmp" is renamed to "A.bmp", ResolvePath has returned the existing "a.bmp", so the
    // caller's spelling is put back. If that is already the name on disk, nothing is left to do.
    target = NormalisePath(to);
    if (*existing == target) return true;
  }
  // The kernel checks and renames in one step, so a target that appears after the checks above is
  // not overwritten.
  if (renameat2(AT_FDCWD, src->c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the flag: a hard link fails when the target exists.
  if (link(src->c_str(), target.c_str()) == 0) {
    unlink(src->c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  if (Exists(target)) {
    errno = EEXIST;
    return false;
  }
  return rename(src->c_str(), target.c_str()) == 0;
}

bool RenameReplace(const std::string& from, const std::string& to) {
  auto src = FindExisting(from);
  if (!src) {
    errno = ENOENT;
    return false;
  }
  // A target that matches but for case is replaced under its name on disk: renaming onto "M.BMP"
  // where "m.bmp" exists leaves a single "m.bmp".
  return rename(src->c_str(), ResolvePath(to).c_str()) == 0;
}

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  // ERANGE means the buffer is too small, so it doubles from 4096 to 8192 and on. Another error,
  // such as a current folder that was deleted, gives an empty path.
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

bool SetCurrentFolder(const std::string& path) {
  auto p = FindExisting(path);
  // The current folder belongs to the process, so this changes what relative paths mean in all its
  // threads.
  return p && chdir(p->c_str()) == 0;
}

std::string TempFolder() {
  const char* t = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. "/var/tmp//" is normalised to "/var/tmp/" and then loses its
  // last "/", while a lone "/" is kept.
  std::string folder = (t && *t) ? NormalisePath(t) : std::string("/tmp");
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string ExecutableFolder() {
  std::vector<char> buffer(4096);
  // readlink writes no terminating NUL, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return CurrentFolder();
  std::string exe(buffer.data(), static_cast<size_t>(n));
  std::string folder = FolderPart(exe);
  return folder.empty() ? std::string("/") : folder;
}

namespace {

// Unset and empty variables both give an empty string, which UserDataFolder takes as the sign to
// try its next source.
std::string EnvPath(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? NormalisePath(v) : std::string();
}

}  // namespace

bool UserDataFolderNamed() { return !EnvPath("QV_USER_DATA_DIR").empty(); }

std::string UserDataFolder() {
  std::string folder = EnvPath("QV_USER_DATA_DIR");
  // A relative value is taken from the current folder at the time of the call, so a later
  // SetCurrentFolder changes the result.
  if (!folder.empty()) return FullPath(folder);
  folder = EnvPath("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is passed over, as the XDG base directory rules ask, and the home
  // folder is used instead.
  if (!folder.empty() && folder[0] == '/') return JoinPath(folder, "quorvane");
  std::string home = EnvPath("HOME");
  // Without HOME the user's passwd entry supplies the folder, and without that the result is
  // "/tmp/.local/share/quorvane". The path is only put together here; creating it is up to the
  // caller.
  if (home.empty())
    if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir ? pw->pw_dir : "";
  return JoinPath(JoinPath(home.empty() ? "/tmp" : home, ".local/share"), "quorvane");
}

}  // namespace plat
