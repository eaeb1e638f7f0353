#pragma once
// The photomontage program's main frame on the run frame: the photomontage view above the
// viewpoint pane in a splitter, the File and Help menus with the run commands enabled only
// while a run is open, the title with the document's name after the program's, one
// toolbar drawn at the screen's icon size and the window placement kept in the profile.
#include "toolbase/ui/qvrunframe.h"

#include <memory>
#include <vector>

class CQVProject;
class CQvMontageApp;
class CQvMontageR5Doc;
class CQvMontageView;
class CViewPointDlg;
class QSplitter;
class QToolBar;

class CQvMontageFrame : public CQvRunFrame {
 public:
  CQvMontageFrame(CQvMontageApp& app, CQVProject& project);
  ~CQvMontageFrame() override;

  CQvMontageR5Doc& GetDocument() const;
  CQvMontageView& GetView() const;
  CViewPointDlg& GetViewPointPane() const { return *m_pPane; }
  QSplitter* GetSplitter() const { return m_pSplitter; }
  QToolBar* GetToolBar() const { return m_pToolBar; }
  // Print waits for the printing of the view.
  void UpdateCommandUI() override;
  // Edit > Run Data: the sheet, then the view takes the run's new photograph, label and
  // turbines.
  void OnEditRunData();
  // Options > Multiple Layouts: the viewpoints file's wind farms, between runs.
  void OnMultipleLayouts();
  static Options MontageOptions();
  // New, Open, Save | Help Topics.
  static const std::vector<int>& ToolBarCommands();

 private:
  void AddCommands();
  // The open run's photograph in the view and its viewpoint in the pane.
  void ShowRun();

  CQvMontageApp& m_app;
  std::unique_ptr<CViewPointDlg> m_pPane;
  QSplitter* m_pSplitter = nullptr;
  QToolBar* m_pToolBar = nullptr;
};
