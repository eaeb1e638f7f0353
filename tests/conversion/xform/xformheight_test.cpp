#include "conversion/xformheight.h"

#include "foundation/geometry/mapregion.h"

#include "platform/messagebox.h"
#include "terrain/contours/mapcondata.h"
#include "terrain/grids/griddata.h"
#include "terrain/inputs/contours/qvmap.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

using qvtest::TempDir;

// Straight east-west contours every 100 m from 100 m (level 10) to 500 m (level 50),
// wider than any region the tests grid: between two of them a linear column climbs 1 m
// every 10 m.
std::string GenericContours() {
  std::ostringstream s;
  s << "Terraces\n";
  for (int k = 1; k <= 5; ++k) s << "2 " << 10 * k << "\n-200 " << 100 * k << "\n1200 " << 100 * k << "\n";
  return s.str();
}

// An ArcInfo ASCII grid with nodes on whole 50 m from (0, 0), 11 x 11, height 200 + i + 2j
// at column i, row j (counted from the south), with a NODATA hole at column 5, row 5.
std::string AsciiHill(bool truncated = false) {
  std::ostringstream s;
  s << "ncols 11\nnrows 11\nxllcenter 0\nyllcenter 0\ncellsize 50\nNODATA_value -9999\n";
  const int rows = truncated ? 4 : 11;
  for (int r = 0; r < rows; ++r) {
    const int j = 10 - r;
    for (int i = 0; i < 11; ++i) s << (i == 5 && j == 5 ? -9999 : 200 + i + 2 * j) << (i < 10 ? " " : "\n");
  }
  return s.str();
}

std::vector<double> ReadHeights(const std::string& path, CGridData& g) {
  EXPECT_TRUE(g.OpenGrid(path, "GTH", CDAFile::modeRead)) << path;
  std::vector<double> out;
  const int32_t nx = g.GetNx(), ny = g.GetNy();
  const double scale = g.GetValueScale();
  std::vector<int32_t> r32(static_cast<size_t>(nx));
  std::vector<int16_t> r16(static_cast<size_t>(nx));
  for (int32_t j = 1; j <= ny; ++j) {
    if (g.GetDataType() == 3) {
      EXPECT_EQ(g.ReadRow(j, r32.data()), nx);
      for (int32_t v : r32) out.push_back(v / scale);
    } else {
      EXPECT_EQ(g.ReadRow(j, r16.data()), nx);
      for (int16_t v : r16) out.push_back(v / scale);
    }
  }
  return out;
}

CQvXformHeightValues GridOutput(const std::string& out) {
  CQvXformHeightValues v;
  v.outputFile = out;
  v.outputKind = 0;
  v.title = "Converted";
  return v;
}

TEST(XformHeightConvert, ContoursToGridFollowTheContours) {
  TempDir dir;
  plat::ScopedScriptedMessages messages;
  CQvXformInputs in;
  in.code = 1211;
  in.inputFile = dir.Write("terraces.txt", GenericContours());
  CQvXformHeightValues v = GridOutput(dir / "terraces.GTH");
  ASSERT_TRUE(XformHeightRegionInit(v, in));
  EXPECT_EQ(v.wholeSouth, 100);
  EXPECT_EQ(v.wholeNorth, 500);
  v.west = 0, v.east = 1000, v.spacing = 25;  // inside the contours' width
  ASSERT_FALSE(CheckXformHeight(v));
  ASSERT_TRUE(XformHeightConvert(v, in)) << ::testing::PrintToString(messages->Texts());

  CGridData g;
  const std::vector<double> h = ReadHeights(v.outputFile, g);
  EXPECT_EQ(g.GetTypeCode(), "GTH2");
  EXPECT_EQ(g.GetDataType(), 3);
  ASSERT_EQ(g.GetNx(), 41);
  ASSERT_EQ(g.GetNy(), 17);
  for (int32_t j = 0; j < 17; ++j)
    for (int32_t i = 0; i < 41; ++i) {
      const double north = 100 + 25.0 * j;
      EXPECT_NEAR(h[static_cast<size_t>(j * 41 + i)], north / 10, 0.5) << i << " " << j;
    }
}

TEST(XformHeightConvert, NoDataHoleTakesTheDefaultOnOwnAndOffsetNodes) {
  TempDir dir;
  plat::ScopedScriptedMessages messages;
  CQvXformInputs in;
  in.code = 1150;
  in.inputFile = dir.Write("hill.asc", AsciiHill());
  CQvXformHeightValues v = GridOutput(dir / "hill.GTH");
  ASSERT_TRUE(XformHeightRegionInit(v, in));
  EXPECT_EQ(v.wholeEast, 500);
  EXPECT_EQ(v.wholeNorth, 500);
  EXPECT_EQ(v.wholeSpacing, 50);
  EXPECT_TRUE(v.regionInitialised);
  v.defaultHeight = 100;
  for (double shift : {0.0, 25.0}) {
    v.west = shift, v.south = shift, v.east = 450 + shift, v.north = 450 + shift;
    v.force = false;
    ASSERT_FALSE(CheckXformHeight(v));
    ASSERT_TRUE(XformHeightConvert(v, in)) << ::testing::PrintToString(messages->Texts());
    CGridData g;
    const std::vector<double> h = ReadHeights(v.outputFile, g);
    ASSERT_EQ(g.GetNx(), 10);
    for (int32_t j = 0; j < 10; ++j)
      for (int32_t i = 0; i < 10; ++i) {
        const double got = h[static_cast<size_t>(j * 10 + i)];
        // Nodes whose source cell touches the hole take the default; none lies between
        // -999 and the lowest input height.
        const bool hole = shift == 0 ? (i == 5 && j == 5) : (i >= 4 && i <= 5 && j >= 4 && j <= 5);
        if (hole) {
          EXPECT_EQ(got, 100) << shift << " " << i << " " << j;
        } else {
          const double expected = 200 + (i + shift / 50) + 2 * (j + shift / 50);
          EXPECT_NEAR(got, expected, 0.5) << shift << " " << i << " " << j;
        }
        EXPECT_FALSE(got > -999 && got < 100) << got;
      }
  }
}

TEST(XformHeightConvert, FailedFillLeavesTheEarlierOutput) {
  TempDir dir;
  plat::ScopedScriptedMessages messages;
  const std::string out = dir.Write("hill.GTH", "earlier contents");
  CQvXformInputs in;
  in.code = 1150;
  in.inputFile = dir.Write("short.asc", AsciiHill(true));
  CQvXformHeightValues v = GridOutput(out);
  v.east = 500, v.north = 500;
  EXPECT_FALSE(XformHeightConvert(v, in));
  EXPECT_EQ(qvtest::ReadAll(out), "earlier contents");
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 2u);  // the input and the earlier output, nothing left beside them
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_NE(messages->Texts().back().find("CQvXformHeightPage::ConvertData()"), std::string::npos);
}

TEST(XformHeightConvert, BadInputsGiveThePagesMessages) {
  TempDir dir;
  plat::ScopedScriptedMessages messages;
  CQvXformInputs in;
  in.code = 1150;
  in.inputFile = dir / "missing.asc";
  CQvXformHeightValues v = GridOutput(dir / "x.GTH");
  v.west = 7;
  EXPECT_FALSE(XformHeightRegionInit(v, in));
  EXPECT_EQ(v.west, 7);  // unchanged
  EXPECT_FALSE(v.regionInitialised);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_NE(messages->Texts()[0].find("CQvXformHeightPage::OnRegionInit()"), std::string::npos);
  messages->Clear();
  in.code = 1121;  // a text without a reader
  EXPECT_FALSE(XformHeightRegionInit(v, in));
  EXPECT_FALSE(XformHeightConvert(v, in));
  EXPECT_EQ(messages->Texts(),
            (std::vector<std::string>{"The input format is not yet supported",
                                      "The input format is not yet supported"}));
  // A file read as contours that gives none (a grid taken for the generic contours the
  // format list starts with) leaves the region as it was and says so with the file's name.
  messages->Clear();
  in.code = 1211;
  in.inputFile = dir.Write("grid.asc", AsciiHill());
  EXPECT_FALSE(XformHeightRegionInit(v, in));
  EXPECT_EQ(v.west, 7);
  EXPECT_FALSE(v.regionInitialised);
  EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"No contours read\n\n" + in.inputFile}));
  // A grid input never gives contour output.
  v.outputKind = 1;
  in.code = 1150;
  in.inputFile = dir.Write("hill.asc", AsciiHill());
  EXPECT_FALSE(XformHeightConvert(v, in));
}

TEST(XformHeightConvert, ContourOutputTakesTheWholeMetreRegion) {
  TempDir dir;
  plat::ScopedScriptedMessages messages;
  CQvXformInputs in;
  in.code = 1211;
  in.inputFile = dir.Write("terraces.txt", GenericContours());
  CQvXformHeightValues v;
  v.outputFile = dir / "terraces.CTH";
  v.outputKind = 1;
  v.west = 10.4, v.east = 990.6, v.south = 100, v.north = 500;
  v.defaultHeight = -999;
  ASSERT_FALSE(CheckXformHeight(v));
  ASSERT_TRUE(XformHeightConvert(v, in));
  // The header holds the page's whole-metre region, origin 0 0 and default 0.
  std::istringstream text(qvtest::ReadAll(v.outputFile));
  std::string line, kinds, extent, origin;
  std::getline(text, line);
  std::getline(text, line);
  std::getline(text, kinds);
  std::getline(text, line);
  std::getline(text, extent);
  std::getline(text, line);
  std::getline(text, origin);
  std::istringstream k(kinds), e(extent), o(origin);
  int32_t dataType = 0, contourType = 0, west = 0, south = 0, east = 0, north = 0, oe = -1, on = -1;
  double defaultValue = -1;
  k >> dataType >> contourType >> defaultValue;
  e >> west >> south >> east >> north;
  o >> oe >> on;
  EXPECT_EQ(dataType, 1);
  EXPECT_EQ(defaultValue, 0.0);
  EXPECT_EQ(west, 10);
  EXPECT_EQ(south, 100);
  EXPECT_EQ(east, 991);
  EXPECT_EQ(north, 500);
  EXPECT_EQ(oe, 0);
  EXPECT_EQ(on, 0);
  CMapConData back;
  ASSERT_GE(back.ReadFile(v.outputFile, 1201, false, 0, 0), 0);
  EXPECT_EQ(back.GetCount(), 5);
  // Its own contour file proposes its default height.
  CQvXformInputs again;
  again.code = 1201;
  again.inputFile = v.outputFile;
  CQvXformHeightValues w;
  ASSERT_TRUE(XformHeightRegionInit(w, again));
  EXPECT_EQ(w.defaultHeight, 0);
}

TEST(QVMapReplaceNoData, ReplacesOnlyTheStoredNoData) {
  TempDir dir;
  CMapRegion region;
  region.SetRegionCM(0, 0, 10000, 10000);
  region.SetGridSpacing(50);
  for (int32_t scale : {1, 100}) {
    CQVMap map;
    ASSERT_TRUE(map.CreateOutputGrid(region, dir / "r.GTH", "t", CQVMap::kindHeight, scale, 100,
                                     -999 * scale));
    EXPECT_EQ(map.GetDataType(), scale == 1 ? 2 : 3);
    EXPECT_EQ(map.GetNoData(), -999);
    ASSERT_TRUE(map.ReplaceNoData(12.5));
    const double want = scale == 1 ? 12 : 1250;
    EXPECT_EQ(map.GetValueAt(int32_t{1}, int32_t{1}), want) << scale;
    map.CloseGrid(true);
  }
  // A fill on a class grid is refused.
  CQVMap classes;
  ASSERT_TRUE(classes.CreateOutputGrid(region, dir / "c.GTT", "t", CQVMap::kindClass, 0, 0, 0));
  EXPECT_EQ(classes.GetTypeCode(), "GTT1");
  EXPECT_FALSE(classes.FillFromFile(0, 100, 1150, dir / "none"));
  EXPECT_EQ(classes.GetErrorNumber(), 15011);
}

}  // namespace

namespace {

TEST(GridConvertCheckOnly, ReadsTheHeaderAlone) {
  TempDir dir;
  plat::ScopedScriptedMessages messages;
  CGridFormatConverter c(5);
  const std::string hill = dir.Write("hill.asc", AsciiHill());
  EXPECT_EQ(c.ConvertFile(hill, 1150, true), 0);
  EXPECT_FALSE(c.m_Rows.IsAllocated());
  EXPECT_EQ(c.m_nEast, 500);
  EXPECT_EQ(c.m_nDx, 50);
  EXPECT_EQ(c.m_nNx, 11);
  std::string one = "ncols 1\nnrows 3\nxllcenter 0\nyllcenter 0\ncellsize 50\n1\n2\n3\n";
  EXPECT_EQ(c.ConvertFile(dir.Write("one.asc", one), 1150, true), -1);
  EXPECT_EQ(c.ConvertFile(hill, 1121, true), -1);
  EXPECT_EQ(c.m_nError, 15241);
  // A full read after a check-only one reads the values.
  EXPECT_EQ(c.ConvertFile(hill, 1150, false), 121);
  EXPECT_TRUE(c.m_Rows.IsAllocated());
}

}  // namespace
