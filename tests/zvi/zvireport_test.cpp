// The visibility counts over result grids and the run report's lines.
#include "zvi/zvireport.h"

#include "tests/zvi/zvifixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A run of 50 m cells whose display square covers a grid of 5 x 5 cells.
std::unique_ptr<CZVIData> SmallRun() {
  // The run has no project; the counts and the report body are made from the run's own fields.
  auto run = std::make_unique<CZVIData>(nullptr);
  run->Resolution = 50;
  run->Radius = 100;  // b = 201 / 50 + 1 = 5
  run->Shape = 0;
  run->NoOfGroups = 3;
  // Each group is first value, last value, intensity and colour, with red in the low byte:
  // 0x0000FF is reported as red 255. The second and third groups overlap at the value 2 on
  // purpose.
  run->Groups[0] = {0, 0, 100, 0x0000FF};
  run->Groups[1] = {1, 2, 100, 0x00FF00};
  run->Groups[2] = {2, 5, 50, 0xFF0000};
  run->Farms.resize(1);
  return run;
}

std::vector<int16_t> Cells(std::initializer_list<int16_t> v) { return v; }

TEST(ZviVisibility, CountsByGroupRegionAndShape) {
  auto run = SmallRun();
  // The grid holds twelve 0s, three 1s, four 2s, two 3s and one each of 4, 5, 6 and 9. Group 1 to
  // 2 gets 3 + 4 = 7 and group 2 to 5 gets 4 + 2 + 1 + 1 = 8. The 6 and the 9 fall in no group but
  // still count in the total.
  const std::vector<int16_t> grid = Cells({0, 1, 2, 3, 0,  //
                                           1, 2, 2, 9, 0,  //
                                           0, 0, 5, 0, 0,  //
                                           3, 1, 0, 2, 6,  //
                                           0, 0, 0, 0, 4});
  CZVIVisibility v = CountZVIVisibility(*run, 5, 5, grid);
  EXPECT_EQ(v.total, 25);
  // Values of 0 are the first group's (its To is 0), not "0 not counted".
  EXPECT_EQ(v.counts, (std::vector<int64_t>{12, 7, 8}));  // a 2 counts in both later groups
  EXPECT_EQ(v.zero, 0);

  // The twelve 0s now belong to no group and move to the zero count, while the first group takes
  // the three 1s.
  run->Groups[0] = {1, 1, 100, 0};  // the first group no longer holds 0
  v = CountZVIVisibility(*run, 5, 5, grid);
  EXPECT_EQ(v.zero, 12);
  EXPECT_EQ(v.counts[0], 3);

  // A circle of b = 5 cells: c = 6, the four corners and their neighbours stay outside.
  run->Shape = 1;
  v = CountZVIVisibility(*run, 5, 5, grid);
  EXPECT_EQ(v.total, 21);
  // A smaller square: radius 50 gives b = 3, the centre 3 x 3 cells.
  run->Shape = 0;
  // By the same sum as in SmallRun, 101 / 50 + 1 = 3 in whole numbers.
  run->Radius = 50;
  v = CountZVIVisibility(*run, 5, 5, grid);
  EXPECT_EQ(v.total, 9);
  // No resolution: nothing counted, never a division by zero.
  run->Resolution = 0;
  EXPECT_EQ(CountZVIVisibility(*run, 5, 5, grid).total, 0);
}

// In this mode a cell's value is a mask of the farms seen from it, matched exactly: the cell of 3
// counts for the pair 1+2 only, not for farm 1 or farm 2 as well.
TEST(ZviVisibility, GroupDisplayCountsMasks) {
  auto run = SmallRun();
  run->Mode = 1;
  run->DisplayType = 1;
  run->Farms.resize(2);
  // The groups come from the display list, so it is built after the farms are resized and before
  // anything is counted.
  run->m_DisplayList.Build();
  ASSERT_EQ(run->m_DisplayList.GetGroupCount(), 3);
  const CZVIVisibility v = CountZVIVisibility(*run, 2, 2, Cells({1, 2, 3, 0}));
  // Groups are 1, 2 and 1+2 (masks 1, 2, 3).
  EXPECT_EQ(v.counts, (std::vector<int64_t>{1, 1, 1}));
  EXPECT_EQ(v.zero, 1);
  EXPECT_EQ(ZVIGroupName(*run, 2), "1+2");
}

// Keeps the text of the line items only, so that other kinds of listing item do not disturb the
// comparisons.
std::vector<std::string> Lines(const std::vector<CListingItem>& items) {
  std::vector<std::string> out;
  for (const CListingItem& i : items)
    if (i.kind == CListingItem::Line) out.push_back(i.text);
  return out;
}

// The lines from the given heading to the end; empty when the heading is not there.
std::vector<std::string> From(const std::vector<std::string>& lines, const std::string& first) {
  const auto at = std::find(lines.begin(), lines.end(), first);
  return {at, lines.end()};
}

TEST(ZviReport, LinesOfASingleRun) {
  auto run = SmallRun();
  run->Farms[0].LayoutFile = "wf1.qvl";
  run->Farms[0].UseSpecifiedGeom = 1;
  run->Farms[0].TurbineHuhHeight = 80;
  run->Farms[0].TurbineDiameter = 90;
  run->TowerPoint = 2, run->TowerPtMtr = 2.5f;
  CZVIVisibility v;
  // These counts are set by hand so that overlapping groups exceed the total: 400 - 100 - (40 +
  // 200 + 100) = -40 not displayed. A 50 m cell is 0.0025 sq km, so 40 points are 10% of 400 and
  // 0.10 sq km.
  v.total = 400, v.zero = 100, v.counts = {40, 200, 100};
  const std::vector<std::string> lines = Lines(SightReportBody(*run, v));
  // The display region keeps the run's stored edges, 0 to 8000; the radius of 100 does not change
  // them.
  EXPECT_EQ(From(lines, "GENERAL"),
            (std::vector<std::string>{
                "GENERAL", "Calculation               : Single wind farm",
                "Counting method           : 1 for each turbine visible (1 point per turbine)",
                "Visible point             : Nacelle", "Tower point               : 2.50",
                "View height               : 2.0", "", "ZVI REGION",
                "ZVI centre - east         : 4000", "ZVI centre - north        : 4000",
                "ZVI radius                : 100", "ZVI resolution            : 50", "",
                "EARTH'S RADIUS", "Using Earth's radius      : 6370", "Not using atmospheric refraction.", "",
                "DISPLAY REGION", "Display shape             : Square", "West                      : 0",
                "South                     : 0", "East                      : 8000",
                "North                     : 8000", "", "WIND FARM LAYOUTS",
                "Number of wind farms      : 1", "", "Hub Height  |Diameter   |Wind Farm Layout File",
                "   80.00|       90.00   |wf1.qvl", "", "GROUPING", "Number of groups          : 3", "",
                "Group |First |Last |Intensity  |Red|Green |Blue",
                "  1|      0|    0|     100|     255|    0|    0",
                "  2|      1|    2|     100|       0|  255|    0",
                "  3|      2|    5|      50|       0|    0|  255", "", "VISIBILITY", "",
                "Visibility         |Points   |Percentage |Area (sq/km)",
                "  0 to   0     |        40|      10.00|        0.10",
                "  1 to   2     |       200|      50.00|        0.50",
                "  2 to   5     |       100|      25.00|        0.25",
                "0 not counted   |      100|      25.00|        0.25",
                "Not displayed   |      -40|     -10.00|       -0.10",
                "    Total       |      400|     100.00|        1.00"}));
  EXPECT_EQ(SightReportHeader(*run, "R1.QVZ"),
            (std::vector<std::string>{"Project name              : ", "ZVI run file              : R1.QVZ", ""}));
  // Empty title and comment count one line each; 3 groups listed.
  EXPECT_EQ(SightReportExpectedLines(*run), 1 + 6 + 1 + 1 + 45);

  // Without groups: the heading, no rows.
  run->NoOfGroups = 0;
  // With no groups even the closing rows for zero, not displayed and total are left out.
  const std::vector<std::string> none = Lines(SightReportBody(*run, CountZVIVisibility(*run, 0, 0, {})));
  EXPECT_EQ(none.back(), "Visibility         |Points   |Percentage |Area (sq/km)");
}

TEST(ZviReport, SevenWindFarmsListSixtyFourGroups) {
  auto run = SmallRun();
  run->Mode = 1;
  run->DisplayType = 3;
  // Seven farms give 2^7 - 1 = 127 combinations, more than the 64 the report lists.
  run->Farms.resize(7);
  run->m_DisplayList.Build();
  ASSERT_EQ(run->m_DisplayList.GetGroupCount(), 127);
  CZVIVisibility v;
  // One cell for each of 127 groups and 10 zeros leave 63 cells of the 200 in no group. Not
  // displayed is therefore 200 - 10 - 64 = 126: those 63 and the 63 of the unlisted groups.
  v.total = 200, v.zero = 10;
  v.counts.assign(127, 1);
  const std::vector<std::string> lines = Lines(SightReportBody(*run, v));
  const std::vector<std::string> vis = From(lines, "VISIBILITY (Only counting where main wind farm is visible)");
  // Three heading lines, the 64 listed groups, then the zero, not displayed and total rows; index
  // 68 is the middle one of these.
  ASSERT_EQ(vis.size(), 3u + 64 + 3);
  EXPECT_EQ(vis[3], "1               |        1|       0.50|        0.00");
  // The 63 unlisted groups' cells are not displayed.
  EXPECT_EQ(vis[68], "Not displayed   |      126|      63.00|        0.32");
  // The heading gives the full number of groups although only 64 are listed.
  EXPECT_EQ(From(lines, "WIND FARM GROUPS")[1], "Number of groups          : 127");
  EXPECT_EQ(ListedGroupCount(*run), 64);
}

}  // namespace
