/*
 * Compares freshly written sample and system default files with the bundled ones, then follows the
 * defaults from system file to project file to a run saved as a default set. The listing test
 * reads the sample run's text line by line and repeats it after changing three settings.
 * SampleSite supplies the project and run, and temporary folders stand in for the program folder,
 * so each test can decide whether system defaults exist there.
 */
#include "datadocs/settings/qvyielddata.h"
#include "tests/datadocs/streamio.h"
#include "tests/support/samplecopy.h"
#include "tests/yield/yieldsite.h"
#include "yield/yielddefaults.h"
#include "yield/yieldlisting.h"

using yieldruntest::SampleSite;

TEST(YieldWriters, BundledFilesAreWhatTheWritersMake) {
  qvtest::ExpectWriterMakesBundledFile(WriteSampleYieldRun, "Sample/EnergyYield/YSMP001.QVY");
  qvtest::TempDir dir;
  ASSERT_TRUE(WriteYieldSystemDefaults(dir / "QVDESIGN.QVY"));
  const std::string bundled = std::string(QV_YIELD_RESOURCES) + "/QVDESIGN.QVY";
  // Time lines are dropped from both sides because a file written now cannot carry the bundled
  // file's time. The staged copy below gets no such allowance and must match the bundled file in
  // full, but only when it exists.
  EXPECT_EQ(ddtest::WithoutTimeLines(qvtest::ReadAll(dir / "QVDESIGN.QVY")),
            ddtest::WithoutTimeLines(qvtest::ReadAll(bundled)));
  // The staged program folder holds the same file.
  const std::string staged = plat::JoinPath(qvtest::ProgramFolder(), "QVDESIGN.QVY");
  if (plat::PathExists(staged)) EXPECT_EQ(qvtest::ReadAll(staged), qvtest::ReadAll(bundled));
  CQVProject none;
  CQVYieldData system(&none);
  ASSERT_TRUE(system.OnOpenDocument(bundled));
  EXPECT_EQ(system.m_header.Title, CQVYieldData::kSystemDefaults);
}

// A missing project defaults file starts as a copy of the system defaults; an existing
// one is left alone, and without system defaults nothing is made.
TEST(YieldDefaults, ProjectDefaultsBeginAsTheSystemDefaults) {
  SampleSite s;
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir program;
  const std::string defaults = YieldProjectDefaultsPath(s.project);
  // The sample site already has a defaults file. Its content is kept so that the first call, which
  // has a valid system file to copy from, can be shown to leave it alone.
  const std::string before = qvtest::ReadAll(defaults);
  ASSERT_TRUE(WriteYieldSystemDefaults(YieldSystemDefaultsPath(program.Path())));
  EXPECT_TRUE(EnsureYieldProjectDefaults(s.project, program.Path()));
  EXPECT_EQ(qvtest::ReadAll(defaults), before);

  // From here the project file is missing. The empty program folder comes first, because a
  // successful copy would create the file and hide the failure case.
  std::filesystem::remove(defaults);
  qvtest::TempDir empty;
  EXPECT_FALSE(EnsureYieldProjectDefaults(s.project, empty.Path()));
  // One message in all also shows that the earlier successful call said nothing. The rfind at
  // position 0 tests the start of the text only, leaving the rest of the message free.
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0].rfind("Could not find the system default energy yield file.\n\n", 0), 0u);
  EXPECT_FALSE(plat::PathExists(defaults));
  EXPECT_TRUE(EnsureYieldProjectDefaults(s.project, program.Path()));
  EXPECT_EQ(qvtest::ReadAll(defaults), qvtest::ReadAll(YieldSystemDefaultsPath(program.Path())));

  // Saved as the project defaults: no layout, rose or turbine file, wind-farm mode.
  CQVYieldData run(&s.project);
  ASSERT_TRUE(run.OnOpenDocument(s.RunPath()));
  // These fields get values other than the defaults first, otherwise the checks for cleared fields
  // would prove nothing.
  run.RunMode = 1;
  run.UseTurbineFile = 1;
  run.TurbineFile = "T.WTD";
  run.FlowFile = "ZedeRazo\\F.QVF";
  SetDefaultSetForSave(run, 1, "SAMPLE");
  EXPECT_EQ(run.m_header.Title, CQVYieldData::kProjectDefaults);
  EXPECT_EQ(run.FlowFile, "ZedeRazo\\F.QVF");
  EXPECT_TRUE(run.LayoutFile.empty() && run.TurbineFile.empty() && run.m_strSingleRoseFile.empty());
  EXPECT_EQ(run.RunMode + run.UseTurbineFile, 0);
  // Set 1 keeps the flow file, while set 2 clears it as well, so the same run is used again with
  // the flow file still filled in.
  SetDefaultSetForSave(run, 2, "SAMPLE");
  EXPECT_EQ(run.m_header.Title, CQVYieldData::kSystemDefaults);
  EXPECT_TRUE(run.FlowFile.empty());
}

TEST(YieldListing, SampleRunListing) {
  SampleSite s;
  const std::vector<std::string> head = YieldListingHeader(s.run);
  ASSERT_EQ(head.size(), 3u);
  EXPECT_EQ(head[0], "Project name              : SAMPLE");
  std::vector<std::string> lines;
  for (const CListingItem& i : YieldListingBody(s.run)) lines.push_back(i.text);
  // The lambda holds lines by reference, so after the refill further down it searches the new
  // listing. It needs a whole line to match, column blanks included.
  auto has = [&](const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
  };
  EXPECT_TRUE(has("Run type                  : Wind farm mode"));
  EXPECT_TRUE(has("Turbine file              : No override"));
  EXPECT_TRUE(has("Averaging method          : Linear on distance"));
  EXPECT_TRUE(has("Easting, Northing         :    412000   5613000"));
  EXPECT_TRUE(has("Confidence (%)            : 100.0"));
  EXPECT_TRUE(has("Wind rose file            : WindData\\RSMP001.QVR"));
  EXPECT_TRUE(has("Temperature               : 15.0 at sea level"));
  EXPECT_TRUE(has("Number of steps           : 5 in each wind sector"));
  EXPECT_TRUE(has("Garrad Hassan added turbulence"));
  EXPECT_EQ(lines.back(), "Manufacturer's thrust data");
  s.run.m_nOldTurbulence = 1;
  // Type 2 prints the power inside the sentence, so AveragePower is set to 3 to make it visible in
  // the expected text.
  s.run.AverageType = 2;
  s.run.AveragePower = 3;
  lines.clear();
  for (const CListingItem& i : YieldListingBody(s.run)) lines.push_back(i.text);
  EXPECT_TRUE(has("Garrad Hassan added turbulence (old formulation)"));
  EXPECT_TRUE(has("Averaging method          : Distance to a power of 3"));
}
