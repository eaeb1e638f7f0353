/*
 * Calculates one grid per radar under a temporary name, merges the grids, and puts the full set in
 * place only after every step before that has succeeded. CalculateAllRadars drives this sequence,
 * and ReloadResults rebuilds the display from the files in place, also after a failed run. Both
 * work through the one calculator object, whose lattice holds what was last calculated, merged or
 * read, so the point counts are taken after it has been filled.
 */
#include "radar/qvechodriver.h"

#include "radar/ceilingimage.h"
#include "radar/radardata.h"

#include "datadocs/project/qvproject.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The empty test matters because the result names stay empty until SetResultFileNames has filled
// them.
bool Exists(const std::string& path) { return !path.empty() && plat::IsPlainFile(path); }

// Keeps loops over the fixed per-radar arrays in bounds whatever the run holds: a count of -1
// becomes 0.
int32_t RadarCount(const CRadarData& run) {
  return std::clamp(run.NoOfRadars, 0, CRadarData::kMaxRadars);
}

}  // namespace

CQvEchoDriver::CQvEchoDriver() = default;

CQvEchoDriver::~CQvEchoDriver() = default;

// The driver keeps bare pointers and does not delete them, so run and project must outlive their
// use here or be replaced by another call.
void CQvEchoDriver::SetRunData(CRadarData* run, CQVProject* project) {
  m_pRun = run;
  m_pProject = project;
  m_Calc.SetRunData(run, project);
}

void CQvEchoDriver::SetHost(IEchoDriverHost* host) {
  m_pHost = host;
  m_Calc.SetHost(host);
}

void CQvEchoDriver::OnCalculateRadarCeilings(const std::string& projectFolder,
                                             const std::string& runFileName) {
  // The flag stays set for the whole command, so a call arriving from within it, such as from a
  // host callback, returns at once and starts no second sweep on the same calculator.
  if (!m_pRun || m_bCalculating) return;
  m_bCalculating = true;
  if (!m_pRun->SetResultFileNames(projectFolder, runFileName)) {
    m_bResults = false;
  } else {
    // The contours may have changed since their boxes were last computed, and GetZoneHeightAt
    // rejects points by those boxes before it looks at a polygon.
    m_pRun->ComputeZoneExtents();
    CalculateAllRadars();
  }
  m_bCalculating = false;
}

void CQvEchoDriver::OnStopCalculation(bool stop) { m_Calc.SetStopRequest(stop); }

// Uses m_pRun without a test, so the caller must have checked it.
bool CQvEchoDriver::EarlierResultsExist() const {
  return Exists(m_pRun->m_strMergedResultFile) && Exists(m_pRun->m_strRunCopyFile);
}

// Names already renamed or never written are passed over, so this can follow a failure at any
// step.
void CQvEchoDriver::RemoveTemporaries(const std::vector<std::string>& temporaries) const {
  for (const auto& path : temporaries)
    if (Exists(path)) plat::RemoveFile(path);
}

bool CQvEchoDriver::CalculateAllRadars() {
  if (!m_pRun) return false;
  CRadarData& run = *m_pRun;
  if (m_pHost && !m_pHost->RefreshProject()) return false;
  const int32_t radars = RadarCount(run);
  for (int32_t k = 0; k < radars; ++k) {
    // The edges count as inside: with East at 8000 a radar at 8000 raises no question, one at 8001
    // does.
    if (run.RadarEasting[k] >= run.West && run.RadarEasting[k] <= run.East &&
        run.RadarNorthing[k] >= run.South && run.RadarNorthing[k] <= run.North)
      continue;
    char text[512];
    std::snprintf(text, sizeof text, "%s%ld%s\n\n%s", "Radar location ", static_cast<long>(k + 1),
                  " is outside the specified map region.",
                  "Is this intended? if not please edit the location or the map region.");
    if (plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
      return false;
  }

  const bool hadResults = EarlierResultsExist();
  // Radar k's grid, then the merged grid, all under temporary names until the commit.
  std::vector<StagedGridName> staged;
  // Entry k belongs to radar k and the last entry to the merged grid, so 3 radars give 4 entries.
  // CommitResults relies on this order.
  for (int32_t k = 0; k < radars; ++k) staged.push_back(StagedGridName::Beside(run.RadarResultFile[k]));
  staged.push_back(StagedGridName::Beside(run.m_strMergedResultFile));
  std::vector<std::string> temporaries;
  for (const StagedGridName& s : staged) temporaries.push_back(s.temporary);

  bool ok = true;
  for (int32_t k = 0; k < radars && ok; ++k) {
    run.SelectRadar(k);
    if (m_pHost) m_pHost->BeginRadar(k + 1);
    m_Calc.SetRunData(m_pRun, m_pProject);
    char text[64];
    std::snprintf(text, sizeof text, "Calculating for radar number %ld\n",
                  static_cast<long>(k + 1));
    // The first false skips the later steps, so a failed sweep writes no grid. EndRadar still
    // runs, which keeps each BeginRadar paired.
    ok = m_Calc.Initialise(k == 0) && m_Calc.Run(text) && m_Calc.WriteResultGrid(staged[k], 0);
    if (m_pHost) m_pHost->EndRadar();
  }
  if (ok) {
    const bool group = run.IsGroupDisplay();
    // Several radars are merged from their temporary grids, because the final names may still hold
    // the earlier results. A single radar's lattice already is the merged result, and with none
    // the loop above prepared nothing, so it is done here.
    if (radars > 1) {
      const std::vector<std::string> files(temporaries.begin(), temporaries.begin() + radars);
      ok = m_Calc.MergeResults(radars, files, run.DisplayType, run.CeilingType, run.Ceiling,
                               nullptr, nullptr, nullptr, 0);
    } else if (radars == 0) {
      ok = m_Calc.PrepareResultLattice();
    }
    ok = ok && m_Calc.WriteResultGrid(staged.back(), group ? 1 : 0);
    ok = ok && CommitResults(temporaries);
    // Must follow the commit, since MergeWithCircles reads the final file names. Its lattice is
    // for display and is not written to the merged file.
    if (ok && run.SpecifyCircleRad != 0) ok = MergeWithCircles();
  }
  if (!ok) {
    RemoveTemporaries(temporaries);
    // The earlier results still stand: show them again.
    m_bResults = hadResults && EarlierResultsExist() && ReloadResults();
    // ReloadResults is not reached when there were no earlier results, so the display flag and
    // counts are cleared here for that case.
    if (!m_bResults) {
      m_bDisplay = false;
      m_Counts = CRadarPointCounts{};
    }
    return false;
  }
  ResetCeilingDisplay();
  m_bDisplay = true;
  m_bResults = true;
  return true;
}

bool CQvEchoDriver::CommitResults(const std::vector<std::string>& temporaries) {
  CRadarData& run = *m_pRun;
  const int32_t radars = RadarCount(run);
  // Without ".R00" no half-replaced set counts as results.
  if (Exists(run.m_strRunCopyFile) && !plat::RemoveFile(run.m_strRunCopyFile)) {
    plat::MessageBox("Could not replace the result file:\n\n" + run.m_strRunCopyFile);
    return false;
  }
  // Runs one past the radars: with 2 radars, entries 0 and 1 go to the radar files and entry 2 to
  // the merged one.
  for (int32_t k = 0; k <= radars; ++k) {
    const std::string& target = k < radars ? run.RadarResultFile[k] : run.m_strMergedResultFile;
    if (!plat::RenameReplace(temporaries[k], target)) {
      plat::MessageBox("Could not replace the result file:\n\n" + target);
      return false;
    }
  }
  const std::string runPath = run.GetPathName();
  // A failed save returns before the run copy is written, so the new grids do not count as
  // results.
  if (!run.OnSaveDocument(runPath, true)) return false;
  const bool copied = run.OnSaveDocument(run.m_strRunCopyFile, true);
  // Puts the run's own path back after the save under the copy's name, whether or not that save
  // succeeded.
  run.SetPathName(runPath);
  if (m_pHost) m_pHost->SetModified(false);
  return copied;
}

bool CQvEchoDriver::MergeWithCircles() {
  CRadarData& run = *m_pRun;
  const int32_t radars = RadarCount(run);
  const std::vector<std::string> files(run.RadarResultFile.begin(),
                                       run.RadarResultFile.begin() + radars);
  // Group form only in group display; else the combined ceilings.
  const int32_t type = run.IsGroupDisplay() ? run.DisplayType : (run.DisplayType & ~1);
  // Clearing bit 0 turns type 3 into 2 and 1 into 0. The radar radii are passed only in mode 2;
  // otherwise the pointer is null and DisplayCircleRad is the one radius given.
  return m_Calc.MergeResults(radars, files, type, run.CeilingType, run.Ceiling,
                             run.RadarEasting.data(), run.RadarNorthing.data(),
                             run.SpecifyCircleRad == 2 ? run.RadarRadius.data() : nullptr,
                             run.DisplayCircleRad);
}

// Circles are tested first because their merge is used even for a single radar. Without them, one
// radar or none reads the merged grid as it is, while several are merged again from their own
// files with the current display type and ceilings.
bool CQvEchoDriver::ReloadResults() {
  if (!m_pRun) return m_bResults = false;
  CRadarData& run = *m_pRun;
  bool ok = true;
  run.SelectRadar(0);
  m_Calc.SetRunData(m_pRun, m_pProject);
  if (!m_Calc.Initialise(false)) {
    plat::MessageBox("Error initialising files");
    ok = false;
  } else if (run.SpecifyCircleRad != 0) {
    ok = MergeWithCircles();
  } else if (RadarCount(run) < 2) {
    if (!m_Calc.ReadResultGrid(run.m_strMergedResultFile)) {
      plat::MessageBox("Could not open result file.\n\n" + run.m_strMergedResultFile +
                       "\n\nPlease re-calculate.");
      ok = false;
    }
  } else {
    const int32_t radars = RadarCount(run);
    const std::vector<std::string> files(run.RadarResultFile.begin(),
                                         run.RadarResultFile.begin() + radars);
    ok = m_Calc.MergeResults(radars, files, run.DisplayType, run.CeilingType, run.Ceiling, nullptr,
                             nullptr, nullptr, 0);
  }
  if (ok) {
    ResetCeilingDisplay();
    m_bDisplay = true;
  } else {
    m_bDisplay = false;
  }
  return m_bResults = ok;
}

// The counts describe the lattice as it is now, so this has to be called again whenever the
// lattice is refilled.
void CQvEchoDriver::ResetCeilingDisplay() {
  if (m_pRun) m_Counts = CountCeilingPoints(*m_pRun, m_Calc);
}

void CQvEchoDriver::ResetCalculation() {
  m_Calc.Reset();
  m_bResults = m_bDisplay = false;
  m_Counts = CRadarPointCounts{};
}

// Empty without a project. Folder "/P" and abbreviation "AB" give "/P/ABRAD.GTH".
std::string CQvEchoDriver::GetHeightGridPath() const {
  if (!m_pProject) return {};
  return m_pProject->GetFolder() + "/" + m_pProject->GetAbbreviation() + "RAD.GTH";
}
