/*
 * Checks how CFlikData writes and reads its run file in formats 3, 4 and 5, and how it derives the
 * maximum shadow distance. The FlikFile fixture gives each test its own folder and project; Save
 * turns a run into the bytes of its file, and Open loads bytes into another run. Because the file
 * passes through a string in between, tests can remove lines or sections and see whether the
 * reader fills in a default or refuses the file. The last test needs no fixture, as it builds a
 * run without a project.
 */
#include "flicker/calc/flikdata.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "datadocs/settings/graphtitles.h"
#include "tests/datadocs/docfixture.h"
#include "tests/datadocs/streamio.h"

namespace {

using ddtest::Body;
using ddtest::Key;

struct FlikFile : ::testing::Test {
  void SetUp() override { project = ddtest::MakeProject(dir / "Hilltop.QVP", "Hilltop"); }

  // Leaves the output format at 5 whatever it was before, so a later save of the same run is not
  // stuck in an older format. The file stays in the folder as run.QVK until the next Save
  // overwrites it, and some tests read it again from there.
  std::string Save(CFlikData& d, int format) {
    plat::ScopedScriptedMessages quiet;
    d.m_nOutputFormat = format;
    EXPECT_TRUE(d.OnSaveDocument(dir / "run.QVK", true));
    d.m_nOutputFormat = 5;
    return qvtest::ReadAll(dir / "run.QVK");
  }

  // Returns the result instead of asserting it, since damaged files are expected to give false.
  // The bytes go to in.QVK, which leaves the last saved run.QVK untouched.
  bool Open(CFlikData& d, const std::string& bytes) {
    plat::ScopedScriptedMessages quiet;
    return d.OnOpenDocument(dir.Write("in.QVK", bytes));
  }

  // Each value differs from what an untouched run holds, so a key lost in writing or reading shows
  // up as a default in ExpectFilled. Keep that property when changing a number here.
  void Fill(CFlikData& d) {
    d.UseRefraction = 1, d.RadiusKM = 6400, d.RefractCoeff = 0.13;
    d.LayoutFile = "Layouts\\Ridge.QVL", d.UseSpecifiedGeom = 1;
    d.TurbineHuhHeight = 80.5f, d.TurbineDiameter = 90.0f, d.TurbineAveChord = 2.5f;
    d.ShadowYear = 2001, d.VisibilityMode = 2, d.MaxMode = 3, d.MaxMetres = 1500;
    d.MaxDiams = 12, d.MaxBTips = 11, d.MaxChords = 700, d.MinimumSunHeight = 3.0f;
    d.OriginEast = 413000, d.OriginNorth = 5613000;
    // The edges are absolute coordinates 4000 m either side of the origin; format 5 stores them as
    // offsets, so West goes out as 409000 - 413000 = -4000.
    d.West = 409000, d.East = 417000, d.South = 5609000, d.North = 5617000, d.GridSpacing = 25;
  }

  void ExpectFilled(const CFlikData& d, int format) {
    EXPECT_EQ(d.GetProjectName(), "HILLTOP") << format;  // the owning-project check upper-cases it
    EXPECT_EQ(d.LayoutFile, "Layouts\\Ridge.QVL");
    EXPECT_EQ(d.UseSpecifiedGeom, 1);
    EXPECT_FLOAT_EQ(d.TurbineHuhHeight, 80.5f);
    EXPECT_FLOAT_EQ(d.TurbineDiameter, 90.0f);
    EXPECT_EQ(d.MaxMode, 3);
    EXPECT_EQ(d.MaxMetres, 1500);
    EXPECT_EQ(d.MaxDiams, 12);
    EXPECT_EQ(d.MaxBTips, 11);
    EXPECT_FLOAT_EQ(d.MinimumSunHeight, 3.0f);
    EXPECT_EQ(d.West, 409000);
    EXPECT_EQ(d.East, 417000);
    EXPECT_EQ(d.South, 5609000);
    EXPECT_EQ(d.North, 5617000);
    EXPECT_EQ(d.GridSpacing, 25);
    // Format 3 does not carry these settings, so its round trip ends in the fallbacks of the other
    // branch. VisibilityMode falls back to 1 there, although a new run starts with 3.
    if (format >= 4) {
      EXPECT_EQ(d.UseRefraction, 1);
      EXPECT_EQ(d.RadiusKM, 6400);
      EXPECT_DOUBLE_EQ(d.RefractCoeff, 0.13);
      EXPECT_FLOAT_EQ(d.TurbineAveChord, 2.5f);
      EXPECT_EQ(d.ShadowYear, 2001);
      EXPECT_EQ(d.VisibilityMode, 2);
      EXPECT_EQ(d.MaxChords, 700);
    } else {  // the reset's and the reader's values
      EXPECT_EQ(d.UseRefraction, 0);
      EXPECT_EQ(d.RadiusKM, 6370);
      EXPECT_FLOAT_EQ(d.TurbineAveChord, 2.0f);
      EXPECT_EQ(d.ShadowYear, 1984);
      EXPECT_EQ(d.VisibilityMode, 1);
      EXPECT_EQ(d.MaxChords, 682);
    }
    // The flag follows the file that was read: true after formats 3 and 4, false after 5.
    EXPECT_EQ(d.IsOlderFormat(), format < 5);
  }

  qvtest::TempDir dir;
  std::unique_ptr<CQVProject> project;
};

}  // namespace

TEST_F(FlikFile, EveryFormatReadsBackWhatItWrites) {
  for (int format : {5, 4, 3}) {
    CFlikData run(project.get());
    Fill(run);
    const std::string bytes = Save(run, format);
    CFlikData back(project.get());
    ASSERT_TRUE(Open(back, bytes)) << format;
    ExpectFilled(back, format);
    // Both sides are true for format 3 only, so this demands the key in formats 5 and 4 and its
    // absence in 3.
    EXPECT_EQ(bytes.find("ShadowYear") == std::string::npos, format == 3) << format;
  }
}

TEST_F(FlikFile, Format5BytesAndTheRegionRelativeToTheOrigin) {
  CFlikData run(project.get());
  const auto body = Body(Save(run, 5));
  // An untouched run spans 0 to 8000 with its origin at 4000, hence West 0 - 4000 = -4000 and East
  // 8000 - 4000 = 4000.
  const std::vector<std::string> expected = {
      "[GENERAL]", Key("Project", "Hilltop"), "[ENDGENERAL]",
      "[EARTHCURVATURE]", Key("UseCurvature", "1"), Key("UseRefraction", "0"),
      Key("RadiusKM", "6370"), Key("RefractCoeff", "0.0750"), "[ENDEARTHCURVATURE]",
      "[QUORVANE]", Key("LayoutFile", ""), Key("UseSpecifiedGeom", "0"),
      Key("TurbineHuhHeight", "60.00"), Key("TurbineDiameter", "60.00"),
      Key("TurbineAveChord", "2.00"), "[ENDQUORVANE]",
      "[CALCULATION]", Key("ShadowYear", "1984"), Key("VisibilityMode", "3"),
      Key("MaxMode", "0"), Key("MaxMetres", "2000"), Key("MaxDiams", "10"),
      Key("MaxBTips", "10"), Key("MaxChords", "682"), Key("MinimumSunHeight", "2.00"),
      "[ENDCALCULATION]",
      "[MAPREGION]", Key("OriginEast", "4000"), Key("OriginNorth", "4000"), Key("West", "-4000"),
      Key("East", "4000"), Key("South", "-4000"), Key("North", "4000"),
      Key("GridSpacing", "50"), "[ENDMAPREGION]",
      "[ENDSHADOWFLICKER]"};
  EXPECT_EQ(body, expected);
  const std::string first = qvtest::ReadAll(dir / "run.QVK").substr(0, 60);
  EXPECT_EQ(first.rfind("[SHADOWFLICKER]", 0), 0u);
  EXPECT_NE(first.find("Release=5.0 Format=5.0"), std::string::npos) << first;
  CFlikData back(project.get());
  // A value other than the default, so that the 0 below must come from loading: origin 4000 plus
  // offset -4000.
  back.West = 1;
  ASSERT_TRUE(Open(back, qvtest::ReadAll(dir / "run.QVK")));
  EXPECT_EQ(back.West, 0);
  EXPECT_EQ(back.East, 8000);
  // The file has no real-world section, so these are the values a run holds without one.
  EXPECT_EQ(back.TimeSeries, "");
  EXPECT_EQ(back.UseRealWorld, 0);
  EXPECT_EQ(back.DataYear, 1984);
}

TEST_F(FlikFile, Format4WithoutOptionalKeysAndUnknownSections) {
  // Written by hand, without VisibilityMode, TurbineAveChord and MaxChords and without the
  // curvature and region sections. The reader has to step over the unknown section and still find
  // the ones after it.
  const std::string text =
      "[SHADOWFLICKER]           Release=4.0 Format=4.2\r\n" + ddtest::HeaderBlock() +
      "[GENERAL]\r\n" + Key("Project", "Hilltop") + "\r\n" +
      Key("ProjectFile", dir / "Hilltop.QVP") + "\r\n[ENDGENERAL]\r\n"
      "[SOMETHINGNEW]\r\n" + Key("Value", "1") + "\r\n[ENDSOMETHINGNEW]\r\n"
      "[QUORVANE]\r\n" + Key("LayoutFile", "L.QVL") + "\r\n" + Key("UseSpecifiedGeom", "0") +
      "\r\n" + Key("TurbineHuhHeight", "70.00") + "\r\n" + Key("TurbineDiameter", "66.00") +
      "\r\n[ENDQUORVANE]\r\n[CALCULATION]\r\n" + Key("ShadowYear", "1999") + "\r\n" +
      Key("MaxMode", "1") + "\r\n" + Key("MaxMetres", "2000") + "\r\n" + Key("MaxDiams", "10") +
      "\r\n" + Key("MaxBTips", "10") + "\r\n" + Key("MinimumSunHeight", "2.00") +
      "\r\n[ENDCALCULATION]\r\n[ENDSHADOWFLICKER]\r\n";
  CFlikData run(project.get());
  ASSERT_TRUE(Open(run, text));
  EXPECT_EQ(run.VisibilityMode, 1);
  EXPECT_EQ(run.ShadowYear, 1999);
  EXPECT_FLOAT_EQ(run.TurbineHuhHeight, 70.0f);
  EXPECT_FLOAT_EQ(run.TurbineAveChord, 2.0f);
  EXPECT_EQ(run.MaxChords, 682);
  EXPECT_EQ(run.LayoutFile, "L.QVL");
  EXPECT_TRUE(run.IsOlderFormat());
  // A missing END line fails the read.
  std::string broken = text;
  // The marker has 16 characters and its line ending 2, so the whole line goes and no blank one
  // stays.
  broken.erase(broken.find("[ENDCALCULATION]"), 18);
  CFlikData bad(project.get());
  EXPECT_FALSE(Open(bad, broken));
}

TEST_F(FlikFile, RealWorldSectionSurvivesARoundTrip) {
  CFlikData run(project.get());
  QVGraphTitles titles;
  titles.Main = "Shadow";
  titles.Sub1Show = 1;
  run.AttachGraphTitles(&titles);
  EXPECT_EQ(Save(run, 5).find("[REALWORLD]"), std::string::npos);  // no data file, no section
  run.TimeSeries = "WindData\\SMPMAST.TXT";
  run.UseRealWorld = 1, run.UseWindSpeed = 0, run.DataYear = 2001, run.Period = 1;
  run.VisibilityType = 1, run.MaximumWindAngle = 80.0f, run.MinimumWindSpeed = 3.5f;
  run.Z0 = 0.03f, run.ReferenceHeight = 20.0f;
  // A reference into the run's own sheet, so the columns set through it are what Save writes.
  CTimeSeriesDefinition& d = run.RealWorldSheet().Definition;
  d.Info.NoOfParameters = 7;
  d.RealWorld.Speed.Position = 3;
  d.RealWorld.Direction = {5, 0, 0.0f, 360.0f};
  d.RealWorld.Sun.Position = 7;
  d.RealWorld.Height = 20.0f;
  const std::string bytes = Save(run, 5);
  // Keys not set above appear with their defaults, such as MaximumWindSpeed 25.00 and Exponent
  // 0.1430. The text ends inside the nested series definition, which pins that it follows
  // ReferenceHeight directly.
  const std::string section =
      "[REALWORLD]\r\n" + Key("TimeSeries", "WindData\\SMPMAST.TXT") + "\r\n" +
      Key("UseRealWorld", "1") + "\r\n" + Key("UseVisibility", "1") + "\r\n" +
      Key("UseWindSpeed", "0") + "\r\n" + Key("UseWindAngle", "1") + "\r\n" +
      Key("IgnoreYear", "0") + "\r\n" + Key("DataYear", "2001") + "\r\n" + Key("Period", "1") +
      "\r\n" + Key("VisibilityType", "1") + "\r\n" + Key("MaximumWindAngle", "80.00") + "\r\n" +
      Key("MinimumWindSpeed", "3.50") + "\r\n" + Key("MaximumWindSpeed", "25.00") + "\r\n" +
      Key("Profile", "2") + "\r\n" + Key("Z0", "0.0300") + "\r\n" + Key("Exponent", "0.1430") +
      "\r\n" + Key("ReferenceHeight", "20.00") + "\r\n[TIMESERIESWIND]\r\n[GENERAL]\r\n";
  EXPECT_NE(bytes.find("[ENDCALCULATION]\r\n" + section), std::string::npos);
  // The 7 is the Sun position set above; the sun column is stored in the row labelled Temp.
  EXPECT_NE(bytes.find("Temp     4   7   0      0.00    100.00"), std::string::npos);
  EXPECT_NE(bytes.find("[ENDTIMESERIESWIND]\r\n[ENDREALWORLD]\r\n[MAPREGION]"), std::string::npos);

  CFlikData back(project.get());
  QVGraphTitles read;
  // Attached before Open, which puts the titles from the file into this object.
  back.AttachGraphTitles(&read);
  ASSERT_TRUE(Open(back, bytes));
  EXPECT_EQ(read.Main, "Shadow");
  EXPECT_EQ(back.UseRealWorld, 1);
  EXPECT_EQ(back.UseWindSpeed, 0);
  EXPECT_EQ(back.Period, 1);
  EXPECT_FLOAT_EQ(back.Z0, 0.03f);
  EXPECT_EQ(back.RealWorldSheet().DataFileName, "WindData\\SMPMAST.TXT");
  EXPECT_EQ(back.RealWorldSheet().Definition.RealWorld.Sun.Position, 7);
  EXPECT_EQ(back.RealWorldSheet().Definition.RealWorld.Height, 20.0f);
  // Comparing from [ENDGENERAL] on leaves out the file's opening part, because reading upper-cases
  // the project name.
  const std::string again = Save(back, 5);
  EXPECT_EQ(again.substr(again.find("[ENDGENERAL]")), bytes.substr(bytes.find("[ENDGENERAL]")));
  // Resetting the run keeps the definition; the sheet's year goes back to 1984.
  back.RealWorldSheet().CalcYear = 2001;
  back.ResetData();
  EXPECT_EQ(back.RealWorldSheet().Definition.RealWorld.Sun.Position, 7);
  EXPECT_EQ(back.RealWorldSheet().CalcYear, 1984);
  // Format 4 leaves the section out; a section without its end line is damaged; an older
  // section without the year keys reads their defaults.
  EXPECT_EQ(Save(back, 4).find("[REALWORLD]"), std::string::npos);
  std::string cut = bytes;
  // Here the marker is 14 characters plus 2 for the line ending.
  cut.erase(cut.find("[ENDREALWORLD]"), 16);
  CFlikData damaged(project.get());
  EXPECT_FALSE(Open(damaged, cut));
  std::string old = bytes;
  // Cutting from one key name to the other removes four whole entries: IgnoreYear, DataYear,
  // Period and VisibilityType.
  const size_t y0 = old.find("IgnoreYear"), y1 = old.find("MaximumWindAngle");
  old.erase(y0, y1 - y0);
  CFlikData older(project.get());
  // Preset to other values, so the defaults expected below prove that the reader sets them rather
  // than leaving what the run held.
  older.DataYear = 1999, older.Period = 2;
  ASSERT_TRUE(Open(older, old));
  EXPECT_EQ(older.IgnoreYear, 0);
  EXPECT_EQ(older.DataYear, 1984);
  EXPECT_EQ(older.Period, 0);
  EXPECT_EQ(older.VisibilityType, 0);
  EXPECT_FLOAT_EQ(older.MaximumWindAngle, 80.0f);
}

TEST_F(FlikFile, MaximumShadowDistanceByRule) {
  CFlikData run(project.get());
  // Mode 0 takes MaxMetres, 1 takes diameters (10 x 80 = 800), 2 takes tip heights (10 x (60 + 80
  // / 2) = 1000) and 3 takes chords (682 x 2 = 1364); the unlisted mode 7 gives 20000. In the last
  // two cases the run's own 60 m hub and 60 m diameter count, 10 x (60 + 30) = 900: once because
  // the turbine's sizes are zero, once because specified geometry overrides the 100 m passed in.
  const struct {
    int32_t mode;
    int32_t specified;
    float hub, diameter, chord, expected;
  } cases[] = {{0, 0, 60, 80, 2, 2000},   {1, 0, 60, 80, 2, 800},  {2, 0, 60, 80, 2, 1000},
               {3, 0, 60, 80, 2, 1364},   {7, 0, 60, 80, 2, 20000}, {2, 0, 0, 0, 0, 900},
               {2, 1, 100, 100, 3, 900}};
  for (const auto& c : cases) {
    run.MaxMode = c.mode;
    run.UseSpecifiedGeom = c.specified;
    EXPECT_FLOAT_EQ(run.GetMaxShadowDistance(c.hub, c.diameter, c.chord), c.expected) << c.mode;
  }
}

TEST(FlikData, WithoutAProjectSaysSo) {
  // Must stand before the run, whose constructor already issues the message. The constructor still
  // sets the defaults, as the year shows.
  plat::ScopedScriptedMessages messages;
  CFlikData run(nullptr);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "CFlikData : the open project must be specified for this class.");
  EXPECT_EQ(run.ShadowYear, 1984);
}
