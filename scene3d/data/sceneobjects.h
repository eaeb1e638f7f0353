#pragma once
// The landscape objects of a 3D run: single trees, forest areas, hedges and imported 3D
// models, with the keys each adds after the node key block in the object files.
#include "mapdata/objects/geom.h"
#include "mapdata/objects/node.h"

#include <cstdint>
#include <string>
#include <vector>

class CDataStream;

namespace qv {

// Object type codes: the first digit follows the node's base (1 point, 2 geometry).
enum : int32_t {
  kTurbineType = 1001,
  kTreeType = 1005,
  kViewpointType = 1006,
  kModelType = 1009,
  kAnimationType = 2003,
  kForestType = 2004,
  kHedgeType = 2005,
  kShapeType = 2006,
  kDistAngType = 2007,
  kMixedType = 9001
};

// A point list holds at most this many points; a file's larger count is damaged.
inline constexpr int64_t kMaxPoints = 357913941;

class Tree : public Node {
 public:
  Tree();
  Tree(const Tree& other);
  const char* ClassName() const override { return "Tree"; }
  Object* Clone() const override { return new Tree(*this); }
  bool IsSameKindAs(const Object* other) const override {
    return dynamic_cast<const Tree*>(other) != nullptr;
  }
  // The node's reset, a height of 20 m and the tree's symbol.
  void Reset();
  void WriteKeys(CDataStream& ds) const;
  bool ReadKeys(CDataStream& ds);

  int32_t Style = 1;  // 1 billboard, 2 crossed quads
  double Aspect = 0.0;
  uint32_t Colour = 0xBFBFBFFF;
};

class Forest : public Geom {
 public:
  Forest();
  Forest(const Forest& other);
  const char* ClassName() const override { return "Forest"; }
  Object* Clone() const override { return new Forest(*this); }
  bool IsSameKindAs(const Object* other) const override {
    return dynamic_cast<const Forest*>(other) != nullptr;
  }
  void Reset();
  void WriteKeys(CDataStream& ds) const;
  bool ReadKeys(CDataStream& ds);

  int32_t Style = 11;
  int32_t Tree = 1;  // 1 to 3 built-in images, 100 and above the tree group in File
  int32_t Density = 200;
  uint32_t ColourMin = 0xAFAFAFFF;
  uint32_t ColourMax = 0xCFCFCFFF;
  double HeightMin = 16.0, HeightMax = 24.0;
  double AspectMin = -10.0, AspectMax = 10.0;
  double Roughness = 0.8;
};

class Hedge : public Geom {
 public:
  Hedge();
  Hedge(const Hedge& other);
  const char* ClassName() const override { return "Hedge"; }
  Object* Clone() const override { return new Hedge(*this); }
  bool IsSameKindAs(const Object* other) const override {
    return dynamic_cast<const Hedge*>(other) != nullptr;
  }
  void WriteKeys(CDataStream& ds) const;
  bool ReadKeys(CDataStream& ds);

  int32_t Style = 1;  // 0 a row of bushes, else a textured wall
  int32_t Tree = 1;
  uint32_t Colour = 0xBFBFBFFF;
  double PanelSize = 20.0;
  double Width = 2.0;
};

class Model : public Node {
 public:
  Model();
  Model(const Model& other);
  const char* ClassName() const override { return "Model"; }
  Object* Clone() const override { return new Model(*this); }
  bool IsSameKindAs(const Object* other) const override {
    return dynamic_cast<const Model*>(other) != nullptr;
  }
  void Reset();
  // Flat lists: each option's name followed by its value.
  void SetOptions(const std::vector<std::string>& options) { Options = options; }
  void GetOptions(std::vector<std::string>& options) const { options = Options; }
  void WriteKeys(CDataStream& ds) const;
  bool ReadKeys(CDataStream& ds);

  int32_t UpAxis = 3;  // 1 x, 2 y, 3 z
  double XOrigin = 0, YOrigin = 0, ZOrigin = 0;
  double XScale = 1, YScale = 1, ZScale = 1;
  double Rotation = 0;
  std::vector<std::string> Options;
};

// The object of a type code with its defaults, or null for a code that object files do
// not hold (9001 gives a blank node).
Node* CreateObject(int32_t type);
// The kind's keys after the node key block; nothing for other nodes. ReadObjectKeys is
// false at a key missing or out of order.
void WriteObjectKeys(CDataStream& ds, const Node& node);
bool ReadObjectKeys(CDataStream& ds, Node& node);

}  // namespace qv
