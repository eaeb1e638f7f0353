/*
 * Checks the line of text that carries a position, ident, easting, northing and optional label,
 * both parsed and written.
 */
#include "designer/layout/positiontext.h"

#include <gtest/gtest.h>

namespace {

TEST(PositionText, TextsReadAsTheirFieldsWithLabelsOfOneShortWord) {
  struct Case {
    std::string text;
    int32_t position, ident, easting, northing;
    std::string label;
  } cases[] = {
      {"3 7 1000 2000 7", 3, 7, 1000, 2000, ""},  // the identifier as label: no label
      {"3 7 1000 2000 L7", 3, 7, 1000, 2000, "L7"},
      {"1 0 400100 -5", 1, 0, 400100, -5, ""},
      {"2 9 10 20 North gate", 2, 9, 10, 20, "North"},
      {"2", 2, 0, 0, 0, ""},
      {"x 1 2 3", 0, 0, 0, 0, ""},  // unparsable: all 0
      {"", 0, 0, 0, 0, ""},
      {"1 1 1 1 " + std::string(200, 'a'), 1, 1, 1, 1, std::string(79, 'a')},
  };
  for (const auto& c : cases) {
    CPositionText t;
    // An old label must not survive a text without one.
    t.label = "old";
    // Parsing stops at the first field that isn't a number, so "x 1 2 3" gives no 1, 2 or 3.
    t.Parse(c.text);
    EXPECT_EQ(t.position, c.position) << c.text;
    EXPECT_EQ(t.ident, c.ident) << c.text;
    EXPECT_EQ(t.easting, c.easting) << c.text;
    EXPECT_EQ(t.northing, c.northing) << c.text;
    EXPECT_EQ(t.label, c.label) << c.text;
  }
}

TEST(PositionText, TheDesignerWritesFourNumbers) {
  EXPECT_EQ(CPositionText::Format(1, 0, 500, 600), "1 0 500 600");
  // Written as a subtraction because 2147483648 doesn't fit an int.
  EXPECT_EQ(CPositionText::Format(-1, 2147483647, -2147483647 - 1, 0),
            "-1 2147483647 -2147483648 0");
}

}  // namespace
