#include "mapview/blendplan.h"

#include <gtest/gtest.h>

namespace {

// Runs a plan over view layers and the appended background layer.
std::vector<BlendStep> Plan(std::vector<BlendLayerInfo> layers, bool background,
                            bool archive = false) {
  CBlendPlan plan;
  const int opaque = CBlendPlan::FirstOpaque(layers);
  if (opaque > 0) {
    const BlendLayerInfo l = layers[size_t(opaque)];
    layers.erase(layers.begin() + opaque);
    layers.insert(layers.begin(), l);
  }
  plan.Begin(layers);
  if (background) {
    BlendLayerInfo b;
    b.transparency = plan.LargestOpacity();
    b.copy = true;
    b.archive = archive;
    layers.push_back(b);
  }
  std::vector<BlendStep> steps;
  for (size_t i = 0; i < layers.size(); ++i)
    steps.push_back(plan.Next(layers[i], int32_t(layers.size() - i - 1)));
  return steps;
}

TEST(BlendPlan, OneShadingOverBackgroundIsAnEvenMix) {
  const auto s = Plan({{50, true, false}}, true);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_TRUE(s[0].copy);  // first layer drawn, copy switch on
  EXPECT_EQ(s[0].weight, 50);
  EXPECT_FALSE(s[1].copy);  // background at transparency 50
  EXPECT_EQ(s[1].weight, 50);
  EXPECT_EQ(s[1].alpha, 127);  // 50 % of the weights so far
}

TEST(BlendPlan, EqualLayersEndAsEqualThirds) {
  const auto s = Plan({{50, true, false}, {50, true, false}}, true);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].weight, 25);
  EXPECT_TRUE(s[0].copy);
  EXPECT_EQ(s[1].alpha, 50 * 255 / 100);
  EXPECT_EQ(s[2].alpha, 33 * 255 / 100);
  // An archive background keeps its own weight: half of the result.
  const auto a = Plan({{50, true, false}, {50, true, false}}, true, true);
  EXPECT_EQ(a[2].weight, 50);
  EXPECT_EQ(a[2].alpha, 50 * 255 / 100);
}

TEST(BlendPlan, FirstLayerWithoutCopyBlendsOnWhiteWhenOneLayerWaits) {
  const auto s = Plan({{30, false, false}}, true);
  EXPECT_FALSE(s[0].copy);
  EXPECT_EQ(s[0].alpha, 70 * 255 / 100);
  // With more than one layer waiting it is copied anyway.
  const auto t = Plan({{30, false, false}, {30, false, false}}, true);
  EXPECT_TRUE(t[0].copy);
}

TEST(BlendPlan, InvisibleLayersAreSkippedAndOpaqueOnesCopied) {
  const auto s = Plan({{100, true, false}, {40, false, false}}, false);
  EXPECT_FALSE(s[0].draw);
  EXPECT_TRUE(s[1].draw);
  EXPECT_TRUE(s[1].copy);  // the first layer drawn, no layer waiting after it
  // The opaque layer goes first; the background alone then has transparency 0 and is copied.
  std::vector<BlendLayerInfo> layers = {{40, false, false}, {0, false, false}};
  EXPECT_EQ(CBlendPlan::FirstOpaque(layers), 1);
  const auto o = Plan(layers, true);
  EXPECT_TRUE(o[0].copy);
  EXPECT_EQ(o[0].weight, 100 * 60 / 60);
  const auto bg = Plan({}, true);
  ASSERT_EQ(bg.size(), 1u);
  EXPECT_TRUE(bg[0].copy);
}

}  // namespace
