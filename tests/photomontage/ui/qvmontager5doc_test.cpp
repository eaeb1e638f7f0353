// The photomontage document over the sample's run, with bad run files refused, and the
// viewpoint pane over its viewpoint set.
#include "photomontage/ui/qvmontager5doc.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/viewpoint.h"
#include "foundation/globalvars.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/ui/viewpointdlg.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "tests/support/qtapp.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

struct MontageDocSite {
  qvtest::TempDir dir;
  CQVProject project;
  std::unique_ptr<CQvMontageR5Doc> doc;
  MontageDocSite() {
    setenv("QV_USER_CONFIG_DIR", (dir / "user").c_str(), 1);
    setenv("QV_MACHINE_CONFIG_DIR", (dir / "machine").c_str(), 1);
    plat::SetProfile("Kelmor Release 5", "QvMontageR5");
    qvtest::CopySamples(dir);
    EXPECT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
    GetGlobalVars().SetFolder("Project", project.GetFolder());
    GetGlobalVars().SetFolder("Module", plat::JoinPath(project.GetFolder(), "Photomontage"));
    doc = std::make_unique<CQvMontageR5Doc>(project);
    EXPECT_TRUE(doc->OnNewDocument());
  }
  ~MontageDocSite() {
    unsetenv("QV_USER_CONFIG_DIR");
    unsetenv("QV_MACHINE_CONFIG_DIR");
  }
  std::string Run() const { return dir / "Sample/Photomontage/SMP01.QVV"; }
};

}  // namespace

TEST(MontageDocument, TheSampleRunGivesTheViewItsViewpointTerrainAndSixTurbines) {
  plat::ScopedScriptedMessages msgs;
  MontageDocSite s;
  // Before a run: nothing for the view.
  EXPECT_EQ(s.doc->GetRunData(), nullptr);
  EXPECT_EQ(s.doc->GetWireData(), nullptr);
  int shown = 0;
  s.doc->SetRunShown([&] { ++shown; });
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts()[0];
  EXPECT_EQ(shown, 1);
  ASSERT_NE(s.doc->GetRunData(), nullptr);
  EXPECT_EQ(s.doc->GetRunData()->PhotoFile, ".\\Photomontage\\Photos\\SMP01.jpg");
  ASSERT_NE(s.doc->GetWireData(), nullptr);
  const CViewPoint* v = s.doc->GetWireData()->GetCurrentViewpoint();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->ViewID, "Lane");
  EXPECT_EQ(v->ViewEasting, 410600);
  EXPECT_EQ(plat::FileNamePart(s.doc->GetTerrainGridPath()), "SampleHill.GTH");
  EXPECT_TRUE(plat::IsPlainFile(s.doc->GetTerrainGridPath()));
  EXPECT_EQ(s.doc->GetProjectFolder(), s.project.GetFolder());
  std::vector<CHorizonModel::Turbine> turbines;
  std::vector<std::string> files;
  s.doc->GetTurbines(turbines, files);
  ASSERT_EQ(turbines.size(), 6u);
  ASSERT_EQ(files.size(), 6u);
  // The layout's first turbine, with its type's hub height and diameter.
  EXPECT_EQ(turbines[0].e, 412200);
  EXPECT_EQ(turbines[0].n, 5612400);
  for (size_t i = 0; i < turbines.size(); ++i) {
    EXPECT_FLOAT_EQ(turbines[i].hub, 80.0f);
    EXPECT_FLOAT_EQ(turbines[i].diameter, 80.0f);
    EXPECT_EQ(plat::FileNamePart(files[i]), "QV2000.WTD");
  }
  // Closing the run lets the view go of it all.
  EXPECT_TRUE(s.doc->OnFileClose());
  EXPECT_EQ(s.doc->GetWireData(), nullptr);
  s.doc->GetTurbines(turbines, files);
  EXPECT_TRUE(turbines.empty());
}

TEST(MontageDocument, BadRunFilesAreSaidOnceEachAndLeaveNoRunOpen) {
  MontageDocSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  std::ifstream in(s.Run(), std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"Empty.QVV", ""},
               {"Truncated.QVV", good.substr(0, good.size() / 2)},
               {"Garbage.QVV", std::string(600, '\x9c') + "\r\n[QVMONTAGE\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = s.dir / c.name;
    std::ofstream(path, std::ios::binary) << c.bytes;
    plat::ScopedScriptedMessages msgs;
    int shown = 0;
    s.doc->SetRunShown([&] { ++shown; });
    EXPECT_FALSE(s.doc->OnOpenDocument(path));
    ASSERT_EQ(msgs->Texts().size(), 1u);
    EXPECT_NE(msgs->Texts()[0].find(c.name), std::string::npos) << msgs->Texts()[0];
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(s.doc->GetRunData(), nullptr);
    std::vector<CHorizonModel::Turbine> turbines;
    std::vector<std::string> files;
    s.doc->GetTurbines(turbines, files);
    EXPECT_TRUE(turbines.empty());
  }
}

TEST(ViewPointPane, ShowsTheCurrentViewpointAndStepsThroughSeveral) {
  MontageDocSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  CQvWireData* wire = s.doc->GetWireData();
  CViewPointDlg pane;
  int changed = 0;
  pane.SetViewpointChanged([&] { ++changed; });
  pane.SetWireData(wire);
  EXPECT_EQ(pane.FieldText(0), "Lane");
  EXPECT_EQ(pane.FieldText(2), "410600");
  EXPECT_EQ(pane.FieldText(3), "5610900");
  EXPECT_EQ(pane.FieldText(4), "1.6");
  EXPECT_EQ(pane.FieldText(5), "46.4");
  EXPECT_EQ(pane.FieldText(6), "40.0");
  // One viewpoint: nothing to step to.
  pane.OnNext();
  EXPECT_EQ(changed, 0);
  // A second viewpoint on the region: Next shows it and tells the view.
  CViewPoint* second = wire->AddViewpoint();
  ASSERT_NE(second, nullptr);
  second->ViewID = "Hill";
  second->ViewEasting = 411000;
  second->ViewNorthing = 5611000;
  wire->SelectViewpoint(1);
  pane.LoadViewpoint();
  EXPECT_EQ(pane.FieldText(0), "Lane");
  pane.OnNext();
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(pane.FieldText(0), "Hill");
  EXPECT_EQ(pane.FieldText(2), "411000");
  pane.OnPrevious();
  EXPECT_EQ(pane.FieldText(0), "Lane");
  // No set: empty fields.
  pane.SetWireData(nullptr);
  EXPECT_EQ(pane.FieldText(0), "");
}
