#pragma once
// A tile image of a map archive: pixels in one of the GL formats with rows aligned to a
// byte multiple, and a 256-entry colour table for colour-index images.
#include "foundation/images/palette.h"
#include "foundation/referenced.h"

#include <cstddef>
#include <cstdint>

namespace qvma {

// GL pixel-format numbers used throughout the map code; data type always 5121.
enum PixelFormat : int32_t {
  kColourIndex = 6400,
  kRGB = 6407,
  kRGBA = 6408,
  kBGR = 32992,
  kBGRA = 32993,
};
constexpr int32_t kUnsignedByte = 5121;

// 8, 24 or 32 by the format; 0 for any other.
int32_t BitsPerPixelOf(int32_t format);
// Bytes of one row of width pixels at bits per pixel, rounded up to the alignment
// (0 counts as 1).
size_t AlignedRowBytes(uint32_t width, int32_t bitsPerPixel, int32_t alignment);

class MapArchiveImage : public smrt::Referenced {
 public:
  MapArchiveImage();
  ~MapArchiveImage() override;
  MapArchiveImage(const MapArchiveImage&) = delete;
  MapArchiveImage& operator=(const MapArchiveImage&) = delete;

  // Sets size, format, alignment and data (owned while m_bOwnsData is set).
  void SetImage(uint32_t width, uint32_t height, int32_t format, int32_t alignment, uint8_t* data);
  size_t RowBytes() const { return AlignedRowBytes(m_nWidth, m_nBitsPerPixel, m_nPacking); }
  size_t DataBytes() const { return RowBytes() * m_nHeight; }

  bool m_bOwnsData = true;
  uint32_t m_nWidth = 0;
  uint32_t m_nHeight = 0;
  int32_t m_nPixelFormat = 0;
  int32_t m_nDataType = kUnsignedByte;
  int32_t m_nPacking = 4;
  int32_t m_nBitsPerPixel = 0;
  uint8_t* m_pData = nullptr;
  smrt::ref_ptr<Palette> m_Palette;
};

}  // namespace qvma
