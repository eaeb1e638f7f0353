/*
 * Holds the table of ISOAttenuation against coefficients computed independently from the equations
 * in iso9613ref.h, then against a few rows written out as literals. Both comparisons are exact on
 * floats, so the reference has to round and convert in the same steps as the delivered values. The
 * last test covers the index limits and the null output pointer.
 */
#include "designer/noise/isoattenuation.h"
#include "tests/designer/noise/iso9613ref.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace noisetest::iso;

TEST(ISOAttenuation, EveryEntryFollowsTheStandardsEquations) {
  ISOAttenuation iso;
  int entries = 0, ties = 0;
  for (int32_t t = 0; t < ISOAttenuation::kTemperatures; ++t) {
    for (int32_t h = 0; h < ISOAttenuation::kHumidities; ++h) {
      float got[8];
      ASSERT_EQ(iso.GetCoefficients(t, h, got), 1);
      // Index 0 to 14 gives -20 to 50 C. The humidity steps are uneven at the start: 10, 15, 20,
      // 30 and so on up to 100 %.
      const double celsius = -20.0 + 5.0 * t;
      const double humidity = h == 0 ? 10.0 : h == 1 ? 15.0 : 10.0 * h;
      EXPECT_EQ(ISOAttenuation::TemperatureAt(t), celsius);
      EXPECT_EQ(ISOAttenuation::HumidityAt(h), humidity);
      for (int b = 0; b < 8; ++b) {
        // Exact midband frequencies, not the nominal ones: band 4 is 1000 Hz, band 0 is 63.1 Hz
        // rather than 63, band 7 is 7943 Hz rather than 8000.
        const double f = 1000.0 * std::pow(10.0, 3.0 * (b - 4) / 10.0);
        // The equations give dB/m and the rounding works in dB/km, hence the factor 1000. A value
        // of 0.145 dB/km is 145 thousandths, becomes (145 + 5) / 10 = 15 hundredths and is
        // delivered as 0.00015 dB/m.
        const IsoRounded r = IsoRoundDbPerKm(1000.0 * Iso9613Alpha(f, celsius, humidity, 101.325));
        ties += r.tieAtSecondStep;
        EXPECT_EQ(got[b], IsoDelivered(r)) << celsius << " C, " << humidity << " %, " << f << " Hz";
        ++entries;
      }
    }
  }
  // 15 temperatures by 11 humidities by 8 bands.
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
  // The 70 % row above has 0.00164 in this band, between these two.
  EXPECT_EQ(at60[3], 0.00169f);
  EXPECT_EQ(at80[3], 0.00163f);
}

TEST(ISOAttenuation, IndicesOutOfRangeWriteNothing) {
  ISOAttenuation iso;
  const int32_t bad[][2] = {{15, 0}, {0, 11}, {-1, 0}, {0, -1}, {15, 11}};
  for (const auto& idx : bad) {
    float out[8];
    // A marker no coefficient can equal, so a write to the buffer shows up even when the return
    // value is right.
    for (float& v : out) v = -7.0f;
    EXPECT_EQ(iso.GetCoefficients(idx[0], idx[1], out), 0) << idx[0] << " " << idx[1];
    for (float v : out) EXPECT_EQ(v, -7.0f);
    EXPECT_EQ(iso.GetCoefficients(idx[0], idx[1], nullptr), 0);
  }
  // The last valid pair: a null buffer is accepted and the return value still tells that the
  // indices are in range.
  EXPECT_EQ(iso.GetCoefficients(14, 10, nullptr), 1);
}
