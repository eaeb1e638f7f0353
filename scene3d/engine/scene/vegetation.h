#pragma once
// The run's vegetation: forests filled with trees, hedges as bush rows or textured walls,
// and single trees, each placed reproducibly (every forest and bush row draws from a
// generator seeded with 1) and drawn through the tree manager. Forests of a group and the
// hedges are built on every core; the result equals a one-thread build.
#include "scene3d/engine/scene/treemanager.h"

#include <osgViewer/View>

#include <cstdint>
#include <string>
#include <vector>

namespace osg {
class Geode;
class Group;
}  // namespace osg
namespace qv {
class Group;
class Hedge;
}  // namespace qv
class GUIState;
class QVHeightGrid;

namespace vegetation {
using TreeList = TreeManager::TreeList;
// The event handlers a generator registers its Tab handler with (the viewer's list).
using HandlerList = osgViewer::View::EventHandlers;

// Survivors in list order of: each kept tree removes every later tree closer than m in
// three dimensions. Grid cells of m in x and y, so only neighbours are compared.
TreeList Thin(const TreeList& trees, double m);
// Polygon area in hectares (0 for fewer than three points).
double AreaHectares(int n, const double* xs, const double* ys);
// The shortest distance from a point to the closed outline.
double BoundaryDistance(int n, const double* xs, const double* ys, double a, double b);
}  // namespace vegetation

class ForestTechniqueManager : public osg::Referenced {
 public:
  ForestTechniqueManager(bool allTechniques, const QVHeightGrid* grid)
      : AllTechniques(allTechniques), HeightGrid(grid) {}
  void AddImages(const std::vector<std::string>& images) {
    Images.insert(Images.end(), images.begin(), images.end());
  }
  // The placed instances before drawing (fill or outline row, then thinning).
  vegetation::TreeList PlaceForest(int style, int n, const double* xs, const double* ys, double density,
                                   float heightMin, float heightMax, float aspectMin, float aspectMax,
                                   uint32_t colourMin, uint32_t colourMax);
  // count trees drawn inside the polygon (fewer, with Note set, where no draw lands inside).
  vegetation::TreeList RandomFill(long count, int technique, int n, const double* xs, const double* ys,
                                  float heightMin, float heightMax, float aspectMin, float aspectMax,
                                  uint32_t colourMin, uint32_t colourMax);
  // Placement and drawing; null when no tree image opens (NoImages set).
  RadioSwitch* CreateForest(int style, int kind, int n, const double* xs, const double* ys, double density,
                            float heightMin, float heightMax, float aspectMin, float aspectMax,
                            uint32_t colourMin, uint32_t colourMax);

  bool AllTechniques;
  const double m_dConst1 = 0.1, m_dConst2 = 0.5;
  const QVHeightGrid* HeightGrid;
  std::vector<std::string> Images;
  plat::RandState Rand;
  bool NoImages = false;
  // A trace line for the calling thread to give out (a fill that had to stop).
  std::string Note;
  // The placed trees of the last build, as drawn (image index and width set).
  vegetation::TreeList Trees;

 protected:
  ~ForestTechniqueManager() override = default;
};

class HedgeTechniqueManager : public osg::Referenced {
 public:
  HedgeTechniqueManager(bool allTechniques, const QVHeightGrid* grid)
      : AllTechniques(allTechniques), HeightGrid(grid) {}
  void AddImages(const std::vector<std::string>& images) {
    Images.insert(Images.end(), images.begin(), images.end());
  }
  vegetation::TreeList PlaceBushes(int technique, int n, const double* xs, const double* ys, float height,
                                   uint32_t colour);
  RadioSwitch* CreateBushes(int style, int kind, int n, const double* xs, const double* ys, float height,
                            uint32_t colour);

  bool AllTechniques;
  const double m_dConst1 = 0.1, m_dConst2 = 0.5;
  const QVHeightGrid* HeightGrid;
  std::vector<std::string> Images;
  plat::RandState Rand;
  bool NoImages = false;
  std::string Note;
  vegetation::TreeList Trees;

 protected:
  ~HedgeTechniqueManager() override = default;
};

class QVForest {
 public:
  QVForest(const QVHeightGrid* grid, vegetation::HandlerList* handlers);
  osg::Group* CreateForestGroup(int groupNumber, const qv::Group& forests, GUIState* registry);
  bool GetTreeList(const std::string& name, std::vector<std::string>& list);
  // The instances of each forest of the last group, in order, as drawn.
  std::vector<vegetation::TreeList> Built;
  // Cores for the forests of a group (0 all, 1 the calling thread).
  unsigned m_nThreads = 0;
  bool AllTechniques = false;
  const QVHeightGrid* HeightGrid;
  osg::ref_ptr<TreeEventHandler> Handler;
};

class QVHedge {
 public:
  QVHedge(const QVHeightGrid* grid, vegetation::HandlerList* handlers);
  osg::Group* CreateHedgeGroup(int groupNumber, const qv::Group& hedges, GUIState* registry);
  bool GetBushList(const std::string& name, std::vector<std::string>& list);
  // The wall of a hedge line; null (with the reason in note) when it has no length to
  // advance by: height, image width or panel size not above 0.
  osg::Geode* CreateWall(const qv::Hedge& hedge, int n, const double* xs, const double* ys,
                         std::string& note) const;
  // The bushes of each bush row of the last group, in order (walls add none).
  std::vector<vegetation::TreeList> Built;
  unsigned m_nThreads = 0;
  bool AllTechniques = false;
  const QVHeightGrid* HeightGrid;
  osg::ref_ptr<TreeEventHandler> Handler;
};

class QVTree {
 public:
  QVTree(const QVHeightGrid* grid, vegetation::HandlerList* handlers);
  RadioSwitch* CreateTreeGroup(const qv::Group& trees);
  bool AllTechniques = false;
  const QVHeightGrid* HeightGrid;
  osg::ref_ptr<TreeEventHandler> Handler;
  // The instances of the last group, as drawn.
  vegetation::TreeList Trees;
};
