/*
 * Copies out of a run the values its results depend on and compares them with a later state of the
 * same run. The caller must take the first copy before the edit, because NeedsRecalculation builds
 * the second from the run as it then stands.
 */
#include "zvi/zvicalcsettings.h"

#include "zvi/zvidata.h"

CZVICalcSettings CalcSettingsOf(const CZVIData& r) {
  CZVICalcSettings s;
  s.Mode = r.Mode, s.RadiusCalcWT = r.RadiusCalcWT, s.CountType = r.CountType;
  s.CountBladeTip = r.CountBladeTip, s.CountNacelle = r.CountNacelle, s.CountTower = r.CountTower;
  s.TowerPoint = r.TowerPoint, s.VisiblePoint = r.VisiblePoint, s.UseCurvature = r.UseCurvature;
  s.UseRefraction = r.UseRefraction, s.RadiusKM = r.RadiusKM, s.TowerPtMtr = r.TowerPtMtr;
  s.ViewHeight = r.ViewHeight, s.RefractCoeff = r.RefractCoeff, s.ExcBoundary = r.ExcBoundary;
  s.ExcBlockSize = r.ExcBlockSize, s.ExcTurbs = r.ExcTurbs;
  s.TurbineHeightFlag = r.m_bTurbineHeightFlag, s.ZoneMethodFlag = r.m_bZoneMethodFlag;
  s.CentreEast = r.CentreEast, s.CentreNorth = r.CentreNorth, s.Radius = r.Radius;
  s.Resolution = r.Resolution, s.HeightResolution = r.HeightResolution,
  s.CountNumber = r.CountNumber;
  // Farms are copied in run order, so swapping two farms counts as a change too. The initialiser
  // relies on the field order of Farm.
  for (const CZVIFarm& f : r.Farms)
    s.Farms.push_back({f.LayoutFile, f.UseSpecifiedGeom, f.TurbineHuhHeight, f.TurbineDiameter});
  return s;
}

bool NeedsRecalculation(const CZVICalcSettings& before, const CZVIData& after) {
  return after.ExcBoundary <= 1 || !(before == CalcSettingsOf(after));
}
