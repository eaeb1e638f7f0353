/*
 * Checks how a block of turbines is laid out in rows inside a map region. A test sets the entry
 * fields of CBlockOfTurbines and calls Check, which either names a message and the field at fault
 * or works out the size, centre, end points and corners. GetTurbinePosition then gives places from
 * those results, so Check has to come first. The mode decides which fields are entered and which
 * are derived, and pattern 1 shifts the even rows by half a spacing. A further test holds the
 * dialog's results against CTurbineBlock, which works in view units and must survive a change of
 * scale.
 */
#include "designer/layout/blockofturbines.h"

#include "designer/layout/rectrot.h"
#include "foundation/geometry/mapregion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kOutsideRegion = "Location is outside site map region";
constexpr const char* kBlockOutside = "Specification will place turbines outside the map region.";

class BlockTest : public ::testing::Test {
 protected:
  // The region is 4000 m by 6000 m, so the limits of half its extent are 2000 m east-west and 3000
  // m north-south.
  BlockTest() { region.SetRegion(10000, 20000, 14000, 26000); }  // centre (12000, 23000)
  // Lists the places row by row, so row r, turbine t is found at (r - 1) x turbines per row + t -
  // 1. With four per row, index 4 is the first turbine of row 2.
  std::vector<std::pair<int32_t, int32_t>> Positions(const CBlockOfTurbines& b) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t r = 1; r <= b.m_nRows; ++r)
      for (int32_t t = 1; t <= b.m_nPerRow; ++t) {
        int32_t e = 0, n = 0;
        b.GetTurbinePosition(r, t, e, n);
        out.emplace_back(e, n);
      }
    return out;
  }
  CMapRegion region;
};

TEST_F(BlockTest, DefaultsComeFromTheRegion) {
  CBlockOfTurbines b(&region);
  // A quarter of the width in from the west edge, 10000 + 1000. The northings lie a quarter of the
  // height in from the south and north edges, 1500 m each.
  EXPECT_EQ(b.m_nStartE, 11000);
  EXPECT_EQ(b.m_nEndE, 11000);
  EXPECT_EQ(b.m_nStartN, 21500);
  EXPECT_EQ(b.m_nEndN, 24500);
  EXPECT_EQ(b.m_nRowSpacing, 200);
  EXPECT_EQ(b.m_nTurbineSpacing, 200);
  EXPECT_EQ(b.m_nRows, 1);
  EXPECT_EQ(b.m_nPerRow, 1);
}

TEST_F(BlockTest, ModeZeroWithOneTurbinePutsItAtCornerZeroOfANominalBlock) {
  CBlockOfTurbines b(&region);
  ASSERT_EQ(b.Check().message, nullptr);
  EXPECT_EQ(b.m_nRowSpacing, 200);
  // One turbine has no spacing to give the block a size, so both sides become 100 m. Centred on
  // (12000, 23000), that puts the corners 50 m out, and the turbine stands on the south-west one.
  EXPECT_EQ(b.m_nWidth, 100);
  EXPECT_EQ(b.m_nLength, 100);
  EXPECT_EQ(Positions(b), (std::vector<std::pair<int32_t, int32_t>>{{11950, 22950}}));
  EXPECT_EQ(b.m_rcBlock.left, 11950);
  EXPECT_EQ(b.m_rcBlock.right, 12050);
  EXPECT_EQ(b.m_rcBlock.bottom, 22950);
  EXPECT_EQ(b.m_rcBlock.top, 23050);
}

TEST_F(BlockTest, ModeZeroSpacingIsLimitedByHalfTheRegion) {
  CBlockOfTurbines b(&region);
  b.m_nPerRow = 31;  // half the north-south extent 3000 / 30 = 100
  ASSERT_EQ(b.Check().message, nullptr);
  // 31 turbines have 30 gaps, and at the default 200 m they would need 6000 m. The spacing drops
  // so that the row exactly fills 3000 m, from 21500 to 24500.
  EXPECT_EQ(b.m_nTurbineSpacing, 100);
  const auto p = Positions(b);
  EXPECT_EQ(p.front(), std::make_pair(11950, 21500));
  EXPECT_EQ(p.back(), std::make_pair(11950, 24500));
  // Assigning a new block restores the defaults, including the spacing that Check has just
  // lowered.
  b = CBlockOfTurbines(&region);
  b.m_nRows = 3;
  b.m_nPerRow = 4;
  b.m_nPattern = 1;
  ASSERT_EQ(b.Check().message, nullptr);
  // Three rows have two gaps of 200 m. Half of 400 and half of 700 taken off the centre give the
  // first turbine, (11800, 22650).
  EXPECT_EQ(b.m_nWidth, 400);
  EXPECT_EQ(b.m_nLength, 700);  // three spacings and a half
  const auto q = Positions(b);
  EXPECT_EQ(q[0], std::make_pair(11800, 22650));   // row 1 from the row start
  EXPECT_EQ(q[4], std::make_pair(12000, 22750));   // row 2 half a spacing on
  EXPECT_EQ(q[7], std::make_pair(12000, 23350));   // its last on the far edge
  EXPECT_EQ(q[11], std::make_pair(12200, 23250));  // row 3 stops half a spacing short
}

TEST_F(BlockTest, TriangularWithOneRowOrOneTurbineHasNoStagger) {
  for (auto [rows, per] : {std::pair{1, 4}, std::pair{4, 1}}) {
    CBlockOfTurbines b(&region);
    b.m_nMode = 1;
    b.m_nPattern = 1;
    b.m_nRows = rows;
    b.m_nPerRow = per;
    ASSERT_EQ(b.Check().message, nullptr);
    // Four in a line make three gaps of 200 m. A stagger would have added half a spacing and given
    // 700; the side without a gap takes the nominal 100.
    EXPECT_EQ(rows == 1 ? b.m_nLength : b.m_nWidth, 600);
    EXPECT_EQ(rows == 1 ? b.m_nWidth : b.m_nLength, 100);
  }
}

TEST_F(BlockTest, ModeOneTurnsTheBlockAboutTheRegionCentre) {
  CBlockOfTurbines b(&region);
  b.m_nMode = 1;
  b.m_nRows = 2;
  b.m_nPerRow = 3;
  b.m_nRowSpacing = 300;
  b.m_nTurbineSpacing = 250;
  b.m_fDirection = 90;  // rows running east, further rows to the south
  ASSERT_EQ(b.Check().message, nullptr);
  // One row gap of 300 m and two turbine gaps of 250 m. The first row therefore starts 250 m west
  // and 150 m north of the centre.
  EXPECT_EQ(b.m_nWidth, 300);
  EXPECT_EQ(b.m_nLength, 500);
  // Offsets are made whole by adding 0.5 and truncating toward zero, so the westward
  // offset of -250 (less a rounding residue of cos 90 degrees) becomes -249.
  EXPECT_EQ(b.m_nStartE, 12000 - 249);
  EXPECT_EQ(b.m_nStartN, 23000 + 150);
  EXPECT_EQ(b.m_nEndE, 12000 + 250);
  EXPECT_EQ(b.m_nEndN, 23000 + 150);
  const auto p = Positions(b);
  EXPECT_EQ(p[0], std::make_pair(11751, 23150));
  EXPECT_EQ(p[2], std::make_pair(12250, 23150));
  // Row 2 begins straight below the start of row 1, 300 m further south.
  EXPECT_EQ(p[3], std::make_pair(11751, 22850));
}

TEST_F(BlockTest, ModeTwoTakesTheDirectionAndLengthFromTheEndPoints) {
  CBlockOfTurbines b(&region);
  b.m_nMode = 2;
  b.m_nPattern = 1;
  b.m_nRows = 2;
  b.m_nPerRow = 3;
  b.m_nRowSpacing = 100;
  b.m_nStartE = 11000;
  b.m_nStartN = 22000;
  b.m_nEndE = 11000;
  b.m_nEndN = 22500;
  ASSERT_EQ(b.Check().message, nullptr);
  EXPECT_EQ(b.m_fDirection, 0.0f);
  EXPECT_EQ(b.m_nLength, 500);
  EXPECT_EQ(b.m_nCentreE, 11050);
  EXPECT_EQ(b.m_nCentreN, 22250);
  // The turbine spacing is not entered in this mode. A staggered row of three spans two and a half
  // spacings, so 500 m gives 200 m each, and the odd row ends at 22000 + 400.
  const auto p = Positions(b);
  EXPECT_EQ(p[0], std::make_pair(11000, 22000));
  EXPECT_EQ(p[2], std::make_pair(11000, 22400));  // odd row: short of the end by half
  EXPECT_EQ(p[5], std::make_pair(11100, 22500));  // even row: on the shifted end
  // The end now lies 100 m west of the start at the same northing. Directions run clockwise from
  // north, so due west must come out as 270 and not as -90.
  b.m_nStartE = 11100;
  b.m_nEndE = 11000;
  b.m_nEndN = 22000;  // due west
  ASSERT_EQ(b.Check().message, nullptr);
  EXPECT_FLOAT_EQ(b.m_fDirection, 270.0f);
}

TEST_F(BlockTest, ModeThreeStartsAtThePoint) {
  CBlockOfTurbines b(&region);
  b.m_nMode = 3;
  b.m_nRows = 2;
  b.m_nPerRow = 2;
  b.m_nRowSpacing = 200;
  b.m_nTurbineSpacing = 400;
  b.m_nStartE = 11000;
  b.m_nStartN = 22000;
  ASSERT_EQ(b.Check().message, nullptr);
  // With direction 0 the row runs north from the start, so one gap of 400 m gives the end point.
  // The centre is half a row gap east and half a row length north of the start.
  EXPECT_EQ(b.m_nEndE, 11000);
  EXPECT_EQ(b.m_nEndN, 22400);
  EXPECT_EQ(b.m_nCentreE, 11100);
  EXPECT_EQ(b.m_nCentreN, 22200);
  EXPECT_EQ(Positions(b).back(), std::make_pair(11200, 22400));
}

// One refused entry: setUp spoils a block that would otherwise pass, and message and field are
// what Check must report. The function pointer accepts the lambdas below because they capture
// nothing.
struct CheckCase {
  const char* name;
  void (*setUp)(CBlockOfTurbines&);
  const char* message;
  int32_t field;
};

TEST_F(BlockTest, ChecksRefuseInTheirOrderWithTheirFields) {
  const CheckCase cases[] = {
      {"no rows",
       [](CBlockOfTurbines& b) {
         // Both counts are wrong here, and the row count has to be the one reported, which fixes
         // the order of the two checks.
         b.m_nRows = 0;
         b.m_nPerRow = 0;
       },
       "Number of rows must be at least 1", CBlockOfTurbines::kRows},
      {"no turbines", [](CBlockOfTurbines& b) { b.m_nPerRow = 0; },
       "Number of turbines must be at least 1", CBlockOfTurbines::kPerRow},
      {"start west",
       [](CBlockOfTurbines& b) {
         b.m_nMode = 3;
         // One metre beyond the west edge; a start exactly on the edge is accepted in a later
         // test.
         b.m_nStartE = 9999;
       },
       kOutsideRegion, CBlockOfTurbines::kStartE},
      {"start north",
       [](CBlockOfTurbines& b) {
         b.m_nMode = 2;
         b.m_nStartN = 26001;
       },
       kOutsideRegion, CBlockOfTurbines::kStartN},
      {"end east",
       [](CBlockOfTurbines& b) {
         b.m_nMode = 2;
         b.m_nEndE = 14001;
       },
       kOutsideRegion, CBlockOfTurbines::kEndE},
      {"end south",
       [](CBlockOfTurbines& b) {
         b.m_nMode = 2;
         b.m_nEndN = 19999;
       },
       kOutsideRegion, CBlockOfTurbines::kEndN},
      {"same ends",
       [](CBlockOfTurbines& b) {
         b.m_nMode = 2;
         // The default start and end already share their easting, so equal northings make the two
         // points coincide.
         b.m_nEndN = b.m_nStartN;
       },
       "End points must be different", CBlockOfTurbines::kStartE},
      {"direction low",
       [](CBlockOfTurbines& b) {
         b.m_nMode = 1;
         // Directions from 0 to 360 are accepted with both ends included, so these cases lie just
         // outside the range.
         b.m_fDirection = -0.1f;
       },
       "Invalid direction", CBlockOfTurbines::kDirection},
      {"direction high",
       [](CBlockOfTurbines& b) {
         b.m_nMode = 3;
         b.m_fDirection = 360.1f;
       },
       "Invalid direction", CBlockOfTurbines::kDirection},
      {"turbine spacing",
       [](CBlockOfTurbines& b) {
         b.m_nMode = 1;
         b.m_nTurbineSpacing = 0;
       },
       "Spacing must be positive", CBlockOfTurbines::kTurbineSpacing},
      {"row spacing",
       [](CBlockOfTurbines& b) {
         b.m_nMode = 2;
         b.m_nRowSpacing = 0;
       },
       "Spacing must be positive", CBlockOfTurbines::kRowSpacing},
      {"too big",
       [](CBlockOfTurbines& b) {
         b.m_nMode = 1;
         // 29 gaps at the default 200 m make the block 5800 m wide in a region of 4000 m. The
         // fault is reported at the row count, as it is for the two overflow cases.
         b.m_nRows = 30;
       },
       kBlockOutside, CBlockOfTurbines::kRows},
      // 49,999 row spacings of 100 km do not fit in 32 bits: refused, never wrapped.
      {"overflow",
       [](CBlockOfTurbines& b) {
         b.m_nMode = 1;
         b.m_nRows = 50000;
         b.m_nRowSpacing = 100000;
       },
       kBlockOutside, CBlockOfTurbines::kRows},
      {"overflow along",
       [](CBlockOfTurbines& b) {
         b.m_nMode = 3;
         // The same size of product, this time along the row: 49,999 x 100,000 is about 5 x 10^9,
         // against a 32-bit limit of about 2.1 x 10^9.
         b.m_nPerRow = 50000;
         b.m_nTurbineSpacing = 100000;
       },
       kBlockOutside, CBlockOfTurbines::kRows},
  };
  for (const CheckCase& c : cases) {
    // A fresh block per case keeps one case's changes from reaching the next.
    CBlockOfTurbines b(&region);
    c.setUp(b);
    const auto f = b.Check();
    // A null message means that the block was accepted. The test stops here in that case, since
    // there is no text to compare.
    ASSERT_NE(f.message, nullptr) << c.name;
    EXPECT_STREQ(f.message, c.message) << c.name;
    EXPECT_EQ(f.field, c.field) << c.name;
  }
}

TEST_F(BlockTest, AcceptsEdgesDirection360AndEndsDifferingInOneCoordinate) {
  CBlockOfTurbines b(&region);
  b.m_nMode = 1;
  b.m_fDirection = 360;
  EXPECT_EQ(b.Check().message, nullptr);
  // A block whose corner lies on the west edge: 2 rows 100 m apart from the west edge.
  b = CBlockOfTurbines(&region);
  b.m_nMode = 3;
  b.m_nRows = 2;
  b.m_nPerRow = 2;
  b.m_nRowSpacing = 100;
  b.m_nTurbineSpacing = 100;
  b.m_nStartE = 10000;
  // The start is the region's south-west corner, so the block touches two edges at once and still
  // has to pass.
  b.m_nStartN = 20000;
  EXPECT_EQ(b.Check().message, nullptr);
  b = CBlockOfTurbines(&region);
  b.m_nMode = 2;
  b.m_nEndN = b.m_nStartN;
  b.m_nEndE = b.m_nStartE + 300;
  EXPECT_EQ(b.Check().message, nullptr);
}

TEST_F(BlockTest, EditedBlockKeepsItsGroundPositionsAcrossZoomAndAgreesWithTheDialog) {
  // Conversion between metres and view units depends on the scale, so it is set before the block
  // is placed.
  region.SetScale(10000);
  CBlockOfTurbines d(&region);
  d.m_nMode = 1;
  d.m_nRows = 3;
  d.m_nPerRow = 4;
  d.m_nRowSpacing = 300;
  d.m_nTurbineSpacing = 200;
  d.m_fDirection = 30;
  ASSERT_EQ(d.Check().message, nullptr);

  CRectRot rect;
  CTurbineBlock block;
  // The corners are those of the block before turning; the rotation is applied to the rectangle
  // afterwards.
  block.SetBlock(&region, rect, d.m_rcBlock.left, d.m_rcBlock.bottom, d.m_rcBlock.right,
                 d.m_rcBlock.top);
  block.m_nRows = d.m_nRows;
  block.m_nPerRow = d.m_nPerRow;
  // The factor is pi / 180, which turns the dialog's degrees into radians.
  rect.RotateTo(d.m_fDirection * 0.0174532925199433);
  // Stores the turned corners as map coordinates. These are what brings the block back after the
  // scale changes.
  block.LogicalToMap(rect);
  const double unit = region.GetMetresPerUnit();
  std::vector<std::pair<int32_t, int32_t>> first;
  for (int32_t r = 1; r <= 3; ++r)
    for (int32_t t = 1; t <= 4; ++t) {
      int32_t e = 0, n = 0, ex = 0, nx = 0;
      block.GetTurbinePosition(rect, r, t, e, n);
      d.GetTurbinePosition(r, t, ex, nx);
      // The block's corners are held in view units, so its places can differ from the dialog's
      // whole metres by rounding; the margin is two units and a metre.
      EXPECT_LE(std::abs(e - ex), 2 * unit + 1) << r << "," << t;
      EXPECT_LE(std::abs(n - nx), 2 * unit + 1) << r << "," << t;
      first.emplace_back(e, n);
    }
  // Zoom in: the map corners bring the block back onto the same ground.
  region.SetScale(5000);
  EXPECT_TRUE(block.IsScaleStale());
  // The order matters: the view rectangle is rebuilt from the map corners first. Going the other
  // way first would overwrite those corners using a rectangle that belongs to the old scale.
  block.MapToLogical(rect);
  block.LogicalToMap(rect);
  EXPECT_FALSE(block.IsScaleStale());
  size_t i = 0;
  for (int32_t r = 1; r <= 3; ++r)
    for (int32_t t = 1; t <= 4; ++t, ++i) {
      int32_t e = 0, n = 0;
      block.GetTurbinePosition(rect, r, t, e, n);
      // Compared with the block's own places before the zoom. The margin still uses the metres per
      // unit read at the first scale.
      EXPECT_LE(std::abs(e - first[i].first), unit + 1);
      EXPECT_LE(std::abs(n - first[i].second), unit + 1);
    }
}

TEST(BlockRowFractionTest, SquareAndTriangularRows) {
  // The arguments are pattern, turbines per row, row and turbine, and the result is the share of
  // the row length. A row of one turbine has no length to divide by, so the answer is 0 in either
  // pattern.
  EXPECT_EQ(BlockRowFraction(0, 1, 1, 1), 0.0);
  EXPECT_EQ(BlockRowFraction(1, 1, 2, 1), 0.0);
  EXPECT_DOUBLE_EQ(BlockRowFraction(0, 5, 2, 5), 1.0);
  EXPECT_DOUBLE_EQ(BlockRowFraction(1, 3, 1, 3), 2 / 2.5);
  EXPECT_DOUBLE_EQ(BlockRowFraction(1, 3, 2, 3), 1.0);
  // An even row starts half a spacing along a row of 2.5 spacings, which is 0.2, while its third
  // turbine reaches the full 1.0.
  EXPECT_DOUBLE_EQ(BlockRowFraction(1, 3, 2, 1), 0.5 / 2.5);
}

}  // namespace
