/*
 * Builds the main window's commands and joins them to the view, the document and the analysis
 * engine. The constructor lets the base make document and view, then adds commands, toolbar and
 * engine hooks, in that order. Menu choices go to the view or document, while the engine reports
 * back through callbacks set on the document's calculator. UpdateCommandUI reads the view's state,
 * at idle time as well, and enables or checks actions by their command ids.
 */
#include "windanalysis/ui/qvmastframe.h"

#include "windanalysis/ui/mcpsheet.h"

#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "toolbase/ui/qvrunnewfiledialog.h"
#include "windanalysis/mcpcalc.h"
#include "windanalysis/ui/gradandintdlg.h"
#include "windanalysis/ui/qvmastapp.h"
#include "windanalysis/ui/qvmastr5doc.h"
#include "windanalysis/ui/qvmastview.h"

#include <QAction>
#include <functional>
#include <utility>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QStyle>

namespace {

// The engine reports 3 to 60 and -1 when done.
constexpr int kProgressRange = 60;

}  // namespace

CQvToolFrame::Options CQvMastFrame::MastOptions() {
  Options o;
  o.caption = "Wind Analysis";
  o.paneCount = 4;
  o.programNameFirst = true;
  o.quickTourPlacement = true;
  // The answer is turned round: a refusal because work is running becomes false, meaning the
  // window may not close.
  o.closeQuery = [] { return !plat::RefuseWhileBusy(); };
  return o;
}

const std::vector<int>& CQvMastFrame::ToolBarCommands() {
  // A zero separates groups; the other numbers are ids that AddCommands or the base gives to
  // actions.
  static const std::vector<int> commands = {57600, 57601, 57603, 0, 57607, 0,
                                            32788, 32784, 32783, 32789, 0, 57667};
  return commands;
}

// The document factory holds the project by reference, so the project must outlive the frame.
CQvMastFrame::CQvMastFrame(CQvMastApp& app, CQVProject& project)
    : CQvRunFrame(std::make_unique<plat::DocTemplate>(
                      "Wind Analysis Files (*.QVW)", ".QVW",
                      [&project] { return std::make_unique<CQvMastR5Doc>(project); },
                      [] { return std::make_unique<CQvMastView>(); }),
                  MastOptions()),
      m_app(app) {
  // The base constructor has already made the document and window, so both can be used from here
  // on.
  GetDocument().SetNewDialog(std::make_unique<CQvRunNewFileDialog>(kWindAnalysisRunFiles, Window()));
  // The run-data sheet's Help shows its page's topic.
  GetDocument().GetSheet().m_help = [this](int context) { m_app.WinHelp(context); };
  // Comes before the toolbar, because First and Last Sector have no menu item and exist only once
  // this has made their actions.
  AddCommands();
  m_pToolBar = AddSizedToolBar(ToolBarCommands());
  ConnectEngine();
  UpdateTitle();
  UpdateCommandUI();
  Frame().SetIdleUpdate([this] { UpdateCommandUI(); });
}

CQvMastFrame::~CQvMastFrame() = default;

// The cast holds because the template given to the base makes no other document type; GetView
// relies on the view factory likewise.
CQvMastR5Doc& CQvMastFrame::GetDocument() const { return *static_cast<CQvMastR5Doc*>(Document()); }

CQvMastView& CQvMastFrame::GetView() const { return *static_cast<CQvMastView*>(View()); }

void CQvMastFrame::ConnectEngine() {
  CQVMcpCalc& calc = GetDocument().GetCalc();
  // The hooks set here capture this frame, so the calculator must not call them once the frame is
  // gone.
  calc.m_progress = [this](int32_t position) {
    plat::FrameWindow& f = Frame();
    if (position < 0) {
      f.EndProgress();
      return;
    }
    // The bar is started by the first report, not by a separate call: position 3 finds no visible
    // bar, starts one with range 60 and moves it to 3; later positions just move it.
    if (!f.Progress() || !f.Progress()->isVisible()) f.StartProgress("", kProgressRange);
    f.SetProgressPos(position);
  };
  // Both vectors are passed by reference, so the dialog works on the engine's own fits, and its
  // answer goes back to the engine.
  calc.m_editFits = [this](std::vector<double>& gradients, std::vector<double>& intercepts) {
    return CQVGradAndIntDlg::EditFits(Window(), gradients, intercepts);
  };
  // Qt stacks override cursors, so each call with true needs a matching call with false, or the
  // wait cursor stays.
  calc.m_waitCursor = [](bool on) {
    if (on)
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QGuiApplication::restoreOverrideCursor();
  };
}

void CQvMastFrame::AddCommands() {
  plat::FrameWindow& f = Frame();
  AddRunFileMenu(
      m_app, [this] { GetView().PrintListing(); }, 57606, "P&rint Setup...");
  if (QMenu* file = f.Menu("&File")) {
    // Print Preview belongs beside Print; the listing previews itself.
    QAction* preview = f.AddCommand(file, "Print Pre&view", Guarded([this] { GetView().PreviewListing(); }));
    Command(preview, 57609);
  }
  QMenu* edit = f.Menu("&Edit");
  RunCommand(f.AddCommand(edit, "&Run Data", Guarded(After([this] { GetDocument().OnEditRunData(); }))), 32772);
  Command(f.AddCommand(edit, "&Graph Titles...", Guarded([this] { GetView().OnEditGraphTitles(); })), 32785);
  QMenu* view = f.Menu("&View");
  Command(f.AddCommand(view, "&Listing", Guarded([this] { GetView().OnViewListing(); })), 32777);
  Command(f.AddCommand(view, "&Export Listing...", Guarded([this] { GetView().OnExportListing(); })), 32779);
  // This item and the next call the same toggle, so choosing either flips the units.
  // UpdateCommandUI sets the check marks from the view's state, whatever the click did to them.
  QAction* site = Command(f.AddCommand(view, "Display Based on &Site Units",
                                       Guarded([this] { GetView().OnToggleUnits(); })), 32800);
  site->setCheckable(true);
  QAction* met = Command(f.AddCommand(view, "Display Based on &Met. Units",
                                      Guarded([this] { GetView().OnToggleUnits(); })), 32802);
  met->setCheckable(true);
  // The graphs' sector commands; they have work only while a graph is shown.
  QStyle* style = QApplication::style();
  const struct {
    int id;
    const char* text;
    QStyle::StandardPixmap art;
  } sectors[] = {{32783, "&Next Sector", QStyle::SP_MediaSeekForward},
                 {32784, "&Previous Sector", QStyle::SP_MediaSeekBackward},
                 {32788, "First Sector", QStyle::SP_MediaSkipBackward},
                 {32789, "Last Sector", QStyle::SP_MediaSkipForward}};
  CQvMastView* v = &GetView();
  // Entries pair with sectors by position, so a change of order in one array must be made in the
  // other.
  const std::function<void()> handlers[] = {[v] { v->OnNextSector(); }, [v] { v->OnPreviousSector(); },
                                            [v] { v->OnFirstSector(); }, [v] { v->OnLastSector(); }};
  for (size_t k = 0; k < 4; ++k) {
    const auto& s = sectors[k];
    QAction* a = nullptr;
    // Next (32783) and Previous (32784) go into the View menu; First (32788) and Last (32789)
    // become bare actions owned by the window, for the toolbar.
    if (s.id < 32788) {
      a = f.AddCommand(view, s.text, Guarded(handlers[k]));
    } else {
      a = new QAction(s.text, Window());
      QObject::connect(a, &QAction::triggered, Guarded(handlers[k]));
    }
    Command(a, s.id)->setIcon(style->standardIcon(s.art));
  }
  Command(f.AddCommand(view, "&Graph...\tCtrl+G", Guarded([v] { v->OnViewGraph(); })), 32778);
  // PageDown and PageUp: the listing scrolls; a graph moves to the next or previous sector.
  auto* down = new QAction(Window());
  down->setShortcut(QKeySequence(Qt::Key_PageDown));
  QObject::connect(down, &QAction::triggered, Guarded([v] {
    if (v->IsGraphShown()) v->OnNextSector();
    else v->ScrollPage(true);
  }));
  // No menu holds this action, so it must be added to the window for its shortcut to work.
  Window()->addAction(Command(down, 32803));
  auto* up = new QAction(Window());
  up->setShortcut(QKeySequence(Qt::Key_PageUp));
  QObject::connect(up, &QAction::triggered, Guarded([v] {
    if (v->IsGraphShown()) v->OnPreviousSector();
    else v->ScrollPage(false);
  }));
  Window()->addAction(Command(up, 32804));
  QMenu* run = f.Menu("&Run");
  RunCommand(f.AddCommand(run, "&MCP Analysis", Guarded(After([this] { GetView().OnRunAnalysis(); }))), 32775);
  QMenu* help = f.Menu("&Help");
  Command(f.AddCommand(help, "&Help Topics", [this] { m_app.WinHelp(); }), 57667);
  Command(f.AddCommand(help, "&About Wind Analysis...", [this] { m_app.OnAppAbout(); }), 57664);
}

void CQvMastFrame::UpdateCommandUI() {
  // The base goes first, so for an id that both set, the state chosen below wins.
  CQvRunFrame::UpdateCommandUI();
  const CQvMastView& view = GetView();
  const bool results = view.HasResults();
  // Graph types other than 1 and 3 leave all four sector commands disabled.
  const bool sectorGraph = view.IsGraphShown() && (view.m_nGraphType == 1 || view.m_nGraphType == 3);
  const int32_t last = view.LastSector();
  // Sectors count from 1. With 12 as the last, sector 1 allows just Next and Last, sector 12 just
  // Previous and First, and those between allow all four.
  const std::pair<int, bool> sectors[] = {{32783, sectorGraph && view.m_nSector < last},
                                          {32789, sectorGraph && view.m_nSector < last},
                                          {32784, sectorGraph && view.m_nSector >= 2},
                                          {32788, sectorGraph && view.m_nSector >= 2}};
  for (const auto& [id, on] : sectors)
    if (QAction* a = plat::FindCommandAction(Window(), id)) a->setEnabled(on);
  for (int id : {32777, 32778, 32779, 32800, 32802})
    if (QAction* a = plat::FindCommandAction(Window(), id)) a->setEnabled(results);
  // These need the listing on display, whereas Graph Titles below needs a graph, so the two are
  // never enabled together.
  for (int id : {57607, 57608, 57609, 57606})
    if (QAction* a = plat::FindCommandAction(Window(), id)) a->setEnabled(results && view.m_bDisplayed && !view.IsGraphShown());
  if (QAction* a = plat::FindCommandAction(Window(), 32785)) a->setEnabled(results && view.IsGraphShown());
  if (QAction* a = plat::FindCommandAction(Window(), 32800)) a->setChecked(view.IsSiteUnits());
  if (QAction* a = plat::FindCommandAction(Window(), 32802)) a->setChecked(!view.IsSiteUnits());
}
