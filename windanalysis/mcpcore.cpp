/*
 * Pairs site and met records by time key, fits one line of site speed against met speed per met
 * direction sector, and applies these lines to a historical series or frequency table to get
 * yearly hours per speed bin and sector. AnalyseConcurrent comes first: it puts site speeds into
 * met units, fills the matched arrays, bins them, fits, and then takes the statistics. Either
 * prediction uses the stored gradients and intercepts and ends in FinishPrediction. VeerCorrection
 * comes last, because it needs the sector layout of a prediction and the matched count of the
 * analysis, and it redistributes the finished table. The getters only copy out the state these
 * steps leave in the members.
 */
#include "windanalysis/mcpcore.h"

#include "windanalysis/directions.h"
#include "windanalysis/yorkfit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A series in time order: a stable sort by key keeps file order for equal keys, and sorted
// input comes through unchanged.
struct Series {
  std::vector<int32_t> key;
  // Both have the length of key. An input that was not given stays all zeros here, so readers can
  // index it without asking whether it exists.
  std::vector<float> speed, direction;
};

// Copies the inputs through an index order, so the caller's arrays stay as they were. No keys or a
// count of zero or less gives an empty series, which the join then matches with nothing.
Series Sorted(int32_t n, const int32_t* keys, const float* speeds, const float* directions) {
  Series s;
  if (n <= 0 || !keys) return s;
  std::vector<size_t> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), size_t{0});
  // Only the index list is sorted, so key, speed and direction of a record stay together when they
  // are copied below.
  if (!std::is_sorted(keys, keys + n))
    std::stable_sort(order.begin(), order.end(),
                     [keys](size_t a, size_t b) { return keys[a] < keys[b]; });
  s.key.resize(order.size());
  s.speed.assign(order.size(), 0.0f);
  s.direction.assign(order.size(), 0.0f);
  for (size_t i = 0; i < order.size(); ++i) {
    s.key[i] = keys[order[i]];
    if (speeds) s.speed[i] = speeds[order[i]];
    if (directions) s.direction[i] = directions[order[i]];
  }
  return s;
}

// The merge join of two key lists in time order; calls match(site index, met index) for
// each pair until it returns false.
template <typename Match>
void MergeJoin(int32_t siteCount, const int32_t* siteKeys, int32_t metCount, const int32_t* metKeys,
               Match match) {
  // Both inner loops stop at the last element instead of running past it, so the indexes are still
  // valid for the comparison that follows. The branches below then have to step off the end
  // themselves, or the outer loop would not finish.
  int32_t i = 0, j = 0;
  while (j < siteCount && i < metCount) {
    while (i < metCount - 1 && metKeys[i] < siteKeys[j]) ++i;
    while (j < siteCount - 1 && siteKeys[j] < metKeys[i]) ++j;
    if (metKeys[i] == siteKeys[j]) {
      // Both sides advance after a match, so equal keys pair one to one and not in all
      // combinations: site keys 5, 5, 6 against met keys 5, 6 give two pairs, and the second site
      // 5 is passed over.
      if (!match(j, i)) return;
      ++i;
      ++j;
    } else if (j == siteCount - 1) {
      // With both lists at their last element and the keys unequal, no pair can follow, so both
      // indexes leave their range.
      if (i == metCount - 1) ++j;
      ++i;
    } else if (i == metCount - 1) {
      ++j;
    }
  }
}

// A zero divisor gives 0, so empty inputs yield zero means and hours rather than infinities or
// values that are no number.
double Divide(double a, double b) { return b != 0.0 ? a / b : 0.0; }

}  // namespace

// Gradient 1 and intercept 0 mean that a met speed predicts itself. This is also the line a sector
// keeps when it has too few records to fit.
CMcpCore::CMcpCore() {
  FreeArrays();
  m_gradient.fill(1.0);
  m_intercept.fill(0.0);
}

// Drops the matched and binned data but leaves gradients and intercepts alone; AnalyseConcurrent
// resets those itself. BinSectors appends to the sector lists, so they must be emptied here before
// each analysis.
void CMcpCore::FreeArrays() {
  for (Sector& s : m_sector) s = Sector{};
  m_matchedKey.clear();
  m_matchedSite.clear();
  m_matchedMet.clear();
  m_matchedSiteDirection.clear();
  m_matchedMetDirection.clear();
  m_nMatched = 0;
  m_nLargestSector = 0;
  // No calendar year has this value, so the next SetYear fills the month table.
  m_nCachedYear = -1;
}

// The table is indexed by month number 1 to 12, with entry 0 unused. It is kept for the last year
// asked for, since neighbouring keys mostly share their year.
void CMcpCore::SetYear(int32_t year) {
  if (year == m_nCachedYear) return;
  m_nCachedYear = year;
  m_daysPerMonth.fill(31);
  m_daysPerMonth[0] = 0;
  for (int m : {4, 6, 9, 11}) m_daysPerMonth[static_cast<size_t>(m)] = 30;
  // Gregorian rule: 2000 and 2024 are leap years, 1900 and 2023 are not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  m_daysPerMonth[2] = leap ? 29 : 28;
}

// Keys are decimal digits YYYYMMDDHH with hours 0 to 23. Adding 1 is enough within a day; hour 23
// has to carry into day, month and year. So 2023022823 gives 2023030100, and 2023123123 gives
// 2024010100.
int32_t CMcpCore::NextHour(int32_t key) {
  const int32_t h = key % 100, d = key / 100 % 100, m = key / 10000 % 100, y = key / 1000000;
  if (h != 23) return key + 1;
  SetYear(y);
  // Keys without dates (record numbers) have no month: never the month's last day.
  const bool lastDay = m >= 1 && m <= 12 && d == m_daysPerMonth[static_cast<size_t>(m)];
  if (!lastDay) return key - h + 100;
  if (m == 12) return (y + 1) * 1000000 + 10000 + 100;
  return y * 1000000 + (m + 1) * 10000 + 100;
}

// With 16 sectors of 22.5 degrees starting at -11.25, direction 350 gives floor(16.05) = 16, which
// folds to sector 0, so north is one sector across the 360 degree seam. A count below 1 or a width
// that is not positive gives 0, so the result can always serve as an index.
int32_t CMcpCore::SectorOf(double direction, int32_t count, double start, double width) {
  if (count < 1 || !(width > 0.0)) return 0;
  // The sector index folded into 0..count - 1; a direction that is no number (the readers
  // never pass one) falls in the first sector.
  const double k = std::floor((direction - start) / width);
  const int32_t sector = static_cast<int32_t>(qvwind::FloorMod(k, 0.0, count));
  return sector >= count ? count - 1 : sector;
}

// True when record i has its direct predecessor and successor in time beside it. The caller must
// keep i away from both ends of the list.
bool CMcpCore::Consecutive(const std::vector<int32_t>& keys, size_t i) {
  return NextHour(keys[i - 1]) == keys[i] && NextHour(keys[i]) == keys[i + 1];
}

// Returns false, before changing anything, when the sector count or a unit index is out of range.
// Otherwise it replaces all earlier fits and matched data, and a veer correction made before no
// longer counts.
bool CMcpCore::AnalyseConcurrent(int32_t& siteCount, const int32_t* siteKeys, float* siteSpeeds,
                                 const float* siteDirections, int32_t& metCount,
                                 const int32_t* metKeys, const float* metSpeeds,
                                 const float* metDirections) {
  if (m_nSectors < 1 || m_nSectors > kMaxSectors || m_nSiteUnit < 0 || m_nSiteUnit > 4 ||
      m_nMetUnit < 0 || m_nMetUnit > 4)
    return false;
  FreeArrays();
  m_gradient.fill(1.0);
  m_intercept.fill(0.0);
  m_bVeerDone = false;
  // Factors divided by 3600 give metres per second, so this ratio turns site units into met units:
  // factor 3600 over factor 1000 is 3.6, and a site speed of 10 becomes 36.
  m_dUnitRatio = m_unitFactor[static_cast<size_t>(m_nSiteUnit)] /
                 m_unitFactor[static_cast<size_t>(m_nMetUnit)];
  // The caller's array is changed in place, so each analysis needs site speeds in their own unit;
  // passing the same array again would scale it twice. Fits, deviations and sector statistics from
  // here on are in met units.
  if (siteSpeeds)
    for (int32_t i = 0; i < siteCount; ++i)
      siteSpeeds[i] = static_cast<float>(siteSpeeds[i] * m_dUnitRatio);
  const int32_t n = m_nSectors;
  // Progress is 5 plus a share of 45, in n + 9 parts of which nine come before the fits. With 12
  // sectors the steps are 7, 17, 24 and, after the last fit, 47.
  Progress(45 / (n + 9) + 5);
  const Series site = Sorted(siteCount, siteKeys, siteSpeeds, siteDirections);
  const Series met = Sorted(metCount, metKeys, metSpeeds, metDirections);
  MatchRecords(static_cast<int32_t>(site.key.size()), site.key.data(), site.speed.data(),
               site.direction.data(), static_cast<int32_t>(met.key.size()), met.key.data(),
               met.speed.data(), met.direction.data());
  Progress(270 / (n + 9) + 5);
  double sumSite = 0, sumMet = 0;
  for (int32_t i = 0; i < m_nMatched; ++i) {
    sumSite += m_matchedSite[static_cast<size_t>(i)];
    sumMet += m_matchedMet[static_cast<size_t>(i)];
  }
  // Both means are divided by the ratio, so they are reported in site units although the matched
  // speeds are in met units.
  m_dMeanSite = m_nMatched > 0 ? sumSite / m_nMatched / m_dUnitRatio : 0.0;
  m_dMeanMet = m_nMatched > 0 ? sumMet / m_nMatched / m_dUnitRatio : 0.0;
  BinSectors();
  Progress(405 / (n + 9) + 5);
  // Any other method value keeps the gradient 1 and intercept 0 set above. The statistics must
  // follow the fit, because the standard error is measured from the fitted line.
  if (m_nMethod == 0)
    FitLeastSquares();
  else if (m_nMethod == 1)
    FitYork();
  SectorStatistics();
  return true;
}

// Expects both series in time order. The join runs twice, first to count the pairs and then to
// fill arrays of exactly that size.
void CMcpCore::MatchRecords(int32_t siteCount, const int32_t* siteKeys, const float* siteSpeeds,
                            const float* siteDirections, int32_t metCount, const int32_t* metKeys,
                            const float* metSpeeds, const float* metDirections) {
  size_t count = 0;
  MergeJoin(siteCount, siteKeys, metCount, metKeys, [&count](int32_t, int32_t) {
    ++count;
    return true;
  });
  m_matchedKey.assign(count, 0);
  m_matchedSite.assign(count, 0.0f);
  m_matchedMet.assign(count, 0.0f);
  m_matchedSiteDirection.assign(count, 0.0f);
  m_matchedMetDirection.assign(count, 0.0f);
  size_t k = 0;
  MergeJoin(siteCount, siteKeys, metCount, metKeys, [&](int32_t j, int32_t i) {
    if (k >= count) return false;
    m_matchedKey[k] = siteKeys[j];
    m_matchedSite[k] = siteSpeeds[j];
    m_matchedMet[k] = metSpeeds[i];
    // A side without directions borrows those of the other, so the sectors, which go by met
    // direction, still work when only the site has a vane.
    m_matchedSiteDirection[k] = m_nSiteHasDirection ? siteDirections[j] : metDirections[i];
    m_matchedMetDirection[k] = m_nMetHasDirection ? metDirections[i] : siteDirections[j];
    ++k;
    return true;
  });
  m_nMatched = static_cast<int32_t>(k);
}

void CMcpCore::BinSectors() {
  const int32_t n = m_nSectors;
  const size_t matched = static_cast<size_t>(m_nMatched);
  // The sector of each matched record is kept, since the deviation models below need it again
  // while walking the records in time order.
  std::vector<int32_t> sectorOf(matched);
  std::array<size_t, kMaxSectors> counts{};
  for (size_t i = 0; i < matched; ++i) {
    sectorOf[i] = SectorOf(m_matchedMetDirection[i], n, m_fStartDirection, m_fSectorWidth);
    ++counts[static_cast<size_t>(sectorOf[i])];
  }
  m_nLargestSector = 0;
  for (int32_t s = 0; s < n; ++s) {
    Sector& sec = m_sector[static_cast<size_t>(s)];
    const size_t c = counts[static_cast<size_t>(s)];
    sec.keys.reserve(c);
    sec.met.reserve(c);
    sec.site.reserve(c);
    sec.metDirection.reserve(c);
    sec.siteDirection.reserve(c);
    m_nLargestSector = std::max(m_nLargestSector, static_cast<int32_t>(c));
  }
  for (size_t i = 0; i < matched; ++i) {
    Sector& sec = m_sector[static_cast<size_t>(sectorOf[i])];
    sec.keys.push_back(m_matchedKey[i]);
    sec.met.push_back(m_matchedMet[i]);
    sec.site.push_back(m_matchedSite[i]);
    sec.metDirection.push_back(m_matchedMetDirection[i]);
    sec.siteDirection.push_back(m_matchedSiteDirection[i]);
  }

  // Deviation per sector, used by the York fit. Models 0, 1 and 3 walk the whole matched series
  // and credit the middle record's sector; models 2 and 4 walk each sector's own list, where
  // neighbours may lie far apart in time. Model 4 alone accepts such gaps.
  std::array<int32_t, kMaxSectors> samples{};
  std::array<double, kMaxSectors> sumMet{}, sumSite{};
  const int32_t model = m_nDeviationModel;
  // Squared distance of a value from the mean of itself and its two neighbours: 4, 7, 7 has mean 6
  // and gives 1.
  auto rolling = [](const std::vector<float>& v, size_t i) {
    const double mean = (static_cast<double>(v[i - 1]) + v[i] + v[i + 1]) / 3.0;
    return (mean - v[i]) * (mean - v[i]);
  };
  if (model == 0 || model == 1 || model == 3) {
    // Written as i + 1 < matched because matched - 1 would wrap round for an empty list.
    for (size_t i = 1; i + 1 < matched; ++i) {
      if (!Consecutive(m_matchedKey, i)) continue;
      const size_t s = static_cast<size_t>(sectorOf[i]);
      ++samples[s];
      if (model == 3) {
        sumMet[s] += rolling(m_matchedMet, i);
        sumSite[s] += rolling(m_matchedSite, i);
      } else {
        // Models 0 and 1 take the deviation as a fixed fraction of the speed, yet still count only
        // records with both neighbouring hours present.
        const double m = m_matchedMet[i] * m_fMetFraction, t = m_matchedSite[i] * m_fSiteFraction;
        sumMet[s] += m * m;
        sumSite[s] += t * t;
      }
    }
  } else if (model == 2 || model == 4) {
    for (int32_t s = 0; s < n; ++s) {
      const Sector& sec = m_sector[static_cast<size_t>(s)];
      for (size_t i = 1; i + 1 < sec.keys.size(); ++i) {
        if (model == 2 && !Consecutive(sec.keys, i)) continue;
        ++samples[static_cast<size_t>(s)];
        sumMet[static_cast<size_t>(s)] += rolling(sec.met, i);
        sumSite[static_cast<size_t>(s)] += rolling(sec.site, i);
      }
    }
  }
  for (size_t s = 0; s < kMaxSectors; ++s) {
    // The divisor is one less than the sample count, so a single sample cannot be used. Such
    // sectors, and unknown models, get 1.5 on both sides.
    if (samples[s] > 1) {
      m_metDeviation[s] = std::sqrt(sumMet[s] / (samples[s] - 1));
      m_siteDeviation[s] = std::sqrt(sumSite[s] / (samples[s] - 1));
    } else {
      m_metDeviation[s] = m_siteDeviation[s] = 1.5;
    }
  }
}

// Ordinary regression of site speed on met speed from running sums. Pairs (1,3), (2,5), (3,7) give
// d = 3 * 14 - 36 = 6, gradient (102 - 90) / 6 = 2 and intercept (210 - 204) / 6 = 1.
void CMcpCore::FitLeastSquares() {
  const int32_t n = m_nSectors;
  for (int32_t k = 0; k < n; ++k) {
    const size_t s = static_cast<size_t>(k);
    const Sector& sec = m_sector[s];
    m_gradient[s] = 1.0;
    m_intercept[s] = 0.0;
    const size_t count = sec.met.size();
    if (count >= 2) {
      double sx = 0, sy = 0, sxx = 0, sxy = 0;
      for (size_t i = 0; i < count; ++i) {
        const double x = sec.met[i], y = sec.site[i];
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
      }
      const double N = static_cast<double>(count);
      const double d = N * sxx - sx * sx;
      // Met speeds without spread: no line, as for too few records.
      if (std::fabs(d) > 1e-10) {
        m_gradient[s] = (N * sxy - sx * sy) / d;
        m_intercept[s] = (sxx * sy - sxy * sx) / d;
      }
    }
    Progress((405 + 45 * k) / (n + 9) + 5);
  }
}

// Allows for errors in both speeds, so it needs the deviations BinSectors has computed. Sectors
// with fewer than three pairs keep gradient 1 and intercept 0.
void CMcpCore::FitYork() {
  const int32_t n = m_nSectors;
  for (int32_t k = 0; k < n; ++k) {
    const size_t s = static_cast<size_t>(k);
    const Sector& sec = m_sector[s];
    m_gradient[s] = 1.0;
    m_intercept[s] = 0.0;
    const int32_t count = static_cast<int32_t>(sec.met.size());
    if (count >= 3)
      qvyork::FitYorkLine(count, sec.met.data(), sec.site.data(), m_nDeviationModel,
                          m_metDeviation[s], m_siteDeviation[s], m_fMetFraction, m_fSiteFraction,
                          &m_gradient[s], &m_intercept[s]);
    Progress((405 + 45 * k) / (n + 9) + 5);
  }
}

void CMcpCore::SectorStatistics() {
  // Runs over the full array size, so sectors beyond the current count are reset as well and keep
  // no values of an earlier analysis.
  for (size_t s = 0; s < kMaxSectors; ++s) {
    const Sector& sec = m_sector[s];
    const size_t count = sec.met.size();
    m_coefficient[s] = 1.0;
    m_standardError[s] = m_meanMet[s] = m_meanSite[s] = m_sxx[s] = m_syy[s] = m_sxy[s] = 0;
    if (count < 2) continue;
    double sx = 0, sy = 0;
    for (size_t i = 0; i < count; ++i) {
      sx += sec.met[i];
      sy += sec.site[i];
    }
    const double mx = sx / count, my = sy / count;
    double sxx = 0, syy = 0, sxy = 0, se = 0;
    for (size_t i = 0; i < count; ++i) {
      const double dx = sec.met[i] - mx, dy = sec.site[i] - my;
      sxx += dx * dx;
      syy += dy * dy;
      sxy += dx * dy;
      const double r = sec.site[i] - (m_gradient[s] * sec.met[i] + m_intercept[s]);
      se += r * r;
    }
    m_meanMet[s] = mx;
    m_meanSite[s] = my;
    m_sxx[s] = sxx;
    m_syy[s] = syy;
    m_sxy[s] = sxy;
    // Without spread in either speed the quotient would be 0 / 0, so the coefficient is set to 1,
    // as for a sector with fewer than two pairs.
    m_coefficient[s] = sxx < 1e-10 || syy < 1e-10 ? 1.0 : sxy / std::sqrt(sxx * syy);
    // Two parameters were fitted, hence count - 2; with just two pairs the error is given as 0.
    m_standardError[s] = count > 2 ? std::sqrt(se / static_cast<double>(count - 2)) : 0.0;
  }
}

// The three arrays must hold kMaxSectors entries, as all of them are written whatever the sector
// count is. The two means are in site units, unlike the sector means of GetSectorStatistics, which
// stay in met units.
void CMcpCore::GetResults(int32_t* matched, int32_t* sectors, int32_t* counts, double* gradients,
                          double* intercepts, double* meanSite, double* meanMet) const {
  *matched = m_nMatched;
  *sectors = m_nSectors;
  for (size_t s = 0; s < kMaxSectors; ++s) {
    counts[s] = static_cast<int32_t>(m_sector[s].met.size());
    gradients[s] = m_gradient[s];
    intercepts[s] = m_intercept[s];
  }
  *meanSite = m_dMeanSite;
  *meanMet = m_dMeanMet;
}

void CMcpCore::GetSectorStatistics(double* coefficient, double* error, double* meanMet,
                                   double* meanSite, double* sxx, double* syy, double* sxy) const {
  std::copy(m_coefficient.begin(), m_coefficient.end(), coefficient);
  std::copy(m_standardError.begin(), m_standardError.end(), error);
  std::copy(m_meanMet.begin(), m_meanMet.end(), meanMet);
  std::copy(m_meanSite.begin(), m_meanSite.end(), meanSite);
  std::copy(m_sxx.begin(), m_sxx.end(), sxx);
  std::copy(m_syy.begin(), m_syy.end(), syy);
  std::copy(m_sxy.begin(), m_sxy.end(), sxy);
}

// Scales counts or hours to a year: with 8760 hours in the year, a cell of 25 out of 1000 records
// becomes 219 hours. The denominator includes input that reached no cell, so the table may add up
// to less than the year. Both callers have checked the bin and sector counts.
void CMcpCore::FinishPrediction(const std::array<std::array<double, kMaxSectors>, kMaxBins>& cells,
                                double denominator, HourTable& table, double* meanLongTerm) {
  m_dPredictionSum = 0;
  double weighted = 0;
  for (auto& row : table) row.fill(0.0f);
  for (int32_t b = 0; b < m_nOutputBins; ++b)
    for (int32_t s = 0; s < m_nPredSectors; ++s) {
      const double c = cells[static_cast<size_t>(b)][static_cast<size_t>(s)];
      m_dPredictionSum += c;
      const double hours = Divide(c * m_nHoursInYear, denominator);
      table[static_cast<size_t>(b)][static_cast<size_t>(s)] = static_cast<float>(hours);
      // Bin limits are in metres per second, so each bin weighs in with its centre speed in that
      // unit.
      weighted += ((b + 0.5) * m_fVelInterval + m_fVelMinimum) * hours;
    }
  // Divided by the whole year, so hours that reached no bin count as speed 0. The mean handed to
  // the caller is then converted to site units.
  m_dLongTermMean = Divide(weighted, m_nHoursInYear);
  *meanLongTerm = m_dLongTermMean * 3600.0 / m_unitFactor[static_cast<size_t>(m_nSiteUnit)];
}

// Speeds must be in met units, the units of the fitted lines, and both arrays need count entries.
// The output takes over the sectors of the correlation, which VeerCorrection and GetDirectionTable
// then use.
bool CMcpCore::PredictFromTimeSeries(int32_t count, const float* speeds, const float* directions,
                                     HourTable& table, double* meanHistorical,
                                     double* meanPredicted, double* meanLongTerm) {
  if (m_nSectors < 1 || m_nSectors > kMaxSectors || m_nOutputBins < 0 || m_nOutputBins > kMaxBins ||
      m_nSiteUnit < 0 || m_nSiteUnit > 4 || m_nMetUnit < 0 || m_nMetUnit > 4)
    return false;
  m_nPredSectors = m_nSectors;
  m_fPredStart = m_fStartDirection;
  m_fPredWidth = m_fSectorWidth;
  m_nInputBins = kMaxBins;
  m_fInputStart = 0;
  m_fInputWidth = 1.0f;
  m_fCalmHours = 0;
  m_fNonCalmFraction = 1;
  const int32_t all = std::max(count, 0);
  m_fBinnedCount = static_cast<float>(all);

  std::array<std::array<double, kMaxSectors>, kMaxBins> counts{};
  const double toMs = m_unitFactor[static_cast<size_t>(m_nMetUnit)] / 3600.0;
  double historical = 0, predicted = 0;
  int32_t placed = 0;
  for (int32_t i = 0; i < all; ++i) {
    const int32_t s = SectorOf(directions[i], m_nSectors, m_fStartDirection, m_fSectorWidth);
    const double v = speeds[i];
    const double p =
        std::max(m_gradient[static_cast<size_t>(s)] * v + m_intercept[static_cast<size_t>(s)], 0.0);
    historical += v;
    // The first bin whose upper limit exceeds the speed takes the record: with interval 1 and
    // minimum 0, 3.4 m/s goes to bin 3. Speeds below the minimum therefore land in bin 0, and
    // speeds at or above the last limit are not placed.
    for (int32_t b = 0; b < m_nOutputBins; ++b)
      if (p * toMs < (b + 1) * static_cast<double>(m_fVelInterval) + m_fVelMinimum) {
        counts[static_cast<size_t>(b)][static_cast<size_t>(s)] += 1;
        predicted += p;
        ++placed;
        break;
      }
  }
  // Records left unplaced are carried in m_fCalmHours. The historical mean covers all records, the
  // predicted mean only the placed ones.
  m_fBinnedCount = static_cast<float>(placed);
  m_fCalmHours = static_cast<float>(all - placed);
  m_fNonCalmFraction = all > 0 ? static_cast<float>(placed) / all : 0.0f;
  // No record, or none placed: means 0 rather than 0 / 0.
  *meanHistorical = Divide(historical, all * m_dUnitRatio);
  *meanPredicted = Divide(predicted, placed * m_dUnitRatio);
  FinishPrediction(counts, static_cast<double>(all), table, meanLongTerm);
  m_dInputTotal = placed;
  return true;
}

// The input's sector and bin layout and its calm hours must be set in the members beforehand.
// Input speeds are in met units, and the output keeps the input's sectors, which may differ from
// those of the correlation.
bool CMcpCore::PredictFromTable(const HourTable& input, HourTable& table, double* meanHistorical,
                                double* meanPredicted, double* meanLongTerm) {
  if (m_nPredSectors < 0 || m_nPredSectors > kMaxSectors || m_nInputBins < 0 ||
      m_nInputBins > kMaxBins || m_nOutputBins < 0 || m_nOutputBins > kMaxBins || m_nSectors < 1 ||
      m_nSectors > kMaxSectors || m_nSiteUnit < 0 || m_nSiteUnit > 4 || m_nMetUnit < 0 ||
      m_nMetUnit > 4)
    return false;
  const size_t inSectors = static_cast<size_t>(m_nPredSectors);
  const size_t inBins = static_cast<size_t>(m_nInputBins);
  double total = 0;
  for (size_t b = 0; b < inBins; ++b)
    for (size_t s = 0; s < inSectors; ++s) total += input[b][s];
  m_fNonCalmFraction = static_cast<float>(Divide(total, total + m_fCalmHours));

  std::vector<size_t> correlation(inSectors);
  double historical = 0, predicted = 0;
  for (size_t s = 0; s < inSectors; ++s) {
    const double centre = m_fPredStart + (s + 0.5) * m_fPredWidth;
    correlation[s] =
        static_cast<size_t>(SectorOf(centre, m_nSectors, m_fStartDirection, m_fSectorWidth));
    const double g = m_gradient[correlation[s]], a = m_intercept[correlation[s]];
    for (size_t b = 0; b < inBins; ++b) {
      const double v = m_fInputStart + (b + 0.5) * m_fInputWidth;
      historical += input[b][s] * v;
      predicted += input[b][s] * std::max(g * v + a, 0.0);
    }
  }
  // Calm hours add nothing to the speed sums but count in the divisor, which lowers both means.
  const double all = m_fCalmHours + total;
  *meanHistorical = Divide(historical, all * m_dUnitRatio);
  *meanPredicted = Divide(predicted, all * m_dUnitRatio);

  // Output limits are turned from metres per second into met units, so they can be compared with
  // the predicted edges below.
  std::vector<double> outEdge(static_cast<size_t>(m_nOutputBins) + 1);
  for (size_t i = 0; i < outEdge.size(); ++i)
    outEdge[i] = (m_fVelMinimum + i * static_cast<double>(m_fVelInterval)) * 3600.0 /
                 m_unitFactor[static_cast<size_t>(m_nMetUnit)];
  std::array<std::array<double, kMaxSectors>, kMaxBins> cells{};
  std::vector<double> edge(inBins + 1);
  for (size_t s = 0; s < inSectors; ++s) {
    const double g = m_gradient[correlation[s]], a = m_intercept[correlation[s]];
    for (size_t e = 0; e <= inBins; ++e)
      edge[e] = (m_fInputStart + e * static_cast<double>(m_fInputWidth)) * g + a;
    // Each input bin's hours spread evenly over its predicted interval, shared by overlap.
    for (size_t o = 0; o + 1 < outEdge.size(); ++o) {
      const double lo = outEdge[o], hi = outEdge[o + 1];
      // An input bin from 4 to 5 with 60 hours and gradient 1.2 is predicted to span 4.8 to 6.0;
      // with output limits at 4, 5 and 6, the lower bin gets 0.2 / 1.2 * 60 = 10 hours and the
      // upper 50. Hours outside the output limits are dropped.
      double c = edge[0], sum = 0;
      for (size_t j = 0; j < inBins && c < hi; ++j) {
        const double b = edge[j + 1];
        // The test b > c also keeps a bin of no width, as from gradient 0, out of the division.
        if (b > c && b > lo) sum += (std::min(b, hi) - std::max(c, lo)) * input[j][s] / (b - c);
        c = b;
      }
      cells[o][s] = sum;
    }
  }
  FinishPrediction(cells, total + m_fCalmHours, table, meanLongTerm);
  m_dInputTotal = total;
  return true;
}

// Call it once per predicted table, since a second call would move the hours again. It joins the
// direction series anew and overwrites the matched keys and directions with each side's own
// values.
void CMcpCore::VeerCorrection(int32_t siteCount, const int32_t* siteKeys,
                              const float* siteDirections, int32_t metCount, const int32_t* metKeys,
                              const float* metDirections, HourTable& table) {
  const int32_t n = std::clamp(m_nPredSectors, 0, kMaxSectors);
  const Series site = Sorted(siteCount, siteKeys, nullptr, siteDirections);
  const Series met = Sorted(metCount, metKeys, nullptr, metDirections);
  for (auto& row : m_veer) row.fill(0.0f);
  // The matched count of the analysis is the upper limit here, so the join stops once that many
  // pairs are filled and m_nMatched can shrink but not grow.
  const size_t room = static_cast<size_t>(m_nMatched);
  m_matchedKey.resize(room);
  m_matchedSiteDirection.resize(room);
  m_matchedMetDirection.resize(room);
  size_t k = 0;
  MergeJoin(static_cast<int32_t>(site.key.size()), site.key.data(),
            static_cast<int32_t>(met.key.size()), met.key.data(), [&](int32_t j, int32_t i) {
              if (k >= room) return false;
              m_matchedKey[k] = site.key[static_cast<size_t>(j)];
              m_matchedSiteDirection[k] = site.direction[static_cast<size_t>(j)];
              m_matchedMetDirection[k] = met.direction[static_cast<size_t>(i)];
              const int32_t f = SectorOf(m_matchedSiteDirection[k], n, m_fPredStart, m_fPredWidth);
              const int32_t h = SectorOf(m_matchedMetDirection[k], n, m_fPredStart, m_fPredWidth);
              // Rows are site sectors and columns met sectors, both in the layout of the last
              // prediction.
              m_veer[static_cast<size_t>(f)][static_cast<size_t>(h)] += 1.0f;
              ++k;
              return true;
            });
  m_nMatched = static_cast<int32_t>(k);
  // Each met sector's column becomes shares; a sector no pair fell in keeps its hours.
  for (size_t h = 0; h < static_cast<size_t>(n); ++h) {
    double sum = 0;
    for (size_t f = 0; f < static_cast<size_t>(n); ++f) sum += m_veer[f][h];
    if (sum > 0)
      for (size_t f = 0; f < static_cast<size_t>(n); ++f)
        m_veer[f][h] = static_cast<float>(m_veer[f][h] / sum);
    else
      m_veer[h][h] = 1.0f;
  }
  // Hours stay in their speed bin and change only sector. If 7 of 10 pairs in met sector 2 have
  // site sector 2 and 3 have sector 3, then 100 hours become 70 and 30. The shares of a column add
  // up to 1, so each bin keeps its total apart from rounding. A separate table is needed because
  // every result reads the unmoved hours.
  HourTable moved{};
  for (size_t b = 0; b < kMaxBins; ++b)
    for (size_t f = 0; f < static_cast<size_t>(n); ++f) {
      double sum = 0;
      for (size_t h = 0; h < static_cast<size_t>(n); ++h) sum += table[b][h] * m_veer[f][h];
      moved[b][f] = static_cast<float>(sum);
    }
  table = moved;
  m_bVeerDone = true;
}

void CMcpCore::GetDirectionTable(DirectionTable& out) const {
  for (auto& row : out) row.fill(0.0f);
  const size_t n = static_cast<size_t>(std::clamp(m_nPredSectors, 0, kMaxSectors));
  // Transposed against m_veer: the first index is the met sector, the second the site sector.
  // Before a veer correction each sector maps wholly to itself.
  for (size_t h = 0; h < n; ++h)
    for (size_t f = 0; f < n; ++f) out[h][f] = m_bVeerDone ? m_veer[f][h] : (f == h ? 1.0f : 0.0f);
}

// Pairs are stored in met units; scale divides by the unit ratio to give site units, so with ratio
// 3.6 a stored 36 comes out as 10. A sector outside the array gives two empty lists and 0.
int32_t CMcpCore::GetSectorPairs(int32_t sector, std::vector<float>& site, std::vector<float>& met,
                                 bool scale) const {
  site.clear();
  met.clear();
  if (sector < 0 || sector >= kMaxSectors) return 0;
  const Sector& sec = m_sector[static_cast<size_t>(sector)];
  site = sec.site;
  met = sec.met;
  if (scale)
    for (size_t i = 0; i < site.size(); ++i) {
      site[i] = static_cast<float>(site[i] / m_dUnitRatio);
      met[i] = static_cast<float>(met[i] / m_dUnitRatio);
    }
  return static_cast<int32_t>(site.size());
}

// Gives the directions of the last join. After the analysis a side without directions shows the
// other's; after VeerCorrection each list holds what was passed for that side.
void CMcpCore::GetMatchedDirections(std::vector<float>& site, std::vector<float>& met) const {
  site.assign(m_matchedSiteDirection.begin(), m_matchedSiteDirection.begin() + m_nMatched);
  met.assign(m_matchedMetDirection.begin(), m_matchedMetDirection.begin() + m_nMatched);
}
