#pragma once
// The energy-yield objective: every turbine's annual energy (GWh) with wake losses, for a
// layout that changes thousands of times per run. Everything that does not depend on the
// positions (speed bins, directions with their bin frequencies and height factors, power
// and thrust-coefficient tables at whole speeds, the flow speed-up field, the wake table)
// is prepared once; per evaluation the layout is turned into each direction, ordered from
// upstream to downstream and each turbine's speed is reduced by the Gaussian wakes of the
// turbines upstream of it.
//
// Arrays are 0-based here: turbine t of the calculation order at index t - 1.
#include <cstdint>
#include <functional>
#include <vector>

// The flow results of a wind-flow run, as the yield uses them.
struct CQvPlaceFlow {
  float x0 = 0, dx = 1, y0 = 0, dy = 1;
  int32_t nx = 0, ny = 0, F = 0, L = 0;
  std::vector<float> heights;  // L levels, ascending
  std::vector<float> planes;   // F x L planes of nx x ny, direction by direction
  int32_t roses = 0;
  std::vector<int32_t> use;    // per rose
  std::vector<float> anem;     // rose r, direction q, level l at (r x F + q) x L + l
  const float* Plane(int32_t q, int32_t l) const {
    return planes.data() + (static_cast<size_t>(q) * L + l) * nx * ny;
  }
};

class CQvPlaceYield {
 public:
  static constexpr int32_t kSpeeds = 40;  // power and thrust tables at 0..39 m/s

  // Sizes the per-run arrays for the counts and forgets the flow data; every speed-up and
  // height factor 1, every bin frequency and table entry 0. The wake table is the
  // calculation's (63 x 100 deficits, held for its life). False for counts below 1 or a
  // missing table.
  bool Init(int32_t calcLevel, int32_t n, int32_t directions, int32_t sectors, int32_t bins,
            const float* centres, const float* wakeTable);
  // Takes over the flow data and computes every turbine's height level from the hub
  // heights (set them first).
  void SetFlowGrid(CQvPlaceFlow&& flow);
  bool HasFlow() const { return m_flow.F > 0; }
  const CQvPlaceFlow& GetFlow() const { return m_flow; }

  // The energy of every turbine (entries 0..N - 1) from the positions in m_east, m_north;
  // returns the total. Directions are shared out by the runner (count, body(j)), which
  // must call body for every j once; the result does not depend on how.
  using Runner = std::function<void(size_t, const std::function<void(size_t)>&)>;
  float CalcYield(double* energy, const Runner& runner = {});

  // The centre-line deficit at distance X (rotor diameters) for thrust coefficient ct and
  // turbulence ti from the wake table.
  float LookupDeficit(double X, double ct, double ti) const;

  // Set-up data, filled by the calculation after Init.
  float* Power(int32_t t) { return &m_power[static_cast<size_t>(t) * kSpeeds]; }
  float* Thrust(int32_t t) { return &m_thrust[static_cast<size_t>(t) * kSpeeds]; }
  std::vector<float> m_hub, m_diam;          // per turbine
  std::vector<float> m_angle, m_turb, m_weight;  // per direction
  std::vector<float> m_freq;       // direction j, bin b at j x B + b (hours)
  std::vector<float> m_height;     // direction j, turbine t at j x N + t
  std::vector<float> m_speedUp;    // direction j, turbine t at j x N + t
  std::vector<int32_t> m_east, m_north;  // whole metres, written by every evaluation

  int32_t GetTurbines() const { return m_nTurbines; }
  int32_t GetDirections() const { return m_nDirections; }
  int32_t GetBins() const { return m_nBins; }
  const std::vector<float>& GetCentres() const { return m_centres; }

 private:
  struct Work {  // one direction's state and results
    std::vector<double> down, cross, ct, ti;
    std::vector<int32_t> order;
    std::vector<float> e;  // bin b, order position i at b x N + i
    float sum = 0;
  };
  void UpdateSpeedUps();
  void InterpolateFlow(int32_t t, float* U) const;
  void CalcDirection(int32_t j, Work& w) const;
  void RotateAndSort(float angle, Work& w) const;
  // The factor of the free speed at order position i (turbine t) from the wakes of the
  // positions before it; T receives the square of its turbulence intensity.
  double WakeFactor(int32_t i, double ambient, const Work& w, int32_t t, double& T) const;

  int32_t m_nCalcLevel = 0, m_nTurbines = 0, m_nDirections = 0, m_nSectors = 0, m_nBins = 0;
  std::vector<float> m_centres, m_power, m_thrust;
  const float* m_table = nullptr;
  CQvPlaceFlow m_flow;
  std::vector<int32_t> m_level;   // lower height level (0-based) per turbine
  std::vector<float> m_fraction;  // towards the next level
  std::vector<Work> m_work;       // one per direction
  std::vector<float> m_U;         // per turbine and flow direction
};
