/*
 * Builds the grid viewer's window, ties the document to its view through callbacks, and exports
 * contours of the plane on show. Commands go into one list of id and action pairs, which the
 * toolbar, the icons and the enabling code search later, so the menus have to be built before the
 * toolbar and both before the first UpdateCommandUI. Most handlers change the document or view and
 * then refresh the commands or title from their state. An export gathers a job from the view, lets
 * the user edit it in a dialog, fetches the rows again and writes the file.
 */
#include "gridviewer/ui/qvmeshframe.h"

#include "datadocs/project/qvproject.h"
#include "foundation/images/maplist.h"
#include "gridviewer/contourexport.h"
#include "gridviewer/ui/qvconexportdlg.h"
#include "gridviewer/ui/qvgridpropdlg.h"
#include "gridviewer/ui/qvmeshapp.h"
#include "gridviewer/ui/qvmeshgridview.h"
#include "gridviewer/ui/qvmeshr5doc.h"
#include "mapview/ui/rulerbar.h"
#include "platform/messagebox.h"
#include "platform/ui/frame/docview.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "terrain/levels/contourcontrol.h"

#include <QAction>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QString>
#include <QToolBar>

namespace {

CQvToolFrame::Options MeshOptions() {
  // Two panes besides the message pane make indexes 0 to 2, the three texts the view sends to its
  // status sink.
  CQvToolFrame::Options o;
  o.caption = "Grid Viewer";
  o.paneCount = 2;  // with the message pane: scale, value, position
  return o;
}

}  // namespace

// The template's two factories decide the concrete document and view types, and the casts in
// GetDocument and GetView rely on that. A change of type here needs the same change there.
CQvMeshFrame::CQvMeshFrame(CQvMeshApp& app)
    : CQvToolFrame(std::make_unique<plat::DocTemplate>(
                       "Grid files (*.gth)", ".gth",
                       [] { return std::make_unique<CQvMeshR5Doc>(); },
                       [] { return std::make_unique<CQvMeshGridView>(); }),
                   MeshOptions()),
      m_app(app) {
  GetDocument().SetView(&GetView());
  GetView().SetMeshDocument(&GetDocument());
  // The view gets a function, not a pointer, so the project is looked up at the time of the call;
  // without a project the answer is null.
  GetView().SetProjectMapGroups([this]() -> const CQvMeshGridView::MapGroups* {
    return m_app.HasProject() ? &m_app.GetProject().m_mapGroups : nullptr;
  });
  GetView().SetStatusSink(
      [this](int pane, const std::string& text) { Frame().SetPaneText(pane, text); });
  GetView().SetStateSink([this] { UpdateCommandUI(); });
  // Refuses to close while digitising is in progress, so the user has to end it through the
  // right-button menu first.
  Frame().SetCloseQuery([this] {
    if (!GetView().m_bDigitising) return true;
    plat::MessageBox("Click the right button and select exit to finish digitising");
    return false;
  });
  // The order matters: AddToolBars looks up Open and Save, which AddCommands registers,
  // DecorateToolBar looks up commands from both, and UpdateCommandUI uses the looked-up actions
  // without a null test.
  AddCommands();
  AddToolBars();
  DecorateToolBar();
  ApplyStatusWidths();
  UpdateCommandUI();
  UpdateTitle();
}

// The header and footer printer is a static setting of CMapView whose lambda captured this frame.
// Left in place, it would call into a destroyed frame at the next print.
CQvMeshFrame::~CQvMeshFrame() {
  CMapView::SetHeaderFooterPrinter(nullptr);  // it prints through this program's sheet
}

CQvMeshR5Doc& CQvMeshFrame::GetDocument() const {
  return *static_cast<CQvMeshR5Doc*>(Document());
}

CQvMeshGridView& CQvMeshFrame::GetView() const {
  return *static_cast<CQvMeshGridView*>(View());
}

// Returns the action it was given, so that a caller can chain setShortcut or setCheckable. Ids are
// not checked for duplicates; Command would find only the first one registered.
QAction* CQvMeshFrame::Register(int id, QAction* action) {
  plat::SetCommandId(action, id);
  m_commands.emplace_back(id, action);
  return action;
}

// A linear search that gives null for an id never registered. The update methods use the result
// directly, so an id they mention has to be registered first.
QAction* CQvMeshFrame::Command(int id) const {
  for (const auto& [i, a] : m_commands)
    if (i == id) return a;
  return nullptr;
}

void CQvMeshFrame::AddCommands() {
  plat::FrameWindow& f = Frame();
  QMenu* file = f.Menu("&File");
  Register(ID_FILE_NEW, f.AddCommand(file, "&New...\tCtrl+N", [this] {
             GetDocument().OnFileNew();
             UpdateCommandUI();
             UpdateTitle();
           }))->setShortcut(QKeySequence::New);
  Register(ID_FILE_OPEN, f.AddCommand(file, "&Open...\tCtrl+O", [this] {
             m_app.OnFileOpen();
             UpdateTitle();
           }))->setShortcut(QKeySequence::Open);
  // Close has no command id, so Command cannot find it; it is enabled and disabled only through
  // m_gridActions.
  m_gridActions.push_back(f.AddCommand(file, "&Close", [this] {
    // A false result from SaveModified leaves the grid open and untouched.
    if (!GetDocument().SaveModified()) return;
    GetDocument().CloseGrid();
    // Only when the document does not go on to show its map alone is the view started again here,
    // now with no grid.
    if (!GetDocument().ShowMapAlone()) GetView().OnInitialUpdate();
    UpdateTitle();
  }));
  // Save is kept in its own member and out of m_gridActions, because its enabling depends on
  // CanSave and not just on an open grid.
  m_pSave = Register(ID_FILE_SAVE, f.AddCommand(file, "&Save... \tCtrl+S", [this] {
    CQvMeshR5Doc& doc = GetDocument();
    doc.OnSaveDocument(doc.GetPathName());
    UpdateTitle();
  }));
  m_pSave->setShortcut(QKeySequence::Save);
  m_gridActions.push_back(Register(ID_FILE_SAVE_AS, f.AddCommand(file, "Save &As...", [this] {
                                     GetDocument().OnFileSaveAs();
                                     UpdateTitle();
                                   })));
  m_gridActions.push_back(Register(
      ID_FILE_EXPORT_CONTOURS,
      f.AddCommand(file, "Export Contour File...", [this] { OnFileExportContours(); })));
  file->addSeparator();
  m_gridActions.push_back(Register(
      ID_FILE_INFO, f.AddCommand(file, "File Information...", [this] { OnFileInformation(); })));
  file->addSeparator();
  AddPrintCommands(file);
  file->addSeparator();
  f.AddCommand(file, "Page Set&up...", [this] { m_app.OnFilePageSetup(); });
  file->addSeparator();
  plat::SetCommandId(f.AddCommand(file, "E&xit", [this] { Window()->close(); }), 57665);

  QMenu* edit = f.Menu("&Edit");
  Register(ID_HEIGHT_MODIFICATION,
           f.AddCommand(edit, "&Height Modification from File...", [this] {
             GetDocument().OnHeightModification();
             UpdateCommandUI();
             UpdateTitle();
           }));
  Register(ID_FILL_MISSING, f.AddCommand(edit, "&Fill Grid Files that have Missing Data...",
                                         [this] { GetDocument().OnFillMissing(); }));

  QMenu* view = f.Menu("&View");
  QAction* scales = Register(ID_VIEW_MAPSCALES, f.AddCommand(view, "&Map Scales", [this] {
                               // Both rulers are switched together, so the state of one can stand
                               // for both when the menu item is ticked.
                               for (CRulerBar* r : {m_pHorzRuler, m_pVertRuler})
                                 if (r) r->ToggleVisible();
                               UpdateCommandUI();
                             }));
  scales->setCheckable(true);
  AddDisplayCommands(view);

  QMenu* help = f.Menu("&Help");
  plat::SetCommandId(f.AddCommand(help, "&Help Topics", [this] { m_app.WinHelp(); }), 57667);
  plat::SetCommandId(f.AddCommand(help, "&About Grid Viewer...", [this] { m_app.OnAppAbout(); }),
                     57664);
  // Refreshing just before a menu drops down catches state that changed without a command, such as
  // by mouse clicks in the view.
  for (QMenu* m : {file, edit, view, f.Menu("&Options")})
    QObject::connect(m, &QMenu::aboutToShow, Window(), [this] { UpdateCommandUI(); });
}

void CQvMeshFrame::AddToolBars() {
  plat::FrameWindow& f = Frame();
  QMainWindow* w = Window();
  m_pToolBar = f.AddToolBar("Toolbar");
  m_pToolBar->setObjectName("Toolbar");
  f.AddToToolBar(m_pToolBar, Command(ID_FILE_OPEN));
  f.AddToToolBar(m_pToolBar, Command(ID_FILE_SAVE));
  m_pToolBar->addSeparator();
  // Buttons show the tip; the longer prompt goes to the status bar.
  auto toggle = [this](int id, const char* prompt, const char* tip,
                       int32_t CQvMeshGridView::*flag) {
    // A null menu makes a command for the toolbar alone. The member pointer picks which view flag
    // the button flips between 0 and 1.
    QAction* a = Register(id, Frame().AddCommand(nullptr, tip, [this, flag] {
      CQvMeshGridView& view = GetView();
      view.*flag = view.*flag ? 0 : 1;
      view.Invalidate();
      UpdateCommandUI();
    }));
    // Qt flips the check mark of a checkable action on a click; UpdateCommandUI then sets it from
    // the view's flag, so the button cannot drift from the real mode.
    a->setCheckable(true);
    a->setStatusTip(QString::fromLatin1(prompt));
    Frame().AddToToolBar(m_pToolBar, a);
    return a;
  };
  toggle(ID_ZOOM_TOOL, "Zoom in or out using the cursor", "Zoom",
         &CQvMeshGridView::m_bZoomMode);
  QAction* digitise = Register(ID_DIGITISE, f.AddCommand(nullptr, "Digitise", [this] {
    GetView().OnDigitise();
    UpdateCommandUI();
  }));
  digitise->setCheckable(true);
  digitise->setStatusTip("Digitise contours from the displayed map");
  f.AddToToolBar(m_pToolBar, digitise);
  toggle(ID_DIGITISED_DATA, "Show or hide the digitised data", "Toggle digitised data",
         &CQvMeshGridView::m_bDigitisedShown);

  const RulerBars rulers = AddRulerBars(w);
  m_pHorzRuler = rulers.horz;
  m_pVertRuler = rulers.vert;
}

void CQvMeshFrame::OnFileInformation() {
  CQvMeshR5Doc& doc = GetDocument();
  // The same condition that enables the command, repeated because this method is public and can be
  // called without the menu.
  if (!doc.IsGridOpen() || doc.File().m_bScratch) return;
  CQVGridPropDlg::EditGridFile(GetView().m_Grid, Window());
}

namespace {

// Lets the window breathe while a long export traces.
class ExportPump final : public ContourOutput {
 public:
  // Traced lines are dropped here, as this object is handed to the export only for its message
  // pump.
  void Polyline(const ContourPoint*, size_t) override {}
  void PumpMessages() override { plat::PumpMessages(); }
};

}  // namespace

bool CQvMeshFrame::MakeExportJob(ContourExportJob& job) {
  CQvMeshGridView& v = GetView();
  // Rows are loaded on demand, and a non-zero result means the load failed. The second test
  // catches a load that reports success but leaves no rows.
  if (!v.HasRows() && v.LoadGridData() != 0) return false;
  if (!v.HasRows()) return false;
  // Starts from an empty job, so a path or title the caller had already put in is lost.
  job = ContourExportJob();
  ContourGrid& g = job.grid;
  g.valueType = v.m_nDataType;
  g.rows = v.GetRows();
  g.nc = v.m_nX;
  g.nr = v.m_nY;
  // The grid's own points: the map region is whole metres and would shift the lines.
  g.x0 = v.m_dX0;
  g.y0 = v.m_dY0;
  g.x1 = v.m_dX1;
  g.y1 = v.m_dY1;
  g.hasNoData = v.m_nNoData != 0 ? 1 : 0;
  g.noData = v.m_Grid.GetRawNoData();
  // A height factor of 0 counts as unset and becomes 1.
  job.valueScale = v.m_dHeightFactor != 0 ? v.m_dHeightFactor : 1.0;
  job.roughness = v.IsRoughness() && v.m_bRoughnessContours;
  job.title = v.m_Grid.GetTitle();
  if (v.m_pContourControl) job.levels = v.m_pContourControl->m_pLineLevels;
  // Without a map region the job keeps its default bounds.
  if (const CMapRegion* r = v.m_pMapRegion) {
    job.west = r->GetXMin();
    job.south = r->GetYMin();
    job.east = r->GetXMax();
    job.north = r->GetYMax();
  }
  return true;
}

bool CQvMeshFrame::RunExport(const ContourExportJob& job) {
  ExportPump pump;
  std::string error;
  bool ok = false;
  {
    // The inner block ends the busy state before a failure message is put up.
    plat::BusyGuard busy;
    ok = ExportContourFile(job, error, &pump);
  }
  if (!ok)
    plat::MessageBox("The contour file was not written.\n" + error, {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
  return ok;
}

void CQvMeshFrame::OnFileExportContours() {
  CQvMeshR5Doc& doc = GetDocument();
  if (!doc.IsGridOpen() || doc.File().m_bScratch || GetView().m_bDigitising) return;
  ContourExportJob job;
  if (!MakeExportJob(job)) return;
  std::vector<EdgeValue> table;
  // Edge values are counted only for roughness; for other grids the table stays empty and the
  // default value below becomes 0.
  if (job.roughness) CountEdgeValues(table, job.grid);
  CQVConExportDlg dlg(&table, job.valueScale, Window());
  dlg.m_bRoughness = job.roughness ? 1 : 0;
  dlg.m_strTitle = job.title;
  if (dlg.DoModal() != plat::IdOk) return;
  job.path = dlg.m_strFileName;
  job.title = dlg.m_strTitle;
  job.outputType = dlg.m_nOutputType;
  job.defaultValue = table.empty() ? 0 : table[0].value;
  // The rows may have been freed while the dialog was up.
  ContourExportJob now;
  // Builds a second job just for its grid. Copying the whole of it would overwrite the path, title
  // and output type chosen in the dialog.
  if (!MakeExportJob(now)) return;
  job.grid = now.grid;
  RunExport(job);
}

void CQvMeshFrame::UpdateCommandUI() {
  CQvMeshR5Doc& doc = GetDocument();
  CQvMeshGridView& v = GetView();
  const bool open = doc.IsGridOpen() && !doc.File().m_bScratch;
  const bool anyOpen = doc.IsGridOpen();  // the scratch grid of a map shown alone counts
  const bool map = v.m_bBackgroundLoaded != 0;
  const bool digitising = v.m_bDigitising != 0;
  // This pass also covers File Information, which the next line sets again so that it stays
  // available while digitising. Swapping the two would disable it there.
  for (QAction* a : m_gridActions) a->setEnabled(open && !digitising);
  Command(ID_FILE_INFO)->setEnabled(open);
  Command(ID_HEIGHT_MODIFICATION)->setEnabled(open);
  Command(ID_FILE_OPEN)->setEnabled(!digitising);
  m_pSave->setEnabled(doc.File().CanSave(doc.IsModified()) && !digitising);

  QAction* zoom = Command(ID_ZOOM_TOOL);
  // The zoom tool and digitising shut each other out: zoom is disabled while digitising, and
  // digitising is disabled while zoom mode is on.
  zoom->setEnabled((anyOpen || map) && !digitising);
  zoom->setChecked(v.m_bZoomMode != 0);
  QAction* digitise = Command(ID_DIGITISE);
  digitise->setEnabled(!v.m_bZoomMode);
  digitise->setChecked(digitising);
  QAction* shown = Command(ID_DIGITISED_DATA);
  shown->setEnabled(anyOpen && v.HasDigitisedData());
  shown->setChecked(v.m_bDigitisedShown != 0);
  if (m_pHorzRuler) Command(ID_VIEW_MAPSCALES)->setChecked(m_pVertRuler->UpdateVisibleCmd());
  UpdateDisplayCommandUI();
  UpdatePrintCommandUI();
}
