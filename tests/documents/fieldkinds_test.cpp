#include "tests/documents/documentkinds.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/fieldkind.h"
#include "platform/paths.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fieldkindtest {
namespace {

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& l : lines) out << l << "\r\n";
}

struct Note {
  std::string line;
  qvfile::FieldKind kind;  // a copy: a reader's kind may be a temporary of its call
  bool anyNumber;          // the kind any number is
  qvfile::FieldRead read;
};

std::vector<Note>& Notes() {
  static std::vector<Note> notes;
  return notes;
}

void Record(const std::string& line, const qvfile::FieldKind& kind, qvfile::FieldRead read) {
  std::string l = line;
  while (!l.empty() && (l.back() == '\r' || l.back() == '\n')) l.pop_back();
  Notes().push_back({l, kind, &kind == &qvfile::FieldKind::number, read});
}

// Opens with every numeric read of the readers noted.
doctest::Outcome OpenNoted(const doctest::DocumentKind& kind, const std::string& path) {
  Notes().clear();
  qvfile::SetFieldReadObserver(Record);
  doctest::Outcome out = kind.open(path);
  qvfile::SetFieldReadObserver(nullptr);
  return out;
}

std::vector<const Note*> NotesOf(const std::string& line) {
  std::vector<const Note*> found;
  for (const Note& n : Notes())
    if (n.line == line) found.push_back(&n);
  return found;
}

// A numeric line's key part and its numbers, each with where it stands in the line.
struct NumericLine {
  std::string head;
  std::vector<std::pair<size_t, size_t>> numbers;  // offset and length in the line
};

bool ParseNumeric(const std::string& line, NumericLine& out) {
  static const std::regex numeric(R"(^([^=\[]+=\s*)([-+0-9.][-+0-9.eE]*)([ ,\t+0-9.eE-]*)$)");
  std::smatch m;
  if (!std::regex_match(line, m, numeric)) return false;
  out.head = m[1].str();
  out.numbers.clear();
  static const std::regex number(R"([-+0-9.][-+0-9.eE]*)");
  const size_t start = out.head.size();
  const std::string rest = line.substr(start);
  for (auto it = std::sregex_iterator(rest.begin(), rest.end(), number);
       it != std::sregex_iterator(); ++it)
    out.numbers.emplace_back(start + static_cast<size_t>(it->position()),
                             static_cast<size_t>(it->length()));
  return !out.numbers.empty();
}

// The values no file of the suite should hold in a field it has not a kind for.
const char* const kExtremes[] = {"1e308", "-1e308", "1e-320", "-1", "0", "2147483647", "nan", "inf"};

class FieldKinds : public ::testing::TestWithParam<size_t> {
 protected:
  static void SetUpTestSuite() {
    dir_ = new qvtest::TempDir;
    qvtest::CopySamples(*dir_);
    doctest::UseSampleFolder(*dir_ / "Sample");
    LoadErrorNumberFile();
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static const doctest::DocumentKind& Kind() { return doctest::DocumentKinds()[GetParam()]; }
  static std::string Path() { return plat::JoinPath(*dir_ / "Sample", Kind().file); }
  static qvtest::TempDir* dir_;
};

qvtest::TempDir* FieldKinds::dir_ = nullptr;

// The sample's file of the kind, read as its program reads it: every line that holds
// numbers is read by a numeric read that names the field's kind, none with the kind any
// number is (a field read so, or through the text of its value, would be read unchecked).
TEST_P(FieldKinds, EveryNumberOfTheSampleIsReadWithItsKind) {
  const auto lines = Lines(qvtest::ReadAll(Path()));
  const doctest::Outcome out = OpenNoted(Kind(), Path());
  ASSERT_TRUE(out.ok) << ::testing::PrintToString(out.messages);
  int numeric = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    NumericLine n;
    if (!ParseNumeric(lines[i], n)) continue;
    ++numeric;
    const auto notes = NotesOf(lines[i]);
    EXPECT_FALSE(notes.empty()) << "line " << i + 1 << " read without a kind: " << lines[i];
    for (const Note* note : notes) {
      EXPECT_FALSE(note->anyNumber) << "line " << i + 1 << ": " << lines[i];
      EXPECT_EQ(note->read, qvfile::FieldRead::taken) << "line " << i + 1 << ": " << lines[i];
    }
  }
  EXPECT_GT(numeric, 0);
}

// Each number of each numeric line of the sample's file in turn takes each extreme value.
// A value its field's kind does not hold (or no number at all) is refused: the file with one
// message that names it and quotes that line. A value the kind holds is taken by a read of
// that kind; the file may then open (a warning at most), or be refused as a whole (a count that no longer fits
// the lines that follow) with one message naming it. Never read unchecked, never a hang.
TEST_P(FieldKinds, EachNumberTakesOnlyValuesOfItsKind) {
  const std::string path = Path();
  const std::string good = qvtest::ReadAll(path);
  const auto lines = Lines(good);
  int tried = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    NumericLine n;
    if (!ParseNumeric(lines[i], n)) continue;
    // The first number and the last of a list: a list's numbers share their kind.
    std::vector<std::pair<size_t, size_t>> places = {n.numbers.front()};
    if (n.numbers.size() > 1) places.push_back(n.numbers.back());
    for (const auto& [at, length] : places) {
      for (const char* value : kExtremes) {
        auto changed = lines;
        changed[i] = lines[i].substr(0, at) + value + lines[i].substr(at + length);
        const std::string& line = changed[i];
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
        WriteLines(path, changed);
        const doctest::Outcome out = OpenNoted(Kind(), path);
        ++tried;
        const auto notes = NotesOf(line);
        bool taken = !notes.empty();
        for (const Note* note : notes) {
          EXPECT_FALSE(note->anyNumber);
          if (note->read == qvfile::FieldRead::refused) taken = false;
        }
        if (out.ok) {
          // (It may warn of a value it then puts right, as the 3D run does of an object type.)
          EXPECT_FALSE(notes.empty()) << "taken without a kind";
          EXPECT_TRUE(taken) << "refused by its kind, yet the file opened";
          continue;
        }
        ASSERT_FALSE(out.messages.empty());
        EXPECT_EQ(out.messages.size(), 1u) << ::testing::PrintToString(out.messages);
        const std::string& text = out.messages.back();
        EXPECT_NE(text.find(plat::FileNamePart(path)), std::string::npos) << text;
        if (!taken) {
          EXPECT_NE(text.find(line.substr(0, 90)), std::string::npos) << text;
        }
      }
    }
  }
  WriteLines(path, lines);
  EXPECT_GT(tried, 0);
}

INSTANTIATE_TEST_SUITE_P(Documents, FieldKinds,
                         ::testing::Range<size_t>(0, doctest::DocumentKinds().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = doctest::DocumentKinds()[info.param].name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace fieldkindtest
