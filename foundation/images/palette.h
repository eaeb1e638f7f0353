#pragma once
// The 256-colour table of a converted map image, built from a colour histogram: a 5x5x5
// colour cube (0-124), the most frequent colours (125 up to at most 238), black, a grey
// ramp (239-254) and white (255). Entries are 0x00RRGGBB (blue in the low byte).
#include "foundation/referenced.h"

#include <cstdint>
#include <memory>

namespace qvma {

class Palette : public smrt::Referenced {
 public:
  Palette();
  ~Palette() override;

  // Takes a table unchanged; it is then a plain table (colours map to their nearest entry).
  void SetEntries(const uint32_t colours[256]);
  // Starts counting: makes the histogram when missing, zeroes it, clears the built flag.
  void ClearHistogram();
  // Counts interleaved rows of three bytes a pixel (B, G, R with blueFirst, else R, G, B).
  void AddScanLines(int32_t rowCount, int32_t width, int32_t rowStride, const uint8_t* pixels,
                    bool blueFirst);
  // Counts pixels given as three separate rows.
  void AddColours(int32_t count, const uint8_t* reds, const uint8_t* greens, const uint8_t* blues);
  // A small histogram: 256 counts of palette indices with their colours.
  void SetHistogramFromPalette(const int32_t counts[256], const uint32_t colours[256]);
  // Builds the table from the histogram, frees the histogram and sets the built flag.
  void Build256();

  // The table index for a colour: by the built table's cells, else the nearest entry.
  int GetIndex(int red, int green, int blue) const;
  // The first entry equal to the colour, else the first with the smallest sum of absolute
  // component differences.
  int FindNearest(int red, int green, int blue) const;
  // GetIndex for count interleaved pixels (B, G, R with blueFirst) into indices, with the
  // same answers; the fast path of image conversion.
  void MapPixels(int32_t count, const uint8_t* pixels, bool blueFirst, uint8_t* indices) const;
  // The same for rows of width pixels at the given strides; the look-up tables are made
  // once for all the rows.
  void MapRows(int32_t rowCount, int32_t width, const uint8_t* pixels, int64_t pixelStride,
               bool blueFirst, uint8_t* indices, int64_t indexStride) const;

  bool IsBuilt() const { return m_built; }
  int32_t LastFrequentEntry() const { return m_lastFrequent; }
  const int32_t* Histogram() const { return m_histogram.get(); }
  uint32_t Entry(int i) const { return m_entries[i]; }

  static int CellOf(int red, int green, int blue) {
    return ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3);
  }

  bool m_built = false;
  bool m_smallHistogram = false;
  int32_t m_lastFrequent = 0;
  std::unique_ptr<int32_t[]> m_histogram;  // 32768 cells
  // The table itself; the PNG coder reads and writes it directly.
  uint32_t m_entries[256] = {};

 private:
  int CubeOrGrey(int red, int green, int blue) const;
};

}  // namespace qvma
