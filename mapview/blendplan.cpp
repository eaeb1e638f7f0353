/*
 * Turns layer transparencies into drawing steps. Begin resets the running sums, then Next must be
 * called once per layer in drawing order, since each result depends on the layers before it.
 */
#include "mapview/blendplan.h"

#include <algorithm>

int CBlendPlan::FirstOpaque(const std::vector<BlendLayerInfo>& layers) {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].transparency == 0) return static_cast<int>(i);
  return -1;
}

void CBlendPlan::Begin(const std::vector<BlendLayerInfo>& layers) {
  m_nOpacitySum = m_nLargestOpacity = m_nWeightSum = m_nDrawn = 0;
  for (const BlendLayerInfo& l : layers) {
    if (l.transparency <= 0) continue;
    const int32_t opacity = 100 - l.transparency;
    m_nOpacitySum += opacity;
    m_nLargestOpacity = std::max(m_nLargestOpacity, opacity);
  }
}

BlendStep CBlendPlan::Next(const BlendLayerInfo& layer, int32_t waiting) {
  BlendStep s;
  if (layer.transparency >= 100) return s;
  s.draw = true;
  s.weight = 100 - layer.transparency;
  // Scales the weights down together: transparencies 50 and 70 have opacities 50 and 30, sum 80,
  // so they weigh 50*50/80 = 31 and 30*50/80 = 18.
  if (!layer.archive && m_nOpacitySum > 0) s.weight = s.weight * m_nLargestOpacity / m_nOpacitySum;
  m_nWeightSum += s.weight;
  const bool first = m_nDrawn == 0;
  ++m_nDrawn;
  // A first layer that is not opaque is blended only if it lacks the copy flag and exactly one
  // layer still waits.
  s.copy = (first && (layer.copy || waiting != 1)) || layer.transparency == 0;
  // Continuing with weights 31 and 18, the second layer gets 18*100/49 = 36 percent, hence alpha
  // 91.
  const int32_t percent =
      first ? s.weight : (m_nWeightSum > 0 ? s.weight * 100 / m_nWeightSum : 100);
  s.alpha = std::clamp(percent * 255 / 100, 0, 255);
  return s;
}
