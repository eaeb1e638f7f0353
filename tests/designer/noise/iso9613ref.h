#pragma once
// ISO 9613-2:1996 terms worked from the standard for one source and receiver over flat
// ground, and ISO 9613-1:1993's absorption with the table's rounding, for the noise tests'
// outside reference.
#include <algorithm>
#include <cmath>
#include <cstdint>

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

// ISO 9613-1:1993 pure-tone absorption coefficient in dB/m: eqs. (3) to (5) with the
// saturation vapour pressure of Annex B, at ambient pressure pa (kPa).
inline double Iso9613Alpha(double f, double celsius, double humidityPercent, double pa) {
  const double pr = 101.325, T0 = 293.15, T01 = 273.16;
  const double T = celsius + 273.15;
  const double C = -6.8346 * std::pow(T01 / T, 1.261) + 4.6151;
  const double h = humidityPercent * std::pow(10.0, C) / (pa / pr);
  const double frO = (pa / pr) * (24.0 + 4.04e4 * h * (0.02 + h) / (0.391 + h));
  const double frN = (pa / pr) * std::pow(T / T0, -0.5) *
                     (9.0 + 280.0 * h * std::exp(-4.170 * (std::pow(T / T0, -1.0 / 3.0) - 1.0)));
  return 8.686 * f * f *
         (1.84e-11 * (pr / pa) * std::sqrt(T / T0) +
          std::pow(T / T0, -2.5) * (0.01275 * std::exp(-2239.1 / T) / (frO + f * f / frO) +
                                    0.1068 * std::exp(-3352.0 / T) / (frN + f * f / frN)));
}

inline int64_t IsoHalfUp(double v) { return static_cast<int64_t>(std::floor(v + 0.5)); }

struct IsoRounded {
  int64_t digits;  // the value is digits / 10^places dB/km
  int places;
  bool tieAtSecondStep;
};

// Three significant figures from 1 dB/km; below, 0.001 dB/km and then 0.01 dB/km, each
// step in whole numbers with ties upwards.
inline IsoRounded IsoRoundDbPerKm(double v) {
  if (v >= 1.0) {
    const int e = static_cast<int>(std::floor(std::log10(v)));
    const int places = 2 - e;
    const double scaled = places >= 0 ? v * std::pow(10.0, places) : v / std::pow(10.0, -places);
    return {IsoHalfUp(scaled), places, false};
  }
  const int64_t thousandths = IsoHalfUp(v * 1000.0);
  return {(thousandths + 5) / 10, 2, thousandths % 10 == 5};
}

// digits / 10^places dB/km in dB/m as the nearest double, then as delivered.
inline float IsoDelivered(const IsoRounded& r) {
  return static_cast<float>(static_cast<double>(r.digits) / std::pow(10.0, r.places + 3));
}

}  // namespace noisetest::iso
