/*
 * Runs SaveGridLevel on real files in a temporary folder. TwoLevelGrid writes a small grid of
 * known values, then one test replaces a level and reads both levels back, and the other makes
 * calls that must be refused. Names and Bytes look at the folder and the raw file instead of going
 * through CGridData, so a leftover working file or a single changed byte is noticed too.
 */
#include "terrain/grids/gridlevelsave.h"

#include "terrain/grids/griddata.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// 4 x 3 int16 points on two levels: 100 x level + 10 x row + column.
std::string TwoLevelGrid(const qvtest::TempDir& dir) {
  const std::string path = dir / "two.gth";
  CGridData g;
  EXPECT_TRUE(g.CreateGrid(path, "GTH1", 2, 4, 3, 2));
  EXPECT_TRUE(g.SetXYZGrid(0, 0, 1, 30, 20, 2, 10, 10, 1, 4, 3, 2, 1));
  std::vector<int16_t> row(4);
  for (int32_t level = 1; level <= 2; ++level) {
    g.SetLevel(level);
    for (int32_t r = 1; r <= 3; ++r) {
      // Each value tells its own place, so a mixed-up level, row or column shows: level 2, row 3,
      // column 1 holds 231. Levels and rows count from 1, columns from 0.
      for (int32_t c = 0; c < 4; ++c) row[size_t(c)] = static_cast<int16_t>(100 * level + 10 * r + c);
      EXPECT_TRUE(g.WriteRow(r, row.data()));
    }
  }
  EXPECT_TRUE(g.CloseGrid(true));
  return path;
}

// The names in the grid's folder: the grid alone once a rewrite is over.
std::vector<std::string> Names(const qvtest::TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename());
  return names;
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SaveGridLevel, WritesOneLevelAndKeepsTheOther) {
  qvtest::TempDir dir;
  const std::string path = TwoLevelGrid(dir);
  // The value -5 occurs nowhere in the source grid, so a point of level 1 that was not rewritten
  // cannot pass.
  std::vector<std::vector<int16_t>> rows(3, std::vector<int16_t>(4, -5));
  const void* table[3] = {rows[0].data(), rows[1].data(), rows[2].data()};
  ASSERT_TRUE(SaveGridLevel(path, 1, 3, table));
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, {}, CDAFile::modeRead));
  std::vector<int16_t> row(4);
  for (int32_t level = 1; level <= 2; ++level) {
    g.SetLevel(level);
    for (int32_t r = 1; r <= 3; ++r) {
      ASSERT_EQ(g.ReadRow(r, row.data()), 4);
      for (int32_t c = 0; c < 4; ++c)
        EXPECT_EQ(row[size_t(c)], level == 1 ? -5 : 200 + 10 * r + c) << level << " " << r;
    }
  }
  g.DiscardGrid();
  EXPECT_EQ(Names(dir), std::vector<std::string>{"two.gth"});
}

TEST(SaveGridLevel, AnyFailureLeavesTheFileByteForByte) {
  qvtest::TempDir dir;
  const std::string path = TwoLevelGrid(dir);
  const std::string before = Bytes(path);
  std::vector<int16_t> row(4, 1);
  // The gap is in the middle, so a usable first row comes before the failure and must still not
  // reach the file.
  const void* missingRow[3] = {row.data(), nullptr, row.data()};
  const void* full[3] = {row.data(), row.data(), row.data()};
  struct Case {
    const char* what;
    int32_t count;
    const void* const* rows;
  } cases[] = {{"a row that is not there", 3, missingRow},
               {"fewer rows than the grid", 2, full},
               {"no rows", 3, nullptr}};
  for (const Case& c : cases) {
    EXPECT_FALSE(SaveGridLevel(path, 2, c.count, c.rows)) << c.what;
    EXPECT_EQ(Bytes(path), before) << c.what;
    EXPECT_EQ(Names(dir), std::vector<std::string>{"two.gth"}) << c.what;
  }
  // A read-only file is refused: the rename would otherwise replace it.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  // The rows and the count are valid here, which leaves the file's permissions as the only reason
  // to refuse.
  EXPECT_FALSE(SaveGridLevel(path, 2, 3, full));
  EXPECT_EQ(Bytes(path), before);
  EXPECT_FALSE(SaveGridLevel(dir / "missing.gth", 1, 3, full));
}

}  // namespace
