#pragma once
// The photomontage run-data sheet's values as one plain record, loaded from a run and
// stored back into it, and the checks of its pages as functions of those values, so that
// the pages call them and tests reach them without windows. A check returns an empty
// problem when the values pass, else the first failing check's message and the control
// that gets the focus.
#include "datadocs/logfont.h"
#include "foundation/files/textutil.h"
#include "photomontage/lights/aviationlight.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CQVProject;
class CQvMontageData;
class CQvWireData;

struct CQvMontagePageProblem {
  std::string message;
  int control = 0;
  bool silent = false;  // refused after a question or a message of the step itself
  explicit operator bool() const { return silent || !message.empty(); }
  static CQvMontagePageProblem Silent(int control) { return {{}, control, true}; }
};

// One wind farm of a table of the main and additional wind farms; the lights are the
// table's own copies.
struct CQvMontageFarmEntry {
  std::string LayoutFile, Label;
  int32_t Display = 1, Markers = 0;
  uint32_t ColourTurbine = 0xFF0000, ColourFill = 0xFFFFFF;
  CAviationLightList Lights;
};

// The texts that name where a repeated main wind farm is mended.
struct CQvMontageFarmTexts {
  const char* changeMain;    // "\n\nChange the main wind farm in the File page"
  const char* changeRepeat;  // "\nor the repeated wind farm in the cunulative page."
};
extern const CQvMontageFarmTexts kSheetFarmTexts;
extern const CQvMontageFarmTexts kMultiLayoutFarmTexts;

// The 256 wind farms of a viewpoint set as one editor holds them: entry 0 the main wind
// farm, 1 to count the additional ones; entries above count take the editor's default
// colours of their index.
struct CQvMontageFarmTable {
  static constexpr int32_t kSize = 256;
  int32_t count = 0;
  std::array<CQvMontageFarmEntry, kSize> farms;
  std::array<uint32_t, kSize> defaultTurbine{}, defaultFill{};

  CQvMontageFarmTable();
  CQvMontageFarmTable(const CQvMontageFarmTable&) = delete;
  CQvMontageFarmTable& operator=(const CQvMontageFarmTable&) = delete;

  // The run-data sheet's defaults: the view's turbine colours for 0 and 9 to 255, its eight
  // group colours for 1 to 8.
  void SetSheetDefaults(uint32_t turbine, uint32_t fill, const uint32_t groupPen[8],
                        const uint32_t groupFill[8]);
  // The multiple layouts dialog's: the group colours for 0 to 7, the turbine colours after.
  void SetMultiLayoutDefaults(uint32_t turbine, uint32_t fill, const uint32_t groupPen[8],
                              const uint32_t groupFill[8]);
  // Entries first to 255: shown, no markers, no layout or label, the default colours.
  void ResetFrom(int32_t first);
  // From the set's list (a negative count is 0), lights copied; with no additional wind
  // farm the main one's markers are switched on.
  void Load(const CQvWireData& wire);
  // Into the set: its lights are replaced (all 256 lists emptied, 0 to count copied) only
  // when any list differs, so unchanged lights stay the set's own objects. True when
  // anything differed.
  bool Store(CQvWireData& wire) const;
  // The Display buttons: entries 1 to 255, never the main wind farm.
  void SetAllDisplay(int32_t value);
  void SetAllMarkers(int32_t value);
  // The additional wind farms list's own defaults: outline colours 0xFF0000, 0x0000FF,
  // 0x00C000, 0xC000C0, 0xE0C000, 0x00E8E8, 0x008000, 0x0080FF, 0x000000 for 0 to 8, then
  // 0xFF0000; white fill.
  void SetListDefaults();
  // The list dialog's copy: count n (0 at least) and entries 0 to n of the other table,
  // lights copied, the rest reset with this table's defaults.
  void Load(int32_t n, const CQvMontageFarmTable& other);
  // Back into the other table, whose count was otherN: the count, and entries 1 to 255
  // (entry 0 never; lights replaced only when any list differs). True when anything
  // differed.
  bool StoreTo(int32_t n, int32_t otherN, CQvMontageFarmTable& other) const;
  // Entry k (1 to 255) removed: every later entry moves down one, lights too; entry 255
  // keeps its values.
  void Delete(int32_t k);
  const std::string& LayoutName(int32_t k) const { return farms[static_cast<size_t>(k)].LayoutFile; }
  // The first pair of entries 0 to count with the same layout (case ignored): its message,
  // and *later the later entry's index; empty when there is none.
  std::string FindRepeated(const CQvMontageFarmTexts& texts, int32_t* later) const;
};

// One locator as the Labels page edits it.
struct CQvMontageLocatorValues {
  float LabelHeight = 0, MarkerHeight = 0;
  std::string Label;
};

// Every page's values.
struct CQvMontageSheetData {
  CQvMontageSheetData() = default;
  CQvMontageSheetData(const CQvMontageSheetData&) = delete;
  CQvMontageSheetData& operator=(const CQvMontageSheetData&) = delete;

  CQVProject* project = nullptr;
  std::string projectFolder, turbineFolder;
  // Files.
  std::string LayoutFile, PhotoFile, TurbineFile;
  int32_t UseTurbineFile = 0, UseTiledPhoto = 0;
  float PhotoAngle = 0;
  std::string ProfileDesc;
  int32_t UseProfileDesc = 0;
  std::string mainLabel;
  // Sunlight.
  int32_t DirectionType = 0, Year = 2000, Month = 1, Day = 1, Hour = 12, Minute = 0;
  int32_t XSun = 1000, YSun = -1000, ZSun = 1000;
  int32_t Ambient = 70, AmbientVar = 20, Diffuse = 30, Specular = 100, SunType = 1;
  // Colour, blur and fog; the fog colour as 0x00BBGGRR.
  int32_t BrightShift = 0, RedShift = 0, GreenShift = 0, BlueShift = 0, BlurLevel = 0;
  int32_t FogModel = 0, FogColourSource = 0;
  double Start = 0, End = 10000, Density = 0.0001;
  int32_t AVLights = 1;
  uint32_t FogColour = 0xC0C0C0;
  // Earth's radius.
  int32_t UseCurvature = 1, UseRefraction = 0, RadiusKM = 6370;
  double RefractCoeff = 0.075;
  // Labels; the title's line breaks are CR LF here.
  qv::LogFont labelFont;
  int32_t labelColour = 0;
  int32_t ShowLabel = 1, ShowLegend = 1;
  std::string Title;
  std::vector<CQvMontageLocatorValues> locators;
  // Cumulative.
  CQvMontageFarmTable farms;
};

// The view's colours the sheet loads with and gives back.
struct CQvMontageViewColours {
  uint32_t turbine = 0xFF0000, fill = 0xFFFFFF;
  uint32_t groupPen[8] = {0x0000FF, 0x00C000, 0xC000C0, 0xE0C000,
                          0x00E8E8, 0x008000, 0x0080FF, 0x000000};
  uint32_t groupFill[8] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                           0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
};

// Fills the record from the run. The one change to the run: its viewpoint set's main wind
// farm takes the run's layout and the view's turbine colours.
void LoadMontageSheet(CQvMontageData& run, CQVProject* project, const std::string& projectFolder,
                      const CQvMontageViewColours& view, CQvMontageSheetData& d);

// With no additional wind farm the main one's markers are switched on, with the message
// that says so; true when they were off.
bool SwitchOnLoneMainMarkers(CQvWireData& wire);

struct CQvMontageStoreResult {
  bool photoChanged = false, layoutChanged = false;
  bool markersSwitchedOn = false;  // the message about it has been shown
};
// Copies the record back into the run; the view's turbine colours become the main wind
// farm's.
CQvMontageStoreResult StoreMontageSheet(const CQvMontageSheetData& d, CQvMontageData& run,
                                        CQvMontageViewColours& view);

// A file name as the run stores it: relative to the project folder (".\" below it) when it
// lies inside, else its full path. Either separator is read.
std::string MontageStoredName(const std::string& projectFolder, const std::string& name);
// As a page shows it: the stored form with the platform's separators.
std::string MontageShownName(const std::string& stored);

// Fog colour 0xRRGGBBAA of the run and 0x00BBGGRR of the page; stored with AA = FF.
uint32_t MontageFogColourToPage(uint32_t run);
uint32_t MontageFogColourFromPage(uint32_t page);

// Files page: the checks of its read-back (layout, photo, turbine), the names as typed.
// The photo is opened to see that it is true colour.
struct CQvMontageFileValues {
  std::string LayoutFile, PhotoFile, TurbineFile;
  int32_t UseTurbineFile = 0;
};
CQvMontagePageProblem CheckMontageFiles(const std::string& projectFolder,
                                        const CQvMontageFileValues& v);

// Sunlight page: the sun at the wind farm, and (by date and time) the year questions and
// the day of the month. The questions are asked as message boxes.
CQvMontagePageProblem CheckMontageSun(const CQvMontageSheetData& d);
// The four lighting values of a preset (1 bright to 4 dark); false for Custom.
bool MontageLightingPreset(int32_t choice, CQvMontageSheetData& d);
// The sun from the page's date and time at the project's site, through a run of its own:
// 1000 times the unit vector, truncated toward zero.
void MontageSunFromDateTime(CQvMontageSheetData& d);

// Earth's radius, as the sheet's page and the earth-curvature dialog hold it.
struct CQvEarthRadiusValues {
  int32_t UseCurvature = 1, UseRefraction = 0, RadiusKM = 6370;
  double RefractCoeff = 0.075;
};
enum : int { idcEarthCurvature = 3220, idcEarthRadius = 3221, idcEarthCoeff = 3222,
             idcEarthRefraction = 3223, idcEarthReset = 3224 };
// Radius 2000 to 10000 km, coefficient 0 to 0.5, with the range prompt of a numeric box.
CQvMontagePageProblem CheckEarthRadiusValues(const CQvEarthRadiusValues& v);
struct CQvEarthRadiusEnabling {
  bool radius = false, refraction = false, coeff = false;
};
CQvEarthRadiusEnabling EarthRadiusEnabling(const CQvEarthRadiusValues& v);
// The project's settings; false (nothing changed) without a project.
bool ResetEarthRadiusFromProject(const CQVProject* project, CQvEarthRadiusValues& v);

// Labels page: a height box's text, empty keeping the height; -1000 to 1000 m.
CQvMontagePageProblem ReadLocatorHeight(const std::string& text, float* height, int control);

// Cumulative page: the current additional wind farm's layout (given, there).
CQvMontagePageProblem CheckFarmLayout(const std::string& projectFolder, const std::string& file,
                                      int control);
// The identifiers of the layout's "TURBINES" locations; empty after the message of the
// failing step.
std::vector<int32_t> GetMontageTurbineIDs(CQVProject* project, const std::string& projectFolder,
                                          const std::string& layout);
// Leaving the Cumulative page: repeated layouts, then each additional wind farm's layout
// given, there and readable. *current becomes the refused entry.
CQvMontagePageProblem CheckCumulativeLeave(CQVProject* project, const std::string& projectFolder,
                                           const CQvMontageFarmTable& t,
                                           const CQvMontageFarmTexts& texts, int32_t* current,
                                           int control);
