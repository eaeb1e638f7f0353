#pragma once
// The number forms the photomontage's keyed text files write: whole numbers and reals with
// two decimals, as the run and viewpoint files of the other releases hold them.
#include "datadocs/keyio.h"

#include <cstdint>
#include <string>

namespace qvpm {

inline std::string Ld(int32_t v) { return qvdd::Fmt("%ld", static_cast<long>(v)); }
inline std::string F2(double v) { return qvdd::Fmt("%.2f", v); }

}  // namespace qvpm
