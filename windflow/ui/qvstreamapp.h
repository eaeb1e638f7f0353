#pragma once
// The wind-flow program's application object on the tool-program base: its main frame
// with the one document, File > Open of wind-flow run files, and the program's life as a
// process.
#include "toolbase/ui/qvtoolapp.h"

#include <memory>

class CQvStreamFrame;
class CQvStreamR5Doc;

class CQvStreamApp : public CQvToolApp {
 public:
  CQvStreamApp();
  ~CQvStreamApp() override;

  CQvStreamFrame* GetMainFrame() const { return m_pMainFrame.get(); }
  // Null before start-up made the frame.
  CQvStreamR5Doc* GetDocument() const;
  QWidget* GetMainWindow() const override;

 protected:
  // The frame, its document with no run open, and the window shown, taking dropped files.
  bool ProcessShellCommand() override;
  // Unsaved changes are asked about first.
  bool OpenDocumentFile(const std::string& path) override;
  void CloseWindows() override;

 private:
  std::unique_ptr<CQvStreamFrame> m_pMainFrame;
};

// QvStreamR5 from main to exit.
int RunWindFlowProgram(int argc, char** argv);
