// Matching, sector binning, the fits, the long-term predictions and the veer correction.
#include "windanalysis/mcpcore.h"

#include "datadocs/timeseries/timeseries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Packs a date and hour into the decimal number yyyymmddhh, so 31 January 2003, 23:00 becomes
// 2003013123 and later hours compare greater. The int32_t result limits the year: 2147010123 still
// fits below 2147483647, but any date in 2148 would overflow.
int32_t Key(int y, int m, int d, int h) { return y * 1000000 + m * 10000 + d * 100 + h; }

// Index i of the three vectors is one record, so they must grow together; Count looks at the keys
// alone. The member order matters too, since a Series is also built from a braced list of keys,
// speeds and directions.
struct Series {
  std::vector<int32_t> key;
  std::vector<float> speed, direction;
  int32_t Count() const { return static_cast<int32_t>(key.size()); }
};

// Hourly records from 1 January 2003, speeds and directions drawn with a fixed seed; the
// site follows the met by site = 0.8 met + 0.6 with noise.
void MakePair(int hours, uint32_t seed, Series* met, Series* site) {
  // The generator is shared by the three distributions, so the order of the draws (speed,
  // direction, noise) is part of the data: changing it changes every record for the same seed.
  // Records are appended, so both series should come in empty.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> speed(1, 15), direction(0, 360), noise(-0.4f, 0.4f);
  CMcpCore calendar;
  int32_t key = Key(2003, 1, 1, 0);
  for (int i = 0; i < hours; ++i) {
    const float v = speed(rng), d = direction(rng);
    met->key.push_back(key);
    met->speed.push_back(v);
    met->direction.push_back(d);
    site->key.push_back(key);
    site->speed.push_back(0.8f * v + 0.6f + noise(rng));
    // The fmod wraps the turned direction back below 360: a met direction of 355 gives 365 and so
    // a site direction of 5.
    site->direction.push_back(std::fmod(d + 10.0f, 360.0f));
    key = calendar.NextHour(key);
  }
}

// Twelve sectors of 30 degrees starting at -15 put north in the middle of sector 0, so direction 0
// is in sector 0, 90 in sector 3 and 180 in sector 6. The tests below rely on these numbers.
struct Analysis {
  CMcpCore core;
  Analysis() {
    core.m_nSectors = 12;
    core.m_fStartDirection = -15;
    core.m_fSectorWidth = 30;
  }
  // Both series are taken by value, so the core works on copies and a test can pass the same
  // series to several runs without one run affecting the next.
  bool Run(Series site, Series met) {
    int32_t ns = site.Count(), nm = met.Count();
    return core.AnalyseConcurrent(ns, site.key.data(), site.speed.data(), site.direction.data(), nm,
                                  met.key.data(), met.speed.data(), met.direction.data());
  }
};

TEST(McpCoreCalendar, NextHourFollowsTheCalendar) {
  // The leap year rule is covered from all sides: 1996 is divisible by 4, 1900 by 100 but not by
  // 400, and 2000 by 400. The last row checks a key close to the int32_t maximum.
  struct Case {
    int32_t key, next;
  } cases[] = {
      {Key(1996, 2, 28, 23), Key(1996, 2, 29, 0)}, {Key(1996, 2, 29, 23), Key(1996, 3, 1, 0)},
      {Key(1900, 2, 28, 23), Key(1900, 3, 1, 0)},  {Key(2000, 2, 28, 23), Key(2000, 2, 29, 0)},
      {Key(2003, 1, 31, 23), Key(2003, 2, 1, 0)},  {Key(2003, 12, 31, 23), Key(2004, 1, 1, 0)},
      {Key(2003, 4, 30, 23), Key(2003, 5, 1, 0)},  {Key(2003, 4, 29, 23), Key(2003, 4, 30, 0)},
      {Key(2003, 4, 29, 7), Key(2003, 4, 29, 8)},  {Key(2147, 1, 1, 22), Key(2147, 1, 1, 23)},
  };
  CMcpCore core;
  for (const Case& c : cases) EXPECT_EQ(core.NextHour(c.key), c.next) << c.key;
  // Record numbers without dates never read as a month's last day.
  EXPECT_EQ(core.NextHour(23), 100);
  // Only a key ending in 23 carries into the day digits, as 23 does to 100. The last two digits of
  // 41 are not 23, so it is simply counted up.
  EXPECT_EQ(core.NextHour(41), 42);
}

TEST(McpCoreSectors, FlooredModuloGivesEverySectorOnce) {
  // The expected sector is floor((direction - start) / width) modulo 12, never negative. For 5
  // from 15 this is floor(-10 / 30) = -1, which wraps to 11; for -370 from -15 it is floor(-355 /
  // 30) = -12, which wraps to 0. A bound belongs to the sector it opens, so 15 is already in
  // sector 1.
  struct Case {
    double direction, start;
    int32_t sector;
  } cases[] = {{350, -15, 0}, {15, -15, 1},  {344.9, -15, 11}, {5, 15, 11},
               {-15, -15, 0}, {345, -15, 0}, {-370, -15, 0},   {720, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(CMcpCore::SectorOf(c.direction, 12, c.start, 30), c.sector) << c.direction;
  // Huge values end at once in a valid sector; the same value always in the same one.
  for (double d : {1e30, -1e30, 3.4e38, -3.4e38}) {
    // Neighbouring doubles near 1e30 are about 1.4e14 apart, so no particular sector can be
    // expected, only a valid index. Subtracting 360 in a loop would never end here, because 1e30 -
    // 360 is 1e30 again.
    const int32_t s = CMcpCore::SectorOf(d, 12, -15, 30);
    EXPECT_GE(s, 0);
    EXPECT_LT(s, 12);
    EXPECT_EQ(s, CMcpCore::SectorOf(d, 12, -15, 30));
  }
}

TEST(McpCoreMatching, DayAgainstDayAndAnHourGives24Matches) {
  Series site, met;
  int32_t key = Key(2003, 1, 31, 0);
  CMcpCore calendar;
  for (int h = 0; h < 25; ++h) {
    // The 25th hour goes to the met alone. It is midnight of 1 February, so the series also
    // crosses the end of a month.
    if (h < 24) {
      site.key.push_back(key);
      site.speed.push_back(5.0f + h);
      site.direction.push_back(10.0f * h);
    }
    met.key.push_back(key);
    met.speed.push_back(4.0f + h);
    met.direction.push_back(10.0f * h);
    key = calendar.NextHour(key);
  }
  EXPECT_EQ(met.key.back(), Key(2003, 2, 1, 0));
  Analysis a;
  ASSERT_TRUE(a.Run(site, met));
  EXPECT_EQ(a.core.m_nMatched, 24);
  // The last pair is hour 23, with 5 + 23 = 28 at the site and 4 + 23 = 27 at the met; the
  // different offsets would show the two arrays being swapped.
  EXPECT_FLOAT_EQ(a.core.m_matchedSite[23], 28.0f);
  EXPECT_FLOAT_EQ(a.core.m_matchedMet[23], 27.0f);
  // Met records with gaps: only equal keys match.
  Series gappy = met;
  // Adding 100000 moves a key ten months on, where the site has no record. Indexes 0, 3, ... 24
  // are changed; the last has no site hour anyway, so 8 of the 24 pairs are lost and 16 remain.
  // The met keys are also no longer in ascending order.
  for (size_t i = 0; i < gappy.key.size(); i += 3) gappy.key[i] += 100000;
  ASSERT_TRUE(a.Run(site, gappy));
  EXPECT_EQ(a.core.m_nMatched, 16);
}

TEST(McpCoreMatching, ShuffledRecordsGiveTheSameResultsAsSorted) {
  Series met, site;
  MakePair(2000, 7, &met, &site);
  Analysis sorted, shuffled;
  sorted.core.m_nDeviationModel = shuffled.core.m_nDeviationModel = 3;
  ASSERT_TRUE(sorted.Run(site, met));
  std::vector<size_t> order(site.key.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // An index list is shuffled rather than the three arrays, so that each record keeps its own key,
  // speed and direction.
  std::shuffle(order.begin(), order.end(), std::mt19937(3));
  Series mixed;
  for (size_t i : order) {
    mixed.key.push_back(site.key[i]);
    mixed.speed.push_back(site.speed[i]);
    mixed.direction.push_back(site.direction[i]);
  }
  ASSERT_TRUE(shuffled.Run(mixed, met));
  EXPECT_EQ(shuffled.core.m_nMatched, 2000);
  // These comparisons are exact on purpose. Floating-point sums depend on the order of their
  // terms, so equal fits to the last bit require the matched pairs to be processed in the same
  // order whatever the order of the input.
  EXPECT_EQ(shuffled.core.m_matchedKey, sorted.core.m_matchedKey);
  EXPECT_EQ(shuffled.core.m_matchedSite, sorted.core.m_matchedSite);
  EXPECT_EQ(shuffled.core.m_gradient, sorted.core.m_gradient);
  EXPECT_EQ(shuffled.core.m_intercept, sorted.core.m_intercept);
  EXPECT_EQ(shuffled.core.m_metDeviation, sorted.core.m_metDeviation);
  CMcpCore::HourTable t1{}, t2{};
  double h1, p1, l1, h2, p2, l2;
  ASSERT_TRUE(sorted.core.PredictFromTimeSeries(met.Count(), met.speed.data(), met.direction.data(),
                                                t1, &h1, &p1, &l1));
  ASSERT_TRUE(shuffled.core.PredictFromTimeSeries(met.Count(), met.speed.data(),
                                                  met.direction.data(), t2, &h2, &p2, &l2));
  EXPECT_EQ(t1, t2);
  // The fit found the line the records were made with.
  for (int s = 0; s < 12; ++s) {
    EXPECT_NEAR(sorted.core.m_gradient[static_cast<size_t>(s)], 0.8, 0.03) << s;
    EXPECT_NEAR(sorted.core.m_intercept[static_cast<size_t>(s)], 0.6, 0.3) << s;
  }
}

TEST(McpCoreFits, SectorsThatCannotBeFittedKeepGradientOneInterceptZero) {
  // Sector 0: all met speeds equal (D = 0); sector 3: all site speeds equal (York without
  // a site variance); sector 6: one record only.
  Series site, met;
  CMcpCore calendar;
  int32_t key = Key(2004, 6, 1, 0);
  // Both series get the same key and direction, so every record finds its partner and falls in the
  // same sector by either direction. Only the speeds decide whether a sector can be fitted.
  auto add = [&](float metSpeed, float siteSpeed, float direction) {
    met.key.push_back(key);
    met.speed.push_back(metSpeed);
    met.direction.push_back(direction);
    site.key.push_back(key);
    site.speed.push_back(siteSpeed);
    site.direction.push_back(direction);
    key = calendar.NextHour(key);
  };
  for (int i = 0; i < 20; ++i) add(7.0f, 3.0f + 0.3f * i, 0);
  for (int i = 0; i < 20; ++i) add(3.0f + 0.4f * i, 6.5f, 90);
  add(5.0f, 6.0f, 180);
  for (int method : {0, 1}) {
    Analysis a;
    a.core.m_nMethod = method;
    a.core.m_nDeviationModel = 4;
    ASSERT_TRUE(a.Run(site, met));
    for (size_t s : {size_t{0}, size_t{3}, size_t{6}}) {
      // The met speeds of sector 3 do vary, so least squares is defined there: a flat line at 6.5.
      // Method 1 cannot use the same records and has to fall back to gradient 1 and intercept 0.
      if (s == 3 && method == 0) {
        // Least squares has a line through constant site speeds.
        EXPECT_NEAR(a.core.m_gradient[s], 0.0, 1e-9);
        EXPECT_NEAR(a.core.m_intercept[s], 6.5, 1e-6);
        continue;
      }
      EXPECT_EQ(a.core.m_gradient[s], 1.0) << method << " " << s;
      EXPECT_EQ(a.core.m_intercept[s], 0.0) << method << " " << s;
      EXPECT_TRUE(std::isfinite(a.core.m_standardError[s]));
    }
    EXPECT_EQ(a.core.m_coefficient[0], 1.0);  // no met spread
  }
}

TEST(McpCoreDeviations, ModelsFromRecordsAndTheirNeighbours) {
  // Every record of a sector more than one hour from its neighbours: model 2 finds no
  // consecutive triple and gives 1.5; model 4 takes each sector's records as they come.
  Series site, met;
  int32_t key = Key(2004, 3, 1, 0);
  CMcpCore calendar;
  for (int i = 0; i < 40; ++i) {
    // Directions 10 and 100 fall in sectors 0 and 3, so records of one sector are two hours apart
    // although the whole series is hourly. Even records have met speeds 5 and 7 in turn, odd ones
    // 6 and 8.
    const float d = (i % 2) ? 100.0f : 10.0f;
    met.key.push_back(key);
    met.speed.push_back(5.0f + (i % 4));
    met.direction.push_back(d);
    site.key.push_back(key);
    site.speed.push_back(6.0f + (i % 4));
    site.direction.push_back(d);
    key = calendar.NextHour(key);
  }
  Analysis two, four, zero;
  two.core.m_nDeviationModel = 2;
  four.core.m_nDeviationModel = 4;
  zero.core.m_nDeviationModel = 0;
  zero.core.m_fMetFraction = zero.core.m_fSiteFraction = 0.1f;
  ASSERT_TRUE(two.Run(site, met));
  ASSERT_TRUE(four.Run(site, met));
  ASSERT_TRUE(zero.Run(site, met));
  EXPECT_EQ(two.core.m_metDeviation[0], 1.5);
  EXPECT_EQ(two.core.m_siteDeviation[3], 1.5);
  // Sector 0 holds speeds 5, 7, 5, 7...: each middle value is 2/3 from its mean.
  EXPECT_NEAR(four.core.m_metDeviation[0], std::sqrt(18 * (16.0 / 9) / 17), 1e-9);
  // Model 0 over consecutive records: sqrt(sum (0.1 v)^2 / (m - 1)) with m = 38.
  double sum = 0;
  // The first and last of the 40 records are left out. Among the others the even indexes 2 to 38
  // belong to sector 0, which makes 19 terms and hence the divisor 18.
  for (int i = 1; i < 39; ++i)
    if (i % 2 == 0) sum += std::pow(0.1 * (5.0 + (i % 4)), 2);
  EXPECT_NEAR(zero.core.m_metDeviation[0], std::sqrt(sum / 18), 1e-6);
}

TEST(McpCorePrediction, SeriesAboveTheLastBinCountsAsCalm) {
  CMcpCore core;
  core.m_nSectors = 4;
  core.m_fStartDirection = -45;
  core.m_fSectorWidth = 90;
  core.m_nOutputBins = 10;
  core.m_nHoursInYear = 8760;
  // With gradient 1 and intercept 0 the predicted speed equals the input, so each record's bin can
  // be read off its speed. The four directions fall in sectors 0 to 3, and each record stands for
  // 8760 / 4 = 2190 hours.
  core.m_gradient.fill(1.0);
  core.m_intercept.fill(0.0);
  const std::vector<float> speeds{0.5f, 1.5f, 9.5f, 12.0f}, directions{0, 90, 180, 270};
  CMcpCore::HourTable t{};
  double h, p, l;
  ASSERT_TRUE(core.PredictFromTimeSeries(4, speeds.data(), directions.data(), t, &h, &p, &l));
  EXPECT_FLOAT_EQ(t[0][0], 2190.0f);
  EXPECT_FLOAT_EQ(t[1][1], 2190.0f);
  EXPECT_FLOAT_EQ(t[9][2], 2190.0f);
  double total = 0;
  for (auto& row : t) total += std::accumulate(row.begin(), row.end(), 0.0);
  EXPECT_NEAR(total, 6570.0, 1e-3);
  EXPECT_EQ(core.m_fCalmHours, 1.0f);
  EXPECT_EQ(core.m_fBinnedCount, 3.0f);
  // The three means divide differently. The first takes all four records, 23.5 / 4 = 5.875; the
  // second only the three binned ones, 11.5 / 3; the third weights the binned speeds by hours over
  // the full year, 11.5 * 2190 / 8760 = 2.875, so the calm hours count as zero speed.
  EXPECT_DOUBLE_EQ(h, (0.5 + 1.5 + 9.5 + 12.0) / 4);
  EXPECT_DOUBLE_EQ(p, (0.5 + 1.5 + 9.5) / 3);
  EXPECT_NEAR(l, (0.5 + 1.5 + 9.5) * 2190 / 8760, 1e-6);
}

TEST(McpCorePrediction, EmptyHistoryGivesZerosNotNaN) {
  CMcpCore core;
  core.m_nOutputBins = 25;
  CMcpCore::HourTable t{};
  // The table and the means start at -1, so the zeros checked below must have been written by the
  // call.
  for (auto& row : t) row.fill(-1.0f);
  double h = -1, p = -1, l = -1;
  const std::vector<float> high{200.0f, 300.0f}, dirs{0, 180};
  // No records and two records far above the last of 25 bins both leave nothing binned, and the
  // means over binned records must not divide by zero. The first mean need only be finite, as the
  // two high speeds have a mean of their own.
  for (int32_t n : {0, 2}) {
    ASSERT_TRUE(core.PredictFromTimeSeries(n, high.data(), dirs.data(), t, &h, &p, &l));
    EXPECT_EQ(p, 0.0) << n;
    EXPECT_EQ(l, 0.0) << n;
    EXPECT_TRUE(std::isfinite(h)) << n;
    for (auto& row : t)
      for (float c : row) ASSERT_EQ(c, 0.0f) << n;
  }
  // A table of no hours at all.
  CMcpCore::HourTable in{};
  ASSERT_TRUE(core.PredictFromTable(in, t, &h, &p, &l));
  EXPECT_EQ(h, 0.0);
  EXPECT_EQ(p, 0.0);
  EXPECT_EQ(l, 0.0);
}

TEST(McpCorePrediction, TableBinSpreadsOverItsPredictedInterval) {
  CMcpCore core;
  core.m_nSectors = 1;
  core.m_fStartDirection = 0;
  core.m_fSectorWidth = 360;
  core.m_gradient[0] = 2.0;
  core.m_intercept[0] = 0.0;
  core.m_nPredSectors = 1;
  core.m_fPredStart = 0;
  core.m_fPredWidth = 360;
  core.m_nInputBins = 3;
  core.m_fInputStart = 0;
  core.m_fInputWidth = 1;
  core.m_nOutputBins = 10;
  core.m_nHoursInYear = 1000;
  CMcpCore::HourTable in{}, out{};
  in[1][0] = 1000;  // [1, 2) predicted to [2, 4)
  double h, p, l;
  ASSERT_TRUE(core.PredictFromTable(in, out, &h, &p, &l));
  EXPECT_FLOAT_EQ(out[2][0], 500.0f);
  EXPECT_FLOAT_EQ(out[3][0], 500.0f);
  EXPECT_FLOAT_EQ(out[1][0] + out[4][0], 0.0f);
  // The input mean uses the bin's centre, 1.5, and the predicted mean is 2 * 1.5 = 3. The output
  // table agrees: 500 hours at 2.5 and 500 at 3.5 over 1000 hours are also 3.
  EXPECT_DOUBLE_EQ(h, 1.5);
  EXPECT_DOUBLE_EQ(p, 3.0);
  EXPECT_DOUBLE_EQ(l, 3.0);
  // A falling line gives nothing.
  core.m_gradient[0] = -1.0;
  ASSERT_TRUE(core.PredictFromTable(in, out, &h, &p, &l));
  // The output table still holds 500 hours in rows 2 and 3 from the first call, so this also
  // checks that the call clears it.
  for (auto& row : out) EXPECT_EQ(std::accumulate(row.begin(), row.end(), 0.0f), 0.0f);
}

TEST(McpCorePrediction, TablesWiderThanTheArraysAreRefused) {
  // Each row breaks one limit: too many sectors, input bins or output bins, or a negative sector
  // count.
  struct Case {
    int32_t sectors, bins, outBins;
  } cases[] = {{40, 20, 25}, {12, 120, 25}, {12, 20, 101}, {-1, 20, 25}};
  for (const Case& c : cases) {
    CMcpCore core;
    core.m_nPredSectors = c.sectors;
    core.m_nInputBins = c.bins;
    core.m_nOutputBins = c.outBins;
    CMcpCore::HourTable in{}, out{};
    for (auto& row : in) row.fill(1.0f);
    // The values -7 and -3 mark the outputs, so a refusal that had already written something would
    // show.
    for (auto& row : out) row.fill(-7.0f);
    double h = -3, p = -3, l = -3;
    EXPECT_FALSE(core.PredictFromTable(in, out, &h, &p, &l)) << c.sectors << " " << c.bins;
    for (auto& row : out)
      for (float v : row) ASSERT_EQ(v, -7.0f);
    EXPECT_EQ(h, -3);
  }
  CMcpCore core;
  core.m_nOutputBins = 120;
  CMcpCore::HourTable out{};
  double h, p, l;
  const float v = 5, d = 0;
  EXPECT_FALSE(core.PredictFromTimeSeries(1, &v, &d, out, &h, &p, &l));
  // The bin count is made valid again, so that the second refusal can only come from the 40
  // sectors.
  core.m_nOutputBins = 25;
  core.m_nSectors = 40;
  EXPECT_FALSE(core.PredictFromTimeSeries(1, &v, &d, out, &h, &p, &l));
}

TEST(McpCoreVeer, HoursMoveFromMetIntoSiteSectors) {
  // The site reads 90 degrees more than the met in met sector 0; met sector 2 has no pair.
  Series site, met;
  CMcpCore calendar;
  int32_t key = Key(2005, 1, 1, 0);
  for (int i = 0; i < 30; ++i) {
    met.key.push_back(key);
    met.speed.push_back(6);
    met.direction.push_back(i < 20 ? 0.0f : 270.0f);
    site.key.push_back(key);
    site.speed.push_back(6);
    site.direction.push_back(i < 10 ? 90.0f : i < 20 ? 0.0f : 270.0f);
    key = calendar.NextHour(key);
  }
  CMcpCore core;
  core.m_nSectors = core.m_nPredSectors = 4;
  core.m_fStartDirection = core.m_fPredStart = -45;
  core.m_fSectorWidth = core.m_fPredWidth = 90;
  int32_t ns = site.Count(), nm = met.Count();
  ASSERT_TRUE(core.AnalyseConcurrent(ns, site.key.data(), site.speed.data(), site.direction.data(),
                                     nm, met.key.data(), met.speed.data(), met.direction.data()));
  CMcpCore::DirectionTable identity;
  // Until a veer correction has run, the table is the identity: each met sector maps wholly to the
  // same site sector.
  core.GetDirectionTable(identity);
  EXPECT_EQ(identity[2][2], 1.0f);
  EXPECT_EQ(identity[2][1], 0.0f);
  CMcpCore::HourTable t{};
  t[3][0] = 100;
  t[3][2] = 40;
  t[5][3] = 8;
  core.VeerCorrection(ns, site.key.data(), site.direction.data(), nm, met.key.data(),
                      met.direction.data(), t);
  // Met sector 0 has 20 pairs, 10 with the site in sector 1 and 10 in sector 0, so its 100 hours
  // split into halves within the same speed bin. Met sector 3 agrees with the site in all its
  // pairs and keeps its 8 hours.
  EXPECT_FLOAT_EQ(t[3][0], 50);
  EXPECT_FLOAT_EQ(t[3][1], 50);
  EXPECT_FLOAT_EQ(t[3][2], 40);  // no pair in met sector 2: stays
  EXPECT_FLOAT_EQ(t[5][3], 8);
  CMcpCore::DirectionTable d;
  core.GetDirectionTable(d);
  EXPECT_FLOAT_EQ(d[0][0], 0.5f);
  EXPECT_FLOAT_EQ(d[0][1], 0.5f);
  EXPECT_FLOAT_EQ(d[2][2], 1.0f);
}

TEST(McpCoreInput, HugeAndMissingDirectionsAmong10000Records) {
  // A met file of 10 000 records read with a plain value column for the direction: the
  // record that is no number is skipped by the reader as a bad value; 1e30 and -1e30 reach
  // the core and land in a sector at once.
  std::string text;
  for (int i = 0; i < 10000; ++i) {
    const char* dir = i == 100 ? "1e30" : i == 200 ? "-1e30" : i == 300 ? "nan" : nullptr;
    text += std::to_string(5 + i % 7) + " " +
            (dir ? std::string(dir) : std::to_string((i * 37) % 360)) + "\n";
  }
  CTimeSeries ts;
  ASSERT_TRUE(ts.SetDefinition(0, 1, 0, 0, 1, 2, 0, 0, 60));
  ASSERT_TRUE(ts.SetColumn(1, 1, 0, CTimeSeries::kValue, 0, 100));
  // The wide limits let 1e30 and -1e30 through as good values, so that the core has to deal with
  // them rather than the reader.
  ASSERT_TRUE(ts.SetColumn(2, 2, 0, CTimeSeries::kValue, -1e31f, 1e31f));
  std::istringstream in(text);
  ASSERT_TRUE(ts.ReadStream(in));
  ASSERT_EQ(ts.m_nSamples, 9999);
  EXPECT_EQ(ts.m_badCount[2], 1);
  std::vector<float> speeds(ts.m_values[1].begin(), ts.m_values[1].begin() + ts.m_nSamples);
  std::vector<float> dirs(ts.m_values[2].begin(), ts.m_values[2].begin() + ts.m_nSamples);
  std::vector<int32_t> keys(ts.m_keys.begin(), ts.m_keys.begin() + ts.m_nSamples);
  // Met and site are the same records, so every key has a partner and all 9999 must match.
  Series met{keys, speeds, dirs}, site{keys, speeds, dirs};
  Analysis a;
  ASSERT_TRUE(a.Run(site, met));
  EXPECT_EQ(a.core.m_nMatched, 9999);
  int32_t total = 0;
  for (int s = 0; s < 12; ++s)
    total += static_cast<int32_t>(a.core.m_sector[static_cast<size_t>(s)].met.size());
  EXPECT_EQ(total, 9999);
  // The dropped record is number 300, so those before it keep their index and 1e30 is still at
  // 100.
  EXPECT_EQ(a.core.m_matchedMetDirection[100], 1e30f);
}

}  // namespace
