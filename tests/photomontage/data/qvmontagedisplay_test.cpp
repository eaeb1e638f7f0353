/*
 * Settings go out to a profile store and come back through Load: from an empty store, from one
 * that Save wrote and from one with damaged entries. The fixture points the store at a temporary
 * directory, so a test starts with no entries and leaves the user's own alone. ApplyTo and
 * TakeFrom, which carry the values to a horizon model and back, are checked as well.
 */
#include "photomontage/data/qvmontagedisplay.h"

#include "photomontage/horizon/horizonmodel.h"
#include "platform/registry.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A profile store of its own for each test.
class DisplaySettings : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QV_USER_CONFIG_DIR", (dir / "user").c_str(), 1);
    setenv("QV_MACHINE_CONFIG_DIR", (dir / "machine").c_str(), 1);
    plat::SetProfile("Kelmor Release 5", "Photomontage");
  }
  // The variables are process-wide, so they are removed here, while the directory they name still
  // exists.
  void TearDown() override {
    unsetenv("QV_USER_CONFIG_DIR");
    unsetenv("QV_MACHINE_CONFIG_DIR");
  }
  qvtest::TempDir dir;
};

TEST_F(DisplaySettings, AnEmptyProfileGivesTheDefaults) {
  CQvMontageDisplaySettings s;
  s.Load();
  EXPECT_EQ(s.Turbine, 0xFF0000u);
  EXPECT_EQ(s.Locator, 0xFF0000u);
  EXPECT_EQ(s.Groups[0][0], 0x0000FFu);
  EXPECT_EQ(s.Groups[4][0], 0x00E8E8u);
  EXPECT_EQ(s.Groups[7][1], 0xFFFFFFu);
  EXPECT_EQ(s.Groups[7][2], 0u);
  EXPECT_EQ(s.WireBorder, 6);
  EXPECT_EQ(s.WirePrint, 2);
  EXPECT_EQ(s.PercentStart, 100);
  EXPECT_EQ(s.PercentSpace, 100);
  EXPECT_EQ(s.DrawMarkerTurbColour, 1);
  EXPECT_FLOAT_EQ(s.YawAngle, -10.0f);
  EXPECT_EQ(s.SchematicType, 1);
  EXPECT_EQ(s.MarkerLW, 4);
  EXPECT_DOUBLE_EQ(s.PropSize, 0.8);
  EXPECT_EQ(s.GridStep, 5000);
  EXPECT_EQ(s.MaxTileSize, 800);
  EXPECT_EQ(s.IdentFont, CQvMontageDisplaySettings::DefaultIdentFont());
  EXPECT_EQ(s.IdentFont.lfFaceName, "Arial");
  EXPECT_EQ(s.IdentFont.lfWeight, 700);
  // Loading writes nothing but a kilometre grid step.
  EXPECT_FALSE(plat::GetProfileString("ADAPTGRID", "GridStep", "none") != "none");
}

TEST_F(DisplaySettings, SavedSettingsReadBackAndTheHorizonViewGetsThem) {
  CQvMontageDisplaySettings s;
  s.Turbine = 0x123456, s.Groups[2][3] = 7, s.WireScreen = 3, s.ShowIdent = 0;
  s.UmbrellaAllLevel = 1, s.TowerTopRad = 3.25f, s.NumBlades = 2, s.HorzAdjust = 1.5;
  s.IdentFont.lfHeight = -55, s.IdentFont.lfItalic = 1, s.IdentFont.lfFaceName = "DejaVu Sans";
  s.ViewHorizon = 1, s.UsePhotoArchive = 1;
  s.Save();
  EXPECT_EQ(plat::GetProfileString("COLOURS", "Turbine"), std::to_string(0x123456));
  // 3.25 lies halfway between two values of one decimal; it is written as 3.2, and that is what
  // Load returns.
  EXPECT_EQ(plat::GetProfileString("TURBINE", "TowerTopRad"), "3.2");  // "%.1f"
  EXPECT_EQ(plat::GetProfileString("MARKERS", "IdentFont"), "-55 0 0 0 700 1 0 0 0 1 2 2 34");
  CQvMontageDisplaySettings r;
  r.Load();
  EXPECT_EQ(r.Turbine, 0x123456u);
  EXPECT_EQ(r.Groups[2][3], 7u);
  EXPECT_EQ(r.WireScreen, 3);
  EXPECT_EQ(r.ShowIdent, 0);
  EXPECT_EQ(r.UmbrellaAllLevel, 0);  // stored, but never started with
  EXPECT_FLOAT_EQ(r.TowerTopRad, 3.2f);
  EXPECT_EQ(r.NumBlades, 2);
  EXPECT_DOUBLE_EQ(r.HorzAdjust, 1.5);
  // The description holds 13 numbers and no face. The face has an entry of its own, IdentFace, and
  // the two together must give the same font.
  EXPECT_EQ(r.IdentFont, s.IdentFont);
  EXPECT_EQ(r.UsePhotoArchive, 1);
  CHorizonModel view;
  r.ApplyTo(view);
  EXPECT_EQ(view.TurbinePen, 0x123456u);
  EXPECT_EQ(view.ShowIdent, 0);
  EXPECT_EQ(view.ViewHorizon, 1);
  EXPECT_EQ(view.m_Schematic.NumBlades, 2);
  EXPECT_FLOAT_EQ(view.m_Schematic.TowerTopRad, 3.2f);
  CQvMontageDisplaySettings back;
  back.TakeFrom(view);
  EXPECT_EQ(back.Turbine, 0x123456u);
  EXPECT_EQ(back.NumBlades, 2);
}

TEST_F(DisplaySettings, BadEntriesKeepTheirDefaultsAndAKilometreGridStepIsMended) {
  plat::WriteProfileString("COLOURS", "Turbine", "red");
  plat::WriteProfileString("COLOURS", "Group3", "1 2 3");  // one short
  plat::WriteProfileString("TURBINE", "BladeChord", "wide");
  plat::WriteProfileString("MARKERS", "IdentFont", "");
  plat::WriteProfileString("MARKERS", "IdentFace", "Courier");
  plat::WriteProfileInt("MARKERS", "UmbrellaAllLevel", 1);
  plat::WriteProfileInt("ADAPTGRID", "GridStep", 5);
  CQvMontageDisplaySettings s;
  s.Load();
  EXPECT_EQ(s.Turbine, 0xFF0000u);
  // Groups are numbered from 1 in the store and from 0 here, so Group3 is Groups[2]. The 1 at the
  // front of the short list is not taken.
  EXPECT_EQ(s.Groups[2][0], 0xC000C0u);
  EXPECT_FLOAT_EQ(s.BladeChord, 7.5f);
  EXPECT_EQ(s.IdentFont.lfFaceName, "Arial");  // no font description: the face is not read
  EXPECT_EQ(s.UmbrellaAllLevel, 0);
  EXPECT_EQ(s.GridStep, 5000);
  // The mended step is written back, so the next Load finds 5000.
  EXPECT_EQ(plat::GetProfileInt("ADAPTGRID", "GridStep", 0), 5000);
  // A face longer than the font record holds is cut to 31 characters.
  plat::WriteProfileString("MARKERS", "IdentFont", "-40 0 0 0 400 0 0 0 0 1 2 2 34");
  plat::WriteProfileString("MARKERS", "IdentFace", std::string(40, 'F'));
  s.Load();
  // 40 letters become 31, as the font record has 32 places and the last is for the closing null.
  EXPECT_EQ(s.IdentFont.lfFaceName, std::string(31, 'F'));
  EXPECT_EQ(s.IdentFont.lfWeight, 400);
}

}  // namespace
