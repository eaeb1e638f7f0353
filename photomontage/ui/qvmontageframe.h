#pragma once
// The photomontage program's main frame on the run frame: the photomontage view above the
// viewpoint pane in a splitter (or the pane to its left, "SPLITWND"/"SplitVert" 1, read at
// start), full-screen mode, the File and Help menus with the run commands enabled only
// while a run is open, the title with the document's name after the program's, one
// toolbar drawn at the screen's icon size and the window placement kept in the profile.
#include "photomontage/ui/qvmontageseams.h"
#include "toolbase/ui/qvrunframe.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CQVProject;
class CQvMontageApp;
class CQvMontageR5Doc;
class CQvMontageView;
class CViewPointDlg;
class QAction;
class QMenu;
class QSplitter;
class QToolBar;

class CQvMontageFrame : public CQvRunFrame {
 public:
  CQvMontageFrame(CQvMontageApp& app, CQVProject& project);
  ~CQvMontageFrame() override;

  CQvMontageR5Doc& GetDocument() const;
  CQvMontageView& GetView() const;
  // The view with the program's page set-up, which its printing and plots read.
  CQvMontageView& ViewWithPageSetup();
  CViewPointDlg& GetViewPointPane() const { return *m_pPane; }
  QSplitter* GetSplitter() const { return m_pSplitter; }
  QToolBar* GetToolBar() const { return m_pToolBar; }
  // The pane beside the view (one row of two columns) rather than under it.
  bool IsSideBySide() const;
  // The pane's share of the splitter's total t (widths side by side, heights one above
  // the other) at d pixels per inch: t / 2 + 1 when t is under the threshold c, else
  // c - 10, with c = d x 555 / 96 side by side and d x 215 / 96 above each other.
  static int PaneExtent(int total, int dpi, bool sideBySide);
  // The document's display-profile hooks on the view: a file's profile applied at a push,
  // the view's settings kept at a save, the start-up wire-frame mode taken after the profile.
  static void ConnectDisplayProfiles(CQvMontageR5Doc& doc, CQvMontageView& view);
  // Each read of the turbine tables asks for the types' geometry while the view renders.
  static void ConnectTurbineGeometry(CQvMontageR5Doc& doc, CQvMontageView& view);
  // View > Rendered Turbines: switched on over outlines that stood for a type without
  // geometry, the tables are read again with the geometry required.
  static void SwitchRenderedTurbines(CQvMontageR5Doc& doc, CQvMontageView& view);
  // The two panes sized to PaneExtent; mode 2 makes one pass. Nothing in full screen or
  // before the first display.
  void AdjustPanes(int mode);
  // View > Full Screen and Esc: the bars hidden, the window over the screen, the view
  // all but one pixel of the splitter and the floating "Full Screen" toolbar.
  void OnViewFullScreen();
  void LeaveFullScreen();
  bool IsFullScreen() const { return m_bFullScreen; }
  QToolBar* GetFullScreenBar() const { return m_pFullScreenBar; }
  // Placed from the profile, or for the quick tour, then the panes sized.
  void ShowFrame(bool quickTour);
  // The commands that need a run, or a viewpoints file between runs.
  void UpdateCommandUI() override;
  // File > Print: the page set-up's values and texts, then one page (into the PDF file
  // without a dialog when one is named). The pages printed, or -1.
  int OnFilePrint(const std::string& pdfPath = {});
  // File > Print Preview: the page as File > Print puts it, in the toolkit's preview.
  void OnFilePrintPreview();
  // File > Export Vector File > HPGL Format (2) and SVG Format (3).
  void OnVectorExport(int32_t kind);
  // The zoom, photo-resolution, active-scroll and smooth-text commands, and their states.
  void AddZoomCommands();
  void UpdateZoomCommandUI();
  // A command's enabling, and its check unless checked is negative.
  void SetCommandState(int id, bool enabled, int checked);
  // Edit > Run Data: the sheet, then the view takes the run's new photograph, label and
  // turbines.
  void OnEditRunData();
  // Options > Multiple Layouts: the viewpoints file's wind farms, between runs.
  void OnMultipleLayouts();
  static Options MontageOptions();
  // The main toolbar's buttons, 0 for a separator.
  static const std::vector<int>& ToolBarCommands();
  // View > Photomontage Data: the open run's data with its listing's export and print.
  void OnViewMontageData();

 private:
  void AddCommands();
  // The view and pane in the splitter as the profile's "SplitVert" asks.
  void CreateClient();
  void FullScreenPanes();
  void OnSplitterResized();
  // The view's display and option commands, their checks and enabling.
  void AddViewCommands();
  void UpdateViewCommandUI();
  // Rendering, refresh and the turbine, schematic, marker, colour, adaptive-grid and
  // ridge-line options, their checks and enabling.
  void AddOptionCommands();
  void UpdateOptionCommandUI();
  // A view command's handler, run guarded, and an action made checkable.
  std::function<void()> OnView(void (CQvMontageView::*handler)());
  static QAction* Checkable(QAction* action);
  // Wire Frame > None, Transparent Wire Frame, Label, Locators, Active Scroll, Photograph
  // Reprojection, Open Map Region, the render and curvature keys and the bars' switches.
  void AddDisplayCommands(QMenu* wireMenu);
  void UpdateDisplayCommandUI();
  // Options > Open Map Region: the project's height grids to choose from; the chosen one
  // becomes the site grid and the view loads it.
  void OnOpenMapRegion();
  // View > Toolbar and View > Status Bar.
  void ToggleBar(QWidget* bar);
  // The open run's photograph in the view and its viewpoint in the pane.
  void ShowRun();
  // View > Viewpoint Data: the viewpoint list of the set in use.
  void OnViewpointList();
  // File > Append Viewpoints File (between runs) and File > Append Locators (a run open).
  void OnAppendViewpoints();
  void OnAppendLocators();
  void AfterAppend();
  // File > New Viewpoints File: the group question, the new-file dialog, the new set.
  void OnNewViewpointsFile();
  // File > Open Viewpoints File: the index of the module folder's viewpoints files.
  void OnOpenViewpointsFile();
  // The index of the module folder's viewpoints files; the chosen path or empty.
  std::string ChooseViewpointsFile();
  // Options > Profile: load, store or edit the display profiles.
  void OnProfile(int32_t mode);
  // Edit > Copy Wind Farms: from the open run into other run and viewpoint files.
  void OnCopyWindFarms();
  // Edit > Main Wind Farm Label: the first wind farm's label of the set in use.
  void OnMainFarmLabel();

  CQvMontageApp& m_app;
  std::unique_ptr<CViewPointDlg> m_pPane;
  std::unique_ptr<IQvMontageViewDialogs> m_pViewDialogs;
  QSplitter* m_pSplitter = nullptr;
  QToolBar* m_pToolBar = nullptr;
  QToolBar* m_pFullScreenBar = nullptr;
  bool m_bSetUpPending = true;
  bool m_bFullScreen = false;
  bool m_bToolBarWasShown = true, m_bStatusBarWasShown = true;
  QByteArray m_SavedPlacement;
};
