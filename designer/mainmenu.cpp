/*
 * Builds the menu bar as a tree of plain values and searches it by command identifier. Small
 * builders make the three kinds of entry (command, separator, popup), LoadMainMenu nests them into
 * a new tree on each call, and FindMenuItem walks whichever tree the caller holds, including a
 * copy that has gained tool entries. Prompts are kept apart from the tree, in a switch on the
 * identifier, so a command can have a prompt without being in the menu.
 */
#include "designer/mainmenu.h"

namespace {

// The id must not be 0, or IsSeparator would take the entry for a separator despite its text. The
// shortcut is only text to show beside the command; nothing here binds the key.
CMenuItem Cmd(int32_t id, const char* text, const char* shortcut = "") {
  CMenuItem m;
  m.id = id;
  m.text = text;
  m.shortcut = shortcut;
  return m;
}

CMenuItem Sep() { return CMenuItem{}; }

// The id stays 0, so isPopup is what tells a popup from a separator. The items are taken by value
// and moved in, which gives the popup its own subtree.
CMenuItem Popup(const char* text, std::vector<CMenuItem> items) {
  CMenuItem m;
  m.text = text;
  m.isPopup = true;
  m.items = std::move(items);
  return m;
}

// Searches depth first in menu order and returns the first match. Looking for 32778 passes through
// File and Edit, enters View, then Zoom, and stops at "100% (1:10000)". A popup is entered but
// never returned itself, and an empty one simply yields null.
const CMenuItem* FindIn(const std::vector<CMenuItem>& items, int32_t id) {
  for (const CMenuItem& m : items) {
    if (m.isPopup) {
      if (const CMenuItem* f = FindIn(m.items, id)) return f;
    } else if (m.id == id && id != 0) {
      // The test for 0 above keeps a search for 0 from returning the first separator.
      return &m;
    }
  }
  return nullptr;
}

}  // namespace

CMenuBar LoadMainMenu() {
  using namespace designer_cmd;
  // The order of the popups matters: File, Edit, View and Contours take positions 0 to 3, which
  // puts Tools at kToolsMenuPosition. A popup inserted before Tools needs that constant changed as
  // well. Some entries carry bare numbers that must agree with designer_cmd: 32775 and 32781 are
  // kZoom400 and kZoom20, 32825 is kHeightContours and 32830 is kNoiseContours.
  return {
      Popup(
          "&File",
          {Cmd(kNewProject, "Ne&w Project..."), Cmd(kOpenProject, "&Open Project..."),
           Cmd(kCloseProject, "&Close Project"), Sep(), Cmd(kNewLayout, "&New Layout...", "Ctrl+N"),
           Cmd(kOpenLayout, "Open &Layout...", "Ctrl+O"),
           Cmd(kSaveLayout, "&Save Layout", "Ctrl+S"), Cmd(kSaveLayoutAs, "Save Layout &As..."),
           Cmd(kAppendLayout, "Appen&d Layout..."), Cmd(kCloseLayout, "Close La&yout"),
           Cmd(kFileInformation, "File &Information..."), Sep(), Cmd(kExportMap, "&Export Map..."),
           Sep(), Cmd(kPrint, "&Print...", "Ctrl+P"),
           Cmd(kPrintPreview, "Print Pre&view"), Cmd(kPageSetup, "Page Set&up..."), Sep(), Cmd(kExit, "E&xit")}),
      Popup("&Edit",
            {Cmd(kEditClearAll, "Clear &All"), Cmd(kEditClear, "&Clear", "Del"),
             Cmd(kEditLocation, "&Edit", "F2"), Cmd(kRenumber, "&Renumber"),
             Cmd(kSymbolsLabels, "&Symbols and Labels..."),
             Cmd(kAddBlock, "Add &Block of Turbines"), Sep(), Cmd(kEditTurbines, "&Turbines"),
             Cmd(kEditAnemometers, "A&nemometers"), Cmd(kEditHouses, "&Houses"),
             Cmd(kEditFeatures, "&Features"), Cmd(kEditTextBoxes, "Te&xt Boxes"),
             Cmd(kEditBoundaries, "&Optimisation Boundaries"), Cmd(kEditViewpoints, "&Viewpoints"),
             Cmd(kEditLocators, "Photomontage &Locators"),
             Cmd(kEditTarget, "Lan&dscape View Target"), Sep(),
             Cmd(kEditProjectData, "&Project Data..."),
             Cmd(kEditMapEdges, "Background &Map Edge Locations...")}),
      Popup("&View",
            {Popup("&Zoom", {Cmd(kZoomFit, "&Fit to Window"), Cmd(kZoomCustom, "&Custom zoom..."),
                             Sep(), Cmd(32775, "400% (1:2500)"), Cmd(32776, "200% (1:5000)"),
                             Cmd(32777, "133% (1:7500)"), Cmd(32778, "100% (1:10000)"),
                             Cmd(32779, "67% (1:15000)"), Cmd(32780, "40% (1:25000)"),
                             Cmd(32781, "20% (1:50000)")}),
             Popup("&Grid", {Cmd(kGridNone, "&None"), Cmd(32796, "&Major grid lines"),
                             Cmd(32797, "M&inor grid lines"),
                             Cmd(kGridKm, "Grid lines at &kms...")}),
             Cmd(kGridLabels, "Grid &Labels..."), Cmd(kDistanceAngle, "&Distance and Angle"),
             Cmd(kSeparation, "S&eparation..."), Sep(), Cmd(kShowBackground, "&Background Map"),
             Cmd(kShowTurbines, "&Turbines"), Cmd(kShowAnemometers, "&Anemometers"),
             Cmd(kShowHouses, "&Houses"), Cmd(kShowFeatures, "&Features"),
             Cmd(kShowTextBoxes, "Te&xt Boxes"), Cmd(kShowNumbers, "&Numbers"),
             Cmd(kShowBoundaries, "&Optimisation Boundaries"), Cmd(kShowViewpoints, "&Viewpoints"),
             Cmd(kShowLocators, "Photo&montage Locators"),
             Cmd(kShowTarget, "Landscape V&iew Target"), Sep(),
             Cmd(kHouseNoise, "House Noise Levels..."), Sep(),
             Cmd(kViewProjectData, "&Project Data..."), Cmd(kLayoutData, "La&yout Data..."), Sep(),
             Cmd(kMapScales, "Map &Scales"), Cmd(kAlwaysOnTop, "Al&ways on Top"), Sep(),
             Cmd(kToolbarGeneral, "Toolbar (&utilities)"), Cmd(kToolbarTools, "Toolbar (tools)"),
             Cmd(kToolbarContours, "Toolbar (&contours)"), Cmd(kStatusBar, "Status Ba&r")}),
      Popup("&Contours",
            {Cmd(32825, "&Height Contours..."), Cmd(32830, "&Noise Contours..."), Sep(),
             Cmd(kOpenGridFile, "Open &Grid File..."), Cmd(kCloseGridFile, "C&lose Grid File"),
             Cmd(kSelectGridPlane, "Select Grid &Plane..."),
             Cmd(kGridFileContours, "Grid &File Contours..."),
             Cmd(kToggleGridContours, "Show Grid File Contours"), Sep(),
             Cmd(kOpenContourFile, "Open &Contour File..."),
             Cmd(kCloseContourFile, "Close Con&tour File"),
             Cmd(kContourFileContours, "Contour File C&ontours..."),
             Cmd(kToggleContourContours, "Show Contour File Contours")}),
      Popup("&Tools", {Sep()}),
      Popup("&Wind Distribution",
            {Popup("&New",
                   {Cmd(kNewDistribution, "&Distribution File"), Cmd(kNewStepFile, "&Step File")}),
             Popup("&Open", {Cmd(kOpenDistribution, "&Distribution File"),
                             Cmd(kOpenStepFile, "&Step File")}),
             Sep(), Cmd(kEditDistribution, "&Edit..."), Cmd(kViewDistribution, "&View...")}),
      Popup("&Options", {Cmd(kNewMapRegion, "&New Map Region..."),
                         Cmd(kSelectMapRegion, "&Select Map Region..."),
                         Cmd(kSelectBackgroundMap, "Select &Background Map..."), Sep(),
                         Cmd(kProjectFolders, "&Default Folders..."),
                         Cmd(kProjectCheck, "Project &Check Settings...", "Ctrl+E"),
                         Cmd(kMapTiling, "Map &Tiling...", "Ctrl+M"), Sep(),
                         Cmd(kColourSettings, "C&olours..."), Cmd(kActiveScroll, "&Active Scroll"), Sep(),
                         Cmd(kProcessInformation, "&Process Information...")}),
      Popup("&Help", {Cmd(kHelpTopics, "&Help Topics"), Sep(), Cmd(kAbout, "&About Quorvane...")}),
  };
}

// The result points into the caller's menu, so it lasts only while that menu exists and its item
// lists are unchanged; do not keep a result found in a temporary LoadMainMenu(). Commands such as
// kGoTo and kAddLine have no entry in the main menu and give null there.
const CMenuItem* FindMenuItem(const CMenuBar& menu, int32_t id) { return FindIn(menu, id); }

// The texts are string literals, so the caller may keep the pointer and must not free it. Null is
// the usual answer, and callers have to test for it before splitting at the line break.
const char* CommandPrompt(int32_t id) {
  using namespace designer_cmd;
  switch (id) {
    // A tool identifier, between kFirstTool and kLastTool; LoadMainMenu has no entry for it.
    case 905: return "Calculate the site noise levels\nNoise";
    case kNewDistribution: return "Create a new wind distribution file\nNew wind distribution file";
    case kNewStepFile: return "Create a new wind step file\nNew wind step file";
    case kOpenDistribution: return "Open an existing wind distribution file\nOpen wind distribution file";
    case kOpenStepFile: return "Open an existing wind step file\nOpen wind step file";
    case kEditDistribution: return "Edit active wind file data\nEdit data";
    case kViewDistribution: return "View wind file data\nView data";
    default: return nullptr;
  }
}
