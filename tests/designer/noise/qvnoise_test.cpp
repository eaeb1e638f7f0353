#include "designer/noise/qvnoise.h"

#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/noise/isoattenuation.h"
#include "platform/messagebox.h"
#include "tests/designer/noise/iso9613ref.h"
#include "tests/designer/noise/noisetypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using noisetest::SampleOctaves;
using noisetest::SetNoiseTable;
using namespace noisetest::iso;

namespace {

struct NoiseOneTurbine {
  CWTurbData type;
  CQVNoise noise;
  double e[2] = {0, 0}, n[2] = {0, 0};
  explicit NoiseOneTurbine(float hub = 80.0f, float penalty = 2.0f) {
    SetNoiseTable(type, hub, {{8.0f, 103.8f, penalty, SampleOctaves()}});
    noise.m_bUseReferenceSpeed = 1;
    noise.m_fWindSpeed = 8.0f;
    noise.m_fAttenuation = 0.005f;
    noise.SetTurbineData(&type);
  }
  double At(double x, double y = 0) {
    EXPECT_EQ(noise.InitTurbines(), 1);
    return noise.CalcLevelAt(1, e, n, x, y);
  }
};

}  // namespace

// One 80 m hub over ground of mixed porosity, the receiver 2 m up at 200, 500 and 1000 m.
TEST(QVNoise, HandWorkedIso9613OneTurbine) {
  const double hs = 80, hr = 2, Gs = 1.0, Gm = 0.5, Gr = 0.8, P = 2.0;
  const double lw = 103.8;
  double lwb[8];
  for (int b = 0; b < 8; ++b) lwb[b] = SampleOctaves()[static_cast<size_t>(b)];
  float alpha[8];
  ASSERT_EQ(ISOAttenuation().GetCoefficients(6, 7, alpha), 1);  // 10 C, 70 %

  for (double dp : {200.0, 500.0, 1000.0}) {
    SCOPED_TRACE(dp);
    const double d = std::sqrt(dp * dp + hs * hs);
    const double adiv = Iso2Divergence(d);
    const double alt = Iso2AlternativeAgr(d, hs, hr) - Iso2DOmega(dp, hs, hr);
    double general[8];
    Iso2GeneralAgr(dp, hs, hr, Gs, Gm, Gr, general);

    NoiseOneTurbine t(80.0f, static_cast<float>(P));
    t.noise.m_nNoiseModel = 1;
    t.noise.SetOctaveAttenuation(alpha);
    EXPECT_NEAR(t.noise.AlternateGround(d, hs, hr, dp), alt, 1e-12);
    double bands[8];
    t.noise.GeneralGround(Gs, Gm, Gr, dp, hs, hr, bands);
    for (int b = 0; b < 8; ++b) EXPECT_NEAR(bands[b], general[b], 1e-12) << b;

    // Broadband, alternative ground.
    t.noise.SetGroundModel(2, 1.0f, 0.5f, 0.8f, 2.0f, 0);
    t.noise.m_nSpreading = 1;
    EXPECT_NEAR(t.At(dp), lw + P - adiv - 0.005f * d - alt, 1e-4);

    // Octaves, alternative ground in every band.
    double levels[8];
    for (int b = 0; b < 8; ++b) levels[b] = lwb[b] + P - adiv - alpha[b] * d - alt;
    t.noise.m_nSpreading = 2;
    EXPECT_NEAR(t.At(dp), NoisePowerSum(levels, 8), 1e-4);

    // Octaves, general method.
    t.noise.SetGroundModel(1, 1.0f, 0.5f, 0.8f, 2.0f, 0);
    for (int b = 0; b < 8; ++b) levels[b] = lwb[b] + P - adiv - alpha[b] * d - general[b];
    EXPECT_NEAR(t.At(dp), NoisePowerSum(levels, 8), 1e-4);
  }
  // Divergence alone at 1000 m on the ground: eq. (7) gives 71 dB.
  NoiseOneTurbine t;
  t.noise.m_nNoiseModel = 1;
  t.noise.m_bLineOfSight = 0;
  t.noise.m_fAttenuation = 0;
  t.noise.SetGroundModel(0, 0, 0, 0, 2, 0);
  EXPECT_NEAR(t.At(1000.0), 103.8 + 2.0 - 71.0, 1e-4);
}

TEST(QVNoise, DivergenceAtTheFootAndBetweenModels) {
  NoiseOneTurbine t;
  t.noise.m_bLineOfSight = 0;
  t.noise.SetGroundModel(0, 0, 0, 0, 2, 0);
  // At the foot s^2 is raised to 0.159155: the Danish divergence is 0 dB.
  EXPECT_NEAR(t.At(0.0), 103.8 + 2.0 - 0.005 * std::sqrt(0.159155), 1e-4);
  EXPECT_NEAR(t.At(0.2, 0.1), t.At(0.0), 1e-12);
  // Danish and ISO 9613 without ground differ by 11 - 10 lg(2 pi) at any distance.
  t.noise.m_fAttenuation = 0;
  for (double x : {50.0, 730.0}) {
    t.noise.m_nNoiseModel = 0;
    const double danish = t.At(x);
    t.noise.m_nNoiseModel = 1;
    EXPECT_NEAR(danish - t.At(x), 11.0 - 10.0 * std::log10(2.0 * std::numbers::pi), 1e-9);
  }
  EXPECT_NEAR(11.0 - 10.0 * std::log10(2.0 * std::numbers::pi), 3.02, 0.005);
}

TEST(QVNoise, BroadbandIsoTakesTheAlternativeGroundForEveryGroundModel) {
  NoiseOneTurbine t;
  t.noise.m_nNoiseModel = 1;
  double level[4];
  for (int model = 0; model < 4; ++model) {
    t.noise.SetGroundModel(model, 0.3f, 0.6f, 0.9f, 4.0f, 0);
    level[model] = t.At(420.0, 35.0);
  }
  EXPECT_EQ(level[1], level[2]);
  EXPECT_EQ(level[3], level[2]);
  EXPECT_NE(level[0], level[2]);
  // Octave spreading tells them apart: simple ground is 3 dB of gain in every band.
  t.noise.m_nSpreading = 2;
  t.noise.SetGroundModel(0, 0, 0, 0, 4.0f, 0);
  const double none = t.At(420.0, 35.0);
  t.noise.SetGroundModel(3, 0, 0, 0, 4.0f, 0);
  EXPECT_NEAR(t.At(420.0, 35.0), none + 3.0, 1e-9);
}

TEST(QVNoise, GroundTermsAtTheirLimits) {
  CQVNoise noise;
  // Near the source A_gr would be negative and is 0.
  for (double dp : {0.0, 1.0, 10.0, 60.0}) {
    const double r = std::sqrt(dp * dp + 80.0 * 80.0);
    EXPECT_NEAR(noise.AlternateGround(r, 80.0, 2.0, dp), -Iso2DOmega(dp, 80.0, 2.0), 1e-12);
  }
  const double far = std::sqrt(5000.0 * 5000.0 + 80.0 * 80.0);
  EXPECT_NEAR(noise.AlternateGround(far, 80.0, 2.0, 5000.0),
              Iso2AlternativeAgr(far, 80.0, 2.0) - Iso2DOmega(5000.0, 80.0, 2.0), 1e-12);
  EXPECT_GT(Iso2AlternativeAgr(far, 80.0, 2.0), 0.0);
  // At 0.4 m A_gr is 0 for any height, leaving -D_Omega.
  for (double hr : {2.0, 80.0}) {
    for (double dp : {0.0, 3.0, 100.0, 1e6}) {
      const double dOmega = -noise.AlternateGround(0.4, 80.0, hr, dp);
      EXPECT_NEAR(dOmega, Iso2DOmega(dp, 80.0, hr), 1e-12);
      EXPECT_GE(dOmega, 0.0);
      EXPECT_LE(dOmega, 10.0 * std::log10(2.0));
    }
  }
  EXPECT_EQ(noise.AlternateGround(0.4, 80.0, 80.0, 0.0), 0.0);
  // Both heights 0 at the source's foot: no division by zero.
  EXPECT_TRUE(std::isfinite(noise.AlternateGround(0.4, 0.0, 0.0, 0.0)));

  double bands[8];
  // Within 30 (hs + hr) of the source q = 0: 63 Hz is -3 dB and the middle adds nothing.
  noise.GeneralGround(1.0, 0.0, 1.0, 30.0 * 82.0, 80.0, 2.0, bands);
  EXPECT_EQ(bands[0], -3.0);
  EXPECT_EQ(bands[5], 0.0);
  noise.GeneralGround(0.0, 0.0, 0.0, 30.0 * 82.0 + 1.0, 80.0, 2.0, bands);
  EXPECT_LT(bands[0], -3.0);

  // A source 10 m up or higher: a' = b' = c' = d' = 1.5 exactly.
  noise.GeneralGround(1.0, 1.0, 0.0, 400.0, 10.0, 2.0, bands);
  for (int b = 1; b <= 4; ++b) EXPECT_EQ(bands[b], 1.5 - 3.0) << b;
  // The receiver's c' and d' are worked out below 3 m and 1.5 from 3 m.
  const double w = 1.0 - std::exp(-400.0 / 50.0);
  noise.GeneralGround(0.0, 1.0, 1.0, 400.0, 80.0, 2.99, bands);
  EXPECT_NEAR(bands[3], 1.5 + 14.0 * std::exp(-0.46 * 2.99 * 2.99) * w - 3.0, 1e-12);
  EXPECT_NEAR(bands[4], 1.5 + 5.0 * std::exp(-0.9 * 2.99 * 2.99) * w - 3.0, 1e-12);
  noise.GeneralGround(0.0, 1.0, 1.0, 400.0, 80.0, 3.0, bands);
  EXPECT_EQ(bands[3], 1.5 - 3.0);
  EXPECT_EQ(bands[4], 1.5 - 3.0);
  EXPECT_GT(bands[1], 1.5 - 3.0);  // a' and b' still worked out
}

TEST(QVNoise, DistanceLimitBaseLevelAndSpreading) {
  NoiseOneTurbine t;
  t.noise.SetDistanceLimit(1, 300);
  EXPECT_EQ(t.At(400.0), -1000.0);
  t.noise.m_bUseBaseLevel = 1;
  t.noise.m_fBaseLevel = 28.5f;
  EXPECT_NEAR(t.At(400.0), 28.5, 1e-9);
  // A base level adds by energy.
  t.noise.SetDistanceLimit(0, 300);
  EXPECT_EQ(t.noise.m_nDistanceLimit, 10000);
  t.noise.m_bUseBaseLevel = 0;
  const double alone = t.At(400.0);
  t.noise.m_bUseBaseLevel = 1;
  EXPECT_NEAR(t.At(400.0), 10 * std::log10(std::pow(10.0, 2.85) + std::pow(10.0, alone / 10)),
              1e-9);
  t.noise.SetDistanceLimit(1, -5);
  EXPECT_EQ(t.noise.m_nDistanceLimit, 1);
  // Spreading other than broadband or octaves: 0 dB, without base level.
  t.noise.SetDistanceLimit(0, 0);
  for (int spreading : {0, 3}) {
    t.noise.m_nSpreading = spreading;
    EXPECT_EQ(t.At(400.0), 0.0);
  }
}

TEST(QVNoise, ReceiverHeightEntersOnlyTheIsoGroundTerms) {
  struct Case {
    int model, ground, spreading;
    bool dependsOnHeight;
  };
  const Case cases[] = {{0, 1, 1, false}, {0, 1, 2, false}, {1, 0, 1, false}, {1, 0, 2, false},
                        {1, 3, 2, false}, {1, 2, 1, true},  {1, 1, 2, true},  {1, 2, 2, true}};
  for (const Case& c : cases) {
    NoiseOneTurbine t;
    t.noise.m_nNoiseModel = c.model;
    t.noise.m_nSpreading = c.spreading;
    t.noise.SetGroundModel(c.ground, 0.5f, 0.5f, 0.5f, 1.5f, 0);
    const double low = t.At(350.0, 120.0);
    t.noise.SetGroundModel(c.ground, 0.5f, 0.5f, 0.5f, 6.0f, 0);
    const double high = t.At(350.0, 120.0);
    EXPECT_EQ(low != high, c.dependsOnHeight) << c.model << " " << c.ground << " " << c.spreading;
  }
}

TEST(QVNoise, SettersClampTheirValues) {
  CQVNoise noise;
  EXPECT_EQ(noise.m_nNoiseModel, 0);
  EXPECT_EQ(noise.m_nSpreading, 1);
  EXPECT_EQ(noise.m_nGroundModel, 1);
  EXPECT_EQ(noise.m_nDistanceLimit, 5000);
  EXPECT_EQ(noise.m_fReceiverHeight, 2.0f);
  const float oct[8] = {-1.0f, 0, 0.001f, 0.002f, -0.5f, 0.007f, 0.017f, 0.056f};
  noise.SetOctaveAttenuation(oct);
  EXPECT_EQ(noise.m_octaveAttenuation[0], 0.0f);
  EXPECT_EQ(noise.m_octaveAttenuation[4], 0.0f);
  EXPECT_EQ(noise.m_octaveAttenuation[7], 0.056f);
  noise.m_fSimpleGround = 4;
  noise.SetGroundModel(2, -0.5f, 1.5f, 0.25f, -3.0f, 1);
  EXPECT_EQ(noise.m_fGroundSource, 0.0f);
  EXPECT_EQ(noise.m_fGroundMiddle, 1.0f);
  EXPECT_EQ(noise.m_fGroundReceiver, 0.25f);
  EXPECT_EQ(noise.m_fReceiverHeight, 0.0f);
  EXPECT_EQ(noise.m_bUseReceiverData, 1);
  EXPECT_EQ(noise.m_fSimpleGround, 0.0f);
}

TEST(QVNoise, ReferenceModeTakesTheTabulatedValues) {
  CWTurbData type;
  SetNoiseTable(type, 80.0f,
                {{6.0f, 100.5f, 1.0f, std::vector<float>(8, 80.0f)},
                 {8.0f, 103.8f, 0.0f, SampleOctaves()},
                 {10.0f, 105.0f, 3.0f, std::vector<float>(8, 90.0f)}});
  CQVNoise noise;
  noise.m_bUseReferenceSpeed = 1;
  noise.SetTurbineData(&type);
  noise.m_fWindSpeed = 8.009f;
  const float oct[8] = {0, 0, 0.001f, 0.002f, 0.004f, 0.007f, 0.017f, 0.056f};
  noise.SetOctaveAttenuation(oct);
  ASSERT_EQ(noise.InitTurbines(), 1);
  EXPECT_EQ(type.m_fSoundPowerB, 103.8f / 10.0f);
  EXPECT_EQ(type.m_fTonalPenaltyB, 0.0f);
  for (size_t b = 0; b < 8; ++b) {
    EXPECT_EQ(type.m_octaveB[b], SampleOctaves()[b] / 10.0f);
    EXPECT_EQ(type.m_octaveAttenuation[b], oct[b]);
  }
  // Not tabulated within 0.01 m/s: initialisation fails.
  noise.m_fWindSpeed = 8.011f;
  EXPECT_EQ(noise.InitTurbines(), 0);
  // The largest penalty, at the speed nearest to the wind speed, ties going to the larger.
  noise.m_fWindSpeed = 9.0f;
  noise.m_bUseReferenceSpeed = 0;
  ASSERT_EQ(noise.InitTurbines(), 1);
  EXPECT_EQ(noise.m_fMaxTonalPenalty, 3.0f);
}

TEST(QVNoise, SpecifiedModeTranslatesAndInterpolates) {
  CWTurbData type;
  type.m_fNoiseRefHeight = 10.0f;
  type.m_fNoiseGradient = 0.6f;
  SetNoiseTable(type, 80.0f, {{8.0f, 103.0f, 1.0f, {}}});
  CQVNoise noise;
  noise.m_bUseReferenceSpeed = 0;
  noise.m_fWindSpeed = 9.0f;
  noise.SetTurbineData(&type);
  // Within 0.01 m of the reference height the speed stays as given.
  noise.m_fHeight = 10.005f;
  ASSERT_EQ(noise.InitTurbines(), 1);
  EXPECT_NEAR(type.m_fSoundPowerB * 10.0, 103.0 + 0.6 * (9.0 - 8.0), 1e-4);
  // Power law from 80 m down to 10 m.
  noise.m_fHeight = 80.0f;
  noise.m_bUseExponent = 1;
  noise.m_fExponent = 0.2f;
  ASSERT_EQ(noise.InitTurbines(), 1);
  const double vp = 9.0 * std::pow(10.0 / 80.0, 0.2);
  EXPECT_NEAR(type.m_fSoundPowerB * 10.0, 103.0 + 0.6 * (vp - 8.0), 1e-4);
  // Logarithmic law with the roughness length.
  noise.m_bUseExponent = 0;
  noise.m_fRoughness = 0.03f;
  ASSERT_EQ(noise.InitTurbines(), 1);
  const double vl = 9.0 * std::log(10.0 / 0.03) / std::log(80.0 / 0.03);
  EXPECT_NEAR(type.m_fSoundPowerB * 10.0, 103.0 + 0.6 * (vl - 8.0), 1e-4);
}

TEST(QVNoise, ListTypesAreInitialisedAndMissingOnesReported) {
  CWTurbList list;
  list.SetTurbineFiles({"/nowhere/a.wtd", "/nowhere/b.wtd"});
  ASSERT_EQ(list.InitFileList(), 2);
  CQVNoise noise;
  noise.SetTurbineList(&list);
  plat::ScopedScriptedMessages msgs;
  EXPECT_EQ(noise.InitTurbines(), 0);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "Initialising noise : turbine 1 data is NULL.");
  // Without a source there is nothing to prepare.
  CWTurbList empty;
  noise.SetTurbineList(&empty);
  EXPECT_EQ(noise.InitTurbines(), 1);
  noise.SetTurbineList(nullptr);
  EXPECT_EQ(noise.InitTurbines(), 1);
  const double e[2] = {0, 0}, n[2] = {0, 0};
  EXPECT_EQ(noise.CalcLevelAt(1, e, n, 10, 10), -1000.0);
}
