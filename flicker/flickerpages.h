#pragma once
// The values of the shadow flicker run-data sheet and of its option dialogs, with their
// ranges and the checks each page makes before it lets its values go, as functions of the
// values, so that the pages call them and tests reach them without windows. A check gives
// an empty problem when the values pass, else the first failing check's message and the
// control that gets the focus.
#include <cstdint>
#include <string>
#include <vector>

#include "datadocs/timeseriesdefs/tsdefinition.h"

class CFlikData;
class CQVProject;

struct CQvShadeProblem {
  std::string message;
  int control = 0;
  explicit operator bool() const { return !message.empty(); }
};

// The controls a check puts the focus on, and the dialogs' other controls.
enum QvShadeControl : int {
  idcShadeLayout = 5101, idcShadeBrowse = 5102, idcShadeOverride = 5103, idcShadeDiameter = 5104,
  idcShadeHub = 5105, idcShadeChord = 5106,
  idcShadeMetresMode = 5111, idcShadeMetres = 5115, idcShadeDiams = 5116, idcShadeBTips = 5117,
  idcShadeChords = 5118, idcShadeSunHeight = 5119, idcShadeCurvature = 5161, idcShadeYear = 5162,
  idcShadeNorth = 5121, idcShadeWest = 5122, idcShadeSouth = 5123, idcShadeEast = 5124,
  idcShadeOriginEast = 5125, idcShadeOriginNorth = 5126, idcShadeRelative = 5127,
  idcShadeSpacing = 5128,
  idcRealNone = 6773, idcRealFile = 6770, idcRealBrowse = 6771, idcRealDefine = 6772,
  idcRealWindAngle = 6777, idcRealWindSpeed = 6780, idcRealDataYear = 6787,
};

// A range of a field as the pages check it, inclusive.
struct CQvShadeRange {
  double min, max;
};
namespace shaderange {
inline constexpr CQvShadeRange kHub{1.0, 1000.0}, kDiameter{1.0, 200.0}, kChord{0.1, 100.0};
inline constexpr CQvShadeRange kMetres{1, 100000}, kDiams{1, 1000}, kBTips{1, 1000},
    kChords{1, 20000}, kSunHeight{0.0, 180.0}, kYear{1, 3000};
inline constexpr CQvShadeRange kBound{-10000000, 10000000}, kOrigin{0, 10000000},
    kSpacing{1, 10000};
inline constexpr CQvShadeRange kDataYear{1800, 2100}, kWindAngle{0.0, 90.0}, kWindSpeed{0.0, 50.0},
    kZ0{0.0001, 10.0}, kExponent{-10.0, 10.0}, kReferenceHeight{0.0, 1000.0};
inline constexpr CQvShadeRange kViewHeight{1.0, 200.0}, kWindow{1, 1000};
}  // namespace shaderange
// Whether a value lies in its range, as single precision fields are kept.
bool InShadeRange(double value, const CQvShadeRange& range);

// The sheet's pages' values as the document fills them from the run and takes them back.
struct CQvShadeSheetData {
  std::string projectFolder;
  CQVProject* project = nullptr;  // reads a layout chosen with Browse; not owned
  // Files page.
  std::string LayoutFile;
  int32_t UseSpecifiedGeom = 0;
  float TurbineHuhHeight = 40.0f, TurbineDiameter = 40.0f, TurbineAveChord = 2.0f;
  // Calculation page.
  int32_t MaxMode = 0, MaxMetres = 2000, MaxDiams = 10, MaxBTips = 10, MaxChords = 682;
  float MinimumSunHeight = 2.0f;
  int32_t UseCurvature = 0, ShadowYear = 1984;
  // Map Region page, absolute metres.
  int32_t West = 0, South = 0, East = 8000, North = 8000;
  int32_t OriginEast = 4000, OriginNorth = 4000, GridSpacing = 50;
};
CQvShadeSheetData ShadeSheetValues(const CFlikData& run, const std::string& projectFolder);
void StoreShadeSheetValues(const CQvShadeSheetData& values, CFlikData& run);

// The Files page on leaving, after its ranges: a layout named, its path resolved against
// the project folder shorter than 260 characters, the file there (seen from the base
// folder, which is made current). The layout becomes its path relative to the base folder.
CQvShadeProblem CheckShadeFilePage(const std::string& baseFolder, std::string* layout);
// The layout as the Files page shows it: relative to the base folder.
std::string ShownShadeLayout(const std::string& baseFolder, const std::string& layout);

// The Calculation page's edit field of a maximum-distance mode (0 metres to 3 chords).
int ShadeModeField(int32_t mode);

// The Map Region page as shown: the bounds relative to the origin while relative is set.
struct CQvShadeMapValues {
  int32_t west = 0, south = 0, east = 8000, north = 8000;
  int32_t originEast = 4000, originNorth = 4000, spacing = 50;
  bool relative = true;
};
// The values shown for absolute bounds in the given display.
CQvShadeMapValues ShownShadeMap(const CQvShadeSheetData& d, bool relative);
// The checks of the shown values; on success the absolute bounds go into d.
CQvShadeProblem CheckShadeMap(const CQvShadeMapValues& shown, CQvShadeSheetData* d);

// The visibility mode dialog offers only the old method (1) and the rotor edges (3).
bool IsOfferedVisibilityMode(int32_t mode);

// The real-world data dialog's values (run file keys) and its checks on OK.
struct CQvShadeRealWorldValues {
  int32_t none = 1;
  std::string TimeSeries;
  int32_t DataYear = 1984, IgnoreYear = 0, Period = 0, VisibilityType = 0, UseVisibility = 1;
  float MaximumWindAngle = 85.0f;
  int32_t UseWindAngle = 1;
  float MinimumWindSpeed = 3.0f, MaximumWindSpeed = 25.0f;
  int32_t UseWindSpeed = 1, Profile = 2;
  float Z0 = 0.04f, Exponent = 0.143f, ReferenceHeight = 10.0f;
  int32_t ShadowYear = 0;  // the calculation year
  // The run's time-series definition, its calculation year the run's; Define edits it.
  CTimeSeriesSheetData timeSeries{true};
};
CQvShadeRealWorldValues ShadeRealWorldValues(const CFlikData& run);
// Copies the values back (the none switch is the caller's).
void StoreShadeRealWorldValues(const CQvShadeRealWorldValues& v, CFlikData& run);
// With "None specified" clear: a file named, its stored form relative to the project
// folder (into TimeSeries) shorter than 260 characters resolved, the years matching
// unless ignored, and no wind angle or speed with daily or monthly data.
CQvShadeProblem CheckShadeRealWorld(const std::string& projectFolder, CQvShadeRealWorldValues* v);
// The labels that follow the visibility type: text 6794 and check box 6775.
std::string RealWorldVisibilityRangeText(int32_t visibilityType);
std::string RealWorldVisibilityCheckText(int32_t visibilityType);

// The detailed-listing dialog's enabling by its choices.
struct CQvShadeListChoice {
  int32_t grouping = 0;  // 0 window, 1 house, 2 turbine
  int32_t eachEvent = 0, merged = 0, shutdown = 0, oneHouse = 0, oneWindow = 0, oneTurbine = 0;
};
struct CQvShadeListEnabling {
  bool houseButtons, houseCombo, windowButtons, windowEdit, turbineButtons, turbineCombo;
  bool shutdown, format, dateDisplay;
  std::string mergedText;  // check box 5134
};
CQvShadeListEnabling ShadeListEnabling(const CQvShadeListChoice& c);
// The window number after a house of windowCount windows was chosen (1 to windowCount).
int32_t ClampShadeWindow(int32_t window, int32_t windowCount);
// The shutdown list's format as first given, and as Reset to Default gives it.
extern const char* const kShadeShutdownFormat;
extern const char* const kShadeShutdownDefault;

// The graph dialog's enabling: house combo, window buttons, window edit, turbine combo and
// the real-world check box.
struct CQvShadeGraphEnabling {
  bool houseCombo, windowButtons, windowEdit, turbineCombo, realWorld;
};
CQvShadeGraphEnabling ShadeGraphEnabling(bool oneHouse, bool oneWindow, bool oneTurbine,
                                         bool usesRealWorld);

// The flicker map grids' file names of a run path: its base name with ".KGM" and ".KTM".
std::string ShadeMapGridName(const std::string& runPath, bool perTurbine);
