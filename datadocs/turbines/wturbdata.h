#pragma once
// One turbine type, read from a turbine data file (*.WTD, first line "[TURBINEDATA]"):
// its header block (whose Title names the type), the machine's dimensions, the power and
// thrust curves with the air-density settings, the noise data (sound power by wind
// speed, tonal penalties, octave spectra) and the geometry used for drawing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datadocs/turbines/wturbgeom.h"
#include "foundation/files/dataheader.h"

class CDataStream;

class CWTurbData {
public:
  static constexpr int32_t kMaxNoiseSpeeds = 8;
  static constexpr int32_t kOctaves = 8;
  static constexpr int32_t kMaxCurvePoints = 1000;

  CWTurbData();
  virtual ~CWTurbData();
  CWTurbData(const CWTurbData&) = delete;
  CWTurbData& operator=(const CWTurbData&) = delete;

  // Reads the file. False, with the data reset and empty, for an empty path, a file that
  // cannot be opened or one that is not turbine data (the reason is shown).
  virtual bool OnOpenDocument(const std::string& path);
  // Writes the file (format 5.1) through a temporary file; false when it failed.
  virtual bool OnSaveDocument(const std::string& path);
  // Writes or reads by the stream's direction; a failed read shows why and resets.
  virtual bool SerializeText(CDataStream& stream);
  virtual bool TextOutput(CDataStream& stream);
  virtual bool TextInput(CDataStream& stream);
  // Empty flag 1, header and texts cleared, performance defaults, curves freed, geometry
  // cleared. The noise data stay as they are.
  void Reset();
  virtual void ResetData() { Reset(); }
  void SetNoiseReferenceDefaults();

  // Makes the reference speed within 0.01 m/s current; false, with index 0, when none is.
  bool SelectNoiseWindSpeed(float speed);
  // Copies the octave levels of the current reference speed (only with 8 bands).
  void GetOctaveSpectrum(float* levels) const;
  // Converts the speed given at a height to the reference height and fills the sound
  // power, tonal penalty and octave results (in bels).
  void GetSoundPowerAtSpeed(float speed, float height, bool powerLaw, float z0, float exponent);
  float InterpolateNoiseTable(float speed, const float* values) const;
  float PickTonalPenalty(float speed) const;
  void InterpolateOctaveLevels(float speed, float* levels) const;
  // Linear look-up in a curve with the air-density correction; 0 below the first speed,
  // above the last one or above the cut-out speed.
  float GetCurveValue(float speed, const float* speeds, const float* values, int32_t n) const {
    return GetCurveValueWith(m_nDensityCorrection, speed, speeds, values, n);
  }
  // The same look-up with the given density-correction mode (0 none) in place of the
  // type's own, for readers on several threads that must not switch the type's mode.
  float GetCurveValueWith(int32_t densityCorrection, float speed, const float* speeds,
                          const float* values, int32_t n) const;
  float GetPower(float speed) const {
    return GetCurveValue(speed, m_powerSpeed.data(), m_power.data(), m_nPowerPoints);
  }
  void SelectThrustCurve(int32_t model);
  void DeriveThrustFromPower();
  float SolveThrustCoefficient(float c, bool lowInduction, int32_t k, float& ct,
                               float& runningThrust) const;

  std::string GetTitle() const { return m_header.Title; }
  const std::string& GetPathName() const { return m_strPathName; }
  const std::string& GetFileTitle() const { return m_strFileTitle; }
  bool IsEmpty() const { return m_bEmpty; }

  CDataHeader m_header;
  int32_t m_nDataRelease = 5;
  bool m_bEmpty = true;
  std::string m_strPathName;
  std::string m_strFileTitle;
  std::string m_strManufacturer, m_strModel, m_strSource;

  // Machine.
  float m_fRPM = 0, m_fCutIn = 0, m_fRatedPower = 0;
  int32_t m_nBlades = 3, m_nRotation = 0;
  int32_t m_nPowerControl = 0, m_nSpeedControl = 0, m_nControlCode = 0;

  // Performance.
  bool m_bPowerCurve = false;
  int32_t m_nPowerRegulation = 0;  // 1: power scaled below rated speed only, 2: always
  int32_t m_nPowerPoints = 0;
  int32_t m_nThrustPoints = 0;
  int32_t m_nThrustModel = 0;
  int32_t m_nCalcThrustModel = 0;
  int32_t m_nSplitIndex = 0;
  float m_fSweptArea = 0, m_fHubHeight = 0, m_fDiameter = 0, m_fCutOut = 0, m_fRatedSpeed = 0;
  float m_fAirDensity = 1.225f, m_fDensityRatio = 1.0f;
  int32_t m_nDensityCorrection = 1;  // 0 none, 1 scale the speed, 2 scale the power
  float m_fTemperature = 15.0f;
  float m_fMaxPowerCoefficient = 0;
  float m_fThrustMarker = 0;
  std::vector<float> m_powerSpeed, m_thrustSpeed, m_power, m_thrust, m_thrustCoeff;
  // The file's thrust table: coefficients and thrust (kN) on the thrust speeds.
  std::vector<float> m_storedThrust, m_storedThrustCoeff;
  std::vector<float> m_powerCoeff;  // per thrust speed, from the derivation

  // Noise.
  float m_fAttenuation = 0.005f;
  float m_fNoiseGradient = 0.6f;
  float m_fNoiseRefHeight = 10.0f;
  float m_fNoiseRefZ0 = 0.05f;
  std::array<float, kMaxNoiseSpeeds> m_noiseSpeed{};
  std::array<float, kMaxNoiseSpeeds> m_soundPower{};
  std::array<float, kMaxNoiseSpeeds> m_tonalPenalty{};
  int32_t m_nNoiseSpeedIndex = 0;
  int32_t m_nNoiseSpeeds = 0;
  int32_t m_nOctaves = 0;
  std::array<float, kOctaves> m_octaveFrequency{};
  std::array<float, kOctaves> m_octaveFurther{};
  std::array<std::array<float, kOctaves>, kMaxNoiseSpeeds> m_octaveLevel{};
  // Look-up results in bels, and the noise calculation's own attenuations.
  float m_fTonalPenaltyB = 0, m_fSoundPowerB = 0;
  std::array<float, kOctaves> m_octaveB{};
  std::array<float, kOctaves> m_octaveAttenuation{};

  bool m_bGeometryReady = false;
  CWTurbGeom m_geometry;

  // Reads the geometry file that the turbine file names (LoadFromFile 1), relative to the
  // turbine file's folder. False, with the geometry not ready, when it cannot be read.
  bool LoadGeometryFile();

private:
  bool ReadBody(CDataStream& s);
};
