#include "platform/files.h"

#include "platform/paths.h"
#include "platform/savetemps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat {
namespace {

// The process's file-creation mask, read without changing it (umask() would, and
// another thread could create a file meanwhile).
mode_t CurrentUmask() {
  mode_t mask = 022;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      unsigned value = 0;
      if (std::sscanf(line, "Umask: %o", &value) == 1) {
        mask = static_cast<mode_t>(value);
        break;
      }
    }
    std::fclose(f);
  }
  return mask;
}

bool TryLock(int fd, int operation) {
  while (flock(fd, operation | LOCK_NB) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Cause for a path that could not be found: a missing folder is a bad path.
FileCause MissingCause(const std::string& path) {
  std::string n = NormalisePath(path);
  std::string folder = FolderPart(n);
  if (n.empty()) return CauseBadPath;
  if (!folder.empty() && !IsFolder(folder)) return CauseBadPath;
  return CauseFileNotFound;
}

// The space the new content needs beyond the old end, taken before a byte of the old file
// changes: a full disc or a quota then leaves the file as it was.
int Reserve(int fd, off_t oldSize, off_t newSize) {
  if (newSize <= oldSize) return 0;
  int err = posix_fallocate(fd, oldSize, newSize - oldSize);
  if (err == EOPNOTSUPP || err == ENOSYS || err == EINVAL) return 0;  // nothing to reserve with
  if (err && ftruncate(fd, oldSize) != 0) return errno;
  return err;
}

int WriteAll(int fd, const char* bytes, size_t n, off_t at) {
  while (n > 0) {
    ssize_t w = pwrite(fd, bytes, n, at);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return w < 0 ? errno : EIO;
    bytes += w;
    n -= static_cast<size_t>(w);
    at += w;
  }
  return 0;
}

}  // namespace

int MakeScratchFile(const std::string& name) {
  std::string path = JoinPath(TempFolder(), ".qvsave." + name.substr(0, 32) + ".XXXXXX");
  int fd = mkostemp(path.data(), O_CLOEXEC);
  // Nobody needs the name: the descriptor keeps the file until it is closed.
  if (fd >= 0) unlink(path.c_str());
  return fd;
}

int CopyInto(int from, const std::string& target) {
  struct stat src;
  if (fstat(from, &src) != 0) return errno;
  int out = open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (out < 0) return errno;
  struct stat dst;
  int err = fstat(out, &dst) != 0 ? errno : 0;
  if (!err) err = Reserve(out, dst.st_size, src.st_size);
  std::vector<char> buffer(1 << 16);
  for (off_t at = 0; !err && at < src.st_size;) {
    ssize_t n = pread(from, buffer.data(), buffer.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : EIO;
      break;
    }
    err = WriteAll(out, buffer.data(), static_cast<size_t>(n), at);
    at += n;
  }
  if (!err && src.st_size < dst.st_size && ftruncate(out, src.st_size) != 0) err = errno;
  if (!err && fsync(out) != 0) err = errno;
  if (close(out) != 0 && !err) err = errno;
  return err;
}

FileCause CauseFromErrno(int err) {
  switch (err) {
    case 0: return CauseNone;
    case ENOENT: return CauseFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case ENXIO:
    case ENODEV: return CauseBadPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ETXTBSY: return CauseAccessDenied;
    case EMFILE:
    case ENFILE: return CauseTooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return CauseDiskFull;
    case EIO: return CauseHardIO;
    case EWOULDBLOCK:
    case EBUSY: return CauseSharingViolation;
    case ENOLCK:
    case EDEADLK: return CauseLockViolation;
    case ESPIPE:
    case EOVERFLOW: return CauseBadSeek;
    case EBADF: return CauseInvalidFile;
    case ENOTEMPTY: return CauseRemoveCurrentDir;
    default: return CauseGeneric;
  }
}

// ---- File

File::~File() { Close(); }

File::File(File&& other) noexcept { *this = std::move(other); }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    fp_ = other.fp_;
    lockFd_ = other.lockFd_;
    cause_ = other.cause_;
    path_ = std::move(other.path_);
    other.fp_ = nullptr;
    other.lockFd_ = -1;
    other.cause_ = CauseNone;
  }
  return *this;
}

bool File::Open(const std::string& path, OpenMode mode, Share share) {
  Close();
  cause_ = CauseNone;
  std::string actual;
  if (mode == OpenMode::Create) {
    actual = ResolvePath(path);
  } else {
    auto found = FindExisting(path);
    if (!found) {
      cause_ = MissingCause(path);
      return false;
    }
    actual = *found;
  }
  if (actual.empty()) {
    cause_ = CauseBadPath;
    return false;
  }
  int flags = O_CLOEXEC;
  const char* fmode = "rb";
  switch (mode) {
    case OpenMode::Read: flags |= O_RDONLY; fmode = "rb"; break;
    case OpenMode::Write: flags |= O_WRONLY; fmode = "wb"; break;
    case OpenMode::ReadWrite: flags |= O_RDWR; fmode = "r+b"; break;
    case OpenMode::Create: flags |= O_RDWR | O_CREAT; fmode = "w+b"; break;
  }
  if (mode != OpenMode::Read && IsPlainFile(actual) && !IsWritable(actual)) {
    cause_ = CauseAccessDenied;  // the read-only attribute holds for everyone
    return false;
  }
  int fd = open(actual.c_str(), flags, 0666);
  if (fd < 0) {
    cause_ = errno == ENOENT ? MissingCause(actual) : CauseFromErrno(errno);
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    cause_ = CauseAccessDenied;
    return false;
  }
  // Sharing: Exclusive and DenyWrite hold their lock while open. DenyNone holds none but
  // still yields to a holder that forbids what it does: a writer to any lock, a reader
  // to an exclusive one.
  const bool writes = mode != OpenMode::Read;
  bool ok = true;
  switch (share) {
    case Share::Exclusive: ok = TryLock(fd, LOCK_EX); break;
    case Share::DenyWrite: ok = TryLock(fd, LOCK_SH); break;
    case Share::DenyNone:
      // A second try, so that two programs probing at the same moment both get in.
      ok = TryLock(fd, writes ? LOCK_EX : LOCK_SH);
      if (!ok && errno == EWOULDBLOCK) {
        usleep(2000);
        ok = TryLock(fd, writes ? LOCK_EX : LOCK_SH);
      }
      if (ok) flock(fd, LOCK_UN);
      break;
  }
  if (!ok) {
    close(fd);
    cause_ = (errno == EWOULDBLOCK) ? CauseSharingViolation : CauseLockViolation;
    return false;
  }
  // Truncate only once the lock is ours: a file another program holds stays intact.
  if (mode == OpenMode::Create && ftruncate(fd, 0) != 0) {
    cause_ = CauseFromErrno(errno);
    close(fd);
    return false;
  }
  fp_ = fdopen(fd, fmode);
  if (!fp_) {
    cause_ = CauseFromErrno(errno);
    close(fd);
    return false;
  }
  lockFd_ = share == Share::DenyNone ? -1 : fd;
  path_ = actual;
  return true;
}

bool File::OpenScratch(const std::string& name) {
  Close();
  cause_ = CauseNone;
  path_.clear();
  int fd = MakeScratchFile(name);
  if (fd < 0) {
    cause_ = CauseFromErrno(errno);
    return false;
  }
  fp_ = fdopen(fd, "w+b");
  if (!fp_) {
    cause_ = CauseFromErrno(errno);
    close(fd);
    return false;
  }
  return true;
}

void File::Close() {
  if (fp_) std::fclose(fp_);  // closing the descriptor releases its lock
  fp_ = nullptr;
  lockFd_ = -1;
}

size_t File::Read(void* buffer, size_t bytes) {
  if (!fp_) {
    cause_ = CauseInvalidFile;
    return 0;
  }
  size_t n = std::fread(buffer, 1, bytes, fp_);
  if (n < bytes && std::ferror(fp_)) {
    cause_ = CauseFromErrno(errno);
    std::clearerr(fp_);
  }
  return n;
}

bool File::Write(const void* buffer, size_t bytes) {
  if (!fp_) {
    cause_ = CauseInvalidFile;
    return false;
  }
  if (bytes == 0) return true;
  errno = 0;
  if (std::fwrite(buffer, 1, bytes, fp_) != bytes) {
    cause_ = errno ? CauseFromErrno(errno) : CauseGeneric;
    std::clearerr(fp_);
    return false;
  }
  return true;
}

bool File::Seek(int64_t offset, int whence) {
  if (!fp_) {
    cause_ = CauseInvalidFile;
    return false;
  }
  if (fseeko(fp_, static_cast<off_t>(offset), whence) != 0) {
    cause_ = CauseBadSeek;
    return false;
  }
  return true;
}

int64_t File::Tell() const { return fp_ ? static_cast<int64_t>(ftello(fp_)) : -1; }

int64_t File::Length() const {
  if (!fp_) return -1;
  std::fflush(fp_);
  struct stat st;
  if (fstat(fileno(fp_), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool File::Flush() {
  if (!fp_) {
    cause_ = CauseInvalidFile;
    return false;
  }
  if (std::fflush(fp_) != 0) {
    cause_ = CauseFromErrno(errno);
    return false;
  }
  return true;
}

// ---- AtomicWriter

namespace {

// The file a save replaces (through a link, the file it points at) and its folder, with
// its state when it exists. CauseBadPath without a name or a folder, CauseAccessDenied for
// a folder or a file that may not be written.
FileCause CheckTarget(const std::string& target, std::string& resolved, std::string& folder,
                      struct stat& st, bool& exists) {
  resolved = ResolvePath(target);
  struct stat lst;
  if (lstat(resolved.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    char real[PATH_MAX];
    if (realpath(resolved.c_str(), real)) resolved = real;
  }
  if (FileNamePart(resolved).empty()) return CauseBadPath;
  folder = FolderPart(resolved);
  if (folder.empty()) folder = resolved[0] == '/' ? "/" : ".";
  struct stat fst;
  if (stat(folder.c_str(), &fst) != 0 || !S_ISDIR(fst.st_mode)) return CauseBadPath;
  exists = stat(resolved.c_str(), &st) == 0;
  if (exists && (S_ISDIR(st.st_mode) || !IsWritable(resolved))) return CauseAccessDenied;
  return CauseNone;
}

}  // namespace

AtomicWriter::~AtomicWriter() { Abandon(); }

bool AtomicWriter::Begin(const std::string& target, bool binary) {
  Abandon();
  cause_ = CauseNone;
  copyOver_ = false;
  direct_ = false;
  std::string t, folder;
  struct stat st;
  bool exists = false;
  cause_ = CheckTarget(target, t, folder, st, exists);
  target_ = t;
  if (cause_ != CauseNone) return false;
  // A device or a pipe is written as it is: nothing may be put in its place. So is a
  // temporary this process staged already.
  if ((exists && !S_ISREG(st.st_mode)) || IsOwnSaveTemporary(t)) {
    fp_ = std::fopen(t.c_str(), binary ? "wbe" : "we");
    if (!fp_) {
      cause_ = CauseFromErrno(errno);
      return false;
    }
    direct_ = true;
    return true;
  }
  // What a killed save of this file left goes first. The temporary name is a dot name,
  // hidden from the suite's folder listings, that says which process made it.
  RemoveStaleSaves(t);
  temp_ = SaveTemporaryPattern(folder, FileNamePart(t), "");
  if (temp_.empty()) temp_ = JoinPath(folder, "." + FileNamePart(t) + ".XXXXXX");
  int fd = mkostemp(temp_.data(), O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    temp_.clear();
    if (!exists || (err != EACCES && err != EPERM)) {
      cause_ = CauseFromErrno(err);
      return false;
    }
    // The folder takes no new files, but the file itself may be written: the new content
    // is built in the temporary folder and copied over the file once it is complete.
    fd = MakeScratchFile(FileNamePart(t));
    if (fd < 0) {
      cause_ = CauseFromErrno(err);
      return false;
    }
    copyOver_ = true;
  } else {
    fchmod(fd, exists ? (st.st_mode & 07777) : (0666 & ~CurrentUmask()));
  }
  fp_ = fdopen(fd, copyOver_ ? (binary ? "w+b" : "w+") : (binary ? "wb" : "w"));
  if (!fp_) {
    cause_ = CauseFromErrno(errno);
    close(fd);
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
    copyOver_ = false;
    return false;
  }
  return true;
}

bool AtomicWriter::Commit() {
  if (!fp_) {
    if (cause_ == CauseNone) cause_ = CauseGeneric;
    return false;
  }
  FILE* fp = fp_;
  fp_ = nullptr;
  const bool copyOver = copyOver_, direct = direct_;
  copyOver_ = direct_ = false;
  int err = 0;
  if (std::fflush(fp) != 0) err = errno ? errno : EIO;
  if (!err && std::ferror(fp)) err = EIO;
  if (!err && copyOver) err = CopyInto(fileno(fp), target_);
  if (!err && !copyOver && !direct && fsync(fileno(fp)) != 0) err = errno;
  if (std::fclose(fp) != 0 && !err) err = errno ? errno : EIO;
  if (direct) {
    cause_ = err ? CauseFromErrno(err) : CauseNone;
    if (cause_ == CauseGeneric) cause_ = CauseHardIO;
    return !err;
  }
  if (!err && !copyOver && rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
  if (err) {
    cause_ = CauseFromErrno(err);
    if (cause_ == CauseGeneric) cause_ = CauseHardIO;
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
    return false;
  }
  temp_.clear();
  if (copyOver) return true;
  // The rename itself lasts once the folder is on disk.
  std::string folder = FolderPart(target_);
  int dfd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return true;
}

void AtomicWriter::Abandon() {
  if (fp_) std::fclose(fp_);
  fp_ = nullptr;
  copyOver_ = direct_ = false;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

// ---- StagedFile

namespace {

// The name less its extension (a folder's dot is none).
std::string Stem(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1
             ? path
             : path.substr(0, dot);
}

// A new, empty file of the pattern's form ("...XXXXXX" and the suffix); -1 and errno on failure.
int MakeNamed(std::string& pattern, size_t suffix) {
  return mkostemps(pattern.data(), static_cast<int>(suffix), O_CLOEXEC);
}

}  // namespace

StagedFile::~StagedFile() { Abandon(); }

std::string StagedFile::Side(const std::string& path, const std::string& extension) const {
  return Stem(path) + extension;
}

bool StagedFile::Begin(const std::string& target, std::vector<std::string> sideExtensions) {
  Abandon();
  cause_ = CauseNone;
  copyOver_ = direct_ = false;
  sides_ = std::move(sideExtensions);
  std::string t, folder;
  struct stat st;
  bool exists = false;
  cause_ = CheckTarget(target, t, folder, st, exists);
  target_ = t;
  if (cause_ != CauseNone) return false;
  const std::string name = FileNamePart(t);
  if ((exists && !S_ISREG(st.st_mode)) || IsOwnSaveTemporary(t)) {
    path_ = t;
    direct_ = true;
    return true;
  }
  const size_t dot = name.find_last_of('.');
  const std::string extension = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
  const std::string stem = name.substr(0, name.size() - extension.size());
  // What a killed save left goes first. A dot name, hidden from the suite's folder
  // listings, that says which process made it, with the target's extension.
  RemoveStaleSaves(t, sides_);
  std::string pattern = SaveTemporaryPattern(folder, stem, extension);
  if (pattern.empty()) pattern = JoinPath(folder, "." + stem + ".XXXXXX" + extension);
  int fd = MakeNamed(pattern, extension.size());
  if (fd < 0) {
    const int err = errno;
    if (!exists || (err != EACCES && err != EPERM)) {
      cause_ = CauseFromErrno(err);
      return false;
    }
    // The folder takes no new files, but the file may be written: staged in the
    // temporary folder and copied over it once complete.
    pattern = SaveTemporaryPattern(TempFolder(), "qvsave." + stem, extension);
    if (pattern.empty()) pattern = JoinPath(TempFolder(), ".qvsave." + stem.substr(0, 32) + ".XXXXXX" + extension);
    fd = MakeNamed(pattern, extension.size());
    if (fd < 0) {
      cause_ = CauseFromErrno(err);
      return false;
    }
    copyOver_ = true;
  }
  fchmod(fd, exists ? (st.st_mode & 07777) : (0666 & ~CurrentUmask()));
  close(fd);
  path_ = pattern;
  return true;
}

bool StagedFile::Commit() {
  if (path_.empty()) {
    if (cause_ == CauseNone) cause_ = CauseGeneric;
    return false;
  }
  if (direct_) {
    path_.clear();
    direct_ = false;
    return true;
  }
  struct stat st;
  if (stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    cause_ = CauseFileNotFound;
    Abandon();
    return false;
  }
  int err = 0;
  if (copyOver_) {
    // Every side file must have a file to go over before anything is copied.
    for (const std::string& ext : sides_)
      if (PathExists(Side(path_, ext)) && !PathExists(Side(target_, ext))) err = EACCES;
    const auto copy = [&](const std::string& from, const std::string& to) {
      int fd = open(from.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return errno;
      const int e = CopyInto(fd, to);
      close(fd);
      return e;
    };
    if (!err) err = copy(path_, target_);
    for (const std::string& ext : sides_)
      if (!err && PathExists(Side(path_, ext))) err = copy(Side(path_, ext), Side(target_, ext));
  } else {
    // The content is on disk before its name replaces the old one.
    int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) err = errno;
    if (fd >= 0) close(fd);
    if (!err && rename(path_.c_str(), target_.c_str()) != 0) err = errno;
    // The side files follow the picture; one that cannot is left behind, not half moved.
    for (const std::string& ext : sides_)
      if (!err && PathExists(Side(path_, ext))) rename(Side(path_, ext).c_str(), Side(target_, ext).c_str());
  }
  if (err) {
    cause_ = CauseFromErrno(err);
    if (cause_ == CauseGeneric) cause_ = CauseHardIO;
    Abandon();
    return false;
  }
  Abandon();  // what is left staged: the copied file, side files without a place
  return true;
}

void StagedFile::Abandon() {
  if (!path_.empty() && !direct_) {
    unlink(path_.c_str());
    for (const std::string& ext : sides_) unlink(Side(path_, ext).c_str());
  }
  path_.clear();
  copyOver_ = direct_ = false;
}

}  // namespace plat
