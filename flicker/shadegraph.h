#pragma once
// The shadow graph of the flicker results: for the chosen windows and turbines, each run of
// consecutive days with shadow drawn as the outline of the band between the shadow's start
// and end hour, against the day of the year, with the sunrise and sunset curves. Each series
// takes two data columns, x then y; a value that is not a number is a null point.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CQVShadowCalc;
struct QVGraphTitles;

struct ShadeGraphChoice {
  int32_t house = 0, window = 0, turbine = 0;  // 0 all, else the 1-based position
  bool realWorld = false;                      // each event shortened to its real-world share
  bool sunriseSunset = true;
};

// Start and end hour per day (0 to 366) of one window and turbine (0-based), 0 where the
// day has no event; a later event of a day replaces an earlier one.
void GetWindowEventBars(const CQVShadowCalc& calc, int32_t window, int32_t turbine, bool realWorld,
                        std::array<double, 367>& start, std::array<double, 367>& end);

// The calculation's windows (0-based) that the choice draws.
std::vector<int32_t> ShadeGraphWindows(const CQVShadowCalc& calc, const ShadeGraphChoice& choice);

// A value scale of the graph: fixed, from lo to hi in major divisions.
struct ShadeScale {
  double lo = 0, hi = 1;
  int32_t divisions = 6;
};
inline constexpr ShadeScale kShadeDayScale{0, 366.0, 6}, kShadeHourScale{0, 24.0, 6};
// The day axis of a calculation year of the given days: to its own last day, in divisions
// of whole days (6 of 61 for 366 days, 5 of 73 for 365).
ShadeScale ShadeDayScale(int32_t days);

struct ShadeGraphData {
  int32_t series = 0, rows = 0;
  // 2 × series columns of rows values each; an empty graph has 2 columns of 2 null points.
  std::vector<std::vector<double>> columns;
};
ShadeGraphData MakeShadeGraph(const CQVShadowCalc& calc, const ShadeGraphChoice& choice);

// "%h", "%w", "%t" by the choice's houses, windows and turbines; the two characters "\n" a
// line break and "\t" blanks to the next stop of four.
std::string ExpandShadeTitleCodes(const std::string& text, const CQVShadowCalc& calc,
                                  const ShadeGraphChoice& choice);
// The chart's title: the main title (the run's own without a custom one) and the shown
// sub-titles, each between six blanks, codes expanded.
std::string BuildShadeMainTitle(const QVGraphTitles& titles, const std::string& runTitle,
                                const CQVShadowCalc& calc, const ShadeGraphChoice& choice);
// The axis titles, the custom ones when switched on, codes expanded.
std::string ShadeAxisTitle(const QVGraphTitles& titles, bool yAxis, const CQVShadowCalc& calc,
                           const ShadeGraphChoice& choice);

// Stepping the graph's house (1-based) and window (0 all) through the houses' window counts:
// next, previous, first and last, and whether a step forward (next, last) or back
// (previous, first) is offered. Without a house nothing moves.
enum class ShadeWindowStep { Next, Previous, First, Last };
void StepShadeWindow(const std::vector<int32_t>& windowCounts, ShadeWindowStep step, int32_t& house,
                     int32_t& window);
bool CanStepShadeWindow(const std::vector<int32_t>& windowCounts, bool forward, int32_t house, int32_t window);
