#include "zvi/ui/qvsightr5doc.h"

#include "zvi/zvicalcsettings.h"
#include "zvi/zvidata.h"

#include "datadocs/qvlayout.h"
#include "datadocs/qvproject.h"
#include "foundation/dataheader.h"
#include "foundation/globalvars.h"
#include "foundation/textutil.h"
#include "foundation/ui/suminfodialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <cctype>

namespace {

constexpr const char* kCaption = "Quorvane ZVI";

bool Exists(const std::string& path) { return !path.empty() && plat::IsPlainFile(path); }

void Say(const std::string& text, plat::Icon icon = plat::Icon::None) {
  plat::MessageBox(text, kCaption, plat::Buttons::Ok, icon);
}

void TooManyForGroups() {
  Say("The number of wind farms is greater than 8.\n\n"
      "Colouring and styles for individual wind farms cannot be used.");
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

CQvSightR5Doc::CQvSightR5Doc(CQVProject& project) : m_project(project) {
  m_nCheckFiles = plat::GetProfileInt("EARTHCURVATURE", "CheckFiles", 1);
  RegisterActive(kClassId);
}

CQvSightR5Doc::~CQvSightR5Doc() {
  plat::WriteProfileInt("EARTHCURVATURE", "CheckFiles", m_nCheckFiles);
  if (m_pRunData) m_pRunData->ResetData();
  RevokeActive();
}

void CQvSightR5Doc::ClearPath() {
  plat::Document::SetPathName("", false);
  SetTitle("");
}

void CQvSightR5Doc::ToProjectFolder() const {
  const std::string folder = GetGlobalVars().GetFolder("Project");
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

CQvEchoNewFileRequest CQvSightR5Doc::NewFileRequest(bool saveAs) const {
  CQvEchoNewFileRequest r;
  r.prefix = m_project.GetAbbreviation();
  // The ZVI program's letter in the project's template of automatic names.
  if (m_project.m_strPrefix.size() > 9) r.prefixCharacter = m_project.m_strPrefix[9];
  r.folder = GetGlobalVars().GetFolder("Module");
  r.projectName = m_project.GetProjectName();
  r.saveAs = saveAs;
  if (saveAs) r.title = m_pRunData->m_header.Title;
  return r;
}

bool CQvSightR5Doc::OnNewDocument() {
  if (!m_pRunData) {
    ClearPath();
    m_pRunData = std::make_unique<CZVIData>(&m_project);
    m_pLayout = std::make_unique<CQVLayout>(&m_project);
    m_pLayout->m_bProjectCheck = false;
    m_bCreating = false;
    if (m_nCheckFiles != 0) {
      const std::string text =
          CheckZVICurvatureConsistency(*m_pRunData, GetGlobalVars().GetFolder("Module"));
      if (!text.empty()) Say(text);
      ToProjectFolder();
    }
    return true;
  }
  if (m_bRunOpen && !OnFileClose()) return false;
  m_bRunOpen = false;
  m_strRunFileName.clear();
  CQvEchoNewFileAnswer answer;
  if (!m_pNewDialog || !m_pNewDialog->Run(NewFileRequest(false), &answer) || answer.name.empty())
    return false;
  CZVIData& run = *m_pRunData;
  const bool initialised = !answer.initialiseFrom.empty();
  if (initialised) {
    m_bCreating = true;
    const bool opened = OnOpenDocument(answer.initialiseFrom);
    m_bCreating = false;
    if (!opened) return false;
  } else {
    run.ResetData();
    run.SetRegionFromMap(m_project.GetMapRegion());
    run.UseCurvature = m_project.m_nEarthCurve;
    run.UseRefraction = m_project.m_nEarthRefract;
    run.RadiusKM = m_project.m_nEarthRadiusKM;
    run.RefractCoeff = m_project.m_dEarthRCoeff;
    if (run.Farms.empty()) run.Farms.resize(1);
    run.Farms[0].LayoutFile = m_strDesignerLayout;
  }
  SetModifiedFlag(false);
  m_bCreating = true;
  const bool confirmed = EditRunData(1);
  m_bCreating = false;
  if (!confirmed || !IsModified()) {
    // Also a run begun from an earlier one is given up: nothing stays open.
    CloseRun();
    return false;
  }
  if (!initialised && run.Mode == 1) run.Shape = 2;
  m_strRunFileName = answer.name + ".QVZ";
  run.m_header.Clear();
  run.m_header.Title = answer.title;
  run.m_header.Access = 1;
  run.SetProjectName(m_project.GetProjectName());
  SetModifiedFlag(true);
  m_bRunOpen = true;
  return OnSaveDocument(GetGlobalVars().GetModuleFile(m_strRunFileName));
}

bool CQvSightR5Doc::OnOpenDocument(const std::string& path) {
  ToProjectFolder();
  if (m_bRunOpen) CloseRun();
  SetModifiedFlag(false);
  // A path typed in another case keeps the file's own name, and with it its result names.
  const std::string file = plat::FindExisting(path).value_or(path);
  m_strRunFileName = plat::FileNamePart(file);
  CZVIData& run = *m_pRunData;
  m_bRunOpen = run.OnOpenDocument(file);
  if (!m_bRunOpen) {
    Say("Error opening ZVI analysis file\n\n" + path);
    SetTitle("");
    return false;
  }
  if (!SameIgnoringCase(run.GetProjectName(), m_project.GetProjectName())) {
    Say("The ZVI file is not from this project and cannot be used.\n\n"
        "The ZVI file project identifier is " +
            run.GetProjectName() + "\n\nThe present project identifer is " +
            m_project.GetProjectName(),
        plat::Icon::Information);
    CloseRun();
    SetTitle("");
    return false;
  }
  // Only now, with the run known to be this project's, are its results looked at.
  const std::string projectFolder = GetGlobalVars().GetFolder("Project");
  const int32_t format = run.GetFormatRead();
  if (run.SetResultNames(projectFolder, m_strRunFileName)) {
    const std::string result = run.m_strResultName, copy = run.m_strCopyName;
    if (Exists(result) && Exists(copy)) {
      if (run.MatchesStoredRun(copy)) {
        WriteRunCopy(format);
        run.SetPathName(file);
      } else {
        plat::RemoveFile(copy);
      }
    }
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
  plat::Document::SetPathName(file, RightPart(file, 3) == "QVZ");
  SetTitle(m_strRunFileName);
  if (!m_bCreating) {
    RefreshResults(true);
    bool named;
    {
      plat::ScopedScriptedMessages quiet;  // a name without ".QVZ" was reported above
      named = run.SetResultNames(projectFolder, m_strRunFileName);
    }
    if (named) RefreshResults(false);
  }
  return m_bRunOpen;
}

void CQvSightR5Doc::RefreshResults(bool recalculationNeeded) {
  CZVIData& run = *m_pRunData;
  if (m_pView) m_pView->SetRunData(&run);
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
  run.m_nOutputFormat = format >= 3 ? format : output;
  // The save counts the revision up: the copy keeps the run's number.
  run.m_header.Version = static_cast<int16_t>(run.m_header.Version - 1);
  const bool ok = run.OnSaveDocument(run.m_strCopyName, true);
  run.m_nOutputFormat = output;
  run.SetPathName(own);
  return ok;
}

bool CQvSightR5Doc::OnSaveDocument(const std::string& path) {
  if (!m_pRunData->OnSaveDocument(path, false)) return false;
  m_strRunFileName = plat::FileNamePart(path);
  plat::Document::SetPathName(path, true);
  SetTitle(m_strRunFileName);
  SetModifiedFlag(false);
  return true;
}

void CQvSightR5Doc::OnFileSaveAs() {
  CZVIData& run = *m_pRunData;
  const plat::Answer a = plat::MessageBox(
      "Do you wish to create a new ZVI run file?\n\n"
      "If you answer No the standard File Save As dialog will start.",
      kCaption, plat::Buttons::YesNoCancel, plat::Icon::Question);
  if (a == plat::IdYes) {
    CQvEchoNewFileAnswer answer;
    if (!m_pNewDialog || !m_pNewDialog->Run(NewFileRequest(true), &answer) || answer.name.empty())
      return;
    const std::string path = GetGlobalVars().GetModuleFile(answer.name + ".QVZ");
    run.m_header.Clear();
    run.m_header.Title = answer.title;
    run.m_header.Access = 1;
    run.m_header.Version = 0;
    SetModifiedFlag(true);
    // A failed write keeps the run as it was, modified: nothing to open again.
    if (!OnSaveDocument(path)) return;
    OnOpenDocument(path);
    UpdateAllViews(nullptr);
  } else if (a == plat::IdNo) {
    const std::string current = plat::CurrentFolder();
    plat::FileChoiceRequest request;
    request.kind = plat::FileChoiceRequest::Kind::Save;
    request.initialFolder = current;
    request.filter = "ZVI Data (*.QVZ)|*.QVZ|ZVI Data, previous release (*.QVZ)|*.QVZ||";
    request.defaultExtension = "QVZ";
    request.mustExist = false;
    int32_t type = 1;
    request.chosenFilterIndex = &type;
    if (auto chosen = plat::ChooseFile(request)) {
      if (type == 2) {
        Say("Some information will be lost when stored as a previous release.");
        const std::string own = run.GetPathName();
        const int32_t output = run.m_nOutputFormat;
        run.m_nOutputFormat = 3;
        run.OnSaveDocument(*chosen, false);
        run.m_nOutputFormat = output;
        run.SetPathName(own);
      } else {
        SetModifiedFlag(true);
        run.m_header.Access = 1;
        run.m_header.Version = 0;
        if (OnSaveDocument(*chosen)) {
          OnOpenDocument(*chosen);
          UpdateAllViews(nullptr);
        }
      }
    }
    plat::SetCurrentFolder(current);
  }
}

void CQvSightR5Doc::CloseRun() {
  m_pRunData->ResetData();
  m_bRunOpen = false;
  if (m_pView) {
    m_pView->SetRunData(nullptr);
    m_pView->ClearResults();
  }
  SetModifiedFlag(false);
  ClearPath();
  UpdateAllViews(nullptr);
}

bool CQvSightR5Doc::OnFileClose() {
  if (!SaveModified()) return false;
  CloseRun();
  return true;
}

void CQvSightR5Doc::OnFileInformation() {
  qvdlg::CSumInfoDialog dialog;
  dialog.SetFilePath(GetPathName());
  dialog.SetFromHeader(m_pRunData->m_header);
  if (dialog.DoModal() != plat::IdOk) return;
  CDataHeader header = m_pRunData->m_header;
  dialog.GetToHeader(header);
  ApplyFileInformation(header);
}

void CQvSightR5Doc::ApplyFileInformation(const CDataHeader& header) {
  CZVIData& run = *m_pRunData;
  run.m_header = header;
  const bool saved = run.OnSaveDocument(GetPathName(), false);
  const std::string copyPath = run.m_strCopyName;
  if (Exists(copyPath)) {
    CZVIData copy(&m_project);
    copy.m_bProjectCheck = false;
    if (copy.OnOpenDocument(copyPath)) {
      copy.m_header = run.m_header;
      copy.m_header.Version = static_cast<int16_t>(copy.m_header.Version - 1);
      copy.OnSaveDocument(copyPath, true);
    }
  }
  if (saved) SetModifiedFlag(false);
}

void CQvSightR5Doc::OnExportExclusionZones() {
  const std::string module = GetGlobalVars().GetFolder("Module");
  plat::SetCurrentFolder(module);
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.initialFolder = module;
  request.filter = "Quorvane boundary data (*.ctb)|*.ctb||";
  request.defaultExtension = "ctb";
  request.mustExist = false;
  if (auto chosen = plat::ChooseFile(request)) {
    CMapConList& zones = m_pRunData->m_Zones;
    if (!zones.WriteFile(*chosen, 1201, 0)) Say(zones.GetErrorText());
  }
  ToProjectFolder();
}

bool CQvSightR5Doc::EditRunData(int32_t form) {
  ToProjectFolder();
  CZVIData& run = *m_pRunData;
  const CZVICalcSettings before = CalcSettingsOf(run);
  if (!m_pSheet || !m_pSheet->Run(form, run, m_bCreating)) {
    ToProjectFolder();
    return false;
  }
  bool recalculate = m_bCreating || (form == 1 && NeedsRecalculation(before, run));
  if (form == 1 && (run.Mode != 1 || run.NoOfQuorvanes() > 8)) {
    run.DisplayType &= ~1;
    run.m_DisplayList.Clear();
  }
  if (form == 1 && run.Mode == 1) run.Decay = run.DecayBands = 0;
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

bool CQvSightR5Doc::IsDocActive() { return m_bRunOpen; }

bool CQvSightR5Doc::IsDocModified() { return IsModified(); }

void CQvSightR5Doc::SetDocModified() {
  if (m_bRunOpen) SetModifiedFlag(true);
}

plat::Variant CQvSightR5Doc::GetDocumentName() {
  if (!m_bRunOpen || GetPathName().empty()) return plat::Variant::FromString("");
  return plat::Variant::FromString(GetPathName());
}

void CQvSightR5Doc::SaveDocument() {
  // A failed write leaves the run modified, so the caller's next look still sees it.
  if (m_bRunOpen && m_pRunData->OnSaveDocument(GetPathName(), false)) SetModifiedFlag(false);
}

plat::Variant CQvSightR5Doc::GetDocumentInfo(int32_t) { return {}; }

void CQvSightR5Doc::SetDocumentInfo(int32_t, const plat::Variant&) {}
