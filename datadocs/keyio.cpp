/*
 * Formats values, scans whole numbers, reads raw lines and converts paths for the document readers
 * and writers, with no state kept between calls.
 */
#include "datadocs/keyio.h"

#include "foundation/files/datastream.h"
#include "foundation/files/pathutil.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace qvdd {

std::string Fmt(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  // The first vsnprintf uses up ap, so the second pass needs its own copy. The first only
  // measures: "%d" of 123 gives 3, and the buffer adds one for the terminator.
  va_list ap2;
  va_copy(ap2, ap);
  int n = std::vsnprintf(nullptr, 0, format, ap);
  va_end(ap);
  std::string out;
  if (n > 0) {
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, ap2);
    out.assign(buf.data(), static_cast<size_t>(n));
  }
  va_end(ap2);
  return out;
}

int ScanLongs(const std::string& text, int32_t* values, int n) {
  const char* p = text.c_str();
  int got = 0;
  while (got < n) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(p, &end, 10);
    // "12 7 x" gives 2: the scan stops where no number starts, and values past the returned count
    // are left untouched.
    if (end == p || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) break;
    values[got++] = static_cast<int32_t>(v);
    p = end;
  }
  return got;
}

bool ReadAnyLine(CDataStream& stream) {
  // Looking at the line holds it back; reading it as a tag then consumes it whatever it is.
  if (!stream.IsNextKey("")) {
    if (stream.IsEndOfData()) return false;
  }
  stream.InputTag("");
  return !stream.IsEndOfData();
}

std::string StoredForm(const std::string& path) {
  std::string out = path;
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

}  // namespace qvdd

namespace qvdd {

std::string FullPath(const std::string& base, const std::string& stored) {
  return MakeFullPath(base, stored);
}

std::string RelativePath(const std::string& base, const std::string& path) {
  // With no base there is nothing to be relative to, so the path is returned unchanged.
  if (base.empty()) return path;
  return MakeRelativePath(base, path);
}

}  // namespace qvdd
