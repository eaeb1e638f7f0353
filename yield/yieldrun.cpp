/*
 * Prepares, calculates and re-creates energy yield runs. PrepareRun loads and checks the inputs
 * named by the run and must succeed before CalculateYieldRun or RecreateYieldResults uses them. A
 * run with fewer than two used roses is calculated directly; otherwise each used rose is
 * calculated in turn, the results are averaged and the total is made from dump data. The run
 * object carries the current rose and the multi-anemometer flag between these steps, so their
 * order matters.
 */
#include "yield/yieldrun.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvyielddata.h"
#include "designer/yield/qvyieldcalc.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "yield/qvyieldave.h"

#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

// The axis must be in ascending order, as just its ends are compared. A point on the border is
// inside, and an empty axis has everything outside.
bool Outside(const std::vector<float>& axis, int32_t v) {
  return axis.empty() || v < axis.front() || v > axis.back();
}

// Both axes must be non-empty, because their first and last values are read. Western and southern
// limits are raised to the next whole number and the others cut, so the printed range lies within
// the grid: 1000.4 to 2000.7 shows as 1001 to 2000.
std::string OutsideMessage(long count, const char* what, const CQvStreamVel& flow) {
  char text[512];
  std::snprintf(text, sizeof text, "%ld %s%s\n\n%s%ld,   %s%ld\n%s%ld,   %s%ld\n\n%s\n%s", count, what,
                "are outside the output Wind Flow region:", "West  = ",
                static_cast<long>(flow.m_x.front() + 0.99), "East  = ",
                static_cast<long>(flow.m_x.back()), "South = ",
                static_cast<long>(flow.m_y.front() + 0.99), "North = ",
                static_cast<long>(flow.m_y.back()), "Please re-calculate the Wind Flow with a larger region",
                "set in the Designer or edit the starting layout.");
  return text;
}

}  // namespace

CQVYieldInputs::CQVYieldInputs(CQVProject* project)
    : m_pProject(project), m_layout(project), m_rose(project) {}

CLayout* CQVYieldInputs::Turbines() const { return m_layout.FindLayout("TURBINES"); }
CLayout* CQVYieldInputs::Anemometers() const { return m_layout.FindLayout("ANEMOMETERS"); }

// Puts a Results folder beside the flow file and swaps the extension: "Flow\a.b" becomes
// "Flow\Results\a.FTV". A name without a folder gets the fixed default folder instead.
std::string YieldFlowResultsName(const std::string& f) {
  const size_t slash = f.find_last_of("\\/");
  const size_t dot = f.find_last_of('.');
  if (slash == std::string::npos) return ".\\ZedeRazo\\Results\\" + f.substr(0, dot) + ".FTV";
  // A dot counts as the start of an extension only behind the last separator, so "v1.2\hill" keeps
  // its name and gives "v1.2\Results\hill.FTV".
  const size_t end = dot != std::string::npos && dot > slash ? dot - slash - 1 : std::string::npos;
  return f.substr(0, slash) + "\\Results\\" + f.substr(slash + 1, end) + ".FTV";
}

// Ordinal 0 names the run's own dump and higher ones those of single roses: for a run file North
// with any extension, 0 gives North.YDU and 2 gives North002.YDU, both in the Dump folder beside
// it.
std::string YieldDumpPath(const CQVYieldData& run, int32_t ordinal) {
  const std::string& path = run.GetPathName();
  const size_t sep = plat::LastSeparator(path);
  // A separator at the very start is kept, since the folder is then the root and not an empty
  // path.
  const std::string folder =
      sep == std::string::npos ? std::string() : path.substr(0, sep == 0 ? 1 : sep);
  std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  // "%03d" already writes every ordinal above 998 in full.
  name += ordinal > 0 ? qvdd::Fmt("%03d.YDU", ordinal) : std::string(".YDU");
  return plat::JoinPath(plat::JoinPath(folder, "Dump"), name);
}

namespace {

// Modification time of an existing file (case-insensitive match); none when missing.
std::optional<std::filesystem::file_time_type> FileTime(const std::string& path) {
  const std::optional<std::string> found = plat::FindExisting(path);
  std::error_code ec;
  if (!found) return std::nullopt;
  // The overload with an error code does not throw, so a file that cannot be queried is treated
  // like a missing one.
  const auto t = std::filesystem::last_write_time(*found, ec);
  if (ec) return std::nullopt;
  return t;
}

}  // namespace

// The dump is current when none of the listed inputs has a later modification time; equal times
// pass. The flow and turbine files count only if the run uses them, and roses only if selected.
bool YieldDumpIsCurrent(const CQVYieldData& run) {
  const auto dump = FileTime(YieldDumpPath(run, 0));
  if (!dump) return false;
  std::vector<std::string> inputs{run.MakeProjectFilePath(run.LayoutFile)};
  const size_t roses = std::min<size_t>(size_t(std::max(run.NoOfRoses, 0)), run.m_roseFiles.size());
  for (size_t r = 0; r < roses; ++r)
    if (r < run.m_use.size() && run.m_use[r]) inputs.push_back(run.MakeProjectFilePath(run.m_roseFiles[r]));
  if (!run.FlowFile.empty()) inputs.push_back(run.MakeProjectFilePath(YieldFlowResultsName(run.FlowFile)));
  if (run.UseTurbineFile) inputs.push_back(run.MakeProjectFilePath(run.TurbineFile));
  for (const std::string& input : inputs) {
    const auto t = FileTime(input);
    // A missing input makes the dump out of date as well, since its age cannot be compared.
    if (!t || *t > *dump) return false;
  }
  return true;
}

// Goes up to the full number of roses and not just the used ones, so that numbered dumps left from
// a wider selection go too. Ordinal 0 removes the run's own dump.
void RemoveYieldDumps(const CQVYieldData& run) {
  for (int32_t ordinal = 0; ordinal <= std::max(run.NoOfRoses, 0); ++ordinal) {
    const std::string path = YieldDumpPath(run, ordinal);
    if (plat::PathExists(path)) plat::RemoveFile(plat::ResolvePath(path));
  }
}

int32_t UsedRoseCount(const CQVYieldData& run) {
  int32_t n = 0;
  const size_t roses = std::min<size_t>(size_t(std::max(run.NoOfRoses, 0)), run.m_use.size());
  for (size_t r = 0; r < roses; ++r)
    if (run.m_use[r]) ++n;
  return n;
}

// Stops at the first problem, and the checks made here tell the user before returning false.
// Members loaded up to then keep their new contents, so the inputs must not be used after a
// failure. The order matters: the flow checks need the layout's locations, and the turbine data
// are set up from the layout last.
bool CQVYieldInputs::PrepareRun(CQVYieldData& run) {
  const std::string folder = m_pProject ? m_pProject->GetFolder() : std::string();
  // Changes the current folder of the whole process, not just of this object.
  if (!folder.empty()) plat::SetCurrentFolder(folder);
  m_bFlow = false;

  const std::string layoutPath = run.MakeProjectFilePath(run.LayoutFile);
  if (run.LayoutFile.empty() || !plat::PathExists(layoutPath)) {
    plat::MessageBox("Could not find layout file\n\n" + layoutPath);
    return false;
  }
  if (!m_layout.OnOpenDocument(layoutPath)) {
    plat::MessageBox("Error reading layout file\n\n" + layoutPath);
    return false;
  }
  CLayout* anemometers = Anemometers();
  CLayout* turbines = Turbines();

  if (run.NoOfRoses <= 0 || run.m_roseFiles.empty()) {
    plat::MessageBox("There are no wind roses specified in the run file");
    return false;
  }
  if (!anemometers || anemometers->GetCount() < run.NoOfRoses) {
    plat::MessageBox(
        "The number of anemometers in the layout is less than\n"
        "the number of wind roses in the run file.");
    return false;
  }
  const bool stepping = run.RunMode == 1;
  // Stays -1 until the first used rose is read, which sets the count that later ones must match.
  int32_t sectors = -1;
  const size_t roses = std::min<size_t>(size_t(run.NoOfRoses), run.m_roseFiles.size());
  // Each used rose is loaded into the same m_rose, so the last one remains there afterwards. With
  // a single used rose that is the one CalculateYieldRun works with.
  for (size_t r = 0; r < roses; ++r) {
    if (r >= run.m_use.size() || !run.m_use[r]) continue;
    run.m_strSingleRoseFile = run.m_roseFiles[r];
    const std::string path = run.MakeProjectFilePath(run.m_roseFiles[r]);
    if (!plat::PathExists(path)) {
      plat::MessageBox("Could not find wind rose file\n\n" + path);
      return false;
    }
    if (!m_rose.OnOpenDocument(path)) {
      plat::MessageBox((stepping ? "Error reading step file\n\n" : "Error reading wind rose file\n\n") +
                       path);
      return false;
    }
    // Step files are exempt from the comparison of sector counts.
    if (!stepping) {
      if (sectors >= 0 && m_rose.NoOfSectors != sectors) {
        plat::MessageBox("The number of sectors in each wind rose must be the same.\n\n" + path +
                         "\n\nis not the same as the previous wind roses.");
        m_rose.ResetData();
        return false;
      }
      sectors = m_rose.NoOfSectors;
    }
  }
  if (sectors < 0 && !stepping && UsedRoseCount(run) == 0) {
    plat::MessageBox("There are no wind roses specified in the run file");
    return false;
  }
  // With fewer than two used roses there is nothing to average, so the method is not checked.
  if (UsedRoseCount(run) >= 2 && (run.AverageType < 0 || run.AverageType > 3)) {
    plat::MessageBox(qvdd::Fmt("Averaging method %d is not valid", run.AverageType));
    return false;
  }

  if (!run.FlowFile.empty()) {
    const std::string path = run.MakeProjectFilePath(YieldFlowResultsName(run.FlowFile));
    if (!plat::PathExists(path)) {
      plat::MessageBox("Could not find wind flow file\n\n" + path +
                       "\n\nHave you calculated the wind flow yet?");
      return false;
    }
    // A grid without axis values counts as unreadable; the region message below reads the ends of
    // both axes.
    if (!m_flow.LoadGridFile(path) || m_flow.m_x.empty() || m_flow.m_y.empty()) {
      plat::MessageBox("Error reading wind flow file\n\n" + path);
      return false;
    }
    long outside = 0;
    // A missing turbine layout skips this loop and is reported further down.
    for (int i = 1; turbines && i <= turbines->GetCount(); ++i) {
      const CLocation* t = turbines->GetAt(i);
      if (t && (Outside(m_flow.m_x, t->m_nEasting) || Outside(m_flow.m_y, t->m_nNorthing))) ++outside;
    }
    if (outside > 0) {
      plat::MessageBox(OutsideMessage(outside, "turbine locations in the layout ", m_flow));
      return false;
    }
    for (size_t r = 0; r < roses; ++r) {
      if (r >= run.m_use.size() || !run.m_use[r]) continue;
      // Rose r from 0 belongs to anemometer r + 1 of the layout; unused roses may lie outside the
      // region.
      const CLocation* a = anemometers->GetAt(static_cast<int>(r + 1));
      if (a && (Outside(m_flow.m_x, a->m_nEasting) || Outside(m_flow.m_y, a->m_nNorthing))) ++outside;
    }
    if (outside > 0) {
      plat::MessageBox(OutsideMessage(outside, "anemometer locations in the layout ", m_flow));
      return false;
    }
    // Set only once the grid is loaded and all checked locations lie within it, so HasFlow does
    // not report a grid that failed.
    m_bFlow = true;
  } else {
    // Drops a grid left from an earlier run.
    m_flow.FreeArrays();
  }

  m_turbines.RemoveAll();
  if (!turbines || turbines->GetCount() == 0) {
    plat::MessageBox(
        "There are no turbine locations specified in the layout.\n\n"
        "Please edit the layout and add turbines.");
    return false;
  }
  return run.UseTurbineFile
             ? m_turbines.SetOverrideFile(turbines->GetCount(), run.MakeProjectFilePath(run.TurbineFile))
             : m_turbines.InitFromLayout(turbines, true, true);
}

namespace {

// The rose of the list position r the current one: its number, position and file.
void SetCurrentRose(CQVYieldData& run, size_t r, int32_t ordinal) {
  // Ordinal 0 stands for a run without numbered roses. Coordinates or files missing from the run's
  // lists become 0 or empty.
  run.m_nCurrentAnemometer = ordinal;
  run.m_nUseReference = 1;
  run.m_nReferenceEast = r < run.m_east.size() ? run.m_east[r] : 0;
  run.m_nReferenceNorth = r < run.m_north.size() ? run.m_north[r] : 0;
  run.m_strSingleRoseFile = r < run.m_roseFiles.size() ? run.m_roseFiles[r] : std::string();
}

bool CalculateOneRose(CQVYieldData& run, CQVYieldInputs& in, CQVYieldCalc& calc,
                      const std::string& wakeFolder, const std::string& text) {
  calc.SetWakeDataFolder(wakeFolder);
  // This pass calculates afresh and has its dump written, which a later FromDump depends on.
  calc.m_nWriteDump = 1;
  calc.m_nUseDump = 0;
  calc.ShowProgress(nullptr, text);
  calc.SetInputs(&run, &in.m_layout, &in.m_rose, in.HasFlow() ? &in.m_flow : nullptr, &in.m_turbines);
  // Calculate runs only after InitRun has succeeded, and InitRun needs the inputs set above.
  return calc.InitRun(true, in.HasFlow(), true) && calc.Calculate();
}

bool FromDump(CQVYieldData& run, CQVYieldInputs& in, CQVYieldCalc& calc, const std::string& text) {
  calc.m_nWriteDump = 0;
  calc.m_nUseDump = 1;
  calc.ShowProgress(nullptr, text);
  calc.SetInputs(&run, &in.m_layout, &in.m_rose, in.HasFlow() ? &in.m_flow : nullptr, &in.m_turbines);
  const bool ok = calc.InitRun(true, in.HasFlow(), true) && calc.CalcFromDump();
  // Cleared on failure too, so that the calculation object is not left in dump mode.
  calc.m_nUseDump = 0;
  return ok;
}

}  // namespace

// The inputs must come from a successful PrepareRun, as the single-rose path does not load the
// rose again. Any failing step ends the run with false.
bool CalculateYieldRun(CQVYieldData& run, CQVYieldInputs& in, CQVYieldCalc& calc,
                       CQVYieldAve& average, const std::string& wakeFolder) {
  // The folder has to exist before the first dump is written.
  plat::CreateFolders(plat::FolderPart(YieldDumpPath(run, 0)));
  const int32_t used = UsedRoseCount(run);
  const size_t roses = std::min<size_t>(size_t(std::max(run.NoOfRoses, 0)), run.m_use.size());
  if (used < 2) {
    run.m_nMultiAnemometer = 0;
    for (size_t r = 0; r < roses; ++r)
      if (run.m_use[r]) SetCurrentRose(run, r, 0);
    return CalculateOneRose(run, in, calc, wakeFolder, "Calculating energy yield");
  }
  run.m_nMultiAnemometer = 1;
  int32_t ordinal = 0;
  for (size_t r = 0; r < roses; ++r) {
    if (!run.m_use[r]) continue;
    // Ordinals count used roses, not list positions: with the first and third of three roses
    // selected, the third gets ordinal 2.
    SetCurrentRose(run, r, ++ordinal);
    const std::string path = run.MakeProjectFilePath(run.m_roseFiles[r]);
    if (!in.m_rose.OnOpenDocument(path)) {
      plat::MessageBox("Error reading wind rose file\n\n" + path);
      return false;
    }
    if (!CalculateOneRose(run, in, calc, wakeFolder, qvdd::Fmt("Calculating for anemometer %d", ordinal)))
      return false;
  }
  average.SetInputs(&run, &in.m_layout, &in.m_rose);
  average.SetWeightsOnly(false);
  if (!average.AverageAnemometers()) return false;
  // Back to 0, the ordinal of the run's own dump, before the total is made. The inputs are then
  // loaded again, because the loop above has replaced the rose.
  run.m_nCurrentAnemometer = 0;
  if (!in.PrepareRun(run)) return false;
  return FromDump(run, in, calc, "Calculating total energy yield");
}

// Builds the results from existing dump data without calculating the wakes anew, so it needs
// prepared inputs and a dump from an earlier calculation. With several roses the averaging is
// first run for its weights only.
bool RecreateYieldResults(CQVYieldData& run, CQVYieldInputs& in, CQVYieldCalc& calc,
                          CQVYieldAve& average) {
  run.m_nCurrentAnemometer = 0;
  if (UsedRoseCount(run) >= 2) {
    run.m_nMultiAnemometer = 1;
    average.SetInputs(&run, &in.m_layout, &in.m_rose);
    average.SetWeightsOnly(true);
    const bool ok = average.AverageAnemometers();
    // Reset before the result is tested, so that a failure does not leave the shared averaging
    // object in weights-only mode.
    average.SetWeightsOnly(false);
    if (!ok) return false;
  }
  return FromDump(run, in, calc, "Re-creating results");
}
