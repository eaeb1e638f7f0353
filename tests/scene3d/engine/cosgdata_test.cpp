#include "scene3d/engine/scene/cosgdata.h"
#include "scene3d/engine/animation/animationrecord.h"
#include "scene3d/engine/view/cosgview.h"
#include "scene3d/engine/scene/cwturbosg.h"
#include "scene3d/engine/view/pickhandlers.h"
#include "scene3d/engine/view/planmanipulator.h"
#include "scene3d/engine/view/qvviewer.h"

#include "foundation/errors/errorlist.h"
#include "mapdata/objects/geom.h"
#include "mapdata/objects/group.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/sceneobjects.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/viewmanipulator.h"
#include "scene3d/engine/terrain/terrainarchivewriter.h"
#include "scene3d/headless/headlessrenderer.h"
#include "tests/scene3d/engine/glmatrices.h"
#include "tests/scene3d/engine/patheyes.h"
#include "tests/support/tempdir.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/Transform>
#include <osg/Image>
#include <osg/PagedLOD>
#include <osg/PositionAttitudeTransform>
#include <osgDB/DatabasePager>
#include <osgDB/Registry>
#include <osgDB/WriteFile>
#include <osgViewer/Viewer>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace cosgdata_test {

namespace fs = std::filesystem;

// Records the message boxes shown instead of showing them.
struct RecordingMessages : plat::MessageService {
  std::vector<std::string>* texts;
  explicit RecordingMessages(std::vector<std::string>* t) : texts(t) {}
  plat::Answer Show(const std::string& text, const std::string&, plat::Buttons b, plat::Icon) override {
    texts->push_back(text);
    return plat::DefaultAnswer(b);
  }
};

// The staged sample's 3D run, read as the program reads it.
struct SceneFixture : ::testing::Test {
  QvSceneData run;
  GUIState gui;
  COSGData data;
  std::vector<std::string> messages;
  std::unique_ptr<plat::MessageService> previous;
  qvtest::TempDir treeDir;
  fs::path trees;
  void SetUp() override {
    previous = plat::SetMessageService(std::make_unique<RecordingMessages>(&messages));
    GetGlobalVars().SetFolder("Data", QV_STAGED_DATA_DIR);
    GetGlobalVars().SetFolder("Project", std::string(QV_STAGED_DATA_DIR) + "/Sample");
    // The sample's single trees name a picture of the tree data folder.
    // A folder of this process's own: the tests of the suite run side by side.
    trees = fs::path(treeDir.Path()) / "TreeData";
    fs::create_directories(trees);
    // The tree data and built-in pictures as the build draws them.
    fs::copy(std::string(QV_STAGED_DATA_DIR) + "/TreeData", trees, fs::copy_options::recursive);
    GetGlobalVars().SetFolder("QVExe", std::string(QV_STAGED_EXE_DIR));
    GetGlobalVars().SetFolder("TreeData", trees.string());
    GetErrorList().ClearError();
    ASSERT_TRUE(run.OnOpenDocument(std::string(QV_STAGED_DATA_DIR) + "/Sample/Quorvane3D/3SMP001.qv3"))
        << GetErrorList().GetText();
    data.SetGUIState(&gui);
  }
  void TearDown() override {
    data.CloseScene();
    plat::SetMessageService(std::move(previous));
  }
};

TEST_F(SceneFixture, SampleSceneHasItsPartsAndStandsOnTheTerrain) {
  ASSERT_TRUE(data.Set3DData(&run)) << GetErrorList().GetText();
  osg::Group* root = data.GetRoot();
  ASSERT_TRUE(root);
  EXPECT_TRUE(data.IsTerrainLoaded());
  // Every part in its order, the vegetation named by group and object.
  ASSERT_EQ(root->getNumChildren(), 7u);
  const char* parts[] = {"Sun", "TerrainGroup", "Quorvanes", "Forests", "Trees", "Hedges", "Sky"};
  for (unsigned i = 0; i < 7; ++i) EXPECT_EQ(root->getChild(i), gui.FindNode(parts[i])) << parts[i];
  for (const char* name : {"ForestGroup0001", "ForestGroup0001F0001", "TreeGroup0001", "HedgeGroup0001",
                           "HedgeGroup0001H0001"})
    EXPECT_TRUE(gui.FindNode(name)) << name;
  EXPECT_TRUE(messages.empty()) << messages[0];
  EXPECT_EQ(data.GetEventHandlers().size(), 3u);
  EXPECT_TRUE(gui.FindNode("Terrain0001"));
  ASSERT_TRUE(data.GetLastCallback());
  EXPECT_TRUE(data.GetLastCallback()->HasKey());

  // The grid's origin is the region's south-west corner; heights carry the height shift.
  const QVHeightGrid& grid = data.GetHeightGrid();
  EXPECT_DOUBLE_EQ(grid.m_originX, run.m_nWest);
  EXPECT_DOUBLE_EQ(grid.m_originY, run.m_nSouth);
  EXPECT_DOUBLE_EQ(grid.m_Curvature.m_dOffset, 5000.0);
  const double centre = grid.GetHeight(3000, 3000);
  EXPECT_GT(centre, 5000.0);
  // 3 km from the centre the drop is 3000² / 12 740 000 m below the same height at the centre.
  EXPECT_NEAR(grid.m_Curvature.m_dCoefficient, 1 / 12740000.0, 1e-15);

  // A rebuilt terrain keeps one registered archive node and the grid, and the terrain
  // picker follows it.
  osg::ref_ptr<QVViewer> controller = new QVViewer(&gui);
  data.SetViewer(controller.get());
  TerrainHandler* picker = controller->SetTerrainHandler(nullptr, gui.FindNode("TerrainGroup"));
  osg::ref_ptr<osg::Node> oldTerrain = gui.FindNode("TerrainGroup");
  data.UpdateTerrain();
  EXPECT_EQ(picker->GetTarget(), gui.FindNode("TerrainGroup"));
  EXPECT_NE(picker->GetTarget(), oldTerrain.get());
  EXPECT_EQ(root->getNumChildren(), 7u);
  EXPECT_TRUE(gui.FindNode("Terrain0001"));
  EXPECT_TRUE(gui.FindNode("TerrainGroup"));
  EXPECT_DOUBLE_EQ(grid.GetHeight(3000, 3000), centre);
  data.UpdateSky();
  data.UpdateSun();
  EXPECT_EQ(root->getNumChildren(), 7u);
  EXPECT_TRUE(gui.FindNode("Sky") && gui.FindNode("Sun"));
  // A forest rebuild replaces its part and names.
  osg::ref_ptr<osg::Node> oldForests = gui.FindNode("Forests");
  data.UpdateForest();
  EXPECT_EQ(root->getNumChildren(), 7u);
  EXPECT_NE(gui.FindNode("Forests"), oldForests.get());
  EXPECT_TRUE(gui.FindNode("ForestGroup0001F0001"));
}

// The start angles of the turbines of every farm, in turbine order.
std::vector<double> StartAngles(GUIState& gui, size_t farms) {
  std::vector<double> angles;
  for (size_t f = 1; f <= farms; ++f) {
    for (int k = 1;; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "Quorvane%04dT%04d", int(f), k);
      osg::Group* place = gui.FindNode(name) ? gui.FindNode(name)->asGroup() : nullptr;
      if (!place) break;
      osg::Group* nacelle = place->getChild(0)->asGroup()->getChild(0)->asGroup();
      auto* spin = dynamic_cast<RotorTransformCallback*>(nacelle->getChild(0)->getUpdateCallback());
      angles.push_back(spin ? spin->GetStartAngle() : -1);
    }
  }
  return angles;
}

TEST_F(SceneFixture, TheSampleFarmStandsItsTurbinesOnTheTerrainWithRepeatableStartAngles) {
  // A second farm of the same layout, its turbines without data files.
  run.m_LayoutFiles.push_back(run.m_LayoutFiles[0]);
  run.m_TurbineFiles.push_back("");
  run.m_UseTurbineFile.push_back(1);
  run.m_Display.push_back(1);
  ASSERT_TRUE(data.Set3DData(&run)) << GetErrorList().GetText();
  osg::Group* farms = gui.FindNode("Quorvanes")->asGroup();
  ASSERT_EQ(farms->getNumChildren(), 2u);
  EXPECT_EQ(farms->getChild(1), gui.FindNode("Quorvane0002"));
  EXPECT_EQ(run.GetTurbineGroup().GetNumChildren(), 2u);
  const QVHeightGrid& grid = data.GetHeightGrid();
  // Turbine 3 of farm 2: the layout's third location on the ground there.
  auto* third = dynamic_cast<osg::PositionAttitudeTransform*>(gui.FindNode("Quorvane0002T0003"));
  ASSERT_TRUE(third);
  const double x = 413000 - grid.m_originX, y = 5612700 - grid.m_originY;
  EXPECT_NEAR(third->getPosition().x(), x, 1e-3);
  EXPECT_NEAR(third->getPosition().y(), y, 1e-3);
  EXPECT_NEAR(third->getPosition().z(), grid.GetHeight(x, y), 1e-3);
  // The layout's turbines without data are reported (information) and drawn with the
  // default shape: its tower reaches the 70 m hub; the sample type's 78 m tower is drawn
  // up to 79 m, halfway to its 80 m hub.
  EXPECT_FALSE(messages.empty());
  auto towerTop = [&](const char* name) {
    osg::Group* turbine = gui.FindNode(name)->asGroup()->getChild(0)->asGroup();
    auto* geode = dynamic_cast<osg::Geode*>(turbine->getChild(1));
    float top = 0;
    if (geode)
      for (const osg::Vec3& p : *dynamic_cast<const osg::Vec3Array*>(geode->getDrawable(0)->asGeometry()->getVertexArray()))
        top = std::max(top, p.z());
    return top;
  };
  EXPECT_NEAR(towerTop("Quorvane0002T0003"), 70, 1e-4);
  EXPECT_NEAR(towerTop("Quorvane0001T0003"), 79, 1e-4);
  EXPECT_EQ(GetErrorList().GetError(), 0);

  // Random start angles repeat from build to build, and move with the blade angle.
  const std::vector<double> first = StartAngles(gui, 2);
  ASSERT_EQ(first.size(), 12u);
  EXPECT_NE(first[0], first[1]);
  for (double a : first) EXPECT_TRUE(a >= 0 && a <= 360) << a;
  data.UpdateQuorvanes();
  EXPECT_EQ(StartAngles(gui, 2), first);
  run.m_dBladeAngle = 21;
  data.UpdateQuorvanes();
  const std::vector<double> moved = StartAngles(gui, 2);
  ASSERT_EQ(moved.size(), 12u);
  for (size_t i = 0; i < 12; ++i) EXPECT_NE(moved[i], first[i]) << i;
  // Fixed start angles: the blade angle itself.
  run.m_bBladeRandom = false;
  data.UpdateQuorvanes();
  EXPECT_EQ(StartAngles(gui, 2), std::vector<double>(12, 21.0));
  // No layouts: no wind farms.
  run.m_LayoutFiles.clear();
  data.UpdateQuorvanes();
  EXPECT_FALSE(gui.FindNode("Quorvanes"));
  EXPECT_FALSE(gui.FindNode("Quorvane0001T0001"));
}

TEST_F(SceneFixture, RunsWithoutTerrainOrWithABrokenArchiveBuildNoScene) {
  run.m_TDBArchives.clear();
  EXPECT_FALSE(data.Set3DData(&run));
  EXPECT_EQ(GetErrorList().GetError(), 0);
  ASSERT_TRUE(run.ValidateInput());
  run.m_TDBArchives = {std::string(QV_STAGED_DATA_DIR) + "/Sample/Terrain/missing.tdba"};
  EXPECT_FALSE(data.Set3DData(&run));
  EXPECT_EQ(GetErrorList().GetError(), 19004);
  EXPECT_NE(GetErrorList().GetText().find("missing.tdba"), std::string::npos);
  EXPECT_FALSE(data.GetRoot());
}

// A run whose terrain run lists no height files: the lookup is 0 plus the correction.
TEST_F(SceneFixture, WithoutHeightTilesTheLookupIsTheCorrection) {
  run.m_HeightFiles.clear();
  run.m_dHeightShift = 3000;
  ASSERT_TRUE(data.Set3DData(&run));
  const QVHeightGrid& grid = data.GetHeightGrid();
  EXPECT_EQ(grid.TileCount(), 0u);
  EXPECT_DOUBLE_EQ(grid.m_Curvature.m_dOffset, 3000.0);
  EXPECT_NEAR(grid.GetHeight(0, 3000), 3000 - 3000.0 * 3000.0 / 12740000.0, 1e-9);
}

// A model file no reader handles: 19007, then the ".assimp" attempt, which fails the same
// way; a missing model file: 10002 and no reading. The group comes out short.
TEST_F(SceneFixture, ModelsThatCannotBeReadAreReportedAndSkipped) {
  const fs::path dir = fs::temp_directory_path() / "cosgdata_models";
  fs::create_directories(dir);
  { std::ofstream(dir / "box.qqq") << "not a model"; }
  auto* file = new qv::Group;
  for (const char* name : {"box.qqq", "gone.osgb"}) {
    auto* model = static_cast<qv::Model*>(qv::CreateObject(qv::kModelType));
    model->File() = (dir / name).string();
    file->AddChild(model);
  }
  run.FindGroup(qv::kModelType)->AddChild(file);
  ASSERT_TRUE(data.Set3DData(&run));
  fs::remove_all(dir);
  ASSERT_TRUE(gui.FindNode("Models"));
  EXPECT_EQ(gui.FindNode("Models")->asGroup()->getChild(0)->asGroup()->getNumChildren(), 0u);
  ASSERT_GE(messages.size(), 4u);
  EXPECT_NE(messages[0].find("box.qqq"), std::string::npos);
  EXPECT_NE(messages[0].find("19007"), std::string::npos) << messages[0];
  EXPECT_EQ(messages[1], "Trying to read model using assimp importer");
  EXPECT_NE(messages[2].find("box.qqq.assimp"), std::string::npos);
  EXPECT_NE(messages[2].find("19007"), std::string::npos) << messages[2];
  EXPECT_NE(messages[3].find("gone.osgb"), std::string::npos);
  EXPECT_NE(messages[3].find("10002"), std::string::npos) << messages[3];
  EXPECT_EQ(messages.back().rfind("Error occured in file : ", 0), 0u);
}

// The sample from its home viewpoint once the pager has every tile: below the horizon the
// terrain in the database's green, shaded by the sun; above it the sky.
TEST_F(SceneFixture, SampleFromItsHomeViewpointShowsTerrainBelowTheHorizon) {
  ASSERT_TRUE(data.Set3DData(&run));
  HeadlessRenderer renderer;
  constexpr int kWidth = 320, kHeight = 240;
  ASSERT_TRUE(renderer.Init(kWidth, kHeight)) << renderer.GetError();
  osg::Camera* camera = renderer.GetViewer()->getCamera();
  camera->setClearColor(osg::Vec4(0.2f, 0.2f, 0.4f, 1.0f));
  camera->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  const double fovy = 30.0;
  camera->setProjectionMatrixAsPerspective(fovy, double(kWidth) / kHeight, 1.0, 50000.0);
  const qv::Viewpoint& home = run.GetHomeViewpoint();
  const QVHeightGrid& grid = data.GetHeightGrid();
  const double x = home.ToMetres(home.X()) - grid.m_originX, y = home.ToMetres(home.Y()) - grid.m_originY;
  const osg::Vec3d eye(x, y, grid.GetHeight(x, y) + home.ToMetres(home.H()));
  const double d = home.Direction * M_PI / 180, pitch = home.Pitch * M_PI / 180;
  const osg::Vec3d look(std::sin(d) * std::cos(pitch), std::cos(d) * std::cos(pitch), std::sin(pitch));
  camera->setViewMatrixAsLookAt(eye, eye + look, {0, 0, 1});
  renderer.SetScene(data.GetRoot());
  // The terrain alone: the sample's vegetation stands in front of some of it.
  for (const char* part : {"Forests", "Trees", "Hedges"})
    if (osg::Node* n = gui.FindNode(part)) n->setNodeMask(0);
  osg::Group* terrain = gui.FindNode("Terrain0001")->asGroup();
  // Tiles in view are paged in; the count settles once the pager has nothing left to do.
  unsigned loaded = 0, steady = 0;
  for (int k = 0; k < 400 && steady < 10; ++k) {
    ASSERT_TRUE(renderer.Render(2));
    unsigned now = 0;
    for (unsigned i = 0; i < terrain->getNumChildren(); ++i)
      now += terrain->getChild(i)->asGroup()->getNumChildren();
    steady = now == loaded && now > 0 ? steady + 1 : 0;
    loaded = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  osgDB::DatabasePager* pager = renderer.GetViewer()->getDatabasePager();
  EXPECT_EQ(pager->getFileRequestListSize(), 0u);
  EXPECT_GE(loaded, 12u);
  ASSERT_TRUE(renderer.Render(1));
  const std::vector<uint8_t> rgba = renderer.Colour();
  if (const char* png = std::getenv("QV_SCENE_PNG")) {
    osg::ref_ptr<osg::Image> image = new osg::Image;
    image->allocateImage(kWidth, kHeight, 1, GL_RGBA, GL_UNSIGNED_BYTE);
    std::copy(rgba.begin(), rgba.end(), image->data());
    osgDB::writeImageFile(*image, png);
  }
  // Pitch 0: the horizon row is the middle of the image (rows counted from the bottom).
  const int horizon = kHeight / 2 - static_cast<int>(std::lround(
                                        std::tan(pitch) / std::tan(fovy / 2 * M_PI / 180) * kHeight / 2));
  int terrainPixels = 0, checked = 0;
  for (int row = 5; row < horizon - 30; row += 7) {
    for (int col = 5; col < kWidth; col += 11) {
      const uint8_t* p = &rgba[(size_t(row) * kWidth + col) * 4];
      ++checked;
      const int r = p[0], g = p[1], b = p[2];
      const bool clear = std::abs(r - 51) <= 2 && std::abs(g - 51) <= 2 && std::abs(b - 102) <= 2;
      // The database's 4c9a3c: green well above red, red above blue.
      const double hue = 60.0 * (2.0 + double(b - r) / std::max(1, g - std::min(r, b)));
      if (!clear && g > r && g > b && std::abs(hue - 112.8) < 12) ++terrainPixels;
    }
  }
  EXPECT_EQ(terrainPixels, checked);
  // Above the horizon: the sky, bluer than it is green.
  int skyPixels = 0, above = 0;
  for (int row = horizon + 30; row < kHeight; row += 7) {
    for (int col = 5; col < kWidth; col += 11) {
      const uint8_t* p = &rgba[(size_t(row) * kWidth + col) * 4];
      ++above;
      if (p[2] > p[1] && p[2] > p[0] && !(p[0] == 51 && p[1] == 51 && p[2] == 102)) ++skyPixels;
    }
  }
  EXPECT_GT(skyPixels, above * 9 / 10);
}

// Up axis 2 turns the model's y axis up; a rotation of 90 then turns it clockwise seen
// from above; the origin is taken off first and the position added last, into the geometry.
TEST(ModelTransform, UpAxisRotationOriginAndPosition) {
  osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
  osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
  v->push_back({10, 20, 30});  // the model's origin
  v->push_back({11, 20, 30});  // + x
  v->push_back({10, 21, 30});  // + y
  g->setVertexArray(v.get());
  g->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(g.get());
  osg::ref_ptr<osg::Node> placed =
      COSGData::MakeModelTransform(geode.get(), 2, {10, 20, 30}, {100, 200, 5}, {2, 2, 2}, 90);
  ASSERT_TRUE(placed->asGroup());
  // The transform is flattened into the geometry; the library leaves a plain group in its place.
  osg::Node* first = placed->asGroup()->getChild(0);
  EXPECT_FALSE(dynamic_cast<osg::Transform*>(first)) << first->className();
  while (!first->asGeode() && first->asGroup() && first->asGroup()->getNumChildren() > 0)
    first = first->asGroup()->getChild(0);
  ASSERT_TRUE(first->asGeode()) << first->className();
  const auto* out = static_cast<const osg::Vec3Array*>(first->asGeode()->getDrawable(0)->asGeometry()->getVertexArray());
  const osg::Vec3 expected[] = {{100, 200, 5}, {100, 198, 5}, {100, 200, 7}};
  for (int i = 0; i < 3; ++i)
    for (int a = 0; a < 3; ++a) EXPECT_NEAR((*out)[i][a], expected[i][a], 1e-4) << i << " " << a;
}


// The render view on the sample: loaded from the home viewpoint, the map and window
// conversions agree with each other, and shutting it down leaves no pager thread running.
TEST_F(SceneFixture, RenderViewConvertsBetweenWindowAndMapAndStopsItsPager) {
  ASSERT_TRUE(data.Set3DData(&run));
  osg::ref_ptr<osgDB::DatabasePager> pager;
  {
    COSGView view(&gui, [] { return std::make_unique<HeadlessRenderer>(); });
    ASSERT_TRUE(view.InitOSG(&data, 320, 240));
    ASSERT_TRUE(view.IsModelLoaded());
    view.Frame();
    EXPECT_FALSE(view.IsPagerBusy());
    pager = view.GetSurface()->GetViewer()->getDatabasePager();
    // The plane z = 0 lies under the shifted terrain: a point of it 30 km ahead of the
    // eye is in the window, at the same pixel by map and by grid coordinates.
    const osg::Vec3d eye = view.GetQVViewer()->GetViewManipulator()->GetEye();
    const double d = run.GetHomeViewpoint().Direction * M_PI / 180;
    const double gx0 = eye.x() + 30000 * std::sin(d), gy0 = eye.y() + 30000 * std::cos(d);
    const double east = gx0 + data.GetHeightGrid().m_originX, north = gy0 + data.GetHeightGrid().m_originY;
    int x = 0, y = 0;
    ASSERT_TRUE(view.MapToWindow(east, north, x, y)) << x << " " << y;
    double gx = gx0, gy = gy0;
    ASSERT_TRUE(view.WorldToWindow(gx, gy));
    EXPECT_EQ(x, static_cast<int>(gx + 0.5));
    EXPECT_EQ(y, static_cast<int>(240 - gy + 0.5));
    EXPECT_NEAR(gx, 160, 1);  // straight ahead
    // And back, outside the grid: the point found, the flag false.
    double mx = gx, my = gy;
    EXPECT_FALSE(view.WindowToMap(mx, my));
    EXPECT_NEAR(mx, east, 1);
    EXPECT_NEAR(my, north, 1);
    // In the plan view at zoom 1, 10 km across the grid is drawn to the scale.
    gui.m_bPlanView = true;
    view.GetQVViewer()->GoHome();
    view.UpdateProjection();
    double x0 = 0, y0 = 0, x1 = 10000, y1 = 10000;
    view.WorldToWindow(x0, y0);
    view.WorldToWindow(x1, y1);
    EXPECT_NEAR(view.GetPlanScale(96), 10000000.0 / (std::fabs(x1 - x0) * 25.4 / 96), 1e-6);
    // The centre of the window is the plan's centre, inside the grid.
    double cx = 160, cy = 120;
    EXPECT_TRUE(view.WindowToWorld(cx, cy));
    EXPECT_NEAR(cx, view.GetQVViewer()->GetPlanManipulator()->GetEye().x(), 1e-6);
    EXPECT_NEAR(cy, view.GetQVViewer()->GetPlanManipulator()->GetEye().y(), 1e-6);
    gui.m_bPlanView = false;
    view.Shutdown();
  }
  ASSERT_TRUE(pager);
  EXPECT_FALSE(pager->isRunning());
}

// The plan view of the sample with its forests shown: each vertex of the forest's outline
// is drawn in the forest colour at the pixel that the orthographic bounds of the grid put it.
TEST_F(SceneFixture, ThePlanViewDrawsTheForestOutlineWhereItsBoundsPutIt) {
  constexpr int kW = 400, kH = 300;
  ASSERT_TRUE(data.Set3DData(&run));
  COSGView view(&gui, [] { return std::make_unique<HeadlessRenderer>(); });
  ASSERT_TRUE(view.InitOSG(&data, kW, kH));
  gui.TogglePlanView();
  gui.m_bPlanForests = true;
  gui.m_bPlanTurbines = gui.m_bPlanTrees = gui.m_bPlanHedges = false;
  // The plan's control panel would cover the outline's southern part.
  gui.ToggleControl();
  view.GetQVViewer()->GoHome();
  view.Frame();
  const std::vector<uint8_t> rgba = view.GetSurface()->Colour();
  ASSERT_EQ(rgba.size(), size_t(kW) * kH * 4);
  auto forest = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return false;
    const uint8_t* p = &rgba[(size_t(y) * kW + x) * 4];
    return p[0] > 200 && p[1] < 60 && p[2] < 60;
  };
  const QVHeightGrid& grid = data.GetHeightGrid();
  const double a = (double(kW) / kH) / ((grid.m_xMax - grid.m_xMin) / (grid.m_yMax - grid.m_yMin));
  const double s = std::max(a, 1.0), s2 = std::max(1 / a, 1.0), zoom = 1;
  const long l0 = long(grid.m_xMin / zoom * s), r0 = long(grid.m_xMax / zoom * s);
  const long b0 = long(grid.m_yMin / zoom * s2), t0 = long(grid.m_yMax / zoom * s2);
  const long cx = (r0 + l0) / 2, cy = (t0 + b0) / 2;
  const osg::Vec3d eye = view.GetQVViewer()->GetPlanManipulator()->GetEye();
  qv::Group* forests = run.FindGroup(2004);
  ASSERT_NE(forests, nullptr);
  int vertices = 0, drawn = 0;
  for (size_t f = 0; f < forests->GetNumChildren(); ++f) {
    qv::Group* file = forests->GetChild(f)->AsGroup();
    for (size_t i = 0; file && i < file->GetNumChildren(); ++i) {
      auto* outline = dynamic_cast<qv::Geom*>(file->GetChild(i));
      for (int k = 0; outline && k < outline->GetNumPoints(); ++k) {
        double x = 0, y = 0, z = 0;
        outline->GetVertex(static_cast<size_t>(k), &x, &y, &z);
        const glref::Vec3 e{x - grid.m_originX - eye.x(), y - grid.m_originY - eye.y(), 0};
        const auto want = glref::Ortho(l0 - cx, r0 - cx, b0 - cy, t0 - cy, e, kW, kH);
        const int px = static_cast<int>(std::floor(want[0])), py = static_cast<int>(std::floor(want[1]));
        bool found = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) found |= forest(px + dx, py + dy);
        ++vertices;
        drawn += found;
        EXPECT_TRUE(found) << "vertex " << k << " at " << want[0] << " " << want[1];
      }
    }
  }
  EXPECT_GE(vertices, 3);
  EXPECT_EQ(drawn, vertices);
  // Away from the outline (the window's corners, off the grid) there is no forest colour.
  EXPECT_FALSE(forest(2, 2) || forest(kW - 3, kH - 3));
  gui.ToggleControl();
  gui.TogglePlanView();
  view.Shutdown();
}

// The sample's single trees in the plan view, zoomed in: each symbol is centred where the
// orthographic bounds put the tree and spans the plan scale's share of its size factor,
// and a pixel one and a half sizes away from its centre is the terrain's.
TEST_F(SceneFixture, ThePlanViewDrawsTreeSymbolsAtThePlanScalesSize) {
  constexpr int kW = 400, kH = 300;
  constexpr double kZoom = 6;  // close enough that the size factor, not its limit, rules
  ASSERT_TRUE(data.Set3DData(&run));
  COSGView view(&gui, [] { return std::make_unique<HeadlessRenderer>(); });
  ASSERT_TRUE(view.InitOSG(&data, kW, kH));
  gui.TogglePlanView();
  gui.m_bPlanTrees = true;
  gui.m_bPlanTurbines = gui.m_bPlanForests = gui.m_bPlanHedges = false;
  gui.ToggleControl();
  view.GetQVViewer()->GoHome();
  qv::Group* trees = run.FindGroup(1005);
  ASSERT_NE(trees, nullptr);
  std::vector<std::pair<double, double>> at;  // grid coordinates
  const QVHeightGrid& grid = data.GetHeightGrid();
  for (size_t f = 0; f < trees->GetNumChildren(); ++f) {
    qv::Group* file = trees->GetChild(f)->AsGroup();
    for (size_t i = 0; file && i < file->GetNumChildren(); ++i) {
      qv::Node* tree = file->GetChild(i);
      at.push_back({tree->ToMetres(tree->X()) - grid.m_originX, tree->ToMetres(tree->Y()) - grid.m_originY});
    }
  }
  ASSERT_GE(at.size(), 3u);
  PlanManipulator* plan = view.GetQVViewer()->GetPlanManipulator();
  plan->SetCentreXY(at[at.size() / 2].first, at[at.size() / 2].second);
  plan->SetZoom(kZoom);
  view.UpdateProjection();
  view.Frame();
  const std::vector<uint8_t> rgba = view.GetSurface()->Colour();
  ASSERT_EQ(rgba.size(), size_t(kW) * kH * 4);
  auto symbol = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return false;
    const uint8_t* p = &rgba[(size_t(y) * kW + x) * 4];
    return p[0] > 200 && p[1] < 60 && p[2] < 60;
  };
  const double a = (double(kW) / kH) / ((grid.m_xMax - grid.m_xMin) / (grid.m_yMax - grid.m_yMin));
  const double s = std::max(a, 1.0), s2 = std::max(1 / a, 1.0);
  const long l0 = long(grid.m_xMin / kZoom * s), r0 = long(grid.m_xMax / kZoom * s);
  const long b0 = long(grid.m_yMin / kZoom * s2), t0 = long(grid.m_yMax / kZoom * s2);
  const long cx = (r0 + l0) / 2, cy = (t0 + b0) / 2;
  const osg::Vec3d eye = plan->GetEye();
  // The scale the window gives: 10 km across so many millimetres at 96 pixels per inch.
  const double pixelsPerMetre = double(kW) / double(r0 - l0);
  const double scale = 10000000.0 / (10000 * pixelsPerMetre * 25.4 / 96);
  EXPECT_NEAR(view.GetPlanScale(96), scale, scale * 1e-3);
  const double size = std::clamp(scale * 30 / 10000, 5.0, 60.0);
  ASSERT_GT(size, 5.0);
  ASSERT_LT(size, 60.0);
  const double half = size / 2 * pixelsPerMetre;
  ASSERT_GT(half, 4.0);
  int seen = 0;
  for (auto [x, y] : at) {
    const glref::Vec3 e{x - eye.x(), y - eye.y(), 0};
    const auto want = glref::Ortho(l0 - cx, r0 - cx, b0 - cy, t0 - cy, e, kW, kH);
    if (want[0] < 3 * half || want[1] < 3 * half || want[0] > kW - 3 * half || want[1] > kH - 3 * half) continue;
    ++seen;
    // The symbol's drawn extent round the centre.
    int minX = kW, maxX = -1, minY = kH, maxY = -1;
    const int r = static_cast<int>(std::ceil(half)) + 3;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        const int px = static_cast<int>(std::floor(want[0])) + dx, py = static_cast<int>(std::floor(want[1])) + dy;
        if (!symbol(px, py)) continue;
        minX = std::min(minX, px), maxX = std::max(maxX, px), minY = std::min(minY, py), maxY = std::max(maxY, py);
      }
    ASSERT_GE(maxX, 0) << "no symbol at " << want[0] << " " << want[1];
    EXPECT_NEAR((minX + maxX + 1) / 2.0, want[0], 1.0);
    EXPECT_NEAR((minY + maxY + 1) / 2.0, want[1], 1.0);
    EXPECT_NEAR((maxX - minX + 1) / 2.0, half, 1.0);
    EXPECT_NEAR((maxY - minY + 1) / 2.0, half, 1.0);
    // One and a half sizes off, across the lane and along the axes (the lane's neighbours
    // lie on its diagonal), is background.
    const double off = 3 * half;
    for (auto [ux, uy] : {std::pair{1.0, 0.0}, {-1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}, {-0.6, 0.8}, {0.6, -0.8}})
      EXPECT_FALSE(symbol(static_cast<int>(std::floor(want[0] + ux * off)), static_cast<int>(std::floor(want[1] + uy * off))))
          << ux << " " << uy;
  }
  EXPECT_GE(seen, 1);
  gui.ToggleControl();
  gui.TogglePlanView();
  view.Shutdown();
}

// Captures of the window: TIFF, BMP and PNG open in GDAL with the window's size and the
// drawn pixels; a GIF name gets the 8-bit notice and no file; an unwritable place says so.
TEST_F(SceneFixture, CapturesAreWrittenByTheImageWriter) {
  ASSERT_TRUE(data.Set3DData(&run));
  COSGView view(&gui, [] { return std::make_unique<HeadlessRenderer>(); });
  ASSERT_TRUE(view.InitOSG(&data, 160, 120));
  const fs::path dir = trees.parent_path() / ("capture_" + trees.filename().string());
  fs::create_directories(dir);
  GDALAllRegister();
  for (const char* name : {"view.tif", "view.bmp", "view.png"}) {
    const std::string path = (dir / name).string();
    ASSERT_TRUE(view.RequestCapture(path)) << name;
    GDALDataset* ds = static_cast<GDALDataset*>(GDALOpen(path.c_str(), GA_ReadOnly));
    ASSERT_NE(ds, nullptr) << name;
    EXPECT_EQ(ds->GetRasterXSize(), 160);
    EXPECT_EQ(ds->GetRasterYSize(), 120);
    ASSERT_GE(ds->GetRasterCount(), 3);
    // The file's top row is the frame's top row; its middle pixel as drawn.
    const std::vector<uint8_t> rgba = view.GetSurface()->Colour();
    for (int row : {0, 119}) {
      const uint8_t* want = &rgba[(size_t(119 - row) * 160 + 80) * 4];
      for (int band = 0; band < 3; ++band) {
        uint8_t v = 0;
        ASSERT_EQ(ds->GetRasterBand(band + 1)->RasterIO(GF_Read, 80, row, 1, 1, &v, 1, 1, GDT_Byte, 0, 0), CE_None);
        EXPECT_EQ(v, want[band]) << name << " row " << row << " band " << band;
      }
    }
    GDALClose(ds);
  }
  messages.clear();
  EXPECT_FALSE(view.RequestCapture((dir / "view.gif").string()));
  EXPECT_FALSE(fs::exists(dir / "view.gif"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("GIF file format must be 8-bit, 256 colour", 0), 0u);
  messages.clear();
  EXPECT_FALSE(view.RequestCapture((dir / "no such folder" / "view.png").string()));
  EXPECT_EQ(messages.size(), 1u);
  fs::remove_all(dir);
}


using qvtest::EyeAtDraw;

// The sample's flight recorded by the render loop's steps: one frame per step of 1/25 s
// along the path (frame k drawn k steps along it, the first at its start), every drawn
// frame in the video, the window's size kept while it records, the codec's tag, and the
// camera on the path at the end.
TEST_F(SceneFixture, TheSampleFlightIsRecordedFrameByFrame) {
  ASSERT_TRUE(data.Set3DData(&run));
  AnimationData animations;
  ASSERT_TRUE(animations.OnOpenDocument(std::string(QV_STAGED_DATA_DIR) +
                                        "/Sample/Quorvane3D/ASMP001.qva"))
      << GetErrorList().GetText();
  animations.m_nSelected = 1;
  qv::Animation* path = animations.GetSelectedAnimation();
  ASSERT_NE(path, nullptr);
  path->Speed = 2000;  // a short video
  const fs::path dir = trees.parent_path() / ("video_" + trees.filename().string());
  fs::create_directories(dir);
  animations.m_strVideoFile = (dir / "ASMP001.avi").string();
  animations.m_nFramesPerSecond = 25;
  COSGView view(&gui, [] { return std::make_unique<HeadlessRenderer>(); });
  ASSERT_TRUE(view.InitOSG(&data, 160, 120));
  view.Frame();  // the first paint's frames
  QVViewer& controller = *view.GetQVViewer();
  controller.SetAnimationData(&animations);
  int told = 0;
  std::string error = "not told";
  view.SetRecordingEnded([&](const std::string& e) {
    ++told;
    error = e;
  });
  std::vector<osg::Vec3d> eyes;
  osg::Camera* camera = view.GetSurface()->GetViewer()->getCamera();
  camera->setFinalDrawCallback(new EyeAtDraw(&eyes));
  ASSERT_TRUE(view.StartRecording("XVID"));
  for (int k = 0; k < 1000 && told == 0; ++k) {
    ASSERT_TRUE(view.RenderIfActive(false)) << "the recording wanted no frame at step " << k;
    if (k == 3) {
      view.Resize(200, 100);  // refused while it records
      ASSERT_EQ(view.GetSurface()->Width(), 160);
      ASSERT_EQ(view.GetSurface()->Height(), 120);
    }
  }
  camera->setFinalDrawCallback(nullptr);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_FALSE(view.IsRecording());
  EXPECT_FALSE(view.RenderIfActive(false));  // the loop goes quiet
  const int32_t frames = view.GetFramesWritten();
  ASSERT_EQ(eyes.size(), static_cast<size_t>(frames));
  // Each frame's eye where the path is k steps of 2000 / 25 m along it.
  const QVHeightGrid& grid = data.GetHeightGrid();
  ASSERT_TRUE(qvtest::EyesFollowPath(eyes, *path, grid, 2000.0 / 25));
  RecordResult r;
  r.frames = frames;
  double length = 0;
  for (int i = 1; i < path->GetNumPoints(); ++i)
    length += std::hypot(path->m_points[i].x - path->m_points[i - 1].x,
                         path->m_points[i].y - path->m_points[i - 1].y) / 100.0;
  const double want = length / 2000 * 25;
  EXPECT_NEAR(r.frames, want, 2);
  EXPECT_EQ(animations.GetPlayer(), nullptr);
  // The last frame less than one and a half steps short of the start, so the video loops.
  const osg::Vec3d eye = view.GetQVViewer()->GetViewManipulator()->GetEye();
  EXPECT_NEAR(eye.x() + grid.m_originX, 411700, 1.5 * 2000.0 / 25 + 1);
  EXPECT_NEAR(eye.y() + grid.m_originY, 5611900, 1.5 * 2000.0 / 25 + 1);
  FILE* p = popen(("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                   "stream=codec_tag_string,width,height,nb_read_frames -of csv=p=0 '" +
                   animations.m_strVideoFile + "'").c_str(), "r");
  ASSERT_NE(p, nullptr);
  char line[256] = {};
  ASSERT_NE(fgets(line, sizeof line, p), nullptr);
  pclose(p);
  EXPECT_EQ(std::string(line), "XVID,160,120," + std::to_string(r.frames) + "\n");
  // Without a video file the recorder does not start.
  animations.m_strVideoFile.clear();
  EXPECT_EQ(RecordAnimation(view, animations, "XVID", 25).message, "Unable to start recorder");
  // Not recording, a new size is taken, under the same camera, the terrain drawn there as
  // it was before (its textures made again for the new surface).
  auto corner = [&] {
    const std::vector<uint8_t> rgba = view.GetSurface()->Colour();
    return std::vector<int>(rgba.begin() + 4 * (2 * view.GetSurface()->Width() + 2),
                            rgba.begin() + 4 * (2 * view.GetSurface()->Width() + 2) + 3);
  };
  gui.ShowItem("HUDControl", false);  // wider than this small view
  view.RenderIfActive(true);
  const std::vector<int> ground = corner();
  ASSERT_GT(ground[1], ground[2]) << "no terrain in the corner before the new size";
  const osg::Vec3d at = view.GetQVViewer()->GetViewManipulator()->GetEye();
  const double heading = view.GetQVViewer()->GetViewManipulator()->GetHeading();
  view.Resize(200, 100);
  EXPECT_EQ(view.GetSurface()->Width(), 200);
  EXPECT_EQ(view.GetSurface()->Height(), 100);
  EXPECT_EQ(view.GetQVViewer()->GetViewManipulator()->GetEye(), at);
  EXPECT_EQ(view.GetQVViewer()->GetViewManipulator()->GetHeading(), heading);
  view.Frame();
  const std::vector<int> again = corner();
  EXPECT_GT(again[1], again[2]) << "the terrain is not drawn at the new size";
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(again[c], ground[c], 12) << c;
  // The terrain paged in before is still the scene's: the new size's first picture takes a
  // few frames, not the hundred of a load (the new viewer counts them).
  EXPECT_LT(view.GetSurface()->GetViewer()->getFrameStamp()->getFrameNumber(), 20u);
  view.Shutdown();
  fs::remove_all(dir);
}

}  // namespace cosgdata_test
