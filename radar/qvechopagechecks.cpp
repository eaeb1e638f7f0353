/*
 * Tests typed values in an order where later checks can rely on earlier ones, such as a divisor
 * known to be at least 1 before a remainder is taken. The page and band checks only read their
 * input, while the two circle functions may also change the caller's list or radius.
 */
#include "radar/qvechopagechecks.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

CQvEchoPageProblem CheckCalcPage(const CQvEchoCalcValues& v) {
  enum { idWest = 3102, idSouth = 3103, idHeightRes = 3109 };
  // Resolutions are at least 1 by the range checks; guard the division anyway.
  if (v.Resolution < 1 || v.HeightResolution < 1 || v.Resolution < v.HeightResolution)
    return {"Radar resolution must not be less than the height data resolution", idHeightRes};
  if (v.Resolution % v.HeightResolution != 0)
    return {"Radar resolution must be a multiple of the height data resolution", idHeightRes};
  // Summed in 64 bits so that two large values cannot overflow. With origin 4000, a relative west
  // of -4000 gives 0 and passes, while -4001 gives -1 and is refused.
  const int64_t absWest = int64_t{v.West} + (v.Relative ? v.OriginWE : 0);
  const int64_t absSouth = int64_t{v.South} + (v.Relative ? v.OriginSN : 0);
  if (absWest < 0) return {"Absolute location cannot be less than 0", idWest};
  if (v.West >= v.East) return {"East must be greater than West", idWest};
  if (absSouth < 0) return {"Absolute location cannot be less than 0", idSouth};
  if (v.South >= v.North) return {"North must be greater than South", idSouth};
  // At resolution 50 a width of 8000 leaves 0 and passes; 8020 leaves 20 and is refused.
  if ((int64_t{v.East} - v.West) % v.Resolution != 0)
    return {"Radar resolution must divide exactly into (east - west)", idWest};
  if ((int64_t{v.North} - v.South) % v.Resolution != 0)
    return {"Radar resolution must divide exactly into (north - south)", idSouth};
  return {};
}

CQvEchoPageProblem CheckCeilingBands(const std::array<int32_t, 8>& from,
                                     const std::array<int32_t, 8>& to) {
  const int fromId = 3309, toId = 3317;
  if (to[0] == 0) return {"At least the first ceiling heights must be set", toId};
  const char* increasing = "Ceiling heights must be increasing or set to 0.";
  for (int i = 0; i < 8; ++i) {
    if (to[i] < from[i]) return {"Ceiling To height cannot be less than From height", fromId + i};
    if (i > 0) {
      // From is compared only with the previous From, so bands may touch, as 0 to 60 and 60 to 80
      // do.
      if (from[i] != 0 && from[i] <= from[i - 1]) return {increasing, fromId + i};
      if (to[i] != 0 && to[i] <= to[i - 1]) return {increasing, toId + i};
    }
    // From heights 0, 60, 0, 100 are refused at band 2, control 3311.
    if (i > 0 && i < 7 && from[i] == 0 && from[i + 1] != 0)
      return {"Ceiling heights of 0 must only be used for the first height and at the end of the list.",
              fromId + i};
    if (i < 7 && to[i] == 0 && to[i + 1] != 0)
      return {"Ceiling heights of 0 must only be used at the end of the list.", toId + i};
  }
  return {};
}

std::string AddCircleRadius(std::vector<int32_t>* radii, const std::string& text) {
  // Only the first 30 characters are parsed, and text after the digits is ignored, so "250 m" adds
  // 250.
  const std::string t = text.substr(0, 30);
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(t.c_str(), &end, 10);
  if (end == t.c_str() || v < 1 || errno == ERANGE) return "Radius must be greater than 0";
  if (v > INT32_MAX) return "Radius must be greater than 0";
  const auto value = static_cast<int32_t>(v);
  // Tested before the size, so a radius already listed is accepted quietly even when the list is
  // full.
  if (std::find(radii->begin(), radii->end(), value) != radii->end()) return {};
  if (radii->size() >= 256) return "There can be at most 256 circles.";
  radii->insert(std::upper_bound(radii->begin(), radii->end(), value), value);
  return {};
}

CQvEchoPageProblem CheckCircleRadius(int32_t limitMode, int32_t* fixedRadius) {
  if (*fixedRadius >= 1) return {};
  if (limitMode == 1) return {"Display radius must be greater than zero", 3511};
  *fixedRadius = 10000;
  return {};
}
