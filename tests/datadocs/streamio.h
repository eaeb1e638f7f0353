#pragma once
// Writing and reading keyed text through a real file, for the document tests.
#include <algorithm>
#include <functional>
#include <string>

#include "foundation/files/datastream.h"
#include "foundation/files/stdiofile.h"
#include "tests/support/tempdir.h"

namespace ddtest {

// The bytes a writer produces after a first line "[TEST]" of the given format.
inline std::string Write(const qvtest::TempDir& dir, int major, int minor,
                         const std::function<void(CDataStream&)>& write) {
  const std::string path = dir / "out.txt";
  {
    qvio::StdioFile f;
    f.Open(path, qvio::StdioFile::modeWrite);
    CDataStream s(f, CDataStream::store);
    s.OutputFirstLine("[TEST]", major, minor);
    write(s);
    f.Close();
  }
  return qvtest::ReadAll(path);
}

// Reads bytes (which start with a "[TEST]" first line) with the reader.
inline bool Read(const qvtest::TempDir& dir, const std::string& bytes,
                 const std::function<bool(CDataStream&)>& read) {
  const std::string path = dir.Write("in.txt", bytes);
  qvio::StdioFile f;
  if (!f.Open(path, qvio::StdioFile::modeRead)) return false;
  CDataStream s(f, CDataStream::load);
  if (!s.InputFirstLine("[TEST]")) return false;
  return read(s);
}

// The lines of a CR LF text, without their line ends.
inline std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  size_t p = 0;
  while (p < bytes.size()) {
    size_t e = bytes.find('\n', p);
    if (e == std::string::npos) e = bytes.size();
    std::string l = bytes.substr(p, e - p);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
    p = e + 1;
  }
  return out;
}

// The bytes without the lines that start with "Date" or "Time" (a header block's stamps,
// which differ between two runs of one writer).
inline std::string WithoutTimeLines(const std::string& bytes) {
  std::string out;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    end = end == std::string::npos ? bytes.size() : end + 1;
    const std::string line = bytes.substr(at, end - at);
    if (line.rfind("Date", 0) != 0 && line.rfind("Time", 0) != 0) out += line;
    at = end;
  }
  return out;
}

// The lines after a file's header block.
inline std::vector<std::string> Body(const std::string& bytes) {
  auto lines = Lines(bytes);
  auto it = std::find(lines.begin(), lines.end(), "[ENDHEADER]");
  return it == lines.end() ? lines : std::vector<std::string>(it + 1, lines.end());
}

// A header block as a hand-written file carries it, with CR LF.
inline std::string HeaderBlock(const std::string& title = "x") {
  return "[HEADER]\r\nTitle=" + title +
         "\r\nAuthor=\r\nComment=\r\nDateCreated=\r\nTimeCreated=\r\n"
         "DateRevised=\r\nTimeRevised=\r\nVersion=1\r\nAccess=1\r\nFormat=1\r\n[ENDHEADER]\r\n";
}

// A key line as the stream writes it.
inline std::string Key(const std::string& key, const std::string& value) {
  std::string k = key + "=";
  if (key.size() < 24) k += std::string(24 - key.size(), ' ');
  return k + value;
}

// A first line "[TEST]" with the format, as a file would carry it.
inline std::string First(int major, int minor) {
  std::string l = "[TEST]" + std::string(19, ' ') + "Release=5.0 Format=" +
                  std::to_string(major) + "." + std::to_string(minor) + "\r\n";
  return l;
}

// Joins lines with CR LF after a first line of the format.
inline std::string File(int major, int minor, const std::vector<std::string>& lines) {
  std::string out = First(major, minor);
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace ddtest
