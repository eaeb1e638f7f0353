/*
 * Turns a list of trees into a switch whose children draw them as billboards or as crossed quads.
 * CreateTreeScene first settles image, width and depth per tree, then sorts the trees into nested
 * cells of about ten, and then walks the cells once per image and technique to make the nodes.
 * Image proportions and pixels come from a process-wide cache guarded by one mutex. Random
 * headings are drawn during the quad walk, so they depend on the order in which cells and trees
 * are visited. TreeEventHandler later steps the finished switches on.
 */
#include "scene3d/engine/scene/treemanager.h"

#include "foundation/errors/errorlist.h"
#include "foundation/globalvars.h"
#include "foundation/images/gdalsupport.h"

#include <gdal.h>
#include <osg/AlphaFunc>
#include <osg/Billboard>
#include <osg/BlendFunc>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Image>
#include <osg/TexEnv>
#include <osg/Texture2D>
#include <osgDB/ReadFile>
#include <osgDB/Registry>

#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>

namespace {

constexpr float kFltMax = 3.4028235e38f;

// Images and proportions read once per file and change of the file, for every thread.
struct ImageEntry {
  // Time and size identify the state of the file that the other fields describe.
  std::filesystem::file_time_type time;
  uintmax_t size = 0;
  bool opened = false;
  double aspect = 1.0;
  osg::ref_ptr<osg::Image> image;
  // Set after the first attempt even if it failed, so an unreadable image is not tried again until
  // the file changes.
  bool imageRead = false;
  // Tells an entry that has been looked up from one the map has just created.
  bool filled = false;
};

std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}
// Use it only with CacheMutex held, including through references to its entries.
std::map<std::string, ImageEntry>& Cache() {
  static std::map<std::string, ImageEntry> c;
  return c;
}

// The caller must hold CacheMutex for as long as it uses the returned reference. A missing file
// also gets an entry, with size 0, opened false and aspect 1, and GDAL is not asked again while it
// stays missing.
ImageEntry& Entry(const std::string& path) {
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(path, ec);
  const uintmax_t size = ec ? 0 : std::filesystem::file_size(path, ec);
  ImageEntry& e = Cache()[path];
  if (!e.filled || e.time != time || e.size != size) {
    // Resetting the whole entry also drops the decoded image, so MakeImageState reads a changed
    // file anew. Textures made earlier keep the old image through their own reference.
    e = ImageEntry{};
    e.filled = true;
    e.time = time;
    e.size = size;
    qvgdal::RegisterDrivers();
    qvgdal::QuietErrors quiet;
    GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
    if (ds) {
      const int w = GDALGetRasterXSize(ds), h = GDALGetRasterYSize(ds);
      // A height of 0 counts as not opened and keeps the aspect at 1, which avoids a division by
      // zero.
      e.opened = h > 0;
      if (h > 0) e.aspect = static_cast<double>(w) / static_cast<double>(h);
      GDALClose(ds);
    }
  }
  return e;
}

// The quad stands with the middle of its foot at the origin, because the tree's position is given
// to the billboard with the drawable. Width 4 and height 10 run from x -2 to 2 and z 0 to 10.
osg::Geometry* BillboardQuad(const TreeManager::osgTree& t) {
  osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
  const float w = t.Width, h = t.Height;
  osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
  v->push_back({-w / 2, 0, 0});
  v->push_back({w / 2, 0, 0});
  v->push_back({w / 2, 0, h});
  v->push_back({-w / 2, 0, h});
  osg::ref_ptr<osg::Vec2Array> tc = new osg::Vec2Array;
  for (const osg::Vec2 c : {osg::Vec2(0, 0), osg::Vec2(1, 0), osg::Vec2(1, 1), osg::Vec2(0, 1)}) tc->push_back(c);
  osg::ref_ptr<osg::Vec4Array> colour = new osg::Vec4Array;
  colour->push_back(osg::Vec4(t.Colour.r() / 255.0f, t.Colour.g() / 255.0f, t.Colour.b() / 255.0f,
                              t.Colour.a() / 255.0f));
  g->setVertexArray(v.get());
  g->setTexCoordArray(0, tc.get());
  g->setColorArray(colour.get(), osg::Array::BIND_OVERALL);
  g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
  return g.release();
}

// Unlike BillboardQuad this puts the terrain position into the vertices, as a plain geode adds
// none. A rotation above 360 asks for a random heading, scaled so that 32767 is a quarter turn;
// when width and depth are equal, the cross repeats after that. Only such trees use up a number
// from the generator.
osg::Geometry* CrossedQuads(const TreeManager::osgTree& t, plat::RandState& rand) {
  const float a = t.Rotation > 360.0f ? static_cast<float>(rand.Next()) * 1.5707964f / 32767.0f
                                      : static_cast<float>(t.Rotation * 0.0174532925199433);
  const float s = std::sin(a), co = std::cos(a);
  const float x = t.Position.x(), y = t.Position.y(), z = t.Position.z();
  const float w = t.Width, d = t.Depth, h = t.Height;
  osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
  // The width runs along (s, co) and the depth along (co, -s), at right angles. With rotation 0
  // the first quad lies along y and the second along x.
  const osg::Vec3 p0(x - s * w / 2, y - co * w / 2, z), p1(x + s * w / 2, y + co * w / 2, z);
  v->push_back(p0);
  v->push_back(p1);
  v->push_back(p1 + osg::Vec3(0, 0, h));
  v->push_back(p0 + osg::Vec3(0, 0, h));
  const osg::Vec3 q0(x - co * d / 2, y + s * d / 2, z), q1(x + co * d / 2, y - s * d / 2, z);
  v->push_back(q0);
  v->push_back(q1);
  v->push_back(q1 + osg::Vec3(0, 0, h));
  v->push_back(q0 + osg::Vec3(0, 0, h));
  osg::ref_ptr<osg::Vec2Array> tc = new osg::Vec2Array;
  for (int i = 0; i < 2; ++i)
    for (const osg::Vec2 c : {osg::Vec2(0, 0), osg::Vec2(1, 0), osg::Vec2(1, 1), osg::Vec2(0, 1)})
      tc->push_back(c);
  osg::ref_ptr<osg::Vec4Array> colour = new osg::Vec4Array;
  colour->push_back(osg::Vec4(t.Colour.r() / 255.0f, t.Colour.g() / 255.0f, t.Colour.b() / 255.0f,
                              t.Colour.a() / 255.0f));
  osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
  g->setVertexArray(v.get());
  g->setTexCoordArray(0, tc.get());
  g->setColorArray(colour.get(), osg::Array::BIND_OVERALL);
  g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 8));
  return g.release();
}

}  // namespace

TreeManager::Cell::Cell() { Bound.init(); }

// Equal limits count as valid, so a cell with a single tree or on flat ground passes.
bool TreeManager::Cell::IsValid(const osg::BoundingBox& b) {
  return b.xMax() >= b.xMin() && b.yMax() >= b.yMin() && b.zMax() >= b.zMin();
}

void TreeManager::Cell::ComputeBound() {
  // The inverted box lets the first position set all limits. A cell without trees keeps it and
  // fails IsValid.
  Bound.set(kFltMax, kFltMax, kFltMax, -kFltMax, -kFltMax, -kFltMax);
  for (auto& c : Cells) {
    c->ComputeBound();
    if (IsValid(c->Bound)) Bound.expandBy(c->Bound);
  }
  // Positions alone count, so the crowns may reach beyond the box.
  for (auto& t : Trees) Bound.expandBy(t->Position);
}

// Both limits are included, so a tree on the plane between two cells lies in both; Bin gives it to
// the first.
bool TreeManager::Cell::Contains(const osg::Vec3f& p) const {
  return IsValid(Bound) && Bound.xMin() <= p.x() && p.x() <= Bound.xMax() && Bound.yMin() <= p.y() &&
         p.y() <= Bound.yMax() && Bound.zMin() <= p.z() && p.z() <= Bound.zMax();
}

bool TreeManager::Cell::Divide(unsigned maxTrees) {
  if (Trees.size() <= maxTrees) return false;
  ComputeBound();
  const float radius = Bound.radius();
  // An axis is halved when it is longer than 0.7 of the half diagonal. For 100 by 100 by 10 the
  // radius is about 70.9 and the limit 49.6, so x and y are halved and z is not.
  const float split = 0.7f * radius;
  const bool x = Bound.xMax() - Bound.xMin() > split;
  const bool y = Bound.yMax() - Bound.yMin() > split;
  const bool z = Bound.zMax() - Bound.zMin() > split;
  // Trees that all share one position have no extent to halve, so the cell keeps more than
  // maxTrees and the recursion ends here.
  if (!Split(x, y, z)) return false;
  // Each child recomputes its box from its own trees before it is halved again, so empty margins
  // do not count.
  for (auto& c : Cells) c->Divide(maxTrees);
  return true;
}

// Starts from one cell with the whole box and doubles the number of cells per chosen axis: x and y
// give 4, all three give 8. Bound must be up to date, which Divide ensures.
bool TreeManager::Cell::Split(bool x, bool y, bool z) {
  if (!x && !y && !z) return false;
  if (Cells.empty()) {
    osg::ref_ptr<Cell> c = new Cell;
    c->Bound = Bound;
    Cells.push_back(c);
  }
  const bool axes[3] = {x, y, z};
  for (int axis = 0; axis < 3; ++axis) {
    if (!axes[axis]) continue;
    // The count is taken before the loop because the loop appends; otherwise the new halves would
    // be halved again without end.
    const size_t present = Cells.size();
    for (size_t i = 0; i < present; ++i) {
      // The reference is to the cell itself, not to the vector's slot, so it stays valid when
      // push_back moves the vector.
      Cell& child = *Cells[i];
      osg::ref_ptr<Cell> added = new Cell;
      added->Bound = child.Bound;
      const float mid = (child.Bound._min[axis] + child.Bound._max[axis]) / 2;
      child.Bound._max[axis] = mid;
      added->Bound._min[axis] = mid;
      Cells.push_back(added);
    }
  }
  Bin();
  return true;
}

// Hands each tree to the first cell whose box contains it. A tree that fits nowhere stays in this
// cell and is still drawn, as the graph methods handle a cell's own trees too.
void TreeManager::Cell::Bin() {
  TreeList kept;
  for (auto& t : Trees) {
    Cell* home = nullptr;
    for (auto& c : Cells)
      if (c->Contains(t->Position)) {
        home = c.get();
        break;
      }
    if (home)
      home->AddTree(t.get());
    else
      kept.push_back(t);
  }
  Trees.swap(kept);
  // Cells that got no tree are dropped, so Divide and the graph methods do not visit them.
  std::vector<osg::ref_ptr<Cell>> full;
  for (auto& c : Cells)
    if (!c->Trees.empty()) full.push_back(c);
  Cells.swap(full);
}

TreeManager::TreeManager(bool allTechniques, const QVHeightGrid* grid)
    : AllTechniques(allTechniques), HeightGrid(grid) {}

void TreeManager::AddImages(const std::vector<std::string>& images) {
  // The order matters, because a tree's ImageIndex counts along this list.
  Images.insert(Images.end(), images.begin(), images.end());
}

std::vector<std::string> TreeManager::BuiltInImages(int kind) {
  // In the mixed list the two sorts alternate, so trees indexed by position alternate as well.
  std::vector<const char*> names;
  if (kind == 0)
    names = {"Deciduous_ZB001.png"};
  else if (kind == 2)
    names = {"Conifer_ZB001.png", "Conifer_ZB002.png", "Conifer_ZB003.png"};
  else if (kind == 3)
    names = {"Deciduous_ZB001.png", "Deciduous_ZB002.png", "Deciduous_ZB003.png"};
  else
    names = {"Deciduous_ZB001.png", "Conifer_ZB001.png", "Deciduous_ZB002.png",
             "Conifer_ZB002.png",   "Deciduous_ZB003.png", "Conifer_ZB003.png"};
  const std::string folder = GetGlobalVars().GetFolder("QVExe");
  std::vector<std::string> paths;
  for (const char* n : names) paths.push_back((std::filesystem::path(folder) / n).string());
  return paths;
}

// The aspect is written in either case and is 1 when the image does not open.
bool TreeManager::ImageAspect(const std::string& path, double& aspect) {
  std::lock_guard<std::mutex> lock(CacheMutex());
  const ImageEntry& e = Entry(path);
  aspect = e.aspect;
  return e.opened;
}

osg::StateSet* TreeManager::MakeImageState(const std::string& path) {
  osg::ref_ptr<osg::Image> image;
  {
    // The lock is held while the image is read, so two threads cannot decode the same file twice.
    // The local reference then keeps the image alive after the lock is released.
    std::lock_guard<std::mutex> lock(CacheMutex());
    ImageEntry& e = Entry(path);
    if (!e.imageRead) {
      e.image = osgDB::readImageFile(path, osgDB::Registry::instance()->getOptions());
      e.imageRead = true;
    }
    image = e.image;
  }
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D;
  texture->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP);
  texture->setWrap(osg::Texture::WRAP_T, osg::Texture::CLAMP);
  // An unreadable image still yields a state, which keeps the list of states in step with Images.
  if (image) texture->setImage(image.get());
  state->setTextureAttributeAndModes(0, texture.get(), osg::StateAttribute::ON);
  state->setTextureAttribute(0, new osg::TexEnv(osg::TexEnv::MODULATE));
  state->setAttributeAndModes(new osg::BlendFunc, osg::StateAttribute::ON);
  // Dropping the fragments of half opacity or less keeps the clear parts of a quad from writing
  // depth and hiding trees behind it.
  state->setAttributeAndModes(new osg::AlphaFunc(osg::AlphaFunc::GREATER, 0.5f), osg::StateAttribute::ON);
  state->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  state->setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
  return state.release();
}

RadioSwitch* TreeManager::CreateTreeScene(int technique, int kind, TreeList& trees) {
  plat::RandState rand(1);
  bool noImages = false;
  RadioSwitch* result = CreateTreeScene(technique, kind, trees, rand, noImages);
  if (noImages) GetErrorList().SetError(10002, "No tree images found.", "TreeManager::CreateTreeScene()");
  return result;
}

RadioSwitch* TreeManager::CreateTreeScene(int technique, int kind, TreeList& trees, plat::RandState& rand,
                                          bool& noImages) {
  noImages = false;
  // Reseeding makes the same trees get the same headings on every build, whatever was drawn from
  // the generator before.
  rand.Seed(1);
  // The built-in list is stored, so later calls on this object use it whatever their kind.
  if (Images.empty()) Images = BuiltInImages(kind);
  // Every image keeps a proportion in its own slot (1 when it does not open), so an index
  // never reads past the list; with none opened there is nothing to draw.
  Aspects.clear();
  bool anyOpened = false;
  for (const std::string& path : Images) {
    double aspect = 1.0;
    if (ImageAspect(path, aspect))
      anyOpened = true;
    else
      aspect = 1.0;
    Aspects.push_back(aspect);
  }
  if (!anyOpened) {
    noImages = true;
    return nullptr;
  }
  const unsigned count = static_cast<unsigned>(Images.size());
  for (size_t i = 0; i < trees.size(); ++i) {
    // The caller's trees themselves are changed, so a list passed in a second time has its widths
    // scaled again.
    osgTree& t = *trees[i];
    if (t.ImageIndex < 0) t.ImageIndex = static_cast<int32_t>(i);
    // Wraps any index into the list: with 6 images index 7 becomes 1.
    t.ImageIndex = static_cast<int32_t>(static_cast<unsigned>(t.ImageIndex) % count);
    t.Width = static_cast<float>(static_cast<double>(t.Width) * Aspects[t.ImageIndex]);
    // This has to follow the scaling: width 10 with aspect 0.6 becomes 6, and an unset depth is
    // then 6 too.
    if (t.Depth < 0) t.Depth = t.Width;
  }
  osg::ref_ptr<Cell> root = new Cell;
  // The cells work on a copy of the list, so Bin does not take trees out of the caller's.
  root->Trees = trees;
  root->Divide(10);

  std::vector<osg::ref_ptr<osg::StateSet>> states;
  for (const std::string& path : Images) states.push_back(MakeImageState(path));

  osg::ref_ptr<RadioSwitch> radio = new RadioSwitch;
  if (AllTechniques || technique == 1) {
    osg::ref_ptr<osg::Group> group = new osg::Group;
    // One pass over the cells per image groups the nodes that share a state set.
    for (unsigned k = 0; k < count; ++k)
      if (osg::Node* n = BillboardGraph(*root, static_cast<int>(k), states)) group->addChild(n);
    radio->addChild(group.get());
  }
  if (AllTechniques || technique == 2) {
    osg::ref_ptr<osg::Group> group = new osg::Group;
    for (unsigned k = 0; k < count; ++k)
      if (osg::Node* n = QuadGraph(*root, static_cast<int>(k), states, rand)) group->addChild(n);
    radio->addChild(group.get());
  }
  // With both techniques built, child 0 holds the billboards and child 1 the quads. With one
  // technique its group is child 0, whichever it is.
  const unsigned shown = AllTechniques && technique == 2 ? 1 : 0;
  // An unknown technique without AllTechniques leaves the switch without children, and nothing is
  // selected.
  if (radio->getNumChildren() > shown) radio->setSingleChildOn(shown);
  radio->Current = shown;
  return radio.release();
}

// Mirrors the cells as groups for image k. Null means that the cell has neither trees nor cells
// below it; a cell whose trees all use other images gives an empty billboard.
osg::Node* TreeManager::BillboardGraph(Cell& cell, int k, const std::vector<osg::ref_ptr<osg::StateSet>>& states) {
  osg::ref_ptr<osg::Billboard> board;
  if (!cell.Trees.empty()) {
    board = new osg::Billboard;
    board->setStateSet(states[k].get());
    for (auto& t : cell.Trees)
      if (t->ImageIndex == k) board->addDrawable(BillboardQuad(*t), t->Position);
  }
  if (cell.Cells.empty()) return board.release();
  osg::ref_ptr<osg::Group> group = new osg::Group;
  for (auto& c : cell.Cells)
    if (osg::Node* n = BillboardGraph(*c, k, states)) group->addChild(n);
  if (board) group->addChild(board.get());
  return group.release();
}

osg::Node* TreeManager::QuadGraph(Cell& cell, int k, const std::vector<osg::ref_ptr<osg::StateSet>>& states,
                                  plat::RandState& rand) {
  osg::ref_ptr<osg::Geode> geode;
  if (!cell.Trees.empty()) {
    geode = new osg::Geode;
    geode->setStateSet(states[k].get());
    // Headings are drawn here, a cell's own trees before those of the cells below, so changing the
    // order of the walk changes them.
    for (auto& t : cell.Trees)
      if (t->ImageIndex == k) geode->addDrawable(CrossedQuads(*t, rand));
  }
  if (cell.Cells.empty()) return geode.release();
  osg::ref_ptr<osg::Group> group = new osg::Group;
  if (geode) group->addChild(geode.get());
  for (auto& c : cell.Cells)
    if (osg::Node* n = QuadGraph(*c, k, states, rand)) group->addChild(n);
  return group.release();
}

bool TreeEventHandler::handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) {
  // The low byte is compared because osgGA reports Tab as 0xFF09.
  if (ea.getEventType() == osgGA::GUIEventAdapter::KEYDOWN && (ea.getKey() & 0xff) == 9) {
    for (auto& radio : Switches) {
      if (!radio) continue;
      ++radio->Current;
      // After the last child it starts again at the first; a switch without children stays at 0.
      if (radio->Current >= radio->getNumChildren()) radio->Current = 0;
      if (radio->getNumChildren() > 0) radio->setSingleChildOn(radio->Current);
    }
    us.requestRedraw();
  }
  // Returning false leaves the key to the other handlers.
  return false;
}
