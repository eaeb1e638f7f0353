#pragma once
// What the optimiser asks of the houses of a layout: the separation factor at a point, the
// noise factor of a set of turbines and the noise level at every house for the listing.
// The optimisation program installs its house and noise model here; without one there are
// no houses and every factor is 1.
#include <cstdint>
#include <vector>

class CQVLayout;
class CQVOptimData;
class CWTurbList;
namespace qvma {
class WorkerPool;
}

class CQvPlaceHouses {
 public:
  virtual ~CQvPlaceHouses() = default;
  // The calculation's order of turbines (position -> layout index, 1-based) and the pool
  // the house levels may share; given before the set-up.
  virtual void SetCalculationOrder(const std::vector<int32_t>& layoutIndex,
                                   qvma::WorkerPool* pool) {}
  // The run's house separation and noise set-up; false after a message.
  virtual bool SetupHouses(const CQVOptimData& data, CQVLayout& layout) = 0;
  virtual bool SetupNoise(const CQVOptimData& data, CWTurbList* turbines, int32_t n, int32_t m,
                          const double* x, const double* y) = 0;
  // The separation factor at a point (1 without houses or with separation off).
  virtual double HouseFactor(double easting, double northing) const = 0;
  // The noise factor of count turbines (the fixed ones counting as background), leaving
  // the level at every house.
  virtual double NoiseFactor(int32_t count, const double* x, const double* y) = 0;
  // The level at every house of count turbines with the fixed ones as background.
  virtual void ComputeLevels(int32_t count, const double* x, const double* y) = 0;
  virtual int32_t GetHouseCount() const = 0;
  virtual int32_t GetHouseIdent(int32_t house) const = 0;  // 1-based
  virtual double GetHouseLevel(int32_t house) const = 0;   // dB(A)
};
