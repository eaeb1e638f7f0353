/*
 * Checks the radar list file in both directions, using text built line by line instead of stored
 * samples. The helpers nest: blocks go into a section, and the section goes into a file with its
 * header and end line. Tests write such text to a temporary folder, open it and look at the radars
 * kept, or save a list and compare the bytes.
 */
#include "radar/qvradarlist.h"

#include "tests/radar/radarfixture.h"

using namespace radartest;

namespace {

std::string ListFile(const std::string& body, bool end = true) {
  // Passing false for end drops only the closing line, which the reader does not insist on once
  // the sections are complete.
  return "[QVRADARLIST]            Release=5.0 Format=4.1\r\n" + rdtest::FixedHeader() +
         T("[GENERAL]") + T("[ENDGENERAL]") + body + (end ? T("[ENDQVRADARLIST]") : std::string());
}

std::string Block(const std::string& name, int e, int n, bool radius) {
  // Height and pitch are spelled with the two and three decimals the writer uses, so 45.5 must
  // come out as 45.50. Without radius the key is left out altogether.
  return T("[RADAR]") + K("RadarName", name) + K("Easting", std::to_string(e)) +
         K("Northing", std::to_string(n)) + K("AboveSeaLevel", "1") + K("Height", "45.50") +
         K("Pitch", "0.500") + (radius ? K("Radius", "900") : std::string()) + T("[ENDRADAR]");
}

std::string Section(const std::vector<std::string>& blocks) {
  std::string s = T("[RADARS]") + K("NoOfRadars", std::to_string(blocks.size()));
  for (const auto& b : blocks) s += b;
  return s + T("[ENDRADARS]");
}

}  // namespace

TEST_F(RadarTest, RadarListRoundTripsByteForByte) {
  CQVRadarList list;
  // The arguments are easting, northing, sea level flag, height, pitch, radius and name, matching
  // the fixed values in Block.
  list.m_Radars.emplace_back(100, 200, 1, 45.5, 0.5, 900, "Hill");
  list.m_Radars.emplace_back(300, 400, 1, 45.5, 0.5, 900, "Coast");
  ASSERT_TRUE(list.OnSaveDocument(dir / "L.WRD", true));
  const std::string expected = ListFile(Section({Block("Hill", 100, 200, true),
                                                 Block("Coast", 300, 400, true)}));
  EXPECT_EQ(qvtest::ReadAll(dir / "L.WRD"), expected);

  CQVRadarList back;
  ASSERT_TRUE(back.OnOpenDocument(dir / "L.WRD")) << Messages();
  EXPECT_EQ(back.m_Radars, list.m_Radars);
}

TEST_F(RadarTest, RadarListReadingCases) {
  struct Case {
    const char* name;
    std::string file;
    bool reads;
    // Refused files expect 0 here. In the case that promises three radars but holds one, the radar
    // already read must not stay in the list.
    size_t count;
  } cases[] = {
      {"empty", ListFile(Section({})), true, 0},
      {"without Radius", ListFile(Section({Block("A", 1, 2, false)})), true, 1},
      {"two sections append",
       ListFile(Section({Block("A", 1, 2, true)}) + Section({Block("B", 3, 4, true)})), true, 2},
      {"ends after its radars", ListFile(Section({Block("A", 1, 2, true)}), false), true, 1},
      {"unknown section", ListFile(T("[OTHER]") + K("X", "1") + Section({Block("A", 1, 2, true)})),
       true, 1},
      {"count beyond its blocks", ListFile(T("[RADARS]") + K("NoOfRadars", "3") + Block("A", 1, 2, true)),
       false, 0},
      {"negative count", ListFile(T("[RADARS]") + K("NoOfRadars", "-1") + T("[ENDRADARS]")), false, 0},
      {"general not closed", ListFile(T("[GENERAL]") + K("X", "1")), false, 0},
  };
  for (const Case& c : cases) {
    CQVRadarList list;
    EXPECT_EQ(list.OnOpenDocument(dir.Write("T.WRD", c.file)), c.reads) << c.name;
    EXPECT_EQ(list.m_Radars.size(), c.count) << c.name;
  }
  CQVRadarList list;
  ASSERT_TRUE(list.OnOpenDocument(dir.Write("R.WRD", ListFile(Section({Block("A", 1, 2, false)})))));
  // A missing Radius key reads as 0, while the keys around it keep their values.
  EXPECT_EQ(list.m_Radars[0].Radius, 0);
  EXPECT_EQ(list.m_Radars[0].AboveSeaLevel, 1);
  EXPECT_DOUBLE_EQ(list.m_Radars[0].Height, 45.5);
}

TEST_F(RadarTest, RadarListNameIsCutToItsField) {
  // 300 characters is longer than the name field, so the cut is visible in the result.
  const std::string longName(300, 'n');
  CQVRadarList list;
  ASSERT_TRUE(list.OnOpenDocument(dir.Write("N.WRD", ListFile(Section({Block(longName, 1, 2, true)})))));
  EXPECT_EQ(list.m_Radars[0].Name, std::string(CRadarLocation::kMaxName, 'n'));
}
