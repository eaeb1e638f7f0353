// The 3D document's animation and viewpoint files: the save question, close, open, save, a
// new animation file named by the new-file dialog, and their file information.
#include "scene3d/ui/qvscener5doc.h"

#include "datadocs/project/qvproject.h"
#include "foundation/errors/errorlist.h"
#include "foundation/errors/logstream.h"
#include "foundation/geometry/mapregion.h"
#include "foundation/globalvars.h"
#include "foundation/ui/qvnewdialog.h"
#include "foundation/ui/suminfodialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "photomontage/data/qvwiredata.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/data/viewpoints.h"

namespace {

const char* const kAnimationCaption = "Quorvane 3D";

// Shows what has gathered in the error list and then empties it, so that the next failure does not
// show these errors again.
void SayErrors() {
  plat::MessageBox(GetErrorList().GetText(), kAnimationCaption, plat::Buttons::Ok, plat::Icon::Exclamation);
  GetErrorList().ClearError();
}

}  // namespace

// True means that the caller may drop the data: no file is open, nothing has changed, the user
// said No, or Yes was followed by a successful save. Cancel and a failed save both give false. The
// answer No leaves m_bModified set.
bool CQvSceneR5Doc::AskSaveAnimation() {
  AnimationData& data = m_Animations;
  if (!IsAnimationOpen() || !data.m_bModified) return true;
  const plat::Answer a = plat::MessageBox("Save changes to " + data.m_strPathName + "?", kAnimationCaption,
                                          plat::Buttons::YesNoCancel, plat::Icon::Question);
  if (a == plat::IdCancel) return false;
  return a != plat::IdYes || SaveAnimationFile();
}

// False leaves everything as it was. The path name is emptied as well as the paths, because the
// frame's GetViewer takes an empty name as the sign to detach the animation data from the viewer.
bool CQvSceneR5Doc::CloseAnimationFile() {
  if (!AskSaveAnimation()) return false;
  m_Animations.Reset();
  m_Animations.m_bModified = false;
  m_Animations.m_strPathName.clear();
  m_Animations.m_strFileName.clear();
  UpdateAllViews(nullptr);
  return true;
}

// Asks no save question: whatever is in the data is replaced, so callers close the old file first.
// The creating flag changes only the wording of the message for a file without paths.
bool CQvSceneR5Doc::OpenAnimationFile(const std::string& path, bool creating) {
  AnimationData& data = m_Animations;
  plat::SetCurrentFolder(GetGlobalVars().GetFolder("Project"));
  data.m_bModified = false;
  // The frame rate in use outlives the load: it is put back afterwards if positive. With 30 set,
  // the data still has 30 after the file is read, whatever the load left there.
  const int32_t fps = data.m_nFramesPerSecond;
  if (!data.OnOpenDocument(path)) {
    data.m_strPathName.clear();
    SayErrors();
    return false;
  }
  if (fps > 0) data.m_nFramesPerSecond = fps;
  data.m_strPathName = path;
  data.m_bModified = false;
  // A file without paths still counts as opened. The selection is then 0, and the user is told how
  // to add a path.
  if (data.GetCount() == 0) {
    plat::MessageBox(std::string(creating ? "The new animation file has been created.\n\n"
                                          : "There are no animation paths in this file.\n\n") +
                         "Use the Edit / Animations / Add menu item\n"
                         "when in plan view to digitise a path.",
                     kAnimationCaption, plat::Buttons::Ok, plat::Icon::Information);
  }
  // The first path is the current one until the selection dialog picks another.
  data.m_nSelected = data.GetCount() > 0 ? 1 : 0;
  GetLogStream(3) << "CQvSceneR5Doc::OnAnimationOpen() - Animation file opened\n\n";
  return true;
}

bool CQvSceneR5Doc::SaveAnimationFile() {
  AnimationData& data = m_Animations;
  if (!IsAnimationOpen()) return false;
  // The project name is renewed at each save, so the file carries the project it was last saved
  // from.
  data.m_strProjectName = m_project.GetProjectName();
  if (!data.OnSaveDocument(data.m_strPathName)) {
    SayErrors();
    return false;
  }
  // Cleared only after a successful write. After a failure the changes stay marked, and the save
  // question comes up again on closing.
  data.m_bModified = false;
  return true;
}

// Uses the document's own data as the workspace: the source file is loaded into it, gets a fresh
// header and is written under the new name. The result is then read back through
// OpenAnimationFile, so a new file passes the same steps as an opened one. The old file has to be
// closed before this call.
bool CQvSceneR5Doc::CreateAnimationFile(const std::string& name, const std::string& title,
                                        const std::string& initialiseFrom) {
  AnimationData& data = m_Animations;
  if (!initialiseFrom.empty() && !data.OnOpenDocument(initialiseFrom)) {
    SayErrors();
    return false;
  }
  if (initialiseFrom.empty()) data.Reset();
  // The name comes without an ending: "ridge" becomes "ridge.qva" in the 3D folder.
  const std::string path = plat::JoinPath(GetGlobalVars().GetFolder("Quorvane3D"), name + ".qva");
  // Clearing comes after the load, so that nothing of the source file's header gets into the new
  // file.
  data.m_Header.Clear();
  data.m_Header.Title = title;
  data.m_Header.Access = 1;
  data.m_strProjectName = m_project.GetProjectName();
  data.m_strPathName = path;
  if (!data.OnSaveDocument(path)) {
    // Without a file on disk the data must not look open, so both the name and the loaded paths
    // go.
    data.m_strPathName.clear();
    data.Reset();
    SayErrors();
    return false;
  }
  const bool opened = OpenAnimationFile(path, true);
  UpdateAllViews(nullptr);
  plat::SetCurrentFolder(GetGlobalVars().GetFolder("Project"));
  return opened;
}

void CQvSceneR5Doc::OnAnimationNew() {
  if (!AskSaveAnimation()) return;
  qvdlg::CQVNewDialog dialog(m_project.GetAbbreviation(), "Animation", "qva", "[QVANIMATIONDATA]", 'A', true,
                             false);
  PrepareNewDialog(dialog, "Quorvane3D");
  // An empty file name counts as a cancelled dialog, and the open file stays.
  if (dialog.DoModal() != plat::IdOk || dialog.m_strFileName.empty()) return;
  // The old file goes first, asked about again while its changes remain.
  if (!CloseAnimationFile()) return;
  CreateAnimationFile(dialog.m_strFileName, dialog.m_strTitle, dialog.m_strInitialiseFrom);
}

void CQvSceneR5Doc::OnAnimationFileInformation() {
  AnimationData& data = m_Animations;
  if (!IsAnimationOpen()) return;
  qvdlg::CSumInfoDialog dialog;
  dialog.SetFilePath(data.m_strPathName);
  dialog.SetFromHeader(data.m_Header);
  if (dialog.DoModal() != plat::IdOk) return;
  dialog.GetToHeader(data.m_Header);
  // The header has changed in memory only; the flag makes closing ask for the save that writes it.
  data.m_bModified = true;
}

// Works like AskSaveAnimation, but whether a file is open is read from m_bOpen.
bool CQvSceneR5Doc::AskSaveViewpoints() {
  ViewpointData& data = m_Viewpoints;
  if (!data.m_bOpen || !data.m_bModified) return true;
  const plat::Answer a = plat::MessageBox("Save changes to " + data.m_strPathName + "?", kAnimationCaption,
                                          plat::Buttons::YesNoCancel, plat::Icon::Question);
  if (a == plat::IdCancel) return false;
  return a != plat::IdYes || SaveViewpointFile();
}

bool CQvSceneR5Doc::CloseViewpointFile() {
  if (!AskSaveViewpoints()) return false;
  m_Viewpoints.Reset();
  m_Viewpoints.m_bOpen = m_Viewpoints.m_bModified = false;
  m_Viewpoints.m_strPathName.clear();
  m_Viewpoints.m_strFileName.clear();
  UpdateAllViews(nullptr);
  return true;
}

// The wire object lives for this call only, and what is loaded is kept in m_Viewpoints. The run's
// edges go in as west, south, east, north. A failed load gives false with no message from this
// method.
bool CQvSceneR5Doc::OpenViewpointFile(const std::string& path, bool creating) {
  plat::SetCurrentFolder(GetGlobalVars().GetFolder("Project"));
  CQvWireData wire(&m_project);
  const QvSceneData& run = m_RunData;
  m_Viewpoints.m_bModified = false;
  return m_Viewpoints.LoadFile(wire, path, run.m_nWest, run.m_nSouth, run.m_nEast, run.m_nNorth, creating);
}

bool CQvSceneR5Doc::SaveViewpointFile() {
  ViewpointData& data = m_Viewpoints;
  if (!data.m_bOpen) return false;
  CQvWireData wire(&m_project);
  // The wire object is new for each save, so it needs the header copied in; otherwise edits made
  // in the information dialog would not reach the file.
  wire.m_header = data.m_Header;
  if (!data.SaveFile(wire, data.m_strPathName, m_project.GetProjectName())) {
    SayErrors();
    return false;
  }
  data.m_bModified = false;
  return true;
}

void CQvSceneR5Doc::OnViewpointFileInformation() {
  ViewpointData& data = m_Viewpoints;
  if (!data.m_bOpen) return;
  qvdlg::CSumInfoDialog dialog;
  dialog.SetFilePath(data.m_strPathName);
  dialog.SetFromHeader(data.m_Header);
  if (dialog.DoModal() != plat::IdOk) return;
  dialog.GetToHeader(data.m_Header);
  data.m_bModified = true;
}

// Builds the file in a separate wire object, so the document's viewpoints stay untouched until the
// finished file is opened.
bool CQvSceneR5Doc::CreateViewpointFile(const std::string& name, const std::string& title,
                                        const std::string& initialiseFrom) {
  const QvSceneData& run = m_RunData;
  CQvWireData wire(&m_project);
  CMapRegion region;
  // The run's edges are in metres and the region takes centimetres, hence the factor of 100.
  auto cm = [](int32_t metres) { return qv::ScaleToUnits(metres, 100); };
  region.SetRegionCM(cm(run.m_nWest), cm(run.m_nSouth), cm(run.m_nEast), cm(run.m_nNorth));
  wire.SetMapRegion(&region);
  // Set before the source is read and the file is written, since a new file may hold no viewpoints
  // at all.
  wire.m_bAllowEmpty = 1;
  if (!initialiseFrom.empty() && !wire.OnOpenDocument(initialiseFrom)) {
    // The gathered errors are dropped here because the message below, which names the source file,
    // takes their place.
    GetErrorList().ClearError();
    plat::MessageBox("Error opening viewpoints file\n\n" + initialiseFrom, kAnimationCaption, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    return false;
  }
  // A new file starts with the viewpoints it is initialised from, or none.
  if (initialiseFrom.empty()) wire.RemoveAllViewpoints();
  // The suite's viewpoint files carry the qualifier in capitals, as Open lists them.
  const std::string path = plat::JoinPath(GetGlobalVars().GetFolder("Photomontage"), name + ".VPT");
  // Curvature, refraction, radius and coefficient come from the current run, and replace those
  // read from the source file.
  wire.UseCurvature = run.m_bUseCurvature ? 1 : 0;
  wire.UseRefraction = run.m_bUseRefraction ? 1 : 0;
  wire.RadiusKM = run.m_nRadiusKM;
  wire.RefractCoeff = run.m_dRefractCoeff;
  wire.SelectViewpoint(0);
  wire.m_header.Clear();
  wire.m_header.Title = title;
  wire.m_header.Access = 1;
  wire.m_header.Version = 0;
  wire.SetProjectName(m_project.GetProjectName());
  if (!wire.OnSaveDocument(path)) {
    SayErrors();
    return false;
  }
  if (!OpenViewpointFile(path, true)) return false;
  m_Viewpoints.SetCurrentIndex(0);
  // Opening has cleared this flag, so it has to be set afterwards. The new file thus counts as
  // changed, and closing it asks about saving.
  m_Viewpoints.m_bModified = true;
  UpdateAllViews(nullptr);
  plat::SetCurrentFolder(GetGlobalVars().GetFolder("Project"));
  return true;
}

void CQvSceneR5Doc::OnViewpointNew() {
  if (!AskSaveViewpoints()) return;
  qvdlg::CQVNewDialog dialog(m_project.GetAbbreviation(), "Viewpoint", "VPT", "[QVWIREDATA]", 'V', true, false);
  PrepareNewDialog(dialog, "Photomontage");
  if (dialog.DoModal() != plat::IdOk || dialog.m_strFileName.empty()) return;
  // After the answer No to the first question the changes are still marked, so this asks once
  // more; Cancel here keeps the old file and creates nothing.
  if (!CloseViewpointFile()) return;
  CreateViewpointFile(dialog.m_strFileName, dialog.m_strTitle, dialog.m_strInitialiseFrom);
}
