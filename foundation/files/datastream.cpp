/*
 * Turns fields into lines of a keyed text file and reads them back in the same order. Each read
 * passes through InputLine, which splits one line into key and value, and InputKeyLine adds the
 * key match on which the typed readers build. They scan the value, test it against its kind, and
 * end in Taken or Refused. Two flags steer the reading: m_bHoldLine makes the next read deliver
 * the last line again, and m_bValueRefused stops all later reads. The first line must be written
 * or read before any section tag, which m_bFirstLine enforces.
 */
#include "foundation/files/datastream.h"

#include "foundation/files/stdiofile.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes above 127 give where char is signed.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A text that already fills the width gets no blanks; without the test the unsigned subtraction
// would wrap to a huge length.
std::string Blanks(size_t width, size_t used) {
  return used < width ? std::string(width - used, ' ') : std::string();
}

// A tag line begins with "[" after any blanks and holds a "]". Values and titles may
// contain "]" (a path, a label) without turning their key line into a tag.
bool IsTagLine(const std::string& line) {
  size_t first = line.find_first_not_of(" \t");
  return first != std::string::npos && line[first] == '[' &&
         line.find(']', first) != std::string::npos;
}

// The wanted text in upper case begins the line's key or tag.
bool Matches(const std::string& lineKey, const char* wanted) {
  // A prefix is enough, so a wanted "Color" also accepts a line "Color2=5", and an empty wanted
  // text accepts every line. Callers therefore depend on reading keys in the order written.
  std::string w = Upper(wanted ? wanted : "");
  return lineKey.compare(0, w.size(), w) == 0 && lineKey.size() >= w.size();
}

// The number after the "=" that follows the word, with the minor number after the
// first "." beyond that "=". 3.0 when the word or its "=" is missing.
void ParseNumber(const std::string& text, const char* word, int32_t& major, int32_t& minor) {
  // These defaults stand for a bare tag. In " RELEASE=5.0 FORMAT=3.1" the word FORMAT leads to the
  // second "=", strtol stops at the point for major 3, and the text after the point gives minor 1.
  major = 3;
  minor = 0;
  if (text.empty()) return;
  size_t at = text.find(word);
  if (at == std::string::npos) return;
  size_t eq = text.find('=', at);
  if (eq == std::string::npos) return;
  major = static_cast<int32_t>(std::strtol(text.c_str() + eq + 1, nullptr, 10));
  size_t dot = text.find('.', eq);
  minor = dot == std::string::npos
              ? 0
              : static_cast<int32_t>(std::strtol(text.c_str() + dot + 1, nullptr, 10));
}

// A list of numbers that holds one no field can: the value has two or more tokens
// (separated by blanks, tabs or commas), each of them a number, and one is not finite or a
// whole number beyond 32 bits. Text values (a title, a path, user data) hold a token that
// is no number and pass; single values are checked by the typed readers, which know the
// field's type.
bool HoldsImpossibleNumber(const std::string& value) {
  constexpr const char* kSeparators = " \t,";
  size_t tokens = 0;
  bool impossible = false;
  for (size_t at = value.find_first_not_of(kSeparators); at != std::string::npos;) {
    // The last token has no separator after it, so find_first_of gives npos and min cuts it to the
    // length of the value.
    const size_t end = std::min(value.find_first_of(kSeparators, at), value.size());
    const std::string token = value.substr(at, end - at);
    char* stop = nullptr;
    const double d = std::strtod(token.c_str(), &stop);
    // One token that is not wholly a number makes the line text, whatever came before: "1
    // 99999999999" is refused, but "1 99999999999 m" passes.
    if (stop == token.c_str() || *stop != '\0') return false;
    ++tokens;
    // Skips a sign so that "-5" still counts as whole. A token with a point or an exponent is not
    // whole, so only its finiteness is tested: "1e20 2" passes, "1e400 2" does not.
    const size_t digits = token[0] == '-' || token[0] == '+' ? 1 : 0;
    const bool whole = token.find_first_not_of("0123456789", digits) == std::string::npos;
    if (!std::isfinite(d) || (whole && (d < -2147483648.0 || d > 4294967295.0))) impossible = true;
    at = value.find_first_not_of(kSeparators, end);
  }
  return tokens >= 2 && impossible;
}

}  // namespace

// The writers and readers keep the formats of the Windows suite, where long is 32 bits.
bool CDataStream::FormatTakesLong(const char* format) {
  for (const char* p = format; p && *p; ++p) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      ++p;
      continue;
    }
    // Steps over flags, width and precision to reach the size letter, so "%5lu" and "%-8ld" are
    // recognised. The first real conversion decides the answer; "%%" prints a percent sign and was
    // skipped above.
    ++p;
    while (*p && std::strchr("-+ #0123456789.*", *p)) ++p;
    // "%lf", "%le" and "%lg" carry an "l" too but take a double, so they must not count as long.
    return *p == 'l' && p[1] != 'f' && p[1] != 'e' && p[1] != 'g';
  }
  return false;
}

bool CDataStream::WholeNumberFits(const char* value, const char* format, bool isSigned,
                                  size_t bytes) {
  // The format is one conversion at its start, without a width: "%d", " %lu", "%lld".
  const char* f = format ? format : "";
  while (*f == ' ') ++f;
  // A format this check does not understand, such as "%5d" or "%x", gives true: the scan itself
  // then decides.
  if (*f++ != '%') return true;
  while (*f == 'l' || *f == 'h' || *f == 'j' || *f == 'z' || *f == 't') ++f;
  if (*f != 'd' && *f != 'u' && *f != 'i') return true;
  const char* v = value ? value : "";
  while (std::isspace(static_cast<unsigned char>(*v))) ++v;
  // The sign is stepped over here and handled separately below, since strtoull would accept a
  // minus and return the wrapped value.
  const char* digits = v + (*v == '-' || *v == '+');
  if (!std::isdigit(static_cast<unsigned char>(*digits))) {
    // "nan" or "inf" is a number that no whole-number field holds; other text is not
    // scanned at all and leaves the field as it was.
    char* stop = nullptr;
    const double d = std::strtod(v, &stop);
    const bool alone = stop != v && (*stop == '\0' || std::isspace(static_cast<unsigned char>(*stop)) ||
                                     *stop == ',');
    return !(alone && !std::isfinite(d));
  }
  const bool negative = *v == '-';
  // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
  // refuse a good number.
  errno = 0;
  char* end = nullptr;
  const unsigned long long magnitude = std::strtoull(digits, &end, 10);
  if (errno == ERANGE) return false;
  const unsigned bits = static_cast<unsigned>(bytes * 8);
  // Shifting a 64-bit value by 64 is undefined, hence the separate case. Four bytes give max
  // 4294967295 and positiveMax 2147483647.
  const unsigned long long max = bits >= 64 ? ~0ull : (1ull << bits) - 1;
  const unsigned long long positiveMax = max >> 1;
  if (end && (*end == '.' || *end == 'e' || *end == 'E')) {
    // The whole digits are all that is scanned; the number written must fit all the same.
    const double written = std::fabs(std::strtod(digits, nullptr));
    // For "1e308" the scan would take only the digit 1, so the full number is compared with the
    // limit. A negative number gets one more, as two's complement reaches -2147483648 but only
    // +2147483647.
    const double limit = static_cast<double>(isSigned ? positiveMax : max) + (negative ? 1.0 : 0.0);
    if (!(written <= limit)) return false;
  }
  // An unsigned field tests the magnitude alone: "-1" passes with magnitude 1 and wraps when
  // scanned.
  if (!isSigned) return magnitude <= max;
  return negative ? magnitude <= positiveMax + 1 : magnitude <= positiveMax;
}

// Nothing in the stream clears m_bValueRefused again, so a refusal lasts for the life of the
// object. m_strLastLine is left alone so that it still names the offending line.
bool CDataStream::RefuseValue() {
  m_bValueRefused = true;
  m_bHoldLine = false;
  return false;
}

// The look ahead may already have met the end of the data and set m_bEndOfData. Clearing it makes
// the stop show as a refused value and not as a file that ran out.
bool CDataStream::RefuseLine(const std::string& line) {
  m_strLastLine = line;
  m_bEndOfData = false;
  return RefuseValue();
}

bool CDataStream::RecordFollows(const char* record, const char* endTag,
                                const std::string& countLine) {
  // The look ahead holds the line back, so on true the caller's own read still receives the
  // record's tag or key.
  if (IsNextKey(record)) return true;
  // The look ahead itself may have refused a list of numbers. That line must stay the last one and
  // not be replaced by countLine.
  if (m_bValueRefused) return false;
  // With a count of 5 and three records, the fourth call finds the end tag and refuses the count's
  // line. IsTagLine is tested first, so a "[" exists and the substr start is valid.
  const bool ended =
      m_bEndOfData || !endTag ||
      (IsTagLine(m_strLastLine) &&
       Matches(Upper(m_strLastLine.substr(m_strLastLine.find_first_not_of(" \t"))), endTag));
  return ended ? RefuseLine(countLine) : false;
}

// The file is kept by reference and must outlive the stream.
CDataStream::CDataStream(qvio::StdioFile& file, int32_t direction)
    : m_nDirection(direction), m_File(file) {}

int32_t CDataStream::GetError() const { return m_File.GetError(); }

bool CDataStream::WriteFailed() const { return m_File.WriteFailed(); }

// The writers return nothing; after writing, callers learn of a failure through WriteFailed or
// GetError.
void CDataStream::Write(const std::string& text) { m_File.WriteText(text); }

// ---------------------------------------------------------------------------- writing

void CDataStream::OutputFirstTag(const char* tag) {
  // The blank after the padding puts what follows at column 26, and still parts it from a tag
  // longer than 24 characters.
  std::string t = tag ? tag : "";
  Write(t + " " + Blanks(24, t.size()));
}

void CDataStream::OutputFirstLine(const char* tag, int32_t formatMajor, int32_t formatMinor) {
  if (!m_bFirstLine) {
    plat::MessageBox("VERIFY failure : m_bFirstLine is false.");
    return;
  }
  OutputFirstTag(tag);
  char text[64];
  std::snprintf(text, sizeof text, "Release=%ld.%ld", 5L, 0L);
  Write(text);
  // A format of 2.7 is written as 3.1, while 3.0 stays as given.
  if (formatMajor < 3 || (formatMajor == 3 && formatMinor < 0)) {
    formatMajor = 3;
    formatMinor = 1;
  }
  std::snprintf(text, sizeof text, " Format=%ld.%ld", static_cast<long>(formatMajor),
                static_cast<long>(formatMinor));
  Write(std::string(text) + "\r\n");
  // From here OutputTag is allowed. The release and format members are set to what was written, so
  // code that asks for them sees the same numbers as after loading this file.
  m_bFirstLine = false;
  m_nReleaseMajor = 5;
  m_nReleaseMinor = 0;
  m_nFormatMajor = formatMajor;
  m_nFormatMinor = formatMinor;
}

void CDataStream::OutputTag(const char* text) {
  if (m_bFirstLine) {
    plat::MessageBox("Data output has not been modified to OUTPUTFIRSTLINE");
    return;
  }
  Write(std::string(text ? text : "") + "\r\n");
}

void CDataStream::OutputKey(const char* key, const char* value) {
  // "Title" takes 5 characters, "=" one and the blanks 19, so the value starts at column 26. With
  // a key of 24 characters or more the value follows the "=" directly.
  std::string k = key ? key : "";
  Write(k + "=" + Blanks(24, k.size()) + (value ? value : "") + "\r\n");
}

void CDataStream::OutputInt(const char* key, const char* format, int32_t value) {
  char text[64];
  // The argument must have the size the format names: "%ld" reads a long, which is 64 bits on some
  // platforms, so passing an int32_t there would be undefined.
  if (FormatTakesLong(format))
    std::snprintf(text, sizeof text, format, static_cast<long>(value));
  else
    std::snprintf(text, sizeof text, format, value);
  OutputKey(key, text);
}

void CDataStream::OutputDouble(const char* key, double value, const char* format) {
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  OutputKey(key, text);
}

void CDataStream::OutputColumns(const char* label, const char* value) {
  std::string l = label ? label : "";
  Write(l + Blanks(25, l.size()) + (value ? value : "") + "\r\n");
}

void CDataStream::OutputText(const char* text) { Write(text ? text : ""); }

// ---------------------------------------------------------------------------- reading

const char* CDataStream::InputLine(std::string& key, size_t limit) {
  // Null without touching the file or m_strLastLine, which keeps the refused line available for
  // the message.
  if (m_bValueRefused) {
    key.clear();
    m_strValue.clear();
    return nullptr;
  }
  std::string line;
  bool have = false;
  // At the end of the data IsNextKey still sets the hold flag, but the last line is empty then, so
  // the file is asked again and no empty line is delivered.
  if (m_bHoldLine && !m_strLastLine.empty()) {
    line = m_strLastLine;
    have = true;
  } else {
    have = m_File.GetLine(line, limit);
    // Editors save text with a UTF-8 byte-order mark; the suite's files never hold one, so
    // the first line is read without it.
    if (have && m_bFirstLine && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  }
  m_bHoldLine = false;
  m_strTagRemainder.clear();
  key.clear();
  m_strValue.clear();
  if (!have) {
    m_strLastLine.clear();
    m_bEndOfData = true;
    return nullptr;
  }
  // Stored before it is cut and split, so a held line is parsed anew from its full text.
  m_strLastLine = line;
  size_t lf = line.find('\n');
  if (lf != std::string::npos) line.resize(lf);

  // Tags are tested before "=" because the first line holds both: its "Release=" and "Format="
  // belong in the tag remainder.
  if (IsTagLine(line)) {
    size_t close = line.find(']', line.find('['));
    key = Upper(line.substr(0, close + 1));
    m_strTagRemainder = Upper(line.substr(close + 1));
  } else if (size_t eq = line.find('='); eq != std::string::npos) {
    // The first "=" divides the line, so a value may contain more of them. Blanks before it are
    // dropped from the key, and "Title =x" matches "Title".
    size_t end = eq;
    while (end > 0 && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
    key = Upper(line.substr(0, end));
    size_t v = line.find_first_not_of(' ', eq + 1);
    m_strValue = v == std::string::npos ? std::string() : line.substr(v);
    if (HoldsImpossibleNumber(m_strValue)) {
      RefuseValue();
      key.clear();
      m_strValue.clear();
      return nullptr;
    }
  } else {
    // A line with neither tag nor "=" serves as both key and value. It is not put in upper case,
    // so it matches a wanted key only where its own text is in capitals.
    key = line;
    m_strValue = line;
  }
  // Points into m_strValue and is valid until the next read. A tag line gives an empty string, not
  // null, so callers can tell it from the end of the data.
  return m_strValue.c_str();
}

const char* CDataStream::InputKeyLine(const char* key, size_t limit) {
  // Cleared first, so GetLastValue is empty after a mismatch, the end of the data or a refusal;
  // the null result does not tell these apart.
  m_strLastValue.clear();
  std::string lineKey;
  const char* value = InputLine(lineKey, limit);
  if (!value || !Matches(lineKey, key)) return nullptr;
  m_strLastValue = value;
  return m_strLastValue.c_str();
}

void CDataStream::ParseRelease() {
  ParseNumber(m_strTagRemainder, "RELEASE", m_nReleaseMajor, m_nReleaseMinor);
}

void CDataStream::ParseFormat() {
  ParseNumber(m_strTagRemainder, "FORMAT", m_nFormatMajor, m_nFormatMinor);
}

bool CDataStream::InputFirstLine(const char* tag) {
  if (!m_bFirstLine) {
    plat::MessageBox("InputFirstLine() VERIFY failure : m_bFirstLine is false.");
    return false;
  }
  std::string lineTag;
  // On a mismatch the line is used up but m_bFirstLine stays true, so InputTag remains barred.
  if (!InputLine(lineTag, kTagLineLimit) || lineTag != Upper(tag ? tag : "")) return false;
  ParseRelease();
  ParseFormat();
  m_bFirstLine = false;
  return true;
}

bool CDataStream::InputTag(const char* tag) {
  if (m_bFirstLine) {
    plat::MessageBox("Data read has not been modified to INPUTFIRSTLINE.");
    return false;
  }
  std::string lineTag;
  // The whole tag must be equal here, unlike the prefix match of the key readers.
  return InputLine(lineTag, kTagLineLimit) && lineTag == Upper(tag ? tag : "");
}

bool CDataStream::InputString(const char* key, std::string& value) {
  const char* v = InputKeyLine(key, kKeyLineLimit);
  value = v ? v : "";
  return v != nullptr;
}

bool CDataStream::ReadDouble(const char* key, double& target, const qvfile::FieldKind& kind) {
  return InputValue(key, "%lf", &target, kind);
}

bool CDataStream::ReadFloat(const char* key, float& target, const qvfile::FieldKind& kind) {
  return InputValue(key, "%f", &target, kind);
}

bool CDataStream::ReadInt(const char* key, int32_t& target, const qvfile::FieldKind& kind) {
  return InputValue(key, "%d", &target, kind);
}

bool CDataStream::ReadUShort(const char* key, uint16_t& target, const qvfile::FieldKind& kind) {
  return InputValue(key, "%hu", &target, kind);
}

bool CDataStream::ReadULong(const char* key, uint32_t& target, const qvfile::FieldKind& kind) {
  // "%lu" stores an unsigned long, which may be 64 bits, so the scan needs a variable of that type
  // before narrowing.
  unsigned long v = 0;
  if (!InputKeyLine(key, kKeyLineLimit)) return false;
  if (!WholeNumberFits(m_strLastValue.c_str(), "%lu", false, 4)) return Refused(kind);
  if (std::sscanf(m_strLastValue.c_str(), "%lu", &v) != 1) return Taken(kind, false);
  // The test uses the narrowed value. "-1" passes the size check and becomes 4294967295, which a
  // count refuses (limit 1e9) and a code accepts.
  if (!qvfile::FieldHolds(kind, static_cast<double>(static_cast<uint32_t>(v)))) return Refused(kind);
  target = static_cast<uint32_t>(v);
  return Taken(kind, true);
}

bool CDataStream::ReadNumbers(const char* key, std::vector<double>& values,
                              const qvfile::FieldKind& kind, size_t minimum) {
  values.clear();
  if (!InputKeyLine(key, kKeyLineLimit)) return false;
  constexpr const char* kSeparators = " \t,";
  const std::string& v = m_strLastValue;
  for (size_t at = v.find_first_not_of(kSeparators); at != std::string::npos;) {
    const size_t end = std::min(v.find_first_of(kSeparators, at), v.size());
    const std::string token = v.substr(at, end - at);
    char* stop = nullptr;
    const double d = std::strtod(token.c_str(), &stop);
    // One bad token refuses the whole line and empties the list, so the caller does not see a
    // partial result.
    if (stop == token.c_str() || *stop != '\0' || !qvfile::FieldHolds(kind, d)) {
      values.clear();
      return Refused(kind);
    }
    values.push_back(d);
    at = v.find_first_not_of(kSeparators, end);
  }
  // An empty value yields no tokens and is refused here unless the caller passes a minimum of 0.
  if (values.size() < minimum) {
    values.clear();
    return Refused(kind);
  }
  return Taken(kind, true);
}

bool CDataStream::TakeNumbers(const qvfile::FieldKind& kind, std::initializer_list<double> values) {
  return TakeNumbers(kind, values.begin(), values.size());
}

// The weight has its own range and so takes a second call; if the first call refuses, the second
// is skipped.
bool CDataStream::TakeFont(const plat::LogFont& f) {
  return TakeNumbers(qvfile::FieldKind::pixels,
                     {double(f.lfHeight), double(f.lfWidth), double(f.lfEscapement), double(f.lfOrientation)}) &&
         TakeNumbers(qvfile::FieldKind::Within(0, 1000, "a font weight"), {double(f.lfWeight)});
}

// Returns true even when nothing was scanned, because the key did match and the field just keeps
// its old value.
bool CDataStream::Taken(const qvfile::FieldKind& kind, bool scanned) {
  qvfile::NoteFieldRead(m_strLastLine, kind,
                        scanned ? qvfile::FieldRead::taken : qvfile::FieldRead::unscanned);
  return true;
}

bool CDataStream::Refused(const qvfile::FieldKind& kind) {
  qvfile::NoteFieldRead(m_strLastLine, kind, qvfile::FieldRead::refused);
  return RefuseValue();
}

bool CDataStream::ReadHex(const char* key, uint32_t& target) {
  unsigned int v = 0;
  if (!InputKeyLine(key, kKeyLineLimit)) return false;
  // The width of 8 limits the scan to 32 bits, so no range check is needed as in the decimal
  // readers.
  if (std::sscanf(m_strLastValue.c_str(), "%08x", &v) != 1) return Taken(qvfile::FieldKind::colour, false);
  target = v;
  return Taken(qvfile::FieldKind::colour, true);
}

bool CDataStream::ReadFlag(const char* key, bool& flag) {
  int v = 0;
  if (!InputKeyLine(key, kKeyLineLimit)) return false;
  if (!WholeNumberFits(m_strLastValue.c_str(), "%d", true, sizeof v)) return Refused(qvfile::FieldKind::code);
  // Text that is no number leaves the flag as the caller set it, and the read still succeeds.
  if (std::sscanf(m_strLastValue.c_str(), "%d", &v) != 1) return Taken(qvfile::FieldKind::code, false);
  flag = v != 0;
  return Taken(qvfile::FieldKind::code, true);
}

// A look ahead takes lines as long as the key readers do: the line it holds back may be
// a key line with a long value that the next read expects.
bool CDataStream::IsNextKey(const char* keyOrTag) {
  const char* v = InputKeyLine(keyOrTag, kKeyLineLimit);
  // Held whether or not the key matched, so a caller can try several keys in turn against the same
  // line.
  m_bHoldLine = true;
  return v != nullptr;
}

bool CDataStream::SkipToNextTag() {
  // A held line may be the very tag the caller wants to leave; delivering it again would end the
  // skip where it began.
  m_bHoldLine = false;
  std::string key;
  // The loop also ends when a skipped line holds an impossible list of numbers, so false can mean
  // a refusal as well as the end of the data.
  while (InputLine(key, kKeyLineLimit)) {
    if (!m_strLastLine.empty() && m_strLastLine[0] == '[') {
      m_bHoldLine = true;
      return true;
    }
  }
  return false;
}
