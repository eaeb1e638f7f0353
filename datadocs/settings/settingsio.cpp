/*
 * Turns the value text of a settings line into checked numbers. The list readers fetch the text by
 * its key, gather the numbers at its start and let the stream test them against the field's kind,
 * so a bad number is refused at its own line. PeekTag serves the section loops, which need to know
 * the next tag before they choose a reader.
 */
#include "datadocs/settings/settingsio.h"

#include "datadocs/keyio.h"
#include "foundation/files/datastream.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace qvdd {

bool RL(CDataStream& s, const char* key, int32_t& v, const qvfile::FieldKind& kind) {
  return s.InputValue(key, "%ld", &v, kind);
}
bool RF(CDataStream& s, const char* key, float& v, const qvfile::FieldKind& kind) {
  return s.ReadFloat(key, v, kind);
}

bool RLIn(CDataStream& s, const char* key, int32_t lo, int32_t hi, int32_t& v) {
  return RL(s, key, v, qvfile::FieldKind::Within(lo, hi));
}

bool PeekTag(CDataStream& s, std::string& tag) {
  tag.clear();
  // Asked for its side effect: the stream fetches the next line, which GetLastLine then gives, and
  // the line stays unread.
  s.IsNextKey("");
  if (s.IsEndOfData()) return false;
  const std::string& line = s.GetLastLine();
  size_t open = line.find_first_not_of(" \t");
  if (open == std::string::npos || line[open] != '[') return true;
  size_t close = line.find(']', open);
  if (close == std::string::npos) return true;
  // Text around the brackets is dropped, so "  [Rose] x" gives "[ROSE]".
  tag = line.substr(open, close - open + 1);
  for (char& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return true;
}

// The count is stored only after the range check, so on failure the caller's variable keeps its
// value. Text such as "abc" merely returns false, while 3000000000 is refused at its line.
bool ReadCount(CDataStream& s, const char* key, int32_t limit, int32_t& count) {
  std::string value;
  if (!s.InputString(key, value)) return false;
  int32_t v = 0;
  if (ScanLongs(value, &v, 1) != 1) {
    // A number beyond 32 bits is no count either.
    return std::strtod(value.c_str(), nullptr) != 0 ? s.RefuseValue() : false;
  }
  if (!s.TakeNumbers(qvfile::FieldKind::Within(0, limit, "a count"), {double(v)})) return false;
  count = v;
  return true;
}

namespace {

// The numbers at the start of a value: up to n, ending at the first text that is none.
std::vector<double> LeadingNumbers(const std::string& text, int n) {
  std::vector<double> out;
  const char* p = text.c_str();
  while (static_cast<int>(out.size()) < n) {
    while (*p == ' ' || *p == '\t' || *p == ',' || *p == '\r' || *p == '\n') ++p;
    if (!*p) break;
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    // strtod did not move, so the text here is no number: "10, 20 abc 30" gives 10 and 20.
    if (end == p) break;
    out.push_back(v);
    p = end;
  }
  return out;
}

}  // namespace

// Scans the text twice: as doubles, so that the kind is checked on the numbers as written, then as
// 32-bit integers for the result.
int ReadLongs(CDataStream& s, const char* key, int32_t* values, int n,
              const qvfile::FieldKind& kind) {
  std::string text;
  if (!s.InputString(key, text)) return -1;
  const std::vector<double> numbers = LeadingNumbers(text, n);
  if (!s.TakeNumbers(kind, numbers.data(), numbers.size())) return -1;
  // Whole numbers of 32 bits only; a fraction is dropped as the Windows suite's "%ld" does.
  const int got = ScanLongs(text, values, n);
  // Fewer integers than numbers means one did not fit: "5, 3000000000" holds two numbers but one
  // 32-bit value. The values may be partly filled by then.
  if (got < static_cast<int>(numbers.size())) {
    s.RefuseValue();
    return -1;
  }
  return got;
}

namespace {

template <class T>
int ReadReals(CDataStream& s, const char* key, T* values, int n, const qvfile::FieldKind& kind) {
  std::string text;
  if (!s.InputString(key, text)) return -1;
  const std::vector<double> numbers = LeadingNumbers(text, n);
  // Checked before the loop below writes anything, so a refused line leaves the caller's values
  // alone.
  if (!s.TakeNumbers(kind, numbers.data(), numbers.size())) return -1;
  for (int i = 0; i < n; ++i)
    values[i] = i < static_cast<int>(numbers.size()) ? static_cast<T>(numbers[static_cast<size_t>(i)]) : T{};
  return static_cast<int>(numbers.size());
}

}  // namespace

int ReadFloats(CDataStream& s, const char* key, float* values, int n,
               const qvfile::FieldKind& kind) {
  return ReadReals(s, key, values, n, kind);
}

int ReadDoubles(CDataStream& s, const char* key, double* values, int n,
                const qvfile::FieldKind& kind) {
  return ReadReals(s, key, values, n, kind);
}

bool TakeLeading(CDataStream& s, const std::string& text,
                 std::initializer_list<qvfile::FieldKind> kinds) {
  const std::vector<double> numbers = LeadingNumbers(text, static_cast<int>(kinds.size()));
  size_t i = 0;
  for (const qvfile::FieldKind& kind : kinds) {
    // A line with fewer numbers than kinds passes: with three kinds, "3.5 label" has just its
    // first number checked.
    if (i >= numbers.size()) break;
    if (!s.TakeNumbers(kind, {numbers[i++]})) return false;
  }
  return true;
}

bool TakeLeading(CDataStream& s, const std::string& text, const qvfile::FieldKind& kind, int n) {
  const std::vector<double> numbers = LeadingNumbers(text, n);
  return s.TakeNumbers(kind, numbers.data(), numbers.size());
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
    // strtof gives infinity beyond the float range, so "1.5, 2, 1e50, 4" returns 2 and leaves the
    // rest 0.
    if (end == p || !std::isfinite(v)) break;
    values[got++] = v;
    p = end;
  }
  return got;
}

}  // namespace qvdd
