#pragma once
// How a band-by-band map export cuts its image: bands that stay below a memory limit, the
// rows each band renders (with an overlap for symbols and labels that cross band edges)
// and writes, the frame edges it draws, and its world edges kept to the centimetre.
// Sizes are worked in 64 bits: an image of 26 755 pixels square already needs more
// thousands of bytes than 32 bits hold.
#include <cstdint>

// One band: it renders rows renderTop .. renderTop + renderRows - 1 of the output image and
// writes rows firstRow .. firstRow + rows - 1 of them.
struct ExportBand {
  int32_t index = 0;
  int32_t firstRow = 0;
  int32_t rows = 0;
  int32_t renderTop = 0;
  int32_t renderRows = 0;
  // Frame edges the band draws: 1 west, 2 north, 4 east, 8 south (0 without the frame).
  int32_t edgeMask = 0;
  bool first = false;
  bool last = false;
};

// A band's world edges in centimetres.
struct ExportBandEdgesCM {
  int32_t west = 0, south = 0, east = 0, north = 0;
};

class CExportBands {
 public:
  static constexpr int64_t kDefaultBandLimitKB = 75000;
  static constexpr int32_t kOverlapRows = 10;

  // The image's size at 24 bits in thousands of bytes: width x height x 3 / 1000 + 1.
  static int64_t ImageSizeKB(int64_t width, int64_t height);
  // The size up to which an image is exported in one band (thousands of bytes). Tests lower
  // it to see bands on small images; 0 or less restores the default of 75000.
  static int64_t GetBandLimitKB();
  static void SetBandLimitKB(int64_t limitKB);

  // Cuts an image of width x height pixels: one band up to the limit, else the smallest
  // count n from 2 with size / n below the limit, bands of ceil(height / n) rows (the count
  // then shrunk so that no band is empty). False, and no bands, for an empty image.
  bool Split(int32_t width, int32_t height);
  int32_t GetCount() const { return m_nCount; }
  int32_t GetBandHeight() const { return m_nBandHeight; }
  int32_t GetWidth() const { return m_nWidth; }
  int32_t GetHeight() const { return m_nHeight; }

  // Band i (0-based): 10 rows rendered above (none for the first band) and 10 below, the
  // last band to the bottom of the image. With the frame the first band draws west, north
  // and east (7), the others west and east (5), the last one south (8) as well.
  ExportBand GetBand(int32_t index, bool frame) const;

  // The world edges of a band's rendered rows, from the image's edges in centimetres: the
  // north and south edges moved down by rows x pixel height, rounded to the centimetre
  // (the image's own south edge for the last row).
  ExportBandEdgesCM BandEdgesCM(const ExportBand& band, int32_t westCM, int32_t southCM,
                                int32_t eastCM, int32_t northCM) const;

 private:
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nCount = 0;
  int32_t m_nBandHeight = 0;
};
