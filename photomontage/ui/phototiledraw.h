#pragma once
// Draws the parts of a tiled photograph onto a device context: the photo control chooses
// the tiles and their rectangles, this surface copies or stretches each part.
#include "photomontage/photo/photocontrol.h"

namespace plat {
class DC;
}

namespace qvph {

class DCTileSurface : public ITileSurface {
 public:
  explicit DCTileSurface(plat::DC& dc) : m_dc(dc) {}
  bool DrawTilePart(CDIBImage& tile, const DIBRect& target, const DIBRect& source, bool copy,
                    int32_t stretch) override;

 private:
  plat::DC& m_dc;
};

// DrawArchive of the control through a device-context surface.
bool DrawPhotoArchive(PhotoControl& control, plat::DC& dc, int32_t x, int32_t y, int32_t width,
                      int32_t height, int32_t photoLeft, int32_t photoTop, int32_t photoWidth,
                      int32_t photoHeight);

}  // namespace qvph
