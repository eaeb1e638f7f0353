/*
 * Wires the document, the view and the program object together and builds the menus that drive
 * them. The constructor hands the document its dialogs and the view its progress and status hooks,
 * then adds the commands. A command passes a busy check, calls the document, view or program, and
 * the enabled and checked states are worked out again from the document's and view's current
 * state. Run commands sit in m_runActions and follow the run-open flag, while map commands in
 * m_mapCommands carry their own tests. AddCommands has to run before AddMapCommands, which places
 * its entries around the menus already there.
 */
#include "zvi/ui/qvsightframe.h"

#include "zvi/ui/exczmethoddlg.h"
#include "zvi/ui/qvsightapp.h"
#include "zvi/ui/qvsightdatadlg.h"
#include "zvi/ui/qvsightnewdialog.h"
#include "zvi/ui/qvsightr5doc.h"
#include "zvi/ui/qvsightview.h"
#include "zvi/ui/qvzeditsheet.h"
#include "zvi/ui/turbchdlg.h"
#include "zvi/ui/zvicommandids.h"
#include "zvi/zvidata.h"

#include "radar/ui/map/echomapprint.h"

#include "platform/messagebox.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>


// Static, because the constructor passes the result to the base class before this object's own
// members exist. closeQuery answers true when closing may go ahead, so the refusal is inverted.
CQvToolFrame::Options CQvSightFrame::SightOptions() {
  Options o;
  o.caption = "Quorvane ZVI";
  o.paneCount = 2;
  o.mapScales = Options::MapScales::CheckHorizontal;
  o.quickTourPlacement = true;
  o.closeQuery = [] { return !plat::RefuseWhileBusy(); };
  return o;
}

// The factories keep project by reference and m_app is a reference as well, so both must outlive
// the frame. The body relies on the base having made the document and view from these factories.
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
  doc.SetSheet(std::move(sheet));
  doc.SetDesignerLayout(app.GetLayoutPath());
  // The current layout name is read when the list is shown rather than now, so it follows whatever
  // run is open at that moment.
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
  // The view counts progress in 64 bits and the frame takes an int, so the range and the positions
  // have to fit an int. These hooks capture this and are good only while the frame lives.
  view.m_StartProgress = [this](const std::string& text, int64_t range) {
    Frame().StartProgress(text, static_cast<int>(range));
  };
  view.m_MoveProgress = [this](int64_t pos) { Frame().SetProgressPos(static_cast<int>(pos)); };
  view.m_EndProgress = [this] { Frame().EndProgress(); };
  view.SetStatusSink([this](int pane, const std::string& text) { Frame().SetPaneText(pane, text); });
  // Keep this order: AddMapCommands looks up Page Setup in the File menu and moves Options in
  // front of Help, and both come from AddCommands.
  AddCommands();
  AddMapCommands();
  SetZviCommandIds(Window());
  Frame().AcceptDroppedFiles([this](const std::vector<std::string>& paths) { OnDropFiles(paths); });
  UpdateTitle();
}

CQvSightFrame::~CQvSightFrame() {
  InstallMapHeaderFooter(nullptr);  // it prints through this program's page set-up
}

// Returns true only when the first path opened. An empty list or a running calculation returns
// before the title is touched; a failed open still refreshes it, as the attempt may have changed
// the open run.
bool CQvSightFrame::OnDropFiles(const std::vector<std::string>& paths) {
  if (paths.empty() || plat::RefuseWhileBusy()) return false;
  const bool ok = m_app.OpenDroppedFile(paths.front());
  UpdateTitle();
  return ok;
}

// The cast is unchecked and rests on the constructor's factory making a CQvSightR5Doc; GetView
// depends on the second factory in the same way. Change a factory's type and its accessor
// together.
CQvSightR5Doc& CQvSightFrame::GetDocument() const {
  return *static_cast<CQvSightR5Doc*>(Document());
}

CQvSightView& CQvSightFrame::GetView() const { return *static_cast<CQvSightView*>(View()); }

// Builds the fixed menus. Wrapping a command in run adds it to m_runActions, which greys it while
// no run is open, and hands the action back so that a shortcut can be chained on.
void CQvSightFrame::AddCommands() {
  plat::FrameWindow& f = Frame();
  // Every command but Stop waits for a running calculation to end.
  auto guarded = [](std::function<void()> handler) {
    // The busy test sits inside the returned closure, so it is made each time the command is
    // chosen and not once while the menus are built.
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
  run(f.AddCommand(file, "Export Exclusion &Zones...",
                   guarded([this] { GetDocument().OnExportExclusionZones(); })));
  file->addSeparator();
  f.AddCommand(file, "Page Set&up...", guarded([this] { m_app.OnFilePageSetup(); }));
  file->addSeparator();
  // No guard here: closing the window is what the closeQuery option decides, and a guard as well
  // would ask the same question twice.
  f.AddCommand(file, "E&xit", [this] { Window()->close(); });
  QMenu* edit = f.Menu("&Edit");
  run(f.AddCommand(edit, "&Run Data\tCtrl+R", guarded([this] { GetDocument().OnEditRunData(); })))
      ->setShortcut(QKeySequence("Ctrl+R"));
  run(f.AddCommand(edit, "Di&splay Data", guarded([this] { GetDocument().OnEditDisplayData(); })));
  QMenu* view = f.Menu("&View");
  // Changes the frame's scales and no run data, so it is neither guarded nor tied to an open run.
  // The tick is then set again from MapScalesShown, which keeps it in step with what is displayed.
  m_pMapScales = f.AddCommand(view, "&Map Scales", [this] {
    ToggleMapScales();
    UpdateCommandUI();
  });
  m_pMapScales->setCheckable(true);
  run(f.AddCommand(view, "Run &Data && Statistics", guarded([this] {
                     CQvSightR5Doc& doc = GetDocument();
                     // The dialog gets pointers to the live document and run, not copies; being
                     // modal and on the stack, it is gone before another command can close the
                     // run.
                     CQvSightDataDlg dlg(&doc, &doc.GetRunData(), doc.GetRunFileName(),
                                         GetView().GetVisibility(), Window());
                     dlg.DoModal();
                   })));
  QMenu* calc = f.Menu("&Run");
  run(f.AddCommand(calc, "&Calculate ZVI", guarded([this] {
                     GetView().OnCalculateZVI();
                     UpdateCommandUI();
                   })));
  // Taken while busy: it is chosen while the calculation runs.
  m_pStop = f.AddCommand(calc, "&Stop Calculation", [this] { GetView().OnStopCalculation(); }, true);
  run(f.AddCommand(calc, "&Test colours", guarded([this] { GetView().OnTestColours(); })));
  // Ctrl+B, for testing only: the zone calculation method of the next run, without
  // marking the run modified.
  auto* method = new QAction(Window());
  method->setShortcut(QKeySequence("Ctrl+B"));
  // An action in no menu must be added to a widget before its shortcut can fire.
  Window()->addAction(method);
  QObject::connect(method, &QAction::triggered, Window(), guarded([this] {
                     CQvSightR5Doc& doc = GetDocument();
                     // This action is not in m_runActions and so is never greyed; the handler has
                     // to test for an open run itself.
                     if (!doc.IsRunOpen()) return;
                     CZVIData& run = doc.GetRunData();
                     CExcZRel5CalcDlg dlg(Window());
                     dlg.m_nChoice = run.m_bZoneMethodFlag ? 1 : 0;
                     // The starting choice is kept so that OK without a change writes nothing. A
                     // set flag shows as 1; picking 0 and OK clears it, while Cancel leaves it
                     // set.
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
  // A calculation can start or end without a command of this frame updating the menus, so the
  // states are worked out afresh just before a menu opens.
  for (QMenu* m : {file, edit, view, calc})
    QObject::connect(m, &QMenu::aboutToShow, Window(), [this] { UpdateCommandUI(); });
  UpdateCommandUI();
}

// Recomputes every state from the document and view and stores nothing, so it may be called at any
// time and repeatedly. A map command with an empty enabled test stays enabled, and one with an
// empty checked test has no tick.
void CQvSightFrame::UpdateCommandUI() {
  const bool open = GetDocument().IsRunOpen();
  for (QAction* a : m_runActions) a->setEnabled(open);
  if (m_pStop) m_pStop->setEnabled(open && GetView().IsCalculating());
  if (m_pMapScales) m_pMapScales->setChecked(MapScalesShown());
  for (const MapCommand& c : m_mapCommands) {
    c.action->setEnabled(!c.enabled || c.enabled());
    if (c.checked) c.action->setChecked(c.checked());
  }
}

// The commands that open, close or save a run end here, so refreshing the command states with the
// title keeps the run commands in step with the run-open flag.
void CQvSightFrame::UpdateTitle() {
  CQvToolFrame::UpdateTitle();
  UpdateCommandUI();
}

// Used by the preview, which draws through the view and so needs the page values there first. With
// no run open the run title is empty, as GetRunData is read only for an open run.
void CQvSightFrame::PreparePrint() {
  CQvSightR5Doc& doc = GetDocument();
  PrepareMapPrint(m_app, GetView(), doc.GetTitle(),
                  doc.IsRunOpen() ? doc.GetRunData().m_header.Title : std::string());
}

// Passes the same title and run title as PreparePrint, so keep the two alike or the preview and
// the printed page will differ.
int CQvSightFrame::OnFilePrint(const std::string& pdfPath) {
  CQvSightR5Doc& doc = GetDocument();
  return PrintMapView(m_app, GetView(), doc.GetTitle(),
                      doc.IsRunOpen() ? doc.GetRunData().m_header.Title : std::string(), pdfPath);
}

// The match is exact and includes the mnemonic mark: "&Legend" is found, "Legend" is not. Actions
// made in AddCommands are not searched.
QAction* CQvSightFrame::FindMapCommand(const std::string& text) const {
  for (const MapCommand& c : m_mapCommands)
    if (c.action->text().toStdString() == text) return c.action;
  return nullptr;
}

// Adds the map commands as an action with an enabled test and an optional checked test. The tests
// and handlers hold the view by reference, so the view must last as long as the actions.
void CQvSightFrame::AddMapCommands() {
  plat::FrameWindow& f = Frame();
  CQvSightView& v = GetView();
  auto open = [this] { return GetDocument().IsRunOpen(); };
  auto loaded = [this, &v] { return GetDocument().IsRunOpen() && v.IsZVILoaded(); };
  auto background = [&v] { return v.m_bBackgroundLoaded != 0; };
  auto runOrMap = [this, &v] { return GetDocument().IsRunOpen() || v.m_bBackgroundLoaded != 0; };
  // Zone edits are off while the zoom or distance mode is on, so that only one of these tools is
  // in use at a time.
  auto editable = [this, &v] {
    return GetDocument().IsRunOpen() && !v.m_bZoomMode && !v.m_bDistanceMode;
  };
  // Each handler is followed by a refresh, because one command can change the state of others:
  // turning on Zoom greys Digitise Exclusion Zones at once. The refresh also sets the tick from
  // the view, overriding the toggle Qt makes on a click.
  auto add = [this, &f](QMenu* menu, const std::string& text, std::function<bool()> enabled,
                        std::function<void()> handler, std::function<bool()> checked = {},
                        QAction* before = nullptr) {
    QAction* a = f.AddCommand(menu, text, [this, handler = std::move(handler)] {
      if (plat::RefuseWhileBusy()) return;
      handler();
      UpdateCommandUI();
    });
    if (before) {
      // AddCommand puts the action at the end of the menu, so it is taken out and put back ahead
      // of the given one.
      menu->removeAction(a);
      menu->insertAction(before, a);
    }
    if (checked) a->setCheckable(true);
    // checked is moved away here, so the test that makes the action checkable has to come first.
    m_mapCommands.push_back({a, std::move(enabled), std::move(checked)});
    return a;
  };
  // Compares the full text with its mnemonic. If the Page Setup caption is changed in one place
  // only, this returns null and the print commands stay at the end of the File menu.
  auto find = [](QMenu* menu, const char* text) -> QAction* {
    for (QAction* a : menu->actions())
      if (a->text() == text) return a;
    return nullptr;
  };

  QMenu* file = f.Menu("&File");
  QAction* pageSetup = find(file, "Page Set&up...");
  // Each of these three goes directly before Page Setup, so they end up in the order they are
  // added: Export Map, Print, Print Preview.
  add(file, "&Export Map...", open, [&v] { v.OnExportMap(); }, {}, pageSetup);
  add(file, "&Print...\tCtrl+P", open, [this] { OnFilePrint(); }, {}, pageSetup)
      ->setShortcut(QKeySequence::Print);
  add(file, "Print Pre&view", open, [this] {
    PreparePrint();
    GetView().DoPrintPreview();
  }, {}, pageSetup);
  InstallMapHeaderFooter(&m_app);

  QMenu* edit = f.Menu("&Edit");
  edit->addSeparator();
  QMenu* addZones = edit->addMenu("Add Exclusion Zones");
  add(addZones, "&Digitise Exclusion Zones", editable, [&v] { v.OnDigitiseZones(); });
  // Appending from a file is also held back while a zone is being digitised, which the shared
  // editable test does not cover.
  add(addZones, "Append from boundary &File", [editable, &v] { return editable() && !v.m_bDigitising; },
      [&v] { v.OnAppendZonesFromFile(); });
  add(edit, "&Delete Exclusion Zone", [editable, &v] { return editable() && v.GetSelectedZone(); },
      [&v] { v.OnDeleteZone(); })
      ->setShortcut(QKeySequence::Delete);

  QMenu* view = f.Menu("&View");
  view->addSeparator();
  QMenu* grid = view->addMenu("Grid...");
  const char* grids[] = {"None", "Major grid lines", "Minor grid lines", "Grid lines at kms..."};
  // The position in grids is the mode number given to SetGridMode, so "Major grid lines" is mode
  // 1; reordering the texts would change what they select.
  for (int32_t mode = 0; mode < 4; ++mode)
    add(grid, grids[mode], runOrMap, [&v, mode] { v.SetGridMode(mode); },
        [&v, mode] { return v.m_nGridMode == mode; });
  add(view, "Grid Labels...", {}, [&v] { v.EditGridLabels(); });
  add(view, "&Background Map", background, [&v] { v.OnToggleBackground(); },
      [&v] { return v.m_bShowBackground != 0; });
  add(view, "ZVI", loaded, [&v] { v.OnToggleZVI(); }, [&v] { return v.m_bShowZVI != 0; });
  add(view, "&Wind Farm Markers", loaded, [&v] { v.OnToggleMarkers(); },
      [&v] { return v.m_bShowMarkers != 0; });
  add(view, "&Wind Farm Labels", loaded, [&v] { v.OnToggleLabels(); },
      [&v] { return v.m_bShowLabels != 0; });
  add(view, "&Exclusion Zones",
      [open, &v] { return open() && v.GetRunData() && v.GetRunData()->m_Zones.GetCount() > 0; },
      [&v] { v.OnToggleZones(); }, [&v] { return v.m_bShowZones != 0; });
  // The checked test runs even when the command is disabled, so it must cope with there being no
  // run; LegendShow belongs to the run, not the view.
  add(view, "&Legend", loaded, [&v] { v.OnToggleLegend(); },
      [&v] { return v.GetRunData() && v.GetRunData()->LegendShow != 0; });
  add(view, "&Circles", loaded, [&v] { v.OnToggleCircles(); },
      [&v] { return v.GetRunData() && v.m_bShowCircles != 0; });
  QMenu* zoom = view->addMenu("Zoom...");
  const struct {
    const char* text;
    double factor;
  } zooms[] = {{"400%", 4.0},     {"200%", 2.0}, {"133%", 1.333333}, {"100%", 1.0},
               {"67%", 0.666666}, {"40%", 0.4},  {"20%", 0.2},       {"&Fit to window", -1.0}};
  for (const auto& z : zooms) {
    // The factor is copied because the handler runs long after the loop has ended. Fit to window
    // passes -1.0, a marker and not a scale.
    const double factor = z.factor;
    add(zoom, z.text, runOrMap, [&v, factor] { v.SetZoomScale(factor); });
  }
  add(zoom, "&Custom zoom", runOrMap, [&v] { v.ZoomWithDialog(); });
  add(view, "Zoom", runOrMap, [&v] { v.OnToggleZoomMode(); }, [&v] { return v.m_bZoomMode != 0; });
  add(view, "Distance and angle", [loaded, &v] { return loaded() && !v.m_bDigitising; },
      [&v] { v.OnToggleDistanceMode(); }, [&v] { return v.m_bDistanceMode != 0; });

  QMenu* options = f.Menu("&Options");
  // Before Help, as the other menus stand.
  for (QAction* a : Window()->menuBar()->actions())
    if (a->text() == "&Help") {
      // Menu puts a new menu last, after Help, so Options is taken off the bar and inserted again
      // before it.
      Window()->menuBar()->removeAction(options->menuAction());
      Window()->menuBar()->insertMenu(a, options);
      break;
    }
  add(options, "&Active Scroll", {}, [&v] { v.m_bActiveScroll = v.m_bActiveScroll ? 0 : 1; },
      [&v] { return v.m_bActiveScroll != 0; });
  add(options, "Colo&urs", {}, [&v] { v.OnColours(); });
  add(options, "&Open background map...", open, [&v] { v.OnOpenBackgroundMap(); });
  add(options, "&Close background map", background, [&v] { v.OnCloseBackgroundMap(); });
  // This and Revert to colour test m_bGrey in opposite senses, so at most one of them is enabled,
  // and neither without a background map.
  add(options, "Convert map to grey scale", [background, &v] { return background() && !v.m_bGrey; },
      [&v] { v.OnConvertToGrey(); });
  add(options, "Revert to colour", [background, &v] { return background() && v.m_bGrey; },
      [&v] { v.OnRevertToColour(); });
  QObject::connect(options, &QMenu::aboutToShow, Window(), [this] { UpdateCommandUI(); });
  UpdateCommandUI();
}
