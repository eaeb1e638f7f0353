/*
 * Opens and saves CQVProject files in formats 5, 4 and 3 and checks text, members and the messages
 * shown on the way. Files are either saved by a project or assembled from header, general section
 * and the sections a test is about. Scripted messages stand in for dialogs: answers are queued
 * before the call that asks, and the texts are compared afterwards. Further tests cover limits on
 * values read, the search for resource files and the working copy.
 */
#include "datadocs/project/qvproject.h"
#include "datadocs/project/qvprojectexc.h"

#include "foundation/errors/errorlist.h"
#include "platform/paths.h"
#include "tests/datadocs/docfixture.h"
#include "tests/datadocs/streamio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

using ddtest::Key;
using ddtest::Body;
using ddtest::Lines;

namespace {


// Returns up to count lines starting at the tag, fewer when the text ends first, and an empty
// vector when the tag is absent. Callers that index into the result rely on the tag being there.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& tag,
                                 size_t count) {
  auto it = std::find(lines.begin(), lines.end(), tag);
  if (it == lines.end()) return {};
  size_t n = std::min<size_t>(count, static_cast<size_t>(lines.end() - it));
  return std::vector<std::string>(it, it + static_cast<std::ptrdiff_t>(n));
}

const std::string kHeader = ddtest::HeaderBlock("Site");

// Wraps the sections into a complete project file. The first line is a parameter so that other
// releases and formats can be tried; the end line is added here, so sections must not contain it.
std::string Project5(const std::string& first, const std::string& sections,
                     const std::string& prefix = "****************") {
  return first + "\r\n" + kHeader +
         "[GENERAL]\r\nProjectName=SITE\r\nAbbreviation=ST\r\nAutoFileNames=1\r\nPrefix=" +
         prefix + "\r\n[ENDGENERAL]\r\n" + sections + "[ENDPROJECT]\r\n";
}

const std::string kFirst5 = "[PROJECT]                Release=5.0 Format=5.0";

// The fixture captures messages from the start of a test, so a call that would ask the user gets
// its answer from the queue.
struct ProjectTest : ::testing::Test {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
};

}  // namespace

TEST_F(ProjectTest, NewProjectInFormat5) {
  CQVProject p;
  p.m_strProjectName = "SITE";
  p.m_strAbbreviation = "ST";
  ASSERT_TRUE(p.OnSaveDocument(dir / "Site.QVP"));
  EXPECT_TRUE(p.GetPathName().empty());  // a save does not move the project
  auto lines = Lines(qvtest::ReadAll(dir / "Site.QVP"));
  EXPECT_EQ(lines[0], kFirst5);
  auto body = Body(qvtest::ReadAll(dir / "Site.QVP"));
  // Seven lines are one more than the section has; the extra one fixes which section comes next.
  EXPECT_EQ(Section(body, "[GENERAL]", 7),
            (std::vector<std::string>{"[GENERAL]", Key("ProjectName", "SITE"),
                                      Key("Abbreviation", "ST"), Key("AutoFileNames", "1"),
                                      Key("Prefix", "****************"), "[ENDGENERAL]",
                                      "[EARTHCURVATURE]"}));
  EXPECT_EQ(Section(body, "[EARTHCURVATURE]", 6),
            (std::vector<std::string>{"[EARTHCURVATURE]", Key("EarthCurve", "1"),
                                      Key("EarthRefract", "0"), Key("EarthRadiusKM", "6370"),
                                      Key("EarthRCoeff", "0.0750"), "[ENDEARTHCURVATURE]"}));
  // No region has been counted yet, but a block with default values is written all the same, so
  // the count of 0 is not the number of blocks.
  EXPECT_EQ(Section(body, "[MAPREGIONS]", 10),
            (std::vector<std::string>{
                "[MAPREGIONS]", Key("NoOfMapRegions", "0"), Key("ActiveMapRegion", "0"),
                "[MAPREGION]", Key("Title", ""), Key("Origin", "         0         0"),
                Key("Region", "         0         0      2000      2000"), Key("Spacing", "50"),
                "[ENDMAPREGION]", "[ENDMAPREGIONS]"}));
  EXPECT_EQ(Section(body, "[ROUGHNESSFILES]", 4),
            (std::vector<std::string>{"[ROUGHNESSFILES]", Key("DefaultRoughness", "   0.04000"),
                                      Key("FileCount", "0"), "[ENDROUGHNESSFILES]"}));
  EXPECT_EQ(Section(body, "[HEIGHTFILES]", 2)[1], Key("DefaultHeight", "      0.00"));
  EXPECT_EQ(Section(body, "[MAPGROUPS]", 3),
            (std::vector<std::string>{"[MAPGROUPS]", Key("NoOfGroups", "0"), "[ENDMAPGROUPS]"}));
  EXPECT_EQ(Section(body, "[LONGANDLAT]", 12)[11], Key("TimeZone", "0.00"));
  EXPECT_TRUE(Section(body, "[LAYOUTS]", 1).empty());
  EXPECT_EQ(Section(body, "[DIRECTORIES]", 7).back(), "[ENDDIRECTORIES]");
  EXPECT_EQ(body.back(), "[ENDPROJECT]");
  // Format 5 has the map archive before the background map, format 4 after it.
  auto at = [&](const std::vector<std::string>& v, const char* t) {
    return std::find(v.begin(), v.end(), t) - v.begin();
  };
  EXPECT_LT(at(body, "[MAPARCHIVE]"), at(body, "[BACKGROUNDMAPFILE]"));
  p.m_nOutputFormat = 4;
  ASSERT_TRUE(p.OnSaveDocument(dir / "Site4.QVP"));
  auto body4 = Body(qvtest::ReadAll(dir / "Site4.QVP"));
  EXPECT_EQ(Lines(qvtest::ReadAll(dir / "Site4.QVP"))[0],
            "[PROJECT]                Release=5.0 Format=4.0");
  EXPECT_GT(at(body4, "[MAPARCHIVE]"), at(body4, "[BACKGROUNDMAPFILE]"));
}

TEST_F(ProjectTest, RegionLinesAndSpacing) {
  CQVProject p;
  // The corners are absolute. The file holds the lower left one as origin and the region relative
  // to it: 6000 - 1000 and 7000 - 2000 give 5000 each.
  p.m_mapRegion.SetRegion(1000, 2000, 6000, 7000);
  p.m_mapRegion.SetGridSpacing(12.5);
  ASSERT_TRUE(p.OnSaveDocument(dir / "r.QVP"));
  auto region = Section(Body(qvtest::ReadAll(dir / "r.QVP")), "[MAPREGION]", 5);
  EXPECT_EQ(region[2], Key("Origin", "      1000      2000"));
  EXPECT_EQ(region[3], Key("Region", "         0         0      5000      5000"));
  // A fractional spacing is written with two decimals, a whole one without any, as the 25 below
  // shows.
  EXPECT_EQ(region[4], Key("Spacing", "12.50"));
  p.m_mapRegion.SetGridSpacing(25);
  ASSERT_TRUE(p.OnSaveDocument(dir / "r.QVP"));
  EXPECT_EQ(Section(Body(qvtest::ReadAll(dir / "r.QVP")), "[MAPREGION]", 5)[4],
            Key("Spacing", "25"));

  // Reading widens a region narrower than one spacing.
  std::string file = Project5(kFirst5,
                              "[MAPREGIONS]\r\nNoOfMapRegions=3\r\nActiveMapRegion=2\r\n[MAPREGION]\r\n"
                              "Title=Site map\r\nOrigin=1000 2000\r\nRegion=0 0 20 5000\r\n"
                              "Spacing=50\r\n[ENDMAPREGION]\r\n[ENDMAPREGIONS]\r\n");
  CQVProject q;
  ASSERT_TRUE(q.OnOpenDocument(dir.Write("w.QVP", file)));
  // The file claims three regions with the second active but holds one block; both numbers are set
  // to 1 on reading.
  EXPECT_EQ(q.m_nNoOfMapRegions, 1);
  EXPECT_EQ(q.m_nActiveMapRegion, 1);
  EXPECT_EQ(q.GetMapRegion().GetTitle(), "Site map");
  EXPECT_EQ(q.GetMapRegion().GetXMin(), 1000);
  // The region is 20 m wide with a spacing of 50, so it is widened to one spacing: 1000 + 50 =
  // 1050. The height of 5000 is enough and stays, which gives 2000 + 5000 = 7000.
  EXPECT_EQ(q.GetMapRegion().GetXMax(), 1050);
  EXPECT_EQ(q.GetMapRegion().GetYMax(), 7000);
  EXPECT_EQ(q.GetMapRegion().GetOriginY(), 2000);
  EXPECT_TRUE(msgs->Texts().empty());
}

// Origin, region and spacing come from the file: values no map has (2147483647 m, whose sum
// with the origin would leave the 32-bit range) are refused at their line, in both forms of
// the region section; the largest a region may hold opens and saves again.
TEST_F(ProjectTest, HostileRegionsAreRefusedAtTheirLine) {
  // Origin and region vary while the spacing stays at 1e8, the same in the refused and in the
  // accepted file, so the outcome depends on the coordinates.
  auto region5 = [](const std::string& origin, const std::string& region) {
    return Project5(kFirst5,
                    "[MAPREGIONS]\r\nNoOfMapRegions=1\r\nActiveMapRegion=1\r\n[MAPREGION]\r\n"
                    "Title=T\r\nOrigin=" + origin + "\r\nRegion=" + region +
                        "\r\nSpacing=1e8\r\n[ENDMAPREGION]\r\n[ENDMAPREGIONS]\r\n");
  };
  {
    CQVProject q;
    EXPECT_FALSE(q.OnOpenDocument(
        dir.Write("h5.QVP", region5("410000 -5610000", "2147483647 -2147483648 2147483647 0"))));
    ASSERT_FALSE(msgs->Texts().empty());
    EXPECT_NE(msgs->Texts().back().find("Region=2147483647 -2147483648"), std::string::npos)
        << msgs->Texts().back();
  }
  msgs->Clear();
  CQVProject q;
  ASSERT_TRUE(q.OnOpenDocument(
      dir.Write("h5.QVP", region5("100000000 -100000000", "100000000 -100000000 100000000 0"))))
      << ::testing::PrintToString(msgs->Texts());
  // Origin and region offset are added: 100000000 + 100000000, and the same with negative signs
  // for the northing. Both sums fit well into 32 bits.
  EXPECT_EQ(q.GetMapRegion().GetXMin(), 200000000);
  EXPECT_EQ(q.GetMapRegion().GetYMin(), -200000000);
  EXPECT_TRUE(q.OnSaveDocument(dir / "h5b.QVP"));

  // Format 3: the site origin and region lines of a saved project made hostile.
  CQVProject p;
  p.m_nOutputFormat = 3;
  p.m_mapRegion.SetRegion(1000, 2000, 3000, 4000);
  ASSERT_TRUE(p.OnSaveDocument(dir / "h3.QVP"));
  const std::string saved = qvtest::ReadAll(dir / "h3.QVP");
  for (auto [from, to] : {std::pair<std::string, std::string>{Key("SiteOrigin", "1000 2000"),
                                                              Key("SiteOrigin", "-2147483648 2147483647")},
                          {Key("SiteRegion", "0 0 2000 2000"), Key("SiteRegion", "-1 1 -1e9 1")}}) {
    std::string bytes = saved;
    const size_t at = bytes.find(from);
    // Without this check a change in the written form of the line would leave the file as it was,
    // and the loop would open a good project instead of a hostile one.
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
    msgs->Clear();
    CQVProject r;
    EXPECT_FALSE(r.OnOpenDocument(dir.Write("h3.QVP", bytes))) << to;
    ASSERT_FALSE(msgs->Texts().empty()) << to;
    EXPECT_NE(msgs->Texts().back().find(to.substr(0, 40)), std::string::npos)
        << msgs->Texts().back();
  }
}

TEST_F(ProjectTest, PrefixRule) {
  // A prefix has sixteen places. A longer one is cut, a shorter one is filled from a fixed pattern
  // by position, so ABC and *LMRS share the same tail from the sixth character on. When the last
  // character given is a star the rest is filled with stars; a star at the front does not do that.
  struct Case {
    const char* stored;
    const char* read;
  } cases[] = {{"ABC", "ABCRSYOFWZVK3TDN"},
               {"AB*", "AB**************"},
               {"", "****************"},
               {"   ", "****************"},
               {"*LMRS", "*LMRSYOFWZVK3TDN"},
               {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"}};
  for (const auto& c : cases) {
    CQVProject p;
    p.SetFilePrefix(c.stored);
    EXPECT_EQ(p.m_strPrefix, c.read) << c.stored;
  }
  // The rule also applies to a prefix read from a file, so a short one is already filled when the
  // project opens.
  CQVProject q;
  ASSERT_TRUE(q.OnOpenDocument(dir.Write("p.QVP", Project5(kFirst5, "", "ABC"))));
  EXPECT_EQ(q.m_strPrefix, "ABCRSYOFWZVK3TDN");
}

TEST_F(ProjectTest, RoundTripFormats5And4) {
  for (int format : {5, 4}) {
    CQVProject p;
    p.SetPathName(dir / "Site.QVP");
    p.m_nOutputFormat = format;
    p.m_strProjectName = "SITE";
    p.m_strAbbreviation = "ST";
    p.SetFilePrefix("*LM");
    p.m_nEarthRefract = 1;
    p.m_dEarthRCoeff = 0.13;
    p.m_nReferenceEast = 412000;
    p.m_nReferenceNorth = 5612000;
    // The sign belongs to the degrees; minutes and seconds are positive and increase the distance
    // from zero. The latitude is therefore -(33 + (30 + 12.5 / 60) / 60), about -33.5035, and not
    // a value between -33 and -32.
    p.m_nLatitudeDeg = -33;
    p.m_nLatitudeMin = 30;
    p.m_dLatitudeSec = 12.5;
    p.m_nLongitudeDeg = 151;
    p.m_dTrueDirection = -1.25;
    p.m_dTimeZone = 10;
    p.m_mapRegion.SetTitle("Site map");
    p.m_mapRegion.SetRegion(410000, 5610000, 415000, 5615000);
    p.m_mapRegion.SetGridSpacing(25);
    p.m_dDefaultHeight = 12.5;
    p.m_dDefaultRoughness = 0.03;
    // The file has to exist under the name stored below, or opening would report a missing
    // resource file and the message list would not be empty.
    std::string h = dir.Write("h.tcn", "x");
    p.m_heightFiles = {"h.tcn"};
    p.m_nHeightFileType = 1242;
    p.m_strTurbinePath = "/opt/wtdb";
    p.m_bUseMapArchive = 1;
    {
      CLocation* note = p.AddTextBoxLayout()->AddLocation(411000, 5611000, 0, "Note");
      auto box = std::make_unique<CQVTextBox>();
      box->m_strText = "Substation\\nhere";
      // The pointer colour is among the attributes written with an override, so without this flag
      // it would not reach the file.
      box->m_nOverride = 1;
      box->m_nPointerColour = 0x000000ff;
      note->m_objectList.Add(std::move(box));
    }
    p.m_textBox.m_nFillColour = 0x0000ff00;
    ASSERT_TRUE(p.OnSaveDocument(dir / "Site.QVP")) << format;

    CQVProject q;
    ASSERT_TRUE(q.OnOpenDocument(dir / "Site.QVP")) << format;
    EXPECT_EQ(q.GetProjectName(), "SITE");
    EXPECT_EQ(q.m_strPrefix, "*LMRSYOFWZVK3TDN");
    EXPECT_EQ(q.m_nEarthRefract, 1);
    EXPECT_DOUBLE_EQ(q.m_dEarthRCoeff, 0.13);
    EXPECT_EQ(q.m_nDefinitionType, 1);
    EXPECT_EQ(q.m_nReferenceNorth, 5612000);
    EXPECT_DOUBLE_EQ(q.m_dLatitudeSec, 12.5);
    EXPECT_NEAR(q.m_dLatitude, -(33 + (30 + 12.5 / 60) / 60), 1e-12);
    EXPECT_DOUBLE_EQ(q.m_dTrueDirection, -1.25);
    EXPECT_EQ(q.GetMapRegion().GetXMax(), 415000);
    EXPECT_EQ(q.GetMapRegion().GetOriginX(), 410000);
    // The spacing is kept in centimetres, so 25 m is 2500; this is how fractions such as 12.5 m
    // can be held as whole numbers.
    EXPECT_EQ(q.GetMapRegion().GetSpacingCM(), 2500);
    EXPECT_EQ(q.GetMapRegion().GetTitle(), "Site map");
    EXPECT_DOUBLE_EQ(q.m_dDefaultHeight, 12.5);
    EXPECT_DOUBLE_EQ(q.m_dDefaultRoughness, 0.03);
    EXPECT_EQ(q.m_heightFiles, p.m_heightFiles);
    EXPECT_EQ(q.m_nHeightFileType, 1242);
    EXPECT_EQ(q.GetTurbinePath(), "/opt/wtdb");
    EXPECT_EQ(q.m_bUseMapArchive, 1);
    ASSERT_NE(q.FindTextBoxLayout(), nullptr);
    EXPECT_EQ(q.FindTextBoxLayout()->GetLocationLabel(1), "Note");
    // Locations count from 1 and the objects of a location from 0.
    auto* box = dynamic_cast<CQVTextBox*>(q.FindTextBoxLayout()->GetAt(1)->m_objectList.GetAt(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_strText, "Substation\\nhere");
    EXPECT_EQ(box->m_nPointerColour, 0x000000ffu);
    EXPECT_EQ(q.m_textBox.m_nFillColour, 0x0000ff00u);
    // The colour of the project's own text box survives, but its override flag is still 0 after
    // reading, unlike that of the box attached to the note.
    EXPECT_EQ(q.m_textBox.m_nOverride, 0);
    EXPECT_TRUE(msgs->Texts().empty());
  }
}

TEST_F(ProjectTest, SectionOrderUnknownSectionsAndDefinitionType) {
  // The directories come first, an unknown section follows and has to be passed over, and the
  // position is given by a grid code. With definition type 2 there are no latitude lines, so
  // latitude stays 0.
  std::string file = Project5(
      kFirst5,
      "[DIRECTORIES]\r\nAltitudePath=a\r\nRoughnessPath=r\r\nTurbinePath=t\r\nGeometryPath=g\r\n"
      "MapPath=m\r\n[ENDDIRECTORIES]\r\n[NEWTHING]\r\nValue=1\r\n[ENDNEWTHING]\r\n"
      "[LONGANDLAT]\r\nDefinitionType=2\r\nGridCode=OSGB\r\n[ENDLONGANDLAT]\r\n"
      "[EARTHCURVATURE]\r\nEarthCurve=0\r\nEarthRefract=1\r\nEarthRadiusKM=6371\r\n"
      "EarthRCoeff=0.1\r\n[ENDEARTHCURVATURE]\r\n");
  CQVProject p;
  ASSERT_TRUE(p.OnOpenDocument(dir.Write("o.QVP", file)));
  EXPECT_EQ(p.m_strMapPath, "m");
  EXPECT_EQ(p.m_nEarthCurve, 0);
  EXPECT_EQ(p.m_nEarthRadiusKM, 6371);
  EXPECT_EQ(p.m_nLatitudeDeg, 0);
  EXPECT_DOUBLE_EQ(p.m_dLatitude, 0);
  EXPECT_EQ(p.GetTitle(), "Site");
}

TEST_F(ProjectTest, LaterFormatsAndReleases) {
  CQVProject p;
  // A later format cannot be read at all, so the open fails with a plain message and no question.
  const std::string f51 =
      dir.Write("f51.QVP", Project5("[PROJECT]                Release=5.1 Format=5.1", ""));
  EXPECT_FALSE(p.OnOpenDocument(f51));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0],
            "The file format is from a later release of Quorvane\n"
            "and cannot be used by this release.\n\n" + f51);
  msgs->Clear();
  const std::string r6 =
      dir.Write("r6.QVP", Project5("[PROJECT]                Release=6.0 Format=5.0", ""));
  // Format 5.0 is readable, but the release is later, so the user is asked. The answer has to be
  // queued before the open.
  msgs->QueueAnswer(plat::IdNo);
  EXPECT_FALSE(p.OnOpenDocument(r6));
  EXPECT_EQ(msgs->Texts().at(0),
            "The project file is from a later release of Quorvane\n\nContinue ?");
  // Declining must leave the project empty, with nothing half read; the same object then opens the
  // file when the answer is yes.
  EXPECT_TRUE(p.IsEmpty());
  msgs->QueueAnswer(plat::IdYes);
  EXPECT_TRUE(p.OnOpenDocument(r6));
  msgs->Clear();
  // The section begins with Name where ProjectName is expected, so the read stops there and the
  // message quotes that line before the path.
  std::string broken = dir.Write("b.QVP", kFirst5 + "\r\n" + kHeader + "[GENERAL]\r\nName=X\r\n");
  EXPECT_FALSE(p.OnOpenDocument(broken));
  EXPECT_EQ(msgs->Texts().at(0),
            "This is not a project file or it has been corrupted.\n\nFailure caused by line:\n"
            "Name=X\n\n" + broken);
  msgs->Clear();
  EXPECT_FALSE(p.OnOpenDocument(""));
  EXPECT_EQ(msgs->Texts().at(0), GetErrorNumberText(10021, "", "CQVProject::OnOpenDocument()"));
}

TEST_F(ProjectTest, MapGroupsAndBackgroundMap) {
  plat::CreateFolders(dir / "Maps");
  dir.Write("Maps/m1.bmp", "bmp");
  dir.Write("Maps/m2.bmp", "bmp");
  // The first group names one map that does not exist. The second has two existing maps around an
  // empty line. The paths are relative to the project, in Windows form.
  std::string groups =
      "[MAPARCHIVE]\r\nUseMapArchive=1\r\nUseMapArchiveSingle=1\r\n[ENDMAPARCHIVE]\r\n"
      "[MAPGROUPS]\r\nNoOfGroups=2\r\n"
      "[MAPGROUP]\r\nName=Gone\r\nDisplayed=1\r\nDisplayMode=1\r\nScale=25000\r\nMaxScale=0\r\n"
      "NoOfMaps=1\r\nMap=.\\Maps\\gone.bmp\r\n[ENDMAPGROUP]\r\n"
      "[MAPGROUP]\r\nName=Site\r\nDisplayed=0\r\nDisplayMode=2\r\nScale=10000\r\nMaxScale=50000\r\n"
      "NoOfMaps=3\r\nMap=.\\Maps\\m1.bmp\r\nMap=\r\nMap=.\\Maps\\m2.bmp\r\n[ENDMAPGROUP]\r\n"
      "[ENDMAPGROUPS]\r\n";
  CQVProject p;
  ASSERT_TRUE(p.OnOpenDocument(dir.Write("g.QP$", Project5(kFirst5, groups))));
  // Missing maps give one message naming the file and one closing message about the maps as a
  // whole; the open itself succeeds.
  ASSERT_EQ(msgs->Texts().size(), 2u);
  EXPECT_EQ(msgs->Texts()[0], GetErrorNumberText(10002, dir / "Maps/gone.bmp",
                                                 "CQVProject::TextInputRel5()"));
  EXPECT_EQ(msgs->Texts()[1],
            GetErrorNumberText(10021, "when inputting maps", "CQVProject::TextInputRel5()"));
  // The group that lost its one map is removed, so the second group moves to index 0. The empty
  // Map line is not counted, which leaves two of three maps.
  ASSERT_EQ(p.m_mapGroups.size(), 1u);
  EXPECT_EQ(p.m_mapGroups[0]->m_name, "Site");
  EXPECT_EQ(p.m_mapGroups[0]->m_displayed, 0);
  EXPECT_EQ(p.m_mapGroups[0]->m_maximumScale, 50000);
  EXPECT_EQ(p.CountMapsInGroups(), 2);
  // With the single archive switch the first existing map is the background map.
  EXPECT_EQ(p.GetBackgroundMap(), dir / "Maps/m1.bmp");
  ASSERT_EQ(p.m_backgroundMaps.size(), 1u);
  EXPECT_EQ(p.m_backgroundMaps[0]->m_name, "Background map");

  // Written back, maps and the background map are stored relative to the project.
  p.SetPathName(dir / "g.QVP");
  ASSERT_TRUE(p.OnSaveDocument(dir / "g.QVP"));
  auto body = Body(qvtest::ReadAll(dir / "g.QVP"));
  EXPECT_EQ(Section(body, "[BACKGROUNDMAPFILE]", 2)[1], Key("BackgroundMap", ".\\Maps\\m1.bmp"));
  auto group = Section(body, "[MAPGROUP]", 10);
  // Index 0 is the tag and the count of maps is 6, so 7 is the first map. The empty entry is gone
  // and the second map follows directly.
  EXPECT_EQ(group[7], Key("Map", ".\\Maps\\m1.bmp"));
  EXPECT_EQ(group[8], Key("Map", ".\\Maps\\m2.bmp"));
}

TEST_F(ProjectTest, Format3LinesAndUpgrade) {
  CQVProject p;
  p.m_nOutputFormat = 3;
  p.m_strProjectName = "OLD";
  p.m_strAbbreviation = "O";
  p.m_mapRegion.SetRegion(1000, 2000, 3000, 4000);
  p.m_mapRegion.SetGridSpacing(20);
  p.m_nReferenceEast = 5;
  ASSERT_TRUE(p.OnSaveDocument(dir / "Old.QVP"));
  std::string bytes = qvtest::ReadAll(dir / "Old.QVP");
  EXPECT_EQ(Lines(bytes)[0], "[PROJECT]                Release=5.0 Format=3.1");
  auto body = Body(bytes);
  EXPECT_EQ(body[0], "[GENERAL]");
  EXPECT_EQ(body[4], "[MAPREGION]");  // no [PREFIX] for sixteen stars
  // Format 3 has a site and a project region under separate keys. The site region is relative to
  // its origin as in format 5, 3000 - 1000 = 2000, and reading adds the origin again to get 3000.
  EXPECT_EQ(Section(body, "[MAPREGION]", 7),
            (std::vector<std::string>{"[MAPREGION]", Key("SiteOrigin", "1000 2000"),
                                      Key("SiteRegion", "0 0 2000 2000"), Key("SiteSpacing", "20"),
                                      Key("ProjOrigin", "0 0"), Key("ProjRegion", "0 0 2000 2000"),
                                      Key("ProjSpacing", "50")}));
  EXPECT_EQ(Section(body, "[LONGANDLAT]", 2)[1], Key("ReferenceEast", "5"));
  EXPECT_EQ(Section(body, "[MAPFILES]", 2)[1], Key("FileCount", "0"));
  EXPECT_EQ(bytes.find("[END"), bytes.find("[ENDHEADER]"));
  // A prefix other than sixteen stars makes the writer add a section of its own, already filled to
  // sixteen characters.
  p.SetFilePrefix("ABC");
  ASSERT_TRUE(p.OnSaveDocument(dir / "Old.QVP"));
  EXPECT_NE(qvtest::ReadAll(dir / "Old.QVP").find("[PREFIX]\r\n" + Key("Prefix", "ABCRSYOFWZVK3TDN")),
            std::string::npos);

  CQVProject q;
  ASSERT_TRUE(q.OnOpenDocument(dir / "Old.QVP"));
  EXPECT_EQ(q.GetProjectName(), "OLD");
  EXPECT_EQ(q.m_strPrefix, "ABCRSYOFWZVK3TDN");
  EXPECT_EQ(q.GetMapRegion().GetXMax(), 3000);
  EXPECT_EQ(q.GetMapRegion().GetOriginY(), 2000);
  EXPECT_EQ(q.GetMapRegion().GetSpacing(), 20);
  EXPECT_EQ(q.m_nDefinitionType, 1);
  ASSERT_EQ(q.m_mapGroups.size(), 1u);  // the (empty) background map group
  EXPECT_EQ(q.m_mapGroups[0]->m_name, "Background map");
  EXPECT_TRUE(q.m_mapGroups[0]->m_files.empty());
  // Written again in format 5 it gains the earth-curvature defaults.
  q.m_nOutputFormat = 5;
  ASSERT_TRUE(q.OnSaveDocument(dir / "New.QVP"));
  EXPECT_NE(qvtest::ReadAll(dir / "New.QVP").find(Key("EarthRCoeff", "0.0750")), std::string::npos);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST_F(ProjectTest, MissingResourceFilesAreRepaired) {
  plat::CreateFolders(dir / "Default");
  plat::CreateFolders(dir / "Proj");
  dir.Write("Default/hill.tcn", "x");
  // The altitude path serves as default folder for height files. It holds hill.tcn but not
  // none.tcn, so one missing file can be replaced and the other cannot; the background map is lost
  // as well and has no folder to be found in.
  std::string file = Project5(
      kFirst5,
      "[HEIGHTFILES]\r\nDefaultHeight=0\r\nFileCount=2\r\nFileType=1242\r\n"
      "File=.\\Sub\\hill.tcn\r\nFile=.\\Sub\\none.tcn\r\n[ENDHEIGHTFILES]\r\n"
      "[BACKGROUNDMAPFILE]\r\nBackgroundMap=lost.bmp\r\n[ENDBACKGROUNDMAPFILE]\r\n"
      "[DIRECTORIES]\r\nAltitudePath=" + dir.Path() + "/Default\\\r\nRoughnessPath=\r\n"
      "TurbinePath=\r\nGeometryPath=\r\nMapPath=\r\n[ENDDIRECTORIES]\r\n");
  {
    CQVProject p;
    // There are three messages but one question, as the other two merely report, so a single
    // answer is enough.
    msgs->QueueAnswer(plat::IdYes);
    ASSERT_TRUE(p.OnOpenDocument(dir.Write("Proj/Site.QVP", file)));
    ASSERT_EQ(msgs->Texts().size(), 3u);
    EXPECT_EQ(msgs->Texts()[0], "Replace the specified resource file\n\n.\\Sub\\hill.tcn"
                                "\n\nwhich could not be found, with\n\n" +
                                    dir.Path() + "/Default/hill.tcn in the default folder");
    EXPECT_EQ(msgs->Texts()[1], "Could not find the resource file\n\n.\\Sub\\none.tcn"
                                "\n\nPlease edit the project to replace the file");
    EXPECT_EQ(msgs->Texts()[2], "Could not find the resource file\n\nlost.bmp"
                                "\n\nPlease edit the project to replace the file");
    // The replacement is stored as a full path, while a file that was not found keeps the text
    // from the project.
    EXPECT_EQ(p.m_heightFiles[0], dir / "Default/hill.tcn");
    EXPECT_EQ(p.m_heightFiles[1], ".\\Sub\\none.tcn");
    EXPECT_EQ(p.m_nMissingFileState, 1);
  }
  {
    msgs->Clear();
    CQVProject p;
    msgs->QueueAnswer(plat::IdNo);
    ASSERT_TRUE(p.OnOpenDocument(dir / "Proj/Site.QVP"));
    // After a refusal the stored name stays as it was and the open still succeeds.
    EXPECT_EQ(p.m_heightFiles[0], ".\\Sub\\hill.tcn");
    EXPECT_EQ(p.m_nMissingFileState, 1);  // the later message set 1 again
  }
  {
    // The working copy is never repaired.
    msgs->Clear();
    CQVProject p;
    ASSERT_TRUE(p.OnOpenDocument(dir.Write("Proj/Site.QP$", file)));
    EXPECT_TRUE(msgs->Texts().empty());
    // The name of the working copy is turned back into that of the project it belongs to.
    EXPECT_EQ(p.GetProjectPathName(), dir / "Proj/Site.QVP");
  }
  int status = 0;
  EXPECT_EQ(LocateResourceFile("", "", &status), "");
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(IsStarOnly("*"));
  EXPECT_FALSE(IsStarOnly("**"));
}

TEST_F(ProjectTest, ResourceFilesAreLookedForWhereTheyAreNamedThenHereThenInTheDefaultFolder) {
  plat::CreateFolders(dir / "Here");
  plat::CreateFolders(dir / "Default");
  dir.Write("Named.gth", "x");
  dir.Write("Here/Local.gth", "x");
  dir.Write("Default/Spare.gth", "x");
  // The current folder belongs to the whole process, so it is noted here and set back at the end;
  // otherwise later tests would start in a temporary folder that no longer exists.
  const std::string start = plat::CurrentFolder();
  ASSERT_TRUE(plat::SetCurrentFolder(dir / "Here"));
  struct Case {
    std::string path, folder, found;
    int status;
  } const cases[] = {
      {dir / "Named.gth", dir / "Default", dir / "Named.gth", 0},
      {"C:\\Old\\Local.gth", dir / "Default", "Local.gth", 1},
      {"C:\\Old\\Spare.gth", dir / "Default//", dir / "Default/Spare.gth", 2},
      {"C:\\Old\\Gone.gth", dir / "Default", "", -1},
      {"C:\\Old\\Spare.gth", "", "", -1},
  };
  for (const Case& c : cases) {
    // The 9 is no status of the function, so a call that leaves the variable untouched is noticed.
    int status = 9;
    EXPECT_EQ(LocateResourceFile(c.path, c.folder, &status), c.found) << c.path;
    EXPECT_EQ(status, c.status) << c.path;
  }
  plat::SetCurrentFolder(start);
}

TEST_F(ProjectTest, WorkingCopy) {
  CQVProjectExc p;
  // A project without a path has no place for the copy, so the call fails with a message. Once a
  // path is set, the copy goes beside the project under the same name with another extension.
  EXPECT_FALSE(p.WriteWorkingCopy(p.GetPathName()));
  EXPECT_EQ(msgs->Texts().at(0), "Could not save project copy.");
  p.SetPathName(dir / "Site.QVP");
  p.m_strProjectName = "SITE";
  ASSERT_TRUE(p.WriteWorkingCopy(p.GetPathName()));
  CQVProject q;
  ASSERT_TRUE(q.OnOpenDocument(dir / "Site.QP$"));
  EXPECT_EQ(q.GetProjectName(), "SITE");
}

// Files named by a project made on Windows: backslashes and another case than on disk.
TEST_F(ProjectTest, StoredPathsFindFilesInAnotherCase) {
  plat::CreateFolders(dir / "Maps");
  plat::CreateFolders(dir / "Heights");
  dir.Write("Maps/m1.bmp", "bmp");
  dir.Write("Heights/hill.tcn", "x");
  const std::string sections =
      "[HEIGHTFILES]\r\nDefaultHeight=0\r\nFileCount=1\r\nFileType=1242\r\n"
      "File=.\\HEIGHTS\\Hill.TCN\r\n[ENDHEIGHTFILES]\r\n"
      "[MAPARCHIVE]\r\nUseMapArchive=1\r\nUseMapArchiveSingle=1\r\n[ENDMAPARCHIVE]\r\n"
      "[MAPGROUPS]\r\nNoOfGroups=1\r\n"
      "[MAPGROUP]\r\nName=Site\r\nDisplayed=1\r\nDisplayMode=1\r\nScale=10000\r\nMaxScale=0\r\n"
      "NoOfMaps=1\r\nMap=.\\maps\\M1.BMP\r\n[ENDMAPGROUP]\r\n[ENDMAPGROUPS]\r\n";
  CQVProject p;
  ASSERT_TRUE(p.OnOpenDocument(dir.Write("Site.QVP", Project5(kFirst5, sections))));
  // The streamed text is evaluated when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts().front();
  EXPECT_EQ(p.CountMapsInGroups(), 1);
  ASSERT_FALSE(p.GetBackgroundMap().empty());
  // Finding the map is not enough: the path returned must open on a file system that tells upper
  // from lower case.
  EXPECT_TRUE(plat::IsPlainFile(p.GetBackgroundMap()));
  EXPECT_EQ(p.m_nMissingFileState, 0);
}

// Finite values that no field of their kind can hold (a latitude or time zone outside the
// ranges its editing page allows, a coordinate or height no map reaches, a refraction
// coefficient beyond one) are refused at their line, naming the file, in formats 5 and 3
// alike; the widest values the editing pages allow read.
TEST_F(ProjectTest, ValuesBeyondTheirKindAreRefusedAtTheirLine) {
  const std::string longAndLat =
      "[LONGANDLAT]\r\nDefinitionType=1\r\nReferenceEast=410000\r\nReferenceNorth=5610000\r\n"
      "LatitudeDeg=50\r\nLatitudeMin=39\r\nLatitudeSec=43.2\r\nLongitudeDeg=-4\r\n"
      "LongitudeMin=13\r\nLongitudeSec=51.6\r\nTrueDirection=0.95\r\nTimeZone=0\r\n"
      "[ENDLONGANDLAT]\r\n";
  // A complete and valid file from which the cases are made by changing a single value, so a
  // refusal can be traced to that value.
  const std::string sections =
      "[EARTHCURVATURE]\r\nEarthCurve=1\r\nEarthRefract=1\r\nEarthRadiusKM=6370\r\n"
      "EarthRCoeff=0.075\r\n[ENDEARTHCURVATURE]\r\n" + longAndLat +
      "[MAPREGIONS]\r\nNoOfMapRegions=1\r\nActiveMapRegion=1\r\n[MAPREGION]\r\nTitle=T\r\n"
      "Origin=0 0\r\nRegion=0 0 2000 2000\r\nSpacing=50\r\n[ENDMAPREGION]\r\n[ENDMAPREGIONS]\r\n"
      "[HEIGHTFILES]\r\nDefaultHeight=120\r\nFileCount=0\r\n[ENDHEIGHTFILES]\r\n"
      "[ROUGHNESSFILES]\r\nDefaultRoughness=0.03\r\nFileCount=0\r\n[ENDROUGHNESSFILES]\r\n";
  struct Field {
    const char* key;
    const char* beyond;
    const char* widest;
  };
  // The widest values lie on or just inside a limit and the others beyond it, with both signs in
  // use. TimeZone appears twice, since 12.5 is just outside where 1e308 is absurd.
  const Field fields[] = {
      {"EarthRCoeff", "1e308", "0.5"},     {"ReferenceEast", "100000001", "100000000"},
      {"ReferenceNorth", "1e308", "0"},    {"LatitudeDeg", "91", "-89"},
      {"LatitudeMin", "-61", "-59"},    {"LatitudeSec", "1e308", "59.999"},
      {"LongitudeDeg", "-181", "180"},     {"LongitudeMin", "61", "59"},
      {"LongitudeSec", "-60.001", "-59.999"}, {"TrueDirection", "1e308", "-180"},
      {"TimeZone", "1e308", "-12"},        {"TimeZone", "12.5", "12"},
      {"Spacing", "1e308", "10000"},       {"DefaultHeight", "1e308", "-10000"},
      {"DefaultRoughness", "-1e9", "0.0002"},
  };
  for (int format : {5, 3}) {
    std::string good;
    if (format == 5) {
      good = Project5(kFirst5, sections);
    } else {
      // The format 3 file is produced by opening the good format 5 file and saving it again, so
      // both rounds begin with the same data.
      CQVProject p;
      ASSERT_TRUE(p.OnOpenDocument(dir.Write("g.QVP", Project5(kFirst5, sections))));
      p.m_nOutputFormat = 3;
      ASSERT_TRUE(p.OnSaveDocument(dir / "g3.QVP"));
      good = qvtest::ReadAll(dir / "g3.QVP");
    }
    for (const Field& f : fields) {
      // The line break in front makes the match start at a line, so Spacing does not match inside
      // SiteSpacing. The position found is that of the break; the line begins one further on.
      const size_t key = good.find(std::string("\n") + f.key + "=");
      if (key == std::string::npos) {
        EXPECT_EQ(format, 3) << f.key;  // format 3 holds no earth values, its spacing whole
        continue;
      }
      // Blanks after the equals sign are skipped and kept, as the new value has to stand in the
      // same place.
      const size_t value = good.find_first_not_of(' ', good.find('=', key) + 1);
      const size_t end = good.find('\r', value);
      for (const char* v : {f.beyond, f.widest}) {
        SCOPED_TRACE(std::to_string(format) + " " + f.key + "=" + v);
        // The message quotes the line as it stands in the file, padding included, so the expected
        // text is cut from the file and given the new value.
        const std::string line = good.substr(key + 1, value - key - 1) + v;
        msgs->Clear();
        CQVProject p;
        const std::string path = dir.Write("k.QVP", good.substr(0, value) + v + good.substr(end));
        const bool opened = p.OnOpenDocument(path);
        // This compares pointers, not texts. It works because v is a copy of one of the two
        // members, and their texts differ in every row.
        if (v == f.widest) {
          EXPECT_TRUE(opened) << ::testing::PrintToString(msgs->Texts());
          continue;
        }
        EXPECT_FALSE(opened);
        // One message is enough: the read stops at the refused line and nothing after it adds a
        // report.
        ASSERT_EQ(msgs->Texts().size(), 1u);
        EXPECT_EQ(msgs->Texts()[0],
                  "This is not a project file or it has been corrupted.\n\nFailure caused by line:\n" +
                      line + "\n\n" + path);
      }
    }
  }
}
