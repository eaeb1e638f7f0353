#include "scene3d/ui/qvsceneapp.h"

#include "platform/messagebox.h"
#include "platform/ui/frame/frame.h"
#include "scene3d/ui/qvsceneframe.h"
#include "scene3d/ui/qvscener5doc.h"
#include "scene3d/ui/qvsceneview.h"
#include "scene3d/engine/view/glsupport.h"
#include "scene3d/headless/headlessrenderer.h"
#include "foundation/ui/colourbtn.h"

#include <QEvent>
#include <QMainWindow>

#include <cstdio>

namespace {

// The view answers these; the program itself posts neither.
const int kSetFocusEvent = QEvent::registerEventType();
const int kStartRenderingEvent = QEvent::registerEventType();

}  // namespace

int SceneEventType(const std::string& name) {
  if (name == "WM_OSGSETFOCUS") return kSetFocusEvent;
  if (name == "WM_OSGMFCSTARTRENDERING") return kStartRenderingEvent;
  return 0;
}

CQvSceneApp::CQvSceneApp() : CQvToolApp(kSceneProgram) {}

CQvSceneApp::~CQvSceneApp() { m_pMainFrame.reset(); }

CQvSceneR5Doc* CQvSceneApp::GetDocument() const {
  return m_pMainFrame ? &m_pMainFrame->GetDocument() : nullptr;
}

QWidget* CQvSceneApp::GetMainWindow() const {
  return m_pMainFrame ? m_pMainFrame->Window() : nullptr;
}

bool CQvSceneApp::ProcessShellCommand() {
  // Measured before the view makes a surface of its own: the probe's surface shares the
  // display the view's will use.
  m_fOpenGLVersion = ::GetOpenGLVersion([] { return std::make_unique<HeadlessRenderer>(); });
  m_pMainFrame = std::make_unique<CQvSceneFrame>(*this, GetProject());
  m_pMainFrame->ShowFrame(IsQuickTour());
  m_pMainFrame->GetView().OnInitialUpdate();
  m_pMainFrame->UpdateTitle();
  return true;
}

bool CQvSceneApp::OpenDocumentFile(const std::string& path) {
  CQvSceneR5Doc* doc = GetDocument();
  if (!doc) return false;
  // A file from outside the project is asked about before the open run closes: a cancel
  // keeps it.
  if (!doc->AcceptRunPath(path)) return false;
  if (doc->IsRunLoaded() && !doc->OnFileClose()) return false;
  const bool ok = doc->OpenAcceptedRun(path);
  m_pMainFrame->GetView().OnInitialUpdate();
  m_pMainFrame->UpdateTitle();
  m_pMainFrame->UpdateCommandUI();
  return ok;
}

std::string CQvSceneApp::GetAboutText() const {
  char line[80];
  std::snprintf(line, sizeof line, "OpenGL version used on graphics card = %.3f",
                static_cast<double>(m_fOpenGLVersion));
  return CQvToolApp::GetAboutText() + "\n\n" + line;
}

void CQvSceneApp::CloseWindows() { m_pMainFrame.reset(); }

int RunSceneProgram(int argc, char** argv) {
  // The radar template's build: colour buttons painted whole in their colour.
  CColourBtn::SetLook(CColourBtn::Look::WholeFace);
  return RunToolProgram(argc, argv, kSceneProgram, [] { return std::make_unique<CQvSceneApp>(); });
}
