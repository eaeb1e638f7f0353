// The 3D program's plan view digitised by mouse clicks in its shown window, on a copy of
// the sample: the line drawn through the clicked pixels, the forest saved where the plan's
// orthographic projection puts the clicks, and points dragged with Ctrl.
#include "foundation/automation/docautomation.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/frame/frame.h"
#include "scene3d/ui/cosginterface.h"
#include "scene3d/ui/objectdialogs.h"
#include "scene3d/ui/qvsceneapp.h"
#include "scene3d/ui/qvsceneframe.h"
#include "scene3d/ui/qvscener5doc.h"
#include "scene3d/ui/qvsceneview.h"
#include "scene3d/data/qvobjectdata.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/sceneobjects.h"
#include "scene3d/engine/scene/cosgdata.h"
#include "scene3d/engine/view/cosgview.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/planmanipulator.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/view/qvviewer.h"
#include "tests/support/designerpeer.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/scene3d/ui/sceneprogram.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Answers the popups and modal dialogs that come up, in order, as a user would.
class Answers {
 public:
  // A menu item chosen by its text; the texts and enabled states of the menu kept.
  void Menu(const std::string& item) { m_Steps.push_back({true, item, {}}); }
  void Dialog(std::function<void(QDialog&)> act) { m_Steps.push_back({false, {}, std::move(act)}); }
  bool Done() const { return m_Steps.empty(); }
  std::vector<std::vector<std::pair<std::string, bool>>> menus;

  Answers() {
    m_Timer.setInterval(20);
    QObject::connect(&m_Timer, &QTimer::timeout, [this] { Step(); });
    m_Timer.start();
  }

 private:
  struct Answer {
    bool menu;
    std::string item;
    std::function<void(QDialog&)> act;
  };
  void Step() {
    if (m_Steps.empty()) return;
    Answer& next = m_Steps.front();
    if (next.menu) {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      std::vector<std::pair<std::string, bool>> items;
      QAction* chosen = nullptr;
      for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        items.emplace_back(a->text().toStdString(), a->isEnabled());
        if (a->text().toStdString() == next.item) chosen = a;
      }
      menus.push_back(items);
      const std::string item = next.item;
      m_Steps.pop_front();
      if (!chosen) {
        ADD_FAILURE() << "no menu item " << item;
        menu->close();
        return;
      }
      menu->setActiveAction(chosen);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(menu, &enter);
      return;
    }
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto act = std::move(next.act);
    m_Steps.pop_front();
    act(*dialog);
  }
  std::deque<Answer> m_Steps;
  QTimer m_Timer;
};

void ClickOk(QDialog& d) { d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

class PlanDigitising : public qvtest::SceneProgramTest {
 protected:
  void SetUp() override {
    SceneProgramTest::SetUp();
    if (HasFatalFailure()) return;
    fs::create_directories(folder + "/Objects/Forests");
  }
};

// The plan's orthographic bounds for the grid, the window and the zoom, as the forest
// outline's test writes them; a window pixel (y down) back to map metres through the
// inverse of glOrtho.
struct PlanInverse {
  double l, r, b, t, eyeX, eyeY, originX, originY;
  int w, h;
  std::array<double, 2> Map(int px, int py) const {
    const double xn = 2.0 * px / w - 1, yn = 2.0 * (h - py) / h - 1;
    const double ex = (xn * (r - l) + (r + l)) / 2, ey = (yn * (t - b) + (t + b)) / 2;
    return {ex + eyeX + originX, ey + eyeY + originY};
  }
  // The grid's extent in window pixels (y down).
  QRect GridRect(COSGInterface& osg) const {
    const QVHeightGrid& grid = osg.GetData()->GetHeightGrid();
    auto px = [&](double x) { return int(std::ceil((x - eyeX - l) / (r - l) * w)); };
    auto py = [&](double y) { return int(std::ceil(h - (y - eyeY - b) / (t - b) * h)); };
    return QRect(QPoint(px(grid.m_xMin), py(grid.m_yMax)), QPoint(px(grid.m_xMax) - 1, py(grid.m_yMin) - 1));
  }
};

PlanInverse InverseOf(COSGInterface& osg, int w, int h) {
  const QVHeightGrid& grid = osg.GetData()->GetHeightGrid();
  PlanManipulator& plan = *osg.GetView()->GetQVViewer()->GetPlanManipulator();
  const double a = (double(w) / h) / ((grid.m_xMax - grid.m_xMin) / (grid.m_yMax - grid.m_yMin));
  const double s = std::max(a, 1.0), s2 = std::max(1 / a, 1.0), zoom = plan.GetZoom();
  const long l0 = long(grid.m_xMin / zoom * s), r0 = long(grid.m_xMax / zoom * s);
  const long b0 = long(grid.m_yMin / zoom * s2), t0 = long(grid.m_yMax / zoom * s2);
  const long cx = (r0 + l0) / 2, cy = (t0 + b0) / 2;
  return {double(l0 - cx), double(r0 - cx), double(b0 - cy), double(t0 - cy), plan.GetEye().x(), plan.GetEye().y(),
          grid.m_originX, grid.m_originY, w, h};
}

bool Near(QRgb p, QRgb want, int tol) {
  return std::abs(qRed(p) - qRed(want)) <= tol && std::abs(qGreen(p) - qGreen(want)) <= tol &&
         std::abs(qBlue(p) - qBlue(want)) <= tol;
}

}  // namespace

TEST_F(PlanDigitising, ClickedForestIsDrawnSavedWhereTheClicksLieAndDraggedWithCtrl) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneFrame& frame = *app.GetMainFrame();
  auto* window = static_cast<QMainWindow*>(app.GetMainWindow());
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  window->resize(760, 600);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // The view bar comes with the run: the view's size settles before the scene is drawn
  // at it (each new size loads the terrain afresh).
  frame.UpdateCommandUI();
  QTest::qWait(100);
  CQvSceneView& view = frame.GetView();
  COSGInterface& osg = *view.GetOSGInterface();
  GUIState& gui = *osg.GetGUIState();
  auto* area = qobject_cast<QAbstractScrollArea*>(view.GetWidget());
  QWidget* surface = area ? area->viewport() : view.GetWidget();
  const int w = view.GetClientRect().Width(), h = view.GetClientRect().Height();
  ASSERT_GE(w, 600);
  ASSERT_GE(h, 400);
  ASSERT_FALSE(osg.Paint(w, h).isNull());
  frame.SwitchPlanView();
  ASSERT_TRUE(gui.m_bPlanView);
  // The turbine symbols are white too: off, so that white is the digitised line's alone.
  gui.m_bPlanTurbines = false;
  view.Redraw();

  // Edit > Forests > Add: a new forest file named through Browse, with its title.
  const std::string newFile = folder + "/Objects/Forests/Clicked.qof";
  plat::ScopedScriptedFileChoice choices;
  choices->QueueAnswer(newFile);
  Answers answers;
  answers.Dialog([](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "New Forest");
    auto* dlg = dynamic_cast<QVObjectFileDlg*>(plat::DialogOfWindow(&d));
    if (!dlg) {
      ADD_FAILURE() << "not the object file dialog";
      d.reject();
      return;
    }
    // The sample's forest file is listed; a new file is the first choice.
    EXPECT_TRUE(dlg->GetDlgItem(QVObjectFileDlg::idExisting)->isVisible());
    dlg->GetDlgButton(QVObjectFileDlg::idBrowse)->click();
    plat::TypeIntoControl(dlg->GetDlgItem(QVObjectFileDlg::idTitle), "Clicked woods");
    ClickOk(d);
  });
  frame.UpdateCommandUI();
  QAction* add = plat::FindCommandAction(window, 32812);
  ASSERT_NE(add, nullptr);
  ASSERT_TRUE(add->isEnabled());
  add->trigger();
  ASSERT_TRUE(answers.Done());
  ASSERT_TRUE(gui.m_bEditPoints);
  EXPECT_EQ(gui.m_DigitiseType, 2004);
  EXPECT_TRUE(gui.m_bPlanForests);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("You can now digitise.", 0), 0u);
  messages->Clear();
  // The cross while digitising.
  EXPECT_TRUE(view.OnSetCursor());
  EXPECT_EQ(surface->cursor().shape(), Qt::CrossCursor);

  // A click on the plan's control panel is the panel's, not a point.
  int panelX = -1, panelY = -1;
  for (int y = h - 1; y > h / 2 && panelX < 0; --y)
    for (int x = 0; x < w && panelX < 0; x += 2)
      if (gui.IsOverControl(x, y)) panelX = x, panelY = y;
  ASSERT_GE(panelX, 0) << "no panel region";
  QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(panelX, panelY));
  EXPECT_TRUE(!gui.m_pNewLine || gui.m_pNewLine->GetNumPoints() == 0);

  // Four clicks on the terrain, each segment over 200 pixels long, clear of the panel.
  const PlanInverse inverse = InverseOf(osg, w, h);
  const QRect terrain = inverse.GridRect(osg).intersected(QRect(0, 0, w, h - 120)).adjusted(30, 30, -30, -30);
  ASSERT_GE(terrain.width(), 260);
  ASSERT_GE(terrain.height(), 240);
  const std::array<QPoint, 4> clicks = {terrain.topLeft(), QPoint(terrain.right(), terrain.top() + 25),
                                        QPoint(terrain.right() - 20, terrain.bottom()),
                                        QPoint(terrain.left() + 15, terrain.bottom() - 20)};
  for (const QPoint& c : clicks) {
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, c);
  }
  ASSERT_NE(gui.m_pNewLine, nullptr);
  ASSERT_EQ(gui.m_pNewLine->GetNumPoints(), 4);
  EXPECT_TRUE(view.IsLineStarted());

  // The line through the clicked pixels in the digitising colour, and not 4 pixels off it.
  const QImage shot = osg.Paint(w, h);
  ASSERT_EQ(shot.size(), QSize(w, h));
  const QRgb white = qRgb(255, 255, 255);
  const QRgb colour = qRgb(gui.m_DigitisationColour >> 24, (gui.m_DigitisationColour >> 16) & 0xFF,
                           (gui.m_DigitisationColour >> 8) & 0xFF);
  EXPECT_EQ(colour, white);
  int onLine = 0, samples = 0, offLine = 0;
  for (int k = 0; k + 1 < 4; ++k) {
    const QPointF a = clicks[k], b = clicks[k + 1];
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    const QPointF normal(-d.y() / len, d.x() / len);
    for (int i = 0; i <= 20; ++i) {
      const QPointF p = a + d * (1.0 / 3 + i / 60.0);
      // A one-pixel line on the pixels' edge is drawn on either side of it.
      bool found = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          found |= Near(shot.pixel(int(std::floor(p.x())) + dx, int(std::floor(p.y())) + dy), colour, 3);
      ++samples;
      onLine += found;
      for (int side : {-1, 1}) {
        const QPointF off = p + normal * (4.0 * side);
        offLine += Near(shot.pixel(int(std::floor(off.x())), int(std::floor(off.y()))), colour, 3);
      }
    }
  }
  EXPECT_EQ(onLine, samples);
  EXPECT_EQ(offLine, 0);

  for (const QPoint& c : clicks) EXPECT_FALSE(gui.IsOverControl(c.x(), c.y()));
  // Close and save, then Exit: the forest goes into the new file, as its own group.
  answers.Menu("&Close and save forest (close polygon)");
  answers.Menu("E&xit and save forests");
  answers.Dialog([](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Save Forests");
    ClickOk(d);
  });
  QTest::mouseClick(surface, Qt::RightButton, Qt::NoModifier, QPoint(w / 2, 200));
  for (int n = 0; n < 200 && !answers.Done(); ++n) QTest::qWait(10);
  ASSERT_TRUE(answers.Done());
  ASSERT_GE(answers.menus.size(), 2u);
  const std::vector<std::pair<std::string, bool>> started = {
      {"&Add forest", false},          {"&Delete last forest", true},
      {"&End and save line", false},   {"&Close and save forest (close polygon)", true},
      {"Zoom in", true},               {"Zoom out", true},
      {"&Properties", false},          {"E&xit and save forests", false}};
  EXPECT_EQ(answers.menus[0], started);
  EXPECT_TRUE(answers.menus[1][0].second);  // a new forest may start
  EXPECT_TRUE(answers.menus[1][7].second);
  EXPECT_FALSE(gui.m_bEditPoints);
  EXPECT_EQ(gui.m_pNewObject, nullptr);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];

  auto reread = [&](std::vector<qv::PointInt>& points) {
    QVObjectData file;
    ASSERT_TRUE(file.OnOpenDocument(newFile));
    EXPECT_EQ(file.Header.Title, "Clicked woods");
    ASSERT_EQ(file.Groups.size(), 1u);
    ASSERT_EQ(file.Groups[0]->GetNumChildren(), 1u);
    auto* forest = dynamic_cast<qv::Forest*>(file.Groups[0]->GetChild(0));
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(forest->GeomType(), 5);
    points = forest->m_points;
  };
  std::vector<qv::PointInt> saved;
  reread(saved);
  ASSERT_EQ(saved.size(), 5u);
  EXPECT_EQ(saved[4], saved[0]);
  for (int k = 0; k < 4; ++k) {
    const auto want = inverse.Map(clicks[k].x(), clicks[k].y());
    EXPECT_NEAR(saved[k].x / 100.0, want[0], 0.01) << k;
    EXPECT_NEAR(saved[k].y / 100.0, want[1], 0.01) << k;
  }
  for (const auto& e : fs::directory_iterator(folder + "/Objects/Forests"))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  std::vector<std::string> files;
  ASSERT_EQ(doc.GetRunData().GetGroupItemNames(2004, files), 2);

  // Ctrl-drag of point 2 moves it to the release point's whole metres; on the closed
  // forest point 0 takes the closing point with it.
  qv::Group* group = doc.GetRunData().GetFileGroup(2004, 1);
  ASSERT_NE(group, nullptr);
  auto* forest = dynamic_cast<qv::Forest*>(group->GetChild(0));
  ASSERT_NE(forest, nullptr);
  auto drag = [&](QPoint from, QPoint to) {
    QTest::mousePress(surface, Qt::LeftButton, Qt::ControlModifier, from);
    EXPECT_TRUE(gui.m_bDragPoint);
    QTest::mouseMove(surface, to);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::ControlModifier, to);
    EXPECT_FALSE(gui.m_bDragPoint);
  };
  const QPoint release2(terrain.right() - 50, terrain.bottom() - 60), release0(terrain.left() + 40, terrain.top() + 50);
  drag(clicks[2], release2);
  EXPECT_EQ(gui.m_pEditItem, forest);
  EXPECT_EQ(gui.m_SelectedPoint, 2);
  const auto at2 = inverse.Map(release2.x(), release2.y());
  EXPECT_EQ(forest->m_points[2], (qv::PointInt{int32_t(std::lround(at2[0])) * 100, int32_t(std::lround(at2[1])) * 100, 0}));
  drag(clicks[0], release0);
  EXPECT_EQ(gui.m_SelectedPoint, 0);
  const auto at0 = inverse.Map(release0.x(), release0.y());
  const qv::PointInt moved0{int32_t(std::lround(at0[0])) * 100, int32_t(std::lround(at0[1])) * 100, 0};
  EXPECT_EQ(forest->m_points[0], moved0);
  EXPECT_EQ(forest->m_points[4], moved0);
  EXPECT_TRUE(doc.AreObjectFilesModified());

  // Exit from editing, then leaving the plan view saves the moved points on Yes.
  answers.Menu("E&xit and save points");
  QTest::mouseClick(surface, Qt::RightButton, Qt::NoModifier, QPoint(w / 2, 200));
  for (int n = 0; n < 200 && !answers.Done(); ++n) QTest::qWait(10);
  ASSERT_TRUE(answers.Done());
  EXPECT_EQ(gui.m_EditType, 0);
  messages->QueueAnswer(plat::IdYes);
  frame.SwitchPlanView();
  EXPECT_FALSE(gui.m_bPlanView);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Save changes to object files (forests, trees, hedges, models)?");
  EXPECT_TRUE(view.EditedTypes().empty());
  reread(saved);
  ASSERT_EQ(saved.size(), 5u);
  EXPECT_EQ(saved[0], moved0);
  EXPECT_EQ(saved[4], moved0);
  EXPECT_EQ(saved[2].x, int32_t(std::lround(at2[0])) * 100);

  // Back in the plan view a click selects the moved point 2 and the Delete key takes it out;
  // Exit, then leaving the plan view on Yes saves the forest without it.
  frame.SwitchPlanView();
  ASSERT_TRUE(gui.m_bPlanView);
  view.Redraw();
  QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, release2);
  ASSERT_EQ(gui.m_pEditItem, forest);
  ASSERT_EQ(gui.m_SelectedPoint, 2);
  messages->Clear();
  EXPECT_TRUE(view.OnKeyDown(plat::VK_DELETE, 1, 0));
  EXPECT_EQ(forest->m_points.size(), 4u);
  answers.Menu("E&xit and save points");
  QTest::mouseClick(surface, Qt::RightButton, Qt::NoModifier, QPoint(w / 2, 200));
  for (int n = 0; n < 200 && !answers.Done(); ++n) QTest::qWait(10);
  ASSERT_TRUE(answers.Done());
  messages->QueueAnswer(plat::IdYes);
  frame.SwitchPlanView();
  EXPECT_FALSE(gui.m_bPlanView);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Save changes to object files (forests, trees, hedges, models)?");
  reread(saved);
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_EQ(saved[0], moved0);
  EXPECT_EQ(saved[3], moved0);
  messages->QueueAnswer(plat::IdNo);
  doc.OnFileClose();
  window->hide();
}
