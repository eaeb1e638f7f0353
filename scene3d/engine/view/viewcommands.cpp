/*
 * Decides the state of menu commands from the GUI state and a Context passed in, and writes back
 * only to the GUI state. Apart from constant tables nothing is kept between calls, so an answer
 * holds only for the arguments given. PlanDisplayType turns a menu id into the type code that
 * TogglePlanDisplay takes, and PlanDisplayFlag is the one place that maps such a code to its
 * switch. The remaining functions are plain calculations on sizes, names and cursor choice.
 */
#include "scene3d/engine/view/viewcommands.h"

#include "scene3d/engine/view/guistate.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace viewcmd {

// A positive m_EditType counts as busy even with no points being edited, so a mere selection
// disables the commands that test this.
bool IsBusy(const GUIState& gui) { return gui.m_bEditPoints || gui.m_EditType > 0; }

int32_t EditCommandType(int id, int& step) {
  // Each type owns three ids in a row, and the starts lie four apart, so the id between two groups
  // matches none. For example 32817 is idTreesAdd + 1 and gives kTrees with step 1, while 32815
  // gives 0.
  static constexpr std::pair<int, int32_t> kFirst[] = {{idForestsAdd, kForests},       {idTreesAdd, kTrees},
                                                       {idAnimationsAdd, kAnimations}, {idViewpointsAdd, kViewpoints},
                                                       {idHedgesAdd, kHedges},         {idModelsAdd, kModels}};
  for (const auto& [first, type] : kFirst)
    if (id >= first && id < first + 3) {
      step = id - first;
      return type;
    }
  step = 0;
  return 0;
}

namespace {

// Here file means that the type's storage is available and groups that at least one object exists.
// Run data stands for the file by default; animations and viewpoints replace it with their own
// file and so do not depend on run data.
bool IsEditEnabled(int32_t type, int step, const GUIState& gui, const Context& c) {
  const bool plan = gui.m_bPlanView;
  const bool selected = gui.m_EditType == type && gui.m_pEditItem;
  const bool idle = !gui.m_bEditPoints && gui.m_EditType <= 0 && !c.playing;
  bool file = c.data, groups = false;
  switch (type) {
    case kForests: groups = c.forestGroups; break;
    case kTrees: groups = c.treeGroups; break;
    case kHedges: groups = c.hedgeGroups; break;
    case kModels: groups = c.modelGroups; break;
    case kAnimations: file = c.animationFile, groups = c.animationCount > 0; break;
    case kViewpoints: file = c.viewpointFile, groups = c.viewpointCount > 0; break;
    default: return false;
  }
  const bool own = type == kAnimations || type == kViewpoints;
  // Add does not ask for existing objects, since the first one has to be possible. Viewpoints can
  // be added outside the plan view too.
  if (step == 0) return file && (plan || type == kViewpoints);
  // Delete works on the selected item, so the selection must be of this very type.
  if (step == 1) return file && (own || groups) && plan && selected;
  // Properties needs idle, which rules out a selection (m_EditType <= 0), so Delete and Properties
  // are not enabled together for one type.
  return file && groups && idle;
}

}  // namespace

bool IsEnabled(int id, const GUIState& gui, const Context& c) {
  const bool plan = gui.m_bPlanView, busy = IsBusy(gui);
  int step = 0;
  // Type codes are nonzero, so 0 can mean that the id is no Edit command and the switch below
  // decides.
  if (const int32_t type = EditCommandType(id, step)) return IsEditEnabled(type, step, gui, c);
  switch (id) {
    case idPlanCheck:
    case idPlanView: return c.data && !busy && !c.playing;
    case idViewUpdate: return true;
    case idPreferences: return !c.playing;
    case idFilePrintSetup:
    case idFilePrint:
    case idFilePrintPreview: return false;
    case idResetHome: return c.data && !c.playing;
    case idFitToWindow: return c.data && plan;
    case idZoomMode:
    case idDistAngle: return c.data && plan && !busy;
    case idGoToPoint: return c.data && !plan && !c.playing;
    case idViewpointTitle:
    case idStatistics:
    case idControl: return c.data;
    case idPanControl: return c.data && !plan;
    case idDisplay: return c.data && c.viewer && !plan && !c.playing && !busy;
    case idScreenCapture:
    case idScreenSize: return c.data && !c.playing;
    case idPlanTurbines: return plan;
    case idPlanAnimations: return c.animationFile && plan;
    case idPlanViewpoints: return c.viewpointFile && plan;
    case idPlanForests: return c.data && c.forestGroups && plan;
    case idPlanTrees: return c.data && c.treeGroups && plan;
    case idPlanHedges: return c.data && c.hedgeGroups && plan;
    case idPlanModels: return c.data && c.modelGroups && plan;
    case idShowAllObjects:
    case idHideAllObjects:
      // The four groups asked for are the types ShowAllObjects switches; animations and viewpoints
      // do not count.
      return plan && !busy && (c.forestGroups || c.treeGroups || c.hedgeGroups || c.modelGroups);
    case idDebugLog: return true;
    default: return false;
  }
}

int Checked(int id, const GUIState& gui) {
  switch (id) {
    case idPlanCheck:
    case idPlanView: return gui.m_bPlanView;
    case idZoomMode: return gui.m_bZoomMode;
    case idDistAngle: return gui.m_bDistAngle;
    case idGoToPoint: return gui.m_bGoToPoint;
    case idViewpointTitle: return gui.m_bViewpointTitle;
    case idStatistics: return gui.m_bStatistics;
    case idPanControl: return gui.m_bPanControl;
    case idControl: return gui.m_bShowControl;
    case idPlanTurbines: return gui.m_bPlanTurbines;
    case idPlanAnimations: return gui.m_bPlanAnimations;
    case idPlanViewpoints: return gui.m_bPlanViewpoints;
    case idPlanForests: return gui.m_bPlanForests;
    case idPlanTrees: return gui.m_bPlanTrees;
    case idPlanHedges: return gui.m_bPlanHedges;
    case idPlanModels: return gui.m_bPlanModels;
    default: return -1;
  }
}

// True means that the id was handled, not that something changed: Pan Control in the plan view
// returns true and leaves the state alone. The other plan display switches are refused here
// because they need an object count, which TogglePlanDisplay takes.
bool Toggle(int id, GUIState& gui) {
  switch (id) {
    case idViewpointTitle: gui.m_bViewpointTitle = !gui.m_bViewpointTitle; return true;
    case idStatistics: gui.m_bStatistics = !gui.m_bStatistics; return true;
    case idPanControl:
      // The plan view has no pan control to switch.
      if (!gui.m_bPlanView) gui.TogglePanControl();
      return true;
    case idControl: gui.ToggleControl(); return true;
    case idPlanTurbines: gui.m_bPlanTurbines = !gui.m_bPlanTurbines; return true;
    case idZoomMode:
      // Outside the plan view the result is off whatever the mode was. Zoom and distance mode
      // exclude each other: switching one on ends the other, switching it off leaves the other as
      // it is.
      gui.m_bZoomMode = gui.m_bPlanView && !gui.m_bZoomMode;
      if (gui.m_bZoomMode) gui.m_bDistAngle = false;
      return true;
    case idDistAngle:
      gui.m_bDistAngle = gui.m_bPlanView && !gui.m_bDistAngle;
      if (gui.m_bDistAngle) gui.m_bZoomMode = false;
      return true;
    case idGoToPoint: gui.m_bGoToPoint = !gui.m_bPlanView && !gui.m_bGoToPoint; return true;
    default: return false;
  }
}

// The pointer leads into gui and lives no longer than it. ShowAllObjects dereferences the result
// unchecked, so its four types must keep a case here.
bool* PlanDisplayFlag(GUIState& gui, int32_t type) {
  switch (type) {
    case kAnimations: return &gui.m_bPlanAnimations;
    case kViewpoints: return &gui.m_bPlanViewpoints;
    case kForests: return &gui.m_bPlanForests;
    case kTrees: return &gui.m_bPlanTrees;
    case kHedges: return &gui.m_bPlanHedges;
    case kModels: return &gui.m_bPlanModels;
    default: return nullptr;
  }
}

int32_t PlanDisplayType(int id) {
  switch (id) {
    case idPlanAnimations: return kAnimations;
    case idPlanViewpoints: return kViewpoints;
    case idPlanForests: return kForests;
    case idPlanTrees: return kTrees;
    case idPlanHedges: return kHedges;
    case idPlanModels: return kModels;
    default: return 0;
  }
}

std::string NoObjectsMessage(int32_t type) {
  switch (type) {
    case kAnimations:
      return "There are no animation paths to view in this file.\n\n"
             "Use the Edit / Animations / Add menu item to digitise a path.";
    case kViewpoints: return "There are no viewpoints to view in this file.\n\n";
    case kForests:
      return "There are no forests to view.\n\nUse the Edit / Forests / Add  menu item to digitise a forest.";
    case kTrees:
      return "There are no trees to view.\n\nUse the Edit / Trees / Add  menu item to digitise some trees.";
    case kHedges:
      return "There are no hedges to view.\n\nUse the Edit / Hedges / Add  menu item to digitise a hedge.";
    case kModels:
      return "There are no models to view.\n\nUse the Edit / Models / Add  menu item to digitise some models.";
    default: return {};
  }
}

// m_DigitiseType and m_bEditPoints keep their values, so IsBusy may still be true afterwards.
void ClearSelection(GUIState& gui) {
  gui.m_pEditItem = nullptr;
  gui.m_EditType = 0;
  gui.m_SelectedPoint = -1;
  gui.m_EditGroupIndex = 0;
  gui.m_bAddPoints = false;
}

std::string TogglePlanDisplay(GUIState& gui, int32_t type, int32_t objectCount) {
  bool* flag = PlanDisplayFlag(gui, type);
  // Tested before the count, so no message about missing objects appears while one of the type is
  // being added.
  if (!flag || gui.m_DigitiseType == type) return {};
  if (objectCount <= 0) return NoObjectsMessage(type);
  // The selection goes whichever way the flag turns, but a selection of another type stays.
  if (gui.m_EditType == type) ClearSelection(gui);
  *flag = !*flag;
  return {};
}

void ShowAllObjects(GUIState& gui, bool show) {
  for (int32_t type : {kForests, kTrees, kHedges, kModels}) {
    if (!show && (type == gui.m_DigitiseType || type == gui.m_EditType)) continue;
    *PlanDisplayFlag(gui, type) = show;
  }
}

// Takes a position in the table, not a command id; an index out of range gives the first entry.
// The table is static, so the reference stays valid. Custom has size 0 by 0, so its real size must
// come from elsewhere.
const Preset& ScreenPreset(int index) {
  static const Preset presets[kPresetCount] = {
      {3750, "640 x 400       Aspect ratio 8:5", 640, 400},
      {3751, "640 x 480       Aspect ratio 4:3", 640, 480},
      {3752, "800 x 500       Aspect ratio 8:5", 800, 500},
      {3753, "800 x 600       Aspect ratio 4:3", 800, 600},
      {3754, "1024 x 768     Aspect ratio 4:3", 1024, 768},
      {3755, "1280 x 800     Aspect ratio 8:5", 1280, 800},
      {3756, "1280 x 1024   Aspect ratio 5:4", 1280, 1024},
      {3757, "1440 x 900     Aspect ratio 8:5", 1440, 900},
      {3758, "1600 x 900     Aspect ratio 16:9", 1600, 900},
      {3759, "Custom", 0, 0}};
  return presets[index < 0 || index >= kPresetCount ? 0 : index];
}

void LargestViewSize(bool fullScreen, int clientW, int clientH, int frameW, int frameH, int desktopW,
                     int desktopH, int& largestW, int& largestH) {
  // Frame less client is the border, which the desktop must also hold. With client 1000, frame
  // 1016 and desktop 1920 the largest width is 1904.
  largestW = fullScreen ? clientW : clientW + desktopW - frameW;
  largestH = fullScreen ? clientH : clientH + desktopH - frameH;
}

Placement PlaceFrame(int frameX, int frameY, int frameW, int frameH, int clientW, int clientH, int chosenW,
                     int chosenH, int desktopW, int desktopH) {
  Placement p;
  // The border keeps its size while the client changes: frame 1016, client 1000 and chosen 800
  // give a width of 816.
  p.width = frameW + chosenW - clientW;
  p.height = frameH + chosenH - clientH;
  const int W = desktopW, H = desktopH, w = p.width, h = p.height;
  if (w > W) {
    // A frame wider than the desktop is centred, so both sides overhang equally: 2000 on 1920
    // gives x = -40.
    p.x = -(w - W) / 2;
  } else if (w - W > -W / 10) {
    // A frame that takes more than nine tenths of the desktop goes to the left edge; on 1920 that
    // is a width above 1728.
    p.x = 0;
  } else {
    p.x = frameX;
    // Moves left by just the overhang: x 1200 with width 816 ends at 2016, 96 too far, so x
    // becomes 1104. As the frame fits, only a negative frameX needs the clamp after this.
    if (p.x + w > W) p.x -= p.x + w - W;
    if (p.x < 0) p.x = 0;
  }
  if (h > H) {
    p.y = -(h - H) / 2;
  } else if (h - H > -H / 10 || frameY + h > H || frameY < 0) {
    // Unlike the horizontal case, a frame that overhangs the top or bottom goes right to the top
    // edge.
    p.y = 0;
  } else {
    p.y = frameY;
  }
  return p;
}

namespace {
bool Begins(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
// Text without a leading number gives 0, as does a position at or past the end.
int NumberAt(const std::string& s, size_t at) { return at < s.size() ? std::atoi(s.c_str() + at) : 0; }
std::string Printed(const char* format, int a, int b) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}
}  // namespace

// The first number follows the prefix and the second starts at a fixed column, so the length of
// the name tells whether there is one. "ForestGroup 3" has 13 characters, short of 16, and becomes
// "Forest group  3"; with a 12 starting at column 16 it becomes "Forest group  3, forest  12". A
// name with no known prefix is returned unchanged.
std::string DisplayItemLabel(const std::string& name) {
  struct Kind {
    const char* prefix;
    const char* single;
    const char* pair;
    size_t second;
  };
  static const Kind kinds[] = {{"Quorvane", "Wind farm %2d", "Wind farm %2d, turbine%4d", 13},
                               {"ForestBaseGroup", "Forest group %2d", "Forest group %2d, shadow%4d", 20},
                               {"ForestGroup", "Forest group %2d", "Forest group %2d, forest%4d", 16}};
  for (const Kind& k : kinds) {
    if (!Begins(name, k.prefix)) continue;
    const int first = NumberAt(name, std::char_traits<char>::length(k.prefix));
    if (name.size() >= k.second) return Printed(k.pair, first, NumberAt(name, k.second));
    // The single formats use one number; the spare argument is ignored.
    return Printed(k.single, first, 0);
  }
  return name;
}

Cursor CursorFor(const GUIState& gui, bool data, bool navigating, bool menuPending) {
  if (!data) return Cursor::Keep;
  if (gui.m_bZoomMode) return Cursor::Zoom;
  if (navigating) return Cursor::Navigate;
  // A point being dragged gives the cross even with a menu pending.
  if (gui.m_bDistAngle || (gui.m_bEditPoints && !menuPending) || gui.m_bDragPoint) return Cursor::Cross;
  return Cursor::Keep;
}

}  // namespace viewcmd
