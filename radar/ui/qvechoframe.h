#pragma once
// The radar program's main frame: the document and its view, the File, Edit and Help
// menus with the run commands enabled only while a run is open, the status bar, and the
// window placement (the quick tour places the window itself). The toolbars, rulers and
// the rest of the window come with the radar window.
#include <memory>
#include <string>
#include <vector>

class CQVProject;
class CQvEchoApp;
class CQvEchoR5Doc;
class CQvEchoView;
class QAction;
class QMainWindow;
namespace plat {
class FrameWindow;
}

class CQvEchoFrame {
 public:
  CQvEchoFrame(CQvEchoApp& app, CQVProject& project);
  ~CQvEchoFrame();
  CQvEchoFrame(const CQvEchoFrame&) = delete;
  CQvEchoFrame& operator=(const CQvEchoFrame&) = delete;

  QMainWindow* Window() const;
  plat::FrameWindow& Frame() const { return *m_pFrame; }
  CQvEchoR5Doc& GetDocument() const;
  CQvEchoView& GetView() const;
  // Shows the window: restored from the profile, or placed for the quick tour.
  void Show(bool quickTour);
  // Enables the run commands by the document's run-open flag.
  void UpdateCommandUI();
  void UpdateTitle();

 private:
  void AddCommands();

  CQvEchoApp& m_app;
  std::unique_ptr<plat::FrameWindow> m_pFrame;
  std::vector<QAction*> m_runActions;
  std::string m_strTurbineLayout;  // the layout the turbine ceilings listed last
};
