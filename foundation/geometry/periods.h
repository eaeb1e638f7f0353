#pragma once
// Angles and times brought into one turn or one day. The steps of one period that do it
// ("while (a >= 360) a -= 360;") take as many turns as the value is periods away, and never
// end for a value beyond the steps' precision (an angle of 1e308, an infinite time).
#include <cstdint>

namespace qvgeo {

// Values this many periods from the centre or nearer are left to the caller's steps.
constexpr double kNearPeriods = 1024;

// Before steps of one period: a value more than kNearPeriods periods from the centre is
// brought within one period of it by the exact remainder, so that the steps end at once; a
// nearer value is returned as it is, so that the steps give what they always gave, bit for
// bit. Without a finite value, centre and period (not 0) the result is no number, which
// every such step leaves at once. When asked,
// the number of periods taken off (added: negative) is added to *periods, saturating.
double NearPeriod(double value, double centre, double period, int32_t* periods = nullptr);

// Whole numbers stepped by a whole period into low..high ("while (x < low) x += period;
// while (x > high) x -= period;"), computed at once; the result saturates at 32 bits.
int32_t StepInto(int64_t value, int64_t low, int64_t high, int64_t period);

}  // namespace qvgeo
