#pragma once
// The rules of the 3D view's View and Plan commands: when each is enabled and checked,
// the toggles they make on the GUI state, the plan display switches with their messages,
// and the arithmetic of the screen-size command. The windows only ask and act.
#include <cstdint>
#include <string>

class GUIState;

namespace viewcmd {

enum : int {
  idPlanCheck = 3326,
  idPlanView = 32871,
  idViewUpdate = 3327,
  idPreferences = 32931,
  idResetHome = 32841,
  idFitToWindow = 32843,
  idZoomMode = 32842,
  idDistAngle = 32844,
  idGoToPoint = 32928,
  idViewpointTitle = 32925,
  idStatistics = 32850,
  idPanControl = 32848,
  idControl = 32849,
  idDisplay = 32855,
  idScreenCapture = 32935,
  idScreenSize = 32940,
  idPlanTurbines = 32872,
  idPlanAnimations = 32873,
  idPlanViewpoints = 32874,
  idPlanForests = 32875,
  idPlanTrees = 32876,
  idPlanHedges = 32877,
  idPlanModels = 32878,
  idShowAllObjects = 32879,
  idHideAllObjects = 32880,
  idFilePrintSetup = 57606,
  idFilePrint = 57607,
  idFilePrintPreview = 57609,
  idDebugLog = 32881,
  // Edit > Forests, Trees, Animations, Viewpoints, Hedges, Models: Add, Delete, Properties
  // at the first id and the two after it.
  idForestsAdd = 32812,
  idTreesAdd = 32816,
  idAnimationsAdd = 32820,
  idViewpointsAdd = 32824,
  idHedgesAdd = 32828,
  idModelsAdd = 32832,
};
// The object type of an Edit command's id and its step (0 Add, 1 Delete, 2 Properties);
// 0 for another id.
int32_t EditCommandType(int id, int& step);

// Object type codes of the plan display.
enum : int32_t {
  kTrees = 1005,
  kViewpoints = 1006,
  kModels = 1009,
  kAnimations = 2003,
  kForests = 2004,
  kHedges = 2005,
};

// What the commands' rules look at besides the GUI state.
struct Context {
  bool data = false;           // run data loaded
  bool viewer = false;         // an interface with its viewer
  bool playing = false;        // an animation plays
  bool animationFile = false;  // an animation file is open
  bool viewpointFile = false;  // a viewpoint file is open
  // The run data holds object groups of the type.
  bool forestGroups = false, treeGroups = false, hedgeGroups = false, modelGroups = false;
  int32_t animationCount = 0, viewpointCount = 0;
};

// Digitising or editing in the plan view.
bool IsBusy(const GUIState& gui);
bool IsEnabled(int id, const GUIState& gui, const Context& c);
// -1 for a command without a check mark, else 0 or 1.
int Checked(int id, const GUIState& gui);

// The plain toggles: Viewpoint Title, Statistics, Pan Control, Control, Plan > Turbines,
// zoom mode, distance mode and go-to mode. False for another id.
bool Toggle(int id, GUIState& gui);

// The plan display flag of a type code (null for another code).
bool* PlanDisplayFlag(GUIState& gui, int32_t type);
// The plan menu command of a type code, and back (0 for none).
int32_t PlanDisplayType(int id);
// The message when no object of the type exists.
std::string NoObjectsMessage(int32_t type);
// Plan > Animations ... Models: nothing while an Add of the type is in progress; with no
// object of the type the message (the flag unchanged); otherwise a selection of the type
// is cleared and the flag inverted. The message, or empty.
std::string TogglePlanDisplay(GUIState& gui, int32_t type, int32_t objectCount);
// Plan > Show All Objects and Hide All Objects (hiding keeps the types being added and
// selected).
void ShowAllObjects(GUIState& gui, bool show);
// The selection ended: item, type, point -1, group 0, adding off.
void ClearSelection(GUIState& gui);

// Screen Size.
struct Preset {
  int id;
  const char* text;
  int width, height;
};
constexpr int kPresetCount = 10;  // the last one is Custom
const Preset& ScreenPreset(int index);
// The largest view size: the client plus the desktop less the frame (the client in full
// screen).
void LargestViewSize(bool fullScreen, int clientW, int clientH, int frameW, int frameH, int desktopW,
                     int desktopH, int& largestW, int& largestH);
struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
};
// The frame's new rectangle that makes the client the chosen size, placed on the desktop.
Placement PlaceFrame(int frameX, int frameY, int frameW, int frameH, int clientW, int clientH, int chosenW,
                     int chosenH, int desktopW, int desktopH);

// The label of a display item of the single-item dialog.
std::string DisplayItemLabel(const std::string& name);

// The view's cursor over its client area: with run data, the zoom cursor in zoom mode,
// else the navigation cursor while navigating, else the cross in distance mode; Keep
// leaves the window's own. The cross also while digitising with no menu pending.
enum class Cursor { Keep, Zoom, Navigate, Cross };
Cursor CursorFor(const GUIState& gui, bool data, bool navigating, bool menuPending = false);

}  // namespace viewcmd
