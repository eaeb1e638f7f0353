/*
 * Runs the 3D program around one main frame, through which the document and the view are reached.
 * ProcessShellCommand builds the frame; before that, and after CloseWindows, GetDocument and
 * GetMainWindow give null. OpenDocumentFile closes the loaded run, opens the next and refreshes
 * the frame.
 */
#include "scene3d/app/qvsceneapp.h"

#include "platform/messagebox.h"
#include "platform/ui/frame.h"
#include "scene3d/app/openglprobe.h"
#include "scene3d/app/qvsceneframe.h"
#include "scene3d/app/qvscener5doc.h"
#include "scene3d/app/qvsceneview.h"

#include <QEvent>
#include <QMainWindow>

namespace {

// The view answers these; the program itself posts neither.
const int kSetFocusEvent = QEvent::registerEventType();
const int kStartRenderingEvent = QEvent::registerEventType();

}  // namespace

// An unknown name gives 0, which is QEvent::None and so never equals a registered type.
int SceneEventType(const std::string& name) {
  if (name == "WM_OSGSETFOCUS") return kSetFocusEvent;
  if (name == "WM_OSGMFCSTARTRENDERING") return kStartRenderingEvent;
  return 0;
}

CQvSceneApp::CQvSceneApp() : CQvToolApp(kSceneProgram) {}

// The frame was built on this application and its project, so it goes before either is torn down.
CQvSceneApp::~CQvSceneApp() { m_pMainFrame.reset(); }

CQvSceneR5Doc* CQvSceneApp::GetDocument() const {
  return m_pMainFrame ? &m_pMainFrame->GetDocument() : nullptr;
}

QWidget* CQvSceneApp::GetMainWindow() const {
  return m_pMainFrame ? m_pMainFrame->Window() : nullptr;
}

bool CQvSceneApp::ProcessShellCommand() {
  m_pMainFrame = std::make_unique<CQvSceneFrame>(*this, GetProject());
  m_pMainFrame->Show(IsQuickTour());
  m_pMainFrame->GetView().OnInitialUpdate();
  m_pMainFrame->UpdateTitle();
  // Last of the start-up, for the about box.
  m_dOpenGLVersion = ProbeOpenGLVersion();
  return true;
}

// A failed probe gives 0 and reads 0.000 here; 4.5 reads 4.500.
std::string CQvSceneApp::AboutText() const {
  return std::string(GetProgram().aboutText) + "\n\n" + OpenGLVersionLine(m_dOpenGLVersion);
}

void CQvSceneApp::OnSceneAbout() {
  plat::MessageBox(AboutText(), GetProgram().aboutCaption, plat::Buttons::Ok, plat::Icon::Information);
}

bool CQvSceneApp::OpenDocumentFile(const std::string& path) {
  CQvSceneR5Doc* doc = GetDocument();
  if (!doc) return false;
  // OnOpenDocument drops a loaded run without asking, so the user is asked here; a refusal leaves
  // that run open.
  if (doc->IsRunLoaded() && !doc->OnFileClose()) return false;
  const bool ok = doc->OnOpenDocument(path);
  // Done after a failed open too, since the earlier run is closed by then.
  m_pMainFrame->GetView().OnInitialUpdate();
  m_pMainFrame->UpdateTitle();
  m_pMainFrame->UpdateCommandUI();
  return ok;
}

void CQvSceneApp::CloseWindows() { m_pMainFrame.reset(); }

int RunSceneProgram(int argc, char** argv) {
  return RunToolProgram(argc, argv, kSceneProgram, [] { return std::make_unique<CQvSceneApp>(); });
}
