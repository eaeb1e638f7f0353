#pragma once
// The wind analysis program's main frame on the tool frame: the document and its view, the
// File, Edit, View, Run and Help menus with the run commands enabled only while a run is
// open and the results commands only while results are shown, the title with the run's
// name after the program's, one toolbar drawn at the screen's icon size (with the sector
// buttons of the graphs), the status bar whose progress control follows the analysis, and
// the window placement and bar state kept in the profile.
#include "toolbase/ui/qvrunframe.h"

#include <vector>

class CQVProject;
class CQvMastApp;
class CQvMastR5Doc;
class CQvMastView;
class QToolBar;

class CQvMastFrame : public CQvRunFrame {
 public:
  CQvMastFrame(CQvMastApp& app, CQVProject& project);
  ~CQvMastFrame() override;

  CQvMastR5Doc& GetDocument() const;
  CQvMastView& GetView() const;
  void UpdateCommandUI() override;
  QToolBar* GetToolBar() const { return m_pToolBar; }
  static Options MastOptions();
  // New, Open, Save | Print | First, Previous, Next, Last sector | Help Topics.
  static const std::vector<int>& ToolBarCommands();

 private:
  void AddCommands();
  void ConnectEngine();

  CQvMastApp& m_app;
  QToolBar* m_pToolBar = nullptr;
};
