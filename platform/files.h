#pragma once
// Files with the Windows suite's sharing modes and file-exception causes.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// The class library's file-exception causes; error numbers 10001 to 10014 are 10000 + cause.
enum FileCause : int {
  CauseNone = 0,
  CauseGeneric = 1,
  CauseFileNotFound = 2,
  CauseBadPath = 3,
  CauseTooManyOpenFiles = 4,
  CauseAccessDenied = 5,
  CauseInvalidFile = 6,
  CauseRemoveCurrentDir = 7,
  CauseDirectoryFull = 8,
  CauseBadSeek = 9,
  CauseHardIO = 10,
  CauseSharingViolation = 11,
  CauseLockViolation = 12,
  CauseDiskFull = 13,
  CauseEndOfFile = 14,
};
// The cause for an errno value.
FileCause CauseFromErrno(int err);

enum class OpenMode { Read, Write, ReadWrite, Create /* create or truncate, read and write */ };
// Exclusive sharing takes an exclusive advisory lock, DenyWrite a shared one (others
// may read), DenyNone none. A lock held elsewhere gives CauseSharingViolation: for any
// open against an exclusive lock, and for an open that writes against a shared one.
// Locks belong to the open file, so two opens in one program conflict as well.
enum class Share { DenyNone, DenyWrite, Exclusive };

// An open file: binary, positioned I/O through a stdio stream, released on destruction.
class File {
public:
  File() = default;
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;

  // Opens with the case-insensitive fallback for existing files; Create makes a new file
  // with the name as given (or truncates the existing match once its lock is held).
  // On failure returns false and Cause() tells why: CauseFileNotFound, CauseBadPath for
  // a missing folder, CauseAccessDenied for a folder or a read-only file opened to write.
  bool Open(const std::string& path, OpenMode mode, Share share = Share::DenyNone);
  // A scratch file of its own, read and write, from MakeScratchFile: it has no path and
  // goes when closed. False with a cause when the temporary folder takes no file.
  bool OpenScratch(const std::string& name);
  void Close();
  bool IsOpen() const { return fp_ != nullptr; }
  FileCause Cause() const { return cause_; }
  const std::string& Path() const { return path_; }
  FILE* Stream() const { return fp_; }

  size_t Read(void* buffer, size_t bytes);       // bytes read; short at end of file
  bool Write(const void* buffer, size_t bytes);  // false and a cause on failure
  bool Seek(int64_t offset, int whence = SEEK_SET);
  int64_t Tell() const;
  int64_t Length() const;
  bool Flush();

private:
  FILE* fp_ = nullptr;
  int lockFd_ = -1;
  FileCause cause_ = CauseNone;
  std::string path_;
};

// Saving: the new content goes to a temporary file in the target's folder and is renamed
// into place by Commit, so the old file stays as it was until the new one is complete.
// The temporary's hidden name says which process made it (platform/savetemps.h), and
// Begin first removes those of the target that a process which ended left behind.
// Where the folder refuses new files but the file may be written, the new content goes to
// a temporary file in the temporary folder and Commit copies it over the file; without a
// temporary folder Begin fails and the file stays as it was. A device or a pipe (/dev/null)
// is written directly: nothing is ever put in its place; so is a temporary this process
// staged itself (plat::SaveTemporaryName), which is in place of nothing.
class AtomicWriter {
public:
  AtomicWriter() = default;
  ~AtomicWriter();  // discards an uncommitted temporary file
  AtomicWriter(const AtomicWriter&) = delete;
  AtomicWriter& operator=(const AtomicWriter&) = delete;

  // False with a cause when the target may not be written (an existing read-only file
  // gives CauseAccessDenied, a missing folder CauseBadPath) or nothing can be created;
  // nothing is written then. The new file gets the old one's permissions. There is no
  // text mode here: binary only picks the stdio mode, bytes are written as given.
  bool Begin(const std::string& target, bool binary = true);
  FILE* Stream() const { return fp_; }
  // Flushes, closes and renames. False (and the old file untouched) when any write failed.
  bool Commit();
  void Abandon();
  FileCause Cause() const { return cause_; }
  const std::string& Target() const { return target_; }

private:
  FILE* fp_ = nullptr;
  std::string target_;
  std::string temp_;
  bool copyOver_ = false;
  bool direct_ = false;  // a device or a pipe, written as it is
  FileCause cause_ = CauseNone;
};

// A file that a library writes by name (an image codec, an archive writer), staged as an
// AtomicWriter stages its own: Begin names a new hidden file beside the target that keeps
// the target's extension (libraries choose their format from it), the library writes and
// closes it, and Commit renames it into place. Where the folder takes no new files but the
// target may be written, the file lies in the temporary folder and Commit copies it over
// the target once complete. Side files the library writes beside it under the same stem (a
// world file), with the extensions given to Begin, go with it to the target's stem. The old
// file is untouched until Commit; a failure, Abandon or the destructor removes what was
// staged, and Begin removes what a killed save of the target left, as AtomicWriter's does.
// A device or a pipe, and a temporary this process staged itself, are written directly.
class StagedFile {
public:
  StagedFile() = default;
  ~StagedFile();  // abandons what was not committed
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // False with a cause, as AtomicWriter::Begin, when the target may not be written.
  bool Begin(const std::string& target, std::vector<std::string> sideExtensions = {});
  // Where the library is to write (an empty file with the target's permissions).
  const std::string& Path() const { return path_; }
  const std::string& Target() const { return target_; }
  // False, with a cause, and the old files untouched when the staged file is gone or
  // cannot be put in place.
  bool Commit();
  void Abandon();
  FileCause Cause() const { return cause_; }

private:
  std::string Side(const std::string& path, const std::string& extension) const;
  std::string target_;
  std::string path_;
  std::vector<std::string> sides_;
  bool copyOver_ = false;
  bool direct_ = false;
  FileCause cause_ = CauseNone;
};

// A temporary file of its own in the temporary folder (TMPDIR, else /tmp), read and
// write, already unlinked: it goes when the descriptor is closed. -1 and errno on failure.
int MakeScratchFile(const std::string& name);
// Writes the whole content of the descriptor over the existing file at target, keeping its
// name, owner and permissions. The space it needs is reserved first, so a full disc or a
// file-size limit leaves the file as it was. 0, or the errno of the failure.
int CopyInto(int from, const std::string& target);

}  // namespace plat
