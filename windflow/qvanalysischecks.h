#pragma once
// The checks and enabling rules of the wind-flow analysis windows (graph type, analysis
// sheet, output data and output check) as functions of their values, so that the dialogs
// call them and tests reach them without windows.
#include "windflow/qvstreampagechecks.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Controls of the analysis windows that a check puts the focus on.
enum QvAnalysisControl : int {
  idcProfEast = 3701, idcProfNorth = 3702, idcProfLower = 3703, idcProfUpper = 3704,
  idcProfRoseFile = 3705,
  idcWindHeight = 3711, idcWindMean = 3712, idcWindScale = 3713, idcWindShape = 3714,
  idcWindAltitude = 3715, idcWindTemperature = 3716,
  idcTurbFile = 3721,
};

// ---- Graph type ----
// Quantities 0..6 (normalised speed, speed, mean speed, energy density, mean energy
// density, turbine energy, mean turbine energy); plot type 0 surface, 1 contours.
struct CQvGraphTypeChoice {
  int32_t quantity = 0, plotType = 0;
  int32_t height = 0, calcDirection = 0, roseDirection = 0;
};
struct CQvGraphTypeLists {
  bool height = false, calcDirection = false, roseDirection = false;
  bool operator==(const CQvGraphTypeLists&) const = default;
};
// The choice as the dialog opens on it: indices outside their lists become 0, and a turbine
// quantity without a turbine file becomes the normalised speed.
void OpenGraphTypeChoice(CQvGraphTypeChoice& c, size_t heights, size_t calcDirections,
                         size_t roseDirections, bool turbineFile);
// Which of the three lists a quantity uses.
CQvGraphTypeLists GraphTypeLists(int32_t quantity, bool roseFile);
// The direction index the view takes back: the rose one for quantities above 1 when the
// analysis uses a rose file, else the calculation one.
int32_t GraphTypeDirection(const CQvGraphTypeChoice& c, bool roseFile);
// A list's entries, "%.2f".
std::vector<std::string> GraphTypeListTexts(const std::vector<float>& values);

// ---- Analysis sheet: Wind Profile page ----
struct CQVProfPageValues {
  int32_t source = 0;            // ProfileSpec: 0 exponents, 1 Z0, 2 rose file
  int32_t lower = 0, upper = 1;  // 0-based height indices
  std::string roseFile;
  int32_t east = 0, north = 0;
  // read only
  int32_t runFormat = 0;  // 2 WAsP, 3 WindSim, 4 Meteodyn, else calculated
  std::vector<float> heights;
  int32_t weOrigin = 0, snOrigin = 0, weSize = 12800, snSize = 12800;
  int32_t weSpacing = 50, snSpacing = 50, innerRegion = 80;
  int32_t heightCalculation = 1, roughnessCalculation = 0;
  std::string projectFolder;
};
struct CQVProfPageEnabling {
  bool exponents = false, z0 = false, heightLists = false, browse = false;
  bool operator==(const CQVProfPageEnabling&) const = default;
};
// The page as shown: indices limited to the last height, and the source forced to the rose
// file with fewer than two heights or for a WAsP-made run.
void ShowProfPage(CQVProfPageValues& v);
CQVProfPageEnabling ProfPageEnabling(const CQVProfPageValues& v);
// Leaving the page. A warning that does not stop the page goes to *warning. On success the
// rose path is kept relative to the project folder.
CQVFlowPageProblem CheckProfPage(CQVProfPageValues& v, std::string* warning);
// The reference-point part of the check alone.
CQVFlowPageProblem CheckReferencePoint(const CQVProfPageValues& v, std::string* warning);

// ---- Analysis sheet: Wind Climate page ----
struct CQVWindPageValues {
  int32_t source = 0;  // from the Wind Profile page
  float height = 40.0f, mean = 8.0f, scale = 9.027f, shape = 2.0f;
  int32_t windSpec = 0;  // 0 Rayleigh, 1 Weibull
  int32_t density = 0;
  float altitude = 0.0f, temperature = 15.0f;
};
struct CQVWindPageEnabling {
  bool distribution = false, height = false, mean = false, weibull = false, densityValues = false;
  bool operator==(const CQVWindPageEnabling&) const = default;
};
CQVWindPageEnabling WindPageEnabling(const CQVWindPageValues& v);
// A distribution button: converts the three speed values from the page's present
// distribution and rounds them as the boxes show them ("%.3f").
void ChooseWindDistribution(CQVWindPageValues& v, int32_t windSpec);
CQVFlowPageProblem CheckWindPage(CQVWindPageValues& v);

// ---- Analysis sheet: Turbine page ----
// An empty path passes; a given one must exist and is kept relative to the project.
CQVFlowPageProblem CheckTurbinePage(std::string& turbineFile, const std::string& projectFolder);

// ---- Output data and output check ----
// The six names of the output dialog (".\ZedeRazo\Results\" + run + extension); the two
// energy names are empty without a turbine file, which disables the energy choice.
std::array<std::string, 6> OutputFileNames(const std::string& runName, bool turbineFile);
bool OutputEnergyEnabled(const std::array<std::string, 6>& names);
// Which stored pairs (speed, energy density, turbine energy) exist as resultsFolder + run
// name + extension; a missing pair clears and disables its use box.
struct CQVOutputUse {
  std::array<int32_t, 3> use{1, 1, 1};
  std::array<bool, 3> enabled{true, true, true};
};
CQVOutputUse CheckExistingOutput(const std::string& resultsFolder, const std::string& runName);
