#pragma once
// The grid viewer's main frame on the tool frame: the document and its grid view, the
// File, View and Help menus with the grid commands enabled only while a grid is open, a
// toolbar of the view's modes, the two map-scale rulers and three status panes (scale,
// value read-out, position).
#include "toolbase/ui/qvtoolframe.h"

#include <vector>

class CQvMeshApp;
class CQvMeshGridView;
class CQvMeshR5Doc;
class CRulerBar;
class QAction;
class QToolBar;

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
    ID_VIEW_MAPSCALES = 32790,
    ID_ZOOM_TOOL = 32815,
    ID_DIGITISE = 32801,
    ID_DIGITISED_DATA = 32807,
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

 private:
  void AddCommands();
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
