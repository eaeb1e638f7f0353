// The list of file readers in fuzz/readers.txt against the classes of the model libraries:
// every class with a reading member must be listed with the fuzz target that reads
// through it (or the listed reader it reads through), so that a reader without a target
// fails here rather than going unfuzzed.
//
// A reader is a class declared in a header of a model library (the libraries built
// without Qt) with a member that takes a path or a stream to read:
// - named OnOpenDocument, OpenDocument, Open..., Read... or Load... (but not ...Write...,
//   ...Create..., ...Save...), whose first parameter is a std::istream&, or a
//   const std::string& or const char* named for a path, file, name or folder (or unnamed);
// - or named TextInput... and taking a CDataStream& (a keyed-text document's body).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"

namespace {

const char* const kTargetNames[] = {
#define QV_FUZZ_TARGET(name) #name,
#include "fuzztargets.inc"
#undef QV_FUZZ_TARGET
};

struct Reader {
  std::string header;
  std::set<std::string> members;
};
using Readers = std::map<std::string, Reader>;

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// One blank for every run of white space.
std::string Squeeze(const std::string& s) {
  std::string out;
  for (char c : s) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  return Trim(out);
}

// Comments, string and character literals and preprocessor lines blanked out, so that
// braces and semicolons in them do not count.
std::string StripNoise(const std::string& src) {
  std::string out;
  out.reserve(src.size());
  bool lineStart = true;
  for (size_t i = 0; i < src.size(); ++i) {
    const char c = src[i];
    if (lineStart && c == '#') {
      while (i < src.size() && src[i] != '\n') i += src[i] == '\\' && i + 1 < src.size() ? 2 : 1;
      out += '\n';
      continue;
    }
    if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
      while (i < src.size() && src[i] != '\n') ++i;
      out += '\n';
      lineStart = true;
      continue;
    }
    if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
      const size_t end = src.find("*/", i + 2);
      i = end == std::string::npos ? src.size() : end + 1;
      out += ' ';
      continue;
    }
    if (c == '"' || c == '\'') {
      size_t j = i + 1;
      while (j < src.size() && src[j] != c) j += src[j] == '\\' ? 2 : 1;
      out += c;
      out += c;
      i = j;
      continue;
    }
    if (c == '\n') lineStart = true;
    else if (c != ' ' && c != '\t') lineStart = false;
    out += c;
  }
  return out;
}

// The member's name when the declaration is one of a reading member, else empty.
std::string ReadingMember(const std::string& declaration) {
  static const std::regex access(R"(^((public|protected|private)\s*:\s*)+)");
  static const std::regex call(R"((\w+)\s*\(([^,)]*))");
  static const std::regex openName(R"(^(OnOpenDocument|OpenDocument|Open\w*|Read\w*|Load\w*)$)");
  static const std::regex notReading("Write|Create|Save");
  static const std::regex pathParam(
      R"(^const\s+(std::string\s*&|char\s*\*)\s*(\w*(path|file|name|folder)\w*)?$)",
      std::regex::icase);
  static const std::regex streamParam(R"(^std::istream\s*&)");
  static const std::regex keyedParam(R"(^CDataStream\s*&)");
  const std::string d = std::regex_replace(Squeeze(declaration), access, "");
  std::smatch m;
  if (!std::regex_search(d, m, call)) return {};
  const std::string name = m[1];
  std::string first = m[2];
  first = Trim(first.substr(0, first.find('=')));
  if (std::regex_match(name, openName) && !std::regex_search(name, notReading) &&
      (std::regex_match(first, pathParam) || std::regex_search(first, streamParam)))
    return name;
  if (name.rfind("TextInput", 0) == 0 && std::regex_search(first, keyedParam)) return name;
  return {};
}

// The reader classes a header declares, with their reading members.
Readers FindReaders(const std::string& text, const std::string& header) {
  static const std::regex classHead(
      R"((?:^|[\s;])(class|struct)\s+(\w+)\s*(final\s*)?(:[^{}]*)?$)");
  static const std::regex enumHead(R"(\benum\s+(class|struct)\b)");
  Readers found;
  struct Scope {
    bool isClass;
    std::string name;
  };
  std::vector<Scope> scopes;
  std::string statement;
  auto member = [&](const std::string& declaration) {
    if (scopes.empty() || !scopes.back().isClass) return;
    const std::string name = ReadingMember(declaration);
    if (name.empty()) return;
    Reader& r = found[scopes.back().name];
    r.header = header;
    r.members.insert(name);
  };
  for (char c : StripNoise(text)) {
    if (c == '{') {
      const std::string head = Squeeze(statement);
      std::smatch m;
      if (std::regex_search(head, m, classHead) && !std::regex_search(head, enumHead)) {
        scopes.push_back({true, m[2]});
      } else {
        member(head);  // a member defined in the class
        scopes.push_back({false, {}});
      }
      statement.clear();
    } else if (c == '}') {
      if (!scopes.empty()) scopes.pop_back();
      statement.clear();
    } else if (c == ';') {
      member(statement);
      statement.clear();
    } else {
      statement += c;
    }
  }
  return found;
}

struct Entry {
  std::string kind;  // "target", "via" or "none"
  std::string what;  // the target, the other reader or the reason
  int line = 0;
};

std::map<std::string, Entry> ReadList(const std::string& path, std::vector<std::string>& errors) {
  std::map<std::string, Entry> list;
  std::ifstream in(path);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string cls, kind, rest;
    words >> cls >> kind;
    std::getline(words, rest);
    rest = Trim(rest);
    Entry e;
    e.line = n;
    if (kind == "via" || kind == "none") {
      e.kind = kind;
      e.what = rest;
    } else {
      e.kind = "target";
      e.what = kind;
      if (!rest.empty()) errors.push_back("line " + std::to_string(n) + ": text after the target");
    }
    if (e.what.empty()) errors.push_back("line " + std::to_string(n) + ": " + cls + " names nothing");
    if (!list.emplace(cls, e).second)
      errors.push_back("line " + std::to_string(n) + ": " + cls + " is listed twice");
  }
  return list;
}

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);)
    if (!Trim(l).empty()) lines.push_back(Trim(l));
  return lines;
}

std::string Join(const std::set<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

TEST(FuzzReaders, TheRuleFindsReadingMembersInDeclarations) {
  const struct {
    const char* header;
    const char* readers;  // "Class:member" pairs, blank separated, in name order
  } cases[] = {
      {"class A { public: bool Open(const std::string& path); };", "A:Open"},
      {"class A { bool OpenWrite(const std::string& path); void ReadProfile(const std::string& "
       "value); int Read(int n); };",
       ""},
      {"class D : public CQVData {\n bool TextInputRel4(CDataStream& s) override;\n"
       " bool TextOutputRel4(CDataStream& s) override; };",
       "D:TextInputRel4"},
      {"namespace q { class S { static X* ReadBlock(std::istream& in, int64_t size); }; }",
       "S:ReadBlock"},
      {"class T { int ReadToolsFile(const std::string& programFolder);\n"
       "  bool Load(const char* path = nullptr) { if (x) { return y; } return z; } };",
       "T:Load T:ReadToolsFile"},
      // Comments, literals, nested classes, enums and inline bodies do not confuse it.
      {"// class Fake { bool Open(const std::string& path); };\n"
       "class Outer { struct Inner { bool ReadFile(const std::string& fileName); };\n"
       "  enum class Kind { a, b };\n  void Run() { const char* s = \"{\"; }\n"
       "  bool OnOpenDocument(const std::string& path) override; };",
       "Inner:ReadFile Outer:OnOpenDocument"},
      {"bool ReadRadarLocations(std::istream& in);\nstruct P { std::string name; };", ""},
  };
  for (const auto& c : cases) {
    std::string got;
    for (const auto& [cls, r] : FindReaders(c.header, "x.h"))
      for (const auto& m : r.members) got += (got.empty() ? "" : " ") + cls + ":" + m;
    EXPECT_EQ(got, c.readers) << c.header;
  }
}

TEST(FuzzReaders, EveryReaderIsListedWithItsTarget) {
  const std::string source = QV_SOURCE_DIR;
  const std::vector<std::string> headers = Lines(QV_MODEL_HEADERS_FILE);
  ASSERT_GT(headers.size(), 100u) << "the model libraries' headers were not recorded";
  Readers readers;
  for (const std::string& h : headers) {
    const std::string rel = h.rfind(source + "/", 0) == 0 ? h.substr(source.size() + 1) : h;
    for (auto& [cls, r] : FindReaders(qvtest::ReadAll(h), rel)) {
      const auto [it, added] = readers.emplace(cls, r);
      if (!added)
        ADD_FAILURE() << cls << " is declared as a reader in " << it->second.header << " and "
                      << rel << ": the list names classes, so one of them needs another name";
    }
  }

  std::vector<std::string> errors;
  const std::string listPath = source + "/fuzz/readers.txt";
  const std::map<std::string, Entry> list = ReadList(listPath, errors);
  for (const std::string& e : errors) ADD_FAILURE() << "fuzz/readers.txt " << e;
  const std::set<std::string> targets(std::begin(kTargetNames), std::end(kTargetNames));

  for (const auto& [cls, r] : readers)
    if (!list.count(cls))
      ADD_FAILURE() << cls << " (" << r.header << ": " << Join(r.members)
                    << ") reads a file and has no fuzz target: add one to fuzz/targets.cmake "
                       "and list the class in fuzz/readers.txt";
  for (const auto& [cls, e] : list) {
    SCOPED_TRACE("fuzz/readers.txt line " + std::to_string(e.line) + ": " + cls);
    const auto found = readers.find(cls);
    if (found == readers.end()) {
      ADD_FAILURE() << cls << " is listed but no model header declares it as a reader";
      continue;
    }
    if (e.kind == "target") {
      EXPECT_TRUE(targets.count(e.what)) << "no fuzz target " << e.what << " in fuzz/targets.cmake";
    } else if (e.kind == "via") {
      // The chain ends at a reader with a target, and the class does use the one it names.
      std::string at = cls;
      for (int step = 0; step < 8 && list.count(at) && list.at(at).kind == "via"; ++step)
        at = list.at(at).what;
      EXPECT_TRUE(list.count(at) && list.at(at).kind == "target" && targets.count(list.at(at).what))
          << cls << " reads through " << e.what << ", which leads to no fuzz target";
      const std::string header = source + "/" + found->second.header;
      const std::string own = qvtest::ReadAll(header) +
                              qvtest::ReadAll(header.substr(0, header.size() - 2) + ".cpp");
      EXPECT_NE(own.find(e.what), std::string::npos)
          << cls << "'s header and source never mention " << e.what;
    }
  }
  RecordProperty("readers", static_cast<int>(readers.size()));
}

}  // namespace
