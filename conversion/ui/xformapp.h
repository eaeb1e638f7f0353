#pragma once
// The data conversion program's application object: the tool start-up with only the
// designer's presence tested (no project is read), then the conversion wizard as the
// main window; the program ends when the wizard closes.
#include "toolbase/ui/qvtoolapp.h"

#include <memory>

class CQvXformSheet;

class CQvXformApp : public CQvToolApp {
 public:
  CQvXformApp();
  ~CQvXformApp() override;

  CQvXformSheet* GetSheet() const { return m_pSheet.get(); }
  QWidget* GetMainWindow() const override;

 protected:
  bool ProcessShellCommand() override;
  void CloseWindows() override;

 private:
  std::unique_ptr<CQvXformSheet> m_pSheet;
};

// QvXformR5 from main to exit.
int RunConversionProgram(int argc, char** argv);
