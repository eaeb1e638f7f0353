#pragma once
// A named node with a position in integer units (100 a metre by default).
#include "mapdata/objects/object.h"

#include <cstdint>
#include <string>

namespace qv {

// Converts metres to units: units x value rounded half away from zero (-2.7 m at 100 units
// is -270), beyond the int32 range the nearest bound; units 0 counts as 1.
int32_t ScaleToUnits(double metres, int32_t units);
double UnitsToMetres(int32_t value, int32_t units);

// Display settings carried by nodes; constructed, reset and copied, read by nothing here.
struct NodeDisplayBlock {
  int32_t v[6] = {1, 60, 10, 120, 1, 255};
  bool flagA = false;
  int32_t a[3] = {1, 1, 255};
  bool flagB = false;
  int32_t b[3] = {1, 1, 255};
};

class Node : public Object {
 public:
  Node();
  // Used for shapes: name "Shape", category 2, kind 2006, position from metres.
  Node(double x, double y);
  // Copies everything but the parent and the changed flag.
  Node(const Node& other);
  Node& operator=(const Node&) = delete;
  ~Node() override = default;

  const char* ClassName() const override { return "Node"; }
  Object* Clone() const override { return new Node(*this); }
  bool IsSameKindAs(const Object* other) const override {
    return dynamic_cast<const Node*>(other) != nullptr;
  }
  virtual Group* AsGroup() { return nullptr; }
  virtual const Group* AsGroup() const { return nullptr; }
  virtual Geom* AsGeom() { return nullptr; }
  virtual const Geom* AsGeom() const { return nullptr; }

  // Clears changed, units 100, texts, sequence number, spare values and position.
  void Reset();

  Group* m_parent = nullptr;  // not counted
  bool m_changed = false;
  int32_t m_category = 0;
  int32_t m_geometryType = 0;  // shapefile shape type for shapes; 5 is a polygon
  int32_t m_kind = 0;          // 2006 marks a shape
  std::string m_name;
  int32_t m_spareA = 0;
  int32_t m_units = 100;
  int32_t m_x = 0, m_y = 0, m_z = 0;
  int32_t m_spareB = 0;
  int32_t m_sequence = 0;
  std::string m_text1, m_text2;
  int32_t m_spareC = 0;
  std::string m_text3;
  uint8_t m_flags[2] = {0, 0};
  NodeDisplayBlock m_display;

  static constexpr int32_t kShapeKind = 2006;
};

}  // namespace qv
