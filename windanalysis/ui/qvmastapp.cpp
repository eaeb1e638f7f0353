/*
 * Ties the program's life to one main frame, through which the document and window are reached.
 * ProcessShellCommand makes the frame, CloseWindows or the destructor drops it, and outside that
 * span the accessors give null. RunWindAnalysisProgram hands the tool program a factory for the
 * application object.
 */
#include "windanalysis/ui/qvmastapp.h"

#include "windanalysis/ui/qvmastframe.h"
#include "windanalysis/ui/qvmastr5doc.h"
#include "windanalysis/ui/qvmastview.h"

#include <QMainWindow>

CQvMastApp::CQvMastApp() : CQvToolApp(kWindAnalysisProgram) {}

CQvMastApp::~CQvMastApp() { m_pMainFrame.reset(); }

CQvMastR5Doc* CQvMastApp::GetDocument() const {
  return m_pMainFrame ? &m_pMainFrame->GetDocument() : nullptr;
}

QWidget* CQvMastApp::GetMainWindow() const {
  return m_pMainFrame ? m_pMainFrame->Window() : nullptr;
}

bool CQvMastApp::ProcessShellCommand() {
  m_pMainFrame = std::make_unique<CQvMastFrame>(*this, GetProject());
  // The first new-document request: the run data for the program's life, no run.
  if (!GetDocument()->HasRunData() && !GetDocument()->OnNewDocument()) return false;
  m_pMainFrame->Show(IsQuickTour());
  m_pMainFrame->GetView().OnInitialUpdate();
  m_pMainFrame->UpdateTitle();
  return true;
}

bool CQvMastApp::OpenDocumentFile(const std::string& path) {
  CQvMastR5Doc* doc = GetDocument();
  if (!doc || !doc->SaveModified()) return false;
  const bool ok = doc->OnOpenDocument(path);
  // Runs after a failed open too, so title and commands match the document as it was left.
  m_pMainFrame->UpdateTitle();
  m_pMainFrame->UpdateCommandUI();
  return ok;
}

void CQvMastApp::CloseWindows() { m_pMainFrame.reset(); }

int RunWindAnalysisProgram(int argc, char** argv) {
  return RunToolProgram(argc, argv, kWindAnalysisProgram, [] { return std::make_unique<CQvMastApp>(); });
}
