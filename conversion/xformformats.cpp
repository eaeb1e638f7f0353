/*
 * Holds the tables behind the conversion pages: the formats each data kind offers, the page that
 * follows or precedes another, and each page's dialog and caption. A format is found either by its
 * code, which FindXformFormat looks up across the kinds, or by its position in a kind's list,
 * which XformNextPage uses. The functions at the end sort height codes into grids and contours and
 * turn roughness codes into reader codes.
 */
#include "conversion/xformformats.h"

namespace {

// The lists are built on first use and live until the program ends, so references and pointers
// into them stay valid. Reordering rows changes what XformNextPage returns for a position. In the
// height list the last field is true for exactly the codes that IsXformHeightContourCode accepts,
// so a new row has to agree with that function.
const std::vector<CQvXformFormat>& Kind(int kind) {
  static const std::vector<CQvXformFormat> height = {
      {1211, "Generic height contours", xfPageGenPar, true},
      {1111, "Generic gridded height - XYZ", xfPageGenGrid, false},
      {1112, "Arbitrary gridded height - XYZ", xfPageGenGrid, false},
      {1201, "Quorvane contour data (*.CTH)", xfPageTrans, true},
      {1241, "WASP terrain data (*.MAP)", xfPageTrans, true},
      {1242, "Flow model height data (*.TCN)", xfPageTrans, true},
      {1134, "DXF grid data (Release 14)", xfPageTrans, false},
      {1234, "DXF contour data (Release 14)", xfPageTrans, true},
      {1150, "Arc/Info raster ASCII grid data", xfPageTrans, false},
      {1151, "Arc/Info E00 grid data", xfPageTrans, false},
      {1250, "Arc/Info E00 contour data", xfPageTrans, true},
      {1144, "Surfer grid data (*.GRD)", xfPageTrans, false},
      {1122, "NTF gridded data for GB", xfPageTrans, false},
      {1222, "NTF contour data for GB", xfPageTrans, true},
      {1123, "NTF gridded data for Northern Ireland", xfPageTrans, false},
      {1223, "NTF contour data for Northern Ireland", xfPageTrans, true},
      {1143, "DTM gridded data for Ireland", xfPageTrans, false},
      {1224, "NTF contour data for Ireland", xfPageTrans, true},
      {1145, "IGN data for France", xfPageTrans, false},
      {1141, "7.5 minute DEM gridded data (US)", xfPageTrans, false},
      {1146, "MDT 25m data for Spain", xfPageTrans, false},
      {1147, "DMDF data for Alberta, Canada", xfPageTrans, false},
      {1148, "CDED grid data for Canada", xfPageTrans, false},
      {1149, "MEM grid data for Japan", xfPageTrans, false},
      {1152, "GSD grid data for Sweden", xfPageTrans, false},
      {1142, "EDX ASCII gridded data", xfPageTrans, false},
  };
  static const std::vector<CQvXformFormat> roughness = {
      {1311, "Generic roughness contours", xfPageGenPar, true},
      {1301, "Quorvane contour data (*.CTR)", xfPageTrans, true},
      {1341, "WASP terrain data (*.MAP)", xfPageTrans, true},
      {1343, "Flow model roughness data (*.RBS)", xfPageTrans, true},
      {1511, "Generic gridded roughness - XYZ", xfPageGenGrid, false},
      {1512, "Arbitrary gridded roughness - XYZ", xfPageGenGrid, false},
      {1544, "Surfer grid data (*.GRD)", xfPageTrans, false},
      {1550, "Arc/Info raster ASCII grid data", xfPageTrans, false},
  };
  static const std::vector<CQvXformFormat> turbine = {
      {1401, "WASP power data (*.POW)", xfPageTurbine, false},
      {1402, "WASP/PARK  data (*.TRB)", xfPageTurbine, false},
  };
  static const std::vector<CQvXformFormat> wind = {
      {1411, "Raw wind data", xfPageWindRaw, false},
      {1413, "WASP histogram data (*.TAB)", xfPageRose, false},
      {1412, "WASP resource data (*.RSF)", xfPageRose, false},
      {1414, "Generic frequency table", xfNextTableWizard, false},
  };
  // An unknown kind gets this empty list, so callers need no null test.
  static const std::vector<CQvXformFormat> none;
  switch (kind) {
    case xfKindHeight: return height;
    case xfKindRoughness: return roughness;
    case xfKindTurbine: return turbine;
    case xfKindWind: return wind;
    default: return none;
  }
}

struct PageInfo {
  int dialog;
  const char* caption;
};
// Indexed by page number, so the rows must follow the order of the page values. A row too few
// would leave a null caption and dialog 0 at the end; a row too many does not compile.
constexpr PageInfo kPages[xfPageCount] = {
    {200, "Data to Convert"}, {201, "Summary Information"}, {202, "Height Output Data"},
    {204, "Roughness Output Data"}, {206, "Turbine Output Data"},
    {208, "Wind Distribution Output Data"}, {210, "Generic Contour Data"},
    {211, "Transformation Data"}, {213, "Raw Wind Data"}, {216, "Raw Wind Data Transform"},
    {218, "Generic and Arbitrary Gridded Data"},
};

}  // namespace

const std::vector<CQvXformFormat>& XformFormats(int kind) { return Kind(kind); }

const CQvXformFormat* FindXformFormat(int32_t code) {
  // Relies on the kind values running without a gap from height to wind. No code occurs twice in
  // the lists, so the first match is the only one.
  for (int kind = xfKindHeight; kind <= xfKindWind; ++kind)
    for (const CQvXformFormat& f : Kind(kind))
      if (f.code == code) return &f;
  return nullptr;
}

std::string XformFormatText(int32_t code) {
  const CQvXformFormat* f = FindXformFormat(code);
  return f ? f->text : std::string();
}

// The position counts from 0 within the kind's list: height position 0 leads to xfPageGenPar,
// position 3 to xfPageTrans.
int XformNextPage(int kind, int position) {
  const std::vector<CQvXformFormat>& list = Kind(kind);
  if (position < 0 || static_cast<size_t>(position) >= list.size()) {
    // Height and roughness go on to the transformation for any other position.
    return (kind == xfKindHeight || kind == xfKindRoughness) ? xfPageTrans
           : kind == xfKindTurbine                          ? xfPageTurbine
                                                            : xfNextNone;
  }
  return list[static_cast<size_t>(position)].next;
}

int XformTransBackPage(int32_t code) {
  // These six codes are the ones whose rows lead to a generic page first, and going back returns
  // to that same page. A new row with a generic page needs a case here too.
  switch (code) {
    case 1111: case 1112: case 1511: case 1512: return xfPageGenGrid;
    case 1211: case 1311: return xfPageGenPar;
    default: return xfPageInput;
  }
}

int XformOutputPage(int kind) {
  switch (kind) {
    case xfKindRoughness: return xfPageRough;
    case xfKindTurbine: return xfPageTurbine;
    case xfKindWind: return xfPageRose;
    // Height and unknown kinds both end here.
    default: return xfPageHeight;
  }
}

int XformPageDialog(int page) {
  return page >= 0 && page < xfPageCount ? kPages[page].dialog : 0;
}

const char* XformPageCaption(int page) {
  return page >= 0 && page < xfPageCount ? kPages[page].caption : "";
}

// Dialog 200 gives 0x200C8; a page outside the table has dialog 0 and gives the bare 0x20000.
int32_t XformHelpContext(int page) { return 0x20000 + XformPageDialog(page); }

bool IsXformHeightGridCode(int32_t code) {
  // The ranges are wider than the height list: 1121 and 1124 pass here although no list has them.
  return code == 1111 || code == 1112 || (code >= 1121 && code <= 1124) || code == 1134 ||
         (code >= 1141 && code <= 1152);
}

bool IsXformHeightContourCode(int32_t code) {
  return code == 1201 || code == 1211 || (code >= 1222 && code <= 1224) || code == 1234 ||
         code == 1241 || code == 1242 || code == 1250;
}

// Moves roughness codes onto the height numbering: 1341 becomes 1241, the *.MAP terrain data in
// both lists, and 1544 becomes 1144, the Surfer grid. Codes outside the two ranges come back
// unchanged.
int32_t XformReaderCode(int32_t code) {
  if (code >= 1301 && code <= 1350) return code - 100;
  if (code >= 1511 && code <= 1550) return code - 400;
  return code;
}
