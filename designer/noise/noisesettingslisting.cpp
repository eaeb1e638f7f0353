/*
 * Turns a noise run's settings into listing lines, section by section, by appending to one vector
 * in print order. Choices that do not apply are printed as N/A, None or a similar text instead of
 * being left out, so the alternatives of a section add equally many lines. A new line in one
 * branch therefore needs a counterpart in the others, or the line count will depend on the
 * settings.
 */
#include "designer/noise/noisesettingslisting.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/qvnoisedata.h"

using qvdd::Fmt;

// The steps are 5 % up to index 1 and 10 % from there on: 0 gives 10, 1 gives 15, 2 gives 20 and 7
// gives 70.
int32_t HumidityPercent(int32_t h) { return h <= 1 ? 10 + 5 * h : 10 * h; }
// Index 0 is -20 degrees and each step adds 5, so index 4 gives 0 and index 6 gives 10.
int32_t TemperatureDegrees(int32_t t) { return 5 * t - 20; }

std::vector<std::string> NoiseSettingsLines(const CQVNoiseData& d, bool windFromTurbineData) {
  std::vector<std::string> out;
  auto line = [&](const std::string& text) { out.push_back(text); };
  if (d.UseSpecifiedTurb) {
    line("Turbine noise data        : Specified turbine file");
    line("Turbine file              : " + d.TurbineName);
  } else {
    line("Turbine noise data        : From the layout");
    line("Turbine file (first)      : " + d.TurbineName);
  }
  line("");
  line("NOISE MODEL");
  line(d.NoiseModel ? "Noise standard            : ISO 9613"
                    : "Noise standard            : Danish");
  line(d.SpreadingModel ? std::string("Noise spreading model     : Octaves")
                        : Fmt("Noise spreading model     : %s %.5f dB/m",
                              "Broadband with attenuation", double(d.AttenuationBroad)));
  line(d.LineOfSight ? "Use line-of-sight distance: Yes" : "Use line-of-sight distance: No");
  line("");
  line("ATMOSPHERIC ATTENUATION");
  switch (d.AttenuationModel) {
    case 0:
      line("Source of attenuation     : Danish standard");
      line("Humidity                  : N/A");
      line("Temperature               : N/A");
      line("Attenuation coefficients  : Not used - broadband set");
      break;
    case 1:
      line("Source of attenuation     : Set manually");
      line("Humidity                  : N/A");
      line("Temperature               : N/A");
      line("Attenuation coefficients");
      break;
    default:
      line("Source of attenuation     : ISO 9613");
      // The cast matches the argument to %ld, since int32_t need not be a long.
      line(Fmt("Humidity                  : %ld %%", long(HumidityPercent(d.Humidity))));
      line(Fmt("Temperature               : %ld deg C", long(TemperatureDegrees(d.Temperature))));
      line("Attenuation coefficients");
      break;
  }
  // The texts must stay in the band order of OctAttenuation. If kOctaves grew without new texts
  // here, the missing entries would be null format pointers.
  static constexpr const char* kBands[CQVNoiseData::kOctaves] = {
      "  63 Hz                   : %.5f", " 125 Hz                   : %.5f",
      " 250 Hz                   : %.5f", " 500 Hz                   : %.5f",
      "1000 Hz                   : %.5f", "2000 Hz                   : %.5f",
      "4000 Hz                   : %.5f", "8000 Hz                   : %.5f"};
  // The band values are printed for every attenuation source, outside the switch, so the sections
  // below keep their positions.
  for (int i = 0; i < CQVNoiseData::kOctaves; ++i)
    line(Fmt(kBands[i], double(d.OctAttenuation[size_t(i)])));
  line("");
  line("GROUND ATTENUATION");
  switch (d.GroundModel) {
    case 0:
      line("Formulation               : None");
      line("Source porosity           : N/A");
      line("Middle porosity           : N/A");
      line("Receiver porosity         : N/A");
      line("Receiver height           : N/A");
      break;
    case 1:
      line("Formulation               : ISO 9613");
      line(Fmt("Source porosity           : %.2f", double(d.PorositySource)));
      line(Fmt("Middle porosity           : %.2f", double(d.PorosityMiddle)));
      line(Fmt("Receiver porosity         : %.2f", double(d.PorosityReceiver)));
      line(Fmt("Receiver height           : %.2f", double(d.HeightReceiver)));
      break;
    default:
      line("Formulation               : Alternate ISO 9613");
      line("Source porosity           : N/A");
      line("Middle porosity           : N/A");
      line("Receiver porosity         : N/A");
      line(Fmt("Receiver height           : %.2f", double(d.HeightReceiver)));
      break;
  }
  line("");
  line("WIND SPEED");
  line(d.UseRefConditions ? "Turbine reference         : Yes" : "Turbine reference         : No");
  // The short form needs both conditions. A run on reference conditions without
  // windFromTurbineData lists its speed and height below.
  if (d.UseRefConditions && windFromTurbineData) {
    line("Wind speed                : From turbine data");
    line("Wind speed height         : From turbine data");
    line("Wind speed exponent       : N/A");
  } else {
    line(Fmt("Wind speed                : %.2f", double(d.WindSpeed)));
    line(Fmt("Wind speed height         : %.1f", double(d.Height)));
    // On reference conditions the profile is N/A, because WriteTo then stores a fixed exponent and
    // roughness length that are not the user's choice. Otherwise only the parameter of the
    // selected profile is shown.
    if (d.UseRefConditions)
      line("Wind speed profile        : N/A");
    else if (d.UseExponent)
      line(Fmt("Wind profile exponent     : %.4f", double(d.Exponent)));
    else
      line(Fmt("Wind profile Z0           : %.4f", double(d.Z0)));
  }
  line("");
  line("ADDITIONAL FACTORS");
  line(d.UseBaseLevel ? Fmt("Base noise level          : %.2f", double(d.BaseLevelNoise))
                      : std::string("Base noise level          : None"));
  // The cast lets the limit print with %.2f, so 5000 appears as 5000.00.
  line(d.UseDistanceLimit ? Fmt("Distance limit            : %.2f", double(d.DistanceLimit))
                          : std::string("Distance limit            : None"));
  return out;
}
