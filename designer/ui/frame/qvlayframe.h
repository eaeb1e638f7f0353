#pragma once
// The designer's main window: the frame of the layout document and view, holding what is
// not tied to a layout: the project document, the wind-distribution document, the tool
// list with the Tools menu and toolbar, the status bar and the two ruler bars. It refuses
// to close, or to change the project, while tools run.
#include "designer/mainmenu.h"
#include "designer/toollist.h"
#include "designer/ui/wind/qvrosedoc.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace qvdlg {
class CQVMapArchiveDlg;
class CQVProjectCheckDlg;
}  // namespace qvdlg

class CNoiseCalcSheet;
class CQVLayR5Doc;
class CQVLayView;
class CQVProjDoc;
class CRulerBar;
class QAction;
class QMainWindow;
class QToolBar;

namespace plat {
class FrameWindow;
}

class CQVLayFrame {
 public:
  static constexpr const char* kTitle = "Quorvane Designer";

  // Creates the hidden window with its bars, the menu of the document template and the
  // project document.
  CQVLayFrame();
  ~CQVLayFrame();
  CQVLayFrame(const CQVLayFrame&) = delete;
  CQVLayFrame& operator=(const CQVLayFrame&) = delete;

  // The Tools menu and toolbar from the program folder's TOOLS.TXT; starts the quick tour
  // when the file names it.
  bool CreateMenu(const std::string& programFolder);
  // The first showing places the window on the left two thirds of the screen.
  void ActivateFrame();
  void PlaceForQuickTour();

  // File > Open Project... (empty path: chosen from the Data folder). The project's open
  // flag; false when refused or when the open project could not be closed.
  bool OpenProject(const std::string& path);
  void OnNewProject();
  void OnCloseProject();
  void OnProcessInformation();
  void OnToolCommand(int32_t id);
  // Options > Project Check Settings... and Options > Map Tiling... (refused while tools
  // run).
  void OnProjectCheckSettings();
  void OnMapTiling();
  // The close request: tools, "Exit Quorvane", the project; false keeps the window.
  bool OnClose();

  // Runs a menu command as the menu would (disabled commands do nothing).
  void RunCommand(int32_t id);
  bool IsCommandEnabled(int32_t id);
  bool IsCommandChecked(int32_t id);
  // The enabled and checked states of every menu item, as before a menu opens.
  void UpdateCommandUI();

  QMainWindow* Window() const;
  plat::FrameWindow& Frame() const { return *m_pFrame; }
  CQVProjDoc& GetProjDoc() const { return *m_pProjDoc; }
  CQVLayR5Doc& GetLayoutDoc() const;
  CQVLayView& GetLayoutView() const;
  CQVRoseDoc& GetRoseDoc() { return m_roseDoc; }
  CToolList& GetToolList() { return m_toolList; }
  CRulerBar* GetHorzRuler() const { return m_pHorzRuler; }
  CRulerBar* GetVertRuler() const { return m_pVertRuler; }
  QAction* GetAction(int32_t id) const;
  // The menu in use: the template's, or the one TOOLS.TXT built.
  const CMenuBar& GetMenu() const { return m_menu; }
  bool IsProjectOpen() const;

  // Tools > Noise: the noise calculation sheet over the open layout; after OK the
  // profile's noise defaults, the result grid ("NOI1" in Noise\Results) and the noise
  // contours. Stops when the Noise folders cannot be made.
  void OnNoiseTool();
  // Wind Distribution: each command first makes sure of the project's WindData folders.
  bool EnsureWindDataFolders();
  void OnNewDistributionFile();
  void OnNewStepFile();
  void OnOpenDistributionFile();
  void OnOpenStepFile();
  void OnEditDistribution();
  void OnViewDistribution();

  // What the Tools command 905 runs: OnNoiseTool.
  std::function<void()> m_noiseCommand;
  // Runs the noise sheet modally; true after OK. Tests answer it here.
  std::function<bool(CNoiseCalcSheet&)> m_runNoiseSheet;
  // Set when the frame is made; the first use of the Noise tool takes the profile's
  // noise defaults.
  int32_t m_bNoiseDefaultsPending = 1;
  // The run file last accepted with OK.
  std::string m_strNoiseRunPath;
  // The two settings dialogs, run modally; true after OK. Tests answer them here.
  std::function<bool(qvdlg::CQVProjectCheckDlg&)> m_runProjectCheckDialog;
  std::function<bool(qvdlg::CQVMapArchiveDlg&)> m_runMapTilingDialog;

 private:
  void BuildMenu(const CMenuBar& menu);
  void AddCommands();
  // The project data commands and the keys of those without a menu item.
  void AddProjectDataCommands();
  void AddAccelerators();
  // After a change of the region or the map: the site map rebuilt, the project saved.
  void RebuildAndSave();
  void OpenProjectBackground();
  void AddToolsToolBar();
  void FillGeneralBar();
  void AddViewButtons();
  // The stop of Close Project: false when the layout, the wind distribution or the
  // project stayed open.
  bool CloseProjectIfOpen();

  std::unique_ptr<plat::FrameWindow> m_pFrame;
  std::unique_ptr<CQVProjDoc> m_pProjDoc;
  CQVRoseDoc m_roseDoc;
  CToolList m_toolList;
  CMenuBar m_menu;
  std::map<int32_t, QAction*> m_actions;
  std::map<int32_t, QAction*> m_accelerators;
  std::map<int32_t, QAction*> m_viewButtons;
  std::map<int32_t, std::function<void()>> m_handlers;
  CRulerBar* m_pHorzRuler = nullptr;
  CRulerBar* m_pVertRuler = nullptr;
  QToolBar* m_pGeneralBar = nullptr;
  QToolBar* m_pToolsBar = nullptr;
  QToolBar* m_pContoursBar = nullptr;
  QToolBar* m_pVertHolder = nullptr;
  bool m_bFirstShowing = true;
  bool m_bAlwaysOnTop = false;
  bool m_bToolsShown = true;
  bool m_bContoursShown = true;
  bool m_bCalcTools = false;
  bool m_bVisualTools = false;
};
