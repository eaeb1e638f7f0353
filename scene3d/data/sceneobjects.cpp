/*
 * Gives trees, forests, hedges and models their defaults and turns their own keys into file text
 * and back. A reader gets a blank object from CreateObject by its type code and passes it to
 * ReadObjectKeys, which hands it to the ReadKeys of its class; WriteObjectKeys does the same for
 * writing. The keys have a fixed order, so each WriteKeys and ReadKeys pair must be changed
 * together. Forests and hedges share the point list functions, and their points come after the
 * other keys.
 */
#include "scene3d/data/sceneobjects.h"

#include "foundation/files/datastream.h"
#include "scene3d/data/keyedfile.h"

#include <algorithm>
#include <cstdio>

namespace qv {

namespace {

void SetSymbol(Node& n, int32_t kind, uint32_t colour) {
  SymbolStyle s = n.Symbol();
  s.Visible = 1;
  s.Enabled = 1;
  s.Kind = kind;
  s.Size = 30;
  s.MinSize = 5;
  s.MaxSize = 60;
  s.Colour = colour;
}

void SetLine(Node& n, uint32_t colour) {
  LineStyle l = n.Line();
  l.Visible = true;
  l.Kind = 1;
  l.Colour = colour;
}

// Points as metres "%12.2f %11.2f", after their count.
void WritePoints(CDataStream& ds, const Geom& g) {
  ds.OutputInt("NoOfPoints", "%d", g.GetNumPoints());
  char text[64];
  // Only x and y are written, and ReadPoints passes 0 as the third value. The widths are minimums,
  // so a long number widens its column, while snprintf keeps the text within the buffer.
  for (const PointInt& p : g.m_points) {
    std::snprintf(text, sizeof text, "%12.2f %11.2f", g.ToMetres(p.x), g.ToMetres(p.y));
    ds.OutputKey("Point", text);
  }
}

// The count's Point lines (none for a count below 1), then the polygon closed. A count
// beyond a point list's room fails at its own line; below it the list grows with the lines
// that arrive, so a damaged count reserves nothing beyond the file.
bool ReadPoints(CDataStream& ds, Geom& g) {
  int64_t n = 0;
  if (!qv3d::ReadCount(ds, "NoOfPoints", n) || n > kMaxPoints) return false;
  g.m_points.clear();
  // The clamp has two ends: a count of 5000 reserves 1024 and grows from there, and a count of -3
  // reserves nothing instead of turning into a huge size_t.
  g.m_points.reserve(static_cast<size_t>(std::clamp<int64_t>(n, 0, 1024)));
  for (int64_t i = 0; i < n; ++i) {
    double x = 0, y = 0;
    // A bad line ends the reading with the earlier points still in the list and the polygon not
    // closed.
    if (!qv3d::ReadPoint(ds, x, y)) return false;
    g.AddPoint(x, y, 0);
  }
  g.ClosePolygon();
  // Cleared after the last touch to the points, so that an object just read does not count as
  // edited.
  g.m_changed = false;
  return true;
}

}  // namespace

// The base 1 matches the first digit of kTreeType, 1005; forests and hedges pass 2 in the same
// way.
Tree::Tree() : Node(1, kTreeType, "Tree", 0, 0, 0) { Reset(); }

// Clone relies on this list. A field added to the class must be added here as well, or copies get
// its default instead of the original's value; the same holds for the other three classes.
Tree::Tree(const Tree& o) : Node(o), Style(o.Style), Aspect(o.Aspect), Colour(o.Colour) {}

// The node is reset first so that the height and symbol set below are not overwritten. The
// defaults also stand in the class declaration, and the two must agree.
void Tree::Reset() {
  Node::Reset();
  Style = 1;
  Aspect = 0.0;
  Colour = 0xBFBFBFFF;
  H() = ToUnits(20.0);
  SetSymbol(*this, 6, 0xFF0000FF);
}

void Tree::WriteKeys(CDataStream& ds) const {
  ds.OutputInt("Style", "%d", Style);
  qv3d::OutputFormatted(ds, "Aspect", "%.2f", Aspect);
  qv3d::OutputFormatted(ds, "Colour", "%08x", Colour);
}

// The keys are read into locals and taken over together, so a failure half-way leaves the tree as
// it was.
bool Tree::ReadKeys(CDataStream& ds) {
  int32_t style = 0;
  double aspect = 0;
  uint32_t colour = 0;
  if (!(ds.ReadInt("Style", style, qvfile::FieldKind::code) && ds.ReadDouble("Aspect", aspect, qvfile::FieldKind::factor) &&
        ds.InputValue("Colour", "%x", &colour, qvfile::FieldKind::colour)))
    return false;
  Style = style, Aspect = aspect, Colour = colour;
  return true;
}

Forest::Forest() : Geom(2, kForestType, "Forest", 0, 0, 0) { Reset(); }

Forest::Forest(const Forest& o)
    : Geom(o),
      Style(o.Style),
      Tree(o.Tree),
      Density(o.Density),
      ColourMin(o.ColourMin),
      ColourMax(o.ColourMax),
      HeightMin(o.HeightMin),
      HeightMax(o.HeightMax),
      AspectMin(o.AspectMin),
      AspectMax(o.AspectMax),
      Roughness(o.Roughness) {}

void Forest::Reset() {
  Node::Reset();
  Style = 11;
  // Within this class Tree is the number of the tree image and hides the class of the same name.
  Tree = 1;
  Density = 200;
  ColourMin = 0xAFAFAFFF;
  ColourMax = 0xCFCFCFFF;
  HeightMin = 16.0, HeightMax = 24.0;
  AspectMin = -10.0, AspectMax = 10.0;
  Roughness = 0.8;
  GeomType() = 5;
  SetLine(*this, 0xFF0000FF);
}

// Values are rounded to the decimals written, so a roughness of 0.8126 comes back as 0.813.
void Forest::WriteKeys(CDataStream& ds) const {
  ds.OutputInt("Style", "%d", Style);
  ds.OutputInt("Tree", "%d", Tree);
  ds.OutputInt("Density", "%d", Density);
  qv3d::OutputFormatted(ds, "HeightMin", "%.2f", HeightMin);
  qv3d::OutputFormatted(ds, "HeightMax", "%.2f", HeightMax);
  qv3d::OutputFormatted(ds, "AspectMin", "%.2f", AspectMin);
  qv3d::OutputFormatted(ds, "AspectMax", "%.2f", AspectMax);
  qv3d::OutputFormatted(ds, "ColourMin", "%08x", ColourMin);
  qv3d::OutputFormatted(ds, "ColourMax", "%08x", ColourMax);
  qv3d::OutputFormatted(ds, "Roughness", "%.3f", Roughness);
  WritePoints(ds, *this);
}

// The scratch forest keeps this one untouched until all ten keys have been read. The points are
// read straight into this object afterwards, so a false from them comes with the new fields
// already in place.
bool Forest::ReadKeys(CDataStream& ds) {
  Forest f;
  if (!(ds.ReadInt("Style", f.Style, qvfile::FieldKind::code) && ds.ReadInt("Tree", f.Tree, qvfile::FieldKind::code) &&
        ds.ReadInt("Density", f.Density, qvfile::FieldKind::factor) && ds.ReadDouble("HeightMin", f.HeightMin, qvfile::FieldKind::metres) &&
        ds.ReadDouble("HeightMax", f.HeightMax, qvfile::FieldKind::metres) && ds.ReadDouble("AspectMin", f.AspectMin, qvfile::FieldKind::factor) &&
        ds.ReadDouble("AspectMax", f.AspectMax, qvfile::FieldKind::factor) && ds.InputValue("ColourMin", "%x", &f.ColourMin, qvfile::FieldKind::colour) &&
        ds.InputValue("ColourMax", "%x", &f.ColourMax, qvfile::FieldKind::colour) &&
        ds.ReadDouble("Roughness", f.Roughness, qvfile::FieldKind::roughness)))
    return false;
  Style = f.Style, Tree = f.Tree, Density = f.Density;
  HeightMin = f.HeightMin, HeightMax = f.HeightMax;
  AspectMin = f.AspectMin, AspectMax = f.AspectMax;
  ColourMin = f.ColourMin, ColourMax = f.ColourMax, Roughness = f.Roughness;
  return ReadPoints(ds, *this);
}

// Hedge has no Reset of its own: its fields take their defaults from the class declaration, and
// only what belongs to the node and geometry is set here.
Hedge::Hedge() : Geom(2, kHedgeType, "Hedge", 0, 0, 0) {
  H() = ToUnits(2.0);
  GeomType() = 3;
  SetLine(*this, 0xFFFF00FF);
}

Hedge::Hedge(const Hedge& o)
    : Geom(o), Style(o.Style), Tree(o.Tree), Colour(o.Colour), PanelSize(o.PanelSize),
      Width(o.Width) {}

void Hedge::WriteKeys(CDataStream& ds) const {
  ds.OutputInt("Style", "%d", Style);
  ds.OutputInt("Tree", "%d", Tree);
  qv3d::OutputFormatted(ds, "Width", "%.2f", Width);
  qv3d::OutputFormatted(ds, "PanelSize", "%.2f", PanelSize);
  qv3d::OutputFormatted(ds, "Colour", "%08x", Colour);
  WritePoints(ds, *this);
}

// As with the forest, the fields are taken once the five keys are good, and then the points
// follow.
bool Hedge::ReadKeys(CDataStream& ds) {
  int32_t style = 0, tree = 0;
  double width = 0, panel = 0;
  uint32_t colour = 0;
  if (!(ds.ReadInt("Style", style, qvfile::FieldKind::code) && ds.ReadInt("Tree", tree, qvfile::FieldKind::code) && ds.ReadDouble("Width", width, qvfile::FieldKind::metres) &&
        ds.ReadDouble("PanelSize", panel, qvfile::FieldKind::pixels) && ds.InputValue("Colour", "%x", &colour, qvfile::FieldKind::colour)))
    return false;
  Style = style, Tree = tree, Width = width, PanelSize = panel, Colour = colour;
  return ReadPoints(ds, *this);
}

Model::Model() : Node(1, kModelType, "Model", 0, 0, 0) { Reset(); }

Model::Model(const Model& o)
    : Node(o),
      UpAxis(o.UpAxis),
      XOrigin(o.XOrigin),
      YOrigin(o.YOrigin),
      ZOrigin(o.ZOrigin),
      XScale(o.XScale),
      YScale(o.YScale),
      ZScale(o.ZScale),
      Rotation(o.Rotation) {
  SetOptions(o.Options);
}

void Model::Reset() {
  Node::Reset();
  UpAxis = 3;
  XOrigin = YOrigin = ZOrigin = 0;
  XScale = YScale = ZScale = 1;
  Rotation = 0;
  Options.clear();
  SetSymbol(*this, 8, 0xFFFFFFFF);
}

void Model::WriteKeys(CDataStream& ds) const {
  ds.OutputInt("UpAxis", "%d", UpAxis);
  qv3d::OutputFormatted(ds, "XOrigin", "%.4f", XOrigin);
  qv3d::OutputFormatted(ds, "YOrigin", "%.4f", YOrigin);
  qv3d::OutputFormatted(ds, "ZOrigin", "%.4f", ZOrigin);
  qv3d::OutputFormatted(ds, "XScale", "%.5f", XScale);
  qv3d::OutputFormatted(ds, "YScale", "%.5f", YScale);
  qv3d::OutputFormatted(ds, "ZScale", "%.5f", ZScale);
  qv3d::OutputFormatted(ds, "Rotation", "%.4f", Rotation);
  // Options holds names and values in turn, so a list of five strings makes two pairs and the odd
  // last name is not written. Without a pair the whole block is left out, which ReadKeys accepts.
  const size_t pairs = Options.size() / 2;
  if (pairs == 0) return;
  ds.OutputTag("[OPTIONS]");
  ds.OutputInt("NoOfOptions", "%d", static_cast<int32_t>(pairs));
  for (size_t i = 0; i < pairs; ++i) ds.OutputKey(Options[2 * i].c_str(), Options[2 * i + 1]);
  ds.OutputTag("[ENDOPTIONS]");
}

bool Model::ReadKeys(CDataStream& ds) {
  Model m;
  if (!(ds.ReadInt("UpAxis", m.UpAxis, qvfile::FieldKind::code) && ds.ReadDouble("XOrigin", m.XOrigin, qvfile::FieldKind::metres) &&
        ds.ReadDouble("YOrigin", m.YOrigin, qvfile::FieldKind::metres) && ds.ReadDouble("ZOrigin", m.ZOrigin, qvfile::FieldKind::metres) &&
        ds.ReadDouble("XScale", m.XScale, qvfile::FieldKind::factor) && ds.ReadDouble("YScale", m.YScale, qvfile::FieldKind::factor) &&
        ds.ReadDouble("ZScale", m.ZScale, qvfile::FieldKind::factor) && ds.ReadDouble("Rotation", m.Rotation, qvfile::FieldKind::degrees)))
    return false;
  std::vector<std::string> options;
  // The block is optional, so the next key is looked at before the tag is asked for.
  const bool hasOptions = ds.IsNextKey("[OPTIONS]");
  if (hasOptions) {
    int64_t n = 0;
    if (!ds.InputTag("[OPTIONS]") || !qv3d::ReadCount(ds, "NoOfOptions", n)) return false;
    for (int64_t i = 0; i < n; ++i) {
      std::string key;
      const char* value = ds.InputLine(key);
      if (!value) return false;
      // The name as written (the stream gives keys in upper case).
      const std::string& line = ds.GetLastLine();
      // A line without '=' or one that starts a tag means that the count promised more options
      // than the block holds.
      const size_t eq = line.find('=');
      if (eq == std::string::npos || line[0] == '[') return false;
      // The name is cut at 259 characters and loses its trailing spaces: "Two Sided = 1" has its
      // '=' at index 10, which gives "Two Sided " and then "Two Sided".
      std::string name = line.substr(0, std::min<size_t>(eq, 259));
      while (!name.empty() && name.back() == ' ') name.pop_back();
      options.push_back(name);
      options.push_back(value);
    }
    if (!ds.InputTag("[ENDOPTIONS]")) return false;
  }
  UpAxis = m.UpAxis;
  XOrigin = m.XOrigin, YOrigin = m.YOrigin, ZOrigin = m.ZOrigin;
  XScale = m.XScale, YScale = m.YScale, ZScale = m.ZScale;
  Rotation = m.Rotation;
  // Without a block the options stay as they were, which for an object fresh from CreateObject
  // means none.
  if (hasOptions) Options = options;
  return true;
}

// The object comes straight from new and has no parent yet, so the caller has to take charge of
// it.
Node* CreateObject(int32_t type) {
  switch (type) {
    case kTreeType:
      return new Tree;
    case kModelType:
      return new Model;
    case kForestType:
      return new Forest;
    case kHedgeType:
      return new Hedge;
    case kMixedType:
      return new Node;
    default:
      return nullptr;
  }
}

// A new kind needs a branch here, in ReadObjectKeys and in CreateObject; without one here its keys
// are silently not written. The order of the tests does not matter, as none of the four classes
// derives from another.
void WriteObjectKeys(CDataStream& ds, const Node& node) {
  if (auto* t = dynamic_cast<const Tree*>(&node)) t->WriteKeys(ds);
  else if (auto* m = dynamic_cast<const Model*>(&node)) m->WriteKeys(ds);
  else if (auto* f = dynamic_cast<const Forest*>(&node)) f->WriteKeys(ds);
  else if (auto* h = dynamic_cast<const Hedge*>(&node)) h->WriteKeys(ds);
}

bool ReadObjectKeys(CDataStream& ds, Node& node) {
  if (auto* t = dynamic_cast<Tree*>(&node)) return t->ReadKeys(ds);
  if (auto* m = dynamic_cast<Model*>(&node)) return m->ReadKeys(ds);
  if (auto* f = dynamic_cast<Forest*>(&node)) return f->ReadKeys(ds);
  if (auto* h = dynamic_cast<Hedge*>(&node)) return h->ReadKeys(ds);
  // A plain node has no keys of its own, so nothing is read and that counts as success.
  return true;
}

}  // namespace qv
