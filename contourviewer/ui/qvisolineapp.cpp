/*
 * Owns the main frame and reaches the document and window through it, so both are null before
 * start-up has built the frame and after the windows are closed.
 */
#include "contourviewer/ui/qvisolineapp.h"

#include "contourviewer/ui/qvisolineframe.h"
#include "contourviewer/ui/qvisoliner5doc.h"
#include "contourviewer/ui/qvisolineview.h"
#include "foundation/ui/colourbtn.h"

#include <QMainWindow>

CQvIsolineApp::CQvIsolineApp() : CQvToolApp(kContourViewerProgram) {}

// reset clears the pointer before deleting the frame, so GetDocument answers null while the frame
// is being destroyed.
CQvIsolineApp::~CQvIsolineApp() { m_pMainFrame.reset(); }

CQvIsolineR5Doc* CQvIsolineApp::GetDocument() const {
  return m_pMainFrame ? &m_pMainFrame->GetDocument() : nullptr;
}

QWidget* CQvIsolineApp::GetMainWindow() const {
  return m_pMainFrame ? m_pMainFrame->Window() : nullptr;
}

bool CQvIsolineApp::ProcessShellCommand() {
  m_pMainFrame = std::make_unique<CQvIsolineFrame>(*this);
  m_pMainFrame->Show(IsQuickTour());
  // The view belongs to the frame, so its initial update can only follow the frame's creation.
  m_pMainFrame->GetView().OnInitialUpdate();
  m_pMainFrame->UpdateTitle();
  return true;
}

bool CQvIsolineApp::OpenDocumentFile(const std::string& path) {
  CQvIsolineR5Doc* doc = GetDocument();
  if (!doc) return false;
  const bool ok = doc->OpenFile(path);
  // Commands and title are refreshed after a failed open as well.
  m_pMainFrame->UpdateCommandUI();
  m_pMainFrame->UpdateTitle();
  return ok;
}

void CQvIsolineApp::CloseWindows() { m_pMainFrame.reset(); }

int RunContourViewerProgram(int argc, char** argv) {
  // The radar template's build: colour buttons painted whole in their colour.
  CColourBtn::SetLook(CColourBtn::Look::WholeFace);
  return RunToolProgram(argc, argv, kContourViewerProgram,
                        [] { return std::make_unique<CQvIsolineApp>(); });
}
