/*
 * Turns frequency tables into wind roses and checks the sectors, speed bins, hours and mean
 * speeds. A definition and a text give a table, BuildTableRose fills a rose from it, and
 * ConvertTableToRose does the same from a file and saves the result. Hours are scaled to a year of
 * 8760, while sector frequencies remain shares of the table's own total. Tables without any hours
 * are refused, and a failed conversion leaves an earlier output file as it was.
 */
#include "datadocs/timeseries/tablerose.h"

#include "datadocs/timeseries/mcptabledata.h"
#include "datadocs/timeseries/tabledefinition.h"
#include "datadocs/settings/qvrosedata.h"
#include "foundation/weibull.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

namespace {

// A table read from text with one sample per row.
void ReadTable(CQVMcpTableData& t, const std::string& text) {
  // ASSERT_TRUE returns from the function it stands in, which must therefore be void. A failed
  // read ends this helper but not the test that called it.
  std::istringstream in(text);
  ASSERT_TRUE(t.Open(in, "T.TXT", 0));
}

TEST(TableToRose, SectorsAndBinsFollowTheOrientationAndUnits) {
  CTableDefinition d;
  d.General.NoOfParameters = 12;
  d.Orientation.DirMinimum = 0;
  d.Orientation.DirLocation = 1;
  d.Units.UnitsVel = 1;  // knots
  CQVMcpTableData t(&d);
  // Twelve columns are the sectors and two rows the speed bins. The entries add up to 12 + 3 = 15,
  // the divisor in the checks below.
  ReadTable(t, "1 1 1 1 1 1 1 1 1 1 1 1\n0 0 0 0 0 0 0 0 0 0 0 3\n");
  CQVRoseData rose(nullptr);
  std::string error;
  ASSERT_TRUE(BuildTableRose(d, t, CTableRoseSettings(), rose, &error)) << error;
  ASSERT_EQ(rose.NoOfSectors, 12);
  // With location 1 the minimum is the centre of the first sector, so a sector 30 degrees wide
  // starts at 0 - 15.
  EXPECT_FLOAT_EQ(rose.m_sectorStart[0], -15);
  EXPECT_FLOAT_EQ(rose.m_sectorEnd[0], 15);
  EXPECT_FLOAT_EQ(rose.m_sectorStart[1], 15);
  ASSERT_EQ(rose.NoOfWindSpeeds, 2);
  // The second bin starts at 1 knot, which is 0.5144 m/s.
  EXPECT_FLOAT_EQ(rose.m_binSpeed[1], 0.5144f);
  EXPECT_EQ(rose.BinPosition, 2);
  EXPECT_EQ(rose.DistributionType, 3);
  EXPECT_EQ(rose.GetRoseLayout(), 3);
  // Bin centres half a bin above the bin starts: 0.2572 and 0.7716 m/s.
  EXPECT_NEAR(rose.m_meanSpeed[0], 0.2572, 1e-6);
  EXPECT_NEAR(rose.m_meanSpeed[11], (0.2572 + 3 * 0.7716) / 4, 1e-6);
  EXPECT_NEAR(rose.m_frequency[11], 4.0 / 15, 1e-7);
  // The cell's 3 of 15 hours become 3 x 8760 / 15 = 1752 hours in the year.
  EXPECT_NEAR(rose.TableValue(11, 1), 3 * 8760.0 / 15, 1e-3);

  // Rows as directions: each row a sector, each column a speed bin.
  CTableDefinition r = d;
  r.Orientation.DirAlongCols = 1;
  r.General.NoOfParameters = 3;
  r.Orientation.DirLocation = 0;
  r.Orientation.VelLocation = 1;
  CQVMcpTableData rt(&r);
  ReadTable(rt, "1 2 3\n4 5 6\n");
  CQVRoseData rrose(nullptr);
  ASSERT_TRUE(BuildTableRose(r, rt, CTableRoseSettings(), rrose, &error));
  EXPECT_EQ(rrose.NoOfSectors, 2);
  EXPECT_EQ(rrose.NoOfWindSpeeds, 3);
  // The two rows share the circle at 180 degrees each, although the definition still says 30. With
  // location 0 the minimum is the start of the first sector, so the second starts at 180.
  EXPECT_FLOAT_EQ(rrose.m_sectorStart[1], 180);
  EXPECT_NEAR(rrose.TableValue(1, 2), 6 * 8760.0 / 21, 1e-3);
  EXPECT_EQ(rrose.BinPosition, 1);
}

// Hours with calms and percentages below and above 100: the table is scaled to the year,
// and the frequencies stay shares of the table.
TEST(TableToRose, YearScalingOfHoursAndPercentages) {
  struct Case {
    int32_t units;
    float calms;
    float each;  // every entry of a 4-sector, 2-bin table
    double tableFactor, meanFactor;
  };
  // Eight equal entries per case. 8000 hours and 760 calms fill the year, so the table stays and
  // the mean drops by the calms; 800 hours are stretched by 10.95. Percentages adding up to 98
  // take 87.6 hours each, and the missing 2 lower the mean like calms; a sum of 102 is brought
  // back to 100 and leaves the mean alone.
  for (const Case& c : {Case{0, 760, 1000, 1.0, 8000.0 / 8760}, Case{0, 0, 100, 8760.0 / 800, 1},
                        Case{1, 0, 12.25f, 87.6, 0.98}, Case{1, 0, 12.75f, 8760.0 / 102, 1}}) {
    CTableDefinition d;
    d.General.NoOfParameters = 4;
    d.Orientation.DirBinWidth = 90;
    d.Units.UnitsData = c.units;
    d.Units.NoOfCalms = c.calms;
    CQVMcpTableData t(&d);
    const std::string row = std::to_string(c.each) + " " + std::to_string(c.each) + " " +
                            std::to_string(c.each) + " " + std::to_string(c.each) + "\n";
    ReadTable(t, row + row);
    CQVRoseData rose(nullptr);
    std::string error;
    ASSERT_TRUE(BuildTableRose(d, t, CTableRoseSettings(), rose, &error));
    for (int32_t s = 0; s < 4; ++s) {
      EXPECT_NEAR(rose.m_frequency[s], 0.25, 1e-7);
      EXPECT_NEAR(rose.TableValue(s, 0), c.each * c.tableFactor, 1e-3) << c.units << c.each;
      // Bin centres 0.5 and 1.5 m/s, equal hours: a mean of 1 before the calms.
      EXPECT_NEAR(rose.m_meanSpeed[s], c.meanFactor, 1e-6) << c.units << c.each;
      const double k = rose.m_weibullShape[s];
      // The mean of a Weibull distribution is scale x Gamma(1 + 1 / k). The shape is taken from
      // the rose itself, so this checks that scale and shape agree with the mean, not the shape's
      // own value.
      EXPECT_NEAR(rose.m_weibullScale[s], rose.m_meanSpeed[s] / GammaFunction(1 + 1 / k), 1e-5);
    }
  }
}

TEST(TableToRose, TitleProfileHeightAndEmptyTables) {
  CTableDefinition d;
  d.General.NoOfHeaders = 1;
  d.General.LineTitle = 1;
  d.General.NoOfParameters = 2;
  d.Orientation.DirBinWidth = 180;
  CQVMcpTableData t(&d);
  ReadTable(t, "Mast hours\n6 3\n");
  CTableRoseSettings s;
  s.Profile = 1;
  s.Z0 = 0.03f;
  s.AnemometerHeight = 80;
  s.Turbulence = 12;
  CQVRoseData rose(nullptr);
  std::string error;
  ASSERT_TRUE(BuildTableRose(d, t, s, rose, &error));
  // No title was set, so the table's title line is used. The settings are left unchanged, as the
  // next check shows.
  EXPECT_EQ(rose.m_header.Title, "Mast hours");
  EXPECT_TRUE(s.Title.empty());
  EXPECT_EQ(rose.ProfileType, 2);
  EXPECT_FLOAT_EQ(rose.m_z0[1], 0.03f);
  EXPECT_FLOAT_EQ(rose.ReferenceHeight, 80);
  // Turbulence is entered in percent and stored as a fraction: 12 becomes 0.12.
  EXPECT_FLOAT_EQ(rose.m_turbulence[0], 0.12f);
  EXPECT_EQ(rose.HoursInYear, 8760);
  s.Title = "Page title";
  s.Profile = 0;
  // The same rose is filled again, so the title and profile type of the first build must be
  // replaced.
  ASSERT_TRUE(BuildTableRose(d, t, s, rose, &error));
  EXPECT_EQ(rose.m_header.Title, "Page title");
  EXPECT_EQ(rose.ProfileType, 1);

  CQVMcpTableData zeros(&d);
  ReadTable(zeros, "title\n0 0\n");
  // The header line is skipped and a row of zeros remains. Its total is 0, so no shares can be
  // formed, and the build fails just as it does below for a table without rows.
  EXPECT_FALSE(BuildTableRose(d, zeros, s, rose, &error));
  CQVMcpTableData empty(&d);
  ReadTable(empty, "title\n");
  EXPECT_FALSE(BuildTableRose(d, empty, s, rose, &error));
}

TEST(TableToRose, ConversionSavesARoseOrWritesNothing) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CTableSheetData sheet;
  sheet.Definition.General.NoOfParameters = 2;
  sheet.Definition.Orientation.DirBinWidth = 180;
  sheet.TableFile = dir.Write("T.TXT", "5 1\r\n3 2\r\n");
  CTableRoseSettings s;
  s.OutputFile = dir / "T.QVR";
  std::string summary;
  ASSERT_TRUE(ConvertTableToRose(sheet, s, &summary));
  EXPECT_EQ(summary, "The file has been converted.\n\n");
  EXPECT_TRUE(messages->Messages().empty());
  CQVRoseData back(nullptr);
  ASSERT_TRUE(back.OnOpenDocument(s.OutputFile));
  EXPECT_EQ(back.NoOfSectors, 2);
  EXPECT_EQ(back.NoOfWindSpeeds, 2);
  // 5 of the table's 11 hours become about 3981.8 in the year. The tolerance is wider than for a
  // rose in memory because the value has been through the file.
  EXPECT_NEAR(back.TableValue(0, 0), 5 * 8760.0 / 11, 0.01);
  EXPECT_TRUE(messages->Messages().empty());
  // Kept to show that the failures below do not touch the rose already saved.
  const std::string earlier = qvtest::ReadAll(s.OutputFile);

  // The table gone before Convert, an output folder that does not exist, a read-only rose.
  std::filesystem::remove(sheet.TableFile);
  EXPECT_FALSE(ConvertTableToRose(sheet, s, &summary));
  EXPECT_EQ(summary.substr(0, 34), "The file has not been converted.\n\n");
  EXPECT_EQ(qvtest::ReadAll(s.OutputFile), earlier);
  sheet.TableFile = dir.Write("T.TXT", "1 1\r\n");
  // A copy, so that the later read-only case still points at the existing rose.
  CTableRoseSettings nowhere = s;
  nowhere.OutputFile = dir / "missing/T.QVR";
  EXPECT_FALSE(ConvertTableToRose(sheet, nowhere, &summary));
  EXPECT_EQ(summary.substr(0, 34), "The file has not been converted.\n\n");
  EXPECT_FALSE(std::filesystem::exists(nowhere.OutputFile));
  // This replaces all permission bits, leaving the file readable but not writable by its owner.
  // The table is valid again by now, so only the output can make the conversion fail.
  std::filesystem::permissions(s.OutputFile, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::group_read);
  EXPECT_FALSE(ConvertTableToRose(sheet, s, &summary));
  EXPECT_EQ(qvtest::ReadAll(s.OutputFile), earlier);
}

}  // namespace
