/*
 * Checks the path functions, first on plain strings and then on real files in a temporary folder
 * made by the test that needs it. The string tests cover both separators, drive letters and
 * wildcards. The file tests rest on one rule: a name given in another letter case, or with
 * backslashes, still finds the existing file, also when renaming, copying or removing.
 */
#include "platform/paths.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace {

// A letter and colon in front are dropped, backslashes become slashes and repeated separators
// shrink to one. So "c:/Data//Maps\\m.bmp" loses "c:" and both doubled separators, giving
// "/Data/Maps/m.bmp". A digit is no drive, so "1:" stays, and a bare "C:" leaves an empty path.
TEST(PathsTest, NormaliseTable) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"C:\\Data\\x.QVP", "/Data/x.QVP"},
      {"c:/Data//Maps\\\\m.bmp", "/Data/Maps/m.bmp"},
      {"/usr/share", "/usr/share"},
      {"//server\\share", "/server/share"},
      {"Maps\\m.bmp", "Maps/m.bmp"},
      {".\\Maps\\m.bmp", "./Maps/m.bmp"},
      {"..\\Other\\b.txt", "../Other/b.txt"},
      {"C:x.txt", "x.txt"},
      {"C:", ""},
      {"", ""},
      {"1:\\x", "1:/x"},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::NormalisePath(c.in), c.out) << c.in;
  EXPECT_EQ(plat::ToStoredForm("./Maps/m.bmp"), ".\\Maps\\m.bmp");
  EXPECT_TRUE(plat::IsAbsolutePath("C:\\Data"));
  EXPECT_FALSE(plat::IsAbsolutePath("Data\\x"));
}

TEST(PathsTest, PartsSplitAtEitherSeparator) {
  EXPECT_EQ(plat::FileNamePart("C:\\Proj/Maps\\m.bmp"), "m.bmp");
  // The folder comes back as it was written, drive and mixed separators included; splitting does
  // not normalise.
  EXPECT_EQ(plat::FolderPart("C:\\Proj/Maps\\m.bmp"), "C:\\Proj/Maps");
  EXPECT_EQ(plat::FolderPart("m.bmp"), "");
  EXPECT_EQ(plat::FileNamePart("m.bmp"), "m.bmp");
  EXPECT_EQ(plat::JoinPath("/a", "b"), "/a/b");
  EXPECT_EQ(plat::JoinPath("/a/", "b"), "/a/b");
  // An empty folder adds no separator, otherwise "b" would turn into the absolute "/b".
  EXPECT_EQ(plat::JoinPath("", "b"), "b");
}

// Matching ignores case and covers the whole name. "*.*" also takes names without a dot, while
// "*." takes only those. For "a*b" against "aXXbYYb" the star must reach past the first b, as
// stopping there would leave "YYb" unmatched.
TEST(PathsTest, WildcardTable) {
  struct Case { const char* pattern; const char* name; bool match; };
  const Case cases[] = {
      {"*", "anything", true},     {"*", ".", true},
      {"*.*", "README", true},     {"*.*", "a.b.c", true},
      {"*.*", ".profile", true},   {"*.QVP", "site.qvp", true},
      {"*.qvp", "site.qvp.bak", false}, {"*.txt", "txt", false},
      {"?.txt", "a.TXT", true},    {"?.txt", "ab.txt", false},
      {"a*b", "aXXbYYb", true},    {"a*b", "aXXbYYc", false},
      {"*.", "README", true},      {"*.", "a.b", false},
      {"Gr??.*", "GRID.GTH", true}, {"", "", true}, {"", "a", false},
      {"***x", "abx", true},       {"*.GT?", "h.gth", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(plat::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(PathsTest, FindsFilesMadeInAnotherCase) {
  qvtest::TempDir dir;
  dir.Write("Data/Maps/Site.BMP", "x");
  std::string asked = dir.Path() + "\\DATA\\maps\\site.bmp";
  auto found = plat::FindExisting(asked);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, dir / "Data/Maps/Site.BMP");
  EXPECT_TRUE(plat::PathExists(asked));
  EXPECT_TRUE(plat::IsPlainFile(asked));
  EXPECT_TRUE(plat::IsFolder(dir.Path() + "/data/MAPS"));
  EXPECT_EQ(plat::FileSize(asked), 1);
  // One missing folder on the way is enough to find nothing.
  EXPECT_FALSE(plat::FindExisting(dir / "Data/Other/site.bmp").has_value());
  // The system would take the name only as far as a NUL.
  const std::string cut = dir / "Data/Maps/Site.BMP" + std::string(1, '\0') + "x";
  EXPECT_FALSE(plat::FindExisting(cut).has_value());
  EXPECT_FALSE(plat::PathExists(cut));
  EXPECT_FALSE(plat::IsPlainFile(cut));
  // A missing file gives -1, which no real size can be.
  EXPECT_EQ(plat::FileSize(dir / "nothing"), -1);
  // A new file keeps its given name, inside the folder as it exists.
  EXPECT_EQ(plat::ResolvePath(dir.Path() + "/DATA/New.QVP"), dir / "Data/New.QVP");
  // With no folder to match "Gone", the rest of the path is returned as given.
  EXPECT_EQ(plat::ResolvePath(dir.Path() + "/Gone/New.QVP"), dir / "Gone/New.QVP");
}

TEST(PathsTest, ListingKeepsDotsWhenAskedAndMarksHidden) {
  qvtest::TempDir dir;
  dir.Write("a.txt", "1");
  dir.Write(".hidden", "");
  dir.Write("B.TXT", "22");
  ASSERT_TRUE(plat::CreateFolder(dir / "Sub"));
  // Names are sorted because a folder's listing order is not fixed. The sort is by byte, so "."
  // and capitals come before small letters: "Sub" precedes "a.txt".
  auto names = [](const std::vector<plat::DirEntry>& v) {
    std::vector<std::string> n;
    for (const auto& e : v) n.push_back(e.name);
    std::sort(n.begin(), n.end());
    return n;
  };
  auto all = plat::ListFolder(dir.Path(), "*", true);
  EXPECT_EQ(names(all), (std::vector<std::string>{".", "..", ".hidden", "B.TXT", "Sub", "a.txt"}));
  for (const auto& e : all) {
    // The entries "." and ".." begin with a dot but must not be marked hidden.
    EXPECT_EQ(e.isHidden, e.name == ".hidden") << e.name;
    EXPECT_EQ(e.isFolder, e.name == "." || e.name == ".." || e.name == "Sub") << e.name;
    if (e.name == "B.TXT") {
      EXPECT_EQ(e.size, 2);
    }
  }
  EXPECT_EQ(names(plat::ListFolder(dir.Path(), "*.txt")),
            (std::vector<std::string>{"B.TXT", "a.txt"}));
  // Without the third argument the two dot entries are left out, but hidden files are still
  // listed.
  EXPECT_EQ(names(plat::ListFolder(dir.Path())),
            (std::vector<std::string>{".hidden", "B.TXT", "Sub", "a.txt"}));
  EXPECT_TRUE(plat::ListFolder(dir / "missing").empty());
}

TEST(PathsTest, RenameNoReplaceRefusesAnExistingTarget) {
  qvtest::TempDir dir;
  std::string a = dir.Write("a.txt", "A");
  std::string b = dir.Write("b.txt", "B");
  EXPECT_FALSE(plat::RenameNoReplace(a, b));
  // Checked directly after the refused rename, before another call can change errno.
  EXPECT_EQ(errno, EEXIST);
  EXPECT_FALSE(plat::RenameNoReplace(a, dir / "B.TXT"));  // the same name to the suite
  EXPECT_EQ(qvtest::ReadAll(b), "B");
  EXPECT_TRUE(plat::RenameNoReplace(a, dir / "c.txt"));
  EXPECT_FALSE(plat::PathExists(a));
  EXPECT_EQ(qvtest::ReadAll(dir / "c.txt"), "A");
  // A change of case only is allowed.
  EXPECT_TRUE(plat::RenameNoReplace(dir / "c.txt", dir / "C.txt"));
  EXPECT_EQ(qvtest::ReadAll(dir / "C.txt"), "A");
  // Unlike RenameNoReplace, this one overwrites b, whose content becomes "A".
  EXPECT_TRUE(plat::RenameReplace(dir / "C.txt", b));
  EXPECT_EQ(qvtest::ReadAll(b), "A");
}

TEST(PathsTest, FoldersCopiesAndRemoval) {
  qvtest::TempDir dir;
  EXPECT_TRUE(plat::CreateFolders(dir / "x/y/z"));
  EXPECT_TRUE(plat::CreateFolder(dir / "x/y"));  // exists afterwards
  EXPECT_TRUE(plat::IsFolder(dir / "x/y/z"));
  // The length is given because the text starts with a NUL and would otherwise be empty. The other
  // two bytes are outside ASCII, so a copy that alters bytes would show.
  std::string f = dir.Write("x/f.bin", std::string("\0\x80\xff", 3));
  // An existing folder counts as success, but a plain file holding the name does not.
  EXPECT_FALSE(plat::CreateFolder(f));
  EXPECT_TRUE(plat::CopyFile(f, dir / "x/g.bin", true));
  EXPECT_EQ(qvtest::ReadAll(dir / "x/g.bin"), std::string("\0\x80\xff", 3));
  // True as the last argument refuses an existing target; false, on the next line, replaces it.
  EXPECT_FALSE(plat::CopyFile(f, dir / "x/g.bin", true));
  EXPECT_TRUE(plat::CopyFile(f, dir / "x/g.bin", false));
  EXPECT_FALSE(plat::CopyFile(dir / "none", dir / "x/h.bin", false));
  // A copy that fails for want of a source must not leave an empty target behind.
  EXPECT_FALSE(plat::PathExists(dir / "x/h.bin"));
  EXPECT_TRUE(plat::RemoveFile(dir / "X/G.BIN"));
  EXPECT_FALSE(plat::RemoveFolder(dir / "x/y"));  // not empty
  EXPECT_TRUE(plat::RemoveFolder(dir / "x/y/z"));
}

TEST(PathsTest, WritableAndProgramFolders) {
  qvtest::TempDir dir;
  std::string f = dir.Write("r.txt", "r");
  EXPECT_TRUE(plat::IsWritable(f));
  chmod(f.c_str(), 0444);
  EXPECT_FALSE(plat::IsWritable(f));
  EXPECT_FALSE(plat::IsWritable(dir / "missing"));
  EXPECT_TRUE(plat::IsFolder(plat::ExecutableFolder()));
  EXPECT_TRUE(plat::IsFolder(plat::TempFolder()));
  // The current folder belongs to the whole process, so it is noted here and put back at the end
  // for the tests that follow.
  std::string here = plat::CurrentFolder();
  EXPECT_TRUE(plat::SetCurrentFolder(dir.Path()));
  EXPECT_TRUE(plat::PathExists("R.TXT"));
  EXPECT_TRUE(plat::SetCurrentFolder(here));
}

}  // namespace
