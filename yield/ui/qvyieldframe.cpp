#include "yield/ui/qvyieldframe.h"

#include "platform/ui/frame.h"
#include "platform/ui/pump.h"
#include "yield/ui/qvyieldapp.h"
#include "yield/ui/qvyeditsheet.h"
#include "yield/ui/qvyielddatadlg.h"
#include "yield/ui/qvyieldnewdialog.h"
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
  o.closeQuery = [] { return !plat::RefuseWhileBusy(); };
  return o;
}

const std::vector<int>& CQVYieldFrame::ToolBarCommands() {
  static const std::vector<int> commands = {57600, 57601, 57603, 0, 57607, 0, 32773, 0, 57667};
  return commands;
}

CQVYieldFrame::CQVYieldFrame(CQVYieldApp& app, CQVProject& project)
    : CQvRunFrame(std::make_unique<plat::DocTemplate>(
                       "QvDesign Yield Files (*.qvy)", ".QVY",
                       [&project] { return std::make_unique<CQVYieldR5Doc>(project); },
                       [] { return std::make_unique<CQVYieldView>(); }),
                   YieldOptions()),
      m_app(app) {
  CQVYieldR5Doc& doc = GetDocument();
  doc.SetNewDialog(std::make_unique<CQVYieldNewDialog>(Window()));
  doc.SetSheet(std::make_unique<CQVYieldSheetRunner>(&project, Window(), [this] { m_app.WinHelp(); }));
  doc.SetDesignerDocuments(app.GetLayoutPath(), app.GetWindDistPath());
  doc.SetModeChoice([this] {
    CQVYNewDlg dlg(Window());
    return dlg.DoModal() == plat::IdOk ? dlg.m_nRunKind : -1;
  });
  AddCommands();
  m_pToolBar = AddSizedToolBar(ToolBarCommands());
  UpdateTitle();
  UpdateCommandUI();
  Frame().SetIdleUpdate([this] { UpdateCommandUI(); });
}

CQVYieldFrame::~CQVYieldFrame() = default;

CQVYieldR5Doc& CQVYieldFrame::GetDocument() const { return *static_cast<CQVYieldR5Doc*>(Document()); }

CQVYieldView& CQVYieldFrame::GetView() const { return *static_cast<CQVYieldView*>(View()); }

void CQVYieldFrame::AddCommands() {
  plat::FrameWindow& f = Frame();
  AddRunFileMenu(
      m_app,
      [this] {
        CQVYieldR5Doc& doc = GetDocument();
        CQVYieldPrint print(&doc, Window(), &doc.GetRunData());
        print.PrintListing();
      },
      57606, "P&rint Setup...");
  QMenu* edit = f.Menu("&Edit");
  RunCommand(f.AddCommand(edit, "&Run Data", Guarded(After([this] { GetDocument().OnEditRunData(); }))), 32772);
  Command(f.AddCommand(edit, "&Project Defaults", Guarded(After([this] { GetDocument().OnProjectDefaults(); }))),
          32776);
  Command(f.AddCommand(edit, "&System Defaults", Guarded(After([this] { GetDocument().OnSystemDefaults(); }))),
          32777);
  // The earlier wake formulations: keys only, no menu items.
  auto* turbulence = new QAction(Window());
  turbulence->setShortcut(QKeySequence("Ctrl+T"));
  QObject::connect(turbulence, &QAction::triggered, Guarded([this] { GetDocument().OnOldTurbulence(); }));
  Window()->addAction(RunCommand(turbulence, 32779));
  auto* meander = new QAction(Window());
  meander->setShortcut(QKeySequence("Ctrl+M"));
  QObject::connect(meander, &QAction::triggered, Guarded([this] { GetDocument().OnOldMeander(); }));
  Window()->addAction(RunCommand(meander, 32784));
  QMenu* view = f.Menu("&View");
  // The results and their listings come with the results view; the command is in place.
  Command(f.AddCommand(view, "&Results", [] {}), 32775)->setEnabled(false);
  RunCommand(f.AddCommand(view, "Run &Data", Guarded([this] {
               CQVYieldR5Doc& d = GetDocument();
               if (!d.IsRunOpen()) return;
               CQVYieldDataDlg dlg(&d, &d.GetRunData(), Window());
               dlg.DoModal();
             })),
             32778);
  QMenu* run = f.Menu("&Run");
  // The calculation and its results view come with the results; the command is in place.
  QAction* calculate = RunCommand(f.AddCommand(run, "&Calculate Energy Yield", [] {}), 32773);
  calculate->setIcon(QApplication::style()->standardIcon(QStyle::SP_BrowserReload));
  RunCommand(f.AddCommand(run, "&Stop Calculation", [] {}), 32783);
  QMenu* help = f.Menu("&Help");
  Command(f.AddCommand(help, "&Help Topics", [this] { m_app.WinHelp(); }), 57667);
  Command(f.AddCommand(help, "&About Quorvane Yield...", [this] { m_app.OnAppAbout(); }), 57664);
}

void CQVYieldFrame::UpdateCommandUI() {
  CQvRunFrame::UpdateCommandUI();
  const bool open = GetDocument().IsRunOpen();
  for (int id : {32776, 32777})
    if (QAction* a = plat::FindCommandAction(Window(), id)) a->setEnabled(!open);
}
