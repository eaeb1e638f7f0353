#pragma once
// What the object property dialogs show of one forest: its fields as the dialog's radio
// groups, edits and colour variations, loaded from the forest and stored back. A radio
// group with nothing selected (-1) keeps the stored value it cannot show.
#include <cstdint>
#include <string>

namespace qv {
class Forest;
}

namespace qv3d {

// A colour word's channel variations from the neutral grey (each byte is 191 plus the
// variation, red in the high byte, alpha FF), and back.
void ColourVariations(uint32_t colour, int32_t variation[3]);
uint32_t VariationColour(const int32_t variation[3]);

// The colour range preset of the forest dialog: 1 no variation, 2 to 4 symmetric by 16, 32,
// 64 on all three channels, 0 custom for anything else.
int32_t ColourRangePreset(const int32_t minimum[3], const int32_t maximum[3]);
// The variation of a preset (0, 16, 32, 64); -1 for custom.
int32_t PresetVariation(int32_t preset);

struct ForestRecord {
  std::string title;
  std::string file;  // the tree group, with "Use tree list"
  int32_t treeType = 0;     // 0 mixed, 1 conifer, 2 deciduous, 3 tree list, -1 other
  int32_t densityMode = 0;  // 0 at the density, 1 thinned towards the centre, -1 other
  int32_t model = 0;        // 0 billboard, 1 X-quads, -1 other
  int32_t preset = 1;
  double heightMin = 16, heightMax = 24;
  double aspectMin = -10, aspectMax = 10;
  int32_t density = 100;
  int32_t colourMin[3] = {0, 0, 0};
  int32_t colourMax[3] = {0, 0, 0};
  // The values that no radio shows, kept for the store.
  int32_t storedStyle = 1;
  int32_t storedTree = 1;

  void Load(const qv::Forest& forest);
  // The fields into the forest, numbered by its place.
  void Store(qv::Forest& forest, int32_t ident) const;
  void ApplyPreset(int32_t chosen);
};

}  // namespace qv3d
