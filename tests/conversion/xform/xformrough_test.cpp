// The roughness page's checks and conversions, through the roughness rasteriser and the
// outside grid readers, read back from the written files.
#include "conversion/xformrough.h"

#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "terrain/contours/mapcondata.h"
#include "terrain/grids/griddata.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

namespace {

using qvtest::TempDir;

// Reads a finished grid back for comparison and hands out its size through nx and ny. ReadRow
// counts rows from 1, but the result is one flat list from 0, so column i of row j stands at j *
// nx + i. The stored values are metres times the header's scale of 10000: 1.0 m reads as 10000 and
// 0.03 m as 300.
std::vector<int32_t> ReadRoughGrid(const std::string& path, int32_t& nx, int32_t& ny) {
  CGridData g;
  std::vector<int32_t> out;
  EXPECT_TRUE(g.OpenGrid(path, "GTR", CDAFile::modeRead)) << path;
  EXPECT_EQ(g.GetTypeCode(), "GTR1");
  EXPECT_EQ(g.Header().valueScale, 10000);
  nx = g.GetNx(), ny = g.GetNy();
  // ReadRow fills this buffer and returns the number of values, so it must hold nx of them. The
  // values are 16-bit in the file and are widened on their way into the result.
  std::vector<int16_t> row(static_cast<size_t>(nx));
  for (int32_t j = 1; j <= ny; ++j) {
    EXPECT_EQ(g.ReadRow(j, row.data()), nx);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// Sets just the output file and title. The other fields keep their defaults, and some tests below
// rely on those for the region and the spacing.
CQvXformRoughValues RoughOutput(const std::string& out) {
  CQvXformRoughValues v;
  v.outputFile = out;
  v.title = "Rough";
  return v;
}

// A change line north through x = 510: 1.0 m west (its left), 0.03 m east.
std::string RoughLineMap() {
  // The line runs from -100 to 1100 north, past both edges of the 0 to 1000 region it is gridded
  // on, so each grid row meets it.
  return "+ Line\r\n         0.0         0.0         0.0         0.0\r\n"
         "         1.0         1.0         1.0         1.0\r\n         1.0         0.0\r\n"
         "     1.00000     0.03000           2\r\n       510.0      -100.0\r\n       510.0      1100.0\r\n";
}

TEST(XformRoughChecks, MessagesInOrder) {
  struct Case {
    int32_t code, kind, west, south, east, north, spacing;
    bool force;
    const char* message;
  };
  // With force set, each edge must itself be a multiple of the spacing. Without it just the two
  // distances count: 10 to 1000 is 990, which 50 does not divide. An empty message means that the
  // values are accepted.
  const Case cases[] = {
      {1341, 0, -50, 0, 1000, 1000, 50, true,
       "Map coordinates cannot be negative\nReturn to the previous page and transform the data"},
      {1341, 0, 1000, 0, 1000, 1000, 50, true, "East must be greater than West"},
      {1341, 0, 0, 500, 1000, 500, 50, true, "North must be greater than South"},
      {1341, 0, 10, 0, 1000, 1000, 50, true, "West must be a multiple of the grid spacing"},
      {1341, 0, 0, 0, 1010, 1000, 50, true, "East must be a multiple of the grid spacing"},
      {1550, 0, 0, 20, 1000, 1000, 50, true, "South must be a multiple of the grid spacing"},
      {1343, 1, 0, 0, 1000, 990, 50, true, "North must be a multiple of the grid spacing"},
      {1341, 0, 10, 0, 1000, 1000, 50, false,
       "The distance East-West must be a multiple of the grid spacing"},
      {1341, 0, 0, 10, 1000, 1000, 50, false,
       "The distance North-South must be a multiple of the grid spacing"},
      {1341, 1, 10, 0, 1000, 1000, 50, true, ""},  // contour output of a contour format
      {1301, 0, 0, 0, 1000, 1000, 50, true, ""},
  };
  for (const Case& c : cases) {
    CQvXformRoughValues v = RoughOutput("out.GTR");
    v.outputKind = c.kind, v.west = c.west, v.south = c.south, v.east = c.east, v.north = c.north;
    // The origin starts at 7 so that the 0 expected below must come from the check itself, for
    // refused values as well as accepted ones.
    v.spacing = c.spacing, v.force = c.force, v.originE = 7;
    EXPECT_EQ(CheckXformRough(v, c.code).message, c.message) << c.code << " " << c.message;
    EXPECT_EQ(v.originE, 0);
  }
  CQvXformRoughValues v;
  EXPECT_EQ(CheckXformRough(v, 1341).message, "Please select an output file");
  // With checkOnLeave off, the missing output file is no longer reported. The result tests false
  // when there is nothing to complain of, so false is the good outcome here and in the conversion
  // tests.
  v.checkOnLeave = false;
  EXPECT_FALSE(CheckXformRough(v, 1341));
}

TEST(XformRoughConvert, ChangeLineMapToGrid) {
  TempDir dir;
  plat::ScopedScriptedMessages messages;
  CQvXformInputs in;
  in.code = 1341;
  in.inputFile = dir.Write("line.map", RoughLineMap());
  CQvXformRoughValues v = RoughOutput(dir / "line.GTR");
  ASSERT_TRUE(XformRoughRegionInit(v, in));
  // Both points of the line have x = 510, so the region taken from the file has no width, and it
  // ends at the line's own 1100 north. That is why the test puts a full region in its place before
  // checking and converting.
  EXPECT_EQ(v.west, 510);
  EXPECT_EQ(v.north, 1100);
  EXPECT_EQ(v.spacing, 50);  // the spacing stays
  v.west = 0, v.south = 0, v.east = 1000, v.north = 1000;
  ASSERT_FALSE(CheckXformRough(v, in.code));
  ASSERT_TRUE(XformRoughConvert(v, in)) << ::testing::PrintToString(messages->Texts());
  int32_t nx = 0, ny = 0;
  const std::vector<int32_t> z = ReadRoughGrid(v.outputFile, nx, ny);
  // Points stand on both edges of the region: 1000 / 50 + 1 = 21.
  ASSERT_EQ(nx, 21);
  ASSERT_EQ(ny, 21);
  // Column i stands at x = 50 * i. Column 10, at 500, is still west of the line at 510 and has 1.0
  // m; column 11, at 550, has 0.03 m.
  for (int32_t j = 0; j < ny; ++j)
    for (int32_t i = 0; i < nx; ++i) EXPECT_EQ(z[static_cast<size_t>(j * nx + i)], i <= 10 ? 10000 : 300);
  EXPECT_TRUE(messages->Texts().empty());
}

// The west area has no seed: the last pass passes the east class only one column on, the
// rest keeps the missing value until the default roughness replaces it; a default of 1 m
// or more leaves the points that really hold 1 m alone.
TEST(XformRoughConvert, UnseededAreaTakesTheDefault) {
  TempDir dir;
  plat::ScopedScriptedMessages messages;
  CQvXformInputs in;
  in.code = 1343;
  // The single seed at 800, 100 is east of the line at 510, and the last line of the file gives
  // its class 1 a roughness of 1.0 m.
  in.inputFile = dir.Write("seeds.rbs", "Seeds\n0 2\n510 -100\n510 1100\n0 0\n1 1 800 100\n-1\n1 1.0\n");
  // Both passes write the same output file, so the second grid replaces the first.
  for (float def : {0.04f, 1.5f}) {
    CQvXformRoughValues v = RoughOutput(dir / "seeds.GTR");
    v.defaultRoughness = def;
    ASSERT_TRUE(XformRoughConvert(v, in)) << ::testing::PrintToString(messages->Texts());
    int32_t nx = 0, ny = 0;
    const std::vector<int32_t> z = ReadRoughGrid(v.outputFile, nx, ny);
    ASSERT_EQ(z.size(), 441u);
    // 0.04 m is stored as 400 and 1.5 m as 15000. The region was left at its defaults, which give
    // 21 by 21 points, the 441 values checked above.
    const int32_t d = def < 1 ? 400 : 15000;
    for (int32_t j = 0; j < ny; ++j)
      for (int32_t i = 0; i < nx; ++i)
        EXPECT_EQ(z[static_cast<size_t>(j * nx + i)], i >= 9 ? 10000 : d) << def << " " << i << "," << j;
  }
}

// An ArcInfo roughness grid of 1.0 m cells with a NODATA block, default 1.5 m.
TEST(XformRoughConvert, ArcInfoGridWithNoDataBlock) {
  TempDir dir;
  plat::ScopedScriptedMessages messages;
  std::ostringstream s;
  s << "ncols 11\nnrows 11\nxllcenter 0\nyllcenter 0\ncellsize 50\nNODATA_value -9999\n";
  for (int r = 0; r < 11; ++r) {
    // The text file lists its rows from north to south while j counts from the south, so file row
    // 0 is j = 10.
    const int j = 10 - r;
    // The block covers columns 2 to 4 but rows 6 to 8, so a grid read upside down or with its axes
    // swapped would put it elsewhere and fail.
    for (int i = 0; i < 11; ++i) s << (i >= 2 && i <= 4 && j >= 6 && j <= 8 ? "-9999" : "1.0") << (i < 10 ? " " : "\n");
  }
  CQvXformInputs in;
  in.code = 1550;
  in.inputFile = dir.Write("rough.asc", s.str());
  CQvXformRoughValues v = RoughOutput(dir / "rough.GTR");
  ASSERT_TRUE(XformRoughRegionInit(v, in)) << ::testing::PrintToString(messages->Texts());
  // The region runs from the first point to the last, so 11 columns span ten steps: 10 * 50 = 500,
  // not 550.
  EXPECT_EQ(v.east, 500);
  EXPECT_EQ(v.spacing, 50);
  // The default differs from the 1.0 m of the other cells, so the filled block can be told apart
  // from them.
  v.defaultRoughness = 1.5f;
  ASSERT_TRUE(XformRoughConvert(v, in)) << ::testing::PrintToString(messages->Texts());
  int32_t nx = 0, ny = 0;
  const std::vector<int32_t> z = ReadRoughGrid(v.outputFile, nx, ny);
  ASSERT_EQ(nx, 11);
  for (int32_t j = 0; j < ny; ++j)
    for (int32_t i = 0; i < nx; ++i) {
      const bool block = i >= 2 && i <= 4 && j >= 6 && j <= 8;
      EXPECT_EQ(z[static_cast<size_t>(j * nx + i)], block ? 15000 : 10000) << i << "," << j;
    }
}

TEST(XformRoughConvert, ContourOutputOfAMapAsksFirst) {
  TempDir dir;
  CQvXformInputs in;
  in.code = 1341;
  in.inputFile = dir.Write("line.map", RoughLineMap());
  CQvXformRoughValues v = RoughOutput(dir / "line.CTR");
  v.outputKind = 1;
  {
    plat::ScopedScriptedMessages messages;
    // The answer must be queued before the conversion runs, because the question comes up inside
    // that call.
    messages->QueueAnswer(plat::IdNo);
    EXPECT_FALSE(XformRoughConvert(v, in));
    ASSERT_EQ(messages->Texts().size(), 1u);
    // A find that may only match at position 0 compares just the start of the message and leaves
    // the rest of its wording free.
    EXPECT_EQ(messages->Texts()[0].rfind("Conversion of this file type to a Quorvane contour file\n", 0), 0u);
  }
  EXPECT_FALSE(std::filesystem::exists(v.outputFile));
  plat::ScopedScriptedMessages yes;
  yes->QueueAnswer(plat::IdYes);
  EXPECT_TRUE(XformRoughConvert(v, in));
  CMapConData back;
  ASSERT_GE(back.ReadFile(v.outputFile, 1201, false, 0, 0), 1);
  EXPECT_EQ(back.m_strTitle, "Rough");
  // No region was set in this test, so the 1000 comes from the default values and not from the
  // line's own extent.
  EXPECT_EQ(back.m_nEast, 1000);
}

TEST(XformRoughConvert, UnreadableInputShowsItsError) {
  TempDir dir;
  plat::ScopedScriptedMessages messages;
  CQvXformInputs in;
  in.code = 1341;
  in.inputFile = dir / "missing.map";
  // The output file exists beforehand, so its unchanged text shows that the failed conversion did
  // not touch it.
  const std::string out = dir.Write("keep.GTR", "earlier");
  CQvXformRoughValues v = RoughOutput(out);
  EXPECT_FALSE(XformRoughConvert(v, in));
  // This has to stop the test when it fails, as back() on an empty list is undefined.
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_NE(messages->Texts().back().find("CQvXformRoughPage::ConvertData()"), std::string::npos);
  EXPECT_EQ(qvtest::ReadAll(out), "earlier");
  in.code = 1401;
  EXPECT_FALSE(XformRoughConvert(v, in));
  EXPECT_EQ(messages->Texts().back(), "The input format is not yet supported");
}

}  // namespace
