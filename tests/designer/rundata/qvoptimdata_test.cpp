/*
 * Checks that CQVOptimData writes an optimisation run in its exact text layout and reads back that
 * layout, older variants of it and the release-3 one. DefaultFile composes the expected text of an
 * untouched document, and most read tests change a line or two of it, write the result to the test
 * folder and open it. Other tests set members, save and look for single lines in the output.
 * Besides plain values they cover what the document works out while reading, such as rose counts,
 * point numbers and flags, and the noise settings it takes from a separate file.
 */
#include "designer/rundata/qvoptimdata.h"

#include "datadocs/settings/qvnoisedata.h"
#include "tests/datadocs/streamio.h"
#include "tests/designer/rundata/rundatafixture.h"

#include <gtest/gtest.h>

namespace {

using rdtest::K;
using rdtest::T;

// The helpers work on the text of whole files, so a test can state the one line in which its file
// differs from a good one.
class OptimTest : public rdtest::RunDataTest {
 protected:
  std::string Save(CQVOptimData& d, const std::string& name) {
    // EXPECT is needed here because the ASSERT macros return without a value and cannot stand in a
    // function that returns a string. After a failed save the test still goes on with whatever the
    // file holds.
    EXPECT_TRUE(d.OnSaveDocument(dir / name, true)) << Messages();
    return qvtest::ReadAll(dir / name);
  }
  // Text with one line replaced (the first line beginning with the start).
  static std::string Replace(std::string text, const std::string& start, const std::string& line) {
    const size_t at = text.find(start);
    EXPECT_NE(at, std::string::npos) << start;
    // EXPECT records the failure but does not leave the function, and replace would throw if given
    // npos as its position.
    if (at == std::string::npos) return text;
    const size_t end = text.find("\r\n", at);
    // The CR LF of the old line is removed with it, so the new text must bring its own line end.
    // It may also be several lines, or empty to drop the line.
    return text.replace(at, end + 2 - at, line);
  }
  static std::string Remove(std::string text, const std::string& start) {
    return Replace(std::move(text), start, "");
  }
  // Text with an exact piece replaced.
  static std::string Swap(std::string text, const std::string& from, const std::string& to) {
    // Unlike Replace this takes the piece exactly as given, line ends included, so it can cover
    // several neighbouring lines at once.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  }
  // A line of the release-3 layout: the label padded to 25 characters, then the value.
  static std::string C(const std::string& label, const std::string& value) {
    // "TonePenalty=" has 12 characters and gets 13 blanks. The size test guards the subtraction,
    // which is unsigned and would wrap to a huge count for a label longer than 25.
    return label + std::string(label.size() < 25 ? 25 - label.size() : 0, ' ') + value + "\r\n";
  }
};

// The all-defaults file as the tables give it.
std::string DefaultFile() {
  // Sections and keys stand in the order in which the document writes them, because the text is
  // compared as a whole.
  std::string f = "[QVOPTIMISATION]         Release=5.0 Format=4.2\r\n" + rdtest::FixedHeader();
  f += T("[GENERAL]") + K("Project", "NH") + K("RunMode", "0") + T("[ENDGENERAL]");
  f += T("[FILENAMES]") + K("FlowFile", "") + K("LayoutFile", "") + K("TurbineFile", "") +
       K("UseTurbineFile", "0") + T("[ENDFILENAMES]");
  f += T("[ROSES]") + K("AverageType", "1") + K("AveragePower", "2") + K("UseConfidence", "1") +
       K("AutoHalfDistance", "1") + K("HalfDistance", "1000") + K("NoOfRoses", "0") +
       T("[ENDROSES]");
  f += T("[CLIMATE]") + K("Altitude", "0.0") + K("Temperature", "15.00") + K("TempLocation", "0") +
       T("[ENDCLIMATE]");
  f += T("[INTEGRATION]") + K("StepsPerSector", "5") + K("NoOfTurbSectors", "1") +
       K("FirstWindSpeed", "0.00") + K("LastWindSpeed", "30.00") + K("BinWidth", "1.00") +
       T("[ENDINTEGRATION]");
  f += T("[MODELS]") + K("WakeDeficit", "1") + K("WakeCombination", "1") + K("WakeMeander", "0") +
       K("Turbulence", "1") + K("Thrust", "0") + T("[ENDMODELS]");
  f += T("[CALCULATION]") + K("OptMode", "0") + K("OptType", "0") + K("CalcLevel", "0") +
       K("Output", "1") + K("FixedCost", "10.00") + K("MinimumTurbines", "10") +
       K("MaximumTurbines", "10") + K("NoOfCalcs", "1000") + K("NoOfStarts", "60") +
       K("CalcTolerance", "5.0e-06") + K("RepeatTolerance", "5.0e-06") + K("RandomStart", "150") +
       K("RandomStep", "3") + K("MatrixStart", "0") + K("MatrixEnd", "0") + T("[ENDCALCULATION]");
  // Each number of a group takes ten columns, right-aligned, with no other separator.
  f += T("[BOUNDARIES]") + K("OverallLimit", "         0         0      1000      1000") +
       K("Origin", "         0         0") + K("NoOfBoundaries", "0") + T("[ENDBOUNDARIES]");
  f += T("[TURBINESFIXED]") + K("NoOfTurbinesFixed", "0") + T("[ENDTURBINESFIXED]");
  f += T("[TURBINESPACING]") + K("Shape", "1") + K("MinorAxis", "2.00") + K("MajorAxis", "2.00") +
       K("MajorDirection", "0.00") + K("Margin", "0.20") + K("UseDifferentDiams", "1") +
       T("[ENDTURBINESPACING]");
  f += T("[HOUSESEPARATION]") + K("Apply", "0") + K("Minimum", "500") + K("Margin", "20") +
       K("UseIndividual", "0") + K("NoOfHouses", "0") + T("[ENDHOUSESEPARATION]");
  f += T("[GRADIENT]") + K("Apply", "0") + K("Maximum", "10.0000") + K("Margin", "1.0000") +
       T("[ENDGRADIENT]");
  f += T("[NOISELIMIT]") + K("Apply", "0") + K("NoiseLimit", "30.00") + K("Margin", "0.00") +
       K("UseNoiseSpec", "0") + K("UseIndividual", "0") + K("NoOfHouseLimits", "0") +
       T("[ENDNOISELIMIT]");
  f += T("[NOISEMODEL]") + K("NoiseModel", "0") + K("SpreadingModel", "1") + K("LineOfSight", "0") +
       K("UseTerrainHeight", "0") + K("UseTerrainBarrier", "0") + T("[ENDNOISEMODEL]");
  f += T("[NOISEATMOSATTENUATION]") + K("AttenuationBroad", "0.00500") +
       K("AttenuationModel", "0") + K("Humidity", "7") + K("Temperature", "6");
  // The eight bands share one key and are told apart by their order alone. The last one, 0.05600,
  // is the value found at index 7 after a read.
  for (const char* a :
       {"0.00000", "0.00000", "0.00100", "0.00200", "0.00400", "0.00700", "0.01700", "0.05600"})
    f += K("OctAttenuation", a);
  f += T("[ENDNOISEATMOSATTENUATION]");
  f += T("[NOISEGROUNDATTENUATION]") + K("GroundModel", "0") + K("PorositySource", "0.000") +
       K("PorosityMiddle", "0.000") + K("PorosityReceiver", "0.000") + K("HeightReceiver", "2.00") +
       K("UseReceiverData", "0") + T("[ENDNOISEGROUNDATTENUATION]");
  f += T("[NOISEBASELEVEL]") + K("UseBaseLevel", "0") + K("BaseLevelNoise", "0.00") +
       T("[ENDNOISEBASELEVEL]");
  f += T("[NOISEDISTANCELIMIT]") + K("UseDistanceLimit", "0") + K("DistanceLimit", "5000") +
       T("[ENDNOISEDISTANCELIMIT]");
  f += T("[NOISEWIND]") + K("UseRefConditions", "1") + K("Height", "10.000") +
       K("WindSpeed", "8.000") + K("UseTurbineProfile", "0") + K("UseExponent", "0") +
       K("Exponent", "0.1600") + K("Z0", "0.0500") + T("[ENDNOISEWIND]");
  f += T("[NOISETURBINE]") + K("SoundPowerLevel", "100.00") + K("ReferenceHeight", "10.00") +
       K("ReferenceSpeed", "8.00") + K("NoiseGradient", "0.6000") + K("TonePenalty", "0.00");
  // The same scheme as for the attenuation: eight lines under one key, with 81.20 ending up at
  // index 7.
  for (const char* n : {"79.20", "87.80", "92.60", "95.80", "91.80", "90.50", "89.30", "81.20"})
    f += K("OctNoise", n);
  f += T("[ENDNOISETURBINE]") + T("[ENDQVOPTIMISATION]");
  return f;
}

TEST_F(OptimTest, AnAllDefaultsFileIsWrittenByteForByteAndReadsBackEqual) {
  // No member is set before the save, so the file shows the values the constructor gives.
  CQVOptimData d(&project);
  const std::string bytes = Save(d, "RUN.QVO");
  EXPECT_EQ(bytes, DefaultFile());
  CQVOptimData back(&project);
  ASSERT_TRUE(back.OnOpenDocument(dir / "RUN.QVO")) << Messages();
  EXPECT_EQ(back.GetFormatRead(), 4);
  EXPECT_FLOAT_EQ(back.CalcTolerance, 5.0e-6f);
  EXPECT_EQ(back.NoOfStarts, 60);
  EXPECT_FLOAT_EQ(back.OctNoise[7], 81.2f);
  // The first save wrote version 1, and the read keeps that number. The next save raises it to 2.
  EXPECT_EQ(back.m_header.Version, 1);
  // Saved again it is the same file but for the count of saves.
  EXPECT_EQ(Save(back, "AGAIN.QVO"), Replace(DefaultFile(), "Version=", K("Version", "2")));
  EXPECT_TRUE(msgs->Texts().empty()) << Messages();
}

TEST_F(OptimTest, ToleranceExponentsOfTwoOrThreeDigitsRead) {
  // Exponents of both widths must read to the same kind of value. The save below writes two digits
  // whichever width came in.
  std::string text = Replace(DefaultFile(), "CalcTolerance=", K("CalcTolerance", "2.5e-006"));
  text = Replace(text, "RepeatTolerance=", K("RepeatTolerance", "1.0e-07"));
  dir.Write("W.QVO", text);
  CQVOptimData d(&project);
  ASSERT_TRUE(d.OnOpenDocument(dir / "W.QVO")) << Messages();
  EXPECT_FLOAT_EQ(d.CalcTolerance, 2.5e-6f);
  EXPECT_FLOAT_EQ(d.RepeatTolerance, 1.0e-7f);
  const auto lines = ddtest::Lines(Save(d, "OUT.QVO"));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CalcTolerance=           2.5e-06"), lines.end());
}

TEST_F(OptimTest, RosesAreWrittenAsFarAsTheirNamesGoAndReadBack) {
  CQVOptimData d(&project);
  // Three roses but two file names: the save writes a count of 2 and the third rose is dropped.
  d.NoOfRoses = 3;
  d.m_use = {1, 0, 1};
  d.m_east = {400000, 401000, 402000};
  d.m_north = {300000, 301000, 302000};
  d.m_confidence = {80.0, 60.0, 40.0};
  d.m_roseFiles = {".\\WindData\\A.QVR", ".\\WindData\\B.QVR"};
  const auto lines = ddtest::Lines(Save(d, "R.QVO"));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "NoOfRoses=               2"), lines.end());
  CQVOptimData back(&project);
  ASSERT_TRUE(back.OnOpenDocument(dir / "R.QVO")) << Messages();
  EXPECT_EQ(back.NoOfRoses, 2);
  ASSERT_EQ(back.m_roseFiles.size(), 2u);
  EXPECT_EQ(back.m_roseFiles[1], ".\\WindData\\B.QVR");
  EXPECT_EQ(back.m_north[1], 301000);
  EXPECT_DOUBLE_EQ(back.m_confidence[0], 80.0);
  // Of the use flags 1, 0, 1 the first two were written, which leaves one rose in use.
  EXPECT_EQ(back.m_nRosesInUse, 1);
  EXPECT_EQ(back.m_nMultiAnemometer, 0);

  // One rose is in use with full confidence whatever the file says.
  d.NoOfRoses = 1;
  // The document still has two names here, so the count written is the smaller of the two numbers:
  // 2 for three roses before, 1 now.
  d.m_use = {0};
  d.m_confidence = {55.0};
  Save(d, "ONE.QVO");
  // The same document is read into again, and its lists of two must shrink to one.
  ASSERT_TRUE(back.OnOpenDocument(dir / "ONE.QVO"));
  ASSERT_EQ(back.m_use.size(), 1u);
  EXPECT_EQ(back.m_use[0], 1);
  EXPECT_DOUBLE_EQ(back.m_confidence[0], 100.0);
  EXPECT_EQ(back.m_nRosesInUse, 1);
}

TEST_F(OptimTest, BoundaryPointsAreHeldAbsoluteAndWrittenRelative) {
  CQVOptimData d(&project);
  d.OriginEast = 400000;
  d.OriginNorth = 300000;
  // Less the origin of 400000 and 300000 the first point is 100, -50. The second is 200.4, 99.6
  // and is rounded to 200, 100.
  d.AddBoundary(2, 1, 25, {{400100.0f, 299950.0f}, {400200.4f, 300099.6f}});
  d.AddBoundary(0, 0, 0, {{400000.0f, 300000.0f}});
  d.m_fixedTurbines = {3, 7};
  const auto lines = ddtest::Lines(Save(d, "B.QVO"));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Point=                          100       -50"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Point=                          200       100"),
            lines.end());
  CQVOptimData back(&project);
  ASSERT_TRUE(back.OnOpenDocument(dir / "B.QVO")) << Messages();
  ASSERT_EQ(back.NoOfBoundaries, 2);
  EXPECT_EQ(back.m_type[0], 2);
  EXPECT_EQ(back.m_margin[0], 25);
  // Point numbers start from 1 and run on across boundaries: the first has points 1 and 2, so the
  // single point of the second is number 3 and both its first and last.
  EXPECT_EQ(back.m_firstPoint[1], 3);
  EXPECT_EQ(back.m_lastPoint[1], 3);
  ASSERT_EQ(back.m_pointEast.size(), 3u);
  // The read adds the origin back, 100 + 400000, so the members hold full coordinates again.
  EXPECT_FLOAT_EQ(back.m_pointEast[0], 400100.0f);
  EXPECT_FLOAT_EQ(back.m_pointNorth[0], 299950.0f);
  EXPECT_EQ(back.m_fixedTurbines, (std::vector<int32_t>{3, 7}));
}

TEST_F(OptimTest, OlderFormatFourFilesReadWithTheirDefaults) {
  std::string text = DefaultFile();
  // The search is for the text anywhere in the file, so the order counts: "HalfDistance=" is also
  // the end of "AutoHalfDistance=", which therefore has to go first. For "UseIndividual=" the
  // first match is the line of the house separation, and the one under the noise limit stays.
  for (const char* key : {"UseConfidence=", "AutoHalfDistance=", "HalfDistance=", "UseIndividual=",
                          "NoOfHouses=", "UseReceiverData=", "[ENDQVOPTIMISATION]"})
    text = Remove(text, key);
  // The separation of earlier files: a circle of diameters.
  text = Replace(text, "[TURBINESPACING]",
                 T("[TURBINESEPARATION]") + K("Minimum", "3.50") + K("Margin", "0.30") +
                     T("[ENDTURBINESEPARATION]") + T("[SOMETHINGNEW]") + K("Key", "1") +
                     T("[TURBINESPACINGX]"));
  // The spacing section now bears the unknown tag [TURBINESPACINGX]. The reader must pass over it
  // and [SOMETHINGNEW] with all their lines, and take the spacing from [TURBINESEPARATION].
  dir.Write("OLD.QVO", text);
  CQVOptimData d(&project);
  // Set to the opposite of the default beforehand, so the 1 expected after the read has to come
  // from the reader and not from the constructor.
  d.UseConfidence = 0;
  ASSERT_TRUE(d.OnOpenDocument(dir / "OLD.QVO")) << Messages();
  EXPECT_EQ(d.UseConfidence, 1);
  EXPECT_EQ(d.HalfDistance, 1000);
  EXPECT_EQ(d.HouseUseIndividual, 0);
  EXPECT_EQ(d.UseReceiverData, 0);
  EXPECT_EQ(d.Shape, 1);
  // The single minimum of 3.5 fills both axes, which makes the ellipse a circle.
  EXPECT_FLOAT_EQ(d.MinorAxis, 3.5f);
  EXPECT_FLOAT_EQ(d.MajorAxis, 3.5f);
  EXPECT_FLOAT_EQ(d.MajorDirection, 0.0f);
  EXPECT_FLOAT_EQ(d.SpacingMargin, 0.3f);
  // A new document has 1 here, but a file with the older separation section turns it off.
  EXPECT_EQ(d.UseDifferentDiams, 0);
  EXPECT_EQ(d.m_nTones, 0);
  // The project file path defaults to the open project's.
  EXPECT_EQ(d.GetProjectPathName(), project.GetProjectPathName());
}

TEST_F(OptimTest, ATonalPenaltySetsTheTonesFlag) {
  dir.Write("T.QVO", Replace(DefaultFile(), "TonePenalty=", K("TonePenalty", "2.50")));
  CQVOptimData d(&project);
  ASSERT_TRUE(d.OnOpenDocument(dir / "T.QVO"));
  // The file has no line for the flag: it follows from a penalty of 2.50, whereas the 0.00 of the
  // default file leaves it at 0.
  EXPECT_EQ(d.m_nTones, 1);
  EXPECT_FLOAT_EQ(d.TonePenalty, 2.5f);
}

TEST_F(OptimTest, DamagedFilesFailWithTheBasesMessage) {
  const std::pair<std::string, std::string> cases[] = {
      {"NoOfRoses=", K("NoOfRoses", "99999999")},  // a count beyond any file
      {"NoOfBoundaries=", K("NoOfBoundaries", "-1")},
      {"NoOfBoundaries=", K("NoOfBoundaries", "2")},      // blocks missing
      {"Thrust=", K("Thrusty", "0") + K("Thrust", "0")},  // a key out of place
      {"[ENDMODELS]", ""},
  };
  for (const auto& [start, line] : cases) {
    // One edit is made to a fresh default text for each case, so a refusal can be put down to that
    // line. An empty replacement removes the line, here an end tag.
    dir.Write("BAD.QVO", Replace(DefaultFile(), start, line));
    msgs->Clear();
    CQVOptimData d(&project);
    EXPECT_FALSE(d.OnOpenDocument(dir / "BAD.QVO")) << start;
    // However the damage shows itself, the user gets a single message about the file and none
    // about the detail.
    ASSERT_EQ(msgs->Texts().size(), 1u) << start;
    EXPECT_NE(msgs->Texts()[0].find("is not a optimisation file or it has been corrupted"),
              std::string::npos);
  }
  // A later format is refused as such.
  dir.Write("LATER.QVO", Replace(DefaultFile(), "[QVOPTIMISATION]",
                                 "[QVOPTIMISATION]         Release=5.0 Format=4.3\r\n"));
  msgs->Clear();
  CQVOptimData d(&project);
  // Just the minor number is above the 4.2 that a save writes, and that is enough for a refusal.
  EXPECT_FALSE(d.OnOpenDocument(dir / "LATER.QVO"));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_NE(msgs->Texts()[0].find("has a file format from a later release"), std::string::npos);
}

TEST_F(OptimTest, TheReleaseThreeLayoutIsTheWindFlowProgramsAndIsRefused) {
  CQVOptimData d(&project);
  // The output format picks the layout of the save. With 3 the file gets another tag and format
  // 3.1.
  d.m_nOutputFormat = 3;
  d.m_strSingleRoseFile = "A.QVR";
  d.AddBoundary(1, 1, 0, {{10.0f, 20.0f}});
  d.m_fixedTurbines = {4};
  const std::string bytes = Save(d, "R3.QVO");
  const auto lines = ddtest::Lines(bytes);
  EXPECT_EQ(lines[0], "[ZEDERAZO]               Release=5.0 Format=3.1");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Turbine=                    4"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Point=                         10      20"),
            lines.end());
  // This layout puts a band on one line, with frequency, noise level and attenuation together. The
  // values 81.20 and 0.0560 are the last entries of the two lists that the newer layout keeps in
  // separate sections.
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "Noise=                      8000.0   81.20  0.0560"),
      lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ReferenceDist=           50.0"), lines.end());
  CQVOptimData back(&project);
  EXPECT_FALSE(back.OnOpenDocument(dir / "R3.QVO"));

  // Under the document's own tag the release-3 reader takes it.
  std::string own = bytes;
  // The first line is exchanged up to its line end, which stays. All the other bytes are those
  // refused above.
  own.replace(0, own.find("\r\n"), "[QVOPTIMISATION]         Release=3.0 Format=3.1");
  dir.Write("OWN.QVO", own);
  msgs->Clear();
  ASSERT_TRUE(back.OnOpenDocument(dir / "OWN.QVO")) << Messages();
  // The single rose file name becomes a rose list of one entry with full confidence, and the
  // single name is empty after the read.
  EXPECT_EQ(back.NoOfRoses, 1);
  EXPECT_EQ(back.m_roseFiles, std::vector<std::string>{"A.QVR"});
  EXPECT_EQ(back.m_strSingleRoseFile, "");
  EXPECT_DOUBLE_EQ(back.m_confidence[0], 100.0);
  EXPECT_EQ(back.NoOfBoundaries, 1);
  EXPECT_FLOAT_EQ(back.m_pointNorth[0], 20.0f);
  EXPECT_EQ(back.m_fixedTurbines, std::vector<int32_t>{4});
  EXPECT_EQ(back.UseNoiseSpec, 0);
  EXPECT_FLOAT_EQ(back.OctNoise[0], 79.2f);
  EXPECT_FLOAT_EQ(back.OctAttenuation[7], 0.056f);
  EXPECT_TRUE(msgs->Texts().empty()) << Messages();

  // Variants of earlier files: steps around the compass, no matrix search keys (both
  // on), the noise mode alone (above 0 the constraint is on) and tones as a flag.
  std::string variant = Swap(own, C("StepsPerSector=", "5"), C("NoOfSteps=", "72"));
  // Both keys are matched as one piece and so must stand next to each other in the saved text. The
  // same holds for the Apply and NoiseMode pair.
  variant = Swap(variant, C("MatrixStart=", "0") + C("MatrixEnd=", "0"), "");
  variant = Swap(variant, C("Apply=", "0") + C("NoiseMode=", "1"), C("NoiseMode=", "2"));
  variant = Swap(variant, C("TonePenalty=", "0.00"), C("TonesExist=", "1"));
  dir.Write("OLD3.QVO", variant);
  ASSERT_TRUE(back.OnOpenDocument(dir / "OLD3.QVO")) << Messages();
  EXPECT_EQ(back.m_nTones, 1);
  // The old file has a flag and no amount, and the reader turns the flag into a penalty of 5.0.
  EXPECT_FLOAT_EQ(back.TonePenalty, 5.0f);
  // The 72 steps are not converted into steps per sector. The old count is kept apart, the
  // document is marked as changed and a message tells the user.
  EXPECT_EQ(back.StepsPerSector, 5);
  EXPECT_EQ(back.m_nOldStepCount, 72);
  EXPECT_TRUE(back.m_bChangedOnRead);
  EXPECT_EQ(back.MatrixStart, 1);
  EXPECT_EQ(back.MatrixEnd, 1);
  // NoiseMode 2 carries two settings: being above 0 it switches the noise limit on, and its number
  // ends up as the spreading model.
  EXPECT_EQ(back.NoiseApply, 1);
  EXPECT_EQ(back.SpreadingModel, 2);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0].rfind("This is an old data format specifying the number of\n", 0), 0u);
}

TEST_F(OptimTest, TheNoiseDefaultsComeFromTheNoiseSettingsFile) {
  CQVNoiseData noise(&project);
  noise.NoiseModel = 1;
  noise.SpreadingModel = 1;
  noise.DistanceLimit = 3000;
  noise.Z0 = 0.2f;
  noise.UseReceiverData = 1;
  ASSERT_TRUE(noise.OnSaveDocument(dir / "N.qvn", true));
  CQVOptimData d(&project);
  d.m_strNoiseSettingsFile = dir / "N.qvn";
  d.ResetNoise();
  EXPECT_EQ(d.NoiseModel, 1);
  // The settings file holds 1 and the run gets 2, so this number is not carried over as it stands,
  // unlike the noise model and the distance limit.
  EXPECT_EQ(d.SpreadingModel, 2);
  EXPECT_EQ(d.DistanceLimit, 3000);
  EXPECT_FLOAT_EQ(d.Z0, 0.2f);
  EXPECT_EQ(d.UseReceiverData, 0);  // keeps its default
  // A settings file that does not exist is no error: the noise values return to the defaults,
  // dropping those loaded before, and no message is raised.
  d.m_strNoiseSettingsFile = dir / "none.qvn";
  d.ResetNoise();
  EXPECT_EQ(d.NoiseModel, 0);
  EXPECT_TRUE(msgs->Texts().empty()) << Messages();
}

TEST_F(OptimTest, WithoutAProjectTheDocumentSaysSoAndIsBuilt) {
  CQVOptimData d(nullptr);
  EXPECT_EQ(msgs->Texts(),
            std::vector<std::string>{
                "CQVOptimData : the open project must be specified for this class."});
  // The constructor goes on after its message and still sets the defaults, as the 10 turbines of
  // the default file show.
  EXPECT_EQ(d.MaximumTurbines, 10);
}

}  // namespace
