#pragma once
// The run data of a ZVI run and its ".QVZ" file in three generations (formats 5.0, 4.1 and
// the release-4 3.1): what is calculated, where, for which wind farms, how the result is
// shown, and the exclusion zones with their block index. Beside the file it offers the
// services the calculation and the document call (result names, layouts, radii, zone
// heights, the stored-run comparison, automatic count groups).
#include "datadocs/qvdata.h"
#include "mapview/qvfont.h"
#include "terrain/contours/mapconlist.h"
#include "zvi/excblock.h"
#include "zvi/zvidisplaylist.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CMapRegion;

// The release-4 (4) and release-5.0.1.2 (5) method questions of an older run file: answer 1
// keeps the old method, anything else updates. Without one installed the update is taken.
void SetExclusionMethodChooser(std::function<int32_t(int32_t)> chooser);

// One wind farm of the run; index 0 is the main one.
struct CZVIFarm {
  std::string LayoutFile;
  std::string QuorvaneLabel;
  int32_t ShowLabel = 1;
  int32_t NoOfTurbines = 0;
  int32_t Easting = 0;
  int32_t Northing = 0;
  int32_t UseSpecifiedGeom = 0;
  float TurbineHuhHeight = 60.0f;
  float TurbineDiameter = 60.0f;
  int32_t Radius = 0;
  int32_t Symbol = 9;
  int32_t SymbolSize = 40;
  int32_t SymbolWeight = 1;
  int32_t SymbolPosition = 0;
  // Filled when the layout is loaded, never stored.
  int32_t MinEasting = 0, MaxEasting = 0, MinNorthing = 0, MaxNorthing = 0;
  std::vector<int32_t> TurbineIds, TurbineEastings, TurbineNorthings;
  int32_t DisplayRadius = 0;
  std::string ResultName;
};

struct CZVICountGroup {
  int32_t From = 0;
  int32_t To = 0;
  int32_t Intensity = 0;
  uint32_t Colour = 0;  // red in the low byte
};

class CZVIData : public CQVData {
 public:
  static constexpr int32_t kMaxFarms = 256;
  static constexpr int32_t kMaxGroups = 8;
  static constexpr int32_t kMaxCircles = 256;
  static constexpr int32_t kMaxFarmGroupLines = 256;
  enum : int32_t { flagTurbineHeight = 64, flagZoneMethod = 32 };

  // Without a project shows "CZVIData : the open project must be specified for this
  // class." and goes on.
  explicit CZVIData(CQVProject* project);
  ~CZVIData() override;

  void ResetData() override;
  bool TextOutputRel5(CDataStream& s) override;
  bool TextOutputRel4(CDataStream& s) override;
  bool TextOutputRel3(CDataStream& s) override;
  bool TextInputRel5(CDataStream& s) override;
  bool TextInputRel4(CDataStream& s) override;
  bool TextInputRel3(CDataStream& s) override;
  bool ValidateInput() override { return true; }

  // Both fonts back to Arial 10 points bold at 254 units per inch.
  void SetDefaultFonts();

  // --- services ---
  // Result names below <project folder>/ZVI/Results/ from a run file name holding ".QVZ"
  // (exact case); otherwise "Error setting output file names", names unchanged, false.
  bool SetResultNames(const std::string& projectFolder, const std::string& runFileName);
  // Reads every wind farm's layout and fills its turbines, mean position and extents;
  // a failure is reported per wind farm and leaves it without turbines.
  void LoadFarmLayouts();
  bool LoadFarmLayout(int32_t index);
  void SetCalcRadius();
  void SetRegionFromMap(const CMapRegion& region);
  std::vector<int32_t> GetDisplayRadii();
  // NoOfExcZones and every zone's extents; clears the block index, which points at zones.
  void UpdateZoneExtents();
  // The zone list made an empty boundary set of region contours (data type 4) over the
  // display region, as the run reader sets it up.
  void PrepareZoneSet();
  // Height of the last-added zone holding the point (negative zones passed over); 0.0 with
  // method 0; -1.0 when no zone holds it.
  double GetZoneHeight(double x, double y) const;
  // The block index for method 3 with the zone-method flag clear (methods of 2 or more with
  // the flag clear count as 3); with onlyIfMissing an index with blocks is kept.
  void SetZoneBlocks(bool onlyIfMissing);
  // The method the sweep uses: methods of 2 or more with the zone-method flag clear are 3.
  int32_t EffectiveMethod() const;
  bool UsesBlockIndex() const { return EffectiveMethod() >= 2 && !m_bZoneMethodFlag; }
  bool UsesRaisedTurbineBases() const { return m_bTurbineHeightFlag || ExcBoundary == 1; }
  // Called after opening a file of format 4 or below; true when the user changed the method.
  bool CheckExclusionMethod();
  // The number (from 1) of the other run's wind farm calculated like this run's current
  // wind farm, or 0.
  int32_t FindMatchingFarm(const CZVIData& other) const;
  // True when the stored copy reads and holds a wind farm calculated like the main one, and
  // every wind farm's layout is older than the run's result grid (".ZVI").
  bool MatchesStoredRun(const std::string& copyPath);
  // True when the current layout is not older than the file (a missing file counts as 0).
  bool IsResultOutOfDate(const std::string& path) const;
  double GetNearestTurbineDistance2(int32_t index, double x, double y) const;
  static int32_t SetAutoGroups(int32_t countType, int32_t largest, int32_t* from, int32_t* to);
  // The current wind farm takes the farm's layout and geometry.
  void SetCurrentFarm(int32_t index);
  // The wind farms' labels as the group list names them ("Wind Farm n" when empty).
  std::vector<std::string> FarmLabels() const;
  // A layout file as entered, resolved against the project folder when relative.
  std::string LayoutPath(const std::string& layoutFile) const;

  // --- fields ---
  int32_t UseCurvature = 1;
  int32_t UseRefraction = 0;
  int32_t RadiusKM = 6370;
  double RefractCoeff = 0.075;
  int32_t Mode = 0;
  int32_t CountNumber = 0;
  int32_t CountType = 0;
  int32_t CountBladeTip = 1;
  int32_t CountNacelle = 1;
  int32_t CountTower = 1;
  int32_t VisiblePoint = 1;
  int32_t TowerPoint = 0;
  float TowerPtMtr = 1.0f;
  float ViewHeight = 2.0f;
  int32_t RadiusCalcWT = 0;
  int32_t RadiusCalc = 0;
  int32_t CentreEast = 4000;
  int32_t CentreNorth = 4000;
  int32_t Radius = 4000;
  int32_t Resolution = 50;
  int32_t HeightResolution = 50;

  int32_t West = 0, East = 8000, South = 0, North = 8000;
  int32_t Shape = 1;
  int32_t SpecifyCircleRad = 0;
  int32_t DisplayCircleRad = 0;
  int32_t RadiusFromWT = 0;
  int32_t RadiusLocal = 0;
  int32_t DisplayType = 0;
  int32_t Decay = 0;
  int32_t DecayBands = 0;
  double DecayKM = 5.0;

  int32_t GroupsCustom = 0;
  int32_t NoOfGroups = 4;
  std::array<CZVICountGroup, kMaxGroups> Groups;

  std::vector<CZVIFarm> Farms;  // NoOfQuorvanes entries
  int32_t NoOfQuorvanes() const { return static_cast<int32_t>(Farms.size()); }

  int32_t NoOfCircles() const { return static_cast<int32_t>(CircleRadii.size()); }
  int32_t DrawAll = 1;
  int32_t DrawAtRadius = 0;
  int32_t LineType = 0;
  int32_t LineWidth = 1;
  int32_t CircleLabel = 1;
  uint32_t CircleColour = 0;
  std::vector<int32_t> CircleRadii;

  int32_t LegendShow = 1;
  int32_t LegendShowLabel = 1;
  int32_t LegendWest = 0, LegendNorth = 0;
  int32_t CumulativeType = 1;
  int32_t CircleSize = 25;
  std::string LegendTitle = "Visibility";

  qvmfc::CQVFont m_LabelFont;
  qvmfc::CQVFont m_LegendFont;

  int32_t ExcBoundary = 3;  // the method alone; the flags are kept apart
  bool m_bTurbineHeightFlag = false;
  bool m_bZoneMethodFlag = false;
  int32_t ExcBlockSize = 500;
  int32_t ExcTurbs = 0;
  int32_t NoOfExcZones = 0;
  CMapConList m_Zones;
  ExcBlock m_ExcBlock;

  CZVIDisplayList m_DisplayList;

  std::string m_strResultName;  // ".ZVI"
  std::string m_strCopyName;    // ".Z00"

  // The wind farm being calculated or checked.
  std::string m_strCurLayout;
  int32_t m_nCurUseSpecified = 0;
  float m_fCurHubHeight = 60.0f;
  float m_fCurDiameter = 60.0f;

 private:
  void ResetFields();
  void OutputCountKeys(CDataStream& s);
  bool InputCountKeys(CDataStream& s);
  static void OutputFarmGeometry(CDataStream& s, const CZVIFarm& f);
  static bool InputFarmGeometry(CDataStream& s, CZVIFarm& f);
  static void OutputSymbolKeys(CDataStream& s, const CZVIFarm& f);
  static bool InputSymbolKeys(CDataStream& s, CZVIFarm& f);
  void OutputCentreKeys(CDataStream& s);
  bool InputCentreKeys(CDataStream& s);
  void OutputRegionKeys(CDataStream& s);
  bool InputRegionKeys(CDataStream& s);
  void AppendZone(double height, std::vector<double> eastings, std::vector<double> northings);
  void OutputZones(CDataStream& s, bool withEnds);
  bool InputZones(CDataStream& s, bool withEnds);
  void OutputGroupsSection(CDataStream& s);
  bool InputGroupsSection(CDataStream& s);
  bool InputFarmGroupsSection(CDataStream& s);
  void OutputFarm(CDataStream& s, const CZVIFarm& f);
  bool InputFarms(CDataStream& s, bool rel5);
  bool InputCircles(CDataStream& s, bool rel5);
  void OutputCircles(CDataStream& s, bool withEnds);
  bool InputFontBlockNamed(CDataStream& s, qvmfc::CQVFont& font, const char* name);
  bool InputSections(CDataStream& s, bool rel5);
};
