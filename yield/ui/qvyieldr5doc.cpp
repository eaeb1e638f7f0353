/*
 * Controls how a yield run comes into being, is edited and is saved, on top of the general run
 * document. A new run asks for its mode, loads the project defaults and is then checked against
 * that mode when its sheet opens. The same run data object also serves to edit the default sets
 * while no run is open; m_nDefaultsMode tells EditRunData which case it is in. Saving changed run
 * data removes the dumps, and PrepareRun reads the inputs before a calculation.
 */
#include "yield/ui/qvyieldr5doc.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/graphtitles.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "yield/yielddefaults.h"


namespace {

CQvRunDocSettings YieldRunDocSettings() {
  CQvRunDocSettings s;
  s.classId = CQVYieldR5Doc::kClassId;
  s.caption = "Energy Yield";
  s.runName = "energy yield";
  s.extension = "QVY";
  s.prefixLetter = 5;
  s.cancelledNewDialogFails = true;
  s.openErrorText = "Error opening energy yield file";
  return s;
}

const CQvRunDocSettings kYieldRunDoc = YieldRunDocSettings();

const char kNoDefaultsForNew[] =
    "There is no default energy yield file.\n\n"
    "Please use the Edit/Project Defaults menu option to create one.";
const char kNoDefaultsForOpen[] =
    "There is no default energy yield file.\n\n"
    "It is recommended that you use Edit/Project Defaults to create one.";

}  // namespace

CQVYieldR5Doc::CQVYieldR5Doc(CQVProject& project)
    : CQvRunDocOf(project, kYieldRunDoc), m_inputs(&project) {}

CQVYieldR5Doc::~CQVYieldR5Doc() = default;

std::string CQVYieldR5Doc::ProjectDefaultsPath() const { return YieldProjectDefaultsPath(m_project); }

void CQVYieldR5Doc::OnStartUp() {
  ToProjectFolder();
  // A missing defaults file is only reported here; OnNewDocument is where it stops a new run.
  if (!plat::IsPlainFile(ProjectDefaultsPath()))
    Say(kNoDefaultsForNew);
}

bool CQVYieldR5Doc::OnNewDocument() {
  if (HasRunData() && !plat::IsPlainFile(ProjectDefaultsPath())) {
    Say(kNoDefaultsForNew);
    return false;
  }
  if (HasRunData()) {
    // Wind farm (0) or stepping (1); a cancel makes no run.
    m_nNewRunMode = m_ChooseMode ? m_ChooseMode() : 0;
    // A negative answer ends the command before the base class starts a run. Otherwise the mode is
    // kept for SetNewRunDefaults and for the check in EditRunData.
    if (m_nNewRunMode < 0) return false;
  }
  return CQvRunDoc::OnNewDocument();
}

void CQVYieldR5Doc::ResetGraphTitles() {
  // Another run's titles are not carried over to a run that has none of its own.
  if (HasRunData() && m_pRunData->m_pGraphTitles) *m_pRunData->m_pGraphTitles = QVGraphTitles{};
}

void CQVYieldR5Doc::SetNewRunDefaults() {
  CQVYieldData& run = *m_pRunData;
  // Cleared before the file is read, so that titles found in the defaults are not wiped again.
  ResetGraphTitles();
  // The project defaults with the designer's open layout and wind distribution.
  run.OnOpenDocument(ProjectDefaultsPath());
  // What the designer has open now, not at start-up: it may have saved its layout anew.
  const DesignerDocuments designer = m_AskDesigner ? m_AskDesigner() : DesignerDocuments{};
  // These three are set after the read because they must win over whatever the defaults file
  // holds.
  run.LayoutFile = designer.layout;
  run.m_strSingleRoseFile = designer.windDistribution;
  run.RunMode = m_nNewRunMode;
}

bool CQVYieldR5Doc::OnOpenDocument(const std::string& path) {
  ResetGraphTitles();
  std::string file = path;
  if (path == kDefaultRun) {
    // Checked before the base class is called, so a missing defaults file closes the present run
    // and gives this message.
    if (!plat::IsPlainFile(ProjectDefaultsPath())) {
      Say(kNoDefaultsForOpen);
      CloseRun();
      return false;
    }
    file = ProjectDefaultsPath();
  } else if (plat::SameFile(path, ProjectDefaultsPath())) {
    // The open run is closed before the message and the path cleared after it, so the refused file
    // does not stay behind as the document's path.
    if (m_bRunOpen) CloseRun();
    Say("The default energy yield file\n\ncannot be used");
    ClearPath();
    return false;
  }
  return CQvRunDoc::OnOpenDocument(file);
}

bool CQVYieldR5Doc::EditRunData(int32_t) {
  CQVYieldData& run = *m_pRunData;
  // Only a run being created is checked, and not a default set. If stepping (1) was asked for and
  // the initialising file holds 0, the new run is given up before the sheet opens.
  if (m_bCreating && m_nDefaultsMode == 0 && run.RunMode != m_nNewRunMode) {
    // A run begun from another must be of the mode asked for.
    Say(m_nNewRunMode == 1 ? "You have asked for a stepping run but the"
                             "\ninitialising file is a wind farm calculation."
                             "\n\nNew run file aborted."
                           : "You have asked for a wind farm calculation"
                             "\nbut the initialising file is a stepping run."
                             "\n\nNew run file aborted.");
    return false;
  }
  // A default set being edited decides the sheet's mode itself, 1 or 2; otherwise run mode 1 gives
  // 401 and the rest 400.
  const int32_t mode = m_nDefaultsMode != 0 ? m_nDefaultsMode : (run.RunMode == 1 ? 401 : 400);
  ToProjectFolder();
  const bool ok = m_pSheet && m_pSheet->Run(run, mode);
  // Set again before the result is looked at, so the project folder is current after a cancel too.
  ToProjectFolder();
  if (!ok) return false;
  // Modes 1 and 2 stay below 400: editing defaults sets the modified flag but does not count as a
  // changed run.
  if (mode >= 400) {
    m_bRunChanged = true;
    UpdateAllViews(nullptr);
  }
  SetModifiedFlag(true);
  return true;
}

void CQVYieldR5Doc::OnEditRunData() {
  if (!m_bRunOpen) return;
  // EditRunData would treat an unknown mode as a wind farm, so it is turned away first.
  if (m_pRunData->RunMode != 0 && m_pRunData->RunMode != 1) {
    Say("Edit run data : run mode is invalid");
    return;
  }
  EditRunData(0);
}

void CQVYieldR5Doc::EditDefaults(const std::string& path, int32_t mode) {
  CQVYieldData& run = *m_pRunData;
  // Cleared at the start so that IsModified further down tells whether the sheet was confirmed.
  SetModifiedFlag(false);
  if (!run.OnOpenDocument(path)) {
    Say("Error opening energy yield defaults file\n\n" + path);
    run.ResetData();
    return;
  }
  // Derived from the file name after reading: an empty name gives 0, any other 1.
  run.UseTurbineFile = run.TurbineFile.empty() ? 0 : 1;
  run.RunMode = 0;
  // Set just around the edit, because EditRunData takes its mode from this member and not from its
  // argument. Left set, it would make the next ordinary run open as a default set.
  m_nDefaultsMode = mode;
  EditRunData(mode);
  m_nDefaultsMode = 0;
  if (IsModified()) {
    bool save = true;
    // Only the system defaults ask before saving; confirmed project defaults are written straight
    // away.
    if (mode == 2)
      save = plat::MessageBox("Save new system defaults?\n\nThey will initialise all new projects.\n", {},
                              plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
    if (save) {
      SetDefaultSetForSave(run, mode, m_project.GetProjectName());
      // A default set is saved without the read-only question; a failed write says so.
      if (!run.OnSaveDocument(path)) Say("Unable to save the defaults file\n\n" + path);
    }
  }
  // The flag is dropped before closing, whether the set was saved, declined or left unchanged.
  SetModifiedFlag(false);
  CloseRun();
}

void CQVYieldR5Doc::OnProjectDefaults() {
  // The run data object is shared with the open run, so editing a default set now would overwrite
  // that run.
  if (m_bRunOpen) return;
  const std::string programFolder = GetGlobalVars().GetFolder("QVExe");
  if (!EnsureYieldProjectDefaults(m_project, programFolder)) return;
  plat::MessageBox(
      "            EDITING THE PROJECT DEFAULTS\n\n"
      "The wind flow file should normally be specified.\n"
      "Layout, turbine and wind rose files cannot be set as defaults.\n\n"
      "All other program options should be set, especially site climate.");
  EditDefaults(ProjectDefaultsPath(), 1);
}

void CQVYieldR5Doc::OnSystemDefaults() {
  if (m_bRunOpen) return;
  const std::string path = YieldSystemDefaultsPath(GetGlobalVars().GetFolder("QVExe"));
  if (!plat::IsPlainFile(path)) {
    Say("Could not find the system default energy yield file.\n\n" + path +
        "\n\nRe-install Quorvane to restore it");
    return;
  }
  EditDefaults(path, 2);
}

void CQVYieldR5Doc::OnOldTurbulence() {
  // The question applies only to turbulence option 1; otherwise the setting is left as it was.
  if (!m_bRunOpen || m_pRunData->Turbulence != 1) return;
  m_pRunData->m_nOldTurbulence =
      plat::MessageBox(
          "Do you wish to use the old Garrad Hassan added turbulence formulation?\n\n"
          "Note that this option is not stored in the run file\n"
          "and has to be set when a run file is opened.\n\n"
          "The run data listing indicates if the old formulation has been set."
          "\n\nIf you answer NO the new formulation will be used.",
          {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
}

void CQVYieldR5Doc::OnOldMeander() {
  if (!m_bRunOpen || m_pRunData->WakeMeander <= 0) return;
  m_pRunData->m_nOldMeander =
      plat::MessageBox(
          "Do you wish to use the old meander formulation?\n\n"
          "Note that this option is not stored in the run file\n"
          "and has to be set when a run file is opened.\n\n"
          "The run data listing indicates if the old formulation has been set."
          "\n\nIf you answer NO the new formulation will be used.",
          {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
}

bool CQVYieldR5Doc::OnSaveDocument(const std::string& path) {
  if (!CQvRunDoc::OnSaveDocument(path)) return false;
  // Reached only after a successful write, so a failed save leaves the dumps in place.
  if (m_bRunOpen && m_bRunChanged) RemoveYieldDumps(*m_pRunData);
  return true;
}

bool CQVYieldR5Doc::PrepareRun() {
  if (!m_bRunOpen) return false;
  const bool ok = m_inputs.PrepareRun(*m_pRunData);
  // The project folder is made current again whether or not the inputs could be read.
  ToProjectFolder();
  return ok;
}

void CQVYieldR5Doc::SaveAsChosenFile() {
  // Whatever choosing and saving do to the current folder is undone at the end, after a cancel as
  // well.
  const std::string current = plat::CurrentFolder();
  if (auto chosen = ChooseRunPath(current, kRunFilter, "QVY")) SaveRunAs(*chosen);
  plat::SetCurrentFolder(current);
}
