#pragma once
// The shadow flicker program's main frame on the tool frame: the document and its view,
// the File, Edit, View and Help menus with the run commands enabled only while a run is
// open, the title with the document's name after the program's, one toolbar drawn at the
// screen's icon size, the status bar's four panes with its progress control, and the
// window placement and bar state kept in the profile.
#include "toolbase/ui/qvrunframe.h"

#include <vector>

class CQVProject;
class CQvShadeApp;
class CQvShadeR5Doc;
class CQvShadeView;
class QAction;
class QToolBar;

class CQvShadeFrame : public CQvRunFrame {
 public:
  CQvShadeFrame(CQvShadeApp& app, CQVProject& project);
  ~CQvShadeFrame() override;

  CQvShadeR5Doc& GetDocument() const;
  CQvShadeView& GetView() const;
  QToolBar* GetToolBar() const { return m_pToolBar; }
  // The run commands, and the real-world and minimum-sun-height switches with their checks.
  void UpdateCommandUI() override;
  // The frame's options: caption, four panes, title order and the quick tour's placement.
  static Options ShadeOptions();
  // The toolbar's commands, 0 a separator: New, Open, Save | Print | first, previous, next
  // and last window | Help Topics.
  static const std::vector<int>& ToolBarCommands();

 private:
  void AddCommands();

  CQvShadeApp& m_app;
  QToolBar* m_pToolBar = nullptr;
  QAction* m_pRealWorld = nullptr;
  QAction* m_pBoundary = nullptr;
  QAction* m_pMinSunHeight = nullptr;
  QAction* m_pSunrise = nullptr;
  QAction* m_pXScale = nullptr;
  QAction* m_pYScale = nullptr;
  std::vector<std::pair<QAction*, bool>> m_steps;  // the window steps; true forward
  QAction* m_pGraphTitles = nullptr;
};
