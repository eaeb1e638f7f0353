#include "designer/mainmenu.h"

namespace {

CMenuItem Cmd(int32_t id, const char* text, const char* shortcut = "") {
  CMenuItem m;
  m.id = id;
  m.text = text;
  m.shortcut = shortcut;
  return m;
}

CMenuItem Sep() { return CMenuItem{}; }

CMenuItem Popup(const char* text, std::vector<CMenuItem> items) {
  CMenuItem m;
  m.text = text;
  m.isPopup = true;
  m.items = std::move(items);
  return m;
}

const CMenuItem* FindIn(const std::vector<CMenuItem>& items, int32_t id) {
  for (const CMenuItem& m : items) {
    if (m.isPopup) {
      if (const CMenuItem* f = FindIn(m.items, id)) return f;
    } else if (m.id == id && id != 0) {
      return &m;
    }
  }
  return nullptr;
}

}  // namespace

CMenuBar LoadMainMenu() {
  using namespace designer_cmd;
  return {
      Popup(
          "&File",
          {Cmd(kNewProject, "New &Project..."), Cmd(kOpenProject, "&Open Project..."),
           Cmd(kCloseProject, "&Close Project"), Sep(), Cmd(kNewLayout, "&New Layout...", "Ctrl+N"),
           Cmd(kOpenLayout, "Open &Layout...", "Ctrl+O"),
           Cmd(kSaveLayout, "&Save Layout", "Ctrl+S"), Cmd(kSaveLayoutAs, "Save Layout &As..."),
           Cmd(kAppendLayout, "Appen&d Layout..."), Cmd(kCloseLayout, "Close La&yout"),
           Cmd(kFileInformation, "File &Information..."), Sep(), Cmd(kPrint, "&Print...", "Ctrl+P"),
           Cmd(kPageSetup, "Page Set&up..."), Sep(), Cmd(kExit, "E&xit")}),
      Popup("&Edit", {Cmd(kEditProjectData, "&Project Data..."),
                      Cmd(kEditMapEdges, "&Background Map Edge Locations...")}),
      Popup("&View",
            {Cmd(kViewProjectData, "&Project Data..."), Cmd(kLayoutData, "&Layout Data..."), Sep(),
             Cmd(kMapScales, "Map &Scales"), Cmd(kAlwaysOnTop, "Always on &Top"), Sep(),
             Cmd(kToolbarGeneral, "Toolbar (&utilities)"), Cmd(kToolbarTools, "Toolbar (t&ools)"),
             Cmd(kToolbarContours, "Toolbar (&contours)"), Cmd(kStatusBar, "Status &Bar")}),
      Popup("&Contours",
            {Cmd(32825, "&Height Contours..."), Cmd(32830, "&Noise Contours..."), Sep(),
             Cmd(kOpenGridFile, "Open &Grid File..."), Cmd(kCloseGridFile, "C&lose Grid File"),
             Cmd(kSelectGridPlane, "Select Grid &Plane..."),
             Cmd(kGridFileContours, "Grid &File Contours..."),
             Cmd(kToggleGridContours, "Show Grid File Contours"), Sep(),
             Cmd(kOpenContourFile, "Open &Contour File..."),
             Cmd(kCloseContourFile, "Close Con&tour File"),
             Cmd(kContourFileContours, "Contour File Co&ntours..."),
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
                         Cmd(kProcessInformation, "&Process Information...")}),
      Popup("&Help", {Cmd(kHelpTopics, "&Help Topics"), Sep(), Cmd(kAbout, "&About Quorvane...")}),
  };
}

const CMenuItem* FindMenuItem(const CMenuBar& menu, int32_t id) { return FindIn(menu, id); }
