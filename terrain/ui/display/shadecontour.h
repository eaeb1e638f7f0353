#pragma once
// Shaded contours of a grid held in memory: the bands between levels filled cell by cell
// with GDI polygons, their boundaries interpolated along the cell edges so that they
// follow the contour lines, or by class for class grids (roughness), never interpolated.
// Also the areas and lines of feature and boundary contour data, drawn with the default
// feature styles through the GDI+ calls.
#include "terrain/levels/drawcontour.h"

#include <cstdint>

class CMapConList;
class CMapContour;
class CMapRegion;

namespace plat {
class DC;
}

class CShadeContour : public CDrawContour {
 public:
  // Fills band k (between levels k and k + 1, in raw units, ascending) with colour entry
  // k (0xAARRGGBB, alpha ignored); values below the first level take entry 0, at or above
  // the last entry count - 2. The clip gives the visible part in drawing units; printing
  // and m_bAllLevels paint every cell; m_nStep thins as the line drawing does (1: to the
  // device size of the clip). With block set, cells show their corners' bands as
  // quadrants. With m_bClassBoundaries the call goes to DrawClassShades. Shows progress
  // in the main window's status bar with m_bProgress; does not pump messages.
  void DrawShades(plat::DC* dc, const ContourGrid& grid, const uint32_t* colours,
                  const double* levels, int32_t count, const ContourView& clip, int32_t block);
  // Class shading: a value equal to a level lies in that level's band.
  void DrawClassShades(plat::DC* dc, const ContourGrid& grid, const uint32_t* colours,
                       const double* levels, int32_t count, const ContourView& clip, int32_t block);
  // Fills and outlines the contours of feature data by their feature codes (the default
  // area and line tables) or, for code 0, by their own attributes. Positions go through
  // the region when given, else are rounded metres. A missing hatch image is reported
  // ("Failure loading hatch image.") and the contour keeps its line. A selected contour's
  // line is black, 6 wide and solid, and each of its points gets a filled black 24 x 24
  // square (also without a line); without one the drawing is unchanged.
  void DrawFeatureContours(plat::DC* dc, const CMapRegion* region, const CMapConList& data,
                           const CMapContour* selected = nullptr);

 private:
  void Shade(plat::DC* dc, const ContourGrid& grid, const uint32_t* colours, const double* levels,
             int32_t count, const ContourView& clip, int32_t block, bool classes);
};
