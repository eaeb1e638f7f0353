// The radar run report's lines, written out by hand from the report's formats.
#include "radar/radarreport.h"

#include "radar/radardata.h"

#include <gtest/gtest.h>

namespace {

// Fills the run with values whose printed form can be worked out by hand. The numbers differ in
// width, such as 412000 and 9000 or 286500 and 12, so that the right alignment of the columns
// shows in the expected lines.
void Fixture(CRadarData& run) {
  run.m_header.Title = "Hill radar";
  run.m_header.Author = "PK";
  run.m_header.Comment = "";
  run.m_header.TimeCreated = "10:00:00";
  run.m_header.DateCreated = "01-Jan-2026";
  run.m_header.TimeRevised = "11:30:00";
  run.m_header.DateRevised = "02-Jan-2026";
  run.m_header.Version = 3;
  run.West = 0;
  run.South = 0;
  run.East = 8000;
  run.North = 8000;
  run.Resolution = 50;
  run.HeightResolution = 50;
  run.SpecifyCircleRad = 0;
  run.UseCurvature = 1;
  run.UseRefraction = 1;
  run.RadiusKM = 6370;
  run.RefractFactor = 1.333;
  run.NoOfRadars = 2;
  run.RadarEasting[0] = 412000;
  run.RadarNorthing[0] = 286500;
  run.RadarHeight[0] = 60.0f;
  run.RadarLabel[0] = "Tower";
  run.RadarEasting[1] = 9000;
  run.RadarNorthing[1] = 12;
  run.RadarHeight[1] = 125.5f;
  // Radar 1 is left without this flag, so the ASL column shows both No and Yes.
  run.RadarAboveSeaLevel[1] = 1;
  run.RadarLabel[1] = "Mast";
  run.NoOfCeilings = 3;
  run.CeilingFrom = {0, 60, 0};
  // The third band runs from 0 to 0. The band table still lists it, but the statistics table has
  // no row for it.
  run.CeilingTo = {60, 100, 0};
  run.CeilingIntensity = {60, 25, 20};
  // Red is the lowest byte, so 0x00FFFF00 is printed as 0, 255, 255 and 0x000000FF as 255, 0, 0.
  run.CeilingColour = {0x0000FF00u, 0x00FFFF00u, 0x000000FFu};
}

// Flattens the listing items to plain strings so that a whole report can be compared at once.
// Wrapped texts and table switches become markers, which makes a line of the wrong kind fail even
// when its words are right.
std::vector<std::string> Texts(const std::vector<CListingItem>& items) {
  std::vector<std::string> out;
  for (const CListingItem& i : items) {
    switch (i.kind) {
      case CListingItem::Line: out.push_back(i.text); break;
      case CListingItem::Wrapped: out.push_back("<wrap>" + i.firstPrefix + i.text); break;
      case CListingItem::TableOn: out.push_back("<table>"); break;
      case CListingItem::TableOff: out.push_back("</table>"); break;
    }
  }
  return out;
}

TEST(RadarReport, BandRunLinesByHand) {
  CRadarData run(nullptr);
  Fixture(run);
  const std::vector<std::string> expected = {
      "Created                   : 10:00:00  01-Jan-2026",
      "Revised                   : 11:30:00  02-Jan-2026",
      "Revision                  : 3",
      "<wrap>Title                     : Hill radar",
      "Author                    : PK",
      "<wrap>Comment                   : ",
      "",
      "RADAR REGION",
      "West                      : 0",
      "South                     : 0",
      "East                      : 8000",
      "North                     : 8000",
      "Radar resolution          : 50",
      "Height resolution         : 50",
      "Display                   : Square",
      "",
      "EARTH'S RADIUS",
      "Using Earth's radius      : 6370",
      "Radar refraction          : 1.3330",
      "",
      "RADARS",
      "Number of radars          : 2",
      "",
      "<table>",
      "   Easting   |Northing   |Height   |ASL   |Name",
      "    412000|     286500|    60.00   | No   |Tower",
      "      9000|         12|   125.50   |Yes   |Mast",
      "</table>",
      "",
      "RADAR CEILINGS",
      "Number of groups          : 3",
      "",
      "<table>",
      "Group |From   |To  |Intensity  |Red|Green |Blue",
      "  1|      0|   60|      60|       0|  255|    0",
      "  2|     60|  100|      25|       0|  255|  255",
      "  3|      0|    0|      20|     255|    0|    0",
      "</table>",
      "",
      "<table>",
      "Ceiling            |Points   |Percentage |Area (sq/km)",
      "  0 to  60     |      1000|      66.67|        2.50",
      " 60 to 100     |       200|      13.33|        0.50",
      "Not displayed   |      300|      20.00|        0.75",
      "    Total       |     1500|     100.00|        3.75",
      "</table>",
  };
  // Points outside the listed bands go to "Not displayed": 1500 - 1000 - 200 = 300, which takes in
  // the 77 of the third band. A point stands for 50 m by 50 m, so 1000 points are 2.50 sq km, and
  // 1000 of 1500 is 66.67 %.
  EXPECT_EQ(Texts(RunReportBody(run, {{1000, 200, 77}, 1500})), expected);
}

TEST(RadarReport, NoResultsAndGroupsAndShapes) {
  CRadarData run(nullptr);
  Fixture(run);
  // Without results the total is 0, and the percentages must come out as 0.00 rather than from a
  // division by zero.
  std::vector<std::string> lines = Texts(RunReportBody(run, {}));
  // The last line closes the table, so the total is second from the end and this row third.
  EXPECT_EQ(lines[lines.size() - 3], "Not displayed   |        0|       0.00|        0.00");
  EXPECT_EQ(lines[lines.size() - 2], "    Total       |        0|       0.00|        0.00");
  run.SpecifyCircleRad = 1;
  run.DisplayCircleRad = 5000;
  // UseRefraction is still 1 from the fixture, yet the report says that refraction is not used:
  // switching off the curvature switches off both.
  run.UseCurvature = 0;
  lines = Texts(RunReportBody(run, {}));
  EXPECT_EQ(lines[14], "Display                   : Circular about radars, radius  5000");
  EXPECT_EQ(lines[17], "Not using Earth's curvature.");
  EXPECT_EQ(lines[18], "Not using radar refraction.");
  // Seven radars in group display: 127 groups, 64 listed in each table.
  run.NoOfRadars = 7;
  run.DisplayType = 1;
  // Builds the groups from the radar count and display type set just above, so it has to follow
  // them. Seven radars give 2^7 - 1 = 127 groups.
  run.BuildGroups();
  run.Ceiling = 150;
  run.CeilingType = 1;
  lines = Texts(RunReportBody(run, {}));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Colour >= ceiling height  : 150"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Number of groups          : 127"), lines.end());
  const auto groupHead = std::find(lines.begin(), lines.end(), "Group          |Intensity  |Red|Green |Blue");
  // Stops the test if the heading is missing, since the distance below would otherwise be counted
  // from the end of the list.
  ASSERT_NE(groupHead, lines.end());
  // The distance to the closing marker less 1 for the heading is the number of rows.
  EXPECT_EQ(std::find(groupHead, lines.end(), "</table>") - groupHead - 1, 64);
  const auto statHead = std::find(lines.begin(), lines.end(), "Group              |Points   |Percentage |Area (sq/km)");
  ASSERT_NE(statHead, lines.end());
  // The 64 listed groups are followed by "Not displayed" and "Total".
  EXPECT_EQ(std::find(statHead, lines.end(), "</table>") - statHead - 1, 66);
  // The label is padded to 16 characters before the bar.
  EXPECT_EQ(statHead[1].substr(0, 17), "1               |");
  EXPECT_EQ(RunReportHeader(run, "R001.QVD")[1], "Radar run file            : R001.QVD");
}

}  // namespace
