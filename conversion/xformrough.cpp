/*
 * Turns roughness contour files and outside grids into a roughness grid or contour file, and can
 * first propose the map region from the same input. The input code decides the path: one set of
 * codes is read as contours, the other as grids, and a code in neither set is refused.
 * CheckXformRough vets the page values, XformRoughRegionInit fills them from the input, and
 * XformRoughConvert writes the output that outputKind asks for. Both work steps apply the page's
 * transform and generic layouts, so a proposed region is in the same coordinates as the data
 * converted later.
 */
#include "conversion/xformrough.h"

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

constexpr const char* kRoughInitWhere = "CQvXformRoughPage::OnRegionInit()";
constexpr const char* kRoughConvertWhere = "CQvXformRoughPage::ConvertData()";
// The roughness grids' own missing value, which no roughness takes.
constexpr int16_t kMissing = -1;

void ShowRoughError(int32_t number, const std::string& subject, const char* where) {
  plat::MessageBox(GetErrorNumberText(number, subject.c_str(), where), {}, plat::Buttons::Ok,
                   plat::Icon::Exclamation);
}

CQvXformProblem RoughProblem(const char* message, int control) { return {message, control}; }

void ApplyRoughTransform(const CQvXformTransValues& t, ContourTransform& c) {
  if (!t.apply) return;
  c.on = true;
  c.xOffset = t.xOffset, c.xScale = t.xScale, c.yOffset = t.yOffset, c.yScale = t.yScale;
  c.heightScale = t.valueScale, c.heightOffset = t.valueOffset;
}

// Everything that steers the reading is set before ReadFile runs. A negative result is the
// failure, and the error number stays in data.m_nError for the caller to show.
bool ReadRoughContours(CMapConData& data, const CQvXformInputs& in, int32_t contourType) {
  data.m_nDataType = CMapConList::dtRoughness;
  data.m_nContourType = contourType;
  ApplyRoughTransform(in.trans, data.m_Transform);
  if (in.code == 1311) ApplyXformGenParLayout(in.genPar, data.m_GenReader);
  return data.ReadFile(in.inputFile, XformReaderCode(in.code), false, 0, 0) >= 0;
}

}  // namespace

bool IsXformRoughGridCode(int32_t code) {
  return code == 1511 || code == 1512 || code == 1544 || code == 1550;
}

bool IsXformRoughContourCode(int32_t code) {
  return code == 1301 || code == 1311 || code == 1341 || code == 1343;
}

int32_t XformRoughContourType(int32_t code) {
  if (code == 1301 || code == 1311) return CMapConList::ctRegion;
  if (code == 1341) return CMapConList::ctStepped;
  return CMapConList::ctNormal;
}

// Gives the first problem found, or an empty one. The origins are set to 0 even when checkOnLeave
// is off, which is why v is not const.
CQvXformProblem CheckXformRough(CQvXformRoughValues& v, int32_t code) {
  v.originE = v.originN = 0;
  if (!v.checkOnLeave) return {};
  if (v.outputFile.empty()) return RoughProblem("Please select an output file", idcXrOutFile);
  if (v.west < 0 || v.south < 0)
    return RoughProblem("Map coordinates cannot be negative\nReturn to the previous page and transform the data",
                   v.west < 0 ? idcXrWest : idcXrSouth);
  if (!(v.west < v.east)) return RoughProblem("East must be greater than West", idcXrEast);
  if (!(v.south < v.north)) return RoughProblem("North must be greater than South", idcXrNorth);
  // Code 1343 and the grid codes are held to the spacing for contour output too; the other codes
  // skip the spacing tests unless outputKind is 0.
  const bool always = code == 1343 || IsXformRoughGridCode(code);
  if (!always && v.outputKind != 0) return {};
  const int32_t s = v.spacing;
  if (s <= 0) return {};
  auto multiple = [s](int64_t m) { return m % s == 0; };
  // With force on, each edge must lie on a multiple of the spacing; without it only the width and
  // the height must. At spacing 50, west 25 with east 1025 fails the first rule but passes the
  // second, as 1025 - 25 = 1000 is 20 cells.
  if (v.force) {
    if (!multiple(v.west)) return RoughProblem("West must be a multiple of the grid spacing", idcXrWest);
    if (!multiple(v.east)) return RoughProblem("East must be a multiple of the grid spacing", idcXrEast);
    if (!multiple(v.south)) return RoughProblem("South must be a multiple of the grid spacing", idcXrSouth);
    if (!multiple(v.north)) return RoughProblem("North must be a multiple of the grid spacing", idcXrNorth);
    return {};
  }
  if (!multiple(int64_t{v.east} - v.west))
    return RoughProblem("The distance East-West must be a multiple of the grid spacing", idcXrEast);
  if (!multiple(int64_t{v.north} - v.south))
    return RoughProblem("The distance North-South must be a multiple of the grid spacing", idcXrNorth);
  return {};
}

void XformRoughRegion(const CQvXformRoughValues& v, CMapRegion& region) {
  region.SetRegion(v.west, v.south, v.east, v.north);
  region.SetOrigin(0, 0);
  region.SetGridSpacing(v.spacing);
}

int32_t XformRoughStored(float metres) {
  // In single precision, as the page holds it: 0.04 m gives 400, not 399.
  const float stored = metres * 10000.0f;
  // The value is clamped before the cast because an out-of-range cast is undefined, and
  // ConvertRoughGrid narrows the result to 16 bits. 5 m gives 50000 and is held at 32767, so
  // 3.2767 m is the highest default that can be stored.
  return static_cast<int32_t>(std::clamp(std::trunc(stored), -32768.0f, 32767.0f));
}

bool XformRoughRegionInit(CQvXformRoughValues& v, const CQvXformInputs& in) {
  // The work is done on a copy, so each early return leaves v as it was; v is replaced once all
  // values are read.
  CQvXformRoughValues next = v;
  if (IsXformRoughGridCode(in.code)) {
    CGridFormatConverter convert(5);
    convert.SetKind(2);
    convert.m_nQuiet = 1;
    const CQvXformTransValues& t = in.trans;
    if (t.apply)
      convert.SetTransformation(t.xOffset, t.xScale, t.yOffset, t.yScale, t.valueScale, t.valueOffset);
    if (in.code == 1511) convert.SetGenericLayout(XformXyzLayout(in.genGrid, false));
    if (in.code == 1512) convert.SetArbitraryLayout(XformXyzLayout(in.genGrid, true));
    if (convert.ConvertFile(in.inputFile, XformReaderCode(in.code), true) < 0) {
      // A failure with a positive error number ends the run; without one the user decides, and Yes
      // goes on with the region the reader holds.
      if (convert.m_nError > 0) {
        ShowRoughError(convert.m_nError, in.inputFile, kRoughInitWhere);
        return false;
      }
      if (plat::MessageBox("An error may have occurred but the error number is 0.\n\nDo you wish to continue?",
                           {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
        return false;
    }
    next.west = convert.m_nWest, next.east = convert.m_nEast;
    next.south = convert.m_nSouth, next.north = convert.m_nNorth;
    next.spacing = convert.m_nDx;
  } else if (IsXformRoughContourCode(in.code)) {
    CMapConData data;
    if (!ReadRoughContours(data, in, XformRoughContourType(in.code))) {
      ShowRoughError(data.m_nError, in.inputFile, kRoughInitWhere);
      return false;
    }
    // A contour file gives a region but no spacing here, so next.spacing keeps the page's value.
    // Only code 1301 also brings its default roughness.
    next.west = data.m_nWest, next.east = data.m_nEast;
    next.south = data.m_nSouth, next.north = data.m_nNorth;
    if (in.code == 1301) next.defaultRoughness = static_cast<float>(data.m_dDefaultValue);
  } else {
    plat::MessageBox("The input format is not yet supported", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    return false;
  }
  next.originE = next.originN = 0;
  next.regionInitialised = true;
  v = next;
  return true;
}

namespace {

bool ConvertRoughContours(const CQvXformRoughValues& v, const CQvXformInputs& in) {
  if (!IsXformRoughContourCode(in.code)) return false;
  if ((in.code == 1341 || in.code == 1343) &&
      plat::MessageBox(std::string("Conversion of this file type to a Quorvane contour file\n") +
                           "is unusual and is normally not allowed.\n\n" +
                           "It could fail and if a contour file is produced it will\n" +
                           "require manual editing to allow it to be used in Quorvane.\n\n" +
                           "However, the file can be viewed using the contour viewer.\n\n" +
                           "Do you wish to continue?",
                       {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
    return false;
  CMapConData data;
  // Each code is read as region contours here, unlike the region step and the gridded output,
  // which take the type from XformRoughContourType.
  if (!ReadRoughContours(data, in, CMapConList::ctRegion)) {
    ShowRoughError(data.m_nError, in.inputFile, kRoughConvertWhere);
    return false;
  }
  if (in.code == 1311) {
    data.m_nDefaultType = 100;
    data.m_nContourType = CMapConList::ctRegion;
  }
  if (!v.title.empty()) data.m_strTitle = v.title;
  // The floor of 0.0001 m is one stored unit, so a default of 0 is written as 0.0001.
  data.m_dDefaultValue = std::max<double>(v.defaultRoughness, 0.0001);
  data.m_nWest = v.west, data.m_nEast = v.east;
  data.m_nSouth = v.south, data.m_nNorth = v.north;
  data.m_nOriginEasting = data.m_nOriginNorthing = 0;
  // Zero means failure here, whereas ReadFile fails with a negative value.
  if (data.WriteFile(v.outputFile, 1201, 0) == 0) {
    ShowRoughError(data.m_nError, v.outputFile, kRoughConvertWhere);
    return false;
  }
  return true;
}

bool ConvertRoughGrid(const CQvXformRoughValues& v, const CQvXformInputs& in) {
  CMapRegion region;
  XformRoughRegion(v, region);
  CQVMap map;
  if (!map.CreateOutputGrid(region, v.outputFile, v.title, CQVMap::kindRoughness, 10000, 0, kMissing)) {
    plat::MessageBox("Could not create output gridded data file", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    return false;
  }
  map.SetQuiet(true);
  map.SetContourTypeOverride(XformRoughContourType(in.code));
  const CQvXformTransValues& t = in.trans;
  if (t.apply)
    map.SetTransformation(t.xOffset, t.xScale, t.yOffset, t.yScale, t.valueScale, t.valueOffset);
  bool ok;
  if (IsXformRoughContourCode(in.code)) {
    if (in.code == 1311) ApplyXformGenParLayout(in.genPar, map.m_Contours.m_GenReader);
    // This call takes its limits in metres, while FillFromFile below takes them in stored units:
    // 3.0 m is 30000 there, and a minimum of 0.0001 m is 1.
    ok = map.FillWithLimits(v.minimumRoughness, 3.0, XformReaderCode(in.code), in.inputFile);
  } else {
    if (in.code == 1511) map.SetGenericLayout(XformXyzLayout(in.genGrid, false));
    if (in.code == 1512) map.SetArbitraryLayout(XformXyzLayout(in.genGrid, true));
    ok = map.FillFromFile(XformRound(v.minimumRoughness * 10000.0), 30000, XformReaderCode(in.code),
                          in.inputFile);
  }
  const int16_t stored = static_cast<int16_t>(XformRoughStored(v.defaultRoughness));
  // Cells still holding the missing value get the default roughness once the fill is done; -10000
  // is a -1 scaled by 10000, so it is replaced too. With a default of 0.04 m both become 400.
  if (ok) ok = map.ReplaceValue16(kMissing, stored) && map.ReplaceValue16(-10000, stored);
  if (!ok) {
    // The map's own number comes first, then the grid's, and 15115 when neither has one, so the
    // message does not go out with number 0.
    int32_t number = map.GetErrorNumber();
    if (number == 0) number = map.GetGridError() != 0 ? map.GetGridError() : 15115;
    ShowRoughError(number, v.outputFile, kRoughConvertWhere);
    map.DiscardGrid();
    return false;
  }
  if (!map.CloseGrid(true)) {
    ShowRoughError(map.GetGridError() != 0 ? map.GetGridError() : 15103, v.outputFile, kRoughConvertWhere);
    return false;
  }
  return true;
}

}  // namespace

bool XformRoughConvert(const CQvXformRoughValues& v, const CQvXformInputs& in) {
  if (!IsXformRoughContourCode(in.code) && !IsXformRoughGridCode(in.code)) {
    plat::MessageBox("The input format is not yet supported", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    return false;
  }
  return v.outputKind == 1 ? ConvertRoughContours(v, in) : ConvertRoughGrid(v, in);
}
