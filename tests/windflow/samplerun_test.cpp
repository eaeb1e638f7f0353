/*
 * Guards the bundled sample run from two sides. One test has WriteSampleFlowRun make the file and
 * compares it with the bundled one; the other opens a copy together with the sample project and
 * checks the settings it carries. Both expect no message to appear.
 */
#include "windflow/samplerun.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "platform/messagebox.h"
#include "tests/support/samplecopy.h"
#include "windflow/qvstreampagechecks.h"

#include <gtest/gtest.h>

namespace {

const char* const kRun = "Sample/ZedeRazo/FSMP001.QVF";

}  // namespace

TEST(SampleFlowRun, TheBundledRunIsWhatTheCodeWrites) {
  plat::ScopedScriptedMessages msgs;
  qvtest::ExpectWriterMakesBundledFile(WriteSampleFlowRun, kRun);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST(SampleFlowRun, TheBundledRunCoversTheSiteFromItsCentreWithTheMastAsAnemometer) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  qvtest::CopySamples(dir);
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  CQVFlowData run(&project);
  ASSERT_TRUE(run.OnOpenDocument(dir / kRun)) << msgs->Texts().size();
  EXPECT_EQ(run.GetProjectName(), project.GetProjectName());
  EXPECT_EQ(run.WEOrigin, 413000);
  EXPECT_EQ(run.SNOrigin, 5613000);
  // The anemometer stands 1000 m west of the centre, on the same northing.
  EXPECT_EQ(run.East, 412000);
  EXPECT_EQ(run.North, 5613000);
  EXPECT_EQ(run.NoOfWEPoints, 256);
  EXPECT_EQ(run.NoOfSNPoints, 256);
  EXPECT_EQ(run.WESpacing, 50);
  EXPECT_EQ(run.SNSpacing, 50);
  // 256 points x 50 m.
  EXPECT_EQ(run.WEExtent, 12800);
  ASSERT_EQ(run.NoOfDirections, 12);
  EXPECT_EQ(run.m_directions, FlowDirectionAngles(12));
  EXPECT_FLOAT_EQ(run.m_directions[11], 330.0f);
  EXPECT_EQ(run.m_heights, (std::vector<float>{60.0f, 80.0f}));
  EXPECT_EQ(run.RoughnessCalculation, 1);
  // The project keeps the roughness as a double and the run as a float, hence the cast.
  EXPECT_FLOAT_EQ(run.EdgeRoughness, static_cast<float>(project.m_dDefaultRoughness));
  EXPECT_EQ(run.RoseFile, "WindData\\RSMP001.QVR");
  EXPECT_EQ(run.TurbineFile, "Turbines\\QV2000.WTD");
  EXPECT_TRUE(msgs->Texts().empty());
}
