// The layout document and a photomontage program in another process, over the real
// transport: the peer answers viewpoint questions and calls the designer back while the
// designer waits for its own call to return.
#include "designer/qvdesignapp.h"
#include "designer/toollist.h"
#include "designer/ui/qvlayr5doc.h"
#include "foundation/docautomation.h"
#include "foundation/docautomationserver.h"
#include "platform/messagebox.h"
#include "tests/support/automationchild.h"
#include "tests/support/childprocess.h"
#include "tests/support/qtapp.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using plat::Variant;

std::string Record(int n, int ident, int east, int north, const char* name) {
  return std::to_string(n) + " " + std::to_string(ident) + " " + std::to_string(east) + " " +
         std::to_string(north) + " 0 0 0 1.500 40.000 90.000 0.000 0.000 0 80.000 90.000 " + name;
}

// The photomontage program's document as far as the designer reaches it.
class MontagePeer : public CDocAutomationServer {
 protected:
  bool IsDocActive() override { return true; }
  bool IsDocModified() override { return false; }
  void SetDocModified() override {}
  Variant GetDocumentName() override { return Variant::NullString(); }
  void SaveDocument() override {}
  Variant GetDocumentInfo(int32_t code) override {
    const int32_t n = code - DQM_VIEWPOINT;
    if (n == 1) return Variant::FromString(Record(1, 11, 100, 200, "North"));
    if (n == 2) return Variant::FromString(Record(2, 12, 300, 400, "South"));
    return Variant::FromString("0");
  }
  void SetDocumentInfo(int32_t code, const Variant& value) override {
    // A viewpoint added in the designer: the program sends its full record back at once,
    // and asks which layout is open, while the designer still waits for this call.
    if (code != DTM_VIEWPOINT_ADD || value.Text() != "3 13 900 950") return;
    CDocAutomation designer;
    designer.SetDocumentInfo(CQVLayR5Doc::kClassId, MTD_VIEWPOINT_ADD,
                             Variant::FromString(Record(3, 13, 900, 950, "Ridge")));
    designer.SetDocumentInfo(CQVLayR5Doc::kClassId, MTD_LOCATOR,
                             Variant::FromString("1 5 120 130 Car"));
  }
};

class RunningMontage : public CToolList {
 public:
  bool IsToolRunning(int32_t id) override { return id == CQVLayR5Doc::kMontageTool; }
};

TEST(LayoutPeer, ViewpointQuestionsAndACallBackWhileTheDesignerWaits) {
  qvtest::ScopedAutomationFolder automation;
  // The peer starts before the designer's document exists, so it inherits nothing of it.
  qvtest::Child peer;
  ASSERT_TRUE(peer.Start([](const qvtest::Child::Context& ctx) {
    MontagePeer doc;
    if (!doc.RegisterActive(CQVLayR5Doc::kMontageClassId)) return 2;
    ctx.Ready();
    qvtest::ServeUntilStopped(ctx);
    return 0;
  }));
  ASSERT_TRUE(peer.WaitReady());

  plat::ScopedScriptedMessages msgs;
  CQvDesignApp app;
  RunningMontage tools;
  app.SetToolList(&tools);
  {
    CQVLayR5Doc doc;
    ASSERT_TRUE(doc.IsRegistered());
    doc.m_vptLayout.AddLocation(100, 200, 11);
    doc.m_vptLayout.AddLocation(300, 400, 12);
    doc.ReloadViewpoints();
    ASSERT_EQ(doc.m_vptList.size(), 2u);
    EXPECT_EQ(doc.m_vptList[0]->ViewID, "North");
    EXPECT_EQ(doc.m_vptList[1]->ViewNorthing, 400);
    EXPECT_EQ(doc.GetViewpointRecord(7), "0");

    doc.SendLayoutInfo(DIA_ADD, DIK_VIEWPOINT, 3, 13, 900, 950);
    // Both call-backs were served before the send returned.
    ASSERT_EQ(doc.m_vptLayout.GetCount(), 3);
    ASSERT_EQ(doc.m_vptList.size(), 3u);
    EXPECT_EQ(doc.m_vptList[2]->ViewID, "Ridge");
    EXPECT_EQ(doc.m_vptLayout.GetLocationLabel(3), "Ridge");
    ASSERT_EQ(doc.m_locLayout.GetCount(), 1);
    EXPECT_EQ(doc.m_locLayout.GetLocationLabel(1), "Car");
    EXPECT_TRUE(msgs->Texts().empty());
  }
  app.SetToolList(nullptr);
  EXPECT_EQ(peer.Stop(), 0);
}

}  // namespace
