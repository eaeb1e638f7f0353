#pragma once
// The drawing half of the suite's bitmaps: blits, stretching and alpha blending of a
// CDIBImage onto a device context, and drawing into an image through a device context.
// A stretch that cannot be shown (zoomed in or out too far) sets error 15001 on the
// image and tells the user.
#include "foundation/images/dibimage.h"

#include <functional>

class QImage;
class CDIBWorld;

namespace plat {
class DC;
}

// The image's pixels as a Qt image (a copy): 8 bits indexed with the colour table,
// 24 bits as B, G, R, 32 bits opaque (or with its alpha when keepAlpha).
QImage DIBToQImage(const CDIBImage& image, bool keepAlpha = false);
// Writes a Qt image of the same size back into the image's pixels (8 bits: the nearest
// colour-table entry). False when the sizes differ or the image is empty.
bool QImageToDIB(const QImage& picture, CDIBImage& image);

// Block copy at (x, y) of the context's logical units from the image's (sx, sy).
bool BitBltToDC(CDIBImage& image, plat::DC& dc, int32_t x, int32_t y, int32_t width,
                int32_t height, int32_t sx, int32_t sy);
// Stretches the source rectangle of the image (pixels from the top left) onto the
// destination rectangle of the context (logical units) with the raster operation (a
// plain copy unless told; AND lets white pixels leave what is below untouched).
bool StretchTo(CDIBImage& image, plat::DC& dc, const DIBRect& dest, const DIBRect& source,
               uint32_t rop = 0x00CC0020 /* SRCCOPY */);
// Both rectangles as corner pairs.
bool StretchRectTo(CDIBWorld& image, plat::DC& dc, int32_t dx0, int32_t dy0, int32_t dx1,
                   int32_t dy1, int32_t sx0, int32_t sy0, int32_t sx1, int32_t sy1);
// Constant alpha, and with alphaFormat 1 the image's own premultiplied alpha.
bool AlphaBlendToDC(CDIBImage& image, plat::DC& dc, const DIBRect& dest, const DIBRect& source,
                    const DIBBlend& blend);
// Runs draw on a device context over the image (text mapping: pixels from the top left)
// and keeps what it drew. False for an empty image.
bool DrawOnImage(CDIBImage& image, const std::function<void(plat::DC&)>& draw);
