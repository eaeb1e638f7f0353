/*
 * Creates, opens, edits and saves the designer's single wind data document. The New and Open
 * methods run in the same order: CloseForNew ends the current file, m_bRoseFile takes the new
 * kind, a dialog supplies the choices, m_pRoseData is filled, and m_bFileOpen is set once the data
 * are usable. The kind then decides which editor EditData runs, and the modified flag decides
 * whether OnSaveDocument writes. A load that fails after the dialog goes through Forget, so no
 * path or half-read data remain.
 */
#include "designer/ui/wind/qvrosedoc.h"

#include "datadocs/project/qvproject.h"
#include "designer/ui/wind/qvrosenewdialog.h"
#include "designer/ui/wind/qvstepnewdialog.h"
#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "mapview/ui/windedit/qvroseedit.h"
#include "mapview/ui/windedit/qvstepedit.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

namespace {

// The project's file-name prefix letter at a position, "*" for none.
std::string PrefixLetter(const CQVProject* project, size_t n) {
  const std::string& prefix = project->m_strPrefix;
  // The size test keeps substr inside the string: with the prefix "ABCD", position 3 gives "D" and
  // position 4 gives "*".
  return prefix.size() > n ? prefix.substr(n, 1) : std::string("*");
}


}  // namespace

CQVRoseDoc::CQVRoseDoc() : m_pRoseData(std::make_unique<CQVRoseData>(nullptr)) {
  RegisterActive(kClassId);
}

CQVRoseDoc::~CQVRoseDoc() {
  // The registration is withdrawn before the data are reset, so automation callers are not offered
  // a document that is being emptied.
  RevokeActive();
  DeleteContents();
}

void CQVRoseDoc::MakeProjectCurrent() const {
  const std::string project = GetGlobalVars().GetFolder("Project");
  if (!project.empty()) plat::SetCurrentFolder(project);
}

void CQVRoseDoc::DeleteContents() {
  m_pRoseData->ResetData();
  SetModifiedFlag(false);
  m_bFileOpen = 0;
}

// Callers come here after CloseForNew, so m_bFileOpen is already 0 and is left alone. Unlike
// DeleteContents this also drops the path, here and in the platform document.
void CQVRoseDoc::Forget() {
  m_strFilePath.clear();
  plat::Document::SetPathName({}, false);
  m_pRoseData->ResetData();
  SetModifiedFlag(false);
}

bool CQVRoseDoc::SaveModified() {
  if (!m_bFileOpen) return true;
  return plat::Document::SaveModified();
}

bool CQVRoseDoc::CloseForNew() {
  if (!m_bFileOpen) return true;
  // SaveModified also answers true when the changes are given up; DeleteContents then clears the
  // flag along with the data.
  if (IsModified() && !SaveModified()) return false;
  DeleteContents();
  return true;
}

bool CQVRoseDoc::OnSaveDocument(const std::string& path) {
  // An unmodified document counts as saved and nothing is written. Code that needs a file on disk
  // must therefore set the modified flag first, as NewRoseFile does.
  if (!IsModified()) return true;
  if (!m_pRoseData->OnSaveDocument(path)) return false;
  SetModifiedFlag(false);
  return true;
}

// ---------------------------------------------------------------- new files

bool CQVRoseDoc::RunRoseNewDialog(qvdlg::CQVRoseNewDialog& dialog) {
  return dialog.DoModal() == plat::IdOk;
}

bool CQVRoseDoc::RunStepNewDialog(qvdlg::CQVStepNewDialog& dialog) {
  return dialog.DoModal() == plat::IdOk;
}

void CQVRoseDoc::NameNewFile(CQVProject* project, const std::string& name,
                             const std::string& title, const char* extension) {
  // A new file starts a header of its own: nothing of the file open before, or of the one
  // it was copied from, but its layout (the header's Format) and the dialog's title.
  CDataHeader& h = m_pRoseData->m_header;
  const int16_t format = h.Format;
  h.Clear();
  h.Format = format;
  h.Title = title;
  h.Access = 1;
  h.Version = 0;
  m_pRoseData->SetProjectName(project->GetProjectName());
  // The name comes without a qualifier: "ABC" with ".QVR" becomes ABC.QVR in the project's
  // WindData folder. The data and the platform document receive the same path, so saving, editing
  // and prompting agree on it.
  m_strFilePath = plat::JoinPath(plat::JoinPath(project->GetFolder(), "WindData"), name + extension);
  m_pRoseData->SetPathName(m_strFilePath);
  plat::Document::SetPathName(m_strFilePath, false);
}

bool CQVRoseDoc::NewRoseFile(CQVProject* project) {
  // The project is tested first, so a null one does not close the open file. After a refused close
  // the earlier file is still open and the answer is true.
  if (!project || !CloseForNew()) {
    MakeProjectCurrent();
    return m_bFileOpen != 0;
  }
  // Set after the close has succeeded; otherwise a refusal would leave the open file with the
  // wrong kind and so the wrong editor.
  m_bRoseFile = 1;
  qvdlg::CQVRoseNewDialog d(project->GetAbbreviation());
  d.m_strPrefix = PrefixLetter(project, 3);
  d.m_strProjectName = project->GetProjectName();
  d.m_strLocation = plat::JoinPath(project->GetFolder(), "WindData");
  const bool ok = RunRoseNewDialog(d);
  MakeProjectCurrent();
  // Cancel leaves no file open, since the earlier one was closed before the dialog appeared.
  if (!ok) return false;
  if (d.m_strInitialiseFrom.empty()) {
    // A frequency table gives layout 3. Sector distributions give 1 above 12 sectors and 2 up to
    // 12, so 16 sectors give 1 and 12 give 2.
    const int32_t layout = d.m_nFormat == 1 ? 3 : (d.m_nSectors > 12 ? 1 : 2);
    // The dialog's radio index counts from 0 and the data's profile from 1: index 1, logarithmic,
    // becomes 2 and passes Z0, index 2 becomes 3 and passes the exponent, and uniform passes 0.
    // Turbulence goes from percent to a fraction, 10 becoming 0.1.
    const int32_t profile = d.m_nProfile + 1;
    const float value = profile == 2 ? d.m_fZ0 : (profile == 3 ? d.m_fExponent : 0.0f);
    m_pRoseData->CreateFromParameters(layout, d.m_nDistribution + 1, d.m_nHours, d.m_nSectors,
                                      d.m_fTurbulence / 100.0f, profile, value, d.m_fMean,
                                      d.m_fScale, d.m_fShape);
    if (d.m_fRefHeight > 0.0f) m_pRoseData->ReferenceHeight = d.m_fRefHeight;
  } else if (!m_pRoseData->OnOpenDocument(d.m_strInitialiseFrom)) {
    Forget();
    MakeProjectCurrent();
    return false;
  }
  // Must follow the load: a copied file brings its own header, and the save below has to go to the
  // new path instead of the source.
  NameNewFile(project, d.m_strFileName, d.m_strTitle, ".QVR");
  SetModifiedFlag(true);
  m_bFileOpen = 1;
  // A failed write keeps the flag: the data stay open and the close asks again.
  const bool written = OnSaveDocument(m_strFilePath);
  m_pRoseData->m_header.Version = 0;
  // The question is asked after a successful write only. EditData sets the modified flag again on
  // OK, which lets the second save write.
  if (written &&
      plat::MessageBox("Created wind rose :\n\n" + m_strFilePath + "\n\nDo you want to edit it?",
                       {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes &&
      EditData()) {
    OnSaveDocument(m_strFilePath);
    m_pRoseData->m_header.Version = 0;
  }
  MakeProjectCurrent();
  return true;
}

bool CQVRoseDoc::NewStepFile(CQVProject* project) {
  if (!project || !CloseForNew()) {
    MakeProjectCurrent();
    return m_bFileOpen != 0;
  }
  m_bRoseFile = 0;
  qvdlg::CQVStepNewDialog d(project->GetAbbreviation());
  d.m_strPrefix = PrefixLetter(project, 4);
  d.m_strProjectName = project->GetProjectName();
  d.m_strLocation = plat::JoinPath(project->GetFolder(), "WindData");
  const bool ok = RunStepNewDialog(d);
  MakeProjectCurrent();
  if (!ok) return false;
  if (d.m_strInitialiseFrom.empty()) {
    const int32_t profile = d.m_nProfile + 1;
    // A step file has a profile value at its start and at its end; a uniform profile has no use
    // for either, so both are passed as 0.
    const bool uniform = profile == 1;
    m_pRoseData->CreateStepFromParameters(
        d.m_fDirectionStart, d.m_nSteps, d.m_fDirectionEnd, d.m_fSpeedStart, d.m_fSpeedEnd,
        d.m_fTurbStart / 100.0f, d.m_fTurbEnd / 100.0f, profile,
        uniform ? 0.0f : d.m_fProfileStart, uniform ? 0.0f : d.m_fProfileEnd);
    if (d.m_fRefHeight > 0.0f) m_pRoseData->ReferenceHeight = d.m_fRefHeight;
  } else if (!m_pRoseData->OnOpenDocument(d.m_strInitialiseFrom)) {
    Forget();
    MakeProjectCurrent();
    return false;
  }
  NameNewFile(project, d.m_strFileName, d.m_strTitle, ".QVS");
  // The step editor opens at once; nothing exists on disk until it is accepted.
  if (!EditData()) {
    Forget();
    MakeProjectCurrent();
    return false;
  }
  // EditData has left the modified flag set, so the save below writes. If that fails, the data
  // stay open and modified.
  m_bFileOpen = 1;
  OnSaveDocument(m_strFilePath);
  MakeProjectCurrent();
  return true;
}

// ---------------------------------------------------------------- open, edit, view

std::optional<std::string> CQVRoseDoc::ChooseDataFile(const std::string& tag,
                                                      const std::string& filter,
                                                      const std::string& title,
                                                      const std::string& caption) {
  // The dialog starts in the current folder, which is why OpenFile makes WindData current before
  // calling this.
  qvdlg::CIndexDialog index(tag, filter, title, caption, plat::CurrentFolder());
  if (index.DoModal() != plat::IdOk) return std::nullopt;
  return index.GetPathName();
}

bool CQVRoseDoc::OpenFile(bool rose) {
  if (!CloseForNew()) {
    MakeProjectCurrent();
    return m_bFileOpen != 0;
  }
  m_bRoseFile = rose ? 1 : 0;
  const std::string project = GetGlobalVars().GetFolder("Project");
  if (!project.empty()) plat::SetCurrentFolder(plat::JoinPath(project, "WindData"));
  std::optional<std::string> path =
      rose ? ChooseDataFile("[WINDROSE]", "Wind rose data (*.QVR)|*.QVR|All (*.*)|*.*||",
                            "Wind Rose Data Selection", "Index of wind rose data files")
           : ChooseDataFile("[WINDSTEP]", "Wind step data (*.QVS)|*.QVS|All (*.*)|*.*||",
                            "Wind Step Data Selection", "Index of wind step data files");
  MakeProjectCurrent();
  if (!path) return false;
  // CloseForNew leaves the flag untouched when no file was open, so it is cleared here before the
  // load.
  SetModifiedFlag(false);
  if (!m_pRoseData->OnOpenDocument(*path)) {
    Forget();
    MakeProjectCurrent();
    return false;
  }
  // The path is taken over after a successful load, so a failed one cannot become the target of a
  // later save.
  m_strFilePath = *path;
  plat::Document::SetPathName(m_strFilePath, false);
  m_bFileOpen = 1;
  MakeProjectCurrent();
  return true;
}

bool CQVRoseDoc::OpenRoseFile() { return OpenFile(true); }
bool CQVRoseDoc::OpenStepFile() { return OpenFile(false); }

bool CQVRoseDoc::RunEditor(bool rose) {
  if (rose) {
    qvdlg::CQVRoseEdit editor(m_pRoseData.get(), m_strFilePath, this);
    return editor.DoModal() == plat::IdOk;
  }
  qvdlg::CQVStepEdit editor(m_pRoseData.get(), m_strFilePath, this);
  return editor.DoModal() == plat::IdOk;
}

bool CQVRoseDoc::EditData() {
  if (!RunEditor(m_bRoseFile != 0)) return false;
  // OK marks the data modified whether or not a value changed; Cancel leaves both flags as they
  // were.
  SetModifiedFlag(true);
  m_pRoseData->m_bEmpty = false;
  return true;
}

bool CQVRoseDoc::EditAndStore() {
  if (!EditData()) return false;
  // False from this method can mean Cancel or a failed write; after a failed write the modified
  // flag is still set.
  const bool written = OnSaveDocument(m_strFilePath);
  m_bFileOpen = 1;
  MakeProjectCurrent();
  return written;
}

void CQVRoseDoc::ViewGraphs() {
  if (!m_bFileOpen || !m_bRoseFile || m_pRoseData->IsEmpty()) return;
  ShowGraphs();
}

// ---------------------------------------------------------------- automation members

void CQVRoseDoc::SetDocModified() {
  if (m_bFileOpen) SetModifiedFlag(true);
}

plat::Variant CQVRoseDoc::GetDocumentName() {
  // The path alone does not show an open file, because DeleteContents keeps it after closing.
  if (m_bFileOpen && !m_strFilePath.empty()) return plat::Variant::FromString(m_strFilePath);
  return plat::Variant::NullString();
}

void CQVRoseDoc::SaveDocument() {
  // The caller gets no result; a failed write shows in IsDocModified, which stays true.
  if (m_bFileOpen && IsModified()) OnSaveDocument(m_strFilePath);
}
