#include "gridviewer/ui/qvmeshframe.h"

#include "gridviewer/ui/qvmeshapp.h"
#include "gridviewer/ui/qvmeshgridview.h"
#include "gridviewer/ui/qvmeshr5doc.h"
#include "platform/ui/docview.h"
#include "platform/ui/frame.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>

namespace {

CQvToolFrame::Options MeshOptions() {
  CQvToolFrame::Options o;
  o.caption = "Grid Viewer";
  o.paneCount = 3;
  return o;
}

}  // namespace

CQvMeshFrame::CQvMeshFrame(CQvMeshApp& app)
    : CQvToolFrame(std::make_unique<plat::DocTemplate>(
                       "Grid files (*.gth)", ".gth",
                       [] { return std::make_unique<CQvMeshR5Doc>(); },
                       [] { return std::make_unique<CQvMeshGridView>(); }),
                   MeshOptions()),
      m_app(app) {
  GetDocument().SetView(&GetView());
  GetView().SetMeshDocument(&GetDocument());
  AddCommands();
  UpdateTitle();
}

CQvMeshFrame::~CQvMeshFrame() = default;

CQvMeshR5Doc& CQvMeshFrame::GetDocument() const {
  return *static_cast<CQvMeshR5Doc*>(Document());
}

CQvMeshGridView& CQvMeshFrame::GetView() const {
  return *static_cast<CQvMeshGridView*>(View());
}

void CQvMeshFrame::AddCommands() {
  plat::FrameWindow& f = Frame();
  QMenu* file = f.Menu("&File");
  f.AddCommand(file, "&Open...\tCtrl+O", [this] {
     m_app.OnFileOpen();
     UpdateTitle();
   })->setShortcut(QKeySequence::Open);
  m_gridActions.push_back(f.AddCommand(file, "&Close", [this] {
    if (!GetDocument().SaveModified()) return;
    GetDocument().CloseGrid();
    GetView().OnInitialUpdate();
    UpdateTitle();
  }));
  m_pSave = f.AddCommand(file, "&Save... \tCtrl+S", [this] {
    CQvMeshR5Doc& doc = GetDocument();
    doc.OnSaveDocument(doc.GetPathName());
    UpdateTitle();
  });
  m_pSave->setShortcut(QKeySequence::Save);
  m_gridActions.push_back(
      f.AddCommand(file, "Save &As...", [this] { GetDocument().OnFileSaveAs(); }));
  file->addSeparator();
  f.AddCommand(file, "Page Set&up...", [this] { m_app.OnFilePageSetup(); });
  file->addSeparator();
  f.AddCommand(file, "E&xit", [this] { Window()->close(); });
  QMenu* help = f.Menu("&Help");
  f.AddCommand(help, "&Help Topics", [this] { m_app.WinHelp(); });
  f.AddCommand(help, "&About Grid Viewer...", [this] { m_app.OnAppAbout(); });
  QObject::connect(file, &QMenu::aboutToShow, Window(), [this] { UpdateCommandUI(); });
  UpdateCommandUI();
}

void CQvMeshFrame::UpdateCommandUI() {
  CQvMeshR5Doc& doc = GetDocument();
  const bool open = doc.IsGridOpen() && !doc.File().m_bScratch;
  for (QAction* a : m_gridActions) a->setEnabled(open);
  m_pSave->setEnabled(doc.File().CanSave(doc.IsModified()));
}
