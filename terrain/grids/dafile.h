#pragma once
// The direct-access file: a header block that carries its own length, a record length and
// a record count, followed by fixed-length records addressed by number (1-based).
#include "platform/files.h"

#include <cstdint>
#include <ctime>
#include <string>

class CDAFile {
 public:
  // Open flags in the class library's manner: access in bits 0-1, sharing in bits 4-6.
  enum : uint32_t {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
  };

  CDAFile() = default;
  virtual ~CDAFile();
  CDAFile(const CDAFile&) = delete;
  CDAFile& operator=(const CDAFile&) = delete;

  // Opens an existing file and checks its first 128 bytes. False with a file-exception
  // cause (1 to 14; 11 when another program holds the file), 15101 for a short or
  // impossible header, 15102 for a file that is not direct access.
  bool OpenFile(const std::string& path, uint32_t openFlags);
  // Creates the file (an existing one is replaced only when CloseFile succeeds) with the
  // given sizes. False with 15011 for sizes outside the limits (nothing created), a
  // file-exception cause, or 15105 when the file cannot be extended.
  bool CreateFile(const std::string& path, uint32_t headerLength, uint32_t recordLength,
                  uint32_t recordCount);
  // Closes the file. A created file is moved into place here; false (and the error set,
  // the old file left as it was) when a write failed or the move failed.
  bool CloseFile();
  // Closes a created file without moving it into place: the file under the target's
  // name stays as it was. An opened file is simply closed.
  void DiscardFile();

  // Reads header-length bytes from byte 0; returns the bytes read (0 when not open).
  uint32_t ReadHeaderBlock(uint8_t* buffer);
  // Stamps the date into the buffer and writes header-length bytes at byte 0. False with
  // 15103 on a read-only file (nothing written) or a cause when the write fails.
  bool WriteHeaderBlock(uint8_t* buffer);
  // Reads one record; returns the bytes read (short at the end of the file, 0 on failure).
  uint32_t ReadRecord(uint32_t record, void* buffer);
  // Writes one record. False with 15103 on a read-only file, 15104 past the last record.
  bool WriteRecord(uint32_t record, const void* buffer);
  // Writes zeros over every record after the header, so that a new file holds no stale
  // bytes; a read-only file records 15103 and writes nothing. A file that is not open is
  // left alone.
  virtual void ClearAllRecords();
  // Positions at the start of a record (0 = the start of the file); 15104 past the end.
  bool SeekRecord(uint32_t record);
  // Positions at a byte inside header and records; 15104 at or past the end.
  bool SeekByte(uint64_t offset);
  void SeekToStart();
  // Raw reads and writes at the current position (for trailing blocks).
  size_t ReadBytes(void* buffer, size_t bytes);
  bool WriteBytes(const void* buffer, size_t bytes);

  virtual std::string GetErrorText(int32_t number) const;

  // Writes "dd-Mon-yyyy hh:mm:ss" for the local time t into bytes 96-115 of a header
  // block, with a blank before single-digit days.
  static void StampDate(uint8_t* block, std::time_t t);

  bool IsOpen() const { return m_nHeaderLength != 0; }
  bool IsWritable() const { return m_bWritable; }
  bool IsModified() const { return m_bModified; }
  void SetModified(bool modified = true) { m_bModified = modified; }
  uint32_t GetHeaderLength() const { return m_nHeaderLength; }
  uint32_t GetRecordLength() const { return m_nRecordLength; }
  uint32_t GetRecordCount() const { return m_nRecordCount; }
  uint32_t GetCurrentRecord() const { return m_nCurrentRecord; }
  uint64_t GetFileLength() const;
  int32_t GetDAError() const { return m_nError; }
  void SetDAError(int32_t number) { m_nError = number; }

  // Checks header, record length and count against the limits of the format.
  static bool SizesValid(uint64_t headerLength, uint64_t recordLength, uint64_t recordCount);

 protected:
  // A version-2 grid stays read-only whatever access it was opened with.
  void MarkReadOnly() { m_bWritable = false; }

 private:
  bool Fail(int32_t number);
  bool FailCause();

  plat::File m_file;
  std::string m_sTarget;  // where a created file goes on close (empty for opened files)
  bool m_bCopyOver = false;  // built in the temporary folder, copied over m_sTarget on close
  bool m_bWriteFailed = false;
  uint32_t m_nHeaderLength = 0;
  uint32_t m_nRecordLength = 0;
  uint32_t m_nRecordCount = 0;
  uint32_t m_nCurrentRecord = 0;
  int m_nLastOp = 0;  // 1 read, 2 write since the last seek
  int32_t m_nError = 0;
  bool m_bWritable = false;
  bool m_bModified = false;
};
