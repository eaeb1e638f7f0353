/*
 * Takes one wind-flow run from its settings to its site velocities. Calculate first puts the
 * questions to the user, then writes a height and a roughness grid into the project folder, both
 * over the same square region, and hands a local CQvStreamCalc to RunDirections. That loop cuts a
 * model grid from those two for each direction, runs the model and combines its components, and
 * only after the last direction asks for the site velocities. A refusal, a failure or a stop
 * travels back as false through every level.
 */
#include "windflow/flowcalculate.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/grids/gridbuild.h"
#include "terrain/inputs/contours/heightinputs.h"
#include "terrain/inputs/contours/qvmap.h"
#include "terrain/inputs/formats/gridreader.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Endings of the files belonging to one direction. RunDirections deletes them before each
// direction, so nothing left from an earlier run can be picked up; with the roughness calculation
// off, for example, no new .FTR is written.
const char* const kModelExtensions[] = {".FLO", ".RES", ".FTH", ".FTR", ".FVV", ".FHU", ".FHV", ".FRU"};

}  // namespace

CQvStreamCalculate::CQvStreamCalculate(CQVProject& project, CQVFlowData& run)
    : m_project(project), m_run(run) {}

std::string CQvStreamCalculate::ProjectFolder() const { return m_project.GetFolder(); }

// RunDirections appends the run name directly to this path, so the trailing separator has to stay.
std::string CQvStreamCalculate::ResultsFolder() const {
  return plat::JoinPath(ProjectFolder(), "ZedeRazo/Results") + "/";
}

std::string CQvStreamCalculate::DumpFolder() const {
  return plat::JoinPath(ProjectFolder(), "ZedeRazo/Dump") + "/";
}

// Only an explicit No counts as a refusal; any other result of the box lets the run go on.
bool CQvStreamCalculate::Ask(const std::string& question) const {
  return plat::MessageBox(question + "\n\nContinue?", {}, plat::Buttons::YesNo,
                          plat::Icon::Question) != plat::IdNo;
}

// Besides asking, this changes the run: where the project has no data for a requested calculation,
// the project default becomes the edge value, and the model later reads it from the same record.
bool CQvStreamCalculate::CheckRunSettings() {
  CQVFlowData& d = m_run;
  if (d.NoOfDirections <= 0) {
    plat::MessageBox("Cannot run with 0 wind directions - please edit data");
    return false;
  }
  if (d.NoOfHeights <= 0) {
    plat::MessageBox("Cannot run with 0 heights - please edit the run data");
    return false;
  }
  const bool noRough = m_project.m_roughnessFiles.empty();
  if (d.HeightCalculation != 0 && m_project.m_heightFiles.empty()) {
    if (!Ask("There is no height data in the project and a calculation has been requested.\n\n"
             "If this is correct the default height will be used.\n\n"
             "If not, select NO and edit the project or the run data."))
      return false;
    d.EdgeHeight = static_cast<float>(m_project.m_dDefaultHeight);
  }
  if (d.RoughnessCalculation == 1 && noRough) {
    if (!Ask("There is no roughness data in the project and a calculation has been requested.\n\n"
             "If this is correct the default roughness will be used.\n\n"
             "If not, select NO and edit the project or the run data."))
      return false;
    d.EdgeRoughness = static_cast<float>(m_project.m_dDefaultRoughness);
  }
  // The default is narrowed to float before comparing because the edge value is a float. When the
  // block above has just copied the default, the difference is zero and this question is not asked
  // as well.
  if (d.RoughnessCalculation == 1 &&
      std::fabs(d.EdgeRoughness - static_cast<float>(m_project.m_dDefaultRoughness)) >
          std::ldexp(1.0, -23)) {
    if (!Ask("The default roughness set in the project data is different from the edge "
             "roughness.\n\n"
             "This may create incorrect roughness changes.\n\n"
             "To change, select NO and edit the project or the run data."))
      return false;
  }
  // Unlike mode 1, this mode leaves the edge roughness as the user set it.
  if (d.RoughnessCalculation == 2 && noRough) {
    if (!Ask("There is no roughness data in the project and an alternative calculation has been "
             "requested.\n\n"
             "If this is correct the default roughness will be used together with the upstream "
             "roughness.\n\n"
             "If not, select NO and edit the project or the run data."))
      return false;
  }
  const CMapRegion& site = m_project.GetMapRegion();
  // Half the domain's width, with the point count halved in whole numbers: 101 points at 50 give
  // 50 x 50 = 2500. The product is formed in 64 bits so large domains do not overflow.
  const int64_t hx = int64_t{d.NoOfWEPoints / 2} * d.WESpacing;
  const int64_t hy = int64_t{d.NoOfSNPoints / 2} * d.SNSpacing;
  // A site region that ends exactly on the domain's edge counts as inside.
  if (site.GetXMin() < d.WEOrigin - hx || site.GetXMax() > d.WEOrigin + hx ||
      site.GetYMin() < d.SNOrigin - hy || site.GetYMax() > d.SNOrigin + hy) {
    if (!Ask("The stored output from the wind flow calculation is based on the\n"
             "site map region presently displayed in the Designer module and\n"
             "is partly outside the calculation domain.\n\n"
             "This is unusual and is not recommended!\n\n"
             "If this is not intended select NO and edit the project."))
      return false;
  }
  // Asked on every run that gets this far, so the user sees the output region before any file is
  // written.
  return Ask(qvgrid::Printf(
      "The stored output from the wind flow calculation is based on the\n"
      "site map region presently displayed in the Designer module and\n"
      "will be generated for the following region at a grid spacing of %ldm.\n\n"
      "                                North %ld\n\n"
      "West %ld                                         East %ld\n\n"
      "                                South %ld\n\n"
      "If this is not desired select NO and edit the project.",
      static_cast<long>(site.GetSpacing()), static_cast<long>(site.GetYMax()),
      static_cast<long>(site.GetXMin()), static_cast<long>(site.GetXMax()),
      static_cast<long>(site.GetYMin())));
}

bool CQvStreamCalculate::CheckRoughnessFileType() {
  // Under these conditions CreateFlowRoughnessGrid skips the fill, so the file type does not
  // matter.
  if (m_run.RoughnessCalculation <= 0 || m_project.m_roughnessFiles.empty()) return true;
  const int32_t type = m_project.m_nRoughnessFileType;
  // Must agree with the choice of format in CreateFlowRoughnessGrid, where everything other than 0
  // and 1 is read as type 4.
  if (type == 0 || type == 1 || type == 4) return true;
  plat::MessageBox(qvgrid::Printf(
      "Roughness files of type %ld are not supported - please edit the project.",
      static_cast<long>(type)));
  return false;
}

// The corners of a turning domain reach out half its diagonal, so that length plus a margin of 100
// sets the half side, taken up to whole grid steps. With 101 x 101 points at 50 the half diagonal
// is 3535.5; adding 100 and dividing by 50 gives 72.7, cut to 72, plus 2 is 74 steps, or 3700.
void CQvStreamCalculate::FlowGridRegion(CMapRegion& region) const {
  const CQVFlowData& d = m_run;
  // A spacing of zero or less would break the division below, so 1 stands in for it.
  const double s = d.WESpacing > 0 ? d.WESpacing : 1;
  const double hx = static_cast<double>(d.NoOfWEPoints / 2) * s;
  const double hy = static_cast<double>(d.NoOfSNPoints / 2) * d.SNSpacing;
  const auto a = static_cast<int32_t>(s * (std::trunc((std::sqrt(hx * hx + hy * hy) + 100) / s) + 2));
  region.SetRegion(d.WEOrigin - a, d.SNOrigin - a, d.WEOrigin + a, d.SNOrigin + a);
  region.SetGridSpacing(d.WESpacing);
}

bool CQvStreamCalculate::CreateFlowGrid(const std::string& path, bool height) {
  CMapRegion region;
  FlowGridRegion(region);
  return height ? CreateFlowHeightGrid(path, region) : CreateFlowRoughnessGrid(path, region);
}

bool CQvStreamCalculate::CreateFlowHeightGrid(const std::string& path, const CMapRegion& region) {
  const std::string title = "FLOW HEIGHT DATA FOR " + m_project.GetTitle();
  std::vector<std::string> heights;
  m_project.MakeFullPaths(heights, m_project.m_heightFiles);
  // Contour height files are gridded first: the builder opens grids only.
  CHeightInputGrids inputs;
  std::string error;
  if (!inputs.Prepare(m_project.m_nHeightFileType, heights, region, m_project.m_dDefaultHeight,
                      100, 1000, error)) {
    plat::MessageBox("Error creating flow height data : " + error);
    return false;
  }
  CGridBuild build(5);
  build.SetDefaultValue(m_project.m_dDefaultHeight);
  build.SetReplaceLow(true);
  // Without height files the grid is made in one call from the default height. Otherwise the three
  // steps run in order and the first failure skips the rest.
  const bool ok = heights.empty()
                      ? build.CreateAndLimit(region, path, title, 100, 3, 1000)
                      : build.OpenInputGrids(inputs.Paths()) &&
                            build.CreateBlankGrid(region, path, title, 100, 3, 1000) &&
                            build.MergeInputGrids();
  // Called after a failed build too, since it takes the outcome and supplies the text for the
  // message.
  if (build.FinishBuild(ok, error)) return true;
  plat::MessageBox("Error creating flow height data : " + error);
  return false;
}

bool CQvStreamCalculate::CreateFlowRoughnessGrid(const std::string& path,
                                                 const CMapRegion& region) {
  CQVMap map;
  const std::string title = "FLOW ROUGHNESS DATA FOR " + m_project.GetTitle();
  // Roughness is stored as whole ten-thousandths, so 0.03 becomes 300. Rounding matters because a
  // product just under 300 would otherwise be cut to 299.
  const auto stored = static_cast<int32_t>(std::lround(m_project.m_dDefaultRoughness * 10000));
  if (!map.CreateRoughnessGrid(region, path, title, stored)) {
    plat::MessageBox("Could not create flow roughness map");
    return false;
  }
  // With the calculation off or no files in the project, the grid keeps the default it was created
  // with.
  if (m_run.RoughnessCalculation > 0 && !m_project.m_roughnessFiles.empty()) {
    const int32_t type = m_project.m_nRoughnessFileType;
    const int32_t format = type == 0 ? 1101 : type == 1 ? 1201 : 1241;
    std::vector<std::string> files;
    m_project.MakeFullPaths(files, m_project.m_roughnessFiles);
    map.SetContourTypeOverride(3);
    if (!map.Fill(format, files)) {
      plat::MessageBox("Error reading project roughness data files");
      // A partly filled grid is dropped here instead of being closed as a finished one.
      map.DiscardGrid();
      return false;
    }
  }
  if (!map.CloseGrid(true)) {
    plat::MessageBox("Could not create flow roughness map");
    return false;
  }
  return true;
}

bool CQvStreamCalculate::RunDirections(CQvStreamCalc& calc) {
  const std::string heights = plat::JoinPath(ProjectFolder(), m_project.GetAbbreviation() + "FLO.GTH");
  const std::string rough = plat::JoinPath(ProjectFolder(), m_project.GetAbbreviation() + "FLO.GTR");
  // Lets the interface handle its events between the long steps, then reports whether the run may
  // go on; a stop request shows up here.
  auto pump = [&] {
    if (m_pUI) m_pUI->Pump();
    return !calc.IsStopped();
  };
  // Takes the smaller of the stated count and the list's length, so the index below stays inside
  // the list.
  const int32_t n = std::min<int32_t>(m_run.NoOfDirections, static_cast<int32_t>(m_run.m_directions.size()));
  for (int32_t i = 1; i <= n; ++i) {
    const float d = m_run.m_directions[static_cast<size_t>(i - 1)];
    char name[32];
    // The remainder keeps the number to three digits: direction 1 gives QVSTREAM001.
    std::snprintf(name, sizeof name, "QVSTREAM%03d", static_cast<int>(i % 1000));
    const std::string base = DumpFolder() + name;
    for (const char* ext : kModelExtensions) plat::RemoveFile(base + ext);
    if (!calc.PrepareModelGrid(heights, base + ".FTH", d, false, true) || calc.IsStopped())
      return false;
    // The roughness grid is cut only when roughness is calculated, and the last argument tells
    // mode 1 from the other modes.
    if (m_run.RoughnessCalculation > 0 &&
        !calc.PrepareModelGrid(rough, base + ".FTR", d, true, m_run.RoughnessCalculation == 1))
      return false;
    if (!pump()) return false;
    calc.SetModelParameters();
    if (!calc.RunDirection(base, i, d)) return false;
    // Calculate has already shown position 1. With 12 directions the range is 14 and the last
    // direction sets 13, so the bar stays up while the site velocities are worked out.
    if (m_SetProgress) m_SetProgress(i + 1);
    if (!pump()) return false;
    if (!calc.CombineComponents(base)) return false;
    if (!pump()) return false;
  }
  const std::string first = DumpFolder() + "QVSTREAM000";
  // Without the site velocities there are no results.
  if (!calc.SiteVel(ResultsFolder() + m_run.m_strRunName, first, first.size())) return false;
  return true;
}

// The checks come before anything is written, so a No leaves the project's files untouched. The
// progress bar starts only after both input grids exist, so the early returns have none to remove.
bool CQvStreamCalculate::Calculate() {
  if (!CheckRunSettings() || !CheckRoughnessFileType()) return false;
  const std::string folder = ProjectFolder();
  if (!CreateFlowGrid(plat::JoinPath(folder, m_project.GetAbbreviation() + "FLO.GTH"), true))
    return false;
  if (!CreateFlowGrid(plat::JoinPath(folder, m_project.GetAbbreviation() + "FLO.GTR"), false))
    return false;
  plat::CreateFolders(DumpFolder());
  plat::CreateFolders(ResultsFolder());
  CQvStreamCalc calc(&m_run);
  calc.SetProject(&m_project);
  calc.SetUI(m_pUI);
  calc.SetThreadCount(m_nThreads);
  // The receiver gets a pointer to a local object; the null call before the return must stay, or
  // it would hold a dangling pointer.
  if (m_OnRunning) m_OnRunning(&calc);
  const int32_t steps = m_run.NoOfDirections + 2;
  if (m_StartProgress) m_StartProgress(steps);
  if (m_SetProgress) m_SetProgress(1);
  const bool ran = RunDirections(calc);
  // Moves to the end of the range after a failure or a stop as well, which removes the bar.
  if (m_SetProgress) m_SetProgress(steps);
  if (m_pUI) m_pUI->Pump();
  // A stop that arrives during the final step makes the run unsuccessful even though RunDirections
  // returned true.
  const bool ok = ran && !calc.IsStopped();
  if (m_OnRunning) m_OnRunning(nullptr);
  return ok;
}
