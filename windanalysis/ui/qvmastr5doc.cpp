/*
 * Ties one wind analysis run to its project and to the sheet through which the run is both edited
 * and analysed. The sheet works directly on m_data, and the run data are bound to that same
 * object, so a loaded file, the sheet's pages and the view's listing share one set of values.
 * PrepareSheet fills in what depends on the project and has to run before the sheet is shown. An
 * accepted edit sets m_bDumpStale, and the next successful save acts on it by deleting the dump.
 */
#include "windanalysis/ui/qvmastr5doc.h"

#include "datadocs/project/qvproject.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "windanalysis/mcpcalc.h"
#include "windanalysis/roseowners.h"
#include "windanalysis/ui/mcpsheet.h"
#include "windanalysis/ui/qvmastview.h"

#include <cstdio>
#include <filesystem>

namespace {

CQvRunDocSettings MastRunDocSettings() {
  CQvRunDocSettings s;
  s.classId = CQvMastR5Doc::kClassId;
  s.caption = "Wind Analysis";
  s.runName = "wind analysis";
  s.extension = "QVW";
  s.prefixLetter = 8;
  s.projectNameIgnoresCase = true;
  s.emptyDocumentName = true;
  s.openErrorText = "Error opening wind analysis file";
  return s;
}

const CQvRunDocSettings kMastRunDoc = MastRunDocSettings();

}  // namespace

CQvMastR5Doc::CQvMastR5Doc(CQVProject& project)
    : CQvRunDocOf(project, kMastRunDoc),
      m_pSheet(std::make_unique<CQVMcpSheet>(m_data, &project, nullptr)) {}

CQvMastR5Doc::~CQvMastR5Doc() {
  // The run data refer to the sheet's values: reset while both are there.
  if (m_pRunData) m_pRunData->ResetData();
  // m_pRunData is inherited, so without this line it would outlive m_data and m_pSheet: a derived
  // class's members are destroyed before those of its base.
  m_pRunData.reset();
}

CQVMcpCalc& CQvMastR5Doc::GetCalc() { return m_pSheet->m_calc; }

void CQvMastR5Doc::MakeRunData() {
  CQvRunDocOf::MakeRunData();
  m_pRunData->Bind(&m_data);
}

void CQvMastR5Doc::PrepareSheet() {
  const qv::GlobalVars& g = GetGlobalVars();
  const std::string project = g.GetFolder("Project");
  m_data.Files.BaseFolder = project;
  m_data.Output.BaseFolder = project;
  m_data.Output.NameStem = m_project.GetAbbreviation();
  // The fourth character of the project's prefix, or '*' when there is none: "ABCW" gives 'W',
  // "ABC" gives '*'.
  m_data.Output.PrefixLetter =
      m_project.m_strPrefix.size() > 3 ? m_project.m_strPrefix[3] : '*';
  m_pSheet->m_output.m_strModuleFolder = g.GetFolder("Module");
  CQVMcpCalc& calc = GetCalc();
  calc.m_strProjectId = m_project.GetProjectName();
  // With no run open or being created the path is emptied, so that the engine keeps none from an
  // earlier run.
  calc.m_strRunPath = m_bRunOpen || m_bCreating ? GetPathName() : std::string();
}

void CQvMastR5Doc::SetNewRunDefaults() {
  m_data.ResetPages();
  ResetGraphTitles();
}

void CQvMastR5Doc::ResetGraphTitles() {
  // Another run's titles are not carried over to a run that has none of its own.
  if (HasRunData())
    if (QVGraphTitles* t = GetRunData().GetGraphTitles()) *t = CQvMastView::DefaultGraphTitles();
}

void CQvMastR5Doc::CheckStoredResults(const std::string&, const std::string& file) {
  PrepareSheet();
  // Set after PrepareSheet, which writes the document's own path, or nothing, into the same
  // member.
  GetCalc().m_strRunPath = file;
}

bool CQvMastR5Doc::OnOpenDocument(const std::string& path) {
  // A deletion still pending belongs to the run shown before; left set, the next save would delete
  // the dump of the run now opened.
  m_bDumpStale = false;
  PrepareSheet();
  ResetGraphTitles();
  return CQvRunDoc::OnOpenDocument(path);
}

bool CQvMastR5Doc::OnSaveDocument(const std::string& path) {
  // After a failed write m_bDumpStale stays set, so the dump is still deleted at the next save
  // that succeeds.
  if (!CQvRunDoc::OnSaveDocument(path)) return false;
  GetCalc().m_strRunPath = path;
  if (m_bDumpStale) {
    std::error_code ec;
    // The overload with an error code does not throw when the dump is missing or cannot be
    // removed; the save counts as done either way.
    std::filesystem::remove(CQVMcpCalc::GetDumpPath(path), ec);
    m_bDumpStale = false;
  }
  return true;
}

int CQvMastR5Doc::RunSheet() {
  return m_RunSheet ? m_RunSheet(*m_pSheet) : m_pSheet->DoModal();
}

bool CQvMastR5Doc::EditRunData(int32_t) {
  m_pSheet->SetMode(-1);
  PrepareSheet();
  ToProjectFolder();
  const bool ok = RunSheet() == plat::IdOk;
  ToProjectFolder();
  if (!ok) return false;
  SetModifiedFlag(true);
  // Only noted here, not deleted: if the edit is abandoned unsaved, the dump still belongs to the
  // run file on disk.
  m_bDumpStale = true;
  // Every view drops the run's results: updated with no run, then with the run again.
  const bool open = m_bRunOpen;
  m_bRunOpen = false;
  UpdateAllViews(nullptr);
  // A run still being created may not count as open yet, so m_bCreating stands in for it during
  // the second update; the real state is put back afterwards.
  m_bRunOpen = open || m_bCreating;
  UpdateAllViews(nullptr);
  m_bRunOpen = open;
  return true;
}

void CQvMastR5Doc::OnEditRunData() {
  if (m_bRunOpen) EditRunData(1);
}

bool CQvMastR5Doc::RunAnalysis() {
  if (!m_bRunOpen) return false;
  if (!MayReplaceOutputRose()) return false;
  // The save comes before the analysis because it also deletes a dump made stale by an edit; done
  // afterwards it would delete the new one.
  if (IsModified() && !OnSaveDocument(GetPathName())) return false;
  PrepareSheet();
  ToProjectFolder();
  m_pSheet->SetMode(4);
  const bool ok = RunSheet() != plat::IdCancel && m_pSheet->m_finish.m_bAnalysed;
  ToProjectFolder();
  return ok;
}

bool CQvMastR5Doc::MayReplaceOutputRose() const {
  const std::string rose = OutputRosePath();
  if (rose.empty() || !plat::IsPlainFile(rose)) return true;
  const std::vector<std::string> others =
      RunsWritingRose(GetGlobalVars().GetFolder("Module"), GetGlobalVars().GetFolder("Project"), rose, GetPathName());
  if (others.empty()) return true;
  std::string runs;
  for (const std::string& name : others) runs += (runs.empty() ? "" : ", ") + name;
  return plat::MessageBox("The wind rose file\n\n" + rose + "\n\nis also the output of the wind analysis run " + runs +
                              ".\n\nDo you wish to replace it?",
                          "Wind Analysis", plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
}

std::string CQvMastR5Doc::OutputRosePath() const {
  if (m_data.Output.OutputName.empty()) return {};
  return MakeFullPath(GetGlobalVars().GetFolder("Project"), m_data.Output.OutputName);
}

std::vector<std::string> CQvMastR5Doc::InputPaths() const {
  const std::string project = GetGlobalVars().GetFolder("Project");
  std::vector<std::string> paths;
  // Unnamed files are left out, so the result holds none to three paths; the view compares their
  // times with the dump's.
  for (const std::string* name : {&m_data.Files.SiteFileName, &m_data.Files.MetFileName,
                                  &m_data.Files.HistFileName})
    if (!name->empty()) paths.push_back(MakeFullPath(project, *name));
  return paths;
}

void CQvMastR5Doc::SaveAsChosenFile() {
  const std::string current = plat::CurrentFolder();
  if (auto chosen = ChooseRunPath(current, kRunFilter, "QVW")) SaveRunAs(*chosen);
  plat::SetCurrentFolder(current);
}
