/*
 * Builds the animation, viewpoint, preferences and recording commands of the 3D frame and keeps
 * its view bar and video bar in step with the camera. Menu handlers pass file work to the document
 * and reach the camera through GetViewer, which also hands the document's animation data to the
 * viewer. A recording goes from the Record command through an even view size, a file name and a
 * frame rate to StartRecording, and comes back through RecordingEnded. While it runs, m_pRecording
 * holds the busy guard and also serves as the sign that a recording is on. AddBars looks up the
 * Record command by its number, so the menus have to exist before the bars for the video bar to
 * receive it.
 */
#include "scene3d/ui/sceneanimation.h"

#include "foundation/errors/errorlist.h"
#include "foundation/errors/logstream.h"
#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/pump.h"
#include "platform/ui/frame/frame.h"
#include "scene3d/ui/animationdialogs.h"
#include "scene3d/ui/cosginterface.h"
#include "scene3d/ui/qvsceneapp.h"
#include "scene3d/ui/qvsceneframe.h"
#include "scene3d/ui/qvscener5doc.h"
#include "scene3d/ui/qvsceneview.h"
#include "scene3d/ui/scenebars.h"
#include "scene3d/ui/scenepreferences.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/data/viewpoints.h"
#include "scene3d/engine/animation/animationplay.h"
#include "scene3d/engine/animation/animationrecord.h"
#include "scene3d/engine/animation/avifile.h"
#include "scene3d/engine/view/cosgview.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/view/qvviewer.h"
#include "scene3d/engine/view/viewmanipulator.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cctype>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstdio>

namespace {

// Text beyond 199 characters is cut off by snprintf. A format that uses fewer than three numbers
// ignores the rest, so callers pass just what they need.
std::string Formatted(const char* format, int a, int b = 0, int c = 0) {
  char text[200];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// Sums the plan distances between neighbouring points in metres; height differences do not count.
// A path of one point or none has length 0, since the loop starts at the second point.
double PathLength(const qv::Animation& a) {
  double length = 0;
  for (int i = 1; i < a.GetNumPoints(); ++i)
    length += std::hypot(a.ToMetres(a.m_points[i].x) - a.ToMetres(a.m_points[i - 1].x),
                         a.ToMetres(a.m_points[i].y) - a.ToMetres(a.m_points[i - 1].y));
  return length;
}

// A video's frames want even sides: an odd view is made even by narrowing the frame window
// a pixel in each odd direction (its top-left corner kept), and the new size is drawn before
// the recording starts, which keeps its size. A maximised frame cannot be narrowed: the
// user is told, and the recorder pads the frames. True when the view took a new size.
bool MakeViewSizeEven(QMainWindow* window, CQvSceneView& view, COSGView& engine) {
  // Each remainder is 0 or 1. A view of 801 by 600 gives dx 1 and dy 0, so the window loses one
  // column and no row.
  const plat::Rect client = view.GetClientRect();
  const int dx = client.Width() % 2, dy = client.Height() % 2;
  if (dx == 0 && dy == 0) return false;
  if (window->isMaximized()) {
    plat::MessageBox("The 3D display window has an odd dimension and you may\n"
                     "get an error message suggesting reducing the screen size.\n\n"
                     "You could try full screen using the 'R' key to start recording.",
                     "Quorvane 3D", plat::Buttons::Ok, plat::Icon::Information);
    return false;
  }
  // The frame window is resized, not the view, because the layout decides the view's size. Taking
  // a pixel off the window is expected to take the same pixel off the view.
  window->resize(window->width() - dx, window->height() - dy);
  // The window system answers, and the layout hands the view its size, through events:
  // waited for at most 0.4 s, should the window manager refuse the new size.
  for (int n = 0; n < 200; ++n) {
    // Without this call the resize events would stay queued and the size read below would not
    // change while the loop runs.
    QCoreApplication::processEvents();
    const plat::Rect r = view.GetClientRect();
    // The first change in either direction ends the wait; with both sides odd, the loop does not
    // wait for each one separately.
    if (r.Width() != client.Width() || r.Height() != client.Height()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const plat::Rect now = view.GetClientRect();
  // An unchanged size means the resize was not carried out in time. The engine is then left alone,
  // and false tells the caller that no redraw is needed for a new size.
  if (now.Width() == client.Width() && now.Height() == client.Height()) return false;
  // The engine gets the size the view really has now, not the one asked for, and gets it before
  // the caller redraws.
  engine.Resize(now.Width(), now.Height());
  return true;
}

}  // namespace

// "clip.AVI" stays as it is, "clip.v2" becomes "clip.avi" and "clip" becomes "clip.avi". Names
// shorter than four characters cannot hold the ending, so their tail is left empty and substr is
// not called with a start before the text.
std::string VideoFileName(const std::string& chosen) {
  std::string tail = chosen.size() >= 4 ? chosen.substr(chosen.size() - 4) : std::string();
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which a plain char of a non-English name can be.
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (tail == ".avi") return chosen;
  const size_t dot = chosen.find_last_of('.');
  const size_t slash = chosen.find_last_of("/\\");
  // A point counts as the start of an ending only when it comes after the last slash of either
  // kind. In "runs.old/clip" the point belongs to the folder, so the name becomes
  // "runs.old/clip.avi" rather than "runs.avi".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return chosen + ".avi";
  return chosen.substr(0, dot) + ".avi";
}

// The length is cut to whole seconds before the frames are counted. A path of 1000 m at speed 30
// takes 33.3 s, counted as 33, and at 25 fps gives 825 frames. 4000 m at speed 50 gives 80 s,
// shown as 1 min 20 secs with 2000 frames. A speed of zero or less gives 0 seconds instead of a
// division by zero.
std::string VideoLengthText(double length, double speed, int32_t fps) {
  const int s = speed > 0 ? static_cast<int>(length / speed) : 0;
  const int frames = s * fps;
  if (s < 60) return Formatted("At %d secs long the animation will have %d frames.", s, frames);
  return Formatted("At %d min %d secs long the animation will have %d frames.", s / 60, s % 60, frames);
}

// Starts from the same whole seconds as VideoLengthText, so that both lines of the dialog agree.
// 20 s at 25 fps are 500 frames, and two frames a second make that 250 s, shown as 4 min 10 secs.
// The halving is an integer division: 75 frames give 37 s.
std::string VideoGenerationText(double length, double speed, int32_t fps) {
  const int s = speed > 0 ? static_cast<int>(length / speed) : 0;
  const int g = s * fps / 2;
  if (g < 60) return Formatted("Using a typical rate of 2 fps, generation will take %d secs.", g);
  return Formatted("Using a typical factor of 2 fps, generation will take %d min %d secs.", g / 60, g % 60);
}

// The cast relies on the base dialog's window having a vertical box layout. Once the form and
// labels are in that layout, the window is their Qt parent and deletes them, so the member
// pointers are plain references without ownership.
CVideoFPSDlg::CVideoFPSDlg(QWidget* parent) : plat::Dialog(parent, "Video Frames per Second") {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* form = new QFormLayout;
  m_pFPS = new QLineEdit;
  m_pCodec = new QLabel;
  m_pLength = new QLabel;
  m_pGeneration = new QLabel;
  AddControl(idFPS, m_pFPS);
  AddControl(idCodec, m_pCodec);
  AddControl(idLength, m_pLength);
  AddControl(idGeneration, m_pGeneration);
  form->addRow("Frames per second:", m_pFPS);
  form->addRow("Codec:", m_pCodec);
  layout->addLayout(form);
  layout->addWidget(m_pLength);
  layout->addWidget(m_pGeneration);
  // The estimates follow each change of the text, typed or set by code. The window is the
  // connection's context, so the lambda is no longer called once the window is gone.
  QObject::connect(m_pFPS, &QLineEdit::textChanged, GetWindow(), [this] { UpdateEstimates(); });
  AddOkCancel();
}

CVideoFPSDlg::~CVideoFPSDlg() = default;

// The caller sets the codec, length and speed between construction and DoModal, so they can be
// shown only from here on. The estimates come last because they read the text in the edit field,
// not m_nFPS.
bool CVideoFPSDlg::OnInitDialog() {
  m_pCodec->setText(QString::fromStdString(m_strCodec));
  const bool ok = plat::Dialog::OnInitDialog();
  UpdateEstimates();
  return ok;
}

void CVideoFPSDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pFPS, m_nFPS);
  // This range applies to the data exchange. UpdateEstimates checks just the lower bound, so
  // typing 120 still shows an estimate.
  plat::DDV_MinMaxInt(dx, m_nFPS, 1, 100);
}

void CVideoFPSDlg::UpdateEstimates() {
  bool ok = false;
  const int fps = m_pFPS->text().toInt(&ok);
  // While the field is empty, not a number or below 1, the labels keep the last estimate instead
  // of showing one for a half-typed rate.
  if (!ok || fps < 1) return;
  m_pLength->setText(QString::fromStdString(VideoLengthText(m_dLength, m_dSpeed, fps)));
  m_pGeneration->setText(QString::fromStdString(VideoGenerationText(m_dLength, m_dSpeed, fps)));
}

// Expects the File menu to be filled already, since the new entries are placed relative to its
// first separator. The handlers capture this and fetch the document, view and viewer when they
// run, so they work on the state of that moment.
void CQvSceneFrame::AddAnimationCommands(QMenu* file) {
  plat::FrameWindow& f = Frame();
  // File > Animation Files, ahead of the printing commands.
  QMenu* files = new QMenu("Animation &Files", file);
  // Stays null when the menu has no separator, and Qt then appends the new entries at the end. All
  // three insertions use this same action, so they stand in the order in which they are made:
  // animation files, viewpoint files, preferences.
  QAction* before = nullptr;
  for (QAction* a : file->actions())
    if (a->isSeparator()) {
      before = a;
      break;
    }
  file->insertMenu(before, files);
  auto anew = f.AddCommand(files, "&New...", [this] {
    if (plat::RefuseWhileBusy() || GetDocument().GetAnimationData().GetPlayer()) return;
    GetDocument().OnAnimationNew();
  });
  plat::SetCommandId(anew, 32789);
  m_runActions.push_back(anew);
  auto open = f.AddCommand(files, "&Open...", [this] {
    if (plat::RefuseWhileBusy()) return;
    CQvSceneR5Doc& doc = GetDocument();
    // The save question comes before the file dialog, so Cancel ends the command with the old file
    // still open. After the answer No the changes are still marked, and CloseAnimationFile below
    // asks again before it drops them.
    if (doc.GetAnimationData().GetPlayer() || !doc.AskSaveAnimation()) return;
    const std::string folder = GetGlobalVars().GetFolder("Quorvane3D");
    qvdlg::CIndexDialog dialog("[QVANIMATIONDATA]", "Animation files (*.qva)|*.qva||",
                               "Open Animation File", "Index of animation files", folder,
                               CIndexFileList::kindText, Window());
    // The video bar stays as it is: View > Animation shows it.
    if (dialog.DoModal() == plat::IdOk && doc.CloseAnimationFile()) doc.OpenAnimationFile(dialog.GetPathName());
    plat::SetCurrentFolder(GetGlobalVars().GetFolder("Project"));
  });
  plat::SetCommandId(open, 32790);
  m_runActions.push_back(open);
  auto close = f.AddCommand(files, "&Close", [this] {
    // The bar is stopped before the document resets the paths. If the user then cancels the save
    // question, the file and the bar stay, but the bar has already been stopped.
    if (m_pVideoBar) m_pVideoBar->OnStop();
    if (GetDocument().CloseAnimationFile() && m_pVideoBar) m_pVideoBar->Bar()->hide();
  });
  plat::SetCommandId(close, 32791);
  m_runActions.push_back(close);
  auto save = f.AddCommand(files, "&Save", [this] { GetDocument().SaveAnimationFile(); });
  plat::SetCommandId(save, 32792);
  m_runActions.push_back(save);
  auto info = f.AddCommand(files, "File &Information...", [this] {
    if (!GetDocument().GetAnimationData().GetPlayer()) GetDocument().OnAnimationFileInformation();
  });
  plat::SetCommandId(info, 32890);
  m_runActions.push_back(info);

  // File > Viewpoint Files, after the animation files.
  QMenu* viewpoints = new QMenu("&Viewpoint Files", file);
  file->insertMenu(before, viewpoints);
  auto vnew = f.AddCommand(viewpoints, "&New...", [this] {
    if (plat::RefuseWhileBusy() || GetDocument().GetAnimationData().GetPlayer()) return;
    GetDocument().OnViewpointNew();
  });
  plat::SetCommandId(vnew, 32783);
  m_runActions.push_back(vnew);
  auto vopen = f.AddCommand(viewpoints, "&Open...", [this] {
    if (plat::RefuseWhileBusy()) return;
    CQvSceneR5Doc& doc = GetDocument();
    // Follows the pattern of the animation files: ask first, then choose, then close and open.
    // Playback of an animation blocks it too, although it is the viewpoints that change.
    if (doc.GetAnimationData().GetPlayer() || !doc.AskSaveViewpoints()) return;
    qvdlg::CIndexDialog dialog("[QVWIREDATA]", "Viewpoint files (*.VPT)|*.VPT||", "Open Viewpoint File",
                               "Index of viewpoint files", GetGlobalVars().GetFolder("Photomontage"),
                               CIndexFileList::kindText, Window());
    if (dialog.DoModal() == plat::IdOk && doc.CloseViewpointFile()) doc.OpenViewpointFile(dialog.GetPathName());
    plat::SetCurrentFolder(GetGlobalVars().GetFolder("Project"));
  });
  plat::SetCommandId(vopen, 32784);
  m_runActions.push_back(vopen);
  auto vclose = f.AddCommand(viewpoints, "&Close", [this] { GetDocument().CloseViewpointFile(); });
  plat::SetCommandId(vclose, 32785);
  m_runActions.push_back(vclose);
  auto vsave = f.AddCommand(viewpoints, "&Save", [this] { GetDocument().SaveViewpointFile(); });
  plat::SetCommandId(vsave, 32786);
  m_runActions.push_back(vsave);
  // No command is bound to Append: the item stays disabled.
  auto vappend = f.AddCommand(viewpoints, "&Append...", [] {});
  plat::SetCommandId(vappend, 32787);
  vappend->setEnabled(false);
  auto vinfo = f.AddCommand(viewpoints, "File &Information...", [this] {
    if (!GetDocument().GetAnimationData().GetPlayer()) GetDocument().OnViewpointFileInformation();
  });
  plat::SetCommandId(vinfo, 32892);
  m_runActions.push_back(vinfo);

  // File > Preferences, after the animation files.
  auto preferences = f.AddCommand(file, "Pr&eferences...", [this] {
    if (plat::RefuseWhileBusy()) return;
    COSGInterface* osg = GetView().GetOSGInterface();
    GUIState* gui = osg ? osg->GetGUIState() : nullptr;
    if (!gui || GetDocument().GetAnimationData().GetPlayer()) return;
    CQvScenePreferencesSheet sheet(Window());
    sheet.Fill(*gui);
    // The sheet edits its own copy: Fill reads the GUI state, and Take writes back just after OK.
    // Cancel leaves both the state and the stored preferences as they were.
    if (sheet.Sheet().DoModal() == plat::IdOk) {
      sheet.Take(*gui);
      WriteScenePreferences(*gui);
    }
    GetView().Invalidate();
  });
  // AddCommand has put the item into the File menu already; it is taken out and inserted again to
  // stand before the separator, after the two submenus.
  file->removeAction(preferences);
  file->insertAction(before, preferences);
  plat::SetCommandId(preferences, 32931);

  QMenu* view = f.Menu("&View");
  auto select = f.AddCommand(view, "&Animation...", [this] {
    CQvSceneR5Doc& doc = GetDocument();
    AnimationData& data = doc.GetAnimationData();
    QVViewer* viewer = GetViewer();
    // The checks run from the document to the viewer, and the null test has to precede IsPlanView.
    // A path can be chosen only with an open file that has at least one path, outside plan view
    // and with no player active.
    if (plat::RefuseWhileBusy() || !doc.IsAnimationOpen() || data.GetCount() < 1 || !viewer ||
        viewer->IsPlanView() || data.GetPlayer())
      return;
    AnimationSelect dialog(data.GetGroup(), data.m_nSelected, Window());
    if (dialog.DoModal() != plat::IdOk) return;
    if (m_pVideoBar && !data.GetPlayer()) m_pVideoBar->Bar()->setVisible(dialog.m_nSelected >= 1);
    if (dialog.m_nSelected != data.m_nSelected) {
      // Another path starts afresh: the bar is stopped while the old selection is still in place,
      // and its speed is cleared so that it does not carry over to the new path.
      if (m_pVideoBar) {
        m_pVideoBar->OnStop();
        m_pVideoBar->m_nSpeed = 0;
      }
      // Selections count from 1, and 0 means no path. With three paths, 3 is kept, while 4 or a
      // negative number becomes 0.
      data.m_nSelected = dialog.m_nSelected >= 1 && dialog.m_nSelected <= data.GetCount() ? dialog.m_nSelected : 0;
    }
  });
  plat::SetCommandId(select, 32853);
  m_runActions.push_back(select);
  auto choose = f.AddCommand(view, "&Viewpoint...", [this] {
    CQvSceneR5Doc& doc = GetDocument();
    ViewpointData& data = doc.GetViewpointData();
    QVViewer* viewer = GetViewer();
    if (plat::RefuseWhileBusy() || !doc.IsViewpointOpen() || data.GetCount() < 1 || !viewer ||
        viewer->IsPlanView() || doc.GetAnimationData().GetPlayer())
      return;
    ViewpointSelect dialog(data.GetGroup(), data.GetCurrentIndex(), Window());
    if (dialog.DoModal() != plat::IdOk) return;
    data.SetCurrentIndex(dialog.m_nSelected);
    // The viewpoint is read back through the data, so an index without a viewpoint gives null and
    // the camera stays where it is.
    if (const qv::Viewpoint* vp = data.GetCurrentViewpoint()) {
      viewer->GoToViewpoint(vp);
      if (m_pViewBar) m_pViewBar->SetStatus("ID  " + std::to_string(vp->Ident()) + " : " + vp->Title());
      RedrawScene();
    }
  });
  plat::SetCommandId(choose, 32854);
  m_runActions.push_back(choose);
  auto record = f.AddCommand(view, "R&ecord Animation\tR", [this] {
    if (plat::RefuseWhileBusy()) return;
    CQvSceneR5Doc& doc = GetDocument();
    AnimationData& data = doc.GetAnimationData();
    COSGInterface* osg = GetView().GetOSGInterface();
    const qv::Animation* path = data.GetSelectedAnimation();
    if (!path || !osg || !osg->GetView() || data.GetPlayer()) return;
    // The size is settled before the file and rate dialogs, because it must not change once
    // recording has begun. The new size stays even if one of those dialogs is cancelled.
    if (MakeViewSizeEven(Window(), GetView(), *osg->GetView())) RedrawScene();
    // The video file, in the 3D folder.
    plat::FileChoiceRequest request;
    request.kind = plat::FileChoiceRequest::Kind::Save;
    request.title = "Save Video File";
    request.filter = "Video files (*.avi)|*.avi||";
    request.defaultExtension = "avi";
    request.initialFolder = GetGlobalVars().GetFolder("Quorvane3D");
    request.mustExist = false;
    const std::optional<std::string> chosen = plat::ChooseFile(request);
    plat::SetCurrentFolder(GetGlobalVars().GetFolder("Project"));
    // A cancelled choice also clears the name kept from an earlier recording, and the empty name
    // ends the command on the next line.
    data.m_strVideoFile = chosen ? VideoFileName(*chosen) : std::string();
    if (data.m_strVideoFile.empty()) return;
    GUIState* gui = osg->GetGUIState();
    std::string codec = gui ? gui->m_DefaultCodec : std::string();
    // The codec from the preferences wins; without one the first entry of the default list is
    // taken. If that list is empty too, the codec stays empty and is passed on as such.
    if (codec.empty()) {
      FourCCData list;
      list.SetDefaults();
      if (!list.m_FourCCs.empty()) codec = list.m_FourCCs.front();
    }
    CVideoFPSDlg dialog(Window());
    dialog.m_strCodec = codec;
    dialog.m_nFPS = data.m_nFramesPerSecond;
    dialog.m_dLength = PathLength(*path);
    // A path without a positive speed is estimated at 50, the dialog's own default, so that the
    // estimate does not fall to 0 seconds.
    dialog.m_dSpeed = path->Speed > 0 ? path->Speed : 50.0;
    if (dialog.DoModal() != plat::IdOk) return;
    if (dialog.m_nFPS > 0) data.m_nFramesPerSecond = dialog.m_nFPS;
    StartRecording(codec);
  });
  plat::SetCommandId(record, 3605);
  record->setShortcut(QKeySequence(Qt::Key_R));
  m_runActions.push_back(record);
}

// Puts the video bar and the callback in place first, then starts the recorder, and takes the busy
// guard only after a successful start. False means that nothing is being recorded; a missing view
// or viewer gives it without a message, a refused start goes through RecordingEnded.
bool CQvSceneFrame::StartRecording(const std::string& codec) {
  COSGInterface* osg = GetView().GetOSGInterface();
  COSGView* view = osg ? osg->GetView() : nullptr;
  if (!view || !GetViewer()) return false;
  // A bar appearing in the window now would take rows from the view whose size the video has
  // just been given: a hidden one shows beside it, with its Stop.
  if (m_pVideoBar) {
    m_pVideoBar->OnRecord();
    FloatVideoBar();
  }
  // Set before the start, so that an end reported during the start or the first frame is heard
  // too. The error text is captured by value because the handler runs after this call has
  // returned.
  view->SetRecordingEnded([this](const std::string& error) {
    // Heard from inside the frame that ended it: the bars and the messages follow from
    // the event loop, once that frame is over.
    QTimer::singleShot(0, Window(), [this, error] { RecordingEnded(error); });
  });
  if (!view->StartRecording(codec)) {
    // RecordingEnded compares against this exact text to tell a failed start from a recording that
    // ran. The two literals have to stay the same, or a failed start would also be announced as
    // finished.
    RecordingEnded("Unable to start recorder");
    return false;
  }
  // From here the playback handler in AddBars sees a recording, and stopping the playback stops
  // the recorder as well.
  m_pRecording = std::make_unique<plat::BusyGuard>();
  if (m_pViewBar) m_pViewBar->SetPlayback(true);
  UpdateBars();
  GetView().StartRendering();
  return true;
}

void CQvSceneFrame::FloatVideoBar() {
  QToolBar* bar = m_pVideoBar ? m_pVideoBar->Bar() : nullptr;
  QMainWindow* w = Window();
  // A bar that already shows in the window takes no new space, so it stays docked. The flag keeps
  // a second call from floating the bar again.
  if (!bar || !w || bar->isVisibleTo(w) || m_bVideoBarFloated) return;
  w->removeToolBar(bar);
  // With the Tool flag the bar becomes a window of its own but still belongs to the frame.
  // Changing the parent hides a widget in Qt, which is why show() follows once it has been placed.
  bar->setParent(w, Qt::Tool | Qt::WindowStaysOnTopHint);
  bar->setWindowTitle("Video Bar");
  // Below the view's bottom left corner, outside what is recorded.
  QWidget* view = GetView().GetWidget();
  const QPoint corner = view ? view->mapToGlobal(QPoint(0, view->height())) : w->geometry().bottomLeft();
  bar->adjustSize();
  bar->move(corner.x(), corner.y() + 2);
  bar->show();
  m_bVideoBarFloated = true;
}

// Undoes FloatVideoBar. Since only a hidden bar is floated, it ends hidden again. Both the stop
// handler and RecordingEnded may call this for one recording; the flag makes the second call do
// nothing.
void CQvSceneFrame::DockVideoBar() {
  if (!m_bVideoBarFloated || !m_pVideoBar) return;
  m_bVideoBarFloated = false;
  QToolBar* bar = m_pVideoBar->Bar();
  bar->hide();
  bar->setParent(Window(), Qt::Widget);
  Window()->addToolBar(Qt::BottomToolBarArea, bar);
  bar->hide();
}

void CQvSceneFrame::RecordingEnded(const std::string& error) {
  COSGInterface* osg = GetView().GetOSGInterface();
  // The callback is removed first, so that stopping the bar below cannot report the same end a
  // second time.
  if (COSGView* view = osg ? osg->GetView() : nullptr) view->SetRecordingEnded(nullptr);
  if (m_pVideoBar) m_pVideoBar->OnStop();
  DockVideoBar();
  if (m_pViewBar) m_pViewBar->SetPlayback(false);
  // An error in the middle of a recording gives two messages, the error and then the finish; an
  // empty error gives just the finish, and a failed start just the error.
  const bool started = error != "Unable to start recorder";
  if (!error.empty()) plat::MessageBox(error, "Quorvane 3D", plat::Buttons::Ok, plat::Icon::Stop);
  if (started) plat::MessageBox("Recording finished", "Quorvane 3D", plat::Buttons::Ok, plat::Icon::Information);
  // Scripted steps and commands go on once the user has heard.
  m_pRecording.reset();
  GetView().Invalidate();
}

// More than a getter: each call also gives the viewer the document's animation data, or null when
// no animation path name is set. A file opened or closed since the last call is taken up this way.
// Returns null until the interface, its view and the viewer all exist, so callers test the result.
QVViewer* CQvSceneFrame::GetViewer() const {
  COSGInterface* osg = GetView().GetOSGInterface();
  COSGView* view = osg ? osg->GetView() : nullptr;
  QVViewer* viewer = view ? view->GetQVViewer() : nullptr;
  if (viewer) {
    AnimationData& data = GetDocument().GetAnimationData();
    viewer->SetAnimationData(data.m_strPathName.empty() ? nullptr : &data);
  }
  return viewer;
}

void CQvSceneFrame::UpdateBars() {
  QVViewer* viewer = GetViewer();
  // The video bar is told even when there is no viewer, so that it does not keep a player that is
  // gone.
  if (m_pVideoBar) m_pVideoBar->SetPlayer(viewer ? viewer->GetPlayer() : nullptr);
  if (!viewer || !m_pViewBar) return;
  const ViewManipulator& m = *viewer->GetViewManipulator();
  const QVHeightGrid* grid = viewer->GetHeightGrid();
  ViewBarValues v;
  // The eye is held relative to the height grid's origin, and the bar shows map coordinates. With
  // an origin of 400000 and an eye at 250 the bar reads 400250. Without a grid the eye's own
  // values are shown.
  v.east = m.GetEye().x() + (grid ? grid->m_originX : 0);
  v.north = m.GetEye().y() + (grid ? grid->m_originY : 0);
  v.direction = m.GetHeading();
  v.includedAngle = m.GetIncludedAngle();
  v.height = m.GetEyeHeight();
  v.pitch = m.GetPitch();
  // The bar's own status text is passed back in, so refreshing the numbers does not wipe the
  // viewpoint title.
  m_pViewBar->Show(v, m_pViewBar->m_strStatus);
}

void CQvSceneFrame::RedrawScene() {
  COSGInterface* osg = GetView().GetOSGInterface();
  QVViewer* viewer = GetViewer();
  const AnimationPlay* player = viewer ? viewer->GetPlayer() : nullptr;
  // The order of the tests matters: RenderIfActive draws the frame as part of the condition, for a
  // playing path too. The player test then decides only about the wait for paging.
  if (osg && osg->RenderIfActive(true) && (!player || player->m_bPaused)) {
    // A camera that jumped (a seek, typed values) waits for the terrain there to page in;
    // a playing path goes on at once.
    osg->GetView()->FrameWhilePaging();
  }
  UpdateBars();
  // The picture is the view's own window's: the frame around it alone would leave the old
  // one on the screen.
  GetView().Invalidate();
}

void CQvSceneFrame::AddBars() {
  QMainWindow* w = Window();
  m_pViewBar = std::make_unique<CViewBar>(w);
  // Below the view, so the toolbar row stays the commands' own.
  w->addToolBar(Qt::BottomToolBarArea, m_pViewBar->Bar());
  // Typed values are ignored while a player exists, which sets the camera itself. The origin is
  // subtracted here, the reverse of UpdateBars: 400250 typed with an origin of 400000 puts the eye
  // at 250. In plan view only position and height are taken, and heading, angle and pitch stay
  // untouched.
  m_pViewBar->SetUpdate([this](const ViewBarValues& v) {
    QVViewer* viewer = GetViewer();
    if (!viewer || viewer->GetPlayer()) return;
    ViewManipulator& m = *viewer->GetViewManipulator();
    const QVHeightGrid* grid = viewer->GetHeightGrid();
    m.SetEyePosition(v.east - (grid ? grid->m_originX : 0), v.north - (grid ? grid->m_originY : 0));
    m.SetEyeHeight(v.height);
    if (!viewer->IsPlanView()) {
      m.SetHeading(v.direction);
      m.SetIncludedAngle(v.includedAngle);
      m.SetPitch(v.pitch);
    }
    RedrawScene();
  });
  m_pViewBar->SetPlanSwitch([this] {
    // The check is Plan > Show Plan View's; a refused switch puts it back.
    if (!plat::RefuseWhileBusy()) SwitchPlanView();
    UpdateViewCommandUI();
  });
  m_pVideoBar = std::make_unique<CVideoBar>(w);
  w->addToolBarBreak(Qt::BottomToolBarArea);
  w->addToolBar(Qt::BottomToolBarArea, m_pVideoBar->Bar());
  // The bar gets a function instead of a viewer pointer, so it asks anew each time and also works
  // when the viewer appears after the bars.
  m_pVideoBar->SetViewer([this] { return GetViewer(); }, [this] {
    RedrawScene();
  });
  if (QAction* record = plat::FindCommandAction(w, 3605)) m_pVideoBar->SetRecordAction(record);
  m_pVideoBar->SetPlaybackChanged([this](bool playing) {
    if (m_pViewBar) m_pViewBar->SetPlayback(playing);
    // The guard tells a stopped recording from a stopped playback. It is released after
    // StopRecording, so that commands are still refused while the recorder is being stopped.
    if (!playing && m_pRecording) {
      // Stopped: the video keeps the frames written so far.
      COSGInterface* osg = GetView().GetOSGInterface();
      if (COSGView* view = osg ? osg->GetView() : nullptr) view->StopRecording();
      m_pRecording.reset();
      DockVideoBar();
    }
    // Playback runs on by itself until it is paused or stopped.
    if (playing) GetView().StartRendering();
  });
  m_pVideoBar->SetHideRequest([this] { m_pVideoBar->Bar()->hide(); });
  m_pVideoBar->Bar()->hide();
  // The status bar starts hidden; the view bar carries the view's texts.
  if (QStatusBar* status = w->statusBar()) status->hide();
  // Each frame refreshes the bars, so the numbers follow a playing path without a timer of their
  // own.
  GetView().SetAfterFrame([this] { UpdateBars(); });
  GetView().SetWheelSpeed([this](int notches) {
    if (m_pVideoBar) m_pVideoBar->StepSpeed(notches);
  });
}
