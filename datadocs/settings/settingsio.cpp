#include "datadocs/settings/settingsio.h"

#include "datadocs/keyio.h"
#include "foundation/files/datastream.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace qvdd {

bool RL(CDataStream& s, const char* key, int32_t& v) { return s.InputValue(key, "%ld", &v); }
bool RF(CDataStream& s, const char* key, float& v) { return s.ReadFloat(key, v); }

bool RLIn(CDataStream& s, const char* key, int32_t lo, int32_t hi, int32_t& v) {
  int32_t read = v;
  if (!RL(s, key, read)) return false;
  if (read < lo || read > hi) return s.RefuseValue();
  v = read;
  return true;
}

bool PeekTag(CDataStream& s, std::string& tag) {
  tag.clear();
  s.IsNextKey("");
  if (s.IsEndOfData()) return false;
  const std::string& line = s.GetLastLine();
  size_t open = line.find_first_not_of(" \t");
  if (open == std::string::npos || line[open] != '[') return true;
  size_t close = line.find(']', open);
  if (close == std::string::npos) return true;
  tag = line.substr(open, close - open + 1);
  for (char& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return true;
}

bool ReadCount(CDataStream& s, const char* key, int32_t limit, int32_t& count) {
  std::string value;
  if (!s.InputString(key, value)) return false;
  int32_t v = 0;
  if (ScanLongs(value, &v, 1) != 1) return false;
  if (v < 0 || v > limit) return s.RefuseValue();
  count = v;
  return true;
}

int SplitFloats(const std::string& text, float* values, int n) {
  const char* p = text.c_str();
  int got = 0;
  for (int i = 0; i < n; ++i) values[i] = 0.0f;
  while (got < n) {
    while (*p == ' ' || *p == '\t' || *p == ',' || *p == '\r' || *p == '\n') ++p;
    if (!*p) break;
    char* end = nullptr;
    float v = std::strtof(p, &end);
    if (end == p || !std::isfinite(v)) break;
    values[got++] = v;
    p = end;
  }
  return got;
}

}  // namespace qvdd
