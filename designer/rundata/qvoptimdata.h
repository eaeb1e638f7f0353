#pragma once
// The run file of a layout optimisation (*.QVO, tag "[QVOPTIMISATION]", format 4.2): the
// files of the run, its wind roses and their averaging, climate, yield integration and
// wake models, the optimiser's controls, the region and boundaries turbines may use,
// fixed turbines, spacing, house separation, slope limit and the noise constraint with its
// noise model. The optimisation program is its main user; the designer reads and writes it
// when it brings a release-4 project up to date. Written in format 4.2 (output releases 4
// and 5) or in the release-3 layout of the wind-flow program ("[ZEDERAZO]").
#include "datadocs/qvdata.h"
#include "datadocs/settings/yieldrunsettings.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CQVFeatureData;

class CQVOptimData : public CQVData, public CYieldRunSettings {
 public:
  static constexpr int32_t kOctaves = 8;
  // Counts read from a file are refused above these before anything is sized.
  static constexpr int32_t kMaxBoundaries = 10000;
  static constexpr int32_t kMaxPoints = 1000000;      // all boundaries together
  static constexpr int32_t kMaxListEntries = 100000;  // fixed turbines, houses

  // Without a project it shows "CQVOptimData : the open project must be specified for this
  // class." and is still built. Every setting starts at its default.
  explicit CQVOptimData(CQVProject* project);
  ~CQVOptimData() override;

  // Frees every list and array, empties the feature list and the rose names, resets the
  // base and restores every default.
  void ResetData() override;
  bool TextOutputRel5(CDataStream& stream) override { return TextOutputRel5AsRel4(stream); }
  bool TextOutputRel4(CDataStream& stream) override;
  bool TextOutputRel3(CDataStream& stream) override;
  bool TextInputRel5(CDataStream& stream) override { return TextInputRel5AsRel4(stream); }
  bool TextInputRel4(CDataStream& stream) override;
  bool TextInputRel3(CDataStream& stream) override;

  // The defaults of each group of settings.
  void ResetRunSettings();
  void ResetCalculation();
  void ResetBoundaries();
  // The noise defaults, then those of the noise settings file when one is set and reads.
  void ResetNoise();
  // One rose: the single rose file, in use at 0, 0 with confidence 100; the single rose
  // file is emptied afterwards.
  void SetSingleRose();
  // Appends a boundary with its points (absolute map coordinates).
  void AddBoundary(int32_t type, int32_t turbinesInside, int32_t margin,
                   const std::vector<std::pair<float, float>>& points);

  // The noise settings file whose values replace the built-in noise defaults (not stored).
  std::string m_strNoiseSettingsFile;
  // The run's files, roses, climate, integration and wake models are those of an energy
  // yield run (CYieldRunSettings); with one rotor point by default.

  // [CALCULATION]
  int32_t OptMode = 0, OptType = 0, CalcLevel = 0, Output = 1;
  float FixedCost = 10.0f;
  int32_t MinimumTurbines = 10, MaximumTurbines = 10, NoOfCalcs = 1000, NoOfStarts = 60;
  float CalcTolerance = 5.0e-6f, RepeatTolerance = 5.0e-6f;
  int32_t RandomStart = 150, RandomStep = 3, MatrixStart = 0, MatrixEnd = 0;
  // [BOUNDARIES]: the region (west, south, east, north), the origin the points are
  // written relative to, and per boundary its type, side, margin and points.
  std::array<int32_t, 4> OverallLimit{0, 0, 1000, 1000};
  int32_t OriginEast = 0, OriginNorth = 0;
  int32_t NoOfBoundaries = 0;
  std::vector<int32_t> m_type, m_turbinesInside, m_margin, m_noOfPoints;
  std::vector<int32_t> m_firstPoint, m_lastPoint;  // 1-based into the point arrays
  std::vector<float> m_pointEast, m_pointNorth;
  // [TURBINESFIXED]
  std::vector<int32_t> m_fixedTurbines;
  // [TURBINESPACING]
  int32_t Shape = 1;
  float MinorAxis = 2.0f, MajorAxis = 2.0f, MajorDirection = 0.0f, SpacingMargin = 0.2f;
  int32_t UseDifferentDiams = 1;
  // [HOUSESEPARATION]
  int32_t HouseApply = 0, HouseMinimum = 500, HouseMargin = 20, HouseUseIndividual = 0;
  std::vector<int32_t> m_houseSeparation;
  // [GRADIENT]
  int32_t GradientApply = 0;
  float GradientMaximum = 10.0f, GradientMargin = 1.0f;
  // [NOISELIMIT]
  int32_t NoiseApply = 0;
  float NoiseLimit = 30.0f, NoiseMargin = 0.0f;
  int32_t UseNoiseSpec = 0, NoiseUseIndividual = 0;
  std::vector<float> m_houseNoiseLimit;
  // [NOISEMODEL]
  int32_t NoiseModel = 0, SpreadingModel = 1, LineOfSight = 0, UseTerrainHeight = 0;
  int32_t UseTerrainBarrier = 0;
  // [NOISEATMOSATTENUATION]
  float AttenuationBroad = 0.005f;
  int32_t AttenuationModel = 0, Humidity = 7, NoiseTemperature = 6;
  std::array<float, kOctaves> OctAttenuation{};
  // [NOISEGROUNDATTENUATION]
  int32_t GroundModel = 0;
  float PorositySource = 0.0f, PorosityMiddle = 0.0f, PorosityReceiver = 0.0f;
  float HeightReceiver = 2.0f;
  int32_t UseReceiverData = 0;
  // [NOISEBASELEVEL], [NOISEDISTANCELIMIT]
  int32_t UseBaseLevel = 0;
  float BaseLevelNoise = 0.0f;
  int32_t UseDistanceLimit = 0, DistanceLimit = 5000;
  // [NOISEWIND]
  int32_t UseRefConditions = 1;
  float Height = 10.0f, WindSpeed = 8.0f;
  int32_t UseTurbineProfile = 0, UseExponent = 0;
  float Exponent = 0.16f, Z0 = 0.05f;
  // [NOISETURBINE]
  float SoundPowerLevel = 100.0f, ReferenceHeight = 10.0f, ReferenceSpeed = 8.0f;
  float NoiseGradient = 0.6f, TonePenalty = 0.0f;
  std::array<float, kOctaves> OctNoise{};
  int32_t NoOfOctaves = kOctaves;
  std::array<float, kOctaves> m_octaveFrequency{};
  int32_t m_nTones = 0;  // a tonal penalty above rounding noise

  // Map features of the run, not stored in the run file. While the boundary file is
  // written or read it holds the file's image.
  std::unique_ptr<CQVFeatureData> m_pFeatures;

  // The run's LayoutFile, FlowFile and TurbineFile joined to the project folder.
  std::string GetLayoutPath() const { return MakeProjectFilePath(LayoutFile); }
  std::string GetFlowPath() const { return MakeProjectFilePath(FlowFile); }
  std::string GetTurbinePath() const { return MakeProjectFilePath(TurbineFile); }
  // The boundary file the designer shows and edits: every boundary as a polygon feature
  // (102 turbines inside, 104 outside; the margin as its attribute, points in whole
  // metres), then the overall limit as feature 103 of value 2. False when it could not
  // be written (the feature writer has said so).
  bool WriteBoundaryFile(const std::string& path);
  // Takes the boundaries and the overall limit back from a boundary file. 0 after a
  // message when the file holds no single limits feature; the run then keeps its limit
  // and origin (and, when the file has two or more features, its boundaries too).
  int32_t ReadBoundaryFile(const std::string& path);
  // Appends the regions of a boundary contour file (*.CTB) as polygon boundaries. False
  // after a message, the run unchanged.
  bool AppendBoundaryFile(const std::string& path);

 private:
  void ClearLists();
  void WriteBody(CDataStream& s);
  bool ReadBoundaries(CDataStream& s);
  bool ReadHouseSeparation(CDataStream& s);
  bool ReadNoiseLimit(CDataStream& s);
  // The values of each octave, decibels.
  bool ReadOctaveList(CDataStream& s, const char* key, std::array<float, kOctaves>& values);
  bool ReadRel3Boundaries(CDataStream& s);
  bool ReadRel3Noise(CDataStream& s);
  void FinishTones();
};
