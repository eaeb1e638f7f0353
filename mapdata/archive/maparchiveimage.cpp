/*
 * Works out pixel and row sizes for tile images and ties a pixel buffer to its format, so that
 * later size queries follow from the fields set here.
 */
#include "mapdata/archive/maparchiveimage.h"

namespace qvma {

int32_t BitsPerPixelOf(int32_t format) {
  switch (format) {
    case kColourIndex:
      return 8;
    case kRGB:
    case kBGR:
      return 24;
    case kRGBA:
    case kBGRA:
      return 32;
    default:
      return 0;
  }
}

size_t AlignedRowBytes(uint32_t width, int32_t bitsPerPixel, int32_t alignment) {
  const size_t align = alignment > 0 ? size_t(alignment) : 1;
  // Five 24-bit pixels take 15 bytes, which alignment 4 rounds up to 16.
  const size_t bytes = size_t(width) * size_t(bitsPerPixel > 0 ? bitsPerPixel : 0) / 8;
  return (bytes + align - 1) / align * align;
}

MapArchiveImage::MapArchiveImage() : m_Palette(new Palette) {}

MapArchiveImage::~MapArchiveImage() {
  // While the flag is set, the buffer must come from new[].
  if (m_bOwnsData) delete[] m_pData;
}

void MapArchiveImage::SetImage(uint32_t width, uint32_t height, int32_t format, int32_t alignment,
                               uint8_t* data) {
  m_nWidth = width;
  m_nHeight = height;
  m_nPixelFormat = format;
  m_nDataType = kUnsignedByte;
  m_nPacking = alignment;
  m_nBitsPerPixel = BitsPerPixelOf(format);
  m_pData = data;
}

}  // namespace qvma
