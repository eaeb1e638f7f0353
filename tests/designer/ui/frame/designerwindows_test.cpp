// The designer's map and its windows as a planner uses them, on a copy of the sample: a
// layout opened from the menu, the site's heights in the map, the editors and the section,
// grid file contours, the contour settings dialogs, the toolbars between commands, the
// wind rose that leaves the wind data alone, and the exit with the location editor open.
// Expectations are worked out from the sample's own files.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/project/qvprojectexc.h"
#include "datadocs/settings/qvrosedata.h"
#include "designer/layout/layoutedit.h"
#include "designer/mainmenu.h"
#include "designer/ui/frame/qvdesignuiapp.h"
#include "designer/ui/frame/qvlayframe.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "designer/ui/listings/qvlayoutdatadlg.h"
#include "designer/ui/objects/qvlaylocdlg.h"
#include "designer/ui/objects/quickyield.h"
#include "designer/ui/project/qvprojdoc.h"
#include "foundation/files/pathutil.h"
#include "mapview/ui/section/sectiondlg.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/pump.h"
#include "terrain/grids/griddata.h"
#include "terrain/levels/contourcontrol.h"
#include "tests/designer/ui/layoutviewfixture.h"
#include "tests/support/contourpixels.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/ui/contoursheetanswer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace designer_cmd;

constexpr uint32_t kGreen = 0x00C800;  // 0x00BBGGRR
constexpr uint32_t kMagenta = 0xFF00FF;
const QRgb kGreenRgb = qRgb(0, 200, 0);

bool Magentaish(QRgb c) { return qRed(c) > 150 && qBlue(c) > 150 && qGreen(c) < 110; }

// Answers the modal windows that come up, by their titles, for as long as it lives: each
// answer runs once per window shown.
class ModalAnswers {
 public:
  using Answer = std::function<void(QDialog*)>;
  explicit ModalAnswers(std::map<std::string, Answer> answers) : m_answers(std::move(answers)) {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d || d == m_last || !d->isVisible()) return;
      m_last = d;
      const std::string title = d->windowTitle().toStdString();
      seen.push_back(title);
      auto it = m_answers.find(title);
      if (it != m_answers.end())
        it->second(d);
      else
        d->reject();
    });
    m_timer.start();
  }
  std::vector<std::string> seen;

 private:
  std::map<std::string, Answer> m_answers;
  QTimer m_timer;
  QPointer<QDialog> m_last;
};

// Runs the program's own loop for a while, as it runs between commands.
void RunLoop(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

class DesignerWindows : public qvtest::LayoutEditFixture {
 protected:
  // Where a map point shows in a painting of the view.
  QPointF Pixel(double e, double n) const {
    const CLogicalPoint q = MapPointToLogical(*View().m_pMapRegion, static_cast<int32_t>(std::lround(e)),
                                              static_cast<int32_t>(std::lround(n)));
    const plat::Point p = View().ClientMapping().LPtoDP(plat::Point{q.x, q.y});
    return {double(p.x), double(p.y)};
  }
  // The sample's layout as its file holds it.
  std::vector<std::pair<int32_t, int32_t>> FileTurbines() const {
    CQVLayout layout(Doc().GetProject());
    EXPECT_TRUE(layout.OnOpenDocument(folder + "/Layout1.QVL"));
    std::vector<std::pair<int32_t, int32_t>> out;
    if (const CLayout* t = layout.FindLayout("TURBINES"))
      for (int i = 1; i <= t->GetCount(); ++i)
        out.emplace_back(t->GetAt(i)->m_nEasting, t->GetAt(i)->m_nNorthing);
    return out;
  }
  // The site grid's height at a map point, from its file.
  double FileHeight(double e, double n) const {
    CGridData grid;
    EXPECT_TRUE(grid.OpenGrid(Doc().GetSiteGridPath(), {}, CDAFile::modeRead));
    const double v = grid.GetScaledValueAt(e, n);
    grid.CloseGrid();
    return v;
  }
  int GreenAround(const QImage& image, QPointF p, int r) const {
    int n = 0;
    for (int y = int(p.y()) - r; y <= int(p.y()) + r; ++y)
      for (int x = int(p.x()) - r; x <= int(p.x()) + r; ++x)
        if (image.valid(x, y) && image.pixel(x, y) == kGreenRgb) ++n;
    return n;
  }
  std::vector<double> Levels(const CContourControl& cc) const {
    return std::vector<double>(cc.m_pLineLevels.begin(),
                               cc.m_pLineLevels.begin() + cc.m_nLineLevelCount);
  }
  plat::ScopedScriptedFileChoice files;
};

TEST_F(DesignerWindows, FileOpenLayoutDrawsTheLayoutAtOnce) {
  Doc().OnCloseLayout();
  app.m_colTurbine = kGreen;
  const QImage before = Paint(kScale);
  const auto turbines = FileTurbines();
  ASSERT_FALSE(turbines.empty());
  for (const auto& [e, n] : turbines) EXPECT_EQ(GreenAround(before, Pixel(e, n), 12), 0);

  files->QueueAnswer(folder + "/Layout1.QVL");
  frame->RunCommand(kOpenLayout);
  ASSERT_TRUE(Doc().IsLayoutOpen());
  EXPECT_EQ(Doc().GetTitle(), "Layout1.QVL");
  EXPECT_FALSE(Doc().IsModified());
  const QImage after = Paint(kScale);
  for (const auto& [e, n] : turbines)
    EXPECT_GT(GreenAround(after, Pixel(e, n), 12), 0) << e << " " << n;
  // Only the layout's own report of turbines outside the region, if any, is said.
  for (const std::string& t : messages->Texts()) EXPECT_EQ(t.rfind("There are ", 0), 0u) << t;

  // A file that is no layout: its messages, no layout, and no new-layout dialog after it.
  const std::string bad = folder + "/bad.QVL";
  { std::FILE* f = std::fopen(bad.c_str(), "wb"); std::fputs("not a layout\r\n", f); std::fclose(f); }
  ModalAnswers dialogs({});
  files->QueueAnswer(bad);
  frame->RunCommand(kOpenLayout);
  EXPECT_FALSE(Doc().IsLayoutOpen());
  EXPECT_TRUE(dialogs.seen.empty()) << ::testing::PrintToString(dialogs.seen);
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts().back(), "Error opening " + bad);
}

TEST_F(DesignerWindows, TheSiteHeightsReachTheMapTheEditorsTheListingAndTheSection) {
  CQVLayView& v = View();
  const auto turbines = FileTurbines();
  ASSERT_GE(turbines.size(), 2u);
  ASSERT_TRUE(v.HasGridData());
  for (const auto& [e, n] : turbines) EXPECT_NEAR(v.GetValueAt(e, n), FileHeight(e, n), 1e-6);

  // The location editor and Layout Data show the altitude of the grid.
  v.OnEditTurbines();
  v.OnEditLocation();
  v.SelectLocation(1);
  // Whole metres, or hundredths for a grid stored in hundredths (the sample's).
  const double h = FileHeight(turbines[0].first, turbines[0].second);
  const bool whole = v.m_nValueScale >= -1 && v.m_nValueScale <= 1;
  const double altitude = whole ? std::trunc(h + 0.5) : std::trunc(h * 100 + 0.5) / 100;
  ASSERT_GT(altitude, 0);
  EXPECT_DOUBLE_EQ(std::stod(v.m_pLocEditor->GetDlgItemText(CQVLayLocDlg::idAltitude)), altitude);
  CQVLayoutDataDlg data(Doc().GetLayout(), &Doc(), {}, &v, frame->Window());
  data.OnInitDialog();
  QTreeWidget* list = data.List(CQVLayoutDataDlg::idTurbines);
  ASSERT_GT(list->topLevelItemCount(), 0);
  EXPECT_NEAR(list->topLevelItem(0)->text(3).toDouble(), altitude, 0.5);

  // The landscape section between two turbines samples the grid.
  v.m_pSectionDlg->SetSectionLine(turbines[0].first, turbines[0].second, turbines[1].first,
                                  turbines[1].second);
  const CSectionProfile& s = v.m_pSectionDlg->Section();
  ASSERT_GT(s.GetCount(), 1);
  for (int32_t k = 0; k < s.GetCount(); ++k)
    EXPECT_NEAR(s.m_Height[size_t(k)], FileHeight(s.m_X[size_t(k)], s.m_Y[size_t(k)]), 0.05) << k;

  // A turbine added by double click stands on the grid, as tall as the one before it.
  const QPointF at = Pixel(turbines[0].first + 150, turbines[0].second - 120);
  v.OnLButtonDblClk(0, plat::Point{int(at.x()), int(at.y())});
  const CLocation* added = v.m_pTurbines->GetAt(v.m_pTurbines->GetCount());
  ASSERT_EQ(v.m_pTurbines->GetCount(), int(turbines.size()) + 1);
  EXPECT_EQ(added->m_nAltitude, std::lround(std::trunc(FileHeight(added->m_nEasting, added->m_nNorthing) + 0.5)));
  EXPECT_EQ(added->m_nHeight, v.m_pTurbines->GetAt(v.m_pTurbines->GetCount() - 1)->m_nHeight);
}

TEST_F(DesignerWindows, HeightContoursAreDrawnWhereTheSiteGridCrossesALevel) {
  CQVLayView& v = View();
  const qvtest::GridValues grid = qvtest::ReadGridValues(Doc().GetSiteGridPath());
  ASSERT_GT(grid.nc, 1);
  v.m_pContourControl->m_crLineColour = kMagenta;
  v.m_bShowTurbines = v.m_bShowHouses = v.m_bShowAnemometers = 0;
  // On from the start, as the toolbar's switch shows.
  ASSERT_TRUE(frame->IsCommandChecked(kToggleHeightContours));
  const QImage image = Paint(10000);
  const std::vector<double> levels = Levels(*v.m_pContourControl);
  ASSERT_FALSE(levels.empty());
  const auto check = qvtest::CheckContours(
      image, grid, levels, [&](double e, double n) { return Pixel(e, n); }, Magentaish);
  ASSERT_GT(check.crossed, 10);
  EXPECT_GE(check.crossedDrawn, check.crossed * 9 / 10);
  EXPECT_LE(check.quietDrawn, check.quiet / 50);

  // Toggle height contours takes them away.
  frame->RunCommand(kToggleHeightContours);
  const QImage off = Paint(10000);
  EXPECT_EQ(qvtest::CheckContours(off, grid, levels, [&](double e, double n) { return Pixel(e, n); },
                                  Magentaish).crossedDrawn, 0);
}

TEST_F(DesignerWindows, AGridFileOverlayIsDrawnAsItsContours) {
  // The project's own height file, as a planner picks it in Contours > Open Grid File...
  const std::string file = MakeFullPath(folder, Doc().GetProject()->m_heightFiles.empty()
                                                    ? std::string("SampleHill.GTH")
                                                    : Doc().GetProject()->m_heightFiles.front());
  const qvtest::GridValues grid = qvtest::ReadGridValues(file);
  ASSERT_GT(grid.nc, 1) << file;
  View().m_bShowTurbines = View().m_bShowHouses = View().m_bShowAnemometers = 0;
  View().SetHeightContours(false);
  Doc().m_gridOverlay.m_Display.m_crLineColour = kMagenta;
  files->QueueAnswer(file);
  frame->RunCommand(kOpenGridFile);
  ASSERT_TRUE(Doc().HasGridOverlay());
  EXPECT_TRUE(frame->IsCommandChecked(kToggleGridContours));
  const QImage image = Paint(10000);
  const auto check = qvtest::CheckContours(image, grid, Levels(Doc().m_gridOverlay.m_Display),
                                           [&](double e, double n) { return Pixel(e, n); }, Magentaish);
  ASSERT_GT(check.crossed, 10);
  EXPECT_GE(check.crossedDrawn, check.crossed * 9 / 10);
  EXPECT_LE(check.quietDrawn, check.quiet / 50);
}

// Contours > Height Contours... and Grid File Contours... bring up the contour settings;
// shading ticked there shades the site under its lines.
TEST_F(DesignerWindows, TheContourSettingsDialogsComeUpAndWhatTheySwitchOnShows) {
  CQVLayView& v = View();
  v.m_bShowTurbines = v.m_bShowHouses = v.m_bShowAnemometers = 0;
  // The window as it shows, the whole site at 1:50000 (the shading covers what shows).
  auto shown = [&] {
    v.m_nScale = kScale;
    v.UpdateScrollSizes();
    v.ScrollToPosition({0, 0});
    RunLoop(50);
    return Surface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  // The share of pixels inside the site grid that differ between two pictures (the
  // background map shows under the lines, so the shading is what changes them).
  auto changed = [&](const QImage& before, const QImage& after) {
    const qvtest::GridValues g = qvtest::ReadGridValues(Doc().GetSiteGridPath());
    const QPointF a = Pixel(g.x0, g.y0), b = Pixel(g.x0 + (g.nc - 1) * g.dx, g.y0 + (g.nr - 1) * g.dy);
    int all = 0, n = 0;
    for (int y = int(std::min(a.y(), b.y())) + 3; y < int(std::max(a.y(), b.y())) - 3; y += 2)
      for (int x = int(std::min(a.x(), b.x())) + 3; x < int(std::max(a.x(), b.x())) - 3; x += 2) {
        if (!before.valid(x, y) || !after.valid(x, y)) continue;
        ++all;
        n += before.pixel(x, y) != after.pixel(x, y);
      }
    EXPECT_GT(all, 1000);
    return all > 0 ? double(n) / all : 0.0;
  };
  const QImage linesOnly = shown();
  EXPECT_LT(changed(linesOnly, shown()), 0.01);  // a repaint alone changes nothing
  bool ticked = false;
  ModalAnswers dialogs({{"Contour Display", [&](QDialog* d) { ticked = qvtest::TickShadingAndAccept(d); }}});
  frame->RunCommand(kHeightContours);
  ASSERT_EQ(dialogs.seen, std::vector<std::string>{"Contour Display"});
  ASSERT_TRUE(ticked);
  EXPECT_EQ(v.m_bShadeShown, 1);
  EXPECT_EQ(v.m_bContourShown, 1);
  EXPECT_GT(changed(linesOnly, shown()), 0.5);

  files->QueueAnswer(Doc().GetSiteGridPath());
  frame->RunCommand(kOpenGridFile);
  ASSERT_TRUE(Doc().HasGridOverlay());
  frame->RunCommand(kGridFileContours);
  EXPECT_EQ(dialogs.seen, (std::vector<std::string>{"Contour Display", "Contour Display"}));
}

// Counts a window's hide events.
class HideCount : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide) ++hides;
    return false;
  }
  int hides = 0;
};

// View > Always on Top, on and off: the window stays on screen where and as large as it was,
// in its own native window, and the menu's check follows.
TEST_F(DesignerWindows, AlwaysOnTopKeepsTheWindowWhereItIs) {
  QMainWindow* w = frame->Window();
  w->setGeometry(30, 40, 533, 750);
  w->show();
  RunLoop(30);
  const QRect placed = w->geometry();
  const WId native = w->winId();
  HideCount count;
  w->installEventFilter(&count);
  for (const bool on : {true, false}) {
    frame->RunCommand(kAlwaysOnTop);
    RunLoop(30);
    EXPECT_EQ(frame->IsCommandChecked(kAlwaysOnTop), on);
    EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->geometry(), placed);
    EXPECT_EQ(w->winId(), native);
  }
  EXPECT_EQ(count.hides, 0);
}

// Between commands the program's loop brings the toolbars and the side bar up to date:
// a layout opened without a menu enables Save Layout at once.
TEST_F(DesignerWindows, ButtonStatesFollowTheStateBetweenCommands) {
  QAction* save = frame->GetAction(kSaveLayout);
  ASSERT_NE(save, nullptr);
  Doc().OnCloseLayout();
  RunLoop(30);
  EXPECT_FALSE(save->isEnabled());
  ASSERT_TRUE(Doc().OnOpenDocument(folder + "/Layout1.QVL"));
  Doc().SetModifiedFlag(true);
  RunLoop(30);
  EXPECT_TRUE(save->isEnabled());
}

// File > Exit > OK with the location editor on screen: the program's loop ends.
TEST_F(DesignerWindows, ExitWithTheLocationEditorOpenEndsTheProgram) {
  View().OnEditTurbines();
  View().OnEditLocation();
  ASSERT_TRUE(View().m_pLocEditor->HasWindow());
  ASSERT_TRUE(View().m_pLocEditor->GetWindow()->isVisible());
  Doc().SetModifiedFlag(false);
  messages->QueueAnswer(plat::IdOk);  // "Exit Quorvane"
  // The planner chooses Exit once the window has drawn (a drawing refuses commands).
  std::function<void()> exit = [&] {
    if (plat::IsBusy())
      QTimer::singleShot(20, exit);
    else
      frame->RunCommand(kExit);
  };
  QTimer::singleShot(100, exit);
  // A watchdog ends a loop the exit did not end, with another code.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(5000);
  const bool quits = QApplication::quitOnLastWindowClosed();
  QApplication::setQuitOnLastWindowClosed(true);
  const int code = QApplication::exec();
  QApplication::setQuitOnLastWindowClosed(quits);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(View().m_pLocEditor->HasWindow() && View().m_pLocEditor->GetWindow()->isVisible());
}

// Closing a project always writes it, changed or not: what it holds stays as it was.
TEST_F(DesignerWindows, ClosingAProjectAlwaysWritesIt) {
  const std::string path = folder + "/Sample.QVP";
  CQVProject before;
  ASSERT_TRUE(before.OnOpenDocument(path));
  const auto written = std::filesystem::last_write_time(path);
  Doc().SetModifiedFlag(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  frame->RunCommand(kCloseProject);
  ASSERT_FALSE(frame->IsProjectOpen());
  EXPECT_NE(std::filesystem::last_write_time(path), written);
  CQVProject after;
  ASSERT_TRUE(after.OnOpenDocument(path));
  EXPECT_EQ(after.GetAbbreviation(), before.GetAbbreviation());
  EXPECT_EQ(after.GetMapRegion().GetXMin(), before.GetMapRegion().GetXMin());
  EXPECT_DOUBLE_EQ(after.m_dDefaultHeight, before.m_dDefaultHeight);
}

}  // namespace
