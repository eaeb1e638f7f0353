#pragma once
// The radar program's main frame, the tool programs' frame with four status panes and the
// quick-tour placement: the document and its view, the File, Edit, View, Run and Options
// menus (the run commands enabled only while a run is open, the radar display commands
// only with results), the zoom and display toggles, and the status read-out.
#include "toolbase/ui/qvtoolframe.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CQVProject;
class CQvEchoApp;
class CQvEchoR5Doc;
class CQvEchoView;
class QAction;
class QMenu;

class CQvEchoFrame : public CQvToolFrame {
 public:
  CQvEchoFrame(CQvEchoApp& app, CQVProject& project);
  ~CQvEchoFrame() override;

  CQvEchoR5Doc& GetDocument() const;
  CQvEchoView& GetView() const;
  // Enables the commands by the document's and the view's state, and checks the toggles.
  void UpdateCommandUI();
  void UpdateTitle();
  // Print: the page set-up's values into the view and its header and footer codes filled,
  // then the job (into a PDF when a path is given). The pages printed, or -1.
  int OnFilePrint(const std::string& pdfPath = {});
  void PreparePrint();
  // The action of a menu text ("Radar &Map"), for tests and toolbars; null when none.
  QAction* FindCommand(const std::string& text) const;

 private:
  // Kinds of enabling.
  enum class When {
    Always,
    Run,
    Results,
    RunOrBackground,
    Background,
    BackgroundInColour,
    BackgroundInGrey,
    Calculating
  };
  QAction* Add(QMenu* menu, const std::string& text, When when, std::function<void()> handler,
               std::function<bool()> checked = {}, bool allowedWhileBusy = false);
  void AddCommands();

  struct Command {
    QAction* action;
    When when;
    std::function<bool()> checked;
  };
  CQvEchoApp& m_app;
  std::vector<Command> m_commands;
  std::string m_strTurbineLayout;  // the layout the turbine ceilings listed last
};
