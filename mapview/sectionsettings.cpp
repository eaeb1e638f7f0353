/*
 * Moves the section's display settings between the object and the profile, and derives the
 * curvature coefficient from them. Load and Save share their key names, so a key changed in one
 * must change in the other. Line styles go under numbered keys; the refraction values travel as
 * text, the other numbers as integers.
 */
#include "mapview/sectionsettings.h"

#include "mapview/sectionprofile.h"
#include "platform/registry.h"

#include <cstdio>

namespace {

// A "%lf" value of the profile; an empty or unreadable text keeps the value.
void ReadSectionReal(const char* key, double& value) {
  const std::string text = plat::GetProfileString(CSectionSettings::kProfileSection, key, "");
  double v;
  // Parsing into a local first keeps a failed conversion from disturbing the setting; text after a
  // leading number is ignored, so "1.5x" gives 1.5.
  if (!text.empty() && std::sscanf(text.c_str(), "%lf", &v) == 1) value = v;
}

std::string SectionLineKey(const char* name, int32_t line) { return name + std::to_string(line); }

}  // namespace

void CSectionSettings::Load() {
  // A fresh object supplies the fallbacks, so a missing key resets its field whatever this object
  // held before.
  const CSectionSettings defaults;
  const char* s = kProfileSection;
  m_bShowTitle = plat::GetProfileInt(s, "ShowTitle", defaults.m_bShowTitle);
  m_nTitleJustify = plat::GetProfileInt(s, "TitleJustify", defaults.m_nTitleJustify);
  m_strTitle = plat::GetProfileString(s, "Title", defaults.m_strTitle);
  if (m_strTitle.size() > static_cast<size_t>(kMaxTitle)) m_strTitle.resize(kMaxTitle);
  m_bFalseZero = plat::GetProfileInt(s, "FalseZero", defaults.m_bFalseZero);
  m_nHeightZero = plat::GetProfileInt(s, "HeightZero", defaults.m_nHeightZero);
  m_nHeightScale = plat::GetProfileInt(s, "HeightScale", defaults.m_nHeightScale);
  m_bEarthCurve = plat::GetProfileInt(s, "EarthCurve", defaults.m_bEarthCurve);
  m_bEarthRefract = plat::GetProfileInt(s, "EarthRefract", defaults.m_bEarthRefract);
  m_nEarthRadKM = plat::GetProfileInt(s, "EarthRadKM", defaults.m_nEarthRadKM);
  m_nEarthRMethod = plat::GetProfileInt(s, "EarthRMethod", defaults.m_nEarthRMethod);
  // These two bypass the defaults object, so loading into a used object can carry its old
  // refraction values over.
  ReadSectionReal("EarthRFactor", m_dEarthRFactor);
  ReadSectionReal("EarthRCoeff", m_dEarthRCoeff);
  for (int32_t i = 0; i < kLines; ++i) {
    SectionLineStyle& line = m_Lines[i];
    const SectionLineStyle& d = defaults.m_Lines[i];
    line.show = plat::GetProfileInt(s, SectionLineKey("LineShow", i), d.show);
    line.type = plat::GetProfileInt(s, SectionLineKey("LineType", i), d.type);
    line.width = plat::GetProfileInt(s, SectionLineKey("LineWidth", i), d.width);
    line.colour = static_cast<uint32_t>(
        plat::GetProfileInt(s, SectionLineKey("LineColour", i), static_cast<int32_t>(d.colour)));
  }
}

void CSectionSettings::Save() const {
  const char* s = kProfileSection;
  plat::WriteProfileInt(s, "ShowTitle", m_bShowTitle);
  plat::WriteProfileInt(s, "TitleJustify", m_nTitleJustify);
  plat::WriteProfileString(s, "Title", m_strTitle);
  plat::WriteProfileInt(s, "FalseZero", m_bFalseZero);
  plat::WriteProfileInt(s, "HeightZero", m_nHeightZero);
  plat::WriteProfileInt(s, "HeightScale", m_nHeightScale);
  plat::WriteProfileInt(s, "EarthCurve", m_bEarthCurve);
  plat::WriteProfileInt(s, "EarthRefract", m_bEarthRefract);
  plat::WriteProfileInt(s, "EarthRadKM", m_nEarthRadKM);
  plat::WriteProfileInt(s, "EarthRMethod", m_nEarthRMethod);
  char text[64];
  // Only four decimals survive: 0.06504 comes back as 0.065 after a save and load.
  std::snprintf(text, sizeof text, "%.4lf", m_dEarthRFactor);
  plat::WriteProfileString(s, "EarthRFactor", text);
  std::snprintf(text, sizeof text, "%.4lf", m_dEarthRCoeff);
  plat::WriteProfileString(s, "EarthRCoeff", text);
  for (int32_t i = 0; i < kLines; ++i) {
    const SectionLineStyle& line = m_Lines[i];
    plat::WriteProfileInt(s, SectionLineKey("LineShow", i), line.show);
    plat::WriteProfileInt(s, SectionLineKey("LineType", i), line.type);
    plat::WriteProfileInt(s, SectionLineKey("LineWidth", i), line.width);
    plat::WriteProfileInt(s, SectionLineKey("LineColour", i), static_cast<int32_t>(line.colour));
  }
}

// With the default radius of 6370 km and no refraction this is 1 / 12,740,000, about 7.85e-8 per
// metre, or 7.85 m over 10 km.
double CSectionSettings::CurvatureCoefficient() const {
  return SectionCurvatureCoefficient(m_bEarthCurve, m_bEarthRefract, m_nEarthRadKM,
                                     m_nEarthRMethod, m_dEarthRFactor, m_dEarthRCoeff);
}
