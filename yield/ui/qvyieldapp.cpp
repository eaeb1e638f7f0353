/*
 * Owns the main frame and steers the program from start-up to exit. ProcessShellCommand creates
 * the frame, and with it the document and view, so the accessors answer null before that and again
 * after CloseWindows.
 */
#include "yield/ui/qvyieldapp.h"

#include "yield/ui/qvyieldframe.h"
#include "yield/ui/qvyieldr5doc.h"
#include "yield/ui/qvyieldview.h"

#include <QMainWindow>

CQVYieldApp::CQVYieldApp() : CQvToolApp(kYieldProgram) {}

// The frame refers back to this application and its project, so it is released while both still
// exist.
CQVYieldApp::~CQVYieldApp() { m_pMainFrame.reset(); }

CQVYieldR5Doc* CQVYieldApp::GetDocument() const {
  return m_pMainFrame ? &m_pMainFrame->GetDocument() : nullptr;
}

QWidget* CQVYieldApp::GetMainWindow() const {
  return m_pMainFrame ? m_pMainFrame->Window() : nullptr;
}

bool CQVYieldApp::ProcessShellCommand() {
  m_pMainFrame = std::make_unique<CQVYieldFrame>(*this, GetProject());
  // The first new-document request: the run data for the program's life, no run.
  if (!GetDocument()->HasRunData() && !GetDocument()->OnNewDocument()) return false;
  m_pMainFrame->Show(IsQuickTour());
  m_pMainFrame->GetView().OnInitialUpdate();
  m_pMainFrame->UpdateTitle();
  return true;
}

bool CQVYieldApp::OpenDocumentFile(const std::string& path) {
  CQVYieldR5Doc* doc = GetDocument();
  // Asked before anything is read, so a refusal leaves the open run in place.
  if (!doc || !doc->SaveModified()) return false;
  const bool ok = doc->OnOpenDocument(path);
  // Title and commands are refreshed even if the open failed.
  m_pMainFrame->UpdateTitle();
  m_pMainFrame->UpdateCommandUI();
  return ok;
}

void CQVYieldApp::CloseWindows() { m_pMainFrame.reset(); }

int RunEnergyYieldProgram(int argc, char** argv) {
  return RunToolProgram(argc, argv, kYieldProgram, [] { return std::make_unique<CQVYieldApp>(); });
}
