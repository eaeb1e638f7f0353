// The Edit menu's Add, Delete and Properties commands of the run's objects, animation paths
// and viewpoints, with their enabled states.
#include "platform/ui/frame/frame.h"
#include "scene3d/ui/animationdialogs.h"
#include "scene3d/ui/cosginterface.h"
#include "scene3d/ui/objectdialogs.h"
#include "scene3d/ui/qvsceneframe.h"
#include "scene3d/ui/qvscener5doc.h"
#include "scene3d/ui/qvsceneview.h"
#include "scene3d/ui/scenebars.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/data/viewpoints.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/viewcommands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include <optional>

void CQvSceneFrame::AddEditCommands(QMenu* edit) {
  plat::FrameWindow& f = Frame();
  struct Kind {
    const char* menu;
    int first;
    int32_t type;
    const char* add;
  };
  static constexpr Kind kKinds[] = {{"&Forests", viewcmd::idForestsAdd, viewcmd::kForests, "&Add..."},
                                    {"&Trees", viewcmd::idTreesAdd, viewcmd::kTrees, "&Add..."},
                                    {"&Animations", viewcmd::idAnimationsAdd, viewcmd::kAnimations, "&Add..."},
                                    {"&Viewpoints", viewcmd::idViewpointsAdd, viewcmd::kViewpoints, "&Add..."},
                                    {"&Hedges", viewcmd::idHedgesAdd, viewcmd::kHedges, "&Add..."},
                                    {"&Models", viewcmd::idModelsAdd, viewcmd::kModels, "&Add..."}};
  auto add = [this, &f](QMenu* menu, const char* text, int id, std::function<void()> handler) {
    QAction* a = f.AddCommand(menu, text, [this, handler = std::move(handler)] {
      handler();
      UpdateViewCommandUI();
    });
    plat::SetCommandId(a, id);
    m_viewActions.push_back(a);
  };
  edit->addSeparator();
  for (const Kind& k : kKinds) {
    QMenu* menu = edit->addMenu(k.menu);
    const int32_t type = k.type;
    add(menu, k.add, k.first, [this, type] { OnEditAdd(type); });
    add(menu, "&Delete...", k.first + 1, [this, type] { GetView().DeleteSelectedObject(type); });
    add(menu, "&Properties...", k.first + 2, [this, type] { OnEditProperties(type); });
  }
  GetView().SetPresentView([this] {
    std::optional<CQvSceneView::PresentView> now;
    ViewBarValues v;
    if (m_pViewBar && m_pViewBar->Read(v))
      now = CQvSceneView::PresentView{v.east, v.north, v.height, v.direction, v.includedAngle, v.pitch};
    return now;
  });
}

void CQvSceneFrame::OnEditAdd(int32_t type) {
  CQvSceneView& view = GetView();
  CQvSceneR5Doc& doc = GetDocument();
  COSGInterface* osg = view.GetOSGInterface();
  GUIState* gui = osg ? osg->GetGUIState() : nullptr;
  if (!gui) return;
  if (type == viewcmd::kAnimations) {
    view.BeginDigitising(type, &doc.GetAnimationData().GetGroup());
    gui->m_bPlanAnimations = true;
  } else if (type == viewcmd::kViewpoints) {
    if (!gui->m_bPlanView) {
      view.AddPresentView();
      return;
    }
    view.BeginDigitising(type, &doc.GetViewpointData().GetGroup());
    gui->m_bPlanViewpoints = true;
  } else {
    view.AddWithObjectFile(type);
  }
  view.Redraw();
}

void CQvSceneFrame::OnEditProperties(int32_t type) {
  CQvSceneR5Doc& doc = GetDocument();
  if (type == viewcmd::kAnimations) {
    // Not while a path plays: the dialog edits the paths the player walks.
    if (doc.GetAnimationData().GetCount() < 1 || doc.GetAnimationData().GetPlayer()) return;
    AnimationPropDlg dialog(doc.GetAnimationData().GetGroup(), Window());
    dialog.m_nCount = doc.GetAnimationData().GetCount();
    dialog.m_nCurrent = 1;
    // The next playback takes the path's own speed.
    if (dialog.DoModal() == plat::IdOk && m_pVideoBar) {
      m_pVideoBar->m_nSpeed = 0;
      m_pVideoBar->UpdateControls();
    }
    doc.GetAnimationData().m_bModified = true;
  } else if (type == viewcmd::kViewpoints) {
    ViewpointPropDlg dialog(Window());
    dialog.SetGroup(&doc.GetViewpointData().GetGroup());
    dialog.m_nCurrent = 1;
    dialog.DoModal();
    doc.GetViewpointData().m_bModified = true;
  } else {
    // The object files of the kind: their objects and information edited, files added or
    // removed. Changed objects or files are built into the scene again, in the plan view
    // when it is left (with the other edits of the kind); new file information alone
    // changes nothing drawn.
    GroupSelect dialog(type, doc.GetRunData(), static_cast<QWidget*>(Window()));
    dialog.DoModal();
    if (dialog.m_bFileListChanged || dialog.m_bFileDataModified) {
      doc.SetDocModified();
      doc.SetObjectFilesModified(true);
    }
    const GUIState* gui = GetView().GetOSGInterface() ? GetView().GetOSGInterface()->GetGUIState() : nullptr;
    if (dialog.m_bFileListChanged && gui && gui->m_bPlanView) GetView().EditedTypes().insert(type);
    else if (dialog.m_bFileListChanged) GetView().RebuildObjects(type);
  }
  GetView().Redraw();
}
