/*
 * Starts the radar program, builds its single main frame and routes File > Open to the frame's
 * document. The frame does not exist until ProcessShellCommand runs, so the accessors answer null
 * until then and again after CloseWindows.
 */
#include "radar/ui/qvechoapp.h"

#include "radar/ui/qvechoframe.h"
#include "radar/ui/qvechor5doc.h"
#include "radar/ui/qvechoview.h"
#include "foundation/ui/colourbtn.h"

#include <QMainWindow>

CQvEchoApp::CQvEchoApp() : CQvToolApp(kRadarProgram) {}

CQvEchoApp::~CQvEchoApp() { m_pMainFrame.reset(); }

CQvEchoR5Doc* CQvEchoApp::GetDocument() const {
  return m_pMainFrame ? &m_pMainFrame->GetDocument() : nullptr;
}

QWidget* CQvEchoApp::GetMainWindow() const {
  return m_pMainFrame ? m_pMainFrame->Window() : nullptr;
}

bool CQvEchoApp::ProcessShellCommand() {
  m_pMainFrame = std::make_unique<CQvEchoFrame>(*this, GetProject());
  m_pMainFrame->Show(IsQuickTour());
  m_pMainFrame->GetView().OnInitialUpdate();
  return true;
}

// Answers false before the frame exists or when SaveModified does, and nothing is opened then. The
// title is refreshed even after a failed open.
bool CQvEchoApp::OpenDocumentFile(const std::string& path) {
  CQvEchoR5Doc* doc = GetDocument();
  if (!doc || !doc->SaveModified()) return false;
  const bool ok = doc->OnOpenDocument(path);
  m_pMainFrame->UpdateTitle();
  return ok;
}

void CQvEchoApp::CloseWindows() { m_pMainFrame.reset(); }

int RunRadarProgram(int argc, char** argv) {
  // The radar template's build: colour buttons painted whole in their colour.
  CColourBtn::SetLook(CColourBtn::Look::WholeFace);
  return RunToolProgram(argc, argv, kRadarProgram, [] { return std::make_unique<CQvEchoApp>(); });
}
