// The turbine ceiling list and listing lines, written out by hand from their formats.
#include "radar/turbineceilings.h"

#include "radar/radardata.h"

#include <gtest/gtest.h>

namespace {

// The listed height is the fourth value plus half the fifth: 80 + 90 / 2 = 125 and 100 + 120 / 2 =
// 160. The two -1 values of turbine 3 give a height of 0.
const std::vector<CTurbineAtRadar> kTurbines = {
    {1, 1000, 2000, 80.0, 90.0}, {2, 1500, 2500, 100.0, 120.0}, {3, 9000, 9000, -1.0, -1.0}};

TEST(TurbineCeilings, ListRowsAbsoluteAndRelative) {
  // Two radars: turbine 1 sees both, turbine 2 only the second, turbine 3 none.
  const std::vector<int32_t> ceilings = {1500, 1205, kNoCeiling, 2000, kNoCeiling, kNoCeiling};
  EXPECT_EQ(TurbineCeilingRows(kTurbines, ceilings, 2, false),
            (CRadarRows{{"1", "1000", "2000", "125.00", "120.5", "150.0", "120.5"},
                        {"2", "1500", "2500", "160.00", "200.0", "None", "200.0"},
                        {"3", "9000", "9000", "0.00", "None", "None", "None"}}));
  // Below the tip a relative ceiling is negative.
  const CRadarRows relative = TurbineCeilingRows(kTurbines, {1000, 1205, kNoCeiling, 2000, kNoCeiling, kNoCeiling}, 2, true);
  // 1000 tenths are 100 m, and 100 - 125 = -25. The second radar gives 120.5 - 125 = -4.5, so the
  // minimum is also -25.
  EXPECT_EQ(relative[0][4], "-25.0");
  EXPECT_EQ(relative[0][5], "-25.0");
  EXPECT_EQ(relative[1][4], "40.0");
  // One radar: the Ceiling column alone.
  EXPECT_EQ(TurbineCeilingRows({kTurbines[0]}, {1500}, 1, false),
            (CRadarRows{{"1", "1000", "2000", "125.00", "150.0"}}));
}

TEST(TurbineCeilings, ListingLinesByHand) {
  CRadarData run(nullptr);
  run.NoOfRadars = 2;
  run.m_header.Version = 2;
  const std::vector<CListingItem> body =
      TurbineListingBody(run, kTurbines, {1500, 1205, kNoCeiling, 2000, kNoCeiling, kNoCeiling}, false);
  std::vector<std::string> table;
  bool in = false;
  // Keeps the lines between the table switches, which leaves the two heading lines and the three
  // turbines.
  for (const CListingItem& i : body) {
    if (i.kind == CListingItem::TableOn) in = true;
    else if (i.kind == CListingItem::TableOff) in = false;
    else if (in) table.push_back(i.text);
  }
  EXPECT_EQ(table, (std::vector<std::string>{
                       " ID |Easting|Northing|Height| Ceiling| Ceiling| Ceiling",
                       "    |       |        |      | Minimum|Radar  1|Radar  2",
                       "  1|    1000|    2000| 125.0|   120.5|   150.0|   120.5",
                       "  2|    1500|    2500| 160.0|   200.0|    None|   200.0",
                       "  3|    9000|    9000|   0.0|    None|    None|    None",
                   }));
  EXPECT_EQ(body[2].text, "Revision           : 2");
  // The false passed above selects this wording, for ceilings that are not taken relative to the
  // turbines' tips.
  EXPECT_EQ(body[9].text, "Ceilings height is relative to ground height.");
  EXPECT_EQ(TurbineListingHeader(run, "R001.QVD", "L.QVL")[2], "Layout name        : L.QVL");
}

}  // namespace
