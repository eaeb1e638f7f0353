/*
 * Prepares the terrain, turbines and houses of a run and answers the sight-line questions put to
 * them. SetUpHeightData must come first, because the layout readers test positions against the
 * grid; GetTurbines should precede GetHouses, which compares window sizes with the rotors found.
 * Receptor work goes through a View, which adds the curvature lift as it reads a node and leaves
 * the shared grid unchanged. GetRotorAngles and GetHorizon build on its interpolated heights,
 * while ApplyCurvature is the alternative that writes the lift into the grid itself.
 */
#include "flicker/calc/shadowterrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/layout/qvwindow.h"
#include "datadocs/project/heightcoverage.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "flicker/calc/flikdata.h"
#include "platform/messagebox.h"
#include "terrain/grids/qvmapcover.h"
#include "terrain/inputs/contours/heightinputs.h"

using qvshadow::kDeg;
using qvshadow::kPi;

// The index counts from 0. The result is null without a list and for an object that is not a
// window, so callers must test it.
const CQVWindow* ShadowHouse::Window(int32_t i) const {
  return windows ? dynamic_cast<const CQVWindow*>(windows->GetAt(i)) : nullptr;
}

void CShadowTerrain::Clear() {
  m_Grid = {};
  m_nGridCols = m_nGridRows = 0;
  m_dGridDx = m_dGridDy = 0;
  m_dGridWest = m_dGridEast = m_dGridSouth = m_dGridNorth = 0;
  m_Turbines.clear();
  m_Houses.clear();
  m_HeightFiles.clear();
}

bool CShadowTerrain::SetHeights(CHeightRows rows) {
  // Two points each way are the least that give a spacing and a cell with a right and an upper
  // neighbour. A refused grid leaves the one already held as it was.
  if (rows.nx < 2 || rows.ny < 2 || rows.xs.size() != size_t(rows.nx) ||
      rows.ys.size() != size_t(rows.ny) || rows.heights.size() != size_t(rows.nx) * rows.ny) {
    plat::MessageBox(
        "The calculation region needs at least two grid points in each direction.\n\n"
        "Please enlarge the region or reduce its grid spacing.");
    return false;
  }
  m_Grid = std::move(rows);
  m_nGridCols = m_Grid.nx;
  m_nGridRows = m_Grid.ny;
  // The first coordinates are taken as west and south, so xs and ys must ascend; Contains would
  // otherwise reject the whole grid.
  m_dGridWest = m_Grid.xs.front();
  m_dGridEast = m_Grid.xs.back();
  m_dGridSouth = m_Grid.ys.front();
  m_dGridNorth = m_Grid.ys.back();
  // n points span n - 1 cells: 5 columns from 0 to 100 m lie 25 m apart. FindGridCell divides by
  // this one spacing, so the points must be evenly spaced.
  m_dGridDx = (m_dGridEast - m_dGridWest) / (m_nGridCols - 1);
  m_dGridDy = (m_dGridNorth - m_dGridSouth) / (m_nGridRows - 1);
  return true;
}

void CShadowTerrain::SetCurvature(const CFlikData& run) {
  m_bCurvature = run.UseCurvature != 0;
  // Twice the radius in metres, so a radius of 6370 km gives 12740000.
  m_dCurveB = run.RadiusKM * 2000.0;
  m_dCurveK = run.UseRefraction ? 1.0 - 2.0 * run.RefractCoeff : 1.0;
  m_dCurveC = 0;
  if (m_nGridCols > 0 && m_nGridRows > 0 && m_dCurveB != 0) {
    const double lx = m_Grid.xs.back() - m_Grid.xs.front();
    const double ly = m_Grid.ys.back() - m_Grid.ys.front();
    const double l = std::max(lx, ly);
    // The constant is the drop over the diagonal of a square on the longer side, rounded to whole
    // metres. It keeps lifts from going noticeably below zero for a centre inside the grid and k
    // up to 1. A 10 km side with radius 6370 km gives 15.7, stored as 16.
    m_dCurveC = std::trunc(l * l * 2.0 / m_dCurveB + 0.5);
  }
}

// Works from region to coverage check to height rows, and stops with false at the first refusal by
// the user or failure. The grid members are replaced only near the end, but m_Region is already
// new when an earlier step fails.
bool CShadowTerrain::SetUpHeightData(const CQVProject& project, const CFlikData& run,
                                     bool checkCoverage, IShadowCalcHost* host) {
  m_Region = CMapRegion();
  m_Region.SetRegion(run.West, run.South, run.East, run.North);
  m_Region.SetOrigin(run.OriginEast, run.OriginNorth);
  if (run.GridSpacing > 0) m_Region.SetGridSpacing(run.GridSpacing);
  // Refused before anything is built: a cell index needs two points each way.
  if (m_Region.GetNumX() < 2 || m_Region.GetNumY() < 2)
    return SetHeights({});
  std::vector<std::string> files;
  project.MakeFullPaths(files, project.m_heightFiles);
  if (!files.empty()) {
    if (checkCoverage) {
      CQVMapCover cover;
      int64_t missing = 0;
      const HeightCoverage found = CheckHeightCoverage(
          project, m_Region.GetXMinCM(), m_Region.GetYMinCM(), m_Region.GetXMaxCM(),
          m_Region.GetYMaxCM(), m_Region.GetSpacingCM(), cover, missing);
      if (found == HeightCoverage::Failed || found == HeightCoverage::Unreadable) return false;
      if (found == HeightCoverage::Uncovered) {
        ShowUncoveredWarning(missing, "calculation region");
        // The host gets the coverage before the question, so it can be on view while the user
        // decides.
        if (host) host->ShowCoverage(cover, m_Region);
        if (plat::MessageBox("Continue creating the calculation region?", {},
                             plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
          return false;
      }
    }
  } else if (plat::MessageBox("Warning - there is no project resource height data.\n\nContinue?",
                              {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes) {
    return false;
  }
  const std::string path = project.GetFolder() + "/" + project.GetAbbreviation() + "FLK.GTH";
  CHeightInputGrids inputs;
  std::string error;
  if (!inputs.Prepare(project.m_nHeightFileType, files, m_Region, project.m_dDefaultHeight, 100,
                      1000, error)) {
    plat::MessageBox("Error creating shadow height data : " + error);
    return false;
  }
  CHeightRows rows;
  if (!BuildHeightRows(inputs.Paths(), project.m_dDefaultHeight, m_Region, path,
                       "SHADOW HEIGHT DATA FOR " + project.GetProjectName(),
                       "Error creating shadow height data : ", rows))
    return false;
  if (!SetHeights(std::move(rows))) return false;
  m_HeightFiles = files;
  // Must follow SetHeights, since the curvature constant is derived from the extent of the new
  // grid.
  SetCurvature(run);
  return true;
}

bool CShadowTerrain::FindGridCell(double x, double y, int32_t& i, int32_t& j, double& fx,
                                  double& fy) const {
  // The outputs are zeroed before the test because GetHorizonAtPoint ignores the result and then
  // works from cell 0, 0.
  i = j = 0;
  fx = fy = 0;
  if (m_nGridCols < 2 || m_nGridRows < 2 || !Contains(x, y)) return false;
  const double c = (x - m_dGridWest) / m_dGridDx;
  // A point on the east edge belongs to the last cell: with 5 columns c is 4, i becomes 3 and fx
  // 1. Without the limit, reading column i + 1 would run past the grid.
  i = std::min(static_cast<int32_t>(c), m_nGridCols - 2);
  fx = c - i;
  const double r = (y - m_dGridSouth) / m_dGridDy;
  j = std::min(static_cast<int32_t>(r), m_nGridRows - 2);
  fy = r - j;
  return true;
}

// The lift is greatest at the centre and falls with the squared distance. With c = 16, k = 1 and b
// = 12740000 it is 16000 mm at the centre and 15922 mm at 1000 m, so that node sinks by 78 mm
// relative to the centre.
int32_t CShadowTerrain::CurvatureLift(int32_t i, int32_t j, double cE, double cN) const {
  const double dx = m_Grid.xs[i] - cE, dy = m_Grid.ys[j] - cN;
  const double s = dx * dx + dy * dy;
  return static_cast<int32_t>((m_dCurveC - m_dCurveK * s / m_dCurveB) * 1000.0 + 0.5);
}

// Taking the lift out needs the same centre and unchanged curvature settings; the same whole
// millimetres are then subtracted as were added. While the lift is in the grid, a curved view
// would add it a second time, so read through a flat one.
void CShadowTerrain::ApplyCurvature(int32_t easting, int32_t northing, bool apply) {
  if (!m_bCurvature) return;
  for (int32_t j = 0; j < m_nGridRows; ++j)
    for (int32_t i = 0; i < m_nGridCols; ++i) {
      const int32_t m = CurvatureLift(i, j, easting, northing);
      m_Grid.heights[size_t(j) * m_nGridCols + i] += apply ? m : -m;
    }
}

// The view keeps a pointer to this terrain, which must outlive it. As it writes nothing, views
// around different centres can read one grid at the same time.
CShadowTerrain::View CShadowTerrain::ViewAround(int32_t easting, int32_t northing) const {
  return View{this, m_bCurvature, double(easting), double(northing)};
}

int32_t CShadowTerrain::View::Stored(int32_t i, int32_t j) const {
  const int32_t h = t->m_Grid.At(i, j);
  return curved ? h + t->CurvatureLift(i, j, cE, cN) : h;
}

// Interpolates along the two cell edges, then between them. Lower nodes of 10000 and 12000 mm with
// fx 0.5 give 11000; an upper edge of 15000 with fy 0.2 gives 11800, returned as 11.8 m. A point
// off the grid yields 0, which cannot be told from real ground at height 0.
double CShadowTerrain::View::GetHeightAt(double x, double y) const {
  int32_t i, j;
  double fx, fy;
  if (!t->FindGridCell(x, y, i, j, fx, fy)) return 0.0;
  const double low = Stored(i, j) * (1 - fx) + Stored(i + 1, j) * fx;
  const double high = Stored(i, j + 1) * (1 - fx) + Stored(i + 1, j + 1) * fx;
  return (low + (high - low) * fy) / 1000.0;
}

// The result tells on which side of the rotor plane the receptor lies. The angles are filled in
// for either side, but stay 0 when the receptor is directly above or below the hub, where no
// bearing exists.
bool CShadowTerrain::View::GetRotorAngles(const ShadowTurbine& k, double X, double Y, double Z,
                                          double direction, double tilt,
                                          RotorAngles& out) const {
  out = {};
  const double dE = k.easting - X, dN = k.northing - Y;
  const double x = std::sqrt(dE * dE + dN * dN);
  if (x < kTiny) return false;
  // atan2 counts anticlockwise from east, so this turns it into a clockwise bearing from north. A
  // turbine due west gives pi / 2 - pi, which the next step lifts to 270 degrees.
  double A = kPi / 2 - std::atan2(dN, dE);
  if (A < 0) A += 2 * kPi;
  const double G = GetHeightAt(k.easting, k.northing);
  const double hub = k.hubHeight + G;
  out.bearing = A;
  out.topElev = std::atan2(hub + k.diameter / 2.0 - Z, x);
  out.hubElev = std::atan2(hub - Z, x);
  const double slant = std::sqrt(x * x + (hub - Z) * (hub - Z));
  if (slant < kTiny) return false;
  out.radius = std::atan((k.diameter / 2.0) / slant);
  double q = A - direction * kDeg;
  // Wraps the difference into -180 to 180 degrees: a bearing of 350 against a direction of 10
  // becomes -20 instead of 340 and passes the test for less than 90.
  q = std::remainder(q, 2 * kPi);
  const double t = std::fabs(tilt);
  if (t < 1.1920928955078125e-7) return std::fabs(q) < kPi / 2;
  // Near 90 degrees the tangent grows without bound. The rotor plane is then practically level, so
  // only whether the hub is above or below the eye counts, together with the sign of the tilt.
  if (t > 89.9) return (hub - Z) * tilt > 0;
  // Compares the distance along the rotor direction with the shift of the tilted plane at eye
  // height. With a tilt of 5 degrees and the hub 80 m above the eye the limit is -7 m instead of
  // 0.
  return std::cos(q) * x > std::tan(-tilt * kDeg) * (hub - Z);
}

// Projects the terrain along the sight line onto the vertical through (Px, Py) and keeps the
// greatest height M. False means the eye is at that point or the ground rises above the limit V; h
// and clear are then 0 and false.
bool CShadowTerrain::View::GetHorizonAtPoint(const ShadowTurbine& k, int32_t kind, double Px,
                                             double Py, double X, double Y, double Z, double& h,
                                             bool& clear) const {
  h = 0;
  clear = false;
  const double dN = Py - Y, dE = Px - X;
  const double x = std::sqrt(dE * dE + dN * dN);
  if (x < kTiny) return false;
  int32_t ci, cj, pi, pj;
  double fx, fy;
  t->FindGridCell(X, Y, ci, cj, fx, fy);
  t->FindGridCell(Px, Py, pi, pj, fx, fy);
  const double G = GetHeightAt(Px, Py);
  const double hub = k.hubHeight + G;
  const double D = k.diameter;
  double V = hub + D / 2, B = hub - D / 2;
  // The kinds differ in the band around the hub. For a hub at 100 m and a diameter of 80 m, V and
  // B are 140 and 60 by default, 260 and 52 for kind 3, and 180 and 52 for kind 4.
  if (kind == 3) V = hub + 2 * D, B = hub - 0.6 * D;
  if (kind == 4) V = hub + D, B = hub - 0.6 * D;
  // Starting from 0 means that h points at height 0 when no sample projects higher.
  double M = 0;
  const CHeightRows& g = t->m_Grid;
  auto look = [&](double xc, double yc) {
    const double v = std::sqrt((xc - X) * (xc - X) + (yc - Y) * (yc - Y));
    // Ground within 1 m of the eye is passed over, as dividing by so short a distance would
    // magnify small height differences enormously.
    if (v <= 1.0) return true;
    const double H = GetHeightAt(xc, yc);
    // Similar triangles: from an eye at 2 m, ground of 12 m at 200 m covers a target 1000 m away
    // up to 10 * 1000 / 200 + 2 = 52 m.
    const double w = (H - Z) * x / v + Z;
    if (w > V) return false;
    M = std::max(M, w);
    return true;
  };
  if (std::fabs(dE) > kTiny) {
    const int32_t step = pi < ci ? -1 : 1;
    // The loop runs to the edge of the grid and does not stop at the target, so ground beyond the
    // rotor can raise the horizon too.
    for (int32_t c = pi < ci ? ci : ci + 1; c >= 0 && c < t->m_nGridCols; c += step) {
      const double xc = g.xs[c];
      const double yc = Y + (xc - X) * dN / dE;
      // A straight line that has left the grid does not come back, so the walk can end here.
      if (yc < t->m_dGridSouth || yc > t->m_dGridNorth) break;
      if (!look(xc, yc)) return false;
    }
  }
  // The column pass misses the places where the line crosses grid rows, so these are sampled
  // separately. A line due east or west crosses none, and dN would be a zero divisor.
  if (std::fabs(dN) > kTiny) {
    const int32_t step = pj < cj ? -1 : 1;
    for (int32_t r = pj < cj ? cj : cj + 1; r >= 0 && r < t->m_nGridRows; r += step) {
      const double yc = g.ys[r];
      const double xc = X + (yc - Y) * dE / dN;
      if (xc < t->m_dGridWest || xc > t->m_dGridEast) break;
      if (!look(xc, yc)) return false;
    }
  }
  h = std::atan2(M - Z, x);
  // Clear means that no sampled ground reaches the lower edge of the band.
  clear = M <= B;
  return true;
}

// Modes other than 3 use the horizon at the hub position for all three values. Mode 3 looks at
// both rotor edges as well, unless the ground stays below the rotor band. False means hidden or
// too close, with out left at 0.
bool CShadowTerrain::View::GetHorizon(const ShadowTurbine& k, int32_t visibilityMode, double X,
                                      double Y, double Z, Horizon& out) const {
  out = {};
  double h = 0;
  bool clear = false;
  if (visibilityMode != 3) {
    if (!GetHorizonAtPoint(k, 2, k.easting, k.northing, X, Y, Z, h, clear)) return false;
    out = {h, h, h};
    return true;
  }
  if (!GetHorizonAtPoint(k, 4, k.easting, k.northing, X, Y, Z, h, clear)) return false;
  if (clear) {
    out = {h, h, h};
    return true;
  }
  const double dE = k.easting - X, dN = k.northing - Y;
  const double dist = std::sqrt(dE * dE + dN * dN);
  if (dist < kTiny) return false;
  const double R = k.diameter / 2.0;
  double hL = 0, hR = 0;
  // The offsets are the sight direction turned by 90 degrees and scaled to the rotor radius. For a
  // turbine due north with a radius of 40 m, the left point lies 40 m west and the right one 40 m
  // east.
  if (!GetHorizonAtPoint(k, 3, k.easting + R * -dN / dist, k.northing + R * dE / dist, X, Y, Z, hL,
                         clear) ||
      !GetHorizonAtPoint(k, 3, k.easting + R * dN / dist, k.northing + R * -dE / dist, X, Y, Z,
                         hR, clear))
    return false;
  // The centre is the mean of the two edges, not the value found at the hub before.
  out = {(hL + hR) / 2, hL, hR};
  return true;
}

bool CShadowTerrain::GetTurbines(const CQVProject& project, const CFlikData& run,
                                 CQVLayout& layout, const std::string& offRegionText,
                                 const std::string& corruptText) {
  m_Turbines.clear();
  CLayout* group = layout.FindLayout("TURBINES");
  if (!group) {
    plat::MessageBox("Could not locate TURBINES in the layout file");
    return false;
  }
  if (group->GetCount() == 0) {
    plat::MessageBox(
        "There are no turbine locations specified in the layout.\n\nPlease edit the layout and "
        "add turbines.");
    return false;
  }
  const int32_t n = group->GetCount();
  m_Turbines.assign(n, {});
  // Ground heights are read flat, so they hold the grid's height without a curvature lift from the
  // view.
  const View flat = FlatView();
  for (int32_t i = 1; i <= n; ++i) {
    ShadowTurbine& t = m_Turbines[i - 1];
    // The layout group counts from 1 and m_Turbines from 0. A missing location leaves position 0,
    // 0, which must then pass the region test like any other.
    const CLocation* at = group->GetAt(i);
    if (at) t.ident = at->m_nIdent, t.easting = at->m_nEasting, t.northing = at->m_nNorthing;
    if (!Contains(t.easting, t.northing)) {
      char text[160];
      std::snprintf(text, sizeof text, offRegionText.c_str(), i);
      plat::MessageBox(text);
      m_Turbines.clear();
      return false;
    }
    t.ground = static_cast<float>(flat.GetHeightAt(t.easting, t.northing));
  }
  // The run's geometry goes to all turbines first. It stands when the run specifies the geometry;
  // otherwise the layout's turbine types overwrite it below.
  for (ShadowTurbine& t : m_Turbines)
    t.hubHeight = run.TurbineHuhHeight, t.diameter = run.TurbineDiameter,
    t.chord = run.TurbineAveChord;
  if (run.UseSpecifiedGeom) return true;
  const int without = group->CountWithoutFile();
  if (without == n) {
    plat::MessageBox(
        "There are no turbines types specified in the layout.\n\nPlease edit the layout and "
        "select turbines\nor override the geometry.");
    m_Turbines.clear();
    return false;
  }
  if (without > 0) {
    char text[256];
    std::snprintf(text, sizeof text, "%ld %s\n\n%s\n%s", long(without),
                  "locations in the layout do not have a turbine specified.",
                  "Please edit the layout and select turbines", "or override the geometry.");
    plat::MessageBox(text);
    m_Turbines.clear();
    return false;
  }
  CWTurbList list;
  if (!list.InitFromLayout(group, true, true)) {
    m_Turbines.clear();
    return false;
  }
  for (int32_t i = 1; i <= n; ++i) {
    ShadowTurbine& t = m_Turbines[i - 1];
    const CWTurbData* data = list.GetTurbineData(i);
    if (!data) {
      plat::MessageBox(corruptText);
      // Unlike the refusals above, this exit keeps the list: the turbine concerned carries -1, and
      // those after it still have the run's geometry.
      t.hubHeight = t.diameter = t.chord = -1;
      return false;
    }
    t.diameter = data->m_fDiameter;
    t.hubHeight = data->m_fHubHeight;
    // The chord is the mean of the largest and the outer one, so 3 m and 1 m give 2 m.
    t.chord = static_cast<float>(
        (data->m_geometry.GetMaxChord() + data->m_geometry.GetOuterChord()) / 2.0);
  }
  (void)project;
  return true;
}

bool CShadowTerrain::GetHouses(CQVLayout& layout, int32_t& windowCount) {
  m_Houses.clear();
  windowCount = 0;
  CLayout* group = layout.FindLayout("HOUSES");
  if (!group) {
    plat::MessageBox("Could not locate HOUSES in the layout file");
    return false;
  }
  if (group->GetCount() == 0) {
    plat::MessageBox(
        "There are no house locations specified in the layout.\n\nPlease edit the layout and add "
        "houses.");
    return false;
  }
  const int32_t n = group->GetCount();
  m_Houses.resize(n);
  for (int32_t i = 1; i <= n; ++i) {
    ShadowHouse& h = m_Houses[i - 1];
    const CLocation* at = group->GetAt(i);
    if (at) h.ident = at->m_nIdent, h.easting = at->m_nEasting, h.northing = at->m_nNorthing;
    if (!Contains(h.easting, h.northing)) {
      char text[120];
      std::snprintf(text, sizeof text, "House %d is not on the calculation map region.", i);
      plat::MessageBox(text);
      m_Houses.clear();
      return false;
    }
  }
  // All positions have been tested by now, so no windows are copied for a layout that is refused
  // for a house off the region.
  int32_t marked = 0;
  for (int32_t i = 1; i <= n; ++i) {
    ShadowHouse& h = m_Houses[i - 1];
    const CLocation* at = group->GetAt(i);
    if (!at || at->m_objectList.GetCount() < 1) continue;
    auto list = std::make_unique<CQVObjectList>();
    // A house without windows keeps a null list and first and last window 0, which looks like
    // window 0. Test windowCount before using the range.
    if (list->AppendCopies(&at->m_objectList, CQVWindow::kTag, false) < 1) continue;
    h.windows = std::move(list);
    // Windows are numbered through all houses. Houses with 2, 0 and 3 windows get 0 to 1, no range
    // and 2 to 4, and windowCount ends at 5.
    h.firstWindow = windowCount;
    h.windowCount = h.windows->GetCount();
    windowCount += h.windowCount;
    h.lastWindow = windowCount - 1;
    for (int32_t w = 0; w < h.windowCount; ++w) {
      const CQVWindow* win = h.Window(w);
      if (!win) continue;
      // One rotor smaller than the window is enough. The number of the last such house is kept for
      // a warning that does not stop the run.
      for (const ShadowTurbine& t : m_Turbines)
        if (t.diameter < win->m_fWidth || win->m_fDepth > t.diameter) marked = i;
    }
  }
  if (marked) {
    char text[200];
    std::snprintf(text, sizeof text, "There is at least one window in house %d", marked);
    plat::MessageBox(std::string(text) + " larger than a rotor diameter." +
                     "\n\nThis may cause errors." + "\n\nSubdivision of the window is recommended.");
  }
  if (windowCount == 0) {
    plat::MessageBox(
        "No house location in the layout has a window specified.\n\nPlease edit the houses in "
        "the layout and add windows.");
    m_Houses.clear();
    return false;
  }
  return true;
}

void ShadowLatLong(const CQVProject& project, double easting, double northing, double& latitude,
                   double& longitude) {
  // The offset is taken from the easting and northing cut to whole metres, so points within the
  // same metre share one result.
  const double dE = std::trunc(easting) - project.m_nReferenceEast;
  const double dN = std::trunc(northing) - project.m_nReferenceNorth;
  const double q = project.m_dTrueDirection * kDeg;
  // Turns the grid offset anticlockwise by the true direction: at 90 degrees a point to grid north
  // comes out due west.
  const double x = std::cos(q) * dE - std::sin(q) * dN;
  const double y = std::sin(q) * dE + std::cos(q) * dN;
  latitude = project.m_dLatitude + y / 6370000.0 / kDeg;
  // Needs the new latitude from the line before, as a degree of longitude shrinks with its cosine.
  // 1000 m north adds about 0.009 degrees of latitude; 1000 m east at latitude 60 adds about 0.018
  // degrees of longitude.
  longitude = project.m_dLongitude + x / (6370000.0 * std::cos(latitude * kDeg)) / kDeg;
}
