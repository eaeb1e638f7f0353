// The list of file readers in fuzz/readers.txt against what the code reads: every reader
// must be listed with the fuzz target that reads through it (or the listed reader it
// reads through, or why it holds no format), so that a reader without a target fails here
// rather than going unfuzzed. Every library's files are searched, model and windows alike.
//
// A reader is found two ways:
// - by its declaration: a member or free function named OnOpenDocument, OpenDocument,
//   Open..., Read... or Load... (but not ...Write..., ...Create..., ...Save...), whose first
//   parameter is a std::istream& or std::istream*, or a const std::string& or const char*
//   named for a path, file, name or folder (or unnamed); or TextInput... taking a
//   CDataStream& (a keyed-text document's body);
// - by its body, whatever its name and parameters: a function that opens a file to read
//   (a stream, an input stream its class keeps, fopen with a reading mode, the platform's
//   file or text file opened to read, a direct-access file or grid opened with modeRead,
//   GDAL, shapelib, Qt's read-only devices, the scene-graph library's file readers), or
//   calls a function that opens one for its caller (one taking the stream or file to open).
//
// A reader is named Class::Member, or its name when it is a free function; a list entry
// names a class (all its readers) or one reader. Every fuzz target is named by an entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

const char* const kTargetNames[] = {
#define QV_FUZZ_TARGET(name) #name,
#include "fuzztargets.inc"
#undef QV_FUZZ_TARGET
};

struct Reader {
  std::set<std::string> files;  // relative to the tree, where it was found
  bool declared = false;        // found by its declaration
  bool opens = false;           // found by its body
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

// Comments and preprocessor lines blanked out, and in string and character literals the
// characters that would count as braces, semicolons or quotes, so that they do not count;
// the rest of a literal stays (fopen's mode shows).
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
    // A raw string literal R"(...)" (with its delimiter) as a whole.
    if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"' &&
        (i == 0 || !(std::isalnum(static_cast<unsigned char>(src[i - 1])) || src[i - 1] == '_'))) {
      const size_t open = src.find('(', i + 2);
      if (open != std::string::npos) {
        const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
        const size_t end = src.find(close, open);
        const size_t stop = end == std::string::npos ? src.size() : end + close.size();
        out += "\"\"";
        i = stop - 1;
        continue;
      }
    }
    if (c == '"' || c == '\'') {
      size_t j = i + 1;
      out += c;
      while (j < src.size() && src[j] != c) {
        const char k = src[j];
        out += (k == '{' || k == '}' || k == ';' || k == '\\' || k == '\n') ? '_' : k;
        if (k == '\\' && j + 1 < src.size()) out += '_';
        j += k == '\\' ? 2 : 1;
      }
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
  static const std::regex streamParam(R"(^std::istream\s*[&*])");
  static const std::regex keyedParam(R"(^CDataStream\s*&)");
  // Most statements are none: the regular expressions only see the likely ones.
  if (declaration.find('(') == std::string::npos ||
      (declaration.find("Open") == std::string::npos && declaration.find("Read") == std::string::npos &&
       declaration.find("Load") == std::string::npos && declaration.find("TextInput") == std::string::npos))
    return {};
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

// The names a file gives to open flags that read a direct-access file or grid
// ("constexpr uint32_t kInput = CDAFile::modeRead | CDAFile::shareExclusive;").
std::set<std::string> ReadFlagNames(const std::string& text) {
  static const std::regex flag(R"(\b(\w+)\s*=[^;=]*\bmodeRead\b[^;]*;)");
  std::set<std::string> names;
  if (text.find("modeRead") == std::string::npos) return names;
  for (std::sregex_iterator it(text.begin(), text.end(), flag), end; it != end; ++it)
    names.insert((*it)[1]);
  return names;
}

// Whether the body opens a direct-access file or grid to read: OpenFile or OpenGrid with
// modeRead (or a name the file gives it) among the arguments.
bool OpensGridToRead(const std::string& body, const std::set<std::string>& readFlags) {
  for (const char* call : {"OpenFile", "OpenGrid"}) {
    for (size_t at = body.find(call); at != std::string::npos; at = body.find(call, at + 1)) {
      size_t open = at + std::strlen(call);
      while (open < body.size() && body[open] == ' ') ++open;
      if (open >= body.size() || body[open] != '(') continue;
      size_t close = open + 1;
      for (int depth = 1; close < body.size() && depth > 0; ++close)
        depth += body[close] == '(' ? 1 : body[close] == ')' ? -1 : 0;
      const std::string args = body.substr(open, close - open);
      static const std::regex word(R"(\w+)");
      for (std::sregex_iterator w(args.begin(), args.end(), word), end; w != end; ++w)
        if (w->str() == "modeRead" || readFlags.count(w->str())) return true;
    }
  }
  return false;
}

// What opens a file to read, in a function's body.
bool OpensFile(const std::string& body, const std::set<std::string>& readFlags = {}) {
  if (OpensGridToRead(body, readFlags)) return true;
  static const std::regex opens(
      R"(\b(ifstream|fstream)\b|\bfopen\s*\([^;]*,\s*"r|\bOpenMode::Read\b|\bStdioFile::modeRead\b|)"
      R"(\bGDALOpen\w*\s*\(|\b(SHP|DBF)Open\w*\s*\(|\bQIODevice::ReadOnly\b|\bQFile::ReadOnly\b|)"
      R"(\bosgDB::read\w*File\s*\(|\bO_RDONLY\b)");
  static const char* const words[] = {"fstream", "fopen", "OpenMode::Read", "modeRead", "GDALOpen",
                                      "Open", "ReadOnly", "osgDB::read", "O_RDONLY"};
  bool likely = false;
  for (const char* w : words) likely = likely || body.find(w) != std::string::npos;
  return likely && std::regex_search(body, opens);
}

// Whether the body calls the function NAME.
bool Calls(const std::string& body, const std::string& name) {
  for (size_t at = body.find(name); at != std::string::npos; at = body.find(name, at + 1)) {
    const bool start = at == 0 || !(std::isalnum(static_cast<unsigned char>(body[at - 1])) || body[at - 1] == '_');
    size_t after = at + name.size();
    while (after < body.size() && body[after] == ' ') ++after;
    if (start && after < body.size() && body[after] == '(') return true;
  }
  return false;
}

// A function that opens for its caller: it takes the stream or file it opens.
bool OpensForCaller(const std::string& head) {
  static const std::regex handle(R"(\b(std::ifstream|ifstream|StdioFile|plat::File|File)\s*&)");
  return std::regex_search(head, handle);
}

// The function a head defines ("bool CFoo::Read(const std::string& p) const"), qualified
// by its class; empty for a head that defines none (a lambda, an initialiser).
std::string DefinedFunction(const std::string& head) {
  const size_t paren = head.find('(');
  if (paren == std::string::npos || head.find('=') < paren) return {};
  static const std::regex name(R"(([A-Za-z_~][\w]*(\s*::\s*~?[A-Za-z_]\w*)*)\s*$)");
  std::smatch m;
  const std::string before = head.substr(0, paren);
  if (!std::regex_search(before, m, name)) return {};
  std::string n;
  for (char c : std::string(m[1])) if (c != ' ') n += c;
  static const std::set<std::string> notFunctions = {"if", "for", "while", "switch", "catch", "return"};
  if (notFunctions.count(n)) return {};
  // A::B::F names the member F of B.
  const size_t last = n.rfind("::");
  if (last == std::string::npos) return n;
  const size_t before2 = n.rfind("::", last - 1);
  return before2 == std::string::npos || last == 0 ? n : n.substr(before2 + 2);
}

struct Found {
  std::string name;
  bool declared = false;
  bool opens = false;
  bool forCaller = false;
  std::string body;  // for the second look, at calls of the openers
};

// The readers of one file: declared reading members and free functions, and functions
// whose bodies open files.
std::vector<Found> Scan(const std::string& text) {
  const std::set<std::string> readFlags = ReadFlagNames(StripNoise(text));
  static const std::regex classHead(
      R"((?:^|[\s;])(class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(final\s*)?(:[^{}]*)?$)");
  static const std::regex enumHead(R"(\benum\b)");
  static const std::regex namespaceHead(R"(^(inline\s+)?namespace\b|^extern\s*"C"$)");
  // Init: a member's braces in a constructor's initialiser list, part of its head.
  enum class Kind { Namespace, Class, Function, Block, Init };
  static const std::regex initList(R"(\)\s*(noexcept\s*)?:(?!:).*[\w>]$)");
  struct Scope {
    Kind kind;
    std::string name;
  };
  std::vector<Found> found;
  std::vector<Scope> scopes;
  std::string statement;
  std::string body;     // of the function being read
  std::string function; // its name
  std::string functionHead;
  bool functionDeclared = false;
  auto outside = [&] {
    for (const Scope& sc : scopes)
      if (sc.kind == Kind::Function || sc.kind == Kind::Block) return false;
    return true;
  };
  auto inInit = [&] { return !scopes.empty() && scopes.back().kind == Kind::Init; };
  auto owner = [&]() -> std::string {
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
      if (it->kind == Kind::Class) return it->name;
    return {};
  };
  auto qualified = [&](const std::string& name) {
    const std::string cls = owner();
    return cls.empty() || name.find("::") != std::string::npos ? name : cls + "::" + name;
  };
  auto declaration = [&](const std::string& d) {
    if (!outside()) return;
    const std::string name = ReadingMember(d);
    if (name.empty()) return;
    Found f;
    f.name = qualified(name);
    f.declared = true;
    found.push_back(f);
  };
  for (char c : StripNoise(text)) {
    if (inInit()) {
      if (c == '{') scopes.push_back({Kind::Init, {}});
      if (c == '}') scopes.pop_back();
      statement += c;
      continue;
    }
    if (!outside()) body += c;
    if (c == '{') {
      const std::string head = Squeeze(statement);
      std::smatch m;
      const auto has = [&head](const char* w) { return head.find(w) != std::string::npos; };
      if (outside() && has(":") && has(")") && std::regex_search(head, initList)) {
        scopes.push_back({Kind::Init, {}});
        statement += c;
        continue;
      }
      statement.clear();
      if (!outside()) {
        scopes.push_back({Kind::Block, {}});
      } else if ((has("namespace") || has("extern")) && std::regex_search(head, namespaceHead)) {
        scopes.push_back({Kind::Namespace, {}});
      } else if ((has("class") || has("struct") || has("union")) && std::regex_search(head, m, classHead) &&
                 !std::regex_search(head, enumHead)) {
        scopes.push_back({Kind::Class, m[2]});
      } else if (const std::string fn = DefinedFunction(head); !fn.empty()) {
        function = qualified(fn);
        functionHead = head;
        functionDeclared = !ReadingMember(head).empty();
        body.clear();
        scopes.push_back({Kind::Function, {}});
      } else {
        scopes.push_back({Kind::Block, {}});  // an initialiser or enum
      }
    } else if (c == '}') {
      if (!scopes.empty()) {
        const Kind k = scopes.back().kind;
        scopes.pop_back();
        if (k == Kind::Function) {
          Found f;
          f.name = function;
          f.declared = functionDeclared;
          f.opens = OpensFile(body, readFlags);
          f.forCaller = f.opens && OpensForCaller(functionHead);
          f.body = std::move(body);
          found.push_back(std::move(f));
          body.clear();
        }
      }
      statement.clear();
    } else if (c == ';') {
      declaration(statement);
      statement.clear();
    } else {
      statement += c;
    }
  }
  return found;
}

// The readers of a set of files (path relative to the tree, text). A function that calls
// an opener for its caller reads too.
Readers FindReaders(const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<std::pair<std::string, std::vector<Found>>> scanned;
  std::set<std::string> openers;
  // Input streams a class keeps as members, by the stem of the files that declare them:
  // a member function of the same files that opens one reads.
  static const std::regex memberStream(R"(\b(?:std::)?ifstream\s+(\w+)\s*;)");
  const auto stemOf = [](const std::string& path) { return path.substr(0, path.rfind('.')); };
  std::map<std::string, std::set<std::string>> streams;
  for (const auto& [path, text] : files) {
    if (text.find("ifstream") == std::string::npos) continue;
    const std::string clean = StripNoise(text);
    for (std::sregex_iterator it(clean.begin(), clean.end(), memberStream), end; it != end; ++it)
      streams[stemOf(path)].insert((*it)[1]);
  }
  const auto opensMember = [&](const std::string& path, const std::string& body) {
    const auto it = streams.find(stemOf(path));
    if (it == streams.end()) return false;
    for (const std::string& name : it->second)
      if (std::regex_search(body, std::regex("\\b" + name + R"(\s*\.\s*open\s*\()"))) return true;
    return false;
  };
  for (const auto& [path, text] : files) {
    scanned.emplace_back(path, Scan(text));
    for (const Found& f : scanned.back().second)
      if (f.forCaller) openers.insert(f.name.substr(f.name.rfind(':') == std::string::npos ? 0 : f.name.rfind(':') + 1));
  }
  Readers readers;
  for (auto& [path, list] : scanned)
    for (const Found& f : list) {
      bool opens = f.opens || opensMember(path, f.body);
      for (auto o = openers.begin(); !opens && o != openers.end(); ++o) opens = Calls(f.body, *o);
      if (!f.declared && !opens) continue;
      Reader& r = readers[f.name];
      r.files.insert(path);
      r.declared = r.declared || f.declared;
      r.opens = r.opens || opens;
    }
  return readers;
}

Readers FindReaders(const std::string& text, const std::string& path) {
  return FindReaders({{path, text}});
}

// Every library file of the tree: its folders but those of tests, fuzz targets,
// benchmarks, samples, scripts and builds.
std::vector<std::string> LibraryFiles(const std::string& source) {
  static const std::set<std::string> skip = {"tests", "fuzz", "bench", "samples", "scripts",
                                             "build", "cmake", "samplesite"};
  std::vector<std::string> out;
  for (const auto& top : fs::directory_iterator(source)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || skip.count(name) || name[0] == '.' || name.rfind("build", 0) == 0) continue;
    for (const auto& e : fs::recursive_directory_iterator(top.path())) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".cpp" || ext == ".h"))
        out.push_back(e.path().lexically_relative(source).generic_string());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

struct Entry {
  std::string kind;  // "target", "via", "none" or "sent"
  std::string what;  // the target, the other reader or the reason
  std::string why;   // of "sent": what the running program sends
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
    } else if (kind == "sent") {
      // PARSER sent TARGET WHAT: no file, but what a running program sends.
      std::istringstream more(rest);
      e.kind = kind;
      more >> e.what;
      std::getline(more, e.why);
      e.why = Trim(e.why);
      if (e.why.empty()) errors.push_back("line " + std::to_string(n) + ": " + cls + " says not what is sent");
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

// The entry that covers a reader: its own, else its class's.
const std::string* Covering(const std::map<std::string, Entry>& list, const std::string& reader) {
  if (const auto it = list.find(reader); it != list.end()) return &it->first;
  const size_t colons = reader.rfind("::");
  if (colons == std::string::npos) return nullptr;
  const auto it = list.find(reader.substr(0, colons));
  return it == list.end() ? nullptr : &it->first;
}

std::string Join(const std::set<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

TEST(FuzzReaders, TheRuleFindsReadersByDeclarationAndByWhatTheyOpen) {
  const struct {
    const char* text;
    const char* readers;  // blank separated, in name order
  } cases[] = {
      {"class A { public: bool Open(const std::string& path); };", "A::Open"},
      {"class A { bool OpenWrite(const std::string& path); void ReadProfile(const std::string& "
       "value); int Read(int n); };",
       ""},
      {"class D : public CQVData {\n bool TextInputRel4(CDataStream& s) override;\n"
       " bool TextOutputRel4(CDataStream& s) override; };",
       "D::TextInputRel4"},
      {"namespace q { class S { static X* ReadBlock(std::istream& in, int64_t size); }; }",
       "S::ReadBlock"},
      {"class T { int ReadToolsFile(const std::string& programFolder);\n"
       "  bool Load(const char* path = nullptr) { if (x) { return y; } return z; } };",
       "T::Load T::ReadToolsFile"},
      // Comments, literals, nested classes, enums and inline bodies do not confuse it.
      {"// class Fake { bool Open(const std::string& path); };\n"
       "class Outer { struct Inner { bool ReadFile(const std::string& fileName); };\n"
       "  enum class Kind { a, b };\n  void Run() { const char* s = \"{\"; }\n"
       "  bool OnOpenDocument(const std::string& path) override; };",
       "Inner::ReadFile Outer::OnOpenDocument"},
      // Free functions by their declarations.
      {"bool ReadRadarLocations(std::istream& in);\nstruct P { std::string name; };",
       "ReadRadarLocations"},
      // By what the body opens, whatever the name: a stream, fopen to read, the platform's
      // files, GDAL; not fopen to write, nor a function that only mentions a stream.
      {"int32_t CQvPlaceView::LoadResults() {\n  FILE* f = std::fopen(p.c_str(), \"rb\");\n}\n"
       "bool CWake::Table() const { plat::File f; f.Open(p, plat::OpenMode::Read); }\n"
       "namespace { void Dump(const std::string& to) { FILE* f = fopen(to.c_str(), \"wb\"); } }\n"
       "static bool Grid(const char* s) { auto d = GDALOpen(s, GA_ReadOnly); return d; }\n"
       "void Lines(std::ifstream& in) { std::getline(in, line); }\n"
       "Store Load(RegRoot root) { std::ifstream in(StorePath(root)); return Parse(in); }",
       "CQvPlaceView::LoadResults CWake::Table Grid Load"},
      // A function that opens for its caller makes its callers readers; the literal's
      // braces and a lambda inside count as the body's.
      {"bool OpenText(const std::string& p, std::ifstream& in) {\n"
       "  plat::File probe; if (!probe.Open(p, plat::OpenMode::Read)) return false; in.open(p); }\n"
       "bool Convert(const std::string& src) { Text in; auto f = [&] { return 1; };\n"
       "  const char* brace = \"{\"; return OpenText(src, in); }\n"
       "int Other(int a) { return a; }",
       "Convert OpenText"},
      // Constructors with initialiser lists, members of nested names.
      {"CReader::CReader(const std::string& s) : n_{0}, m_{{1}, 2} { std::ifstream in(s); }\n"
       "void qv::CTable::Refresh() { qvio::StdioFile f; f.Open(n, qvio::StdioFile::modeRead); }",
       "CReader::CReader CTable::Refresh"},
      // Direct-access files and grids opened to read, with the flag named or given a name
      // in the file; not those opened to write.
      {"constexpr uint32_t kIn = CDAFile::modeRead | CDAFile::shareExclusive;\n"
       "bool CDump::Check() { CDAFile f; return f.OpenFile(p, CDAFile::modeRead | CDAFile::shareDenyWrite); }\n"
       "bool Use(const Grid& g) { CGridData d; return d.OpenGrid(g.path, {}, kIn); }\n"
       "bool Fill(const std::string& p) { CGridData d; return d.OpenGrid(p, {}, CDAFile::modeReadWrite); }\n"
       "bool View(bool w) { const uint32_t m = w ? CDAFile::modeReadWrite : CDAFile::modeRead;\n"
       "  return g.OpenGrid(p, {}, m); }",
       "CDump::Check Use View"},
      // Readers handed an open stream by pointer.
      {"class CDTMIRGrid : public CGridReader { int32_t ReadHeader(std::istream* file);\n"
       "  int32_t ReadData(std::istream* file, CGridRows& rows); int32_t Rows(std::istream* f); };",
       "CDTMIRGrid::ReadData CDTMIRGrid::ReadHeader"},
      // A member stream of the class opened in a member's body.
      {"class CBlur { public: bool Init(const std::string& f); void Next(); private: std::ifstream m_File; };\n"
       "bool CBlur::Init(const std::string& f) { m_File.open(f, std::ios::binary); return m_File.is_open(); }\n"
       "void CBlur::Next() { m_File.read(b, 4); }",
       "CBlur::Init"},
  };
  for (const auto& c : cases) {
    std::string got;
    for (const auto& [name, r] : FindReaders(c.text, "x.h")) got += (got.empty() ? "" : " ") + name;
    EXPECT_EQ(got, c.readers) << c.text;
  }
}

TEST(FuzzReaders, EveryReaderIsListedWithItsTarget) {
  const std::string source = QV_SOURCE_DIR;
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& rel : LibraryFiles(source))
    files.emplace_back(rel, qvtest::ReadAll(source + "/" + rel));
  ASSERT_GT(files.size(), 500u) << "the libraries' files were not found under " << source;
  const Readers readers = FindReaders(files);

  std::vector<std::string> errors;
  const std::string listPath = source + "/fuzz/readers.txt";
  const std::map<std::string, Entry> list = ReadList(listPath, errors);
  for (const std::string& e : errors) ADD_FAILURE() << "fuzz/readers.txt " << e;
  const std::set<std::string> targets(std::begin(kTargetNames), std::end(kTargetNames));

  std::map<std::string, std::set<std::string>> covered;  // entry to the readers it covers
  for (const auto& [name, r] : readers) {
    if (const std::string* entry = Covering(list, name)) {
      covered[*entry].insert(name);
      continue;
    }
    ADD_FAILURE() << name << " (" << Join(r.files) << ") "
                  << (r.opens ? "opens a file to read" : "is declared as a reader")
                  << " and has no fuzz target: add one to fuzz/targets.cmake and list it in "
                     "fuzz/readers.txt";
  }
  for (const auto& [name, e] : list) {
    SCOPED_TRACE("fuzz/readers.txt line " + std::to_string(e.line) + ": " + name);
    if (e.kind == "sent") {
      EXPECT_TRUE(targets.count(e.what)) << "no fuzz target " << e.what << " in fuzz/targets.cmake";
      const size_t colons = name.rfind("::");
      const std::string member = colons == std::string::npos ? name : name.substr(colons + 2);
      bool defined = false;
      for (const auto& [path, text] : files) {
        if (defined || text.find(member) == std::string::npos) continue;
        for (const Found& f : Scan(text)) defined = defined || f.name == name;
      }
      EXPECT_TRUE(defined) << name << " is defined nowhere in the libraries";
      continue;
    }
    if (!covered.count(name)) {
      ADD_FAILURE() << name << " is listed but is no reader, nor a class with one";
      continue;
    }
    if (e.kind == "target") {
      EXPECT_TRUE(targets.count(e.what)) << "no fuzz target " << e.what << " in fuzz/targets.cmake";
    } else if (e.kind == "via") {
      // The chain ends at a reader with a target, and the reader does use the one it names.
      std::string at = name;
      for (int step = 0; step < 8 && list.count(at) && list.at(at).kind == "via"; ++step)
        at = list.at(at).what;
      EXPECT_TRUE(list.count(at) && list.at(at).kind == "target" && targets.count(list.at(at).what))
          << name << " reads through " << e.what << ", which leads to no fuzz target";
      std::string own;
      for (const std::string& reader : covered.at(name))
        for (const std::string& f : readers.at(reader).files) {
          const std::string stem = source + "/" + f.substr(0, f.rfind('.'));
          own += qvtest::ReadAll(stem + ".h") + qvtest::ReadAll(stem + ".cpp");
        }
      EXPECT_NE(own.find(e.what), std::string::npos)
          << name << "'s files never mention " << e.what;
    }
  }
  // Every target is there for a reader: a target no line names fuzzes nobody knows what.
  std::set<std::string> named;
  for (const auto& [name, e] : list)
    if (e.kind == "target" || e.kind == "sent") named.insert(e.what);
  for (const std::string& t : targets)
    EXPECT_TRUE(named.count(t)) << "the fuzz target " << t
                                << " is named by no line of fuzz/readers.txt: list the reader it reads through";
  RecordProperty("readers", static_cast<int>(readers.size()));
}

}  // namespace
