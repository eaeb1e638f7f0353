#include "photomontage/horizon/textspread.h"

#include "platform/messagebox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ten units a character.
int32_t Chars(const std::string& s) { return static_cast<int32_t>(s.size()) * 10; }

TEST(TextSpread, WorkedCases) {
  CTextSpread t;
  struct Case {
    std::vector<int32_t> in, widths, out;
  } cases[] = {
      {{100}, {10}, {100}},                          // one label
      {{100, 200}, {10, 10}, {100, 200}},            // apart
      {{100, 100}, {10, 10}, {94, 106}},             // side by side round the old centre
      {{100, 300, 100}, {10, 10, 0}, {100, 300, 100}},  // width 0 never moves nor pushes
      {{110, 100, 105}, {10, 10, 10}, {117, 93, 105}},  // sorted by position first
  };
  for (const Case& c : cases) {
    std::vector<int32_t> pos = c.in;
    t.Spread(static_cast<int32_t>(pos.size()), pos.data(), c.widths.data(), 2);
    EXPECT_EQ(pos, c.out);
  }
}

TEST(TextSpread, GroupsThatMeetAfterMergingMergeAgainWithoutOverlap) {
  CTextSpread t;
  std::vector<int32_t> pos = {0, 5, 40, 45, 90}, widths(5, 20);
  t.Spread(5, pos.data(), widths.data(), 4);
  for (size_t k = 1; k < pos.size(); ++k) EXPECT_GE(pos[k] - pos[k - 1], 24) << k;
  EXPECT_GE(t.m_nDeepest, 2);
}

TEST(TextSpread, NumbersAndTextsAreMeasuredWithTheirGap) {
  CTextSpread t;
  // Numbers 7 and 12 ("7", "12"): widths 10 and 20, gap of two sevens 20.
  std::vector<int32_t> pos = {100, 100, 100};
  const int32_t numbers[3] = {7, 12, -1};
  t.SpreadByNumbers(Chars, nullptr, 3, pos.data(), numbers, 2);
  EXPECT_EQ(pos, (std::vector<int32_t>{80, 115, 100}));
  // "T%I" widens to "T7" with a smooth measurer; an empty text falls back to the number.
  int32_t measured = 0;
  CTextSpread::Measure smooth = [&](const std::string& s) {
    EXPECT_TRUE(s == "T7" || s == "1%" || s == "12") << s;
    ++measured;
    return Chars(s) + 100;
  };
  pos = {100, 100, 100};
  t.SpreadByTexts(Chars, smooth, 3, pos.data(), numbers, 0, {"T%I", "", "x"});
  EXPECT_EQ(measured, 2);
  EXPECT_EQ(pos[2], 100);
  EXPECT_EQ(pos[1] - pos[0], 120);  // the smooth widths, not the 30 and 20 of the surface
}

}  // namespace
