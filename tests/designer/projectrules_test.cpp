/*
 * Checks the rules behind a project's folders, file prefixes, site region, map edges and time zone
 * by calling each function directly with fixed values. Rules with many edge cases run over tables,
 * and most of those loops stream the input into the check so that a failure names its row.
 * Spacings pass through SpacingCentimetres before cells are counted, so the count works on whole
 * centimetres instead of fractional metres.
 */
#include "designer/projectrules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A whole run of trailing separators goes, slash or backslash, but a root keeps one, since without
// it the path would no longer name the root.
TEST(FolderRulesTest, TrailingSeparatorsGoExceptARootsOwn) {
  struct Case {
    const char* in;
    const char* out;
  } const cases[] = {
      {"/", "/"},        {"C:\\", "C:\\"},     {"C:\\\\", "C:\\"},
      {"/a/b/", "/a/b"}, {"/a/b\\\\", "/a/b"}, {"D:\\Data\\", "D:\\Data"},
      {"//", "/"},       {"rel/", "rel"},      {"", ""},
      {"/a", "/a"},
  };
  for (const Case& c : cases) EXPECT_EQ(TrimFolderSeparators(c.in), c.out) << c.in;
  // A folder longer than any fixed field is kept whole.
  const std::string deep = "/" + std::string(299, 'd');
  EXPECT_EQ(TrimFolderSeparators(deep + "/"), deep);
}

TEST(FolderRulesTest, SubFoldersOfTheProjectDataFolder) {
  struct Case {
    const char* in;
    const char* out;
  } const cases[] = {
      {"", ""},           // empty stays empty
      {"/x", "/data/x"},  // a name after the only separator moves
      {"/srv/maps/Heights", "/data/Heights"},
      {"/srv/maps/Heights/", "/data/Heights"},
      {"C:\\Quorvane\\Rough", "/data/Rough"},
      {"Heights", "/data"},  // no separator
      {"/", "/data"},        // roots have no name
      {"C:\\", "/data"},
  };
  // Only the last name of the path survives, and a trailing separator does not hide it. A bare
  // name without any separator is dropped, so the result is the data folder itself.
  for (const Case& c : cases) EXPECT_EQ(MoveBelowDataFolder(c.in, "/data"), c.out) << c.in;
}

TEST(FilePrefixTest, DefaultsClearingAndBoxes) {
  EXPECT_EQ(DefaultFilePrefix(), "*LMRSYOFWZVK3TD*");
  EXPECT_EQ(ClearedFilePrefix(), std::string(16, '*'));
  const std::string p = DefaultFilePrefix();
  std::array<std::string, kPrefixKinds> boxes;
  // Boxes count from 1 because position 0 of the prefix holds the leading asterisk; box 1
  // therefore reads the L.
  for (int i = 0; i < kPrefixKinds; ++i) boxes[static_cast<size_t>(i)] = PrefixBoxText(p, i + 1);
  EXPECT_EQ(boxes[0], "L");
  EXPECT_EQ(boxes[1], "M");  // the hidden feature position still travels
  EXPECT_EQ(BuildFilePrefix(boxes), p);
  // Lower case is stored upper-cased, an empty box as "*".
  boxes[0] = "q";
  boxes[2] = "";
  // Only the first character of a box is used: "dx" gives D at position 14, where D already stood.
  boxes[13] = "dx";
  EXPECT_EQ(BuildFilePrefix(boxes), "*QM*SYOFWZVK3TD*");
  // A position past the end of a short prefix reads as cleared.
  EXPECT_EQ(PrefixBoxText("*AB", 5), "*");
}

// Field 0 means accepted, 1 points at the east-west pair and 2 at the north-south pair. The order
// shows where a row breaks two rules: -1 to 2000 at 50 m is 2001 m wide, no multiple of the
// spacing, yet the negative location is what gets reported.
TEST(SiteRegionRulesTest, ExtentChecksInOrder) {
  struct Case {
    int32_t w, s, e, n, ox, oy;
    bool rel;
    double spacing;
    int field;
    const char* text;
  } const cases[] = {
      {0, 0, 6010, 2000, 0, 0, false, 25, 1,
       "The distance East-West must be a multiple of the grid spacing"},
      {0, 0, 6050, 2000, 0, 0, false, 25, 0, ""},
      {0, 0, 1000, 1000, 0, 0, false, 12.5, 0, ""},
      {0, 0, 2000, 2010, 0, 0, false, 25, 2,
       "The distance North-South must be a multiple of the grid spacing"},
      {-1, 0, 2000, 2000, 0, 0, false, 50, 1, "Absolute location cannot be less than 0"},
      {-1000, 0, 2000, 2000, 400000, 0, true, 50, 0, ""},  // relative: 399000 absolute
      {2000, 0, 2000, 2000, 0, 0, false, 50, 1, "East must be greater than West"},
      {0, -5, 2000, 2000, 0, 0, false, 50, 2, "Absolute location cannot be less than 0"},
      {0, 3000, 2000, 2000, 0, 0, false, 50, 2, "North must be greater than South"},
      // A spacing brought to hundredths first: 12.504 is 12.50.
      {0, 0, 1000, 1000, 0, 0, false, 12.504, 0, ""},
  };
  for (const Case& c : cases) {
    RegionRefusal r = CheckRegionExtents(c.w, c.s, c.e, c.n, c.ox, c.oy, c.rel, c.spacing);
    EXPECT_EQ(r.field, c.field) << c.w << " " << c.e << " " << c.spacing;
    EXPECT_EQ(r.text, c.text);
  }
}

TEST(SiteRegionRulesTest, SpacingsAndGridSizeWarnings) {
  // Below, halves round up, so 1250 cm gives 13 m, and the result is at least 1: 40 cm would
  // otherwise round to a spacing of 0.
  EXPECT_EQ(SpacingCentimetres(0.4), 40);
  EXPECT_EQ(WholeMetreSpacing(40), 1);
  EXPECT_EQ(WholeMetreSpacing(50), 1);
  EXPECT_EQ(WholeMetreSpacing(150), 2);
  EXPECT_EQ(WholeMetreSpacing(1250), 13);

  // The warning is put together from parts: this one depends on the cell count, the next on the
  // spacing alone, and the closing sentence follows whenever either applies.
  const std::string large =
      "WARNING!\n\nThe combination of region size and grid spacing will result in a large "
      "data set.\n\n";
  const std::string small =
      "A grid spacing of much less than 50m is usually not required in the Designer.\n\n";
  const std::string slow = "It may result in slow contour drawing.";
  struct Case {
    WholeRegion region;
    double spacing;
    int64_t cells;
    std::string text;
  } const cases[] = {
      {{0, 0, 20000, 20000}, 5.0, 16000000, large + small + slow},
      {{0, 0, 20000, 20000}, 50.0, 160000, ""},
      {{0, 0, 2000, 2000}, 10.0, 40000, "WARNING!\n\n" + small + slow},
      {{0, 0, 80000, 80000}, 20.0, 16000000, large + slow},
      // 65536 m square at 1 m: 2^32 cells, which a 32-bit count would see as none.
      {{0, 0, 65536, 65536}, 1.0, 4294967296LL, large + small + slow},
  };
  for (const Case& c : cases) {
    // For 20000 m at 5 m this is 4000 by 4000 cells.
    EXPECT_EQ(GridCellCount(c.region, SpacingCentimetres(c.spacing)), c.cells);
    EXPECT_EQ(GridSizeWarning(c.region, c.spacing), c.text) << c.spacing;
  }
  // A zero spacing must give no cells instead of a division by zero.
  EXPECT_EQ(GridCellCount({0, 0, 100, 100}, 0), 0);
}

TEST(SiteRegionRulesTest, MapExtentsRoundOutwardToHundreds) {
  struct Case {
    double w, s, e, n;
    WholeRegion metres, centimetres;
  } const cases[] = {
      // An edge on a whole kilometre stays.
      {400049.6,
       6100049.4,
       401150.2,
       6102000.0,
       {400000, 6100000, 401200, 6102000},
       {400000, 6100000, 401200, 6102000}},
      // 0.5 m below a hundred: whole metres round up to it, centimetres do not.
      {199.5, 99.99, 300.4, 400.004, {200, 100, 300, 400}, {100, 0, 400, 400}},
      {0, 0, 1000, 500, {0, 0, 1000, 500}, {0, 0, 1000, 500}},
  };
  for (const Case& c : cases) {
    // The two functions differ in what they round to first. An east edge of 300.4 becomes 300 in
    // whole metres and stays there, but 30040 cm lies past 300 m and goes out to 400. The north
    // edge 400.004 is 400 either way, as 4 mm vanish in both.
    WholeRegion m = RoundOutwardFromMetres(c.w, c.s, c.e, c.n);
    WholeRegion cm = RoundOutwardFromCentimetres(c.w, c.s, c.e, c.n);
    EXPECT_EQ(std::vector<int32_t>({m.west, m.south, m.east, m.north}),
              std::vector<int32_t>({c.metres.west, c.metres.south, c.metres.east, c.metres.north}));
    EXPECT_EQ(std::vector<int32_t>({cm.west, cm.south, cm.east, cm.north}),
              std::vector<int32_t>({c.centimetres.west, c.centimetres.south, c.centimetres.east,
                                    c.centimetres.north}));
  }
  EXPECT_EQ(FirstKilometreNotBelow(400000), 400000);
  EXPECT_EQ(FirstKilometreNotBelow(400100), 401000);
  EXPECT_EQ(FirstKilometreNotBelow(0), 0);
  EXPECT_EQ(FirstKilometreNotBelow(-500), 0);
}

// Regions overlap only if they share area, so a common edge does not count, and ranges must meet
// on both axes: the last refused region crosses the site's west edge but lies wholly north of it.
TEST(SiteRegionRulesTest, OverlapAndItsText) {
  const WholeRegion site{0, 0, 2000, 2000};
  EXPECT_TRUE(RegionsOverlap(site, {1999, 1999, 5000, 5000}));
  EXPECT_FALSE(RegionsOverlap(site, {2000, 0, 5000, 2000}));  // touching in the east
  EXPECT_FALSE(RegionsOverlap(site, {0, -100, 2000, 0}));     // touching in the south
  EXPECT_FALSE(RegionsOverlap(site, {-10, 3000, 10, 4000}));
  EXPECT_EQ(RegionEdgesText({1, 2, 3, 4}),
            "West  =       1,    East  =       3\nSouth =       2,    North =       4");
}

TEST(MapEdgeRulesTest, CornerPixelCentres) {
  // The arguments run west, east, south, north, then pixel columns and rows, unlike the west,
  // south, east, north order of a region. Each centre lies half a pixel inside its edge, here 0.5
  // m.
  WorldCorners c = CornerPixelCentres(0, 1000, 0, 500, 1000, 500);
  EXPECT_DOUBLE_EQ(c.left, 0.5);
  EXPECT_DOUBLE_EQ(c.top, 499.5);
  EXPECT_DOUBLE_EQ(c.right, 999.5);
  EXPECT_DOUBLE_EQ(c.bottom, 0.5);
  // Thirds of a metre round to the millimetre.
  c = CornerPixelCentres(0, 1, 0, 1, 3, 3);
  EXPECT_DOUBLE_EQ(c.left, 0.167);
  EXPECT_DOUBLE_EQ(c.right, 0.833);
  // No pixels: a half pixel of one metre.
  c = CornerPixelCentres(10, 20, 30, 40, 0, 0);
  EXPECT_DOUBLE_EQ(c.left, 11);
  EXPECT_DOUBLE_EQ(c.top, 39);
}

// A zone spans 15 degrees centred on its meridian, so the change falls between 7 and 8 degrees,
// and western longitudes mirror eastern ones.
TEST(LocationRulesTest, ImpliedTimeZone) {
  EXPECT_EQ(ImpliedTimeZone(7), 0);
  EXPECT_EQ(ImpliedTimeZone(8), 1);
  EXPECT_EQ(ImpliedTimeZone(-8), -1);
  EXPECT_EQ(ImpliedTimeZone(180), 12);
}

}  // namespace
