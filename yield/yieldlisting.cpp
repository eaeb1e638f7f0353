/*
 * Lays out a run's settings as text lines for the listing, in printed order: header items, files,
 * wind roses, climate and integration, then models. The helpers turn stored codes into wording,
 * and the body only reads the run, so it can be built again at any time. Labels are padded so that
 * the colons line up.
 */
#include "yield/yieldlisting.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/qvyielddata.h"

using qvdd::Fmt;

namespace {

// The %ld format takes a long, which is wider than int32_t on some platforms, so each integer
// passes through here.
long L(int32_t v) { return static_cast<long>(v); }
double D(float v) { return static_cast<double>(v); }

// An unknown code gives an empty text, which the body still adds as a blank line, so the models
// section keeps its five lines.
const char* DeficitText(int32_t v) {
  switch (v) {
    case 1: return "Axisymmetric wake velocity deficit";
    case 2: return "WASP wake velocity deficit";
    case 3: return "UPMPARK wake velocity deficit";
    default: return "";
  }
}

const char* CombinationText(int32_t v) {
  switch (v) {
    case 1: return "Square root of sum of squares of velocity deficit wake combination";
    case 2: return "Energy balance wake combination";
    case 3: return "Geometric sum wake combination";
    case 4: return "Linear superposition wake combination";
    default: return "";
  }
}

// Here 0 is a real choice with its own wording, whereas 0 in the deficit and combination codes
// gives an empty text.
const char* TurbulenceText(int32_t v) {
  switch (v) {
    case 0: return "No added turbulence";
    case 1: return "Garrad Hassan added turbulence";
    case 2: return "RISO added turbulence";
    case 3: return "RISO/Larsen Cookery Book added turbulence";
    default: return "";
  }
}

const char* ThrustText(int32_t v) {
  switch (v) {
    case 0: return "Manufacturer's thrust data";
    case 1: return "Pitch controlled, constant speed thrust model";
    case 2: return "Stalled controlled, constant speed thrust model";
    case 3: return "Pitch controlled, variable speed thrust model";
    case 4: return "Stalled controlled, variable speed thrust model";
    default: return "";
  }
}

}  // namespace

// The last, empty entry leaves a blank line after the heading.
std::vector<std::string> YieldListingHeader(const CQVYieldData& run) {
  return {"Project name              : " + run.GetProjectName(),
          "Energy yield run file     : " + run.GetPathName(), ""};
}

// Only type 2 uses AveragePower: with a power of 2 it reads "Distance to a power of 2". An unknown
// type is shown as its bare number, so it stays visible in the listing.
std::string YieldAveragingText(const CQVYieldData& r) {
  switch (r.AverageType) {
    case 0: return "Simple";
    case 1: return "Linear on distance";
    case 2: return Fmt("Distance to a power of %ld", L(r.AveragePower));
    case 3: return "Nearest";
    default: return Fmt("%ld", L(r.AverageType));
  }
}

std::vector<CListingItem> YieldListingBody(const CQVYieldData& r) {
  std::vector<CListingItem> out = HeaderListingItems(r.m_header);
  auto line = [&](std::string text) { out.push_back({CListingItem::Line, std::move(text), {}, {}}); };
  line(r.RunMode == 1 ? "Run type                  : Stepping mode"
                      : "Run type                  : Wind farm mode");
  line("");
  line("FILES");
  line("Layout file               : " + r.LayoutFile);
  line("Wind flow file            : " + r.FlowFile);
  line(r.UseTurbineFile ? "Turbine file              : " + r.TurbineFile
                        : std::string("Turbine file              : No override"));
  line("");
  line("WIND ROSE FILES");
  line(Fmt("Number of wind roses      : %ld", L(r.NoOfRoses)));
  line("Averaging method          : " + YieldAveragingText(r));
  for (int32_t i = 0; i < r.NoOfRoses; ++i) {
    const size_t k = static_cast<size_t>(i);
    // Guards against arrays shorter than NoOfRoses: with a count of 3 and two entries, the third
    // rose is listed as not used, at 0 0, with confidence 0.0 and no file name.
    auto at = [k](const auto& v, auto none) { return k < v.size() ? v[k] : none; };
    line(Fmt("Wind rose number          : %ld", L(i + 1)));
    line(at(r.m_use, 0) ? "Use                       : Yes" : "Use                       : No");
    line(Fmt("Easting, Northing         : %9ld %9ld", L(at(r.m_east, 0)), L(at(r.m_north, 0))));
    // The doubled per cent sign prints as one, so this label is a character longer in the source
    // to keep its colon in line.
    line(Fmt("Confidence (%%)            : %.1f", at(r.m_confidence, 0.0)));
    line("Wind rose file            : " + at(r.m_roseFiles, std::string()));
  }
  line("");
  line("CLIMATE AND INTEGRATION");
  line(Fmt("Altitude                  : %.1f", D(r.Altitude)));
  // Both formats take exactly one floating value, so the same argument serves whichever is chosen.
  line(Fmt(r.TempLocation ? "Temperature               : %.1f at wind farm site"
                          : "Temperature               : %.1f at sea level",
           D(r.Temperature)));
  line(Fmt("Minimum wind speed        : %.2f", D(r.FirstWindSpeed)));
  line(Fmt("Maximum wind speed        : %.2f", D(r.LastWindSpeed)));
  line(Fmt("Wind speed bin width      : %.2f", D(r.BinWidth)));
  line(Fmt("No of rotor sectors       : %ld", L(r.NoOfTurbSectors)));
  // The two modes count differently: a stepping run shows its total from m_nOldStepCount, a wind
  // farm run the steps within one sector.
  line(r.RunMode == 1 ? Fmt("Number of steps           : %ld", L(r.m_nOldStepCount))
                      : Fmt("Number of steps           : %ld in each wind sector", L(r.StepsPerSector)));
  line("");
  line("MODELS");
  line(DeficitText(r.WakeDeficit));
  line(CombinationText(r.WakeCombination));
  // The old formulation is mentioned only for turbulence code 1; with the other codes the flag has
  // no effect on the text.
  line(std::string(TurbulenceText(r.Turbulence)) +
       (r.Turbulence == 1 && r.m_nOldTurbulence ? " (old formulation)" : ""));
  // The old meander flag likewise shows only when meandering is included.
  line(r.WakeMeander ? std::string("Wake meandering included") +
                           (r.m_nOldMeander ? " (old formulation)" : "")
                     : std::string("No wake meandering included"));
  line(ThrustText(r.Thrust));
  return out;
}
