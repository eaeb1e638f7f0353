#pragma once
// The wind climate at an anemometer. A wind rose (*.QVR, tag "[WINDROSE]") divides the
// compass into sectors, each with its frequency, turbulence, profile value and wind speed
// distribution (Rayleigh, Weibull or a table of hours per speed bin). A wind step (*.QVS,
// tag "[WINDSTEP]") is a list of directions, each with a wind speed, turbulence and
// profile value. The header block's Format value chooses the rose layout of the file:
// 1 one Sector line per sector, 3 per-quantity lines and a frequency table, 101 a wind
// step, anything else per-quantity lines without a table.
#include <cstdint>
#include <string>
#include <vector>

#include "datadocs/qvdata.h"

class CQVRoseData : public CQVData {
public:
  static constexpr int32_t kMaxSectors = 3600;
  static constexpr int32_t kMaxWindSpeeds = 1000;

  explicit CQVRoseData(CQVProject* project);
  ~CQVRoseData() override;

  void ResetData() override;
  bool TextOutputRel5(CDataStream& stream) override;
  bool TextOutputRel4(CDataStream& stream) override { return TextOutputRel5(stream); }
  bool TextOutputRel3(CDataStream& stream) override;
  bool TextInput(CDataStream& stream) override;
  bool TextInputRel5(CDataStream& stream) override;
  bool TextInputRel4(CDataStream& stream) override { return TextInputRel5(stream); }
  bool TextInputRel3(CDataStream& stream) override;
  bool TextOutputStep(CDataStream& stream);
  bool TextInputStep(CDataStream& stream);

  int32_t GetRoseLayout() const { return m_header.Format; }
  void SetRoseLayout(int32_t layout) { m_header.Format = static_cast<int16_t>(layout); }
  // Equal sectors of one distribution; layout 3 gets a frequency table of windSpeeds
  // one-metre bins made from it (all zero for distribution type 3). False for fewer than
  // one sector or a bin count outside 0..kMaxWindSpeeds.
  bool CreateFromParameters(int32_t layout, int32_t distributionType, int32_t hoursInYear,
                            int32_t sectors, float turbulence, int32_t profileType,
                            float profileValue, float meanSpeed, float weibullScale,
                            float weibullShape, int32_t windSpeeds = 50);
  // An empty frequency-table rose that an analysis accumulates into: layout 3, type 3.
  void CreateEmptyTable(int32_t hoursInYear, int32_t sectors, float turbulence,
                        int32_t profileType, float profileValue, float meanSpeed,
                        float weibullScale, float weibullShape, int32_t windSpeeds) {
    CreateFromParameters(3, 3, hoursInYear, sectors, turbulence, profileType, profileValue,
                         meanSpeed, weibullScale, weibullShape, windSpeeds);
  }
  // Steps whose values run linearly from the first to the last. False for no steps.
  bool CreateStepFromParameters(float firstDirection, int32_t steps, float lastDirection,
                                float firstSpeed, float lastSpeed, float firstTurbulence,
                                float lastTurbulence, int32_t profileType, float firstProfile,
                                float lastProfile);
  // Hours per year of a sector with a speed in [speed - width / 2, speed + width / 2].
  float GetSpeedBinFrequency(float speed, float width, int32_t sector) const;
  float GetTableBinFrequency(float speed, float width, int32_t sector) const;
  void CalcSpeedDistribution();
  void PrepareFrequencyTable();
  // The overall mean, Weibull scale and shape as CalcSpeedDistribution gives them, leaving
  // every sector's values as they stand: a frequency table's sectors are not derived again.
  void CalcOverallDistribution();
  // The profile value of a sector: its exponent, or its Z0 for ProfileType 2.
  float GetProfileValue(int32_t sector) const;
  // The wind speed at the height over that at ReferenceHeight in a sector (from 0), by the
  // logarithmic (ProfileType 2) or power-law (3) profile; 1 for no profile or a reference
  // height of 0 or less, 0 at or below the sector's Z0. The sector must be below NoOfSectors.
  float GetProfileFactor(float height, int32_t sector) const;
  // The mean of the cubed wind speed (m3/s3) of a sector (from 0) by its distribution;
  // half the air density times it is the sector's mean power density. A table sector with
  // no bins or no frequency gives 0; a BinPosition other than 2 or 3 counts as 1.
  float GetMeanCubedSpeed(int32_t sector) const;
  float TableValue(int32_t sector, int32_t bin) const {
    return m_table[static_cast<size_t>(sector) * NoOfWindSpeeds + bin];
  }

  int32_t m_nStep = 0;
  int32_t HoursInYear = 8766;
  int32_t NoOfSectors = 0;
  int32_t NoOfWindSpeeds = 0;
  int32_t ProfileType = 1;
  int32_t DistributionType = 1;
  int32_t BinPosition = 1;
  float ReferenceHeight = 40.0f;
  float CensorSpeed = 4.0f;
  float m_fOverallMean = 0, m_fOverallScale = 0, m_fOverallShape = 0;
  std::vector<float> m_sectorStart, m_sectorEnd, m_turbulence, m_exponent, m_z0, m_frequency,
      m_meanSpeed, m_weibullScale, m_weibullShape;
  std::vector<float> m_table;     // sector s, bin i at s x NoOfWindSpeeds + i
  std::vector<float> m_binSpeed;  // NoOfWindSpeeds; the steps' wind speeds for a wind step

private:
  void AllocSectors(int32_t n);
  void SetStepKind(bool step);
  // The frequency table's overall values, and with sectors also each sector's.
  void FromFrequencyTable(bool sectors);
  double BinProbability(int32_t type, double lower, double upper, double mean, double A,
                        double k) const;
};
