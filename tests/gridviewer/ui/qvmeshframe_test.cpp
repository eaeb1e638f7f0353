// The grid viewer's frame offscreen: a grid opened through the document is loaded and
// shaded by the view, exported through Save As, and the commands follow the document.
#include "gridviewer/ui/qvmeshframe.h"

#include "gridviewer/ui/qvmeshapp.h"
#include "gridviewer/ui/qvmeshgridview.h"
#include "gridviewer/ui/qvmeshr5doc.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/frame.h"
#include "terrain/levels/contourcontrol.h"
#include "foundation/ui/gridview/gridplanedialogs.h"
#include "foundation/ui/progressbar.h"
#include "tests/gridviewer/gridfixture.h"
#include "tests/support/contourpixels.h"
#include "tests/terrain/ui/contoursheetanswer.h"
#include "tests/terrain/ui/modalanswer.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/support/helpmenus.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QStatusBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using qvtest::GridShape;
using qvtest::MakeGrid;

// 11 x 11 heights at 100 m: 10 m in the western columns 0..4, 90 m in 6..10, 50 m between.
std::string StepGrid(const qvtest::TempDir& dir) {
  GridShape shape;
  shape.x0 = 500000;
  shape.y0 = 6000000;
  shape.dx = shape.dy = 100;
  std::vector<std::vector<int16_t>> rows(11, std::vector<int16_t>(11));
  for (auto& row : rows)
    for (int i = 0; i < 11; ++i) row[size_t(i)] = static_cast<int16_t>(i < 5 ? 10 : i > 5 ? 90 : 50);
  return MakeGrid<int16_t>(dir / "step.gth", shape, rows);
}

struct MeshFrame {
  CQvMeshApp app;
  CQvMeshFrame frame{app};
  MeshFrame() {
    frame.Window()->resize(700, 600);
    frame.Window()->show();
    QApplication::processEvents();
  }
  CQvMeshR5Doc& Doc() { return frame.GetDocument(); }
  CQvMeshGridView& View() { return frame.GetView(); }
};

TEST(MeshFrame, OpenShadesTheGridBothSidesOfTheStep) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  MeshFrame f;
  const std::string path = StepGrid(dir);
  ASSERT_TRUE(f.Doc().OnOpenDocument(path));
  EXPECT_EQ(f.Doc().GetTitle(), "step.gth");
  CQvMeshGridView& v = f.View();
  ASSERT_EQ(v.m_bHasGridData, 1);
  ASSERT_TRUE(v.HasRows());

  // Two bands split at 50 m, opaque, no background.
  const uint32_t low = 0xFFFF0000, high = 0xFF0000FF;
  CContourControl& cc = *v.m_pContourControl;
  v.m_bGridShown = v.m_bShadeShown = 1;
  v.m_bContourShown = 0;
  cc.m_bShading = 1;
  cc.m_bOpaque = 1;
  cc.m_nTransparency = 0;
  cc.m_nShadeFlags = 0;
  cc.m_pShadeLevels = {0, 50, 100};
  cc.m_nShadeCount = 3;
  cc.m_ppShadeColours = {low, high, high};
  cc.m_bShadeChanged = 1;
  QWidget* w = v.GetWidget();
  const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);

  // The grid's map rectangle on the screen: the view fits the region, so the western
  // quarter of the grid lies left of the centre and the eastern quarter right of it,
  // both on the centre line.
  const plat::Mapping m = [&] {
    QImage scratch(w->size(), QImage::Format_RGB32);
    QPainter painter(&scratch);
    plat::DC dc(&painter);
    v.OnPrepareDC(&dc, nullptr);
    return dc.Map();
  }();
  const MapRect lr = v.m_GridRegion.GetLogicalExtent();
  const plat::Point a = m.LPtoDP(plat::Point{lr.left, lr.top});
  const plat::Point b = m.LPtoDP(plat::Point{lr.right, lr.bottom});
  const int midY = (a.y + b.y) / 2;
  // Columns 0..4 hold 10 m (band 0) up to x = 4 of 10 cells; 6..10 hold 90 m from x = 6.
  // The probes sit between the 200 m grid lines the map view draws over the shading.
  const int west = a.x + (b.x - a.x) * 3 / 20, east = a.x + (b.x - a.x) * 17 / 20;
  EXPECT_EQ(image.pixel(west, midY) | 0xFF000000, QColor(0xFF, 0, 0).rgb())
      << std::hex << image.pixel(west, midY);
  EXPECT_EQ(image.pixel(east, midY) | 0xFF000000, QColor(0, 0, 0xFF).rgb())
      << std::hex << image.pixel(east, midY);
  EXPECT_TRUE(messages->Texts().empty());
}

// The window's status bar is the progress bar the grid loading and the shaded drawing look
// for: opening the grid shows "Loading:" and its rows' share, drawing it shaded by classes
// "Drawing:", each beside the message and put away at the end. The control's painting
// waits for the event loop: painted at once, it painted the view, which loaded the grid
// again inside its load.
TEST(MeshFrame, LoadingAndShadingShowTheirProgressInTheStatusBar) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  MeshFrame f;
  f.frame.Window()->activateWindow();
  auto* bar = dynamic_cast<CProgressBar*>(f.frame.Window()->statusBar());
  ASSERT_NE(bar, nullptr);
  // The control is made by the first start; one made here is the one the program uses.
  bar->Start("", 100);
  bar->End();
  QProgressBar* control = bar->GetProgressCtrl();
  ASSERT_NE(control, nullptr);
  struct Seen {
    std::string text;
    int value;
    bool shown;
  };
  std::vector<Seen> seen;
  QObject::connect(control, &QProgressBar::valueChanged, [&](int value) {
    seen.push_back({f.frame.Frame().GetPaneText(0), value, control->isVisible()});
  });
  ASSERT_TRUE(f.Doc().OnOpenDocument(StepGrid(dir)));
  const auto count = [&](const char* text) {
    return std::count_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.text == text && s.shown; });
  };
  EXPECT_GE(count("Loading:"), 11);  // a step a row
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().value, 100);
  EXPECT_FALSE(control->isVisible());
  EXPECT_EQ(f.frame.Frame().GetPaneText(0), "");

  seen.clear();
  CQvMeshGridView& v = f.View();
  CContourControl& cc = *v.m_pContourControl;
  v.m_bGridShown = v.m_bShadeShown = 1;
  cc.m_bShading = 1;
  // Class boundaries: the shading goes band by band, with its progress.
  cc.m_bLogarithmic = cc.m_bRoughnessBoundaries = 1;
  cc.m_pShadeLevels = {0, 50, 100};
  cc.m_nShadeCount = 3;
  cc.m_ppShadeColours = {0xFFFF0000, 0xFF0000FF, 0xFF0000FF};
  cc.m_bShadeChanged = 1;
  v.GetWidget()->grab();
  EXPECT_GE(count("Drawing:"), 1);
  EXPECT_FALSE(control->isVisible());
  EXPECT_EQ(f.frame.Frame().GetPaneText(0), "");
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(MeshFrame, SaveAsExportsAndRemembersTheFormat) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice choices;
  MeshFrame f;
  ASSERT_TRUE(f.Doc().OnOpenDocument(StepGrid(dir)));
  choices->QueueAnswer(dir / "out.", 2);
  f.Doc().OnFileSaveAs();
  EXPECT_TRUE(std::filesystem::exists(dir / "out.GRD"));
  EXPECT_EQ(qvtest::ReadAll(dir / "out.GRD").substr(0, 6), "DSAA\r\n");
  choices->QueueAnswer(std::nullopt);
  f.Doc().OnFileSaveAs();
  ASSERT_EQ(choices->Requests().size(), 2u);
  EXPECT_EQ(choices->Requests()[1].filterIndex, 2);
  EXPECT_EQ(messages->Texts().size(), 1u);  // the export's note, once
  // The view still shows the grid.
  EXPECT_TRUE(f.View().HasRows());
}

TEST(MeshFrame, AFailedOpenLeavesNothingOpen) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  MeshFrame f;
  EXPECT_FALSE(f.Doc().OnOpenDocument(dir.Write("bad.gth", "no grid")));
  EXPECT_FALSE(f.Doc().IsGridOpen());
  EXPECT_EQ(f.View().m_bHasGridData, 0);
  EXPECT_EQ(messages->Texts().size(), 1u);
}

// The sample's terrain as a planner opens it: its contour lines lie where the grid
// crosses a level; View > Contours... with shading ticked shades it under them.
TEST(MeshFrame, TheSampleTerrainShowsAsItsContoursAndShadesWhenAsked) {
  plat::ScopedScriptedMessages messages;
  MeshFrame f;
  const std::string path = std::string(QV_SAMPLES_DIR) + "/Sample/SampleHill.GTH";
  const qvtest::GridValues grid = qvtest::ReadGridValues(path);
  ASSERT_GT(grid.nc, 1);
  CQvMeshGridView& v = f.View();
  v.m_pContourControl->m_crLineColour = 0xFF00FF;  // magenta
  ASSERT_TRUE(f.Doc().OnOpenDocument(path));
  ASSERT_TRUE(v.HasRows());
  QWidget* port = static_cast<QAbstractScrollArea*>(v.GetWidget())->viewport();
  const plat::Mapping m = [&] {
    QImage scratch(port->size(), QImage::Format_RGB32);
    QPainter painter(&scratch);
    plat::DC dc(&painter);
    v.OnPrepareDC(&dc, nullptr);
    return dc.Map();
  }();
  auto toPixel = [&](double e, double n) {
    // Map metres to the region's logical units, as the view draws the grid.
    const CMapRegion& r = *v.m_pMapRegion;
    double x = (e * 100.0 - r.GetOriginXCM()) / (r.GetMetresPerUnit() * 100.0);
    double y = (n * 100.0 - r.GetOriginYCM()) / (r.GetMetresPerUnit() * 100.0);
    m.LPtoDP(x, y);
    return QPointF(x, y);
  };
  auto magenta = [](QRgb c) { return qRed(c) > 150 && qBlue(c) > 150 && qGreen(c) < 110; };
  const CContourControl& cc = *v.m_pContourControl;
  const std::vector<double> levels(cc.m_pLineLevels.begin(),
                                   cc.m_pLineLevels.begin() + cc.m_nLineLevelCount);
  ASSERT_FALSE(levels.empty());
  const QImage lines = port->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const auto check = qvtest::CheckContours(lines, grid, levels, toPixel, magenta);
  ASSERT_GT(check.crossed, 10);
  EXPECT_GE(check.crossedDrawn, check.crossed * 9 / 10);
  EXPECT_LE(check.quietDrawn, check.quiet / 50);

  // Shading ticked in View > Contours...: the cells between the lines take colour.
  InstallMapWindowDialogs();
  bool answered = false;
  qvtest::WhenModal([&](QWidget* w) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Contour Display");
    answered = qvtest::TickShadingAndAccept(w);
  });
  f.frame.UpdateCommandUI();
  QAction* contours = f.frame.Command(CQvMeshFrame::ID_CONTOURS);
  ASSERT_NE(contours, nullptr);
  ASSERT_TRUE(contours->isEnabled());
  contours->trigger();
  ASSERT_TRUE(answered);
  EXPECT_EQ(v.m_bShadeShown, 1);
  EXPECT_EQ(v.m_bContourShown, 1);
  const QImage shaded = port->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPointF a = toPixel(grid.x0, grid.y0), b = toPixel(grid.x0 + (grid.nc - 1) * grid.dx,
                                                           grid.y0 + (grid.nr - 1) * grid.dy);
  int inside = 0, coloured = 0;
  for (int y = int(std::min(a.y(), b.y())) + 2; y < int(std::max(a.y(), b.y())) - 2; y += 3)
    for (int x = int(std::min(a.x(), b.x())) + 2; x < int(std::max(a.x(), b.x())) - 2; x += 3) {
      if (!shaded.valid(x, y)) continue;
      ++inside;
      coloured += shaded.pixel(x, y) != qRgb(255, 255, 255) && lines.pixel(x, y) == qRgb(255, 255, 255);
    }
  ASSERT_GT(inside, 100);
  EXPECT_GT(coloured, inside / 2);
}

}  // namespace

// The help names every command of the menus as the menus show it.
TEST(MeshFrame, TheHelpNamesEveryMenuCommand) {
  MeshFrame f;
  qvtest::ExpectMenusInHelp("qvmesh", f.frame.Window());
}
