/*
 * Reads and writes a text file through an owned platform file object, which is held only from a
 * successful Open until the next Close. Failures are kept as state: an error number, a write flag,
 * and a read flag that makes GetLine refuse further calls until the file is reopened. Open runs
 * Close first, so one object can serve several files in turn.
 */
#include "foundation/stdiofile.h"

#include "platform/files.h"

#include <cstring>

namespace qvio {

StdioFile::StdioFile() = default;

StdioFile::~StdioFile() { Close(); }

bool StdioFile::Open(const char* name, int mode) {
  return Open(std::string(name ? name : ""), mode);
}

bool StdioFile::Open(const std::string& name, int mode) {
  // Closing comes before the flags are reset, because flushing the old file may set the write
  // flag, which must not carry over to the new one.
  Close();
  m_bReadFailed = false;
  m_bWriteFailed = false;
  if (name.empty()) {
    m_nError = errNoFileName;
    return false;
  }
  if (mode != modeRead && mode != modeWrite) {
    m_nError = errCannotOpen;
    return false;
  }
  auto file = std::make_unique<plat::File>();
  // Binary: the line ends are written and stripped here, the same on every system.
  if (!file->Open(name, mode == modeRead ? plat::OpenMode::Read : plat::OpenMode::Create,
                  plat::Share::DenyNone)) {
    m_nError = errCannotOpen;
    return false;
  }
  m_pFile = std::move(file);
  m_strFileName = name;
  return true;
}

bool StdioFile::IsOpen() const { return m_pFile && m_pFile->IsOpen(); }

bool StdioFile::GetLine(std::string& line, size_t maxChars) {
  line.clear();
  if (!IsOpen() || m_bReadFailed) return false;
  FILE* fp = m_pFile->Stream();
  int c = 0;
  bool any = false;
  while ((c = std::getc(fp)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
    // One more than the limit may be a CR before the line feed.
    if (line.size() > maxChars + 1) break;
  }
  // With maxChars 3, "abc" CR LF collects four characters and drops the CR here, so it fits;
  // "abcd" LF stays at four and is refused below.
  if (!line.empty() && line.back() == '\r' && (c == '\n' || c == EOF)) line.pop_back();
  // An empty line has set any and succeeds; end of file with nothing read fails.
  if (!any || line.size() > maxChars || std::ferror(fp)) {
    m_bReadFailed = true;
    line.clear();
    return false;
  }
  return true;
}

char* StdioFile::GetLine(char* buffer, int size) {
  if (!buffer || size < 1) return nullptr;
  std::string line;
  if (!GetLine(line, static_cast<size_t>(size - 1))) return nullptr;
  std::memcpy(buffer, line.data(), line.size());
  buffer[line.size()] = '\0';
  return buffer;
}

bool StdioFile::WriteText(const char* text) {
  return WriteText(std::string(text ? text : ""));
}

bool StdioFile::WriteText(const std::string& text) {
  if (!IsOpen() || !m_pFile->Write(text.data(), text.size())) {
    m_nError = errWriteFailed;
    m_bWriteFailed = true;
    return false;
  }
  return true;
}

void StdioFile::Close() {
  if (m_pFile) {
    if (m_pFile->IsOpen() && !m_pFile->Flush()) {
      m_nError = errWriteFailed;
      m_bWriteFailed = true;
    }
    m_pFile->Close();
    m_pFile.reset();
  }
  m_strFileName.clear();
}

}  // namespace qvio
