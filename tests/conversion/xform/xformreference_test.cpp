// The height conversion against GDAL: a hill made with GDAL's bindings, turned by
// gdal_translate into an Arc/Info ASCII grid and an XYZ file, each converted onto the region
// the page proposes; the height grid, exported as an Arc/Info ASCII grid by the suite's
// writer and read by GDAL, holds GDAL's read of the input at every node; and gdal_contour's
// lines of the hill, made a WAsP map and converted to the suite's contour file, reach a DXF
// file written by the suite's writer as OGR read them. A CDED tile gdal_translate made from
// a geographic copy of a hill, converted onto UTM, holds at every node the tile as GDAL reads
// it, interpolated at the node taken back to geographic with pyproj.
#include "conversion/xformheight.h"

#include "gridviewer/genericgrid.h"
#include "mapdata/formats/arcattributechoice.h"
#include "terrain/contours/mapcondata.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "terrain/grids/griddata.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

const std::string kScript = std::string(QV_CONVERSION_TEST_DIR) + "/gdal_reference.py";

int RunReference(const std::vector<std::string>& args) {
  std::vector<std::string> command{"/usr/bin/python3", kScript};
  command.insert(command.end(), args.begin(), args.end());
  plat::Process p;
  if (!p.Start(command)) return -1;
  p.Wait(-1);
  return p.ExitCode();
}

TEST(XformHeightReference, AsciiAndXyzGridsMatchGdal) {
  qvtest::TempDir dir;
  ASSERT_EQ(RunReference({"make", dir.Path()}), 0);
  struct Case {
    int32_t code;
    const char* file;
  };
  for (const Case& c : {Case{1150, "hill.asc"}, Case{1111, "hill.xyz"}}) {
    plat::ScopedScriptedMessages messages;
    CQvXformInputs in;
    in.code = c.code;
    in.inputFile = dir / c.file;
    in.genGrid.eastColumn = 1, in.genGrid.northColumn = 2, in.genGrid.heightColumn = 3;
    in.genGrid.spacing = 25;
    in.genGrid.code = c.code;
    ASSERT_FALSE(CheckXformGenGrid(in.genGrid));
    CQvXformHeightValues v;
    ASSERT_TRUE(XformHeightRegionInit(v, in)) << c.file << ::testing::PrintToString(messages->Texts());
    EXPECT_EQ(v.spacing, 25.0) << c.file;
    EXPECT_EQ(v.west, 500012.5) << c.file;
    EXPECT_EQ(v.north, 5599987.5) << c.file;
    v.outputKind = 0;
    v.force = false;  // cell centres lie half a spacing off the multiples
    v.outputFile = dir / (std::string(c.file) + ".GTH");
    ASSERT_FALSE(CheckXformHeight(v)) << c.file << " " << CheckXformHeight(v).message;
    ASSERT_TRUE(XformHeightConvert(v, in)) << c.file << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(messages->Texts().empty()) << messages->Texts().front();
    CGridData grid;
    ASSERT_TRUE(grid.OpenGrid(v.outputFile, "GTH", CDAFile::modeRead));
    EXPECT_EQ(grid.GetNx(), 41);
    EXPECT_EQ(grid.GetNy(), 33);
    const std::string exported = dir / (std::string(c.file) + ".out.asc");
    ASSERT_TRUE(CGenericGrid(&grid).Export(exported, CGenericGrid::kArcInfoASCII));
    grid.CloseGrid(false);
    EXPECT_EQ(RunReference({"compare", in.inputFile, exported}), 0) << c.file;
  }
}

}  // namespace

namespace {

TEST(XformHeightReference, WaspMapContoursReachTheDxfUnchanged) {
  qvtest::TempDir dir;
  ASSERT_EQ(RunReference({"contours", dir.Path()}), 0);
  plat::ScopedScriptedMessages messages;
  // gdal_contour's shapefile, made a WAsP map by the suite's reader and writer.
  CMapConData shapes;
  {
    ScopedScriptedAttributeChoice choice;
    choice.QueueAnswer(2);  // ELEV
    ASSERT_GE(shapes.ReadFile(dir / "hill_contours.shp", CMapConList::fmtShapefile, false, 0, 0), 0);
  }
  ASSERT_GT(shapes.GetCount(), 10);
  shapes.m_nDataType = 1;
  ASSERT_EQ(shapes.WriteFile(dir / "hill.MAP", CMapConList::fmtWaspMap, 0), 1);
  // The map converted to the suite's contour file on the region the page proposes.
  CQvXformInputs in;
  in.code = 1241;
  in.inputFile = dir / "hill.MAP";
  CQvXformHeightValues v;
  ASSERT_TRUE(XformHeightRegionInit(v, in)) << ::testing::PrintToString(messages->Texts());
  v.outputKind = 1;
  v.outputFile = dir / "hill.CTH";
  ASSERT_FALSE(CheckXformHeight(v));
  ASSERT_TRUE(XformHeightConvert(v, in)) << ::testing::PrintToString(messages->Texts());
  // The contour file written as DXF by the suite's writer holds gdal_contour's lines.
  CMapConData cth;
  ASSERT_GE(cth.ReadFile(v.outputFile, CMapConList::fmtOwn, false, 0, 0), 0);
  ASSERT_EQ(cth.WriteFile(dir / "hill.DXF", CMapConList::fmtDxf, 0), 1);
  EXPECT_EQ(RunReference({"samelines", dir / "hill_contours.shp", dir / "hill.DXF"}), 0);
}

}  // namespace

namespace {

TEST(XformHeightReference, CdedMatchesGdalThroughPyproj) {
  qvtest::TempDir dir;
  ASSERT_EQ(RunReference({"cded", dir.Path()}), 0);
  plat::ScopedScriptedMessages messages;
  CQvXformInputs in;
  in.code = 1148;
  in.inputFile = dir / "cdedhill.dem";
  CQvXformHeightValues v;
  ASSERT_TRUE(XformHeightRegionInit(v, in)) << ::testing::PrintToString(messages->Texts());
  EXPECT_EQ(v.spacing, 20.0);
  // The proposed region is the whole tile in zone 12; the hill holds data only in its
  // middle, so a kilometre square inside the hill is converted.
  ASSERT_LT(v.west, 292500);
  ASSERT_GT(v.east, 293500);
  ASSERT_LT(v.south, 5528500);
  ASSERT_GT(v.north, 5529500);
  v.west = 292500, v.east = 293500, v.south = 5528500, v.north = 5529500;
  v.outputKind = 0;
  v.outputFile = dir / "cdedhill.GTH";
  ASSERT_FALSE(CheckXformHeight(v)) << CheckXformHeight(v).message;
  ASSERT_TRUE(XformHeightConvert(v, in)) << ::testing::PrintToString(messages->Texts());
  // The reader names the zone it projects onto, the one the reference inverts.
  ASSERT_FALSE(messages->Texts().empty());
  for (const std::string& text : messages->Texts())
    EXPECT_EQ(text, "The CDED data will be converted to UTM zone 12.");
  CGridData grid;
  ASSERT_TRUE(grid.OpenGrid(v.outputFile, "GTH", CDAFile::modeRead));
  EXPECT_EQ(grid.GetNx(), 51);
  EXPECT_EQ(grid.GetNy(), 51);
  const std::string exported = dir / "cdedhill.out.asc";
  ASSERT_TRUE(CGenericGrid(&grid).Export(exported, CGenericGrid::kArcInfoASCII));
  grid.CloseGrid(false);
  EXPECT_EQ(RunReference({"comparecded", in.inputFile, exported, "12"}), 0);
}

}  // namespace
