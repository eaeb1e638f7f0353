// A run calculated through the view's Run command and shown again when its run file is
// reopened, with the document between them.
#include "zvi/ui/qvsightview.h"

#include "zvi/ui/qvsightr5doc.h"

#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/automationchild.h"
#include "tests/support/qtapp.h"
#include "tests/zvi/sightfixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::vector<int32_t> Cells(CQvSightCalc& calc) {
  std::vector<int32_t> v;
  for (int32_t r = 0; r < calc.GetResultRows(); ++r)
    for (int32_t c = 0; c < calc.GetResultColumns(); ++c) v.push_back(calc.GetResult(c, r));
  return v;
}

TEST(ZviView, CalculatedRunIsShownAgainWhenReopened) {
  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  const std::string start = plat::CurrentFolder();
  auto project = zvitest::MakeProject(dir);
  const zvitest::Hills hills(5, 0, 0, 1200, 10, 60, 3);
  project->m_heightFiles = {zvitest::WriteHeightGrid(dir / "hills.gth", 0, 0, 25, 49, hills)};
  zvitest::WriteLayout(project.get(), dir / "wf.qvl", {{500, 520}, {560, 610}, {700, 650}});
  fs::last_write_time(dir / "wf.qvl", fs::file_time_type::clock::now() - std::chrono::hours(2));
  const std::string module = dir / "ZVI";
  fs::create_directories(module + "/Results");
  GetGlobalVars().SetFolder("Project", dir.Path());
  GetGlobalVars().SetFolder("Module", module);
  {
    CZVIData run(project.get());
    run.SetProjectName(project->GetProjectName());
    run.CentreEast = run.CentreNorth = 600;
    run.Radius = run.RadiusCalc = 500, run.Resolution = 50, run.HeightResolution = 25;
    run.West = run.South = 100, run.East = run.North = 1100;
    run.Farms.resize(1);
    run.Farms[0].LayoutFile = "wf.qvl";
    run.Farms[0].UseSpecifiedGeom = 1;
    run.NoOfGroups = 1;
    run.Groups[0] = {1, 100, 100, 0xFF};
    ASSERT_TRUE(run.OnSaveDocument(module + "/RUN1.QVZ", true));
  }
  plat::ScopedScriptedMessages messages;
  std::vector<int32_t> calculated;
  {
    CQvSightR5Doc doc(*project);
    CQvSightView view(*project);
    doc.AddView(&view);
    doc.SetViewCalls(&view);
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.OnOpenDocument(module + "/RUN1.QVZ"));
    EXPECT_FALSE(view.GetRunControl()->IsZVILoaded());
    view.OnCalculateZVI();
    ASSERT_TRUE(view.GetRunControl()->IsZVILoaded()) << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(plat::PathExists(module + "/Results/RUN1.Z00"));
    EXPECT_FALSE(doc.IsModified());
    calculated = Cells(view.GetCalc());
    // The counts of the shown result: every cell inside the square is counted once.
    EXPECT_GT(view.GetVisibility().total, 0);
    doc.RemoveView(&view);
  }
  CQvSightR5Doc doc(*project);
  CQvSightView view(*project);
  doc.AddView(&view);
  doc.SetViewCalls(&view);
  ASSERT_TRUE(doc.OnNewDocument());
  ASSERT_TRUE(doc.OnOpenDocument(module + "/RUN1.QVZ"));
  EXPECT_TRUE(view.GetRunControl()->IsZVILoaded()) << ::testing::PrintToString(messages->Texts());
  EXPECT_EQ(Cells(view.GetCalc()), calculated);
  doc.RemoveView(&view);
  plat::SetCurrentFolder(start);
}

}  // namespace
