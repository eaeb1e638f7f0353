/*
 * Stores and fetches named members of a frame archive on top of the map archive container.
 * WriteFile lets a writer object code the member in memory and then appends the bytes, while
 * ReadFile finds the member and gives a reader object a stream limited to it. Errors from both
 * sides end up in the container's error object, which callers get through GetErrorBase.
 */
#include "photomontage/archive/archiveio.h"

#include "foundation/errors/logstream.h"
#include "photomontage/archive/archiveimage.h"
#include "photomontage/archive/archiveobject.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace qvar {

// "Block.PNG" becomes "Block.png"; a name without a dot is returned unchanged.
std::string StoredMemberName(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return name;
  return name.substr(0, dot + 1) + qvma::LowerExtension(name);
}

ArchiveIO::ArchiveIO() : m_pIO(new qvma::MapArchiveIO) {}

ArchiveIO::~ArchiveIO() { Close(true); }

bool ArchiveIO::OpenRead(const std::string& path) { return m_pIO->OpenRead(path, kIdent); }

bool ArchiveIO::OpenCreate(const std::string& path) {
  m_pIO->Close(true);
  m_pIO->SetHeaderValue(kHeaderValue);
  if (!m_pIO->OpenCreate(path, kIdent)) return false;
  GetLogStream(4) << "ArchiveIO::OpenCreate() : " << path << '\n';
  return true;
}

bool ArchiveIO::WriteFile(const std::string& name, ArchiveWrite& writer) {
  static const char* kWhere = "ArchiveIO::WriteFile()";
  qv::ErrorBase& error = m_pIO->GetErrorBase();
  if (name.empty()) {
    error.SetError(10025, "File name NULL or empty", kWhere);
    return false;
  }
  // Coded away from the file, so a writer that fails half way leaves nothing behind.
  std::ostringstream bytes;
  if (!writer.Write(bytes) || !bytes.good()) {
    // The member is named, and the writer's trail of callers kept.
    if (writer.IsError())
      error.SetError(15002, name, writer.GetWhere() + "\nCalled from " + kWhere);
    else
      error.SetError(15002, name.c_str(), kWhere);
    return false;
  }
  // The stored name can differ from the one passed in: a member written as "A.PNG" has to be read
  // as "A.png", since ReadFile compares exactly.
  return m_pIO->WriteMemberBytes(StoredMemberName(name), bytes.str());
}

std::unique_ptr<ArchiveObject> ArchiveIO::ReadFile(const std::string& name, void* buffer,
                                                   size_t size, ArchiveRead& reader) {
  static const char* kWhere = "ArchiveIO::ReadFile()";
  qv::ErrorBase& error = m_pIO->GetErrorBase();
  int64_t length = 0;
  // Tells a missing member (10002) from one that cannot be reached (10024), and makes the at()
  // below certain to find its entry.
  if (m_pIO->GetNameMap().count(name) == 0) {
    GetLogStream(3) << "ArchiveIO::ReadFile() failed, file not found in archive\n";
    error.SetError(10002, name.c_str(), kWhere);
    return nullptr;
  }
  std::streambuf* source = m_pIO->SeekMember(name, length);
  if (!source) {
    error.AddError(10024, name.c_str(), kWhere);
    return nullptr;
  }
  const auto& entry = m_pIO->GetNameMap().at(name);
  GetLogStream(3) << "ArchiveIO::ReadFile() - pos=" << entry.first << ", size=" << entry.second
                  << '\n';
  // Without this limit the reader could run on into the bytes of the next member.
  qvma::ReadStreambuf limited(source, length);
  std::istream in(&limited);
  std::unique_ptr<ArchiveObject> result = reader.Read(in, buffer, size);
  if (!result) {
    // The member is named beside the reader's reason, so that a list of members can say
    // which one failed.
    if (reader.IsError()) {
      // The reader's error is copied first, and then its subject is replaced by one that starts
      // with the member name.
      error.CopyError(reader);
      error.SetError(reader.GetError(), name + ": " + reader.GetSubject(),
                     reader.GetWhere() + "\nCalled from " + kWhere);
    } else {
      error.SetError(15002, name.c_str(), kWhere);
    }
  }
  return result;
}

bool ArchiveIO::AddFileReference(int64_t position, int64_t size, const std::string& name) {
  return m_pIO->AddFileReference(position, size, name);
}

void ArchiveIO::FlushDirectory() { m_pIO->FlushDirectory(); }

void ArchiveIO::Close(bool forget) { m_pIO->Close(forget); }

}  // namespace qvar
