/*
 * Supplies the wind-flow side of the shared run document: its settings, the steps of a new run,
 * the run-data edit and Save As. ChooseNewRunKind settles the kind; SetNewRunDefaults prepares a
 * built-in run, while ImportRun lets the wizard installed for the kind fill the run and name its
 * file. Both take the anemometer from GetLayoutAnemometer, which has the designer refreshed before
 * it reads the layout.
 */
#include "windflow/ui/qvstreamr5doc.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "windflow/flowlisting.h"
#include "windflow/flowrundefaults.h"
#include "windflow/qvstreamsheetdata.h"

namespace {

CQvRunDocSettings FlowRunDocSettings() {
  CQvRunDocSettings s;
  s.classId = CQvStreamR5Doc::kClassId;
  s.caption = "Wind Flow";
  s.runName = "wind flow";
  s.extension = "QVF";
  s.prefixLetter = 7;
  s.cancelledNewDialogFails = true;
  s.projectNameIgnoresCase = true;
  return s;
}

const CQvRunDocSettings kFlowRunDoc = FlowRunDocSettings();

}  // namespace

CQvStreamR5Doc::CQvStreamR5Doc(CQVProject& project) : CQvRunDocOf(project, kFlowRunDoc) {}

CQvStreamR5Doc::~CQvStreamR5Doc() = default;

void CQvStreamR5Doc::SetImportWizard(int32_t kind, QvStreamImportWizard wizard) {
  // A kind outside 1 to 3 is ignored. Slot 0 stays empty, as the built-in model has no wizard.
  if (kind >= kFlowFromWasp && kind <= kFlowFromMeteodyn) m_wizards[size_t(kind)] = std::move(wizard);
}

bool CQvStreamR5Doc::HasImportWizard(int32_t kind) const {
  // The range is tested first, so a bad kind never reaches the array index.
  return kind >= kFlowFromWasp && kind <= kFlowFromMeteodyn && m_wizards[size_t(kind)] != nullptr;
}

char CQvStreamR5Doc::PrefixLetter(size_t index) const {
  // A prefix string too short for the index gives '*', the same default that
  // CQvStreamImportRequest starts with.
  return m_project.m_strPrefix.size() > index ? m_project.m_strPrefix[index] : '*';
}

int32_t CQvStreamR5Doc::ChooseNewRunKind() {
  const bool enabled[4] = {true, HasImportWizard(1), HasImportWizard(2), HasImportWizard(3)};
  if (!m_ChooseKind) return kFlowBuiltIn;
  const int32_t kind = m_ChooseKind(enabled);
  // The answer is checked again: kind 2 without an installed wizard gives -1, just as a cancel
  // does.
  if (kind < 0 || kind > 3 || !enabled[kind]) return -1;
  return kind;
}

bool CQvStreamR5Doc::ImportRun(int32_t kind) {
  if (!HasImportWizard(kind)) return false;
  CQVFlowData& run = *m_pRunData;
  CQvStreamImportRequest request;
  request.projectFolder = GetGlobalVars().GetFolder("Project");
  request.projectName = m_project.GetProjectName();
  request.abbreviation = m_project.GetAbbreviation();
  request.flowPrefix = PrefixLetter(7);
  request.rosePrefix = PrefixLetter(3);
  request.run = &run;
  // A WAsP import gets no anemometer, and the designer is not refreshed for it. For the other two
  // kinds an unreadable layout only leaves hasAnemometer false.
  if (kind != kFlowFromWasp) {
    int32_t e = 0, n = 0;
    bool found = false;
    if (GetLayoutAnemometer(&e, &n, &found) && found) {
      request.hasAnemometer = true;
      request.anemometerEast = e;
      request.anemometerNorth = n;
    }
  }
  // The file name is set only when the wizard confirms and has named the run; runName "AB7" then
  // becomes "AB7.QVF".
  if (!m_wizards[size_t(kind)](request) || request.runName.empty()) return false;
  m_strRunFileName = request.runName + ".QVF";
  return true;
}

bool CQvStreamR5Doc::GetLayoutAnemometer(int32_t* east, int32_t* north, bool* found) {
  *found = false;
  // No layout counts as success with nothing found, so SetNewRunDefaults shows no message for it.
  if (m_strDesignerLayout.empty()) return true;
  if (m_Refresh) m_Refresh();
  return ReadLayoutAnemometer(&m_project, m_strDesignerLayout, east, north, found);
}

void CQvStreamR5Doc::SetNewRunDefaults() {
  CQVFlowData& run = *m_pRunData;
  // The general defaults go in first, so that a layout anemometer written below has the last word
  // on East and North.
  SetNewFlowRunDefaults(run, m_project);
  int32_t e = 0, n = 0;
  bool found = false;
  if (!GetLayoutAnemometer(&e, &n, &found)) {
    Say("There is no anemometer displayed in the Designer, therefore the\n\n"
        "analysis anemometer location has been set to the centre of the site region");
  } else if (found) {
    run.East = e;
    run.North = n;
  }
  run.SetProjectName(m_project.GetProjectName());
}

bool CQvStreamR5Doc::EditRunData(int32_t) {
  CQVFlowData& run = *m_pRunData;
  static const char* const kSources[] = {"a WAsP RSF file", "a WindSim file", "a MeteoDyn file"};
  const int32_t source = FlowRunSource(run);
  if (source >= 2) {
    // Sources start at 2 and the names at 0: source 3 picks kSources[1], the WindSim text.
    Say(std::string("This run file was created from ") + kSources[source - 2] +
        " and cannot be edited.\n\nUse the View/Run Data menu option to view the file.");
    return true;
  }
  run.EdgeRoughness = static_cast<float>(m_project.m_dDefaultRoughness);
  // The sheet works on copies: a cancel leaves the run as it was.
  CQvStreamSheetData values = FlowSheetValues(run, m_project);
  // Without an installed sheet the edit ends like a cancel.
  if (!m_pSheet || !m_pSheet->Run(values)) return false;
  StoreFlowSheetValues(values, run);
  // Both flags go up before the views are refreshed, so a view that asks about changes while
  // updating already gets the new answer.
  m_bRunChanged = true;
  SetModifiedFlag(true);
  InitialUpdateViews();
  UpdateAllViews(nullptr);
  return true;
}

void CQvStreamR5Doc::OnViewRunData() {
  if (m_bRunOpen && m_ShowRunData) m_ShowRunData();
}

void CQvStreamR5Doc::SaveAsChosenFile() {
  // The folder is noted before the chooser opens and put back whether or not a file was chosen.
  const std::string current = plat::CurrentFolder();
  if (auto chosen = ChooseRunPath(current, kRunFilter, "QVF")) SaveRunAs(*chosen);
  plat::SetCurrentFolder(current);
}
