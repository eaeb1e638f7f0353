#pragma once
// Files for the tagged file index tests, written byte by byte as the suite's keyed text
// and grid files look, and a counter of the bytes the process has read.
#include "tests/support/tempdir.h"

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace qvtest {

inline std::string IndexKey(const std::string& k, const std::string& v) {
  return k + "=" + std::string(k.size() < 24 ? 24 - k.size() : 0, ' ') + v + "\r\n";
}

// A keyed text file: the tag line, and a header block holding the title (with block
// lines, or the ten keys alone).
inline std::string KeyedFile(const std::string& tag, const std::string& title, bool block = true) {
  std::string s =
      tag + std::string(tag.size() < 26 ? 26 - tag.size() : 1, ' ') + "Release=5.0 Format=4.2\r\n";
  if (block) s += "[HEADER]\r\n";
  s += IndexKey("Title", title) + IndexKey("Author", "A. Planner") + IndexKey("Comment", "") +
       IndexKey("DateCreated", "01-Mar-2024") + IndexKey("TimeCreated", "10:00:00") +
       IndexKey("DateRevised", "02-Mar-2024") + IndexKey("TimeRevised", "11:00:00") +
       IndexKey("Version", "3") + IndexKey("Access", "1") + IndexKey("Format", "1");
  if (block) s += "[ENDHEADER]\r\n";
  return s + "[GENERAL]\r\n";
}

// The first 256 bytes of a grid file (and more): magic, type code, title at 16.
inline std::string GridFile(const std::string& type, const std::string& title, size_t size = 512) {
  std::string s(size, '\0');
  std::memcpy(s.data(), "IIDAGD01", 8);
  std::memcpy(s.data() + 8, type.data(), std::min<size_t>(type.size(), 4));
  std::memcpy(s.data() + 16, title.data(), std::min<size_t>(title.size(), 80));
  if (title.size() < 80) std::memset(s.data() + 16 + title.size(), ' ', 80 - title.size());
  if (size > 96) s[96] = 'X';  // a field after the title
  return s;
}

// A bitmap header and then nothing but holes up to the size: a large image without line
// ends that costs no disc space.
inline std::string WriteSparseImage(const TempDir& dir, const std::string& name, int64_t size) {
  const std::string path = dir.Write(name, std::string("BM\x36\x00\x00\x10", 6));
  const int fd = ::open(path.c_str(), O_WRONLY);
  if (fd >= 0) {
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    }
    ::close(fd);
  }
  return path;
}

// The bytes this process has read from files so far (the kernel's count), when known.
inline std::optional<int64_t> BytesReadSoFar() {
  std::ifstream in("/proc/self/io");
  std::string key;
  int64_t value = 0;
  while (in >> key >> value)
    if (key == "rchar:") return value;
  return std::nullopt;
}

}  // namespace qvtest
