#pragma once
// The arithmetic behind the photomontage view's mouse, kept apart from the window so that
// it is tested alone: the zoom window centred on a click, the hit test and moves of an
// exclusion zone's vertices, and the sizes of the locators on a target.
#include <cstdint>
#include <functional>

class CMapConList;
class CMapContour;

// What the zoom window is computed from. Logical units are the view's angle units divided
// by the divisor q; the photo display window (left, bottom, width) is in angle units.
struct CMontageZoomInput {
  int32_t divisor = 1;
  int32_t photoLeft = 0, photoBottom = 0, photoWidth = 0;
  // The zoomed display's size (pixels: the display's size at zoom level 1 times the
  // level) and the client area.
  int32_t displayWidth = 0, displayHeight = 0;
  int32_t clientWidth = 0, clientHeight = 0;
  int32_t zoomLevel = 1;
  // The zoom point, logical units.
  int32_t pointX = 0, pointY = 0;
  // The pitch (degrees) whose window centre lies at a vertical angle; null keeps the
  // pitch (a tilted projection has its centre on the horizon whatever the pitch).
  std::function<double(double vertical)> pitchOfVertical;
  float pitch = 0;
};

struct CMontageZoomWindow {
  // The client's corners in the zoomed display's pixels, x from the left and y up from
  // the bottom (x1 = x0 + client width, y1 = y0 + client height).
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The same corners in logical units, and their centre.
  int32_t left = 0, bottom = 0, right = 0, top = 0;
  int32_t centreX = 0, centreY = 0;
  // The direction and pitch (degrees) at the centre, and the factor the included angle
  // takes (1 / zoom level).
  float direction = 0, pitch = 0, factor = 1;
};

// The client area at the zoom level centred on the zoom point, kept within the zoomed
// display.
CMontageZoomWindow ComputeZoomWindow(const CMontageZoomInput& in);

// The vertex of the zones under a click: each zone in list order, each point in order,
// a square of half-size `half` (device pixels) around the point's device position;
// the first square holding the click gives its zone and point. False for no hit.
bool HitZoneVertex(const CMapConList& zones, int32_t clickX, int32_t clickY, int32_t half,
                   const std::function<void(double x, double y, int32_t& dx, int32_t& dy)>& toDevice,
                   int32_t& zone, int32_t& vertex);

// Moves a zone's vertex to the photograph pixel; in a closed zone the first and last
// points stay together. False when there is no such vertex.
bool MoveZoneVertex(CMapContour& zone, int32_t vertex, double x, double y, bool closed);

// The locators' sizes on a target of k logical units per tenth of a millimetre: the
// cross's half-size and the pen width (logical units), and the label font's height.
struct CLocatorSizes {
  int32_t half = 0, penWidth = 1, fontHeight = 0;
};
// cross: tenths of a millimetre (0 without the document's sizes); lineWidth: device
// pixels; unit: logical units of a device pixel; fontTenths: the identifier font's height
// in tenths of a millimetre (its sign kept).
CLocatorSizes LocatorSizes(int32_t cross, int32_t lineWidth, double k, int32_t unit, int32_t fontTenths);
