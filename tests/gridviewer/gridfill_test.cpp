// Filling holes of grid files from the others: the list order's precedence (a target
// already filled serves the next), the square-cell check of the first file only, the
// type check, and a failure part-way that leaves the unfilled target as it was.
#include "gridviewer/gridfill.h"

#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "tests/gridviewer/gridfixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using qvtest::GridShape;
using qvtest::MakeGrid;

std::vector<std::vector<int16_t>> Rows(const std::string& path) {
  CGridData g;
  EXPECT_TRUE(g.OpenGrid(path, {}, CDAFile::modeRead));
  std::vector<std::vector<int16_t>> rows(size_t(g.GetNy()),
                                         std::vector<int16_t>(size_t(g.GetNx())));
  for (int32_t r = 1; r <= g.GetNy(); ++r) g.ReadRow(r, rows[size_t(r - 1)].data());
  return rows;
}

// A: 2 x 2 at 10 m from (0, 0) with a hole at its first point; B: 2 x 2 at 10 m from
// (5, 5) with a hole at its first point, which lies in the middle of A's cell; C: 3 x 5
// at 10 x 5 m over (0, 0)-(20, 20), all 300 (its cells are not square).
struct ThreeGrids {
  qvtest::TempDir dir;
  std::string a, b, c;
  ThreeGrids() {
    GridShape s;
    s.type = "GTH1";
    s.noData = -999;
    a = MakeGrid<int16_t>(dir / "a.gth", s, {{-999, 100}, {100, 100}});
    s.x0 = s.y0 = 5;
    b = MakeGrid<int16_t>(dir / "b.gth", s, {{-999, 200}, {200, 200}});
    s.x0 = s.y0 = 0;
    s.dy = 5;
    c = MakeGrid<int16_t>(dir / "c.gth", s, std::vector<std::vector<int16_t>>(5, {300, 300, 300}));
  }
};

TEST(GridFill, FillAllTakesTheFilesInListOrder) {
  ThreeGrids g;
  plat::ScopedScriptedMessages messages;
  CQVGridFill fill;
  fill.m_Files = {g.a, g.b, g.c};
  fill.m_nMode = CQVGridFill::modeAll;
  ASSERT_TRUE(fill.CrossCheckFiles());
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  // A's hole: B does not reach it, C gives 300.
  EXPECT_EQ(Rows(g.a), (std::vector<std::vector<int16_t>>{{300, 100}, {100, 100}}));
  // B's hole in the middle of A's cell, from A as already filled: (300 + 3 x 100) / 4.
  // The unfilled A would have left it to C's 300.
  EXPECT_EQ(Rows(g.b), (std::vector<std::vector<int16_t>>{{150, 200}, {200, 200}}));
  EXPECT_EQ(Rows(g.c), std::vector<std::vector<int16_t>>(5, {300, 300, 300}));
}

TEST(GridFill, FillFirstChangesOnlyTheFirst) {
  ThreeGrids g;
  plat::ScopedScriptedMessages messages;
  CQVGridFill fill;
  fill.m_Files = {g.a, g.b, g.c};
  const std::string b = qvtest::ReadAll(g.b);
  ASSERT_TRUE(fill.CrossCheckFiles());
  EXPECT_EQ(Rows(g.a)[0][0], 300);
  EXPECT_EQ(qvtest::ReadAll(g.b), b);
}

TEST(GridFill, ChecksRefuseBeforeAnythingChanges) {
  ThreeGrids g;
  GridShape rough;
  rough.type = "GTR1";
  const std::string r = MakeGrid<int16_t>(g.dir / "r.gtr", rough, {{1, 2}, {3, 4}});
  const struct {
    const char* name;
    std::vector<std::string> files;
    std::string message;  // the start of the one message
  } cases[] = {
      {"first file's cells not square",
       {g.c, g.a},
       "File : " + g.c +
           "\n\nGrid spacing is 5.00 x 10.00\n\nIt must be the same in both "
           "directions."},
      {"roughness among heights", {g.a, r}, ""},
      {"missing file", {g.a, g.dir / "none.gth"}, ""},
  };
  const std::string a = qvtest::ReadAll(g.a);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ScopedScriptedMessages messages;
    CQVGridFill fill;
    fill.m_Files = c.files;
    fill.m_nMode = CQVGridFill::modeAll;
    EXPECT_FALSE(fill.CrossCheckFiles());
    ASSERT_EQ(messages->Texts().size(), 1u);
    if (!c.message.empty()) {
      EXPECT_EQ(messages->Texts()[0], c.message);
    } else {
      EXPECT_NE(messages->Texts()[0].find("CQVGridFillDlg::CrossCheckFiles()"), std::string::npos)
          << messages->Texts()[0];
    }
    EXPECT_EQ(qvtest::ReadAll(g.a), a);
  }
}

TEST(GridFill, AFailurePartWayKeepsWhatWasFilledAndLeavesTheRest) {
  ThreeGrids g;
  plat::ScopedScriptedMessages messages;
  const std::string b = qvtest::ReadAll(g.b);
  ::chmod(g.b.c_str(), 0444);
  CQVGridFill fill;
  fill.m_Files = {g.a, g.b, g.c};
  fill.m_nMode = CQVGridFill::modeAll;
  EXPECT_FALSE(fill.CrossCheckFiles());
  ::chmod(g.b.c_str(), 0644);
  EXPECT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(Rows(g.a)[0][0], 300);
  EXPECT_EQ(qvtest::ReadAll(g.b), b);
}

}  // namespace
