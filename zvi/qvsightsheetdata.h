#pragma once
// The values of the ZVI run-data sheet's eleven pages, as the document fills them from the
// run data and takes them back after OK. The pages edit these copies; nothing reaches the
// run until the sheet was confirmed. Loading and storing follow the run's rules: the
// exclusion-zone choice and its two release-5.0.1.2 switches, the single-turbine switch
// with its position, the legend title's line breaks, the region's shape and circle.
#include "foundation/files/textutil.h"
#include "mapview/qvfont.h"
#include "zvi/zvidata.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CQVProject;
class CZVIDisplayList;

// The four per-wind-farm tables of the cumulative page and of the wind-farm list dialog,
// indexed by wind-farm number (0 the main wind farm). Entries beyond the count in use
// hold override off, 60.0, 60.0 and no file.
struct CZVIFarmTables {
  static constexpr int32_t kSize = CZVIData::kMaxFarms;
  CZVIFarmTables() { ResetFrom(0); }
  std::array<int32_t, kSize> UseSpecifiedGeom{};
  std::array<float, kSize> HubHeight{}, Diameter{};
  std::array<std::string, kSize> LayoutFile;

  // Entries from first on take the free values.
  void ResetFrom(int32_t first);
  // Entries 0 to n from the other tables (n clamped to 0..255), the rest free.
  void Load(int32_t n, const CZVIFarmTables& other);
  // Entries 0 to n from the run's wind farms (those it lacks are free), the rest free.
  void Load(int32_t n, const std::vector<CZVIFarm>& farms);
  // Entries 1 to n back into the run's wind farms, which become n + 1; true when any
  // override, hub height, diameter or layout file of them differs from the run's (a wind
  // farm the run did not have counts as changed).
  bool Store(int32_t n, std::vector<CZVIFarm>& farms) const;
  // Entries 1 to 255 into the other tables; true when n differs from otherN or any entry
  // differs.
  bool StoreTo(int32_t n, int32_t otherN, CZVIFarmTables& other) const;
  // Entry k (1..255) removed: every later entry moves down one, entry 255 keeps its value.
  void Delete(int32_t k);
  bool SameEntry(int32_t k, const CZVIFarmTables& other) const;
  // What the wind-farm list shows of entry k.
  const std::string& LayoutName(int32_t k) const { return LayoutFile[static_cast<size_t>(k)]; }
};

struct CQvSightSheetData {
  CQvSightSheetData();
  ~CQvSightSheetData();
  CQvSightSheetData(const CQvSightSheetData&) = delete;
  CQvSightSheetData& operator=(const CQvSightSheetData&) = delete;

  int32_t form = 1;  // 1 parameters, 2 display
  int32_t displayType = 0;
  bool creating = false;
  std::string projectFolder;
  CQVProject* project = nullptr;

  // File page: the main wind farm and the calculation grid.
  std::string LayoutFile;
  int32_t CentreEast = 4000, CentreNorth = 4000, Radius = 4000, Resolution = 50,
          HeightResolution = 50;
  float ViewHeight = 2.0f;
  int32_t UseSpecifiedGeom = 0;
  float TurbineHuhHeight = 60.0f, TurbineDiameter = 60.0f;
  std::vector<int32_t> turbineIds;  // of the main layout, read at the last validation

  // Calc page.
  int32_t Mode = 0, RadiusCalcWT = 0, CountType = 0, VisiblePoint = 1;
  int32_t CountBladeTip = 1, CountNacelle = 1, CountTower = 1, TowerPoint = 0;
  float TowerPtMtr = 1.0f;
  int32_t singleTurbine = 0, turbinePosition = 0;

  // Earth page.
  int32_t UseCurvature = 1, UseRefraction = 0, RadiusKM = 6370;
  double RefractCoeff = 0.075;

  // Exclusion-zone page: the choice 0 to 3.
  int32_t excChoice = 3, ExcBlockSize = 500, ExcTurbs = 0;

  // Cumulative page.
  int32_t additional = 0;
  CZVIFarmTables farms;

  // Count-colour page.
  int32_t GroupsCustom = 0;
  std::array<CZVICountGroup, CZVIData::kMaxGroups> groups{};
  int32_t mainVisible = 0;  // DisplayType bit 1
  int32_t Decay = 0, DecayBands = 0;
  double DecayKM = 5.0;
  bool gradientAllowed = true;
  int32_t autoTotal = 0;

  // Wind-farm colour page: the page's own list, copied from the run's.
  std::unique_ptr<CZVIDisplayList> list;
  int32_t firstGroup = 0, lastGroup = 0;
  int32_t colMainVisible = 0;

  // Region page, absolute.
  int32_t circular = 1, perFarm = 0, SpecifyCircleRad = 0, displayRadius = 0;
  int32_t RadiusFromWT = 0, RadiusLocal = 0, RadiusCalc = 0;
  int32_t West = 0, East = 8000, South = 0, North = 8000;

  // Legend page; the title's line breaks are CR LF here.
  qvmfc::CQVFont legendFont;
  int32_t LegendShow = 1, LegendShowLabel = 1, CumulativeType = 1, CircleSize = 25;
  std::string Title = "Visibility";

  // Circles page.
  int32_t DrawAll = 1, DrawAtRadius = 0, LineType = 0, LineWidth = 1, Label = 1;
  uint32_t CircleColour = 0;
  std::vector<int32_t> radii;

  // Symbols page, per wind farm 0 to additional.
  std::array<int32_t, CZVIData::kMaxFarms> Symbol{}, SymbolSize{}, SymbolWeight{},
      SymbolPosition{}, FarmRadius{}, ShowLabel{};
  std::array<std::string, CZVIData::kMaxFarms> FarmLabel;
  qvmfc::CQVFont labelFont;
};

// Fills every page's values from the run for the sheet's form.
void LoadSheetData(const CZVIData& run, int32_t form, bool creating, CQvSightSheetData& d);
// Takes the values back after OK: the calculation values with form 1, the display values
// with form 2 or during a new run. Returns true when the cumulative page's wind farms
// changed.
bool StoreSheetData(CQvSightSheetData& d, CZVIData& run);

// The exclusion-zone page's choice for the stored method and switches, and back.
int32_t ExclusionChoice(int32_t method, bool turbineHeightFlag, bool zoneMethodFlag);
// Sets the method, both switches, and for choices 0 and 1 ExcTurbs 0 and block size 500.
void ApplyExclusionChoice(int32_t choice, int32_t blockSize, int32_t excTurbs, CZVIData& run);

