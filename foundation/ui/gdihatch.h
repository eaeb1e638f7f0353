#pragma once
// Holder of one hatch image for GDI+ texture fills: the 16 x 16 pattern of a hatch style
// (0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal, 4 cross, 5 diagonal
// cross) in a given colour on a transparent ground. Made for one fill; the image lives as
// long as the holder.
#include "foundation/ui/gdiplusimageresource.h"

#include <cstdint>

class CGdiHatch : public CGdiplusImageResource {
public:
  CGdiHatch();

  // The image of the hatch style in the colour (0xAARRGGBB; its alpha is not used), owned
  // by the holder. Null for a style above 5, and, with "CGdiHatch::HatchImage() - Failure
  // loading hatch image.", when the image cannot be loaded.
  QImage* HatchImage(int32_t hatch, uint32_t argb);

  int32_t m_nResourceBase = 270;
};
