/*
 * Adds the menu commands for animation files, preferences and video recording, with the dialog
 * that asks for the frame rate. Opening a file fills the document's AnimationData and selects its
 * first path; recording takes the selected path, asks for a video file and a frame rate, and hands
 * the data to RecordAnimation. The dialog's estimates come from the path's length and speed and
 * follow the rate as it is typed. Preferences and recording do nothing while the animation data
 * has a player.
 */
#include "scene3d/app/sceneanimation.h"

#include "foundation/errors/errorlist.h"
#include "foundation/errors/logstream.h"
#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/pump.h"
#include "platform/ui/frame.h"
#include "scene3d/app/cosginterface.h"
#include "scene3d/app/qvsceneframe.h"
#include "scene3d/app/qvscener5doc.h"
#include "scene3d/app/qvsceneview.h"
#include "scene3d/app/scenepreferences.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/engine/animationplay.h"
#include "scene3d/engine/animationrecord.h"
#include "scene3d/engine/avifile.h"
#include "scene3d/engine/guistate.h"

#include <QAction>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QVBoxLayout>

#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

// A format may use fewer than three numbers, as printf ignores surplus arguments. Text beyond 199
// characters is cut off.
std::string Formatted(const char* format, int a, int b = 0, int c = 0) {
  char text[200];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// Adds up the straight pieces between neighbouring points in plan, leaving heights out: points at
// (0, 0), (3, 4) and (3, 10) metres give 5 + 6 = 11. With fewer than two points the length is 0.
double PathLength(const qv::Animation& a) {
  double length = 0;
  for (int i = 1; i < a.GetNumPoints(); ++i)
    length += std::hypot(a.ToMetres(a.m_points[i].x) - a.ToMetres(a.m_points[i - 1].x),
                         a.ToMetres(a.m_points[i].y) - a.ToMetres(a.m_points[i - 1].y));
  return length;
}

}  // namespace

// Makes the name end in .avi: "tour.mov" becomes "tour.avi", "tour" becomes "tour.avi", and
// "Tour.AVI" is kept as it is.
std::string VideoFileName(const std::string& chosen) {
  std::string tail = chosen.size() >= 4 ? chosen.substr(chosen.size() - 4) : std::string();
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (tail == ".avi") return chosen;
  const size_t dot = chosen.find_last_of('.');
  const size_t slash = chosen.find_last_of("/\\");
  // A dot ahead of the last slash belongs to a folder: "runs.old/tour" must become
  // "runs.old/tour.avi", not "runs.avi".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return chosen + ".avi";
  return chosen.substr(0, dot) + ".avi";
}

// Seconds are cut to whole numbers before the frames are counted: length 1000 at speed 50 and 25
// fps gives 20 secs and 500 frames. A speed of 0 or less gives 0 instead of a division by zero.
std::string VideoLengthText(double length, double speed, int32_t fps) {
  const int s = speed > 0 ? static_cast<int>(length / speed) : 0;
  const int frames = s * fps;
  if (s < 60) return Formatted("At %d secs long the animation will have %d frames.", s, frames);
  return Formatted("At %d min %d secs long the animation will have %d frames.", s / 60, s % 60, frames);
}

// Two frames are reckoned to a second of work, so the 500 frames of a 20 second video take 250
// secs, shown as 4 min 10 secs.
std::string VideoGenerationText(double length, double speed, int32_t fps) {
  const int s = speed > 0 ? static_cast<int>(length / speed) : 0;
  const int g = s * fps / 2;
  if (g < 60) return Formatted("Using a typical rate of 2 fps, generation will take %d secs.", g);
  return Formatted("Using a typical factor of 2 fps, generation will take %d min %d secs.", g / 60, g % 60);
}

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
  // The dialog's window is the connection's context, so the connection ends with the window.
  QObject::connect(m_pFPS, &QLineEdit::textChanged, GetWindow(), [this] { UpdateEstimates(); });
  AddOkCancel();
}

CVideoFPSDlg::~CVideoFPSDlg() = default;

bool CVideoFPSDlg::OnInitDialog() {
  m_pCodec->setText(QString::fromStdString(m_strCodec));
  const bool ok = plat::Dialog::OnInitDialog();
  // Comes after the base call because the estimates are read from the edit field's text. The
  // codec, rate, length and speed must be set before the dialog runs.
  UpdateEstimates();
  return ok;
}

void CVideoFPSDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pFPS, m_nFPS);
  // The upper limit applies only here; while typing, a rate above 100 still gets its estimates.
  plat::DDV_MinMaxInt(dx, m_nFPS, 1, 100);
}

void CVideoFPSDlg::UpdateEstimates() {
  bool ok = false;
  const int fps = m_pFPS->text().toInt(&ok);
  // An empty or unreadable field, as happens halfway through typing, leaves the last estimates
  // standing.
  if (!ok || fps < 1) return;
  m_pLength->setText(QString::fromStdString(VideoLengthText(m_dLength, m_dSpeed, fps)));
  m_pGeneration->setText(QString::fromStdString(VideoGenerationText(m_dLength, m_dSpeed, fps)));
}

// The command handlers run long after this method has returned, so they hold say by copy and fetch
// the document, view and data afresh each time.
void CQvSceneFrame::AddAnimationCommands(QMenu* file) {
  plat::FrameWindow& f = Frame();
  auto say = [](const std::string& text, plat::Icon icon) {
    plat::MessageBox(text, "Quorvane 3D", plat::Buttons::Ok, icon);
  };
  // File > Animation Files, ahead of the printing commands.
  QMenu* files = new QMenu("&Animation Files", file);
  // The first separator marks the place. If the menu has none, this stays null and Qt appends the
  // entries at the end.
  QAction* before = nullptr;
  for (QAction* a : file->actions())
    if (a->isSeparator()) {
      before = a;
      break;
    }
  file->insertMenu(before, files);
  auto open = f.AddCommand(files, "&Open...", [this, say] {
    if (plat::RefuseWhileBusy()) return;
    AnimationData& data = GetDocument().GetAnimationData();
    const std::string folder = GetGlobalVars().GetFolder("Quorvane3D");
    qvdlg::CIndexDialog dialog("[QVANIMATIONDATA]", "Animation files (*.qva)|*.qva||",
                               "Open Animation File", "Index of animation files", folder,
                               CIndexFileList::kindText, Window());
    if (dialog.DoModal() == plat::IdOk) {
      if (data.OnOpenDocument(dialog.GetPathName())) {
        // The first path is the current one until the selection dialog picks another.
        data.m_nSelected = data.GetCount() > 0 ? 1 : 0;
        GetLogStream(3) << "CQvSceneR5Doc::OnAnimationOpen() - Animation file opened\n\n";
      } else {
        say(GetErrorList().GetText(), plat::Icon::Exclamation);
        GetErrorList().ClearError();
      }
    }
    // The project folder is made current again whether the dialog was accepted, cancelled or its
    // file failed to open.
    plat::SetCurrentFolder(GetGlobalVars().GetFolder("Project"));
  });
  plat::SetCommandId(open, 32790);
  m_runActions.push_back(open);
  auto close = f.AddCommand(files, "&Close", [this] {
    GetDocument().GetAnimationData().Reset();
  });
  plat::SetCommandId(close, 32791);
  m_runActions.push_back(close);
  auto save = f.AddCommand(files, "&Save", [this, say] {
    AnimationData& data = GetDocument().GetAnimationData();
    // Without a path name no file has been opened, so there is nowhere to save to.
    if (data.m_strPathName.empty()) return;
    if (!data.OnSaveDocument(data.m_strPathName)) {
      say(GetErrorList().GetText(), plat::Icon::Exclamation);
      GetErrorList().ClearError();
    }
  });
  plat::SetCommandId(save, 32792);
  m_runActions.push_back(save);

  // File > Preferences, after the animation files.
  auto preferences = f.AddCommand(file, "Pr&eferences...", [this] {
    if (plat::RefuseWhileBusy()) return;
    COSGInterface* osg = GetView().GetOSGInterface();
    GUIState* gui = osg ? osg->GetGUIState() : nullptr;
    // The settings are left alone while a player exists.
    if (!gui || GetDocument().GetAnimationData().GetPlayer()) return;
    CQvScenePreferencesSheet sheet(Window());
    // The sheet works on its own values: Cancel leaves gui as it was, and only OK takes them back
    // and writes them out.
    sheet.Fill(*gui);
    if (sheet.Sheet().DoModal() == plat::IdOk) {
      sheet.Take(*gui);
      WriteScenePreferences(*gui);
    }
    if (GetView().GetWidget()) GetView().GetWidget()->update();
  });
  // Takes the command from where AddCommand put it and sets it ahead of the same separator, which
  // places it just after the animation files. removeAction does not delete the action.
  file->removeAction(preferences);
  file->insertAction(before, preferences);
  plat::SetCommandId(preferences, 32931);

  QMenu* view = f.Menu("&View");
  auto record = f.AddCommand(view, "Record &Animation\tR", [this, say] {
    if (plat::RefuseWhileBusy()) return;
    CQvSceneR5Doc& doc = GetDocument();
    AnimationData& data = doc.GetAnimationData();
    COSGInterface* osg = GetView().GetOSGInterface();
    const qv::Animation* path = data.GetSelectedAnimation();
    // Needs a selected path and a view to record from, and no player at work.
    if (!path || !osg || !osg->GetView() || data.GetPlayer()) return;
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
    // A cancelled choice leaves an empty name, which ends the command. Otherwise the name stays in
    // the animation data that RecordAnimation is given.
    data.m_strVideoFile = chosen ? VideoFileName(*chosen) : std::string();
    if (data.m_strVideoFile.empty()) return;
    GUIState* gui = osg->GetGUIState();
    std::string codec = gui ? gui->m_DefaultCodec : std::string();
    // Without a preferred codec the first of the default list is used; if that is empty too, the
    // codec stays empty.
    if (codec.empty()) {
      FourCCData list;
      list.SetDefaults();
      if (!list.m_FourCCs.empty()) codec = list.m_FourCCs.front();
    }
    CVideoFPSDlg dialog(Window());
    dialog.m_strCodec = codec;
    dialog.m_nFPS = data.m_nFramesPerSecond;
    dialog.m_dLength = PathLength(*path);
    // The 50 stands in only for the dialog's estimates when the path has no speed; the path itself
    // is not changed.
    dialog.m_dSpeed = path->Speed > 0 ? path->Speed : 50.0;
    if (dialog.DoModal() != plat::IdOk) return;
    // Kept in the animation data, so the next recording starts from the same rate.
    if (dialog.m_nFPS > 0) data.m_nFramesPerSecond = dialog.m_nFPS;
    // Decided once, before recording. ToggleControl only switches between states, so both calls
    // must depend on the same answer, or the control would end up in the wrong state.
    const bool hide = gui && gui->m_bHideControlRec && gui->m_bShowControl;
    if (hide) gui->ToggleControl();
    const RecordResult r = RecordAnimation(*osg->GetView(), data, codec, data.m_nFramesPerSecond);
    if (hide) gui->ToggleControl();
    // Draws the scene again now that the control is back in its earlier state.
    osg->RenderIfActive(true);
    if (!r.error.empty()) say(r.error, plat::Icon::Stop);
    say(r.message, plat::Icon::Information);
    GetView().GetWidget()->update();
  });
  plat::SetCommandId(record, 3605);
  m_runActions.push_back(record);
}
