#pragma once
// What the radar document asks of the windows around it, one interface each, so that
// tests can script them: the run-data sheet (with the display-type question before its
// display pages), the new-file dialog, and the calls the document makes on its view.
#include "mapview/qvfont.h"
#include "radar/radardisplaylist.h"
#include "radar/radarlocation.h"
#include "toolbase/ui/runnewdialog.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CRadarData;

// The values of the sheet's pages as the document loads and stores them.
struct CQvEchoSheetData {
  CQvEchoSheetData() = default;
  CQvEchoSheetData(const CQvEchoSheetData&) = delete;
  CQvEchoSheetData& operator=(const CQvEchoSheetData&) = delete;

  int32_t kind = 1;  // 1 run data, 2 display data
  int32_t displayType = 0;
  bool creating = false;  // every page is stored
  // Calculation page; both origins are West and South.
  int32_t Resolution = 0, HeightResolution = 0, West = 0, South = 0, East = 0, North = 0;
  // Radar page.
  std::vector<CRadarLocation> radars;
  // Earth page.
  int32_t UseCurvature = 0, UseRefraction = 0, RadiusKM = 0;
  double RefractFactor = 0;
  // Interference-zone page: 0 not used, 1 without walls, 2 with walls.
  int32_t zoneChoice = 0;
  // Ceiling page.
  std::array<int32_t, 8> From{}, To{}, Intensity{};
  std::array<uint32_t, 8> Colour{};
  // Group colour page (group display only): a copy of the run's groups.
  bool hasGroupPage = false;
  int32_t Ceiling = 0, CeilingType = 0;
  CRadarDisplayList groups;
  int32_t firstGroup = 0, lastGroup = 0;
  // Circle-limit page.
  int32_t SpecifyCircleRad = 0, DisplayCircleRad = 0;
  // Legend page; the title's line breaks are CR LF here.
  qvmfc::CQVFont legendFont;
  int32_t LegendShow = 0, LegendShowLabel = 0, CumulativeType = 0, CircleSize = 0;
  std::string Title;
  int32_t lastRadar = 0;
  // Circles page.
  int32_t NoOfCircles = 0, DrawRadius = 0, LineType = 0, LineWidth = 0, Label = 0;
  uint32_t CircleColour = 0;
  std::vector<int32_t> radii;
  // Symbol page.
  int32_t NoOfRadars = 0;
  std::vector<int32_t> Symbol, SymbolSize, SymbolWeight, ShowLabel;
  std::vector<std::string> RadarLabel;
  qvmfc::CQVFont labelFont;
};

class IQvEchoSheet {
 public:
  virtual ~IQvEchoSheet() = default;
  // Runs the sheet on the values; true when it was confirmed (the values then hold the
  // user's changes).
  virtual bool Run(CQvEchoSheetData& data) = 0;
  // The display-type question for 2 to 8 radars: false when cancelled; *individual is
  // preset and receives the choice.
  virtual bool AskDisplayType(bool* individual) = 0;
};

// The document's calls on its view.
class IQvEchoViewCalls {
 public:
  virtual ~IQvEchoViewCalls() = default;
  virtual void SetRunData(CRadarData* run) = 0;
  virtual void ResetCalculation() = 0;
  virtual void ResetMapControl() = 0;
  virtual void ClearGrid() = 0;
  virtual void InitialUpdate() = 0;
  virtual void ResetCeilingDisplay() = 0;
  virtual void SetResultsShown(bool shown) = 0;
  virtual void Repaint() = 0;
  // Shows the results of the run's result files.
  virtual void ReloadResults() = 0;
  // Distance mode off and the section window given the run's earth values.
  virtual void ResetDistanceMode() {}
};
