/*
 * Checks and normalises the values behind the wind-flow analysis windows, page by page, with no
 * window calls. Check functions return the first problem found, with its message and the control
 * to focus, or an empty problem when the page passes. Several also change their argument: file
 * paths become relative to the project folder, list indices are limited, and the wind speed values
 * are brought into agreement. The source chosen on the Wind Profile page also decides which Wind
 * Climate fields are enabled.
 */
#include "windflow/qvanalysischecks.h"

#include "datadocs/keyio.h"
#include "foundation/files/pathutil.h"
#include "foundation/weibull.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

using qvdd::Fmt;

namespace {

CQVFlowPageProblem AnalysisProblem(std::string message, int control) { return {std::move(message), control, 0, 0}; }

bool AnalysisFileExists(const std::string& path) {
  // The error_code form makes a failed lookup count as a missing file instead of throwing.
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path, ec);
}

// A rose or turbine file as the pages check it: present, and its full path short enough
// for the run file; then kept relative to the project folder.
CQVFlowPageProblem CheckAnalysisDataFile(std::string& path, const std::string& project, const char* missing,
                                 int control) {
  // The length limit applies to the full path, so a short relative path in a deep project folder
  // can still be refused; 259 characters pass and 260 do not. The caller's path is rewritten only
  // after both tests, so a refused one stays as it was entered.
  const std::string full = MakeFullPath(project, path);
  if (!AnalysisFileExists(full)) return AnalysisProblem(std::string(missing) + path, control);
  if (full.size() >= 260)
    return AnalysisProblem("The full file path must be less than 260 characters long:\n\n" + full, control);
  path = MakeRelativePath(project, full);
  return {};
}

// As the boxes show a value.
float AnalysisShown(double v) { return static_cast<float>(std::atof(Fmt("%.3f", v).c_str())); }

}  // namespace

// ---- Graph type ----

void OpenGraphTypeChoice(CQvGraphTypeChoice& c, size_t heights, size_t calcDirections, size_t roseDirections,
                         bool turbineFile) {
  // An empty list also gives index 0, so a caller must still look at the count before using the
  // index.
  auto limit = [](int32_t& index, size_t count) {
    if (index < 0 || static_cast<size_t>(index) >= count) index = 0;
  };
  limit(c.height, heights);
  limit(c.calcDirection, calcDirections);
  limit(c.roseDirection, roseDirections);
  // Without a turbine file 5 and 6 fall back to 0; the next line catches numbers outside 0 to 6 in
  // either case.
  if (!turbineFile && c.quantity > 4) c.quantity = 0;
  if (c.quantity < 0 || c.quantity > 6) c.quantity = 0;
}

CQvGraphTypeLists GraphTypeLists(int32_t quantity, bool roseFile) {
  // The values follow the field order of CQvGraphTypeLists: height, calculation direction, rose
  // direction. Quantities 0 and 1 keep the calculation directions even with a rose file, which
  // GraphTypeDirection matches with its test for quantities above 1.
  switch (quantity) {
    case 0:
    case 1: return {true, true, false};
    case 2:
    case 4: return {true, false, false};
    case 3: return {true, !roseFile, roseFile};
    case 5: return {false, !roseFile, roseFile};
    default: return {false, false, false};
  }
}

int32_t GraphTypeDirection(const CQvGraphTypeChoice& c, bool roseFile) {
  return roseFile && c.quantity > 1 ? c.roseDirection : c.calcDirection;
}

std::vector<std::string> GraphTypeListTexts(const std::vector<float>& values) {
  std::vector<std::string> out;
  for (float v : values) out.push_back(Fmt("%.2f", static_cast<double>(v)));
  return out;
}

// ---- Wind Profile page ----

void ShowProfPage(CQVProfPageValues& v) {
  // With no heights this would be -1, and std::clamp needs an upper bound not below the lower one,
  // so it is held at 0.
  const int32_t last = std::max<int32_t>(0, static_cast<int32_t>(v.heights.size()) - 1);
  v.lower = std::clamp(v.lower, 0, last);
  v.upper = std::clamp(v.upper, 0, last);
  if (v.heights.size() < 2 || v.runFormat == 2) v.source = 2;
}

CQVProfPageEnabling ProfPageEnabling(const CQVProfPageValues& v) {
  const bool wasp = v.runFormat == 2;
  const bool twoHeights = v.heights.size() >= 2 && !wasp;
  // Values in field order: exponents, z0, heightLists, browse.
  return {!wasp, twoHeights, twoHeights, v.source == 2};
}

CQVFlowPageProblem CheckReferencePoint(const CQVProfPageValues& v, std::string* warning) {
  // The subtraction is done in double here and in 64 bits below, so that distant 32-bit
  // coordinates cannot overflow.
  const double dx = static_cast<double>(v.east) - v.weOrigin, dy = static_cast<double>(v.north) - v.snOrigin;
  const double r = std::sqrt(dx * dx + dy * dy);
  const int64_t ax = std::llabs(static_cast<int64_t>(v.east) - v.weOrigin);
  const int64_t ay = std::llabs(static_cast<int64_t>(v.north) - v.snOrigin);
  if (v.runFormat == 2) {
    // The grid region is a rectangle tested per axis, its edge included. With size 12800 and
    // spacing 50 the limit is 12750 / 2 = 6375 from the origin.
    if (ax > (v.weSize - v.weSpacing) / 2 || ay > (v.snSize - v.snSpacing) / 2)
      return AnalysisProblem(Fmt("%s\n\n%s", "The reference point is not on the WAsP grid region.",
                         "Change the reference point or the domain."),
                     idcProfEast);
    return {};
  }
  if (v.runFormat == 3 || v.runFormat == 4) {
    if (ax > v.weSize / 2 || ay > v.snSize / 2)
      return AnalysisProblem(Fmt("%s\n\n%s", "The reference point is not on the grid region.",
                         "Change the reference point in the analysis data."),
                     idcProfEast);
    return {};
  }
  if (v.heightCalculation != 0 || v.roughnessCalculation == 1) {
    // The inner region is a percentage of half the shorter side, hence the 200: 80 percent of a
    // 12800 domain gives a radius of 5120.
    const double inner = std::min(v.innerRegion * static_cast<double>(v.weSize) / 200.0,
                                  v.innerRegion * static_cast<double>(v.snSize) / 200.0);
    // The text is written only when the warning applies and is not cleared otherwise, so the
    // caller starts with an empty string. A null pointer drops the warning. The domain test below
    // still runs, so a distant point can give both a warning and a problem.
    if (r > inner && warning)
      *warning = Fmt("%s%s %ldm.\n\n%s\n%s", "WARNING!\n\nThe anemometer reference point is not within the inner region ",
                     "radius of ", static_cast<long>(inner),
                     "If this is not intended change the reference point in the analysis data.",
                     "Alternatively increase the domain size or the inner region percentage.");
  }
  // Here the limit is a circle: 12800 / 2 - 50 = 6350. A point 5000 east and 5000 north of the
  // origin is 7071 away and refused, though the per-axis test for formats 3 and 4 would accept it.
  const int32_t domain = std::min(v.weSize / 2 - v.weSpacing, v.snSize / 2 - v.snSpacing);
  if (r > domain)
    return AnalysisProblem(Fmt("%s%s %ldm.\n\n%s\n\n%s", "The anemometer reference point is not within the calculation domain ",
                       "radius of ", static_cast<long>(domain),
                       "The reference point must be at least one grid spacing inside the domain.",
                       "Change the reference point in the analysis data or increase the domain size."),
                   idcProfEast);
  return {};
}

CQVFlowPageProblem CheckProfPage(CQVProfPageValues& v, std::string* warning) {
  if (auto p = FlowIntRange(v.east, 0, 100000000, idcProfEast)) return p;
  if (auto p = FlowIntRange(v.north, 0, 100000000, idcProfNorth)) return p;
  // Compares positions in the height list, not the heights themselves; equal positions are refused
  // too.
  if (v.heights.size() >= 2 && (v.source == 0 || v.source == 1) && v.lower >= v.upper)
    return AnalysisProblem("The upper height must be greater than the lower", idcProfLower);
  // A rose file is required only for source 2, but one that is named is checked below whatever the
  // source.
  if (v.roseFile.empty() && v.source == 2) return AnalysisProblem("A wind rose file has not been specified", idcProfRoseFile);
  if (!v.roseFile.empty())
    if (auto p = CheckAnalysisDataFile(v.roseFile, v.projectFolder, "Could not find rose file\n\n", idcProfRoseFile)) return p;
  // The rose path has already been made relative at this point, even if the reference point is
  // then refused.
  return CheckReferencePoint(v, warning);
}

// ---- Wind Climate page ----

CQVWindPageEnabling WindPageEnabling(const CQVWindPageValues& v) {
  // With the rose file as source (2), the distribution and its values are disabled; the density
  // values depend on their own choice alone.
  const bool calculated = v.source == 0 || v.source == 1;
  return {calculated, calculated, calculated && v.windSpec == 0, calculated && v.windSpec == 1, v.density != 0};
}

void ChooseWindDistribution(CQVWindPageValues& v, int32_t windSpec) {
  // The conversion must use the old windSpec, so it comes before the new one is stored. The mean
  // is scale times Gamma(1 + 1 / shape); a Rayleigh distribution has shape 2, hence Gamma(1.5),
  // about 0.8862, and a mean of 8 gives a scale of 9.027.
  if (v.windSpec == 1) {
    if (v.shape > 0) v.mean = static_cast<float>(GammaFunction(1.0 + 1.0 / v.shape) * v.scale);
  } else {
    v.scale = static_cast<float>(v.mean / GammaFunction(1.5));
  }
  // Going from Weibull to Rayleigh keeps the mean; the scale holds its Weibull value until
  // CheckWindPage derives it again.
  if (windSpec == 0) v.shape = 2.0f;
  v.windSpec = windSpec;
  v.mean = AnalysisShown(v.mean);
  v.scale = AnalysisShown(v.scale);
  v.shape = AnalysisShown(v.shape);
}

CQVFlowPageProblem CheckWindPage(CQVWindPageValues& v) {
  // The ranges are tested whatever the source, distribution or density choice, so a value in a
  // disabled box can also stop the page.
  if (auto p = FlowRealRange(v.height, 1, 300, "1", "300", idcWindHeight)) return p;
  if (auto p = FlowRealRange(v.mean, 0, 100, "0", "100", idcWindMean)) return p;
  if (auto p = FlowRealRange(v.scale, 0, 100, "0", "100", idcWindScale)) return p;
  if (auto p = FlowRealRange(v.shape, 0, 10, "0", "10", idcWindShape)) return p;
  if (auto p = FlowRealRange(v.altitude, 0, 10000, "0", "10000", idcWindAltitude)) return p;
  if (auto p = FlowRealRange(v.temperature, -100, 100, "-100", "100", idcWindTemperature)) return p;
  // The values that the user did not enter are derived again from those entered, this time without
  // rounding to three decimals.
  if (v.windSpec == 1) {
    // A shape of 0 would make the mean infinite: the mean is then left as it stands.
    if (v.shape > 0) v.mean = static_cast<float>(GammaFunction(1.0 + 1.0 / v.shape) * v.scale);
  } else {
    v.shape = 2.0f;
    v.scale = static_cast<float>(v.mean / GammaFunction(1.5));
  }
  return {};
}

// ---- Turbine page ----

CQVFlowPageProblem CheckTurbinePage(std::string& turbineFile, const std::string& projectFolder) {
  if (turbineFile.empty()) return {};
  return CheckAnalysisDataFile(turbineFile, projectFolder, "Could not find turbine file\n\n", idcTurbFile);
}

// ---- Output data and output check ----

std::array<std::string, 6> OutputFileNames(const std::string& runName, bool turbineFile) {
  const std::string base = ".\\ZedeRazo\\Results\\" + runName;
  std::array<std::string, 6> out{base + ".FDV", base + ".FMV", base + ".FDW", base + ".FMW", "", ""};
  if (turbineFile) {
    out[4] = base + ".FDE";
    out[5] = base + ".FME";
  }
  return out;
}

// One name is enough to test, since OutputFileNames fills the two energy names together.
bool OutputEnergyEnabled(const std::array<std::string, 6>& names) { return !names[4].empty(); }

CQVOutputUse CheckExistingOutput(const std::string& resultsFolder, const std::string& runName) {
  static const char* const kPairs[3][2] = {{".FDV", ".FMV"}, {".FDW", ".FMW"}, {".FDE", ".FME"}};
  CQVOutputUse out;
  // The parts are joined without a separator, so resultsFolder must end with one.
  const std::string base = resultsFolder + runName;
  for (int i = 0; i < 3; ++i)
    if (!AnalysisFileExists(base + kPairs[i][0]) || !AnalysisFileExists(base + kPairs[i][1])) {
      // Both files of a pair must exist; one alone counts as missing. Index i follows the order of
      // kPairs, and the flags start switched on.
      out.use[i] = 0;
      out.enabled[i] = false;
    }
  return out;
}
