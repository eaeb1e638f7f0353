// The photomontage document and the designer's layout document in another process, over
// the real transport: what each tells the other arrives, while the other waits.
#include "datadocs/project/qvproject.h"
#include "datadocs/viewpoint.h"
#include "designer/qvdesignapp.h"
#include "designer/toollist.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "foundation/automation/docautomation.h"
#include "foundation/automation/docautomationserver.h"
#include "foundation/globalvars.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/ui/qvmontager5doc.h"
#include "photomontage/ui/viewpointdlg.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "tests/support/automationchild.h"
#include "tests/support/childprocess.h"
#include "tests/support/qtapp.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"
#include "toolbase/designerlink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using plat::Variant;

// The test's handle on the designer process: its questions answer what the layout
// document mirrors, its codes make the layout document send.
constexpr const char* kDriverClassId = "{6A1B0C11-0D3E-4F7A-9C21-5E8D7B3A4F60}";
constexpr int32_t kMirrored = 1, kViewpointRecord = 2;
constexpr int32_t kSendTurbineMove = 1, kSendTurbineSelect = 2;

class RunningMontage : public CToolList {
 public:
  bool IsToolRunning(int32_t id) override { return id == CQVLayR5Doc::kMontageTool; }
};

class Driver : public CDocAutomationServer {
 public:
  explicit Driver(CQVLayR5Doc& doc) : doc_(doc) {}

 protected:
  bool IsDocActive() override { return true; }
  bool IsDocModified() override { return false; }
  void SetDocModified() override {}
  Variant GetDocumentName() override { return Variant::NullString(); }
  void SaveDocument() override {}
  Variant GetDocumentInfo(int32_t code) override {
    if (code >= 100) return Variant::FromString(doc_.GetViewpointRecord(code - 100));
    if (code != kMirrored) return {};
    // Viewpoints by identifier and name, locators, target.
    std::string text;
    for (const auto& v : doc_.m_vptList) text += std::to_string(v->Ident) + ":" + v->ViewID + " ";
    text += "| " + std::to_string(doc_.m_locLayout.GetCount()) + " locators |";
    for (int i = 1; i <= doc_.m_targLayout.GetCount(); ++i) {
      int32_t e = 0, n = 0;
      doc_.m_targLayout.GetLocation(i, e, n);
      text += " " + std::to_string(e) + "," + std::to_string(n);
    }
    return Variant::FromString(text);
  }
  void SetDocumentInfo(int32_t code, const Variant& value) override {
    int32_t a = 0, b = 0, c = 0, d = 0;
    if (value.HasText()) std::sscanf(value.Text().c_str(), "%d %d %d %d", &a, &b, &c, &d);
    if (code == kSendTurbineMove) doc_.SendLayoutInfo(DIA_MOVE, DIK_TURBINE, a, b, c, d);
    if (code == kSendTurbineSelect) doc_.SendLayoutInfo(DIA_SELECT, DIK_TURBINE, a);
  }

 private:
  CQVLayR5Doc& doc_;
};

// The designer's project answers its name; its layout is the one in the other process.
class ProjectLink : public IDesignerLink {
 public:
  bool IsRunning(const std::string&) override { return true; }
  bool GetDocumentName(const std::string&, std::string* path) override {
    *path = "/x/Sample.QVP";
    return true;
  }
  bool SaveDocument(const std::string&) override { return true; }
};

class MontageWithDesigner : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both programs run under one settings scope, as a designer and the tool it starts.
    setenv("QV_USER_CONFIG_DIR", (dir / "user").c_str(), 1);
    setenv("QV_MACHINE_CONFIG_DIR", (dir / "machine").c_str(), 1);
    // The designer starts before the program's document exists, so it inherits nothing.
    ASSERT_TRUE(designer.Start([](const qvtest::Child::Context& ctx) {
      plat::ScopedScriptedMessages msgs;
      CQvDesignApp app;
      RunningMontage tools;
      app.SetToolList(&tools);
      int result = 0;
      {
        CQVLayR5Doc doc;
        Driver driver(doc);
        if (!doc.IsRegistered()) return 2;
        if (!driver.RegisterActive(kDriverClassId)) return 3;
        ctx.Ready();
        qvtest::ServeUntilStopped(ctx);
        result = doc.m_vptList.size() > 100 ? 4 : 0;
      }
      app.SetToolList(nullptr);
      return result;
    }));
    ASSERT_TRUE(designer.WaitReady());
    plat::SetProfile("Kelmor Release 5", "QvMontageR5");
    qvtest::CopySamples(dir);
    ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
    GetGlobalVars().SetFolder("Project", project.GetFolder());
    GetGlobalVars().SetFolder("Module", plat::JoinPath(project.GetFolder(), "Photomontage"));
    doc = std::make_unique<CQvMontageR5Doc>(project);
    doc->SetDesignerLink(&link);
    ASSERT_TRUE(doc->OnNewDocument());
    doc->SetTurbineEvent([this](bool move, int32_t n, int32_t e, int32_t no) {
      events.emplace_back(move, n, e, no);
    });
  }
  void TearDown() override {
    doc.reset();
    EXPECT_EQ(designer.Stop(), 0);
    unsetenv("QV_USER_CONFIG_DIR");
    unsetenv("QV_MACHINE_CONFIG_DIR");
  }
  std::string Mirrored() {
    const Variant v = client.GetDocumentInfo(kDriverClassId, kMirrored);
    return v.HasText() ? v.Text() : "(none)";
  }
  void Designer(int32_t code, const std::string& text) {
    ASSERT_TRUE(client.SetDocumentInfo(kDriverClassId, code, Variant::FromString(text)));
  }

  qvtest::ScopedAutomationFolder automation;
  qvtest::Child designer;
  qvtest::TempDir dir;
  CQVProject project;
  ProjectLink link;
  std::unique_ptr<CQvMontageR5Doc> doc;
  CDocAutomation client;
  std::vector<std::tuple<bool, int32_t, int32_t, int32_t>> events;
};

}  // namespace

TEST_F(MontageWithDesigner, TheOpenedRunsViewpointAndTargetReachTheDesignerAndItsTurbineEditsComeBack) {
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(doc->OnOpenDocument(dir / "Sample/Photomontage/SMP01.QVV"));
  const CViewPoint& lane = *doc->GetWireData()->GetViewpointAt(1);
  EXPECT_EQ(Mirrored(), std::to_string(lane.Ident) + ":Lane | 0 locators | 412700,5612900");
  // The designer moves and selects turbines while the program waits for its call.
  Designer(kSendTurbineMove, "2 2 412650 5612600");
  Designer(kSendTurbineSelect, "3");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], std::make_tuple(true, 2, 412650, 5612600));
  EXPECT_EQ(events[1], std::make_tuple(false, 3, 0, 0));
  // A turbine beyond the main layout moves nothing here.
  Designer(kSendTurbineMove, "7 7 400000 5600000");
  EXPECT_EQ(events.size(), 2u);
  std::vector<CHorizonModel::Turbine> turbines;
  std::vector<std::string> files;
  doc->GetTurbines(turbines, files);
  ASSERT_EQ(turbines.size(), 6u);
  EXPECT_EQ(turbines[1].e, 412650);
}

TEST_F(MontageWithDesigner, ViewpointRecordsAsTheDesignerAsksAndAsItIsToldAndCtrlKSilencesBoth) {
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(doc->OnOpenDocument(dir / "Sample/Photomontage/SMP01.QVV"));
  CQvWireData& wire = *doc->GetWireData();
  CViewPoint* second = wire.AddViewpoint();
  second->ViewEasting = 411000, second->ViewNorthing = 5611000;
  second->ViewID = "Ridge Top";
  // Viewpoint 3 of two is "0"; of three, its record numbered 3.
  const auto asked = [&](int32_t n) { return client.GetDocumentInfo(kDriverClassId, 100 + n).Text(); };
  EXPECT_EQ(asked(3), "0");
  CViewPoint* third = wire.AddViewpoint();
  third->ViewEasting = 411500, third->ViewNorthing = 5611500;
  EXPECT_EQ(asked(3), third->Format(3));
  EXPECT_EQ(asked(3).substr(0, 2), "3 ");
  // The two-word name is sent whole and the designer keeps its first word.
  EXPECT_EQ(asked(2).substr(asked(2).size() - 10), " Ridge Top");
  doc->PushToDesigner(&wire, true);
  const std::string mirrored = Mirrored();
  EXPECT_NE(mirrored.find(std::to_string(second->Ident) + ":Ridge "), std::string::npos) << mirrored;
  EXPECT_EQ(mirrored.find("Top"), std::string::npos) << mirrored;
  // Ctrl+K: the designer's edits are not taken, its questions get nothing, and nothing is
  // sent to it.
  doc->SetLinkPermitted(false);
  Designer(kSendTurbineSelect, "4");
  EXPECT_TRUE(events.empty());
  EXPECT_NE(asked(1), wire.GetViewpointAt(1)->Format(1));
  wire.GetViewpointAt(1)->ViewID = "Moved";
  doc->PushToDesigner(&wire, true);
  EXPECT_EQ(Mirrored(), mirrored);
  doc->SetLinkPermitted(true);
  Designer(kSendTurbineSelect, "4");
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(MontageWithDesigner, ViewpointsAddedAndDeletedInThePaneAreAddedAndDeletedInTheDesigner) {
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(doc->IsViewpointsOpen());
  CQvWireData& wire = *doc->GetWireData();
  doc->PushToDesigner(&wire, false);
  const std::string rest = "| 0 locators | 412700,5612900";
  ASSERT_EQ(Mirrored(), "1:Lane " + rest);
  CViewPointDlg pane;
  pane.SetEdited([this](long hint) { doc->OnViewpointEdited(hint); });
  pane.SetNotify([this] { doc->NotifyViewpoint(); });
  pane.SetDeleted([this](int32_t n) { doc->SendViewpointDeleted(n); });
  pane.SetWireData(&wire);
  // Two new ones, numbered on, without names.
  ASSERT_TRUE(pane.OnNewViewpoint());
  ASSERT_TRUE(pane.OnNewViewpoint());
  EXPECT_EQ(Mirrored(), "1:Lane 2: 3: " + rest);
  // The first deleted: the one that follows it becomes current and first, in both.
  wire.SelectViewpoint(1);
  pane.LoadViewpoint();
  ASSERT_TRUE(pane.DeleteCurrentViewpoint());
  EXPECT_EQ(Mirrored(), "2: 3: " + rest);
  // The last deleted: the one before it is current.
  wire.SelectViewpoint(2);
  pane.LoadViewpoint();
  ASSERT_TRUE(pane.DeleteCurrentViewpoint());
  EXPECT_EQ(Mirrored(), "2: " + rest);
  EXPECT_EQ(wire.GetCurrentViewpoint()->Ident, 2);
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts()[0];
}
