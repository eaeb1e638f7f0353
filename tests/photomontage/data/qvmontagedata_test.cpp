/*
 * Runs are filled in memory, saved as text in the layout of release 5, 4 or 3, and read back whole
 * or after some lines have been changed. The fixture holds the project and the temporary
 * directory, and its helpers lead from run to text and from text to run. What should survive is
 * compared field by field; a refused run must give one message and leave no viewpoint. The last
 * tests leave files aside and check locator numbering, wind angles and the sun's direction.
 */
#include "photomontage/data/qvmontagedata.h"

#include "datadocs/project/qvproject.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/messagebox.h"
#include "tests/datadocs/docfixture.h"
#include "tests/datadocs/streamio.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using ddtest::Key;

struct RunFixture : ::testing::Test {
  void SetUp() override {
    project = ddtest::MakeProject(dir / "P.QVP", "PROJ");
    project->GetMapRegion().SetRegion(1000, 2000, 5000, 6000);
  }
  // Returns the saved file as bytes for a test to inspect or alter. The release is put back to 5
  // afterwards, so an older layout asked for once does not carry over to the run's next save.
  // EXPECT is used because the ASSERT macros need a function that returns void.
  std::string Save(CQvMontageData& run, int release = 5) {
    run.SetOutputRelease(release);
    const std::string path = dir / "S.QVV";
    EXPECT_TRUE(run.OnSaveDocument(path, true));
    run.SetOutputRelease(5);
    return qvtest::ReadAll(path);
  }
  // Reads from R.QVV, not the S.QVV that Save writes; messages about a refused run name this path.
  bool Open(CQvMontageData& run, const std::string& bytes) {
    return run.OnOpenDocument(dir.Write("R.QVV", bytes));
  }
  // A run with one viewpoint, a locator and a zone of four points (not closed).
  void Fill(CQvMontageData& run) {
    run.PhotoFile = ".\\Photomontage\\Photos\\P.jpg";
    run.LayoutFile = "Layout1.QVL";
    run.WindDirection = 200.0f;
    run.DirectionType = 1;
    run.Year = 2021;
    run.m_nFogModel = 3;
    run.m_nFogColourSource = 2;
    // The top bit is set, so the colour does not fit a signed 32-bit number: writer and reader
    // must treat it as unsigned.
    run.FogColour = 0x80402010;
    run.AddLocator(2500, 3500);
    run.Label.back() = "Church";
    run.LabelHeight.back() = 12.5;
    auto zone = std::make_unique<CMapContour>(0.0, 0.0, 0, CMapConList::ctRegion);
    zone->m_dValue = 2;
    zone->m_Eastings = {10, 200, 200, 10};
    zone->m_Northings = {10, 10, 300, 300};
    zone->m_nPoints = 4;
    run.m_ExcZones.AddContour(std::move(zone));
    run.Title = "Six turbines";
    run.GetWireData().SetDefaultViewpoint()->ViewDirection = 10.0f;
  }
  static size_t Count(const std::string& bytes, const std::string& line) {
    const auto lines = ddtest::Lines(bytes);
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }

  qvtest::TempDir dir;
  std::unique_ptr<CQVProject> project;
};

}  // namespace

TEST_F(RunFixture, ARunRoundTripsInRelease5) {
  plat::ScopedScriptedMessages msgs;
  CQvMontageData run(project.get());
  Fill(run);
  const std::string bytes = Save(run);
  // One number carries both fog settings: source 2 in front of model 3 gives 23. Release 4 writes
  // the model alone, 3, and the source comes back as 0.
  EXPECT_EQ(Count(bytes, Key("Mode", "23")), 1u);
  EXPECT_EQ(Count(bytes, Key("Colour", "80402010")), 1u);
  EXPECT_EQ(Count(bytes, Key("Point", "        10        10")), 1u);
  EXPECT_EQ(Count(bytes, "[ENDQVMONTAGEDATA]"), 1u);
  EXPECT_EQ(Count(bytes, "[ENDQVWIREDATA]"), 0u) << "the nested set has no end of its own";
  EXPECT_EQ(Count(bytes, Key("Font", "-35 0 0 0 700 0 0 0 0 1 2 2 34")), 1u);

  CQvMontageData back(project.get());
  ASSERT_TRUE(Open(back, bytes)) << ::testing::PrintToString(msgs->Texts());
  EXPECT_EQ(back.PhotoFile, run.PhotoFile);
  EXPECT_EQ(back.WindDirection, 200.0f);
  EXPECT_EQ(back.m_nFogModel, 3);
  EXPECT_EQ(back.m_nFogColourSource, 2);
  EXPECT_EQ(back.FogColour, 0x80402010u);
  ASSERT_EQ(back.GetLocatorCount(), 1);
  EXPECT_EQ(back.Label[0], "Church");
  EXPECT_EQ(back.LabelHeight[0], 12.5);
  ASSERT_EQ(back.NoOfExcZones, 1);
  const CMapContour* zone = back.m_ExcZones.GetContour(0);
  EXPECT_EQ(zone->m_Eastings.size(), 5u) << "closed on reading";
  EXPECT_EQ(zone->m_dValue, 2.0);
  // Fill sets no such limit; reading works it out from the points, as the highest of 10, 10, 300
  // and 300.
  EXPECT_EQ(zone->m_dMaxNorthing, 300.0);
  EXPECT_EQ(back.Title, "Six turbines");
  EXPECT_EQ(back.m_LabelFont, run.m_LabelFont);
  const CQvWireData& set = back.GetWireData();
  ASSERT_EQ(set.GetViewpointCount(), 1);
  EXPECT_EQ(set.GetCurrentViewpoint()->ViewDirection, 10.0f);
  EXPECT_EQ(set.GetProjectName(), "PROJ");
  EXPECT_EQ(set.GetPathName(), back.GetPathName());
  EXPECT_FALSE(back.m_bConverted);
  // Written again, a closed zone keeps its count.
  EXPECT_EQ(Count(Save(back), Key("NoOfPoints", "5")), 1u);
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}

TEST_F(RunFixture, OlderReleasesWriteAndReadWhatTheyKnew) {
  plat::ScopedScriptedMessages msgs;
  CQvMontageData run(project.get());
  Fill(run);
  const std::string four = Save(run, 4);
  EXPECT_EQ(Count(four, Key("Mode", "3")), 1u);
  EXPECT_EQ(four.find("AVLights"), std::string::npos);
  EXPECT_EQ(four.find("LabelHeight"), std::string::npos);
  EXPECT_EQ(Count(four, "[ENDQVMONTAGEDATA]"), 1u);
  CQvMontageData back4(project.get());
  ASSERT_TRUE(Open(back4, four));
  EXPECT_EQ(back4.m_nFogModel, 3);
  EXPECT_EQ(back4.m_nFogColourSource, 0);
  EXPECT_EQ(back4.GetWireData().GetViewpointCount(), 1);
  // A run in an older layout is marked as converted when read; one of release 5 is not, as the
  // round trip above checks.
  EXPECT_TRUE(back4.m_bConverted);

  run.GetWireData().UseCurvature = 0;
  const std::string three = Save(run, 3);
  // Release 3 stores the wind as a yaw turned by half a circle: 200 - 180 = 20. Below, 90 - 180 =
  // -90 is brought into range as 270, and reading adds the 180 back.
  EXPECT_EQ(Count(three, Key("YawAngle", "20.00")), 1u);
  EXPECT_EQ(Count(three, "[ENDGENERAL]"), 0u);
  EXPECT_EQ(Count(three, "[ENDQVMONTAGEDATA]"), 0u);
  EXPECT_EQ(Count(three, Key("Point", "2500 3500")), 1u);
  // Zone coordinates are padded to 8 characters here and to 10 in release 5, while release 3
  // writes locators without padding.
  EXPECT_EQ(Count(three, Key("Point", "      10      10")), 1u);
  CQvMontageData back3(project.get());
  ASSERT_TRUE(Open(back3, three)) << ::testing::PrintToString(msgs->Texts());
  EXPECT_EQ(back3.WindDirection, 200.0f);
  EXPECT_EQ(back3.GetLocatorCount(), 1);
  EXPECT_EQ(back3.m_ExcZones.GetContour(0)->m_Eastings.size(), 5u);
  EXPECT_EQ(back3.GetWireData().GetViewpointCount(), 1);
  EXPECT_EQ(back3.GetWireData().UseCurvature, 0) << "the curvature of the run's general section";
  EXPECT_TRUE(back3.m_bConverted);
  run.WindDirection = 90.0f;
  EXPECT_EQ(Count(Save(run, 3), Key("YawAngle", "270.00")), 1u);
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}

TEST_F(RunFixture, ReadingEdgeCases) {
  plat::ScopedScriptedMessages msgs;
  CQvMontageData run(project.get());
  Fill(run);
  run.m_ExcZones.Clear();
  std::string bytes = Save(run);
  for (int release : {5, 4, 3})
    EXPECT_EQ(Save(run, release).find("EXCLUSIONZONES"), std::string::npos) << release;

  // Locators without their heights and label, the yaw instead of the wind direction, and
  // no end line.
  const auto drop = [&](const std::string& key) {
    // Takes out the text from the first place where the key occurs to the end of that line. The
    // ASSERT leaves just this lambda when a key is missing, and the test goes on.
    const size_t at = bytes.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    bytes.erase(at, bytes.find('\n', at) + 1 - at);
  };
  for (const char* key : {"LabelHeight", "MarkerHeight", "Label=", "[ENDQVMONTAGEDATA]"}) drop(key);
  const size_t wd = bytes.find("WindDirection=");
  // Replaced up to the carriage return, so the line keeps its ending. A yaw of 0 reads as 0 + 180
  // = 180 degrees.
  bytes.replace(wd, bytes.find('\r', wd) - wd, Key("YawAngle", "0"));
  CQvMontageData back(project.get());
  ASSERT_TRUE(Open(back, bytes)) << ::testing::PrintToString(msgs->Texts());
  EXPECT_EQ(back.WindDirection, 180.0f);
  EXPECT_EQ(back.LabelHeight[0], 0.0);
  EXPECT_EQ(back.Label[0], "");
  EXPECT_TRUE(back.m_bConverted);

  // A broken viewpoint record, like a broken wind farm, fails the run (with one message,
  // see FaultsAreOneMessageAtTheirLine): no default viewpoint is made up in its place.
  for (const char* key : {"ViewEyeHeight", "ColourFill"}) {
    SCOPED_TRACE(key);
    std::string broken = Save(run);
    const size_t at = broken.find(key);
    broken.erase(at, broken.find('\n', at) + 1 - at);
    const size_t said = msgs->Texts().size();
    EXPECT_FALSE(Open(back, broken));
    // The earlier open had filled this same object, so 0 also shows that a failed read does not
    // leave the old viewpoint behind.
    EXPECT_EQ(back.GetWireData().GetViewpointCount(), 0);
    EXPECT_EQ(msgs->Texts().size(), said + 1);
  }
}

// Every fault of a run, in its own sections or in its nested viewpoint set, and every count
// beyond its field or beyond the records the file holds, refuses the run with one message:
// the one that names the file and quotes the line of the fault (for a count, its own line;
// for a missing key, the line found in its place).
TEST_F(RunFixture, FaultsAreOneMessageAtTheirLine) {
  // Counts are tried below zero, at the largest signed 32-bit value and slightly above what the
  // file holds, such as 3 locators where there is one. Zero viewpoints are refused too, since a
  // run needs one. 4294967296 is 2 to the power 32, which would turn into 0 if cut to 32 bits, and
  // nan and inf are spellings that strtod accepts.
  struct Case {
    int release;
    const char* key;
    const char* value;  // null: the key's line is taken out
  } const cases[] = {
      {5, "NoOfLocators", "2147483647"}, {5, "NoOfLocators", "-1"},   {5, "NoOfLocators", "3"},
      {5, "NoOfExcZones", "2147483647"}, {5, "NoOfExcZones", "-1"},   {5, "NoOfPoints", "2147483647"},
      {5, "NoOfPoints", "-1"},           {5, "NoOfViewPoints", "2147483647"},
      {5, "NoOfViewPoints", "-1"},       {5, "NoOfViewPoints", "0"},  {5, "NoOfViewPoints", "2"},
      {5, "NoOfQuorvanes", "2147483647"}, {5, "NoOfQuorvanes", "2"},  {5, "NoOfAvLights", "1"},
      {5, "RadiusKM", "nan"},            {5, "UseCurvature", "4294967296"},
      {5, "ViewEasting", "inf"},         {5, "ViewEyeHeight", nullptr}, {5, "ColourFill", nullptr},
      {5, "RefractCoeff", nullptr},      {5, "[ENDVIEWPOINT]", nullptr},
      {4, "NoOfLocators", "2147483647"}, {4, "NoOfViewPoints", "-1"}, {4, "ViewPitch", nullptr},
      {3, "NoOfLocators", "2147483647"}, {3, "NoOfLocators", "-1"},   {3, "NoOfExcZones", "2"},
      {3, "NoOfPoints", "2147483647"},   {3, "ViewEyeHeight", nullptr}, {3, "ViewBank", "nan"},
  };
  CQvMontageData run(project.get());
  Fill(run);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.release) + " " + c.key + "=" + (c.value ? c.value : "(gone)"));
    plat::ScopedScriptedMessages msgs;
    auto lines = ddtest::Lines(Save(run, c.release));
    const std::string key = c.key;
    // Matches at the start of a line. The "=" keeps a key from matching a longer one that begins
    // alike; section lines, which have none, are compared as they are.
    auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind(key[0] == '[' ? key : key + "=", 0) == 0;
    });
    ASSERT_NE(at, lines.end());
    std::string quoted;
    if (c.value) {
      *at = Key(key, c.value);
      quoted = *at;
    } else {
      // erase returns the line that moves up into the gap, which is the one the reader finds where
      // it expected the key.
      at = lines.erase(at);
      ASSERT_NE(at, lines.end());
      quoted = *at;
    }
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    CQvMontageData back(project.get());
    EXPECT_FALSE(Open(back, bytes));
    EXPECT_EQ(back.GetWireData().GetViewpointCount(), 0);
    ASSERT_EQ(msgs->Texts().size(), 1u) << ::testing::PrintToString(msgs->Texts());
    const std::string text = msgs->Texts()[0];
    EXPECT_EQ(text.rfind(dir / "R.QVV" + "\n\nis not a photomontage file or it has been corrupted.", 0), 0u)
        << text;
    EXPECT_NE(text.find("line:\n" + quoted), std::string::npos) << text;
  }
  // A run without its viewpoint set is refused where the set was to come: read with an
  // empty set, it would be saved as a run that cannot be read back.
  plat::ScopedScriptedMessages msgs;
  std::string bytes = Save(run);
  const size_t from = bytes.find("[PROFILEDESC]"), to = bytes.find("[ENDQVMONTAGEDATA]");
  ASSERT_LT(from, to);
  bytes.erase(from, to - from);
  CQvMontageData back(project.get());
  EXPECT_FALSE(Open(back, bytes));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_NE(msgs->Texts()[0].find("line:\n[ENDQVMONTAGEDATA]"), std::string::npos) << msgs->Texts()[0];
}

TEST_F(RunFixture, LocatorsAndTheWindAgainstTheView) {
  plat::ScopedScriptedMessages msgs;
  CQvMontageData run(project.get());
  for (int i = 1; i <= 3; ++i) run.AddLocator(i, 10 * i);
  // Locators are numbered from 1, so 0 and 4 are outside a list of three and change nothing.
  // Moving the last one to the end changes nothing either.
  run.DeleteLocator(0);
  run.DeleteLocator(4);
  run.MoveLocatorToEnd(3);
  EXPECT_EQ(run.Easting, (std::vector<int32_t>{1, 2, 3}));
  run.MoveLocatorToEnd(1);
  EXPECT_EQ(run.Easting, (std::vector<int32_t>{2, 3, 1}));
  EXPECT_EQ(run.m_nCurrentLocator, 3);
  // Locator 2 is the middle one: {2, 3, 1} becomes {2, 7, 1}, and deleting the first leaves {7,
  // 1}. The current number ends at 2, the last place again.
  run.MoveLocator(2, 7, 8);
  run.DeleteLocator(1);
  EXPECT_EQ(run.Easting, (std::vector<int32_t>{7, 1}));
  EXPECT_EQ(run.m_nCurrentLocator, 2);

  run.GetWireData().SetDefaultViewpoint()->ViewDirection = 10.0f;
  // The wind direction is the view plus the yaw plus 180: 10 - 200 + 180 = -10, stored as 350.
  // Going back, 350 - 180 - 10 = 160, which is the same yaw as -200, a full turn apart.
  run.SetWindDirectionFromView(-200.0);
  EXPECT_FLOAT_EQ(run.WindDirection, 350.0f);
  EXPECT_NEAR(run.GetYawToView(), 160.0, 1e-4);
}

TEST_F(RunFixture, SunFromAVectorOrADateWithoutAYear) {
  CQvMontageData run(project.get());
  double x, y, z, az, el;
  run.GetSunDirection(x, y, z, az, el);
  EXPECT_NEAR(az, 135.0, 1e-9);
  // The three components have the same size, so the upward one is 1 / sqrt(3) and the elevation
  // about 35.26 degrees.
  EXPECT_NEAR(el, std::asin(1 / std::sqrt(3.0)) * 180 / M_PI, 1e-9);
  EXPECT_NEAR(x * x + y * y + z * z, 1.0, 1e-12);
  // Equinox noon on the equator: the sun overhead; at 45 degrees north it stands 45 high
  // in the south.
  run.DirectionType = 1;
  run.Year = 0;
  run.Month = 3;
  run.Day = 21;
  run.Hour = 12;
  // Set so that it would show: if the offset were applied, the azimuth checked last would be off
  // by 30 degrees.
  run.m_dNorthOffset = 30.0;
  run.GetSunDirection(x, y, z, az, el);
  // With the sun overhead the azimuth has no meaning, so the elevation alone is checked.
  EXPECT_NEAR(el, 90.0, 0.1);
  run.m_dSiteLatitude = 45.0;
  run.GetSunDirection(x, y, z, az, el);
  EXPECT_NEAR(el, 45.0, 0.1);
  EXPECT_NEAR(az, 180.0, 0.1) << "no north offset without a year";
}
