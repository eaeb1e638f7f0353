/*
 * Turns a wind rose's data into the arrays its graphs draw. BuildRoseGraphSeries stands alone and
 * makes the polar outline; ComputeRoseFrequency makes the hours against speed, taking the bins
 * from RoseBinCentres and the curve over them from DistributionBinHours. The centres have to come
 * first, since the curve's bin edges are derived from them. Unusable input gives empty or zero
 * arrays and no message.
 */
#include "designer/rosegraph.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/qvrosedata.h"

#include <algorithm>
#include <cmath>

using qvdd::Fmt;

// Carries each bin's upper edge on as the next one's lower edge and takes the difference of the
// exceedance at the two. Centres 0.5, 1.5, 2.5 give the edges 0, 1, 2, 3; hours above the last
// edge are in no bin.
void DistributionBinHours(int32_t type, int32_t bins, const double* x, double* result, double mean,
                          double A, double k, double total) {
  double e = 0;
  for (int32_t i = 0; i < bins; ++i) {
    double u;
    if (i + 1 < bins)
      u = (x[i] + x[i + 1]) / 2;
    else if (i > 0)
      u = x[i] + (x[i] - x[i - 1]) / 2;
    else
      u = 2 * x[i];  // a single bin reaches as far above its centre as below
    const double c = (e + u) / 2;
    double w = u - e;
    // Centres that repeat or are out of order can leave a bin without width; it then counts as 1
    // wide around c, cut off at 0.
    if (w <= 0) w = 1;
    const double lo = std::max(c - w / 2, 0.0), hi = c + w / 2;
    double p = 0;
    if (type == 1) {
      if (mean > 0) {
        // z lacks the pi/4 of the exponent, so the cut comes at an upper edge of about 8.94 times
        // the mean, the root of 80.
        const double z = (hi / mean) * (hi / mean);
        if (z < 80)
          p = std::exp(-(M_PI / 4) * (lo / mean) * (lo / mean)) - std::exp(-(M_PI / 4) * z);
      }
    } else if (A > 0) {
      const double z = std::pow(hi / A, k);
      if (z < 80) p = std::exp(-std::pow(lo / A, k)) - std::exp(-z);
    }
    result[i] = p * total;
    e = u;
  }
}

CRoseGraphSeries BuildRoseGraphSeries(const CQVRoseData& rose) {
  CRoseGraphSeries g;
  const int32_t n = std::clamp(rose.NoOfSectors, 0, CQVRoseData::kMaxSectors);
  if (n < 1 || rose.m_sectorStart.size() < size_t(n) || rose.m_sectorEnd.size() < size_t(n))
    return g;
  // 12 sectors need 157 points: sector s starts at 13(s - 1) + 1, so the last fills 144 to 156 and
  // point 0 is left for the closing copy.
  const size_t points = size_t(13) * size_t(n) + 1;
  g.angle.assign(points, 0.0);
  for (auto& l : g.level) l.assign(points, 0.0);
  // Each pair is a band's centre and width: {17.5, 5} covers 15 to 20 m/s.
  static constexpr double kBands[5][2] = {{2.5, 5}, {7.5, 5}, {12.5, 5}, {17.5, 5}, {40, 40}};
  for (int32_t s = 1; s <= n; ++s) {
    const double start = rose.m_sectorStart[size_t(s - 1)];
    const double step = (rose.m_sectorEnd[size_t(s - 1)] - start) / 10;
    double c[5];
    double sum = 0;
    for (int b = 0; b < 5; ++b) {
      sum += rose.GetSpeedBinFrequency(float(kBands[b][0]), float(kBands[b][1]), s - 1) / 8760.0;
      c[b] = sum;
    }
    size_t p = size_t(13) * size_t(s - 1) + 1;
    // An edge point repeats the first or last angle of the arc with level 4 at 0, which draws the
    // sector's straight side; levels 0 to 3 keep their values there.
    auto put = [&](double angle, bool edge) {
      g.angle[p] = angle;
      for (int b = 0; b < 4; ++b) g.level[size_t(b)][p] = c[b];
      g.level[4][p] = edge ? 0.0 : c[4];
      ++p;
    };
    put(start, true);
    for (int j = 0; j <= 10; ++j) put(start + j * step, false);
    put(start + 10 * step, true);
  }
  g.angle[0] = g.angle[points - 1];
  for (auto& l : g.level) l[0] = l[points - 1];
  return g;
}

std::vector<double> RoseBinCentres(const CQVRoseData& rose) {
  std::vector<double> x;
  if (rose.DistributionType != 3) {
    for (int i = 0; i < 50; ++i) x.push_back(i + 0.5);
    return x;
  }
  const int32_t n = std::clamp(rose.NoOfWindSpeeds, 0, CQVRoseData::kMaxWindSpeeds);
  if (rose.m_binSpeed.size() < size_t(n)) return x;
  const float* v = rose.m_binSpeed.data();
  x.resize(size_t(n));
  for (int32_t i = 0; i < n; ++i) {
    switch (rose.BinPosition) {
      case 2:  // lower bin limits
        // Limits 0, 1, 2 give 0.5, 1.5, 2.5: the last bin has no next limit and borrows the width
        // of the one before it.
        x[size_t(i)] = i + 1 < n ? (double(v[i]) + v[i + 1]) / 2
                       : n > 1   ? 1.5 * v[i] - 0.5 * v[i - 1]
                                 : double(v[i]);
        break;
      case 3:  // upper bin limits
        // Limits 1, 2, 3 give 0.5, 1.5, 2.5, as the first bin is taken to begin at 0.
        x[size_t(i)] = i == 0 ? 0.5 * v[0] : (double(v[i - 1]) + v[i]) / 2;
        break;
      default:  // bin centres
        x[size_t(i)] = v[i];
        break;
    }
  }
  return x;
}

CRoseFrequency ComputeRoseFrequency(CQVRoseData& rose, int32_t mode, int32_t sector,
                                    double maxSpeed) {
  CRoseFrequency f;
  const bool table = rose.DistributionType == 3;
  f.bins = table ? rose.NoOfWindSpeeds : 50;
  if (f.bins < 2) return f;
  rose.CalcSpeedDistribution();
  f.centre = RoseBinCentres(rose);
  // The sizes differ when the speed list is too short, or when NoOfWindSpeeds exceeds
  // kMaxWindSpeeds, because the centres are clamped and f.bins is not.
  if (static_cast<int32_t>(f.centre.size()) != f.bins) {
    f.centre.clear();
    return f;
  }
  // The count stops at the first centre above maxSpeed: 25 m/s with the 50 standard bins shows 25,
  // up to centre 24.5.
  const size_t bins = size_t(f.bins);
  while (f.shown < f.bins && f.centre[size_t(f.shown)] <= maxSpeed) ++f.shown;
  f.histogram.assign(bins, 0.0);
  f.curve.assign(bins, 0.0);
  const int32_t sectors = std::clamp(rose.NoOfSectors, 0, CQVRoseData::kMaxSectors);
  // A table too short for all sectors is not read; the total then comes from the hours in the year
  // and the histogram repeats the curve.
  const bool tableOk = table && rose.m_table.size() >= size_t(sectors) * bins;
  double total = 0, mean = 0, A = 0, k = 0;
  const std::string head = "      " + rose.m_header.Title + "      ";
  if (mode == 1) {
    const size_t s = size_t(std::clamp(sector, 1, std::max(sectors, 1)) - 1);
    if (s >= size_t(sectors) || rose.m_frequency.size() <= s) return f;
    if (tableOk) {
      // The sum of the table becomes the total, so the curve is scaled to the same hours as the
      // bars.
      for (size_t i = 0; i < bins; ++i)
        total += f.histogram[i] = rose.TableValue(int32_t(s), int32_t(i));
    } else {
      // The sector's frequency is a fraction of the year: 0.1 of 8760 hours gives 876.
      total = double(rose.HoursInYear) * rose.m_frequency[s];
    }
    mean = rose.m_meanSpeed[s];
    A = rose.m_weibullScale[s];
    k = rose.m_weibullShape[s];
    f.title1 = head + Fmt("\n      Sector %ld, from %.1f to %.1f degrees       ", long(s + 1),
                          double(rose.m_sectorStart[s]), double(rose.m_sectorEnd[s]));
  } else {
    if (tableOk) {
      for (size_t i = 0; i < bins; ++i) {
        for (int32_t s = 0; s < sectors; ++s) f.histogram[i] += rose.TableValue(s, int32_t(i));
        total += f.histogram[i];
      }
    } else {
      total = rose.HoursInYear;
    }
    mean = rose.m_fOverallMean;
    A = rose.m_fOverallScale;
    k = rose.m_fOverallShape;
    f.title1 = head;
  }
  f.title2 = Fmt("\n      Weibull Scale %.3lf, Shape %.3lf      ", A, k);
  DistributionBinHours(rose.DistributionType, f.bins, f.centre.data(), f.curve.data(), mean, A, k,
                       total);
  if (!tableOk) f.histogram = f.curve;
  return f;
}
