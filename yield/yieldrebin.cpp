/*
 * Turns amounts held at bin positions into a cumulative curve and reads new bins off it.
 * YieldCumulativeEdges builds the edges and running sums, and YieldRebin takes differences of the
 * curve at the midpoints between target centres, so the total amount is kept.
 */
#include "yield/yieldrebin.h"

namespace {

constexpr float kEps = 1.1920929e-7f;

}  // namespace

bool YieldCumulativeEdges(const std::vector<float>& x0, const std::vector<float>& w, float width,
                          std::vector<float>& E, std::vector<double>& C) {
  const size_t n = x0.size();
  E.assign(n + 1, 0.0f);
  C.assign(n + 1, 0.0);
  for (size_t k = 0; k < n; ++k) C[k + 1] = C[k] + (k < w.size() ? double(w[k]) : 0.0);
  if (width < kEps) width = 1.0f;
  size_t f = n, l = 0;
  for (size_t k = 0; k < n; ++k)
    if (x0[k] > kEps) {
      if (f == n) f = k;
      l = k;
    }
  if (f == n) return false;
  std::vector<float> x = x0;
  // Empty positions inside the occupied range lie between their occupied neighbours.
  for (size_t k = f + 1; k < l; ++k) {
    if (x[k] > kEps) continue;
    size_t next = k + 1;
    while (x[next] <= kEps) ++next;
    const float a = x[k - 1], b = x[next];
    x[k] = a + (b - a) / float(next - k + 1);
  }
  for (size_t k = 0; k < f; ++k) E[k] = x[k];
  if (f == l) {
    E[f] = x[f] - width / 2;
    E[f + 1] = x[f] + width / 2;
  } else {
    E[l + 1] = x[l] + width / 2;
    for (size_t k = l; k >= f + 1; --k) E[k] = (x[k - 1] + x[k]) / 2;
    E[f] = x[f] - width / 2;
    if (E[f] < kEps) E[f] = 0.0f;
  }
  for (size_t k = l + 2; k <= n; ++k) E[k] = E[k - 1] + width;
  return true;
}

std::vector<float> YieldRebin(const std::vector<float>& x, const std::vector<float>& w,
                              const std::vector<float>& c, float width) {
  const size_t m = c.size();
  std::vector<float> out(m, 0.0f);
  std::vector<float> E;
  std::vector<double> C;
  if (m == 0 || !YieldCumulativeEdges(x, w, width, E, C)) return out;
  const size_t n = x.size();
  auto cumulative = [&](float t) -> double {
    if (t < E[0]) return 0.0;
    if (t >= E[n]) return C[n];
    size_t j = 0;
    while (E[j] < t) ++j;
    if (j == 0 || E[j] == E[j - 1]) return C[j];
    return C[j - 1] + (C[j] - C[j - 1]) * double(t - E[j - 1]) / double(E[j] - E[j - 1]);
  };
  double below = 0.0;
  for (size_t k = 0; k < m; ++k) {
    // Positions 4 and 6 with amounts 10 and 30 and width 2 give edges 3, 5, 7 and sums 0, 10, 40.
    // Centres 4.5 and 6.5 meet at 5.5, where the curve stands at 17.5, so the bins get 17.5 and
    // 22.5.
    const double upper = k + 1 < m ? cumulative((c[k] + c[k + 1]) / 2) : C[n];
    out[k] = static_cast<float>(upper - below);
    below = upper;
  }
  return out;
}
