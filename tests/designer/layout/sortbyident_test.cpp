#include "designer/layout/sortbyident.h"

#include "datadocs/layout/layout.h"

#include <gtest/gtest.h>

namespace {

TEST(SortByIdent, ListsEveryObjectOnceByIdTiesInListSequence) {
  struct Case {
    std::vector<int32_t> idents;
    std::vector<int> order;  // 1-based positions
  } cases[] = {
      {{3, 1, 2}, {2, 3, 1}},
      {{1, 2, 3}, {1, 2, 3}},
      {{5, 2, 5, 1, 2}, {4, 2, 5, 1, 3}},  // equal IDs in list order
      {{7, 7, 7}, {1, 2, 3}},
      {{1000000, 4, 0, -3}, {4, 3, 2, 1}},  // outside 1 to 999,999: still listed once
      {{}, {}},
  };
  for (const auto& c : cases) {
    CLayout group;
    group.SetSectionName("HOUSES");
    for (size_t i = 0; i < c.idents.size(); ++i)
      group.AddLocation(100 * int32_t(i), 0, 1)->m_nIdent = c.idents[i];
    group.GetAt(2);  // a cursor the sort must not move
    EXPECT_EQ(SortByIdent(&group), c.order) << ::testing::PrintToString(c.idents);
  }
  EXPECT_TRUE(SortByIdent(nullptr).empty());
}

}  // namespace
