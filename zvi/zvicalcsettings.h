#pragma once
// The values of a ZVI run that its results depend on. A run-data edit that changes none
// of them keeps the stored results (and rewrites their copy); any change drops them.
#include <cstdint>
#include <string>
#include <vector>

class CZVIData;

struct CZVICalcSettings {
  int32_t Mode = 0, RadiusCalcWT = 0, CountType = 0, CountBladeTip = 0, CountNacelle = 0,
          CountTower = 0;
  int32_t TowerPoint = 0, VisiblePoint = 0, UseCurvature = 0, UseRefraction = 0, RadiusKM = 0;
  float TowerPtMtr = 0, ViewHeight = 0;
  double RefractCoeff = 0;
  int32_t ExcBoundary = 0, ExcBlockSize = 0, ExcTurbs = 0;
  bool TurbineHeightFlag = false, ZoneMethodFlag = false;
  int32_t CentreEast = 0, CentreNorth = 0, Radius = 0, Resolution = 0, HeightResolution = 0;
  int32_t CountNumber = 0;
  // Every wind farm's layout (exact case) and geometry.
  struct Farm {
    std::string LayoutFile;
    int32_t UseSpecifiedGeom = 0;
    float HubHeight = 0, Diameter = 0;
    bool operator==(const Farm&) const = default;
  };
  std::vector<Farm> Farms;
  bool operator==(const CZVICalcSettings&) const = default;
};

CZVICalcSettings CalcSettingsOf(const CZVIData& run);
// Whether an edit from before to the run's present values needs a new calculation: any
// calculation value changed, or the run uses exclusion-zone method 0 or 1, whose stored
// switches never compare equal to what the page offers.
bool NeedsRecalculation(const CZVICalcSettings& before, const CZVIData& after);
