/*
 * Carries one 3D run from file to scene and back. Opening reads the run into the document's own
 * data, copies the project's position and time zone over it and hands it to the scene; saving
 * writes the run first and its object files second. New runs and Save As end in the same way,
 * written to disk and then read again, so what is on screen comes from the file. The modified flag
 * steers much of this: it decides whether a save writes the run, and it tells a confirmed run-data
 * sheet from a cancelled one. Scene, dialogs and sheet are reached through callbacks the owner may
 * leave unset.
 */
#include "scene3d/ui/qvscener5doc.h"

#include "datadocs/project/qvproject.h"
#include "foundation/errors/errorlist.h"
#include "foundation/errors/logstream.h"
#include "foundation/files/pathutil.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "foundation/ui/qvnewdialog.h"
#include "foundation/ui/suminfodialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "scene3d/ui/qvsceneeditsheet.h"
#include "scene3d/engine/scene/sceneinterface.h"
#include "scene3d/data/scenepagechecks.h"

#include <cmath>
#include <ctime>
#include <optional>
#include <ostream>

namespace {

// Works on its own copy, so the caller's path keeps its case.
std::string Upper(std::string s) {
  MakeUpper(s);
  return s;
}

// Local time in a strftime format. A result that does not fit the 64-character buffer makes
// strftime return 0, and the answer is then an empty string.
std::string Now(const char* format) {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[64];
  return std::strftime(text, sizeof text, format, &local) ? text : "";
}

std::ostream& Log() { return GetLogStream(3); }

}  // namespace

// m_bCreating starts out true, which is how the first OnNewDocument knows that it has only to bind
// the document to the project.
CQvSceneR5Doc::CQvSceneR5Doc(CQVProject& project) : m_project(project) {
  RegisterActive(kClassId);
}

// The log stream is put back only while a level is in force; a level 1 log ended by OnFileClose
// has already set the level to 0 and is not restored twice.
CQvSceneR5Doc::~CQvSceneR5Doc() {
  RevokeActive();
  if (m_nLogLevel > 0) RestoreLogStream();
}

void CQvSceneR5Doc::Say(const std::string& text, plat::Icon icon) const {
  plat::MessageBox(text, kSceneCaption, plat::Buttons::Ok, icon);
}

// Nothing when no error is recorded: what went wrong has been said already.
void CQvSceneR5Doc::SayErrorList() const {
  if (GetErrorList().GetError() != 0) Say(GetErrorList().GetText());
}

bool CQvSceneR5Doc::OnNewDocument() {
  if (m_bCreating) {
    plat::Document::SetPathName("", false);
    SetTitle("");
    m_RunData.Reset();
    m_RunData.SetProjectName(m_project.GetProjectName());
    m_bCreating = false;
    return true;
  }
  // The open run is closed before the name is asked for, so cancelling the name dialog leaves the
  // program with no run.
  if (m_bRunLoaded && !OnFileClose()) return false;
  std::string name, title, from;
  if (!AskRunName(false, &name, &title, &from)) return false;
  return CreateRunFile(name, title, from);
}

int CQvSceneR5Doc::RunDialog(plat::Dialog& dialog) { return m_RunDialog ? m_RunDialog(dialog) : dialog.DoModal(); }

void CQvSceneR5Doc::PrepareNewDialog(qvdlg::CQVNewDialog& dialog, const char* folderKey) const {
  qvdlg::CQVNewDialogTexts texts;
  texts.caption = "New Quorvane 3D File";
  texts.keepFolder = true;
  dialog.SetTexts(texts);
  dialog.m_strLocation = GetGlobalVars().GetFolder(folderKey);
  dialog.m_strProjectName = m_project.GetProjectName();
}

bool CQvSceneR5Doc::AskRunName(bool saveAs, std::string* name, std::string* title, std::string* from) {
  const std::string& prefix = m_project.m_strPrefix;
  // The thirteenth character of the project's prefix goes to the dialog, at index 12; a prefix of
  // 12 characters or fewer gives '*' instead of reading past its end.
  qvdlg::CQVNewDialog dialog(m_project.GetAbbreviation(), "Quorvane 3D", "qv3", "[QUORVANE3DDATA]",
                             prefix.size() > 12 ? prefix[12] : '*', true, saveAs);
  PrepareNewDialog(dialog, "Quorvane3D");
  if (saveAs) dialog.m_strTitle = m_RunData.m_Header.Title;
  const bool ok = RunDialog(dialog) == plat::IdOk && !dialog.m_strFileName.empty();
  // Done before the answer is looked at, so the project folder is current again after a cancel
  // too.
  plat::SetCurrentFolder(m_project.GetFolder());
  if (!ok) return false;
  *name = dialog.m_strFileName;
  *title = dialog.m_strTitle;
  // Save As passes null here, because a copy of the open run has no file to start from.
  if (from) *from = saveAs ? std::string() : dialog.m_strInitialiseFrom;
  return true;
}

bool CQvSceneR5Doc::CreateRunFile(const std::string& name, const std::string& title,
                                  const std::string& initialiseFrom) {
  // Closed without questions: OnNewDocument has asked already through OnFileClose, and any other
  // caller must see to unsaved edits first.
  if (m_bRunLoaded) CloseRun();
  m_RunData.Reset();
  // An earlier run takes precedence over the designer's layout; with neither, the sheet opens on
  // empty run data.
  if (!initialiseFrom.empty()) {
    if (!m_RunData.OnOpenDocument(initialiseFrom)) {
      SayErrorList();
      GetErrorList().ClearError();
      m_RunData.Reset();
      return false;
    }
  } else if (!m_strStartLayout.empty()) {
    m_RunData.AddLayout(m_strStartLayout);
  }
  // Cleared so that the flag can carry the sheet's answer: EditRunData sets it on OK and leaves it
  // alone on Cancel, which is what the test after the sheet reads.
  SetModifiedFlag(false);
  // Keeps EditRunData from passing the changes to the scene, since the new run has no file yet and
  // reaches the scene when it is reopened.
  m_bCreating = true;
  EditRunData();
  m_bCreating = false;
  if (!IsModified()) {
    // Cancelled at the sheet: no file and no run.
    m_RunData.Reset();
    return false;
  }
  const std::string path = plat::JoinPath(GetGlobalVars().GetFolder("Quorvane3D"), name + ".qv3");
  // A run started from an earlier file has that file's header at this point; it is cleared so that
  // the new file gets its own title and access.
  m_RunData.m_Header.Clear();
  m_RunData.m_Header.Title = title;
  m_RunData.m_Header.Access = 1;
  m_RunData.SetProjectName(m_project.GetProjectName());
  m_RunData.m_strPathName = path;
  return SaveAndReopen(path);
}

bool CQvSceneR5Doc::SaveAndWrite(const std::string& path) {
  // OnSaveDocument skips the run when it is unmodified, so the flag is raised to force a write to
  // the new path.
  SetModifiedFlag(true);
  return OnSaveDocument(path);
}

bool CQvSceneR5Doc::SaveAndReopen(const std::string& path) {
  if (!SaveAndWrite(path)) return false;
  return Reopen(path);
}

bool CQvSceneR5Doc::SaveRunAs(const std::string& name, const std::string& title) {
  const std::string path = plat::JoinPath(GetGlobalVars().GetFolder("Quorvane3D"), name + ".qv3");
  // The header is the new file's only once it is written.
  const CDataHeader header = m_RunData.m_Header;
  m_RunData.m_Header.Clear();
  m_RunData.m_Header.Title = title;
  m_RunData.m_Header.Access = 1;
  m_RunData.m_Header.Version = 0;
  // Not written: the run keeps its header and edits, still modified.
  if (!SaveAndWrite(path)) {
    m_RunData.m_Header = header;
    return false;
  }
  return Reopen(path);
}

// Goes through OnOpenDocument, so a run saved outside the project folder meets the same question
// as one opened from there. The views are redrawn whether or not the run could be read.
bool CQvSceneR5Doc::Reopen(const std::string& path) {
  const bool opened = OnOpenDocument(path);
  UpdateAllViews(nullptr);
  return opened;
}

bool CQvSceneR5Doc::OnFileSaveAs() {
  if (!m_bRunLoaded) return false;
  const plat::Answer a = plat::MessageBox(
      "Do you wish to create a new Quorvane 3D run file?\n\n"
      "If you answer No the standard File Save As dialog will start.",
      kSceneCaption, plat::Buttons::YesNoCancel, plat::Icon::Question);
  if (a == plat::IdCancel) return false;
  if (a == plat::IdYes) {
    std::string name, title;
    if (!AskRunName(true, &name, &title, nullptr)) return false;
    return SaveRunAs(name, title);
  }
  // The flag is raised so that an unedited run is written to the chosen path as well; the old
  // state is kept to be put back if the dialog is cancelled.
  const bool wasModified = IsModified();
  SetModifiedFlag(true);
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.title = "Save As";
  request.filter = "Quorvane 3D files (*.qv3)|*.qv3||";
  request.defaultExtension = "qv3";
  request.initialName = GetPathName();
  request.mustExist = false;
  const std::optional<std::string> chosen = plat::ChooseFile(request);
  if (!chosen) {
    SetModifiedFlag(wasModified);
    return false;
  }
  std::string path = *chosen;
  std::string lower = path;
  MakeLower(lower);
  // The extension is compared in lower case: "Plan.QV3" stays as it is, "Plan" becomes "Plan.qv3"
  // and "Plan.txt" becomes "Plan.txt.qv3". The length test comes first because size() - 4 would
  // wrap round for a shorter name.
  if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".qv3") != 0) path += ".qv3";
  // Not written: the edits stay on screen, the run still modified.
  if (!OnSaveDocument(path)) return false;
  return Reopen(path);
}

bool CQvSceneR5Doc::OnFileInformation() {
  if (!m_bRunLoaded) return false;
  qvdlg::CSumInfoDialog dialog;
  dialog.SetFilePath(GetPathName());
  dialog.SetFromHeader(m_RunData.m_Header);
  if (RunDialog(dialog) != plat::IdOk) return false;
  dialog.GetToHeader(m_RunData.m_Header);
  SetModifiedFlag(true);
  return true;
}

bool CQvSceneR5Doc::OnOpenDocument(const std::string& path) {
  return AcceptRunPath(path) && OpenAcceptedRun(path);
}

bool CQvSceneR5Doc::AcceptRunPath(const std::string& path) {
  // Both sides are put in upper case, so a path that differs from the project folder only in case
  // raises no question.
  if (Upper(path).find(Upper(m_project.GetFolder())) == std::string::npos &&
      plat::MessageBox(path + "\n\nis not from the project folder - Continue?", kSceneCaption,
                       plat::Buttons::OkCancel, plat::Icon::Exclamation) != plat::IdOk) {
    UpdateAllViews(nullptr);
    return false;
  }
  return true;
}

bool CQvSceneR5Doc::OpenAcceptedRun(const std::string& path) {
  const std::string project = m_project.GetFolder();
  plat::SetCurrentFolder(project);
  Log() << std::string(17, '~') << "\nQvScene run file  : " << path << "\n\n";
  // No questions are asked here, so a caller that wants the edits kept must save them, or go
  // through OnFileClose, before it gets this far.
  if (m_bRunLoaded) CloseRun();
  SetModifiedFlag(false);
  m_bObjectsModified = false;
  std::string lower = path;
  MakeLower(lower);
  // The last three characters choose the reader. A shorter path gives an empty kind, which matches
  // no branch, and the answer is then false because the old run is closed by now.
  const std::string kind = lower.size() >= 3 ? lower.substr(lower.size() - 3) : "";
  ISceneInterface* scene = Scene();
  if (kind == "qv3" && scene) {
    m_bRunLoaded = m_RunData.OnOpenDocument(path);
    if (m_bRunLoaded) {
      Log() << "CQvSceneR5Doc::OnOpenDocument() - Quorvane 3D file opened\n\n";
      m_strRunFileName = plat::FileNamePart(path);
      plat::Document::SetPathName(path, true);
      SetTitle(m_strRunFileName);
      // Position and time zone come from the project, not from the run file, and have to be in
      // place before Set3DData hands the run to the scene.
      m_RunData.m_dLatitude = m_project.m_dLatitude;
      m_RunData.m_dLongitude = m_project.m_dLongitude;
      m_RunData.m_dTimeZone = m_project.m_dTimeZone;
      // Emptied so that an error found after Set3DData was recorded by that call and not by the
      // reading before it.
      GetErrorList().ClearError();
      if (!scene->Set3DData(&m_RunData)) {
        Log() << "CQvSceneR5Doc::OnOpenDocument() - Error loading model from Quorvane 3D file\n";
        SayErrorList();
        // The path name, the title and the loaded flag are set by now; CloseRun takes them all
        // back.
        CloseRun();
        return false;
      }
      // The model was loaded in spite of a recorded error, so the text is shown as information and
      // the run stays open.
      if (GetErrorList().GetError() > 0) Say(GetErrorList().GetText(), plat::Icon::Information);
      Log() << "\nCQvSceneR5Doc::OnOpenDocument() - Model loaded from Quorvane 3D file\n";
      scene->SetViewpointData(&m_Viewpoints);
      GetErrorList().ClearError();
      if (m_Shown) m_Shown();
    } else {
      SayErrorList();
      Log() << "CQvSceneR5Doc::OnOpenDocument() - Error opening Quorvane 3D file\n";
      GetErrorList().ClearError();
      m_RunData.Reset();
      SetTitle("");
    }
  } else if ((kind == "osg" || kind == "dae") && scene) {
    if (!plat::IsPlainFile(path)) {
      Say("Error opening model file\n\n" + path);
      SetTitle("");
    } else {
      // A model file is not read into the run data or handed to the scene here; the document just
      // notes its path and counts as loaded. The full path is kept, where a "qv3" run keeps the
      // file name alone.
      m_strRunFileName = path;
      plat::Document::SetPathName(path, false);
      m_bRunLoaded = true;
    }
  }
  return m_bRunLoaded;
}

bool CQvSceneR5Doc::WriteObjectFiles() {
  // On failure m_bObjectsModified keeps its value, so changed object files are still asked about
  // at the next close.
  if (!m_RunData.SaveObjectFiles()) {
    SayErrorList();
    GetErrorList().ClearError();
    return false;
  }
  m_bObjectsModified = false;
  return true;
}

bool CQvSceneR5Doc::OnSaveDocument(const std::string& path) {
  // An unmodified run is not written and keeps its path and title, but the object files below are
  // written in either case.
  if (IsModified()) {
    // A run that could not be written keeps its edits and says why.
    if (!m_RunData.OnSaveDocument(path)) {
      SayErrorList();
      GetErrorList().ClearError();
      return false;
    }
    m_strRunFileName = plat::FileNamePart(path);
    plat::Document::SetPathName(path, true);
    SetTitle(m_strRunFileName);
  }
  // The run needs no more saving at this point, so its flag is cleared before the object files are
  // tried; a failure there is reported by the return value and leaves m_bObjectsModified as it
  // was.
  SetModifiedFlag(false);
  return WriteObjectFiles();
}

void CQvSceneR5Doc::CloseRun() {
  // The scene is closed first because it was given pointers to the run data and the viewpoints,
  // which are reset below.
  if (ISceneInterface* scene = Scene()) scene->CloseScene();
  m_bRunLoaded = false;
  SetModifiedFlag(false);
  m_bObjectsModified = false;
  m_RunData.Reset();
  m_Viewpoints.Reset();
  m_strRunFileName.clear();
  plat::Document::SetPathName("", false);
  SetTitle("");
}

bool CQvSceneR5Doc::OnFileClose() {
  // The questions come in order: animations, viewpoints, object files, run. A cancel at one of
  // them returns before CloseRun, so the run stays open.
  if (!CloseAnimationFile() || !CloseViewpointFile()) return false;
  if (m_bObjectsModified) {
    const plat::Answer a = plat::MessageBox(
        "Save changes to object files (forests, trees, hedges, models)?", kSceneCaption,
        plat::Buttons::YesNoCancel, plat::Icon::Question);
    if (a == plat::IdCancel) return false;
    // A failed write stops the close just as Cancel does; No goes on and drops the object changes.
    if (a == plat::IdYes && !WriteObjectFiles()) return false;
  }
  if (!SaveModified()) return false;
  CloseRun();
  // The views are not redrawn while the program is closing. With no query set the program counts
  // as staying open.
  if (!m_Closing || !m_Closing()) UpdateAllViews(nullptr);
  // Level 2 keeps its log file for the runs that follow; level 1 lasts for one run, so the stream
  // and trace level go back and the level drops to 0.
  if (m_nLogLevel == 2) {
    Log() << "\nQuorvane 3D Program - run file closed\n\n\n";
  } else if (m_nLogLevel == 1) {
    RestoreLogStream();
    SetTraceLevel(3);
    m_nLogLevel = 0;
  }
  return true;
}

std::string CQvSceneR5Doc::SetLogLevel(int32_t level) {
  // A log in force is ended before the new level is looked at, so going from 1 to 2 starts a
  // second file.
  if (m_nLogLevel > 0) {
    RestoreLogStream();
    SetTraceLevel(3);
  }
  // Clamped to 0 to 2: -1 becomes 0 and 5 becomes 2.
  m_nLogLevel = level < 0 ? 0 : level > 2 ? 2 : level;
  if (m_nLogLevel == 0) return {};
  qv::GlobalVars& g = GetGlobalVars();
  const std::string folder = plat::JoinPath(g.GetFolder("Project"), "Quorvane3D");
  const std::string path =
      plat::JoinPath(folder, "QvScene-" + Now("%Y%m%d") + "-" + Now("%H%M%S") + ".log");
  // Must come before the header lines, or they would go to the stream's former target.
  RedirectLogStream(path);
  SetTraceLevel(4);
  // The level line always says 3, whichever level was chosen.
  Log() << "Quorvane 3D Program\n\n"
        << "Date           : " << Now("%d-%b-%Y") << "\n"
        << "Time           : " << Now("%H:%M:%S") << "\n"
        << "Log file       : " << path << "\n"
        << "Log level      : 3\n"
        << "PathApp        : " << g.GetFolder("QVExe") << "\n"
        << "PathData       : " << g.GetFolder("Data") << "\n"
        << "PathWTDB       : " << g.GetFolder("WTDB") << "\n"
        << "Project file   : " << m_project.GetPathName() << "\n"
        << "Project dir    : " << m_project.GetFolder() << "\n"
        << "Project abbrev : " << m_project.GetAbbreviation() << "\n\n";
  // Puts the header in the file at once instead of leaving it in the stream's buffer.
  Log().flush();
  return path;
}

bool CQvSceneR5Doc::IsDocActive() { return m_bRunLoaded; }

bool CQvSceneR5Doc::IsDocModified() { return IsModified(); }

// Without a run the call does nothing, so automation cannot mark an empty document as modified.
void CQvSceneR5Doc::SetDocModified() {
  if (m_bRunLoaded) SetModifiedFlag(true);
}

plat::Variant CQvSceneR5Doc::GetDocumentName() {
  if (!m_bRunLoaded || GetPathName().empty()) return plat::Variant::NullString();
  return plat::Variant::FromString(GetPathName());
}

// Differs from OnSaveDocument: the run is written without a look at the modified flag, the object
// files are left alone, and a failure clears the error list without showing a message.
void CQvSceneR5Doc::SaveDocument() {
  // A failed write leaves the run modified, so the caller's next look still sees it.
  if (!m_bRunLoaded) return;
  if (m_RunData.OnSaveDocument(GetPathName()))
    SetModifiedFlag(false);
  else
    GetErrorList().ClearError();
}

plat::Variant CQvSceneR5Doc::GetDocumentInfo(int32_t) { return {}; }

void CQvSceneR5Doc::SetDocumentInfo(int32_t, const plat::Variant&) {}

bool CQvSceneChanges::Any() const {
  return fullUpdate || terrain || windFarms || sky || sun || fog || home || objects[0] ||
         objects[1] || objects[2] || objects[3];
}

// Besides filling the pages, this refreshes the run's own latitude, longitude and time zone from
// the project. TakeSheet is the way back and relies on the same conversions.
void CQvSceneR5Doc::FillSheet(CQvSceneEditSheet& sheet) {
  QvSceneData& r = m_RunData;
  const std::string project = m_project.GetFolder();
  SceneFarmsIn(r, sheet.WindFarms().m_values);
  sheet.WindFarms().m_strProjectFolder = project;
  // The page holds one terrain file, the first of the run's list; TakeSheet puts a single-entry
  // list in its place when the file was changed.
  sheet.Terrain().m_strFile = r.m_TDBFiles.empty() ? std::string() : r.m_TDBFiles.front();
  sheet.Terrain().m_strProjectFolder = project;
  CQvSceneSkyValues& sky = sheet.Sky().m_values;
  sky.skyType = r.m_nSkyType;
  sky.imageType = r.m_nSkyImageType;
  sky.autoOffset = r.m_nAutoOffset != 0;
  sky.offset = r.m_nOffset;
  sky.imageFile = r.m_strSkyImageFile;
  sky.horizon = SceneColourToScreen(r.m_ColourHorizon);
  sky.overhead = SceneColourToScreen(r.m_ColourOverhead);
  sheet.Sky().m_strProjectFolder = project;
  CQvSceneSunValues& sun = sheet.Sun().m_values;
  // Filled by position, so the order must match the members of CQvSceneSunValues.
  sun = {r.m_nSunDirectionType, r.m_nXSun, r.m_nYSun, r.m_nZSun, r.m_nMonth, r.m_nDay, r.m_nHour,
         r.m_nMinute, r.m_nSunType, r.m_nAmbient, r.m_nDiffuse, r.m_nSpecular};
  r.m_dLatitude = sheet.Sun().m_dLatitude = m_project.m_dLatitude;
  r.m_dLongitude = sheet.Sun().m_dLongitude = m_project.m_dLongitude;
  r.m_dTimeZone = sheet.Sun().m_dTimeZone = m_project.m_dTimeZone;
  sheet.Fog().m_values = {r.m_nFogMode, r.m_dFogDensity, r.m_dFogStart, r.m_dFogEnd,
                          SceneColourToScreen(r.m_FogColour)};
  const qv::Viewpoint& h = r.GetHomeViewpoint();
  // The viewpoint keeps its own units and the page works in metres; the angles pass unconverted.
  sheet.Home().m_values = {h.ToMetres(h.X()), h.ToMetres(h.Y()), h.ToMetres(h.H()), h.Direction,
                           h.IncAngle, h.Pitch, h.ToMetres(h.TargetEast), h.ToMetres(h.TargetNorth)};
  CQvSceneObjectValues& objects = sheet.Objects().m_values;
  sheet.Objects().m_strProjectFolder = project;
  // Index k means forests, trees, hedges and models in turn, here, in TakeSheet and in the flags
  // ApplyChanges reads.
  for (int k = 0; k < 4; ++k) {
    std::vector<std::string> names;
    r.GetGroupItemNames(kSceneObjectTypes[k], names);
    objects.files[k].clear();
    for (const std::string& n : names) objects.files[k].push_back(MakeRelativePath(project, n));
    objects.notRequired[k] = objects.files[k].empty();
  }
}

// Each page is compared with the run before its values are written over it; the other way round no
// change would be found.
CQvSceneChanges CQvSceneR5Doc::TakeSheet(CQvSceneEditSheet& sheet) {
  QvSceneData& r = m_RunData;
  CQvSceneChanges c;
  const std::string& file = sheet.Terrain().m_strFile;
  // An empty list counts as changed, which also keeps front() from being called on it. Names that
  // differ only in case count as the same file.
  if (r.m_TDBFiles.empty() || !StringsEqualNoCase(r.m_TDBFiles.front(), file)) {
    r.m_TDBFiles = {file};
    c.terrain = true;
    c.fullUpdate = sheet.Terrain().m_bForceFull;
  }
  const CQvSceneSkyValues& sky = sheet.Sky().m_values;
  // Turned back into the run's form first, because the run's colours are what they are compared
  // with.
  const uint32_t horizon = SceneColourFromScreen(sky.horizon), overhead = SceneColourFromScreen(sky.overhead);
  c.sky = horizon != r.m_ColourHorizon || overhead != r.m_ColourOverhead || sky.skyType != r.m_nSkyType ||
          sky.imageType != r.m_nSkyImageType || (sky.autoOffset ? 1 : 0) != r.m_nAutoOffset ||
          sky.offset != r.m_nOffset || sky.imageFile != r.m_strSkyImageFile;
  r.m_ColourHorizon = horizon;
  r.m_ColourOverhead = overhead;
  r.m_nSkyType = sky.skyType;
  r.m_nSkyImageType = sky.imageType;
  r.m_nAutoOffset = sky.autoOffset ? 1 : 0;
  r.m_nOffset = sky.offset;
  r.m_strSkyImageFile = sky.imageFile;
  const CQvSceneSunValues& sun = sheet.Sun().m_values;
  // Run fields and page values are paired by index, so a new sun value needs the same place in
  // both arrays and a higher loop limit.
  int32_t* const runSun[] = {&r.m_nSunDirectionType, &r.m_nXSun, &r.m_nYSun, &r.m_nZSun,
                             &r.m_nMonth, &r.m_nDay, &r.m_nHour, &r.m_nMinute, &r.m_nSunType,
                             &r.m_nAmbient, &r.m_nDiffuse, &r.m_nSpecular};
  const int32_t pageSun[] = {sun.directionType, sun.xSun, sun.ySun, sun.zSun, sun.month, sun.day,
                             sun.hour, sun.minute, sun.sunType, sun.ambient, sun.diffuse, sun.specular};
  for (int i = 0; i < 12; ++i) {
    // Once set, the flag stays set. The || may skip a comparison, but the copy below is a
    // statement of its own and still runs for each value.
    c.sun = c.sun || *runSun[i] != pageSun[i];
    *runSun[i] = pageSun[i];
  }
  const CQvSceneFogValues& fog = sheet.Fog().m_values;
  const uint32_t fogColour = SceneColourFromScreen(fog.colour);
  c.fog = fogColour != r.m_FogColour || fog.mode != r.m_nFogMode || fog.start != r.m_dFogStart ||
          fog.end != r.m_dFogEnd || fog.density != r.m_dFogDensity;
  r.m_FogColour = fogColour;
  r.m_nFogMode = fog.mode;
  r.m_dFogStart = fog.start;
  r.m_dFogEnd = fog.end;
  r.m_dFogDensity = fog.density;
  qv::Viewpoint& h = r.GetHomeViewpoint();
  const CQvSceneHomeValues& home = sheet.Home().m_values;
  // Taken in metres with the same conversions as FillSheet, so values the sheet left alone compare
  // exactly equal. It must be read before the viewpoint is overwritten below.
  const double was[8] = {h.ToMetres(h.X()), h.ToMetres(h.Y()), h.ToMetres(h.H()), h.Direction,
                         h.IncAngle, h.Pitch, h.ToMetres(h.TargetEast), h.ToMetres(h.TargetNorth)};
  const double now[8] = {home.east, home.north, home.eyeHeight, home.direction, home.incAngle,
                         home.pitch, home.eastTarget, home.northTarget};
  for (int i = 0; i < 8; ++i) c.home = c.home || was[i] != now[i];
  // Metres to whole units, with a half going up: 2.5 units become 3 and 2.4 become 2.
  const auto units = [&h](double metres) { return std::trunc(h.ToUnits(metres) + 0.5); };
  h.X() = units(home.east);
  h.Y() = units(home.north);
  h.H() = units(home.eyeHeight);
  h.Direction = home.direction;
  h.IncAngle = home.incAngle;
  h.Pitch = home.pitch;
  h.TargetEast = static_cast<int32_t>(units(home.eastTarget));
  h.TargetNorth = static_cast<int32_t>(units(home.northTarget));
  // A run without a home viewpoint of its own, and none entered, gets one in the middle from west
  // to east and a quarter of the way up from the south. With west 1000, east 3000, south 4000 and
  // north 8000 that is 2000 east and 5000 north. The flag is set even if the page was not touched.
  if (!r.m_bHomeRead && home.east == 0 && home.north == 0) {
    h.X() = h.ToUnits((r.m_nWest + r.m_nEast) / 2.0);
    h.Y() = h.ToUnits(0.75 * r.m_nSouth + 0.25 * r.m_nNorth);
    c.home = true;
  }
  c.windFarms = SceneFarmsOut(sheet.WindFarms().m_values, r);
  const std::string project = m_project.GetFolder();
  for (int k = 0; k < 4; ++k) {
    std::vector<std::string> runNames, names;
    r.GetGroupItemNames(kSceneObjectTypes[k], runNames);
    // A kind whose files are unchanged keeps its group as it is, and the scene is not asked to
    // rebuild it.
    if (!SceneObjectKindChanged(project, sheet.Objects().m_values, k, runNames, &names)) continue;
    r.SetGroupFiles(kSceneObjectTypes[k], names);
    c.objects[k] = true;
  }
  return c;
}

bool CQvSceneR5Doc::EditRunData() {
  // The project folder is made current before the sheet, after it and again at the end, whatever
  // was done in between.
  plat::SetCurrentFolder(m_project.GetFolder());
  if (m_bObjectsModified) {
    const plat::Answer a = plat::MessageBox(
        "Save changes to object files (forests, trees, hedges, models)?", kSceneCaption,
        plat::Buttons::YesNoCancel, plat::Icon::Question);
    if (a == plat::IdCancel) return false;
    if (a == plat::IdYes) WriteObjectFiles();
  }
  CQvSceneEditSheet sheet;
  FillSheet(sheet);
  const bool ok = m_RunSheet ? m_RunSheet(sheet) : sheet.Run();
  plat::SetCurrentFolder(m_project.GetFolder());
  if (!ok) return false;
  const CQvSceneChanges changes = TakeSheet(sheet);
  // Set on OK even when no value differs; CreateRunFile depends on this to tell OK from Cancel.
  SetModifiedFlag(true);
  if (!m_bCreating) ApplyChanges(changes);
  UpdateAllViews(nullptr);
  plat::SetCurrentFolder(m_project.GetFolder());
  return true;
}

void CQvSceneR5Doc::ApplyChanges(const CQvSceneChanges& c) {
  ISceneInterface* scene = Scene();
  if (!scene || !m_bRunLoaded) return;
  // A new terrain means reading the whole run again, which takes in the other changes too, so this
  // branch returns without the single updates below.
  if (c.terrain) {
    plat::SetCurrentFolder(m_project.GetFolder());
    // Input that does not pass is not rebuilt: the reason is shown, the user gets the save
    // question, and the run is closed.
    if (!m_RunData.ValidateInput()) {
      SayErrorList();
      GetErrorList().ClearError();
      SaveModified();
      SetModifiedFlag(false);
      CloseRun();
      return;
    }
    // Another terrain is built from the run's file: saved first, then read again. A run that
    // cannot be written keeps its edits on screen rather than reopening the old file.
    const std::string path = GetPathName();
    // Writes the run because EditRunData has marked it modified; with the flag clear, the
    // reopening below would bring back the old file's values.
    if (!OnSaveDocument(path)) return;
    // CloseRun blanks the document's path name, so the reopening uses the copy taken before it.
    CloseRun();
    OnOpenDocument(path);
    return;
  }
  if (c.sky) scene->UpdateSky();
  if (c.sun) scene->UpdateSun();
  if (c.fog) scene->UpdateFog();
  if (c.windFarms) scene->UpdateQuorvanes();
  if (c.home) scene->SetHomeViewpoint();
  if (c.objects[0]) scene->UpdateForest();
  if (c.objects[1]) scene->UpdateTrees();
  if (c.objects[2]) scene->UpdateHedge();
  if (c.objects[3]) scene->UpdateModels();
}
