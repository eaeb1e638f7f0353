#pragma once
// The contour viewer's application object on the tool-program base: it needs the
// designer but no project (the project, when one is open, gives the folders and the
// title printed in page headers); its main frame with the one document; File > Open of
// contour files of any readable format; and the program's life as a process.
#include "toolbase/ui/qvtoolapp.h"

#include <memory>

class CQvIsolineFrame;
class CQvIsolineR5Doc;

class CQvIsolineApp : public CQvToolApp {
 public:
  CQvIsolineApp();
  ~CQvIsolineApp() override;

  CQvIsolineFrame* GetMainFrame() const { return m_pMainFrame.get(); }
  CQvIsolineR5Doc* GetDocument() const;  // null before start-up made the frame
  QWidget* GetMainWindow() const override;

 protected:
  // The frame with its first, empty document, shown where the profile placed it.
  bool ProcessShellCommand() override;
  // The save question first; the view reads the file and reports why it could not.
  bool OpenDocumentFile(const std::string& path) override;
  void CloseWindows() override;

 private:
  std::unique_ptr<CQvIsolineFrame> m_pMainFrame;
};

// QvIsolineR5 from main to exit.
int RunContourViewerProgram(int argc, char** argv);
