#pragma once
// The energy yield program's main frame on the tool frame: the document and its view, the
// File, Edit, View, Run and Help menus with the run commands enabled only while a run is
// open and the defaults only while none is, the title with the document's name after the
// program's, one toolbar drawn at the screen's icon size, the status bar and the window
// placement and bar state kept in the profile.
#include "toolbase/ui/qvrunframe.h"

#include <vector>

class CQVProject;
class CQVYieldApp;
class CQVYieldR5Doc;
class CQVYieldView;
class QAction;
class QToolBar;

class CQVYieldFrame : public CQvRunFrame {
 public:
  CQVYieldFrame(CQVYieldApp& app, CQVProject& project);
  ~CQVYieldFrame() override;

  CQVYieldR5Doc& GetDocument() const;
  // The defaults are edited only while no run is open.
  void UpdateCommandUI() override;
  CQVYieldView& GetView() const;
  QToolBar* GetToolBar() const { return m_pToolBar; }
  static Options YieldOptions();
  // The toolbar's commands, 0 a separator: New, Open, Save | Print | Calculate Energy
  // Yield | Help Topics.
  static const std::vector<int>& ToolBarCommands();

 private:
  void AddCommands();

  CQVYieldApp& m_app;
  QToolBar* m_pToolBar = nullptr;
  QAction* m_pCalculate = nullptr;
  QAction* m_pStop = nullptr;
  QAction* m_pResults = nullptr;
  QAction* m_pPower = nullptr;
  QAction* m_pTurbulence = nullptr;
  QAction* m_pWind = nullptr;
  QAction* m_pGraphTitles = nullptr;
  QAction* m_pMulti = nullptr;
  QAction* m_pPreview = nullptr;
};
