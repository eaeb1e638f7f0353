/*
 * Turns rotor speeds and flash cycles into whole hundredths of a second and searches for one
 * length that suits them together. ComputeAnimationCycle gathers the periods through RotorPeriod
 * and hands them to FindCommonCycle; when fewer than two turbines are given or only one period is
 * left, a single period decides instead. Either way Frames turns the seconds into a frame count.
 * Nothing is kept between calls.
 */
#include "photomontage/lights/animationcycle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int64_t kLongestPeriod = std::numeric_limits<int32_t>::max();

// Rounds a part frame up unless it is about a hundredth or less: 25 frames a second for 1.01 s is
// 25.25, plus 0.99 is 26.24, so 26. The negated test also catches NaN, which must not reach the
// cast.
int64_t Frames(int32_t framesPerSecond, double cycle) {
  const double f = std::floor(framesPerSecond * cycle + 0.99);
  if (!(f < 9.0e18)) return std::numeric_limits<int64_t>::max();
  return f < 0 ? 0 : static_cast<int64_t>(f);
}

}  // namespace

int64_t RotorPeriod(double rpm, double rpmIncrease, int32_t blades) {
  // Blade passages a minute: 15 rpm with 3 blades and no increase is 45, and 60 / 45 s rounds to
  // 133 hundredths. An increase of -100 per cent brings this to 0 and the turbine counts as
  // standing.
  const double turns = rpm * (rpmIncrease / 100.0 + 1.0) * blades;
  if (!(rpm * blades > 0.0) || !(turns > 0.0)) return 0;
  const double p = std::floor(60.0 / turns * 100.0 + 0.5);
  // A crawl slower than the longest period a light may have is held there, so the
  // search's products stay within 64 bits.
  if (!(p < static_cast<double>(kLongestPeriod))) return kLongestPeriod;
  return static_cast<int64_t>(p);
}

CCommonCycle FindCommonCycle(std::vector<int64_t> periods, std::vector<int32_t> kinds,
                             const int32_t tolerances[2]) {
  CCommonCycle result;
  const size_t k = std::min(periods.size(), kinds.size());
  periods.resize(k);
  kinds.resize(k);
  if (k == 0) return result;
  for (auto& p : periods) p = std::clamp<int64_t>(p, 0, kLongestPeriod);
  auto tolerance = [&](int32_t kind) {
    return static_cast<int64_t>(std::clamp(tolerances[kind == kCycleLight ? 1 : 0], 0, 100));
  };

  // Descending, the kinds moved along.
  bool swapped = true;
  for (size_t pass = 0; swapped && pass < k; ++pass) {
    swapped = false;
    for (size_t i = 0; i + 1 < k - pass; ++i) {
      if (periods[i] < periods[i + 1]) {
        std::swap(periods[i], periods[i + 1]);
        std::swap(kinds[i], kinds[i + 1]);
        swapped = true;
      }
    }
  }
  // The longest period is the base of the search. Zeros are left out of the rest, so the divisions
  // by p[i] below never divide by zero.
  std::vector<int64_t> p{periods[0]};
  std::vector<int32_t> kd{kinds[0]};
  for (size_t i = 1; i < k; ++i) {
    if (periods[i] > 0 && (periods[i] != p.back() || kinds[i] != kd.back())) {
      p.push_back(periods[i]);
      kd.push_back(kinds[i]);
    }
  }
  const size_t q = p.size();
  if (q == 1) return result;

  int64_t limit = 1;
  for (size_t i = 1; i < q; ++i) {
    // Dividing the cap tests the product before it is formed, so it cannot overflow.
    if (limit > kMaxCycleTries / p[i]) {
      limit = kMaxCycleTries;
      break;
    }
    limit *= p[i];
  }
  limit = std::min(limit, kMaxCycleTries);

  int64_t lo = 0, hi = 0;
  for (int64_t j = 1; j <= limit; ++j) {
    result.tries = j;
    const int64_t t = p[0] * j;
    const int64_t d = tolerance(kd[0]) * t / 100;
    lo = t - d;
    hi = t + d;
    bool fits = true;
    for (size_t i = 1; i < q && fits; ++i) {
      // Takes the largest multiple not above hi; if its tolerance band misses the window, the next
      // multiple may still reach down into it. Each fit narrows the window for the periods that
      // follow. Without tolerance, 400 and 300 miss at 400 and 800 and meet at 1200.
      int64_t s = hi / p[i] * p[i];
      int64_t di = tolerance(kd[i]) * s / 100;
      if (s - di > hi || s + di < lo) {
        s += p[i];
        di = tolerance(kd[i]) * s / 100;
        if (s - di > hi || s + di < lo) {
          fits = false;
          break;
        }
      }
      lo = std::max(lo, s - di);
      hi = std::min(hi, s + di);
    }
    if (fits) break;
  }
  result.found = true;
  result.lower = lo;
  result.upper = hi;
  // The middle of the window, in seconds: 1200 and 1200 give 12.0.
  result.cycle = static_cast<double>(lo + hi) / 200.0;
  return result;
}

CAnimationCycle ComputeAnimationCycle(int32_t framesPerSecond, double rpmIncrease,
                                      int32_t rpmTolerance, int32_t lightTolerance,
                                      const std::vector<float>& speeds,
                                      const std::vector<int32_t>& blades,
                                      const std::vector<int32_t>& lightCycles) {
  CAnimationCycle out;
  const size_t n = std::min(speeds.size(), blades.size());
  std::vector<int64_t> periods;
  std::vector<int32_t> kinds;
  size_t firstTurning = n;
  for (size_t i = 0; i < n; ++i) {
    const int64_t period = RotorPeriod(speeds[i], rpmIncrease, blades[i]);
    if (period <= 0) continue;
    if (firstTurning == n) firstTurning = i;
    periods.push_back(period);
    kinds.push_back(kCycleRotor);
  }
  int32_t longestLight = 0;
  for (int32_t c : lightCycles) {
    longestLight = std::max(longestLight, c);
    periods.push_back(c);
    kinds.push_back(kCycleLight);
  }
  if (firstTurning == n && longestLight <= 0) return out;

  // n counts standing turbines too, so one turning and one standing turbine still take this way.
  if (n >= 2) {
    const int32_t tolerances[2] = {rpmTolerance, lightTolerance};
    out.common = FindCommonCycle(periods, kinds, tolerances);
    if (out.common.found) {
      out.outcome = CAnimationCycle::kCommon;
      out.cycle = out.common.cycle;
      out.frames = Frames(framesPerSecond, out.cycle);
      return out;
    }
  }
  out.outcome = CAnimationCycle::kSingle;
  if (firstTurning < n) {
    // Worked from the speed itself, not the rounded period: 45 passages a minute give 1.3333 s,
    // not 1.33. RotorPeriod accepted this turbine, so the divisor is above 0.
    out.cycle = 60.0 / ((rpmIncrease / 100.0 + 1.0) * speeds[firstTurning] * blades[firstTurning]);
  } else {
    out.cycle = longestLight / 100.0;
  }
  out.frames = Frames(framesPerSecond, out.cycle);
  return out;
}
