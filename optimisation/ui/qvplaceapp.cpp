/*
 * Runs the optimisation tool around one owned main frame, which ProcessShellCommand creates and
 * CloseWindows or the destructor drops. The document belongs to the frame, so outside that span
 * both accessors return null.
 */
#include "optimisation/ui/qvplaceapp.h"

#include "optimisation/ui/qvplaceframe.h"
#include "optimisation/ui/qvplacer5doc.h"
#include "optimisation/ui/qvplaceview.h"

#include <QMainWindow>

CQvPlaceApp::CQvPlaceApp() : CQvToolApp(kPlaceProgram) {}

// Dropped in the body, while this object is still whole, because the closing document calls back
// into NotifyDesigner.
CQvPlaceApp::~CQvPlaceApp() { m_pMainFrame.reset(); }

CQvPlaceR5Doc* CQvPlaceApp::GetDocument() const {
  return m_pMainFrame ? &m_pMainFrame->GetDocument() : nullptr;
}

QWidget* CQvPlaceApp::GetMainWindow() const {
  return m_pMainFrame ? m_pMainFrame->Window() : nullptr;
}

void CQvPlaceApp::NotifyDesigner(int32_t code) {
  GetDesignerLink().SetDocumentInfo(kDesignerLayoutClassId, code);
}

bool CQvPlaceApp::ProcessShellCommand() {
  m_pMainFrame = std::make_unique<CQvPlaceFrame>(*this, GetProject());
  m_pMainFrame->Show(IsQuickTour());
  m_pMainFrame->GetView().OnInitialUpdate();
  m_pMainFrame->UpdateTitle();
  return true;
}

bool CQvPlaceApp::OpenDocumentFile(const std::string& path) {
  CQvPlaceR5Doc* doc = GetDocument();
  // A false SaveModified keeps the present run open; past this point the title and commands are
  // refreshed even when the open fails.
  if (!doc || !doc->SaveModified()) return false;
  const bool ok = doc->OnOpenDocument(path);
  m_pMainFrame->UpdateTitle();
  m_pMainFrame->UpdateCommandUI();
  return ok;
}

void CQvPlaceApp::CloseWindows() { m_pMainFrame.reset(); }

int RunPlaceProgram(int argc, char** argv) {
  return RunToolProgram(argc, argv, kPlaceProgram, [] { return std::make_unique<CQvPlaceApp>(); });
}
