/*
 * Checks the built-in line and area styles of freshly made lists: lines are found by code modulo
 * 100, areas only by their exact code, and a code without a style gives null.
 */
#include "terrain/levels/arealist.h"
#include "terrain/levels/linelist.h"

#include <gtest/gtest.h>

namespace {

TEST(FeatureStyleTest, LineLookUpByCodeModulo100) {
  CLineList lines;
  EXPECT_EQ(lines.GetCount(), 21);
  struct Case {
    int32_t code;
    int32_t type;  // -1: none
    int32_t style, width;
    uint32_t colour;
  };
  // The remainder keeps the sign of the code: 1311 gives 11 and -100 gives 0, which are types,
  // while -3 stays -3 and finds nothing. 21 is one past the last of the 21 types, 0 to 20.
  const Case cases[] = {
      {112, 12, 0, 12, 0x0000FF},
      {12, 12, 0, 12, 0x0000FF},
      {9, 9, 0, 1, 0},
      {21, -1, 0, 0, 0},
      {-3, -1, 0, 0, 0},
      {-100, 0, 5, 1, 0},
      {1311, 11, 0, 16, 0xC00000},
      {13, 13, 0, 8, 0x0080FF},
      {120, 20, 0, 4, 0xFF0000},
      {4, 4, 3, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const CLine* line = lines.FindLine(c.code);
    if (c.type < 0) {
      EXPECT_EQ(line, nullptr);
      continue;
    }
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->m_nType, c.type);
    EXPECT_EQ(line->m_nPenStyle, c.style);
    EXPECT_EQ(line->m_nWidth, c.width);
    EXPECT_EQ(line->GetColour(), c.colour);
  }
}

TEST(FeatureStyleTest, AreaLookUpByExactCode) {
  CAreaList areas;
  EXPECT_EQ(areas.GetCount(), 23);
  EXPECT_EQ(areas.FindArea(1201), nullptr);
  const CArea* green = areas.FindArea(1200);
  ASSERT_NE(green, nullptr);
  EXPECT_EQ(green->m_nFillStyle, CArea::solidFill);
  EXPECT_EQ(green->GetColour(), 0x00E000u);
  EXPECT_EQ(areas.FindArea(100), areas.GetArea(0));
  EXPECT_EQ(areas.FindArea(100)->m_nFillStyle, CArea::noFill);
  EXPECT_EQ(areas.FindArea(2000)->GetColour(), 0xFFA0A0u);
  EXPECT_EQ(areas.GetArea(22)->m_nCode, 2200);
  // With 23 areas the last index is 22, so 23 gives null.
  EXPECT_EQ(areas.GetArea(23), nullptr);
}

}  // namespace
