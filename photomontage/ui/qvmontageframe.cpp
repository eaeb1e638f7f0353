/*
 * Builds the photomontage window and carries out its commands. The constructor joins the document,
 * the view and the viewpoint pane through callbacks, so a change in one reaches the others by way
 * of the frame. Actions are registered under command numbers, and the idle update looks up the
 * same numbers to enable and tick them from the state of the view and document. Several handlers
 * raise the view's m_bBusy while a dialog or file is open; refresh callbacks test it and stay
 * quiet. The pane's size is worked out again whenever the splitter is resized, with full screen as
 * a separate case.
 */
#include "photomontage/ui/qvmontageframe.h"

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "foundation/ui/progressbar.h"
#include "photomontage/ui/globalclass.h"
#include "foundation/ui/qvnewdialog.h"
#include "photomontage/data/montageviewcommands.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/ui/dialogs/montageviewdialogs.h"
#include "photomontage/ui/montagetoolicons.h"
#include "photomontage/ui/dialogs/qvmontagedatadlg.h"
#include "photomontage/ui/qvmontageapp.h"
#include "photomontage/ui/qvmontager5doc.h"
#include "photomontage/ui/qvmontageview.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/ui/sheet/multilayoutdlg.h"
#include "photomontage/ui/sheet/qvmontageeditsheet.h"
#include "toolbase/ui/qvrunnewfiledialog.h"
#include "photomontage/ui/viewpointdlg.h"
#include "photomontage/ui/viewpoints/appenddlgs.h"
#include "photomontage/ui/viewpoints/copyfarmsdlg.h"
#include "photomontage/ui/viewpoints/montagedlgs.h"
#include "photomontage/ui/viewpoints/profiledlg.h"
#include "photomontage/ui/viewpoints/viewpointlistdlg.h"
#include "photomontage/ui/dialogs/smalloptiondlgs.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/frame/docview.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"

#include <QAction>
#include <QFontMetrics>
#include <QEvent>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <functional>
#include <tuple>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QSplitter>

namespace {

// Tells the frame after the splitter has laid its panes out at a new size.
class PaneSplitter : public QSplitter {
 public:
  PaneSplitter(Qt::Orientation o, std::function<void()> resized) : QSplitter(o), m_Resized(std::move(resized)) {}

 protected:
  void resizeEvent(QResizeEvent* e) override {
    // The base class goes first, so that the callback reads the new sizes of the panes.
    QSplitter::resizeEvent(e);
    if (m_Resized) m_Resized();
  }

 private:
  std::function<void()> m_Resized;
};

// The least size of either pane in pixels, outside full screen.
constexpr int kMinimumPane = 10;

// Calls back when the window it watches becomes the active one.
class ActivationWatch : public QObject {
 public:
  // The parent owns the watch, so it goes with that object and needs no deletion of its own.
  ActivationWatch(QObject* parent, std::function<void()> activated)
      : QObject(parent), m_Activated(std::move(activated)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::WindowActivate && m_Activated) m_Activated();
    // The event is passed on and not swallowed, so the window still handles its activation.
    return QObject::eventFilter(watched, e);
  }

 private:
  std::function<void()> m_Activated;
};

}  // namespace

CQvToolFrame::Options CQvMontageFrame::MontageOptions() {
  Options o;
  o.caption = "Photomontage";
  o.runFileName = "Photomontage File";
  o.paneCount = 4;
  o.programNameFirst = true;
  o.quickTourPlacement = true;
  // While something is running, the query answers false and the window stays.
  o.closeQuery = [] { return !plat::RefuseWhileBusy(); };
  return o;
}

// The tool bar's command numbers in the order of the buttons, with 0 between groups. The list is
// static, so the reference returned stays valid.
const std::vector<int>& CQvMontageFrame::ToolBarCommands() {
  static const std::vector<int> commands = {57600, 57601, 57603, 57607, 0,     32832, 0,     32808, 0,     32856,
                                            32857, 32812, 32805, 0,     32782, 32792, 32810, 32811, 0,     32873,
                                            0,     32781, 32854, 32870, 0,     32875, 0,     57667};
  return commands;
}

// Builds the window in an order that counts: the base creates the document and view, the panes
// come next, then the callbacks between them, then the menus and the tool bar that relies on their
// actions. The callbacks capture this frame and look the view and document up when they are
// called.
CQvMontageFrame::CQvMontageFrame(CQvMontageApp& app, CQVProject& project)
    : CQvRunFrame(std::make_unique<plat::DocTemplate>(
                       "Photomontage Files (*.QVV)", ".QVV",
                       [&project] { return std::make_unique<CQvMontageR5Doc>(project); },
                       [] { return std::make_unique<CQvMontageView>(); }),
                   MontageOptions()),
      m_app(app) {
  // Makes this frame the global main frame; the destructor takes it out again.
  qv::GlobalClass::Enter(qv::GetGlobalClass().m_pMainFrame, this);
  CQvMontageR5Doc& doc = GetDocument();
  doc.SetDesignerLayout(app.GetLayoutPath());
  // The view reaches its document through this pointer, for example in the exports, so it is set
  // before the callbacks below can cause a drawing.
  GetView().m_pMontageDocument = &doc;
  // The terrain's loading and transforming show in the status bar.
  GetView().SetProgressBar(dynamic_cast<CProgressBar*>(Window()->statusBar()));
  CreateClient();
  doc.SetRunShown([this] { ShowRun(); });
  // Asks for the wire frame mode at start-up. The answer is written to the view's two switches and
  // also returned; -1 says that the dialog was cancelled and the view is unchanged.
  doc.SetStartupWireFrame([this] {
    CQvMontageView& v = GetView();
    CQVWireFrameDlg dlg(Window());
    dlg.m_nWireFrame = CQVWireFrameDlg::ModeOf(v.ViewWireFrame, v.ViewHorizon);
    if (dlg.DoModal() != plat::IdOk) return -1;
    CQVWireFrameDlg::Apply(dlg.m_nWireFrame, v.ViewWireFrame, v.ViewHorizon);
    return dlg.m_nWireFrame;
  });
  ConnectDisplayProfiles(doc, GetView());
  ConnectTurbineGeometry(doc, GetView());
  doc.SetDesignerLink(&app.GetDesignerLink());
  doc.SetLayoutRefresh([&app] { app.RefreshProjectAndSaveLayout(); });
  doc.SetDesignerRefresh([this] {
    CQvMontageView& v = GetView();
    // A refresh that arrives while the view is busy is dropped here. The handlers that raise the
    // flag for a dialog refresh the view themselves when they are done.
    if (v.m_bBusy) return;
    v.OnInitialUpdate();
    GetDocument().UpdateAllViews(0L);
  });
  // The pane reports through callbacks and does not know the document. A new selection refreshes
  // the views with hint 1, while an edit goes to the document, which decides what follows from it.
  m_pPane->SetViewpointChanged([this] { GetDocument().UpdateAllViews(1L); });
  m_pPane->SetEdited([this](long hint) { GetDocument().OnViewpointEdited(hint); });
  m_pPane->SetNotify([this] { GetDocument().NotifyViewpoint(); });
  m_pPane->SetTurbineCount([this] { return GetView().m_Turbines.size(); });
  m_pPane->SetDeleted([this](int32_t n) { GetDocument().SendViewpointDeleted(n); });
  doc.SetPaneRefresh([this] {
    if (!GetView().m_bBusy) m_pPane->LoadViewpoint();
  });
  doc.SetPaneEnable([this](bool enable) {
    if (QWidget* pane = m_pPane->GetWidget()) pane->setEnabled(enable);
  });
  doc.SetRedraw([this] {
    if (!GetView().m_bBusy)
      if (QWidget* w = GetView().GetWidget()) w->update();
  });
  // Takes over a turbine selected or moved elsewhere. The turbine number counts from 1.
  doc.SetTurbineEvent([this](bool move, int32_t n, int32_t easting, int32_t northing) {
    CQvMontageView& v = GetView();
    if (move) {
      // A number outside the list ends the event with nothing changed. Number 1 is element 0 of
      // the list, hence the subtraction below.
      if (n < 1 || n > static_cast<int32_t>(v.m_Turbines.size())) return;
      v.m_Turbines[static_cast<size_t>(n - 1)].e = easting;
      v.m_Turbines[static_cast<size_t>(n - 1)].n = northing;
      // The heights depend on the positions, so they are found again before the next drawing.
      v.UpdateTurbineHeights();
    }
    v.m_nSelectedTurbine = n;
    // Set even when the drawing is put off, so that the user's later redraw renders the turbines
    // at their new places.
    v.m_Render.m_bReRender = true;
    // With manual update the change waits for the user's redraw.
    if (!v.m_bBusy && GetDocument().IsAutoUpdate())
      if (QWidget* w = v.GetWidget()) w->update();
  });
  // The run-data sheet works on the view's turbine and wind-farm group colours.
  auto sheet = std::make_unique<CQvMontageEditSheet>(Window());
  sheet->m_Help = [&app](int context) { app.WinHelp(context); };
  // Ownership of the sheet passes to the document; its help callback had to be set before that.
  doc.SetEditSheet(std::move(sheet));
  doc.SetViewColours(
      [this] {
        CQvMontageView& v = GetView();
        CQvMontageViewColours c;
        c.turbine = v.TurbinePen;
        c.fill = v.TurbineFill;
        // The eight group colours are the view's turbine classes, pen and fill alike.
        for (int i = 0; i < 8; ++i) c.groupPen[i] = v.m_Classes[i].pen, c.groupFill[i] = v.m_Classes[i].fill;
        return c;
      },
      [this](const CQvMontageViewColours& c) {
        GetView().TurbinePen = c.turbine;
        GetView().TurbineFill = c.fill;
      });
  doc.SetNewDialog(std::make_unique<CQvRunNewFileDialog>("Photomontage", "QVV", "[QVMONTAGEDATA]", Window()));
  // The document may have opened its viewpoints file before the pane was told.
  m_pPane->SetWireData(doc.GetWireData());
  // Last, with the document linked: the start-up's choice among several viewpoints files
  // waits for it.
  doc.SetViewpointsChoice([this] { return ChooseViewpointsFile(); });
  // The commands are added before the tool bar, which is put together from their numbers.
  AddCommands();
  AddViewCommands();
  SetMontageToolIcons(Window());
  m_pToolBar = AddSizedToolBar(ToolBarCommands());
  // The tool bar is shown unless the profile holds 0. The value is written when the window closes.
  if (plat::GetProfileInt("TOOLBAR", "Visible", 1) == 0) m_pToolBar->hide();
  UpdateTitle();
  UpdateCommandUI();
  Frame().SetIdleUpdate([this] { UpdateCommandUI(); });
  // Back in the window with manual update: what changed meanwhile is drawn.
  Window()->installEventFilter(new ActivationWatch(Window(), [this] {
    // With automatic update on, nothing is done here, because changes were drawn as they came.
    CQvMontageR5Doc& d = GetDocument();
    if (!d.IsAutoUpdate() && d.IsModified()) d.UpdateAllViews(0L);
  }));
  // The designer is told the run and the viewpoints file went: its mirrored data are
  // dropped and the link closes with the window.
  Frame().SetCloseQuery([this] {
    // The checks run from the cheapest to the one that may ask the user, and a refusal by either
    // keeps the window open with the profile not yet written.
    if (plat::RefuseWhileBusy()) return false;
    // Full screen hides the tool bar. Leaving it first brings the bar back if it was shown, so the
    // visibility stored below is the user's choice and not the effect of full screen.
    LeaveFullScreen();
    if (!GetDocument().CloseForFrame()) return false;
    plat::WriteProfileInt("TOOLBAR", "Visible", m_pToolBar && !m_pToolBar->isHidden() ? 1 : 0);
    return true;
  });
}

// The panes are walked from the last to the first, because a widget that loses its parent leaves
// the splitter and would shift the indexes after it. The pane's own widget is passed over.
CQvMontageFrame::~CQvMontageFrame() {
  qv::GlobalClass::Leave(qv::GetGlobalClass().m_pMainFrame, this);
  // The view's widget goes with the document's template; the splitter must not delete it.
  for (int i = m_pSplitter->count() - 1; i >= 0; --i)
    if (QWidget* view = m_pSplitter->widget(i); view && view != m_pPane->GetWidget()) view->setParent(nullptr);
}


// Puts the view and the viewpoint pane into a splitter that becomes the window's central widget.
// The arrangement is read from the profile once, here, and stays for the life of the window.
void CQvMontageFrame::CreateClient() {
  QMainWindow* w = Window();
  // Taking the widget out, and not just replacing it, keeps the view alive: setCentralWidget would
  // delete the old central widget.
  QWidget* view = w->takeCentralWidget();
  const bool side = plat::GetProfileInt("SPLITWND", "SplitVert", 0) == 1;
  m_pSplitter = new PaneSplitter(side ? Qt::Horizontal : Qt::Vertical, [this] { OnSplitterResized(); });
  // A pane cannot be dragged shut; it stops at its minimum size.
  m_pSplitter->setChildrenCollapsible(false);
  m_pPane = std::make_unique<CViewPointDlg>();
  QWidget* pane = m_pPane->GetWidget();
  // Side by side the pane is on the left; else the view is above it.
  m_pSplitter->addWidget(side ? pane : view);
  m_pSplitter->addWidget(side ? view : pane);
  for (QWidget* p : {pane, view}) p->setMinimumSize(kMinimumPane, kMinimumPane);
  // When the window grows, the view takes the extra room and the pane keeps its size.
  m_pSplitter->setStretchFactor(m_pSplitter->indexOf(view), 1);
  m_pSplitter->setStretchFactor(m_pSplitter->indexOf(pane), 0);
  if (side) {
    // The form's own width (363 dialog units) when the client leaves the view 100 pixels.
    const int form = 363 * QFontMetrics(pane->font()).averageCharWidth() / 4;
    const int client = w->width();
    // With an average character 6 pixels wide the form is 363 * 6 / 4 = 544 pixels. A client of
    // 1000 leaves enough for the view and the pane gets 554; a client of 600 does not, and is
    // halved to 300.
    const int first = form + 110 < client ? form + 10 : client / 2;
    m_pSplitter->setSizes({first, std::max(client - first, kMinimumPane)});
  } else {
    // The two numbers act as proportions, since the splitter spreads its real height over them.
    m_pSplitter->setSizes({100, 84});
  }
  w->setCentralWidget(m_pSplitter);
  pane->setFocus();
}

// Taken from the splitter and not from the profile, where a new arrangement may already be waiting
// for the next start.
bool CQvMontageFrame::IsSideBySide() const { return m_pSplitter->orientation() == Qt::Horizontal; }

// Works out the pane's size in pixels from the splitter's total, scaled from 96 dots an inch. Side
// by side at 96 the limit c is 555: a total of 1200 gives 545, while a total of 500 is below the
// limit and gives 500 / 2 + 1 = 251.
int CQvMontageFrame::PaneExtent(int total, int dpi, bool sideBySide) {
  const int c = dpi * (sideBySide ? 555 : 215) / 96;
  const int pane = total < c ? total / 2 + 1 : c - 10;
  // The upper bound is itself raised to the minimum, because std::clamp needs a lower bound no
  // greater than the upper one, which a total under 20 would break.
  return std::clamp(pane, kMinimumPane, std::max(total - kMinimumPane, kMinimumPane));
}

// Gives the pane its worked-out size and the view the rest. Mode 2, used for a maximized window,
// makes do with one pass; other modes check the result and may place the panes once more. Nothing
// happens before the window is first shown or in full screen.
void CQvMontageFrame::AdjustPanes(int mode) {
  if (m_bSetUpPending || m_bFullScreen) return;
  // The pane's index follows the arrangement the splitter was made with, whatever the
  // profile says now (the quick tour forgets it).
  const bool side = IsSideBySide();
  const int pane = m_pSplitter->indexOf(m_pPane->GetWidget());
  const QList<int> sizes = m_pSplitter->sizes();
  if (sizes.size() != 2 || pane < 0) return;
  const int total = sizes[0] + sizes[1];
  // A splitter this small has not been laid out yet, and sizes worked out from it would be
  // meaningless.
  if (total < 10) return;
  const int dpi = m_pSplitter->logicalDpiX() > 0 ? m_pSplitter->logicalDpiX() : 96;
  const int extent = PaneExtent(total, dpi, side);
  // The pane may be the first or the second of the two, so the other is addressed as 1 - pane.
  auto place = [&](int paneSize, int sum) {
    QList<int> s = {0, 0};
    s[pane] = paneSize;
    s[1 - pane] = std::max(sum - paneSize, kMinimumPane);
    m_pSplitter->setSizes(s);
  };
  place(extent, total);
  if (mode == 2) return;
  // A second pass where the splitter kept the pane narrower than it should be.
  const QList<int> again = m_pSplitter->sizes();
  const int c = dpi * (side ? 555 : 215) / 96;
  const int sum = again[0] + again[1];
  // The second pass runs when the total has room for the full pane and the splitter still gave it
  // less than c - 10.
  if (sum >= c && again[pane] < c - 10) place(c - 10, sum);
}

// Leaves the pane a single pixel and gives the view the rest. This relies on the pane's minimum
// size having been lowered to 1 beforehand; with the usual minimum the splitter would not go below
// it.
void CQvMontageFrame::FullScreenPanes() {
  const int pane = m_pSplitter->indexOf(m_pPane->GetWidget());
  const QList<int> sizes = m_pSplitter->sizes();
  if (sizes.size() != 2 || pane < 0) return;
  const int total = sizes[0] + sizes[1];
  QList<int> s = {0, 0};
  s[pane] = 1;
  s[1 - pane] = std::max(total - 1, 1);
  m_pSplitter->setSizes(s);
}

// Runs after each resize of the splitter, also during set-up, when AdjustPanes returns at once.
// The full screen flag decides which layout applies, so it must be changed before the window's
// state is.
void CQvMontageFrame::OnSplitterResized() {
  if (m_bFullScreen)
    FullScreenPanes();
  else
    AdjustPanes(Window()->isMaximized() ? 2 : 0);
}

void CQvMontageFrame::ShowFrame(bool quickTour) {
  Show(quickTour);
  // Until now AdjustPanes did nothing. With the window shown the splitter has its real size and
  // the panes can be placed.
  m_bSetUpPending = false;
  AdjustPanes(Window()->isMaximized() ? 2 : 0);
}

// Switches full screen on, or off when it is already on. What is needed for the way back is noted
// before the bars are hidden and the window changes.
void CQvMontageFrame::OnViewFullScreen() {
  if (m_bFullScreen) {
    LeaveFullScreen();
    return;
  }
  QMainWindow* w = Window();
  // Noted before hiding, so that leaving full screen does not bring up a bar the user had switched
  // off.
  m_bToolBarWasShown = m_pToolBar && m_pToolBar->isVisible();
  m_bStatusBarWasShown = Frame().StatusBar() && Frame().StatusBar()->isVisible();
  if (m_pToolBar) m_pToolBar->hide();
  if (QStatusBar* bar = Frame().StatusBar()) bar->hide();
  m_SavedPlacement = w->saveGeometry();
  // The pane keeps one pixel of the splitter.
  m_pPane->GetWidget()->setMinimumSize(1, 1);
  // Set before showFullScreen, because the resize it causes calls OnSplitterResized, which must
  // already choose the full screen layout.
  m_bFullScreen = true;
  w->showFullScreen();
  // The small bar is made on first use and kept for later. It holds the same action objects as the
  // menus, so its buttons follow their enabled and ticked states.
  if (!m_pFullScreenBar) {
    m_pFullScreenBar = new QToolBar("Full Screen", w);
    m_pFullScreenBar->setObjectName("FullScreen");
    m_pFullScreenBar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    for (int id : {32832, 0, 32808, 0, 32782, 32792, 32810, 32811}) {
      if (id == 0) {
        m_pFullScreenBar->addSeparator();
      } else if (QAction* a = plat::FindCommandAction(w, id)) {
        m_pFullScreenBar->addAction(a);
      }
    }
  }
  m_pFullScreenBar->move(w->mapToGlobal(QPoint(100, 100)));
  m_pFullScreenBar->show();
  FullScreenPanes();
}

// Undoes OnViewFullScreen. It is also called by Esc and by closing the window, so it returns at
// once when there is nothing to undo.
void CQvMontageFrame::LeaveFullScreen() {
  if (!m_bFullScreen) return;
  QMainWindow* w = Window();
  if (m_pFullScreenBar) m_pFullScreenBar->hide();
  if (m_pToolBar && m_bToolBarWasShown) m_pToolBar->show();
  if (QStatusBar* bar = Frame().StatusBar(); bar && m_bStatusBarWasShown) bar->show();
  // The usual minimum has to return before the panes are placed, or the pane could remain one
  // pixel wide.
  m_pPane->GetWidget()->setMinimumSize(kMinimumPane, kMinimumPane);
  // Cleared before showNormal, so that the resizes which follow use the ordinary layout.
  m_bFullScreen = false;
  w->showNormal();
  // The geometry is restored after the window has left the full screen state, and the panes are
  // then fitted to that size.
  w->restoreGeometry(m_SavedPlacement);
  AdjustPanes(0);
}

CQvMontageR5Doc& CQvMontageFrame::GetDocument() const {
  // The cast holds because the template given to the base class in the constructor creates just
  // this type of document. The view below rests on the same template.
  return *static_cast<CQvMontageR5Doc*>(Document());
}

CQvMontageView& CQvMontageFrame::GetView() const { return *static_cast<CQvMontageView*>(View()); }

void CQvMontageFrame::ConnectTurbineGeometry(CQvMontageR5Doc& doc, CQvMontageView& view) {
  // The switch is read when the question is asked, not now, so the answer follows the user turning
  // rendering on and off.
  doc.SetGeometryRequiredBy([&view] { return view.m_bRenderTurbines != 0; });
}

// The view's switch is turned first. The callback set by ConnectTurbineGeometry then already
// answers that geometry is required when the tables are read again.
void CQvMontageFrame::SwitchRenderedTurbines(CQvMontageR5Doc& doc, CQvMontageView& view) {
  view.OnViewRenderedTurbines();
  // Outlines took a type without geometry from its sizes; rendering needs the geometry, so
  // the tables are read again, which says which type lacks it and turns rendering off.
  if (view.m_bRenderTurbines && doc.HasTypesWithoutGeometry()) doc.ReloadTurbines();
}

// Lets the document apply and store display profiles without knowing the view. A fresh profile
// copy is made from the view for each call, so it starts from the present settings and not from
// those at start-up.
void CQvMontageFrame::ConnectDisplayProfiles(CQvMontageR5Doc& doc, CQvMontageView& view) {
  doc.SetProfileApply([&view](const std::string& name, const CQvWireData* set) {
    view.MakeProfileCopy().SetProfile(name, set);
    view.m_Render.m_bReRender = true;
    if (QWidget* w = view.GetWidget()) w->update();
  });
  doc.SetProfileStore([&view](const std::string& name) { view.MakeProfileCopy().SaveProfile(name); });
  doc.SetWireFrameApply([&view](int32_t mode) {
    CQVWireFrameDlg::Apply(mode, view.ViewWireFrame, view.ViewHorizon);
    // Marks the turbines for rendering but asks for no drawing, unlike the profile callback above.
    view.m_Render.m_bReRender = true;
  });
}

// Shows the run the document has just opened, or the viewpoints file alone when there is no run.
void CQvMontageFrame::ShowRun() {
  CQvMontageR5Doc& doc = GetDocument();
  CQvMontageView& view = GetView();
  if (const CQvMontageData* run = doc.GetRunData()) {
    // A photograph opens with the full wire frame; the run's display profile and the
    // start-up choice, which its push has just given the view, stand over that.
    const int32_t wire = view.ViewWireFrame, horizon = view.ViewHorizon;
    // A photograph that was not found is passed as an empty name, and the wire frame switches
    // noted above are put back either way.
    view.OpenPhotograph(doc.PhotoFileFound() ? run->PhotoFile : std::string());
    view.ViewWireFrame = wire, view.ViewHorizon = horizon;
  }
  m_pPane->SetWireData(doc.GetWireData());
  if (QWidget* w = view.GetWidget()) w->update();
}

// Adds the file, edit, option and help commands and the keys that have no menu entry. Each action
// carries its command number, through which the state updates and the tool bar find it later.
void CQvMontageFrame::AddCommands() {
  plat::FrameWindow& f = Frame();
  AddRunFileMenu(m_app, [this] { OnFilePrint(); }, 57605, "Page Set&up...", [this] { OnFilePrintPreview(); });
  QMenu* view = f.Menu("&View");
  RunCommand(f.AddCommand(view, "Photomontage &Data...", Guarded([this] { OnViewMontageData(); })),
             32807);
  // The appends sit above Exit.
  QMenu* file = f.Menu("&File");
  // Exit is looked up because it is already in the menu: entries added now land below it and have
  // to be moved.
  QAction* exit = plat::FindCommandAction(Window(), 57665);
  QAction* appendViewpoints =
      Command(f.AddCommand(file, "Appen&d Viewpoints File...", [this] { OnAppendViewpoints(); }), 32871);
  QAction* appendLocators = RunCommand(f.AddCommand(file, "Append &Locators...", [this] { OnAppendLocators(); }), 32872);
  QAction* newViewpoints =
      Command(f.AddCommand(file, "New Vie&wpoints File...", Guarded([this] { OnNewViewpointsFile(); })), 32844);
  QAction* openViewpoints =
      Command(f.AddCommand(file, "Open Viewpoin&ts File...", Guarded([this] { OnOpenViewpointsFile(); })), 32845);
  QAction* saveViewpoints = Command(f.AddCommand(file, "Save Viewpoints F&ile", Guarded([this] {
                                                   GetDocument().SaveViewpointsFile();
                                                   UpdateTitle();
                                                 })),
                                    32846);
  if (exit)
    for (QAction* a : {newViewpoints, openViewpoints, saveViewpoints, appendViewpoints, appendLocators}) {
      // Each action is taken from the end and put directly before Exit, so the order of this list
      // becomes the order in the menu, whatever the order of creation above. Without an Exit entry
      // they stay where they were added.
      file->removeAction(a);
      file->insertAction(exit, a);
    }
  Command(f.AddCommand(f.Menu("&Edit"), "Main Wind Farm &Label...", [this] { OnMainFarmLabel(); }), 32794);
  Command(f.AddCommand(f.Menu("&Edit"), "Viewpoint &Title...", Guarded([this] {
            CQvMontageR5Doc& doc = GetDocument();
            CQvMontageData* run = doc.GetRunData();
            // The pane works on the run's header when a run is open and gets null otherwise. False
            // means nothing was changed, and the document is not marked.
            if (!m_pPane->OnViewpointTitle(run ? &run->m_header : nullptr)) return;
            doc.SetModifiedFlag();
            doc.UpdateAllViews(0L);
          })),
          32793);
  // The viewpoints file's own set gains or loses a viewpoint; a run keeps its one.
  Command(f.AddCommand(f.Menu("&Edit"), "Add a new viewpoint", Guarded(After([this] { m_pPane->OnNewViewpoint(); }))),
          32786);
  Command(f.AddCommand(f.Menu("&Edit"), "Delete active viewpoint",
                       Guarded(After([this] { m_pPane->DeleteCurrentViewpoint(); }))),
          32787);
  Command(f.AddCommand(f.Menu("&Edit"), "&Copy Wind Farms...", [this] { OnCopyWindFarms(); }), 32955);
  Command(f.AddCommand(f.Menu("&View"), "&Viewpoint Data...", [this] { OnViewpointList(); }), 32806);
  QMenu* profile = f.Menu("&Options")->addMenu("&Profile");
  Command(f.AddCommand(profile, "&Load...", [this] { OnProfile(CProfileDlg::modeLoad); }), 32951);
  Command(f.AddCommand(profile, "&Store present settings...", [this] { OnProfile(CProfileDlg::modeStore); }), 32952);
  Command(f.AddCommand(profile, "&Edit profile list...", [this] { OnProfile(CProfileDlg::modeEdit); }), 32953);
  QMenu* edit = f.Menu("&Edit");
  RunCommand(f.AddCommand(edit, "&Run Data...\tCtrl+R", Guarded(After([this] { OnEditRunData(); }))),
             32789);
  QMenu* options = f.Menu("&Options");
  Command(f.AddCommand(options, "&Multiple Layouts...", Guarded(After([this] { OnMultipleLayouts(); }))),
          32859);
  QMenu* help = f.Menu("&Help");
  Command(f.AddCommand(help, "&Help Topics", [this] { m_app.WinHelp(); }), 57667);
  Command(f.AddCommand(help, "&About Photomontage...", [this] { m_app.OnAppAbout(); }), 57664);
  // Ctrl+K: the exchange with the designer off and on again, both ways.
  auto* link = new QAction(Window());
  link->setShortcut(QKeySequence("Ctrl+K"));
  QObject::connect(link, &QAction::triggered, [this] {
    CQvMontageR5Doc& d = GetDocument();
    // Without a run or a viewpoints file open the key does nothing.
    if (d.GetRunData() || d.IsViewpointsOpen()) d.ToggleLink();
  });
  // An action that is in no menu must belong to the window for its shortcut to work.
  Window()->addAction(Command(link, 32817));
  // Options > Manual Update: changes wait for the user's redraw (automatic update off).
  QAction* manual = Command(f.AddCommand(f.Menu("&Options"), "Manual &Update", [this] {
                              CQvMontageR5Doc& d = GetDocument();
                              // The tick means manual, the opposite of what the document stores.
                              // UpdateCommandUI sets it from there.
                              d.SetAutoUpdate(!d.IsAutoUpdate());
                            }),
                            32804);
  manual->setCheckable(true);
  // Ctrl+B: the window split, taken at the next start.
  auto* split = new QAction(Window());
  split->setShortcut(QKeySequence("Ctrl+B"));
  QObject::connect(split, &QAction::triggered, [this] {
    const int32_t present = plat::GetProfileInt("SPLITWND", "SplitVert", 0);
    CWndSplitDlg dlg(Window());
    dlg.m_nSplit = present;
    // The stored value goes along with the new one. The splitter is not touched, since it keeps
    // the arrangement it was made with.
    if (dlg.DoModal() == plat::IdOk) ApplyWindowSplit(present, dlg.m_nSplit);
  });
  Window()->addAction(Command(split, 32819));
  // View > Full Screen, and Esc to leave it.
  {
    QAction* full = Command(f.AddCommand(f.Menu("&View"), "F&ull Screen", [this] { OnViewFullScreen(); }), 32832);
    full->setCheckable(true);
    auto* esc = new QAction(Window());
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    // Esc has a number of its own, apart from the Full Screen command, because it can leave full
    // screen but not enter it.
    plat::SetCommandId(esc, 32840);
    QObject::connect(esc, &QAction::triggered, [this] { LeaveFullScreen(); });
    Window()->addAction(esc);
  }
}

// Shows the list of viewpoints and follows up what was done in it: a chosen row becomes the
// current viewpoint, and changed targets are redrawn and sent on even when the dialog was
// cancelled.
void CQvMontageFrame::OnViewpointList() {
  CQvMontageR5Doc& doc = GetDocument();
  CQvWireData* wire = doc.GetWireData();
  if (!wire) return;
  CViewPointListDlg dlg(wire, &GetView(), &doc, plat::FileNamePart(doc.LayoutPath()), Window());
  if (const CQvMontageData* run = doc.GetRunData()) dlg.SetHeader(&run->m_header);
  const int result = dlg.DoModal();
  // A chosen row becomes the current viewpoint; changed targets are drawn again.
  if (result == plat::IdOk && dlg.m_nChosen >= 0) wire->SelectViewpoint(dlg.m_nChosen + 1);
  // The dialog counts rows from 0 and the data count viewpoints from 1, so row 0 was selected
  // above as viewpoint 1. A negative row means that none was chosen.
  if ((result == plat::IdOk && dlg.m_nChosen >= 0) || dlg.m_bTargetsChanged) {
    m_pPane->LoadViewpoint();
    doc.UpdateAllViews(1L);
  }
  // A set the list changed is the designer's to show again, whole.
  if (wire->m_bConverted || dlg.m_bTargetsChanged) {
    doc.SetModifiedFlag();
    doc.PushToDesigner(wire, true);
  }
}

// Creates a viewpoints file, empty or from a group of run files, and shows it. The refresh at the
// end also runs after a cancel.
void CQvMontageFrame::OnNewViewpointsFile() {
  CQvMontageR5Doc& doc = GetDocument();
  // The present document gets its chance to be saved before anything is replaced; a refusal stops
  // the command with nothing changed.
  if (!doc.SaveModified()) return;
  CQvMontageView& view = GetView();
  // Raised from the first question until the file is made, so that refreshes arriving meanwhile
  // are ignored.
  view.m_bBusy = 1;
  CQvMontageR5Doc::ViewpointsFileAnswer answer;
  answer.fromRunFiles =
      plat::MessageBox("Do you want to create a viewpoint file from a group of Photomontage files.", "Photomontage",
                       plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  CQVProject* project = doc.GetProject();
  qvdlg::CQVNewDialog dlg(project ? project->m_strAbbreviation : std::string(), "viewpoint", "VPT", "[QVWIREDATA]", 'V',
                          true, false, Window());
  dlg.m_strLocation = GetGlobalVars().GetFolder("Module");
  dlg.m_strProjectName = project ? project->GetProjectName() : std::string();
  // The dialog is given the address of the list inside the answer. The answer is declared before
  // the dialog and so outlives it.
  if (answer.fromRunFiles) dlg.SetInitialiseFromFiles(&answer.runFiles);
  const int result = dlg.DoModal();
  // Put back after a cancel too, and before the document creates the file.
  plat::SetCurrentFolder(doc.GetProjectFolder());
  if (result == plat::IdOk && !dlg.m_strFileName.empty()) {
    answer.name = dlg.m_strFileName;
    answer.title = dlg.m_strTitle;
    answer.initialiseFrom = dlg.m_strInitialiseFrom;
    doc.NewViewpointsFile(answer);
  }
  // Must be cleared before the refresh, because the callbacks behind it do nothing while the view
  // is busy.
  view.m_bBusy = 0;
  view.OnInitialUpdate();
  doc.UpdateAllViews(0L);
  // The pane holds a pointer to the viewpoint data, so it is given the document's present set
  // again.
  m_pPane->SetWireData(doc.GetWireData());
  UpdateTitle();
  UpdateCommandUI();
}

// Asks for a viewpoints file and returns its path, or an empty string on cancel. The current
// folder is the module's during the dialog and the project's afterwards. The document also calls
// this at start-up when there are several files to choose from.
std::string CQvMontageFrame::ChooseViewpointsFile() {
  const std::string module = GetGlobalVars().GetFolder("Module");
  plat::SetCurrentFolder(module);
  qvdlg::CIndexDialog dlg("[QVWIREDATA]", "Viewpoint files (*.VPT)|*.VPT|All (*.*)|*.*||", "Open Viewpoint File",
                          "Index of viewpoint files", module, CIndexFileList::kindText, Window());
  const std::string path = dlg.DoModal() == plat::IdOk ? dlg.GetPathName() : std::string();
  plat::SetCurrentFolder(GetDocument().GetProjectFolder());
  return path;
}

void CQvMontageFrame::OnOpenViewpointsFile() {
  CQvMontageR5Doc& doc = GetDocument();
  if (!doc.SaveModified()) return;
  CQvMontageView& view = GetView();
  view.m_bBusy = 1;
  const std::string path = ChooseViewpointsFile();
  // An empty path is not passed on. The view is refreshed further down when the document has
  // really opened the file; otherwise it goes on showing what it had.
  const bool chosen = !path.empty() && doc.OpenChosenViewpoints(path);
  view.m_bBusy = 0;
  if (chosen) {
    view.OnInitialUpdate();
    doc.UpdateAllViews(0L);
    m_pPane->SetWireData(doc.GetWireData());
  }
  plat::SetCurrentFolder(doc.GetProjectFolder());
  UpdateTitle();
  UpdateCommandUI();
}

// The common end of both append commands. The document is marked, the view takes up the changed
// data, the pane is given them again, and the designer is told last, when this window is up to
// date.
void CQvMontageFrame::AfterAppend() {
  CQvMontageR5Doc& doc = GetDocument();
  doc.SetModifiedFlag();
  GetView().OnInitialUpdate();
  doc.UpdateAllViews(0L);
  m_pPane->SetWireData(doc.GetWireData());
  doc.PushToDesigner(doc.GetWireData(), !doc.IsAutoUpdate());
}

void CQvMontageFrame::OnAppendViewpoints() {
  CQvMontageR5Doc& doc = GetDocument();
  CQvWireData* wire = doc.GetWireData();
  // Viewpoints can be added to a viewpoints file but not to a run. UpdateCommandUI greys the
  // command by the same rule.
  if (!wire || doc.GetRunData()) return;
  CQVViewpointAppendDlg choice(Window());
  if (choice.DoModal() != plat::IdOk) return;
  CQVProject* project = doc.GetProject();
  // Without a project there is no map region, and the dialogs get null for both.
  const CMapRegion* region = project ? &project->GetMapRegion() : nullptr;
  int result = plat::IdCancel;
  // The first dialog settles the kind of source and the second does the appending. The views are
  // refreshed when that second one ends with OK.
  if (choice.m_nSource == 1) {
    CQVViewpointAppExDlg dlg(project, wire, region, Window());
    result = dlg.DoModal();
  } else {
    CQVViewpointAppQVDlg dlg(project, wire, region, Window());
    result = dlg.DoModal();
  }
  if (result == plat::IdOk) AfterAppend();
}

// The counterpart for locators, which belong to a run and therefore need one open.
void CQvMontageFrame::OnAppendLocators() {
  CQvMontageR5Doc& doc = GetDocument();
  CQvMontageData* run = doc.GetRunData();
  if (!run) return;
  CQVLocatorAppendDlg choice(Window());
  if (choice.DoModal() != plat::IdOk) return;
  CQVProject* project = doc.GetProject();
  int result = plat::IdCancel;
  if (choice.m_nSource == 1) {
    CQVLocatorAppExDlg dlg(project, run, Window());
    result = dlg.DoModal();
  } else {
    CQVLocatorAppPHDlg dlg(project, run, project ? &project->GetMapRegion() : nullptr, Window());
    result = dlg.DoModal();
  }
  if (result == plat::IdOk) AfterAppend();
}

// One dialog serves loading, storing and editing. Loading is the mode that can change the view, so
// it alone leads to a redraw. The copy is a local that outlives the dialog using its address.
void CQvMontageFrame::OnProfile(int32_t mode) {
  CQvMontageView& view = GetView();
  const CQvMontageProfileCopy copy = view.MakeProfileCopy();
  CProfileDlg dlg(mode, &copy, Window());
  if (dlg.DoModal() == plat::IdOk && mode == CProfileDlg::modeLoad) {
    view.OnProfileLoaded();
    if (QWidget* w = view.GetWidget()) w->update();
  }
}

void CQvMontageFrame::OnMainFarmLabel() {
  CQvMontageR5Doc& doc = GetDocument();
  CQvWireData* wire = doc.GetWireData();
  // The main wind farm is the first in the list, so an empty list leaves nothing to name.
  if (!wire || wire->m_Farms.empty()) return;
  CQuorvaneLabelDlg dlg(Window());
  dlg.m_strLabel = wire->m_Farms[0].Label;
  if (dlg.DoModal() != plat::IdOk) return;
  wire->m_Farms[0].Label = dlg.m_strLabel;
  doc.UpdateAllViews(0L);
  doc.SetModifiedFlag();
}

void CQvMontageFrame::OnCopyWindFarms() {
  CQvMontageR5Doc& doc = GetDocument();
  CQVProject* project = doc.GetProject();
  const std::string folder = plat::JoinPath(doc.GetProjectFolder(), "Photomontage");
  // The copying is done by the dialog. It gets the project's Photomontage folder and the path of
  // the open document, and nothing in this window is refreshed afterwards.
  CCopyQVDlg dlg(project, project ? &project->GetMapRegion() : nullptr, folder, doc.GetPathName(), Window());
  dlg.m_Help = [this](int topic) { m_app.WinHelp(topic); };
  dlg.DoModal();
}

// Edits the run's data and then repeats just the costly steps that are needed: the photograph is
// opened again if it changed, and the designer is sent the set if the layout did.
void CQvMontageFrame::OnEditRunData() {
  CQvMontageR5Doc& doc = GetDocument();
  CQvMontageView& view = GetView();
  if (!doc.GetRunData()) return;
  view.m_bBusy = 1;
  const bool ok = doc.EditRunData(1);
  // Lowered before the result is looked at, so a cancel does not leave the view busy.
  view.m_bBusy = 0;
  if (!ok) return;
  // Fetched after the edit and not before, so the reference is to the run the document now holds.
  const CQvMontageData& run = *doc.GetRunData();
  if (doc.PhotoChanged()) view.OpenPhotograph(doc.PhotoFileFound() ? run.PhotoFile : std::string());
  view.m_Render.m_bReRender = true;
  if (doc.LayoutChanged()) {
    doc.PushToDesigner(doc.GetWireData(), true);
    // The selection is a turbine's number, which may stand for a different turbine in the new
    // layout. 0 means none is selected.
    view.m_nSelectedTurbine = 0;
  }
  // The title and legend switches follow the edited run and must be set before the view is
  // updated.
  view.m_bShowTitle = run.ShowLabel;
  view.m_bShowLegend = run.ShowLegend;
  view.OnInitialUpdate();
  doc.UpdateAllViews(0L);
}

// Edits the table of wind farms in the program's own viewpoints file. The main farm is first
// brought in line with the designer's layout and the view's colours, and after OK the colours
// travel the other way, from the table to the view.
void CQvMontageFrame::OnMultipleLayouts() {
  CQvMontageR5Doc& doc = GetDocument();
  CQvMontageView& view = GetView();
  CQvWireData* wire = doc.GetWireData();
  if (doc.GetRunData() || !wire) return;
  // The main wind farm is the designer's layout in the view's colours.
  CQvWireData::Farm& main = wire->m_Farms[0];
  main.LayoutFile = m_app.GetLayoutPath();
  main.ColourTurbine = view.TurbinePen;
  main.ColourFill = view.TurbineFill;
  CQvMontageViewColours colours;
  colours.turbine = view.TurbinePen;
  colours.fill = view.TurbineFill;
  for (int i = 0; i < 8; ++i) colours.groupPen[i] = view.m_Classes[i].pen, colours.groupFill[i] = view.m_Classes[i].fill;
  CMultiLayoutDlg dlg(Window());
  dlg.m_strProjectFolder = doc.GetProjectFolder();
  dlg.SetDefaultColours(colours);
  dlg.SetFarmTable(*wire);
  if (dlg.DoModal() != plat::IdOk) return;
  dlg.GetFarmTable(*wire);
  SwitchOnLoneMainMarkers(*wire);
  // The first farm is indexed again and not reached through the reference above, which would no
  // longer hold if taking the table back has rebuilt the list.
  view.TurbinePen = wire->m_Farms[0].ColourTurbine;
  view.TurbineFill = wire->m_Farms[0].ColourFill;
  doc.UpdateAllViews(0L);
  doc.SetModifiedFlag(true);
  doc.PushToDesigner(wire, !doc.IsAutoUpdate());
}

// Runs whenever the program is idle, so it does no more than read state and set actions. The base
// class goes first, and what is set below stands over it.
void CQvMontageFrame::UpdateCommandUI() {
  CQvRunFrame::UpdateCommandUI();
  // Viewpoints are appended, and its wind farms edited, in the program's own viewpoints
  // file, between runs.
  const bool between = !GetDocument().GetRunData() && GetDocument().IsViewpointsOpen();
  for (int id : {32871, 32859})
    if (QAction* a = plat::FindCommandAction(Window(), id)) a->setEnabled(between);
  const bool open = GetDocument().GetRunData() != nullptr || GetDocument().IsViewpointsOpen();
  if (QAction* a = plat::FindCommandAction(Window(), 32793)) a->setEnabled(open);
  const CQvWireData* wire = GetDocument().GetWireData();
  // These two need a set of viewpoints as well as an open file.
  if (QAction* a = plat::FindCommandAction(Window(), 32786)) a->setEnabled(between && wire);
  // Deleting asks for at least two viewpoints, so one is left afterwards.
  if (QAction* a = plat::FindCommandAction(Window(), 32787))
    a->setEnabled(between && wire && wire->GetViewpointCount() >= 2);
  if (QAction* a = plat::FindCommandAction(Window(), 32846)) a->setEnabled(between && GetDocument().IsModified());
  if (QAction* a = plat::FindCommandAction(Window(), 32804)) {
    a->setEnabled(open && !GetView().m_bAnimating);
    // Ticked when automatic update is off.
    a->setChecked(!GetDocument().IsAutoUpdate());
  }
  UpdateViewCommandUI();
}

// Wraps a method of the view for use as a command. The view is looked up when the command runs,
// not when the menu is built.
std::function<void()> CQvMontageFrame::OnView(void (CQvMontageView::*handler)()) {
  return Guarded([this, handler] { (GetView().*handler)(); });
}

// Returns its argument so that it can be wrapped around the call that adds the command.
QAction* CQvMontageFrame::Checkable(QAction* action) {
  action->setCheckable(true);
  return action;
}

// Adds the view's commands and gives the view its dialogs. The dialogs are set first, because the
// state updates ask them which ones exist.
void CQvMontageFrame::AddViewCommands() {
  m_pViewDialogs = std::make_unique<CQvMontageViewDialogs>(Window());
  // The view keeps a plain pointer; the frame owns the dialogs.
  GetView().m_pDialogs = m_pViewDialogs.get();
  // Lets the view have the menus brought up to date at once, without waiting for the next idle
  // moment.
  GetView().m_UpdateCommandStates = [this] { UpdateCommandUI(); };
  plat::FrameWindow& f = Frame();
  QMenu* view = f.Menu("&View");
  view->addSeparator();
  Checkable(Command(f.AddCommand(view, "&Photograph", OnView(&CQvMontageView::OnViewPhotograph)), 32780));
  QMenu* wire = view->addMenu("&Wire Frame");
  Checkable(Command(f.AddCommand(wire, "&Wire Frame", OnView(&CQvMontageView::OnViewWireFrame)), 32781));
  Checkable(Command(f.AddCommand(wire, "&Horizon Only", OnView(&CQvMontageView::OnViewHorizonOnly)), 32854));
  Checkable(Command(f.AddCommand(wire, "&Ridgelines", OnView(&CQvMontageView::OnViewRidgelines)), 32870));
  RunCommand(f.AddCommand(view, "Le&gend...", OnView(&CQvMontageView::OnViewLegend)), 32857);
  Checkable(
      Command(f.AddCommand(view, "Locator Lab&els", OnView(&CQvMontageView::OnViewLocatorLabels)), 32957));
  RunCommand(f.AddCommand(view, "&Animate", OnView(&CQvMontageView::OnViewAnimate)), 32810);
  // Stop Animation reaches the view while the playback pumps.
  Command(f.AddCommand(view, "&Stop Animation", [this] { GetView().OnStopAnimation(); }), 32811);
  // Keys without a menu entry. They get a command number all the same, so that UpdateViewCommandUI
  // can disable them.
  for (const auto& [key, id, handler] :
       {std::tuple{"Ctrl+D", 32881, &CQvMontageView::OnDebugLog},
        std::tuple{"Ctrl+G", 32842, &CQvMontageView::OnAnimationPanning},
        std::tuple{"Ctrl+E", 32852, &CQvMontageView::OnFileExportBlock},
        std::tuple{"Ctrl+T", 32880, &CQvMontageView::OnOptionsTiledPhoto}}) {
    auto* action = new QAction(Window());
    action->setShortcut(QKeySequence(key));
    plat::SetCommandId(action, id);
    QObject::connect(action, &QAction::triggered, OnView(handler));
    Window()->addAction(action);
  }
  Checkable(RunCommand(f.AddCommand(view, "E&xclusion Zones", OnView(&CQvMontageView::OnViewExclusionZones)), 32812));
  QMenu* edit = f.Menu("&Edit");
  RunCommand(f.AddCommand(edit, "Add E&xclusion Zones", OnView(&CQvMontageView::OnAddExclusionZones)), 32816);
  RunCommand(f.AddCommand(edit, "&Delete Exclusion Zone\tDel", OnView(&CQvMontageView::OnDeleteZone)), 32814);
  QMenu* options = f.Menu("&Options");
  Command(f.AddCommand(options, "&Viewpoint File Profile...", OnView(&CQvMontageView::OnOptionsViewpointProfile)),
          32954);
  Command(f.AddCommand(options, "&Borders...", OnView(&CQvMontageView::OnOptionsBorders)), 32879);
  Command(f.AddCommand(options, "&Line Widths...\tCtrl+L", OnView(&CQvMontageView::OnOptionsLineWidths)), 32941);
  Command(f.AddCommand(options, "&Earth's Curvature...", OnView(&CQvMontageView::OnOptionsEarthCurvature)),
          32802);
  QMenu* projection = options->addMenu("Pro&jection");
  const std::pair<const char*, int> projections[] = {
      {"&Cylindrical", 32861}, {"&Plane", 32862}, {"&Tilted Cylindrical", 32863}, {"Tilted P&lane", 32864}};
  // The number serves twice: it identifies the action and tells the view which projection was
  // chosen. It is copied into the capture by name because a structured binding cannot be captured
  // directly before C++20.
  for (const auto& [text, id] : projections)
    Checkable(Command(f.AddCommand(projection, text, Guarded([this, id = id] { GetView().OnOptionsProjection(id); })),
                      id));
  // The outputs, above Exit: the image exports and the vector files.
  {
    QMenu* file = f.Menu("&File");
    QAction* exit = plat::FindCommandAction(Window(), 57665);
    QAction* image = Command(f.AddCommand(file, "Export I&mage...", OnView(&CQvMontageView::OnFileExportBatch)), 32776);
    QAction* bitmap = Command(f.AddCommand(file, "Export &Bitmap", OnView(&CQvMontageView::OnFileExportBitmap)), 32775);
    // Made on its own and not through the File menu, so that it can be inserted above Exit below.
    QMenu* vector = new QMenu("Export Vecto&r File", file);
    Command(f.AddCommand(vector, "&HPGL Format", Guarded([this] { OnVectorExport(2); })), 32850);
    Command(f.AddCommand(vector, "&SVG Format", Guarded([this] { OnVectorExport(3); })), 32851);
    if (exit) {
      for (QAction* a : {image, bitmap}) {
        file->removeAction(a);
        file->insertAction(exit, a);
      }
      file->insertMenu(exit, vector);
      // Everything here is inserted before Exit, so the separator ends up between the vector menu
      // and Exit.
      file->insertSeparator(exit);
    } else {
      file->addMenu(vector);
    }
  }
  // Shift, Alt+Shift and Ctrl+Alt+Shift with an arrow nudge the selected exclusion zone.
  const char* keys[] = {"Up", "Down", "Left", "Right"};
  const char* mods[] = {"Shift+", "Alt+Shift+", "Ctrl+Alt+Shift+"};
  for (int m = 0; m < 3; ++m)
    for (int k = 0; k < 4; ++k) {
      // Numbers run through the four arrows of one modifier before the next: Alt+Shift+Left has m
      // = 1 and k = 2, which gives 32923 + 4 + 2 = 32929. The last is 32934, and
      // UpdateViewCommandUI counts on this unbroken range.
      const int id = 32923 + 4 * m + k;
      auto* nudge = new QAction(Window());
      nudge->setShortcut(QKeySequence(QString(mods[m]) + keys[k]));
      plat::SetCommandId(nudge, id);
      QObject::connect(nudge, &QAction::triggered, Guarded([this, id] { GetView().OnMoveZone(id); }));
      Window()->addAction(nudge);
    }
  AddOptionCommands();
  AddZoomCommands();
  // Comes after the wire frame menu has its three entries, since a fourth is placed among them.
  AddDisplayCommands(wire);
}

void CQvMontageFrame::AddZoomCommands() {
  plat::FrameWindow& f = Frame();
  QMenu* view = f.Menu("&View");
  Command(f.AddCommand(view, "&Zoom Cursor\tCtrl+Y", OnView(&CQvMontageView::OnViewZoomCursor)), 32808)
      ->setCheckable(true);
  Command(f.AddCommand(view, "P&hoto Resolution\tCtrl+F", OnView(&CQvMontageView::OnViewPhotoResolution)), 32841)
      ->setCheckable(true);
  for (const auto& [key, id] : {std::pair{"Ctrl+Y", 32808}, std::pair{"Ctrl+F", 32841}})
    if (QAction* a = plat::FindCommandAction(Window(), id)) a->setShortcut(QKeySequence(key));
  // Ctrl+H: anti-aliased locators and labels.
  auto* smooth = new QAction(Window());
  smooth->setShortcut(QKeySequence("Ctrl+H"));
  plat::SetCommandId(smooth, 32882);
  QObject::connect(smooth, &QAction::triggered, OnView(&CQvMontageView::OnToggleSmoothText));
  Window()->addAction(smooth);
}

// Sets one action by its number. A negative checked value leaves the tick alone, which suits
// commands that have none, and a number without an action is ignored.
void CQvMontageFrame::SetCommandState(int id, bool enabled, int checked) {
  if (QAction* a = plat::FindCommandAction(Window(), id)) {
    a->setEnabled(enabled);
    if (checked >= 0) a->setChecked(checked != 0);
  }
}

void CQvMontageFrame::UpdateZoomCommandUI() {
  CQvMontageView& v = GetView();
  // Zooming needs a photograph that is really loaded, which shows in its width, and a view that is
  // not busy.
  const bool photo = v.m_bPhotoMode && v.m_pPhoto->GetWidth() > 0 && !v.m_bBusy;
  SetCommandState(32808, photo && v.m_bShowPhoto, v.m_bZoomCursor);
  // Photo resolution cannot be switched while the turbines are rendered.
  SetCommandState(32841, photo && !v.m_bRenderTurbines, v.m_bPhotoResolution);
  SetCommandState(57609, v.m_bHasRunData || v.m_bHasViewData, -1);
}

// Returns the view ready for output on paper. The page set-up sheet is created on first use and
// handed to the view each time; printing, the preview and the vector files go through here.
CQvMontageView& CQvMontageFrame::ViewWithPageSetup() {
  if (!m_app.GetPageSetupSheet()) m_app.CreatePageSetup();
  CQvMontageView& view = GetView();
  view.m_pPageSetup = m_app.GetPageSetupSheet();
  return view;
}

void CQvMontageFrame::OnFilePrintPreview() { ViewWithPageSetup().OnFilePrintPreview(); }

// A plot is laid out on its page as the page set-up lays out a printed page.
void CQvMontageFrame::OnVectorExport(int32_t kind) { ViewWithPageSetup().OnVectorExport(kind); }

// Sets the view's commands from its present state. Where a command opens a dialog, it is enabled
// only if that dialog is available.
void CQvMontageFrame::UpdateViewCommandUI() {
  CQvMontageView& v = GetView();
  const bool shown = v.m_bHasRunData || v.m_bHasViewData;
  const IQvMontageViewDialogs* d = v.m_pDialogs;
  // Answers false when the view has no dialogs at all, so the pointer needs no further test below.
  auto has = [d](IQvMontageViewDialogs::Dialog k) { return d && d->HasDialog(k); };
  SetCommandState(32780, v.m_bPhotoMode != 0, v.m_bShowPhoto);
  // The wire frame entry is ticked when neither the horizon nor the ridgelines are chosen, as
  // those two have entries of their own.
  SetCommandState(32781, shown, v.ViewWireFrame && !v.ViewHorizon && !v.m_bRidgeLines);
  SetCommandState(32854, shown, v.ViewHorizon);
  SetCommandState(32870, shown, v.m_bRidgeLines);
  // No legend is drawn over rendered turbines.
  SetCommandState(32857, v.m_bHasRunData && !v.m_bRenderTurbines && has(IQvMontageViewDialogs::dlgLegend), -1);
  SetCommandState(32957, shown, v.m_bShowLocatorLabels);
  SetCommandState(32954, v.m_bHasViewData && has(IQvMontageViewDialogs::dlgViewpointProfile), -1);
  SetCommandState(32879, shown && has(IQvMontageViewDialogs::dlgBorders), -1);
  SetCommandState(32941, shown && has(IQvMontageViewDialogs::dlgLineWidths), -1);
  SetCommandState(32802, v.m_bHasViewData && has(IQvMontageViewDialogs::dlgCurvature), -1);
  // Relies on the four projection commands having consecutive numbers.
  for (int id = 32861; id <= 32864; ++id) SetCommandState(id, shown, v.m_nProjection == ProjectionForCommand(id));
  SetCommandState(32810, v.m_bHasRunData && !v.m_bAnimating && has(IQvMontageViewDialogs::dlgAnimate), -1);
  SetCommandState(32811, v.m_bAnimating != 0, -1);
  SetCommandState(32842, !v.m_bAnimating && has(IQvMontageViewDialogs::dlgPanning), -1);
  SetCommandState(32852, !v.m_bAnimating && has(IQvMontageViewDialogs::dlgExportBlock), -1);
  SetCommandState(32880, !v.m_bAnimating && has(IQvMontageViewDialogs::dlgTiledPhoto), -1);
  // The zones cannot be switched while one is being added or is selected. A selected zone of -1
  // means none.
  SetCommandState(32812, v.m_bHasRunData && !v.m_bAddingZone && v.m_Render.m_nSelectedZone < 0, v.m_bShowExclusionZones);
  SetCommandState(32816, v.m_bHasRunData && v.m_bPhotoMode, -1);
  SetCommandState(32814, v.m_bHasRunData && v.m_Render.m_nSelectedZone >= 0, -1);
  SetCommandState(32832, !v.m_bAnimating, m_bFullScreen);
  const bool exports = v.CanExport();
  // Without a run the export commands lead to the wireframe export, so the dialog that must exist
  // depends on whether a run is open.
  SetCommandState(32776, exports && (v.m_bHasRunData ? has(IQvMontageViewDialogs::dlgExportImage)
                                         : has(IQvMontageViewDialogs::dlgExportWire)), -1);
  SetCommandState(32775, exports && (v.m_bHasRunData ? has(IQvMontageViewDialogs::dlgExportImage)
                                         : has(IQvMontageViewDialogs::dlgExportWire)), -1);
  SetCommandState(32850, exports && has(IQvMontageViewDialogs::dlgVectorOutput), -1);
  SetCommandState(32851, exports && has(IQvMontageViewDialogs::dlgVectorOutput), -1);
  const bool zones = v.CanMoveZone();
  // The twelve arrow keys that move a zone, numbered in AddViewCommands.
  for (int id = 32923; id <= 32934; ++id) SetCommandState(id, zones, -1);
  UpdateOptionCommandUI();
  UpdateZoomCommandUI();
  UpdateDisplayCommandUI();
}

// Adds the commands for rendering and for the drawing options. The numbers given here are the ones
// UpdateOptionCommandUI uses.
void CQvMontageFrame::AddOptionCommands() {
  plat::FrameWindow& f = Frame();
  QMenu* view = f.Menu("&View");
  // Goes through SwitchRenderedTurbines and not straight to the view, because turning rendering on
  // may make the document read its turbine tables again.
  Command(f.AddCommand(view, "Rendered Turb&ines",
                       Guarded([this] { SwitchRenderedTurbines(GetDocument(), GetView()); })),
          32782)
      ->setCheckable(true);
  Command(f.AddCommand(view, "&Refresh", OnView(&CQvMontageView::OnViewRefresh)), 32792);
  QMenu* options = f.Menu("&Options");
  Command(f.AddCommand(options, "&Colours...", OnView(&CQvMontageView::OnOptionsColours)), 32774);
  Command(f.AddCommand(options, "&Turbine Settings and Scale...", OnView(&CQvMontageView::OnOptionsTurbineSettings)),
          32791);
  Command(f.AddCommand(options, "Markers and &Identifiers...", OnView(&CQvMontageView::OnOptionsMarkers)), 32858);
  Command(f.AddCommand(options, "&Adaptive Grid...", OnView(&CQvMontageView::OnOptionsAdaptiveGrid)), 32875)
      ->setCheckable(true);
  Command(f.AddCommand(options, "Ridge Line &Definition...", OnView(&CQvMontageView::OnOptionsRidgeLine)), 32876);
  // Ctrl+W: the turbine schematic type.
  auto* schematic = new QAction("Set the turbine schematic type", Window());
  schematic->setShortcut(QKeySequence("Ctrl+W"));
  QObject::connect(schematic, &QAction::triggered, OnView(&CQvMontageView::OnOptionsSchematic));
  Window()->addAction(Command(schematic, 32795));
}

void CQvMontageFrame::UpdateOptionCommandUI() {
  CQvMontageView& v = GetView();
  const bool open = v.m_bHasRunData || v.m_bHasViewData;
  // Most of these commands wait until the view is no longer busy; the adaptive grid and the ridge
  // line definition need just an open file.
  const bool idle = open && !v.m_bBusy;
  const IQvMontageViewDialogs* d = v.m_pDialogs;
  auto has = [d](IQvMontageViewDialogs::Dialog k) { return d && d->HasDialog(k); };
  SetCommandState(32782, idle && v.m_bPhotoMode, v.m_bRenderTurbines);
  // Refresh has a use while turbines are rendered over a photograph.
  SetCommandState(32792, idle && v.m_bPhotoMode && v.m_bRenderTurbines, -1);
  SetCommandState(32774, idle && has(IQvMontageViewDialogs::dlgColours), -1);
  SetCommandState(32791, idle && has(IQvMontageViewDialogs::dlgTurbineSettings), -1);
  SetCommandState(32795, idle && has(IQvMontageViewDialogs::dlgSchematic), -1);
  SetCommandState(32858, idle && has(IQvMontageViewDialogs::dlgMarkers), -1);
  SetCommandState(32875, open && has(IQvMontageViewDialogs::dlgAdaptiveGrid), v.m_bAdaptiveGrid);
  SetCommandState(32876, open && has(IQvMontageViewDialogs::dlgRidgeLine), -1);
}

// Adds the remaining display commands. It is given the wire frame menu because one of its entries
// belongs there.
void CQvMontageFrame::AddDisplayCommands(QMenu* wireMenu) {
  plat::FrameWindow& f = Frame();
  // None sits under Wire Frame.
  QAction* none = Checkable(Command(f.AddCommand(wireMenu, "&None", OnView(&CQvMontageView::OnViewWireFrameNone)), 32855));
  const QList<QAction*> wireActions = wireMenu->actions();
  // The new entry was added last. Once it is taken out, position 1 holds Horizon Only, and
  // inserting before that gives Wire Frame, None, Horizon Only, Ridgelines.
  if (wireActions.size() > 2) {
    wireMenu->removeAction(none);
    wireMenu->insertAction(wireMenu->actions().value(1), none);
  }
  QMenu* view = f.Menu("&View");
  Checkable(Command(f.AddCommand(view, "Tra&nsparent Wire Frame", OnView(&CQvMontageView::OnViewTransparentWireFrame)),
                    32873));
  Checkable(Command(f.AddCommand(view, "&Label", OnView(&CQvMontageView::OnViewLabel)), 32856));
  Checkable(Command(f.AddCommand(view, "L&ocators", OnView(&CQvMontageView::OnViewLocators)), 32805));
  view->addSeparator();
  Checkable(Command(f.AddCommand(view, "&Toolbar", [this] { ToggleBar(m_pToolBar); }), 59392));
  Checkable(Command(f.AddCommand(view, "Status &Bar", [this] { ToggleBar(Frame().StatusBar()); }), 59393));
  QMenu* options = f.Menu("&Options");
  Checkable(
      Command(f.AddCommand(options, "Active &Scroll\tCtrl+A", OnView(&CQvMontageView::OnOptionsActiveScroll)), 32843));
  Command(f.AddCommand(options, "Photograph &Reprojection...\tCtrl+Q", OnView(&CQvMontageView::OnPhotoReprojection)),
          32865);
  Command(f.AddCommand(options, "&Open Map Region...\tCtrl+M", Guarded([this] { OnOpenMapRegion(); })), 32790);
  for (const auto& [key, id, handler] : {std::tuple{"Ctrl+U", 32773, &CQvMontageView::OnAlternateRender},
                                         std::tuple{"Ctrl+J", 32874, &CQvMontageView::OnOlderCurvature}}) {
    auto* action = new QAction(Window());
    action->setShortcut(QKeySequence(key));
    plat::SetCommandId(action, id);
    QObject::connect(action, &QAction::triggered, OnView(handler));
    Window()->addAction(action);
  }
}

// The view itself decides the state of these commands. The frame has to settle just the tool bar
// and the status bar.
void CQvMontageFrame::UpdateDisplayCommandUI() {
  const CQvMontageView& v = GetView();
  for (int id : {32855, 32873, 32856, 32805, 32843, 32773, 32874, 32865, 32790}) {
    bool enabled = false;
    int checked = -1;
    // An id for which the view returns false keeps the state it had.
    if (v.GetCommandState(id, enabled, checked)) SetCommandState(id, enabled, checked);
  }
  // isHidden tells whether the bar itself was hidden, so the tick stays right even when the whole
  // window is not on the screen.
  if (QAction* a = plat::FindCommandAction(Window(), 59392)) a->setChecked(m_pToolBar && !m_pToolBar->isHidden());
  if (QAction* a = plat::FindCommandAction(Window(), 59393)) {
    QStatusBar* bar = Frame().StatusBar();
    a->setChecked(bar && !bar->isHidden());
  }
}

// Shows a hidden bar and hides a shown one. The bars take room from the panes, so these are fitted
// again, and the ticks are set at once.
void CQvMontageFrame::ToggleBar(QWidget* bar) {
  if (!bar) return;
  bar->setVisible(bar->isHidden());
  AdjustPanes(0);
  UpdateDisplayCommandUI();
}

// Lets the user choose other height data. After a cancel just the current folder is set, to the
// project's as before the dialog.
void CQvMontageFrame::OnOpenMapRegion() {
  const std::string project = GetDocument().GetProjectFolder();
  plat::SetCurrentFolder(project);
  qvdlg::CIndexDialog dlg("GTH1", "Height data (*.GTH)|*.GTH||", "Map region data selection",
                          "Index of map region data files", {}, CIndexFileList::kindGrid, Window());
  if (dlg.DoModal() == plat::IdOk) {
    // The path goes to the document before the view's update, which can then work with the new
    // grid.
    GetDocument().SetSiteGridPath(dlg.GetPathName());
    GetView().OnInitialUpdate();
    if (QWidget* w = GetView().GetWidget()) w->update();
  }
  plat::SetCurrentFolder(project);
}

// Prints the view, with pdfPath passed on in the print information, and returns the result of the
// print. The print settings are prepared after the page set-up has been handed to the view.
int CQvMontageFrame::OnFilePrint(const std::string& pdfPath) {
  CQvMontageView& view = ViewWithPageSetup();
  view.PreparePrintSettings();
  plat::PrintInfo info;
  info.m_strPdfPath = pdfPath;
  return view.DoPrint(info);
}

void CQvMontageFrame::OnViewMontageData() {
  CQvMontageR5Doc& doc = GetDocument();
  const CQvMontageData* run = doc.GetRunData();
  // Both tests are needed: run data may be held while the document does not count a run as open.
  if (!run || !doc.IsRunOpen()) return;
  // The run is passed as const, so the dialog can show it but not change it through this pointer.
  CQvMontageDataDlg dlg(&doc, run, doc.GetRunFileName(), Window());
  dlg.DoModal();
}
