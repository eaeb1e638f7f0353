/*
 * Builds the File menu of a run program and keeps its commands in step with the document. Handlers
 * are wrapped before they are attached: Guarded refuses them while the program is busy, and After
 * refreshes the title and the enabling once they have run. Commands that need an open run are
 * collected in m_runActions, which UpdateCommandUI enables or disables together.
 */
#include "toolbase/ui/qvrunframe.h"

#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "toolbase/ui/qvrundoc.h"
#include "toolbase/ui/qvtoolapp.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>

// The cast is unchecked: the frame's document must exist and be a CQvRunDoc.
CQvRunDoc& CQvRunFrame::RunDocument() const { return *static_cast<CQvRunDoc*>(Document()); }

void CQvRunFrame::UpdateCommandUI() {
  const bool open = RunDocument().IsRunOpen();
  for (QAction* a : m_runActions) a->setEnabled(open);
}

std::function<void()> CQvRunFrame::Guarded(std::function<void()> handler) {
  // The busy check is made at each trigger, not when the menu is built.
  return [handler = std::move(handler)] {
    if (!plat::RefuseWhileBusy()) handler();
  };
}

std::function<void()> CQvRunFrame::After(std::function<void()> handler) {
  // The refresh runs whatever the handler did, cancelled or not. The frame is captured by pointer
  // and has to outlive the action.
  return [this, handler = std::move(handler)] {
    handler();
    UpdateTitle();
    UpdateCommandUI();
  };
}

QAction* CQvRunFrame::Command(QAction* action, int id) {
  plat::SetCommandId(action, id);
  return action;
}

QAction* CQvRunFrame::RunCommand(QAction* action, int id) {
  m_runActions.push_back(action);
  return Command(action, id);
}

QMenu* CQvRunFrame::AddRunFileMenu(CQvToolApp& app, std::function<void()> print, int pageSetupId,
                                   const char* pageSetupText, std::function<void()> preview) {
  plat::FrameWindow& f = Frame();
  QMenu* file = f.Menu("&File");
  const std::string& name = GetOptions().runFileName;
  // With the name "radar" the items read "New radar..." and "Close radar"; with an empty name
  // "New" and "Close", while Open keeps its dots.
  const std::string named = name.empty() ? std::string() : " " + name;
  const std::string dots = name.empty() ? std::string() : "...";
  Command(f.AddCommand(file, "&New" + named + dots + "\tCtrl+N",
                       Guarded(After([this] { RunDocument().OnNewDocument(); }))),
          57600)
      ->setShortcut(QKeySequence::New);
  Command(f.AddCommand(file, "&Open" + named + "...\tCtrl+O", Guarded(After([&app] { app.OnFileOpen(); }))), 57601)
      ->setShortcut(QKeySequence::Open);
  RunCommand(f.AddCommand(file, "&Close" + named, Guarded(After([this] { RunDocument().OnFileCloseCommand(); }))),
             57602);
  RunCommand(f.AddCommand(file, "&Save" + named + "\tCtrl+S", Guarded(After([this] {
                            CQvRunDoc& doc = RunDocument();
                            doc.OnSaveDocument(doc.GetPathName());
                          }))),
             57603)
      ->setShortcut(QKeySequence::Save);
  RunCommand(f.AddCommand(file, "Save" + named + " &As...", Guarded(After([this] { RunDocument().OnFileSaveAs(); }))),
             57604);
  file->addSeparator();
  RunCommand(f.AddCommand(file, "&File Information...",
                          Guarded(After([this] { RunDocument().OnFileInformation(); }))),
             32771);
  file->addSeparator();
  // Printing opens or closes no run, so After is not needed.
  RunCommand(f.AddCommand(file, "&Print...\tCtrl+P", Guarded(std::move(print))), 57607)
      ->setShortcut(QKeySequence::Print);
  // An empty preview function leaves the item out.
  if (preview) Command(f.AddCommand(file, "Print Pre&view", Guarded(std::move(preview))), 57609);
  const bool printSetup = pageSetupId == kPrintSetupId;
  // The app is held by reference and must outlive the menu; the choice of dialog is fixed here by
  // value.
  Command(f.AddCommand(file, pageSetupText, Guarded([&app, printSetup] {
            if (printSetup)
              app.OnFilePrintSetup();
            else
              app.OnFilePageSetup();
          })),
          pageSetupId);
  file->addSeparator();
  // Exit is not wrapped, so no busy check is made here; the window's own close handling decides.
  Command(f.AddCommand(file, "E&xit", [this] { Window()->close(); }), 57665);
  return file;
}
