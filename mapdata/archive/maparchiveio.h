#pragma once
// The container file of tiled map archives (*.mapa) and terrain archives (*.tera): a
// header, a chain of directory blocks and named members (index records and PNG tiles)
// appended one after another.
#include "foundation/errors/errorbase.h"
#include "foundation/referenced.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qvma {

class MapArchiveImage;

// Member name to (position, size), ordered by name.
using ArchiveNameMap = std::map<std::string, std::pair<int64_t, int64_t>>;
// Position to (size, name), ordered by position.
using ArchivePositionMap = std::map<int64_t, std::pair<int64_t, std::string>>;

// One directory block: C bytes of entries (position, size, name length, name), U in use.
class MapArchiveIndex : public smrt::Referenced {
 public:
  static constexpr uint32_t kDefaultSize = 4096;
  static constexpr uint32_t kHeaderBytes = 16;
  static constexpr uint32_t kEntryBytes = 20;

  explicit MapArchiveIndex(uint32_t entryAreaSize);

  // A block read at the stream's position, or null when it cannot be read whole or its
  // sizes do not fit inside a file of fileSize bytes.
  static MapArchiveIndex* ReadBlock(std::istream& in, int64_t fileSize);
  // At the block's own position when it has one, else at the current position (which
  // becomes its own). False when the stream fails.
  bool WriteBlock(std::ostream& out);
  // False unless used + 20 + L stays below the entry-area size.
  bool AddEntry(int64_t position, int64_t size, const std::string& name);
  // Adds the block's entries in order (a later name replaces an earlier one). False when
  // an entry runs past the bytes in use.
  bool AddEntriesToMap(ArchiveNameMap& nameMap) const;

  bool m_bChanged = false;
  int64_t m_nPosition = 0;
  uint32_t m_nSize = 0;
  int64_t m_nNext = 0;
  uint32_t m_nUsed = 0;
  std::vector<uint8_t> m_Buffer;
};

// A read-only stream buffer that serves bytes of another buffer while a budget lasts,
// then reports end of file. Reads in bulk, never past the budget.
class ReadStreambuf : public std::streambuf {
 public:
  ReadStreambuf(std::streambuf* source, int64_t budget);

 protected:
  int_type underflow() override;
  std::streamsize xsgetn(char* s, std::streamsize n) override;

 private:
  std::streambuf* m_pSource;
  int64_t m_nBudget;
  char m_Buffer[8192];
};

class MapArchiveIO : public smrt::Referenced {
 public:
  enum State { kClosed = 0, kRead = 1, kAddExisting = 2, kAddNew = 3, kKept = 4 };

  MapArchiveIO();
  ~MapArchiveIO() override;

  // Opens an existing container for reading and loads its directory. 10021 no path,
  // 15011 no ident, 10022 cannot open, 15435 other ident, 15437 damaged directory.
  bool OpenRead(const std::string& path, const std::string& ident);
  // Opens an existing container for adding members. A missing file is created empty; a
  // file that is not a container of this ident, or whose directory is damaged, is left as
  // it is and refused with OpenRead's error.
  bool OpenWrite(const std::string& path, const std::string& ident);
  // Creates a new, empty container of 4124 bytes, replacing any file of that name.
  bool OpenCreate(const std::string& path, const std::string& ident);
  // Re-opens for reading a container closed with its directory kept (15436 when none).
  bool ReOpen();
  // With discard false the path and directory stay for ReOpen. False when the directory
  // or the last members could not be written out.
  bool Close(bool discard);

  // Records a member in the directory, adding a block when the last one is full. False
  // when the entry cannot be recorded (a name of 4076 bytes or more in a 4096-byte block,
  // or a block that cannot be written; the latter also closes the container).
  bool AddFileReference(int64_t position, int64_t size, const std::string& name);
  void FlushDirectory();

  // Reads a .mapx member into a new buffer (caller frees with delete[]). False for a
  // missing member (10002), a bad read or a count that does not fit the member (10024),
  // and, with no error set, for an empty member.
  bool ReadMAPX(const std::string& name, int32_t& count, uint8_t*& buffer);
  // Appends a .mapx member (count, then the bytes). 10025 when refused.
  bool WriteMAPX(const std::string& name, int32_t count, const void* data);
  // Decodes a .png member, into the caller's buffer when one is given.
  smrt::ref_ptr<MapArchiveImage> ReadPNG(const std::string& name, void* buffer, size_t bufferSize);
  // Appends a .png member coded from the image.
  bool WritePNG(const std::string& name, const MapArchiveImage* image);
  // A member's bytes as stored (10002 missing, 10024 unreadable), and a .png member
  // appended from bytes already coded (the checks of WritePNG on the name), so that tiles
  // can be coded and decoded away from the container's stream.
  bool ReadMemberBytes(const std::string& name, std::string& bytes);
  bool WritePNGBytes(const std::string& name, const std::string& bytes);
  // A member of any kind appended from its bytes (10025 when refused).
  bool WriteMemberBytes(const std::string& name, const std::string& bytes);
  // The file's buffer placed at a member and the member's size, for reading it through a
  // filter; null for a missing member (10002) or one outside the file (10024).
  std::streambuf* SeekMember(const std::string& name, int64_t& size);

  void ListMembers() const;
  void AddErrorCaller(const qv::ErrorBase& error, const char* caller);

  int GetState() const { return m_nState; }
  bool IsOpen() const { return m_nState >= kRead && m_nState <= kAddNew; }
  const ArchiveNameMap& GetNameMap() const { return m_NameMap; }
  const ArchivePositionMap& GetPositionMap() const { return m_PositionMap; }
  int64_t GetFileSize() const { return m_nFileSize; }
  int32_t GetHeaderValue() const { return m_nHeaderValue; }
  // The header value a following OpenCreate writes (0 gives the default).
  void SetHeaderValue(int32_t value) { m_nHeaderValue = value; }
  const std::string& GetPath() const { return m_strPath; }
  const std::vector<smrt::ref_ptr<MapArchiveIndex>>& GetDirectory() const { return m_Directory; }
  const qv::ErrorBase& GetErrorBase() const { return m_Error; }
  qv::ErrorBase& GetErrorBase() { return m_Error; }

 private:
  bool CheckArguments(const std::string& path, const std::string& ident, const char* where);
  bool BuildMaps();
  // A member of this position and size lies wholly inside the file.
  bool InsideFile(int64_t position, int64_t size) const;
  bool AppendMember(const std::string& recordedName, int64_t start);

  int m_nState = kClosed;
  int32_t m_nHeaderValue = 0;
  int64_t m_nFileSize = 0;
  std::string m_strPath;
  std::ifstream m_fin;
  std::fstream m_fout;
  std::vector<smrt::ref_ptr<MapArchiveIndex>> m_Directory;
  ArchiveNameMap m_NameMap;
  ArchivePositionMap m_PositionMap;
  qv::ErrorBase m_Error;
};

// The lower-cased text after the last '.', empty when there is none.
std::string LowerExtension(const std::string& name);

}  // namespace qvma
