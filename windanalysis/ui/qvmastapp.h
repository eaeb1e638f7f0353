#pragma once
// The wind analysis program's application object on the tool-program base: its main frame
// with the one document, File > Open of wind analysis run files, and the program's life as
// a process.
#include "toolbase/ui/qvtoolapp.h"

#include <memory>

class CQvMastFrame;
class CQvMastR5Doc;

class CQvMastApp : public CQvToolApp {
 public:
  CQvMastApp();
  ~CQvMastApp() override;

  CQvMastFrame* GetMainFrame() const { return m_pMainFrame.get(); }
  // Null before start-up made the frame.
  CQvMastR5Doc* GetDocument() const;
  QWidget* GetMainWindow() const override;

 protected:
  // The frame, its document with no run open, and the window shown.
  bool ProcessShellCommand() override;
  // Unsaved changes are asked about first; Cancel there ends the open.
  bool OpenDocumentFile(const std::string& path) override;
  void CloseWindows() override;

 private:
  std::unique_ptr<CQvMastFrame> m_pMainFrame;
};

// QvMastR5 from main to exit.
int RunWindAnalysisProgram(int argc, char** argv);
