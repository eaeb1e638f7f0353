/*
 * Runs CFileSearch and ListFolderFiles against a small temporary folder that SetUp writes afresh
 * for each test. The folder mixes letter case, hidden names and sub-folders, so one set of files
 * serves both the file and the folder searches. Longer results are sorted before they are
 * compared, which leaves the order of the search open.
 */
#include "foundation/files/filesearch.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class FileSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("a.QVL", "x");
    dir.Write("b.qvl", "x");
    dir.Write("c.txt", "x");
    dir.Write(".hidden.qvl", "x");
    dir.Write("Maps/m.bmp", "x");
    dir.Write("Results/r.grd", "x");
    dir.Write(".git/x", "x");
  }
  qvtest::TempDir dir;
};

TEST_F(FileSearchTest, FindFilesLeavesOutFoldersAndHidden) {
  CFileSearch search;
  // The old entry must be gone after the search: a call replaces the list and does not append to
  // it.
  std::vector<std::string> list = {"stale"};
  EXPECT_EQ(search.FindFiles(dir / "*.qvl", list), 2);
  EXPECT_EQ(Sorted(list), (std::vector<std::string>{"a.QVL", "b.qvl"}));
  EXPECT_EQ(search.FindFiles(dir.Path() + "\\*", list), 3);  // either separator
  EXPECT_EQ(Sorted(list), (std::vector<std::string>{"a.QVL", "b.qvl", "c.txt"}));
  EXPECT_EQ(search.FindFiles(dir / "*.none", list), 0);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(search.FindFiles(dir / "missing/*", list), 0);
  EXPECT_EQ(Sorted(ListFolderFiles(dir.Path())),
            (std::vector<std::string>{"a.QVL", "b.qvl", "c.txt"}));
}

TEST_F(FileSearchTest, FindFoldersListsDotsAndSubFolders) {
  CFileSearch search;
  std::vector<std::string> list;
  // The two dot entries count too: ".", "..", Maps and Results make 4, while .git is left out.
  EXPECT_EQ(search.FindFolders(dir / "*", list), 4);
  EXPECT_EQ(Sorted(list), (std::vector<std::string>{".", "..", "Maps", "Results"}));
  EXPECT_EQ(search.FindFolders(dir / "m*", list), 1);
  EXPECT_EQ(list, (std::vector<std::string>{"Maps"}));
}

}  // namespace
