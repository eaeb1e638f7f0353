#pragma once
// The settings of a noise calculation (*.QVN, tag "[QVNOISEDATA]"): where noise is
// computed, which turbine data to use, the noise model with its spreading, atmospheric
// and ground attenuation, a base level, a distance limit and the wind conditions.
// Written in format 4 (the default) or 3.
#include <array>
#include <cstdint>
#include <string>

#include "datadocs/qvdata.h"

class CQVNoiseData : public CQVData {
public:
  static constexpr int32_t kOctaves = 8;
  // Octave lines beyond the eight bands are read over, up to this many.
  static constexpr int32_t kMaxOctaveLines = 1000;

  explicit CQVNoiseData(CQVProject* project);
  ~CQVNoiseData() override;

  void SetDefaults();
  void ResetData() override;
  bool TextOutputRel4(CDataStream& stream) override;
  bool TextOutputRel3(CDataStream& stream) override;
  bool TextInputRel4(CDataStream& stream) override;
  bool TextInputRel3(CDataStream& stream) override;

  int32_t CalculateGrid = 1, CalculateHouse = 1, UseSpecifiedTurb = 0;
  std::string TurbineName;
  int32_t NoiseModel = 0, UseTerrainHeight = 0, UseTerrainBarrier = 0, LineOfSight = 1;
  int32_t SpreadingModel = 0;
  float AttenuationBroad = 0.005f;
  int32_t UseRefConditions = 1;
  float Height = 10.0f, WindSpeed = 8.0f;
  int32_t UseTurbineProfile = 0, UseExponent = 0;
  float Exponent = 0.16f, Z0 = 0.05f;
  int32_t UseReceiverData = 0, UseBaseLevel = 0;
  float BaseLevelNoise = 0.0f;
  int32_t UseDistanceLimit = 0, DistanceLimit = 5000;
  int32_t GroundModel = 0;
  float PorositySource = 0, PorosityMiddle = 0, PorosityReceiver = 0;
  float HeightReceiver = 2.0f;
  int32_t AttenuationModel = 0, Humidity = 7, Temperature = 6;
  int32_t NoOfOctaves = 8;
  std::array<float, kOctaves> OctAttenuation{};
  static const std::array<float, kOctaves> kHandSetDefaults;
  static const std::array<float, kOctaves> kIsoDefaults;

private:
  bool ReadOctaves(CDataStream& s);
  void WriteOctaves(CDataStream& s);
};
