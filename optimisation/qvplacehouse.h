#pragma once
// The houses of a layout as the optimiser's constraints see them: a minimum distance from
// every movable turbine with a margin band, and a noise limit at every house with its own
// band, the fixed turbines' noise counting as a background. The propagation is the
// designer's noise model, used unchanged; this adds the set-up from the run file, the
// per-house radii and limits and the conversion of distances and levels into factors.
//
// Turbines come in the calculation's order (movable first, then fixed); each takes the
// noise data of its own layout turbine's type, or the run's specified turbine. The levels
// at the houses are computed on the calculation's worker pool, the factor then taken in
// house order, so that any core count gives the one-core result.
#include "datadocs/turbines/wturbdata.h"
#include "designer/noise/qvnoise.h"
#include "optimisation/qvplacehouses.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CLayout;

class CQvPlaceHouse : public CQVNoise, public CQvPlaceHouses {
 public:
  CQvPlaceHouse();
  ~CQvPlaceHouse() override;

  void SetCalculationOrder(const std::vector<int32_t>& layoutIndex, qvma::WorkerPool* pool) override;
  bool SetupHouses(const CQVOptimData& data, CQVLayout& layout) override;
  bool SetupNoise(const CQVOptimData& data, CWTurbList* turbines, int32_t n, int32_t m,
                  const double* x, const double* y) override;
  // The propagation settings, the specified turbine and the limits from the run file;
  // false after the count message.
  bool SetNoiseSettings(const CQVOptimData& data, bool specified);
  // The fixed turbines' levels (positions m to n - 1) at every house, without ground term
  // and base level, kept as intensities.
  bool ComputeBackground(int32_t n, int32_t m, const double* x, const double* y);
  double HouseFactor(double easting, double northing) const override;
  double NoiseFactor(int32_t count, const double* x, const double* y) override;
  void ComputeLevels(int32_t count, const double* x, const double* y) override {
    ComputeLevels(count, x, y, true);
  }
  void ComputeLevels(int32_t count, const double* x, const double* y, bool withBackground);
  int32_t GetHouseCount() const override { return static_cast<int32_t>(m_houses.size()); }
  int32_t GetHouseIdent(int32_t house) const override;
  double GetHouseLevel(int32_t house) const override;
  double GetHouseEasting(int32_t house) const;
  double GetHouseNorthing(int32_t house) const;
  // The band limits at a house (1-based), dB(A).
  double GetLowerLimit(int32_t house) const;
  double GetUpperLimit(int32_t house) const;
  double GetOuterRadius(int32_t house) const;

 private:
  struct House {
    int32_t ident = 0;
    double easting = 0, northing = 0;
    float height = 2, porosity = 0;
    int32_t useHeight = 0, usePorosity = 0;
    double outer = 0, inner2 = 0, outer2 = 0;  // separation radii
    double lower = 0, upper = 0;               // noise band, dB(A)
    double background = 0;                     // fixed turbines' intensity
    double level = 0;                          // latest total, dB(A)
  };
  // The level at house h of the grouped positions, starting from an intensity.
  double LevelAt(size_t house, double start, bool background) const;
  void Group(int32_t first, int32_t count, const double* x, const double* y);
  bool PrepareTypes(CWTurbList* turbines, int32_t n);
  void Run(size_t count, const std::function<void(size_t)>& body) const;

  std::vector<House> m_houses;
  int32_t m_bApply = 0;
  double m_dHouseBand = 0, m_dNoiseBand = 0;
  bool m_bSpecified = false;
  bool m_bAvailable = false;
  CWTurbData m_specified;
  // Distinct types in order of first use; the specified turbine gets one copy per hub.
  std::vector<std::unique_ptr<CWTurbData>> m_ownTypes;
  std::vector<const CWTurbData*> m_types;
  std::vector<int32_t> m_typeOf;  // calculation position -> index into m_types
  // Per house and type: the settings with the house's receiver and the type attached.
  std::vector<CQVNoise> m_models;
  // The positions of one call, grouped by type, 1-based (element 0 unused).
  std::vector<std::vector<double>> m_groupE, m_groupN;
  std::vector<int32_t> m_layoutIndex;
  qvma::WorkerPool* m_pPool = nullptr;
};
