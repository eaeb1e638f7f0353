#pragma once
// The interface state that the 3D view, the scene builder, the render loop, the navigation
// and the control panel share, with the registry of named scene nodes and their shown
// state. It draws nothing and decides nothing; each field is written by its owner.
#include "foundation/referenced.h"

#include <osg/Node>
#include <osg/observer_ptr>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace osgGA {
class GUIEventAdapter;
}
namespace qv {
class Node;
class Group;
class Geom;
}  // namespace qv

class GUIState {
 public:
  struct Item {
    bool shown = true;
    // Not owned: the scene holds it, and a run opened again makes a new scene while the
    // items stay, so a node that went reads as none.
    osg::observer_ptr<osg::Node> node;
  };
  using ItemList = std::vector<std::pair<std::string, bool>>;

  GUIState();
  ~GUIState();
  GUIState(const GUIState&) = delete;
  GUIState& operator=(const GUIState&) = delete;

  // Flags, editing and mouse fields to their defaults; colours, settings and items stay.
  void Init();
  // Empties the registry and runs Init.
  void Clear();
  // Leaves only the active 3D panel visible and re-enters a plan view that was on.
  void Realise();
  // The panel made again for a new surface of the same scene: the panels take the present
  // state, and the plan view, its tasks and the scene's items are left as they are.
  void RealiseNewPanels();
  void TogglePlanView();
  void TogglePanControl();
  void ToggleControl();
  // A window point (pixels, y from the top) on a solid region of the active panel, edges
  // included: clicks there belong to the panel.
  bool IsOverControl(int x, int y) const;
  // The colour of a type code's objects; -1 (opaque white) for codes without one.
  uint32_t GetTypeColour(int32_t type) const;

  void RegisterItem(const std::string& name, osg::Node* node);
  osg::Node* FindNode(const std::string& name) const;
  Item* FindItem(const std::string& name);
  bool IsItemShown(const std::string& name) const;
  void ShowItem(const std::string& name, bool show);
  void ToggleItem(const std::string& name);
  void RemoveItemsWithPrefix(const std::string& prefix);
  size_t GetItemsWithPrefix(const std::string& prefix, ItemList& list) const;
  void SetItemsShown(const ItemList& list);

  std::string GetStatistics() const { return m_Statistics; }
  // One measured frame: on every 60th the statistics text, the frame number and the times
  // (seconds: frame, update, and three further stages, 0 when not measured) are kept.
  void SetFrameStatistics(unsigned frameNumber, double frameTime, double updateTime, const double stages[3] = nullptr);
  std::string GetDefaultCodec() const { return m_DefaultCodec; }
  qv::Geom* GetEditGeom() const;
  // Holds a reference to the plan view's last mouse event (null releases it).
  void SetLastMouseEvent(osgGA::GUIEventAdapter* event);
  osgGA::GUIEventAdapter* GetLastMouseEvent() const { return m_pLastMouseEvent; }

  bool m_bPlanView = false;
  bool m_bGoToPoint = false;
  bool m_bPanControl = true;
  bool m_bZoomMode = false;
  bool m_bDistAngle = false;
  bool m_bEditPoints = false;
  bool m_bHoldRender = false;
  bool m_bNavigating = false;
  bool m_bDragPoint = false;
  bool m_bStatistics = false;
  bool m_bShowControl = true;
  bool m_bHideControlRec = true;
  bool m_bHideControlAni = true;
  bool m_bHideControlCap = true;
  bool m_bViewpointTitle = true;
  bool m_bSaved3DShown[6] = {true, true, true, true, true, true};
  bool m_bPlanTurbines = true;
  bool m_bPlanForests = false;
  bool m_bPlanHedges = false;
  bool m_bPlanTrees = false;
  bool m_bPlanModels = false;
  bool m_bPlanAnimations = true;
  bool m_bPlanViewpoints = true;

  uint32_t m_DigitisationColour = 0xFFFFFFFF;
  uint32_t m_TurbineColour = 0xFFFFFFFF;
  uint32_t m_ForestColour = 0xFF0000FF;
  uint32_t m_HedgeColour = 0xFFFF00FF;
  uint32_t m_TreeColour = 0xFF0000FF;
  uint32_t m_ModelColour = 0xFFFFFFFF;
  uint32_t m_DistAngleColour = 0xFFFFFFFF;
  uint32_t m_AnimationColour = 0x0000FFFF;
  uint32_t m_ViewpointColour = 0xFFFFFFFF;

  double EyeHeightDef = 2.0;
  double VelForwardMax = 1000;
  double VelSideMax = 1000;
  double VelPanMax = 60;
  double VelHeightMax = 200;
  double VelPitchMax = 30;
  double VelIncAngMax = 20;
  double VelZoomMax = 5;
  double DeltaForward = 200;
  double DeltaSide = 200;
  double DeltaPan = 10;
  double DeltaHeight = 5;
  double DeltaPitch = 2;
  double DeltaIncAng = 5;
  double DeltaZoom = 1;

  std::string m_DefaultCodec;
  int32_t m_FrameRate = 25;

  qv::Node* m_pEditItem = nullptr;
  int32_t m_EditType = 0;
  int32_t m_SelectedPoint = -1;
  int32_t m_EditGroupIndex = 0;
  bool m_bAddPoints = false;
  bool m_bDeletePoints = false;
  smrt::ref_ptr<qv::Group> m_pNewObject;
  smrt::ref_ptr<qv::Geom> m_pNewLine;
  int32_t m_DigitiseType = 0;

  std::string m_Statistics;
  unsigned int m_FrameNumber = 0;
  double m_FrameTimes[5] = {};

  int32_t m_MousePixelX = 0, m_MousePixelY = 0;
  double m_MouseEventX = 0, m_MouseEventY = 0;
  double m_MouseLocalX = 0, m_MouseLocalY = 0;
  double m_MouseWorldX = 0, m_MouseWorldY = 0;
  bool m_bMouseInRegion = false;

  std::map<std::string, Item> m_Items;

 private:
  osgGA::GUIEventAdapter* m_pLastMouseEvent = nullptr;  // one reference held
};
