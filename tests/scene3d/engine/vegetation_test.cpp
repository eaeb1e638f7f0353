// Vegetation: the tree manager's cells and switch, forest, hedge and single-tree
// placement, and the same trees on one core and on all of them.
#include "scene3d/engine/scene/vegetation.h"

#include "foundation/errors/errorlist.h"
#include "foundation/globalvars.h"
#include "mapdata/objects/group.h"
#include "platform/messagebox.h"
#include "scene3d/data/sceneobjects.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/headless/headlessrenderer.h"
#include "tests/scene3d/engine/glmatrices.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>
#include <osg/Billboard>
#include <osg/Camera>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Image>
#include <osgDB/WriteFile>
#include <osgViewer/Viewer>
#include <osgGA/EventQueue>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

namespace vegetation_test {

namespace fs = std::filesystem;
using Tree = TreeManager::osgTree;
using vegetation::TreeList;

osg::ref_ptr<Tree> At(float x, float y, float z = 0) {
  osg::ref_ptr<Tree> t = new Tree;
  t->Position.set(x, y, z);
  t->Width = 4;
  t->Height = 10;
  return t;
}

void WritePng(const std::string& path, int w, int h) {
  osg::ref_ptr<osg::Image> im = new osg::Image;
  im->allocateImage(w, h, 1, GL_RGBA, GL_UNSIGNED_BYTE);
  for (int i = 0; i < w * h * 4; ++i) im->data()[i] = 200;
  fs::create_directories(fs::path(path).parent_path());
  ASSERT_TRUE(osgDB::writeImageFile(*im, path)) << path;
}

// Counts every tree in a cell tree, and checks no cell beyond the root is empty.
void Walk(const TreeManager::Cell& cell, std::multiset<const Tree*>& seen, size_t& cells, bool root = true) {
  if (!root) {
    EXPECT_TRUE(!cell.Trees.empty() || !cell.Cells.empty());
  }
  if (cell.Cells.empty()) {
    EXPECT_LE(cell.Trees.size(), 10u);
  }
  for (auto& t : cell.Trees) seen.insert(t.get());
  ++cells;
  for (auto& c : cell.Cells) Walk(*c, seen, cells, false);
}

TEST(TreeCells, TwentyFiveTreesSplitIntoCellsOfAtMostTenEachHeldOnce) {
  osg::ref_ptr<TreeManager::Cell> root = new TreeManager::Cell;
  for (int i = 0; i < 25; ++i) root->AddTree(At(static_cast<float>((i * 37) % 100), static_cast<float>((i * 61) % 100)));
  EXPECT_TRUE(root->Divide(10));
  std::multiset<const Tree*> seen;
  size_t cells = 0;
  Walk(*root, seen, cells);
  EXPECT_EQ(seen.size(), 25u);
  EXPECT_EQ(std::set<const Tree*>(seen.begin(), seen.end()).size(), 25u);
  EXPECT_GT(cells, 2u);

  // Trees that share one position cannot be parted: the box has radius 0.
  osg::ref_ptr<TreeManager::Cell> same = new TreeManager::Cell;
  for (int i = 0; i < 12; ++i) same->AddTree(At(5, 5));
  EXPECT_FALSE(same->Divide(10));
  EXPECT_TRUE(same->Cells.empty());
  EXPECT_EQ(same->Trees.size(), 12u);

  // A tree on the split plane goes to the first cell that holds it.
  osg::ref_ptr<TreeManager::Cell> plane = new TreeManager::Cell;
  plane->AddTree(At(0, 0));
  plane->AddTree(At(10, 0));
  plane->AddTree(At(5, 0));
  plane->ComputeBound();
  ASSERT_TRUE(plane->Split(true, false, false));
  ASSERT_EQ(plane->Cells.size(), 2u);
  ASSERT_EQ(plane->Cells[0]->Trees.size(), 2u);
  EXPECT_EQ(plane->Cells[0]->Trees[1]->Position.x(), 5.0f);
}

struct ImagesFixture : ::testing::Test {
  qvtest::TempDir dir;
  void SetUp() override {
    GetErrorList().ClearError();
    GetGlobalVars().SetFolder("QVExe", std::string(QV_STAGED_EXE_DIR));
  }
};

TEST_F(ImagesFixture, ImagesGiveEachIndexItsOwnProportionAndTheSwitchItsTechniques) {
  const std::string wide = dir / "wide.png", tall = dir / "tall.png", broken = dir / "broken.png";
  WritePng(wide, 64, 32);
  WritePng(tall, 16, 64);
  { std::ofstream(broken) << "not a picture"; }
  // An unreadable image between two readable ones keeps indices 0 to 2 on their own
  // proportions (1 for the one that does not open).
  osg::ref_ptr<TreeManager> manager = new TreeManager(false, nullptr);
  manager->AddImages({wide, broken, tall});
  TreeList trees;
  for (int i = 0; i < 7; ++i) trees.push_back(At(static_cast<float>(i * 30), 0));
  osg::ref_ptr<RadioSwitch> radio = manager->CreateTreeScene(2, 1, trees);
  ASSERT_TRUE(radio);
  ASSERT_EQ(manager->Aspects.size(), 3u);
  EXPECT_DOUBLE_EQ(manager->Aspects[0], 2.0);
  EXPECT_DOUBLE_EQ(manager->Aspects[1], 1.0);
  EXPECT_DOUBLE_EQ(manager->Aspects[2], 0.25);
  const float widths[] = {8, 4, 1};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(trees[i]->ImageIndex, i % 3);
    EXPECT_FLOAT_EQ(trees[i]->Width, widths[i % 3]) << i;
    EXPECT_FLOAT_EQ(trees[i]->Depth, widths[i % 3]) << i;
  }
  ASSERT_EQ(radio->getNumChildren(), 1u);
  // Crossed quads take their random headings from a generator seeded with 1: again the same.
  auto vertices = [](osg::Node* n) {
    std::vector<osg::Vec3> all;
    std::function<void(osg::Node*)> walk = [&](osg::Node* node) {
      if (osg::Geode* g = node->asGeode()) {
        for (unsigned d = 0; d < g->getNumDrawables(); ++d)
          if (auto* geo = g->getDrawable(d)->asGeometry())
            for (const auto& v : *static_cast<osg::Vec3Array*>(geo->getVertexArray())) all.push_back(v);
      } else if (osg::Group* gr = node->asGroup()) {
        for (unsigned c = 0; c < gr->getNumChildren(); ++c) walk(gr->getChild(c));
      }
    };
    walk(n);
    return all;
  };
  const std::vector<osg::Vec3> first = vertices(radio.get());
  EXPECT_EQ(first.size(), 7u * 8u);
  TreeList again;
  for (int i = 0; i < 7; ++i) again.push_back(At(static_cast<float>(i * 30), 0));
  osg::ref_ptr<TreeManager> second = new TreeManager(false, nullptr);
  second->AddImages({wide, broken, tall});
  osg::ref_ptr<RadioSwitch> radio2 = second->CreateTreeScene(2, 1, again);
  EXPECT_EQ(vertices(radio2.get()), first);
  // Each quad pair stands upright, crossed at the foot, each quad its width wide; the
  // drawables come image by image.
  const int order[] = {0, 0, 0, 1, 1, 2, 2};
  for (size_t q = 0; q < first.size(); q += 8) {
    const osg::Vec3 foot = (first[q] + first[q + 1]) * 0.5f;
    EXPECT_NEAR((first[q + 1] - first[q]).length(), widths[order[q / 8]], 1e-4);
    EXPECT_NEAR((first[q + 4] + first[q + 5]).x() * 0.5f, foot.x(), 1e-3);
    EXPECT_NEAR(first[q + 2].z() - first[q + 1].z(), 10.0f, 1e-5);
  }

  // No image opens: 10002 and nothing built.
  osg::ref_ptr<TreeManager> none = new TreeManager(false, nullptr);
  none->AddImages({broken, dir / "missing.png"});
  TreeList some{At(0, 0)};
  EXPECT_FALSE(none->CreateTreeScene(1, 1, some));
  EXPECT_EQ(GetErrorList().GetError(), 10002);
  EXPECT_NE(GetErrorList().GetText().find("No tree images found."), std::string::npos);
  GetErrorList().ClearError();
}

// A billboard of a drawn conifer, seen level from three sides, turns to face the eye and
// covers the projected box of its width and height: its drawn pixels span that box (less
// the picture's own margin of 2 of its 64 columns) and nothing is drawn outside it.
TEST_F(ImagesFixture, ABillboardSeenFromTheSideCoversItsProjectedBox) {
  constexpr int kSize = 200;
  constexpr double kFovy = 30, kDistance = 60;
  osg::ref_ptr<TreeManager> manager = new TreeManager(false, nullptr);
  manager->AddImages({std::string(QV_STAGED_EXE_DIR) + "/Conifer_ZB001.png"});
  osg::ref_ptr<Tree> tree = At(0, 0);
  tree->Width = tree->Height = 20;
  tree->Colour.set(255, 255, 255, 255);
  TreeList trees{tree};
  osg::ref_ptr<RadioSwitch> radio = manager->CreateTreeScene(1, 2, trees);
  ASSERT_TRUE(radio);
  ASSERT_DOUBLE_EQ(manager->Aspects[0], 0.5);
  const double w = tree->Width, h = tree->Height;
  ASSERT_FLOAT_EQ(tree->Width, 10.0f);

  HeadlessRenderer renderer;
  ASSERT_TRUE(renderer.Init(kSize, kSize)) << renderer.GetError();
  osg::Camera* camera = renderer.GetViewer()->getCamera();
  camera->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  camera->setProjectionMatrixAsPerspective(kFovy, 1.0, 1.0, 20000.0);
  camera->setClearColor(osg::Vec4(0.2f, 0.2f, 0.4f, 1.0f));
  renderer.SetScene(radio.get());
  for (double bearing : {180.0, 90.0, 315.0}) {
    const double b = bearing * M_PI / 180;
    const glref::Vec3 eye{kDistance * std::sin(b), kDistance * std::cos(b), h / 2}, centre{0, 0, h / 2},
        up{0, 0, 1};
    camera->setViewMatrixAsLookAt(osg::Vec3d(eye[0], eye[1], eye[2]), osg::Vec3d(0, 0, h / 2), osg::Vec3d(0, 0, 1));
    ASSERT_TRUE(renderer.Render());
    // The board's corners, across the line of sight.
    const glref::Vec3 across{std::cos(b), -std::sin(b), 0};
    double left = kSize, right = 0, bottom = kSize, top = 0;
    for (double u : {-w / 2, w / 2})
      for (double z : {0.0, h}) {
        const glref::Vec3 p{across[0] * u, across[1] * u, z};
        const auto px = glref::Perspective(kFovy, 1.0, glref::LookAt(eye, centre, up, p), kSize, kSize);
        left = std::min(left, px[0]), right = std::max(right, px[0]);
        bottom = std::min(bottom, px[1]), top = std::max(top, px[1]);
      }
    const std::vector<uint8_t> rgba = renderer.Colour();
    int minX = kSize, maxX = -1, minY = kSize, maxY = -1;
    long drawn = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const uint8_t* p = &rgba[(size_t(y) * kSize + x) * 4];
        if (std::abs(p[0] - 51) + std::abs(p[1] - 51) + std::abs(p[2] - 102) < 6) continue;
        ++drawn;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    ASSERT_GT(drawn, 0) << bearing;
    const double margin = (right - left) * 2 / 64 + 1.5;
    EXPECT_GE(minX, left - 1) << bearing;
    EXPECT_LE(minX, left + margin) << bearing;
    EXPECT_LE(maxX + 1, right + 1) << bearing;
    EXPECT_GE(maxX + 1, right - margin) << bearing;
    EXPECT_NEAR(minY, bottom, 1.5) << bearing;
    EXPECT_NEAR(maxY + 1, top, 1.5) << bearing;
    // A conifer's tiers fill about half of its box.
    EXPECT_GT(drawn, 0.4 * (right - left) * (top - bottom)) << bearing;
  }
}

TEST_F(ImagesFixture, BuiltInImagesByKindTechniquesAndTheTabKey) {
  // Kind 2: three conifers; instances without an index cycle through them by position.
  osg::ref_ptr<TreeManager> manager = new TreeManager(true, nullptr);
  TreeList trees;
  for (int i = 0; i < 6; ++i) trees.push_back(At(static_cast<float>(i * 40), 0));
  osg::ref_ptr<RadioSwitch> radio = manager->CreateTreeScene(2, 2, trees);
  ASSERT_TRUE(radio) << GetErrorList().GetText();
  ASSERT_EQ(manager->Images.size(), 3u);
  EXPECT_NE(manager->Images[0].find("Conifer_ZB001.png"), std::string::npos);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(trees[i]->ImageIndex, i % 3);
  // The staged conifers are twice as tall as wide.
  EXPECT_FLOAT_EQ(trees[0]->Width, 2.0f);
  // All techniques: billboards then crossed quads, the quads shown for technique 2.
  ASSERT_EQ(radio->getNumChildren(), 2u);
  EXPECT_FALSE(radio->getValue(0));
  EXPECT_TRUE(radio->getValue(1));

  osg::ref_ptr<TreeEventHandler> handler = new TreeEventHandler;
  handler->AddSwitch(radio.get());
  osg::ref_ptr<TreeManager> one = new TreeManager(false, nullptr);
  TreeList single{At(0, 0)};
  osg::ref_ptr<RadioSwitch> billboards = one->CreateTreeScene(1, 3, single);
  ASSERT_TRUE(billboards);
  ASSERT_EQ(billboards->getNumChildren(), 1u);
  handler->AddSwitch(billboards.get());
  osg::ref_ptr<osgGA::EventQueue> queue = new osgGA::EventQueue;
  struct Adapter : osgGA::GUIActionAdapter {
    int redraws = 0;
    void requestRedraw() override { ++redraws; }
    void requestContinuousUpdate(bool) override {}
    void requestWarpPointer(float, float) override {}
  } us;
  osg::ref_ptr<osgGA::GUIEventAdapter> tab = queue->keyPress(osgGA::GUIEventAdapter::KEY_Tab);
  osg::ref_ptr<osgGA::GUIEventAdapter> other = queue->keyPress('a');
  EXPECT_FALSE(handler->handle(*other, us));
  EXPECT_EQ(us.redraws, 0);
  const bool expected[][2] = {{true, false}, {false, true}, {true, false}};
  for (const auto& e : expected) {
    EXPECT_FALSE(handler->handle(*tab, us));
    EXPECT_EQ(radio->getValue(0), e[0]);
    EXPECT_EQ(radio->getValue(1), e[1]);
    EXPECT_EQ(billboards->Current, 0u);
    EXPECT_TRUE(billboards->getValue(0));
  }
  EXPECT_EQ(us.redraws, 3);

  // Technique 0 without all techniques: an empty switch.
  osg::ref_ptr<TreeManager> zero = new TreeManager(false, nullptr);
  TreeList z{At(0, 0)};
  osg::ref_ptr<RadioSwitch> empty = zero->CreateTreeScene(0, 0, z);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->getNumChildren(), 0u);
}

// The pairwise rule, as written: each kept tree removes every later one closer than m.
TreeList PairwiseThin(const TreeList& trees, double m) {
  std::vector<bool> removed(trees.size(), false);
  for (size_t i = 0; i < trees.size(); ++i) {
    if (removed[i]) continue;
    for (size_t j = i + 1; j < trees.size(); ++j) {
      if (removed[j]) continue;
      const osg::Vec3f &a = trees[i]->Position, &b = trees[j]->Position;
      const double dx = a.x() - b.x(), dy = a.y() - b.y(), dz = a.z() - b.z();
      if (dx * dx + dy * dy + dz * dz < m * m) removed[j] = true;
    }
  }
  TreeList kept;
  for (size_t i = 0; i < trees.size(); ++i)
    if (!removed[i]) kept.push_back(trees[i]);
  return kept;
}

TEST(Thinning, TheGridKeepsTheSurvivorsOfThePairwiseLoopInOrder) {
  plat::RandState r(7);
  TreeList trees;
  for (int i = 0; i < 5000; ++i)
    trees.push_back(At(r.Next() / 100.0f - 150, r.Next() / 100.0f + 20, r.Next() / 4000.0f));
  for (double m : {0.5, 3.536, 14.14, 60.0}) {
    const TreeList grid = vegetation::Thin(trees, m), pairwise = PairwiseThin(trees, m);
    ASSERT_EQ(grid.size(), pairwise.size()) << m;
    for (size_t i = 0; i < grid.size(); ++i) ASSERT_EQ(grid[i].get(), pairwise[i].get()) << m;
    EXPECT_LT(grid.size(), trees.size());
  }
  EXPECT_EQ(vegetation::Thin(trees, 0).size(), trees.size());
  EXPECT_EQ(vegetation::Thin(trees, INFINITY).size(), 1u);
}

// A flat-topped test terrain: 50 m everywhere but a 10 m rise on the east.
struct TerrainFixture : ::testing::Test {
  QVHeightGrid grid;
  std::vector<std::string> messages;
  std::unique_ptr<plat::MessageService> previous;
  qvtest::TempDir dir;
  struct Recording : plat::MessageService {
    std::vector<std::string>* texts;
    explicit Recording(std::vector<std::string>* t) : texts(t) {}
    plat::Answer Show(const std::string& text, const std::string&, plat::Buttons b, plat::Icon) override {
      texts->push_back(text);
      return plat::DefaultAnswer(b);
    }
  };
  void SetUp() override {
    previous = plat::SetMessageService(std::make_unique<Recording>(&messages));
    GetGlobalVars().SetFolder("QVExe", std::string(QV_STAGED_EXE_DIR));
    GetGlobalVars().SetFolder("TreeData", dir.Path());
    GetErrorList().ClearError();
    const int nx = 41, ny = 41;
    std::vector<float> h(nx * ny);
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) h[j * nx + i] = 50.0f + (i > 20 ? 0.5f * (i - 20) : 0.0f);
    auto* tile = new QVHeightTile;
    ASSERT_TRUE(tile->SetPosts(nx, ny, 0, 0, 50, 50, h));
    grid.AddTile(tile);
  }
  void TearDown() override { plat::SetMessageService(std::move(previous)); }
};

TEST_F(TerrainFixture, ForestPatternsFillThinAndRowAsTheirRulesSay) {
  // Density 200 on a 1 ha square: 200 drawn, thinned to 3.536 m, every tree on the ground.
  const double sx[] = {100, 200, 200, 100, 100}, sy[] = {100, 100, 200, 200, 100};
  EXPECT_DOUBLE_EQ(vegetation::AreaHectares(5, sx, sy), 1.0);
  osg::ref_ptr<ForestTechniqueManager> m = new ForestTechniqueManager(false, &grid);
  const TreeList fill = m->PlaceForest(1, 5, sx, sy, 200, 16, 24, -10, 10, 0xAFAFAFFF, 0xCFCFCFFF);
  EXPECT_GT(fill.size(), 150u);
  EXPECT_LE(fill.size(), 200u);
  for (size_t i = 0; i < fill.size(); ++i) {
    const Tree& t = *fill[i];
    EXPECT_GT(t.Position.x(), 100);
    EXPECT_LT(t.Position.x(), 200);
    EXPECT_FLOAT_EQ(t.Position.z(), static_cast<float>(grid.GetHeight(t.Position.x(), t.Position.y())));
    EXPECT_GE(t.Height, 16);
    EXPECT_LE(t.Height, 24);
    EXPECT_GE(t.Width, t.Height * 0.9f - 1e-4f);
    EXPECT_LE(t.Width, t.Height * 1.1f + 1e-4f);
    EXPECT_GE(t.Colour.r(), 0xAF);
    EXPECT_LE(t.Colour.r(), 0xCF);
    EXPECT_EQ(t.Colour.a(), 255);
    EXPECT_EQ(t.ImageIndex, -1);
    EXPECT_EQ(t.Technique, 1);
    for (size_t j = 0; j < i; ++j) ASSERT_GE((fill[j]->Position - t.Position).length(), 3.5355f);
  }
  // Seed 1 every time: the same trees again.
  const TreeList again = m->PlaceForest(1, 5, sx, sy, 200, 16, 24, -10, 10, 0xAFAFAFFF, 0xCFCFCFFF);
  ASSERT_EQ(again.size(), fill.size());
  for (size_t i = 0; i < fill.size(); ++i) EXPECT_EQ(again[i]->Position, fill[i]->Position);

  // Pattern 10: the interior (beyond 14.14 m of the outline) is thinned to 14.14 m.
  const double bx[] = {100, 400, 400, 100, 100}, by[] = {100, 100, 400, 400, 100};
  const TreeList ten = m->PlaceForest(11, 5, bx, by, 200, 16, 24, 0, 0, 0x808080FF, 0x808080FF);
  const double band = 2 * 100 / std::sqrt(200.0);
  size_t interior = 0, edge = 0;
  for (size_t i = 0; i < ten.size(); ++i) {
    const bool in = vegetation::BoundaryDistance(5, bx, by, ten[i]->Position.x(), ten[i]->Position.y()) > band;
    // The interior trees follow every tree near the outline.
    if (!in) {
      ASSERT_EQ(interior, 0u) << i;
    }
    (in ? interior : edge)++;
    if (in) {
      for (size_t j = 0; j < i; ++j)
        if (vegetation::BoundaryDistance(5, bx, by, ten[j]->Position.x(), ten[j]->Position.y()) > band) {
          ASSERT_GE((ten[j]->Position - ten[i]->Position).length(), band - 1e-3);
        }
    }
  }
  // About 1.6 ha of band at 200 a hectare, and 7.4 ha of interior at no more trees than
  // 14.14 m discs can pack.
  EXPECT_GT(edge, 200u);
  EXPECT_LE(edge, 330u);
  EXPECT_GT(interior, 100u);
  EXPECT_LT(interior, 430u);

  // Pattern 20 at density 3: c = 0, one tree at the first point with its offset of ±2 m.
  const TreeList row = m->PlaceForest(21, 5, sx, sy, 3, 16, 24, 0, 0, 0x808080FF, 0x808080FF);
  ASSERT_EQ(row.size(), 1u);
  EXPECT_NEAR(row[0]->Position.x(), 100, 2.0);
  EXPECT_NEAR(row[0]->Position.y(), 100, 2.0);
  EXPECT_EQ(row[0]->ImageIndex, -1);
  // A denser row walks the outline every 0.2 × 100 / c metres (2 m for c = 10), within its
  // offsets of it, and is thinned to 2.5 m.
  const TreeList dense = m->PlaceForest(21, 5, sx, sy, 400, 16, 24, 0, 0, 0x808080FF, 0x808080FF);
  EXPECT_GT(dense.size(), 80u);
  EXPECT_LT(dense.size(), 200u);
  for (size_t i = 0; i < dense.size(); ++i) {
    EXPECT_LE(vegetation::BoundaryDistance(5, sx, sy, dense[i]->Position.x(), dense[i]->Position.y()), 2.0 * std::sqrt(2.0));
    for (size_t j = 0; j < i; ++j) ASSERT_GE((dense[j]->Position - dense[i]->Position).length(), 2.5f);
  }

  // Style 31: no trees; the switch holds one billboard group without drawables.
  osg::ref_ptr<RadioSwitch> nothing = m->CreateForest(31, 1, 5, sx, sy, 200, 16, 24, 0, 0, 0, 0);
  ASSERT_TRUE(nothing);
  EXPECT_TRUE(m->Trees.empty());
  ASSERT_EQ(nothing->getNumChildren(), 1u);
  EXPECT_EQ(nothing->getChild(0)->asGroup()->getNumChildren(), 0u);
}

TEST_F(TerrainFixture, ASliverWithNoDrawablePointInsideEndsWithANote) {
  // At a million metres single precision steps by 1/16 m: a 3 cm square's draws all land on
  // its west and south edges, never strictly inside.
  const double x0 = 1.0e6;
  const double xs[] = {x0, x0 + 0.03, x0 + 0.03, x0, x0}, ys[] = {x0, x0, x0 + 0.03, x0 + 0.03, x0};
  osg::ref_ptr<ForestTechniqueManager> m = new ForestTechniqueManager(false, &grid);
  const TreeList trees = m->PlaceForest(11, 5, xs, ys, 4.0e7, 16, 24, 0, 0, 0, 0);
  EXPECT_TRUE(trees.empty());
  EXPECT_NE(m->Note.find("no point inside"), std::string::npos);
}

qv::Hedge* Line(qv::Group& group, int style, double height, double panel, std::vector<std::pair<double, double>> pts) {
  auto* h = new qv::Hedge;
  h->Style = style;
  h->PanelSize = panel;
  h->H() = static_cast<int32_t>(std::lround(height * 100));
  for (auto [x, y] : pts) h->AddPoint(x, y, 0);
  group.AddChild(h);
  return h;
}

TEST_F(TerrainFixture, HedgeWallsAndBushRows) {
  WritePng(dir / "Hedges/Hedge_ZB001.png", 64, 32);
  QVHedge hedges(&grid, nullptr);
  double xs[] = {100, 150}, ys[] = {300, 300};
  qv::Group holder;
  // Proportions 2 and height 2 m: texture 4 m, margin 0.02 m, no section longer than the
  // span left (3.96 m at the start).
  qv::Hedge* wall = Line(holder, 2, 2.0, 20, {{100, 300}, {150, 300}});
  std::string note;
  osg::ref_ptr<osg::Geode> geode = hedges.CreateWall(*wall, 2, xs, ys, note);
  ASSERT_TRUE(geode);
  EXPECT_TRUE(note.empty());
  auto* g = geode->getDrawable(0)->asGeometry();
  const auto& v = *static_cast<osg::Vec3Array*>(g->getVertexArray());
  const auto& tc = *static_cast<osg::Vec2Array*>(g->getTexCoordArray(0));
  ASSERT_EQ(v.size() % 4, 0u);
  EXPECT_NEAR(v[0].x() - v[1].x(), 3.96, 1e-4);
  double covered = 0;
  for (size_t q = 0; q < v.size(); q += 4) {
    const double len = v[q].x() - v[q + 1].x();
    EXPECT_LE(len, 3.96 + 1e-4);
    EXPECT_GE(tc[q + 1].x(), 0.005f - 1e-6f);
    EXPECT_LE(tc[q].x(), 0.995f + 1e-6f);
    EXPECT_NEAR(tc[q].x() - tc[q + 1].x(), len / 4.0, 1e-5);
    EXPECT_NEAR(v[q + 2].z() - v[q + 1].z(), 2.0, 1e-5);
    covered += len;
  }
  EXPECT_NEAR(covered, 50.0, 1e-3);
  EXPECT_TRUE(geode->getStateSet());

  // Walls that would never advance: height 0, panel size 0 (and below), each without a wall.
  struct Case {
    double height, panel;
  } stuck[] = {{0.0, 20}, {2.0, 0}, {2.0, -5}};
  for (const Case& c : stuck) {
    qv::Hedge* h = Line(holder, 1, c.height, c.panel, {{100, 300}, {150, 300}});
    std::string why;
    EXPECT_FALSE(hedges.CreateWall(*h, 2, xs, ys, why));
    EXPECT_FALSE(why.empty());
  }
  // Without a readable hedge picture the proportions count as 1 and the wall is untextured.
  fs::remove(dir / "Hedges/Hedge_ZB001.png");
  { std::ofstream(dir / "Hedges/Hedge_ZB001.png") << "no picture"; }
  std::string plain;
  osg::ref_ptr<osg::Geode> untextured = hedges.CreateWall(*wall, 2, xs, ys, plain);
  ASSERT_TRUE(untextured);
  EXPECT_FALSE(untextured->getStateSet());
  const auto& uv = *static_cast<osg::Vec3Array*>(untextured->getDrawable(0)->asGeometry()->getVertexArray());
  EXPECT_NEAR(uv[0].x() - uv[1].x(), 1.98, 1e-4);

  // A bush row of height 2 m along 20 m: bushes at 0, 6, 12, 18 m, each 2 m wide, turned to
  // the line's bearing (east, 90°) plus 5; a zero-length start takes the first real bearing.
  osg::ref_ptr<HedgeTechniqueManager> bushes = new HedgeTechniqueManager(false, &grid);
  double bxs[] = {100, 100, 120}, bys[] = {300, 300, 300};
  const TreeList row = bushes->PlaceBushes(1, 3, bxs, bys, 2.0f, 0x80A080FF);
  ASSERT_EQ(row.size(), 4u);
  for (size_t i = 0; i < row.size(); ++i) {
    EXPECT_FLOAT_EQ(row[i]->Position.x(), 100.0f + 6.0f * i);
    EXPECT_FLOAT_EQ(row[i]->Width, 2.0f);
    EXPECT_FLOAT_EQ(row[i]->Depth, 2.0f);
    EXPECT_FLOAT_EQ(row[i]->Rotation, 95.0f);
    EXPECT_EQ(row[i]->Colour, osg::Vec4ub(0x80, 0xA0, 0x80, 255));
  }
  // Style 0 rows are drawn: their switch holds a child with drawables.
  qv::Group rows;
  Line(rows, 0, 2.0, 20, {{100, 300}, {120, 300}});
  Line(rows, 0, 0.0, 20, {{100, 310}, {120, 310}});
  osg::ref_ptr<osg::Group> group = hedges.CreateHedgeGroup(1, rows, nullptr);
  ASSERT_TRUE(group);
  ASSERT_EQ(group->getNumChildren(), 2u);
  auto* radio = dynamic_cast<RadioSwitch*>(group->getChild(0));
  ASSERT_TRUE(radio);
  ASSERT_EQ(radio->getNumChildren(), 1u);
  size_t drawables = 0;
  std::function<void(osg::Node*)> count = [&](osg::Node* n) {
    if (auto* b = dynamic_cast<osg::Billboard*>(n)) drawables += b->getNumDrawables();
    if (osg::Group* gr = n->asGroup())
      for (unsigned c = 0; c < gr->getNumChildren(); ++c) count(gr->getChild(c));
  };
  count(radio);
  EXPECT_EQ(drawables, 4u);
  EXPECT_EQ(group->getChild(0)->getName(), "HedgeGroup0001H0001");
  EXPECT_EQ(hedges.Built[1].size(), 0u);
  EXPECT_TRUE(messages.empty());
}

// A row of forests of a few hectares each, with concave outlines.
qv::Group* Forests(int count) {
  auto* group = new qv::Group;
  for (int f = 0; f < count; ++f) {
    auto* forest = new qv::Forest;
    const int styles[] = {1, 11, 21, 12};
    forest->Style = styles[f % 4];
    forest->Density = 150 + 10 * f;
    const double ox = 100 + (f % 5) * 350, oy = 100 + (f / 5) * 350;
    for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {300, 0}, {300, 300}, {150, 120}, {0, 300}, {0, 0}})
      forest->AddPoint(ox + x, oy + y, 0);
    group->AddChild(forest);
  }
  return group;
}

TEST_F(TerrainFixture, OneThreadAndAllCoresPlaceTheSameTrees) {
  std::unique_ptr<qv::Group> group(Forests(10));
  osgViewer::View::EventHandlers handlers;
  QVForest serial(&grid, &handlers), parallel(&grid, &handlers);
  serial.m_nThreads = 1;
  ASSERT_EQ(handlers.size(), 2u);
  osg::ref_ptr<osg::Group> a = serial.CreateForestGroup(1, *group, nullptr);
  osg::ref_ptr<osg::Group> b = parallel.CreateForestGroup(1, *group, nullptr);
  ASSERT_TRUE(a && b) << (messages.empty() ? "" : messages[0]);
  ASSERT_EQ(a->getNumChildren(), 10u);
  EXPECT_EQ(a->getChild(3)->getName(), "ForestGroup0001F0004");
  ASSERT_EQ(serial.Built.size(), parallel.Built.size());
  size_t total = 0;
  for (size_t f = 0; f < serial.Built.size(); ++f) {
    const TreeList &s = serial.Built[f], &p = parallel.Built[f];
    ASSERT_EQ(s.size(), p.size()) << f;
    total += s.size();
    for (size_t i = 0; i < s.size(); ++i) {
      ASSERT_EQ(s[i]->Position, p[i]->Position);
      ASSERT_EQ(s[i]->Colour, p[i]->Colour);
      ASSERT_EQ(s[i]->Height, p[i]->Height);
      ASSERT_EQ(s[i]->Width, p[i]->Width);
      ASSERT_EQ(s[i]->ImageIndex, p[i]->ImageIndex);
      ASSERT_EQ(s[i]->Rotation, p[i]->Rotation);
    }
  }
  EXPECT_GT(total, 1000u);
  EXPECT_EQ(serial.Handler->Switches.size(), 10u);
  EXPECT_TRUE(messages.empty());
}

TEST_F(TerrainFixture, SingleTreesShareOneImageWhateverItsLetterCase) {
  WritePng(dir / "Oak.png", 32, 64);
  qv::Group group;
  const char* files[] = {"Oak.png", "OAK.PNG", "", "missing.png"};
  for (int i = 0; i < 4; ++i) {
    auto* t = new qv::Tree;
    t->X() = 10000 * (i + 1);
    t->Y() = 20000;
    t->H() = 1500;
    t->Aspect = 20;
    t->File() = files[i];
    group.AddChild(t);
  }
  QVTree builder(&grid, nullptr);
  osg::ref_ptr<RadioSwitch> radio = builder.CreateTreeGroup(group);
  ASSERT_TRUE(radio) << GetErrorList().GetText();
  ASSERT_EQ(builder.Trees.size(), 4u);
  // One image for both spellings (on a case-sensitive disk only the exact name exists).
  EXPECT_EQ(builder.Trees[0]->ImageIndex, 0);
  EXPECT_FLOAT_EQ(builder.Trees[0]->Height, 15.0f);
  // 15 × 1.2 × the image's 0.5.
  EXPECT_FLOAT_EQ(builder.Trees[0]->Width, 9.0f);
  EXPECT_FLOAT_EQ(builder.Trees[0]->Position.z(), 50.0f);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(builder.Trees[i]->ImageIndex, 0) << i;
  qv::Group empty;
  EXPECT_FALSE(builder.CreateTreeGroup(empty));
  QVTree gridless(nullptr, nullptr);
  EXPECT_FALSE(gridless.CreateTreeGroup(group));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Height data grid has not been set.");
}

}  // namespace vegetation_test

namespace vegetation_test {

TEST_F(TerrainFixture, FillAndThinningAgreeWithOgrAndScipy) {
  // A concave star of 40 vertices on the sloping east of the test terrain.
  std::vector<double> xs, ys;
  for (int i = 0; i < 40; ++i) {
    const double a = i * 2 * M_PI / 40, r = i % 2 ? 150 : 320;
    xs.push_back(1400 + r * std::cos(a));
    ys.push_back(1000 + r * std::sin(a));
  }
  osg::ref_ptr<ForestTechniqueManager> m = new ForestTechniqueManager(false, &grid);
  m->Rand.Seed(1);
  const TreeList fill = m->RandomFill(10000, 1, 40, xs.data(), ys.data(), 16, 24, 0, 0, 0, 0);
  ASSERT_EQ(fill.size(), 10000u);
  std::ofstream wkt(dir / "star.wkt"), csv(dir / "trees.csv"), all(dir / "all.txt");
  wkt.precision(17);
  wkt << "POLYGON((";
  for (int i = 0; i <= 40; ++i) wkt << (i ? "," : "") << xs[i % 40] << ' ' << ys[i % 40];
  wkt << "))\n";
  wkt.close();
  csv.precision(9);
  all.precision(9);
  csv << "x,y\n";
  for (const auto& t : fill) {
    ASSERT_FLOAT_EQ(t->Position.z(), static_cast<float>(grid.GetHeight(t->Position.x(), t->Position.y())));
    csv << t->Position.x() << ',' << t->Position.y() << '\n';
    all << t->Position.x() << ' ' << t->Position.y() << ' ' << t->Position.z() << '\n';
  }
  csv.close();
  all.close();
  const std::string script = std::string("/usr/bin/python3 ") + QV_VEGETATIONREF_SCRIPT;
  const std::string count = dir / "count.txt";
  ASSERT_EQ(std::system((script + " fill " + dir / "star.wkt" + " " + dir / "trees.csv" + " > " + count).c_str()), 0);
  size_t kept = 0;
  std::ifstream(count) >> kept;
  EXPECT_EQ(kept, 10000u);

  // Thinned at 3.536 m in three dimensions (the slope counts), against a k-d tree.
  const TreeList thinned = vegetation::Thin(fill, 3.5355339);
  ASSERT_LT(thinned.size(), fill.size());
  std::ofstream keptFile(dir / "kept.txt");
  for (size_t i = 0, k = 0; i < fill.size() && k < thinned.size(); ++i)
    if (fill[i] == thinned[k]) {
      keptFile << i << '\n';
      ++k;
    }
  keptFile.close();
  EXPECT_EQ(std::system((script + " thin " + dir / "all.txt" + " " + dir / "kept.txt" + " 3.5355339").c_str()), 0);
}

}  // namespace vegetation_test
