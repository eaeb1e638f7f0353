/*
 * Checks the arithmetic and texts behind the wind data sheets with no window or file: refusal
 * messages, a count read from a cell, the gamma factor between Weibull scale and mean, the table
 * sector and the print range. RepresentativeSpeeds feeds ComputeTableSector, so the table test
 * runs both in turn. Only the sheet kind needs a CQVRoseData, which is built in memory from
 * parameters.
 */
#include "mapview/ui/windedit/windsheetcalc.h"

#include "datadocs/settings/qvrosedata.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace {

// The two blanks after "than" stand before 0.0000 and -360.0000 alike, so they are fixed text and
// not padding from a field width.
TEST(WindSheetCalc, RefusalTextsFollowThePrintfForms) {
  EXPECT_EQ(qvwind::GreaterThanText(0),
            "Invalid data entry.\nValue should be greater than  0.0000");
  EXPECT_EQ(qvwind::GreaterThanText(-360),
            "Invalid data entry.\nValue should be greater than  -360.0000");
  EXPECT_EQ(qvwind::NotLessThanText(0.01),
            "Invalid data entry.\nValue should not be less than  0.0100");
  EXPECT_EQ(qvwind::BetweenText(1, 36), "Invalid data entry.\nValue should be between  1 and 36");
}

// 2.6 gives 3.0 and so 3, 2.5 gives 2.9 and so 2. At the limit 36.59 gives 36.99 and passes as 36,
// while 36.6 gives 37 and is refused. 1e300 and NaN have to be caught before the conversion, as
// casting a double that int32_t can't hold is undefined.
TEST(WindSheetCalc, CountCellsTakeTheIntegerPartOfValuePlusFourTenths) {
  const struct {
    double value;
    bool ok;
    int32_t count;
  } cases[] = {
      {2.6, true, 3},   {2.5, true, 2},    {0.6, true, 1},
      {0.59, false, 0}, {36.59, true, 36}, {36.6, false, 0},
      {-3, false, 0},   {1e300, false, 0}, {std::numeric_limits<double>::quiet_NaN(), false, 0}};
  for (const auto& c : cases) {
    int32_t n = -1;
    EXPECT_EQ(qvwind::CountFromCell(c.value, 36, n), c.ok) << c.value;
    if (c.ok) {
      EXPECT_EQ(n, c.count) << c.value;
    }
  }
}

TEST(WindSheetCalc, GammaGuardKeepsTheCallersValueForTinyShapesAtOnce) {
  const auto start = std::chrono::steady_clock::now();
  for (double shape :
       {0.0, -1.0, 1e-12, 1e-300, 0.0099, std::numeric_limits<double>::quiet_NaN()}) {
    double factor = 42;
    EXPECT_FALSE(qvwind::WeibullMeanFactor(shape, factor)) << shape;
    EXPECT_EQ(factor, 42) << shape;
  }
  // A shape of 1e-12 asks for gamma near 1e12, far too many steps for a recursion that lowers its
  // argument by 1, so the time limit shows that the bound is tested first.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // Shapes the gamma polynomial serves agree with the library's gamma.
  for (double shape : {1.0, 1.2, 1.5, 2.0, 2.5, 3.7, 10.0, 1e6}) {
    double factor = 0;
    ASSERT_TRUE(qvwind::WeibullMeanFactor(shape, factor)) << shape;
    EXPECT_NEAR(factor, std::tgamma(1 + 1 / shape), 5e-5) << shape;
  }
  // Down to the bound the recursion stays short and the factor finite.
  for (double shape : {0.01, 0.5}) {
    double factor = 0;
    ASSERT_TRUE(qvwind::WeibullMeanFactor(shape, factor)) << shape;
    // Compared as a ratio because 0.01 asks for gamma(101), about 9.3e157, where an absolute
    // tolerance would mean nothing.
    EXPECT_NEAR(factor / std::tgamma(1 + 1 / shape), 1.0, 1e-4) << shape;
  }
}

// Position 1 takes the speeds as they are. Position 2 takes them as lower bin ends: 2 and 4 give
// 3, and the last bin repeats the width before it, 4 + 2/2 = 5. Position 3 takes them as upper
// ends, the first bin starting at 0.
TEST(WindSheetCalc, RepresentativeSpeedsOfTheThreeBinPositions) {
  const std::vector<float> speeds = {1, 2, 4};
  EXPECT_EQ(qvwind::RepresentativeSpeeds(1, speeds), (std::vector<double>{1, 2, 4}));
  EXPECT_EQ(qvwind::RepresentativeSpeeds(2, speeds), (std::vector<double>{1.5, 3, 5}));
  EXPECT_EQ(qvwind::RepresentativeSpeeds(3, speeds), (std::vector<double>{0.5, 1.5, 3}));
}

TEST(WindSheetCalc, TableSectorOfWeibullHoursGivesBackShapeAndScale) {
  // Thirty 1 m/s bins holding a Weibull distribution of k 2 and A 7 over a year.
  const double k = 2, A = 7, hoursInYear = 8766;
  std::vector<float> speeds, hours;
  double total = 0;
  for (int j = 0; j < 30; ++j) {
    // The share of bin j is the chance of exceeding j less that of exceeding j + 1, and its speed
    // is the centre j + 0.5.
    const double p = std::exp(-std::pow(j / A, k)) - std::exp(-std::pow((j + 1) / A, k));
    speeds.push_back(j + 0.5f);
    hours.push_back(static_cast<float>(hoursInYear * p));
    total += hoursInYear * p;
  }
  const auto rep = qvwind::RepresentativeSpeeds(1, speeds);
  const qvwind::TableSector t =
      qvwind::ComputeTableSector(1, 0.5f, speeds, rep, hours, hoursInYear, total / hoursInYear);
  EXPECT_NEAR(t.shape, 2.0, 1e-3);
  EXPECT_NEAR(t.mean / (A * std::tgamma(1.5)), 1.0, 1e-3);
  EXPECT_NEAR(t.scale / A, 1.0, 1e-3);
  // A sector without frequency has no mean.
  EXPECT_EQ(qvwind::ComputeTableSector(1, 0.5f, speeds, rep, hours, hoursInYear, 0).mean, 0);
  EXPECT_EQ(qvwind::ComputeTableSector(1, 0.5f, speeds, rep, hours, hoursInYear, -0.2).mean, 0);
}

// Kind 2 ends at column n + 3 but not before K: 8 gives the 11th column, K, and 24 the 27th, AA.
// Kind 3 ends at row m + 32, and kinds 1 and 101 at row n + 26.
TEST(WindSheetCalc, DirectPrintRanges) {
  const struct {
    int32_t kind, n, m;
    const char* range;
  } cases[] = {{1, 12, 0, "A5:I38"},    {101, 5, 0, "A5:I31"}, {2, 1, 0, "A5:K30"},
               {2, 8, 0, "A5:K30"},     {2, 11, 0, "A5:N30"},  {2, 23, 0, "A5:Z30"},
               {2, 24, 0, "A5:AA30"},   {2, 36, 0, "A5:AM30"}, {3, 8, 30, "A5:K62"},
               {3, 36, 100, "A5:AM132"}};
  for (const auto& c : cases) EXPECT_EQ(qvwind::PrintRangeText(c.kind, c.n, c.m), c.range) << c.n;
}

TEST(WindSheetCalc, SheetKindOfDocuments) {
  CQVRoseData rose(nullptr);
  for (int layout : {1, 2, 3}) {
    ASSERT_TRUE(rose.CreateFromParameters(layout, 2, 8766, 4, 0.1f, 1, 0, 7, 7.9f, 2));
    EXPECT_EQ(qvwind::SheetKind(rose), layout);
  }
  rose.SetRoseLayout(7);  // any other rose layout is listed across the page
  EXPECT_EQ(qvwind::SheetKind(rose), 2);
  ASSERT_TRUE(rose.CreateStepFromParameters(0, 4, 270, 5, 8, 0.1f, 0.1f, 1, 0, 0));
  EXPECT_EQ(qvwind::SheetKind(rose), 101);
}

}  // namespace
