#include "flicker/samplerun.h"

#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "flicker/calc/flikdata.h"
#include "flicker/flickerrun.h"
#include "datadocs/timeseriesdefs/samplemast.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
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
  // The mast's series is there to be switched on.
  EXPECT_EQ(run.UseRealWorld, 0);
  EXPECT_EQ(run.TimeSeries, "WindData\\SMPMAST.TXT");
  EXPECT_EQ(run.RealWorldSheet().Definition.Params[kTSTemp].Position, kMastSun);
  EXPECT_EQ(run.MaxMode, 0);
  // Ridge's window is 2550 m from turbine 1: the default 2000 m would miss it.
  EXPECT_EQ(run.MaxMetres, 3000);
  EXPECT_EQ(run.West, project.GetMapRegion().GetXMin());
  EXPECT_EQ(run.North, project.GetMapRegion().GetYMax());
  GetGlobalVars().SetFolder("Project", dir / "Sample");
  CQVLayout layout(&project);
  EXPECT_EQ(ReadFlickerLayout(run, layout), "");
  EXPECT_EQ(FlickerReachOfLayout(layout), 3000);
  GetGlobalVars().SetFolder("Project", "");
  EXPECT_TRUE(msgs->Texts().empty());
}

// The sample run with the mast series as its real-world data, named relative to the project
// and loaded while the process stands in another folder; the run file keeps the name.
TEST(SampleFlickerRun, TheMastSeriesLoadsAsAYearOfRealWorldHours) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  qvtest::CopySamples(dir);
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  GetGlobalVars().SetFolder("Project", dir / "Sample");
  CFlikData run(&project);
  ASSERT_TRUE(run.OnOpenDocument(dir / kRun));
  run.TimeSeries = "WindData/SMPMAST.TXT";
  run.ShadowYear = run.DataYear = 2001;
  run.UseRealWorld = 1;
  run.RealWorldSheet().Definition = SampleMastRealWorldDefinition();
  const std::string here = plat::CurrentFolder();
  ASSERT_TRUE(plat::SetCurrentFolder(dir / "Sample/ShadowFlicker"));
  EXPECT_EQ(run.LoadRWData(), 8760);
  ASSERT_EQ(run.RealWorldData().size(), 8784u);
  // The first hour of the file: 6.63 m/s from 210 degrees, no sun at midnight.
  EXPECT_FLOAT_EQ(run.RealWorldData()[0].speed, 6.63f);
  EXPECT_FLOAT_EQ(run.RealWorldData()[0].direction, 210.0f);
  EXPECT_FLOAT_EQ(run.RealWorldData()[0].sun, 0.0f);
  ASSERT_TRUE(run.OnSaveDocument(dir / "Sample/ShadowFlicker/KSMP002.QVK"));
  plat::SetCurrentFolder(here);
  CFlikData again(&project);
  ASSERT_TRUE(again.OnOpenDocument(dir / "Sample/ShadowFlicker/KSMP002.QVK"));
  EXPECT_EQ(again.TimeSeries, "WindData/SMPMAST.TXT");
  EXPECT_EQ(again.RealWorldSheet().Definition.RealWorld.Sun.Position, kMastSun);
  GetGlobalVars().SetFolder("Project", "");
  EXPECT_TRUE(msgs->Texts().empty());
}
