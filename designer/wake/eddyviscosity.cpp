#include "designer/wake/eddyviscosity.h"

#include <algorithm>
#include <cmath>

namespace qvwake {

double WakeStartDeficit(double ct, double ti) {
  const double dm = ct - 0.05 - (16.0 * ct - 0.5) * ti / 10.0;
  return std::min(dm, kWakeStartDeficitLimit);
}

double WakeWidth(double ct, double dc) {
  if (dc <= 0.0 || ct <= 0.0) return 0.0;
  return std::sqrt(3.56 * ct / (8.0 * dc * (1.0 - 0.5 * dc)));
}

double WakeFilter(double x) {
  if (x >= 5.5) return 1.0;
  return 0.65 + std::cbrt((x - 4.5) / 23.32);
}

double WakeEddyViscosity(double x, double ct, double ti, double dc) {
  return WakeFilter(x) * (0.015 * WakeWidth(ct, dc) * dc + 0.4 * 0.4 * ti);
}

EddyViscosityWake::EddyViscosityWake(double ct, double ti, const WakeSolverSteps& steps)
    : ct_(ct), ti_(ti) {
  baseSteps_ = std::max(1, static_cast<int>(std::lround(1.0 / steps.dx)));
  fineTo_ = std::clamp(steps.fineTo, 0, 12);
  growFrom_ = std::max(0, steps.growFrom);
  stepsThisDiameter_ = StepsPerDiameter(diameter_);
  const int cells = std::max(2, static_cast<int>(std::lround(kWakeOuterRadius / steps.dr)));
  dr_ = kWakeOuterRadius / cells;
  const size_t nodes = static_cast<size_t>(cells) + 1;
  w_.assign(nodes, 0.0);
  v_.assign(nodes, 0.0);

  const double dm = WakeStartDeficit(ct, ti);
  empty_ = !(dm > 0.0);
  if (empty_) return;
  wNew_.assign(nodes, 0.0);
  sup_.assign(nodes, 0.0);
  rhs_.assign(nodes, 0.0);
  inner_.assign(nodes, 0.0);
  outer_.assign(nodes, 0.0);
  invR_.assign(nodes, 0.0);
  for (size_t j = 1; j < nodes; ++j) {
    const double jj = static_cast<double>(j);
    inner_[j] = (jj - 0.5) / jj;  // r(j - 1/2) / r(j)
    outer_[j] = (jj + 0.5) / jj;
    invR_[j] = 1.0 / (jj * dr_);
  }
  // A limited start keeps the width of its own thrust coefficient, so that it carries the
  // thrust's momentum.
  const double b = WakeWidth(ct, dm);
  for (size_t j = 1; j + 1 < nodes; ++j) {
    const double r = static_cast<double>(j) * dr_;
    w_[j] = dm * std::exp(-3.56 * r * r / (b * b));
  }
  w_[0] = dm;
}

int EddyViscosityWake::StepsPerDiameter(int d) const {
  if (d < fineTo_) return baseSteps_ << (fineTo_ - d);
  if (growFrom_ <= 0 || d <= growFrom_) return baseSteps_;
  // ceil(baseSteps * growFrom / d): the step grows with the distance.
  const long long n = static_cast<long long>(baseSteps_) * growFrom_;
  return static_cast<int>(std::max(1LL, (n + d - 1) / d));
}

double EddyViscosityWake::X() const {
  // A division, so that the last step of a diameter lands on the next one exactly.
  return diameter_ + static_cast<double>(stepInDiameter_) / stepsThisDiameter_;
}

void EddyViscosityWake::Step() {
  if (stepInDiameter_ == stepsThisDiameter_) {
    ++diameter_;
    stepInDiameter_ = 0;
    stepsThisDiameter_ = StepsPerDiameter(diameter_);
  }
  ++stepInDiameter_;
  if (empty_) return;

  const size_t n = w_.size() - 1;  // w_[n] = 0 at the outer edge stays
  const double eps = WakeEddyViscosity(X(), ct_, ti_, w_[0]);
  const double idx = static_cast<double>(stepsThisDiameter_);  // 1 / dx
  const double kd = eps / (dr_ * dr_);
  const double kc = 0.5 / dr_;

  // Forward sweep of the Thomas algorithm while the rows are built. The diagonal dominates
  // (step term plus diffusion outweigh the convection at these steps): no pivoting.
  // Axis: dW/dr = 0 and V = 0; over the cell [0, dr/2], (1/r) d/dr (r dW/dr) is
  // 4 (W1 - W0) / dr^2.
  {
    const double u = (1.0 - w_[0]) * idx;
    const double inv = 1.0 / (u + 4.0 * kd);
    sup_[0] = -4.0 * kd * inv;
    rhs_[0] = u * w_[0] * inv;
  }
  for (size_t j = 1; j < n; ++j) {
    const double u = (1.0 - w_[j]) * idx;
    const double inner = kd * inner_[j];
    const double outer = kd * outer_[j];
    const double conv = v_[j] * kc;
    const double sub = -conv - inner;
    const double inv = 1.0 / (u + inner + outer - sub * sup_[j - 1]);
    sup_[j] = (conv - outer) * inv;
    rhs_[j] = (u * w_[j] - sub * rhs_[j - 1]) * inv;
  }
  wNew_[n] = 0.0;
  wNew_[n - 1] = rhs_[n - 1];
  for (size_t j = n - 1; j-- > 0;) wNew_[j] = rhs_[j] - sup_[j] * wNew_[j + 1];

  // Continuity: d(rV)/dr = r dW/dx with rV = 0 on the axis, by the trapezoid rule outward.
  double rv = 0.0;
  double prev = 0.0;  // r (W' - W) at the node before
  const double half = 0.5 * dr_ * idx;
  for (size_t j = 1; j <= n; ++j) {
    const double cur = static_cast<double>(j) * dr_ * (wNew_[j] - w_[j]);
    rv += half * (prev + cur);
    prev = cur;
    v_[j] = rv * invR_[j];
  }
  w_.swap(wNew_);
}

void EddyViscosityWake::MarchTo(int d) {
  while (X() < d) Step();
}

double EddyViscosityWake::MomentumDeficit() const {
  double sum = 0.0;
  const size_t n = w_.size() - 1;
  for (size_t j = 1; j <= n; ++j) {
    const double f = (1.0 - w_[j]) * w_[j] * static_cast<double>(j) * dr_;
    sum += j == n ? 0.5 * f : f;
  }
  return sum * dr_;
}

std::vector<double> WakeCentreLine(double ct, double ti, const WakeSolverSteps& steps,
                                   const WakeObserver& observer) {
  std::vector<double> row(100, 0.0);
  EddyViscosityWake wake(ct, ti, steps);
  if (wake.Empty()) return row;
  for (int d = 2; d <= 100; ++d) {
    wake.MarchTo(d);
    row[d - 1] = wake.CentreDeficit();
    if (observer) observer(wake);
  }
  row[0] = row[1];
  return row;
}

}  // namespace qvwake
