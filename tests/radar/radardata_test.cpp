/*
 * Pins down the radar run file byte by byte, along with the rules for reading it and for reusing
 * results. FillRun and ExpectedRun are a pair: one sets up a run in memory, the other spells out
 * the file it must produce, so a change to either needs the other changed too. The small builders
 * below them assemble partial files for the reading cases, which go through Load and are judged by
 * the run's fields or by the message shown. The last tests work on runs in memory: file names,
 * zone heights, matching of calculations and band colours.
 */
#include "radar/radardata.h"

#include "tests/radar/radarfixture.h"

#include <functional>

using namespace radartest;

namespace {

// The font block a run writes for its label and legend fonts by default.
std::string FontBlock(const std::string& name) {
  // The height of -35 belongs to the point size: 10 * 254 / 72 is 35.3, kept as a whole number.
  return T("[FONT]") + K("Name", name) + K("FaceName", "Arial") +
         K("Font", "-35 0 0 0 700 0 0 0 0 1 2 2 34") + K("PointSize", "10") +
         K("FixedSize", "1") + K("Colour", "0") + T("[ENDFONT]");
}

// Height and pitch are passed as text so that each caller states the exact decimals expected in
// the file.
std::string Radar(const std::string& label, int show, int e, int n, int asl, const char* h,
                  const char* pitch, int radius, int symbol, int size, int weight) {
  return T("[RADAR]") + K("RadarLabel", label) + K("ShowLabel", std::to_string(show)) +
         K("Easting", std::to_string(e)) + K("Northing", std::to_string(n)) +
         K("AboveSeaLevel", std::to_string(asl)) + K("Height", h) + K("Pitch", pitch) +
         K("Radius", std::to_string(radius)) + K("Symbol", std::to_string(symbol)) +
         K("SymbolSize", std::to_string(size)) + K("SymbolWeight", std::to_string(weight)) +
         T("[ENDRADAR]");
}

// Two radars, their groups, two circles and one zone.
void FillRun(CRadarData& run) {
  run.SetProjectName("NH");
  // Only some fields of the two radars are set. The rest, such as symbol 9, size 40 and weight 1
  // for the first radar, are the values a new run starts with, and they appear in the expected
  // bytes as well.
  run.NoOfRadars = 2;
  run.RadarLabel[0] = "North";
  run.RadarEasting[0] = 1000;
  run.RadarNorthing[0] = 2000;
  run.RadarHeight[0] = 30.5f;
  run.RadarPitch[0] = 1.25f;
  run.RadarEasting[1] = 5000;
  run.RadarNorthing[1] = 6000;
  run.RadarAboveSeaLevel[1] = 1;
  run.RadarHeight[1] = 250.0f;
  run.RadarRadius[1] = 7000;
  run.RadarSymbol[1] = 3;
  run.RadarSymbolSize[1] = 50;
  run.RadarSymbolWeight[1] = 2;
  run.RadarShowLabel[1] = 0;
  // Has to follow NoOfRadars, since the groups are the combinations of radars: two radars give 3
  // groups, namely each alone and both together.
  run.BuildGroups();
  run.DisplayType = 1;
  run.NoOfCircles = 2;
  run.CircleRadius[0] = 1000;
  run.CircleRadius[1] = 2500;
  // Red sits in the low byte, so this value is written as 255 0 0.
  run.Colour = 0x0000FF;
  AddSquareZone(run, 2000, 2000, 3000, 3000, 30.0);
}

// The bytes FillRun's run is written as, saved the given number of times.
std::string ExpectedRun(int version) {
  // The version goes into the fixed header and grows by one with each save, which is why a run
  // loaded from version 1 is expected as version 2 when saved again.
  std::string s = RunFirstLine() + rdtest::FixedHeader(version) + T("[GENERAL]") +
                  K("Project", "NH") + T("[ENDGENERAL]") + T("[EARTHCURVATURE]") +
                  K("UseCurvature", "1") + K("UseRefraction", "1") + K("RadiusKM", "6370") +
                  K("RefractFactor", "1.3333") + T("[ENDEARTHCURVATURE]") + T("[REGION]") +
                  K("West", "0") + K("East", "8000") + K("South", "0") + K("North", "8000") +
                  K("Resolution", "50") + K("HeightResolution", "50") +
                  K("SpecifyCircleRad", "0") + K("DisplayCircleRad", "10000") + T("[ENDREGION]");
  s += T("[RADARS]") + FontBlock("Label") + K("NoOfRadars", "2") +
       Radar("North", 1, 1000, 2000, 0, "30.50", "1.250", 0, 9, 40, 1) +
       Radar("", 0, 5000, 6000, 1, "250.00", "0.000", 7000, 3, 50, 2) + T("[ENDRADARS]");
  s += T("[DISPLAY]") + K("DisplayType", "1") + T("[ENDDISPLAY]");
  // The numbers of a band are from, to, intensity in percent, then red, green and blue. The first
  // line is 0 to 60 at 60 % in green.
  s += T("[CEILINGS]") + K("NoOfCeilings", "4") + K("Ceiling", "    0   60   60    0  255    0") +
       K("Ceiling", "   60   80   25    0  255  255") + K("Ceiling", "   80  100   20  255    0    0") +
       K("Ceiling", "  100  120   40  255  255    0") + T("[ENDCEILINGS]");
  // Two lines are written although the run holds 3 groups. With Custom at 0 only the single-radar
  // groups are listed, and the group of both radars is blended from them on reading.
  s += T("[RADARGROUPS]") + K("Ceiling", "100") + K("CeilingType", "0") + K("Custom", "0") +
       K("UseHatch", "0") + K("BlendType", "0") + K("NoOfGroups", "2") +
       K("RadarGroup", "    1    0  255  255   40    1    1") +
       K("RadarGroup", "    1  255    0  255   20    1    1") + T("[ENDRADARGROUPS]");
  s += T("[CIRCLES]") + K("NoOfCircles", "2") + K("DrawRadius", "0") + K("LineType", "0") +
       K("LineWidth", "1") + K("Label", "1") + K("Colour", "     255       0       0") +
       K("Radius", "    1000") + K("Radius", "    2500") + T("[ENDCIRCLES]");
  s += T("[LEGEND]") + K("Show", "1") + K("ShowLabel", "1") + K("West", "0") + K("North", "0") +
       K("CumulativeType", "1") + K("CircleSize", "25") + K("Title", "Radar Ceiling") +
       FontBlock("Legend") + T("[ENDLEGEND]");
  // The square zone takes five points because the ring is closed by repeating its first corner.
  s += T("[INTERFERENCEZONES]") + K("NoOfIntZones", "1") + K("IntBoundary", "3") + T("[INTZONE]") +
       K("Height", "30.000") + K("NoOfPoints", "5");
  for (const char* p : {"      2000.00      2000.00", "      3000.00      2000.00",
                        "      3000.00      3000.00", "      2000.00      3000.00",
                        "      2000.00      2000.00"})
    s += K("Point", p);
  s += T("[ENDINTZONE]") + T("[ENDINTERFERENCEZONES]") + T("[ENDRADARDATA]");
  return s;
}

// A minimal run body: the sections a test names, then the end line.
std::string RunFile(const std::string& body, bool end = true) {
  // The project name matches the one in FillRun. Passing false for end leaves off the closing
  // line, to test files that simply stop.
  return RunFirstLine() + rdtest::FixedHeader() + T("[GENERAL]") + K("Project", "NH") +
         T("[ENDGENERAL]") + body + (end ? T("[ENDRADARDATA]") : std::string());
}

std::string Radars(int n, int start = 0) {
  std::string s = T("[RADARS]") + K("NoOfRadars", std::to_string(n));
  // Labels count from R1 and the radars stand 100 apart in easting, so no two share a location.
  for (int k = 0; k < n; ++k)
    s += Radar("R" + std::to_string(k + 1), 1, start + 100 * k, 0, 0, "10.00", "0.000", 0, 9, 40, 1);
  return s + T("[ENDRADARS]");
}

std::string Groups(int lines) {
  // Ceiling 80, CeilingType 1 and BlendType 2 differ from the 100, 0 and 0 in the expected default
  // file, so finding them in a loaded run proves that they were read.
  std::string s = T("[RADARGROUPS]") + K("Ceiling", "80") + K("CeilingType", "1") +
                  K("Custom", "0") + K("UseHatch", "0") + K("BlendType", "2") +
                  K("NoOfGroups", std::to_string(lines));
  for (int i = 0; i < lines; ++i) s += K("RadarGroup", "    1  255    0    0   50    1    1");
  return s + T("[ENDRADARGROUPS]");
}

}  // namespace

TEST_F(RadarTest, RunFileIsWrittenInItsByteFormAndRoundTrips) {
  CRadarData run(&project);
  FillRun(run);
  EXPECT_EQ(Save(run), ExpectedRun(1));

  CRadarData back(&project);
  ASSERT_TRUE(Load(back, ExpectedRun(1))) << Messages();
  EXPECT_EQ(back.NoOfRadars, 2);
  // Three groups from two lines in the file: the combined one was rebuilt while loading.
  EXPECT_EQ(back.m_GroupList.GetGroupCount(), 3);
  EXPECT_EQ(back.NoOfIntZones, 1);
  EXPECT_EQ(back.ZoneMaxEasting[0], 3000);
  // Result file names are not part of the run file and stay empty until SetResultFileNames is
  // called.
  EXPECT_TRUE(back.m_strMergedResultFile.empty());
  EXPECT_EQ(Save(back, "AGAIN.QVD"), ExpectedRun(2));
  EXPECT_TRUE(back.SameCalculation(run));
}

TEST_F(RadarTest, RunWithoutGroupsOrZonesWritesNeitherSection) {
  CRadarData run(&project);
  const std::string bytes = Save(run);
  EXPECT_EQ(bytes.find("[RADARGROUPS]"), std::string::npos);
  EXPECT_EQ(bytes.find("[INTERFERENCEZONES]"), std::string::npos);
  CRadarData back(&project);
  ASSERT_TRUE(Load(back, bytes));
  // Both sides are second saves, so their header versions agree and the bytes can be compared
  // whole.
  EXPECT_EQ(Save(back, "B.QVD"), Save(run, "C.QVD"));
}

TEST_F(RadarTest, ReadingCasesOfTheRunFile) {
  struct Case {
    const char* name;
    std::string file;
    bool reads;
    // Left as nullptr for files that must be refused, where there is no loaded run to look at.
    std::function<void(const CRadarData&)> check;
  };
  // This zone section body has no IntBoundary key, so the case using it shows which value the
  // reader falls back on.
  const std::string zone = T("[INTZONE]") + K("Height", "5.5") + K("NoOfPoints", "3") +
                           K("Point", "0 0") + K("Point", "100 0") + K("Point", "0 100") +
                           T("[ENDINTZONE]");
  const std::string region0 = T("[REGION]") + K("West", "0") + K("East", "100") + K("South", "0") +
                              K("North", "100") + K("Resolution", "10") +
                              K("HeightResolution", "10") + K("SpecifyCircleRad", "0") +
                              K("DisplayCircleRad", "0") + T("[ENDREGION]");
  std::string region1 = region0;
  // The text replaced is 26 characters long: 17 up to the equals sign, 8 blanks and the digit. The
  // new text has the same length, so the column layout is kept.
  region1.replace(region1.find("SpecifyCircleRad=        0"), 26, "SpecifyCircleRad=        1");
  const Case cases[] = {
      {"unknown section at the end without an end line",
       RunFile(Radars(1) + T("[NEWTHING]") + K("Value", "1"), false), true,
       [](const CRadarData& r) { EXPECT_EQ(r.NoOfRadars, 1); }},
      {"groups before any radar", RunFile(Groups(1) + Radars(1)), false, nullptr},
      {"groups with no radars", RunFile(Radars(0) + Groups(0)), false, nullptr},
      {"older exclusion zones", RunFile(T("[EXCLUSIONZONES]") + K("NoOfExcZones", "1") +
                                        T("[XZONE]") + K("Height", "5.5") + K("NoOfPoints", "1") +
                                        K("Point", "1 2") + T("[ENDXZONE]") +
                                        T("[ENDEXCLUSIONZONES]")),
       true,
       [](const CRadarData& r) {
         // The older section has no boundary key of its own; its zones come in with IntBoundary 1
         // and are counted as interference zones.
         EXPECT_EQ(r.IntBoundary, 1);
         EXPECT_EQ(r.NoOfIntZones, 1);
       }},
      {"zones without IntBoundary",
       RunFile(T("[INTERFERENCEZONES]") + K("NoOfIntZones", "1") + zone + T("[ENDINTERFERENCEZONES]")),
       true,
       [](const CRadarData& r) {
         EXPECT_EQ(r.IntBoundary, 1);
         EXPECT_DOUBLE_EQ(r.m_IntZones.GetContour(0)->m_dValue2, 5.5);
       }},
      {"circle radius 0 without a fixed radius", RunFile(region0), true,
       [](const CRadarData& r) { EXPECT_EQ(r.DisplayCircleRad, 10000); }},
      {"circle radius 0 with the fixed radius", RunFile(region1), true,
       [](const CRadarData& r) { EXPECT_EQ(r.DisplayCircleRad, 0); }},
      {"257 radars", RunFile(T("[RADARS]") + K("NoOfRadars", "257")), false, nullptr},
      {"nine ceiling bands", RunFile(T("[CEILINGS]") + K("NoOfCeilings", "9")), false, nullptr},
      {"257 circles", RunFile(T("[CIRCLES]") + K("NoOfCircles", "257")), false, nullptr},
      {"a negative zone count",
       RunFile(T("[INTERFERENCEZONES]") + K("NoOfIntZones", "-1") + T("[ENDINTERFERENCEZONES]")),
       false, nullptr},
      {"a zone count the file does not hold",
       RunFile(T("[INTERFERENCEZONES]") + K("NoOfIntZones", "2000000000") + zone), false, nullptr},
      // The pages pick colour parts of 0 to 255 and intensities of 0 to 100 %.
      {"colour channels beyond a byte are refused",
       RunFile(T("[CEILINGS]") + K("NoOfCeilings", "1") + K("Ceiling", "0 60 60 256 511 40000") +
               T("[ENDCEILINGS]")),
       false, nullptr},
      {"an intensity beyond 100 % is refused",
       RunFile(Radars(2) + T("[RADARGROUPS]") + K("Ceiling", "80") + K("CeilingType", "0") +
               K("Custom", "1") + K("UseHatch", "0") + K("BlendType", "0") +
               K("NoOfGroups", "3") + K("RadarGroup", "1 255 44 112 2000000000 1 1") +
               K("RadarGroup", "1 0 0 0 50 1 1") + K("RadarGroup", "1 0 0 0 50 1 1") +
               T("[ENDRADARGROUPS]")),
       false, nullptr},
      {"colours of the pages' range",
       RunFile(T("[CEILINGS]") + K("NoOfCeilings", "1") + K("Ceiling", "0 60 60 0 255 64") +
               T("[ENDCEILINGS]") + Radars(2) + T("[RADARGROUPS]") + K("Ceiling", "80") +
               K("CeilingType", "0") + K("Custom", "1") + K("UseHatch", "0") +
               K("BlendType", "0") + K("NoOfGroups", "3") +
               K("RadarGroup", "1 255 44 112 100 1 1") +
               K("RadarGroup", "1 0 0 0 50 1 1") + K("RadarGroup", "1 0 0 0 50 1 1") +
               T("[ENDRADARGROUPS]") +
               T("[CIRCLES]") + K("NoOfCircles", "0") + K("DrawRadius", "0") +
               K("LineType", "0") + K("LineWidth", "1") + K("Label", "1") +
               K("Colour", "255 44 112") + T("[ENDCIRCLES]")),
       true,
       [](const CRadarData& r) {
         // The file gives 0 255 64. Red goes in the low byte and blue in the high one, so 64
         // (0x40) leads: 0x40FF00.
         EXPECT_EQ(r.CeilingColour[0], 0x40FF00u);
         EXPECT_EQ(r.m_GroupList.Colour[0], 0x702CFF);
         EXPECT_EQ(r.Colour, 0x702CFFu);
       }},
      {"groups of 20 radars are read past",
       RunFile(T("[DISPLAY]") + K("DisplayType", "3") + T("[ENDDISPLAY]") + Radars(20) + Groups(20)),
       true,
       [](const CRadarData& r) {
         // All combinations of 20 radars would be 2^20 - 1, over a million groups. The reader
         // accepts the section but builds none.
         EXPECT_EQ(r.NoOfRadars, 20);
         // The file says 3, which does not survive loading: the run ends up with 2.
         EXPECT_EQ(r.DisplayType, 2);
         EXPECT_EQ(r.m_GroupList.GetGroupCount(), 0);
       }},
      {"groups of three radars blend from the radars read",
       RunFile(Radars(3) + Groups(3)), true,
       [](const CRadarData& r) {
         const CRadarDisplayList& g = r.m_GroupList;
         // Three radars make 2^3 - 1 = 7 groups, though the file lists only three. Index 6 is the
         // last one, holding all three radars.
         ASSERT_EQ(g.GetGroupCount(), 7);
         EXPECT_EQ(r.Ceiling, 80);
         EXPECT_EQ(r.CeilingType, 1);
         EXPECT_EQ(g.BlendType, 2);
         EXPECT_EQ(g.Colour[0], 255);
         EXPECT_EQ(g.Colour[6], 255);  // average of three reds
         EXPECT_EQ(g.Intensity[6], 50);
       }},
      {"a font block without Name and PointSize",
       RunFile(T("[RADARS]") + T("[FONT]") + K("FaceName", "Times New Roman") +
               K("Font", "-20 0 0 0 400 1 0 0 0 1 2 2 18") + K("FixedSize", "0") +
               K("Colour", "255") + T("[ENDFONT]") + K("NoOfRadars", "0") + T("[ENDRADARS]")),
       true,
       [](const CRadarData& r) {
         // Name and PointSize are absent from the block, so the values the label font already had
         // remain in place.
         EXPECT_EQ(r.m_LabelFont.m_strName, "Label");
         EXPECT_EQ(r.m_LabelFont.m_nPointSize, 10);
         // The -20 in the file is not used; the height follows from the point size: 10 * 254 / 72
         // = 35.3, giving -35.
         EXPECT_EQ(r.m_LabelFont.GetFont()->lfHeight, -35);  // 10 points at 254 per inch
         EXPECT_EQ(r.m_LabelFont.GetFont()->lfFaceName, "Times New Roman");
         // Italic is the sixth number of the Font line, after height, width, escapement,
         // orientation and weight.
         EXPECT_EQ(r.m_LabelFont.GetFont()->lfItalic, 1);
         EXPECT_EQ(r.m_LabelFont.m_crColour, 255u);
       }},
      {"a font block without its end", RunFile(T("[RADARS]") + T("[FONT]") + K("FaceName", "Arial")),
       false, nullptr},
      {"a radar without AboveSeaLevel and Radius",
       RunFile(T("[RADARS]") + K("NoOfRadars", "1") + T("[RADAR]") + K("RadarLabel", "A") +
               K("ShowLabel", "1") + K("Easting", "5") + K("Northing", "6") + K("Height", "12.5") +
               K("Pitch", "0") + K("Symbol", "1") + K("SymbolSize", "2") + K("SymbolWeight", "3") +
               T("[ENDRADAR]") + T("[ENDRADARS]")),
       true,
       [](const CRadarData& r) {
         // Both keys may be missing and then read as 0, without shifting the keys that follow
         // them.
         EXPECT_EQ(r.RadarAboveSeaLevel[0], 0);
         EXPECT_EQ(r.RadarRadius[0], 0);
         EXPECT_FLOAT_EQ(r.RadarHeight[0], 12.5f);
       }},
      {"circles with the older DrawAll",
       RunFile(T("[CIRCLES]") + K("NoOfCircles", "1") + K("DrawAll", "1") + K("LineType", "2") +
               K("LineWidth", "3") + K("Label", "2") + K("Colour", "1 2 3") + K("Radius", "500") +
               T("[ENDCIRCLES]")),
       true,
       [](const CRadarData& r) {
         // The section is accepted with DrawAll in the place of DrawRadius, and a DrawAll of 1
         // gives a DrawRadius of 0.
         EXPECT_EQ(r.DrawRadius, 0);
         EXPECT_EQ(r.Colour, 1u + 2u * 256 + 3u * 65536);
         EXPECT_EQ(r.CircleRadius[0], 500);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRadarData run(&project);
    // Messages pile up across cases, so they are cleared first; otherwise an earlier refusal could
    // satisfy the check below.
    msgs->Clear();
    EXPECT_EQ(Load(run, c.file), c.reads) << Messages();
    if (c.reads && c.check) c.check(run);
    // Structural damage, counts out of range and values out of range all end in this same message.
    if (!c.reads) EXPECT_NE(Messages().find("is not a radar file"), std::string::npos) << Messages();
  }
}

TEST_F(RadarTest, LaterAndOlderFormatsAreRefused) {
  for (const char* format : {"4.2", "5.0"}) {
    CRadarData run(&project);
    msgs->Clear();
    // Only the first line is swapped, so the format number alone decides the refusal.
    EXPECT_FALSE(Load(run, RunFile("").replace(0, RunFirstLine().size(), RunFirstLine(format))));
    EXPECT_NE(Messages().find("later release"), std::string::npos) << format;
  }
  CRadarData run(&project);
  msgs->Clear();
  // A first line without a format is treated as a different kind of file, not as a later release,
  // hence the other message.
  const std::string noFormat = "[RADARDATA]\r\n" + RunFile("").substr(RunFirstLine().size());
  EXPECT_FALSE(Load(run, noFormat));
  EXPECT_NE(Messages().find("is not a radar file"), std::string::npos) << Messages();
}

TEST_F(RadarTest, ExclusionZonesAreWrittenBackAsInterferenceZones) {
  CRadarData run(&project);
  ASSERT_TRUE(Load(run, RunFile(T("[EXCLUSIONZONES]") + K("NoOfExcZones", "1") + T("[XZONE]") +
                                K("Height", "2") + K("NoOfPoints", "1") + K("Point", "1 2") +
                                T("[ENDXZONE]") + T("[ENDEXCLUSIONZONES]"))));
  const std::string bytes = Save(run);
  // The 1 assumed while reading is now written out, so the next load no longer depends on the
  // fallback.
  EXPECT_NE(bytes.find(T("[INTERFERENCEZONES]") + K("NoOfIntZones", "1") + K("IntBoundary", "1")),
            std::string::npos);
}

TEST_F(RadarTest, ResultFileNames) {
  CRadarData run(&project);
  // A hundred radars take the numbering past two digits. Numbers are padded to at least two, so
  // index 8 gives .R09 and index 99 gives .R100. Radars count from 1, which leaves .R00 free for
  // the run copy.
  run.NoOfRadars = 100;
  ASSERT_TRUE(run.SetResultFileNames("/p/NH", "WEST.QVD"));
  EXPECT_EQ(run.m_strMergedResultFile, "/p/NH/Radar/Results/WEST.RAD");
  EXPECT_EQ(run.m_strRunCopyFile, "/p/NH/Radar/Results/WEST.R00");
  EXPECT_EQ(run.RadarResultFile[8], "/p/NH/Radar/Results/WEST.R09");
  EXPECT_EQ(run.RadarResultFile[9], "/p/NH/Radar/Results/WEST.R10");
  EXPECT_EQ(run.RadarResultFile[99], "/p/NH/Radar/Results/WEST.R100");
  // A lower-case name is refused. The names set before must survive the failure, so that a run
  // never ends up with half of them changed.
  EXPECT_FALSE(run.SetResultFileNames("/p/NH", "west.qvd"));
  EXPECT_EQ(Messages(), "Error setting output file names\n");
  EXPECT_EQ(run.m_strMergedResultFile, "/p/NH/Radar/Results/WEST.RAD");
}

TEST_F(RadarTest, ZoneHeightAtPoints) {
  CRadarData run(&project);
  // -1 means that no zone applies; 0 is a real zone height and must stay distinct from it.
  EXPECT_EQ(run.GetZoneHeightAt(0, 0), -1);
  AddSquareZone(run, 0, 0, 100, 100, 20.0);
  // Tiny negative heights count as 0 and come back as exactly 0.0, whereas the -5.0 of the next
  // zone makes it count as no zone, giving -1 at (250, 250).
  AddSquareZone(run, 50, 50, 150, 150, -1e-9);  // about zero height
  AddSquareZone(run, 200, 200, 300, 300, -5.0);
  struct Case {
    int32_t x, y;
    // Edges and corners belong to a zone: (0, 50) and (100, 0) both give 20. At (100, 100) the
    // first two zones overlap, and the answer is 0 from the second one, not 20.
    double height;
  } cases[] = {{10, 10, 20.0}, {0, 50, 20.0},  {100, 100, 0.0}, {120, 120, 0.0},
               {250, 250, -1}, {160, 10, -1}, {100, 0, 20.0}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(run.GetZoneHeightAt(c.x, c.y), c.height) << c.x << "," << c.y;
}

TEST_F(RadarTest, ResultsFitOnlyTheSameCalculation) {
  CRadarData run(&project);
  FillRun(run);
  // Stands in for the run copy that a calculation leaves beside its grids; the cases below are
  // compared with this file and not with the run in memory.
  Save(run, "R.R00");
  EXPECT_TRUE(run.MatchesResultRun(dir / "R.R00"));
  struct Case {
    const char* name;
    std::function<void(CRadarData&)> change;
    // True for edits that only affect drawing, such as titles and labels. Whatever enters the
    // calculation, including a single zone point, must make the stored results unusable.
    bool fits;
  } cases[] = {
      {"legend only", [](CRadarData& r) { r.Title = "Other"; r.CircleSize = 30; }, true},
      {"label only", [](CRadarData& r) { r.RadarLabel[1] = "South"; }, true},
      {"radar 2 moved", [](CRadarData& r) { r.RadarEasting[1] += 1; }, false},
      {"radar 2 radius", [](CRadarData& r) { r.RadarRadius[1] = 0; }, false},
      {"a radar more", [](CRadarData& r) { r.NoOfRadars = 3; }, false},
      {"zone height", [](CRadarData& r) { r.m_IntZones.GetContour(0)->m_dValue2 = 31; }, false},
      {"zone point", [](CRadarData& r) { r.m_IntZones.GetContour(0)->m_Eastings[1] = 3100; }, false},
      {"zone method", [](CRadarData& r) { r.IntBoundary = 1; }, false},
      {"region", [](CRadarData& r) { r.North = 9000; }, false},
      {"resolution", [](CRadarData& r) { r.Resolution = 100; }, false},
      {"earth", [](CRadarData& r) { r.RefractFactor = 1.2; }, false},
  };
  for (const Case& c : cases) {
    // Each case starts from a newly filled run, so one change cannot carry over into the next
    // comparison.
    CRadarData edited(&project);
    FillRun(edited);
    c.change(edited);
    EXPECT_EQ(edited.MatchesResultRun(dir / "R.R00"), c.fits) << c.name;
  }
  // A copy that does not exist counts as no match, so results without their run copy are not
  // reused.
  EXPECT_FALSE(run.MatchesResultRun(dir / "MISSING.R00"));
}

TEST_F(RadarTest, MatchingRadarComparesTheCurrentRadar) {
  CRadarData run(&project), other(&project);
  FillRun(run);
  FillRun(other);
  run.SelectRadar(1);
  // SelectRadar takes an index from 0, but the answer counts from 1, which leaves 0 to mean that
  // no radar matches.
  EXPECT_EQ(run.FindMatchingRadar(other), 2);
  // Changes only the current-radar field and not the array entry, which shows that the current
  // fields are the ones compared.
  run.Height += 0.5f;
  EXPECT_EQ(run.FindMatchingRadar(other), 0);
  run.SelectRadar(0);
  // The radars are still alike here. A different resolution alone rules out a match, because the
  // grids would not have the same spacing.
  other.Resolution = 25;
  EXPECT_EQ(run.FindMatchingRadar(other), 0);
}

TEST_F(RadarTest, BandDisplayColourMovesTowardWhite) {
  CRadarData run(&project);
  // Band 1: green at 60 %: red and blue (0 - 255) * 60 / 100 + 255 = 102.
  EXPECT_EQ(run.GetCeilingDisplayColour(0), 102u + 255u * 256 + 102u * 65536);
  // Band 3 is red at 20 %: green and blue become (0 - 255) * 20 / 100 + 255 = 204, while red is
  // already 255 and stays there.
  EXPECT_EQ(run.GetCeilingDisplayColour(2), 255u + 204u * 256 + 204u * 65536);
}
