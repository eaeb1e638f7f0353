// The run's listing rows: radars, bands, groups and the point statistics.
#include "radar/radarstatistics.h"

#include "radar/radardata.h"

#include <gtest/gtest.h>

namespace {

TEST(RadarStatistics, BandsWithAreasInReals) {
  CRadarData run(nullptr);
  run.Resolution = 50;
  run.NoOfCeilings = 3;
  run.CeilingFrom = {0, 60, 100};
  run.CeilingTo = {60, 100, 0};
  run.CeilingIntensity = {60, 25, 20};
  run.CeilingColour = {0x0000FF00u, 0x00FFFF00u, 0x000000FFu};
  // A band from 100 to 0 still gets a row here, unlike in the band list below. "Not displayed" is
  // the rest, 1500 - 1207 = 293. At 50 m a point covers 2500 square metres, so 7 points are 0.0175
  // sq km, shown as 0.02.
  const CRadarRows stats = StatisticsRows(run, {{1000, 200, 7}, 1500});
  const CRadarRows expected = {
      {"0 to 60", "1000", "66.67", "2.50"},   {"60 to 100", "200", "13.33", "0.50"},
      {"100 to 0", "7", "0.47", "0.02"},      {"Not displayed", "293", "19.53", "0.73"},
      {"Total", "1500", "100.00", "3.75"},
  };
  EXPECT_EQ(stats, expected);
  // The band list stops at the first band without a To.
  EXPECT_EQ(BandListRows(run), (CRadarRows{{"1", "0", "60", "60", "0", "255", "0"},
                                           {"2", "60", "100", "25", "0", "255", "255"}}));
}

TEST(RadarStatistics, RunWithoutResultsListsZeros) {
  CRadarData run(nullptr);
  run.Resolution = 50;
  run.NoOfCeilings = 1;
  run.CeilingTo[0] = 60;
  const CRadarRows stats = StatisticsRows(run, {});
  // One band, "Not displayed" and "Total". The rows are kept without results, but with no bands at
  // all even the total is left out.
  ASSERT_EQ(stats.size(), 3u);
  for (const auto& row : stats) {
    EXPECT_EQ(row[1], "0");
    EXPECT_EQ(row[2], "0.00");
    EXPECT_EQ(row[3], "0.00");
  }
  run.NoOfCeilings = 0;
  EXPECT_TRUE(StatisticsRows(run, {}).empty());
}

TEST(RadarStatistics, GroupsListAtMostSixtyFour) {
  CRadarData run(nullptr);
  // At 100 m a point covers 0.01 sq km, so the 200 points of the total row make 2.00.
  run.Resolution = 100;
  run.NoOfRadars = 7;  // 127 groups
  run.DisplayType = 1;
  for (int k = 0; k < 7; ++k) {
    run.RadarEasting[k] = 1000 * k;
    run.RadarHeight[k] = 30.5f;
    run.RadarLabel[k] = "R" + std::to_string(k);
  }
  run.BuildGroups();
  ASSERT_EQ(run.m_GroupList.GetGroupCount(), 127);
  CRadarPointCounts points;
  // One point in each group, so the points of the unlisted groups can be counted by hand.
  points.counts.assign(127, 1);
  points.total = 200;
  const CRadarRows stats = StatisticsRows(run, points);
  ASSERT_EQ(stats.size(), 66u);
  EXPECT_EQ(stats[64][0], "Not displayed");
  EXPECT_EQ(stats[64][1], "136");  // 63 groups beyond the list and 73 points outside any
  EXPECT_EQ(stats[65], (std::vector<std::string>{"Total", "200", "100.00", "2.00"}));
  EXPECT_EQ(stats[0][0].find(' '), std::string::npos);
  EXPECT_EQ(GroupListRows(run).size(), 64u);
  const CRadarRows radars = RadarListRows(run);
  ASSERT_EQ(radars.size(), 7u);
  // Radars are numbered from 1, so row 2 is radar 3, at 1000 * 2 metres east.
  EXPECT_EQ(radars[2], (std::vector<std::string>{"3", "2000", "0", "30.50", "No", "R2"}));
}

}  // namespace

TEST(RadarStatistics, ReportExpectsLinesForItsPageCount) {
  CRadarData run(nullptr);
  run.NoOfRadars = 3;
  run.NoOfCeilings = 3;
  run.CeilingTo = {60, 100, 0};  // two listed bands
  // Empty texts count one line each.
  EXPECT_EQ(RunReportExpectedLines(run), 3 + 2 * 2 + 1 + 1 + 32);
  run.m_header.Title = "First\r\nSecond";
  run.m_header.Comment = std::string(70, 'x');  // wraps at 60 characters
  // The line break makes the title two lines, and 70 characters at 60 to a line make the comment
  // two.
  EXPECT_EQ(RunReportExpectedLines(run), 3 + 2 * 2 + 2 + 2 + 32);
  run.DisplayType = 1;  // three radars: seven groups, and one more line
  run.BuildGroups();
  ASSERT_EQ(run.m_GroupList.GetGroupCount(), 7);
  // In group display the seven groups take the place of the two bands and also count twice.
  EXPECT_EQ(RunReportExpectedLines(run), 3 + 2 * 7 + 2 + 2 + 32 + 1);
}
