/*
 * Feeds seed text to ReadSeeds through string streams and checks the seeds, their roughness values
 * and the messages shown on failure. The text has two parts: lines of number, class, easting and
 * northing up to a line starting with a negative number, then lines of class and roughness. Each
 * seed gets its value from its class once both parts are read, so a fault in either part makes the
 * whole call return -1.
 */
#include "terrain/contours/mapseedlist.h"

#include "platform/messagebox.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Gives n distinct classes, to test the limit of 100 from both sides.
std::string Classes(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += std::to_string(i) + " 0.1\n";
  return s;
}

TEST(MapSeedList, ReadsSeedsAndClassRoughness) {
  plat::ScopedScriptedMessages msgs;
  CMapSeedList list;
  // Seeds may be separated by commas as well as blanks, and a class no seed uses, such as 5, is no
  // error.
  std::istringstream in("1,3,1000,2000\n-1\n3 0.03\n5 0.5\n");
  EXPECT_EQ(list.ReadSeeds(in), 1);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetSeed(0)->m_nClass, 3);
  EXPECT_EQ(list.GetSeed(0)->m_nEasting, 1000);
  EXPECT_EQ(list.GetSeed(0)->m_nNorthing, 2000);
  EXPECT_DOUBLE_EQ(list.GetSeed(0)->m_dValue, 0.03);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST(MapSeedList, RoundsSeedNumbersAndAppliesTransform) {
  CMapSeedList list;
  std::istringstream in("1 2 10.4 20.5\n-5 0 0 0\n2 0.2\n2 0.4\n");
  EXPECT_EQ(list.ReadSeeds(in), 1);
  EXPECT_EQ(list.GetSeed(0)->m_nClass, 2);
  EXPECT_EQ(list.GetSeed(0)->m_nEasting, 10);
  EXPECT_EQ(list.GetSeed(0)->m_nNorthing, 21);
  EXPECT_DOUBLE_EQ(list.GetSeed(0)->m_dValue, 0.4);  // the last line of a class counts

  CMapSeedList moved;
  moved.m_Transform.on = true;
  moved.m_Transform.xScale = 2;
  moved.m_Transform.xOffset = 100;
  moved.m_Transform.yOffset = -10;
  moved.m_Transform.heightScale = 10;
  std::istringstream in2("1 2 10 20\n-1\n2 0.2\n");
  EXPECT_EQ(moved.ReadSeeds(in2), 1);
  // 10 * 2 + 100 = 120, while the northing has an offset alone: 20 - 10 = 10. The height scale
  // applies to roughness too, making 0.2 into 2.
  EXPECT_EQ(moved.GetSeed(0)->m_nEasting, 120);
  EXPECT_EQ(moved.GetSeed(0)->m_nNorthing, 10);
  EXPECT_DOUBLE_EQ(moved.GetSeed(0)->m_dValue, 2.0);
}

// Seeds west and south of zero are rounded to the nearest metre as those east and north.
TEST(MapSeedList, SeedsBelowZeroAreRoundedHalfAwayFromZero) {
  CMapSeedList list;
  std::istringstream in("1 2 -10.5 -20.4\n2 2 -0.6 -0.5\n-1\n2 0.2\n");
  EXPECT_EQ(list.ReadSeeds(in), 2);
  EXPECT_EQ(list.GetSeed(0)->m_nEasting, -11);
  EXPECT_EQ(list.GetSeed(0)->m_nNorthing, -20);
  EXPECT_EQ(list.GetSeed(1)->m_nEasting, -1);
  EXPECT_EQ(list.GetSeed(1)->m_nNorthing, -1);
}

// In the fourth case no negative number ends the seeds, so both lines are taken as seeds and the
// roughness part is empty.
TEST(MapSeedList, Failures) {
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {"-1\n1 0.1\n", "No seed values have been defined"},
      {"", "No seed values have been defined"},
      {"1 4 0 0\n-1\n3 0.1\n", "Roughness not defined for class 4"},
      {"1 1 0 0\n2 1 5 5\n", "No roughness values have been defined"},
      {"1 1 0 0\n-1\n", "No roughness values have been defined"},
      {"1 1 0 0\n-1\n" + Classes(101), "Too many roughness classes - maximum=100"},
      {"1 1 0 0\n-1\n1 0.1\n2 0\n", "Roughness class value must be greater than 0"},
  };
  for (const auto& c : cases) {
    plat::ScopedScriptedMessages msgs;
    CMapSeedList list;
    std::istringstream in(c.text);
    EXPECT_EQ(list.ReadSeeds(in), -1) << c.message;
    ASSERT_EQ(msgs->Texts().size(), 1u) << c.message;
    EXPECT_EQ(msgs->Texts()[0], c.message);
    EXPECT_EQ(msgs->Messages()[0].buttons, plat::Buttons::Ok);
  }
  CMapSeedList list;
  // Exactly 100 classes pass, and the blank line after them is not counted as another.
  std::istringstream in("1 1 0 0\n-1\n" + Classes(100) + "\n");
  EXPECT_EQ(list.ReadSeeds(in), 1);
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.m_nSeeds, 0);
}

}  // namespace
