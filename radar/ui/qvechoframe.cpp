#include "radar/ui/qvechoframe.h"

#include "radar/ui/qvechoapp.h"
#include "radar/ui/qvechor5doc.h"
#include "radar/ui/qvechonewdialog.h"
#include "radar/qvechocalc.h"
#include "radar/ui/qvradardatadlg.h"
#include "radar/ui/turbinelistdlg.h"
#include "radar/ui/qvechosheet.h"
#include "radar/ui/qvechoview.h"
#include "platform/ui/frame.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>

CQvEchoFrame::CQvEchoFrame(CQvEchoApp& app, CQVProject& project) : m_app(app) {
  auto tmpl = std::make_unique<plat::DocTemplate>(
      "Radar Files (*.qvd)", ".QVD", [&project] { return std::make_unique<CQvEchoR5Doc>(project); },
      [] { return std::make_unique<CQvEchoView>(); });
  m_pFrame = std::make_unique<plat::FrameWindow>(std::move(tmpl));
  GetDocument().SetViewCalls(&GetView());
  auto sheet = std::make_unique<CQvEchoSheet>(&project, m_pFrame->Window());
  sheet->m_Help = [this](int context) { m_app.WinHelp(context); };
  GetDocument().SetSheet(std::move(sheet));
  GetDocument().SetNewDialog(std::make_unique<CQvEchoNewDialog>(m_pFrame->Window()));
  m_pFrame->SetIndicators({"", ""});
  AddCommands();
  UpdateTitle();
}

CQvEchoFrame::~CQvEchoFrame() = default;

QMainWindow* CQvEchoFrame::Window() const { return m_pFrame->Window(); }

CQvEchoR5Doc& CQvEchoFrame::GetDocument() const {
  return *static_cast<CQvEchoR5Doc*>(m_pFrame->GetActiveDocument());
}

CQvEchoView& CQvEchoFrame::GetView() const {
  return *static_cast<CQvEchoView*>(m_pFrame->GetActiveView());
}

void CQvEchoFrame::AddCommands() {
  plat::FrameWindow& f = *m_pFrame;
  QMenu* file = f.Menu("&File");
  auto run = [this](QAction* a) {
    m_runActions.push_back(a);
    return a;
  };
  f.AddCommand(file, "&New\tCtrl+N", [this] {
    GetDocument().OnNewDocument();
    UpdateTitle();
  })->setShortcut(QKeySequence::New);
  f.AddCommand(file, "&Open...\tCtrl+O", [this] { m_app.OnFileOpen(); })
      ->setShortcut(QKeySequence::Open);
  run(f.AddCommand(file, "&Close", [this] {
    GetDocument().OnFileClose();
    UpdateTitle();
  }));
  run(f.AddCommand(file, "&Save\tCtrl+S", [this] {
    CQvEchoR5Doc& doc = GetDocument();
    doc.OnSaveDocument(doc.GetPathName());
    UpdateTitle();
  }))->setShortcut(QKeySequence::Save);
  run(f.AddCommand(file, "Save &As...", [this] {
    GetDocument().OnFileSaveAs();
    UpdateTitle();
  }));
  file->addSeparator();
  run(f.AddCommand(file, "&File Information...", [this] { GetDocument().OnFileInformation(); }));
  run(f.AddCommand(file, "Export Interference &Zones...",
                   [this] { GetDocument().OnExportInterferenceZones(); }));
  file->addSeparator();
  f.AddCommand(file, "Page Set&up...", [this] { m_app.OnFilePageSetup(); });
  file->addSeparator();
  f.AddCommand(file, "E&xit", [this] { Window()->close(); });
  QMenu* edit = f.Menu("&Edit");
  run(f.AddCommand(edit, "&Run Data\tCtrl+R", [this] { GetDocument().OnEditRunData(); }))
      ->setShortcut(QKeySequence("Ctrl+R"));
  run(f.AddCommand(edit, "Di&splay Data", [this] { GetDocument().OnEditDisplayData(); }));
  QMenu* view = f.Menu("&View");
  // The point counts come with the radar window's results; until then the run lists none.
  run(f.AddCommand(view, "Run &Data && Statistics", [this] {
    CQvEchoR5Doc& doc = GetDocument();
    CQVRadarDataDlg dlg(&doc, &doc.GetRunData(), doc.GetRunFileName(), {}, Window());
    dlg.DoModal();
  }));
  // Ceilings come from the run's result grids; the layout chosen is kept for next time.
  run(f.AddCommand(view, "&Turbine Ceilings...", [this] {
    CQvEchoR5Doc& doc = GetDocument();
    CQvEchoCalc calc;
    calc.SetRunData(&doc.GetRunData(), &doc.GetProject());
    CTurbineListDlg dlg(&doc, &doc.GetRunData(), doc.GetRunFileName(), &calc, &doc.GetProject(), Window());
    dlg.SetLayoutPath(m_strTurbineLayout);
    dlg.DoModal();
    m_strTurbineLayout = dlg.GetLayoutPath();
  }));
  QMenu* help = f.Menu("&Help");
  f.AddCommand(help, "&Help Topics", [this] { m_app.WinHelp(); });
  f.AddCommand(help, "&About Quorvane Radar...", [this] { m_app.OnAppAbout(); });
  for (QMenu* m : {file, edit, view})
    QObject::connect(m, &QMenu::aboutToShow, Window(), [this] { UpdateCommandUI(); });
  UpdateCommandUI();
}

void CQvEchoFrame::UpdateCommandUI() {
  const bool open = GetDocument().IsRunOpen();
  for (QAction* a : m_runActions) a->setEnabled(open);
}

void CQvEchoFrame::UpdateTitle() {
  CQvEchoR5Doc& doc = GetDocument();
  const std::string title = doc.GetTitle().empty() ? std::string("Quorvane Radar")
                                                   : doc.GetTitle() + " - Quorvane Radar";
  Window()->setWindowTitle(QString::fromLocal8Bit(title.c_str()));
  UpdateCommandUI();
}

void CQvEchoFrame::Show(bool quickTour) {
  if (quickTour) {
    // The tour's own windows share the screen: the left two thirds are the program's.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      const QRect a = s->availableGeometry();
      Window()->setGeometry(a.x(), a.y(), a.width() * 2 / 3, a.height() * 2 / 3);
    }
    Window()->show();
  } else {
    m_pFrame->Show();
  }
}
