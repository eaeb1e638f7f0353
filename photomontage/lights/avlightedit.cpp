/*
 * Converts aviation lights to and from the values their dialogs edit, and carries out the list and
 * position edits on those values. LoadLight fills a CAvLightSpecValues from a light and StoreLight
 * writes it back; SetBuiltInDefaults and ApplySaved reuse that pair by passing a temporary light
 * through it. CAvLightPositions takes a working copy of the positions with Load and hands it back
 * with Store, so nothing reaches the values before Store. The free functions work directly on the
 * light list or on a list of turbine identifiers.
 */
#include "photomontage/lights/avlightedit.h"

#include "photomontage/lights/avlightdefaults.h"

#include <algorithm>
#include <cmath>

namespace avedit {

// Red moves from the top byte to the low one and the alpha byte is dropped: 0xFF8000FF becomes
// 0x000080FF.
inline uint32_t RgbaToColorRef(uint32_t rgba) {
  return ((rgba >> 24) & 0xFF) | (((rgba >> 16) & 0xFF) << 8) | (((rgba >> 8) & 0xFF) << 16);
}
// Alpha comes back as FF whatever it was before, so a light that goes through LoadLight and
// StoreLight ends up opaque.
inline uint32_t ColorRefToRgba(uint32_t c) {
  return ((c & 0xFF) << 24) | (((c >> 8) & 0xFF) << 16) | (((c >> 16) & 0xFF) << 8) | 0xFF;
}
inline int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

}  // namespace avedit


void CAvLightSpecValues::LoadLight(const CAviationLight& l) {
  type = l.m_nType == CAviationLight::kTower ? 1 : 0;
  light = l.m_nLight;
  mode = l.m_nMode;
  model = l.m_nModel;
  edgeModel = l.m_nEdgeModel;
  number = static_cast<int32_t>(l.GetNumber());
  for (int i = 0; i < CAviationLight::kMaxPositions; ++i) {
    heightRef[i] = l.m_nHeightRef[i];
    height[i] = l.m_dHeight[i];
    x[i] = l.m_dX[i];
    y[i] = l.m_dY[i];
  }
  noPositions = number == 0;
  // Sizes become whole centimetres and metres here, so a load and store without any edit can still
  // change them: 0.125 gives 12.5, rounds to 13 and is stored as 0.13.
  sizeCM = avedit::Round(l.m_dSize * 100.0);
  sizeAtM = avedit::Round(l.m_dSizeAtKm * 1000.0);
  sizeGrad = l.m_nSizeGrad;
  sizeCore = l.m_nSizeCore;
  minPixel = l.m_nMinPixel;
  linear = l.m_nLinear;
  square = l.m_nSquare;
  range = l.m_nRange;
  minLight = l.m_nMinLight;
  attConstant = l.m_dAttConstant;
  pattern = FormatFlashPattern(l);
  // Counts the durations before the first one that is not positive. A single duration does not
  // count as flashing; at least two are needed.
  int durations = 0;
  while (durations < CAviationLight::kMaxFlashes && l.m_nFlashes[durations] > 0) ++durations;
  flashing = durations >= 2 ? 1 : 0;
  random = l.m_nRandomFlash == 1 ? 1 : 0;
  colour = avedit::RgbaToColorRef(l.m_nColour);
  // Cleared first because a light without identifiers returns null below, and the previous light's
  // turbines would otherwise stay.
  turbines.clear();
  if (const int32_t* ids = l.GetTurbineIDs())
    turbines.assign(ids, ids + std::max(l.GetNumOfTurbs(), 0));
}

void CAvLightSpecValues::StoreLight(CAviationLight& l) const {
  l.m_nType = LightType();
  l.m_nLight = light;
  l.m_nMode = mode;
  l.m_nModel = model;
  l.m_nEdgeModel = edgeModel;
  l.SetNumber(number);
  for (int i = 0; i < CAviationLight::kMaxPositions; ++i) {
    l.m_nHeightRef[i] = heightRef[i];
    l.m_dHeight[i] = height[i];
    l.m_dX[i] = x[i];
    l.m_dY[i] = y[i];
  }
  l.m_dSize = sizeCM / 100.0;
  l.m_dSizeAtKm = sizeAtM / 1000.0;
  l.m_nSizeGrad = sizeGrad;
  l.m_nSizeCore = sizeCore;
  l.m_nMinPixel = minPixel;
  l.m_nLinear = linear;
  l.m_nSquare = square;
  l.m_nRange = range;
  l.m_nMinLight = minLight;
  l.m_dAttConstant = attConstant;
  if (flashing) {
    ParseFlashPattern(pattern, l);
  } else {
    // With flashing off the pattern text is not stored. All durations go to zero, so a later
    // LoadLight finds none and reports flashing as 0.
    l.SetNumOfFlashes(0);
    std::fill(std::begin(l.m_nFlashes), std::end(l.m_nFlashes), 0);
    l.GetFlashTotal();
  }
  l.m_nRandomFlash = random ? 1 : 0;
  l.m_nColour = avedit::ColorRefToRgba(colour);
  l.SetTurbineIDs(static_cast<int32_t>(turbines.size()), turbines.empty() ? nullptr : turbines.data());
  l.UpdateSizeFactors();
}

std::string CAvLightSpecValues::Check() const {
  // Blanks, tabs and commas alone count as an empty pattern, so " , ," is refused while flashing
  // is on. This test comes first, so its message hides a wrong percentage total.
  if (flashing && pattern.find_first_not_of(" \t,") == std::string::npos) return "Flash pattern must be specified";
  if (linear + square != 100) return "Linear + square % must total 100";
  return {};
}

bool CAvLightSpecValues::CheckTurbineIDs(const std::vector<int32_t>& layout) {
  // An empty layout would otherwise match no identifier and erase the whole turbine list.
  if (layout.empty()) return false;
  std::erase_if(turbines, [&](int32_t id) { return std::find(layout.begin(), layout.end(), id) == layout.end(); });
  return true;
}

void CAvLightSpecValues::SetBuiltInDefaults() {
  CAviationLight fresh;
  fresh.SetDefaults(LightType());
  // LoadLight overwrites every field, so the two values to keep are set aside before it runs and
  // put back afterwards.
  const int32_t keepLight = light;
  std::vector<int32_t> keepTurbines = turbines;
  LoadLight(fresh);
  light = keepLight;
  turbines = std::move(keepTurbines);
  // The mode just loaded belongs to the fresh light, so it is derived again from the turbine list
  // that was put back.
  mode = turbines.empty() ? 0 : 1;
}

void CAvLightSpecValues::ApplySaved(const CAvLightDefaults& saved) {
  CAviationLight l;
  // The current values go into the temporary light first, so that what the saved set does not
  // carry, such as the turbine list, survives the reload below.
  StoreLight(l);
  saved.ApplyTo(l);
  const int32_t keepNumber = number;
  LoadLight(l);
  // The saved set says whether the light flashes, even with a pattern of one duration.
  flashing = saved.m_nFlash ? 1 : 0;
  // LoadLight has just rebuilt the pattern from the durations; the saved text replaces it exactly
  // as it was written.
  pattern = saved.m_strFlash;
  number = keepNumber;
  noPositions = number == 0;
}

void CAvLightSpecValues::ToDefaults(CAvLightDefaults& saved) const {
  saved.m_nModel = model;
  saved.m_nEdgeModel = edgeModel;
  // One height serves the whole set: only the first position is saved, and its X and Y are left
  // out.
  saved.m_nHeightAbDef = heightRef[0];
  saved.m_nHeightCM = avedit::Round(height[0] * 100.0);
  saved.m_nSizeCM = sizeCM;
  saved.m_nSizeAtM = sizeAtM;
  saved.m_nSizeGrad = sizeGrad;
  saved.m_nSizeCore = sizeCore;
  saved.m_nMinPix = minPixel;
  saved.m_nLinear = linear;
  saved.m_nSquare = square;
  saved.m_nRange = range;
  saved.m_nAttCPC = avedit::Round(attConstant * 100.0);
  saved.m_nMinLight = minLight;
  saved.m_nColour = colour;
  saved.m_nFlash = flashing ? 1 : 0;
  saved.m_nFlashRandom = random ? 1 : 0;
  saved.m_strFlash = pattern;
}

std::vector<std::array<std::string, 5>> AvLightListRows(const CAviationLightList& lights) {
  std::vector<std::array<std::string, 5>> rows;
  for (size_t i = 0; i < lights.size(); ++i) {
    const CAviationLight& l = *lights[i];
    std::string ids;
    const int32_t* list = l.GetTurbineIDs();
    if (l.m_nMode == 0 || !list || l.GetNumOfTurbs() <= 0) {
      ids = "All";
    } else {
      for (int32_t k = 0; k < l.GetNumOfTurbs(); ++k) ids += std::to_string(list[k]) + ", ";
      // Cuts the last ", ", turning "4, 9, " into "4, 9". The test above guarantees at least one
      // identifier, so the string is long enough.
      ids.resize(ids.size() - 2);
    }
    rows.push_back({std::to_string(i + 1), l.m_nType == CAviationLight::kNacelle ? "Nacelle" : "Tower",
                    l.m_nLight ? "On" : "Off", std::to_string(l.GetNumber()), ids});
  }
  return rows;
}

int32_t DeleteAvLight(CAviationLightList& lights, int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(lights.size())) return row;
  lights.erase(lights.begin() + row);
  const int32_t n = static_cast<int32_t>(lights.size());
  // With three lights, deleting row 2 leaves n = 2 and selects row 1; deleting the only light
  // gives -1.
  return row >= n ? n - 1 : row;
}

std::unique_ptr<CAviationLight> NewAvLight(const CAviationLightList& lights, int32_t type, int32_t from) {
  const int32_t t = type == 1 ? CAviationLight::kTower : CAviationLight::kNacelle;
  std::unique_ptr<CAviationLight> l;
  // Any number outside the list, such as 0, means no template.
  if (from >= 1 && from <= static_cast<int32_t>(lights.size())) {
    l = std::make_unique<CAviationLight>(lights[static_cast<size_t>(from - 1)].get());
  } else {
    l = std::make_unique<CAviationLight>();
    l->SetDefaults(t);
  }
  // Set after the copy, so a tower made from a nacelle light keeps that light's other values.
  l->m_nType = t;
  return l;
}

void InsertAvTurbine(std::vector<int32_t>& list, int32_t id) {
  if (std::find(list.begin(), list.end(), id) != list.end()) return;
  // Adding 7 to {2, 5, 9} puts it before 9; with no larger identifier the search ends at end() and
  // 7 is appended. The list stays ascending only if it was so before.
  auto at = std::find_if(list.begin(), list.end(), [id](int32_t v) { return v > id; });
  list.insert(at, id);
}

void CAvLightPositions::DefaultFrom(int32_t first) {
  int32_t ref = 0;
  double h = 0.0;
  CAviationLight::DefaultPosition(type == 1 ? CAviationLight::kTower : CAviationLight::kNacelle, &ref, &h);
  // A negative first starts at slot 0, and one at or past the last slot changes nothing.
  for (int32_t i = std::max(first, 0); i < CAviationLight::kMaxPositions; ++i) {
    heightRef[i] = ref;
    height[i] = h;
    x[i] = y[i] = 0.0;
  }
}

void CAvLightPositions::Load(int32_t number, int32_t lightType, const CAvLightSpecValues& v) {
  count = std::clamp(number, 0, static_cast<int32_t>(CAviationLight::kMaxPositions));
  // Must be set before DefaultFrom, which picks the default position by type.
  type = lightType;
  heightRef = v.heightRef;
  height = v.height;
  x = v.x;
  y = v.y;
  DefaultFrom(count);
}

bool CAvLightPositions::Store(CAvLightSpecValues& v) const {
  // Clamping and defaulting happen on a copy, so the dialog's own positions and count stay as
  // edited.
  CAvLightPositions out = *this;
  out.count = std::clamp(count, 0, static_cast<int32_t>(CAviationLight::kMaxPositions));
  out.DefaultFrom(out.count);
  // Compared before the values are overwritten. The slots past the count take part too, so
  // leftovers there that differ from the default also count as a change.
  const bool changed = v.number != out.count || v.heightRef != out.heightRef || v.height != out.height ||
                       v.x != out.x || v.y != out.y;
  v.number = out.count;
  v.heightRef = out.heightRef;
  v.height = out.height;
  v.x = out.x;
  v.y = out.y;
  v.noPositions = v.number == 0;
  return changed;
}
