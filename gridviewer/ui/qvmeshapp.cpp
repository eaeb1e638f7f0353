/*
 * Ties the grid viewer's frame, view and document to the shared tool program. ProcessShellCommand
 * creates the frame, and the document and window are reached through it, so both accessors give
 * null before that and after CloseWindows.
 */
#include "gridviewer/ui/qvmeshapp.h"

#include "gridviewer/ui/qvmeshframe.h"
#include "gridviewer/ui/qvmeshgridview.h"
#include "gridviewer/ui/qvmeshr5doc.h"
#include "platform/messagebox.h"
#include "foundation/ui/colourbtn.h"

#include <QMainWindow>

CQvMeshApp::CQvMeshApp() : CQvToolApp(kGridViewerProgram) {}

// The frame was given a reference to this object, so it is destroyed first, while the application
// is still whole.
CQvMeshApp::~CQvMeshApp() { m_pMainFrame.reset(); }

CQvMeshR5Doc* CQvMeshApp::GetDocument() const {
  return m_pMainFrame ? &m_pMainFrame->GetDocument() : nullptr;
}

QWidget* CQvMeshApp::GetMainWindow() const {
  return m_pMainFrame ? m_pMainFrame->Window() : nullptr;
}

bool CQvMeshApp::ProcessShellCommand() {
  m_pMainFrame = std::make_unique<CQvMeshFrame>(*this);
  m_pMainFrame->Show(IsQuickTour());
  m_pMainFrame->GetView().OnInitialUpdate();
  return true;
}

bool CQvMeshApp::OpenDocumentFile(const std::string& path) {
  CQvMeshR5Doc* doc = GetDocument();
  if (!doc || !doc->SaveModified()) return false;
  // If the count is still 5 after a failed open, nothing was said and the general message appears;
  // at 6 it is left out.
  const uint64_t said = plat::MessagesShown();
  const bool ok = doc->OnOpenDocument(path);
  // A file refused by the document was said to be what it is; one message is enough.
  if (!ok && plat::MessagesShown() == said) plat::MessageBox("The file is not a grid file");
  m_pMainFrame->UpdateTitle();
  return ok;
}

void CQvMeshApp::CloseWindows() { m_pMainFrame.reset(); }

int RunGridViewerProgram(int argc, char** argv) {
  // The radar template's build: colour buttons painted whole in their colour.
  CColourBtn::SetLook(CColourBtn::Look::WholeFace);
  return RunToolProgram(argc, argv, kGridViewerProgram,
                        [] { return std::make_unique<CQvMeshApp>(); });
}
