// The 3D program's start-up, frame and document against a process in the designer's
// place, on a copy of the sample project.
#include "scene3d/ui/qvsceneapp.h"

#include "foundation/automation/docautomation.h"
#include "foundation/globalvars.h"
#include "foundation/ui/qvnewdialog.h"
#include "scene3d/ui/scenebars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/ui/frame/frame.h"
#include "scene3d/data/distang.h"
#include "scene3d/data/qvscenedata.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "scene3d/ui/qvsceneeditsheet.h"
#include "scene3d/ui/qvsceneframe.h"
#include "scene3d/ui/qvsceneview.h"
#include "scene3d/ui/qvscener5doc.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/engine/animation/animationplay.h"
#include "scene3d/engine/animation/avifile.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/view/viewmanipulator.h"
#include "platform/ui/frame/pump.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/ui/dialogs/dialog.h"
#include "scene3d/data/viewpoints.h"
#include "scene3d/data/objectediting.h"
#include "mapdata/objects/group.h"
#include "tests/support/designerpeer.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/scene3d/ui/sceneprogram.h"

#include <QMainWindow>
#include "scene3d/ui/cosginterface.h"
#include "scene3d/ui/objectdialogs.h"
#include "scene3d/engine/view/cosgview.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/qvviewer.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <osg/Camera>
#include <osgGA/GUIEventHandler>
#include <osgViewer/Viewer>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class SceneProgram : public qvtest::SceneProgramTest {
 protected:
  void TearDown() override {
    SceneProgramTest::TearDown();
    std::error_code ec;
    fs::permissions(run, fs::perms::owner_write, fs::perm_options::add, ec);
  }
  // No write bit anywhere, which the run's writer honours even for root.
  void MakeRunReadOnly() {
    fs::permissions(run, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
};

}  // namespace

TEST_F(SceneProgram, StartsQuietlyOnTheSampleAndOpensItsRunForTheOtherPrograms) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  qv::GlobalVars& g = GetGlobalVars();
  // Terrain and Objects beside the 3D folder; the codecs in the data folder.
  EXPECT_EQ(g.GetFolder("Module"), plat::JoinPath(folder, "Quorvane3D"));
  EXPECT_EQ(g.GetFolder("Terrain"), plat::JoinPath(folder, "Terrain"));
  EXPECT_EQ(g.GetFolder("Models"), plat::JoinPath(folder, "Objects/Models"));
  EXPECT_EQ(g.GetFolder("Photomontage"), plat::JoinPath(folder, "Photomontage"));
  EXPECT_EQ(g.GetFolder("Codecs"), plat::JoinPath(dir / "data", "Profile/Codecs"));
  for (const char* f : {"Objects/Forests", "Objects/Trees", "Objects/Hedges", "Objects/Models"})
    EXPECT_TRUE(fs::is_directory(folder + "/" + f)) << f;
  EXPECT_TRUE(fs::is_directory(dir / "data/Profile/Codecs"));

  CQvSceneR5Doc& doc = *app.GetDocument();
  EXPECT_FALSE(doc.IsRunLoaded());
  CDocAutomation client;
  std::string name = "x";
  EXPECT_FALSE(client.GetDocumentName(CQvSceneR5Doc::kClassId, &name) && !name.empty());
  ASSERT_TRUE(doc.OnOpenDocument(run));
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  app.GetMainFrame()->UpdateTitle();
  EXPECT_EQ(app.GetMainWindow()->windowTitle().toStdString(), "Quorvane 3D - 3SMP001.qv3");
  ASSERT_TRUE(client.GetDocumentName(CQvSceneR5Doc::kClassId, &name));
  EXPECT_EQ(name, run);
  EXPECT_DOUBLE_EQ(doc.GetRunData().m_dLatitude, doc.GetProject().m_dLatitude);
  ASSERT_TRUE(doc.OnFileClose());
  EXPECT_FALSE(doc.IsRunLoaded());
  EXPECT_EQ(doc.GetTitle(), "");

  // The about box names the OpenGL version measured at start-up, to three places.
  ASSERT_GT(app.GetOpenGLVersion(), 1.0f);
  messages->Clear();
  app.OnAppAbout();
  ASSERT_EQ(messages->Texts().size(), 1u);
  char version[16];
  std::snprintf(version, sizeof version, "%.3f", static_cast<double>(app.GetOpenGLVersion()));
  EXPECT_EQ(messages->Texts()[0], std::string("Quorvane 3D version 5.1.1.2\n\n"
                                              "OpenGL version used on graphics card = ") + version);
}

// The application's opening of a chosen file, as File > Open and the recent files reach it.
class OpeningSceneApp : public CQvSceneApp {
 public:
  using CQvSceneApp::OpenDocumentFile;
};

// A run from outside the project folder is asked about before the open run closes: Cancel
// keeps the open run as it was, OK opens the other one, asked once.
TEST_F(SceneProgram, AFileFromOutsideTheProjectIsAskedAboutBeforeTheOpenRunCloses) {
  OpeningSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(app.OpenDocumentFile(run));
  ASSERT_TRUE(doc.IsRunLoaded());
  const std::string outside = dir / "elsewhere/3OUT.qv3";
  fs::create_directories(dir / "elsewhere");
  fs::copy_file(run, outside);
  const std::string question = outside + "\n\nis not from the project folder - Continue?";

  const struct {
    plat::Answer answer;
    bool opened;
    std::string path, title;
  } cases[] = {{plat::IdCancel, false, run, "3SMP001.qv3"}, {plat::IdOk, true, outside, "3OUT.qv3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    messages->Clear();
    messages->QueueAnswer(c.answer);
    EXPECT_EQ(app.OpenDocumentFile(outside), c.opened);
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{question});
    EXPECT_TRUE(doc.IsRunLoaded());
    EXPECT_EQ(doc.GetPathName(), c.path);
    EXPECT_EQ(doc.GetTitle(), c.title);
  }
}

// The View and Plan commands on the sample's run: enabled by the run and the view, the
// panel switched, the plan view with its tools (zoom and distance exclude each other, the
// measuring line in the run only while its tool is on), a measurement's text, the plan's
// object switches, and nothing left on once the run closes.
TEST_F(SceneProgram, ViewAndPlanCommandsFollowTheRunTheViewAndTheirTools) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneFrame& frame = *app.GetMainFrame();
  auto* window = static_cast<QMainWindow*>(app.GetMainWindow());
  // A small window, never shown, so that frames are drawn only at the test's asking.
  window->resize(300, 260);
  window->layout()->activate();
  auto action = [&](int id) {
    frame.UpdateCommandUI();
    QAction* a = plat::FindCommandAction(window, id);
    EXPECT_NE(a, nullptr) << id;
    return a;
  };
  for (int id : {32841, 32849, 32871, 32935, 32940, 32855}) EXPECT_FALSE(action(id)->isEnabled()) << id;
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvSceneView& view = frame.GetView();
  COSGInterface* osg = view.GetOSGInterface();
  const int cw = view.GetClientRect().Width(), ch = view.GetClientRect().Height();
  ASSERT_GT(cw, 100);
  ASSERT_GT(ch, 100);
  ASSERT_FALSE(osg->Paint(cw, ch).isNull());
  GUIState& gui = *osg->GetGUIState();
  for (int id : {32841, 32849, 32871, 32935, 32940, 32855, 32928, 32848}) EXPECT_TRUE(action(id)->isEnabled()) << id;
  for (int id : {32843, 32842, 32844, 32872}) EXPECT_FALSE(action(id)->isEnabled()) << id;
  EXPECT_TRUE(action(32849)->isChecked());
  action(32849)->trigger();
  EXPECT_FALSE(gui.m_bShowControl);
  EXPECT_EQ(gui.FindNode("HUDControl")->getNodeMask(), 0u);
  EXPECT_FALSE(action(32849)->isChecked());
  action(32849)->trigger();
  EXPECT_TRUE(gui.m_bShowControl);
  action(32928)->trigger();
  EXPECT_TRUE(gui.m_bGoToPoint);

  action(32871)->trigger();
  ASSERT_TRUE(gui.m_bPlanView);
  EXPECT_TRUE(action(32871)->isChecked());
  EXPECT_FALSE(gui.m_bGoToPoint);
  for (int id : {32843, 32842, 32844, 32872, 32875, 32876, 32877, 32879}) EXPECT_TRUE(action(id)->isEnabled()) << id;
  for (int id : {32928, 32848, 32855, 32878, 32873}) EXPECT_FALSE(action(id)->isEnabled()) << id;
  // The view's cursor over its client area follows the tool: the magnifier, the cross.
  auto* area = qobject_cast<QAbstractScrollArea*>(view.GetWidget());
  ASSERT_NE(area, nullptr);
  action(32842)->trigger();
  EXPECT_TRUE(gui.m_bZoomMode);
  EXPECT_TRUE(view.OnSetCursor());
  EXPECT_EQ(area->viewport()->cursor().shape(), Qt::BitmapCursor);
  action(32844)->trigger();
  EXPECT_TRUE(gui.m_bDistAngle);
  EXPECT_TRUE(view.OnSetCursor());
  EXPECT_EQ(area->viewport()->cursor().shape(), Qt::CrossCursor);
  EXPECT_FALSE(gui.m_bZoomMode);
  ASSERT_NE(view.GetDistanceTool(), nullptr);
  ASSERT_NE(doc.GetRunData().FindGroup(2007), nullptr);

  // A measurement from one plan point to another: the status line names both map points.
  // The small window's plan panel reaches its centre, and a shown panel takes its clicks:
  // taken as hidden for the measurement.
  gui.m_bShowControl = false;
  std::vector<std::string> status;
  view.SetStatusOutput([&status](const std::string& text) { status.push_back(text); });
  COSGView* engine = osg->GetView();
  const int h = engine->GetSurface()->Height();
  // Both near the plan's centre, which is the terrain's.
  const int sx = cw / 2 - 30, sy = ch / 2 + 20, ex = cw / 2 + 30, ey = ch / 2 - 20;
  double x0 = sx, y0 = h - sy, x1 = ex, y1 = h - ey;
  ASSERT_TRUE(engine->WindowToMap(x0, y0));
  ASSERT_TRUE(engine->WindowToMap(x1, y1));
  QWidget* surface = view.GetWidget();
  if (auto* area = qobject_cast<QAbstractScrollArea*>(surface)) surface = area->viewport();
  QCoreApplication::postEvent(surface, new QMouseEvent(QEvent::MouseMove, QPointF(ex, ey),
                                                       QPointF(surface->mapToGlobal(QPoint(ex, ey))),
                                                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(surface, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(ex, ey),
                                                       QPointF(surface->mapToGlobal(QPoint(ex, ey))),
                                                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  view.OnLButtonDown(plat::MK_LBUTTON, {sx, sy});
  ASSERT_EQ(status.size(), 2u);
  EXPECT_EQ(status[0], qv::DistanceAngleText(x0, y0, x1, y1));
  EXPECT_EQ(status[0].rfind("Distance  ", 0), 0u);
  EXPECT_EQ(status[1], "");  // the end of the measurement
  ASSERT_NE(view.GetDistanceTool()->GetLine(), nullptr);
  // A panel made again meanwhile stayed hidden with the flag: both come back.
  gui.m_bShowControl = true;
  gui.ShowItem("HUDControl", true);

  // Zoom takes the tool and its line away.
  action(32842)->trigger();
  EXPECT_TRUE(gui.m_bZoomMode);
  EXPECT_EQ(view.GetDistanceTool(), nullptr);
  EXPECT_EQ(doc.GetRunData().FindGroup(2007), nullptr);
  // The sample has forests: shown in the plan; it has no models to show.
  EXPECT_FALSE(gui.m_bPlanForests);
  action(32875)->trigger();
  EXPECT_TRUE(gui.m_bPlanForests);
  action(32880)->trigger();
  EXPECT_FALSE(gui.m_bPlanForests || gui.m_bPlanTrees || gui.m_bPlanHedges);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  // Leaving the plan view ends the measuring tool.
  action(32844)->trigger();
  ASSERT_NE(view.GetDistanceTool(), nullptr);
  action(32871)->trigger();
  EXPECT_FALSE(gui.m_bPlanView);
  EXPECT_EQ(view.GetDistanceTool(), nullptr);
  EXPECT_EQ(doc.GetRunData().FindGroup(2007), nullptr);
  // Back in the 3D view: Screen Capture writes the frame without the control panel, which
  // comes back; a cancelled choice writes nothing.
  ASSERT_TRUE(gui.m_bShowControl && gui.m_bHideControlCap);
  const std::string path = dir / "capture.png";
  {
    plat::ScopedScriptedFileChoice choices;
    choices->QueueAnswer(path);
    EXPECT_TRUE(frame.ScreenCapture());
    choices->QueueAnswer(std::nullopt);
    EXPECT_FALSE(frame.ScreenCapture());
    // F on the view is the same command.
    choices->QueueAnswer(dir / "key.bmp");
    EXPECT_TRUE(view.OnKeyDown(0x10000 + 'F', 1, 0));
    EXPECT_TRUE(fs::exists(dir / "key.bmp"));
  }
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  const QImage written(QString::fromStdString(path));
  ASSERT_FALSE(written.isNull());
  // The view as it now stands (the view bar under it takes its share once a run is loaded).
  const int vw = view.GetClientRect().Width(), vh = view.GetClientRect().Height();
  EXPECT_EQ(written.size(), QSize(vw, vh));
  EXPECT_TRUE(gui.m_bShowControl);
  EXPECT_NE(gui.FindNode("HUDControl")->getNodeMask(), 0u);
  // The panel is shown in the view again, not in the capture: its bottom centre differs.
  const QImage shown = osg->Paint(vw, vh);
  EXPECT_NE(shown.pixel(vw / 2, vh - 8) & 0xFFFFFFu, written.pixel(vw / 2, vh - 8) & 0xFFFFFFu);
  EXPECT_EQ(shown.pixel(vw / 2, 10) & 0xFFFFFFu, written.pixel(vw / 2, 10) & 0xFFFFFFu);

  // Screen Size refuses a maximised window and fits the frame round the chosen view size.
  window->setWindowState(Qt::WindowMaximized);
  ASSERT_TRUE(window->isMaximized());
  EXPECT_FALSE(frame.ScreenSize());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "The screen size cannot be changed while the window is maximised");
  messages->Clear();
  window->setWindowState(Qt::WindowNoState);
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Screen Size");
    dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_TRUE(frame.ScreenSize());
  window->layout()->activate();
  EXPECT_EQ(view.GetWidget()->size(), QSize(640, 400));
  ASSERT_TRUE(doc.OnFileClose());
  for (int id : {32841, 32849, 32871, 32935}) EXPECT_FALSE(action(id)->isEnabled()) << id;
}


TEST_F(SceneProgram, TheFirstUseNamesTheFoldersAndPhotomontageOnlyWhenItWasMade) {
  for (const bool hadPhotomontage : {true, false}) {
    SCOPED_TRACE(hadPhotomontage);
    fs::remove_all(folder + "/Quorvane3D");
    if (!hadPhotomontage) fs::remove_all(folder + "/Photomontage");
    messages->Clear();
    {
      CQvSceneApp app;
      ASSERT_TRUE(Start(app));
      app.ExitInstance();
    }
    peer.Stop();
    std::string expected =
        "This appears to be the first time that Quorvane 3D\n"
        "has been used with this project and therefore these\n"
        "default folders have been created in the project.\n"
        "\nQuorvane3D\n" + plat::JoinPath(folder, "Quorvane3D");
    for (const char* f : {"Terrain", "Objects", "Objects/Forests", "Objects/Trees",
                          "Objects/Hedges", "Objects/Models"})
      expected += "\n\n" + plat::FileNamePart(f) + "\n" + plat::JoinPath(folder, f);
    if (!hadPhotomontage) expected += "\n\nPhotomontage\n" + plat::JoinPath(folder, "Photomontage");
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(messages->Texts()[0], expected);
  }
}

TEST_F(SceneProgram, AReadOnlyRunIsNotSavedAndKeepsItsEdits) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  const std::string before = Bytes(run);
  MakeRunReadOnly();
  doc.GetRunData().m_nFogMode = 2;
  doc.SetModifiedFlag(true);
  messages->Clear();
  EXPECT_FALSE(doc.OnSaveDocument(run));
  EXPECT_EQ(messages->Texts().size(), 1u);
  EXPECT_TRUE(doc.IsModified());
  // Over automation too: the caller sees the run still modified.
  CDocAutomation client;
  ASSERT_TRUE(client.SaveDocument(CQvSceneR5Doc::kClassId));
  bool modified = false;
  ASSERT_TRUE(client.IsDocModified(CQvSceneR5Doc::kClassId, &modified));
  EXPECT_TRUE(modified);
  EXPECT_EQ(Bytes(run), before);
  EXPECT_EQ(doc.GetRunData().m_nFogMode, 2);
}

TEST_F(SceneProgram, TheDebugLogHoldsItsHeaderAndTheNextRunUntilItCloses) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  const std::string log = doc.SetLogLevel(1);
  ASSERT_EQ(plat::FileNamePart(log).substr(0, 8), "QvScene-");
  EXPECT_EQ(plat::JoinPath(folder, "Quorvane3D/" + plat::FileNamePart(log)), log);
  ASSERT_TRUE(doc.OnOpenDocument(run));
  ASSERT_TRUE(doc.OnFileClose());
  EXPECT_EQ(doc.GetLogLevel(), 0);
  const std::string text = Bytes(log);
  EXPECT_EQ(text.rfind("Quorvane 3D Program\n\nDate           : ", 0), 0u) << text;
  for (const std::string& line :
       {std::string("Log level      : 3\n"), "Log file       : " + log + "\n",
        "Project dir    : " + doc.GetProject().GetFolder() + "\n",
        "QvScene run file  : " + run + "\n",
        std::string("CQvSceneR5Doc::OnOpenDocument() - Model loaded from Quorvane 3D file\n")})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

// The suite has no terrain-database program: the Tools menu does not offer one, and a
// start asked for all the same says why it failed.
TEST_F(SceneProgram, ATerrainDatabaseThatCannotStartIsSaid) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  EXPECT_EQ(plat::FindCommandAction(app.GetMainFrame()->Window(), CQvSceneFrame::idTerrainDatabase), nullptr);
  QAction* groups = plat::FindCommandAction(app.GetMainFrame()->Window(), CQvSceneFrame::idTreeGroupManager);
  ASSERT_NE(groups, nullptr);
  EXPECT_TRUE(groups->isVisible());
  GetGlobalVars().SetFolder("QVExe", dir / "noprograms");
  messages->Clear();
  EXPECT_FALSE(app.GetMainFrame()->StartTerrainDatabase());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("The program could not be started:\n\n" +
                                           plat::JoinPath(dir / "noprograms", "QvReliefR5") + "\n\n",
                                       0),
            0u)
      << messages->Texts()[0];
}

// An installation that adds the terrain-database program to the program folder (named in
// any letter case, as copied from Windows) gets the command, which starts it.
TEST_F(SceneProgram, TheTerrainDatabaseIsOfferedWhereTheProgramFolderHasIt) {
  const fs::path programs = dir / "programs";
  fs::create_directories(programs);
  for (const fs::directory_entry& e : fs::directory_iterator(qvtest::ProgramFolder()))
    fs::create_symlink(e.path(), programs / e.path().filename());
  const std::string ran = dir / "relief-ran";
  {
    std::ofstream script(programs / "QVRELIEFR5");
    script << "#!/bin/sh\necho \"$0\" > '" << ran << "'\n";
  }
  fs::permissions(programs / "QVRELIEFR5", fs::perms::owner_all);
  ASSERT_TRUE(WriteUserSetting("PathApp", programs.c_str()));
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  QAction* command = plat::FindCommandAction(app.GetMainFrame()->Window(), CQvSceneFrame::idTerrainDatabase);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->text().toStdString(), "&Terrain Database...");
  messages->Clear();
  command->trigger();
  for (int i = 0; i < 500 && Bytes(ran).empty(); ++i) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(Bytes(ran), (programs / "QVRELIEFR5").string() + "\n");
  EXPECT_TRUE(messages->Texts().empty());
}

namespace {

// Records the scene's updates by name.
class RecordingScene : public CNoScene {
 public:
  explicit RecordingScene(std::vector<std::string>* calls) : calls_(calls) {}
  void UpdateSky() override { calls_->push_back("sky"); }
  void UpdateSun() override { calls_->push_back("sun"); }
  void UpdateFog() override { calls_->push_back("fog"); }
  void UpdateQuorvanes() override { calls_->push_back("farms"); }
  void SetHomeViewpoint() override { calls_->push_back("home"); }
  void UpdateForest() override { calls_->push_back("forests"); }

 private:
  std::vector<std::string>* calls_;
};

}  // namespace

TEST_F(SceneProgram, ARunDataEditWritesBackWhatChangedAndUpdatesOnlyThatInTheScene) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  std::vector<std::string> calls;
  app.GetMainFrame()->GetView().SetInterface(std::make_unique<RecordingScene>(&calls));
  ASSERT_TRUE(doc.OnOpenDocument(run));
  const std::vector<std::string> tdb = doc.GetRunData().m_TDBFiles;
  doc.SetSheetRun([](CQvSceneEditSheet& sheet) {
    sheet.Fog().m_values.colour = 0x0000FF;  // red on screen
    sheet.Sun().m_values.sunType = 3;
    ApplySceneLightingPreset(sheet.Sun().m_values);
    return true;
  });
  ASSERT_TRUE(doc.EditRunData());
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetRunData().m_FogColour, 0xFF0000FFu);
  EXPECT_EQ(doc.GetRunData().m_nSpecular, 0);
  EXPECT_EQ(doc.GetRunData().m_TDBFiles, tdb);
  EXPECT_EQ(calls, (std::vector<std::string>{"sun", "fog"}));
  // A cancelled sheet changes nothing.
  calls.clear();
  doc.SetSheetRun([](CQvSceneEditSheet& sheet) {
    sheet.Fog().m_values.colour = 0;
    return false;
  });
  EXPECT_FALSE(doc.EditRunData());
  EXPECT_EQ(doc.GetRunData().m_FogColour, 0xFF0000FFu);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SceneProgram, AReadOnlyRunKeepsAFullUpdateEditOnScreen) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  const std::string before = Bytes(run);
  MakeRunReadOnly();
  const std::string terrain = doc.GetRunData().m_TDBFiles.front();
  doc.SetSheetRun([&](CQvSceneEditSheet& sheet) {
    // The same terrain run named another way counts as another terrain.
    sheet.Terrain().m_strFile = plat::JoinPath(folder, "Terrain/TSMP001.tdb");
    sheet.Terrain().m_bForceFull = true;
    sheet.Fog().m_values.mode = 3;
    return true;
  });
  messages->Clear();
  ASSERT_TRUE(doc.EditRunData());
  EXPECT_EQ(messages->Texts().size(), 1u);
  EXPECT_TRUE(doc.IsRunLoaded());
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetRunData().m_nFogMode, 3);
  EXPECT_EQ(Bytes(run), before);
}

// The run's scene in the view: drawn for the window's size; the render loop steps only
// when the controller wants a frame and never while a modal dialog is open; closing the
// run while the loop runs leaves it drawing nothing.
// Brackets every frame of a viewer: from its event traversal to the end of its drawing.
struct FrameDepth : osgGA::GUIEventHandler {
  int depth = 0, frames = 0;
  bool handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter&) override {
    if (ea.getEventType() == osgGA::GUIEventAdapter::FRAME) ++depth;
    return false;
  }
};
struct FrameEnd : osg::Camera::DrawCallback {
  explicit FrameEnd(FrameDepth* d) : depth(d) {}
  void operator()(osg::RenderInfo&) const override {
    --depth->depth;
    ++depth->frames;
  }
  FrameDepth* depth;
};


TEST_F(SceneProgram, TheViewDrawsTheRunAndItsLoopWaitsForModalDialogs) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvSceneView& view = app.GetMainFrame()->GetView();
  COSGInterface* osg = view.GetOSGInterface();
  ASSERT_NE(osg, nullptr);
  ASSERT_FALSE(osg->Paint(160, 120).isNull()) << "the scene was not loaded";
  // The control panel is wider than this small view: hidden (as F2 does), the scene shows.
  ASSERT_TRUE(osg->GetView() && osg->GetView()->GetQVViewer()->GetGUIState());
  osg->GetView()->GetQVViewer()->GetGUIState()->ShowItem("HUDControl", false);
  osg->GetView()->Frame();
  const QImage frame = osg->Paint(160, 120);
  ASSERT_FALSE(frame.isNull()) << "the scene was not loaded";
  EXPECT_EQ(frame.size(), QSize(160, 120));
  // Sky at the top (bluer than green), terrain at the bottom (greener than blue).
  const QColor top = frame.pixelColor(80, 5), bottom = frame.pixelColor(80, 115);
  EXPECT_GT(top.blue(), top.green());
  EXPECT_GT(bottom.green(), bottom.blue());
  QVViewer* controller = osg->GetView()->GetQVViewer();
  EXPECT_FALSE(view.LoopStep());  // nothing asked for
  controller->requestRedraw();
  {
    QDialog modal(app.GetMainWindow());
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    EXPECT_FALSE(view.LoopStep());
  }
  EXPECT_TRUE(view.LoopStep());
  EXPECT_FALSE(view.LoopStep());  // the request taken

  // With continuous update on and the mouse over the window, commands posted to the
  // program run between two frames of the loop, never inside one.
  {
    // The view keeps the size painted above, so its repaints draw on this viewer.
    view.GetWidget()->setFixedSize(160, 120);
    view.GetWidget()->setFixedSize(320 - view.GetClientRect().Width(), 240 - view.GetClientRect().Height());
    QApplication::processEvents();
    ASSERT_EQ(view.GetClientRect().Width(), 160);
    ASSERT_EQ(view.GetClientRect().Height(), 120);
    osgViewer::Viewer* viewer = osg->GetView()->GetSurface()->GetViewer();
    osg::ref_ptr<FrameDepth> depth = new FrameDepth;
    viewer->addEventHandler(depth.get());
    viewer->getCamera()->setFinalDrawCallback(new FrameEnd(depth.get()));
    controller->requestContinuousUpdate(true);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(view.GetWidget(), &enter);
    ASSERT_TRUE(view.IsRendering());
    QWidget* window = app.GetMainWindow();
    app.GetMainFrame()->UpdateCommandUI();
    QAction* panel = plat::FindCommandAction(window, 32849);
    ASSERT_NE(panel, nullptr);
    GUIState& gui = *osg->GetGUIState();
    const bool shown = gui.m_bShowControl;
    struct Run {
      int depth, framesBefore;
    };
    std::vector<Run> runs;
    constexpr size_t kCommands = 6;
    std::function<void()> command = [&] {
      runs.push_back({depth->depth, depth->frames});
      panel->trigger();
      if (runs.size() < kCommands) QTimer::singleShot(0, window, command);
    };
    QTimer::singleShot(0, window, command);
    for (int n = 0; n < 100000 && (runs.size() < kCommands || depth->frames <= runs.back().framesBefore); ++n)
      QApplication::processEvents();
    ASSERT_EQ(runs.size(), kCommands);
    for (size_t k = 0; k < runs.size(); ++k) {
      EXPECT_EQ(runs[k].depth, 0) << "command " << k << " ran inside a frame";
      if (k > 0) {
        EXPECT_GT(runs[k].framesBefore, runs[k - 1].framesBefore) << "no frame between commands " << k - 1 << " and " << k;
      }
    }
    EXPECT_GT(depth->frames, runs.back().framesBefore);
    EXPECT_EQ(depth->depth, 0);
    EXPECT_EQ(osg->GetView()->GetSurface()->GetViewer(), viewer);
    EXPECT_EQ(gui.m_bShowControl, shown);  // toggled an even number of times
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.GetWidget(), &leave);
    EXPECT_FALSE(view.IsRendering());
    controller->requestContinuousUpdate(false);
    viewer->getCamera()->setFinalDrawCallback(nullptr);
    viewer->removeEventHandler(depth.get());
  }
  view.StartRendering();
  EXPECT_TRUE(view.IsRendering());
  // With nothing to draw the loop waits between its steps instead of spinning a core; a
  // frame asked for is drawn at once and the next step follows at once.
  EXPECT_FALSE(view.LoopStep());
  EXPECT_GT(view.LoopWait(), 0);
  controller->requestRedraw();
  EXPECT_TRUE(view.LoopStep());
  EXPECT_EQ(view.LoopWait(), 0);
  controller->requestRedraw();
  ASSERT_TRUE(doc.OnFileClose());
  EXPECT_FALSE(view.LoopStep());
  QApplication::processEvents();
  view.StopRendering();
}

// The animation file beside the run: a new one named in the 3D folder says it was made, a
// changed one is asked about at its close (Cancel keeps it, No drops the changes, Yes writes
// them), and File > Close of the run asks about it first.
TEST_F(SceneProgram, AnimationFilesAreCreatedOpenedAndAskedAboutAtClose) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  messages->Clear();
  ASSERT_TRUE(doc.CreateAnimationFile("ASMP002", "A new flight", ""));
  const std::string made = folder + "/Quorvane3D/ASMP002.qva";
  EXPECT_TRUE(doc.IsAnimationOpen());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "The new animation file has been created.\n\nUse the Edit / Animations / Add menu item\n"
            "when in plan view to digitise a path.");
  EXPECT_NE(Bytes(made).find("Title=                   A new flight\r\n"), std::string::npos);
  EXPECT_EQ(doc.GetAnimationData().m_nSelected, 0);

  // The sample's flight: no message, its path the current one.
  messages->Clear();
  ASSERT_TRUE(doc.CloseAnimationFile());
  ASSERT_TRUE(doc.OpenAnimationFile(folder + "/Quorvane3D/ASMP001.qva"));
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_EQ(doc.GetAnimationData().m_nSelected, 1);
  const std::string before = Bytes(folder + "/Quorvane3D/ASMP001.qva");
  doc.GetAnimationData().GetSelectedAnimation()->Speed = 80;
  doc.GetAnimationData().m_bModified = true;
  const std::string question = "Save changes to " + folder + "/Quorvane3D/ASMP001.qva?";
  messages->QueueAnswer(plat::IdCancel);
  EXPECT_FALSE(doc.CloseAnimationFile());
  EXPECT_TRUE(doc.IsAnimationOpen());
  messages->QueueAnswer(plat::IdCancel);
  EXPECT_FALSE(doc.OnFileClose());  // the run's close asks about the animation first
  EXPECT_TRUE(doc.IsRunLoaded());
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts()[0], question);
  EXPECT_EQ(messages->Texts()[1], question);
  EXPECT_EQ(Bytes(folder + "/Quorvane3D/ASMP001.qva"), before);
  messages->QueueAnswer(plat::IdYes);
  ASSERT_TRUE(doc.CloseAnimationFile());
  EXPECT_FALSE(doc.IsAnimationOpen());
  EXPECT_NE(Bytes(folder + "/Quorvane3D/ASMP001.qva").find("Speed=                   80.00\r\n"), std::string::npos);
  // No: closed without writing.
  ASSERT_TRUE(doc.OpenAnimationFile(made));
  doc.GetAnimationData().m_Header.Title = "Changed";
  doc.GetAnimationData().m_bModified = true;
  messages->Clear();
  messages->QueueAnswer(plat::IdNo);
  ASSERT_TRUE(doc.OnFileClose());
  EXPECT_FALSE(doc.IsAnimationOpen());
  EXPECT_NE(Bytes(made).find("A new flight"), std::string::npos);
  // An unreadable file says why and leaves none open.
  messages->Clear();
  std::ofstream(folder + "/Quorvane3D/ABAD001.qva") << "not an animation file\r\n";
  EXPECT_FALSE(doc.OpenAnimationFile(folder + "/Quorvane3D/ABAD001.qva"));
  EXPECT_FALSE(doc.IsAnimationOpen());
  EXPECT_EQ(messages->Texts().size(), 1u);
}

// The sample's viewpoint file read through the shared viewpoint document against the run's
// map region, asked about when changed, and written back with its header.
TEST_F(SceneProgram, ViewpointFilesOpenSaveAndAreAskedAboutAtClose) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  messages->Clear();
  const std::string vpt = folder + "/Photomontage/SMP01.VPT";
  ASSERT_TRUE(doc.OpenViewpointFile(vpt));
  EXPECT_TRUE(doc.IsViewpointOpen());
  ViewpointData& vps = doc.GetViewpointData();
  ASSERT_GT(vps.GetCount(), 0);
  vps.SetCurrentIndex(vps.GetCount() + 1);
  EXPECT_EQ(vps.GetCurrentViewpoint(), nullptr);
  vps.SetCurrentIndex(1);
  ASSERT_NE(vps.GetCurrentViewpoint(), nullptr);
  const int32_t count = vps.GetCount();
  vps.m_Header.Title = "Viewpoints seen in 3D";
  vps.m_bModified = true;
  messages->Clear();
  messages->QueueAnswer(plat::IdCancel);
  EXPECT_FALSE(doc.OnFileClose());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Save changes to " + vpt + "?");
  messages->QueueAnswer(plat::IdYes);
  ASSERT_TRUE(doc.CloseViewpointFile());
  EXPECT_FALSE(doc.IsViewpointOpen());
  EXPECT_NE(Bytes(vpt).find("Viewpoints seen in 3D"), std::string::npos);
  ASSERT_TRUE(doc.OpenViewpointFile(vpt));
  EXPECT_EQ(doc.GetViewpointData().GetCount(), count);
  EXPECT_EQ(doc.GetViewpointData().m_Header.Title, "Viewpoints seen in 3D");

  // A plan view selection goes with the file its object lies in (Delete would reach into
  // the closed file), the others stay; closing the run drops every selection and digitising.
  const std::string flight = folder + "/Quorvane3D/ASMP001.qva";
  CQvSceneView& view = app.GetMainFrame()->GetView();
  GUIState& gui = *view.GetOSGInterface()->GetGUIState();
  qv::Group* forests = doc.GetRunData().GetFileGroup(qv::kForestType, 0);
  ASSERT_NE(forests, nullptr);
  ASSERT_GT(forests->GetNumChildren(), 0u);
  struct Case {
    int32_t type;
    bool closeAnimations, kept;
  } cases[] = {{qv::kAnimationType, false, true}, {qv::kViewpointType, true, true}, {qv::kForestType, true, true},
               {qv::kForestType, false, true},     {qv::kAnimationType, true, false}, {qv::kViewpointType, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.closeAnimations ? " animations closed" : " viewpoints closed"));
    if (!doc.IsAnimationOpen()) ASSERT_TRUE(doc.OpenAnimationFile(flight));
    if (!doc.IsViewpointOpen()) ASSERT_TRUE(doc.OpenViewpointFile(vpt));
    doc.GetViewpointData().SetCurrentIndex(1);
    gui.m_pEditItem = c.type == qv::kAnimationType   ? static_cast<qv::Node*>(doc.GetAnimationData().GetSelectedAnimation())
                      : c.type == qv::kViewpointType ? static_cast<qv::Node*>(doc.GetViewpointData().GetCurrentViewpoint())
                                                     : forests->GetChild(0);
    ASSERT_NE(gui.m_pEditItem, nullptr);
    gui.m_EditType = c.type;
    gui.m_SelectedPoint = 1;
    gui.m_bDeletePoints = true;
    ASSERT_TRUE(c.closeAnimations ? doc.CloseAnimationFile() : doc.CloseViewpointFile());
    EXPECT_EQ(gui.m_EditType, c.kept ? c.type : 0);
    EXPECT_EQ(gui.m_pEditItem != nullptr, c.kept);
    EXPECT_EQ(gui.m_SelectedPoint, c.kept ? 1 : -1);
    EXPECT_EQ(gui.m_bDeletePoints, c.kept);
  }
  gui.m_pEditItem = forests->GetChild(0);
  gui.m_EditType = qv::kForestType;
  gui.m_bEditPoints = true;
  gui.m_DigitiseType = qv::kForestType;
  gui.m_pNewObject = new qv::Group;
  gui.m_pNewObject->AddChild(qv3d::NewDigitiseGeom(qv::kForestType));
  gui.m_pNewLine = qv3d::NewDigitiseGeom(qv::kForestType);
  gui.m_pNewLine->m_points.resize(2);
  gui.m_bPlanForests = gui.m_bPlanModels = true;
  gui.m_bPlanAnimations = false;
  ASSERT_TRUE(doc.OnFileClose());
  EXPECT_FALSE(doc.IsViewpointOpen());
  EXPECT_EQ(gui.m_EditType, 0);
  EXPECT_EQ(gui.m_pEditItem, nullptr);
  EXPECT_FALSE(gui.m_bEditPoints);
  EXPECT_EQ(gui.m_DigitiseType, 0);
  EXPECT_EQ(gui.m_pNewObject.get(), nullptr);
  EXPECT_EQ(gui.m_pNewLine.get(), nullptr);
  EXPECT_FALSE(gui.m_bPlanForests || gui.m_bPlanModels || gui.m_bPlanTrees || gui.m_bPlanHedges);
  EXPECT_TRUE(gui.m_bPlanAnimations && gui.m_bPlanViewpoints);
}


namespace {

// The document's modal dialogs answered as a user would: the new-file dialog's name and
// title typed (or the next name generated), the file-information title typed; OK pressed
// through the dialog's own checks, so its replace question comes up.
struct DialogAnswers {
  std::string name, title, initialiseFrom, caption, generated;
  bool generate = false, cancel = false;
  int shown = 0;
  int operator()(plat::Dialog& d) {
    ++shown;
    d.OnInitDialog();
    caption = d.GetWindow()->windowTitle().toStdString();
    if (cancel) return plat::IdCancel;
    if (auto* nd = dynamic_cast<qvdlg::CQVNewDialog*>(&d)) {
      if (generate) {
        d.GetDlgButton(qvdlg::CQVNewDialog::idGenerate)->click();
        generated = d.GetDlgItemText(qvdlg::CQVNewDialog::idFileName);
      } else {
        d.SetDlgItemText(qvdlg::CQVNewDialog::idFileName, name);
      }
      d.SetDlgItemText(qvdlg::CQVNewDialog::idTitle, title);
      if (!d.UpdateData(true)) return plat::IdCancel;
      nd->m_strInitialiseFrom = initialiseFrom;
      return plat::IdOk;
    }
    d.SetDlgItemText(4020, title);
    return d.UpdateData(true) ? plat::IdOk : plat::IdCancel;
  }
};

}  // namespace

// File > New after start-up: the next name of the 3D folder offered, the designer's layout
// as the first wind farm, the run-data sheet, then the run written and opened; Cancel at the
// sheet leaves no file and no run; a run started from an earlier one takes its values.
TEST_F(SceneProgram, FileNewNamesTheRunFillsItThroughTheSheetAndOpensIt) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  const std::string terrain = doc.GetRunData().m_TDBFiles.at(0);
  const uint32_t horizon = doc.GetRunData().m_ColourHorizon;
  DialogAnswers answers;
  answers.generate = true;
  answers.title = "A second look";
  doc.SetDialogRun(std::ref(answers));
  std::vector<std::string> layouts;
  doc.SetSheetRun([&](CQvSceneEditSheet& sheet) {
    layouts = sheet.WindFarms().m_values.layouts;
    layouts.resize(static_cast<size_t>(sheet.WindFarms().m_values.count));
    sheet.Terrain().m_strFile = terrain;
    return true;
  });
  messages->Clear();
  ASSERT_TRUE(doc.OnNewDocument()) << (messages->Texts().empty() ? "" : messages->Texts()[0]);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  EXPECT_EQ(answers.caption, "New Quorvane 3D File");
  EXPECT_EQ(answers.generated, "3SMP002");
  const std::string made = folder + "/Quorvane3D/3SMP002.qv3";
  EXPECT_EQ(doc.GetPathName(), made);
  EXPECT_TRUE(doc.IsRunLoaded());
  EXPECT_FALSE(doc.IsModified());
  ASSERT_EQ(layouts.size(), 1u);
  EXPECT_EQ(plat::FileNamePart(layouts[0]), "Layout1.QVL");
  const std::string bytes = Bytes(made);
  EXPECT_EQ(bytes.rfind("[QUORVANE3DDATA]", 0), 0u);
  EXPECT_NE(bytes.find("Title=                   A second look\r\n"), std::string::npos);
  EXPECT_EQ(plat::CurrentFolder(), folder);

  // Cancel at the sheet: the run closed for the new one stays closed, nothing written.
  answers.generate = false;
  answers.name = "3SMP003";
  doc.SetSheetRun([](CQvSceneEditSheet&) { return false; });
  EXPECT_FALSE(doc.OnNewDocument());
  EXPECT_FALSE(doc.IsRunLoaded());
  EXPECT_FALSE(fs::exists(folder + "/Quorvane3D/3SMP003.qv3"));
  // Cancel at the name: nothing asked after it.
  answers.cancel = true;
  int sheets = 0;
  doc.SetSheetRun([&](CQvSceneEditSheet&) { return ++sheets, true; });
  EXPECT_FALSE(doc.OnNewDocument());
  EXPECT_EQ(sheets, 0);

  // From the sample's run: its sky comes with it, its header does not.
  answers.cancel = false;
  answers.name = "3SMP004";
  answers.title = "From the first";
  answers.initialiseFrom = run;
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(sheets, 1);
  EXPECT_EQ(doc.GetRunData().m_ColourHorizon, horizon);
  EXPECT_EQ(doc.GetRunData().m_Header.Title, "From the first");
  EXPECT_EQ(doc.GetPathName(), folder + "/Quorvane3D/3SMP004.qv3");
}

// Save As, both ways: Yes names a new run of the 3D folder with a fresh header and reads it
// from there; No takes the system's save dialog, whose cancel puts the modified flag back. A
// read-only run saved onto with the replace question answered Yes says why, keeps its bytes,
// and the edits stay on screen, still modified. File Information edits the run's header.
TEST_F(SceneProgram, SaveAsWritesANewRunOrKeepsTheEditsWhenItCannot) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  DialogAnswers answers;
  doc.SetDialogRun(std::ref(answers));

  // File Information: the title typed, the run marked modified; Cancel changes nothing.
  answers.title = "The ridge from the south";
  ASSERT_TRUE(doc.OnFileInformation());
  EXPECT_EQ(doc.GetRunData().m_Header.Title, "The ridge from the south");
  EXPECT_TRUE(doc.IsModified());
  doc.SetModifiedFlag(false);
  answers.cancel = true;
  EXPECT_FALSE(doc.OnFileInformation());
  EXPECT_FALSE(doc.IsModified());
  answers.cancel = false;

  // Onto the read-only run itself, replacing it.
  const std::string before = Bytes(run);
  MakeRunReadOnly();
  doc.GetRunData().m_nFogMode = 2;
  doc.SetModifiedFlag(true);
  messages->Clear();
  messages->QueueAnswer(plat::IdYes);  // a new run file
  messages->QueueAnswer(plat::IdYes);  // replace it
  answers.name = "3SMP001";
  answers.title = "Replaced";
  EXPECT_FALSE(doc.OnFileSaveAs());
  ASSERT_EQ(messages->Texts().size(), 3u);
  EXPECT_EQ(messages->Texts()[0], "Do you wish to create a new Quorvane 3D run file?\n\n"
                                  "If you answer No the standard File Save As dialog will start.");
  EXPECT_NE(messages->Texts()[1].find("already exists. Do you want to replace it?"), std::string::npos);
  EXPECT_EQ(Bytes(run), before);
  EXPECT_TRUE(doc.IsRunLoaded());
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetRunData().m_nFogMode, 2);
  EXPECT_EQ(doc.GetRunData().m_Header.Title, "The ridge from the south");

  // Yes to a new name: written with the dialog's title, Access 1 and read from there.
  messages->Clear();
  messages->QueueAnswer(plat::IdYes);
  answers.name = "3SMP005";
  answers.title = "Foggy";
  ASSERT_TRUE(doc.OnFileSaveAs());
  const std::string yes = folder + "/Quorvane3D/3SMP005.qv3";
  EXPECT_EQ(doc.GetPathName(), yes);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetRunData().m_nFogMode, 2);
  EXPECT_NE(Bytes(yes).find("Title=                   Foggy\r\n"), std::string::npos);
  EXPECT_NE(Bytes(yes).find("Access=                  1\r\n"), std::string::npos);

  // No: the system's dialog; cancelled, the run is as unmodified as it was.
  plat::ScopedScriptedFileChoice choices;
  messages->QueueAnswer(plat::IdNo);
  choices->QueueAnswer(std::nullopt);
  EXPECT_FALSE(doc.OnFileSaveAs());
  EXPECT_FALSE(doc.IsModified());
  // Chosen without its qualifier: written whole (unmodified runs too) and opened from there.
  messages->QueueAnswer(plat::IdNo);
  choices->QueueAnswer(folder + "/Quorvane3D/3SMP006");
  ASSERT_TRUE(doc.OnFileSaveAs());
  EXPECT_EQ(doc.GetPathName(), folder + "/Quorvane3D/3SMP006.qv3");
  EXPECT_NE(Bytes(folder + "/Quorvane3D/3SMP006.qv3").find("Title=                   Foggy\r\n"), std::string::npos);
  ASSERT_EQ(choices->Requests().size(), 2u);
  EXPECT_EQ(choices->Requests()[0].kind, plat::FileChoiceRequest::Kind::Save);
  EXPECT_TRUE(choices->Requests()[0].confirmOverwrite);
}

// Full screen keeps exactly the bars and the control panel that were shown, and gives the
// window its place back; with no run it does not start.
TEST_F(SceneProgram, FullScreenHidesTheBarsAndThePanelAndRestoresWhatWasShown) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneFrame& frame = *app.GetMainFrame();
  QMainWindow* w = frame.Window();
  EXPECT_FALSE(frame.ToggleFullScreen());
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  frame.UpdateCommandUI();
  QAction* command = plat::FindCommandAction(w, CQvSceneFrame::idFullScreen);
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(command->isEnabled());
  GUIState* gui = frame.GetView().GetOSGInterface()->GetGUIState();
  ASSERT_NE(gui, nullptr);
  w->setGeometry(40, 60, 360, 300);
  const QRect placed = w->geometry();
  struct Case {
    bool control, videoBar, statusBar;
  };
  for (const Case& c : {Case{true, false, true}, Case{false, true, false}}) {
    SCOPED_TRACE(c.control);
    if (gui->m_bShowControl != c.control) gui->ToggleControl();
    frame.GetVideoBar()->Bar()->setVisible(c.videoBar);
    w->statusBar()->setVisible(c.statusBar);
    ASSERT_TRUE(frame.ToggleFullScreen());
    frame.UpdateCommandUI();  // the idle update leaves the bars hidden
    EXPECT_TRUE(frame.IsFullScreen());
    EXPECT_TRUE(w->isFullScreen());
    EXPECT_TRUE(command->isChecked());
    for (QWidget* bar : std::initializer_list<QWidget*>{frame.GetToolBar(), frame.GetViewBar()->Bar(),
                                                        frame.GetVideoBar()->Bar(), w->statusBar(), w->menuWidget()})
      EXPECT_FALSE(bar->isVisibleTo(w)) << bar->objectName().toStdString();
    EXPECT_FALSE(gui->m_bShowControl);
    ASSERT_TRUE(frame.ToggleFullScreen());
    EXPECT_FALSE(frame.IsFullScreen());
    EXPECT_FALSE(w->isFullScreen());
    EXPECT_FALSE(command->isChecked());
    EXPECT_TRUE(frame.GetToolBar()->isVisibleTo(w));
    EXPECT_TRUE(frame.GetViewBar()->Bar()->isVisibleTo(w));
    EXPECT_TRUE(w->menuWidget()->isVisibleTo(w));
    EXPECT_EQ(frame.GetVideoBar()->Bar()->isVisibleTo(w), c.videoBar);
    EXPECT_EQ(w->statusBar()->isVisibleTo(w), c.statusBar);
    EXPECT_EQ(gui->m_bShowControl, c.control);
    EXPECT_EQ(w->geometry(), placed);
  }
  // Esc on the view switches it too, and closing leaves it first.
  EXPECT_TRUE(frame.GetView().OnKeyDown(plat::VK_ESCAPE, 1, 0));
  EXPECT_TRUE(frame.IsFullScreen());
  doc.SetModifiedFlag(false);
  EXPECT_TRUE(w->close());
}

TEST(SceneFrame, ThePointerComesBackIntoTheWindowAfterFullScreen) {
  const std::array<int, 4> window = {100, 200, 500, 600};
  struct Case {
    int x, y, wantX, wantY;
  } cases[] = {{150, 250, 150, 250}, {100, 200, 100, 200}, {500, 300, 300, 300}, {50, 50, 300, 300},
               {499, 599, 499, 599}, {300, 600, 300, 300}};
  for (const Case& c : cases) {
    const std::array<int, 2> at = CQvSceneFrame::PointerAfterFullScreen(window, c.x, c.y);
    EXPECT_EQ(at[0], c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(at[1], c.wantY) << c.x << "," << c.y;
  }
}

// The bars' places come back from "DockState" at the next start, the video bar hidden
// whatever it was; the window keeps its place and size.
TEST_F(SceneProgram, TheBarsComeBackWhereTheyWereLeftAndTheVideoBarWaits) {
  QRect placed;
  {
    CQvSceneApp app;
    ASSERT_TRUE(Start(app));
    CQvSceneFrame& frame = *app.GetMainFrame();
    QMainWindow* w = frame.Window();
    w->setGeometry(30, 40, 720, 540);
    placed = w->geometry();
    w->addToolBar(Qt::LeftToolBarArea, frame.GetToolBar());
    frame.GetVideoBar()->Bar()->show();
    ASSERT_TRUE(w->close());
  }
  peer.Stop();
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneFrame& frame = *app.GetMainFrame();
  QMainWindow* w = frame.Window();
  EXPECT_EQ(w->toolBarArea(frame.GetToolBar()), Qt::LeftToolBarArea);
  EXPECT_FALSE(frame.GetVideoBar()->Bar()->isVisibleTo(w));
  EXPECT_EQ(w->geometry(), placed);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
}

// The view bar's plan check is Plan > Show Plan View: it switches the view both ways and
// shows the state whichever of the two switched it; with no run it is off. View > Viewbar
// and View > Videobar show and hide the two bars.
TEST_F(SceneProgram, TheViewBarsPlanCheckSwitchesThePlanView) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneFrame& frame = *app.GetMainFrame();
  QAction* check = frame.GetViewBar()->PlanCheck();
  frame.UpdateCommandUI();
  EXPECT_FALSE(check->isEnabled());
  ASSERT_TRUE(app.GetDocument()->OnOpenDocument(run));
  frame.UpdateCommandUI();
  GUIState& gui = *frame.GetView().GetOSGInterface()->GetGUIState();
  QAction* menu = plat::FindCommandAction(frame.Window(), 32871);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(check->isEnabled());
  check->trigger();
  EXPECT_TRUE(gui.m_bPlanView);
  EXPECT_TRUE(check->isChecked());
  EXPECT_TRUE(menu->isChecked());
  menu->trigger();
  frame.UpdateCommandUI();
  EXPECT_FALSE(gui.m_bPlanView);
  EXPECT_FALSE(check->isChecked());
  check->trigger();
  check->trigger();
  EXPECT_FALSE(gui.m_bPlanView);
  EXPECT_FALSE(check->isChecked());
  // View > Viewbar hides and shows the view bar, which then stays as chosen at the next
  // update; View > Videobar the same for the video bar, hidden at the start.
  QMainWindow* w = frame.Window();
  QAction* viewBar = plat::FindCommandAction(w, 32846);
  QAction* videoBar = plat::FindCommandAction(w, 32847);
  ASSERT_NE(viewBar, nullptr);
  ASSERT_NE(videoBar, nullptr);
  frame.UpdateCommandUI();
  EXPECT_TRUE(viewBar->isChecked());
  viewBar->trigger();
  frame.UpdateCommandUI();
  EXPECT_FALSE(frame.GetViewBar()->Bar()->isVisibleTo(w));
  EXPECT_FALSE(viewBar->isChecked());
  viewBar->trigger();
  EXPECT_TRUE(frame.GetViewBar()->Bar()->isVisibleTo(w));
  EXPECT_TRUE(viewBar->isChecked());
  EXPECT_FALSE(videoBar->isChecked());
  videoBar->trigger();
  EXPECT_TRUE(frame.GetVideoBar()->Bar()->isVisibleTo(w));
  EXPECT_TRUE(videoBar->isChecked());
  videoBar->trigger();
  frame.UpdateCommandUI();
  EXPECT_FALSE(frame.GetVideoBar()->Bar()->isVisibleTo(w));
  EXPECT_FALSE(videoBar->isChecked());
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
}

namespace {

// ffprobe's "tag,width,height,frames" of a video's first stream.
std::string ProbeVideo(const std::string& path) {
  FILE* p = popen(("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                   "stream=codec_tag_string,width,height,nb_read_frames -of csv=p=0 '" + path + "'").c_str(), "r");
  if (!p) return {};
  char line[256] = {};
  const bool read = fgets(line, sizeof line, p) != nullptr;
  pclose(p);
  std::string s = read ? line : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

void PumpWhile(const std::function<bool()>& more, int most = 200000) {
  for (int n = 0; n < most && more(); ++n) QApplication::processEvents();
}

// The next modal dialog, checked by its title when one is given, answered with a click on
// one of its buttons and then OK.
void ClickThenOkInNextDialog(const char* title, int button) {
  QTimer::singleShot(0, [title, button] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    if (title) {
      EXPECT_EQ(d->windowTitle().toStdString(), title);
    }
    plat::Dialog* dlg = plat::DialogOfWindow(d);
    ASSERT_NE(dlg, nullptr);
    dlg->GetDlgButton(button)->click();
    d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
}

}  // namespace

// The picture on the screen follows the view's changes at once: Plan > Show Plan View, both
// ways, repaints the view's own window with a frame drawn in the new view; after View > Full
// Screen and back the view is drawn at its new size, without a mouse move of the user's.
TEST_F(SceneProgram, ThePlanSwitchAndFullScreenRedrawTheViewOnTheScreen) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneFrame& frame = *app.GetMainFrame();
  ASSERT_TRUE(app.GetDocument()->OnOpenDocument(run));
  frame.UpdateCommandUI();
  QMainWindow* w = frame.Window();
  w->show();
  CQvSceneView& view = frame.GetView();
  QWidget* viewport = static_cast<QAbstractScrollArea*>(view.GetWidget())->viewport();
  struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } count;
  viewport->installEventFilter(&count);
  auto settle = [] {
    for (int n = 0; n < 50; ++n) QApplication::processEvents();
  };
  settle();
  COSGView* osg = view.GetOSGInterface()->GetView();
  ASSERT_NE(osg, nullptr);
  GUIState& gui = *view.GetOSGInterface()->GetGUIState();
  QAction* plan = plat::FindCommandAction(w, 32871);
  ASSERT_NE(plan, nullptr);
  for (const bool planView : {true, false}) {
    SCOPED_TRACE(planView);
    count.paints = 0;
    const unsigned frames = osg->GetFrameNumber();
    plan->trigger();
    settle();
    EXPECT_EQ(gui.m_bPlanView, planView);
    EXPECT_GT(osg->GetFrameNumber(), frames);
    EXPECT_GE(count.paints, 1) << "the view's window was not repainted";
  }
  for (const bool full : {true, false}) {
    SCOPED_TRACE(full);
    count.paints = 0;
    ASSERT_TRUE(frame.ToggleFullScreen());
    settle();
    EXPECT_EQ(frame.IsFullScreen(), full);
    EXPECT_GE(count.paints, 1);
    EXPECT_EQ(osg->GetSurface()->Width(), viewport->width());
    EXPECT_EQ(osg->GetSurface()->Height(), viewport->height());
  }
  viewport->removeEventFilter(&count);
  app.GetDocument()->SetModifiedFlag(false);
  EXPECT_TRUE(w->close());
}

// Record Animation through the window: the video file and the frame-rate dialog answered,
// the recording drawn by the render loop's ticks with the video bar shown beside the view
// (its Stop at hand, the view's size kept) while commands wait, "Recording finished" at the
// end, and a video of the view's size with one frame a step of the path. Then playback in the same window: the wheel steps its speed, an open
// menu holds it until the loop runs again, a paused path is held while the mouse is away
// and released when it comes back; and a press on the view navigates with its cursor.
TEST_F(SceneProgram, RecordingRunsInTheRenderLoopAndPlaybackAnswersTheWheelMenusAndTheMouse) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneFrame& frame = *app.GetMainFrame();
  auto* window = static_cast<QMainWindow*>(app.GetMainWindow());
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvSceneView& view = frame.GetView();
  COSGInterface* osg = view.GetOSGInterface();
  view.GetWidget()->setFixedSize(160, 120);
  view.GetWidget()->setFixedSize(320 - view.GetClientRect().Width(), 240 - view.GetClientRect().Height());
  QApplication::processEvents();
  const int cw = view.GetClientRect().Width(), ch = view.GetClientRect().Height();
  ASSERT_EQ(cw, 160);
  ASSERT_FALSE(osg->Paint(cw, ch).isNull()) << "the scene was not loaded";
  ASSERT_TRUE(doc.OpenAnimationFile(folder + "/Quorvane3D/ASMP001.qva"));
  qv::Animation* path = doc.GetAnimationData().GetSelectedAnimation();
  ASSERT_NE(path, nullptr);
  path->Speed = 2000;  // a short video
  auto action = [&](int id) {
    frame.UpdateCommandUI();
    QAction* a = plat::FindCommandAction(window, id);
    EXPECT_NE(a, nullptr) << id;
    return a;
  };
  CVideoBar& bar = *frame.GetVideoBar();
  EXPECT_FALSE(bar.Bar()->isVisibleTo(window));
  messages->Clear();
  plat::ScopedScriptedFileChoice choices;
  choices->QueueAnswer(folder + "/Quorvane3D/Flight");
  std::string dialogTitle;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dialogTitle = dlg->windowTitle().toStdString();
    dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  QAction* record = action(3605);
  ASSERT_TRUE(record->isEnabled());
  record->trigger();
  EXPECT_EQ(dialogTitle, "Video Frames per Second");
  // The command has returned: the loop records and commands wait; the hidden bar shows as a
  // window of its own, so that the view keeps the size the video was opened with.
  EXPECT_TRUE(plat::IsBusy());
  EXPECT_TRUE(bar.Bar()->isVisible());
  EXPECT_TRUE(bar.Bar()->isWindow());
  EXPECT_TRUE(bar.Action(CVideoBar::idStop)->isEnabled());
  EXPECT_EQ(view.GetClientRect().Width(), cw);
  EXPECT_EQ(view.GetClientRect().Height(), ch);
  EXPECT_EQ(bar.m_nRecord, 1);
  EXPECT_TRUE(frame.GetViewBar()->m_bPlayback);
  EXPECT_TRUE(view.IsRendering());
  EXPECT_FALSE(bar.Action(CVideoBar::idPlay)->isEnabled());
  PumpWhile([] { return plat::IsBusy(); });
  ASSERT_FALSE(plat::IsBusy()) << "the recording did not end";
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Recording finished");
  EXPECT_EQ(bar.m_nRecord, 0);
  EXPECT_FALSE(frame.GetViewBar()->m_bPlayback);
  EXPECT_EQ(doc.GetAnimationData().GetPlayer(), nullptr);
  EXPECT_FALSE(bar.Bar()->isVisibleTo(window));
  EXPECT_FALSE(bar.Bar()->isWindow());
  EXPECT_EQ(window->toolBarArea(bar.Bar()), Qt::BottomToolBarArea);
  double length = 0;
  for (int i = 1; i < path->GetNumPoints(); ++i)
    length += std::hypot(path->m_points[i].x - path->m_points[i - 1].x,
                         path->m_points[i].y - path->m_points[i - 1].y) / 100.0;
  FourCCData codecs;
  codecs.SetDefaults();
  ASSERT_FALSE(codecs.m_FourCCs.empty());
  const std::string probe = ProbeVideo(folder + "/Quorvane3D/Flight.avi");
  const std::string head = codecs.m_FourCCs.front() + "," + std::to_string(cw) + "," + std::to_string(ch) + ",";
  ASSERT_EQ(probe.rfind(head, 0), 0u) << probe;
  EXPECT_NEAR(std::stoi(probe.substr(head.size())), length / 2000 * 25, 2) << probe;
  for (const auto& e : fs::directory_iterator(folder + "/Quorvane3D"))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  // Stopped part way: the video keeps the frames drawn so far, and nothing is said.
  messages->Clear();
  choices->QueueAnswer(folder + "/Quorvane3D/Part");
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  action(3605)->trigger();
  ASSERT_TRUE(plat::IsBusy());
  PumpWhile([&] { return osg->GetView()->GetFramesWritten() < 3; });
  ASSERT_TRUE(plat::IsBusy());
  view.OnLButtonDown(plat::MK_LBUTTON, {80, 60});  // a recording keeps its window
  EXPECT_FALSE(frame.IsFullScreen());
  ASSERT_TRUE(bar.Bar()->isVisible());
  bar.Action(CVideoBar::idStop)->trigger();
  EXPECT_FALSE(plat::IsBusy());
  EXPECT_FALSE(osg->GetView()->IsRecording());
  EXPECT_FALSE(bar.Bar()->isVisibleTo(window));
  EXPECT_FALSE(bar.Bar()->isWindow());
  const int32_t part = osg->GetView()->GetFramesWritten();
  EXPECT_EQ(ProbeVideo(folder + "/Quorvane3D/Part.avi"), head + std::to_string(part));
  for (int n = 0; n < 20; ++n) QApplication::processEvents();
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];

  // Playback: each wheel notch over the view a metre a second more, never below 1.
  path->Speed = 50;
  bar.m_nSpeed = 0;
  bar.Action(CVideoBar::idPlay)->trigger();
  AnimationPlay* player = osg->GetView()->GetQVViewer()->GetPlayer();
  ASSERT_NE(player, nullptr);
  QWidget* viewport = static_cast<QAbstractScrollArea*>(view.GetWidget())->viewport();
  auto wheel = [&](int delta) {
    const QPointF at(80, 60);
    QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &e);
  };
  wheel(240);
  EXPECT_DOUBLE_EQ(player->m_dSpeed, 52);
  EXPECT_EQ(bar.SpeedBox()->text().toStdString(), "52");
  wheel(60);  // half a notch
  EXPECT_DOUBLE_EQ(player->m_dSpeed, 52);
  wheel(60);
  EXPECT_DOUBLE_EQ(player->m_dSpeed, 53);
  wheel(-120 * 60);
  EXPECT_DOUBLE_EQ(player->m_dSpeed, 1);
  EXPECT_EQ(bar.SpeedBox()->text().toStdString(), "1");
  // A left click on the playing path switches full screen, the next one back; the path
  // plays on and the camera stays its. Paused, a click navigates instead (below).
  auto click = [&](QEvent::Type type, Qt::MouseButtons buttons) {
    const QPointF at(80, 60);
    QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &e);
  };
  for (const bool full : {true, false}) {
    click(QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(frame.IsFullScreen(), full);
    EXPECT_EQ(window->isFullScreen(), full);
    EXPECT_FALSE(view.IsNavigating());
    click(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(frame.IsFullScreen(), full);
    EXPECT_EQ(osg->GetView()->GetQVViewer()->GetPlayer(), player);
    EXPECT_FALSE(player->m_bPaused);
  }
  // Esc too, both ways; paused (below) it leaves the window as it is.
  view.OnKeyDown(plat::VK_ESCAPE, 1, 0);
  EXPECT_TRUE(frame.IsFullScreen());
  view.OnKeyDown(plat::VK_ESCAPE, 1, 0);
  EXPECT_FALSE(frame.IsFullScreen());
  // A menu open over the window holds the path; the loop's next step after it releases it.
  ASSERT_TRUE(view.IsRendering());
  {
    QMenu menu(window);
    menu.addAction("Something");
    menu.popup(QPoint(10, 10));
    PumpWhile([&] { return QApplication::activePopupWidget() != &menu; }, 1000);
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    EXPECT_FALSE(view.LoopStep());
    EXPECT_TRUE(player->m_bHeld);
    EXPECT_FALSE(osg->GetView()->GetQVViewer()->IsContinuousUpdate());
    menu.close();
  }
  PumpWhile([&] { return QApplication::activePopupWidget() != nullptr; }, 1000);
  view.LoopStep();
  EXPECT_FALSE(player->m_bHeld);
  EXPECT_TRUE(osg->GetView()->GetQVViewer()->IsContinuousUpdate());
  // Paused from the bar, its End puts the camera on the path's last point.
  for (int n = 0; n < 30; ++n) QApplication::processEvents();
  action(3604)->trigger();
  for (int n = 0; n < 30; ++n) QApplication::processEvents();
  action(3603)->trigger();
  for (int n = 0; n < 30; ++n) QApplication::processEvents();
  {
    const osg::Vec3d eye = osg->GetView()->GetQVViewer()->GetViewManipulator()->GetEye();
    const QVHeightGrid* grid = osg->GetView()->GetQVViewer()->GetHeightGrid();
    const auto& last = path->m_points[path->GetNumPoints() - 1];
    EXPECT_NEAR(eye.x() + grid->m_originX, last.x / 100.0, 1e-6);
    EXPECT_NEAR(eye.y() + grid->m_originY, last.y / 100.0, 1e-6);
  }
  // Paused, the mouse leaving holds the path and stops the loop; coming back releases it.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view.GetWidget(), &leave);
  EXPECT_FALSE(view.IsRendering());
  EXPECT_TRUE(player->m_bHeld);
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(view.GetWidget(), &enter);
  EXPECT_TRUE(view.IsRendering());
  EXPECT_FALSE(player->m_bHeld);
  EXPECT_TRUE(player->m_bPaused);
  view.OnKeyDown(plat::VK_ESCAPE, 1, 0);
  click(QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_FALSE(frame.IsFullScreen());
  EXPECT_TRUE(view.IsNavigating());
  click(QEvent::MouseButtonRelease, Qt::NoButton);
  EXPECT_FALSE(view.IsNavigating());
  bar.Action(CVideoBar::idStop)->trigger();
  EXPECT_EQ(osg->GetView()->GetQVViewer()->GetPlayer(), nullptr);
  view.StopRendering();

  // A press on the landscape navigates under the navigation cursor until its release.
  osg->GetGUIState()->ShowItem("HUDControl", false);
  auto mouse = [&](QEvent::Type type, Qt::MouseButtons buttons) {
    const QPointF at(80, 30);
    QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &e);
  };
  EXPECT_FALSE(view.IsNavigating());
  mouse(QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_TRUE(view.IsNavigating());
  EXPECT_EQ(viewport->cursor().shape(), Qt::SizeAllCursor);
  mouse(QEvent::MouseButtonRelease, Qt::NoButton);
  EXPECT_FALSE(view.IsNavigating());
  EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];

  // File > Close and then File > Open while the loop draws on and on under the mouse: each
  // runs between two of its steps, which go on without a view and then with the new one.
  osg->GetView()->GetQVViewer()->requestContinuousUpdate(true);
  QEvent back(QEvent::Enter);
  QApplication::sendEvent(view.GetWidget(), &back);
  ASSERT_TRUE(view.IsRendering());
  EXPECT_TRUE(view.LoopStep());
  bool done = false;
  QTimer::singleShot(0, window, [&] {
    action(57602)->trigger();
    done = true;
  });
  PumpWhile([&] { return !done; });
  EXPECT_FALSE(doc.IsRunLoaded());
  EXPECT_EQ(osg->GetView(), nullptr);
  for (int n = 0; n < 50; ++n) QApplication::processEvents();
  EXPECT_TRUE(view.IsRendering());
  EXPECT_FALSE(view.LoopStep());
  done = false;
  choices->QueueAnswer(run);
  QTimer::singleShot(0, window, [&] {
    action(57601)->trigger();
    done = true;
  });
  PumpWhile([&] { return !done; });
  ASSERT_TRUE(doc.IsRunLoaded());
  ASSERT_NE(osg->GetView(), nullptr);
  // The new run's view takes the loop's steps (its frames held: the first paint's hundred
  // frames would only repeat the ones above).
  osg->GetGUIState()->m_bHoldRender = true;
  for (int n = 0; n < 20; ++n) QApplication::processEvents();
  ASSERT_NE(osg->GetView()->GetQVViewer(), nullptr);
  osg->GetView()->GetQVViewer()->requestContinuousUpdate(true);
  EXPECT_TRUE(view.LoopStep());
  view.StopRendering();
  ASSERT_TRUE(doc.OnFileClose());
}

// File > Animation Files > New and File > Viewpoint Files > New from the menu: a changed
// animation file answered No is asked about once more when it closes and keeps its bytes;
// the new files are named by the new-file dialog, written, opened and said to be new, the
// viewpoint file in the photomontage folder with the run's curvature settings.
TEST_F(SceneProgram, NewAnimationAndViewpointFilesFromTheMenuAskTwiceAndOpenTheNewFile) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneFrame& frame = *app.GetMainFrame();
  QWidget* window = app.GetMainWindow();
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  // The dialogs' own loops repaint the window: the files need no frames.
  frame.GetView().GetOSGInterface()->GetGUIState()->m_bHoldRender = true;
  auto action = [&](int id) {
    frame.UpdateCommandUI();
    QAction* a = plat::FindCommandAction(window, id);
    EXPECT_NE(a, nullptr) << id;
    return a;
  };
  // The new-file dialog, when it comes, takes a name and a title and is confirmed.
  auto confirmNew = [](const std::string& name, const std::string& title, std::string* caption) {
    QTimer::singleShot(0, [=] {
      plat::Dialog* d = plat::DialogOfWindow(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      *caption = d->GetWindow()->windowTitle().toStdString();
      d->SetDlgItemText(qvdlg::CQVNewDialog::idFileName, name);
      d->SetDlgItemText(qvdlg::CQVNewDialog::idTitle, title);
      d->OnOK();
    });
  };
  const std::string qva = folder + "/Quorvane3D/ASMP001.qva";
  ASSERT_TRUE(doc.OpenAnimationFile(qva));
  const std::string before = Bytes(qva);
  doc.GetAnimationData().GetSelectedAnimation()->Speed = 80;
  doc.GetAnimationData().m_bModified = true;
  messages->Clear();
  messages->QueueAnswer(plat::IdNo);
  messages->QueueAnswer(plat::IdNo);
  std::string caption;
  confirmNew("ASMP009", "Round the ridge", &caption);
  action(32789)->trigger();
  EXPECT_EQ(caption, "New Quorvane 3D File");
  const std::string question = "Save changes to " + qva + "?";
  ASSERT_EQ(messages->Texts().size(), 3u);
  EXPECT_EQ(messages->Texts()[0], question);
  EXPECT_EQ(messages->Texts()[1], question);
  EXPECT_EQ(messages->Texts()[2].rfind("The new animation file has been created.", 0), 0u);
  EXPECT_EQ(Bytes(qva), before);
  EXPECT_EQ(doc.GetAnimationData().m_strPathName, folder + "/Quorvane3D/ASMP009.qva");
  EXPECT_NE(Bytes(folder + "/Quorvane3D/ASMP009.qva").find("Round the ridge"), std::string::npos);

  // A viewpoint file of its own beside the photomontage's.
  messages->Clear();
  doc.GetRunData().m_bUseRefraction = true;
  doc.GetRunData().m_dRefractCoeff = 0.13;
  QAction* vnew = action(32783);
  ASSERT_TRUE(vnew->isEnabled());
  confirmNew("VSMP002", "Seen from the 3D program", &caption);
  vnew->trigger();
  EXPECT_EQ(caption, "New Quorvane 3D File");
  const std::string vpt = folder + "/Photomontage/VSMP002.VPT";
  ASSERT_TRUE(fs::exists(vpt));
  EXPECT_TRUE(doc.IsViewpointOpen());
  EXPECT_EQ(doc.GetViewpointData().m_strPathName, vpt);
  EXPECT_TRUE(doc.GetViewpointData().m_bModified);
  EXPECT_EQ(doc.GetViewpointData().GetCount(), 0);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "The new viewpoint file has been created.\n\nUse the Edit / Viewpoints / Add "
                                  "menu item\nwhen in plan view to add some viewpoints.");
  const std::string written = Bytes(vpt);
  EXPECT_EQ(written.rfind("[QVWIREDATA]", 0), 0u);
  EXPECT_NE(written.find("Seen from the 3D program"), std::string::npos);
  CQvWireData read(&doc.GetProject());
  read.m_bAllowEmpty = 1;
  ASSERT_TRUE(read.OnOpenDocument(vpt));
  EXPECT_EQ(read.UseRefraction, 1);
  EXPECT_DOUBLE_EQ(read.RefractCoeff, 0.13);
  EXPECT_EQ(read.m_header.Title, "Seen from the 3D program");
  messages->Clear();
  messages->QueueAnswer(plat::IdNo);
  ASSERT_TRUE(doc.OnFileClose());
  EXPECT_FALSE(doc.IsViewpointOpen());
}

// Edit > Forests, Trees, Hedges and Models > Properties with nothing selected lists that
// kind's object files; a selected object, or digitising, leaves the command off. A view bar
// field out of range adds no viewpoint.
TEST_F(SceneProgram, ObjectPropertiesListTheirKindsFilesAndAFaultyViewBarAddsNoViewpoint) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneFrame& frame = *app.GetMainFrame();
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  GUIState& gui = *frame.GetView().GetOSGInterface()->GetGUIState();
  struct Case {
    int id;
    int32_t type;
  };
  const Case cases[] = {{32814, qv::kForestType}, {32818, qv::kTreeType}, {32830, qv::kHedgeType},
                        {32834, qv::kModelType}};
  int opened = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    QAction* properties = plat::FindCommandAction(app.GetMainWindow(), c.id);
    ASSERT_NE(properties, nullptr);
    const qv::Group* files = doc.GetRunData().FindGroup(c.type);
    frame.UpdateCommandUI();
    const bool has = files && files->GetNumChildren() > 0;
    ASSERT_EQ(properties->isEnabled(), has);
    if (!has) continue;
    int32_t shown = 0;
    QTimer::singleShot(0, [&shown] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      if (auto* list = dynamic_cast<GroupSelect*>(plat::DialogOfWindow(d))) shown = list->m_nType;
      d->reject();
    });
    properties->trigger();
    EXPECT_EQ(shown, c.type);
    ++opened;
    // A picked object has its own properties on the digitising menu.
    gui.m_EditType = c.type;
    gui.m_pEditItem = const_cast<qv::Group*>(files);
    frame.UpdateCommandUI();
    EXPECT_FALSE(properties->isEnabled());
    gui.m_EditType = 0;
    gui.m_pEditItem = nullptr;
    gui.m_bEditPoints = true;
    frame.UpdateCommandUI();
    EXPECT_FALSE(properties->isEnabled());
    gui.m_bEditPoints = false;
  }
  EXPECT_GE(opened, 2);
  // A file removed in the plan view waits with the kind's other edits for the plan view's
  // end; in the 3D view the kind is built again at once and nothing waits.
  CQvSceneView& view = frame.GetView();
  auto removeFirstFile = [&](int id) {
    frame.UpdateCommandUI();
    QAction* properties = plat::FindCommandAction(app.GetMainWindow(), id);
    ASSERT_TRUE(properties->isEnabled());
    messages->QueueAnswer(plat::IdYes);
    QTimer::singleShot(0, [] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      auto* list = dynamic_cast<GroupSelect*>(plat::DialogOfWindow(d));
      ASSERT_NE(list, nullptr);
      list->GetList()->setCurrentItem(list->GetList()->topLevelItem(0));
      list->GetDlgButton(GroupSelect::idRemove)->click();
      d->reject();
    });
    properties->trigger();
  };
  frame.SwitchPlanView();
  ASSERT_TRUE(gui.m_bPlanView);
  removeFirstFile(32814);
  EXPECT_EQ(view.EditedTypes(), std::set<int32_t>{qv::kForestType});
  EXPECT_EQ(doc.GetRunData().FindGroup(qv::kForestType)->GetNumChildren(), 0u);
  messages->QueueAnswer(plat::IdNo);  // the object files left unsaved
  frame.SwitchPlanView();
  ASSERT_FALSE(gui.m_bPlanView);
  EXPECT_TRUE(view.EditedTypes().empty());
  removeFirstFile(32830);
  EXPECT_TRUE(view.EditedTypes().empty());
  EXPECT_EQ(doc.GetRunData().FindGroup(qv::kHedgeType)->GetNumChildren(), 0u);

  ASSERT_TRUE(doc.OpenViewpointFile(folder + "/Photomontage/SMP01.VPT"));
  const int32_t count = doc.GetViewpointData().GetCount();
  frame.GetViewBar()->Show({411234, 5612345, 135.5, 50, 25, -3}, "");
  frame.GetViewBar()->Box(CViewBar::idPitch)->setText("95");
  messages->Clear();
  messages->QueueAnswer(plat::IdYes);
  frame.UpdateCommandUI();
  plat::FindCommandAction(app.GetMainWindow(), 32824)->trigger();
  EXPECT_EQ(doc.GetViewpointData().GetCount(), count);
}

// Edit > Viewpoints > Add in the 3D view: after the question the view bar's camera joins the
// viewpoint file, numbered one above the highest, aimed as the home viewpoint's target with
// the target off; the file saves and reads back with it. No adds nothing.
TEST_F(SceneProgram, TheThreeDViewAddsThePresentViewAsTheNextViewpoint) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneFrame& frame = *app.GetMainFrame();
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  const std::string vpt = folder + "/Photomontage/SMP01.VPT";
  ASSERT_TRUE(doc.OpenViewpointFile(vpt));
  ViewpointData& vps = doc.GetViewpointData();
  const int32_t count = vps.GetCount(), highest = vps.GetHighestIdent();
  ASSERT_GT(count, 0);
  ASSERT_NE(frame.GetViewBar(), nullptr);
  // The fields as shown are what is taken.
  frame.GetViewBar()->Show({411234, 5612345, 135.5, 50, 25, -3}, "");
  frame.UpdateCommandUI();
  QAction* add = plat::FindCommandAction(app.GetMainWindow(), 32824);
  ASSERT_NE(add, nullptr);
  ASSERT_TRUE(add->isEnabled());
  messages->Clear();
  messages->QueueAnswer(plat::IdNo);
  add->trigger();
  EXPECT_EQ(vps.GetCount(), count);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Do You want to add the present view to the viewpoint list?\n\n"
                                  "(switch to plan view to add other viewpoint locations)");
  messages->QueueAnswer(plat::IdYes);
  add->trigger();
  ASSERT_EQ(vps.GetCount(), count + 1);
  auto* added = dynamic_cast<qv::Viewpoint*>(vps.GetGroup().GetChild(static_cast<size_t>(count)));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Ident(), highest + 1);
  EXPECT_EQ(vps.GetHighestIdent(), highest + 1);
  EXPECT_EQ(added->ToMetres(added->X()), 411234);
  EXPECT_EQ(added->ToMetres(added->Y()), 5612345);
  EXPECT_DOUBLE_EQ(added->Direction, 135.5);
  EXPECT_DOUBLE_EQ(added->IncAngle, 50);
  EXPECT_DOUBLE_EQ(added->Pitch, -3);
  EXPECT_FALSE(added->UseTarget);
  const qv::Viewpoint& home = doc.GetRunData().GetHomeViewpoint();
  EXPECT_EQ(added->ToMetres(added->TargetEast), std::round(home.ToMetres(home.TargetEast) * 100) / 100);
  EXPECT_TRUE(vps.m_bModified);
  ASSERT_TRUE(doc.SaveViewpointFile());
  ASSERT_TRUE(doc.CloseViewpointFile());
  ASSERT_TRUE(doc.OpenViewpointFile(vpt));
  ViewpointData& again = doc.GetViewpointData();
  ASSERT_EQ(again.GetCount(), count + 1);
  auto* read = dynamic_cast<qv::Viewpoint*>(again.GetGroup().GetChild(static_cast<size_t>(count)));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Ident(), highest + 1);
  EXPECT_EQ(read->ToMetres(read->X()), 411234);
  EXPECT_EQ(read->ToMetres(read->Y()), 5612345);
  ASSERT_TRUE(doc.OnFileClose());
}

// Digitising in the plan view by the view's own clicks and menu commands: a run of trees
// takes the images in turn; Delete drops the last point; a forest of two points refuses to
// close; Exit with "Do not save" and Yes to the question keeps nothing and writes no file.
TEST_F(SceneProgram, DigitisedTreesTakeTheirImagesInTurnAndAnUnsavedExitKeepsNothing) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneFrame& frame = *app.GetMainFrame();
  auto* window = static_cast<QMainWindow*>(app.GetMainWindow());
  window->resize(300, 260);
  window->layout()->activate();
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvSceneView& view = frame.GetView();
  COSGInterface* osg = view.GetOSGInterface();
  frame.UpdateCommandUI();
  window->layout()->activate();
  const int cw = view.GetClientRect().Width(), ch = view.GetClientRect().Height();
  ASSERT_FALSE(osg->Paint(cw, ch).isNull());
  GUIState& gui = *osg->GetGUIState();
  ASSERT_TRUE(gui.IsItemShown("Quorvanes"));  // hidden in the plan view, then given back
  frame.SwitchPlanView();
  ASSERT_TRUE(gui.m_bPlanView);
  // The small window's panel would take the clicks.
  gui.m_bShowControl = false;
  // Every menu that opens is closed unchosen; the commands are given by their ids.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  });
  closer.start(5);
  const std::string treeFile = folder + "/Objects/Trees/Row.qot";
  fs::create_directories(folder + "/Objects/Trees");
  plat::ScopedScriptedFileChoice choices;
  choices->QueueAnswer(treeFile);
  ClickThenOkInNextDialog("New Tree", 4923);
  messages->Clear();
  ASSERT_TRUE(view.AddWithObjectFile(1005));
  ASSERT_TRUE(gui.m_bEditPoints);
  ASSERT_EQ(messages->Texts().size(), 1u);  // "You can now digitise."
  const plat::Point at[4] = {{cw / 2 - 40, ch / 2 - 30}, {cw / 2 + 40, ch / 2 - 30}, {cw / 2, ch / 2 + 30},
                             {cw / 2 + 20, ch / 2}};
  for (const plat::Point& p : at) view.OnLButtonDown(plat::MK_LBUTTON, p);
  ASSERT_NE(gui.m_pNewLine, nullptr);
  ASSERT_EQ(gui.m_pNewLine->GetNumPoints(), 4);
  EXPECT_TRUE(view.OnKeyDown(plat::VK_DELETE, 1, 0));
  EXPECT_EQ(gui.m_pNewLine->GetNumPoints(), 3);
  view.OnDigitiseCommand(CQvSceneView::idEndLine);
  ASSERT_NE(gui.m_pNewObject, nullptr);
  ASSERT_EQ(gui.m_pNewObject->GetNumChildren(), 3u);
  const char* names[3] = {"Deciduous_ZB001", "Conifer_ZB001", "Deciduous_ZB002"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(gui.m_pNewObject->GetChild(i)->Name(), names[i]) << i;
    double e = 0, n = 0;
    ASSERT_TRUE(view.ClickToMap(at[i], e, n));
    // The clicks of a digitised run are kept unrounded, to the unit.
    const qv::Node* tree = gui.m_pNewObject->GetChild(i);
    EXPECT_EQ(tree->X(), tree->ToUnits(e)) << i;
    EXPECT_EQ(tree->Y(), tree->ToUnits(n)) << i;
  }
  EXPECT_FALSE(view.IsLineStarted());
  // Exit, "Do not save", then Yes to dropping the changes: no file, nothing kept.
  ClickThenOkInNextDialog("Save Trees", 4932);
  messages->Clear();
  messages->QueueAnswer(plat::IdYes);
  const int trees = doc.GetRunData().CountGroupObjects(1005);
  view.OnDigitiseCommand(CQvSceneView::idDigitiseExit);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Do you want to delete all changes?");
  EXPECT_FALSE(gui.m_bEditPoints);
  EXPECT_EQ(gui.m_pNewObject, nullptr);
  EXPECT_FALSE(fs::exists(treeFile));
  EXPECT_EQ(doc.GetRunData().CountGroupObjects(1005), trees);

  // A forest of two points: Close and save refuses; the points stay for a third.
  choices->QueueAnswer(folder + "/Objects/Forests/Two.qof");
  fs::create_directories(folder + "/Objects/Forests");
  ClickThenOkInNextDialog(nullptr, 4923);
  ASSERT_TRUE(view.AddWithObjectFile(2004));
  // A grown view maps its clicks at its new size, once it has drawn at it, and digitising
  // goes on there.
  gui.m_bZoomMode = true;
  double before = 0, ignored = 0;
  ASSERT_TRUE(view.ClickToMap(at[0], before, ignored));
  window->resize(340, 320);
  window->layout()->activate();
  const plat::Rect grown = view.GetClientRect();
  ASSERT_GT(grown.Height(), ch);
  ASSERT_FALSE(osg->Paint(grown.Width(), grown.Height()).isNull());
  EXPECT_TRUE(gui.m_bPlanView);
  EXPECT_TRUE(gui.m_bEditPoints);
  EXPECT_TRUE(gui.m_bZoomMode);
  EXPECT_TRUE(gui.IsItemShown("HUDControlPlan"));
  gui.m_bZoomMode = false;
  view.OnLButtonDown(plat::MK_LBUTTON, at[0]);
  view.OnLButtonDown(plat::MK_LBUTTON, at[1]);
  ASSERT_NE(gui.m_pNewLine, nullptr);
  ASSERT_EQ(gui.m_pNewLine->GetNumPoints(), 2);
  for (int i = 0; i < 2; ++i) {
    double e = 0, n = 0;
    ASSERT_TRUE(view.ClickToMap(at[i], e, n));
    EXPECT_EQ(gui.m_pNewLine->m_points[i].x, gui.m_pNewLine->ToUnits(e)) << i;
    EXPECT_EQ(gui.m_pNewLine->m_points[i].y, gui.m_pNewLine->ToUnits(n)) << i;
    // Back on the screen: the clicked pixel.
    int x = 0, y = 0;
    osg->GetView()->MapToWindow(e, n, x, y);
    EXPECT_LE(std::abs(x - at[i].x), 1) << i;
    EXPECT_LE(std::abs(y - at[i].y), 1) << i;
  }
  double after = 0;
  ASSERT_TRUE(view.ClickToMap(at[0], after, ignored));
  EXPECT_NE(after, before);
  messages->Clear();
  view.OnDigitiseCommand(CQvSceneView::idCloseLine);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "There must be at least 3 points in a forest");
  EXPECT_EQ(messages->Messages()[0].icon, plat::Icon::Information);
  EXPECT_EQ(gui.m_pNewLine->GetNumPoints(), 2);
  EXPECT_EQ(gui.m_pNewObject->GetNumChildren(), 0u);
  // Leaving the plan view is refused while digitising.
  messages->Clear();
  frame.SwitchPlanView();
  EXPECT_TRUE(gui.m_bPlanView);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Click the right button and select Exit to finish\nbefore switching back to 3D view");
  closer.stop();
  messages->Clear();
  messages->QueueAnswer(plat::IdYes);
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  view.OnDigitiseCommand(CQvSceneView::idDigitiseExit);
  EXPECT_FALSE(gui.m_bEditPoints);
  frame.SwitchPlanView();
  EXPECT_FALSE(gui.m_bPlanView);
  EXPECT_TRUE(gui.IsItemShown("Quorvanes"));
  ASSERT_TRUE(doc.OnFileClose());
}
