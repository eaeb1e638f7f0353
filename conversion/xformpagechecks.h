#pragma once
// The values of the conversion wizard's input, generic layout, transformation and height
// pages, and their checks as functions of those values, so that the pages call them and
// tests reach them without windows. A check returns an empty problem when the values
// pass, else the first failing check's message and the control that gets the focus.
// Range limits are the pages' own (the dialog layer's range messages).
#include "terrain/inputs/convert/gridconvert.h"

#include <cstdint>
#include <string>

class CGenContour;
class CMapRegion;

struct CQvXformProblem {
  std::string message;
  int control = 0;
  explicit operator bool() const { return !message.empty(); }
};

// Controls of the pages.
enum QvXformControl : int {
  idcXfInputFile = 2000, idcXfBrowse = 2001, idcXfFormatList = 2006,
  idcXfFinishFile = 2010, idcXfFinishOutput = 2011, idcXfFinishType = 2012,
  idcXfFinishOutType = 2013, idcXfMess1 = 2014, idcXfMess2 = 2015,
  idcXfOutFile = 2020, idcXfOutBrowse = 2021, idcXfWest = 2022, idcXfSouth = 2023,
  idcXfEast = 2024, idcXfNorth = 2025, idcXfGridded = 2028, idcXfContour = 2029,
  idcXfSpacing = 2030, idcXfDefault = 2031, idcXfRegionInit = 2032, idcXfTitle = 2033,
  idcXfMinimum = 2034, idcXfInterp = 2035, idcXfVector = 2036, idcXfRaster = 2037,
  idcXfForce = 2245,
  idcXfDelimOn = 2100, idcXfHeaderLines = 2101, idcXfTitleLine = 2102, idcXfInfoLines = 2103,
  idcXfParamLine = 2104, idcXfParamCount = 2105, idcXfCountParam = 2106,
  idcXfLevelParam = 2107, idcXfLevel2Param = 2108, idcXfDelimiter = 2109,
  idcXfInWest = 2110, idcXfInSouth = 2111, idcXfInEast = 2112, idcXfInNorth = 2113,
  idcXfOutWest = 2114, idcXfOutSouth = 2115, idcXfOutEast = 2116, idcXfOutNorth = 2117,
  idcXfValueScale = 2118, idcXfValueOffset = 2119, idcXfApply = 2121, idcXfReset = 2122,
  idcXfGridHeader = 2180, idcXfGridTitle = 2181, idcXfEastCol = 2182, idcXfNorthCol = 2183,
  idcXfHeightCol = 2184, idcXfEastStart = 2185, idcXfNorthStart = 2186,
  idcXfHeightStart = 2187, idcXfEastEnd = 2188, idcXfNorthEnd = 2189, idcXfHeightEnd = 2190,
  idcXfFree = 2191, idcXfFixed = 2192, idcXfGridSpacing = 2193,
};

// The input page as left forward: a file named and a format chosen.
CQvXformProblem CheckXformInput(const std::string& inputFile, int position);

// The generic contour page.
struct CQvXformGenParValues {
  bool delimiterOn = false;
  int32_t headerLines = 1, titleLine = 1, infoLines = 1, paramLine = 1, paramCount = 2;
  int32_t countParam = 1, levelParam = 2, level2Param = 0;
  std::string delimiter;
};
// Gives a generic contour reader the page's layout (the delimiter only when it is on).
void ApplyXformGenParLayout(const CQvXformGenParValues& v, CGenContour& reader);

// The generic grid page (format 0 free, 1 fixed).
struct CQvXformGenGridValues {
  int32_t headerLines = 0, titleLine = 0, format = 0;
  double spacing = 0.0;
  int32_t wholeSpacing = 0;
  int32_t eastColumn = 0, northColumn = 0, heightColumn = 0;
  int32_t eastStart = 0, eastEnd = 0, northStart = 0, northEnd = 0, heightStart = 0,
          heightEnd = 0;
  int32_t code = 1111;
  bool checkOnLeave = true;
};
// Sets the whole-metre spacing, then (with the mark set) the page's checks.
CQvXformProblem CheckXformGenGrid(CQvXformGenGridValues& v);
// The reader layout of the page; arbitrary data pass spacing 0.
CXyzLayout XformXyzLayout(const CQvXformGenGridValues& v, bool arbitrary);

// The transformation page.
struct CQvXformTransValues {
  bool apply = false;
  float inWest = 0, inSouth = 0, inEast = 1000, inNorth = 1000;
  float outWest = 0, outSouth = 0, outEast = 1000, outNorth = 1000;
  float valueScale = 1, valueOffset = 0;
  float xScale = 1, xOffset = 0, yScale = 1, yOffset = 0;
  bool checkOnLeave = true;
};
// "Reset to defaults": the defaults with the switch on.
void ResetXformTrans(CQvXformTransValues& v);
// The page's checks (switch on or off), then the derived scales and offsets.
CQvXformProblem CheckXformTrans(CQvXformTransValues& v);

// The height output page (output kind 0 gridded, 1 contour).
struct CQvXformHeightValues {
  std::string title, outputFile;
  int32_t outputKind = 1;
  int32_t defaultHeight = -999, minimumHeight = -500;
  int32_t interpolation = 1;  // 0 local cubics, 1 linear
  double spacing = 50.0;
  double west = 0, south = 0, east = 1000, north = 1000;
  int32_t wholeWest = 0, wholeEast = 1000, wholeSouth = 0, wholeNorth = 1000, wholeSpacing = 50;
  int32_t pointKind = 0;  // 0 vector, 1 raster
  bool force = true;
  int32_t coordScale = 100, valueScale = 100, gridVersion = 3;
  bool regionInitialised = false;
  bool checkOnLeave = true;
};
// Adding 0.5 and truncating toward zero, as the page rounds.
int32_t XformRound(double v);
// Refreshes the whole-metre copies from the region values.
void TakeXformHeightWholeMetres(CQvXformHeightValues& v);
// Refreshes the copies, then (with the mark set) the page's checks.
CQvXformProblem CheckXformHeight(CQvXformHeightValues& v);
// The output geometry of gridded output: the region in centimetres, origin 0.
void XformHeightRegion(const CQvXformHeightValues& v, CMapRegion& region);
// The missing-data value in stored units: |default| x value scale (below 2 as 1), rounded,
// with the default's sign.
int32_t XformStoredDefault(int32_t defaultHeight, int32_t valueScale);
