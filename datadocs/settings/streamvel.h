#pragma once
// Flow values (speed-up ratios) of a wind-flow result grid at the turbines of a layout:
// one value per wind direction at each turbine's hub height, optionally divided by the
// value at the anemometer. In grid-point mode the locations are the grid's own points at
// one chosen height, which the flow program uses. Without a loaded grid every look-up
// answers 1.0, so a yield calculation without flow results uses unscaled wind speeds.
//
// The grid has four dimensions: x, y, height and direction; the 1-based level of height
// h and direction d (both from 0) is d x heights + h + 1.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "terrain/grids/griddata.h"

class CLayout;
class CWTurbList;

class CQvStreamVel {
public:
  CQvStreamVel();
  virtual ~CQvStreamVel();
  CQvStreamVel(const CQvStreamVel&) = delete;
  CQvStreamVel& operator=(const CQvStreamVel&) = delete;

  // Reads the grid's axes and closes it again. False with the grid's error number, or
  // 15144 for a grid without height and direction dimensions. Resets the settings.
  bool LoadGridFile(const std::string& path);
  // Frees the axes and values and puts the settings back to their start values.
  void FreeArrays();
  // Reads the values at the group's locations (hub heights from the turbine list). True
  // at once without a grid. False with 15142 (reference point outside the axes), 15141
  // (a location outside), 15145 (grid-point mode with a location count other than the
  // grid's points), 15146 (a location without a turbine type) or a grid error.
  bool LoadAtLocations(CLayout* group, CWTurbList* turbines);
  // The value for a direction in degrees at a 1-based location, wrapping through 360
  // degrees between the last and the first direction. 1.0 without a grid.
  float GetValueForDirection(float direction, int32_t location) const;

  // Grid-point mode: one value per direction for every grid point at the chosen height.
  bool ReadValuesAtLocations();
  // Multiplies a level (nx x ny values, row by row) by the reciprocal of its value at the
  // reference point; nothing without the normalise flag.
  void NormaliseLevel(float* level) const;
  // Interpolates a level at the locations and, with the normalise flag, at the reference
  // point (the last entry of out). False with 15141 when a point lies outside.
  bool InterpolateLevelAtLocations(const float* level, std::vector<float>& out);
  // Rewrites each location's values as one value per direction at its hub height.
  bool InterpolateAtHubHeights();

  // The interpolated value of every level at the reference point, level 1 first (values is
  // resized to the level count). False, doing nothing, without a grid; 15143 without the
  // normalise flag, 15142 for a reference point outside the axes, or the grid's error.
  bool ReadAllLevelsAtReference(std::vector<double>& values);
  // A whole level (nx x ny values, the southern row first) at height index h (from 1) for
  // any wind direction in degrees, between the grid's two neighbouring directions (through
  // 360) and normalised at the reference point with the normalise flag. True without a
  // grid, leaving rows as they were; false with the grid's error when a read fails.
  bool ReadLevelForDirection(float direction, int32_t height, float* rows);

  const std::vector<float>& GetValues(int32_t location) const {
    return m_values[static_cast<size_t>(location - 1)];
  }

  int32_t m_nError = 0;
  int32_t m_nNoData = 1;
  std::string m_strGridPath;
  CLayout* m_pLayout = nullptr;
  CWTurbList* m_pTurbList = nullptr;
  int32_t m_nLocations = 0;
  int32_t m_nGridPointMode = 0;
  float m_fChosenHeight = 40.0f;
  int32_t m_nNormalise = 0;
  int32_t m_nRefEasting = 0, m_nRefNorthing = 0;
  int32_t m_nx = 0, m_ny = 0, m_nHeights = 0, m_nDirections = 0;
  int32_t m_nxy = 0, m_nLevels = 0;
  std::vector<float> m_x, m_y, m_heights, m_directions;
  std::vector<std::vector<float>> m_values;
  CGridData m_grid;

private:
  bool OpenGrid();
  bool ReadLevelValues(int32_t level, std::vector<float>& out);
  float Bilinear(const float* level, int32_t c, int32_t r, float e, float n) const;
};
