/*
 * Writes a wind-flow run as labelled text, once as the lines of a listing and once as short texts
 * for the dialog. FlowRunSource decides in both whether the calculation lines name an import
 * source or the run's own settings. FlowListingBody puts the header's items first and then its own
 * sections in a fixed order, and FlowListingLength counts those lines by formula instead of
 * building them. A line added to or taken from the body therefore needs the same change in that
 * formula.
 */
#include "windflow/flowlisting.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/qvflowdata.h"
#include "foundation/files/textutil.h"

#include <algorithm>
#include <cmath>

using qvdd::Fmt;

// The extern declaration in the header gives this constant external linkage; a const at this level
// would otherwise be private to the file and the header's name would not link.
const char* const kSpectralRoughnessLabel = "Spectral model";

namespace {

// The format %ld needs a long, which on some platforms is wider than int32_t.
long L(int32_t v) { return static_cast<long>(v); }

// The source's words in the listing's calculation lines; empty for a built-in run.
std::string ListingSourceName(int32_t source) {
  switch (source) {
    case 4: return "MeteoDyn files";
    case 3: return "WindSim files";
    case 2: return "WAsP resource file";
    default: return {};
  }
}

// The source's word in the dialog's calculation fields.
std::string DialogSourceName(int32_t source) {
  switch (source) {
    case 4: return "MeteoDyn";
    case 3: return "WindSim";
    case 2: return "WAsP RSF";
    default: return {};
  }
}

}  // namespace

// Folds any other Format, such as 1 or 7, into 0, so callers need to tell apart just 2, 3, 4 and
// built in.
int32_t FlowRunSource(const CQVFlowData& run) {
  const int32_t f = run.m_header.Format;
  return f >= 2 && f <= 4 ? f : 0;
}

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2. The rounded value must fit
// 32 bits.
int32_t RoundHalfUp(double value) { return static_cast<int32_t>(std::floor(value + 0.5)); }

float FlowRunHeight(const CQVFlowData& run, int32_t index) {
  if (index < 1 || static_cast<size_t>(index) > run.m_heights.size()) return 0.0f;
  return run.m_heights[static_cast<size_t>(index - 1)];
}

std::vector<std::string> FlowListingHeader(const CQVFlowData& run) {
  // Labels here and in the body are padded by hand to 26 characters so that the colons line up; a
  // new line has to keep to that width.
  return {"Project name              : " + run.GetProjectName(),
          "Wind flow run file        : " + run.GetFileName(), ""};
}

std::vector<CListingItem> FlowListingBody(const CQVFlowData& run) {
  std::vector<CListingItem> out = HeaderListingItems(run.m_header);
  auto line = [&](std::string text) { out.push_back({CListingItem::Line, std::move(text), {}, {}}); };
  const int32_t source = FlowRunSource(run);
  const std::string imported = ListingSourceName(source);
  line(source == 4   ? "GENERAL DATA FROM MeteoDyn FILES"
       : source == 3 ? "GENERAL DATA FROM WindSim FILES"
       : source == 2 ? "GENERAL DATA FROM WAsP RESOURCE FILE"
                     : "GENERAL DATA");
  line(Fmt("Number of wind directions : %ld", L(run.NoOfDirections)));
  line(Fmt("Number of heights         : %ld", L(run.NoOfHeights)));
  // An imported run's HeightCalculation and RoughnessCalculation are passed over, and the source's
  // name stands in both lines.
  if (!imported.empty()) {
    line("Topo. height calculation  : " + imported);
    line("Roughness calculation     : " + imported);
  } else {
    line(std::string("Topo. height calculation  : ") + (run.HeightCalculation == 1 ? "Yes" : "No"));
    line(std::string("Roughness calculation     : ") +
         (run.RoughnessCalculation == 1   ? kSpectralRoughnessLabel
          : run.RoughnessCalculation == 2 ? "Alternate"
                                          : "No"));
  }
  line("");
  line("HEIGHT");
  line(Fmt("Edge height               : %ld", L(RoundHalfUp(run.EdgeHeight))));
  line(Fmt("Minimum height            : %ld", L(RoundHalfUp(run.MinimumHeight))));
  line("");
  line("MAP REGION");
  line(Fmt("East West centre          : %ld", L(run.WEOrigin)));
  line(Fmt("East West no of points    : %ld", L(run.NoOfWEPoints)));
  line(Fmt("East West domain size     : %ld", L(run.WEExtent)));
  line(Fmt("North South centre        : %ld", L(run.SNOrigin)));
  line(Fmt("North South no of points  : %ld", L(run.NoOfSNPoints)));
  line(Fmt("North South domain size   : %ld", L(run.SNExtent)));
  line(Fmt("Grid spacing              : %ld", L(run.WESpacing)));
  // The doubled percent sign prints as one, which is why this label looks a character wider than
  // its neighbours.
  line(Fmt("Inner region (%%)          : %ld", L(run.InnerRegion)));
  line(Fmt("Outer region (%%)          : %ld", L(run.OuterRegion)));
  line("");
  line("UPSTREAM ROUGHNESS");
  line(Fmt("Upstream included angle   : %6.2f", static_cast<double>(run.IncludedAngle)));
  // The count comes from the run, so it is held to 0 to kMaxDirections before it indexes the
  // upstream values. The direction list has a length of its own, and an entry it lacks prints as
  // 0.00.
  const int32_t n = std::clamp(run.NoOfDirections, 0, CQVFlowData::kMaxDirections);
  for (int32_t d = 0; d < n; ++d) {
    const size_t i = static_cast<size_t>(d);
    const double direction = i < run.m_directions.size() ? run.m_directions[i] : 0.0;
    if (run.m_upstreamApplied[i])
      line(Fmt("Direction, Z0, distance   : %6.2f %7.4f %7ld", direction,
               static_cast<double>(run.m_upstreamZ0[i]),
               L(RoundHalfUp(run.m_upstreamDistance[i]))));
    else
      line(Fmt("Not applied for direction : %6.2f", direction));
  }
  line("");
  line("ANALYSIS DATA");
  // A rose file takes one line in place of the eight of the other branch, which is where the 7 in
  // FlowListingLength comes from. The label here is not the one FlowProfileText uses for the
  // dialog.
  if (run.ProfileSpec == 2) {
    line("Wind rose specified       : " + run.RoseFile);
  } else {
    line(FlowProfileText(run));
    line(Fmt("Lower height              : %.1f", static_cast<double>(FlowRunHeight(run, run.Height1))));
    line(Fmt("Upper height              : %.1f", static_cast<double>(FlowRunHeight(run, run.Height2))));
    line(std::string("Wind distribution         : ") + (run.WindSpec == 1 ? "Weibull" : "Rayleigh"));
    line(Fmt("Wind reference height     : %.2f", static_cast<double>(run.Height)));
    line(Fmt("Mean wind speed           : %.3f", static_cast<double>(run.MeanWindSpeed)));
    // Scale and shape are printed for a Rayleigh distribution as well, so the number of lines does
    // not depend on WindSpec.
    line(Fmt("Weibull scale             : %.3f", static_cast<double>(run.WeibullScale)));
    line(Fmt("Weibull shape             : %.3f", static_cast<double>(run.WeibullShape)));
  }
  line(Fmt("Anemometer easting        : %ld", L(run.East)));
  line(Fmt("Anemometer northing       : %ld", L(run.North)));
  line(std::string("Density correction        : ") +
       (run.DensityCorrection == 1   ? "Temperature at sea level"
        : run.DensityCorrection == 2 ? "Temperature at altitude"
                                     : "None"));
  line(Fmt("Altitude                  : %.1f", static_cast<double>(run.Altitude)));
  line(Fmt("Mean temperature          : %.1f", static_cast<double>(run.Temperature)));
  line(run.TurbineFile.empty() ? std::string("No turbine file specified")
                               : "Turbine specified         : " + run.TurbineFile);
  return out;
}

// With calculated profiles the body adds 39 lines of its own besides those of the directions,
// which leaves 5 of the 44 for the header's items beyond title and comment. An empty title or
// comment still counts as one line. For example, 12 directions with one line each of title and
// comment give 44 + 12 + 1 + 1 = 58, or 51 with a rose file.
int32_t FlowListingLength(const CQVFlowData& run) {
  const int32_t title = std::max(1, CountTextLines(run.m_header.Title));
  const int32_t comment = std::max(1, CountTextLines(run.m_header.Comment));
  return 44 + run.NoOfDirections + title + comment - (run.ProfileSpec == 2 ? 7 : 0);
}

std::string FlowHeightCalculationText(const CQVFlowData& run) {
  const std::string source = DialogSourceName(FlowRunSource(run));
  if (!source.empty()) return source;
  return run.HeightCalculation == 1 ? "Yes" : "No";
}

// Must pick the same case as the roughness line in FlowListingBody, since both show one setting;
// only the source names differ in wording.
std::string FlowRoughnessCalculationText(const CQVFlowData& run) {
  const std::string source = DialogSourceName(FlowRunSource(run));
  if (!source.empty()) return source;
  return run.RoughnessCalculation == 1   ? kSpectralRoughnessLabel
         : run.RoughnessCalculation == 2 ? "Alternate"
                                         : "No";
}

std::string FlowDensityText(const CQVFlowData& run) {
  return run.DensityCorrection == 1 ? "At sea level" : run.DensityCorrection == 2 ? "At atlitude" : "None";
}

// The listing calls this for profiles without a rose file, so the first return serves the dialog.
std::string FlowProfileText(const CQVFlowData& run) {
  if (run.ProfileSpec == 2) return "Rose file used : " + run.RoseFile;
  return run.ProfileSpec == 1 ? "Calculated Z0's used for wind profile"
                              : "Calculated exponents used for wind profile";
}

// With a rose file WindSpec has no bearing on the result and is not looked at.
std::string FlowDistributionText(const CQVFlowData& run) {
  if (run.ProfileSpec == 2) return "Not used";
  return run.WindSpec == 1 ? "Weibull" : "Rayleigh";
}
