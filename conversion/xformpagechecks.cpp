/*
 * Tests the wizard pages' values and turns them into what the readers and the output grid take.
 * Checks that take their values by non-const reference also update them: whole-metre copies are
 * refreshed even when checkOnLeave is off, while transform scales and offsets are set only after
 * all checks of that page pass. The height page's metre and centimetre figures all go through
 * XformRound, so its checks and the region given to the grid agree on the same rounded numbers.
 */
#include "conversion/xformpagechecks.h"

#include "foundation/geometry/mapregion.h"
#include "terrain/contours/gencontour.h"

#include <cmath>
#include <cstdlib>

namespace {
CQvXformProblem Problem(const char* message, int control) { return {message, control}; }
constexpr float kFloatEpsilon = 1.1920929e-7f;
}  // namespace

CQvXformProblem CheckXformInput(const std::string& inputFile, int position) {
  if (inputFile.empty()) return Problem("Please select a file", idcXfInputFile);
  // A negative position means nothing is selected in the format list; 0 is the first entry.
  if (position < 0) return Problem("Please select a file type", idcXfFormatList);
  return {};
}

// A null delimiter tells the reader that the option is off, which differs from an empty text with
// the option on.
void ApplyXformGenParLayout(const CQvXformGenParValues& v, CGenContour& reader) {
  reader.SetLayout(v.headerLines, v.titleLine, v.infoLines, v.paramLine, v.paramCount,
                   v.countParam, v.levelParam, v.level2Param,
                   v.delimiterOn ? v.delimiter.c_str() : nullptr);
}

CQvXformProblem CheckXformGenGrid(CQvXformGenGridValues& v) {
  // Set before the mark is tested, so the copy is current even when the checks are skipped. A
  // spacing of 0.4 gives 0 and fails below for codes 1111 and 1511, while 0.5 gives 1 and passes.
  v.wholeSpacing = static_cast<int32_t>(std::trunc(v.spacing + 0.5));
  if (!v.checkOnLeave) return {};
  if ((v.code == 1111 || v.code == 1511) && v.wholeSpacing < 1)
    return Problem("Grid spacing must be >= 1", idcXfGridSpacing);
  // Fixed format uses character positions counted from 1. An end equal to its start is allowed and
  // gives a field one character wide.
  if (v.format == 1) {
    if (v.eastStart < 1) return Problem("Easting start character must be > 0", idcXfEastStart);
    if (v.eastEnd < v.eastStart) return Problem("Easting end character must be after start", idcXfEastEnd);
    if (v.northStart < 1) return Problem("Northing start character must be > 0", idcXfNorthStart);
    if (v.northEnd < v.northStart)
      return Problem("Northing end character must be after start", idcXfNorthEnd);
    if (v.heightStart < 1) return Problem("Height start character must be > 0", idcXfHeightStart);
    if (v.heightEnd < v.heightStart)
      return Problem("Height end character must be after start", idcXfHeightEnd);
    return {};
  }
  // Free format uses column numbers. They start at 0 on a new page, so an untouched page stops at
  // the easting.
  if (v.eastColumn < 1) return Problem("Easting column must be between 1 and 3", idcXfEastCol);
  if (v.northColumn < 1) return Problem("Northing column must be between 1 and 3", idcXfNorthCol);
  if (v.heightColumn < 1) return Problem("Height column must be between 1 and 3", idcXfHeightCol);
  if (v.eastColumn == v.northColumn || v.eastColumn == v.heightColumn ||
      v.northColumn == v.heightColumn)
    return Problem("Easting, northing and height columns must be different", idcXfEastCol);
  return {};
}

// The east, north and value fields have two meanings: first character positions in fixed format,
// column numbers in free format. The Last fields are filled only for fixed format.
CXyzLayout XformXyzLayout(const CQvXformGenGridValues& v, bool arbitrary) {
  CXyzLayout l;
  l.fixed = v.format == 1 ? 1 : 0;
  l.headerLines = v.headerLines;
  l.titleLine = v.titleLine;
  if (l.fixed) {
    l.east = v.eastStart, l.eastLast = v.eastEnd;
    l.north = v.northStart, l.northLast = v.northEnd;
    l.value = v.heightStart, l.valueLast = v.heightEnd;
  } else {
    l.east = v.eastColumn, l.north = v.northColumn, l.value = v.heightColumn;
  }
  l.spacing = arbitrary ? 0.0 : v.spacing;
  return l;
}

void ResetXformTrans(CQvXformTransValues& v) {
  // The mark controls whether the page is checked and is not one of its defaults, so it is carried
  // across the reset.
  const bool mark = v.checkOnLeave;
  v = CQvXformTransValues{};
  v.apply = true;
  v.checkOnLeave = mark;
}

// With the mark off, the scales and offsets keep their earlier values, even if the corners have
// changed.
CQvXformProblem CheckXformTrans(CQvXformTransValues& v) {
  if (!v.checkOnLeave) return {};
  // The differences are divisors below, so they must not be zero. Writing the test as not greater
  // also rejects a NaN, which a plain less-than test would let through.
  if (!(std::fabs(v.inEast - v.inWest) > kFloatEpsilon))
    return Problem("Input east and west cannot be equal", idcXfInEast);
  if (!(std::fabs(v.inNorth - v.inSouth) > kFloatEpsilon))
    return Problem("Input north and south cannot be equal", idcXfInNorth);
  if (!(std::fabs(v.outEast - v.outWest) > kFloatEpsilon))
    return Problem("Output east and west cannot be equal", idcXfOutEast);
  if (!(std::fabs(v.outNorth - v.outSouth) > kFloatEpsilon))
    return Problem("Output north and south cannot be equal", idcXfOutNorth);
  // The mapping is output = input * scale + offset. Input 100 to 1100 onto output 5000 to 7000
  // gives scale 2 and offset 5000 - 100 * 2 = 4800. The offsets use the scales, so the scales come
  // first.
  v.xScale = (v.outEast - v.outWest) / (v.inEast - v.inWest);
  v.yScale = (v.outNorth - v.outSouth) / (v.inNorth - v.inSouth);
  v.xOffset = v.outWest - v.inWest * v.xScale;
  v.yOffset = v.outSouth - v.inSouth * v.yScale;
  return {};
}

// Halves go up, and negative values are cut toward zero after the shift: 2.5 gives 3, -1.5 gives
// -1 and -1.2 gives 0.
int32_t XformRound(double v) {
  const double t = std::trunc(v + 0.5);
  // Converting a double outside the int32_t range is undefined in C++, so such values are held at
  // the limits before the cast.
  if (t >= 2147483647.0) return INT32_MAX;
  if (t <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(t);
}

void TakeXformHeightWholeMetres(CQvXformHeightValues& v) {
  v.wholeWest = XformRound(v.west);
  v.wholeEast = XformRound(v.east);
  v.wholeSouth = XformRound(v.south);
  v.wholeNorth = XformRound(v.north);
  v.wholeSpacing = XformRound(v.spacing);
}

CQvXformProblem CheckXformHeight(CQvXformHeightValues& v) {
  TakeXformHeightWholeMetres(v);
  if (!v.checkOnLeave) return {};
  if (v.outputFile.empty()) return Problem("Please select an output file", idcXfOutFile);
  // The sign is tested on the rounded copies, so a west of -0.4 counts as 0 and passes.
  if (v.wholeWest < 0 || v.wholeSouth < 0)
    return Problem("Map coordinates cannot be negative\nReturn to the previous page and transform the data",
                   v.wholeWest < 0 ? idcXfWest : idcXfSouth);
  if (!(v.west < v.east)) return Problem("East must be greater than West", idcXfEast);
  if (!(v.south < v.north)) return Problem("North must be greater than South", idcXfNorth);
  // Contour output has no grid, so the spacing rules below do not apply to it.
  if (v.outputKind == 1) return {};
  // Multiples are tested in whole centimetres to avoid remainders of fractional metres: 12.5 m
  // becomes 1250.
  const int64_t s = XformRound(v.spacing * 100);
  // A spacing that rounds to 0 cm ends the checks, as the remainder below would divide by zero.
  if (s <= 0) return {};
  auto multiple = [s](double metres) { return int64_t{XformRound(metres * 100)} % s == 0; };
  // With force on, every edge must lie on a multiple of the spacing; otherwise only the extents
  // must. At spacing 50, west 25 and east 1025 fail the first rule (2500 % 5000 is not 0) but pass
  // the second (100000 % 5000 is 0).
  if (v.force) {
    if (!multiple(v.west)) return Problem("West must be a multiple of the grid spacing", idcXfWest);
    if (!multiple(v.east)) return Problem("East must be a multiple of the grid spacing", idcXfEast);
    if (!multiple(v.south)) return Problem("South must be a multiple of the grid spacing", idcXfSouth);
    if (!multiple(v.north)) return Problem("North must be a multiple of the grid spacing", idcXfNorth);
    return {};
  }
  if (!multiple(v.east - v.west))
    return Problem("The distance East-West must be a multiple of the grid spacing", idcXfEast);
  if (!multiple(v.north - v.south))
    return Problem("The distance North-South must be a multiple of the grid spacing", idcXfNorth);
  return {};
}

void XformHeightRegion(const CQvXformHeightValues& v, CMapRegion& region) {
  // The argument order is west, south, east, north, in centimetres, while the spacing below stays
  // in metres.
  region.SetRegionCM(XformRound(v.west * 100), XformRound(v.south * 100), XformRound(v.east * 100),
                     XformRound(v.north * 100));
  region.SetOrigin(0, 0);
  region.SetGridSpacing(v.spacing);
}

int32_t XformStoredDefault(int32_t defaultHeight, int32_t valueScale) {
  // The product is formed in 64 bits and the sign put back afterwards: -999 at scale 100 gives
  // -99900.
  const int64_t scale = valueScale < 2 ? 1 : valueScale;
  const int64_t magnitude = std::llabs(int64_t{defaultHeight}) * scale;
  const int64_t stored = defaultHeight < 0 ? -magnitude : magnitude;
  return static_cast<int32_t>(stored);
}
