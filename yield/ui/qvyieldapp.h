#pragma once
// The energy yield program's application object on the tool-program base: its main frame
// with the one document, File > Open of yield run files, and the program's life as a
// process.
#include "toolbase/ui/qvtoolapp.h"

#include <memory>

class CQVYieldFrame;
class CQVYieldR5Doc;

class CQVYieldApp : public CQvToolApp {
 public:
  CQVYieldApp();
  ~CQVYieldApp() override;

  CQVYieldFrame* GetMainFrame() const { return m_pMainFrame.get(); }
  // Null before start-up made the frame.
  CQVYieldR5Doc* GetDocument() const;
  QWidget* GetMainWindow() const override;

 protected:
  // The frame, its document with no run open, and the window shown.
  bool ProcessShellCommand() override;
  // Unsaved changes are asked about first.
  bool OpenDocumentFile(const std::string& path) override;
  void CloseWindows() override;

 private:
  std::unique_ptr<CQVYieldFrame> m_pMainFrame;
};

// QvGainR5 from main to exit.
int RunEnergyYieldProgram(int argc, char** argv);
