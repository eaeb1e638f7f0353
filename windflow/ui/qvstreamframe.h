#pragma once
// The wind-flow program's main frame on the tool frame: the document and its view, the
// File, Edit, View and Help menus with the run commands enabled only while a run is open,
// the title with the document's name after the program's, one toolbar drawn at the
// screen's icon size, the status bar's three indicators and its progress control, and the
// window placement and bar state kept in the profile.
#include "toolbase/ui/qvrunframe.h"

#include <vector>

class CQVProject;
class CQvStreamApp;
class CQvStreamR5Doc;
class CQvStreamView;
class QAction;
class QToolBar;

class CQvStreamFrame : public CQvRunFrame {
 public:
  CQvStreamFrame(CQvStreamApp& app, CQVProject& project);
  ~CQvStreamFrame() override;

  CQvStreamR5Doc& GetDocument() const;
  CQvStreamView& GetView() const;
  QToolBar* GetToolBar() const { return m_pToolBar; }
  // The frame's options: caption, indicators, title order and the quick tour's placement.
  static Options StreamOptions();
  // The toolbar's commands, 0 the separator: New, Open, Save, Print and Help Topics.
  static const std::vector<int>& ToolBarCommands();
  // The run commands, then Calculate, Stop, Listing, Export, Print and Print Preview by
  // the calculation's and the listing's state.
  void UpdateCommandUI() override;

 private:
  void AddCommands();

  CQvStreamApp& m_app;
  QToolBar* m_pToolBar = nullptr;
  QAction* m_pCalculate = nullptr;
  QAction* m_pStop = nullptr;
  QAction* m_pListing = nullptr;
  QAction* m_pExport = nullptr;
  QAction* m_pGraphs = nullptr;
  QAction* m_pCreateOutput = nullptr;
  QAction* m_pCheckOutput = nullptr;
  QAction* m_pGraphTitles = nullptr;
  QAction* m_pVerticalScale = nullptr;
  QAction* m_pPrint = nullptr;
  QAction* m_pPreview = nullptr;
  QAction* m_pPrintSetup = nullptr;
};
