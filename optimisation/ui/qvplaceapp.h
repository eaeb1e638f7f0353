#pragma once
// The optimisation program's application object on the tool-program base: the designer's
// project, layout and wind distribution, the energy-yield project defaults required before
// its folders, its main frame with the one document, File > Open of optimisation run files
// and the information codes it sends the designer.
#include "toolbase/ui/qvtoolapp.h"

#include <cstdint>
#include <memory>

class CQvPlaceFrame;
class CQvPlaceR5Doc;

class CQvPlaceApp : public CQvToolApp {
 public:
  CQvPlaceApp();
  ~CQvPlaceApp() override;

  CQvPlaceFrame* GetMainFrame() const { return m_pMainFrame.get(); }
  CQvPlaceR5Doc* GetDocument() const;
  QWidget* GetMainWindow() const override;
  // One information code to the designer's layout, with an empty value.
  void NotifyDesigner(int32_t code);

 protected:
  bool ProcessShellCommand() override;
  bool OpenDocumentFile(const std::string& path) override;
  void CloseWindows() override;

 private:
  std::unique_ptr<CQvPlaceFrame> m_pMainFrame;
};

// QvPlaceR5 from main to exit.
int RunPlaceProgram(int argc, char** argv);
