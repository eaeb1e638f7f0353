#pragma once
// What both shadow calculations work on: the terrain of the calculation region held as
// whole millimetres, read through a view that bends it for the earth's curvature around
// one receptor, the angles under which a receptor sees a rotor and the terrain horizon
// towards it, and the turbines, houses and windows of the run's layout.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datadocs/layout/qvobjectlist.h"
#include "foundation/geometry/mapregion.h"
#include "terrain/grids/heightrows.h"

namespace qvshadow {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
}  // namespace qvshadow

class CFlikData;
class CLayout;
class CQVLayout;
class CQVMapCover;
class CQVProject;
class CQVWindow;

// What a calculation asks of the program around it; every call comes on the thread that
// called Initialise, Calculate or Run.
class IShadowCalcHost {
public:
  virtual ~IShadowCalcHost() = default;
  // The coverage of the calculation region, after the uncovered-points warning and before
  // the question whether to go on.
  virtual void ShowCoverage(CQVMapCover& cover, const CMapRegion& region) {}
  virtual void StartProgress(int32_t range) {}
  virtual void SetProgress(const std::string& text, int32_t position) {}
  virtual void EndProgress() {}
  // Dispatches pending events; a Stop command may arrive here.
  virtual void Pump() {}
};

struct ShadowTurbine {
  int32_t ident = 0;
  int32_t easting = 0, northing = 0;
  float hubHeight = 0, diameter = 0, chord = 0;
  float ground = 0;  // terrain height at the turbine, metres (0 outside the grid)
};

struct ShadowHouse {
  int32_t ident = 0;
  int32_t easting = 0, northing = 0;
  int32_t firstWindow = 0, lastWindow = 0, windowCount = 0;
  std::unique_ptr<CQVObjectList> windows;  // copies of the [WINDOW] objects; null without
  const CQVWindow* Window(int32_t i) const;
};

// The rotor of a turbine as a corner of a receptor sees it (radians).
struct RotorAngles {
  double bearing = 0;   // of the hub from grid north, clockwise
  double hubElev = 0;   // eH
  double topElev = 0;   // eT
  double radius = 0;    // angular radius r
};

struct Horizon {
  double centre = 0, left = 0, right = 0;
};

class CShadowTerrain {
public:
  static constexpr double kTiny = 2.220446049250313e-16;

  // Frees the grid and the layout inputs.
  void Clear();
  // The calculation region from the run and the height grid over it (the file
  // <project folder>/<abbreviation>FLK.GTH). Asks before going on without height files
  // and, with checkCoverage, when the files leave points of the region uncovered.
  bool SetUpHeightData(const CQVProject& project, const CFlikData& run, bool checkCoverage,
                       IShadowCalcHost* host);
  // Takes rows already in memory (tests and benchmarks); false for fewer than 2 columns or
  // rows.
  bool SetHeights(CHeightRows rows);
  // The turbines of the TURBINES group: positions, ground heights and rotor geometry.
  // offRegionText without a %d takes no number; corruptText is the turbine list message.
  bool GetTurbines(const CQVProject& project, const CFlikData& run, CQVLayout& layout,
                   const std::string& offRegionText, const std::string& corruptText);
  bool GetHouses(CQVLayout& layout, int32_t& windowCount);

  // Bilinear in a cell with the curvature centre's lift, or without it (curved false).
  struct View {
    const CShadowTerrain* t = nullptr;
    bool curved = false;
    double cE = 0, cN = 0;  // the centre, whole metres
    int32_t Stored(int32_t i, int32_t j) const;
    double GetHeightAt(double x, double y) const;
    bool GetRotorAngles(const ShadowTurbine& k, double X, double Y, double Z, double direction,
                        double tilt, RotorAngles& out) const;
    bool GetHorizonAtPoint(const ShadowTurbine& k, int32_t kind, double Px, double Py, double X,
                           double Y, double Z, double& h, bool& clear) const;
    bool GetHorizon(const ShadowTurbine& k, int32_t visibilityMode, double X, double Y, double Z,
                    Horizon& out) const;
  };
  // A view bent around (E, N) when the run uses curvature, else flat.
  View ViewAround(int32_t easting, int32_t northing) const;
  View FlatView() const { return View{this, false, 0, 0}; }
  // The lift in millimetres at a grid node for a centre, as added to its stored height.
  int32_t CurvatureLift(int32_t i, int32_t j, double cE, double cN) const;
  // Writes the lift around (E, N) into the stored heights (apply) or takes it out again.
  void ApplyCurvature(int32_t easting, int32_t northing, bool apply);
  // Curvature settings from the run: the constant c (m), k and b (twice the earth radius).
  void SetCurvature(const CFlikData& run);

  bool FindGridCell(double x, double y, int32_t& i, int32_t& j, double& fx, double& fy) const;
  bool Contains(double x, double y) const {
    return x >= m_dGridWest && x <= m_dGridEast && y >= m_dGridSouth && y <= m_dGridNorth;
  }

  CMapRegion m_Region;
  CHeightRows m_Grid;
  int32_t m_nGridCols = 0, m_nGridRows = 0;
  double m_dGridDx = 0, m_dGridDy = 0;
  double m_dGridWest = 0, m_dGridEast = 0, m_dGridSouth = 0, m_dGridNorth = 0;
  bool m_bCurvature = false;
  double m_dCurveC = 0, m_dCurveK = 1, m_dCurveB = 12740000;
  std::vector<ShadowTurbine> m_Turbines;
  std::vector<ShadowHouse> m_Houses;
  // The height files used (full paths), for the dump's input digest.
  std::vector<std::string> m_HeightFiles;
};

// The latitude and longitude (degrees) of a map point, from the project's reference point.
void ShadowLatLong(const CQVProject& project, double easting, double northing, double& latitude,
                   double& longitude);
