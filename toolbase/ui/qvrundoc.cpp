/*
 * Runs the life of one project run file: making, opening, saving, renaming and closing it, with
 * the differences between programs taken from the settings and the virtual hooks. The first
 * OnNewDocument makes the run data, and nearly everything else dereferences RunData(), so that
 * call has to come first. New and Open both end in ShowRun, which hands the run to the views,
 * while a run given up or replaced goes through CloseRun. The open flag, the modified flag, the
 * path and the run file name are shared by these paths and change together with them.
 */
#include "toolbase/ui/qvrundoc.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/qvdata.h"
#include "foundation/files/dataheader.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "foundation/ui/suminfodialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/contours/mapconlist.h"

// The settings are copied but their texts are plain pointers, so those strings, like the project
// held by reference, have to outlive the document.
CQvRunDoc::CQvRunDoc(CQVProject& project, const CQvRunDocSettings& settings)
    : m_project(project), m_settings(settings) {
  RegisterActive(m_settings.classId);
}

CQvRunDoc::~CQvRunDoc() { RevokeActive(); }

// The base class is called by name with false, so that the empty path does not enter the recent
// files.
void CQvRunDoc::ClearPath() {
  plat::Document::SetPathName("", false);
  SetTitle("");
}

void CQvRunDoc::ToProjectFolder() const {
  // Without a project folder the current folder stays as it is.
  const std::string folder = GetGlobalVars().GetFolder("Project");
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

void CQvRunDoc::Say(const std::string& text, plat::Icon icon) const {
  plat::MessageBox(text, m_settings.caption, plat::Buttons::Ok, icon);
}

void CQvRunDoc::TooManyForGroups() const {
  Say("The number of wind farms is greater than 8.\n\n"
      "Colouring and styles for individual wind farms cannot be used.");
}

void CQvRunDoc::ExportZones(CMapConList& zones) const {
  const std::string module = GetGlobalVars().GetFolder("Module");
  plat::SetCurrentFolder(module);
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.initialFolder = module;
  request.filter = "Quorvane boundary data (*.ctb)|*.ctb||";
  request.defaultExtension = "ctb";
  request.mustExist = false;
  if (auto chosen = plat::ChooseFile(request)) {
    if (!zones.WriteFile(*chosen, 1201, 0)) Say(zones.GetErrorText());
  }
  // Reached after a cancel and a failed write too, because the current folder was moved to the
  // program folder above.
  ToProjectFolder();
}

bool CQvRunDoc::Exists(const std::string& path) {
  return !path.empty() && plat::IsPlainFile(path);
}

bool CQvRunDoc::IsProjectName(const std::string& name) const {
  return m_settings.projectNameIgnoresCase ? StringsEqualNoCase(name, m_project.GetProjectName())
                                           : name == m_project.GetProjectName();
}

CQvRunNewFileRequest CQvRunDoc::NewFileRequest(bool saveAs) const {
  CQvRunNewFileRequest r;
  r.prefix = m_project.GetAbbreviation();
  // The letter is an index into the template, so it needs a longer string: letter 2 needs at least
  // three characters. With a shorter template prefixCharacter keeps its default.
  if (m_project.m_strPrefix.size() > m_settings.prefixLetter)
    r.prefixCharacter = m_project.m_strPrefix[m_settings.prefixLetter];
  r.folder = GetGlobalVars().GetFolder("Module");
  r.projectName = m_project.GetProjectName();
  r.saveAs = saveAs;
  // Only Save As has a run whose title can be proposed; for a new run the title stays at its
  // default.
  if (saveAs) r.title = RunData()->m_header.Title;
  return r;
}

bool CQvRunDoc::OnNewDocument() {
  if (!RunData()) {
    // The start-up document: the project's map, no run.
    ClearPath();
    MakeRunData();
    // The flag starts true and is cleared here, otherwise later opens would skip ShowRun.
    m_bCreating = false;
    OnStartUp();
    return true;
  }
  // A cancelled save question keeps the old run open and ends the command. From here on the old
  // run is gone, so a cancel at a later step leaves no run open.
  if (m_bRunOpen && !OnFileClose()) return false;
  m_bRunOpen = false;
  m_strRunFileName.clear();
  const int32_t kind = ChooseNewRunKind();
  if (kind < 0) return false;
  if (kind > 0) {
    // ImportRun must also set m_strRunFileName, from which the path below is built.
    if (!ImportRun(kind)) {
      CloseRun();
      return false;
    }
    // Set before the write, so that a failed save leaves the imported run open and modified. After
    // a good save OnOpenDocument closes it and reads it back from the file.
    m_bRunOpen = true;
    SetModifiedFlag(true);
    const std::string path = GetGlobalVars().GetModuleFile(m_strRunFileName);
    // Opened again as any run is, with its project check.
    if (!OnSaveDocument(path)) return false;
    return OnOpenDocument(path);
  }
  CQvRunNewFileAnswer answer;
  if (!m_pNewDialog || !m_pNewDialog->Run(NewFileRequest(false), &answer) || answer.name.empty())
    return !m_settings.cancelledNewDialogFails;
  CQVData& run = *RunData();
  const bool initialised = !answer.initialiseFrom.empty();
  if (initialised) {
    // While this is set OnOpenDocument reads the earlier run without ShowRun, so the views do not
    // take a run that only lends its values.
    m_bCreating = true;
    const bool opened = OnOpenDocument(answer.initialiseFrom);
    m_bCreating = false;
    if (!opened) return false;
  } else {
    SetNewRunDefaults();
  }
  // Cleared so that the flag tested after the sheet tells of the sheet alone. EditRunData has to
  // set it: a sheet confirmed with the flag still clear counts as given up.
  SetModifiedFlag(false);
  m_bCreating = true;
  const bool confirmed = EditRunData(1);
  m_bCreating = false;
  if (!confirmed || !IsModified()) {
    // Also a run begun from an earlier one is given up: nothing stays open.
    CloseRun();
    return false;
  }
  OnNewRunConfirmed(initialised);
  m_strRunFileName = answer.name + "." + m_settings.extension;
  // Cleared because a run begun from an earlier one still carries that run's header. The project
  // name set below is what OnOpenDocument checks when the file is opened again.
  run.m_header.Clear();
  run.m_header.Title = answer.title;
  run.m_header.Access = 1;
  run.SetProjectName(m_project.GetProjectName());
  SetModifiedFlag(true);
  m_bRunOpen = true;
  const bool saved = OnSaveDocument(GetGlobalVars().GetModuleFile(m_strRunFileName));
  // The new run is shown as an opened one is, also when its first save failed.
  ShowRun();
  return saved;
}

bool CQvRunDoc::OnOpenDocument(const std::string& path) {
  ToProjectFolder();
  // No save question is asked here; OnFileClose has to come first where edits matter.
  if (m_bRunOpen) CloseRun();
  SetModifiedFlag(false);
  // A path typed in another case keeps the file's own name, and with it its result names.
  const std::string file =
      m_settings.openByExistingName ? plat::FindExisting(path).value_or(path) : path;
  // Set after CloseRun and before the read, so the name is there for the hooks that follow.
  m_strRunFileName = plat::FileNamePart(file);
  CQVData& run = *RunData();
  const std::string name = m_settings.runName;
  // Counted before the read to tell whether the read spoke itself: 4 before and 5 after means it
  // did, and the general message is left out; 4 and 4 shows it.
  const uint64_t said = plat::MessagesShown();
  m_bRunOpen = run.OnOpenDocument(file);
  if (!m_bRunOpen) {
    // The read names the file and what is wrong with it; one message is enough.
    if (plat::MessagesShown() == said)
      plat::MessageBox((m_settings.openErrorText ? std::string(m_settings.openErrorText)
                                                 : "Error opening " + name + " analysis file") +
                           "\n\n" + path,
                       m_settings.caption, plat::Buttons::Ok, plat::Icon::None);
    SetTitle("");
    return false;
  }
  if (!IsProjectName(run.GetProjectName())) {
    plat::MessageBox("The " + name + " file is not from this project and cannot be used.\n\n" +
                         "The " + name + " file project identifier is " + run.GetProjectName() +
                         "\n\nThe present project identifer is " + m_project.GetProjectName(),
                     m_settings.caption, plat::Buttons::Ok, plat::Icon::Information);
    // The data were read and the open flag is set by now, so a refused run has to be closed, not
    // just left.
    CloseRun();
    SetTitle("");
    return false;
  }
  if (!AcceptOpenedRun()) {
    CloseRun();
    SetTitle("");
    return false;
  }
  // Only now, with the run known to be this project's, are its results looked at.
  const std::string projectFolder = GetGlobalVars().GetFolder("Project");
  CheckStoredResults(projectFolder, file);
  // Only a path whose last three characters equal the extension goes to the recent files, so the
  // setting must be three characters long to match.
  plat::Document::SetPathName(file, RightPart(file, 3) == m_settings.extension);
  SetTitle(m_strRunFileName);
  // During a new run the display is left to OnNewDocument, which calls ShowRun after the first
  // save.
  if (!m_bCreating) ShowRun();
  // The flag is returned rather than true, so a hook that closed the run makes the open answer
  // false.
  return m_bRunOpen;
}

void CQvRunDoc::ShowRun() {
  // The stored results are settled first, since the views' initial update follows from them.
  ShowStoredResults(GetGlobalVars().GetFolder("Project"));
  InitialUpdateViews();
  OnRunShown();
}

void CQvRunDoc::InitialUpdateViews() {
  for (plat::View* view : Views()) view->OnInitialUpdate();
}

bool CQvRunDoc::OnSaveDocument(const std::string& path) {
  // Path, title and modified flag change only after a good write, so a failure leaves the document
  // as it was.
  if (!RunData()->OnSaveDocument(path, false)) return false;
  m_strRunFileName = plat::FileNamePart(path);
  plat::Document::SetPathName(path, true);
  SetTitle(m_strRunFileName);
  SetModifiedFlag(false);
  return true;
}

bool CQvRunDoc::SaveRunAs(const std::string& path, const CDataHeader* before) {
  CDataHeader& header = RunData()->m_header;
  // Copied before access and revision change. A caller that already altered the header passes the
  // older one, or the altered one would be restored.
  const CDataHeader kept = before ? *before : header;
  header.Access = 1;
  header.Version = 0;
  SetModifiedFlag(true);
  // A failed write keeps the run as it was, modified: nothing to open again.
  if (!OnSaveDocument(path)) {
    header = kept;
    return false;
  }
  if (OnOpenDocument(path)) OnRunSavedAs();
  UpdateAllViews(nullptr);
  return true;
}

std::optional<std::string> CQvRunDoc::ChooseRunPath(const std::string& folder,
                                                    const std::string& filter,
                                                    const std::string& extension,
                                                    int32_t* chosenFilter) {
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.initialFolder = folder;
  request.filter = filter;
  request.defaultExtension = extension;
  // Off because the run is usually saved under a name that does not exist yet.
  request.mustExist = false;
  request.chosenFilterIndex = chosenFilter;
  return plat::ChooseFile(request);
}

void CQvRunDoc::OnFileSaveAs() {
  const std::string name = m_settings.runName;
  const plat::Answer a =
      plat::MessageBox((m_settings.saveAsQuestion
                            ? std::string(m_settings.saveAsQuestion)
                            : "Do you wish to create a new " + name + " run file?\n\n") +
                           "If you answer No the standard File Save As dialog will start.",
                       m_settings.caption, plat::Buttons::YesNoCancel, plat::Icon::Question);
  if (a == plat::IdYes) {
    CQvRunNewFileAnswer answer;
    if (!m_pNewDialog || !m_pNewDialog->Run(NewFileRequest(true), &answer) || answer.name.empty())
      return;
    const std::string path =
        GetGlobalVars().GetModuleFile(answer.name + "." + m_settings.extension);
    // Taken before Clear, so that SaveRunAs can put the old header back when the write fails.
    const CDataHeader kept = RunData()->m_header;
    RunData()->m_header.Clear();
    RunData()->m_header.Title = answer.title;
    SaveRunAs(path, &kept);
  } else if (a == plat::IdNo) {
    SaveAsChosenFile();
  }
}

// The data and flags are reset before the view and the views' update, so these already find no run
// open. It asks nothing, and it needs the run data to exist.
void CQvRunDoc::CloseRun() {
  RunData()->ResetData();
  m_bRunOpen = false;
  m_bRunChanged = false;
  ResetView();
  SetModifiedFlag(false);
  ClearPath();
  InitialUpdateViews();
  UpdateAllViews(nullptr);
}

bool CQvRunDoc::OnFileClose() {
  if (!SaveModified()) return false;
  CloseRun();
  return true;
}

bool CQvRunDoc::OnFileCloseCommand() {
  // Stays set through the save question and CloseRun, so hooks called there can tell this close
  // from one made for another run. It is cleared after a cancel too.
  m_bClosingByCommand = true;
  const bool closed = OnFileClose();
  m_bClosingByCommand = false;
  return closed;
}

void CQvRunDoc::OnFileInformation() {
  qvdlg::CSumInfoDialog dialog;
  dialog.SetFilePath(GetPathName());
  dialog.SetFromHeader(RunData()->m_header);
  if (dialog.DoModal() != plat::IdOk) return;
  // The dialog fills a copy of the present header, so fields it does not touch keep their values.
  CDataHeader header = RunData()->m_header;
  dialog.GetToHeader(header);
  ApplyFileInformation(header);
}

void CQvRunDoc::ApplyFileInformation(const CDataHeader& header) {
  CQVData& run = *RunData();
  run.m_header = header;
  if (!m_settings.fileInformationSaves) {
    SetModifiedFlag(true);
    return;
  }
  const bool saved = run.OnSaveDocument(GetPathName(), false);
  const std::string copyPath = StoredCopyPath();
  if (Exists(copyPath)) {
    // A separate object reads the stored copy, leaving the open run's data untouched.
    std::unique_ptr<CQVData> copy = NewRunData();
    copy->m_bProjectCheck = false;
    if (copy->OnOpenDocument(copyPath)) {
      copy->m_header = run.m_header;
      // The copy keeps the revision it had with the run.
      copy->m_header.Version = static_cast<int16_t>(copy->m_header.Version - 1);
      copy->OnSaveDocument(copyPath, true);
    }
  }
  // A run that could not be written stays modified: its new header is not on disk.
  if (saved) SetModifiedFlag(false);
}

bool CQvRunDoc::IsDocActive() { return m_bRunOpen; }

bool CQvRunDoc::IsDocModified() { return IsModified(); }

void CQvRunDoc::SetDocModified() {
  // With no run open there is nothing to save, so the request is ignored.
  if (m_bRunOpen) SetModifiedFlag(true);
}

plat::Variant CQvRunDoc::GetDocumentName() {
  // Callers get one of two empty answers, an empty string or a null string, as the setting says.
  if (!m_bRunOpen || GetPathName().empty())
    return m_settings.emptyDocumentName ? plat::Variant::FromString("")
                                        : plat::Variant::NullString();
  return plat::Variant::FromString(GetPathName());
}

void CQvRunDoc::SaveDocument() {
  // A failed write leaves the run modified, so the caller's next look still sees it.
  if (m_bRunOpen && RunData()->OnSaveDocument(GetPathName(), false)) SetModifiedFlag(false);
}

plat::Variant CQvRunDoc::GetDocumentInfo(int32_t) { return {}; }

void CQvRunDoc::SetDocumentInfo(int32_t, const plat::Variant&) {}
