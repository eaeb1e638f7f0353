#pragma once
// What the object property dialogs show of one forest: its fields as the dialog's radio
// groups, edits and colour variations, loaded from the forest and stored back. A radio
// group with nothing selected (-1) keeps the stored value it cannot show.
#include <cstdint>
#include <string>

namespace qv {
class Forest;
class Hedge;
class Model;
class Tree;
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

// Positions and heights in metres, from the object's units and back by its rule.
struct TreeRecord {
  std::string title, file;
  int32_t model = 0;  // 0 billboard, 1 X-quads, -1 other
  double east = 0, north = 0, height = 20, aspect = 0;
  int32_t colour[3] = {0, 0, 0};
  int32_t storedStyle = 1;

  void Load(const qv::Tree& tree);
  void Store(qv::Tree& tree, int32_t ident) const;
  // The model chosen, as every tree of the file takes it; the stored one when none is.
  int32_t Style(int32_t stored) const { return model == 0 || model == 1 ? model + 1 : stored; }
};

struct HedgeRecord {
  std::string title, file;
  double height = 20, width = 0, panelSize = 0;
  int32_t colour[3] = {0, 0, 0};

  void Load(const qv::Hedge& hedge);
  void Store(qv::Hedge& hedge, int32_t ident) const;
};

struct ModelRecord {
  std::string title, file;
  double east = 0, north = 0, height = 0;
  int32_t upAxis = -1;  // 0 x, 1 y, 2 z; -1 none
  double origin[3] = {0, 0, 0};
  double scale[3] = {0, 0, 0};
  double rotation = 0;
  int32_t storedUpAxis = 3;

  void Load(const qv::Model& model);
  void Store(qv::Model& model, int32_t ident) const;
};

}  // namespace qv3d
