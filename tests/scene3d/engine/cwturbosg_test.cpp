// Turbines built from their geometry: the node structure, the parts drawn and left out, the
// rotor and nacelle motion, and the sample turbine drawn headless where OpenGL's own
// matrices put it.
#include "scene3d/engine/scene/cwturbosg.h"

#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturbgeom.h"
#include "foundation/errors/errorlist.h"
#include "scene3d/headless/headlessrenderer.h"
#include "tests/scene3d/engine/glmatrices.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>
#include <osg/FrameStamp>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/NodeVisitor>
#include <osg/PositionAttitudeTransform>
#include <osgViewer/Viewer>

#include <cmath>
#include <string>

namespace {

using namespace glref;

std::string SampleTurbine() { return std::string(QV_SAMPLES_DIR) + "/Sample/Turbines/QV2000.WTD"; }

// The sample turbine's geometry, read as the scene reads it.
struct SampleGeometry : ::testing::Test {
  CWTurbData data;
  CWTurbGeom& geom = data.m_geometry;
  void SetUp() override { ASSERT_TRUE(data.OnOpenDocument(SampleTurbine())); }
};

osg::PositionAttitudeTransform* Pat(osg::Node* n) { return dynamic_cast<osg::PositionAttitudeTransform*>(n); }

const osg::Vec3Array* Vertices(osg::Node* n) {
  auto* geode = dynamic_cast<osg::Geode*>(n);
  if (!geode || geode->getNumDrawables() != 1) return nullptr;
  auto* g = geode->getDrawable(0)->asGeometry();
  return g ? dynamic_cast<const osg::Vec3Array*>(g->getVertexArray()) : nullptr;
}

// Runs the update callbacks of a subtree once at a reference time.
void Update(osg::Node* root, double time, int frame) {
  osg::ref_ptr<osg::FrameStamp> stamp = new osg::FrameStamp;
  stamp->setReferenceTime(time);
  stamp->setFrameNumber(frame);
  struct Updater : osg::NodeVisitor {
    Updater() : osg::NodeVisitor(UPDATE_VISITOR, TRAVERSE_ALL_CHILDREN) {}
    void apply(osg::Node& node) override {
      if (osg::Callback* cb = node.getUpdateCallback()) cb->run(&node, this);
      else traverse(node);
    }
  } updater;
  updater.setFrameStamp(stamp.get());
  root->accept(updater);
}

TEST_F(SampleGeometry, TheTurbineHangsItsRotorAndBodyFromTheTurnedNacelle) {
  CWTurbOSG builder;
  osg::ref_ptr<osg::Node> root = builder.CreateTurbine(SampleTurbine(), 0, 0);
  ASSERT_TRUE(root);
  osg::PositionAttitudeTransform* top = Pat(root.get());
  ASSERT_TRUE(top);
  ASSERT_EQ(top->getNumChildren(), 2u);
  osg::PositionAttitudeTransform* nacelle = Pat(top->getChild(0));
  ASSERT_TRUE(nacelle);
  EXPECT_TRUE(dynamic_cast<NacelleTransformCallback*>(nacelle->getUpdateCallback()));
  ASSERT_TRUE(Vertices(top->getChild(1)));  // the tower
  ASSERT_EQ(nacelle->getNumChildren(), 2u);  // the rotor and the one body
  osg::PositionAttitudeTransform* rotor = Pat(nacelle->getChild(0));
  ASSERT_TRUE(rotor);
  auto* spin = dynamic_cast<RotorTransformCallback*>(rotor->getUpdateCallback());
  ASSERT_TRUE(spin);
  EXPECT_NEAR(spin->GetPeriod(), 60 / 16.7, 1e-5);
  EXPECT_EQ(rotor->getNumChildren(), 2u);  // blades and hub; the sample has no disc
  // Three blades of 4 sections: 3 gaps of 16 quads each.
  EXPECT_EQ(Vertices(rotor->getChild(0))->size(), 3u * 3 * 16 * 4);
  EXPECT_EQ(builder.m_dHubHeight, 80);
  EXPECT_NEAR(builder.m_dOverhang, 4, 1e-6);
  EXPECT_NEAR(builder.m_dAxisAngle, 5, 1e-6);
  // The blade root starts at the hub centre: the lowest blade-1 point lies at radius 0.
  float lowest = 1e9f;
  const osg::Vec3Array& blades = *Vertices(rotor->getChild(0));
  for (size_t i = 0; i < blades.size() / 3; ++i) lowest = std::min(lowest, blades[i].z());
  EXPECT_NEAR(lowest, 80, 1e-4);

  // A file that cannot be read draws nothing.
  GetErrorList().ClearError();
  EXPECT_EQ(builder.CreateTurbine(SampleTurbine() + ".absent", 0, 0), nullptr);
  EXPECT_EQ(GetErrorList().GetError(), 10022);
  GetErrorList().ClearError();
}

TEST_F(SampleGeometry, PartsThatAreMissingLeaveTheirTransformsOut) {
  CWTurbOSG builder;
  // Blades without hub or disc keep the rotor transform.
  geom.m_bHub = false;
  geom.m_bTower = false;
  geom.m_nPartRows = 0;
  osg::ref_ptr<osg::Node> bladesOnly = builder.CreateFromGeometry(geom, 15, 0, 0);
  ASSERT_TRUE(bladesOnly);
  osg::PositionAttitudeTransform* nacelle = Pat(bladesOnly->asGroup()->getChild(0));
  ASSERT_TRUE(nacelle);
  ASSERT_EQ(nacelle->getNumChildren(), 1u);
  EXPECT_TRUE(Pat(nacelle->getChild(0)));
  // Only a tower: the root and the tower geode.
  geom.m_bTower = true;
  geom.m_bBlades = false;
  osg::ref_ptr<osg::Node> towerOnly = builder.CreateFromGeometry(geom, 15, 0, 0);
  ASSERT_TRUE(towerOnly);
  ASSERT_EQ(towerOnly->asGroup()->getNumChildren(), 1u);
  EXPECT_TRUE(Vertices(towerOnly->asGroup()->getChild(0)));
  // Nothing at all: nothing returned.
  geom.m_bTower = false;
  EXPECT_EQ(builder.CreateFromGeometry(geom, 15, 0, 0), nullptr);
  // A disc of width 0 is not built, one of width 0.5 is.
  geom.m_bDisc = true;
  geom.m_fDiscRadius = 1.5f;
  geom.m_nDiscSegments = 16;
  geom.m_fDiscWidth = 0;
  EXPECT_EQ(builder.CreateDisc(geom, 0.8), nullptr);
  geom.m_fDiscWidth = 0.5f;
  osg::ref_ptr<osg::Geode> disc = builder.CreateDisc(geom, 0.8);
  ASSERT_TRUE(disc);
  EXPECT_EQ(Vertices(disc.get())->size(), 16u * 3 * 4);
}

TEST_F(SampleGeometry, HubsProfilesAndTowersFollowTheirDecidedRules) {
  CWTurbOSG builder;
  builder.m_dHubHeight = 80;
  double last = 0;
  // A spherical hub of two sections draws no hub; the rotor keeps its blades.
  geom.m_nHubShape = 2;
  geom.SetHubSectionCount(2);
  geom.m_hub[0].x = -1;
  geom.m_hub[1].x = 1;
  geom.m_hub[1].radius = 1;
  EXPECT_EQ(builder.CreateHub(geom, last), nullptr);
  osg::ref_ptr<osg::Node> root = builder.CreateFromGeometry(geom, 15, 0, 0);
  osg::Group* rotor = Pat(root->asGroup()->getChild(0))->getChild(0)->asGroup();
  ASSERT_TRUE(rotor);
  EXPECT_EQ(rotor->getNumChildren(), 1u);
  // No hub sections: no hub.
  geom.m_nHubShape = 0;
  geom.SetHubSectionCount(0);
  EXPECT_EQ(builder.CreateHub(geom, last), nullptr);

  // Profile code 7 draws as code 1; codes 0 and 1 likewise.
  for (bool anti : {false, true}) {
    const auto one = CWTurbOSG::BladeProfile(8, 3.2, 0.35, 0.3, 1, anti, false);
    for (int code : {0, 7}) {
      const auto other = CWTurbOSG::BladeProfile(8, 3.2, 0.35, 0.3, code, anti, false);
      for (size_t i = 0; i < 17; ++i) EXPECT_EQ(other[i], one[i]) << code << " point " << i;
    }
  }
  // Code 3 without twist: the trailing edge at (e - 1) c, the leading edge at e c, the
  // thickest point 0.0745 / 0.15 of t c; mirrored for an anticlockwise rotor, and
  // mirrored back for a downwind one.
  const auto sym = CWTurbOSG::BladeProfile(0, 2, 0.3, 0.25, 3, false, false);
  EXPECT_NEAR(sym[0].x(), -1.5, 1e-6);
  EXPECT_NEAR(sym[8].x(), 0.5, 1e-6);
  EXPECT_NEAR(sym[12].y(), 0.0745 / 0.15 * 0.3 * 2, 1e-6);
  EXPECT_NEAR(sym[4].y(), -0.0745 / 0.15 * 0.3 * 2, 1e-6);
  const auto mirrored = CWTurbOSG::BladeProfile(0, 2, 0.3, 0.25, 3, true, false);
  const auto back = CWTurbOSG::BladeProfile(0, 2, 0.3, 0.25, 3, true, true);
  for (size_t i = 0; i < 17; ++i) {
    EXPECT_NEAR(mirrored[i].x(), -sym[16 - i].x(), 1e-6) << i;
    EXPECT_NEAR(mirrored[i].y(), sym[16 - i].y(), 1e-6) << i;
    EXPECT_NEAR(back[i].x(), -mirrored[16 - i].x(), 1e-6) << i;
  }

  // A tower ending 1.5 m under a 40 m hub has its top drawn at 39.25 m.
  builder.m_dHubHeight = 40;
  geom.m_tower.back().height = 38.5f;
  geom.m_tower[1].height = 20;
  float top = 0;
  // The builder hands over a new geode: held, so that it is freed.
  const osg::ref_ptr<osg::Geode> tower = builder.CreateTower(geom);
  for (const osg::Vec3& p : *Vertices(tower.get())) top = std::max(top, p.z());
  EXPECT_NEAR(top, 39.25, 1e-4);
}

TEST(TurbineGeometryScaling, ATowerEndingAtGroundStaysWhileTheRestScales) {
  CWTurbData data;
  ASSERT_TRUE(data.OnOpenDocument(SampleTurbine()));
  CWTurbGeom& g = data.m_geometry;
  for (auto& s : g.m_tower) s.height = 0;
  const auto tower = g.m_tower;
  const float tip = g.m_blade.back().radius;
  g.ScaleToTurbine(160, 120);
  for (size_t i = 0; i < tower.size(); ++i) {
    EXPECT_EQ(g.m_tower[i].height, tower[i].height);
    EXPECT_EQ(g.m_tower[i].diameter, tower[i].diameter);
  }
  EXPECT_FLOAT_EQ(g.m_blade.back().radius, tip * 2);
  EXPECT_FLOAT_EQ(g.m_fOverhang, 8);
  EXPECT_FLOAT_EQ(g.m_fHubHeight, 120);
  EXPECT_FLOAT_EQ(g.m_parts[0].referenceHeight, 120);
}

TEST(TurbineMotion, RotorsTurnFromTheirStartAngleAndNacellesFaceTheWind) {
  CWTurbOSG builder;
  builder.m_dAxisAngle = 0;
  // The default turbine without tilt: blade 1 points up at angle 0.
  struct Case {
    double speed, start, time, angle;  // the rotor angle expected at the time, degrees
  } cases[] = {{15, 90, 0, 90}, {15, 90, 1, 180}, {0, 0, 1, 90}, {0, 0, 2, 180}, {30, 0, 0.25, 45}};
  for (const Case& c : cases) {
    osg::ref_ptr<osg::Node> root = builder.CreateDefaultTurbine(70, 80, 0, c.speed, c.start);
    osg::Group* nacelle = root->asGroup()->getChild(0)->asGroup();
    osg::PositionAttitudeTransform* rotor = Pat(nacelle->getChild(0));
    ASSERT_TRUE(rotor);
    Update(root.get(), 100, 1);  // the first frame is the start, whatever its time
    Update(root.get(), 100 + c.time, 2);
    const osg::Vec3d up = rotor->getAttitude() * osg::Vec3d(0, 0, 1);
    const double a = c.angle * M_PI / 180;
    // Clockwise seen from the front (-y): from up towards +x.
    EXPECT_NEAR(up.x(), std::sin(a), 1e-9) << c.speed << " " << c.start << " " << c.time;
    EXPECT_NEAR(up.z(), std::cos(a), 1e-9) << c.speed << " " << c.start << " " << c.time;
    EXPECT_EQ(rotor->getPivotPoint(), rotor->getPosition());
    EXPECT_NEAR(rotor->getPosition().z(), 70, 1e-5);
    EXPECT_NEAR(rotor->getPosition().y(), -0.0675 * 80, 1e-5);
  }
  // The model's rotor faces -y; turned, it faces the bearing of the yaw.
  struct Yaw {
    double yaw, east, north;
  } yaws[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}};
  for (const Yaw& y : yaws) {
    osg::ref_ptr<osg::Node> root = builder.CreateDefaultTurbine(70, 80, y.yaw, 15, 0);
    Update(root.get(), 0, 1);
    const osg::Vec3d front = Pat(root->asGroup()->getChild(0))->getAttitude() * osg::Vec3d(0, -1, 0);
    EXPECT_NEAR(front.x(), y.east, 1e-9) << y.yaw;
    EXPECT_NEAR(front.y(), y.north, 1e-9) << y.yaw;
  }
  // Tilted: the rotor axis points 5 degrees nose up.
  CWTurbOSG tilted;
  osg::ref_ptr<osg::Node> root = tilted.CreateDefaultTurbine(70, 80, 0, 15, 0);
  Update(root.get(), 0, 1);
  const osg::Vec3d axis = Pat(root->asGroup()->getChild(0)->asGroup()->getChild(0))->getAttitude() * osg::Vec3d(0, -1, 0);
  EXPECT_NEAR(axis.z(), std::sin(5 * M_PI / 180), 1e-9);
}

// The sample turbine on flat ground at the origin, yaw 0 (the rotor faces north), blade
// angle 0, seen from 300 m south of it.
TEST(TurbineDrawing, TheSampleTurbineIsDrawnWhereTheCameraPutsIt) {
  constexpr int kW = 800, kH = 600;
  HeadlessRenderer renderer;
  ASSERT_TRUE(renderer.Init(kW, kH)) << renderer.GetError();
  osg::Camera* camera = renderer.GetViewer()->getCamera();
  camera->setClearColor({0.3f, 0.5f, 0.8f, 1});
  camera->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  const Vec3 eye{0, -300, 60}, centre{0, 0, 60}, up{0, 0, 1};
  const double fovy = 40, aspect = double(kW) / kH;
  camera->setViewMatrixAsLookAt({eye[0], eye[1], eye[2]}, {centre[0], centre[1], centre[2]}, {up[0], up[1], up[2]});
  camera->setProjectionMatrixAsPerspective(fovy, aspect, 1, 5000);

  osg::ref_ptr<osg::Group> scene = new osg::Group;
  {
    // Green ground, unlit.
    osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
    osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
    for (auto [x, y] : {std::pair{-3000, -3000}, {3000, -3000}, {3000, 3000}, {-3000, 3000}}) v->push_back(osg::Vec3(x, y, 0));
    g->setVertexArray(v.get());
    osg::ref_ptr<osg::Vec4Array> c = new osg::Vec4Array;
    c->push_back({0.3f, 0.6f, 0.2f, 1});
    g->setColorArray(c.get(), osg::Array::BIND_OVERALL);
    g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
    osg::ref_ptr<osg::Geode> ground = new osg::Geode;
    ground->addDrawable(g.get());
    ground->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    scene->addChild(ground.get());
  }
  CWTurbOSG builder;
  osg::ref_ptr<osg::Node> turbine = builder.CreateTurbine(SampleTurbine(), 0, 0);
  ASSERT_TRUE(turbine);
  scene->addChild(turbine.get());
  renderer.SetScene(scene.get());

  auto project = [&](Vec3 p) { return Perspective(fovy, aspect, LookAt(eye, centre, up, p), kW, kH); };
  auto pixel = [&](const std::array<double, 2>& at) {
    const std::vector<uint8_t> rgba = renderer.Colour();
    const size_t k = (size_t(at[1]) * kW + size_t(at[0])) * 4;
    return std::array<int, 3>{rgba[k], rgba[k + 1], rgba[k + 2]};
  };
  auto grey = [](std::array<int, 3> c) {
    return std::abs(c[0] - c[1]) <= 3 && std::abs(c[1] - c[2]) <= 3 && std::abs(c[0] - c[2]) <= 3;
  };
  // The rotor faces north: the hub centre lies the overhang north of the tower axis.
  const double hub = 80, overhang = 4, tilt = 5 * M_PI / 180;
  // A point of blade 1 at a rotor angle and a distance from the hub centre: spun about the
  // rotor axis, tilted nose up, turned half round with the nacelle.
  auto bladePoint = [&](double angleDeg, double r) {
    const double a = angleDeg * M_PI / 180;
    const double x = r * std::sin(a), z0 = r * std::cos(a);
    const double y = -z0 * std::sin(-tilt), z = z0 * std::cos(-tilt);
    return Vec3{-x, -y + overhang, hub + z};
  };
  for (double t : {0.0, 0.5}) {
    ASSERT_TRUE(renderer.RenderAt(t));
    const auto hubPixel = pixel(project({0, overhang, hub}));
    EXPECT_TRUE(grey(hubPixel)) << "t " << t << ": " << hubPixel[0] << " " << hubPixel[1] << " " << hubPixel[2];
    EXPECT_GT(hubPixel[0], 60) << t;
    const auto mid = project({0, 0, 40});
    EXPECT_TRUE(grey(pixel(mid))) << t;
    // 1.2 tower radii (1.8 m at 40 m) beside the projected mid-tower.
    const auto beside = project({1.2 * 1.8, 0, 40});
    EXPECT_FALSE(grey(pixel(beside))) << t;
    const double angle = 360 * 16.7 / 60 * t;
    const auto on = pixel(project(bladePoint(angle, 0.6 * 40)));
    EXPECT_TRUE(grey(on)) << "t " << t << ": " << on[0] << " " << on[1] << " " << on[2];
    const auto off = pixel(project(bladePoint(angle + 60, 0.6 * 40)));
    EXPECT_FALSE(grey(off)) << "t " << t << ": " << off[0] << " " << off[1] << " " << off[2];
  }
}

}  // namespace

// The sample's body is drawn closed: its panels run in to a point on the axis at the
// middle height of the first and the last station, with usable normals there.
TEST_F(SampleGeometry, TheBodyIsDrawnClosedAtBothEnds) {
  const CWTurbGeom::PartRow& body = geom.m_parts[0];
  ASSERT_GE(body.stationCount, 2);
  ASSERT_EQ(body.sectionCount, body.stationCount + 2);
  CWTurbOSG builder;
  osg::ref_ptr<osg::Geode> nacelle = builder.CreateNacelle(geom, 0);
  const osg::Vec3Array* v = Vertices(nacelle.get());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->size(), static_cast<size_t>((body.sectionCount - 1) * body.pointsPerSection * 4));
  const auto& first = body.stations[0];
  const auto& last = body.stations[static_cast<size_t>(body.stationCount - 1)];
  // The drawn points stand at the body's origin.
  const osg::Vec3 origin(body.offsetX, body.offsetY, body.referenceHeight);
  const osg::Vec3 ends[2] = {origin + osg::Vec3(0, first.position, (first.top + first.bottom) / 2),
                             origin + osg::Vec3(0, last.position, (last.top + last.bottom) / 2)};
  for (const osg::Vec3& end : ends) {
    int at = 0;
    for (const osg::Vec3& p : *v) at += (p - end).length() < 1e-4f;
    EXPECT_EQ(at, 2 * body.pointsPerSection) << end.y();
  }
  auto* normals = dynamic_cast<const osg::Vec3Array*>(nacelle->getDrawable(0)->asGeometry()->getNormalArray());
  ASSERT_NE(normals, nullptr);
  for (const osg::Vec3& n : *normals) EXPECT_TRUE(n.valid() && n.length() > 0.5f);
}
