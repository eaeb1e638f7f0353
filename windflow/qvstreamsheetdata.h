#pragma once
// The values of the wind-flow run-data sheet's pages as the document fills them from the
// run and the project and takes them back on OK.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CQVFlowData;
class CQVProject;

struct CQvStreamSheetData {
  // General page.
  int32_t directions = 12;
  std::vector<float> angles, heights;
  double minimumHeight = 0, edgeHeight = 100;
  int32_t heightCalc = 0, spectralRoughness = 0, sempreviva = 0;
  int32_t heightFiles = 0, roughnessFiles = 0;  // of the project
  // Map Region page.
  int32_t shape = 1;
  int32_t weCentre = 0, snCentre = 0, wePoints = 256, snPoints = 256;
  int32_t weSize = 12800, snSize = 12800, spacing = 50, inner = 80, outer = 90;
  // Upstream Z0 page.
  double includedAngle = 30;
  std::array<float, 36> z0{};
  std::array<int32_t, 36> distance{}, use{};
};

// The General page's options as it is first shown over the project's files: without
// height files no topographic calculation (and its box disabled); the spectral model's
// roughness only for a run already using it where there are roughness files, with a
// warning, else cleared and hidden; with neither kind of file the Sempreviva method.
struct CQVFlowGeneralShown {
  bool heightCalcEnabled = true, spectralShown = false;
  std::string warning;  // shown once, empty for none
};
CQVFlowGeneralShown ShowFlowGeneral(CQvStreamSheetData& values);

// The sheet's values of the run; both domain sizes are the points times the east-west
// spacing. A run with no directions gives 12 and no heights.
CQvStreamSheetData FlowSheetValues(const CQVFlowData& run, const CQVProject& project);
// Writes the confirmed values into the run and derives what follows from them.
void StoreFlowSheetValues(const CQvStreamSheetData& values, CQVFlowData& run);
