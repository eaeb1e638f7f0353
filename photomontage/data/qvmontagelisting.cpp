/*
 * Turns a photomontage run into label and value lines for a fixed-width listing.
 * MontageListingHeading gives the top lines and MontageListingBody the sections in a set order,
 * both with labels padded to 26 characters so that the colons line up. MontageListingExpectedLines
 * works out a count from the run without building the text, so a change to the body's lines has to
 * be matched there.
 */
#include "photomontage/data/qvmontagelisting.h"

#include "datadocs/keyio.h"
#include "foundation/files/textutil.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"

#include <algorithm>

using qvdd::Fmt;

std::vector<std::string> MontageListingHeading(const CQvMontageData& run,
                                               const std::string& runName) {
  return {"Project name              : " + run.GetProjectName(),
          "Photomontage run file     : " + runName, ""};
}

std::vector<CListingItem> MontageListingBody(const CQvMontageData& run) {
  std::vector<CListingItem> out = HeaderListingItems(run.m_header);
  auto line = [&](std::string text) {
    out.push_back({CListingItem::Line, std::move(text), {}, {}});
  };
  auto f2 = [](const char* label, double v) { return Fmt("%s: %.2f", label, v); };
  auto ld = [](const char* label, long v) { return Fmt("%s: %ld", label, v); };
  const CQvWireData& set = run.GetWireData();

  line("GENERAL");
  line("Photograph file           : " + run.PhotoFile);
  line(f2("Photograph angle          ", run.PhotoAngle));
  line("Turbine file              : " + (run.UseTurbineFile ? run.TurbineFile : "No override"));
  line(f2("Wind direction            ", run.WindDirection));
  // BladeRandomLoc matters only when BladeRandom is not 0. Each branch adds exactly one line, so
  // the length of the section does not vary.
  if (run.BladeRandom == 0)
    line(f2("Fixed blade angle         ", run.BladeAngle));
  else if (run.BladeRandomLoc)
    line("Random blade angle from turbine location");
  else
    line("Random blade angle used");

  line("EARTH'S RADIUS");
  if (set.UseCurvature) {
    line(ld("Using Earth's radius      ", set.RadiusKM));
    line(set.UseRefraction ? Fmt("Atmospheric refraction    : %.4f", set.RefractCoeff)
                           : "Not using atmospheric refraction.");
  } else {
    // UseRefraction is not consulted without curvature. Two lines are printed either way, which
    // keeps the section's length constant.
    line("Not using Earth's curvature.");
    line("Not using atmospheric refraction.");
  }
  line("");

  line("WIND FARM LAYOUTS");
  // A negative count is taken as 0. With m_nNoOfQuorvanes at 2 the total printed is 3: the main
  // farm plus entries 1 and 2 of m_Farms. Entry 0 is passed over.
  const int32_t additional = std::max<int32_t>(0, set.m_nNoOfQuorvanes);
  line(ld("Number of wind farms      ", long(additional) + 1));
  line("Main wind farm            : " + run.LayoutFile);
  for (int32_t n = 1; n <= additional; ++n) {
    // When m_Farms is shorter than the count, the line is still printed, with an empty name.
    const std::string file =
        n < static_cast<int32_t>(set.m_Farms.size()) ? set.m_Farms[size_t(n)].LayoutFile : "";
    line(Fmt("Additional wind farm %2ld   : %s", long(n), file.c_str()));
  }
  line("");

  line("VIEWPOINT");
  // Used when the run has no viewpoint, so that the section is still printed. It is declared
  // outside the test because v may point at it until the section ends.
  CViewPoint none;
  const CViewPoint* v = const_cast<CQvWireData&>(set).GetFirstViewpoint();
  if (!v) v = &none;
  line("Title                     : " + v->Title);
  line(ld("Viewpoint easting         ", v->ViewEasting));
  line(ld("Viewpoint northing        ", v->ViewNorthing));
  line(f2("Viewpoint height          ", v->ViewEyeHeight));
  line(f2("Included angle            ", v->ViewIncAngle));
  line(f2("Direction                 ", v->ViewDirection));
  line(f2("Pitch angle               ", v->ViewPitch));
  if (v->UseTarget) {
    line(ld("Target easting            ", v->TargetEasting));
    line(ld("Target northing           ", v->TargetNorthing));
  } else {
    line("Target point is not used");
  }
  if (v->UseSpecGeom) {
    line(f2("Turbine hub height        ", v->TurbineHuhHeight));
    line(f2("Turbine diameter          ", v->TurbineDiameter));
  } else {
    line("Turbine geometry specification is not used");
  }

  line("LIGHTING");
  line(ld("Sun easting               ", run.XSun));
  line(ld("Sun northing              ", run.YSun));
  line(ld("Sun altitude              ", run.ZSun));
  auto pc = [&](const char* label, long v) { line(Fmt("%s: %ld%%", label, v)); };
  pc("Ambient light             ", run.Ambient);
  pc("Ambient variability       ", run.AmbientVar);
  pc("Diffuse light             ", run.Diffuse);
  pc("Specular light            ", run.Specular);
  pc("Brightness shift          ", run.BrightShift);
  pc("Red shift                 ", run.RedShift);
  pc("Green shift               ", run.GreenShift);
  pc("Blue shift                ", run.BlueShift);
  line(ld("Blur level                ", run.BlurLevel));

  line("FOG");
  const int32_t model = run.m_nFogModel;
  // Without fog the listing ends here; no colour or aviation light line follows.
  if (model == 0) {
    line("Model                     : Fog is not specified.");
    return out;
  }
  const std::string density = Fmt("Density                   : %.6lf", run.Density);
  switch (model) {
    case 1:
      line("Model                     : Exponential fading.");
      line(density);
      break;
    case 2:
      line("Model                     : Exponential squared fading.");
      line(density);
      break;
    case 3:
      line("Model                     : Linear fading from start to end.");
      line(density);
      line(Fmt("Start                     : %.1lf", run.Start));
      line(Fmt("End                       : %.1lf", run.End));
      break;
    // An unknown model gets no model or density line, but the colour and aviation lines still
    // follow.
    default:
      break;
  }
  // Any source other than 1 and 2 prints the stored colour, which has red in its top byte:
  // 0xC0D0E000 gives 192, 208, 224.
  if (run.m_nFogColourSource == 1)
    line("Fog colour from photo at each nacelle for a turbine.");
  else if (run.m_nFogColourSource == 2)
    line("Fog colour from photo at each blade tip for a turbine.");
  else
    line(Fmt("Colour, red, green, blue  : %ld,  %ld,  %ld", long((run.FogColour >> 24) & 0xFF),
             long((run.FogColour >> 16) & 0xFF), long((run.FogColour >> 8) & 0xFF)));
  line(run.AVLights ? "Fog is applied to aviation lights" : "Fog is not applied to aviation lights");
  return out;
}

// A negative titleLines or commentLines has the text itself counted. Two additional farms, a
// one-line title, a three-line comment, a target and no specified geometry give 48 + 2 + 1 + 3 - 1
// = 53.
int32_t MontageListingExpectedLines(const CQvMontageData& run, int32_t titleLines,
                                    int32_t commentLines) {
  const int32_t title = std::max(1, titleLines >= 0 ? titleLines : CountTextLines(run.m_header.Title));
  const int32_t comment =
      std::max(1, commentLines >= 0 ? commentLines : CountTextLines(run.m_header.Comment));
  int32_t lines = 48 + std::max<int32_t>(0, run.GetWireData().m_nNoOfQuorvanes) + title + comment;
  CQvWireData& set = const_cast<CQvWireData&>(run.GetWireData());
  if (const CViewPoint* v = set.GetFirstViewpoint()) {
    // The body prints two lines for a target or a geometry in use and one otherwise, hence one
    // less for each.
    if (!v->UseTarget) --lines;
    if (!v->UseSpecGeom) --lines;
  } else {
    lines -= 2;
  }
  return lines;
}
