/*
 * Ties the program's frame, document and view to the application object and publishes application
 * and view through one global holder. ProcessShellCommand creates the frame; before that, and
 * after CloseWindows, the document and the main window are null.
 */
#include "photomontage/ui/qvmontageapp.h"

#include "photomontage/ui/globalclass.h"
#include "photomontage/ui/qvmontageframe.h"
#include "photomontage/ui/qvmontager5doc.h"
#include "photomontage/ui/qvmontageview.h"
#include "foundation/ui/colourbtn.h"

#include <QMainWindow>
#include <QTimer>

// Created on first use, so it exists whenever the application's constructor asks for it.
qv::GlobalClass& qv::GetGlobalClass() {
  static GlobalClass holder;
  return holder;
}

CQvMontageApp::CQvMontageApp() : CQvToolApp(kMontageProgram) {
  qv::GlobalClass::Enter(qv::GetGlobalClass().m_pApp, this);
  CQvMontageView::SetRegistrar([](CQvMontageView* view) { qv::GetGlobalClass().m_pView = view; });
}

CQvMontageApp::~CQvMontageApp() {
  // The frame goes first, while the registrar and the global application pointer are still in
  // place.
  m_pMainFrame.reset();
  CQvMontageView::SetRegistrar(nullptr);
  qv::GlobalClass::Leave(qv::GetGlobalClass().m_pApp, this);
}

CQvMontageR5Doc* CQvMontageApp::GetDocument() const {
  return m_pMainFrame ? &m_pMainFrame->GetDocument() : nullptr;
}

QWidget* CQvMontageApp::GetMainWindow() const {
  return m_pMainFrame ? m_pMainFrame->Window() : nullptr;
}

bool CQvMontageApp::ProcessShellCommand() {
  // The frame owns the document, so it must exist before GetDocument is used below.
  m_pMainFrame = std::make_unique<CQvMontageFrame>(*this, GetProject());
  // The first new-document request: the run data for the program's life, no run.
  if (!GetDocument()->HasRunData() && !GetDocument()->OnNewDocument()) return false;
  m_pMainFrame->ShowFrame(IsQuickTour());
  m_pMainFrame->GetView().OnInitialUpdate();
  m_pMainFrame->UpdateTitle();
  return true;
}

bool CQvMontageApp::OpenDocumentFile(const std::string& path) {
  CQvMontageR5Doc* doc = GetDocument();
  // A refused save cancels the open and leaves the current document alone.
  if (!doc || !doc->SaveModified()) return false;
  const bool ok = doc->OnOpenDocument(path);
  // Runs after a failed open too, so the title matches whatever the document now holds.
  m_pMainFrame->UpdateTitle();
  m_pMainFrame->UpdateCommandUI();
  return ok;
}

bool CQvMontageApp::BeforeFileOpen() {
  if (!m_AnimationStop || !m_AnimationStop()) return true;
  // Asked for again once the animation's loop has returned to the program's own.
  if (QWidget* w = GetMainWindow()) QTimer::singleShot(0, w, [this] { OnFileOpen(); });
  return false;
}

void CQvMontageApp::CloseWindows() { m_pMainFrame.reset(); }

int RunPhotomontageProgram(int argc, char** argv) {
  // The radar template's build: colour buttons painted whole in their colour.
  CColourBtn::SetLook(CColourBtn::Look::WholeFace);
  return RunToolProgram(argc, argv, kMontageProgram, [] { return std::make_unique<CQvMontageApp>(); });
}
