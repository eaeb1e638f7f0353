#include "optimisation/ui/qvplacer5doc.h"

#include "datadocs/layout/layout.h"
#include "datadocs/project/qvproject.h"
#include "foundation/automation/docautomation.h"
#include "foundation/automation/docautomationserver.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "optimisation/placerundefaults.h"
#include "optimisation/qvplacenoisemodel.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/pump.h"

namespace {

CQvRunDocSettings PlaceRunDocSettings() {
  CQvRunDocSettings s;
  s.classId = kOptimiserClassId;
  s.caption = "Optimisation";
  s.runName = "optimisation";
  s.extension = "QVO";
  s.prefixLetter = 6;
  s.projectNameIgnoresCase = true;
  s.openErrorText = "Error opening optimisation file";
  return s;
}

const CQvRunDocSettings kPlaceRunDoc = PlaceRunDocSettings();

// A file of the run as it is kept: relative to the project folder, with its ".\" step.
std::string RunFileName(const std::string& projectFolder, const std::string& path) {
  if (path.empty()) return path;
  std::string stored = plat::ToStoredForm(MakeRelativePath(projectFolder, path));
  if (!plat::IsAbsolutePath(stored) && stored.rfind('.', 0) != 0) stored = ".\\" + stored;
  return stored;
}

}  // namespace

CQvPlaceR5Doc::CQvPlaceR5Doc(CQVProject& project) : CQvRunDocOf(project, kPlaceRunDoc) {}

CQvPlaceR5Doc::~CQvPlaceR5Doc() {
  Notify(OTD_RUNFILE_CLOSED);
  if (m_pLayout) m_pLayout->ResetData();
}

bool CQvPlaceR5Doc::Fail(const std::string& text) const {
  Say(text);
  return false;
}

void CQvPlaceR5Doc::OnStartUp() {
  m_pLayout = std::make_unique<CQVLayout>(&m_project);
  m_pLayout->m_bProjectCheck = false;
  m_strBoundaryFile =
      plat::JoinPath(plat::JoinPath(m_project.GetFolder(), "Optimisation"),
                     m_project.GetAbbreviation() + ".ZIV");
}

void CQvPlaceR5Doc::SetNewRunDefaults() {
  CQVOptimData& run = *m_pRunData;
  const std::string project = m_project.GetFolder();
  run.m_strNoiseSettingsFile = DesignerNoiseSettingsPath(m_project);  // the designer's file
  run.ResetData();
  if (!InitFromYieldDefaults(run, m_project)) return;
  run.m_strSingleRoseFile = RunFileName(project, m_strWindDistPath);
  run.SetSingleRose();
  run.LayoutFile = RunFileName(project, m_strLayoutPath);
  SetMiddleHalfLimit(run, m_project);
}

bool CQvPlaceR5Doc::EditRunData(int32_t) {
  // A new run whose project defaults are missing goes no further (said already).
  if (m_pRunData->StepsPerSector == -1) return false;
  ToProjectFolder();
  const bool confirmed = m_Sheet && m_Sheet(*m_pRunData);
  if (confirmed) {
    if (!m_bCreating) WriteBoundaryFile();
    ResetView();
    InitialUpdateViews();
    UpdateAllViews(nullptr);
    SetModifiedFlag(true);
  }
  ToProjectFolder();
  return confirmed;
}

void CQvPlaceR5Doc::OnNewRunConfirmed(bool) { WriteBoundaryFile(); }

bool CQvPlaceR5Doc::OnOpenDocument(const std::string& path) {
  ToProjectFolder();
  if (m_bRunOpen) CloseRun();
  SetModifiedFlag(false);
  if (IsDefaultRunFile(path, m_project)) {
    Say("The default optimisation file\n\ncannot be used");
    SetTitle("");
    return false;
  }
  if (!CQvRunDocOf::OnOpenDocument(path)) return false;
  // An old format converted, or the rose selection corrected, on reading.
  if (m_pRunData->m_bChangedOnRead) SetModifiedFlag(true);
  return true;
}

void CQvPlaceR5Doc::ShowStoredResults(const std::string&) {
  if (m_bCreating) return;
  WriteBoundaryFile();
  Notify(OTD_RUNFILE_OPEN);
  m_bRunShown = true;
}

void CQvPlaceR5Doc::ResetView() {
  if (m_ResetView) m_ResetView();
  if (m_bRunShown) {
    if (!m_strBoundaryFile.empty() && plat::IsPlainFile(m_strBoundaryFile))
      plat::RemoveFile(m_strBoundaryFile);
    m_bDesignerChanged = false;
    m_bRunShown = false;
    Notify(OTD_RUNFILE_CLOSED);
  }
}

bool CQvPlaceR5Doc::OnSaveDocument(const std::string& path) {
  if (!IsModified() && !m_bDesignerChanged) return true;
  if (m_bDesignerChanged && !m_bRunning) RefreshFromDesigner();
  if (!CQvRunDocOf::OnSaveDocument(path)) {
    SetModifiedFlag(true);
    return false;
  }
  if (!m_bRunning) m_bDesignerChanged = false;
  return true;
}

void CQvPlaceR5Doc::SaveAsChosenFile() {
  const bool wasModified = IsModified();
  const std::string folder = GetGlobalVars().GetFolder("Module");
  auto chosen = ChooseRunPath(folder, kRunFilter, "QVO");
  if (!chosen || !SaveRunAs(*chosen)) SetModifiedFlag(wasModified || IsModified());
  ToProjectFolder();
}

void CQvPlaceR5Doc::WriteBoundaryFile() {
  if (m_strBoundaryFile.empty()) return;
  m_pRunData->WriteBoundaryFile(m_strBoundaryFile);
  Notify(OTD_BOUNDARIES_CHANGED);
}

void CQvPlaceR5Doc::RefreshFromDesigner() {
  if (m_RefreshProject) m_RefreshProject();
  m_pRunData->ReadBoundaryFile(m_strBoundaryFile);
}

void CQvPlaceR5Doc::OnActivate() {
  if (!m_bDesignerChanged || m_bRunning) return;
  m_bDesignerChanged = false;
  RefreshFromDesigner();
  SetModifiedFlag(true);
}

void CQvPlaceR5Doc::SetDocModified() {
  if (!m_bRunOpen) return;
  m_bDesignerChanged = true;
  SetModifiedFlag(true);
}

void CQvPlaceR5Doc::SaveDocument() {
  if (!m_bRunOpen) return;
  SetModifiedFlag(true);
  m_bDesignerChanged = true;
  // Under a running calculation the run's set-up must not change: its end takes it.
  if (!m_bRunning) OnSaveDocument(GetPathName());
}

void CQvPlaceR5Doc::TakeChangeAfterRun() {
  if (!m_bDesignerChanged || !m_bRunOpen) return;
  m_bDesignerChanged = false;
  RefreshFromDesigner();
  SetModifiedFlag(true);
}

bool CQvPlaceR5Doc::AppendBoundaries(const std::string& path) {
  bool ok;
  {
    plat::WaitCursor wait;
    ok = m_pRunData->AppendBoundaryFile(path);
  }
  if (!ok) return false;
  WriteBoundaryFile();
  SetModifiedFlag(true);
  return true;
}

void CQvPlaceR5Doc::OnAppendBoundaries() {
  const std::string current = plat::CurrentFolder();
  plat::FileChoiceRequest request;
  request.initialFolder = current;
  request.filter = "Quorvane boundary file (*.CTB)|*.CTB||";
  if (auto chosen = plat::ChooseFile(request)) AppendBoundaries(*chosen);
  plat::SetCurrentFolder(current);
}

bool CQvPlaceR5Doc::LoadRunInputs() {
  ToProjectFolder();
  CQVOptimData& run = *m_pRunData;
  const std::string layoutPath = run.GetLayoutPath();
  if (!plat::IsPlainFile(layoutPath)) return Fail("Could not find layout file\n\n" + layoutPath);
  m_pLayout->ResetData();
  if (!m_pLayout->OnOpenDocument(layoutPath)) return Fail("Error reading layout file\n\n" + layoutPath);
  CLayout* masts = m_pLayout->FindLayout("ANEMOMETERS");
  CLayout* turbines = m_pLayout->FindLayout("TURBINES");
  if (run.NoOfRoses < 1 || run.m_roseFiles.empty())
    return Fail("There are no wind roses specified in the run file");
  if (!masts || masts->GetCount() < run.NoOfRoses)
    return Fail("The number of anemometers in the layout is less than\n"
                "the number of wind roses in the run file.");
  for (int32_t i = 0; i < run.NoOfRoses && size_t(i) < run.m_roseFiles.size(); ++i) {
    if (size_t(i) >= run.m_use.size() || !run.m_use[size_t(i)]) continue;
    const std::string rose = run.MakeProjectFilePath(run.m_roseFiles[size_t(i)]);
    if (!plat::IsPlainFile(rose)) return Fail("Could not find wind rose file\n\n" + rose);
    m_roseData.ResetData();
    if (!m_roseData.OnOpenDocument(rose))
      return Fail((run.RunMode ? "Error reading step file\n\n" : "Error reading wind rose file\n\n") + rose);
  }
  m_flow.FreeArrays();
  if (!run.FlowFile.empty()) {
    const std::string flow = run.MakeProjectFilePath(FlowResultsFile(run.FlowFile));
    if (!plat::IsPlainFile(flow))
      return Fail("Could not find wind flow file\n\n" + flow + "\n\nHave you calculated the wind flow yet?");
    if (!m_flow.LoadGridFile(flow)) return Fail("Error reading wind flow file\n\n" + flow);
    std::vector<int32_t> used;
    for (int32_t i = 0; i < run.NoOfRoses && size_t(i) < run.m_use.size(); ++i)
      if (run.m_use[size_t(i)]) used.push_back(i + 1);
    for (const std::string& text :
         {turbines ? FlowCoverageMessage(m_flow.m_x, m_flow.m_y, *turbines, {}, "turbine locations in the layout ")
                   : std::string(),
          used.empty() ? std::string()
                       : FlowCoverageMessage(m_flow.m_x, m_flow.m_y, *masts, used,
                                             "anemometer locations in the layout ")})
      if (!text.empty()) return Fail(text);
  }
  m_turbines.RemoveAll();
  if (!turbines || turbines->GetCount() < 1)
    return Fail("There are no turbine locations specified in the layout.\n\n"
                "Please edit the layout and add turbines.");
  const bool typed = run.UseTurbineFile
                         ? m_turbines.SetOverrideFile(turbines->GetCount(), run.GetTurbinePath())
                         : m_turbines.InitFromLayout(turbines, true, true);
  if (!typed) return false;
  const std::string limits = FlowLimitMessage(m_flow.m_x, m_flow.m_y, run.OverallLimit);
  return limits.empty() || Fail(limits);
}
