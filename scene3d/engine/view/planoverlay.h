#pragma once
// The plan view's map of the run's objects, rebuilt for each plan frame: turbine, tree and
// model symbols, forest and hedge outlines, the measuring line and what is being digitised,
// each kind in its colour of the GUI state and only with its plan switch on.
#include <cstdint>
#include <osg/ref_ptr>

namespace osg {
class Geode;
class Geometry;
class Group;
}  // namespace osg
namespace qv {
class Geom;
class Group;
class Node;
}  // namespace qv
class GUIState;
class QvSceneData;

class PlanOverlayBuilder {
 public:
  // A plain style, for the highlight and for tests.
  struct Style {
    bool visible = true;
    bool enabled = false;  // filled
    int32_t kind = 0;
    int32_t size = 30, minSize = 5, maxSize = 60, width = 1;
  };
  // planScale: the map scale denominator of the view; origin: the height grid's origin.
  PlanOverlayBuilder(double planScale, GUIState& gui, QvSceneData* run, double originX, double originY,
                     double displayScale = 1.0);

  // The document's animation paths and viewpoints (either may be null), drawn after the
  // run's own objects.
  void SetPathsAndViewpoints(qv::Group* animations, qv::Group* viewpoints) {
    m_pAnimations = animations;
    m_pViewpoints = viewpoints;
  }
  // Null without run data or outside the plan view.
  osg::Group* Build();
  void AddPoints(osg::Group& out, uint32_t colour, qv::Group* list, qv::Node* current);
  void AddLines(osg::Group& out, uint32_t colour, qv::Group* list, qv::Geom* current, int32_t selected,
                bool digitising = false);
  osg::Geode* MakeObjectSymbol(uint32_t colour, qv::Node& object, const Style* style);
  osg::Geode* MakeLineGeode(uint32_t colour, qv::Geom& object, int32_t selected, const Style* line,
                            const Style* symbol);
  // The shapes of a symbol number round (x, y) at the given size, into the geode.
  void MakeSymbol(osg::Geode& geode, uint32_t colour, const Style& style, double x, double y, double z,
                  double size, double direction = 0, double angle = 0);
  // Size factor, least and most pixels of a type code's symbols.
  static void TypeSizes(int32_t type, int32_t& factor, int32_t& least, int32_t& most);
  double SymbolSize(const Style& style) const;

  static constexpr double kHeight = 13000.0;

 private:
  double m_dPlanScale;
  GUIState& m_GUI;
  QvSceneData* m_pRun;
  double m_dOriginX, m_dOriginY, m_dDisplayScale;
  qv::Group* m_pAnimations = nullptr;
  qv::Group* m_pViewpoints = nullptr;
};
