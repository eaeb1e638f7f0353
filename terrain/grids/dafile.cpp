/*
 * Keeps a numbered-record file on top of a buffered stream and tracks where that stream stands, so
 * that reading or writing records in sequence needs one seek at the start. m_nCurrentRecord is the
 * record at the stream position, with 0 for unknown, and m_nLastOp tells which direction was used
 * last; the two together decide whether a transfer must seek. A non-zero m_nHeaderLength is what
 * makes the object count as open. A created file is normally built under a temporary name, and
 * CloseFile puts it under the target's name if no write failed. Failures leave their number in
 * m_nError.
 */
#include "terrain/grids/dafile.h"

#include "platform/crt.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/savetemps.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>
#include <unistd.h>

namespace {

// The fixed fields end at byte 128, where the record count at offset 124 stops, so no header can
// be shorter.
constexpr uint32_t kMinHeader = 128;
constexpr uint32_t kMaxHeader = 65535;
constexpr uint64_t kMaxQuads = 0x3FFFFFFF;
constexpr char kMagic[4] = {'I', 'I', 'D', 'A'};

// Copying the bytes avoids an unaligned access; the value is taken in the machine's own byte
// order.
template <typename T>
T Get(const uint8_t* b, size_t offset) {
  T v;
  std::memcpy(&v, b + offset, sizeof v);
  return v;
}

plat::OpenMode ModeOf(uint32_t flags) {
  // Write-only access also opens for reading and writing.
  return (flags & 3) ? plat::OpenMode::ReadWrite : plat::OpenMode::Read;
}

plat::Share ShareOf(uint32_t flags) {
  switch (flags & 0x70) {
    case CDAFile::shareDenyWrite:
      return plat::Share::DenyWrite;
    case CDAFile::shareDenyNone:
      return plat::Share::DenyNone;
    default:  // exclusive, deny-read and the compatibility mode keep others out
      return plat::Share::Exclusive;
  }
}

}  // namespace

CDAFile::~CDAFile() { CloseFile(); }

// Takes 64-bit arguments so that sums made from 32-bit header fields cannot wrap. The check of
// each factor against 32 bits comes before the product, which then fits in 64 bits. The total is
// limited in units of 4 bytes: a header of 256 and 100 records of 400 bytes make 64 + 10000 =
// 10064 units.
bool CDAFile::SizesValid(uint64_t headerLength, uint64_t recordLength, uint64_t recordCount) {
  if (headerLength < kMinHeader || headerLength > kMaxHeader) return false;
  if (recordLength == 0 || recordCount == 0) return false;
  if (recordLength > 0xFFFFFFFFull || recordCount > 0xFFFFFFFFull) return false;
  return headerLength / 4 + recordLength * recordCount / 4 <= kMaxQuads;
}

// Returns false in every case, so that callers can record the number and leave in one statement.
bool CDAFile::Fail(int32_t number) {
  m_nError = number;
  return false;
}

// Takes the cause from the file object, so it must run before another call on m_file can change
// that cause.
bool CDAFile::FailCause() {
  m_nError = m_file.Cause() != plat::CauseNone ? m_file.Cause() : plat::CauseGeneric;
  return false;
}

// Replaces whatever this object had open. The size fields are set after all checks have passed, so
// a refused file leaves m_nHeaderLength at 0 and the object closed.
bool CDAFile::OpenFile(const std::string& path, uint32_t openFlags) {
  CloseFile();
  m_nError = 0;
  if (!m_file.Open(path, ModeOf(openFlags), ShareOf(openFlags))) return FailCause();

  uint8_t head[kMinHeader];
  if (m_file.Read(head, sizeof head) < sizeof head) {
    m_file.Close();
    return Fail(15101);
  }
  if (std::memcmp(head, kMagic, 4) != 0) {
    m_file.Close();
    return Fail(15102);
  }
  const uint32_t headerLength = Get<uint32_t>(head, 116);
  const uint32_t recordLength = Get<uint32_t>(head, 120);
  const uint32_t recordCount = Get<uint32_t>(head, 124);
  // Readers size a record buffer from the header: a record longer than the whole file
  // is a damaged header, not a reason to allocate gigabytes.
  if (!SizesValid(headerLength, recordLength, recordCount) ||
      static_cast<int64_t>(recordLength) > m_file.Length()) {
    m_file.Close();
    return Fail(15101);
  }
  m_file.Seek(0);
  m_nCurrentRecord = 0;
  m_bWritable = (openFlags & 3) != 0;
  m_bModified = false;
  m_bWriteFailed = false;
  m_sTarget.clear();
  m_nHeaderLength = headerLength;
  m_nRecordLength = recordLength;
  m_nRecordCount = recordCount;
  return true;
}

bool CDAFile::CreateFile(const std::string& path, uint32_t headerLength, uint32_t recordLength,
                         uint32_t recordCount) {
  // The previous file is closed, and if it was a created one moved into place, even when the sizes
  // are then refused.
  CloseFile();
  m_nError = 0;
  if (!SizesValid(headerLength, recordLength, recordCount)) return Fail(15011);

  // The name an existing file has (made on Windows, perhaps in another case) is kept.
  const std::string target = plat::ResolvePath(path);
  if (plat::PathExists(target)) {
    // Another program holding the file keeps it, as does a read-only file.
    plat::File probe;
    if (!probe.Open(target, plat::OpenMode::Read, plat::Share::Exclusive)) {
      m_nError = probe.Cause() != plat::CauseNone ? probe.Cause() : plat::CauseGeneric;
      return false;
    }
    probe.Close();
    if (!plat::IsWritable(target)) return Fail(plat::CauseAccessDenied);
  }

  // The new file is built beside the target and moved into place on close, so a failed
  // build never leaves a half-written grid under the target's name. Its hidden name says
  // which process made it: what a killed build left goes first. A target that is itself a
  // temporary this process staged (a run's result before the run commits) is written as
  // it stands.
  const bool staged = plat::IsOwnSaveTemporary(target);
  if (!staged) plat::RemoveStaleSaves(target);
  std::string temp = staged ? target : plat::SaveTemporaryName(target);
  m_bCopyOver = false;
  if (m_file.Open(temp, plat::OpenMode::Create, plat::Share::Exclusive)) {
    // A staged file has no second name to move to: with m_sTarget empty CloseFile skips the
    // rename, and with temp empty a failed extension below does not delete it.
    if (staged) temp.clear();
    else m_sTarget = target;
  } else {
    temp.clear();
    // A folder that takes no new files: the file is built in the temporary folder and
    // copied over the old one on close, which stays whole until then.
    const plat::FileCause refused = m_file.Cause();
    // The detour through the temporary folder is taken when access was denied and there is an old
    // file to copy over. The first cause is saved beforehand because OpenScratch works on the same
    // file object.
    if (refused != plat::CauseAccessDenied || !plat::PathExists(target) ||
        !m_file.OpenScratch(plat::FileNamePart(target))) {
      m_nError = refused != plat::CauseNone ? refused : plat::CauseGeneric;
      return false;
    }
    m_sTarget = target;
    m_bCopyOver = true;
  }

  // The 64-bit operands keep the product from wrapping. A header of 256 and 100 records of 400
  // bytes give 40256, so the byte below lands at offset 40255.
  const uint64_t length = uint64_t{headerLength} + uint64_t{recordLength} * recordCount;
  const uint8_t zero = 0;
  // Writing the last byte stretches the file to its full size at once. The flush pushes that byte
  // out of the stream buffer, so that a refusal shows here and not in the middle of the build.
  if (!m_file.Seek(static_cast<int64_t>(length - 1)) || !m_file.Write(&zero, 1) ||
      !m_file.Flush() || m_file.Length() != static_cast<int64_t>(length)) {
    m_file.Close();
    if (!temp.empty()) plat::RemoveFile(temp);
    m_sTarget.clear();
    m_bCopyOver = false;
    return Fail(15105);
  }
  m_file.Seek(0);
  m_nHeaderLength = headerLength;
  m_nRecordLength = recordLength;
  m_nRecordCount = recordCount;
  m_nCurrentRecord = 0;
  m_bWritable = true;
  m_bModified = true;
  m_bWriteFailed = false;
  return true;
}

// The order matters: flush, copy over if needed, note the temporary's path, close, then rename. A
// file that is not open gives true. A temporary that cannot be moved, or whose writes failed, is
// deleted and the target keeps its old content.
bool CDAFile::CloseFile() {
  if (!IsOpen()) {
    if (m_file.IsOpen()) m_file.Close();
    return true;
  }
  bool ok = !m_bWriteFailed;
  // The copy below works on the file descriptor, which does not see bytes still held in the stream
  // buffer.
  if (m_bWritable && !m_file.Flush()) ok = false;
  if (m_bCopyOver && ok) {
    if (const int err = plat::CopyInto(fileno(m_file.Stream()), m_sTarget)) {
      m_nError = plat::CauseFromErrno(err);
      ok = false;
    }
  }
  // Stays empty for opened, staged and copied files, none of which has a temporary to rename or
  // delete here.
  const std::string temp = m_sTarget.empty() || m_bCopyOver ? std::string() : m_file.Path();
  m_bCopyOver = false;
  m_file.Close();
  if (!temp.empty()) {
    if (ok && !plat::RenameReplace(temp, m_sTarget)) {
      m_nError = plat::CauseAccessDenied;
      ok = false;
    }
    if (!ok) plat::RemoveFile(temp);
  }
  // An earlier, more exact number is kept; the general hardware cause fills in when nothing was
  // recorded.
  if (!ok && m_nError == 0) m_nError = plat::CauseHardIO;
  m_sTarget.clear();
  // This is the step that marks the object as closed. Record length and count keep their old
  // values, so they mean nothing unless IsOpen is true.
  m_nHeaderLength = 0;
  m_nCurrentRecord = 0;
  m_bModified = false;
  m_bWriteFailed = false;
  return ok;
}

// Finds the temporary by the same rule as CloseFile but deletes it without a rename. An opened or
// staged file has no such temporary, and what was already written to it stays.
void CDAFile::DiscardFile() {
  const std::string temp = m_sTarget.empty() || m_bCopyOver ? std::string() : m_file.Path();
  m_bCopyOver = false;
  if (m_file.IsOpen()) m_file.Close();
  if (!temp.empty()) plat::RemoveFile(temp);
  m_sTarget.clear();
  m_nHeaderLength = 0;
  m_nCurrentRecord = 0;
  m_bModified = false;
  m_bWriteFailed = false;
}

// Measures the real file, so blocks written after the last record are included, unlike a length
// worked out from the header. An error from the file object gives 0.
uint64_t CDAFile::GetFileLength() const {
  if (!m_file.IsOpen()) return 0;
  const int64_t n = m_file.Length();
  return n < 0 ? 0 : static_cast<uint64_t>(n);
}

// The buffer must hold GetHeaderLength() bytes, which can be more than the 128 that OpenFile
// checks. After a whole header the stream stands at record 1, so a ReadRecord(1) that follows
// needs no seek.
uint32_t CDAFile::ReadHeaderBlock(uint8_t* buffer) {
  if (!IsOpen()) return 0;
  if (!m_file.Seek(0)) return 0;
  const size_t n = m_file.Read(buffer, m_nHeaderLength);
  m_nCurrentRecord = 1;
  m_nLastOp = 1;
  return static_cast<uint32_t>(n);
}

void CDAFile::StampDate(uint8_t* block, std::time_t t) {
  // ctime: "Wed Mar  5 14:02:11 2014\n"
  const std::string c = plat::CTime(t);
  // The text supplies the dashes, blank and colons and also serves as the stamp when the time text
  // is too short. The example above becomes " 5-Mar-2014 14:02:11".
  char stamp[21] = "01-Jan-1996 01:01:01";
  if (c.size() >= 24) {
    std::memcpy(stamp + 0, c.data() + 8, 2);
    std::memcpy(stamp + 3, c.data() + 4, 3);
    std::memcpy(stamp + 7, c.data() + 20, 4);
    std::memcpy(stamp + 12, c.data() + 11, 8);
  }
  // Twenty characters are copied without the closing zero, because byte 116 already belongs to the
  // header length.
  std::memcpy(block + 96, stamp, 20);
}

bool CDAFile::WriteHeaderBlock(uint8_t* buffer) {
  if (!IsOpen()) return false;
  StampDate(buffer, std::time(nullptr));
  if (!m_bWritable) return Fail(15103);
  if (!m_file.Seek(0) || !m_file.Write(buffer, m_nHeaderLength)) {
    // The mark lasts until the file is closed, and one failed write is enough to keep a created
    // file from replacing the old one.
    m_bWriteFailed = true;
    return FailCause();
  }
  m_nCurrentRecord = 1;
  m_nLastOp = 2;
  m_bModified = true;
  return true;
}

void CDAFile::ClearAllRecords() {
  if (!IsOpen()) return;
  const std::vector<uint8_t> zeros(m_nRecordLength, 0);
  // Each failing record records its error and the rest are still tried.
  for (uint32_t r = 1; r <= m_nRecordCount; ++r) WriteRecord(r, zeros.data());
}

// Does nothing when the stream is already known to stand at the record. Record 0 never takes that
// shortcut, because 0 in m_nCurrentRecord means an unknown position. With a header of 256 and
// records of 400 bytes, record 3 starts at 256 + 2 * 400 = 1056.
bool CDAFile::SeekRecord(uint32_t record) {
  if (!IsOpen()) return Fail(plat::CauseInvalidFile);
  if (record > m_nRecordCount) return Fail(15104);
  if (record != 0 && record == m_nCurrentRecord) return true;
  const uint64_t offset =
      record == 0 ? 0 : m_nHeaderLength + uint64_t{record - 1} * m_nRecordLength;
  if (!m_file.Seek(static_cast<int64_t>(offset))) {
    m_nCurrentRecord = 0;
    return FailCause();
  }
  // A seek allows either direction next, so no last operation is remembered.
  m_nLastOp = 0;
  m_nCurrentRecord = record;
  return true;
}

bool CDAFile::SeekByte(uint64_t offset) {
  if (!IsOpen()) return Fail(plat::CauseInvalidFile);
  const uint64_t end = m_nHeaderLength + uint64_t{m_nRecordLength} * m_nRecordCount;
  // The offset may fall inside a record, so the record position is given up even if the call
  // fails.
  m_nCurrentRecord = 0;
  if (offset >= end) return Fail(15104);
  if (!m_file.Seek(static_cast<int64_t>(offset))) return FailCause();
  m_nLastOp = 0;
  return true;
}

void CDAFile::SeekToStart() {
  if (m_file.IsOpen()) m_file.Seek(0);
  m_nCurrentRecord = 0;
  m_nLastOp = 0;
}

uint32_t CDAFile::ReadRecord(uint32_t record, void* buffer) {
  // A stdio stream needs a seek between a write and a read.
  if (m_nLastOp != 1) m_nCurrentRecord = 0;
  // Record 0 is refused here because SeekRecord accepts it and would deliver header bytes as a
  // record.
  if (record == 0 || !SeekRecord(record)) return 0;
  // Noted after SeekRecord, which clears it whenever it moves the stream.
  m_nLastOp = 1;
  const size_t n = m_file.Read(buffer, m_nRecordLength);
  // The position is known only after a whole record.
  m_nCurrentRecord = n == m_nRecordLength && record < m_nRecordCount ? record + 1 : 0;
  return static_cast<uint32_t>(n);
}

bool CDAFile::WriteRecord(uint32_t record, const void* buffer) {
  if (!IsOpen()) return Fail(plat::CauseInvalidFile);
  if (!m_bWritable) return Fail(15103);
  // Forgetting the position makes SeekRecord really seek, which the stream needs when a write
  // follows a read.
  if (m_nLastOp != 2) m_nCurrentRecord = 0;
  // Without the test for 0 the write would land on the header.
  if (record == 0 || !SeekRecord(record)) return Fail(15104);
  m_nLastOp = 2;
  if (!m_file.Write(buffer, m_nRecordLength)) {
    m_bWriteFailed = true;
    m_nCurrentRecord = 0;
    return FailCause();
  }
  m_nCurrentRecord = record < m_nRecordCount ? record + 1 : 0;
  m_bModified = true;
  return true;
}

// Reads on from wherever the stream stands and makes no seek of its own, so a caller that has just
// written must seek first. The record position is dropped because any number of bytes may be
// taken.
size_t CDAFile::ReadBytes(void* buffer, size_t bytes) {
  if (!IsOpen()) return 0;
  m_nCurrentRecord = 0;
  m_nLastOp = 1;
  return m_file.Read(buffer, bytes);
}

// No limit is checked here, so a block can be put behind the last record by writing on from it;
// SeekByte refuses that position.
bool CDAFile::WriteBytes(const void* buffer, size_t bytes) {
  if (!IsOpen()) return Fail(plat::CauseInvalidFile);
  if (!m_bWritable) return Fail(15103);
  m_nCurrentRecord = 0;
  m_nLastOp = 2;
  if (!m_file.Write(buffer, bytes)) {
    m_bWriteFailed = true;
    return FailCause();
  }
  m_bModified = true;
  return true;
}

std::string CDAFile::GetErrorText(int32_t number) const {
  static const char* const kCauses[] = {
      "Unspecified file error",
      "Could not find file",
      "All or part of path is invalid",
      "Too many files open",
      "Could not access file",
      "Invalid file handle",
      "Current working directory cannot be removed",
      "Directory entries are full",
      "Error setting file pointer",
      "Hardware error",
      "SHARE.EXE not loaded, or a shared region was locked",
      "Attempt to lock am already locked region",
      "The disc is full",
      "End of the file reached",
  };
  // Causes 1 to 14 are moved to the range 10001 to 10014 so both forms share one table: 2 becomes
  // 10002 and picks entry 1, "Could not find file".
  if (number >= 1 && number <= 14) number += 10000;
  if (number >= 10001 && number <= 10014) return kCauses[number - 10001];
  switch (number) {
    case 15011:
      return "Invalid argument";
    case 15101:
      return "Could not read direct access file header";
    case 15102:
      return "File is not direct access";
    case 15103:
      return "Direct access file is read only";
    case 15104:
      return "Seek past end of direct access file";
    case 15105:
      return "Direct access file write (records) not extended";
    default:
      return "Error message not available";
  }
}
