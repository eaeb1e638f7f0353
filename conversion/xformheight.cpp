/*
 * Proposes a height page's region from an input file and converts that file to a contour file or a
 * height grid. Both entry points first refuse codes without a reader, then split by code: the
 * region comes from CGridFormatConverter for grid codes and from CMapConData for contour codes,
 * while the conversion writes through CMapConData or CQVMap by output kind. Nothing is kept
 * between the two calls, so each reads the input file again and must be given the same transform
 * and layout. What the first call finds reaches the second only through CQvXformHeightValues.
 */
#include "conversion/xformheight.h"

#include "conversion/xformformats.h"
#include "foundation/errors/errorlist.h"
#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "terrain/contours/mapcondata.h"
#include "terrain/inputs/contours/qvmap.h"
#include "terrain/inputs/convert/gridconvert.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kInitWhere = "CQvXformHeightPage::OnRegionInit()";
constexpr const char* kConvertWhere = "CQvXformHeightPage::ConvertData()";
// Used when a step fails without giving an error number; the user then decides whether to go on.
constexpr const char* kZeroError = "An error may have occurred but the error number is 0.";

void ShowError(int32_t number, const std::string& subject, const char* where) {
  plat::MessageBox(GetErrorNumberText(number, subject.c_str(), where), {}, plat::Buttons::Ok,
                   plat::Icon::Exclamation);
}

// Any answer other than Yes counts as a refusal, and the callers then give up the work.
bool AskContinue() {
  return plat::MessageBox(std::string(kZeroError) + "\n\nDo you wish to continue?", {},
                          plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
}

// With the switch off, c is left untouched, including its own on mark. The page's value scale and
// offset become the height scale and offset here.
void ApplyTransform(const CQvXformTransValues& t, ContourTransform& c) {
  if (!t.apply) return;
  c.on = true;
  c.xOffset = t.xOffset, c.xScale = t.xScale, c.yOffset = t.yOffset, c.yScale = t.yScale;
  c.heightScale = t.valueScale, c.heightOffset = t.valueOffset;
}

// The contour data set of a contour input, read; false with its error number.
bool ReadContours(CMapConData& data, const CQvXformInputs& in) {
  data.m_nDataType = 1;
  data.m_nContourType = CMapConList::ctNormal;
  // The transform and the generic layout go in before ReadFile, since they can only affect a read
  // that follows them.
  ApplyTransform(in.trans, data.m_Transform);
  if (in.code == 1211) ApplyXformGenParLayout(in.genPar, data.m_GenReader);
  // Only a negative result is a failure. A read that finds no contours still returns true, so a
  // caller that needs an extent has to test the count itself.
  return data.ReadFile(in.inputFile, in.code, false, 0, 0) >= 0;
}

}  // namespace

// Codes 1121 and 1124 count as grid codes but have no reader, so they are taken out here and both
// entry points refuse them alike.
bool IsXformHeightReadable(int32_t code) {
  return (IsXformHeightGridCode(code) && code != 1121 && code != 1124) ||
         IsXformHeightContourCode(code);
}

bool XformHeightRegionInit(CQvXformHeightValues& v, const CQvXformInputs& in) {
  // Results are gathered in a copy that replaces v only at the end, so an early return cannot
  // leave the page half filled.
  CQvXformHeightValues next = v;
  if (!IsXformHeightReadable(in.code)) {
    plat::MessageBox("The input format is not yet supported", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    return false;
  }
  if (IsXformHeightGridCode(in.code)) {
    CGridFormatConverter convert(5);
    convert.SetKind(1);
    // The page shows the region it proposes; the reader's own summary would repeat it.
    convert.m_nQuiet = 1;
    const CQvXformTransValues& t = in.trans;
    // ConvertGridOutput hands the same values to the map, so the proposed region and the later
    // conversion work in the same coordinates.
    if (t.apply)
      convert.SetTransformation(t.xOffset, t.xScale, t.yOffset, t.yScale, t.valueScale, t.valueOffset);
    if (in.code == 1111) convert.SetGenericLayout(XformXyzLayout(in.genGrid, false));
    if (in.code == 1112) convert.SetArbitraryLayout(XformXyzLayout(in.genGrid, true));
    if (convert.ConvertFile(in.inputFile, in.code, true) < 0) {
      // A positive error number ends the work. Without one the user may continue, and the region
      // is then taken from whatever the converter holds.
      if (convert.m_nError > 0) {
        ShowError(convert.m_nError, in.inputFile, kInitWhere);
        return false;
      }
      if (!AskContinue()) return false;
    }
    next.title = convert.m_strTitle;
    next.wholeWest = convert.m_nWest, next.wholeEast = convert.m_nEast;
    next.wholeSouth = convert.m_nSouth, next.wholeNorth = convert.m_nNorth;
    next.wholeSpacing = convert.m_nDx;
    // The exact values start as copies of the whole-metre ones; they are refined below only if the
    // converter offers finer figures.
    next.west = next.wholeWest, next.east = next.wholeEast;
    next.south = next.wholeSouth, next.north = next.wholeNorth;
    next.spacing = next.wholeSpacing;
    next.pointKind = convert.m_nCellCentred ? 1 : 0;
    next.coordScale = convert.m_nDivisor;
    next.valueScale = convert.m_nValueScale;
    next.gridVersion = convert.m_nDataType;
    // At a coordinate scale of 100 the converter's double values replace the whole-metre copies,
    // so a spacing of 12.5 keeps its fraction. The whole copies stay as set above.
    if (next.coordScale == 100) {
      next.west = convert.m_dOutWest, next.east = convert.m_dOutEast;
      next.south = convert.m_dOutSouth, next.north = convert.m_dOutNorth;
      next.spacing = convert.m_dOutDx;
    }
  } else {
    CMapConData data;
    if (!ReadContours(data, in)) {
      ShowError(data.m_nError, in.inputFile, kInitWhere);
      return false;
    }
    // A file that gives no contours (a grid read as generic contours) has no extent: the
    // region would be the empty list's bounds.
    if (data.GetCount() == 0) {
      plat::MessageBox("No contours read\n\n" + in.inputFile);
      return false;
    }
    next.wholeWest = data.m_nWest, next.wholeEast = data.m_nEast;
    next.wholeSouth = data.m_nSouth, next.wholeNorth = data.m_nNorth;
    next.west = next.wholeWest, next.east = next.wholeEast;
    next.south = next.wholeSouth, next.north = next.wholeNorth;
    // Contours bring no grid spacing, so the page's earlier whole-metre spacing is kept and
    // becomes the exact one too.
    next.spacing = next.wholeSpacing;
    next.pointKind = 0;
    // Contour input supplies no storage scales, so fixed ones are set for a grid made from it; a
    // height of 12.34 is then stored as 1234.
    next.coordScale = 100, next.valueScale = 100, next.gridVersion = 3;
    // Of the contour codes only 1201, the one ConvertContourOutput writes, replaces the page's
    // default height; the others leave it alone.
    if (in.code == 1201) next.defaultHeight = XformRound(data.m_dDefaultValue);
    // This is a warning only: the region is still accepted.
    if (data.m_dLowLevel == 0 && data.m_dHighLevel == 0)
      plat::MessageBox("Warning : all contour heights have level = 0", {}, plat::Buttons::Ok,
                       plat::Icon::Exclamation);
  }
  next.regionInitialised = true;
  v = next;
  return true;
}

namespace {

bool ConvertContourOutput(const CQvXformHeightValues& v, const CQvXformInputs& in) {
  // Contour output needs contour input, so a grid code ends here before the file is opened.
  if (!IsXformHeightContourCode(in.code)) return false;
  CMapConData data;
  if (!ReadContours(data, in)) {
    ShowError(data.m_nError, in.inputFile, kConvertWhere);
    return false;
  }
  // An empty page title keeps the one the reader took from the input.
  if (!v.title.empty()) data.m_strTitle = v.title;
  // A negative default is written as 0, so the page's initial -999 does not reach the contour
  // file.
  data.m_dDefaultValue = std::max<double>(v.defaultHeight, 0.0);
  // The whole-metre copies are written, not the exact values, so they must be current;
  // CheckXformHeight refreshes them.
  data.m_nWest = v.wholeWest, data.m_nEast = v.wholeEast;
  data.m_nSouth = v.wholeSouth, data.m_nNorth = v.wholeNorth;
  data.m_nOriginEasting = data.m_nOriginNorthing = 0;
  // WriteFile reports failure with 0, unlike ReadFile, where a negative result is the failure.
  if (data.WriteFile(v.outputFile, 1201, 0) == 0) {
    ShowError(data.m_nError, v.outputFile, kConvertWhere);
    return false;
  }
  return true;
}

// The grid is created first, then given its reading options, filled and closed. After a successful
// create, each way out goes through DiscardGrid or CloseGrid.
bool ConvertGridOutput(const CQvXformHeightValues& v, const CQvXformInputs& in) {
  CMapRegion region;
  XformHeightRegion(v, region);
  CQVMap map;
  const int32_t stored = XformStoredDefault(v.defaultHeight, v.valueScale);
  if (!map.CreateOutputGrid(region, v.outputFile, v.title, CQVMap::kindHeight, v.valueScale,
                            v.coordScale, stored)) {
    plat::MessageBox("Could not create output gridded data file.\n\n" +
                         GetErrorNumberText(map.GetErrorNumber(), v.outputFile.c_str(), kConvertWhere),
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  map.SetLinear(v.interpolation == 1);
  map.SetQuiet(true);
  map.SetContourTypeOverride(1);
  const CQvXformTransValues& t = in.trans;
  if (t.apply)
    map.SetTransformation(t.xOffset, t.xScale, t.yOffset, t.yScale, t.valueScale, t.valueOffset);
  if (in.code == 1111) map.SetGenericLayout(XformXyzLayout(in.genGrid, false));
  if (in.code == 1112) map.SetArbitraryLayout(XformXyzLayout(in.genGrid, true));
  if (in.code == 1211) ApplyXformGenParLayout(in.genPar, map.m_Contours.m_GenReader);
  map.SetCellCentred(v.pointKind == 1);
  // The limits are compared in stored units, so they carry the value scale, with a scale of 1 or
  // less taken as 1. A minimum of -500 at scale 100 becomes -50000, and the upper limit 900000.
  const double scale = v.valueScale > 1 ? v.valueScale : 1;
  const int32_t lower = XformRound(v.minimumHeight * scale);
  const int32_t upper = XformRound(9000 * scale);
  if (map.FillFromFile(lower, upper, in.code, in.inputFile)) {
    // Failing to set the default height is reported but does not stop the grid from being closed
    // and kept.
    if (!map.ReplaceNoData(v.defaultHeight))
      plat::MessageBox("An error occurred reading data when setting the default height.", {},
                       plat::Buttons::Ok, plat::Icon::Information);
  } else {
    const int32_t number = map.GetErrorNumber();
    // A numbered error is shown and the grid discarded. With no number, No discards it as well,
    // while Yes goes on to close the grid as filled so far, without the default height step.
    if (number >= 1 || !AskContinue()) {
      if (number >= 1) ShowError(number, v.outputFile, kConvertWhere);
      map.DiscardGrid();
      return false;
    }
  }
  if (!map.CloseGrid(true)) {
    // 15103 is used when the grid gives no error of its own, so the box does not show error 0.
    ShowError(map.GetGridError() != 0 ? map.GetGridError() : 15103, v.outputFile, kConvertWhere);
    return false;
  }
  return true;
}

}  // namespace

bool XformHeightConvert(const CQvXformHeightValues& v, const CQvXformInputs& in) {
  if (!IsXformHeightReadable(in.code)) {
    plat::MessageBox("The input format is not yet supported", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    return false;
  }
  // Output kind 1 is contour; any other value goes to the gridded path.
  return v.outputKind == 1 ? ConvertContourOutput(v, in) : ConvertGridOutput(v, in);
}
