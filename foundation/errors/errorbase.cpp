/*
 * Keeps one error as a number, a subject and a where text, and composes its message on demand.
 * Setting, copying and adding callers change only those fields; the wording is looked up when
 * BuildMessage runs, in the object's own map and then in the fallback's. AddText fills that map,
 * mostly from error-number files, and widens the number range that HasText tests first. Loading
 * reports its failures through the same fields, so a failed load replaces the error recorded
 * before it.
 */
#include "foundation/errors/errorbase.h"

#include "foundation/files/stdiofile.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace qv {

namespace {
constexpr int32_t kInvalidArgument = 15011;
constexpr int32_t kCouldNotOpen = 15017;
constexpr int32_t kNoStrings = 15021;
constexpr size_t kErrorLineLimit = 519;
}  // namespace

ErrorBase::ErrorBase() = default;
ErrorBase::~ErrorBase() = default;

void ErrorBase::SetError(int32_t number, const char* subject, const char* where) {
  m_strSubject.clear();
  m_strWhere.clear();
  m_nError = number;
  m_bTextGiven = false;
  if (subject) m_strSubject = subject;
  if (where) m_strWhere = where;
}

void ErrorBase::SetErrorText(int32_t number, const std::string& text, const std::string& where) {
  SetError(number, text.c_str(), where.c_str());
  // Set after SetError, which resets the flag. With number 0 there is no error, so the flag stays
  // false.
  m_bTextGiven = number != 0;
}

void ErrorBase::AddError(int32_t number, const char* subject, const char* where) {
  if (m_nError == 0) {
    SetError(number, subject, where);
    return;
  }
  // The number and subject passed in are dropped here: the first failure stays the one reported
  // and only the call path grows.
  m_strWhere += "\nCalled from ";
  if (where) m_strWhere += where;
}

void ErrorBase::CopyError(const ErrorBase& other) {
  if (&other == this) return;
  m_nError = other.m_nError;
  m_strSubject = other.m_strSubject;
  m_strWhere = other.m_strWhere;
  m_bTextGiven = other.m_bTextGiven;
}

void ErrorBase::AddCaller(const ErrorBase& other, const char* name) {
  // Passing the object itself works too: CopyError returns at once and the name is appended to its
  // own where text.
  CopyError(other);
  m_strWhere += "\nCalled from ";
  if (name) m_strWhere += name;
}

void ErrorBase::ClearError() { SetError(0); }

void ErrorBase::AddText(int32_t number, const std::string& text) {
  m_Texts[number] = text;
  // The limits start crossed (10000000 and -10000000), so a first number such as 15017 becomes
  // both minimum and maximum.
  if (number < m_nMinNumber) m_nMinNumber = number;
  if (number > m_nMaxNumber) m_nMaxNumber = number;
}

bool ErrorBase::HasText(int32_t number) const {
  // The range test spares most lookups of foreign numbers, but the range can have gaps: with only
  // 15011 and 15021 stored, 15017 passes it and the map must decide.
  return !m_Texts.empty() && number >= m_nMinNumber && number <= m_nMaxNumber &&
         m_Texts.count(number) != 0;
}

std::string ErrorBase::LookUpText(int32_t number) const {
  if (!HasText(number)) return {};
  return m_Texts.at(number);
}

// Keeps wording loaded from a file from being replaced by the built-in one.
void ErrorBase::AddTextIfMissing(int32_t number, const char* text) {
  if (!HasText(number)) AddText(number, text);
}

// Each path also stores its result in m_strMessage, which GetMessage returns unchanged until the
// next call here.
std::string ErrorBase::BuildMessage(const ErrorBase* fallback) {
  if (m_nError == 0) {
    m_strMessage = "There is no error number set.";
    return m_strMessage;
  }
  if (m_bTextGiven) {
    m_strMessage = m_strSubject;
    if (!m_strWhere.empty()) m_strMessage.append("\n\n").append(m_strWhere);
    return m_strMessage;
  }
  // An empty text counts as none, so the message still names the number.
  std::string msg = LookUpText(m_nError);
  if (msg.empty() && fallback) msg = fallback->LookUpText(m_nError);
  // A system's number (below 10000) has its text at 10000 above it.
  if (msg.empty() && m_nError > 0 && m_nError < 10000) {
    // Number 2 without a text of its own takes the text of 10002. Both maps are tried at the plain
    // number before either is tried at the raised one.
    msg = LookUpText(m_nError + 10000);
    if (msg.empty() && fallback) msg = fallback->LookUpText(m_nError + 10000);
  }
  if (msg.empty()) {
    char text[48];
    std::snprintf(text, sizeof text, "Error number %d", m_nError);
    msg = text;
  }
  if (!m_strSubject.empty()) msg.append("\n\n").append(m_strSubject);
  if (!m_strWhere.empty()) msg.append("\n\n").append(m_strWhere);
  m_strMessage = msg;
  return m_strMessage;
}

bool ErrorBase::LoadFile(const char* path) {
  qvio::StdioFile file;
  if (!path || !*path || !file.Open(path, qvio::StdioFile::modeRead)) {
    AddTextIfMissing(kCouldNotOpen, "Could not open file");
    SetError(kCouldNotOpen, path, "ErrorBase::LoadFile()");
    return false;
  }
  std::string line;
  // An over-long line ends the file: the texts read so far stay.
  while (file.GetLine(line, kErrorLineLimit)) {
    std::istringstream words(line);
    std::string define, symbol, number;
    if (!(words >> define >> symbol >> number)) continue;
    if (define.compare(0, 7, "#define") != 0) continue;
    long n = std::strtol(number.c_str(), nullptr, 10);
    // strtol gives 0 for a word that is not a number, so such lines drop out here; the upper limit
    // keeps the cast below from changing the value.
    if (n <= 0 || n > INT32_MAX) continue;
    size_t slashes = line.find("//");
    if (slashes == std::string::npos) continue;
    // Skips the two slashes and one blank. When the line ends at the slashes, start lies past its
    // end, where substr would throw, so an empty text is stored instead.
    size_t start = slashes + 3;
    AddText(static_cast<int32_t>(n), start < line.size() ? line.substr(start) : std::string());
  }
  file.Close();
  // Tests the whole map, not this file's share: a file without texts sets no error when earlier
  // ones are already stored.
  if (m_Texts.empty()) {
    AddTextIfMissing(kNoStrings, "No strings found");
    SetError(kNoStrings, path, "ErrorBase::LoadFile()");
  }
  return true;
}

bool ErrorBase::Load(const char* path) {
  if (path) return LoadFile(path);
  AddTextIfMissing(kInvalidArgument, "Invalid argument");
  SetError(kInvalidArgument, "No file name specified.", "ErrorBase::Load()");
  return false;
}

}  // namespace qv
