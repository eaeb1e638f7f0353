// Terrain-database run files: the layout written, older files rewritten on reading, and the
// cases of the reader.
#include "scene3d/data/qvreliefdata.h"

#include "tests/scene3d/data/scenefixture.h"

#include <gtest/gtest.h>

namespace {

using s3dtest::Key;
using s3dtest::SceneFiles;

// Fields not set here are written with the defaults of a new run, so the expected lines below fix
// those defaults too, such as a cell size of 1000.00 and a terrain size of 101.
TEST_F(SceneFiles, TerrainRunsRoundTripAndReadTheirCases) {
  CQvReliefData run;
  run.Project = "Sample";
  run.OutputFile = "Sample\\Terrain\\T.tdba";
  // The leading zero byte must show in the text: colours are written as eight lower-case hex
  // digits, 00ff8040.
  run.DefaultColour = 0x00FF8040;
  run.UseCurvature = false;
  run.HeightFiles = {"Sample\\SampleHill.GTH"};
  const std::string path = dir / "T.tdb";
  ASSERT_TRUE(run.OnSaveDocument(path));
  const std::string first = qvtest::ReadAll(path);
  const auto lines = ddtest::Body(first);
  EXPECT_EQ(ddtest::Lines(first)[0], "[QUORVANETERRAIN]        Release=5.0 Format=4.0");
  const std::vector<std::string> general = {"[GENERAL]", Key("Project", "Sample"),
                                            Key("OutputFile", "Sample\\Terrain\\T.tdba"),
                                            Key("CellSize", "1000.00"), Key("ImageSize", "256"),
                                            Key("TerrainSize", "101"), Key("DefaultHeight", "0"),
                                            Key("DefaultColour", "00ff8040"),
                                            Key("DiagOptimisation", "0"), "[ENDGENERAL]",
                                            "[EARTHCURVATURE]", Key("UseCurvature", "0")};
  // Stops the test if the text is too short, as the iterator range below would otherwise run past
  // its end.
  ASSERT_GE(lines.size(), general.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + general.size()), general);

  CQvReliefData back;
  ASSERT_TRUE(back.OnOpenDocument(path));
  EXPECT_EQ(back.DefaultColour, 0x00FF8040u);
  EXPECT_FALSE(back.UseCurvature);
  EXPECT_EQ(back.HeightFiles, run.HeightFiles);
  ASSERT_TRUE(back.OnSaveDocument(path));
  EXPECT_EQ(s3dtest::Stable(qvtest::ReadAll(path)), s3dtest::Stable(first));

  // Each edit starts from the first saved text, so the cases don't add up. The searched text must
  // be present with its padding, since replace throws on a position that was not found.
  auto edited = [&](const std::string& from, const std::string& to) {
    std::string t = first;
    t.replace(t.find(from), from.size(), to);
    return dir.Write("case.tdb", t);
  };
  EXPECT_FALSE(back.OnOpenDocument(edited("Format=4.0", "Format=4.1")));
  EXPECT_EQ(Error(), 15019);
  EXPECT_FALSE(back.OnOpenDocument(edited("[QUORVANETERRAIN] ", "[TREEGROUPDATA]   ")));
  EXPECT_EQ(Error(), 15020);
  EXPECT_NE(Subject().find("This is not a Quorvane terrain run file or it has been corrupted."
                           "\n\nFailure caused by line:\n[TREEGROUPDATA]"),
            std::string::npos);
  // The radius is written even though UseCurvature is 0, and its key name is checked on reading.
  EXPECT_FALSE(back.OnOpenDocument(edited(Key("RadiusKM", "6370"), "Radius=6370")));
  EXPECT_EQ(Error(), 15020);
  // An unknown section is skipped with its keys, and reading goes on with the region after it.
  ASSERT_TRUE(back.OnOpenDocument(edited("[MAPREGION]", "[ODD]\r\nKey=1\r\n[ENDODD]\r\n[MAPREGION]")));
  EXPECT_EQ(back.MapEast, 1000);
  // Count and file line go together. The previous reading left one name in the list, so an empty
  // list shows that it is replaced, not added to.
  ASSERT_TRUE(back.OnOpenDocument(edited(Key("NoOfFiles", "1") + "\r\n" + Key("HeightFile", "Sample\\SampleHill.GTH"),
                                         Key("NoOfFiles", "0"))));
  EXPECT_TRUE(back.HeightFiles.empty());
}

TEST_F(SceneFiles, OlderTerrainRunsAreRewrittenRelativeToTheDataFolder) {
  // The project folder below the Data folder, as a project of the suite sits.
  GetGlobalVars().SetFolder("Project", dir / "Proj");
  // The header carries the same format number as a current file, so the age shows in the content:
  // Origin stands in the general section, the region has the plain keys West to North, and there
  // is no curvature section. Both paths are relative to the project folder.
  const std::string older =
      "[QUORVANETERRAIN] Release=5.0 Format=4.0\r\n" + ddtest::HeaderBlock() +
      "[GENERAL]\r\nProject=P\r\nOutputFile=.\\Terrain\\T.tdba\r\nOrigin=1\r\nCellSize=500\r\n"
      "ImageSize=256\r\nTerrainSize=101\r\nDefaultHeight=0\r\nDefaultColour=00000000\r\n"
      "DiagOptimisation=0\r\n[ENDGENERAL]\r\n[MAPREGION]\r\nWest=100000\r\nSouth=200000\r\n"
      "East=110000\r\nNorth=210000\r\nSpacing=50\r\nFixedSpacing=1\r\n[ENDMAPREGION]\r\n"
      "[HEIGHTDATA]\r\nNoOfFiles=1\r\nHeightFile=Hill.GTH\r\n[ENDHEIGHTDATA]\r\n[ENDQUORVANETERRAIN]\r\n";
  const std::string path = dir.Write("old.tdb", older);
  CQvReliefData run;
  ASSERT_TRUE(run.OnOpenDocument(path)) << GetErrorList().GetText();
  EXPECT_EQ(run.GeoWest, 100000);
  EXPECT_EQ(run.GeoSouth, 200000);
  EXPECT_EQ(run.GeoEast, 110000);
  EXPECT_EQ(run.GeoNorth, 210000);
  // The false origin is taken from the south-west corner of the region.
  EXPECT_EQ(run.Easting, 100000);
  EXPECT_EQ(run.Northing, 200000);
  EXPECT_EQ(run.HeightFiles, std::vector<std::string>{".\\Proj\\Hill.GTH"});
  EXPECT_EQ(run.OutputFile, ".\\Proj\\Terrain\\T.tdba");
  const std::string rewritten = qvtest::ReadAll(path);
  // The offset is the 13 characters of [FALSEORIGIN] plus the line end, so Origin must be the
  // first key of that section and must no longer stand in the general one. If neither text were
  // found, the sides would still differ.
  EXPECT_EQ(rewritten.find("Origin=  "), rewritten.find("[FALSEORIGIN]") + 15);
  EXPECT_NE(rewritten.find(Key("HeightFile", ".\\Proj\\Hill.GTH")), std::string::npos);
  CQvReliefData again;
  // The rewritten file must count as current; converting it once more would put the project folder
  // in front of the paths a second time.
  ASSERT_TRUE(again.OnOpenDocument(path));
  EXPECT_FALSE(again.m_bUpgrade);
  EXPECT_EQ(again.HeightFiles, run.HeightFiles);
}

}  // namespace
