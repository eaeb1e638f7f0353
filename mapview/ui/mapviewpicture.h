#pragma once
// Where a map view lies in a picture of its window, for the scripted runs' saved
// pictures: the lines "view <left> <top> <width> <height>" (the drawing area in the
// picture's pixels) and "map <west> <north> <east> <south> <left> <top> <right> <bottom>"
// (the map metres of the area as it was last drawn, whole metres, and the picture's
// pixels of its corners), so that a test finds any map point in the picture. Empty when
// the view has no window below the given one or has not been drawn.
#include <string>

class CMapView;
class QWidget;

std::string MapViewPicture(const CMapView& view, QWidget* window);
