#pragma once
// Turbine spacing: around every turbine a separation shape (circle, ellipse or rectangle
// sized in rotor diameters and turned to the major direction) with a margin band. A
// turbine's spacing factor is 0 with a neighbour inside the hard limit, 1 with all clear
// of the band, and falls smoothly between. Positions and diameters are the calculation's
// arrays (0-based, calculation order), read where they are; the factor functions only
// read, so they may run for several positions at once.
#include <cstdint>
#include <vector>

class CQVOptimData;

class CQvPlaceTurbine {
 public:
  virtual ~CQvPlaceTurbine() = default;

  struct Dims {
    double ri = 0, ro = 0, ai = 0, ao = 0, w = 0;
    double ri2 = 0, ro2 = 0, ai2 = 0, ao2 = 0, ao2ro2 = 0, w2 = 0;
    Dims Scaled(double l) const;
  };

  // The shape, axes and margin of the run (scaled by the diameter of position 1) over n
  // turbines; diameters and positions stay the caller's. Inner dimensions that a negative
  // margin would take below 0 are 0.
  void SetDimensions(const CQVOptimData& data, int32_t n, const float* diameters,
                     const double* x, const double* y, bool differentDiameters);
  // The per-turbine dimensions when the diameters differ.
  void Setup();

  // The factor of position k (1-based) against every later position.
  double SpacingFactorCircular(int32_t k) const;
  double SpacingFactorElliptical(int32_t k) const;
  double SpacingFactorRectangular(int32_t k) const;
  double SpacingFactor(int32_t k) const;  // by the run's shape
  // False when any other turbine is within the hard limit of position k.
  bool IsClearCircular(int32_t k) const;
  bool IsClearElliptical(int32_t k) const;
  bool IsClearRectangular(int32_t k) const;
  bool IsClear(int32_t k) const;

  // Positions may be moved to other arrays of the same layout (a worker's own copy).
  void SetPositions(const double* x, const double* y) { m_x = x; m_y = y; }
  const Dims& GetDims() const { return m_dims; }
  int32_t GetShape() const { return m_nShape; }
  bool m_bSmoothing = true;
  double m_dSmoothing = 0.1;

 private:
  const Dims& PairDims(int32_t k, int32_t j) const;
  void Components(int32_t k, int32_t j, double& across, double& along) const;
  double Penalty(double t) const;

  int32_t m_nTurbines = 0, m_nShape = 1;
  bool m_bDifferent = false;
  double m_cos = 1, m_sin = 0;
  Dims m_dims;
  std::vector<Dims> m_perTurbine;
  const float* m_diam = nullptr;
  const double* m_x = nullptr;
  const double* m_y = nullptr;
};

// The separation measures that constraint-satisfaction runs maximise instead of energy:
// one rewards close spacing (OptType 2), the other a large and even smallest spacing.
class CQvPlaceDistance {
 public:
  void Setup(const CQVOptimData& data, int32_t n, const double* x, const double* y,
             bool differentDiameters, const float* diameters);
  // Fills values (0-based per position) and returns their sum. Coincident turbines give
  // their values 0.
  double MeasureCircular(double* values) const;
  double MeasureElliptical(double* values) const;
  double MeasureRectangular(double* values) const;
  double Measure(double* values) const;  // by the run's shape
  int32_t GetCount() const { return m_nTurbines; }
  void SetPositions(const double* x, const double* y) { m_x = x; m_y = y; }

 private:
  // d_kj^2 (squared kinds) or d_kj (rectangular) of a pair.
  double Separation(int32_t kind, int32_t k, int32_t j) const;
  double MeasureKind(int32_t kind, double* values) const;

  int32_t m_nTurbines = 0, m_nOptType = 0, m_nShape = 1;
  double m_q = 1, m_cos = 1, m_sin = 0;
  std::vector<double> m_diam, m_diam2;
  const double* m_x = nullptr;
  const double* m_y = nullptr;
};
