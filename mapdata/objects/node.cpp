/*
 * Keeps a node's basic fields, converts between metres and integer units, and writes and reads the
 * node's block of keyed values. A stored position has a meaning only together with m_units, the
 * units in a metre, so the constructors that take a position call Reset, which sets 100, before
 * converting x and y. OutputNodeKeys and InputNodeKeys follow one key order and must change
 * together. Reading collects the values in locals first, so a failed read leaves the node as it
 * was.
 */
#include "mapdata/objects/node.h"

#include "foundation/files/datastream.h"
#include "foundation/files/saturate.h"

#include <cstdio>

namespace qv {

int32_t ScaleToUnits(double metres, int32_t units) {
  const int32_t u = units == 0 ? 1 : units;
  return RoundToInt32(u * metres);
}

double UnitsToMetres(int32_t value, int32_t units) {
  // The cast keeps the fraction that integer division would drop: 250 at 100 units a metre is 2.5.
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

Node::Node(int32_t base, int32_t type, const std::string& name, int32_t ident, double x,
           double y) {
  Reset();
  m_category = base;
  m_geometryType = base == 1 ? 1 : 0;
  m_kind = type;
  m_name = name;
  m_sequence = ident;
  m_x = ScaleToUnits(x, m_units);
  m_y = ScaleToUnits(y, m_units);
}

// m_parent keeps its default of null, because a copy is in no group's list until it is inserted
// into one.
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
  // Category, geometry type, kind, name, flags and display settings are kept, so a cleared
  // geometry remains the same kind of object.
  m_changed = false;
  m_units = 100;
  m_text1.clear();
  m_text2.clear();
  m_text3.clear();
  m_sequence = 0;
  m_spareA = m_spareB = m_spareC = 0;
  m_x = m_y = m_z = 0;
}

void Node::SetResolution(int32_t resolution) {
  // A change alters what stored positions mean: 250 is 2.5 m at 100 units a metre but 0.25 m at
  // 1000.
  if (resolution == 1 || resolution == 100 || resolution == 1000) m_units = resolution;
}

// Colours are held in the block's int32 values; the unsigned view of the same object is
// an allowed alias.
SymbolStyle Node::Symbol() {
  int32_t* v = m_display.v;
  // The references point into this node, so writing through them changes its fields, and they must
  // not outlive it. The style is filled by position, so this order has to match the members of
  // SymbolStyle.
  return {m_flags[0], m_flags[1], v[0], v[1], v[2], v[3], v[4],
          reinterpret_cast<uint32_t&>(v[5])};
}

LineStyle Node::Line() {
  int32_t* a = m_display.a;
  return {m_display.flagA, a[0], a[1], reinterpret_cast<uint32_t&>(a[2])};
}

LineStyle Node::Line2() {
  int32_t* b = m_display.b;
  return {m_display.flagB, b[0], b[1], reinterpret_cast<uint32_t&>(b[2])};
}

int32_t UpgradeTypeCode(int32_t type) {
  // Integer division takes the hundreds digit: 204 gains 2 x 900 and becomes 2004. Codes below 100
  // gain 0, and those from 1000 on pass unchanged.
  return type >= 1 && type <= 999 ? type + type / 100 * 900 : type;
}

namespace {

std::string Cut(const std::string& text) {
  // The limit counts bytes: a text of 300 keeps its first 263.
  return text.size() > Node::kMaxText ? text.substr(0, Node::kMaxText) : text;
}

void OutputNumber(CDataStream& ds, const char* key, int32_t value) {
  ds.OutputInt(key, "%d", value);
}

}  // namespace

// m_spareC, the flags and the display block have no key in this block, so reading it back does not
// restore them.
void OutputNodeKeys(CDataStream& ds, const Node& n) {
  OutputNumber(ds, "Base", n.m_category);
  OutputNumber(ds, "GeomType", n.m_geometryType);
  OutputNumber(ds, "Type", n.m_kind);
  ds.OutputString("Name", Cut(n.m_name).c_str());
  OutputNumber(ds, "Layer", n.m_spareA);
  OutputNumber(ds, "Resolution", n.m_units);
  OutputNumber(ds, "X", n.m_x);
  OutputNumber(ds, "Y", n.m_y);
  OutputNumber(ds, "Z", n.m_z);
  OutputNumber(ds, "H", n.m_spareB);
  OutputNumber(ds, "Ident", n.m_sequence);
  ds.OutputString("Label", Cut(n.m_text1).c_str());
  ds.OutputString("Title", Cut(n.m_text2).c_str());
  ds.OutputString("File", Cut(n.m_text3).c_str());
}

// Positions in the node's units (its resolution's parts of a metre): any of 32 bits.
constexpr qvfile::FieldKind kMapUnits = qvfile::FieldKind::Within(-2147483648.0, 2147483647.0, "map units");

bool InputNodeKeys(CDataStream& ds, Node& node, bool readTypeKeys, int32_t base,
                   int32_t geomType, int32_t type) {
  // The && chain reads left to right and stops at the first failure, so the order of the calls is
  // the order of the keys in the file. The parameters double as read targets; without readTypeKeys
  // they keep the caller's values.
  if (readTypeKeys && !(ds.ReadInt("Base", base, qvfile::FieldKind::code) && ds.ReadInt("GeomType", geomType, qvfile::FieldKind::code) &&
                        ds.ReadInt("Type", type, qvfile::FieldKind::code)))
    return false;
  std::string name, label, title, file;
  int32_t layer = 0, resolution = 0, x = 0, y = 0, z = 0, h = 0, ident = 0;
  if (!(ds.InputString("Name", name) && ds.ReadInt("Layer", layer, qvfile::FieldKind::code) &&
        ds.ReadInt("Resolution", resolution, qvfile::FieldKind::Within(1, 1000, "a resolution")) && ds.ReadInt("X", x, kMapUnits) && ds.ReadInt("Y", y, kMapUnits) &&
        ds.ReadInt("Z", z, kMapUnits) && ds.ReadInt("H", h, qvfile::FieldKind::code) && ds.ReadInt("Ident", ident, qvfile::FieldKind::code) &&
        ds.InputString("Label", label) && ds.InputString("Title", title) &&
        ds.InputString("File", file)))
    return false;
  // The upgrade covers codes passed in by the caller as well as those just read. An old 2 or 3
  // becomes 5, the polygon type that Geom::ClosePolygon tests for.
  if (ds.m_nFormatMajor == 4 && (ds.m_nFormatMinor == 0 || ds.m_nFormatMinor == 1)) {
    if (geomType == 0 || geomType == 1)
      geomType = 8;
    else if (geomType == 2 || geomType == 3)
      geomType = 5;
    type = UpgradeTypeCode(type);
  }
  node.m_category = base;
  node.m_geometryType = geomType;
  node.m_kind = type;
  node.m_name = Cut(name);
  node.m_spareA = layer;
  node.SetResolution(resolution);
  // The file holds positions in units already, so they are stored without conversion.
  node.m_x = x, node.m_y = y, node.m_z = z, node.m_spareB = h;
  node.m_sequence = ident;
  node.m_text1 = Cut(label);
  node.m_text2 = Cut(title);
  node.m_text3 = Cut(file);
  return true;
}

}  // namespace qv
