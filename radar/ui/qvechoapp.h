#pragma once
// The radar program's application object on the tool-program base: its main frame with
// the one document, File > Open of radar run files, and the program's life as a process.
#include "toolbase/ui/qvtoolapp.h"

#include <memory>

class CQvEchoFrame;
class CQvEchoR5Doc;

class CQvEchoApp : public CQvToolApp {
 public:
  CQvEchoApp();
  ~CQvEchoApp() override;

  CQvEchoFrame* GetMainFrame() const { return m_pMainFrame.get(); }
  // Null before start-up made the frame.
  CQvEchoR5Doc* GetDocument() const;
  QWidget* GetMainWindow() const override;

 protected:
  // The frame, its document with the empty start-up run, and the window shown.
  bool ProcessShellCommand() override;
  // Unsaved changes are asked about first.
  bool OpenDocumentFile(const std::string& path) override;
  void CloseWindows() override;

 private:
  std::unique_ptr<CQvEchoFrame> m_pMainFrame;
};

// QvEchoR5 from main to exit.
int RunRadarProgram(int argc, char** argv);
