#pragma once
// The outline model of a turbine type: its geometry (tower, nacelle parts, disc, hub and
// blades) as points in metres in the turbine's frame, in closed five-point panels and open
// outlines, with a normal per panel and, for nacelle panels, a mask of the edges to draw.
// A short-lived worker: the horizon view hands it its schematic's arrays, sets the
// placement values, builds and reads the counts back.
#include "datadocs/turbines/wturbgeom.h"

#include <cstdint>
#include <vector>

class CTurbineSchematic;

class CWTOutline {
 public:
  static constexpr int32_t kMaxPoints = 2000, kMaxPanels = 500;

  explicit CWTOutline(CTurbineSchematic& target);

  // Placement values, set before building.
  double m_dYaw = 0, m_dRotor = 0, m_dTwist = 10.0, m_dTilt = 0, m_dCone = 0;
  double m_dMarkerOffset = 3.0, m_dMarkerFraction = 0.5;
  double m_dMarkerPercent1 = 120, m_dMarkerPercent2 = 10;
  bool m_bSimpleBoxes = false;

  // Counts points and panels as the builders write them; over 2000 points or 500 panels
  // the message "The maximum nunber of panels or points is too large" is shown, nothing
  // is written and 0 is returned. Otherwise the index of the last point.
  int32_t BuildOutline(const CWTurbGeom& geometry);
  // The counts and ranges into the schematic.
  void GetOutlineResults();
  // The sizes the last check found.
  int32_t m_nPointsNeeded = 0, m_nPanelsNeeded = 0;

 private:
  struct Corner {
    double x, y, z;
  };
  // Four corners a row, the box fitted to each row of a part's points: it spans the row's
  // extremes in one of three planes chosen from its extents (the choice carried on from
  // row to row) and follows the winding of the row's points.
  static std::vector<Corner> FitBoxes(const CWTurbGeom::PartRow& row);
  int32_t AddPoint(double x, double y, double z);
  void PanelNormal(int32_t first, const char* part);
  void RingNormal(int32_t q, int32_t a, int32_t b, int32_t c, int32_t d, const char* part);

  CTurbineSchematic& m_s;
  int32_t m_nPoints = 0, m_nPanels = 0;
  int32_t m_nPartCount = 0;
  int32_t m_nLastTower = 0, m_nLastDisc = 0, m_nFirstHub = 0, m_nLastHub = 0, m_nHubCapStart = 0;
  int32_t m_nLastBlade = 0, m_nPerBlade = 0, m_nLastPartPanel = 0, m_nLastHubPanel = 0;
  int32_t m_nNoseSplit = 0, m_nBlades = 0;
};
