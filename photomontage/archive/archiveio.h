#pragma once
// The frame archive: the map archives' single-file container with the identifier "pnga",
// whose members are written by writer objects and read back by reader objects. Members
// are only appended; after every member the file is complete and readable.
#include "foundation/errors/errorbase.h"
#include "foundation/referenced.h"
#include "mapdata/archive/maparchiveio.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qvar {

class ArchiveObject;
class ArchiveRead;
class ArchiveWrite;

using ArchiveIndex = qvma::MapArchiveIndex;

class ArchiveIO {
 public:
  static constexpr const char* kIdent = "pnga";
  static constexpr int32_t kHeaderValue = 66;

  ArchiveIO();
  ~ArchiveIO();
  ArchiveIO(const ArchiveIO&) = delete;
  ArchiveIO& operator=(const ArchiveIO&) = delete;

  // 10021 no name, 10022 cannot open, 15435 not a frame archive, 15437 damaged directory.
  bool OpenRead(const std::string& path);
  bool OpenCreate(const std::string& path);
  // Appends a member; its name is stored with the extension lower-cased. 10025 for an
  // empty name, 15002 when the writer fails (after the writer's own error).
  bool WriteFile(const std::string& name, ArchiveWrite& writer);
  // The reader's result for the member, or null: 10002 for a missing member (exact name),
  // else the reader's error with the member's name.
  std::unique_ptr<ArchiveObject> ReadFile(const std::string& name, void* buffer, size_t size,
                                          ArchiveRead& reader);
  bool AddFileReference(int64_t position, int64_t size, const std::string& name);
  void FlushDirectory();
  // Forget false keeps the name and directory (the container's kept state).
  void Close(bool forget);

  bool IsOpen() const { return m_pIO->IsOpen(); }
  int GetState() const { return m_pIO->GetState(); }
  const std::string& GetPath() const { return m_pIO->GetPath(); }
  int32_t GetHeaderValue() const { return m_pIO->GetHeaderValue(); }
  const qvma::ArchiveNameMap& GetNameMap() const { return m_pIO->GetNameMap(); }
  const qv::ErrorBase& GetErrorBase() const { return m_pIO->GetErrorBase(); }
  qv::ErrorBase& GetErrorBase() { return m_pIO->GetErrorBase(); }

 private:
  smrt::ref_ptr<qvma::MapArchiveIO> m_pIO;
};

// The member name with the part after its last "." lower-cased.
std::string StoredMemberName(const std::string& name);

}  // namespace qvar
