// The optimiser's noise model: its exchange with the run and with the designer's noise
// settings file, the guards on that file, and the ISO 9613 coefficients it offers.
#include "optimisation/qvplacenoisemodel.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvnoisedata.h"
#include "designer/rundata/qvoptimdata.h"
#include "platform/messagebox.h"
#include "tests/designer/noise/iso9613ref.h"
#include "tests/support/samplecopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <tuple>
#include <string>

namespace {

class PlaceNoiseModel : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::CopySamples(dir);
    ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
    path = DesignerNoiseSettingsPath(project);
  }
  // A model as the pages would hold it after the user's edits.
  static CPlaceNoiseModel Edited() {
    CPlaceNoiseModel m;
    m.m_model.m_nModel = 1, m.m_model.m_nSpreading = 1, m.m_model.m_bBaseLevel = 1;
    m.m_model.m_fBaseLevel = 25.0f, m.m_model.m_bDistanceLimit = 1, m.m_model.m_nDistanceLimit = 3000;
    m.m_atten.m_nGround = 1, m.m_atten.m_fSourceFactor = 0.5f, m.m_atten.m_fReceiverHeight = 4.0f;
    m.m_atten.m_nSource = 2, m.m_atten.m_nHumidity = 3, m.m_atten.m_nTemperature = 8;
    m.m_atten.ApplySource();
    m.m_wind.m_nWindMode = 1, m.m_wind.m_fWindSpeed = 9.5f, m.m_wind.m_fHeight = 30.0f;
    m.m_wind.m_nProfile = 0, m.m_wind.m_fExponent = 0.2f;
    return m;
  }
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  std::string path;
};

}  // namespace

TEST_F(PlaceNoiseModel, DesignerFileIsNamedAfterTheProject) {
  EXPECT_EQ(path, dir / "Sample/NSMP.QVN");
}

// Writing the designer's file: a file that does not read keeps its bytes; one changed on
// disk keeps every field the pages do not hold; without one the file is written whole.
TEST_F(PlaceNoiseModel, DesignerFileWrittenOnlyOverWhatItHolds) {
  const CPlaceNoiseModel edited = Edited();
  {
    SCOPED_TRACE("garbage");
    dir.Write("Sample/NSMP.QVN", "garbage\r\nnot a noise file\r\n");
    EXPECT_FALSE(SaveDesignerNoiseSettings(&project, path, edited));
    EXPECT_EQ(msgs->Texts(), std::vector<std::string>{
                                 "The Designer noise settings file could not be read and has not been changed:\n\n" +
                                 path});
    EXPECT_EQ(qvtest::ReadAll(path), "garbage\r\nnot a noise file\r\n");
  }
  {
    SCOPED_TRACE("changed on disk");
    msgs->Clear();
    CQVNoiseData disk(&project);
    disk.CalculateGrid = 0, disk.CalculateHouse = 1, disk.UseSpecifiedTurb = 1;
    disk.TurbineName = "Turbines\\Other.WTD", disk.NoiseModel = 0, disk.Humidity = 9;
    ASSERT_TRUE(disk.OnSaveDocument(path, true));
    ASSERT_TRUE(SaveDesignerNoiseSettings(&project, path, edited));
    CQVNoiseData back(&project);
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_EQ(back.CalculateGrid, 0);
    EXPECT_EQ(back.UseSpecifiedTurb, 1);
    EXPECT_EQ(back.TurbineName, "Turbines\\Other.WTD");
    EXPECT_EQ(back.NoiseModel, 1);
    EXPECT_EQ(back.Humidity, 3);
    EXPECT_EQ(back.SpreadingModel, 1);
    EXPECT_EQ(back.UseRefConditions, 0);
    EXPECT_FLOAT_EQ(back.WindSpeed, 9.5f);
    EXPECT_EQ(back.UseExponent, 1);
    EXPECT_TRUE(msgs->Texts().empty());
  }
  {
    SCOPED_TRACE("no file");
    std::filesystem::remove(path);
    ASSERT_TRUE(SaveDesignerNoiseSettings(&project, path, edited));
    CPlaceNoiseModel read;
    ASSERT_TRUE(LoadDesignerNoiseSettings(&project, path, read));
    EXPECT_EQ(read.m_model.m_nModel, 1);
    EXPECT_EQ(read.m_model.m_nDistanceLimit, 3000);
    EXPECT_FLOAT_EQ(read.m_model.m_fBaseLevel, 25.0f);
    EXPECT_EQ(read.m_atten.m_nGround, 1);
    EXPECT_FLOAT_EQ(read.m_atten.m_fSourceFactor, 0.5f);
    EXPECT_EQ(read.m_atten.m_fCoeff, edited.m_atten.m_fCoeff);
    EXPECT_EQ(read.m_wind.m_nWindMode, 1);
    EXPECT_FLOAT_EQ(read.m_wind.m_fHeight, 30.0f);
    EXPECT_EQ(read.m_wind.m_nProfile, 0);
  }
  {
    SCOPED_TRACE("reading a bad file changes nothing");
    dir.Write("Sample/NSMP.QVN", "garbage\r\n");
    CPlaceNoiseModel untouched = Edited();
    EXPECT_FALSE(LoadDesignerNoiseSettings(&project, path, untouched));
    EXPECT_EQ(untouched.m_atten.m_nHumidity, 3);
    EXPECT_EQ(untouched.m_model.m_nDistanceLimit, 3000);
  }
}

// The reference speed goes to the designer as its reference conditions with the default
// profile, whatever the specified profile held.
TEST_F(PlaceNoiseModel, ReferenceSpeedWrittenWithTheDefaultProfile) {
  CPlaceNoiseModel m = Edited();
  m.m_wind.m_nWindMode = 0, m.m_wind.m_fRefSpeed = 7.0f, m.m_wind.m_fRefHeight = 10.0f;
  CQVNoiseData d(&project);
  m.ToDesigner(d);
  EXPECT_EQ(d.UseRefConditions, 1);
  EXPECT_FLOAT_EQ(d.WindSpeed, 7.0f);
  EXPECT_FLOAT_EQ(d.Exponent, 0.16f);
  EXPECT_FLOAT_EQ(d.Z0, 0.05f);
  EXPECT_EQ(d.UseExponent, 0);
  CPlaceNoiseModel back;
  back.FromDesigner(d);
  EXPECT_EQ(back.m_wind.m_nWindMode, 0);
  EXPECT_FLOAT_EQ(back.m_wind.m_fRefSpeed, 7.0f);
}

// Every noise key of a run taken into the pages and back is unchanged; the tonal flag and
// UseNoiseSpec follow the turbine page.
TEST_F(PlaceNoiseModel, RunNoiseSettingsPassThroughUnchanged) {
  CQVOptimData run(&project);
  run.NoiseModel = 1, run.SpreadingModel = 2, run.LineOfSight = 1, run.AttenuationBroad = 0.01f;
  run.AttenuationModel = 1, run.Humidity = 4, run.NoiseTemperature = 9;
  run.OctAttenuation = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
  run.GroundModel = 2, run.PorositySource = 0.3f, run.HeightReceiver = 1.5f, run.UseReceiverData = 1;
  run.UseBaseLevel = 1, run.BaseLevelNoise = 20.0f, run.UseDistanceLimit = 1, run.DistanceLimit = 2500;
  run.UseRefConditions = 0, run.Height = 25.0f, run.WindSpeed = 6.0f, run.UseExponent = 1;
  run.Exponent = 0.25f, run.Z0 = 0.3f;
  run.SoundPowerLevel = 104.0f, run.ReferenceHeight = 12.0f, run.ReferenceSpeed = 7.0f;
  run.NoiseGradient = 0.4f, run.TonePenalty = 2.0f, run.UseNoiseSpec = 1;
  run.OctNoise = {80, 81, 82, 83, 84, 85, 86, 87};
  CPlaceNoiseModel m;
  m.LoadRunData(run);
  CQVOptimData out(&project);
  m.StoreRunData(out);
  auto key = [](const CQVOptimData& r) {
    return std::make_tuple(r.NoiseModel, r.SpreadingModel, r.LineOfSight, r.AttenuationBroad,
                           r.AttenuationModel, r.Humidity, r.NoiseTemperature, r.OctAttenuation,
                           r.GroundModel, r.PorositySource, r.HeightReceiver, r.UseReceiverData,
                           r.UseBaseLevel, r.BaseLevelNoise, r.UseDistanceLimit, r.DistanceLimit,
                           r.UseRefConditions, r.Height, r.WindSpeed, r.UseExponent, r.Exponent, r.Z0,
                           r.SoundPowerLevel, r.ReferenceHeight, r.ReferenceSpeed, r.NoiseGradient,
                           r.TonePenalty, r.UseNoiseSpec, r.OctNoise);
  };
  EXPECT_EQ(key(out), key(run));
  EXPECT_EQ(out.m_nTones, 1);
  struct Case {
    int32_t spreading;
    float tonal;
    int32_t source;
    int32_t pageSpreading, tones, spec;
  } cases[] = {{0, 0.0f, 0, 0, 0, 0}, {1, 0.0f, 1, 0, 0, 1}, {2, 2.0f, 0, 1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spreading);
    run.SpreadingModel = c.spreading;
    m.LoadRunData(run);
    EXPECT_EQ(m.m_model.m_nSpreading, c.pageSpreading);
    m.m_turb.m_fTonal = c.tonal, m.m_turb.m_nSource = c.source;
    m.StoreRunData(out);
    EXPECT_EQ(out.m_nTones, c.tones);
    EXPECT_EQ(out.UseNoiseSpec, c.spec);
  }
}

// The designer's file holds no turbine noise data: taking its settings (Yes to matching
// them) leaves the turbine page's fields as the run has them, and writing the pages to it
// leaves the file's own turbine choice as on disk, whatever the turbine page holds.
TEST_F(PlaceNoiseModel, TurbinePageFieldsStayTheRunsAcrossTheDesignersFile) {
  CQVNoiseData designer(&project);
  designer.NoiseModel = 1, designer.SpreadingModel = 1, designer.DistanceLimit = 4200, designer.UseDistanceLimit = 1;
  designer.UseSpecifiedTurb = 1, designer.TurbineName = ".\\Turbines\\QV2000.WTD";
  ASSERT_TRUE(designer.OnSaveDocument(path));
  CQVOptimData run(&project);
  run.SoundPowerLevel = 104.0f, run.ReferenceHeight = 12.0f, run.ReferenceSpeed = 7.0f;
  run.NoiseGradient = 0.4f, run.TonePenalty = 2.0f, run.UseNoiseSpec = 1;
  run.OctNoise = {80, 81, 82, 83, 84, 85, 86, 87};
  CPlaceNoiseModel m;
  m.LoadRunData(run);
  ASSERT_TRUE(LoadDesignerNoiseSettings(&project, path, m));
  EXPECT_EQ(m.m_model.m_nDistanceLimit, 4200);  // the designer's settings taken
  CQVOptimData out(&project);
  m.StoreRunData(out);
  auto turbine = [](const CQVOptimData& r) {
    return std::make_tuple(r.SoundPowerLevel, r.ReferenceHeight, r.ReferenceSpeed, r.NoiseGradient,
                           r.TonePenalty, r.UseNoiseSpec, r.OctNoise);
  };
  EXPECT_EQ(turbine(out), turbine(run));
  EXPECT_EQ(out.m_nTones, 1);
  m.m_turb.m_nSource = 0, m.m_turb.m_fSoundPower = 99.0f;
  ASSERT_TRUE(SaveDesignerNoiseSettings(&project, path, m));
  CQVNoiseData back(&project);
  ASSERT_TRUE(back.OnOpenDocument(path));
  EXPECT_EQ(back.UseSpecifiedTurb, 1);
  EXPECT_EQ(back.TurbineName, designer.TurbineName);
  EXPECT_EQ(back.DistanceLimit, 4200);
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts().front();
}

// With ISO 9613 attenuation at 70 % and 10 degrees C the eight coefficients are
// ISO 9613-1's at 101.325 kPa after the table's rounding (swapped indices would give
// 40 % at 35 degrees C, or no entry at all).
TEST(PlaceNoiseAttenuation, IsoCoefficientsAtHumidity7AndTemperature6) {
  CPlaceNoiseModel m;
  m.m_model.m_nModel = 1, m.m_model.m_nSpreading = 1;
  m.m_atten.m_nSource = 2, m.m_atten.m_nHumidity = 7, m.m_atten.m_nTemperature = 6;
  m.m_atten.Activate(m.m_model);
  for (int b = 0; b < 8; ++b) {
    const double f = 1000.0 * std::pow(10.0, 3.0 * (b - 4) / 10.0);
    const auto r = noisetest::iso::IsoRoundDbPerKm(1000.0 * noisetest::iso::Iso9613Alpha(f, 10.0, 70.0, 101.325));
    EXPECT_EQ(m.m_atten.m_fCoeff[static_cast<size_t>(b)], noisetest::iso::IsoDelivered(r)) << f << " Hz";
  }
  // The 4 kHz and 8 kHz bands at 70 % and 10 degrees C: 32.8 and 117 dB/km.
  EXPECT_FLOAT_EQ(m.m_atten.m_fCoeff[6], 0.0328f);
  EXPECT_FLOAT_EQ(m.m_atten.m_fCoeff[7], 0.117f);
}
