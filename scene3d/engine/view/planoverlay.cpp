/*
 * Builds the OSG group of flat strips and polygons that the plan view shows for the run's objects.
 * Build sends the lists whose switches are on to AddPoints or AddLines, which descend into
 * subgroups and take the edited object last, in a highlight colour. They call MakeObjectSymbol and
 * MakeLineGeode, which settle the style and move coordinates to the grid's origin; MakeSymbol then
 * turns a kind number into shapes and Strip into geometry. The functions here that return raw OSG
 * pointers hand over an unreferenced object, which the caller must give to a ref_ptr or a parent.
 */
#include "scene3d/engine/view/planoverlay.h"

#include "mapdata/objects/geom.h"
#include "mapdata/objects/group.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/sceneobjects.h"
#include "scene3d/data/viewpoints.h"
#include "scene3d/engine/view/guistate.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/LineWidth>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Points = std::vector<std::pair<double, double>>;

// The circle's sixteen directions as the overlay has always drawn them.
constexpr double kC[16] = {1, 0.934, 0.727, 0.383, 0, -0.383, -0.727, -0.934, -1, -0.934, -0.727, -0.383, 0, 0.383, 0.727, 0.934};
// The double modulo brings negative indices into 0 to 15, as Arc may count downwards: k = -1 gives
// entry 15, which is 0.934.
double CosT(int k) { return kC[((k % 16) + 16) % 16]; }
// The sine is the cosine four steps, or 90 degrees, earlier: k = 4 reads entry 0, which is 1.
double SinT(int k) { return kC[(((k - 4) % 16) + 16) % 16]; }

// The seventeenth point lies a whole turn past the first and reads the same table entry, so the
// line strip closes. A step of 1 runs anticlockwise, -1 clockwise.
Points Arc(int start, int step, double su, double sv) {
  Points p;
  for (int i = 0; i <= 16; ++i) p.push_back({CosT(start + step * i) * su, SinT(start + step * i) * sv});
  return p;
}

// Points are in units of half the symbol's size round its centre. Each shape is one continuous
// stroke, so crosses pass through the centre again to reach the next arm, and closed outlines
// repeat their first point. Unlisted numbers give an empty list, which MakeSymbol skips.
Points Shape(int n) {
  switch (n) {
    case 1: return {{-1, -1}, {1, 1}, {0, 0}, {1, -1}, {-1, 1}};
    case 2: return {{0, -1}, {0, 1}, {0, 0}, {1, 0}, {-1, 0}};
    case 3: return {{-0.866, 0.5}, {0, 0}, {0, -1}, {0, 0}, {0.866, 0.5}};
    case 4: return {{-0.866, -0.5}, {0, 0}, {0, 1}, {0, 0}, {0.866, -0.5}};
    case 5: return Arc(8, 1, 1, 1);
    case 6: return {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // Stands on the top edge of shape 8 and reaches y = 2, a full symbol size above the centre.
    case 7: return {{-1, 1}, {0, 2}, {1, 1}, {-1, 1}};
    case 8: return {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
    case 9: return Arc(0, -1, 1, 0.5);
    case 10: return Arc(4, -1, 0.5, 1);
    case 11: return {{-0.866, -0.5}, {0, 1}, {0.866, -0.5}, {-0.866, -0.5}};
    case 12: return {{-0.866, 0.5}, {0, -1}, {0.866, 0.5}, {-0.866, 0.5}};
    case 13:
      return {{0, 0}, {-0.434, 0.25}, {0, 1}, {0, 0}, {0, -0.5}, {-0.866, -0.5}, {0, 0}, {0.434, 0.25}, {0.866, -0.5}, {0, 0}};
    case 14:
      return {{0, 0}, {0.434, -0.25}, {0, -1}, {0, 0}, {0, 0.5}, {0.866, 0.5}, {0, 0}, {-0.434, -0.25}, {-0.866, 0.5}, {0, 0}};
    default: return {};
  }
}

// Angles are bearings in degrees, clockwise from the y axis, hence the sine for x and the cosine
// for y. The outline runs from the upper edge's tip to the centre, out along the lower edge, back
// to radius 0.7 and round to the upper edge.
Points Wedge(double direction, double angle) {
  auto at = [](double b, double r) {
    const double a = b * 3.14159265358979323846 / 180.0;
    return std::make_pair(r * std::sin(a), r * std::cos(a));
  };
  const double lo = direction - angle / 2, hi = direction + angle / 2;
  Points p{at(hi, 1), {0, 0}, at(lo, 1), at(lo, 0.7)};
  // Arc points fall on multiples of 22.5 degrees between the edges. Direction 90 with angle 50 has
  // edges 65 and 115, so the loop adds 67.5, 90 and 112.5.
  for (double b = std::floor(lo / 22.5) * 22.5 + 22.5; b < hi; b += 22.5)
    if (b > lo) p.push_back(at(b, 0.7));
  p.push_back(at(hi, 0.7));
  return p;
}

// Red is in the top byte; the low byte is ignored and the result is always opaque.
osg::Vec4 Rgba(uint32_t c) {
  return osg::Vec4((c >> 24 & 0xff) / 255.0f, (c >> 16 & 0xff) / 255.0f, (c >> 8 & 0xff) / 255.0f, 1.0f);
}

osg::Geometry* Strip(const std::vector<osg::Vec3>& pts, uint32_t colour, bool filled, float width) {
  osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
  osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array(pts.begin(), pts.end());
  g->setVertexArray(v.get());
  osg::ref_ptr<osg::Vec4Array> c = new osg::Vec4Array;
  c->push_back(Rgba(colour));
  g->setColorArray(c.get(), osg::Array::BIND_OVERALL);
  osg::ref_ptr<osg::Vec3Array> n = new osg::Vec3Array;
  n->push_back({0, 0, 1});
  g->setNormalArray(n.get(), osg::Array::BIND_OVERALL);
  g->addPrimitiveSet(new osg::DrawArrays(filled ? GL_POLYGON : GL_LINE_STRIP, 0, static_cast<GLsizei>(pts.size())));
  osg::StateSet* state = g->getOrCreateStateSet();
  state->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  // OpenGL rejects a line width of zero, so a width rounded down to 0 is raised to 1.
  state->setAttributeAndModes(new osg::LineWidth(std::max(1.0f, width)), osg::StateAttribute::ON);
  return g.release();
}

PlanOverlayBuilder::Style FromSymbol(qv::Node& n) {
  qv::SymbolStyle s = n.Symbol();
  PlanOverlayBuilder::Style st;
  st.visible = s.Visible != 0;
  st.enabled = s.Enabled != 0;
  st.kind = s.Kind;
  st.size = s.Size;
  st.minSize = s.MinSize;
  st.maxSize = s.MaxSize;
  st.width = s.Width;
  return st;
}

// The remaining fields keep their defaults, since MakeLineGeode reads only these three from a line
// style.
PlanOverlayBuilder::Style FromLine(qv::Node& n) {
  qv::LineStyle l = n.Line();
  PlanOverlayBuilder::Style st;
  st.visible = l.Visible;
  st.kind = l.Kind;
  st.width = l.Width;
  return st;
}

// If the list already has the digitisation colour, an edited object would not stand out in it, so
// it turns white, or red when that colour is white.
uint32_t Highlight(uint32_t colour, uint32_t digitisation, bool digitising) {
  if (!digitising && colour == digitisation) return colour == 0xFFFFFFFFu ? 0xFF0000FFu : 0xFFFFFFFFu;
  return digitisation;
}

// Compares addresses of direct children only; a node inside a subgroup is not found.
bool Holds(const qv::Group* list, const qv::Node* node) {
  if (!list || !node) return false;
  for (size_t i = 0; i < list->GetNumChildren(); ++i)
    if (list->GetChild(i) == node) return true;
  return false;
}

}  // namespace

PlanOverlayBuilder::PlanOverlayBuilder(double planScale, GUIState& gui, QvSceneData* run, double originX,
                                       double originY, double displayScale)
    : m_dPlanScale(planScale), m_GUI(gui), m_pRun(run), m_dOriginX(originX), m_dOriginY(originY),
      m_dDisplayScale(displayScale > 0 ? displayScale : 1.0) {}

void PlanOverlayBuilder::TypeSizes(int32_t type, int32_t& factor, int32_t& least, int32_t& most) {
  factor = 30, least = 5, most = 60;
  if (type == 1001 || type == 1008) factor = 60, least = 10, most = 120;
  if (type == 1006) factor = 120, least = 80, most = 160;
}

// With size 30 and limits 5 and 60, a plan scale of 10000 gives 30, 1000 gives 3 raised to 5, and
// 50000 gives 150 cut to 60. The inner std::max keeps std::clamp defined when maxSize is below
// minSize.
double PlanOverlayBuilder::SymbolSize(const Style& s) const {
  return std::clamp(m_dPlanScale * s.size / 10000.0, static_cast<double>(s.minSize),
                    static_cast<double>(std::max(s.minSize, s.maxSize)));
}

// Of the kinds 128 to 255 only 128 draws, as a wedge. Any other kind packs up to four shape
// numbers, one per byte, drawn from the low byte up round one centre: 0x0708 gives the square of
// shape 8, then the triangle of shape 7 above it.
void PlanOverlayBuilder::MakeSymbol(osg::Geode& geode, uint32_t colour, const Style& style, double x, double y,
                                    double z, double size, double direction, double angle) {
  if (!style.visible || style.kind == 0) return;
  const double h = size / 2;
  // Rounds to whole widths: 1 at display scale 1.5 becomes 2, at 1.25 it stays 1.
  const float width = static_cast<float>(std::trunc(style.width * m_dDisplayScale + 0.5));
  auto draw = [&](const Points& shape, bool filled) {
    if (shape.empty()) return;
    std::vector<osg::Vec3> pts;
    for (auto [u, v] : shape)
      pts.push_back(osg::Vec3(static_cast<float>(x + u * h), static_cast<float>(y + v * h), static_cast<float>(z)));
    geode.addDrawable(Strip(pts, colour, filled, width));
  };
  // Unsigned, so the shifts below bring in zeros and the loop ends even for a negative kind.
  const uint32_t code = static_cast<uint32_t>(style.kind);
  if (code >= 128 && code <= 255) {
    if (code == 128) draw(Wedge(direction, angle), style.enabled);
    return;
  }
  for (uint32_t remaining = code; remaining != 0; remaining >>= 8)
    draw(Shape(static_cast<int>(remaining & 0xff)), style.enabled && remaining > 4);
}

// A given style replaces the object's own, but the sizes come from the type either way. Null means
// nothing to draw: hidden, kind 0, or a kind without shapes such as 200.
osg::Geode* PlanOverlayBuilder::MakeObjectSymbol(uint32_t colour, qv::Node& object, const Style* given) {
  Style style = given ? *given : FromSymbol(object);
  TypeSizes(object.Type(), style.size, style.minSize, style.maxSize);
  if (!style.visible || style.kind == 0) return nullptr;
  double direction = 0, angle = 0;
  if (auto* vp = dynamic_cast<qv::Viewpoint*>(&object)) direction = vp->Direction, angle = vp->IncAngle;
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  MakeSymbol(*geode, colour, style, object.ToMetres(object.X()) - m_dOriginX, object.ToMetres(object.Y()) - m_dOriginY,
             kHeight, SymbolSize(style), direction, angle);
  return geode->getNumDrawables() ? geode.release() : nullptr;
}

// A null style pointer selects the object's own style, whose sizes are used without TypeSizes.
// Vertex heights are ignored, as the whole outline lies at kHeight.
osg::Geode* PlanOverlayBuilder::MakeLineGeode(uint32_t colour, qv::Geom& object, int32_t selected, const Style* line,
                                              const Style* symbol) {
  if (object.GetNumPoints() == 0) return nullptr;
  const Style ownLine = FromLine(object), ownSymbol = FromSymbol(object);
  if (!line) line = &ownLine;
  if (!symbol) symbol = &ownSymbol;
  std::vector<osg::Vec3> pts;
  for (int i = 0; i < object.GetNumPoints(); ++i) {
    double x = 0, y = 0, z = 0;
    object.GetVertex(static_cast<size_t>(i), &x, &y, &z);
    // Subtract the origin in double before narrowing: near 500000 neighbouring floats are about
    // 0.03 apart, which would shift the points.
    pts.push_back(osg::Vec3(static_cast<float>(x - m_dOriginX), static_cast<float>(y - m_dOriginY),
                            static_cast<float>(kHeight)));
  }
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  if (line->visible && line->kind != 0)
    geode->addDrawable(Strip(pts, colour, false, static_cast<float>(std::trunc(line->width * m_dDisplayScale + 0.5))));
  if (symbol->visible && symbol->kind != 0) {
    const double size = SymbolSize(*symbol);
    for (size_t i = 0; i < pts.size(); ++i) {
      // A selected index of -1 matches no point.
      const uint32_t c = static_cast<int32_t>(i) == selected ? (colour == 0xFFFFFFFFu ? 0xFF0000FFu : 0xFFFFFFFFu) : colour;
      MakeSymbol(*geode, c, *symbol, pts[i].x(), pts[i].y(), kHeight, size);
    }
  }
  return geode->getNumDrawables() ? geode.release() : nullptr;
}

// The current object is skipped by address in the loop and added afterwards, so it does not appear
// in both colours. It is passed down into subgroups too, and the call whose list holds it directly
// adds the highlight.
void PlanOverlayBuilder::AddPoints(osg::Group& out, uint32_t colour, qv::Group* list, qv::Node* current) {
  if (list)
    for (size_t i = 0; i < list->GetNumChildren(); ++i) {
      qv::Node* member = list->GetChild(i);
      if (!member || member == current) continue;
      if (qv::Group* sub = member->AsGroup()) {
        AddPoints(out, colour, sub, current);
        continue;
      }
      if (osg::Geode* g = MakeObjectSymbol(colour, *member, nullptr)) out.addChild(g);
    }
  if (current && Holds(list, current)) {
    const Style own = FromSymbol(*current);
    if (osg::Geode* g = MakeObjectSymbol(Highlight(colour, m_GUI.m_DigitisationColour, false), *current, &own))
      out.addChild(g);
  }
}

// Subgroups are drawn without a current line or selected point. The current line is added only if
// it is being digitised, comes without a list or is a direct child of the list.
void PlanOverlayBuilder::AddLines(osg::Group& out, uint32_t colour, qv::Group* list, qv::Geom* current,
                                  int32_t selected, bool digitising) {
  if (!list && !current) return;
  if (list)
    for (size_t i = 0; i < list->GetNumChildren(); ++i) {
      qv::Node* member = list->GetChild(i);
      if (!member || member == current) continue;
      if (qv::Group* sub = member->AsGroup()) {
        AddLines(out, colour, sub, nullptr, -1, false);
        continue;
      }
      if (qv::Geom* geom = member->AsGeom())
        if (osg::Geode* g = MakeLineGeode(colour, *geom, -1, nullptr, nullptr)) out.addChild(g);
    }
  if (current && (digitising || !list || Holds(list, current))) {
    Style line;
    // The object's own flag governs the line but not the squares, so a hidden line still shows its
    // points.
    line.visible = FromLine(*current).visible;
    line.kind = 1;
    line.width = 1;
    Style square;
    square.kind = 8;
    square.size = 30, square.minSize = 20, square.maxSize = 40, square.width = 1;
    if (osg::Geode* g = MakeLineGeode(Highlight(colour, m_GUI.m_DigitisationColour, digitising || !list), *current,
                                      selected, &line, &square))
      out.addChild(g);
  }
}

// Each kind gets its own subgroup, added only when it has content. Past the first check the result
// may be an empty group but is not null.
osg::Group* PlanOverlayBuilder::Build() {
  if (!m_pRun || !m_GUI.m_bPlanView) return nullptr;
  osg::ref_ptr<osg::Group> result = new osg::Group;
  auto* edited = m_GUI.m_pEditItem ? m_GUI.m_pEditItem->AsGeom() : nullptr;
  auto step = [&](bool on, int32_t type, uint32_t colour, bool lines) {
    if (!on) return;
    qv::Group* files = m_pRun->FindGroup(type);
    if (!files) return;
    osg::ref_ptr<osg::Group> part = new osg::Group;
    for (size_t i = 0; i < files->GetNumChildren(); ++i) {
      qv::Group* item = files->GetChild(i) ? files->GetChild(i)->AsGroup() : nullptr;
      if (!item) continue;
      if (lines)
        AddLines(*part, colour, item, Holds(item, edited) ? edited : nullptr, m_GUI.m_SelectedPoint);
      else
        AddPoints(*part, colour, item, m_GUI.m_pEditItem);
    }
    if (part->getNumChildren()) result->addChild(part.get());
  };
  if (m_GUI.m_bPlanTurbines) {
    osg::ref_ptr<osg::Group> part = new osg::Group;
    // No current object is passed, so an edited turbine is not highlighted here.
    AddPoints(*part, m_GUI.m_TurbineColour, &m_pRun->GetTurbineGroup(), nullptr);
    if (part->getNumChildren()) result->addChild(part.get());
  }
  step(m_GUI.m_bPlanForests, qv::kForestType, m_GUI.m_ForestColour, true);
  step(m_GUI.m_bPlanTrees, qv::kTreeType, m_GUI.m_TreeColour, false);
  step(m_GUI.m_bPlanHedges, qv::kHedgeType, m_GUI.m_HedgeColour, true);
  step(m_GUI.m_bPlanModels, qv::kModelType, m_GUI.m_ModelColour, false);
  step(m_GUI.m_bDistAngle, qv::kDistAngType, m_GUI.m_DistAngleColour, true);
  if (m_GUI.m_bPlanAnimations && m_pAnimations) {
    osg::ref_ptr<osg::Group> part = new osg::Group;
    AddLines(*part, m_GUI.m_AnimationColour, m_pAnimations, Holds(m_pAnimations, edited) ? edited : nullptr,
             m_GUI.m_SelectedPoint);
    if (part->getNumChildren()) result->addChild(part.get());
  }
  if (m_GUI.m_bPlanViewpoints && m_pViewpoints) {
    osg::ref_ptr<osg::Group> part = new osg::Group;
    AddPoints(*part, m_GUI.m_ViewpointColour, m_pViewpoints, m_GUI.m_pEditItem);
    if (part->getNumChildren()) result->addChild(part.get());
  }
  osg::ref_ptr<osg::Group> digitised = new osg::Group;
  // Members of the new object take its type's colour and the line in progress the digitisation
  // colour. With neither object nor line, AddLines returns at once and no group is added.
  if (m_GUI.m_pNewObject) {
    const int32_t type = m_GUI.m_pNewObject->Type();
    AddLines(*digitised, type == qv::kTurbineType ? m_GUI.m_TurbineColour : m_GUI.GetTypeColour(type),
             m_GUI.m_pNewObject.get(), m_GUI.m_pNewLine.get(), m_GUI.m_SelectedPoint, true);
  } else {
    AddLines(*digitised, m_GUI.m_DigitisationColour, nullptr, m_GUI.m_pNewLine.get(), m_GUI.m_SelectedPoint, true);
  }
  if (digitised->getNumChildren()) result->addChild(digitised.get());
  return result.release();
}
