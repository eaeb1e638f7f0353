// The run report written as a ".RUD" listing file, space- and tab-delimited.
#include "radar/ui/listings/qvradarprint.h"

#include "platform/ui/frame/docview.h"
#include "radar/radardata.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// The constructor's last argument carries the ceiling's cell count and the total. With 1000 of
// 1000 cells at 50 m resolution, the expected row shows 100.00 per cent and 1000 x 50 x 50 =
// 2,500,000 square metres, printed as 2.50 square kilometres.
TEST(RadarRunReport, ListingFileSpaceAndTabDelimited) {
  qvtest::TempDir dir;
  plat::Document doc;
  QWidget parent;
  CRadarData run(nullptr);
  run.Resolution = 50;
  run.NoOfRadars = 1;
  run.RadarEasting[0] = 412000;
  run.RadarNorthing[0] = 286500;
  run.RadarHeight[0] = 60.0f;
  run.RadarLabel[0] = "Tower";
  run.NoOfCeilings = 1;
  run.CeilingTo[0] = 60;
  run.CeilingColour[0] = 0x0000FF00u;
  CQVRadarPrint plain(&doc, &parent, &run, "R001.QVD", {{1000}, 1000});
  ASSERT_TRUE(plain.WriteListFile(dir / "R001.RUD"));
  const std::string text = qvtest::ReadAll(dir / "R001.RUD");
  // A search limited to position 0 that returns 0 means the text begins with these lines. The
  // project name is blank because the run was built without a project.
  EXPECT_EQ(text.rfind("Project name              : \r\nRadar run file            : R001.QVD\r\n\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\n    412000      286500     60.00     No    Tower\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n  0 to  60            1000      100.00         2.50\r\n"), std::string::npos) << text;

  CQVRadarPrint tabs(&doc, &parent, &run, "R001.QVD", {{1000}, 1000});
  tabs.m_bTabDelimited = true;
  tabs.m_bSplitAtBlanks = false;
  ASSERT_TRUE(tabs.WriteListFile(dir / "tabs.RUD"));
  std::istringstream lines(qvtest::ReadAll(dir / "tabs.RUD"));
  int tableLines = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("Easting") == 0 || line.find("412000") == 0) {
      ++tableLines;
      EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 4) << line;
    }
    if (line.find("0 to  60") == 0 || line.find("Total") == 0) {
      ++tableLines;
      EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;
    }
  }
  // Counting the matched lines keeps the tab checks from passing on a listing where no line
  // matched.
  EXPECT_EQ(tableLines, 4);
}

}  // namespace
