#include "photomontage/ui/qvmontageframe.h"

#include "datadocs/project/qvproject.h"
#include "photomontage/data/montageviewcommands.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/ui/dialogs/montageviewdialogs.h"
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
#include "platform/ui/docview.h"
#include "platform/ui/frame.h"
#include "platform/ui/pump.h"

#include <QAction>
#include <tuple>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QSplitter>

CQvToolFrame::Options CQvMontageFrame::MontageOptions() {
  Options o;
  o.caption = "Photomontage";
  o.paneCount = 4;
  o.programNameFirst = true;
  o.quickTourPlacement = true;
  o.closeQuery = [] { return !plat::RefuseWhileBusy(); };
  return o;
}

const std::vector<int>& CQvMontageFrame::ToolBarCommands() {
  static const std::vector<int> commands = {57600, 57601, 57603, 0, 57667};
  return commands;
}

CQvMontageFrame::CQvMontageFrame(CQvMontageApp& app, CQVProject& project)
    : CQvRunFrame(std::make_unique<plat::DocTemplate>(
                       "Photomontage Files (*.QVV)", ".QVV",
                       [&project] { return std::make_unique<CQvMontageR5Doc>(project); },
                       [] { return std::make_unique<CQvMontageView>(); }),
                   MontageOptions()),
      m_app(app) {
  CQvMontageR5Doc& doc = GetDocument();
  doc.SetDesignerLayout(app.GetLayoutPath());
  GetView().m_pMontageDocument = &doc;
  // The view above the viewpoint pane; the view takes what room the pane leaves.
  QMainWindow* w = Window();
  QWidget* view = w->takeCentralWidget();
  m_pSplitter = new QSplitter(Qt::Vertical);
  m_pSplitter->setChildrenCollapsible(false);
  m_pPane = std::make_unique<CViewPointDlg>();
  m_pSplitter->addWidget(view);
  m_pSplitter->addWidget(m_pPane->GetWidget());
  m_pSplitter->setStretchFactor(0, 1);
  m_pSplitter->setStretchFactor(1, 0);
  w->setCentralWidget(m_pSplitter);
  doc.SetRunShown([this] { ShowRun(); });
  doc.SetStartupWireFrame([this] {
    CQvMontageView& v = GetView();
    CQVWireFrameDlg dlg(Window());
    dlg.m_nWireFrame = CQVWireFrameDlg::ModeOf(v.ViewWireFrame, v.ViewHorizon);
    if (dlg.DoModal() != plat::IdOk) return -1;
    CQVWireFrameDlg::Apply(dlg.m_nWireFrame, v.ViewWireFrame, v.ViewHorizon);
    return dlg.m_nWireFrame;
  });
  doc.SetDesignerLink(&app.GetDesignerLink());
  doc.SetLayoutRefresh([&app] { app.RefreshProjectAndSaveLayout(); });
  doc.SetDesignerRefresh([this] {
    CQvMontageView& v = GetView();
    if (v.m_bBusy) return;
    v.OnInitialUpdate();
    GetDocument().UpdateAllViews(0L);
  });
  m_pPane->SetViewpointChanged([this] { GetDocument().UpdateAllViews(1L); });
  m_pPane->SetEdited([this](long hint) { GetDocument().OnViewpointEdited(hint); });
  m_pPane->SetNotify([this] { GetDocument().NotifyViewpoint(); });
  doc.SetPaneRefresh([this] {
    if (!GetView().m_bBusy) m_pPane->LoadViewpoint();
  });
  doc.SetRedraw([this] {
    if (!GetView().m_bBusy)
      if (QWidget* w = GetView().GetWidget()) w->update();
  });
  doc.SetTurbineEvent([this](bool move, int32_t n, int32_t easting, int32_t northing) {
    CQvMontageView& v = GetView();
    if (move) {
      if (n < 1 || n > static_cast<int32_t>(v.m_Turbines.size())) return;
      v.m_Turbines[static_cast<size_t>(n - 1)].e = easting;
      v.m_Turbines[static_cast<size_t>(n - 1)].n = northing;
      v.UpdateTurbineHeights();
    }
    v.m_nSelectedTurbine = n;
    v.m_Render.m_bReRender = true;
    if (!v.m_bBusy)
      if (QWidget* w = v.GetWidget()) w->update();
  });
  // The run-data sheet works on the view's turbine and wind-farm group colours.
  auto sheet = std::make_unique<CQvMontageEditSheet>(Window());
  sheet->m_Help = [&app](int context) { app.WinHelp(context); };
  doc.SetEditSheet(std::move(sheet));
  doc.SetViewColours(
      [this] {
        CQvMontageView& v = GetView();
        CQvMontageViewColours c;
        c.turbine = v.TurbinePen;
        c.fill = v.TurbineFill;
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
  AddCommands();
  AddViewCommands();
  m_pToolBar = AddSizedToolBar(ToolBarCommands());
  UpdateTitle();
  UpdateCommandUI();
  Frame().SetIdleUpdate([this] { UpdateCommandUI(); });
  // The designer is told the run and the viewpoints file went: its mirrored data are
  // dropped and the link closes with the window.
  Frame().SetCloseQuery([this] { return !plat::RefuseWhileBusy() && GetDocument().CloseForFrame(); });
}

CQvMontageFrame::~CQvMontageFrame() {
  // The view's widget goes with the document's template; the splitter must not delete it.
  if (QWidget* view = m_pSplitter->widget(0)) view->setParent(nullptr);
}

CQvMontageR5Doc& CQvMontageFrame::GetDocument() const {
  return *static_cast<CQvMontageR5Doc*>(Document());
}

CQvMontageView& CQvMontageFrame::GetView() const { return *static_cast<CQvMontageView*>(View()); }

void CQvMontageFrame::ShowRun() {
  CQvMontageR5Doc& doc = GetDocument();
  CQvMontageView& view = GetView();
  if (const CQvMontageData* run = doc.GetRunData()) view.OpenPhotograph(run->PhotoFile);
  // The start-up wire-frame choice, once.
  if (const int32_t mode = doc.TakePendingWireFrame(); mode >= 0) {
    CQVWireFrameDlg::Apply(mode, view.ViewWireFrame, view.ViewHorizon);
    view.m_Render.m_bReRender = true;
  }
  m_pPane->SetWireData(doc.GetWireData());
  if (QWidget* w = view.GetWidget()) w->update();
}

void CQvMontageFrame::AddCommands() {
  plat::FrameWindow& f = Frame();
  AddRunFileMenu(m_app, [this] { OnFilePrint(); }, 57605, "Page Set&up...");
  QMenu* view = f.Menu("&View");
  RunCommand(f.AddCommand(view, "Photomontage &Data...", Guarded([this] { OnViewMontageData(); })),
             32807);
  // The appends sit above Exit.
  QMenu* file = f.Menu("&File");
  QAction* exit = plat::FindCommandAction(Window(), 57665);
  QAction* appendViewpoints =
      Command(f.AddCommand(file, "Append &Viewpoints File...", [this] { OnAppendViewpoints(); }), 32871);
  QAction* appendLocators = RunCommand(f.AddCommand(file, "Append &Locators...", [this] { OnAppendLocators(); }), 32872);
  if (exit)
    for (QAction* a : {appendViewpoints, appendLocators}) {
      file->removeAction(a);
      file->insertAction(exit, a);
    }
  Command(f.AddCommand(f.Menu("&Edit"), "Main Wind Farm &Label...", [this] { OnMainFarmLabel(); }), 32794);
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
    d.SetLinkPermitted(!d.IsLinkPermitted());
  });
  Window()->addAction(link);
  // Ctrl+B: the window split, taken at the next start.
  auto* split = new QAction(Window());
  split->setShortcut(QKeySequence("Ctrl+B"));
  QObject::connect(split, &QAction::triggered, [this] {
    const int32_t present = plat::GetProfileInt("SPLITWND", "SplitVert", 0);
    CWndSplitDlg dlg(Window());
    dlg.m_nSplit = present;
    if (dlg.DoModal() == plat::IdOk) ApplyWindowSplit(present, dlg.m_nSplit);
  });
  Window()->addAction(Command(split, 32819));
}

void CQvMontageFrame::OnViewpointList() {
  CQvMontageR5Doc& doc = GetDocument();
  CQvWireData* wire = doc.GetWireData();
  if (!wire) return;
  CViewPointListDlg dlg(wire, &GetView(), &doc, plat::FileNamePart(doc.LayoutPath()), Window());
  if (const CQvMontageData* run = doc.GetRunData()) dlg.SetHeader(&run->m_header);
  const int result = dlg.DoModal();
  // A chosen row becomes the current viewpoint; changed targets are drawn again.
  if (result == plat::IdOk && dlg.m_nChosen >= 0) wire->SelectViewpoint(dlg.m_nChosen + 1);
  if ((result == plat::IdOk && dlg.m_nChosen >= 0) || dlg.m_bTargetsChanged) {
    m_pPane->LoadViewpoint();
    doc.UpdateAllViews(1L);
    doc.PushToDesigner(wire, true);
  }
  if (wire->m_bConverted) doc.SetModifiedFlag();
}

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
  if (!wire || doc.GetRunData()) return;
  CQVViewpointAppendDlg choice(Window());
  if (choice.DoModal() != plat::IdOk) return;
  CQVProject* project = doc.GetProject();
  const CMapRegion* region = project ? &project->GetMapRegion() : nullptr;
  int result = plat::IdCancel;
  if (choice.m_nSource == 1) {
    CQVViewpointAppExDlg dlg(project, wire, region, Window());
    result = dlg.DoModal();
  } else {
    CQVViewpointAppQVDlg dlg(project, wire, region, Window());
    result = dlg.DoModal();
  }
  if (result == plat::IdOk) AfterAppend();
}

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

void CQvMontageFrame::OnProfile(int32_t mode) {
  CQvMontageView& view = GetView();
  const CQvMontageProfileCopy copy = view.MakeProfileCopy();
  CProfileDlg dlg(mode, &copy, Window());
  if (dlg.DoModal() == plat::IdOk && mode == CProfileDlg::modeLoad)
    if (QWidget* w = view.GetWidget()) w->update();
}

void CQvMontageFrame::OnMainFarmLabel() {
  CQvMontageR5Doc& doc = GetDocument();
  CQvWireData* wire = doc.GetWireData();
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
  CCopyQVDlg dlg(project, project ? &project->GetMapRegion() : nullptr, folder, doc.GetPathName(), Window());
  dlg.m_Help = [this](int topic) { m_app.WinHelp(topic); };
  dlg.DoModal();
}

void CQvMontageFrame::OnEditRunData() {
  CQvMontageR5Doc& doc = GetDocument();
  CQvMontageView& view = GetView();
  if (!doc.GetRunData()) return;
  view.m_bBusy = 1;
  const bool ok = doc.EditRunData(1);
  view.m_bBusy = 0;
  if (!ok) return;
  const CQvMontageData& run = *doc.GetRunData();
  if (doc.PhotoChanged()) view.OpenPhotograph(run.PhotoFile);
  view.m_Render.m_bReRender = true;
  if (doc.LayoutChanged()) {
    doc.PushToDesigner(doc.GetWireData(), true);
    view.m_nSelectedTurbine = 0;
  }
  view.m_bShowTitle = run.ShowLabel;
  view.m_bShowLegend = run.ShowLegend;
  view.OnInitialUpdate();
  doc.UpdateAllViews(0L);
}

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
  view.TurbinePen = wire->m_Farms[0].ColourTurbine;
  view.TurbineFill = wire->m_Farms[0].ColourFill;
  doc.UpdateAllViews(0L);
  doc.SetModifiedFlag(true);
  doc.PushToDesigner(wire, !doc.IsAutoUpdate());
}

void CQvMontageFrame::UpdateCommandUI() {
  CQvRunFrame::UpdateCommandUI();
  // Viewpoints are appended, and its wind farms edited, in the program's own viewpoints
  // file, between runs.
  const bool between = !GetDocument().GetRunData() && GetDocument().IsViewpointsOpen();
  for (int id : {32871, 32859})
    if (QAction* a = plat::FindCommandAction(Window(), id)) a->setEnabled(between);
  UpdateViewCommandUI();
}

void CQvMontageFrame::AddViewCommands() {
  m_pViewDialogs = std::make_unique<CQvMontageViewDialogs>(Window());
  GetView().m_pDialogs = m_pViewDialogs.get();
  plat::FrameWindow& f = Frame();
  auto onView = [this](void (CQvMontageView::*handler)()) {
    return Guarded([this, handler] { (GetView().*handler)(); });
  };
  auto checkable = [](QAction* a) {
    a->setCheckable(true);
    return a;
  };
  QMenu* view = f.Menu("&View");
  view->addSeparator();
  checkable(Command(f.AddCommand(view, "&Photograph", onView(&CQvMontageView::OnViewPhotograph)), 32780));
  QMenu* wire = view->addMenu("&Wire Frame");
  checkable(Command(f.AddCommand(wire, "&Wire Frame", onView(&CQvMontageView::OnViewWireFrame)), 32781));
  checkable(Command(f.AddCommand(wire, "&Horizon Only", onView(&CQvMontageView::OnViewHorizonOnly)), 32854));
  checkable(Command(f.AddCommand(wire, "&Ridgelines", onView(&CQvMontageView::OnViewRidgelines)), 32870));
  RunCommand(f.AddCommand(view, "Le&gend...", onView(&CQvMontageView::OnViewLegend)), 32857);
  checkable(
      Command(f.AddCommand(view, "Locator La&bels", onView(&CQvMontageView::OnViewLocatorLabels)), 32957));
  RunCommand(f.AddCommand(view, "&Animate", onView(&CQvMontageView::OnViewAnimate)), 32810);
  // Stop Animation reaches the view while the playback pumps.
  Command(f.AddCommand(view, "&Stop Animation", [this] { GetView().OnStopAnimation(); }), 32811);
  for (const auto& [key, id, handler] :
       {std::tuple{"Ctrl+D", 32881, &CQvMontageView::OnDebugLog},
        std::tuple{"Ctrl+G", 32842, &CQvMontageView::OnAnimationPanning},
        std::tuple{"Ctrl+E", 32852, &CQvMontageView::OnFileExportBlock}}) {
    auto* action = new QAction(Window());
    action->setShortcut(QKeySequence(key));
    plat::SetCommandId(action, id);
    QObject::connect(action, &QAction::triggered, onView(handler));
    Window()->addAction(action);
  }
  checkable(RunCommand(f.AddCommand(view, "E&xclusion Zones", onView(&CQvMontageView::OnViewExclusionZones)), 32812));
  QMenu* edit = f.Menu("&Edit");
  RunCommand(f.AddCommand(edit, "Add E&xclusion Zones", onView(&CQvMontageView::OnAddExclusionZones)), 32816);
  RunCommand(f.AddCommand(edit, "&Delete Exclusion Zone\tDel", onView(&CQvMontageView::OnDeleteZone)), 32814);
  QMenu* options = f.Menu("&Options");
  Command(f.AddCommand(options, "&Viewpoint File Profile...", onView(&CQvMontageView::OnOptionsViewpointProfile)),
          32954);
  Command(f.AddCommand(options, "&Borders...", onView(&CQvMontageView::OnOptionsBorders)), 32879);
  Command(f.AddCommand(options, "&Line Widths...\tCtrl+L", onView(&CQvMontageView::OnOptionsLineWidths)), 32941);
  Command(f.AddCommand(options, "&Earth's Curvature...", onView(&CQvMontageView::OnOptionsEarthCurvature)),
          32802);
  QMenu* projection = options->addMenu("&Projection");
  const std::pair<const char*, int> projections[] = {
      {"&Cylindrical", 32861}, {"&Plane", 32862}, {"&Tilted Cylindrical", 32863}, {"Tilted P&lane", 32864}};
  for (const auto& [text, id] : projections)
    checkable(Command(f.AddCommand(projection, text, Guarded([this, id = id] { GetView().OnOptionsProjection(id); })),
                      id));
  // The outputs, above Exit: the image exports and the vector files.
  {
    QMenu* file = f.Menu("&File");
    QAction* exit = plat::FindCommandAction(Window(), 57665);
    QAction* image = Command(f.AddCommand(file, "Export &Image...", onView(&CQvMontageView::OnFileExportBatch)), 32776);
    QAction* bitmap = Command(f.AddCommand(file, "Export &Bitmap", onView(&CQvMontageView::OnFileExportBitmap)), 32775);
    QMenu* vector = new QMenu("Export &Vector File", file);
    Command(f.AddCommand(vector, "&HPGL Format", Guarded([this] { GetView().OnVectorExport(2); })), 32850);
    Command(f.AddCommand(vector, "&SVG Format", Guarded([this] { GetView().OnVectorExport(3); })), 32851);
    if (exit) {
      for (QAction* a : {image, bitmap}) {
        file->removeAction(a);
        file->insertAction(exit, a);
      }
      file->insertMenu(exit, vector);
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
      const int id = 32923 + 4 * m + k;
      auto* nudge = new QAction(Window());
      nudge->setShortcut(QKeySequence(QString(mods[m]) + keys[k]));
      plat::SetCommandId(nudge, id);
      QObject::connect(nudge, &QAction::triggered, Guarded([this, id] { GetView().OnMoveZone(id); }));
      Window()->addAction(nudge);
    }
}

void CQvMontageFrame::UpdateViewCommandUI() {
  CQvMontageView& v = GetView();
  auto set = [this](int id, bool enabled, int checked) {
    if (QAction* a = plat::FindCommandAction(Window(), id)) {
      a->setEnabled(enabled);
      if (checked >= 0) a->setChecked(checked != 0);
    }
  };
  const bool shown = v.m_bHasRunData || v.m_bHasViewData;
  const IQvMontageViewDialogs* d = v.m_pDialogs;
  auto has = [d](IQvMontageViewDialogs::Dialog k) { return d && d->HasDialog(k); };
  set(32780, v.m_bPhotoMode != 0, v.m_bShowPhoto);
  set(32781, shown, v.ViewWireFrame && !v.ViewHorizon && !v.m_bRidgeLines);
  set(32854, shown, v.ViewHorizon);
  set(32870, shown, v.m_bRidgeLines);
  set(32857, v.m_bHasRunData && has(IQvMontageViewDialogs::dlgLegend), -1);
  set(32957, shown, v.m_bShowLocatorLabels);
  set(32954, v.m_bHasViewData && has(IQvMontageViewDialogs::dlgViewpointProfile), -1);
  set(32879, shown && has(IQvMontageViewDialogs::dlgBorders), -1);
  set(32941, shown && has(IQvMontageViewDialogs::dlgLineWidths), -1);
  set(32802, v.m_bHasViewData && has(IQvMontageViewDialogs::dlgCurvature), -1);
  for (int id = 32861; id <= 32864; ++id) set(id, shown, v.m_nProjection == ProjectionForCommand(id));
  set(32810, v.m_bHasRunData && !v.m_bAnimating && has(IQvMontageViewDialogs::dlgAnimate), -1);
  set(32811, v.m_bAnimating != 0, -1);
  set(32842, !v.m_bAnimating && has(IQvMontageViewDialogs::dlgPanning), -1);
  set(32852, !v.m_bAnimating && has(IQvMontageViewDialogs::dlgExportBlock), -1);
  set(32812, v.m_bHasRunData && !v.m_bAddingZone && v.m_Render.m_nSelectedZone < 0, v.m_bShowExclusionZones);
  set(32816, v.m_bHasRunData && v.m_bPhotoMode, -1);
  set(32814, v.m_bHasRunData && v.m_Render.m_nSelectedZone >= 0, -1);
  const bool exports = v.CanExport();
  set(32776, exports && (v.m_bHasRunData ? has(IQvMontageViewDialogs::dlgExportImage)
                                         : has(IQvMontageViewDialogs::dlgExportWire)), -1);
  set(32775, exports && (v.m_bHasRunData ? has(IQvMontageViewDialogs::dlgExportImage)
                                         : has(IQvMontageViewDialogs::dlgExportWire)), -1);
  set(32850, exports && has(IQvMontageViewDialogs::dlgVectorOutput), -1);
  set(32851, exports && has(IQvMontageViewDialogs::dlgVectorOutput), -1);
  const bool zones = v.CanMoveZone();
  for (int id = 32923; id <= 32934; ++id) set(id, zones, -1);
}

int CQvMontageFrame::OnFilePrint(const std::string& pdfPath) {
  if (!m_app.GetPageSetupSheet()) m_app.CreatePageSetup();
  CQvMontageView& view = GetView();
  view.m_pPageSetup = m_app.GetPageSetupSheet();
  view.PreparePrintSettings();
  plat::PrintInfo info;
  info.m_strPdfPath = pdfPath;
  return view.DoPrint(info);
}

void CQvMontageFrame::OnViewMontageData() {
  CQvMontageR5Doc& doc = GetDocument();
  const CQvMontageData* run = doc.GetRunData();
  if (!run || !doc.IsRunOpen()) return;
  CQvMontageDataDlg dlg(&doc, run, doc.GetRunFileName(), Window());
  dlg.DoModal();
}
