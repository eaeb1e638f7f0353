#pragma once
// The main frame of a tool program that shows one run file (CQvRunDoc): the commands that
// need an open run enabled only while one is, commands refused while a calculation runs,
// and the File menu these programs share.
#include "toolbase/ui/qvtoolframe.h"

#include <functional>
#include <vector>

class CQvRunDoc;
class CQvToolApp;
class QAction;
class QMenu;

class CQvRunFrame : public CQvToolFrame {
 public:
  using CQvToolFrame::CQvToolFrame;
  // File > Print Setup and File > Page Setup, as the class library numbers them.
  static constexpr int kPrintSetupId = 57606, kPageSetupId = 57605;

  CQvRunDoc& RunDocument() const;
  // Enables the run commands by the document's run-open flag; a program adds its own.
  virtual void UpdateCommandUI();

 protected:
  // The handler, refused while the program is busy.
  static std::function<void()> Guarded(std::function<void()> handler);
  // The handler, then the title and the commands' enabling brought up to date.
  std::function<void()> After(std::function<void()> handler);
  // A command with its identifier; RunCommand's is enabled only while a run is open.
  static QAction* Command(QAction* action, int id);
  QAction* RunCommand(QAction* action, int id);
  // File: New, Open..., Close, Save, Save As..., File Information..., Print..., Print
  // Preview when the program has one (its enabling is the program's), the set-up command
  // (its identifier and text: 57606 Print Setup, the printer set-up alone; 57605 Page
  // Setup, the page set-up sheet and then the printer set-up), Exit.
  QMenu* AddRunFileMenu(CQvToolApp& app, std::function<void()> print, int pageSetupId,
                        const char* pageSetupText, std::function<void()> preview = {});

 private:
  std::vector<QAction*> m_runActions;
};
