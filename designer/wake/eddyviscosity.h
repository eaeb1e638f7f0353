#pragma once
// Ainslie's (1988) eddy-viscosity model of an axisymmetric turbine wake: the thin-shear-layer
// momentum and continuity equations
//   U dU/dx + V dU/dr = (1/r) d/dr (eps r dU/dr),   dU/dx + (1/r) d(r V)/dr = 0
// marched downstream from a Gaussian deficit at 2 rotor diameters. Lengths are in rotor
// diameters D, speeds in units of the free speed. The solver works on the deficit W = 1 - U,
// so the far wake's small deficits keep their precision.
#include <functional>
#include <vector>

namespace qvwake {

// Steps of the grid (D). Downstream, dx holds from fineTo to growFrom D. Before fineTo it
// halves for each diameter nearer to 2 D (dx / 4 from 2 to 3 D for the default 4), since the
// deficit falls steeply just after the start; beyond growFrom it grows in proportion to the
// distance, where the wake changes ever more slowly (0 switches either off). The steps are
// rounded so that whole steps fill each diameter and the radial span of 30 D.
struct WakeSolverSteps {
  double dx = 0.01;
  double dr = 0.02;
  int fineTo = 4;
  int growFrom = 10;
};

// Model constants.
inline constexpr double kWakeStartDistance = 2.0;  // D behind the rotor
inline constexpr double kWakeOuterRadius = 30.0;   // D; U = 1 there
inline constexpr double kWakeStartDeficitLimit = 0.95;

// Centre-line deficit at 2 D for thrust coefficient ct and ambient turbulence ti (a
// fraction): ct - 0.05 - (16 ct - 0.5) ti / 10, at most 0.95. Zero or less means no wake.
double WakeStartDeficit(double ct, double ti);
// Half-width b (D) of the Gaussian profile exp(-3.56 r^2 / b^2) with centre-line deficit dc
// that carries the momentum of ct; 0 for dc <= 0.
double WakeWidth(double ct, double dc);
// Near-wake filter F(x): 1 from 5.5 D on, 0.65 + cbrt((x - 4.5) / 23.32) before (negative
// cube roots below 4.5 D).
double WakeFilter(double x);
// Eddy viscosity F(x) (0.015 b dc + 0.4^2 ti), uniform across the wake, in units of free
// speed times D.
double WakeEddyViscosity(double x, double ct, double ti, double dc);

// One wake, marched step by step from 2 D. Each step solves one tridiagonal system implicit
// in r with the coefficients (U, V, eps) of the previous step (backward Euler, lagged
// coefficients), then takes V from continuity. A wake whose start deficit is 0 or less stays
// all zero.
class EddyViscosityWake {
 public:
  EddyViscosityWake(double ct, double ti, const WakeSolverSteps& steps = {});

  void Step();
  // Steps until the distance reaches d diameters (which a step always lands on exactly).
  void MarchTo(int d);

  bool Empty() const { return empty_; }
  double Ct() const { return ct_; }
  double Turbulence() const { return ti_; }
  double X() const;  // distance behind the rotor (D)
  // Downstream steps per diameter between d and d + 1 D.
  int StepsPerDiameter(int d) const;
  double Dr() const { return dr_; }
  double CentreDeficit() const { return w_[0]; }
  // Deficit 1 - U and radial speed V at r = j Dr(), j = 0 .. nodes - 1 (the last at 30 D).
  const std::vector<double>& Deficit() const { return w_; }
  const std::vector<double>& RadialSpeed() const { return v_; }
  // Integral of U (1 - U) r dr over the grid (trapezoid rule); Ct / 16 when momentum holds.
  double MomentumDeficit() const;

 private:
  double ct_;
  double ti_;
  int baseSteps_;  // steps per diameter from fineTo to growFrom
  int fineTo_;
  int growFrom_;
  double dr_;
  int diameter_ = 2;  // the whole diameter the current interval starts at
  int stepInDiameter_ = 0;
  int stepsThisDiameter_;
  bool empty_;
  std::vector<double> w_, v_;
  // Work arrays of the tridiagonal solve and the grid's radius factors.
  std::vector<double> wNew_, sup_, rhs_, inner_, outer_, invR_;
};

// Called at 2, 3, ..., 100 D with the wake there (the solver's profiles).
using WakeObserver = std::function<void(const EddyViscosityWake&)>;

// Centre-line deficits at 1, 2, ..., 100 D; the 1 D value repeats the 2 D start.
std::vector<double> WakeCentreLine(double ct, double ti, const WakeSolverSteps& steps = {},
                                   const WakeObserver& observer = {});

}  // namespace qvwake
