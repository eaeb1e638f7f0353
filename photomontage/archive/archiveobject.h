#pragma once
// What a frame archive stores and reads back: members are produced by a writer object
// and decoded by a reader object, each recording its own error.
#include "foundation/errors/errorbase.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>

namespace qvar {

class ArchiveImage;

class ArchiveObject : public qv::ErrorBase {
 public:
  ~ArchiveObject() override = default;
};

class ArchiveWrite : public ArchiveObject {
 public:
  // Writes the member's bytes at the stream's position; false on failure.
  virtual bool Write(std::ostream& out) = 0;
};

class ArchiveRead : public ArchiveObject {
 public:
  // Decodes the member from a stream that ends with the member, into the buffer when one
  // is given; null on failure.
  virtual std::unique_ptr<ArchiveObject> Read(std::istream& in, void* buffer, size_t size) = 0;
  // Read into the reader's own buffer.
  virtual std::unique_ptr<ArchiveObject> ReadInto(std::istream& in) = 0;
};

// An image coded as PNG.
class ArchiveWriteImage : public ArchiveWrite {
 public:
  bool Write(std::ostream& out) override;
  const ArchiveImage* m_pari = nullptr;  // not owned
};

// A PNG member decoded into an image.
class ArchiveReadImage : public ArchiveRead {
 public:
  std::unique_ptr<ArchiveObject> Read(std::istream& in, void* buffer, size_t size) override {
    return ReadImage(in, buffer, size);
  }
  std::unique_ptr<ArchiveObject> ReadInto(std::istream& in) override {
    return ReadImage(in, m_pBuffer, m_nBufferSize);
  }
  virtual std::unique_ptr<ArchiveObject> ReadImage(std::istream& in, void* buffer, size_t size);

  bool m_bBGR = false;  // 24- and 32-bit pixels in blue-green-red order
  size_t m_nBufferSize = 0;
  void* m_pBuffer = nullptr;  // not owned
};

// Bytes coded already (away from the archive's stream), written as they stand.
class ArchiveWriteBytes : public ArchiveWrite {
 public:
  bool Write(std::ostream& out) override;
  const std::string* m_pBytes = nullptr;  // not owned
};

}  // namespace qvar
