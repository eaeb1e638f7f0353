// Contours, suite grids and outside grids into a grid over a map region.
#include "terrain/inputs/contours/qvmap.h"

#include "platform/messagebox.h"
#include "platform/privatetemp.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/inputs/contourfixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qvtest::ReadGridValues;

// Grids the files into a new grid and gives its values (empty on failure).
std::vector<int32_t> Grid(const qvtest::TempDir& dir, const CMapRegion& region, int32_t kind,
                          int32_t format, const std::vector<std::string>& files, unsigned threads,
                          bool linear = false, int32_t override = 0, int32_t defaultValue = 0,
                          const std::string& name = "out.grd") {
  CQVMap map;
  map.SetThreads(threads);
  map.SetLinear(linear);
  // Scale and divisor are both 1, so the height tests can compare the values read back with metres
  // directly.
  EXPECT_TRUE(map.CreateOutputGrid(region, dir / name, "Test", kind, 1, 1, defaultValue));
  // An override of 0 leaves the contour type alone; the roughness tests pass 3. It has to be set
  // before Fill runs.
  if (override) map.SetContourTypeOverride(override);
  // A failed Fill raises no test failure here, so callers must check the size or compare with
  // expected values.
  if (!map.Fill(format, files)) return {};
  EXPECT_TRUE(map.CloseGrid(true));
  return ReadGridValues(dir / name);
}

TEST(QVMap, ProgressStep) {
  // Up to 1000 lines the steps match one per 250 lines, rounded up: 250 gives 1, 251 gives 2, 1000
  // gives 4. Beyond that the growth is not linear: 4000 gives 10, not 16.
  const std::pair<int32_t, int32_t> cases[] = {{100, 1}, {250, 1}, {251, 2}, {1000, 4},
                                               {4000, 10}, {8000, 30}, {20000, 120}};
  for (auto [lines, step] : cases) EXPECT_EQ(CQVMap::ProgressStep(lines), step) << lines;
}

TEST(QVMap, OutputGridKinds) {
  qvtest::TempDir dir;
  // Nodes lie on both borders: 200 / 50 + 1 = 5 columns and 100 / 50 + 1 = 3 rows, hence the 15
  // values below.
  CMapRegion region = qvtest::Region(1000, 2000, 1200, 2100, 50);
  struct Case {
    int32_t kind, scale, divisor;
    const char* type;
    int valueSize;
    double x0;
  };
  // For heights a divisor of 100 is carried into the header, so west 1000 becomes x0 = 100000,
  // while scale 10 widens the values to 4 bytes and leaves x0 alone. Kind 2 keeps x0 at 1000
  // despite the same divisor.
  const Case cases[] = {
      {1, 1, 100, "GTH2", 2, 100000}, {1, 10, 1, "GTH2", 4, 1000}, {1, 1, 1, "GTH1", 2, 1000},
      {2, 1, 100, "GTR1", 2, 1000},
  };
  for (const Case& c : cases) {
    CQVMap map;
    ASSERT_TRUE(map.CreateOutputGrid(region, dir / "k.grd", "T", c.kind, c.scale, c.divisor, 12));
    EXPECT_TRUE(map.CloseGrid(true));
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(dir / "k.grd", "", CDAFile::modeRead));
    EXPECT_EQ(g.GetTypeCode(), c.type);
    EXPECT_EQ(g.GetValueSize(), c.valueSize);
    EXPECT_EQ(g.Header().x0, c.x0) << c.type;
    EXPECT_EQ(g.GetNx(), 5);
    EXPECT_EQ(g.GetNy(), 3);
    if (c.kind == 2) EXPECT_EQ(g.Header().valueScale, 10000);
    g.CloseGrid();
    // No Fill has run, so the nodes still hold the default. It reads back as 12 even with scale
    // 10, so it is given in stored units.
    EXPECT_EQ(ReadGridValues(dir / "k.grd"), std::vector<int32_t>(15, 12));
  }
}

TEST(QVMap, RefusedFills) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CMapRegion region = qvtest::Region(0, 0, 100, 100, 50);
  CQVMap map;
  const std::vector<std::string> none;
  EXPECT_FALSE(map.Fill(1201, none));  // nothing created
  // This refusal is silent, which also lets the next check expect exactly one message.
  EXPECT_TRUE(messages->Texts().empty());
  ASSERT_TRUE(map.CreateOutputGrid(region, dir / "r.grd", "T", 1, 1, 1, 0));
  EXPECT_FALSE(map.Fill(1100, none));
  EXPECT_EQ(map.GetErrorNumber(), 15011);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Fill: invalid file type\n"});
  EXPECT_FALSE(map.Fill(1201, {dir / "missing.cth"}));
  EXPECT_NE(map.GetErrorNumber(), 0);
}

TEST(QVMap, HillContoursGiveTheHill) {
  qvtest::TempDir dir;
  const std::string file = qvtest::WriteHillContours(dir / "hill.cth");
  CMapRegion region = qvtest::Region(0, 0, 1000, 1000, 25);
  for (bool linear : {false, true}) {
    const auto v = Grid(dir, region, 1, 1201, {file}, 0, linear);
    ASSERT_EQ(v.size(), 41u * 41u);
    int inside = 0, close = 0;
    double worst = 0;
    for (int j = 0; j < 41; ++j) {
      for (int i = 0; i < 41; ++i) {
        const double h = qvtest::HillHeight(25.0 * i, 25.0 * j);
        // Nodes where the hill is under 5 m count towards neither bound.
        if (h < 5) continue;
        ++inside;
        const double d = std::fabs(v[static_cast<size_t>(j) * 41 + i] - h);
        if (d <= 2.5) ++close;
        worst = std::max(worst, d);
      }
    }
    EXPECT_GE(close, inside * 95 / 100) << linear;
    EXPECT_LE(worst, 5.0) << linear;
    EXPECT_GE(v[20 * 41 + 20], 95) << linear;  // the top, through the crest points
  }
}

TEST(QVMap, NoContoursGiveTheDefaultEverywhere) {
  qvtest::TempDir dir;
  // One contour far outside the clip window: the set read is empty.
  const std::string file = qvtest::WriteHillContours(dir / "far.cth", 5, 0, 90000, 90000);
  CMapRegion region = qvtest::Region(0, 0, 500, 500, 50);
  // Fill must succeed on an empty set, since a failure would give an empty vector instead of 11 x
  // 11 = 121 defaults.
  EXPECT_EQ(Grid(dir, region, 1, 1201, {file}, 0, false, 0, 37), std::vector<int32_t>(121, 37));
}

TEST(QVMap, RoughnessRegions) {
  qvtest::TempDir dir;
  const std::string file = qvtest::WriteRoughnessRegions(
      dir / "rough.ctr", {{0, 0, 200, 200, 0.4}, {100, 100, 300, 300, 3.5}}, 0.03);
  CMapRegion region = qvtest::Region(0, 0, 400, 400, 50);
  // Stored roughness is in units of 0.0001 m, so 0.4 m reads 4000. The default passed here is 0,
  // so the 300 found outside the regions comes from the contour file's own 0.03 m.
  const auto v = Grid(dir, region, 2, 1201, {file}, 0, false, 3);
  ASSERT_EQ(v.size(), 81u);
  EXPECT_EQ(v[0], 4000);                // south-west corner, in the first region
  // Node (150, 150) lies in both squares and takes the second one's value.
  EXPECT_EQ(v[3 * 9 + 3], 32000);       // 3.5 m capped at 3.2 m
  EXPECT_EQ(v[8 * 9 + 8], 300);         // the default 0.03 m
  // Node (250, 50) is inside the squares' joint extent but in neither square.
  EXPECT_EQ(v[1 * 9 + 5], 300);
}

TEST(QVMap, AllCoresGiveTheOneCoreGrid) {
  qvtest::TempDir dir;
  const std::string hill = qvtest::WriteHillContours(dir / "hill.cth", 2.5, 0, 430, 610);
  const std::string rough = qvtest::WriteRoughnessRegions(
      dir / "rough.ctr", {{33, 47, 611, 402, 0.4}, {250.5, 300.25, 800, 900, 0.0002}}, 0.03);
  CMapRegion region = qvtest::Region(0, 0, 990, 870, 10);
  for (bool linear : {false, true}) {
    const auto one = Grid(dir, region, 1, 1201, {hill}, 1, linear);
    // Two failed fills would both be empty and compare equal, so the reference must hold values.
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(Grid(dir, region, 1, 1201, {hill}, 0, linear), one) << linear;
  }
  const auto one = Grid(dir, region, 2, 1201, {rough}, 1, false, 3);
  ASSERT_FALSE(one.empty());
  EXPECT_EQ(Grid(dir, region, 2, 1201, {rough}, 0, false, 3), one);
}

// The fill's grid file opened read-only in place of a created one.
class ReadOnlyMap : public CQVMap {
 public:
  // Creates and closes a real grid, reopens it read-only, then sets by hand the state a fill works
  // from. The map keeps a pointer to the region, so the region must outlive it.
  bool Adopt(const std::string& path, const CMapRegion& region) {
    if (!CreateOutputGrid(region, path, "T", 1, 1, 1, 0) || !CloseGrid(true)) return false;
    if (!OpenGrid(path, "GTH", CDAFile::modeRead)) return false;
    m_bCreated = true;
    m_nBuildType = 1;
    m_pRegion = &region;
    m_nNx = region.GetNumX();
    m_nNy = region.GetNumY();
    m_Eastings.assign(static_cast<size_t>(m_nNx), 0);
    m_Northings.assign(static_cast<size_t>(m_nNy), 0);
    for (int32_t i = 0; i < m_nNx; ++i) m_Eastings[static_cast<size_t>(i)] = region.GetXMin() + i * region.GetSpacing();
    for (int32_t j = 0; j < m_nNy; ++j) m_Northings[static_cast<size_t>(j)] = region.GetYMin() + j * region.GetSpacing();
    return true;
  }
};

TEST(QVMap, ContourFillOntoAReadOnlyGridFails) {
  qvtest::TempDir dir;
  const std::string file = qvtest::WriteHillContours(dir / "hill.cth");
  CMapRegion region = qvtest::Region(0, 0, 1000, 1000, 100);
  ReadOnlyMap map;
  ASSERT_TRUE(map.Adopt(dir / "ro.grd", region));
  EXPECT_FALSE(map.Fill(1201, {file}));
  // The exact number matters, because a Fill that stopped for some other reason would also return
  // false.
  EXPECT_EQ(map.GetErrorNumber(), 15103);
}

TEST(QVMap, SuiteAndOutsideGridsLeaveNoTemporaryFiles) {
  qvtest::TempDir dir;
  // An ArcInfo ASCII grid of 3 x 3 heights at 100 m, and the same as a suite grid.
  const std::string asc = dir.Write("h.asc",
                                    "ncols 3\nnrows 3\nxllcenter 0\nyllcenter 0\ncellsize 100\n"
                                    "NODATA_value -9999\n30 40 50\n20 30 40\n10 20 30\n");
  CMapRegion region = qvtest::Region(0, 0, 200, 200, 100);
  fs::create_directory(dir / "ro");
  const fs::path here = fs::current_path();
  ::chmod((dir / "ro").c_str(), 0555);
  // The fill runs inside a folder without write permission, so scratch files cannot be created
  // there by an ordinary user. Root ignores the mode, and then the emptiness check further down
  // catches any left behind.
  fs::current_path(dir / "ro");
  std::vector<int32_t> fromAsc;
  {
    plat::ScopedScriptedMessages messages;
    fromAsc = Grid(dir, region, 1, 1150, {asc}, 0);
  }
  // Folder and mode are restored before the first ASSERT, which would otherwise return early and
  // leave later tests in an unwritable directory.
  fs::current_path(here);
  ::chmod((dir / "ro").c_str(), 0755);
  ASSERT_EQ(fromAsc.size(), 9u);
  // ASCII grid rows run north to south but values are read south row first, so index 0 is the 10
  // that starts the last text row and index 8 the 50 that ends the first.
  EXPECT_EQ(fromAsc[0], 10);
  EXPECT_EQ(fromAsc[8], 50);
  EXPECT_TRUE(fs::is_empty(dir / "ro"));
  const std::string temp = plat::PrivateTempFolder();
  ASSERT_FALSE(temp.empty());
  EXPECT_TRUE(fs::is_empty(temp));
  // The grid just made, merged as a suite grid into a new one.
  EXPECT_EQ(Grid(dir, region, 1, 1101, {dir / "out.grd"}, 0, false, 0, 0, "again.grd"), fromAsc);
}

}  // namespace
