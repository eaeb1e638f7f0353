/*
 * Builds the shadow flicker program's main window and ties the document, the view and the commands
 * together. The constructor hands the document its dialogs as callbacks and the view its project
 * refresh and frame, then adds the commands, the toolbar and the idle update. Handlers call the
 * document or view without touching the actions' state; UpdateCommandUI works that out afresh from
 * the open run, the results and the graph. Actions are found again by their numeric ids, so an id
 * must agree wherever it is used.
 */
#include "flicker/ui/qvshadeframe.h"

#include "flicker/ui/qvkeditsheet.h"
#include "flicker/ui/qvshadeapp.h"
#include "flicker/ui/qvshadedatadlg.h"
#include "flicker/ui/qvshadedialogs.h"
#include "flicker/ui/qvshader5doc.h"
#include "flicker/ui/qvshadeview.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "toolbase/ui/qvrunnewfiledialog.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>

#include <tuple>

// The close query answers false while plat::RefuseWhileBusy refuses, so the window stays open
// during a calculation that holds a BusyGuard.
CQvToolFrame::Options CQvShadeFrame::ShadeOptions() {
  Options o;
  o.caption = "Shadow Flicker";
  o.paneCount = 4;
  o.programNameFirst = true;
  o.quickTourPlacement = true;
  o.closeQuery = [] { return !plat::RefuseWhileBusy(); };
  return o;
}

// The ids must match those given to the actions in AddCommands or the base's File menu. The list
// is a function static, so the returned reference stays valid.
const std::vector<int>& CQvShadeFrame::ToolBarCommands() {
  static const std::vector<int> commands = {57600, 57601, 57603, 0,     57607, 0,
                                            32786, 32776, 32775, 32787, 0,     57667};
  return commands;
}

// The base gets factories for the document and view, so both can be reached through GetDocument
// and GetView in the body. The project is captured by reference and must outlive the frame.
CQvShadeFrame::CQvShadeFrame(CQvShadeApp& app, CQVProject& project)
    : CQvRunFrame(std::make_unique<plat::DocTemplate>(
                       "Shadow flicker files (*.qvk)", ".QVK",
                       [&project] { return std::make_unique<CQvShadeR5Doc>(project); },
                       [] { return std::make_unique<CQvShadeView>(); }),
                   ShadeOptions()),
      m_app(app) {
  CQvShadeR5Doc& doc = GetDocument();
  doc.SetNewDialog(std::make_unique<CQvRunNewFileDialog>(kFlickerRunFiles, Window()));
  doc.SetDesignerLayout(app.GetLayoutPath());
  auto sheet = std::make_unique<CQVKEditSheet>(Window());
  doc.SetSheet(std::move(sheet));
  // The document sees just true or false: values are taken back when the dialog ends with OK, and
  // other endings count as a cancel.
  doc.SetRealWorldEdit([this](CQvShadeRealWorldValues& values) {
    CQVRealWorldDlg dlg(values, Window());
    return dlg.DoModal() == plat::IdOk;
  });
  // The document and its run are looked up when the display is asked for, so the dialog gets the
  // run held at that moment.
  doc.SetRunDataShow([this] {
    CQvShadeR5Doc& d = GetDocument();
    CQvShadeDataDlg dlg(&d, &d.GetRunData(), Window());
    dlg.DoModal();
  });
  // A false result makes the view give up an analysis, a map or the reload of stored results
  // before it reads the layout.
  GetView().SetRefresh([this] { return m_app.RefreshProject(); });
  GetView().SetFrame(&Frame());
  AddCommands();
  // Follows AddCommands, which creates the window step and help actions that the toolbar names by
  // id.
  m_pToolBar = AddSizedToolBar(ToolBarCommands());
  UpdateTitle();
  UpdateCommandUI();
  // Refreshing on idle spares the handlers from updating menu states themselves. It is set last,
  // once the actions exist.
  Frame().SetIdleUpdate([this] { UpdateCommandUI(); });
}

CQvShadeFrame::~CQvShadeFrame() = default;

// The static cast holds because the template's document factory creates nothing but CQvShadeR5Doc.
// The same goes for the view below.
CQvShadeR5Doc& CQvShadeFrame::GetDocument() const {
  return *static_cast<CQvShadeR5Doc*>(Document());
}

CQvShadeView& CQvShadeFrame::GetView() const { return *static_cast<CQvShadeView*>(View()); }

void CQvShadeFrame::UpdateCommandUI() {
  CQvRunFrame::UpdateCommandUI();
  // The action is null until AddCommands has run, so an earlier update ends after the base's part.
  if (!m_pRealWorld) return;
  CQvShadeR5Doc& doc = GetDocument();
  // Tests for run data first; the conditions below read the run only when this is true.
  const bool open = doc.HasRunData() && doc.IsRunOpen();
  m_pRealWorld->setEnabled(open && !doc.GetRunData().TimeSeries.empty());
  m_pRealWorld->setChecked(open && doc.GetRunData().UseRealWorld);
  // Disabled during a calculation because the command changes a field of the calculation object in
  // use.
  m_pBoundary->setEnabled(open && !GetView().IsCalculating());
  m_pMinSunHeight->setEnabled(open);
  m_pMinSunHeight->setChecked(doc.GetShadowCalc().m_bUseMinSunHeight != 0);
  // The listings need results; the summary shown carries the check.
  const bool results = open && GetView().HasResults();
  const bool graph = results && GetView().IsGraphShown();
  // First and Previous share the backward test, Next and Last the forward one, so each pair is
  // enabled or disabled together.
  for (auto [action, forward] : m_steps) action->setEnabled(graph && GetView().CanStepWindow(forward));
  m_pSunrise->setEnabled(graph);
  m_pSunrise->setChecked(GetView().m_bSunriseSunset != 0);
  m_pGraphTitles->setEnabled(graph);
  // Printing takes the listing as it is shown; the graph is not printed as a listing.
  for (int id : {57607, 57609, 57606})
    if (QAction* a = plat::FindCommandAction(Window(), id)) a->setEnabled(results && !graph);
  // Shown only with the graph.
  m_pXScale->setVisible(graph);
  m_pYScale->setVisible(graph);
  for (int id : {32802, 32803, 32804, 32783, 32774, 32773})
    if (QAction* a = plat::FindCommandAction(Window(), id)) a->setEnabled(results);
  // The ids run in step with the listing types: type 1 is 32803, the listing by house. A detailed
  // listing has a type of 10 or more, so none of the three is checked then.
  for (int type = 0; type < 3; ++type)
    if (QAction* a = plat::FindCommandAction(Window(), 32802 + type)) {
      a->setCheckable(true);
      a->setChecked(results && !graph && GetView().m_nListType == type);
    }
}

// Commands that need an open run go through RunCommand; those whose state UpdateCommandUI sets, or
// that work without a run, go through Command. Actions that UpdateCommandUI handles by pointer are
// kept in members.
void CQvShadeFrame::AddCommands() {
  plat::FrameWindow& f = Frame();
  AddRunFileMenu(
      m_app, [this] { GetView().PrintListing(); }, 57606, "P&rint Setup...", [this] { GetView().PreviewListing(); });
  QMenu* edit = f.Menu("&Edit");
  // The document's EditRunData ignores its argument, so the 1 selects nothing.
  RunCommand(f.AddCommand(edit, "&Run Data", Guarded(After([this] { GetDocument().EditRunData(1); }))), 32778);
  RunCommand(f.AddCommand(edit, "Real &World Data", Guarded(After([this] { GetDocument().OnEditRealWorld(); }))),
      32779);
  m_pGraphTitles = Command(f.AddCommand(edit, "&Graph Titles...", Guarded([this] { GetView().OnEditGraphTitles(); })),
                           32777);
  m_pXScale = Command(f.AddCommand(edit, "&X Axis Scale", Guarded([this] { GetView().OnAxisScale(false); })), 32784);
  m_pYScale = Command(f.AddCommand(edit, "&Y Axis Scale", Guarded([this] { GetView().OnAxisScale(true); })), 32785);
  QMenu* view = f.Menu("&View");
  // The window steps of the graph, enabled while the graph shows one house.
  QStyle* style = QApplication::style();
  // Connects, numbers and draws one step action and records its direction in m_steps for
  // UpdateCommandUI. It starts disabled because no graph is shown yet. The triggered handler
  // copies "how", since it outlives this lambda's call.
  auto step = [&](QAction* a, int id, QStyle::StandardPixmap art, ShadeWindowStep how) {
    QObject::connect(a, &QAction::triggered, Window(), Guarded([this, how] { GetView().OnStepWindow(how); }));
    Command(a, id)->setEnabled(false);
    a->setIcon(style->standardIcon(art));
    m_steps.push_back({a, how == ShadeWindowStep::Next || how == ShadeWindowStep::Last});
  };
  // The handler given here is empty because step connects the real one; a handler in both places
  // would move two windows per click.
  step(f.AddCommand(view, "&Next Window\tPgDn", [] {}), 32775, QStyle::SP_MediaSeekForward, ShadeWindowStep::Next);
  step(f.AddCommand(view, "&Previous Window\tPgUp", [] {}), 32776, QStyle::SP_MediaSeekBackward,
       ShadeWindowStep::Previous);
  // These two have no menu entry, so they are created directly with the window as parent and reach
  // the user through the toolbar.
  for (auto [id, text, art, how] :
       {std::tuple{32786, "First Window", QStyle::SP_MediaSkipBackward, ShadeWindowStep::First},
        std::tuple{32787, "Last Window", QStyle::SP_MediaSkipForward, ShadeWindowStep::Last}}) {
    auto* a = new QAction(text, Window());
    step(a, id, art, how);
  }
  // PageDown and PageUp, which the two menu entries name: the listing scrolls a page
  // (as the keys would scroll it), the graph steps a window.
  for (const bool down : {true, false}) {
    // The keys have actions of their own because Qt does not fire the shortcut of a disabled
    // action, and the step actions are disabled while a listing is shown.
    auto* page = new QAction(Window());
    page->setShortcut(QKeySequence(down ? Qt::Key_PageDown : Qt::Key_PageUp));
    QObject::connect(page, &QAction::triggered, Window(), Guarded([this, down] { GetView().OnPageKey(down); }));
    // An action in no menu must be added to the window for its shortcut to work.
    Window()->addAction(Command(page, down ? 32793 : 32794));
  }
  view->addSeparator();
  // The last value is the listing type passed to OnSummaryListing; UpdateCommandUI relies on id
  // minus 32802 being equal to it.
  for (auto [id, text, type] : {std::tuple{32802, "Summary Listing by &Window", 0},
                                std::tuple{32803, "Summary Listing by &House", 1},
                                std::tuple{32804, "Summary Listing by &Turbine", 2}})
    RunCommand(f.AddCommand(view, text, Guarded([this, type = type] { GetView().OnSummaryListing(type); })), id);
  RunCommand(f.AddCommand(view, "&Detailed Listing...", Guarded([this] { GetView().OnDetailedListing(); })),
             32783);
  RunCommand(f.AddCommand(view, "&Export Listing...", Guarded([this] { GetView().OnExportListing(); })), 32774);
  RunCommand(f.AddCommand(view, "&Graph...\tCtrl+G", Guarded([this] { GetView().OnGraph(); })), 32773)
      ->setShortcut(QKeySequence("Ctrl+G"));
  m_pSunrise = Command(f.AddCommand(view, "&Sunrise and Sunset\tCtrl+R", Guarded([this] { GetView().OnSunriseSunset(); })),
                       32812);
  m_pSunrise->setShortcut(QKeySequence("Ctrl+R"));
  m_pSunrise->setCheckable(true);
  view->addSeparator();
  // The document switches first, then the view rebuilds its listing with the new setting. If
  // real-world data was newly read, the document has already dropped the results and SetUpResults
  // merely removes the chart.
  m_pRealWorld = Command(f.AddCommand(view, "&Use Real World Data", Guarded(After([this] {
                                        GetDocument().OnUseRealWorld();
                                        GetView().SetUpResults();
                                      }))),
                         32791);
  m_pRealWorld->setCheckable(true);
  // Keyboard-only switches of the results and of the next analysis.
  auto key = [&](int id, const char* shortcut, std::function<void()> handler) {
    auto* a = new QAction(Window());
    a->setShortcut(QKeySequence(shortcut));
    Window()->addAction(a);
    QObject::connect(a, &QAction::triggered, Window(), Guarded(After(std::move(handler))));
    return Command(a, id);
  };
  key(32790, "Ctrl+W", [this] { GetView().OnSummaryBasis(); });
  // This and the sun height switch are kept in members instead of being run commands, as
  // UpdateCommandUI sets their state itself.
  m_pBoundary = key(32801, "Ctrl+L", [this] { GetView().OnBoundaryLimit(); });
  m_pMinSunHeight = key(32813, "Ctrl+H", [this] { GetView().OnUseMinSunHeight(); });
  m_pMinSunHeight->setCheckable(true);
  RunCommand(key(32814, "Ctrl+U", [this] { GetDocument().OnRelease4Method(); }), 32814);
  RunCommand(key(32792, "Ctrl+Y", [this] { GetView().OnCalculationYear(); }), 32792);
  RunCommand(key(32799, "Ctrl+M", [this] { GetView().OnVisibilityMode(); }), 32799);
  RunCommand(f.AddCommand(view, "&Run Data", Guarded([this] { GetDocument().OnViewRunData(); })), 32788);
  QMenu* run = f.Menu("&Run");
  RunCommand(f.AddCommand(run, "&Flicker Analysis",
                          Guarded(After([this] { GetView().OnFlickerAnalysis(); }))),
             32780);
  RunCommand(f.AddCommand(run, "&Map Creation", Guarded(After([this] { GetView().OnMapCreation(); }))), 32796);
  // Not guarded, and taken while busy: it is chosen while the calculation runs.
  RunCommand(f.AddCommand(run, "&Stop Calculation", [this] { GetView().OnStopCalculation(); }, true),
             32789);
  QMenu* help = f.Menu("&Help");
  // Plain commands, so help can be reached with no run open.
  Command(f.AddCommand(help, "&Help Topics", [this] { m_app.WinHelp(); }), 57667);
  Command(f.AddCommand(help, "&About Shadow Flicker...", [this] { m_app.OnAppAbout(); }), 57664);
}
