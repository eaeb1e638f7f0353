#pragma once
// How a map view composes its blend layers (contour shadings, the background map) into
// one image: which layer is drawn first, each layer's weight, and whether its pixels are
// copied or alpha-blended over what the layers before it left. Later layers blend with
// their share of the weights so far, so equal weights end as an equal mix.
#include <cstdint>
#include <vector>

struct BlendLayerInfo {
  int32_t transparency = 0;  // percent: 0 opaque, 100 invisible
  bool copy = false;         // copied opaquely when drawn first
  bool archive = false;      // stands for the tiles of the map archives
};

// How one layer is drawn.
struct BlendStep {
  bool draw = false;    // false: transparency 100, skipped and not counted as drawn
  bool copy = false;    // stretched without blending
  int32_t alpha = 255;  // constant alpha 0..255 when blended
  int32_t weight = 0;
};

class CBlendPlan {
 public:
  // The index of the first layer with transparency 0 (moved to the head before drawing),
  // or -1 when there is none.
  static int FirstOpaque(const std::vector<BlendLayerInfo>& layers);
  // Starts a composition over the view's layers (without the background layer): the sum
  // and the largest of the opacities (100 - transparency) of layers with transparency > 0.
  void Begin(const std::vector<BlendLayerInfo>& layers);
  int32_t OpacitySum() const { return m_nOpacitySum; }
  // The background layer takes this as its transparency.
  int32_t LargestOpacity() const { return m_nLargestOpacity; }
  // The next layer in drawing order, with the number of layers still waiting after it.
  BlendStep Next(const BlendLayerInfo& layer, int32_t waiting);

 private:
  int32_t m_nOpacitySum = 0;
  int32_t m_nLargestOpacity = 0;
  int32_t m_nWeightSum = 0;
  int32_t m_nDrawn = 0;
};
