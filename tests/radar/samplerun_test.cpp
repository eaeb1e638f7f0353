#include "radar/samplerun.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/project/sampleproject.h"
#include "platform/messagebox.h"
#include "radar/qvechocalc.h"
#include "radar/radardata.h"
#include "tests/datadocs/streamio.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::string SamplesFolder() { return QV_SAMPLES_DIR; }
const char* const kRun = "Sample/Radar/SMP01.QVD";

// The file without its time stamps, which differ between runs.
std::string Stable(const std::string& bytes) {
  std::string out;
  for (const auto& l : ddtest::Lines(bytes))
    if (l.rfind("Date", 0) != 0 && l.rfind("Time", 0) != 0) out += l + "\n";
  return out;
}

}  // namespace

TEST(SampleRadarRun, TheBundledRunIsWhatTheCodeWrites) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(WriteSampleProject(dir.Path()));
  ASSERT_TRUE(WriteSampleRadarRun(dir.Path()));
  EXPECT_EQ(Stable(qvtest::ReadAll(dir / kRun)), Stable(qvtest::ReadAll(SamplesFolder() + "/" + kRun)));
  EXPECT_TRUE(msgs->Texts().empty());
}

// Regenerates the bundled file after a deliberate change of the sample:
//   radar_test --gtest_also_run_disabled_tests --gtest_filter='*RewriteTheBundledRun'
TEST(SampleRadarRun, DISABLED_RewriteTheBundledRun) {
  EXPECT_TRUE(WriteSampleRadarRun(SamplesFolder()));
}

TEST(SampleRadarRun, TheBundledRunCalculatesOverTheSampleHill) {
  // A copy of the sample, since the calculation writes its height grid into the project.
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(WriteSampleProject(dir.Path()));
  ASSERT_TRUE(WriteSampleRadarRun(dir.Path()));
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  CRadarData run(&project);
  ASSERT_TRUE(run.OnOpenDocument(dir / kRun)) << msgs->Texts().size();
  ASSERT_EQ(run.NoOfRadars, 2);
  ASSERT_EQ(run.NoOfIntZones, 1);
  ASSERT_TRUE(run.SetResultFileNames(project.GetFolder(), run.GetFileName()));
  CQvEchoCalc calc;
  calc.SetRunData(&run, &project);
  std::vector<std::string> files;
  for (int32_t k = 0; k < run.NoOfRadars; ++k) {
    run.SelectRadar(k);
    ASSERT_TRUE(calc.Initialise(k == 0)) << (msgs->Texts().empty() ? "" : msgs->Texts()[0]);
    ASSERT_TRUE(calc.Run("Calculating for radar number " + std::to_string(k + 1) + "\n"));
    ASSERT_TRUE(calc.WriteResultGrid(run.RadarResultFile[k], 0));
    files.push_back(run.RadarResultFile[k]);
  }
  ASSERT_TRUE(calc.MergeResults(run.NoOfRadars, files, run.DisplayType, run.CeilingType,
                                run.Ceiling, nullptr, nullptr, nullptr, 0));
  ASSERT_TRUE(calc.WriteResultGrid(run.m_strMergedResultFile, run.DisplayType));
  // The forest holds its 25 m everywhere inside; the hill shades the land behind it.
  const auto& c = calc.GetCeilings();
  EXPECT_GE(calc.CeilingAt((413900 - run.West) / 50, (5612000 - run.South) / 50), 250);
  EXPECT_GT(*std::max_element(c.begin(), c.end()), 300);
  EXPECT_EQ(calc.CeilingAt((410500 - run.West) / 50, (5611000 - run.South) / 50), 0);
}
