// The sample's wind analysis run: written as bundled, analysed on a copy of the sample to
// its long-term rose and dump, and read back from the dump with the engine's results.
#include "windanalysis/samplerun.h"

#include "datadocs/settings/qvrosedata.h"
#include "platform/messagebox.h"
#include "tests/support/samplecopy.h"
#include "windanalysis/mcpcalc.h"
#include "windanalysis/mcpsheetdata.h"
#include "windanalysis/winddata.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(SampleWindRun, TheWriterMakesTheBundledRun) {
  qvtest::ExpectWriterMakesBundledFile(WriteSampleWindAnalysisRun, "Sample/WindData/WSMP001.QVW");
}

TEST(SampleWindRun, AnalysedCopyHoldsRoseAndDumpThatReopen) {
  qvtest::TempDir dir;
  qvtest::CopySamples(dir);
  const std::string project = dir / "Sample";
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(AnalyseSampleWindRun(project))
      << (msgs->Texts().empty() ? "" : msgs->Texts().back());
  // Only the question of edited fits was asked.
  ASSERT_EQ(msgs->Texts().size(), 1u);
  CQVRoseData rose(nullptr);
  ASSERT_TRUE(rose.OnOpenDocument(project + "/WindData/RSMP002.QVR"));
  EXPECT_EQ(rose.NoOfSectors, 12);
  EXPECT_EQ(rose.NoOfWindSpeeds, 30);

  CQVMcpSheetData data;
  CWindData run(nullptr);
  run.Bind(&data);
  const std::string path = project + "/WindData/WSMP001.QVW";
  ASSERT_TRUE(run.OnOpenDocument(path));
  data.Files.BaseFolder = data.Output.BaseFolder = project;
  CQVMcpCalc calc(&data);
  calc.m_strRunPath = path;
  ASSERT_TRUE(std::filesystem::exists(CQVMcpCalc::GetDumpPath(path)));
  ASSERT_EQ(calc.LoadDump(), 1);
  EXPECT_EQ(calc.m_nSectors, 12);
  EXPECT_EQ(calc.m_nMatched, 8760);
  // The 40 m speeds are the 60 m ones scaled by the profile the mast's series was made
  // with, so every sector's fit is near that ratio and the history is the met series.
  const double ratio = std::pow(60.0 / 40.0, 0.16);
  for (size_t s = 0; s < 12; ++s)
    if (calc.m_count[s] > 50) EXPECT_NEAR(calc.m_gradient[s], ratio, 0.02) << s;
  EXPECT_NEAR(calc.m_dMeanHistorical, calc.m_dMeanMet, 1e-3);
  EXPECT_NEAR(calc.m_dMeanLongTerm, calc.m_dMeanSite, 0.05 * calc.m_dMeanSite);
}

}  // namespace
