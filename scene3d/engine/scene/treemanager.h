#pragma once
// Vegetation drawing: a list of tree instances (upright textured images on the terrain)
// becomes a subgraph of spatial cells under a switch that shows one drawing technique at
// a time (billboards or crossed quads); Tab steps every registered switch on.
#include "platform/crt.h"

#include <osg/BoundingBox>
#include <osg/Switch>
#include <osg/Vec3f>
#include <osg/Vec4ub>
#include <osg/ref_ptr>
#include <osgGA/GUIEventHandler>

#include <cstdint>
#include <string>
#include <vector>

namespace osg {
class Group;
class Node;
class StateSet;
}  // namespace osg
class QVHeightGrid;

class RadioSwitch : public osg::Switch {
 public:
  RadioSwitch() = default;
  unsigned Current = 0;

 protected:
  ~RadioSwitch() override = default;
};

class TreeManager : public osg::Referenced {
 public:
  struct osgTree : public osg::Referenced {
    osg::Vec3f Position{0, 0, 0};
    osg::Vec4ub Colour{0, 0, 0, 0};
    float Width = 0;
    float Height = 0;
    float Rotation = 999.0f;  // above 360: a random heading
    float Depth = -1.0f;      // below 0: the width
    int32_t Technique = 0;
    int32_t ImageIndex = -1;  // below 0: by position
  };
  using TreeList = std::vector<osg::ref_ptr<osgTree>>;

  class Cell : public osg::Referenced {
   public:
    Cell();
    void ComputeBound();
    bool Divide(unsigned maxTrees);
    bool Split(bool x, bool y, bool z);
    void Bin();
    void AddTree(osgTree* tree) { Trees.push_back(tree); }
    bool Contains(const osg::Vec3f& p) const;
    static bool IsValid(const osg::BoundingBox& box);

    Cell* Parent = nullptr;
    osg::BoundingBox Bound;
    std::vector<osg::ref_ptr<Cell>> Cells;
    TreeList Trees;
  };

  TreeManager(bool allTechniques, const QVHeightGrid* grid);

  void AddImages(const std::vector<std::string>& images);
  // Technique 1 billboards, 2 crossed quads; the kind picks the built-in images when none
  // were added. The instances get their image index and width. Null with 10002 on the
  // calling thread's error list when no image opens.
  RadioSwitch* CreateTreeScene(int technique, int kind, TreeList& trees);
  // The same for a worker thread: the draws come from the given generator (reseeded with
  // 1), and a build without images says so through noImages instead of the error list.
  RadioSwitch* CreateTreeScene(int technique, int kind, TreeList& trees, plat::RandState& rand,
                               bool& noImages);

  // The program folder's images of a tree kind.
  static std::vector<std::string> BuiltInImages(int kind);
  // Width over height of an image as GDAL reads it; false when it does not open.
  static bool ImageAspect(const std::string& path, double& aspect);
  // The state of a tree image: clamped texture, modulated, blended, alpha above 0.5,
  // unlit, in the transparent bin. The image is read once per file for the process.
  static osg::StateSet* MakeImageState(const std::string& path);

  bool AllTechniques;
  const QVHeightGrid* HeightGrid;
  std::vector<double> Aspects;
  std::vector<std::string> Images;

 protected:
  ~TreeManager() override = default;

 private:
  osg::Node* BillboardGraph(Cell& cell, int k, const std::vector<osg::ref_ptr<osg::StateSet>>& states);
  osg::Node* QuadGraph(Cell& cell, int k, const std::vector<osg::ref_ptr<osg::StateSet>>& states,
                       plat::RandState& rand);
};

// Tab (key code 9 in the low byte) shows the next child of every registered switch.
class TreeEventHandler : public osgGA::GUIEventHandler {
 public:
  TreeEventHandler() = default;
  // A copy starts with no switches.
  TreeEventHandler(const TreeEventHandler& other, const osg::CopyOp& op = osg::CopyOp::SHALLOW_COPY)
      : osg::Object(other, op), osg::Callback(other, op), osgGA::GUIEventHandler(other, op) {}
  META_Object(osgtreeApp, TreeEventHandler);
  bool handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) override;
  void AddSwitch(RadioSwitch* radio) { Switches.push_back(radio); }
  std::vector<osg::ref_ptr<RadioSwitch>> Switches;
};
