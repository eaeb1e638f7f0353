#include "conversion/xformformats.h"
#include "conversion/xformpagechecks.h"

#include "foundation/geometry/mapregion.h"
#include "terrain/contours/gencontour.h"

#include <gtest/gtest.h>

namespace {

TEST(XformFormats, ListsAndRouting) {
  EXPECT_EQ(XformFormats(xfKindHeight).size(), 26u);
  EXPECT_EQ(XformFormats(xfKindRoughness).size(), 8u);
  EXPECT_EQ(XformFormats(xfKindTurbine).size(), 2u);
  EXPECT_EQ(XformFormats(xfKindWind).size(), 4u);
  EXPECT_EQ(XformFormats(xfKindHeight)[8].code, 1150);
  EXPECT_EQ(XformFormatText(1150), "Arc/Info raster ASCII grid data");
  struct Case {
    int kind, position, next;
  };
  for (const Case& c : {Case{xfKindHeight, 0, xfPageGenPar}, Case{xfKindHeight, 1, xfPageGenGrid},
                        Case{xfKindHeight, 2, xfPageGenGrid}, Case{xfKindHeight, 8, xfPageTrans},
                        Case{xfKindRoughness, 0, xfPageGenPar}, Case{xfKindRoughness, 4, xfPageGenGrid},
                        Case{xfKindRoughness, 7, xfPageTrans}, Case{xfKindTurbine, 1, xfPageTurbine},
                        Case{xfKindWind, 0, xfPageWindRaw}, Case{xfKindWind, 2, xfPageRose},
                        Case{xfKindWind, 3, xfNextTableWizard}, Case{xfKindWind, -1, xfNextNone}})
    EXPECT_EQ(XformNextPage(c.kind, c.position), c.next) << c.kind << " " << c.position;
  EXPECT_EQ(XformTransBackPage(1211), xfPageGenPar);
  EXPECT_EQ(XformTransBackPage(1512), xfPageGenGrid);
  EXPECT_EQ(XformTransBackPage(1150), xfPageInput);
  EXPECT_EQ(XformHelpContext(xfPageGenGrid), 0x20000 + 218);
  // A DXF grid offers the grid only, DXF contours both.
  EXPECT_FALSE(FindXformFormat(1134)->contour);
  EXPECT_TRUE(FindXformFormat(1234)->contour);
  EXPECT_TRUE(IsXformHeightGridCode(1150));
  EXPECT_FALSE(IsXformHeightGridCode(1201));
  EXPECT_TRUE(IsXformHeightContourCode(1211));
  EXPECT_EQ(XformReaderCode(1550), 1150);
  EXPECT_EQ(XformReaderCode(1311), 1211);
}

TEST(XformPageChecks, InputAndGenericGrid) {
  EXPECT_EQ(CheckXformInput("", 3).message, "Please select a file");
  EXPECT_EQ(CheckXformInput("a.asc", -1).message, "Please select a file type");
  EXPECT_FALSE(CheckXformInput("a.asc", 0));

  struct Case {
    int32_t code, format;
    double spacing;
    int32_t cols[3], chars[6];
    const char* message;
  };
  const Case cases[] = {
      {1111, 0, 25, {1, 2, 0}, {}, "Height column must be between 1 and 3"},
      {1111, 0, 25, {1, 2, 2}, {}, "Easting, northing and height columns must be different"},
      {1111, 0, 25, {1, 2, 3}, {}, ""},
      {1511, 0, 0.4, {1, 2, 3}, {}, "Grid spacing must be >= 1"},
      {1112, 0, 0.4, {1, 2, 3}, {}, ""},
      {1111, 1, 25, {}, {1, 10, 11, 20, 30, 30}, ""},
      {1111, 1, 25, {}, {0, 10, 11, 20, 30, 30}, "Easting start character must be > 0"},
      {1111, 1, 25, {}, {1, 10, 11, 20, 30, 29}, "Height end character must be after start"},
  };
  for (const Case& c : cases) {
    CQvXformGenGridValues v;
    v.code = c.code, v.format = c.format, v.spacing = c.spacing;
    v.eastColumn = c.cols[0], v.northColumn = c.cols[1], v.heightColumn = c.cols[2];
    v.eastStart = c.chars[0], v.eastEnd = c.chars[1], v.northStart = c.chars[2];
    v.northEnd = c.chars[3], v.heightStart = c.chars[4], v.heightEnd = c.chars[5];
    EXPECT_EQ(CheckXformGenGrid(v).message, c.message) << c.code << " " << c.spacing;
  }
  CQvXformGenGridValues fixed;
  fixed.format = 1, fixed.spacing = 25, fixed.headerLines = 2;
  fixed.eastStart = 1, fixed.eastEnd = 10, fixed.heightStart = 30, fixed.heightEnd = 35;
  const CXyzLayout l = XformXyzLayout(fixed, true);
  EXPECT_EQ(l.fixed, 1);
  EXPECT_EQ(l.headerLines, 2);
  EXPECT_EQ(l.value, 30);
  EXPECT_EQ(l.valueLast, 35);
  EXPECT_EQ(l.spacing, 0.0);  // arbitrary data estimate their own
  EXPECT_EQ(XformXyzLayout(fixed, false).spacing, 25.0);
}

TEST(XformPageChecks, TransformationDerivesScalesAndRefusesEqualBounds) {
  CQvXformTransValues v;
  v.outWest = 200000, v.outEast = 201000;
  EXPECT_FALSE(CheckXformTrans(v));
  EXPECT_FLOAT_EQ(v.xScale, 1);
  EXPECT_FLOAT_EQ(v.xOffset, 200000);
  CQvXformTransValues equal;
  equal.inEast = equal.inWest;  // refused with the switch off too
  EXPECT_EQ(CheckXformTrans(equal).message, "Input east and west cannot be equal");
  CQvXformTransValues outs;
  outs.outNorth = outs.outSouth;
  EXPECT_EQ(CheckXformTrans(outs).message, "Output north and south cannot be equal");
  CQvXformTransValues reset;
  reset.inEast = 5, reset.valueScale = 3;
  ResetXformTrans(reset);
  EXPECT_TRUE(reset.apply);
  EXPECT_EQ(reset.inEast, 1000);
  EXPECT_EQ(reset.valueScale, 1);
}

TEST(XformPageChecks, HeightRegion) {
  struct Case {
    double west, east, spacing;
    bool force;
    int32_t kind;
    const char* message;
  };
  const Case cases[] = {
      {100.25, 1100.25, 0.5, true, 0, "West must be a multiple of the grid spacing"},
      {100.25, 1100.5, 0.5, false, 0, "The distance East-West must be a multiple of the grid spacing"},
      {100.0, 1100.5, 0.5, false, 0, ""},
      {-1.4, 1000, 50, false, 1, ""},
      {-1.6, 1000, 50, false, 1,
       "Map coordinates cannot be negative\nReturn to the previous page and transform the data"},
      {500, 500, 50, true, 1, "East must be greater than West"},
      {0, 1000, 50, true, 0, ""},
  };
  for (const Case& c : cases) {
    CQvXformHeightValues v;
    v.outputFile = "out.GTH";
    v.west = c.west, v.east = c.east, v.spacing = c.spacing, v.force = c.force;
    v.outputKind = c.kind;
    EXPECT_EQ(CheckXformHeight(v).message, c.message) << c.west << " " << c.east;
  }
  CQvXformHeightValues west;
  west.west = -1.4;
  TakeXformHeightWholeMetres(west);
  EXPECT_EQ(west.wholeWest, 0);
  CQvXformHeightValues none;
  EXPECT_EQ(CheckXformHeight(none).message, "Please select an output file");

  CQvXformHeightValues g;
  g.east = 1000, g.north = 500, g.spacing = 50;
  CMapRegion r;
  XformHeightRegion(g, r);
  EXPECT_EQ(r.GetNumX(), 21);
  EXPECT_EQ(r.GetNumY(), 11);
  EXPECT_EQ(r.GetSpacingCM(), 5000);
  EXPECT_EQ(XformStoredDefault(-999, 100), -99900);
  EXPECT_EQ(XformStoredDefault(-999, 1), -999);
  EXPECT_EQ(XformStoredDefault(100, 0), 100);
}

TEST(GenContourLayout, MarkerRules) {
  CGenContour r;
  r.SetLayout(2, 1, 3, 2, 4, 3, 2, 1, "   ");
  EXPECT_EQ(r.m_nCountColumn, 3);
  EXPECT_EQ(r.m_nMarkerFlag, 0);
  EXPECT_EQ(r.m_nHeaderLines, 2);
  EXPECT_EQ(r.m_nRecordHeaderLines, 3);
  r.SetLayout(2, 1, 3, 2, 4, 3, 2, 1, " \tEND  ");
  EXPECT_EQ(r.m_strMarker, "END  ");
  EXPECT_EQ(r.m_nMarkerFlag, 1);
  EXPECT_EQ(r.m_nCountColumn, 0);
  r.SetLayout(1, 1, 1, 1, 2, 1, 2, 0);
  EXPECT_TRUE(r.m_strMarker.empty());
  EXPECT_EQ(r.m_nMarkerFlag, 0);
  EXPECT_EQ(r.m_nCountColumn, 1);
  // The page hands the delimiter over only when its switch is on.
  CQvXformGenParValues p;
  p.delimiter = "END";
  ApplyXformGenParLayout(p, r);
  EXPECT_EQ(r.m_nMarkerFlag, 0);
  p.delimiterOn = true;
  ApplyXformGenParLayout(p, r);
  EXPECT_EQ(r.m_strMarker, "END");
}

}  // namespace
