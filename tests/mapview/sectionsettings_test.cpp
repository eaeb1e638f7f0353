/*
 * Checks that the section's settings survive a trip through the user's profile under LANDSECTION,
 * with defaults for missing keys. Save and Load share that one stored place, which outlives a
 * test, so each test clears the keys before it starts.
 */
#include "mapview/sectionsettings.h"

#include "platform/registry.h"

#include <gtest/gtest.h>

namespace {

void ClearSectionKeys() {
  plat::RegDeleteKey(plat::RegRoot::CurrentUser, plat::ProfileKeyPath("LANDSECTION"));
}

TEST(SectionSettings, MissingKeysGiveTheDefaults) {
  ClearSectionKeys();
  CSectionSettings s;
  // Set to values other than the defaults, so that Load has to put the defaults back instead of
  // leaving the members alone.
  s.m_nHeightZero = 77;
  s.m_Lines[2].colour = 0x123456;
  s.Load();
  EXPECT_EQ(s, CSectionSettings{});
  EXPECT_EQ(s.m_Lines[0], (SectionLineStyle{1, 0, 2, 0}));
  EXPECT_EQ(s.m_Lines[1].colour, 0xFF0000u);
  EXPECT_EQ(s.m_Lines[2].colour, 0x0000FFu);
  EXPECT_EQ(s.m_Lines[3].colour, 0x00C000u);
}

TEST(SectionSettings, SavedSettingsReadBackAndTheRealsAreWrittenToFourDecimals) {
  ClearSectionKeys();
  CSectionSettings s;
  s.m_bShowTitle = 1;
  s.m_nTitleJustify = 2;
  s.m_strTitle = "Ridge to valley";
  s.m_bFalseZero = 1;
  s.m_nHeightZero = 150;
  s.m_nHeightScale = 1;
  s.m_Lines[0] = {0, 3, 4, 0x010203};
  s.m_Lines[3] = {1, 4, 9, 0xABCDEF};
  s.m_bEarthCurve = 0;
  s.m_bEarthRefract = 1;
  s.m_nEarthRadKM = 6400;
  s.m_nEarthRMethod = 1;
  s.m_dEarthRFactor = 1.33333;
  s.m_dEarthRCoeff = 0.075;
  s.Save();
  EXPECT_EQ(plat::GetProfileString("LANDSECTION", "EarthRFactor"), "1.3333");
  EXPECT_EQ(plat::GetProfileString("LANDSECTION", "EarthRCoeff"), "0.0750");
  EXPECT_EQ(plat::GetProfileInt("LANDSECTION", "LineColour3", 0), 0xABCDEF);
  EXPECT_EQ(plat::GetProfileInt("LANDSECTION", "LineWidth0", 0), 4);
  CSectionSettings back;
  back.Load();
  // Four decimals turn 1.33333 into 1.3333, so the expected copy is brought to the stored value;
  // 0.075 loses nothing.
  s.m_dEarthRFactor = 1.3333;
  EXPECT_EQ(back, s);
}

TEST(SectionSettings, EmptyRefractionValuesKeepThePresentOnesAndLongTitlesAreCut) {
  ClearSectionKeys();
  plat::WriteProfileString("LANDSECTION", "EarthRFactor", "");
  plat::WriteProfileString("LANDSECTION", "EarthRCoeff", "x");
  plat::WriteProfileString("LANDSECTION", "Title", std::string(300, 'T'));
  CSectionSettings s;
  s.m_dEarthRFactor = 1.25;
  s.m_dEarthRCoeff = 0.1;
  s.Load();
  EXPECT_DOUBLE_EQ(s.m_dEarthRFactor, 1.25);
  EXPECT_DOUBLE_EQ(s.m_dEarthRCoeff, 0.1);
  EXPECT_EQ(s.m_strTitle, std::string(259, 'T'));
  // 1 / (2 * 6370000): the 1.25 and 0.1 play no part, as the cleared keys leave refraction off.
  EXPECT_NEAR(s.CurvatureCoefficient(), 1.0 / 12740000.0, 1e-18);
}

}  // namespace
