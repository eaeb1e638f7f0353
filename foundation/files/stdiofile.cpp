/*
 * Reads lines from, or writes text to, one named file through a C stream, keeping an error number
 * and failure flags that last until the next Open. Open settles the mode and who owns the stream:
 * reads and devices use a plain fopen stream, other writes borrow the stream of an atomic writer.
 * WriteText marks failures, and Close uses that mark to choose between committing and abandoning,
 * so the outcome of a save is known only after Close.
 */
#include "foundation/files/stdiofile.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <cstring>
#include <sys/stat.h>

namespace qvio {

StdioFile::StdioFile() = default;

// A file still open for writing is committed here unless a write failed; a caller that wants to
// drop it must call Abandon first.
StdioFile::~StdioFile() { Close(); }

bool StdioFile::Open(const char* name, int mode) {
  return Open(std::string(name ? name : ""), mode);
}

bool StdioFile::Open(const std::string& name, int mode) {
  Close();
  m_bReadFailed = false;
  m_bWriteFailed = false;
  if (name.empty()) {
    m_nError = errNoFileName;
    return false;
  }
  if (mode & modeWrite) {
    mode = modeWrite;
  } else if (mode & modeRead) {
    mode = modeRead;
  } else {
    m_nError = errCannotOpen;
    return false;
  }
  // Binary: the line ends are written and stripped here, the same on every system.
  // An existing file is found whatever the case of its name (files made on Windows).
  std::string path = plat::ResolvePath(name);
  struct stat st;
  // An existing pipe or device is written directly, because renaming a temporary file over it
  // would replace the node itself.
  bool device = stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
  if (mode == modeRead || device) {
    m_pStream = std::fopen(path.c_str(), mode == modeRead ? "rb" : "wb");
  } else {
    auto writer = std::make_unique<plat::AtomicWriter>();
    if (writer->Begin(path, true)) {
      // The stream belongs to the writer, so Close must end it through the writer and not with
      // fclose.
      m_pStream = writer->Stream();
      m_pWriter = std::move(writer);
    }
  }
  if (!m_pStream) {
    m_nError = errCannotOpen;
    return false;
  }
  m_strFileName = name;
  return true;
}

bool StdioFile::IsOpen() const { return m_pStream != nullptr; }

bool StdioFile::GetLine(std::string& line, size_t maxChars) {
  line.clear();
  if (!IsOpen() || m_bReadFailed) return false;
  FILE* fp = m_pStream;
  int c = 0;
  bool any = false;
  while ((c = std::getc(fp)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
    // One more than the limit may be a CR before the line feed.
    if (line.size() > maxChars + 1) break;
  }
  if (!line.empty() && line.back() == '\r' && (c == '\n' || c == EOF)) line.pop_back();
  // An empty line succeeds because its line feed set any. With maxChars 3, "abc" and CR LF passes,
  // while "abcd" fails and blocks later reads.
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

bool StdioFile::WriteText(const char* text) { return WriteText(std::string(text ? text : "")); }

bool StdioFile::WriteText(const std::string& text) {
  if (!m_pStream || std::fwrite(text.data(), 1, text.size(), m_pStream) != text.size() ||
      std::ferror(m_pStream)) {
    m_nError = errWriteFailed;
    m_bWriteFailed = true;
    return false;
  }
  return true;
}

void StdioFile::Close() {
  if (m_pWriter) {
    // Bytes still buffered may fail only now (a full disc): the old file then stays.
    if (m_bWriteFailed) {
      m_pWriter->Abandon();
    } else if (!m_pWriter->Commit()) {
      m_nError = errWriteFailed;
      m_bWriteFailed = true;
    }
    m_pWriter.reset();
    m_pStream = nullptr;
  } else if (m_pStream) {
    if (std::fclose(m_pStream) != 0) {
      m_nError = errWriteFailed;
      m_bWriteFailed = true;
    }
    m_pStream = nullptr;
  }
  m_strFileName.clear();
}

void StdioFile::Abandon() {
  if (m_pWriter) {
    // With the writer gone, the Close below has nothing to commit and just clears the name.
    m_pWriter->Abandon();
    m_pWriter.reset();
    m_pStream = nullptr;
  }
  Close();
}

}  // namespace qvio
