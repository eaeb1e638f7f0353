/*
 * Tests the grid of square blocks under which zones are filed, so that a point or a sight line has
 * to look at only a few of them. Hand-worked cases fix the block layout, the order of a line's
 * walk and the height rules. Random zones from fixed seeds then compare the index with a plain
 * scan over the whole zone list. SetBlocks comes before SetExcZoneBlocks, and both before the
 * queries.
 */
#include "zvi/excblock.h"

#include "platform/messagebox.h"
#include "radar/zonecrossing.h"
#include "terrain/contours/zonerules.h"
#include "tests/zvi/zonefixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

using zvitest::AddBox;

// The reference answer: the height rule applied to the whole list without an index, so a
// difference from GetZoneHeight points to the blocks.
double ScanHeight(const CMapConList& zones, double x, double y) {
  return qvzone::ZoneHeightAt(
      zones.GetCount(), [&](size_t i) { return zones.GetContour(i); }, x, y,
      qvzone::NegativeZone::PassOver);
}

// Whether the segment meets the closed rectangle (clipping in parametric form).
bool SegmentMeetsBox(double xa, double ya, double xb, double yb, const CMapContour& z) {
  // Each side narrows t0 to t1, the part of the segment still inside. From x = 0 to 10 against a
  // box from 2 to 4, the western side gives the entry -2 / -10 = 0.2 and the eastern side the exit
  // 4 / 10 = 0.4. Touching leaves t0 equal to t1 and counts as meeting.
  double t0 = 0, t1 = 1;
  const double dx = xb - xa, dy = yb - ya;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {xa - z.m_dMinEasting, z.m_dMaxEasting - xa, ya - z.m_dMinNorthing,
                       z.m_dMaxNorthing - ya};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this side has no crossing to divide for: it is either beyond the side
    // or not limited by it. A segment of no length becomes a point test this way.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

TEST(ExcBlockLayout, EdgesCountsAndKeptSize) {
  ExcBlock b;
  // 8000 / 500 + 1 gives 17 columns and 1000 / 500 + 1 gives 3 rows; the last column edge is then
  // 1000 + 17 * 500 = 9500.
  EXPECT_EQ(b.SetBlocks(500, 1000, 9000, 1000, 2000), 17 * 3);
  ASSERT_EQ(b.GetBlockColumns(), 17);
  EXPECT_DOUBLE_EQ(b.GetBlockX().front(), 1000.0);
  EXPECT_DOUBLE_EQ(b.GetBlockX().back(), 9500.0);
  b.Clear();
  // A size of 0 asks for the kept size: 500 after Clear, 250 once that has been set.
  b.SetBlocks(0, 0, 999, 0, 999);
  EXPECT_EQ(b.GetBlockSize(), 500);
  b.SetBlocks(250, 0, 999, 0, 999);
  b.SetBlocks(0, 0, 999, 0, 999);
  EXPECT_EQ(b.GetBlockSize(), 250);
}

TEST(ExcBlockLayout, HugeSquareEnlargesTheBlocks) {
  ExcBlock b;
  // One-metre blocks would number about 4e12, more than int32_t holds, so the size has to grow.
  // The lower bound checks that it does not grow far more than needed.
  const int32_t n = b.SetBlocks(1, -1000000, 1000000, -1000000, 1000000);
  EXPECT_LE(n, ExcBlock::kMaxBlocks);
  EXPECT_GT(n, ExcBlock::kMaxBlocks / 2);
  EXPECT_GT(b.GetBlockSize(), 1);
  EXPECT_GE(b.GetBlockX().back(), 1000000.0);
}

TEST(ExcBlockLayout, QueriesWithoutBlocksSayWhy) {
  plat::ScopedScriptedMessages msgs;
  ExcBlock b;
  ExcBlock::BlockList list{{1, 1}};
  EXPECT_EQ(b.GetBlock(1, 1), nullptr);
  EXPECT_EQ(b.GetZoneHeight(1, 1), -1.0);
  EXPECT_EQ(b.GetLineBlocks(0, 0, 10, 10, list), 0);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(msgs->Texts(),
            (std::vector<std::string>{"ExcBlock::SetExcZoneBlocks()\nBlocks have not been set",
                                      "ExcBlock::SetExcZoneBlocks()\nBlocks have not been set",
                                      "ExcBlock::SetExcZoneBlocks()\nm_dBlockX and/or m_dBlockX are NULL"}));
}

TEST(ExcBlockLines, WalksOfTheSimpleCases) {
  ExcBlock b;
  b.SetBlocks(100, 0, 999, 0, 999);  // 10 x 10
  using L = ExcBlock::BlockList;
  // Lists are compared in order: the vertical line runs from the north, yet its blocks come from
  // the south. The last line reaches x = 0 only at y = 4550, north of the square, and still lists
  // the whole western column, because positions outside count towards the border blocks.
  struct Case {
    double xa, ya, xb, yb;
    L want;
  } cases[] = {
      {110, 120, 190, 180, {{1, 1}}},                               // inside one block
      {250, 480, 250, 110, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},        // vertical, from the north
      {480, 650, 120, 650, {{1, 6}, {2, 6}, {3, 6}, {4, 6}}},        // horizontal, from the east
      {150, 150, 250, 250, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}},        // through the corner (200, 200)
      {-500, 50, 50, 5000, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}}},
  };
  for (const Case& c : cases) {
    L got;
    EXPECT_EQ(b.GetLineBlocks(c.xa, c.ya, c.xb, c.yb, got), static_cast<int32_t>(c.want.size()));
    EXPECT_EQ(got, c.want) << c.xa << "," << c.ya << " " << c.xb << "," << c.yb;
  }
}

TEST(ExcBlockZones, OverlapsNegativesAndOutlines) {
  plat::ScopedScriptedMessages msgs;
  CMapConList zones;
  AddBox(zones, 10, 100, 100, 400, 400);
  AddBox(zones, 20, 300, 300, 600, 600);
  AddBox(zones, -5, 700, 700, 800, 800);
  AddBox(zones, -1e-8, 700, 100, 800, 200);
  AddBox(zones, 7, -5000, -5000, 5000, -4000);  // reaches beyond the square
  ExcBlock b;
  b.SetBlocks(250, 0, 999, 0, 999);
  EXPECT_EQ(b.SetExcZoneBlocks(zones), 5);
  // The later zone wins at (350, 350), a negative one reads as no zone, -1e-8 counts as 0, and
  // points on an outline, such as (100, 250), belong to the zone.
  struct P {
    double x, y, h;
  } pts[] = {{350, 350, 20}, {150, 150, 10}, {750, 750, -1}, {750, 150, 0},
             {100, 250, 10}, {600, 450, 20}, {900, 900, -1}, {0, 0, -1}};
  for (const P& p : pts) EXPECT_EQ(b.GetZoneHeight(p.x, p.y), p.h) << p.x << "," << p.y;
  // The far zone is clamped into the southern row of blocks.
  const auto* south = b.GetBlockAt(0, 0);
  ASSERT_NE(south, nullptr);
  EXPECT_EQ(south->back(), zones.GetContour(4));
  EXPECT_TRUE(msgs->Texts().empty());
}

// The index holds pointers to the contours in zones, so zones is declared before block and
// destroyed after it.
struct RandomIndex : ::testing::Test {
  void SetUp() override {
    std::mt19937 rng(20261217);
    zvitest::AddRandomZones(zones, rng, 200, 0, 10000, 0, 10000, 900);
    zvitest::AddRandomZones(tiny, rng, 40, 0, 10000, 0, 10000, 3);
    block.SetBlocks(500, 0, 10000, 0, 10000);
    block.SetExcZoneBlocks(zones);
  }
  CMapConList zones, tiny;
  ExcBlock block;
};

TEST_F(RandomIndex, ZoneHeightMatchesTheScan) {
  std::mt19937 rng(7);
  // Goes 200 m beyond the square on each side, where a point has no block of its own.
  std::uniform_real_distribution<double> u(-200, 10200);
  for (int i = 0; i < 20000; ++i) {
    const double x = u(rng), y = u(rng);
    ASSERT_EQ(block.GetZoneHeight(x, y), ScanHeight(zones, x, y)) << x << "," << y;
  }
  for (int i = 0; i < zones.GetCount(); ++i) {
    const CMapContour* z = zones.GetContour(i);
    for (size_t k = 0; k + 1 < z->m_Eastings.size(); ++k) {
      // Vertex k, then the middle of edge k: on the outline rounding decides between inside and
      // outside, and both ways must still agree exactly.
      const double xs[] = {z->m_Eastings[k], (z->m_Eastings[k] + z->m_Eastings[k + 1]) / 2};
      const double ys[] = {z->m_Northings[k], (z->m_Northings[k] + z->m_Northings[k + 1]) / 2};
      for (int j = 0; j < 2; ++j)
        ASSERT_EQ(block.GetZoneHeight(xs[j], ys[j]), ScanHeight(zones, xs[j], ys[j]));
    }
  }
}

TEST_F(RandomIndex, TinyZonesAreFoundToo) {
  ExcBlock b;
  b.SetBlocks(500, 0, 10000, 0, 10000);
  b.SetExcZoneBlocks(tiny);
  for (int i = 0; i < tiny.GetCount(); ++i) {
    const CMapContour* z = tiny.GetContour(i);
    const double x = z->m_Eastings[0], y = z->m_Northings[0];
    EXPECT_EQ(b.GetZoneHeight(x, y), ScanHeight(tiny, x, y));
  }
}

TEST_F(RandomIndex, SegmentBlocksHoldEveryZoneTheyMeet) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(0, 10000);
  std::uniform_real_distribution<double> shortLeg(-700, 700);
  ExcBlock::BlockList list;
  for (int i = 0; i < 20000; ++i) {
    const double xa = u(rng), ya = u(rng);
    const bool longLine = i % 2 == 0;
    const double xb = longLine ? u(rng) : xa + shortLeg(rng);
    const double yb = longLine ? u(rng) : ya + shortLeg(rng);
    const int32_t n = block.GetLineBlocks(xa, ya, xb, yb, list);
    ASSERT_EQ(n, static_cast<int32_t>(list.size()));
    std::set<std::pair<int32_t, int32_t>> once(list.begin(), list.end());
    ASSERT_EQ(once.size(), list.size()) << "a block listed twice";
    std::set<const CMapContour*> listed;
    for (const auto& [c, r] : list) {
      ASSERT_TRUE(c >= 0 && r >= 0 && c < block.GetBlockColumns() && r < block.GetBlockRows());
      if (const auto* v = block.GetBlockAt(c, r)) listed.insert(v->begin(), v->end());
    }
    for (int k = 0; k < zones.GetCount(); ++k) {
      const CMapContour* z = zones.GetContour(k);
      // The bounding box is a stricter test than the outline, as a line that crosses the outline
      // also meets the box.
      if (SegmentMeetsBox(xa, ya, xb, yb, *z)) {
        ASSERT_TRUE(listed.count(z)) << "zone " << k << " missed by " << xa << "," << ya << " "
                                     << xb << "," << yb;
      }
    }
  }
}

TEST_F(RandomIndex, WallTestsAgreeWithTheScan) {
  // Walls on flat ground at 0; a segment from eye to target rising from 2 to 40 m.
  std::mt19937 rng(13);
  std::uniform_real_distribution<double> u(0, 10000);
  std::uniform_real_distribution<double> leg(-2500, 2500);
  // Zones of both signs are walls of their absolute value. A line from 2 to 40 m is at 21 m
  // half-way, so a wall of 22 m there blocks it (20 > 19), while one of 21 m is level with it and
  // does not.
  auto blocked = [](const CMapContour& z, const qvradar::SightSegment& s, double zo, double zt) {
    if (z.m_dValue2 == 0) return false;
    const std::vector<double> tops(z.m_Eastings.size(), std::fabs(z.m_dValue2));
    bool hit = false;
    qvradar::ForEachZoneCrossing(s, z.m_Eastings.data(), z.m_Northings.data(), tops.data(),
                                 int32_t(tops.size()), [&](double along, double top) {
                                   hit = hit || top - zo > along * (zt - zo) / s.length;
                                 });
    return hit;
  };
  ExcBlock::BlockList list;
  int agreedBlocked = 0;
  for (int i = 0; i < 100000; ++i) {
    const double xo = u(rng), yo = u(rng), xt = xo + leg(rng), yt = yo + leg(rng);
    qvradar::SightSegment s;
    if (!s.Set(xo, yo, xt, yt)) continue;
    bool byScan = false;
    for (int k = 0; k < zones.GetCount() && !byScan; ++k) {
      const CMapContour& z = *zones.GetContour(k);
      if ((xo > z.m_dMaxEasting && xt > z.m_dMaxEasting) || (xo < z.m_dMinEasting && xt < z.m_dMinEasting) ||
          (yo > z.m_dMaxNorthing && yt > z.m_dMaxNorthing) || (yo < z.m_dMinNorthing && yt < z.m_dMinNorthing))
        continue;
      byScan = blocked(z, s, 2.0, 40.0);
    }
    bool byBlocks = false;
    // Walked from target to observer, against the direction of s. A zone listed in several blocks
    // is tested again, which cannot change the result of an or.
    block.GetLineBlocks(xt, yt, xo, yo, list);
    for (const auto& [c, r] : list) {
      const auto* v = block.GetBlockAt(c, r);
      if (!v) continue;
      for (const CMapContour* z : *v) byBlocks = byBlocks || blocked(*z, s, 2.0, 40.0);
    }
    ASSERT_EQ(byBlocks, byScan) << i;
    agreedBlocked += byScan;
  }
  // Two tests that found every line clear would agree as well, so a good number of blocked lines
  // is required.
  EXPECT_GT(agreedBlocked, 1000);
}

}  // namespace
