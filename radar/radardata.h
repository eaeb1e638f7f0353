#pragma once
// A radar run (*.QVD, tag "[RADARDATA]", written as format 4.1): the calculation region
// and resolutions, earth curvature and refraction, up to 256 radars, the ceiling bands,
// the radar groups, the circles, the legend, the interference zones and the label and
// legend fonts. Also where a run's results lie and whether a calculation still fits it.
//
// Coordinates are whole metres of the project's grid; colours are 0x00BBGGRR.
#include "datadocs/qvdata.h"
#include "mapview/qvfont.h"
#include "radar/radardisplaylist.h"
#include "terrain/contours/mapconlist.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CRadarData : public CQVData {
public:
  // A file asking for more than these is not a radar file.
  static constexpr int32_t kMaxRadars = 256;
  static constexpr int32_t kMaxCeilings = 8;
  static constexpr int32_t kMaxCircles = 256;

  explicit CRadarData(CQVProject* project);
  ~CRadarData() override;

  // Base reset (project names refreshed), groups and zones emptied, then SetDefaults.
  void ResetData() override;
  // Every field to its default, zone boxes freed, both fonts to their defaults.
  void SetDefaults();
  void SetLabelFontDefaults();
  void SetLegendFontDefaults();

  bool TextOutputRel5(CDataStream& stream) override { return TextOutputRel4(stream); }
  // False only when the header cannot be written.
  bool TextOutputRel4(CDataStream& stream) override;
  bool TextOutputRel3(CDataStream&) override { return false; }
  bool TextInputRel5(CDataStream& stream) override { return TextInputRel4(stream); }
  // Reads the body after the first line. False at a missing key or end line, a section
  // in the wrong place ([RADARGROUPS] before any radar), or a count beyond the tables.
  bool TextInputRel4(CDataStream& stream) override;
  bool TextInputRel3(CDataStream&) override { return false; }
  bool ValidateInput() override { return true; }

  // An empty zone set as runs keep it: boundary data (4), region contours (3), default
  // value 0 and value scale 100, the run's region as its extent.
  void PrepareZoneSet();
  // NoOfIntZones from the zone set, and each zone's box (points rounded to metres).
  void ComputeZoneExtents();
  // Height above ground of the last zone whose box and polygon hold the point (edges
  // included): its Height, 0 for a height just below 0, -1 for none.
  double GetZoneHeightAt(int32_t easting, int32_t northing) const;
  // Zones count in the calculation (at least one, IntBoundary 1 or more); their walls are
  // tested with IntBoundary above 1.
  bool ZonesInForce() const { return NoOfIntZones >= 1 && IntBoundary >= 1; }
  bool ZoneWallsTested() const { return IntBoundary > 1 && NoOfIntZones >= 1; }

  // The merged (.RAD), copy (.R00) and per-radar (.R01 ...) result paths in the project's
  // "Radar/Results" folder. A run name without ".QVD" shows "Error setting output file
  // names" and gives false, the names unchanged.
  bool SetResultFileNames(const std::string& projectFolder, const std::string& runFileName);
  static std::string ResultExtension(int32_t radar);  // 1-based: ".R01", ".R100"

  // Whether results computed for the other run serve this one: every radar's position,
  // AboveSeaLevel, Height, Pitch and Radius, the region, both resolutions, the earth
  // settings, IntBoundary and, where in force, the zones.
  bool SameCalculation(const CRadarData& other) const;
  // Reads the ".R00" copy at the path into a run of the same project and compares it with
  // SameCalculation; false when it cannot be read.
  bool MatchesResultRun(const std::string& copyPath) const;
  // 1-based number of the other run's first radar equal to the current-radar fields
  // under the same earth and resolution settings; 0 when none.
  int32_t FindMatchingRadar(const CRadarData& other) const;
  // Copies radar k (0-based) into the current-radar fields.
  void SelectRadar(int32_t k);

  // The radars' labels, for the group list.
  std::vector<std::string> GetRadarLabels() const;
  // Rebuilds the group list for the current radars (preset as CRadarDisplayList::Build).
  int32_t BuildGroups(int32_t preset = CRadarDisplayList::presetStandard);
  // Group display: more than one radar and DisplayType bit 0.
  bool IsGroupDisplay() const { return NoOfRadars > 1 && (DisplayType & 1) != 0; }
  // A band's colour moved toward white by its intensity.
  uint32_t GetCeilingDisplayColour(int32_t band) const;

  std::string m_strMergedResultFile;
  std::string m_strRunCopyFile;

  int32_t UseCurvature = 1;
  int32_t UseRefraction = 1;
  int32_t RadiusKM = 6370;
  double RefractFactor = 1.3333;
  int32_t East = 8000, West = 0, South = 0, North = 8000;
  int32_t Resolution = 50;
  int32_t HeightResolution = 50;
  int32_t DisplayCircleRad = 10000;
  int32_t SpecifyCircleRad = 0;  // 0 none, 1 DisplayCircleRad for all, 2 each Radius

  // The radar being calculated.
  int32_t Easting = 0, Northing = 0, AboveSeaLevel = 0;
  float Height = 0, Pitch = 0;
  int32_t Radius = 0;

  int32_t DisplayType = 0;  // bit 0: by radar groups
  int32_t CeilingType = 0;  // 0 at or below Ceiling, 1 at or above
  int32_t NoOfCeilings = 4;
  std::array<int32_t, kMaxCeilings> CeilingFrom{};
  std::array<int32_t, kMaxCeilings> CeilingTo{};
  std::array<int32_t, kMaxCeilings> CeilingIntensity{};
  std::array<uint32_t, kMaxCeilings> CeilingColour{};
  CRadarDisplayList m_GroupList;
  int32_t Ceiling = 100;

  int32_t NoOfRadars = 0;
  std::array<int32_t, kMaxRadars> RadarShowLabel{};
  std::array<int32_t, kMaxRadars> RadarEasting{};
  std::array<int32_t, kMaxRadars> RadarNorthing{};
  std::array<int32_t, kMaxRadars> RadarSymbol{};
  std::array<int32_t, kMaxRadars> RadarSymbolSize{};  // 0.1 mm
  std::array<int32_t, kMaxRadars> RadarSymbolWeight{};
  std::array<int32_t, kMaxRadars> RadarAboveSeaLevel{};
  std::array<float, kMaxRadars> RadarHeight{};
  std::array<float, kMaxRadars> RadarPitch{};
  std::array<int32_t, kMaxRadars> RadarRadius{};
  std::array<std::string, kMaxRadars> RadarLabel;
  std::array<std::string, kMaxRadars> RadarResultFile;

  int32_t NoOfCircles = 0;
  std::array<int32_t, kMaxCircles> CircleRadius{};
  int32_t LineType = 0;
  int32_t LineWidth = 1;
  int32_t Label = 1;  // 0 none, 1 km, 2 m
  int32_t DrawRadius = 0;
  uint32_t Colour = 0;

  // Region contours: the polygon and, as second value, the height above ground.
  CMapConList m_IntZones;
  int32_t NoOfIntZones = 0;
  int32_t IntBoundary = 3;  // 0 unused, 1 without walls, 3 with walls
  std::vector<int32_t> ZoneMinEasting, ZoneMaxEasting, ZoneMinNorthing, ZoneMaxNorthing;

  int32_t LegendShow = 1;
  int32_t LegendShowLabel = 1;
  int32_t LegendWest = 0, LegendNorth = 0;
  int32_t CumulativeType = 1;
  int32_t CircleSize = 25;  // mm
  std::string Title;

  qvmfc::CQVFont m_LabelFont;
  qvmfc::CQVFont m_LegendFont;

private:
  void WriteRadars(CDataStream& s);
  void WriteGroups(CDataStream& s);
  void WriteZones(CDataStream& s);
  bool ReadRadars(CDataStream& s);
  bool ReadCeilings(CDataStream& s);
  bool ReadGroups(CDataStream& s);
  bool ReadCircles(CDataStream& s);
  bool ReadLegend(CDataStream& s);
  bool ReadZones(CDataStream& s, bool older);
};
