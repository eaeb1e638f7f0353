// The schematic aviation-light symbols against masks worked out here, and the schematic
// settings between a light and the dialog's values.
#include "photomontage/lights/avlightsymbols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

TEST(AvLightSymbols, EachSymbolSetsItsOwnShapeAndClearsTheRest) {
  using Check = std::function<bool(double dx, double dy)>;
  // What must be set and what must be clear, by offset from the middle of the square.
  const struct {
    int symbol;
    const char* what;
    Check set, clear;
  } cases[] = {
      {1, "disc", [](double dx, double dy) { return dx * dx + dy * dy <= 36; },
       [](double dx, double dy) { return std::fabs(dx) > 6.5 && std::fabs(dy) > 6.5; }},
      {2, "diamond", [](double dx, double dy) { return std::fabs(dx) + std::fabs(dy) <= 7; },
       [](double dx, double dy) { return std::fabs(dx) + std::fabs(dy) >= 9; }},
      {3, "square", [](double dx, double dy) { return std::fabs(dx) <= 5.5 && std::fabs(dy) <= 5.5; },
       [](double dx, double dy) { return std::fabs(dx) > 7 || std::fabs(dy) > 7; }},
      {4, "four-pointed star", [](double dx, double dy) { return std::fabs(dx) < 1 || std::fabs(dy) < 1; },
       [](double dx, double dy) { return std::fabs(dx) > 4 && std::fabs(dy) > 4; }},
      {5, "six-pointed star",
       [](double dx, double dy) { return (std::fabs(dx) < 1 && std::fabs(dy) <= 6.5) || dx * dx + dy * dy <= 9; },
       [](double dx, double dy) { return std::fabs(dx) > 7 || (std::fabs(dx) > 5 && std::fabs(dy) > 5); }},
      {6, "diagonal cross", [](double dx, double dy) { return std::fabs(std::fabs(dx) - std::fabs(dy)) < 0.1; },
       [](double dx, double dy) { return std::fabs(std::fabs(dx) - std::fabs(dy)) > 2; }},
      {7, "upright cross", [](double dx, double dy) { return std::fabs(dx) < 1 || std::fabs(dy) < 1; },
       [](double dx, double dy) { return std::fabs(dx) > 2 && std::fabs(dy) > 2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int set = 0;
    for (int y = 0; y < kAvSymbolSize; ++y)
      for (int x = 0; x < kAvSymbolSize; ++x) {
        const double dx = x - 7.5, dy = y - 7.5;
        const bool on = AvLightSymbolPixel(c.symbol, x, y);
        set += on;
        if (c.set(dx, dy)) EXPECT_TRUE(on) << x << "," << y;
        if (c.clear(dx, dy)) EXPECT_FALSE(on) << x << "," << y;
      }
    EXPECT_GT(set, 20);
  }
  // The stars by their points: the four-pointed one reaches the middle of each edge, the
  // six-pointed one the top and bottom middles and both sides' upper and lower thirds.
  for (auto [x, y] : {std::pair{7, 0}, {8, 15}, {0, 7}, {15, 8}}) EXPECT_TRUE(AvLightSymbolPixel(4, x, y));
  for (auto [x, y] : {std::pair{7, 1}, {8, 14}, {2, 4}, {13, 4}, {2, 11}, {13, 11}})
    EXPECT_TRUE(AvLightSymbolPixel(5, x, y)) << x << "," << y;
  EXPECT_FALSE(AvLightSymbolPixel(0, 7, 7));
  EXPECT_FALSE(AvLightSymbolPixel(8, 7, 7));
  EXPECT_FALSE(AvLightSymbolPixel(1, 16, 7));
}

TEST(AvLightSymbols, SchematicSettingsGoBetweenALightAndTheValues) {
  EXPECT_EQ(AvSchematicDefaults(CAviationLight::kNacelle).Symbol, 1);
  EXPECT_EQ(AvSchematicDefaults(CAviationLight::kNacelle).Colour, 0x0000FFu);
  EXPECT_EQ(AvSchematicDefaults(CAviationLight::kTower).Symbol, 2);
  EXPECT_EQ(AvSchematicDefaults(CAviationLight::kTower).Colour, 0xFF0000u);
  CAviationLight light;
  light.m_nColourSch = 0x11223380;  // red 0x11, green 0x22, blue 0x33
  light.m_nSymbol = 5;
  light.m_nSizeType = 1;
  CAvSchematicValues v;
  AvSchematicFromLight(light, v);
  EXPECT_EQ(v.Colour, 0x332211u);
  EXPECT_EQ(v.Symbol, 5);
  EXPECT_EQ(v.SizeType, 1);
  v.SizeMM = 35;
  AvSchematicToLight(v, light);
  EXPECT_EQ(light.m_nColourSch, 0x112233FFu);
  EXPECT_EQ(light.m_nSizeMM, 35);
}
