/*
 * Carries a run's settings from CFlikData into plain value structures for the pages and back
 * again, and works out what the pages check, show and enable. Edits reach the run only through the
 * two store functions, which test nothing, so a caller runs the checks first and stores
 * afterwards. Each check stops at its first failure, so the order of its tests decides which
 * message appears. Map bounds are absolute in the sheet data and become relative to the origin
 * only in the shown values.
 */
#include "flicker/flickerpages.h"

#include "flicker/calc/flikdata.h"
#include "foundation/files/pathutil.h"
#include "platform/paths.h"

#include <algorithm>

// The two texts differ on purpose of use: the second has an extra lower-case field after each time
// field, so one cannot stand in for the other.
const char* const kShadeShutdownFormat = "%d-%m;%R;%S;%B;%E";
const char* const kShadeShutdownDefault = "%d-%m;%R:%r;%S:%s;%B:%b;%E:%e";

// The limits are narrowed to float because the fields are floats: 0.0001 kept as a float is about
// 0.0000999999975, which would fall below a double limit and be refused at the very minimum of
// kZ0. The value is not narrowed here, so pass it as the field holds it. A NaN is refused, as both
// comparisons are false for it.
bool InShadeRange(double value, const CQvShadeRange& range) {
  // Single precision fields compare as they are kept, so 0.1 takes its float form.
  return value >= static_cast<float>(range.min) && value <= static_cast<float>(range.max);
}

// A setting added to the sheet needs a line here and one in StoreShadeSheetValues, or its edits
// are lost on the way back. The project pointer is left null for the caller to set.
CQvShadeSheetData ShadeSheetValues(const CFlikData& run, const std::string& projectFolder) {
  CQvShadeSheetData d;
  d.projectFolder = projectFolder;
  d.LayoutFile = run.LayoutFile;
  d.UseSpecifiedGeom = run.UseSpecifiedGeom;
  d.TurbineHuhHeight = run.TurbineHuhHeight;
  d.TurbineDiameter = run.TurbineDiameter;
  d.TurbineAveChord = run.TurbineAveChord;
  d.MaxMode = run.MaxMode;
  d.MaxMetres = run.MaxMetres;
  d.MaxDiams = run.MaxDiams;
  d.MaxBTips = run.MaxBTips;
  d.MaxChords = run.MaxChords;
  d.MinimumSunHeight = run.MinimumSunHeight;
  d.UseCurvature = run.UseCurvature;
  d.ShadowYear = run.ShadowYear;
  d.West = run.West;
  d.South = run.South;
  d.East = run.East;
  d.North = run.North;
  d.OriginEast = run.OriginEast;
  d.OriginNorth = run.OriginNorth;
  d.GridSpacing = run.GridSpacing;
  return d;
}

// Writes back every run field that ShadeSheetValues read. The project folder and project pointer
// serve the pages only and have no place in the run.
void StoreShadeSheetValues(const CQvShadeSheetData& d, CFlikData& run) {
  run.LayoutFile = d.LayoutFile;
  run.UseSpecifiedGeom = d.UseSpecifiedGeom;
  run.TurbineHuhHeight = d.TurbineHuhHeight;
  run.TurbineDiameter = d.TurbineDiameter;
  run.TurbineAveChord = d.TurbineAveChord;
  run.MaxMode = d.MaxMode;
  run.MaxMetres = d.MaxMetres;
  run.MaxDiams = d.MaxDiams;
  run.MaxBTips = d.MaxBTips;
  run.MaxChords = d.MaxChords;
  run.MinimumSunHeight = d.MinimumSunHeight;
  run.UseCurvature = d.UseCurvature;
  run.ShadowYear = d.ShadowYear;
  run.West = d.West;
  run.South = d.South;
  run.East = d.East;
  run.North = d.North;
  run.OriginEast = d.OriginEast;
  run.OriginNorth = d.OriginNorth;
  run.GridSpacing = d.GridSpacing;
}

// The name is made full first and relative second, so an entry typed as a full path and one typed
// relative to the folder go the same way. If either argument is empty, the layout comes back
// unchanged.
std::string ShownShadeLayout(const std::string& baseFolder, const std::string& layout) {
  if (baseFolder.empty() || layout.empty()) return layout;
  return MakeRelativePath(baseFolder, MakeFullPath(baseFolder, layout));
}

// The layout is rewritten only after every test has passed, so a refused entry stays as it was
// typed. The change of current folder stays in effect even when the layout is refused.
CQvShadeProblem CheckShadeFilePage(const std::string& baseFolder, std::string* layout) {
  if (!baseFolder.empty()) plat::SetCurrentFolder(baseFolder);
  if (layout->empty()) return {"A layout file must be specified", idcShadeLayout};
  const std::string full = MakeFullPath(baseFolder, *layout);
  // A full path of 259 characters passes and one of 260 is refused.
  if (full.size() > 259)
    return {"The full file path must be less than 260 characters long:\n\n" + full, idcShadeLayout};
  if (!plat::FindExisting(full)) return {"Could not find layout file\n\n" + *layout, idcShadeLayout};
  *layout = ShownShadeLayout(baseFolder, *layout);
  return {};
}

// Relies on the four edit fields having consecutive ids in the order of the modes: mode 2 gives
// 5115 + 2 = 5117, idcShadeBTips. The clamp keeps an out-of-range mode on an existing field.
int ShadeModeField(int32_t mode) { return idcShadeMetres + std::clamp(mode, 0, 3); }

// With West 0, East 8000 and OriginEast 4000, the relative display shows -4000 and 4000. The
// origin and the spacing are passed on unshifted in both displays. CheckShadeMap does the reverse.
CQvShadeMapValues ShownShadeMap(const CQvShadeSheetData& d, bool relative) {
  CQvShadeMapValues v;
  const int32_t e = relative ? d.OriginEast : 0, n = relative ? d.OriginNorth : 0;
  v.west = d.West - e;
  v.east = d.East - e;
  v.south = d.South - n;
  v.north = d.North - n;
  v.originEast = d.OriginEast;
  v.originNorth = d.OriginNorth;
  v.spacing = d.GridSpacing;
  v.relative = relative;
  return v;
}

CQvShadeProblem CheckShadeMap(const CQvShadeMapValues& v, CQvShadeSheetData* d) {
  // The sums are taken in 64 bits because a bound plus an origin can exceed int32_t; the upper
  // limit is tested further down, before anything is narrowed.
  const int64_t e = v.relative ? v.originEast : 0, n = v.relative ? v.originNorth : 0;
  const int64_t west = v.west + e, east = v.east + e, south = v.south + n, north = v.north + n;
  if (west < 0) return {"Absolute location cannot be less than 0", idcShadeWest};
  // Shown values can be compared directly, since both bounds are shifted by the same origin.
  if (v.west >= v.east) return {"East must be greater than West", idcShadeWest};
  if (south < 0) return {"Absolute location cannot be less than 0", idcShadeSouth};
  if (v.south >= v.north) return {"North must be greater than South", idcShadeSouth};
  // Spacing is tested before the remainder is taken, which keeps this division and the next one
  // from dividing by zero. A width of 8000 passes with spacing 50, while 60 leaves a remainder of
  // 20 and is refused.
  if (v.spacing <= 0 || (int64_t(v.east) - v.west) % v.spacing != 0)
    return {"The distance West to East must be a multiple of the grid spacing", idcShadeSpacing};
  if ((int64_t(v.north) - v.south) % v.spacing != 0)
    return {"The distance South to North must be a multiple of the grid spacing", idcShadeSpacing};
  // A region whose absolute bounds no longer fit the run file's fields is refused too.
  if (east > INT32_MAX || north > INT32_MAX)
    return {"Absolute location cannot be greater than 2147483647", idcShadeEast};
  // The casts lose nothing: west and south are at least 0 and lie below east and north, which were
  // just held to INT32_MAX. Nothing is written to d before this point, so a refused map leaves it
  // as it was.
  d->West = static_cast<int32_t>(west);
  d->East = static_cast<int32_t>(east);
  d->South = static_cast<int32_t>(south);
  d->North = static_cast<int32_t>(north);
  d->OriginEast = v.originEast;
  d->OriginNorth = v.originNorth;
  d->GridSpacing = v.spacing;
  return {};
}

// Mode 2 is not offered, yet a run may hold it and ShadeVisibilityText has a sentence for it.
bool IsOfferedVisibilityMode(int32_t mode) { return mode == 1 || mode == 3; }

CQvShadeRealWorldValues ShadeRealWorldValues(const CFlikData& r) {
  CQvShadeRealWorldValues v;
  v.TimeSeries = r.TimeSeries;
  // The switch is not read from a run field but follows from an empty file name.
  v.none = r.TimeSeries.empty() ? 1 : 0;
  v.DataYear = r.DataYear;
  v.IgnoreYear = r.IgnoreYear;
  v.Period = r.Period;
  v.VisibilityType = r.VisibilityType;
  v.UseVisibility = r.UseVisibility;
  v.MaximumWindAngle = r.MaximumWindAngle;
  v.UseWindAngle = r.UseWindAngle;
  v.MinimumWindSpeed = r.MinimumWindSpeed;
  v.MaximumWindSpeed = r.MaximumWindSpeed;
  v.UseWindSpeed = r.UseWindSpeed;
  v.Profile = r.Profile;
  v.Z0 = r.Z0;
  v.Exponent = r.Exponent;
  v.ReferenceHeight = r.ReferenceHeight;
  v.ShadowYear = r.ShadowYear;
  v.timeSeries = r.RealWorldSheet();
  // This has to come after the whole definition is copied, or the copy would put its own
  // calculation year back.
  v.timeSeries.CalcYear = r.ShadowYear;
  return v;
}

// ShadowYear is not written back, as it is here only for the year check. The file name is stored
// even while none is set, so a caller that wants it gone empties it first.
void StoreShadeRealWorldValues(const CQvShadeRealWorldValues& v, CFlikData& r) {
  r.TimeSeries = v.TimeSeries;
  r.DataYear = v.DataYear;
  r.IgnoreYear = v.IgnoreYear;
  r.Period = v.Period;
  r.VisibilityType = v.VisibilityType;
  r.UseVisibility = v.UseVisibility;
  r.MaximumWindAngle = v.MaximumWindAngle;
  r.UseWindAngle = v.UseWindAngle;
  r.MinimumWindSpeed = v.MinimumWindSpeed;
  r.MaximumWindSpeed = v.MaximumWindSpeed;
  r.UseWindSpeed = v.UseWindSpeed;
  r.Profile = v.Profile;
  r.Z0 = v.Z0;
  r.Exponent = v.Exponent;
  r.ReferenceHeight = v.ReferenceHeight;
  r.RealWorldSheet() = v.timeSeries;
}

CQvShadeProblem CheckShadeRealWorld(const std::string& projectFolder, CQvShadeRealWorldValues* v) {
  if (v->none) return {};
  if (v->TimeSeries.empty())
    return {"Please specify a data file or set the None specified flag", idcRealFile};
  // The name is rewritten before the remaining tests, so unlike a refused layout, a refused data
  // file can come back in its relative form.
  v->TimeSeries = ShownShadeLayout(projectFolder, v->TimeSeries);
  const std::string full = MakeFullPath(projectFolder, v->TimeSeries);
  if (full.size() >= 260)
    return {"The full data file path must be less than 260 characters long:\n\n" + full,
            idcRealFile};
  if (v->DataYear != v->ShadowYear && !v->IgnoreYear)
    return {"The calculation year is not the same as the real data year.\n"
            "Change them to match or switch on the ignore data year check.",
            idcRealDataYear};
  // Period 1 is daily and 2 monthly; other periods may use wind data. If both wind switches are
  // on, the angle is reported first and the speed only at the next attempt.
  if (v->Period == 1 || v->Period == 2) {
    const std::string first = v->Period == 1
                                  ? "The calculation is being made with a daily data period,\n"
                                  : "The calculation is being made with a monthly data period,\n";
    if (v->UseWindAngle)
      return {first + "therefore wind direction angle cannot be used.", idcRealWindAngle};
    if (v->UseWindSpeed) return {first + "therefore wind speed cannot be used.", idcRealWindSpeed};
  }
  return {};
}

// Type 1 means hours and every other value means percent; RealWorldVisibilityCheckText has to
// divide the types in the same way.
std::string RealWorldVisibilityRangeText(int32_t type) {
  return type == 1 ? "Sunlight hours depend on the period:"
                   : "Sunlight visibility can vary from 0% to 100%:";
}

std::string RealWorldVisibilityCheckText(int32_t type) {
  return type == 1 ? "Use sunlight hours" : "Use sunlight visibility";
}

// Later flags build on earlier ones, so the order of the assignments matters: a combo or edit
// field is enabled only if its buttons are and the single choice is made. Grouping 2 with oneHouse
// set enables the house and window buttons only once eachEvent is set too.
CQvShadeListEnabling ShadeListEnabling(const CQvShadeListChoice& c) {
  CQvShadeListEnabling e{};
  const bool g0 = c.grouping == 0, g1 = c.grouping == 1, g2 = c.grouping == 2;
  const bool each = c.eachEvent != 0, merged = c.merged != 0;
  e.houseButtons = g0 || g1 || each;
  e.houseCombo = e.houseButtons && c.oneHouse;
  // Grouping by house rules out the window choice even when each event is listed.
  e.windowButtons = (g0 || each) && !g1 && c.oneHouse;
  e.windowEdit = e.windowButtons && c.oneWindow;
  e.turbineButtons = g2 || each;
  e.turbineCombo = e.turbineButtons && c.oneTurbine;
  // A shutdown list can be asked for only with merged times grouped by turbine.
  e.shutdown = g2 && merged;
  e.format = e.shutdown && c.shutdown;
  e.dateDisplay = each || merged;
  e.mergedText = g2 ? "List merged times for all houses" : "List merged times for all turbines";
  return e;
}

// No windows gives 1 at once, because std::clamp is undefined when its upper limit lies below the
// lower one. Window 5 of a house with 3 becomes 3.
int32_t ClampShadeWindow(int32_t window, int32_t windowCount) {
  if (windowCount < 1) return 1;
  return std::clamp(window, 1, windowCount);
}

CQvShadeGraphEnabling ShadeGraphEnabling(bool oneHouse, bool oneWindow, bool oneTurbine,
                                         bool usesRealWorld) {
  // The values go in by position and must follow the order of the struct's members. The window
  // number needs one house as well as one window.
  return {oneHouse, oneHouse, oneHouse && oneWindow, oneTurbine, usesRealWorld};
}

// The folder is cut off before the dot is looked for, so a dot in a folder name is not taken for
// the extension: "jobs.old/run" gives "run.KGM". Only the last extension goes, so "a.b.RUK" gives
// "a.b.KGM".
std::string ShadeMapGridName(const std::string& runPath, bool perTurbine) {
  std::string base = runPath;
  const size_t slash = base.find_last_of("\\/");
  if (slash != std::string::npos) base = base.substr(slash + 1);
  const size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.resize(dot);
  return base + (perTurbine ? ".KTM" : ".KGM");
}
