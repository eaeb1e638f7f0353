/*
 * Calculates the energy of a layout with wake losses. For each direction the turbines are turned
 * into wind axes, sorted from upstream to downstream and visited bin by bin, each slowed by the
 * wakes of those before it. Init sizes the arrays and comes first; SetFlowGrid reads the hub
 * heights, so these must be in place before it. CalcYield refreshes the speed-ups, runs the
 * directions and adds up. A direction writes only to its own Work, which lets a runner spread them
 * over threads.
 */
#include "optimisation/qvplaceyield.h"

#include "designer/wake/qvyieldwake.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
constexpr double kYieldDegToRad = 0.0174532925199433;
constexpr double kYieldTiny = 1.1920928955078125e-07;  // 2^-23
}  // namespace

bool CQvPlaceYield::Init(int32_t calcLevel, int32_t n, int32_t directions, int32_t sectors,
                         int32_t bins, const float* centres, const float* wakeTable) {
  // The old grid goes before the arguments are tested, so a failed call drops it too.
  m_flow = CQvPlaceFlow{};
  m_table = wakeTable;
  if (n < 1 || directions < 1 || bins < 1 || !wakeTable) return false;
  m_nCalcLevel = calcLevel;
  m_nTurbines = n;
  m_nDirections = directions;
  m_nSectors = sectors;
  m_nBins = bins;
  const size_t N = static_cast<size_t>(n), D = static_cast<size_t>(directions);
  m_centres.assign(centres, centres + bins);
  m_power.assign(N * kSpeeds, 0.0f);
  m_thrust.assign(N * kSpeeds, 0.0f);
  m_hub.assign(N, 0.0f);
  m_diam.assign(N, 0.0f);
  m_angle.assign(D, 0.0f);
  m_turb.assign(D, 0.0f);
  // Weights, height factors and speed-ups start at 1, which leaves speeds unchanged until real
  // values are set.
  m_weight.assign(D, 1.0f);
  m_freq.assign(D * bins, 0.0f);
  m_height.assign(D * N, 1.0f);
  m_speedUp.assign(D * N, 1.0f);
  m_east.assign(N, 0);
  m_north.assign(N, 0);
  m_level.assign(N, 0);
  m_fraction.assign(N, 0.0f);
  m_work.assign(D, Work{});
  for (Work& w : m_work) {
    w.down.assign(N, 0);
    w.cross.assign(N, 0);
    w.ct.assign(N, 0);
    w.ti.assign(N, 0);
    w.order.assign(N, 0);
    w.e.assign(N * bins, 0.0f);
  }
  return true;
}

void CQvPlaceYield::SetFlowGrid(CQvPlaceFlow&& flow) {
  m_flow = std::move(flow);
  if (m_flow.F <= 0) {
    m_flow = CQvPlaceFlow{};
    return;
  }
  m_U.assign(static_cast<size_t>(m_nTurbines) * m_flow.F, 1.0f);
  const int32_t L = m_flow.L;
  // A single level needs no height interpolation; InterpolateFlow then reads level 0 directly.
  if (L < 2) return;
  for (int32_t t = 0; t < m_nTurbines; ++t) {
    const float H = m_hub[t];
    // Picks the pair of levels around the hub. Beyond the ends the nearest pair extrapolates:
    // levels 50 and 80 with a hub at 95 give a fraction of 1.5, and a hub at 35 gives -0.5.
    int32_t j = L - 1;
    for (int32_t k = 1; k < L; ++k)
      if (m_flow.heights[k] >= H) {
        j = k;
        break;
      }
    m_level[t] = j - 1;
    const float h0 = m_flow.heights[j - 1], h1 = m_flow.heights[j];
    m_fraction[t] = h1 != h0 ? (H - h0) / (h1 - h0) : 0.0f;
  }
}

void CQvPlaceYield::InterpolateFlow(int32_t t, float* U) const {
  const CQvPlaceFlow& f = m_flow;
  // Kept to the grid before the cast: a turbine far off a grid of tiny spacing lies
  // beyond any cell number.
  const float u = (static_cast<float>(m_east[t]) - f.x0) / f.dx;
  // The cell stops at nx - 2 so that its right neighbour exists, which needs at least two columns
  // and rows. The fraction is not limited, so a turbine off the grid is extrapolated from the edge
  // cell.
  const int32_t col = static_cast<int32_t>(std::clamp(u, 0.0f, static_cast<float>(f.nx - 2)));
  const float fc = u - col;
  const float w = (static_cast<float>(m_north[t]) - f.y0) / f.dy;
  const int32_t row = static_cast<int32_t>(std::clamp(w, 0.0f, static_cast<float>(f.ny - 2)));
  const float fr = w - row;
  // The first rose in use scales the grid values; with none in use the factor is 1.
  int32_t rose = -1;
  for (int32_t r = 0; r < f.roses; ++r)
    if (f.use[r]) {
      rose = r;
      break;
    }
  auto level = [&](int32_t q, int32_t l) {
    const float* p = f.Plane(q, l);
    const size_t i00 = static_cast<size_t>(row) * f.nx + col;
    const float a = p[i00] + (p[i00 + 1] - p[i00]) * fc;
    const float b = p[i00 + f.nx] + (p[i00 + f.nx + 1] - p[i00 + f.nx]) * fc;
    const float v = a + (b - a) * fr;
    const float anem = rose >= 0 ? f.anem[(static_cast<size_t>(rose) * f.F + q) * f.L + l] : 1.0f;
    return v * anem;
  };
  for (int32_t q = 0; q < f.F; ++q) {
    if (f.L == 1) {
      U[q] = level(q, 0);
    } else {
      const int32_t l = m_level[t];
      const float v0 = level(q, l), v1 = level(q, l + 1);
      U[q] = v0 + (v1 - v0) * m_fraction[t];
    }
  }
}

void CQvPlaceYield::UpdateSpeedUps() {
  const int32_t F = m_flow.F;
  const float step = 360.0f / F;
  for (int32_t t = 0; t < m_nTurbines; ++t) {
    float* U = &m_U[static_cast<size_t>(t) * F];
    InterpolateFlow(t, U);
    for (int32_t j = 0; j < m_nDirections; ++j) {
      const float p = m_angle[j] / step;
      // The last sector interpolates towards the first: with 12 sectors, 345 degrees gives p =
      // 11.5, halfway between U[11] and U[0].
      const int32_t k = std::clamp(static_cast<int32_t>(p), 0, F - 1);
      const float a = U[k], b = k + 1 == F ? U[0] : U[k + 1];
      m_speedUp[static_cast<size_t>(j) * m_nTurbines + t] = a + (b - a) * (p - k);
    }
  }
}

void CQvPlaceYield::RotateAndSort(float angle, Work& w) const {
  // Angles say where the wind comes from. At 270 down equals dx, so western turbines come first;
  // at 0 it is -dy, so northern ones do. Only differences are used later, so turbine 0 can serve
  // as the origin.
  const double th = (static_cast<double>(angle) - 270.0) * kYieldDegToRad;
  const double c = std::cos(th), s = std::sin(th);
  const double e0 = m_east[0], n0 = m_north[0];
  for (int32_t t = 0; t < m_nTurbines; ++t) {
    const double dx = m_east[t] - e0, dy = m_north[t] - n0;
    w.down[t] = dx * c - dy * s;
    w.cross[t] = dx * s + dy * c;
  }
  // Upstream first; equal downwind places keep the calculation order.
  std::iota(w.order.begin(), w.order.end(), 0);
  std::stable_sort(w.order.begin(), w.order.end(),
                   [&](int32_t a, int32_t b) { return w.down[a] < w.down[b]; });
}

float CQvPlaceYield::LookupDeficit(double X, double ct, double ti) const {
  return static_cast<float>(CQVYieldWake::LookUpTable(m_table, X, ct, ti));
}

double CQvPlaceYield::WakeFactor(int32_t i, double I0, const Work& w, int32_t t,
                                 double& T) const {
  // T gathers squared turbulence, starting from the ambient value; the caller takes the root.
  T = I0 * I0;
  double S = 0;
  for (int32_t k = 0; k < i; ++k) {
    const int32_t g = w.order[k];
    const double dh = m_hub[t] - m_hub[g], dc = w.cross[t] - w.cross[g];
    const double r = std::sqrt(dh * dh + dc * dc);
    const double x = w.down[t] - w.down[g];
    // A wake counts only when the turbine is further downwind than it is off to the side or in
    // height. This also rules out x = 0, by which the turbulence term would divide.
    if (!(x > r)) continue;
    const double X = x / m_diam[g];
    const double ctg = w.ct[g];
    if (!(ctg > 1e-6)) continue;
    const double d = LookupDeficit(X, ctg, w.ti[g]);
    // A vanishing deficit has no effect, and the width formula below divides by it.
    if (d < 1e-5) continue;
    const double b = std::sqrt(3.56 * ctg / (2 * d * (1 - d / 2)));
    const double m = 2 * r / (b * m_diam[g]);
    // m is the offset as a share of the wake's half width. The deficit is full at m = 0 and falls
    // to about 3 percent at the edge, beyond which it is dropped.
    if (!(m < 1)) continue;
    const double dr = d * std::exp(-3.56 * m * m);
    S += dr * dr;
    if (m_nCalcLevel > 1) T += 1.21 * ctg * ctg * I0 / X;
  }
  // Deficits combine as the root of their squares: 0.3 and 0.4 give 0.5, so a factor of 0.5. Very
  // deep sums are cut off here so that the factor stays above 0.
  if (S > 0.99) return 0.01;
  if (S > kYieldTiny) return 1 - std::sqrt(S);
  return 1;
}

void CQvPlaceYield::CalcDirection(int32_t j, Work& w) const {
  RotateAndSort(m_angle[j], w);
  const double I0 = m_turb[j];
  const size_t N = static_cast<size_t>(m_nTurbines);
  float sum = 0;
  for (int32_t b = 0; b < m_nBins; ++b) {
    const float freq = m_freq[static_cast<size_t>(j) * m_nBins + b];
    // Upstream order is essential: WakeFactor reads ct and ti of the turbines before i, which in
    // another order would still hold the previous bin's values.
    for (int32_t i = 0; i < m_nTurbines; ++i) {
      const int32_t t = w.order[i];
      const float u = m_speedUp[j * N + t] * m_height[j * N + t] * m_centres[b];
      // The wake factor reads the state its upstream turbines left in this bin.
      double T = 0;
      const double f = WakeFactor(i, I0, w, t, T);
      w.ti[t] = std::sqrt(T);
      // Speeds of 39 m/s and more read the last table entry, never past it; a damaged flow
      // grid's speed that is no number gives no energy.
      const double fu = f * u;
      const double speed = std::isfinite(fu) ? std::clamp(fu, 0.0, double(kSpeeds)) : 0.0;
      // Thrust takes the whole-number speed while power is interpolated: 8.7 reads thrust entry 8
      // and lies 0.7 of the way from power entry 8 to 9.
      const int32_t ci = std::clamp(static_cast<int32_t>(speed), 1, kSpeeds - 1);
      w.ct[t] = m_thrust[t * static_cast<size_t>(kSpeeds) + ci];
      const float s = static_cast<float>(speed);
      float e = 0;
      if (s > 1) {
        const int32_t m = static_cast<int32_t>(s);
        const float* P = &m_power[t * static_cast<size_t>(kSpeeds)];
        const float p = m >= kSpeeds - 1 ? P[kSpeeds - 1] : P[m] + (P[m + 1] - P[m]) * (s - m);
        e = static_cast<float>(p * freq * 1e-6);
        sum += e;
      }
      // Stored by upstream rank i, not by turbine; CalcYield maps it back through this direction's
      // order.
      w.e[static_cast<size_t>(b) * N + i] = e;
    }
  }
  w.sum = sum;
}

float CQvPlaceYield::CalcYield(double* energy, const Runner& runner) {
  const size_t N = static_cast<size_t>(m_nTurbines);
  if (HasFlow()) UpdateSpeedUps();
  auto body = [this](size_t j) { CalcDirection(static_cast<int32_t>(j), m_work[j]); };
  // The runner must have finished every direction when it returns, because the sums below read all
  // the Work entries.
  if (runner)
    runner(static_cast<size_t>(m_nDirections), body);
  else
    for (size_t j = 0; j < static_cast<size_t>(m_nDirections); ++j) body(j);
  // Summed in the one order whatever ran where: directions, bins, upstream order.
  std::vector<double> E(N, 0.0);
  float total = 0;
  for (int32_t j = 0; j < m_nDirections; ++j) {
    const Work& w = m_work[j];
    // The weight acts as a switch and does not scale: a direction without a positive weight is
    // calculated but left out of both sums.
    if (!(m_weight[j] > 0)) continue;
    for (int32_t b = 0; b < m_nBins; ++b)
      for (size_t i = 0; i < N; ++i) E[w.order[i]] += w.e[b * N + i];
    total += w.sum;
  }
  for (size_t t = 0; t < N; ++t) energy[t] = E[t];
  return total;
}
