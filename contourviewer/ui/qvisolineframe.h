#pragma once
// The contour viewer's main frame on the tool frame: the document and its view, the
// File, Edit, View, Options and Help menus and the toolbar, each command enabled by the
// view's modes, the two map-scale rulers and three status panes (scale, level of the
// selected contour, position). Closing is refused while digitising.
#include "toolbase/ui/qvtoolframe.h"

#include <functional>
#include <vector>

class CQvIsolineApp;
class CQvIsolineR5Doc;
class CQvIsolineView;
class CRulerBar;
class QAction;
class QMenu;
class QToolBar;

class CQvIsolineFrame : public CQvToolFrame {
 public:
  enum : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PAGE_SETUP = 57605,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_EDIT_CLEAR = 57632,
    ID_APP_ABOUT = 57664,
    ID_HELP_FINDER = 57667,
    ID_EXPORT_MAP = 32771,
    ID_REORDER = 32772,
    ID_STEP = 32773,
    ID_ZOOM_400 = 32775,  // to 32781 for 20%
    ID_ZOOM_FIT = 32782,
    ID_ZOOM_CUSTOM = 32783,
    ID_GRID_NONE = 32785,  // to 32788 for kilometres
    ID_VIEW_MAPSCALES = 32790,
    ID_VIEW_CONTOURS = 32792,
    ID_VIEW_BACKGROUND = 32793,
    ID_COLOURS = 32794,
    ID_FIRST = 32795,
    ID_LAST = 32796,
    ID_CLOSE_MAP = 32797,
    ID_OPEN_MAP = 32798,
    ID_PREVIOUS = 32799,
    ID_NEXT = 32800,
    ID_DIGITISE = 32801,
    ID_INTERSECTIONS = 32802,
    ID_GRID_LABELS = 32813,
    ID_MAP_REGION = 32814,
    ID_ZOOM_TOOL = 32815,
    ID_ACTIVE_SCROLL = 32820,
    ID_FILE_APPEND = 32824,
    ID_FILE_INFO = 32825,
    ID_DELETE_ALL = 32832,
  };

  explicit CQvIsolineFrame(CQvIsolineApp& app);
  ~CQvIsolineFrame() override;

  CQvIsolineR5Doc& GetDocument() const;
  CQvIsolineView& GetView() const;
  // Enables and ticks every command by the document's and the view's state.
  void UpdateCommandUI();
  // The command of an id (null for others).
  QAction* Command(int id) const;
  // Runs a command as its menu entry would, when it is enabled; false when it is not.
  bool Run(int id);
  QToolBar* ToolBar() const { return m_pToolBar; }
  CRulerBar* HorzRuler() const { return m_pHorzRuler; }
  CRulerBar* VertRuler() const { return m_pVertRuler; }

 private:
  struct Entry {
    int id;
    QAction* action;
    std::function<bool()> enabled;
    std::function<bool()> checked;
  };
  QAction* Add(int id, QMenu* menu, const char* text, std::function<void()> handler,
               std::function<bool()> enabled, std::function<bool()> checked = {});
  void AddCommands();
  void AddToolBars();

  CQvIsolineApp& m_app;
  std::vector<Entry> m_entries;
  QToolBar* m_pToolBar = nullptr;
  CRulerBar* m_pHorzRuler = nullptr;
  CRulerBar* m_pVertRuler = nullptr;
};
