// The 3D run file: the sample's run as bundled, what the reader accepts and refuses, the
// object groups it loads and the sun it gives, against python3-ephem.
#include "scene3d/data/qvscenedata.h"

#include "datadocs/project/qvproject.h"
#include "scene3d/data/qvobjectdata.h"
#include "scene3d/data/qvreliefdata.h"
#include "scene3d/data/samplescene.h"
#include "scene3d/data/sceneobjects.h"
#include "tests/scene3d/data/scenefixture.h"
#include "tests/support/samplecopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

using s3dtest::Key;
using s3dtest::SampleRun;
using s3dtest::SceneFiles;

// Covers reading, checking, changing and writing of a 3D run, mostly through QvSceneData on a
// fresh temporary copy of the sample. The SampleRun fixture sets the program's folders and opens
// the project before each test, so a test may overwrite the run, its terrain or its object files
// freely. Outcomes show in three places: the return value, the global error list, which keeps its
// last error until it is cleared or replaced, and the scripted messages in msgs. The sun test
// reads no run file and compares computed angles with an external script.
TEST(SampleScene, TheBundledFilesAreWhatTheCodeWrites) {
  plat::ScopedScriptedMessages msgs;
  for (const std::string& f : SampleSceneFiles()) {
    SCOPED_TRACE(f);
    qvtest::ExpectWriterMakesBundledFile(WriteSampleScene, f);
  }
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST_F(SampleRun, TheBundledRunReadsWithItsTerrainAndObjects) {
  QvSceneData run;
  ASSERT_TRUE(run.OnOpenDocument(RunPath())) << GetErrorList().GetText();
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
  EXPECT_EQ(run.m_nWest, 410000);
  EXPECT_EQ(run.m_nNorth, 5616000);
  EXPECT_EQ(run.m_nSpacing, 50);
  ASSERT_EQ(run.m_HeightFiles.size(), 1u);
  EXPECT_EQ(run.m_HeightFiles[0], dir / "Sample/SampleHill.GTH");
  EXPECT_TRUE(plat::PathExists(run.m_HeightFiles[0]));
  EXPECT_EQ(run.m_TDBArchives, std::vector<std::string>{dir / "Sample/Terrain/TSMP001.tdba"});
  EXPECT_EQ(run.CountGroupObjects(qv::kForestType), 1);
  EXPECT_EQ(run.CountGroupObjects(qv::kTreeType), 6);
  EXPECT_EQ(run.CountGroupObjects(qv::kHedgeType), 1);
  EXPECT_EQ(run.CountGroupObjects(qv::kModelType), 0);
  std::vector<std::string> names;
  // Names count files while CountGroupObjects counts objects: the six trees come from this one
  // file.
  EXPECT_EQ(run.GetGroupItemNames(qv::kTreeType, names), 1);
  EXPECT_EQ(names[0], ".\\Objects\\Trees\\SMP001.qot");
  ASSERT_NE(run.GetFileGroup(qv::kTreeType, 0), nullptr);
  // The file group carries the document it belongs to as user data, and a later save of the group
  // goes through such a document.
  EXPECT_NE(dynamic_cast<QVObjectData*>(run.GetFileGroup(qv::kTreeType, 0)->m_userData.get()), nullptr);

  // The home position lies on the region, south-west of the layout's six turbines, which
  // all stand inside its field of view.
  const qv::Viewpoint& home = run.GetHomeViewpoint();
  EXPECT_TRUE(run.m_bHomeRead);
  EXPECT_EQ(home.X(), 41060000);
  // The viewpoint holds scaled integers, 41060000 for an easting of 410600 m, so both coordinates
  // are turned into metres before they are set against the layout's.
  const double e = home.ToMetres(home.X()), n = home.ToMetres(home.Y());
  const int32_t turbines[6][2] = {{412200, 5612400}, {412600, 5612550}, {413000, 5612700},
                                  {412400, 5613100}, {412800, 5613250}, {413200, 5613400}};
  for (const auto& t : turbines) {
    // With the east offset first, atan2 gives a bearing clockwise from north: equal offsets east
    // and north give 45 degrees. The turbines lie north-east of home, so the bearings stay between
    // 0 and 90 and the plain difference below needs no wrap at 360. The limit leaves 2 degrees
    // spare on each side of the view.
    const double bearing = std::atan2(t[0] - e, t[1] - n) * 180 / M_PI;
    EXPECT_LT(std::abs(bearing - home.Direction), home.IncAngle / 2 - 2) << t[0] << " " << t[1];
  }
  // The forest lies inside the terrain region.
  const auto* forest = dynamic_cast<const qv::Forest*>(run.GetFileGroup(qv::kForestType, 0)->GetChild(0));
  ASSERT_NE(forest, nullptr);
  EXPECT_EQ(forest->Tree, 1);
  for (const qv::PointInt& p : forest->m_points) {
    // These bounds are the region's west edge 410000 and north edge 5616000 times 100, the scale
    // of the object points. The other two edges are not tested.
    EXPECT_GT(p.x, 41000000);
    EXPECT_LT(p.y, 561600000);
  }

  // Written again, the run is the same but for its stamps.
  const std::string first = qvtest::ReadAll(RunPath());
  ASSERT_TRUE(run.OnSaveDocument(RunPath()));
  EXPECT_EQ(s3dtest::Stable(qvtest::ReadAll(RunPath())), s3dtest::Stable(first));
}

TEST_F(SampleRun, ReadingCasesOfTheRunFile) {
  const std::string good = qvtest::ReadAll(RunPath());
  // The error list is cleared first, so that Error() afterwards speaks of this read alone.
  auto read = [&](const std::string& text, QvSceneData& run) {
    GetErrorList().ClearError();
    return run.OnOpenDocument(dir.Write("Sample/Quorvane3D/case.qv3", text));
  };
  // Replaces the first match only. Text that is not found fails the test but comes back unchanged,
  // because replace() at npos would throw and hide which edit was at fault.
  auto edited = [&](std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  // One run object takes all the cases, so a later read must also drop what an earlier one left:
  // the east edge has to fall back to 0 further down.
  QvSceneData run;
  // A later format has an error of its own, 15019, while one too old counts as no valid file,
  // 15020. The older 4.0 and 4.1 are still read.
  const std::pair<const char*, int32_t> formats[] = {
      {"Format=5.0", 15019}, {"Format=3.1", 15020}, {"Format=4.0", 0}, {"Format=4.1", 0}};
  for (const auto& [format, error] : formats) {
    EXPECT_EQ(read(edited(good, "Format=4.2", format), run), error == 0) << format;
    EXPECT_EQ(Error(), error) << format;
  }
  EXPECT_FALSE(read(edited(good, " Format=4.2", ""), run));
  EXPECT_EQ(Error(), 15020);
  EXPECT_NE(Subject().find("This is not a Quorvane 3D file or it has been corrupted.\nFailure caused by line:\n[QUORVANE3DDATA]"),
            std::string::npos);

  // No terrain run: the region stays 0 and home moves to its middle; sections in another
  // order, an unknown section, no end line, a hidden wind farm and an old object code.
  std::string text = edited(good, Key("NoOfTDBs", "1") + "\r\n" + Key("TDBFile", ".\\Terrain\\TSMP001.tdb"), Key("NoOfTDBs", "0"));
  text = edited(text, Key("Display", "1"), Key("Display", "0"));
  text = edited(text, Key("Type", "2004"), Key("Type", "204"));
  // The 10 is the length of "[ENDSKY]" with its line end, 8 + 2, so the block can be cut out and
  // pasted in whole.
  const size_t sky = text.find("[SKY]"), skyEnd = text.find("[ENDSKY]\r\n") + 10;
  const std::string skyBlock = text.substr(sky, skyEnd - sky);
  text.erase(sky, skyEnd - sky);
  text = edited(text, "[ENDQUORVANE3DDATA]\r\n", "[ODD]\r\nX=1\r\n" + skyBlock);
  ASSERT_TRUE(read(text, run)) << GetErrorList().GetText();
  EXPECT_EQ(run.m_nEast, 0);
  EXPECT_EQ(run.GetHomeViewpoint().X(), 0);
  EXPECT_EQ(run.GetHomeViewpoint().Y(), 0);
  // The text says Display 0, yet the run holds 1: reading turns a hidden wind farm on again.
  EXPECT_EQ(run.m_Display, std::vector<int32_t>{1});
  EXPECT_EQ(run.CountGroupObjects(qv::kForestType), 1);
  // The sky now follows the unknown section, so its colour shows that the reader passed over [ODD]
  // and went on.
  EXPECT_EQ(run.m_ColourHorizon, 0xA0AADCFFu);

  // A key out of its place ends the read.
  EXPECT_FALSE(read(edited(good, "Hour=", "Huor="), run));
  // A missing object file: the message at once, and the read fails.
  msgs->Clear();
  EXPECT_FALSE(read(edited(good, "Hedges\\SMP001.qoh", "Hedges\\None.qoh"), run));
  EXPECT_EQ(msgs->Texts().size(), 1u);
}

TEST_F(SampleRun, TerrainRunsMustAgreeAndShareTheirHeightFiles) {
  CQvReliefData second;
  ASSERT_TRUE(second.OnOpenDocument(dir / "Sample/Terrain/TSMP001.tdb"));
  // The copy needs an archive name of its own, or the two runs could not be told apart in
  // m_TDBArchives. Its extra height file is the sample's again in other letter case, which must
  // not count as a second file.
  second.OutputFile = ".\\Sample\\Terrain\\Second.tdba";
  second.HeightFiles.push_back(".\\sample\\SAMPLEHILL.gth");
  ASSERT_TRUE(second.OnSaveDocument(dir / "Sample/Terrain/Second.tdb"));
  QvSceneData run;
  ASSERT_TRUE(run.OnOpenDocument(RunPath()));
  run.m_TDBFiles.push_back(".\\Terrain\\Second.tdb");
  ASSERT_TRUE(run.CheckTDBFiles()) << GetErrorList().GetText();
  EXPECT_EQ(run.m_HeightFiles.size(), 1u);
  EXPECT_EQ(run.m_TDBArchives.size(), 2u);
  // One differing coefficient is enough to make the runs disagree. It has to be saved first,
  // because CheckTDBFiles takes the terrain runs from their files and not from this object.
  second.RefractCoeff = 0.13;
  ASSERT_TRUE(second.OnSaveDocument(dir / "Sample/Terrain/Second.tdb"));
  EXPECT_FALSE(run.CheckTDBFiles());
  EXPECT_EQ(Error(), 19002);
  run.m_TDBFiles.back() = ".\\Terrain\\Missing.tdb";
  EXPECT_FALSE(run.CheckTDBFiles());
  EXPECT_EQ(Error(), 19001);
}

TEST_F(SampleRun, ObjectGroupsMergeSaveAndWriteOnlyWhatTheyHold) {
  QvSceneData run;
  ASSERT_TRUE(run.OnOpenDocument(RunPath()));
  // A second tree file: its objects carry their file group's index.
  ASSERT_TRUE(run.AddObjectFile(qv::kTreeType, ".\\Objects\\Trees\\SMP001.qot"));
  EXPECT_EQ(run.GetFileGroup(qv::kTreeType, 1)->GetChild(0)->GroupIndex(), 1);
  // The same file added twice is not dropped as a duplicate: 6 + 6 trees.
  EXPECT_EQ(run.CountGroupObjects(qv::kTreeType), 12);
  // A file of another type than asked: a message, and the file's type is used.
  ASSERT_TRUE(run.AddObjectFile(qv::kModelType, ".\\Objects\\Hedges\\SMP001.qoh"));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "Group file type (2005) is different from input type (1009).\n\n"
                              "Continuing using the file type.");
  EXPECT_EQ(run.CountGroupObjects(qv::kHedgeType), 2);
  run.MergeGroupFiles(qv::kTreeType, "Trees.qot");
  EXPECT_EQ(run.GetFileGroup(qv::kTreeType, 1), nullptr);
  EXPECT_EQ(run.CountGroupObjects(qv::kTreeType), 12);
  // The last of the twelve came from file group 1, so its index must have been rewritten to 0 by
  // the merge.
  EXPECT_EQ(run.GetFileGroup(qv::kTreeType, 0)->GetChild(11)->GroupIndex(), 0);
  EXPECT_EQ(run.FindGroup(qv::kTreeType)->File(), "Trees.qot");

  // A changed file group is saved through its own document, and only that one.
  qv::Group* forests = run.GetFileGroup(qv::kForestType, 0);
  dynamic_cast<qv::Forest*>(forests->GetChild(0))->Density = 150;
  // Marks the group for SaveObjectFiles, which clears the mark again once the group is written.
  run.SetFileGroupModified(qv::kForestType, 0);
  const std::string hedgeBefore = qvtest::ReadAll(dir / "Sample/Objects/Hedges/SMP001.qoh");
  ASSERT_TRUE(run.SaveObjectFiles());
  EXPECT_FALSE(forests->Modified());
  EXPECT_EQ(forests->GetChild(0)->m_parent, forests);
  EXPECT_NE(qvtest::ReadAll(dir / "Sample/Objects/Forests/SMP001.qof").find(Key("Density", "150")),
            std::string::npos);
  EXPECT_EQ(qvtest::ReadAll(dir / "Sample/Objects/Hedges/SMP001.qoh"), hedgeBefore);

  // Empty type groups write no [OBJECTS] section; BladeRandom is written as read.
  ASSERT_TRUE(run.SetGroupFiles(qv::kHedgeType, {}));
  run.m_bBladeRandom = false;
  ASSERT_TRUE(run.OnSaveDocument(dir / "Sample/Quorvane3D/out.qv3"));
  const std::string out = qvtest::ReadAll(dir / "Sample/Quorvane3D/out.qv3");
  EXPECT_EQ(out.find(Key("Type", "2005")), std::string::npos);
  EXPECT_NE(out.find(Key("BladeRandom", "0")), std::string::npos);
}

// The sun by date and time at the sample's site against python3-ephem (no refraction), and
// a fixed vector normalised.
TEST_F(SampleRun, SunDirectionAgainstEphem) {
  QvSceneData run;
  // The run is not read from a file here, so the site comes from the project the fixture opened.
  run.m_dLatitude = project.m_dLatitude;
  run.m_dLongitude = project.m_dLongitude;
  run.m_dTimeZone = project.m_dTimeZone;
  // The site's reference point in UTM zone 30 north.
  EXPECT_NEAR(run.m_dLatitude, 50 + 39 / 60.0 + 44.431 / 3600, 1e-9);
  EXPECT_NEAR(run.m_dLongitude, -(4 + 13 / 60.0 + 51.452 / 3600), 1e-9);
  float x, y, z, az, el;
  run.GetSunDirection(x, y, z, az, el);
  // The default vector points equally east, south and up. Normalised, each part is 0.577 in size,
  // which gives azimuth 135 and elevation asin(0.577), about 35.26 degrees.
  EXPECT_NEAR(x, 1 / std::sqrt(3.0f), 1e-6);
  EXPECT_NEAR(y, -1 / std::sqrt(3.0f), 1e-6);
  EXPECT_NEAR(el, std::asin(1 / std::sqrt(3.0)) * 180 / M_PI, 1e-4);
  EXPECT_NEAR(az, 135.0, 1e-4);

  // From here on the direction follows from date, time and site instead of the fixed vector.
  run.m_nSunDirectionType = 1;
  std::ostringstream input;
  std::vector<std::pair<float, float>> ours;
  // Two years, twelve months and three hours make 72 cases. The year goes only into the
  // reference's input, so one set of our angles is held against both years.
  for (int year : {2023, 2026})
    for (int month = 1; month <= 12; ++month)
      for (int hour : {9, 12, 15}) {
        run.m_nMonth = month, run.m_nDay = 21, run.m_nHour = hour, run.m_nMinute = 0;
        run.GetSunDirection(x, y, z, az, el);
        EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 1.0, 1e-6);
        // Elevation comes first, in the order in which the script's answers are read back below.
        ours.emplace_back(el, az);
        input << year << " " << month << " 21 " << hour << " " << run.m_dTimeZone << " "
              << run.m_dLongitude << " " << run.m_dLatitude << "\n";
      }
  const std::string in = dir.Write("sun_in.txt", input.str());
  const std::string cmd = std::string("/usr/bin/python3 ") + QV_SUNREF_SCRIPT + " position < " + in;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buffer[4096];
  // Reads until fread returns 0, so the script can finish writing before pclose waits for it.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  ASSERT_EQ(pclose(p), 0) << "the ephem reference failed (python3-ephem comes with "
                             "scripts/install-deps.sh)";
  std::istringstream ref(out);
  double worstEl = 0, worstAz = 0;
  for (const auto& [e, a] : ours) {
    double re = 0, ra = 0;
    ASSERT_TRUE(ref >> re >> ra);
    // Takes the shorter way round the circle: 359 against 1 gives 358, then min(358, 2) = 2.
    double da = std::fmod(std::abs(a - ra), 360.0);
    da = std::min(da, 360 - da);
    worstEl = std::max(worstEl, std::abs(e - re));
    worstAz = std::max(worstAz, da);
    EXPECT_NEAR(e, re, 5.0);
    EXPECT_LT(da, 5.0);
  }
  // Printed even when all passes, so that a growing difference shows before it reaches the 5
  // degree limit.
  std::printf("largest difference from ephem: elevation %.2f, azimuth %.2f degrees\n", worstEl,
              worstAz);
}

}  // namespace
