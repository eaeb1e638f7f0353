/*
 * Turns the settings in a run's CFlikData into text in two forms: the aligned lines of the printed
 * listing, and the id, label and value entries of the dialog. Both builders take the maximum
 * distance, the visibility sentence and the real-world test from the same helpers, so a change
 * there shows in both. Other values are formatted separately in each builder, so a new setting or
 * another number of decimals has to be entered twice. The run is only read, and each call builds
 * its result afresh.
 */
#include "flicker/flickerlisting.h"

#include "datadocs/keyio.h"
#include "flicker/calc/flikdata.h"
#include "foundation/files/textutil.h"

#include <algorithm>

using qvdd::Fmt;

namespace {

// The %ld conversions need a long, whose width differs between platforms, so the 32-bit fields are
// converted explicitly before they go to Fmt.
long L(int32_t v) { return static_cast<long>(v); }
double D(float v) { return static_cast<double>(v); }

}  // namespace

// The mode picks which one of four separately stored numbers counts: mode 2 with MaxBTips at 10
// gives "10 x blade tip height" and the other three are ignored. Mode 0 and values outside 1 to 3
// fall through to metres, so an unexpected mode still gives a text.
std::string ShadeMaxDistanceText(const CFlikData& r) {
  switch (r.MaxMode) {
    case 1: return Fmt("%ld x rotor diameter", L(r.MaxDiams));
    case 2: return Fmt("%ld x blade tip height", L(r.MaxBTips));
    case 3: return Fmt("%ld x average blade chord", L(r.MaxChords));
    default: return Fmt("%ld metres", L(r.MaxMetres));
  }
}

// Zero and negative modes count as the old horizon method along with 1, and modes above 3 count as
// the rotor edges along with 3.
std::string ShadeVisibilityText(const CFlikData& r) {
  if (r.VisibilityMode <= 1) return "Calculation based on the pre 5.0.2.2 release horizon method.";
  if (r.VisibilityMode == 2) return "Calculation based on sun relative to horizon at rotor hub centre.";
  return "Calculation based on sun relative to horizon at rotor hub edges.";
}

// Only the name is tested here, not whether the file can be found.
bool ShadeUsesRealWorld(const CFlikData& r) { return r.UseRealWorld && !r.TimeSeries.empty(); }

// A line added to this heading also has to be added to the closing 3 in ShadeListingLength.
std::vector<std::string> ShadeListingHeader(const CFlikData& run, const std::string& runFileName) {
  return {"Project name              : " + run.GetProjectName(),
          "Shadow flicker file       : " + runFileName, ""};
}

std::vector<CListingItem> ShadeListingBody(const CFlikData& r) {
  // The items made from the document header come first; the run's own lines are appended behind
  // them.
  std::vector<CListingItem> out = HeaderListingItems(r.m_header);
  auto line = [&](std::string text) { out.push_back({CListingItem::Line, std::move(text), {}, {}}); };
  line("GENERAL");
  line("Layout file name          : " + r.LayoutFile);
  line("Maximum shadow distance   : " + ShadeMaxDistanceText(r));
  line(Fmt("Minimum sun height        : %.2f degs", D(r.MinimumSunHeight)));
  line(Fmt("Calculation year          : %ld", L(r.ShadowYear)));
  line(ShadeVisibilityText(r));
  // Both branches give two lines, the second one by way of an empty line, so the sections that
  // follow start at the same place whichever geometry is used.
  if (r.UseSpecifiedGeom) {
    line(Fmt("Turbine hub height        : %.2f m", D(r.TurbineHuhHeight)));
    line(Fmt("Turbine diameter          : %.2f m", D(r.TurbineDiameter)));
  } else {
    line("Layout turbine geometry used.");
    line("");
  }
  line("");
  line("EARTH'S RADIUS");
  // Refraction is looked at only while curvature is on. With curvature off, a stored UseRefraction
  // is ignored and both are listed as not used, which again keeps the section at two lines.
  if (r.UseCurvature) {
    line(Fmt("Using Earth's radius      : %ld", L(r.RadiusKM)));
    line(r.UseRefraction ? Fmt("Atmospheric refraction    : %.4f", r.RefractCoeff)
                         : std::string("Not using atmospheric refraction."));
  } else {
    line("Not using Earth's curvature.");
    line("Not using atmospheric refraction.");
  }
  line("");
  line("MAP REGION");
  line(Fmt("West                      : %ld", L(r.West)));
  line(Fmt("South                     : %ld", L(r.South)));
  line(Fmt("East                      : %ld", L(r.East)));
  line(Fmt("North                     : %ld", L(r.North)));
  line(Fmt("Grid spacing              : %ld", L(r.GridSpacing)));
  line("");
  line("REAL WORLD DATA");
  // The listing ends here without real-world data, so visibility, wind and profile settings that
  // the run still holds are not printed as if they applied.
  if (!ShadeUsesRealWorld(r)) {
    line("Not using real World data.");
    return out;
  }
  line("Using real World data.");
  line("File name                 : " + r.TimeSeries);
  line(r.UseVisibility ? "Using sun visibility." : "Not using sun visibility.");
  line(r.UseWindAngle ? Fmt("Using wind angle, maximum : %.2f degs", D(r.MaximumWindAngle))
                      : std::string("Not using wind angle."));
  if (r.UseWindSpeed) {
    line(Fmt("Using wind speed, minimum : %.2f m/s", D(r.MinimumWindSpeed)));
    line(Fmt("Using wind speed, maximum : %.2f m/s", D(r.MaximumWindSpeed)));
  } else {
    line("Not using wind speed.");
  }
  // The reference height is printed for every profile. Profile 1 adds Z0, 2 adds the exponent, and
  // other values are listed as uniform.
  if (r.Profile == 1) {
    line(Fmt("Using wind profile,  z0   : %.4f", D(r.Z0)));
    line(Fmt("    at reference height   : %.2f metres", D(r.ReferenceHeight)));
  } else if (r.Profile == 2) {
    line(Fmt("Using wind profile,  exp  : %.3f", D(r.Exponent)));
    line(Fmt("    at reference height   : %.2f metres", D(r.ReferenceHeight)));
  } else {
    line("Using wind profile        : uniform");
    line(Fmt("    with reference height : %.2f metres", D(r.ReferenceHeight)));
  }
  return out;
}

// An empty title or comment still takes up one line, hence the lower limit of 1. A title of three
// lines with an empty comment gives 26 + 3 + 1 + 3 = 33.
int32_t ShadeListingLength(const CFlikData& r) {
  const int32_t title = std::max(1, CountTextLines(r.m_header.Title));
  const int32_t comment = std::max(1, CountTextLines(r.m_header.Comment));
  return 26 + title + comment + 3;
}

// The ids do not rise in step with the entries, so the order of the vector has to be kept by hand
// and must not be sorted by id. An entry with an empty label holds either a whole sentence or a
// bare value that belongs to the caption entry before it.
std::vector<CQvShadeDataField> ShadeDataFields(const CFlikData& r, const std::string& runFileName) {
  const CDataHeader& h = r.m_header;
  std::vector<CQvShadeDataField> f = {
      {4701, "Project name :", r.GetProjectName()},
      {4702, "Run name :", runFileName},
      {4706, "Created :", h.GetCreatedText()},
      {4707, "Last Saved :", h.GetRevisedText()},
      {4708, "Revision :", Fmt("%ld", static_cast<long>(h.Version))},
      {4703, "Title :", h.Title},
      {4704, "Author :", h.Author},
      {4705, "Comment :", h.Comment},
      {4715, "Layout name :", r.LayoutFile},
      {4716, "Maximum distance of shadow influence : ", ShadeMaxDistanceText(r)},
      {4718, "Minimum sun height above the horizon : ", Fmt("%.2f degs", D(r.MinimumSunHeight))},
      {4724, "Year used for calculation :", Fmt("%ld", L(r.ShadowYear))},
      {4700, "", ShadeVisibilityText(r)},
  };
  // Specified geometry spreads over four controls, caption and value in turn. Otherwise 4717
  // carries a whole sentence and 4720 to 4722 get no entry at all, not an empty one.
  if (r.UseSpecifiedGeom) {
    f.push_back({4717, "", "Turbine hub height specified :"});
    f.push_back({4721, "", Fmt("%.2f m", D(r.TurbineHuhHeight))});
    f.push_back({4720, "", "Turbine diameter specified :"});
    f.push_back({4722, "", Fmt("%.2f m", D(r.TurbineDiameter))});
  } else {
    f.push_back({4717, "", "Layout turbine geometry used."});
  }
  // The entries reach only as far as the settings do: no curvature stops at 4730, curvature
  // without refraction stops at 4732, and both together go on to the coefficient in 4733.
  if (r.UseCurvature) {
    f.push_back({4730, "", "Using Earth's curvature,  radius :"});
    f.push_back({4731, "", Fmt("%ld", L(r.RadiusKM))});
    if (r.UseRefraction) {
      f.push_back({4732, "", "Using atmospheric refraction :"});
      f.push_back({4733, "", Fmt("%.4f", r.RefractCoeff)});
    } else {
      f.push_back({4732, "", "Not using atmospheric refraction."});
    }
  } else {
    f.push_back({4730, "", "Not using Earth's curvature."});
  }
  // The bounds run West, East, South, North here, while the listing has West, South, East, North.
  f.push_back({4711, "West", Fmt("%ld", L(r.West))});
  f.push_back({4714, "East", Fmt("%ld", L(r.East))});
  f.push_back({4713, "South", Fmt("%ld", L(r.South))});
  f.push_back({4712, "North", Fmt("%ld", L(r.North))});
  f.push_back({4719, "Grid spacing : ", Fmt("%ld", L(r.GridSpacing))});
  if (ShadeUsesRealWorld(r)) {
    f.push_back({4734, "", "Using real World data."});
    f.push_back({4735, "", Fmt("File name :   %s", r.TimeSeries.c_str())});
    f.push_back({4736, "", r.UseVisibility ? "Using sun visibility." : "Not using sun visibility."});
    f.push_back({4737, "", r.UseWindAngle
                               ? Fmt("Using wind angle,  maximum %.2f degs", D(r.MaximumWindAngle))
                               : std::string("Not using wind angle.")});
    f.push_back({4738, "", r.UseWindSpeed
                               ? Fmt("Using wind speed,  minimum %.2f m/s,  maximum %.2f m/s",
                                     D(r.MinimumWindSpeed), D(r.MaximumWindSpeed))
                               : std::string("Not using wind speed.")});
    // One control takes the whole profile, so the parameter and its reference height, two lines in
    // the listing, are joined here. The choice of cases has to stay the same as in
    // ShadeListingBody.
    std::string profile;
    if (r.Profile == 1)
      profile = Fmt("Using wind profile,  z0 %.4f at reference height %.2f metres", D(r.Z0),
                    D(r.ReferenceHeight));
    else if (r.Profile == 2)
      profile = Fmt("Using wind profile,  exp %.3f at reference height %.2f metres", D(r.Exponent),
                    D(r.ReferenceHeight));
    else
      profile = Fmt("Using wind profile,  uniform with reference height %.2f metres",
                    D(r.ReferenceHeight));
    f.push_back({4739, "", profile});
  } else {
    f.push_back({4734, "", "Not using real World data."});
  }
  return f;
}
