#pragma once
// The 3D program's main frame on the tool frame: the document and its view, the File,
// Edit, Tools and Help menus with the run commands enabled only while a run is loaded,
// the title with the document's name after the program's, one toolbar drawn at the
// screen's icon size, the status bar's three indicators, and the window placement and bar
// state kept in the profile. Tools > Terrain Database, offered where the installation has
// it, starts the terrain-database program.
#include "toolbase/ui/qvtoolframe.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CQVProject;
class CVideoBar;
class CViewBar;
class QVViewer;
class CQvSceneApp;
class CQvSceneR5Doc;
class CQvSceneView;
class QAction;
class QMenu;
class QToolBar;
namespace plat {
class BusyGuard;
}

class CQvSceneFrame : public CQvToolFrame {
 public:
  enum : int { idRunData = 32772, idFileInformation = 32825, idFullScreen = 32845, idViewBar = 32846, idVideoBar = 32847, idTerrainDatabase = 32886,
               idTreeGroupManager = 32887 };

  CQvSceneFrame(CQvSceneApp& app, CQVProject& project);
  ~CQvSceneFrame() override;

  // Shown where the profile placed it, with the bars as "DockState" left them, except the
  // video bar, which waits for View > Animation.
  void ShowFrame(bool quickTour);
  CQvSceneR5Doc& GetDocument() const;
  CQvSceneView& GetView() const;
  QToolBar* GetToolBar() const { return m_pToolBar; }
  // Set from a close request until the close completes or is cancelled.
  bool IsClosing() const { return m_bClosing; }
  void UpdateCommandUI();
  // The terrain-database program in the program folder; empty when it has none, and then
  // the Tools menu does not offer it.
  static std::string TerrainDatabaseProgram();
  // Tools > Terrain Database: the program of the program folder, with no arguments; a
  // failed start is said with the program and the reason. False when it did not start.
  bool StartTerrainDatabase();
  static Options SceneOptions();
  // View > Full Screen (and Esc on the view): the window over the whole screen with the
  // bars and the control panel hidden, then back with exactly those that were shown. The
  // pointer goes to the corner on the way in, and on the way out into the window when it
  // lies outside. False when not switched (no run, or entering while a path records).
  bool ToggleFullScreen();
  // View > Viewbar and View > Videobar.
  void ToggleViewBar();
  void ToggleVideoBar();
  bool IsFullScreen() const { return m_bFullScreen; }
  // Where the pointer goes when full screen is left: where it is when inside the window's
  // rectangle (left, top, right, bottom), else its middle a quarter down.
  static std::array<int, 2> PointerAfterFullScreen(const std::array<int, 4>& rect, int x, int y);
  // New, Open, Save, Full Screen, the view's tools, Capture, then Help Topics.
  static const std::vector<int>& ToolBarCommands();
  // The View and Plan commands (sceneviewcommands.cpp).
  void UpdateViewCommandUI();
  void SwitchPlanView();
  // Zoom or distance mode switched (one switches the other off), the line with it.
  void SetDistanceMode(int id);
  // The window written to an image file chosen by the user; true when written.
  bool ScreenCapture();
  // The 3D window's size chosen and the frame fitted round it; true when resized.
  bool ScreenSize();
  void OnDebugLog();
  CVideoBar* GetVideoBar() const { return m_pVideoBar.get(); }
  CViewBar* GetViewBar() const { return m_pViewBar.get(); }
  // The view's controller with the document's animations handed to it; null before a
  // scene is loaded.
  QVViewer* GetViewer() const;
  // The bars after a frame: the player's place and the camera's values.
  void UpdateBars();

 private:
  void AddCommands();
  // File > Animation Files and View > Record Animation (sceneanimation.cpp).
  void AddAnimationCommands(QMenu* file);
  void AddViewCommands();
  // Edit > Forests ... Models: Add, Delete, Properties (sceneeditcommands.cpp).
  void AddEditCommands(QMenu* edit);
  void OnEditAdd(int32_t type);
  void OnEditProperties(int32_t type);
  bool QueryClose();
  // The video bar and the view bar, docked (scenebars wiring in sceneanimation.cpp).
  void AddBars();
  // A frame now, the bars and the window after it.
  void RedrawScene();
  // The selected animation recorded by the render loop with the codec: the video bar shown
  // and marked, the view bar in playback mode; false (the user told) when it cannot start.
  bool StartRecording(const std::string& codec);
  // The render loop's recording has ended (the error text empty at the path's end).
  void RecordingEnded(const std::string& error);
  // While a recording runs a hidden video bar shows as a window of its own beside the
  // view, so that its Stop can end the recording without the bar taking rows from the
  // view whose size the video was opened with; docked and hidden again after it.
  void FloatVideoBar();
  void DockVideoBar();
  bool m_bVideoBarFloated = false;
  // Held while a recording runs, so commands and scripted steps wait for its end.
  std::unique_ptr<plat::BusyGuard> m_pRecording;
  std::unique_ptr<CVideoBar> m_pVideoBar;
  std::unique_ptr<CViewBar> m_pViewBar;

  CQvSceneApp& m_app;
  std::vector<QAction*> m_runActions;
  QAction* m_pTreeGroups = nullptr;
  QAction* m_pPrintSetup = nullptr;
  std::vector<QAction*> m_viewActions;
  QToolBar* m_pToolBar = nullptr;
  bool m_bClosing = false;
  bool m_bFullScreen = false;
  // What full screen hid and the window it replaced.
  struct FullScreenSaved {
    bool control = false, toolBar = false, viewBar = false, videoBar = false, statusBar = false,
         menuBar = false, maximised = false;
    int left = 0, top = 0, width = 0, height = 0;
  } m_saved;
  QAction* m_pFullScreen = nullptr;
  // View > Viewbar and Videobar: a bar shown or hidden, the view bar's choice kept.
  QAction* m_pViewBarCommand = nullptr;
  QAction* m_pVideoBarCommand = nullptr;
  bool m_bViewBarHidden = false;
};
