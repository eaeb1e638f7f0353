// The run data's services: result names, layouts, radii, zones and stored-run checks.
#include "zvi/zvidata.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "terrain/contours/zonerules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

// Shared by every run in the program. While it is empty, CheckExclusionMethod asks nothing and
// takes the updating branch.
std::function<int32_t(int32_t)> g_methodChooser;

// Modification time in seconds; 0 for a missing file.
int64_t FileTime(const std::string& path) {
  // With the error code passed in, a missing or unreadable file gives an error here instead of an
  // exception, so callers can compare times without a check of their own.
  std::error_code ec;
  const auto t = std::filesystem::last_write_time(path, ec);
  if (ec) return 0;
  // The file clock may start at a date later than today, which makes the count negative. Adding
  // 2^40 seconds keeps 0 free to mean "no time", and as both sides of a comparison carry it, their
  // order is unchanged.
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count() +
         // keeps every existing file's time above 0
         (int64_t(1) << 40);
}

}  // namespace

void SetExclusionMethodChooser(std::function<int32_t(int32_t)> chooser) {
  g_methodChooser = std::move(chooser);
}

// The search for .QVZ is case-sensitive, and on failure no name is touched. "Site.QVZ" with two
// wind farms gives Site.ZVI, Site.Z00, Site.Z01 and Site.Z02; Z00 is the copy, so farm numbers
// start at 1.
bool CZVIData::SetResultNames(const std::string& projectFolder, const std::string& runFileName) {
  const size_t dot = runFileName.find(".QVZ");
  if (dot == std::string::npos) {
    plat::MessageBox("Error setting output file names");
    return false;
  }
  const std::string base = projectFolder + "/ZVI/Results/" + runFileName.substr(0, dot);
  m_strResultName = base + ".ZVI";
  m_strCopyName = base + ".Z00";
  for (size_t i = 0; i < Farms.size(); ++i) {
    // The width of 2 pads with a blank that becomes a zero: 1 gives "01", 12 stays "12", and 100
    // simply grows to "100".
    std::string n = qvdd::Fmt("%2ld", long(i + 1));
    std::replace(n.begin(), n.end(), ' ', '0');
    Farms[i].ResultName = base + ".Z" + n;
  }
  return true;
}

// An empty name, a name starting with "/" or a run without a project folder gives the name back
// unchanged; other names are taken as relative to the project folder.
std::string CZVIData::LayoutPath(const std::string& layoutFile) const {
  if (layoutFile.empty() || layoutFile[0] == '/' || GetProjectFolder().empty()) return layoutFile;
  return qvdd::FullPath(GetProjectFolder(), layoutFile);
}

// The lists, the count and the centre are cleared before the file is opened, so a failed load
// leaves a farm with no turbines rather than those of its earlier layout.
bool CZVIData::LoadFarmLayout(int32_t index) {
  if (index < 0 || index >= NoOfQuorvanes()) return false;
  CZVIFarm& f = Farms[index];
  f.TurbineIds.clear(), f.TurbineEastings.clear(), f.TurbineNorthings.clear();
  f.NoOfTurbines = f.Easting = f.Northing = 0;
  CQVLayout layout(m_pProject);
  layout.m_bProjectCheck = false;
  bool opened;
  {
    plat::ScopedScriptedMessages quiet;  // the layout's own reasons; ours follows
    opened = layout.OnOpenDocument(LayoutPath(f.LayoutFile));
  }
  if (!opened) {
    plat::MessageBox("Error reading layout file\n\n" + f.LayoutFile);
    return false;
  }
  CLayout* group = layout.FindLayout("TURBINES");
  if (!group) {
    plat::MessageBox("Could not locate TURBINES in the layout file.");
    return false;
  }
  if (group->GetCount() == 0) {
    plat::MessageBox("There are no turbine locations specified in the layout file.");
    return false;
  }
  // Sums need 64 bits: 3000 turbines at northing 900000 add up to 2.7 billion, past the 32-bit
  // limit of about 2.1 billion.
  int64_t sumE = 0, sumN = 0;
  double minE = 1e20, maxE = -1e20, minN = 1e20, maxN = -1e20;
  // Locations are numbered from 1 but the farm's lists from 0, so location n lands at index n - 1.
  // The three lists grow together and must keep equal length.
  for (int n = 1; n <= group->GetCount(); ++n) {
    int32_t e = 0, no = 0;
    group->GetLocation(n, e, no);
    f.TurbineIds.push_back(group->GetLocationIdent(n));
    f.TurbineEastings.push_back(e);
    f.TurbineNorthings.push_back(no);
    sumE += e, sumN += no;
    minE = std::min<double>(minE, e), maxE = std::max<double>(maxE, e);
    minN = std::min<double>(minN, no), maxN = std::max<double>(maxN, no);
  }
  f.NoOfTurbines = group->GetCount();
  // The centre is the mean position, cut to whole metres. The empty layout was turned away above,
  // so the divisor is at least 1.
  f.Easting = static_cast<int32_t>(sumE / f.NoOfTurbines);
  f.Northing = static_cast<int32_t>(sumN / f.NoOfTurbines);
  f.MinEasting = static_cast<int32_t>(minE), f.MinNorthing = static_cast<int32_t>(minN);
  f.MaxEasting = static_cast<int32_t>(maxE + 0.999), f.MaxNorthing = static_cast<int32_t>(maxN + 0.999);
  return true;
}

// A farm that fails shows its message and the loop goes on to the next; the caller gets no result
// back.
void CZVIData::LoadFarmLayouts() {
  for (int32_t i = 0; i < NoOfQuorvanes(); ++i) LoadFarmLayout(i);
}

// Widens the calculated square so that it reaches past the farthest turbine of farm 0 by the full
// Radius. The extents come from LoadFarmLayout, which must have run first. The distance is taken
// per axis, not diagonally.
void CZVIData::SetCalcRadius() {
  RadiusCalc = Radius;
  if (!RadiusCalcWT || Farms.empty()) return;
  const CZVIFarm& f = Farms[0];
  const int64_t m = std::max({std::llabs(int64_t(CentreEast) - f.MinEasting),
                              std::llabs(int64_t(CentreEast) - f.MaxEasting),
                              std::llabs(int64_t(CentreNorth) - f.MinNorthing),
                              std::llabs(int64_t(CentreNorth) - f.MaxNorthing)});
  if (Resolution < 1) return;
  // Rounds up to whole cells. With a distance of 910 m and cells of 50 m, (49 + 910) / 50 = 19
  // cells, so 950 m is added to Radius.
  const int64_t up = ((Resolution - 1 + m) / Resolution) * Resolution;
  if (up > 0) RadiusCalc = static_cast<int32_t>(std::min<int64_t>(Radius + up, INT32_MAX));
}

// The region keeps its full rectangle, while Radius is half the shorter side so that the square
// fits inside. West 1000, East 5000, South 0 and North 3000 give centre 3000, 1500 and radius
// 1500.
void CZVIData::SetRegionFromMap(const CMapRegion& region) {
  West = region.GetXMin(), East = region.GetXMax();
  South = region.GetYMin(), North = region.GetYMax();
  CentreEast = static_cast<int32_t>((int64_t(West) + East) / 2);
  CentreNorth = static_cast<int32_t>((int64_t(South) + North) / 2);
  Radius = static_cast<int32_t>(std::min(int64_t(East) - West, int64_t(North) - South) / 2);
}

// Farm 0 keeps the common radius even with RadiusLocal set, as the loop starts at 1. Other farms
// use their own only if it is not 0. The radii are also stored in the farms.
std::vector<int32_t> CZVIData::GetDisplayRadii() {
  std::vector<int32_t> radii(Farms.size(), DisplayCircleRad);
  for (size_t i = 1; RadiusLocal && i < Farms.size(); ++i)
    if (Farms[i].Radius != 0) radii[i] = Farms[i].Radius;
  for (size_t i = 0; i < Farms.size(); ++i) Farms[i].DisplayRadius = radii[i];
  return radii;
}

// Call after the zones change. Refilling the index is left to SetZoneBlocks; without blocks
// GetZoneHeight goes through the zones themselves.
void CZVIData::UpdateZoneExtents() {
  NoOfExcZones = m_Zones.GetCount();
  for (int32_t i = 0; i < m_Zones.GetCount(); ++i) m_Zones.GetContour(i)->CalcExtents();
  // The index points at the zones: it is rebuilt before it is asked again.
  m_ExcBlock.Clear();
}

// Methods 0 and 1 pass through. A stored 2 counts as 3 while the zone flag is clear, and stays 2
// when it is set.
int32_t CZVIData::EffectiveMethod() const {
  return (ExcBoundary >= 2 && !m_bZoneMethodFlag) ? 3 : ExcBoundary;
}

double CZVIData::GetZoneHeight(double x, double y) const {
  if (ExcBoundary == 0) return 0.0;
  if (!m_bZoneMethodFlag && m_ExcBlock.HasBlocks()) return m_ExcBlock.GetZoneHeight(x, y);
  return qvzone::ZoneHeightAt(
      m_Zones.GetCount(), [this](size_t i) { return m_Zones.GetContour(i); }, x, y,
      qvzone::NegativeZone::PassOver);
}

// The blocks cover the square of RadiusCalc around the centre, so SetCalcRadius has to run before
// this. With onlyIfMissing an index that already has blocks is kept, even if the radius has
// changed since.
void CZVIData::SetZoneBlocks(bool onlyIfMissing) {
  if (!UsesBlockIndex()) return;
  if (onlyIfMissing && m_ExcBlock.HasBlocks()) return;
  m_ExcBlock.Clear();
  m_ExcBlock.SetBlocks(ExcBlockSize, CentreEast - RadiusCalc, CentreEast + RadiusCalc,
                       CentreNorth - RadiusCalc, CentreNorth + RadiusCalc);
  m_ExcBlock.SetExcZoneBlocks(m_Zones);
}

// True means the run was moved to method 3 with both flags cleared. A stored 2 with clear flags
// also becomes 3 but returns false, as does an answer that keeps the older method.
bool CZVIData::CheckExclusionMethod() {
  if (ExcBoundary == 0) {
    ExcTurbs = 0, m_bTurbineHeightFlag = m_bZoneMethodFlag = false;
    if (m_Zones.GetCount() > 0)
      plat::MessageBox("Exclusion zones calculations are switched off.\n\nEdit the run data to "
                       "switch calculations on.",
                       {}, plat::Buttons::Ok, plat::Icon::Information);
    return false;
  }
  if (ExcBoundary == 1) {
    // 1: keep the release-4 method; anything else: update.
    if (g_methodChooser && g_methodChooser(4) == 1) {
      m_bTurbineHeightFlag = m_bZoneMethodFlag = true;
      return false;
    }
    ExcBoundary = 3, m_bTurbineHeightFlag = m_bZoneMethodFlag = false;
    return true;
  }
  ExcBoundary = 3;
  if (!m_bTurbineHeightFlag && !m_bZoneMethodFlag) return false;
  if (g_methodChooser && g_methodChooser(5) == 1) {
    m_bTurbineHeightFlag = m_bZoneMethodFlag = true;
    return false;
  }
  m_bTurbineHeightFlag = m_bZoneMethodFlag = false;
  return true;
}

// Returns the matching farm's position in the stored run counted from 1, so that 0 can mean no
// match. The farm looked for is the current one, chosen by SetCurrentFarm. Numbers are compared
// exactly.
int32_t CZVIData::FindMatchingFarm(const CZVIData& o) const {
  const bool same =
      UseCurvature == o.UseCurvature && UseRefraction == o.UseRefraction &&
      RadiusKM == o.RadiusKM && RefractCoeff == o.RefractCoeff && Mode == o.Mode &&
      CountType == o.CountType && CountBladeTip == o.CountBladeTip &&
      CountNacelle == o.CountNacelle && CountTower == o.CountTower &&
      VisiblePoint == o.VisiblePoint && ViewHeight == o.ViewHeight &&
      CentreEast == o.CentreEast && CentreNorth == o.CentreNorth && Radius == o.Radius &&
      RadiusCalc == o.RadiusCalc && Resolution == o.Resolution &&
      HeightResolution == o.HeightResolution && NoOfExcZones == o.NoOfExcZones &&
      ExcBoundary == o.ExcBoundary && ExcTurbs == o.ExcTurbs;
  if (!same) return 0;
  // The tower point is weighed whenever count type 1 sums the points.
  if ((VisiblePoint == 2 || CountType == 1) &&
      (TowerPoint != o.TowerPoint || (TowerPoint == 2 && TowerPtMtr != o.TowerPtMtr)))
    return 0;
  if (m_Zones.GetCount() != o.m_Zones.GetCount()) return 0;
  // Zones are compared in order, so the same zones stored in another sequence do not match.
  for (int32_t i = 0; i < m_Zones.GetCount(); ++i) {
    const CMapContour* a = m_Zones.GetContour(i);
    const CMapContour* b = o.m_Zones.GetContour(i);
    if (a->m_Eastings != b->m_Eastings || a->m_Northings != b->m_Northings ||
        a->m_dValue2 != b->m_dValue2)
      return 0;
  }
  for (int32_t i = 0; i < o.NoOfQuorvanes(); ++i) {
    const CZVIFarm& f = o.Farms[i];
    if (f.LayoutFile != m_strCurLayout || f.UseSpecifiedGeom != m_nCurUseSpecified) continue;
    // Hub height and diameter matter only when the farm overrides the geometry; otherwise the
    // layout name decides.
    if (m_nCurUseSpecified &&
        (f.TurbineHuhHeight != m_fCurHubHeight || f.TurbineDiameter != m_fCurDiameter))
      continue;
    return i + 1;
  }
  return 0;
}

void CZVIData::SetCurrentFarm(int32_t index) {
  if (index < 0 || index >= NoOfQuorvanes()) return;
  const CZVIFarm& f = Farms[index];
  m_strCurLayout = f.LayoutFile;
  m_nCurUseSpecified = f.UseSpecifiedGeom;
  m_fCurHubHeight = f.TurbineHuhHeight;
  m_fCurDiameter = f.TurbineDiameter;
}

// Needs the names from SetResultNames and leaves farm 0 as the current farm. File times are whole
// seconds, so a layout saved in the same second as the result counts as newer. A missing result
// has time 0 and fails for any farm.
bool CZVIData::MatchesStoredRun(const std::string& copyPath) {
  SetCurrentFarm(0);
  // Results older than a layout were calculated for other turbines.
  const int64_t resultTime = FileTime(m_strResultName);
  for (const CZVIFarm& f : Farms)
    if (FileTime(LayoutPath(f.LayoutFile)) >= resultTime) return false;
  CZVIData stored(m_pProject);
  stored.m_bProjectCheck = false;
  if (!stored.OnOpenDocument(copyPath)) return false;
  return FindMatchingFarm(stored) != 0;
}

bool CZVIData::IsResultOutOfDate(const std::string& path) const {
  return FileTime(LayoutPath(m_strCurLayout)) >= FileTime(path);
}

// Gives the square of the distance, to be compared with a squared radius. A farm without turbines
// gives 1e20, a bad index 0.
double CZVIData::GetNearestTurbineDistance2(int32_t index, double x, double y) const {
  if (index < 0 || index >= NoOfQuorvanes()) return 0.0;
  const CZVIFarm& f = Farms[index];
  double best = 1e20;
  for (size_t k = 0; k < f.TurbineEastings.size(); ++k) {
    const double dx = f.TurbineEastings[k] - x, dy = f.TurbineNorthings[k] - y;
    best = std::min(best, dx * dx + dy * dy);
  }
  return best;
}

// Both arrays must hold kMaxGroups entries. The return value is the number of groups, and unused
// ranges stay 0.
int32_t CZVIData::SetAutoGroups(int32_t countType, int32_t largest, int32_t* from, int32_t* to) {
  std::fill(from, from + kMaxGroups, 0);
  std::fill(to, to + kMaxGroups, 0);
  if (countType == 2) {
    if (largest < 1) return largest < 1 ? 0 : 0;
    // Equal widths in at most eight groups: a largest count of 20 gives width 19 / 8 + 1 = 3 and 7
    // groups, 1-3 up to 19-21. The last range may run past the largest count.
    const int32_t w = (largest - 1) / 8 + 1;
    const int32_t n = (largest + w - 1) / w;
    for (int32_t i = 0; i < n && i < kMaxGroups; ++i) from[i] = w * i + 1, to[i] = w * (i + 1);
    return n;
  }
  if (largest <= 0) return 4;
  const int32_t g = largest <= 3 ? largest : largest <= 5 ? 2 : largest <= 10 ? 3 : 4;
  const float r = static_cast<float>(g) / static_cast<float>(largest);
  // Adding 0.999 rounds up without pushing exact multiples into the next group. A largest count of
  // 7 in 3 groups gives 1-2, 3-4 and 5-7. With one count per group, 0.501 rounds to the nearest.
  const float offset = largest > g ? 0.999f : 0.501f;
  for (int32_t c = 1; c <= largest; ++c) {
    int32_t k = static_cast<int32_t>(static_cast<float>(c) * r + offset);
    k = std::clamp(k, 1, g);
    if (from[k - 1] == 0) from[k - 1] = c;
    to[k - 1] = c;
  }
  return g;
}
