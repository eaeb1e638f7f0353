#pragma once
// The shadow flicker program's application object on the tool-program base: its main
// frame with the one document, File > Open of flicker run files, and the program's life
// as a process.
#include "toolbase/ui/qvtoolapp.h"

#include <memory>

class CQvShadeFrame;
class CQvShadeR5Doc;

class CQvShadeApp : public CQvToolApp {
 public:
  CQvShadeApp();
  ~CQvShadeApp() override;

  CQvShadeFrame* GetMainFrame() const { return m_pMainFrame.get(); }
  // Null before start-up made the frame.
  CQvShadeR5Doc* GetDocument() const;
  QWidget* GetMainWindow() const override;

 protected:
  // The frame, its document with no run open (the module folder's curvature settings
  // checked), and the window shown.
  bool ProcessShellCommand() override;
  // Unsaved changes are asked about first.
  bool OpenDocumentFile(const std::string& path) override;
  void CloseWindows() override;

 private:
  std::unique_ptr<CQvShadeFrame> m_pMainFrame;
};

// QvShadeR5 from main to exit.
int RunShadowFlickerProgram(int argc, char** argv);
