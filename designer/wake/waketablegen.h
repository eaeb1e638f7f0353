#pragma once
// The wake table wake.dat: centre-line deficits of the eddy-viscosity wake (eddyviscosity.h)
// by ambient turbulence, thrust coefficient and distance, as the axisymmetric wake model reads
// them. 26,800 bytes: a zero-padded ASCII description in the first 1,600 bytes, then 63 blocks
// of 100 little-endian floats, block 7 k + c for turbulence 0.05 k (k 0 to 8) and thrust
// coefficient 0.2 c (c 0 to 6), entry i for i + 1 rotor diameters (i 0 to 99).
#include "designer/wake/eddyviscosity.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qvwake {

inline constexpr int kWakeTableTurbulences = 9;
inline constexpr int kWakeTableThrusts = 7;
inline constexpr int kWakeTableDistances = 100;
inline constexpr size_t kWakeTableEntries =
    size_t(kWakeTableTurbulences) * kWakeTableThrusts * kWakeTableDistances;
inline constexpr size_t kWakeTableHeaderBytes = 1600;
inline constexpr size_t kWakeTableFileBytes = kWakeTableHeaderBytes + 4 * kWakeTableEntries;
inline constexpr char kWakeTableGeneratorVersion[] = "1.0";

// The axes: turbulence k / 20 and thrust coefficient c / 5.
inline double WakeTableTurbulence(int k) { return k / 20.0; }
inline double WakeTableThrust(int c) { return c / 5.0; }
// Position of entry (k, c, i) among the table's floats.
inline size_t WakeTableIndex(int k, int c, int i) {
  return (size_t(k) * kWakeTableThrusts + size_t(c)) * kWakeTableDistances + size_t(i);
}

// Called with each row's turbulence and thrust index and its wake at 2, 3, ..., 100 D, from
// the worker that solves the row (rows run at once on several threads).
using WakeRowObserver = std::function<void(int k, int c, const EddyViscosityWake&)>;

// The 6,300 entries in file order. The rows are solved on up to `threads` cores (0: all);
// every thread count gives the same values.
std::vector<float> BuildWakeTable(unsigned threads = 0, const WakeSolverSteps& steps = {},
                                  const WakeRowObserver& observer = {});

// The description that opens the file: model, constants, axes, steps, generator version,
// CR LF lines of ASCII (shorter than the 1,600 bytes it is padded to).
std::string WakeTableDescription(const WakeSolverSteps& steps = {});

// The whole file: description padded with zero bytes, then the entries as little-endian
// floats. Empty when the table does not hold kWakeTableEntries values.
std::string WakeTableFile(const std::vector<float>& table, const WakeSolverSteps& steps = {});

// Builds the table and writes it to path through a temporary file renamed into place.
// False with a reason in *error (naming the path and the file error 10000 + cause) when the
// file cannot be written; the old file stays. The target is checked before the seconds of
// solving.
bool WriteWakeTable(const std::string& path, unsigned threads = 0, std::string* error = nullptr);

}  // namespace qvwake
