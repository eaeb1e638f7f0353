#pragma once
// The checks of the run-data sheet's pages as functions of the page values, so that the
// pages call them and tests reach them without windows. Each returns an empty problem
// when the values pass, else the first failing check's message and the control id that
// gets the focus.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct CQvEchoPageProblem {
  std::string message;
  int control = 0;
  explicit operator bool() const { return !message.empty(); }
};

// The calculation page, with the region as shown: relative to the origins when relative
// is set (the differences are the same either way).
struct CQvEchoCalcValues {
  int32_t Resolution = 50, HeightResolution = 50;
  int32_t West = 0, South = 0, East = 8000, North = 8000;
  int32_t OriginWE = 4000, OriginSN = 4000;
  bool Relative = false;
};
CQvEchoPageProblem CheckCalcPage(const CQvEchoCalcValues& v);

// The combined ceiling bands. From ids are 3309 + band, To ids 3317 + band.
CQvEchoPageProblem CheckCeilingBands(const std::array<int32_t, 8>& from,
                                     const std::array<int32_t, 8>& to);

// The circles page's radii, ascending. Adds the typed text's value before the first
// larger one; a text already listed is ignored. Returns the message for a value below 1
// (or not a number), or for a list already holding 256 radii; the list is then unchanged.
std::string AddCircleRadius(std::vector<int32_t>* radii, const std::string& text);

// The circles page's fixed radius: mode 1 refuses a radius below 1 (control 3511); the
// other modes quietly make it 10000.
CQvEchoPageProblem CheckCircleRadius(int32_t limitMode, int32_t* fixedRadius);
