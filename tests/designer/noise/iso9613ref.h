#pragma once
// ISO 9613-2:1996 terms worked from the standard for one source and receiver over flat
// ground, for the noise tests' outside reference.
#include <algorithm>
#include <cmath>

namespace noisetest::iso {

// d is the distance the model uses (hub to the receiver's foot with line of sight).
inline double Iso2Divergence(double d) { return 20.0 * std::log10(d / 1.0) + 11.0; }  // eq. (7)

inline double Iso2AlternativeAgr(double d, double hs, double hr) {  // eq. (10)
  const double hm = (hs + hr) / 2.0;
  return std::max(0.0, 4.8 - (2.0 * hm / d) * (17.0 + 300.0 / d));
}

inline double Iso2DOmega(double dp, double hs, double hr) {  // eq. (11)
  return 10.0 *
         std::log10(1.0 + (dp * dp + (hs - hr) * (hs - hr)) / (dp * dp + (hs + hr) * (hs + hr)));
}

// Table 3: A_gr = A_s + A_r + A_m for the eight octave bands.
inline void Iso2GeneralAgr(double dp, double hs, double hr, double Gs, double Gm, double Gr, double* agr) {
  auto ap = [&](double h) {
    return 1.5 + 3.0 * std::exp(-0.12 * (h - 5) * (h - 5)) * (1 - std::exp(-dp / 50)) +
           5.7 * std::exp(-0.09 * h * h) * (1 - std::exp(-2.8e-6 * dp * dp));
  };
  auto bp = [&](double h) {
    return 1.5 + 8.6 * std::exp(-0.09 * h * h) * (1 - std::exp(-dp / 50));
  };
  auto cp = [&](double h) {
    return 1.5 + 14.0 * std::exp(-0.46 * h * h) * (1 - std::exp(-dp / 50));
  };
  auto dpr = [&](double h) {
    return 1.5 + 5.0 * std::exp(-0.9 * h * h) * (1 - std::exp(-dp / 50));
  };
  auto region = [&](double h, double G, double* a) {
    a[0] = -1.5;
    a[1] = -1.5 + G * ap(h);
    a[2] = -1.5 + G * bp(h);
    a[3] = -1.5 + G * cp(h);
    a[4] = -1.5 + G * dpr(h);
    a[5] = a[6] = a[7] = -1.5 * (1 - G);
  };
  double as[8], ar[8];
  region(hs, Gs, as);
  region(hr, Gr, ar);
  const double q = dp <= 30 * (hs + hr) ? 0.0 : 1.0 - 30 * (hs + hr) / dp;
  for (int b = 0; b < 8; ++b) agr[b] = as[b] + ar[b] + (b == 0 ? -3 * q : -3 * q * (1 - Gm));
}

inline double NoisePowerSum(const double* levels, int count) {
  double sum = 0;
  for (int i = 0; i < count; ++i) sum += std::pow(10.0, levels[i] / 10.0);
  return 10.0 * std::log10(sum);
}

}  // namespace noisetest::iso
