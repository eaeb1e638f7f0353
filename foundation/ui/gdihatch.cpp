/*
 * Names the PNG resource of a hatch style, 273 for style 3 by default, and sets the recolouring
 * fields before Load reads them.
 */
#include "foundation/ui/gdihatch.h"

#include "platform/messagebox.h"

#include <string>

CGdiHatch::CGdiHatch() = default;

QImage* CGdiHatch::HatchImage(int32_t hatch, uint32_t argb) {
  if (hatch > 5) return nullptr;
  m_bSwapColour = 1;
  m_crSwapFrom = kSwapMarkerFirstOnly;
  m_crSwapTo = argb & 0xFFFFFFu;
  if (!Load(std::to_string(m_nResourceBase + hatch))) {
    plat::MessageBox("CGdiHatch::HatchImage() - Failure loading hatch image.");
    return nullptr;
  }
  return GetImage();
}
