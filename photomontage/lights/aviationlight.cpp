/*
 * Holds the values of one light, answers whether it is lit at a given moment and which turbines it
 * serves, and copies lists of lights. Construction sets the defaults of a type first and then lays
 * a source's values over them. Counts and turbine list change through setters that clamp or
 * replace them, while the flash cycle and attenuation coefficients are derived values that follow
 * only when GetFlashTotal or UpdateSizeFactors is called. The text functions at the end translate
 * the flash durations to and from a comma-separated list.
 */
#include "photomontage/lights/aviationlight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

CAviationLight::CAviationLight() { SetDefaults(kNacelle); }

CAviationLight::CAviationLight(const CAviationLight* source) {
  // Defaults come first because CopyFrom fills only the positions and durations in use; the
  // remaining array entries keep the values set here.
  SetDefaults(source ? source->m_nType : kNacelle);
  if (source) CopyFrom(*source);
}

CAviationLight::~CAviationLight() = default;

void CAviationLight::DefaultPosition(int32_t type, int32_t* heightRef, double* height) {
  const bool tower = type == kTower;
  *heightRef = tower ? 1 : 0;
  *height = tower ? 45.0 : 2.0;
}

void CAviationLight::SetDefaults(int32_t type) {
  const bool tower = type == kTower;
  m_nType = tower ? kTower : kNacelle;
  m_nLight = 1;
  m_nMode = 0;
  m_nModel = 2;
  m_nEdgeModel = 0;
  m_nNumber = 1;
  // Fills every position although only one is in use, so that raising the number later brings up
  // default positions.
  for (int i = 0; i < kMaxPositions; ++i) {
    DefaultPosition(m_nType, &m_nHeightRef[i], &m_dHeight[i]);
    m_dX[i] = 0.0;
    m_dY[i] = 0.0;
  }
  m_dSize = 18.0;
  m_dSizeAtKm = 13.0;
  m_nSizeGrad = 0;
  m_nSizeCore = 35;
  m_nMinPixel = 2;
  m_nLinear = 50;
  m_nSquare = 50;
  m_nRange = 40000;
  m_nMinLight = 50;
  m_nRandomFlash = 0;
  m_nFlashCycle = 0;
  m_nNumOfFlashes = 0;
  std::fill(std::begin(m_nFlashes), std::end(m_nFlashes), 0);
  m_nNumOfTurbs = 0;
  m_pTurbineID.reset();
  m_nColour = tower ? 0xFFFFFFFFu : 0xFF0000FFu;
  m_dLinear = 0.0;
  m_dQuadratic = 0.0;
  m_dAttConstant = 0.5;
  m_nSchematicDraw = 1;
  m_nSizeType = 0;
  m_nSizeMM = 20;
  m_nSizeMetres = 4;
  m_nSymbol = tower ? 2 : 1;
  m_nColourSch = tower ? 0x0000FFFFu : 0xFF0000FFu;
}

void CAviationLight::CopyFrom(const CAviationLight& s) {
  m_nType = s.m_nType;
  m_nLight = s.m_nLight;
  m_nMode = s.m_nMode;
  m_nModel = s.m_nModel;
  m_nEdgeModel = s.m_nEdgeModel;
  // Bounds the loop below by the array size whatever the source holds.
  m_nNumber = std::min<uint32_t>(s.m_nNumber, kMaxPositions);
  for (uint32_t i = 0; i < m_nNumber; ++i) {
    m_nHeightRef[i] = s.m_nHeightRef[i];
    m_dHeight[i] = s.m_dHeight[i];
    m_dX[i] = s.m_dX[i];
    m_dY[i] = s.m_dY[i];
  }
  m_dSize = s.m_dSize;
  m_dSizeAtKm = s.m_dSizeAtKm;
  m_nSizeGrad = s.m_nSizeGrad;
  m_nSizeCore = s.m_nSizeCore;
  m_nMinPixel = s.m_nMinPixel;
  m_nLinear = s.m_nLinear;
  m_nSquare = s.m_nSquare;
  m_nRange = s.m_nRange;
  m_nMinLight = s.m_nMinLight;
  m_nColour = s.m_nColour;
  m_dLinear = s.m_dLinear;
  m_dQuadratic = s.m_dQuadratic;
  m_dAttConstant = s.m_dAttConstant;
  m_nRandomFlash = s.m_nRandomFlash;
  m_nNumOfFlashes = std::clamp<int32_t>(s.m_nNumOfFlashes, 0, kMaxFlashes);
  for (int32_t i = 0; i < m_nNumOfFlashes; ++i) m_nFlashes[i] = s.m_nFlashes[i];
  // The cycle is summed again from the copied durations rather than taken from the source.
  GetFlashTotal();
  m_nSchematicDraw = s.m_nSchematicDraw;
  m_nSizeType = s.m_nSizeType;
  m_nSizeMM = s.m_nSizeMM;
  m_nSizeMetres = s.m_nSizeMetres;
  m_nSymbol = s.m_nSymbol;
  m_nColourSch = s.m_nColourSch;
  // SetTurbineIDs has the last word on the mode copied above: a source with a mode but no turbines
  // ends with mode 0, thus applying to every turbine.
  if (s.m_nMode && s.m_nNumOfTurbs > 0 && s.m_pTurbineID) {
    SetTurbineIDs(s.m_nNumOfTurbs, s.m_pTurbineID.get());
  } else {
    SetTurbineIDs(0, nullptr);
  }
}

// Compares positions and durations only up to their counts, so leftovers beyond them do not
// matter. Floating-point values must match exactly. The stored flash cycle takes part too, so call
// GetFlashTotal after editing durations directly.
bool CAviationLight::IsEqual(const CAviationLight* o) const {
  if (!o) return false;
  if (m_nType != o->m_nType || m_nLight != o->m_nLight || m_nMode != o->m_nMode ||
      m_nModel != o->m_nModel || m_nEdgeModel != o->m_nEdgeModel || m_nNumber != o->m_nNumber)
    return false;
  for (uint32_t i = 0; i < m_nNumber; ++i) {
    if (m_nHeightRef[i] != o->m_nHeightRef[i] || m_dHeight[i] != o->m_dHeight[i] ||
        m_dX[i] != o->m_dX[i] || m_dY[i] != o->m_dY[i])
      return false;
  }
  if (m_dSize != o->m_dSize || m_dSizeAtKm != o->m_dSizeAtKm || m_nSizeGrad != o->m_nSizeGrad ||
      m_nSizeCore != o->m_nSizeCore || m_nMinPixel != o->m_nMinPixel ||
      m_nLinear != o->m_nLinear || m_nSquare != o->m_nSquare || m_nRange != o->m_nRange ||
      m_nMinLight != o->m_nMinLight || m_nColour != o->m_nColour || m_dLinear != o->m_dLinear ||
      m_dQuadratic != o->m_dQuadratic || m_dAttConstant != o->m_dAttConstant ||
      m_nRandomFlash != o->m_nRandomFlash || m_nFlashCycle != o->m_nFlashCycle ||
      m_nNumOfFlashes != o->m_nNumOfFlashes)
    return false;
  for (int32_t i = 0; i < m_nNumOfFlashes; ++i) {
    if (m_nFlashes[i] != o->m_nFlashes[i]) return false;
  }
  if (m_nSchematicDraw != o->m_nSchematicDraw || m_nSizeType != o->m_nSizeType ||
      m_nSizeMM != o->m_nSizeMM || m_nSizeMetres != o->m_nSizeMetres ||
      m_nSymbol != o->m_nSymbol || m_nColourSch != o->m_nColourSch ||
      m_nNumOfTurbs != o->m_nNumOfTurbs)
    return false;
  if (m_nNumOfTurbs > 0) {
    if (!m_pTurbineID || !o->m_pTurbineID) return false;
    // Order counts: the same turbines listed as 1, 2 and 2, 1 make the lights unequal.
    for (int32_t i = 0; i < m_nNumOfTurbs; ++i) {
      if (m_pTurbineID[i] != o->m_pTurbineID[i]) return false;
    }
  }
  return true;
}

// The old list is freed before the new one is copied, so ids must not point into this light's own
// list. A count of 0 or below, or null ids, leaves the light without a list.
void CAviationLight::SetTurbineIDs(int32_t count, const int32_t* ids) {
  m_pTurbineID.reset();
  if (count > 0 && ids) {
    m_pTurbineID = std::make_unique<int32_t[]>(static_cast<size_t>(count));
    std::memcpy(m_pTurbineID.get(), ids, sizeof(int32_t) * static_cast<size_t>(count));
    m_nNumOfTurbs = count;
    m_nMode = 1;
  } else {
    m_nNumOfTurbs = 0;
    m_nMode = 0;
  }
}

bool CAviationLight::AppliesToTurbine(int32_t turbineId) const {
  // The mode is a public field and can be 1 without a list; the light then applies to no turbine.
  if (m_nMode != 1) return true;
  if (!m_pTurbineID) return false;
  for (int32_t i = 0; i < m_nNumOfTurbs; ++i) {
    if (m_pTurbineID[i] == turbineId) return true;
  }
  return false;
}

void CAviationLight::SetNumber(int64_t number) {
  // Clamped while still 64 bits wide, so that -1 becomes 0 and 40 becomes 32 instead of wrapping
  // in the cast.
  m_nNumber = static_cast<uint32_t>(std::clamp<int64_t>(number, 0, kMaxPositions));
}

// Changes the count alone; the durations stay, and the cycle is out of date until GetFlashTotal
// runs.
void CAviationLight::SetNumOfFlashes(int64_t count) {
  m_nNumOfFlashes = static_cast<int32_t>(std::clamp<int64_t>(count, 0, kMaxFlashes));
}

int32_t CAviationLight::GetFlashTotal() {
  // Summed wide: durations come from files and must not overflow the sum.
  int64_t total = 0;
  for (int32_t i = 0; i < m_nNumOfFlashes; ++i) total += m_nFlashes[i];
  m_nFlashCycle = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
  return m_nFlashCycle;
}

// Folds the time into one cycle and walks the durations, switching between on and off. With 100
// and 50 the cycle is 150: 1.2 s is 120, which leaves 20 after the first duration and falls in the
// dark 50; 2.0 s folds to 50 and is lit. The cycle is summed afresh on each call.
bool CAviationLight::IsLightOn(double seconds) {
  if (m_nNumOfFlashes == 0 || seconds <= 0.0) return true;
  const int64_t cycle = GetFlashTotal();
  if (cycle <= 0) return true;
  const double hundredths = std::round(seconds * 100.0);
  // Also true for NaN, which must not be converted to an integer.
  if (!(hundredths < 9.0e18)) return true;
  int64_t k = static_cast<int64_t>(hundredths) % cycle;
  bool on = true;
  for (int32_t i = 0; i < m_nNumOfFlashes; ++i) {
    if (k < m_nFlashes[i]) return on;
    k -= m_nFlashes[i];
    on = !on;
  }
  return true;
}

void CAviationLight::UpdateSizeFactors() {
  // The coefficients are chosen so that constant + linear * R + quadratic * R * R equals c at the
  // range. With a minimum light of 50, c is 2; a constant of 0.5 leaves 1.5, and shares of 50 and
  // 50 give 0.75 to each term at R. This holds when the two shares add up to 100.
  const double c = m_nMinLight > 0 ? 100.0 / m_nMinLight : 100.0;
  const double C = m_dAttConstant;
  const double R = m_nRange;
  m_dLinear = 0.0;
  m_dQuadratic = 0.0;
  if (m_nRange <= 0) return;
  if (m_nLinear != 0 && m_nSquare != 0) {
    m_dLinear = (c - C) / ((100.0 / m_nLinear) * R);
    m_dQuadratic = (c - C) / ((100.0 / m_nSquare) * R * R);
  } else if (m_nLinear != 0) {
    // A single term carries the whole remainder, whatever its percentage. The quadratic term also
    // takes over when both shares are 0.
    m_dLinear = (c - C) / R;
  } else {
    m_dQuadratic = (c - C) / (R * R);
  }
}

void ClearAviationLights(CAviationLightList& lights) {
  for (auto& light : lights) {
    if (!light) continue;
    light->SetTurbineIDs(0, nullptr);
    light->SetDefaults(light->m_nType);
  }
  lights.clear();
}

void CopyAviationLights(const CAviationLightList& source, CAviationLightList& destination) {
  if (source.empty()) return;
  // Clearing the destination would otherwise destroy the source.
  if (&source == &destination) return;
  ClearAviationLights(destination);
  for (const auto& light : source) {
    // Null entries are skipped, so the copy can be shorter than the source.
    if (light) destination.push_back(std::make_unique<CAviationLight>(light.get()));
  }
}

std::string FormatFlashPattern(const CAviationLight& light) {
  std::string text;
  // Goes by the durations themselves, not by the flash count.
  for (int i = 0; i < CAviationLight::kMaxFlashes; ++i) {
    if (light.m_nFlashes[i] <= 0) break;
    text += std::to_string(light.m_nFlashes[i]) + ",";
  }
  if (!text.empty()) text.pop_back();
  return text;
}

void ParseFlashPattern(const std::string& text, CAviationLight& light) {
  int32_t values[CAviationLight::kMaxFlashes] = {};
  int count = 0;
  const char* p = text.c_str();
  while (count < CAviationLight::kMaxFlashes) {
    while (*p == ' ' || *p == ',' || *p == '\t') ++p;
    if (!*p) break;
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    // Text that is not a number ends the reading but keeps the values before it.
    if (end == p || v <= 0 || v > INT32_MAX) break;
    values[count++] = static_cast<int32_t>(v);
    p = end;
  }
  // An odd last duration is dropped: "100,50,30" gives one pair, 100 and 50, and a cycle of 150. A
  // lone "100" gives a steady light.
  const int pairs = count / 2;
  light.SetNumOfFlashes(pairs * 2);
  for (int i = 0; i < CAviationLight::kMaxFlashes; ++i) {
    light.m_nFlashes[i] = i < pairs * 2 ? values[i] : 0;
  }
  light.GetFlashTotal();
}
