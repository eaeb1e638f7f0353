// The per-house values of the Houses and Noise pages: paging through the layout's houses
// ten at a time and following a layout that gains or loses houses.
#include "optimisation/qvplacehouselimits.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

TEST(HouseLimitList, TwentyThreeHousesPageByTen) {
  CQvHouseLimitList<int32_t> list;
  list.SetValues(0, nullptr, 500);
  list.SetHouseCount(23, 500);
  std::vector<std::pair<int32_t, int32_t>> views{{list.First(), list.Last()}};
  EXPECT_FALSE(list.CanPrev());
  while (list.CanNext()) {
    list.Next();
    views.push_back({list.First(), list.Last()});
  }
  EXPECT_EQ(views, (std::vector<std::pair<int32_t, int32_t>>{{0, 9}, {10, 19}, {20, 22}}));
  EXPECT_EQ(list.ShownRows(), 3);
  EXPECT_TRUE(list.CanPrev());
  list.Prev();
  EXPECT_EQ(std::make_pair(list.First(), list.Last()), std::make_pair(10, 19));
  list.Prev();
  list.Prev();  // at the first view already
  EXPECT_EQ(std::make_pair(list.First(), list.Last()), std::make_pair(0, 9));
}

TEST(HouseLimitList, FollowsTheLayoutsHouses) {
  CQvHouseLimitList<float> list;
  const float held[] = {31.0f, 32.0f};
  list.SetValues(2, held, 30.0f);
  // Gaining houses: the old ones keep theirs, the new ones get the overall value.
  list.SetHouseCount(4, 35.0f);
  EXPECT_EQ(list.Values(), (std::vector<float>{31.0f, 32.0f, 35.0f, 35.0f}));
  // Viewing the last houses of 23, then the layout drops to 5: back to the first view.
  list.SetHouseCount(23, 30.0f);
  list.Next();
  list.Next();
  list.SetShown(2, 40.0f);  // house 23
  list.SetShown(3, 50.0f);  // no fourth row on this view: nothing written
  EXPECT_EQ(list.Values()[22], 40.0f);
  list.SetHouseCount(5, 30.0f);
  EXPECT_EQ(std::make_pair(list.First(), list.Last()), std::make_pair(0, 4));
  EXPECT_EQ(list.Values(), (std::vector<float>{31.0f, 32.0f, 35.0f, 35.0f, 30.0f}));
  // No houses: no values, no rows.
  list.SetHouseCount(0, 30.0f);
  EXPECT_TRUE(list.Values().empty());
  EXPECT_EQ(list.ShownRows(), 0);
  EXPECT_EQ(list.Shown(0, 30.0f), 30.0f);
}
