/*
 * Checks the search for crossing contours at three levels: two contours directly, whole sets, and
 * the dialogue that reports the pairs to the user. Nearly every set goes through Both, which holds
 * the quick search against the plain comparison of every pair, so random sets need no hand-made
 * answers. The hand-made cases fix what counts as meeting, which that comparison alone could not
 * show.
 */
#include "contourviewer/contourintersections.h"

#include "platform/messagebox.h"
#include "terrain/contours/mapconlist.h"
#include "tests/contourviewer/contourfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using qvtest::MakeContour;
using qvtest::Points;

// The lists must agree in order as well as in content. A difference fails the test but does not
// stop it, and the plain result is returned for further checks.
std::vector<ContourPair> Both(const CMapConList& set) {
  std::vector<ContourPair> plain = FindIntersectionsAllPairs(set);
  EXPECT_EQ(FindIntersections(set), plain);
  return plain;
}

std::unique_ptr<CMapConList> Set(const std::vector<Points>& contours) {
  auto set = std::make_unique<CMapConList>();
  set->m_nDataType = CMapConList::dtHeight;
  double level = 10;
  // The level is raised before use, so the contours get 20, 30, 40 and so on, and no two share a
  // level.
  for (const Points& p : contours) set->AddContour(MakeContour(level += 10, p));
  return set;
}

TEST(ContourIntersections, ExactTestCases) {
  // The order of a and b matters where one of them is a single repeated point: the same shapes
  // expect false with the point as A and true with it as B.
  const struct {
    const char* what;
    Points a, b;
    bool meet;
  } cases[] = {
      {"crossing", {{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, true},
      {"touching at an end", {{0, 0}, {10, 0}}, {{10, 0}, {20, 5}}, true},
      {"end on the other's middle", {{0, 0}, {10, 0}}, {{5, 0}, {5, 7}}, true},
      {"collinear overlap", {{0, 0}, {10, 0}}, {{5, 0}, {15, 0}}, true},
      {"collinear apart", {{0, 0}, {10, 0}}, {{11, 0}, {15, 0}}, false},
      {"parallel", {{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}, false},
      {"short of the line", {{0, 0}, {10, 0}}, {{5, 1}, {5, 7}}, false},
      {"beyond the end", {{0, 0}, {10, 0}}, {{12, -1}, {12, 1}}, false},
      // A's repeated point is skipped; B's is tested as a point.
      {"A only repeated", {{5, 0}, {5, 0}}, {{0, 0}, {10, 0}}, false},
      {"B only repeated", {{0, 0}, {10, 0}}, {{5, 0}, {5, 0}}, true},
      {"B repeated off the line", {{0, 0}, {10, 0}}, {{5, 1}, {5, 1}}, false},
      {"one point each", {{5, 0}}, {{5, 0}}, false},
      {"no points", {}, {{0, 0}, {1, 1}}, false},
  };
  for (const auto& c : cases) {
    auto a = MakeContour(1, c.a), b = MakeContour(2, c.b);
    EXPECT_EQ(ContoursIntersect(a.get(), b.get()), c.meet) << c.what;
    // The same pair goes through both set searches too, so they have to treat touching and
    // degenerate contours as the direct test does.
    const auto set = Set({c.a, c.b});
    EXPECT_EQ(Both(*set).size(), c.meet ? 1u : 0u) << c.what;
  }
  // A null contour meets nothing. The temporary contour lives until the end of the full
  // expression, so its pointer is good during the call.
  EXPECT_FALSE(ContoursIntersect(nullptr, MakeContour(1, {{0, 0}, {1, 1}}).get()));
}

TEST(ContourIntersections, PairsInOrderAndSelfCrossingIgnored) {
  // 0 crosses itself and nothing else; 1 and 3 touch; 2 crosses 3 and 4.
  const auto set = Set({{{0, 0}, {10, 10}, {10, 0}, {0, 10}},
                               {{20, 0}, {30, 0}},
                               {{40, 0}, {40, 20}},
                               {{30, 0}, {50, 10}},
                               {{35, 15}, {45, 15}}});
  const std::vector<ContourPair> pairs = Both(*set);
  EXPECT_EQ(pairs, (std::vector<ContourPair>{{1, 3}, {2, 3}, {2, 4}}));
}

// Random sets on a coarse lattice give crossings, touching ends, collinear overlaps and
// repeated points; some sit far from the origin, some are closed and self-crossing.
TEST(ContourIntersections, IndexedCheckMatchesEveryPairOnRandomSets) {
  // A fixed seed, so a failing round can be run again with the same numbers.
  std::mt19937 rng(12345);
  size_t total = 0;
  for (int round = 0; round < 60; ++round) {
    // The periods 3, 4 and 5 share no factor, so the 60 rounds meet each combination of lattice,
    // offset and scale; fewer rounds would leave some out.
    const bool lattice = round % 3 != 2;
    const double offset = round % 4 == 1 ? 412345.0 : 0.0;
    const double scale = round % 5 == 3 ? 0.001 : 1.0;
    std::uniform_int_distribution<int> coord(0, lattice ? 12 : 1000);
    std::uniform_int_distribution<int> count(1, 9);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<Points> contours;
    const int n = 5 + round % 25;
    for (int k = 0; k < n; ++k) {
      Points p;
      const int m = count(rng);
      for (int i = 0; i < m; ++i) {
        // Makes a segment of no length, the case in which A and B are treated differently.
        if (!p.empty() && percent(rng) < 15) {
          p.push_back(p.back());  // a repeated point
          continue;
        }
        double x = coord(rng), y = coord(rng);
        // Uneven divisors take the points off the lattice, so exact touches and overlaps become
        // rare in these rounds.
        if (!lattice) x /= 7.3, y /= 3.1;
        p.push_back({offset + x * scale, offset + y * scale});
      }
      if (p.size() > 2 && percent(rng) < 30) p.push_back(p.front());  // closed
      contours.push_back(p);
    }
    const auto set = Set(contours);
    // Counted because two searches that both found nothing would agree as well.
    total += Both(*set).size();
  }
  EXPECT_GT(total, 100u);  // the sets do intersect
}

TEST(ContourIntersections, NestedRingsNoneCrossing) {
  std::vector<Points> rings;
  for (int r = 1; r <= 30; ++r) {
    Points p;
    for (int i = 0; i <= 40; ++i) {
      // The remainder makes the last point use angle 0 again, so the ring closes exactly; the
      // cosine and sine of a full turn could differ in the last digits.
      const double a = 2 * M_PI * (i % 40) / 40;
      p.push_back({500000 + 10.0 * r * std::cos(a), 6000000 + 10.0 * r * std::sin(a)});
    }
    rings.push_back(p);
  }
  // The radii run from 10 to 300 in steps of 10 with the corners at the same angles, so
  // neighbouring rings keep clear of each other.
  auto set = Set(rings);
  EXPECT_TRUE(Both(*set).empty());
  // One ring pushed out onto the next crosses it.
  for (double& e : set->GetContour(10)->m_Eastings) e += 25;
  const std::vector<ContourPair> pairs = Both(*set);
  ASSERT_FALSE(pairs.empty());
  // Ring 10 has radius 110 and is moved by 25, so it crosses rings whose radius differs from its
  // own by less than 25: 90, 100, 120 and 130. The smallest of these is index 8, while ring 7 with
  // radius 80 stays clear inside.
  EXPECT_EQ(pairs.front().first, 8);
}

// Many short segments in a cluster and a few segments across the whole set: the cells
// grow until the long ones fit, and nothing is lost.
TEST(ContourIntersections, LongSegmentsAcrossManyShortOnes) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> at(0, 1000), step(-0.5, 0.5);
  std::vector<Points> contours;
  for (int k = 0; k < 300; ++k) {
    Points p{{at(rng), at(rng)}};
    // Each step is at most half a unit either way. Braced values are evaluated from left to right,
    // so the random numbers are drawn in a fixed order.
    for (int i = 0; i < 6; ++i) p.push_back({p.back().first + step(rng), p.back().second + step(rng)});
    contours.push_back(p);
  }
  // The first leg spans 11000 units northwards, more than ten thousand times the length of a short
  // segment.
  for (int k = 0; k < 40; ++k) contours.push_back({{at(rng), -5000}, {at(rng), 6000}, {-4000, at(rng)}});
  const auto set = Set(contours);
  EXPECT_FALSE(Both(*set).empty());
}

TEST(ContourIntersections, NonFiniteCoordinatesStillMatch) {
  const auto set =
      Set({{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, {{NAN, 0}, {5, 5}}, {{INFINITY, 1}, {0, 1}}});
  // The result is dropped on purpose: only the agreement of the two searches is checked, not which
  // pairs a NaN or an infinity should give.
  Both(*set);
}

TEST(ContourIntersections, CheckWithQuestions) {
  // All three lines pass through (5, 5), which gives the pairs (0, 1), (0, 2) and (1, 2) and so up
  // to three questions.
  const auto set = Set({{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, {{5, -5}, {5, 20}}});
  plat::ScopedScriptedMessages msgs;
  msgs->QueueAnswer(plat::IdYes);
  msgs->QueueAnswer(plat::IdNo);
  // Yes goes on to the second pair and No stops there; the answer is the 0-based index of that
  // pair's first contour, while the texts count from 1.
  EXPECT_EQ(CheckIntersections(*set), 0);
  // Two questions and the closing text. An assertion, because the lines below index the list.
  ASSERT_EQ(msgs->Texts().size(), 3u);
  EXPECT_EQ(msgs->Texts()[0],
            "Intersection found between contour 1 and contour 2\n"
            "\nDo you want to continue finding intersections?");
  // 50 characters are just the first sentence, so the question after it is left unchecked here.
  EXPECT_EQ(msgs->Texts()[1].substr(0, 50), "Intersection found between contour 1 and contour 3");
  EXPECT_EQ(msgs->Texts()[2], "The first of the intersecting contours has been selected.");

  // Every question answered Yes: the end is reached, nothing selected, no closing text.
  msgs->Clear();
  for (int i = 0; i < 3; ++i) msgs->QueueAnswer(plat::IdYes);
  EXPECT_EQ(CheckIntersections(*set), -1);
  EXPECT_EQ(msgs->Texts().size(), 3u);

  msgs->Clear();
  EXPECT_EQ(CheckIntersections(*Set({{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}})), -1);
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"No intersecting contours were found."});
  msgs->Clear();
  // A list left at its default type is refused with its own text before any search.
  EXPECT_EQ(CheckIntersections(CMapConList()), -1);
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Only height data can be checked."});
  CMapConList empty;
  // Type 1 passes the height check, so an empty list gets the same answer as one without
  // crossings.
  empty.m_nDataType = 1;
  msgs->Clear();
  EXPECT_EQ(CheckIntersections(empty), -1);
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"No intersecting contours were found."});
}

}  // namespace
