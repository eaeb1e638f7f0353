#pragma once
// The checks of the optimisation run-data sheet's own pages as functions of the page
// values, so that the pages call them and tests reach them without windows. A check
// returns an empty problem when the values pass, else its message and the control that
// gets the focus.
#include "optimisation/yieldpages/qvyieldpagechecks.h"

#include <cstdint>
#include <string>
#include <vector>

// The Control page: with a starting movement above 0 the step must reduce it, and enough
// restarts must remain after the randomised ones.
CQvYieldPageProblem CheckOptimRestarts(int32_t randomStart, int32_t randomStep,
                                       int32_t noOfStarts);

// The Turbines page: a circular shape makes the minor axis the major one and the direction
// 0 (whatever the hidden fields held) before the axes are checked.
struct CQvPlaceAxesValues {
  int32_t Shape = 0;  // 0 circular, 1 elliptical, 2 rectangular
  float MinorAxis = 2.0f, MajorAxis = 2.0f, MajorDirection = 0.0f, Margin = 0.2f;
};
CQvYieldPageProblem CheckOptimAxes(CQvPlaceAxesValues* v);

// The General page's turbine entry: the typed text (its first seven characters) read as a
// number. Returns the 1-based position when it lies within the layout's turbines, else 0.
int32_t FixedTurbineNumber(const std::string& text, int32_t turbinesInLayout);
// The identifier shown beside the entry: the turbine at that position, empty outside.
std::string FixedTurbineIdent(const std::string& text, const std::vector<int32_t>& layoutIds);
// "Add": appends the entry's number unless the list holds that number already (so "2" and
// "02" are one turbine). Answers whether the list grew.
bool AddFixedTurbine(std::vector<int32_t>* fixed, const std::string& text,
                     int32_t turbinesInLayout);
