// The View and Plan menus of the 3D program, the view's tool commands, screen capture,
// screen size and the file-open debug log, with their enabled and checked states.
#include "foundation/errors/errorlist.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibworld.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "scene3d/ui/cosginterface.h"
#include "scene3d/ui/qvsceneframe.h"
#include "scene3d/ui/qvscener5doc.h"
#include "scene3d/ui/qvsceneview.h"
#include "scene3d/ui/scenebars.h"
#include "scene3d/ui/scenedialogs.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/viewpoints.h"
#include "scene3d/engine/animation/animationplay.h"
#include "scene3d/engine/view/cosgview.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/qvviewer.h"
#include "scene3d/engine/view/viewcommands.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QWidget>

#include <algorithm>

namespace {

// Null while the view has no OSG interface. The handlers call this each time they run instead of
// keeping the pointer, so the menus can be built before the interface exists.
GUIState* Gui(const CQvSceneFrame& frame) {
  COSGInterface* osg = frame.GetView().GetOSGInterface();
  return osg ? osg->GetGUIState() : nullptr;
}

COSGView* Viewer(const CQvSceneFrame& frame) {
  COSGInterface* osg = frame.GetView().GetOSGInterface();
  return osg ? osg->GetView() : nullptr;
}

// Only the count matters here; the names are collected because the call requires a list, and are
// then dropped.
bool HasGroups(QvSceneData& run, int32_t type) {
  std::vector<std::string> names;
  return run.GetGroupItemNames(type, names) > 0;
}

// Takes a snapshot of what is loaded, open or playing, from which viewcmd::IsEnabled decides. It
// goes stale as soon as a command runs, so it is built anew for each menu update and each F key
// press.
viewcmd::Context ContextOf(const CQvSceneFrame& frame) {
  CQvSceneR5Doc& doc = frame.GetDocument();
  viewcmd::Context c;
  c.data = doc.IsRunLoaded();
  COSGView* view = Viewer(frame);
  c.viewer = view && view->IsModelLoaded();
  c.playing = doc.GetAnimationData().GetPlayer() != nullptr;
  c.animationFile = !doc.GetAnimationData().m_strPathName.empty();
  c.viewpointFile = doc.GetViewpointData().m_bOpen;
  c.animationCount = doc.GetAnimationData().GetCount();
  c.viewpointCount = doc.GetViewpointData().GetCount();
  // The group flags are queried only with a run loaded and otherwise keep the context's initial
  // values.
  if (c.data) {
    QvSceneData& run = doc.GetRunData();
    c.forestGroups = HasGroups(run, viewcmd::kForests);
    c.treeGroups = HasGroups(run, viewcmd::kTrees);
    c.hedgeGroups = HasGroups(run, viewcmd::kHedges);
    c.modelGroups = HasGroups(run, viewcmd::kModels);
  }
  return c;
}

// Animations and viewpoints have their own data in the document and are counted even without a
// run. The other types come from the run data and count as 0 when none is loaded.
int32_t ObjectCount(CQvSceneFrame& frame, int32_t type) {
  CQvSceneR5Doc& doc = frame.GetDocument();
  if (type == viewcmd::kAnimations) return doc.GetAnimationData().GetCount();
  if (type == viewcmd::kViewpoints) return doc.GetViewpointData().GetCount();
  return doc.IsRunLoaded() ? doc.GetRunData().CountGroupObjects(type) : 0;
}

void Say(const std::string& text, plat::Icon icon) { plat::MessageBox(text, kSceneCaption, plat::Buttons::Ok, icon); }

}  // namespace

// Serves both the zoom and the distance commands. After the toggle the measuring tool is brought
// into line with m_bDistAngle, whichever id was passed, and nothing is done if the two already
// agree. Creating the tool needs the run data, so that happens only with a run loaded.
void CQvSceneFrame::SetDistanceMode(int id) {
  GUIState* gui = Gui(*this);
  if (!gui) return;
  viewcmd::Toggle(id, *gui);
  CQvSceneView& view = GetView();
  if (gui->m_bDistAngle && !view.GetDistanceTool() && GetDocument().IsRunLoaded())
    view.SetDistanceTool(true, &GetDocument().GetRunData());
  else if (!gui->m_bDistAngle && view.GetDistanceTool())
    view.SetDistanceTool(false, nullptr);
  view.Redraw();
}

// Going from 3D to plan view just toggles and redraws. Leaving plan view first ends measuring and
// selection, offers to save edited objects, animations and viewpoints, and rebuilds what was
// edited. The early returns come before any of this, so a refused switch changes nothing.
void CQvSceneFrame::SwitchPlanView() {
  CQvSceneR5Doc& doc = GetDocument();
  GUIState* gui = Gui(*this);
  if (!gui || doc.GetAnimationData().GetPlayer()) return;
  if (gui->m_bPlanView && viewcmd::IsBusy(*gui)) {
    Say("Click the right button and select Exit to finish\nbefore switching back to 3D view", plat::Icon::None);
    return;
  }
  if (gui->m_bPlanView) {
    if (GetView().GetDistanceTool()) GetView().SetDistanceTool(false, nullptr);
    viewcmd::ClearSelection(*gui);
    // Stays true when there was nothing to ask about. Only the answer No makes it false, and the
    // loop below then goes back to the objects in the files.
    bool kept = true;
    if (doc.AreObjectFilesModified()) {
      const plat::Answer a = plat::MessageBox("Save changes to object files (forests, trees, hedges, models)?",
                                              kSceneCaption, plat::Buttons::YesNo, plat::Icon::Question);
      kept = a == plat::IdYes;
      if (kept && !doc.GetRunData().SaveObjectFiles()) Say(GetErrorList().GetText(), plat::Icon::Exclamation);
      doc.SetObjectFilesModified(false);
    }
    doc.AskSaveAnimation();
    doc.AskSaveViewpoints();
    // The edited kinds are drawn again from the objects kept, or from their files again.
    for (int32_t type : GetView().EditedTypes()) {
      if (!doc.IsRunLoaded()) break;
      QApplication::setOverrideCursor(Qt::WaitCursor);
      // Setting a group's own file names again makes the run data take its objects from those
      // files, dropping the edits. This has to come before RebuildObjects, which draws what the
      // run data holds.
      if (!kept) {
        std::vector<std::string> names;
        doc.GetRunData().GetGroupItemNames(type, names);
        doc.GetRunData().SetGroupFiles(type, names);
      }
      GetView().RebuildObjects(type);
      QApplication::restoreOverrideCursor();
    }
  }
  // The list is emptied on every completed switch, so the next visit to plan view starts with no
  // kinds marked as edited.
  GetView().EditedTypes().clear();
  gui->TogglePlanView();
  // The other view's terrain pages in before the picture is shown, as after a jump.
  RedrawScene();
}

// Returns what RequestCapture reports. A cancelled file dialog gives an empty path without an
// error and so returns false with no message.
bool CQvSceneFrame::ScreenCapture() {
  COSGView* view = Viewer(*this);
  GUIState* gui = Gui(*this);
  if (!view || !gui) return false;
  const std::string project = GetGlobalVars().GetFolder("Project");
  // The project folder is made current so that the file dialog starts there, and again at the end
  // because the dialog may have changed it.
  plat::SetCurrentFolder(project);
  bool written = false;
  {
    CDIBWorld image;
    int32_t filter = plat::GetProfileInt("IMAGELOAD", "Filter", 0);
    const std::string path = image.SelectExportFile(&filter);
    if (image.m_nError) {
      Say(image.GetErrorMessage(), plat::Icon::Exclamation);
    } else if (!path.empty()) {
      // The control panel is toggled only if the preference asks for it and the panel is showing,
      // so a panel the user had already hidden is not switched on by the capture.
      const bool hide = gui->m_bHideControlCap && gui->m_bShowControl;
      if (hide) gui->ToggleControl();
      written = view->RequestCapture(path);
      // This frame is drawn while the panel is off. The panel returns only afterwards, and the
      // second render below puts it back on the screen.
      view->RenderIfActive(true);
      // ToggleControl flips the state, so it is called only if the panel is still off; otherwise
      // this would hide it again.
      if (hide && !gui->m_bShowControl) gui->ToggleControl();
      view->RenderIfActive(true);
      GetView().Invalidate();
    }
  }
  plat::SetCurrentFolder(project);
  return written;
}

// Resizes the whole window so that the view inside gets the chosen size. Returns false, with the
// window unchanged, if it is maximised, if the window or view is absent, or if the dialog is not
// confirmed.
bool CQvSceneFrame::ScreenSize() {
  QMainWindow* w = Window();
  QWidget* client = GetView().GetWidget();
  if (!w || !client) return false;
  if (w->isMaximized()) {
    Say("The screen size cannot be changed while the window is maximised", plat::Icon::None);
    return false;
  }
  QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  // The available area leaves out space reserved by the system, such as a task bar. The fixed
  // rectangle is used only when no screen can be found.
  const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const QRect frame = w->frameGeometry();
  const int clientW = client->width(), clientH = client->height();
  int largestW = 0, largestH = 0;
  viewcmd::LargestViewSize(w->isFullScreen(), clientW, clientH, frame.width(), frame.height(), desktop.width(),
                           desktop.height(), largestW, largestH);
  CScreenSizeDlg dialog(w);
  dialog.m_nMaxWidth = largestW;
  dialog.m_nMaxHeight = largestH;
  // A remembered size is cut down to what fits now: a stored width of 1920 with a largest width of
  // 1600 offers 1600.
  dialog.m_nCustomWidth = std::min(plat::GetProfileInt("SCREENSIZE", "CustomWidth", largestW), largestW);
  dialog.m_nCustomHeight = std::min(plat::GetProfileInt("SCREENSIZE", "CustomHeight", largestH), largestH);
  if (dialog.DoModal() != plat::IdOk) return false;
  // Positions are passed relative to the available area and moved back afterwards. On a second
  // screen starting at x = 2000, a frame at 2100 is passed as 100, and a result of 100 becomes
  // 2100 again.
  const viewcmd::Placement p =
      viewcmd::PlaceFrame(frame.x() - desktop.x(), frame.y() - desktop.y(), frame.width(), frame.height(), clientW,
                          clientH, dialog.m_nWidth, dialog.m_nHeight, desktop.width(), desktop.height());
  // The frame's border stays outside the size asked of the window itself.
  const int borderW = frame.width() - w->width(), borderH = frame.height() - w->height();
  w->move(desktop.x() + p.x, desktop.y() + p.y);
  w->resize(p.width - borderW, p.height - borderH);
  w->show();
  // The last preset is the custom one, and only its size is remembered; choosing a fixed preset
  // leaves the stored custom size alone.
  if (dialog.m_nPreset == viewcmd::kPresetCount - 1) {
    plat::WriteProfileInt("SCREENSIZE", "CustomWidth", dialog.m_nWidth);
    plat::WriteProfileInt("SCREENSIZE", "CustomHeight", dialog.m_nHeight);
  }
  return true;
}

void CQvSceneFrame::OnDebugLog() {
  CQVDebugLogDlg dialog(Window());
  dialog.m_nLevel = GetDocument().GetLogLevel();
  if (dialog.DoModal() == plat::IdOk) GetDocument().SetLogLevel(dialog.m_nLevel);
}

// Creates the actions and connects the view's keys and status text. Handlers look up the GUIState,
// viewer and document when they run, so a command picked before these exist does no harm to the
// setup and simply has nothing to act on.
void CQvSceneFrame::AddViewCommands() {
  plat::FrameWindow& f = Frame();
  // Each handler is followed by UpdateViewCommandUI, since one command can change whether others
  // are enabled or checked. The action is returned so that the caller can give it a shortcut.
  auto add = [this, &f](QMenu* menu, const std::string& text, int id, std::function<void()> handler) {
    QAction* a = f.AddCommand(menu, text, [this, handler = std::move(handler)] {
      handler();
      UpdateViewCommandUI();
    });
    plat::SetCommandId(a, id);
    // A Qt action's shortcut works only if the action belongs to a widget, so commands on no menu
    // are added to the window. The Ctrl+D of the debug log depends on this.
    if (!menu) Window()->addAction(a);
    m_viewActions.push_back(a);
    return a;
  };
  // Returns a handler rather than running one; id is captured by value because the handler
  // outlives this call.
  auto toggle = [this](int id) {
    return [this, id] {
      GUIState* gui = Gui(*this);
      if (!gui) return;
      viewcmd::Toggle(id, *gui);
      GetView().Redraw();
    };
  };
  auto home = [this] {
    if (COSGView* v = Viewer(*this)) v->ResetHome();
    GetView().Invalidate();
  };
  QMenu* view = f.Menu("&View");
  view->addSeparator();
  add(view, "&Reset to Home Position", viewcmd::idResetHome, home);
  add(view, "Viewpoint &Title", viewcmd::idViewpointTitle, toggle(viewcmd::idViewpointTitle));
  add(view, "&Statistics\tF3", viewcmd::idStatistics, toggle(viewcmd::idStatistics))->setShortcut(Qt::Key_F3);
  add(view, "&Pan Control", viewcmd::idPanControl, toggle(viewcmd::idPanControl));
  add(view, "&Control\tF2", viewcmd::idControl, toggle(viewcmd::idControl))->setShortcut(Qt::Key_F2);
  add(view, "&Display...", viewcmd::idDisplay, [this] {
    COSGInterface* osg = GetView().GetOSGInterface();
    if (!osg || !Viewer(*this)) return;
    DisplayDlg dialog(osg, Window());
    // The dialog is modal, so the view is invalidated after each of its renders to show changes
    // while it is still open.
    dialog.m_OnRendered = [this] { GetView().Invalidate(); };
    dialog.DoModal();
    GetView().Redraw();
  });
  // The F after the tab is only menu text. No shortcut is set on the action; the key is handled in
  // SetKeyCommands below.
  add(view, "Scree&n Capture\tF", viewcmd::idScreenCapture, [this] { ScreenCapture(); });
  add(view, "Screen Si&ze...", viewcmd::idScreenSize, [this] { ScreenSize(); });

  QMenu* plan = f.Menu("&Plan");
  add(plan, "Show &Plan View", viewcmd::idPlanView, [this] { SwitchPlanView(); });
  plan->addSeparator();
  add(plan, "&Turbines", viewcmd::idPlanTurbines, toggle(viewcmd::idPlanTurbines));
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{{viewcmd::idPlanAnimations, "&Animations"},
                                                                        {viewcmd::idPlanViewpoints, "&Viewpoints"},
                                                                        {viewcmd::idPlanForests, "&Forests"},
                                                                        {viewcmd::idPlanTrees, "T&rees"},
                                                                        {viewcmd::idPlanHedges, "&Hedges"},
                                                                        {viewcmd::idPlanModels, "&Models"}}) {
    // The capture is written id = id because a structured binding cannot be captured directly by a
    // lambda in C++17.
    add(plan, text, id, [this, id = id] {
      GUIState* gui = Gui(*this);
      if (!gui) return;
      const int32_t type = viewcmd::PlanDisplayType(id);
      // The object count goes along so that the toggle can answer with a message, and an empty
      // message means there is nothing to tell the user.
      const std::string message = viewcmd::TogglePlanDisplay(*gui, type, ObjectCount(*this, type));
      if (!message.empty()) Say(message, plat::Icon::Information);
      GetView().Redraw();
    });
  }
  plan->addSeparator();
  add(plan, "&Show All Objects", viewcmd::idShowAllObjects, [this] {
    if (GUIState* gui = Gui(*this)) viewcmd::ShowAllObjects(*gui, true);
    GetView().Redraw();
  });
  add(plan, "H&ide All Objects", viewcmd::idHideAllObjects, [this] {
    if (GUIState* gui = Gui(*this)) viewcmd::ShowAllObjects(*gui, false);
    GetView().Redraw();
  });

  // The view's tools, on no menu: reached by their ids and the toolbar's buttons.
  add(nullptr, "Fit to window", viewcmd::idFitToWindow, home);
  add(nullptr, "Zoom using mouse", viewcmd::idZoomMode, [this] { SetDistanceMode(viewcmd::idZoomMode); });
  add(nullptr, "Distance and angle", viewcmd::idDistAngle, [this] { SetDistanceMode(viewcmd::idDistAngle); });
  add(nullptr, "Go to landscape point", viewcmd::idGoToPoint, toggle(viewcmd::idGoToPoint));
  add(nullptr, "Debug log", viewcmd::idDebugLog, [this] { OnDebugLog(); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));

  // F on the view: Screen Capture, when the command may run.
  GetView().SetKeyCommands([this](unsigned key) {
    // Key codes from 0x10000 up are reduced by that amount, so 0x10046 and 0x46 both count as F.
    const unsigned k = key >= 0x10000 ? key - 0x10000 : key;
    if (k == plat::VK_ESCAPE) {
      // A paused path on show keeps the window as it is.
      const QVViewer* viewer = GetViewer();
      const AnimationPlay* player = viewer ? viewer->GetPlayer() : nullptr;
      if (player && player->m_bPaused) return false;
      return ToggleFullScreen();
    }
    if (k != 'F' && k != 'f') return false;
    GUIState* gui = Gui(*this);
    // The key does not pass through the menu action, so the enabled state has to be checked here,
    // against a fresh context.
    if (!gui || !viewcmd::IsEnabled(viewcmd::idScreenCapture, *gui, ContextOf(*this))) return false;
    ScreenCapture();
    return true;
  });
  GetView().SetFullScreenToggle([this] { return ToggleFullScreen(); });
  // The measuring line's text goes to the view bar's status line: the status bar is hidden.
  GetView().SetStatusOutput([this](const std::string& text) {
    if (m_pViewBar) m_pViewBar->SetStatus(text);
  });
}

// Must run after anything that changes the view, run or GUI state, as the actions do not follow
// those by themselves. Without a GUIState every action is disabled and unchecked.
void CQvSceneFrame::UpdateViewCommandUI() {
  GUIState* gui = Gui(*this);
  // A closed run takes the measuring line with it.
  if (!GetDocument().IsRunLoaded() && GetView().GetDistanceTool()) GetView().ForgetDistanceTool();
  const viewcmd::Context c = ContextOf(*this);
  for (QAction* a : m_viewActions) {
    const int id = plat::CommandId(a);
    a->setEnabled(gui && viewcmd::IsEnabled(id, *gui, c));
    // Checked gives -1 for a command that has no check mark, 0 for off and 1 for on, so only 0 and
    // 1 make the action checkable.
    const int checked = gui ? viewcmd::Checked(id, *gui) : -1;
    a->setCheckable(checked >= 0);
    if (checked >= 0) a->setChecked(checked == 1);
  }
  if (m_pViewBar) {
    const bool plan = gui && gui->m_bPlanView;
    // The plan box is set only when it differs from the GUI state, which avoids needless updates
    // on each refresh.
    if (m_pViewBar->PlanCheck()->isChecked() != plan) m_pViewBar->SetPlan(plan);
    m_pViewBar->PlanCheck()->setEnabled(gui && viewcmd::IsEnabled(viewcmd::idPlanCheck, *gui, c));
  }
}
