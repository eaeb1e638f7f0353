// The plan view's digitising and editing: new objects clicked onto the terrain, points of
// existing ones picked, dragged, inserted and deleted, the digitising menu, and the saves
// of the new objects into their object files when digitising ends.
#include "scene3d/ui/qvsceneview.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "scene3d/ui/animationdialogs.h"
#include "scene3d/ui/cosginterface.h"
#include "scene3d/ui/objectdialogs.h"
#include "scene3d/ui/qvscener5doc.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/data/objectediting.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/sceneobjects.h"
#include "scene3d/data/viewpoints.h"
#include "scene3d/engine/view/cosgview.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/planmanipulator.h"
#include "scene3d/engine/view/qvviewer.h"
#include "scene3d/engine/view/viewcommands.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

void Say(const std::string& text, plat::Icon icon = plat::Icon::Information) {
  plat::MessageBox(text, kSceneCaption, plat::Buttons::Ok, icon);
}

// A refusal flagged as information gets the information icon, any other is shown with no icon.
void SayRefusal(const qv3d::Refusal& r) { Say(r.text, r.information ? plat::Icon::Information : plat::Icon::None); }

// Null marks a type that has no delete question; DeleteSelectedObject treats that as a reason to
// do nothing.
const char* DeleteQuestion(int32_t type) {
  switch (type) {
    case qv::kForestType: return "Do you wish to delete the selected forest?";
    case qv::kTreeType: return "Do you wish to delete the selected tree?";
    case qv::kHedgeType: return "Do you wish to delete the selected hedge?";
    case qv::kModelType: return "Do you wish to delete the selected model?";
    case qv::kAnimationType: return "Do you wish to delete the selected animation path?";
    case qv::kViewpointType: return "Do you wish to delete the selected viewpoint?";
    default: return nullptr;
  }
}

// Doubles as the test for the kinds kept in object files. Animation paths and viewpoints give null
// because their groups belong to the document, and ExitDigitising relies on that to choose between
// saving files and just letting go of the group.
const char* FileTypeName(int32_t type) {
  switch (type) {
    case qv::kForestType: return "Forest";
    case qv::kTreeType: return "Tree";
    case qv::kHedgeType: return "Hedge";
    case qv::kModelType: return "Model";
    default: return nullptr;
  }
}

bool IsFileType(int32_t type) { return FileTypeName(type) != nullptr; }

}  // namespace

// The result is null when there is no document or it is of another class, so callers test it
// before use.
CQvSceneR5Doc* CQvSceneView::Doc() const { return dynamic_cast<CQvSceneR5Doc*>(GetDocument()); }

GUIState* CQvSceneView::Gui() const { return m_pOSG ? m_pOSG->GetGUIState() : nullptr; }

QWidget* CQvSceneView::DialogParent() const { return GetWidget() ? GetWidget()->window() : nullptr; }

// Turns a window position into map coordinates. Both outputs are overwritten with window values
// before the conversion, so they mean something to the caller only when true is returned.
bool CQvSceneView::ClickToMap(plat::Point p, double& east, double& north) const {
  COSGView* view = m_pOSG ? m_pOSG->GetView() : nullptr;
  if (!view || !view->GetSurface()) return false;
  // Window rows count from the top, the viewer's from the bottom.
  east = p.x;
  // With a surface 600 high, a click at row 100 from the top becomes 500 from the bottom.
  north = view->GetSurface()->Height() - p.y;
  return view->WindowToMap(east, north);
}

// Keeps two records: the document's flag that object files have changed, and the set of edited
// kinds, which holds what still has to be built into the scene after plan view edits.
void CQvSceneView::MarkTypeEdited(int32_t type) {
  if (CQvSceneR5Doc* doc = Doc()) doc->SetObjectFilesModified(true);
  m_EditedTypes.insert(type);
}

// Records a change to the selected object in the place its kind is saved from. The group is looked
// up through the current selection, so call this while the selection still names the changed
// object, not after clearing it.
void CQvSceneView::MarkSelectionEdited(int32_t type) {
  CQvSceneR5Doc* doc = Doc();
  if (!doc) return;
  if (type == qv::kAnimationType) {
    doc->GetAnimationData().m_bModified = true;
  } else if (type == qv::kViewpointType) {
    doc->GetViewpointData().m_bModified = true;
  } else {
    // The save writes the object files whose groups are marked.
    if (qv::Group* group = SelectionGroup()) group->Modified() = true;
    MarkTypeEdited(type);
  }
}

// Finds the group that holds the selection from its type and group index. Callers ask again after
// an edit instead of keeping the pointer, since the properties dialog can put another group in its
// place.
qv::Group* CQvSceneView::SelectionGroup() const {
  const GUIState* gui = Gui();
  CQvSceneR5Doc* doc = Doc();
  if (!gui || !doc) return nullptr;
  if (gui->m_EditType == qv::kViewpointType) return &doc->GetViewpointData().GetGroup();
  if (gui->m_EditType == qv::kAnimationType) return &doc->GetAnimationData().GetGroup();
  // The index is cast to an unsigned type below; a negative one would turn into a huge position,
  // so it is stopped here.
  if (!doc->IsRunLoaded() || gui->m_EditGroupIndex < 0) return nullptr;
  return doc->GetRunData().GetFileGroup(gui->m_EditType, static_cast<size_t>(gui->m_EditGroupIndex));
}

// Enters digitising with the given group as the collector of finished objects. For animations and
// viewpoints that is the document's own group, for the file kinds a new group whose contents are
// saved on exit. FinishLine fills it and ExitDigitising hands it on.
void CQvSceneView::BeginDigitising(int32_t type, qv::Group* group) {
  GUIState* gui = Gui();
  if (!gui || !group) return;
  // Digitising mode starts only from the plan view; elsewhere the type and group are set but the
  // mode flag stays off.
  gui->m_bEditPoints = gui->m_bPlanView;
  viewcmd::ClearSelection(*gui);
  gui->m_bDeletePoints = false;
  gui->m_bZoomMode = false;
  // The distance tool is switched off together with its flag, so that it and digitising are not
  // both active.
  if (gui->m_bDistAngle) {
    gui->m_bDistAngle = false;
    SetDistanceTool(false, nullptr);
  }
  gui->m_DigitiseType = type;
  gui->m_pNewObject = group;
  // No line is open yet, so the menu offers New line and Exit first.
  m_bLineStarted = false;
  // The instructions appear for an empty group; adding to a list that already has paths or
  // viewpoints starts without them.
  if (group->GetNumChildren() == 0)
    Say("You can now digitise.\n\n"
        "Click on the right button to show the digitising menu,\n"
        "which allows you to start, end and to close polygons.\n"
        "Use the same menu to exit from digitising mode.\n\n",
        plat::Icon::None);
  Invalidate();
}

// Asks which object file the new objects belong to, then starts digitising into a temporary group.
// Nothing is written here: the choice is held in m_ObjectFiles, m_ObjectTitles and m_nObjectFile
// until SaveObjectFiles reads them.
bool CQvSceneView::AddWithObjectFile(int32_t type) {
  GUIState* gui = Gui();
  CQvSceneR5Doc* doc = Doc();
  const char* name = FileTypeName(type);
  if (!gui || !doc || !doc->IsRunLoaded() || !name) return false;
  // A second start would replace the group being filled, so the running digitising has to be ended
  // first.
  if (gui->m_bEditPoints) {
    Say("Click the right button and select Exit to finish", plat::Icon::None);
    return false;
  }
  doc->GetRunData().GetGroupItemNames(type, m_ObjectFiles);
  // Titles run parallel to the file list by index. Files already in the run get an empty title; a
  // title is stored just for a newly named file.
  m_ObjectTitles.assign(m_ObjectFiles.size(), std::string());
  QVObjectFileDlg dialog(name, DialogParent());
  dialog.m_pExisting = &m_ObjectFiles;
  const bool ok = dialog.DoModal() == plat::IdOk;
  if (ok) {
    std::string title;
    // The index is checked as well as the choice; an existing file picked without a valid row
    // falls through to the new file branch.
    if (dialog.m_nChoice == 1 && dialog.m_nExisting >= 0 && dialog.m_nExisting < int32_t(m_ObjectFiles.size())) {
      m_nObjectFile = dialog.m_nExisting;
    } else {
      // Kept as the run lists its files: relative to the project folder.
      m_ObjectFiles.push_back(MakeRelativePath(GetGlobalVars().GetFolder("Project"), dialog.m_strFileName));
      m_ObjectTitles.push_back(dialog.m_strTitle);
      // The new file is the last in the list: with three files already there it gets index 3.
      m_nObjectFile = static_cast<int32_t>(m_ObjectFiles.size()) - 1;
      title = dialog.m_strTitle;
    }
    smrt::ref_ptr<qv::Group> group(QvSceneData::MakeTypeGroup(type / 1000, 0, type, name));
    group->SetTitle(title);
    BeginDigitising(type, group.get());
  }
  // The kind is made visible in the plan view whether or not the dialog was accepted.
  if (bool* shown = viewcmd::PlanDisplayFlag(*gui, type)) *shown = true;
  Redraw();
  return ok;
}

// Needs a loaded run, because the run's home viewpoint is passed along, and an open viewpoint list
// to add to.
bool CQvSceneView::AddPresentView() {
  CQvSceneR5Doc* doc = Doc();
  if (!doc || !doc->IsRunLoaded() || !doc->IsViewpointOpen()) return false;
  if (plat::MessageBox("Do You want to add the present view to the viewpoint list?\n\n"
                       "(switch to plan view to add other viewpoint locations)",
                       kSceneCaption, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
    return false;
  if (!m_PresentView) return false;
  // The frame supplies this callback, which reads the view bar. It returns an empty value when the
  // bar is absent or cannot be read, and then nothing is added.
  const std::optional<PresentView> now = m_PresentView();
  if (!now) return false;
  // The leading :: on the call below picks the free function; without it the name would resolve to
  // this member.
  ViewpointData& points = doc->GetViewpointData();
  ::AddPresentView(points, doc->GetRunData().GetHomeViewpoint(), now->east, now->north, now->height, now->heading,
                   now->includedAngle, now->pitch);
  points.m_bModified = true;
  return true;
}

// Deletes the whole selected object after a question whose default is No. The type comes from the
// menu command and must match the selection, so "Delete" under Trees does nothing while a hedge is
// selected.
bool CQvSceneView::DeleteSelectedObject(int32_t type) {
  GUIState* gui = Gui();
  CQvSceneR5Doc* doc = Doc();
  const char* question = DeleteQuestion(type);
  if (!gui || !doc || !question || gui->m_EditType != type || !gui->m_pEditItem) return false;
  if (plat::MessageBox(question, kSceneCaption, plat::Buttons::YesNoDefaultNo, plat::Icon::Question) != plat::IdYes)
    return false;
  qv::Group* group = SelectionGroup();
  if (!group) return false;
  // For animations and viewpoints the list holds the one group; for the file kinds it is replaced
  // by the groups of all files of that kind.
  std::vector<qv::Group*> groups{group};
  if (IsFileType(type)) {
    MarkTypeEdited(type);
    group->Modified() = true;
    groups = qv3d::FileGroups(doc->GetRunData(), type);
  } else if (type == qv::kAnimationType) {
    doc->GetAnimationData().m_bModified = true;
  } else {
    doc->GetViewpointData().m_bModified = true;
  }
  // RemoveSelected works on a copy of the selection and updates it. All four fields are copied
  // back afterwards, otherwise the GUI state would keep pointing at the removed object.
  qv3d::EditSelection sel{gui->m_pEditItem, gui->m_EditType, gui->m_SelectedPoint, gui->m_EditGroupIndex};
  const bool removed = qv3d::RemoveSelected(sel, *group, groups);
  gui->m_pEditItem = sel.item;
  gui->m_EditType = sel.type;
  gui->m_SelectedPoint = sel.point;
  gui->m_EditGroupIndex = sel.groupIndex;
  // Whatever is selected now is not the object being added to or thinned out before, so both point
  // modes end.
  gui->m_bAddPoints = gui->m_bDeletePoints = false;
  Redraw();
  return removed;
}

// Shows one menu of eight entries for two modes: digitising new objects, or editing the points of
// the selected one. Texts and enabled states are chosen per mode and kind, but an entry's position
// keeps its command.
void CQvSceneView::OpenDigitiseMenu(plat::Point p) {
  GUIState* gui = Gui();
  auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget());
  QWidget* host = area ? area->viewport() : GetWidget();
  if (!gui || !host) return;
  const int32_t type = gui->m_bEditPoints ? gui->m_DigitiseType : gui->m_EditType;
  // The texts of digitising lines; the other modes and kinds change some of them.
  const char* texts[8] = {"&New line", "&Delete line", "&End and save line", "&Close and save (as a polygon)",
                          "Zoom in", "Zoom out", "&Properties", "E&xit (end adding lines)"};
  // Zooming stays available in both modes; the other entries are switched on below where the state
  // allows them.
  bool enabled[8] = {false, false, false, false, true, true, false, false};
  if (!gui->m_bEditPoints) {
    texts[0] = "&Add points";
    texts[1] = "&Delete points";
    texts[2] = "&End adding points";
    texts[3] = type == qv::kAnimationType ? "Delete the a&nimation"
               : type == qv::kForestType  ? "Delete the &forest"
               : type == qv::kHedgeType   ? "Delete the &hedge"
                                          : "Delete all the &points";
    texts[7] = "E&xit and save points";
    // While points are being added or deleted, ending that mode, leaving and zooming are the
    // available choices; deleting the whole object and its properties wait until the mode has
    // ended.
    if (gui->m_bAddPoints) {
      enabled[2] = true;
    } else if (gui->m_bDeletePoints) {
      texts[2] = "&End deleting points";
      enabled[2] = true;
    } else {
      enabled[0] = enabled[1] = enabled[3] = enabled[6] = true;
    }
    enabled[7] = true;
  } else {
    if (qv3d::IsPointType(type)) {
      texts[0] = "&Add points";
      texts[1] = "&Delete last point";
      texts[2] = "&End and save points";
      texts[7] = "E&xit (end adding points)";
    } else if (type == qv::kForestType) {
      texts[0] = "&Add forest";
      texts[1] = "&Delete last forest";
      texts[3] = "&Close and save forest (close polygon)";
      texts[7] = "E&xit and save forests";
    } else if (type == qv::kHedgeType) {
      texts[0] = "&Add line of hedge";
      texts[1] = "&Delete last hedge";
      texts[2] = "&End and save hedge (as a line)";
      texts[3] = "&Close and save hedge (as a polygon)";
      texts[7] = "E&xit and save hedges";
    }
    // An open line has to be ended, closed or deleted before New line and Exit come back, so
    // leaving cannot cut off a half-drawn object.
    if (m_bLineStarted) {
      enabled[1] = true;
      enabled[3] = qv3d::IsLineType(type);
      // A forest is an area, so it can be closed but not ended as an open line.
      enabled[2] = type != qv::kForestType;
    } else {
      enabled[0] = enabled[7] = true;
    }
  }
  QMenu menu(host);
  QAction* actions[8];
  for (int i = 0; i < 8; ++i) {
    actions[i] = menu.addAction(QString::fromUtf8(texts[i]));
    actions[i]->setEnabled(enabled[i]);
    if (i == 3 || i == 5) menu.addSeparator();
  }
  StopRendering();
  m_bMenuPending = true;
  // Remembered so that FinishLine can open the menu again at the same place.
  m_MenuPoint = p;
  QAction* chosen = menu.exec(host->mapToGlobal(QPoint(p.x, p.y)));
  // The click that closed the menu without a choice went to the menu.
  m_bMenuPending = false;
  // The entry's index is added to the first command id, so the ids must be consecutive and in the
  // order of texts: the third entry, i = 2, sends idNewLine + 2. A menu closed without a choice
  // gives null, which matches no action.
  for (int i = 0; i < 8; ++i)
    if (chosen == actions[i]) OnDigitiseCommand(idNewLine + i);
}

// Carries out a menu entry. Zoom and properties work the same in both modes and are handled first;
// the remaining ids mean one thing for the selection's points and another for the line being
// digitised.
void CQvSceneView::OnDigitiseCommand(int id) {
  GUIState* gui = Gui();
  CQvSceneR5Doc* doc = Doc();
  m_bMenuPending = false;
  if (!gui || !doc) return;
  const int32_t type = gui->m_DigitiseType;
  if (id == idDigitiseZoomIn || id == idDigitiseZoomOut) {
    // Gui() returned a state above, which it does only when m_pOSG is set, so the pointer needs no
    // test here.
    COSGView* view = m_pOSG->GetView();
    PlanManipulator* plan = view && view->GetQVViewer() ? view->GetQVViewer()->GetPlanManipulator() : nullptr;
    // The factors are inverses, 1.25 x 0.8 = 1, so zooming in and then out returns to the same
    // zoom.
    if (plan) plan->SetZoom(plan->GetZoom() * (id == idDigitiseZoomIn ? 1.25 : 0.8));
    Redraw();
    return;
  }
  if (id == idDigitiseProperties) {
    SelectedProperties();
    return;
  }
  if (!gui->m_bEditPoints) {
    // Edit mode: the selection's points.
    const int32_t edit = gui->m_EditType;
    switch (id) {
      case idNewLine:
        Say(std::string(qv3d::IsLineType(edit) ? "Click to add points after the selected point.\n\n"
                                               : "Click to add points after the last point in the group.\n\n") +
            "To end adding points click on the right button\n"
            "to show the editing menu and click End adding points.\n");
        gui->m_bAddPoints = true;
        break;
      // This entry only explains the key. Deleting mode itself starts in DeleteKey, with the first
      // press.
      case idDeleteLine:
        Say("You can delete points starting with the selected point\n"
            "by clicking on the Del / Delete key.\n");
        break;
      case idEndLine: {
        qv::Geom* geom = gui->GetEditGeom();
        // An object with geometry may be refused for its number of points, and then the selection
        // stays for the user to go on. Objects without geometry end at once.
        const qv3d::Refusal r = qv3d::CheckEndEditing(edit, geom ? geom->GetNumPoints() : 0);
        if (geom && r) {
          SayRefusal(r);
        } else {
          viewcmd::ClearSelection(*gui);
          gui->m_bDeletePoints = false;
        }
        break;
      }
      // In edit mode this position holds the entry that deletes the whole object.
      case idCloseLine: DeleteSelectedObject(edit); break;
      case idDigitiseExit:
        if (IsFileType(edit)) MarkTypeEdited(edit);
        viewcmd::ClearSelection(*gui);
        gui->m_bDeletePoints = false;
        break;
      default: break;
    }
    Redraw();
    return;
  }
  switch (id) {
    case idNewLine:
      // An existing line is emptied and used again, which also restarts a line left over from
      // Delete line.
      if (gui->m_pNewLine) {
        gui->m_pNewLine->m_points.clear();
      } else {
        gui->m_pNewLine = qv3d::NewDigitiseGeom(type);
      }
      // Lines are drawn as lines; points only by their marks.
      if (type > 2000) gui->m_pNewLine->Line().Visible = true;
      m_bLineStarted = true;
      break;
    case idDeleteLine:
      // For point kinds each collected point is an object of its own, so one is taken back and
      // digitising goes on. For lines the whole line is dropped, and its emptied geometry is kept
      // for the next New line.
      if (gui->m_pNewLine && qv3d::IsPointType(type)) {
        if (!gui->m_pNewLine->m_points.empty()) gui->m_pNewLine->m_points.pop_back();
      } else {
        m_bLineStarted = false;
        if (gui->m_pNewLine) gui->m_pNewLine->m_points.clear();
      }
      break;
    case idEndLine: {
      const int points = gui->m_pNewLine ? gui->m_pNewLine->GetNumPoints() : 0;
      if (const qv3d::Refusal r = qv3d::CheckFinishOpen(type, points)) {
        SayRefusal(r);
        break;
      }
      // FinishLine redraws and opens the menu itself, hence the return instead of the shared
      // redraw below.
      FinishLine(false);
      return;
    }
    case idCloseLine: {
      const int points = gui->m_pNewLine ? gui->m_pNewLine->GetNumPoints() : 0;
      // Closing an empty line just abandons it and shows the menu again, now with New line and
      // Exit enabled.
      if (points == 0) {
        m_bLineStarted = false;
        Redraw();
        OpenDigitiseMenu(m_MenuPoint);
        return;
      }
      // Point kinds have no outline to close.
      if (!qv3d::IsLineType(type)) break;
      if (const qv3d::Refusal r = qv3d::CheckFinishClosed(type, points)) {
        SayRefusal(r);
        break;
      }
      FinishLine(true);
      return;
    }
    case idDigitiseExit: ExitDigitising(); return;
    default: break;
  }
  Redraw();
}

// Turns the collected points into objects in the digitised group, then resets the line and brings
// the menu back. The point count is checked by the callers in OnDigitiseCommand, before they come
// here.
void CQvSceneView::FinishLine(bool closed) {
  GUIState* gui = Gui();
  CQvSceneR5Doc* doc = Doc();
  if (!gui || !doc) return;
  if (gui->m_pNewLine && gui->m_pNewObject) {
    qv3d::DigitiseContext ctx;
    ctx.viewpoints = &doc->GetViewpointData();
    // The home viewpoint belongs to the run, so it is null without one.
    ctx.home = doc->IsRunLoaded() ? &doc->GetRunData().GetHomeViewpoint() : nullptr;
    ctx.fileIndex = m_nObjectFile;
    qv3d::MakeDigitisedObjects(*gui->m_pNewLine, closed, gui->m_DigitiseType, *gui->m_pNewObject, ctx);
  }
  // Must be cleared before the menu opens, or the menu would still offer to end a line that is
  // already finished.
  m_bLineStarted = false;
  if (gui->m_pNewLine) gui->m_pNewLine->m_points.clear();
  // With no line object left, the next click on the plan starts a new line directly; see
  // DigitiseClick.
  gui->m_pNewLine = nullptr;
  Redraw();
  OpenDigitiseMenu(m_MenuPoint);
}

// Leaves digitising by kind: file kinds go through the save dialogs, animations and viewpoints are
// already in the document and only need marking as modified. EndDigitising then clears the rest.
void CQvSceneView::ExitDigitising() {
  GUIState* gui = Gui();
  CQvSceneR5Doc* doc = Doc();
  if (!gui || !doc) return;
  if (HasCapture()) ReleaseCapture();
  gui->m_bEditPoints = false;
  const int32_t type = gui->m_DigitiseType;
  if (const char* name = FileTypeName(type)) {
    // False covers both a failed save and changes the user gave up. The document is then not
    // marked, and the digitised objects are dropped below.
    if (SaveObjectFiles(type, name)) {
      doc->SetModifiedFlag(true);
      MarkTypeEdited(type);
    }
  } else if (type == qv::kViewpointType) {
    // The group is the document's own: let go of, not emptied.
    gui->m_pNewObject = nullptr;
    doc->GetViewpointData().m_bModified = true;
  } else if (type == qv::kAnimationType) {
    // As with viewpoints, letting go first keeps DropDigitising from removing the document's own
    // paths.
    gui->m_pNewObject = nullptr;
    doc->GetAnimationData().m_bModified = true;
  }
  EndDigitising();
}

void CQvSceneView::EndDigitising() {
  DropDigitising();
  Redraw();
}

// Throws away the digitised objects, the open line and the selection. It empties whatever group
// m_pNewObject still names, so a group that must keep its children has to be let go of beforehand.
void CQvSceneView::DropDigitising() {
  GUIState* gui = Gui();
  if (!gui) return;
  if (gui->m_pNewObject && gui->m_pNewObject->GetNumChildren())
    gui->m_pNewObject->RemoveChildren(0, gui->m_pNewObject->GetNumChildren());
  gui->m_pNewObject = nullptr;
  if (gui->m_pNewLine) gui->m_pNewLine->m_points.clear();
  gui->m_pNewLine = nullptr;
  gui->m_DigitiseType = 0;
  gui->m_bEditPoints = false;
  DropSelection();
  m_bLineStarted = false;
}

void CQvSceneView::DropSelection() {
  GUIState* gui = Gui();
  if (!gui) return;
  viewcmd::ClearSelection(*gui);
  gui->m_bDeletePoints = false;
}

void CQvSceneView::OnUpdate(plat::View* sender, long hint, void* hintObject) {
  GUIState* gui = Gui();
  CQvSceneR5Doc* doc = Doc();
  if (gui && doc && doc->IsRunLoaded()) {
    // A closed file's objects are gone: its selection would point at nothing.
    if ((gui->m_EditType == qv::kAnimationType && !doc->IsAnimationOpen()) ||
        (gui->m_EditType == qv::kViewpointType && !doc->IsViewpointOpen()))
      DropSelection();
  } else if (gui) {
    // Without a run there is nothing to digitise into or edit. The plan display goes back to
    // animations and viewpoints shown and the file kinds hidden.
    DropDigitising();
    gui->m_bPlanTrees = gui->m_bPlanForests = gui->m_bPlanHedges = gui->m_bPlanModels = false;
    gui->m_bPlanAnimations = gui->m_bPlanViewpoints = true;
  }
  plat::View::OnUpdate(sender, hint, hintObject);
}

// Repeats its dialogs until the objects are saved, the save fails or the user confirms dropping
// them. Answering No to the drop question returns to the dialog that was cancelled. Only a
// completed save returns true.
bool CQvSceneView::SaveObjectFiles(int32_t type, const std::string& name) {
  GUIState* gui = Gui();
  CQvSceneR5Doc* doc = Doc();
  if (!gui || !doc || !doc->IsRunLoaded() || !gui->m_pNewObject) return false;
  QvSceneData& run = doc->GetRunData();
  qv::Group& digitised = *gui->m_pNewObject;
  auto dropAll = [] {
    return plat::MessageBox("Do you want to delete all changes?", kSceneCaption, plat::Buttons::YesNoDefaultNo,
                            plat::Icon::Question) == plat::IdYes;
  };
  for (;;) {
    // The dialog takes the plural, so "Forest" becomes "Forests".
    QVObjectSaveDlg save(name + "s", DialogParent());
    if (save.DoModal() != plat::IdOk || save.m_nChoice == 2) {
      if (dropAll()) return false;
      continue;
    }
    if (save.m_nChoice == 1) {
      // Its own loop, so cancelling the file dialog and then answering No asks for the file again,
      // not for the kind of save.
      for (;;) {
        QVObjectFileDlg file(name, DialogParent());
        if (file.DoModal() != plat::IdOk) {
          if (dropAll()) return false;
          continue;
        }
        const std::string rel = MakeRelativePath(GetGlobalVars().GetFolder("Project"), file.m_strFileName);
        if (!qv3d::SaveIntoSingleFile(run, type, digitised, rel, file.m_strTitle)) {
          Say(GetErrorList().GetText(), plat::Icon::Exclamation);
          return false;
        }
        // Everything now sits in one file, so both parallel lists shrink to that single entry.
        m_ObjectFiles = {rel};
        m_ObjectTitles = {file.m_strTitle};
        return true;
      }
    }
    // A negative index is raised to 0 before the unsigned cast. If the lists are shorter than the
    // index, file and title stay empty instead of being read out of range.
    const size_t index = static_cast<size_t>(std::max(m_nObjectFile, 0));
    const std::string file = index < m_ObjectFiles.size() ? m_ObjectFiles[index] : std::string();
    const std::string title = index < m_ObjectTitles.size() ? m_ObjectTitles[index] : std::string();
    if (!qv3d::SaveIntoChosenFile(run, type, digitised, m_nObjectFile, file, title, m_ObjectFiles)) {
      const std::string text = GetErrorList().GetText();
      // The error list's own text is preferred; the general message stands in when that is empty.
      Say(text.empty() ? "Could not open file for saving:\n\n" + file : text, plat::Icon::Exclamation);
      return false;
    }
    return true;
  }
}

// Adds the clicked point to the open line. When no line object exists, as after FinishLine, New
// line runs first and this click becomes its first point. When one exists but is not started, as
// after Delete line, the menu opens instead.
void CQvSceneView::DigitiseClick(plat::Point p) {
  GUIState* gui = Gui();
  if (!gui) return;
  if (!gui->m_pNewLine) OnDigitiseCommand(idNewLine);
  if (!m_bLineStarted) {
    OpenDigitiseMenu(p);
    return;
  }
  double e = 0, n = 0;
  if (!ClickToMap(p, e, n)) return;
  gui->m_pNewLine->AddPoint(e, n, 0);
  Redraw();
}

// Picks the object point under the click. The old selection is saved and cleared, the shown kinds
// are tested, and a miss puts everything back. True means the click was used here; false leaves it
// to the caller.
bool CQvSceneView::EditClick(unsigned flags, plat::Point p) {
  GUIState* gui = Gui();
  CQvSceneR5Doc* doc = Doc();
  COSGView* view = m_pOSG ? m_pOSG->GetView() : nullptr;
  if (!gui || !doc || !view || !gui->m_bPlanView || !doc->IsRunLoaded()) return false;
  // With no kind shown there is nothing to pick, but the click still counts as handled.
  if (!(gui->m_bPlanForests || gui->m_bPlanTrees || gui->m_bPlanHedges || gui->m_bPlanModels ||
        gui->m_bPlanAnimations || gui->m_bPlanViewpoints)) {
    Invalidate();
    return true;
  }
  struct Saved {
    qv::Node* item;
    int32_t type, point, group;
    bool adding, deleting;
  } saved{gui->m_pEditItem, gui->m_EditType, gui->m_SelectedPoint, gui->m_EditGroupIndex, gui->m_bAddPoints,
          gui->m_bDeletePoints};
  viewcmd::ClearSelection(*gui);
  gui->m_bDeletePoints = false;
  // Half the side of the square hit area in pixels, widened on dense screens: scale 1 gives 5,
  // scale 1.5 gives 7.5, rounded to 8.
  const int tolerance = static_cast<int>(std::lround(5 * GetGlobalVars().PixelScaleFactor));
  struct Hit {
    qv::Node* item = nullptr;
    int32_t type = 0, point = -1, group = 0;
  } hit;
  // Compared in window pixels rather than map units, so the reach around a point looks the same at
  // every zoom.
  auto near = [&](double east, double north) {
    int x = 0, y = 0;
    view->MapToWindow(east, north, x, y);
    return std::abs(x - p.x) <= tolerance && std::abs(y - p.y) <= tolerance;
  };
  // Stops at the first match. For an object with line geometry the hit's point is the vertex
  // index; otherwise it is the object's index in its group, and the later code reads
  // m_SelectedPoint accordingly.
  auto testGroup = [&](qv::Group& group, int32_t type, int32_t groupIndex) {
    for (size_t i = 0; i < group.GetNumChildren(); ++i) {
      qv::Node* object = group.GetChild(i);
      if (!object) continue;
      if (qv::Geom* geom = qv3d::IsLineType(type) ? object->AsGeom() : nullptr) {
        for (int k = 0; k < geom->GetNumPoints(); ++k) {
          double x = 0, y = 0, z = 0;
          geom->GetVertex(static_cast<size_t>(k), &x, &y, &z);
          if (near(x, y)) {
            hit = {object, type, k, groupIndex};
            return true;
          }
        }
      } else if (near(object->ToMetres(object->X()), object->ToMetres(object->Y()))) {
        hit = {object, type, static_cast<int32_t>(i), groupIndex};
        return true;
      }
    }
    return false;
  };
  if (gui->m_bPlanAnimations && doc->IsAnimationOpen()) testGroup(doc->GetAnimationData().GetGroup(), qv::kAnimationType, 0);
  if (gui->m_bPlanViewpoints && doc->IsViewpointOpen()) {
    // Viewpoints are tested even after a path was hit, and win when both are in reach; otherwise
    // the path's hit stands.
    Hit path = hit;
    if (!testGroup(doc->GetViewpointData().GetGroup(), qv::kViewpointType, 0)) hit = path;
  }
  const std::pair<bool, int32_t> files[] = {{gui->m_bPlanForests, qv::kForestType},
                                             {gui->m_bPlanTrees, qv::kTreeType},
                                             {gui->m_bPlanHedges, qv::kHedgeType},
                                             {gui->m_bPlanModels, qv::kModelType}};
  // Kinds come in this fixed order and are skipped once something is hit, so a forest point lying
  // on a tree is the one picked.
  for (const auto& [shown, type] : files) {
    if (!shown || hit.item) continue;
    const std::vector<qv::Group*> groups = qv3d::FileGroups(doc->GetRunData(), type);
    for (size_t g = 0; g < groups.size() && !hit.item; ++g)
      if (groups[g]) testGroup(*groups[g], type, static_cast<int32_t>(g));
  }
  // Nothing in reach: selection and point mode return to what they were, so a click on open ground
  // does not end adding points.
  if (!hit.item) {
    gui->m_pEditItem = saved.item;
    gui->m_EditType = saved.type;
    gui->m_SelectedPoint = saved.point;
    gui->m_EditGroupIndex = saved.group;
    gui->m_bAddPoints = saved.adding;
    gui->m_bDeletePoints = saved.deleting;
    return false;
  }
  // Ctrl starts a drag of the hit point, except in the middle of adding or deleting. The mouse is
  // captured so its release reaches this view even outside the window; EndDrag gives the capture
  // back.
  if ((flags & plat::MK_CONTROL) && !saved.adding && !saved.deleting) {
    gui->m_pEditItem = hit.item;
    gui->m_EditType = hit.type;
    gui->m_SelectedPoint = hit.point;
    gui->m_EditGroupIndex = hit.group;
    gui->m_bDragPoint = true;
    SetCapture();
    SetCursor(plat::IDC_CROSS);
    Redraw();
    return true;
  }
  // A plain click on the point already selected leaves the selection cleared above, so it works as
  // a switch. A different point is selected, and an adding or deleting mode that was running is
  // reported as ended.
  const bool same = hit.item == saved.item && hit.type == saved.type && hit.point == saved.point &&
                    hit.group == saved.group;
  if (!same) {
    gui->m_pEditItem = hit.item;
    gui->m_EditType = hit.type;
    gui->m_SelectedPoint = hit.point;
    gui->m_EditGroupIndex = hit.group;
    if (saved.adding) Say("Adding points ended.");
    if (saved.deleting) Say("Deleting points ended.");
  }
  Redraw();
  return true;
}

// Adds a point to the selection at the click. Point kinds get a new object at the end of the
// group; lines get a vertex after the selected one.
void CQvSceneView::AddPointAtClick(plat::Point p) {
  GUIState* gui = Gui();
  CQvSceneR5Doc* doc = Doc();
  if (!gui || !doc || !gui->m_pEditItem || gui->m_SelectedPoint < 0) return;
  const int32_t type = gui->m_EditType;
  double e = 0, n = 0;
  if (!ClickToMap(p, e, n)) return;
  if (qv3d::IsPointType(type)) {
    qv::Group* group = SelectionGroup();
    if (!group) {
      Say(type == qv::kViewpointType ? "Could not find a viewpoint group to accept the new point."
                                     : "Could not find a group to accept the new point.");
      return;
    }
    qv3d::DigitiseContext ctx;
    ctx.viewpoints = &doc->GetViewpointData();
    ctx.home = doc->IsRunLoaded() ? &doc->GetRunData().GetHomeViewpoint() : nullptr;
    ctx.fileIndex = gui->m_EditGroupIndex;
    // A tree takes the image of the group's last one.
    const qv::Node* last = group->GetNumChildren() ? group->GetChild(group->GetNumChildren() - 1) : nullptr;
    // The last object had to be read before this call, because the new one joins the end of the
    // group and would otherwise be found as its own model. Positions of point objects are rounded
    // to whole metres: 1234.6 becomes 1235.
    qv::Node* made = qv3d::MakePointObject(type, std::round(e), std::round(n), group->GetNumChildren(), *group, ctx);
    if (!made) {
      Say("Could not allocate a new point.");
      return;
    }
    if (type == qv::kTreeType && last) {
      made->SetFile(last->File());
      made->SetName(last->Name());
    }
    made->GroupIndex() = gui->m_EditGroupIndex;
    gui->m_pEditItem = made;
    // The new object is the last child: in a group that now has five, its index is 4.
    gui->m_SelectedPoint = static_cast<int32_t>(group->GetNumChildren()) - 1;
    MarkSelectionEdited(type);
  } else if (qv::Geom* geom = gui->GetEditGeom()) {
    const int next = qv3d::InsertPointAfter(*geom, gui->m_SelectedPoint, e, n);
    if (next < 0) return;
    // Selecting the new vertex makes the next click continue from it: after vertex 2 come 3, then
    // 4, in the order clicked.
    gui->m_SelectedPoint = next;
    MarkSelectionEdited(type);
  }
  Redraw();
}

// Drops the dragged point at the release position. If that cannot be converted to the map, the
// point stays where it was, but the drag state, held button and capture are still cleared.
void CQvSceneView::EndDrag(plat::Point p) {
  GUIState* gui = Gui();
  CQvSceneR5Doc* doc = Doc();
  if (!gui || !doc) return;
  double e = 0, n = 0;
  const int32_t type = gui->m_EditType;
  if (gui->m_pEditItem && ClickToMap(p, e, n)) {
    if (qv::Geom* geom = qv3d::IsLineType(type) ? gui->GetEditGeom() : nullptr) {
      qv3d::MovePoint(*geom, gui->m_SelectedPoint, e, n);
    } else {
      qv::Node& node = *gui->m_pEditItem;
      // Nodes keep their position in their own units, so the rounded metres are converted; the
      // height is set to 0.
      node.X() = node.ToUnits(std::round(e));
      node.Y() = node.ToUnits(std::round(n));
      node.Z() = 0;
      node.Modified() = true;
    }
    MarkSelectionEdited(type);
  }
  COSGView* view = m_pOSG ? m_pOSG->GetView() : nullptr;
  if (view && view->GetQVViewer()) view->GetQVViewer()->SetButtonHeld(false);
  gui->m_bDragPoint = false;
  if (HasCapture()) ReleaseCapture();
  Redraw();
}

void CQvSceneView::DeleteKey() {
  GUIState* gui = Gui();
  CQvSceneR5Doc* doc = Doc();
  if (!gui || !doc) return;
  // While digitising, the key takes back the last point of the open line and does not touch
  // existing objects.
  if (gui->m_bEditPoints) {
    if (gui->m_pNewLine && !gui->m_pNewLine->m_points.empty()) gui->m_pNewLine->m_points.pop_back();
    Redraw();
    return;
  }
  if (!doc->IsRunLoaded() || gui->m_EditType <= 0 || !gui->m_pEditItem) return;
  if (gui->m_bAddPoints) {
    Say("Cannot delete points while adding.");
    return;
  }
  gui->m_bDeletePoints = true;
  const int32_t type = gui->m_EditType;
  if (qv3d::IsLineType(type)) {
    qv::Geom* geom = gui->GetEditGeom();
    if (!geom) return;
    // A copy goes in because the call adjusts the index; the selection takes the new value after a
    // deletion that was not refused.
    int selected = gui->m_SelectedPoint;
    if (const qv3d::Refusal r = qv3d::DeleteSelectedPoint(*geom, selected)) {
      SayRefusal(r);
      return;
    }
    if (gui->m_SelectedPoint < 0) return;
    gui->m_SelectedPoint = selected;
    MarkSelectionEdited(type);
  } else if (qv::Group* group = SelectionGroup()) {
    // Trees and models go without a question, viewpoints from the viewpoint list.
    std::vector<qv::Group*> groups{group};
    if (type == qv::kViewpointType) {
      doc->GetViewpointData().m_bModified = true;
    } else {
      MarkTypeEdited(type);
      group->Modified() = true;
      groups = qv3d::FileGroups(doc->GetRunData(), type);
    }
    qv3d::EditSelection sel{gui->m_pEditItem, type, gui->m_SelectedPoint, gui->m_EditGroupIndex};
    qv3d::RemoveSelected(sel, *group, groups);
    gui->m_pEditItem = sel.item;
    gui->m_EditType = sel.type;
    gui->m_SelectedPoint = sel.point;
    gui->m_EditGroupIndex = sel.groupIndex;
    gui->m_bAddPoints = false;
    // Deleting mode lasts as long as an object remains selected, so further presses can go on
    // removing; with none left it ends.
    gui->m_bDeletePoints = sel.item != nullptr;
  }
  Redraw();
}

// Builds one file kind into the scene again. Other types change nothing. Qt stacks override
// cursors, so the set and the restore must stay paired.
void CQvSceneView::RebuildObjects(int32_t type) {
  if (!m_pOSG) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  switch (type) {
    case qv::kForestType: m_pOSG->UpdateForest(); break;
    case qv::kTreeType: m_pOSG->UpdateTrees(); break;
    case qv::kHedgeType: m_pOSG->UpdateHedge(); break;
    case qv::kModelType: m_pOSG->UpdateModels(); break;
    default: break;
  }
  QApplication::restoreOverrideCursor();
}

// Opens the properties dialog that fits the selected object's kind. Returns true when the edit was
// accepted, and for the file kinds only if the object was found again afterwards.
bool CQvSceneView::SelectedProperties() {
  GUIState* gui = Gui();
  CQvSceneR5Doc* doc = Doc();
  if (!gui || !doc || !gui->m_pEditItem || gui->m_SelectedPoint < 0) return false;
  const int32_t type = gui->m_EditType;
  bool edited = false;
  if (type == qv::kViewpointType) {
    ViewpointPropDlg dialog(DialogParent());
    dialog.SetGroup(&doc->GetViewpointData().GetGroup());
    // The dialog counts from 1, so selected index 0 is shown as number 1.
    dialog.m_nCurrent = gui->m_SelectedPoint + 1;
    edited = dialog.DoModal() == plat::IdOk;
    doc->GetViewpointData().m_bModified = true;
  } else if (type == qv::kAnimationType) {
    qv::Group& paths = doc->GetAnimationData().GetGroup();
    // The path's place is searched for by its pointer, since for a path m_SelectedPoint is a
    // vertex index. A result not below the child count means it was not found.
    const size_t index = paths.IndexOfChild(gui->m_pEditItem);
    if (index < paths.GetNumChildren()) {
      AnimationPropDlg dialog(paths, DialogParent());
      dialog.m_nCount = static_cast<int32_t>(paths.GetNumChildren());
      dialog.m_nCurrent = static_cast<int32_t>(index) + 1;
      edited = dialog.DoModal() == plat::IdOk;
      doc->GetAnimationData().m_bModified = true;
    }
  } else if (IsFileType(type)) {
    qv::Group* group = SelectionGroup();
    if (!group) return false;
    size_t index = group->IndexOfChild(gui->m_pEditItem);
    // An item not found in its group falls back to the first object.
    if (index >= group->GetNumChildren()) index = 0;
    const int32_t number = static_cast<int32_t>(index) + 1;
    qv::Group* kind = doc->GetRunData().FindGroup(type);
    if (!kind) return false;
    const bool ok = EditObjectProperties(type, DialogParent(), *kind, *group, number);
    // The edited copy took the file group's place.
    qv::Group* now = ok ? SelectionGroup() : nullptr;
    // The old item pointer may belong to the replaced group, so the object is selected again by
    // its index in the new one. In the plan view just the kind is recorded as edited; the rebuild
    // is left for later.
    if (now && index < now->GetNumChildren()) {
      now->GetChild(index)->Modified() = true;
      gui->m_pEditItem = now->GetChild(index);
      MarkTypeEdited(type);
      edited = true;
      // Outside the plan view the scene shows the change at once.
      if (!gui->m_bPlanView) RebuildObjects(type);
    }
  }
  Redraw();
  return edited;
}
