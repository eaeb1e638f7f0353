#include "tests/documents/documentkinds.h"

#include "foundation/errors/errorlist.h"
#include "platform/paths.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The sample copied once for the binary, with the documents' folders set to it.
class HostileValues : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new qvtest::TempDir;
    qvtest::CopySamples(*dir_);
    doctest::UseSampleFolder(Sample());
    LoadErrorNumberFile();
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::string Sample() { return *dir_ / "Sample"; }
  static const doctest::DocumentKind& Kind(const std::string& name) {
    for (const auto& k : doctest::DocumentKinds())
      if (name == k.name) return k;
    throw std::runtime_error("no kind " + name);
  }
  // Opens the kind's sample file with the line changed (the caller puts it back).
  static doctest::Outcome OpenChanged(const doctest::DocumentKind& kind,
                                      std::vector<std::string> lines, size_t at,
                                      const std::string& line) {
    const std::string path = plat::JoinPath(Sample(), kind.file);
    lines[at] = line;
    WriteFile(path, Join(lines));
    return kind.open(path);
  }
  // One message that names the file and quotes the line (its first 90 characters: a
  // message cuts long lines). The project's and the turbine's refusals say what kind of
  // file it is and quote the line, without its name. A photomontage run's nested viewpoint
  // set says nothing of its own: the run's message names the file and the set's line.
  static void ExpectRefusedAtLine(const doctest::Outcome& out, const doctest::DocumentKind& kind,
                                  const std::string& line) {
    const std::string name = kind.name;
    EXPECT_FALSE(out.ok);
    ASSERT_FALSE(out.messages.empty());
    EXPECT_EQ(out.messages.size(), 1u) << ::testing::PrintToString(out.messages);
    const std::string& text = out.messages.back();
    if (name != "project") {
      EXPECT_NE(text.find(plat::FileNamePart(kind.file)), std::string::npos) << text;
    }
    EXPECT_NE(text.find(line.substr(0, 90)), std::string::npos) << text;
  }
  static qvtest::TempDir* dir_;
};

qvtest::TempDir* HostileValues::dir_ = nullptr;

// Every line of every kind's sample that holds numbers gets one that no field can hold in
// place of its first: a real one becomes not-a-number, an infinity or a value beyond any
// real; a whole one a value beyond 32 bits. Each file is refused at that line with one
// message naming the file, whatever the reader does with the line.
TEST_F(HostileValues, EveryNumberOfEveryKindIsRefusedAtItsLine) {
  const std::regex numeric(R"(^([^=\[]+=\s*)([-+0-9.][-+0-9.eE]*)([ ,\t+0-9.eE-]*)$)");
  // Hexadecimal colours read their eight digits, as the Windows suite reads them; the
  // project's grid spacing is a real number of metres written without decimals.
  const std::set<std::string> notWhole = {"BorderColour", "PointerColour", "Spacing"};
  const char* const reals[] = {"nan", "-inf", "1e999"};
  int tried = 0;
  for (const auto& kind : doctest::DocumentKinds()) {
    SCOPED_TRACE(kind.name);
    const std::string path = plat::JoinPath(Sample(), kind.file);
    const std::string good = qvtest::ReadAll(path);
    const auto lines = Lines(good);
    ASSERT_TRUE(kind.open(path).ok);
    for (size_t i = 1; i < lines.size(); ++i) {
      std::smatch m;
      if (!std::regex_match(lines[i], m, numeric)) continue;
      const std::string key = m[1].str().substr(0, m[1].str().find_first_of("= "));
      const bool real = m[2].str().find_first_of(".eE") != std::string::npos;
      if (!real && notWhole.count(key)) continue;
      const std::string bad = real ? reals[tried % 3] : "4294967296";
      const std::string line = m[1].str() + bad + m[3].str();
      SCOPED_TRACE(line);
      ExpectRefusedAtLine(OpenChanged(kind, lines, i, line), kind, line);
      ++tried;
    }
    WriteFile(path, good);
  }
  EXPECT_GT(tried, 1000);
}

// Counts and settings that lay out what a run reads or works out: a value beyond what
// their field holds is refused at its line; the values the programs write (a wind
// analysis's sectors not yet chosen, -1, among them) read as ever.
TEST_F(HostileValues, CountsBeyondTheirFieldsAreRefusedAtTheirLine) {
  struct Case {
    const char* kind;
    const char* key;
    const char* value;
    bool refused;
  };
  const Case cases[] = {
      {"wind flow run", "NoOfWEPoints", "-1", true},
      {"wind flow run", "NoOfSNPoints", "-2", true},
      {"wind flow run", "WESpacing", "2147483647", true},  // points times spacing
      {"wind flow run", "NoOfWEPoints", "1024", false},
      {"time series", "NoOfHeaders", "-1", true},
      {"time series", "NoOfParameters", "2147483647", true},
      {"time series", "MaximumRecords", "1000000000", false},
      {"frequency table", "NoOfFooters", "-1", true},
      {"frequency table", "NoOfParameters", "2147483647", true},
      {"wind analysis run", "NoOfSectors", "2147483647", true},
      {"wind analysis run", "NoOfSectors", "-1", false},
      {"wind analysis run", "NoOfHeaders", "-1", true},
      {"wind analysis run", "NoOfParameters", "2147483647", true},
      {"wind analysis run", "NoOfVels", "-1", true},
      // Locators and viewpoints are added as their records are read: a count beyond them
      // is refused at its own line, also in the run's nested viewpoint set.
      {"photomontage run", "NoOfLocators", "2147483647", true},
      {"photomontage run", "NoOfLocators", "-1", true},
      {"photomontage run", "NoOfViewPoints", "2147483647", true},
      {"photomontage run", "NoOfViewPoints", "-1", true},
      {"photomontage run", "NoOfQuorvanes", "2", true},
      {"photomontage run", "NoOfAvLights", "2147483647", true},
      {"viewpoints", "NoOfViewPoints", "2147483647", true},
      {"viewpoints", "NoOfViewPoints", "-1", true},
      {"viewpoints", "NoOfViewPoints", "0", true},
      // One map region is read whatever the count says, and both become 1.
      {"project", "NoOfMapRegions", "2147483647", false},
      {"project", "ActiveMapRegion", "-1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.key + "=" + c.value);
    const auto& kind = Kind(c.kind);
    const std::string path = plat::JoinPath(Sample(), kind.file);
    const std::string good = qvtest::ReadAll(path);
    const auto lines = Lines(good);
    size_t at = 0;
    while (at < lines.size() && lines[at].rfind(std::string(c.key) + "=", 0) != 0) ++at;
    ASSERT_LT(at, lines.size());
    const std::string line = lines[at].substr(0, lines[at].find('=') + 1) +
                             std::string(25 - std::string(c.key).size() - 1, ' ') + c.value;
    const doctest::Outcome out = OpenChanged(kind, lines, at, line);
    WriteFile(path, good);
    if (c.refused) {
      ExpectRefusedAtLine(out, kind, line);
    } else {
      EXPECT_TRUE(out.ok);
      EXPECT_TRUE(out.messages.empty()) << out.messages[0];
    }
  }
}

}  // namespace
