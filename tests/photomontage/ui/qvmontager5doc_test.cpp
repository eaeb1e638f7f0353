// The photomontage document over the sample's run, with bad run files refused, and the
// viewpoint pane over its viewpoint set.
#include "photomontage/ui/qvmontager5doc.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/viewpoint.h"
#include "foundation/files/dataheader.h"
#include "foundation/automation/docautomation.h"
#include "foundation/automation/docautomationserver.h"
#include "foundation/geometry/mapregion.h"
#include "foundation/globalvars.h"
#include "photomontage/data/qvmontageprofile.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/ui/globalclass.h"
#include "photomontage/ui/qvmontageapp.h"
#include "photomontage/ui/qvmontageview.h"
#include "photomontage/ui/qvmontageframe.h"
#include "photomontage/ui/viewpointdlg.h"
#include "photomontage/ui/viewpoints/montagedlgs.h"
#include "photomontage/data/qvmontagedata.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/frame/frame.h"
#include "tests/support/qtapp.h"
#include "toolbase/designerlink.h"
#include "toolbase/ui/runnewdialog.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QCheckBox>
#include <QTimer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct MontageDocSite {
  qvtest::TempDir dir;
  CQVProject project;
  std::unique_ptr<CQvMontageR5Doc> doc;
  // prepare changes the module folder before the document starts.
  // setUp gives the document what it needs before it starts.
  // Without a document the test makes its own (a frame's).
  explicit MontageDocSite(const std::function<void(const std::string&)>& prepare = {},
                          const std::function<void(CQvMontageR5Doc&)>& setUp = {}, bool withDocument = true) {
    setenv("QV_USER_CONFIG_DIR", (dir / "user").c_str(), 1);
    setenv("QV_MACHINE_CONFIG_DIR", (dir / "machine").c_str(), 1);
    plat::SetProfile("Kelmor Release 5", "QvMontageR5");
    qvtest::CopySamples(dir);
    EXPECT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
    GetGlobalVars().SetFolder("Project", project.GetFolder());
    GetGlobalVars().SetFolder("Module", plat::JoinPath(project.GetFolder(), "Photomontage"));
    if (prepare) prepare(dir / "Sample/Photomontage");
    if (!withDocument) return;
    doc = std::make_unique<CQvMontageR5Doc>(project);
    if (setUp) setUp(*doc);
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
  // File > Close goes back between runs, where the view shows the wind farm that the
  // viewpoints file lists (the sample's layout, without one open in the designer).
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  EXPECT_TRUE(s.doc->OnFileCloseCommand());
  ASSERT_EQ(own->m_Farms[0].LayoutFile, "Layout1.QVL");
  s.doc->GetTurbines(turbines, files);
  ASSERT_EQ(turbines.size(), 6u);
  EXPECT_EQ(turbines[0].e, 412200);
  own->m_Farms[0].LayoutFile.clear();
  s.doc->ReloadTurbines();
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
  // Ctrl+K: nothing taken, every answer empty; twice, and the link is back. Each says so.
  EXPECT_TRUE(msgs->Texts().empty());
  s.doc->ToggleLink();
  EXPECT_FALSE(s.doc->IsLinkPermitted());
  s.doc->SetDocumentInfo(kLocatorDelete, plat::Variant::FromInt(n));
  EXPECT_EQ(run.GetLocatorCount(), n);
  EXPECT_EQ(s.doc->GetDocumentInfo(kLocatorQuery + n), Says(""));
  s.doc->ToggleLink();
  s.doc->SetDocumentInfo(kLocatorDelete, plat::Variant::FromInt(n));
  EXPECT_EQ(run.GetLocatorCount(), before);
  EXPECT_EQ(s.doc->HandlingCode(), 0);
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Link to main Quorvane program is not active",
                                                     "Link to main Quorvane program is now active"}));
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
  // The main layout's turbine list took the move too, and only that turbine.
  ASSERT_NE(s.doc->GetMainLayout(), nullptr);
  CLayout* list = nullptr;
  for (int g = 0; g < s.doc->GetMainLayout()->GetLayoutCount(); ++g)
    if (CLayout* group = s.doc->GetMainLayout()->GetLayoutAt(g);
        group && group->GetSectionCode() == SectionCodeForName("TURBINES"))
      list = group;
  ASSERT_NE(list, nullptr);
  for (int n = 1; n <= 6; ++n) {
    int32_t e = 0, no = 0;
    list->GetLocation(n, e, no);
    EXPECT_EQ(e, n == 2 ? 412650 : turbines[static_cast<size_t>(n - 1)].e) << n;
    EXPECT_EQ(no, n == 2 ? 5612600 : turbines[static_cast<size_t>(n - 1)].n) << n;
  }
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

namespace {

// What the document sends to the designer, in order, as code and text.
struct Sent {
  int32_t code;
  std::string text;
  bool operator==(const Sent&) const = default;
};

class RecordingClient : public CDocAutomation {
 public:
  explicit RecordingClient(std::vector<Sent>* sent) : sent_(sent) {}
  bool SetDocumentInfo(const std::string& classId, int32_t code, const plat::Variant& value) override {
    EXPECT_EQ(classId, kDesignerLayoutClassId);
    sent_->push_back({code, value.HasText() ? value.Text() : std::string("-")});
    return true;
  }

 private:
  std::vector<Sent>* sent_;
};

// The designer's project answers its name (or not, with no project open).
class ProjectLink : public IDesignerLink {
 public:
  bool open = true;
  bool IsRunning(const std::string&) override { return open; }
  bool GetDocumentName(const std::string& classId, std::string* path) override {
    *path = open && classId == kDesignerProjectClassId ? "/x/Sample.QVP" : "";
    return !path->empty();
  }
  bool SaveDocument(const std::string&) override { return open; }
};

struct PushSite : MontageDocSite {
  std::vector<Sent> sent;
  ProjectLink link;
  int refreshed = 0;
  PushSite() {
    doc->SetInfoClient(std::make_unique<RecordingClient>(&sent));
    doc->SetDesignerLink(&link);
    doc->SetLayoutRefresh([this] {
      ++refreshed;
      sent.push_back({0, "refresh"});
    });
  }
  // The document says goodbye to the designer as it goes: before the record of it does.
  ~PushSite() { doc.reset(); }
  std::vector<int32_t> Codes() const {
    std::vector<int32_t> codes;
    for (const Sent& s : sent) codes.push_back(s.code);
    return codes;
  }
};

}  // namespace

TEST(MontagePush, AnOpenedRunSendsItsWholeStateAfterTheDesignerSavedItsLayout) {
  plat::ScopedScriptedMessages msgs;
  PushSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  const std::string lane = s.doc->GetWireData()->GetViewpointAt(1)->Format(1);
  const std::string layout = s.dir / "Sample/Layout1.QVL";
  ASSERT_TRUE(plat::IsPlainFile(layout));
  // No locators in the sample's run; automatic update on: no redraw asked for.
  const std::vector<Sent> expected = {{MTD_CLEAR, "-"},
                                      {MTD_VIEWPOINT_ADD, lane},
                                      {MTD_TARGET, "1 1 412700 5612900"},
                                      {0, "refresh"},
                                      {MTD_LAYOUT_FILE, layout}};
  EXPECT_EQ(s.sent, expected) << ::testing::PrintToString(s.Codes());
  // Two locators, automatic update off, and the designer asked to draw again.
  s.sent.clear();
  CQvMontageData& run = *s.doc->GetRunData();
  run.AddLocator(411000, 5611000);
  run.AddLocator(411200, 5611300);
  s.doc->SetAutoUpdate(false);
  s.doc->PushToDesigner(s.doc->GetWireData(), true);
  ASSERT_EQ(s.sent.size(), 8u) << ::testing::PrintToString(s.Codes());
  EXPECT_EQ(s.sent[1], (Sent{MTD_LOCATOR, "1 1 411000 5611000"}));
  EXPECT_EQ(s.sent[2], (Sent{MTD_LOCATOR, "2 2 411200 5611300"}));
  EXPECT_EQ(s.sent[3].code, MTD_VIEWPOINT_ADD);
  EXPECT_EQ(s.sent.back(), (Sent{MTD_REDRAW, "-"}));
  // Without the designer's project neither locators nor viewpoints go.
  s.sent.clear();
  s.link.open = false;
  s.doc->PushToDesigner(s.doc->GetWireData(), false);
  EXPECT_EQ(s.Codes(), (std::vector<int32_t>{MTD_CLEAR, 0, MTD_LAYOUT_FILE}));
  // Closing the run shows the own viewpoints file again: no layout; with manual update
  // the designer is asked to draw again, with automatic update it follows by itself.
  s.link.open = true;
  for (const bool automatic : {false, true}) {
    s.doc->SetAutoUpdate(automatic);
    if (automatic) ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
    s.sent.clear();
    EXPECT_TRUE(s.doc->OnFileCloseCommand());
    ASSERT_GE(s.sent.size(), 2u);
    EXPECT_EQ(s.sent.front().code, MTD_CLEAR);
    const std::vector<int32_t> tail = {s.sent[s.sent.size() - 2].code, s.sent.back().code};
    if (automatic)
      EXPECT_EQ(tail.back(), MTD_NO_LAYOUT);
    else
      EXPECT_EQ(tail, (std::vector<int32_t>{MTD_NO_LAYOUT, MTD_REDRAW}));
  }
  // Opening a run before the close (replacing it) asks for no redraw.
  s.doc->SetAutoUpdate(false);
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  s.sent.clear();
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  const std::vector<int32_t> reopened = s.Codes();
  EXPECT_EQ(std::count(reopened.begin(), reopened.end(), MTD_REDRAW), 1) << ::testing::PrintToString(reopened);
  EXPECT_EQ(reopened.back(), MTD_REDRAW);
  EXPECT_TRUE(msgs->Texts().empty());
}

// The designer moves the open run's viewpoint (its location editor, Apply Changes): the
// run's viewpoint takes the place, still looks at its target, the pane shows it and the
// run is changed; nothing goes back to the designer. A move of a viewpoint the run lacks
// changes nothing.
TEST(MontagePush, TheDesignersMoveOfTheRunsViewpointMovesIt) {
  PushSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  s.doc->SetModifiedFlag(false);
  s.doc->SetAutoUpdate(false);
  int pane = 0;
  s.doc->SetPaneRefresh([&] { ++pane; });
  CViewPoint& v = *s.doc->GetWireData()->GetViewpointAt(1);
  ASSERT_EQ(v.UseTarget, 1);
  const CViewPoint before = v;
  s.sent.clear();
  s.doc->SetDocumentInfo(DTM_VIEWPOINT_MOVE, Says("2 0 410600 5610900 X"));
  EXPECT_EQ(v.ViewEasting, before.ViewEasting);
  EXPECT_FALSE(s.doc->IsModified());
  s.doc->SetDocumentInfo(DTM_VIEWPOINT_MOVE, Says("1 0 411900 5612100 X"));
  EXPECT_EQ(v.ViewEasting, 411900);
  EXPECT_EQ(v.ViewNorthing, 5612100);
  const double aim = std::atan2(double(v.TargetEasting) - 411900, double(v.TargetNorthing) - 5612100) * 180 / M_PI;
  EXPECT_NEAR(v.ViewDirection, aim < 0 ? aim + 360 : aim, 1e-4);
  EXPECT_TRUE(s.doc->IsModified());
  EXPECT_EQ(pane, 1);
  EXPECT_TRUE(s.sent.empty()) << ::testing::PrintToString(s.Codes());
}

TEST(MontagePush, NothingIsEchoedWhileTheDesignersCodeIsHandledAndNothingGoesAfterCtrlK) {
  PushSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  s.sent.clear();
  const CViewPoint* v = s.doc->GetWireData()->GetViewpointAt(1);
  s.doc->SetTurbineEvent({});
  // A refresh from the designer while it is handled: the pane's answers are held back...
  s.doc->SetAutoUpdate(false);
  s.doc->SetPaneRefresh([&] { s.doc->NotifyViewpoint(); });
  s.doc->SetDocumentInfo(DTM_REFRESH, plat::Variant::FromInt(0));
  EXPECT_TRUE(s.sent.empty()) << ::testing::PrintToString(s.Codes());
  // ...unless automatic update is on: the designer's code is done with by then.
  s.doc->SetAutoUpdate(true);
  s.doc->SetDocumentInfo(DTM_REFRESH, plat::Variant::FromInt(0));
  EXPECT_EQ(s.Codes(), (std::vector<int32_t>{MTD_TARGET_MOVE, MTD_VIEWPOINT_CHANGED, MTD_REDRAW}));
  EXPECT_EQ(s.sent[0].text, "1 1 412700 5612900");
  EXPECT_EQ(s.sent[1].text, v->Format(1));
  // The run's viewpoint is not the designer's to choose.
  s.sent.clear();
  s.doc->SetDocumentInfo(DTM_VIEWPOINT_SELECT, plat::Variant::FromInt(1));
  EXPECT_TRUE(s.sent.empty());
  // Between runs, while the designer's selection is handled, only the target goes.
  s.doc->SetPaneRefresh({});
  ASSERT_TRUE(s.doc->OnFileClose());
  CQvWireData& own = *s.doc->GetWireData();
  CViewPoint* second = own.AddViewpoint();
  second->ViewEasting = 411000, second->ViewNorthing = 5611000;
  second->TargetEasting = 412000, second->TargetNorthing = 5612500;
  own.SelectViewpoint(1);
  s.sent.clear();
  s.doc->SetDocumentInfo(DTM_VIEWPOINT_SELECT, plat::Variant::FromInt(own.GetViewpointCount()));
  EXPECT_EQ(own.GetCurrentViewpoint(), second);
  EXPECT_EQ(s.sent, (std::vector<Sent>{{MTD_TARGET_MOVE, "1 1 412000 5612500"}}));
  // The designer moves the target of a viewpoint that uses it: it looks there.
  second->UseTarget = 1;
  s.doc->SetDocumentInfo(DTM_TARGET_MOVE, Says("0 0 411000 5612000 T"));
  EXPECT_EQ(second->TargetNorthing, 5612000);
  EXPECT_NEAR(second->ViewDirection, 0.0, 1e-6);
  s.doc->SetDocumentInfo(DTM_TARGET_MOVE, Says("0 0 410000 5611000 T"));
  EXPECT_NEAR(second->ViewDirection, 270.0, 1e-4);
  EXPECT_TRUE(s.doc->IsModified());
  v = s.doc->GetWireData()->GetViewpointAt(1);
  // Other actions than an add or a change send nothing.
  s.sent.clear();
  s.doc->SendViewpointRecord(7, 1, v);
  s.doc->SendViewpointRecord(13, 1, nullptr);
  EXPECT_TRUE(s.sent.empty());
  // Ctrl+K: no push, no reset, no record, no layout saved.
  const int refreshes = s.refreshed;
  s.doc->SetLinkPermitted(false);
  s.doc->PushToDesigner(s.doc->GetWireData(), true);
  s.doc->SendViewpointRecord(13, 1, v);
  s.doc->ViewModified(8, 6);
  EXPECT_TRUE(s.sent.empty());
  EXPECT_EQ(s.refreshed, refreshes);
  s.doc->SetLinkPermitted(true);
  s.doc->ViewModified(8, 6);
  EXPECT_EQ(s.Codes(), (std::vector<int32_t>{MTD_RESET}));
}

TEST(MontagePush, TheFramesCloseResetsTheDesignerOnceAndClosesTheLink) {
  PushSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  s.sent.clear();
  ASSERT_TRUE(s.doc->CloseForFrame());
  EXPECT_EQ(s.Codes(), (std::vector<int32_t>{MTD_RESET}));
  EXPECT_FALSE(s.doc->IsLinkPermitted());
  EXPECT_EQ(s.doc->GetRunData(), nullptr);
  // The document's end sends nothing more.
  s.doc.reset();
  EXPECT_EQ(s.Codes(), (std::vector<int32_t>{MTD_RESET}));
}

TEST(MontageLayouts, EachWindFarmGivesItsMarkersAndATypeProblemIsSaidForItsWindFarmOnly) {
  plat::ScopedScriptedMessages msgs;
  MontageDocSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  // Two more wind farms beside the main one: the sample's layout again, and a copy whose
  // locations name no turbine type.
  std::ifstream in(s.dir / "Sample/Layout1.QVL", std::ios::binary);
  const std::string layout((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(s.dir / "Sample/Again.QVL", std::ios::binary) << layout;
  std::string bare = layout;
  const std::string type = ".\\Turbines\\QV2000.WTD";
  for (size_t at = bare.find(type); at != std::string::npos; at = bare.find(type)) bare.erase(at, type.size());
  std::ofstream(s.dir / "Sample/Bare.QVL", std::ios::binary) << bare;
  CQvMontageData& run = *s.doc->GetRunData();
  CQvWireData& wire = run.GetWireData();
  wire.m_nNoOfQuorvanes = 2;
  wire.m_Farms[0].ColourTurbine = 0x0000FF, wire.m_Farms[0].ColourFill = 0xFFFFFF, wire.m_Farms[0].Markers = 0;
  wire.m_Farms[1].LayoutFile = s.dir / "Sample/Again.QVL";
  wire.m_Farms[1].ColourTurbine = 0x00FF00, wire.m_Farms[1].ColourFill = 0x112233, wire.m_Farms[1].Markers = 1;
  wire.m_Farms[2].LayoutFile = s.dir / "Sample/Bare.QVL";
  wire.m_Farms[2].ColourTurbine = 0x808080, wire.m_Farms[2].Markers = 1;
  for (int f = 0; f < 3; ++f) wire.m_Farms[static_cast<size_t>(f)].Display = 1;
  std::vector<CHorizonModel::Turbine> turbines;
  std::vector<std::string> files;
  s.doc->SetDocumentInfo(DTM_REFRESH, plat::Variant::FromInt(0));
  s.doc->GetTurbines(turbines, files);
  ASSERT_EQ(turbines.size(), 18u);
  ASSERT_EQ(files.size(), 18u);
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{
                               "There are no turbines files specified in the layout.\n\n"
                               "Please edit the layout and select turbines\nor override the turbine selection.",
                               "The problem occured in additional wind farm layout 2."}));
  const uint32_t pens[] = {0x0000FF, 0x00FF00, 0x808080};
  for (size_t i = 0; i < turbines.size(); ++i) {
    SCOPED_TRACE(i);
    const size_t farm = i / 6;
    EXPECT_EQ(turbines[i].farm, static_cast<int32_t>(farm));
    EXPECT_EQ(turbines[i].pen, pens[farm]);
    EXPECT_EQ(turbines[i].marked, farm == 0 ? 0 : 1);
    if (farm == 1) EXPECT_EQ(turbines[i].fill, 0x112233u);
    // Only the wind farm with the problem loses its types.
    EXPECT_EQ(turbines[i].hub > 0, farm < 2);
    EXPECT_EQ(files[i].empty(), farm == 2);
  }
  // The run's own turbine type stands for every location of every wind farm.
  msgs->Clear();
  run.UseTurbineFile = 1;
  run.TurbineFile = ".\\Turbines\\QV2000.WTD";
  s.doc->SetDocumentInfo(DTM_REFRESH, plat::Variant::FromInt(0));
  s.doc->GetTurbines(turbines, files);
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts()[0];
  ASSERT_EQ(files.size(), 18u);
  for (size_t i = 0; i < turbines.size(); ++i) {
    EXPECT_EQ(files[i], run.GetTurbinePath()) << i;
    EXPECT_GT(turbines[i].hub, 0) << i;
  }
}

TEST(MontageLayouts, RotorAnglesAreDrawnOverEveryWindFarmReadAndOnlyShownOnesGiveTurbines) {
  plat::ScopedScriptedMessages msgs;
  MontageDocSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  // A second wind farm of the sample's layout moved 300 m east, the main one hidden.
  std::ifstream in(s.dir / "Sample/Layout1.QVL", std::ios::binary);
  const std::string layout((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(s.dir / "Sample/Photomontage/East.QVL", std::ios::binary) << layout;
  CQvMontageData& run = *s.doc->GetRunData();
  CQvWireData& wire = run.GetWireData();
  ASSERT_EQ(wire.GetFarmCount(), 1);
  wire.m_nNoOfQuorvanes = 1;
  wire.m_Farms[1].LayoutFile = s.dir / "Sample/Photomontage/East.QVL";
  run.BladeAngle = 7.0f;
  run.BladeRandom = 1;
  std::vector<CHorizonModel::Turbine> all, turbines;
  std::vector<std::string> files;
  s.doc->SetDocumentInfo(DTM_REFRESH, plat::Variant::FromInt(0));
  s.doc->GetTurbines(all, files);
  ASSERT_EQ(all.size(), 12u);
  wire.m_Farms[0].Display = 0;
  s.doc->SetDocumentInfo(DTM_REFRESH, plat::Variant::FromInt(0));
  s.doc->GetTurbines(turbines, files);
  ASSERT_EQ(turbines.size(), 6u);
  ASSERT_EQ(files.size(), 6u);
  // The generator of the platform's C runtime, seeded 7: one draw thrown away, six for
  // the hidden main wind farm, then the shown one's.
  uint32_t x = 7;
  auto draw = [&x] {
    x = x * 214013u + 2531011u;
    return static_cast<int>((x >> 16) & 0x7FFF);
  };
  for (int i = 0; i < 7; ++i) draw();
  for (size_t i = 0; i < turbines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(turbines[i].farm, 1);
    EXPECT_EQ(turbines[i].e, all[6 + i].e);
    EXPECT_DOUBLE_EQ(turbines[i].bladeAngle, draw() * 360.0 / 32767);
    EXPECT_DOUBLE_EQ(turbines[i].bladeAngle, all[6 + i].bladeAngle);
  }
  // A fixed rotor: the position and the angle, modulo 360 (412200 + 5612400 + 30 is 30).
  wire.m_Farms[0].Display = 1;
  run.BladeAngle = 30.0f;
  run.BladeRandom = 0;
  s.doc->SetDocumentInfo(DTM_REFRESH, plat::Variant::FromInt(0));
  s.doc->GetTurbines(turbines, files);
  ASSERT_EQ(turbines.size(), 12u);
  EXPECT_EQ(turbines[0].e, 412200);
  EXPECT_DOUBLE_EQ(turbines[0].bladeAngle, 30.0);
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts()[0];
  // A wind farm whose layout has gone: said, and no turbines at all.
  wire.m_Farms[1].LayoutFile = s.dir / "Sample/Photomontage/Gone.QVL";
  s.doc->SetDocumentInfo(DTM_REFRESH, plat::Variant::FromInt(0));
  s.doc->GetTurbines(turbines, files);
  EXPECT_TRUE(turbines.empty());
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0].rfind("Could not find layout file : " + (s.dir / "Sample/Photomontage/Gone.QVL"), 0), 0u)
      << msgs->Texts()[0];
}

TEST(MontageDocument, ASaveOverAutomationOntoAReadOnlyRunKeepsItModifiedAndTheFileAsItWas) {
  plat::ScopedScriptedMessages msgs;
  MontageDocSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  std::ifstream in(s.Run(), std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  s.doc->SetDocModified();
  s.doc->GetRunData()->BladeAngle = 33.0f;
  namespace fs = std::filesystem;
  fs::permissions(s.Run(), fs::perms::owner_read);
  msgs->QueueAnswer(plat::IdNo);  // not written over the read-only file
  s.doc->SaveDocument();
  EXPECT_TRUE(s.doc->IsDocModified());
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_NE(msgs->Texts()[0].find("SMP01.QVV"), std::string::npos) << msgs->Texts()[0];
  std::ifstream again(s.Run(), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), before);
  fs::permissions(s.Run(), fs::perms::owner_read | fs::perms::owner_write);
  s.doc->SaveDocument();
  EXPECT_FALSE(s.doc->IsDocModified());
}

TEST(MontageViewpoints, TheStartUpCheckSaysWhenTheFoldersFilesDisagreeOnTheEarthsCurvature) {
  auto copy = [](const std::string& from, const std::string& to, bool curvatureOff) {
    std::ifstream in(from, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (curvatureOff) {
      const size_t at = text.find("UseCurvature=            1");
      ASSERT_NE(at, std::string::npos);
      text[at + 25] = '0';
    }
    std::ofstream(to, std::ios::binary) << text;
  };
  const struct {
    const char* name;
    std::function<void(const std::string&)> prepare;
    std::vector<std::string> said;
  } cases[] = {
      {"the sample agrees", {}, {}},
      {"two viewpoints files on, one run file off",
       [&](const std::string& m) { copy(m + "/SMP01.QVV", m + "/SMP02.QVV", true); },
       {"There is inconsistency in the Photomontage Earth's curvature setting.\n\n"
        "There are 1 viewpoint files.\n\n1 have Earth's curvature set to on.\n0 have Earth's curvature set to off.\n"
        "\nThere are 2 photomontage files.\n\n1 have Earth's curvature set to on.\n1 have Earth's curvature set to off.\n"}},
      {"a viewpoints file that does not read",
       [&](const std::string& m) {
         std::ofstream(m + "/Broken.VPT", std::ios::binary) << "[QVWIREDATA]\r\n";
         // With two files the document waits for the choice of one: the check comes first.
       },
       {"2 viewpoint files have been checked for consistency of Earth's curvature setting.\n\n"
        "1 files failed on opening and were not checked."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ScopedScriptedMessages msgs;
    MontageDocSite s(c.prepare);
    std::vector<std::string> said = msgs->Texts();
    // Only the check's own messages.
    said.erase(std::remove_if(said.begin(), said.end(),
                              [](const std::string& t) { return t.find("urvature") == std::string::npos; }),
               said.end());
    EXPECT_EQ(said, c.said) << ::testing::PrintToString(msgs->Texts());
  }
}

TEST(ViewPointPane, EditsGoIntoTheRecordAndTheDesignerHearsOfPositionTargetAndAngles) {
  plat::ScopedScriptedMessages msgs;
  PushSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  CQvWireData& wire = *s.doc->GetWireData();
  CViewPoint& v = *wire.GetCurrentViewpoint();
  CViewPointDlg pane;
  std::vector<long> hints;
  pane.SetEdited([&](long hint) {
    hints.push_back(hint);
    s.doc->OnViewpointEdited(hint);
  });
  pane.SetNotify([&] { s.doc->NotifyViewpoint(); });
  pane.SetWireData(&wire);
  s.doc->SetModifiedFlag(false);
  s.sent.clear();
  // The sample's viewpoint looks at its target; with the target let go and nothing typed
  // the record keeps its own values and the designer is not told.
  ASSERT_EQ(v.UseTarget, 1);
  const float direction = v.ViewDirection;
  pane.UseTargetBox()->setChecked(false);
  EXPECT_EQ(v.UseTarget, 0);
  pane.ApplyEdits(false);
  EXPECT_EQ(v.ViewDirection, direction);
  EXPECT_EQ(hints, (std::vector<long>{1, 1}));
  EXPECT_TRUE(s.sent.empty()) << ::testing::PrintToString(s.Codes());
  EXPECT_TRUE(s.doc->IsModified());
  EXPECT_TRUE(pane.IsFieldEnabled(CViewPointDlg::kDirection));
  // A new position rebuilds the view and goes to the designer with a redraw.
  pane.SetFieldText(CViewPointDlg::kEasting, "410700");
  pane.UpdateButton()->click();
  EXPECT_EQ(v.ViewEasting, 410700);
  EXPECT_EQ(hints.back(), 0);
  EXPECT_EQ(s.Codes(), (std::vector<int32_t>{MTD_TARGET_MOVE, MTD_VIEWPOINT_CHANGED, MTD_REDRAW}));
  EXPECT_EQ(s.sent[1].text, v.Format(1));
  // The pitch only redraws; a value outside its limits is refused and shown again.
  s.sent.clear();
  pane.SetFieldText(CViewPointDlg::kPitch, "5");
  pane.SetFieldText(CViewPointDlg::kEyeHeight, "0");
  pane.ApplyEdits(false);
  EXPECT_FLOAT_EQ(v.ViewPitch, 5.0f);
  EXPECT_DOUBLE_EQ(v.ViewEyeHeight, 1.6);
  EXPECT_EQ(pane.FieldText(CViewPointDlg::kEyeHeight), "1.6");
  EXPECT_EQ(hints.back(), 1);
  EXPECT_TRUE(s.sent.empty());
  // The target used: the direction looks at it (2000 m east, 2000 m north: 45 degrees)
  // and is no longer typed.
  ASSERT_EQ(v.TargetEasting - v.ViewEasting, 2000);
  ASSERT_EQ(v.TargetNorthing - v.ViewNorthing, 2000);
  pane.UseTargetBox()->setChecked(true);
  EXPECT_EQ(v.UseTarget, 1);
  EXPECT_NEAR(v.ViewDirection, 45.0, 1e-4);
  EXPECT_FALSE(pane.IsFieldEnabled(CViewPointDlg::kDirection));
  EXPECT_TRUE(pane.IsFieldEnabled(CViewPointDlg::kTargetEasting));
  // Reset: by the site's south-west corner, looking at its centre, the pane's geometry.
  const CMapRegion& r = *wire.GetMapRegion();
  pane.ResetToDefaults();
  EXPECT_EQ(v.ViewEasting, r.GetXMin() + 10);
  EXPECT_EQ(v.ViewNorthing, r.GetYMin() + 10);
  EXPECT_EQ(v.TargetEasting, (r.GetXMin() + r.GetXMax()) / 2);
  EXPECT_EQ(v.UseSpecGeom, 1);
  EXPECT_FLOAT_EQ(v.TurbineHuhHeight, 40.0f);
  EXPECT_DOUBLE_EQ(v.ViewEyeHeight, 40.0);
  EXPECT_TRUE(pane.IsFieldEnabled(CViewPointDlg::kHubHeight));
  EXPECT_EQ(hints.back(), 0);
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts()[0];
}

// The pane's share of the splitter: half and one below the threshold, else the threshold
// less 10 (545 pixels side by side and 205 above each other at 96 pixels per inch).
TEST(MontageFrame, ThePaneKeepsItsShareOfTheSplitterAtTheScreensPixelsPerInch) {
  struct Case {
    int total, dpi;
    bool side;
    int pane;
  };
  const Case cases[] = {{600, 96, true, 545}, {1200, 96, true, 545}, {555, 96, true, 545},
                        {554, 96, true, 278}, {300, 96, true, 151},  {1000, 192, true, 501},
                        {2400, 192, true, 1100}, {520, 96, false, 205}, {215, 96, false, 205},
                        {214, 96, false, 108},  {900, 144, false, 312}, {12, 96, false, 10}};
  for (const Case& c : cases)
    EXPECT_EQ(CQvMontageFrame::PaneExtent(c.total, c.dpi, c.side), c.pane)
        << c.total << " " << c.dpi << " " << c.side;
}

namespace {

// A copy of the sample's run whose viewpoint is named id.
std::string RunNamed(const MontageDocSite& s, const std::string& name, const std::string& id) {
  std::ifstream in(s.Run(), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string key = "ViewID=                  Lane";
  const size_t at = text.find(key);
  EXPECT_NE(at, std::string::npos);
  text.replace(at, key.size(), "ViewID=                  " + id);
  const std::string path = s.dir / ("Sample/Photomontage/" + name + ".QVV");
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::vector<int32_t> Idents(CQvWireData& set) {
  std::vector<int32_t> idents;
  for (int32_t i = 1; i <= set.GetViewpointCount(); ++i) idents.push_back(set.GetViewpointAt(i)->Ident);
  return idents;
}

}  // namespace

TEST(MontageViewpoints, ANewViewpointsFileIsMadeFromAGroupOfRunFilesNumberedAsTheirIdentifiersAllow) {
  plat::ScopedScriptedMessages msgs;
  MontageDocSite s;
  std::vector<std::string> runs;
  for (const char* id : {"V1", "V2", "VP2", "V4", "V5"}) runs.push_back(RunNamed(s, std::string("R") + id, id));
  const std::string bad = s.dir / "Sample/Photomontage/Bad.QVV";
  std::ofstream(bad) << "garbage\n";
  // The reader says what is wrong with the bad file first.
  auto Ours = [&bad](std::vector<std::string> texts) {
    std::erase_if(texts, [&bad](const std::string& t) { return t.rfind(bad, 0) == 0; });
    return texts;
  };
  struct Case {
    std::vector<std::string> files;
    std::vector<plat::Answer> answers;
    std::vector<std::string> said;
    std::vector<int32_t> idents;
  };
  const std::string same =
      "Generating identifier numbers based on file order\nbecause at least 2 viewpoints have the same identifier.";
  const std::string question = "Do you want to generate identifier numbers from the text identifier of each file.";
  const Case cases[] = {
      // The repeated 2: numbered in file order.
      {runs, {}, {same}, {1, 2, 3, 4, 5}},
      // Distinct numbers, and the user takes them; a file that does not read is left out.
      {{runs[4], bad, runs[0], runs[3]}, {plat::IdYes}, {"Bad.QVV\n\nwill be deleted from the list.", question},
       {5, 1, 4}},
      {{runs[4], runs[0]}, {plat::IdNo}, {question}, {1, 2}},
      // "Lane" has no digit: it would be 0.
      {{runs[1], s.Run()}, {}, {"Generating identifier numbers based on file order\nbecause at least 1 viewpoint would be 0."},
       {1, 2}},
  };
  int file = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(file);
    msgs->Clear();
    for (plat::Answer a : c.answers) msgs->QueueAnswer(a);
    CQvMontageR5Doc::ViewpointsFileAnswer answer;
    answer.name = "VSMP00" + std::to_string(file++);
    answer.title = "Group " + answer.name;
    answer.fromRunFiles = true;
    answer.runFiles = c.files;
    ASSERT_TRUE(s.doc->NewViewpointsFile(answer));
    EXPECT_EQ(Ours(msgs->Texts()), c.said);
    EXPECT_TRUE(s.doc->IsViewpointsOpen());
    EXPECT_FALSE(s.doc->IsModified());
    EXPECT_EQ(Idents(*s.doc->GetWireData()), c.idents);
    // The file holds the set with its title, read back as another program would.
    const std::string path = s.dir / ("Sample/Photomontage/" + answer.name + ".VPT");
    EXPECT_EQ(s.doc->GetViewpointsPath(), path);
    CQvWireData back(&s.project);
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_EQ(back.m_header.Title, answer.title);
    EXPECT_EQ(Idents(back), c.idents);
    EXPECT_EQ(back.GetViewpointAt(1)->ViewEasting, 410600);
    EXPECT_EQ(back.UseCurvature, 1);
  }
  // None that reads: said, and a set of one default viewpoint instead.
  msgs->Clear();
  CQvMontageR5Doc::ViewpointsFileAnswer none;
  none.name = "VSMP009";
  none.fromRunFiles = true;
  none.runFiles = {bad};
  ASSERT_TRUE(s.doc->NewViewpointsFile(none));
  EXPECT_EQ(Ours(msgs->Texts()), (std::vector<std::string>{"Bad.QVV\n\nwill be deleted from the list.",
                                                     "There are no Photomontage files to include."}));
  EXPECT_EQ(s.doc->GetWireData()->GetViewpointCount(), 1);
  EXPECT_EQ(s.doc->GetWireData()->UseCurvature, s.project.m_nEarthCurve);
  EXPECT_TRUE(plat::IsPlainFile(s.dir / "Sample/Photomontage/VSMP009.VPT"));
}

TEST(MontageViewpoints, ANewViewpointsFileOverAnOpenRunClosesItOrStartsFromAnotherFile) {
  plat::ScopedScriptedMessages msgs;
  MontageDocSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  // The run's unsaved change: Cancel keeps the run and makes nothing.
  s.doc->SetModifiedFlag(true);
  msgs->QueueAnswer(plat::IdCancel);
  CQvMontageR5Doc::ViewpointsFileAnswer answer;
  answer.name = "VSMP002";
  answer.title = "Plain";
  EXPECT_FALSE(s.doc->NewViewpointsFile(answer));
  EXPECT_NE(s.doc->GetRunData(), nullptr);
  EXPECT_FALSE(plat::IsPlainFile(s.dir / "Sample/Photomontage/VSMP002.VPT"));
  // No: the run closes unsaved and the new file has one default viewpoint.
  msgs->QueueAnswer(plat::IdNo);
  ASSERT_TRUE(s.doc->NewViewpointsFile(answer));
  EXPECT_EQ(s.doc->GetRunData(), nullptr);
  EXPECT_EQ(s.doc->GetWireData()->GetViewpointCount(), 1);
  CQvWireData plain(&s.project);
  ASSERT_TRUE(plain.OnOpenDocument(s.dir / "Sample/Photomontage/VSMP002.VPT"));
  EXPECT_EQ(plain.m_header.Title, "Plain");
  // From another viewpoints file: its viewpoints, under the new name and title.
  answer.name = "VSMP003";
  answer.title = "Copied";
  answer.initialiseFrom = s.dir / "Sample/Photomontage/SMP01.VPT";
  ASSERT_TRUE(s.doc->NewViewpointsFile(answer));
  CQvWireData source(&s.project), copied(&s.project);
  ASSERT_TRUE(source.OnOpenDocument(answer.initialiseFrom));
  ASSERT_TRUE(copied.OnOpenDocument(s.dir / "Sample/Photomontage/VSMP003.VPT"));
  EXPECT_EQ(copied.m_header.Title, "Copied");
  ASSERT_EQ(copied.GetViewpointCount(), source.GetViewpointCount());
  EXPECT_EQ(copied.GetViewpointAt(1)->Format(1), source.GetViewpointAt(1)->Format(1));
  EXPECT_EQ(s.doc->GetTitle(), "VSMP003.VPT");
  EXPECT_EQ(msgs->Texts().size(), 2u) << msgs->Texts().back();
  // File > Open Viewpoints File on the sample's file, and Save writing a change to it.
  ASSERT_TRUE(s.doc->OpenChosenViewpoints(answer.initialiseFrom));
  EXPECT_EQ(s.doc->GetTitle(), "SMP01.VPT");
  EXPECT_EQ(s.doc->GetViewpointsPath(), answer.initialiseFrom);
  s.doc->GetWireData()->GetCurrentViewpoint()->Title = "Saved again";
  s.doc->SetModifiedFlag(true);
  ASSERT_TRUE(s.doc->SaveViewpointsFile());
  EXPECT_FALSE(s.doc->IsModified());
  CQvWireData saved(&s.project);
  ASSERT_TRUE(saved.OnOpenDocument(answer.initialiseFrom));
  EXPECT_EQ(saved.GetViewpointAt(1)->Title, "Saved again");
}

TEST(ViewPointPane, TheTitleDialogWritesTheTitleAndIdentifierTextIntoTheRecordAndTheRunsHeader) {
  MontageDocSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  CQvMontageData& run = *s.doc->GetRunData();
  CViewPointDlg pane;
  pane.SetWireData(s.doc->GetWireData());
  const CViewPoint before = *s.doc->GetWireData()->GetCurrentViewpoint();
  struct Shown {
    std::string ident, easting, direction, title, label;
    int32_t own = -1;
  } shown;
  auto answer = [&shown](const std::string& title, const std::string& label, bool ok) {
    QTimer::singleShot(0, [&shown, title, label, ok] {
      QWidget* w = QApplication::activeModalWidget();
      ASSERT_NE(w, nullptr);
      auto& d = *static_cast<CViewPointTitlesDlg*>(w->property("qvDialog").value<void*>());
      shown = {d.GetDlgItemText(CViewPointTitlesDlg::idIdent), d.GetDlgItemText(CViewPointTitlesDlg::idEasting),
               d.GetDlgItemText(CViewPointTitlesDlg::idDirection), d.GetDlgItemText(CViewPointTitlesDlg::idTitle),
               d.GetDlgItemText(CViewPointTitlesDlg::idLabel), d.m_bOwnSet};
      d.SetDlgItemText(CViewPointTitlesDlg::idTitle, title);
      d.SetDlgItemText(CViewPointTitlesDlg::idLabel, label);
      if (ok)
        d.OnOK();
      else
        d.OnCancel();
    });
  };
  // Cancel changes nothing.
  answer("Not this", "X%I", false);
  EXPECT_FALSE(pane.OnViewpointTitle(&run.m_header));
  EXPECT_EQ(shown.ident, std::to_string(before.Ident));
  EXPECT_EQ(shown.easting, "410600");
  EXPECT_EQ(shown.title, before.Title);
  EXPECT_EQ(shown.label, "Lane");
  EXPECT_EQ(shown.own, 1);
  EXPECT_EQ(s.doc->GetWireData()->GetCurrentViewpoint()->Title, before.Title);
  // OK on the run's viewpoint: record, fields and the run's title.
  answer("From the old mill", "Mill%I", true);
  ASSERT_TRUE(pane.OnViewpointTitle(&run.m_header));
  const CViewPoint& after = *s.doc->GetWireData()->GetCurrentViewpoint();
  EXPECT_EQ(after.Title, "From the old mill");
  EXPECT_EQ(after.ViewID, "Mill%I");
  EXPECT_EQ(run.m_header.Title, "From the old mill");
  EXPECT_EQ(pane.FieldText(CViewPointDlg::kTitle), "From the old mill");
  EXPECT_EQ(pane.FieldText(CViewPointDlg::kIdent), "Mill" + std::to_string(before.Ident));
  EXPECT_EQ(after.ViewEasting, before.ViewEasting);
  // A viewpoints file's viewpoint: no run header to follow.
  ASSERT_TRUE(s.doc->OnFileClose());
  pane.SetWireData(s.doc->GetWireData());
  answer("Own", "", true);
  ASSERT_TRUE(pane.OnViewpointTitle(nullptr));
  EXPECT_EQ(shown.own, 0);
  EXPECT_EQ(s.doc->GetWireData()->GetCurrentViewpoint()->Title, "Own");
}

TEST(MontageViewpoints, SeveralViewpointsFilesAtStartAreChosenFromOrNoneIsOpen) {
  // The choice given before the start-up, or after it, as the frame gives it once the
  // start-up document is made: asked once either way.
  for (const bool late : {false, true})
    for (const bool choose : {true, false}) {
      SCOPED_TRACE(std::to_string(late) + std::to_string(choose));
      plat::ScopedScriptedMessages msgs;
      int asked = 0;
      std::string other;
      const auto give = [&, choose](CQvMontageR5Doc& doc) {
        doc.SetViewpointsChoice([&, choose] {
          ++asked;
          return choose ? other : std::string();
        });
      };
      MontageDocSite s(
          [&other](const std::string& module) {
            other = module + "/Other.VPT";
            std::filesystem::copy_file(module + "/SMP01.VPT", other);
          },
          [&](CQvMontageR5Doc& doc) {
            if (!late) give(doc);
          });
      EXPECT_EQ(asked, late ? 0 : 1);
      if (late) {
        EXPECT_FALSE(s.doc->IsViewpointsOpen());
        give(*s.doc);
      }
      EXPECT_EQ(asked, 1);
      EXPECT_EQ(s.doc->IsViewpointsOpen(), choose);
      if (choose) EXPECT_EQ(s.doc->GetViewpointsPath(), other);
      // Given again (a second frame, a test's own), it asks nothing more.
      give(*s.doc);
      EXPECT_EQ(asked, 1);
    }
}

// A turbine type without its geometry is a problem of its wind farm only while geometry is
// required; otherwise its data file gives the sizes, and an unreadable type is still one.
TEST(MontageLayouts, ATypeWithoutGeometryGivesItsDataFilesSizesWhenGeometryIsNotRequired) {
  plat::ScopedScriptedMessages msgs;
  MontageDocSite s;
  const std::string wtd = s.dir / "Sample/Turbines/QV2000.WTD";
  std::string text;
  {
    std::ifstream in(wtd, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string hub = "HubHeight=               80.00\r\n";
  ASSERT_NE(text.find(hub), std::string::npos);
  text.replace(text.find(hub), hub.size(), "HubHeight=               70.00\r\n");
  const size_t geometry = text.find("[TURBINEGEOMETRY]");
  ASSERT_NE(geometry, std::string::npos);
  std::ofstream(wtd, std::ios::binary | std::ios::trunc) << text.substr(0, geometry);
  struct Case {
    bool required, corrupt;
    std::string first;  // the first message
    float hub;
  } cases[] = {{true, false, "Geometry is not specified in turbine file\n\n", 0.0f},
               {false, false, "", 70.0f},
               {false, true, "QvMontage::CheckTurbineList() - Layout turbine list is corrupted", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.required) + std::to_string(c.corrupt));
    if (c.corrupt) std::ofstream(wtd, std::ios::binary | std::ios::trunc) << "not a turbine\r\n";
    msgs->Clear();
    s.doc->SetGeometryRequired(c.required);
    ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
    std::vector<CHorizonModel::Turbine> turbines;
    std::vector<std::string> files;
    s.doc->GetTurbines(turbines, files);
    ASSERT_EQ(turbines.size(), 6u);
    if (c.first.empty()) {
      EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts()[0];
    } else {
      ASSERT_EQ(msgs->Texts().size(), 2u);
      EXPECT_EQ(msgs->Texts()[0].substr(0, c.first.size()), c.first);
      EXPECT_EQ(msgs->Texts()[1], "The problem occured in the main wind farm layout.");
    }
    for (const CHorizonModel::Turbine& t : turbines) {
      EXPECT_FLOAT_EQ(t.hub, c.hub);
      EXPECT_FLOAT_EQ(t.diameter, c.hub > 0 ? 80.0f : 0.0f);
    }
    EXPECT_EQ(files[0].empty(), c.hub == 0);
  }
}

namespace {

// The local profile file's profile names, in file order.
std::vector<std::string> LocalProfileNames(const std::string& projectFolder) {
  CQvMontageProfileData data;
  std::vector<std::string> names;
  if (!data.OnOpenDocument(CQvMontageProfileData::LocalPath(projectFolder))) return names;
  for (int32_t i = 0; i < data.GetCount(); ++i) names.push_back(data.GetProfileAt(i)->Description);
  return names;
}

}  // namespace

// The display a run was saved with comes back at each push of the run, and the start-up
// wire-frame choice goes over it once: at the run's first push its profile ("horizon
// only") is applied and then the pending "no wire frame"; a later push puts the profile
// back, a save keeps the view's display under the run's name. The viewpoints file, with no
// profile of its own in a file that has some, leaves the view and the file alone until it
// is saved.
TEST(MontageProfiles, ARunsSavedDisplayComesBackAtEachPushAndTheStartUpChoiceGoesOverItOnce) {
  plat::ScopedScriptedMessages msgs;
  MontageDocSite s(
      [](const std::string& module) {
        CQvMontageProfileData data;
        CQvMontageProfile* p = data.AddProfile();
        p->Description = "SMP01.QVV";
        p->Settings.ViewWireFrame = 1, p->Settings.ViewHorizon = 1;
        const std::string path = CQvMontageProfileData::LocalPath(plat::FolderPart(module));
        ASSERT_TRUE(plat::CreateFolders(plat::FolderPart(path)));
        ASSERT_TRUE(data.OnSaveDocument(path));
      },
      [](CQvMontageR5Doc& doc) { doc.SetStartupWireFrame([] { return 0; }); });
  // The start-up's own push came before the view was there to take anything.
  ASSERT_EQ(s.doc->PendingWireFrame(), 0);
  CQvMontageView view;
  view.m_pMontageDocument = s.doc.get();
  CQvMontageFrame::ConnectDisplayProfiles(*s.doc, view);
  const std::string folder = s.project.GetFolder();
  view.ViewWireFrame = 1, view.ViewHorizon = 0;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  EXPECT_EQ(s.doc->PendingWireFrame(), -1);
  EXPECT_EQ(view.ViewWireFrame, 0);
  EXPECT_EQ(view.ViewHorizon, 0);
  // Pushed again: the run's own display.
  s.doc->PushToDesigner(s.doc->GetWireData(), false);
  EXPECT_EQ(view.ViewWireFrame, 1);
  EXPECT_EQ(view.ViewHorizon, 1);
  // Saved with the full wire frame, changed on screen, pushed: the saved display is back.
  view.ViewWireFrame = 1, view.ViewHorizon = 0;
  s.doc->SetModifiedFlag(true);
  ASSERT_TRUE(s.doc->OnSaveDocument(s.Run()));
  EXPECT_EQ(LocalProfileNames(folder), std::vector<std::string>{"SMP01.QVV"});
  view.ViewWireFrame = 0, view.ViewHorizon = 1;
  s.doc->PushToDesigner(s.doc->GetWireData(), false);
  EXPECT_EQ(view.ViewWireFrame, 1);
  EXPECT_EQ(view.ViewHorizon, 0);
  // Closing the run pushes the viewpoints file: no profile of its name, none written.
  view.ViewWireFrame = 0;
  EXPECT_TRUE(s.doc->OnFileClose());
  EXPECT_EQ(view.ViewWireFrame, 0);
  EXPECT_EQ(LocalProfileNames(folder), std::vector<std::string>{"SMP01.QVV"});
  // Saving the viewpoints file keeps its own.
  EXPECT_TRUE(s.doc->SaveViewpointsFile());
  EXPECT_EQ(LocalProfileNames(folder), (std::vector<std::string>{"SMP01.QVV", "SMP01.VPT"}));
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts()[0];
}

// The geometry is asked for while the view renders: the sample's type without its geometry
// section gives the outlines its data file's sizes; View > Rendered Turbines then reads
// the tables again, says which file lacks the geometry and the view turns rendering off
// (then, as without rendering, the viewpoint's sizes stand in for the turbines').
// Rendering with a type that has its geometry reads nothing again.
TEST(MontageLayouts, GeometryIsRequiredWhileTheViewRendersAndRenderingOverOutlinesSaysWhichTypeLacksIt) {
  plat::ScopedScriptedMessages msgs;
  MontageDocSite s;
  CQvMontageView view;
  view.m_pMontageDocument = s.doc.get();
  CQvMontageFrame::ConnectTurbineGeometry(*s.doc, view);
  int refreshed = 0;
  s.doc->SetDesignerRefresh([&] {
    ++refreshed;
    view.OnInitialUpdate();
    view.OnUpdate(nullptr, 0, nullptr);
  });
  // The sample's type with its geometry: rendering on reads nothing again.
  view.m_bRenderTurbines = 0;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  view.OnInitialUpdate();
  EXPECT_FALSE(s.doc->HasTypesWithoutGeometry());
  CQvMontageFrame::SwitchRenderedTurbines(*s.doc, view);
  EXPECT_EQ(view.m_bRenderTurbines, 1);
  EXPECT_EQ(refreshed, 0);
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts()[0];
  // Without its geometry section: read for outlines from the data file's sizes.
  const std::string wtd = s.dir / "Sample/Turbines/QV2000.WTD";
  std::string text = qvtest::ReadAll(wtd);
  const size_t geometry = text.find("[TURBINEGEOMETRY]");
  ASSERT_NE(geometry, std::string::npos);
  std::ofstream(wtd, std::ios::binary | std::ios::trunc) << text.substr(0, geometry);
  view.m_bRenderTurbines = 0;
  view.m_bShowTurbines = 1;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts()[0];
  EXPECT_TRUE(s.doc->HasTypesWithoutGeometry());
  std::vector<CHorizonModel::Turbine> turbines;
  std::vector<std::string> files;
  s.doc->GetTurbines(turbines, files);
  ASSERT_EQ(turbines.size(), 6u);
  EXPECT_FLOAT_EQ(turbines[0].hub, 80.0f);
  CQvMontageFrame::SwitchRenderedTurbines(*s.doc, view);
  EXPECT_EQ(refreshed, 1);
  ASSERT_GE(msgs->Texts().size(), 3u) << ::testing::PrintToString(msgs->Texts());
  EXPECT_EQ(msgs->Texts()[0], "Geometry is not specified in turbine file\n\n" + wtd +
                                  "\n\nModify layout or override turbine selection.");
  EXPECT_EQ(msgs->Texts()[1], "The problem occured in the main wind farm layout.");
  EXPECT_EQ(msgs->Texts()[2], "Switching off rendering");
  EXPECT_EQ(view.m_bRenderTurbines, 0);
  EXPECT_FALSE(s.doc->HasTypesWithoutGeometry());
}

TEST(MontageDocument, SaveAsWritesANewRunOrAnOlderReleaseBesideTheOpenOne) {
  MontageDocSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  std::ifstream in(s.Run(), std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Release 4 asks about 4.2.5.3 only where that release is installed.
  ASSERT_TRUE(plat::RegCreateKey(plat::RegRoot::LocalMachine, "Software\\Kelmor\\QuorvaneR4\\CurrentVersion"));
  const std::string question =
      "Do you wish to create a photomontage Release 5 run file?\n\n"
      "If you answer No the standard File Save As dialog will start.";
  const std::string lost = "Some information will be lost when stored as a previous release.";
  const std::string compatible = "Do you want the file saved to be compatible with release 4.2.5.3?";
  const struct {
    int32_t filter;
    const char* version;  // the installed release 4, or none
    const char* file;
    std::vector<std::string> said;
    const char* firstLine;
  } cases[] = {
      {3, nullptr, "OLD3.QVV", {question, lost}, "Format=3"},
      {2, "4.2.5300", "OLD4.QVV", {question, lost}, "Format=4"},
      {2, "4.2.5301", "OLD4253.QVV", {question, compatible, lost}, "Format=4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.version)
      ASSERT_TRUE(plat::RegWriteString(plat::RegRoot::LocalMachine,
                                       "Software\\Kelmor\\QuorvaneR4\\CurrentVersion", "Version", c.version));
    s.doc->SetModifiedFlag(true);
    plat::ScopedScriptedMessages msgs;
    plat::ScopedScriptedFileChoice files;
    const std::string older = s.dir / ("Sample/Photomontage/" + std::string(c.file));
    files->QueueAnswer(older, c.filter);
    msgs->QueueAnswer(plat::IdNo);
    msgs->QueueAnswer(plat::IdYes);
    s.doc->OnFileSaveAs();
    EXPECT_EQ(msgs->Texts(), c.said);
    ASSERT_EQ(files->Requests().size(), 1u);
    EXPECT_EQ(files->Requests()[0].defaultExtension, "QVV");
    EXPECT_EQ(files->Requests()[0].filter,
              "Photomontage Data (*.QVV)|*.QVV|Release 4 Data (*.QVV)|*.QVV|Release 3 Data (*.QVV)|*.QVV||");
    std::ifstream o(older, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(o)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(old.empty());
    const std::string head = old.substr(0, old.find("\r\n"));
    EXPECT_NE(head.find(c.firstLine), std::string::npos) << head;
    // The run shown is still the sample's, still modified, its file as it was.
    EXPECT_EQ(s.doc->GetRunData()->GetPathName(), s.Run());
    EXPECT_EQ(s.doc->GetRunData()->GetWireData().GetPathName(), s.Run());
    EXPECT_EQ(s.doc->GetRunData()->GetWireData().m_bRel4253, 0);
    EXPECT_TRUE(s.doc->IsModified());
    std::ifstream again(s.Run(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), before);
    // The older file reads back as a run of this project.
    CQvMontageData reread(&s.project);
    EXPECT_TRUE(reread.OnOpenDocument(older));
  }
  // The first filter saves a release-5 run under the new name and opens it.
  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice files;
  const std::string copy = s.dir / "Sample/Photomontage/COPY.QVV";
  files->QueueAnswer(copy, 1);
  msgs->QueueAnswer(plat::IdNo);
  s.doc->OnFileSaveAs();
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{question});
  EXPECT_EQ(s.doc->GetRunData()->GetPathName(), copy);
  EXPECT_EQ(s.doc->GetWireData()->GetCurrentViewpoint()->ViewID, "COPY");
  EXPECT_FALSE(s.doc->IsModified());
  std::ifstream n(copy, std::ios::binary);
  std::string line;
  std::getline(n, line);
  EXPECT_NE(line.find("Format=5"), std::string::npos) << line;
}

TEST(MontageDocument, ARunWhoseViewpointLiesOffTheMapRegionIsSaidAndNotOpened) {
  MontageDocSite s;
  std::ifstream in(s.Run(), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string on = "ViewEasting=             410600";
  ASSERT_NE(text.find(on), std::string::npos);
  // 300 km west of the site.
  text.replace(text.find(on), on.size(), "ViewEasting=             110600");
  const std::string path = s.dir / "Sample/Photomontage/WEST.QVV";
  std::ofstream(path, std::ios::binary) << text;
  plat::ScopedScriptedMessages msgs;
  int shown = 0;
  s.doc->SetRunShown([&] { ++shown; });
  EXPECT_FALSE(s.doc->OnOpenDocument(path));
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"The photomontage viewpoint is not on the site map region.\n\n"
                                                    "Please select a larger map region."});
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(s.doc->GetRunData(), nullptr);
  EXPECT_FALSE(s.doc->IsModified());
  // The sample's own run, on the region, opens without a word and knows its viewpoint is on it.
  msgs->Clear();
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(s.doc->GetRunData()->GetWireData().GetCurrentViewpoint()->OnRegion, 1);
}

TEST(MontageDocument, ARunsPhotographIsLookedForBeforeItIsOpenedAndAMissingOneIsNamed) {
  MontageDocSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  CQvMontageData& run = *s.doc->GetRunData();
  const std::string folder = s.project.GetFolder();
  const struct {
    std::string photo;
    bool found;
    std::vector<std::string> said;
  } cases[] = {
      {".\\Photomontage\\Photos\\SMP01.jpg", true, {}},
      {folder + "/Photomontage/Photos/SMP01.jpg", true, {}},
      {"", false, {"The photo file name is empty."}},
      {".\\Photomontage\\Photos\\Gone.jpg", false,
       {"Could not find photo file.\n\n" + plat::ResolvePath(folder + "/Photomontage/Photos/Gone.jpg")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.photo);
    run.PhotoFile = c.photo;
    plat::ScopedScriptedMessages msgs;
    EXPECT_EQ(s.doc->PhotoFileFound(), c.found);
    EXPECT_EQ(msgs->Texts(), c.said);
  }
}

TEST(MontageDocument, TheMainObjectsStandInTheProgramsHolderWhileTheyLive) {
  qv::GlobalClass& held = qv::GetGlobalClass();
  {
    CQvMontageApp app;
    EXPECT_EQ(held.m_pApp, &app);
    {
      MontageDocSite s;
      EXPECT_EQ(held.m_pDocument, s.doc.get());
      auto view = std::make_unique<CQvMontageView>();
      EXPECT_EQ(held.m_pView, view.get());
      view.reset();
      EXPECT_EQ(held.m_pView, nullptr);
    }
    EXPECT_EQ(held.m_pDocument, nullptr);
  }
  EXPECT_EQ(held.m_pApp, nullptr);
  // Without the program the view registers nowhere.
  CQvMontageView view;
  EXPECT_EQ(held.m_pView, nullptr);
}

TEST(ViewPointPane, TheGeometryCannotBeLetGoWhileTheViewHoldsNoTurbines) {
  MontageDocSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  CViewPoint& v = *s.doc->GetWireData()->GetCurrentViewpoint();
  v.UseSpecGeom = 1;
  CViewPointDlg pane;
  size_t turbines = 0;
  std::vector<long> hints;
  pane.SetTurbineCount([&] { return turbines; });
  pane.SetEdited([&](long hint) { hints.push_back(hint); });
  pane.SetWireData(s.doc->GetWireData());
  ASSERT_TRUE(pane.SpecifyGeometryBox()->isChecked());
  for (size_t count : {size_t{0}, size_t{6}}) {
    SCOPED_TRACE(count);
    turbines = count;
    plat::ScopedScriptedMessages msgs;
    pane.SpecifyGeometryBox()->setChecked(false);
    if (count == 0) {
      EXPECT_EQ(msgs->Texts(),
                std::vector<std::string>{"There is no layout open, therefore the geometry must be specified."});
      EXPECT_TRUE(pane.SpecifyGeometryBox()->isChecked());
      EXPECT_EQ(v.UseSpecGeom, 1);
      EXPECT_TRUE(hints.empty());
    } else {
      EXPECT_TRUE(msgs->Texts().empty());
      EXPECT_FALSE(pane.SpecifyGeometryBox()->isChecked());
      EXPECT_EQ(v.UseSpecGeom, 0);
      EXPECT_EQ(hints, std::vector<long>{2});
    }
  }
}

namespace {

// Names the Save As run and gives its title; the request is kept.
class NamingNewDialog : public IQvRunNewDialog {
 public:
  NamingNewDialog(std::string* name, CQvRunNewFileRequest* seen) : name_(name), seen_(seen) {}
  bool Run(const CQvRunNewFileRequest& request, CQvRunNewFileAnswer* answer) override {
    *seen_ = request;
    answer->name = *name_;
    answer->title = "From the mill";
    return true;
  }

 private:
  std::string* name_;
  CQvRunNewFileRequest* seen_;
};

}  // namespace

TEST(MontageDocument, SaveAsANewRunNamesItsViewpointAfterTheRunAndAFailedWriteKeepsTheHeader) {
  MontageDocSite s;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  std::string name;
  CQvRunNewFileRequest seen;
  s.doc->SetNewDialog(std::make_unique<NamingNewDialog>(&name, &seen));
  int refreshed = 0;
  s.doc->SetPaneRefresh([&] { ++refreshed; });
  const CDataHeader before = s.doc->GetRunData()->m_header;
  ASSERT_EQ(before.Title, "Six turbines from the lane");
  ASSERT_EQ(before.Author, "Quorvane sample");
  const std::string module = s.dir / "Sample/Photomontage";
  // A folder where the new file would go: the write fails, the run keeps its header,
  // its file and its viewpoint's name.
  name = "SMPBLOCK";
  std::filesystem::create_directories(module + "/SMPBLOCK.QVV");
  {
    plat::ScopedScriptedMessages msgs;
    msgs->QueueAnswer(plat::IdYes);
    s.doc->OnFileSaveAs();
    EXPECT_EQ(seen.title, "Six turbines from the lane");
    ASSERT_GE(msgs->Texts().size(), 2u);
    EXPECT_NE(msgs->Texts()[1].find("SMPBLOCK.QVV"), std::string::npos) << msgs->Texts()[1];
    const CDataHeader& kept = s.doc->GetRunData()->m_header;
    EXPECT_EQ(std::tie(kept.Title, kept.Author, kept.Comment, kept.DateCreated, kept.Version, kept.Access),
              std::tie(before.Title, before.Author, before.Comment, before.DateCreated, before.Version, before.Access));
    EXPECT_EQ(s.doc->GetPathName(), s.Run());
    EXPECT_EQ(s.doc->GetWireData()->GetCurrentViewpoint()->ViewID, "Lane");
    EXPECT_EQ(refreshed, 0);
  }
  // Written: opened under its name, its viewpoint known by it (the pane told), the new
  // header's title in the file.
  name = "SMP02";
  plat::ScopedScriptedMessages msgs;
  msgs->QueueAnswer(plat::IdYes);
  s.doc->OnFileSaveAs();
  EXPECT_EQ(msgs->Texts().size(), 1u) << msgs->Texts().back();
  const std::string saved = module + "/SMP02.QVV";
  EXPECT_EQ(s.doc->GetPathName(), saved);
  EXPECT_FALSE(s.doc->IsModified());
  EXPECT_EQ(s.doc->GetRunData()->m_header.Title, "From the mill");
  EXPECT_EQ(s.doc->GetRunData()->m_header.Author, "");
  EXPECT_EQ(s.doc->GetWireData()->GetCurrentViewpoint()->ViewID, "SMP02");
  EXPECT_GE(refreshed, 1);
  CQvMontageData back(&s.project);
  ASSERT_TRUE(back.OnOpenDocument(saved));
  EXPECT_EQ(back.m_header.Title, "From the mill");
}

namespace {

// What the document sends to the designer, with the values whole.
class ValueClient : public CDocAutomation {
 public:
  explicit ValueClient(std::vector<std::pair<int32_t, plat::Variant>>* sent) : sent_(sent) {}
  bool SetDocumentInfo(const std::string&, int32_t code, const plat::Variant& value) override {
    sent_->emplace_back(code, value);
    return true;
  }

 private:
  std::vector<std::pair<int32_t, plat::Variant>>* sent_;
};

}  // namespace

TEST(MontageFrame, TheFileMenuNamesRunFilesAndViewpointsAreAddedAndDeletedBetweenRunsOnly) {
  plat::ScopedScriptedMessages msgs;
  MontageDocSite s({}, {}, false);
  // What the document sends lives longer than the frame: its end sends the reset.
  std::vector<std::pair<int32_t, plat::Variant>> sent;
  ProjectLink link;
  CQvMontageApp app;
  // The document starts with the frame, on the sample's viewpoints file: its wire-frame
  // question is answered OK.
  QTimer::singleShot(0, [] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    static_cast<plat::Dialog*>(w->property("qvDialog").value<void*>())->OnOK();
  });
  CQvMontageFrame frame(app, s.project);
  CQvMontageR5Doc& doc = frame.GetDocument();
  doc.SetInfoClient(std::make_unique<ValueClient>(&sent));
  doc.SetDesignerLink(&link);
  doc.SetLayoutRefresh([] {});
  frame.GetView().OnInitialUpdate();
  frame.UpdateCommandUI();
  ASSERT_TRUE(doc.IsViewpointsOpen());
  auto action = [&](int id) { return plat::FindCommandAction(frame.Window(), id); };
  const std::pair<int, const char*> texts[] = {{57600, "&New Photomontage File..."},
                                               {57601, "&Open Photomontage File..."},
                                               {57602, "&Close Photomontage File"},
                                               {57603, "&Save Photomontage File"},
                                               {57604, "Save Photomontage File &As..."},
                                               {32786, "Add a new viewpoint"},
                                               {32787, "Delete active viewpoint"}};
  for (const auto& [id, text] : texts) {
    ASSERT_NE(action(id), nullptr) << id;
    EXPECT_EQ(action(id)->text().section('\t', 0, 0).toStdString(), text);
  }
  CQvWireData& wire = *doc.GetWireData();
  ASSERT_EQ(wire.GetViewpointCount(), 1);
  const CViewPoint first = *wire.GetCurrentViewpoint();
  EXPECT_TRUE(action(32786)->isEnabled());
  EXPECT_FALSE(action(32787)->isEnabled());
  // New viewpoint: where the pane stands, its typed easting included, under the next
  // number with no name; the first keeps its own values.
  CViewPointDlg& pane = frame.GetViewPointPane();
  const int32_t typed = first.ViewEasting + 250;
  pane.SetFieldText(CViewPointDlg::kEasting, std::to_string(typed));
  doc.SetModifiedFlag(false);
  sent.clear();
  action(32786)->trigger();
  ASSERT_EQ(wire.GetViewpointCount(), 2);
  EXPECT_EQ(wire.GetCurrentIndex(), 2);
  const CViewPoint& added = *wire.GetCurrentViewpoint();
  EXPECT_EQ(added.Ident, first.Ident + 1);
  EXPECT_EQ(added.ViewID, "");
  EXPECT_EQ(added.Title, "");
  EXPECT_EQ(added.ViewEasting, typed);
  EXPECT_EQ(std::tie(added.ViewNorthing, added.ViewEyeHeight, added.TargetEasting, added.TargetNorthing,
                     added.UseTarget, added.ViewIncAngle, added.ViewPitch, added.TurbineHuhHeight),
            std::tie(first.ViewNorthing, first.ViewEyeHeight, first.TargetEasting, first.TargetNorthing,
                     first.UseTarget, first.ViewIncAngle, first.ViewPitch, first.TurbineHuhHeight));
  EXPECT_EQ(added.OnRegion, 1);
  EXPECT_EQ(wire.GetViewpointAt(1)->ViewEasting, first.ViewEasting);
  EXPECT_EQ(pane.FieldText(CViewPointDlg::kIdent), std::to_string(added.Ident));
  EXPECT_EQ(pane.FieldText(CViewPointDlg::kEasting), std::to_string(typed));
  EXPECT_TRUE(doc.IsModified());
  // The designer appends it as the set's second viewpoint.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].first, MTD_TARGET_MOVE);
  EXPECT_EQ(sent[1], std::make_pair(MTD_VIEWPOINT_CHANGED, plat::Variant::FromString(added.Format(2))));
  EXPECT_EQ(sent[2].first, MTD_REDRAW);
  EXPECT_TRUE(action(32787)->isEnabled());
  // Delete: the first one goes; the designer drops its first before it hears of the one
  // now current, which is first in the list.
  wire.SelectViewpoint(1);
  pane.LoadViewpoint();
  doc.SetModifiedFlag(false);
  sent.clear();
  action(32787)->trigger();
  ASSERT_EQ(wire.GetViewpointCount(), 1);
  EXPECT_EQ(wire.GetCurrentIndex(), 1);
  EXPECT_EQ(wire.GetCurrentViewpoint()->Ident, first.Ident + 1);
  EXPECT_EQ(pane.FieldText(CViewPointDlg::kEasting), std::to_string(typed));
  EXPECT_TRUE(doc.IsModified());
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0], std::make_pair(MTD_VIEWPOINT_DELETE, plat::Variant::FromInt(1)));
  EXPECT_EQ(sent[1].first, MTD_TARGET_MOVE);
  EXPECT_EQ(sent[2], std::make_pair(MTD_VIEWPOINT_CHANGED, plat::Variant::FromString(wire.GetViewpointAt(1)->Format(1))));
  EXPECT_EQ(sent[3].first, MTD_REDRAW);
  EXPECT_FALSE(action(32787)->isEnabled());
  // The last one stays, without a word.
  sent.clear();
  doc.SetModifiedFlag(false);
  EXPECT_FALSE(pane.DeleteCurrentViewpoint());
  EXPECT_EQ(wire.GetViewpointCount(), 1);
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(doc.IsModified());
  // With a second one off the map region, the last one on it stays: the set says so.
  CViewPoint* off = wire.AddViewpoint();
  off->ViewEasting = 110600;
  wire.CheckViewpointsOnRegion();
  wire.SelectViewpoint(1);
  pane.LoadViewpoint();
  msgs->Clear();
  EXPECT_FALSE(pane.DeleteCurrentViewpoint());
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"There must be at least one view point available.\n"
                                                    "You cannot delete the last one on the map region"});
  EXPECT_EQ(wire.GetViewpointCount(), 2);
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(doc.IsModified());
  // A run's own viewpoint is neither added to nor deleted.
  msgs->Clear();
  ASSERT_TRUE(doc.OnOpenDocument(s.Run()));
  frame.UpdateCommandUI();
  EXPECT_FALSE(action(32786)->isEnabled());
  EXPECT_FALSE(action(32787)->isEnabled());
  CQvWireData& own = *doc.GetWireData();
  ASSERT_NE(&own, &wire);
  EXPECT_FALSE(pane.OnNewViewpoint());
  EXPECT_FALSE(pane.DeleteCurrentViewpoint());
  EXPECT_EQ(own.GetViewpointCount(), 1);
}
