/*
 * Judges values from the run-data pages and turns typed turbine entries into positions. The two
 * run checks stop at the first broken rule, and CheckOptimAxes also rewrites a circle's axes in
 * its argument, even when it then reports a problem. FixedTurbineIdent and AddFixedTurbine both
 * read text through FixedTurbineNumber, so they agree on which turbine is meant.
 */
#include "optimisation/qvplacepagechecks.h"

#include <algorithm>
#include <cstdlib>

CQvYieldPageProblem CheckOptimRestarts(int32_t randomStart, int32_t randomStep,
                                       int32_t noOfStarts) {
  if (randomStart <= 0) return {};
  if (randomStep < 1) return {"The step reduction must be greater than 0", 4232};
  // The quotient is whole: a movement of 500 with a step of 200 gives 2, so 3 re-starts pass and 2
  // fail. The 64-bit operand keeps the subtraction from overflowing.
  if (static_cast<int64_t>(noOfStarts) - randomStart / randomStep < 1)
    return {"The number of re-starts must be more than the\n"
            "random movement divided by the step reduction.\n\n"
            "This allows some re-starts without randomisation.",
            4222};
  return {};
}

CQvYieldPageProblem CheckOptimAxes(CQvPlaceAxesValues* v) {
  if (v->Shape == 0) {
    v->MinorAxis = v->MajorAxis;
    v->MajorDirection = 0.0f;
  }
  if (v->MinorAxis > v->MajorAxis)
    return {"The minor axis must not be greater than the major one", 4243};
  if (v->MinorAxis + v->Margin < 1.0f)
    return {"The minor axis + margin must not be less than 1.0", 4245};
  return {};
}

int32_t FixedTurbineNumber(const std::string& text, int32_t turbinesInLayout) {
  // Read as "%ld" reads: leading blanks, a sign, digits, the rest ignored.
  const std::string head = text.substr(0, 7);
  char* end = nullptr;
  const long n = std::strtol(head.c_str(), &end, 10);
  // Text without leading digits leaves end at the start, so it gives 0 like any number outside the
  // layout.
  if (end == head.c_str() || n < 1 || n > turbinesInLayout) return 0;
  return static_cast<int32_t>(n);
}

std::string FixedTurbineIdent(const std::string& text, const std::vector<int32_t>& layoutIds) {
  const int32_t n = FixedTurbineNumber(text, static_cast<int32_t>(layoutIds.size()));
  return n ? std::to_string(layoutIds[static_cast<size_t>(n - 1)]) : std::string();
}

bool AddFixedTurbine(std::vector<int32_t>* fixed, const std::string& text,
                     int32_t turbinesInLayout) {
  const int32_t n = FixedTurbineNumber(text, turbinesInLayout);
  if (n == 0 || std::find(fixed->begin(), fixed->end(), n) != fixed->end()) return false;
  fixed->push_back(n);
  return true;
}
