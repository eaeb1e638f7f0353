/*
 * Drives a ZVI calculation from the user's request to the stored files, and shows stored results
 * again. OnCalculateZVI sets the result names, looks for earlier runs whose grids can be re-used
 * and calls RunCalculation, which handles the farms one by one, writes their grids to temporary
 * files, merges them and lets CommitResults rename them into place. Old results thus stay on disk
 * until the new ones are complete. m_bCalculating keeps a second calculation or colour test from
 * starting meanwhile, and m_Reuse carries the user's choices from the search to the calculation. A
 * timing log is opened and closed around the farm loop.
 */
#include "zvi/zviruncontrol.h"

#include "zvi/qvsightcalc.h"
#include "zvi/zvidata.h"
#include "zvi/zvidisplayimage.h"

#include "datadocs/keyio.h"
#include "foundation/errors/logstream.h"
#include "foundation/images/dibworld.h"
#include "platform/crt.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <ostream>

namespace {

std::string Upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char above 127 can have.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// ".Z01" to ".Z99", then three digits.
std::string FarmSuffix(int32_t number) {
  // The width of 2 pads with a blank that then becomes a zero: 7 gives " 7", "07" and ".Z07",
  // while 100 gives ".Z100".
  std::string n = qvdd::Fmt("%2ld", static_cast<long>(number));
  std::replace(n.begin(), n.end(), ' ', '0');
  return ".Z" + n;
}

std::string TimeText(std::time_t when, const char* format) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[64];
  // strftime returns 0 when the text does not fit, and the result is then an empty string.
  const size_t n = std::strftime(text, sizeof text, format, &local);
  return std::string(text, n);
}

bool Ask(const std::string& text) {
  return plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
}

}  // namespace

uint32_t CZVIRunHost::Tick() { return plat::TickCount(); }
std::time_t CZVIRunHost::Now() { return std::time(nullptr); }

CZVIRunControl::CZVIRunControl(CZVIData& data, CQvSightCalc& calc, CZVIRunHost& host)
    : m_data(data), m_calc(calc), m_host(host) {}

int32_t CZVIRunControl::FarmCount() const {
  // Outside a cumulative run the first farm alone is calculated, even if more are present; without
  // farms the result is 0.
  return m_data.Mode == 1 ? m_data.NoOfQuorvanes() : std::min<int32_t>(1, m_data.NoOfQuorvanes());
}

bool CZVIRunControl::IsReused(int32_t farm) const {
  // The size check covers a farm for which m_Reuse has no entry yet; it counts as not re-used.
  return farm >= 0 && static_cast<size_t>(farm) < m_Reuse.size() && m_Reuse[farm];
}

std::string CZVIRunControl::TemporaryName(const std::string& path) {
  return StagedGridName::Beside(path).temporary;
}

std::vector<std::string> CZVIRunControl::OwnResultNames() const {
  const std::string& copy = m_data.m_strCopyName;
  // Replaces the four characters of the extension: the copy name RUN1.Z00 with two farms gives
  // RUN1.Z01 and RUN1.Z02. Index i belongs to farm i, and RunCalculation and CommitResults rely on
  // that.
  const std::string base = copy.size() > 4 ? copy.substr(0, copy.size() - 4) : copy;
  std::vector<std::string> names;
  for (int32_t i = 0; i < m_data.NoOfQuorvanes(); ++i) names.push_back(base + FarmSuffix(i + 1));
  return names;
}

bool CZVIRunControl::OnCalculateZVI(const std::string& runFileName) {
  if (m_bCalculating) return false;  // the running calculation owns the calculation object
  m_bCalculating = true;
  // The destructor runs on each return below, so the flag is cleared and the view redrawn however
  // the calculation ends.
  struct EndRun {
    CZVIRunControl& c;
    ~EndRun() {
      c.m_bCalculating = false;
      c.m_host.Redraw();
    }
  } endRun{*this};
  // Must come first: OwnResultNames and the temporary names derive from the names set here.
  if (!m_data.SetResultNames(m_data.GetProjectFolder(), runFileName)) {
    m_bZVILoaded = false;
    return false;
  }
  // Choices from an earlier request are dropped before FindPreviousRuns can set new ones.
  m_Reuse.assign(m_data.Farms.size(), false);
  m_data.UpdateZoneExtents();
  if (m_data.Mode == 1) {
    if (Ask("As this is a cumulative impact run, do you wish\n"
            "to check for the existence of previous valid runs?")) {
      FindPreviousRuns(runFileName);
      // Asked after a search only. Declining leaves the loaded state as it was, and that state is
      // returned.
      if (!Ask("Continue with the ZVI calculation?")) return m_bZVILoaded;
    }
  } else if (FindPreviousRuns(runFileName) > 0 &&
             !Ask("This run appears to be up to date.\nContinue with the ZVI calculation?")) {
    return m_bZVILoaded;
  }
  return RunCalculation();
}

void CZVIRunControl::OnStopCalculation() {
  if (plat::MessageBox("Please confirm that you wish to stop the calculation.", {},
                       plat::Buttons::YesNo) == plat::IdYes)
    m_calc.Stop();
}

std::vector<std::string> CZVIRunControl::ListFiles(const std::string& folder,
                                                   const std::string& pattern) {
  std::vector<std::string> names;
  for (const plat::DirEntry& e : plat::ListFolder(folder, pattern)) names.push_back(e.name);
  // Ignores case, so the order in which runs are offered does not depend on how their names are
  // written or how the folder lists them.
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return Upper(a) < Upper(b); });
  return names;
}

// Returns the number of farms for which a valid earlier grid was found, including those the user
// declined to re-use; m_Reuse holds the actual choices. For a single run the answer is 1 or 0 and
// no grid is marked.
int32_t CZVIRunControl::FindPreviousRuns(const std::string& runFileName) {
  const bool cumulative = m_data.Mode == 1;
  const size_t qvz = runFileName.find(".QVZ");
  // If ".QVZ" is absent, find gives npos and substr keeps the whole name.
  const std::string base = Upper(runFileName.substr(0, qvz));
  const std::string folder = m_data.GetProjectFolder() + "/ZVI/Results";
  std::vector<std::string> list = ListFiles(folder, "*.Z00");
  auto nothing = [&] {
    if (cumulative) plat::MessageBox("No matching previous ZVIs found");
    return 0;
  };
  if (list.empty()) return nothing();
  // The run's own copy by its exact name: ARUN1.Z00 and RUN10.Z00 are other runs.
  const auto own = std::find_if(list.begin(), list.end(), [&](const std::string& name) {
    return Upper(name) == base + ".Z00";
  });
  if (own != list.end())
    std::rotate(list.begin(), own, own + 1);
  else if (!cumulative)
    return 0;
  if (!cumulative) list.resize(1);

  const int32_t examined = cumulative ? m_data.NoOfQuorvanes() : 1;
  std::vector<bool> matched(examined, false);
  int32_t found = 0;
  CZVIData stored(m_data.GetProject());
  stored.m_bProjectCheck = false;
  for (const std::string& entry : list) {
    if (found >= examined) break;
    bool opened;
    {
      // Messages are silenced for the opening only; the block ends before the questions further
      // down, which the user has to see.
      plat::ScopedScriptedMessages quiet;  // a stray or foreign copy is passed over
      opened = stored.OnOpenDocument(folder + "/" + entry);
    }
    if (!opened) continue;
    const std::string storedName = entry.substr(0, entry.size() - 4);
    for (int32_t i = 0; i < examined; ++i) {
      if (matched[i]) continue;
      // Selects the farm that FindMatchingFarm compares and whose layout name appears in the
      // question.
      m_data.SetCurrentFarm(i);
      // j is the farm's number in the stored run, from 1; 0 or less means no match.
      const int32_t j = m_data.FindMatchingFarm(stored);
      if (!cumulative) {
        const auto names = OwnResultNames();
        // A single run is up to date when its settings match farm 1 of its own copy and its .Z01
        // grid exists and is not out of date. This returns in the first pass of the loop.
        return j == 1 && !names.empty() && plat::PathExists(names[0]) &&
                       !m_data.IsResultOutOfDate(names[0])
                   ? 1
                   : 0;
      }
      if (j <= 0) continue;
      // The grid is looked up by the farm's number in the other run, not in this one: farm 3 of
      // RUN1 is RUN1.Z03, whatever i is.
      const std::string candidate = folder + "/" + storedName + FarmSuffix(j);
      if (!plat::PathExists(candidate) || m_data.IsResultOutOfDate(candidate)) continue;
      // Set before the question, so a farm whose grid is declined is not offered again from a
      // later run.
      matched[i] = true;
      ++found;
      if (Ask("Found previous run " + storedName + " for layout\n" + m_data.m_strCurLayout +
              "\n\nDo you wish to re-use this calculation?")) {
        m_data.Farms[i].ResultName = candidate;
        if (m_Reuse.size() < m_data.Farms.size()) m_Reuse.resize(m_data.Farms.size(), false);
        m_Reuse[i] = true;
      }
    }
  }
  if (cumulative && found == 0) plat::MessageBox("No matching previous ZVIs found");
  return found;
}

// Restarts the clock for one farm. The timing vectors must already be sized, which RunCalculation
// does before its loop.
void CZVIRunControl::StartFarmTiming(int32_t farm) {
  ++m_nFarmCounter;
  m_nTickStart = m_nLastTick = m_host.Tick();
  m_nElapsed = m_nElapsed2 = 0;
  const uint32_t s = ReadSeconds();
  m_StartSecs[farm] = m_InitSecs[farm] = m_CalcSecs[farm] = m_TotalSecs[farm] = s;
}

uint32_t CZVIRunControl::ReadSeconds() {
  const uint32_t now = m_host.Tick();
  // Milliseconds are summed and divided only on return, so fractions of a second are not lost
  // between readings. Across a wrap, from 0xFFFFFF00 to 0x100, the difference is still 512.
  m_nElapsed += now - m_nLastTick;  // modulo 2^32: the tick wraps
  m_nElapsed2 += now - m_nLastTick;
  m_nLastTick = now;
  return m_nElapsed / 1000;
}

// Called after SetCurrentFarm and CheckFarmLayout. The calculation object receives the addresses
// of m_data and its block index, not copies made here.
void CZVIRunControl::SetCalcReferences() {
  m_calc.SetLayout(m_host.GetLayout());
  m_calc.SetRunData(&m_data);
  m_calc.SetBlockIndex(&m_data.m_ExcBlock);
}

bool CZVIRunControl::MergeWithinCircles(const std::vector<std::string>& names) {
  CZVIFarm& main = m_data.Farms[0];
  const int32_t east = main.Easting, north = main.Northing;
  // The first farm stands at the region's centre while positions and radii are collected, so its
  // circle is the one about the centre. Its own position is put back before the merge, whether or
  // not that succeeds. The farm list must not be empty.
  main.Easting = m_data.CentreEast, main.Northing = m_data.CentreNorth;
  std::vector<int32_t> eastings, northings;
  for (const CZVIFarm& f : m_data.Farms)
    eastings.push_back(f.Easting), northings.push_back(f.Northing);
  const std::vector<int32_t> radii = m_data.GetDisplayRadii();
  main.Easting = east, main.Northing = north;
  return m_calc.MergeResultGrids(names, m_data.DisplayType, eastings.data(), northings.data(),
                                 radii.data());
}

bool CZVIRunControl::RunCalculation() {
  m_bTestDisplay = false;
  m_host.WaitCursor(true);
  m_host.SaveDesignerDocuments();
  m_host.WaitCursor(false);
  const int32_t n = FarmCount();
  if (n < 1) return m_bZVILoaded = false;
  if (m_Reuse.size() < m_data.Farms.size()) m_Reuse.resize(m_data.Farms.size(), false);
  m_data.LoadFarmLayouts();
  if (m_data.Radius >= m_data.RadiusCalc) m_data.SetCalcRadius();
  m_data.SetZoneBlocks(false);
  // Checks the farms before the log or a temporary file exists, so a bad layout ends the run
  // without cleaning up and with the loaded state unchanged.
  for (int32_t i = 0; i < n; ++i) {
    m_data.SetCurrentFarm(i);
    if (!m_host.CheckFarmLayout(i)) return false;  // nothing touched yet
  }

  // Zeros also serve the log: farms that a failed run does not reach are written with 0 seconds.
  m_StartSecs.assign(n, 0), m_InitSecs.assign(n, 0), m_CalcSecs.assign(n, 0),
      m_TotalSecs.assign(n, 0);
  const std::vector<std::string> own = OwnResultNames();
  std::vector<std::string> temps;
  const std::string resultTemp = TemporaryName(m_data.m_strResultName);
  WriteTimingLog(true);
  bool c = true;
  bool calcTouched = false;
  for (int32_t i = 0; i < n && c; ++i) {
    StartFarmTiming(i);
    m_data.SetCurrentFarm(i);
    if (!m_host.CheckFarmLayout(i)) {
      // Leaves the loop instead of returning, because the log must be given back and the
      // temporaries removed below.
      c = false;
      break;
    }
    SetCalcReferences();
    calcTouched = true;
    // Recorded before the file is written, so RemoveTemporaries also finds a partly written one.
    // Entry i of temps belongs to entry i of own.
    temps.push_back(TemporaryName(own[i]));
    if (m_Reuse[i]) {
      c = m_calc.InitCalculation(false);
      if (c) {
        m_InitSecs[i] = ReadSeconds() - m_StartSecs[i];
        // Reading the grid shows that the earlier file is usable before it is copied into this
        // run.
        c = m_calc.ReadResultGrid(m_data.Farms[i].ResultName);
        if (!c)
          plat::MessageBox(
              "Error reading previous run data\nYou will need to do a full calculation");
        // The run keeps its own copy of the grid, byte for byte, so that it does not
        // depend on the other run's files once committed.
        if (c && !plat::CopyFile(m_data.Farms[i].ResultName, temps.back(), false)) {
          plat::MessageBox("Could not copy the previous result file\n" +
                           m_data.Farms[i].ResultName);
          c = false;
        }
      }
      // Times are differences of readings: with initialisation read at 4 seconds and the end at
      // 64, the calculation took 60.
      m_CalcSecs[i] = ReadSeconds() - m_InitSecs[i];
    } else {
      m_host.WaitCursor(true);
      const std::string caption = "Calculating ZVI for " + m_data.m_strCurLayout;
      c = m_calc.InitCalculation(i == 0);
      if (c) {
        m_InitSecs[i] = ReadSeconds() - m_StartSecs[i];
        c = m_calc.CalculateZVI(caption);
        if (c) c = m_calc.WriteResultGrid(StagedGridName{own[i], temps.back()});
        m_CalcSecs[i] = ReadSeconds() - m_InitSecs[i];
      }
      m_host.WaitCursor(false);
    }
    m_data.LoadFarmLayout(i);
    m_TotalSecs[i] = ReadSeconds() - m_StartSecs[i];
  }
  // Every run that got past the first checks gives the log back with its times.
  WriteTimingLog(false);

  // With a single farm the grid in memory is already the result, so there is nothing to merge.
  if (c && m_data.Mode == 1 && n > 1) {
    c = m_calc.MergeResultGrids(temps, m_data.DisplayType);
    if (!c) plat::MessageBox("Could not open all the result files");
  }
  // Written before the circles are applied, so the result file holds the plain grid. For shapes 2
  // and 3 ShowPreviousResults merges the farm files again instead of reading it.
  if (c) c = m_calc.WriteResultGrid(StagedGridName{m_data.m_strResultName, resultTemp});
  if (c && m_data.Shape >= 2) {
    c = MergeWithinCircles(temps);
    if (!c) plat::MessageBox("Could not open all the result files");
  }
  if (c) c = CommitResults(temps, resultTemp);
  // Runs after success as well; files already renamed no longer exist under their temporary names
  // and are skipped.
  RemoveTemporaries(temps, resultTemp);
  // The run's own files serve from now on, also where an earlier run's grid was read.
  for (int32_t i = 0; i < m_data.NoOfQuorvanes(); ++i) m_data.Farms[i].ResultName = own[i];
  if (c) {
    m_Reuse.assign(m_data.Farms.size(), false);
    m_host.RefreshDisplay();
    m_bShowZVI = true;
    m_bZVILoaded = true;
    m_host.LoadHeightGrid();
    return true;
  }
  // ShowPreviousResults below may set this again, but the return value stays false because the
  // calculation itself failed.
  m_bZVILoaded = false;
  // The calculation object's grid is the failed run's: the stored results are shown again.
  if (calcTouched && plat::PathExists(m_data.m_strResultName) &&
      plat::PathExists(m_data.m_strCopyName))
    ShowPreviousResults();
  return false;
}

bool CZVIRunControl::CommitResults(const std::vector<std::string>& temps,
                                   const std::string& resultTemp) {
  const std::vector<std::string> own = OwnResultNames();
  // Without the copy the stored results are incomplete until the new copy is written.
  if (plat::PathExists(m_data.m_strCopyName) && !plat::RemoveFile(m_data.m_strCopyName)) {
    plat::MessageBox("Could not replace the result file\n" + m_data.m_strCopyName);
    return false;
  }
  // A failure part way leaves some farm grids new and others old. The copy is gone by then, so
  // RunCalculation does not show the mixture.
  for (size_t i = 0; i < temps.size(); ++i) {
    if (!plat::RenameReplace(temps[i], own[i])) {
      plat::MessageBox("Could not replace the result file\n" + own[i]);
      return false;
    }
  }
  if (!plat::RenameReplace(resultTemp, m_data.m_strResultName)) {
    plat::MessageBox("Could not replace the result file\n" + m_data.m_strResultName);
    return false;
  }
  // Saving the copy goes through the same document, so the run's own path is kept and set back,
  // also when the save fails.
  const std::string runPath = m_data.GetPathName();
  // Written last: its presence tells RunCalculation and FindPreviousRuns that a set of results is
  // there.
  const bool copied = m_data.OnSaveDocument(m_data.m_strCopyName, true);
  m_data.SetPathName(runPath);
  if (!copied) return false;
  // Failure to save the run file does not undo the commit; the document is merely not marked as
  // saved.
  if (m_data.OnSaveDocument(runPath, true)) m_host.SetDocumentSaved();
  return true;
}

void CZVIRunControl::RemoveTemporaries(const std::vector<std::string>& temps,
                                       const std::string& resultTemp) {
  for (const std::string& t : temps)
    if (plat::PathExists(t)) plat::RemoveFile(t);
  if (plat::PathExists(resultTemp)) plat::RemoveFile(resultTemp);
}

bool CZVIRunControl::ShowPreviousResults() {
  m_bTestDisplay = false;
  if (m_data.Farms.empty()) return m_bZVILoaded = false;
  // Farm 0 is selected before the layouts are loaded and checked, since the layout check and the
  // calculation references that follow are for that farm.
  m_data.SetCurrentFarm(0);
  m_data.LoadFarmLayouts();
  if (m_data.Radius >= m_data.RadiusCalc) m_data.SetCalcRadius();
  m_data.SetZoneBlocks(true);
  if (!m_host.CheckFarmLayout(0)) return m_bZVILoaded = false;
  SetCalcReferences();
  bool ok = m_calc.InitCalculation(false);
  if (ok) {
    const int32_t n = FarmCount();
    std::vector<std::string> names;
    for (int32_t i = 0; i < n; ++i) names.push_back(m_data.Farms[i].ResultName);
    // Farm grids are merged for circles about the farms and for several farms; otherwise the one
    // result file is read.
    if (m_data.Shape >= 2 || (m_data.Mode == 1 && n > 1)) {
      ok = m_data.Shape >= 2 ? MergeWithinCircles(names)
                             : m_calc.MergeResultGrids(names, m_data.DisplayType);
      if (!ok) plat::MessageBox("Could not open all the result files\nPlease re-calculate");
    } else {
      plat::ScopedScriptedMessages quiet;  // ours follows
      ok = m_calc.ReadResultGrid(m_data.m_strResultName);
    }
    // Repeats the condition above because the merging branch has already shown its own message.
    if (!ok && !(m_data.Shape >= 2 || (m_data.Mode == 1 && n > 1)))
      plat::MessageBox("Could not open result file\nPlease re-calculate");
    if (ok) {
      m_host.RefreshDisplay();
      m_bShowZVI = true;
    }
  }
  m_bZVILoaded = ok;
  if (ok) m_host.LoadHeightGrid();
  m_host.Redraw();
  return ok;
}

bool CZVIRunControl::OnTestColours(CDIBWorld& image, const CDIBImage* background) {
  if (m_bCalculating) return false;
  m_bTestDisplay = true;
  image.DestroyImage();
  // Blocks a calculation or another test while the image is built. If building fails, the old
  // image is gone but the shown and loaded flags keep their values.
  m_bCalculating = true;
  const bool ok = BuildZVITestImage(image, m_data, background);
  if (ok) m_bShowZVI = m_bZVILoaded = true;
  m_bCalculating = false;
  m_host.Redraw();
  return ok;
}

// Puts the date and time after the base name, so later runs get their own logs: RUN1.Z00 at
// 14:07:09 gives a name that starts with "RUN1-" and ends in "-140709.log".
std::string CZVIRunControl::TimingLogName(const std::string& copyPath, std::time_t when) {
  const std::string base = copyPath.size() > 4 ? copyPath.substr(0, copyPath.size() - 4) : copyPath;
  return base + "-" + TimeText(when, "%Y%m%d") + "-" + TimeText(when, "%H%M%S") + ".log";
}

std::string CZVIRunControl::ElapsedText(uint32_t seconds) {
  // 3725 seconds give " 1:02:05". Hours are not reduced to days, so 90000 seconds give "25:00:00".
  return qvdd::Fmt("%2d:%02d:%02d", static_cast<int>(seconds / 3600),
                   static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

void CZVIRunControl::WriteTimingLog(bool start) {
  const std::time_t now = m_host.Now();
  std::ostream& log = GetLogStream(3);
  if (start) {
    m_strLogName = TimingLogName(m_data.m_strCopyName, now);
    RedirectLogStream(m_strLogName);
    // The stream is fetched again because the one above was obtained before the redirection.
    std::ostream& file = GetLogStream(3);
    file << "Quorvane QvSight Times" << std::endl << std::endl;
    file << "Date           : " << TimeText(now, "%d-%b-%Y") << std::endl;
    file << "Start time     : " << TimeText(now, "%H:%M:%S") << std::endl;
    file << "Log file       : " << m_strLogName << std::endl;
    file << "Log level      : " << 3 << std::endl;
    return;
  }
  log << std::endl << "Times in seconds" << std::endl << std::endl;
  // Adds the farms' whole seconds; merging and committing are not part of it.
  uint32_t sum = 0;
  for (size_t i = 0; i < m_TotalSecs.size(); ++i) {
    log << "Wind farm no.  : " << (i + 1) << std::endl;
    log << "Initialisation : " << m_InitSecs[i] << std::endl;
    log << "Calculation    : " << m_CalcSecs[i] << std::endl;
    log << "Total          : " << m_TotalSecs[i] << std::endl << std::endl;
    sum += m_TotalSecs[i];
  }
  log << "Total seconds  : " << sum << std::endl << std::endl;
  log << "Total elapsed  : " << ElapsedText(sum) << std::endl << std::endl;
  log << "End time       : " << TimeText(now, "%H:%M:%S") << std::endl;
  // Must follow the last line written, as the text above belongs in the run's own log.
  RestoreLogStream();
}
