#pragma once
// A named text file of the suite with an error number. Lines are written with CR LF
// (the bytes the Windows suite writes) and read with LF or CR LF alike; 8-bit text is
// kept byte for byte. Other programs may read the file while it is open.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace plat {
class AtomicWriter;
}

namespace qvio {

class StdioFile {
 public:
  enum OpenMode { modeRead = 1, modeWrite = 2 };
  // Error numbers recorded on the file; their texts come from the error list.
  enum : int32_t { errNoFileName = 10021, errCannotOpen = 10022, errWriteFailed = 10025 };

  StdioFile();
  virtual ~StdioFile();
  StdioFile(const StdioFile&) = delete;
  StdioFile& operator=(const StdioFile&) = delete;

  // Mode 1 reads, 2 writes (creating or replacing the file); a mode holding both bits
  // (such as 19) writes. An empty or null name
  // sets 10021, a file that cannot be opened 10022 (also an existing read-only file);
  // both return false. Writing goes to a temporary file that Close renames into place,
  // so the old file stays whole until the new one is complete.
  bool Open(const char* name, int mode);
  bool Open(const std::string& name, int mode);
  // The next line without its line end, or null at the end of the file, when a read
  // fails, when the line holds more than size - 1 characters, and from then on.
  char* GetLine(char* buffer, int size);
  // The same into a string; false where GetLine gives null.
  bool GetLine(std::string& line, size_t maxChars);
  // Writes the text unchanged. False, and error 10025 on the file, when the file is not
  // open or the write fails; later writes still go on.
  bool WriteText(const char* text);
  bool WriteText(const std::string& text);
  // Closes the stream and clears the name. A written file replaces the old one only
  // when every write succeeded; otherwise the old file stays and the error is 10025.
  void Close();
  // Closes a file opened to write without replacing the old one: what was written is
  // dropped. The same as Close for a file opened to read.
  void Abandon();

  bool IsOpen() const;
  // The open stream, for readers that scan it themselves; null when closed. Writes made
  // through it directly are not checked: use WriteText.
  FILE* GetStream() const { return m_pStream; }
  const std::string& GetFileName() const { return m_strFileName; }
  int32_t GetError() const { return m_nError; }
  void SetError(int32_t number) { m_nError = number; }
  void ClearError() { m_nError = 0; }
  // True once a write has failed (error 10025) since the file was opened.
  bool WriteFailed() const { return m_bWriteFailed; }

 private:
  FILE* m_pStream = nullptr;
  std::unique_ptr<plat::AtomicWriter> m_pWriter;  // set while a save is being written
  std::string m_strFileName;
  int32_t m_nError = 0;
  bool m_bReadFailed = false;
  bool m_bWriteFailed = false;
};

}  // namespace qvio
