#pragma once
// The release-3 layout of an optimisation run is written under the wind-flow program's tag,
// which the run's own reader refuses; under the run's tag that reader takes it.
#include <string>

namespace qvfuzz {

inline std::string OptimRel3UnderOwnTag(std::string text) {
  const size_t eol = text.find("\r\n");
  if (eol != std::string::npos)
    text.replace(0, eol, "[QVOPTIMISATION]         Release=3.0 Format=3.1");
  return text;
}

}  // namespace qvfuzz
