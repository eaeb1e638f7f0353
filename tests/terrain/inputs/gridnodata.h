#pragma once
#include <cstdint>

namespace qvtest {
// The value the readers' callers pass for nodes without data.
inline constexpr int32_t kGridNoData = -999;
}  // namespace qvtest
