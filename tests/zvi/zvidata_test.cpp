/*
 * Drives the run document mostly through its own file format: a filled document is saved, the text
 * is edited or reordered, and a fresh document reads it back. Other tests call the document
 * directly for result names, layouts, radii, count groups, zone heights and the choice of zone
 * method. The ZVIFile fixture supplies a directory and project for each test, and StoredRun adds
 * layouts and a results folder to decide whether stored results still fit a run.
 */
#include "zvi/zvidata.h"

#include "datadocs/keyio.h"
#include "foundation/geometry/mapregion.h"
#include "tests/datadocs/streamio.h"
#include "tests/zvi/zonefixtures.h"
#include "tests/zvi/zvifixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace {

using ddtest::Body;
using ddtest::Lines;

// A key line as written: the key, blanks up to column 26, the value.
std::string Key(const std::string& key, const std::string& value) {
  // The key may have at most 25 characters. The subtraction is unsigned, so a longer key would
  // wrap to a huge count and the string constructor would throw.
  return key + std::string(25 - key.size(), ' ') + value;
}

struct ZVIFile : ::testing::Test {
  void SetUp() override { project = zvitest::MakeProject(dir); }

  // A cumulative run of two wind farms with circles, count groups and two zones.
  void Fill(CZVIData& d) {
    d.Mode = 1, d.CountType = 1, d.CountBladeTip = 3, d.TowerPoint = 2, d.TowerPtMtr = 12.5f;
    d.CentreEast = 250000, d.CentreNorth = 640000, d.Radius = 15000, d.RadiusCalc = 15000;
    d.Resolution = 100, d.HeightResolution = 25, d.RefractCoeff = 0.13;
    d.West = 235000, d.East = 265000, d.South = 625000, d.North = 655000;
    CZVIFarm a, b;
    a.LayoutFile = "Layouts\\North.QVL", a.QuorvaneLabel = "North", a.NoOfTurbines = 12;
    b.LayoutFile = "Layouts\\South.QVL", b.UseSpecifiedGeom = 1, b.TurbineHuhHeight = 80.5f;
    b.Radius = 9000, b.Symbol = 3;
    d.Farms = {a, b};
    d.CircleRadii = {5000, 10000, 15000};
    d.CircleColour = 0x0000FF;  // red
    // The title holds a backslash followed by an n, not a line break, so it stays on one line of
    // the file.
    d.LegendTitle = "Visibility\\nof turbines";
    d.Groups[1].To = 12345;
    d.ExcBoundary = 3, d.m_bTurbineHeightFlag = true, d.ExcBlockSize = 250, d.ExcTurbs = 1;
    // The quarter metres show whether point coordinates keep their two decimals.
    zvitest::AddBox(d.m_Zones, 15.5, 240000.25, 630000, 241000, 631000.75);
    zvitest::AddZone(d.m_Zones, -4, {{250000, 640000}, {250500, 640000}, {250000, 640500}});
  }

  // Writes the document in the given generation and returns the file's bytes. The format goes back
  // to 5 afterwards, so a call with 3 leaves no trace for the next save of the same document.
  std::string Save(CZVIData& d, int format, const std::string& name = "run.QVZ") {
    plat::ScopedScriptedMessages quiet;
    d.m_nOutputFormat = format;
    EXPECT_TRUE(d.OnSaveDocument(dir / name, true));
    d.m_nOutputFormat = 5;
    return qvtest::ReadAll(dir / name);
  }

  // Reads the bytes through a real file. Messages are caught instead of shown, and a caller that
  // expects a failure can get their texts.
  bool Open(CZVIData& d, const std::string& bytes, std::vector<std::string>* texts = nullptr) {
    plat::ScopedScriptedMessages msgs;
    const bool ok = d.OnOpenDocument(dir.Write("in.QVZ", bytes));
    if (texts) *texts = msgs->Texts();
    return ok;
  }

  // The saved bytes of a filled run with one line replaced (or dropped when with is "-").
  std::string Edited(const std::string& line, const std::string& with) {
    CZVIData d(project.get());
    Fill(d);
    std::string bytes = Save(d, 5);
    // The first match is taken and replaced from there through its line end, so the search text
    // must be the start of a line. With several zones, NoOfPoints= therefore means the first
    // zone's.
    const size_t p = bytes.find(line);
    EXPECT_NE(p, std::string::npos) << line;
    const size_t e = bytes.find("\r\n", p) + 2;
    return bytes.replace(p, e - p, with == "-" ? "" : with + "\r\n");
  }

  // Declared before the project, so the project is destroyed while its directory still exists.
  qvtest::TempDir dir;
  std::unique_ptr<CQVProject> project;
};

TEST_F(ZVIFile, EveryGenerationRoundTripsByteForByte) {
  for (int format : {5, 4, 3}) {
    CZVIData d(project.get());
    Fill(d);
    const std::string first = Save(d, format);
    CZVIData back(project.get());
    ASSERT_TRUE(Open(back, first)) << format;
    EXPECT_EQ(back.GetFormatRead(), format);
    // Compares text with text, not document with document, because the oldest generation does not
    // bring every value back: zone method 3 returns as 1 from format 3. What was read must still
    // write the same lines again.
    const std::string second = Save(back, format, "again.QVZ");
    EXPECT_EQ(Lines(first).front(), Lines(second).front());
    EXPECT_EQ(Body(first), Body(second)) << "format " << format;
    EXPECT_EQ(back.m_Zones.GetCount(), 2);
    EXPECT_EQ(back.Groups[1].To, 12345);
  }
}

TEST_F(ZVIFile, LinesOfTheCurrentGeneration) {
  CZVIData d(project.get());
  Fill(d);
  const auto body = Body(Save(d, 5));
  auto has = [&](const std::string& l) {
    return std::find(body.begin(), body.end(), l) != body.end();
  };
  // Whole lines are compared, so widths and decimals count too. The colour 0x0000FF is written as
  // 255 0 0, red being the low byte, and ExcBoundary packs the method with a flag: 3 + 64 for the
  // turbine height flag gives 67.
  const char* wanted[][2] = {
      {"RefractCoeff=", "0.1300"},
      {"TowerPtMtr=", "12.50"},
      {"TurbineHuhHeight=", "80.50"},
      {"Colour=", "     255       0       0"},
      {"Radius=", "    5000"},
      {"Group=", "    2 12345   25    0  255  255"},
      {"ExcBoundary=", "67"},
      {"Height=", "15.500"},
      {"Point=", "    240000.25    630000.00"},
      {"Point=", "    241000.00    631000.75"},
      {"Title=", "Visibility\\nof turbines"},
  };
  for (const auto& w : wanted) EXPECT_TRUE(has(Key(w[0], w[1]))) << w[0] << w[1];
  EXPECT_EQ(body.back(), "[ENDZVIDATA]");
  const auto old = Body(Save(d, 3));
  // Format 3 writes the first number of a group 8 wide where format 5 uses 5.
  EXPECT_NE(std::find(old.begin(), old.end(), Key("Group=", "       2 12345   25    0  255  255")),
            old.end());
  EXPECT_EQ(std::count(old.begin(), old.end(), "[ENDXZONE]"), 0);
}

TEST_F(ZVIFile, ReleaseFourGenerationComesBackWithTheOldZoneMethod) {
  CZVIData d(project.get());
  Fill(d);
  CZVIData back(project.get());
  ASSERT_TRUE(Open(back, Save(d, 3)));
  // Fill set method 3, ExcTurbs 1, a farm radius of 9000 and a height resolution of 25. After a
  // trip through format 3 they read as 1, 0, 0 and 50.
  EXPECT_EQ(back.ExcBoundary, 1);
  EXPECT_TRUE(back.m_bTurbineHeightFlag && back.m_bZoneMethodFlag);
  EXPECT_EQ(back.ExcTurbs, 0);
  EXPECT_EQ(back.Farms[1].Radius, 0);
  EXPECT_EQ(back.HeightResolution, 50);
  EXPECT_EQ(back.m_LabelFont.m_nWeight, 700);
  EXPECT_EQ(back.m_LabelFont.m_strName, "Label");
}

struct Damage {
  const char* find;   // the start of the line replaced
  const char* key;    // the new line's key, or null for a raw replacement
  const char* value;  // its value; "-" drops the line
  bool reads;
};

TEST_F(ZVIFile, CountsAndDamageFailTheReadNamingTheLine) {
  // The first six rows hold counts that must be refused, being too large or negative. The last two
  // must still read: a missing end marker is accepted, and an unknown section is passed over.
  const Damage cases[] = {
      {"NoOfCircles=", "NoOfCircles=", "300", false},
      {"NoOfQuorvanes=", "NoOfQuorvanes=", "257", false},
      {"NoOfGroups=", "NoOfGroups=", "9", false},
      {"NoOfExcZones=", "NoOfExcZones=", "-1", false},
      {"NoOfPoints=", "NoOfPoints=", "-3", false},
      {"NoOfExcZones=", nullptr, "NoOfExcZones=            2000000000", false},
      {"[ENDZVIDATA]", nullptr, "-", true},
      {"[REGION]", nullptr, "[ODDITY]\r\nKey=1\r\n[ENDODDITY]\r\n[REGION]", true},
  };
  for (const Damage& c : cases) {
    CZVIData d(project.get());
    std::vector<std::string> texts;
    const std::string line = c.key ? Key(c.key, c.value) : c.value;
    EXPECT_EQ(Open(d, Edited(c.find, line), &texts), c.reads) << line;
    if (!c.reads) {
      ASSERT_EQ(texts.size(), 1u) << line;
      EXPECT_NE(texts[0].find("is not a ZVI file or it has been corrupted"), std::string::npos);
      // A row without a key leaves open which line the message quotes; the others must quote the
      // damaged line itself.
      if (c.key) {
        EXPECT_NE(texts[0].find("line:\n" + line), std::string::npos) << texts[0];
      }
      // A failed read must not leave farms from the part already read.
      EXPECT_TRUE(d.Farms.empty());
    }
  }
}

TEST_F(ZVIFile, OptionalKeysAndPackedMethod) {
  {
    CZVIData d(project.get());
    std::string b = Edited("RadiusCalcWT=", "-");
    const size_t p = b.find("RadiusCalc=");
    // The search cannot hit the RadiusCalcWT line, as the equals sign follows at once. With both
    // lines gone, RadiusCalc comes back as 15000, the same as Radius.
    b.erase(p, b.find("\r\n", p) + 2 - p);
    ASSERT_TRUE(Open(d, b));
    EXPECT_EQ(d.RadiusCalcWT, 1);
    EXPECT_EQ(d.RadiusCalc, 15000);
  }
  struct M {
    const char* packed;
    int32_t method;
    bool turbine, zone;
  } methods[] = {{"99", 3, true, true}, {"67", 3, true, false}, {"35", 3, false, true}, {"1", 1, false, false}};
  // The packed number is the method plus 32 for the zone method flag and 64 for the turbine height
  // flag: 99 = 3 + 64 + 32, 35 = 3 + 32. A bare 1 is method 1 with both flags clear.
  for (const M& m : methods) {
    CZVIData d(project.get());
    ASSERT_TRUE(Open(d, Edited("ExcBoundary=", std::string("ExcBoundary=             ") + m.packed)));
    EXPECT_EQ(d.ExcBoundary, m.method) << m.packed;
    EXPECT_EQ(d.m_bTurbineHeightFlag, m.turbine) << m.packed;
    EXPECT_EQ(d.m_bZoneMethodFlag, m.zone) << m.packed;
  }
}

TEST_F(ZVIFile, SectionOrderMatters) {
  CZVIData d(project.get());
  Fill(d);
  std::string b = Save(d, 5);
  // Region moved behind the zones: the zone set keeps the default region.
  auto cut = [&](const std::string& from, const std::string& to) {
    const size_t p = b.find(from), e = b.find(to) + to.size() + 2;
    std::string s = b.substr(p, e - p);
    b.erase(p, e - p);
    return s;
  };
  const std::string region = cut("[REGION]", "[ENDREGION]");
  b.insert(b.find("[ENDZVIDATA]"), region);
  CZVIData back(project.get());
  ASSERT_TRUE(Open(back, b));
  // The zones take the region known when their section is read, so they miss one that comes later,
  // while the document itself still gets it.
  EXPECT_EQ(back.m_Zones.m_nEast, 8000);
  EXPECT_EQ(back.East, 265000);
  // Farm groups before the farms fail.
  d.DisplayType = 1;
  d.m_DisplayList.Build();
  b = Save(d, 5);
  // The lambda holds b by reference, so it now cuts from the newly saved text.
  const std::string groups = cut("[QUORVANEGROUPS]", "[ENDQUORVANEGROUPS]");
  b.insert(b.find("[QUORVANES]"), groups);
  CZVIData early(project.get());
  EXPECT_FALSE(Open(early, b));
}

TEST_F(ZVIFile, FarmGroupsAboveEightFarmsAreReadPast) {
  CZVIData d(project.get());
  Fill(d);
  d.DisplayType = 1;
  // Two farms give three groups, so index 2 used below lies within the list. The colour is changed
  // after Build and must come back from the file.
  EXPECT_EQ(d.m_DisplayList.Build(), 3);
  d.m_DisplayList.Custom = 1;
  d.m_DisplayList.Colour[2] = 0x102030;
  std::string b = Save(d, 5);
  CZVIData back(project.get());
  ASSERT_TRUE(Open(back, b));
  EXPECT_EQ(back.DisplayType & 1, 1);
  EXPECT_EQ(back.m_DisplayList.Colour[2], 0x102030);
  // Twenty wind farms: the group lines of the file are passed over, individual colouring off.
  CZVIData many(project.get());
  Fill(many);
  many.Farms.resize(20);
  many.DisplayType = 1;
  b = Save(many, 5);
  // A hand-made section with as many group lines as its count states. The reader must get past all
  // 256 of them to reach the circles and the rest of the file.
  std::string lines = "[QUORVANEGROUPS]\r\nCustom=                  1\r\nUseHatch=                0\r\n"
                      "BlendType=               0\r\nNoOfQVGroups=            256\r\n";
  for (int i = 0; i < 256; ++i) lines += "QuorvaneGroup=               1  255    0    0   40    1    1\r\n";
  lines += "[ENDQUORVANEGROUPS]\r\n";
  b.insert(b.find("[CIRCLES]"), lines);
  CZVIData twenty(project.get());
  ASSERT_TRUE(Open(twenty, b));
  EXPECT_EQ(twenty.NoOfQuorvanes(), 20);
  EXPECT_EQ(twenty.DisplayType & 1, 0);
  EXPECT_EQ(twenty.m_DisplayList.GetGroupCount(), 0);
}

TEST_F(ZVIFile, ResultNames) {
  CZVIData d(project.get());
  d.Farms.resize(100);
  ASSERT_TRUE(d.SetResultNames("/p", "Run1.QVZ"));
  EXPECT_EQ(d.m_strResultName, "/p/ZVI/Results/Run1.ZVI");
  // Number 00 belongs to the copy of the run, so farm numbers start at 01: index 8 gives Z09,
  // index 9 gives Z10, and index 99 runs on to three digits.
  EXPECT_EQ(d.m_strCopyName, "/p/ZVI/Results/Run1.Z00");
  EXPECT_EQ(d.Farms[0].ResultName, "/p/ZVI/Results/Run1.Z01");
  EXPECT_EQ(d.Farms[8].ResultName, "/p/ZVI/Results/Run1.Z09");
  EXPECT_EQ(d.Farms[9].ResultName, "/p/ZVI/Results/Run1.Z10");
  EXPECT_EQ(d.Farms[99].ResultName, "/p/ZVI/Results/Run1.Z100");
  plat::ScopedScriptedMessages msgs;
  // The lower-case extension is refused, and the names set before must survive the failed call.
  EXPECT_FALSE(d.SetResultNames("/p", "Run2.qvz"));
  EXPECT_EQ(d.m_strResultName, "/p/ZVI/Results/Run1.ZVI");
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Error setting output file names"});
}

TEST_F(ZVIFile, LayoutsRadiiAndGroups) {
  zvitest::WriteLayout(project.get(), dir / "A.QVL", {{100, 1000}, {200, 1500}, {250, 900}});
  CZVIData d(project.get());
  d.Farms.resize(2);
  d.Farms[0].LayoutFile = dir / "A.QVL";
  d.Farms[1].LayoutFile = dir / "missing.QVL";
  plat::ScopedScriptedMessages msgs;
  d.LoadFarmLayouts();
  // The missing layout costs one message and leaves its farm with no turbines; the other farm is
  // still loaded.
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Error reading layout file\n\n" + dir / "missing.QVL"});
  EXPECT_EQ(d.Farms[0].NoOfTurbines, 3);
  // The mean easting with its fraction dropped: (100 + 200 + 250) / 3 = 183.33.
  EXPECT_EQ(d.Farms[0].Easting, 183);
  EXPECT_EQ(d.Farms[0].MinEasting, 100);
  EXPECT_EQ(d.Farms[0].MaxEasting, 250);
  EXPECT_EQ(d.Farms[1].NoOfTurbines, 0);
  // 1210 m from the centre at 50 m resolution: 1250 more.
  d.CentreEast = 100 + 1210, d.CentreNorth = 1200, d.Radius = 4000, d.Resolution = 50;
  d.RadiusCalcWT = 1;
  d.SetCalcRadius();
  // 4000 + 1250. The turbine at (100, 1000) is about 1226 m away in a straight line, which also
  // rounds up to 1250, so this case does not tell the two ways of measuring apart.
  EXPECT_EQ(d.RadiusCalc, 5250);
  int32_t from[8], to[8];
  struct G {
    int32_t type, largest, groups;
    std::vector<int32_t> from, to;
  } groups[] = {{0, 4, 2, {1, 3}, {2, 4}},
                {0, 5, 2, {1, 3}, {2, 5}},
                {0, 11, 4, {1, 3, 6, 9}, {2, 5, 8, 11}},
                {2, 20, 7, {1, 4, 7, 10, 13, 16, 19}, {3, 6, 9, 12, 15, 18, 21}}};
  // In type 0 the last group ends at the largest count and the later groups take the remainder: 11
  // in 4 groups gives widths 2, 3, 3, 3. Type 2 keeps steps of 3, so its last group runs to 21 for
  // a largest count of 20.
  for (const G& g : groups) {
    ASSERT_EQ(CZVIData::SetAutoGroups(g.type, g.largest, from, to), g.groups);
    EXPECT_EQ(std::vector<int32_t>(from, from + g.groups), g.from) << g.largest;
    EXPECT_EQ(std::vector<int32_t>(to, to + g.groups), g.to) << g.largest;
  }
}

TEST_F(ZVIFile, ZoneHeightsByScanAndIndex) {
  CZVIData d(project.get());
  zvitest::AddBox(d.m_Zones, 10, 0, 0, 100, 100);
  zvitest::AddBox(d.m_Zones, 20, 50, 50, 150, 150);
  zvitest::AddBox(d.m_Zones, -5, 200, 200, 300, 300);
  zvitest::AddBox(d.m_Zones, -1e-9, 400, 400, 500, 500);
  d.UpdateZoneExtents();
  d.CentreEast = d.CentreNorth = 250, d.RadiusCalc = 1000;
  // The first pass runs without an index and builds one at its end; the second asks the same
  // points with it. Both must agree: the higher zone wins an overlap, a negative zone gives -1,
  // and -1e-9 counts as zero.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(d.GetZoneHeight(75, 75), 20.0);
    EXPECT_EQ(d.GetZoneHeight(25, 25), 10.0);
    EXPECT_EQ(d.GetZoneHeight(250, 250), -1.0);
    EXPECT_EQ(d.GetZoneHeight(450, 450), 0.0);
    d.SetZoneBlocks(false);
    EXPECT_TRUE(d.m_ExcBlock.HasBlocks());
  }
  // Method 2 with the zone-method flag clear uses the index too.
  d.ExcBoundary = 2;
  d.UpdateZoneExtents();
  // Updating the extents drops the index, so it has to be built again afterwards.
  EXPECT_FALSE(d.m_ExcBlock.HasBlocks());
  d.SetZoneBlocks(true);
  EXPECT_TRUE(d.m_ExcBlock.HasBlocks());
  d.ExcBoundary = 0;
  EXPECT_EQ(d.GetZoneHeight(75, 75), 0.0);
}

struct StoredRun : ZVIFile {
  void SetUp() override {
    ZVIFile::SetUp();
    std::filesystem::create_directories(dir / "ZVI/Results");
    zvitest::WriteLayout(project.get(), dir / "A.QVL", {{1000, 1000}});
    zvitest::WriteLayout(project.get(), dir / "B.QVL", {{2000, 1000}});
  }
  // Gives two documents the same farms and result names, so a test can change one value and see
  // that value alone decide.
  void Make(CZVIData& d) {
    d.Farms.resize(2);
    d.Farms[0].LayoutFile = dir / "A.QVL";
    d.Farms[1].LayoutFile = dir / "B.QVL";
    d.SetResultNames(dir.Path(), "Run.QVZ");
  }
  // Opening for append creates a missing file and leaves an existing one's content alone. Setting
  // the time outright spares the tests any waiting.
  void Touch(const std::string& path, int secondsFromNow) {
    std::ofstream(path, std::ios::app).flush();
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(secondsFromNow));
  }
};

TEST_F(StoredRun, WhatMakesStoredResultsStale) {
  CZVIData run(project.get());
  Make(run);
  run.CountType = 1;
  CZVIData copy(project.get());
  Make(copy);
  copy.CountType = 1;
  copy.CountNumber = 2;  // not compared
  // Both radii must be worked out before the copy is saved, or the stored run would already differ
  // in its calculation radius.
  run.SetCalcRadius();
  copy.SetCalcRadius();
  Save(copy, 5, "ZVI/Results/Run.Z00");
  // Places the results 10 s ahead, after the layouts just written. Layout B at 20 s is then newer
  // than the results and makes them stale, and at -20 s it is older again.
  Touch(run.m_strResultName, 10);
  EXPECT_TRUE(run.MatchesStoredRun(run.m_strCopyName));
  // The tower point weighs under count type 1.
  run.TowerPoint = 1;
  EXPECT_FALSE(run.MatchesStoredRun(run.m_strCopyName));
  run.TowerPoint = 0;
  // A layout saved after the results.
  Touch(dir / "B.QVL", 20);
  EXPECT_FALSE(run.MatchesStoredRun(run.m_strCopyName));
  Touch(dir / "B.QVL", -20);
  EXPECT_TRUE(run.MatchesStoredRun(run.m_strCopyName));
  // The calculation radius sizes the grid.
  run.RadiusCalc = 4500;
  EXPECT_FALSE(run.MatchesStoredRun(run.m_strCopyName));
}

TEST_F(StoredRun, MatchingFarmOfACumulativeRun) {
  CZVIData run(project.get()), other(project.get());
  Make(run);
  Make(other);
  std::swap(other.Farms[0], other.Farms[1]);
  run.SetCurrentFarm(0);
  // The farm is found by its contents, not its place: layout A is first here and second in the
  // other run. The answer counts from 1, which leaves 0 for no match.
  EXPECT_EQ(run.FindMatchingFarm(other), 2);
  // Changing the current farm's value after SetCurrentFarm is enough to lose the match, though the
  // layout is still the same.
  run.m_nCurUseSpecified = 1;
  EXPECT_EQ(run.FindMatchingFarm(other), 0);
}

}  // namespace

namespace {

TEST(ZVIMethod, OlderRunFilesAskAboutTheirZoneMethod) {
  qvtest::TempDir dir;
  auto project = zvitest::MakeProject(dir);
  struct Case {
    int32_t method;
    bool turbine, zone;
    int32_t answer;  // of the installed question, 0: none asked
    bool changed;
    int32_t method2;
    bool flags;
  } cases[] = {{0, true, true, 0, false, 0, false}, {1, true, true, 1, false, 1, true},
               {1, true, true, 2, true, 3, false},  {3, false, false, 0, false, 3, false},
               {3, true, false, 1, false, 3, true}, {2, true, true, 2, true, 3, false}};
  // The question is asked when a method is set and at least one flag is on. Answer 1 keeps the
  // method and sets both flags, answer 2 moves to method 3 and clears them, and only that counts
  // as a change.
  for (const Case& c : cases) {
    CZVIData d(project.get());
    d.ExcBoundary = c.method, d.m_bTurbineHeightFlag = c.turbine, d.m_bZoneMethodFlag = c.zone;
    int asked = 0;
    SetExclusionMethodChooser([&](int32_t) { return ++asked, c.answer; });
    EXPECT_EQ(d.CheckExclusionMethod(), c.changed) << c.method;
    EXPECT_EQ(asked, c.answer ? 1 : 0) << c.method;
    EXPECT_EQ(d.ExcBoundary, c.method2);
    EXPECT_EQ(d.m_bTurbineHeightFlag, c.flags);
    EXPECT_EQ(d.m_bZoneMethodFlag, c.flags);
  }
  // The chooser outlives the loop and refers to its local variables, so it has to be removed
  // before another test can call it.
  SetExclusionMethodChooser(nullptr);
}

TEST(ZVIRadii, MapRegionDisplayRadiiAndNearestTurbine) {
  qvtest::TempDir dir;
  auto project = zvitest::MakeProject(dir);
  CZVIData d(project.get());
  CMapRegion region;
  region.SetRegion(1000, 2000, 9001, 7000);
  d.SetRegionFromMap(region);
  EXPECT_EQ(d.CentreEast, 5000);
  EXPECT_EQ(d.CentreNorth, 4500);
  // Half the shorter side: 7000 - 2000 = 5000 gives 2500. The centre easting, 10001 / 2, drops its
  // half.
  EXPECT_EQ(d.Radius, 2500);
  d.Farms.resize(3);
  d.DisplayCircleRad = 3000, d.RadiusLocal = 1;
  d.Farms[0].Radius = 100, d.Farms[2].Radius = 700;
  // A farm radius of 0 or 100 falls back to the common 3000, while 700 is used as it is.
  EXPECT_EQ(d.GetDisplayRadii(), (std::vector<int32_t>{3000, 3000, 700}));
  d.Farms[1].TurbineEastings = {0, 300}, d.Farms[1].TurbineNorthings = {0, 400};
  // The result is a squared distance: (300, 400) is 100 m away, giving 10000. A farm without
  // turbines answers 1e20, so it never looks near, and an index past the last farm answers 0.
  EXPECT_EQ(d.GetNearestTurbineDistance2(1, 300, 500), 10000.0);
  EXPECT_EQ(d.GetNearestTurbineDistance2(0, 0, 0), 1e20);
  EXPECT_EQ(d.GetNearestTurbineDistance2(3, 0, 0), 0.0);
}

}  // namespace
