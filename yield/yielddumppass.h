#pragma once
// One pass over a run's dump in file order, for the listings that read it back: the dump
// the calculation last used is opened and checked as the calculation checks it (record
// length, count, file length), and each direction step is handed over whole, six records
// of one float per speed bin for every turbine (hours, net, topographic, base, speed,
// turbulence), an older dump's step hours copied into every turbine's first record.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CQVYieldCalc;

// step from 1; records turbine-major, 6 x bins floats per turbine. False from the callback
// ends the pass (and fails it). Messages: the open failure with its place, a mismatch.
bool ReadYieldDumpSteps(const CQVYieldCalc& calc, const std::string& place,
                        const std::function<bool(int32_t step, const std::vector<float>& records)>& step);
