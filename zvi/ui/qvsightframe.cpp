#include "zvi/ui/qvsightframe.h"

#include "zvi/ui/exczmethoddlg.h"
#include "zvi/ui/qvsightapp.h"
#include "zvi/ui/qvsightdatadlg.h"
#include "zvi/ui/qvsightnewdialog.h"
#include "zvi/ui/qvsightr5doc.h"
#include "zvi/ui/qvsightview.h"
#include "zvi/ui/qvzeditsheet.h"
#include "zvi/ui/turbchdlg.h"
#include "zvi/zvidata.h"

#include "platform/messagebox.h"
#include "platform/ui/frame.h"
#include "platform/ui/pump.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

// Takes file drops on the main window for the frame.
class CQvSightFrame::DropFilter : public QObject {
 public:
  DropFilter(CQvSightFrame& frame, QObject* parent) : QObject(parent), m_frame(frame) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::DragEnter) {
      auto* e = static_cast<QDragEnterEvent*>(event);
      if (e->mimeData()->hasUrls()) e->acceptProposedAction();
      return true;
    }
    if (event->type() == QEvent::Drop) {
      auto* e = static_cast<QDropEvent*>(event);
      std::vector<std::string> paths;
      for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toLocal8Bit().toStdString());
      m_frame.OnDropFiles(paths);
      e->acceptProposedAction();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  CQvSightFrame& m_frame;
};

CQvToolFrame::Options CQvSightFrame::SightOptions() {
  Options o;
  o.caption = "Quorvane ZVI";
  o.paneCount = 2;
  o.mapScales = Options::MapScales::CheckHorizontal;
  o.quickTourPlacement = true;
  o.closeQuery = [] { return !plat::RefuseWhileBusy(); };
  return o;
}

CQvSightFrame::CQvSightFrame(CQvSightApp& app, CQVProject& project)
    : CQvToolFrame(std::make_unique<plat::DocTemplate>(
                       "ZVI Files (*.qvz)", ".QVZ",
                       [&project] { return std::make_unique<CQvSightR5Doc>(project); },
                       [&project] { return std::make_unique<CQvSightView>(project); }),
                   SightOptions()),
      m_app(app) {
  CQvSightR5Doc& doc = GetDocument();
  CQvSightView& view = GetView();
  doc.SetViewCalls(&view);
  doc.SetNewDialog(std::make_unique<CQvSightNewDialog>(Window()));
  auto sheet = std::make_unique<CQVZEditSheet>(Window());
  sheet->m_Help = [this](int context) { m_app.WinHelp(context); };
  doc.SetSheet(std::move(sheet));
  doc.SetDesignerLayout(app.GetLayoutPath());
  doc.SetTurbineListShow(
      [this](ZVITurbineList kind, int32_t index, const std::vector<CZVIListedTurbine>& turbines) {
        CTurbChDlg dlg(Window());
        dlg.m_nKind = kind;
        dlg.m_nWindFarm = index;
        dlg.m_Turbines = turbines;
        dlg.m_strLayout = GetDocument().GetRunData().m_strCurLayout;
        dlg.DoModal();
      });
  view.m_SaveDesignerDocuments = [this] { m_app.RefreshProject(); };
  view.m_StartProgress = [this](const std::string& text, int64_t range) {
    Frame().StartProgress(text, static_cast<int>(range));
  };
  view.m_MoveProgress = [this](int64_t pos) { Frame().SetProgressPos(static_cast<int>(pos)); };
  view.m_EndProgress = [this] { Frame().EndProgress(); };
  AddCommands();
  Window()->setAcceptDrops(true);
  m_pDropFilter = new DropFilter(*this, Window());
  Window()->installEventFilter(m_pDropFilter);
  UpdateTitle();
}

CQvSightFrame::~CQvSightFrame() = default;

bool CQvSightFrame::OnDropFiles(const std::vector<std::string>& paths) {
  if (paths.empty() || plat::RefuseWhileBusy()) return false;
  const bool ok = m_app.OpenDroppedFile(paths.front());
  UpdateTitle();
  return ok;
}

CQvSightR5Doc& CQvSightFrame::GetDocument() const {
  return *static_cast<CQvSightR5Doc*>(Document());
}

CQvSightView& CQvSightFrame::GetView() const { return *static_cast<CQvSightView*>(View()); }

void CQvSightFrame::AddCommands() {
  plat::FrameWindow& f = Frame();
  // Every command but Stop waits for a running calculation to end.
  auto guarded = [](std::function<void()> handler) {
    return [handler = std::move(handler)] {
      if (!plat::RefuseWhileBusy()) handler();
    };
  };
  auto run = [this](QAction* a) {
    m_runActions.push_back(a);
    return a;
  };
  QMenu* file = f.Menu("&File");
  f.AddCommand(file, "&New\tCtrl+N", guarded([this] {
                 GetDocument().OnNewDocument();
                 UpdateTitle();
               }))
      ->setShortcut(QKeySequence::New);
  f.AddCommand(file, "&Open...\tCtrl+O", guarded([this] {
                 m_app.OnFileOpen();
                 UpdateTitle();
               }))
      ->setShortcut(QKeySequence::Open);
  run(f.AddCommand(file, "&Close", guarded([this] {
                     GetDocument().OnFileClose();
                     UpdateTitle();
                   })));
  run(f.AddCommand(file, "&Save\tCtrl+S", guarded([this] {
                     CQvSightR5Doc& doc = GetDocument();
                     doc.OnSaveDocument(doc.GetPathName());
                     UpdateTitle();
                   })))
      ->setShortcut(QKeySequence::Save);
  run(f.AddCommand(file, "Save &As...", guarded([this] {
                     GetDocument().OnFileSaveAs();
                     UpdateTitle();
                   })));
  file->addSeparator();
  run(f.AddCommand(file, "&File Information...",
                   guarded([this] { GetDocument().OnFileInformation(); })));
  run(f.AddCommand(file, "Export E&xclusion Zones...",
                   guarded([this] { GetDocument().OnExportExclusionZones(); })));
  file->addSeparator();
  f.AddCommand(file, "Page Set&up...", guarded([this] { m_app.OnFilePageSetup(); }));
  file->addSeparator();
  f.AddCommand(file, "E&xit", [this] { Window()->close(); });
  QMenu* edit = f.Menu("&Edit");
  run(f.AddCommand(edit, "&Run Data\tCtrl+R", guarded([this] { GetDocument().OnEditRunData(); })))
      ->setShortcut(QKeySequence("Ctrl+R"));
  run(f.AddCommand(edit, "Di&splay Data", guarded([this] { GetDocument().OnEditDisplayData(); })));
  QMenu* view = f.Menu("&View");
  m_pMapScales = f.AddCommand(view, "&Map Scales", [this] {
    ToggleMapScales();
    UpdateCommandUI();
  });
  m_pMapScales->setCheckable(true);
  run(f.AddCommand(view, "Run &Data && Statistics", guarded([this] {
                     CQvSightR5Doc& doc = GetDocument();
                     CQvSightDataDlg dlg(&doc, &doc.GetRunData(), doc.GetRunFileName(),
                                         GetView().GetVisibility(), Window());
                     dlg.DoModal();
                   })));
  QMenu* calc = f.Menu("&Run");
  run(f.AddCommand(calc, "&Calculate ZVI", guarded([this] {
                     GetView().OnCalculateZVI();
                     UpdateCommandUI();
                   })));
  m_pStop = f.AddCommand(calc, "&Stop Calculation", [this] { GetView().OnStopCalculation(); });
  run(f.AddCommand(calc, "&Test colours", guarded([this] { GetView().OnTestColours(); })));
  // Ctrl+B, for testing only: the zone calculation method of the next run, without
  // marking the run modified.
  auto* method = new QAction(Window());
  method->setShortcut(QKeySequence("Ctrl+B"));
  Window()->addAction(method);
  QObject::connect(method, &QAction::triggered, Window(), guarded([this] {
                     CQvSightR5Doc& doc = GetDocument();
                     if (!doc.IsRunOpen()) return;
                     CZVIData& run = doc.GetRunData();
                     CExcZRel5CalcDlg dlg(Window());
                     dlg.m_nChoice = run.m_bZoneMethodFlag ? 1 : 0;
                     const int32_t before = dlg.m_nChoice;
                     if (dlg.DoModal() == plat::IdOk && dlg.m_nChoice != before)
                       run.m_bZoneMethodFlag = dlg.m_nChoice == 1;
                   }));
  // Ctrl+E: the release-5.0.1.2 or release-5.0.2.1 exclusion-zone method of the open run.
  auto* zoneMethod = new QAction(Window());
  zoneMethod->setShortcut(QKeySequence("Ctrl+E"));
  Window()->addAction(zoneMethod);
  QObject::connect(zoneMethod, &QAction::triggered, Window(), guarded([this] {
                     if (GetDocument().IsRunOpen()) GetDocument().OnSwitchZoneMethod();
                   }));
  QMenu* help = f.Menu("&Help");
  f.AddCommand(help, "&Help Topics", [this] { m_app.WinHelp(); });
  f.AddCommand(help, "&About Quorvane ZVI...", guarded([this] { m_app.OnAppAbout(); }));
  for (QMenu* m : {file, edit, view, calc})
    QObject::connect(m, &QMenu::aboutToShow, Window(), [this] { UpdateCommandUI(); });
  UpdateCommandUI();
}

void CQvSightFrame::UpdateCommandUI() {
  const bool open = GetDocument().IsRunOpen();
  for (QAction* a : m_runActions) a->setEnabled(open);
  if (m_pStop) m_pStop->setEnabled(open && GetView().IsCalculating());
  if (m_pMapScales) m_pMapScales->setChecked(MapScalesShown());
}

void CQvSightFrame::UpdateTitle() {
  CQvToolFrame::UpdateTitle();
  UpdateCommandUI();
}
