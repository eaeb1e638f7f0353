/*
 * Builds the energy yield main window around one document and one view, and connects their work to
 * menus, keys and the tool bar. The constructor gives the document the dialogs and callbacks it
 * needs, so the document itself does not create them. AddCommands registers each command under a
 * numeric id and keeps pointers to those whose state changes. UpdateCommandUI then enables or
 * disables them from the state of the run, the calculation and the view, both at idle time and
 * when called directly.
 */
#include "yield/ui/qvyieldframe.h"

#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "toolbase/ui/qvrunnewfiledialog.h"
#include "yield/ui/qvyieldapp.h"
#include "yield/ui/qvyeditsheet.h"
#include "yield/ui/qvyielddatadlg.h"
#include "yield/ui/qvyieldprint.h"
#include "yield/ui/qvyieldr5doc.h"
#include "yield/ui/qvyieldview.h"
#include "yield/ui/qvynewdlg.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>

CQvToolFrame::Options CQVYieldFrame::YieldOptions() {
  Options o;
  o.caption = "Energy Yield";
  o.paneCount = 4;
  o.programNameFirst = true;
  o.quickTourPlacement = true;
  // The answer is inverted: a refusal because the program is busy becomes false, meaning do not
  // close.
  o.closeQuery = [] { return !plat::RefuseWhileBusy(); };
  return o;
}

// The ids are those used in AddCommands, for instance 32773 for Calculate and 57667 for Help
// Topics. The list is static, so the returned reference stays valid.
const std::vector<int>& CQVYieldFrame::ToolBarCommands() {
  static const std::vector<int> commands = {57600, 57601, 57603, 0, 57607, 0, 32773, 0, 57667};
  return commands;
}

// The template's factories and the callbacks below capture the application and project by
// reference, so both must outlive the frame.
CQVYieldFrame::CQVYieldFrame(CQVYieldApp& app, CQVProject& project)
    : CQvRunFrame(std::make_unique<plat::DocTemplate>(
                       "QvDesign Yield Files (*.qvy)", ".QVY",
                       [&project] { return std::make_unique<CQVYieldR5Doc>(project); },
                       [] { return std::make_unique<CQVYieldView>(); }),
                   YieldOptions()),
      m_app(app) {
  CQVYieldR5Doc& doc = GetDocument();
  GetView().SetRefresh([&app] { app.RefreshProject(); });
  doc.SetNewDialog(std::make_unique<CQvRunNewFileDialog>(kYieldRunFiles, Window()));
  doc.SetSheet(std::make_unique<CQVYieldSheetRunner>(&project, Window()));
  doc.SetDesignerDocuments([&app] {
    // Called first on each request, so the two paths are read after the application has looked for
    // the Designer documents.
    app.GetDesignerDocumentPaths();
    return CQVYieldR5Doc::DesignerDocuments{app.GetLayoutPath(), app.GetWindDistPath()};
  });
  doc.SetModeChoice([this] {
    CQVYNewDlg dlg(Window());
    // -1 stands for a cancelled choice, which keeps it apart from the run kinds.
    return dlg.DoModal() == plat::IdOk ? dlg.m_nRunKind : -1;
  });
  // Order matters from here on. AddCommands sets the action pointers that UpdateCommandUI uses
  // without a null check, and the tool bar takes its ids from the commands. The idle update is
  // installed last for the same reason.
  AddCommands();
  m_pToolBar = AddSizedToolBar(ToolBarCommands());
  UpdateTitle();
  UpdateCommandUI();
  Frame().SetIdleUpdate([this] { UpdateCommandUI(); });
}

CQVYieldFrame::~CQVYieldFrame() = default;

// The cast holds because the template passed to the base class creates only this document type;
// the view below relies on the same.
CQVYieldR5Doc& CQVYieldFrame::GetDocument() const { return *static_cast<CQVYieldR5Doc*>(Document()); }

CQVYieldView& CQVYieldFrame::GetView() const { return *static_cast<CQVYieldView*>(View()); }

void CQVYieldFrame::AddCommands() {
  plat::FrameWindow& f = Frame();
  AddRunFileMenu(
      m_app,
      [this] {
        // The results listing when one is shown, else the run data.
        if (GetView().ResultsShown()) {
          GetView().PrintListing();
          return;
        }
        CQVYieldR5Doc& doc = GetDocument();
        // Prints the run data directly from the document, without opening the run-data dialog.
        CQVYieldPrint print(&doc, Window(), &doc.GetRunData());
        print.PrintListing();
      },
      57606, "P&rint Setup...");
  if (QMenu* file = f.Menu("&File")) {
    // Print Preview belongs beside Print; the listing shown previews itself.
    m_pPreview = Command(f.AddCommand(file, "Print Pre&view", Guarded([this] {
                           // Tests the state again, because the menu item is only as current as
                           // the last UpdateCommandUI.
                           if (GetView().ResultsShown() && !GetView().IsGraphShown()) GetView().PreviewListing();
                         })),
                         57609);
  }
  QMenu* edit = f.Menu("&Edit");
  // The handlers ask for the document or view when they run instead of holding a pointer taken
  // now.
  RunCommand(f.AddCommand(edit, "&Run Data", Guarded(After([this] { GetDocument().OnEditRunData(); }))), 32772);
  Command(f.AddCommand(edit, "&Project Defaults", Guarded(After([this] { GetDocument().OnProjectDefaults(); }))),
          32776);
  Command(f.AddCommand(edit, "&System Defaults", Guarded(After([this] { GetDocument().OnSystemDefaults(); }))),
          32777);
  m_pGraphTitles = Command(f.AddCommand(edit, "&Graph Titles...", Guarded([this] { GetView().OnEditGraphTitles(); })),
                           32785);
  // The earlier wake formulations: keys only, no menu items.
  auto* turbulence = new QAction(Window());
  turbulence->setShortcut(QKeySequence("Ctrl+T"));
  QObject::connect(turbulence, &QAction::triggered, Guarded([this] { GetDocument().OnOldTurbulence(); }));
  // Qt acts on a shortcut only if its action belongs to a widget. With no menu to hold them, these
  // actions are added to the window itself.
  Window()->addAction(RunCommand(turbulence, 32779));
  auto* meander = new QAction(Window());
  meander->setShortcut(QKeySequence("Ctrl+M"));
  QObject::connect(meander, &QAction::triggered, Guarded([this] { GetDocument().OnOldMeander(); }));
  Window()->addAction(RunCommand(meander, 32784));
  auto* pre42 = new QAction(Window());
  pre42->setShortcut(QKeySequence("Ctrl+Y"));
  QObject::connect(pre42, &QAction::triggered, Guarded(After([this] { GetView().OnTogglePre42(); })));
  Window()->addAction(RunCommand(pre42, 32790));
  QMenu* view = f.Menu("&View");
  m_pResults = Command(f.AddCommand(view, "&Results", Guarded(After([this] { GetView().OnResults(); }))), 32775);
  m_pTurbulence = Command(
      f.AddCommand(view, "&Turbulence Listing", Guarded(After([this] { GetView().OnTurbulenceListing(); }))), 32780);
  m_pWind = Command(
      f.AddCommand(view, "&Wind Distribution Listing", Guarded(After([this] { GetView().OnWindListing(); }))), 32781);
  m_pPower = Command(
      f.AddCommand(view, "&Power or Energy Listing", Guarded(After([this] { GetView().OnPowerListing(); }))), 32782);
  m_pMulti = Command(
      f.AddCommand(view, "&Multi-Anemometer Listing", Guarded(After([this] { GetView().OnMultiListing(); }))), 32787);
  RunCommand(f.AddCommand(view, "Run &Data", Guarded([this] {
               CQVYieldR5Doc& d = GetDocument();
               // The dialog would otherwise list run data that exists without an open run, since
               // the document gets its run data at start-up.
               if (!d.IsRunOpen()) return;
               CQVYieldDataDlg dlg(&d, &d.GetRunData(), Window());
               dlg.DoModal();
             })),
             32778);
  QMenu* run = f.Menu("&Run");
  m_pCalculate = Command(f.AddCommand(run, "&Calculate Energy Yield", Guarded(After([this] {
                                        // Held until the calculation returns. During that time the
                                        // close query from YieldOptions is there to keep the
                                        // window from closing under it.
                                        plat::BusyGuard busy;
                                        GetView().OnCalculateEnergyYield();
                                      }))),
                         32773);
  m_pCalculate->setIcon(QApplication::style()->standardIcon(QStyle::SP_BrowserReload));
  // Allowed while busy: it is chosen while the calculation runs.
  m_pStop = Command(f.AddCommand(run, "&Stop Calculation", [this] { GetView().OnStopCalculation(); }, true), 32783);
  // PageDown and PageUp page through the listing.
  for (bool down : {true, false}) {
    auto* page = new QAction(Window());
    page->setShortcut(QKeySequence(down ? Qt::Key_PageDown : Qt::Key_PageUp));
    // down is captured by value, because the loop variable is gone by the time a key is pressed.
    // Both keys share this handler, with id 32788 for down and 32789 for up.
    QObject::connect(page, &QAction::triggered, [this, down] { GetView().ScrollPage(down); });
    Window()->addAction(Command(page, down ? 32788 : 32789));
  }
  QMenu* help = f.Menu("&Help");
  Command(f.AddCommand(help, "&Help Topics", [this] { m_app.WinHelp(); }), 57667);
  Command(f.AddCommand(help, "&About Quorvane Yield...", [this] { m_app.OnAppAbout(); }), 57664);
}

void CQVYieldFrame::UpdateCommandUI() {
  // The base class goes first, so the states set below have the last word.
  CQvRunFrame::UpdateCommandUI();
  const bool open = GetDocument().IsRunOpen();
  // Project and system defaults can be edited only while no run is open.
  for (int id : {32776, 32777})
    if (QAction* a = plat::FindCommandAction(Window(), id)) a->setEnabled(!open);
  CQVYieldView& view = GetView();
  const bool calculating = view.IsCalculating();
  // Calculate and Stop are never enabled together: with a run open exactly one of them is, and
  // without one neither is.
  m_pCalculate->setEnabled(open && !calculating);
  m_pStop->setEnabled(open && calculating);
  // Results must exist and be at rest. While a calculation is going on this is false even if
  // earlier results are present, which also disables Graph Titles and Print Preview.
  const bool results = open && !calculating && view.ResultsPresent();
  m_pResults->setEnabled(results);
  m_pGraphTitles->setEnabled(results);
  // A graph is not printed; the listing shown is printed and previewed.
  m_pPreview->setEnabled(results && view.ResultsShown() && !view.IsGraphShown());
  // Print and Print Setup need no results, because the run data can be printed instead. With a
  // graph on screen both are off, while Results and Graph Titles can still be on.
  for (int id : {57607, 57606})
    if (QAction* a = plat::FindCommandAction(Window(), id)) a->setEnabled(open && !view.IsGraphShown());
  // These three listings are for a wind farm with a single rose and the multi-anemometer listing
  // for one with several. The view decides which applies, and a running calculation disables all
  // four.
  m_pPower->setEnabled(!calculating && view.SingleRoseWindFarm());
  m_pTurbulence->setEnabled(!calculating && view.SingleRoseWindFarm());
  m_pWind->setEnabled(!calculating && view.SingleRoseWindFarm());
  m_pMulti->setEnabled(!calculating && view.MultiRoseWindFarm());
}
