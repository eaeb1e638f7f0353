// The forest dialog's record: styles, forest types and colour variations loaded from a
// forest and stored back, keeping what no radio shows.
#include "scene3d/data/objectrecords.h"

#include "scene3d/data/sceneobjects.h"

#include <gtest/gtest.h>

namespace {

TEST(ForestRecord, StylesAndTypesRoundTripAndUnshownValuesAreKept) {
  struct Case {
    int32_t style, tree;
    int32_t densityMode, model, treeType;
  };
  const Case cases[] = {
      {1, 1, 0, 0, 0},   {2, 2, 0, 1, 1},    {11, 3, 1, 0, 2}, {12, 100, 1, 1, 3},
      {22, 7, -1, 1, -1}, {23, 150, -1, -1, 3}, {31, 99, -1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.tree);
    qv::Forest f;
    f.Style = c.style;
    f.Tree = c.tree;
    qv3d::ForestRecord r;
    r.Load(f);
    EXPECT_EQ(r.densityMode, c.densityMode);
    EXPECT_EQ(r.model, c.model);
    EXPECT_EQ(r.treeType, c.treeType);
    qv::Forest out;
    r.Store(out, 3);
    EXPECT_EQ(out.Style, c.style);
    // A tree list is stored as 100.
    EXPECT_EQ(out.Tree, c.tree >= 100 ? 100 : c.tree);
    EXPECT_EQ(out.Ident(), 3);
  }
  // A selection on a kept group replaces only its own digit.
  qv::Forest f;
  f.Style = 22;
  qv3d::ForestRecord r;
  r.Load(f);
  r.model = 0;
  r.Store(f, 1);
  EXPECT_EQ(f.Style, 21);
  r.densityMode = 1;
  r.Store(f, 1);
  EXPECT_EQ(f.Style, 11);
}

TEST(ForestRecord, ColourPresetsFollowTheVariations) {
  struct Case {
    int32_t min[3], max[3];
    int32_t preset;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, 1},         {{-16, -16, -16}, {16, 16, 16}, 2},
      {{-32, -32, -32}, {32, 32, 32}, 3}, {{-64, -64, -64}, {64, 64, 64}, 4},
      {{-8, -8, -8}, {8, 8, 8}, 0},      {{-16, -16, -16}, {16, 16, 15}, 0},
      {{-16, -32, -16}, {16, 32, 16}, 0},
  };
  for (const Case& c : cases) {
    qv::Forest f;
    f.ColourMin = qv3d::VariationColour(c.min);
    f.ColourMax = qv3d::VariationColour(c.max);
    qv3d::ForestRecord r;
    r.Load(f);
    EXPECT_EQ(r.preset, c.preset) << c.min[0] << " " << c.max[2];
    qv::Forest out;
    r.Store(out, 1);
    EXPECT_EQ(out.ColourMin, f.ColourMin);
    EXPECT_EQ(out.ColourMax, f.ColourMax);
  }
  // The neutral grey and the defaults of a new forest.
  const int32_t none[3] = {0, 0, 0};
  EXPECT_EQ(qv3d::VariationColour(none), 0xBFBFBFFFu);
  int32_t v[3];
  qv3d::ColourVariations(0xAFCFBFFFu, v);
  EXPECT_EQ(v[0], -16);
  EXPECT_EQ(v[1], 16);
  EXPECT_EQ(v[2], 0);
  qv3d::ForestRecord r;
  r.ApplyPreset(4);
  EXPECT_EQ(r.colourMin[1], -64);
  EXPECT_EQ(r.colourMax[2], 64);
  EXPECT_EQ(qv3d::VariationColour(r.colourMax), 0xFFFFFFFFu);
  r.ApplyPreset(0);
  EXPECT_EQ(r.colourMax[0], 64);
}

}  // namespace
