#pragma once
// The drawing steps of the radar view, as free functions on a device context so that the
// zone-of-visual-influence program draws its results the same way: the result image over
// the background (AND: white leaves the map visible), the radar markers and their
// symbols, the hatching of individual radars, the circles about the radars with their
// labels and the interference zones. Positions are map metres converted through the
// region in use; every function restores the pens, brushes, fonts and modes it changed.
#include "foundation/geometry/mapregion.h"
#include "platform/ui/drawing/dc.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDIBWorld;
class QImage;
class CMapConList;
class CMapContour;
class CRadarData;
class CRadarDisplayList;

// A length of device pixels in logical units of the context (at least 1).
int32_t PixelsToLogical(const plat::DC& dc, double pixels);

// Draws the georeferenced image into its place on the map with AND, clipped to the region.
// On screen, an image wider than the pixels it covers is drawn from a reduced copy (kept in
// screenCopy, at least one column). Returns 1 when drawn, 0 when there is nothing to draw
// and -1 when the image lies outside the region (the caller tells the user).
int32_t DrawResultImage(plat::DC& dc, CDIBWorld& image, const CMapRegion& region, bool onScreen,
                        std::unique_ptr<CDIBWorld>& screenCopy);

// Symbol 1 to 14 of the symbols page about (x, y) with half-size h (logical units, y up)
// in the selected pen and brush; symbol 14's cross in the pen's colour at crossWidth.
// Other numbers draw nothing.
void DrawSymbol(plat::DC& dc, int32_t symbol, int32_t x, int32_t y, int32_t h, int32_t crossWidth);

// The picture of symbol 1 to 14 for the symbols pages' lists: black on white, size pixels
// square, outline shapes hollow and the others filled.
QImage SymbolPicture(int32_t symbol, int size = 16);

// The markers of every radar and, with labels, the radars' labels in the run's label font.
void DrawRadarMarkers(plat::DC& dc, const CRadarData& run, const CMapRegion& region, bool labels,
                      bool printing, double screenFactor);

// One member's hatch over the cells whose mask holds its bit: code 64 to 67 (horizontal,
// vertical, forward and backward diagonal; others draw nothing), pen colour and interval
// in cells (below 1 taken as 1).
struct CellHatch {
  int32_t code = 0;
  plat::ColorRef colour = 0;
  int32_t interval = 1;
};
// Hatch lines over a lattice of masks (row-major, row 0 south) whose south-west corner is
// at logical (x0, y0) with cells of the size in logical units; member i draws where bit i
// is set, in a pen of the width.
void DrawCellHatching(plat::DC& dc, const std::vector<int16_t>& masks, int32_t columns,
                      int32_t rows, double x0, double y0, double size,
                      const std::vector<CellHatch>& members, int32_t width);
// Hatching of individual radars over the lattice of group masks (row-major, row 0
// south): only with more than one radar and group display.
void DrawGroupHatching(plat::DC& dc, const CRadarData& run, const std::vector<int16_t>& masks,
                       int32_t columns, int32_t rows, const CMapRegion& region, bool printing);

// "%ld m" (label 2), "%ld km" for whole kilometres, else kilometres with 1 to 3 decimals.
std::string RadiusLabelText(int32_t radius, int32_t label);
// The label centred above (x, y) in Arial of the height, on an opaque background.
void DrawRadiusLabel(plat::DC& dc, int32_t x, int32_t y, const std::string& text, int32_t height);
// The circles about the radars (their own radii with DrawRadius, then the run's radii).
void DrawRadarCircles(plat::DC& dc, const CRadarData& run, const CMapRegion& region, bool printing,
                      double screenFactor, int32_t labelHeight);

// Map points being digitised (metres).
struct EchoMapPoint {
  double x = 0, y = 0;
};
// Every zone of at least one point as a polyline; the selected zone and the points being
// digitised get squares of +-10 logical units at their vertices.
void DrawZones(plat::DC& dc, const CMapConList& zones, const CMapRegion& region,
               const CMapContour* selected, const std::vector<EchoMapPoint>& digitised,
               uint32_t colour, int32_t width);
// The zone and vertex within tolerance (logical units) of a logical point; -1 for none.
int32_t HitTestZoneVertex(const CMapConList& zones, const CMapRegion& region, int32_t x, int32_t y,
                          int32_t tolerance, int32_t* zone);

// Bearing from north, clockwise, 0 to 360 degrees.
double BearingDegrees(double dEast, double dNorth);
// The status panes at a map point: 0 scale, 1 altitude (or empty), 2 position.
// hasGrid false gives "Altitude  0"; realFormat the "%.2f" form.
std::array<std::string, 3> ShowPointerStatus(int32_t scale, int64_t east, int64_t north,
                                             bool hasGrid, double altitude, bool realFormat);
