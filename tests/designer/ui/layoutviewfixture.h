#pragma once
// The layout view on a copy of the sample project, opened as the designer opens it, with
// Layout1 loaded: the drawing and the editing tests share it.
#include "designer/qvdesignapp.h"
#include "designer/ui/qvdesignuiapp.h"
#include "designer/ui/qvlayframe.h"
#include "designer/ui/qvlayr5doc.h"
#include "designer/ui/qvlayview.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/ui/dc.h"
#include "tests/designer/ui/sampleinstall.h"
#include "tests/support/automationchild.h"
#include "tests/support/tempdir.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>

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

}  // namespace qvtest
