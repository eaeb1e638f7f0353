#pragma once
// The ZVI program's application object on the tool-program base: its main frame with the
// one document, File > Open of ZVI run files, and the program's life as a process. The
// standard log stream, sent into a timing log during a run, is given back at exit.
#include "toolbase/ui/qvtoolapp.h"

#include <memory>

class CQvSightFrame;
class CQvSightR5Doc;

class CQvSightApp : public CQvToolApp {
 public:
  CQvSightApp();
  ~CQvSightApp() override;

  CQvSightFrame* GetMainFrame() const { return m_pMainFrame.get(); }
  // Null before start-up made the frame.
  CQvSightR5Doc* GetDocument() const;
  QWidget* GetMainWindow() const override;
  // A run file dropped on the main window, opened as File > Open would.
  bool OpenDroppedFile(const std::string& path) { return OpenFile(path); }

 protected:
  // The frame, its document with no run open, and the window shown.
  bool ProcessShellCommand() override;
  // Unsaved changes are asked about first.
  bool OpenDocumentFile(const std::string& path) override;
  void CloseWindows() override;

 private:
  std::unique_ptr<CQvSightFrame> m_pMainFrame;
};

// QvSightR5 from main to exit.
int RunZviProgram(int argc, char** argv);
