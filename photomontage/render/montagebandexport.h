#pragma once
// Photograph-sized exports of the photomontage written band by band: each band's picture
// is made on the calling thread (the photograph's rows and the view's graphics), the
// rendered turbines are composited into several bands at once, each band in its own
// picture, and the bands are written in order into one image file with a world file in
// photograph pixels (a JPEG coded from the bands as they come). The file is the same on
// any number of cores.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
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
  // The picture given may hold an earlier band's, to be made anew in its memory.
  std::function<bool(size_t k, CDIBImage& picture, std::string& error)> m_Prepare;
  // Composites into band k's prepared picture, changing only its columns left..right;
  // runs for several bands, and for strips of columns of one band, at once. May be empty.
  std::function<void(size_t k, CDIBImage& picture, int32_t left, int32_t right)> m_Composite;
  unsigned m_nThreads = 0;  // 0 every core
  // Where a band's compositing may be cut into strips of columns made on several cores at
  // once (the first column of each strip after the first, ascending; for instance where no
  // turbine crosses); without cuts, strips of even width.
  std::vector<int32_t> m_Cuts;
  // The strips, first and last column each.
  std::vector<std::pair<int32_t, int32_t>> Strips(unsigned cores) const;
  // Writes the image file (format by extension) with its world file. An existing file
  // stays as it was until the new one is whole; nothing is left behind after a failure,
  // whose text goes into error. A JPEG of bands that tile the picture is coded as the
  // bands come, several bands and their rows' coding at once, while this thread makes the
  // next band; the file is the same as from one core.
  bool Write(const std::string& output, std::string& error) const;

 private:
  bool WriteJpeg(const std::string& output, std::string& error) const;
};
