/*
 * Builds the 3D program's main window around its document and view: menus, toolbar, command
 * states, closing and full screen. Menu handlers mostly run through wrappers that refuse while the
 * program is busy and afterwards refresh the title and command states. UpdateCommandUI is where
 * those states are settled, from whether a run is loaded, whether a path is playing and the full
 * screen flag; it runs after commands and again when idle. Closing and full screen share state,
 * since a close first leaves full screen and the saved bar states decide what comes back.
 */
#include "scene3d/ui/qvsceneframe.h"

#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "scene3d/ui/objectdialogs.h"
#include "scene3d/ui/cosginterface.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/viewcommands.h"
#include "scene3d/ui/qvsceneapp.h"
#include "scene3d/ui/scenebars.h"
#include "scene3d/ui/qvscener5doc.h"
#include "scene3d/ui/qvsceneview.h"
#include "toolbase/ui/toolicons.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolBar>

#include <cerrno>
#include <cstring>

// Called for the base class's constructor argument, before the frame's own members exist, so it
// must not read any of them.
CQvToolFrame::Options CQvSceneFrame::SceneOptions() {
  Options o;
  o.caption = "Quorvane 3D";
  o.indicators = {"CAP", "NUM", "SCRL"};
  o.programNameFirst = true;
  o.quickTourPlacement = true;
  return o;
}

// The ids are those the menu commands carry, for example 57600 for New and 57603 for Save, so an
// id changed in AddCommands has to change here too.
const std::vector<int>& CQvSceneFrame::ToolBarCommands() {
  static const std::vector<int> commands = {57600, 57601, 57603, 0,     32845, 0,     32842,
                                            32843, 32844, 32928, 0,     32935, 0,     57667};
  return commands;
}

namespace {

// The view tools' button pictures (the zoom and fit pictures the tools share).
QIcon ToolIcon(int id) {
  // An id without a case draws nothing, so a view tool added to the constructor's icon list needs
  // its case here as well.
  return DrawnToolIcon([id](QPainter& p, const QColor&, bool) {
    switch (id) {
      case 32842:  // zoom: a magnifier
        DrawMagnifierPicture(p);
        break;
      case 32843:  // fit: a frame with its corners pointed out
        DrawFramedCornersPicture(p);
        break;
      case 32844: {  // distance and angle: a measured line and its angle
        p.drawLine(QPointF(4, 40), QPointF(44, 10));
        p.drawLine(QPointF(4, 40), QPointF(44, 40));
        QPainterPath arc;
        // The circle is centred on the corner where the two lines meet, (4, 40), with radius 16.
        // The sloping line rises 30 over 40, which is about 37 degrees, so the arc runs from the
        // level line at 0 up to it.
        arc.arcMoveTo(QRectF(-12, 24, 32, 32), 0);
        arc.arcTo(QRectF(-12, 24, 32, 32), 0, 37);
        p.drawPath(arc);
        break;
      }
      case 32928:  // go to: a target
        p.drawEllipse(QRectF(8, 8, 32, 32));
        p.drawLine(QPointF(24, 2), QPointF(24, 46));
        p.drawLine(QPointF(2, 24), QPointF(46, 24));
        break;
      case 32845:  // full screen: a screen with its corners pushed out
        p.drawRect(QRectF(4, 8, 40, 32));
        p.drawLine(QPointF(18, 19), QPointF(11, 14));
        p.drawLine(QPointF(30, 19), QPointF(37, 14));
        p.drawLine(QPointF(18, 29), QPointF(11, 34));
        p.drawLine(QPointF(30, 29), QPointF(37, 34));
        break;
      case 32935:  // capture: a camera
        p.drawRoundedRect(QRectF(3, 14, 42, 28), 4, 4);
        p.drawRect(QRectF(16, 7, 16, 7));
        p.drawEllipse(QRectF(16, 20, 16, 16));
        break;
      default:
        break;
    }
  });
}

}  // namespace

// The document factory holds the project by reference, so the project must outlive any use of the
// factory.
CQvSceneFrame::CQvSceneFrame(CQvSceneApp& app, CQVProject& project)
    : CQvToolFrame(std::make_unique<plat::DocTemplate>(
                       "Quorvane 3D files (*.qv3)", ".qv3",
                       [&project] { return std::make_unique<CQvSceneR5Doc>(project); },
                       [] { return std::make_unique<CQvSceneView>(); }),
                   SceneOptions()),
      m_app(app) {
  Frame().SetCloseQuery([this] { return QueryClose(); });
  CQvSceneR5Doc& doc = GetDocument();
  // Both callbacks look up their answer when called, so the document sees the current interface
  // and closing state, not those at construction.
  doc.SetSceneAccess([this] { return GetView().GetInterface(); });
  doc.SetClosingQuery([this] { return m_bClosing; });
  doc.SetStartLayout(app.GetLayoutPath());
  // The commands come first because the icon loop below finds its actions by command id.
  AddCommands();
  for (int id : {32842, 32843, 32844, 32845, 32928, 32935})
    if (QAction* a = plat::FindCommandAction(Window(), id)) a->setIcon(ToolIcon(id));
  m_pToolBar = AddSizedToolBar(ToolBarCommands());
  AddBars();
  UpdateTitle();
  UpdateCommandUI();
  // Repeated when idle so that states follow changes no command made, such as a path that stops
  // playing.
  Frame().SetIdleUpdate([this] {
    UpdateCommandUI();
    UpdateBars();
  });
}

CQvSceneFrame::~CQvSceneFrame() = default;

void CQvSceneFrame::ShowFrame(bool quickTour) {
  Show(quickTour);
  // Hidden after Show, so the video bar starts hidden whatever Show did with it.
  if (m_pVideoBar) m_pVideoBar->Bar()->hide();
  UpdateCommandUI();
}

CQvSceneR5Doc& CQvSceneFrame::GetDocument() const {
  // The cast is unchecked; it holds because the constructor's template creates this document
  // class, and the same goes for the view in GetView.
  return *static_cast<CQvSceneR5Doc*>(Document());
}

CQvSceneView& CQvSceneFrame::GetView() const { return *static_cast<CQvSceneView*>(View()); }

void CQvSceneFrame::UpdateCommandUI() {
  const bool loaded = GetDocument().IsRunLoaded();
  for (QAction* a : m_runActions) a->setEnabled(loaded);
  // The camera's values exist only with a run's scene.
  // Full screen keeps its bars hidden; leaving it shows those that were shown.
  if (!m_bFullScreen && m_pViewBar && m_pViewBar->Bar()->isVisibleTo(Window()) != (loaded && !m_bViewBarHidden))
    m_pViewBar->Bar()->setVisible(loaded && !m_bViewBarHidden);
  // The check mark reads the bar itself, not the user's choice, so it is off without a run even if
  // the user never hid the bar.
  if (m_pViewBarCommand && m_pViewBar) m_pViewBarCommand->setChecked(m_pViewBar->Bar()->isVisibleTo(Window()));
  if (m_pVideoBarCommand && m_pVideoBar) m_pVideoBarCommand->setChecked(m_pVideoBar->Bar()->isVisibleTo(Window()));
  if (m_pFullScreen) {
    const bool playing = GetDocument().GetAnimationData().GetPlayer() != nullptr;
    // Stays enabled in full screen whatever else holds, or a path playing there would leave no
    // command to get out.
    m_pFullScreen->setEnabled(m_bFullScreen || (loaded && !playing));
    m_pFullScreen->setChecked(m_bFullScreen);
  }
  // Tree group files stand apart from the run.
  if (m_pTreeGroups) m_pTreeGroups->setEnabled(true);
  if (m_pPrintSetup) m_pPrintSetup->setEnabled(false);
  UpdateViewCommandUI();
}

// Returning false keeps the window open. The busy test comes first so that a refused close changes
// nothing.
bool CQvSceneFrame::QueryClose() {
  if (plat::RefuseWhileBusy()) return false;
  // The placement kept is the window's own, not the screen's.
  if (m_bFullScreen) ToggleFullScreen();
  // Set before OnFileClose because the document asks for it through its closing query; taken back
  // when the document refuses, since the window then lives on.
  m_bClosing = true;
  if (GetDocument().IsRunLoaded() && !GetDocument().OnFileClose()) {
    m_bClosing = false;
    return false;
  }
  return true;
}

std::string CQvSceneFrame::TerrainDatabaseProgram() {
  return plat::FindProgramFile(GetGlobalVars().GetFolder("QVExe"), "QvReliefR5");
}

bool CQvSceneFrame::StartTerrainDatabase() {
  std::string program = TerrainDatabaseProgram();
  // An empty result means the program was not found; the expected path is then tried so that the
  // failure message can name it.
  if (program.empty()) program = plat::JoinPath(GetGlobalVars().GetFolder("QVExe"), "QvReliefR5");
  // Nothing of the process is kept: it finds the 3D program through its document.
  plat::Process process;
  if (process.Start({program})) return true;
  // Read at once, since building the message could overwrite errno.
  const int err = errno;
  plat::MessageBox("The program could not be started:\n\n" + program + "\n\n" + std::strerror(err),
                   "Quorvane 3D", plat::Buttons::Ok, plat::Icon::Exclamation);
  return false;
}

void CQvSceneFrame::AddCommands() {
  plat::FrameWindow& f = Frame();
  // Used as the outer wrapper, as in guarded(after(...)), so a busy program skips both the handler
  // and the refresh.
  auto guarded = [](std::function<void()> handler) {
    return [handler = std::move(handler)] {
      if (!plat::RefuseWhileBusy()) handler();
    };
  };
  auto after = [this](std::function<void()> handler) {
    return [this, handler = std::move(handler)] {
      handler();
      UpdateTitle();
      UpdateCommandUI();
    };
  };
  // For commands that need a loaded run: being in m_runActions is what makes UpdateCommandUI
  // enable and disable them. The command helper below only sets the id.
  auto run = [this](QAction* a, int id) {
    plat::SetCommandId(a, id);
    m_runActions.push_back(a);
    return a;
  };
  auto command = [](QAction* a, int id) {
    plat::SetCommandId(a, id);
    return a;
  };
  QMenu* file = f.Menu("&File");
  command(f.AddCommand(file, "&New\tCtrl+N", guarded(after([this] { GetDocument().OnNewDocument(); }))), 57600)
      ->setShortcut(QKeySequence::New);
  command(f.AddCommand(file, "&Open...\tCtrl+O", guarded(after([this] { m_app.OnFileOpen(); }))), 57601)
      ->setShortcut(QKeySequence::Open);
  run(f.AddCommand(file, "&Close", guarded(after([this] { GetDocument().OnFileClose(); }))), 57602);
  run(f.AddCommand(file, "&Save\tCtrl+S", guarded(after([this] {
                     CQvSceneR5Doc& doc = GetDocument();
                     doc.OnSaveDocument(doc.GetPathName());
                   }))),
      57603)
      ->setShortcut(QKeySequence::Save);
  run(f.AddCommand(file, "Save &As...", guarded(after([this] { GetDocument().OnFileSaveAs(); }))), 57604);
  run(f.AddCommand(file, "File &Information...", guarded(after([this] { GetDocument().OnFileInformation(); }))),
      idFileInformation);
  file->addSeparator();
  // The view's print commands are never enabled, Print Setup among them.
  m_pPrintSetup = command(f.AddCommand(file, "Print Set&up...", guarded([this] { m_app.OnFilePrintSetup(); })), 57606);
  m_pPrintSetup->setEnabled(false);
  file->addSeparator();
  // Not guarded here, because closing the window goes through QueryClose, which makes the busy
  // test itself.
  command(f.AddCommand(file, "E&xit", [this] { Window()->close(); }), 57665);
  QMenu* edit = f.Menu("&Edit");
  run(f.AddCommand(edit, "&Run Data...", guarded(after([this] { GetDocument().EditRunData(); }))), idRunData);
  AddAnimationCommands(file);
  AddViewCommands();
  m_pViewBarCommand = command(f.AddCommand(f.Menu("&View"), "View&bar", [this] { ToggleViewBar(); }), idViewBar);
  m_pViewBarCommand->setCheckable(true);
  m_pVideoBarCommand = command(f.AddCommand(f.Menu("&View"), "V&ideobar", [this] { ToggleVideoBar(); }), idVideoBar);
  m_pVideoBarCommand->setCheckable(true);
  m_pFullScreen = command(f.AddCommand(f.Menu("&View"), "&Full Screen", guarded([this] { ToggleFullScreen(); })),
                          idFullScreen);
  m_pFullScreen->setCheckable(true);
  // Reachable while the menu bar is hidden in full screen.
  Window()->addAction(m_pFullScreen);
  AddEditCommands(edit);
  QMenu* tools = f.Menu("&Tools");
  // Offered where the installation has the terrain-database program, as the designer's
  // Tools menu offers only the tools it finds.
  if (!TerrainDatabaseProgram().empty())
    command(f.AddCommand(tools, "&Terrain Database...", guarded([this] { StartTerrainDatabase(); })),
            idTerrainDatabase);
  m_pTreeGroups = command(f.AddCommand(tools, "Tree &Group Manager...", guarded([this] {
                                   TreeGroupDlg dialog(Window());
                                   dialog.DoModal();
                                 })), idTreeGroupManager);
  QMenu* help = f.Menu("&Help");
  command(f.AddCommand(help, "&Help Topics", [this] { m_app.WinHelp(); }), 57667);
  command(f.AddCommand(help, "&About Quorvane 3D...", [this] { m_app.OnAppAbout(); }), 57664);
}

void CQvSceneFrame::ToggleViewBar() {
  // Kept as the user's choice: the bar otherwise follows whether a run is loaded.
  if (m_pViewBar) m_bViewBarHidden = m_pViewBar->Bar()->isVisibleTo(Window());
  UpdateCommandUI();
}

void CQvSceneFrame::ToggleVideoBar() {
  if (!m_pVideoBar || GetDocument().GetAnimationData().GetPlayer() != nullptr) {
    // A click has already flipped the checkable action, so even a refused toggle must set the
    // check mark back to the bar's real state.
    UpdateCommandUI();
    return;
  }
  QToolBar* bar = m_pVideoBar->Bar();
  bar->setVisible(!bar->isVisibleTo(Window()));
  UpdateCommandUI();
}

// The rectangle is left, top, right, bottom, with right and bottom exclusive. A pointer inside
// stays; otherwise it goes to the middle, a quarter of the way down: for {100, 100, 500, 500} that
// is (300, 200).
std::array<int, 2> CQvSceneFrame::PointerAfterFullScreen(const std::array<int, 4>& r, int x, int y) {
  if (x >= r[0] && x < r[2] && y >= r[1] && y < r[3]) return {x, y};
  return {(r[0] + r[2]) / 2, (3 * r[1] + r[3]) / 4};
}

// False comes only from a refused entry, before anything has changed; leaving always succeeds,
// which QueryClose relies on.
bool CQvSceneFrame::ToggleFullScreen() {
  QMainWindow* w = Window();
  COSGInterface* osg = GetView().GetOSGInterface();
  GUIState* gui = osg ? osg->GetGUIState() : nullptr;
  QStatusBar* status = w->statusBar();
  QWidget* menu = w->menuWidget();
  QToolBar* bars[3] = {m_pToolBar, m_pViewBar ? m_pViewBar->Bar() : nullptr,
                       m_pVideoBar ? m_pVideoBar->Bar() : nullptr};
  // Runs parallel to bars, so one index pairs a bar with its saved state; a bar may be null.
  bool* shown[3] = {&m_saved.toolBar, &m_saved.viewBar, &m_saved.videoBar};
  QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  QPoint pointer;
  if (!m_bFullScreen) {
    // A playing path may go full screen (the view's click, Esc); a recording keeps its window.
    if (!GetDocument().IsRunLoaded() || GetView().IsRecording()) return false;
    // While this is set UpdateCommandUI leaves the view bar alone; without it the call at the end
    // would show the bar again.
    m_bFullScreen = true;
    if (screen) QCursor::setPos(screen, screen->geometry().topLeft());
    pointer = screen ? screen->geometry().topLeft() : QCursor::pos();
    m_saved.control = gui && gui->m_bShowControl;
    if (m_saved.control) viewcmd::Toggle(viewcmd::idControl, *gui);
    for (int i = 0; i < 3; ++i) {
      *shown[i] = bars[i] && bars[i]->isVisibleTo(w);
      if (bars[i]) bars[i]->hide();
    }
    m_saved.statusBar = status && status->isVisibleTo(w);
    m_saved.menuBar = menu && menu->isVisibleTo(w);
    if (status) status->hide();
    // The menu lies off the screen there, as the caption does.
    if (menu) menu->hide();
    m_saved.maximised = w->isMaximized();
    // For a maximised window the normal rectangle is kept, so that un-maximising after full screen
    // still returns to the user's size.
    const QRect normal = m_saved.maximised && w->normalGeometry().isValid() ? w->normalGeometry() : w->geometry();
    m_saved.left = normal.x();
    m_saved.top = normal.y();
    m_saved.width = normal.width();
    m_saved.height = normal.height();
    w->showFullScreen();
  } else {
    m_bFullScreen = false;
    for (int i = 0; i < 3; ++i)
      if (bars[i] && *shown[i]) bars[i]->show();
    if (status && m_saved.statusBar) status->show();
    if (menu && m_saved.menuBar) menu->show();
    // Toggle only flips, so it is called just when the present state differs from the saved one,
    // which also covers a change made during full screen.
    if (gui && gui->m_bShowControl != m_saved.control) viewcmd::Toggle(viewcmd::idControl, *gui);
    w->showNormal();
    // The normal rectangle is set before maximising, so the window has it to return to later.
    w->setGeometry(m_saved.left, m_saved.top, m_saved.width, m_saved.height);
    if (m_saved.maximised) w->showMaximized();
    const QRect r = w->frameGeometry();
    const QPoint at = QCursor::pos(screen);
    // Left plus width gives the exclusive edge the function expects; QRect's right() would be one
    // less.
    const std::array<int, 2> to =
        PointerAfterFullScreen({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}, at.x(), at.y());
    if (screen && (to[0] != at.x() || to[1] != at.y())) QCursor::setPos(screen, to[0], to[1]);
    pointer = QPoint(to[0], to[1]);
  }
  // Drawn at the new size when the window next paints; the mouse move at the pointer,
  // once the new size is laid out, starts the view's loop there at once.
  GetView().Invalidate();
  // The window is the timer's context, so the call is dropped if the window is destroyed first.
  QTimer::singleShot(0, w, [this, pointer] { GetView().PointerMovedTo(pointer.x(), pointer.y()); });
  UpdateCommandUI();
  return true;
}
