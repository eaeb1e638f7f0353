/*
 * Moves a run's values into the sheet's working copy and back, turning stored codes into separate
 * switches on the way in and recombining them on the way out. LoadSheetData fills the pages
 * whatever the form, while StoreSheetData writes one block for the parameters form and another for
 * the display form. For a new run with form 1 both blocks run in that order, and the second reads
 * the radius, mode and wind farms the first has just stored. CZVIFarmTables carries the wind farms
 * by number; its entry 0 is loaded like the others but goes back through the file page's own
 * fields.
 */
#include "zvi/qvsightsheetdata.h"

#include "zvi/zvidisplaylist.h"

#include <algorithm>

// ---- per-wind-farm tables

void CZVIFarmTables::ResetFrom(int32_t first) {
  // A negative first starts at 0, and a first of kSize or more changes nothing, so Load can pass n
  // + 1 even when n is the last entry.
  for (int32_t k = std::max(first, 0); k < kSize; ++k) {
    UseSpecifiedGeom[k] = 0;
    HubHeight[k] = 60.0f;
    Diameter[k] = 60.0f;
    LayoutFile[k].clear();
  }
}

void CZVIFarmTables::Load(int32_t n, const CZVIFarmTables& other) {
  n = std::clamp(n, 0, kSize - 1);
  for (int32_t k = 0; k <= n; ++k) {
    UseSpecifiedGeom[k] = other.UseSpecifiedGeom[k];
    HubHeight[k] = other.HubHeight[k];
    Diameter[k] = other.Diameter[k];
    LayoutFile[k] = other.LayoutFile[k];
  }
  // Clearing the tail keeps entries of an earlier, longer load from surviving: after loading n = 2
  // over tables that held five wind farms, entries 3 and 4 are free again.
  ResetFrom(n + 1);
}

void CZVIFarmTables::Load(int32_t n, const std::vector<CZVIFarm>& farms) {
  n = std::clamp(n, 0, kSize - 1);
  // Everything is freed first because the run may have fewer wind farms than n + 1. With n = 3 and
  // two wind farms, entries 0 and 1 are copied and 2 and 3 keep the free values.
  ResetFrom(0);
  for (int32_t k = 0; k <= n && k < static_cast<int32_t>(farms.size()); ++k) {
    UseSpecifiedGeom[k] = farms[k].UseSpecifiedGeom;
    HubHeight[k] = farms[k].TurbineHuhHeight;
    Diameter[k] = farms[k].TurbineDiameter;
    LayoutFile[k] = farms[k].LayoutFile;
  }
}

bool CZVIFarmTables::Store(int32_t n, std::vector<CZVIFarm>& farms) const {
  n = std::clamp(n, 0, kSize - 1);
  bool changed = false;
  // The main wind farm is created before the size test, so an empty run with n = 0 does not count
  // as changed. With n = 2 it does, since 1 is less than 3.
  if (farms.empty()) farms.resize(1);
  if (static_cast<int32_t>(farms.size()) < n + 1) changed = true;
  farms.resize(static_cast<size_t>(n) + 1);
  // Starts at 1 because the main wind farm is stored from the file page's fields. Each entry is
  // compared before it is overwritten; a wind farm just added by the resize counts as changed even
  // if its defaults match.
  for (int32_t k = 1; k <= n; ++k) {
    CZVIFarm& f = farms[k];
    if (f.UseSpecifiedGeom != UseSpecifiedGeom[k] || f.TurbineHuhHeight != HubHeight[k] ||
        f.TurbineDiameter != Diameter[k] || f.LayoutFile != LayoutFile[k])
      changed = true;
    f.UseSpecifiedGeom = UseSpecifiedGeom[k];
    f.TurbineHuhHeight = HubHeight[k];
    f.TurbineDiameter = Diameter[k];
    f.LayoutFile = LayoutFile[k];
  }
  return changed;
}

// Compares the floats exactly, which suits values that are copied between tables rather than
// recalculated. The caller keeps k within 0 to kSize - 1, as there is no check here.
bool CZVIFarmTables::SameEntry(int32_t k, const CZVIFarmTables& o) const {
  return UseSpecifiedGeom[k] == o.UseSpecifiedGeom[k] && HubHeight[k] == o.HubHeight[k] &&
         Diameter[k] == o.Diameter[k] && LayoutFile[k] == o.LayoutFile[k];
}

bool CZVIFarmTables::StoreTo(int32_t n, int32_t otherN, CZVIFarmTables& other) const {
  bool changed = n != otherN;
  // Runs over the whole table and not just to n, so the free values behind the last used entry
  // travel too and the other tables end up with no leftovers. Entry 0 of the other tables is left
  // alone.
  for (int32_t k = 1; k < kSize; ++k) {
    if (!SameEntry(k, other)) changed = true;
    other.UseSpecifiedGeom[k] = UseSpecifiedGeom[k];
    other.HubHeight[k] = HubHeight[k];
    other.Diameter[k] = Diameter[k];
    other.LayoutFile[k] = LayoutFile[k];
  }
  return changed;
}

void CZVIFarmTables::Delete(int32_t k) {
  // Refuses 0, so the main wind farm cannot be removed, and any number outside the table.
  if (k < 1 || k >= kSize) return;
  // Goes upwards so that each entry is read before it is overwritten, and stops one short of the
  // end because j + 1 must stay inside the arrays. Deleting 2 puts entry 3 into 2, 4 into 3 and so
  // on.
  for (int32_t j = k; j < kSize - 1; ++j) {
    UseSpecifiedGeom[j] = UseSpecifiedGeom[j + 1];
    HubHeight[j] = HubHeight[j + 1];
    Diameter[j] = Diameter[j + 1];
    LayoutFile[j] = LayoutFile[j + 1];
  }
}

// ---- the sheet's values

CQvSightSheetData::CQvSightSheetData() {
  // The arrays start as zeros, so the symbol defaults that are not zero are filled in here for all
  // wind farms, including those the run does not have yet.
  Symbol.fill(9);
  SymbolSize.fill(40);
  SymbolWeight.fill(2);
  ShowLabel.fill(1);
}

// Defined here, where CZVIDisplayList is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete the list.
CQvSightSheetData::~CQvSightSheetData() = default;

// Methods 0 and 1 are their own choice. For any other method the switches decide: either one set
// gives 2, neither gives 3.
int32_t ExclusionChoice(int32_t method, bool turbineHeightFlag, bool zoneMethodFlag) {
  if (method == 0 || method == 1) return method;
  return turbineHeightFlag || zoneMethodFlag ? 2 : 3;
}

// Choices 2 and 3 share the stored method 3 and differ only in the switches, so choice 2 stores 3
// with both set and reads back as 2. A run with just one switch set also reads as 2, and storing
// it then sets both.
void ApplyExclusionChoice(int32_t choice, int32_t blockSize, int32_t excTurbs, CZVIData& run) {
  if (choice == 0 || choice == 1) {
    run.ExcBoundary = choice;
    run.m_bTurbineHeightFlag = run.m_bZoneMethodFlag = true;
    run.ExcTurbs = 0;
    run.ExcBlockSize = 500;
    return;
  }
  run.ExcBoundary = 3;
  run.m_bTurbineHeightFlag = run.m_bZoneMethodFlag = choice == 2;
  run.ExcTurbs = excTurbs;
  run.ExcBlockSize = blockSize;
}

void LoadSheetData(const CZVIData& r, int32_t form, bool creating, CQvSightSheetData& d) {
  d.form = form;
  d.creating = creating;
  d.displayType = r.DisplayType;
  d.projectFolder = r.GetProjectFolder();
  d.project = r.GetProject();
  // A copy, so that a run without wind farms shows the defaults of CZVIFarm instead of reading a
  // missing element.
  const CZVIFarm main = r.Farms.empty() ? CZVIFarm() : r.Farms[0];
  d.LayoutFile = main.LayoutFile;
  d.CentreEast = r.CentreEast, d.CentreNorth = r.CentreNorth, d.Radius = r.Radius;
  d.Resolution = r.Resolution, d.HeightResolution = r.HeightResolution;
  d.ViewHeight = r.ViewHeight;
  d.UseSpecifiedGeom = main.UseSpecifiedGeom;
  d.TurbineHuhHeight = main.TurbineHuhHeight, d.TurbineDiameter = main.TurbineDiameter;
  d.turbineIds = main.TurbineIds;

  d.Mode = r.Mode, d.RadiusCalcWT = r.RadiusCalcWT, d.CountType = r.CountType;
  d.CountBladeTip = r.CountBladeTip, d.CountNacelle = r.CountNacelle, d.CountTower = r.CountTower;
  d.VisiblePoint = r.VisiblePoint, d.TowerPoint = r.TowerPoint, d.TowerPtMtr = r.TowerPtMtr;
  // CountNumber holds 0 for all turbines or a position counted from 1; the page wants a switch and
  // a position from 0. A stored 5 becomes switch 1 and position 4, and StoreSheetData adds the 1
  // again.
  d.singleTurbine = r.CountNumber >= 1 ? 1 : 0;
  d.turbinePosition = std::max(r.CountNumber - 1, 0);

  d.UseCurvature = r.UseCurvature, d.UseRefraction = r.UseRefraction, d.RadiusKM = r.RadiusKM;
  d.RefractCoeff = r.RefractCoeff;

  d.excChoice = ExclusionChoice(r.ExcBoundary, r.m_bTurbineHeightFlag, r.m_bZoneMethodFlag);
  d.ExcBlockSize = r.ExcBlockSize, d.ExcTurbs = r.ExcTurbs;

  d.additional = std::max(r.NoOfQuorvanes() - 1, 0);
  d.farms.Load(d.additional, r.Farms);

  d.GroupsCustom = r.GroupsCustom;
  d.groups = r.Groups;
  // Bit 1 of DisplayType, so 3 gives 1 and 1 gives 0. The colour page gets its own copy below, and
  // StoreSheetData picks between the two.
  d.mainVisible = (r.DisplayType >> 1) & 1;
  d.Decay = r.Decay, d.DecayBands = r.DecayBands, d.DecayKM = r.DecayKM;
  d.gradientAllowed = r.Mode == 0;

  d.list = std::make_unique<CZVIDisplayList>(const_cast<CZVIData*>(&r));
  if ((form == 2 || creating) && (r.DisplayType & 1)) d.list->CopyFrom(r.m_DisplayList);
  d.colMainVisible = d.mainVisible;
  d.firstGroup = 0;
  // The range covers at most eight groups: 12 groups give 0 to 7, three give 0 to 2. An empty list
  // gives -1, a range with nothing in it.
  d.lastGroup = std::min(d.list->GetGroupCount(), 8) - 1;

  // Shape packs two switches: its odd part is the circle, and 2 more means a region per wind farm,
  // which counts only in mode 1. Shape 3 there gives both; shape 2 in mode 0 loads as a plain
  // square.
  d.circular = r.Shape % 2;
  d.perFarm = r.Mode == 1 && r.Shape > 1 ? 1 : 0;
  d.SpecifyCircleRad = r.SpecifyCircleRad;
  d.displayRadius = r.SpecifyCircleRad ? r.DisplayCircleRad : r.Radius;
  d.RadiusFromWT = r.RadiusFromWT, d.RadiusLocal = r.RadiusLocal, d.RadiusCalc = r.RadiusCalc;
  d.West = r.West, d.East = r.East, d.South = r.South, d.North = r.North;

  d.legendFont.CopyFrom(r.m_LegendFont);
  d.LegendShow = r.LegendShow, d.LegendShowLabel = r.LegendShowLabel;
  d.Title = TitleForEdit(r.LegendTitle);
  d.CumulativeType = r.CumulativeType, d.CircleSize = r.CircleSize;

  d.DrawAll = r.DrawAll, d.DrawAtRadius = r.DrawAtRadius, d.LineType = r.LineType;
  d.LineWidth = r.LineWidth, d.Label = r.CircleLabel, d.CircleColour = r.CircleColour;
  d.radii = r.CircleRadii;
  // The minimum means this can only shorten the list, never pad it with zero radii.
  d.radii.resize(std::min<size_t>(d.radii.size(), CZVIData::kMaxCircles));

  for (int32_t k = 0; k <= d.additional && k < static_cast<int32_t>(r.Farms.size()); ++k) {
    const CZVIFarm& f = r.Farms[k];
    d.Symbol[k] = f.Symbol, d.SymbolSize[k] = f.SymbolSize, d.SymbolWeight[k] = f.SymbolWeight;
    // Only the main wind farm's symbol stands at the ZVI centre.
    d.SymbolPosition[k] = k > 0 && f.SymbolPosition == 1 ? 0 : f.SymbolPosition;
    d.FarmRadius[k] = f.Radius, d.ShowLabel[k] = f.ShowLabel, d.FarmLabel[k] = f.QuorvaneLabel;
    d.farms.LayoutFile[k] = f.LayoutFile;
  }
  d.labelFont.CopyFrom(r.m_LabelFont);
}

bool StoreSheetData(CQvSightSheetData& d, CZVIData& r) {
  bool farmsChanged = false;
  if (d.form == 1) {
    if (r.Farms.empty()) r.Farms.resize(1);
    r.CentreEast = d.CentreEast, r.CentreNorth = d.CentreNorth, r.Radius = d.Radius;
    r.Resolution = d.Resolution, r.HeightResolution = d.HeightResolution;
    r.ViewHeight = d.ViewHeight;
    // This reference is valid only until farms.Store below, which may resize the vector and move
    // its elements.
    CZVIFarm& main = r.Farms[0];
    main.LayoutFile = d.LayoutFile;
    main.UseSpecifiedGeom = d.UseSpecifiedGeom;
    main.TurbineHuhHeight = d.TurbineHuhHeight, main.TurbineDiameter = d.TurbineDiameter;
    r.Mode = d.Mode, r.RadiusCalcWT = d.RadiusCalcWT, r.CountType = d.CountType;
    r.CountBladeTip = d.CountBladeTip, r.CountNacelle = d.CountNacelle;
    r.CountTower = d.CountTower, r.VisiblePoint = d.VisiblePoint, r.TowerPoint = d.TowerPoint;
    r.TowerPtMtr = d.TowerPtMtr;
    r.CountNumber = d.singleTurbine ? d.turbinePosition + 1 : 0;
    r.UseCurvature = d.UseCurvature, r.UseRefraction = d.UseRefraction, r.RadiusKM = d.RadiusKM;
    r.RefractCoeff = d.RefractCoeff;
    ApplyExclusionChoice(d.excChoice, d.ExcBlockSize, d.ExcTurbs, r);
    farmsChanged = d.farms.Store(d.additional, r.Farms);
    if (r.Mode == 1) d.Decay = d.DecayBands = 0;
    r.GroupsCustom = d.GroupsCustom;
    r.Groups = d.groups;
  }
  if (d.form == 2 || d.creating) {
    r.DisplayType = (r.DisplayType & ~2) | (d.mainVisible ? 2 : 0);
    r.GroupsCustom = d.GroupsCustom;
    r.Decay = r.Mode == 1 ? 0 : d.Decay;
    r.DecayBands = r.Mode == 1 ? 0 : d.DecayBands;
    r.DecayKM = d.DecayKM;
    r.Groups = d.groups;
    // With bit 0 set the wind-farm colour page's switch replaces the one just stored from the
    // count-colour page, and its list goes into the run. DisplayType 1 with that switch on becomes
    // 3.
    if ((r.DisplayType & 1) && d.list) {
      r.DisplayType = (r.DisplayType & ~2) | (d.colMainVisible ? 2 : 0);
      r.m_DisplayList.CopyFrom(*d.list);
    }
    r.Shape = d.circular + (r.Mode == 1 && d.perFarm ? 2 : 0);
    r.SpecifyCircleRad = d.SpecifyCircleRad;
    // Uses the run's radius, which for a new run with form 1 was stored above, so the parameters
    // block has to come first.
    r.DisplayCircleRad = d.SpecifyCircleRad ? d.displayRadius : r.Radius;
    r.RadiusFromWT = d.RadiusFromWT, r.RadiusLocal = d.RadiusLocal;
    if (d.creating) {
      if (r.RadiusCalcWT && r.RadiusCalc != 0 && r.Radius >= r.RadiusCalc) {
        // Reads the region still held by the run, so this must come before the new bounds are
        // stored. A region 10000 by 12000 with Radius 4000 and RadiusCalc 3000 gives half 5000,
        // and RadiusCalc becomes 5000.
        const int32_t half = std::min(r.East - r.West, r.North - r.South) / 2;
        r.RadiusCalc = std::max(r.Radius, half);
      }
      // Without a calculated radius the region is the square around the centre: centre 4000 and
      // radius 4000 give 0 to 8000. It is set in the sheet's values because the next step copies
      // those to the run.
      if (!r.RadiusCalcWT || r.RadiusCalc == 0) {
        d.West = r.CentreEast - r.Radius, d.East = r.CentreEast + r.Radius;
        d.South = r.CentreNorth - r.Radius, d.North = r.CentreNorth + r.Radius;
      }
    }
    r.West = d.West, r.East = d.East, r.South = d.South, r.North = d.North;
    r.m_LegendFont.CopyFrom(d.legendFont);
    r.LegendShow = d.LegendShow, r.LegendShowLabel = d.LegendShowLabel;
    r.CumulativeType = d.CumulativeType, r.CircleSize = d.CircleSize;
    r.LegendTitle = TitleForStore(d.Title);
    r.DrawAll = d.DrawAll, r.DrawAtRadius = d.DrawAtRadius, r.LineType = d.LineType;
    r.LineWidth = d.LineWidth, r.CircleLabel = d.Label, r.CircleColour = d.CircleColour;
    r.CircleRadii = d.radii;
    // Bounded by both counts: the display form does not resize the run's wind farms, and only
    // entries up to additional were loaded.
    for (int32_t k = 0; k < r.NoOfQuorvanes() && k <= d.additional; ++k) {
      CZVIFarm& f = r.Farms[k];
      f.Symbol = d.Symbol[k], f.SymbolSize = d.SymbolSize[k], f.SymbolWeight = d.SymbolWeight[k];
      f.SymbolPosition = k > 0 && d.SymbolPosition[k] == 1 ? 0 : d.SymbolPosition[k];
      f.Radius = d.FarmRadius[k], f.ShowLabel = d.ShowLabel[k], f.QuorvaneLabel = d.FarmLabel[k];
    }
    r.m_LabelFont.CopyFrom(d.labelFont);
    // Comes last, when both the copied list and the wind farms' labels are in the run.
    if (r.DisplayType & 1) r.m_DisplayList.SetAllNames();
  }
  return farmsChanged;
}
