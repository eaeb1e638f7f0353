/*
 * Holds the one open ZVI run and decides, after each open, edit or method switch, whether the
 * stored result and its copy of the run data still fit. On opening, CheckStoredResults compares
 * the run with the copy and clears both names; ShowStoredResults then empties the view, sets the
 * names again and shows the result if both files remain. Edits go through EditRunData, which
 * compares the calculation settings before and after the sheet. RefreshResults is the common end
 * of these paths. Code that saves the run into a side copy must put its own path, and any changed
 * output format, back afterwards.
 */
#include "zvi/ui/qvsightr5doc.h"

#include "zvi/zvicalcsettings.h"
#include "zvi/zvidata.h"

#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"

namespace {

constexpr const char* kCaption = "Quorvane ZVI";

const CQvRunDocSettings kRunDoc = {.classId = CQvSightR5Doc::kClassId,
                                   .caption = kCaption,
                                   .runName = "ZVI",
                                   .extension = "QVZ",
                                   .prefixLetter = 9,  // the ZVI program's letter
                                   .cancelledNewDialogFails = true,
                                   .openByExistingName = true,
                                   .projectNameIgnoresCase = true,
                                   .emptyDocumentName = true,
                                   .fileInformationSaves = true};

}  // namespace

CQvSightR5Doc::CQvSightR5Doc(CQVProject& project) : CQvRunDocOf(project, kRunDoc) {
  m_nCheckFiles = plat::GetProfileInt("EARTHCURVATURE", "CheckFiles", 1);
}

CQvSightR5Doc::~CQvSightR5Doc() {
  plat::WriteProfileInt("EARTHCURVATURE", "CheckFiles", m_nCheckFiles);
}

void CQvSightR5Doc::OnStartUp() {
  m_pLayout = std::make_unique<CQVLayout>(&m_project);
  m_pLayout->m_bProjectCheck = false;
  if (m_nCheckFiles != 0) {
    const std::string text =
        CheckZVICurvatureConsistency(*m_pRunData, GetGlobalVars().GetFolder("Module"));
    if (!text.empty()) Say(text);
    ToProjectFolder();
  }
}

void CQvSightR5Doc::SetNewRunDefaults() {
  CZVIData& run = *m_pRunData;
  run.ResetData();
  run.SetRegionFromMap(m_project.GetMapRegion());
  run.UseCurvature = m_project.m_nEarthCurve;
  run.UseRefraction = m_project.m_nEarthRefract;
  run.RadiusKM = m_project.m_nEarthRadiusKM;
  run.RefractCoeff = m_project.m_dEarthRCoeff;
  if (run.Farms.empty()) run.Farms.resize(1);
  run.Farms[0].LayoutFile = m_strDesignerLayout;
}

void CQvSightR5Doc::OnNewRunConfirmed(bool initialised) {
  if (!initialised && m_pRunData->Mode == 1) m_pRunData->Shape = 2;
}

void CQvSightR5Doc::CheckStoredResults(const std::string& projectFolder, const std::string& file) {
  CZVIData& run = *m_pRunData;
  const int32_t format = run.GetFormatRead();
  if (!run.SetResultNames(projectFolder, m_strRunFileName)) return;
  const std::string result = run.m_strResultName, copy = run.m_strCopyName;
  if (Exists(result) && Exists(copy)) {
    // A matching copy is written afresh in the format the run was read in. A mismatch deletes only
    // the copy, which is enough: RefreshResults shows a result only when both files exist.
    if (run.MatchesStoredRun(copy)) {
      WriteRunCopy(format);
      run.SetPathName(file);
    } else {
      plat::RemoveFile(copy);
    }
  }
  // Example: a format 4 run that CheckExclusionMethod answers true for loses its copy and gets no
  // message here, while a format 5 run with ExcBoundary 1 gets the first message and keeps its
  // copy.
  if (format <= 4) {
    if (run.CheckExclusionMethod() && Exists(copy)) plat::RemoveFile(copy);
  } else if (run.ExcBoundary == 1) {
    Say("The release 4 exclusion zone method is being used.\n\n"
        "Edit the Exclusion Zone page of the run data to change this.",
        plat::Icon::Information);
  } else if (run.m_bTurbineHeightFlag || run.m_bZoneMethodFlag) {
    Say("The release 5.0.1.2 turbine heights and/or\nexclusion zone method are being used.\n\n"
        "Edit the Exclusion Zone page of the run data to change this.",
        plat::Icon::Information);
  }
  // The names are set again below, once the view has let go of the old results.
  run.m_strResultName.clear();
  run.m_strCopyName.clear();
}

void CQvSightR5Doc::ShowStoredResults(const std::string& projectFolder) {
  // Must run before the names are set: with them cleared by CheckStoredResults, this call empties
  // the view and loads the farm layouts but has no copy name to delete. Setting them first would
  // lose the copy just found to match.
  RefreshResults(true);
  bool named;
  {
    plat::ScopedScriptedMessages quiet;  // a name without ".QVZ" was reported above
    named = m_pRunData->SetResultNames(projectFolder, m_strRunFileName);
  }
  if (named) RefreshResults(false);
}

std::string CQvSightR5Doc::StoredCopyPath() const { return m_pRunData->m_strCopyName; }

void CQvSightR5Doc::RefreshResults(bool recalculationNeeded) {
  CZVIData& run = *m_pRunData;
  if (m_pView) m_pView->SetRunData(&run);
  // One missing file is enough to discard the pair, so a result is not shown without the run data
  // it was calculated from.
  if (recalculationNeeded || !Exists(run.m_strResultName) || !Exists(run.m_strCopyName)) {
    if (m_pView) m_pView->ClearResults();
    if (Exists(run.m_strCopyName)) plat::RemoveFile(run.m_strCopyName);
    run.LoadFarmLayouts();
  } else if (m_pView) {
    m_pView->ShowPreviousResults();
  }
}

bool CQvSightR5Doc::WriteRunCopy(int32_t format) {
  CZVIData& run = *m_pRunData;
  const std::string own = run.GetPathName();
  const int32_t output = run.m_nOutputFormat;
  // A run read in format 5 gets its copy in format 5; one read in format 2 gets the run's current
  // output format.
  run.m_nOutputFormat = format >= 3 ? format : output;
  // The save counts the revision up: the copy keeps the run's number.
  run.m_header.Version = static_cast<int16_t>(run.m_header.Version - 1);
  const bool ok = run.OnSaveDocument(run.m_strCopyName, true);
  run.m_nOutputFormat = output;
  run.SetPathName(own);
  return ok;
}

void CQvSightR5Doc::SaveAsChosenFile() {
  CZVIData& run = *m_pRunData;
  const std::string current = plat::CurrentFolder();
  int32_t type = 1;
  if (auto chosen = ChooseRunPath(
          current, "ZVI Data (*.QVZ)|*.QVZ|ZVI Data, previous release (*.QVZ)|*.QVZ||", "QVZ",
          &type)) {
    // Type 2 is the second filter entry, the previous release. That file is only a side copy:
    // format and path are put back, so the document stays with its own file.
    if (type == 2) {
      Say("Some information will be lost when stored as a previous release.");
      const std::string own = run.GetPathName();
      const int32_t output = run.m_nOutputFormat;
      run.m_nOutputFormat = 3;
      run.OnSaveDocument(*chosen, false);
      run.m_nOutputFormat = output;
      run.SetPathName(own);
    } else {
      SaveRunAs(*chosen);
    }
  }
  plat::SetCurrentFolder(current);
}

void CQvSightR5Doc::ResetView() {
  if (!m_pView) return;
  m_pView->SetRunData(nullptr);
  m_pView->ClearResults();
}

void CQvSightR5Doc::OnExportExclusionZones() { ExportZones(m_pRunData->m_Zones); }

bool CQvSightR5Doc::EditRunData(int32_t form) {
  ToProjectFolder();
  CZVIData& run = *m_pRunData;
  // Taken before the sheet runs because the sheet edits the run in place; afterwards the old
  // values are gone.
  const CZVICalcSettings before = CalcSettingsOf(run);
  if (!m_pSheet || !m_pSheet->Run(form, run, m_bCreating)) {
    ToProjectFolder();
    return false;
  }
  bool recalculate = m_bCreating || (form == 1 && NeedsRecalculation(before, run));
  // Bit 0 of DisplayType colours wind farms one by one, and is kept only in mode 1 with up to 8 of
  // them. Clearing it leaves the other bits: 3 becomes 2.
  if (form == 1 && (run.Mode != 1 || run.NoOfQuorvanes() > 8)) {
    run.DisplayType &= ~1;
    run.m_DisplayList.Clear();
  }
  if (form == 1 && run.Mode == 1) run.Decay = run.DecayBands = 0;
  // After form 1 the block above has already cleared the bit for more than 8 wind farms, so this
  // message can come only from the display form.
  if ((run.DisplayType & 1) && run.NoOfQuorvanes() > 8) {
    TooManyForGroups();
    run.DisplayType &= ~1;
    run.m_DisplayList.Clear();
  } else if ((run.DisplayType & 1) && run.m_DisplayList.GetMemberCount() != run.NoOfQuorvanes()) {
    run.m_DisplayList.Build();
  }
  run.NoOfGroups = CZVIData::kMaxGroups;
  if (!recalculate && Exists(run.m_strCopyName)) {
    // The stored copy follows display changes.
    const std::string own = run.GetPathName();
    run.OnSaveDocument(run.m_strCopyName, false);
    run.SetPathName(own);
  }
  // With Radius 30000 and Resolution 25 this gives 2 * 1200 = 2400 points and the message; Radius
  // 20000 gives 1600 and none. The first test keeps a zero Resolution out of the division.
  if (run.Resolution > 0 && 2 * (run.Radius / run.Resolution) >= 2000)
    Say("The number of calculation points is large\n(more than 2000 across the diameter).\n\n"
        "Increasing the resolution is recommended.",
        plat::Icon::Information);
  SetModifiedFlag(true);
  if (!m_bCreating) RefreshResults(recalculate);
  ToProjectFolder();
  return true;
}

bool CQvSightR5Doc::OnEditDisplayData() {
  CZVIData& run = *m_pRunData;
  // Kept because DisplayType is changed before the sheet opens, and a cancelled sheet has to put
  // it back. A cancelled question returns before the change.
  const int32_t remembered = run.DisplayType;
  if (run.Mode != 1) {
    run.DisplayType = 0;
  } else if (run.NoOfQuorvanes() < 9) {
    bool individual = (run.DisplayType & 1) != 0;
    if (!m_pSheet || !m_pSheet->AskDisplayType(&individual, run.CountType)) return false;
    run.DisplayType = individual ? (run.DisplayType | 1) : (run.DisplayType & ~1);
  } else {
    TooManyForGroups();
    run.DisplayType &= ~1;
    run.m_DisplayList.Clear();
  }
  if ((run.DisplayType & 1) && (run.m_DisplayList.GetGroupCount() == 0 ||
                                run.m_DisplayList.GetMemberCount() != run.NoOfQuorvanes()))
    run.m_DisplayList.Build();
  if (EditRunData(2)) return true;
  run.DisplayType = remembered;
  return false;
}

void CQvSightR5Doc::OnSwitchZoneMethod() {
  CZVIData& run = *m_pRunData;
  const int32_t current = run.m_bTurbineHeightFlag ? 1 : 0;
  const int32_t answer = m_pSheet ? m_pSheet->AskZoneMethod(current) : current;
  if (answer == current) return;
  run.ExcBoundary = 3;
  run.m_bTurbineHeightFlag = run.m_bZoneMethodFlag = answer == 1;
  SetModifiedFlag(true);
  RefreshResults(true);
}

bool CQvSightR5Doc::CheckFarmLayout(int32_t index) {
  ToProjectFolder();
  const bool ok = CheckZVIFarmLayout(*m_pRunData, *m_pLayout, index, m_ShowTurbines);
  ToProjectFolder();
  return ok;
}
