/*
 * Wires the optimisation program's document, view and designer link together inside one frame. The
 * base frame makes the document and view from the template; the constructor then gives both the
 * callbacks through which they open dialogs, show progress and reach the application, so neither
 * needs to know the frame. AddCommands records the actions by id, and UpdateCommandUI, run at idle
 * time as well, looks them up there to enable them by the run's state. Closing goes through
 * QueryClose, which refuses during a calculation.
 */
#include "optimisation/ui/qvplaceframe.h"

#include "datadocs/project/qvproject.h"
#include "designer/ui/dialogs/qvlaynewdialog.h"
#include "designer/rundata/qvoptimdata.h"
#include "foundation/automation/docautomationserver.h"
#include "optimisation/ui/qvplaceapp.h"
#include "optimisation/ui/qvplacedialogs.h"
#include "optimisation/ui/qvoptimdatadlg.h"
#include "optimisation/ui/qvoptimsheet.h"
#include "optimisation/ui/qvplaceoptimtypedlg.h"
#include "optimisation/ui/qvplacer5doc.h"
#include "optimisation/ui/qvplaceview.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "toolbase/ui/qvrunnewfiledialog.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>

namespace {

// Takes a change the designer announced whenever the window becomes active.
class ActivationWatch : public QObject {
 public:
  // Parented to the watched window, so Qt deletes the filter together with it and no one else
  // needs to hold it.
  ActivationWatch(QObject* window, std::function<void()> activated)
      : QObject(window), activated_(std::move(activated)) {
    window->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::WindowActivate) activated_();
    // False passes the event on, so the window still handles its own activation.
    return false;
  }

 private:
  std::function<void()> activated_;
};

// Called while the base class is still being constructed, so the frame pointer may only be stored
// here. The close query uses it later, when the frame is complete.
CQvToolFrame::Options PlaceOptions(CQvPlaceFrame* frame) {
  CQvToolFrame::Options o;
  o.caption = "Optimisation";
  o.indicators = {"CAP", "NUM", "SCRL"};
  o.programNameFirst = true;
  o.quickTourPlacement = true;
  o.closeQuery = [frame] { return frame->QueryClose(); };
  return o;
}

}  // namespace

// The non-zero entries are command ids; 32786, 32788 and 57667, for instance, are the ones
// AddCommands gives to optimising, stopping and the help topics.
const std::vector<int>& CQvPlaceFrame::ToolBarCommands() {
  static const std::vector<int> commands = {57600, 57601, 57603, 0, 57607, 0, 32786, 32788, 0, 57667};
  return commands;
}

// The template's factories fix the concrete document and view types that GetDocument and GetView
// cast to. The project is captured by reference and must outlive the frame.
CQvPlaceFrame::CQvPlaceFrame(CQvPlaceApp& app, CQVProject& project)
    : CQvRunFrame(std::make_unique<plat::DocTemplate>(
                       "Optimisation Files (*.qvo)", ".QVO",
                       [&project] { return std::make_unique<CQvPlaceR5Doc>(project); },
                       [] { return std::make_unique<CQvPlaceView>(); }),
                   PlaceOptions(this)),
      m_app(app) {
  CQvPlaceR5Doc& doc = GetDocument();
  CQvPlaceView& view = GetView();
  doc.SetNewDialog(std::make_unique<CQvRunNewFileDialog>(kPlaceRunFiles, Window()));
  doc.SetDesignerFiles(app.GetWindDistPath(), app.GetLayoutPath());
  // The document tells the designer of its closing from its destructor, after the frame is gone.
  doc.SetNotify([&app](int32_t code) { app.NotifyDesigner(code); });
  doc.SetRefreshProject([this] { m_app.RefreshProjectAndSaveLayout(); });
  doc.SetViewReset([this] { GetView().ResetDisplay(); });
  // The sheet is made afresh for each edit and works on the run it is handed; its result goes
  // straight back to the document.
  doc.SetSheet([this](CQVOptimData& run) {
    COptimSheet sheet(&GetDocument().GetProject(), &run, Window());
    return sheet.Edit();
  });
  plat::FrameWindow& f = Frame();
  // The three callbacks start, move and end the status bar's progress. They capture the frame
  // window by reference, so they must not be called after it is gone.
  view.SetProgress({[&f](int32_t n, const std::string& text) { f.StartProgress(text, n); },
                    [&f](int32_t pos) { f.SetProgressPos(pos); }, [&f] { f.EndProgress(); }});
  view.m_ShowNoiseLevels = [this](CQvPlaceView& v) {
    CQvPlaceNoiseLevelsDlg dlg(v.GetHouses(), Window());
    dlg.DoModal();
  };
  view.m_ChooseOptType = [this](int32_t optType) {
    return COptimisationTypeDlg::Choose(optType, Window());
  };
  view.m_NewLayoutName =
      [this](const std::string& projectFolder) -> std::optional<std::pair<std::string, std::string>> {
    CQVProject& p = GetDocument().GetProject();
    qvdlg::CQVLayNewDialog dialog(p.GetAbbreviation(), Window());
    dialog.m_bSaveAs = true;
    dialog.m_strProjectName = p.GetProjectName();
    dialog.m_strLocation = projectFolder;
    // The prefix is the second character of the project's prefix string: "AB" gives "B". An empty
    // or one-character string gives "*".
    dialog.m_strPrefix = p.m_strPrefix.size() > 1 ? p.m_strPrefix.substr(1, 1) : std::string("*");
    // Cancelling and leaving the name empty both count as no layout. Otherwise the pair holds the
    // full path, the name with .QVL in the project folder, and then the title.
    if (dialog.DoModal() != plat::IdOk || dialog.m_strFileName.empty()) return std::nullopt;
    return std::make_pair(plat::JoinPath(projectFolder, dialog.m_strFileName + ".QVL"), dialog.m_strTitle);
  };
  AddCommands();
  m_pToolBar = AddSizedToolBar(ToolBarCommands());
  new ActivationWatch(Window(), [this] {
    GetDocument().OnActivate();
    UpdateTitle();
  });
  // Comes after AddCommands and the callbacks, because the enabling below looks at the recorded
  // actions and at whether the view has its type chooser.
  UpdateTitle();
  UpdateCommandUI();
  f.SetIdleUpdate([this] { UpdateCommandUI(); });
}

CQvPlaceFrame::~CQvPlaceFrame() = default;

CQvPlaceR5Doc& CQvPlaceFrame::GetDocument() const { return *static_cast<CQvPlaceR5Doc*>(Document()); }

CQvPlaceView& CQvPlaceFrame::GetView() const { return *static_cast<CQvPlaceView*>(View()); }

// Null for an id that was not recorded, which lets the enabling code pass over commands this frame
// does not have.
QAction* CQvPlaceFrame::Action(int id) const {
  const auto it = m_actions.find(id);
  return it == m_actions.end() ? nullptr : it->second;
}

// The running check comes first, so a refused close tells the designer nothing and saves nothing.
// Both the view and the document are asked, since either may report a calculation.
bool CQvPlaceFrame::QueryClose() {
  if (GetView().IsRunning() || GetDocument().IsRunning()) {
    plat::MessageBox("Select Run/Stop Calculation before exiting", "Optimisation");
    return false;
  }
  m_app.NotifyDesigner(OTD_EXITING);
  Frame().SaveBarState();
  if (QScreen* screen = QGuiApplication::primaryScreen())
    plat::WriteProfileInt("WINDOW SIZE", "Pixels", screen->geometry().width());
  return true;
}

// Works out a few states once and derives the enabling from them. For example, with a run open and
// a calculation going, idle is false: Optimise (32786) is off and Stop (32788) is on. When the
// calculation ends the two swap.
void CQvPlaceFrame::UpdateCommandUI() {
  CQvRunFrame::UpdateCommandUI();
  CQvPlaceR5Doc& doc = GetDocument();
  CQvPlaceView& view = GetView();
  const bool open = doc.IsRunOpen(), running = view.IsRunning();
  const bool idle = open && !running;
  const bool shown = view.m_nOutputMode != 0;
  auto enable = [this](int id, bool on) {
    if (QAction* a = Action(id)) a->setEnabled(on);
  };
  for (int id : {57602, 57603, 57604, 32771, 32773, 32774, 32777, 32786, 32791, 32792})
    enable(id, idle);
  enable(57600, !running);
  enable(57601, !running);
  enable(32772, idle && doc.HasSheet());
  enable(32775, idle);
  enable(32778, idle && shown);
  // The graph needs both a displayed output and at least one recorded graph entry.
  enable(32779, idle && shown && view.GetCalc().GetGraphCount() > 0);
  // Needs the chooser callback and a run whose OptMode is 0. HasRunData has to be tested before
  // GetRunData is called.
  enable(32787, idle && view.m_ChooseOptType && doc.HasRunData() && doc.GetRunData().OptMode == 0);
  enable(32788, open && running);
  enable(32790, open && running);
  for (int id : {57607, 57609}) enable(id, idle && view.m_nOutputMode != CQvPlaceView::kGraphMode);
}

void CQvPlaceFrame::AddCommands() {
  plat::FrameWindow& f = Frame();
  auto after = [this](std::function<void()> handler) { return Guarded(After(std::move(handler))); };
  // Creates the action, tags it with its id and records it. An action left out of m_actions is not
  // reached by UpdateCommandUI.
  auto add = [this, &f](QMenu* menu, const char* text, int id, std::function<void()> handler,
                        bool whileBusy = false) {
    QAction* a = f.AddCommand(menu, text, std::move(handler), whileBusy);
    plat::SetCommandId(a, id);
    m_actions[id] = a;
    return a;
  };
  CQvPlaceR5Doc* doc = &GetDocument();
  CQvPlaceView* view = &GetView();
  QMenu* file = AddRunFileMenu(m_app, After([view] { view->OnPrint(); }), 57606, "P&rint Setup...",
                               After([view] { view->OnPrint(true); }));
  // The base frame builds the File menu, so its actions have to be recorded here for the enabling
  // to find them. Entries without an id, whose command id is 0, are skipped.
  for (QAction* a : file->actions())
    if (const int id = plat::CommandId(a)) m_actions[id] = a;
  QMenu* edit = f.Menu("&Edit");
  add(edit, "&Run Data", 32772, after([doc] { doc->EditRunData(1); }));
  add(edit, "&Append Boundaries from File...", 32773, after([doc] { doc->OnAppendBoundaries(); }));
  QMenu* menu = f.Menu("&View");
  // The dialog lives for one showing and begins at index 0, the first boundary.
  add(menu, "&Boundary Data", 32774, after([this, doc] {
        CQvPlaceBoundDlg dlg(doc->GetRunData(), 0, Window());
        dlg.DoModal();
      }));
  add(menu, "&Run Data", 32775, after([this, doc] {
        CQVOptimDataDlg dlg(&doc->GetProject(), &doc->GetRunData(), doc, Window());
        dlg.DoModal();
      }));
  add(menu, "&Noise Levels", 32777, after([view] { view->OnNoiseLevels(); }));
  add(menu, "&Calculation Summary", 32778, after([view] { view->OnCalculationSummary(); }));
  add(menu, "&Progress Graph", 32779, after([view] { view->OnProgressGraph(); }));
  QMenu* run = f.Menu("&Run");
  add(run, "&Optimise Energy Yield", 32786, after([view] { view->OnOptimise(); }));
  add(run, "&Constraint Satisfaction", 32787, after([view] { view->OnConstraintSatisfaction(); }));
  // Passed without the after wrapper and marked as allowed while busy, because it has to act in
  // the middle of a calculation.
  add(run, "&Stop Calculation", 32788, [view] { view->OnStop(); }, true);
  add(run, "Co&ntinue Calculation", 32790, [] {}, true);
  add(run, "&Test Constraints", 32791, after([view] { view->OnTestConstraints(); }));
  QAction* debug = add(run, "&Debug\tCtrl+D", 32792, after([view] { view->OnToggleDebug(); }));
  debug->setShortcut(QKeySequence("Ctrl+D"));
  QAction* strict = new QAction(Window());
  strict->setShortcut(QKeySequence("Ctrl+B"));
  QObject::connect(strict, &QAction::triggered, Window(), [view] { view->OnToggleStrictBoundaries(); });
  plat::SetCommandId(strict, 32796);
  // This action is in no menu; adding it to the window is what makes its shortcut work.
  Window()->addAction(strict);
  QMenu* help = f.Menu("&Help");
  add(help, "&Help Topics", 57667, [this] { m_app.WinHelp(); });
  add(help, "&About Optimisation...", 57664, [this] { m_app.OnAppAbout(); });
}
