/*
 * Installs the program-wide progress and message-pump hooks, then creates and owns the main frame,
 * through which the document and main window are reached. The frame exists from
 * ProcessShellCommand until CloseWindows or the destructor, and both getters return null outside
 * that span.
 */
#include "windflow/ui/qvstreamapp.h"

#include "datadocs/settings/qvflowdata.h"
#include "designer/yield/qvyieldcalc.h"
#include "foundation/ui/mbprogresscallback.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "terrain/inputs/convert/gridprogress.h"
#include "windflow/ui/qvstreamframe.h"
#include "windflow/ui/qvstreamr5doc.h"
#include "windflow/ui/qvstreamview.h"

#include <QMainWindow>

// The busy windows of contour gridding and of the energy grids' yield calculation.
CQvStreamApp::CQvStreamApp() : CQvToolApp(kWindFlowProgram) {
  // The parent arrives as a void pointer, so whoever calls the maker must pass a QWidget.
  const auto busy = [](void* parent, const std::string& text) {
    return MakeBusyWindow(static_cast<QWidget*>(parent), text);
  };
  CGridProgress::SetProgressBoxMaker(busy);
  CQVYieldCalc::SetMessagePump([] { plat::PumpMessages(); });
  CQVYieldCalc::SetProgressBoxMaker(busy);
}

// The frame keeps a reference to this object and callbacks into it, so it goes while the
// application is still whole.
CQvStreamApp::~CQvStreamApp() { m_pMainFrame.reset(); }

CQvStreamR5Doc* CQvStreamApp::GetDocument() const {
  return m_pMainFrame ? &m_pMainFrame->GetDocument() : nullptr;
}

QWidget* CQvStreamApp::GetMainWindow() const {
  return m_pMainFrame ? m_pMainFrame->Window() : nullptr;
}

bool CQvStreamApp::ProcessShellCommand() {
  // The frame is stored first because the calls below go through m_pMainFrame.
  m_pMainFrame = std::make_unique<CQvStreamFrame>(*this, GetProject());
  m_pMainFrame->Show(IsQuickTour());
  m_pMainFrame->GetView().OnInitialUpdate();
  m_pMainFrame->UpdateTitle();
  // A run file dragged onto the window opens as File > Open opens it (the first of several).
  m_pMainFrame->Frame().AcceptDroppedFiles([this](const std::vector<std::string>& paths) {
    if (!paths.empty()) OpenFile(paths.front());
  });
  return true;
}

bool CQvStreamApp::OpenDocumentFile(const std::string& path) {
  CQvStreamR5Doc* doc = GetDocument();
  // Without a frame, or when SaveModified returns false, the open document is left as it is. Past
  // this point the title and commands are refreshed even if loading fails.
  if (!doc || !doc->SaveModified()) return false;
  const bool ok = doc->OnOpenDocument(path);
  m_pMainFrame->UpdateTitle();
  m_pMainFrame->UpdateCommandUI();
  return ok;
}

void CQvStreamApp::CloseWindows() { m_pMainFrame.reset(); }

int RunWindFlowProgram(int argc, char** argv) {
  return RunToolProgram(argc, argv, kWindFlowProgram, [] { return std::make_unique<CQvStreamApp>(); });
}
