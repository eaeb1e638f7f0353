/*
 * Builds small display lists and checks the groups, colours and labels that come out of them. A
 * group is a set of radars held as a bit mask, with radar 1 as bit 1, radar 2 as bit 2 and radar 3
 * as bit 4. Build fills the parallel Mask, Size, Colour and Intensity arrays, and the label
 * getters take an index into these arrays, not a mask. BlendMask is static and works on tables
 * that the caller passes in.
 */
#include "radar/radardisplaylist.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Packs red into the lowest byte, so Rgb(255, 128, 0) is 255 + 256 * 128 = 33023.
int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }

}  // namespace

TEST(RadarDisplayList, GroupsAreOrderedBySizeThenMask) {
  CRadarDisplayList list;
  EXPECT_EQ(list.Build(1, {}), 1);
  EXPECT_EQ(list.Mask, std::vector<int32_t>({1}));
  EXPECT_EQ(list.Build(3, {"A", "", "C"}), 7);
  // Index 4 holds mask 5, which is radars 1 and 3, hence "A + C" below. Sorting by mask alone
  // would put 3 ahead of 4.
  EXPECT_EQ(list.Mask, std::vector<int32_t>({1, 2, 4, 3, 5, 6, 7}));
  EXPECT_EQ(list.Size, std::vector<int32_t>({1, 1, 1, 2, 2, 2, 3}));
  EXPECT_EQ(list.GetLabel(1), "Radar 2");
  EXPECT_EQ(list.GetLabel(4), "A + C");
  EXPECT_EQ(list.GetNumberLabel(6), "1 + 2 + 3");
  EXPECT_EQ(list.GetCompactNumberLabel(6), "1+2+3");
  EXPECT_EQ(list.GetListLabel(0), "1 A");
  EXPECT_EQ(list.GetListLabel(3), "1 + 2");
  EXPECT_EQ(list.CountDisplayed(false), 7);
  // Counts the members of the shown groups instead of the groups: 1+1+1+2+2+2+3 = 12.
  EXPECT_EQ(list.CountDisplayed(true), 12);
  EXPECT_THROW(list.GetLabel(7), std::out_of_range);
  EXPECT_THROW(list.GetLabel(-1), std::out_of_range);
}

TEST(RadarDisplayList, NoGroupsBeyondEightMembers) {
  CRadarDisplayList list;
  EXPECT_EQ(list.Build(8, {}), 255);
  EXPECT_EQ(list.Mask.back(), 255);
  EXPECT_EQ(list.Build(9, {}), 0);
  EXPECT_EQ(list.GetGroupCount(), 0);
  EXPECT_EQ(list.Build(0, {}), 0);
}

TEST(RadarDisplayList, BlendRules) {
  const int32_t red = Rgb(255, 0, 0), green = Rgb(0, 255, 0);
  int32_t colours[CRadarDisplayList::kTableSize] = {red, green};
  int32_t intensities[CRadarDisplayList::kTableSize] = {30, 41};
  int32_t include[CRadarDisplayList::kTableSize] = {1, 1};
  struct Case {
    int32_t blend;
    int32_t colour, intensity;
  } cases[] = {{0, Rgb(0, 0, 0), 35}, {1, Rgb(255, 255, 0), 35}, {2, Rgb(127, 127, 0), 35}};
  // Blend 0 takes the smaller value per channel, 1 the larger and 2 the mean, where 255 / 2 gives
  // 127. The intensity is the mean under all three: (30 + 41) / 2 = 35, rounded down.
  for (const Case& c : cases) {
    int32_t colour, intensity;
    CRadarDisplayList::BlendMask(3, c.blend, colours, intensities, include, colour, intensity);
    EXPECT_EQ(colour, c.colour) << c.blend;
    EXPECT_EQ(intensity, c.intensity) << c.blend;
  }
  // With no member included there is nothing to blend, and the result is white at 100.
  include[0] = include[1] = 0;
  int32_t colour, intensity;
  CRadarDisplayList::BlendMask(3, 0, colours, intensities, include, colour, intensity);
  EXPECT_EQ(colour, Rgb(255, 255, 255));
  EXPECT_EQ(intensity, 100);
  // A single member keeps its own colour whatever its include flag.
  CRadarDisplayList::BlendMask(2, 0, colours, intensities, include, colour, intensity);
  EXPECT_EQ(colour, green);
  EXPECT_EQ(intensity, 41);
  // Intensities read from a run file may be huge: a pair still averages them.
  include[0] = include[1] = 1;
  intensities[0] = intensities[1] = 2000000000;
  CRadarDisplayList::BlendMask(3, 0, colours, intensities, include, colour, intensity);
  // The sum of the pair is 4000000000, beyond the int32_t limit of 2147483647, so the mean needs a
  // wider sum.
  EXPECT_EQ(intensity, 2000000000);
}

TEST(RadarDisplayList, PresetsAndBlendedColours) {
  CRadarDisplayList list;
  list.Build(3, {});
  EXPECT_EQ(list.Colour[0], Rgb(0, 255, 255));
  EXPECT_EQ(list.Colour[3], Rgb(0, 0, 255));  // cyan and magenta, darkest channel
  EXPECT_EQ(list.Intensity[3], 30);
  list.Build(3, {}, CRadarDisplayList::presetThreeColour);
  EXPECT_EQ(list.BlendType, 1);
  EXPECT_EQ(list.Custom, 1);
  EXPECT_EQ(list.Colour[3], Rgb(255, 255, 0));
  EXPECT_EQ(list.Colour[6], Rgb(255, 128, 0));
  list.Build(4, {}, CRadarDisplayList::presetThreeColour);
  EXPECT_EQ(list.Custom, 0);
  // Red at 30 %: 255 + (0 - 255) * 30 / 100 = 179 for green and blue.
  EXPECT_EQ(list.GetBlendedColour(0), Rgb(255, 179, 179));
  int32_t r, g, b;
  list.GetGroupColour(0, false, r, g, b);
  // Packs the three channels into one number, so a single check covers 255, 0, 0.
  EXPECT_EQ(r * 1000000 + g * 1000 + b, 255000000);
}

TEST(RadarDisplayList, LabelLines) {
  CRadarDisplayList list;
  list.Build(3, {});
  EXPECT_EQ(list.GetLabel(6), "Radar 1 + Radar 2 + Radar 3");
  EXPECT_EQ(list.GetLabelLine(6, 0, true), "Radar 1 +");
  EXPECT_EQ(list.GetLabelLine(6, 1, true), "Radar 2 +");
  EXPECT_EQ(list.GetLabelLine(6, 2, true), "Radar 3");
  EXPECT_EQ(list.GetLabelLine(6, 1, false), "Radar 1 + Radar 2 + Radar 3");
  EXPECT_EQ(list.GetLabelLine(0, 3, true), "Radar 1");
  EXPECT_EQ(list.GetLongestLabel(false), "Radar 1 + Radar 2 + Radar 3");
  EXPECT_EQ(list.GetLongestLabelLine(), "Radar 1 +");
  EXPECT_EQ(list.GetLongestNumberLabel(), "1 + 2 + 3");
  EXPECT_EQ(list.GetLongestListLabel(), "1 Radar 1");  // the first of equal length
}

TEST(RadarDisplayList, CopyTakesSettingsOnlyForTheSameGroups) {
  CRadarDisplayList a, b;
  a.Build(2, {"X", "Y"});
  a.Show[2] = 0;
  a.UseHatch = 1;
  // Build has not been called on b, so the groups and labels checked below come from a.
  b.CopyFrom(a);
  EXPECT_EQ(b.Show, a.Show);
  EXPECT_EQ(b.UseHatch, 1);
  EXPECT_EQ(b.GetLabel(2), "X + Y");
  // The list is shorter than the number of radars: radar 2 goes back to its default name and does
  // not keep "Y".
  a.Relabel({"P"});
  EXPECT_EQ(a.GetLabel(2), "P + Radar 2");
}
