// The main frame's commands that edit the open project's data: the property sheet in
// both modes, the file prefixes, the background map and its edges, and the folders.
#include "designer/layout/layoutedit.h"
#include "designer/qvdesignapp.h"
#include "designer/ui/frame/qvlayframe.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "designer/ui/project/apppathdialog.h"
#include "designer/ui/project/projnewsheet.h"
#include "designer/ui/project/qvprojdoc.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/ui/frame/pump.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>

#include <utility>
#include <vector>

void CQVLayFrame::AddProjectDataCommands() {
  using namespace designer_cmd;
  auto& h = m_handlers;
  h[kEditProjectData] = [this] {
    CQVLayView& view = GetLayoutView();
    view.m_bBusy = 1;
    {
      CProjNewSheet sheet(CProjNewSheet::kEditMode, "Edit Project Data", Window());
      m_pProjDoc->EditProjectData(sheet, true);
    }
    if (m_pProjDoc->IsModified()) RebuildAndSave();
    view.m_bBusy = 0;
    view.Invalidate();
  };
  h[kViewProjectData] = [this] {
    CProjNewSheet sheet(CProjNewSheet::kViewMode, "Project Data", Window());
    m_pProjDoc->EditProjectData(sheet, false);
  };
  h[kFilePrefixes] = [this] { m_pProjDoc->EditFilePrefixes(); };
  h[kSelectBackgroundMap] = [this] {
    CQVLayView& view = GetLayoutView();
    view.m_bBusy = 1;
    const int32_t reset = m_pProjDoc->SelectBackgroundMap();
    if (m_pProjDoc->IsModified()) {
      if (reset) {
        RebuildAndSave();
      } else {
        GetLayoutDoc().SetProject(nullptr, false);
        m_pProjDoc->SaveDocument();
        GetLayoutDoc().SetProject(&m_pProjDoc->GetProject(), false);
      }
      OpenProjectBackground();
    }
    view.m_bBusy = 0;
    view.Invalidate();
  };
  h[kEditMapEdges] = [this] {
    if (GetGlobalVars().UseMapArchive) {
      plat::MessageBox("Cannot edit map locations when using map archives", {}, plat::Buttons::Ok,
                       plat::Icon::Information);
      return;
    }
    m_pProjDoc->OnEditMapEdge();
    if (!m_pProjDoc->IsModified()) return;
    m_pProjDoc->SaveDocument();
    OpenProjectBackground();
    GetLayoutView().Invalidate();
  };
  h[kProjectFolders] = [this] {
    m_pProjDoc->EditDefaultFolders();
    // Every change of the project's data is saved at once.
    if (m_pProjDoc->IsModified()) m_pProjDoc->SaveDocument();
  };
  h[kDefaultFolders] = [this] {
    CQvDesignApp* app = QvDesignApp();
    if (!app) return;
    const auto& run = m_pProjDoc->m_runDialog;
    qvdlg::SetApplicationDefaultFolders(
        *app, IsProjectOpen(), Window(),
        [&run](qvdlg::CAppPathDialog& d) { return (run ? run(d) : d.DoModal()) == plat::IdOk; });
  };
}

void CQVLayFrame::AddAccelerators() {
  using namespace designer_cmd;
  // Commands reached by their keys alone, without a menu item.
  std::vector<std::pair<int32_t, QKeySequence>> keys = {
      {kFilePrefixes, QKeySequence("Ctrl+Q")},   {kDefaultFolders, QKeySequence("Ctrl+F")},
      {kGoTo, QKeySequence("Ctrl+G")},           {kReleaseHeightData, QKeySequence("Ctrl+D")},
      {kYieldIntegration, QKeySequence("Ctrl+Y")}, {kAddLine, QKeySequence("Ctrl+A")}};
  // The nudges: up, down, left, right by 1 m (Shift), 10 m (Alt+Shift), 100 m
  // (Ctrl+Alt+Shift).
  const Qt::KeyboardModifiers steps[] = {Qt::ShiftModifier, Qt::AltModifier | Qt::ShiftModifier,
                                         Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier};
  const Qt::Key arrows[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
  for (int32_t id = kNudgeFirst; id <= kNudgeLast; ++id) {
    const int32_t i = id - kNudgeFirst;
    keys.emplace_back(id, QKeySequence(QKeyCombination(steps[i / 4], arrows[i % 4])));
  }
  for (const auto& [id, sequence] : keys) {
    auto* a = new QAction(Window());
    a->setShortcut(sequence);
    a->setShortcutContext(Qt::WindowShortcut);
    const int32_t command = id;
    QObject::connect(a, &QAction::triggered, Window(), [this, command] {
      if (plat::RefuseWhileBusy()) return;
      RunCommand(command);
    });
    Window()->addAction(a);
    m_accelerators[id] = a;
  }
}

void CQVLayFrame::RebuildAndSave() {
  // The layout lets go of the project while its site map is rebuilt.
  CQVLayR5Doc& layout = GetLayoutDoc();
  layout.SetProject(nullptr, false);
  m_pProjDoc->RebuildSiteMap();
  m_pProjDoc->SaveDocument();
  layout.SetProject(&m_pProjDoc->GetProject(), false);
}

void CQVLayFrame::OpenProjectBackground() {
  const CQVProjectExc& p = m_pProjDoc->GetProject();
  const std::string map = p.GetBackgroundMap();
  // A map moved onto the region is shown again, even after a paint found it elsewhere.
  GetLayoutView().m_bShowBackground = 1;
  GetLayoutView().OpenBackgroundMap(map.empty() ? map : MakeFullPath(p.GetFolder(), map));
}
