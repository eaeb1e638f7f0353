#include "mapdata/objects/node.h"

#include "foundation/files/saturate.h"

namespace qv {

int32_t ScaleToUnits(double metres, int32_t units) {
  const int32_t u = units == 0 ? 1 : units;
  return RoundToInt32(u * metres);
}

double UnitsToMetres(int32_t value, int32_t units) {
  return static_cast<double>(value) / (units == 0 ? 1 : units);
}

Node::Node() { Reset(); }

Node::Node(double x, double y) {
  Reset();
  m_name = "Shape";
  m_category = 2;
  m_kind = kShapeKind;
  m_geometryType = 0;
  m_sequence = 0;
  m_x = ScaleToUnits(x, m_units);
  m_y = ScaleToUnits(y, m_units);
}

Node::Node(const Node& o)
    : Object(o),
      m_category(o.m_category),
      m_geometryType(o.m_geometryType),
      m_kind(o.m_kind),
      m_name(o.m_name),
      m_spareA(o.m_spareA),
      m_units(o.m_units),
      m_x(o.m_x),
      m_y(o.m_y),
      m_z(o.m_z),
      m_spareB(o.m_spareB),
      m_sequence(o.m_sequence),
      m_text1(o.m_text1),
      m_text2(o.m_text2),
      m_spareC(o.m_spareC),
      m_text3(o.m_text3),
      m_display(o.m_display) {
  m_flags[0] = o.m_flags[0];
  m_flags[1] = o.m_flags[1];
}

void Node::Reset() {
  m_changed = false;
  m_units = 100;
  m_text1.clear();
  m_text2.clear();
  m_text3.clear();
  m_sequence = 0;
  m_spareA = m_spareB = m_spareC = 0;
  m_x = m_y = m_z = 0;
}

}  // namespace qv
