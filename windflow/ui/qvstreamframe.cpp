/*
 * Joins the wind-flow document and view to a frame window. The constructor hands the document its
 * dialogs, sheets and import wizards as objects and callbacks, then builds the menus and toolbar.
 * AddCommands stores the actions whose state varies, and UpdateCommandUI works out that state
 * afresh from the document and view, at construction and from the idle hook. Command handlers
 * therefore need not enable or disable actions themselves.
 */
#include "windflow/ui/qvstreamframe.h"

#include "datadocs/settings/qvflowdata.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "toolbase/ui/qvrunnewfiledialog.h"
#include "windflow/ui/import/fieldsheet.h"
#include "windflow/ui/import/waspsheet.h"
#include "windflow/ui/qveditsheet.h"
#include "windflow/ui/qvflowdatadlg.h"
#include "windflow/ui/qvnewdlg.h"
#include "windflow/ui/qvstreamapp.h"
#include "windflow/ui/qvstreamr5doc.h"
#include "windflow/ui/qvstreamview.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>

#include <tuple>

CQvToolFrame::Options CQvStreamFrame::StreamOptions() {
  Options o;
  o.caption = "Wind Flow";
  o.indicators = {"CAP", "NUM", "SCRL"};
  o.programNameFirst = true;
  o.quickTourPlacement = true;
  // Closing is allowed only when RefuseWhileBusy returns false.
  o.closeQuery = [] { return !plat::RefuseWhileBusy(); };
  return o;
}

// The list is a function static, so the returned reference stays valid between calls.
const std::vector<int>& CQvStreamFrame::ToolBarCommands() {
  static const std::vector<int> commands = {57600, 57601, 57603, 0, 57607, 57667};
  return commands;
}

// The template's factories decide the document and view types, on which the casts in GetDocument
// and GetView depend. The project is captured by reference and must outlive the template.
// StreamOptions is static because it is called before this frame's own members exist.
CQvStreamFrame::CQvStreamFrame(CQvStreamApp& app, CQVProject& project)
    : CQvRunFrame(std::make_unique<plat::DocTemplate>(
                       "Wind Flow Files (*.qvf)", ".QVF",
                       [&project] { return std::make_unique<CQvStreamR5Doc>(project); },
                       [] { return std::make_unique<CQvStreamView>(); }),
                   StreamOptions()),
      m_app(app) {
  CQvStreamR5Doc& doc = GetDocument();
  doc.SetNewDialog(std::make_unique<CQvRunNewFileDialog>(kWindFlowRunFiles, Window()));
  doc.SetSheet(std::make_unique<CQVEditSheet>(Window()));
  doc.SetDesignerLayout(app.GetLayoutPath());
  doc.SetRefreshFromDesigner([this] { m_app.RefreshProjectAndSaveLayout(); });
  doc.SetRunKindChoice([this](const bool (&enabled)[4]) -> int32_t {
    CQVNewDlg dlg(enabled, Window());
    // Cancel gives -1, since 0 is already the built-in model; picking WindSim gives 2.
    return dlg.DoModal() == plat::IdOk ? dlg.m_nChoice : -1;
  });
  // Each wizard works directly on the document's request and is gone when the call returns. The
  // WAsP sheet is a named object because its help callback has to be set before it runs.
  doc.SetImportWizard(kFlowFromWasp, [this](CQvStreamImportRequest& request) {
    CQVWaspSheet sheet(request, Window());
    sheet.SetHelp([this] { m_app.WinHelp(); });
    return sheet.Run();
  });
  doc.SetImportWizard(kFlowFromWindSim, [this](CQvStreamImportRequest& request) {
    return CQVWindSimSheet(request, Window()).Run();
  });
  doc.SetImportWizard(kFlowFromMeteodyn, [this](CQvStreamImportRequest& request) {
    return CQVMeteoDynSheet(request, Window()).Run();
  });
  doc.SetRunDataShow([this] {
    CQvStreamR5Doc& d = GetDocument();
    // The dialog borrows the document and its run data; running it modally keeps that borrowing
    // within this call.
    CQVFlowDataDlg dlg(&d, &d.GetRunData(), Window());
    dlg.DoModal();
  });
  // The actions must exist before UpdateCommandUI, which passes over null pointers and would leave
  // their state unset. The idle hook comes last, when everything it touches is in place.
  AddCommands();
  m_pToolBar = AddSizedToolBar(ToolBarCommands());
  UpdateTitle();
  UpdateCommandUI();
  Frame().SetIdleUpdate([this] { UpdateCommandUI(); });
}

CQvStreamFrame::~CQvStreamFrame() = default;

CQvStreamR5Doc& CQvStreamFrame::GetDocument() const {
  return *static_cast<CQvStreamR5Doc*>(Document());
}

CQvStreamView& CQvStreamFrame::GetView() const { return *static_cast<CQvStreamView*>(View()); }

void CQvStreamFrame::UpdateCommandUI() {
  CQvRunFrame::UpdateCommandUI();
  // While a calculation runs, listing and output below are both false, so of the actions handled
  // here only Stop is enabled. When it ends, Stop goes off and the others depend on the document
  // and view again.
  const bool calculating = GetView().IsCalculating();
  if (m_pCalculate) m_pCalculate->setEnabled(!calculating && CQvStreamView::CanCalculate(GetDocument()));
  if (m_pStop) m_pStop->setEnabled(calculating);
  const bool listing = !calculating && GetView().CanList(GetDocument());
  if (m_pListing) {
    m_pListing->setEnabled(listing);
    // Mode 1 is the listing and mode 4 the graphs. The test on listing also clears the tick when
    // the mode is still set but there is nothing to list.
    m_pListing->setChecked(listing && GetView().m_nMode == 1);
  }
  if (m_pExport) m_pExport->setEnabled(listing);
  if (m_pGraphs) {
    m_pGraphs->setEnabled(listing);
    m_pGraphs->setChecked(listing && GetView().m_nMode == 4);
  }
  const bool output = !calculating && GetView().CanMakeOutput(GetDocument());
  if (m_pCreateOutput) m_pCreateOutput->setEnabled(output);
  if (m_pCheckOutput) m_pCheckOutput->setEnabled(output);
  if (m_pGraphTitles) m_pGraphTitles->setEnabled(listing);
  if (m_pVerticalScale) m_pVerticalScale->setEnabled(listing);
  // Printing takes the listing as it is shown; a chart is not printed from here.
  const bool printable = listing && GetView().m_bListingReady && GetView().m_nMode != 4;
  // In mode 4 these three are off even with a listing ready, while Graph Titles and Vertical Scale
  // stay on.
  if (m_pPrint) m_pPrint->setEnabled(printable);
  if (m_pPreview) m_pPreview->setEnabled(printable);
  if (m_pPrintSetup) m_pPrintSetup->setEnabled(printable);
}

// Handlers look up the document and view when they run instead of capturing them. Actions kept in
// members get their state from UpdateCommandUI, so a new command with a state of its own needs
// both a member and a line there.
void CQvStreamFrame::AddCommands() {
  plat::FrameWindow& f = Frame();
  QMenu* file = AddRunFileMenu(
      m_app, [this] { GetView().PrintListing(); }, 57606, "P&rint Setup...", [this] { GetView().PreviewListing(); });
  // The base builds the File menu, so its print actions are picked out by id. If an id here did
  // not match, the pointer would stay null and UpdateCommandUI would silently skip that action.
  for (QAction* a : file->actions()) {
    if (plat::CommandId(a) == 57607) m_pPrint = a;
    if (plat::CommandId(a) == 57609) m_pPreview = a;
    if (plat::CommandId(a) == 57606) m_pPrintSetup = a;
  }
  QMenu* edit = f.Menu("&Edit");
  RunCommand(f.AddCommand(edit, "&Run Data", Guarded(After([this] { GetDocument().EditRunData(1); }))), 32772);
  RunCommand(f.AddCommand(edit, "&Analysis Data", Guarded(After([this] { GetView().OnAnalysisData(GetDocument()); }))),
             32776);
  m_pGraphTitles = Command(f.AddCommand(edit, "&Graph Titles", Guarded(After([this] {
                              GetView().OnGraphTitles(GetDocument());
                            }))),
                            32782);
  m_pVerticalScale = Command(f.AddCommand(edit, "&Vertical Scale", Guarded(After([this] { GetView().OnVerticalScale(); }))),
                             32783);
  QMenu* view = f.Menu("&View");
  RunCommand(f.AddCommand(view, "&Run Data", Guarded([this] { GetDocument().OnViewRunData(); })), 32775);
  m_pListing = Command(f.AddCommand(view, "&Listing", Guarded([this] { GetView().OnListing(); })), 32777);
  m_pListing->setCheckable(true);
  m_pExport = Command(f.AddCommand(view, "&Export...", Guarded([this] { GetView().OnExport(); })), 32779);
  m_pGraphs = Command(f.AddCommand(view, "&Graphs...", Guarded(After([this] { GetView().OnGraphs(GetDocument()); }))),
                      32778);
  m_pGraphs->setCheckable(true);
  QMenu* calc = f.Menu("&Run");
  m_pCalculate = Command(f.AddCommand(calc, "&Calculate Wind Flow", Guarded(After([this] {
                                        // The project is read again before each calculation, ahead
                                        // of the busy guard. The guard lives to the end of the
                                        // handler and so covers the whole of OnCalculate.
                                        m_app.ReadProject();
                                        plat::BusyGuard busy;
                                        GetView().OnCalculate(GetDocument(), Frame());
                                      }))),
                         32774);
  // Not guarded, and allowed while busy: it is chosen while the calculation runs.
  m_pStop = Command(f.AddCommand(calc, "&Stop Calculation", [this] { GetView().OnStopCalculation(); }, true),
                    32785);
  calc->addSeparator();
  m_pCreateOutput = Command(f.AddCommand(calc, "Create &Output Data...", Guarded(After([this] {
                                           GetView().OnCreateOutputData(GetDocument());
                                         }))),
                            32781);
  m_pCheckOutput = Command(f.AddCommand(calc, "Check for &Existing Output...", Guarded(After([this] {
                                          GetView().OnCheckOutput(GetDocument());
                                        }))),
                           32784);
  // Ctrl+Y, in no menu: the energy yield's last-bin integration.
  auto* lastBin = new QAction(Window());
  lastBin->setShortcut(QKeySequence("Ctrl+Y"));
  plat::SetCommandId(lastBin, 32788);
  // A Qt shortcut works only once its action belongs to a widget, and with no menu to hold it the
  // window must.
  Window()->addAction(lastBin);
  QObject::connect(lastBin, &QAction::triggered, Window(), [this] {
    // This action bypasses the Guarded wrapper, so it makes its own checks. The run is tested
    // first: with none open the key does nothing, and RefuseWhileBusy is not even called.
    if (GetDocument().IsRunOpen() && !plat::RefuseWhileBusy()) GetView().OnToggleLastBinIntegration();
  });
  // Page Down and Page Up, in no menu: the listing by a page.
  for (const auto& [id, keys, code] : {std::tuple{32786, QKeySequence(QKeySequence::MoveToNextPage), plat::SB_PAGEDOWN},
                                       std::tuple{32787, QKeySequence(QKeySequence::MoveToPreviousPage), plat::SB_PAGEUP}}) {
    auto* page = new QAction(Window());
    page->setShortcut(keys);
    plat::SetCommandId(page, id);
    Window()->addAction(page);
    // The init-capture copies the scroll code, because C++17 does not let a lambda capture a
    // structured binding by its plain name.
    QObject::connect(page, &QAction::triggered, Window(), [this, code = code] {
      // The keys act only in listing mode. ScrollPage gets true for Page Down and false for Page
      // Up.
      if (GetView().m_nMode == 1) GetView().ScrollPage(code == plat::SB_PAGEDOWN);
    });
  }
  QMenu* help = f.Menu("&Help");
  Command(f.AddCommand(help, "&Help Topics", [this] { m_app.WinHelp(); }), 57667);
  Command(f.AddCommand(help, "&About Wind Flow...", [this] { m_app.OnAppAbout(); }), 57664);
}
