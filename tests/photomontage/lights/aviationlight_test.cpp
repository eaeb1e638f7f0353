/*
 * Checks one aviation light from its defaults to its saved settings, and the lists that hold such
 * lights. The tests write public fields directly and then call the method that derives values from
 * them, so order matters: attenuation coefficients are read after UpdateSizeFactors. Flash times
 * are whole hundredths of a second, while IsLightOn takes seconds. Copies are compared through
 * IsEqual and must not share their turbine list. The last test sends a tower light through
 * CAvLightDefaults and the profile and back, where lengths become whole centimetres.
 */
#include "photomontage/lights/aviationlight.h"
#include "photomontage/lights/avlightdefaults.h"

#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(AviationLight, DefaultsByType) {
  CAviationLight nacelle;
  EXPECT_EQ(nacelle.m_nType, 9);
  EXPECT_EQ(nacelle.GetNumber(), 1u);
  EXPECT_EQ(nacelle.m_nColour, 0xFF0000FFu);
  EXPECT_EQ(nacelle.m_nColourSch, 0xFF0000FFu);
  EXPECT_EQ(nacelle.m_nSymbol, 1);
  // All 32 position slots carry the default height although only one position is in use, so
  // raising the count later exposes usable values.
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(nacelle.m_nHeightRef[i], 0);
    EXPECT_EQ(nacelle.m_dHeight[i], 2.0);
  }
  CAviationLight tower;
  tower.SetDefaults(10);
  EXPECT_EQ(tower.m_nType, 10);
  EXPECT_EQ(tower.m_nColour, 0xFFFFFFFFu);
  EXPECT_EQ(tower.m_nColourSch, 0x0000FFFFu);
  EXPECT_EQ(tower.m_nSymbol, 2);
  EXPECT_EQ(tower.m_nHeightRef[31], 1);
  EXPECT_EQ(tower.m_dHeight[31], 45.0);
  tower.SetDefaults(3);  // anything but a tower is a nacelle light
  EXPECT_EQ(tower.m_nType, 9);
}

TEST(AviationLight, AttenuationCoefficients) {
  CAviationLight light;
  light.UpdateSizeFactors();
  // At the range of 40000 the light must fall to 50 per cent, a divisor of 2. The constant term
  // supplies 0.5, and the remaining 1.5 is split evenly: 0.75 / 40000 is the linear part and 0.75
  // / 40000² the quadratic.
  EXPECT_DOUBLE_EQ(light.GetLinearCoefficient(), 1.5 / 80000.0);
  EXPECT_DOUBLE_EQ(light.GetQuadraticCoefficient(), 1.5 / (2.0 * 40000.0 * 40000.0));
  // The intensity at the range distance is MinLight per cent.
  const double R = light.m_nRange;
  const double factor = light.m_dAttConstant + light.GetLinearCoefficient() * R +
                        light.GetQuadraticCoefficient() * R * R;
  EXPECT_NEAR(1.0 / factor, 0.5, 1e-12);

  // With the whole share on one term, that term carries the full 1.5 and the other is exactly 0.
  light.m_nLinear = 100;
  light.m_nSquare = 0;
  light.UpdateSizeFactors();
  EXPECT_DOUBLE_EQ(light.GetLinearCoefficient(), 1.5 / 40000.0);
  EXPECT_EQ(light.GetQuadraticCoefficient(), 0.0);
  light.m_nLinear = 0;
  light.m_nSquare = 100;
  light.UpdateSizeFactors();
  EXPECT_EQ(light.GetLinearCoefficient(), 0.0);
  EXPECT_DOUBLE_EQ(light.GetQuadraticCoefficient(), 1.5 / (40000.0 * 40000.0));

  // A range of 0 from a file divides by nothing.
  light.m_nLinear = 50;
  light.m_nSquare = 50;
  light.m_nRange = 0;
  light.m_nMinLight = 50;
  light.UpdateSizeFactors();
  EXPECT_EQ(light.GetLinearCoefficient(), 0.0);
  EXPECT_EQ(light.GetQuadraticCoefficient(), 0.0);
  // A negative range is handled like 0 instead of giving a coefficient from the squared value.
  light.m_nRange = -5;
  light.UpdateSizeFactors();
  EXPECT_EQ(light.GetQuadraticCoefficient(), 0.0);
}

TEST(AviationLight, FlashPattern) {
  CAviationLight light;
  EXPECT_TRUE(light.IsLightOn(1.0));  // steady
  light.SetNumOfFlashes(2);
  light.m_nFlashes[0] = 50;
  light.m_nFlashes[1] = 150;
  // The pattern is 0.5 s on and 1.5 s off, repeating every 2 s. 2.2 s falls 0.2 s into a cycle, so
  // the light is on; 4.5 s falls at 0.5 s, and that boundary already belongs to the off part. A
  // negative time reads as on: -1.0 is not wrapped to 1.0, which would be off.
  struct Case { double t; bool on; } cases[] = {
      {0.0, true}, {0.3, true}, {0.5, false}, {1.0, false}, {2.2, true}, {-1.0, true}, {4.49, true},
      {4.5, false}};
  for (const auto& c : cases) EXPECT_EQ(light.IsLightOn(c.t), c.on) << c.t;
  EXPECT_EQ(light.GetFlashCycle(), 200);
  // A cycle of 0 is a steady light.
  light.m_nFlashes[0] = 0;
  light.m_nFlashes[1] = 0;
  EXPECT_TRUE(light.IsLightOn(0.7));
}

TEST(AviationLight, CountsStayWithinTheArraysThroughCopyAndCompare) {
  CAviationLight light;
  // The setters clamp to the array sizes, 32 positions and 10 flash durations, and raise negative
  // counts to 0. Loops that run up to these counts depend on that.
  light.SetNumber(40);
  light.SetNumOfFlashes(12);
  EXPECT_EQ(light.GetNumber(), 32u);
  EXPECT_EQ(light.GetNumOfFlashes(), 10);
  for (int i = 0; i < 32; ++i) light.m_dX[i] = i;
  for (int i = 0; i < 10; ++i) light.m_nFlashes[i] = 10 + i;
  // The durations were written straight into the array, so the total is taken before copying. 10 +
  // 11 + ... + 19 gives the 145 expected from the copy.
  light.GetFlashTotal();
  CAviationLight copy(&light);
  EXPECT_EQ(copy.GetNumber(), 32u);
  EXPECT_EQ(copy.GetNumOfFlashes(), 10);
  EXPECT_EQ(copy.m_dX[31], 31.0);
  EXPECT_EQ(copy.GetFlashCycle(), 145);
  EXPECT_TRUE(copy.IsEqual(&light));
  EXPECT_TRUE(light.IsEqual(&copy));
  light.SetNumber(-3);
  light.SetNumOfFlashes(-1);
  EXPECT_EQ(light.GetNumber(), 0u);
  EXPECT_EQ(light.GetNumOfFlashes(), 0);
}

TEST(AviationLight, TurbineListsCopyAndCompare) {
  CAviationLight light;
  const int32_t ids[] = {3, 7, 9};
  // Giving a non-empty list also switches the mode to 1, which restricts the light to those
  // turbines.
  light.SetTurbineIDs(3, ids);
  EXPECT_EQ(light.m_nMode, 1);
  EXPECT_TRUE(light.AppliesToTurbine(7));
  EXPECT_FALSE(light.AppliesToTurbine(4));
  CAviationLight copy(&light);
  EXPECT_EQ(copy.m_nMode, 1);
  ASSERT_NE(copy.GetTurbineIDs(), nullptr);
  // The copy needs its own array, otherwise replacing the list in one light would affect the
  // other.
  EXPECT_NE(copy.GetTurbineIDs(), light.GetTurbineIDs());
  EXPECT_TRUE(copy.IsEqual(&light));
  // Same length and only the last identifier differs, so the comparison has to look at the
  // contents.
  const int32_t other[] = {3, 7, 8};
  copy.SetTurbineIDs(3, other);
  EXPECT_FALSE(copy.IsEqual(&light));
  EXPECT_FALSE(copy.IsEqual(nullptr));

  // Mode 1 with an empty list applies to no turbine and copies as Mode 0.
  light.SetTurbineIDs(0, nullptr);
  EXPECT_EQ(light.m_nMode, 0);
  // Set by hand, because SetTurbineIDs with a count of 0 has just put the mode back to 0.
  light.m_nMode = 1;
  EXPECT_FALSE(light.AppliesToTurbine(3));
  CAviationLight fromEmpty(&light);
  EXPECT_EQ(fromEmpty.m_nMode, 0);
  EXPECT_EQ(fromEmpty.GetNumOfTurbs(), 0);

  // Lists of different lengths differ.
  CAviationLight a, b;
  a.SetTurbineIDs(1, ids);
  b.SetTurbineIDs(1, ids);
  EXPECT_TRUE(a.IsEqual(&b));
  b.SetTurbineIDs(0, nullptr);
  EXPECT_FALSE(a.IsEqual(&b));
}

TEST(AviationLight, ListsCopyInOrderAndClear) {
  CAviationLightList source, destination;
  source.push_back(std::make_unique<CAviationLight>());
  source.push_back(std::make_unique<CAviationLight>());
  source[1]->SetDefaults(10);
  // The null entry is skipped, so three source entries give two copies. The light already in the
  // destination is replaced, not kept in front of them.
  source.push_back(nullptr);
  destination.push_back(std::make_unique<CAviationLight>());
  CopyAviationLights(source, destination);
  ASSERT_EQ(destination.size(), 2u);
  EXPECT_EQ(destination[0]->m_nType, 9);
  EXPECT_EQ(destination[1]->m_nType, 10);
  EXPECT_TRUE(destination[1]->IsEqual(source[1].get()));
  // An empty source leaves the destination alone.
  CAviationLightList empty;
  CopyAviationLights(empty, destination);
  EXPECT_EQ(destination.size(), 2u);
  ClearAviationLights(destination);
  EXPECT_TRUE(destination.empty());
}

TEST(AviationLight, FlashPatternTexts) {
  CAviationLight light;
  // Durations count only as on/off pairs, so the trailing 25 is dropped. In "50,0,100" the zero is
  // not skipped to pair 50 with 100; nothing is kept. Twelve tens stop at the ten slots, a cycle
  // of 100. One light serves all cases, so each parse must also replace the previous pattern.
  struct Case { const char* text; int count; int cycle; } cases[] = {
      {"50,150,25", 2, 200}, {"50,0,100", 0, 0}, {"50 150 25 75", 4, 300}, {"", 0, 0},
      {"10,10,10,10,10,10,10,10,10,10,10,10", 10, 100}};
  for (const auto& c : cases) {
    ParseFlashPattern(c.text, light);
    EXPECT_EQ(light.GetNumOfFlashes(), c.count) << c.text;
    EXPECT_EQ(light.GetFlashCycle(), c.cycle) << c.text;
  }
  ParseFlashPattern("50,150,25", light);
  // The last case left 10 in this slot, so the 0 shows that parsing clears what an earlier pattern
  // stored.
  EXPECT_EQ(light.m_nFlashes[2], 0);
  EXPECT_EQ(FormatFlashPattern(light), "50,150");
}

TEST(AviationLight, SavedDefaultsRoundTripThroughTheProfile) {
  plat::SetProfile("Kelmor Release 5", "QvMontageR5");
  // Nothing may be saved for towers at this point: Read then reports false but still leaves the
  // tower defaults in place, 4500 cm being 45 m.
  CAvLightDefaults missing;
  EXPECT_FALSE(missing.Read(10));
  EXPECT_EQ(missing.m_nHeightAbDef, 1);
  EXPECT_EQ(missing.m_nHeightCM, 4500);
  EXPECT_EQ(missing.m_nSizeCore, 50);

  CAviationLight light;
  light.SetDefaults(10);
  light.m_dSize = 12.34;
  // 60.126 m is 6012.6 cm and is stored as 6013, so heights are rounded, not truncated.
  light.m_dHeight[0] = 60.126;
  light.m_dAttConstant = 0.25;
  light.m_nColour = 0x010203FFu;
  ParseFlashPattern("30,70", light);
  light.m_nRandomFlash = 1;
  CAvLightDefaults saved;
  saved.FromLight(light);
  ASSERT_TRUE(saved.Write(10));
  EXPECT_EQ(plat::GetProfileInt("AVLIGHTTOWER", "Size", 0), 1234);
  EXPECT_EQ(plat::GetProfileInt("AVLIGHTTOWER", "HeightCM", 0), 6013);
  EXPECT_EQ(plat::GetProfileInt("AVLIGHTTOWER", "AttCPC", 0), 25);
  // The profile holds the colour with red in the lowest byte and no alpha: 0x010203FF becomes
  // 0x030201. Applying it restores the order and an alpha of FF.
  EXPECT_EQ(plat::GetProfileInt("AVLIGHTTOWER", "Colour", 0), 0x030201);
  EXPECT_EQ(plat::GetProfileString("AVLIGHTTOWER", "FlashStr", ""), "30,70");

  CAvLightDefaults read;
  ASSERT_TRUE(read.Read(10));
  CAviationLight target;
  target.SetDefaults(10);
  // The saved set has no say over the number of positions, so the 3 must survive ApplyTo.
  target.SetNumber(3);
  read.ApplyTo(target);
  EXPECT_EQ(target.GetNumber(), 3u);
  EXPECT_DOUBLE_EQ(target.m_dSize, 12.34);
  EXPECT_DOUBLE_EQ(target.m_dAttConstant, 0.25);
  EXPECT_EQ(target.m_nColour, 0x010203FFu);
  EXPECT_EQ(target.GetNumOfFlashes(), 2);
  EXPECT_EQ(target.m_nRandomFlash, 1);
  // Only one height is saved, taken from the first position, and it goes to all 32 slots. It
  // returns as 60.13 because of the rounding to centimetres.
  for (int i = 0; i < 32; ++i) EXPECT_DOUBLE_EQ(target.m_dHeight[i], 60.13);
  // The nacelle set is its own.
  EXPECT_FALSE(CAvLightDefaults().Read(9));
}

}  // namespace
