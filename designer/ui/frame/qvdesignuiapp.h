#pragma once
// The designer's application object with its windows' part: start-up and shutdown, the
// main frame, the page set-up sheet (made on the first load of the settings and kept for
// the program's life) and the opening of the file a command line names.
#include "designer/qvdesignapp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CQVLayFrame;
namespace qvdlg {
class CPageSetupSheet;
}

class CQvDesignUiApp : public CQvDesignApp {
 public:
  CQvDesignUiApp();
  ~CQvDesignUiApp() override;

  void LoadPageSetup() override;
  void SavePageSetup() override;
  qvdlg::CPageSetupSheet* GetPageSetupSheet() const { return m_pPageSetup.get(); }

  // The start-up from the single-instance test on: false ends the program after the
  // failing step's message (the single-instance test itself is the program's, before
  // the application exists). args are the command line without the program; a relative
  // file name is taken from the working folder at the call.
  bool InitInstance(const std::vector<std::string>& args);
  // Closes the main frame and writes PATHS, COLOURS and the page set-up values when the
  // settings were loaded. The exit code.
  int ExitInstance();
  // A project file ("*.QVP", any case) opens the project; any other goes to the layout
  // document. True when something was opened.
  bool OpenDocumentFile(const std::string& path);

  CQVLayFrame* GetMainFrame() const { return m_pMainFrame.get(); }
  // The help file in the program folder (left empty without one), and the help route of
  // the program's dialogs to it (WinHelp).
  void SetHelpFile();
  const std::string& GetHelpFile() const { return m_strHelpFile; }
  // The help entry: a context number opens its topic of the help file, 0 its contents;
  // "HtmlHelp failed to load." without the file.
  void WinHelp(int32_t context = 0);
  // A command-line word that asks for an automation or embedding start.
  static bool IsServerFlag(const std::string& word);

  // 1 shows the splash window with its pause.
  int32_t m_nSplash = 1;

 private:
  void CheckBox(const char* text);

  std::unique_ptr<qvdlg::CPageSetupSheet> m_pPageSetup;
  std::unique_ptr<CQVLayFrame> m_pMainFrame;
  bool m_bStartupChecks = false;
  bool m_bSettingsLoaded = false;
  std::string m_strHelpFile;
};
