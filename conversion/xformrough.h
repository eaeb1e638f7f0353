#pragma once
// The roughness output page's values, checks and work: the region proposed from an input
// file, and the conversion of a roughness map, contour file or outside grid into the
// suite's roughness grid (*.GTR) or contour file (*.CTR). Whole metres throughout;
// roughness is stored in ten-thousandths of a metre. Failures are shown in message boxes.
#include "conversion/xformheight.h"

#include <cstdint>
#include <string>

class CMapRegion;

// Controls of the roughness page.
enum QvXformRoughControl : int {
  idcXrOutFile = 2040, idcXrOutBrowse = 2041, idcXrNorth = 2042, idcXrWest = 2043,
  idcXrSouth = 2044, idcXrEast = 2045, idcXrOriginE = 2046, idcXrOriginN = 2047,
  idcXrGridded = 2048, idcXrContour = 2049, idcXrSpacing = 2050, idcXrDefault = 2051,
  idcXrRegionInit = 2052, idcXrTitle = 2053, idcXrMinimum = 2054, idcXrForce = 2246,
};

// The roughness output page (output kind 0 gridded, 1 contour).
struct CQvXformRoughValues {
  std::string title, outputFile;
  int32_t outputKind = 0;
  float defaultRoughness = 0.04f, minimumRoughness = 0.0001f;
  int32_t spacing = 50;
  int32_t west = 0, south = 0, east = 1000, north = 1000;
  int32_t originE = 0, originN = 0;
  bool force = true;
  bool regionInitialised = false;
  bool checkOnLeave = true;
};

bool IsXformRoughGridCode(int32_t code);
bool IsXformRoughContourCode(int32_t code);
// The contour type a format is read with for gridded output: region 3 for the suite's and
// generic contours, stepped 2 for change-line maps, else normal 1.
int32_t XformRoughContourType(int32_t code);
// The page's checks for the input code (with the mark set); origins are always 0.
CQvXformProblem CheckXformRough(CQvXformRoughValues& v, int32_t code);
// The output geometry: the region in whole metres, origin 0.
void XformRoughRegion(const CQvXformRoughValues& v, CMapRegion& region);
// Default roughness in stored units, truncated.
int32_t XformRoughStored(float metres);
// "Initialise from input data": true with the region taken and the mark set; false
// (message shown) leaves v as it was.
bool XformRoughRegionInit(CQvXformRoughValues& v, const CQvXformInputs& in);
// The conversion: true when the output was written; a failure leaves an earlier file
// under the output name as it was.
bool XformRoughConvert(const CQvXformRoughValues& v, const CQvXformInputs& in);
