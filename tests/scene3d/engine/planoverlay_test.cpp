// The plan view's overlay: symbols, their sizes by plan scale, outlines and highlights.
#include "scene3d/engine/view/planoverlay.h"

#include "mapdata/objects/group.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/sceneobjects.h"
#include "scene3d/engine/view/guistate.h"

#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>

#include <cmath>

namespace planoverlay_test {

// Copies the vertices out so that a test can index them freely. The array type is cast without a
// check, so this holds only for a geometry whose vertices are a Vec3Array.
std::vector<osg::Vec3> Vertices(const osg::Drawable* d) {
  const auto* g = d->asGeometry();
  const auto* v = static_cast<const osg::Vec3Array*>(g->getVertexArray());
  return std::vector<osg::Vec3>(v->begin(), v->end());
}
// Looks at the first primitive set only, which tells an outline (GL_LINE_STRIP) from a filled
// shape (GL_POLYGON).
GLenum Mode(const osg::Drawable* d) { return d->asGeometry()->getPrimitiveSet(0)->getMode(); }
osg::Vec4 Colour(const osg::Drawable* d) {
  return (*static_cast<const osg::Vec4Array*>(d->asGeometry()->getColorArray()))[0];
}

// One Style is altered in place from case to case, so each case inherits whatever fields the one
// before it left set.
TEST(PlanOverlay, SymbolsAreTheirShapesRoundTheCentreFilledWhenAsked) {
  GUIState gui;
  PlanOverlayBuilder b(10000, gui, nullptr, 0, 0);
  PlanOverlayBuilder::Style s;
  s.kind = 0x0805;
  osg::ref_ptr<osg::Geode> g = new osg::Geode;
  // A size of 20 reaches 10 to each side of the centre (100, 200): the circle's west point is x =
  // 90, its south point y = 190, and the square's first corner (110, 210).
  b.MakeSymbol(*g, 0xFF0000FF, s, 100, 200, 13000, 20);
  ASSERT_EQ(g->getNumDrawables(), 2u);
  // The circle first (17 points from the west round through the south), then the square.
  const auto circle = Vertices(g->getDrawable(0)), square = Vertices(g->getDrawable(1));
  // Sixteen steps, four to a quarter, and a 17th point to end the ring; the square likewise has
  // five points for its four corners.
  ASSERT_EQ(circle.size(), 17u);
  EXPECT_EQ(circle[0], osg::Vec3(90, 200, 13000));
  EXPECT_EQ(circle[4], osg::Vec3(100, 190, 13000));
  // Point 2 is midway from west to south. A true circle of radius 10 would put it 7.07 from the
  // centre; the expected offset is 7.27, and the tolerance is tight enough to tell the two apart.
  EXPECT_NEAR(circle[2].x(), 100 - 7.27, 1e-3);
  ASSERT_EQ(square.size(), 5u);
  EXPECT_EQ(square[0], osg::Vec3(110, 210, 13000));
  EXPECT_EQ(Mode(g->getDrawable(0)), static_cast<GLenum>(GL_LINE_STRIP));
  EXPECT_EQ(Colour(g->getDrawable(0)), osg::Vec4(1, 0, 0, 1));
  s.enabled = true;
  osg::ref_ptr<osg::Geode> filled = new osg::Geode;
  b.MakeSymbol(*filled, 0xFF0000FF, s, 0, 0, 13000, 20);
  EXPECT_EQ(Mode(filled->getDrawable(0)), static_cast<GLenum>(GL_POLYGON));
  EXPECT_EQ(Mode(filled->getDrawable(1)), static_cast<GLenum>(GL_POLYGON));
  // A cross is never filled; 129 and shapes above 15 draw nothing.
  s.kind = 1;
  // The style is still enabled from the filled case, so the line strip expected here is due to the
  // shape and not to the flag.
  osg::ref_ptr<osg::Geode> cross = new osg::Geode;
  b.MakeSymbol(*cross, 0, s, 0, 0, 0, 2);
  EXPECT_EQ(Mode(cross->getDrawable(0)), static_cast<GLenum>(GL_LINE_STRIP));
  for (int32_t kind : {129, 16, 0}) {
    s.kind = kind;
    osg::ref_ptr<osg::Geode> none = new osg::Geode;
    b.MakeSymbol(*none, 0, s, 0, 0, 0, 2);
    EXPECT_EQ(none->getNumDrawables(), 0u) << kind;
  }
  // The viewpoint wedge at direction 0 and 40°: -20 to 20 with the inner arc through 0.
  s.kind = 128;
  s.enabled = false;
  osg::ref_ptr<osg::Geode> wedge = new osg::Geode;
  // Size 2 gives a radius of 1, so the vertices read as plain sines: the outer corners at x = ±sin
  // 20° = ±0.342, the apex w[1] on the centre, and the middle of the inner arc w[4] at 0.7 of the
  // radius straight up the y axis.
  b.MakeSymbol(*wedge, 0, s, 0, 0, 0, 2, 0, 40);
  const auto w = Vertices(wedge->getDrawable(0));
  ASSERT_EQ(w.size(), 6u);
  EXPECT_NEAR(w[0].x(), std::sin(20 * M_PI / 180), 1e-6);
  EXPECT_EQ(w[1], osg::Vec3(0, 0, 0));
  EXPECT_NEAR(w[2].x(), -std::sin(20 * M_PI / 180), 1e-6);
  EXPECT_NEAR(w[4].y(), 0.7, 1e-6);
  EXPECT_NEAR(w[4].x(), 0, 1e-6);
}

TEST(PlanOverlay, SymbolSizesFollowThePlanScaleWithinTheirTypesLimits) {
  GUIState gui;
  struct Case {
    double scale;
    int32_t type;
    double size;
  } cases[] = {{10000, qv::kTreeType, 30}, {5000, qv::kTreeType, 15}, {1000, qv::kTreeType, 5},
               {50000, qv::kTreeType, 60}, {10000, qv::kTurbineType, 60}, {30000, qv::kTurbineType, 120},
               {10000, qv::kViewpointType, 120}, {1000, qv::kViewpointType, 80}};
  // Sizes grow in proportion to the scale and are then clamped. A tree is 30 at 10000 and so 15 at
  // 5000; at 1000 it would be 3 but stops at 5, and at 50000 it would be 150 but stops at 60.
  for (const Case& c : cases) {
    PlanOverlayBuilder b(c.scale, gui, nullptr, 0, 0);
    PlanOverlayBuilder::Style s;
    // Fills the size and both limits from the type; SymbolSize works from these fields, so this
    // has to come first.
    PlanOverlayBuilder::TypeSizes(c.type, s.size, s.minSize, s.maxSize);
    EXPECT_DOUBLE_EQ(b.SymbolSize(s), c.size) << c.scale << " " << c.type;
  }
}

TEST(PlanOverlay, OutlinesAndTheEditedLineInTheirColours) {
  QvSceneData run;
  GUIState gui;
  gui.m_bPlanView = true;
  // With every switch off only the line being digitised is drawn.
  gui.m_bPlanTurbines = gui.m_bPlanAnimations = gui.m_bPlanViewpoints = false;
  smrt::ref_ptr<qv::Geom> drawing = new qv::Forest;
  drawing->AddPoint(10, 10, 0);
  drawing->AddPoint(20, 10, 0);
  gui.m_pNewLine = drawing;
  PlanOverlayBuilder only(10000, gui, &run, 0, 0);
  osg::ref_ptr<osg::Group> one = only.Build();
  ASSERT_TRUE(one);
  ASSERT_EQ(one->getNumChildren(), 1u);
  gui.m_pNewLine = nullptr;

  // A forest item of two outlines; the second is edited, the forest colour white as the
  // digitisation colour, so it is drawn red with its selected point white.
  qv::Group item;
  auto* a = new qv::Forest;
  auto* e = new qv::Forest;
  // The first point is repeated at the end to close the triangle, hence four vertices an outline.
  // The 1000 and 2000 added here are the origin given to the builder below, which takes them off
  // again: (1200, 2100) is drawn at (200, 100).
  for (auto [x, y] : std::vector<std::pair<double, double>>{{100, 100}, {200, 100}, {200, 200}, {100, 100}}) {
    a->AddPoint(x + 1000, y + 2000, 0);
    e->AddPoint(x + 1500, y + 2000, 0);
  }
  item.AddChild(a);
  item.AddChild(e);
  gui.m_ForestColour = 0xFFFFFFFF;
  gui.m_DigitisationColour = 0xFFFFFFFF;
  PlanOverlayBuilder b(10000, gui, &run, 1000, 2000);
  osg::ref_ptr<osg::Group> out = new osg::Group;
  // The last two arguments pick the edited outline and its selected point, counted from 0: point 1
  // of e, drawn at (700, 100).
  b.AddLines(*out, gui.m_ForestColour, &item, e, 1);
  ASSERT_EQ(out->getNumChildren(), 2u);
  const osg::Geode* plain = out->getChild(0)->asGeode();
  const auto outline = Vertices(plain->getDrawable(0));
  ASSERT_EQ(outline.size(), 4u);
  EXPECT_EQ(outline[1], osg::Vec3(200, 100, 13000));
  EXPECT_EQ(Colour(plain->getDrawable(0)), osg::Vec4(1, 1, 1, 1));
  const osg::Geode* edited = out->getChild(1)->asGeode();
  // The line itself, then a square for each of the four points, the repeated closing point
  // included. Drawable 2 is therefore the square of point 1, the selected one.
  ASSERT_EQ(edited->getNumDrawables(), 1u + 4u);
  EXPECT_EQ(Colour(edited->getDrawable(0)), osg::Vec4(1, 0, 0, 1));
  EXPECT_EQ(Colour(edited->getDrawable(1)), osg::Vec4(1, 0, 0, 1));
  EXPECT_EQ(Colour(edited->getDrawable(2)), osg::Vec4(1, 1, 1, 1));
  // Its squares are 30 pixels at 1:10 000: half a size 15 round each point.
  EXPECT_EQ(Vertices(edited->getDrawable(2))[0], osg::Vec3(700 + 15, 100 + 15, 13000));
}

}  // namespace planoverlay_test
