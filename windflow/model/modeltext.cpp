/*
 * Formats printf-style text by measuring it first and then writing into a buffer of that size, and
 * puts a CR before each LF.
 */
#include "windflow/model/modeltext.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace qvflow {

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Measuring uses up an argument list, so it gets a copy and args stays fresh for the second
  // call.
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    out.assign(buffer.data(), static_cast<size_t>(n));
  }
  va_end(args);
  return out;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace qvflow
