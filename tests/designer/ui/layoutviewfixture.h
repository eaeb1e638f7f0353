#pragma once
// The layout view on a copy of the sample project, opened as the designer opens it, with
// Layout1 loaded: the drawing and the editing tests share it.
#include "designer/layout/layoutedit.h"
#include "designer/qvdesignapp.h"
#include "designer/toollist.h"
#include "designer/ui/frame/qvdesignuiapp.h"
#include "designer/ui/frame/qvlayframe.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "foundation/automation/docautomation.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/pump.h"
#include "tests/designer/ui/sampleinstall.h"
#include "tests/support/automationchild.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpaths.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

constexpr double kWest = 410000, kNorth = 5616000;  // the sample region's top left

class LayoutViewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    data = qvtest::InstallSampleData(dir.Path());
    folder = data + "/Sample";
    app.m_nSplash = 0;
    ASSERT_TRUE(app.InitInstance({folder + "/Sample.QVP"}));
    frame = app.GetMainFrame();
    ASSERT_TRUE(frame->IsProjectOpen());
    ASSERT_TRUE(Doc().OnOpenDocument(folder + "/Layout1.QVL"));
    View().OnUpdate(nullptr, CQVLayR5Doc::kHintProject, nullptr);
    // What the start left pending (the frame's activation among it) is done, as it is
    // before a planner's first command: a drawing that pumps does not run it halfway.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    messages->Clear();
  }
  void TearDown() override {
    app.ExitInstance();
    GetGlobalVars().SetProjectFolder("");
  }
  CQVLayR5Doc& Doc() const { return frame->GetLayoutDoc(); }
  CQVLayView& View() const { return frame->GetLayoutView(); }

  // The whole region at 1:scale painted into an image, as the window paints.
  QImage Paint(int32_t scale) {
    CQVLayView& v = View();
    v.m_nScale = scale;
    v.UpdateScrollSizes();
    v.ScrollToPosition({0, 0});
    const int side = static_cast<int>(6000 * PerMetre(scale)) + 4;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    plat::PaintGuard guard;  // as the window's paint: drawing that pumps starts no other
    QPainter painter(&image);
    plat::DC dc(&painter);
    v.OnPrepareDC(&dc);
    v.OnDraw(&dc);
    return image;
  }
  // Screen pixels a metre at 1:scale, from the view's resolution.
  double PerMetre(int32_t scale) const { return View().m_nPixPerInch / 25.4 * 1000.0 / scale; }

  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string data, folder;
  plat::ScopedScriptedMessages messages;
  CQvDesignUiApp app;
  CQVLayFrame* frame = nullptr;
};

struct Sent {
  int32_t code;
  plat::Variant value;
};

class RecordingClient : public CDocAutomation {
 public:
  bool SetDocumentInfo(const std::string&, int32_t code, const plat::Variant& v) override {
    sent.push_back({code, v});
    return true;
  }
  plat::Variant GetDocumentInfo(const std::string&, int32_t) override { return plat::Variant::FromString("0"); }
  bool SetDocModified(const std::string&) override { return true; }
  std::vector<Sent> sent;
  std::vector<std::string> Texts(int32_t code) const {
    std::vector<std::string> out;
    for (const Sent& s : sent)
      if (s.code == code) out.push_back(s.value.HasText() ? s.value.Text() : std::to_string(s.value.Int()));
    return out;
  }
};

class StubTools : public CToolList {
 public:
  bool IsToolRunning(int32_t id) override { return running.count(id) > 0; }
  std::set<int32_t> running;
};

// The sample layout on show at 1:50000, with the photomontage program running and its
// calls recorded, and the status bar's panes kept.
class LayoutEditFixture : public LayoutViewFixture {
 protected:
  void SetUp() override {
    LayoutViewFixture::SetUp();
    if (HasFatalFailure()) return;
    auto c = std::make_unique<RecordingClient>();
    client = c.get();
    app.SetAutomationClient(std::move(c));
    tools.running.insert(CQVLayR5Doc::kMontageTool);
    app.SetToolList(&tools);
    frame->Window()->resize(900, 700);
    frame->Window()->show();
    CQVLayView& v = View();
    v.m_setPaneText = [this](int pane, const std::string& text) { panes[pane] = text; };
    Paint(kScale);  // the symbols' extents, which picking and dragging use
    v.ScrollToPosition({0, 0});
    client->sent.clear();
  }
  void TearDown() override {
    app.SetToolList(&frame->GetToolList());
    LayoutViewFixture::TearDown();
  }
  QWidget* Surface() const { return static_cast<QAbstractScrollArea*>(View().GetWidget())->viewport(); }
  plat::Point Device(int32_t e, int32_t n) const {
    const CLogicalPoint q = MapPointToLogical(*View().m_pMapRegion, e, n);
    return View().ClientMapping().LPtoDP(plat::Point{q.x, q.y});
  }
  plat::Point DeviceOf(const CLocation* loc) const { return Device(loc->m_nEasting, loc->m_nNorthing); }
  void Post(QEvent::Type type, plat::Point p, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget* w = Surface();
    QCoreApplication::postEvent(w, new QMouseEvent(type, QPointF(p.x, p.y),
                                                   QPointF(w->mapToGlobal(QPoint(p.x, p.y))), button,
                                                   held, Qt::ShiftModifier));
  }
  static QPoint Q(plat::Point p) { return {p.x, p.y}; }
  // The turbine nearest to position n, worked out here.
  std::pair<int32_t, long> Nearest(int n) const {
    const CLayout* t = View().m_pTurbines;
    double best = 1e300;
    int32_t ident = 0;
    for (int i = 1; i <= t->GetCount(); ++i) {
      if (i == n) continue;
      const double d = std::hypot(t->GetAt(i)->m_nEasting - t->GetAt(n)->m_nEasting,
                                  t->GetAt(i)->m_nNorthing - t->GetAt(n)->m_nNorthing);
      if (d < best) best = d, ident = t->GetAt(i)->m_nIdent;
    }
    return {ident, static_cast<long>(best)};
  }

  static constexpr int32_t kScale = 50000;
  RecordingClient* client = nullptr;
  StubTools tools;
  std::map<int, std::string> panes;
};

}  // namespace qvtest
