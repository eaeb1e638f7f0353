// The layout document and a photomontage program in another process, over the real
// transport: the peer answers viewpoint questions and calls the designer back while the
// designer waits for its own call to return.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvprojectexc.h"
#include "designer/mainmenu.h"
#include "designer/qvdesignapp.h"
#include "designer/toollist.h"
#include "designer/ui/blocks/qvaddblockdlg.h"
#include "designer/ui/frame/qvdesignuiapp.h"
#include "designer/ui/frame/qvlayframe.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "foundation/automation/docautomation.h"
#include "foundation/automation/docautomationserver.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "tests/designer/ui/sampleinstall.h"
#include "tests/support/automationchild.h"
#include "tests/support/childprocess.h"
#include "tests/support/qtapp.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// A peer process's body: a Peer document registered as the montage program's, served
// until the test stops it; 2 when it cannot register.
template <class Peer, class... Args>
std::function<int(const qvtest::Child::Context&)> MontageServer(Args... args) {
  return [=](const qvtest::Child::Context& ctx) {
    Peer doc(args...);
    if (!doc.RegisterActive(CQVLayR5Doc::kMontageClassId)) return 2;
    ctx.Ready();
    qvtest::ServeUntilStopped(ctx);
    return 0;
  };
}

class RunningMontage : public CToolList {
 public:
  bool IsToolRunning(int32_t id) override { return id == CQVLayR5Doc::kMontageTool; }
};

TEST(LayoutPeer, ViewpointQuestionsAndACallBackWhileTheDesignerWaits) {
  qvtest::ScopedAutomationFolder automation;
  // The peer starts before the designer's document exists, so it inherits nothing of it.
  qvtest::Child peer;
  ASSERT_TRUE(peer.Start(MontageServer<MontagePeer>()));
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

// The photomontage program as a block of turbines reaches it: every add report is kept
// with the size the layout file had when it came, and handed back on request.
class BlockMontagePeer : public CDocAutomationServer {
 public:
  static constexpr int32_t kReportsQuery = 999999;
  explicit BlockMontagePeer(std::string layoutPath) : m_path(std::move(layoutPath)) {}

 protected:
  bool IsDocActive() override { return true; }
  bool IsDocModified() override { return false; }
  void SetDocModified() override {}
  Variant GetDocumentName() override { return Variant::NullString(); }
  void SaveDocument() override {}
  Variant GetDocumentInfo(int32_t code) override {
    return Variant::FromString(code == kReportsQuery ? m_reports : std::string("0"));
  }
  void SetDocumentInfo(int32_t code, const Variant& value) override {
    if (code != DTM_TURBINE_ADD) return;
    std::error_code ec;
    const auto size = std::filesystem::file_size(m_path, ec);
    m_reports += value.Text() + "@" + std::to_string(ec ? 0 : size) + "\n";
  }

 private:
  std::string m_path;
  std::string m_reports;
};

void PostMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
  QCoreApplication::postEvent(w, new QMouseEvent(type, QPointF(p), QPointF(w->mapToGlobal(p)), button,
                                                 held, Qt::NoModifier));
}

// Places the block, drags it by (40, 30) pixels, turns it 30 degrees clockwise by a corner
// and confirms it through its menu; then checks the turbines, the reports and the file.
void PlaceDragTurnAndConfirm(CQVLayFrame& frame, const std::string& layoutPath) {
  using namespace designer_cmd;
  CQVLayView& v = frame.GetLayoutView();
  CQVLayR5Doc& doc = frame.GetLayoutDoc();
  frame.Window()->resize(900, 700);
  frame.Window()->show();
  v.m_nScale = 50000;
  v.UpdateScrollSizes();
  v.ScrollToPosition({0, 0});
  QWidget* surface = static_cast<QAbstractScrollArea*>(v.GetWidget())->viewport();
  const double perMetre = v.m_nPixPerInch / 25.4 * 1000.0 / 50000;
  CLayout* turbines = v.m_pTurbines;
  ASSERT_NE(turbines, nullptr);
  const int before = turbines->GetCount();
  const int32_t highest = turbines->GetHighestIdent();

  v.m_runAddBlockDialog = [](CQVAddBlockDlg& d) {
    d.m_nMode = 1;
    d.m_nGenerate = 0;
    d.m_nRows = 3;
    d.m_nPerRow = 4;
    d.m_nRowSpacing = 300;
    d.m_nTurbineSpacing = 250;
    d.m_fDirection = 0;
    return d.Check().message == nullptr;
  };
  frame.RunCommand(kAddBlock);
  ASSERT_EQ(v.m_bAddBlock, 1);
  CQVAddBlock& block = v.m_AddBlock;
  const plat::Mapping m = v.ClientMapping();
  auto device = [&](plat::Point logical) {
    const plat::Point d = m.LPtoDP(logical);
    return QPoint(d.x, d.y);
  };
  const CMapRegion& region = *v.m_pMapRegion;
  const double ce = (region.GetXMin() + region.GetXMax()) / 2.0;
  const double cn = (region.GetYMin() + region.GetYMax()) / 2.0;

  // Dragged from inside.
  const QPoint from = device(block.GetHandlePoint(8)), to = from + QPoint(40, 30);
  ASSERT_EQ(block.HitTest(m.DPtoLP(plat::Point{from.x(), from.y()})), 8);
  PostMouse(surface, QEvent::MouseMove, from + QPoint(20, 15), Qt::NoButton, Qt::LeftButton);
  PostMouse(surface, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  PostMouse(surface, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  v.OnLButtonDown(plat::MK_LBUTTON, {from.x(), from.y()});
  const double movedE = ce + 40 / perMetre, movedN = cn - 30 / perMetre;

  // Turned by corner 0, swept clockwise on the screen about the centre.
  const QPoint centre = device(block.GetHandlePoint(8)), corner = device(block.GetHandlePoint(0));
  ASSERT_EQ(block.HitTest(m.DPtoLP(plat::Point{corner.x(), corner.y()})), 0);
  const double dx = corner.x() - centre.x(), dy = corner.y() - centre.y();
  const double turn = 30 * 3.14159265358979323846 / 180;
  auto swept = [&](double a) {
    return QPoint(static_cast<int>(std::lround(centre.x() + dx * std::cos(a) - dy * std::sin(a))),
                  static_cast<int>(std::lround(centre.y() + dx * std::sin(a) + dy * std::cos(a))));
  };
  for (int k = 1; k <= 6; ++k) PostMouse(surface, QEvent::MouseMove, swept(turn * k / 6), Qt::NoButton, Qt::LeftButton);
  PostMouse(surface, QEvent::MouseButtonRelease, swept(turn), Qt::LeftButton, Qt::NoButton);
  v.OnLButtonDown(plat::MK_LBUTTON, {corner.x(), corner.y()});

  // Confirmed through the block's menu.
  v.m_runBlockMenu = [](plat::Point) { return kBlockOK; };
  v.OnRButtonDown(plat::MK_RBUTTON, {centre.x(), centre.y()});
  ASSERT_EQ(v.m_bAddBlock, 0);
  ASSERT_EQ(turbines->GetCount(), before + 12);

  // Rows of four 250 m apart running 30 degrees east of north, rows 300 m apart on their
  // right, about the dragged centre; identifiers after the highest.
  double sumE = 0, sumN = 0;
  for (int i = 1; i <= 12; ++i) {
    const CLocation* t = turbines->GetAt(before + i);
    EXPECT_EQ(t->m_nIdent, highest + i);
    sumE += t->m_nEasting;
    sumN += t->m_nNorthing;
  }
  const double unit = 1 / perMetre;  // a pixel in metres: what the mouse can place
  EXPECT_NEAR(sumE / 12, movedE, 2 * unit);
  EXPECT_NEAR(sumN / 12, movedN, 2 * unit);
  for (int r = 0; r < 3; ++r)
    for (int t = 1; t < 4; ++t) {
      const CLocation* a = turbines->GetAt(before + r * 4 + t);
      const CLocation* b = turbines->GetAt(before + r * 4 + t + 1);
      const double de = b->m_nEasting - a->m_nEasting, dn = b->m_nNorthing - a->m_nNorthing;
      EXPECT_NEAR(std::hypot(de, dn), 250, 1.5 * unit);
      EXPECT_NEAR(std::atan2(de, dn) * 180 / 3.14159265358979323846, 30, 3);
    }
  const CLocation* first = turbines->GetAt(before + 1);
  const CLocation* nextRow = turbines->GetAt(before + 5);
  const double re = nextRow->m_nEasting - first->m_nEasting, rn = nextRow->m_nNorthing - first->m_nNorthing;
  EXPECT_NEAR(std::hypot(re, rn), 300, 1.5 * unit);
  EXPECT_NEAR(std::atan2(re, rn) * 180 / 3.14159265358979323846, 120, 3);

  // Twelve reports in row order, the layout file saved and grown before each.
  CDocAutomation client;
  const Variant answer = client.GetDocumentInfo(CQVLayR5Doc::kMontageClassId, BlockMontagePeer::kReportsQuery);
  ASSERT_TRUE(answer.HasText());
  std::istringstream lines(answer.Text());
  std::vector<std::string> reports;
  std::vector<long long> sizes;
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.rfind('@');
    reports.push_back(line.substr(0, at));
    sizes.push_back(std::stoll(line.substr(at + 1)));
  }
  ASSERT_EQ(reports.size(), 12u);
  for (int i = 1; i <= 12; ++i) {
    const CLocation* t = turbines->GetAt(before + i);
    EXPECT_EQ(reports[static_cast<size_t>(i - 1)],
              std::to_string(before + i) + " " + std::to_string(highest + i) + " " +
                  std::to_string(t->m_nEasting) + " " + std::to_string(t->m_nNorthing));
    if (i > 1) EXPECT_GT(sizes[static_cast<size_t>(i - 1)], sizes[static_cast<size_t>(i - 2)]);
  }
  CQVLayout read(doc.GetProject());
  ASSERT_TRUE(read.OnOpenDocument(layoutPath));
  const CLayout* stored = read.FindLayout("TURBINES");
  ASSERT_NE(stored, nullptr);
  ASSERT_EQ(stored->GetCount(), before + 12);
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(stored->GetAt(before + i)->m_nEasting, turbines->GetAt(before + i)->m_nEasting);
    EXPECT_EQ(stored->GetAt(before + i)->m_nNorthing, turbines->GetAt(before + i)->m_nNorthing);
  }
}

TEST(LayoutPeer, ABlockPlacedDraggedTurnedAndConfirmedAddsTwelveTurbinesEachReportedAndSaved) {
  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  const std::string folder = qvtest::InstallSampleData(dir.Path()) + "/Sample";
  const std::string layoutPath = folder + "/Layout1.QVL";
  // The peer starts before the designer's documents exist, so it inherits none of them.
  qvtest::Child peer;
  ASSERT_TRUE(peer.Start(MontageServer<BlockMontagePeer>(layoutPath)));
  ASSERT_TRUE(peer.WaitReady());
  {
    plat::ScopedScriptedMessages msgs;
    CQvDesignUiApp app;
    app.m_nSplash = 0;
    ASSERT_TRUE(app.InitInstance({folder + "/Sample.QVP"}));
    msgs->Clear();
    CQVLayFrame* frame = app.GetMainFrame();
    RunningMontage tools;
    app.SetToolList(&tools);
    if (frame->GetLayoutDoc().OnOpenDocument(layoutPath)) {
      frame->GetLayoutView().OnUpdate(nullptr, CQVLayR5Doc::kHintProject, nullptr);
      PlaceDragTurnAndConfirm(*frame, layoutPath);
    } else {
      ADD_FAILURE() << "Layout1 did not open";
    }
    // The new turbines have no turbine file yet, which every save of the layout points out.
    for (const std::string& text : msgs->Texts())
      EXPECT_EQ(text.rfind("There are a total of ", 0), 0u) << text;
    app.SetToolList(&frame->GetToolList());
    app.ExitInstance();
    GetGlobalVars().SetProjectFolder("");
  }
  EXPECT_EQ(peer.Stop(), 0);
}

}  // namespace
