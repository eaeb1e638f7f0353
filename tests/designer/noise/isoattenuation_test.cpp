#include "designer/noise/isoattenuation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// ISO 9613-1:1993 pure-tone absorption coefficient in dB/m: eqs. (3) to (5) with the
// saturation vapour pressure of Annex B, at ambient pressure pa (kPa).
double Iso9613Alpha(double f, double celsius, double humidityPercent, double pa) {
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

int64_t IsoHalfUp(double v) { return static_cast<int64_t>(std::floor(v + 0.5)); }

struct IsoRounded {
  int64_t digits;  // the value is digits / 10^places dB/km
  int places;
  bool tieAtSecondStep;
};

// Three significant figures from 1 dB/km; below, 0.001 dB/km and then 0.01 dB/km, each
// step in whole numbers with ties upwards.
IsoRounded IsoRoundDbPerKm(double v) {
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
float IsoDelivered(const IsoRounded& r) {
  return static_cast<float>(static_cast<double>(r.digits) / std::pow(10.0, r.places + 3));
}

}  // namespace

TEST(ISOAttenuation, EveryEntryFollowsTheStandardsEquations) {
  ISOAttenuation iso;
  int entries = 0, ties = 0;
  for (int32_t t = 0; t < ISOAttenuation::kTemperatures; ++t) {
    for (int32_t h = 0; h < ISOAttenuation::kHumidities; ++h) {
      float got[8];
      ASSERT_EQ(iso.GetCoefficients(t, h, got), 1);
      const double celsius = -20.0 + 5.0 * t;
      const double humidity = h == 0 ? 10.0 : h == 1 ? 15.0 : 10.0 * h;
      EXPECT_EQ(ISOAttenuation::TemperatureAt(t), celsius);
      EXPECT_EQ(ISOAttenuation::HumidityAt(h), humidity);
      for (int b = 0; b < 8; ++b) {
        const double f = 1000.0 * std::pow(10.0, 3.0 * (b - 4) / 10.0);
        const IsoRounded r = IsoRoundDbPerKm(1000.0 * Iso9613Alpha(f, celsius, humidity, 101.325));
        ties += r.tieAtSecondStep;
        EXPECT_EQ(got[b], IsoDelivered(r)) << celsius << " C, " << humidity << " %, " << f << " Hz";
        ++entries;
      }
    }
  }
  EXPECT_EQ(entries, 1320);
  // Entries whose 0.001 dB/km value ends in 5: rounding in binary could send them down.
  EXPECT_EQ(ties, 41);
}

TEST(ISOAttenuation, TellingRows) {
  struct Row {
    int32_t t, h;
    float values[8];
  };
  const Row rows[] = {
      {0, 0, {0.00076f, 0.0012f, 0.00143f, 0.00152f, 0.00165f, 0.0021f, 0.00386f, 0.0109f}},
      {5, 7, {0.00014f, 0.00042f, 0.0009f, 0.00164f, 0.0038f, 0.012f, 0.0427f, 0.142f}},
      // The attenuation page's default, 10 C and 70 %.
      {6, 7, {0.00012f, 0.00041f, 0.00104f, 0.00193f, 0.00366f, 0.00966f, 0.0328f, 0.117f}},
      {8, 7, {0.00009f, 0.00034f, 0.00113f, 0.0028f, 0.00498f, 0.00902f, 0.0229f, 0.0766f}},
      {10, 0, {0.00036f, 0.00096f, 0.00182f, 0.0034f, 0.00867f, 0.0285f, 0.096f, 0.26f}},
      {14, 10, {0.00003f, 0.0001f, 0.00041f, 0.00159f, 0.00605f, 0.0203f, 0.0506f, 0.0912f}},
  };
  ISOAttenuation iso;
  for (const Row& row : rows) {
    float got[8];
    ASSERT_EQ(iso.GetCoefficients(row.t, row.h, got), 1);
    for (int b = 0; b < 8; ++b)
      EXPECT_EQ(got[b], row.values[b]) << row.t << " " << row.h << " " << b;
  }
  // 5 C, 500 Hz between its neighbours at 60 % and 80 %.
  float at60[8], at80[8];
  iso.GetCoefficients(5, 6, at60);
  iso.GetCoefficients(5, 8, at80);
  EXPECT_EQ(at60[3], 0.00169f);
  EXPECT_EQ(at80[3], 0.00163f);
}

TEST(ISOAttenuation, IndicesOutOfRangeWriteNothing) {
  ISOAttenuation iso;
  const int32_t bad[][2] = {{15, 0}, {0, 11}, {-1, 0}, {0, -1}, {15, 11}};
  for (const auto& idx : bad) {
    float out[8];
    for (float& v : out) v = -7.0f;
    EXPECT_EQ(iso.GetCoefficients(idx[0], idx[1], out), 0) << idx[0] << " " << idx[1];
    for (float v : out) EXPECT_EQ(v, -7.0f);
    EXPECT_EQ(iso.GetCoefficients(idx[0], idx[1], nullptr), 0);
  }
  EXPECT_EQ(iso.GetCoefficients(14, 10, nullptr), 1);
}
