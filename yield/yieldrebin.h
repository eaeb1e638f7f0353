#pragma once
// Re-binning of a frequency distribution: amounts held at positions (mean speeds or
// turbulences of their bins) redistributed onto bins of given centres, through the
// cumulative amounts between the edges that the positions and a bin width give. Shared
// by the turbulence and wind distribution listings.
#include <cstddef>
#include <vector>

// Edges E (n + 1) and cumulative amounts C (n + 1) of n positions x with amounts w, summed
// in double so that a small bin keeps its digits beside a year's total of hours. Empty
// positions (not above 2^-23) between the first and last occupied ones take interpolated
// values; false when every position is empty.
bool YieldCumulativeEdges(const std::vector<float>& x, const std::vector<float>& w, float width,
                          std::vector<float>& edges, std::vector<double>& cumulative);
// The amounts on the m target bins of the centres; the first bin takes everything below
// its upper edge and the last everything above its lower edge. All 0 when every position
// is empty.
std::vector<float> YieldRebin(const std::vector<float>& x, const std::vector<float>& w,
                              const std::vector<float>& centres, float width);
