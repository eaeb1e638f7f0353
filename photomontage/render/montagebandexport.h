#pragma once
// Photograph-sized exports of the photomontage written band by band: each band's picture
// is made on the calling thread (the photograph's rows and the view's graphics), the
// rendered turbines are composited into several bands at once, each band in its own
// picture, and the bands are written in order into one image file with a world file in
// photograph pixels. The file is the same on any number of cores.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDIBImage;
namespace qvph {
class PhotoControl;
}

struct CMontageExportBand {
  int32_t offset = 0;  // first row, counted from the photograph's top
  int32_t height = 0;
  // Rows counted upward from the photograph's bottom edge: lower to upper - 1.
  int32_t lower = 0, upper = 0;
};

// The rows of the open tiled photograph's full-resolution tiles, one band a tile row in
// the archive's order (the heights from the tile of column 0); empty without an archive.
std::vector<CMontageExportBand> ArchiveExportBands(const qvph::PhotoControl& photo);
// Bands of at most `rows` rows down a picture of the height, from the top.
std::vector<CMontageExportBand> EvenExportBands(int32_t height, int32_t rows);

class CMontageBandExport {
 public:
  int32_t m_nWidth = 0, m_nHeight = 0;
  std::vector<CMontageExportBand> m_Bands;
  // Makes band k's picture (24 bits, the export's width by the band's height) on the
  // calling thread, bands in order; false with the reason in the text stops the export.
  std::function<bool(size_t k, CDIBImage& picture, std::string& error)> m_Prepare;
  // Composites into band k's prepared picture; runs for several bands at once. May be empty.
  std::function<void(size_t k, CDIBImage& picture)> m_Composite;
  unsigned m_nThreads = 0;  // 0 every core
  // Writes the image file (format by extension) with its world file. An existing file
  // stays as it was until the new one is whole; nothing is left behind after a failure,
  // whose text goes into error.
  bool Write(const std::string& output, std::string& error) const;
};
