// The optimisation run-data listing: its lines for the cases the runs meet, and the printed
// length counted from the same run.
#include "optimisation/placerunlisting.h"

#include "datadocs/project/qvproject.h"
#include "designer/rundata/qvoptimdata.h"
#include "foundation/files/textutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Turns the listing into plain lines in their order. Items of other kinds are left out, and a
// wrapped item becomes one string with its first prefix in front, however many lines its text
// holds.
std::vector<std::string> Texts(const std::vector<CListingItem>& items) {
  std::vector<std::string> out;
  for (const CListingItem& i : items)
    if (i.kind == CListingItem::Line || i.kind == CListingItem::Values)
      out.push_back(i.text);
    else if (i.kind == CListingItem::Wrapped)
      out.push_back(i.firstPrefix + i.text);
  return out;
}

// rfind from position 0 can match only at the start of a line, so a label that stands further in
// is not taken. The result is empty when no line matches.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& start) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l.rfind(start, 0) == 0) out.push_back(l);
  return out;
}

// A run with one boundary of two points, one rose and the given lists.
void FillRun(CQVOptimData& run) {
  // The point arrays are shared by the boundaries, and m_firstPoint and m_lastPoint pick out a
  // boundary's part counting from 1, so 1 and 2 cover both points here.
  run.NoOfRoses = 1;
  run.m_roseFiles = {".\\WindData\\R.QVR"};
  run.m_use = {1}, run.m_east = {100}, run.m_north = {200}, run.m_confidence = {100.0};
  run.NoOfBoundaries = 1;
  run.m_type = {1}, run.m_turbinesInside = {1}, run.m_margin = {0}, run.m_noOfPoints = {2};
  run.m_firstPoint = {1}, run.m_lastPoint = {2};
  // The half metre in 411700.5 is exact in a float and tests the rounding of the printed
  // coordinate.
  run.m_pointEast = {411700.5f, 411900.0f}, run.m_pointNorth = {5611800.0f, 5614100.25f};
}

}  // namespace

// 23 numbers make lines of 10, 10 and 3, each with the label repeated and each number four
// characters wide. With an empty list the numbered lines go, but the count line stays and says 0.
TEST(PlaceRunListing, FixedTurbinesTenALine) {
  CQVProject project;
  CQVOptimData run(&project);
  FillRun(run);
  for (int32_t t = 1; t <= 23; ++t) run.m_fixedTurbines.push_back(t);
  const auto fixed = Starting(Texts(PlaceListingBody(run, {})), "Fixed turbines            : ");
  ASSERT_EQ(fixed.size(), 3u);
  EXPECT_EQ(fixed[0], "Fixed turbines            :    1   2   3   4   5   6   7   8   9  10");
  EXPECT_EQ(fixed[2], "Fixed turbines            :   21  22  23");
  run.m_fixedTurbines.clear();
  const auto lines = Texts(PlaceListingBody(run, {}));
  EXPECT_TRUE(Starting(lines, "Fixed turbines            : ").empty());
  EXPECT_EQ(Starting(lines, "No of fixed turbines").front(), "No of fixed turbines      : 0");
}

TEST(PlaceRunListing, HousesCalculationTypesAndBoundaries) {
  CQVProject project;
  CQVOptimData run(&project);
  FillRun(run);
  run.NoiseApply = 1, run.NoiseUseIndividual = 1;
  // Three limits against the two idents passed in below, so the house lines must follow the length
  // of this list and not that of the idents.
  run.m_houseNoiseLimit = {31.0f, 32.0f, 33.0f};
  run.HouseApply = 1, run.HouseUseIndividual = 0;
  run.OptType = 2;
  // Both are stored as codes and not as the printed figures: humidity 7 is listed as 70 % and
  // temperature 0 as -20 deg C.
  run.AttenuationModel = 2, run.Humidity = 7, run.NoiseTemperature = 0;
  run.UseDistanceLimit = 1, run.DistanceLimit = 5000;
  auto lines = Texts(PlaceListingBody(run, {41, 42}));
  // A third house past the layout's two: ident 0, nothing read past the idents.
  EXPECT_EQ(Starting(lines, "House no., ID, limit"),
            (std::vector<std::string>{"House no., ID, limit      :  1,  41,  31.0",
                                      "House no., ID, limit      :  2,  42,  32.0",
                                      "House no., ID, limit      :  3,   0,  33.0"}));
  // std::find wants the whole line equal, so the trailing blanks after "Polygon" count. The first
  // point's 411700.5 has to come out as 411701: a half goes up, where printf's %.0f would give the
  // even 411700.
  for (const char* line : {"Individual distances      : No", "Individual limits         : Yes",
                           "Calculation type          : Minimise turbine separation",
                           "Humidity                  : 70 %", "Temperature               : -20 deg C",
                           "Distance limit            : 5000.00", "Wind speed                : From turbine data",
                           "Type                      : Polygon  ",
                           "                          :    411701   5611800",
                           "                          :    411900   5614100"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  run.OptType = 3;
  lines = Texts(PlaceListingBody(run, {}));
  EXPECT_EQ(Starting(lines, "Calculation type").front(), "Calculation type          : Maximise turbine separation");
  // A level without a name is shown as its number.
  EXPECT_EQ(CalcLevelText(5), "5");
  EXPECT_EQ(CalcLevelText(1), "Moderate");
  // The boundary arrays keep their entries, so it is the count that decides whether boundaries are
  // listed.
  run.NoOfBoundaries = 0;
  EXPECT_EQ(Texts(PlaceListingBody(run, {})).back(), "No boundaries have been specified");
}

// The printed length is the body's line count, whatever the run holds.
TEST(PlaceRunListing, LengthCountsTheBodysLines) {
  // The fixed counts lie on both sides of a full line: 0 gives no number line, 1 and 10 give one,
  // 11 gives two and 23 three. The flags switch the house and noise lists on and off apart from
  // each other.
  struct Case {
    const char* what;
    int fixed, houses;
    bool houseIndividual, noise, noiseIndividual;
    int boundaries;
  } cases[] = {
      {"plain", 0, 0, false, false, false, 1},
      {"23 fixed", 23, 0, false, false, false, 1},
      {"house list", 1, 3, true, false, false, 1},
      {"noise list", 10, 3, false, true, true, 1},
      {"noise, no list", 11, 3, true, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQVProject project;
  CQVOptimData run(&project);
  FillRun(run);
    for (int t = 1; t <= c.fixed; ++t) run.m_fixedTurbines.push_back(t);
    run.HouseApply = 1, run.HouseUseIndividual = c.houseIndividual;
    // Both house lists are filled whatever the flags say, so a length taken from the list sizes
    // alone would be too great where a list is switched off.
    run.m_houseSeparation.assign(size_t(c.houses), 500);
    run.NoiseApply = c.noise, run.NoiseUseIndividual = c.noiseIndividual;
    run.m_houseNoiseLimit.assign(size_t(c.houses), 35.0f);
    run.NoOfBoundaries = c.boundaries;
    int32_t lines = 0;
    // A wrapped item counts the lines of its text, and at least 1 when that is empty. For other
    // kinds the comparison itself adds 1 for Line and Values and 0 for the rest, the same choice
    // as in Texts.
    for (const CListingItem& i : PlaceListingBody(run, {}))
      lines += i.kind == CListingItem::Wrapped ? std::max(1, CountTextLines(i.text))
                                               : i.kind == CListingItem::Line || i.kind == CListingItem::Values;
    // The length is asked for without house idents, so it can agree with the body only because
    // missing idents are printed as 0 and drop no line.
    EXPECT_EQ(PlaceListingLength(run), lines);
  }
}
