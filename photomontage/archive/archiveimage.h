#pragma once
// An image member of a frame archive: pixels in one of the map code's GL formats with
// rows aligned to a byte multiple, and a 256-entry colour table for colour-index images.
#include "mapdata/archive/maparchiveimage.h"
#include "photomontage/archive/archiveobject.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace qvar {

// 256 colours 0x00RRGGBB.
struct ArchivePalette {
  std::array<uint32_t, 256> m_Entries{};
};

class ArchiveImage : public ArchiveObject {
 public:
  ArchiveImage() = default;
  ~ArchiveImage() override;
  ArchiveImage(const ArchiveImage&) = delete;
  ArchiveImage& operator=(const ArchiveImage&) = delete;

  // Size, format (6400, 6407, 6408, 32992, 32993), row alignment and pixels, owned (and
  // freed with delete[]) while m_bOwnsData is set.
  void SetImage(uint32_t width, uint32_t height, int32_t format, int32_t packing, uint8_t* data);
  size_t RowBytes() const { return qvma::AlignedRowBytes(m_nWidth, m_nBitsPerPixel, m_nPacking); }
  size_t DataBytes() const { return RowBytes() * m_nHeight; }

  bool m_bOwnsData = true;
  uint32_t m_nWidth = 0;
  uint32_t m_nHeight = 0;
  int32_t m_nPixelFormat = 0;
  int32_t m_nPacking = 4;
  int32_t m_nBitsPerPixel = 0;
  uint8_t* m_pData = nullptr;
  ArchivePalette m_Palette;
};

}  // namespace qvar
