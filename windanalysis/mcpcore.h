#pragma once
// The numerical core of the measure-correlate-predict analysis: concurrent site and met
// records matched on their time keys, binned into direction sectors, fitted per sector
// (least squares or the York fit), the long-term prediction from a historical series or
// frequency table, and the veer correction from met into site sectors. Speeds inside the
// core are in the met data's unit; the engine sets the members below, then calls it.
//
// Time keys are year x 1000000 + month x 10000 + day x 100 + hour for dated hourly data
// (32-bit: dated keys up to the year 2147), or the running record number.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class CMcpCore {
 public:
  static constexpr int32_t kMaxSectors = 36;
  static constexpr int32_t kMaxBins = 100;
  // Hours per speed bin and sector, [bin][sector].
  using HourTable = std::array<std::array<float, kMaxSectors>, kMaxBins>;
  using DirectionTable = std::array<std::array<float, kMaxSectors>, kMaxSectors>;

  CMcpCore();

  // The whole concurrent analysis. Each series is taken in time order (a stable sort by key
  // first, so records out of order still match); the site speeds are converted to met units
  // in place. False, with nothing computed, for a sector count outside 1..36 or an unknown
  // unit code.
  bool AnalyseConcurrent(int32_t& siteCount, const int32_t* siteKeys, float* siteSpeeds,
                         const float* siteDirections, int32_t& metCount, const int32_t* metKeys,
                         const float* metSpeeds, const float* metDirections);
  void GetResults(int32_t* matched, int32_t* sectors, int32_t* counts, double* gradients,
                  double* intercepts, double* meanSite, double* meanMet) const;
  // Regression coefficient, standard error, mean met, mean site, the sums of squared met and
  // site deviations and of cross products, 36 values each.
  void GetSectorStatistics(double* coefficient, double* error, double* meanMet, double* meanSite,
                           double* sxx, double* syy, double* sxy) const;

  // Long-term hours from a historical series in met units (the user's gradients and
  // intercepts in place). The three means are in site units. False, writing nothing, for
  // more than 36 sectors or 100 output bins.
  bool PredictFromTimeSeries(int32_t count, const float* speeds, const float* directions,
                             HourTable& table, double* meanHistorical, double* meanPredicted,
                             double* meanLongTerm);
  // The same from a historical table [input bin][input sector] in hours, with the table's
  // geometry and calm hours set beforehand. False, writing nothing, for a table of more than
  // 36 sectors or 100 speed bins, or more than 100 output bins.
  bool PredictFromTable(const HourTable& input, HourTable& table, double* meanHistorical,
                        double* meanPredicted, double* meanLongTerm);
  // Moves hours from met into site direction sectors by the matched directions.
  void VeerCorrection(int32_t siteCount, const int32_t* siteKeys, const float* siteDirections,
                      int32_t metCount, const int32_t* metKeys, const float* metDirections,
                      HourTable& table);
  // [met sector][site sector] shares; the identity when no veer correction ran.
  void GetDirectionTable(DirectionTable& out) const;
  // A sector's matched pairs; with scale set in site units. Returns the count.
  int32_t GetSectorPairs(int32_t sector, std::vector<float>& site, std::vector<float>& met,
                         bool scale) const;
  void GetMatchedDirections(std::vector<float>& site, std::vector<float>& met) const;

  void FreeArrays();
  // The next hour of a dated key; the days per month follow the key's year.
  int32_t NextHour(int32_t key);
  void SetYear(int32_t year);
  // The sector of a direction: a floored modulo, so every finite value has one.
  static int32_t SectorOf(double direction, int32_t count, double start, double width);

  // Steps of the analysis, in order.
  void MatchRecords(int32_t siteCount, const int32_t* siteKeys, const float* siteSpeeds,
                    const float* siteDirections, int32_t metCount, const int32_t* metKeys,
                    const float* metSpeeds, const float* metDirections);
  void BinSectors();
  void FitLeastSquares();
  void FitYork();
  void SectorStatistics();

  // Settings from the engine.
  std::array<double, 5> m_unitFactor{3600.0, 1852.0, 1609.0, 1097.28, 1000.0};
  int32_t m_nMethod = 0;
  int32_t m_nVeer = 0;
  int32_t m_nDeviationModel = 0;
  float m_fSiteFraction = 0, m_fMetFraction = 0;
  int32_t m_nSectors = 12;
  float m_fStartDirection = 0, m_fSectorWidth = 30;
  int32_t m_nSiteUnit = 0, m_nSiteHasSpeed = 1, m_nSiteHasDirection = 1;
  int32_t m_nMetUnit = 0, m_nMetHasSpeed = 1, m_nMetHasDirection = 1;
  int32_t m_nHistUnit = 0;
  int32_t m_nHoursInYear = 8766;
  int32_t m_nOutputBins = 25;
  float m_fVelMinimum = 0, m_fVelInterval = 1;
  int32_t m_nPredSectors = 12;
  float m_fPredStart = 0, m_fPredWidth = 30;
  int32_t m_nInputBins = 100;
  float m_fInputStart = 0, m_fInputWidth = 1;
  float m_fCalmHours = 0;
  float m_fNonCalmFraction = 1;
  float m_fBinnedCount = 0;
  // Called with the progress position while the analysis runs.
  std::function<void(int32_t)> m_progress;

  // Results.
  int32_t m_nCachedYear = -1;
  std::array<int32_t, 13> m_daysPerMonth{};
  double m_dMeanSite = 0, m_dMeanMet = 0;
  double m_dUnitRatio = 1;
  double m_dPredictionSum = 0, m_dInputTotal = 0, m_dLongTermMean = 0;
  int32_t m_nLargestSector = 0;
  struct Sector {
    std::vector<int32_t> keys;
    std::vector<float> met, site, metDirection, siteDirection;
  };
  std::array<Sector, kMaxSectors> m_sector;
  std::array<double, kMaxSectors> m_metDeviation{}, m_siteDeviation{};
  std::array<double, kMaxSectors> m_gradient{}, m_intercept{};
  std::array<double, kMaxSectors> m_coefficient{}, m_standardError{}, m_meanMet{}, m_meanSite{},
      m_sxx{}, m_syy{}, m_sxy{};
  int32_t m_nMatched = 0;
  std::vector<int32_t> m_matchedKey;
  std::vector<float> m_matchedSite, m_matchedMet, m_matchedSiteDirection, m_matchedMetDirection;
  DirectionTable m_veer{};
  bool m_bVeerDone = false;

 private:
  void Progress(int32_t position) const {
    if (m_progress) m_progress(position);
  }
  bool Consecutive(const std::vector<int32_t>& keys, size_t i);
  void FinishPrediction(const std::array<std::array<double, kMaxSectors>, kMaxBins>& cells,
                        double denominator, HourTable& table, double* meanLongTerm);
};
