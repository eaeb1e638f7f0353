/*
 * Carries noise settings between the values held in CPlaceNoiseModel, the run data and the
 * Designer's settings file, translating the codes where the sides number a choice differently.
 * Each direction has its own method, so a field added to one has to be added to its counterpart or
 * it is lost on the way back. The turbine's noise values travel only with the run data or come
 * from a turbine type; the Designer side leaves them alone. The load and save functions at the end
 * wrap the Designer conversions in file checks.
 */
#include "optimisation/qvplacenoisemodel.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvnoisedata.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/rundata/qvoptimdata.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>

namespace {

// Added as intensities, the eight bands give about 100 dB, the broadband default in ResetDefaults,
// so the two belong together.
constexpr std::array<float, 8> kDefaultOctaves{79.2f, 87.8f, 92.6f, 95.8f, 91.8f, 90.5f, 89.3f, 81.2f};

}  // namespace

// Resets the noise values only; the chosen type, its file name and the band count stay.
void CPlaceTurbNoiseValues::ResetDefaults() {
  m_fSoundPower = 100.0f;
  m_fRefSpeed = 8.0f;
  m_fRefHeight = 10.0f;
  m_fRefZ0 = 0.05f;
  m_fGradient = 0.6f;
  m_fTonal = 0.0f;
  m_fOctave = kDefaultOctaves;
}

// Takes the values of the current type. On false only the type count and the current number have
// changed, so the earlier noise values remain usable.
bool CPlaceTurbNoiseValues::LoadFromType(const CWTurbList* list, bool warn) {
  m_nTypes = list ? list->GetLoadedCount() : 0;
  // Types count from 1, and 0 means none: with 3 types a current number of 5 becomes 3 and 0
  // becomes 1, while an empty list gives 0.
  m_nCurrent = std::clamp(m_nCurrent, m_nTypes > 0 ? 1 : 0, m_nTypes);
  const CWTurbData* d = m_nTypes > 0 ? list->GetTypeData(m_nCurrent) : nullptr;
  if (!d) return false;
  m_strFile = list->GetTypeName(m_nCurrent);
  // The stored index is clamped because it addresses three fixed tables directly.
  const auto at = static_cast<size_t>(std::clamp(d->m_nNoiseSpeedIndex, 0, CWTurbData::kMaxNoiseSpeeds - 1));
  m_fSoundPower = d->m_soundPower[at];
  m_fRefSpeed = d->m_noiseSpeed[at];
  m_fTonal = d->m_tonalPenalty[at];
  m_fRefHeight = d->m_fNoiseRefHeight;
  m_fRefZ0 = d->m_fNoiseRefZ0;
  m_fGradient = d->m_fNoiseGradient;
  m_nBands = d->m_nOctaves;
  // Without bands the earlier octave values stay in place and the load still succeeds.
  if (m_nBands > 0)
    d->GetOctaveSpectrum(m_fOctave.data());
  else if (warn)
    plat::MessageBox("Octave data is not specified in the turbine file\n\n" + m_strFile +
                     "\n\nOnly broadband calculations can be made.");
  return true;
}

void CPlaceNoiseModel::FromDesigner(const CQVNoiseData& d) {
  m_model.m_nModel = d.NoiseModel;
  // Any positive code becomes 1, so the model holds only 0 or 1, which ToDesigner writes back
  // unchanged.
  m_model.m_nSpreading = d.SpreadingModel > 0 ? 1 : 0;
  m_model.m_fBroadband = d.AttenuationBroad;
  m_model.m_bLineOfSight = d.LineOfSight;
  m_model.m_bTerrainHeight = d.UseTerrainHeight;
  m_model.m_bTerrainBarrier = d.UseTerrainBarrier;
  m_model.m_bBaseLevel = d.UseBaseLevel;
  m_model.m_fBaseLevel = d.BaseLevelNoise;
  m_model.m_bDistanceLimit = d.UseDistanceLimit;
  m_model.m_nDistanceLimit = d.DistanceLimit;
  m_atten.m_nGround = d.GroundModel;
  m_atten.m_fSourceFactor = d.PorositySource;
  m_atten.m_fMiddleFactor = d.PorosityMiddle;
  m_atten.m_fReceiverFactor = d.PorosityReceiver;
  m_atten.m_fReceiverHeight = d.HeightReceiver;
  m_atten.m_bUseReceiverData = d.UseReceiverData;
  m_atten.m_nSource = d.AttenuationModel;
  m_atten.m_nHumidity = d.Humidity;
  m_atten.m_nTemperature = d.Temperature;
  m_atten.m_fCoeff = d.OctAttenuation;
  // The choices run opposite to the flags: mode 0 means reference conditions, and profile 0 means
  // the exponent.
  m_wind.m_nWindMode = d.UseRefConditions ? 0 : 1;
  m_wind.m_fHeight = d.Height;
  m_wind.m_fWindSpeed = d.WindSpeed;
  m_wind.m_nProfile = d.UseExponent ? 0 : 1;
  m_wind.m_fExponent = d.Exponent;
  m_wind.m_fZ0 = d.Z0;
  // With reference conditions the file's one height and speed are the reference pair, so they are
  // copied there too; ToDesigner writes that pair back.
  if (d.UseRefConditions) {
    m_wind.m_fRefHeight = d.Height;
    m_wind.m_fRefSpeed = d.WindSpeed;
  }
}

void CPlaceNoiseModel::ToDesigner(CQVNoiseData& d) const {
  d.NoiseModel = m_model.m_nModel;
  d.SpreadingModel = m_model.m_nSpreading;
  d.AttenuationBroad = m_model.m_fBroadband;
  d.LineOfSight = m_model.m_bLineOfSight;
  d.UseTerrainHeight = m_model.m_bTerrainHeight;
  d.UseTerrainBarrier = m_model.m_bTerrainBarrier;
  d.UseBaseLevel = m_model.m_bBaseLevel;
  d.BaseLevelNoise = m_model.m_fBaseLevel;
  d.UseDistanceLimit = m_model.m_bDistanceLimit;
  d.DistanceLimit = m_model.m_nDistanceLimit;
  d.GroundModel = m_atten.m_nGround;
  d.PorositySource = m_atten.m_fSourceFactor;
  d.PorosityMiddle = m_atten.m_fMiddleFactor;
  d.PorosityReceiver = m_atten.m_fReceiverFactor;
  d.HeightReceiver = m_atten.m_fReceiverHeight;
  d.UseReceiverData = m_atten.m_bUseReceiverData;
  d.AttenuationModel = m_atten.m_nSource;
  d.Humidity = m_atten.m_nHumidity;
  d.Temperature = m_atten.m_nTemperature;
  // The attenuation table is written whole, so the count is the full number of bands whatever the
  // file held before.
  d.NoOfOctaves = CQVNoiseData::kOctaves;
  d.OctAttenuation = m_atten.m_fCoeff;
  if (m_wind.m_nWindMode == 1) {
    d.UseRefConditions = 0;
    d.Height = m_wind.m_fHeight;
    d.WindSpeed = m_wind.m_fWindSpeed;
    d.Exponent = m_wind.m_fExponent;
    d.Z0 = m_wind.m_fZ0;
    d.UseExponent = m_wind.m_nProfile == 0 ? 1 : 0;
  } else {
    // Reference conditions write a fixed exponent and roughness, so values entered for the other
    // mode do not reach the file.
    d.UseRefConditions = 1;
    d.Height = m_wind.m_fRefHeight;
    d.WindSpeed = m_wind.m_fRefSpeed;
    d.Exponent = 0.16f;
    d.Z0 = 0.05f;
    d.UseExponent = 0;
  }
}

void CPlaceNoiseModel::LoadRunData(const CQVOptimData& r) {
  m_model.m_nModel = r.NoiseModel;
  // The run data counts the spreading model from 1, this model from 0: 2 becomes 1, and both 0 and
  // 1 become 0. StoreRunData adds the 1 again, so a 0 comes back as 1. CQvPlaceHouse calculates by
  // octaves for 2, so the shift has to stay the same in both directions.
  m_model.m_nSpreading = r.SpreadingModel <= 1 ? 0 : 1;
  m_model.m_fBroadband = r.AttenuationBroad;
  m_model.m_bLineOfSight = r.LineOfSight;
  m_model.m_bTerrainHeight = r.UseTerrainHeight;
  m_model.m_bTerrainBarrier = r.UseTerrainBarrier;
  m_model.m_bBaseLevel = r.UseBaseLevel;
  m_model.m_fBaseLevel = r.BaseLevelNoise;
  m_model.m_bDistanceLimit = r.UseDistanceLimit;
  m_model.m_nDistanceLimit = r.DistanceLimit;
  m_atten.m_nGround = r.GroundModel;
  m_atten.m_fSourceFactor = r.PorositySource;
  m_atten.m_fMiddleFactor = r.PorosityMiddle;
  m_atten.m_fReceiverFactor = r.PorosityReceiver;
  m_atten.m_fReceiverHeight = r.HeightReceiver;
  m_atten.m_bUseReceiverData = r.UseReceiverData;
  m_atten.m_nSource = r.AttenuationModel;
  m_atten.m_nHumidity = r.Humidity;
  m_atten.m_nTemperature = r.NoiseTemperature;
  m_atten.m_fCoeff = r.OctAttenuation;
  m_wind.m_nWindMode = r.UseRefConditions ? 0 : 1;
  m_wind.m_fHeight = r.Height;
  m_wind.m_fWindSpeed = r.WindSpeed;
  m_wind.m_nProfile = r.UseExponent ? 0 : 1;
  m_wind.m_fExponent = r.Exponent;
  m_wind.m_fZ0 = r.Z0;
  m_turb.m_fSoundPower = r.SoundPowerLevel;
  m_turb.m_fRefSpeed = r.ReferenceSpeed;
  m_turb.m_fRefHeight = r.ReferenceHeight;
  m_turb.m_fGradient = r.NoiseGradient;
  m_turb.m_fTonal = r.TonePenalty;
  m_turb.m_fOctave = r.OctNoise;
  m_turb.m_nSource = r.UseNoiseSpec ? 1 : 0;
}

// Writes both the exponent and the roughness whatever the profile, so unlike in ToDesigner the
// unused one survives.
void CPlaceNoiseModel::StoreRunData(CQVOptimData& r) const {
  r.NoiseModel = m_model.m_nModel;
  r.SpreadingModel = m_model.m_nSpreading + 1;
  r.AttenuationBroad = m_model.m_fBroadband;
  r.LineOfSight = m_model.m_bLineOfSight;
  r.UseTerrainHeight = m_model.m_bTerrainHeight;
  r.UseTerrainBarrier = m_model.m_bTerrainBarrier;
  r.UseBaseLevel = m_model.m_bBaseLevel;
  r.BaseLevelNoise = m_model.m_fBaseLevel;
  r.UseDistanceLimit = m_model.m_bDistanceLimit;
  r.DistanceLimit = m_model.m_nDistanceLimit;
  r.GroundModel = m_atten.m_nGround;
  r.PorositySource = m_atten.m_fSourceFactor;
  r.PorosityMiddle = m_atten.m_fMiddleFactor;
  r.PorosityReceiver = m_atten.m_fReceiverFactor;
  r.HeightReceiver = m_atten.m_fReceiverHeight;
  r.UseReceiverData = m_atten.m_bUseReceiverData;
  r.AttenuationModel = m_atten.m_nSource;
  r.Humidity = m_atten.m_nHumidity;
  r.NoiseTemperature = m_atten.m_nTemperature;
  r.OctAttenuation = m_atten.m_fCoeff;
  r.UseRefConditions = m_wind.m_nWindMode == 0 ? 1 : 0;
  r.Height = m_wind.m_fHeight;
  r.WindSpeed = m_wind.m_fWindSpeed;
  r.UseExponent = m_wind.m_nProfile == 0 ? 1 : 0;
  r.Exponent = m_wind.m_fExponent;
  r.Z0 = m_wind.m_fZ0;
  r.SoundPowerLevel = m_turb.m_fSoundPower;
  r.ReferenceSpeed = m_turb.m_fRefSpeed;
  r.ReferenceHeight = m_turb.m_fRefHeight;
  r.NoiseGradient = m_turb.m_fGradient;
  r.TonePenalty = m_turb.m_fTonal;
  r.OctNoise = m_turb.m_fOctave;
  // Derived rather than stored: any penalty above 0 sets the tone flag.
  r.m_nTones = m_turb.m_fTonal > 0.0f ? 1 : 0;
  r.UseNoiseSpec = m_turb.m_nSource == 1 ? 1 : 0;
}

// An abbreviation of ABC gives NABC.QVN in the project folder.
std::string DesignerNoiseSettingsPath(const CQVProject& project) {
  return plat::JoinPath(project.GetFolder(), "N" + project.GetAbbreviation() + ".QVN");
}

// Reads into a separate data object first, so the model is unchanged whenever this returns false.
bool LoadDesignerNoiseSettings(CQVProject* project, const std::string& path, CPlaceNoiseModel& model) {
  if (path.empty() || !plat::IsPlainFile(path)) return false;
  CQVNoiseData data(project);
  {
    plat::ScopedScriptedMessages quiet;  // an unreadable file is passed over without a word
    if (!data.OnOpenDocument(path)) return false;
  }
  model.FromDesigner(data);
  return true;
}

// Reads an existing file before changing it, so that fields ToDesigner does not set keep their
// values. A path that exists but cannot be read is left untouched; a new file starts from a fresh
// data object.
bool SaveDesignerNoiseSettings(CQVProject* project, const std::string& path,
                               const CPlaceNoiseModel& model) {
  CQVNoiseData data(project);
  if (plat::PathExists(path)) {
    bool read = false;
    {
      // The inner block ends the silence before the message below, which the user has to see.
      plat::ScopedScriptedMessages quiet;
      read = plat::IsPlainFile(path) && data.OnOpenDocument(path);
    }
    if (!read) {
      plat::MessageBox("The Designer noise settings file could not be read and has not been changed:\n\n" +
                       path);
      return false;
    }
  }
  model.ToDesigner(data);
  return data.OnSaveDocument(path);
}
