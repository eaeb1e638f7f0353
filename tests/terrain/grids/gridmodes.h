#pragma once
// The open modes the grid tests use.
#include "terrain/grids/dafile.h"

#include <cstdint>

inline constexpr uint32_t kRead = CDAFile::modeRead | CDAFile::shareExclusive;
inline constexpr uint32_t kReadWrite = CDAFile::modeReadWrite | CDAFile::shareExclusive;
