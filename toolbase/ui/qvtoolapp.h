#pragma once
// The application object of a tool program: its start-up from the command line on
// (automation starts refused, the quick-tour flag, the page set-up sheet, then the
// shared steps of CQvToolBase and the program's first document), the application
// commands (File > Open, Page Setup, About, help) and its exit. A program derives, gives
// its record and makes its windows in ProcessShellCommand.
#include "toolbase/qvtoolbase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
namespace qvdlg {
class CPageSetupSheet;
}

class CQvToolApp : public CQvToolBase {
 public:
  explicit CQvToolApp(const ToolProgram& program);
  ~CQvToolApp() override;

  // args are the command line without the program. False ends the program after the
  // failing step's message.
  bool InitInstance(const std::vector<std::string>& args);
  // Closes the program's windows, then writes the page set-up values. The exit code.
  int ExitInstance();

  // Set when the command line contains "QUICKTOUR.RUN" anywhere in a word; a file named
  // there is never opened.
  bool IsQuickTour() const { return m_bQuickTour; }
  void CreatePageSetup();
  qvdlg::CPageSetupSheet* GetPageSetupSheet() const { return m_pPageSetup.get(); }

  // File > Open: the program's file choice from the module folder (the working folder
  // for programs without one), then OpenDocumentFile; back to the project folder after.
  void OnFileOpen();
  // Opens a file as the program's document (OpenDocumentFile), once what a killed save of
  // it left beside it is gone; every way of opening one comes here.
  bool OpenFile(const std::string& path);
  // File > Page Setup: the page set-up sheet, then the printer set-up.
  void OnFilePageSetup();
  // File > Print Setup: the printer set-up alone, as the class library's own command.
  void OnFilePrintSetup();
  void OnAppAbout();
  // The about box's text; a program adds what it measured at start-up.
  virtual std::string GetAboutText() const;
  // A context number opens that topic of the help file; 0 its contents.
  void WinHelp(int context = 0);

  // With a wait cursor.
  void GetDesignerPaths() override;
  bool RefreshProject() override;

  // The window raised and watched by the program's loop; null before start-up ends.
  virtual QWidget* GetMainWindow() const { return nullptr; }

 protected:
  // The program's windows and its first, empty document. False ends start-up.
  virtual bool ProcessShellCommand() { return true; }
  // Asked before File > Open shows its choice; false puts the open off (a program that
  // must first stop what runs asks for it again itself).
  virtual bool BeforeFileOpen() { return true; }
  // Opens the file chosen with File > Open as the program's document.
  virtual bool OpenDocumentFile(const std::string& path) { return false; }
  // Closes the program's windows before the settings are written.
  virtual void CloseWindows() {}

 private:
  bool m_bQuickTour = false;
  std::unique_ptr<qvdlg::CPageSetupSheet> m_pPageSetup;
};

// The tool program's life as a process: the platform's application without the
// single-instance rule, the start-up, the message loop and the exit. The scripted-run
// settings (platform/ui/scripted/scriptedrun.h) serve tests as for the designer; QV_OPEN_DOCUMENT
// opens through File > Open (57601). The exit code: 0 after a normal run, 1 when
// start-up ended early, 3 when a script could not be followed.
int RunToolProgram(int argc, char** argv, const ToolProgram& program,
                   const std::function<std::unique_ptr<CQvToolApp>()>& makeApp);
