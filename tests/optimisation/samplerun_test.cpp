/*
 * Checks the sample optimisation run and the helpers that give a new run its defaults. The run is
 * compared with what its writer produces, then opened from a temporary copy of the samples and
 * calculated with the layout, rose and turbines it names. The remaining tests cover the default
 * region, file names, yield defaults and the messages about a wind flow grid that is too small.
 * Scripted messages collect the texts of message boxes, so a test can require that none appeared
 * or compare the wording.
 */
#include "optimisation/samplerun.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/rundata/qvoptimdata.h"
#include "optimisation/placerundefaults.h"
#include "optimisation/qvplacecalc.h"
#include "optimisation/qvplacehouse.h"
#include "platform/messagebox.h"
#include "tests/support/samplecopy.h"

#include <gtest/gtest.h>

namespace {

// Relative to the samples' root, so the same path serves for the bundled file and for the
// temporary copy.
const char* const kRun = "Sample/Optimisation/OSMP001.QVO";

}  // namespace

TEST(SampleOptimisationRun, TheBundledRunIsWhatTheCodeWrites) {
  plat::ScopedScriptedMessages msgs;
  qvtest::ExpectWriterMakesBundledFile(WriteSampleOptimisationRun, kRun);
  EXPECT_TRUE(msgs->Texts().empty());
}

// Every limit of the run holds for the sample layout as it stands: the constraint test
// finds it valid, while the slope limit closes the hill's steepest ground.
TEST(SampleOptimisationRun, TheStartLayoutMeetsEveryLimit) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  qvtest::CopySamples(dir);
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  CQVOptimData run(&project);
  ASSERT_TRUE(run.OnOpenDocument(dir / kRun));
  EXPECT_EQ(run.LayoutFile, ".\\Layout1.QVL");
  EXPECT_EQ(run.FlowFile, "");
  // The order is west, south, east, north: a square of 3 km.
  EXPECT_EQ(run.OverallLimit, (std::array<int32_t, 4>{411500, 5611500, 414500, 5614500}));
  EXPECT_EQ(run.m_fixedTurbines, std::vector<int32_t>{1});
  // ASSERT ends the test here if the count is wrong, as the lines below index the second boundary.
  ASSERT_EQ(run.NoOfBoundaries, 2);
  EXPECT_EQ(run.m_turbinesInside, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(run.m_type[1], 2);
  EXPECT_EQ(run.NoOfStarts, 8);
  EXPECT_EQ(run.NoOfCalcs, 400);
  EXPECT_EQ(run.MatrixEnd, 1);
  EXPECT_EQ(run.m_east[0], 412000);
  EXPECT_EQ(run.m_north[0], 5613000);

  CQVLayout layout(&project);
  ASSERT_TRUE(layout.OnOpenDocument(run.GetLayoutPath()));
  CQVRoseData rose(nullptr);
  ASSERT_TRUE(rose.OnOpenDocument(run.MakeProjectFilePath(run.m_roseFiles[0])));
  CWTurbList turbines;
  ASSERT_TRUE(turbines.InitFromLayout(layout.FindLayout("TURBINES"), true, true));
  CQvPlaceHouse houses;
  CQvPlaceCalc calc;
  // The calculator gets plain addresses of these locals. They are declared before it, so they are
  // still there when it is destroyed.
  calc.m_pData = &run;
  calc.m_pLayout = &layout;
  calc.m_pRose = &rose;
  calc.m_pTurbines = &turbines;
  calc.m_pHouses = &houses;
  calc.m_strProgramFolder = qvtest::ProgramFolder();
  calc.m_strProjectFolder = project.GetFolder();
  calc.m_strSiteGrid = dir / "Sample/SMPSIT.GTH";
  calc.m_nRegionEast = project.GetMapRegion().GetXMax();
  calc.m_nRegionNorth = project.GetMapRegion().GetYMax();
  // Setup runs only if Initialise succeeded. The failure text tests for an empty list first, since
  // a step may fail without a message.
  ASSERT_TRUE(calc.Initialise() && calc.Setup()) << (msgs->Texts().empty() ? "" : msgs->Texts()[0]);
  // Stop comes before Run here, and the results read afterwards are judged as those of the start
  // layout.
  calc.Stop();
  calc.Run();
  EXPECT_TRUE(calc.IsValid());
  EXPECT_EQ(houses.GetHouseCount(), 3);
  // Houses count from 1, and a level equal to the limit would fail.
  for (int32_t h = 1; h <= 3; ++h) EXPECT_LT(houses.GetHouseLevel(h), run.NoiseLimit);
  // The streamed text is evaluated only when the expectation fails, so there is then a first
  // message to read.
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts()[0];
  // The slope limit shuts some of the site.
  const std::vector<uint8_t>& cells = calc.GetGrad().GetBytes();
  // A zero byte marks a closed cell, so at least one must be present.
  EXPECT_NE(std::count(cells.begin(), cells.end(), uint8_t(0)), 0);
}

TEST(PlaceRunDefaults, MiddleHalfFlowResultsAndTheDefaultRunFile) {
  CQVProject project;
  project.GetMapRegion().SetRegion(0, 0, 2000, 2000);
  CQVOptimData run(&project);
  SetMiddleHalfLimit(run, project);
  // A quarter of the 2000 m width is taken off each side, leaving 500 to 1500.
  EXPECT_EQ(run.OverallLimit, (std::array<int32_t, 4>{500, 500, 1500, 1500}));
  // Results goes in before the file name and the extension becomes .FTV. A bare name gets the
  // .\ZedeRazo folder first, and a name without an extension simply gains one.
  EXPECT_EQ(FlowResultsFile(".\\ZedeRazo\\FSMP001.QVF"), ".\\ZedeRazo\\Results\\FSMP001.FTV");
  EXPECT_EQ(FlowResultsFile("FSMP001.QVF"), ".\\ZedeRazo\\Results\\FSMP001.FTV");
  EXPECT_EQ(FlowResultsFile("folder\\run"), "folder\\Results\\run.FTV");

  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  qvtest::CopySamples(dir);
  CQVProject sample;
  ASSERT_TRUE(sample.OnOpenDocument(dir / "Sample/Sample.QVP"));
  const std::string own = dir / "Sample/SMP.QVO";
  EXPECT_TRUE(IsDefaultRunFile(own, sample));
  // Letter case, a detour through ".." and a linked folder must all lead to the same file. The
  // same name in another folder, or another name in the same folder, does not count.
  EXPECT_TRUE(IsDefaultRunFile(dir / "Sample/smp.qvo", sample));
  EXPECT_TRUE(IsDefaultRunFile(dir / "Sample/Optimisation/../SMP.QVO", sample));
  std::filesystem::create_directory_symlink(dir / "Sample", dir / "Link");
  EXPECT_TRUE(IsDefaultRunFile(dir / "Link/SMP.QVO", sample));
  EXPECT_FALSE(IsDefaultRunFile(dir / "Sample/Optimisation/SMP.QVO", sample));
  EXPECT_FALSE(IsDefaultRunFile(dir / "Sample/OSMP001.QVO", sample));

  // The project defaults: integration and climate taken; without the file, the mark.
  CQVOptimData fromYield(&sample);
  EXPECT_TRUE(InitFromYieldDefaults(fromYield, sample));
  EXPECT_NE(fromYield.StepsPerSector, -1);
  std::filesystem::remove(YieldDefaultsPath(sample));
  // The same object is used again, so the -1 must have replaced the steps read by the first call.
  // One message in total means that the first call gave none.
  EXPECT_FALSE(InitFromYieldDefaults(fromYield, sample));
  EXPECT_EQ(fromYield.StepsPerSector, -1);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "Could not find the Energy Yield project defaults file:\n\n" +
                                  YieldDefaultsPath(sample));
}

TEST(PlaceRunDefaults, FlowCoverageCountsLocationsOffTheGrid) {
  // The first column at 1000.5 counts as 1001 in whole metres, which is why the message below
  // names 1001 as the west edge.
  const std::vector<float> xs{1000.5f, 1500, 2000}, ys{5000, 6000};
  CLayout group;
  group.AddLocation(1001, 5000);  // on the first column's whole metre: inside
  group.AddLocation(2000, 6000);
  EXPECT_EQ(FlowCoverageMessage(xs, ys, group, {}, "turbine locations in the layout "), "");
  group.AddLocation(999, 5500);  // west of the grid
  group.AddLocation(1500, 6001);
  EXPECT_EQ(FlowCoverageMessage(xs, ys, group, {}, "turbine locations in the layout "),
            "2 turbine locations in the layout are outside the output Wind Flow region:\n\n"
            "West  = 1001,   East  = 2000\nSouth = 5000,   North = 6000\n\n"
            "Please re-calculate the Wind Flow with a larger region\n"
            "set in the Designer or edit the starting layout.");
  // Only the locations named count (the anemometers of the roses in use).
  EXPECT_EQ(FlowCoverageMessage(xs, ys, group, {1, 2}, "anemometer locations in the layout "), "");
  // The list holds location numbers counted from 1, and an empty list means all of them. Number 4
  // is (1500, 6001), one metre north of the grid.
  EXPECT_EQ(FlowCoverageMessage(xs, ys, group, {4}, "anemometer locations in the layout ").substr(0, 40),
            "1 anemometer locations in the layout are");
  // Limits lying exactly on the grid's edges pass, and one metre further west is refused.
  EXPECT_EQ(FlowLimitMessage(xs, ys, {1001, 5000, 2000, 6000}), "");
  EXPECT_EQ(FlowLimitMessage(xs, ys, {1000, 5000, 2000, 6000}),
            "Part or all of the Optimisation Region Limits \nare outside the output Wind Flow grid.\n\n"
            "Please re-calculate the Wind Flow with a \nlarger region or edit the region limits.");
  // Without grid axes there is nothing to compare with, so no message is given.
  EXPECT_EQ(FlowLimitMessage({}, {}, {0, 0, 1, 1}), "");
}
