/*
 * Lists the files of a folder that prove to be of the wanted kind, with their titles. Fill gathers
 * names pattern by pattern through CFileSearch, sorts them, opens each one through ReadTitle and
 * then applies the keyword. ReadTitle picks the text or the grid reader by the kind flags, and
 * RefusalText uses the same readers to explain a rejection. Keyword and extension settings take
 * effect in the next Fill, so set them before it.
 */
#include "foundation/files/indexfilelist.h"

#include "foundation/files/dataheader.h"
#include "foundation/files/datastream.h"
#include "foundation/files/filerefusal.h"
#include "foundation/files/filesearch.h"
#include "foundation/files/stdiofile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

std::string IndexUpper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Length of the text after the last '.'; a name without a dot counts whole, plus one.
size_t IndexExtensionLength(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name.size() + 1 : name.size() - dot - 1;
}

std::string IndexTrim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// The byte comparison breaks ties, so only identical names rank as equal: "A.qvl" comes before
// "a.qvl" and both stay. The removal of duplicates in Fill relies on this to have identical names
// side by side.
bool IndexNameLess(const std::string& a, const std::string& b) {
  const std::string ua = IndexUpper(a), ub = IndexUpper(b);
  return ua != ub ? ua < ub : a < b;
}

CIndexFileList::CIndexFileList(const std::string& tag, int32_t kindFlags)
    : m_nFlags(kindFlags), m_strTag(tag) {}

std::string CIndexFileList::PatternsOf(const std::string& displayText) {
  const size_t open = displayText.find('(');
  const size_t close = displayText.find(')');
  // Both searches take the first hit, so a ')' ahead of the '(' also gives an empty result.
  if (open == std::string::npos || close == std::string::npos || close < open) return {};
  return displayText.substr(open + 1, close - open - 1);
}

void CIndexFileList::SetKeyword(const std::string& keyword) {
  m_strKeyword = IndexUpper(keyword.substr(0, std::min(keyword.size(), kKeywordLimit)));
  m_bKeywordActive = !m_strKeyword.empty();
}

void CIndexFileList::Fill(const std::string& folder, const std::string& patternList) {
  m_strExtension.clear();
  // "*.QVL" gives ".QVL" to hide. "*.*" gives ".*", which is no real extension, so it is cleared
  // and the names stay whole.
  if (!m_bShowExtension && patternList.find('.', 1) != std::string::npos) {
    m_strExtension = patternList.substr(patternList.rfind('.'));
    if (m_strExtension.find_first_of("*?") != std::string::npos) m_strExtension.clear();
  }
  // The keyword is a public member and may have been set without SetKeyword; the title search
  // below needs it in upper case.
  m_strKeyword = IndexUpper(m_strKeyword);
  m_Entries.clear();
  m_Candidates.clear();

  size_t start = 0;
  // The last pattern sets start to one past the size, which ends the loop. A trailing ';' yields
  // one more, empty pattern, which is skipped.
  while (start <= patternList.size()) {
    size_t end = patternList.find(';', start);
    if (end == std::string::npos) end = patternList.size();
    const std::string pattern = IndexTrim(patternList.substr(start, end - start));
    start = end + 1;
    if (pattern.empty()) continue;
    const size_t dot = pattern.rfind('.');
    const std::string patternExt = dot == std::string::npos ? pattern : pattern.substr(dot + 1);
    // The extension must be as long as the pattern's: "*.QVL" wants 3 characters and drops a
    // four-character extension. A '*' in the extension lifts this, as in "*.*" or a dotless
    // "DATA*".
    const bool any = patternExt.find('*') != std::string::npos;
    const size_t wanted = IndexExtensionLength(pattern);
    std::vector<std::string> found;
    CFileSearch search;
    search.FindFiles(plat::JoinPath(folder, pattern), found);
    for (const std::string& name : found)
      if (any || IndexExtensionLength(name) == wanted) m_Candidates.push_back(name);
  }
  std::sort(m_Candidates.begin(), m_Candidates.end(), IndexNameLess);
  // Two patterns may find one file; it is listed once.
  m_Candidates.erase(std::unique(m_Candidates.begin(), m_Candidates.end()), m_Candidates.end());

  for (const std::string& name : m_Candidates) {
    std::string title;
    // Files of another kind or that do not open are passed over silently, but stay among the
    // candidates.
    if (!ReadTitle(plat::JoinPath(folder, name), title)) continue;
    std::string listed = name;
    if (!m_bShowExtension && !m_strExtension.empty()) {
      const size_t dot = listed.rfind('.');
      if (dot != std::string::npos) listed.resize(dot);
    }
    // The keyword is sought in the title, never in the file name.
    if (m_bKeywordActive && IndexUpper(title).find(m_strKeyword) == std::string::npos) continue;
    m_Entries.push_back({listed, title});
  }
  // Cutting extensions can change the order: "A-B.QVL" sorts before "A.QVL" because '-' precedes
  // '.', yet "A" sorts before "A-B". Names that became equal keep their candidate order.
  std::stable_sort(m_Entries.begin(), m_Entries.end(),
                   [](const Entry& a, const Entry& b) { return IndexNameLess(a.name, b.name); });
}

bool CIndexFileList::ReadTitle(const std::string& path, std::string& title) const {
  return ReadTitle(path, title, nullptr);
}

bool CIndexFileList::ReadTitle(const std::string& path, std::string& title,
                               std::string* why) const {
  // The text flag wins when a grid flag is set as well; the grid reader is then not tried.
  if (m_nFlags & kindText) return ReadTextFileTitle(path, title, why);
  if (m_nFlags & (kindGrid | kindGridOther)) return ReadGridFileTitle(path, title, why);
  return false;
}

std::string CIndexFileList::RefusalText(const std::string& path) const {
  std::string title, why;
  if (ReadTitle(path, title, &why)) return {};
  // The readers leave why empty when the file does not open, and so does a missing kind flag; the
  // general sentence covers both.
  return why.empty() ? path + "\n\nis not a file of the kind asked for." : why;
}

bool CIndexFileList::ReadTextFileTitle(const std::string& path, std::string& title,
                                       std::string* why) const {
  title.clear();
  if (path.empty()) {
    // Only the two early failures here set the error. A later success or refusal leaves it as it
    // was, so read it only after a failure to open.
    m_nError = qvio::StdioFile::errNoFileName;
    return false;
  }
  qvio::StdioFile file;
  if (!file.Open(path, qvio::StdioFile::modeRead)) {
    m_nError = qvio::StdioFile::errCannotOpen;
    return false;
  }
  // The first line is read as a tag line, at most a few hundred bytes: a file without
  // line ends is not read further.
  CDataStream ds(file, CDataStream::load);
  // Holds the stream by reference, since the message depends on where reading stopped. Call it
  // right at the failure, before anything else reads from the stream.
  auto refuse = [&] {
    if (why) *why = DamagedFileText(path, m_strKindName, ds);
    return false;
  };
  if (!ds.InputFirstLine(m_strTag.c_str())) return refuse();
  CDataHeader header;
  // Header fields may follow a [HEADER] key or come directly after the tag line; each layout has
  // its own reader.
  const bool read = ds.IsNextKey("[HEADER]") ? header.Input(ds) : header.InputFields(ds);
  if (!read) return refuse();
  title = header.Title;
  return true;
}

bool CIndexFileList::ReadGridFileTitle(const std::string& path, std::string& title,
                                       std::string* why) const {
  title.clear();
  auto refuse = [&](int32_t error) {
    if (why) *why = GridRefusalText(error, path);
    return false;
  };
  unsigned char block[256];
  size_t read = 0;
  {
    plat::File file;
    // Failing to open gives false without a reason, unlike the refusals below.
    if (!file.Open(path, plat::OpenMode::Read, plat::Share::Exclusive)) return false;
    read = file.Read(block, sizeof block);
  }
  // Closed first: the refusal looks at the file again.
  if (read != sizeof block) return refuse(kGridHeaderShort);
  if (std::memcmp(block, "IIDAGD", 6) != 0) return refuse(kNotGrid);
  if (!m_strTag.empty()) {
    // Only the tag is upper-cased, so the file's code must be in capitals: "layout" needs "LAY". A
    // tag under three letters is compared over its own length.
    const std::string code = IndexUpper(m_strTag).substr(0, 3);
    if (std::memcmp(block + 8, code.data(), code.size()) != 0) return refuse(kGridOtherType);
  }
  const char* text = reinterpret_cast<const char*>(block + 16);
  // The title may fill all 80 bytes without a zero, so the length is bounded; bytes 16 to 95 lie
  // well inside the block.
  title.assign(text, strnlen(text, 80));
  return true;
}

bool CIndexFileList::KeepsFileName(const std::string& text) const {
  if (text.empty()) return true;
  // "ab" keeps "ABC.QVL". A candidate shorter than the text never matches.
  const std::string wanted = IndexUpper(text);
  for (const std::string& name : m_Candidates)
    if (IndexUpper(name).compare(0, wanted.size(), wanted) == 0) return true;
  return false;
}

std::string CIndexFileList::FileNameOf(const std::string& listedName) const {
  // Uses the same condition as the cut in Fill; the two must change together, or names gain or
  // lose an extension.
  return !m_bShowExtension && !m_strExtension.empty() ? listedName + m_strExtension : listedName;
}
