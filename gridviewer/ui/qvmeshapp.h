#pragma once
// The grid viewer's application object on the tool-program base: its main frame with
// the one document, File > Open of grid files, and the program's life as a process.
#include "toolbase/ui/qvtoolapp.h"

#include <memory>

class CQvMeshFrame;
class CQvMeshR5Doc;

class CQvMeshApp : public CQvToolApp {
 public:
  CQvMeshApp();
  ~CQvMeshApp() override;

  CQvMeshFrame* GetMainFrame() const { return m_pMainFrame.get(); }
  CQvMeshR5Doc* GetDocument() const;  // null before start-up made the frame
  QWidget* GetMainWindow() const override;

 protected:
  bool ProcessShellCommand() override;
  // "The file is not a grid file" when it does not open.
  bool OpenDocumentFile(const std::string& path) override;
  void CloseWindows() override;

 private:
  std::unique_ptr<CQvMeshFrame> m_pMainFrame;
};

// QvMeshR5 from main to exit.
int RunGridViewerProgram(int argc, char** argv);
