#pragma once
// The designer's main menu as data: the frame builds its window menu from it, and the
// tool list adds the Tools entries to a copy of it.
#include <cstdint>
#include <string>
#include <vector>

struct CMenuItem {
  int32_t id = 0;        // 0 with no popup: a separator
  std::string text;      // with its "&" mark
  std::string shortcut;  // "Ctrl+O"
  bool isPopup = false;
  std::vector<CMenuItem> items;
  bool IsSeparator() const { return !isPopup && id == 0; }
};
using CMenuBar = std::vector<CMenuItem>;

// The main menu: File, Edit, View, Contours, Tools (one placeholder separator),
// Wind Distribution, Options, Help.
CMenuBar LoadMainMenu();
// Position of the Tools popup in the menu bar.
constexpr int kToolsMenuPosition = 4;

// The command identifiers the frame handles.
namespace designer_cmd {
constexpr int32_t kNewProject = 32802, kOpenProject = 32803, kCloseProject = 32804;
constexpr int32_t kEditProjectData = 32813, kEditMapEdges = 32913, kViewProjectData = 32832;
constexpr int32_t kFilePrefixes = 32857, kNewMapRegion = 32851, kSelectMapRegion = 32852;
constexpr int32_t kSelectBackgroundMap = 32861, kProjectFolders = 32855, kDefaultFolders = 32856;
constexpr int32_t kProjectCheck = 32863, kMapTiling = 32864, kProcessInformation = 32854;
constexpr int32_t kMapScales = 32836, kAlwaysOnTop = 32834, kToolbarGeneral = 59392;
constexpr int32_t kToolbarTools = 32882, kToolbarContours = 32922, kStatusBar = 59393;
constexpr int32_t kNewLayout = 57600, kOpenLayout = 57601, kSaveLayout = 57603;
constexpr int32_t kAppendLayout = 32912;
constexpr int32_t kSaveLayoutAs = 57604, kPageSetup = 57605, kPrint = 57607;
constexpr int32_t kExit = 57665, kAbout = 57664, kHelpTopics = 57667;
constexpr int32_t kFirstTool = 801, kLastTool = 999;
// The layout document's own commands.
constexpr int32_t kCloseLayout = 32800, kFileInformation = 32801, kLayoutData = 32833;
constexpr int32_t kPrintPreview = 57609;
constexpr int32_t kOpenGridFile = 32904, kSelectGridPlane = 32905, kGridFileContours = 32907;
constexpr int32_t kCloseGridFile = 32908, kOpenContourFile = 32909, kCloseContourFile = 32910;
constexpr int32_t kContourFileContours = 32911, kToggleGridContours = 32916;
constexpr int32_t kToggleContourContours = 32917;
// Wind Distribution > View: the graphs of the open wind rose.
constexpr int32_t kViewDistribution = 32844;
constexpr int32_t kNewDistribution = 32842, kEditDistribution = 32843, kOpenDistribution = 32845,
                  kNewStepFile = 32846, kOpenStepFile = 32847;
// The layout view's commands.
constexpr int32_t kExportMap = 32871, kEditClearAll = 57633, kEditClear = 57632;
constexpr int32_t kEditLocation = 32771, kRenumber = 32790, kSymbolsLabels = 32889;
constexpr int32_t kAddBlock = 32900, kEditTurbines = 32806, kEditAnemometers = 32807;
constexpr int32_t kEditHouses = 32810, kEditFeatures = 32811, kEditTextBoxes = 32812;
constexpr int32_t kEditBoundaries = 32819, kEditViewpoints = 32872, kEditLocators = 32875;
constexpr int32_t kEditTarget = 32885, kNotEditing = 32873, kAddLine = 32887;
constexpr int32_t kZoomFit = 32782, kZoomCustom = 32783, kZoom400 = 32775, kZoom20 = 32781;
constexpr int32_t kGridNone = 32795, kGridKm = 32798, kGridLabels = 32878;
constexpr int32_t kDistanceAngle = 32902, kSeparation = 32826, kShowBackground = 32828;
constexpr int32_t kShowTurbines = 32876, kShowAnemometers = 32877, kShowHouses = 32824;
constexpr int32_t kShowFeatures = 32821, kShowTextBoxes = 32822, kShowNumbers = 32823;
constexpr int32_t kShowBoundaries = 32827, kShowViewpoints = 32874, kShowLocators = 32870;
constexpr int32_t kShowTarget = 32884, kHouseNoise = 32831, kZoomCursor = 32880;
constexpr int32_t kHeightContours = 32825, kToggleHeightContours = 32914;
constexpr int32_t kNoiseContours = 32830, kToggleNoiseContours = 32915;
constexpr int32_t kColourSettings = 32853, kActiveScroll = 32859;  // the nudges: layoutedit.h
constexpr int32_t kGoTo = 32860, kReleaseHeightData = 32862, kYieldIntegration = 32935;
constexpr int32_t kBlockCancel = 32896, kBlockOK = 32897, kBlockZoomIn = 32898,
                  kBlockZoomOut = 32899;
}  // namespace designer_cmd

// The item with the identifier anywhere in the menu; null when none.
const CMenuItem* FindMenuItem(const CMenuBar& menu, int32_t id);
// The status-bar prompt of a command and, after "\n", its short tip; null for commands
// without one.
const char* CommandPrompt(int32_t id);
