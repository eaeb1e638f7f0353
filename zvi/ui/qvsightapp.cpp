#include "zvi/ui/qvsightapp.h"

#include "zvi/ui/exczmethoddlg.h"
#include "zvi/ui/qvsightframe.h"
#include "zvi/ui/qvsightr5doc.h"
#include "zvi/ui/qvsightview.h"
#include "zvi/zvidata.h"

#include "foundation/errors/logstream.h"
#include "foundation/ui/colourbtn.h"

#include <QMainWindow>

CQvSightApp::CQvSightApp() : CQvToolApp(kZviProgram) {}

CQvSightApp::~CQvSightApp() {
  SetExclusionMethodChooser(nullptr);
  m_pMainFrame.reset();
  RestoreLogStream();
}

CQvSightR5Doc* CQvSightApp::GetDocument() const {
  return m_pMainFrame ? &m_pMainFrame->GetDocument() : nullptr;
}

QWidget* CQvSightApp::GetMainWindow() const {
  return m_pMainFrame ? m_pMainFrame->Window() : nullptr;
}

bool CQvSightApp::ProcessShellCommand() {
  // Older run data asks which exclusion-zone method to keep as it is opened.
  SetExclusionMethodChooser([this](int32_t release) {
    std::unique_ptr<CExcZMethodDlg> dlg;
    if (release == 4)
      dlg = std::make_unique<CExcZRel4Dlg>(GetMainWindow());
    else
      dlg = std::make_unique<CExcZRel5Dlg>(GetMainWindow());
    dlg->DoModal();
    return dlg->m_nChoice;
  });
  m_pMainFrame = std::make_unique<CQvSightFrame>(*this, GetProject());
  m_pMainFrame->Show(IsQuickTour());
  m_pMainFrame->GetView().OnInitialUpdate();
  return true;
}

bool CQvSightApp::OpenDocumentFile(const std::string& path) {
  CQvSightR5Doc* doc = GetDocument();
  if (!doc || !doc->SaveModified()) return false;
  const bool ok = doc->OnOpenDocument(path);
  m_pMainFrame->UpdateTitle();
  return ok;
}

void CQvSightApp::CloseWindows() {
  SetExclusionMethodChooser(nullptr);
  m_pMainFrame.reset();
  // A log left redirected by a run cut short goes back to its first destination.
  RestoreLogStream();
}

int RunZviProgram(int argc, char** argv) {
  // The radar template's build: colour buttons painted whole in their colour.
  CColourBtn::SetLook(CColourBtn::Look::WholeFace);
  return RunToolProgram(argc, argv, kZviProgram, [] { return std::make_unique<CQvSightApp>(); });
}
