/*
 * Converts a forest's packed codes and colour words into the separate choices of a dialog and
 * back. Load splits the fields and keeps the raw style and tree codes; Store puts them together
 * again, falling back on those raw codes where a choice is -1, so Load has to come before Store on
 * an existing forest.
 */
#include "scene3d/data/objectrecords.h"

#include "scene3d/data/sceneobjects.h"

namespace qv3d {

namespace {
constexpr int32_t kNeutral = 191;
constexpr int32_t kPresetVariation[5] = {-1, 0, 16, 32, 64};
}  // namespace

void ColourVariations(uint32_t colour, int32_t variation[3]) {
  for (int c = 0; c < 3; ++c)
    variation[c] = static_cast<int32_t>((colour >> (24 - 8 * c)) & 0xFF) - kNeutral;
}

uint32_t VariationColour(const int32_t variation[3]) {
  uint32_t colour = 0xFF;
  for (int c = 0; c < 3; ++c) {
    // Values past a byte are clamped: 16, -16, 0 gives CFAFBFFF, while 100 stops at 255.
    int32_t v = kNeutral + variation[c];
    v = v < 0 ? 0 : v > 255 ? 255 : v;
    colour |= static_cast<uint32_t>(v) << (24 - 8 * c);
  }
  return colour;
}

int32_t ColourRangePreset(const int32_t minimum[3], const int32_t maximum[3]) {
  // Each channel must be symmetric and equal to the first; -16 to 16 on all three gives preset 2.
  for (int c = 0; c < 3; ++c)
    if (minimum[c] != -maximum[c] || minimum[c] != minimum[0]) return 0;
  for (int p = 1; p < 5; ++p)
    if (-minimum[0] == kPresetVariation[p]) return p;
  return 0;
}

int32_t PresetVariation(int32_t preset) {
  return preset >= 0 && preset < 5 ? kPresetVariation[preset] : -1;
}

void ForestRecord::Load(const qv::Forest& f) {
  title = f.Title();
  file = f.File();
  storedStyle = f.Style;
  storedTree = f.Tree;
  treeType = f.Tree >= 100 ? 3 : f.Tree >= 1 && f.Tree <= 3 ? f.Tree - 1 : -1;
  const int32_t tens = f.Style / 10, units = f.Style % 10;
  // The sign is tested because -5 / 10 is 0 in C++ and would pass as mode 0. Style 12 gives
  // densityMode 1 and model 1.
  densityMode = f.Style >= 0 && tens <= 1 ? tens : -1;
  model = units == 1 || units == 2 ? units - 1 : -1;
  heightMin = f.HeightMin;
  heightMax = f.HeightMax;
  aspectMin = f.AspectMin;
  aspectMax = f.AspectMax;
  density = f.Density;
  ColourVariations(f.ColourMin, colourMin);
  ColourVariations(f.ColourMax, colourMax);
  preset = ColourRangePreset(colourMin, colourMax);
}

void ForestRecord::Store(qv::Forest& f, int32_t ident) const {
  f.Ident() = ident;
  f.SetTitle(title);
  f.SetFile(file);
  f.Tree = treeType == 3 ? 100 : treeType >= 0 && treeType <= 2 ? treeType + 1 : storedTree;
  const int32_t tens = densityMode == 0 || densityMode == 1 ? densityMode : storedStyle / 10;
  const int32_t units = model == 0 || model == 1 ? model + 1 : storedStyle % 10;
  f.Style = tens * 10 + units;
  f.HeightMin = heightMin;
  f.HeightMax = heightMax;
  f.AspectMin = aspectMin;
  f.AspectMax = aspectMax;
  f.Density = density;
  f.ColourMin = VariationColour(colourMin);
  f.ColourMax = VariationColour(colourMax);
}

void ForestRecord::ApplyPreset(int32_t chosen) {
  preset = chosen;
  const int32_t v = PresetVariation(chosen);
  // Custom leaves the colours as they stand.
  if (v < 0) return;
  for (int c = 0; c < 3; ++c) {
    colourMin[c] = -v;
    colourMax[c] = v;
  }
}

}  // namespace qv3d
