/*
 * Checks the turbine record in three areas: noise at a given wind speed, power and thrust curves,
 * and the turbine file with its geometry. Most tests fill the public fields of a CWTurbData
 * directly and call one calculation, so the point counts have to be set along with the vectors.
 * Results often land in members, such as m_fSoundPowerB or m_thrust, and a later call overwrites
 * them. The file tests save, open into a second object and compare, with message boxes captured so
 * that unexpected ones are noticed.
 */
#include "datadocs/turbines/wturbdata.h"

#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A small pitch-regulated turbine: power 0 at 4 m/s rising to 1000 kW at 12 m/s.
void FillCurve(CWTurbData& t) {
  // The cut-out speed of 25 lies well beyond the last tabulated speed of 14, so the tests can tell
  // which of the two ends the power. The swept area is that of the 60 m rotor, pi * 30 * 30.
  t.m_fCutOut = 25;
  t.m_fRatedSpeed = 12;
  t.m_fDiameter = 60;
  t.m_fSweptArea = 2827.43f;
  t.m_powerSpeed = {4, 6, 8, 10, 12, 14};
  t.m_power = {0, 150, 400, 750, 1000, 1000};
  t.m_nPowerPoints = 6;
  t.m_bPowerCurve = true;
}

// An independent interpolation to compare the class with; speeds outside the table give 0.
float Linear(const std::vector<float>& s, const std::vector<float>& p, float v) {
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (v >= s[i] && v <= s[i + 1]) return p[i] + (v - s[i]) / (s[i + 1] - s[i]) * (p[i + 1] - p[i]);
  return 0;
}

}  // namespace

TEST(WTurbData, SoundPowerFromOneReferenceSpeedUsesTheGradient) {
  CWTurbData t;
  t.m_nNoiseSpeeds = 1;  // 8 m/s, 100 dB, gradient 0.6 by default
  // 100 + 0.6 * (10 - 8) = 101.2 dB. The height of 10.005 m counts as the reference height of 10
  // m, so the speed is not converted; otherwise the result would move slightly.
  t.GetSoundPowerAtSpeed(10.0f, 10.005f, false, 0.05f, 0.16f);
  EXPECT_NEAR(t.m_fSoundPowerB, 10.12f, 1e-5f);  // 101.2 dB in bels, speed used unchanged
}

TEST(WTurbData, SpeedConvertedToTheReferenceHeight) {
  CWTurbData t;
  t.m_nNoiseSpeeds = 2;
  t.m_noiseSpeed[0] = 4;
  t.m_noiseSpeed[1] = 12;
  t.m_soundPower[0] = 90;
  t.m_soundPower[1] = 106;  // 2 dB per m/s
  // The speed is brought down from 80 m to 10 m before the table is read. The power law gives
  // about 6.60 m/s and 95.2 dB, the logarithmic law about 7.18 m/s and 96.4 dB. The third argument
  // selects the law, which then uses the exponent or the roughness length.
  const double powerLaw = 10 * std::pow(10.0 / 80.0, 0.2);
  t.GetSoundPowerAtSpeed(10, 80, true, 0.05f, 0.2f);
  EXPECT_NEAR(t.m_fSoundPowerB * 10, 90 + (powerLaw - 4) * 2, 1e-3);
  const double logLaw = 10 * std::log(10 / 0.05) / std::log(80 / 0.05);
  t.GetSoundPowerAtSpeed(10, 80, false, 0.05f, 0.2f);
  EXPECT_NEAR(t.m_fSoundPowerB * 10, 90 + (logLaw - 4) * 2, 1e-3);
  // Beyond the last speed the line goes on.
  EXPECT_NEAR(t.InterpolateNoiseTable(14, t.m_soundPower.data()), 110, 1e-4);
}

TEST(WTurbData, TonalPenaltyOfTheNearerSpeedAndTheLargerOnATie) {
  CWTurbData t;
  t.m_nNoiseSpeeds = 2;
  t.m_noiseSpeed[0] = 6;
  t.m_noiseSpeed[1] = 8;
  t.m_tonalPenalty[0] = 1;
  t.m_tonalPenalty[1] = 2;
  // 7 lies midway between 6 and 8 and takes the larger penalty; 6.9 and 7.1 go to their nearer
  // neighbour, and 5 and 9 to the end of the table.
  const struct { float v, penalty; } cases[] = {{7, 2}, {6.9f, 1}, {7.1f, 2}, {5, 1}, {9, 2}, {6, 1}};
  for (auto c : cases) EXPECT_EQ(t.PickTonalPenalty(c.v), c.penalty) << c.v;
  t.m_nNoiseSpeeds = 0;
  EXPECT_EQ(t.PickTonalPenalty(7), 0);
}

TEST(WTurbData, SelectNoiseSpeedAndOctaves) {
  CWTurbData t;
  t.m_nNoiseSpeeds = 2;
  t.m_noiseSpeed[0] = 6;
  t.m_noiseSpeed[1] = 8;
  t.m_nOctaves = 8;
  t.m_octaveLevel[1].fill(90);
  // 8.005 is close enough to 8 to select the second row, and GetOctaveSpectrum then copies that
  // row.
  EXPECT_TRUE(t.SelectNoiseWindSpeed(8.005f));
  EXPECT_EQ(t.m_nNoiseSpeedIndex, 1);
  float o[8];
  t.GetOctaveSpectrum(o);
  EXPECT_EQ(o[3], 90);
  // Without a match the selection does not stay where it was: it returns to the first row.
  EXPECT_FALSE(t.SelectNoiseWindSpeed(7));
  EXPECT_EQ(t.m_nNoiseSpeedIndex, 0);
  // Midway between the default level of the first row, 79.2, and the 90 of the second: 84.6.
  t.InterpolateOctaveLevels(7, o);
  EXPECT_NEAR(o[0], (79.2f + 90) / 2, 1e-4);
}

TEST(WTurbData, PowerCurveEndsAndDensityCorrection) {
  CWTurbData t;
  FillCurve(t);
  t.m_nDensityCorrection = 0;
  EXPECT_EQ(t.GetPower(14), 1000);    // the last tabulated speed
  EXPECT_EQ(t.GetPower(14.01f), 0);   // just above it
  EXPECT_EQ(t.GetPower(3.9f), 0);
  // Halfway between 150 kW at 6 m/s and 400 kW at 8 m/s.
  EXPECT_FLOAT_EQ(t.GetPower(7), 275);

  // Speed scaling: the curve is read at V (rho / rho0)^(1/3).
  t.m_nDensityCorrection = 1;
  // The ratio is about 0.898 and its cube root about 0.965, so 7.3 m/s is read at about 7.04 m/s
  // and gives about 280 kW.
  t.m_fDensityRatio = 1.1f / 1.225f;
  for (float v : {5.0f, 7.3f, 9.9f, 11.5f, 13.0f}) {
    const float ve = v * std::cbrt(t.m_fDensityRatio);
    EXPECT_NEAR(t.GetPower(v), Linear(t.m_powerSpeed, t.m_power, ve), 1e-2) << v;
  }
  // A corrected speed below the first one gives no power, never a negative one.
  EXPECT_EQ(t.GetPower(4.05f), 0);

  // Power scaling with regulation 1: below the rated speed only.
  t.m_nDensityCorrection = 2;
  // The power itself is now multiplied: 400 kW becomes about 359 kW. At 13 m/s, above the rated
  // 12, regulation 1 keeps the full 1000 kW while regulation 2 scales there too.
  t.m_nPowerRegulation = 1;
  EXPECT_NEAR(t.GetPower(8), 400 * t.m_fDensityRatio, 1e-3);
  EXPECT_EQ(t.GetPower(13), 1000);
  t.m_nPowerRegulation = 2;
  EXPECT_NEAR(t.GetPower(13), 1000 * t.m_fDensityRatio, 1e-2);
}

TEST(WTurbData, ThrustCoefficientFromTheHighInductionBranch) {
  CWTurbData t;
  FillCurve(t);
  t.m_thrustSpeed = {5};
  t.m_nThrustModel = 110;  // last digit not 1
  float ct = 0, running = 0;
  t.SolveThrustCoefficient(0.05f, false, 0, ct, running);
  EXPECT_NEAR(ct, 0.25f, 1e-6f);
  // Speed 0 gives nothing.
  t.m_thrustSpeed = {0};
  // ct still holds 0.25 from the call before, so the zero below shows that it is overwritten and
  // not just left alone.
  EXPECT_EQ(t.SolveThrustCoefficient(0.3f, true, 0, ct, running), 0);
  EXPECT_EQ(ct, 0);
}

TEST(WTurbData, ThrustTableOrDerivedThrustThatNeverFalls) {
  CWTurbData t;
  FillCurve(t);
  t.m_fMaxPowerCoefficient = 0.45f;
  t.m_nSplitIndex = 4;
  t.m_thrustSpeed = t.m_powerSpeed;
  t.m_nThrustPoints = 6;
  t.m_storedThrust = {10, 50, 90, 120, 140, 100};
  t.m_storedThrustCoeff = {0.8f, 0.8f, 0.8f, 0.7f, 0.6f, 0.3f};
  t.m_fThrustMarker = 0.8f;
  // Any value other than 0, so that the change to 0 can be seen when the stored table is selected.
  t.m_nThrustModel = 5;
  t.SelectThrustCurve(0);
  EXPECT_EQ(t.m_thrust, t.m_storedThrust);
  EXPECT_EQ(t.m_nThrustModel, 0);

  t.SelectThrustCurve(111);
  // A copy, because the next selection replaces m_thrust.
  std::vector<float> falling = t.m_thrust;
  t.SelectThrustCurve(21);
  ASSERT_EQ(t.m_thrust.size(), 6u);
  for (size_t k = 1; k < 6; ++k) EXPECT_GE(t.m_thrust[k], t.m_thrust[k - 1]) << k;
  bool fell = false;
  for (size_t k = 1; k < 6; ++k) fell |= falling[k] < falling[k - 1];
  EXPECT_TRUE(fell);  // the same curve with a falling thrust when the code allows it
}

// Writes a turbine with curves, noise and an inline tower and reads it into an empty object.
// Opening also selects the stored thrust table: the model is 0 afterwards and m_thrust equals the
// stored thrust, although a calculation model of 111 was saved.
TEST(WTurbData, FileRoundTripWithGeometry) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CWTurbData t;
  FillCurve(t);
  t.m_header.Title = "Kel 60/1000";
  t.m_fHubHeight = 70;
  t.m_fRPM = 18.5f;
  t.m_nPowerRegulation = 1;
  t.m_nCalcThrustModel = 111;
  t.m_nSplitIndex = 3;
  t.m_thrustSpeed = {4, 8, 12};
  t.m_nThrustPoints = 3;
  t.m_storedThrustCoeff = {0.85f, 0.8f, 0.5f};
  t.m_storedThrust = {20, 80, 110};
  t.m_fThrustMarker = 0.85f;
  t.m_nNoiseSpeeds = 2;
  t.m_noiseSpeed[1] = 10;
  t.m_soundPower[1] = 104;
  t.m_tonalPenalty[1] = 1;
  t.m_nOctaves = 8;
  t.m_bGeometryReady = true;
  t.m_geometry.m_bTower = true;
  t.m_geometry.SetTowerSectionCount(2);
  t.m_geometry.m_tower[1].height = 68;
  t.m_geometry.m_tower[1].diameter = 2.5f;
  ASSERT_TRUE(t.OnSaveDocument(dir / "K60.WTD"));
  // The first 48 characters are the padded signature line with its release and format, up to and
  // including the carriage return.
  EXPECT_EQ(qvtest::ReadAll(dir / "K60.WTD").substr(0, 48),
            "[TURBINEDATA]            Release=5.0 Format=5.1\r");

  CWTurbData r;
  ASSERT_TRUE(r.OnOpenDocument(dir / "K60.WTD")) << (msgs->Texts().empty() ? "" : msgs->Texts()[0]);
  EXPECT_FALSE(r.IsEmpty());
  EXPECT_EQ(r.GetTitle(), "Kel 60/1000");
  EXPECT_EQ(r.GetFileTitle(), "K60.WTD");
  EXPECT_FLOAT_EQ(r.m_fHubHeight, 70);
  EXPECT_EQ(r.m_power, t.m_power);
  EXPECT_EQ(r.m_powerSpeed, t.m_powerSpeed);
  EXPECT_EQ(r.m_nThrustModel, 0);
  EXPECT_EQ(r.m_thrust, t.m_storedThrust);
  EXPECT_EQ(r.m_nNoiseSpeeds, 2);
  EXPECT_FLOAT_EQ(r.m_soundPower[1], 104);
  // This level was never set in the test, so a default value has to survive the round trip as
  // well.
  EXPECT_FLOAT_EQ(r.m_octaveLevel[0][7], 81.2f);
  EXPECT_TRUE(r.m_bGeometryReady);
  ASSERT_EQ(r.m_geometry.m_tower.size(), 2u);
  EXPECT_FLOAT_EQ(r.m_geometry.m_tower[1].diameter, 2.5f);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST(WTurbData, LaterFormatAndForeignFilesAreRefused) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CWTurbData t;
  // An empty path fails without a message: the two texts counted below belong to the two files.
  EXPECT_FALSE(t.OnOpenDocument(""));
  std::string later = dir.Write("L.WTD", "[TURBINEDATA]             Release=5.0 Format=5.2\r\n");
  EXPECT_FALSE(t.OnOpenDocument(later));
  // The file ends right after the heading of its performance section, so the signature is accepted
  // and the reading fails later.
  std::string bad = dir.Write("B.WTD", "[TURBINEDATA]             Release=5.0 Format=5.1\r\n"
                                       "[HEADER]\r\nTitle=x\r\n[PERFORMANCE]\r\n");
  EXPECT_FALSE(t.OnOpenDocument(bad));
  ASSERT_EQ(msgs->Texts().size(), 2u);
  EXPECT_EQ(msgs->Texts()[0],
            "The file format is from a later release of Quorvane\nand cannot be used by this release.");
  // The damaged file's message names it: a run reads several.
  EXPECT_EQ(msgs->Texts()[1].rfind(bad + "\n\nThis is not a wind turbine data file or it has been "
                                         "corrupted.\n\nFailure caused by line:\n",
                                   0),
            0u);
  EXPECT_TRUE(t.IsEmpty());
}

TEST(WTurbData, TheSampleTurbineReads) {
  plat::ScopedScriptedMessages msgs;
  CWTurbData t;
  ASSERT_TRUE(t.OnOpenDocument(std::string(QV_SAMPLES_DIR) + "/Sample/Turbines/QV2000.WTD"));
  EXPECT_EQ(t.GetTitle(), "QV 2000 - 80 m rotor");
  EXPECT_FLOAT_EQ(t.m_fHubHeight, 80);
  EXPECT_EQ(t.m_nPowerPoints, 23);
  EXPECT_FLOAT_EQ(t.GetPower(13), 1980);
  EXPECT_EQ(t.GetPower(26), 0);
  EXPECT_EQ(t.m_nThrustModel, 0);
  // Thrust in kN from its coefficient: 0.78 * 0.5 * 1.225 * 5026.55 * 8 * 8 / 1000 is about 153.7,
  // for the 80 m rotor at 8 m/s.
  EXPECT_NEAR(t.m_thrust[5], 0.78f * 0.5f * 1.225f * 5026.55f * 64 / 1000, 1e-2);
  // At a height of 10 m no conversion takes place, so this is the level tabulated for 8 m/s, 103.8
  // dB in bels.
  t.GetSoundPowerAtSpeed(8, 10, false, 0.05f, 0.16f);
  EXPECT_NEAR(t.m_fSoundPowerB, 10.38f, 1e-5);
  EXPECT_EQ(t.m_nOctaves, 8);
  ASSERT_TRUE(t.m_bGeometryReady);
  EXPECT_EQ(t.m_geometry.m_tower.size(), 3u);
  EXPECT_EQ(t.m_geometry.m_nPartRows, 1);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST(WTurbData, GeometryFromAFileOfItsOwn) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CWTurbGeom geo;
  geo.m_bTower = true;
  geo.SetTowerSectionCount(2);
  geo.m_tower[1].height = 55;
  ASSERT_TRUE(geo.OnSaveDocument(dir / "Tower.GEO"));
  CWTurbData t;
  t.m_header.Title = "T";
  t.m_geometry.m_nLoadFromFile = 1;
  // A bare name without a folder; the geometry file lies beside the turbine file and is found
  // there on opening.
  t.m_geometry.m_strGeomFile = "Tower.GEO";
  ASSERT_TRUE(t.OnSaveDocument(dir / "T.WTD"));
  CWTurbData r;
  ASSERT_TRUE(r.OnOpenDocument(dir / "T.WTD"));
  ASSERT_TRUE(r.m_bGeometryReady);
  ASSERT_EQ(r.m_geometry.m_tower.size(), 2u);
  EXPECT_FLOAT_EQ(r.m_geometry.m_tower[1].height, 55);
  EXPECT_EQ(r.m_geometry.m_nLoadFromFile, 1);
  EXPECT_EQ(r.m_geometry.m_strGeomFile, "Tower.GEO");
  // Saved again, the turbine file still names the geometry file instead of holding it.
  ASSERT_TRUE(r.OnSaveDocument(dir / "T2.WTD"));
  const std::string bytes = qvtest::ReadAll(dir / "T2.WTD");
  // The section's end follows the file name directly, so no tower data was written after it,
  // although the object holds the two sections it had loaded.
  EXPECT_NE(bytes.find("GeomFile=                Tower.GEO\r\n[ENDTURBINEGEOMETRY]"), std::string::npos);
  EXPECT_TRUE(msgs->Texts().empty());
}
