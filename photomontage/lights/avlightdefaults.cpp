/*
 * Keeps the starting values for new lights in the user's profile, one section for each of the two
 * light types. FromLight followed by Write saves a light's values, and Read followed by ApplyTo
 * puts them on another light. The members in between are whole numbers in small units, such as
 * centimetres and metres, because the numeric entries are stored as integers; the conversions to
 * and from the light's own units sit in FromLight and ApplyTo and must stay each other's inverse.
 */
#include "photomontage/lights/avlightdefaults.h"

#include "photomontage/lights/aviationlight.h"
#include "platform/registry.h"

#include <cmath>

namespace {

// RGBA (red in the top byte, alpha low) and the Windows colour value (red low).
uint32_t RgbaToColorRef(uint32_t rgba) {
  // Opaque red 0xFF0000FF becomes 0x000000FF, or 255. Alpha is lost here, and the way back always
  // sets it to full.
  return ((rgba >> 24) & 0xFF) | (((rgba >> 16) & 0xFF) << 8) | (((rgba >> 8) & 0xFF) << 16);
}
uint32_t ColorRefToRgba(uint32_t c) {
  return ((c & 0xFF) << 24) | (((c >> 8) & 0xFF) << 16) | (((c >> 16) & 0xFF) << 8) | 0xFF;
}
// Rounds rather than cuts, since a product can fall just short: 0.29 * 100.0 is slightly below 29
// and would be cut to 28.
int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

}  // namespace

const char* CAvLightDefaults::SectionOf(int32_t type) {
  // Any type other than the tower shares the nacelle section.
  return type == CAviationLight::kTower ? "AVLIGHTTOWER" : "AVLIGHTNACELLE";
}

// Fills every member even when it returns false, with the fallback given for each missing entry,
// so the values can be used either way.
bool CAvLightDefaults::Read(int32_t type) {
  const std::string s = SectionOf(type);
  const bool tower = type == CAviationLight::kTower;
  m_nModel = plat::GetProfileInt(s, "Model", 2);
  m_nEdgeModel = plat::GetProfileInt(s, "EdgeModel", 0);
  m_nHeightAbDef = plat::GetProfileInt(s, "HeightAbDef", tower ? 1 : 0);
  m_nHeightCM = plat::GetProfileInt(s, "HeightCM", tower ? 4500 : 200);
  m_nSizeCM = plat::GetProfileInt(s, "Size", 1800);
  m_nSizeAtM = plat::GetProfileInt(s, "SizeAtM", 13000);
  m_nSizeGrad = plat::GetProfileInt(s, "SizeGrad", 0);
  m_nSizeCore = plat::GetProfileInt(s, "SizeCore", 50);
  m_nMinPix = plat::GetProfileInt(s, "MinPix", 2);
  m_nLinear = plat::GetProfileInt(s, "Linear", 50);
  m_nSquare = plat::GetProfileInt(s, "Square", 50);
  m_nRange = plat::GetProfileInt(s, "Range", 40000);
  m_nAttCPC = plat::GetProfileInt(s, "AttCPC", 50);
  m_nMinLight = plat::GetProfileInt(s, "MinLight", 50);
  m_nColour = static_cast<uint32_t>(plat::GetProfileInt(s, "Colour", 255));
  m_nFlash = plat::GetProfileInt(s, "Flash", 0);
  m_nFlashRandom = plat::GetProfileInt(s, "FlashRandom", 0);
  m_strFlash = plat::GetProfileString(s, "FlashStr", "");
  // A section without a size was never saved (the missing value reads 1800 here, so
  // look at the stored value itself).
  return plat::GetProfileInt(s, "Size", 0) != 0;
}

bool CAvLightDefaults::Write(int32_t type) const {
  const std::string s = SectionOf(type);
  bool ok = true;
  // The &= form does not short-circuit: after a failed write the remaining entries are still
  // tried, and the result is false if any of them failed. Entries already written stay.
  ok &= plat::WriteProfileInt(s, "Model", m_nModel);
  ok &= plat::WriteProfileInt(s, "EdgeModel", m_nEdgeModel);
  ok &= plat::WriteProfileInt(s, "HeightAbDef", m_nHeightAbDef);
  ok &= plat::WriteProfileInt(s, "HeightCM", m_nHeightCM);
  ok &= plat::WriteProfileInt(s, "Size", m_nSizeCM);
  ok &= plat::WriteProfileInt(s, "SizeAtM", m_nSizeAtM);
  ok &= plat::WriteProfileInt(s, "SizeGrad", m_nSizeGrad);
  ok &= plat::WriteProfileInt(s, "SizeCore", m_nSizeCore);
  ok &= plat::WriteProfileInt(s, "MinPix", m_nMinPix);
  ok &= plat::WriteProfileInt(s, "Linear", m_nLinear);
  ok &= plat::WriteProfileInt(s, "Square", m_nSquare);
  ok &= plat::WriteProfileInt(s, "Range", m_nRange);
  ok &= plat::WriteProfileInt(s, "AttCPC", m_nAttCPC);
  ok &= plat::WriteProfileInt(s, "MinLight", m_nMinLight);
  ok &= plat::WriteProfileInt(s, "Colour", static_cast<int32_t>(m_nColour));
  ok &= plat::WriteProfileInt(s, "Flash", m_nFlash);
  ok &= plat::WriteProfileInt(s, "FlashRandom", m_nFlashRandom);
  ok &= plat::WriteProfileString(s, "FlashStr", m_strFlash);
  return ok;
}

void CAvLightDefaults::FromLight(const CAviationLight& light) {
  m_nModel = light.m_nModel;
  m_nEdgeModel = light.m_nEdgeModel;
  // Only the first position supplies the height and its reference; the other positions and the X
  // and Y offsets are not saved.
  m_nHeightAbDef = light.m_nHeightRef[0];
  m_nHeightCM = Round(light.m_dHeight[0] * 100.0);
  m_nSizeCM = Round(light.m_dSize * 100.0);
  // 13.0 km is stored as 13000 m.
  m_nSizeAtM = Round(light.m_dSizeAtKm * 1000.0);
  m_nSizeGrad = light.m_nSizeGrad;
  m_nSizeCore = light.m_nSizeCore;
  m_nMinPix = light.m_nMinPixel;
  m_nLinear = light.m_nLinear;
  m_nSquare = light.m_nSquare;
  m_nRange = light.m_nRange;
  m_nAttCPC = Round(light.m_dAttConstant * 100.0);
  m_nMinLight = light.m_nMinLight;
  m_nColour = RgbaToColorRef(light.m_nColour);
  m_strFlash = FormatFlashPattern(light);
  // A flash needs at least one on and off pair, hence two durations.
  m_nFlash = light.GetNumOfFlashes() >= 2 ? 1 : 0;
  m_nFlashRandom = light.m_nRandomFlash == 1 ? 1 : 0;
}

// Leaves the type, number of positions, mode and turbine list alone. The attenuation coefficients
// also stay as they were until UpdateSizeFactors is called.
void CAvLightDefaults::ApplyTo(CAviationLight& light) const {
  light.m_nModel = m_nModel;
  light.m_nEdgeModel = m_nEdgeModel;
  light.m_dSize = m_nSizeCM / 100.0;
  light.m_dSizeAtKm = m_nSizeAtM / 1000.0;
  light.m_nSizeGrad = m_nSizeGrad;
  light.m_nSizeCore = m_nSizeCore;
  light.m_nMinPixel = m_nMinPix;
  light.m_nLinear = m_nLinear;
  light.m_nSquare = m_nSquare;
  light.m_nRange = m_nRange;
  light.m_dAttConstant = m_nAttCPC / 100.0;
  light.m_nMinLight = m_nMinLight;
  light.m_nColour = ColorRefToRgba(m_nColour);
  light.m_nRandomFlash = m_nFlashRandom ? 1 : 0;
  if (m_nFlash) {
    // Parsing sets the flash count, the durations and the cycle together.
    ParseFlashPattern(m_strFlash, light);
  } else {
    // The count goes to 0 before the sum, so the cycle becomes 0 too and IsLightOn reports a
    // steady light.
    light.SetNumOfFlashes(0);
    light.GetFlashTotal();
  }
  // Covers all positions, not just those in use, so the saved height also holds if the number is
  // raised afterwards.
  for (int i = 0; i < CAviationLight::kMaxPositions; ++i) {
    light.m_nHeightRef[i] = m_nHeightAbDef;
    light.m_dHeight[i] = m_nHeightCM / 100.0;
    light.m_dX[i] = 0.0;
    light.m_dY[i] = 0.0;
  }
}
