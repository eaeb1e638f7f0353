// The Edit menu's object commands that open dialogs: the object files of a kind
// (Properties), adding the present view to the open viewpoint file in the 3D view, and the
// viewpoint properties. Adding in the plan view is digitising, which the view runs.
#include "platform/messagebox.h"
#include "platform/ui/frame.h"
#include "platform/ui/pump.h"
#include "scene3d/app/cosginterface.h"
#include "scene3d/app/objectdialogs.h"
#include "scene3d/app/qvsceneframe.h"
#include "scene3d/app/qvscener5doc.h"
#include "scene3d/app/qvsceneview.h"
#include "scene3d/app/scenebars.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/sceneobjects.h"
#include "scene3d/data/viewpoints.h"
#include "scene3d/engine/animationplay.h"
#include "scene3d/engine/guistate.h"
#include "scene3d/engine/qvviewer.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace {

// The Edit menu's submenu of this title, made when there is none yet.
QMenu* SubMenu(QMenu* edit, const char* title) {
  // The title is compared with its ampersand, so callers must spell it alike to share a submenu;
  // another spelling would make a second one. Plain commands have no menu and are passed over.
  for (QAction* a : edit->actions())
    if (a->menu() && a->text() == title) return a->menu();
  return edit->addMenu(title);
}

}  // namespace

// True while points are being edited or an item is held for editing. Before the view has its
// interface or its state there can be no edit, which counts as false.
bool CQvSceneFrame::IsEditingObjects() {
  COSGInterface* osg = GetView().GetOSGInterface();
  const GUIState* gui = osg ? osg->GetGUIState() : nullptr;
  return gui && (gui->m_bEditPoints || gui->m_pEditItem);
}

// Adds the commands and collects them in m_runActions. The handlers test the document's state
// again when they run, rather than rely on the menu being disabled in time.
void CQvSceneFrame::AddObjectCommands() {
  plat::FrameWindow& f = Frame();
  QMenu* edit = f.Menu("&Edit");
  struct Kind {
    const char* menu;
    int32_t type;
    int id;
  };
  const Kind kinds[] = {{"&Forests", qv::kForestType, 32814},
                        {"&Trees", qv::kTreeType, 32818},
                        {"&Hedges", qv::kHedgeType, 32830},
                        {"&Models", qv::kModelType, 32834}};
  for (const Kind& k : kinds) {
    // A copy for the handler to capture by value: it runs long after kinds and k are gone.
    const int32_t type = k.type;
    auto properties = f.AddCommand(SubMenu(edit, k.menu), "&Properties...", [this, type] {
      CQvSceneR5Doc& doc = GetDocument();
      QvSceneData& run = doc.GetRunData();
      // Looked up at each use, because the run may have been replaced since the menu was built.
      const qv::Group* files = run.FindGroup(type);
      if (plat::RefuseWhileBusy() || !doc.IsRunLoaded() || !files || files->GetNumChildren() == 0 ||
          doc.GetAnimationData().GetPlayer())
        return;
      if (IsEditingObjects()) return;
      GroupSelect dialog(type, run, static_cast<QWidget*>(Window()));
      dialog.DoModal();
      // Either kind of change marks both the document and its object files; a dialog that changed
      // nothing leaves the flags as they were.
      if (dialog.m_bFileListChanged || dialog.m_bFileDataModified) {
        doc.SetDocModified();
        doc.SetObjectFilesModified(true);
      }
    });
    plat::SetCommandId(properties, k.id);
    m_runActions.push_back(properties);
  }

  QMenu* viewpoints = SubMenu(edit, "&Viewpoints");
  auto add = f.AddCommand(viewpoints, "&Add...", [this] {
    CQvSceneR5Doc& doc = GetDocument();
    QVViewer* viewer = GetViewer();
    // In plan view a viewpoint is placed by digitising, so this command does nothing there.
    if (plat::RefuseWhileBusy() || !doc.IsViewpointOpen() || !viewer || viewer->IsPlanView() ||
        !m_pViewBar)
      return;
    if (plat::MessageBox("Do You want to add the present view to the viewpoint list?\n\n"
                         "(switch to plan view to add other viewpoint locations)",
                         {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
      return;
    ViewBarValues v;
    // Values that cannot be read from the bar end the command before anything is added or marked.
    if (!m_pViewBar->Read(v)) return;
    AddPresentView(doc.GetViewpointData(), doc.GetRunData().GetHomeViewpoint(), v.east, v.north,
                   v.height, v.direction, v.includedAngle, v.pitch);
    doc.GetViewpointData().m_bModified = true;
  });
  plat::SetCommandId(add, 32824);
  m_runActions.push_back(add);
  auto properties = f.AddCommand(viewpoints, "&Properties...", [this] {
    CQvSceneR5Doc& doc = GetDocument();
    ViewpointData& data = doc.GetViewpointData();
    if (plat::RefuseWhileBusy() || !doc.IsViewpointOpen() || data.GetCount() < 1 ||
        doc.GetAnimationData().GetPlayer())
      return;
    // Properties would change viewpoints under an edit still running in the view.
    if (IsEditingObjects()) return;
    ViewpointPropDlg dialog(static_cast<QWidget*>(Window()));
    dialog.SetGroup(&data.GetGroup());
    dialog.m_nCurrent = 1;
    dialog.DoModal();
    // Set however the dialog was closed: Prev and Next store the fields as they go, so changes may
    // already be in the viewpoints when Cancel is pressed.
    data.m_bModified = true;
  });
  plat::SetCommandId(properties, 32826);
  m_runActions.push_back(properties);
}
