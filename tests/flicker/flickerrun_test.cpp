// A new flicker run's values, the layout checks before a run and the start-up count of
// the module folder's curvature settings.
#include "flicker/flickerrun.h"

#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "flicker/calc/flikdata.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/samplecopy.h"

#include <gtest/gtest.h>

namespace {

// Works on a copy of the samples, so tests can add and save files beside the project. The members
// are destroyed in reverse order, so the project is gone before the folder it was read from.
struct FlickerSite : ::testing::Test {
  void SetUp() override {
    qvtest::CopySamples(dir);
    site = dir / "Sample";
    ASSERT_TRUE(project.OnOpenDocument(site + "/Sample.QVP"));
    // A process-wide setting that names the project folder; TearDown empties it so that later
    // tests do not look in a folder that has been deleted.
    GetGlobalVars().SetFolder("Project", site);
  }
  void TearDown() override { GetGlobalVars().SetFolder("Project", ""); }
  qvtest::TempDir dir;
  std::string site;
  plat::ScopedScriptedMessages messages;
  CQVProject project;
};

}  // namespace

TEST_F(FlickerSite, ANewRunTakesTheProjectsRegionCurvatureAndTheDesignersLayout) {
  // Chosen so that both centres fall on a half: (1000 + 4001) / 2 = 2500.5 and (2000 + 2999) / 2 =
  // 2499.5. The origin is expected rounded down, at 2500 and 2499.
  project.GetMapRegion().SetRegion(1000, 2000, 4001, 2999);
  project.m_nEarthCurve = 0;
  project.m_nEarthRadiusKM = 6400;
  CFlikData run(&project);
  // Set beforehand to show that the defaults overwrite an earlier refraction setting, while
  // MaxMetres below is left alone.
  run.UseRefraction = 1;
  run.RefractCoeff = 0.2;
  run.MaxMetres = 1234;
  SetNewFlickerRunDefaults(run, project, "Layout1.QVL");
  EXPECT_EQ(run.West, 1000);
  EXPECT_EQ(run.East, 4001);
  EXPECT_EQ(run.South, 2000);
  EXPECT_EQ(run.North, 2999);
  EXPECT_EQ(run.OriginEast, 2500);
  EXPECT_EQ(run.OriginNorth, 2499);
  EXPECT_EQ(run.GridSpacing, project.GetMapRegion().GetSpacing());
  EXPECT_EQ(run.UseCurvature, 0);
  EXPECT_EQ(run.RadiusKM, 6400);
  EXPECT_EQ(run.UseRefraction, 0);
  EXPECT_DOUBLE_EQ(run.RefractCoeff, 0.075);
  EXPECT_EQ(run.LayoutFile, "Layout1.QVL");
  EXPECT_EQ(run.MaxMetres, 1234);  // the rest stays as it was
}

TEST_F(FlickerSite, TheLayoutIsReadOnlyWhenItIsThereHasTurbinesAndAllLieInTheRegion) {
  dir.Write("Sample/Garbage.QVL", "not a layout\r\n");
  // Saved without a single turbine: a file that reads well but is still refused, unlike the
  // garbage one, which fails on reading.
  CQVLayout empty(&project);
  ASSERT_TRUE(empty.OnSaveDocument(site + "/Empty.QVL"));
  CFlikData run(&project);
  SetNewFlickerRunDefaults(run, project, "Layout1.QVL");
  // The last two cases differ by one metre: a turbine at exactly 412400 is inside when West is
  // 412400 and outside when it is 412401, which raises the count from 1 to 2.
  struct Case {
    const char* layout;
    int32_t west;
    std::string message;
  } cases[] = {
      {"Layout1.QVL", run.West, ""},
      {"Missing.QVL", run.West, "Could not find layout file\n\n" + site + "/Missing.QVL"},
      {"", run.West, "Could not find layout file\n\n"},
      {"Garbage.QVL", run.West, "Error reading layout file\n\n" + site + "/Garbage.QVL"},
      {"Empty.QVL", run.West,
       "There are no turbine locations specified in the layout.\n\n"
       "Please edit the layout and add turbines."},
      // Turbines 1 and 4 stand west of 412500; one on the bound is inside.
      {"Layout1.QVL", 412400,
       "1 locations in the turbine layout are outside the specified Shadow Flicker region.\n\n"
       "Please edit the region or the turbine layout."},
      {"Layout1.QVL", 412401,
       "2 locations in the turbine layout are outside the specified Shadow Flicker region.\n\n"
       "Please edit the region or the turbine layout."},
  };
  for (const Case& c : cases) {
    run.LayoutFile = c.layout;
    run.West = c.west;
    // A new layout for each case, so no turbines from an earlier read can be counted.
    CQVLayout layout(&project);
    EXPECT_EQ(ReadFlickerLayout(run, layout), c.message) << c.layout << " " << c.west;
  }
  // The problems come back as return values; showing them is left to the caller, so no message box
  // may have been raised.
  EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(FlickerSite, CurvatureSettingsOfTheModuleFolderAreCountedAndDisagreementsSaid) {
  const std::string module = dir / "Module";
  plat::CreateFolders(module);
  CFlikData run(&project);
  run.SetProjectName(project.GetProjectName());
  // An empty folder gives nothing to say.
  EXPECT_EQ(CurvatureConsistencyMessage(CountCurvatureSettings(run, module)), "");
  for (int i = 0; i < 5; ++i) {
    // Files 0 to 2 have curvature on, 3 and 4 off. With the broken one added below, the total is 6
    // = 3 + 2 + 1.
    run.UseCurvature = i < 3 ? 1 : 0;
    ASSERT_TRUE(run.OnSaveDocument(module + "/K" + std::to_string(i) + ".QVK", true));
  }
  run.ResetData();
  dir.Write("Module/Broken.QVK", "[SHADOWFLICKER] garbage\r\n");
  // run serves as the reader for the files, so whatever it held before is lost.
  const CRunCurvatureCount c = CountCurvatureSettings(run, module);
  EXPECT_EQ(c.total, 6);
  EXPECT_EQ(c.on, 3);
  EXPECT_EQ(c.off, 2);
  EXPECT_EQ(c.failed, 1);
  EXPECT_EQ(CurvatureConsistencyMessage(c),
            "There is inconsistency in the Shadow Flicker Earth's curvature setting.\n\n"
            "There are 6 Shadow Flicker files.\n\n"
            "3 have Earth's curvature set to on.\n"
            "2 have Earth's curvature set to off.\n"
            "1 files failed on opening and were not checked.");
  EXPECT_TRUE(run.LayoutFile.empty());  // reset after the last file
  // The values are total, failed, on and off. Where the files that could be read agree, a failed
  // one still gets a message, but without the word inconsistency.
  EXPECT_EQ(CurvatureConsistencyMessage({4, 1, 3, 0}),
            "4 run files have been checked for consistency of Earth's curvature setting.\n\n"
            "1 files failed on opening and were not checked.");
  // A disagreement is reported even if no file failed. Nothing is said only when all files were
  // read and agree, as in the last case.
  EXPECT_NE(CurvatureConsistencyMessage({4, 0, 3, 1}).find("There are 4 Shadow Flicker files."),
            std::string::npos);
  EXPECT_EQ(CurvatureConsistencyMessage({4, 0, 4, 0}), "");
  EXPECT_TRUE(messages->Texts().empty());
}
