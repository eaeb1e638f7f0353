/*
 * Checks the rules applied to entries of the optimisation pages: re-starts against random
 * movement, spacing axes, and the list of fixed turbines. The first two tests run tables of cases
 * through a check that returns a problem, where an empty message with control 0 means the entries
 * are accepted. The axes check also writes corrected values back through its pointer. The last
 * test uses the two functions for fixed turbines, which take the typed text as it stands.
 */
#include "optimisation/qvplacepagechecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kRestarts[] =
    "The number of re-starts must be more than the\n"
    "random movement divided by the step reduction.\n\n"
    "This allows some re-starts without randomisation.";

// The re-starts must exceed start / step, equality not being enough: 150 / 3 = 50, so 50 is
// refused and 51 accepted. A zero step is reported before any division.
TEST(PlacePageChecks, ControlPageRestartsAndStep) {
  struct Case {
    int32_t start, step, starts;
    const char* message;
    int control;
  } cases[] = {
      {150, 3, 49, kRestarts, 4222},  // 49 - 50 < 1
      {150, 3, 50, kRestarts, 4222},
      {150, 3, 51, "", 0},
      {150, 0, 1000, "The step reduction must be greater than 0", 4232},
      {150, -2, 1000, "The step reduction must be greater than 0", 4232},
      {0, 0, 0, "", 0},  // no random start: neither check runs
      {-5, 0, 0, "", 0},
      {10000, 1, 100000, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "/" + std::to_string(c.step) + "/" +
                 std::to_string(c.starts));
    const CQvYieldPageProblem p = CheckOptimRestarts(c.start, c.step, c.starts);
    EXPECT_EQ(p.message, c.message);
    EXPECT_EQ(p.control, c.control);
  }
}

TEST(PlacePageChecks, TurbinePageAxes) {
  // The last two fields are the values wanted after the check. They are corrected even when the
  // entry is refused: the second row ends with minor axis 0.7, and 0.7 + 0.2 is below 1.0.
  struct Case {
    CQvPlaceAxesValues in;
    const char* message;
    int control;
    float minor, direction;
  } cases[] = {
      // Circular: the hidden minor axis and direction follow the major axis whatever they held.
      {{0, 9.0f, 3.0f, 45.0f, 0.2f}, "", 0, 3.0f, 0.0f},
      {{0, 0.5f, 0.7f, 90.0f, 0.2f}, "The minor axis + margin must not be less than 1.0", 4245,
       0.7f, 0.0f},
      {{1, 4.0f, 3.0f, 30.0f, 0.2f}, "The minor axis must not be greater than the major one",
       4243, 4.0f, 30.0f},
      {{2, 1.0f, 3.0f, 30.0f, -0.5f}, "The minor axis + margin must not be less than 1.0", 4245,
       1.0f, 30.0f},
      {{1, 1.0f, 3.0f, 30.0f, 0.0f}, "", 0, 1.0f, 30.0f},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The check changes its argument, so it gets a copy and the row keeps the entered major axis
    // for the last comparison.
    CQvPlaceAxesValues v = c.in;
    const CQvYieldPageProblem p = CheckOptimAxes(&v);
    EXPECT_EQ(p.message, c.message);
    EXPECT_EQ(p.control, c.control);
    EXPECT_EQ(v.MinorAxis, c.minor);
    EXPECT_EQ(v.MajorDirection, c.direction);
    EXPECT_EQ(v.MajorAxis, c.in.MajorAxis);
  }
}

// An entry is a position counted from 1, so "2" finds the second ident, 22.
TEST(PlacePageChecks, FixedTurbineEntryOnAThreeTurbineLayout) {
  const std::vector<int32_t> ids = {11, 22, 33};
  EXPECT_EQ(FixedTurbineIdent("2", ids), "22");
  EXPECT_EQ(FixedTurbineIdent(" 3", ids), "33");
  EXPECT_EQ(FixedTurbineIdent("4", ids), "");
  EXPECT_EQ(FixedTurbineIdent("0", ids), "");
  EXPECT_EQ(FixedTurbineIdent("", ids), "");
  EXPECT_EQ(FixedTurbineIdent("x", ids), "");
  EXPECT_EQ(FixedTurbineIdent("00000002", ids), "");  // only seven characters are read
  EXPECT_EQ(FixedTurbineIdent("2", {}), "");

  // The list holds positions in the order they were added, unsorted, and a refused entry leaves it
  // as it was.
  std::vector<int32_t> fixed;
  EXPECT_FALSE(AddFixedTurbine(&fixed, "4", 3));
  EXPECT_FALSE(AddFixedTurbine(&fixed, "", 3));
  EXPECT_TRUE(fixed.empty());
  EXPECT_TRUE(AddFixedTurbine(&fixed, "2", 3));
  EXPECT_FALSE(AddFixedTurbine(&fixed, "2", 3));
  EXPECT_FALSE(AddFixedTurbine(&fixed, "02", 3));  // the same turbine, written otherwise
  EXPECT_TRUE(AddFixedTurbine(&fixed, "1", 3));
  EXPECT_EQ(fixed, (std::vector<int32_t>{2, 1}));
}

}  // namespace
