#pragma once
// The optimisation program's main frame on the run-file frame: the document and its view, the
// File, Edit, View, Run and Help menus with their enabling (everything but Stop and
// Continue refused while a calculation runs), the program's title before the run's, the
// toolbar at the screen's icon size, the status bar's progress, and the close refused
// during a calculation. Activating the window takes a change the designer announced.
#include "toolbase/ui/qvrunframe.h"

#include <map>
#include <vector>

class CQVProject;
class CQvPlaceApp;
class CQvPlaceR5Doc;
class CQvPlaceView;
class QAction;
class QToolBar;

class CQvPlaceFrame : public CQvRunFrame {
 public:
  CQvPlaceFrame(CQvPlaceApp& app, CQVProject& project);
  ~CQvPlaceFrame() override;

  CQvPlaceR5Doc& GetDocument() const;
  CQvPlaceView& GetView() const;
  QToolBar* GetToolBar() const { return m_pToolBar; }
  // Enables every command by the document's and the view's state.
  void UpdateCommandUI() override;
  QAction* Action(int id) const;
  // The close query: refused while a calculation runs, else the designer hears 0x30008.
  bool QueryClose();
  static const std::vector<int>& ToolBarCommands();

 private:
  void AddCommands();

  CQvPlaceApp& m_app;
  std::map<int, QAction*> m_actions;
  QToolBar* m_pToolBar = nullptr;
};
