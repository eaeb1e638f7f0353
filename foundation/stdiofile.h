#pragma once
// A named text file of the suite with an error number. Lines are written with CR LF
// (the bytes the Windows suite writes) and read with LF or CR LF alike; 8-bit text is
// kept byte for byte. Other programs may read the file while it is open.
#include <cstdint>
#include <cstdio>
#include <string>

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

  // Mode 1 reads, 2 writes (creating or truncating the file). An empty or null name
  // sets 10021, a file that cannot be opened 10022; both return false.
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
  // Closes the stream and clears the name. Buffered bytes that cannot be written set 10025.
  void Close();

  bool IsOpen() const;
  const std::string& GetFileName() const { return m_strFileName; }
  int32_t GetError() const { return m_nError; }
  void SetError(int32_t number) { m_nError = number; }
  void ClearError() { m_nError = 0; }
  // True once a write has failed (error 10025) since the file was opened.
  bool WriteFailed() const { return m_bWriteFailed; }

 private:
  FILE* m_pStream = nullptr;
  std::string m_strFileName;
  int32_t m_nError = 0;
  bool m_bReadFailed = false;
  bool m_bWriteFailed = false;
};

}  // namespace qvio
