/*
 * Keeps the shared interface flags and a registry of named scene nodes, and turns a change of view
 * mode into node masks. The mode switches go through ShowItem and ToggleItem, which write the
 * shown flag and the mask together. Panels must be registered before Realise, which hides those
 * not in use; from then on TogglePlanView and TogglePanControl switch between them.
 */
#include "scene3d/engine/view/guistate.h"

#include "mapdata/objects/geom.h"
#include "mapdata/objects/group.h"
#include "scene3d/engine/view/hudcontrols.h"

#include <osg/Node>
#include <osgGA/GUIEventAdapter>

#include <cstdio>

namespace {
// The items the plan view hides and gives back, in the order of the saved flags.
const char* const k3DItems[6] = {"Sky", "Quorvanes", "Forests", "Hedges", "Trees", "Models"};
}  // namespace

GUIState::GUIState() { Init(); }

GUIState::~GUIState() {
  m_Items.clear();
  SetLastMouseEvent(nullptr);
  m_pNewObject.reset();
  m_pNewLine.reset();
}

void GUIState::Init() {
  m_bPlanView = false;
  m_bGoToPoint = false;
  m_bPanControl = true;
  m_bZoomMode = false;
  m_bDistAngle = false;
  m_bEditPoints = false;
  m_bHoldRender = false;
  m_bNavigating = false;
  m_bDragPoint = false;
  m_bStatistics = false;
  m_bShowControl = true;
  m_bHideControlRec = m_bHideControlAni = m_bHideControlCap = true;
  m_bViewpointTitle = true;
  for (bool& b : m_bSaved3DShown) b = true;
  m_bPlanTurbines = true;
  m_bPlanForests = m_bPlanHedges = m_bPlanTrees = m_bPlanModels = false;
  m_bPlanAnimations = m_bPlanViewpoints = true;
  m_pEditItem = nullptr;
  m_EditType = 0;
  m_SelectedPoint = -1;
  m_EditGroupIndex = 0;
  m_bAddPoints = m_bDeletePoints = false;
  m_pNewObject.reset();
  m_pNewLine.reset();
  m_DigitiseType = 0;
  SetLastMouseEvent(nullptr);
  m_MousePixelX = m_MousePixelY = 0;
  m_MouseEventX = m_MouseEventY = 0;
  m_MouseLocalX = m_MouseLocalY = 0;
  m_MouseWorldX = m_MouseWorldY = 0;
  m_bMouseInRegion = false;
}

// Init writes fields only and touches no node mask, so a node that was hidden keeps its mask of 0
// after the registry has let go of it.
void GUIState::Clear() {
  m_Items.clear();
  Init();
}

void GUIState::Realise() {
  // A panel made again (a new surface size) stays hidden when it was.
  if (!m_bShowControl) ShowItem("HUDControl", false);
  // These toggles count on freshly registered panels, whose masks are all ones: one toggle hides
  // the unused 3D panel and the plan panel. A second toggle on the same panels would bring them
  // back.
  ToggleItem(m_bPanControl ? "HUDControlSide" : "HUDControlPan");
  ToggleItem("HUDControlPlan");
  if (m_bPlanView) {
    // Cleared first, so that TogglePlanView switches it on again and so saves and hides the items
    // of the present scene.
    m_bPlanView = false;
    TogglePlanView();
  }
}

void GUIState::RealiseNewPanels() {
  if (!m_bShowControl) ShowItem("HUDControl", false);
  // Set outright, without TogglePlanView, which would overwrite the saved flags with the hidden
  // state the plan view itself has caused.
  ShowItem(m_bPanControl ? "HUDControlSide" : "HUDControlPan", false);
  ShowItem(m_bPanControl ? "HUDControlPan" : "HUDControlSide", !m_bPlanView);
  ShowItem("HUDControlPlan", m_bPlanView);
}

void GUIState::TogglePlanView() {
  m_bPlanView = !m_bPlanView;
  ToggleItem("HUDControlPlan");
  const char* panel = m_bPanControl ? "HUDControlPan" : "HUDControlSide";
  if (m_bPlanView) {
    ShowItem(panel, false);
    for (int i = 0; i < 6; ++i) {
      // An item already hidden saves false and so stays hidden when the plan view ends: with Trees
      // off on entry, leaving does not show them. A name that is not registered saves false too.
      m_bSaved3DShown[i] = IsItemShown(k3DItems[i]);
      ShowItem(k3DItems[i], false);
    }
    m_bGoToPoint = false;
  } else {
    ShowItem(panel, true);
    for (int i = 0; i < 6; ++i)
      if (m_bSaved3DShown[i]) ShowItem(k3DItems[i], true);
  }
  m_bZoomMode = m_bDistAngle = m_bEditPoints = false;
}

void GUIState::TogglePanControl() {
  // In the plan view both 3D panels are hidden, so toggling the pair would show both at once.
  if (m_bPlanView) return;
  m_bPanControl = !m_bPanControl;
  ToggleItem("HUDControlPan");
  ToggleItem("HUDControlSide");
}

void GUIState::ToggleControl() {
  m_bShowControl = !m_bShowControl;
  ToggleItem("HUDControl");
}

bool GUIState::IsOverControl(int x, int y) const {
  const char* name = m_bPlanView ? "HUDControlPlan" : m_bPanControl ? "HUDControlPan" : "HUDControlSide";
  const auto* panel = dynamic_cast<const HUDControl*>(FindNode(name));
  // A hidden panel (F2) takes no clicks.
  const auto item = m_Items.find(name);
  // m_bShowControl is tested apart, because ToggleControl hides the parent item and leaves the
  // panel's own flag as it was.
  if (!panel || !m_bShowControl || (item != m_Items.end() && !item->second.shown)) return false;
  // The panel counts y from the bottom: in a window 600 high, y 580 becomes 20.
  return panel->OnRegion(x, panel->m_nWindowHeight - y);
}

void GUIState::SetFrameStatistics(unsigned frameNumber, double frameTime, double updateTime, const double stages[3]) {
  // Every 60th frame, and the first one drawn with the statistics on, so that they show
  // at once in a view that draws on demand.
  if (frameNumber % 60 != 0 && !m_Statistics.empty()) return;
  char text[160];
  // A frame time of 0.04 reads as a frequency of 25.0; a time of 0 gives 0.0 and no division.
  std::snprintf(text, sizeof text, "Frequency   %.1lf\nFrame time  %.3lf\nUpdate time %.3lf\n",
                frameTime > 0 ? 1 / frameTime : 0.0, frameTime, updateTime);
  m_Statistics = text;
  m_FrameNumber = frameNumber;
  m_FrameTimes[0] = frameTime;
  m_FrameTimes[1] = updateTime;
  for (int i = 0; i < 3; ++i) m_FrameTimes[2 + i] = stages ? stages[i] : 0.0;
}

uint32_t GUIState::GetTypeColour(int32_t type) const {
  switch (type) {
    case 1005: return m_TreeColour;
    case 1006: return m_ViewpointColour;
    case 1009: return m_ModelColour;
    case 2003: return m_AnimationColour;
    case 2004: return m_ForestColour;
    case 2005: return m_HedgeColour;
    case 2007: return m_DistAngleColour;
    default: return 0xFFFFFFFF;
  }
}

// A name registered again gets a new entry with shown true, so an earlier hidden state is lost. A
// null node still makes an entry, which then serves as a flag alone.
void GUIState::RegisterItem(const std::string& name, osg::Node* node) {
  if (node) node->setName(name);
  Item item;
  item.node = node;
  m_Items[name] = item;
}

osg::Node* GUIState::FindNode(const std::string& name) const {
  const auto it = m_Items.find(name);
  return it == m_Items.end() ? nullptr : it->second.node.get();
}

GUIState::Item* GUIState::FindItem(const std::string& name) {
  const auto it = m_Items.find(name);
  return it == m_Items.end() ? nullptr : &it->second;
}

bool GUIState::IsItemShown(const std::string& name) const {
  const auto it = m_Items.find(name);
  return it != m_Items.end() && it->second.shown;
}

void GUIState::ShowItem(const std::string& name, bool show) {
  Item* item = FindItem(name);
  if (!item) return;
  item->shown = show;
  if (osg::Node* node = item->node.get()) node->setNodeMask(show ? 0xFFFFFFFFu : 0u);
}

void GUIState::ToggleItem(const std::string& name) {
  Item* item = FindItem(name);
  if (!item) return;
  osg::Node* node = item->node.get();
  if (!node) {
    item->shown = !item->shown;
    return;
  }
  // Inverting works as a switch because ShowItem uses only the masks 0xFFFFFFFF and 0, and a new
  // node starts with the first. The flag is then taken from the mask, so the two agree.
  const osg::Node::NodeMask mask = ~node->getNodeMask();
  node->setNodeMask(mask);
  item->shown = mask != 0;
}

void GUIState::RemoveItemsWithPrefix(const std::string& prefix) {
  for (auto it = m_Items.begin(); it != m_Items.end();) {
    if (it->first.compare(0, prefix.size(), prefix) == 0)
      it = m_Items.erase(it);
    else
      ++it;
  }
}

// Appends to the list and returns its whole size, entries already there included. Handed to
// SetItemsShown later, the list brings the flags back; names removed since are skipped.
size_t GUIState::GetItemsWithPrefix(const std::string& prefix, ItemList& list) const {
  for (const auto& [name, item] : m_Items)
    if (name.compare(0, prefix.size(), prefix) == 0) list.emplace_back(name, item.shown);
  return list.size();
}

void GUIState::SetItemsShown(const ItemList& list) {
  for (const auto& [name, shown] : list) ShowItem(name, shown);
}

qv::Geom* GUIState::GetEditGeom() const { return m_pEditItem ? m_pEditItem->AsGeom() : nullptr; }

// The pointer is counted by hand: one reference is held for as long as the event is stored. The
// same event passed again returns early and leaves the count alone.
void GUIState::SetLastMouseEvent(osgGA::GUIEventAdapter* event) {
  if (event == m_pLastMouseEvent) return;
  if (event) event->ref();
  if (m_pLastMouseEvent) m_pLastMouseEvent->unref();
  m_pLastMouseEvent = event;
}
