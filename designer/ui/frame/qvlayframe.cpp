/*
 * Builds the designer's main window and routes commands, known by number, to the layout view, the
 * layout document, the tool list or the frame's own handlers. The constructor wires the documents
 * to the view, fills the handler table and builds a first menu; CreateMenu then reads the tools
 * file and may replace that menu. BuildMenu records the actions in m_actions, which the toolbars
 * and UpdateCommandUI read. A triggered action goes to RunCommand, which asks IsCommandEnabled
 * first. Opening, creating and closing a project go through CloseProjectIfOpen, and the layout
 * document is then told which project it has, or that it has none.
 */
#include "designer/ui/frame/qvlayframe.h"

#include "designer/qvdesignapp.h"
#include "designer/ui/frame/qvdesignuiapp.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "designer/ui/objects/quickyield.h"
#include "designer/ui/objects/qvlaylocdlg.h"
#include "designer/ui/project/mapregnewdialog.h"
#include "designer/ui/project/qvprojdoc.h"
#include "designer/ui/project/qvprojectnewdlg.h"
#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "foundation/globalvars.h"
#include "foundation/ui/progressbar.h"
#include "mapview/ui/display.h"
#include "mapview/ui/rulerbar.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "platform/ui/drawing/text.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <functional>
#include <utility>

namespace {

using namespace designer_cmd;

// Both ends of the range count as tools, and AddToolsToolBar walks the same range.
bool IsToolCommand(int32_t id) { return id >= kFirstTool && id <= kLastTool; }

// Tells the view whenever the main window becomes active, by any means.
class ActivationWatch : public QObject {
 public:
  // The window becomes the parent, so Qt deletes the watch with it; that is why the constructor of
  // the frame can create one with a bare new and keep no pointer.
  ActivationWatch(QObject* window, std::function<void()> onActivate)
      : QObject(window), m_onActivate(std::move(onActivate)) {
    window->installEventFilter(this);
  }
  // Returning false lets the event travel on to the window, so the watch only listens and the
  // normal activation still happens.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && watched == parent()) m_onActivate();
    return false;
  }

 private:
  std::function<void()> m_onActivate;
};

}  // namespace

// The order matters here. The frame window comes first, since the document, the view and the bars
// are reached through it. The two toolbars must exist before BuildMenu, which fills them without a
// null test. The handlers must be registered before BuildMenu too, because it ends with
// UpdateCommandUI, and a command that belongs to neither the view, the tools nor the document is
// disabled while it has no handler.
CQVLayFrame::CQVLayFrame() {
  // The frame measures the screen once, before its views are made.
  CDisplay().MeasureScreen(nullptr);
  auto tmpl = std::make_unique<plat::DocTemplate>(
      "Layout Files (*.QVL)", ".QVL", [] { return std::make_unique<CQVLayR5Doc>(); },
      [] { return std::make_unique<CQVLayView>(); });
  m_pFrame = std::make_unique<plat::FrameWindow>(std::move(tmpl));
  // The status bar the grid loading and the shaded drawing find to show their progress.
  CProgressBar::Install(*m_pFrame);
  GetLayoutDoc().SetView(&GetLayoutView());
  GetLayoutView().m_setPaneText = [this](int pane, const std::string& text) {
    m_pFrame->SetPaneText(pane, text);
  };
  // The callback captures this and reads the documents at each call, so a yield run from the
  // locator editor works on the layout and wind distribution of that moment.
  GetLayoutView().m_pLocEditor->m_calculateYield = [this](CQVLayLocDlg& editor) {
    return RunQuickYield(GetLayoutDoc(), m_roseDoc, GetLayoutView(), editor.m_bPre42Yield != 0);
  };
  QMainWindow* w = Window();
  w->setWindowTitle(kTitle);

  m_pGeneralBar = m_pFrame->AddToolBar("General");
  m_pContoursBar = m_pFrame->AddToolBar("Contours");
  // Three panes; the widths are kept in the profile, scaled by the icon size.
  int32_t width = plat::GetProfileInt("STATUS", "Width", 200);
  int32_t widthDefault = plat::GetProfileInt("STATUS", "WidthDefault", 0);
  // A default width of 0, which is also what a profile without the entry gives, resets both
  // values. With Width 320 and WidthDefault 0 both become 200; with Width 320 and WidthDefault 200
  // the 320 stays.
  if (widthDefault == 0) width = widthDefault = 200;
  plat::WriteProfileInt("STATUS", "Width", width);
  plat::WriteProfileInt("STATUS", "WidthDefault", widthDefault);
  m_pFrame->SetIndicators({"", ""});

  const RulerBars rulers = AddRulerBars(w);
  m_pHorzRuler = rulers.horz;
  m_pVertRuler = rulers.vert;
  m_pVertHolder = rulers.vertHolder;

  m_pProjDoc = std::make_unique<CQVProjDoc>();
  m_noiseCommand = [this] { OnNoiseTool(); };
  GetLayoutDoc().SetProjectDoc(m_pProjDoc.get());
  m_pProjDoc->m_setMainWindowTitle = [w](const std::string& title) {
    w->setWindowTitle(plat::ToQString(title));
  };
  m_pFrame->SetCloseQuery([this] { return OnClose(); });
  // The toolbars and the side bar follow the state between commands, not only when a
  // menu opens (a project from the command line, a finished noise run, a tool that ended).
  m_pFrame->SetIdleUpdate([this] { UpdateCommandUI(); });
  new ActivationWatch(w, [this] { GetLayoutView().OnActivateFrame(); });
  m_runProjectCheckDialog = [](qvdlg::CQVProjectCheckDlg& d) { return d.DoModal() == plat::IdOk; };
  m_runMapTilingDialog = [](qvdlg::CQVMapArchiveDlg& d) { return d.DoModal() == plat::IdOk; };
  // The application gets a plain pointer to a member of this frame, so the destructor has to take
  // it back.
  if (CQvDesignApp* app = QvDesignApp()) app->SetToolList(&m_toolList);

  AddCommands();
  AddProjectDataCommands();
  m_menu = LoadMainMenu();
  BuildMenu(m_menu);
  AddAccelerators();
}

// The resets are done in the body, while the members are still alive: the callbacks given to the
// window and the view reach m_toolList, m_roseDoc and m_actions, which are destroyed only after
// the body ends. The project document goes before the frame window.
CQVLayFrame::~CQVLayFrame() {
  m_pFrame->SetIdleUpdate(nullptr);  // nothing of the frame is asked while it goes
  // The pointer is cleared only if it is still this frame's list, so a list that another frame has
  // set since then is left in place.
  if (CQvDesignApp* app = QvDesignApp(); app && app->GetToolList() == &m_toolList)
    app->SetToolList(nullptr);
  m_pProjDoc.reset();
  m_pFrame.reset();
}

QMainWindow* CQVLayFrame::Window() const { return m_pFrame->Window(); }
// The cast is unchecked. It holds because the document template in the constructor makes only
// CQVLayR5Doc documents and CQVLayView views; a second kind of either would break this method or
// the next. An active document must exist, as the result is a reference.
CQVLayR5Doc& CQVLayFrame::GetLayoutDoc() const {
  return *static_cast<CQVLayR5Doc*>(m_pFrame->GetActiveDocument());
}
CQVLayView& CQVLayFrame::GetLayoutView() const {
  return *static_cast<CQVLayView*>(m_pFrame->GetActiveView());
}
bool CQVLayFrame::IsProjectOpen() const { return m_pProjDoc->IsProjectOpen(); }

// Null when the menu in use has no such command, which the toolbar code relies on to leave a
// button out. A pointer to a menu item's action lasts only until the next BuildMenu, so it should
// be looked up again rather than kept.
QAction* CQVLayFrame::GetAction(int32_t id) const {
  auto it = m_actions.find(id);
  return it == m_actions.end() ? nullptr : it->second;
}

// Fills the table that RunCommand searches and IsCommandEnabled consults. An entry here takes
// precedence over the document's own OnDocCommand for the same number. The handlers do not test
// whether they may run; RunCommand has done that before it calls them.
void CQVLayFrame::AddCommands() {
  auto& h = m_handlers;
  h[kNewProject] = [this] { OnNewProject(); };
  h[kOpenProject] = [this] { OpenProject({}); };
  h[kCloseProject] = [this] { OnCloseProject(); };
  // The class library's file commands: the save prompt first, Cancel abandons.
  h[kNewLayout] = [this] {
    CQVLayR5Doc& doc = GetLayoutDoc();
    if (doc.SaveModified()) doc.OnNewDocument();
  };
  h[kOpenLayout] = [this] {
    plat::FileChoiceRequest req;
    req.title = "Open Layout";
    req.initialFolder = m_pProjDoc->GetProject().GetFolder();
    req.filter = "Layout Files (*.QVL)|*.QVL||";
    req.defaultExtension = "QVL";
    // As the command line opens it: the save prompt, the open, then the view's initial
    // update, which takes the new layout's lists.
    if (std::optional<std::string> path = plat::ChooseFile(req))
      m_pFrame->Template().OpenDocumentFile(*path);
  };
  h[kSaveLayout] = [this] { GetLayoutDoc().DoFileSave(); };
  h[kPrint] = [this] {
    plat::PrintInfo info;
    GetLayoutView().PrintLayout(info);
  };
  h[kPrintPreview] = [this] { GetLayoutView().PrintPreviewLayout(); };
  h[kSaveLayoutAs] = [this] { GetLayoutDoc().OnSaveLayoutAs(); };
  h[kAppendLayout] = [this] { GetLayoutDoc().OnAppendLayout(); };
  // Asks the window to close instead of ending the program directly, so the close query set in the
  // constructor can still refuse.
  h[kExit] = [this] { Window()->close(); };
  h[kProcessInformation] = [this] { OnProcessInformation(); };
  h[kNewMapRegion] = [this] { m_pProjDoc->NewMapRegion(); };
  // The view's busy flag is held for the whole selection and cleared on every path, also when
  // nothing was changed. Only a modified project is saved, after which the map control is reset
  // and the layout document gets the project again; the repaint waits until the flag is down.
  h[kSelectMapRegion] = [this] {
    CQVLayView& view = GetLayoutView();
    view.m_bBusy = 1;
    m_pProjDoc->SelectMapRegion();
    if (m_pProjDoc->IsModified()) {
      m_pProjDoc->SaveDocument();
      view.ResetMapControl();
      GetLayoutDoc().SetProject(&m_pProjDoc->GetProject(), false);
    }
    view.m_bBusy = 0;
    view.Invalidate();
  };
  h[kProjectCheck] = [this] { OnProjectCheckSettings(); };
  // The application may be absent or may be the base class without windows; the cast then gives
  // null and the command does nothing. Page set-up below does the same, and also does nothing
  // while the sheet has not been made.
  h[kHelpTopics] = [] {
    if (auto* app = dynamic_cast<CQvDesignUiApp*>(QvDesignApp())) app->WinHelp(0);
  };
  h[kMapTiling] = [this] { OnMapTiling(); };
  h[kMapScales] = [this] {
    for (CRulerBar* r : {m_pHorzRuler, m_pVertRuler})
      if (r) r->ToggleVisible();
  };
  h[kAlwaysOnTop] = [this] {
    m_bAlwaysOnTop = !m_bAlwaysOnTop;
    plat::SetWindowTopMost(Window(), m_bAlwaysOnTop);
  };
  h[kToolbarGeneral] = [this] { m_pGeneralBar->setVisible(!m_pGeneralBar->isVisible()); };
  // The state is kept in a flag because the Tools bar is made later than this handler, by
  // AddToolsToolBar. The menu's check mark reads the flag, not the bar.
  h[kToolbarTools] = [this] {
    m_bToolsShown = !m_bToolsShown;
    if (m_pToolsBar) m_pToolsBar->setVisible(m_bToolsShown);
  };
  h[kToolbarContours] = [this] {
    m_bContoursShown = !m_bContoursShown;
    if (m_pContoursBar) m_pContoursBar->setVisible(m_bContoursShown);
  };
  h[kStatusBar] = [this] {
    QStatusBar* s = Window()->statusBar();
    s->setVisible(!s->isVisible());
  };
  h[kPageSetup] = [] {
    auto* app = dynamic_cast<CQvDesignUiApp*>(QvDesignApp());
    if (app && app->GetPageSetupSheet()) app->GetPageSetupSheet()->DoPageSetup();
  };
  h[kViewDistribution] = [this] { OnViewDistribution(); };
  h[kNewDistribution] = [this] { OnNewDistributionFile(); };
  h[kNewStepFile] = [this] { OnNewStepFile(); };
  h[kOpenDistribution] = [this] { OnOpenDistributionFile(); };
  h[kOpenStepFile] = [this] { OnOpenStepFile(); };
  h[kEditDistribution] = [this] { OnEditDistribution(); };
  h[kAbout] = [] {
    plat::MessageBox(
        "Quorvane version 5.1.1.2\n\n"
        "Map and terrain data remain the property of their suppliers and are "
        "used under their licences; calculations follow the standards named "
        "in each module's documentation.",
        "About Quorvane", plat::Buttons::Ok, plat::Icon::Information);
  };
}

// Replaces the whole menu and can run more than once: from the constructor with the built-in menu,
// and from CreateMenu when the tools file produced one. The old popups are deleted later, from the
// event loop, so m_actions is emptied at once to keep their dying actions out of reach. The view
// buttons, the general bar and the states depend on the new actions and therefore follow at the
// end, in that order. The Tools bar is not refilled here; CreateMenu does that afterwards.
void CQVLayFrame::BuildMenu(const CMenuBar& menu) {
  QMenuBar* bar = Window()->menuBar();
  bar->clear();
  // The popups of the menu replaced go with it, and with them their actions.
  for (QMenu* old : bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
    old->deleteLater();
  m_actions.clear();
  // Items of a popup, with popups inside popups (Wind Distribution > New).
  std::function<void(QMenu*, const std::vector<CMenuItem>&)> addItems =
      [&](QMenu* m, const std::vector<CMenuItem>& items) {
        for (const CMenuItem& item : items) {
          if (item.IsSeparator()) {
            m->addSeparator();
            continue;
          }
          if (item.isPopup) {
            addItems(m->addMenu(plat::ToQString(item.text)), item.items);
            continue;
          }
          QAction* a = m->addAction(plat::ToQString(item.text));
          if (!item.shortcut.empty()) a->setShortcut(QKeySequence(plat::ToQString(item.shortcut)));
          const int32_t id = item.id;
          if (const char* prompt = CommandPrompt(id)) {
            const std::string text = prompt;
            // A prompt holds the status text and, after a line break, the tool tip. "Open a
            // layout\nOpen" gives the status tip "Open a layout" and the tool tip "Open". Without
            // a line break the whole text is the status tip, since substr with npos runs to the
            // end, and the tool tip is not set.
            const size_t cut = text.find('\n');
            a->setStatusTip(plat::ToQString(text.substr(0, cut)));
            if (cut != std::string::npos) a->setToolTip(plat::ToQString(text.substr(cut + 1)));
          }
          a->setCheckable(CQVLayView::IsViewCommandCheckable(id) || id == kMapScales || id == kAlwaysOnTop || id == kToolbarGeneral ||
                          id == kToolbarTools || id == kToolbarContours || id == kStatusBar ||
                          id == kToggleGridContours || id == kToggleContourContours);
          // The busy test sits in the action and not in RunCommand, so code that calls RunCommand
          // directly is not stopped by it.
          QObject::connect(a, &QAction::triggered, Window(), [this, id] {
            if (plat::RefuseWhileBusy()) return;
            RunCommand(id);
          });
          // The frame's own keys (F1 for Help Topics) find the command by its number.
          plat::SetCommandId(a, id);
          // If two items carry the same number, the last one is recorded, and only that one has
          // its state updated.
          m_actions[id] = a;
        }
      };
  for (const CMenuItem& popup : menu) {
    QMenu* m = bar->addMenu(plat::ToQString(popup.text));
    QObject::connect(m, &QMenu::aboutToShow, Window(), [this] { UpdateCommandUI(); });
    addItems(m, popup.items);
  }
  AddViewButtons();
  FillGeneralBar();
  UpdateCommandUI();
}

// Must run after the menu items are added, because BuildMenu has emptied m_actions. The buttons
// belong to the window instead of a popup, which is what lets them outlive a menu; m_viewButtons
// remembers them between rebuilds.
void CQVLayFrame::AddViewButtons() {
  // Commands of the view's toolbars that have no menu item.
  for (const auto& [id, tip] : {std::pair{kNotEditing, "Not editing"}, {kZoomCursor, "Zoom"},
                                {kToggleHeightContours, "Toggle height contours"},
                                {kToggleNoiseContours, "Toggle noise contours"}}) {
    // Made once: a menu rebuilt by the tool list keeps them.
    if (QAction* kept = m_viewButtons[id]) {
      m_actions[id] = kept;
      continue;
    }
    auto* a = new QAction(plat::ToQString(tip), Window());
    a->setCheckable(true);
    const int32_t command = id;
    QObject::connect(a, &QAction::triggered, Window(), [this, command] {
      if (plat::RefuseWhileBusy()) return;
      RunCommand(command);
    });
    m_actions[id] = m_viewButtons[id] = a;
  }
}

// Empties and refills the Contours and General bars from the current actions, so it needs
// m_actions complete, the view buttons included. A command the menu lacks simply has no button. An
// id of 0 in the table stands for a separator, and its icon value is not used.
void CQVLayFrame::FillGeneralBar() {
  // The toolbar artwork is the style's, until the suite has its own.
  struct Button {
    int32_t id;
    QStyle::StandardPixmap icon;
  } buttons[] = {
      {kNewLayout, QStyle::SP_FileIcon},           {kOpenLayout, QStyle::SP_DialogOpenButton},
      {kSaveLayout, QStyle::SP_DialogSaveButton},  {0, QStyle::SP_CustomBase},
      {kPrint, QStyle::SP_FileDialogDetailedView}, {0, QStyle::SP_CustomBase},
      {kHelpTopics, QStyle::SP_DialogHelpButton}};
  // The overlay switches of the Contours bar.
  m_pContoursBar->clear();
  for (const auto& [id, tip] : {std::pair{kToggleHeightContours, "Toggle height contours"},
                                {kToggleNoiseContours, "Toggle noise contours"},
                                {kToggleGridContours, "Toggle grid file contours"},
                                {kToggleContourContours, "Toggle contour file contours"}})
    if (QAction* a = GetAction(id)) {
      a->setToolTip(tip);
      if (id == kToggleGridContours || id == kToggleContourContours)
        a->setStatusTip(id == kToggleGridContours ? "Show or hide grid contours"
                                                  : "Show or hide contours");
      m_pContoursBar->addAction(a);
    }
  m_pGeneralBar->clear();
  for (const Button& b : buttons) {
    if (b.id == 0) {
      m_pGeneralBar->addSeparator();
      continue;
    }
    if (QAction* a = GetAction(b.id)) {
      // An icon the action already has is kept; the style's picture only fills a gap.
      if (a->icon().isNull()) a->setIcon(Window()->style()->standardIcon(b.icon));
      m_pGeneralBar->addAction(a);
    }
  }
}

// The first group that claims the number decides: view commands ask the view, tool commands ask
// the tool list with the project and layout states, and document commands without a handler ask
// the document. What remains must have a handler and then follows the switch, where most of the
// named cases need an open project. A new handler that needs a project must get a case there, as
// the default is enabled.
bool CQVLayFrame::IsCommandEnabled(int32_t id) {
  const bool open = IsProjectOpen();
  if (CQVLayView::IsViewCommand(id)) return GetLayoutView().IsViewCommandEnabled(id);
  if (IsToolCommand(id))
    return m_toolList.IsCommandEnabled(id, open, GetLayoutDoc().IsLayoutOpen());
  // Apart from the three commands named inside, a document command that also has a handler falls
  // out of this block, and the switch below decides instead of the document.
  if (CQVLayR5Doc::IsDocCommand(id)) {
    // Printing and page set-up run here, under the document's rule.
    if (id == kPrint || id == kPrintPreview || id == kPageSetup)
      return m_handlers.count(id) && GetLayoutDoc().IsDocCommandEnabled(id);
    if (!m_handlers.count(id)) return GetLayoutDoc().IsDocCommandEnabled(id);
  }
  if (!m_handlers.count(id)) return false;
  switch (id) {
    case kCloseProject:
    case kNewLayout:
    case kOpenLayout:
      return open;
    case kSaveLayout:
    case kSaveLayoutAs:
    case kAppendLayout:
      return open && GetLayoutDoc().IsLayoutOpen();
    case kNewMapRegion:
    case kSelectMapRegion:
    case kEditProjectData:
    case kSelectBackgroundMap:
      return open && !GetLayoutDoc().IsFeatureEdit();
    case kEditDistribution:
      return open && m_roseDoc.IsFileOpen();
    case kViewDistribution:
      return open && m_roseDoc.IsFileOpen() && m_roseDoc.IsRoseFile();
    case kEditMapEdges:
    case kViewProjectData:
    case kFilePrefixes:
    case kProjectFolders:
      return open;
    default:
      return true;
  }
}

bool CQVLayFrame::IsCommandChecked(int32_t id) {
  if (CQVLayView::IsViewCommand(id)) return GetLayoutView().IsViewCommandChecked(id);
  switch (id) {
    case kMapScales:
      // The menu command toggles both rulers together, so the horizontal one answers for the pair.
      return m_pHorzRuler && m_pHorzRuler->UpdateVisibleCmd();
    case kAlwaysOnTop:
      return m_bAlwaysOnTop;
    case kToolbarGeneral:
      return m_pGeneralBar->isVisible();
    case kToolbarTools:
      return m_bToolsShown;
    case kToolbarContours:
      return m_bContoursShown;
    case kStatusBar:
      return Window()->statusBar()->isVisible();
    case kToggleGridContours:
    case kToggleContourContours:
      return GetLayoutDoc().IsDocCommandChecked(id);
    default:
      return false;
  }
}

// Runs when a popup opens, on idle and after a menu is built, so it must stay cheap and must not
// show messages. Setting a check mark here does not run the command: Qt emits triggered for a
// user's choice, not for setChecked. It also corrects the mark that Qt flips by itself when a
// checkable item is clicked.
void CQVLayFrame::UpdateCommandUI() {
  // A boundary edit the optimiser no longer permits ends with the menu's update.
  if (m_actions.count(kEditBoundaries)) GetLayoutView().OnUpdateEditBoundaries();
  for (auto& [id, action] : m_actions) {
    action->setEnabled(IsCommandEnabled(id));
    if (action->isCheckable()) action->setChecked(IsCommandChecked(id));
  }
}

// The enabled test is repeated because an action's state may date from the last update and because
// callers can come here without an action. The order of the groups matches IsCommandEnabled; a
// change to one needs the same change in the other, or a command would be judged by one object and
// run by another.
void CQVLayFrame::RunCommand(int32_t id) {
  if (!IsCommandEnabled(id)) return;
  if (IsToolCommand(id)) {
    OnToolCommand(id);
    return;
  }
  if (CQVLayView::IsViewCommand(id)) {
    GetLayoutView().OnViewCommand(id);
    return;
  }
  auto it = m_handlers.find(id);
  if (it != m_handlers.end())
    it->second();
  else if (CQVLayR5Doc::IsDocCommand(id))
    GetLayoutDoc().OnDocCommand(id);
}

// Needs the tools file read first, as the list may supply a new menu. That menu is built before
// the Tools bar, which takes its buttons from the menu's actions, and the bar exists before the
// saved bar state is loaded. Without a menu from the list, the one made by the constructor stays
// in use.
bool CQVLayFrame::CreateMenu(const std::string& programFolder) {
  m_toolList.ReadToolsFile(programFolder);
  static constexpr int32_t kCalc[] = {901, 902, 903, 906};
  static constexpr int32_t kVisual[] = {918, 917, 912, 913, 914};
  m_bCalcTools = m_bVisualTools = false;
  for (int32_t id : kCalc) m_bCalcTools |= m_toolList.HasTool(id);
  for (int32_t id : kVisual) m_bVisualTools |= m_toolList.HasTool(id);
  if (m_toolList.BuiltMenu()) {
    m_menu = *m_toolList.BuiltMenu();
    BuildMenu(m_menu);
  }
  AddToolsToolBar();
  m_pFrame->LoadBarState();
  // The saved state does not hide the bars.
  for (QToolBar* b : {m_pGeneralBar, m_pToolsBar, m_pContoursBar}) b->show();
  m_bToolsShown = m_bContoursShown = true;
  if (m_toolList.HasTool(CToolList::kQuickTour)) m_toolList.StartTool(CToolList::kQuickTour);
  return true;
}

// The bar is created and placed once; later calls only empty and refill it from the current
// actions.
void CQVLayFrame::AddToolsToolBar() {
  if (!m_pToolsBar) {
    // Left of the vertical ruler, in a line of its own.
    m_pToolsBar = m_pFrame->AddToolBar("Tools");
    Window()->insertToolBar(m_pVertHolder, m_pToolsBar);
    Window()->insertToolBarBreak(m_pVertHolder);
  }
  m_pToolsBar->clear();
  // The view's edit-mode and zoom buttons, then the tools.
  for (int32_t id : {kNotEditing, kEditTurbines, kEditAnemometers, kEditHouses, kEditFeatures,
                     kEditTextBoxes, kEditBoundaries, kEditViewpoints, kEditLocators, kEditTarget,
                     kZoomCursor, kZoomFit, kDistanceAngle})
    if (QAction* a = GetAction(id)) m_pToolsBar->addAction(a);
  m_pToolsBar->addSeparator();
  // The buttons follow the order of the tool list, not of the command numbers. Positions count
  // from 1, and for each the command range is searched for the tool with the same name. If the
  // list names the tool of command 906 first and that of 901 second, the button for 906 comes
  // first.
  for (int n = 1; n <= m_toolList.GetCount(); ++n) {
    for (int32_t id = kFirstTool; id <= kLastTool; ++id) {
      const CTool* t = m_toolList.FindTool(id);
      if (!t || t->GetName() != m_toolList.GetToolName(n)) continue;
      if (QAction* a = GetAction(id)) m_pToolsBar->addAction(a);
      break;
    }
  }
}

// The placing happens once, so a window the user has moved keeps its position at a later call.
void CQVLayFrame::ActivateFrame() {
  if (m_bFirstShowing) {
    m_bFirstShowing = false;
    PlaceForQuickTour();
  }
  Window()->show();
}

// The window is returned to its normal state first, so that the geometry is not applied to a
// maximised or minimised one. On a screen of 1920 by 1080 it becomes 1280 wide and 1030 high,
// starting at that screen's own corner, which need not be 0,0 with several monitors.
void CQVLayFrame::PlaceForQuickTour() {
  QMainWindow* w = Window();
  QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect r = s->geometry();
  w->showNormal();
  w->setGeometry(r.left(), r.top(), r.width() * 2 / 3, r.height() - 50);
}

// True also when there was no project to close. The layout or a running feature edit ends first,
// then the wind distribution, and only when both are really closed does the project follow. Each
// step is judged by asking the documents again, because the user can cancel a save. The layout
// document is told to drop the project last, so on a false return it still holds the open one.
bool CQVLayFrame::CloseProjectIfOpen() {
  if (!IsProjectOpen()) return true;
  CQVLayR5Doc& layout = GetLayoutDoc();
  if (layout.IsLayoutOpen())
    layout.OnCloseLayout();
  else if (layout.IsFeatureEdit())
    layout.EndFeatureEdit();
  if (m_roseDoc.IsFileOpen() && m_roseDoc.SaveModified()) m_roseDoc.CloseFile();
  if (layout.IsLayoutOpen() || m_roseDoc.IsFileOpen()) return false;
  m_pProjDoc->CloseProject();
  if (IsProjectOpen()) return false;
  layout.SetProject(nullptr, true);
  return true;
}

void CQVLayFrame::OnCloseProject() {
  if (m_toolList.CheckToolsRunning("before closing the project")) return;
  CloseProjectIfOpen();
}

// The layout document is informed whatever the outcome: if the user cancels the choice of a file
// or the opening fails, the old project is already closed, and it gets null instead of a project.
bool CQVLayFrame::OpenProject(const std::string& path) {
  if (m_toolList.CheckToolsRunning("before opening another project")) return false;
  // A close the user cancelled keeps the open project.
  if (!CloseProjectIfOpen()) return false;
  m_pProjDoc->OpenProject(path);
  GetLayoutDoc().SetProject(IsProjectOpen() ? &m_pProjDoc->GetProject() : nullptr, true);
  return IsProjectOpen();
}

void CQVLayFrame::OnNewProject() {
  if (m_toolList.CheckToolsRunning("before creating a new project")) return;
  if (!CloseProjectIfOpen()) return;
  m_pProjDoc->NewProject();
  GetLayoutDoc().SetProject(IsProjectOpen() ? &m_pProjDoc->GetProject() : nullptr, true);
}

void CQVLayFrame::OnProcessInformation() { plat::MessageBox(m_toolList.ProcessInformationText()); }

// Packs what the tool list needs from the frame into a context made for this one call. The
// coordinates are filled in only with a project open; otherwise they keep the context's initial
// values. The noise command is looked up when it is called, so a replaced m_noiseCommand takes
// effect at once.
void CQVLayFrame::OnToolCommand(int32_t id) {
  CToolList::CommandContext ctx;
  ctx.projectOpen = IsProjectOpen();
  if (ctx.projectOpen) {
    ctx.longitude = m_pProjDoc->GetProject().m_dLongitude;
    ctx.latitude = m_pProjDoc->GetProject().m_dLatitude;
  }
  ctx.dataFolder = GetGlobalVars().GetFolder("Data");
  ctx.runNoiseCommand = [this] {
    if (m_noiseCommand) m_noiseCommand();
  };
  ctx.optimiserLinkOpened = [] {
    if (CQvDesignApp* app = QvDesignApp()) app->m_bOptimLinkClosed = 0;
  };
  ctx.placeForQuickTour = [this] { PlaceForQuickTour(); };
  m_toolList.OnToolCommand(id, ctx);
}

// OnCloseProject returns nothing, so the project's open flag is read again afterwards; a project
// that stayed open, for example after a cancelled save, keeps the window.
bool CQVLayFrame::OnClose() {
  if (m_toolList.CheckToolsRunning("before exiting Quorvane")) return false;
  if (plat::MessageBox("Exit Quorvane", {}, plat::Buttons::OkCancel, plat::Icon::Question) !=
      plat::IdOk)
    return false;
  if (IsProjectOpen()) {
    OnCloseProject();
    if (IsProjectOpen()) return false;
  }
  for (QToolBar* b : {m_pGeneralBar, m_pToolsBar, m_pContoursBar})
    if (b) b->show();
  return true;
}

// Cancelling the dialog changes neither the globals nor the stored settings. After OK the choices
// are written first, and only then does "not now" switch the checks off in the globals, so the
// order keeps the user's choices in the store. An empty folder is stored as the word NONE.
void CQVLayFrame::OnProjectCheckSettings() {
  if (m_toolList.CheckToolsRunning("before changing the project check settings.")) return;
  qv::GlobalVars& g = GetGlobalVars();
  qvdlg::CQVProjectCheckDlg dlg(Window());
  dlg.m_bAllowCheck = g.AllowProjectCheck ? 1 : 0;
  dlg.m_bAllowSearch = g.AllowProjectSearch ? 1 : 0;
  dlg.m_bCheckBlank = g.CheckProjectBlank ? 1 : 0;
  dlg.m_strFolder = g.AllowProjectPath;
  dlg.m_bNotNow = 0;
  if (!m_runProjectCheckDialog(dlg)) return;
  g.AllowProjectCheck = dlg.m_bAllowCheck != 0;
  g.AllowProjectSearch = dlg.m_bAllowSearch != 0;
  g.CheckProjectBlank = dlg.m_bCheckBlank != 0;
  WriteUserSetting("AllowProjectCheck", g.AllowProjectCheck ? "1" : "0");
  WriteUserSetting("AllowProjectSearch", g.AllowProjectSearch ? "1" : "0");
  WriteUserSetting("CheckProjectBlank", g.CheckProjectBlank ? "1" : "0");
  g.SetProjectPath(dlg.m_strFolder);
  WriteUserSetting("AllowProjectPath", dlg.m_strFolder.empty() ? "NONE" : dlg.m_strFolder.c_str());
  if (dlg.m_bNotNow) {
    // Not now: the stored values stay, this run checks nothing.
    WriteUserSetting("AllowPCPSNotNow", "1");
    g.AllowProjectCheck = false;
    g.AllowProjectSearch = false;
    g.SetProjectPath("");
  } else {
    WriteUserSetting("AllowPCPSNotNow", "0");
  }
}

// With a project open the choice goes into the project and the globals, and the user settings stay
// untouched; without one it becomes the user's stored default. The single-archive option counts
// only together with the archive itself: with the archive off and single ticked, both end as 0.
void CQVLayFrame::OnMapTiling() {
  if (m_toolList.CheckToolsRunning("before changing the map tiling settings.")) return;
  qv::GlobalVars& g = GetGlobalVars();
  const bool open = IsProjectOpen();
  qvdlg::CQVMapArchiveDlg dlg(Window());
  dlg.m_bUseMapArchive = g.UseMapArchive ? 1 : 0;
  dlg.m_bUseSingle = g.UseMapArchive && g.UseMapArchiveSingle ? 1 : 0;
  dlg.m_nSwitchLevel = g.MapArchiveSwitch;
  dlg.m_nMaxPixels = static_cast<int32_t>(g.MapArchiveMaxPixels);
  dlg.m_nProjectMode = open ? 1 : 0;
  dlg.m_nCallerFlag = open && m_pProjDoc->GetProject().CountMapsInGroups() > 1 ? 1 : 0;
  if (!m_runMapTilingDialog(dlg)) return;
  if (dlg.m_bUseMapArchive) {
    g.UseMapArchive = true;
    g.UseMapArchiveSingle = dlg.m_bUseSingle != 0;
    if (!open) {
      WriteUserSetting("UseMapArchive", "1");
      WriteUserSetting("UseMapArchiveSingle", dlg.m_bUseSingle ? "1" : "0");
      if (dlg.m_nMaxPixels > 99) g.MapArchiveMaxPixels = static_cast<uint32_t>(dlg.m_nMaxPixels);
      if (dlg.m_nSwitchLevel > 100 && dlg.m_nSwitchLevel < 200)
        g.MapArchiveSwitch = dlg.m_nSwitchLevel;
      WriteUserSetting("MapArchiveMaxPixels", std::to_string(dlg.m_nMaxPixels).c_str());
      WriteUserSetting("MapArchiveSwitch", std::to_string(dlg.m_nSwitchLevel).c_str());
    }
  } else {
    g.UseMapArchive = false;
    g.UseMapArchiveSingle = false;
    if (!open) {
      WriteUserSetting("UseMapArchive", "0");
      WriteUserSetting("UseMapArchiveSingle", "0");
    }
  }
  if (open) {
    CQVProjectExc& project = m_pProjDoc->GetProject();
    project.m_bUseMapArchive = dlg.m_bUseMapArchive ? 1 : 0;
    project.m_bUseMapArchiveSingle = dlg.m_bUseMapArchive && dlg.m_bUseSingle ? 1 : 0;
    m_pProjDoc->SetModifiedFlag(true);
    // The layout document lets go of the project while it is saved and then receives it again with
    // the new flags.
    GetLayoutDoc().SetProject(nullptr, false);
    m_pProjDoc->SaveDocument();
    GetLayoutDoc().SetProject(&project, false);
  }
}
