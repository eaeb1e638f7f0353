/*
 * Opens, saves and closes one 3D run and keeps its program log. OnOpenDocument reads the file into
 * m_RunData and passes that to the scene interface; CloseRun undoes both. Two flags record unsaved
 * work: the document's own modified flag for the run file and m_bObjectsModified for the object
 * files, each cleared when its part is written. Failures leave their text in the shared error
 * list, which is shown and then cleared so that it does not turn up again with a later message.
 * The short methods at the end answer callers that work on the document without messages.
 */
#include "scene3d/app/qvscener5doc.h"

#include "datadocs/project/qvproject.h"
#include "foundation/errors/errorlist.h"
#include "foundation/errors/logstream.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "scene3d/app/sceneinterface.h"

#include <ctime>
#include <ostream>

namespace {

const char* const kCaption = "Quorvane 3D";

std::string Upper(std::string s) {
  MakeUpper(s);
  return s;
}

// Formats the local time. A result that does not fit the 64 characters gives an empty string, as
// strftime then returns 0 and leaves the buffer undefined.
std::string Now(const char* format) {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[64];
  return std::strftime(text, sizeof text, format, &local) ? text : "";
}

std::ostream& Log() { return GetLogStream(3); }

}  // namespace

CQvSceneR5Doc::CQvSceneR5Doc(CQVProject& project) : m_project(project) {
  RegisterActive(kClassId);
}

CQvSceneR5Doc::~CQvSceneR5Doc() {
  // Pairs with RegisterActive in the constructor, so that the registration ends with the document.
  RevokeActive();
  if (m_nLogLevel > 0) RestoreLogStream();
}

void CQvSceneR5Doc::Say(const std::string& text, plat::Icon icon) const {
  plat::MessageBox(text, kCaption, plat::Buttons::Ok, icon);
}

void CQvSceneR5Doc::SayErrorList() const { Say(GetErrorList().GetText()); }

bool CQvSceneR5Doc::OnNewDocument() {
  // The flag works once: it must be set before each new run, and without it a new document is
  // refused.
  if (m_bCreating) {
    plat::Document::SetPathName("", false);
    SetTitle("");
    m_RunData.Reset();
    m_RunData.SetProjectName(m_project.GetProjectName());
    m_bCreating = false;
    return true;
  }
  // New runs are set up through the run-data sheet.
  return false;
}

bool CQvSceneR5Doc::OnOpenDocument(const std::string& path) {
  const std::string project = m_project.GetFolder();
  if (Upper(path).find(Upper(project)) == std::string::npos &&
      plat::MessageBox(path + "\n\nis not from the project folder - Continue?", kCaption,
                       plat::Buttons::OkCancel, plat::Icon::Exclamation) != plat::IdOk) {
    UpdateAllViews(nullptr);
    return false;
  }
  plat::SetCurrentFolder(project);
  Log() << std::string(17, '~') << "\nQvScene run file  : " << path << "\n\n";
  // No question is asked here; a caller that wants edits saved must call OnFileClose first.
  if (m_bRunLoaded) CloseRun();
  SetModifiedFlag(false);
  m_bObjectsModified = false;
  std::string lower = path;
  MakeLower(lower);
  // The last three characters in lower case decide the kind, so "Site.QV3" gives "qv3". A name
  // shorter than three gives an empty kind, and an unknown kind ends with no run loaded.
  const std::string kind = lower.size() >= 3 ? lower.substr(lower.size() - 3) : "";
  ISceneInterface* scene = Scene();
  if (kind == "qv3" && scene) {
    m_bRunLoaded = m_RunData.OnOpenDocument(path);
    if (m_bRunLoaded) {
      Log() << "CQvSceneR5Doc::OnOpenDocument() - Quorvane 3D file opened\n\n";
      m_strRunFileName = plat::FileNamePart(path);
      plat::Document::SetPathName(path, true);
      SetTitle(m_strRunFileName);
      // The project's position and time zone replace those in the run, and must do so before the
      // scene is given the data.
      m_RunData.m_dLatitude = m_project.m_dLatitude;
      m_RunData.m_dLongitude = m_project.m_dLongitude;
      m_RunData.m_dTimeZone = m_project.m_dTimeZone;
      // Emptied first, so that whatever the list holds afterwards comes from loading the scene.
      GetErrorList().ClearError();
      if (!scene->Set3DData(&m_RunData)) {
        Log() << "CQvSceneR5Doc::OnOpenDocument() - Error loading model from Quorvane 3D file\n";
        SayErrorList();
        // The path, title and run data are already set at this point, so the whole run is taken
        // back, after the errors have been shown.
        CloseRun();
        return false;
      }
      // The scene can load and still leave entries in the list; these are shown as information and
      // the run stays open.
      if (GetErrorList().GetError() > 0) Say(GetErrorList().GetText(), plat::Icon::Information);
      Log() << "\nCQvSceneR5Doc::OnOpenDocument() - Model loaded from Quorvane 3D file\n";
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
      // For a model file the whole path is kept, where a run keeps just the file name.
      m_strRunFileName = path;
      plat::Document::SetPathName(path, false);
      m_bRunLoaded = true;
    }
  }
  return m_bRunLoaded;
}

// On failure m_bObjectsModified stays as it was, so OnFileClose will ask about unsaved objects
// again.
bool CQvSceneR5Doc::WriteObjectFiles() {
  if (!m_RunData.SaveObjectFiles()) {
    SayErrorList();
    GetErrorList().ClearError();
    return false;
  }
  m_bObjectsModified = false;
  return true;
}

// The run file is written only if modified, the object files in either case. If the run cannot be
// written, the object files are not tried; if only they fail, the run still counts as saved.
bool CQvSceneR5Doc::OnSaveDocument(const std::string& path) {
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
  SetModifiedFlag(false);
  return WriteObjectFiles();
}

void CQvSceneR5Doc::CloseRun() {
  // The scene was handed a pointer to m_RunData, so it is closed before the data is reset.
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
  // Object files come first, then the run. Cancelling, or a failed write of the object files,
  // leaves the run open.
  if (m_bObjectsModified) {
    const plat::Answer a = plat::MessageBox(
        "Save changes to object files (forests, trees, hedges, models)?", kCaption,
        plat::Buttons::YesNoCancel, plat::Icon::Question);
    if (a == plat::IdCancel) return false;
    if (a == plat::IdYes && !WriteObjectFiles()) return false;
  }
  if (!SaveModified()) return false;
  CloseRun();
  // When m_Closing returns true the views are not updated here.
  if (!m_Closing || !m_Closing()) UpdateAllViews(nullptr);
  // Level 1 logs up to the closing of a run and then switches itself off; level 2 carries on into
  // the next run.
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
  // A log already running is ended before another is started, so each call that turns logging on
  // begins a new file.
  if (m_nLogLevel > 0) {
    RestoreLogStream();
    SetTraceLevel(3);
  }
  // Held to 0 to 2: -1 becomes 0 and 7 becomes 2. Level 0 returns an empty path.
  m_nLogLevel = level < 0 ? 0 : level > 2 ? 2 : level;
  if (m_nLogLevel == 0) return {};
  qv::GlobalVars& g = GetGlobalVars();
  const std::string folder = plat::JoinPath(g.GetFolder("Project"), "Quorvane3D");
  const std::string path =
      plat::JoinPath(folder, "QvScene-" + Now("%Y%m%d") + "-" + Now("%H%M%S") + ".log");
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
  // Pushes the heading out of the stream's buffer at once, ahead of the first logged event.
  Log().flush();
  return path;
}

bool CQvSceneR5Doc::IsDocActive() { return m_bRunLoaded; }

bool CQvSceneR5Doc::IsDocModified() { return IsModified(); }

void CQvSceneR5Doc::SetDocModified() {
  if (m_bRunLoaded) SetModifiedFlag(true);
}

plat::Variant CQvSceneR5Doc::GetDocumentName() {
  // A run without a path gives the same null string as no run at all.
  if (!m_bRunLoaded || GetPathName().empty()) return plat::Variant::NullString();
  return plat::Variant::FromString(GetPathName());
}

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
