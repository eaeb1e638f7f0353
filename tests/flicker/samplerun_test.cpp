#include "flicker/samplerun.h"

#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "flicker/calc/flikdata.h"
#include "flicker/flickerrun.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "tests/support/samplecopy.h"

#include <gtest/gtest.h>

namespace {

const char* const kRun = "Sample/ShadowFlicker/KSMP001.QVK";

}  // namespace

TEST(SampleFlickerRun, TheBundledRunIsWhatTheCodeWrites) {
  plat::ScopedScriptedMessages msgs;
  qvtest::ExpectWriterMakesBundledFile(WriteSampleFlickerRun, kRun);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST(SampleFlickerRun, TheBundledRunReachesEveryTurbineAndItsLayoutPassesTheChecks) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  qvtest::CopySamples(dir);
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  CFlikData run(&project);
  ASSERT_TRUE(run.OnOpenDocument(dir / kRun));
  EXPECT_EQ(run.GetProjectName(), project.GetProjectName());
  EXPECT_EQ(run.LayoutFile, "Layout1.QVL");
  EXPECT_EQ(run.ShadowYear, 2025);
  EXPECT_EQ(run.VisibilityMode, 3);
  EXPECT_EQ(run.GridSpacing, 50);
  EXPECT_EQ(run.UseRealWorld, 0);
  EXPECT_EQ(run.MaxMode, 0);
  // Turbine 4 stands 2025 m from the window: the default 2000 m would miss it.
  EXPECT_EQ(run.MaxMetres, 2500);
  EXPECT_EQ(run.West, project.GetMapRegion().GetXMin());
  EXPECT_EQ(run.North, project.GetMapRegion().GetYMax());
  GetGlobalVars().SetFolder("Project", dir / "Sample");
  CQVLayout layout(&project);
  EXPECT_EQ(ReadFlickerLayout(run, layout), "");
  EXPECT_EQ(FlickerReachOfLayout(layout), 2500);
  GetGlobalVars().SetFolder("Project", "");
  EXPECT_TRUE(msgs->Texts().empty());
}
