#pragma once
// The ZVI program's main frame on the tool frame: the document and its view, the File,
// Edit, Run and Help menus with the run commands enabled only while a run is open, two
// status panes and the window placement. While a calculation runs every command but
// Run > Stop Calculation is refused.
#include "toolbase/ui/qvtoolframe.h"

#include <functional>
#include <string>
#include <vector>

class CQVProject;
class CQvSightApp;
class CQvSightR5Doc;
class CQvSightView;
class QAction;

class CQvSightFrame : public CQvToolFrame {
 public:
  CQvSightFrame(CQvSightApp& app, CQVProject& project);
  ~CQvSightFrame() override;

  CQvSightR5Doc& GetDocument() const;
  CQvSightView& GetView() const;
  // Enables the run commands by the document's run-open flag, Stop while a run is in
  // progress.
  void UpdateCommandUI();
  void UpdateTitle();
  // The frame's options shared with the radar program's: caption, two panes, the quick
  // tour's placement, and closing refused during a calculation.
  static Options SightOptions();
  // Files dropped on the window open as runs, the first one only (one run at a time).
  bool OnDropFiles(const std::vector<std::string>& paths);
  // Print: the page set-up's values into the view and its header and footer fields
  // filled, then the job (into a PDF when a path is given). The pages printed, or -1.
  int OnFilePrint(const std::string& pdfPath = {});
  void PreparePrint();
  // The action of a map command's menu text ("&Legend"), for tests; null when none.
  QAction* FindMapCommand(const std::string& text) const;

 private:
  void AddCommands();
  // The map view's commands: printing and export, zone editing, the display switches,
  // zooms, tools and the background map.
  void AddMapCommands();
  struct MapCommand {
    QAction* action;
    std::function<bool()> enabled;
    std::function<bool()> checked;
  };
  std::vector<MapCommand> m_mapCommands;

  CQvSightApp& m_app;
  std::vector<QAction*> m_runActions;
  QAction* m_pStop = nullptr;
  QAction* m_pMapScales = nullptr;
};
