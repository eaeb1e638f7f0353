#pragma once
// How long an animation must last to loop without a visible jump: a common multiple of
// the turbines' blade-passage periods and the aviation lights' flash cycles, within the
// user's tolerances (per cent, by kind of period).
#include <cstdint>
#include <vector>

enum : int32_t { kCycleRotor = 0, kCycleLight = 1 };

struct CCommonCycle {
  bool found = false;  // false when one period (or none) is left: no common cycle needed
  double cycle = 0.0;  // seconds
  int64_t lower = 0, upper = 0;  // final window, hundredths of a second
  int64_t tries = 0;   // multipliers tried
};

// The search stops after this many multipliers and keeps the last window.
constexpr int64_t kMaxCycleTries = 1000000;

// Periods in hundredths of a second with their kinds (kCycleRotor or kCycleLight) and the
// tolerance of each kind. Sorts and compacts the periods, then looks for the first
// multiple of the longest that every other period fits within the tolerances. All
// arithmetic is 64-bit integer.
CCommonCycle FindCommonCycle(std::vector<int64_t> periods, std::vector<int32_t> kinds,
                             const int32_t tolerances[2]);

// The blade-passage period of a turbine in hundredths of a second; 0 for a turbine that
// does not turn (speed x blades not above 0).
int64_t RotorPeriod(double rpm, double rpmIncrease, int32_t blades);

// What OK of the animation dialog works out from the turbines and lights.
struct CAnimationCycle {
  enum Outcome { kNothingMoves, kSingle, kCommon } outcome = kNothingMoves;
  double cycle = 0.0;  // seconds
  int64_t frames = 0;
  CCommonCycle common;
};
// With two or more turbines the common cycle; otherwise (or when one period is left) the
// first turning turbine's blade passage, or with none turning the longest light cycle.
// kNothingMoves when nothing turns or flashes.
CAnimationCycle ComputeAnimationCycle(int32_t framesPerSecond, double rpmIncrease,
                                      int32_t rpmTolerance, int32_t lightTolerance,
                                      const std::vector<float>& speeds,
                                      const std::vector<int32_t>& blades,
                                      const std::vector<int32_t>& lightCycles);
