/*
 * Moves pixels between a CDIBImage and Qt's painting. The blits turn the image into a QImage, by
 * copy or as a view of its memory, and hand it to the device context. DrawOnImage copies the
 * pixels to a canvas, lets the caller paint there and writes the canvas back. A null image is
 * turned away before any pixel is read. GetImageRow counts rows from the top, while GetBits starts
 * at the bottom row.
 */
#include "foundation/ui/dibdraw.h"

#include "foundation/images/dibworld.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Beyond this many device pixels a stretch is refused, as the system's stretch fails
// when a bitmap is zoomed too far.
constexpr int64_t kMaxStretchSide = 1 << 20;

// Sets the error on the image first, because the message box shows the text read back from it.
void StretchFailed(CDIBImage& image) {
  image.SetError(15001,
                 "Error displaying bitmap.\n\nIt is possibly zoomed in or out too far.\n\n"
                 "This is a Windows error.");
  plat::MessageBox(image.GetErrorMessage(), {}, plat::Buttons::Ok, plat::Icon::Exclamation);
}

// Stretches from the image's own memory: a 24- or 32-bit image is read in place through
// a view of its bottom-up rows, the source rows turned over; others go through a copy.
bool StretchView(const CDIBImage& image, plat::DC& dc, const DIBRect& dest, const DIBRect& source,
                 uint32_t rop) {
  const int bpp = image.GetBPP();
  // Other depths, 8 bits among them, are copied to a top-down image, so the source rectangle is
  // used as it stands.
  if (bpp != 24 && bpp != 32)
    return dc.StretchBlt(dest.left, dest.top, dest.Width(), dest.Height(), DIBToQImage(image),
                         source.left, source.top, source.Width(), source.Height(), rop);
  const int h = image.GetHeight();
  // QImage does not copy a buffer passed to it, so rows is valid only while the image's memory
  // lives.
  const QImage rows(image.GetBits(), image.GetWidth(), h, image.GetRowLength(),
                    bpp == 24 ? QImage::Format_BGR888 : QImage::Format_RGB32);
  // Row 0 of the view is the image's bottom row. For a height of 100 and source rows 10 to 30, the
  // stretch starts at 90 and runs 20 rows back, so view row 89, the image's row 10, comes out on
  // top.
  return dc.StretchBlt(dest.left, dest.top, dest.Width(), dest.Height(), rows, source.left,
                       h - source.top, source.Width(), -source.Height(), rop);
}

}  // namespace

QImage DIBToQImage(const CDIBImage& image, bool keepAlpha) {
  if (image.IsNull()) return {};
  int w = image.GetWidth(), h = image.GetHeight();
  QImage out;
  switch (image.GetBPP()) {
    case 8: {
      out = QImage(w, h, QImage::Format_Indexed8);
      // Entries start white, so an 8-bit image without a colour table comes out white.
      QList<QRgb> table(256, qRgb(255, 255, 255));
      if (const RGBQuad* ct = image.ColourTable())
        for (int i = 0; i < 256; ++i) table[i] = qRgb(ct[i].rgbRed, ct[i].rgbGreen, ct[i].rgbBlue);
      out.setColorTable(table);
      for (int y = 0; y < h; ++y) std::memcpy(out.scanLine(y), image.GetImageRow(y), static_cast<size_t>(w));
      break;
    }
    case 24:
      out = QImage(w, h, QImage::Format_BGR888);
      for (int y = 0; y < h; ++y)
        std::memcpy(out.scanLine(y), image.GetImageRow(y), static_cast<size_t>(w) * 3);
      break;
    case 32:
      // RGB32 ignores the fourth byte; the premultiplied format takes it as alpha and expects
      // colours already scaled by it.
      out = QImage(w, h, keepAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
      for (int y = 0; y < h; ++y)
        std::memcpy(out.scanLine(y), image.GetImageRow(y), static_cast<size_t>(w) * 4);
      break;
    default: return {};
  }
  return out;
}

bool QImageToDIB(const QImage& picture, CDIBImage& image) {
  // Both sizes must match, since the loops below use the image's width and height for both sides.
  if (image.IsNull() || picture.width() != image.GetWidth() || picture.height() != image.GetHeight())
    return false;
  int w = image.GetWidth(), h = image.GetHeight();
  switch (image.GetBPP()) {
    case 24: {
      QImage p = picture.convertToFormat(QImage::Format_BGR888);
      for (int y = 0; y < h; ++y) std::memcpy(image.GetImageRow(y), p.constScanLine(y), static_cast<size_t>(w) * 3);
      return true;
    }
    case 32: {
      QImage p = picture.convertToFormat(QImage::Format_ARGB32);
      for (int y = 0; y < h; ++y) std::memcpy(image.GetImageRow(y), p.constScanLine(y), static_cast<size_t>(w) * 4);
      return true;
    }
    case 8: {
      // RGB32 lets each pixel be read as a QRgb. The colour table is left as it is, so a colour it
      // lacks becomes the nearest entry.
      QImage p = picture.convertToFormat(QImage::Format_RGB32);
      for (int y = 0; y < h; ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(p.constScanLine(y));
        uint8_t* dst = image.GetImageRow(y);
        for (int x = 0; x < w; ++x)
          dst[x] = static_cast<uint8_t>(image.NearestIndex(static_cast<uint8_t>(qRed(src[x])),
                                                           static_cast<uint8_t>(qGreen(src[x])),
                                                           static_cast<uint8_t>(qBlue(src[x]))));
      }
      return true;
    }
    default: return false;
  }
}

bool BitBltToDC(CDIBImage& image, plat::DC& dc, int32_t x, int32_t y, int32_t width,
                int32_t height, int32_t sx, int32_t sy) {
  if (image.IsNull()) return false;
  return dc.BitBlt(x, y, width, height, DIBToQImage(image), sx, sy);
}

bool StretchTo(CDIBImage& image, plat::DC& dc, const DIBRect& dest, const DIBRect& source,
               uint32_t rop) {
  if (image.IsNull()) return false;
  // The limit is checked in device pixels, after the context's mapping: 2000 units at 600 pixels a
  // unit make 1,200,000, above the limit of 1,048,576. The 64-bit difference cannot overflow, and
  // its absolute value allows for a mapping that turns an axis over. dest itself stays in logical
  // units for the stretch.
  plat::Rect d{dest.left, dest.top, dest.right, dest.bottom};
  dc.LPtoDP(d);
  if (std::llabs(static_cast<int64_t>(d.right) - d.left) > kMaxStretchSide ||
      std::llabs(static_cast<int64_t>(d.bottom) - d.top) > kMaxStretchSide ||
      !StretchView(image, dc, dest, source, rop)) {
    StretchFailed(image);
    return false;
  }
  return true;
}

bool StretchRectTo(CDIBWorld& image, plat::DC& dc, int32_t dx0, int32_t dy0, int32_t dx1,
                   int32_t dy1, int32_t sx0, int32_t sy0, int32_t sx1, int32_t sy1) {
  return StretchTo(image, dc, DIBRect{dx0, dy0, dx1, dy1}, DIBRect{sx0, sy0, sx1, sy1});
}

bool AlphaBlendToDC(CDIBImage& image, plat::DC& dc, const DIBRect& dest, const DIBRect& source,
                    const DIBBlend& blend) {
  if (image.IsNull()) return false;
  // Only 32-bit pixels carry alpha, so for other depths alphaFormat 1 is ignored and the constant
  // alpha alone applies.
  bool perPixel = blend.alphaFormat == 1 && image.GetBPP() == 32;
  return dc.AlphaBlend(dest.left, dest.top, dest.Width(), dest.Height(),
                       DIBToQImage(image, perPixel), source.left, source.top, source.Width(),
                       source.Height(), blend.sourceConstantAlpha, perPixel);
}

bool DrawOnImage(CDIBImage& image, const std::function<void(plat::DC&)>& draw) {
  if (image.IsNull()) return false;
  const int bpp = image.GetBPP();
  if (bpp == 24 || bpp == 32) {
    // The canvas's memory stays for the next drawing of a screenful: fresh pages of a
    // new buffer would fault in on every repaint.
    constexpr size_t kKeptBytes = size_t(64) << 20;
    static thread_local std::vector<QRgb> kept;
    std::vector<QRgb> once;
    const int w = image.GetWidth(), h = image.GetHeight();
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    // 64 MiB holds 16,777,216 pixels, so 4096 by 4096 still uses the kept buffer. A larger image
    // gets one that is freed on return.
    std::vector<QRgb>& buffer = pixels * sizeof(QRgb) <= kKeptBytes ? kept : once;
    buffer.resize(pixels);
    for (int y = 0; y < h; ++y) {
      const uint8_t* from = image.GetImageRow(y);
      QRgb* to = buffer.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
      if (bpp == 32)
        std::memcpy(to, from, static_cast<size_t>(w) * 4);
      else
        for (int x = 0; x < w; ++x, from += 3) to[x] = qRgb(from[2], from[1], from[0]);
    }
    {
      // The canvas paints straight into buffer. The inner block ends the painter before the pixels
      // are read back.
      QImage canvas(reinterpret_cast<uchar*>(buffer.data()), w, h, w * 4, QImage::Format_RGB32);
      // 3780 dots per metre is about 96 per inch (3780 x 0.0254), which fixes the size of text
      // given in points.
      canvas.setDotsPerMeterX(3780);
      canvas.setDotsPerMeterY(3780);
      QPainter painter(&canvas);
      plat::DC dc(&painter);
      draw(dc);
    }
    for (int y = 0; y < h; ++y) {
      const QRgb* from = buffer.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
      uint8_t* to = image.GetImageRow(y);
      if (bpp == 32) {
        for (int x = 0; x < w; ++x) {
          // Every pixel is written back opaque, so alpha the image held before the drawing is
          // lost.
          const QRgb c = from[x] | 0xFF000000u;
          std::memcpy(to + 4 * x, &c, 4);
        }
      } else {
        for (int x = 0; x < w; ++x, to += 3) {
          to[0] = static_cast<uint8_t>(qBlue(from[x]));
          to[1] = static_cast<uint8_t>(qGreen(from[x]));
          to[2] = static_cast<uint8_t>(qRed(from[x]));
        }
      }
    }
    return true;
  }
  // QPainter cannot paint on an indexed image, so 8 bits go through RGB32 and then back to the
  // nearest colour-table entries.
  QImage canvas = DIBToQImage(image).convertToFormat(QImage::Format_RGB32);
  canvas.setDotsPerMeterX(3780);
  canvas.setDotsPerMeterY(3780);
  {
    QPainter painter(&canvas);
    plat::DC dc(&painter);
    draw(dc);
  }
  return QImageToDIB(canvas, image);
}
