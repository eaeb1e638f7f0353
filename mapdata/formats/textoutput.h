#pragma once
// Where the writers of outside map formats put their text. Every "\n" goes out as CR LF,
// the bytes the Windows suite writes. CFileOutput saves through a temporary file that
// replaces the target only when everything was written; CStringOutput keeps the text
// in memory (tests, previews).
#include "platform/files.h"

#include <cstddef>
#include <string>

class CTextOutput {
 public:
  CTextOutput() = default;
  virtual ~CTextOutput() = default;
  CTextOutput(const CTextOutput&) = delete;
  CTextOutput& operator=(const CTextOutput&) = delete;

  // Writes the text with each LF as CR LF. False once any write has failed.
  bool Write(const char* text, size_t length);
  bool Write(const std::string& text) { return Write(text.data(), text.size()); }
  bool Write(const char* text);
  bool Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  bool Failed() const { return m_bFailed; }

 protected:
  virtual bool WriteBytes(const char* bytes, size_t length) = 0;

 private:
  bool m_bFailed = false;
};

class CStringOutput : public CTextOutput {
 public:
  const std::string& Text() const { return m_strText; }

 protected:
  bool WriteBytes(const char* bytes, size_t length) override;

 private:
  std::string m_strText;
};

class CFileOutput : public CTextOutput {
 public:
  // False with the file-exception cause (Cause()) when the target may not be written;
  // nothing is touched then.
  bool Begin(const std::string& path);
  // Renames the finished file into place. False, and the old file as it was, when a
  // write failed or the rename did not happen.
  bool Commit();
  // Drops the temporary file; an existing target stays as it was.
  void Abandon() {
    m_strBuffer.clear();
    m_Writer.Abandon();
  }
  plat::FileCause Cause() const { return m_Writer.Cause(); }

 protected:
  bool WriteBytes(const char* bytes, size_t length) override;

 private:
  bool FlushBuffer();

  plat::AtomicWriter m_Writer;
  std::string m_strBuffer;  // written in large blocks
  bool m_bWriteFailed = false;
};
