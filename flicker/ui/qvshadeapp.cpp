/*
 * Ties the program's life to one main frame, which holds the single document. Start-up builds the
 * frame before anything asks for the document, and both accessors return null while there is no
 * frame.
 */
#include "flicker/ui/qvshadeapp.h"

#include "flicker/ui/qvshadeframe.h"
#include "flicker/ui/qvshader5doc.h"
#include "flicker/ui/qvshadeview.h"

#include <QMainWindow>

CQvShadeApp::CQvShadeApp() : CQvToolApp(kFlickerProgram) {}

// The frame was built with a reference to this object, so it is destroyed here while the
// application is still whole.
CQvShadeApp::~CQvShadeApp() { m_pMainFrame.reset(); }

CQvShadeR5Doc* CQvShadeApp::GetDocument() const {
  return m_pMainFrame ? &m_pMainFrame->GetDocument() : nullptr;
}

QWidget* CQvShadeApp::GetMainWindow() const {
  return m_pMainFrame ? m_pMainFrame->Window() : nullptr;
}

bool CQvShadeApp::ProcessShellCommand() {
  m_pMainFrame = std::make_unique<CQvShadeFrame>(*this, GetProject());
  // The first new-document request: the run data for the program's life, no run.
  if (!GetDocument()->HasRunData() && !GetDocument()->OnNewDocument()) return false;
  m_pMainFrame->Show(IsQuickTour());
  m_pMainFrame->GetView().OnInitialUpdate();
  m_pMainFrame->UpdateTitle();
  return true;
}

bool CQvShadeApp::OpenDocumentFile(const std::string& path) {
  CQvShadeR5Doc* doc = GetDocument();
  // A refused save leaves the open run as it is. After an attempted open, title and commands are
  // refreshed even if it failed.
  if (!doc || !doc->SaveModified()) return false;
  const bool ok = doc->OnOpenDocument(path);
  m_pMainFrame->UpdateTitle();
  m_pMainFrame->UpdateCommandUI();
  return ok;
}

void CQvShadeApp::CloseWindows() { m_pMainFrame.reset(); }

int RunShadowFlickerProgram(int argc, char** argv) {
  return RunToolProgram(argc, argv, kFlickerProgram, [] { return std::make_unique<CQvShadeApp>(); });
}
