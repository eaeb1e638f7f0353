/*
 * Lends a device context to the photo control for one drawing: the surface lives only as long as
 * the DrawArchive call that hands it the tile parts.
 */
#include "photomontage/ui/phototiledraw.h"

#include "foundation/ui/dibdraw.h"

namespace qvph {

bool DCTileSurface::DrawTilePart(CDIBImage& tile, const DIBRect& target, const DIBRect& source,
                                 bool copy, int32_t) {
  // A copy takes its size from the target alone; the source's width and height count only when
  // stretching.
  if (copy)
    return BitBltToDC(tile, m_dc, target.left, target.top, target.Width(), target.Height(),
                      source.left, source.top);
  return StretchTo(tile, m_dc, target, source);
}

bool DrawPhotoArchive(PhotoControl& control, plat::DC& dc, int32_t x, int32_t y, int32_t width,
                      int32_t height, int32_t photoLeft, int32_t photoTop, int32_t photoWidth,
                      int32_t photoHeight) {
  DCTileSurface surface(dc);
  return control.DrawArchive(surface, x, y, width, height, photoLeft, photoTop, photoWidth,
                             photoHeight);
}

}  // namespace qvph
