/*
 * Turns LF text into CR LF bytes: Write splits the text at line ends and hands the pieces to the
 * virtual WriteBytes, which appends to a string or to a buffer in front of a temporary file.
 * Printf formats first and then goes through Write, so its line ends are converted too. After a
 * failure Write sends nothing more. A file needs Begin, then the writes, then Commit, which
 * flushes the buffer before the rename.
 */
#include "mapdata/formats/textoutput.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

bool CTextOutput::Write(const char* text, size_t length) {
  if (m_bFailed) return false;
  size_t start = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] != '\n') continue;
    size_t end = i;
    // A CR already in front of the LF is left out, so "a\r\n" does not become "a\r\r\n".
    if (end > start && text[end - 1] == '\r') --end;
    if ((end > start && !WriteBytes(text + start, end - start)) || !WriteBytes("\r\n", 2)) {
      m_bFailed = true;
      return false;
    }
    start = i + 1;
  }
  if (start < length && !WriteBytes(text + start, length - start)) m_bFailed = true;
  return !m_bFailed;
}

bool CTextOutput::Write(const char* text) { return text ? Write(text, std::strlen(text)) : true; }

bool CTextOutput::Printf(const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  // The first vsnprintf uses up args; a second pass over long text needs its own copy.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  bool ok;
  if (n < 0) {
    ok = false;
    m_bFailed = true;
  } else if (static_cast<size_t>(n) < sizeof small) {
    ok = Write(small, static_cast<size_t>(n));
  } else {
    // n leaves out the terminator: 511 characters still fit in small, 512 take a buffer of 513.
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, copy);
    ok = Write(big.data(), static_cast<size_t>(n));
  }
  va_end(copy);
  return ok;
}

bool CStringOutput::WriteBytes(const char* bytes, size_t length) {
  m_strText.append(bytes, length);
  return true;
}

bool CFileOutput::Begin(const std::string& path) { return m_Writer.Begin(path, true); }

bool CFileOutput::Commit() {
  if (!FlushBuffer() || Failed()) {
    m_Writer.Abandon();
    return false;
  }
  return m_Writer.Commit();
}

bool CFileOutput::WriteBytes(const char* bytes, size_t length) {
  if (!m_Writer.Stream()) return false;
  m_strBuffer.append(bytes, length);
  return m_strBuffer.size() < (1u << 16) || FlushBuffer();
}

bool CFileOutput::FlushBuffer() {
  FILE* fp = m_Writer.Stream();
  if (!m_strBuffer.empty() &&
      (!fp || std::fwrite(m_strBuffer.data(), 1, m_strBuffer.size(), fp) != m_strBuffer.size()))
    m_bWriteFailed = true;
  // Emptied after a failed write as well; m_bWriteFailed remembers the failure for Commit.
  m_strBuffer.clear();
  return !m_bWriteFailed;
}
