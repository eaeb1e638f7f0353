#pragma once
// A named node with a position in integer units (100 a metre by default).
#include "mapdata/objects/object.h"

#include <cstdint>
#include <string>

class CDataStream;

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

// The plan-view symbol and line styles of a node, as views of its display block: the
// symbol's two flags are the node's flags, then the block's six values; each line style is
// a flag and three values. Colours are 0xRRGGBBAA.
struct SymbolStyle {
  uint8_t& Visible;
  uint8_t& Enabled;
  int32_t& Kind;
  int32_t& Size;
  int32_t& MinSize;
  int32_t& MaxSize;
  int32_t& Width;
  uint32_t& Colour;
};
struct LineStyle {
  bool& Visible;
  int32_t& Kind;
  int32_t& Width;
  uint32_t& Colour;
};

class Node : public Object {
 public:
  // Longest text of a node in its file form; longer texts are cut when written and read.
  static constexpr size_t kMaxText = 263;

  Node();
  // Used for shapes: name "Shape", category 2, kind 2006, position from metres.
  Node(double x, double y);
  // The object kinds' constructor: geometry type 1 for a point object (base 1), else 0;
  // x and y in metres at 100 units a metre.
  Node(int32_t base, int32_t type, const std::string& name, int32_t ident, double x, double y);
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
  // Only 1, 100 and 1000 units a metre are taken; stored values are not converted.
  void SetResolution(int32_t resolution);
  void SetName(const std::string& text) { m_name = text; }
  void SetLabel(const std::string& text) { m_text1 = text; }
  void SetTitle(const std::string& text) { m_text2 = text; }
  void SetFile(const std::string& text) { m_text3 = text; }
  void SetUserData(smrt::Referenced* data) {
    if (m_userData.get() != data) m_userData = data;
  }

  // The fields under the names the object files and the 3D program give them.
  bool& Modified() { return m_changed; }
  int32_t& Base() { return m_category; }
  int32_t Base() const { return m_category; }
  int32_t& GeomType() { return m_geometryType; }
  int32_t GeomType() const { return m_geometryType; }
  int32_t& Type() { return m_kind; }
  int32_t Type() const { return m_kind; }
  std::string& Name() { return m_name; }
  const std::string& Name() const { return m_name; }
  int32_t& Layer() { return m_spareA; }
  int32_t Layer() const { return m_spareA; }
  int32_t Resolution() const { return m_units; }
  int32_t& X() { return m_x; }
  int32_t X() const { return m_x; }
  int32_t& Y() { return m_y; }
  int32_t Y() const { return m_y; }
  int32_t& Z() { return m_z; }
  int32_t Z() const { return m_z; }
  int32_t& H() { return m_spareB; }
  int32_t H() const { return m_spareB; }
  int32_t& Ident() { return m_sequence; }
  int32_t Ident() const { return m_sequence; }
  std::string& Label() { return m_text1; }
  const std::string& Label() const { return m_text1; }
  std::string& Title() { return m_text2; }
  const std::string& Title() const { return m_text2; }
  int32_t& GroupIndex() { return m_spareC; }
  int32_t GroupIndex() const { return m_spareC; }
  std::string& File() { return m_text3; }
  const std::string& File() const { return m_text3; }
  SymbolStyle Symbol();
  LineStyle Line();
  LineStyle Line2();
  // A value in metres stored in the node's units, and back.
  int32_t ToUnits(double metres) const { return ScaleToUnits(metres, m_units); }
  double ToMetres(int32_t value) const { return UnitsToMetres(value, m_units); }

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

// The node key block of the object and animation files: Base, GeomType, Type, Name, Layer,
// Resolution, X, Y, Z, H, Ident, Label, Title, File, one key line each, integers as stored.
void OutputNodeKeys(CDataStream& ds, const Node& node);
// Reads the block (or, without readTypeKeys, its keys after Type, taking the first three as
// given). Files of format 4.0 and 4.1 carry older codes: geometry 0 or 1 becomes 8, 2 or 3
// becomes 5, a type of 1 to 999 gains (type / 100) x 900. False at the first key out of
// order; the node is changed only when the whole block was read.
bool InputNodeKeys(CDataStream& ds, Node& node, bool readTypeKeys, int32_t base = 0,
                   int32_t geomType = 0, int32_t type = 0);
// A type code of the older files (1 to 999) in the current numbering: 105 is 1005, 204 2004.
int32_t UpgradeTypeCode(int32_t type);

}  // namespace qv
