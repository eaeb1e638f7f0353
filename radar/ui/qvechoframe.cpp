/*
 * Sets up the radar program's window: joins the document, its view, the property sheet and the
 * new-file dialog, and fills the menus. Commands made through Add carry an enabling condition and,
 * for toggles, a check function, and are kept in one list. UpdateCommandUI walks that list against
 * the state of the document and the view; it runs after each such command, after a title change
 * and when a menu other than Help opens. The handlers pass the work on to the document, the view
 * or the application.
 */
#include "radar/ui/qvechoframe.h"

#include "radar/qvechocalc.h"
#include "radar/radardata.h"
#include "radar/ui/listings/qvradardatadlg.h"
#include "radar/ui/listings/turbinelistdlg.h"
#include "radar/ui/map/echomapprint.h"
#include "radar/ui/qvechoapp.h"
#include "radar/ui/qvechor5doc.h"
#include "radar/ui/qvechoview.h"
#include "radar/ui/radarcommandids.h"
#include "toolbase/ui/qvrunnewfiledialog.h"
#include "radar/ui/sheet/qvechosheet.h"

#include "datadocs/project/qvproject.h"
#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "platform/ui/printing/defaultprinter.h"
#include "platform/ui/frame/frame.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QPageSetupDialog>

#include <cstdlib>

namespace {

CQvToolFrame::Options EchoOptions() {
  CQvToolFrame::Options o;
  o.caption = "Quorvane Radar";
  o.paneCount = 3;  // with the message pane: scale, altitude, position
  o.mapScales = CQvToolFrame::Options::MapScales::CheckHorizontal;
  o.quickTourPlacement = true;
  return o;
}

}  // namespace

CQvEchoFrame::CQvEchoFrame(CQvEchoApp& app, CQVProject& project)
    : CQvToolFrame(std::make_unique<plat::DocTemplate>(
                       "Radar Files (*.qvd)", ".QVD",
                       [&project] { return std::make_unique<CQvEchoR5Doc>(project); },
                       [] { return std::make_unique<CQvEchoView>(); }),
                   EchoOptions()),
      m_app(app) {
  // The base constructor has already made the document and the view through the template, so they
  // can be joined here. EditRunData does nothing without a sheet, so the sheet is handed over
  // before any menu exists.
  GetDocument().SetViewCalls(&GetView());
  auto sheet = std::make_unique<CQvEchoSheet>(&project, Window());
  sheet->m_Help = [this](int context) { m_app.WinHelp(context); };
  GetDocument().SetSheet(std::move(sheet));
  GetDocument().SetNewDialog(std::make_unique<CQvRunNewFileDialog>("Radar", "qvd", "[RADARDATA]", Window()));
  GetView().SetStatusSink(
      [this](int pane, const std::string& text) { Frame().SetPaneText(pane, text); });
  GetView().SetRefreshProject([this] { return m_app.RefreshProject(); });
  AddCommands();
  SetRadarCommandIds(Window());
  UpdateTitle();
}

CQvEchoFrame::~CQvEchoFrame() {
  InstallMapHeaderFooter(nullptr);  // it prints through this program's sheet
}

void CQvEchoFrame::PreparePrint() {
  CQvEchoR5Doc& doc = GetDocument();
  PrepareMapPrint(m_app, GetView(), doc.GetTitle(),
                  doc.IsRunOpen() ? doc.GetRunData().Title : std::string());
}

int CQvEchoFrame::OnFilePrint(const std::string& pdfPath) {
  CQvEchoR5Doc& doc = GetDocument();
  return PrintMapView(m_app, GetView(), doc.GetTitle(),
                      doc.IsRunOpen() ? doc.GetRunData().Title : std::string(), pdfPath);
}

// The cast holds because the template in the constructor creates this document type and
// CQvEchoView; a change to either factory must change these accessors too.
CQvEchoR5Doc& CQvEchoFrame::GetDocument() const { return *static_cast<CQvEchoR5Doc*>(Document()); }

CQvEchoView& CQvEchoFrame::GetView() const { return *static_cast<CQvEchoView*>(View()); }

// Wraps the handler so that enabling and check marks are refreshed straight after it. Commands put
// on the frame directly with AddCommand, such as New, Open and Exit, skip the list:
// UpdateCommandUI leaves them alone and FindCommand does not see them.
QAction* CQvEchoFrame::Add(QMenu* menu, const std::string& text, When when,
                           std::function<void()> handler, std::function<bool()> checked,
                           bool allowedWhileBusy) {
  QAction* a = Frame().AddCommand(
      menu, text,
      [this, handler = std::move(handler)] {
        handler();
        UpdateCommandUI();
      },
      allowedWhileBusy);
  // Tested before the next line moves the function away; a moved-from function could read as empty
  // and leave the toggle without a check mark.
  if (checked) a->setCheckable(true);
  m_commands.push_back({a, when, std::move(checked)});
  return a;
}

// Compares the whole text with its case and ampersand, so "Legend" does not find "&Legend". The
// first match in order of creation wins.
QAction* CQvEchoFrame::FindCommand(const std::string& text) const {
  for (const Command& c : m_commands)
    if (c.action->text().toStdString() == text) return c.action;
  return nullptr;
}

void CQvEchoFrame::AddCommands() {
  plat::FrameWindow& f = Frame();
  CQvEchoView& v = GetView();
  QMenu* file = f.Menu("&File");
  f.AddCommand(file, "&New\tCtrl+N", [this] {
     GetDocument().OnNewDocument();
     UpdateTitle();
   })->setShortcut(QKeySequence::New);
  f.AddCommand(file, "&Open...\tCtrl+O", [this] {
     m_app.OnFileOpen();
   })->setShortcut(QKeySequence::Open);
  Add(file, "&Close", When::Run, [this] {
    GetDocument().OnFileClose();
    UpdateTitle();
  });
  Add(file, "&Save\tCtrl+S", When::Run, [this] {
    CQvEchoR5Doc& doc = GetDocument();
    doc.OnSaveDocument(doc.GetPathName());
    UpdateTitle();
  })->setShortcut(QKeySequence::Save);
  Add(file, "Save &As...", When::Run, [this] {
    GetDocument().OnFileSaveAs();
    UpdateTitle();
  });
  file->addSeparator();
  Add(file, "&File Information...", When::Run, [this] { GetDocument().OnFileInformation(); });
  Add(file, "Export Interference &Zones...", When::Run,
      [this] { GetDocument().OnExportInterferenceZones(); });
  Add(file, "&Export Map...", When::Run, [this] { GetView().OnExportMap(); });
  Add(file, "&Print...\tCtrl+P", When::Run, [this] {
    OnFilePrint();
  })->setShortcut(QKeySequence::Print);
  Add(file, "Print Pre&view", When::Run, [this] {
    // The preview relies on the values PreparePrint puts into the view, so this must come first.
    PreparePrint();
    GetView().DoPrintPreview();
  });
  Add(file, "P&rint Setup...", When::Run, [this] {
    if (QPrinter* printer = plat::DefaultPrinter()) {
      QPageSetupDialog dialog(printer, Window());
      dialog.exec();
    }
  });
  // Each printed page's header and footer come from this program's page set-up.
  InstallMapHeaderFooter(&m_app);
  file->addSeparator();
  f.AddCommand(file, "Page Set&up...", [this] { m_app.OnFilePageSetup(); });
  file->addSeparator();
  f.AddCommand(file, "E&xit", [this] { Window()->close(); });

  QMenu* edit = f.Menu("&Edit");
  Add(edit, "&Run Data\tCtrl+R", When::Run, [this] {
    GetDocument().OnEditRunData();
  })->setShortcut(QKeySequence("Ctrl+R"));
  Add(edit, "Di&splay Data", When::Run, [this] { GetDocument().OnEditDisplayData(); });
  edit->addSeparator();
  QMenu* addZones = edit->addMenu("Add Interference Zones");
  Add(addZones, "&Digitise Interference Zones", When::Run, [&v] { v.OnDigitiseZones(); });
  Add(addZones, "Append from Boundary &File", When::Run, [&v] { v.OnAppendZonesFromFile(); });
  Add(edit, "&Delete Interference Zone", When::Run, [&v] {
    v.OnDeleteZone();
  })->setShortcut(QKeySequence::Delete);

  QMenu* view = f.Menu("&View");
  const struct {
    const char* text;
    double zoom;
  } zooms[] = {{"400%", 4.0},     {"200%", 2.0}, {"133%", 1.333333}, {"100%", 1.0},
               {"67%", 0.666666}, {"40%", 0.4},  {"20%", 0.2},       {"&Fit to window", -1}};
  for (const auto& z : zooms) {
    // Copied because the handler runs long after this loop, when a reference into the table would
    // dangle. The -1 of "Fit to window" goes through the same call as a marker, not as a scale.
    const double factor = z.zoom;
    Add(view, z.text, When::RunOrBackground, [&v, factor] { v.SetZoomScale(factor); });
  }
  Add(view, "&Custom zoom", When::RunOrBackground, [&v] { v.ZoomWithDialog(); });
  view->addSeparator();
  Add(
      view, "&Map Scales", When::Always, [this] { ToggleMapScales(); },
      [this] { return MapScalesShown(); });
  Add(
      view, "&Background Map", When::Background, [&v] { v.OnToggleBackground(); },
      [&v] { return v.m_bShowBackground != 0; });
  Add(
      view, "Radar Map", When::Results, [&v] { v.OnToggleRadarMap(); },
      [&v] { return v.m_bShowRadarMap != 0; });
  Add(
      view, "Radar Markers", When::Results, [&v] { v.OnToggleMarkers(); },
      [&v] { return v.m_bShowMarkers != 0; });
  Add(
      view, "Radar Labels", When::Results, [&v] { v.OnToggleLabels(); },
      [&v] { return v.m_bShowLabels != 0; });
  Add(
      view, "&Interference Zones", When::Run, [&v] { v.OnToggleZones(); },
      [&v] { return v.m_bShowZones != 0; });
  // The legend switch lives in the run, not in the view. UpdateCommandUI calls the check function
  // for disabled commands too, so it also runs while no run is open, hence the null test.
  Add(
      view, "&Legend", When::Results, [&v] { v.OnToggleLegend(); },
      [&v] { return v.GetRunData() && v.GetRunData()->LegendShow != 0; });
  Add(
      view, "&Circles", When::Results, [&v] { v.OnToggleCircles(); },
      [&v] { return v.m_bShowCircles != 0; });
  Add(
      view, "Zoom", When::RunOrBackground, [&v] { v.OnToggleZoomMode(); },
      [&v] { return v.m_bZoomMode != 0; });
  Add(
      view, "Distance and angle", When::Results, [&v] { v.OnToggleDistanceMode(); },
      [&v] { return v.m_bDistanceMode != 0; });
  view->addSeparator();
  // The point counts are the view's, after a calculation or a reload.
  Add(view, "Run &Data && Statistics", When::Run, [this] {
    CQvEchoR5Doc& doc = GetDocument();
    CQVRadarDataDlg dlg(&doc, &doc.GetRunData(), doc.GetRunFileName(),
                        GetView().GetDriver().GetPointCounts(), Window());
    dlg.DoModal();
  });
  // Ceilings come from the run's result grids; the layout chosen is kept for next time.
  Add(view, "&Turbine Ceilings...", When::Results, [this] {
    CQvEchoR5Doc& doc = GetDocument();
    CTurbineListDlg dlg(&doc, &doc.GetRunData(), doc.GetRunFileName(),
                        &GetView().GetDriver().GetCalc(), &doc.GetProject(), Window());
    // The layout goes in before the dialog opens and is read back after it closes, so the next
    // listing from this frame starts with the last one's choice.
    dlg.SetLayoutPath(m_strTurbineLayout);
    dlg.DoModal();
    m_strTurbineLayout = dlg.GetLayoutPath();
  });

  QMenu* run = f.Menu("&Run");
  Add(run, "&Calculate Radar Ceilings", When::Run, [&v] { v.OnCalculateRadarCeilings(); });
  // Allowed while busy, since a calculation in progress is just when it is needed; its condition
  // keeps it disabled otherwise.
  Add(
      run, "&Stop Calculation", When::Calculating, [&v] { v.OnStopCalculation(); }, {}, true);

  QMenu* options = f.Menu("&Options");
  Add(
      options, "&Active Scroll", When::Always,
      [&v] { v.m_bActiveScroll = v.m_bActiveScroll ? 0 : 1; },
      [&v] { return v.m_bActiveScroll != 0; });
  Add(options, "Colo&urs", When::Always, [&v] { v.OnColours(); });
  Add(options, "&Open background map...", When::Run, [&v] { v.OnOpenBackgroundMap(); });
  Add(options, "&Close background map", When::Background, [&v] { v.OnCloseBackgroundMap(); });
  Add(options, "Convert map to grey scale", When::BackgroundInColour,
      [&v] { v.OnConvertToGrey(); });
  Add(options, "Revert to colour", When::BackgroundInGrey, [&v] { v.OnRevertToColour(); });

  QMenu* help = f.Menu("&Help");
  f.AddCommand(help, "&Help Topics", [this] { m_app.WinHelp(); });
  f.AddCommand(help, "&About Quorvane Radar...", [this] { m_app.OnAppAbout(); });
  // State can change without a menu command, for instance when a calculation ends, so each listed
  // menu is refreshed as it opens. Help is left out because its commands have no condition.
  for (QMenu* m : {file, edit, view, run, options})
    QObject::connect(m, &QMenu::aboutToShow, Window(), [this] { UpdateCommandUI(); });
  UpdateCommandUI();
}

// Results need both an open run and results on show, while the background map counts on its own.
// With a map loaded but no run open, the zoom commands and "Close background map" are enabled, and
// "Radar Map" and Save are not.
void CQvEchoFrame::UpdateCommandUI() {
  const bool open = GetDocument().IsRunOpen();
  const CQvEchoView& v = GetView();
  const bool results = open && v.AreResultsShown();
  const bool background = v.m_bBackgroundLoaded != 0;
  for (const Command& c : m_commands) {
    bool enabled = true;
    switch (c.when) {
      case When::Always:
        break;
      case When::Run:
        enabled = open;
        break;
      case When::Results:
        enabled = results;
        break;
      case When::RunOrBackground:
        enabled = open || background;
        break;
      case When::Background:
        enabled = background;
        break;
      case When::Calculating:
        enabled = open && v.IsCalculating();
        break;
    }
    c.action->setEnabled(enabled);
    // Set for disabled commands as well, so a toggle shows the real state. Qt flips a checkable
    // action when it is triggered; this puts the mark back if the view did not take the change.
    if (c.checked) c.action->setChecked(c.checked());
  }
}

// New, Close and the save commands end here, so a change of document also refreshes the enabling.
void CQvEchoFrame::UpdateTitle() {
  CQvToolFrame::UpdateTitle();
  UpdateCommandUI();
}
