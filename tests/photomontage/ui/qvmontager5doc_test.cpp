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
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct MontageDocSite {
  qvtest::TempDir dir;
  CQVProject project;
  std::unique_ptr<CQvMontageR5Doc> doc;
  // prepare changes the module folder before the document starts.
  explicit MontageDocSite(const std::function<void(const std::string&)>& prepare = {}) {
    setenv("QV_USER_CONFIG_DIR", (dir / "user").c_str(), 1);
    setenv("QV_MACHINE_CONFIG_DIR", (dir / "machine").c_str(), 1);
    plat::SetProfile("Kelmor Release 5", "QvMontageR5");
    qvtest::CopySamples(dir);
    EXPECT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
    GetGlobalVars().SetFolder("Project", project.GetFolder());
    GetGlobalVars().SetFolder("Module", plat::JoinPath(project.GetFolder(), "Photomontage"));
    if (prepare) prepare(dir / "Sample/Photomontage");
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
  // Before a run: only the viewpoints file's set for the view.
  EXPECT_EQ(s.doc->GetRunData(), nullptr);
  CQvWireData* own = s.doc->GetWireData();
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
  EXPECT_NE(s.doc->GetWireData(), own);
  // Closing the run lets the view go of it all.
  EXPECT_TRUE(s.doc->OnFileClose());
  EXPECT_EQ(s.doc->GetRunData(), nullptr);
  EXPECT_EQ(s.doc->GetWireData(), own);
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

namespace {

constexpr int32_t kLocatorAdd = 0x103F5, kLocatorDelete = 0x103F6, kSetLocator = 0x10AF0;
constexpr int32_t kLocatorQuery = 0x10708, kViewpointQuery = 0x107D0, kFirstTarget = 0x107CF;
constexpr int32_t kSetViewpoint = 0x10BB8, kSetTarget = 0x10BB7;
constexpr int32_t kTurbineSelect = 0x103E9, kTurbineMove = 0x103EA;

plat::Variant Says(const std::string& text) { return plat::Variant::FromString(text); }

}  // namespace

TEST(MontageExchange, LocatorsFollowTheDesignerAndAreAnsweredInItsText) {
  plat::ScopedScriptedMessages msgs;
  MontageDocSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  CQvMontageData& run = *s.doc->GetRunData();
  const int32_t before = run.GetLocatorCount();
  int redrawn = 0;
  s.doc->SetRedraw([&] { ++redrawn; });
  s.doc->SetDocumentInfo(kLocatorAdd, Says("0 0 411000 5611000 Mast"));
  ASSERT_EQ(run.GetLocatorCount(), before + 1);
  EXPECT_EQ(run.m_nCurrentLocator, before + 1);
  EXPECT_TRUE(s.doc->IsModified());
  EXPECT_EQ(redrawn, 1);
  const int32_t n = before + 1;
  EXPECT_EQ(s.doc->GetDocumentInfo(kLocatorQuery + n).Text(),
            std::to_string(n) + " " + std::to_string(n) + " 411000 5611000");
  EXPECT_EQ(s.doc->GetDocumentInfo(kLocatorQuery + n + 1).Text(), "0");
  EXPECT_EQ(s.doc->GetDocumentInfo(kLocatorQuery).Text(), "0");
  // A move by the range code, whatever its offset; a number beyond the list moves nothing.
  s.doc->SetDocumentInfo(kSetLocator + 5, Says(std::to_string(n) + " 0 411500 5611500"));
  EXPECT_EQ(run.Easting.back(), 411500);
  s.doc->SetDocumentInfo(kSetLocator, Says(std::to_string(n + 1) + " 0 1 1"));
  EXPECT_EQ(run.Easting.back(), 411500);
  // Codes of other groups are no messages of the exchange.
  EXPECT_TRUE(s.doc->GetDocumentInfo(0x20708 + n).IsEmpty());
  // Ctrl+K: nothing taken, every answer empty.
  s.doc->SetLinkPermitted(false);
  s.doc->SetDocumentInfo(kLocatorDelete, plat::Variant::FromInt(n));
  EXPECT_EQ(run.GetLocatorCount(), n);
  EXPECT_EQ(s.doc->GetDocumentInfo(kLocatorQuery + n), Says(""));
  s.doc->SetLinkPermitted(true);
  s.doc->SetDocumentInfo(kLocatorDelete, plat::Variant::FromInt(n));
  EXPECT_EQ(run.GetLocatorCount(), before);
  EXPECT_EQ(s.doc->HandlingCode(), 0);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST(MontageExchange, ViewpointsAreSentWholeAndTakenWithTheirFirstWord) {
  MontageDocSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  CQvWireData& wire = *s.doc->GetWireData();
  int refreshed = 0;
  s.doc->SetPaneRefresh([&] { ++refreshed; });
  const std::string lane = s.doc->GetDocumentInfo(kViewpointQuery + 1).Text();
  EXPECT_EQ(lane, wire.GetViewpointAt(1)->Format(1));
  EXPECT_EQ(lane.substr(0, 20), "1 1 410600 5610900 1");
  EXPECT_EQ(lane.substr(lane.size() - 5), " Lane");
  EXPECT_EQ(s.doc->GetDocumentInfo(kViewpointQuery + 2).Text(), "0");
  EXPECT_EQ(s.doc->GetDocumentInfo(kViewpointQuery).Text(), "0");
  const std::string title = wire.GetViewpointAt(1)->Title;
  s.doc->SetDocumentInfo(kSetViewpoint + 1,
                         Says("9 1 410700 5610950 1 412000 5612000 2.500 45.000 50.000 1.000 0.000 "
                              "0 0.000 0.000 Two Words"));
  const CViewPoint& v = *wire.GetViewpointAt(1);
  EXPECT_EQ(v.ViewID, "Two");
  EXPECT_EQ(v.ViewEasting, 410700);
  EXPECT_EQ(v.TargetNorthing, 5612000);
  EXPECT_DOUBLE_EQ(v.ViewEyeHeight, 2.5);
  EXPECT_FLOAT_EQ(v.ViewDirection, 50.0f);
  EXPECT_EQ(v.Title, title);
  EXPECT_EQ(refreshed, 1);
  s.doc->SetDocumentInfo(kSetTarget, Says("1 0 0 413000 5613000"));
  EXPECT_EQ(v.UseTarget, 0);
  EXPECT_EQ(v.TargetEasting, 413000);
  EXPECT_EQ(s.doc->GetDocumentInfo(kFirstTarget).Text(), "1 1 0 413000 5613000");
  // A viewpoint the set lacks: nothing changes, the pane is still refreshed.
  s.doc->SetDocumentInfo(kSetViewpoint + 2, Says(lane));
  EXPECT_EQ(wire.GetViewpointCount(), 1);
  EXPECT_EQ(refreshed, 3);
}

TEST(MontageExchange, OnlyTheMainLayoutsTurbinesMoveForTheDesigner) {
  MontageDocSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  std::vector<std::tuple<bool, int32_t, int32_t, int32_t>> events;
  s.doc->SetTurbineEvent([&](bool move, int32_t n, int32_t e, int32_t no) {
    events.emplace_back(move, n, e, no);
  });
  std::vector<CHorizonModel::Turbine> turbines, after;
  std::vector<std::string> files;
  s.doc->GetTurbines(turbines, files);
  ASSERT_EQ(turbines.size(), 6u);
  s.doc->SetDocumentInfo(kTurbineMove, Says("7 7 400000 5600000 T7"));
  s.doc->SetDocumentInfo(kTurbineMove, Says("0 0 400000 5600000 T0"));
  EXPECT_TRUE(events.empty());
  s.doc->SetDocumentInfo(kTurbineMove, Says("2 2 412650 5612600 T2"));
  s.doc->SetDocumentInfo(kTurbineSelect, plat::Variant::FromInt(3));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], std::make_tuple(true, 2, 412650, 5612600));
  EXPECT_EQ(events[1], std::make_tuple(false, 3, 0, 0));
  s.doc->GetTurbines(after, files);
  EXPECT_EQ(after[1].e, 412650);
  EXPECT_EQ(after[1].n, 5612600);
  EXPECT_EQ(after[0].e, turbines[0].e);
}

TEST(MontageViewpoints, TheModuleFoldersOnlyFileIsOpenedAtStartBetweenRuns) {
  plat::ScopedScriptedMessages msgs;
  MontageDocSite s;
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts()[0];
  ASSERT_TRUE(s.doc->IsViewpointsOpen());
  EXPECT_EQ(plat::FileNamePart(s.doc->GetViewpointsPath()), "SMP01.VPT");
  EXPECT_EQ(s.doc->GetTitle(), "SMP01.VPT");
  EXPECT_FALSE(s.doc->IsModified());
  ASSERT_NE(s.doc->GetWireData(), nullptr);
  EXPECT_EQ(s.doc->GetWireData()->GetCurrentViewpoint()->ViewID, "Lane");
  // A run brings its own set; closed, the viewpoints file's is back.
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  EXPECT_EQ(s.doc->GetWireData(), &s.doc->GetRunData()->GetWireData());
  EXPECT_TRUE(s.doc->OnFileClose());
  EXPECT_EQ(s.doc->GetWireData()->GetCurrentViewpoint()->ViewID, "Lane");
}

TEST(MontageViewpoints, AnEmptyFolderGetsTheDefaultFileWhichSavesAsAViewpointsFile) {
  plat::ScopedScriptedMessages msgs;
  MontageDocSite s([](const std::string& module) {
    std::filesystem::remove(module + "/SMP01.VPT");
  });
  const std::string path = s.dir / "Sample/Photomontage/VSMP001.VPT";
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "The following viewpoint file has been created:\n\n" + path +
                                  "\n\nA default viewpoint has been set 100m from the SW corner of the map.");
  EXPECT_EQ(s.doc->GetViewpointsPath(), path);
  EXPECT_TRUE(s.doc->IsModified());
  ASSERT_EQ(s.doc->GetWireData()->GetViewpointCount(), 1);
  EXPECT_EQ(s.doc->GetWireData()->UseCurvature, s.project.m_nEarthCurve);
  // Saved between runs: the viewpoint set, never a run.
  ASSERT_TRUE(s.doc->OnSaveDocument(path));
  std::ifstream in(path, std::ios::binary);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.rfind("[QVWIREDATA]", 0), 0u) << first;
  EXPECT_FALSE(s.doc->IsModified());
}

TEST(MontageViewpoints, TheOlderDefaultNameIsRenamedToTheCurrentOne) {
  plat::ScopedScriptedMessages msgs;
  MontageDocSite s([](const std::string& module) {
    std::filesystem::rename(module + "/SMP01.VPT", module + "/SMP.VPT");
  });
  const std::string module = s.dir / "Sample/Photomontage";
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0].rfind("For Release 4 the default viewpoint file name is\n\n" + module +
                                       "/VSMP001.VPT",
                                   0),
            0u)
      << msgs->Texts()[0];
  EXPECT_FALSE(plat::PathExists(module + "/SMP.VPT"));
  EXPECT_EQ(s.doc->GetViewpointsPath(), module + "/VSMP001.VPT");
  EXPECT_EQ(s.doc->GetWireData()->GetCurrentViewpoint()->ViewID, "Lane");
}

TEST(MontageViewpoints, AViewpointsFileInTheModuleFolderAsksTheStartUpWireFrameOnce) {
  plat::ScopedScriptedMessages msgs;
  // The start-up ran before the choice was given (as under the frame): asked when given.
  MontageDocSite s;
  EXPECT_EQ(s.doc->PendingWireFrame(), -1);
  int asked = 0;
  s.doc->SetStartupWireFrame([&] {
    ++asked;
    return 2;
  });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(s.doc->PendingWireFrame(), 2);
  // The view takes it once.
  EXPECT_EQ(s.doc->TakePendingWireFrame(), 2);
  EXPECT_EQ(s.doc->TakePendingWireFrame(), -1);
  // Given again later, nothing more is asked; a start-up of its own asks again, and a
  // cancelled choice leaves nothing pending.
  s.doc->SetStartupWireFrame([&] {
    ++asked;
    return -1;
  });
  EXPECT_EQ(asked, 1);
  s.doc->OpenDefaultViewpoints();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(s.doc->PendingWireFrame(), -1);
  EXPECT_TRUE(msgs->Texts().empty());

  // Without a viewpoints file in the module folder nothing is asked.
  MontageDocSite empty([](const std::string& module) { std::filesystem::remove(module + "/SMP01.VPT"); });
  empty.doc->SetStartupWireFrame([&] {
    ++asked;
    return 1;
  });
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(empty.doc->PendingWireFrame(), -1);
}
