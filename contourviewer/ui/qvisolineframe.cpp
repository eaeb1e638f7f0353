/*
 * Builds the viewer's window around a table of commands, each pairing an action with a handler and
 * the conditions for enabling and ticking it. The constructor links document and view, gives the
 * view callbacks for status text and command refreshes, then fills the menus and the toolbar. A
 * command runs its handler on the document, view or application, then refreshes the table and the
 * title. The modes that exclude one another, such as digitising, stepping and re-ordering, are
 * held by the view, and the conditions read them afresh at each refresh.
 */
#include "contourviewer/ui/qvisolineframe.h"

#include "contourviewer/ui/qvisolineapp.h"
#include "contourviewer/ui/qvisoliner5doc.h"
#include "contourviewer/ui/qvisolineview.h"
#include "mapview/ui/rulerbar.h"
#include "platform/messagebox.h"
#include "platform/ui/frame/docview.h"
#include "platform/ui/frame/frame.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QString>
#include <QToolBar>

namespace {

CQvToolFrame::Options IsolineOptions() {
  CQvToolFrame::Options o;
  o.caption = "Contour Viewer";
  o.paneCount = 2;  // with the message pane: scale, level, position
  o.quickTourPlacement = false;
  return o;
}

}  // namespace

CQvIsolineFrame::CQvIsolineFrame(CQvIsolineApp& app)
    : CQvToolFrame(std::make_unique<plat::DocTemplate>(
                       "Contour Viewer", "", [] { return std::make_unique<CQvIsolineR5Doc>(); },
                       [] { return std::make_unique<CQvIsolineView>(); }),
                   IsolineOptions()),
      m_app(app) {
  CQvIsolineView& view = GetView();
  // The link goes both ways: the document reaches the file model through the view, and its save,
  // append and information commands do nothing without one.
  GetDocument().SetView(&view);
  view.SetIsolineDocument(&GetDocument());
  view.m_pPageSetup = app.GetPageSetupSheet();
  view.m_strProjectTitle = app.GetProjectTitle();
  // A callback rather than a stored pointer, so the view learns at each call whether a project is
  // open; null means there is none.
  view.m_projectGroups = [this]() -> const std::vector<smrt::ref_ptr<qvma::MapList>>* {
    return m_app.HasProject() ? &m_app.GetProject().m_mapGroups : nullptr;
  };
  view.SetStatusSink(
      [this](int pane, const std::string& text) { Frame().SetPaneText(pane, text); });
  // Lets the view refresh commands and title itself: the digitising menu runs its commands inside
  // the view, without passing through the wrapper made in Add.
  view.SetCommandSink([this] {
    UpdateCommandUI();
    UpdateTitle();
  });
  // Digitised contours reach a file or the open set only through OnExitDigitising, so closing
  // earlier would lose them. False keeps the window open.
  Frame().SetCloseQuery([this] {
    if (!GetView().m_bDigitising) return true;
    plat::MessageBox("Click the right button and select exit to finish digitising");
    return false;
  });
  // Commands come before the toolbar, which finds its actions by id, and the refresh comes last
  // because the Map Scales conditions read the ruler pointers set in AddToolBars.
  AddCommands();
  AddToolBars();
  UpdateCommandUI();
  UpdateTitle();
}

CQvIsolineFrame::~CQvIsolineFrame() = default;

// The cast holds because the template given to the base class creates exactly this document type;
// the same goes for the view below.
CQvIsolineR5Doc& CQvIsolineFrame::GetDocument() const {
  return *static_cast<CQvIsolineR5Doc*>(Document());
}

CQvIsolineView& CQvIsolineFrame::GetView() const {
  return *static_cast<CQvIsolineView*>(View());
}

// Wraps the handler so that commands and title are refreshed after it. A null menu gives a command
// without a menu entry, and an empty checked makes it untickable. The action is returned so that a
// shortcut can be chained on.
QAction* CQvIsolineFrame::Add(int id, QMenu* menu, const char* text,
                              std::function<void()> handler, std::function<bool()> enabled,
                              std::function<bool()> checked) {
  QAction* a = Frame().AddCommand(menu, text, [this, handler = std::move(handler)] {
    handler();
    UpdateCommandUI();
    UpdateTitle();
  });
  // Tested before the move into m_entries, which leaves checked in an unspecified state.
  if (checked) a->setCheckable(true);
  plat::SetCommandId(a, id);
  m_entries.push_back({id, a, std::move(enabled), std::move(checked)});
  return a;
}

// Finds commands registered through Add. Exit goes straight to the frame, so its id gives null
// here and Run refuses it.
QAction* CQvIsolineFrame::Command(int id) const {
  for (const Entry& e : m_entries)
    if (e.id == id) return e.action;
  return nullptr;
}

bool CQvIsolineFrame::Run(int id) {
  // The enabled state dates from the last refresh, so it is brought up to date before being
  // tested.
  UpdateCommandUI();
  QAction* a = Command(id);
  if (!a || !a->isEnabled()) return false;
  a->trigger();
  return true;
}

// The conditions outlive this function, so they capture the small helper lambdas by value. v and
// doc are captured by reference, since a plain [=] would copy the view or document itself.
void CQvIsolineFrame::AddCommands() {
  plat::FrameWindow& f = Frame();
  CQvIsolineView& v = GetView();
  CQvIsolineR5Doc& doc = GetDocument();
  const auto data = [&v] { return v.m_bHasData != 0; };
  const auto dig = [&v] { return v.m_bDigitising != 0; };
  const auto reorder = [&v] { return v.m_Selection.m_bReorder != 0; };
  const auto stepping = [&v] { return v.m_Selection.m_bStepping != 0; };
  const auto zoom = [&v] { return v.m_bZoomMode != 0; };
  // Separate from data, as a file can be open with no contours in it.
  const auto contours = [&v] { return v.Data().GetCount() > 0; };
  const auto map = [&v] { return v.m_bBackgroundLoaded != 0; };
  const auto fileCommand = [=] { return data() && !dig() && !reorder(); };
  const auto always = [] { return true; };

  QMenu* file = f.Menu("&File");
  Add(ID_FILE_NEW, file, "&New...\tCtrl+N", [this] {
        CQvIsolineR5Doc& d = GetDocument();
        // OnNewDocument drops the contents without asking, so the question must come first.
        if (!d.SaveModified()) return;
        d.OnNewDocument();
        // OnNewDocument returns true even when its dialog is cancelled, so HasData tells whether a
        // file was opened. If one was, the document has already run the view's initial update.
        if (!d.HasData()) GetView().OnInitialUpdate();
      }, [=] { return !dig(); })->setShortcut(QKeySequence::New);
  Add(ID_FILE_OPEN, file, "&Open...\tCtrl+O", [this] { m_app.OnFileOpen(); },
      [=] { return !dig() && !reorder(); })->setShortcut(QKeySequence::Open);
  Add(ID_FILE_CLOSE, file, "&Close", [&doc] { doc.OnFileClose(); }, fileCommand);
  Add(ID_FILE_SAVE, file, "&Save... \tCtrl+S", [&doc] { doc.OnSaveDocument(doc.m_strPath); },
      [=, &doc] { return fileCommand() && doc.IsModified(); })->setShortcut(QKeySequence::Save);
  Add(ID_FILE_SAVE_AS, file, "Save &As...", [&doc] { doc.OnFileSaveAs(); }, fileCommand);
  Add(ID_FILE_APPEND, file, "Append Contour File...", [&doc] { doc.OnFileAppend(); }, fileCommand);
  Add(ID_FILE_INFO, file, "File Information...", [&doc] { doc.OnFileInformation(); },
      [&doc] { return doc.HasData(); });
  file->addSeparator();
  Add(ID_EXPORT_MAP, file, "Export Map...", [&v] { v.OnExportMap(); },
      [=] { return data() && !dig() && !zoom(); });
  file->addSeparator();
  Add(ID_FILE_PRINT, file, "&Print...\tCtrl+P", [&v] {
        v.PreparePageSetup();
        plat::PrintInfo info;
        v.DoPrint(info);
      }, [=] { return data() && !dig(); })->setShortcut(QKeySequence::Print);
  Add(ID_FILE_PRINT_PREVIEW, file, "Print Pre&view", [this, &v] {
        // The rulers would show beside the preview's pages: hidden while it runs.
        const bool shown = m_pHorzRuler && m_pHorzRuler->UpdateVisibleCmd();
        auto toggle = [this] {
          for (CRulerBar* r : {m_pHorzRuler, m_pVertRuler})
            if (r) r->ToggleVisible();
        };
        if (shown) toggle();
        v.m_bRulersHidden = shown ? 1 : 0;
        v.PreparePageSetup();
        v.DoPrintPreview();
        // Tests the view's flag rather than shown, so if the flag is cleared during the preview
        // the rulers are not toggled a second time.
        if (v.m_bRulersHidden) toggle();
        v.m_bRulersHidden = 0;
      }, [=] { return data() && !dig(); });
  Add(ID_FILE_PAGE_SETUP, file, "Page Set&up...", [this] { m_app.OnFilePageSetup(); },
      [=] { return data() && !dig(); });
  file->addSeparator();
  // Added without a condition, so it stays enabled while digitising; the close query then decides
  // whether the window may close.
  plat::SetCommandId(f.AddCommand(file, "E&xit", [this] { Window()->close(); }), 57665);

  QMenu* edit = f.Menu("&Edit");
  Add(ID_MAP_REGION, edit, "Map Region", [&v] { v.OnEditMapRegion(); }, data);
  // Enabled by a selected contour, or throughout digitising even when none is selected.
  Add(ID_EDIT_CLEAR, edit, "Delete the Selected Contour", [&v] { v.OnDeleteSelectedContour(); },
      [=, &v] { return data() && !reorder() && (dig() || v.m_Selection.m_pSelected); })
      ->setShortcut(QKeySequence::Delete);
  Add(ID_DELETE_ALL, edit, "Delete All the Contours", [&v] { v.OnDeleteAllContours(); },
      [=] { return data() && contours() && !reorder() && !dig(); });

  QMenu* view = f.Menu("&View");
  const auto mapOrData = [=] { return data() || map(); };
  QMenu* zoomMenu = view->addMenu("Zoom...");
  // Row order must follow the ids, as row i gets ID_ZOOM_400 + i: row 0 is 32775, and row 7 is
  // 32782, which is ID_ZOOM_FIT and is how the toolbar finds that command.
  const struct {
    const char* text;
    double factor;
  } zooms[] = {{"400%", 4.0}, {"200%", 2.0}, {"133%", 1.333333}, {"100%", 1.0},
               {"67%", 0.666666}, {"40%", 0.4}, {"20%", 0.2}, {"Fit to window", -1.0}};
  for (int i = 0; i < 8; ++i) {
    // Copied for the lambda, because the table is gone when the command runs.
    const double factor = zooms[i].factor;
    Add(ID_ZOOM_400 + i, zoomMenu, zooms[i].text, [&v, factor] { v.SetZoomScale(factor); },
        mapOrData);
  }
  Add(ID_ZOOM_CUSTOM, zoomMenu, "Custom zoom", [&v] { v.ZoomWithDialog(); }, mapOrData);
  QMenu* gridMenu = view->addMenu("Grid...");
  // The index serves as id offset and as grid mode: the fourth entry is mode 3 with id 32788, and
  // is ticked when m_nGridMode is 3.
  const char* grids[] = {"None", "Major grid lines", "Minor grid lines", "Grid lines at kms..."};
  for (int mode = 0; mode < 4; ++mode)
    Add(ID_GRID_NONE + mode, gridMenu, grids[mode], [&v, mode] { v.SetGridMode(mode); },
        mapOrData, [&v, mode] { return v.m_nGridMode == mode; });
  Add(ID_GRID_LABELS, view, "Grid Labels...", [&v] { v.EditGridLabels(); }, mapOrData,
      [&v] { return v.m_nGridLabel != 0; });
  Add(ID_VIEW_CONTOURS, view, "Contours...", [&v] { v.OnViewContours(); }, data);
  Add(ID_VIEW_BACKGROUND, view, "Background Map", [&v] {
        v.m_bShowBackground = v.m_bShowBackground ? 0 : 1;
        v.Invalidate();
      }, map, [&v] { return v.m_bShowBackground != 0; });
  // Both rulers show or hide together; the tick follows the horizontal one.
  Add(ID_VIEW_MAPSCALES, view, "&Map Scales", [this] {
        for (CRulerBar* r : {m_pHorzRuler, m_pVertRuler})
          if (r) r->ToggleVisible();
      }, [this] { return m_pVertRuler != nullptr; },
      [this] { return m_pHorzRuler && m_pHorzRuler->UpdateVisibleCmd(); });

  QMenu* options = f.Menu("&Options");
  Add(ID_REORDER, options, "Re-order Contours", [&v] { v.OnReorderContours(); },
      [=] { return data() && contours() && !stepping() && !dig() && !zoom(); }, reorder);
  Add(ID_STEP, options, "Step Through Contours", [&v] { v.OnStepThroughContours(); },
      [=] { return data() && contours() && !reorder() && !dig(); }, stepping);
  const auto back = [=, &v] { return data() && stepping() && v.m_Selection.CanStepBack(); };
  const auto forward = [=, &v] { return data() && stepping() && v.m_Selection.CanStepForward(); };
  Add(ID_FIRST, options, "First Contour", [&v] { v.OnFirstContour(); }, back);
  Add(ID_PREVIOUS, options, "Previous Contour", [&v] { v.OnPreviousContour(); }, back);
  Add(ID_NEXT, options, "Next Contour", [&v] { v.OnNextContour(); }, forward);
  Add(ID_LAST, options, "Last Contour", [&v] { v.OnLastContour(); }, forward);
  options->addSeparator();
  Add(ID_COLOURS, options, "Colours", [&v] { v.OnColours(); }, [=] { return !dig(); });
  Add(ID_OPEN_MAP, options, "Open background map", [&v] { v.OnOpenBackgroundMap(); },
      [=] { return !dig(); });
  Add(ID_CLOSE_MAP, options, "Close background map", [&v] { v.OnCloseBackgroundMap(); },
      [=] { return map() && !dig(); });
  Add(ID_ACTIVE_SCROLL, options, "Active Scroll",
      [&v] { v.m_bActiveScroll = v.m_bActiveScroll ? 0 : 1; }, always,
      [&v] { return v.m_bActiveScroll != 0; });
  options->addSeparator();
  // A background map alone is enough, since a new file can be digitised over it. The command stays
  // enabled while digitising, when OnDigitise just explains how to finish.
  Add(ID_DIGITISE, options, "Digitise contours...", [&v] { v.OnDigitise(); },
      [=] { return mapOrData() && !stepping() && !reorder() && !zoom(); });
  Add(ID_INTERSECTIONS, options, "Check for Intersections", [&v] { v.OnCheckIntersections(); },
      [=] { return data() && !stepping() && !reorder() && !zoom(); });
  // Has no menu and is reached from the toolbar. Zoom mode and digitising exclude each other: this
  // is disabled while digitising, and Digitise is disabled in zoom mode.
  Add(ID_ZOOM_TOOL, nullptr, "Zoom", [&v] {
        v.m_bZoomMode = v.m_bZoomMode ? 0 : 1;
        v.Invalidate();
      }, [=] { return mapOrData() && !dig(); }, zoom);

  QMenu* help = f.Menu("&Help");
  Add(ID_HELP_FINDER, help, "&Help Topics", [this] { m_app.WinHelp(); }, always);
  Add(ID_APP_ABOUT, help, "&About Contour Viewer...", [this] { m_app.OnAppAbout(); }, always);
  // Conditions can change without a command having run, so they are read again as a menu opens.
  // Help is left out because its commands are enabled at all times.
  for (QMenu* m : {file, edit, view, options})
    QObject::connect(m, &QMenu::aboutToShow, Window(), [this] { UpdateCommandUI(); });
}

void CQvIsolineFrame::AddToolBars() {
  plat::FrameWindow& f = Frame();
  QMainWindow* w = Window();
  m_pToolBar = f.AddToolBar("Toolbar");
  m_pToolBar->setObjectName("Toolbar");
  // Each row is one toolbar group, filled up with zeros that the inner loop skips. An id listed
  // here must have been registered in AddCommands.
  const int groups[][5] = {{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT, 0},
                           {ID_VIEW_CONTOURS, ID_ZOOM_TOOL, ID_ZOOM_FIT, 0, 0},
                           {ID_EDIT_CLEAR, 0, 0, 0, 0},
                           {ID_STEP, ID_FIRST, ID_PREVIOUS, ID_NEXT, ID_LAST},
                           {ID_HELP_FINDER, 0, 0, 0, 0}};
  // Keeps a separator from standing before the first group, so five groups get four separators.
  bool first = true;
  for (const auto& group : groups) {
    if (!first) m_pToolBar->addSeparator();
    first = false;
    for (int id : group)
      if (id) f.AddToToolBar(m_pToolBar, Command(id));
  }
  const RulerBars rulers = AddRulerBars(w);
  m_pHorzRuler = rulers.horz;
  m_pVertRuler = rulers.vert;
}

// Calls enabled unguarded, and an empty std::function would throw, so every Add must supply one;
// checked may be empty.
void CQvIsolineFrame::UpdateCommandUI() {
  for (const Entry& e : m_entries) {
    e.action->setEnabled(e.enabled());
    if (e.checked) e.action->setChecked(e.checked());
  }
}
