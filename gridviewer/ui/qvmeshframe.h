#pragma once
// The grid viewer's main frame on the tool frame: the document and its grid view, the
// File, View and Help menus with the grid commands enabled only while a grid is open, a
// toolbar of the view's modes, the two map-scale rulers and three status panes (scale,
// value read-out, position).
#include "toolbase/ui/qvtoolframe.h"

#include <string>
#include <vector>

struct ContourExportJob;

class CQvMeshApp;
class CQvMeshGridView;
class CQvMeshR5Doc;
class CRulerBar;
class QAction;
class QMenu;
class QToolBar;
namespace qvdlg {
class CPageSetupSheet;
}

class CQvMeshFrame : public CQvToolFrame {
 public:
  enum : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE_AS = 57604,
    ID_HEIGHT_MODIFICATION = 32827,
    ID_FILL_MISSING = 32828,
    ID_FILE_SAVE = 57603,
    ID_FILE_INFO = 32825,
    ID_FILE_EXPORT_CONTOURS = 32822,
    ID_VIEW_MAPSCALES = 32790,
    ID_ZOOM_TOOL = 32815,
    ID_DIGITISE = 32801,
    ID_DIGITISED_DATA = 32807,
    ID_ZOOM_FIRST = 32775,  // 400% .. Fit to window, Custom zoom (32783)
    ID_ZOOM_CUSTOM = 32783,
    ID_GRID_NONE = 32785,  // grid marking modes 0 .. 3 (32788)
    ID_GRID_LABELS = 32813,
    ID_PLANE = 32791,
    ID_CONTOURS = 32792,
    ID_ROUGHNESS_CONTOURS = 32820,
    ID_BACKGROUND_MAP = 32797,
    ID_COLOURS = 32793,
    ID_OPEN_BACKGROUND = 32796,
    ID_CLOSE_BACKGROUND = 32795,
    ID_ACTIVE_SCROLL = 32823,
    ID_EXPORT_MAP = 32798,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_PRINT_SETUP = 57606,
  };

  explicit CQvMeshFrame(CQvMeshApp& app);
  ~CQvMeshFrame() override;

  CQvMeshR5Doc& GetDocument() const;
  CQvMeshGridView& GetView() const;
  // Enables and ticks every command by the document's and the view's state.
  void UpdateCommandUI();
  // The command of an id listed above (null for others).
  QAction* Command(int id) const;
  QToolBar* ToolBar() const { return m_pToolBar; }
  CRulerBar* HorzRuler() const { return m_pHorzRuler; }
  CRulerBar* VertRuler() const { return m_pVertRuler; }
  // File Information of the open grid.
  void OnFileInformation();
  // Before printing or a preview: the page set-up's layout into the view, and the texts
  // its header and footer codes stand for (grid path and title while data is loaded,
  // the project's title, the scale). The sheet, made when the program has none yet.
  qvdlg::CPageSetupSheet& PreparePrint();
  // One page; with a PDF path into that file without a dialog. Pages printed, or -1.
  int OnFilePrint(const std::string& pdfPath = {});
  // The preview, with the rulers hidden while it is up (when they are shown).
  void OnFilePrintPreview();
  // Export Contour File: the dialog, then the export of the plane shown; a failure shows
  // why (the writer's error, or where the roughness areas could not be closed).
  void OnFileExportContours();
  // The export of the plane shown as the view holds it: its rows, points, no-data value,
  // scale, levels and map region; roughness when the roughness-change contours are on.
  // False without rows.
  bool MakeExportJob(ContourExportJob& job);
  // Runs the job, pumping; false with the message shown.
  bool RunExport(const ContourExportJob& job);

 private:
  void AddCommands();
  // The View menu's zoom, grid, plane, contour and map commands and the Options menu.
  void AddDisplayCommands(QMenu* view);
  void UpdateDisplayCommandUI();
  // Panes 1 and 2 from "STATUS" "Width" (200 at first) at the screen's scale, written back.
  void ApplyStatusWidths();
  // The toolbar's icons at the icon size, and Print on it.
  void DecorateToolBar();
  // Export Map, Print, Print Preview and Print Setup in the File menu.
  void AddPrintCommands(QMenu* file);
  void UpdatePrintCommandUI();
  void AddToolBars();
  QAction* Register(int id, QAction* action);

  CQvMeshApp& m_app;
  std::vector<QAction*> m_gridActions;
  std::vector<std::pair<int, QAction*>> m_commands;
  QAction* m_pSave = nullptr;
  QToolBar* m_pToolBar = nullptr;
  CRulerBar* m_pHorzRuler = nullptr;
  CRulerBar* m_pVertRuler = nullptr;
};
