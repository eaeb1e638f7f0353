#pragma once
// The photomontage program's application object on the tool-program base: its main frame
// with the one document, File > Open of photomontage run files, and the program's life as
// a process.
#include "toolbase/ui/qvtoolapp.h"

#include <functional>
#include <memory>

class CQvMontageFrame;
class CQvMontageR5Doc;

class CQvMontageApp : public CQvToolApp {
 public:
  CQvMontageApp();
  ~CQvMontageApp() override;

  CQvMontageFrame* GetMainFrame() const { return m_pMainFrame.get(); }
  // Null before start-up made the frame.
  CQvMontageR5Doc* GetDocument() const;
  QWidget* GetMainWindow() const override;
  // Asked before File > Open: true when an animation ran and has been asked to stop; the
  // open then follows once the animation's loop has returned.
  void SetAnimationStop(std::function<bool()> stop) { m_AnimationStop = std::move(stop); }

 protected:
  bool ProcessShellCommand() override;
  // Unsaved changes are asked about first.
  bool OpenDocumentFile(const std::string& path) override;
  bool BeforeFileOpen() override;
  void CloseWindows() override;

 private:
  std::unique_ptr<CQvMontageFrame> m_pMainFrame;
  std::function<bool()> m_AnimationStop;
};

// QvMontageR5 from main to exit.
int RunPhotomontageProgram(int argc, char** argv);
