/*
 * Turns an optimisation run into the text lines of its listing. PlaceListingBody goes through the
 * run section by section, adding each row as a Line or Values item, and borrows the noise section
 * from NoiseSettingsLines by way of CopyRunNoiseSettings. PlaceListingLength works out the number
 * of lines from the run without building them, so a row added to or taken from the body needs the
 * same change there. Counts and arrays in a run may disagree; ListedRoses, At and BoundaryPoints
 * keep the reads within the arrays.
 */
#include "optimisation/placerunlisting.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/qvnoisedata.h"
#include "designer/noise/noisesettingslisting.h"
#include "designer/rundata/qvoptimdata.h"
#include "foundation/files/textutil.h"

#include <algorithm>
#include <cmath>
#include <utility>

using qvdd::Fmt;

namespace {

long L(int32_t v) { return static_cast<long>(v); }

// The roses the listing shows: as many as the run counts and its file list holds.
int32_t ListedRoses(const CQVOptimData& run) {
  // With 5 roses counted but 3 files held the result is 3; a negative count gives 0. The body may
  // therefore index m_roseFiles directly up to this number.
  return std::max(0, std::min(run.NoOfRoses, static_cast<int32_t>(run.m_roseFiles.size())));
}

// Reads an element, or gives the type's zero value when the index is negative or past the end, so
// a short array shows as 0 or "No" instead of being read out of bounds.
template <class T>
T At(const std::vector<T>& v, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : T{};
}

// A boundary's points as 0-based [first, last) into the point arrays, within them.
std::pair<int32_t, int32_t> BoundaryPoints(const CQVOptimData& r, int32_t b) {
  // The shorter of the two coordinate arrays sets the limit, so each index returned is good for
  // both. The stored numbers are 1-based and inclusive: first 5 and last 8 become [4, 8), four
  // points. Missing entries read as 0 and give an empty range, and a last point before the first
  // does so too.
  const auto size = static_cast<int32_t>(std::min(r.m_pointEast.size(), r.m_pointNorth.size()));
  const int32_t first = std::clamp(At(r.m_firstPoint, b) - 1, int32_t(0), size);
  const int32_t last = std::clamp(At(r.m_lastPoint, b), first, size);
  return {first, last};
}

}  // namespace

// index is 0-based and shown from 1; a house without an entry in houseIds shows ID 0. Index 0 with
// ID 12 and value "500" gives " 1,  12,  500".
std::string HouseValueText(int32_t index, const std::vector<int32_t>& houseIds, const std::string& value) {
  return Fmt("%2ld,  %2ld,  ", L(index + 1), L(At(houseIds, index))) + value;
}

// A level other than 0, 1 or 2 is shown as its number, so the text is not empty for an unexpected
// value.
std::string CalcLevelText(int32_t level) {
  switch (level) {
    case 0: return "Normal";
    case 1: return "Moderate";
    case 2: return "Detailed";
    default: return Fmt("%ld", L(level));
  }
}

// Fills a noise data object from the run so that the noise listing can be reused. Fields not
// assigned here keep the values d already has, so a noise setting added to the run must be added
// here to be listed.
void CopyRunNoiseSettings(const CQVOptimData& r, CQVNoiseData& d) {
  d.UseSpecifiedTurb = r.UseTurbineFile;
  d.TurbineName = r.TurbineFile;
  d.NoiseModel = r.NoiseModel;
  // The run's several spreading models become a two-way choice: 0 and 1 give 0, 2 and above give
  // 1.
  d.SpreadingModel = r.SpreadingModel >= 2 ? 1 : 0;
  d.AttenuationBroad = r.AttenuationBroad;
  d.LineOfSight = r.LineOfSight;
  d.AttenuationModel = r.AttenuationModel;
  d.Humidity = r.Humidity;
  // The run has two temperatures; the noise one belongs here, not the Temperature that comes with
  // the energy yield defaults.
  d.Temperature = r.NoiseTemperature;
  d.OctAttenuation = r.OctAttenuation;
  d.GroundModel = r.GroundModel;
  d.PorositySource = r.PorositySource;
  d.PorosityMiddle = r.PorosityMiddle;
  d.PorosityReceiver = r.PorosityReceiver;
  d.HeightReceiver = r.HeightReceiver;
  d.UseRefConditions = r.UseRefConditions;
  d.WindSpeed = r.WindSpeed;
  d.Height = r.Height;
  d.UseExponent = r.UseExponent;
  d.Exponent = r.Exponent;
  d.Z0 = r.Z0;
  d.UseBaseLevel = r.UseBaseLevel;
  d.BaseLevelNoise = r.BaseLevelNoise;
  d.UseDistanceLimit = r.UseDistanceLimit;
  d.DistanceLimit = r.DistanceLimit;
}

// These lines are separate from PlaceListingBody's items; the empty last one sets them off from
// what follows.
std::vector<std::string> PlaceListingHeader(const CQVOptimData& run) {
  return {"Project name              : " + run.GetProjectName(),
          "Optimisation run file     : " + run.GetFileName(), ""};
}

// houseIds gives the IDs printed beside individual house values, in the same order as the run's
// house arrays. A constraint that is switched off still prints its captions, with "Not applied" or
// "N/A", but leaves out the rows for single houses.
std::vector<CListingItem> PlaceListingBody(const CQVOptimData& r, const std::vector<int32_t>& houseIds) {
  std::vector<CListingItem> out = HeaderListingItems(r.m_header);
  auto line = [&](std::string text) { out.push_back({CListingItem::Line, std::move(text), {}, {}}); };
  auto values = [&](std::string text) { out.push_back({CListingItem::Values, std::move(text), {}, {}}); };

  line("GENERAL DATA");
  if (r.OptMode) {
    line("Run type                  : Minimum cost of energy");
    // The doubled percent sign is for Fmt, which prints one; the fixed text in the other branch
    // does not pass through Fmt and has a single sign. Both captions come out equally wide.
    line(Fmt("Fixed cost (%%)            : %.1f", double(r.FixedCost)));
    line(Fmt("Minimum no of turbines    : %ld", L(r.MinimumTurbines)));
  } else {
    line("Run type                  : Maximum energy yield");
    line("Fixed cost (%)            : N/A");
    line("Minimum no of turbines    : N/A");
  }
  const auto fixed = static_cast<int32_t>(r.m_fixedTurbines.size());
  line(Fmt("No of fixed turbines      : %ld", L(fixed)));
  // Ten numbers go on a row and each row repeats the caption: 23 fixed turbines give rows of 10,
  // 10 and 3, and none gives no row.
  for (int32_t i = 0; i < fixed; i += 10) {
    std::string text = "Fixed turbines            : ";
    for (int32_t j = i; j < std::min(fixed, i + 10); ++j) text += Fmt("%4ld", L(r.m_fixedTurbines[size_t(j)]));
    values(text);
  }
  values(Fmt("Region limits W,S,E,N     : %9ld %9ld %9ld %9ld", L(r.OverallLimit[0]), L(r.OverallLimit[1]),
             L(r.OverallLimit[2]), L(r.OverallLimit[3])));
  line("");

  line("FILES");
  line("Layout file               : " + r.LayoutFile);
  line("Wind flow file            : " + r.FlowFile);
  line(r.UseTurbineFile ? "Turbine file              : " + r.TurbineFile
                        : std::string("Turbine file              : No override"));
  line("");

  line("WIND ROSE FILES");
  line(Fmt("Number of wind roses      : %ld", L(r.NoOfRoses)));
  // An averaging type outside 0 to 3 adds no line, unlike the calculation type below, which falls
  // back to its number.
  switch (r.AverageType) {
    case 0: line("Averaging method          : Simple"); break;
    case 1: line("Averaging method          : Linear on distance"); break;
    case 2: line(Fmt("Averaging method          : Distance to a power of %ld", L(r.AveragePower))); break;
    case 3: line("Averaging method          : Nearest"); break;
    default: break;
  }
  // The count above is the run's own NoOfRoses, while the loop stops at ListedRoses, so fewer
  // blocks than that number can follow.
  for (int32_t n = 0; n < ListedRoses(r); ++n) {
    line(Fmt("Wind rose number          : %ld", L(n + 1)));
    line(At(r.m_use, n) ? "Use                       : Yes" : "Use                       : No");
    values(Fmt("Easting, Northing         : %9ld %9ld", L(At(r.m_east, n)), L(At(r.m_north, n))));
    line(Fmt("Confidence (%%)            : %.1f", double(At(r.m_confidence, n))));
    line("Wind rose file            : " + r.m_roseFiles[size_t(n)]);
  }
  line("");

  line("CALCULATION CONTROL");
  switch (r.OptType) {
    case 0: line("Calculation type          : Normal"); break;
    case 1: line("Calculation type          : Constraints only"); break;
    case 2: line("Calculation type          : Minimise turbine separation"); break;
    case 3: line("Calculation type          : Maximise turbine separation"); break;
    default: line(Fmt("Calculation type          : %ld", L(r.OptType))); break;
  }
  line(Fmt("Number of calculations    : %ld", L(r.NoOfCalcs)));
  line(Fmt("Number of restarts        : %ld", L(r.NoOfStarts)));
  line(Fmt("Calculation tolerance     : %.1e", double(r.CalcTolerance)));
  line(Fmt("Restart tolerance         : %.1e", double(r.RepeatTolerance)));
  line(Fmt("Random movement limit     : %ld", L(r.RandomStart)));
  line(Fmt("Random limit reduction    : %ld", L(r.RandomStep)));
  line("");

  line("TURBINE SEPARATION CONSTRAINT");
  switch (r.Shape) {
    case 1: line("Separation shape          : Circular"); break;
    case 2: line("Separation shape          : Elliptical"); break;
    case 3: line("Separation shape          : Rectangular"); break;
    default: break;
  }
  line(Fmt("Major axis separation     : %.2f", double(r.MajorAxis)));
  line(Fmt("Minor axis separation     : %.2f", double(r.MinorAxis)));
  line(Fmt("Major axis direction      : %.2f", double(r.MajorDirection)));
  line(Fmt("Turbine margin            : %.2f", double(r.SpacingMargin)));
  line(r.UseDifferentDiams ? "Different diameters       : Yes" : "Different diameters       : No");
  line("");

  line("HOUSE DISTANCE CONSTRAINT");
  if (r.HouseApply) {
    line(Fmt("House separation          : %ld", L(r.HouseMinimum)));
    line(Fmt("House margin              : %ld", L(r.HouseMargin)));
    if (r.HouseUseIndividual) {
      line("Individual distances      : Yes");
      // The array's size decides the number of rows, not houseIds; houses beyond the ID list still
      // appear.
      for (int32_t n = 0; n < static_cast<int32_t>(r.m_houseSeparation.size()); ++n)
        line("House no., ID, distance   : " +
             HouseValueText(n, houseIds, Fmt("%ld", L(r.m_houseSeparation[size_t(n)]))));
    } else {
      line("Individual distances      : No");
    }
  } else {
    line("House separation          : Not applied");
    line("House margin              : N/A");
    line("Individual distances      : N/A");
  }
  line("");

  line("GRADIENT CONSTRAINT");
  if (r.GradientApply) {
    line(Fmt("Maximum gradient (%%)      : %.1f", double(r.GradientMaximum)));
    line(Fmt("Gradient margin (%%)       : %.1f", double(r.GradientMargin)));
  } else {
    line("Maximum gradient (%)      : Not applied");
    line("Gradient margin (%)       : N/A");
  }
  line("");

  line("NOISE CONSTRAINT");
  if (r.NoiseApply) {
    line(Fmt("Noise limit               : %.1f", double(r.NoiseLimit)));
    line(Fmt("Noise margin              : %.1f", double(r.NoiseMargin)));
    if (r.NoiseUseIndividual) {
      line("Individual limits         : Yes");
      for (int32_t n = 0; n < static_cast<int32_t>(r.m_houseNoiseLimit.size()); ++n)
        line("House no., ID, limit      : " +
             HouseValueText(n, houseIds, Fmt("%.1f", double(r.m_houseNoiseLimit[size_t(n)]))));
    } else {
      line("Individual limits         : No");
    }
    // A local noise object tied to the run's project carries the settings to the shared noise
    // listing; the run itself is not changed.
    CQVNoiseData noise(r.GetProject());
    CopyRunNoiseSettings(r, noise);
    for (std::string& text : NoiseSettingsLines(noise, true)) line(std::move(text));
  } else {
    line("Noise limit               : Not applied");
    line("Noise margin              : N/A");
    line("Individual limits         : N/A");
  }

  line("");
  line("BOUNDARIES");
  // The early return leaves one line under the heading, the same number as the count line printed
  // otherwise, so PlaceListingLength needs no separate case for it.
  if (r.NoOfBoundaries < 1) {
    line("No boundaries have been specified");
    return out;
  }
  line(Fmt("Number of boundaries      : %ld", L(r.NoOfBoundaries)));
  // If NoOfBoundaries exceeds the arrays, the extra boundaries appear as Polygon and Outside with
  // margin 0 and no points.
  for (int32_t b = 0; b < r.NoOfBoundaries; ++b) {
    line(Fmt("Boundary                  : %ld", L(b + 1)));
    line(At(r.m_type, b) == 2 ? "Type                      : Rectangle" : "Type                      : Polygon  ");
    line(At(r.m_turbinesInside, b) == 1 ? "Turbine location          : Inside" : "Turbine location          : Outside");
    line(Fmt("Margin                    : %ld", L(At(r.m_margin, b))));
    const auto [first, last] = BoundaryPoints(r, b);
    line(Fmt("Number of points          : %ld", L(last - first)));
    values("                          :   Easting  Northing");
    // Adding 0.5 before the cut to a whole number rounds a positive coordinate: 123456.6 is shown
    // as 123457.
    for (int32_t p = first; p < last; ++p)
      values(Fmt("                          :%10ld%10ld", long(r.m_pointEast[size_t(p)] + 0.5),
                 long(r.m_pointNorth[size_t(p)] + 0.5)));
  }
  return out;
}

int32_t PlaceListingLength(const CQVOptimData& r) {
  // A title or comment counts as at least one line, even when CountTextLines finds none.
  const int32_t title = std::max(1, CountTextLines(r.m_header.Title));
  const int32_t comment = std::max(1, CountTextLines(r.m_header.Comment));
  // Each listed rose takes 5 lines: number, use, position, confidence and file. The fixed turbines
  // are divided by ten, rounding up, to match the body's rows: 23 gives (23 + 9) / 10 = 3 and none
  // gives 0.
  int32_t n = 54 + title + comment + 5 * ListedRoses(r) +
              (static_cast<int32_t>(r.m_fixedTurbines.size()) + 9) / 10;
  // Individual distances count only when the constraint itself applies, as in the body, which
  // skips them otherwise whatever HouseUseIndividual says.
  if (r.HouseApply && r.HouseUseIndividual) n += static_cast<int32_t>(r.m_houseSeparation.size());
  if (r.NoiseApply) n += 38 + (r.NoiseUseIndividual ? static_cast<int32_t>(r.m_houseNoiseLimit.size()) : 0);
  for (int32_t b = 0; b < r.NoOfBoundaries; ++b) {
    const auto [first, last] = BoundaryPoints(r, b);
    // The 6 stands for the boundary's number, type, turbine location, margin, point count and
    // column heading; its points follow one to a line. BoundaryPoints serves here and in the body,
    // so both see the same range.
    n += last - first + 6;
  }
  return n;
}
