/*
 * Cuts tokens and display lines off the front of a text, and offers small replacements,
 * comparisons and list copies beside them. The cutting functions consume their input: each call
 * removes what it returns, so repeated calls walk through the text. The work is done on
 * std::string; the char buffer forms copy in, call the string form or its tokenizer, and copy the
 * shortened rest back over the caller's buffer.
 */
#include "foundation/files/textutil.h"

#include "foundation/files/pathutil.h"

#include "platform/crt.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr const char* kSeparators = " \t\n\v\f\r,";
constexpr size_t kLineLength = 60;
constexpr size_t kWrapWindow = 20;

// strchr also matches the terminator of the separator list, so a zero byte has to be ruled out
// first.
bool IsSeparator(char c) { return c != '\0' && std::strchr(kSeparators, c) != nullptr; }

}  // namespace

// Leading separators are skipped as a run, so empty fields vanish: "a,,b" gives "a" and leaves
// ",b", and the next call gives "b". A result of 0 therefore means that no token is left.
int NextToken(std::string& out, std::string& text) {
  size_t start = text.find_first_not_of(kSeparators);
  if (start == std::string::npos) {
    out.clear();
    text.clear();
    return 0;
  }
  size_t end = text.find_first_of(kSeparators, start);
  if (end == std::string::npos) {
    out = text.substr(start);
    text.clear();
  } else {
    out = text.substr(start, end - start);
    text.erase(0, end + 1);
  }
  return static_cast<int>(out.size());
}

int NextToken(char* out, char* text) {
  std::string t = text ? text : "";
  std::string token;
  int n = NextToken(token, t);
  if (out) std::memcpy(out, token.c_str(), token.size() + 1);
  // The rest is never longer than the text that came in, so it fits the caller's buffer.
  if (text) std::memcpy(text, t.c_str(), t.size() + 1);
  return n;
}

double NextTokenDouble(std::string& text) {
  std::string token;
  return NextToken(token, text) ? std::atof(token.c_str()) : 0.0;
}

double NextTokenDouble(char* text) {
  if (!text) return 0.0;
  std::string t = text, token;
  double v = NextToken(token, t) ? std::atof(token.c_str()) : 0.0;
  std::memcpy(text, t.c_str(), t.size() + 1);
  return v;
}

int32_t NextTokenLong(char* text) {
  if (!text) return 0;
  std::string t = text, token;
  int32_t v =
      NextToken(token, t) ? static_cast<int32_t>(std::strtol(token.c_str(), nullptr, 10)) : 0;
  std::memcpy(text, t.c_str(), t.size() + 1);
  return v;
}

// Each conversion shortens text, so the values must be read in file order, and text ends up just
// past the last token used.
void ReadFloatTokens(char* text, float* values, int n) {
  for (int i = 0; i < n; ++i) values[i] = static_cast<float>(NextTokenDouble(text));
}

int TakeTextLine(std::string& line, std::string& text) {
  // The forms with a carriage return are tried before the bare line feed ones, which would
  // otherwise match inside them and leave the return on the line.
  static const char* const kMarkers[] = {"\\r\\n", "\\n", "\r\n", "\n"};
  for (const char* marker : kMarkers) {
    size_t at = text.find(marker);
    // A break at index 60 still counts, since the line before it then has exactly 60 characters.
    if (at != std::string::npos && at <= kLineLength) {
      line = text.substr(0, at);
      text.erase(0, at + std::strlen(marker));
      return static_cast<int>(line.size());
    }
  }
  if (text.size() <= kLineLength) {
    line = text;
    text.clear();
    return static_cast<int>(line.size());
  }
  size_t cut = kLineLength;
  // Looks back over indexes 59 to 40. A blank at index 50 gives a cut of 51, so the blank stays at
  // the end of this line and the next one starts with the following word; without a separator the
  // cut stays at 60.
  for (size_t i = kLineLength; i > kLineLength - kWrapWindow; --i) {
    if (IsSeparator(text[i - 1])) {
      cut = i;
      break;
    }
  }
  line = text.substr(0, cut);
  text.erase(0, cut);
  return static_cast<int>(line.size());
}

int TakeTextLine(char* line, char* text) {
  std::string t = text ? text : "";
  std::string l;
  int n = TakeTextLine(l, t);
  if (line) std::memcpy(line, l.c_str(), l.size() + 1);
  if (text) std::memcpy(text, t.c_str(), t.size() + 1);
  return n;
}

// Works on a copy, since taking lines consumes the text. A line of length 0 ends the count both at
// the end of the text and at a blank line: "a", two line feeds and "b" count as 1.
int CountTextLines(const std::string& text) {
  std::string rest = text, line;
  int count = 0;
  while (TakeTextLine(line, rest) > 0) ++count;
  return count;
}

int CountTextLines(const char* text) { return CountTextLines(std::string(text ? text : "")); }

void ReplaceAll(std::string& text, const std::string& find, const std::string& replacement) {
  if (find.empty()) return;
  if (find == "\t" || find == "\\t") {
    size_t at = 0;
    while ((at = text.find(find, at)) != std::string::npos) {
      std::string fill;
      if (!replacement.empty()) {
        // At index 0 there is nothing before the tab to search, and at - 1 would wrap round.
        size_t lf = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
        size_t column = lf == std::string::npos ? at : at - lf - 1;
        // The fill reaches the next multiple of the replacement's length: with four blanks, a tab
        // at column 2 becomes two blanks and one at column 4 becomes four. Earlier tabs are
        // already expanded, so the column is the displayed one.
        fill = replacement.substr(0, replacement.size() - column % replacement.size());
      }
      text.replace(at, find.size(), fill);
      at += fill.size();
    }
    return;
  }
  if (replacement.find(find) != std::string::npos) {
    // Passes from the start would never end: one pass left to right instead.
    for (size_t at = 0; (at = text.find(find, at)) != std::string::npos; at += replacement.size())
      text.replace(at, find.size(), replacement);
    return;
  }
  // Every pass starts again at the beginning, so a replacement may form a new
  // occurrence with what precedes it; earlier text holds none, so resume just before.
  size_t from = 0;
  while (true) {
    size_t at = text.find(find, from);
    if (at == std::string::npos) break;
    text.replace(at, find.size(), replacement);
    // A new match can begin at most find.size() - 1 characters before the replacement. Removing
    // "ab" from "aabb" matches at 1, resumes at 0 and finds the "ab" just formed.
    from = at >= find.size() - 1 ? at - (find.size() - 1) : 0;
  }
}

std::string MidFour(const std::string& text, int position) {
  const size_t start = position <= 0 ? 0 : static_cast<size_t>(position);
  return start >= text.size() ? std::string() : text.substr(start, 4);
}

int FillStringList(const std::vector<std::string>& from, std::list<std::string>& to) {
  to.assign(from.begin(), from.end());
  return static_cast<int>(to.size());
}

int FillStringListRelative(const std::vector<std::string>& from, std::list<std::string>& to,
                           const std::string& base) {
  to.clear();
  for (const std::string& s : from) to.push_back(MakeRelativePath(base, s));
  return static_cast<int>(to.size());
}

int CopyStringList(const std::list<std::string>& from, std::vector<std::string>& to) {
  to.assign(from.begin(), from.end());
  return static_cast<int>(to.size());
}

int CopyStringListRelative(const std::list<std::string>& from, std::vector<std::string>& to,
                           const std::string& base) {
  to.clear();
  for (const std::string& s : from) to.push_back(MakeRelativePath(base, s));
  return static_cast<int>(to.size());
}

// n is tested for zero and below before the cast, as a negative value would turn into a huge size.
// Of "abcde", 2 gives "de", where DropLeft gives "cde".
std::string RightPart(const std::string& text, int n) {
  if (n <= 0) return {};
  if (static_cast<size_t>(n) >= text.size()) return text;
  return text.substr(text.size() - static_cast<size_t>(n));
}

std::string DropLeft(const std::string& text, int n) {
  if (n <= 0) return text;
  if (static_cast<size_t>(n) >= text.size()) return {};
  return text.substr(static_cast<size_t>(n));
}

void MakeUpper(std::string& text) {
  // toupper is defined only for unsigned char values and EOF, so 8-bit characters must not reach
  // it as negative numbers.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void MakeLower(std::string& text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool StringsEqualNoCase(const std::string& a, const std::string& b) {
  // Equal sizes also keep the index into b within range below.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool EqualsNoCase(const std::string& text, const char* cstring) {
  return cstring && StringsEqualNoCase(text, cstring);
}

void MakeRandomLetters(char* buffer) {
  static uint32_t counter = 0;
  // The counter changes the seed between calls that see the same clock second.
  plat::Srand(static_cast<uint32_t>(std::time(nullptr)) + counter);
  ++counter;
  for (int i = 0; i < 3; ++i) {
    int r = plat::Rand();
    // One random number yields two letters: 100 gives 100 / 26 = 3, "d", and 100 % 26 = 22, "w".
    buffer[2 * i] = static_cast<char>('a' + (r / 26) % 26);
    buffer[2 * i + 1] = static_cast<char>('a' + r % 26);
  }
  buffer[6] = '\0';
}

std::string TitleForEdit(const std::string& stored) {
  std::string out;
  for (size_t i = 0; i < stored.size(); ++i) {
    // The bound is checked before looking ahead, so a backslash at the very end is copied as it
    // is.
    if (stored[i] == '\\' && i + 1 < stored.size() && stored[i + 1] == 'n') {
      out += "\r\n";
      ++i;
    } else {
      out += stored[i];
    }
  }
  return out;
}

std::string TitleForStore(const std::string& edited) {
  std::string out;
  for (size_t i = 0; i < edited.size(); ++i) {
    // Only the pair is turned into an escape; a lone carriage return or line feed passes through
    // unchanged.
    if (edited[i] == '\r' && i + 1 < edited.size() && edited[i + 1] == '\n') {
      out += "\\n";
      ++i;
    } else {
      out += edited[i];
    }
  }
  return out;
}
